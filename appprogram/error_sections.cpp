// The sections a generated program performs when it ends: the transfer to the return transaction
// of the RT option, the closing screen message of the interactive targets, and the report of a
// terminating error, which backs the unit of work out once, shows the error map and sets the abend
// return code. A message-processing main program on QDBVS takes its closing message and error
// report from the QDB error sections instead (appprogram/qdb_error_sections.cpp).
#include "appprogram/error_sections.h"
#include "appprogram/fixed_sections.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/enum_texts.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPERR", "G0");

constexpr unsigned long kReturnTransComment = 24;
constexpr unsigned long kCloseMessageComment = 25;
constexpr unsigned long kReportErrorsComment = 26;

// The targets with a terminal: the transaction monitors and the segmenting batch targets.
bool hasTerminal() {
    return (Targets::txmr | Targets::segmenting).hasRunTarget();
}

void writeReturnTransSection() {
    sectionHead(module, __LINE__, kReturnTransComment);
    sectionLine(module, __LINE__, "QYZSETUP-RETURN-TRANS");
    writeRows(module, {{col(12), "IF QYZRTS-OPTION-RT NOT = LOW-VALUES AND"},
                                 {col(16), "QYZRTS-OPTION-RT NOT = SPACES"},
                                 {col(14), "MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN"},
                                 {col(14), "SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"},
                                 {col(14), "SET QYZRTS-XFER TO TRUE"},
                                 {col(14), "MOVE QYZRTS-OPTION-RT TO QYZRTS-TGT-TRANSACTION"},
                                 {col(14), "MOVE 0 TO QYZRTS-PRC-NUM"},
                                 {col(12), "END-IF."}});
    sectionExit(module, __LINE__, "QYZSETUP-RETURN-TRANS");
}

void writeCloseMessageSection() {
    sectionHead(module, __LINE__, kCloseMessageComment);
    sectionLine(module, __LINE__, "QYZSEND-QYZCLOSE-MESSAGE");
    writeRows(module, {{col(12), "SET QYZRTS-FMR-SEND-ERASE TO TRUE"},
                                 {col(12), "MOVE QYZRTS-DISPLAY-SVC-SEND TO QYZRTS-FMR-SVCS-NUM"}});
    rtsRequest(module, __LINE__,
               {.naming = std::nullopt,
                .program = taskSet.uxrSVC,
                .operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-FMR-REQUEST-BLOCK", "QYZDUMMY-ARGUMENT",
                             "QYZDUMMY-ARGUMENT", "QYZDUMMY-ARGUMENT."},
                .callColumn = col(12),
                .operandColumn = col(34),
                .terminate = std::nullopt});
    sectionExit(module, __LINE__, "QYZSEND-QYZCLOSE-MESSAGE");
}

// A batch message program backs out and sends the input messages still queued to the express
// alternate PCB, so that none of them is lost with the unit of work.
void writeQdbBmpRollback() {
    writeRows(module, {{col(16), "SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-MS-IO-PTR"},
                                 {col(16), "CALL \"CBLTHDB\" USING QYZHDB-ROLB"},
                                 {col(37), "QYZPCB-IO-0"},
                                 {col(37), "QYZCTL-IO-AREA"},
                                 {col(16), "IF QYZPCB-STC-0 = SPACES"},
                                 {col(18), "CALL \"CBLTHDB\" USING QYZHDB-CHNG"},
                                 {col(39), "QYZPCB-MOD-EXPRESS-2"},
                                 {col(39), "QYZCTL-IO-TRANCODE"},
                                 {col(18), "IF QYZPCB-STC-2 = SPACES"},
                                 {col(20), "CALL \"CBLTHDB\" USING QYZHDB-ISRT"},
                                 {col(41), "QYZPCB-MOD-EXPRESS-2"},
                                 {col(41), "QYZCTL-IO-AREA"},
                                 {col(20), "PERFORM WITH TEST BEFORE"},
                                 {col(22), "UNTIL QYZPCB-STC-0 = \"QD\" OR"},
                                 {col(28), "QYZPCB-STC-2 NOT = SPACES"},
                                 {col(22), "CALL \"CBLTHDB\" USING QYZHDB-GN"},
                                 {col(43), "QYZPCB-IO-0"},
                                 {col(43), "QYZCTL-IO-AREA"},
                                 {col(22), "IF QYZPCB-STC-0 = SPACES"},
                                 {col(24), "CALL \"CBLTHDB\" USING QYZHDB-ISRT"},
                                 {col(45), "QYZPCB-MOD-EXPRESS-2"},
                                 {col(45), "QYZCTL-IO-AREA"},
                                 {col(22), "END-IF"},
                                 {col(20), "END-PERFORM"},
                                 {col(20), "CALL \"CBLTHDB\" USING QYZHDB-PURG"},
                                 {col(41), "QYZPCB-MOD-EXPRESS-2"},
                                 {col(18), "END-IF"},
                                 {col(16), "END-IF"}});
}

