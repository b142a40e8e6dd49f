// The definition reader's checks of a map's fields against the parts that lay them out: a run of
// double-byte characters that would cross a row's end (or the map's end) in a part that holds the
// constant, a variable that the format module would put right of a map narrower than its device
// or below a map shorter than it, a variable's occurrences given twice or past its number of
// fields, and the length a refused text needs. Each refusal names the place it stands at and a fix that the reader then takes.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/map_layout_player.h"
#include "tests/support/zqngen_run.h"
#include "workbench/zqngen/definition_reader.h"
#include "workbench/checks/map_layout_checks.h"

namespace {
using nlohmann::json;

// A run on the target that generates the map group G1 of one map M1 with the fields given; the
// Korean conversion table puts its double-byte characters in force.
json mapRun(const std::string& target, const std::string& device, unsigned rows, unsigned cols, const json& fields) {
    json control = {{"targSys", target},          {"language", "ENU"},       {"targetNLS", "KOR"},
                    {"mbrName", "G1"},            {"cobolVendor", "MF"},     {"convTableName", "ZQNCVKOR"},
                    {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"}};
    // The FMW targets lay their formats out for the Control request's devices.
    control["devices"] = {{{"device", "6812-2"}, {"options", "TYPE=(6810,2)"}},
                          {{"device", "PRINTER"}, {"options", "TYPE=6841,WIDTH=132"}}};
    json map = {{"name", "M1"}, {"group", "G1"}, {"rows", rows}, {"cols", cols}, {"startRow", 1}, {"startCol", 1},
                {"devices", {device}}, {"fields", fields}};
    return {{"tasks", {{{"control", control}}, {{"define", {{"members", {{{"map", map}}, {{"mapGroup", {{"name", "G1"}}}}}}}}},
                       {{"genMapGroup", "G1"}}}}};
}

json constant(unsigned row, unsigned column, unsigned length, const std::string& text, const char* flag = nullptr) {
    json field = {{"row", row}, {"column", column}, {"length", length}, {"text", text}, {"protected", true}};
    if (flag != nullptr) field[flag] = true;
    return field;
}

json variable(unsigned row, unsigned column, unsigned length, const std::string& name,
              std::optional<int> occurrence = std::nullopt) {
    json field = {{"row", row}, {"column", column}, {"length", length}, {"variable", {{"name", name}}}};
    if (occurrence) field["variable"]["occurrence"] = *occurrence;
    return field;
}

// The reader's refusal of the run, without the file's name; empty when it takes the run.
std::string refusalOf(const json& run) {
    try {
        readDefinitionText(run.dump(), "run.json");
    } catch (const DefinitionError& error) {
        const std::string text = error.what();
        return text.substr(text.find(": ") + 2);
    }
    return std::string();
}

constexpr const char kField0[] = "tasks[1].define.members[0].map.fields[0]";

// The column a refusal names for the field ("column 68", "a column of at most 68").
std::optional<unsigned> namedColumn(const std::string& refusal) {
    std::smatch match;
    if (!std::regex_search(refusal, match, std::regex("give the field (a column of at most |column )([0-9]+)")))
        return std::nullopt;
    return static_cast<unsigned>(std::stoul(match[2]));
}

struct RowCase {
    const char* what;
    const char* target;
    const char* device;
    unsigned rows, cols;
    json field;
    const char* refusal;  // the text after the place; nullptr: taken
};
}  // namespace

// A double-byte field is double-byte all through; a mixed constant's runs take their shift codes
// where a part of the run gives them some (the format module in the place of a blank beside the
// run, the FMW source and the print lines beside it), the workstation's bytes where it gives none
// (DKWTXMR, and the rows of a print map's lines). Single-byte text goes on in the next row.
TEST(MapChecks, DoubleByteRunsStayOnTheirRows) {
    const RowCase cases[] = {
        {"a double-byte constant across a row's end", "HXATXMR", "6812-2", 24, 80,
         constant(10, 75, 12, "고객명조회", "dbcs"),
         "the constant field \"고객명조회\" at row 10, column 75 of map M1 is a double-byte field of 12 positions, and "
         "its double-byte characters would run past the end of row 10 at column 80: the parts lay a map out row by "
         "row, and a run of double-byte characters does not go on in the next row; give the field column 80"},
        {"a double-byte constant across the map's end", "HXATXMR", "6812-2", 24, 80,
         constant(24, 73, 10, "고객명조회", "dbcs"),
         "the constant field \"고객명조회\" at row 24, column 73 of map M1 is a double-byte field of 10 positions, and "
         "its double-byte characters would run past the end of row 24 at column 80, the map's last position:"},
        {"a mixed constant across the map's end", "HXATXMR", "6812-2", 24, 80,
         constant(24, 73, 12, "AB고객명조", "mixed"),
         "the constant field \"AB고객명조\" at row 24, column 73 of map M1: the format module would cut a double-byte "
         "character or its run's shift codes at the end of row 24, at column 80; give the field column 68"},
        {"a double-byte constant of an FMW print map across a row's end", "QDBVS", "PRINTER", 3, 40,
         constant(1, 33, 12, "고객명조회", "dbcs"),
         "the constant field \"고객명조회\" at row 1, column 33 of map M1 is a double-byte field of 12 positions, and its "
         "double-byte characters would run past the end of row 1 at column 40:"},
        {"a double-byte field that begins the next row", "HXATXMR", "6812-2", 24, 80,
         constant(10, 80, 12, "고객명조회", "dbcs"), nullptr},
        // Past the map's last position a field goes on at its first, where no part writes a run.
        {"a double-byte field that would begin again at the map's first position", "HXATXMR", "6812-2", 24, 80,
         constant(24, 80, 12, "고객명조회", "dbcs"),
         "the constant field \"고객명조회\" at row 24, column 80 of map M1 is a double-byte field of 12 positions, and "
         "its double-byte characters would run past the end of row 24 at column 80, the map's last position:"},
        {"a double-byte field that ends its row", "HXATXMR", "6812-2", 24, 80, constant(10, 68, 12, "고객명조회", "dbcs"),
         nullptr},
        {"a single-byte constant across a row's end", "HXATXMR", "6812-2", 24, 80,
         constant(10, 75, 12, "CUSTOMERNAME"), nullptr},
        {"a single-byte constant across the map's end", "HXBBATCH", "PRINTER", 3, 40,
         constant(3, 35, 12, "CUSTOMERNAME"), nullptr},
        {"a mixed constant across a row's end whose run stays on its row", "HXATXMR", "6812-2", 24, 80,
         constant(10, 70, 17, "고객 ABCDEFGHIJK", "mixed"), nullptr},
        // The format module's shift-out takes the blank's place in the row's last column.
        {"a mixed run whose shift-out takes a blank at a row's end", "HXATXMR", "6812-2", 24, 80,
         constant(10, 77, 10, "AB 고객", "mixed"),
         "the constant field \"AB 고객\" at row 10, column 77 of map M1: the format module would cut a double-byte "
         "character or its run's shift codes at the end of row 10, at column 80; give the field column 78"},
        // A group of print maps only has no format module; the line keeps the blank before the
        // run's shift-out, and its rows are cut at the text's own bytes.
        {"the same run in a print line, which keeps the blank", "HXBBATCH", "PRINTER", 3, 80,
         constant(1, 77, 10, "AB 고객", "mixed"), nullptr},
        // DKWTXMR holds the workstation's bytes: no shift codes.
        {"a mixed run that ends its row without shift codes", "DKWTXMR", "6812-2", 24, 80,
         constant(10, 73, 9, "ABC고객", "mixed"), nullptr},
        {"the same run with the host's shift codes", "HXATXMR", "6812-2", 24, 80,
         constant(10, 73, 9, "ABC고객", "mixed"),
         "the constant field \"ABC고객\" at row 10, column 73 of map M1: the format module would cut a double-byte "
         "character or its run's shift codes at the end of row 10, at column 80; give the field column 71"},
        // A print map writes double-byte characters of a plain text as a mixed one; its rows are
        // cut at the text's own bytes.
        {"a plain print constant whose characters cross a row's end", "HXBBATCH", "PRINTER", 3, 40,
         constant(1, 35, 10, "ABCD고객"),
         "the constant field \"ABCD고객\" at row 1, column 35 of map M1: the print line would cut a double-byte "
         "character or its run's shift codes at the end of row 1, at column 40; give the field column 36"},
        // The print line holds ABCD in 33 to 36 and the run between its shift codes in 37 to 42.
        {"a print constant whose run crosses with its shift codes", "HXBBATCH", "PRINTER", 3, 40,
         constant(1, 32, 10, "ABCD고객", "mixed"),
         "the constant field \"ABCD고객\" at row 1, column 32 of map M1: the print line puts it at row 1, columns 33 "
         "to 42, right of the map's last column 40; give the field column 30"},
        // The print line gives row 1's piece "고객ABCDEF" its shift codes: 12 positions from column 31.
        {"a print constant whose run stays on its row and whose text goes on", "HXBBATCH", "PRINTER", 3, 40,
         constant(1, 30, 14, "고객ABCDEFGH", "mixed"),
         "the constant field \"고객ABCDEFGH\" at row 1, column 30 of map M1: the print line puts it at row 1, "
         "columns 31 to 42, right of the map's last column 40; give the field column 26"},
        {"the same text on DKWTXMR, whose lines hold no shift codes", "DKWTXMR", "PRINTER", 3, 40,
         constant(1, 30, 14, "고객ABCDEFGH", "mixed"), nullptr},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        json run = mapRun(c.target, c.device, c.rows, c.cols, json::array({c.field}));
        const std::string refusal = refusalOf(run);
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, "");
            continue;
        }
        EXPECT_EQ(refusal.rfind(std::string(kField0) + ".column: " + c.refusal, 0), 0u) << refusal;
        // The column the refusal names keeps the run on its row.
        const std::optional<unsigned> column = namedColumn(refusal);
        ASSERT_TRUE(column) << refusal;
        run["tasks"][1]["define"]["members"][0]["map"]["fields"][0]["column"] = *column;
        EXPECT_EQ(refusalOf(run), "") << "column " << *column;
    }
}

