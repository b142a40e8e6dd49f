// The I/O-area records of a group's maps: the map I/O copybook of the terminal maps and the
// print-map records of the message-queue form, their headings, header items, occurring
// variables, attribute items and edited views of numbers, and the continuation of a record line
// that reaches the PICTURE tab stop.
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
// V1 of 5 bytes once, V2 of 3 bytes twice, the number N of 4 bytes, the number D with a date format.
const std::string kFields = variableField("V1", 1, 2, 5) + ", " +
                            variableField("V2", 2, 2, 3, "", R"(, "occurrence": 1)") + ", " +
                            variableField("V2", 3, 2, 3, "", R"(, "occurrence": 2)") + ", " +
                            variableField("N", 4, 2, 4, R"(, "numericData": true)") + ", " +
                            variableField("D", 5, 2, 8, R"(, "numericData": true)",
                                          R"(, "generalEdits": {"dateFormat": "YY/MM/DD"})");

// Both helpers generate through the fixture's run_ for the batch target HXABATCH. The comment
// level defaults to MINIMUM, so a test sees bare record lines; the headings test passes STATEMENTS
// to bring the comment lines in.
class MapIoAreas : public ::testing::Test {
protected:
    Lines copybook(const std::string& maps, const std::string& commentLevel = "MINIMUM") {
        return lines(run_, members(maps), [](Task_GenMapGroup& task) { task.genMapIoAreaCopybook(); },
                     on("HXABATCH", commentLevel));
    }
    // Takes the same kind of members as copybook() but calls the print-map writer, so one set of
    // maps can show what each writer picks out of a group.
    Lines printAreas(const std::string& maps, const std::string& commentLevel = "MINIMUM") {
        return lines(run_, members(maps), [](Task_GenMapGroup& task) { task.genMspPrintMapIoAreas(); },
                     on("HXABATCH", commentLevel));
    }
    ApplWriterRun run_;
};

// The line that begins the edited view of a number's data.
bool hasEditedView(const Lines& lines) {
    // A substring search finds the view in both of its shapes: QYZDATA-R redefining QYZDATA
    // directly at level 15, or at level 20 behind a filler under QYZDATA-Q.
    for (const std::string& line : lines)
        if (line.find("QYZDATA-R") != std::string::npos) return true;
    return false;
}
}  // namespace

TEST_F(MapIoAreas, TheCopybookRedefinesTheMapIoAreaForEachTerminalMap) {
    const Lines lines = copybook(terminalMap("TM", kFields) + ", " + printMap("PM", variableField("P", 1, 2, 5)));
    // The two V2 fields, occurrences 1 and 2, become one item with OCCURS 2 TIMES, and each PIC X
    // takes its size from the field's length. The block stops at N's data because the edited view
    // comes next.
    const Lines record = Lines{at(8, "01  QYZFMW-TM REDEFINES QYZMAP-IO-AREA.")} +
                         pic(12, "05  QYZFMW-TM-HEADER" + gap(5), "PIC X(72).") + Lines{at(12, "05  QYZMAP-DATA.")} +
                         Lines{at(14, "10  V1.")} + pic(16, "15  QYZATTR ", "PIC X(8).") +
                         pic(16, "15  QYZDATA ", "PIC X(5).") + pic(14, "10  V2 ", "OCCURS 2 TIMES.") +
                         pic(16, "15  QYZATTR ", "PIC X(8).") + pic(16, "15  QYZDATA ", "PIC X(3).") +
                         Lines{at(14, "10  N.")} + pic(16, "15  QYZATTR ", "PIC X(8).") +
                         pic(16, "15  QYZDATA ", "PIC X(4).");
    EXPECT_TRUE(containsBlock(lines, Lines{""} + record)) << printed(lines);
    // The number N gets its edited view after its data; D, with a date format, none.
    const Lines dateVariable = Lines{at(14, "10  D.")} + pic(16, "15  QYZATTR ", "PIC X(8).") +
                               pic(16, "15  QYZDATA ", "PIC X(8).");
    // Stops the test when the output is too short; otherwise the subtraction from lines.end()
    // below would step before the first line.
    ASSERT_GE(lines.size(), dateVariable.size());
    // D is the last variable of kFields, so its data item must be the very last line and an edited
    // view after it would fail the comparison. A variable added behind D would break this check.
    EXPECT_EQ(Lines(lines.end() - static_cast<long>(dateVariable.size()), lines.end()), dateVariable) << printed(lines);
    // V1 and V2 are character data and D is shown to have no view, so a view found here belongs to
    // N.
    EXPECT_TRUE(hasEditedView(lines)) << printed(lines);
    for (const std::string& line : lines) EXPECT_EQ(line.find("QYZFMW-PM"), std::string::npos) << line;
}

