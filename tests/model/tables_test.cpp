// Tables from their member-definition records: options, flags, columns, rows split into
// values, the class list, the table-type texts and the trace dump.
#include "model/table.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/record_table_items.h"
#include "model/table_rows.h"
#include "services/environment.h"
#include "services/files.h"
#include "services/module.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/character_set_layout.h"
#include "workbench/reader/item_nodes_layout.h"
#include "workbench/reader/table_member_layout.h"

namespace {
struct Column {
    std::string name;
    std::uint16_t bytes;
};

// The defaults describe a table with no options, prolog, columns or rows, so a test sets only the
// fields it checks. optionByte2 and optionByte3 reach the image only when withOptions is true.
struct TableSpec {
    std::string name = "STATES";
    std::string date = "2024-01-31";
    std::string time = "12.30.00";
    std::uint8_t usedByAppl = 0;
    std::string prolog;
    bool withOptions = false;
    std::uint8_t optionByte2 = 0;
    std::uint8_t optionByte3 = 0;
    std::uint8_t tableType = 0;
    // Written as one whole byte. The tests below show bit 0 turning up as foldContents and bit 1
    // as defaultScope: 0x03 sets both, 0x02 only the scope.
    std::uint8_t flags = 0;
    std::vector<Column> columns;
    std::vector<std::string> rows;
};

// Tests describe their tables with table(), call start(), and only then construct a Gex_Table from
// the returned address. Everything is laid out before start(), because that call hands the builder
// to the run.
class Tables : public ::testing::Test {
protected:
    // Lays out a table member as the workbench hands it over; returns its definition record.
    std::uint32_t table(const TableSpec& wanted) {
        ImageBuilder& image = builder_.image;
        LaidOutMember member(image, tableMemberLayout());
        LaidOutRecord& body = member.body;
        // An empty prolog leaves the field unset instead of pointing at an empty text. The options
        // record below is likewise left out unless asked for, so both "not there" cases can be
        // tested.
        if (!wanted.prolog.empty()) body.set("prolog", wanted.prolog);
        if (wanted.withOptions) {
            LaidOutRecord options(image, tableOptionsLayout());
            options.set("single", wanted.optionByte2).setFlagByte("resident", wanted.optionByte3);
            body.set("options", options.address());
        }
        LaidOutList columns(image, tableColumnNodeLayout());
        for (const Column& column : wanted.columns) {
            LaidOutRecord definition(image, itemDefinitionLayout());
            definition.set("bytes", column.bytes).set("dataType", TypeCHA);
            // Only name and length differ between columns. Type, level and definedHere are the
            // same for each, so a test cannot vary them through TableSpec.
            columns.add().set("definition", definition.address()).set("level", 3).set("name", column.name).set("definedHere", 1);
        }
        body.set("columns", columns.first());
        // The rows record is laid out even when there are no rows; then only its list is empty.
        // This differs from the options, where the whole record is missing.
        LaidOutRecord rows(image, tableRowsLayout());
        LaidOutList rowNodes(image, tableRowLayout());
        for (const std::string& text : wanted.rows) rowNodes.add().set("text", image.addText(text));
        rows.set("first", rowNodes.first());
        body.set("rows", rows.address());
        // setFlagByte is given the name of one flag but the value of the whole byte, so the other
        // flags sharing the byte are set by the same call.
        body.set("tableType", wanted.tableType).setFlagByte("foldContents", wanted.flags);
        member.head.set("name", wanted.name).set("date", wanted.date).set("time", wanted.time);
        member.head.set("usedByAppl", wanted.usedByAppl);
        // The head is the record a Gex_Table is constructed from. The columns, rows and options
        // hang off the member's body.
        return member.head.address();
    }
    // Lead bytes X'81'-X'9F' and X'E0'-X'FC' for the double-byte cases.
    void doubleByteCharacterSet() {
        // Changes the character set record the builder already has instead of adding one. The four
        // bytes are two pairs of first and last lead byte. Call this before start().
        LaidOutRecord::at(builder_.image, characterSetLayout(), builder_.characterSet)
            .setBytes("leadByteRanges", {0x81, 0x9F, 0xE0, 0xFC});
    }
    void start() {
        run_.useImage(builder_);
        Condition::setup(messages_.handle());
    }
    void startWithCharacterSet() {
        start();
        // The character set is named by its address in the image, so the image has to be in use
        // first. A test that calls this sets it back to 0 at its end.
        env.setCharacterSet(builder_.characterSet);
    }
    // Copies the linked values into a vector so that a whole row can be compared at once. The cast
    // relies on each node of the list being a StringNode.
    static std::vector<std::string> values(const TableRow& row) {
        std::vector<std::string> out;
        for (const seqnode* node = row.values.first; node; node = node->next)
            out.push_back(static_cast<const StringNode*>(node)->value.str());
        return out;
    }
    // Positions count from one, so rowAt(table, 1) is the first row. The result is dereferenced
    // unchecked; assert the row count before calling this with a position.
    static const TableRow& rowAt(const Gex_Table& table, int position) {
        return *objectOf<TableRow>(table.rows.elementAtPosition(position));
    }
    static Gex_TableColumnItem& columnAt(const Gex_Table& table, int position) {
        return *objectOf<Gex_TableColumnItem>(table.columns.elementAtPosition(position));
    }
    // The trace lines of the table unit, written while tracing at level 6.
    void traceOn() { Module("ZQNTSTBL", "T1", kOtherUnits).start(AString(dir_ / "run.trc"), 6); }
    std::vector<std::string> tableTraceLines() { return traceLines(dir_ / "run.trc", "<MBTBM-A3>"); }

