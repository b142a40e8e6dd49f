// The section that formats a run-time message into QYZMSG: the RXMDS form with its 132-byte
// buffer and the form of every other target, each calling the target's services entry.
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
// Runs genMspSetMessage for a group with one print map and returns the lines it writes. The text
// in controlFields is added to the Control record's JSON, so it has to start with a comma, as the
// compiler test's does.
Lines messageSection(ApplWriterRun& run, const std::string& target, const std::string& controlFields = std::string()) {
    ApplRunOptions options = on(target);
    options.controlFields = controlFields;
    return lines(run, members(printMap("PM", variableField("QYZMSG", 1, 2, 20))),
                 [](Task_GenMapGroup& task) { task.genMspSetMessage(); }, options);
}
// Both full comparisons expect these opening lines, so nothing before the buffer length may depend
// on the target.
const Lines kStart{at(8, "QYZSET-QYZMSG SECTION."),
                   at(12, "MOVE QYZRTS-FORMAT-MSG TO QYZRTS-MSG-SVCS-NUM"),
                   at(12, "MOVE QYZMNO" + gap(12) + "TO QYZRTS-MSG-NUM"),
                   at(12, "IF QYZMNO-APP-MSG-FILE"),
                   at(14, "MOVE QYZAPP-MSG-FILE-ID TO QYZRTS-MSG-FILE-ID"),
                   at(12, "ELSE"),
                   at(14, "MOVE LOW-VALUES TO QYZRTS-MSG-FILE-ID"),
                   at(12, "END-IF")};
// The empty string at the end counts: the section has to close with a blank line after EXIT.
const Lines kEnd{at(12, "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"), at(14, "GO TO QYZTERMINATE"),
                 at(12, "END-IF."), at(8, "QYZSET-QYZMSG-X."), at(12, "EXIT."), ""};
}  // namespace

TEST(MessageSection, OnRxmdsTheRunTimeChoosesWidthLinesAndErrors) {
    ApplWriterRun run;
    const Lines lines = messageSection(run, "RXMDS");
    const Lines expected = kStart +
                           Lines{at(12, "MOVE +132" + gap(14) + "TO QYZRTS-MSG-BUF-LENGTH"),
                                 at(12, "CALL \"JXVRSVCS\" USING" + gap(3) + "QYZRTS-CONTROL-BLOCK"),
                                 at(36, "QYZRTS-MSG-REQUEST-BLOCK"), at(36, "QYZMSG OF QYZWORDS")} +
                           kEnd;
    EXPECT_EQ(lines, expected);
}

// One MOVE fills two fields: the +80 goes to the buffer length and, through the operand alone at
// column 38, to the width. That column lines up with the first receiving field.
TEST(MessageSection, ElsewhereOneLineOfEightyBytesIsFormattedWithItsIdentifier) {
    ApplWriterRun run;
    const Lines lines = messageSection(run, "HXABATCH");
    const Lines expected = kStart +
                           Lines{at(12, "MOVE +80" + gap(15) + "TO QYZRTS-MSG-BUF-LENGTH"), at(38, "QYZRTS-MSG-WIDTH"),
                                 at(12, "MOVE 1 TO QYZRTS-MSG-LINES"), at(12, "MOVE \"Y\" TO QYZRTS-MSG-INCL-ID"),
                                 at(12, "SET QYZRTS-MSG-TERM-ON-ERROR TO TRUE"),
                                 at(12, "CALL \"UXRRSVCS\" USING" + gap(2) + "QYZRTS-CONTROL-BLOCK"),
                                 at(35, "QYZRTS-MSG-REQUEST-BLOCK"), at(35, "QYZMSG OF QYZWORDS")} +
                           kEnd;
    EXPECT_EQ(lines, expected);
}

TEST(MessageSection, TheCallNamesTheServicesEntryOfTheTargetAndCompiler) {
    ApplWriterRun run;
    const Lines lines = messageSection(run, "DKWTXMR", R"(, "cobolVendor": "MF")");
    // Only the CALL line is checked. The entry name is one character longer here while the gap
    // stays at two, so the first operand moves from column 35 to 36.
    EXPECT_TRUE(containsBlock(lines, Lines{at(12, "CALL \"_UXRRSVCS\" USING" + gap(2) + "QYZRTS-CONTROL-BLOCK")}));
}
