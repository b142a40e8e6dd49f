// The transaction-monitor main-line: QYZCONTROL, the input, START-data and output sections and
// QYZTRANSFER-OF-CONTROL on HXATXMR, DKWTXMR and HXBTXMR, by program kind, transfers, maps, the
// communication area's size and the Control record's options; the run-time errors it reports;
// and the one test that decides both the perform and the section of QYZESTABLISH-SSM-STATUS.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"

using namespace program_sections;

namespace {
// Keeps one writer run per test, through which a test may generate several applications in turn.
// The tests describe an application in an ApplicationSetup, pass it to written(), cut out one
// section with sectionOf() and compare it with expected blocks joined together from the constants
// and functions below.
class TxmrMainline : public ::testing::Test {
protected:
    Lines written(const ApplicationSetup& setup) {
        // The callback restricts the task to genTxmrMainline(), so the lines come from the
        // main-line step and the writers it calls, not from a whole program.
        return writtenFor(run_, setup, [](Task_GenAppl& task) { task.genTxmrMainline(); });
    }

    ApplWriterRun run_;
};

// Sets the target and the program kind; tests add Control options, facts or members to the copy
// they get back. The kind defaults to MAIN, so a main-batch case has to say MAINBATCH.
ApplicationSetup on(const char* target, const char* appType = "MAIN") {
    ApplicationSetup setup;
    setup.target = target;
    setup.appType = appType;
    return setup;
}

// A line of a section body that is not the header, the exit or a frame line.
bool holdsBlock(const Lines& lines, const Lines& block) { return containsBlock(lines, block); }

// The run-time error call: the CALL at `column`, the error request block and the word under it.
Lines errorCall(unsigned column, const std::string& word = std::string()) {
    // Further operands line up under the first one. CALL "UXRRSVCS" USING with its trailing blank
    // is 22 characters long, so a CALL in column 16 continues in column 38. An empty word leaves
    // the third line out, as the failed RETRIEVE expects.
    Lines lines = {at(column, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(column + 22, "QYZRTS-ERROR-REQUEST-BLOCK")};
    if (!word.empty()) lines.push_back(at(column + 22, word));
    return lines;
}

// 9179 without a statement line, 8179 for a transfer statement, at 16 and 18 shifted by `shift`.
Lines errorNumberChoice(unsigned shift = 0) {
    // A shift of 2 is for a transfer that sits inside one more IF. The block only picks the
    // number, so it has to stand ahead of the error call that reports it.
    return {at(16 + shift, "IF QYZRTS-PRC-NUM = 0"), at(18 + shift, "MOVE 9179 TO QYZRTS-ERROR-NUM"),
            at(16 + shift, "ELSE"), at(18 + shift, "MOVE 8179 TO QYZRTS-ERROR-NUM"), at(16 + shift, "END-IF")};
}

Lines abendAfterReturn(unsigned column) {
    // Stands right behind a RETURN and is therefore reached only if that RETURN hands control
    // back; the program then ends with an abend instead of running on into the next block.
    return {at(column, "EXEC TXMR ABEND"), at(column + 2, "ABCODE(\"UXRA\")"), at(column, "END-EXEC")};
}

// The test that the transaction is enabled, with the monitor's status word.
Lines statusCheck(const std::string& transaction, const std::string& word, const Lines& errorNumber) {
    // Either a failed INQUIRE or a transaction that is not enabled leads to the error call. The GO
    // TO then leaves the section, so the START or RETURN written after this block is not
    // attempted. The caller supplies the error-number lines because conversations and transfers
    // choose the number differently.
    return Lines{clause("EXEC TXMR INQUIRE TRANSACTION(" + transaction + ")"), at(16, "STATUS(" + word + ")"),
                 clause("END-EXEC"), clause("IF (EIBRESP NOT = KQFRESP(NORMAL))"),
                 at(16, "OR (" + word + " NOT = KQFVALUE(ENABLED))")} +
           errorNumber + errorCall(16, transaction) + Lines{at(16, "GO TO QYZTRANSFER-OF-CONTROL-X"), clause("END-IF")};
}

// EIBFN is copied ahead of the EXEC commands, since it reports on the latest command. With the
// ERROR condition ignored, a failing command goes on to the next statement, which is why later
// blocks test EIBRESP themselves.
const Lines kControlHead = {
    at(8, "QYZCONTROL SECTION."),
    verb("MOVE EIBFN TO QYZAPP-ENTRY-FUNCTION"),
    verb("EXEC TXMR IGNORE CONDITION ERROR"),
    verb("END-EXEC"),
};
// Fits between kControlHead and kControlEntry on HXATXMR and HXBTXMR; DKWTXMR has nothing in that
// place.
const Lines kHostAbendHandler = {verb("EXEC TXMR HANDLE ABEND"), clause("PROGRAM(\"UXRESABD\")"), verb("END-EXEC")};
// Ends with an open IF NOT QYZRTS-SET. What is joined next belongs to the first start, so the
// language link goes in front of kControlRest, whose first lines complete this branch.
const Lines kControlEntry = {
    verb("CALL \"UXRRSTWA\" USING KQFEIBLK"),
    at(34, "KQFCOMMAREA"),
    at(34, "QYZAPP-PROFILE"),
    verb("SET ADDRESS OF QYZRTS-CONTROL-BLOCK"),
    clause("TO QYZAPP-RTS-PTR"),
    verb("IF NOT QYZRTS-SET"),
};
// Guards a step with the termination flag, so that an error raised in one step keeps the later
// ones from running.
Lines performUnlessFailed(const std::string& section) {
    return {verb("IF NOT QYZRTS-TERMINATE-ON-ERROR"), clause("PERFORM " + section), verb("END-IF")};
}
// Begins inside the IF left open by kControlEntry and closes it. The three guarded steps follow in
// order, then the error report, which runs only when the termination flag is set, and the run-time
// termination, which runs in both cases before the RETURN.
const Lines kControlRest = Lines{
    clause("SET QYZRTS-IN-NO-INPUT-YET TO TRUE"),
    clause("PERFORM QYZAPPL-IDENTIFY"),
    clause("SET QYZRTS-INIT-PROFILE TO QYZRTS-CURR-PROFILE"),
    verb("ELSE"),
    clause("SET QYZAPP-CALLER-PROFILE TO NULL"),
    clause("PERFORM QYZAPPL-IDENTIFY"),
    verb("END-IF"),
} + performUnlessFailed("QYZEXTERNAL-INITIALIZATION") + performUnlessFailed("QYZAPPLC-SEGMENT-PROCESSING") +
    performUnlessFailed("QYZTRANSFER-OF-CONTROL") +
    Lines{verb("IF QYZRTS-TERMINATE-ON-ERROR"), clause("PERFORM QYZREPORT-ERRS-ON-TERMINATN"), verb("END-IF"),
          verb("PERFORM QYZTXMR-RTS-TERMINATE"), verb("EXEC TXMR RETURN"), verb("END-EXEC"), verb("EXEC TXMR ABEND"),
          clause("ABCODE(\"UXRA\")"), verb("END-EXEC.")} +
    exitOf("QYZCONTROL");

// Common start of the section in the cases below. The status is filled with "N" before
// kGatherLocate, where present, performs the search for the control record, and the application
// name is in place by then too.
const Lines kGatherHead = {
    at(8, "QYZGATHER-INPUT SECTION."),
    verb("SET QYZRTS-CTL-REQUEST-NULL TO TRUE"),
    verb("MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"),
    verb("MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"),
    verb("MOVE ALL \"N\" TO QYZRTS-SSM-IN-STATUS"),
};
// Written for programs that take up a saved status. A failed search leaves the section at once.
// The map name is read from the communication area only if at least 10 bytes were passed, the part
// that lies in front of the user data.
const Lines kGatherLocate = {
    verb("PERFORM QYZLOCATE-SSM-CONTROL-RECORD"),
    verb("IF QYZRTS-TERMINATE-ON-ERROR"),
    clause("GO TO QYZGATHER-INPUT-X"),
    verb("END-IF"),
    verb("IF QYZRTS-IN-TERMINAL-DISPLAY AND EIBCALEN >= 10"),
    clause("MOVE QYZCOMMAREA-MAP-NAME TO QYZCTL-INBOUND-MAP"),
    verb("END-IF"),
};
// Follows kGatherLocate and does not occur without it; QYZSEGM, execution mode 1 or a first map
// brings it in.
const Lines kGatherHelp = {verb("IF QYZRTS-IN-HELP-ACTIVE"),
                           clause("MOVE QYZCOMMAREA-MAP-NAME TO QYZAPP-CURRENT-HELP-MAP"), verb("END-IF")};
// Leaves its IF open: an initialisation of the maps may come next in the same branch, and
// kGatherStateEnd supplies the ELSE and END-IF.
const Lines kGatherState = {
    verb("MOVE ALL \"N\" TO QYZRTS-SSM-STATUS"),
    verb("MOVE SPACES TO QYZRTS-QYZMSG"),
    verb("MOVE QYZRTS-TRANSACTION TO QYZRTS-TGT-TRANSACTION"),
    verb("IF NOT QYZRTS-TERMINATE-ON-ERROR"),
    at(15, "AND QYZRTS-IN-CONTEXT-NOT-SAVED"),
    at(16, "PERFORM QYZINITIALIZE-STORAGE"),
};
// The ELSE covers both a set termination flag and a context that was saved; the current
// transaction's name then goes to QYZSEGTR and storage is not initialised.
const Lines kGatherStateEnd = {verb("ELSE"), clause("MOVE EIBTRNID TO QYZSEGTR"), verb("END-IF")};
// Opens two IFs and closes neither. Either kNoWorkStorage or workStorageInput has to follow, as
// both start by finishing the inner one. On the host a start without data also goes through the
// retrieval.
Lines startData(bool host) {
    Lines lines = {verb("IF EIBCALEN = 0"), clause("IF QYZRTS-IN-START-WITH-DATA")};
    if (host) lines.push_back(at(16, "OR QYZRTS-IN-START-NO-DATA"));
    return lines + Lines{at(16, "PERFORM QYZRETRIEVE-SD-DATA"), at(16, "IF QYZRTS-TERMINATE-ON-ERROR"),
                         at(18, "GO TO QYZGATHER-INPUT-X"), at(16, "END-IF")};
}
// Finishes both IFs of startData. The record pointer and length are then cleared without
// condition, because the program has no working-storage record to receive input.
const Lines kNoWorkStorage = {clause("END-IF"), verb("END-IF"), verb("SET QYZRTS-IN-WSR-REC-PTR TO NULL"),
                              verb("MOVE 0 TO QYZRTS-IN-WSR-REC-LEN")};
// Starts with the ELSE of startData's inner IF. After a terminal display the record lies behind a
// 10-byte prefix: an EIBCALEN of 60 gives address byte 11 and length 50, while exactly 10 gives a
// null pointer. Without a display the whole area is the record, and the final move is skipped for
// a null pointer.
Lines workStorageInput(bool genRet) {
    Lines lines = {clause("ELSE"),
                   at(16, "SET QYZRTS-IN-WSR-REC-PTR TO NULL"),
                   at(16, "MOVE 0 TO QYZRTS-IN-WSR-REC-LEN"),
                   clause("END-IF"),
                   verb("ELSE"),
                   clause("IF QYZRTS-IN-TERMINAL-DISPLAY"),
                   at(16, "IF EIBCALEN > 10"),
                   at(18, "SET QYZRTS-IN-WSR-REC-PTR"),
                   at(19, "TO ADDRESS OF KQFCOMMAREA(11:1)"),
                   at(18, "COMPUTE QYZRTS-IN-WSR-REC-LEN"),
                   at(26, "= EIBCALEN - 10")};
    // Under GENRET a map name of LOW-VALUES marks the passed record as saved. The test sits inside
    // the branch for more than 10 bytes, so it is not made when only the prefix arrived.
    if (genRet)
        lines = lines + Lines{at(18, "IF QYZCOMMAREA-MAP-NAME = LOW-VALUES"), at(20, "SET QYZRTS-IN-WSR-SAVED TO TRUE"),
                              at(18, "END-IF")};
    return lines + Lines{at(16, "ELSE"),
                         at(18, "SET QYZRTS-IN-WSR-REC-PTR TO NULL"),
                         at(18, "MOVE 0 TO QYZRTS-IN-WSR-REC-LEN"),
                         at(16, "END-IF"),
                         clause("ELSE"),
                         at(16, "SET QYZRTS-IN-WSR-REC-PTR"),
                         at(17, "TO ADDRESS OF KQFCOMMAREA"),
                         at(16, "COMPUTE QYZRTS-IN-WSR-REC-LEN = EIBCALEN"),
                         clause("END-IF"),
                         verb("END-IF"),
                         verb("IF QYZRTS-IN-WSR-REC-PTR NOT = NULL"),
                         clause("PERFORM QYZMOVE-TO-PWSR"),
                         verb("END-IF")};
}
// Storage is obtained only if the area passed is shorter than needed: for a size of 50, an
// EIBCALEN of 49 leads to the GETMAIN and 50 does not. The new area is preset from
// QYZWRK-INIT-STORAGE, and a failed GETMAIN ends in an abend with its own code.
Lines getmain(const std::string& size) {
    return {verb("IF EIBCALEN < " + size),
            clause("EXEC TXMR GETMAIN"),
            at(16, "SET(QYZPOINTER-PTR)"),
            at(16, "FLENGTH(" + size + ")"),
            at(16, "INITIMG(QYZWRK-INIT-STORAGE)"),
            clause("END-EXEC"),
            clause("SET ADDRESS OF KQFCOMMAREA TO QYZPOINTER-PTR"),
            clause("IF EIBRESP NOT = KQFRESP(NORMAL)"),
            at(16, "EXEC TXMR ABEND"),
            at(18, "ABCODE(\"UXR7\")"),
            at(16, "END-EXEC"),
            clause("END-IF"),
            verb("END-IF")};
}
// The plain ending, with an unconditional refresh. Programs that restore saved storage put the
// refresh under an ELSE instead and so cannot use this block.
const Lines kGatherEnd = Lines{verb("PERFORM QYZREFRESH-STORAGE"), verb("CONTINUE.")} + exitOf("QYZGATHER-INPUT");

// Builds the section for both variants; `host` adds the terminal. The length is received in a
// two-byte field and moved on from there, and ENDDATA is accepted beside NORMAL, so a start
// without data is no error.
Lines retrieveSection(bool host) {
    Lines lines = {at(8, "QYZRETRIEVE-SD-DATA SECTION."), verb("EXEC TXMR RETRIEVE"), clause("SET(QYZRTS-IN-WSR-REC-PTR)"),
                   clause("LENGTH(QYZTXMR-TMP-2BYTE-COMP)")};
    if (host) lines.push_back(clause("RTERMID(QYZCHRWK8)"));
    lines = lines + Lines{verb("END-EXEC"), verb("MOVE QYZTXMR-TMP-2BYTE-COMP TO QYZRTS-IN-WSR-REC-LEN"),
                          verb("IF EIBRESP NOT = KQFRESP(NORMAL)"), clause("AND EIBRESP NOT = KQFRESP(ENDDATA)")};
    // A third response is tolerated on the host. The clause has to come before the error number,
    // since it continues the same IF condition.
    if (host) lines.push_back(clause("AND EIBRESP NOT = KQFRESP(ENVDEFERR)"));
    lines = lines + Lines{clause("MOVE 231 TO QYZRTS-ERROR-NUM")} + errorCall(14);
    // The host variant goes on to use the terminal name, so its error branch leaves the section
    // first. Elsewhere the error branch just runs into the END-IF that closes both variants. A
    // terminal name whose first four bytes are LOW-VALUES is not taken over.
    if (host)
        lines = lines + Lines{clause("GO TO QYZRETRIEVE-SD-DATA-X"), verb("END-IF"), verb("IF EIBRESP = KQFRESP(NORMAL)"),
                              clause("AND QYZCHRWK8(1:4) NOT = LOW-VALUES"), clause("MOVE QYZCHRWK8 TO QYZDESTP"),
                              clause("MOVE QYZCHRWK8 TO QYZRTS-INIT-QYZDESTP")};
    return lines + Lines{verb("END-IF"), verb("IF QYZRTS-IN-WSR-REC-LEN > 0"), clause("SET QYZRTS-IN-WSR-SAVED TO TRUE"),
                         verb("END-IF.")} +
           exitOf("QYZRETRIEVE-SD-DATA");
}

// Does not vary with the setup in the one test that compares it: the application name is moved and
// the application performed.
const Lines kProcessInput = Lines{at(8, "QYZPROCESS-INPUT-MESSAGE SECTION."),
                                  verb("MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"),
                                  verb("PERFORM QYZPERFORM-APPLICATION.")} +
                            exitOf("QYZPROCESS-INPUT-MESSAGE");

// The moves of a transfer's record into the communication area, `shift` columns further right.
Lines startedMoves(unsigned shift = 0) {
    // The address has to be set before the MOVE, which reads through QYZCTL-IO-AREA. The record
    // goes to byte 1 of the communication area, with no prefix in front of it.
    return {at(14 + shift, "SET ADDRESS OF QYZCTL-IO-AREA"), at(15 + shift, "TO QYZRTS-DXFR-XFER-REC-PTR"),
            at(14 + shift, "MOVE QYZCTL-IO-DATA(1:QYZRTS-DXFR-XFER-REC-LEN)"),
            at(16 + shift, "TO QYZCOMMAREA(1:QYZRTS-DXFR-XFER-REC-LEN)")};
}
// A code line that would run past column 72 has its text moved to column 12 by the line format.
std::string placed(unsigned column, const std::string& text) {
    // The last column used is column + size - 1. The 52 characters of the user-area line end at
    // column 69 when they start in 18 and stay there; shifted by 4 they would end at 73, so the
    // line is expected at column 12.
    return column + text.size() - 1 > 72 ? verb(text) : at(column, text);
}
// Used under GENRET on HXATXMR. A DXFR record starts at byte 1, while the others go behind the
// 10-byte prefix, and the length grows with it: a record of 50 bytes is passed on as 60. The
// length is raised after the MOVE, which still needs the record's own length.
Lines immediateMoves(unsigned shift = 0) {
    return {at(14 + shift, "SET ADDRESS OF QYZCTL-IO-AREA"),
            at(15 + shift, "TO QYZRTS-DXFR-XFER-REC-PTR"),
            at(14 + shift, "IF QYZRTS-DXFR"),
            at(16 + shift, "MOVE QYZCTL-IO-DATA(1:QYZRTS-DXFR-XFER-REC-LEN)"),
            at(18 + shift, "TO QYZCOMMAREA(1:QYZRTS-DXFR-XFER-REC-LEN)"),
            at(14 + shift, "ELSE"),
            at(16 + shift, "MOVE QYZCTL-IO-DATA(1:QYZRTS-DXFR-XFER-REC-LEN)"),
            placed(18 + shift, "TO QYZCOMMAREA-USER-AREA(1:QYZRTS-DXFR-XFER-REC-LEN)"),
            at(16 + shift, "COMPUTE QYZRTS-DXFR-XFER-REC-LEN"),
            at(21 + shift, "= QYZRTS-DXFR-XFER-REC-LEN + 10"),
            at(14 + shift, "END-IF")};
}
// Supplies the ELSE of the transfer test and leaves its inner IF open, so that a segmented main
// program can add another ELSE before kDispatchEnd closes the two levels.
const Lines kDispatchClose = {verb("ELSE"), clause("IF QYZRTS-QYZCLOS AND QYZRTS-TERMINAL-ATTACHED"),
                              at(16, "PERFORM QYZSEND-QYZCLOSE-MESSAGE")};
const Lines kDispatchEnd = Lines{clause("END-IF"), verb("END-IF.")} + exitOf("QYZDISPATCH-OUTPUT");

// The start of the target transaction of a transfer, `shift` columns further right.
Lines startedTransfer(unsigned shift = 0) {
    // Starts the target on the same terminal and checks the response at once. Nothing is passed
    // along here; the variant with a record is written out in the test of the transfer section.
    return Lines{at(14 + shift, "EXEC TXMR START TRANSID(QYZRTS-TGT-TRANSACTION)"), at(16 + shift, "TERMID(EIBTRMID)"),
                 at(14 + shift, "END-EXEC"), at(14 + shift, "IF EIBRESP NOT = KQFRESP(NORMAL)")} +
           errorNumberChoice(shift) + errorCall(16 + shift, "QYZRTS-TGT-TRANSACTION") + Lines{at(14 + shift, "END-IF")};
}
// The GENRET counterpart of startedTransfer. It has no response check with an error call, since
// the abend behind the RETURN takes that place.
Lines immediateTransfer(unsigned shift = 0) {
    return Lines{at(14 + shift, "EXEC TXMR RETURN TRANSID(QYZRTS-TGT-TRANSACTION)"), at(16 + shift, "IMMEDIATE"),
                 at(14 + shift, "END-EXEC")} +
           abendAfterReturn(14 + shift);
}
const Lines kTransferEnd = Lines{verb("CONTINUE.")} + exitOf("QYZTRANSFER-OF-CONTROL");

TEST_F(TxmrMainline, APlainMainBatchProgramOnHxatxmrGetsExactlyItsSections) {
    // Compares complete sections, so an added or missing line fails too. MAINBATCH without facts
    // is the smallest shape: no status search, no help map, no working-storage record and no
    // GETMAIN. The other tests vary the setup from there.
    const Lines lines = written(on("HXATXMR", "MAINBATCH"));
    EXPECT_EQ(sectionOf(lines, "QYZCONTROL"), kControlHead + kHostAbendHandler + kControlEntry + kControlRest);
    EXPECT_EQ(sectionOf(lines, "QYZGATHER-INPUT"),
              kGatherHead + kGatherState + kGatherStateEnd + startData(true) + kNoWorkStorage + kGatherEnd);
    EXPECT_EQ(sectionOf(lines, "QYZRETRIEVE-SD-DATA"), retrieveSection(true));
    EXPECT_EQ(sectionOf(lines, "QYZPROCESS-INPUT-MESSAGE"), kProcessInput);
    const Lines dispatch = Lines{at(8, "QYZDISPATCH-OUTPUT SECTION."), verb("IF QYZRTS-XFER"),
                                 clause("AND QYZRTS-DXFR-XFER-REC-LEN > 0")} +
                           startedMoves() + kDispatchClose + kDispatchEnd;
    EXPECT_EQ(sectionOf(lines, "QYZDISPATCH-OUTPUT"), dispatch);
    const Lines transfer = Lines{at(8, "QYZTRANSFER-OF-CONTROL SECTION."), verb("IF QYZRTS-XFER")} + startedTransfer() +
                           Lines{verb("END-IF")} + kTransferEnd;
    EXPECT_EQ(sectionOf(lines, "QYZTRANSFER-OF-CONTROL"), transfer);
    // Each section under its frame.
    for (const auto& [section, comment] :
         std::vector<std::pair<std::string, std::string>>{{"QYZCONTROL", "Transaction control"},
                                                          {"QYZGATHER-INPUT", "Gather the input of the transaction"},
                                                          {"QYZRETRIEVE-SD-DATA", "Retrieve the data passed with a START"},
                                                          {"QYZPROCESS-INPUT-MESSAGE", "Process the input message of the transaction"},
                                                          {"QYZDISPATCH-OUTPUT", "Dispatch the output of the conversation step"},
                                                          {"QYZTRANSFER-OF-CONTROL", "Transfer of control to another transaction"}}) {
        const auto head = std::find(lines.begin(), lines.end(), at(8, section + " SECTION."));
        // The frame is expected in the three lines straight above the header, so the test stops
        // here unless the iterator can go back that far.
        ASSERT_GE(head - lines.begin(), 3) << section;
        EXPECT_EQ(Lines(head - 3, head), frame(comment)) << section;
    }
}

TEST_F(TxmrMainline, TheSectionsStandInTheOrderOfTheMainLineBetweenTheSharedWriters) {
    const std::vector<std::string> names = sectionNames(written(on("DKWTXMR")));
    // The writers' sections in their order; the shared writers' own sections between them.
    const std::vector<std::string> order = {
        "QYZCONTROL",          "QYZAPPL-IDENTIFY",           "QYZINITIALIZE-STORAGE",
        "QYZLOCATE-SSM-CONTROL-RECORD", "QYZGATHER-INPUT",   "QYZRETRIEVE-SD-DATA",
        "QYZPROCESS-INPUT-MESSAGE", "QYZAPPLC-SEGMENT-PROCESSING", "QYZPERFORM-APPLICATION",
        "QYZRUN-PROCESSES",    "QYZDISPATCH-OUTPUT",         "QYZSEND-QYZCLOSE-MESSAGE",
        "QYZREPORT-ERRS-ON-TERMINATN", "QYZTRANSFER-OF-CONTROL"};
    // Looks for the names as an ordered subsequence: the search resumes behind the last hit, so
    // other sections may stand in between but a swapped pair is not found.
    auto from = names.begin();
    for (const std::string& name : order) {
        const auto found = std::find(from, names.end(), name);
        // Has to be an ASSERT, because a name that was not found would make the step to found + 1
        // run past the end.
        ASSERT_NE(found, names.end()) << name << " missing or out of order";
        from = found + 1;
    }
    // The subsequence search would accept further sections at the end; this check does not.
    EXPECT_EQ(names.back(), "QYZTRANSFER-OF-CONTROL");
}

TEST_F(TxmrMainline, QyzcontrolTakesTheAbendHandlerOnTheHostAndTheLanguageLinkInsideTheFirstStart) {
    // The host form links to the program, tests the response and abends with a code of its own. It
    // begins in column 14 because it lies inside the IF that kControlEntry opens.
    const Lines hostLink = {at(14, "EXEC TXMR LINK PROGRAM(\"UXRRSNLC\")"), at(19, "COMMAREA(QYZAPP-PROFILE)"),
                            at(14, "END-EXEC"), at(14, "IF EIBRESP NOT = KQFRESP(NORMAL)"), at(16, "EXEC TXMR ABEND"),
                            at(18, "ABCODE(\"UXR9\")"), at(16, "END-EXEC"), at(14, "END-IF")};
    // A direct CALL with the control block as an additional operand. No response test follows it,
    // unlike the link on the host.
    const Lines pcLink = {at(14, "CALL \"UXRRSNLS\" USING QYZRTS-CONTROL-BLOCK"), at(36, "QYZAPP-PROFILE")};
    struct Case {
        const char* target;
        bool nls;
        Lines handler;
        Lines link;
    };
    // Each target appears with and without language support, which shows that handler and link are
    // decided apart: the handler depends on the target alone, the link on the option and its form
    // on the target.
    const Case cases[] = {
        {"HXATXMR", false, kHostAbendHandler, {}}, {"HXBTXMR", false, kHostAbendHandler, {}},
        {"DKWTXMR", false, {}, {}},                {"HXATXMR", true, kHostAbendHandler, hostLink},
        {"HXBTXMR", true, kHostAbendHandler, hostLink}, {"DKWTXMR", true, {}, pcLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + (c.nls ? " with NLS" : ""));
        ApplicationSetup setup = on(c.target);
        // The fragment starts with a comma because it continues the members of a record that
        // already has some.
        if (c.nls) setup.control = R"(, "isNLSEnabled": 1)";
        EXPECT_EQ(sectionOf(written(setup), "QYZCONTROL"), kControlHead + c.handler + kControlEntry + c.link + kControlRest);
    }
}

TEST_F(TxmrMainline, GatherInputFollowsTheKindTheRecordTheMapsAndTheCommunicationArea) {
    struct Case {
        const char* label;
        ApplicationSetup setup;
        Lines expected;
    };
    // Takes the setup by value and hands back the changed copy, so that a case can add its facts
    // within the table without touching any other case.
    const auto withFacts = [](ApplicationSetup setup, std::function<void(Gex_Appl&)> facts) {
        setup.facts = std::move(facts);
        return setup;
    };
    // The three setups build on one another by copying: first the record, then GENRET, then the
    // change of target. The order of the statements matters, as a later change to an earlier setup
    // would not reach its copies.
    ApplicationSetup workStorage = on("HXBTXMR", "MAINBATCH");
    workStorage.application = kWorkStorageName;
    workStorage.moreMembers = kWorkStorageRecord;
    ApplicationSetup workStorageGenRet = workStorage;
    workStorageGenRet.control = R"(, "genRet": 1)";
    ApplicationSetup workStorageGenRetDkw = workStorageGenRet;
    workStorageGenRetDkw.target = "DKWTXMR";
    // A status is taken up by the main programs and by the main-batch program that transfers
    // without parameters. QYZSEGM and execution mode 1 add the help map only where a status is
    // taken up, so the main-batch case with QYZSEGM expects neither block. A work area size adds
    // the GETMAIN behind the input handling.
    const Case cases[] = {
        {"main program on HXATXMR", on("HXATXMR"),
         kGatherHead + kGatherLocate + kGatherState + kGatherStateEnd + startData(true) + kNoWorkStorage + kGatherEnd},
        {"main-batch program with a transfer without parameters on DKWTXMR",
         withFacts(on("DKWTXMR", "MAINBATCH"), [](Gex_Appl& a) { a.hasDXFRWithNoParms = true; }),
         kGatherHead + kGatherLocate + kGatherState + kGatherStateEnd + startData(false) + kNoWorkStorage + kGatherEnd},
        {"main program with QYZSEGM: the help map", withFacts(on("HXBTXMR"), [](Gex_Appl& a) { a.usesQYZSEGM = true; }),
         kGatherHead + kGatherLocate + kGatherHelp + kGatherState + kGatherStateEnd + startData(true) + kNoWorkStorage +
             kGatherEnd},
        {"main program in execution mode 1: the help map", withFacts(on("DKWTXMR"), [](Gex_Appl& a) { a.execMode = 1; }),
         kGatherHead + kGatherLocate + kGatherHelp + kGatherState + kGatherStateEnd + startData(false) + kNoWorkStorage +
             kGatherEnd},
        // a main-batch program takes up no status, help map or not
        {"main-batch program with QYZSEGM",
         withFacts(on("HXATXMR", "MAINBATCH"), [](Gex_Appl& a) { a.usesQYZSEGM = true; }),
         kGatherHead + kGatherState + kGatherStateEnd + startData(true) + kNoWorkStorage + kGatherEnd},
        {"maps to initialise", withFacts(on("HXATXMR", "MAINBATCH"), [](Gex_Appl& a) { a.hasPrintMapIO = true; }),
         kGatherHead + kGatherState + Lines{at(16, "PERFORM QYZINITIALIZE-MAPS")} + kGatherStateEnd + startData(true) +
             kNoWorkStorage + kGatherEnd},
        {"working-storage record", workStorage,
         kGatherHead + kGatherState + kGatherStateEnd + startData(true) + workStorageInput(false) + kGatherEnd},
        {"working-storage record under GENRET", workStorageGenRet,
         kGatherHead + kGatherState + kGatherStateEnd + startData(true) + workStorageInput(true) + kGatherEnd},
        {"working-storage record under GENRET on DKWTXMR", workStorageGenRetDkw,
         kGatherHead + kGatherState + kGatherStateEnd + startData(false) + workStorageInput(true) + kGatherEnd},
        {"communication area of 50 bytes",
         withFacts(on("HXATXMR", "MAINBATCH"), [](Gex_Appl& a) { a.maxCommArea = 50; }),
         kGatherHead + kGatherState + kGatherStateEnd + startData(true) + kNoWorkStorage + getmain("50") + kGatherEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(sectionOf(written(c.setup), "QYZGATHER-INPUT"), c.expected);
    }
}

TEST_F(TxmrMainline, ASegmentedConversationRestoresItsStorageBeforeTheRefresh) {
    // Stops after the ELSE, so the refresh that follows runs only if no context was saved;
    // restored working storage is not refreshed over.
    const Lines restoreWs = {verb("IF QYZRTS-IN-CONTEXT-SAVED"), clause("PERFORM QYZRESTORE-WS"), verb("ELSE")};
    const Lines restoreStorage = {clause("IF QYZRTS-IN-XFER-MAP-SAVED"), at(16, "PERFORM QYZRESTORE-STORAGE"),
                                  clause("END-IF")};
    // Replaces kGatherEnd here: the refresh is one level deeper, and the END-IF closes the IF of
    // restoreWs.
    const Lines refresh = {clause("PERFORM QYZREFRESH-STORAGE"), verb("END-IF"), verb("CONTINUE.")};
    // A first map: the analysis also sets up a communication area of the status area's size.
    ApplicationSetup firstMap = on("HXATXMR");
    firstMap.application = R"(, "mapGroupName": "PAYGRP", "firstMapName": "MAPA")";
    firstMap.moreMembers = mapGroupMembers();
    const Lines withFirstMap = sectionOf(written(firstMap), "QYZGATHER-INPUT");
    // Checks joined blocks rather than the whole section. Since the blocks are searched as one run
    // of lines, this also fixes their order: GETMAIN, then the working storage, then the storage
    // of a saved map, then the refresh.
    EXPECT_TRUE(holdsBlock(withFirstMap, getmain("10") + restoreWs + restoreStorage + refresh));
    EXPECT_TRUE(holdsBlock(withFirstMap, kGatherLocate + kGatherHelp));

    // A converse segmented in execution mode 1 restores the working storage only.
    ApplicationSetup converse = on("DKWTXMR", "MAINBATCH");
    // Converse and terminal map stay the same in both halves of this part; execution mode 1 alone
    // makes the difference between a segmented and an unsegmented conversation.
    converse.facts = [](Gex_Appl& a) {
        a.hasConverse = true;
        a.hasTerminalMapIO = true;
        a.execMode = 1;
    };
    const Lines segmented = sectionOf(written(converse), "QYZGATHER-INPUT");
    EXPECT_TRUE(holdsBlock(segmented, kNoWorkStorage + restoreWs + refresh));
    // The positive check covers one run of lines, so a restore elsewhere in the section has to be
    // ruled out separately.
    EXPECT_FALSE(hasLine(segmented, at(16, "PERFORM QYZRESTORE-STORAGE")));

    // An unsegmented converse only refreshes.
    converse.facts = [](Gex_Appl& a) {
        a.hasConverse = true;
        a.hasTerminalMapIO = true;
    };
    const Lines unsegmented = sectionOf(written(converse), "QYZGATHER-INPUT");
    EXPECT_TRUE(holdsBlock(unsegmented, kNoWorkStorage + kGatherEnd));
    EXPECT_FALSE(hasLine(unsegmented, clause("PERFORM QYZRESTORE-WS")));
}

TEST_F(TxmrMainline, TheStartDataIsRetrievedWithTheTerminalOnTheHostOnly) {
    for (const char* target : {"HXATXMR", "DKWTXMR", "HXBTXMR"}) {
        SCOPED_TRACE(target);
        // The right side is a std::string so that the names are compared by content; two plain
        // character pointers would be compared by address.
        EXPECT_EQ(sectionOf(written(on(target)), "QYZRETRIEVE-SD-DATA"), retrieveSection(target != std::string("DKWTXMR")));
    }
}

TEST_F(TxmrMainline, DispatchOutputPutsTheTransferredRecordIntoTheCommunicationArea) {
    const Lines head = {at(8, "QYZDISPATCH-OUTPUT SECTION.")};
    // A transfer with a map puts its record behind the 10-byte prefix and then establishes the
    // status. The 10 is added outside the length test, so a transfer without a record still passes
    // on a length of 10. The block ends inside the ELSE for other transfers, where the moves
    // follow at a shift of 4.
    const Lines mapTransfer = {clause("IF QYZRTS-XFER-WITH-MAP"),
                               at(16, "IF QYZRTS-DXFR-XFER-REC-LEN > 0"),
                               at(18, "SET ADDRESS OF QYZCTL-IO-AREA"),
                               at(19, "TO QYZRTS-DXFR-XFER-REC-PTR"),
                               at(18, "SET QYZRTS-WSR-SAVED TO TRUE"),
                               at(18, "MOVE QYZCTL-IO-DATA(1:QYZRTS-DXFR-XFER-REC-LEN)"),
                               at(20, "TO QYZCOMMAREA-USER-AREA(1:QYZRTS-DXFR-XFER-REC-LEN)"),
                               at(16, "END-IF"),
                               at(16, "COMPUTE QYZRTS-DXFR-XFER-REC-LEN"),
                               at(23, "= QYZRTS-DXFR-XFER-REC-LEN + 10"),
                               at(16, "PERFORM QYZESTABLISH-SSM-STATUS"),
                               clause("ELSE"),
                               at(16, "IF QYZRTS-DXFR-XFER-REC-LEN > 0")};
    // Closes the length test and the map test that mapTransfer leaves open; the moves have to be
    // joined in between.
    const Lines mapTransferEnd = {at(16, "END-IF"), clause("END-IF")};
    // Extends the inner IF of kDispatchClose: a segmented main program establishes its status when
    // no closing message is due.
    const Lines establish = {clause("ELSE"), at(16, "PERFORM QYZESTABLISH-SSM-STATUS")};
    // Returns a function that carries copies of the three arguments. The copies are needed because
    // the arguments themselves are gone by the time the setup applies the facts.
    const auto facts = [](bool dxfr, bool xferMap, std::uint32_t commArea) {
        return [=](Gex_Appl& a) {
            a.hasDXFRWithNoParms = dxfr;
            a.hasXFERWithMapAndRecord = xferMap;
            a.maxCommArea = commArea;
        };
    };
    struct Case {
        const char* label;
        const char* target;
        const char* appType;
        const char* control;
        std::function<void(Gex_Appl&)> facts;
        Lines expected;
    };
    // The transfer condition changes with the facts: a DXFR joins the XFER in parentheses, and a
    // map transfer swaps the length test for an OR, as the length is then tested further inside. A
    // work area size clears that many bytes before the moves.
    const Case cases[] = {
        {"transfer without parameters", "HXBTXMR", "MAIN", "", facts(true, false, 0),
         head + Lines{verb("IF (QYZRTS-XFER OR QYZRTS-DXFR)"), clause("AND QYZRTS-DXFR-XFER-REC-LEN > 0")} +
             startedMoves() + kDispatchClose + kDispatchEnd},
        {"communication area of 50 bytes", "HXATXMR", "MAINBATCH", "", facts(false, false, 50),
         head + Lines{verb("IF QYZRTS-XFER"), clause("AND QYZRTS-DXFR-XFER-REC-LEN > 0"),
                      clause("MOVE LOW-VALUES TO KQFCOMMAREA(1:50)")} +
             startedMoves() + kDispatchClose + kDispatchEnd},
        {"GENRET on HXATXMR", "HXATXMR", "MAINBATCH", R"(, "genRet": 1)", facts(false, false, 0),
         head + Lines{verb("IF QYZRTS-XFER"), clause("AND QYZRTS-DXFR-XFER-REC-LEN > 0")} + immediateMoves() +
             kDispatchClose + kDispatchEnd},
        {"transfer with a map", "DKWTXMR", "MAIN", "", facts(false, true, 50),
         head + Lines{verb("IF QYZRTS-XFER"), clause("OR QYZRTS-XFER-WITH-MAP"),
                      clause("MOVE LOW-VALUES TO KQFCOMMAREA(1:50)")} +
             mapTransfer + startedMoves(4) + mapTransferEnd + kDispatchClose + kDispatchEnd},
        {"transfer with a map under GENRET on HXATXMR", "HXATXMR", "MAIN", R"(, "genRet": 1)", facts(true, true, 0),
         head + Lines{verb("IF (QYZRTS-XFER OR QYZRTS-DXFR)"), clause("OR QYZRTS-XFER-WITH-MAP")} + mapTransfer +
             immediateMoves(4) + mapTransferEnd + kDispatchClose + kDispatchEnd},
        // the main program of a segmented converse establishes the status at the end of its step
        {"segmented converse", "HXATXMR", "MAIN", "",
         [](Gex_Appl& a) {
             a.hasConverse = true;
             a.usesQYZSEGM = true;
         },
         head + Lines{verb("IF QYZRTS-XFER"), clause("AND QYZRTS-DXFR-XFER-REC-LEN > 0")} + startedMoves() +
             kDispatchClose + establish + kDispatchEnd},
        {"segmented converse of a main-batch program", "HXATXMR", "MAINBATCH", "",
         [](Gex_Appl& a) {
             a.hasConverse = true;
             a.usesQYZSEGM = true;
         },
         head + Lines{verb("IF QYZRTS-XFER"), clause("AND QYZRTS-DXFR-XFER-REC-LEN > 0")} + startedMoves() +
             kDispatchClose + kDispatchEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplicationSetup setup = on(c.target, c.appType);
        setup.control = c.control;
        setup.facts = c.facts;
        EXPECT_EQ(sectionOf(written(setup), "QYZDISPATCH-OUTPUT"), c.expected);
    }
}

TEST_F(TxmrMainline, TransferOfControlWritesItsBlocksByTargetAndOptions) {
    const Lines head = {at(8, "QYZTRANSFER-OF-CONTROL SECTION.")};
    // Opens the IF for the cases in which the same conversation goes on. The status check, where
    // there is one, is placed inside it, ahead of segmentReturn, which closes it.
    const Lines conversation = {verb("IF QYZRTS-CONVERSE OR"), at(15, "QYZRTS-HELP-MAP OR"),
                                at(15, "QYZRTS-HELP-REDISPLAY OR"), at(15, "QYZRTS-1ST-MAP-EDIT-ERROR OR"),
                                at(15, "QYZRTS-ERR-REDISPLAY")};
    // Passes just the 10 bytes of the prefix, because the conversation carries no transfer record.
    // The run-time termination comes before the RETURN, after which nothing in the section would
    // normally run.
    const Lines segmentReturn = Lines{clause("PERFORM QYZTXMR-RTS-TERMINATE"), clause("EXEC TXMR RETURN TRANSID(QYZSEGTR)"),
                                      at(16, "COMMAREA(KQFCOMMAREA)"), at(16, "LENGTH(10)"), clause("END-EXEC")} +
                                abendAfterReturn(14) + Lines{verb("END-IF")};
    // A failing conversation reports 9179 outright, whereas the transfers choose between two
    // numbers in errorNumberChoice.
    const Lines segmentFailed = {at(16, "MOVE 9179 TO QYZRTS-ERROR-NUM")};
    const Lines mapTransfer = {verb("IF QYZRTS-XFER-WITH-MAP")};
    // The length already includes the 10-byte prefix added in QYZDISPATCH-OUTPUT, so a record of
    // 50 bytes returns 60. It is saved in the two-byte field before the termination is performed.
    const Lines mapReturn = Lines{clause("MOVE QYZRTS-DXFR-XFER-REC-LEN"), at(19, "TO QYZTXMR-TMP-2BYTE-COMP"),
                                  clause("PERFORM QYZTXMR-RTS-TERMINATE"),
                                  clause("EXEC TXMR RETURN TRANSID(QYZRTS-TGT-TRANSACTION)"),
                                  at(16, "COMMAREA(KQFCOMMAREA)"), at(16, "LENGTH(QYZTXMR-TMP-2BYTE-COMP)"),
                                  clause("END-EXEC")} +
                            abendAfterReturn(14) + Lines{verb("END-IF")};
    const Lines transfer = {verb("IF QYZRTS-XFER")};
    // Sends the record from the communication area, where the output step has put it. The block
    // ends with ELSE, so it needs the start without data, shifted by 2, and the END-IF behind it.
    const Lines startedRecord = Lines{clause("IF QYZRTS-DXFR-XFER-REC-LEN > 0"),
                                      at(16, "MOVE QYZRTS-DXFR-XFER-REC-LEN"),
                                      at(18, "TO QYZTXMR-TMP-2BYTE-COMP"),
                                      at(16, "EXEC TXMR START TRANSID(QYZRTS-TGT-TRANSACTION)"),
                                      at(18, "FROM(KQFCOMMAREA)"),
                                      at(18, "LENGTH(QYZTXMR-TMP-2BYTE-COMP)"),
                                      at(18, "TERMID(EIBTRMID)"),
                                      at(16, "END-EXEC"),
                                      at(16, "IF EIBRESP NOT = KQFRESP(NORMAL)"),
                                      at(18, "MOVE 8179 TO QYZRTS-ERROR-NUM")} +
                                errorCall(18, "QYZRTS-TGT-TRANSACTION") + Lines{at(16, "END-IF"), clause("ELSE")};
    // The GENRET form of startedRecord, with the area handed over on the RETURN itself. It has the
    // same open ELSE, which immediateTransfer with a shift of 2 fills.
    const Lines returnedRecord = Lines{clause("IF QYZRTS-DXFR-XFER-REC-LEN > 0"),
                                       at(16, "MOVE QYZRTS-DXFR-XFER-REC-LEN"),
                                       at(21, "TO QYZTXMR-TMP-2BYTE-COMP"),
                                       at(16, "EXEC TXMR RETURN TRANSID(QYZRTS-TGT-TRANSACTION)"),
                                       at(18, "COMMAREA(KQFCOMMAREA)"),
                                       at(18, "LENGTH(QYZTXMR-TMP-2BYTE-COMP)"),
                                       at(18, "IMMEDIATE"),
                                       at(16, "END-EXEC")} +
                                 abendAfterReturn(16) + Lines{clause("ELSE")};
    const Lines terminate = {clause("PERFORM QYZTXMR-RTS-TERMINATE")};
    const Lines endIf = {verb("END-IF")};
    const Lines innerEndIf = {clause("END-IF")};
    // Both checks take the status word as argument, because it depends on the target:
    // QYZDKW-STATUS on DKWTXMR, QYZBINWK on the two others.
    const auto tgt = [](const std::string& word) { return statusCheck("QYZRTS-TGT-TRANSACTION", word, errorNumberChoice()); };
    const auto seg = [&](const std::string& word) { return statusCheck("QYZSEGTR", word, segmentFailed); };
    const auto conversing = [](Gex_Appl& a) {
        a.hasConverse = true;
        a.execMode = 1;
    };
    // Sets the two facts together, so one case covers the map block and the record branch and
    // shows that the map block comes first.
    const auto mapAndRecord = [](Gex_Appl& a) {
        a.hasXFERWithMapOnly = true;
        a.hasXFERWithRecordOnly = true;
    };
    struct Case {
        const char* label;
        const char* target;
        const char* control;
        std::function<void(Gex_Appl&)> facts;
        Lines expected;
    };
    // Blocks without a matching fact are left out, but the IF QYZRTS-XFER block is expected in
    // each case, even with no facts at all. Under GENRET on HXATXMR the termination stands once,
    // before the choice between record and no record, since both ways leave by RETURN.
    const Case cases[] = {
        // A. the conversation: the status check always off HXATXMR, with the monitor's status word
        {"conversation on HXATXMR", "HXATXMR", "", conversing,
         head + conversation + segmentReturn + transfer + startedTransfer() + endIf + kTransferEnd},
        {"conversation on HXATXMR asking for the status", "HXATXMR", R"(, "useTransStatus": 1)", conversing,
         head + conversation + seg("QYZBINWK") + segmentReturn + transfer + startedTransfer() + endIf + kTransferEnd},
        {"conversation on DKWTXMR", "DKWTXMR", "", conversing,
         head + conversation + seg("QYZDKW-STATUS") + segmentReturn + transfer + startedTransfer() + endIf + kTransferEnd},
        {"conversation on HXBTXMR", "HXBTXMR", "", conversing,
         head + conversation + seg("QYZBINWK") + segmentReturn + transfer + startedTransfer() + endIf + kTransferEnd},
        // B. and C. transfers with a map and with a record only, started
        {"map and record transfers on HXATXMR", "HXATXMR", "", mapAndRecord,
         head + mapTransfer + mapReturn + transfer + startedRecord + startedTransfer(2) + innerEndIf + endIf + kTransferEnd},
        {"map and record transfers on DKWTXMR", "DKWTXMR", "", mapAndRecord,
         head + mapTransfer + tgt("QYZDKW-STATUS") + mapReturn + transfer + startedRecord + startedTransfer(2) +
             innerEndIf + endIf + kTransferEnd},
        // C. under GENRET on HXATXMR the transfers return immediately
        {"GENRET on HXATXMR", "HXATXMR", R"(, "genRet": 1)", mapAndRecord,
         head + mapTransfer + mapReturn + transfer + terminate + returnedRecord + immediateTransfer(2) + innerEndIf +
             endIf + kTransferEnd},
        {"GENRET on HXATXMR asking for the status", "HXATXMR", R"(, "genRet": 1, "useTransStatus": 1)",
         [](Gex_Appl&) {},
         head + transfer + tgt("QYZBINWK") + terminate + immediateTransfer() + endIf + kTransferEnd},
        // GENRET changes nothing off HXATXMR
        {"GENRET on HXBTXMR", "HXBTXMR", R"(, "genRet": 1)", mapAndRecord,
         head + mapTransfer + tgt("QYZBINWK") + mapReturn + transfer + startedRecord + startedTransfer(2) + innerEndIf +
             endIf + kTransferEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplicationSetup setup = on(c.target);
        setup.control = c.control;
        setup.facts = c.facts;
        EXPECT_EQ(sectionOf(written(setup), "QYZTRANSFER-OF-CONTROL"), c.expected);
    }
}

TEST_F(TxmrMainline, ATransferWithoutParametersHandsControlToTheNamedProgram) {
    // Stands in both branches of xctl, with and without a record, because it must run before the
    // XCTL in either. A target outside the generated programs ends the run-time; otherwise the
    // flags are prepared for the next program.
    const Lines switchAt16 = {at(16, "IF QYZRTS-XFER-DXFR-TO-NON-GEX"), at(18, "PERFORM QYZTXMR-RTS-TERMINATE"),
                              at(16, "ELSE"), at(18, "SET QYZRTS-EXECUTE TO TRUE"),
                              at(18, "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"), at(16, "END-IF")};
    // The two switches are handed over first, before the commit and the XCTL.
    const Lines head = {verb("IF QYZRTS-DXFR"), clause("SET QYZRTS-IN-DXFR TO TRUE"),
                        clause("MOVE QYZAPP-SYNC-DXFRS-SW TO QYZRTS-INI-SYNC-DXFRS-SW"),
                        clause("MOVE QYZAPP-PSBNAME TO QYZRTS-GEN-PSB-NAME")};
    // Without useSyncOnDXFR the extra condition limits the commit to targets outside the generated
    // programs. With the option the line disappears and a set PSB pointer is enough.
    const auto commit = [](bool everyTransfer) {
        Lines lines = {clause("IF QYZRTS-PSB-PTR NOT = NULLS")};
        if (!everyTransfer) lines.push_back(at(16, "AND QYZRTS-XFER-DXFR-TO-NON-GEX"));
        return lines + Lines{at(16, "MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM"),
                             at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(38, "QYZRTS-REQUEST-BLOCK"),
                             clause("END-IF")};
    };
    // Passes the area only if there is a record. The response test follows the END-IF of both
    // branches, so one error call serves the XCTL with and without data.
    const Lines xctl = Lines{clause("IF QYZRTS-DXFR-XFER-REC-LEN > 0"), at(16, "MOVE QYZRTS-DXFR-XFER-REC-LEN"),
                             at(18, "TO QYZTXMR-TMP-2BYTE-COMP")} +
                       switchAt16 +
                       Lines{at(16, "EXEC TXMR XCTL PROGRAM(QYZRTS-DXFR-APPLID)"), at(18, "COMMAREA(KQFCOMMAREA)"),
                             at(18, "LENGTH(QYZTXMR-TMP-2BYTE-COMP)"), at(16, "END-EXEC"), clause("ELSE")} +
                       switchAt16 +
                       Lines{at(16, "EXEC TXMR XCTL PROGRAM(QYZRTS-DXFR-APPLID)"), at(16, "END-EXEC"), clause("END-IF"),
                             clause("IF EIBRESP NOT = KQFRESP(NORMAL)"), at(16, "MOVE 9029 TO QYZRTS-ERROR-NUM")} +
                       errorCall(16, "QYZRTS-DXFR-APPLID") + Lines{clause("END-IF"), verb("END-IF")};
    struct Case {
        const char* target;
        const char* control;
        Lines commit;
    };
    // The DKWTXMR case sets the option as well and still expects no commit, so there the target
    // decides and not the option.
    const Case cases[] = {
        {"HXATXMR", "", commit(false)},
        {"HXBTXMR", R"(, "useSyncOnDXFR": 1)", commit(true)},
        {"DKWTXMR", R"(, "useSyncOnDXFR": 1)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ApplicationSetup setup = on(c.target, "MAINBATCH");
        setup.control = c.control;
        setup.facts = [](Gex_Appl& a) { a.hasDXFRWithNoParms = true; };
        const Lines section = sectionOf(written(setup), "QYZTRANSFER-OF-CONTROL");
        const Lines block = head + c.commit + xctl + kTransferEnd;
        // Keeps the subtraction from end() below within the section; a section that is too short
        // stops the test here.
        ASSERT_GE(section.size(), block.size());
        // Compares the tail of the section, as blocks for other transfers may stand before this
        // one. Ending with kTransferEnd, the comparison also shows that nothing follows the XCTL
        // block.
        EXPECT_EQ(Lines(section.end() - static_cast<long>(block.size()), section.end()), block);
    }
}

// A main-batch program that transfers with a map performs QYZESTABLISH-SSM-STATUS in its output
// step: the segmentation sections then write it, as they do for every program that performs it.
TEST_F(TxmrMainline, EveryProgramThatEstablishesTheStatusHasTheSection) {
    struct Case {
        const char* label;
        const char* target;
        const char* appType;
        std::function<void(Gex_Appl&)> facts;
        bool establishes;
    };
    // Map transfers count for both program kinds, a segmented converse for the main program only.
    // The last two cases keep the section from being written for a main-batch program that does
    // not perform it.
    const Case cases[] = {
        {"main batch with a transfer with a map", "HXATXMR", "MAINBATCH", [](Gex_Appl& a) { a.hasXFERWithMapOnly = true; },
         true},
        {"main batch with a transfer with map and record", "DKWTXMR", "MAINBATCH",
         [](Gex_Appl& a) { a.hasXFERWithMapAndRecord = true; }, true},
        {"main with a transfer with a map", "HXBTXMR", "MAIN", [](Gex_Appl& a) { a.hasXFERWithMapOnly = true; }, true},
        {"main with a segmented converse", "HXATXMR", "MAIN",
         [](Gex_Appl& a) {
             a.hasConverse = true;
             a.execMode = 1;
         },
         true},
        {"main batch with a segmented converse", "HXATXMR", "MAINBATCH",
         [](Gex_Appl& a) {
             a.hasConverse = true;
             a.execMode = 1;
         },
         false},
        {"main batch with a record transfer", "HXBTXMR", "MAINBATCH", [](Gex_Appl& a) { a.hasXFERWithRecordOnly = true; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplicationSetup setup = on(c.target, c.appType);
        setup.facts = c.facts;
        const Lines lines = written(setup);
        // Searches the whole output instead of one section, so a PERFORM counts wherever it is
        // written.
        const bool performs = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("PERFORM QYZESTABLISH-SSM-STATUS") != std::string::npos;
        });
        EXPECT_EQ(performs, c.establishes);
        // Tested against the same flag as the PERFORM, so the two cannot drift apart: a PERFORM
        // without its section, or a section that is not performed, fails one of the two checks.
        EXPECT_EQ(!sectionOf(lines, "QYZESTABLISH-SSM-STATUS").empty(), c.establishes);
    }
}
}  // namespace
