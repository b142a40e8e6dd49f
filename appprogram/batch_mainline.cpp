// The main-line of main and main-batch programs off the transaction monitors (and of main-batch
// programs on QDBVS): QYZCONTROL chooses between QYZMASTER, which sets up the run-time services,
// runs the application and ends the services, and QYZDEPENDENT, which runs the application inside
// the services of the program that transferred to it. On JRW and ZVDTL the conversation step goes
// through the segment processing, whose input and output sections are written here too. The
// midrange target takes the called program's main-line instead.
#include <cstdint>

#include "appprogram/qdb_sections.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPBCL", "G0");

// These numbers select the comment block that heads each generated section. Numbers 5 to 7 come
// into use only on segmenting targets, because genBatchMainline writes their sections only there.
constexpr unsigned long kControlComment = 2;
constexpr unsigned long kDependentComment = 3;
constexpr unsigned long kMasterComment = 4;
constexpr unsigned long kGatherInputComment = 5;
constexpr unsigned long kProcessInputComment = 6;
constexpr unsigned long kDispatchOutputComment = 7;

// The run-time trace bits of SQL errors and SQL I/O.
constexpr std::uint32_t kSqlTraceBits = 1 | 2;

bool hasAnyTransfer(const Gex_Appl& appl) {
    return appl.hasXFERWithNoParms || appl.hasXFERWithMapOnly || appl.hasXFERWithRecordOnly ||
           appl.hasXFERWithMapAndRecord;
}

// The rows handed over form the tail of QYZCONTROL. Their END-IF closes an IF that these rows do
// not open, and the period after RETURN-CODE ends the whole COBOL sentence, so nothing may follow
// it inside that IF.
void writeControlSection() {
    static constexpr Row kLast[] = {{col(12), "END-IF"}, {col(12), "MOVE QYZCTL-RETURN-CODE TO RETURN-CODE."}};
    writeMasterOrDependentControl(module, __LINE__, kControlComment, kLast);
}

// A dependent start leaves as soon as a step failed.
void writeDependentErrorTest() {
    // The jump also passes over the closing MOVE of QYZRCODE, so after an early leave
    // QYZCTL-RETURN-CODE still holds its earlier value. The rows carry no period, which lets the
    // test stand in the middle of the section's single sentence.
    writeRows(module,
              {{col(12), "IF QYZRTS-TERMINATE-ON-ERROR"}, {col(14), "GO TO QYZDEPENDENT-X"}, {col(12), "END-IF"}});
}

// Unlike QYZMASTER, this section neither clears QYZRTS-CONTROL-BLOCK nor calls the program in
// uxrTRM, since the block belongs to a run already under way. External initialization comes before
// the storage steps here; in QYZMASTER it follows them.
void writeDependentSection(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kDependentComment);
    sectionLine(module, __LINE__, "QYZDEPENDENT");
    writeRows(module, {{col(12), "SET QYZAPP-CALLER-PROFILE TO NULL"},
                                 {col(12), "PERFORM QYZAPPL-IDENTIFY"}});
    writeDependentErrorTest();
    codeLine(module, __LINE__, col(12), "PERFORM QYZEXTERNAL-INITIALIZATION");
    writeDependentErrorTest();
    writeRows(module, {{col(12), "PERFORM QYZINITIALIZE-STORAGE"}, {col(12), "PERFORM QYZREFRESH-STORAGE"}});
    if (appl.hasAnyMapIO()) {
        codeLine(module, __LINE__, col(12), "PERFORM QYZINITIALIZE-MAPS");
        writeDependentErrorTest();
    }
    // The record is taken over after storage has been initialized and refreshed, so those steps
    // cannot overwrite it. The generator's test asks whether the application has such a record,
    // the COBOL test whether this start was handed one.
    if (appl.workStorRecord != nullptr)
        writeRows(module,
                  {{col(12), "IF QYZRTS-IN-WSR-REC-PTR NOT = NULL"},
                   {col(14), "PERFORM QYZMOVE-TO-PWSR"},
                   {col(12), "END-IF"}});
    writeRows(module, {{col(12), "SET QYZRTS-EXECUTE TO TRUE"}, {col(12), "PERFORM QYZRUN-PROCESSES"}});
    // Written only when the run names a return transaction. At run time it still needs
    // QYZRTS-QYZCLOS and a run without an error.
    if (!taskSet.returnTransID.empty())
        writeRows(module, {{col(12), "IF QYZRTS-QYZCLOS AND NOT QYZRTS-TERMINATE-ON-ERROR"},
                                     {col(14), "PERFORM QYZSETUP-RETURN-TRANS"},
                                     {col(12), "END-IF"}});
    // This is the first period since the section name, so it closes everything above as one
    // sentence. A period placed earlier would cut off any IF still open at that point.
    codeLine(module, __LINE__, col(12), "MOVE QYZRCODE TO QYZCTL-RETURN-CODE.");
    sectionExit(module, __LINE__, "QYZDEPENDENT");
}