// The field table places a variable by its position on the device, counted there: on a device
// wider than the map a variable may not cross the map's right edge, nor on a device taller than
// the map its last position; a print map of a group with a terminal map is held by the format
// module too. Constants go on in the next row, and so does a variable of a map as wide as its
// device. A refusal names a column or a length of the map, with which the run is then taken.
TEST(MapChecks, VariablesStayInsideTheirMapOnTheirDevices) {
    const char* const kRefused = "refused";
    struct Case {
        const char* what;
        const char* target;
        const char* device;
        unsigned rows, cols;
        json field;
        bool withTerminalMap;  // the group has a terminal map beside the map, so a format module
        const char* refusal;
    };
    const Case cases[] = {
        {"an attribute in the map's last column", "HXATXMR", "6812-2", 6, 40, variable(1, 40, 5, "VA"), false,
         "the variable field VA at row 1, column 40 of map M1: the format module puts it at row 1, columns 41 to 45, "
         "right of the map's last column 40; give the field column 35"},
        {"data past the map's edge", "DKWTXMR", "6812-2", 6, 40, variable(1, 30, 20, "VB"), false,
         "the variable field VB at row 1, column 30 of map M1: the format module puts it at row 1, columns 41 to 50, "
         "right of the map's last column 40; give the field column 20 or a length of 10"},
        {"data past the map's edge on the midrange", "RXMDS", "6812-2", 6, 40, variable(2, 30, 20, "VB"), false,
         kRefused},
        {"a print map narrower than its printer in a group with a terminal map", "ZVDTL", "PRINTER", 4, 60,
         variable(1, 55, 8, "PV"), true,
         "the variable field PV at row 1, column 55 of map M1: the format module puts it at row 1, columns 61 to 63, "
         "right of the map's last column 60; give the field column 52 or a length of 5"},
        // The field keeps the 7 positions its default text takes: no length of 5.
        {"a print variable with a default text", "ZVDTL", "PRINTER", 4, 60,
         [] { json field = variable(1, 55, 8, "PV"); field["text"] = "ABCDEFG"; return field; }(), true,
         "the variable field PV at row 1, column 55 of map M1: the format module puts it at row 1, columns 61 to 63, "
         "right of the map's last column 60; give the field column 52"},
        {"the same print map in DKWTXMR's format module", "DKWTXMR", "PRINTER", 4, 60, variable(1, 55, 8, "PV"), true,
         "the variable field PV at row 1, column 55 of map M1: the format module puts it at row 1, columns 61 to 63, "
         "right of the map's last column 60; give the field column 52 or a length of 5"},
        {"data past the last position of a map shorter than its device", "HXATXMR", "6812-2", 2, 80,
         variable(2, 77, 5, "VS"), false,
         "the variable field VS at row 2, column 77 of map M1: the format module puts it at row 3, columns 1 to 2, "
         "below the map's last row 2; give the field column 75 or a length of 3"},
        // DKWTXMR's print lines, without shift bytes, print the rest of a variable on the rows
        // after its first piece, as every target's do.
        {"a print variable past the map's last position on DKWTXMR", "DKWTXMR", "PRINTER", 3, 20,
         variable(3, 19, 12, "VL"), false,
         "the variable field VL at row 3, column 19 of map M1: the print line puts it at row 4, columns 1 to 11, "
         "below the map's last row 3; give the field column 20 or a length of 1"},
        {"data up to the map's edge", "HXATXMR", "6812-2", 6, 40, variable(1, 30, 10, "VC"), false, nullptr},
        {"a variable of a map as wide as its device", "HXATXMR", "6812-2", 6, 80, variable(1, 70, 20, "VD"), false,
         nullptr},
        {"a constant across a narrow map's row end", "HXATXMR", "6812-2", 6, 40,
         constant(1, 30, 20, "ABCDEFGHIJKLMNOPQRST"), false, nullptr},
        {"a variable of a print map in a group of print maps", "HXATXMR", "PRINTER", 6, 40, variable(1, 30, 20, "VE"),
         false, nullptr},
        {"a terminal map of a target without a format module", "HXBBATCH", "6812-2", 6, 40, variable(1, 30, 20, "VF"),
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json run = mapRun(c.target, c.device, c.rows, c.cols, json::array({c.field}));
        if (c.withTerminalMap) {
            json terminal = run["tasks"][1]["define"]["members"][0];
            terminal["map"]["name"] = "T1";
            terminal["map"]["devices"] = {"6812-2"};
            terminal["map"]["fields"] = json::array({constant(1, 1, 4, "NAME")});
            run["tasks"][1]["define"]["members"].push_back(terminal);
        }
        const std::string refusal = refusalOf(run);
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, "");
            continue;
        }
        if (c.refusal == kRefused) {
            EXPECT_EQ(refusal.rfind(std::string(kField0) + ".column: the variable field VB at row 2, column 30", 0), 0u)
                << refusal;
        } else {
            EXPECT_EQ(refusal, std::string(kField0) + ".column: " + c.refusal);
        }
        // The column the refusal names is taken.
        const std::optional<unsigned> column = namedColumn(refusal);
        ASSERT_TRUE(column) << refusal;
        run["tasks"][1]["define"]["members"][0]["map"]["fields"][0]["column"] = *column;
        EXPECT_EQ(refusalOf(run), "") << "column " << *column;
    }
}

