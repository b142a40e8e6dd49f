// Definitions the generator would take on trust: fields outside their map, over each other or
// longer than it, a map larger than its devices, names that cannot be a program's or a file's
// name, members that applications and maps name but no member defines (help map groups, help
// maps, additional members, table options, edit routines, map groups) and groups without maps.
// Each is refused with its map, field or member and the value, and nothing is written: what the
// reader sees ends the run before it starts (exit status 2, no output folder), what only the
// analysis knows (the device's size) ends it before the first part (return code 12).
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;
constexpr int kSevere = 12;

// A map group G1 on the midrange target with the terminal map M1 (24 rows, 80 columns): the
// constant "NAME" at row 1, column 1 (its attribute there, its text in columns 2 to 5) and the
// variable V1 at row 1, column 7; beside it the application APP with an additional table T1 and
// an option for it. Made right, every case below generates G1.
json baseDefinition() {
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "RXMDS", "language": "ENU", "genOut": "out", "mbrName": "G1", "genVersion": "V1",
                   "reservedWordsFileName": "ZQNRES.WRD", "decimalPoint": ".",
                   "symbolicParameters": [{"name": "QYZENV", "value": "RXMDS"}]}},
      {"define": {"members": [
        {"table": {"name": "T1", "columns": [{"name": "C1", "level": 3, "bytes": 2, "dataType": "CHA"}],
                   "rows": [["AA"]]}},
        {"map": {"name": "M1", "group": "G1", "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
                 "devices": ["6812-2"],
                 "fields": [{"row": 1, "column": 1, "length": 4, "text": "NAME", "protected": true},
                            {"row": 1, "column": 7, "length": 5, "variable": {"name": "V1", "editOrder": 1}}]}},
        {"mapGroup": {"name": "G1"}},
        {"application": {"name": "APP", "appType": "MAINBATCH",
                         "additionalMembers": [{"kind": "TABLE", "name": "T1"}],
                         "tableOptions": [{"table": "T1", "keepAfterUse": true}]}}]}},
      {"genMapGroup": "G1"}]})");
}

json& control(json& definition) { return definition["tasks"][0]["control"]; }
json& members(json& definition) { return definition["tasks"][1]["define"]["members"]; }
json& member(json& definition, int index, const char* kind) { return members(definition)[index][kind]; }
json& map(json& definition) { return member(definition, 1, "map"); }
json& field(json& definition, int index) { return map(definition)["fields"][index]; }
json& application(json& definition) { return member(definition, 3, "application"); }
// V1 is edited by the routine `name` of edit type `type` (3 a table, 4 a statement group).
void editRoutine(json& definition, int type, const char* name) {
    json& variable = field(definition, 1)["variable"];
    variable["editType"] = type;
    variable["generalEdits"] = {{"editRoutine", name}};
}

// V1 numbered `first`, and its occurrence 2 in row 2.
void addSecondOccurrence(json& definition, int first) {
    field(definition, 1)["variable"]["occurrence"] = first;
    map(definition)["fields"].push_back(
        {{"row", 2}, {"column", 7}, {"length", 5}, {"variable", {{"name", "V1"}, {"occurrence", 2}}}});
}

struct Case {
    const char* what;
    std::function<void(json&)> change;
    int status;           // 0: the group is generated
    const char* message;  // a line of standard error that says what is wrong
};

