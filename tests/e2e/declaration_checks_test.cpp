// Definitions whose program would use a data item it cannot declare are refused with the map,
// field or application and the place: a variable map field of length 0, two maps of a group that
// the group's map directory cannot tell apart, a map or record a called application receives twice. Made right, the same definition gives a program that
// declares what it uses and passes the compiler's check.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using namespace small_definition;

constexpr int kRefusedByReader = 2;

// The called application APP on HXABATCH receives the map M1 of its group G1 and the record W;
// its process is P. M1 has a numeric variable V1 and a text variable V2.
json baseDefinition() {
    const json record = {{"name", "W"}, {"recordType", "WORKSTOR"}, {"items", json::array({item("TEN", 10, "CHA")})}};
    const json map = json::parse(R"({"name": "M1", "group": "G1", "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
        "fields": [{"row": 1, "column": 1, "length": 4, "text": "NAME", "protected": true},
                   {"row": 1, "column": 7, "length": 5, "numericData": true, "variable": {"name": "V1", "editOrder": 1}},
                   {"row": 2, "column": 7, "length": 3, "variable": {"name": "V2", "editOrder": 2}}]})");
    const json process = {{"name", "P"}, {"procOption", "EXECUTE"}, {"statements", json::array()}};
    json result = definition("HXABATCH", json::array(),
                             json::array({{{"mapGroup", {{"name", "G1"}}}},
                                          {{"map", map}},
                                          {{"record", record}},
                                          {{"process", process}}}),
                             json::array({{{"name", "P"}}}));
    application(result)["appType"] = "CALLED";
    application(result)["mapGroupName"] = "G1";
    application(result)["callParameters"] = json::parse(R"([{"kind": "MAP", "name": "M1"}, {"kind": "RECORD", "name": "W"}])");
    return result;
}

json& field(json& definition, int index) { return members(definition)[1]["map"]["fields"][index]; }
json& parameters(json& definition) { return application(definition)["callParameters"]; }

struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* message;  // a line of standard error that says what is wrong; none when generated
};

const Case kCases[] = {
    {"the definition as it stands", [](json&) {}, nullptr},
    {"a numeric variable field of length 0", [](json& d) { field(d, 1)["length"] = 0; },
     "members[1].map.fields[1].length: the numeric variable field V1 at row 1, column 7 of map M1 has length 0; a "
     "numeric field needs at least one digit"},
    {"a numeric variable field without a length", [](json& d) { field(d, 1).erase("length"); },
     "members[1].map.fields[1]: the numeric variable field V1 at row 1, column 7 of map M1 has length 0"},
    {"a text variable field of length 0", [](json& d) { field(d, 2)["length"] = 0; },
     "members[1].map.fields[2].length: the text variable field V2 at row 2, column 7 of map M1 has length 0; a "
     "text field needs at least one character"},
    {"two maps of the group whose names begin with the same 8 characters",
     [](json& d) {
         for (const char* name : {"PAYMENTS1", "PAYMENTS2"}) {
             json map = members(d)[1];
             map["map"]["name"] = name;
             members(d).push_back(map);
         }
     },
     ".map.name: maps PAYMENTS1 and PAYMENTS2 of map group G1 both have the name PAYMENTS in the group's map "
     "directory, which holds the first 8 characters of a map's name"},
    {"a map received twice", [](json& d) { parameters(d).push_back(json::parse(R"({"kind": "MAP", "name": "M1"})")); },
     "callParameters[2]: application APP receives \"M1\" twice: it is also its call parameter 1"},
    {"a record received twice", [](json& d) { parameters(d).push_back(json::parse(R"({"kind": "RECORD", "name": "W"})")); },
     "callParameters[2]: application APP receives \"W\" twice: it is also its call parameter 2"},
};

class DeclarationChecks : public ZqngenTest {};
}  // namespace

TEST_F(DeclarationChecks, ADefinitionWhoseProgramCouldNotDeclareAnItemIsRefused) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        json definition = baseDefinition();
        c.change(definition);
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        if (c.message == nullptr) {
            ASSERT_EQ(result.status, 0) << result.err << result.out;
            EXPECT_EQ(unexplainedNames(partLines(dir / "out/APP.CBL", LineTags::Cut)), std::vector<std::string>{});
            EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
            continue;
        }
        EXPECT_EQ(result.status, kRefusedByReader) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out/APP.CBL"));
    }
}
