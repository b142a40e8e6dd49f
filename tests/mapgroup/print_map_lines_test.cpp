// The layout records of print maps: the line records with their carriage control and the
// condition on the first one, the skip records over gaps of more than three rows, the record of
// the map's last row, the count, the left margin (a floating map's from the group's print area),
// the cut of a variable at the map's right edge and its split record, the outline control of a
// field and the outline that goes on from the next row's margin, the outline records of DKWTXMR,
// the rows with mixed variables; that the print device the layout is built for does not stay
// among the run's devices; and that a layout record compiles.
//
// Most fixtures tile their maps as a map editor stores them: every field begins right after the
// one before it (a constant's blanks run up to the next field's attribute byte); the last test
// reads the print lines of maps with blank positions between their fields back.
#include <algorithm>
#include <exception>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/devices.h"
#include "model/map_group.h"
#include "services/sequence.h"
#include "services/target_conversion.h"
#include "tests/appfiles/file_definitions.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/map_layout_player.h"
#include "tests/support/temp_dir.h"

namespace {
constexpr unsigned kCols = 80;

const std::string kPrinterArea = R"([{"rows": 60, "cols": 132, "startRow": 1, "startCol": 1, "device": "PRINTER"}])";

// The print map PM of `rows` rows of 80 columns in the group PAYGRP with the given areas; start
// column 0 makes it a floating map.
std::string printMap(const std::string& fields, unsigned startCol = 1, const std::string& areas = kPrinterArea,
                     unsigned rows = 24) {
    const std::string group = R"({"mapGroup": {"name": "PAYGRP", "areas": )" + areas + "}}";
    const std::string start = startCol == 0 ? R"("startRow": 0, "startCol": 0)"
                                            : R"("startRow": 1, "startCol": )" + std::to_string(startCol);
    const std::string map = R"({"map": {"name": "PM", "group": "PAYGRP", "headerByte": 1, "rows": )" +
                            std::to_string(rows) + R"(, "cols": 80, )" + start +
                            R"(, "devices": ["PRINTER"], "fields": [)" + fields + "]}}";
    return file_definitions::members(group + ", " + map, {});
}

// A constant whose attribute byte stands at (row, column) and whose text runs up to the
// attribute byte at (toRow, toColumn) of the next field.
std::string constantField(unsigned row, unsigned column, unsigned toRow, unsigned toColumn, const std::string& text,
                          const std::string& attributes = std::string()) {
    const unsigned length = (toRow - row) * kCols + toColumn - column - 1;
    return R"({"row": )" + std::to_string(row) + R"(, "column": )" + std::to_string(column) + R"(, "length": )" +
           std::to_string(length) + R"(, "text": ")" + text + "\"" + attributes + "}";
}
// A constant whose attribute byte stands at (row, column), its text after it; `more` adds keys.
std::string placed(unsigned row, unsigned column, unsigned length, const std::string& text,
                   const std::string& more = std::string()) {
    return R"({"row": )" + std::to_string(row) + R"(, "column": )" + std::to_string(column) + R"(, "length": )" +
           std::to_string(length) + R"(, "text": ")" + text + "\"" + more + "}";
}
// A variable field whose data begin at (row, column), its attribute byte one position before: in
// column 1 at the end of the row before, in row 1 at the last position of a map of 24 rows.
std::string variableField(const std::string& name, unsigned row, unsigned column, unsigned length,
                          const std::string& attributes = std::string()) {
    const unsigned attributeRow = column > 1 ? row : row > 1 ? row - 1 : 24;
    const unsigned attributeColumn = column > 1 ? column - 1 : kCols;
    return R"({"row": )" + std::to_string(attributeRow) + R"(, "column": )" + std::to_string(attributeColumn) +
           R"(, "length": )" +
           std::to_string(length) + attributes + R"(, "variable": {"name": ")" + name + R"("}})";
}

Lines binary(unsigned column, const std::string& name, const std::string& picture, unsigned value,
             const std::string& comp = "COMP") {
    return pic(column, name, picture + " " + comp) + Lines{at(40, "VALUE +" + std::to_string(value) + ".")};
}
// The two length fields of a record whose data after the carriage-control byte are n bytes.
Lines lengthFields(unsigned n, const std::string& comp = "COMP") {
    return binary(14, "10  FILLER", "PIC S9(4)", n + 7, comp) + binary(14, "10  FILLER", "PIC S9(9)", n + 3, comp);
}
Lines carriageControl(char cc) { return pic(14, "10  FILLER", std::string("PIC X(1)  VALUE \"") + cc + "\"."); }
Lines firstCondition(char cc) { return pic(16, "88  QYZLAYOUT-PM-1ST-CC-INIT ", std::string("VALUE \"") + cc + "\"."); }
Lines lineRecord(unsigned row) { return {at(12, "05  QYZLINE-PM-" + std::to_string(row) + ".")}; }
Lines skipRecord(unsigned row) { return lineRecord(row) + lengthFields(0) + carriageControl('-'); }
Lines countRecord(unsigned count) { return binary(12, "05  QYZLINE-PM-COUNT ", "PIC S9(4)", count); }
Lines layoutStart() { return {"", at(8, "01  QYZLAYOUT-PM.")}; }

