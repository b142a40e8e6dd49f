// The cells the format module gives each field of a map: constants in the map's own rows, going
// on in the next row and, past the map's last position, at row 1, column 1, their text converted
// whole (a mixed text with its shift codes on the host); variables where the field table places
// them on the device, so right of a map narrower than its device and below a map shorter than it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formatmodule/format_module_cells.h"
#include "tests/support/lead_bytes.h"

namespace {

// 가 in the Korean workstation code page; its lead bytes run from X'81' to X'FE'.
const std::string kGa = "\xB0\xA1";
const std::string kGaek = "\xB0\xED\xB0\xB4";  // 고객
const std::string kSo = "\x0E", kSi = "\x0F";

// A constant, with the flag given set (dbcs or mixed).
FieldShape constantField(std::uint32_t row, std::uint32_t column, std::uint32_t length, const std::string& text,
                         bool FieldShape::*flag = nullptr) {
    FieldShape field;
    field.row = row, field.column = column, field.length = length, field.text = text;
    if (flag != nullptr) field.*flag = true;
    return field;
}
FieldShape mixedField(std::uint32_t row, std::uint32_t column, std::uint32_t length, const std::string& text) {
    return constantField(row, column, length, text, &FieldShape::mixed);
}
FieldShape dbcsField(std::uint32_t row, std::uint32_t column, std::uint32_t length, const std::string& text) {
    return constantField(row, column, length, text, &FieldShape::dbcs);
}
FieldShape variableField(std::uint32_t row, std::uint32_t column, std::uint32_t length) {
    FieldShape field = constantField(row, column, length, "", &FieldShape::variable);
    field.name = "V";
    return field;
}

// A variable without a name, which shows its text as a constant does.
FieldShape namelessField(std::uint32_t row, std::uint32_t column, std::uint32_t length, const std::string& text) {
    FieldShape field = constantField(row, column, length, text, &FieldShape::variable);
    field.name = "";
    return field;
}

MapShape mapOf(std::uint32_t rows, std::uint32_t cols, std::uint32_t deviceCols, const FieldShape& field,
               bool print = false) {
    MapShape map;
    map.name = "M";
    map.rows = rows;
    map.cols = cols;
    map.startRow = map.startCol = 1;
    map.print = print;
    map.devices = {DeviceShape{print ? 255u : std::max(rows, 24u), deviceCols, print}};
    map.fields = {field};
    return map;
}

MapShape fromRow(std::uint32_t row, MapShape map) {
    map.startRow = row;
    return map;
}

MapShape floating(MapShape map) {
    map.startRow = map.startCol = 0;
    return map;
}

struct Run {
    std::uint32_t row, column;
    std::string bytes;
    bool attribute;
};

std::string shown(const std::vector<CellRun>& runs) {
    std::string text;
    for (const CellRun& run : runs)
        text += "(" + std::to_string(run.row) + "," + std::to_string(run.column) + (run.attribute ? ",@" : "") + ":" +
                run.bytes + ")";
    return text;
}

struct Case {
    const char* what;
    MapShape map;
    ModuleCodePage codePage;
    std::vector<Run> runs;  // the attribute's bytes are left unchecked
    std::optional<CellFault::Kind> fault;
};

}  // namespace

