// Definitions the generator would take on trust: fields outside their map, over each other or
// longer than it, maps that run past their devices, names that cannot be a program's or a file's
// name, and members that applications and maps name but no member defines (help map groups, help
// maps, additional members, table options, edit routines, map groups). Each is refused with its
// map, field or member and the value, and nothing is written (exit status 2, no output folder).
// A map group without maps is no mistake: defined and unused, or generated, it gets no part.
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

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
// M1 a print map of the group `name`, which the run generates.
void printGroup(json& definition, const char* name) {
    map(definition)["devices"] = {"PRINTER"};
    map(definition)["group"] = name;
    member(definition, 2, "mapGroup")["name"] = name;
    definition["tasks"][2]["genMapGroup"] = name;
}
// M1 a print map whose V1 is a double-byte field of 4 bytes, followed on its row by the constant
// "END" at `column`.
void doubleBytePrintVariableBefore(json& definition, int column) {
    printGroup(definition, "G1");
    field(definition, 1)["length"] = 4, field(definition, 1)["dbcs"] = true;
    map(definition)["fields"].push_back({{"row", 1}, {"column", column}, {"length", 3}, {"text", "END"}});
}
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

// V2 at row 2 and V3 in two fields, rows 3 and 4, beside V1; the variables' fields give the edit
// orders in field order (V1, V2, V3's occurrence 1, its occurrence 2), 0 giving none.
void editOrders(json& definition, std::array<int, 4> orders) {
    map(definition)["fields"].push_back({{"row", 2}, {"column", 7}, {"length", 5}, {"variable", {{"name", "V2"}}}});
    for (int occurrence : {1, 2})
        map(definition)["fields"].push_back({{"row", 2 + occurrence}, {"column", 7}, {"length", 5},
                                             {"variable", {{"name", "V3"}, {"occurrence", occurrence}}}});
    for (std::size_t index = 0; index < orders.size(); ++index) {
        json& variable = field(definition, static_cast<int>(index) + 1)["variable"];
        if (orders[index] == 0) variable.erase("editOrder");
        else variable["editOrder"] = orders[index];
    }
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
     "map.fields[1]: the variable field V1 at row 24, column 78 of map M1 takes its attribute position and the 5 "
     "positions after it, which go on past the map's last position at its first, over the constant field \"NAME\" at "
     "row 1, column 1; give the field column 75 or a length of 2"},
    {"a map of 510 rows on a device of 24", [](json& d) { map(d)["rows"] = 510; }, kRefusedByReader,
     "members[1].map.rows: map M1 of 510 rows and 80 columns from row 1, column 1 ends at row 510, column 80, past its "
     "device 6812-2 of 24 rows and 80 columns: give it at most 24 rows and 80 columns"},
    {"a map of 81 columns on devices of 80", [](json& d) { map(d)["cols"] = 81, map(d)["devices"] = {"6812-2", "6812-3"}; },
     kRefusedByReader,
     "map.cols: map M1 of 24 rows and 81 columns from row 1, column 1 ends at row 24, column 81, past each of its "
     "devices, such as 6812-2 of 24 rows and 80 columns"},
    {"a map of 30 rows on a device of 24 and one of 32",
     [](json& d) { map(d)["rows"] = 30, map(d)["devices"] = {"6812-2", "6812-3"}; }, 0, "has been generated"},
    {"a map of 24 rows that floats on a device of 24", [](json& d) { map(d)["startRow"] = 0; }, 0, "has been generated"},
    {"a map of 24 rows from row 20 on a device of 24", [](json& d) { map(d)["startRow"] = 20; }, kRefusedByReader,
     "members[1].map.startRow: map M1 of 24 rows and 80 columns from row 20, column 1 ends at row 43, column 80, past "
     "its device 6812-2 of 24 rows and 80 columns: give it a startRow of at most 1"},
    {"a map of 20 rows that ends on the last row of its device",
     [](json& d) { map(d)["rows"] = 20, map(d)["startRow"] = 5; }, 0, "has been generated"},
    {"a map of 70 columns from column 12 on a device of 80",
     [](json& d) { map(d)["cols"] = 70, map(d)["startCol"] = 12; }, kRefusedByReader,
     "map.startCol: map M1 of 24 rows and 70 columns from row 1, column 12 ends at row 24, column 81, past its device "
     "6812-2 of 24 rows and 80 columns: give it a startCol of at most 11"},
    {"a map of 70 columns from column 11 on a device of 80",
     [](json& d) { map(d)["cols"] = 70, map(d)["startCol"] = 11; }, 0, "has been generated"},
    // The map fits the larger device only from a row up to 3: the message names that device.
    {"a map of 30 rows from row 4 on a device of 24 and one of 32",
     [](json& d) { map(d)["rows"] = 30, map(d)["startRow"] = 4, map(d)["devices"] = {"6812-3", "6812-2"}; },
     kRefusedByReader,
     "map.startRow: map M1 of 30 rows and 80 columns from row 4, column 1 ends at row 33, column 80, past each of its "
     "devices, such as 6812-3 of 32 rows and 80 columns: give it a startRow of at most 3"},
    {"a map of 30 rows from row 3 on a device of 24 and one of 32",
     [](json& d) { map(d)["rows"] = 30, map(d)["startRow"] = 3, map(d)["devices"] = {"6812-3", "6812-2"}; }, 0,
     "has been generated"},
    {"a map placed at row 1 without its start column", [](json& d) { map(d).erase("startCol"); }, kRefusedByReader,
     "members[1].map: map M1 stands from row 1 of its devices, and its startCol is 0: the columns of a device are "
     "numbered from 1"},
    {"a floating map without its start column", [](json& d) { map(d).erase("startCol"), map(d)["startRow"] = 0; }, 0,
     "has been generated"},
    {"a print map of 80 columns from column 60 of a printer of 132",
     [](json& d) { map(d)["devices"] = {"PRINTER"}, map(d)["startCol"] = 60; }, kRefusedByReader,
     "map.startCol: map M1 of 24 rows and 80 columns from row 1, column 60 ends at row 24, column 139, past its device "
     "PRINTER of 255 rows and 132 columns: give it a startCol of at most 53"},
    // The map I/O copybook of the FMW targets gives a numeric variable of a terminal map its
    // numeric-edited view; the format module of the other targets does not.
    {"a terminal map's number of 2 bytes with 2 decimals",
     [](json& d) { field(d, 1)["numericData"] = true, field(d, 1)["length"] = 2, field(d, 1)["variable"]["decimals"] = 2; },
     0, "has been generated"},
    {"a terminal map's number of 2 bytes with 2 decimals on QDBVS",
     [](json& d) {
         field(d, 1)["numericData"] = true, field(d, 1)["length"] = 2, field(d, 1)["variable"]["decimals"] = 2;
         control(d)["targSys"] = "QDBVS", control(d)["targetNLS"] = "ENU";
         control(d)["symbolicParameters"][0]["value"] = "QDBVS";
     },
     kRefusedByReader,
     "members[1].map.fields[1].length: the numeric variable V1 of the terminal map M1 has a field of 2 bytes, and its "
     "edited view in the map I/O copybook needs 3 (the decimal point and 2 decimals)"},
    {"a double-byte variable of 4 bytes", [](json& d) { field(d, 1)["dbcs"] = true, field(d, 1)["length"] = 4; }, 0,
     "has been generated"},
    {"a double-byte variable of 5 bytes", [](json& d) { field(d, 1)["dbcs"] = true; }, kRefusedByReader,
     "members[1].map.fields[1].length: the variable field V1 at row 1, column 7 of map M1 is a double-byte field of 5 "
     "bytes, and its characters take two bytes each: give the field a length of 4"},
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
    {"a map group without maps", [](json& d) { members(d).push_back({{"mapGroup", {{"name", "G2"}}}}); }, 0,
     "Format module G1FM of map group G1 has been generated."},
    {"a map of a group that is not defined", [](json& d) { map(d)["group"] = "G9"; }, kRefusedByReader,
     "map.group: map M1 names the map group \"G9\", which no mapGroup member defines"},
    {"an application named with a quote", [](json& d) { application(d)["name"] = "DE'PT"; }, kRefusedByReader,
     "application.name: \"DE'PT\" cannot be the name of an application's program (PROGRAM-ID) and its parts: use 1 "
     "to 30 letters, digits and hyphens, a letter first and no hyphen last"},
    {"a double-byte application name",
     [](json& d) {
         control(d)["convTableName"] = "ZQNCVJPN";
         control(d)["characterSet"] = {{"leadByteRanges", {{0x81, 0x9F}, {0xE0, 0xFC}}}};
         application(d)["name"] = "ＤＥ";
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
    // Listed first, the printer still comes after the terminal in the device table: a terminal map,
    // and the group gets no mapping program.
    {"a map group with a map for a printer and a terminal named with a quote",
     [](json& d) {
         map(d)["devices"] = {"PRINTER", "6812-2"};
         member(d, 2, "mapGroup")["name"] = "G'1", map(d)["group"] = "G'1", d["tasks"][2]["genMapGroup"] = "G'1";
     },
     0, "Format module G'1FM of map group G'1 has been generated."},
    // The mapping program that prints into files is the group's name and "P1", a PROGRAM-ID of
    // at most 8 characters; on RXMDS the group's mapping program takes the group's name alone.
    {"a map group of 7 characters with a print map on HXBBATCH",
     [](json& d) {
         printGroup(d, "GROUPNM");
         control(d)["targSys"] = "HXBBATCH", control(d)["symbolicParameters"][0]["value"] = "HXBBATCH";
     },
     kRefusedByReader,
     "mapGroup.name: map group GROUPNM has print maps, and on HXBBATCH its mapping program that prints into files "
     "is named GROUPNMP1, a program name (PROGRAM-ID) of more than 8 characters: give the group a name of at most "
     "6 characters"},
    {"a map group of 7 characters with a print map on HXABATCH with genMspSeq",
     [](json& d) {
         printGroup(d, "GROUPNM");
         control(d)["targSys"] = "HXABATCH", control(d)["symbolicParameters"][0]["value"] = "HXABATCH";
         control(d)["genMspSeq"] = true;
     },
     kRefusedByReader, "mapGroup.name: map group GROUPNM has print maps, and on HXABATCH"},
    {"a map group of 6 characters with a print map on HXBBATCH",
     [](json& d) {
         printGroup(d, "GROUPN");
         control(d)["targSys"] = "HXBBATCH", control(d)["symbolicParameters"][0]["value"] = "HXBBATCH";
     },
     0, "Mapping program GROUPNP1 has been generated."},
    {"a map group of 8 characters with a print map on RXMDS", [](json& d) { printGroup(d, "GROUPNAM"); }, 0,
     "Mapping program GROUPNAM has been generated."},
    // The print line holds V1's 4 bytes between a shift-out in its first column (8) and a shift-in
    // in column 13. A field whose attribute stands in 13 or further right keeps its text's
    // columns; one whose text would begin on the shift-in is refused, naming the column with which
    // its text begins after it.
    {"a constant after a double-byte print variable, apart from its shift-in",
     [](json& d) { doubleBytePrintVariableBefore(d, 14); }, 0, "Mapping program G1 has been generated."},
    {"a constant whose attribute stands on a double-byte print variable's shift-in",
     [](json& d) { doubleBytePrintVariableBefore(d, 13); }, 0, "Mapping program G1 has been generated."},
    {"a constant whose text would begin on a double-byte print variable's shift-in",
     [](json& d) { doubleBytePrintVariableBefore(d, 12); }, kRefusedByReader,
     "map.fields[2].column: the constant field \"END\" at row 1, column 12 of map M1: the print line puts it at row 1, "
     "column 13, where it holds the variable field V1 at row 1, column 7; give the field column 13"},
};

// An edit order numbers a variable's data in the programs (QYZMAP-DATA-M1-<n>) and its entry in
// the format module's edit table: none given, the map numbers its variables by position; else
// each named variable gives its own, 1 to their number, on its occurrence 1.
const Case kEditOrderCases[] = {
    {"no variable with an edit order", [](json& d) { editOrders(d, {0, 0, 0, 0}); }, 0, "has been generated"},
    {"every variable with its own edit order, against their positions",
     [](json& d) { editOrders(d, {3, 1, 2, 2}); }, 0, "has been generated"},
    {"an edit order on some variables only", [](json& d) { editOrders(d, {1, 0, 2, 0}); }, kRefusedByReader,
     "members[1].map.fields[2].variable: the variable V2 of map M1 gives no edit order, and the variable field V1 at "
     "row 1, column 7 gives one: a map numbers its variables by position only when no field gives one, else the "
     "map's 3 named variables take the edit orders 1 to 3, one each: give V2 the edit order 3; or give no variable of map M1 an edit order"},
    {"an edit order given twice", [](json& d) { editOrders(d, {1, 1, 2, 0}); }, kRefusedByReader,
     "members[1].map.fields[2].variable.editOrder: the variables V1 and V2 of map M1 both give the edit order 1, "
     "and the map's 3 named variables take the edit orders 1 to 3, one each: give V2 the edit order 3"},
    {"an edit order past the number of variables", [](json& d) { editOrders(d, {4, 1, 2, 0}); }, kRefusedByReader,
     "members[1].map.fields[1].variable.editOrder: the variable V1 of map M1 gives the edit order 4, and the map's 3 "
     "named variables take the edit orders 1 to 3, one each: give it the edit order 3"},
    {"a negative edit order", [](json& d) { editOrders(d, {1, -2, 2, 0}); }, kRefusedByReader,
     "fields[2].variable.editOrder: the variable V2 of map M1 gives the edit order -2"},
    {"a later occurrence with an edit order of its own", [](json& d) { editOrders(d, {1, 2, 3, 1}); },
     kRefusedByReader,
     "members[1].map.fields[4].variable.editOrder: the variable field V3 at row 4, column 7 of map M1 gives the "
     "edit order 1, and its occurrence 1 gives 3: the edit order is the variable's, given on its occurrence 1: give "
     "this field the edit order 3 or no edit order"},
    {"an edit order on a later occurrence alone", [](json& d) { editOrders(d, {0, 0, 0, 2}); }, kRefusedByReader,
     "fields[4].variable.editOrder: the variable field V3 at row 4, column 7 of map M1 gives the edit order 2, and "
     "its occurrence 1 gives none: the edit order is the variable's, given on its occurrence 1: give this field no edit order"},
    // A field refused for its edit order whose place is refused too: one message names both
    // changes, the edit order joined with each place that serves (the map ends at position 1920).
    {"a variable without an edit order running past the map's end",
     [](json& d) {
         editOrders(d, {1, 0, 2, 0});
         field(d, 2)["row"] = 24, field(d, 2)["column"] = 76, field(d, 2)["length"] = 10;
     },
     kRefusedByReader,
     "members[1].map.fields[2].variable: the variable V2 of map M1 gives no edit order, and the variable field V1 "
     "at row 1, column 7 gives one: a map numbers its variables by position only when no field gives one, else the "
     "map's 3 named variables take the edit orders 1 to 3, one each: give V2 the edit order 3, and give the field "
     "column 70 or a length of 4"},
    // A later occurrence keeps its variable's length: its place is the change it needs.
    {"a later occurrence with an edit order of its own running past the map's end",
     [](json& d) {
         editOrders(d, {1, 2, 3, 1});
         field(d, 4)["row"] = 24, field(d, 4)["column"] = 77;
     },
     kRefusedByReader,
     "members[1].map.fields[4].variable.editOrder: the variable field V3 at row 24, column 77 of map M1 gives the "
     "edit order 1, and its occurrence 1 gives 3: the edit order is the variable's, given on its occurrence 1: give "
     "this field no edit order, and give the field column 75"},
};

class MapAndNameChecks : public ZqngenTest {
protected:
    void checkCases(const Case* begin, const Case* end) {
        for (const Case* c = begin; c != end; ++c) checkCase(*c);
    }
    void checkCase(const Case& c);
};

TEST_F(MapAndNameChecks, EachMistakeIsNamedAndNothingIsWritten) { checkCases(std::begin(kCases), std::end(kCases)); }

TEST_F(MapAndNameChecks, EachNamedVariableHasItsOwnEditOrderOrNoneHasOne) {
    checkCases(std::begin(kEditOrderCases), std::end(kEditOrderCases));
}

void MapAndNameChecks::checkCase(const Case& c) {
    json definition = baseDefinition();
    c.change(definition);
    const ZqngenResult result = runDefinitionCase(dir, definition, c.status, c.message, c.what);
    if (c.status == 0) return;
    EXPECT_EQ(result.err.find("has been generated"), std::string::npos) << c.what << "\n" << result.err;
    if (c.status == kRefusedByReader) {
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
        return;
    }
    for (const char* part : {"G1FM.FMT", "G1.CBL", "G1P1.CBL"})
        EXPECT_FALSE(std::filesystem::exists(dir / ("out/" + std::string(part)))) << c.what << ": " << part;
}
}  // namespace

