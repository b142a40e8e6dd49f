// The converse of a terminal map off QDBVS: the nonsegmented loop, the segmented form of the
// transaction monitors with its restart label, the loop of the other segmented targets, the
// switchable form, and the variants of the map (message field, edit routine, no variables).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "services/module.h"
#include "tests/appmaps/conversed_map.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

using namespace conversed_map;

namespace {
// The exit paragraph handed to genConverse. It appears in the wanted lines where accepted input
// jumps straight out of the converse, as in the edits of the switchable form.
const std::string kExit = "QYZCONV-CONV1-X";

// Runs the converse writer on a map described by a Definition. The same Definition supplies the
// members loaded, the map passed to the writer and the options of the run, so the three agree. A
// test that loops over cases has to check count_ before its next run, which overwrites it.
class Converse : public ::testing::Test {
protected:
    // The lines of one converse of MAPA, leaving at kExit, and the traceback count after it.
    Lines converse(const Definition& d, unsigned times = 1) {
        return run_.lines(members(d), [&](Task_GenAppl& task) {
            // Repeated converses share one task, so the traceback count goes on from one to the
            // next. It is copied inside the callback, where the task is at hand, because lines()
            // hands back the text alone.
            for (unsigned i = 0; i < times; ++i) task.genConverse(mapOf(d), AString(kExit), *task.pAppl);
            count_ = task.pAppl->tracebackEntryCount;
        }, options(d));
    }