TEST(FormatModuleCells, EachFieldTakesTheCellsTheModulePlacesItIn) {
    LeadBytesInForce leadBytes({{0x81, 0xFE}});
    using Kind = CellFault::Kind;
    const auto host = ModuleCodePage::host;
    const auto workstation = ModuleCodePage::workstation;
    const Case cases[] = {
        {"a constant within its row", mapOf(4, 40, 80, constantField(1, 10, 5, "TITLE")), host,
         {{1, 10, "", true}, {1, 11, "TITLE", false}}, std::nullopt},
        {"blanks around a constant's text are skipped", mapOf(4, 40, 80, constantField(2, 5, 9, "  AB C")), host,
         {{2, 5, "", true}, {2, 8, "AB C", false}}, std::nullopt},
        {"a constant across a row's end goes on in the next row", mapOf(3, 40, 80, constantField(1, 38, 6, "WRAPIT")),
         host, {{1, 38, "", true}, {1, 39, "WR", false}, {2, 1, "APIT", false}}, std::nullopt},
        {"a constant past the map's last position goes on at row 1, column 1",
         mapOf(2, 40, 40, constantField(2, 38, 6, "WRAPIT")), host,
         {{2, 38, "", true}, {2, 39, "WR", false}, {1, 1, "APIT", false}}, std::nullopt},
        {"a mixed constant past the map's last position keeps its wrapped byte, shift codes counted",
         mapOf(2, 20, 80, mixedField(2, 11, 10, kGa + "ABER5Y")), host,
         {{2, 11, "", true}, {2, 12, kSo + kGa + kSi + "ABER5", false}, {1, 1, "Y", false}}, std::nullopt},
        {"the same constant in the workstation's bytes ends inside the map",
         mapOf(2, 20, 80, mixedField(2, 11, 10, kGa + "ABER5Y")), workstation,
         {{2, 11, "", true}, {2, 12, kGa + "ABER5Y", false}}, std::nullopt},
        {"a blank beside a run takes its shift code", mapOf(2, 40, 80, mixedField(1, 1, 8, "A " + kGaek + " B")), host,
         {{1, 1, "", true}, {1, 2, "A" + kSo + kGaek + kSi + "B", false}}, std::nullopt},
        {"a mixed run across a row's end is cut", mapOf(3, 40, 80, mixedField(1, 35, 8, "AB" + kGaek)), host,
         {{1, 35, "", true}, {1, 36, "AB" + kSo + kGaek.substr(0, 2), false}, {2, 1, kGaek.substr(2) + kSi, false}},
         Kind::cutsCharacter},
        {"a double-byte constant whose row's end falls inside a character",
         mapOf(3, 40, 80, dbcsField(1, 35, 8, kGaek + kGaek)), workstation,
         {{1, 35, "", true}, {1, 36, kGaek + kGaek.substr(0, 1), false}, {2, 1, kGaek.substr(1), false}},
         Kind::cutsCharacter},
        {"a variable on a device as wide as its map goes on in the next row",
         mapOf(2, 80, 80, variableField(1, 70, 20)), host,
         {{1, 70, "", true}, {1, 71, std::string(10, '#'), false}, {2, 1, std::string(10, '#'), false}},
         std::nullopt},
        {"a variable past a narrow map's right edge stands right of it on a wider device",
         mapOf(4, 40, 80, variableField(1, 30, 20)), host,
         {{1, 30, "", true}, {1, 31, std::string(10, '#'), false}, {1, 41, std::string(10, '#'), false}},
         Kind::rightOfMap},
        {"a variable whose attribute stands in a narrow map's last column has it right of the map",
         mapOf(4, 40, 80, variableField(1, 40, 5)), host, {{1, 80, "", true}, {2, 1, "#####", false}},
         Kind::rightOfMap},
        {"a variable past a short map's last position stands below it",
         mapOf(2, 80, 80, variableField(2, 77, 5)), host,
         {{2, 77, "", true}, {2, 78, "###", false}, {3, 1, "##", false}}, Kind::belowMap},
        {"a variable past the last position of a map that fills its device goes on at its first",
         mapOf(24, 80, 80, variableField(24, 79, 5)), host,
         {{24, 79, "", true}, {24, 80, "#", false}, {1, 1, "####", false}}, std::nullopt},
        {"the same map floating, whose first row may stand lower on the device",
         floating(mapOf(24, 80, 80, variableField(24, 79, 5))), host,
         {{24, 79, "", true}, {24, 80, "#", false}, {25, 1, "####", false}}, Kind::belowMap},
        {"a variable of a print map narrower than its printer stands right of it",
         mapOf(4, 60, 132, variableField(1, 55, 8), true), host,
         {{1, 55, "", true}, {1, 56, "#####", false}, {1, 61, "###", false}}, Kind::rightOfMap},
        {"a variable whose attribute stands at a short map's last position has it at the device's last",
         mapOf(2, 40, 80, variableField(2, 40, 4)), workstation, {{24, 80, "", true}, {1, 1, "####", false}},
         Kind::belowMap},
        {"the same on a map as wide as its device but shorter", mapOf(5, 40, 40, variableField(5, 40, 1)), host,
         {{24, 40, "", true}, {1, 1, "#", false}}, Kind::belowMap},
        {"a map that fills its device holds that attribute in its own last position",
         mapOf(24, 80, 80, variableField(24, 80, 4)), host, {{24, 80, "", true}, {1, 1, "####", false}},
         std::nullopt},
        {"a variable without a name at a short map's last position shows its text from the map's first, as a "
         "constant there does",
         mapOf(12, 80, 80, namelessField(12, 80, 3, "VWX")), host, {{12, 80, "", true}, {1, 1, "VWX", false}},
         std::nullopt},
        {"a variable without a name near the map's last position goes on at its first",
         mapOf(24, 80, 80, namelessField(24, 78, 3, "VWX")), host,
         {{24, 78, "", true}, {24, 79, "VW", false}, {1, 1, "X", false}}, std::nullopt},
        {"a map lower on its device has the position before its first above it",
         fromRow(3, mapOf(22, 80, 80, variableField(22, 80, 4))), host, {{0, 80, "", true}, {1, 1, "####", false}},
         Kind::belowMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FieldCells> cells = formatModuleCells(c.map, c.codePage);
        ASSERT_EQ(cells.size(), 1u);
        const std::vector<CellRun>& runs = cells[0].runs;
        ASSERT_EQ(runs.size(), c.runs.size()) << shown(runs);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].row, c.runs[i].row) << shown(runs);
            EXPECT_EQ(runs[i].column, c.runs[i].column) << shown(runs);
            EXPECT_EQ(runs[i].attribute, c.runs[i].attribute) << shown(runs);
            if (!c.runs[i].attribute) {
                EXPECT_EQ(runs[i].bytes, c.runs[i].bytes) << shown(runs);
            }
        }
        const std::optional<CellFault> fault = firstCellFault(c.map, cells);
        ASSERT_EQ(fault.has_value(), c.fault.has_value()) << shown(runs);
        if (fault) {
            EXPECT_EQ(fault->kind, *c.fault);
        }
    }
}

