// The table pass: the index word, the column tree with its COBOL levels and the row length.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/record_table_items.h"
#include "model/qyz_words.h"
#include "model/table.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "workbench/reader/item_nodes_layout.h"
#include "workbench/reader/table_member_layout.h"

namespace {
// One column as a test writes it down: its name, its level in the 4GL definition and its length in
// bytes. Nesting is expressed only by the levels and the order of the columns.
struct Column {
    std::string name;
    std::uint8_t level;
    std::uint16_t bytes;
};

// table() lays out the member, hands the image to the run and returns a table that is built but
// not yet analysed. Each test then calls analyzeTable() and checks the links, levels and row
// length it leaves behind.
class TableAnalysis : public ::testing::Test {
protected:
    // A table member with character columns defined in place; returns the table.
    Gex_Table* table(const std::string& name, const std::vector<Column>& columns) {
        ImageBuilder& image = builder_.image;
        LaidOutMember member(image, tableMemberLayout());
        LaidOutList nodes(image, tableColumnNodeLayout());
        for (const Column& column : columns) {
            LaidOutRecord definition(image, itemDefinitionLayout());
            definition.set("bytes", column.bytes).set("dataType", TypeCHA);
            nodes.add().set("definition", definition.address()).set("level", column.level).set("name", column.name).set("definedHere", 1);
        }
        member.body.set("columns", nodes.first());
        member.body.set("rows", LaidOutRecord(image, tableRowsLayout()).address());
        member.head.set("name", name).set("date", "2024-01-31").set("time", "12.30.00");
        // The whole member must be laid out before the image goes to the run, which is why table()
        // is called only once in a test.
        const std::uint32_t head = member.head.address();
        run_.useImage(builder_);
        Condition::setup(messages_.handle());
        return new Gex_Table(head);
    }
    static Gex_TableColumnItem& columnAt(const Gex_Table& table, int position) {
        // Positions count from 1, so position 1 is the first column given to table().
        return *objectOf<Gex_TableColumnItem>(table.columns.elementAtPosition(position));
    }

    RunBuilder builder_;
    MessageCapture messages_;
    RunContext run_;
};
}  // namespace

TEST_F(TableAnalysis, IndexWordNamedAfterTheTable) {
    Gex_Table* prices = table("PRICES", {{"PRICE", 3, 5}});
    prices->analyzeTable();
    EXPECT_EQ(prices->indexName, "QYZTBL-PRICES-INDEX");
    // The analysis creates the index word, which is therefore the last one in the list: numeric,
    // two bytes, no decimals.
    const Gex_QyzWord* word = objectOf<Gex_QyzWord>(Gex_QyzWord::list_pAll.last);
    EXPECT_EQ(word->gexName(), "QYZTBL-PRICES-INDEX");
    EXPECT_EQ(word->dataType(), TypeNUM);
    EXPECT_EQ(word->bytes(), 2u);
    EXPECT_EQ(word->decimals(), 0u);
}

TEST_F(TableAnalysis, GroupColumnMakesItsSubordinatesPartOfTheGroup) {
    Gex_Table* t = table("CODES", {{"G", 5, 10}, {"A", 10, 3}, {"B", 10, 7}});
    t->analyzeTable();
    Gex_TableColumnItem& g = columnAt(*t, 1);
    Gex_TableColumnItem& a = columnAt(*t, 2);
    Gex_TableColumnItem& b = columnAt(*t, 3);
    EXPECT_EQ(t->columnTree, &g);
    EXPECT_EQ(g.firstChild, &a);
    EXPECT_EQ(a.nextSibling, &b);
    EXPECT_EQ(b.parentItem, &g);
    EXPECT_EQ(g.cobolLevel, 5u);
    EXPECT_FALSE(g.inGroup);
    // The 4GL level 10 is not taken over. Subordinates get the level of their group plus one, here
    // 5 + 1 = 6.
    EXPECT_EQ(a.cobolLevel, 6u);
    EXPECT_EQ(b.cobolLevel, 6u);
    EXPECT_TRUE(a.inGroup);
    EXPECT_TRUE(b.inGroup);
    // Only elementary columns are added: 3 + 7 = 10. Adding the 10 bytes of G as well would count
    // the same storage twice.
    EXPECT_EQ(t->rowLength, 10u);
}

TEST_F(TableAnalysis, LevelSeventySevenEndsTheTreeButCountsInTheRow) {
    Gex_Table* t = table("MIXED", {{"A", 3, 4}, {"B", 3, 6}, {"C", 77, 2}, {"D", 3, 1}});
    t->analyzeTable();
    // D has the same level as B, but the level 77 column between them cuts the chain, so B is not
    // linked to D.
    EXPECT_EQ(columnAt(*t, 2).nextSibling, nullptr);
    EXPECT_EQ(columnAt(*t, 3).nextSibling, nullptr);
    // All four columns count, those after the cut included: 4 + 6 + 2 + 1 = 13.
    EXPECT_EQ(t->rowLength, 13u);
}

TEST_F(TableAnalysis, AFirstColumnOfLevelSeventySevenLeavesNoTree) {
    Gex_Table* t = table("LOOSE", {{"A", 77, 4}, {"B", 3, 6}, {"C", 5, 2}});
    t->analyzeTable();
    EXPECT_EQ(t->columnTree, nullptr);
    // C lies deeper than B and would normally become its child, but the tree ends before it
    // begins, so no column gets a link.
    for (int position = 1; position <= 3; ++position) {
        EXPECT_EQ(columnAt(*t, position).nextSibling, nullptr) << position;
        EXPECT_EQ(columnAt(*t, position).firstChild, nullptr) << position;
        EXPECT_EQ(columnAt(*t, position).parentItem, nullptr) << position;
    }
    // The sum is 4 + 6 + 2 = 12.
    EXPECT_EQ(t->rowLength, 12u);  // every column is elementary and counts
}

TEST_F(TableAnalysis, TableWithoutColumns) {
    Gex_Table* t = table("EMPTY", {});
    t->analyzeTable();
    // The index name comes from the table's name alone and is set even when there is nothing to
    // index.
    EXPECT_EQ(t->indexName, "QYZTBL-EMPTY-INDEX");
    EXPECT_EQ(t->columnTree, nullptr);
    EXPECT_EQ(t->rowLength, 0u);
}
