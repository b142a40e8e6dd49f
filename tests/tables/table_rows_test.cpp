// The rows of a table program: a group per row, numeric values as one literal cut to the
// column's digits and decimals, character values as FILLERs of at most 56 characters with the
// shift-out and shift-in of mixed text in FILLERs of their own.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/code_columns.h"
#include "tests/tables/table_run.h"

namespace {
// The row items stand in column 14, the FILLERs of a character value in column 17 and its
// literals in column 12.
Lines filler(const std::string& clause) { return pic(17, "06  FILLER ", clause); }
std::string literal(const std::string& text) { return at(12, text); }

std::string rowsOf(const std::vector<std::string>& values) {
    std::string rows = "[";
    for (const std::string& value : values) rows += (rows.size() > 1 ? ", [\"" : "[\"") + value + "\"]";
    return rows + "]";
}

// The program of the table T with the one column and a row per value.
Lines programOf(const std::string& column, const std::vector<std::string>& values, const std::string& fields = "") {
    TableRun run;
    return run.tableProgram("[" + tableMember("T", fields, "[" + column + "]", rowsOf(values)) + "]", "T");
}

// With three integer digits and two decimals (five digits in all): the sign is the first "+"
// or "-" wherever it stands, with blanks around the value. A negative value takes a signed
// picture and its "-"; any other value an unsigned picture and a literal without a sign, which
// is all an unsigned picture takes.
TEST(TableRows, ANumericValueIsCutToTheColumnsDigitsAndDecimals) {
    struct Case {
        std::string value;
        std::string picture;
        std::string literal;
    };
    const Case cases[] = {
        {"-12.5", "PIC S9(3)V9(2)", "VALUE -12.50."},
        {"7", "PIC 9(3)V9(2)", "VALUE  7.00."},
        {"12345.678", "PIC 9(3)V9(2)", "VALUE  345.67."},
        {"5-", "PIC S9(3)V9(2)", "VALUE -5.00."},
        {"+3,5", "PIC 9(3)V9(2)", "VALUE  3.50."},
        {"12.", "PIC 9(3)V9(2)", "VALUE  12.00."},
        {"+12", "PIC 9(3)V9(2)", "VALUE  12.00."},
        {"5+", "PIC 9(3)V9(2)", "VALUE  5.00."},
        {"+0", "PIC 9(3)V9(2)", "VALUE  0.00."},
        {" -1.5 ", "PIC S9(3)V9(2)", "VALUE -1.50."},
        {"12 ", "PIC 9(3)V9(2)", "VALUE  12.00."},
        {".5", "PIC 9(3)V9(2)", "VALUE  0.50."},
        {"-,25", "PIC S9(3)V9(2)", "VALUE -0.25."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Lines lines = programOf(column("RATE", 5, "NUM", 2), {c.value});
        EXPECT_TRUE(containsBlock(lines, {at(12, "02  T-1."), at(14, "05  RATE"), at(40, c.picture),
                                          at(40, "USAGE DISPLAY"), at(40, c.literal)}));
    }
}

// Without decimals: an empty value is zero; the separator written is the Control record's
// decimal point, and a literal holds an integer digit under either.
TEST(TableRows, ANumericLiteralHoldsADigitAndTheRunsDecimalPoint) {
    struct Case {
        std::string column;
        std::string value;
        std::string literal;
    };
    const Case cases[] = {
        {column("N", 3, "NUM"), "1234", "VALUE  234."},
        {column("N", 3, "NUM"), "", "VALUE  0."},
        {column("N", 3, "NUM"), "-0", "VALUE -0."},
        {column("N", 4, "NUM", 1), "2.25", "VALUE  2.2."},
        {column("N", 3, "NUM", 2), ".5", "VALUE  0.50."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_TRUE(containsBlock(programOf(c.column, {c.value}), {at(40, c.literal)}));
    }
    TableRun run;
    TableRunOptions options;
    options.decimalPoint = ",";
    options.thousandMark = ".";
    run.run("[" + tableMember("T", "", "[" + column("RATE", 5, "NUM", 2) + "]", R"([["1.5"], [".5"]])") + "]",
            R"({"genTable": "T"})", options);
    EXPECT_TRUE(containsBlock(run.part("T.CBL"), {at(40, "VALUE  1,50.")}));
    EXPECT_TRUE(containsBlock(run.part("T.CBL"), {at(40, "VALUE  0,50.")}));
}

// A column whose digits are all decimals (18 at most) has no integer part: its literal has no
// digit before the point, so that it holds no more digits than the column (a "0" first would make
// 19 of 18 decimals, which no compiler takes), and an integer part given is dropped. Every kind
// of numeric column, either decimal point.
TEST(TableRows, ALiteralOfAColumnWithoutIntegerDigitsHasNoneBeforeThePoint) {
    struct Case {
        std::string column;
        std::string value;
        std::string decimalPoint;
        Lines clauses;
    };
    const std::string eighteen = "500000000000000000";
    const Case cases[] = {
        {column("N", 18, "NUM", 18), "0.5", ".",
         {at(40, "PIC V9(18)"), at(40, "USAGE DISPLAY"), at(40, "VALUE  ." + eighteen + ".")}},
        {column("N", 18, "NUM", 18), "-0.5", ".",
         {at(40, "PIC SV9(18)"), at(40, "USAGE DISPLAY"), at(40, "VALUE -." + eighteen + ".")}},
        {column("N", 18, "NUM", 18), ",5", ",",
         {at(40, "PIC V9(18)"), at(40, "USAGE DISPLAY"), at(40, "VALUE  ," + eighteen + ".")}},
        {column("N", 18, "NUMC", 18), ".5", ".",
         {at(40, "PIC V9(18)"), at(40, "USAGE DISPLAY"), at(40, "VALUE  ." + eighteen + ".")}},
        {column("N", 10, "PACK", 18), "0.5", ".",
         {at(40, "PIC V9(18)"), at(40, "USAGE COMP-3"), at(40, "VALUE  ." + eighteen + ".")}},
        {column("N", 2, "PACF", 3), "-.5", ".", {at(40, "PIC SV9(3)"), at(40, "USAGE COMP-3"), at(40, "VALUE -.500.")}},
        {column("N", 8, "BIN", 18), "0.5", ".",
         {at(40, "PIC V9(18)"), at(40, "USAGE COMP"), at(40, "VALUE  ." + eighteen + ".")}},
        {column("N", 2, "NUM", 2), "1.25", ".", {at(40, "PIC V9(2)"), at(40, "USAGE DISPLAY"), at(40, "VALUE  .25.")}},
        {column("N", 2, "NUM", 2), "", ".", {at(40, "PIC V9(2)"), at(40, "USAGE DISPLAY"), at(40, "VALUE  .00.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column + " " + c.value);
        TableRun run;
        TableRunOptions options;
        options.decimalPoint = c.decimalPoint;
        options.thousandMark = c.decimalPoint == "," ? "." : ",";
        const Lines lines =
            run.tableProgram("[" + tableMember("T", "", "[" + c.column + "]", rowsOf({c.value})) + "]", "T", options);
        EXPECT_TRUE(containsBlock(lines, Lines{at(14, "05  N")} + c.clauses)) << ::testing::PrintToString(lines);
    }
}

TEST(TableRows, ACharacterValueIsWrittenInFillersOfAtMost56Characters) {
    const std::string text = std::string(26, 'A') + std::string(30, 'B') + std::string(56, 'C') + std::string(8, 'D');
    const Lines lines = programOf(column("LINETEXT", 120, "CHA"), {text});
    const Lines expected = Lines{at(12, "02  T-1."), at(14, "05  LINETEXT.")} + filler("PIC X(56) VALUE") +
                           Lines{literal(" \"" + text.substr(0, 56) + "\".")} + filler("PIC X(56) VALUE") +
                           Lines{literal(" \"" + text.substr(56, 56) + "\".")} + filler("PIC X(8) VALUE") +
                           Lines{literal(" \"" + text.substr(112) + "\".")};
    EXPECT_TRUE(containsBlock(lines, expected));
}

TEST(TableRows, CharacterValuesAreQuotedFoldedAndFilledUpToTheirColumn) {
    struct Case {
        const char* label;
        std::string column;
        std::string value;
        std::string fields;
        Lines expected;
    };
    const Case cases[] = {
        {"a quotation mark is written twice and counted once", column("C", 5, "CHA"), R"(AB\"CD)", "",
         filler("PIC X(5) VALUE") + Lines{literal(" \"AB\"\"CD\".")}},
        {"a folded table's character values are upper case", column("C", 2, "CHA"), "al", R"("foldContents": true)",
         filler("PIC X(2) VALUE") + Lines{literal(" \"AL\".")}},
        {"a short value is filled up with blanks", column("C", 5, "CHA"), "AB", "",
         filler("PIC X(5) VALUE") + Lines{literal(" \"AB   \".")}},
        {"an empty value is blanks", column("C", 3, "CHA"), "", "", filler("PIC X(3) VALUE") + Lines{literal(" \"   \".")}},
        {"six hex digits", column("H", 3, "HEX"), "0A0B0C", "", filler("PIC X(3) VALUE") + Lines{literal("X\"0A0B0C\".")}},
        {"a short hex value is filled up with zero digits", column("H", 3, "HEX"), "FF", "",
         filler("PIC X(3) VALUE") + Lines{literal("X\"FF0000\".")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(containsBlock(programOf(c.column, {c.value}, c.fields), c.expected));
    }
}

// A value longer than its column would move every value after it in the row.
TEST(TableRows, AValueLongerThanItsColumnEndsTheRun) {
    TableRun run;
    const std::string columns = "[" + column("STCODE", 2, "CHA") + ", " + column("FULLNAME", 3, "HEX") + "]";
    const std::string messages = run.severeMessages(
        "[" + tableMember("T", "", columns, R"([["AB", "010203"], ["CD", "01020304"]])") + "]", R"({"genTable": "T"})");
    EXPECT_NE(messages.find("ZQNTBROW"), std::string::npos) << messages;
    EXPECT_NE(messages.find("column FULLNAME in row 2 of table T"), std::string::npos) << messages;
}

// A Japanese workstation: IBM943, whose double-byte characters start with the bytes 0x81 to 0x9F
// or 0xE0 to 0xFC, and whose double-byte blank, the ideographic space, is 0x81 0x40.
const char* const kDoubleByteWorkstation =
    R"(, "convTableName": "ZQNCVJPN", "characterSet": {"dbcsBlank": "\u3000", "leadByteRanges": [[129, 159], [224, 252]]})";
const std::string kDoubleByteBlank = "\x81\x40";
const std::string kA = "\x82\xA0";  // "あ" in IBM943

// Double-byte and mixed values shorter than their column are filled up like character values:
// a double-byte value with double-byte blanks, a mixed one with blanks after its last character,
// so that the row keeps its length.
TEST(TableRows, DoubleByteAndMixedValuesAreFilledUpToTheirColumn) {
    struct Case {
        const char* label;
        std::string column;
        std::string value;
        Lines expected;
    };
    const Lines display1 = {at(40, "USAGE DISPLAY-1.")};
    const Case cases[] = {
        {"a short double-byte value", column("D", 6, "DBCS"), "あ",
         filler("PIC G(3) VALUE") + Lines{literal("G\"\x0E" + kA + kDoubleByteBlank + kDoubleByteBlank + "\x0F\"")} +
             display1},
        {"an empty double-byte value", column("D", 4, "DBCS"), "",
         filler("PIC G(2) VALUE") + Lines{literal("G\"\x0E" + kDoubleByteBlank + kDoubleByteBlank + "\x0F\"")} + display1},
        {"a short mixed value", column("M", 10, "MIX"), "abc", filler("PIC X(10) VALUE") + Lines{literal(" \"abc       \".")}},
        {"an empty mixed value", column("M", 4, "MIX"), "", filler("PIC X(4) VALUE") + Lines{literal(" \"    \".")}},
        // a, shift-out, あ, shift-in: five bytes of eight.
        {"a short mixed value with a double-byte run", column("M", 8, "MIX"), "aあ",
         filler("PIC X(1) VALUE") + Lines{literal(" \"a\".")} + filler("PIC X(1) VALUE X\"0E\".") +
             filler("PIC G(1) VALUE") + Lines{literal("G\"\x0E" + kA + "\x0F\"")} + display1 +
             filler("PIC X(1) VALUE X\"0F\".") + filler("PIC X(3) VALUE") + Lines{literal(" \"   \".")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TableRun run;
        TableRunOptions options;
        options.controlFields = kDoubleByteWorkstation;
        const Lines lines = run.tableProgram("[" + tableMember("T", "", "[" + c.column + "]", rowsOf({c.value})) + "]", "T", options);
        EXPECT_TRUE(containsBlock(lines, c.expected)) << ::testing::PrintToString(lines);
    }
}

// Shift codes given around a run of double-byte characters stand as given (the table program
// adds none of its own there).
TEST(TableRows, AMixedValueHasItsShiftBytesInFillersOfTheirOwn) {
    // ab, shift-out, four double-byte bytes (あい), shift-in, cd.
    TableRun run;
    TableRunOptions options;
    options.controlFields = kDoubleByteWorkstation;
    const Lines lines = run.tableProgram(
        "[" + tableMember("T", "", "[" + column("M", 10, "MIX") + "]", rowsOf({R"(ab\u000eあい\u000fcd)"})) + "]", "T",
        options);
    const Lines expected = filler("PIC X(2) VALUE") + Lines{literal(" \"ab\".")} + filler("PIC X(1) VALUE X\"0E\".") +
                           filler("PIC G(2) VALUE") +
                           Lines{literal("G\"\x0E" + kA + "\x82\xA2" "\x0F\""), at(40, "USAGE DISPLAY-1.")} +
                           filler("PIC X(1) VALUE X\"0F\".") + filler("PIC X(2) VALUE") + Lines{literal(" \"cd\".")};
    EXPECT_TRUE(containsBlock(lines, expected)) << ::testing::PrintToString(lines);
}

// Each row is a group of its own; a row with fewer values than columns leaves the others empty.
TEST(TableRows, EveryRowIsAGroupWithAnItemPerTopLevelColumn) {
    const std::string columns = "[" + column("STCODE", 4, "NUM") + ", " + column("CODEHI", 2, "NUM", 0, 4) + ", " +
                                column("CODELO", 2, "NUM", 0, 4) + ", " + column("RATENOTE", 2, "CHA") + "]";
    TableRun run;
    const Lines lines =
        run.tableProgram("[" + tableMember("T", "", columns, R"([["1234", "XY"], ["5"]])") + "]", "T");
    EXPECT_TRUE(containsBlock(lines, Lines{at(12, "02  T-1."), at(14, "05  STCODE"), at(40, "PIC 9(4)"),
                                           at(40, "USAGE DISPLAY"), at(40, "VALUE  1234."), at(14, "05  RATENOTE.")} +
                                         filler("PIC X(2) VALUE") + Lines{literal(" \"XY\"."), at(12, "02  T-2."),
                                                                          at(14, "05  STCODE"), at(40, "PIC 9(4)"),
                                                                          at(40, "USAGE DISPLAY"), at(40, "VALUE  5."),
                                                                          at(14, "05  RATENOTE.")} +
                                         filler("PIC X(2) VALUE") + Lines{literal(" \"  \".")}));
}
}  // namespace
