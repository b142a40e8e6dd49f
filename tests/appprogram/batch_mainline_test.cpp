// The batch main-line: QYZCONTROL, QYZDEPENDENT and QYZMASTER by program kind, target and
// options, the commit at a transfer, the segment input and output sections of JRW and ZVDTL, the
// hand-over of midrange programs, and its place in the shipped example's program.
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

using namespace program_sections;

namespace {
// The application of a main-line test.
using MainLineSetup = ApplicationSetup;

// Each test describes an application as a setup, has the batch main-line written for it, and
// compares whole sections, or the lines that decide a case, with text built from the constants
// below. Those constants are cut where options insert lines, so a test joins the pieces and puts
// its own additions between them. GoogleTest makes a fresh fixture for every test, so nothing
// written by one test reaches another.
class BatchMainline : public ::testing::Test {
protected:
    // Every call is a complete run of the tasks, after which genBatchMainline writes into a part
    // of its own. The lines therefore hold the main-line and the sections it brings along, not the
    // rest of the program.
    Lines written(const MainLineSetup& setup) {
        return writtenFor(run_, setup, [](Task_GenAppl& task) { task.genBatchMainline(); });
    }

    // Shared by the runs of one test. Each run forgets the previous part and opens the next
    // number, WRITER1, then WRITER2, so a loop over cases reads the lines of its own case.
    ApplWriterRun run_;
};

// The error test of QYZDEPENDENT.
const Lines kDependentErrorTest = {verb("IF QYZRTS-TERMINATE-ON-ERROR"), clause("GO TO QYZDEPENDENT-X"), verb("END-IF")};

// QYZCALLER holds the program name across the dependent start, so one MOVE has to stand before the
// PERFORM and the other after it. Both branches fall through to the last MOVE, which hands the
// return code on whichever start was taken. Only that MOVE carries a period: an earlier one would
// end the open IF.
const Lines kControl = frame("Control: master start or dependent start") + Lines{
    at(8, "QYZCONTROL SECTION."),
    verb("IF NOT QYZRTS-SET"),
    clause("PERFORM QYZMASTER"),
    verb("ELSE"),
    clause("MOVE QYZRTS-PGM-NAME TO QYZCALLER"),
    clause("PERFORM QYZDEPENDENT"),
    clause("MOVE QYZCALLER TO QYZRTS-PGM-NAME"),
    verb("END-IF"),
    verb("MOVE QYZCTL-RETURN-CODE TO RETURN-CODE."),
} + exitOf("QYZCONTROL");

// QYZMASTER from its header through the END-IF around the conversation step, for the four set-up
// lines and the perform of QYZPERFORM-APPLICATION.
const Lines kMasterHead = {
    at(8, "QYZMASTER SECTION."),
    verb("MOVE LOW-VALUES TO QYZRTS-CONTROL-BLOCK"),
};
// Kept apart from kMasterHead because the message queue lines and the national language link come
// between the two. The last IF is left open on purpose: the test adds the conversation step and
// the END-IF that closes it. The first IF is separate because the steps inside it can themselves
// raise the error that the second one tests.
const Lines kMasterStart = {
    verb("PERFORM QYZAPPL-IDENTIFY"),
    verb("IF NOT QYZRTS-TERMINATE-ON-ERROR"),
    clause("SET QYZRTS-INIT-PROFILE TO QYZRTS-CURR-PROFILE"),
    clause("PERFORM QYZINITIALIZE-STORAGE"),
    clause("PERFORM QYZREFRESH-STORAGE"),
    clause("PERFORM QYZEXTERNAL-INITIALIZATION"),
    verb("END-IF"),
    verb("IF NOT QYZRTS-TERMINATE-ON-ERROR"),
};
// Stands inside the IF that kMasterStart leaves open, hence the clause indentation. JRW and ZVDTL
// do without these four lines in QYZMASTER, where the step is a single PERFORM of the segment
// processing.
const Lines kMasterSetUp = {
    clause("SET QYZRTS-CTL-REQUEST-NULL TO TRUE"),
    clause("MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"),
    clause("MOVE SPACES TO QYZRTS-DXFR-APPLID"),
    clause("MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"),
};
// Starts after the END-IF of the conversation step. The commit at a transfer and the SQL trace
// call go in front of it, so errors they raise are still reported before UXRASTRM is called.
const Lines kMasterEnd = Lines{
    verb("IF QYZRTS-TERMINATE-ON-ERROR"),
    clause("PERFORM QYZREPORT-ERRS-ON-TERMINATN"),
    verb("END-IF"),
    verb("CALL \"UXRASTRM\" USING QYZRTS-CONTROL-BLOCK"),
    verb("MOVE SPACES TO QYZRTS-LITERAL"),
    verb("SET QYZRTS-RTS-ADDR TO NULL."),
} + exitOf("QYZMASTER");

// The commit of a transfer, segmented or plain.
Lines commitLines(bool segmented) {
    // The condition has no period and no THEN, so the segmented form can extend it with an AND on
    // the next line. That line must be added before the MOVE. The plain form comes to five lines,
    // the segmented one to six.
    Lines lines = {verb("IF NOT QYZRTS-TERMINATE-ON-ERROR AND QYZRTS-XFER")};
    if (segmented) lines.push_back(verb("AND QYZSEGM-SEGMENTED"));
    // The second operand is aligned under the first. CALL "UXRRSVCS" USING with its blank takes 22
    // characters, which gives column 36 at clause level; the equally long UXRASADR call at verb
    // level has its operand at 34.
    return lines + Lines{clause("MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM"),
                         clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(36, "QYZRTS-REQUEST-BLOCK"),
                         verb("END-IF")};
}

// Fixes the complete text, frames and order included, for a setup that adds nothing. The other
// tests only check what a fact or option changes against this form.
TEST_F(BatchMainline, APlainMainBatchProgramOnHxabatchGetsExactlyItsMainLine) {
    // The error test follows both QYZAPPL-IDENTIFY and QYZEXTERNAL-INITIALIZATION, so a failure in
    // either leaves QYZDEPENDENT before storage is set up or the processes run.
    const Lines expected =
        kControl + frame("Dependent start inside a running run unit") +
        Lines{at(8, "QYZDEPENDENT SECTION."), verb("SET QYZAPP-CALLER-PROFILE TO NULL"), verb("PERFORM QYZAPPL-IDENTIFY")} +
        kDependentErrorTest + Lines{verb("PERFORM QYZEXTERNAL-INITIALIZATION")} + kDependentErrorTest +
        Lines{verb("PERFORM QYZINITIALIZE-STORAGE"), verb("PERFORM QYZREFRESH-STORAGE"),
              verb("SET QYZRTS-EXECUTE TO TRUE"), verb("PERFORM QYZRUN-PROCESSES"),
              verb("MOVE QYZRCODE TO QYZCTL-RETURN-CODE.")} +
        exitOf("QYZDEPENDENT") + frame("Master start: set up services, run, terminate") + kMasterHead + kMasterStart +
        kMasterSetUp + Lines{clause("PERFORM QYZPERFORM-APPLICATION"), verb("END-IF")} + kMasterEnd +
        // the control sections of a main-batch program without transfers
        frame("Perform the application or the transferred program") +
        Lines{at(8, "QYZPERFORM-APPLICATION SECTION."), verb("PERFORM QYZRUN-PROCESSES"),
              verb("MOVE QYZRCODE TO QYZCTL-RETURN-CODE"), verb("CONTINUE.")} +
        exitOf("QYZPERFORM-APPLICATION") + frame("Enter the process logic") +
        Lines{at(8, "QYZRUN-PROCESSES SECTION."), verb("SET QYZCTL-NOT-IN-QYZTERMINATE TO TRUE"),
              verb("GO TO QYZBEGIN-PROCESSES.")} +
        exitOf("QYZRUN-PROCESSES") +
        // the error report: the run-time rollback and the standard abend code
        frame("Report the errors at termination") +
        Lines{at(8, "QYZREPORT-ERRS-ON-TERMINATN SECTION."), verb("IF NOT QYZRTS-ROLLBACK-TAKEN"),
              clause("SET QYZRTS-ROLLBACK-TAKEN TO TRUE"), clause("MOVE QYZRTS-ROLLBACK TO QYZRTS-SVCS-NUM"),
              clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(36, "QYZRTS-REQUEST-BLOCK"), verb("END-IF"),
              verb("MOVE 693 TO QYZCTL-RETURN-CODE.")} +
        exitOf("QYZREPORT-ERRS-ON-TERMINATN");
    // The start-up sections between the master start and the control sections have writers of
    // their own, tested with them.
    const std::vector<std::string> startUp = {"QYZAPPL-IDENTIFY", "QYZINITIALIZE-STORAGE", "QYZREFRESH-STORAGE",
                                              "QYZEXTERNAL-INITIALIZATION"};
    const Lines lines = written({});
    // Checked on the unfiltered lines, so the four start-up sections are still held to their
    // presence and place although the next comparison drops their text.
    EXPECT_EQ(sectionNames(lines),
              (std::vector<std::string>{"QYZCONTROL", "QYZDEPENDENT", "QYZMASTER", "QYZAPPL-IDENTIFY",
                                        "QYZINITIALIZE-STORAGE", "QYZREFRESH-STORAGE", "QYZEXTERNAL-INITIALIZATION",
                                        "QYZPERFORM-APPLICATION", "QYZRUN-PROCESSES", "QYZREPORT-ERRS-ON-TERMINATN"}));
    EXPECT_EQ(withoutSections(lines, startUp), expected);
}

// Three independent additions are combined in one run: maps bring a PERFORM with an error test of
// its own, the working storage record a move guarded against a null pointer, and the return
// transaction a PERFORM after the processes have run.
TEST_F(BatchMainline, MapsAWorkingStorageRecordAndAReturnTransactionAddToTheDependentStart) {
    MainLineSetup setup;
    setup.application = kWorkStorageName;
    setup.moreMembers = kWorkStorageRecord;
    setup.control = R"(, "returnTransID": "RTRN")";
    // The fact is set directly, so the test needs no map among its members.
    setup.facts = [](Gex_Appl& appl) { appl.hasPrintMapIO = true; };
    const Lines lines = written(setup);
    // The place of each addition matters as much as its text. The passed record is moved in only
    // after storage has been initialised and refreshed, and the return transaction is set up after
    // QYZRUN-PROCESSES, when QYZRTS-QYZCLOS can tell how the run ended.
    const Lines dependent =
        Lines{at(8, "QYZDEPENDENT SECTION."), verb("SET QYZAPP-CALLER-PROFILE TO NULL"), verb("PERFORM QYZAPPL-IDENTIFY")} +
        kDependentErrorTest + Lines{verb("PERFORM QYZEXTERNAL-INITIALIZATION")} + kDependentErrorTest +
        Lines{verb("PERFORM QYZINITIALIZE-STORAGE"), verb("PERFORM QYZREFRESH-STORAGE"),
              verb("PERFORM QYZINITIALIZE-MAPS")} +
        kDependentErrorTest +
        Lines{verb("IF QYZRTS-IN-WSR-REC-PTR NOT = NULL"), clause("PERFORM QYZMOVE-TO-PWSR"), verb("END-IF"),
              verb("SET QYZRTS-EXECUTE TO TRUE"), verb("PERFORM QYZRUN-PROCESSES"),
              verb("IF QYZRTS-QYZCLOS AND NOT QYZRTS-TERMINATE-ON-ERROR"), clause("PERFORM QYZSETUP-RETURN-TRANS"),
              verb("END-IF"), verb("MOVE QYZRCODE TO QYZCTL-RETURN-CODE.")} +
        exitOf("QYZDEPENDENT");
    EXPECT_EQ(sectionOf(lines, "QYZDEPENDENT"), dependent);
    // The master start initialises the maps too.
    const Lines master = sectionOf(lines, "QYZMASTER");
    // The neighbours on both sides are part of the pattern, so the maps must come directly after
    // the external initialisation and be the last step inside the IF.
    const Lines withMaps = {clause("PERFORM QYZEXTERNAL-INITIALIZATION"), clause("PERFORM QYZINITIALIZE-MAPS"),
                            verb("END-IF")};
    // std::search looks for the three lines as one unbroken run and returns the end iterator when
    // there is none.
    EXPECT_NE(std::search(master.begin(), master.end(), withMaps.begin(), withMaps.end()), master.end());
}

// The two additions go to different places: the address and length of the message area between
// head and start, the trace call between the conversation step and the termination.
TEST_F(BatchMainline, MessageQueuesAndTheSqlTraceAddToTheMasterStart) {
    MainLineSetup setup;
    setup.control = R"(, "traceSqlIo": 1)";
    setup.facts = [](Gex_Appl& appl) {
        appl.usesMSGQ = true;
        appl.hasSQLProcess = true;
    };
    const Lines expected =
        kMasterHead +
        Lines{verb("CALL \"UXRASADR\" USING QYZCTL-MSG-IO-AREA"), at(34, "QYZRTS-MS-IO-PTR"),
              // two blanks before TO
              verb("MOVE +32767  TO QYZRTS-MS-IO-LEN")} +
        kMasterStart + kMasterSetUp + Lines{clause("PERFORM QYZPERFORM-APPLICATION"), verb("END-IF")} +
        Lines{verb("IF NOT QYZRTS-TERMINATE-ON-ERROR AND QYZRTS-SQLIOTRACE-ON"),
              clause("CALL \"QYZSQLTR\" USING BY CONTENT \"INIT\""), verb("END-IF")} +
        kMasterEnd;
    EXPECT_EQ(sectionOf(written(setup), "QYZMASTER"), expected);
}

// Counterpart of the test above: with both trace options on but no SQL process, the trace call is
// not written. The line looked for has to keep the wording expected there, or its absence proves
// nothing.
TEST_F(BatchMainline, TheSqlTraceInitIsLeftOutForAnApplicationWithoutSql) {
    MainLineSetup setup;
    setup.control = R"(, "traceSqlIo": 1, "traceSqlErr": 1)";
    EXPECT_FALSE(hasLine(written(setup), verb("IF NOT QYZRTS-TERMINATE-ON-ERROR AND QYZRTS-SQLIOTRACE-ON")));
}

// A commit needs a transfer in every case. SYNCXFER gives the plain form on JRW, HXABATCH and
// QDBBMP, but nothing on HXBBATCH or QDBVS. Without SYNCXFER, segmentation gives the segmented
// form on JRW and ZVDTL, and execution mode 1 or 3 the plain form on the batch targets shown,
// while mode 2 gives none.
TEST_F(BatchMainline, TheCommitAtATransferTakesItsFormFromTargetSegmentationAndOptions) {
    enum Form { none, plain, segmented };
    struct Case {
        const char* label;
        const char* target;
        bool syncOnTransfer;
        // May be empty, as in the case without a transfer; the run tests it before calling it.
        std::function<void(Gex_Appl&)> facts;
        Form form;
    };
    // For cases where only the presence of a transfer counts. The other cases set the remaining
    // XFER flags, so all four kinds used in the table are shown to lead to a commit.
    const auto transfer = [](Gex_Appl& appl) { appl.hasXFERWithNoParms = true; };
    const Case cases[] = {
        {"segmented on JRW", "JRW", false,
         [](Gex_Appl& appl) {
             appl.hasXFERWithRecordOnly = true;
             appl.usesQYZSEGM = true;
         },
         segmented},
        {"segmented on ZVDTL", "ZVDTL", false,
         [](Gex_Appl& appl) {
             appl.hasXFERWithMapAndRecord = true;
             appl.usesQYZSEGM = true;
         },
         segmented},
        {"SYNCXFER wins over segmentation on JRW", "JRW", true,
         [](Gex_Appl& appl) {
             appl.hasXFERWithMapOnly = true;
             appl.usesQYZSEGM = true;
         },
         plain},
        {"JRW without segmentation or SYNCXFER", "JRW", false, transfer, none},
        {"SYNCXFER on HXABATCH", "HXABATCH", true, transfer, plain},
        {"execution mode 1 on HXABATCH", "HXABATCH", false,
         [](Gex_Appl& appl) {
             appl.hasXFERWithNoParms = true;
             appl.execMode = 1;
         },
         plain},
        {"execution mode 3 on ZVBATCH", "ZVBATCH", false,
         [](Gex_Appl& appl) {
             appl.hasXFERWithNoParms = true;
             appl.execMode = 3;
         },
         plain},
        {"execution mode 2 on HXABATCH", "HXABATCH", false,
         [](Gex_Appl& appl) {
             appl.hasXFERWithNoParms = true;
             appl.execMode = 2;
         },
         none},
        {"SYNCXFER without a transfer", "HXABATCH", true, {}, none},
        {"SYNCXFER on QDBBMP", "QDBBMP", true, transfer, plain},
        {"QDBBMP scanning the I/O PCB", "QDBBMP", true,
         [](Gex_Appl& appl) {
             // Scanning the I/O PCB takes the commit away even though SYNCXFER is on, which alone
             // gives the plain form on this target in the case before.
             appl.hasXFERWithNoParms = true;
             appl.scansIOPCB = true;
         },
         none},
        {"SYNCXFER on HXBBATCH", "HXBBATCH", true, transfer, none},
        {"SYNCXFER on QDBVS", "QDBVS", true, transfer, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MainLineSetup setup;
        setup.target = c.target;
        setup.control = c.syncOnTransfer ? R"(, "useSyncOnXFER": 1)" : "";
        setup.facts = c.facts;
        const bool segmentTarget = setup.target == "JRW" || setup.target == "ZVDTL";
        // On the segment targets the application is performed from QYZPROCESS-INPUT-MESSAGE
        // instead, and QYZGATHER-INPUT makes the moves of the application name and the first print
        // map.
        const Lines step = segmentTarget ? Lines{clause("PERFORM QYZAPPLC-SEGMENT-PROCESSING")}
                                         : kMasterSetUp + Lines{clause("PERFORM QYZPERFORM-APPLICATION")};
        const Lines commit = c.form == none ? Lines{} : commitLines(c.form == segmented);
        // Comparing the whole section also fixes the commit's place, after the END-IF of the step
        // and before the error report, and shows that the cases without one have no stray line
        // there.
        EXPECT_EQ(sectionOf(written(setup), "QYZMASTER"),
                  kMasterHead + kMasterStart + step + Lines{verb("END-IF")} + commit + kMasterEnd);
    }
}

// It is the DXFR flag that replaces the PERFORM. An XFER without parameters keeps
// QYZPERFORM-APPLICATION, as the commit cases on HXABATCH expect. The second check makes sure that
// the loop comes instead of the single PERFORM and not beside it.
TEST_F(BatchMainline, ATransferWithoutParametersRunsUntilNoTransferIsLeft) {
    MainLineSetup setup;
    setup.facts = [](Gex_Appl& appl) { appl.hasDXFRWithNoParms = true; };
    const Lines master = sectionOf(written(setup), "QYZMASTER");
    EXPECT_TRUE(hasLine(master, clause("PERFORM QYZPROCESS-TIL-CONV-XFER-CLS")));
    EXPECT_FALSE(hasLine(master, clause("PERFORM QYZPERFORM-APPLICATION")));
}

// The program kind decides how input is gathered, a DXFR without parameters which section is
// performed, and both the kind and the transfer how output is dispatched. Each case lists only the
// varying lines; the common head and exit are added in the loop.
TEST_F(BatchMainline, JrwAndZvdtlWriteTheSegmentInputAndOutputSections) {
    struct Case {
        const char* label;
        const char* target;
        const char* appType;
        std::function<void(Gex_Appl&)> facts;
        Lines gather;
        const char* process;
        Lines dispatch;
    };
    // The status move comes last here and first for a main program, so the period that ends the
    // section's sentence sits on a different statement in each list.
    const Lines batchGather = {verb("SET QYZRTS-IN-WSR-REC-PTR TO NULL"), verb("MOVE ZERO TO QYZRTS-IN-WSR-REC-LEN"),
                               verb("MOVE ALL \"N\" TO QYZRTS-SSM-IN-STATUS.")};
    // The saved flag depends on the record length, so the test has to come before the pointer and
    // length are cleared; after the clearing, the length would be zero and the flag would never be
    // set.
    const Lines mainGather = {verb("MOVE ALL \"N\" TO QYZRTS-SSM-IN-STATUS"),
                              verb("PERFORM QYZLOCATE-SSM-CONTROL-RECORD"),
                              verb("IF QYZRTS-IN-WSR-NOT-SAVED"),
                              clause("AND QYZRTS-IN-WSR-REC-LEN > 0"),
                              clause("SET QYZRTS-IN-WSR-SAVED TO TRUE"),
                              verb("END-IF"),
                              verb("SET QYZRTS-IN-WSR-REC-PTR TO NULL"),
                              verb("MOVE ZERO TO QYZRTS-IN-WSR-REC-LEN.")};
    // Column 15 aligns the further conditions behind the three characters of "IF " at verb level.
    const Lines closeOnly = {verb("IF QYZRTS-QYZCLOS AND"), at(15, "QYZRTS-TERMINAL-ATTACHED AND"),
                             at(15, "QYZRTS-DEV-CTL-PTR NOT = NULL"), clause("PERFORM QYZSEND-QYZCLOSE-MESSAGE"),
                             verb("END-IF.")};
    // With a transfer that carries a map, the map is marked as saved and no close message is sent;
    // the close test moves into the ELSE. It is nested one level deeper, so its conditions shift
    // from column 15 to 17 and its PERFORM goes to 16.
    const Lines mapSaved = {verb("IF QYZRTS-XFER-WITH-MAP"),
                            clause("SET QYZRTS-XFER-MAP-SAVED TO TRUE"),
                            clause("PERFORM QYZESTABLISH-SSM-STATUS"),
                            verb("ELSE"),
                            clause("IF QYZRTS-QYZCLOS AND"),
                            at(17, "QYZRTS-TERMINAL-ATTACHED AND"),
                            at(17, "QYZRTS-DEV-CTL-PTR NOT = NULL"),
                            at(16, "PERFORM QYZSEND-QYZCLOSE-MESSAGE"),
                            clause("END-IF"),
                            verb("END-IF.")};
    const auto dxfr = [](Gex_Appl& appl) { appl.hasDXFRWithNoParms = true; };
    const auto mapTransfer = [](Gex_Appl& appl) { appl.hasXFERWithMapOnly = true; };
    const Case cases[] = {
        {"main batch on JRW", "JRW", "MAINBATCH", {}, batchGather, "PERFORM QYZPERFORM-APPLICATION.", closeOnly},
        {"main batch with a transfer without parameters on JRW", "JRW", "MAINBATCH", dxfr, batchGather,
         "PERFORM QYZPROCESS-TIL-CONV-XFER-CLS.", mapSaved},
        // a main-batch program does not save the map of a transfer with a map
        {"main batch with a transfer with a map on ZVDTL", "ZVDTL", "MAINBATCH", mapTransfer, batchGather,
         "PERFORM QYZPERFORM-APPLICATION.", closeOnly},
        {"main on ZVDTL", "ZVDTL", "MAIN", {}, mainGather, "PERFORM QYZPERFORM-APPLICATION.", closeOnly},
        {"main with a transfer with a map on ZVDTL", "ZVDTL", "MAIN", mapTransfer, mainGather,
         "PERFORM QYZPERFORM-APPLICATION.", mapSaved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MainLineSetup setup;
        setup.target = c.target;
        setup.appType = c.appType;
        setup.facts = c.facts;
        const Lines lines = written(setup);
        // No period after the last move: the case's own lines continue the sentence and end it.
        const Lines gatherHead = {at(8, "QYZGATHER-INPUT SECTION."), verb("SET QYZRTS-IN-NO-INPUT-YET TO TRUE"),
                                  verb("MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"),
                                  verb("MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME")};
        EXPECT_EQ(sectionOf(lines, "QYZGATHER-INPUT"), gatherHead + c.gather + exitOf("QYZGATHER-INPUT"));
        EXPECT_EQ(sectionOf(lines, "QYZPROCESS-INPUT-MESSAGE"),
                  Lines({at(8, "QYZPROCESS-INPUT-MESSAGE SECTION."), verb("MOVE ALL \"N\" TO QYZRTS-SSM-STATUS"),
                         verb("MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"), verb(c.process)}) +
                      exitOf("QYZPROCESS-INPUT-MESSAGE"));
        EXPECT_EQ(sectionOf(lines, "QYZDISPATCH-OUTPUT"),
                  Lines{at(8, "QYZDISPATCH-OUTPUT SECTION.")} + c.dispatch + exitOf("QYZDISPATCH-OUTPUT"));
        // Each comes under its frame, after the control sections; the segmentation status and
        // error sections follow.
        const std::vector<std::string> names = sectionNames(lines);
        const auto gather = std::find(names.begin(), names.end(), "QYZGATHER-INPUT");
        // Guards the range below. If QYZGATHER-INPUT is missing, the distance is 0 and the test
        // stops here instead of reading past the end of the names.
        ASSERT_LE(3, names.end() - gather);
        EXPECT_EQ(std::vector<std::string>(gather, gather + 3),
                  (std::vector<std::string>{"QYZGATHER-INPUT", "QYZPROCESS-INPUT-MESSAGE", "QYZDISPATCH-OUTPUT"}));
        // The frames stand outside the text that sectionOf returns, so they are looked for in all
        // lines. Six blanks put the asterisk in column 7, which marks a COBOL comment line.
        for (const char* comment : {"Gather the input of the conversation step", "Process the input message",
                                    "Dispatch the output of the conversation step"})
            EXPECT_TRUE(hasLine(lines, "      * " + std::string(comment))) << comment;
    }
}

TEST_F(BatchMainline, OtherBatchTargetsHaveNoSegmentSections) {
    for (const char* target : {"HXABATCH", "QDBBMP", "HXBBATCH", "ZVBATCH", "QDBVS"}) {
        SCOPED_TRACE(target);
        MainLineSetup setup;
        setup.target = target;
        // The same fact gives JRW its longest dispatch section, so the sections are absent because
        // of the target and not for want of a transfer.
        setup.facts = [](Gex_Appl& appl) { appl.hasDXFRWithNoParms = true; };
        const Lines lines = written(setup);
        // Without this, a run that wrote nothing would pass every check for an absent section.
        ASSERT_FALSE(lines.empty());
        for (const char* section : {"QYZGATHER-INPUT", "QYZPROCESS-INPUT-MESSAGE", "QYZDISPATCH-OUTPUT",
                                    "QYZAPPLC-SEGMENT-PROCESSING"})
            EXPECT_TRUE(sectionOf(lines, section).empty()) << section;
    }
}

TEST_F(BatchMainline, TheMasterStartLinksTheNationalLanguageModuleWhenEnabled) {
    // The module is called through a data item, so it is found by name at run time, and CANCEL
    // releases it once the call is done. The second operand sits at 32, two columns left of the
    // UXRASADR call, because QYZPROGM has no quotes.
    const Lines link = {verb("MOVE \"UXRRSNLS\" TO QYZPROGM"), verb("CALL QYZPROGM USING QYZRTS-CONTROL-BLOCK"),
                        at(32, "QYZAPP-PROFILE"), verb("CANCEL QYZPROGM")};
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "not enabled");
        MainLineSetup setup;
        setup.control = enabled ? R"(, "isNLSEnabled": 1)" : "";
        const Lines master = sectionOf(written(setup), "QYZMASTER");
        // Ending with the first line of kMasterStart shows that nothing else stands between. The
        // wanted text is three lines when not enabled and seven when enabled.
        const Lines wanted = kMasterHead + (enabled ? link : Lines{}) + Lines{kMasterStart.front()};
        // The prefix is cut with iterator arithmetic, so the section must be long enough first.
        ASSERT_GE(master.size(), wanted.size());
        EXPECT_EQ(Lines(master.begin(), master.begin() + static_cast<long>(wanted.size())), wanted);
    }
}

TEST_F(BatchMainline, AMidrangeProgramGetsTheCalledProgramsMainLineOnly) {
    ApplRunOptions options;
    options.target = "RXMDS";
    // The target is given twice, to the members here and to the Control task through the options,
    // and the two have to agree.
    const std::string members = applicationMembers("RXMDS", "MAINBATCH");
    const Lines batch = run_.lines(members, [](Task_GenAppl& task) { task.genBatchMainline(); }, options);
    const Lines called = run_.lines(members, [](Task_GenAppl& task) { task.genCalledMainline(); }, options);
    // Two empty results would be equal too, so the comparison only means something once one of
    // them has lines.
    ASSERT_FALSE(called.empty());
    EXPECT_EQ(batch, called);
    for (const char* section : {"QYZDEPENDENT", "QYZMASTER"}) EXPECT_TRUE(sectionOf(batch, section).empty()) << section;
}

using ExampleBatchProgram = ZqngenTest;

// Runs the program itself on the shipped example, so it covers the place of the main-line in a
// complete part, which the writer runs above cannot show.
TEST_F(ExampleBatchProgram, EndsWithTheMainLineAndTheControlSectionsInTheirOrder) {
    // The stream is a temporary: it is closed at the end of this statement, so the copy is
    // complete on disk before the program reads it.
    std::ofstream(dir / "example.json") << fileText(std::string(ZQN_TEST_FIXTURES) +
                                                    "/../../examples/batch_application.json");
    const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "example.json") + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = partLines(dir / "out/PAYROLL.CBL", LineTags::Cut);
    const std::vector<std::string> names = sectionNames(lines);
    const std::vector<std::string> mainLine = {"QYZCONTROL", "QYZDEPENDENT", "QYZMASTER", "QYZPERFORM-APPLICATION",
                                               "QYZRUN-PROCESSES"};
    // The main-line follows the termination section; the sections of writers still to come may
    // stand between these, never before or out of order.
    auto from = std::find(names.begin(), names.end(), "QYZTERMINATE");
    ASSERT_NE(from, names.end());
    // Each search starts behind the previous hit, so a section that stands too early is not found
    // and is reported under its name.
    for (const std::string& name : mainLine) {
        const auto found = std::find(from, names.end(), name);
        ASSERT_NE(found, names.end()) << name << " missing or out of order";
        from = found + 1;
    }
    // QYZRUN-PROCESSES enters the process logic.
    const Lines runProcesses = sectionOf(lines, "QYZRUN-PROCESSES");
    // The index below is computed from an unsigned size and would wrap around for a shorter
    // section.
    ASSERT_GE(runProcesses.size(), 4u);
    // The three lines after this one are the section's exit, which makes the GO TO the last
    // statement of its body.
    EXPECT_EQ(runProcesses[runProcesses.size() - 4], verb("GO TO QYZBEGIN-PROCESSES."));
}
}  // namespace
