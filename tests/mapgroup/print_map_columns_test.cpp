// Print maps read back from their layout records, on every target that prints them, against the
// maps as defined: a double-byte constant's shift-out, text with its padding and shift-in fill
// exactly its field, so that the fields after it on the row keep their columns (mixed constants,
// a text from its position, adjacent double-byte fields and an outlined one included); the layout
// reaches the map's last row whatever its last field; an outline carried over a row's end takes
// no position of the next row, with a left margin and without.
//
// Rows as the reader of the layouts shows them: '<' and '>' a shift-out and a shift-in, '@' the
// blank of an outline control in a field's attribute position, '#' a variable's data; a
// double-byte character stands in its two bytes of the workstation code page.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/map_group.h"
#include "platform/codepage_conversion.h"
#include "tests/appfiles/file_definitions.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"
#include "tests/support/map_layout_player.h"

namespace {
// The targets whose print lines hold double-byte text between shift bytes, and the one whose
// lines hold the workstation's bytes alone.
const char* const kShiftTargets[] = {"HXABATCH", "HXBBATCH", "ZVBATCH", "JRW",   "HXATXMR",
                                     "HXBTXMR",  "RXMDS",    "ZVDTL",   "QDBBMP"};
const char* const kWorkstation = "DKWTXMR";

// The Korean table: its workstation code page and its double-byte blank there.
const std::string kKorean = R"(, "convTableName": "ZQNCVKOR")";
std::string korean(const std::string& utf8) {
    std::string bytes;
    EXPECT_TRUE(platform::convertCodePage("UTF-8", "CP949", utf8.data(), utf8.size(), bytes)) << utf8;
    return bytes;
}
const std::string kBlank = korean("　");

const std::string kPrinterArea = R"([{"rows": 60, "cols": 132, "startRow": 1, "startCol": 1, "device": "PRINTER"}])";

// The print map PM of the group PAYGRP: `rows` rows of `cols` columns from page column
// `startCol`; start column 0 makes it a floating map, placed by the group's print area.
std::string printMap(unsigned rows, unsigned cols, unsigned startCol, const std::string& fields,
                     const std::string& areas = kPrinterArea) {
    const std::string start = startCol == 0 ? R"("startRow": 0, "startCol": 0)"
                                            : R"("startRow": 1, "startCol": )" + std::to_string(startCol);
    const std::string map = R"({"map": {"name": "PM", "group": "PAYGRP", "rows": )" + std::to_string(rows) +
                            R"(, "cols": )" + std::to_string(cols) + ", " + start +
                            R"(, "devices": ["PRINTER"], "fields": [)" + fields + "]}}";
    return file_definitions::members(R"({"mapGroup": {"name": "PAYGRP", "areas": )" + areas + "}}, " + map, {});
}
// A constant whose attribute stands at (row, column), its text after it.
std::string constant(unsigned row, unsigned column, unsigned length, const std::string& text,
                     const std::string& more = "") {
    return R"({"row": )" + std::to_string(row) + R"(, "column": )" + std::to_string(column) + R"(, "length": )" +
           std::to_string(length) + R"(, "text": ")" + text + "\"" + more + "}";
}
// A variable whose attribute stands at (row, column), its data after it.
std::string variable(const std::string& name, unsigned row, unsigned column, unsigned length) {
    return R"({"row": )" + std::to_string(row) + R"(, "column": )" + std::to_string(column) + R"(, "length": )" +
           std::to_string(length) + R"(, "variable": {"name": ")" + name + R"("}})";
}

const std::string kDbcs = R"(, "dbcs": true)";
const std::string kBox = R"(, "outlineLeft": true, "outlineOver": true, "outlineRight": true, "outlineUnder": true)";

std::string printed(const Lines& lines) {
    std::string text = "\n";
    for (const std::string& line : lines) text += line + "|\n";
    return text;
}

// The value line of the layout's record count, from the PICTURE tab stop.
std::string countValue(const Lines& lines) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].find("05  QYZLINE-PM-COUNT") != std::string::npos) return lines[i + 1].substr(39);
    return "no count";
}

