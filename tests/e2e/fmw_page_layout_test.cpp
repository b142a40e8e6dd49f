// Maps of a group whose FMW source is written (QDBVS, QDBBMP with genMspFmw): the reader
// refuses, at the field's column, a field that the source would lay out of the map or in part
// not at all, naming a column with which the source holds it; with that column the group
// generates. Texts the source holds are written whole: a run of double-byte characters that
// begins a row, and a text that goes on at the map's first position.
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/codepage_conversion.h"
#include "tests/support/definition_cases.h"
#include "tests/support/test_paths.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

json constant(int row, int column, int length, const std::string& text, bool mixed = false) {
    json field = {{"row", row}, {"column", column}, {"length", length}, {"text", text}, {"protected", true}};
    if (mixed) field["mixed"] = true;
    return field;
}

// The group ORDGP of the map ORDMAP of `rows` × `cols` at row 1, column `startCol` of its device
// (a terminal of 24 × 80 unless named; `otherDevice` a second device of the map, if any), with
// `fields` and room for the hidden fields on the map's last row.
json mapGroupRun(const std::string& target, int rows, int cols, int startCol, const json& fields,
                 const std::string& device = "6812-2", const std::string& options = "TYPE=(6810,2),FEAT=IGNORE",
                 const std::string& otherDevice = "") {
    json devices = {{{"device", device}, {"options", options}}}, mapDevices = {device};
    if (!otherDevice.empty()) {
        devices.push_back({{"device", otherDevice}});
        mapDevices.push_back(otherDevice);
    }
    const json control = {{"targSys", target},
                          {"targetNLS", "ENU"},
                          {"language", "ENU"},
                          {"mbrName", "ORDGP"},
                          {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                          {"convTableName", "ZQNCVKOR"},
                          {"genMspFmw", true},
                          {"devices", devices},
                          {"symbolicParameters",
                           {{{"name", "QYZENV"}, {"value", target == "QDB/VS" ? "QDBVS" : target}}}}};
    json all = fields;  // a list
    all.push_back({{"row", rows}, {"column", 3}, {"length", 8}, {"text", std::string(8, ' ')}, {"protected", true},
                   {"intensity", "DARK"}});
    all.push_back({{"row", rows}, {"column", 13}, {"length", 1}, {"text", " "}});
    const json members = json::array(
        {{{"map",
           {{"name", "ORDMAP"}, {"group", "ORDGP"}, {"rows", rows}, {"cols", cols}, {"startRow", 1},
            {"startCol", startCol}, {"devices", mapDevices}, {"fields", all}}}},
         {{"mapGroup", {{"name", "ORDGP"}}}}});
    return {{"tasks", {{{"control", control}}, {{"define", {{"members", members}}}}, {{"genMapGroup", "ORDGP"}}}}};
}

std::string ibm933(const std::string& utf8) {
    std::string bytes;
    EXPECT_TRUE(platform::convertCodePage("UTF-8", "IBM933", utf8.data(), utf8.size(), bytes)) << utf8;
    return bytes;
}

bool holds(const std::string& part, const std::string& bytes) { return part.find(bytes) != std::string::npos; }

class FmwPageRefusals : public ZqngenTest {};
}  // namespace

