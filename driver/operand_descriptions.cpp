/*
 * Keeps a list of operand layouts in which length, data type and decimals together form the key.
 * Callers ask find first and construct a description only when it returns null, because the
 * constructor appends without looking for a duplicate. Both take the length from lengthOf, so the
 * stored and the compared lengths are limited in the same way.
 */
#include "driver/operand_descriptions.h"

#include "model/base.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNCLOPD", "A1");
RunClassList descriptionsForRun(Operand_Description::list_pAll, TeardownRank::operandDescriptions,
                                 &Operand_Description::deleteAll);

// The longest numeric map variable a description records.
constexpr std::uint32_t kMostNumericDigits = 18;

const Gex_Symbol& operandOf(const Gex_Symbol* operand) {
    if (operand == nullptr) internalError(module, __LINE__, "No operand to describe");
    return *operand;
}

// The length a description records for an operand.
std::uint32_t lengthOf(const Gex_Symbol& operand) {
    // A numeric map variable of 20 bytes yields 18 and so shares its description with one of 18
    // bytes; a 20-byte operand of another kind keeps 20.
    const std::uint32_t bytes = operand.bytes();
    if (operand.symbolType() == SymMapVariable && operand.dataType() == TypeNUM && bytes > kMostNumericDigits)
        return kMostNumericDigits;
    return bytes;
}
}  // namespace

sequence Operand_Description::list_pAll{};

// The class declares length_ first, so operandOf checks for null before the other initialisers
// dereference the operand.
Operand_Description::Operand_Description(const Parameter_Descriptor*, const Gex_Symbol* operand, const Gex_Symbol*)
    : length_(lengthOf(operandOf(operand))), dataType_(operand->dataType()), decimals_(operand->decimals()) {
    // The count is read before the append, so the first description's name ends in 1.
    name_ = AString("QYZPARAM-DESCRIPTOR-") + AString(static_cast<int>(list_pAll.count + 1));
    descriptionEntry_.appendTo(list_pAll, this);
}

Operand_Description* Operand_Description::find(const Parameter_Descriptor*, const Gex_Symbol* operand,
                                               const Gex_Symbol*) {
    const std::uint32_t length = lengthOf(operandOf(operand));
    for (Operand_Description* description : objects<Operand_Description>(list_pAll))
        if (description->length_ == length && description->dataType_ == operand->dataType() &&
            description->decimals_ == operand->decimals())
            return description;
    return nullptr;
}

void Operand_Description::deleteAll() { deleteObjects<Operand_Description>(list_pAll); }
