// The first-map processing off QDBVS, the section QYZPROCESS-FIRST-MAP: the first start and the
// restart on a transaction monitor (no loop, the run ends after an edit error) and elsewhere
// (the input read in a loop), the variants of the map and the application, and the converse
// of the first map on RXMDS.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "tests/appmaps/conversed_map.h"

using namespace conversed_map;

namespace {
const ApplWriterRun::Writer kFirstMap = [](Task_GenAppl& task) { task.genFirstMapProcessing(); };

// Each call to section() generates the section anew through the one run_ of the fixture and
// returns its lines, so a test may call it for several definitions in turn. It leaves the
// traceback count of the latest call in count_, so a test that loops over definitions has to check
// count_ before its next call.
class FirstMap : public ::testing::Test {
protected:
    // The section of the first map MAPA of a definition, and the traceback count after it.
    Lines section(Definition d) {
        // The definition is a by-value copy, so setting firstMap leaves the caller's object alone.
        // It is set before members(d) and options(d) are evaluated, so that both describe the same
        // application.
        d.firstMap = true;
        return run_.lines(members(d), [&](Task_GenAppl& task) {
            task.genFirstMapProcessing();
            // The count is copied out here because the callback is the only place where section()
            // has the task. It is read after the writer has run, so it includes whatever entries
            // the writer added.
            count_ = task.pAppl->tracebackEntryCount;
        }, options(d));
    }