// Refused at the field's column with the column the source holds it at; the group generates with it.
TEST_F(FmwPageRefusals, RefusedAtTheFieldsColumnAndTheNamedColumnIsTaken) {
    struct Case {
        const char* what;
        int rows, cols, startCol;
        json field;
        std::string message;
        std::string device = "6812-2", options = "TYPE=(6810,2),FEAT=IGNORE", otherDevice = "";
    };
    const Case cases[] = {
        {"a text past the last position of a map covering its device from its first position", 24, 80, 1,
         constant(24, 77, 5, "ABCDE"),
         "map.fields[0].column: the constant field \"ABCDE\" at row 24, column 77 of map ORDMAP: the FMW source "
         "leaves 1 of its bytes out; give the field column 75"},
        {"a mixed label whose shift-out would end its row", 8, 40, 20, constant(5, 35, 10, "ABCD고객", true),
         "map.fields[0].column: the constant field \"ABCD고객\" at row 5, column 35 of map ORDMAP"},
        {"a variable past the right edge of a print map narrower than its printer", 4, 60, 1,
         json{{"row", 1}, {"column", 55}, {"length", 8}, {"variable", {{"name", "PV"}}}},
         "map.fields[0].column: the variable field PV at row 1, column 55 of map ORDMAP: the FMW source puts it at "
         "row 1, columns 56 to 63, right of the map's last column 60; give the field column 52",
         "PRINTER", "TYPE=(6811,1)"},
        {"a text across its row's end on a map as wide as one of its devices and narrower than the other", 4, 40, 1,
         constant(1, 35, 7, "ABCDEF"),
         "map.fields[0].column: the constant field \"ABCDEF\" at row 1, column 35 of map ORDMAP: the FMW source puts "
         "it at row 1, columns 36 to 41, right of the map's last column 40; give the field column 34",
         "6812-2", "TYPE=(6810,2),FEAT=IGNORE", "6821-2"},
        {"an outlined text whose literal's trailing blanks cross its row's end on such a map", 5, 40, 1,
         [] {
             json field = constant(3, 31, 12, "D9A PC5 L");
             field["outlineLeft"] = true;
             return field;
         }(),
         "map.fields[0].column: the constant field \"D9A PC5 L\" at row 3, column 31 of map ORDMAP: the FMW source "
         "puts it at row 3, columns 32 to 43, right of the map's last column 40; give the field column 28 or a length "
         "of 9",
         "6812-2", "TYPE=(6810,2),FEAT=IGNORE", "6821-2"},
    };
    for (const Case& c : cases) {
        for (const char* target : {"QDB/VS", "QDBBMP"}) {
            const std::string what = std::string(c.what) + " on " + target;
            const auto run = [&](const json& field) {
                return mapGroupRun(target, c.rows, c.cols, c.startCol, json::array({field}), c.device, c.options,
                                   c.otherDevice);
            };
            const ZqngenResult refused = runDefinitionCase(dir, run(c.field), kRefusedByReader, c.message, what);
            EXPECT_FALSE(std::filesystem::exists(dir / "out")) << what;
            std::smatch fix;
            ASSERT_TRUE(std::regex_search(refused.err, fix, std::regex("give the field column (\\d+)"))) << refused.err;
            json fixed = c.field;
            fixed["column"] = std::stoi(fix[1]);
            checkDefinitionCase(dir, run(fixed), 0, "ZQN0009I", what + ", fixed");
        }
    }
}

// "ABCDE고객" at column 35 of an 8 × 40 window at column 20: ABCDE ends row 5, and the run 고객
// begins row 6 whole, between its shift codes.
TEST_F(FmwPageRefusals, AMixedLabelsRunOnTheNextRowIsWrittenWhole) {
    checkDefinitionCase(dir, mapGroupRun("QDB/VS", 8, 40, 20, json::array({constant(5, 35, 11, "ABCDE고객", true)})), 0, "ZQN0022I",
                        "ABCDE고객");
    const std::string fmw = fileText(dir / "out/ORDGP.FMW");
    EXPECT_TRUE(holds(fmw, "\x7D\xC1\xC2\xC3\xC4\xC5\x7D")) << "'ABCDE'";
    EXPECT_TRUE(holds(fmw, "\x7D" + ibm933("고객") + "\x7D")) << "the run whole";
    EXPECT_EQ(ibm933("고객"), "\x0E\x89\xA1\x88\x82\x0F");
}

// "가ABER5Y" at row 2, column 11 of a 2 × 20 map: the literal of row 2 ends with 5, and Y goes on
// at the map's first position.
TEST_F(FmwPageRefusals, AMixedConstantPastTheMapsLastPositionGoesOnAtItsFirst) {
    const json fields = json::array({constant(2, 11, 10, "가ABER5Y", true)});
    json definition = mapGroupRun("QDB/VS", 2, 20, 1, fields);
    // The hidden fields' room on the first row, clear of the map's first position.
    json& all = definition["tasks"][1]["define"]["members"][0]["map"]["fields"];
    all[1]["row"] = 1;
    all[2]["row"] = 1;
    checkDefinitionCase(dir, definition, 0, "ZQN0022I", "가ABER5Y");
    const std::string fmw = fileText(dir / "out/ORDGP.FMW");
    EXPECT_TRUE(holds(fmw, "\x7D" + ibm933("가") + "\xC1\xC2\xC5\xD9\xF5\x7D")) << "row 2";
    // DFLD 'Y',POS=(1,1)
    EXPECT_TRUE(holds(fmw, "\xC4\xC6\xD3\xC4\x40\x7D\xE8\x7D\x6B\xD7\xD6\xE2\x7E\x4D\xF1\x6B\xF1\x5D")) << "Y at (1,1)";
}