// The rollback of the unit of work: through the hierarchical manager where the program holds a
// PSB (always on QDBVS; on QDBBMP when it scans the I/O PCB under the recovery option), otherwise
// through the run-time services.
void writeRollback(const Gex_Appl& appl) {
    const Enum_System t = runTarget().system;
    if (t != SysQDBVS && !scansIoPcbWithRecovery(appl)) {
        servicesRequest(module, __LINE__, {.service = "QYZRTS-ROLLBACK", .column = col(14)});
        return;
    }
    codeLine(module, __LINE__, col(14), "IF QYZRTS-PSB-PTR NOT = NULL");
    if (t == SysQDBBMP) {
        writeQdbBmpRollback();
    } else if (taskSet.ctlView().useFastPath() != 0) {
        codeLine(module, __LINE__, col(16), "MOVE " + uxrAbendFastpath + " TO QYZRTS-ERROR-NUM");
        servicesRequest(module, __LINE__, {.column = col(16), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    } else {
        codeLine(module, __LINE__, col(16), "CALL \"CBLTHDB\" USING QYZHDB-ROLL");
    }
    codeLine(module, __LINE__, col(14), "END-IF");
}

void writeReportErrorsSection(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kReportErrorsComment);
    sectionLine(module, __LINE__, "QYZREPORT-ERRS-ON-TERMINATN");
    writeRows(module, {{col(12), "IF NOT QYZRTS-ROLLBACK-TAKEN"},
                                 {col(14), "SET QYZRTS-ROLLBACK-TAKEN TO TRUE"}});
    writeRollback(appl);
    codeLine(module, __LINE__, col(12), "END-IF");
    if (hasTerminal()) {
        writeRows(
            module,
            {{col(12), "IF QYZRTS-TERMINAL-ATTACHED"}, {col(14), "MOVE QYZRTS-DISPLAY-ERROR-MAP TO QYZRTS-SVCS-NUM"}});
        servicesRequest(module, __LINE__, {.column = col(14)});
        writeRows(module, {{col(12), "END-IF"}});
    }
    if (appl.isAnyMain())
        codeLine(module, __LINE__, col(12), "MOVE " + uxrAbendStandard + " TO QYZCTL-RETURN-CODE.");
    else
        codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, "QYZREPORT-ERRS-ON-TERMINATN");
}
}  // namespace

bool writesCloseMessageSection(const Gex_Appl& appl) {
    return hasTerminal() && appl.appType() != Gex_Appl::appType_CalledBatch;
}

void Task_GenAppl::genErrorSections() const {
    const Gex_Appl& appl = applInWriting();
    const Enum_System t = runTarget().system;
    if (appl.isAnyMain() && (!taskSet.returnTransID.empty() || taskSet.isAnyTXMR())) writeReturnTransSection();
    if (writesCloseMessageSection(appl)) writeCloseMessageSection();
    // A message-processing program on QDBVS closes and reports through its message queues.
    if (t == SysQDBVS && appl.appType() == Gex_Appl::appType_Main) {
        genQdbErrorSections();
        return;
    }
    if (t != SysRXMDS) writeReportErrorsSection(appl);
}