// A map laid out for two devices: a field's cells come from the device that puts it out of place.
TEST(FormatModuleCells, AFieldOutOfPlaceOnOneDeviceIsOutOfPlace) {
    MapShape map = mapOf(4, 40, 40, variableField(1, 30, 20));
    map.devices.push_back(DeviceShape{24, 80, false});
    const std::vector<FieldCells> cells = formatModuleCells(map, ModuleCodePage::host);
    const std::optional<CellFault> fault = firstCellFault(map, cells);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, CellFault::Kind::rightOfMap);
    EXPECT_EQ(fault->at.column, 41u);

    map.devices.front().cols = 80;
    map.fields.front().column = 20;  // data in columns 21 to 40 on every device
    EXPECT_FALSE(firstCellFault(map, formatModuleCells(map, ModuleCodePage::host)));
}

// Devices of one width and other rows: past the map's last position, the screen of the map's own
// size goes on at the map's first, the taller one below the map.
TEST(FormatModuleCells, DevicesOfOneWidthAndOtherRowsAreEachLaidOut) {
    MapShape map = mapOf(24, 80, 80, variableField(24, 79, 5));
    EXPECT_FALSE(firstCellFault(map, formatModuleCells(map, ModuleCodePage::host)));
    map.devices.push_back(DeviceShape{32, 80, false});
    const std::optional<CellFault> fault = firstCellFault(map, formatModuleCells(map, ModuleCodePage::host));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, CellFault::Kind::belowMap);
    EXPECT_EQ(fault->at.row, 25u);
    EXPECT_EQ(fault->at.column, 1u);
}

// The writers' positions: a variable's data begin after its attribute, wrapping at the map's
// edges, and its attribute is counted on the device; a constant wraps where its text passes the
// map's last position.
TEST(FormatModuleCells, TheWritersPositionsComeFromTheLayout) {
    struct Place {
        const char* what;
        std::uint32_t row, column;
        std::uint32_t dataRow, dataColumn;
        std::int64_t attributeOn80;
    };
    const Place places[] = {
        {"inside a row", 3, 8, 3, 9, 2 * 80 + 7},
        {"in the map's last column", 1, 40, 2, 1, 79},
        {"at the map's last position", 4, 40, 1, 1, -1},
        {"row and column 0", 0, 0, 1, 2, 0},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        const GridPlace data = variableDataStart(p.row, p.column, 4, 40);
        EXPECT_EQ(data.row, p.dataRow);
        EXPECT_EQ(data.column, p.dataColumn);
        EXPECT_EQ(variableAttributeOnDevice(data, 80), p.attributeOn80);
    }
    // 2 rows of 40: the attribute at position 77 with 6 positions after it keeps 2 in the map.
    EXPECT_EQ(wrapSplitOf(77, 6, 80), 2u);
    EXPECT_EQ(wrapSplitOf(77, 2, 80), std::nullopt);
    EXPECT_EQ(wrapSplitOf(77, 3, 80), 2u);  // its last position is the map's first
    EXPECT_EQ(wrapSplitOf(0, 100, 80), std::nullopt);
}
