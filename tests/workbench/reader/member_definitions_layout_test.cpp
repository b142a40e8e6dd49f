/*
 * Builds members from JSON with defineMembers and reads them back through views over the resulting
 * memory, so both the stored values and the links between records are checked. An item is reached
 * from its member to the body, and from the body to its definition record. The other tests cover a
 * list with no members and lists that are refused, where memberError gives the message as text to
 * compare.
 */
#include "workbench/reader/member_definitions_layout.h"

#include <string>

#include <gtest/gtest.h>

#include "driver/member_definition.h"
#include "model/item_definition.h"
#include "platform/caller_memory.h"
#include "services/control_record.h"
#include "tests/workbench/reader/defined_members.h"
#include "workbench/zqngen/definition_reader.h"

namespace {
// The item member `index`'s definition record, read back through its views.
ItemDefinitionView item(const DefinedMemberImage& run, unsigned index) {
    // Follows two addresses: the member leads to its body, and the body holds the address of the
    // definition record. An index must therefore name an item member, since the body is read with
    // the item layout.
    ItemMemberBodyView body(run.memory, run.member(index).body());
    return ItemDefinitionView(run.memory, body.definitionAddress());
}
}  // namespace

TEST(MemberDefinitions, ItemMembersAreLaidOutAsTheCallerHandsThemOver) {
    DefinedMemberImage run = defineMembers(R"([
        {"item": {"name": "AMOUNT", "bytes": 5, "dataType": "PACK", "decimals": 2,
                  "description": "Amount paid in cents, no sign", "evenSql": true}},
        {"item": {"name": "CODE", "bytes": 300, "dataType": 1}},
        {"item": {}}])");

    EXPECT_EQ(run.node(0).type(), MemberDefinitionNodeView::kItem);
    EXPECT_EQ(run.member(0).name(), "AMOUNT");
    EXPECT_EQ(run.member(0).date(), "");
    EXPECT_EQ(run.member(0).time(), "");
    ItemDefinitionView amount = item(run, 0);
    EXPECT_EQ(amount.bytes(), 5u);
    EXPECT_EQ(amount.dataType(), TypePACK);
    EXPECT_EQ(amount.decimals(), 2u);
    EXPECT_EQ(amount.description(), "Amount paid in cents, no sign");
    EXPECT_TRUE(amount.evenSql());

    EXPECT_EQ(run.member(1).name(), "CODE");
    ItemDefinitionView code = item(run, 1);
    // 300 needs more than one byte: keeping only the low byte would give 44. The data type of this
    // member was given as the number 1, which must read back the same as the name CHA.
    EXPECT_EQ(code.bytes(), 300u);
    EXPECT_EQ(code.dataType(), TypeCHA);
    EXPECT_EQ(code.decimals(), 0u);
    EXPECT_EQ(code.description(), "");
    EXPECT_FALSE(code.evenSql());

    // Everything left out takes its zero value: an empty name, a BIN item of no bytes.
    EXPECT_EQ(run.member(2).name(), "");
    EXPECT_EQ(item(run, 2).dataType(), TypeBIN);
    // A link of 0 ends the list, so the third member must be the last.
    EXPECT_EQ(run.node(2).next(), 0u);
}

TEST(MemberDefinitions, AnEmptyListIsTheNullList) {
    DefinedMemberImage run = defineMembers("[]");
    // With no members there is no first node to point at, so the request's data address itself is
    // 0.
    std::uint32_t taskList = ParameterRecordView(run.memory, run.parameterRecord).taskList();
    EXPECT_EQ(TaskRequestView(run.memory, taskList).data(), 0u);
}

TEST(MemberDefinitions, BadMembersAreRefusedWithTheirPath) {
    struct Case { const char* members; const char* start; };
    // The numbers lie one step outside their ranges: -1, 65536 and 256. The first case has a valid
    // member ahead of the bad one, so its path must count to members[1].
    const Case cases[] = {
        {R"([{"item": {}}, {"map": {"rows": -1}}])", "run.json: tasks[0].define.members[1].map.rows: expected a whole number 0 to 65535"},
        {R"([{"application": {"name": "A", "appType": "BATCH"}}])", "run.json: tasks[0].define.members[0].application.appType: expected"},
        {R"([{"mapGroup": {"areas": {}}}])", "run.json: tasks[0].define.members[0].mapGroup.areas: expected a list"},
        {R"([{"widget": {}}])", "run.json: tasks[0].define.members[0].widget: unknown field of the member definition"},
        {R"([{"item": {}, "map": {}}])", "run.json: tasks[0].define.members[0]: expected an object with exactly one member kind"},
        {R"([{"item": {"colour": 1}}])", "run.json: tasks[0].define.members[0].item.colour: unknown field of the item member"},
        {R"([{"item": {"bytes": 65536}}])", "run.json: tasks[0].define.members[0].item.bytes: expected a whole number 0 to 65535"},
        {R"([{"item": {"decimals": 256}}])", "run.json: tasks[0].define.members[0].item.decimals: expected a whole number 0 to 255"},
        {R"([{"item": {"dataType": "TEXT"}}])", "run.json: tasks[0].define.members[0].item.dataType: expected data type name or number: one of BIN (0), CHA (1)"},
        {R"([{"item": {"description": "1234567890123456789012345678901"}}])",
         "run.json: tasks[0].define.members[0].item.description: expected a text of at most 30 bytes"},
        {R"([{"item": {"name": 5}}])", "run.json: tasks[0].define.members[0].item.name: expected a text (a string)"},
        {R"({"item": {}})", "run.json: tasks[0].define.members: expected a list"},
    };
    for (const Case& c : cases) {
        const std::string error = memberError(c.members);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the message begins with the expected text.
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.members << "\n  gave: " << error;
    }
    // The limit itself is accepted: 30 bytes pass here, while the 31 in the table above are
    // refused.
    EXPECT_EQ(memberError(R"([{"item": {"description": "123456789012345678901234567890"}}])"), "(no error)");
}
