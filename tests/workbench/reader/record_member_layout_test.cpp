/*
 * Checks the memory layout of record members built from JSON. The Record fixture defines one
 * record and keeps views on its head and body; items and SQL tables are then reached as two
 * separate linked lists starting in the body. An item node may point on to a definition of its own
 * and to an SQL column description, with 0 where there is none. Refused records are compared by
 * the start of their error message, which names the path to the offending field.
 */
#include "workbench/reader/record_member_layout.h"

#include <string>

#include <gtest/gtest.h>

#include "model/item_definition.h"
#include "model/record_definition.h"
#include "tests/workbench/reader/defined_members.h"

namespace {
// Owns the image of a single record member and the views on its head and body, plus a helper for
// reaching an item by position.
struct Record {
    // Takes the record's fields as JSON without the surrounding braces, which are added here.
    explicit Record(const std::string& fields)
        : run(defineMembers(R"([{"record": {)" + fields + "}}]")),
          definition(run.memory, run.definition(0)),
          body(run.memory, definition.body()) {}

    // Starts at the first item and follows the next link index times, so item(2) reads two links.
    // The index must be lower than the number of items: there is no check for the 0 that ends the
    // list.
    RecordItemNodeView item(unsigned index) const {
        std::uint32_t address = body.firstItem();
        for (unsigned i = 0; i < index; ++i) address = RecordItemNodeView(run.memory, address).next();
        return RecordItemNodeView(run.memory, address);
    }

    // The declaration order matters: definition is built from the image, and body from both, so
    // moving the image below them would make them read an object not yet constructed.
    DefinedMemberImage run;
    RecordDefinitionView definition;
    RecordBodyView body;
};
}  // namespace

TEST(RecordMemberLayout, HeadAndBodyHoldEveryField) {
    Record record(R"("name": "CUSTREC", "date": "1998-02-01", "time": "07.08.09", "level77Items": true,
        "prolog": ["Customer record", "kept by sales"], "recordType": "INDEXED", "keyItemName": "CUSTNO",
        "fileName": "CUSTFILE", "redefineRecordName": "OLDREC", "varLengthItemName": "LEN",
        "numOccursItemName": "COUNT", "occurringItemName": "LINES", "defaultScope": true)");
    EXPECT_EQ(record.run.node(0).type(), MemberDefinitionNodeView::kRecord);
    EXPECT_EQ(record.definition.name(), "CUSTREC");
    EXPECT_EQ(record.definition.date(), "1998-02-01");
    EXPECT_EQ(record.definition.time(), "07.08.09");
    EXPECT_TRUE(record.definition.takesLevel77Items());
    // A prolog given as a list of lines becomes one text, with a carriage return and line feed
    // between the lines and none at the end.
    EXPECT_EQ(record.body.prologText(), "Customer record\r\nkept by sales");
    EXPECT_EQ(record.body.recordType(), 0u);
    EXPECT_EQ(record.body.keyItemName(), "CUSTNO");
    EXPECT_EQ(record.body.fileName(), "CUSTFILE");
    // A redefined record and the base of an alternate layout are read from the same name field.
    // Only the flag tells them apart, so it must be false here.
    EXPECT_EQ(record.body.baseRecordName(), "OLDREC");
    EXPECT_FALSE(record.body.isAlternateLayout());
    EXPECT_EQ(record.body.varLengthItemName(), "LEN");
    EXPECT_EQ(record.body.numOccursItemName(), "COUNT");
    EXPECT_EQ(record.body.occurringItemName(), "LINES");
    EXPECT_TRUE(record.body.hasDefaultScope());
    // Neither items nor SQL tables were given, so both lists are empty and start at 0.
    EXPECT_EQ(record.body.firstItem(), 0u);
    EXPECT_EQ(record.body.firstSqlTable(), 0u);
}

TEST(RecordMemberLayout, AnAlternateLayoutNamesItsBaseRecordAndSetsItsFlag) {
    Record record(R"("name": "ALTREC", "recordType": "SQLROW", "altSpecRecordName": "BASEREC")");
    // SQLROW is stored as 6.
    EXPECT_EQ(record.body.recordType(), 6u);
    // The name comes from altSpecRecordName this time, and the flag is now set.
    EXPECT_EQ(record.body.baseRecordName(), "BASEREC");
    EXPECT_TRUE(record.body.isAlternateLayout());
    EXPECT_FALSE(record.body.hasDefaultScope());
    EXPECT_FALSE(record.definition.takesLevel77Items());
}