// The commit of a transfer: segmented when the application segments on JRW or ZVDTL without a
// synchronisation point asked for every transfer; plain on the targets that commit themselves when
// that point is asked for or the execution mode needs it; otherwise none.
enum class TransferCommit { none, segmented, plain };

// The order of the tests decides. With usesQYZSEGM, execMode 3 and no sync on transfer, a
// segmenting target gets the segmented commit; without usesQYZSEGM the same application falls
// through to plain. Any execMode other than 1 or 3, with neither segmentation nor sync on
// transfer, gives none.
TransferCommit transferCommitOf(const Gex_Appl& appl) {
    if (!hasAnyTransfer(appl)) return TransferCommit::none;
    const bool syncOnTransfer = taskSet.ctlView().useSyncOnXFER() != 0;
    // A synchronisation point asked for every transfer rules this case out. The segmenting targets
    // are also in kCommitTargets, so such an application ends up with the plain commit, not
    // without one.
    if (appl.usesQYZSEGM && !syncOnTransfer && runTarget().segmenting) return TransferCommit::segmented;
    constexpr TargetSet kCommitTargets = TargetSet{SysHXABATCH, SysZVBATCH} | Targets::segmenting;
    // SysQDBBMP counts only while the application does not scan the I/O PCB; the other commit
    // targets count unconditionally.
    const bool commitTarget = (runTarget().system == SysQDBBMP && !appl.scansIOPCB) || kCommitTargets.hasRunTarget();
    if (commitTarget && (syncOnTransfer || appl.execMode == 1 || appl.execMode == 3)) return TransferCommit::plain;
    return TransferCommit::none;
}

