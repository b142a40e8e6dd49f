// Descriptions of the operand layouts that CALL statements pass to the functions of the
// Control record: one per distinct length, data type and decimals, named
// "QYZPARAM-DESCRIPTOR-" and its position in the list. The application program declares them.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"

// The layout of an operand as a description records it.
struct OperandLayout {
    std::uint32_t length;
    Enum_DataType dataType;
    std::uint32_t decimals;

    // The operand's bytes, data type and decimals; a numeric map variable longer than 18
    // bytes counts as 18 bytes long.
    static OperandLayout of(bool isMapVariable, Enum_DataType dataType, std::uint32_t bytes, std::uint32_t decimals);
};

class Operand_Description {
public:
    // Appended to list_pAll and named after the list's count.
    explicit Operand_Description(const OperandLayout& layout);

    // The first description of that layout; null when there is none. Callers create a
    // description only when there is none, so each layout is described once.
    static Operand_Description* find(const OperandLayout& layout);
    static void deleteAll();

    std::uint32_t length() const { return length_; }
    Enum_DataType dataType() const { return dataType_; }
    std::uint32_t decimals() const { return decimals_; }
    const AString& name() const { return name_; }

    static sequence list_pAll;

private:
    std::uint32_t length_;
    Enum_DataType dataType_;
    std::uint32_t decimals_;
    AString name_;
};
