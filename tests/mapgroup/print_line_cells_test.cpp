// The cells of a print map's fields on a print line with shift bytes, and on DKWTXMR's without
// them: where each field's bytes stand (a double-byte run between a shift-out '<' and a shift-in
// '>', a variable's data as '#'),
// which fields the line would put right of the map, over another field or across a double-byte
// character, and the column or length with which the line holds the field in place.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mapgroup/print_line_cells.h"
#include "platform/codepage_conversion.h"
#include "tests/support/lead_bytes.h"

namespace {

// Korean text in its workstation bytes (CP949), whose lead bytes are 0x81 to 0xFE.
std::string korean(const std::string& utf8) {
    std::string bytes;
    EXPECT_TRUE(platform::convertCodePage("UTF-8", "CP949", utf8.data(), utf8.size(), bytes)) << utf8;
    return bytes;
}

// The bytes of a run as the cases write them: '<' and '>' for the shift codes.
std::string shown(std::string bytes) {
    for (char& c : bytes)
        if (c == '\x0E') c = '<';
        else if (c == '\x0F') c = '>';
    return bytes;
}

FieldShape constant(std::uint32_t row, std::uint32_t column, std::uint32_t length, const std::string& text) {
    FieldShape f;
    f.row = row, f.column = column, f.length = length, f.text = text;
    return f;
}
FieldShape mixed(std::uint32_t row, std::uint32_t column, std::uint32_t length, const std::string& text) {
    FieldShape f = constant(row, column, length, text);
    f.mixed = true;
    return f;
}
FieldShape variable(const char* name, std::uint32_t row, std::uint32_t column, std::uint32_t length, bool dbcs = false) {
    FieldShape f;
    f.row = row, f.column = column, f.length = length, f.variable = true, f.name = name, f.dbcs = dbcs;
    return f;
}
FieldShape outlinedRight(FieldShape f) {
    f.outlineRight = true;
    return f;
}

MapShape printMap(std::uint32_t rows, std::uint32_t cols, std::vector<FieldShape> fields) {
    MapShape map;
    map.name = "PM";
    map.rows = rows, map.cols = cols, map.startRow = 1, map.startCol = 1, map.print = true;
    map.devices.push_back({255, 132, true});
    map.fields = std::move(fields);
    return map;
}

// A run as the cases give it: row, column, bytes as shown, attribute.
struct PlacedRun {
    std::uint32_t row, column;
    std::string bytes;
    bool attribute = false;
};

std::vector<PlacedRun> runsOf(const FieldCells& cells) {
    std::vector<PlacedRun> runs;
    for (const CellRun& run : cells.runs) runs.push_back({run.row, run.column, shown(run.bytes), run.attribute});
    return runs;
}
bool operator==(const PlacedRun& a, const PlacedRun& b) {
    return a.row == b.row && a.column == b.column && a.bytes == b.bytes && a.attribute == b.attribute;
}
[[maybe_unused]] void PrintTo(const PlacedRun& run, std::ostream* os) {
    *os << "{" << run.row << "," << run.column << ",\"" << run.bytes << "\"" << (run.attribute ? ",attr" : "") << "}";
}

struct Case {
    const char* shows;
    MapShape map;
    std::size_t field;         // the field whose runs are given
    std::vector<PlacedRun> runs;     // its first runs
    std::optional<CellFault::Kind> fault;  // the map's first fault, of that field
    std::optional<std::uint32_t> column;   // the column with which the line holds it in place
    std::optional<std::uint32_t> length;   // the largest length with which it does
};

// The case's field has its runs on the line (with or without shift bytes), the map's first fault
// is the case's, and the fix the line's layout names is the case's.
void expectCells(const Case& c, bool shiftBytes) {
    const MapLayout line = [shiftBytes](const MapShape& map) { return printLineCells(map, shiftBytes); };
    const std::vector<FieldCells> cells = line(c.map);
    ASSERT_EQ(cells.size(), c.map.fields.size());
    std::vector<PlacedRun> runs = runsOf(cells[c.field]);
    if (runs.size() > c.runs.size()) runs.resize(c.runs.size());
    EXPECT_EQ(runs, c.runs);
    const std::optional<CellFault> fault = firstCellFault(c.map, cells);
    ASSERT_EQ(fault.has_value(), c.fault.has_value());
    if (!fault) return;
    EXPECT_EQ(fault->kind, *c.fault);
    EXPECT_EQ(fault->field, c.field);
    const CellFix fix = cellFixFor(c.map, c.field, {line});
    EXPECT_EQ(fix.column, c.column);
    EXPECT_EQ(fix.length, c.length);
}

TEST(PrintLineCells, EachFieldStandsInItsColumnsWithTheShiftBytesOfItsLine) {
    LeadBytesInForce leadBytes({{0x81, 0xFE}});
    const std::string customer = korean("고객"), ga = korean("가"), title = korean("한글상수");
    const std::string hash10(10, '#');
    const Case cases[] = {
        // Issue case: 6 bytes in the 7 columns left of row 1, 8 positions with the shift codes.
        {"a mixed text that fits its row by its bytes but not with its shift codes",
         printMap(2, 20, {mixed(1, 13, 8, customer + "AB")}), 0,
         {{1, 14, "<" + customer + ">AB"}}, CellFault::Kind::rightOfMap, 12u, std::nullopt},
        // Issue case: the shift-in of a double-byte variable ending in column 132 stands in 133.
        {"a double-byte variable whose shift-in would stand right of the map",
         printMap(1, 132, {variable("PN", 1, 121, 10, true)}), 0,
         {{1, 122, "<" + hash10 + ">"}}, CellFault::Kind::rightOfMap, 120u, 8u},
        // Issue case: under an outline the field after a mixed text keeps its column.
        {"the field after an outlined mixed text stands in its own column",
         printMap(1, 40, {outlinedRight(mixed(1, 1, 8, customer)), constant(1, 10, 3, "XYZ")}), 1,
         {{1, 10, " ", true}, {1, 11, "XYZ"}}, std::nullopt, std::nullopt, std::nullopt},
        // Issue case: at column 12 row 1 would still hold 8 bytes and 10 positions; column 9 holds
        // the whole text with its shift codes.
        {"a mixed text whose nearest fitting column is taken in one step",
         printMap(2, 20, {mixed(1, 13, 11, ga + ga + ga + "QH5")}), 0,
         {{1, 14, "<" + ga + ga + ga + ">Q"}, {2, 1, "H5"}}, CellFault::Kind::rightOfMap, 9u, std::nullopt},
        // A variable of length 20 in map column 70 of an 80-column map: pieces of 11 and 9.
        {"a variable past the map's right edge goes on in column 1 of the next row",
         printMap(3, 80, {variable("V", 1, 69, 20)}), 0,
         {{1, 70, std::string(11, '#')}, {2, 1, std::string(9, '#')}}, std::nullopt, std::nullopt, std::nullopt},
        // A double-byte constant's shift bytes take the place of its last double-byte blank.
        {"a double-byte constant fills its field between its shift codes",
         printMap(1, 40, {[&] { FieldShape f = constant(1, 1, 10, title); f.dbcs = true; return f; }(),
                          constant(1, 12, 3, "ABC")}),
         0, {{1, 2, "<" + title + ">"}}, std::nullopt, std::nullopt, std::nullopt},
        // V1's 4 bytes stand in 9 to 12 between a shift-out in 8 and a shift-in in 13.
        {"a constant whose attribute stands on a double-byte variable's shift-in",
         printMap(1, 40, {variable("V1", 1, 7, 4, true), constant(1, 13, 3, "END")}), 1,
         {{1, 14, "END"}}, std::nullopt, std::nullopt, std::nullopt},
        {"a constant whose text would stand on a double-byte variable's shift-in",
         printMap(1, 40, {variable("V1", 1, 7, 4, true), constant(1, 12, 3, "END")}), 1,
         {{1, 13, "END"}}, CellFault::Kind::overlaps, 13u, std::nullopt},
        // Cut by its bytes at the row's end, the row's piece with its shift codes passes the edge.
        {"a mixed text cut at the row's end with a run in the row's piece",
         printMap(3, 40, {mixed(1, 30, 14, customer + "ABCDEFGH")}), 0,
         {{1, 31, "<" + customer + ">ABCDEF"}, {2, 1, "GH"}}, CellFault::Kind::rightOfMap, 26u, std::nullopt},
        // Row 1 holds ABC and half of the first character; at column 37 ABC fills row 1 and the
        // run stands whole in row 2.
        {"a double-byte character across the row's end",
         printMap(3, 40, {mixed(1, 36, 8, "ABC" + customer)}), 0, {{1, 37, "ABC" + customer.substr(0, 1)}},
         CellFault::Kind::cutsCharacter, 37u, std::nullopt},
        // The line prints the rest of a variable on the rows after its first piece; a field whose
        // attribute ends the map begins at its first position.
        {"a variable that runs past the map's last position",
         printMap(3, 20, {variable("W", 3, 19, 12)}), 0, {{3, 20, "#"}, {4, 1, std::string(11, '#')}},
         CellFault::Kind::belowMap, 20u, 1u},
        {"an outlined variable that begins the map has its control left of the map",
         printMap(3, 20, {outlinedRight(variable("W", 3, 20, 12))}), 0, {{1, 0, " ", true}, {1, 1, std::string(12, '#')}},
         CellFault::Kind::rightOfMap, 8u, std::nullopt},
        {"an odd double-byte variable holds half a character",
         printMap(1, 40, {variable("V", 1, 1, 5, true)}), 0, {{1, 2, "<#####>"}}, CellFault::Kind::cutsCharacter,
         std::nullopt, 4u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        expectCells(c, true);
    }
}

// DKWTXMR's lines hold a text's own bytes, with no shift codes, and draw outlines in records of
// their own: a field stands where its bytes put it, and a variable past the map's last position
// or a character across a row's end is out of place there as on every other target.
TEST(PrintLineCells, LinesWithoutShiftBytesHoldEachTextByItsOwnBytes) {
    LeadBytesInForce leadBytes({{0x81, 0xFE}});
    const std::string customer = korean("고객"), title = korean("한글상수");
    const Case cases[] = {
        // Issue case: on the other targets the shift codes take the text to column 21.
        {"a mixed text that fits its row by its bytes",
         printMap(2, 20, {mixed(1, 13, 8, customer + "AB")}), 0, {{1, 14, customer + "AB"}}, std::nullopt,
         std::nullopt, std::nullopt},
        // Issue case: the data end in the map's last column, with no shift-in after them.
        {"a double-byte variable that ends in the map's last column",
         printMap(1, 132, {variable("PN", 1, 121, 10, true)}), 0, {{1, 122, std::string(10, '#')}}, std::nullopt,
         std::nullopt, std::nullopt},
        {"a double-byte constant fills its field with its text alone",
         printMap(1, 40, {[&] { FieldShape f = constant(1, 1, 8, title); f.dbcs = true; return f; }(),
                          constant(1, 10, 3, "ABC")}),
         0, {{1, 2, title}}, std::nullopt, std::nullopt, std::nullopt},
        {"an outlined variable that begins the map takes no control position",
         printMap(3, 20, {outlinedRight(variable("W", 3, 20, 12))}), 0, {{1, 1, std::string(12, '#')}}, std::nullopt,
         std::nullopt, std::nullopt},
        {"a variable that runs past the map's last position",
         printMap(3, 20, {variable("W", 3, 19, 12)}), 0, {{3, 20, "#"}, {4, 1, std::string(11, '#')}},
         CellFault::Kind::belowMap, 20u, 1u},
        {"a double-byte character across the row's end",
         printMap(3, 40, {mixed(1, 36, 8, "ABC" + customer)}), 0, {{1, 37, "ABC" + customer.substr(0, 1)}},
         CellFault::Kind::cutsCharacter, 37u, std::nullopt},
        // Its 7 bytes stand in 34 to 40.
        {"a text that ends in its row's last column",
         printMap(3, 40, {mixed(1, 33, 8, "ABC" + customer)}), 0, {{1, 34, "ABC" + customer}},
         std::nullopt, std::nullopt, std::nullopt},
        // Row 1 would hold ABC and the run's first character whole, its second in row 2; at column
        // 33 the text ends in 40, at 37 the run stands whole in row 2.
        {"a run of whole characters that goes on in the next row",
         printMap(3, 40, {mixed(1, 35, 8, "ABC" + customer)}), 0, {{1, 36, "ABC" + customer.substr(0, 2)}},
         CellFault::Kind::cutsCharacter, 33u, std::nullopt},
        {"an odd double-byte variable holds half a character",
         printMap(1, 40, {variable("V", 1, 1, 5, true)}), 0, {{1, 2, "#####"}}, CellFault::Kind::cutsCharacter,
         std::nullopt, 4u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        expectCells(c, false);
    }
}

// The line writer prints each piece of a variable's data where its cells put it: the piece's row,
// the column where it begins (a double-byte piece with its shift-out) and its bytes of data.
TEST(PrintLineCells, TheWriterTakesEachPieceOfAVariableFromItsCells) {
    struct Pieces {
        const char* shows;
        MapShape map;
        bool shiftBytes;
        std::vector<std::array<std::uint32_t, 3>> pieces;  // row, column, width
    };
    const Pieces cases[] = {
        {"a variable within its row", printMap(3, 80, {variable("V", 2, 10, 8)}), true, {{2, 11, 8}}},
        // A variable of length 20 in map column 70 of an 80-column map: pieces of 11 and 9.
        {"a variable past the map's right edge", printMap(3, 80, {variable("V", 1, 69, 20)}), true,
         {{1, 70, 11}, {2, 1, 9}}},
        {"a double-byte variable between its shift codes", printMap(1, 132, {variable("PN", 1, 119, 10, true)}),
         true, {{1, 120, 10}}},
        {"a double-byte variable on a line without shift bytes", printMap(1, 132, {variable("PN", 1, 121, 10, true)}),
         false, {{1, 122, 10}}},
        {"an outlined variable whose attribute ends the map begins it",
         printMap(3, 20, {outlinedRight(variable("W", 3, 20, 12))}), false, {{1, 1, 12}}},
    };
    for (const Pieces& c : cases) {
        SCOPED_TRACE(c.shows);
        std::vector<std::array<std::uint32_t, 3>> pieces;
        for (const PrintPiece& piece : printVariablePieces(printLineCells(c.map, c.shiftBytes).front()))
            pieces.push_back({piece.row, piece.column, piece.width});
        EXPECT_EQ(pieces, c.pieces);
    }
}

// The writer prints each piece of a constant's text from its cells: the bytes of the field's text
// each row holds (from an offset, that many), in the order of the text, the piece that goes on
// past the map's last position at its first marked.
TEST(PrintLineCells, TheWriterTakesEachPieceOfAConstantFromItsCells) {
    LeadBytesInForce leadBytes({{0x81, 0xFE}});
    const std::string customer = korean("고객");
    struct Pieces {
        const char* shows;
        MapShape map;
        std::size_t field;
        std::vector<std::array<std::uint32_t, 5>> pieces;  // row, column, offset, width, wrapped
    };
    const Pieces cases[] = {
        {"a text within its row", printMap(3, 40, {constant(2, 10, 6, "ABCDEF")}), 0, {{2, 11, 0, 6, 0}}},
        {"a mixed text cut at the row's end by its bytes", printMap(3, 40, {mixed(1, 34, 10, "ABCDEF" + customer)}),
         0, {{1, 35, 0, 6, 0}, {2, 1, 6, 4, 0}}},
        {"a text that goes on past the map's last position", printMap(2, 20, {constant(2, 15, 10, "ABCDEFGHIJ")}), 0,
         {{2, 16, 0, 5, 0}, {1, 1, 5, 5, 1}}},
        {"a text whose attribute ends the map", printMap(2, 20, {constant(1, 6, 3, "AB"), constant(2, 20, 4, "WXYZ")}),
         1, {{1, 1, 0, 4, 1}}},
    };
    for (const Pieces& c : cases) {
        SCOPED_TRACE(c.shows);
        const std::vector<FieldCells> cells = printLineCells(c.map, true);
        std::vector<std::array<std::uint32_t, 5>> pieces;
        for (const PrintTextPiece& piece : printConstantPieces(c.map, c.map.fields[c.field], cells[c.field]))
            pieces.push_back({piece.row, piece.column, piece.offset, piece.width, piece.wrapped ? 1u : 0u});
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_FALSE(firstCellFault(c.map, cells).has_value());
    }
}

// The positions the line writer counts for its parts: a text's bytes and the shift codes of each
// run; a double-byte text's bytes and one pair. Without shift bytes in the data, the bytes alone.
TEST(PrintLineCells, TheLineCountsShiftCodesAroundEachRunWhereItHoldsThem) {
    LeadBytesInForce leadBytes({{0x81, 0xFE}});
    const std::string customer = korean("고객");
    struct Count {
        const char* shows;
        std::string text;
        std::uint32_t shifted, bytes;
    };
    const Count counts[] = {
        {"a single-byte text", "ABC", 3, 3},
        {"one run", "AB" + customer, 8, 6},
        {"two runs", customer + "X" + customer, 13, 9},
    };
    for (const Count& c : counts) {
        EXPECT_EQ(printTextPositions(c.text, true), c.shifted) << c.shows;
        EXPECT_EQ(printTextPositions(c.text, false), c.bytes) << c.shows;
    }
    EXPECT_EQ(printDoubleBytePositions(10, true), 12u);
    EXPECT_EQ(printDoubleBytePositions(10, false), 10u);
}

}  // namespace
