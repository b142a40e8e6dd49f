// The sections through which the message-queue form prints: a map goes as a message on the
// alternate PCB under the group's output module name, the paper moves by bypass messages under
// "KDQ.EDT " (a form feed, or new lines), and every call is handed to the run-time services for
// checking. Each destination keeps its page position in the line-count table.
#include <cstdint>
#include <span>

#include "driver/tasks.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/task_set.h"

namespace {
// Writes the COBOL print sections from row tables, walking kSections once. In the generated
// program QYZPRINT-ONLINE is the main path: it selects the destination, prepares the queue,
// positions the paper, inserts the map and then advances the page position. The positioning
// sections share QYZPRINT-SKIP-COUNT and QYZPRINT-LAST-LINE-PRINTED with the row-control sections
// they perform. Form feeds, line skips and maps are each followed by QYZPURGE-MSGQ-QYZPRINT, which
// ends their message before the next insert.
Module module("ZQNMPLPR", "A2");

// QYZMSR-NO-SET-PAGE is set before the feed, so one page request gives one form feed. The last
// printed line moves on only after the insert has been checked and purged: with 9 lines printed
// and a map of 6 rows it becomes 15. The test of QYZMSP-NOT-IN-TERMINATE keeps a failure during
// termination from jumping back to the start of QYZTERMINATE.
constexpr Row kPrintOnlineRows[] = {
    {col(12), "SET ADDRESS OF QYZPCB-TP-ALT TO QYZMSR-DEST-PCB"},
    {col(12), "MOVE QYZMSR-DEST-NAME TO QYZMSGQ-QYZPRINT-QYZDESTP"},
    {col(37), "QYZCURRENT-DEST"},
    {col(12), "PERFORM QYZSET-LINECNT-DEST"},
    {col(12), "PERFORM QYZPRINT-PREP-MSGQ"},
    {col(12), "IF QYZMSR-SET-PAGE"},
    {col(14), "SET QYZMSR-NO-SET-PAGE TO TRUE"},
    {col(14), "PERFORM QYZPRINT-FMW-FORM-FEED"},
    {col(12), "END-IF"},
    {col(12), "IF QYZMPC-FLOATING"},
    {col(14), "PERFORM QYZPOSITION-FMW-FLOAT-MAP"},
    {col(12), "ELSE"},
    {col(14), "PERFORM QYZPOSITION-FMW-FIXED-MAP"},
    {col(12), "END-IF"},
    {col(12), "CALL \"CBLTHDB\" USING QYZHDB-ISRT"},
    {col(33), "QYZPCB-TP-ALT"},
    {col(33), "QYZPRTMAP-IO-AREA"},
    {col(33), "QYZMAP-MODNAME"},
    {col(12), "MOVE QYZRTS-MSGQ-ERR TO QYZRTS-SVCS-NUM"},
    {col(12), "CALL {svc} USING QYZRTS-CONTROL-BLOCK"},
    {col(34), "QYZRTS-REQUEST-BLOCK"},
    {col(34), "QYZMSGQ-QYZPRINT-CONTROL"},
    {col(34), "QYZHDB-ISRT"},
    {col(34), "QYZPCB-TP-ALT"},
    {col(34), "QYZPRTMAP-IO-AREA"},
    {col(12), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(14), "GO TO QYZTERMINATE"},
    {col(12), "END-IF"},
    {col(12), "PERFORM QYZPURGE-MSGQ-QYZPRINT"},
    {col(12), "COMPUTE QYZPRINT-LAST-LINE-PRINTED  ="},
    {col(20), "QYZMPC-ROWS + QYZPRINT-LAST-LINE-PRINTED"},
    {col(12), "PERFORM QYZADJUST-CURRENT-ROW-COUNT."},
};

// A change of destination that ends the run first takes back the entry just added for it.
constexpr Row kPrepareRows[] = {
    {col(12), "MOVE QYZRTS-MSGQ-PREP TO QYZRTS-MSGQ-SVCS-NUM"},
    {col(12), "CALL {svc} USING QYZRTS-CONTROL-BLOCK"},
    {col(34), "QYZRTS-MSGQ-REQUEST-BLOCK"},
    {col(34), "QYZMSGQ-QYZPRINT-CONTROL"},
    {col(34), "QYZPCB-TP-ALT"},
    {col(12), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(14), "GO TO QYZTERMINATE"},
    {col(12), "END-IF"},
    {col(12), "IF QYZRTS-MSGQ-PURG"},
    {col(14), "PERFORM QYZPURGE-MSGQ-QYZPRINT"},
    {col(12), "END-IF"},
    {col(12), "IF QYZRTS-MSGQ-CHNG"},
    {col(14), "CALL \"CBLTHDB\" USING QYZHDB-CHNG"},
    {col(35), "QYZPCB-TP-ALT"},
    {col(35), "QYZMSGQ-QYZPRINT-QYZDESTP"},
    {col(14), "MOVE QYZRTS-MSGQ-ERR TO QYZRTS-SVCS-NUM"},
    {col(14), "CALL {svc} USING QYZRTS-CONTROL-BLOCK"},
    {col(36), "QYZRTS-REQUEST-BLOCK"},
    {col(36), "QYZMSGQ-QYZPRINT-CONTROL"},
    {col(36), "QYZHDB-CHNG"},
    {col(36), "QYZPCB-TP-ALT"},
    {col(36), "QYZMSGQ-QYZPRINT-QYZDESTP"},
    {col(14), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(16), "SUBTRACT 1 FROM QYZLINECNT-CURRENT-SIZE"},
    {col(16), "GO TO QYZTERMINATE"},
    {col(14), "END-IF"},
    {col(12), "END-IF."},
};

// A negative skip count means the paper is already past the start of the floating area. After a
// fixed map that forces a new page; after a floating one the map goes directly below if it fits.
// With the area starting at row 10, 40 rows deep, and 30 lines printed, the skip is 10 - 30 - 1 =
// -21 and 49 - 30 = 19 rows remain: a map of 19 rows prints with skip zero, one of 20 feeds the
// form. The skip is computed again after a feed because the page position has changed.
constexpr Row kFloatMapRows[] = {
    {col(12), "PERFORM QYZCALC-SKIP-TO-FLOAT-START"},
    {col(12), "IF QYZPRINT-SKIP-COUNT < ZERO"},
    {col(14), "EVALUATE TRUE"},
    {col(16), "WHEN QYZLAST-MAP-WAS-FIXED"},
    {col(18), "PERFORM QYZPRINT-FMW-FORM-FEED"},
    {col(18), "PERFORM QYZCALC-SKIP-TO-FLOAT-START"},
    {col(16), "WHEN OTHER"},
    {col(18), "PERFORM QYZCOMPUTE-REMAINING-FLOAT"},
    {col(18), "IF QYZMPC-ROWS > QYZFLOAT-AREA-REMAINING"},
    {col(20), "PERFORM QYZPRINT-FMW-FORM-FEED"},
    {col(20), "PERFORM QYZCALC-SKIP-TO-FLOAT-START"},
    {col(18), "ELSE"},
    {col(20), "MOVE ZERO TO QYZPRINT-SKIP-COUNT"},
    {col(18), "END-IF"},
    {col(14), "END-EVALUATE"},
    {col(12), "END-IF"},
    {col(12), "PERFORM QYZPRINT-FMW-SKIP-LINES"},
    {col(12), "SET QYZLAST-MAP-WAS-NOT-FIXED TO TRUE."},
};

// With 4 lines printed, a map that starts at row 10 needs 10 - 4 - 1 = 5 skipped lines; with 12
// printed the result is -3, so only a new page can reach the row. A skip of zero is not negative
// and feeds nothing.
constexpr Row kFixedMapRows[] = {
    {col(12), "PERFORM QYZCALC-SKIP-TO-MAP-START"},
    {col(12), "IF QYZPRINT-SKIP-COUNT < ZERO"},
    {col(14), "PERFORM QYZPRINT-FMW-FORM-FEED"},
    {col(14), "PERFORM QYZCALC-SKIP-TO-MAP-START"},
    {col(12), "END-IF"},
    {col(12), "PERFORM QYZPRINT-FMW-SKIP-LINES"},
    {col(12), "SET QYZLAST-MAP-WAS-FIXED TO TRUE."},
};

// The check of a bypass insert passes the map's header, not the bypass area.
constexpr Row kFormFeedRows[] = {
    {col(12), "SET QYZFMW-BYPASS-FORM-FEED TO TRUE"},
    {col(12), "MOVE +5 TO QYZFMW-BYPASS-LL"},
    {col(12), "MOVE LOW-VALUES TO QYZFMW-BYPASS-ZZ"},
    {col(12), "CALL \"CBLTHDB\" USING QYZHDB-ISRT"},
    {col(33), "QYZPCB-TP-ALT"},
    {col(33), "QYZFMW-BYPASS-IO-AREA"},
    {col(33), "QYZFMW-BYPASS-MODNAME"},
    {col(12), "MOVE QYZRTS-MSGQ-ERR TO QYZRTS-SVCS-NUM"},
    {col(12), "CALL {svc} USING QYZRTS-CONTROL-BLOCK"},
    {col(34), "QYZRTS-REQUEST-BLOCK"},
    {col(34), "QYZMSGQ-QYZPRINT-CONTROL"},
    {col(34), "QYZHDB-ISRT"},
    {col(34), "QYZPCB-TP-ALT"},
    {col(34), "QYZPRTMAP-HEADER"},
    {col(12), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(14), "GO TO QYZTERMINATE"},
    {col(12), "END-IF"},
    {col(12), "PERFORM QYZPURGE-MSGQ-QYZPRINT"},
    {col(12), "SET QYZPRINT-TOP-OF-PAGE TO TRUE."},
};

// One bypass message holds the new-line command byte and 254 new-line characters, so it skips
// at most 255 lines: a longer skip goes as full messages of 255 lines first, then the rest.
constexpr unsigned kMostLinesPerBypass = 255;
// The loop runs only while more than one full message is left, so a remainder goes to the last
// bypass: 600 lines give two full messages and 90 lines, 510 give one full message and 255 lines.
constexpr Row kFullBypassesStart[] = {
    {col(12), "PERFORM UNTIL QYZPRINT-SKIP-COUNT NOT > {most}"},
    {col(14), "COMPUTE QYZFMW-BYPASS-LL"},
    {col(20), "= LENGTH OF QYZFMW-BYPASS-HEADER"},
    {col(20), "+ {most}"},
};
// The position is adjusted after each full message, not once at the end, so that it follows the
// page through a long skip.
constexpr Row kFullBypassesEnd[] = {
    {col(14), "ADD {most} TO QYZPRINT-LAST-LINE-PRINTED"},
    {col(14), "SUBTRACT {most} FROM QYZPRINT-SKIP-COUNT"},
    {col(14), "PERFORM QYZADJUST-CURRENT-ROW-COUNT"},
    {col(12), "END-PERFORM"},
};
// A skip count of zero sends nothing. Otherwise the length covers the header and one byte for each
// line to skip.
constexpr Row kLastBypassStart[] = {
    {col(12), "IF QYZPRINT-SKIP-COUNT > ZERO"},
    {col(14), "COMPUTE QYZFMW-BYPASS-LL"},
    {col(20), "= LENGTH OF QYZFMW-BYPASS-HEADER"},
    {col(20), "+ QYZPRINT-SKIP-COUNT"},
};
// The new-line bypass and its check, the same in either of the two.
constexpr Row kNewLineBypass[] = {
    {col(14), "SET QYZFMW-BYPASS-NEW-LINE TO TRUE"},
    {col(14), "MOVE LOW-VALUES TO QYZFMW-BYPASS-ZZ"},
    {col(14), "CALL \"CBLTHDB\" USING QYZHDB-ISRT"},
    {col(35), "QYZPCB-TP-ALT"},
    {col(35), "QYZFMW-BYPASS-IO-AREA"},
    {col(35), "QYZFMW-BYPASS-MODNAME"},
    {col(14), "MOVE QYZRTS-MSGQ-ERR TO QYZRTS-SVCS-NUM"},
    {col(14), "CALL {svc} USING QYZRTS-CONTROL-BLOCK"},
    {col(36), "QYZRTS-REQUEST-BLOCK"},
    {col(36), "QYZMSGQ-QYZPRINT-CONTROL"},
    {col(36), "QYZHDB-ISRT"},
    {col(36), "QYZPCB-TP-ALT"},
    {col(36), "QYZPRTMAP-HEADER"},
    {col(14), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(16), "GO TO QYZTERMINATE"},
    {col(14), "END-IF"},
    {col(14), "PERFORM QYZPURGE-MSGQ-QYZPRINT"},
};
// The period belongs here and not in the shared rows before it, where it would end the enclosing
// PERFORM or IF too early.
constexpr Row kLastBypassEnd[] = {
    {col(14), "ADD QYZPRINT-SKIP-COUNT TO QYZPRINT-LAST-LINE-PRINTED"},
    {col(14), "PERFORM QYZADJUST-CURRENT-ROW-COUNT"},
    {col(12), "END-IF."},
};

// Selects the destination as QYZPRINT-ONLINE does, then ejects its last page. The entry is marked
// closed last, so a feed that fails and goes to QYZTERMINATE leaves it unmarked.
constexpr Row kCloseRows[] = {
    {col(12), "SET ADDRESS OF QYZPCB-TP-ALT TO QYZMSR-DEST-PCB"},
    {col(12), "MOVE QYZMSR-DEST-NAME TO QYZMSGQ-QYZPRINT-QYZDESTP"},
    {col(37), "QYZCURRENT-DEST"},
    {col(12), "PERFORM QYZSET-LINECNT-DEST"},
    {col(12), "PERFORM QYZPRINT-FMW-FORM-FEED"},
    {col(12), "PERFORM QYZPURGE-MSGQ-QYZPRINT"},
    {col(12), "SET QYZLINECNT-CLOSED(QYZLINECNT-CURRENT-INDEX) TO TRUE."},
};

// The purge completes the message on the alternate PCB, so the next insert begins a new one. Its
// own status is checked like that of an insert.
constexpr Row kPurgeRows[] = {
    {col(12), "CALL \"CBLTHDB\" USING QYZHDB-PURG"},
    {col(33), "QYZPCB-TP-ALT"},
    {col(12), "MOVE QYZRTS-MSGQ-ERR TO QYZRTS-SVCS-NUM"},
    {col(12), "CALL {svc} USING QYZRTS-CONTROL-BLOCK"},
    {col(34), "QYZRTS-REQUEST-BLOCK"},
    {col(34), "QYZMSGQ-QYZPRINT-CONTROL"},
    {col(34), "QYZHDB-PURG"},
    {col(34), "QYZPCB-TP-ALT"},
    {col(12), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(14), "GO TO QYZTERMINATE"},
    {col(12), "END-IF."},
};

// The sections in the order they are written; the skip-lines section, with rows of two shapes,
// has no table of its own and is written where its place is empty.
struct QueueSection {
    unsigned long comment;
    const char* name;
    // An empty body selects the skip-lines rows, whatever the section's name; a new section
    // therefore needs rows here.
    std::span<const Row> body;
};
constexpr const char* kSkipLinesSection = "QYZPRINT-FMW-SKIP-LINES";
constexpr QueueSection kSections[] = {
    {235, "QYZPRINT-ONLINE", kPrintOnlineRows},
    {236, "QYZPRINT-PREP-MSGQ", kPrepareRows},
    {237, "QYZPOSITION-FMW-FLOAT-MAP", kFloatMapRows},
    {238, "QYZPOSITION-FMW-FIXED-MAP", kFixedMapRows},
    {239, "QYZPRINT-FMW-FORM-FEED", kFormFeedRows},
    {240, kSkipLinesSection, {}},
    {241, "QYZCLOSE-MSGQ-QYZPRINT", kCloseRows},
    {242, "QYZPURGE-MSGQ-QYZPRINT", kPurgeRows},
};

// The new-line rows are written twice, first inside the loop for full messages and then inside the
// IF for the rest, so these six calls must keep their order to nest correctly.
void genSkipLinesBody(std::span<const Fill> fills) {
    writeRows(module, kFullBypassesStart, fills);
    writeRows(module, kNewLineBypass, fills);
    writeRows(module, kFullBypassesEnd, fills);
    writeRows(module, kLastBypassStart, fills);
    writeRows(module, kNewLineBypass, fills);
    writeRows(module, kLastBypassEnd, fills);
}
}  // namespace

void Task_GenMapGroup::genMspQueuePrintLogic() const {
    // The service name gets its quotes here, so the rows say CALL {svc} without any. The same
    // fills go to every table, including those that use neither.
    const Fill fills[] = {{"svc", quotedLiteral(taskSet.uxrSVC, '"')}, {"most", AString(kMostLinesPerBypass)}};
    for (const QueueSection& section : kSections) {
        sectionHead(module, __LINE__, section.comment);
        sectionLine(module, __LINE__, section.name);
        if (section.body.empty())
            genSkipLinesBody(fills);
        else
            writeRows(module, section.body, fills);
        sectionExit(module, __LINE__, section.name);
    }
}