// The entries of the parts of a row.
Lines spaces(unsigned n) { return pic(14, "10  FILLER ", "PIC X(" + std::to_string(n) + ") VALUE SPACES."); }
Lines text(const std::string& characters) {
    return pic(14, "10  FILLER ", "PIC X(" + std::to_string(characters.size()) + ") VALUE") +
           Lines{at(13, "\"" + characters + "\".")};
}
Lines control(const std::string& outlineHex) {
    return pic(14, "10  FILLER ", "PIC X(4) VALUE") + Lines{at(12, "X\"28C2" + outlineHex + "40\".")};
}
// The set-attribute order alone that carries an outline into the next row.
Lines carried(const std::string& outlineHex) {
    return pic(14, "10  FILLER ", "PIC X(3) VALUE") + Lines{at(12, "X\"28C2" + outlineHex + "\".")};
}
Lines variable(const std::string& name, unsigned length) {
    return Lines{at(14, "10  " + name + ".")} + pic(16, "15  QYZDATA", "PIC X(" + std::to_string(length) + ").");
}
Lines highValues() { return pic(14, "10  FILLER ", "PIC X(1)  VALUE HIGH-VALUES."); }

// The lines as written, one a line, for a failure's message.
std::string printed(const Lines& lines) {
    std::string text = "\n";
    for (const std::string& line : lines) text += line + "|\n";
    return text;
}

class PrintMapLines : public ::testing::Test {
protected:
    Lines layout(const std::string& members, const std::string& target = "HXABATCH",
                 const std::string& controlFields = std::string()) {
        ApplRunOptions options;
        options.target = target;
        options.commentLevel = "MINIMUM";
        options.controlFields = controlFields;
        return run_.lines(members, [](Task_GenAppl&) { generate(); }, options);
    }
    static void generate() {
        Task_GenMapGroup task("PAYGRP");
        task.pMapGroup = Gex_MapGroup::find("PAYGRP");
        task.genMspPrintMapLines();
    }
    ApplWriterRun run_;
};
}  // namespace

TEST_F(PrintMapLines, RowsFarApartAreJoinedBySkipRecords) {
    // TITLE on row 1; V on row 6, the map's last, in columns 10 to 14.
    const Lines lines =
        layout(printMap(constantField(1, 1, 6, 9, "TITLE") + ", " + variableField("V", 6, 10, 5), 1, kPrinterArea, 6));
    const Lines expected = layoutStart() + lineRecord(1) + lengthFields(6) + carriageControl(' ') + firstCondition(' ') +
                           spaces(1) + text("TITLE") + skipRecord(4) + lineRecord(6) + lengthFields(14) +
                           carriageControl('0') + spaces(9) + variable("V", 5) + countRecord(3);
    EXPECT_EQ(lines, expected) << printed(lines);
}

TEST_F(PrintMapLines, TheMapEndsWithTheRecordOfItsLastRow) {
    struct Case {
        const char* situation;
        std::string fields;
        Lines expected;
    };
    Lines afterTitle = layoutStart() + lineRecord(1) + lengthFields(6) + carriageControl(' ') + firstCondition(' ') +
                       spaces(1) + text("TITLE");
    for (unsigned row = 4; row <= 22; row += 3) afterTitle = afterTitle + skipRecord(row);
    Lines empty = layoutStart() + skipRecord(3) + firstCondition('-');
    for (unsigned row = 6; row <= 21; row += 3) empty = empty + skipRecord(row);
    const Case cases[] = {
        // The title's blanks end with row 1, so its orders end with a new line.
        {"orders ending with a new line", constantField(1, 1, 2, 1, "TITLE"),
         afterTitle + lineRecord(24) + lengthFields(0) + carriageControl('0') + countRecord(9)},
        {"no fields", "", empty + lineRecord(24) + lengthFields(0) + carriageControl('-') + countRecord(8)},
    };
    for (const Case& c : cases) {
        const Lines lines = layout(printMap(c.fields));
        EXPECT_EQ(lines, c.expected) << c.situation << printed(lines);
    }
}