// Each field of a variable is an occurrence of its own, numbered 1 to the number of its fields in
// any order; 0 (or none) is the first, as 1 is.
TEST(MapChecks, EachFieldOfAVariableIsAnOccurrenceOfItsOwn) {
    struct Case {
        const char* what;
        std::optional<int> first, second;
        const char* refusal;
    };
    const std::string second = "tasks[1].define.members[0].map.fields[1]";
    const Case cases[] = {
        {"two fields without occurrences", std::nullopt, std::nullopt,
         ": the variable field CUSTNO at row 2, column 1 of map M1 gives no occurrence, which makes it the variable's "
         "first, and the variable field CUSTNO at row 1, column 1 is that occurrence already (0 and 1 both name the "
         "first): give each field of the variable its own occurrence, numbered from 1"},
        {"two fields of occurrence 1", 1, 1,
         ".variable.occurrence: the variable field CUSTNO at row 2, column 1 of map M1 gives the occurrence 1, and the "
         "variable field CUSTNO at row 1, column 1 is that occurrence already"},
        {"occurrences 1 and 0", 1, 0,
         ".variable.occurrence: the variable field CUSTNO at row 2, column 1 of map M1 gives the occurrence 0, and the "
         "variable field CUSTNO at row 1, column 1 is that occurrence already"},
        {"occurrences 1 and 3 of a variable of two fields", 1, 3,
         ".variable.occurrence: the variable field CUSTNO at row 2, column 1 of map M1 gives the occurrence 3, and its "
         "variable has 2 fields, so 2 occurrences: number them 1 to 2"},
        {"occurrences 1 and 2", 1, 2, nullptr},
        {"occurrences 2 and 1", 2, 1, nullptr},
        {"none and 2", std::nullopt, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json fields = {variable(1, 1, 6, "CUSTNO", c.first), variable(2, 1, 6, "CUSTNO", c.second)};
        const std::string refusal = refusalOf(mapRun("HXBBATCH", "PRINTER", 3, 40, fields));
        EXPECT_EQ(refusal.rfind(c.refusal == nullptr ? std::string() : second + c.refusal, 0), 0u) << refusal;
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, "");
        }
    }
}