    ApplWriterRun run_;
    std::uint32_t count_ = 0;
};

// The first send, the same in every form.
const Lines kFirstSend = Lines{L(11, "SET QYZRTS-CONVERSE TO TRUE"), L(11, "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID")} +
                         mapRequest(11) + terminateTest(11);

// The restart label 1 of a segmented converse on a transaction monitor, without a message field.
const Lines kRestartLabel = Lines{L(11, "MOVE \"MAPA\" TO QYZCTL-OUTBOUND-MAP"),
                                  L(11, "PERFORM QYZINCR-TRACEBACK-PTR"),
                                  L(11, "MOVE 1 TO QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)"),
                                  L(11, "PERFORM QYZSAVE-WS"),
                                  L(11, "GO TO QYZTERMINATE."),
                                  L(7, "QYZLABEL-1."),
                                  L(11, "IF NOT QYZRTS-IN-HELP-ACTIVE"),
                                  L(14, "AND NOT QYZRTS-IN-OUTPUT-MSG-SAVED"),
                                  L(13, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID")} +
                            mapRequest(13) + terminateTest(13, 3) +
                            Lines{L(11, "END-IF"), L(11, "MOVE \"MAPA\" TO QYZCTL-OUTBOUND-MAP")};

// The edit-not-done mark is set before the map request and just for a format-input request. The
// block ends by opening EVALUATE TRUE, so WHEN branches have to follow it and the wanted text must
// add END-EVALUATE later.
const Lines kRead = Lines{L(11, "PERFORM QYZHANDLE-MSRREAD-REQUEST"), L(11, "IF QYZMSR-FUNCTION-ID = QYZRTS-FORMAT-INPUT"),
                          L(13, "SET QYZMAP-EDIT-NOT-DONE OF MAPA TO TRUE"), L(11, "END-IF")} +
                    mapRequest(11) + terminateTest(11) + Lines{L(11, "EVALUATE TRUE")};

// Expected where the converse can end the run and be resumed: the inbound status and map become
// the outbound ones before the jump to QYZTERMINATE. The purely nonsegmented loop has no such
// branch.
const Lines kClearKey = {L(13, "WHEN QYZAID-CLEAR"), L(15, "MOVE QYZRTS-SSM-IN-STATUS TO QYZRTS-SSM-STATUS"),
                         L(15, "MOVE QYZCTL-INBOUND-MAP TO QYZCTL-OUTBOUND-MAP"), L(15, "GO TO QYZTERMINATE")};

// EVALUATE takes the first WHEN that holds, so order matters: the clear key and a saved message,
// where present, are tested ahead of these. The block ends in WHEN OTHER without a body, which the
// next block supplies: the edits, the error resend, or plain acceptance for a map without
// variables.
const Lines kHelp = {L(13, "WHEN QYZAID-HELP"), L(15, "PERFORM QYZHANDLE-HELP-REQUEST"),
                     L(13, "WHEN QYZRTS-IN-HELP-ACTIVE"), L(15, "PERFORM QYZHANDLE-RESEND-DATA-MAP"),
                     L(13, "WHEN OTHER")};

// The accepted input after the edits; without an edit routine the map is marked not set-cleared.
Lines acceptedInput(bool groupEdit) {
    // Opens with the ELSE of an IF that the block before it left open: the error test in column
    // 17, inside the bypass test in column 15. Both are closed here. The second ELSE is the path
    // of a bypass key, which accepts the input without asking for errors.
    Lines lines = {L(17, "ELSE")};
    // With an edit routine the mark is set ahead of PERFORM QYZEDIT-MAPA, so it is not repeated
    // here.
    if (!groupEdit) lines = lines + Lines{L(19, "SET QYZMAP-NOT-SET-CLEARED OF MAPA"), L(21, "TO TRUE")};
    return lines + Lines{L(19, "SET QYZRTS-EXECUTE TO TRUE"),
                         L(19, "SET QYZMAP-EDIT-DONE OF MAPA"),
                         L(21, "TO TRUE"),
                         L(17, "END-IF"),
                         L(15, "ELSE"),
                         L(17, "SET QYZRTS-EXECUTE TO TRUE"),
                         L(17, "SET QYZMAP-EDIT-DONE OF MAPA"),
                         L(19, "TO TRUE"),
                         L(15, "END-IF")};
}
const Lines kAccepted = acceptedInput(false);

// These flags are set once the input is accepted, behind the EVALUATE and any loop. A path that
// jumps to kExit skips them and therefore has to set all three itself, as the edits of the
// switchable form do.
const Lines kConverseEnd = {L(11, "SET QYZSEGM-DEFINED TO TRUE"), L(11, "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"),
                            L(11, "SET QYZRTS-CONTEXT-NOT-SAVED TO TRUE")};

// The error of the edits sends the map again; without an edit routine with QYZRTS-SEND-UXRM01.
const Lines kResend = Lines{L(15, "IF QYZAID-NO-BYPASS"), L(17, "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"),
                            L(19, "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID")} +
                      mapRequest(19) + terminateTest(19);
}  // namespace

TEST_F(Converse, ASegmentedConverseOnAMonitorEndsTheRunAndComesBackToItsRestartLabel) {
    // The blocks nest across their borders: kRead opens the EVALUATE, kHelp the WHEN OTHER,
    // kResend two IFs that kAccepted closes. Changing the order breaks the COBOL structure. After
    // an edit error the storage is saved for a re-converse too, but the message area only when
    // QYZMNO-ERROR holds.
    const Lines want = kFirstSend + kRestartLabel + kRead + kClearKey +
                       Lines{L(13, "WHEN QYZRTS-IN-OUTPUT-MSG-SAVED"), L(15, "PERFORM QYZINCR-TRACEBACK-PTR"),
                             L(15, "MOVE 1 TO"), L(17, "QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)"),
                             L(15, "PERFORM QYZHANDLE-RESEND-DATA-MAP")} +
                       kHelp + kResend +
                       Lines{L(19, "PERFORM QYZINCR-TRACEBACK-PTR"), L(19, "MOVE 1 TO"),
                             L(21, "QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)"), L(19, "PERFORM QYZSAVE-WS"),
                             L(19, "IF QYZMNO-ERROR"), L(21, "PERFORM QYZSAVE-MSG-AREA"),
                             L(21, "SET QYZRTS-OUTPUT-MSG-SAVED TO TRUE"), L(19, "END-IF"),
                             L(19, "GO TO QYZTERMINATE")} +
                       kAccepted + Lines{L(11, "END-EVALUATE")} + kConverseEnd;
    EXPECT_EQ(converse(Definition{}), want);
    // Three pushes of the one restart label.
    EXPECT_EQ(count_, 1u);
}

TEST_F(Converse, ANonsegmentedConverseLoopsUntilTheInputIsAccepted) {
    Definition d;
    d.execMode = 0;
    // Written at the columns of an unlooped converse; shifted() then moves it 2 to the right, into
    // the PERFORM. An error sets QYZRTS-IN-OUTPUT-MSG-SAVED, the flag that the saved-message WHEN
    // tests on the next pass, where the segmented form sets QYZRTS-OUTPUT-MSG-SAVED and leaves the
    // run.
    const Lines loopBody =
        Lines{L(11, "IF QYZCNVCM-COMMIT"), L(13, "MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM"),
              L(13, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), L(45, "QYZRTS-REQUEST-BLOCK")} +
        terminateTest(13) + Lines{L(11, "END-IF")} + kRead +
        Lines{L(13, "WHEN QYZRTS-IN-OUTPUT-MSG-SAVED"), L(15, "PERFORM QYZHANDLE-RESEND-DATA-MAP")} + kHelp + kResend +
        Lines{L(19, "IF QYZMNO-ERROR"), L(21, "SET QYZRTS-IN-OUTPUT-MSG-SAVED TO TRUE"), L(19, "END-IF")} + kAccepted +
        Lines{L(11, "END-EVALUATE")};
    const Lines want = kFirstSend +
                       Lines{L(11, "SET QYZRTS-CONVERSE-EXECUTE TO TRUE"), L(11, "PERFORM UNTIL QYZRTS-EXECUTE")} +
                       shifted(loopBody) + Lines{L(11, "END-PERFORM")} + kConverseEnd;
    EXPECT_EQ(converse(d), want);
    // No restart label is written, so no number is taken from the traceback.
    EXPECT_EQ(count_, 0u);
}

TEST_F(Converse, ASwitchableConverseHoldsBothFormsAndChoosesByQyzsegm) {
    Definition d;
    d.execMode = 0;
    d.groupEdit = true;
    // Execution mode 0 alone gives the plain loop of the test before; this flag is what makes the
    // converse switchable.
    d.facts = [](Gex_Appl& appl) { appl.usesQYZSEGM = true; };
    // The edit routine runs only if no error is pending. On QYZFLO-YES the input is accepted and
    // control jumps to kExit. Otherwise the function of the next send is chosen: UXRM01 for an
    // error, a rebuilt map for a re-converse, formatted output for the rest. The closing IF stays
    // open for the resend and is ended by acceptedInput.
    const Lines edits = {L(15, "IF QYZAID-NO-BYPASS"),
                         L(17, "IF QYZMNO-NO-ERROR"),
                         L(19, "SET QYZMAP-NOT-SET-CLEARED OF MAPA"),
                         L(21, "TO TRUE"),
                         L(19, "PERFORM QYZEDIT-MAPA"),
                         L(19, "IF QYZFLO-YES"),
                         L(21, "SET QYZRTS-EXECUTE TO TRUE"),
                         L(21, "SET QYZMAP-EDIT-DONE OF MAPA"),
                         L(23, "TO TRUE"),
                         L(21, "SET QYZSEGM-DEFINED TO TRUE"),
                         L(21, "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"),
                         L(21, "SET QYZRTS-CONTEXT-NOT-SAVED TO TRUE"),
                         L(21, "GO TO " + kExit),
                         L(19, "END-IF"),
                         L(19, "SET QYZMAP-EDIT-DONE OF MAPA"),
                         L(21, "TO TRUE"),
                         L(19, "IF QYZMNO-ERROR"),
                         L(21, "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID"),
                         L(19, "ELSE"),
                         L(21, "IF QYZMNO-RE-CONVERSE"),
                         L(23, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"),
                         L(21, "ELSE"),
                         L(23, "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"),
                         L(21, "END-IF"),
                         L(19, "END-IF"),
                         L(17, "ELSE"),
                         L(19, "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID"),
                         L(17, "END-IF"),
                         L(17, "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE")};
    // Both error paths stand side by side and QYZSEGM picks one at run time: the nonsegmented one
    // only marks the message and loops, the other pushes label 1, saves storage and leaves through
    // QYZTERMINATE.
    const Lines errorSave = {L(19, "IF QYZSEGM-NONSEGMENT"),
                             L(21, "IF QYZMNO-ERROR"),
                             L(23, "SET QYZRTS-IN-OUTPUT-MSG-SAVED TO TRUE"),
                             L(21, "END-IF"),
                             L(19, "ELSE"),
                             L(21, "PERFORM QYZINCR-TRACEBACK-PTR"),
                             L(21, "MOVE 1 TO"),
                             L(23, "QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)"),
                             L(21, "PERFORM QYZSAVE-WS"),
                             L(21, "IF QYZMNO-ERROR"),
                             L(23, "PERFORM QYZSAVE-MSG-AREA"),
                             L(23, "SET QYZRTS-OUTPUT-MSG-SAVED TO TRUE"),
                             L(21, "END-IF"),
                             L(21, "GO TO QYZTERMINATE"),
                             L(19, "END-IF")};
    const Lines accepted = acceptedInput(true);
    // The commit is wrapped in a test for the nonsegmented form, which puts it 2 columns deeper
    // than in the plain loop: CALL moves from 13 to 15 and its second operand from 45 to 47, still
    // 32 to the right. Label 1 is pushed for a saved message only when segmented.
    const Lines loopBody =
        Lines{L(11, "IF QYZSEGM-NONSEGMENT"), L(13, "IF QYZCNVCM-COMMIT"), L(15, "MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM"),
              L(15, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), L(47, "QYZRTS-REQUEST-BLOCK")} +
        terminateTest(15) + Lines{L(13, "END-IF"), L(11, "END-IF")} + kRead + kClearKey +
        Lines{L(13, "WHEN QYZRTS-IN-OUTPUT-MSG-SAVED"), L(15, "IF QYZSEGM-SEGMENTED"),
              L(17, "PERFORM QYZINCR-TRACEBACK-PTR"), L(17, "MOVE 1 TO"), L(19, "QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)"),
              L(15, "END-IF"), L(15, "PERFORM QYZHANDLE-RESEND-DATA-MAP")} +
        kHelp + edits + mapRequest(19) + terminateTest(19) + errorSave + accepted + Lines{L(11, "END-EVALUATE")};
    // A nonsegmented run jumps over the restart form; a segmented one ends there, resumes at
    // QYZLABEL-1 and falls into the same loop. CONTINUE with its full stop is needed because the
    // restart form ends in an open sentence, and a paragraph name may follow only a finished one.
    const Lines want = kFirstSend +
                       Lines{L(11, "IF QYZSEGM-NONSEGMENT"), L(14, "GO TO QYZCONV-MAPA-LBL"), L(11, "END-IF")} +
                       kRestartLabel + Lines{L(11, "CONTINUE."), L(7, "QYZCONV-MAPA-LBL.")} +
                       Lines{L(11, "SET QYZRTS-CONVERSE-EXECUTE TO TRUE"), L(11, "PERFORM UNTIL QYZRTS-EXECUTE")} +
                       shifted(loopBody) + Lines{L(11, "END-PERFORM")} + kConverseEnd;
    EXPECT_EQ(converse(d), want);
    EXPECT_EQ(count_, 1u);
}

TEST_F(Converse, TheTargetAndTheMapChooseTheirBlocks) {
    struct Case {
        const char* label;
        Definition definition;
        std::vector<Lines> present;  // in this order
        std::vector<Lines> absent;
        std::uint32_t count;  // the traceback count after the converse
    };
    // The blocks from here on are fragments for the table of cases. They match whole lines,
    // columns included, so a block that stands inside the loop is given 2 columns deeper, either
    // through shifted() or written out as in loopEnd.
    const Lines loopHead = {L(11, "SET QYZRTS-CONVERSE-EXECUTE TO TRUE"), L(11, "PERFORM UNTIL QYZRTS-EXECUTE")};
    const Lines loopEnd = {L(13, "END-EVALUATE"), L(11, "END-PERFORM")};
    // Unlike the nonsegmented loop, this commit is not guarded by QYZCNVCM-COMMIT.
    const Lines plainCommit =
        shifted(Lines{L(11, "MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM"), L(11, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                      L(43, "QYZRTS-REQUEST-BLOCK")} +
                terminateTest(11));
    const Lines refresh = {L(11, "PERFORM QYZREFRESH-STORAGE")};
    // Expected when the application refers to tables; the cleanup has to come before the refresh.
    const Lines cleanupAndRefresh = {L(11, "PERFORM QYZRESRC-TABLE-CLEANUP"), L(11, "PERFORM QYZREFRESH-STORAGE")};
    const Lines refreshAfterError = {L(19, "IF QYZMNO-ERROR"), L(21, "SET QYZRTS-IN-OUTPUT-MSG-SAVED TO TRUE"),
                                     L(19, "END-IF"), L(19, "PERFORM QYZREFRESH-STORAGE")};
    const Lines label = {L(7, "QYZLABEL-1.")};
    const Lines noLoop = {L(11, "PERFORM UNTIL QYZRTS-EXECUTE")};
    // Column 13 is where the unguarded commit lands inside a loop: 11 plus the 2 of the shift.
    const Lines anyCommit = {L(13, "MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM")};
    const Lines savedMessage = {L(13, "WHEN QYZRTS-IN-OUTPUT-MSG-SAVED")};
    const Lines outputMessageTest = {L(14, "AND NOT QYZRTS-IN-OUTPUT-MSG-SAVED")};

    Definition jrwWithTables;
    jrwWithTables.target = "JRW";
    jrwWithTables.facts = [](Gex_Appl& appl) { appl.hasTableRefs = true; };
    Definition zvdtlSwitchable;
    zvdtlSwitchable.target = "ZVDTL";
    zvdtlSwitchable.execMode = 0;
    zvdtlSwitchable.facts = [](Gex_Appl& appl) { appl.usesQYZSEGM = true; };
    Definition batch;
    batch.target = "HXABATCH";
    Definition messageField;
    messageField.messageField = true;
    Definition messageAndEdit;
    messageAndEdit.messageField = true;
    messageAndEdit.groupEdit = true;
    Definition noVariables;
    noVariables.variables = false;
    Definition otherMode;
    otherMode.target = "HXATXMR";
    otherMode.execMode = 2;

    // Adjacent lines in a block also prove that nothing stands between them. With a message field,
    // kClearKey directly before kHelp shows that the saved-message branch is gone, and QYZSAVE-WS
    // directly before GO TO QYZTERMINATE that no message area is saved. In the case with message
    // field and edit routine, the second ELSE in a row belongs to the outer IF, as COBOL pairs it.
    const Case cases[] = {
        {"segmented on JRW with tables: loop, commit, cleanup and refresh, no traceback",
         jrwWithTables,
         {kFirstSend + cleanupAndRefresh + loopHead + plainCommit, shifted(refreshAfterError), loopEnd},
         {label, {L(11, "PERFORM QYZINCR-TRACEBACK-PTR")}, {L(13, "WHEN QYZAID-CLEAR")}},
         0},
        {"switchable on ZVDTL: the segmented branch commits too and refreshes",
         zvdtlSwitchable,
         {kFirstSend + Lines{L(11, "IF QYZSEGM-NONSEGMENT"), L(14, "GO TO QYZCONV-MAPA-LBL"), L(11, "END-IF")} +
              refresh + Lines{L(11, "CONTINUE."), L(7, "QYZCONV-MAPA-LBL.")} + loopHead,
          shifted(Lines{L(11, "ELSE"), L(13, "MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM"),
                        L(13, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), L(45, "QYZRTS-REQUEST-BLOCK")} +
                  terminateTest(13) + Lines{L(11, "END-IF")}),
          shifted(Lines{L(19, "IF QYZSEGM-NONSEGMENT"), L(21, "IF QYZMNO-ERROR"),
                        L(23, "SET QYZRTS-IN-OUTPUT-MSG-SAVED TO TRUE"), L(21, "END-IF"), L(19, "ELSE"),
                        L(21, "IF QYZMNO-ERROR"), L(23, "SET QYZRTS-IN-OUTPUT-MSG-SAVED TO TRUE"), L(21, "END-IF"),
                        L(21, "PERFORM QYZREFRESH-STORAGE"), L(19, "END-IF")})},
         {label},
         0},
        {"segmented on a batch target: the refresh after the send, no loop and no commit",
         batch,
         {kFirstSend + refresh + kRead, refreshAfterError, Lines{L(11, "END-EVALUATE")} + kConverseEnd},
         {noLoop, anyCommit, label},
         0},
        {"a message field: no saved message to resend, the map rebuilt with the error",
         messageField,
         {{L(11, "IF NOT QYZRTS-IN-HELP-ACTIVE"), L(13, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID")},
          kClearKey + kHelp,
          {L(17, "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"), L(19, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID")},
          {L(19, "PERFORM QYZSAVE-WS"), L(19, "GO TO QYZTERMINATE")}},
         {savedMessage, outputMessageTest, {L(21, "PERFORM QYZSAVE-MSG-AREA")}},
         1},
        {"a message field and an edit routine: the ELSE of the error test ends the inner IF",
         messageAndEdit,
         {Lines{L(19, "SET QYZMAP-EDIT-DONE OF MAPA"), L(21, "TO TRUE"), L(19, "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"),
           L(21, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"), L(19, "ELSE"),
           L(21, "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"), L(17, "ELSE"),
           L(19, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"), L(17, "END-IF"),
           L(17, "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE")} +
          mapRequest(19)},
         {{L(19, "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID")}},
         1},
        {"no variables: the input is accepted as it is",
         noVariables,
         {kHelp + Lines{L(15, "SET QYZRTS-EXECUTE TO TRUE"), L(15, "SET QYZMAP-EDIT-DONE OF MAPA"),
                        L(17, "TO TRUE"), L(11, "END-EVALUATE")}},
         {{L(15, "IF QYZAID-NO-BYPASS")}},
         1},
        {"another execution mode on a monitor: neither form, no loop",
         otherMode,
         {kFirstSend + kRead, kHelp},
         {noLoop, anyCommit, label, refresh},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = converse(c.definition);
        // Moves past each block found, so the next must begin after it: the blocks are checked for
        // order and cannot overlap.
        auto from = lines.begin();
        for (const Lines& block : c.present) {
            const auto found = std::search(from, lines.end(), block.begin(), block.end());
            // A missing block ends the whole test, since there is no position left to search from;
            // its first line is printed to tell which one it was.
            ASSERT_NE(found, lines.end()) << block.front();
            from = found + static_cast<std::ptrdiff_t>(block.size());
        }
        // Searched from the first line, not from the last match, so an unwanted block is found
        // wherever it stands.
        for (const Lines& block : c.absent) EXPECT_EQ(find(lines, block), lines.end()) << block.front();
        EXPECT_EQ(count_, c.count);
    }
}

TEST_F(Converse, EachConverseOnAMonitorHasARestartLabelOfItsOwn) {
    const Lines lines = converse(Definition{}, 2);
    EXPECT_EQ(count_, 2u);
    const Lines labels = {L(7, "QYZLABEL-1."), L(7, "QYZLABEL-2.")};
    auto first = std::find(lines.begin(), lines.end(), labels[0]);
    auto second = std::find(lines.begin(), lines.end(), labels[1]);
    ASSERT_NE(first, lines.end());
    ASSERT_NE(second, lines.end());
    // Comparing the iterators shows the order: the first converse's label precedes that of the
    // second.
    EXPECT_LT(first, second);
    // Each label's number is pushed by its own converse only: after the send, for a resent
    // message and after an edit error.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), L(11, "MOVE 2 TO QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)")), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), L(15, "MOVE 2 TO")), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), L(19, "MOVE 2 TO")), 1);
    // The push in column 19 is the one to test here. The second converse pushes its number in
    // column 11 before its own label, so a 2 ahead of that label is right there, but not in an
    // edit error path.
    EXPECT_EQ(std::count(lines.begin(), second, L(19, "MOVE 2 TO")), 0);
}

TEST_F(Converse, TheOutboundMapIsTheMapsNameAsALiteralAndItsDataTheCobolName) {
    // The reader refuses a name with a quotation mark; the writer's own quoting is what is tested.
    run_.taskRun().skipReaderChecks();
    struct Case {
        const char* name;
        const char* literal;
        const char* data;  // the COBOL name, empty when not checked
    };
    // The literal keeps the underscore of MAP_A, while the data name turns it into a hyphen. A
    // quotation mark inside the literal is doubled, as COBOL asks.
    const Case cases[] = {
        {"MAP_A", "MOVE \"MAP_A\" TO QYZCTL-OUTBOUND-MAP", "MAP-A"},
        {"M\"A", "MOVE \"M\"\"A\" TO QYZCTL-OUTBOUND-MAP", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Definition d;
        d.mapName = c.name;
        const Lines lines = converse(d);
        // Two moves per segmented converse on a monitor: one before the run ends and one behind
        // the restart label, when the program has come back.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), L(11, c.literal)), 2);
        if (*c.data == '\0') continue;
        EXPECT_NE(std::find(lines.begin(), lines.end(), L(33, std::string("QYZMP-") + c.data)), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), L(13, std::string("SET QYZMAP-EDIT-NOT-DONE OF ") + c.data + " TO TRUE")),
                  lines.end());
    }
}

TEST_F(Converse, TracesItsEntryAtTraceLevelOne) {
    TempDir out;
    const std::string trace = out / "converse.trc";
    Definition d;
    run_.lines(members(d), [&](Task_GenAppl& task) {
        // Tracing has to be started before genConverse, whose entry is the record looked for. That
        // is why this test passes its own callback instead of using converse().
        Module("ZQNTSCNV", "T1").start(AString(trace), 1);
        task.genConverse(mapOf(d), AString(kExit), *task.pAppl);
    }, options(d));
    // Comparing the whole list also fails if the entry is traced twice.
    EXPECT_EQ(traceLines(trace, "<MPTIO-G0>"), std::vector<std::string>{"ENTERING ZQNMPTIO"});
}

namespace {
// The lines of a section of a program, from its header to its exit paragraph.
Lines sectionOf(const Lines& program, const std::string& name) {
    // The search for the exit paragraph begins at the header, so an earlier line cannot end the
    // section. The exit line itself is left out. Without a header the result is empty, which the
    // caller checks; without an exit paragraph it runs to the end of the program.
    const auto begin = std::find(program.begin(), program.end(), L(7, name + " SECTION."));
    const auto end = std::find(begin, program.end(), L(7, name + "-X."));
    return Lines(begin, end);
}
}  // namespace

TEST_F(Converse, TheProgramsConverseSectionEndsTheRunWhenSegmentedAndLoopsWhenNot) {
    for (const unsigned execMode : {1u, 0u}) {
        SCOPED_TRACE(execMode == 1 ? "segmented" : "nonsegmented");
        Definition d;
        d.execMode = execMode;
        // Takes the lines of the complete program, not of genConverse alone, so this shows that
        // the section really receives the form chosen by the execution mode.
        const Lines program = run_.programLines(members(d), options(d));
        const Lines section = sectionOf(program, "QYZCONV-CONV1");
        ASSERT_FALSE(section.empty());
        // The full stop matters: it picks the jump after the first send, as the jumps inside the
        // EVALUATE are written without one.
        const auto end = std::find(section.begin(), section.end(), L(11, "GO TO QYZTERMINATE."));
        const auto loop = std::find(section.begin(), section.end(), L(11, "PERFORM UNTIL QYZRTS-EXECUTE"));
        const auto loopEnd = std::find(section.begin(), section.end(), L(11, "END-PERFORM"));
        if (execMode == 1) {
            ASSERT_NE(end, section.end());
            ASSERT_NE(end + 1, section.end());
            // Tests only that the line begins with the label's name. The number is left open,
            // since it depends on the labels taken earlier in the program.
            EXPECT_EQ(end[1].rfind(L(7, "QYZLABEL-"), 0), 0u) << end[1];
            EXPECT_EQ(loop, section.end());
        } else {
            EXPECT_EQ(end, section.end());
            // Also fails when the loop's head is missing, because find then returns the end of the
            // section, which is not before loopEnd.
            EXPECT_LT(loop, loopEnd);
            EXPECT_NE(loopEnd, section.end());
        }
    }
}

TEST_F(Converse, EveryFormIsCobolThatCompiles) {
    struct Case {
        const char* label;
        Definition definition;
    };
    const auto switchable = [](Gex_Appl& appl) { appl.usesQYZSEGM = true; };
    const auto tables = [](Gex_Appl& appl) { appl.hasTableRefs = true; };
    // Fields left out keep their defaults, which describe a segmented converse on a monitor.
    // Designated initializers must follow the order in which Definition declares its fields.
    const Case cases[] = {
        {"segmented on a monitor", Definition{}},
        {"segmented on a monitor, message field and edit routine",
         Definition{.messageField = true, .groupEdit = true}},
        {"nonsegmented, edit routine", Definition{.execMode = 0, .groupEdit = true}},
        {"switchable on a monitor, message field and edit routine",
         Definition{.execMode = 0, .messageField = true, .groupEdit = true, .facts = switchable}},
        {"switchable on JRW", Definition{.target = "JRW", .execMode = 0, .facts = switchable}},
        {"segmented on RXMDS with tables", Definition{.target = "RXMDS", .facts = tables}},
        {"no variables", Definition{.variables = false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The exact texts elsewhere would not show an unbalanced IF or a missing full stop that
        // the wanted lines share; an empty diagnostic text for each form does.
        EXPECT_EQ(cobolDiagnosticsOf(converse(c.definition)), "");
    }
}

TEST_F(Converse, TheRestartLabelTakesTheNextNumberOfTheProgramsTraceback) {
    // Seven labels of other writers come before the converse.
    Definition d;
    const Lines lines = run_.lines(members(d), [&](Task_GenAppl& task) {
        // Set before the converse is written, so its label must be 7 + 1 = 8. A writer that
        // numbered its own labels from 1 would clash with the others.
        task.pAppl->tracebackEntryCount = 7;
        task.genConverse(mapOf(d), AString(kExit), *task.pAppl);
        count_ = task.pAppl->tracebackEntryCount;
    }, options(d));
    EXPECT_EQ(count_, 8u);
    // The jump and the label are searched as neighbours: the run ends right before the place where
    // it is resumed.
    EXPECT_NE(find(lines, {L(11, "GO TO QYZTERMINATE."), L(7, "QYZLABEL-8.")}), lines.end());
    EXPECT_NE(find(lines, {L(19, "MOVE 8 TO"), L(21, "QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)")}), lines.end());
}

// A switchable converse jumps over its segmented form to a paragraph named with the map's 4GL
// name; a name that cannot make that paragraph a COBOL name ends the run with message 62.
TEST_F(Converse, ASwitchableConverseRefusesAMapNameThatMakesNoParagraphName) {
    Definition d;
    d.execMode = 0;
    d.facts = [](Gex_Appl& appl) { appl.usesQYZSEGM = true; };
    // A hyphen is allowed inside a COBOL name, so this one goes into the paragraph name unchanged.
    d.mapName = "MAPA-2";
    const Lines accepted = converse(d);
    EXPECT_NE(std::find(accepted.begin(), accepted.end(), L(7, "QYZCONV-MAPA-2-LBL.")), accepted.end());

    // The paragraph uses the name as it stands, without the change of underscore to hyphen that
    // the data names get, so MAP_A is refused here although a converse that is not switchable
    // accepts it.
    d.mapName = "MAP_A";
    const std::string messages = run_.severeMessages(members(d), [&](Task_GenAppl& task) {
        d.facts(*task.pAppl);
        task.genConverse(mapOf(d), AString(kExit), *task.pAppl);
    }, options(d));
    // The message must carry its number, the module that raised it and the paragraph name that
    // could not be made.
    EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
    EXPECT_NE(messages.find("ZQNMPTIO"), std::string::npos) << messages;
    EXPECT_NE(messages.find("QYZCONV-MAP_A-LBL"), std::string::npos) << messages;
}
