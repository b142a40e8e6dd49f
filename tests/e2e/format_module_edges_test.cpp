// Maps at the edges of their devices in the format module: a variable of a print map narrower
// than its printer (in a group with a terminal map) or of a terminal map shorter than its device
// is refused at its column where the module would put it right of or below the map, and the
// column the refusal names generates a module whose screens show every field inside its map; a
// mixed constant that runs past the map's last position keeps its wrapped bytes at row 1.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/definition_cases.h"
#include "tests/support/map_layout_player.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

json variableField(unsigned row, unsigned column, unsigned length, const std::string& name) {
    return {{"row", row}, {"column", column}, {"length", length}, {"variable", {{"name", name}}}};
}
json constantField(unsigned row, unsigned column, unsigned length, const std::string& text) {
    return {{"row", row}, {"column", column}, {"length", length}, {"text", text}, {"protected", true}};
}

json mapOf(const std::string& name, const std::string& device, unsigned rows, unsigned cols, const json& fields) {
    return {{"map",
             {{"name", name}, {"group", "G1"}, {"rows", rows}, {"cols", cols}, {"startRow", 1}, {"startCol", 1},
              {"devices", {device}}, {"fields", fields}}}};
}

// The group G1 of the maps given, generated on the target.
json groupRun(const std::string& target, const json& maps) {
    json control = {{"targSys", target},
                    {"language", "ENU"},
                    {"targetNLS", "KOR"},
                    {"mbrName", "G1"},
                    {"convTableName", "ZQNCVKOR"},
                    {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                    {"symbolicParameters", {{{"name", "QYZENV"}, {"value", target}}}}};
    json members = maps;
    members.push_back({{"mapGroup", {{"name", "G1"}}}});
    return {{"tasks", {{{"control", control}}, {{"define", {{"members", members}}}}, {{"genMapGroup", "G1"}}}}};
}

map_layout::Bytes fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return map_layout::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The played map of that name in the group's format module (a host object deck).
map_layout::PlayedMap playedMap(const std::filesystem::path& out, const std::string& name) {
    for (map_layout::PlayedMap& map : map_layout::playModule(fileBytes(out / "G1FM.FMT"), map_layout::ModuleForm::deck))
        if (map.name == name) return map;
    ADD_FAILURE() << "no map " << name << " in the module";
    return {};
}

// Every COBOL program of the run passes GnuCOBOL's check; returns how many there are.
int expectProgramsCompile(const std::filesystem::path& out, const std::string& target) {
    int programs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out))
        if (entry.path().extension() == ".CBL") {
            ++programs;
            EXPECT_EQ(cobolDiagnosticsText(entry.path(), dialectOf(target), isMonitorTarget(target)), "")
                << entry.path();
        }
    return programs;
}

class FormatModuleEdges : public ZqngenTest {};
}  // namespace