TEST_F(PrintMapLines, TheLeftMarginIsTheMapsStartColumnOrTheGroupsFirstPrintArea) {
    struct Case {
        const char* situation;
        unsigned startCol;
        std::string areas;
        unsigned margin;
    };
    const std::string terminalThenPrinter =
        R"([{"rows": 24, "cols": 70, "startRow": 1, "startCol": 3, "device": "6812-2"},)"
        R"( {"rows": 60, "cols": 100, "startRow": 1, "startCol": 10, "device": "PRINTER"}])";
    const std::string terminalOnly = R"([{"rows": 24, "cols": 70, "startRow": 1, "startCol": 3, "device": "6812-2"}])";
    const Case cases[] = {
        {"start column 1", 1, kPrinterArea, 0},
        {"start column 5", 5, kPrinterArea, 4},
        {"floating, the first print area from column 10", 0, terminalThenPrinter, 9},
        {"floating, no print area", 0, terminalOnly, 0},
        // Column 0 counts as the device's first.
        {"floating, the print area from column 0", 0,
         R"([{"rows": 60, "cols": 132, "startRow": 1, "startCol": 0, "device": "PRINTER"}])", 0},
    };
    // The attribute byte in the last column of row 1: the text begins in map column 1 of row 2.
    for (const Case& c : cases) {
        const Lines lines = layout(printMap(constantField(1, 80, 2, 6, "ABCDE"), c.startCol, c.areas, 2));
        const Lines margin = c.margin == 0 ? Lines{} : spaces(c.margin);
        const Lines expected = layoutStart() + lineRecord(2) + lengthFields(c.margin + 5) + carriageControl('0') +
                               firstCondition('0') + margin + text("ABCDE") + countRecord(1);
        EXPECT_EQ(lines, expected) << c.situation << printed(lines);
    }
}

TEST_F(PrintMapLines, AVariablePastTheRightEdgeIsCutAndDescribedWhole) {
    // V of 20 bytes from column 70 of row 3: 11 bytes on row 3, 9 on row 4, the map's last.
    const Lines lines =
        layout(printMap(constantField(1, 1, 3, 69, "T") + ", " + variableField("V", 3, 70, 20), 1, kPrinterArea, 4));
    const Lines expected =
        layoutStart() + lineRecord(1) + lengthFields(2) + carriageControl(' ') + firstCondition(' ') + spaces(1) +
        text("T") + lineRecord(3) + lengthFields(80) + carriageControl('0') + spaces(69) +
        Lines{at(14, "10  QYZ-SPLTVAR-PM-3-70.")} + pic(16, "15  V ", "PIC X(11).") + lineRecord(4) + lengthFields(9) +
        carriageControl(' ') + Lines{at(14, "10  QYZ-SPLTVAR-PM-4-1.")} + pic(16, "15  V ", "PIC X(9).") +
        countRecord(3) + Lines{"", at(8, "01") + gap(4) + "QYZLAYOUT-PM-SPLTVARS.", at(12, "05  V.")} +
        pic(14, "10  QYZDATA", "PIC X(20).") + Lines{at(14, "10  QYZSPLIT-DATA REDEFINES QYZDATA.")} +
        pic(16, "15  PART-1  ", "PIC X(11).") + pic(16, "15  PART-2  ", "PIC X(9).");
    EXPECT_EQ(lines, expected) << printed(lines);
}

