// The table member: its columns, rows and table type.
#pragma once

#include "platform/astring.h"
#include "services/sequence.h"

class Gex_Table {
public:
    explicit Gex_Table(const AString& name);
    virtual ~Gex_Table() = default;

    static Gex_Table* find(const AString& name);
    static void deleteAll();

    const AString& gexName() const { return name_; }

    // 4 is a MESSAGE table.
    unsigned char tableType = 0;

    static sequence class_list;

private:
    AString name_;
};