const Case kCases[] = {
    {"the definition as it stands", [](json&) {}, 0, "Format module G1FM of map group G1 has been generated."},
    {"fields that touch", [](json& d) { field(d, 1)["column"] = 6; }, 0, "has been generated"},
    {"a field whose text runs on at the map's first position",
     [](json& d) { field(d, 0)["column"] = 3, field(d, 1)["row"] = 24, field(d, 1)["column"] = 79, field(d, 1)["length"] = 3; },
     0, "has been generated"},
    {"a variable field below its map", [](json& d) { field(d, 1)["row"] = 1001; }, kRefusedByReader,
     "members[1].map.fields[1]: the variable field V1 at row 1001, column 7 lies outside map M1 of 24 rows and 80 columns"},
    {"a variable field right of its map", [](json& d) { field(d, 1)["column"] = 81; }, kRefusedByReader,
     "the variable field V1 at row 1, column 81 lies outside map M1"},
    {"a constant in row 0, which counts as row 1", [](json& d) { field(d, 0)["row"] = 0; }, 0, "has been generated"},
    {"a variable of two occurrences", [](json& d) { addSecondOccurrence(d, 1); }, 0, "has been generated"},
    {"a variable of two occurrences without its first", [](json& d) { addSecondOccurrence(d, 3); }, kRefusedByReader,
     "members[1].map.fields[1]: the variable V1 of map M1 has 2 fields and none is its occurrence 1, which holds the "
     "variable's edits"},
    {"a negative occurrence", [](json& d) { field(d, 1)["variable"]["occurrence"] = -1; }, kRefusedByReader,
     "members[1].map.fields[1].variable.occurrence: the variable field V1 of map M1 gives the occurrence -1: "
     "occurrences are numbered from 1"},
    {"a field longer than a map of one position",
     [](json& d) {
         map(d)["rows"] = 1, map(d)["cols"] = 1, map(d)["devices"] = {"PRINTER"};
         map(d)["fields"] = json::array({{{"row", 1}, {"column", 1}, {"length", 65535}, {"variable", {{"name", "V1"}}}}});
     },
     kRefusedByReader,
     "map.fields[0].length: the variable field V1 at row 1, column 1 of map M1 takes its attribute position and "
     "65535 more, 65536 in all; the map has 1 positions"},
    {"a variable whose attribute lies on the constant's text", [](json& d) { field(d, 1)["column"] = 5; },
     kRefusedByReader,
     "map.fields[1]: the variable field V1 at row 1, column 5 overlaps the constant field \"NAME\" at row 1, column 1 "
     "of map M1, which takes its attribute position and the 4 positions after it"},
    {"two fields at one position", [](json& d) { field(d, 1)["column"] = 1; }, kRefusedByReader,
     "overlaps the constant field \"NAME\" at row 1, column 1 of map M1"},
    {"a field that runs on over the first field",
     [](json& d) { field(d, 1)["row"] = 24, field(d, 1)["column"] = 78, field(d, 1)["length"] = 5; }, kRefusedByReader,
     "map.fields[0]: the constant field \"NAME\" at row 1, column 1 overlaps the variable field V1 at row 24, "
     "column 78 of map M1, which takes its attribute position and the 5 positions after it"},
    {"a map of 510 rows on a device of 24", [](json& d) { map(d)["rows"] = 510; }, kSevere,
     "ZQN0091S Map M1 in map group G1 of 510 rows and 80 columns is larger than each of its devices, such as 6812-2 "
     "of 24 rows and 80 columns."},
    {"a map of 81 columns on devices of 80", [](json& d) { map(d)["cols"] = 81, map(d)["devices"] = {"6812-2", "6812-3"}; },
     kSevere, "ZQN0091S Map M1 in map group G1 of 24 rows and 81 columns is larger than each of its devices"},
    {"a map of 30 rows on a device of 24 and one of 32",
     [](json& d) { map(d)["rows"] = 30, map(d)["devices"] = {"6812-2", "6812-3"}; }, 0, "has been generated"},
    {"a map of 24 rows that floats on a device of 24", [](json& d) { map(d)["startRow"] = 0; }, 0, "has been generated"},
    {"a table option that names nothing", [](json& d) { application(d)["tableOptions"][0]["table"] = "T9"; },
     kRefusedByReader,
     "application.tableOptions[0].table: the table option of application APP names the table \"T9\", which no table "
     "member defines"},
    {"a help map group that is defined", [](json& d) { application(d)["helpGroupName"] = "G1"; }, 0,
     "has been generated"},
    {"a help map group that names nothing", [](json& d) { application(d)["helpGroupName"] = "HG"; }, kRefusedByReader,
     "application.helpGroupName: the help map group of application APP names the map group \"HG\", which no "
     "mapGroup member defines"},
    {"an additional table that names nothing", [](json& d) { application(d)["additionalMembers"][0]["name"] = "T9"; },
     kRefusedByReader,
     "application.additionalMembers[0].name: an additional member of application APP names the table \"T9\", which "
     "no table member defines"},
    {"an additional record that names a table",
     [](json& d) { application(d)["additionalMembers"].push_back({{"name", "T1"}}); }, kRefusedByReader,
     "application.additionalMembers[1].name: an additional member of application APP names the record \"T1\", "
     "which no record member defines"},
    {"an additional record that is defined",
     [](json& d) {
         members(d).push_back({{"record", {{"name", "R1"}, {"recordType", "WORKSTOR"},
                                           {"items", {{{"name", "R1A"}, {"level", 3}, {"bytes", 2}, {"dataType", "CHA"}}}}}}});
         application(d)["additionalMembers"].push_back({{"kind", "RECORD"}, {"name", "R1"}});
     },
     0, "has been generated"},
    {"a help map that is defined", [](json& d) { map(d)["helpMap"] = "M1"; }, 0, "has been generated"},
    {"a help map that names nothing", [](json& d) { map(d)["helpMap"] = "M9"; }, kRefusedByReader,
     "map.helpMap: the help map of map M1 names the map \"M9\", which no map member defines"},
    {"a table edit that is defined", [](json& d) { editRoutine(d, 3, "T1"); }, 0, "has been generated"},
    {"a table edit that names nothing", [](json& d) { editRoutine(d, 3, "T9"); }, kRefusedByReader,
     "map.fields[1].variable.generalEdits.editRoutine: the edit routine of variable V1 of map M1 names the table "
     "\"T9\", which no table member defines"},
    {"a table edit without its routine", [](json& d) { field(d, 1)["variable"]["editType"] = 3; }, kRefusedByReader,
     "map.fields[1].variable: the edit routine of variable V1 of map M1 names the table \"\", which no table member "
     "defines"},
    {"a statement-group edit that is defined",
     [](json& d) {
         members(d).push_back({{"stmtGroup", {{"name", "SG1"}, {"statements", json::array()}}}});
         editRoutine(d, 4, "SG1");
     },
     0, "has been generated"},
    {"a statement-group edit that names a table", [](json& d) { editRoutine(d, 4, "T1"); }, kRefusedByReader,
     "the edit routine of variable V1 of map M1 names the statement group \"T1\", which no stmtGroup member defines"},
    {"a map group without maps", [](json& d) { members(d).push_back({{"mapGroup", {{"name", "G2"}}}}); },
     kRefusedByReader, "members[4].mapGroup: map group G2 has no maps: no map member names it as its group"},
    {"a map of a group that is not defined", [](json& d) { map(d)["group"] = "G9"; }, kRefusedByReader,
     "map.group: map M1 names the map group \"G9\", which no mapGroup member defines"},
    {"an application named with a quote", [](json& d) { application(d)["name"] = "DE'PT"; }, kRefusedByReader,
     "application.name: \"DE'PT\" cannot be the name of an application's program (PROGRAM-ID) and its parts: use 1 "
     "to 30 letters, digits and hyphens, a letter first and no hyphen last"},
    {"a double-byte application name",
     [](json& d) {
         control(d)["characterSet"] = {{"leadByteRanges", {{0xE0, 0xEF}}}};
         application(d)["name"] = "\xEF\xBC\xA4\xEF\xBC\xA5";
     },
     kRefusedByReader, "cannot be the name of an application's program (PROGRAM-ID) and its parts"},
    {"a name that begins with a digit", [](json& d) { application(d)["name"] = "1APP"; }, kRefusedByReader,
     "\"1APP\" cannot be the name of an application's program"},
    {"a name that ends in a hyphen", [](json& d) { application(d)["name"] = "APP-"; }, kRefusedByReader,
     "\"APP-\" cannot be the name of an application's program"},
    // A COBOL word of 30 characters, but the program holds its application's name in 8-byte fields.
    {"a name of 30 characters", [](json& d) { application(d)["name"] = "PAYROLL-APPLICATION-OF-THE-DAY"; },
     kRefusedByReader,
     "application.name: \"PAYROLL-APPLICATION-OF-THE-DAY\" is 30 characters long, and the application's program "
     "holds its name in fields of 8 bytes"},
    {"a name of 8 characters", [](json& d) { application(d)["name"] = "PAYROLL8"; }, 0, "has been generated"},
    {"a name of 31 characters", [](json& d) { application(d)["name"] = "PAYROLL-APPLICATION-OF-THE-DAYS"; },
     kRefusedByReader, "\"PAYROLL-APPLICATION-OF-THE-DAYS\" cannot be the name of an application's program"},
    {"a table named with a blank", [](json& d) { member(d, 0, "table")["name"] = "T 1"; }, kRefusedByReader,
     "table.name: \"T 1\" cannot be the name of a table's program (PROGRAM-ID) and its parts"},
    {"a run member named by a tab", [](json& d) { control(d)["mbrName"] = "\t"; }, kRefusedByReader,
     "control.mbrName: expected 1 to 8 capital letters, digits, #, @ or $, no digit first (the job name of the run's "
     "job cards, //mbrName JOB), found \"\\t\""},
    {"a map group named by a tab",
     [](json& d) { member(d, 2, "mapGroup")["name"] = "G\t", map(d)["group"] = "G\t", d["tasks"][2]["genMapGroup"] = "G\t"; },
     kRefusedByReader, "map.group: expected 1 to 8 bytes of a file name: no control character, \"/\" or byte above 127"},
    {"a map group with a print map named with a quote",
     [](json& d) {
         map(d)["devices"] = {"PRINTER"};
         member(d, 2, "mapGroup")["name"] = "G'1", map(d)["group"] = "G'1", d["tasks"][2]["genMapGroup"] = "G'1";
     },
     kRefusedByReader, "mapGroup.name: \"G'1\" cannot be the name of a map group's mapping program (PROGRAM-ID)"},
};

class MapAndNameChecks : public ZqngenTest {};

TEST_F(MapAndNameChecks, EachMistakeIsNamedAndNothingIsWritten) {
    for (const Case& c : kCases) {
        json definition = baseDefinition();
        c.change(definition);
        const ZqngenResult result = runDefinitionCase(dir, definition, c.status, c.message, c.what);
        if (c.status == 0) continue;
        EXPECT_EQ(result.err.find("has been generated"), std::string::npos) << c.what << "\n" << result.err;
        if (c.status == kRefusedByReader) {
            EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
            continue;
        }
        for (const char* part : {"G1FM.FMT", "G1.CBL", "G1P1.CBL"})
            EXPECT_FALSE(std::filesystem::exists(dir / ("out/" + std::string(part)))) << c.what << ": " << part;
    }
}
}  // namespace
