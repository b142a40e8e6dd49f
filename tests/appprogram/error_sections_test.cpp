// The ending sections of a generated program: which of them each target and program kind gets,
// and their lines: the return transfer, the close message, and the error report with its rollback
// per target and options.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"

using namespace program_sections;

namespace {
// Each test gets a fresh fixture and with it a fresh run_; the calls of written() within one test
// share that run and differ only in their setup.
class ErrorSections : public ::testing::Test {
protected:
    // `control` is a fragment of JSON members that starts with its own comma, so that it can
    // follow members already there; the empty default adds nothing. `facts` changes the
    // application object directly, for properties that the tests do not express as control text.
    Lines written(const std::string& target, const std::string& appType, const std::string& control = "",
                  const std::function<void(Gex_Appl&)>& facts = nullptr) {
        ApplicationSetup setup;
        setup.target = target;
        setup.appType = appType;
        setup.control = control;
        setup.facts = facts;
        // Only genErrorSections is called, so the returned lines hold the ending sections and
        // nothing of the rest of the program.
        return writtenFor(run_, setup, [](Task_GenAppl& task) { task.genErrorSections(); });
    }

    ApplWriterRun run_;
};

const char* const kReturnTrans = R"(, "returnTransID": "RETTRAN")";
const std::string kSetup = "QYZSETUP-RETURN-TRANS";
const std::string kClose = "QYZSEND-QYZCLOSE-MESSAGE";
const std::string kReport = "QYZREPORT-ERRS-ON-TERMINATN";

// Only the section names and their order are compared here; the tests below check the lines inside
// the sections.
TEST_F(ErrorSections, EachTargetAndKindGetsItsSections) {
    struct Case {
        const char* target;
        const char* appType;
        const char* control;
        std::vector<std::string> sections;
    };
    // The express PCB, the PSB's second PCB, is pointed at the input terminal.
    const std::vector<std::string> qdbSections = {kClose,
                                                  kReport,
                                                  "QYZSEND-ERROR-MSGS-TO-IO-PCB",
                                                  "QYZSEND-ERR-MSGS-TO-EXP-PCB",
                                                  "QYZSETUP-ALTERNATE-EXP-PCB",
                                                  "QYZOUTPUT-UXRM02",
                                                  "QYZOUTPUT-UXRM03"};
    // Rows that differ in one value show what decides. HXABATCH MAINBATCH gains the return
    // transfer once the return transaction is given, but CALLEDBATCH with the same option does
    // not: no called program in the table gets that section. HXATXMR MAIN has it even without the
    // option. Where it is written it stands first, and the close message comes before the report.
    const std::vector<Case> cases = {
        {"HXABATCH", "MAINBATCH", "", {kReport}},
        {"HXABATCH", "MAINBATCH", kReturnTrans, {kSetup, kReport}},
        {"HXABATCH", "CALLEDBATCH", kReturnTrans, {kReport}},
        {"HXBBATCH", "MAIN", "", {kReport}},
        {"ZVBATCH", "CALLED", "", {kReport}},
        {"QDBBMP", "MAINBATCH", "", {kReport}},
        // The monitors transfer back to a return transaction set at run time, RT option or not.
        {"HXATXMR", "MAIN", "", {kSetup, kClose, kReport}},
        {"DKWTXMR", "MAINBATCH", "", {kSetup, kClose, kReport}},
        {"HXBTXMR", "CALLED", "", {kClose, kReport}},
        {"HXATXMR", "CALLEDBATCH", kReturnTrans, {kReport}},
        {"JRW", "MAIN", "", {kClose, kReport}},
        {"JRW", "MAINBATCH", kReturnTrans, {kSetup, kClose, kReport}},
        {"ZVDTL", "CALLED", "", {kClose, kReport}},
        {"ZVDTL", "CALLEDBATCH", "", {kReport}},
        // The midrange programs report their errors themselves.
        {"RXMDS", "MAINBATCH", "", {}},
        {"RXMDS", "MAIN", kReturnTrans, {kSetup}},
        {"RXMDS", "CALLED", kReturnTrans, {}},
        // A message-processing program on QDBVS closes and reports through its message queues.
        {"QDBVS", "MAIN", "", qdbSections},
        {"QDBVS", "MAIN", kReturnTrans, std::vector<std::string>{kSetup} + qdbSections},
        {"QDBVS", "MAINBATCH", "", {kReport}},
        {"QDBVS", "CALLED", kReturnTrans, {kReport}},
        {"QDBVS", "CALLEDBATCH", "", {kReport}},
    };
    for (const Case& c : cases) {
        // The control text is part of the trace because some rows share target and kind and differ
        // only in the option.
        SCOPED_TRACE(std::string(c.target) + " " + c.appType + c.control);
        EXPECT_EQ(sectionNames(written(c.target, c.appType, c.control)), c.sections);
    }
}

TEST_F(ErrorSections, TheReturnTransferTakesTheTransactionOfTheRtOption) {
    // The option is tested for both LOW-VALUES and SPACES, so an unset or a blank one leaves the
    // transfer request untouched. Length zero and a NULL pointer make it a transfer without a
    // record.
    const Lines wanted = frame("Set up the transfer to the return transaction") +
                         Lines{at(8, "QYZSETUP-RETURN-TRANS SECTION."),
                               verb("IF QYZRTS-OPTION-RT NOT = LOW-VALUES AND"),
                               at(16, "QYZRTS-OPTION-RT NOT = SPACES"),
                               clause("MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN"),
                               clause("SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"),
                               clause("SET QYZRTS-XFER TO TRUE"),
                               clause("MOVE QYZRTS-OPTION-RT TO QYZRTS-TGT-TRANSACTION"),
                               clause("MOVE 0 TO QYZRTS-PRC-NUM"),
                               verb("END-IF.")} +
                         exitOf(kSetup);
    const Lines lines = written("HXABATCH", "MAINBATCH", kReturnTrans);
    // The report section follows in the same output, so only as many lines as `wanted` has are
    // compared from the start.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(wanted.size())), wanted);
}

// The run-time rollback request and the error map of the targets with a terminal.
Lines servicesCall(unsigned column, const std::string& program = "UXRRSVCS") {
    // Only the CALL line with its first operand is returned; the caller adds the further operands
    // 22 columns to the right of the CALL, for example at 36 for a CALL at 14.
    return {at(column, "CALL \"" + program + "\" USING QYZRTS-CONTROL-BLOCK")};
}
// There is no closing period here: the lines are placed inside the IF of the report section, and a
// period would end that IF too early.
const Lines kServicesRollback = Lines{clause("MOVE QYZRTS-ROLLBACK TO QYZRTS-SVCS-NUM")} + servicesCall(14) +
                                Lines{at(36, "QYZRTS-REQUEST-BLOCK")};
// The map is requested only while a terminal is attached, a condition tested at run time and not
// when the program is generated.
const Lines kErrorMap = Lines{verb("IF QYZRTS-TERMINAL-ATTACHED"), clause("MOVE QYZRTS-DISPLAY-ERROR-MAP TO QYZRTS-SVCS-NUM")} +
                        servicesCall(14) + Lines{at(36, "QYZRTS-REQUEST-BLOCK"), verb("END-IF")};

// The report section from its header on; the whole section adds the frame.
Lines reportBody(const Lines& rollback, const Lines& errorMap, const std::string& ending) {
    // The flag is set before the rollback is requested, so coming through this section again does
    // not roll back a second time. The error map stands after END-IF and is therefore shown
    // whether or not the rollback had been taken before. `ending` brings the period that closes
    // the sentence.
    return Lines{at(8, "QYZREPORT-ERRS-ON-TERMINATN SECTION."), verb("IF NOT QYZRTS-ROLLBACK-TAKEN"),
                 clause("SET QYZRTS-ROLLBACK-TAKEN TO TRUE")} +
           rollback + Lines{verb("END-IF")} + errorMap + Lines{verb(ending)} + exitOf(kReport);
}
Lines reportSection(const Lines& rollback, const Lines& errorMap, const std::string& ending) {
    // Used where the report is the whole output. Where other sections come before it, sectionOf
    // cuts it out from its header on, and the comparison is with reportBody alone.
    return frame("Report the errors at termination") + reportBody(rollback, errorMap, ending);
}

// The kind decides the last statement: MAINBATCH and MAIN move 693 to the return code, CALLEDBATCH
// and CALLED end with CONTINUE, which is there to carry the period. The target decides about the
// error map.
TEST_F(ErrorSections, TheErrorReportEndsAMainProgramWithTheStandardAbendCode) {
    // The batch main program of HXABATCH: the run-time rollback and return code 693.
    EXPECT_EQ(written("HXABATCH", "MAINBATCH"),
              reportSection(kServicesRollback, {}, "MOVE 693 TO QYZCTL-RETURN-CODE."));
    // A called program hands no return code back.
    EXPECT_EQ(written("HXABATCH", "CALLEDBATCH"), reportSection(kServicesRollback, {}, "CONTINUE."));
    // The targets with a terminal show the error map.
    EXPECT_EQ(sectionOf(written("HXBTXMR", "CALLED"), kReport), reportBody(kServicesRollback, kErrorMap, "CONTINUE."));
    EXPECT_EQ(sectionOf(written("ZVDTL", "MAIN"), kReport),
              reportBody(kServicesRollback, kErrorMap, "MOVE 693 TO QYZCTL-RETURN-CODE."));
}

TEST_F(ErrorSections, TheCloseMessageIsSentThroughTheServicesProgramOfTheTarget) {
    // The services program is the only part that varies. The three dummy arguments fill the
    // operands after the request block, and the last one carries the period.
    auto closeSection = [](const std::string& program) {
        return frame("Send the close message") +
               Lines{at(8, "QYZSEND-QYZCLOSE-MESSAGE SECTION."), verb("SET QYZRTS-FMR-SEND-ERASE TO TRUE"),
                     verb("MOVE QYZRTS-DISPLAY-SVC-SEND TO QYZRTS-FMR-SVCS-NUM")} +
               servicesCall(12, program) +
               Lines{at(34, "QYZRTS-FMR-REQUEST-BLOCK"), at(34, "QYZDUMMY-ARGUMENT"), at(34, "QYZDUMMY-ARGUMENT"),
                     at(34, "QYZDUMMY-ARGUMENT.")} +
               exitOf(kClose);
    };
    // A called program gets no return transfer, so the close message is the first section of the
    // output.
    const Lines jrw = written("JRW", "CALLED");
    // The 14 lines are 3 of the frame, the section header, 2 statements, the CALL with its 4
    // further operands, and 3 of the exit.
    EXPECT_EQ(Lines(jrw.begin(), jrw.begin() + 14), closeSection("UXRRSVCS"));
    // The second compiler of DKWTXMR spells the services program with a leading underscore.
    const Lines dkw = written("DKWTXMR", "CALLED", R"(, "cobolVendor": 2)");
    // The name is one character longer here, yet the further operands are still expected at column
    // 34: their column is fixed and does not follow the length of the name.
    EXPECT_EQ(Lines(dkw.begin(), dkw.begin() + 14), closeSection("_UXRRSVCS"));
    // The rollback and the error map are spelled out again because kServicesRollback and kErrorMap
    // are built with the name that has no underscore.
    EXPECT_EQ(sectionOf(dkw, kReport),
              reportBody(Lines{clause("MOVE QYZRTS-ROLLBACK TO QYZRTS-SVCS-NUM")} + servicesCall(14, "_UXRRSVCS") +
                             Lines{at(36, "QYZRTS-REQUEST-BLOCK")},
                         Lines{verb("IF QYZRTS-TERMINAL-ATTACHED"),
                               clause("MOVE QYZRTS-DISPLAY-ERROR-MAP TO QYZRTS-SVCS-NUM")} +
                             servicesCall(14, "_UXRRSVCS") + Lines{at(36, "QYZRTS-REQUEST-BLOCK"), verb("END-IF")},
                         "CONTINUE."));
}

TEST_F(ErrorSections, TheHierarchicalManagerBacksOutWhereTheProgramHoldsAPsb) {
    // Scanning the I/O PCB is set on the application object, while recovery and fast path come in
    // through the control text. The express rollback needs both this flag and the recovery option.
    auto scansIoPcb = [](Gex_Appl& appl) { appl.scansIOPCB = true; };
    const char* const recovery = R"(, "useQdbRecovery": 1)";
    // The rollback is wrapped in a test of the PSB pointer, so a program that was given no PSB
    // makes no call. The wrapped lines start at column 16, one level inside this IF.
    auto psbRollback = [](const Lines& rollback) {
        return Lines{clause("IF QYZRTS-PSB-PTR NOT = NULL")} + rollback + Lines{clause("END-IF")};
    };
    // After a ROLB with blank status, the message is copied to the express PCB. The first segment
    // is inserted before the loop, since ROLB has already put it into the I/O area; the loop gets
    // and inserts the others. If GN gives blank, blank and then "QD", there are three inserts in
    // all, the inner IF skips the one for "QD", and PURG follows. A status other than blank from
    // an insert ends the loop early.
    const Lines expressRollback = psbRollback({
        at(16, "SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-MS-IO-PTR"),
        at(16, "CALL \"CBLTHDB\" USING QYZHDB-ROLB"),
        at(37, "QYZPCB-IO-0"),
        at(37, "QYZCTL-IO-AREA"),
        at(16, "IF QYZPCB-STC-0 = SPACES"),
        at(18, "CALL \"CBLTHDB\" USING QYZHDB-CHNG"),
        at(39, "QYZPCB-MOD-EXPRESS-2"),
        at(39, "QYZCTL-IO-TRANCODE"),
        at(18, "IF QYZPCB-STC-2 = SPACES"),
        at(20, "CALL \"CBLTHDB\" USING QYZHDB-ISRT"),
        at(41, "QYZPCB-MOD-EXPRESS-2"),
        at(41, "QYZCTL-IO-AREA"),
        at(20, "PERFORM WITH TEST BEFORE"),
        at(22, "UNTIL QYZPCB-STC-0 = \"QD\" OR"),
        at(28, "QYZPCB-STC-2 NOT = SPACES"),
        at(22, "CALL \"CBLTHDB\" USING QYZHDB-GN"),
        at(43, "QYZPCB-IO-0"),
        at(43, "QYZCTL-IO-AREA"),
        at(22, "IF QYZPCB-STC-0 = SPACES"),
        at(24, "CALL \"CBLTHDB\" USING QYZHDB-ISRT"),
        at(45, "QYZPCB-MOD-EXPRESS-2"),
        at(45, "QYZCTL-IO-AREA"),
        at(22, "END-IF"),
        at(20, "END-PERFORM"),
        at(20, "CALL \"CBLTHDB\" USING QYZHDB-PURG"),
        at(41, "QYZPCB-MOD-EXPRESS-2"),
        at(18, "END-IF"),
        at(16, "END-IF"),
    });
    // The label goes into the trace because several rows share target and kind. `control` is a
    // std::string, unlike in the table above, since one row joins two fragments.
    struct Case {
        const char* label;
        const char* target;
        const char* appType;
        std::string control;
        std::function<void(Gex_Appl&)> facts;
        Lines rollback;
        std::string ending;
    };
    // The two QDBBMP rows that lack either recovery or scanning fall back to the run-time
    // rollback, which shows that one condition alone is not enough. With fast path, QDBVS reports
    // error 5502 in place of a rollback call, while QDBBMP with the same option keeps the express
    // rollback.
    const std::vector<Case> cases = {
        {"QDBVS batch", "QDBVS", "MAINBATCH", "", nullptr, psbRollback({at(16, "CALL \"CBLTHDB\" USING QYZHDB-ROLL")}),
         "MOVE 693 TO QYZCTL-RETURN-CODE."},
        {"QDBVS fast path", "QDBVS", "CALLED", R"(, "useFastPath": 1)", nullptr,
         psbRollback(Lines{at(16, "MOVE 5502 TO QYZRTS-ERROR-NUM")} + servicesCall(16) +
                     Lines{at(38, "QYZRTS-ERROR-REQUEST-BLOCK")}),
         "CONTINUE."},
        {"QDBBMP scanning the I/O PCB under recovery", "QDBBMP", "MAINBATCH", recovery, scansIoPcb, expressRollback,
         "MOVE 693 TO QYZCTL-RETURN-CODE."},
        {"QDBBMP without recovery", "QDBBMP", "MAINBATCH", "", scansIoPcb, kServicesRollback,
         "MOVE 693 TO QYZCTL-RETURN-CODE."},
        {"QDBBMP without scanning", "QDBBMP", "CALLEDBATCH", recovery, nullptr, kServicesRollback, "CONTINUE."},
        // The fast-path option belongs to QDBVS.
        {"QDBBMP fast path", "QDBBMP", "MAINBATCH", std::string(recovery) + R"(, "useFastPath": 1)", scansIoPcb,
         expressRollback, "MOVE 693 TO QYZCTL-RETURN-CODE."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The error map is empty for every row, and the comparison covers the whole output, so the
        // report must also be the only section written.
        EXPECT_EQ(written(c.target, c.appType, c.control, c.facts), reportSection(c.rollback, {}, c.ending));
    }
}
}  // namespace
