// The message-queue form's printing sections: a map inserted under the group's module name, the
// paper moved by bypass messages whose checks pass the map header, the floating and fixed
// positioning, the close and the purge; and a skip of more lines than one bypass message holds
// goes as several messages.
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/mapgroup/section_lines.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
// Runs the one writer that produces all the queue sections and returns them as a single text, from
// which the tests cut the section they need. The kind is fixed to the message-queue program; the
// map needs only one field, as the sections name no map of the group.
Lines queuePrinting(ApplWriterRun& run, const std::string& target = "HXABATCH") {
    return lines(run, members(printMap("PM", variableField("P", 1, 2, 5))),
                 [](Task_GenMapGroup& task) { task.genMspQueuePrintLogic(); }, on(target),
                 {"PAYGRP", MspMessageQueue});
}

// Keeps the complete line, indentation included, so the comparison also fixes the column of the
// headers.
Lines sectionNames(const Lines& written) {
    Lines names;
    // "SECTION." has 8 characters. The length is tested first because for a shorter line size() -
    // 8 would wrap around to a huge position and compare() would throw.
    for (const std::string& line : written)
        if (line.size() > 8 && line.compare(line.size() - 8, 8, "SECTION.") == 0) names.push_back(line);
    return names;
}

// The check of a message-queue call by the services program: its operands from `column`.
Lines queueCheck(unsigned column, const std::string& call, const std::string& area) {
    // The text up to the first operand, CALL "UXRRSVCS" USING and a space, has 22 characters.
    // Column 34 thus puts the statements in column 12, and column 36 puts them in 14 for a call
    // nested one level deeper. The column must not be less than 22, since it is unsigned.
    return {at(column - 22, "MOVE QYZRTS-MSGQ-ERR TO QYZRTS-SVCS-NUM"),
            at(column - 22, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
            at(column, "QYZRTS-REQUEST-BLOCK"),
            at(column, "QYZMSGQ-QYZPRINT-CONTROL"),
            at(column, call),
            at(column, "QYZPCB-TP-ALT"),
            at(column, area)};
}
// The jump depends on two conditions. Once QYZMSP-NOT-IN-TERMINATE no longer holds, a failed call
// goes on with the next statement instead of jumping to QYZTERMINATE. The END-IF has no period, so
// the helper fits only where more statements follow.
Lines leaveOnTerminate(unsigned column) {
    return {at(column, "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"), at(column + 2, "GO TO QYZTERMINATE"),
            at(column, "END-IF")};
}
// The tests below compare a section only up to its "-X." label, so the EXIT and the empty line
// after it are checked separately with this block.
Lines exitOf(const std::string& name) { return {at(8, name + "-X."), at(12, "EXIT."), ""}; }
}  // namespace

// Compares the complete list of headers, so an added or a missing section fails here as well as a
// changed order.
TEST(QueuePrinting, EightSectionsInTheirOrder) {
    ApplWriterRun run;
    EXPECT_EQ(sectionNames(queuePrinting(run)),
              (Lines{at(8, "QYZPRINT-ONLINE SECTION."), at(8, "QYZPRINT-PREP-MSGQ SECTION."),
                     at(8, "QYZPOSITION-FMW-FLOAT-MAP SECTION."), at(8, "QYZPOSITION-FMW-FIXED-MAP SECTION."),
                     at(8, "QYZPRINT-FMW-FORM-FEED SECTION."), at(8, "QYZPRINT-FMW-SKIP-LINES SECTION."),
                     at(8, "QYZCLOSE-MSGQ-QYZPRINT SECTION."), at(8, "QYZPURGE-MSGQ-QYZPRINT SECTION.")}));
}