namespace {
// The files of the folder of parts, by name.
std::vector<std::string> partsIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

// A group without maps has no terminal map and no print map: it gets no FMW source, no map I/O
// copybook, no format module and no mapping program on any target, and the run's .PCF lists
// nothing of it. A batch application that names it as its map group still compiles.
TEST_F(MapAndNameChecks, AGroupWithoutMapsGetsNoPartOnAnyTarget) {
    const char* targets[] = {"QDBBMP", "QDBVS",   "HXATXMR", "HXABATCH", "DKWTXMR", "JRW",
                             "HXBBATCH", "HXBTXMR", "RXMDS", "ZVDTL", "ZVBATCH"};
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        json definition = json::parse(R"({"tasks": [
          {"control": {"language": "ENU", "genOut": "out", "mbrName": "RUN", "reservedWordsFileName": "ZQNRES.WRD",
                       "genMspFmw": true, "genMspSeq": true}},
          {"define": {"members": [{"mapGroup": {"name": "G2"}}]}},
          {"genMapGroup": "G2"}]})");
        control(definition)["targSys"] = target;
        control(definition)["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", target}}};
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err.find("G2"), std::string::npos) << result.err;
        EXPECT_EQ(partsIn(dir / "out"), std::vector<std::string>{"RUN.PCF"}) << result.err;
        EXPECT_EQ(fileText(dir / "out/RUN.PCF").find("G2"), std::string::npos);
    }
    for (const char* target : {"HXABATCH", "HXBBATCH", "ZVBATCH"}) {
        SCOPED_TRACE(target);
        json definition = baseDefinition();
        control(definition)["targSys"] = target;
        control(definition)["symbolicParameters"][0]["value"] = target;
        members(definition).push_back({{"mapGroup", {{"name", "G2"}}}});
        application(definition)["mapGroupName"] = "G2";
        definition["tasks"][2] = {{"genAppl", "APP"}};
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_TRUE(result.status == 0 || result.status == 4) << result.err;
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}