class PrintMapColumns : public ::testing::Test {
protected:
    Lines layout(const std::string& members, const std::string& target, const std::string& controlFields = kKorean) {
        ApplRunOptions options;
        options.target = target;
        options.commentLevel = "MINIMUM";
        options.controlFields = controlFields;
        // A main program of the hierarchical manager's batch schedules its PSB.
        return run_.lines(target == "QDBBMP" ? file_definitions::withPsb(members) : members, [](Task_GenAppl&) {
            Task_GenMapGroup task("PAYGRP");
            task.pMapGroup = Gex_MapGroup::find("PAYGRP");
            task.genMspPrintMapLines();
        }, options);
    }
    ApplWriterRun run_;
};
}  // namespace

// 한글상수 in a field of 10 takes its 8 bytes between a shift-out and a
// shift-in: ABC's attribute stays in column 12 and its text in 13 to 15. The shift bytes take
// the place of the field's last double-byte blank; a field of odd length keeps a single blank
// after the shift-in; a text from its position 2 has a double-byte blank before it. A mixed
// constant's shift bytes take blanks after its text. On DKWTXMR the line holds the field's bytes.
TEST_F(PrintMapColumns, ADoubleByteConstantFillsItsFieldAndTheFieldsAfterItKeepTheirColumns) {
    const std::string title = korean("한글상수"), two = korean("한글");
    struct Case {
        const char* situation;
        std::string fields;
        Lines shifted;      // the rows on the targets with shift bytes
        Lines workstation;  // the rows on DKWTXMR
    };
    const Case cases[] = {
        {"a double-byte constant and a constant after it",
         constant(1, 1, 10, "한글상수", kDbcs) + ", " + constant(1, 12, 3, "ABC"),
         {" <" + title + "> ABC", ""}, {" " + title + kBlank + " ABC", ""}},
        {"a field of odd length", constant(1, 1, 11, "한글상수", kDbcs) + ", " + constant(1, 13, 3, "ABC"),
         {" <" + title + ">  ABC", ""}, {" " + title + kBlank + "  ABC", ""}},
        {"a text from its position 2",
         constant(1, 1, 12, "한글상수", kDbcs + R"(, "textPosition": 2)") + ", " + constant(1, 14, 3, "ABC"),
         {" <" + kBlank + title + "> ABC", ""}, {" " + kBlank + title + kBlank + " ABC", ""}},
        {"a field of blanks", constant(1, 1, 6, "", kDbcs) + ", " + constant(1, 8, 3, "ABC"),
         {" <" + kBlank + kBlank + "> ABC", ""}, {" " + kBlank + kBlank + kBlank + " ABC", ""}},
        {"two double-byte fields side by side",
         constant(1, 1, 6, "한글", kDbcs) + ", " + constant(1, 8, 6, "한글", kDbcs) + ", " + constant(1, 15, 1, "Z"),
         {" <" + two + "> <" + two + "> Z", ""}, {" " + two + kBlank + " " + two + kBlank + " Z", ""}},
        {"an outlined field", constant(1, 1, 10, "한글상수", kDbcs + kBox) + ", " + constant(1, 12, 3, "ABC"),
         {"@<" + title + ">@ABC", ""}, {" " + title + kBlank + " ABC", ""}},
        {"a field on the next row", constant(1, 31, 8, "한글", kDbcs) + ", " + constant(2, 1, 3, "ABC"),
         {gap(31) + "<" + two + kBlank + ">", " ABC"}, {gap(31) + two + kBlank + kBlank, " ABC"}},
        {"a mixed field", constant(1, 1, 10, "AB한글", R"(, "mixed": true)") + ", " + constant(1, 12, 3, "ABC"),
         {" AB<" + two + ">   ABC", ""}, {" AB" + two + "     ABC", ""}},
    };
    for (const Case& c : cases) {
        for (const char* target : kShiftTargets) {
            const Lines lines = layout(printMap(2, 40, 1, c.fields), target);
            EXPECT_EQ(map_layout::readPrintLayout(lines, "PM"), c.shifted) << c.situation << " on " << target << printed(lines);
        }
        const Lines lines = layout(printMap(2, 40, 1, c.fields), kWorkstation);
        EXPECT_EQ(map_layout::readPrintLayout(lines, "PM"), c.workstation) << c.situation << " on DKWTXMR" << printed(lines);
    }
}