// The insert call and the check after it must name the same area, here the map's own. The bypass
// messages differ in this, as their check names the map header.
TEST(QueuePrinting, AMapGoesUnderTheModuleNameAndItsCheckPassesTheMapArea) {
    ApplWriterRun run;
    const Lines written = queuePrinting(run);
    // The steps depend on each other. The destination is stored and its line count selected before
    // the preparation, and the paper is positioned before the insert. The page request is switched
    // off before the form feed, so that it is served once. The row count is brought up to date
    // last, after the check and the purge, so a map whose insert led to termination is not
    // counted.
    const Lines expected =
        Lines{at(8, "QYZPRINT-ONLINE SECTION."),
              at(12, "SET ADDRESS OF QYZPCB-TP-ALT TO QYZMSR-DEST-PCB"),
              at(12, "MOVE QYZMSR-DEST-NAME TO QYZMSGQ-QYZPRINT-QYZDESTP"),
              at(37, "QYZCURRENT-DEST"),
              at(12, "PERFORM QYZSET-LINECNT-DEST"),
              at(12, "PERFORM QYZPRINT-PREP-MSGQ"),
              at(12, "IF QYZMSR-SET-PAGE"),
              at(14, "SET QYZMSR-NO-SET-PAGE TO TRUE"),
              at(14, "PERFORM QYZPRINT-FMW-FORM-FEED"),
              at(12, "END-IF"),
              at(12, "IF QYZMPC-FLOATING"),
              at(14, "PERFORM QYZPOSITION-FMW-FLOAT-MAP"),
              at(12, "ELSE"),
              at(14, "PERFORM QYZPOSITION-FMW-FIXED-MAP"),
              at(12, "END-IF"),
              at(12, "CALL \"CBLTHDB\" USING QYZHDB-ISRT"),
              at(33, "QYZPCB-TP-ALT"),
              at(33, "QYZPRTMAP-IO-AREA"),
              at(33, "QYZMAP-MODNAME")} +
        queueCheck(34, "QYZHDB-ISRT", "QYZPRTMAP-IO-AREA") + leaveOnTerminate(12) +
        Lines{at(12, "PERFORM QYZPURGE-MSGQ-QYZPRINT"),
              at(12, "COMPUTE QYZPRINT-LAST-LINE-PRINTED  ="),
              at(20, "QYZMPC-ROWS + QYZPRINT-LAST-LINE-PRINTED"),
              at(12, "PERFORM QYZADJUST-CURRENT-ROW-COUNT."),
              at(8, "QYZPRINT-ONLINE-X.")};
    EXPECT_EQ(sectionOf(written, "QYZPRINT-ONLINE"), expected) << printed(written);
}