// The programs hold every occurrence of a variable in the length of its first field in `fields`:
// a field of another length is refused at its length, naming the first field's and the place the
// field needs at that length, which the reader then takes.
TEST(MapChecks, TheFieldsOfOneVariableHaveTheLengthOfItsFirstField) {
    struct Case {
        const char* what;
        std::optional<int> first, second;
        unsigned firstLength, secondLength;
        const char* refusal;
        unsigned secondColumn = 1;
        unsigned column = 0;  // the column the refusal names besides the length; 0: none
    };
    const Case cases[] = {
        {"a longer second occurrence", 1, 2, 6, 8,
         "the variable field CUSTNO at row 2, column 1 of map M1 has the length 8, and the variable field CUSTNO at "
         "row 1, column 1, the variable's first field, the length 6: the programs hold every occurrence of a variable "
         "in its first field's length; give this field the length 6"},
        {"a shorter occurrence 1 after occurrence 2", 2, 1, 6, 4,
         "the variable field CUSTNO at row 2, column 1 of map M1 has the length 4, and the variable field CUSTNO at "
         "row 1, column 1, the variable's first field, the length 6"},
        // At the length 6 a field at column 38 of a row of 40 would run past the row: the 6 bytes
        // after the attribute end at column 40 from column 34.
        {"a shorter occurrence at the row's end", 1, 2, 6, 2,
         "the variable field CUSTNO at row 2, column 38 of map M1 has the length 2, and the variable field CUSTNO at "
         "row 1, column 1, the variable's first field, the length 6: the programs hold every occurrence of a variable "
         "in its first field's length; give this field the length 6, and give the field column 34",
         38, 34},
        {"one length", 1, 2, 6, 6, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json run = mapRun("JRW", "6812-2", 3, 40,
                          {variable(1, 1, c.firstLength, "CUSTNO", c.first),
                           variable(2, c.secondColumn, c.secondLength, "CUSTNO", c.second)});
        const std::string refusal = refusalOf(run);
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, "");
            continue;
        }
        EXPECT_EQ(refusal.rfind("tasks[1].define.members[0].map.fields[1].length: " + std::string(c.refusal), 0), 0u)
            << refusal;
        json& second = run["tasks"][1]["define"]["members"][0]["map"]["fields"][1];
        second["length"] = c.firstLength;
        if (c.column != 0) second["column"] = c.column;
        EXPECT_EQ(refusalOf(run), "");
    }
}