// Two maps of 4 rows of 40 columns holding only TITLE in row 1: whether its
// field ends with a few blanks or with the row, the layout ends with the record of row 4; so for a
// floating map and a map whose last field is a variable above its last row. The count holds the
// last row's record.
TEST_F(PrintMapColumns, TheLayoutReachesTheMapsLastRowWhateverItsLastField) {
    const std::string area = R"([{"rows": 60, "cols": 132, "startRow": 1, "startCol": 5, "device": "PRINTER"}])";
    struct Case {
        const char* situation;
        std::string members;
        Lines rows;
        const char* count;
    };
    const Case cases[] = {
        {"a title with few blanks", printMap(4, 40, 1, constant(1, 1, 5, "TITLE")), {" TITLE", "", "", ""}, "VALUE +2."},
        {"a title filling its row", printMap(4, 40, 1, constant(1, 1, 39, "TITLE")), {" TITLE", "", "", ""}, "VALUE +2."},
        {"a floating map", printMap(4, 40, 0, constant(1, 1, 5, "TITLE"), area),
         {gap(4) + " TITLE", "", "", ""}, "VALUE +2."},
        {"a variable above the last row", printMap(4, 40, 1, constant(1, 1, 5, "TITLE") + ", " + variable("V", 2, 10, 5)),
         {" TITLE", gap(10) + "#####", "", ""}, "VALUE +3."},
        {"a variable above the last row of a deep map",
         printMap(12, 40, 1, constant(1, 1, 5, "TITLE") + ", " + variable("V", 2, 10, 5)),
         {" TITLE", gap(10) + "#####", "", "", "", "", "", "", "", "", "", ""}, "VALUE +6."},
    };
    for (const Case& c : cases)
        for (const char* target : {"HXBBATCH", "HXABATCH", "ZVBATCH", "JRW", "RXMDS", "QDBBMP", kWorkstation}) {
            const Lines lines = layout(c.members, target, "");
            EXPECT_EQ(map_layout::readPrintLayout(lines, "PM"), c.rows) << c.situation << " on " << target << printed(lines);
            EXPECT_EQ(countValue(lines), c.count) << c.situation << " on " << target << printed(lines);
        }
}

// An outlined constant that reaches its row's end carries its outline into the next row by the
// set-attribute order alone, which takes no position: a field in column 1 of the next row, the
// text that goes on there and a field further right stand in their columns, at page column 1 and
// with a left margin ('@' is the blank of a field's own control, in its attribute position). On
// DKWTXMR outline records draw the outlines, and attribute positions print blank.
TEST_F(PrintMapColumns, AnOutlineCarriedOverARowsEndLeavesTheNextRowInPlace) {
    const std::string left = R"(, "outlineLeft": true)";
    const std::string under = R"(, "outlineUnder": true)";
    struct Case {
        const char* situation;
        std::string fields;
        Lines rows;  // from page column 1
    };
    const Case cases[] = {
        {"a field in column 1", constant(1, 10, 10, "ABCDEFGHI", left) + ", " + constant(2, 1, 4, "ENDX"),
         {gap(9) + "@ABCDEFGHI", "@ENDX"}},
        {"a boxed text across the row's end", constant(1, 15, 10, "ABCDEFGHIJ", kBox),
         {gap(14) + "@ABCDE", "FGHIJ"}},
        {"a field further right", constant(1, 10, 10, "ABCDEFGHI", under) + ", " + constant(2, 5, 2, "XY"),
         {gap(9) + "@ABCDEFGHI", gap(4) + "@XY"}},
        {"a variable whose attribute ends the row", constant(1, 10, 9, "ABCDEFGHI", left) + ", " + variable("V", 1, 20, 3),
         {gap(9) + "@ABCDEFGHI@", "###"}},
    };
    for (const Case& c : cases)
        for (const unsigned startCol : {1u, 3u}) {
            Lines rows = c.rows;
            for (std::string& row : rows) row = gap(startCol - 1) + row;
            for (const char* target : {"HXABATCH", "ZVBATCH", "HXBBATCH", "JRW", "RXMDS", "QDBBMP"}) {
                const Lines lines = layout(printMap(2, 20, startCol, c.fields), target, "");
                EXPECT_EQ(map_layout::readPrintLayout(lines, "PM"), rows)
                    << c.situation << " from page column " << startCol << " on " << target << printed(lines);
            }
            for (std::string& row : rows) std::replace(row.begin(), row.end(), '@', ' ');
            const Lines lines = layout(printMap(2, 20, startCol, c.fields), kWorkstation, "");
            EXPECT_EQ(map_layout::trimmed(map_layout::readPrintLayout(lines, "PM")), map_layout::trimmed(rows))
                << c.situation << " from page column " << startCol << " on DKWTXMR" << printed(lines);
        }
}

