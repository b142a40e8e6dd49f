// An item in a table within a table gets one subscript for each of them, outermost first: in the
// set-empty section, with a loop for each dimension of more than ten occurrences, and in the
// statements, where the operand's subscript (or 1) names an occurrence of the innermost table
// and every enclosing table takes its first. A record holds every occurrence of every table an
// item lies in: its length, in the file description, the buffer and the length word, counts them all.
// A group with a picture of its own takes its own bytes there however few its sub-items take, and
// the fixed part of a record that varies leaves out every occurrence of its occurring item.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/small_definition.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

using NestedOccurs = ZqngenTest;

TEST_F(NestedOccurs, SetEmptyGivesOneSubscriptPerTable) {
    const ZqngenResult result = runZqngenOn(dir, e2eDefinitionJson("nested_occurs.json"));
    ASSERT_EQ(result.status, 0) << result.err;
    const Lines lines = partLines(dir / "out/GRIDS.CBL", LineTags::Cut);

    // CELL lies in GROW (2 occurrences, index QYZIDX2) within GRID (3 occurrences, QYZIDX1):
    // each of its six cells is cleared, then its sign repaired.
    Lines cellMoves;
    for (const std::string& line : lines)
        if (line.rfind(verb("MOVE ZERO TO CELL "), 0) == 0) cellMoves.push_back(line);
    Lines expected;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j)
            expected.push_back(verb("MOVE ZERO TO CELL OF NEST(" + std::to_string(i) + ", " + std::to_string(j) + ")"));
    EXPECT_EQ(cellMoves, expected);

    // PCODE lies in PLINE (11, QYZIDX4) within PAGES (12, QYZIDX3): the outer loop runs over the
    // index of PAGES, the inner one over the work index.
    EXPECT_TRUE(containsBlock(lines, {clause("VARYING QYZIDX3 FROM 1 BY 1"), clause("UNTIL QYZIDX3 > 12")}));
    EXPECT_TRUE(containsBlock(lines, {at(16, "UNTIL QYZWORK-INDEX > 11"),
                                      at(16, "MOVE LOW-VALUES TO PCODE OF NEST(QYZIDX3, QYZWORK-INDEX)")}));
}

TEST_F(NestedOccurs, StatementsGiveOneSubscriptPerTable) {
    const ZqngenResult result = runZqngenOn(dir, e2eDefinitionJson("nested_occurs.json"));
    ASSERT_EQ(result.status, 0) << result.err;
    const Lines lines = partLines(dir / "out/GRIDS.CBL", LineTags::Cut);

    // PLINE (11 occurrences) lies in PAGES (12): MOVE 'AB' TO PLINE; MOVE 'CD' TO PLINE(3).
    EXPECT_TRUE(containsBlock(lines, {verb("MOVE \"AB\" TO PLINE OF NEST (1, 1)")}));
    EXPECT_TRUE(containsBlock(lines, {verb("MOVE \"CD\" TO PLINE OF NEST (1, 3)")}));
    // PCODE, passed to a program, is its first occurrence.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("REFERENCE PCODE OF NEST(1, 1)") != std::string::npos;
    }));
    // No reference to an item of the nested tables has a single subscript.
    for (const std::string& line : lines)
        for (const std::string item : {"PLINE OF NEST", "PCODE OF NEST", "CELL OF NEST"}) {
            std::size_t at = line.find(item);
            if (at == std::string::npos) continue;
            at = line.find_first_not_of(' ', at + item.size());
            if (at == std::string::npos || line[at] != '(') continue;
            EXPECT_NE(line.substr(at, line.find(')', at) - at).find(", "), std::string::npos) << line;
        }
}

namespace {
// The bytes GnuCOBOL gives each data item of the program (the symbol table of its listing), by
// name; a name declared twice keeps the last.
std::map<std::string, long> compiledSizes(const std::filesystem::path& program) {
    const std::string prepared = writePreparedForCobc(program.string());
    const std::string listing = prepared + ".lst";
    const std::string command = cobcCommand(prepared) + " -t '" + listing + "' -ftsymbols >/dev/null 2>&1";
    std::map<std::string, long> sizes;
    if (std::system(command.c_str()) != 0) return sizes;
    static const std::regex kSymbol(R"(^(\d{5}) [A-Z-]+ +\d\d +([A-Z0-9-]+)\b.*)");
    std::ifstream in(listing);
    std::smatch match;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, match, kSymbol)) sizes[match[2]] = std::stol(match[1]);
    return sizes;
}

