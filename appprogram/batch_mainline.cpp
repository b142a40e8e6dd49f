// The main-line of main and main-batch programs off the transaction monitors (and of main-batch
// programs on QDBVS): QYZCONTROL chooses between QYZMASTER, which sets up the run-time services,
// runs the application and ends the services, and QYZDEPENDENT, which runs the application inside
// the services of the program that transferred to it. On JRW and ZVDTL the conversation step goes
// through the segment processing, whose input and output sections are written here too. The
// midrange target takes the called program's main-line instead.
#include <cstdint>

#include "appprogram/program_unit.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"

namespace {
Module module("ZQNAPBCL", "G0");

constexpr unsigned long kControlComment = 2;
constexpr unsigned long kDependentComment = 3;
constexpr unsigned long kMasterComment = 4;
constexpr unsigned long kGatherInputComment = 5;
constexpr unsigned long kProcessInputComment = 6;
constexpr unsigned long kDispatchOutputComment = 7;

// The run-time trace bits of SQL errors and SQL I/O.
constexpr std::uint32_t kSqlTraceBits = 1 | 2;

Enum_System target() { return taskSet.targetSystem(); }
// The batch targets whose conversation step goes through the segment processing.
bool isSegmentTarget() { return target() == SysJRW || target() == SysZVDTL; }

void line(unsigned long lineNo, unsigned column, const AString& text) { programLine(module, lineNo, column, text); }
void rows(unsigned long lineNo, std::initializer_list<ProgramRow> block) { programRows(module, lineNo, block); }

bool hasAnyTransfer(const Gex_Appl& appl) {
    return appl.hasXFERWithNoParms || appl.hasXFERWithMapOnly || appl.hasXFERWithRecordOnly ||
           appl.hasXFERWithMapAndRecord;
}

void writeControlSection() {
    programSectionHead(module, __LINE__, kControlComment);
    rows(__LINE__, {{8, "QYZCONTROL SECTION."},
                    {12, "IF NOT QYZRTS-SET"},
                    {14, "PERFORM QYZMASTER"},
                    {12, "ELSE"},
                    {14, "MOVE QYZRTS-PGM-NAME TO QYZCALLER"},
                    {14, "PERFORM QYZDEPENDENT"},
                    {14, "MOVE QYZCALLER TO QYZRTS-PGM-NAME"},
                    {12, "END-IF"},
                    {12, "MOVE QYZCTL-RETURN-CODE TO RETURN-CODE."}});
    programSectionExit(module, __LINE__, "QYZCONTROL");
}

// A dependent start leaves as soon as a step failed.
void writeDependentErrorTest() {
    rows(__LINE__, {{12, "IF QYZRTS-TERMINATE-ON-ERROR"}, {14, "GO TO QYZDEPENDENT-X"}, {12, "END-IF"}});
}

void writeDependentSection(const Gex_Appl& appl) {
    programSectionHead(module, __LINE__, kDependentComment);
    rows(__LINE__, {{8, "QYZDEPENDENT SECTION."},
                    {12, "SET QYZAPP-CALLER-PROFILE TO NULL"},
                    {12, "PERFORM QYZAPPL-IDENTIFY"}});
    writeDependentErrorTest();
    line(__LINE__, 12, "PERFORM QYZEXTERNAL-INITIALIZATION");
    writeDependentErrorTest();
    rows(__LINE__, {{12, "PERFORM QYZINITIALIZE-STORAGE"}, {12, "PERFORM QYZREFRESH-STORAGE"}});
    if (appl.hasAnyMapIO()) {
        line(__LINE__, 12, "PERFORM QYZINITIALIZE-MAPS");
        writeDependentErrorTest();
    }
    if (appl.workStorRecord != nullptr)
        rows(__LINE__, {{12, "IF QYZRTS-IN-WSR-REC-PTR NOT = NULL"}, {14, "PERFORM QYZMOVE-TO-PWSR"}, {12, "END-IF"}});
    rows(__LINE__, {{12, "SET QYZRTS-EXECUTE TO TRUE"}, {12, "PERFORM QYZRUN-PROCESSES"}});
    if (!taskSet.returnTransID.empty())
        rows(__LINE__, {{12, "IF QYZRTS-QYZCLOS AND NOT QYZRTS-TERMINATE-ON-ERROR"},
                        {14, "PERFORM QYZSETUP-RETURN-TRANS"},
                        {12, "END-IF"}});
    line(__LINE__, 12, "MOVE QYZRCODE TO QYZCTL-RETURN-CODE.");
    programSectionExit(module, __LINE__, "QYZDEPENDENT");
}

// The commit of a transfer: segmented when the application segments on JRW or ZVDTL without a
// synchronisation point asked for every transfer; plain on the targets that commit themselves when
// that point is asked for or the execution mode needs it; otherwise none.
enum class TransferCommit { none, segmented, plain };

TransferCommit transferCommitOf(const Gex_Appl& appl) {
    if (!hasAnyTransfer(appl)) return TransferCommit::none;
    const bool syncOnTransfer = taskSet.ctlView().useSyncOnXFER() != 0;
    if (appl.usesQYZSEGM && !syncOnTransfer && isSegmentTarget()) return TransferCommit::segmented;
    const bool commitTarget = (target() == SysQDBBMP && !appl.scansIOPCB) || target() == SysHXABATCH ||
                              target() == SysJRW || target() == SysZVDTL || target() == SysZVBATCH;
    if (commitTarget && (syncOnTransfer || appl.execMode == 1 || appl.execMode == 3)) return TransferCommit::plain;
    return TransferCommit::none;
}

void writeMasterSection(const Task_GenAppl& task, const Gex_Appl& appl) {
    programSectionHead(module, __LINE__, kMasterComment);
    rows(__LINE__, {{8, "QYZMASTER SECTION."}, {12, "MOVE LOW-VALUES TO QYZRTS-CONTROL-BLOCK"}});
    if (taskSet.isNLSEnabled) task.genNlsLink();
    if (appl.usesMSGQ) {
        line(__LINE__, 12, programCall(taskSet.uxrADR, "QYZCTL-MSG-IO-AREA"));
        line(__LINE__, 34, "QYZRTS-MS-IO-PTR");
        line(__LINE__, 12, "MOVE +32767  TO QYZRTS-MS-IO-LEN");
    }
    rows(__LINE__, {{12, "PERFORM QYZAPPL-IDENTIFY"},
                    {12, "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
                    {14, "SET QYZRTS-INIT-PROFILE TO QYZRTS-CURR-PROFILE"},
                    {14, "PERFORM QYZINITIALIZE-STORAGE"},
                    {14, "PERFORM QYZREFRESH-STORAGE"},
                    {14, "PERFORM QYZEXTERNAL-INITIALIZATION"}});
    if (appl.hasAnyMapIO()) line(__LINE__, 14, "PERFORM QYZINITIALIZE-MAPS");
    rows(__LINE__, {{12, "END-IF"}, {12, "IF NOT QYZRTS-TERMINATE-ON-ERROR"}});
    if (isSegmentTarget()) {
        line(__LINE__, 14, "PERFORM QYZAPPLC-SEGMENT-PROCESSING");
    } else {
        rows(__LINE__, {{14, "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"},
                        {14, "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"},
                        {14, "MOVE SPACES TO QYZRTS-DXFR-APPLID"},
                        {14, "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"}});
        line(__LINE__, 14,
             appl.hasDXFRWithNoParms ? "PERFORM QYZPROCESS-TIL-CONV-XFER-CLS" : "PERFORM QYZPERFORM-APPLICATION");
    }
    line(__LINE__, 12, "END-IF");
    if ((task.traceBits() & kSqlTraceBits) != 0)
        rows(__LINE__, {{12, "IF NOT QYZRTS-TERMINATE-ON-ERROR AND QYZRTS-SQLIOTRACE-ON"},
                        {14, "CALL \"QYZSQLTR\" USING BY CONTENT \"INIT\""},
                        {12, "END-IF"}});
    const TransferCommit commit = transferCommitOf(appl);
    if (commit != TransferCommit::none) {
        line(__LINE__, 12, "IF NOT QYZRTS-TERMINATE-ON-ERROR AND QYZRTS-XFER");
        if (commit == TransferCommit::segmented) line(__LINE__, 12, "AND QYZSEGM-SEGMENTED");
        line(__LINE__, 14, "MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM");
        line(__LINE__, 14, programCall(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
        line(__LINE__, 36, "QYZRTS-REQUEST-BLOCK");
        line(__LINE__, 12, "END-IF");
    }
    rows(__LINE__, {{12, "IF QYZRTS-TERMINATE-ON-ERROR"}, {14, "PERFORM QYZREPORT-ERRS-ON-TERMINATN"}, {12, "END-IF"}});
    line(__LINE__, 12, programCall(taskSet.uxrTRM, "QYZRTS-CONTROL-BLOCK"));
    rows(__LINE__, {{12, "MOVE SPACES TO QYZRTS-LITERAL"}, {12, "SET QYZRTS-RTS-ADDR TO NULL."}});
    programSectionExit(module, __LINE__, "QYZMASTER");
}

void writeGatherInputSection(const Gex_Appl& appl) {
    programSectionHead(module, __LINE__, kGatherInputComment);
    rows(__LINE__, {{8, "QYZGATHER-INPUT SECTION."},
                    {12, "SET QYZRTS-IN-NO-INPUT-YET TO TRUE"},
                    {12, "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"},
                    {12, "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"}});
    if (appl.appType() == Gex_Appl::appType_Main) {
        // A main program takes up the status that the segment it continues left behind.
        rows(__LINE__, {{12, "MOVE ALL \"N\" TO QYZRTS-SSM-IN-STATUS"},
                        {12, "PERFORM QYZLOCATE-SSM-CONTROL-RECORD"},
                        {12, "IF QYZRTS-IN-WSR-NOT-SAVED"},
                        {14, "AND QYZRTS-IN-WSR-REC-LEN > 0"},
                        {14, "SET QYZRTS-IN-WSR-SAVED TO TRUE"},
                        {12, "END-IF"},
                        {12, "SET QYZRTS-IN-WSR-REC-PTR TO NULL"},
                        {12, "MOVE ZERO TO QYZRTS-IN-WSR-REC-LEN."}});
    } else {
        rows(__LINE__, {{12, "SET QYZRTS-IN-WSR-REC-PTR TO NULL"},
                        {12, "MOVE ZERO TO QYZRTS-IN-WSR-REC-LEN"},
                        {12, "MOVE ALL \"N\" TO QYZRTS-SSM-IN-STATUS."}});
    }
    programSectionExit(module, __LINE__, "QYZGATHER-INPUT");
}

void writeProcessInputSection(const Gex_Appl& appl) {
    programSectionHead(module, __LINE__, kProcessInputComment);
    rows(__LINE__, {{8, "QYZPROCESS-INPUT-MESSAGE SECTION."},
                    {12, "MOVE ALL \"N\" TO QYZRTS-SSM-STATUS"},
                    {12, "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"}});
    line(__LINE__, 12,
         appl.hasDXFRWithNoParms ? "PERFORM QYZPROCESS-TIL-CONV-XFER-CLS." : "PERFORM QYZPERFORM-APPLICATION.");
    programSectionExit(module, __LINE__, "QYZPROCESS-INPUT-MESSAGE");
}

void writeDispatchOutputSection(const Gex_Appl& appl) {
    programSectionHead(module, __LINE__, kDispatchOutputComment);
    line(__LINE__, 8, "QYZDISPATCH-OUTPUT SECTION.");
    const bool savesTransferMap =
        appl.hasDXFRWithNoParms || (appl.appType() == Gex_Appl::appType_Main && appl.hasXFERWithMap());
    if (savesTransferMap) {
        rows(__LINE__, {{12, "IF QYZRTS-XFER-WITH-MAP"},
                        {14, "SET QYZRTS-XFER-MAP-SAVED TO TRUE"},
                        {14, "PERFORM QYZESTABLISH-SSM-STATUS"},
                        {12, "ELSE"},
                        {14, "IF QYZRTS-QYZCLOS AND"},
                        {17, "QYZRTS-TERMINAL-ATTACHED AND"},
                        {17, "QYZRTS-DEV-CTL-PTR NOT = NULL"},
                        {16, "PERFORM QYZSEND-QYZCLOSE-MESSAGE"},
                        {14, "END-IF"},
                        {12, "END-IF."}});
    } else {
        rows(__LINE__, {{12, "IF QYZRTS-QYZCLOS AND"},
                        {15, "QYZRTS-TERMINAL-ATTACHED AND"},
                        {15, "QYZRTS-DEV-CTL-PTR NOT = NULL"},
                        {14, "PERFORM QYZSEND-QYZCLOSE-MESSAGE"},
                        {12, "END-IF."}});
    }
    programSectionExit(module, __LINE__, "QYZDISPATCH-OUTPUT");
}
}  // namespace

void Task_GenAppl::genBatchMainline() const {
    if (pAppl == nullptr) internalError(module, 1, "The batch main-line has no application to write");
    // The midrange programs are entered like called programs, main or not.
    if (target() == SysRXMDS) {
        genCalledMainline();
        return;
    }
    const Gex_Appl& appl = *pAppl;
    writeControlSection();
    writeDependentSection(appl);
    writeMasterSection(*this, appl);
    genIdentifySections();
    genInitializeSections();
    genControlSections();
    if (isSegmentTarget()) {
        writeGatherInputSection(appl);
        writeProcessInputSection(appl);
        writeDispatchOutputSection(appl);
    }
    genSegmentationSections();
    genErrorSections();
}
