#include "driver/operand_descriptions.h"

#include "tests/driver/control_list_fixture.h"

namespace {
using Descriptions = ControlListRun;

TEST_F(Descriptions, LongNumericMapVariablesCountAsEighteenBytes) {
    struct Case { bool mapVariable; Enum_DataType type; std::uint32_t bytes; std::uint32_t length; };
    const Case cases[] = {
        {true, TypeNUM, 20, 18},  {true, TypeNUM, 25, 18},   {true, TypeNUM, 18, 18}, {true, TypeNUM, 7, 7},
        {false, TypeNUM, 20, 20}, {true, TypeNUMC, 20, 20},  {true, TypeCHA, 40, 40}, {true, TypePACK, 20, 20},
    };
    for (const Case& c : cases) {
        OperandLayout layout = OperandLayout::of(c.mapVariable, c.type, c.bytes, 2);
        EXPECT_EQ(layout.length, c.length) << c.bytes;
        EXPECT_EQ(layout.dataType, c.type);
        EXPECT_EQ(layout.decimals, 2u);
    }
}

TEST_F(Descriptions, TwoLongNumericMapVariablesShareOneDescription) {
    OperandLayout twenty = OperandLayout::of(true, TypeNUM, 20, 2);
    ASSERT_EQ(Operand_Description::find(twenty), nullptr);
    auto* description = new Operand_Description(twenty);
    OperandLayout twentyFive = OperandLayout::of(true, TypeNUM, 25, 2);
    EXPECT_EQ(Operand_Description::find(twentyFive), description);
    EXPECT_EQ(description->length(), 18u);
    EXPECT_EQ(description->name(), "QYZPARAM-DESCRIPTOR-1");
    EXPECT_EQ(Operand_Description::list_pAll.count, 1);
}

TEST_F(Descriptions, EachLayoutIsNamedAfterItsPosition) {
    const OperandLayout layouts[] = {
        {10, TypeCHA, 0}, {10, TypeNUM, 0}, {10, TypeNUM, 2}, {12, TypeNUM, 2},
    };
    std::vector<Operand_Description*> made;
    for (const OperandLayout& layout : layouts) {
        EXPECT_EQ(Operand_Description::find(layout), nullptr);
        made.push_back(new Operand_Description(layout));
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(Operand_Description::find(layouts[i]), made[i]);
        EXPECT_EQ(made[i]->name(), "QYZPARAM-DESCRIPTOR-" + std::to_string(i + 1));
        EXPECT_EQ(made[i]->length(), layouts[i].length);
        EXPECT_EQ(made[i]->dataType(), layouts[i].dataType);
        EXPECT_EQ(made[i]->decimals(), layouts[i].decimals);
    }
    Operand_Description::deleteAll();
    EXPECT_EQ(Operand_Description::list_pAll.count, 0);
    EXPECT_EQ(Operand_Description::find(layouts[0]), nullptr);
    EXPECT_EQ((new Operand_Description(layouts[3]))->name(), "QYZPARAM-DESCRIPTOR-1");
}
}  // namespace
