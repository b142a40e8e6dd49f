// The SQL control blocks: the connection data, the prepare switches with the table-name check's
// work fields, and the text templates of the statements built at run time.
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/sql/sql_run.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"

using namespace sql_run;

namespace {
// The block writer runs by itself here, so a wanted list holds the control blocks and nothing of
// the surrounding program. P1 is the member name passed on, so the processes given must include
// one called P1.
Lines written(const std::string& processes, const ApplRunOptions& runOptions) {
    ApplWriterRun run;
    return codeOnly(
        run.lines(members(processes, "P1"), [](Task_GenAppl& task) { task.genSqlControlBlocks(); }, runOptions));
}

// The text begins with a comma because it continues the JSON object of a process after its
// clauses. A process that takes it has its statement built at run time.
const std::string kDynamic = R"(, "sqlOptions": {"buildDynSql": true})";
// The raw string needs its own delimiter x: the text holds a parenthesis followed by a quote,
// which would end a plain raw string early. The table is named by a host variable, so its name is
// known only at run time.
const std::string kTableName = R"x([{"type": "INSERT INTO", "text": ":TABNAME"}, {"type": "VALUES", "text": "(:CNO)"}])x";

// The text goes into the JSON as it stands, so it must hold no quotes or backslashes. With the
// default options the statement is built at run time and gets a template; a caller that passes
// other options replaces kDynamic and must repeat it if a template is wanted.
std::string statement(const std::string& text, const std::string& more = kDynamic) {
    return process("P1", "SQLEXEC", R"([{"type": "STATEMENT", "text": ")" + text + R"("}])", false, more);
}

// A constant piece of the template.
Lines constant(const std::string& text) {
    // The picture is sized from the text, trailing blank included: "INSERT INTO " gives PIC X(12).
    // Each word therefore has to be passed with its blank, or the pieces no longer add up to the
    // length in header() and trailer().
    return pic(12, "05  FILLER", "PIC X(" + std::to_string(text.size()) + ")") + Lines{at(40, "VALUE \"" + text + "\".")};
}
// The separating blank behind a value field. A constant carries its own blank, but a field filled
// at run time cannot, so each one adds this byte to the length.
const Lines kBlank = pic(12, "05  FILLER", "PIC X VALUE SPACE.");
// The digits are the length of the statement text as a hexadecimal halfword, not counting these
// two bytes themselves: 44 bytes are "002C".
Lines header(const std::string& p, const std::string& digits) {
    return Lines{at(8, "01  QYZTPL-" + p + "-R.")} + pic(12, "05  FILLER  ", "PIC X(2) VALUE X\"" + digits + "\".");
}
// The redefinition lays QYZLL over the two length bytes of the header and QYZDATA over all the
// pieces behind them, which makes a varying-length string of the template. The length given here
// must be the decimal value of the header's digits, so a changed piece means changing both.
Lines trailer(const std::string& p, int length) {
    return Lines{at(8, "01  QYZTPL-" + p + " REDEFINES QYZTPL-" + p + "-R.")} + pic(12, "49  QYZLL", "PIC S9(4) COMP.") +
           pic(12, "49  QYZDATA", "PIC X(" + std::to_string(length) + ").");
}
// The switch starts as "Y", so the NEED condition holds before anything has been prepared. These
// three lines and the group line above them are the four lines that later tests skip with begin()
// + 4.
Lines switches(const std::string& p) {
    return pic(10, "05  QYZPRP-" + p + "-SW     ", "PIC X VALUE \"Y\".") + pic(12, "88  QYZPRP-" + p + "-NEED ", "VALUE \"Y\".") +
           pic(12, "88  QYZPRP-" + p + "-SKIP ", "VALUE \"N\".");
}
}  // namespace

// The statement is static, reads a single row and comes without a connect, so even the 01 level of
// the switches is left out.
TEST(SqlControlBlocks, NothingWithoutConnectPrepareOrDynamicStatement) {
    const std::string select = R"([{"type": "SELECT", "text": "CUST_NO"}, {"type": "FROM", "text": "CUSTOMERS"}])";
    EXPECT_EQ(written(process("P1", "INQUIRY", select, true, R"(, "sqlOptions": {"hasSqlSingleRow": true})"),
                      options("HXABATCH")),
              Lines{});
}

