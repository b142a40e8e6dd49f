// The table interface of application programs: the control blocks of the tables in working
// storage, their linkage records with the row array and the column items, the control block of
// the run-time services, and the sections that address and release the tables.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/code_columns.h"
#include "tests/tables/table_run.h"

namespace {
// These tests generate COBOL application programs from JSON definitions and compare blocks of the
// generated lines with the expected ones, column for column. Most of them share the definition
// built by members() and go through applProgram(), which runs the generator and fetches the part
// APP.CBL. The expected pieces depend on each other: the order of the control blocks fixes the
// number that the addressing section tests for each table, and the use count raised there is
// lowered again in the release section. Each test makes its own TableRun, so no state passes
// between tests.
const std::string kSeparator = "      *" + std::string(65, '-');
std::string comment(const std::string& text) { return "      * " + text; }

// The message table MSGSENU of the prefix MSGS (not an additional table, nor marked as used),
// STATES (kept after use) and RATES (kept unless the option says otherwise).
std::string members(bool ratesKept = false, const std::string& more = "") {
    // The row length that the tests expect follows from these columns: 4 bytes of MSGNO and 30 of
    // MSGTEXT make 34.
    const std::string message =
        tableMember("MSGSENU", R"("tableType": "MESSAGE")",
                    "[" + column("MSGNO", 4, "NUM") + ", " + column("MSGTEXT", 30, "CHA") + "]", R"([["1", "Gone"]])");
    const std::string states = tableMember("STATES", R"("usedByAppl": true)", "[" + column("STCODE", 2, "CHA") + "]",
                                           R"([["AL"], ["AK"]])");
    // RATEHI and RATELO are given level 4 and lie within RATE, so they add nothing to the row
    // length (4 + 6 = 10) and take no value of their own: the row has two values for four columns.
    const std::string rates =
        tableMember("RATES", R"("usedByAppl": true)",
                    "[" + column("RATE", 4, "NUM") + ", " + column("RATEHI", 2, "NUM", 0, 4) + ", " +
                        column("RATELO", 2, "NUM", 0, 4) + ", " + column("RATENOTE", 6, "CHA") + "]",
                    R"([["1234", "A"]])");
    // The text of more goes in directly behind the last table, so it must bring its own leading
    // comma. The closing bracket of the array must stay the last character, because the
    // redefinition test inserts a further member just before it.
    return "[" + message + ", " + states + ", " + rates + more + R"(,
      {"process": {"name": "START", "procOption": "EXECUTE", "statements": []}},
      {"application": {"name": "APP", "appType": "MAINBATCH", "msgTablePrefix": "MSGS",
                       "additionalMembers": [{"kind": "TABLE", "name": "STATES"}, {"kind": "TABLE", "name": "RATES"}],
                       "tableOptions": [{"table": "RATES", "keepAfterUse": )" +
           (ratesKept ? "true" : "false") + R"(}], "mainProcesses": [{"name": "START"}]}}])";
}

// Generates the application APP and returns its program. The check is an EXPECT because a fatal
// assertion needs a function returning void, so after a severe end the caller still goes on with
// whatever the part holds.
Lines applProgram(TableRun& run, const std::string& definition, const TableRunOptions& options = {}) {
    run.run(definition, R"({"genAppl": "APP"})", options);
    EXPECT_FALSE(run.severeEnd()) << run.messages();
    return run.part("APP.CBL");
}

// Gives the index of the first equal line, or lines.size() when there is none. A missing line
// therefore counts as standing behind all others, and a chain of "less than" checks needs a last
// comparison with lines.size() to prove that the lines exist.
std::size_t indexOf(const Lines& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// Three tables: the message table's block first, then the used tables in definition order.
TEST(TableInterface, TheControlBlocksStandInTheOrderOfTheTableList) {
    TableRun run;
    const Lines lines = applProgram(run, members());
    // The count of 3 covers MSGSENU, which the application reaches through its message prefix, as
    // well as the two tables marked as used.
    EXPECT_TRUE(containsBlock(lines, pic(8, "01  QYZTBL-INDEX", "PIC S9(4) COMP") +
                                         Lines{at(40, "VALUE ZERO."), "", kSeparator, comment("C439"), kSeparator,
                                               at(8, "01  QYZTBL-ARRAY.")} +
                                         pic(12, "05  QYZTBL-NO-OF-TABLES", "PIC S9(9) COMP") + Lines{at(40, "VALUE 3.")}));
    const std::size_t message = indexOf(lines, at(12, "05  QYZTBL-MSGSENU-CONTROL."));
    const std::size_t states = indexOf(lines, at(12, "05  QYZTBL-STATES-CONTROL."));
    const std::size_t rates = indexOf(lines, at(12, "05  QYZTBL-RATES-CONTROL."));
    EXPECT_LT(message, states);
    EXPECT_LT(states, rates);
    // Together with the two checks before it, this proves that all three blocks were found, since
    // an absent one would have the index lines.size().
    EXPECT_LT(rates, lines.size());
    // The redefinition lays an array over the named blocks, so that code can reach a block by
    // QYZTBL-INDEX instead of by table name. Its items must keep the order and size of those in
    // the blocks: a difference in one item would shift everything behind it, and from the second
    // table on the error would add up.
    const Lines view =
        Lines{at(8, "01  QYZLTB-ARRAY REDEFINES QYZTBL-ARRAY.")} + pic(12, "05  QYZLTB-OCCURANCE", "PIC S9(9) COMP.") +
        pic(12, "05  QYZLTB-CONTROL", "OCCURS 3 TIMES.") + pic(14, "10  QYZLTB-NAME", "PIC X(8).") +
        pic(14, "10  QYZLTB-RTBPTR", "USAGE IS POINTER.") + pic(14, "10  QYZLTB-TRMID", "PIC X(8).") +
        pic(14, "10  QYZLTB-TASKID", "PIC S9(9) COMP.") + pic(14, "10  QYZLTB-ROW-LL", "PIC S9(9) COMP.") +
        pic(14, "10  QYZLTB-KAU", "PIC X(1).") + pic(16, "88  QYZLTB-NOT-KAU", "VALUE \"N\".") +
        pic(16, "88  QYZLTB-IS-KAU", "VALUE \"Y\".") + pic(14, "10  QYZLTB-STATUS", "PIC X(1).") +
        pic(16, "88  QYZLTB-NOT-REFERENCED ", "VALUE \"N\".") + pic(16, "88  QYZLTB-REFERENCED", "VALUE \"R\".") +
        pic(16, "88  QYZLTB-ACCESSED", "VALUE \"Y\".") + pic(14, "10  QYZLTB-RO", "PIC X(1).") +
        pic(16, "88  QYZLTB-READ-WRITE   ", "VALUE \"N\".") + pic(16, "88  QYZLTB-READ-ONLY", "VALUE \"Y\".") +
        pic(14, "10  FILLER", "PIC X(1).");
    EXPECT_TRUE(containsBlock(lines, view));
}

// The block of a table: its name, its row length, its keep-after-use mark from the
// application's options (a table that no additional-member entry names is not kept) and its
// read-only mark.
TEST(TableInterface, ABlockCarriesTheTablesNameRowLengthAndMarks) {
    TableRun run;
    const Lines lines = applProgram(run, members());
    // Only the name, the row length and the keep-after-use mark differ between tables; the rest is
    // fixed text. The status starts as "N", not referenced, which is what makes the addressing
    // section count the program as a user at the first access. That section then sets it to "R"
    // and, once the table's record is addressed, to "Y".
    const auto block = [](const std::string& g, unsigned rowLength, const char* kau) {
        return Lines{at(12, "05  QYZTBL-" + g + "-CONTROL.")} + pic(14, "10  QYZTBL-" + g + "-NAME ", "PIC X(8)") +
               Lines{at(40, "VALUE \"" + g + "\"."), at(14, "10  QYZTBL-" + g + "-ADDRESS USAGE IS POINTER"),
                     at(40, "VALUE NULLS.")} +
               pic(14, "10  QYZTBL-" + g + "-TRMID ", "PIC X(8)") + Lines{at(40, "VALUE SPACES.")} +
               pic(14, "10  QYZTBL-" + g + "-TASKID ", "PIC S9(9)") +
               Lines{at(40, "COMP"), at(40, "VALUE ZEROES."), at(14, "10  QYZTBL-" + g + "-ROW-LL"),
                     at(40, "PIC S9(9) COMP"), at(40, "VALUE " + std::to_string(rowLength) + ".")} +
               pic(14, "10  QYZTBL-" + g + "-KAU", "PIC X(1)") + Lines{at(40, std::string("VALUE \"") + kau + "\".")} +
               pic(16, "88  QYZTBL-" + g + "-NOT-KAU ", "VALUE \"N\".") +
               pic(16, "88  QYZTBL-" + g + "-IS-KAU  ", "VALUE \"Y\".") +
               pic(14, "10  QYZTBL-" + g + "-STATUS ", "PIC X(1)") +
               Lines{at(40, "VALUE \"N\"."), at(16, "88  QYZTBL-" + g + "-NOT-REFERENCED"), at(40, "VALUE \"N\"."),
                     at(16, "88  QYZTBL-" + g + "-REFERENCED"), at(40, "VALUE \"R\"."),
                     at(16, "88  QYZTBL-" + g + "-ACCESSED"), at(40, "VALUE \"Y\".")} +
               pic(14, "10  QYZTBL-" + g + "-RO ", "PIC X(1)") + Lines{at(40, "VALUE \"Y\".")} +
               pic(16, "88  QYZTBL-" + g + "-READ-WRITE ", "VALUE \"N\".") +
               pic(16, "88  QYZTBL-" + g + "-READ-ONLY ", "VALUE \"Y\".") + pic(14, "10  FILLER", "PIC X(1).");
    };
    EXPECT_TRUE(containsBlock(lines, Lines{"", kSeparator, comment("C440 MSGSENU"), kSeparator} + block("MSGSENU", 34, "N")));
    // STATES is an additional member without an entry in tableOptions, so its "Y" shows that such
    // a table is kept by default.
    EXPECT_TRUE(containsBlock(lines, block("STATES", 2, "Y")));
    // RATES is an additional member too, but its option says keepAfterUse false, hence "N". Its
    // row length of 10 shows that the parts of RATE are not counted twice.
    EXPECT_TRUE(containsBlock(lines, block("RATES", 10, "N")));
}

// The midrange form of the blocks and of the array view: the task and row-length items first,
// a longer terminal id, a longer FILLER, and twelve bytes after the number of tables.
TEST(TableInterface, TheMidrangeBlocksOrderTheirItemsOtherwise) {
    TableRun run;
    TableRunOptions options;
    options.target = "RXMDS";
    const Lines lines = applProgram(run, members(), options);
    // The number of tables takes 4 bytes as a binary item of nine digits, so with the 12 bytes of
    // FILLER the first control block begins 16 bytes into the array.
    EXPECT_TRUE(containsBlock(lines, Lines{at(8, "01  QYZTBL-ARRAY.")} +
                                         pic(12, "05  QYZTBL-NO-OF-TABLES", "PIC S9(9) COMP-4") +
                                         Lines{at(40, "VALUE 3.")} + pic(12, "05  FILLER", "PIC X(12).")));
    // Name, task id and row length come to 8 + 4 + 4 = 16 bytes, and only then does the pointer
    // follow. On the host target the pointer comes directly behind the name.
    const Lines block = Lines{at(12, "05  QYZTBL-STATES-CONTROL.")} + pic(14, "10  QYZTBL-STATES-NAME ", "PIC X(8)") +
                        Lines{at(40, "VALUE \"STATES\".")} + pic(14, "10  QYZTBL-STATES-TASKID ", "PIC S9(9)") +
                        Lines{at(40, "COMP-4"), at(40, "VALUE ZEROES."), at(14, "10  QYZTBL-STATES-ROW-LL"),
                              at(40, "PIC S9(9) COMP-4"), at(40, "VALUE 2."),
                              at(14, "10  QYZTBL-STATES-ADDRESS USAGE IS POINTER"), at(40, "VALUE NULLS.")} +
                        pic(14, "10  QYZTBL-STATES-TRMID ", "PIC X(10)") + Lines{at(40, "VALUE SPACES.")} +
                        pic(14, "10  QYZTBL-STATES-KAU", "PIC X(1)") + Lines{at(40, "VALUE \"Y\".")};
    EXPECT_TRUE(containsBlock(lines, block));
    EXPECT_TRUE(containsBlock(lines, pic(16, "88  QYZTBL-STATES-READ-ONLY ", "VALUE \"Y\".") +
                                         pic(14, "10  FILLER", "PIC X(3).")));
    // The view has to repeat both changes, the 12 bytes behind the count and the new order of
    // items, because it redefines the same storage as the blocks.
    const Lines view = Lines{at(8, "01  QYZLTB-ARRAY REDEFINES QYZTBL-ARRAY.")} +
                       pic(12, "05  QYZLTB-OCCURANCE", "PIC S9(9) COMP-4.") + pic(12, "05  FILLER", "PIC X(12).") +
                       pic(12, "05  QYZLTB-CONTROL", "OCCURS 3 TIMES.") + pic(14, "10  QYZLTB-NAME", "PIC X(8).") +
                       pic(14, "10  QYZLTB-TASKID", "PIC S9(9) COMP-4.") + pic(14, "10  QYZLTB-ROW-LL", "PIC S9(9) COMP-4.") +
                       pic(14, "10  QYZLTB-RTBPTR", "USAGE IS POINTER.") + pic(14, "10  QYZLTB-TRMID", "PIC X(10).") +
                       pic(14, "10  QYZLTB-KAU", "PIC X(1).");
    EXPECT_TRUE(containsBlock(lines, view));
    EXPECT_TRUE(containsBlock(lines, pic(16, "88  QYZLTB-READ-ONLY", "VALUE \"Y\".") + pic(14, "10  FILLER", "PIC X(3).")));
}

// The linkage holds a record for every table of the list, the message table included, which no
// flag marks as used: the addressing section points each one at its table.
TEST(TableInterface, EveryTableOfTheListHasItsLinkageRecord) {
    TableRun run;
    const Lines lines = applProgram(run, members());
    // The message table's record, with the comments of comment level DATA.
    const std::size_t heading = indexOf(lines, comment("C415 MSGSENU"));
    // indexOf finds the first "C428 YES" of the whole program, so this also fails if a record
    // ahead of the message table's carries that comment.
    EXPECT_LT(heading, indexOf(lines, comment("C428 YES")));
    EXPECT_LT(indexOf(lines, comment("C428 YES")), indexOf(lines, at(8, "01  QYZTBL-MSGSENU.")));
    EXPECT_LT(indexOf(lines, at(8, "01  QYZTBL-MSGSENU.")), lines.size());
    // These two lengths belong to message tables; the record of STATES below goes from its count
    // straight to the rows. The table program of a message table writes the same two items behind
    // its count.
    EXPECT_TRUE(containsBlock(lines, {at(10, "02  QYZTBL-MSGSENU-ROW-LENGTH"), at(40, "PIC S9(9) COMP."),
                                      at(10, "02  QYZTBL-MSGSENU-MSG-TEXT-LENGTH"), at(40, "PIC S9(9) COMP.")}));
    for (const char* g : {"MSGSENU", "STATES", "RATES"}) {
        SCOPED_TRACE(g);
        EXPECT_TRUE(containsBlock(lines, {at(14, std::string("SET ADDRESS OF QYZTBL-") + g + " TO QYZRTB-TCBPTR")}));
        EXPECT_TRUE(containsBlock(lines, {at(8, std::string("01  QYZTBL-") + g + ".")}));
    }
    // The record describes storage that the table program defines, so its opening items must agree
    // with QYZTBL-DEFINITION there: fold, resident, shared and type with one byte each, then the
    // binary count. The bound of 4096 does not come from the two rows of STATES alone; it is the
    // one that small tables get, as the test of the bounds shows.
    const Lines head = Lines{at(8, "01  QYZTBL-STATES.")} + pic(10, "02  QYZTBL-STATES-FOLD ", "PIC X(1).") +
                       pic(10, "02  QYZTBL-STATES-RESIDENT ", "PIC X(1).") +
                       Lines{at(12, "88  QYZTBL-STATES-IS-RESIDENT   VALUE \"R\"."),
                             at(12, "88  QYZTBL-STATES-NOT-RESIDENT  VALUES \"N\" \"Y\".")} +
                       pic(10, "02  QYZTBL-STATES-SHARED ", "PIC X(1).") +
                       Lines{at(12, "88  QYZTBL-STATES-IS-SHARED" + gap(5) + "VALUE \"Y\"."),
                             at(12, "88  QYZTBL-STATES-NOT-SHARED" + gap(4) + "VALUE \"N\".")} +
                       pic(10, "02  QYZTBL-STATES-TYPE ", "PIC X(1).") +
                       Lines{at(12, "88  QYZTBL-STATES-UNSPECIFIED   VALUE \"U\"."),
                             at(12, "88  QYZTBL-STATES-MATCH-VALID   VALUE \"V\"."),
                             at(12, "88  QYZTBL-STATES-MATCH-INVALID VALUE \"I\"."),
                             at(12, "88  QYZTBL-STATES-RANGE-MATCH   VALUE \"R\"."),
                             at(12, "88  QYZTBL-STATES-MSG-TABLE" + gap(5) + "VALUE \"M\".")} +
                       pic(10, "02  QYZTBL-STATES-COUNT ", "PIC S9(9) COMP.") +
                       pic(10, "02  STATES ", "OCCURS 1 TO 4096 TIMES") +
                       Lines{at(40, "DEPENDING ON QYZTBL-STATES-COUNT"), at(40, "INDEXED BY QYZTBL-STATES-INDEX."),
                             at(13, "05  STCODE"), at(40, "PIC X(2)"), at(40, "USAGE DISPLAY.")};
    EXPECT_TRUE(containsBlock(lines, head));
    // A numeric group column is an elementary item that a redefinition groups the parts under;
    // a character column is a plain item. The program has no grouped record item of its own.
    const Lines rates = {at(13, "05  RATE"),       at(40, "PIC S9(4)"),     at(40, "USAGE DISPLAY."),
                         at(13, "05  QYZ-REDEF-1 REDEFINES RATE."),
                         at(14, "06  RATEHI"),     at(40, "PIC S9(2)"),     at(40, "USAGE DISPLAY."),
                         at(14, "06  RATELO"),     at(40, "PIC S9(2)"),     at(40, "USAGE DISPLAY."),
                         at(13, "05  RATENOTE"),       at(40, "PIC X(6)"),      at(40, "USAGE DISPLAY.")};
    // The parts take two digits each and so fill the four digits of RATE exactly. The redefinition
    // has number 1 because this program has no record whose items would be numbered before the
    // table columns.
    EXPECT_TRUE(containsBlock(lines, rates));
    // The addressing section places this record at the pointer in a table's control block, then
    // reads from it the use count and QYZRTB-TCBPTR, the address of the table itself.
    const Lines control = Lines{"", kSeparator, comment("C429"), kSeparator, at(8, "01  QYZRTB-CONTROL.")} +
                          pic(12, "05  QYZRTB-PREVPTR", "USAGE IS POINTER.") + Lines{at(12, "05  QYZRTB-RESOURCE-NAME.")} +
                          pic(14, "10   QYZRTB-NAME-PREFIX   ", "PIC X(1).") + pic(14, "10   QYZRTB-NAME", "PIC X(7).") +
                          pic(12, "05  QYZRTB-TCBPTR", "USAGE IS POINTER.") + pic(12, "05  QYZRTB-USE-COUNT", "PIC 9(4) COMP.") +
                          pic(12, "05  QYZRTB-READ-ONLY-STORAGE ", "PIC X(1).") + pic(12, "05  QYZRTB-RESERVED", "PIC X(19).");
    EXPECT_TRUE(containsBlock(lines, control));
}

// The bound of the row array: what 16 MB (3 000 000 bytes on the midrange target) hold of rows of
// that length, capped by the number of rows.
TEST(TableInterface, TheRowArraysBoundFollowsTheRowLengthAndTheNumberOfRows) {
    struct Case {
        unsigned rowLength;
        unsigned rows;
        std::string target;
        Lines expected;
    };
    // On the host the array has a variable length that depends on the count item of the linkage
    // record, while the midrange case below expects a fixed OCCURS without DEPENDING ON.
    const auto host = [](unsigned bound) {
        return pic(10, "02  BIG ", "OCCURS 1 TO " + std::to_string(bound) + " TIMES") +
               Lines{at(40, "DEPENDING ON QYZTBL-BIG-COUNT"), at(40, "INDEXED BY QYZTBL-BIG-INDEX.")};
    };
    // With rows of 5000 bytes the storage is the limit: 16777216 / 5000 gives 3355 whole rows.
    // Rows of 100 bytes would fit 167772 times, so there the number of rows decides: 20 rows give
    // 4096 and 600 rows give 15000, which is 25 times their number. For 5000 rows the bound stops
    // at 32765 on the host and at 32767 on the midrange target, where 3000000 / 10 would allow
    // 300000.
    const Case cases[] = {
        {100, 20, "HXABATCH", host(4096)},
        {5000, 20, "HXABATCH", host(3355)},
        {100, 600, "HXABATCH", host(15000)},
        {10, 5000, "HXABATCH", host(32765)},
        {10, 5000, "RXMDS",
         Lines{at(8, "01  QYZTBL-BIG-REC.")} + pic(10, "02  BIG ", "OCCURS 32767 TIMES") +
             Lines{at(40, "INDEXED BY QYZTBL-BIG-INDEX.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rowLength) + " " + std::to_string(c.rows) + " " + c.target);
        std::string rows = "[";
        // Every row holds the same short value, since only the number of rows matters here; the
        // row length comes from the declared size of ROWDATA.
        for (unsigned row = 0; row < c.rows; ++row) rows += row == 0 ? "[\"A\"]" : ", [\"A\"]";
        rows += "]";
        const std::string definition =
            "[" + tableMember("BIG", R"("usedByAppl": true)", "[" + column("ROWDATA", static_cast<int>(c.rowLength), "CHA") + "]", rows) +
            R"(, {"process": {"name": "START", "procOption": "EXECUTE", "statements": []}},
                 {"application": {"name": "APP", "appType": "MAINBATCH", "mainProcesses": [{"name": "START"}]}}])";
        TableRun run;
        TableRunOptions options;
        options.target = c.target;
        EXPECT_TRUE(containsBlock(applProgram(run, definition, options), c.expected));
    }
}

// A table without columns has a row length of 0, for which no bound of the row array can be worked
// out, so an application program that uses it cannot be generated. The limit is one of application
// programs: the table program of a table without columns is expected to be written.
TEST(TableInterface, ATableWithoutRowLengthEndsTheRun) {
    TableRun run;
    const std::string definition = "[" + tableMember("NOROWS", R"("usedByAppl": true)", "[]") +
                                   R"(, {"process": {"name": "START", "procOption": "EXECUTE", "statements": []}},
                 {"application": {"name": "APP", "appType": "MAINBATCH", "mainProcesses": [{"name": "START"}]}}])";
    const std::string messages = run.severeMessages(definition, R"({"genAppl": "APP"})");
    EXPECT_NE(messages.find("ZQNTBLNK"), std::string::npos) << messages;
    EXPECT_NE(messages.find("Table NOROWS has a row length of 0"), std::string::npos) << messages;
}

// The redefinitions are numbered per program, those of record items and table columns alike: a
// second program of the run starts again at 1.
TEST(TableInterface, RedefinitionsAreNumberedAfreshInEveryProgram) {
    // AMOUNT is built like RATE, a numeric item with two parts below it, so each program needs one
    // redefinition for the record and one for the table. The text begins with a comma because
    // members() appends it behind the last table.
    const std::string record = R"(, {"record": {"name": "TOTALS", "recordType": "WORKSTOR", "items": [
        {"name": "AMOUNT", "level": 3, "bytes": 4, "dataType": "NUM"},
        {"name": "AMOUNTHI", "level": 4, "bytes": 2, "dataType": "NUM"},
        {"name": "AMOUNTLO", "level": 4, "bytes": 2, "dataType": "NUM"}]}})";
    const std::string second = R"(, {"application": {"name": "APP2", "appType": "MAINBATCH", "workStorName": "TOTALS",
                                      "mainProcesses": [{"name": "START"}]}})";
    std::string definition = members(false, record);
    // The position is that of the closing bracket, so the second application becomes the last
    // member of the array.
    definition.insert(definition.size() - 1, second);
    // The closing quote and the comma behind APP keep the search from matching APP2. The text must
    // stand in members() exactly like this, blanks included, because the insertion point is
    // counted from the place where it is found.
    const std::string first = R"("name": "APP", )";
    definition.insert(definition.find(first) + first.size(), R"("workStorName": "TOTALS", )");
    TableRun run;
    // Both programs have to come from one run, since two runs would start at 1 even if the counter
    // were never reset.
    run.run(definition, R"({"genAppl": "APP"}, {"genAppl": "APP2"})");
    ASSERT_FALSE(run.severeEnd()) << run.messages();
    for (const char* part : {"APP.CBL", "APP2.CBL"}) {
        SCOPED_TRACE(part);
        const Lines lines = run.part(part);
        // Looks for the text anywhere in a line, so the column at which the record's redefinition
        // starts is left open.
        const auto holds = [&](const std::string& text) {
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
        };
        // The record takes number 1 and the table column number 2, in both programs. If the
        // numbering went on through the run, APP2 would have numbers 3 and 4 here.
        EXPECT_TRUE(holds("QYZ-REDEF-1 REDEFINES AMOUNT."));
        EXPECT_TRUE(containsBlock(lines, {at(13, "05  QYZ-REDEF-2 REDEFINES RATE.")}));
    }
}

