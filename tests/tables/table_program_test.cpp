// The table program of a table: the part named after the request's member, its divisions, the
// head and tail of QYZTBL-DEFINITION, its linkage and procedure division, and the targets that
// get no table program.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/code_columns.h"
#include "tests/tables/table_run.h"

namespace {
// These tests generate the COBOL program that holds one table's data and check it piece by piece,
// from the identification paragraphs down to the closing comment. The generated program passes no
// rows to its caller: it gives back the address of its QYZTBL-DEFINITION, so the items at the head
// of that structure are what application programs rely on. Most tests vary the JSON of one table
// and compare the lines that change, while others vary the run's options or its target.
const std::string kSeparator = "      *" + std::string(65, '-');
std::string comment(const std::string& text) { return "      * " + text; }

// A paragraph name starting in the column and its value from column 32.
std::string paragraph(unsigned column, const std::string& name, const std::string& value) {
    // The gap is what remains up to column 32: "PROGRAM-ID." in column 8 has 11 characters, so 32
    // - 8 - 11 = 13 blanks follow. The subtraction is unsigned, so a name must end before column
    // 32.
    return at(column, name + gap(32 - column - static_cast<unsigned>(name.size())) + value);
}

const std::string kStates =
    tableMember("STATES", R"("tableType": "MATCHVALID", "options": {"single": true, "resident": true})",
                "[" + column("STCODE", 2, "CHA") + ", " + column("STNAME", 20, "CHA") + "]",
                R"([["AL", "Alabama"], ["AK", "Alaska"]])");

// The date and time are expected as fixed text, which can only match if the run uses a set clock
// instead of the current time. The separator directly behind CONFIGURATION SECTION also shows that
// no SPECIAL-NAMES paragraph is written with the default decimal point.
TEST(TableProgram, HasItsDivisionsWithTheTablesNameAndTheParagraphValuesFromColumn32) {
    TableRun run;
    const Lines lines = run.tableProgram("[" + kStates + "]", "STATES");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(containsBlock(lines, {kSeparator, comment("C430"), kSeparator})) << "the program's heading";
    EXPECT_TRUE(containsBlock(lines, {at(8, "IDENTIFICATION DIVISION."), paragraph(8, "PROGRAM-ID.", "STATES."),
                                      paragraph(8, "AUTHOR.", "NONE"), paragraph(12, "INSTALLATION.", "NONE"),
                                      paragraph(12, "DATE WRITTEN.", "2026-12-13."), at(12, "DATE COMPILED."),
                                      at(8, "ENVIRONMENT DIVISION."), at(8, "CONFIGURATION SECTION."), kSeparator,
                                      comment("C432 STATES"), comment("C433 Y"), comment("C434 SINGLE"),
                                      comment("C435 MATCHVALID")}));
    EXPECT_TRUE(containsBlock(lines, {comment("C124 2026-12-13"), comment("C125 11.30.00"), comment("C126")}));
    EXPECT_TRUE(containsBlock(lines, {at(8, "DATA DIVISION."), at(8, "WORKING-STORAGE SECTION.")}));
    // The tail: the linkage, the two-line CALL of the address service and the closing comment.
    const Lines tail = Lines{"", at(8, "LINKAGE SECTION."), at(8, "01  QYZTBL-LINKAGE.")} +
                       pic(12, "05  QYZTBL-NAME", "PIC X(8).") + pic(12, "05  QYZTBL-ADDRESS", "USAGE IS POINTER.") +
                       pic(12, "05  QYZTBL-TBL-FORMAT", "PIC X(1).") +
                       Lines{at(14, "88  QYZTBL-TBL-NEW-FORMAT VALUE \"Y\"."),
                             at(8, "PROCEDURE DIVISION USING QYZTBL-LINKAGE."),
                             at(12, "CALL \"UXRASADR\" USING QYZTBL-DEFINITION"), at(44, "QYZTBL-ADDRESS."),
                             at(12, "SET QYZTBL-TBL-NEW-FORMAT TO TRUE"), at(12, "GOBACK."), kSeparator,
                             comment("C117 STATES"), kSeparator};
    // The caller passes a name, a pointer and a format flag. The program fills the pointer through
    // the address service, sets the flag and returns, so the definition must stay in storage for
    // as long as the caller uses the address.
    EXPECT_TRUE(containsBlock(lines, tail));
    // The block check alone would accept further lines behind the closing comment; this one makes
    // the separator the end of the program.
    EXPECT_EQ(lines.back(), kSeparator);
}

// Covers two settings in turn: the decimal comma, then the parameters that replace the default
// NONE in the author and installation paragraphs.
TEST(TableProgram, TheParagraphsTakeTheSymbolicParametersAndACommaGetsItsSpecialNames) {
    TableRun run;
    TableRunOptions options;
    options.decimalPoint = ",";
    options.thousandMark = ".";
    const std::string members = "[" + kStates + "]";
    run.run(members, R"({"genTable": "STATES"})", options);
    Lines lines = run.part("STATES.CBL");
    EXPECT_TRUE(containsBlock(lines, {at(8, "CONFIGURATION SECTION."), at(8, "SPECIAL-NAMES."),
                                      at(12, "DECIMAL-POINT IS COMMA."), kSeparator}));

    // Starting again from default options keeps the decimal comma out of the second run. The
    // parameter text begins with a comma because it continues a list that already has entries.
    options = TableRunOptions{};
    options.parameters = R"(, {"name": "QYUAUTH", "value": "PAYROLL TEAM"}, {"name": "QYUINST", "value": "HEAD OFFICE"})";
    TableRun named;
    named.run(members, R"({"genTable": "STATES"})", options);
    lines = named.part("STATES.CBL");
    EXPECT_TRUE(containsBlock(lines, {paragraph(8, "AUTHOR.", "PAYROLL TEAM"), paragraph(12, "INSTALLATION.", "HEAD OFFICE")}));
}

// The attribute items: folding, residence and sharing, the type letter and the row count.
TEST(TableProgram, TheDefinitionOpensWithTheAttributeItems) {
    struct Case {
        const char* label;
        std::string fields;
        std::string rows;
        Lines expected;
    };
    const std::string cols = "[" + column("STCODE", 2, "CHA") + "]";
    // The two cases differ in all five items, so none of the values can be a constant. The shared
    // mark is the reverse of the option "single": true gives "N", and a missing option gives "Y".
    // A resident table is marked "R" and not "Y", and the count is the number of rows, written
    // with its sign even for 0.
    const Case cases[] = {
        {"resident, single, folded, two rows",
         R"("tableType": "RANGEMATCH", "foldContents": true, "options": {"single": true, "resident": true})",
         R"([["A"], ["B"]])",
         pic(12, "02  QYZTBL-FOLD", "PIC X(1)") + Lines{at(40, "VALUE \"Y\".")} +
             pic(12, "02  QYZTBL-RESIDENT  ", "PIC X(1)") + Lines{at(40, "VALUE \"R\".")} +
             pic(12, "02  QYZTBL-SHARED", "PIC X(1)") + Lines{at(40, "VALUE \"N\".")} +
             pic(12, "02  QYZTBL-TYPE", "PIC X(1)") + Lines{at(40, "VALUE \"R\".")} +
             pic(12, "02  QYZTBL-COUNT", "PIC S9(9) COMP") + Lines{at(40, "VALUE +2.")}},
        {"no options and no rows", R"("tableType": "MATCHINVALID")", "[]",
         pic(12, "02  QYZTBL-FOLD", "PIC X(1)") + Lines{at(40, "VALUE \"N\".")} +
             pic(12, "02  QYZTBL-RESIDENT  ", "PIC X(1)") + Lines{at(40, "VALUE \"N\".")} +
             pic(12, "02  QYZTBL-SHARED", "PIC X(1)") + Lines{at(40, "VALUE \"Y\".")} +
             pic(12, "02  QYZTBL-TYPE", "PIC X(1)") + Lines{at(40, "VALUE \"I\".")} +
             pic(12, "02  QYZTBL-COUNT", "PIC S9(9) COMP") + Lines{at(40, "VALUE +0.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TableRun run;
        const Lines lines = run.tableProgram("[" + tableMember("CODES", c.fields, cols, c.rows) + "]", "CODES");
        EXPECT_TRUE(containsBlock(lines, Lines{at(8, "01  QYZTBL-DEFINITION.")} + c.expected));
    }
}

// A message table gives the row length and the length of its text column, the first column
// after the message number that is not a part of it.
TEST(TableProgram, AMessageTableGivesItsRowAndTextLengths) {
    // MSGNOHI and MSGNOLO have level 4 and are parts of MSGNO, so the search for the text passes
    // over them and takes MSGTEXT with its 30 bytes. The row length of 34 leaves them out as well:
    // 4 + 30.
    const std::string columns = "[" + column("MSGNO", 4, "NUM") + ", " + column("MSGNOHI", 2, "NUM", 0, 4) + ", " +
                                column("MSGNOLO", 2, "NUM", 0, 4) + ", " + column("MSGTEXT", 30, "CHA") + "]";
    TableRun run;
    const Lines lines = run.tableProgram(
        "[" + tableMember("MSGSENU", R"("tableType": "MESSAGE")", columns, R"([["1", "Not found"]])") + "]", "MSGSENU");
    const Lines expected = pic(12, "02  QYZTBL-TYPE", "PIC X(1)") + Lines{at(40, "VALUE \"M\".")} +
                           pic(12, "02  QYZTBL-COUNT", "PIC S9(9) COMP") + Lines{at(40, "VALUE +1.")} +
                           pic(12, "02  QYZTBL-ROW-LENGTH", "PIC S9(9) COMP") + Lines{at(40, "VALUE 34.")} +
                           Lines{at(12, "02  QYZTBL-MSG-TEXT-LENGTH   "), at(40, "PIC S9(9) COMP"), at(40, "VALUE 30.")};
    EXPECT_TRUE(containsBlock(lines, expected));
}

TEST(TableProgram, AMessageTableWithoutATextColumnEndsTheRun) {
    const char* const kNoSecondItem = "There was no second item for the message table!";
    // In the first case the only column behind the message number is a part of it, which does not
    // count as a second item; in the second there are no columns at all. Both must end with the
    // same message.
    const std::string cases[] = {
        "[" + column("MSGNO", 4, "NUM") + ", " + column("MSGNOHI", 2, "NUM", 0, 4) + "]",
        "[]",
    };
    for (const std::string& columns : cases) {
        SCOPED_TRACE(columns);
        TableRun run;
        const std::string messages = run.severeMessages(
            "[" + tableMember("MSGSENU", R"("tableType": "MESSAGE")", columns) + "]", R"({"genTable": "MSGSENU"})");
        EXPECT_NE(messages.find("ZQNTBATR"), std::string::npos) << messages;
        EXPECT_NE(messages.find(kNoSecondItem), std::string::npos) << messages;
    }
}

// The first two columns are described, whatever their levels; a missing one is six bytes of
// LOW-VALUES.
TEST(TableProgram, TheDefinitionEndsWithTheDescriptionsOfTheFirstTwoColumns) {
    // A description takes 6 bytes: the type letter, one byte of LOW-VALUES, and the length and the
    // decimals as binary items of 2 bytes each. That is why a missing column is replaced by a
    // filler of exactly 6 bytes, which keeps the size the same.
    const auto described = [](const std::string& letter, unsigned bytes, unsigned decimals) {
        return pic(14, "05  FILLER", "PIC X(1)") + Lines{at(40, "VALUE \"" + letter + "\".")} +
               pic(14, "05  FILLER", "PIC X(1) VALUE LOW-VALUES.") + pic(14, "05  FILLER", "PIC 9(4) COMP") +
               Lines{at(40, "VALUE " + std::to_string(bytes) + ".")} + pic(14, "05  FILLER", "PIC 9(4) COMP") +
               Lines{at(40, "VALUE " + std::to_string(decimals) + ".")};
    };
    const Lines missing = pic(14, "05  FILLER", "PIC X(6) VALUE LOW-VALUES.");
    // Including the start of the linkage section proves that nothing follows the second
    // description, so a third column such as RATENOTE leaves no trace.
    const Lines end = {"", at(8, "LINKAGE SECTION.")};
    struct Case {
        const char* label;
        std::string columns;
        Lines descriptions;
    };
    // PART is described although it lies within AMOUNT, unlike the text column of a message table,
    // which is never taken from such parts. NUM and NUMC share the letter "N", so the letter alone
    // does not tell them apart.
    const Case cases[] = {
        {"one column", "[" + column("ONECOLV", 6, "CHA") + "]", described("C", 6, 0) + missing},
        {"no column", "[]", missing + missing},
        {"three columns of which the second is a part of the first",
         "[" + column("AMOUNT", 7, "PACK", 2) + ", " + column("PART", 2, "BIN", 0, 4) + ", " + column("RATENOTE", 5, "MIX") + "]",
         described("P", 7, 2) + described("B", 2, 0)},
        {"every type letter: hexadecimal and double-byte", "[" + column("H", 2, "HEX") + ", " + column("D", 4, "DBCS") + "]",
         described("H", 2, 0) + described("D", 4, 0)},
        {"numeric and zoned", "[" + column("N", 3, "NUMC") + ", " + column("Z", 3, "NUM", 1) + "]",
         described("N", 3, 0) + described("N", 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TableRun run;
        const Lines lines = run.tableProgram("[" + tableMember("CODES", "", c.columns) + "]", "CODES");
        EXPECT_TRUE(containsBlock(lines, Lines{at(12, "02  QYZTBL-FIELD-CODES-INFO.")} + c.descriptions + end));
    }
}

// The midrange target writes message tables through its templates and DKWTXMR no table
// program; every other target writes one.
TEST(TableProgram, IsWrittenOnEveryTargetButTheMidrangeAndDkwtxmr) {
    const std::string members = "[" + kStates + "]";
    const struct {
        const char* target;
        bool written;
    } cases[] = {{"RXMDS", false},   {"DKWTXMR", false}, {"QDBBMP", true},   {"QDBVS", true},  {"HXATXMR", true},
                 {"JRW", true},      {"HXBBATCH", true}, {"HXBTXMR", true},  {"ZVDTL", true},  {"ZVBATCH", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        TableRun run;
        TableRunOptions options;
        options.target = c.target;
        run.run(members, R"({"genTable": "STATES"})", options);
        // This holds for the targets without a table program too: the request is passed over there
        // and does not end the run with an error.
        EXPECT_FALSE(run.severeEnd()) << run.messages();
        EXPECT_EQ(run.hasPart("STATES.CBL"), c.written);
    }
}
}  // namespace
