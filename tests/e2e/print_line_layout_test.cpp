// Print maps whose print line on HXBBATCH (or DKWTXMR, whose lines hold no shift bytes) would
// hold a field right of the map, below it or over the field after it, run: zqngen refuses each at
// the field's column (or its text, where the text needs a longer field) and names the fix; with
// that fix the group generates, its mapping program passes GnuCOBOL's check, and no row of a
// map's print layout reaches past the map's last column.
// - "고객AB" (mixed) at column 13 of a 2x20 map fits row 1 by its 6 bytes, not with its shift
//   codes (columns 14 to 21);
// - a double-byte variable of 10 bytes at column 121 of a 132-column map puts its shift-in in 133;
// - "가가가QH5" (mixed, length 11) at column 13 of a 2x20 map: row 1 holds its first 7 bytes, 9
//   positions with the shift codes; at column 9 the whole text stands in 10 to 20;
// - a constant whose text would begin on the shift-in of the double-byte variable before it;
// - a variable that would go on below the map's last row, and an outlined one whose attribute
//   ends the map, so that its outline control would stand left of its first column; DKWTXMR's
//   line too prints the rest of a variable below the map;
// - a field in the map's last position, which ends the outline of the double-byte variable
//   before it there, where that variable's shift-in stands;
// - "ABCD고객" in a field of 8 at column 127 needs 10 positions, and with them the row's end would
//   cut its first double-byte character: the refusal names the length and the column together.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/map_layout_player.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

json constant(int row, int column, int length, const std::string& text, bool mixed = false) {
    json field = {{"row", row}, {"column", column}, {"length", length}, {"text", text}};
    if (mixed) field["mixed"] = true;
    return field;
}
json dbcsVariable(const char* name, int row, int column, int length) {
    return {{"row", row}, {"column", column}, {"length", length}, {"variable", {{"name", name}}}, {"dbcs", true}};
}
// The field outlined left and under.
json outlined(json field) {
    field["outlineLeft"] = true, field["outlineUnder"] = true;
    return field;
}