void writeMasterSection(const Task_GenAppl& task, const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kMasterComment);
    sectionLine(module, __LINE__, "QYZMASTER");
    // The clear has to stay first: further down, it would wipe whatever the steps before it had
    // stored in the control block.
    writeRows(module, {{col(12), "MOVE LOW-VALUES TO QYZRTS-CONTROL-BLOCK"}});
    if (taskSet.isNLSEnabled) task.genNlsLink();
    if (appl.usesMSGQ) {
        // The CALL runs over two written lines; the one at column 34 is its second argument, so
        // nothing may be written between them.
        codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrADR, "QYZCTL-MSG-IO-AREA"));
        codeLine(module, __LINE__, col(34), "QYZRTS-MS-IO-PTR");
        codeLine(module, __LINE__, col(12), "MOVE +32767  TO QYZRTS-MS-IO-LEN");
    }
    // QYZRTS-INIT-PROFILE is copied from QYZRTS-CURR-PROFILE, so the copy has to follow
    // QYZAPPL-IDENTIFY. The IF stays open past these rows to take in the map step at column 14.
    writeRows(module, {{col(12), "PERFORM QYZAPPL-IDENTIFY"},
                                 {col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
                                 {col(14), "SET QYZRTS-INIT-PROFILE TO QYZRTS-CURR-PROFILE"},
                                 {col(14), "PERFORM QYZINITIALIZE-STORAGE"},
                                 {col(14), "PERFORM QYZREFRESH-STORAGE"},
                                 {col(14), "PERFORM QYZEXTERNAL-INITIALIZATION"}});
    if (appl.hasAnyMapIO()) codeLine(module, __LINE__, col(14), "PERFORM QYZINITIALIZE-MAPS");
    writeRows(module, {{col(12), "END-IF"}, {col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"}});
    // On segmenting targets the preparation done in the other branch is left to QYZGATHER-INPUT
    // and QYZPROCESS-INPUT-MESSAGE, which also make the same choice by hasDXFRWithNoParms. A
    // change to one path usually concerns the other.
    if (runTarget().segmenting) {
        codeLine(module, __LINE__, col(14), "PERFORM QYZAPPLC-SEGMENT-PROCESSING");
    } else {
        writeRows(module, {{col(14), "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"},
                                     {col(14), "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"},
                                     {col(14), "MOVE SPACES TO QYZRTS-DXFR-APPLID"},
                                     {col(14), "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"}});
        codeLine(module, __LINE__, col(14),
                 appl.hasDXFRWithNoParms ? "PERFORM QYZPROCESS-TIL-CONV-XFER-CLS" : "PERFORM QYZPERFORM-APPLICATION");
    }
    codeLine(module, __LINE__, col(12), "END-IF");
    // Either bit is enough: trace bits of 2 give 2 & 3 = 2 and write the call, while 4 gives 0 and
    // leaves it out. The generated code then tests the trace switch again at run time.
    if ((task.traceBits() & kSqlTraceBits) != 0)
        writeRows(module, {{col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR AND QYZRTS-SQLIOTRACE-ON"},
                                     {col(14), "CALL \"QYZSQLTR\" USING BY CONTENT \"INIT\""},
                                     {col(12), "END-IF"}});
    const TransferCommit commit = transferCommitOf(appl);
    if (commit != TransferCommit::none) {
        codeLine(module, __LINE__, col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR AND QYZRTS-XFER");
        // Continues the IF written just before, so the commit is requested only if the run really
        // is segmented; the line must stay between that IF and the request.
        if (commit == TransferCommit::segmented) codeLine(module, __LINE__, col(12), "AND QYZSEGM-SEGMENTED");
        servicesRequest(module, __LINE__, {.service = "QYZRTS-COMMIT", .column = col(14)});
        codeLine(module, __LINE__, col(12), "END-IF");
    }
    // Errors are reported before the call of uxrTRM, while the run-time services are still there.
    writeRows(module,
              {{col(12), "IF QYZRTS-TERMINATE-ON-ERROR"},
               {col(14), "PERFORM QYZREPORT-ERRS-ON-TERMINATN"},
               {col(12), "END-IF"}});
    codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrTRM, "QYZRTS-CONTROL-BLOCK"));
    writeRows(module,
              {{col(12), "MOVE SPACES TO QYZRTS-LITERAL"}, {col(12), "SET QYZRTS-RTS-ADDR TO NULL."}});
    sectionExit(module, __LINE__, "QYZMASTER");
}

void writeGatherInputSection(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kGatherInputComment);
    sectionLine(module, __LINE__, "QYZGATHER-INPUT");
    writeRows(module, {{col(12), "SET QYZRTS-IN-NO-INPUT-YET TO TRUE"},
                                 {col(12), "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"},
                                 {col(12), "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"}});
    // The main branch needs its order. The "N" fill precedes the locate, so it cannot erase a
    // status found there, and the length is zeroed only after it was tested: a length of 80 not
    // yet saved sets QYZRTS-IN-WSR-SAVED, whereas zeroing first would make the test 0 > 0.
    if (appl.appType() == Gex_Appl::appType_Main) {
        // A main program takes up the status that the segment it continues left behind.
        writeRows(module, {{col(12), "MOVE ALL \"N\" TO QYZRTS-SSM-IN-STATUS"},
                                     {col(12), "PERFORM QYZLOCATE-SSM-CONTROL-RECORD"},
                                     {col(12), "IF QYZRTS-IN-WSR-NOT-SAVED"},
                                     {col(14), "AND QYZRTS-IN-WSR-REC-LEN > 0"},
                                     {col(14), "SET QYZRTS-IN-WSR-SAVED TO TRUE"},
                                     {col(12), "END-IF"},
                                     {col(12), "SET QYZRTS-IN-WSR-REC-PTR TO NULL"},
                                     {col(12), "MOVE ZERO TO QYZRTS-IN-WSR-REC-LEN."}});
    } else {
        // Nothing is located or tested here, so these three resets do not depend on each other's
        // order.
        writeRows(module, {{col(12), "SET QYZRTS-IN-WSR-REC-PTR TO NULL"},
                                     {col(12), "MOVE ZERO TO QYZRTS-IN-WSR-REC-LEN"},
                                     {col(12), "MOVE ALL \"N\" TO QYZRTS-SSM-IN-STATUS."}});
    }
    sectionExit(module, __LINE__, "QYZGATHER-INPUT");
}

void writeProcessInputSection(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kProcessInputComment);
    sectionLine(module, __LINE__, "QYZPROCESS-INPUT-MESSAGE");
    writeRows(module, {{col(12), "MOVE ALL \"N\" TO QYZRTS-SSM-STATUS"},
                                 {col(12), "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"}});
    // Both texts carry the period that ends the section's sentence; a new alternative needs one
    // too.
    codeLine(module, __LINE__, col(12),
             appl.hasDXFRWithNoParms ? "PERFORM QYZPROCESS-TIL-CONV-XFER-CLS." : "PERFORM QYZPERFORM-APPLICATION.");
    sectionExit(module, __LINE__, "QYZPROCESS-INPUT-MESSAGE");
}

void writeDispatchOutputSection(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kDispatchOutputComment);
    sectionLine(module, __LINE__, "QYZDISPATCH-OUTPUT");
    // Direct transfers without parameters count for every program type, transfers with a map only
    // for a main program.
    const bool savesTransferMap =
        appl.hasDXFRWithNoParms || (appl.appType() == Gex_Appl::appType_Main && appl.hasXFERWithMap());
    if (savesTransferMap) {
        // The close message sits under ELSE, so a run that transfers with a map saves its status
        // and sends no close message.
        writeRows(module, {{col(12), "IF QYZRTS-XFER-WITH-MAP"},
                                     {col(14), "SET QYZRTS-XFER-MAP-SAVED TO TRUE"},
                                     {col(14), "PERFORM QYZESTABLISH-SSM-STATUS"},
                                     {col(12), "ELSE"},
                                     {col(14), "IF QYZRTS-QYZCLOS AND"},
                                     {col(17), "QYZRTS-TERMINAL-ATTACHED AND"},
                                     {col(17), "QYZRTS-DEV-CTL-PTR NOT = NULL"},
                                     {col(16), "PERFORM QYZSEND-QYZCLOSE-MESSAGE"},
                                     {col(14), "END-IF"},
                                     {col(12), "END-IF."}});
    } else {
        writeRows(module, {{col(12), "IF QYZRTS-QYZCLOS AND"},
                                     {col(15), "QYZRTS-TERMINAL-ATTACHED AND"},
                                     {col(15), "QYZRTS-DEV-CTL-PTR NOT = NULL"},
                                     {col(14), "PERFORM QYZSEND-QYZCLOSE-MESSAGE"},
                                     {col(12), "END-IF."}});
    }
    sectionExit(module, __LINE__, "QYZDISPATCH-OUTPUT");
}
}  // namespace

void Task_GenAppl::genBatchMainline() const {
    // The midrange programs are entered like called programs, main or not.
    if (runTarget().midrange) {
        // The called main-line writes its own identify, initialize, control and error sections;
        // without the return they would be written twice.
        genCalledMainline();
        return;
    }
    const Gex_Appl& appl = applInWriting();
    writeControlSection();
    writeDependentSection(appl);
    writeMasterSection(*this, appl);
    genIdentifySections();
    genInitializeSections();
    genControlSections();
    // This must remain the same test as in writeMasterSection, which performs
    // QYZAPPLC-SEGMENT-PROCESSING only on segmenting targets.
    if (runTarget().segmenting) {
        writeGatherInputSection(appl);
        writeProcessInputSection(appl);
        writeDispatchOutputSection(appl);
    }
    genSegmentationSections();
    genErrorSections();
}
