// The section QYZCLOSE-ALL-PRT-MAPS, which closes every print destination the mapping program
// still has open: destination kind by kind it walks the chains of open destinations that the
// run-time keeps (spool files and temporary-storage queues, the sequential file of DKWTXMR, the
// dynamically allocated sequential files) and closes each through the print services' close
// sections, then closes the open destinations of the line-count table and empties it. Each kind
// is there under the same target and options as the print services that open it.
#include <cstdint>
#include <ostream>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "mapgroup/print_control_blocks.h"
#include "mapgroup/print_services.h"
#include "model/map_group.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPCLO", "C0");

constexpr unsigned long kCloseAllComment = 165;
constexpr const char* kSectionName = "QYZCLOSE-ALL-PRT-MAPS";

// The request for the first open destination of a chain ({k} names its blocks), and the way out
// when the run-time asks to end the run.
void firstOpenRequest(const AString& kind, unsigned column) {
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-GET-OPEN-FIB", .operands = {"QYZ" + kind + "-QYZPRINT-CONTROL"}, .column = col(column)});
    writeLines(module,
               {{col(column), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
                {col(column + 2), "GO TO QYZTERMINATE"},
                {col(column), "END-IF"}});
}

// The blocks of the destination a chain's pointer holds are addressed from it, written from
// column 12 and moved right by the indent of the caller.
constexpr Row kAddressRows[] = {
    {col(12), "IF QYZ{k}-QYZPRINT-FIB-PTR NOT = NULL"},
    {col(14), "SET ADDRESS OF QYZ{k}I-QYZPRINT-CONTROL"},
    {col(16), "TO QYZ{k}-QYZPRINT-FIB-PTR"},
    {col(14), "SET ADDRESS OF QYZ{k}X-QYZPRINT-CONTROL"},
    {col(16), "TO QYZ{k}I-QYZPRINT-XCB-PTR"},
};
void addressFromChain(const AString& kind, unsigned indent) {
    const IndentScope scope = IndentScope::relative(indent);
    const Fill fills[] = {{"k", kind}};
    writeRows(module, kAddressRows, fills);
}

// Spool files and temporary-storage queues: the first open one, then close and take the next.
void genQueueChain(const AString& kind) {
    codeLine(module, __LINE__, col(12), "IF QYZ" + kind + "-QYZPRINT-FIB-PTR = NULLS");
    firstOpenRequest(kind, 14);
    addressFromChain(kind, 2);
    writeLines(module, {{col(14), "END-IF"}, {col(12), "END-IF"}});
    writeLines(module,
               {{col(12), "PERFORM UNTIL QYZ" + kind + "-QYZPRINT-FIB-PTR = NULL"},
                {col(14), "MOVE QYZ" + kind + "X-QYZPRINT-QYZDEST TO QYZMSR-QYZDESTP-NAME"},
                {col(14), "PERFORM QYZCLOSE-" + kind + "-QYZPRINT-SOFT"}});
    firstOpenRequest(kind, 14);
    addressFromChain(kind, 2);
    writeLines(module, {{col(14), "END-IF"}, {col(12), "END-PERFORM"}});
}

// The sequential file of DKWTXMR, whose blocks the run-time holds.
void genDkwtxmrFileRequest() {
    codeLine(module, __LINE__, col(12), "IF QYZFILE-QYZPRINT-FIB-PTR = NULLS");
    firstOpenRequest("FILE", 14);
    codeLine(module, __LINE__, col(12), "END-IF");
}

// The sequential print file; on DKWTXMR only when the run-time had one open.
void genSequentialFile() {
    const bool dkwtxmr = runTarget().workstation;
    if (dkwtxmr) addressFromChain("FILE", 0);
    {
        const IndentScope scope = IndentScope::relative(dkwtxmr ? 2 : 0);
        writeLines(module,
                   {{col(12), "IF NOT " + taskSet.strFileX + "-QYZPRINT-CLOSED"},
                    {col(14), "PERFORM QYZCLOSE-SEQ-QYZPRINT-HARD"},
                    {col(12), "END-IF"}});
    }
    if (dkwtxmr) codeLine(module, __LINE__, col(12), "END-IF");
}

// The dynamically allocated sequential files, each closed softly until none is open.
void genDynamicSequentialFiles() {
    writeLines(module,
               {{col(12), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
                {col(12), "PERFORM UNTIL"},
                {col(14), "(QYZSEQRS-QYZPRINT-SOFT-OPEN = ZERO"},
                {col(14), "OR QYZSEQRS-QYZPRINT-FIB-PTR = NULL)"},
                {col(14), "MOVE QYZSEQRSX-QYZPRINT-QYZDEST TO QYZMSR-QYZDESTP-NAME"},
                {col(14), "PERFORM QYZCLOSE-DYN-SEQ-QYZPRINT-SF"},
                {col(14), "IF QYZSEQRS-QYZPRINT-SOFT-OPEN > ZERO"}});
    firstOpenRequest("SEQRS", 16);
    addressFromChain("SEQRS", 4);
    writeLines(module, {{col(16), "END-IF"}, {col(14), "END-IF"}, {col(12), "END-PERFORM"}});
}

// The destinations of the line-count table: message queues in the message-queue form, LSQF
// files otherwise, whose line the address service addresses (RXMDS prints to no LSQF file).
constexpr When kMessageQueues = When::fact(0);
constexpr When kLsqfFiles = !kMessageQueues;
constexpr TargetSet kAll = Targets::all;
constexpr Row kLineCountRows[] = {
    {col(12), "IF QYZRTS-PRT-DEST-PTR NOT = NULL"},
    {col(14), "SET ADDRESS OF QYZLINECNT-TABLE TO QYZRTS-PRT-DEST-PTR"},
    {col(14), "PERFORM WITH TEST BEFORE"},
    {col(18), "VARYING QYZLINECNT-INDEX FROM 1 BY 1"},
    {col(21), "UNTIL QYZLINECNT-INDEX > QYZLINECNT-CURRENT-SIZE"},
    {col(16), "IF QYZLINECNT-OPEN(QYZLINECNT-INDEX)"},
    {col(18), "SET QYZLINECNT-CURRENT-INDEX TO QYZLINECNT-INDEX"},
    {col(18), "SET ADDRESS OF QYZPRINT-LAST-LINE-PRINTED"},
    {col(20), "TO ADDRESS OF"},
    {col(22), "QYZLINECNT-LAST-PRINTED(QYZLINECNT-INDEX)"},
    {kAll, kMessageQueues, col(18), "SET ADDRESS OF QYZPCB-TP-ALT TO QYZMSR-DEST-PCB"},
    {kAll, kMessageQueues, col(18), "MOVE QYZLINECNT-DEST(QYZLINECNT-INDEX)"},
    {kAll, kMessageQueues, col(20), "TO QYZMSGQ-QYZPRINT-QYZDESTP"},
    {kAll, kMessageQueues, col(18), "PERFORM QYZPRINT-PREP-MSGQ"},
    {kAll, kMessageQueues, col(18), "PERFORM QYZPRINT-FMW-FORM-FEED"},
    {kAll, kLsqfFiles, col(18), "SET ADDRESS OF QYZPCB-LSQF"},
    {kAll, kLsqfFiles, col(20), "TO QYZLINECNT-DEST(QYZLINECNT-INDEX)"},
    {kAll, kLsqfFiles, col(18), "IF NOT QYZLSQF-QYZPRINT-CLOSED"},
    {kAll, kLsqfFiles, col(20), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
    {kAll, kLsqfFiles, col(20), "CALL {adr} USING QYZPRINT-ASAONLY-LINE"},
    {kAll, kLsqfFiles, col(52), "QYZLINE-PTR"},
    {kAll, kLsqfFiles, col(20), "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"},
    {kAll, kLsqfFiles, col(20), "MOVE +1 TO QYZPRINT-SKIP-COUNT"},
    {kAll, kLsqfFiles, col(20), "PERFORM QYZPRINT-LSQF-FORM-FEED"},
    {kAll, kLsqfFiles, col(20), "PERFORM QYZCLOSE-LSQF-QYZPRINT-HARD"},
    {kAll, kLsqfFiles, col(18), "END-IF"},
    {col(18), "SET QYZLINECNT-CLOSED(QYZLINECNT-INDEX) TO TRUE"},
    {col(16), "END-IF"},
    {col(14), "END-PERFORM"},
    {col(14), "MOVE ZERO TO QYZLINECNT-CURRENT-SIZE"},
    {col(12), "END-IF"},
};
}  // namespace

void Task_GenMapGroup::genMspCloseAllPrintMaps() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genMspCloseAllPrintMaps()" << std::endl;
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    if (pMapGroup->hasPrintMaps) {
        const ControlRecordView control = taskSet.ctlView();
        const bool messageQueue = mspKind() == MspMessageQueue;
        const bool lsqf = print_control_blocks::hasLsqfBlock(*this);
        sectionHead(module, __LINE__, kCloseAllComment);
        sectionLine(module, __LINE__, kSectionName);
        if (runTarget().hostMonitor) {
            genQueueChain("SPOOL");
            genQueueChain("TSQ");
        }
        if (runTarget().workstation) genDkwtxmrFileRequest();
        if (!messageQueue && (control.genMspSeq() != 0 || runTarget().workstation)) {
            genSequentialFile();
            if (print_control_blocks::hasSequentialServicesBlock(*this)) genDynamicSequentialFiles();
        }
        if (lsqf || messageQueue) {
            const Fill fills[] = {{"adr", quotedLiteral(taskSet.uxrADR, '"')}};
            writeRows(module, kLineCountRows, fills, factIf(messageQueue, kMessageQueues));
        }
        codeLine(module, __LINE__, col(12), "CONTINUE.");
        sectionExit(module, __LINE__, kSectionName);
    }
    ZQN_TRACE(module, 1) << "Leaving Task_GenMapGroup::genMspCloseAllPrintMaps()" << std::endl;
}