// The group PGRP with the print map PM of `rows` x `cols` on the target, Korean text.
json printRun(const char* target, int rows, int cols, const json& fields) {
    const json control = {{"targSys", target},
                          {"language", "ENU"},
                          {"mbrName", "RUN"},
                          {"targetNLS", "ENU"},
                          {"convTableName", "ZQNCVKOR"},
                          {"devices", {{{"eattr", "NO"}, {"device", "PRINTER"}, {"options", ""}}}},
                          {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                          {"symbolicParameters", {{{"name", "QYZENV"}, {"value", target}}}}};
    const json members = json::array(
        {{{"map",
           {{"name", "PM"}, {"group", "PGRP"}, {"rows", rows}, {"cols", cols}, {"startRow", 1}, {"startCol", 1},
            {"devices", {"PRINTER"}}, {"fields", fields}}}},
         {{"mapGroup",
           {{"name", "PGRP"},
            {"areas", {{{"rows", 60}, {"cols", 132}, {"startRow", 1}, {"startCol", 1}, {"device", "PRINTER"}}}}}}}});
    return {{"tasks", {{{"control", control}}, {{"define", {{"members", members}}}}, {{"genMapGroup", "PGRP"}}}}};
}

struct Change {
    std::size_t field;
    const char* key;
    int value;
};

struct Case {
    const char* what;
    int rows, cols;
    json fields;
    const char* refusal;          // from the field's path on
    std::vector<Change> fix;      // the refusal's fix
    const char* target = "HXBBATCH";
    const char* program = "PGRPP1";  // the mapping program the target writes
};

class PrintLineLayout : public ZqngenTest {};

TEST_F(PrintLineLayout, TheReaderRefusesWhatThePrintLineCannotHoldAndTheFixItNamesGenerates) {
    const Case cases[] = {
        {"a mixed text that fits its row by its bytes, not with its shift codes", 2, 20,
         json::array({constant(1, 13, 8, "고객AB", true)}),
         "map.fields[0].column: the constant field \"고객AB\" at row 1, column 13 of map PM: the print line puts it at "
         "row 1, columns 14 to 21, right of the map's last column 20; give the field column 12",
         {{0, "column", 12}}},
        {"a double-byte variable whose shift-in would stand right of the map", 2, 132,
         json::array({dbcsVariable("PN", 1, 121, 10)}),
         "map.fields[0].column: the variable field PN at row 1, column 121 of map PM: the print line puts it at row 1, "
         "columns 122 to 133, right of the map's last column 132; give the field column 120 or a length of 8",
         {{0, "column", 120}}},
        {"the same variable given the length named", 2, 132, json::array({dbcsVariable("PN", 1, 121, 10)}),
         "map.fields[0].column: the variable field PN", {{0, "length", 8}}},
        {"a mixed text whose row's piece passes the row's end with its shift codes", 2, 20,
         json::array({constant(1, 13, 11, "가가가QH5", true)}),
         "map.fields[0].column: the constant field \"가가가QH5\" at row 1, column 13 of map PM: the print line puts it "
         "at row 1, columns 14 to 22, right of the map's last column 20; give the field column 9",
         {{0, "column", 9}}},
        {"a constant whose text would begin on a double-byte variable's shift-in", 2, 40,
         json::array({dbcsVariable("V1", 1, 7, 4), constant(1, 12, 3, "END")}),
         "map.fields[1].column: the constant field \"END\" at row 1, column 12 of map PM: the print line puts it at "
         "row 1, column 13, where it holds the variable field V1 at row 1, column 7; give the field column 13",
         {{1, "column", 13}}},
        // The line would print the rest of the variable below the map.
        {"a variable that runs past the map's last position", 3, 20,
         json::array({json{{"row", 3}, {"column", 19}, {"length", 12}, {"variable", {{"name", "W"}}}}}),
         "map.fields[0].column: the variable field W at row 3, column 19 of map PM: the print line puts it at row 4, "
         "columns 1 to 11, below the map's last row 3; give the field column 20 or a length of 1",
         {{0, "length", 1}}},
        // Its data begin the map: the outline's control would stand left of the map.
        {"an outlined variable whose attribute ends the map", 3, 20,
         json::array({json{{"row", 3}, {"column", 20}, {"length", 12}, {"variable", {{"name", "W"}}},
                           {"outlineRight", true}}}),
         "map.fields[0].column: the variable field W at row 3, column 20 of map PM: the print line puts it at row 1, "
         "left of the map's first column; give the field column 8",
         {{0, "column", 8}}},
        // The field after it stands in the map's last position, where the outline of the
        // double-byte variable before it ends: its control would stand on the variable's shift-in.
        {"a constant in the map's last position after an outlined double-byte variable's shift-in", 3, 20,
         json::array({outlined(dbcsVariable("V1", 3, 12, 6)), constant(3, 20, 2, "AB")}),
         "map.fields[1].column: the constant field \"AB\" at row 3, column 20 of map PM: the print line puts it at "
         "row 3, column 20, where it holds the variable field V1 at row 3, column 12; give the field column 9",
         {{1, "column", 9}}},
        {"a variable in the map's last position after an outlined double-byte variable's shift-in", 3, 20,
         json::array({outlined(dbcsVariable("V1", 3, 12, 6)),
                      json{{"row", 3}, {"column", 20}, {"length", 2}, {"variable", {{"name", "V2"}}}}}),
         "map.fields[1].column: the variable field V2 at row 3, column 20 of map PM: the print line puts it at row 3, "
         "column 20, where it holds the variable field V1 at row 3, column 12; give the field column 9",
         {{1, "column", 9}}},
        {"a text that needs a longer field, which the row's end would then cut", 2, 132,
         json::array({constant(1, 127, 8, "ABCD고객")}),
         "map.fields[0].text: the constant field \"ABCD고객\" at row 1, column 127 of map PM has a text of 8 bytes, 10 "
         "in the print line counting the shift-out and the shift-in around each run of double-byte characters, which "
         "needs a field of 10 positions, and the field's length is 8: give the field a length of 10 and column 128; "
         "or shorten the text",
         {{0, "length", 10}, {0, "column", 128}}},
        {"a variable that runs past the map's last position on DKWTXMR", 3, 20,
         json::array({json{{"row", 3}, {"column", 19}, {"length", 12}, {"variable", {{"name", "W"}}}}}),
         "map.fields[0].column: the variable field W at row 3, column 19 of map PM: the print line puts it at row 4, "
         "columns 1 to 11, below the map's last row 3; give the field column 20 or a length of 1",
         {{0, "length", 1}}, "DKWTXMR", "PGRP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json run = printRun(c.target, c.rows, c.cols, c.fields);
        const ZqngenResult refused = runDefinitionCase(dir, run, kRefusedByReader, c.refusal, c.what);
        EXPECT_EQ(refused.err.find("ZQN0062"), std::string::npos) << refused.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));
        for (const Change& change : c.fix)
            run["tasks"][1]["define"]["members"][0]["map"]["fields"][change.field][change.key] = change.value;
        const std::string written = std::string("out/") + c.program + ".CBL";
        runDefinitionCase(dir, run, 0, std::string("Mapping program ") + c.program + " has been generated.", c.what);
        const std::vector<std::string> program = partLines(dir / written, LineTags::Cut);
        ASSERT_FALSE(program.empty());
        for (const std::string& row : map_layout::readPrintLayout(program, "PM"))
            EXPECT_LE(row.size(), static_cast<std::size_t>(c.cols)) << row;
        if (!cobcAvailable()) {
            ADD_FAILURE() << "cobc is not installed";
            continue;
        }
        EXPECT_EQ(cobolDiagnosticsText(dir / written, dialectOf(c.target)), "");
    }
}

}  // namespace