// A field that runs past the right edge lies on its own row and the next, in its own column, also
// behind a constant whose blanks stop at its text: the pieces are named by the rows they print on.
// A row that a mixed field continues on begins with a group of the HIGH-VALUES byte alone, so that
// it strings together as every mixed row does.
TEST_F(PrintMapLines, AFieldPastTheRightEdgeIsLaidOutOnItsOwnRowAndTheNext) {
    const std::string title = R"({"row": 1, "column": 1, "length": 1, "text": "T"})";
    const Lines titleRecord =
        lineRecord(1) + lengthFields(2) + carriageControl(' ') + firstCondition(' ') + spaces(1) + text("T");
    const auto piece = [](unsigned row, unsigned column, const std::string& var, unsigned width) {
        return Lines{at(14, "10  QYZ-SPLTVAR-PM-" + std::to_string(row) + "-" + std::to_string(column) + ".")} +
               pic(16, "15  " + var + " ", "PIC X(" + std::to_string(width) + ").");
    };
    const auto wholeVariable = [](const std::string& var) {
        return Lines{"", at(8, "01") + gap(4) + "QYZLAYOUT-PM-SPLTVARS.", at(12, "05  " + var + ".")} +
               pic(14, "10  QYZDATA", "PIC X(20).") + Lines{at(14, "10  QYZSPLIT-DATA REDEFINES QYZDATA.")} +
               pic(16, "15  PART-1  ", "PIC X(11).") + pic(16, "15  PART-2  ", "PIC X(9).");
    };
    const auto mixedTable = [](unsigned row, unsigned column, unsigned width) {
        const std::string place = std::to_string(row) + "-" + std::to_string(column);
        return Lines{at(16, "15  QYZ-PM-MIXVAR-" + place), at(19, "REDEFINES M"),
                     at(40, "PIC X(1) OCCURS " + std::to_string(width) + " TIMES.")};
    };
    const auto mixedRecord = [](unsigned row, char cc, unsigned n) {
        const std::string name = "QYZ-PM-" + std::to_string(row);
        return lineRecord(row) + binary(14, "10  " + name + "-INCR ", "PIC S9(4)", n + 7) +
               binary(14, "10  " + name + "-LL   ", "PIC S9(9)", n + 3) + carriageControl(cc) +
               pic(14, "10  " + name + "-REST ", "PIC X(" + std::to_string(n) + ").");
    };
    // The mixed field's own group of 2 x 20 + 1 bytes and its character table.
    const auto mixedGroup = [](unsigned row, unsigned part, unsigned column) {
        const std::string name = "QYZ-PM-" + std::to_string(row) + "-PART-" + std::to_string(part);
        return pic(12, "05  " + name + " ", "PIC X(41).") +
               Lines{at(12, "05  QYZ-PM-" + std::to_string(row) + "-MVC-" + std::to_string(column) + " REDEFINES"),
                     at(16, name), at(40, "PIC X(1) OCCURS 41 TIMES.")};
    };
    const auto groupHeader = [](unsigned row, unsigned part) {
        return Lines{at(12, "05  QYZ-PM-" + std::to_string(row) + "-PART-" + std::to_string(part) + ".")};
    };
    // Each map ends with the row the field ends on.
    struct Case {
        const char* situation;
        std::string field;
        unsigned rows;
        Lines records;
    };
    const Case cases[] = {
        {"a plain field from column 70 of row 5", variableField("V", 5, 70, 20), 6,
         titleRecord + skipRecord(4) + lineRecord(5) + lengthFields(80) + carriageControl(' ') + spaces(69) +
             piece(5, 70, "V", 11) + lineRecord(6) + lengthFields(9) + carriageControl(' ') + piece(6, 1, "V", 9) +
             countRecord(4) + wholeVariable("V")},
        {"a plain field from column 70 of row 1", variableField("V", 1, 70, 20), 2,
         lineRecord(1) + lengthFields(80) + carriageControl(' ') + firstCondition(' ') + spaces(1) + text("T") +
             spaces(67) + piece(1, 70, "V", 11) + lineRecord(2) + lengthFields(9) + carriageControl(' ') +
             piece(2, 1, "V", 9) + countRecord(2) + wholeVariable("V")},
        {"a mixed field from column 70 of row 3", variableField("M", 3, 70, 20, R"(, "mixed": true)"), 4,
         titleRecord + mixedRecord(3, '0', 69 + 22) + mixedRecord(4, ' ', 18) + countRecord(3) +
             Lines{at(12, "05  QYZLINE-PM-MIXVARS.")} + piece(3, 70, "M", 11) + mixedTable(3, 70, 11) +
             piece(4, 1, "M", 9) + mixedTable(4, 1, 9) + groupHeader(3, 1) + spaces(69) + highValues() +
             mixedGroup(3, 2, 70) + groupHeader(3, 3) + highValues() + groupHeader(4, 1) + highValues() +
             mixedGroup(4, 2, 1) + groupHeader(4, 3) + highValues() + wholeVariable("M")},
    };
    for (const Case& c : cases) {
        const Lines lines = layout(printMap(title + ", " + c.field, 1, kPrinterArea, c.rows));
        EXPECT_EQ(lines, layoutStart() + c.records) << c.situation << printed(lines);
    }
}