// The process does not ask for buildDynSql; the host variable in place of the table name is enough
// to bring in a template. The value of :CNO stays a parameter marker, while the table name gets a
// field in the text, because a marker cannot stand for a table.
TEST(SqlControlBlocks, AnAddNamingItsTableGetsItsSwitchTheCheckFieldsAndItsTemplate) {
    // INSERT INTO (12), the table name's value field of 18 and its blank, VALUES (7), and the
    // texts and the marker of 2 each: 44 bytes.
    const Lines wanted = Lines{at(8, "01  QYZPRP-PREP-NEED-SWITCHES.")} + switches("P1") + Lines{at(8, "01  QYZTNM-CHECK.")} +
                         pic(12, "05  QYZTNM-VALUE", "PIC X(18).") + pic(12, "05  QYZTNM-CHARS", "PIC S9(4) COMP.") +
                         pic(12, "05  QYZTNM-DOTS", "PIC S9(4) COMP.") + pic(12, "05  QYZTNM-FAULTS", "PIC S9(4) COMP.") +
                         header("P1", "002C") + constant("INSERT INTO ") +
                         Lines{at(12, "05  QYZTPL-P1-V1"), at(40, "PIC X(18)"), at(40, "USAGE DISPLAY.")} + kBlank +
                         constant("VALUES ") + constant("( ") + constant("? ") + constant(") ") + trailer("P1", 44);
    // The sum is 12 + 18 + 1 + 7 + 2 + 2 + 2 = 44, which is X"002C" in the header and PIC X(44) in
    // the trailer.
    EXPECT_EQ(written(process("P1", "ADD", kTableName), options("HXABATCH")), wanted);
    // Built per execution alone, an ADD prepares but has no template.
    const Lines dynamicAdd = written(process("P1", "ADD", R"x([{"type": "VALUES", "text": "(:CNO)"}])x", true, kDynamic),
                                     options("HXABATCH"));
    // The switch is still written because the statement is prepared, but the check fields go as
    // well as the template: no table name comes from a host variable here.
    EXPECT_EQ(dynamicAdd, Lines{at(8, "01  QYZPRP-PREP-NEED-SWITCHES.")} + switches("P1"));
}

TEST(SqlControlBlocks, NumbersSentAsTextGoThroughEditedFields) {
    // A packed value of 5 bytes and 2 decimals: "-9(7).9(2)", 10 wide and its blank; a binary
    // value of 2 bytes: "-9(4)", 5 wide. 7 + 5 + 2 + 6 + 2 + 2 + 11 + 4 + 2 + 2 + 6 = 50 bytes.
    const Lines wanted = header("P1", "0032") + constant("DELETE ") + constant("FROM ") + constant("T ") + constant("WHERE ") +
                         constant("A ") + constant("= ") +
                         Lines{at(12, "05  QYZTPL-P1-V1"), at(40, "PIC -9(7).9(2)"), at(40, "USAGE DISPLAY.")} + kBlank +
                         constant("AND ") + constant("B ") + constant("= ") +
                         Lines{at(12, "05  QYZTPL-P1-V2"), at(40, "PIC -9(4)"), at(40, "USAGE DISPLAY.")} + kBlank +
                         trailer("P1", 50);
    // Neither value becomes a marker: each is written into the statement text, so the width of its
    // edited field counts in the length. The second field takes a sign and four digits, 5 bytes,
    // and its blank makes 6.
    const Lines lines = written(statement("DELETE FROM T WHERE A = :PRICE AND B = :IDX"), options("HXABATCH"));
    // The first four lines are the prepare switches, which have their own test; the comparison
    // starts at the template's 01 level.
    EXPECT_EQ(Lines(lines.begin() + 4, lines.end()), wanted);

    // On HXB with the decimal comma: the four items over the same bytes, in a declare section.
    const Lines hxb = written(statement("UPDATE T SET A = :PRICE"), options("HXBBATCH", ","));
    // All views must cover the same 11 bytes. W1 takes the sign and seven digits (8), C1 the
    // decimal character (1) and D1 the two decimals (2), so the character between the digits can
    // be reached by itself whichever picture filled the field.
    const Lines fourItems = Lines{at(12, "05  QYZTPL-P1-1V"), at(40, "PIC -9(7).9(2)"), at(40, "USAGE DISPLAY."),
                                  at(12, "05  QYZTPL-P1-V1 REDEFINES"), at(23, "QYZTPL-P1-1V"), at(40, "PIC -9(7),9(2)"),
                                  at(40, "USAGE DISPLAY."), at(12, "05  QYZTPL-P1-X1 REDEFINES"), at(23, "QYZTPL-P1-1V."),
                                  at(16, "10 QYZTPL-P1-W1   PIC X(8)."), at(16, "10 QYZTPL-P1-C1   PIC X."),
                                  at(16, "10 QYZTPL-P1-D1   PIC X(2).")} +
                            kBlank + Lines{at(12, "EXEC SQL BEGIN DECLARE SECTION END-EXEC."), at(8, "01  QYZTPL-P1.")} +
                            pic(12, "49  QYZLL", "PIC S9(4) COMP.") + pic(12, "49  QYZDATA", "PIC X(29).") +
                            Lines{at(12, "EXEC SQL END DECLARE SECTION END-EXEC.")};
    EXPECT_TRUE(containsBlock(hxb, fourItems));
    // The length counts the redefined field once: 7 + 2 + 4 + 2 + 2 for the constants, 11 for the
    // value and 1 for its blank make 29, X"001D", the same as PIC X(29) above.
    EXPECT_TRUE(containsBlock(hxb, pic(12, "05  FILLER  ", "PIC X(2) VALUE X\"001D\".")));
}