// Record R of the items given, of the serial file F, which a process scans: the file's record
// description, its buffer and the record's length word (with the 22 bytes of its frame) count
// the `length` bytes that GnuCOBOL gives R, and READ ... INTO moves the whole buffer into it.
void expectFileRecordLength(const TempDir& dir, const small_definition::json& items, int length) {
    using namespace small_definition;
    const json record = {{"name", "R"}, {"recordType", "SERIAL"}, {"fileName", "F"}, {"items", items}};
    const json files = json::array({{{"name", "F"}, {"fileType", "BSEQ"}, {"systemName", "DATA.F"}}});
    const json run = definition("HXABATCH", files, json::array({{{"record", record}}, ioProcess("P", "SCAN", "R")}),
                                json::array({{{"name", "P"}}}));
    const Lines lines = generatedPart(dir, run);
    const std::string bytes = std::to_string(length);

    EXPECT_TRUE(containsBlock(lines, {at(8, "FD  QYZFILE-F EXTERNAL"), verb("RECORD CONTAINS " + bytes + " CHARACTERS")}));
    EXPECT_TRUE(containsBlock(lines, pic(8, "01  QYZBUF-F ", "PIC X(" + bytes + ").")));
    EXPECT_TRUE(containsBlock(lines, pic(12, "02  QYZRCD-R-LL   ", "PIC S9(8) COMP") +
                                         Lines{at(40, "VALUE " + std::to_string(length + 22) + ".")}));
    EXPECT_TRUE(containsBlock(lines, {verb("READ QYZFILE-F NEXT RECORD"), clause("INTO R")}));

    const std::filesystem::path program = dir / "out/APP.CBL";
    EXPECT_EQ(cobolDiagnosticsText(program), "");
    const std::map<std::string, long> sizes = compiledSizes(program);
    ASSERT_TRUE(sizes.count("R") && sizes.count("QYZBUF-F")) << "no symbol table of the program";
    EXPECT_EQ(sizes.at("QYZBUF-F"), length);
    EXPECT_EQ(sizes.at("R"), length);
}

// Record R of the items given, its key K after them, and record R2, whose key K2 lies behind
// `offset` bytes of FILL, of one KIDX file F: the two records share the file's primary key when
// K lies at `offset` too, and the file's record, as long as R, holds `offset` + 4 bytes.
void expectKeysShared(const TempDir& dir, small_definition::json items, int offset) {
    using namespace small_definition;
    items.push_back(item("K", 4, "BIN"));
    const json record = {{"name", "R"}, {"recordType", "INDEXED"}, {"fileName", "F"}, {"keyItemName", "K"}, {"items", items}};
    const json other = {{"name", "R2"},
                        {"recordType", "INDEXED"},
                        {"fileName", "F"},
                        {"keyItemName", "K2"},
                        {"items", json::array({item("FILL", offset, "CHA"), item("K2", 4, "BIN")})}};
    const json files = json::array({{{"name", "F"}, {"fileType", "KIDX"}, {"systemName", "DATA.F"}}});
    const json members = json::array(
        {{{"record", record}}, {{"record", other}}, ioProcess("P", "INQUIRY", "R"), ioProcess("P2", "INQUIRY", "R2")});
    const json run = definition("HXABATCH", files, members, json::array({{{"name", "P"}}, {{"name", "P2"}}}));
    const Lines lines = generatedPart(dir, run);

    const std::string length = std::to_string(offset + 4);
    EXPECT_TRUE(containsBlock(lines, {at(8, "FD  QYZFILE-F EXTERNAL"), verb("RECORD CONTAINS " + length + " CHARACTERS")}));
    EXPECT_TRUE(containsBlock(lines, pic(14, "05  FILLER   ", "PIC X(" + std::to_string(offset) + ").") +
                                         Lines{at(14, "05  QYZBUF-F-KEYG.")}));
    const std::filesystem::path program = dir / "out/APP.CBL";
    EXPECT_EQ(cobolDiagnosticsText(program), "");
    const std::map<std::string, long> sizes = compiledSizes(program);
    ASSERT_TRUE(sizes.count("R") && sizes.count("QYZBUF-F")) << "no symbol table of the program";
    EXPECT_EQ(sizes.at("R"), offset + 4);
    EXPECT_EQ(sizes.at("QYZBUF-F"), offset + 4);
}
}  // namespace