    // Members are destroyed in reverse order, so run_ goes before the builder, the message capture
    // and the directory it may still refer to. Keep run_ last.
    RunBuilder builder_;
    MessageCapture messages_;
    TempDir dir_;
    RunContext run_;
};
}  // namespace

// Each tab separates two values, so n tabs give n + 1 values: "A\tB\t" has two tabs and yields
// "A", "B" and an empty third. An empty text still yields one empty value. No character set is put
// in place, so each byte counts as a character.
TEST_F(Tables, RowTextsSplitAtEveryTab) {
    struct Case { std::string text; std::vector<std::string> values; };
    const Case cases[] = {
        {"A\tB\t", {"A", "B", ""}},
        {"A\tB", {"A", "B"}},
        {"ABC", {"ABC"}},
        {"", {""}},
        {"\t", {"", ""}},
        {"\t\tX", {"", "", "X"}},
    };
    for (const Case& c : cases) {
        TableRow row{AString(c.text)};
        EXPECT_EQ(values(row), c.values) << c.text;
        EXPECT_EQ(row.valueCount, c.values.size()) << c.text;
    }
}

// A run is enclosed in X'0E' and X'0F', adding two bytes per run, not per character. "X", one
// pair, "Y", one pair, "Z" is 7 bytes long and becomes 11, because its two pairs are separate
// runs.
TEST_F(Tables, DoubleByteRunsOfAValueGetShiftCodesAndKeepEveryByte) {
    doubleByteCharacterSet();
    startWithCharacterSet();
    struct Case { std::string text; std::vector<std::string> values; };
    // The literals are broken before some letters because B is also a hexadecimal digit: written
    // in one piece, "\x09B" would be read as a single, longer escape.
    const Case cases[] = {
        // A value ending in a double-byte run grows by two bytes.
        {"A\x82\x61\tB", {"A\x0E\x82\x61\x0F", "B"}},
        // A tab byte that is the second byte of a double-byte character does not split.
        {"\x81\x09" "B\tC", {"\x0E\x81\x09\x0F" "B", "C"}},
        // Single-byte text after the double-byte run stays whole.
        {"\x82\x61XY", {"\x0E\x82\x61\x0FXY"}},
        {"X\x82\x61Y\x82\x62Z", {"X\x0E\x82\x61\x0FY\x0E\x82\x62\x0FZ"}},
    };
    for (const Case& c : cases) {
        TableRow row{AString(c.text)};
        EXPECT_EQ(values(row), c.values);
    }
    // env is not a member of the fixture, so the test itself takes back the lead bytes it put
    // there.
    env.setCharacterSet(0);
}

