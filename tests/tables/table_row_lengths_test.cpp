// Every row of a table program is as long as the table's row length, which the linkage of
// application programs reads: GnuCOBOL compiles the table programs of the batch targets and its
// symbol listing gives the size of each row group, for short and empty values of every kind of
// column.
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/cobol_check.h"
#include "tests/support/stand_ins.h"
#include "tests/support/written_lines.h"
#include "tests/tables/double_byte_tables.h"
#include "tests/tables/table_run.h"

namespace {
// One column of each kind; a row takes 4 + 6 + 6 + 3 + 10 + 5 + 4 + 4 + 3 = 45 bytes.
const std::string kColumns = "[" + column("B", 4, "BIN") + ", " + column("C", 6, "CHA") + ", " + column("D", 6, "DBCS") +
                             ", " + column("H", 3, "HEX") + ", " + column("M", 10, "MIX") + ", " +
                             column("N", 5, "NUM", 2) + ", " + column("Z", 4, "NUMC") + ", " + column("P", 4, "PACK", 1) +
                             ", " + column("F", 3, "PACF") + "]";
constexpr int kRowLength = 45;
// Short values, empty values, and values that hold double-byte characters (the Japanese "あ",
// two bytes of IBM943).
const std::string kRows = R"([["7", "ab", "あ", "0A", "abc", "1.5", "3", "2", "1"],)"
                          R"( ["", "", "", "", "", "", "", "", ""],)"
                          R"( ["-12", "abcdef", "あああ", "0A0B0C", "xあy", "-123.45", "1234", "-9.5", "99"]])";
// A Japanese workstation: IBM943, whose double-byte characters start with 0x81 to 0x9F or 0xE0
// to 0xFC, and whose double-byte blank is the ideographic space.
const char* const kDoubleByteWorkstation =
    R"(, "convTableName": "ZQNCVJPN", "characterSet": {"dbcsBlank": "　", "leadByteRanges": [[129, 159], [224, 252]]})";

// The compiler reads a double-byte literal G"<shift-out>...<shift-in>" as the alphanumeric
// literal of the same bytes, as the check reads the double-byte items it fills.
std::string doubleByteLiteralsAsAlphanumeric(const std::string& line) {
    static const std::regex literal("G\"\x0E([^\x0F]*)\x0F\"");
    return std::regex_replace(line, literal, "\"$1\"");
}

struct Listing {
    std::string diagnostics;          // errors and warnings, a line each
    std::map<std::string, int> rows;  // the size of each row group by name
};

// Compiles the table program of `table` in `path` and reads the sizes of its row groups from the
// compiler's symbol listing.
Listing compiledRows(const std::string& path, const std::string& table) {
    const std::string prepared = path + ".rows.cbl";
    {
        std::ofstream out(prepared, std::ios::binary);
        for (const std::string& line : preparedForCobc(fileLines(path))) out << doubleByteLiteralsAsAlphanumeric(line) << '\n';
    }
    const std::string listing = path + ".rows.lst";
    const std::string messages = path + ".rows.txt";
    const std::string command = "cobc -fsyntax-only -std=ibm-strict -fixed -I '" + copybookFolder() + "' -t '" + listing +
                                "' -ftsymbols '" + prepared + "' >'" + messages + "' 2>&1";
    const int status = std::system(command.c_str());
    Listing result;
    for (const std::string& line : fileLines(messages))
        if (line.find(": error:") != std::string::npos || line.find(": warning:") != std::string::npos)
            result.diagnostics += line + "\n";
    if (status != 0 && result.diagnostics.empty()) result.diagnostics = "cobc failed: " + fileText(messages);
    // "00045 GROUP          02   ROWS-1"
    const std::regex row("^(\\d+) +GROUP +02 +(" + table + "-\\d+)\\s*$");
    for (const std::string& line : fileLines(listing)) {
        std::smatch match;
        if (std::regex_match(line, match, row)) result.rows[match[2]] = std::stoi(match[1]);
    }
    return result;
}
}  // namespace

TEST(TableRowLengths, EveryRowOfACompiledTableProgramHasTheTablesRowLength) {
    ASSERT_TRUE(cobcAvailable());
    for (const std::string& target : batchTargets()) {
        SCOPED_TRACE(target);
        TableRun run;
        TableRunOptions options;
        options.target = target;
        options.controlFields = kDoubleByteWorkstation;
        run.tableProgram("[" + tableMember("ROWS", "", kColumns, kRows) + "]", "ROWS", options);
        ASSERT_TRUE(run.hasPart("ROWS.CBL")) << run.messages();
        const Listing listing = compiledRows(run.path("ROWS.CBL"), "ROWS");
        EXPECT_EQ(listing.diagnostics, "");
        EXPECT_EQ(listing.rows, (std::map<std::string, int>{{"ROWS-1", kRowLength}, {"ROWS-2", kRowLength}, {"ROWS-3", kRowLength}}));
    }
}

// Under every double-byte table, with characters whose second bytes are the codes of ASCII
// letters and punctuation: a DBCS value filled up with double-byte blanks, and character and
// mixed values whose double-byte runs stand between shift codes, keep the row length.
TEST(TableRowLengths, DoubleByteAndMixedValuesOfEveryDoubleByteTableKeepTheRowLength) {
    ASSERT_TRUE(cobcAvailable());
    for (const DoubleByteTable& t : doubleByteTables()) {
        SCOPED_TRACE(t.name);
        const int bytes = static_cast<int>(workstationBytes(t, t.characters).size());
        const std::string columns = "[" + column("D", bytes + 4, "DBCS") + ", " + column("C", bytes + 4, "CHA") + ", " +
                                    column("M", bytes + 6, "MIX") + "]";
        const std::string mixed = std::string("a") + t.characters + "b";
        const std::string some = std::string(t.characters).substr(0, 6);
        const std::string rows = "[[\"" + std::string(t.characters) + "\", \"" + mixed + "\", \"" + mixed +
                                 "\"], [\"\", \"\", \"\"], [\"" + some + "\", \"" + some + "\", \"x" + some + "\"]]";
        TableRun run;
        TableRunOptions options = doubleByteRun(t);
        run.tableProgram("[" + tableMember("ROWS", "", columns, rows) + "]", "ROWS", options);
        ASSERT_TRUE(run.hasPart("ROWS.CBL")) << run.messages();
        const Listing listing = compiledRows(run.path("ROWS.CBL"), "ROWS");
        const int length = 3 * bytes + 14;
        EXPECT_EQ(listing.diagnostics, "");
        EXPECT_EQ(listing.rows, (std::map<std::string, int>{{"ROWS-1", length}, {"ROWS-2", length}, {"ROWS-3", length}}));
    }
}