// The control's blank stands in the field's attribute position. An outline still in force where
// a text row ends goes on in the next row by its set-attribute order alone, after the margin,
// which takes no position: the text that goes on there keeps its columns, with a margin and
// without. Where the next row begins with a field's attribute position, the field's own control
// takes the outline over.
TEST_F(PrintMapLines, AnOutlineIsAControlPartAtTheAttributePositionAndGoesOnByItsOrderInTheNextRow) {
    struct Case {
        const char* situation;
        std::string fields;
        unsigned startCol;
        Lines rows;
    };
    const std::string box = R"(, "outlineLeft": true, "outlineOver": true, "outlineRight": true, "outlineUnder": true)";
    const std::string left = R"(, "outlineLeft": true)";
    const Case cases[] = {
        {"an underlined variable", constantField(1, 1, 2, 9, "T") + ", " + variableField("V", 2, 10, 5, R"(, "outlineUnder": true)"),
         1,
         lineRecord(1) + lengthFields(2) + carriageControl(' ') + firstCondition(' ') + spaces(1) + text("T") +
             lineRecord(2) + lengthFields(17) + carriageControl(' ') + spaces(8) + control("01") + variable("V", 5) +
             countRecord(2)},
        // The text crosses the row's end under the outline of its field.
        {"a boxed text across two rows", constantField(1, 75, 2, 6, "ABCDEFGHIJ", box), 3,
         lineRecord(1) + lengthFields(85) + carriageControl(' ') + firstCondition(' ') + spaces(76) + control("0F") +
             text("ABCDE") + lineRecord(2) + lengthFields(10) + carriageControl(' ') + spaces(2) + carried("0F") +
             text("FGHIJ") + countRecord(2)},
        {"a boxed text across two rows from page column 1", constantField(1, 75, 2, 6, "ABCDEFGHIJ", box), 1,
         lineRecord(1) + lengthFields(83) + carriageControl(' ') + firstCondition(' ') + spaces(74) + control("0F") +
             text("ABCDE") + lineRecord(2) + lengthFields(8) + carriageControl(' ') + carried("0F") + text("FGHIJ") +
             countRecord(2)},
        // The outlined text reaches the row's end; the next row begins with the attribute of END.
        {"a field in column 1 after the outline", constantField(1, 70, 2, 1, "ABCDEFGHI", left) + ", " +
                                                      constantField(2, 1, 2, 6, "END"),
         1,
         lineRecord(1) + lengthFields(83) + carriageControl(' ') + firstCondition(' ') + spaces(69) + control("08") +
             text("ABCDEFGHI") + spaces(1) + lineRecord(2) + lengthFields(7) + carriageControl(' ') + control("00") +
             text("END") + countRecord(2)},
        {"a field in column 1 after the outline, with a margin", constantField(1, 70, 2, 1, "ABCDEFGHI", left) +
                                                                     ", " + constantField(2, 1, 2, 6, "END"),
         3,
         lineRecord(1) + lengthFields(85) + carriageControl(' ') + firstCondition(' ') + spaces(71) + control("08") +
             text("ABCDEFGHI") + spaces(1) + lineRecord(2) + lengthFields(9) + carriageControl(' ') + spaces(2) +
             control("00") + text("END") + countRecord(2)},
    };
    for (const Case& c : cases) {
        const Lines lines = layout(printMap(c.fields, c.startCol, kPrinterArea, 2));
        EXPECT_EQ(lines, layoutStart() + c.rows) << c.situation << printed(lines);
    }
}

// The outline carried over a row's end goes on over the blanks of a row without fields up to the
// next field's attribute position; carried past the map's last row, it holds no record of its
// own there.
TEST_F(PrintMapLines, ACarriedOutlineGoesOnOverABlankRowButNotPastTheMap) {
    const std::string box = R"(, "outlineLeft": true, "outlineOver": true, "outlineRight": true, "outlineUnder": true)";
    struct Case {
        const char* situation;
        std::string fields;
        unsigned rows;
        Lines records;
    };
    const Lines boxed = lengthFields(83) + carriageControl(' ') + firstCondition(' ') + spaces(74) + control("0F") +
                        text("ABCDE");
    const Case cases[] = {
        {"an outlined text that ends the map", constantField(1, 75, 2, 1, "ABCDE", box), 1,
         lineRecord(1) + boxed + countRecord(1)},
        {"a blank row before the next field", constantField(1, 75, 2, 1, "ABCDE", box) + ", " + constantField(3, 1, 3, 5, "END"),
         3, lineRecord(1) + boxed + lineRecord(2) + lengthFields(83) + carriageControl(' ') + carried("0F") + spaces(80) +
                lineRecord(3) + lengthFields(7) + carriageControl(' ') + control("00") + text("END") + countRecord(3)},
    };
    for (const Case& c : cases) {
        const Lines lines = layout(printMap(c.fields, 1, kPrinterArea, c.rows));
        EXPECT_EQ(lines, layoutStart() + c.records) << c.situation << printed(lines);
    }
}