TEST(SqlControlBlocks, TheLengthIsAHalfwordLowByteFirstOnDkwtxmr) {
    // Words of 256 characters with their blanks: four of 60 and one of 11 (a word of an SQL
    // statement fits the columns 12 to 72 of a line).
    const std::string word(60, 'A');
    // Each word brings one blank: 4 x 61 + 12 = 256, the smallest length whose high byte is not
    // zero.
    const std::string text = word + " " + word + " " + word + " " + word + " " + std::string(11, 'A');
    EXPECT_TRUE(containsBlock(written(statement(text), options("HXABATCH")), header("P1", "0100")));
    // The bytes of X"0100" change places, as the halfword is given as a hexadecimal literal and
    // not as a number that the compiler would store in the target's own order.
    EXPECT_TRUE(containsBlock(written(statement(text), options("DKWTXMR")), header("P1", "0001")));
}

TEST(SqlControlBlocks, AReplaceEndsWithTheCursorOfItsRecord) {
    // The SET value stays a marker; the cursor name is 23 + 3 + the application's 7 characters.
    const std::string clauses = R"([{"type": "UPDATE", "text": "CUSTOMERS"}, {"type": "SET", "text": "CUST_NAME = :CNAME"}])";
    // The constants up to the marker take 7 + 10 + 4 + 10 + 2 + 2 = 35 bytes and the cursor clause
    // 33, together 68 or X"0044". The three digits inside the cursor name are a numeric field of
    // their own, so they can change at run time while the text around them stays constant.
    const Lines wanted = header("P1", "0044") + constant("UPDATE ") + constant("CUSTOMERS ") + constant("SET ") +
                         constant("CUST_NAME ") + constant("= ") + constant("? ") + pic(12, "05  FILLER", "PIC X(23)") +
                         Lines{at(21, "VALUE \"WHERE CURRENT OF QYZ000\"."), at(12, "05  QYZTPL-P1-CRS PIC 9(3) VALUE 0.")} +
                         pic(12, "05  FILLER", "PIC X(7) VALUE \"PAYROLL\".") + trailer("P1", 35 + 33);
    const Lines lines = written(process("P1", "REPLACE", clauses, true, kDynamic), options("HXABATCH"));
    EXPECT_EQ(Lines(lines.begin() + 4, lines.end()), wanted);
}

