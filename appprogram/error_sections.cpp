// The sections a generated program performs when it ends: the transfer to the return transaction
// of the RT option, the closing screen message of the interactive targets, and the report of a
// terminating error, which backs the unit of work out once, shows the error map and sets the abend
// return code. A message-processing main program on QDBVS takes its closing message and error
// report from the QDB error sections instead (appprogram/qdb_error_sections.cpp).
#include "appprogram/program_unit.h"
#include "driver/control_record.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/enums.h"
#include "services/module.h"

namespace {
Module module("ZQNAPERR", "G0");

constexpr unsigned long kReturnTransComment = 24;
constexpr unsigned long kCloseMessageComment = 25;
constexpr unsigned long kReportErrorsComment = 26;

Enum_System target() { return taskSet.targetSystem(); }

// The targets with a terminal: the transaction monitors and the segmenting batch targets.
bool hasTerminal() {
    const Enum_System t = target();
    return taskSet.isAnyTXMR() || t == SysJRW || t == SysZVDTL;
}

void line(unsigned long lineNo, unsigned column, const AString& text) { programLine(module, lineNo, column, text); }
void rows(unsigned long lineNo, std::initializer_list<ProgramRow> block) { programRows(module, lineNo, block); }

AString servicesCall() { return programCall(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"); }

void writeReturnTransSection() {
    programSectionHead(module, __LINE__, kReturnTransComment);
    rows(__LINE__, {{8, "QYZSETUP-RETURN-TRANS SECTION."},
                    {12, "IF QYZRTS-OPTION-RT NOT = LOW-VALUES AND"},
                    {16, "QYZRTS-OPTION-RT NOT = SPACES"},
                    {14, "MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN"},
                    {14, "SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"},
                    {14, "SET QYZRTS-XFER TO TRUE"},
                    {14, "MOVE QYZRTS-OPTION-RT TO QYZRTS-TGT-TRANSACTION"},
                    {14, "MOVE 0 TO QYZRTS-PRC-NUM"},
                    {12, "END-IF."}});
    programSectionExit(module, __LINE__, "QYZSETUP-RETURN-TRANS");
}

void writeCloseMessageSection() {
    programSectionHead(module, __LINE__, kCloseMessageComment);
    rows(__LINE__, {{8, "QYZSEND-QYZCLOSE-MESSAGE SECTION."},
                    {12, "SET QYZRTS-FMR-SEND-ERASE TO TRUE"},
                    {12, "MOVE QYZRTS-DISPLAY-SVC-SEND TO QYZRTS-FMR-SVCS-NUM"}});
    line(__LINE__, 12, servicesCall());
    rows(__LINE__, {{34, "QYZRTS-FMR-REQUEST-BLOCK"},
                    {34, "QYZDUMMY-ARGUMENT"},
                    {34, "QYZDUMMY-ARGUMENT"},
                    {34, "QYZDUMMY-ARGUMENT."}});
    programSectionExit(module, __LINE__, "QYZSEND-QYZCLOSE-MESSAGE");
}

// A batch message program backs out and sends the input messages still queued to the express
// alternate PCB, so that none of them is lost with the unit of work.
void writeQdbBmpRollback() {
    rows(__LINE__, {{16, "SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-MS-IO-PTR"},
                    {16, "CALL \"CBLTHDB\" USING QYZHDB-ROLB"},
                    {37, "QYZPCB-IO-0"},
                    {37, "QYZCTL-IO-AREA"},
                    {16, "IF QYZPCB-STC-0 = SPACES"},
                    {18, "CALL \"CBLTHDB\" USING QYZHDB-CHNG"},
                    {39, "QYZPCB-MOD-EXPRESS-2"},
                    {39, "QYZCTL-IO-TRANCODE"},
                    {18, "IF QYZPCB-STC-2 = SPACES"},
                    {20, "CALL \"CBLTHDB\" USING QYZHDB-ISRT"},
                    {41, "QYZPCB-MOD-EXPRESS-2"},
                    {41, "QYZCTL-IO-AREA"},
                    {20, "PERFORM WITH TEST BEFORE"},
                    {22, "UNTIL QYZPCB-STC-0 = \"QD\" OR"},
                    {28, "QYZPCB-STC-2 NOT = SPACES"},
                    {22, "CALL \"CBLTHDB\" USING QYZHDB-GN"},
                    {43, "QYZPCB-IO-0"},
                    {43, "QYZCTL-IO-AREA"},
                    {22, "IF QYZPCB-STC-0 = SPACES"},
                    {24, "CALL \"CBLTHDB\" USING QYZHDB-ISRT"},
                    {45, "QYZPCB-MOD-EXPRESS-2"},
                    {45, "QYZCTL-IO-AREA"},
                    {22, "END-IF"},
                    {20, "END-PERFORM"},
                    {20, "CALL \"CBLTHDB\" USING QYZHDB-PURG"},
                    {41, "QYZPCB-MOD-EXPRESS-2"},
                    {18, "END-IF"},
                    {16, "END-IF"}});
}

// The rollback of the unit of work: through the hierarchical manager where the program holds a
// PSB (always on QDBVS; on QDBBMP when it scans the I/O PCB under the recovery option), otherwise
// through the run-time services.
void writeRollback(const Gex_Appl& appl) {
    const Enum_System t = target();
    if (t != SysQDBVS && !scansIoPcbWithRecovery(appl)) {
        line(__LINE__, 14, "MOVE QYZRTS-ROLLBACK TO QYZRTS-SVCS-NUM");
        line(__LINE__, 14, servicesCall());
        line(__LINE__, 36, "QYZRTS-REQUEST-BLOCK");
        return;
    }
    line(__LINE__, 14, "IF QYZRTS-PSB-PTR NOT = NULL");
    if (t == SysQDBBMP) {
        writeQdbBmpRollback();
    } else if (taskSet.ctlView().useFastPath() != 0) {
        line(__LINE__, 16, "MOVE " + uxrAbendFastpath + " TO QYZRTS-ERROR-NUM");
        line(__LINE__, 16, servicesCall());
        line(__LINE__, 38, "QYZRTS-ERROR-REQUEST-BLOCK");
    } else {
        line(__LINE__, 16, "CALL \"CBLTHDB\" USING QYZHDB-ROLL");
    }
    line(__LINE__, 14, "END-IF");
}

void writeReportErrorsSection(const Gex_Appl& appl) {
    programSectionHead(module, __LINE__, kReportErrorsComment);
    rows(__LINE__, {{8, "QYZREPORT-ERRS-ON-TERMINATN SECTION."},
                    {12, "IF NOT QYZRTS-ROLLBACK-TAKEN"},
                    {14, "SET QYZRTS-ROLLBACK-TAKEN TO TRUE"}});
    writeRollback(appl);
    line(__LINE__, 12, "END-IF");
    if (hasTerminal()) {
        rows(__LINE__, {{12, "IF QYZRTS-TERMINAL-ATTACHED"}, {14, "MOVE QYZRTS-DISPLAY-ERROR-MAP TO QYZRTS-SVCS-NUM"}});
        line(__LINE__, 14, servicesCall());
        rows(__LINE__, {{36, "QYZRTS-REQUEST-BLOCK"}, {12, "END-IF"}});
    }
    if (appl.isAnyMain())
        line(__LINE__, 12, "MOVE " + uxrAbendStandard + " TO QYZCTL-RETURN-CODE.");
    else
        line(__LINE__, 12, "CONTINUE.");
    programSectionExit(module, __LINE__, "QYZREPORT-ERRS-ON-TERMINATN");
}
}  // namespace

void Task_GenAppl::genErrorSections() const {
    if (pAppl == nullptr) internalError(module, 1, "The error sections have no application to write");
    const Gex_Appl& appl = *pAppl;
    const Enum_System t = target();
    if (appl.isAnyMain() && (!taskSet.returnTransID.empty() || taskSet.isAnyTXMR())) writeReturnTransSection();
    if (hasTerminal() && appl.appType() != Gex_Appl::appType_CalledBatch) writeCloseMessageSection();
    // A message-processing program on QDBVS closes and reports through its message queues.
    if (t == SysQDBVS && appl.appType() == Gex_Appl::appType_Main) {
        genQdbErrorSections();
        return;
    }
    if (t != SysRXMDS) writeReportErrorsSection(appl);
}
