#include "driver/operand_descriptions.h"

#include "driver/function_nodes.h"
#include "model/base.h"
#include "tests/driver/control_list_fixture.h"
#include "tests/support/analysis_stand_ins.h"

namespace {
// An operand of a CALL: a symbol of a given kind and layout.
StandInSymbol operandOf(Enum_Symbol kind, Enum_DataType type, std::uint32_t bytes, std::uint32_t decimals) {
    return StandInSymbol(kind, "OPERAND", nullptr, {type, bytes, 0, decimals});
}

class Descriptions : public ControlListRun {
protected:
    // The locals of a test body are already destroyed when this runs, so the symbol list is dealt
    // with before the base class tears down.
    void TearDown() override {
        deleteNodes(Gex_Symbol::symbolList());  // the operands live on the stack
        ControlListRun::TearDown();
    }
    Parameter_Descriptor descriptor_{1, 0};
};

TEST_F(Descriptions, LongNumericMapVariablesCountAsEighteenBytes) {
    struct Case { Enum_Symbol kind; Enum_DataType type; std::uint32_t bytes; std::uint32_t length; };
    // The limit of 18 needs both kind and type to match: a NUM map variable of 25 bytes counts as
    // 18 and one of 7 stays 7, while a NUM record item or a PACK map variable of 20 keeps 20.
    const Case cases[] = {
        {SymMapVariable, TypeNUM, 20, 18},  {SymMapVariable, TypeNUM, 25, 18},  {SymMapVariable, TypeNUM, 18, 18},
        {SymMapVariable, TypeNUM, 7, 7},    {SymRecordItem, TypeNUM, 20, 20},   {SymTableColumn, TypeNUM, 30, 30},
        {SymMapVariable, TypeNUMC, 20, 20}, {SymMapVariable, TypeCHA, 40, 40},  {SymMapVariable, TypePACK, 20, 20},
    };
    for (const Case& c : cases) {
        StandInSymbol operand = operandOf(c.kind, c.type, c.bytes, 2);
        auto* description = new Operand_Description(&descriptor_, &operand, nullptr);
        EXPECT_EQ(description->length(), c.length) << c.kind << " " << c.bytes;
        EXPECT_EQ(description->dataType(), c.type);
        EXPECT_EQ(description->decimals(), 2u);
        Operand_Description::deleteAll();
    }
}

TEST_F(Descriptions, TwoLongNumericMapVariablesShareOneDescription) {
    StandInSymbol twenty = operandOf(SymMapVariable, TypeNUM, 20, 2);
    StandInSymbol twentyFive = operandOf(SymMapVariable, TypeNUM, 25, 2);
    ASSERT_EQ(Operand_Description::find(&descriptor_, &twenty, nullptr), nullptr);
    auto* description = new Operand_Description(&descriptor_, &twenty, nullptr);
    // The lookup goes by the counted length, not the declared one: 20 and 25 both count as 18.
    EXPECT_EQ(Operand_Description::find(&descriptor_, &twentyFive, nullptr), description);
    EXPECT_EQ(description->length(), 18u);
    EXPECT_EQ(description->name(), "QYZPARAM-DESCRIPTOR-1");
    EXPECT_EQ(Operand_Description::list_pAll.count, 1);
    // An item of 18 bytes has the layout of both.
    StandInSymbol item = operandOf(SymRecordItem, TypeNUM, 18, 2);
    EXPECT_EQ(Operand_Description::find(&descriptor_, &item, nullptr), description);
}

TEST_F(Descriptions, EachLayoutIsNamedAfterItsPosition) {
    // Each operand differs from the one before in a single property: type, then decimals 0 to 2,
    // then length 10 to 12.
    StandInSymbol operands[] = {
        operandOf(SymRecordItem, TypeCHA, 10, 0),
        operandOf(SymRecordItem, TypeNUM, 10, 0),
        operandOf(SymRecordItem, TypeNUM, 10, 2),
        operandOf(SymRecordItem, TypeNUM, 12, 2),
    };
    std::vector<Operand_Description*> made;
    for (StandInSymbol& operand : operands) {
        EXPECT_EQ(Operand_Description::find(&descriptor_, &operand, nullptr), nullptr);
        made.push_back(new Operand_Description(&descriptor_, &operand, nullptr));
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(Operand_Description::find(&descriptor_, &operands[i], nullptr), made[i]);
        EXPECT_EQ(made[i]->name(), "QYZPARAM-DESCRIPTOR-" + std::to_string(i + 1));
    }
    Operand_Description::deleteAll();
    EXPECT_EQ(Operand_Description::list_pAll.count, 0);
    EXPECT_EQ(Operand_Description::find(&descriptor_, &operands[0], nullptr), nullptr);
    // This operand was number 4 above and is number 1 now, so numbering starts again once the list
    // is emptied.
    EXPECT_EQ((new Operand_Description(&descriptor_, &operands[3], nullptr))->name(), "QYZPARAM-DESCRIPTOR-1");
}
}  // namespace
