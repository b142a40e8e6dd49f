// The application member: its main processes, options and the flags the analysis sets.
#pragma once

#include "model/base.h"
#include "platform/astring.h"
#include "services/sequence.h"

class Gex_Appl : public Gex_Member {
public:
    explicit Gex_Appl(const AString& name);

    static Gex_Appl* find(const AString& name);
    static void deleteAll();

    // The application uses SQL: an SQL process or a call of the connect service.
    ABoolean usesSQL() const { return hasSQLProcess || callsQYZCONCT; }
    ABoolean hasSQLRows() const { return hasSQLRowRecords; }

    ABoolean hasSQLProcess = false;
    ABoolean callsQYZCONCT = false;
    ABoolean hasSQLRowRecords = false;

    static sequence class_list;
};