// The section expects the table's number in QYZTBL-INDEX. It loads the table if nobody uses it
// yet, counts this program as a user and then sets the address of the one linkage record that
// belongs to the number.
TEST(TableInterface, TheAddressingSectionHasAnIfBlockPerTable) {
    TableRun run;
    const Lines lines = applProgram(run, members());
    // The use count goes up only while the status is "not referenced", so a program counts once
    // per table however often it addresses it. The load comes before the count, and a load that
    // ends in QYZRTS-TERMINATE leaves the section before anything is counted. Setting the status
    // last is what lets the release section find the tables it has to count down.
    const Lines head = {kSeparator,
                        comment("C425"),
                        kSeparator,
                        at(8, "QYZTBL-GET-ADDRESS SECTION."),
                        at(12, "SET ADDRESS OF QYZRTB-CONTROL"),
                        at(14, "TO QYZLTB-RTBPTR(QYZTBL-INDEX)"),
                        at(12, "IF QYZLTB-NOT-REFERENCED(QYZTBL-INDEX)"),
                        at(14, "IF QYZRTB-USE-COUNT = ZERO"),
                        at(16, "MOVE QYZRTS-LOAD-TABLE TO QYZRTS-SVCS-NUM"),
                        at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                        at(38, "QYZRTS-REQUEST-BLOCK"),
                        at(38, "QYZLTB-CONTROL(QYZTBL-INDEX)"),
                        at(16, "IF QYZRTS-TERMINATE"),
                        at(18, "GO TO QYZTERMINATE"),
                        at(16, "END-IF"),
                        at(14, "END-IF"),
                        at(14, "COMPUTE QYZRTB-USE-COUNT = QYZRTB-USE-COUNT + 1"),
                        at(14, "SET QYZLTB-REFERENCED(QYZTBL-INDEX) TO TRUE"),
                        at(12, "END-IF")};
    // The number n is the table's position in the list, the same one its control block has in the
    // array. If the two orders differed, the record of one table would be placed on the data of
    // another. The GO TO skips the remaining comparisons once the table is found.
    const auto ifBlock = [](unsigned n, const std::string& g) {
        return Lines{at(12, "IF QYZTBL-INDEX = " + std::to_string(n)),
                     at(14, "SET ADDRESS OF QYZTBL-" + g + " TO QYZRTB-TCBPTR"),
                     at(14, "SET QYZTBL-" + g + "-ACCESSED TO TRUE"), at(14, "GO TO QYZTBL-GET-ADDRESS-X"),
                     at(12, "END-IF")};
    };
    // An index that matches no table falls through to CONTINUE and leaves the section without
    // setting the address of a row record.
    const Lines tail = {at(12, "CONTINUE."), at(8, "QYZTBL-GET-ADDRESS-X."), at(12, "EXIT."), ""};
    EXPECT_TRUE(containsBlock(lines, head + ifBlock(1, "MSGSENU") + ifBlock(2, "STATES") + ifBlock(3, "RATES") + tail));
}

