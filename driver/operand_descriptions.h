// Descriptions of the operand layouts that CALL statements pass to the functions of the
// Control record: one per distinct length, data type and decimals, named
// "QYZPARAM-DESCRIPTOR-" and its position in the list. The application program declares them.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"

class Gex_Symbol;
class Parameter_Descriptor;

class Operand_Description {
public:
    // The layout of `operand`: its bytes, data type and decimals, a numeric map variable
    // longer than 18 bytes counting as 18 bytes long. Appended to list_pAll and named after
    // the list's count. The descriptor of the function's parameter and the second symbol are
    // taken for the callers' sake and not used.
    Operand_Description(const Parameter_Descriptor* descriptor, const Gex_Symbol* operand, const Gex_Symbol* other);

    // The first description of the layout `operand` has (as above); null when there is none.
    // Callers create a description only when there is none, so each layout is described once.
    static Operand_Description* find(const Parameter_Descriptor* descriptor, const Gex_Symbol* operand,
                                     const Gex_Symbol* other);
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
    ListEntry<Operand_Description> descriptionEntry_;
};