TEST(SqlControlBlocks, ACursorForUpdateEndsWithItsColumnsOrForUpdateAlone) {
    // The JSON array is left open on purpose: each case adds its own ending, either one more
    // clause and the bracket or the bracket alone.
    const std::string query = R"([{"type": "SELECT", "text": "CUST_NO"}, {"type": "FROM", "text": "CUSTOMERS"},
                                  {"type": "WHERE", "text": "WHERE CUST_NO > 0"})";
    // SELECT, FROM and WHERE with their texts: 7 + 8 + 5 + 10 + 6 + 8 + 2 + 2 = 48 bytes.
    const Lines select = constant("SELECT ") + constant("CUST_NO ") + constant("FROM ") + constant("CUSTOMERS ") +
                         constant("WHERE ") + constant("CUST_NO ") + constant("> ") + constant("0 ");
    struct Case {
        const char* label;
        std::string more;
        Lines wanted;
    };
    // With its columns the text is 48 + 14 + 10 = 72 bytes, X"0048"; the digits only happen to
    // look like the 48 bytes of the query. With FOR UPDATE alone it is 48 + 11 = 59, X"003B". A
    // clause that holds just a comment counts as absent.
    const Case cases[] = {
        {"with its columns", R"(, {"type": "FOR UPDATE OF", "text": "CUST_NAME"}])",
         header("P1", "0048") + select + constant("FOR UPDATE OF ") + constant("CUST_NAME ") + trailer("P1", 72)},
        {"without a FOR UPDATE OF clause", "]", header("P1", "003B") + select + constant("FOR UPDATE ") + trailer("P1", 59)},
        {"with one that holds a comment alone", R"(, {"type": "FOR UPDATE OF", "text": "/* all */"}])",
         header("P1", "003B") + select + constant("FOR UPDATE ") + trailer("P1", 59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = written(process("P1", "SETUPD", query + c.more, true, kDynamic), options("HXABATCH"));
        // Forming begin() + 4 on a shorter list would be undefined, so too few lines end the test
        // here.
        ASSERT_GT(lines.size(), 4u);
        EXPECT_EQ(Lines(lines.begin() + 4, lines.end()), c.wanted);
    }
}

TEST(SqlControlBlocks, TheConnectionDataByTarget) {
    const Lines server16 = Lines{at(8, "01  QYZSQL-CONNECT.")} + pic(12, "05  QYZSQL-SERVERNAME", "PIC X(16)") +
                           Lines{at(40, "VALUE SPACES.")};
    const std::string begin = at(12, "EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
    const std::string end = at(12, "EXEC SQL END DECLARE SECTION END-EXEC.");
    struct Case {
        const char* target;
        const char* vendor;
        Lines lines;
    };
    // On DKWTXMR the COBOL vendor decides whether the server name stands in a declare section. On
    // HXBBATCH the host variables are inside the section, while the two length fields follow it in
    // a group of their own.
    const Case cases[] = {
        {"HXABATCH", "VND", server16},
        {"DKWTXMR", "MF", server16},
        {"DKWTXMR", "VND", Lines{begin} + server16 + Lines{end}},
        {"HXBBATCH", "VND",
         Lines{begin, at(8, "01  QYZSQL-CONNECT-HOSTVAR.")} + pic(12, "05  QYZSQL-SERVERNAME", "PIC X(18)") +
             Lines{at(40, "VALUE SPACES.")} + pic(12, "05  QYZSQL-USERID", "PIC X(8)") + Lines{at(40, "VALUE SPACES.")} +
             pic(12, "05  QYZSQL-PASSWORD", "PIC X(8)") + Lines{at(40, "VALUE SPACES."), end,
                                                                  at(8, "01  QYZSQL-WORKDATA.")} +
             pic(12, "05  QYZSQL-USRLEN", "PIC S9(4) COMP.") + pic(12, "05  QYZSQL-DBNLEN", "PIC S9(4) COMP.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.vendor);
        ApplRunOptions runOptions = options(c.target, ".", std::string(R"(, "cobolVendor": ")") + c.vendor + "\"");
        // The connect is set as a fact of the application, as the process has no clauses that
        // would call for one. With no prepare and no template either, the connection data is all
        // that is written.
        runOptions.facts = [](Gex_Appl& appl) { appl.callsQYZCONCT = true; };
        EXPECT_EQ(written(process("P1", "SQLEXEC", "[]", false), runOptions), c.lines);
    }
}

// A program whose statements are prepared from templates names only what it declares, but for
// the SQL communication area, which the precompiler includes.
TEST(SqlControlBlocks, TheProgramDeclaresEveryTemplateSwitchAndCheckField) {
    // The four processes together cover the generated names: P1 and P4 take the table name from a
    // host variable, P2 replaces through the cursor of P4, and P3 sends a number as text.
    const std::string processes =
        process("P1", "ADD", kTableName) +
        process("P2", "REPLACE", R"([{"type": "UPDATE", "text": "CUSTOMERS"}, {"type": "SET", "text": "CUST_NAME = :CNAME"}])",
                true, R"(, "sqlOptions": {"buildDynSql": true, "updateProcessName": "P4"})") +
        process("P3", "SQLEXEC", R"([{"type": "STATEMENT", "text": "DELETE FROM T WHERE A = :PRICE"}])", false, kDynamic) +
        process("P4", "SETUPD", R"([{"type": "SELECT", "text": "CUST_NO"}, {"type": "INTO", "text": ":CNO"}, {"type": "FROM", "text": ":TABNAME"}])");
    for (const char* target : {"HXABATCH", "HXBBATCH", "DKWTXMR"}) {
        SCOPED_TRACE(target);
        ApplWriterRun run;
        const Lines program = run.programLines(members(processes, "P1"), options(target));
        // An empty program has no unexplained names and would pass the next check without proving
        // anything.
        ASSERT_FALSE(program.empty());
        EXPECT_EQ(unexplainedNames(program), std::vector<std::string>{});
    }
}
