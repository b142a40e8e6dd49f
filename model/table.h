// The table member: its columns, rows and table type.
#pragma once

#include <cstdint>

#include "model/base.h"
#include "platform/astring.h"
#include "services/sequence.h"

class Gex_Table : public Gex_MemberSymbol {
public:
    explicit Gex_Table(const AString& name);

    static Gex_Table* find(const AString& name);

    Enum_Symbol symbolType() const override { return SymTable; }
    // A table's generated name is its 4GL name unchanged.
    AString memberGenName() const override { return name(); }
    static void deleteAll();

    // 4 is a MESSAGE table.
    unsigned char tableType = 0;
    std::uint32_t numberOfRows = 0;

    static sequence class_list;
};