// A field of a variable of several fields keeps the variable's length: the place a refusal names
// for it is a column or row alone, and a refusal of its occurrence or edit order that finds it of
// another length names that length among its changes.
TEST(MapChecks, ARefusalNamesNoLengthThatTheVariablesOtherFieldsDoNotHave) {
    struct Case {
        const char* what;
        json fields;
        std::string refusal;
        std::function<void(json&)> fix;
    };
    json editOrders = json::array({variable(1, 1, 6, "CUSTNO", 1), variable(2, 1, 8, "CUSTNO", 2)});
    editOrders[0]["variable"]["editOrder"] = 1;
    editOrders[1]["variable"]["editOrder"] = 2;
    const Case cases[] = {
        {"a field at the row's end",
         json::array({variable(1, 1, 6, "CUSTNO", 1), variable(2, 38, 6, "CUSTNO", 2)}),
         "tasks[1].define.members[0].map.fields[1].column: the variable field CUSTNO at row 2, column 38 of map M1",
         [](json& fields) { fields[1]["column"] = 34; }},
        {"an edit order on a field of another length", editOrders,
         "tasks[1].define.members[0].map.fields[1].variable.editOrder: the variable field CUSTNO at row 2, column 1 of "
         "map M1 gives the edit order 2, and its occurrence 1 gives 1: the edit order is the variable's, given on its "
         "occurrence 1: give this field no edit order, and give the field a length of 6",
         [](json& fields) {
             fields[1]["variable"].erase("editOrder");
             fields[1]["length"] = 6;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json run = mapRun("JRW", "6812-2", 3, 40, c.fields);
        const std::string refusal = refusalOf(run);
        EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal;
        EXPECT_EQ(refusal.find("a length of", c.refusal.size()), std::string::npos) << refusal;
        c.fix(run["tasks"][1]["define"]["members"][0]["map"]["fields"]);
        EXPECT_EQ(refusalOf(run), "");
    }
}

// A refusal whose count holds shift codes or the text's position names the length the field needs,
// which the reader then takes.
TEST(MapChecks, ATextTooLongForItsFieldNamesTheLengthItNeeds) {
    struct Case {
        const char* what;
        json field;
        const char* advice;
        unsigned length;
    };
    json positioned = constant(1, 1, 6, "TOTAL");
    positioned["textPosition"] = 3;
    json defaultText = variable(1, 1, 6, "V1");
    defaultText["text"] = "AB고객";
    defaultText["mixed"] = true;
    const Case cases[] = {
        {"a double-byte print constant", constant(1, 1, 8, "고객명조", "dbcs"),
         "text: the constant field \"고객명조\" at row 1, column 1 of map M1 has a text of 8 bytes, 10 in the print line "
         "counting the shift-out and the shift-in around each run of double-byte characters, which needs a field of 10 "
         "positions, and the field's length is 8: give the field a length of 10 or shorten the text",
         10},
        {"a constant from its text position", positioned,
         "text: the constant field \"TOTAL\" at row 1, column 1 of map M1 has a text of 5 characters from its position "
         "3, which needs a field of 8 positions, and the field's length is 6: give the field a length of 8 or shorten "
         "the text",
         8},
        {"a mixed default text", defaultText,
         "text: the variable field V1 at row 1, column 1 of print map M1 has a default text of 6 bytes, 8 in the print "
         "line counting the shift-out and the shift-in around each run of double-byte characters, which the mapping "
         "program moves into the field's 6: give the field a length of 8 or shorten the text",
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json run = mapRun("HXBBATCH", "PRINTER", 3, 40, json::array({c.field}));
        EXPECT_EQ(refusalOf(run), std::string(kField0) + "." + c.advice);
        run["tasks"][1]["define"]["members"][0]["map"]["fields"][0]["length"] = c.length;
        EXPECT_EQ(refusalOf(run), "");
    }
}

namespace {
class MapOccurrenceParts : public ZqngenTest {};

map_layout::Bytes fileBytes(const std::filesystem::path& path) {
    const std::string text = fileText(path);
    return map_layout::Bytes(text.begin(), text.end());
}

// Whether a line of the program holds the first text and the line after it the second.
bool holdsLines(const std::string& program, const std::string& first, const std::string& second) {
    const std::vector<std::string> lines = linesOf(program);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].find(first) != std::string::npos && lines[i + 1].find(second) != std::string::npos) return true;
    return false;
}

std::uint32_t u16At(const map_layout::Bytes& image, std::size_t at) { return image.at(at) << 8 | image.at(at + 1); }
std::uint32_t u32At(const map_layout::Bytes& image, std::size_t at) { return u16At(image, at) << 16 | u16At(image, at + 2); }
}  // namespace

// A variable of two fields whose occurrences the definition gives in either order: the mapping
// program moves each occurrence into its own field of the print line and passes GnuCOBOL's
// check, and the format module's field table gives each field its occurrence's own I/O offset. A
// field that gives 0 is the first occurrence in every part.
TEST_F(MapOccurrenceParts, EveryPartTakesEachFieldAsItsOccurrence) {
    const std::pair<int, int> givenPairs[] = {{1, 2}, {2, 1}, {0, 2}, {2, 0}};
    for (const auto& [givenFirst, givenOther] : givenPairs) {
        SCOPED_TRACE(std::to_string(givenFirst) + " and " + std::to_string(givenOther));
        const int firstRowOccurrence = std::max(givenFirst, 1), other = std::max(givenOther, 1);
        const json fields = {variable(1, 1, 4, "AA"), variable(2, 1, 6, "CUSTNO", givenFirst),
                             variable(4, 1, 6, "CUSTNO", givenOther), variable(6, 1, 3, "ZZ")};

        json print = mapRun("HXBBATCH", "PRINTER", 8, 80, fields);
        ZqngenResult result = runZqngenOn(dir, print);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string program = fileText(dir / "out/G1P1.CBL");
        EXPECT_TRUE(holdsLines(program, "MOVE CUSTNO OF QYZMAP-DATA-M1-R(" + std::to_string(firstRowOccurrence) + ")",
                               "TO QYZDATA OF CUSTNO OF QYZ-IDXVAR-2-2"));
        EXPECT_TRUE(holdsLines(program, "MOVE CUSTNO OF QYZMAP-DATA-M1-R(" + std::to_string(other) + ")",
                               "TO QYZDATA OF CUSTNO OF QYZ-IDXVAR-4-2"));
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/G1P1.CBL"), "");

        std::filesystem::remove_all(dir / "out");
        json terminal = mapRun("RXMDS", "6812-2", 24, 80, fields);
        result = runZqngenOn(dir, terminal);
        ASSERT_EQ(result.status, 0) << result.err;
        const map_layout::Bytes image =
            map_layout::imageOf(fileBytes(dir / "out/G1FM.FMT"), map_layout::ModuleForm::raw);
        // The directory's first entry: its trailer and device block give the field table.
        const std::uint32_t entry = u32At(image, 12) + 4;
        const std::uint32_t trailer = u32At(image, entry + 12), block = u32At(image, entry + 16);
        const std::uint32_t table = block + u16At(image, trailer + 10);
        ASSERT_EQ(u16At(image, table), 4u);
        // I/O offsets: AA (4 bytes) at 112, then CUSTNO's occurrences of 6 bytes, then ZZ.
        const auto io = [&](unsigned i) { return u16At(image, table + 4 + 14 * i + 4); };
        const auto occurrence = [&](unsigned i) { return u16At(image, table + 4 + 14 * i + 12); };
        EXPECT_EQ(io(0), 112u);
        EXPECT_EQ(occurrence(1), unsigned(firstRowOccurrence));
        EXPECT_EQ(io(1), 112u + 35u + 37u * (firstRowOccurrence - 1));
        EXPECT_EQ(occurrence(2), unsigned(other));
        EXPECT_EQ(io(2), 112u + 35u + 37u * (other - 1));
        EXPECT_EQ(io(3), 112u + 35u + 2 * 37u);
        std::filesystem::remove_all(dir / "out");
    }
}

// A refusal of a field's place names no length shorter than its text needs: an outlined mixed
// label that the FMW source holds in 14 bytes from its textPosition, right of a 40-column map at
// column 28, is given a column (25), not the length of 12 with which the FMW source would lay it
// out in place but cut its text. The blank fields before it are the FMW source's hidden fields.
TEST(MapChecks, AFixNamesNoLengthShorterThanTheFieldsText) {
    json field = constant(1, 28, 15, "고객조 WR7", "mixed");
    field["textPosition"] = 2;
    for (const char* outline : {"outlineLeft", "outlineOver", "outlineRight", "outlineUnder"}) field[outline] = true;
    json run = mapRun("QDBVS", "6812-2", 6, 40,
                      json::array({constant(1, 9, 8, std::string(8, ' ')), constant(1, 19, 1, " "), field}));
    // A terminal of 40 columns too, on which the FMW source lays the label out as the map does.
    run["tasks"][1]["define"]["members"][0]["map"]["devices"].push_back("6821-2");
    run["tasks"][0]["control"]["devices"].push_back({{"device", "6821-2"}});
    const std::string refusal = refusalOf(run);
    EXPECT_NE(refusal.find("tasks[1].define.members[0].map.fields[2].column: "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("; give the field column 25"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("a length of"), std::string::npos) << refusal;
    const std::optional<unsigned> column = namedColumn(refusal);
    ASSERT_TRUE(column) << refusal;
    run["tasks"][1]["define"]["members"][0]["map"]["fields"][2]["column"] = *column;
    EXPECT_EQ(refusalOf(run), "") << "column " << *column;
}

// A constant that a part would leave bytes of out where it stands, and that holds its text at
// another column, is refused at its column naming that column, not a longer field: the last
// constant of a 6 x 40 map goes on past the map's last position, where the FMW source leaves a
// byte out; at column 27 it ends at the map's last position.
TEST(MapChecks, ATextLostWhereItStandsIsGivenAColumnWhereOneHoldsIt) {
    json outlined = constant(3, 5, 35, "7W5");
    outlined["outlineOver"] = true;
    json run = mapRun("QDBVS", "6812-2", 6, 40,
                      json::array({constant(2, 9, 8, std::string(8, ' ')), constant(2, 39, 1, " "), outlined,
                                   constant(6, 30, 13, "CG 6PJR QHDAZ")}));
    run["tasks"][1]["define"]["members"][0]["map"]["devices"].push_back("6821-2");
    run["tasks"][0]["control"]["devices"].push_back({{"device", "6821-2"}});
    const std::string refusal = refusalOf(run);
    EXPECT_NE(refusal.find("tasks[1].define.members[0].map.fields[3].column: "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("; give the field column 27"), std::string::npos) << refusal;
    run["tasks"][1]["define"]["members"][0]["map"]["fields"][3]["column"] = 27;
    EXPECT_EQ(refusalOf(run), "");
}

namespace {
// The changes of the field that a refusal's advice names, each alternative on its own: "column
// 20 or a length of 10" gives two, "a length of 12 and column 68" one of both, "row 3 and column
// 24" one of both, "flag the field mixed, and give it a length of 8" the flag with the length.
struct NamedChange {
    std::optional<unsigned> column, length, row;
    bool mixed = false;
    std::optional<unsigned> textBytes;  // "shorten the text to its first 4 bytes"
};

std::optional<unsigned> numberAfter(const std::string& text, const std::string& words) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("\\b" + words + " ([0-9]+)"))) return std::nullopt;
    return static_cast<unsigned>(std::stoul(match[1]));
}

std::vector<NamedChange> namedChanges(const std::string& refusal) {
    std::vector<NamedChange> changes;
    const std::size_t give = std::min({refusal.rfind("give the field "), refusal.rfind("flag the field mixed"),
                                       refusal.rfind("shorten the text to")});
    if (give == std::string::npos) return changes;
    const std::string advice = refusal.substr(give);
    const bool mixed = advice.rfind("flag the field mixed", 0) == 0;
    const std::regex alternative("[,;]? or ");
    for (std::sregex_token_iterator it(advice.begin(), advice.end(), alternative, -1), end; it != end; ++it) {
        const std::string text = *it;
        NamedChange change{numberAfter(text, "column"), numberAfter(text, "a length of"), numberAfter(text, "row"), mixed,
                           numberAfter(text, "shorten the text to its first")};
        if (change.column || change.length || change.row || change.textBytes) changes.push_back(change);
    }
    if (changes.empty() && mixed) changes.push_back(NamedChange{std::nullopt, std::nullopt, std::nullopt, true, std::nullopt});
    return changes;
}

// The field of map M1 a refusal names ("tasks[1].define.members[0].map.fields[2]..."), if any.
std::optional<std::size_t> refusedField(const std::string& refusal) {
    std::smatch match;
    if (!std::regex_search(refusal, match, std::regex(R"(members\[0\]\.map\.fields\[([0-9]+)\])"))) return std::nullopt;
    return static_cast<std::size_t>(std::stoul(match[1]));
}

json& fieldsOf(json& run) { return run["tasks"][1]["define"]["members"][0]["map"]["fields"]; }

// Applies each alternative the refusal names to the field it refuses, each on its own: the run then
// refuses that field no more.
void expectEachAlternativeTaken(const json& run, const std::string& refusal) {
    const std::optional<std::size_t> field = refusedField(refusal);
    ASSERT_TRUE(field) << refusal;
    const std::vector<NamedChange> changes = namedChanges(refusal);
    ASSERT_FALSE(changes.empty()) << refusal;
    for (const NamedChange& change : changes) {
        json fixed = run;
        json& target = fieldsOf(fixed)[*field];
        if (change.column) target["column"] = *change.column;
        if (change.length) target["length"] = *change.length;
        if (change.row) target["row"] = *change.row;
        if (change.textBytes) target["text"] = target["text"].get<std::string>().substr(0, *change.textBytes);
        if (change.mixed) target["mixed"] = true;
        const std::string after = refusalOf(fixed);
        EXPECT_NE(refusedField(after), field) << "after " << target.dump() << ": " << after;
    }
}

json withText(json field, const std::string& text) {
    field["text"] = text;
    return field;
}

json positioned(json field, unsigned textPosition) {
    field["textPosition"] = textPosition;
    return field;
}

json doubleByteVariable(unsigned row, unsigned column, unsigned length, const std::string& name) {
    json field = variable(row, column, length, name);
    field["dbcs"] = true;
    return field;
}
}  // namespace

// Every refusal of a field's text, runs or place names the changes with which every part holding
// the map lays the field out and every check of it takes it, in one message: a length and a
// column together where neither alone serves, the mixed flag with the length it then needs. A
// map's size and place come before its fields. Each case's fix, applied as named, is taken.
TEST(MapChecks, EachRefusalNamesEveryChangeTheFieldNeeds) {
    struct Case {
        const char* what;
        const char* target;
        const char* device;
        unsigned rows, cols;
        json fields;
        const char* refusal;  // after "tasks[1].define.members[0].map."
    };
    json pastItsDevice = mapRun("HXATXMR", "6812-2", 24, 80, json::array({variable(24, 1, 8, "V1")}));
    const Case cases[] = {
        // The format module holds "AB", a shift-out, four characters and a shift-in: 12 bytes,
        // which stand on row 24 from column 68.
        {"a mixed text that needs its shift codes and a column", "HXATXMR", "6812-2", 24, 80,
         json::array({constant(24, 73, 9, "AB고객명조", "mixed")}),
         "fields[0].text: the constant field \"AB고객명조\" at row 24, column 73 of map M1 has a text of 10 bytes, which "
         "the format module of map group G1 holds in 12 bytes, with a shift-out and a shift-in around each run of "
         "double-byte characters, each in the place of a blank beside the run where there is one, and the field's "
         "length is 9: give the field a length of 12 and column 68; or shorten the text"},
        // The FMW source keeps the three blanks of the text's position before the run's shift-out;
        // the blank fields before it are the source's hidden fields.
        {"a positioned mixed text as the FMW source holds it", "QDBVS", "6812-2", 24, 80,
         json::array({constant(1, 9, 8, std::string(8, ' ')), constant(1, 19, 1, " "),
                      positioned(constant(2, 10, 10, "고객번호", "mixed"), 3)}),
         "fields[2].text: the constant field \"고객번호\" at row 2, column 10 of map M1 has a text of 8 bytes from its "
         "position 3, which the FMW source of map group G1 holds in 13 bytes, with a shift-out and a shift-in around "
         "each run of double-byte characters, and the field's length is 10: give the field a length of 13 or shorten "
         "the text"},
        {"a mixed text that needs a length and then a column", "HXATXMR", "6812-2", 24, 80,
         json::array({constant(13, 77, 4, "1고", "mixed")}),
         "fields[0].text: the constant field \"1고\" at row 13, column 77 of map M1 has a text of 3 bytes, which the "
         "format module of map group G1 holds in 5 bytes, with a shift-out and a shift-in around each run of "
         "double-byte characters, each in the place of a blank beside the run where there is one, and the field's "
         "length is 4: give the field a length of 5 and column 75; or shorten the text"},
        // The longer field would reach the variable's attribute at column 78.
        {"a length that would run into the next field", "HXATXMR", "6812-2", 24, 80,
         json::array({constant(20, 74, 3, "회", "mixed"), variable(20, 78, 2, "VN")}),
         "fields[0].text: the constant field \"회\" at row 20, column 74 of map M1 has a text of 2 bytes, which the "
         "format module of map group G1 holds in 4 bytes, with a shift-out and a shift-in around each run of "
         "double-byte characters, each in the place of a blank beside the run where there is one, and the field's "
         "length is 3: give the field a length of 4 and column 73; or shorten the text"},
        // The constant's length runs past its text into the variable's attribute: a shorter one ends it.
        {"a constant whose length runs into the next field", "HXATXMR", "6812-2", 24, 80,
         json::array({constant(5, 10, 12, "ORDERS"), variable(5, 20, 4, "VO")}),
         "fields[0]: the constant field \"ORDERS\" at row 5, column 10 of map M1 takes its attribute position and the "
         "12 positions after it, over the variable field VO at row 5, column 20; give the field column 7 or a length "
         "of 9"},
        // The constant's text reaches the variable's attribute: the variable moves right of it.
        {"a variable on a constant's text", "HXATXMR", "6812-2", 24, 80,
         json::array({constant(5, 10, 6, "ORDERS"), variable(5, 14, 4, "VO")}),
         "fields[1]: the variable field VO at row 5, column 14 overlaps the constant field \"ORDERS\" at row 5, column "
         "10 of map M1, which takes its attribute position and the 6 positions after it; give the field column 17"},
        // The variable's last position after the map's last is the map's first; the constant's
        // attribute stands in the map's second.
        {"a variable that runs on at the map's first position over a field", "HXATXMR", "6812-2", 24, 80,
         json::array({constant(1, 2, 4, "NAME"), variable(24, 1, 85, "VW")}),
         "fields[1]: the variable field VW at row 24, column 1 of map M1 takes its attribute position and the 85 "
         "positions after it, which go on past the map's last position at its first, over the constant field \"NAME\" "
         "at row 1, column 2; give the field a length of 80"},
        {"an odd length of a double-byte variable", "HXATXMR", "6812-2", 24, 80,
         json::array({doubleByteVariable(3, 1, 5, "VD")}),
         "fields[0].length: the variable field VD at row 3, column 1 of map M1 is a double-byte field of 5 bytes, and "
         "its characters take two bytes each: give the field a length of 4"},
        // The line prints the variable's shift-in two columns right of the field's last position:
        // the even lengths nearer to 7 put it right of the map's last column 20.
        {"an odd double-byte variable of a print line past the map's edge", "HXBBATCH", "PRINTER", 3, 20,
         json::array({doubleByteVariable(1, 15, 7, "VP")}),
         "fields[0].length: the variable field VP at row 1, column 15 of map M1 is a double-byte field of 7 bytes, "
         "and its characters take two bytes each: give the field a length of 2"},
        {"a variable whose attribute ends a map narrower than its device", "HXATXMR", "6812-2", 8, 44,
         json::array({variable(1, 44, 2, "V8")}),
         "fields[0].column: the variable field V8 at row 1, column 44 of map M1: the format module puts it at row 1, "
         "columns 45 to 46, right of the map's last column 44; give the field column 42"},
        {"a terminal variable's initial text longer than its field", "HXATXMR", "6812-2", 24, 80,
         json::array({withText(variable(1, 1, 6, "VI"), "ABCDEFGHIJ")}),
         "fields[0].text: the variable field VI at row 1, column 1 of map M1 has an initial text of 10 bytes, which the "
         "format module of map group G1 holds in 10 positions, and the field's length is 6: give the field a length "
         "of 10 or shorten the text"},
        // The map as wide as its device: the variable's data go on in the next row.
        {"a field right of the map's last column", "HXATXMR", "6812-2", 24, 80, json::array({variable(3, 90, 4, "VC")}),
         "fields[0]: the variable field VC at row 3, column 90 lies outside map M1 of 24 rows and 80 columns; give the "
         "field column 80"},
        {"a field below the map's last row", "HXATXMR", "6812-2", 24, 80, json::array({variable(30, 5, 4, "VB")}),
         "fields[0]: the variable field VB at row 30, column 5 lies outside map M1 of 24 rows and 80 columns; give the "
         "field row 24"},
        // Row 2 is full: no column or length there serves, the row above does.
        {"an overlap in a full row", "HXATXMR", "6812-2", 3, 20,
         json::array({constant(2, 1, 19, "ABCDEFGHIJKLMNOPQRS"), variable(2, 5, 4, "VO")}),
         "fields[1]: the variable field VO at row 2, column 5 overlaps the constant field \"ABCDEFGHIJKLMNOPQRS\" at "
         "row 2, column 1 of map M1, which takes its attribute position and the 19 positions after it; give the field "
         "row 1"},
        // Row 1 is full and row 2 leaves the variable 4 positions: its text is shortened.
        {"an initial text with no place on its map", "HXATXMR", "6812-2", 2, 10,
         json::array({constant(1, 1, 9, "ABCDEFGHI"), withText(variable(2, 1, 4, "VI"), "ABCDEFGH"),
                      constant(2, 6, 4, "WXYZ")}),
         "fields[1].text: the variable field VI at row 2, column 1 of map M1 has an initial text of 8 bytes, which the "
         "format module of map group G1 holds in 8 positions, and the field's length is 4: shorten the text to its "
         "first 4 bytes"},
        // A field past the map's edge of a map wider than its device: the map's size first.
        {"a map wider than every device", "HXATXMR", "6812-2", 24, 100, json::array({variable(1, 95, 8, "VX")}),
         "cols: map M1 of 24 rows and 100 columns from row 1, column 1 ends at row 24, column 100, past its device "
         "6812-2 of 24 rows and 80 columns: give it at most 24 rows and 80 columns; or devices that large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json run = mapRun(c.target, c.device, c.rows, c.cols, c.fields);
        const std::string refusal = refusalOf(run);
        EXPECT_EQ(refusal, std::string("tasks[1].define.members[0].map.") + c.refusal);
        if (refusedField(refusal)) expectEachAlternativeTaken(run, refusal);
    }
    // A map that stands past its device from its start row is refused there, before its fields.
    pastItsDevice["tasks"][1]["define"]["members"][0]["map"]["startRow"] = 5;
    EXPECT_EQ(refusalOf(pastItsDevice),
              "tasks[1].define.members[0].map.startRow: map M1 of 24 rows and 80 columns from row 5, column 1 ends at "
              "row 28, column 80, past its device 6812-2 of 24 rows and 80 columns: give it a startRow of at most 1");
}

// A double-byte character in a constant that is neither mixed nor double-byte is refused by the
// format module's conversion, naming the mixed flag and the length and column the field then needs
// for its shift codes; a refusal of the same field's length or place names the flag with them.
TEST(MapChecks, TheMixedFlagIsNamedWithWhatTheFieldThenNeeds) {
    struct Case {
        const char* what;
        json field;
        const char* refusal;  // how it begins after the field's path
        const char* advice;
    };
    const Case cases[] = {
        {"a text that then needs its shift codes", constant(2, 10, 6, "AB고객"), ".text: the character \"",
         "flag the field mixed, and give it a length of 8"},
        // "AB" ends row 10, and the run goes on whole on row 11 after its shift-out.
        {"a text that then needs a length and a column", constant(10, 76, 6, "AB고객"), ".text: the character \"",
         "flag the field mixed, and give it a length of 8 and column 78"},
        {"a text the flag alone takes", constant(2, 10, 8, "AB고객"), ".text: the character \"",
         "flag the field mixed (or dbcs, for double-byte characters only)"},
        // The length fix alone would leave the text single-byte in the format module.
        {"a text longer than its field", constant(2, 10, 4, "AB고객"), ".text: the constant field \"AB고객\"",
         "flag the field mixed, and give it a length of 8; or shorten the text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json run = mapRun("HXATXMR", "6812-2", 24, 80, json::array({c.field}));
        const std::string refusal = refusalOf(run);
        EXPECT_EQ(refusal.rfind(std::string(kField0) + c.refusal, 0), 0u) << refusal;
        EXPECT_EQ(refusal.substr(refusal.size() - std::min(refusal.size(), std::strlen(c.advice))), c.advice);
        expectEachAlternativeTaken(run, refusal);
    }
}

// The alternatives a refusal names stand apart where one of them joins changes: each after the
// first follows "; or ".
TEST(MapChecks, AlternativesThatJoinChangesStandApart) {
    struct Case {
        const char* what;
        std::vector<FieldChange> changes;
        const char* text;
    };
    const Case cases[] = {
        {"a column or a length", {{20u, std::nullopt, std::nullopt}, {std::nullopt, 10u, std::nullopt}},
         "column 20 or a length of 10"},
        {"a length and a column together", {{68u, 12u, std::nullopt}}, "a length of 12 and column 68"},
        {"a length alone, a row with a column, a column alone",
         {{std::nullopt, 8u, std::nullopt}, {5u, std::nullopt, 3u}, {9u, std::nullopt, std::nullopt}},
         "a length of 8; or row 3 and column 5; or column 9"},
        {"three changes together, or a column", {{5u, 8u, 3u}, {9u, std::nullopt, std::nullopt}},
         "a length of 8, row 3 and column 5; or column 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(changesText(c.changes), c.text);
    }
}

// A field that runs past its row's end where a part cannot lay it out is refused before a field
// it runs onto or that runs onto it: moved, it meets none. QYZMSG fills row 24 up to the constant,
// which runs on past the map's last position; a mixed constant of a Japanese print map runs from
// column 110 past its row's end onto the next row's variable, its run of double-byte characters
// across the row's end. Each fix named, applied, is taken for that field.
TEST(MapChecks, AFieldPastItsRowsEndIsRefusedBeforeTheFieldsItMeets) {
    struct Case {
        const char* what;
        const char* target;
        const char* device;
        const char* table;
        unsigned rows, cols;
        json fields;
        const char* refused;  // the path of the refusal after "tasks[1].define.members[0].map."
    };
    const Case cases[] = {
        {"a constant past the map's end after QYZMSG", "QDBVS", "6812-2", "ZQNCVKOR", 24, 80,
         json::array({variable(24, 1, 69, "QYZMSG"), constant(24, 70, 15, "END OF MESSAGE!")}), "fields[1]"},
        {"a mixed constant of a print map onto the next row's variable", "HXBBATCH", "PRINTER", "ZQNCVJPN", 3, 132,
         json::array({constant(1, 110, 30, "ORDER 注文番号一覧表です", "mixed"), variable(2, 2, 6, "VN")}),
         "fields[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json run = mapRun(c.target, c.device, c.rows, c.cols, c.fields);
        run["tasks"][0]["control"]["convTableName"] = c.table;
        const std::string refusal = refusalOf(run);
        EXPECT_EQ(refusal.rfind(std::string("tasks[1].define.members[0].map.") + c.refused, 0), 0u) << refusal;
        if (refusedField(refusal)) expectEachAlternativeTaken(run, refusal);
    }
}

// The format module lays a fixed map's variables out on each of its devices from its start row:
// a start row that puts the map past a device its rows fit is refused where it stands, naming the
// largest start row the device takes, though the map stays on its other device.
TEST(MapChecks, AStartRowPastADeviceOfTheFormatModuleIsRefusedWhereItStands) {
    struct Case {
        const char* what;
        unsigned startRow;
        json fields;
        const char* refusal;  // nullptr: taken
    };
    const json variables = json::array({variable(1, 1, 10, "V1"), constant(1, 20, 8, "LABEL"), variable(2, 1, 10, "V2")});
    const Case cases[] = {
        {"a start row past the terminal device", 81, variables,
         "tasks[1].define.members[0].map.startRow: map M1 of 24 rows and 80 columns from row 81 ends at row 104, past "
         "its device 6812-2 of 24 rows and 80 columns, on which the format module lays its variables out: give it a "
         "startRow of at most 1"},
        {"the start row named", 1, variables, nullptr},
        {"a floating map", 0, variables, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json run = mapRun("HXATXMR", "6812-2", 24, 80, c.fields);
        json& map = run["tasks"][1]["define"]["members"][0]["map"];
        map["devices"] = {"6812-2", "PRINTER"};
        map["startRow"] = c.startRow;
        EXPECT_EQ(refusalOf(run), c.refusal ? c.refusal : "");
    }
}