// A underlined from its attribute in page column 10 to the attribute of B in column 21, and C on
// a row below: DKWTXMR draws the underline by an outline record of the row after A's, printed
// before that row's line record (which prints over it, "+"), or on its own where the row holds no
// field, so that the line record after it counts its rows from there (C on row 4, not 5).
TEST_F(PrintMapLines, OnDkwtxmrAnUnderlineIsDrawnByAnOutlineRecordOfTheNextRow) {
    std::string marks;
    for (unsigned column = 1; column <= 20; ++column) marks += column >= 10 ? "10" : "00";
    const Lines outlineRecord =
        Lines{at(12, "05  QYZOUTL-PM-3.")} + lengthFields(26, "COMP-5") + pic(14, "10  FILLER ", "PIC X(1) VALUE \" \".") +
        pic(14, "10  FILLER ", "PIC X(3) VALUE X\"1B7E16\".") + binary(14, "10  FILLER ", "PIC S9(4)", 21, "COMP-5") +
        pic(14, "10  FILLER ", "PIC X(1)  VALUE X\"01\".") + pic(14, "10  FILLER ", "PIC X(20) VALUE") +
        Lines{at(14, "X\"" + marks + "\".")};
    for (const unsigned rowOfC : {3u, 4u}) {
        const Lines lines = layout(printMap(constantField(1, 1, 2, 10, "T") + ", " +
                                                variableField("A", 2, 11, 10, R"(, "outlineUnder": true)") + ", " +
                                                variableField("B", 2, 22, 5) + ", " +
                                                constantField(2, 27, rowOfC, 4, "") + ", " +
                                                variableField("C", rowOfC, 5, 5),
                                            1, kPrinterArea, rowOfC),
                                   "DKWTXMR");
        const Lines expected =
            layoutStart() + lineRecord(1) + lengthFields(2, "COMP-5") + carriageControl(' ') + firstCondition(' ') +
            spaces(1) + text("T") + lineRecord(2) + lengthFields(26, "COMP-5") + carriageControl(' ') + spaces(10) +
            variable("A", 10) + spaces(1) + variable("B", 5) + outlineRecord + lineRecord(rowOfC) +
            lengthFields(9, "COMP-5") + carriageControl(rowOfC == 3 ? '+' : ' ') + spaces(4) + variable("C", 5) +
            binary(12, "05  QYZLINE-PM-COUNT ", "PIC S9(4)", 4, "COMP-5");
        EXPECT_EQ(lines, expected) << "C on row " << rowOfC << printed(lines);
    }
}

TEST_F(PrintMapLines, ARowWithAMixedVariableIsWrittenAsPartGroupsAfterTheCount) {
    // AB in columns 2 and 3, the mixed variable M in columns 5 to 9 behind its attribute byte.
    const Lines lines =
        layout(printMap(constantField(1, 1, 1, 4, "AB") + ", " + variableField("M", 1, 5, 5, R"(, "mixed": true)"), 1,
                        kPrinterArea, 1));
    const Lines expected =
        layoutStart() + lineRecord(1) + binary(14, "10  QYZ-PM-1-INCR ", "PIC S9(4)", 21) +
        binary(14, "10  QYZ-PM-1-LL   ", "PIC S9(9)", 17) + carriageControl(' ') + firstCondition(' ') +
        pic(14, "10  QYZ-PM-1-REST ", "PIC X(14).") + countRecord(1) + Lines{at(12, "05  QYZLINE-PM-MIXVARS.")} +
        variable("M", 5) + Lines{at(14, "10  QYZ-PM-MIXVAR-1-5"), at(17, "REDEFINES M"), at(40, "PIC X(1) OCCURS 5 TIMES.")} +
        Lines{at(12, "05  QYZ-PM-1-PART-1.")} + spaces(1) + text("AB") + spaces(1) + highValues() +
        pic(12, "05  QYZ-PM-1-PART-2 ", "PIC X(11).") +
        Lines{at(12, "05  QYZ-PM-1-MVC-5 REDEFINES"), at(16, "QYZ-PM-1-PART-2"), at(40, "PIC X(1) OCCURS 11 TIMES."),
              at(12, "05  QYZ-PM-1-PART-3.")} +
        highValues();
    EXPECT_EQ(lines, expected) << printed(lines);
}

TEST_F(PrintMapLines, AnOutlinedFieldWhoseAttributeLiesLeftOfTheMapIsRefusedAtItsColumn) {
    // The data begin in column 1 of row 1: the outline's control has no column on the page.
    try {
        layout(printMap(variableField("V", 1, 1, 5, R"(, "outlineUnder": true)")));
        ADD_FAILURE() << "the map was taken";
    } catch (const std::exception& refusal) {
        const std::string said = refusal.what();
        EXPECT_NE(said.find("fields[0].column"), std::string::npos) << said;
        EXPECT_NE(said.find("left of the map's first column"), std::string::npos) << said;
    }
}

TEST_F(PrintMapLines, ThePrintDeviceOfTheLayoutDoesNotStayAmongTheRunsDevices) {
    ApplRunOptions options;
    options.commentLevel = "MINIMUM";
    run_.lines(printMap(constantField(1, 1, 1, 4, "AB") + ", " + variableField("V", 1, 5, 5)), [](Task_GenAppl&) {
        generate();
        EXPECT_TRUE(targetConversionEnabled);
        Lines listed;
        for (const Gex_Device* device : objects<Gex_Device>(Gex_Device::class_list))
            listed.push_back(device->deviceName().str());
        EXPECT_EQ(listed, Lines{"PRINTER"});
    }, options);
}