TEST(TableInterface, OnTheMidrangeTargetTheRowRecordIsPlacedAtTheTablesData) {
    TableRun run;
    TableRunOptions options;
    options.target = "RXMDS";
    const Lines lines = applProgram(run, members(), options);
    // The row record is placed in two steps because reference modification counts from 1. With an
    // offset of 16, (16:1) is the byte 15 bytes behind the start, and (2:1) moves one further, to
    // 16 bytes behind it. The table's own record must be addressed first, since the offset is read
    // from it.
    EXPECT_TRUE(containsBlock(lines, {at(12, "IF QYZTBL-INDEX = 2"), at(14, "SET ADDRESS OF QYZTBL-STATES TO QYZRTB-TCBPTR"),
                                      at(14, "SET QYZTBL-STATES-ACCESSED TO TRUE"),
                                      at(14, "SET ADDRESS OF QYZTBL-STATES-REC TO ADDRESS OF"),
                                      at(15, "QYZTBL-STATES (QYZTBL-STATES-DATAOFFSET:1)"),
                                      at(14, "SET ADDRESS OF QYZTBL-STATES-REC TO ADDRESS OF"),
                                      at(15, "QYZTBL-STATES-REC (2:1)"), at(14, "GO TO QYZTBL-GET-ADDRESS-X"),
                                      at(12, "END-IF")}));
    // Here the record opens with a length and the offset to the rows in place of the fold,
    // resident, shared and type items. The rows have a record of their own, QYZTBL-STATES-REC.
    EXPECT_TRUE(containsBlock(lines, Lines{at(8, "01  QYZTBL-STATES.")} +
                                         pic(10, "02  QYZTBL-STATES-TLEN ", "PIC S9(9) COMP-4.") +
                                         pic(10, "02  QYZTBL-STATES-DATAOFFSET ", "PIC S9(9) COMP-4.") +
                                         pic(10, "02  QYZTBL-STATES-COUNT ", "PIC S9(9) COMP-4.")));
    // The use count stands ahead of the resource name here, whereas the host record has it behind
    // QYZRTB-TCBPTR.
    EXPECT_TRUE(containsBlock(lines, pic(12, "05  QYZRTB-USE-COUNT", "PIC 9(4) COMP-4.") +
                                         Lines{at(12, "05  QYZRTB-RESOURCE-NAME.")}));
    EXPECT_TRUE(containsBlock(lines, pic(12, "05  QYZRTB-RESERVED", "PIC X(19).") + pic(12, "05  QYZRTB-FILLER", "PIC X(2).")));
}