// The shift codes of double-byte text on a print line take positions of their own; the fields
// after it keep their columns, under an outline too, and a field placed where its shift codes
// fit prints within the map. '@' is the blank of a field's outline control.
// - "고객" mixed and outlined right from column 1, then XYZ at column 10: its text in 11 to 13.
// - a double-byte variable of 4 bytes outlined right from column 1 (shift-out 2, data 3 to 6,
//   shift-in 7), then XYZ at column 9: its text in 10 to 12.
// - "고객AB" at column 12 of a 20-column map: the shift-out in 13, AB in 19 and 20; row 2 empty.
// - a double-byte variable of 10 bytes at column 120 of a 132-column map: its shift-in in 132.
TEST_F(PrintMapColumns, TheFieldsAfterDoubleByteTextKeepTheirColumnsAndTheLineEndsWithTheMap) {
    const std::string customer = korean("고객");
    const std::string mixedText = R"(, "mixed": true)";
    const std::string right = R"(, "outlineRight": true)";
    const std::string dbcsVariable = R"(, "dbcs": true)";
    const auto dbcsVar = [&](unsigned column, unsigned length, const std::string& more) {
        std::string v = variable("PN", 1, column, length);
        v.insert(v.size() - 1, dbcsVariable + more);
        return v;
    };
    struct Case {
        const char* situation;
        unsigned rows, cols;
        std::string fields;
        Lines rows_;  // on the targets with shift bytes, from page column 1
    };
    const Case cases[] = {
        {"a field after an outlined mixed text", 2, 20,
         constant(1, 1, 8, "고객", mixedText + right) + ", " + constant(1, 10, 3, "XYZ"),
         {"@<" + customer + ">  @XYZ", ""}},
        {"a field after an outlined double-byte variable", 2, 20, dbcsVar(1, 4, right) + ", " + constant(1, 9, 3, "XYZ"),
         {"@<####> @XYZ", ""}},
        {"a mixed text moved to where its shift codes fit its row", 2, 20, constant(1, 12, 8, "고객AB", mixedText),
         {gap(12) + "<" + customer + ">AB", ""}},
        {"a double-byte variable moved to where its shift-in fits the map", 1, 132, dbcsVar(120, 10, ""),
         {gap(120) + "<##########>"}},
    };
    for (const Case& c : cases)
        for (const char* target : kShiftTargets) {
            const Lines lines = layout(printMap(c.rows, c.cols, 1, c.fields), target);
            const map_layout::Screen rows = map_layout::readPrintLayout(lines, "PM");
            EXPECT_EQ(rows, c.rows_) << c.situation << " on " << target << printed(lines);
            for (const std::string& row : rows)
                EXPECT_LE(row.size(), c.cols) << c.situation << " on " << target << ": " << row;
        }
}