namespace {
// The layout records, in a program of their own, pass the COBOL check.
void expectCompiles(const Lines& records, const std::string& target) {
    const Lines program = Lines{at(8, "IDENTIFICATION DIVISION."), at(8, "PROGRAM-ID. PRINTPM."),
                                at(8, "DATA DIVISION."), at(8, "WORKING-STORAGE SECTION.")} +
                          records + Lines{at(8, "PROCEDURE DIVISION."), at(12, "GOBACK.")};
    const TempDir out;
    const std::string path = out / "PRINTPM.CBL";
    std::ofstream file(path);
    for (const std::string& line : program) file << line << "\n";
    file.close();
    EXPECT_EQ(cobolDiagnosticsText(path), "") << target << printed(records);
}
}  // namespace

TEST_F(PrintMapLines, TheLayoutRecordsCompile) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    // A text with a quotation mark, a split variable, a mixed row, an outline.
    expectCompiles(layout(printMap(constantField(1, 1, 2, 9, R"(SAY \"HI\")") + ", " +
                                   variableField("V", 2, 10, 5, R"(, "outlineUnder": true)") + ", " +
                                   constantField(2, 15, 3, 69, "") + ", " + variableField("W", 3, 70, 20) + ", " +
                                   constantField(4, 10, 6, 4, "AB") + ", " +
                                   variableField("M", 6, 5, 5, R"(, "mixed": true)"))),
                   "HXABATCH");
}

// Double-byte and mixed constants under the Korean table and an outline carried into the next
// row: on the host with the shift bytes in the double-byte literals, on RXMDS without them.
TEST_F(PrintMapLines, TheLayoutRecordsWithDoubleByteTextAndCarriedOutlinesCompile) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    const std::string box = R"(, "outlineLeft": true, "outlineOver": true, "outlineRight": true, "outlineUnder": true)";
    const std::string dbcs = R"(, "dbcs": true)";
    const std::string fields = placed(1, 1, 10, "한글상수", dbcs) + ", " + placed(1, 12, 11, "한글", dbcs + box) + ", " +
                               placed(1, 24, 10, "AB한글", R"(, "mixed": true)") + ", " +
                               placed(1, 75, 5, "ABCDE", box) + ", " + placed(2, 5, 2, "XY");
    for (const char* target : {"HXABATCH", "RXMDS"})
        expectCompiles(layout(printMap(fields, 1, kPrinterArea, 3), target, R"(, "convTableName": "ZQNCVKOR")"), target);
}


// The print lines read back give every field at its row and column, blank positions between
// fields and rows without fields included, down to the map's last row (24): the constants of the
// examples of the fault, constants after a variable, a variable whose data begin in column 1, the
// left margin of a map with a start column and of a floating map, on a host and on DKWTXMR. '#'
// is a variable's data.
TEST_F(PrintMapLines, EveryFieldIsPrintedAtItsRowAndColumn) {
    struct Case {
        const char* name;
        std::string members;
        Lines rows;
    };
    const std::string area10 = R"([{"rows": 60, "cols": 132, "startRow": 1, "startCol": 10, "device": "PRINTER"}])";
    const Case cases[] = {
        {"two constants in column 1", printMap(placed(1, 1, 6, "Orders") + ", " + placed(2, 1, 4, "NONE")),
         Lines{" Orders", " NONE"} + Lines(22, "")},
        {"constants apart", printMap(placed(1, 1, 6, "TITLEA") + ", " + placed(1, 30, 6, "PAGEB:") + ", " +
                                     placed(3, 5, 4, "CUST") + ", " + variableField("V", 24, 75, 5)),
         Lines{" TITLEA" + gap(23) + "PAGEB:", "", "     CUST"} + Lines(20, "") + Lines{gap(74) + "#####"}},
        {"constants after a variable",
         printMap(placed(1, 1, 4, "HEAD") + ", " + variableField("V", 3, 11, 12) + ", " + placed(3, 40, 6, "CONST1") +
                  ", " + placed(5, 2, 6, "CONST2") + ", " + placed(5, 20, 6, "CONST3") + ", " +
                  variableField("W", 6, 1, 3) + ", " + placed(6, 10, 3, "END")),
         Lines{" HEAD", "", gap(10) + std::string(12, '#') + gap(18) + "CONST1", "", "  CONST2" + gap(12) + "CONST3",
               "###" + gap(7) + "END"} +
             Lines(18, "")},
        {"a start column", printMap(placed(1, 1, 4, "HEAD") + ", " + placed(2, 3, 3, "ABC") + ", " +
                                    variableField("V", 24, 1, 2), 5),
         Lines{gap(4) + " HEAD", gap(4) + "   ABC"} + Lines(21, "") + Lines{gap(4) + "##"}},
        {"a floating map", printMap(placed(1, 1, 4, "HEAD") + ", " + placed(3, 7, 3, "ABC") + ", " +
                                    variableField("V", 24, 1, 2), 0, area10),
         Lines{gap(9) + " HEAD", "", gap(9) + "       ABC"} + Lines(20, "") + Lines{gap(9) + "##"}},
    };
    for (const Case& c : cases)
        for (const char* target : {"HXABATCH", "DKWTXMR"}) {
            const Lines lines = layout(c.members, target);
            EXPECT_EQ(map_layout::readPrintLayout(lines, "PM"), c.rows) << c.name << " on " << target << printed(lines);
        }
}

