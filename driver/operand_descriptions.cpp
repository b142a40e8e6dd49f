#include "driver/operand_descriptions.h"

#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNCLOPD", "A1");
RunReset<sequence> descriptionsForRun(Operand_Description::list_pAll);

// The longest numeric map variable a description records.
constexpr std::uint32_t kMostNumericDigits = 18;
}  // namespace

sequence Operand_Description::list_pAll{};

OperandLayout OperandLayout::of(bool isMapVariable, Enum_DataType dataType, std::uint32_t bytes, std::uint32_t decimals) {
    std::uint32_t length = bytes;
    if (isMapVariable && dataType == TypeNUM && length > kMostNumericDigits) length = kMostNumericDigits;
    return OperandLayout{length, dataType, decimals};
}

Operand_Description::Operand_Description(const OperandLayout& layout)
    : length_(layout.length), dataType_(layout.dataType), decimals_(layout.decimals) {
    list_pAll.addAsLast(new ObjectNode<Operand_Description>(this));
    name_ = AString("QYZPARAM-DESCRIPTOR-") + AString(static_cast<int>(list_pAll.count));
}

Operand_Description* Operand_Description::find(const OperandLayout& layout) {
    for (Operand_Description* description : objects<Operand_Description>(list_pAll))
        if (description && description->length_ == layout.length && description->dataType_ == layout.dataType &&
            description->decimals_ == layout.decimals)
            return description;
    return nullptr;
}

void Operand_Description::deleteAll() { deleteObjects<Operand_Description>(list_pAll); }