TEST_F(MapIoAreas, PrintMapRecordsRedefineThePrintAreaWithoutAttributes) {
    const Lines lines = printAreas(terminalMap("TM", variableField("T", 1, 2, 5)) + ", " + printMap("PM", kFields));
    // The records start right after the COPY line, although the terminal map TM stands first in
    // the members: it leaves no lines before PM's. As in the copybook test, the comparison ends at
    // N's data, before its edited view.
    const Lines expected = Lines{at(12, "COPY UXRAHMPI.")} +
                           pic(8, "01  QYZFMW-PM" + gap(16), "REDEFINES QYZPRTMAP-IO-AREA.") +
                           pic(12, "05  QYZFMW-PM-HEADER" + gap(5), "PIC X(14).") +
                           Lines{at(12, "05  QYZMAP-DATA."), at(14, "10  V1.")} + pic(16, "15  QYZDATA ", "PIC X(5).") +
                           Lines{at(14, "10  V2 OCCURS 2 TIMES.")} + pic(16, "15  QYZDATA ", "PIC X(3).") +
                           Lines{at(14, "10  N.")} + pic(16, "15  QYZDATA ", "PIC X(4).");
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected) << printed(lines);
    EXPECT_TRUE(hasEditedView(lines)) << printed(lines);
    for (const std::string& line : lines) EXPECT_EQ(line.find("QYZATTR"), std::string::npos) << line;
}

TEST_F(MapIoAreas, ALongMapNamePushesTheRedefinitionOntoTheNextLine) {
    const Lines lines = printAreas(printMap("LONGPMAP", variableField("P", 1, 2, 5)));
    // LONGPMAP is six characters longer than PM. With the same 16 blanks behind the name, the
    // entry runs from column 8 to column 42 instead of 36, too far for REDEFINES to stay on the
    // line.
    EXPECT_TRUE(containsBlock(lines, pic(8, "01  QYZFMW-LONGPMAP" + gap(16), "REDEFINES QYZPRTMAP-IO-AREA.")))
        << printed(lines);
}

TEST_F(MapIoAreas, AMapWithoutVariablesGetsItsRecordLineAndHeaderOnly) {
    const Lines lines = copybook(terminalMap("TM", R"({"row": 1, "column": 1, "length": 5, "text": "TITLE"})"));
    // The constant TITLE gives no item, and QYZMAP-DATA is left out as well, since a COBOL group
    // needs items below it. Comparing the whole output also shows that MINIMUM writes no heading.
    const Lines expected =
        Lines{"", at(8, "01  QYZFMW-TM REDEFINES QYZMAP-IO-AREA.")} + pic(12, "05  QYZFMW-TM-HEADER" + gap(5), "PIC X(72).");
    EXPECT_EQ(lines, expected) << printed(lines);
}

TEST_F(MapIoAreas, TheHeadingsNameTheGroupTheTargetAndTheMaps) {
    const std::string maps = terminalMap("TM1", variableField("T", 1, 2, 5)) + ", " +
                             terminalMap("TM2", variableField("T", 1, 2, 5)) + ", " +
                             printMap("PM", variableField("P", 1, 2, 5));
    const Lines copy = copybook(maps, "STATEMENTS");
    // Using at() makes a short output fail with an exception instead of reading past the end.
    EXPECT_EQ(copy.at(1), comment("Map I/O copybook")) << printed(copy);
    EXPECT_EQ(copy.at(2), comment("Map group: PAYGRP")) << printed(copy);
    EXPECT_TRUE(containsBlock(copy, Lines{comment("Target system: HXABATCH")})) << printed(copy);
    // The first map shares the line with the label and the next is aligned under it. The rule
    // follows TM2 directly, so the print map PM is not listed.
    EXPECT_TRUE(containsBlock(copy, Lines{comment("Map:      TM1"), comment("          TM2"),
                                          "      *" + std::string(65, '-'), ""}))
        << printed(copy);
    EXPECT_TRUE(containsBlock(copy, Lines{comment("I/O area of map TM1")})) << printed(copy);

    const Lines print = printAreas(maps, "STATEMENTS");
    EXPECT_EQ(print.at(1), comment("Print map I/O areas")) << printed(print);
    EXPECT_TRUE(containsBlock(print, Lines{comment("Target system: 4")})) << printed(print);
    // With PM as the one print map, its name is followed at once by the record heading and the
    // COPY line; TM1 and TM2 do not appear between them.
    EXPECT_TRUE(containsBlock(print, Lines{comment("Map:      PM"), comment("Print map I/O area"),
                                           at(12, "COPY UXRAHMPI.")}))
        << printed(print);
    EXPECT_TRUE(containsBlock(print, Lines{comment("I/O area of print map PM")})) << printed(print);
}