TEST_F(Tables, ATableIsBuiltFromItsDefinition) {
    TableSpec wanted;
    wanted.usedByAppl = 1;
    // The carriage return and line feed together end one line, which is why two prolog lines are
    // expected below and not three.
    wanted.prolog = "First line\r\nSecond line";
    wanted.tableType = TableMATCHVALID;
    wanted.flags = 0x03;
    wanted.columns = {{"CODE", 2}, {"NAME", 20}};
    // The last row ends in a tab and so has three values although the table has two columns: a
    // row's values are not cut to the number of columns.
    wanted.rows = {"AL\tAlabama", "AK\tAlaska", "AZ\tArizona\t"};
    std::uint32_t definition = table(wanted);
    start();

    // The constructor enters the new table in the class list, which is how find() at the end of
    // this test can return this very object.
    auto* states = new Gex_Table(definition);
    EXPECT_EQ(states->name(), "STATES");
    EXPECT_EQ(states->gexName(), "STATES");
    EXPECT_EQ(states->symbolType(), SymTable);
    EXPECT_EQ(states->memberGenName(), "STATES");
    EXPECT_FALSE(states->wasAliased());
    // No options record was laid out, so these two are the defaults: shared and not resident.
    EXPECT_TRUE(states->isShared);
    EXPECT_FALSE(states->isResident);
    EXPECT_TRUE(states->usedByAppl);
    EXPECT_TRUE(states->foldContents);
    EXPECT_EQ(states->defaultScope, 1);
    EXPECT_EQ(states->tableType, TableMATCHVALID);
    // From here to columnTree the test pins the values a table has straight after construction,
    // before any other step has worked on it.
    EXPECT_FALSE(states->usedAsEditRoutine);
    EXPECT_FALSE(states->isWrittenTo);
    EXPECT_EQ(states->rowLength, 0u);
    EXPECT_EQ(states->tableNumber, 0u);
    EXPECT_EQ(states->editRoutineNumber, 0u);
    EXPECT_TRUE(states->indexName.empty());
    EXPECT_EQ(states->columnTree, nullptr);
    EXPECT_EQ(states->myMod.date, "2024-01-31");
    EXPECT_EQ(states->myMod.time, "12.30.00");
    EXPECT_EQ(states->prolog.kind, Prolog::kTable);
    EXPECT_EQ(states->prolog.lines.count, 2);

    // Asserted, not just expected: rowAt() below would dereference a missing element if there were
    // fewer rows.
    ASSERT_EQ(states->numberOfRows, 3u);
    EXPECT_EQ(states->rows.count, 3);
    EXPECT_EQ(values(rowAt(*states, 1)), (std::vector<std::string>{"AL", "Alabama"}));
    EXPECT_EQ(values(rowAt(*states, 3)), (std::vector<std::string>{"AZ", "Arizona", ""}));

    ASSERT_EQ(states->columns.count, 2);
    Gex_TableColumnItem& code = columnAt(*states, 1);
    Gex_TableColumnItem& name = columnAt(*states, 2);
    EXPECT_EQ(code.gexName(), "CODE");
    EXPECT_EQ(name.gexName(), "NAME");
    EXPECT_EQ(code.symbolType(), SymTableColumn);
    EXPECT_EQ(code.owner(), states);
    // A column occurs once per row, so the three rows laid out above give 3 for a table of two
    // columns.
    EXPECT_EQ(code.totalOccurs(), 3u);
    EXPECT_EQ(name.bytes(), 20u);
    EXPECT_EQ(code.buildGexFullName(), "STATES.CODE");

    EXPECT_EQ(Gex_Table::find("STATES"), states);
}

TEST_F(Tables, OptionsSayWhetherATableIsSharedAndResident) {
    struct Case { bool withOptions; std::uint8_t byte2, byte3; bool shared, resident; };
    // The two bytes are judged separately. A second byte of 1 or 0xFF makes the table not shared,
    // while of the third byte only bit 2 (0x04) counts: 0xFB has all the others set and leaves the
    // table not resident.
    const Case cases[] = {
        {false, 0, 0, true, false},
        {true, 0, 0, true, false},
        {true, 1, 0, false, false},
        {true, 0, 0x04, true, true},
        {true, 0, 0xFB, true, false},  // every bit but bit 2
        {true, 0xFF, 0xFF, false, true},
    };
    // All six definitions are laid out before the one start(), hence the two loops. The tables
    // share the name STATES, so the checks use the pointer from the constructor; find() would
    // return the first one each time.
    std::vector<std::uint32_t> definitions;
    for (const Case& c : cases) {
        TableSpec wanted;
        wanted.withOptions = c.withOptions;
        wanted.optionByte2 = c.byte2;
        wanted.optionByte3 = c.byte3;
        definitions.push_back(table(wanted));
    }
    start();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto* made = new Gex_Table(definitions[i]);
        EXPECT_EQ(made->isShared, cases[i].shared) << i;
        EXPECT_EQ(made->isResident, cases[i].resident) << i;
    }
}