// EMPNO (6 bytes), AMOUNT (5) and GRID, 8 bytes 3 times, whose CELL takes its bytes as 2 times 4:
// 35 bytes, whether GRID is a group of a picture of its own (CHA) or of its sub-items alone (HEX).
TEST_F(NestedOccurs, AFileRecordHoldsEveryOccurrenceOfATableWithinATable) {
    using namespace small_definition;
    for (const char* gridType : {"CHA", "HEX"}) {
        SCOPED_TRACE(gridType);
        json grid = item("GRID", 8, gridType);
        grid["occurs"] = 3;
        json cell = item("CELL", 4, "CHA", 5);
        cell["occurs"] = 2;
        expectFileRecordLength(dir, json::array({item("EMPNO", 6, "NUM"), item("AMOUNT", 5, "PACK"), grid, cell}), 35);
    }
}

// A group with a picture of its own is written as an item of its own bytes, redefined by its
// sub-items: GRP, 10 bytes 3 times around A and B of 4 bytes each, takes 30 bytes of the record,
// as a HEX group of its sub-items alone would take 24. With EMPNO (6) and TAIL (1) the record
// takes 37 bytes (31 with a HEX group).
TEST_F(NestedOccurs, AGroupWithAPictureOfItsOwnTakesItsOwnBytesInTheFileRecord) {
    using namespace small_definition;
    struct Case {
        const char* groupType;
        int length;
    };
    for (const Case& c : {Case{"CHA", 37}, Case{"HEX", 31}}) {
        SCOPED_TRACE(c.groupType);
        json group = item("GRP", 10, c.groupType);
        group["occurs"] = 3;
        expectFileRecordLength(dir,
                               json::array({item("EMPNO", 6, "NUM"), group, item("A", 4, "CHA", 5),
                                            item("B", 4, "NUM", 5), item("TAIL", 1, "CHA")}),
                               c.length);
    }
}

// The key of an indexed record lies after every occurrence of the table within a table before
// it: at offset 16 behind T (8 bytes twice, holding C, 4 bytes twice, in each).
TEST_F(NestedOccurs, AKeyAfterATableWithinATableLiesAfterEveryOccurrence) {
    using namespace small_definition;
    json table = item("T", 8, "CHA");
    table["occurs"] = 2;
    json cell = item("C", 4, "CHA", 5);
    cell["occurs"] = 2;
    expectKeysShared(dir, json::array({table, cell}), 16);
}

// The key of an indexed record lies behind every byte of a group with a picture of its own
// before it: at offset 10 behind G (10 bytes around A, 4 bytes).
TEST_F(NestedOccurs, AKeyAfterAGroupWithAPictureOfItsOwnLiesBehindItsBytes) {
    using namespace small_definition;
    expectKeysShared(dir, json::array({item("G", 10, "CHA"), item("A", 4, "CHA", 5)}), 10);
}