    ApplWriterRun run_;
    // It starts at 0, the very value the tests expect, so a check of it says something only after
    // section() has run.
    std::uint32_t count_ = 0;
};

// Every complete expected section starts with this line. It stands at 7, that is in column 8,
// where COBOL wants a section name, while the statements below start at 11 or further right.
const Lines kHead = {L(7, "QYZPROCESS-FIRST-MAP SECTION.")};

// The first start up to the transfer of the map.
const Lines kFirstStart = Lines{L(11, "SET QYZSEGM-SEGMENTED TO TRUE"),
                                L(11, "SET QYZRTS-FIRST-MAP-EXECUTE TO TRUE"),
                                L(11, "IF NOT QYZRTS-IN-XFER-MAP-SAVED AND"),
                                L(14, "NOT QYZRTS-IN-CONTEXT-SAVED"),
                                L(13, "SET QYZRTS-INIT-FIRST-MAP TO TRUE"),
                                L(13, "MOVE QYZAPP-MAP-GROUP TO QYZRTS-MAP-GROUP"),
                                L(13, "MOVE QYZAPP-HELP-MAP-GROUP TO QYZRTS-HELP-MAP-GROUP"),
                                L(13, "MOVE QYZRTS-TRANSACTION TO QYZRTS-TGT-TRANSACTION"),
                                L(13, "SET QYZRTS-FIRST-MAP TO TRUE"),
                                L(13, "MOVE QYZRTS-SET-MAP-CLEAR TO QYZMSR-FUNCTION-ID")} +
                          mapRequest(13) + terminateTest(13) +
                          Lines{L(13, "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID")} + mapRequest(13) +
                          terminateTest(13) +
                          Lines{L(13, "CALL \"UXRASADR\" USING QYZMP-MAPA"), L(35, "QYZRTS-XFER-MAP-PTR"),
                                L(13, "SET QYZRTS-XFER-WITH-MAP TO TRUE")};

// Pointer and length are set as a pair in both branches: the address of WSREC with its LENGTH when
// the record was saved, NULL with zero when it was not. The block stands at 13 because it
// continues the IF of the first start, which kFirstStart leaves open.
const Lines kWorkingStorageTransfer = {L(13, "IF QYZRTS-IN-WSR-SAVED"),
                                       L(15, "SET QYZRTS-WSR-SAVED TO TRUE"),
                                       L(15, "CALL \"UXRASADR\" USING"),
                                       L(31, "WSREC"),
                                       L(31, "QYZRTS-DXFR-XFER-REC-PTR"),
                                       L(15, "MOVE LENGTH OF WSREC"),
                                       L(17, "TO QYZRTS-DXFR-XFER-REC-LEN"),
                                       L(13, "ELSE"),
                                       L(15, "SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"),
                                       L(15, "MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN"),
                                       L(13, "END-IF")};
// Without a working-storage record there is nothing to test at run time, so the two statements of
// the ELSE branch above stand alone, two columns further left.
const Lines kNoRecordTransfer = {L(13, "SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"),
                                 L(13, "MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN")};

// The block ends with an open EVALUATE TRUE. The WHEN blocks must follow it directly, and the
// END-EVALUATE that closes it is the last line of kAccepted.
const Lines kRead = Lines{L(11, "PERFORM QYZHANDLE-MSRREAD-REQUEST"), L(11, "IF QYZMSR-FUNCTION-ID = QYZRTS-FORMAT-INPUT"),
                          L(13, "SET QYZMAP-EDIT-NOT-DONE OF MAPA TO TRUE"), L(11, "END-IF")} +
                    mapRequest(11) + terminateTest(11) + Lines{L(11, "EVALUATE TRUE")};

// This stands first among the WHEN branches. EVALUATE takes the first branch that is true, so the
// clear key wins over a saved message and over help. The complete section expected for JRW has no
// such branch.
const Lines kClearKey = {L(13, "WHEN QYZAID-CLEAR"),
                         L(15, "MOVE QYZRTS-SSM-IN-STATUS TO QYZRTS-SSM-STATUS"),
                         L(15, "MOVE QYZCTL-INBOUND-MAP TO QYZCTL-OUTBOUND-MAP"),
                         L(15, "PERFORM QYZSET-OUTBOUND-SSM"),
                         L(15, "IF NOT QYZRTS-IN-CONTEXT-SAVED"),
                         L(17, "SET QYZRTS-XFER-WITH-MAP TO TRUE"),
                         L(15, "END-IF"),
                         L(15, "GO TO QYZTERMINATE")};

// This belongs to maps without a message field; the cases with a message field below list it as
// absent. It comes before the help branches, so a saved message is resent before a help key is
// looked at.
const Lines kSavedMessage = {L(13, "WHEN QYZRTS-IN-OUTPUT-MSG-SAVED"), L(15, "PERFORM QYZHANDLE-RESEND-DATA-MAP")};

// The last line opens WHEN OTHER, so whatever is appended to kHelp becomes the body of that branch
// and has to start at 15: the edits, or the plain acceptance of a map without variables.
const Lines kHelp = {L(13, "WHEN QYZAID-HELP"), L(15, "PERFORM QYZHANDLE-HELP-REQUEST"),
                     L(13, "WHEN QYZRTS-IN-HELP-ACTIVE"), L(15, "PERFORM QYZHANDLE-RESEND-DATA-MAP"),
                     L(13, "WHEN OTHER")};

// The edits with the statement-group routine of a map without a message field, up to the error's
// resend.
const Lines kGroupEdits = {L(15, "IF QYZAID-NO-BYPASS"),
                           L(17, "IF QYZMNO-NO-ERROR"),
                           L(19, "SET QYZMAP-NOT-SET-CLEARED OF MAPA"),
                           L(21, "TO TRUE"),
                           L(19, "PERFORM QYZEDIT-MAPA"),
                           L(19, "SET QYZMAP-EDIT-DONE OF MAPA TO TRUE"),
                           L(19, "IF QYZMNO-ERROR"),
                           L(21, "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID"),
                           L(19, "ELSE"),
                           L(21, "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"),
                           L(19, "END-IF"),
                           L(17, "ELSE"),
                           L(19, "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID"),
                           L(17, "END-IF"),
                           L(17, "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"),
                           L(19, "SET QYZRTS-1ST-MAP-EDIT-ERROR TO TRUE")};

// After the error's resend on a monitor: the storage and the message area saved, the run ended.
const Lines kSaveAndEnd = {L(19, "PERFORM QYZSAVE-WS"),          L(19, "IF QYZMNO-ERROR"),
                           L(21, "PERFORM QYZSAVE-MSG-AREA"),    L(21, "SET QYZRTS-OUTPUT-MSG-SAVED TO TRUE"),
                           L(19, "END-IF"),                      L(19, "GO TO QYZTERMINATE")};

// This closes what the edit blocks leave open: first the IF at 17 that tests for an error, then
// the IF at 15 that tests QYZAID-NO-BYPASS, then the EVALUATE. Input without an error and input
// that bypasses the edits thus end alike, with QYZRTS-EXECUTE set, which is also the condition
// that ends the loop off the monitors.
const Lines kAccepted = {L(17, "ELSE"),
                         L(19, "SET QYZRTS-EXECUTE TO TRUE"),
                         L(19, "SET QYZMAP-EDIT-DONE OF MAPA TO TRUE"),
                         L(17, "END-IF"),
                         L(15, "ELSE"),
                         L(17, "SET QYZRTS-EXECUTE TO TRUE"),
                         L(17, "SET QYZMAP-EDIT-DONE OF MAPA TO TRUE"),
                         L(15, "END-IF"),
                         L(11, "END-EVALUATE")};

// The rebuild and the loop head off the monitors, with the commit before every read.
const Lines kLoopHead = Lines{L(11, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID")} + mapRequest(11) +
                        terminateTest(11, 3) +
                        Lines{L(11, "PERFORM UNTIL QYZRTS-EXECUTE"), L(13, "SET QYZRTS-XFER-MAP-NOT-SAVED TO TRUE"),
                              L(13, "SET QYZRTS-WSR-NOT-SAVED TO TRUE"), L(13, "MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM"),
                              L(13, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), L(35, "QYZRTS-REQUEST-BLOCK")} +
                        terminateTest(13);

// The blocks of a section, in order, and blocks it lacks.
void expectBlocks(const Lines& lines, const std::vector<Lines>& present, const std::vector<Lines>& absent) {
    // The position moves past each block found, so the blocks must come in the order given and may
    // not overlap, but other lines may stand between them. Inside a block the lines must be
    // adjacent and equal in full, columns included.
    auto from = lines.begin();
    for (const Lines& block : present) {
        const auto found = std::search(from, lines.end(), block.begin(), block.end());
        // A fatal assertion leaves only this function. The position is then not advanced from the
        // end of the lines and the absent blocks are not checked, but the caller goes on with its
        // next case.
        ASSERT_NE(found, lines.end()) << block.front();
        from = found + static_cast<std::ptrdiff_t>(block.size());
    }
    // The absent blocks are searched for in the whole section, whatever their order. The first
    // line of a block labels a failure, so a block must not be empty.
    for (const Lines& block : absent) EXPECT_EQ(find(lines, block), lines.end()) << block.front();
}
}  // namespace

TEST_F(FirstMap, OnAMonitorTheRestartEndsTheRunAfterAnEditErrorWithoutALoop) {
    Definition d;
    d.workingStorage = true;
    // The first start runs from the IF in kFirstStart to the END-IF after GO TO QYZTERMINATE, and
    // everything below it is the restart. The restart rebuilds the map only when neither help nor
    // a saved message is pending, since those two have their own WHEN branches that resend the
    // data map. The map's name is therefore moved twice, at 13 for the first start and at 11 for
    // the restart.
    const Lines want =
        kHead + kFirstStart + kWorkingStorageTransfer +
        Lines{L(13, "MOVE \"MAPA\" TO QYZCTL-OUTBOUND-MAP"), L(13, "PERFORM QYZSAVE-STORAGE"),
              L(13, "GO TO QYZTERMINATE"), L(11, "END-IF"), L(11, "IF NOT QYZRTS-IN-HELP-ACTIVE"),
              L(14, "AND NOT QYZRTS-IN-OUTPUT-MSG-SAVED"), L(13, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID")} +
        mapRequest(13) + terminateTest(13, 3) +
        Lines{L(11, "END-IF"), L(11, "MOVE \"MAPA\" TO QYZCTL-OUTBOUND-MAP")} + kRead + kClearKey + kSavedMessage +
        kHelp +
        Lines{L(15, "IF QYZAID-NO-BYPASS"), L(17, "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"),
              L(19, "SET QYZRTS-1ST-MAP-EDIT-ERROR TO TRUE"), L(19, "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID")} +
        mapRequest(19) + terminateTest(19) + kSaveAndEnd + kAccepted +
        Lines{L(11, "SET QYZRTS-XFER-MAP-NOT-SAVED TO TRUE"), L(11, "SET QYZRTS-WSR-NOT-SAVED TO TRUE"),
              L(11, "SET QYZSEGM-DEFINED TO TRUE.")};
    const Lines lines = section(d);
    EXPECT_EQ(lines, want);
    // The equality above already excludes a loop; this line states that property by itself, so
    // that it stays checked when the expected text is edited.
    EXPECT_EQ(find(lines, {L(11, "PERFORM UNTIL QYZRTS-EXECUTE")}), lines.end());
    // The first map writes no traceback entry.
    EXPECT_EQ(count_, 0u);
}

TEST_F(FirstMap, OffTheMonitorsTheInputIsReadInALoopUntilItIsAccepted) {
    Definition d;
    d.target = "JRW";
    d.groupEdit = true;
    // The body is typed at the columns it has without a loop and moved right as a whole by
    // shifted(). After an error it refreshes the storage and falls through to the next pass, where
    // a monitor would save and end the run. QYZMNO-ERROR is tested again because the branch is
    // also entered for QYZMNO-RE-CONVERSE, and only an error marks the message as saved.
    const Lines loopBody = kRead + kSavedMessage + kHelp + kGroupEdits + mapRequest(19) + terminateTest(19) +
                           Lines{L(19, "IF QYZMNO-ERROR"), L(21, "SET QYZRTS-IN-OUTPUT-MSG-SAVED TO TRUE"),
                                 L(19, "END-IF"), L(19, "PERFORM QYZREFRESH-STORAGE")} +
                           kAccepted;
    // The first start ends without naming the map or saving the storage. The two NOT-SAVED
    // statements that close the section on a monitor are missing at the end here, because
    // kLoopHead sets them at the start of each pass.
    const Lines want = kHead + kFirstStart + kNoRecordTransfer + Lines{L(13, "GO TO QYZTERMINATE"), L(11, "END-IF")} +
                       kLoopHead + shifted(loopBody) +
                       Lines{L(11, "END-PERFORM"), L(11, "SET QYZSEGM-DEFINED TO TRUE.")};
    EXPECT_EQ(section(d), want);
    EXPECT_EQ(count_, 0u);
}

TEST_F(FirstMap, TheTargetTheMapAndTheApplicationChooseTheirBlocks) {
    struct Case {
        const char* label;
        Definition definition;
        std::vector<Lines> present;  // in this order
        std::vector<Lines> absent;
    };
    const Lines loop = {L(11, "PERFORM UNTIL QYZRTS-EXECUTE")};
    // The four lines are one block and so must be adjacent, which leaves no room for an
    // END-PERFORM after the END-EVALUATE.
    const Lines monitorEnd = {L(11, "END-EVALUATE"), L(11, "SET QYZRTS-XFER-MAP-NOT-SAVED TO TRUE"),
                              L(11, "SET QYZRTS-WSR-NOT-SAVED TO TRUE"), L(11, "SET QYZSEGM-DEFINED TO TRUE.")};
    // Here END-EVALUATE stands at 13 instead of 11, because the whole EVALUATE lies inside the
    // loop.
    const Lines loopEnd = {L(13, "END-EVALUATE"), L(11, "END-PERFORM"), L(11, "SET QYZSEGM-DEFINED TO TRUE.")};
    const Lines outputMessageTest = {L(14, "AND NOT QYZRTS-IN-OUTPUT-MSG-SAVED")};
    const Lines messageAreaSave = {L(21, "PERFORM QYZSAVE-MSG-AREA")};
    // On a monitor the first start names the map and saves the storage before it ends. The
    // HXABATCH case expects this block to be absent although it transfers a record, so the record
    // alone does not bring it in.
    const Lines mapForTransfer = {L(13, "MOVE \"MAPA\" TO QYZCTL-OUTBOUND-MAP"), L(13, "PERFORM QYZSAVE-STORAGE")};

    // Each case lists only the blocks its options decide. Blocks inside the loop are passed
    // through shifted() to reach their columns: a line typed at 19 is expected at 21. With an edit
    // routine and a message field the rebuild stands directly in the routine's ELSE, so one map
    // request at 19 serves after it, while without a routine the rebuild is chosen inside the
    // error test.
    const Case cases[] = {
        {"HXBTXMR, a message field: no saved message to resend, the map rebuilt after an error",
         Definition{.target = "HXBTXMR", .messageField = true},
         {kFirstStart + kNoRecordTransfer + mapForTransfer,
          {L(11, "IF NOT QYZRTS-IN-HELP-ACTIVE"), L(13, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID")},
          kRead + kClearKey + kHelp,
          {L(17, "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"), L(19, "SET QYZRTS-1ST-MAP-EDIT-ERROR TO TRUE"),
           L(19, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID")},
          {L(19, "PERFORM QYZSAVE-WS"), L(19, "GO TO QYZTERMINATE")},
          monitorEnd},
         {kSavedMessage, outputMessageTest, messageAreaSave, loop}},
        {"DKWTXMR, a message field and an edit routine: the routine's error rebuilds the map",
         Definition{.target = "DKWTXMR", .messageField = true, .groupEdit = true},
         {Lines{L(19, "PERFORM QYZEDIT-MAPA"), L(19, "SET QYZMAP-EDIT-DONE OF MAPA TO TRUE"),
           L(19, "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"), L(17, "ELSE"),
           L(19, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"), L(17, "END-IF"),
           L(17, "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"), L(19, "SET QYZRTS-1ST-MAP-EDIT-ERROR TO TRUE")} +
              mapRequest(19),
          monitorEnd},
         {{L(19, "IF QYZMNO-ERROR")}, {L(21, "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID")}, loop}},
        {"HXATXMR, no variables: the input is accepted as it is",
         Definition{.variables = false},
         {kHelp + Lines{L(15, "SET QYZRTS-EXECUTE TO TRUE"), L(15, "SET QYZMAP-EDIT-DONE OF MAPA TO TRUE")} +
          monitorEnd},
         {{L(15, "IF QYZAID-NO-BYPASS")}, {L(19, "SET QYZRTS-1ST-MAP-EDIT-ERROR TO TRUE")}}},
        {"ZVDTL, no edit routine: the message kept without a test, the storage refreshed",
         Definition{.target = "ZVDTL"},
         {kLoopHead,
          shifted(Lines{L(17, "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"), L(19, "SET QYZRTS-1ST-MAP-EDIT-ERROR TO TRUE"),
                        L(19, "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID")} +
                  mapRequest(19) + terminateTest(19) +
                  Lines{L(19, "SET QYZRTS-IN-OUTPUT-MSG-SAVED TO TRUE"), L(19, "PERFORM QYZREFRESH-STORAGE")}),
          loopEnd},
         {{L(13, "WHEN QYZAID-CLEAR")}, shifted({L(19, "IF QYZMNO-ERROR")}), {L(19, "PERFORM QYZSAVE-WS")}}},
        {"HXABATCH, a message field and a working-storage record: the record goes with the transfer",
         Definition{.target = "HXABATCH", .messageField = true, .workingStorage = true},
         {kFirstStart + kWorkingStorageTransfer + Lines{L(13, "GO TO QYZTERMINATE"), L(11, "END-IF")} + kLoopHead,
          shifted(Lines{L(19, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID")} + mapRequest(19) + terminateTest(19) +
                  Lines{L(19, "PERFORM QYZREFRESH-STORAGE")}),
          loopEnd},
         {mapForTransfer, shifted(kSavedMessage), shifted({L(19, "SET QYZRTS-IN-OUTPUT-MSG-SAVED TO TRUE")})}},
        {"HXBBATCH, the working-storage record off the monitors: no map named for the transfer",
         Definition{.target = "HXBBATCH", .workingStorage = true},
         {kFirstStart + kWorkingStorageTransfer + Lines{L(13, "GO TO QYZTERMINATE"), L(11, "END-IF")}, loopEnd},
         {{L(13, "PERFORM QYZSAVE-STORAGE")}, {L(11, "IF NOT QYZRTS-IN-HELP-ACTIVE")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = section(c.definition);
        expectBlocks(lines, c.present, c.absent);
        EXPECT_EQ(count_, 0u);
    }
}

TEST_F(FirstMap, TheOutboundMapIsTheMapsNameAsALiteral) {
    // The reader refuses a name with a quotation mark; the writer's own quoting is what is tested.
    run_.taskRun().skipReaderChecks();
    Definition d;
    // Inside a COBOL literal a quotation mark is written twice, so the three characters M"A become
    // "M""A" between the delimiters.
    d.mapName = "M\"A";
    const Lines lines = section(d);
    // One literal is expected at 13, in the first start, and one at 11, in the restart. Counting
    // exactly one of each also catches a doubled statement.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), L(13, "MOVE \"M\"\"A\" TO QYZCTL-OUTBOUND-MAP")), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), L(11, "MOVE \"M\"\"A\" TO QYZCTL-OUTBOUND-MAP")), 1);
}

// On RXMDS the section is the converse of the first map, which leaves at the section's exit.
TEST_F(FirstMap, OnRxmdsTheSectionIsTheConverseOfTheFirstMap) {
    struct Case {
        const char* label;
        Definition definition;
    };
    // The cases vary the execution mode, the message field and the edit routine, since genConverse
    // and the section must agree for each of them. The expected text is generated rather than
    // typed.
    const Case cases[] = {
        {"segmented, an edit routine", Definition{.target = "RXMDS", .groupEdit = true, .workingStorage = true}},
        {"nonsegmented, a message field", Definition{.target = "RXMDS", .execMode = 0, .messageField = true}},
        {"switchable", Definition{.target = "RXMDS", .execMode = 0,
                                  .facts = [](Gex_Appl& appl) { appl.usesQYZSEGM = true; }}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.label);
        // The converse is generated here without section(), which would set firstMap on its own
        // copy. The loop takes each case by value so that the flag can be set on it.
        c.definition.firstMap = true;
        const Lines converse = run_.lines(members(c.definition), [](Task_GenAppl& task) {
            task.genConverse(*task.pAppl->firstMap, AString("QYZPROCESS-FIRST-MAP-X"), *task.pAppl);
        }, options(c.definition));
        // An empty converse would reduce the expected section to its head and its exit, and the
        // comparison would no longer say anything about the converse.
        ASSERT_FALSE(converse.empty());
        // The exit name handed to genConverse has to be the paragraph name that follows the
        // converse. CONTINUE with a period ends the last sentence before that paragraph and gives
        // the paragraph itself a statement.
        const Lines want = kHead + converse +
                           Lines{L(11, "CONTINUE."), L(7, "QYZPROCESS-FIRST-MAP-X."), L(11, "CONTINUE.")};
        EXPECT_EQ(section(c.definition), want);
    }
    // An accepted edit leaves the converse at the section's exit, inside the loop.
    const Lines edited = section(Definition{.target = "RXMDS", .groupEdit = true});
    EXPECT_NE(find(edited, {L(23, "GO TO QYZPROCESS-FIRST-MAP-X")}), edited.end());
}

TEST_F(FirstMap, EveryFormIsCobolThatCompiles) {
    struct Case {
        const char* label;
        Definition definition;
    };
    // The comparisons above fix the text, while these cases check that the text is also valid
    // COBOL. They cover the section with and without the loop, each with and without an edit
    // routine.
    const Case cases[] = {
        {"a monitor, a working-storage record", Definition{.workingStorage = true}},
        {"a monitor, a message field and an edit routine", Definition{.messageField = true, .groupEdit = true}},
        {"a monitor, no variables", Definition{.variables = false}},
        {"JRW, an edit routine", Definition{.target = "JRW", .groupEdit = true}},
        {"HXABATCH, a message field, a working-storage record",
         Definition{.target = "HXABATCH", .messageField = true, .workingStorage = true}},
        {"ZVBATCH, no edit routine", Definition{.target = "ZVBATCH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The diagnostics come back as one text, and an empty text is the pass. Anything reported
        // is printed by the failing comparison.
        EXPECT_EQ(cobolDiagnosticsOf({}, section(c.definition)), "");
    }
}