// The services program decides what the preparation does: it sets the state for a purge, for a
// change of destination, or for neither, and the two tests after the call act on it.
TEST(QueuePrinting, ThePreparationPurgesOrChangesTheDestinationAndTakesTheEntryBackOnFailure) {
    ApplWriterRun run;
    const Lines written = queuePrinting(run);
    // The exit after a failed change is written out instead of taken from leaveOnTerminate(),
    // because the line-count table must be made one entry shorter before the jump. The change call
    // is nested in an IF, so its check starts in column 14 and its operands in 36.
    const Lines expected = Lines{at(8, "QYZPRINT-PREP-MSGQ SECTION."),
                                 at(12, "MOVE QYZRTS-MSGQ-PREP TO QYZRTS-MSGQ-SVCS-NUM"),
                                 at(12, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                 at(34, "QYZRTS-MSGQ-REQUEST-BLOCK"),
                                 at(34, "QYZMSGQ-QYZPRINT-CONTROL"),
                                 at(34, "QYZPCB-TP-ALT")} +
                           leaveOnTerminate(12) +
                           Lines{at(12, "IF QYZRTS-MSGQ-PURG"),
                                 at(14, "PERFORM QYZPURGE-MSGQ-QYZPRINT"),
                                 at(12, "END-IF"),
                                 at(12, "IF QYZRTS-MSGQ-CHNG"),
                                 at(14, "CALL \"CBLTHDB\" USING QYZHDB-CHNG"),
                                 at(35, "QYZPCB-TP-ALT"),
                                 at(35, "QYZMSGQ-QYZPRINT-QYZDESTP")} +
                           queueCheck(36, "QYZHDB-CHNG", "QYZMSGQ-QYZPRINT-QYZDESTP") +
                           Lines{at(14, "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"),
                                 at(16, "SUBTRACT 1 FROM QYZLINECNT-CURRENT-SIZE"),
                                 at(16, "GO TO QYZTERMINATE"),
                                 at(14, "END-IF"),
                                 at(12, "END-IF."),
                                 at(8, "QYZPRINT-PREP-MSGQ-X.")};
    EXPECT_EQ(sectionOf(written, "QYZPRINT-PREP-MSGQ"), expected) << printed(written);
}

// The sections whose text is compared in one table. Each of them ends its last statement with a
// period, in front of the exit label.
TEST(QueuePrinting, PositioningFormFeedCloseAndPurge) {
    ApplWriterRun run;
    const Lines written = queuePrinting(run);
    // The body leaves out the header and the exit label, which the loop adds from the section's
    // name.
    struct Case {
        const char* section;
        Lines body;
    };
    // A negative skip count means that the start lies above the current line. The fixed form then
    // feeds a page and computes again. The floating form does so only after a fixed map or when
    // the map does not fit: 5 rows with 3 remaining go to a new page, 5 rows with 5 remaining
    // stay, with a skip of zero. The skip section can be performed in every case since it ignores
    // zero. The purge lists its lines itself because it passes no area and ends with a period.
    const Case cases[] = {
        {"QYZPOSITION-FMW-FLOAT-MAP",
         {at(12, "PERFORM QYZCALC-SKIP-TO-FLOAT-START"), at(12, "IF QYZPRINT-SKIP-COUNT < ZERO"),
          at(14, "EVALUATE TRUE"), at(16, "WHEN QYZLAST-MAP-WAS-FIXED"), at(18, "PERFORM QYZPRINT-FMW-FORM-FEED"),
          at(18, "PERFORM QYZCALC-SKIP-TO-FLOAT-START"), at(16, "WHEN OTHER"),
          at(18, "PERFORM QYZCOMPUTE-REMAINING-FLOAT"), at(18, "IF QYZMPC-ROWS > QYZFLOAT-AREA-REMAINING"),
          at(20, "PERFORM QYZPRINT-FMW-FORM-FEED"), at(20, "PERFORM QYZCALC-SKIP-TO-FLOAT-START"), at(18, "ELSE"),
          at(20, "MOVE ZERO TO QYZPRINT-SKIP-COUNT"), at(18, "END-IF"), at(14, "END-EVALUATE"), at(12, "END-IF"),
          at(12, "PERFORM QYZPRINT-FMW-SKIP-LINES"), at(12, "SET QYZLAST-MAP-WAS-NOT-FIXED TO TRUE.")}},
        {"QYZPOSITION-FMW-FIXED-MAP",
         {at(12, "PERFORM QYZCALC-SKIP-TO-MAP-START"), at(12, "IF QYZPRINT-SKIP-COUNT < ZERO"),
          at(14, "PERFORM QYZPRINT-FMW-FORM-FEED"), at(14, "PERFORM QYZCALC-SKIP-TO-MAP-START"), at(12, "END-IF"),
          at(12, "PERFORM QYZPRINT-FMW-SKIP-LINES"), at(12, "SET QYZLAST-MAP-WAS-FIXED TO TRUE.")}},
        {"QYZPRINT-FMW-FORM-FEED",
         Lines{at(12, "SET QYZFMW-BYPASS-FORM-FEED TO TRUE"), at(12, "MOVE +5 TO QYZFMW-BYPASS-LL"),
               at(12, "MOVE LOW-VALUES TO QYZFMW-BYPASS-ZZ"), at(12, "CALL \"CBLTHDB\" USING QYZHDB-ISRT"),
               at(33, "QYZPCB-TP-ALT"), at(33, "QYZFMW-BYPASS-IO-AREA"), at(33, "QYZFMW-BYPASS-MODNAME")} +
             queueCheck(34, "QYZHDB-ISRT", "QYZPRTMAP-HEADER") + leaveOnTerminate(12) +
             Lines{at(12, "PERFORM QYZPURGE-MSGQ-QYZPRINT"), at(12, "SET QYZPRINT-TOP-OF-PAGE TO TRUE.")}},
        {"QYZCLOSE-MSGQ-QYZPRINT",
         {at(12, "SET ADDRESS OF QYZPCB-TP-ALT TO QYZMSR-DEST-PCB"),
          at(12, "MOVE QYZMSR-DEST-NAME TO QYZMSGQ-QYZPRINT-QYZDESTP"), at(37, "QYZCURRENT-DEST"),
          at(12, "PERFORM QYZSET-LINECNT-DEST"), at(12, "PERFORM QYZPRINT-FMW-FORM-FEED"),
          at(12, "PERFORM QYZPURGE-MSGQ-QYZPRINT"),
          at(12, "SET QYZLINECNT-CLOSED(QYZLINECNT-CURRENT-INDEX) TO TRUE.")}},
        {"QYZPURGE-MSGQ-QYZPRINT",
         Lines{at(12, "CALL \"CBLTHDB\" USING QYZHDB-PURG"), at(33, "QYZPCB-TP-ALT"),
               at(12, "MOVE QYZRTS-MSGQ-ERR TO QYZRTS-SVCS-NUM"),
               at(12, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(34, "QYZRTS-REQUEST-BLOCK"),
               at(34, "QYZMSGQ-QYZPRINT-CONTROL"), at(34, "QYZHDB-PURG"), at(34, "QYZPCB-TP-ALT"),
               at(12, "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"), at(14, "GO TO QYZTERMINATE"),
               at(12, "END-IF.")}},
    };
    // The section name serves as the label of the case, as the source of the two outer lines and
    // as the key for the cut.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        const Lines expected = Lines{at(8, std::string(c.section) + " SECTION.")} + c.body +
                               Lines{at(8, std::string(c.section) + "-X.")};
        EXPECT_EQ(sectionOf(written, c.section), expected) << printed(written);
    }
}

// One bypass message holds the command byte and 254 new-line characters: 255 lines at most. A
// larger skip count goes as full messages of 255 lines first, each counted on the page, and the
// rest as the one message the count fits in; a count of zero or less sends nothing.
TEST(QueuePrinting, SkippedLinesGoAtMost255ToABypassMessage) {
    // The section is compared as a whole, because the loop and the rest after it share the page
    // counters and only together add up to the requested count.
    ApplWriterRun run;
    const Lines written = queuePrinting(run);
    // Both places send the same message and differ only in the length set before it. They stand
    // inside a PERFORM and an IF, so the statements are in column 14 and the operands in 35 and
    // 36.
    const Lines newLineBypass = Lines{at(14, "SET QYZFMW-BYPASS-NEW-LINE TO TRUE"),
                                      at(14, "MOVE LOW-VALUES TO QYZFMW-BYPASS-ZZ"),
                                      at(14, "CALL \"CBLTHDB\" USING QYZHDB-ISRT"),
                                      at(35, "QYZPCB-TP-ALT"),
                                      at(35, "QYZFMW-BYPASS-IO-AREA"),
                                      at(35, "QYZFMW-BYPASS-MODNAME")} +
                                queueCheck(36, "QYZHDB-ISRT", "QYZPRTMAP-HEADER") + leaveOnTerminate(14) +
                                Lines{at(14, "PERFORM QYZPURGE-MSGQ-QYZPRINT")};
    // A count of 600 goes as 255, 255 and 90: the loop leaves 345, then 90, and the IF sends the
    // rest, so 600 lines are added in total. With 510 the loop runs once and the remaining 255 go
    // through the IF, since the loop stops at 255 and not below it. The subtraction is what ends
    // the loop, and the row count is adjusted after each message so that it follows the paper.
    const Lines expected = Lines{at(8, "QYZPRINT-FMW-SKIP-LINES SECTION."),
                                 at(12, "PERFORM UNTIL QYZPRINT-SKIP-COUNT NOT > 255"),
                                 at(14, "COMPUTE QYZFMW-BYPASS-LL"),
                                 at(20, "= LENGTH OF QYZFMW-BYPASS-HEADER"),
                                 at(20, "+ 255")} +
                           newLineBypass +
                           Lines{at(14, "ADD 255 TO QYZPRINT-LAST-LINE-PRINTED"),
                                 at(14, "SUBTRACT 255 FROM QYZPRINT-SKIP-COUNT"),
                                 at(14, "PERFORM QYZADJUST-CURRENT-ROW-COUNT"),
                                 at(12, "END-PERFORM"),
                                 at(12, "IF QYZPRINT-SKIP-COUNT > ZERO"),
                                 at(14, "COMPUTE QYZFMW-BYPASS-LL"),
                                 at(20, "= LENGTH OF QYZFMW-BYPASS-HEADER"),
                                 at(20, "+ QYZPRINT-SKIP-COUNT")} +
                           newLineBypass +
                           Lines{at(14, "ADD QYZPRINT-SKIP-COUNT TO QYZPRINT-LAST-LINE-PRINTED"),
                                 at(14, "PERFORM QYZADJUST-CURRENT-ROW-COUNT"),
                                 at(12, "END-IF."),
                                 at(8, "QYZPRINT-FMW-SKIP-LINES-X.")};
    EXPECT_EQ(sectionOf(written, "QYZPRINT-FMW-SKIP-LINES"), expected) << printed(written);
}

// Covers the part of a section that the other tests cut off. Without the exit paragraph a PERFORM
// of the section would have no common end for its branches.
TEST(QueuePrinting, EverySectionEndsWithItsExitAndAnEmptyLine) {
    ApplWriterRun run;
    const Lines written = queuePrinting(run);
    // The names are listed again here, so a new section must be added to this list as well as to
    // the one that fixes the order.
    for (const char* section : {"QYZPRINT-ONLINE", "QYZPRINT-PREP-MSGQ", "QYZPOSITION-FMW-FLOAT-MAP",
                                "QYZPOSITION-FMW-FIXED-MAP", "QYZPRINT-FMW-FORM-FEED", "QYZPRINT-FMW-SKIP-LINES",
                                "QYZCLOSE-MSGQ-QYZPRINT", "QYZPURGE-MSGQ-QYZPRINT"}) {
        SCOPED_TRACE(section);
        EXPECT_TRUE(containsBlock(written, exitOf(section))) << printed(written);
    }
    // The last line must be empty too, so that whatever is written next is set off from these
    // sections.
    EXPECT_EQ(written.back(), "");
}