// The release section exists, and each main-process flow performs it, only when a table is not
// kept after use.
TEST(TableInterface, TablesNotKeptAfterUseAreReleasedAtTheEndOfEachFlow) {
    // The loop tests after its body, so the last table is handled too: with 3 tables it runs for
    // 1, 2 and 3, where a test before the body would stop ahead of 3. A table that was never
    // referenced is skipped, as it was never counted. The count goes down before it is compared
    // with zero, so the release is requested only by the last user.
    const Lines release = {kSeparator,
                           comment("C426"),
                           kSeparator,
                           at(8, "QYZTBL-PROCESS-NKAU SECTION."),
                           at(12, "PERFORM WITH TEST AFTER"),
                           at(14, "VARYING QYZTBL-INDEX FROM 1 BY 1"),
                           at(14, "UNTIL QYZTBL-INDEX = QYZTBL-NO-OF-TABLES"),
                           at(16, "IF QYZLTB-NOT-KAU(QYZTBL-INDEX)"),
                           at(18, "IF NOT (QYZLTB-NOT-REFERENCED(QYZTBL-INDEX))"),
                           at(20, "SET ADDRESS OF QYZRTB-CONTROL"),
                           at(22, "TO QYZLTB-RTBPTR(QYZTBL-INDEX)"),
                           at(20, "COMPUTE QYZRTB-USE-COUNT = QYZRTB-USE-COUNT - 1"),
                           at(20, "SET QYZLTB-NOT-REFERENCED(QYZTBL-INDEX) TO TRUE"),
                           at(20, "IF QYZRTB-USE-COUNT = ZERO"),
                           at(22, "MOVE QYZRTS-RELS-TABLE TO QYZRTS-SVCS-NUM"),
                           at(22, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                           at(44, "QYZRTS-REQUEST-BLOCK"),
                           at(44, "QYZLTB-CONTROL(QYZTBL-INDEX)"),
                           at(22, "IF QYZRTS-TERMINATE"),
                           at(24, "GO TO QYZTERMINATE"),
                           at(22, "END-IF"),
                           at(20, "END-IF"),
                           at(18, "END-IF"),
                           at(16, "END-IF"),
                           at(12, "END-PERFORM."),
                           at(8, "QYZTBL-PROCESS-NKAU-X."),
                           at(12, "EXIT."),
                           ""};
    const std::string perform = at(12, "PERFORM QYZTBL-PROCESS-NKAU");
    {
        TableRun run;
        const Lines lines = applProgram(run, members(false));
        EXPECT_TRUE(containsBlock(lines, release));
        EXPECT_TRUE(containsBlock(lines, {perform}));
    }
    {
        TableRun run;
        // The message table is named by no additional member and so stays marked "N", yet the
        // section is expected to be gone once RATES is kept: that mark alone does not bring it in.
        // When the section is there, its loop goes by the marks and covers the message table as
        // well.
        const Lines lines = applProgram(run, members(true));
        EXPECT_FALSE(containsBlock(lines, {at(8, "QYZTBL-PROCESS-NKAU SECTION.")}));
        EXPECT_FALSE(containsBlock(lines, {perform}));
        // Keeping the tables removes only the release; the program still has to address them.
        EXPECT_TRUE(containsBlock(lines, {at(8, "QYZTBL-GET-ADDRESS SECTION.")}));
    }
}

// A table option of a table the program does not use asks for no release: the program has no
// table to release.
TEST(TableInterface, AProgramWithoutTablesGetsNoTablePiecesWhateverItsOptions) {
    // SPARE is named as an additional member and has a keepAfterUse of false, but it lacks
    // usedByAppl, so it does not enter the table list.
    TableRun run;
    const std::string definition = R"([{"table": {"name": "SPARE", "columns": [{"name": "C", "level": 3, "bytes": 1, "dataType": "CHA"}]}},
        {"process": {"name": "START", "procOption": "EXECUTE", "statements": []}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "mainProcesses": [{"name": "START"}],
                         "additionalMembers": [{"kind": "TABLE", "name": "SPARE"}],
                         "tableOptions": [{"table": "SPARE", "keepAfterUse": false}]}}])";
    const Lines lines = applProgram(run, definition);
    // Without this check an empty part would pass, because the expectations below only look for
    // text that must be absent.
    ASSERT_FALSE(lines.empty());
    const auto mentions = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_FALSE(mentions("QYZTBL-PROCESS-NKAU"));
    EXPECT_FALSE(mentions("QYZTBL-INDEX"));
    EXPECT_FALSE(mentions("QYZRTB-CONTROL"));
}
}  // namespace
