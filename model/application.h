// The application member: its main processes, options and the flags the analysis sets.
#pragma once

#include "platform/astring.h"
#include "services/sequence.h"

class Gex_Appl {
public:
    explicit Gex_Appl(const AString& name);
    virtual ~Gex_Appl() = default;

    static Gex_Appl* find(const AString& name);
    static void deleteAll();

    const AString& gexName() const { return name_; }
    // The application uses SQL: an SQL process or a call of the connect service.
    ABoolean usesSQL() const { return hasSQLProcess || callsQYZCONCT; }
    ABoolean hasSQLRows() const { return hasSQLRowRecords; }

    ABoolean hasSQLProcess = false;
    ABoolean callsQYZCONCT = false;
    ABoolean hasSQLRowRecords = false;

    static sequence class_list;

private:
    AString name_;
};