// A record that varies by the number of occurrences of its last item: LNS, a HEX group of
// P (4 bytes) and Q (2), takes 6 bytes in each of its 5 occurrences, whatever its own bytes (10)
// say, as LENGTH OF LNS gives them. The record is 2 + 30 bytes; its fixed part, the record
// without every occurrence of LNS, is the 2 bytes of CNT: the records of the file vary from 2 to 32
// bytes, and the length written is 2 + CNT times the length of LNS.
TEST_F(NestedOccurs, AVaryingRecordsFixedPartLeavesOutEveryOccurrenceOfItsLastItem) {
    using namespace small_definition;
    json lines = item("LNS", 10, "HEX");
    lines["occurs"] = 5;
    const json record = {{"name", "R"},
                         {"recordType", "SERIAL"},
                         {"fileName", "F"},
                         {"numOccursItemName", "CNT"},
                         {"items", json::array({item("CNT", 2, "NUM"), lines, item("P", 4, "CHA", 5),
                                                item("Q", 2, "CHA", 5)})}};
    const json files = json::array({{{"name", "F"}, {"fileType", "BSEQ"}, {"systemName", "DATA.F"}}});
    const json run = definition("HXABATCH", files, json::array({{{"record", record}}, ioProcess("P1", "ADD", "R")}),
                                json::array({{{"name", "P1"}}}));
    const Lines written = generatedPart(dir, run);

    EXPECT_TRUE(containsBlock(written, {at(8, "FD  QYZFILE-F EXTERNAL"), verb("RECORD IS VARYING IN SIZE"),
                                        at(14, "FROM 2 TO 32"), at(14, "DEPENDING ON QYZFILEX-F-LL")}));
    EXPECT_TRUE(containsBlock(written, {verb("COMPUTE QYZFILEX-F-LL"), at(18, "= 2"), at(18, "+ CNT OF R"),
                                        at(18, "* LENGTH OF LNS OF R")}));
    const std::filesystem::path program = dir / "out/APP.CBL";
    EXPECT_EQ(cobolDiagnosticsText(program), "");
    const std::map<std::string, long> sizes = compiledSizes(program);
    ASSERT_TRUE(sizes.count("R") && sizes.count("LNS")) << "no symbol table of the program";
    EXPECT_EQ(sizes.at("R"), 32);
    EXPECT_EQ(sizes.at("LNS"), 30);  // the table, 5 occurrences of 6 bytes
}

// An SQL row lays every item out as a column of its own behind its 4-byte indicator, a group and
// a level-77 item alike, and a HEX item of a variable-length column behind 2 bytes, as it holds
// the column's length itself: ORDREC of the SQL example, its ORDTEXT (40 bytes) made a group
// over ORDSUB (10), NOTE (HEX, 12, type 448) and EXTRA (6, level 77) added, holds
// 4 + 40 + 10 + 5 + 10 + 12 + 6 bytes, six indicators and NOTE's 2 bytes, 113 bytes, and the
// length word of its control group counts them and its 28 bytes.
TEST_F(NestedOccurs, AnSqlRowsLengthCountsEveryItemAsAColumn) {
    using nlohmann::json;
    json run = json::parse(fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/sql_application.json"));
    json& row = run["tasks"][1]["define"]["members"][0]["record"];
    row["level77Items"] = true;
    row["items"].insert(row["items"].begin() + 2, json{{"name", "ORDSUB"}, {"level", 5}, {"bytes", 10},
                                                       {"dataType", "CHA"}, {"sqlColumn", {{"code", 452}, {"name", "ORDER_SUB"}}}});
    row["items"].push_back(json{{"name", "NOTE"}, {"level", 3}, {"bytes", 12}, {"dataType", "HEX"},
                                {"sqlColumn", {{"code", 448}, {"name", "NOTE"}}}});
    row["items"].push_back(json{{"name", "EXTRA"}, {"level", 77}, {"bytes", 6}, {"dataType", "CHA"},
                                {"sqlColumn", {{"code", 452}, {"name", "EXTRA"}}}});
    const Lines lines = generatedPart(dir, run, "ORDSQL.CBL");

    EXPECT_TRUE(containsBlock(lines, pic(12, "02  QYZSTA-ORDREC-LL ", "PIC S9(8) COMP") + Lines{at(40, "VALUE +141.")}));
    const std::filesystem::path program = dir / "out/ORDSQL.CBL";
    EXPECT_EQ(cobolDiagnosticsText(program), "");
    const std::map<std::string, long> sizes = compiledSizes(program);
    ASSERT_TRUE(sizes.count("ORDREC")) << "no symbol table of the program";
    EXPECT_EQ(sizes.at("ORDREC"), 113);
}