TEST(RecordMemberLayout, ItemsNameGlobalItemsOrCarryTheirOwnDefinition) {
    Record record(R"("name": "ORDER", "items": [
        {"name": "ORDERNO", "level": 3},
        {"name": "LINES", "level": 3, "occurs": 12, "bytes": 20, "dataType": "CHA"},
        {"name": "PRICE", "level": 5, "bytes": 5, "dataType": "PACK", "decimals": 2, "description": "Unit price",
         "evenSql": true, "sqlColumn": {"code": 484, "name": "UNIT_PRICE"}},
        {"name": "WORK", "level": 77, "bytes": 0}])");
    RecordItemNodeView global = record.item(0);
    EXPECT_EQ(global.name(), "ORDERNO");
    EXPECT_EQ(global.level(), 3u);
    EXPECT_EQ(global.occurs(), 1u);  // an item that does not occur occurs once
    // Only a name and a level were given, so the item refers to a global item and carries no
    // definition address.
    EXPECT_FALSE(global.isLocal());
    EXPECT_EQ(global.definition(), 0u);
    EXPECT_EQ(global.sqlColumn(), 0u);

    RecordItemNodeView lines = record.item(1);
    EXPECT_EQ(lines.occurs(), 12u);
    // The length and data type in the input make this item local, and its definition address leads
    // to a record with those values.
    EXPECT_TRUE(lines.isLocal());
    EXPECT_EQ(ItemDefinitionView(record.run.memory, lines.definition()).bytes(), 20u);
    EXPECT_EQ(ItemDefinitionView(record.run.memory, lines.definition()).dataType(), TypeCHA);

    RecordItemNodeView price = record.item(2);
    // The definition uses the same view as an item member, so decimals, description and evenSql
    // are read the same way in both places.
    ItemDefinitionView definition(record.run.memory, price.definition());
    EXPECT_EQ(definition.bytes(), 5u);
    EXPECT_EQ(definition.dataType(), TypePACK);
    EXPECT_EQ(definition.decimals(), 2u);
    EXPECT_EQ(definition.description(), "Unit price");
    EXPECT_TRUE(definition.evenSql());
    // The column description is a separate record, reached from the item node and not from its
    // definition.
    SqlColumnView column(record.run.memory, price.sqlColumn());
    EXPECT_EQ(column.sqlCode(), 484u);
    EXPECT_EQ(column.columnName(), "UNIT_PRICE");

    // Giving any field of the definition, even a zero length, defines the item in place.
    EXPECT_EQ(record.item(3).level(), 77u);
    EXPECT_TRUE(record.item(3).isLocal());
    // The fourth item ends the list.
    EXPECT_EQ(record.item(3).next(), 0u);
}

TEST(RecordMemberLayout, SqlTablesKeepTheirNamesAndHostVariableFlags) {
    Record record(R"("name": "ROW", "sqlTables": [{"name": "SALES.ORDERS"}, {"name": "::TABNAME", "hostVariable": true}])");
    // Tables keep their input order, and the flag defaults to false when it is not given.
    SqlTableNodeView first(record.run.memory, record.body.firstSqlTable());
    EXPECT_EQ(first.tableName(), "SALES.ORDERS");
    EXPECT_FALSE(first.isHostVariable());
    SqlTableNodeView second(record.run.memory, first.next());
    // The leading colons are stored as part of the name; the host variable flag was given
    // separately and is not a replacement for them.
    EXPECT_EQ(second.tableName(), "::TABNAME");
    EXPECT_TRUE(second.isHostVariable());
    EXPECT_EQ(second.next(), 0u);
}

TEST(RecordMemberLayout, BadRecordsAreRefusedWithTheirPath) {
    struct Case { const char* members; const char* start; };
    // An item needs a name whether the field is left out or empty, and both give the same message.
    // For a record with both base names, the path points at altSpecRecordName. CUSTFILE1 has 9
    // bytes where 8 fit, and 65536 is one above the highest occurs value. Unknown fields are
    // refused at each level tried: the record, its items, its SQL tables and the column
    // description.
    const Case cases[] = {
        {R"([{"record": {"items": [{"name": "A", "level": 3}, {"level": 5, "bytes": 4}]}}])",
         "run.json: tasks[0].define.members[0].record.items[1]: the record item names no item: give its name"},
        {R"([{"record": {"items": [{"name": ""}]}}])",
         "run.json: tasks[0].define.members[0].record.items[0]: the record item names no item"},
        {R"([{"record": {"redefineRecordName": "A", "altSpecRecordName": "B"}}])",
         "run.json: tasks[0].define.members[0].record.altSpecRecordName: a record is either an alternate layout or redefines a record, not both"},
        {R"([{"record": {"recordType": "KSDS"}}])",
         "run.json: tasks[0].define.members[0].record.recordType: expected record type name or number: one of INDEXED (0), RELATIVE (1)"},
        {R"([{"record": {"fileName": "CUSTFILE1"}}])",
         "run.json: tasks[0].define.members[0].record.fileName: expected a text of at most 8 bytes"},
        {R"([{"record": {"items": [{"name": "A", "occurs": 65536}]}}])",
         "run.json: tasks[0].define.members[0].record.items[0].occurs: expected a whole number 0 to 65535"},
        {R"([{"record": {"items": [{"name": "A", "colour": 1}]}}])",
         "run.json: tasks[0].define.members[0].record.items[0].colour: unknown field of the record item"},
        {R"([{"record": {"sqlTables": [{"name": "T", "schema": "S"}]}}])",
         "run.json: tasks[0].define.members[0].record.sqlTables[0].schema: unknown field of the SQL table"},
        {R"([{"record": {"items": [{"name": "A", "sqlColumn": {"code": 452, "length": 3}}]}}])",
         "run.json: tasks[0].define.members[0].record.items[0].sqlColumn.length: unknown field of the SQL column description"},
        {R"([{"record": {"prolog": 3}}])", "run.json: tasks[0].define.members[0].record.prolog: expected a text or a list of lines"},
        {R"([{"record": {"level77": 1}}])", "run.json: tasks[0].define.members[0].record.level77: unknown field of the record member"},
    };
    for (const Case& c : cases) {
        const std::string error = memberError(c.members);
        // Only the start is compared, so an expected text may stop early, as the one for
        // recordType does after its first two names. On failure the input and the whole message
        // are printed, which shows which row of the table it was.
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.members << "\n  gave: " << error;
    }
}