// The rows record exists here but its list is empty, and there is no options record. With a flag
// byte of 0 both foldContents and defaultScope come out as 0.
TEST_F(Tables, ATableWithoutColumnsOrRows) {
    std::uint32_t definition = table(TableSpec{});
    start();
    auto* empty = new Gex_Table(definition);
    EXPECT_EQ(empty->numberOfRows, 0u);
    EXPECT_EQ(empty->columns.count, 0);
    EXPECT_EQ(empty->defaultScope, 0);
    EXPECT_FALSE(empty->foldContents);
    EXPECT_FALSE(empty->usedByAppl);
}

// B is defined before A to tell definition order from name order. The second B joins the list
// without replacing the first, so the count is 3 and find("B") still gives the first. Names are
// matched with regard to case.
TEST_F(Tables, TheClassListKeepsDefinitionOrderAndFindTakesTheFirst) {
    TableSpec b, a, again;
    b.name = "B";
    a.name = "A";
    again.name = "B";
    again.tableType = TableMESSAGE;
    std::uint32_t first = table(b), second = table(a), third = table(again);
    start();
    auto* tableB = new Gex_Table(first);
    auto* tableA = new Gex_Table(second);
    new Gex_Table(third);
    // The count is exact, so it also needs the class list to be empty when the test starts.
    ASSERT_EQ(Gex_Table::class_list.count, 3);
    EXPECT_EQ(objectOf<Gex_Table>(Gex_Table::class_list.first), tableB);
    EXPECT_EQ(objectOf<Gex_Table>(Gex_Table::class_list.first->next), tableA);
    EXPECT_EQ(Gex_Table::find("B"), tableB);
    EXPECT_EQ(Gex_Table::find("b"), nullptr);
}

TEST_F(Tables, TableTypeTexts) {
    // The index is the enum value, so the order matters: MESSAGE stands at 4, the number the dump
    // test expects for tableType. The values 5 and 255 name no type and share the last text.
    const char* const texts[] = {"UNSPECIFIED", "MATCHVALID", "MATCHINVALID", "RANGEMATCH", "MESSAGE", "<UNKNOWN>"};
    for (unsigned value = 0; value < std::size(texts); ++value)
        EXPECT_STREQ(enumToString(static_cast<Enum_TableType>(value)), texts[value]);
    EXPECT_STREQ(enumToString(static_cast<Enum_TableType>(255)), "<UNKNOWN>");
}

TEST_F(Tables, TheDumpShowsTheTableAtTraceLevelSix) {
    TableSpec wanted;
    wanted.usedByAppl = 1;
    wanted.tableType = TableMESSAGE;
    // Bit 1 without bit 0, so that the dump shows defaultScope(1) beside foldContents(0) and a
    // mix-up of the two flags would be seen.
    wanted.flags = 0x02;
    wanted.rows = {"A", "B"};
    std::uint32_t definition = table(wanted);
    start();
    traceOn();
    new Gex_Table(definition);
    const std::vector<std::string> expected = {
        "========Gex_Table::dump()========",
        "tableType(4)",
        "foldContents(0)",
        "myMod.date(2024-01-31)",
        "myMod.time(12.30.00)",
        "defaultScope(1)",
        "numberOfRows(2)",
        "rowLength(0)",
        "usedAsEditRoutine(0)",
        "usedByAppl(1)",
        "isWrittenTo(0)",
    };
    // The complete list is compared, so adding, dropping or moving a line in the dump means
    // changing the expected texts too.
    EXPECT_EQ(tableTraceLines(), expected);
}

TEST_F(Tables, NoDumpBelowTraceLevelSix) {
    std::uint32_t definition = table(TableSpec{});
    start();
    // Same module and file as traceOn(), one level lower, so the level alone accounts for the
    // missing dump.
    Module("ZQNTSTBL", "T1", kOtherUnits).start(AString(dir_ / "run.trc"), 5);
    new Gex_Table(definition);
    EXPECT_TRUE(tableTraceLines().empty());
}
