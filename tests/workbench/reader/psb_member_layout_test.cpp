/*
 * Defines PSB members from JSON and walks their entries from the body's first entry through the
 * next links, comparing each with a table of expected fields. Terminal, database, segment and LSQF
 * entries share one flat list, so a segment entry is tied to its parent by name. Bad entries are
 * checked by the start of the message from memberError.
 */
#include "workbench/reader/psb_member_layout.h"

#include <string>

#include <gtest/gtest.h>

#include "model/psb.h"
#include "tests/workbench/reader/defined_members.h"

TEST(PsbMemberLayout, EntriesKeepTheirOrderAndFields) {
    // The third entry gives no pcbType and so becomes a segment entry, whose number is 0. The last
    // gives its type as the number 3, which is LSQF.
    DefinedMemberImage run = defineMembers(R"([{"psb": {"name": "ORDPSB", "date": "1998-02-01", "entries": [
        {"pcbType": "TP"},
        {"pcbType": "DB", "dbName": "ORDDB", "segment": "CUSTSEG"},
        {"segment": "ORDSEG", "parent": "CUSTSEG", "indexKey": "ORDER_NUMBER_INDEX"},
        {"pcbType": 3, "dbName": "LOGDB"}]}}])");
    EXPECT_EQ(run.node(0).type(), MemberDefinitionNodeView::kPsb);
    EXPECT_EQ(run.member(0).name(), "ORDPSB");
    EXPECT_EQ(run.member(0).date(), "1998-02-01");

    struct Entry { std::uint8_t pcbType; const char* dbName; const char* segment; const char* parent; const char* indexKey; };
    // Fields left out of an entry read back as empty texts. The index key has 18 bytes, so it is
    // not held to the 8-byte limit of a segment name.
    const Entry expected[] = {
        {PsbEntryView::kTerminalPcb, "", "", "", ""},
        {PsbEntryView::kDatabasePcb, "ORDDB", "CUSTSEG", "", ""},
        {PsbEntryView::kSegmentEntry, "", "ORDSEG", "CUSTSEG", "ORDER_NUMBER_INDEX"},
        {PsbEntryView::kLsqfPcb, "LOGDB", "", "", ""},
    };
    std::uint32_t entry = PsbBodyView(run.memory, run.member(0).body()).firstEntry();
    for (const Entry& e : expected) {
        // Stops at a missing entry, before its fields would be read at address 0.
        ASSERT_NE(entry, 0u);
        PsbEntryView view(run.memory, entry);
        EXPECT_EQ(view.pcbType(), e.pcbType);
        EXPECT_EQ(view.dbName(), e.dbName);
        EXPECT_EQ(view.segmentName(), e.segment);
        EXPECT_EQ(view.parentName(), e.parent);
        EXPECT_EQ(view.indexKey(), e.indexKey);
        entry = view.next();
    }
    EXPECT_EQ(entry, 0u);

    // Without entries the member still has a body, whose first entry address is 0.
    DefinedMemberImage empty = defineMembers(R"([{"psb": {"name": "NONE"}}])");
    EXPECT_EQ(PsbBodyView(empty.memory, empty.member(0).body()).firstEntry(), 0u);
}

TEST(PsbMemberLayout, BadEntriesAreRefusedWithTheirPath) {
    EXPECT_EQ(memberError(R"([{"psb": {"entries": [{"pcbType": "GSAM"}]}}])").rfind(
                  "run.json: tasks[0].define.members[0].psb.entries[0].pcbType: expected PCB type name or number: one of SEGMENT (0), TP (1), DB (2), LSQF (3)", 0),
              0u);
    // A_SEGMENT has 9 bytes, one more than fits.
    EXPECT_EQ(memberError(R"([{"psb": {"entries": [{"segment": "A_SEGMENT"}]}}])").rfind(
                  "run.json: tasks[0].define.members[0].psb.entries[0].segment: expected a text of at most 8 bytes", 0),
              0u);
    EXPECT_EQ(memberError(R"([{"psb": {"pcbs": []}}])").rfind(
                  "run.json: tasks[0].define.members[0].psb.pcbs: unknown field of the PSB member", 0),
              0u);
}
