// Table values in the characters of every double-byte conversion table, whose second bytes are
// the codes of ASCII letters and of @ [ \ ] ^ _ { | }: a double-byte value is its characters as
// the lead bytes make them, filled up with the double-byte blank inside its shift codes; a
// character or mixed value holds its double-byte runs between shift codes, and its length on the
// host counts them; shift codes given in a value stand only around double-byte characters. The
// reader refuses what the table program cannot hold, at the row and with the value.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/tables/double_byte_tables.h"
#include "tests/tables/table_run.h"
#include "workbench/reader/definition_error.h"

namespace {
// The second bytes the characters of each table end in, in their order.
const std::string kSecondBytes = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz@[\\]^_{|}";

// The row items stand in column 14, the FILLERs of a character value in column 17 and its
// literals in column 12 (the table program's layout).
Lines filler(const std::string& clause) { return pic(17, "06  FILLER ", clause); }

// The FILLERs of double-byte bytes: pieces of at most 56 bytes, each a G literal between a
// shift-out and a shift-in.
Lines doubleByteFillers(const std::string& bytes) {
    Lines lines;
    for (std::size_t from = 0; from < bytes.size(); from += 56) {
        const std::string piece = bytes.substr(from, 56);
        lines = lines + filler("PIC G(" + std::to_string(piece.size() / 2) + ") VALUE") +
                Lines{at(12, "G\"\x0E" + piece + "\x0F\""), at(40, "USAGE DISPLAY-1.")};
    }
    return lines;
}

std::string jsonRow(const std::vector<std::string>& values) {
    std::string row = "[";
    for (const std::string& value : values) row += (row.size() > 1 ? ", \"" : "\"") + value + "\"";
    return row + "]";
}

std::string table(const std::string& columns, const std::string& rows) {
    return "[" + tableMember("T", "", "[" + columns + "]", rows) + "]";
}

// The reader's refusal of the run; empty when it takes the definition.
std::string refusal(const std::string& members, const TableRunOptions& options) {
    TableRun run;
    try {
        run.run(members, R"({"genTable": "T"})", options);
    } catch (const DefinitionError& error) {
        return error.what();
    }
    return "";
}

TEST(DoubleByteTableValues, TheCharactersEndInTheSecondBytesTheTestsNeed) {
    for (const DoubleByteTable& t : doubleByteTables()) {
        SCOPED_TRACE(t.name);
        const std::string bytes = workstationBytes(t, t.characters);
        ASSERT_EQ(bytes.size() % 2, 0u);
        for (std::size_t i = 0; i < bytes.size() / 2; ++i) EXPECT_EQ(bytes[2 * i + 1], kSecondBytes[i]) << i;
    }
}

// A DBCS column two characters longer than the value: the value's characters whole, in pieces
// of 56 bytes, and two double-byte blanks, all inside the literals' shift codes; the program
// passes the compiler's check.
TEST(DoubleByteTableValues, ADoubleByteValueIsItsCharactersFilledWithTheDoubleByteBlank) {
    for (const DoubleByteTable& t : doubleByteTables()) {
        for (const bool withBlank : {true, false}) {
            SCOPED_TRACE(std::string(t.name) + (withBlank ? " with dbcsBlank" : " without dbcsBlank"));
            const std::string bytes = workstationBytes(t, t.characters);
            TableRun run;
            const Lines lines = run.tableProgram(
                table(column("D", static_cast<int>(bytes.size()) + 4, "DBCS"), "[" + jsonRow({t.characters}) + "]"), "T",
                doubleByteRun(t, withBlank));
            ASSERT_FALSE(lines.empty()) << run.messages();
            EXPECT_TRUE(containsBlock(lines, Lines{at(14, "05  D.")} + doubleByteFillers(bytes + t.blank + t.blank)))
                << ::testing::PrintToString(lines);
            EXPECT_EQ(cobolDiagnosticsText(run.path("T.CBL")), "");
        }
    }
}

// The same characters in a CHA and in a MIX column, between single-byte letters: a FILLER each
// for the shift-out and the shift-in around the run, which count in the column's bytes.
TEST(DoubleByteTableValues, AMixedValueHoldsItsRunBetweenShiftCodesThatFillTheColumn) {
    for (const DoubleByteTable& t : doubleByteTables()) {
        for (const char* type : {"CHA", "MIX"}) {
            SCOPED_TRACE(std::string(t.name) + " " + type);
            const std::string bytes = workstationBytes(t, t.characters);
            TableRun run;
            const Lines lines = run.tableProgram(
                table(column("M", static_cast<int>(bytes.size()) + 4, type),
                      "[" + jsonRow({std::string("a") + t.characters + "b"}) + "]"),
                "T", doubleByteRun(t));
            ASSERT_FALSE(lines.empty()) << run.messages();
            const Lines expected = Lines{at(14, "05  M.")} + filler("PIC X(1) VALUE") + Lines{at(12, " \"a\".")} +
                                   filler("PIC X(1) VALUE X\"0E\".") + doubleByteFillers(bytes) +
                                   filler("PIC X(1) VALUE X\"0F\".") + filler("PIC X(1) VALUE") + Lines{at(12, " \"b\".")};
            EXPECT_TRUE(containsBlock(lines, expected)) << ::testing::PrintToString(lines);
            EXPECT_EQ(cobolDiagnosticsText(run.path("T.CBL")), "");
        }
    }
}

// A character folded to upper case keeps its double-byte characters whole, whatever their
// second bytes.
TEST(DoubleByteTableValues, FoldingUpperCasesOnlyTheSingleByteCharacters) {
    for (const DoubleByteTable& t : doubleByteTables()) {
        SCOPED_TRACE(t.name);
        const std::string bytes = workstationBytes(t, t.characters);
        TableRun run;
        const Lines lines = run.tableProgram(
            "[" +
                tableMember("T", R"("foldContents": true)", "[" + column("M", static_cast<int>(bytes.size()) + 4, "CHA") + "]",
                            "[" + jsonRow({std::string("a") + t.characters + "b"}) + "]") +
                "]",
            "T", doubleByteRun(t));
        EXPECT_TRUE(containsBlock(lines, Lines{at(12, " \"A\".")} + filler("PIC X(1) VALUE X\"0E\".") +
                                             doubleByteFillers(bytes)));
        EXPECT_TRUE(containsBlock(lines, filler("PIC X(1) VALUE") + Lines{at(12, " \"B\".")}));
    }
}

// What the reader refuses under each table, at the row, and what it takes: a single-byte
// character in a DBCS value; a value that fills its CHA or MIX column on the workstation and not
// once the host's shift codes are added; shift codes that open or close no double-byte run.
TEST(DoubleByteTableValues, TheReaderRefusesWhatTheColumnCannotHoldAtItsRow) {
    for (const DoubleByteTable& t : doubleByteTables()) {
        SCOPED_TRACE(t.name);
        // The first two characters of the table (UTF-8: three bytes each).
        const std::string k = std::string(t.characters).substr(0, 6);
        struct Case {
            std::string label;
            std::string column;
            std::string value;
            std::string refusal;  // empty: taken
        };
        const std::string row = "members[0].table.rows[0]: row 1 of table T gives the ";
        const Case cases[] = {
            {"double-byte characters only", column("D", 4, "DBCS"), k, ""},
            {"a letter after them", column("D", 6, "DBCS"), k + "A",
             row + "DBCS column D the value \"" + k + "A\", and a value of that column holds double-byte characters "
                   "only, and no single-byte text"},
            {"a blank between them", column("D", 6, "DBCS"), k.substr(0, 3) + " " + k.substr(3),
             "holds double-byte characters only, and no single-byte text"},
            {"a value and the host's shift codes that fill the column", column("C", 6, "CHA"), k, ""},
            {"a value that fills the column only without the host's shift codes", column("C", 4, "CHA"), k,
             row + "CHA column C the value \"" + k + "\" of 6 bytes on the host (4 here, and a shift-out and a "
                   "shift-in around each run of double-byte characters), and the column holds 4"},
            {"the same in a MIX column", column("M", 5, "MIX"), "x" + k,
             row + "MIX column M the value \"x" + k + "\" of 7 bytes on the host"},
            {"shift codes around the run, as the host holds it", column("C", 6, "CHA"),
             "\\u000e" + k + "\\u000f", ""},
            {"a shift-out before single-byte text", column("C", 4, "CHA"), "A\\u000eB\\u000f",
             row + "CHA column C the value \"A\\u000eB\\u000f\", whose shift-out at byte 2 opens no double-byte "
                   "characters: the table program writes a shift-out and a shift-in around each run of double-byte "
                   "characters (leadByteRanges) itself, so give no shift codes, or give them only around such a run"},
            {"a shift-in after single-byte text", column("M", 8, "MIX"), "\\u000e" + k + "A\\u000f",
             "whose shift-in at byte 7 closes no double-byte characters opened by a shift-out"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            const std::string refused = refusal(table(c.column, "[" + jsonRow({c.value}) + "]"), doubleByteRun(t));
            if (c.refusal.empty())
                EXPECT_EQ(refused, "");
            else
                EXPECT_NE(refused.find(c.refusal), std::string::npos) << refused;
        }
    }
}

// Under a single-byte table no byte starts a double-byte character, so a shift code in a
// character value opens none: refused at the row, where it once gave PIC G(0) and a row a byte
// short.
TEST(DoubleByteTableValues, ShiftCodesUnderASingleByteTableAreRefusedAtTheRow) {
    for (const char* value : {"A\\u000eB\\u000f", "A\\u000eBC\\u000f", "AB\\u000f"}) {
        SCOPED_TRACE(value);
        const std::string refused = refusal(table(column("C", 6, "CHA"), "[" + jsonRow({value}) + "]"), {});
        EXPECT_NE(refused.find("members[0].table.rows[0]: row 1 of table T gives the CHA column C the value"),
                  std::string::npos)
            << refused;
        EXPECT_NE(refused.find("double-byte characters"), std::string::npos) << refused;
    }
}
}  // namespace
