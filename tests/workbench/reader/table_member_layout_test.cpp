/*
 * Defines tables from JSON and reads them back through the views of the table head, body, options,
 * columns and rows. The Table helper runs the definition and keeps the views next to the image
 * they read, so that a test can go straight to the fields. The last test checks instead that bad
 * tables give an error that starts with the path of the faulty value.
 */
#include "workbench/reader/table_member_layout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/item_definition.h"
#include "model/table_definition.h"
#include "tests/workbench/reader/defined_members.h"

namespace {
struct Table {
    explicit Table(const std::string& fields)
        : run(defineMembers(R"([{"table": {)" + fields + "}}]")),
          definition(run.memory, run.definition(0)),
          body(run.memory, definition.body()) {}

    // Goes from the body to the rows record and from there along the row nodes until next is null.
    // It relies on the record being there even for a table without rows, which the second test
    // checks.
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        for (std::uint32_t row = TableRowsView(run.memory, body.rows()).firstRow(); row;
             row = TableRowNodeView(run.memory, row).next())
            texts.push_back(TableRowNodeView(run.memory, row).text().str());
        return texts;
    }

    // The order of these three matters: members are initialized as declared, and definition reads
    // from run while body needs the address that definition gives.
    DefinedMemberImage run;
    TableDefinitionView definition;
    TableBodyView body;
};
}  // namespace

TEST(TableMemberLayout, HeadBodyOptionsColumnsAndRows) {
    // In the raw string \t stays a backslash and a t, and the JSON parser turns it into the tab
    // that the expected rows contain.
    Table table(R"("name": "STATES", "date": "1998-02-01", "time": "07.08", "usedByAppl": true,
        "prolog": "Valid states", "options": {"single": true, "resident": true},
        "columns": [{"name": "CODE", "level": 3, "bytes": 2, "dataType": "CHA"}, {"name": "STNAME", "level": 3}],
        "rows": ["AL\tAlabama", ["AK", "Alaska"], "A\tB\t"], "tableType": "MATCHVALID",
        "foldContents": true, "defaultScope": true)");
    EXPECT_EQ(table.run.node(0).type(), MemberDefinitionNodeView::kTable);
    EXPECT_EQ(table.definition.name(), "STATES");
    EXPECT_EQ(table.definition.date(), "1998-02-01");
    EXPECT_EQ(table.definition.time(), "07.08");
    EXPECT_TRUE(table.definition.usedByAppl());
    EXPECT_EQ(table.body.prolog(), "Valid states");
    TableOptionsView options(table.run.memory, table.body.options());
    // The input key is the opposite of the field: "single": true gives a table that is not shared.
    EXPECT_FALSE(options.isShared());
    EXPECT_TRUE(options.isResident());
    EXPECT_EQ(table.body.tableType(), 1u);
    EXPECT_TRUE(table.body.foldContents());
    EXPECT_TRUE(table.body.defaultScope());

    ItemNodeView code(table.run.memory, table.body.firstColumn());
    EXPECT_EQ(code.name(), "CODE");
    EXPECT_EQ(code.level(), 3u);
    // CODE brings its own size and data type and counts as local; STNAME gives just a name and a
    // level and does not.
    EXPECT_TRUE(code.isLocal());
    EXPECT_EQ(ItemDefinitionView(table.run.memory, code.definition()).bytes(), 2u);
    // The same address is read through two views: ItemNodeView gives the column's item fields,
    // TableColumnNodeView the link to the next column.
    const std::uint32_t second = TableColumnNodeView(table.run.memory, table.body.firstColumn()).next();
    EXPECT_EQ(ItemNodeView(table.run.memory, second).name(), "STNAME");
    EXPECT_FALSE(ItemNodeView(table.run.memory, second).isLocal());
    EXPECT_EQ(TableColumnNodeView(table.run.memory, second).next(), 0u);

    // A row's values are joined by tab characters; a row text stands as given.
    EXPECT_EQ(table.rows(), (std::vector<std::string>{"AL\tAlabama", "AK\tAlaska", "A\tB\t"}));
}

TEST(TableMemberLayout, WithoutOptionsOrRowsTheTableHasNoOptionsRecordAndAnEmptyRowsRecord) {
    Table table(R"("name": "EMPTY")");
    EXPECT_EQ(table.body.options(), 0u);
    EXPECT_NE(table.body.rows(), 0u);
    EXPECT_TRUE(table.rows().empty());
    EXPECT_EQ(table.body.firstColumn(), 0u);
    // Without a tableType the field holds 0, the number of UNSPECIFIED.
    EXPECT_EQ(table.body.tableType(), 0u);
    EXPECT_FALSE(table.definition.usedByAppl());

    Table shared(R"("name": "SHARED", "options": {}, "tableType": "MESSAGE")");
    // An empty options object still creates the record, with the defaults shared and not resident,
    // whereas leaving the options out gives address 0.
    EXPECT_TRUE(TableOptionsView(shared.run.memory, shared.body.options()).isShared());
    EXPECT_FALSE(TableOptionsView(shared.run.memory, shared.body.options()).isResident());
    EXPECT_EQ(shared.body.tableType(), 4u);
}

TEST(TableMemberLayout, BadTablesAreRefusedWithTheirPath) {
    struct Case { const char* members; const char* start; };
    // A column accepts fewer fields than one might try, so "occurs" is refused, and "shared" is no
    // option because the key is "single". Row values have to be texts: the 5 in ["A", 5] is
    // reported at rows[0][1].
    const Case cases[] = {
        {R"([{"table": {"columns": [{"level": 3}]}}])",
         "run.json: tasks[0].define.members[0].table.columns[0]: the table column names no item: give its name"},
        {R"([{"table": {"columns": [{"name": "C", "occurs": 2}]}}])",
         "run.json: tasks[0].define.members[0].table.columns[0].occurs: unknown field of the table column"},
        {R"([{"table": {"rows": [5]}}])", "run.json: tasks[0].define.members[0].table.rows[0]: expected a row: a text or a list of values"},
        {R"([{"table": {"rows": [["A", 5]]}}])", "run.json: tasks[0].define.members[0].table.rows[0][1]: expected a text"},
        {R"([{"table": {"tableType": "LIST"}}])",
         "run.json: tasks[0].define.members[0].table.tableType: expected table type name or number: one of UNSPECIFIED (0)"},
        {R"([{"table": {"options": {"shared": true}}}])",
         "run.json: tasks[0].define.members[0].table.options.shared: unknown field of the table options"},
    };
    for (const Case& c : cases) {
        const std::string error = memberError(c.members);
        // Just the start is compared, so the table type case does not depend on the names listed
        // after UNSPECIFIED (0).
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.members << "\n  gave: " << error;
    }
}