// Where the target's line holds a double-byte variable's shift bytes ('<' and '>'), they take
// positions of the line from the field's first column on, as a constant's do, and the blanks
// before the next field give them room: the constant after the variable keeps its column (20).
TEST_F(PrintMapLines, ADoubleByteVariableLeavesTheFieldsAfterItInTheirColumns) {
    const std::string members = printMap(placed(1, 1, 4, "HEAD") + ", " +
                                             variableField("D", 1, 11, 4, R"(, "dbcs": true)") + ", " +
                                             placed(1, 20, 3, "END"),
                                         1, kPrinterArea, 1);
    const struct {
        const char* target;
        std::string row;
    } cases[] = {
        {"HXABATCH", " HEAD" + gap(5) + "<####>" + gap(4) + "END"},
        {"DKWTXMR", " HEAD" + gap(5) + "####" + gap(6) + "END"},
    };
    for (const auto& c : cases) {
        const Lines lines = layout(members, c.target);
        EXPECT_EQ(map_layout::readPrintLayout(lines, "PM"), Lines{c.row}) << c.target << printed(lines);
    }
}

// Constants stand where the line's layout puts them, in the shapes where a printer playing the
// map's orders would put them elsewhere: the text of a variable without a name at its data (the
// constant after it keeps its column), a constant in column 0 goes on at the next row where its
// row ends (not right of the map); a variable without a name at or near the map's last position
// prints its text from the map's first, as a constant of its text does.
TEST_F(PrintMapLines, ConstantsStandWhereTheLinesLayoutPutsThem) {
    struct Case {
        const char* name;
        std::string fields;
        Lines rows;
    };
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG";
    const Case cases[] = {
        {"a variable without a name",
         R"({"row": 1, "column": 10, "length": 5, "text": "ABCDE", "variable": {"name": ""}}, )" + placed(1, 16, 3, "XYZ"),
         Lines{gap(10) + "ABCDE XYZ", ""}},
        {"a constant in column 0 across its row's end", placed(1, 0, 85, letters),
         Lines{" " + letters.substr(0, 79), letters.substr(79)}},
        {"a variable without a name at the map's last position, its text from the map's first",
         variableField("V", 1, 11, 3) + R"(, {"row": 2, "column": 80, "length": 5, "text": "VWXYZ", "variable": {"name": ""}})",
         Lines{"VWXYZ" + gap(5) + "###", ""}},
        {"a constant there", variableField("V", 1, 11, 3) + ", " + placed(2, 80, 5, "VWXYZ"),
         Lines{"VWXYZ" + gap(5) + "###", ""}},
        {"a variable without a name whose text goes on past the map's last position",
         variableField("V", 1, 11, 3) + R"(, {"row": 2, "column": 79, "length": 5, "text": "VWXYZ", "variable": {"name": ""}})",
         Lines{"WXYZ" + gap(6) + "###", gap(79) + "V"}},
    };
    for (const Case& c : cases)
        for (const char* target : {"HXABATCH", "DKWTXMR"}) {
            const Lines lines = layout(printMap(c.fields, 1, kPrinterArea, 2), target);
            EXPECT_EQ(map_layout::readPrintLayout(lines, "PM"), c.rows) << c.name << " on " << target << printed(lines);
        }
}

// Row and column 0 count as 1: a variable at column 0 has its attribute in column 1 and its data
// from column 2, a constant at row 0 stands in row 1, one at row 0 and column 0 at row 1, column
// 1, and the fields keep the order of their places.
TEST_F(PrintMapLines, RowAndColumnZeroCountAsOne) {
    const std::string fields = R"({"row": 0, "column": 10, "length": 3, "text": "ABC"}, )"
                               R"({"row": 1, "column": 4, "length": 4, "text": "HEAD"}, )"
                               R"({"row": 0, "column": 0, "length": 2, "text": "AT"}, )"
                               R"({"row": 2, "column": 0, "length": 3, "variable": {"name": "V"}})";
    for (const char* target : {"HXABATCH", "DKWTXMR"}) {
        const Lines lines = layout(printMap(fields, 1, kPrinterArea, 2), target);
        EXPECT_EQ(map_layout::readPrintLayout(lines, "PM"), (Lines{" AT HEAD  ABC", " ###"})) << target << printed(lines);
    }
}