// The issue's maps: a refusal at fields[0].column names a column; with it the group generates and
// the module shows the variable's attribute and data inside the map, later constants on their rows.
TEST_F(FormatModuleEdges, AVariablePastTheMapIsRefusedAndTheNamedColumnGenerates) {
    const std::string place = "run.json: tasks[1].define.members[0].map.fields[0].column: ";
    struct Case {
        const char* what;
        const char* target;
        json map;  // its fields[0] is the variable
        bool withTerminalMap;
        const char* refusal;
        unsigned fixedColumn;
        map_layout::Screen screen;  // of the map with the named column
    };
    const Case cases[] = {
        {"a print map of 60 columns on its printer of 132, in a group with a terminal map", "ZVDTL",
         mapOf("PM", "PRINTER", 4, 60, {variableField(1, 55, 8, "PV"), constantField(3, 1, 5, "TOTAL")}), true,
         "the variable field PV at row 1, column 55 of map PM: the format module puts it at row 1, columns 61 to 63, "
         "right of the map's last column 60; give the field column 52 or a length of 5",
         52, {std::string(51, ' ') + "@########", "", "@TOTAL", ""}},
        {"a terminal map of 2 rows on its device of 24", "HXATXMR",
         mapOf("SM", "6812-2", 2, 80, {variableField(2, 77, 5, "VS"), constantField(1, 10, 4, "NAME")}), false,
         "the variable field VS at row 2, column 77 of map SM: the format module puts it at row 3, columns 1 to 2, "
         "below the map's last row 2; give the field column 75 or a length of 3",
         75, {std::string(9, ' ') + "@NAME", std::string(74, ' ') + "@#####"}},
        {"a variable whose attribute stands at the last position of a map shorter than its device", "HXATXMR",
         mapOf("LM", "6812-2", 2, 80, {variableField(2, 80, 3, "VL"), constantField(1, 10, 4, "NAME")}), false,
         "the variable field VL at row 2, column 80 of map LM: the format module puts it at row 24, column 80, "
         "below the map's last row 2; give the field column 77",
         77, {std::string(9, ' ') + "@NAME", std::string(76, ' ') + "@###"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json maps = json::array({c.map});
        if (c.withTerminalMap) maps.push_back(mapOf("TM", "6812-2", 2, 80, json::array({constantField(1, 1, 4, "NAME")})));
        json run = groupRun(c.target, maps);
        checkDefinitionCase(dir, run, kRefusedByReader, place + c.refusal, c.what);

        run["tasks"][1]["define"]["members"][0]["map"]["fields"][0]["column"] = c.fixedColumn;
        checkDefinitionCase(dir, run, 0, "ZQN0022I", c.what);
        const map_layout::PlayedMap played = playedMap(dir / "out", c.map["map"]["name"].get<std::string>());
        EXPECT_EQ(map_layout::trimmed(played.screen), c.screen);
        EXPECT_TRUE(played.problems.empty()) << played.problems.front();
        // A print map's group gets its mapping program.
        const int programs = expectProgramsCompile(dir / "out", c.target);
        if (c.map["map"]["devices"][0] == "PRINTER") {
            EXPECT_GT(programs, 0);
        }
        std::filesystem::remove_all(dir / "out");
    }
}

// A variable whose attribute stands at the last position of a map that fills its device: its data
// go on at the map's first position, and the position before the device's first, where the field
// table puts the attribute, is the device's last, the map's own.
TEST_F(FormatModuleEdges, AVariableAtTheLastPositionOfAMapFillingItsDeviceGenerates) {
    const json run = groupRun("HXATXMR", json::array({mapOf("FM", "6812-2", 24, 80,
                                                            {constantField(1, 10, 4, "NAME"), variableField(24, 80, 3, "VL")})}));
    checkDefinitionCase(dir, run, 0, "ZQN0022I", "the variable at the map's last position");
    const map_layout::PlayedMap played = playedMap(dir / "out", "FM");
    ASSERT_EQ(played.screen.size(), 24u);
    EXPECT_EQ(map_layout::trimmed(played.screen)[0], "###      @NAME");
    EXPECT_EQ(played.screen[23], std::string(79, ' ') + "@");
    EXPECT_TRUE(played.problems.empty()) << played.problems.front();
}

// "가ABER5Y" at row 2, column 11 of a 2×20 map, in a mixed field of 10: with its shift codes the
// text takes the field's 10 positions, 12 to 21, so its last byte Y goes on at row 1, column 1.
TEST_F(FormatModuleEdges, AMixedConstantPastTheMapsLastPositionKeepsItsWrappedPart) {
    json constant = constantField(2, 11, 10, "가ABER5Y");
    constant["mixed"] = true;
    const json run = groupRun("HXATXMR", json::array({mapOf("WM", "6812-2", 2, 20,
                                                            {variableField(1, 4, 3, "V1"), constant})}));
    checkDefinitionCase(dir, run, 0, "ZQN0022I", "the mixed constant");
    const map_layout::PlayedMap played = playedMap(dir / "out", "WM");
    ASSERT_EQ(played.screen.size(), 2u);
    EXPECT_EQ(map_layout::trimmed(played.screen)[0], "Y  @###");
    // Row 2: the attribute in column 11, the shift-out, the character's two bytes and the shift-in
    // in 12 to 15, then ABER5 up to the map's last column.
    EXPECT_EQ(played.screen[1].substr(10, 1), "@");
    EXPECT_EQ(played.screen[1].substr(15), "ABER5");
    EXPECT_TRUE(played.problems.empty()) << played.problems.front();
}
