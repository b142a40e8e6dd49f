// The main-line of main and main-batch programs on the transaction monitors. Such a program runs
// as one task per terminal interaction: QYZCONTROL joins or sets up the run-time services and runs
// one conversation step, which gathers its input from the communication area or from the data
// passed with a START, performs the application and dispatches its output; QYZTRANSFER-OF-CONTROL
// then ends the task with a RETURN that names the next transaction, or hands control to the
// transaction or program a transfer named.
#include <cstdint>
#include <vector>

#include "appmaps/segmentation_control.h"
#include "appprogram/segmentation_sections.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "services/condition.h"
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
Module module("ZQNAPCIX", "E1");

constexpr unsigned long kControlComment = 8;
constexpr unsigned long kGatherInputComment = 9;
constexpr unsigned long kRetrieveComment = 10;
constexpr unsigned long kProcessInputComment = 11;
// The frame the batch main-line's output section has too.
constexpr unsigned long kDispatchOutputComment = 7;
constexpr unsigned long kTransferComment = 13;

// The facts of the rows.
constexpr When kGenRet = When::fact(0);     // the Control record's GENRET
constexpr When kImmediate = When::fact(1);  // transfers return with IMMEDIATE (GENRET on HXATXMR)
constexpr When kStarted = !kImmediate;      // transfers start the target transaction (every other case)

bool isMain(const Gex_Appl& appl) { return appl.appType() == Gex_Appl::appType_Main; }

// A program that keeps its conversation over several tasks: it starts with a first map or ends
// a task at a segmented converse.
bool keepsConversation(const Gex_Appl& appl) { return appl.hasFirstMap() || appl.usesConverseSeg(); }

// Under GENRET a transfer on HXATXMR ends the task with RETURN ... IMMEDIATE instead of starting
// the target transaction.
bool returnsImmediately() { return taskSet.targetSystem() == SysHXATXMR && taskSet.ctlView().genRet() != 0; }

std::uint32_t rowConditions() {
    return factIf(returnsImmediately(), kImmediate) | factIf(taskSet.ctlView().genRet() != 0, kGenRet);
}

// Whether a transfer asks the monitor first that the target transaction is enabled: always on
// DKWTXMR and HXBTXMR, on HXATXMR only when the Control record asks for it.
bool checksTransactionStatus() {
    return taskSet.targetSystem() != SysHXATXMR || taskSet.ctlView().useTransStatus() != 0;
}
const char* statusWord() { return runTarget().workstation ? "QYZDKW-STATUS" : "QYZBINWK"; }

AString ssmArea() { return AString(ssmAreaLength); }

// The run-time error call: the control block, the error request block and the word the error
// names, if any, under the CALL.
void writeErrorCall(unsigned column, const char* word = nullptr) {
    std::vector<AString> operands;
    if (word != nullptr) operands.emplace_back(word);
    servicesRequest(module, __LINE__,
                    {.operands = operands, .column = col(column), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
}

// The abend of a task that cannot go on; `end` closes the command.
void writeAbend(unsigned column, const AString& code, const char* end = "END-EXEC") {
    codeLine(module, __LINE__, col(column), "EXEC TXMR ABEND");
    codeLine(module, __LINE__, col(column + 2), "ABCODE(\"" + code + "\")");
    codeLine(module, __LINE__, col(column), end);
}

void writeControlSection(const Task_GenAppl& task) {
    sectionHead(module, __LINE__, kControlComment);
    sectionLine(module, __LINE__, "QYZCONTROL");
    writeRows(module, {{col(12), "MOVE EIBFN TO QYZAPP-ENTRY-FUNCTION"},
                                 {col(12), "EXEC TXMR IGNORE CONDITION ERROR"},
                                 {col(12), "END-EXEC"},
                                 {Targets::hostTxmr, 0, col(12), "EXEC TXMR HANDLE ABEND"},
                                 {Targets::hostTxmr, 0, col(14), "PROGRAM(\"UXRESABD\")"},
                                 {Targets::hostTxmr, 0, col(12), "END-EXEC"}});
    codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrTWA, "KQFEIBLK"));
    writeRows(module, {{col(34), "KQFCOMMAREA"},
                                 {col(34), "QYZAPP-PROFILE"},
                                 {col(12), "SET ADDRESS OF QYZRTS-CONTROL-BLOCK"},
                                 {col(14), "TO QYZAPP-RTS-PTR"},
                                 {col(12), "IF NOT QYZRTS-SET"}});
    if (taskSet.isNLSEnabled) {
        const IndentScope insideTheIf = IndentScope::relative(2);
        task.genNlsLink();
    }
    writeRows(module, {{col(14), "SET QYZRTS-IN-NO-INPUT-YET TO TRUE"},
                                 {col(14), "PERFORM QYZAPPL-IDENTIFY"},
                                 {col(14), "SET QYZRTS-INIT-PROFILE TO QYZRTS-CURR-PROFILE"},
                                 {col(12), "ELSE"},
                                 {col(14), "SET QYZAPP-CALLER-PROFILE TO NULL"},
                                 {col(14), "PERFORM QYZAPPL-IDENTIFY"},
                                 {col(12), "END-IF"}});
    for (const char* step : {"QYZEXTERNAL-INITIALIZATION", "QYZAPPLC-SEGMENT-PROCESSING", "QYZTRANSFER-OF-CONTROL"})
        writeRows(module,
                  {{col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"}, {col(14), "PERFORM {step}"}, {col(12), "END-IF"}},
                  {{"step", step}});
    writeRows(module, {{col(12), "IF QYZRTS-TERMINATE-ON-ERROR"},
                                 {col(14), "PERFORM QYZREPORT-ERRS-ON-TERMINATN"},
                                 {col(12), "END-IF"},
                                 {col(12), "PERFORM QYZTXMR-RTS-TERMINATE"},
                                 {col(12), "EXEC TXMR RETURN"},
                                 {col(12), "END-EXEC"}});
    writeAbend(12, uxrAbendTXMRReturn, "END-EXEC.");
    sectionExit(module, __LINE__, "QYZCONTROL");
}

// The working-storage record comes from the data of a START, or from the communication area after
// its segmentation status area when the terminal displayed a map, or from the whole area.
constexpr Row kWorkStorageInputRows[] = {
    {col(14), "ELSE"},
    {col(16), "SET QYZRTS-IN-WSR-REC-PTR TO NULL"},
    {col(16), "MOVE 0 TO QYZRTS-IN-WSR-REC-LEN"},
    {col(14), "END-IF"},
    {col(12), "ELSE"},
    {col(14), "IF QYZRTS-IN-TERMINAL-DISPLAY"},
    {col(16), "IF EIBCALEN > {ssm}"},
    {col(18), "SET QYZRTS-IN-WSR-REC-PTR"},
    {col(19), "TO ADDRESS OF KQFCOMMAREA({user}:1)"},
    {col(18), "COMPUTE QYZRTS-IN-WSR-REC-LEN"},
    {col(26), "= EIBCALEN - {ssm}"},
    // A record returned without a map was saved by the program that transferred.
    {Targets::all, kGenRet, col(18), "IF QYZCOMMAREA-MAP-NAME = LOW-VALUES"},
    {Targets::all, kGenRet, col(20), "SET QYZRTS-IN-WSR-SAVED TO TRUE"},
    {Targets::all, kGenRet, col(18), "END-IF"},
    {col(16), "ELSE"},
    {col(18), "SET QYZRTS-IN-WSR-REC-PTR TO NULL"},
    {col(18), "MOVE 0 TO QYZRTS-IN-WSR-REC-LEN"},
    {col(16), "END-IF"},
    {col(14), "ELSE"},
    {col(16), "SET QYZRTS-IN-WSR-REC-PTR"},
    {col(17), "TO ADDRESS OF KQFCOMMAREA"},
    {col(16), "COMPUTE QYZRTS-IN-WSR-REC-LEN = EIBCALEN"},
    {col(14), "END-IF"},
    {col(12), "END-IF"},
    {col(12), "IF QYZRTS-IN-WSR-REC-PTR NOT = NULL"},
    {col(14), "PERFORM QYZMOVE-TO-PWSR"},
    {col(12), "END-IF"},
};

// A task started with a smaller communication area than the transfers need gets one of that size.
constexpr Row kCommAreaRows[] = {
    {col(12), "IF EIBCALEN < {size}"},
    {col(14), "EXEC TXMR GETMAIN"},
    {col(16), "SET(QYZPOINTER-PTR)"},
    {col(16), "FLENGTH({size})"},
    {col(16), "INITIMG(QYZWRK-INIT-STORAGE)"},
    {col(14), "END-EXEC"},
    {col(14), "SET ADDRESS OF KQFCOMMAREA TO QYZPOINTER-PTR"},
    {col(14), "IF EIBRESP NOT = KQFRESP(NORMAL)"},
};

void writeGatherInputSection(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kGatherInputComment);
    sectionLine(module, __LINE__, "QYZGATHER-INPUT");
    writeRows(module, {{col(12), "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"},
                                 {col(12), "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"},
                                 {col(12), "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"},
                                 {col(12), "MOVE ALL \"N\" TO QYZRTS-SSM-IN-STATUS"}});
    // A main program, and a main-batch program that other programs transfer to, take up the
    // status of the step they continue.
    if (isMain(appl) || appl.hasDXFRWithNoParms) {
        writeRows(module, {{col(12), "PERFORM QYZLOCATE-SSM-CONTROL-RECORD"},
                                     {col(12), "IF QYZRTS-TERMINATE-ON-ERROR"},
                                     {col(14), "GO TO QYZGATHER-INPUT-X"},
                                     {col(12), "END-IF"},
                                     {col(12), "IF QYZRTS-IN-TERMINAL-DISPLAY AND EIBCALEN >= 10"},
                                     {col(14), "MOVE QYZCOMMAREA-MAP-NAME TO QYZCTL-INBOUND-MAP"},
                                     {col(12), "END-IF"}});
        if (appl.usesQYZSEGM || appl.execMode == 1 || appl.hasFirstMap())
            writeRows(module, {{col(12), "IF QYZRTS-IN-HELP-ACTIVE"},
                                         {col(14), "MOVE QYZCOMMAREA-MAP-NAME TO QYZAPP-CURRENT-HELP-MAP"},
                                         {col(12), "END-IF"}});
    }
    writeRows(module, {{col(12), "MOVE ALL \"N\" TO QYZRTS-SSM-STATUS"},
                                 {col(12), "MOVE SPACES TO QYZRTS-QYZMSG"},
                                 {col(12), "MOVE QYZRTS-TRANSACTION TO QYZRTS-TGT-TRANSACTION"},
                                 {col(12), "IF NOT QYZRTS-TERMINATE-ON-ERROR"},
                                 {col(15), "AND QYZRTS-IN-CONTEXT-NOT-SAVED"},
                                 {col(16), "PERFORM QYZINITIALIZE-STORAGE"}});
    if (appl.hasAnyMapIO()) codeLine(module, __LINE__, col(16), "PERFORM QYZINITIALIZE-MAPS");
    writeRows(module, {{col(12), "ELSE"},
                                 {col(14), "MOVE EIBTRNID TO QYZSEGTR"},
                                 {col(12), "END-IF"},
                                 {col(12), "IF EIBCALEN = 0"},
                                 {col(14), "IF QYZRTS-IN-START-WITH-DATA"},
                                 {Targets::hostTxmr, 0, col(16), "OR QYZRTS-IN-START-NO-DATA"},
                                 {col(16), "PERFORM QYZRETRIEVE-SD-DATA"},
                                 {col(16), "IF QYZRTS-TERMINATE-ON-ERROR"},
                                 {col(18), "GO TO QYZGATHER-INPUT-X"},
                                 {col(16), "END-IF"}});
    if (appl.workStorRecord != nullptr) {
        const Fill fills[] = {{"ssm", ssmArea()}, {"user", AString(ssmAreaLength + 1)}};
        writeRows(module, kWorkStorageInputRows, fills, rowConditions());
    } else {
        writeRows(module, {{col(14), "END-IF"},
                                     {col(12), "END-IF"},
                                     {col(12), "SET QYZRTS-IN-WSR-REC-PTR TO NULL"},
                                     {col(12), "MOVE 0 TO QYZRTS-IN-WSR-REC-LEN"}});
    }
    if (appl.maxCommArea > 0) {
        const Fill fills[] = {{"size", AString(appl.maxCommArea)}};
        writeRows(module, kCommAreaRows, fills);
        writeAbend(16, uxrAbendTXMR);
        writeRows(module, {{col(14), "END-IF"}, {col(12), "END-IF"}});
    }
    // The restores are performed where the segmentation control writes them.
    if (writesSegmentationSection(appl, SegmentationSection::restoreWs)) {
        writeRows(module,
                  {{col(12), "IF QYZRTS-IN-CONTEXT-SAVED"}, {col(14), "PERFORM QYZRESTORE-WS"}, {col(12), "ELSE"}});
        if (writesSegmentationSection(appl, SegmentationSection::restoreStorage))
            writeRows(module, {{col(14), "IF QYZRTS-IN-XFER-MAP-SAVED"},
                                         {col(16), "PERFORM QYZRESTORE-STORAGE"},
                                         {col(14), "END-IF"}});
        writeRows(module, {{col(14), "PERFORM QYZREFRESH-STORAGE"}, {col(12), "END-IF"}});
    } else {
        codeLine(module, __LINE__, col(12), "PERFORM QYZREFRESH-STORAGE");
    }
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, "QYZGATHER-INPUT");
}

// The data of a START; on the host monitors also the terminal that started the task, which
// becomes the destination.
void writeRetrieveSection() {
    sectionHead(module, __LINE__, kRetrieveComment);
    sectionLine(module, __LINE__, "QYZRETRIEVE-SD-DATA");
    writeRows(module, {{col(12), "EXEC TXMR RETRIEVE"},
                                 {col(14), "SET(QYZRTS-IN-WSR-REC-PTR)"},
                                 {col(14), "LENGTH(QYZTXMR-TMP-2BYTE-COMP)"},
                                 {Targets::hostTxmr, 0, col(14), "RTERMID(QYZCHRWK8)"},
                                 {col(12), "END-EXEC"},
                                 {col(12), "MOVE QYZTXMR-TMP-2BYTE-COMP TO QYZRTS-IN-WSR-REC-LEN"},
                                 {col(12), "IF EIBRESP NOT = KQFRESP(NORMAL)"},
                                 {col(14), "AND EIBRESP NOT = KQFRESP(ENDDATA)"},
                                 {Targets::hostTxmr, 0, col(14), "AND EIBRESP NOT = KQFRESP(ENVDEFERR)"},
                                 {col(14), "MOVE 231 TO QYZRTS-ERROR-NUM"}});
    writeErrorCall(14);
    writeRows(module, {{Targets::hostTxmr, 0, col(14), "GO TO QYZRETRIEVE-SD-DATA-X"},
                                 {Targets::hostTxmr, 0, col(12), "END-IF"},
                                 {Targets::hostTxmr, 0, col(12), "IF EIBRESP = KQFRESP(NORMAL)"},
                                 {Targets::hostTxmr, 0, col(14), "AND QYZCHRWK8(1:4) NOT = LOW-VALUES"},
                                 {Targets::hostTxmr, 0, col(14), "MOVE QYZCHRWK8 TO QYZDESTP"},
                                 {Targets::hostTxmr, 0, col(14), "MOVE QYZCHRWK8 TO QYZRTS-INIT-QYZDESTP"},
                                 {col(12), "END-IF"},
                                 {col(12), "IF QYZRTS-IN-WSR-REC-LEN > 0"},
                                 {col(14), "SET QYZRTS-IN-WSR-SAVED TO TRUE"},
                                 {col(12), "END-IF."}});
    sectionExit(module, __LINE__, "QYZRETRIEVE-SD-DATA");
}

void writeProcessInputSection() {
    sectionHead(module, __LINE__, kProcessInputComment);
    sectionLine(module, __LINE__, "QYZPROCESS-INPUT-MESSAGE");
    writeRows(module, {{col(12), "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"},
                                 {col(12), "PERFORM QYZPERFORM-APPLICATION."}});
    sectionExit(module, __LINE__, "QYZPROCESS-INPUT-MESSAGE");
}

// The record of a transfer goes into the communication area: whole for a START; for a RETURN
// IMMEDIATE after the segmentation status area, unless a transfer without parameters passes it.
constexpr Row kRecordMoveRows[] = {
    {col(14), "SET ADDRESS OF QYZCTL-IO-AREA"},
    {col(15), "TO QYZRTS-DXFR-XFER-REC-PTR"},
    {Targets::all, kImmediate, col(14), "IF QYZRTS-DXFR"},
    {Targets::all, kImmediate, col(16), "MOVE QYZCTL-IO-DATA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
    {Targets::all, kImmediate, col(18), "TO QYZCOMMAREA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
    {Targets::all, kImmediate, col(14), "ELSE"},
    {Targets::all, kImmediate, col(16), "MOVE QYZCTL-IO-DATA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
    {Targets::all, kImmediate, col(18), "TO QYZCOMMAREA-USER-AREA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
    {Targets::all, kImmediate, col(16), "COMPUTE QYZRTS-DXFR-XFER-REC-LEN"},
    {Targets::all, kImmediate, col(21), "= QYZRTS-DXFR-XFER-REC-LEN + {ssm}"},
    {Targets::all, kImmediate, col(14), "END-IF"},
    {Targets::all, kStarted, col(14), "MOVE QYZCTL-IO-DATA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
    {Targets::all, kStarted, col(16), "TO QYZCOMMAREA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
};

void writeRecordMoves() {
    const Fill fills[] = {{"ssm", ssmArea()}};
    writeRows(module, kRecordMoveRows, fills, rowConditions());
}

// The communication area is cleared for the record of a transfer, as far as transfers use it.
void writeCommAreaClear(const Gex_Appl& appl) {
    if (appl.maxCommArea == 0) return;
    codeLine(module, __LINE__, col(14), "MOVE LOW-VALUES TO KQFCOMMAREA(1:" + AString(appl.maxCommArea) + ")");
}

void writeDispatchOutputSection(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kDispatchOutputComment);
    sectionLine(module, __LINE__, "QYZDISPATCH-OUTPUT");
    codeLine(module, __LINE__, col(12), appl.hasDXFRWithNoParms ? "IF (QYZRTS-XFER OR QYZRTS-DXFR)" : "IF QYZRTS-XFER");
    if (appl.hasXFERWithMap()) {
        // The map's transfer keeps the record after the segmentation status area and sets the
        // status that tells its target the map was saved.
        codeLine(module, __LINE__, col(14), "OR QYZRTS-XFER-WITH-MAP");
        writeCommAreaClear(appl);
        writeRows(module,
                  {{col(14), "IF QYZRTS-XFER-WITH-MAP"},
                   {col(16), "IF QYZRTS-DXFR-XFER-REC-LEN > 0"},
                   {col(18), "SET ADDRESS OF QYZCTL-IO-AREA"},
                   {col(19), "TO QYZRTS-DXFR-XFER-REC-PTR"},
                   {col(18), "SET QYZRTS-WSR-SAVED TO TRUE"},
                   {col(18), "MOVE QYZCTL-IO-DATA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
                   {col(20), "TO QYZCOMMAREA-USER-AREA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
                   {col(16), "END-IF"},
                   {col(16), "COMPUTE QYZRTS-DXFR-XFER-REC-LEN"},
                   {col(23), "= QYZRTS-DXFR-XFER-REC-LEN + {ssm}"}},
                  {{"ssm", ssmArea()}});
        if (writesSsmEstablishSection(appl)) codeLine(module, __LINE__, col(16), "PERFORM QYZESTABLISH-SSM-STATUS");
        writeRows(module, {{col(14), "ELSE"}, {col(16), "IF QYZRTS-DXFR-XFER-REC-LEN > 0"}});
        {
            const IndentScope insideTheElse = IndentScope::relative(4);
            writeRecordMoves();
        }
        writeRows(module, {{col(16), "END-IF"}, {col(14), "END-IF"}});
    } else {
        codeLine(module, __LINE__, col(14), "AND QYZRTS-DXFR-XFER-REC-LEN > 0");
        writeCommAreaClear(appl);
        writeRecordMoves();
    }
    writeRows(module, {{col(12), "ELSE"},
                                 {col(14), "IF QYZRTS-QYZCLOS AND QYZRTS-TERMINAL-ATTACHED"},
                                 {col(16), "PERFORM QYZSEND-QYZCLOSE-MESSAGE"}});
    if (isMain(appl) && keepsConversation(appl))
        writeRows(module, {{col(14), "ELSE"}, {col(16), "PERFORM QYZESTABLISH-SSM-STATUS"}});
    writeRows(module, {{col(14), "END-IF"}, {col(12), "END-IF."}});
    sectionExit(module, __LINE__, "QYZDISPATCH-OUTPUT");
}

// 9179 for a transfer that the program's own logic asked for without a statement line, 8179 for
// the transfer statement of a process.
void writeErrorNumberChoice() {
    writeRows(module, {{col(16), "IF QYZRTS-PRC-NUM = 0"},
                                 {col(18), "MOVE 9179 TO QYZRTS-ERROR-NUM"},
                                 {col(16), "ELSE"},
                                 {col(18), "MOVE 8179 TO QYZRTS-ERROR-NUM"},
                                 {col(16), "END-IF"}});
}

// The test that the transaction a task hands over to is enabled; a failure reports the error
// and leaves the transfer.
enum class NotEnabledError { segment, byStatement };
void writeStatusCheck(const char* transaction, NotEnabledError error) {
    writeRows(module,
              {{col(14), "EXEC TXMR INQUIRE TRANSACTION({transaction})"},
               {col(16), "STATUS({word})"},
               {col(14), "END-EXEC"},
               {col(14), "IF (EIBRESP NOT = KQFRESP(NORMAL))"},
               {col(16), "OR ({word} NOT = KQFVALUE(ENABLED))"}},
              {{"transaction", transaction}, {"word", statusWord()}});
    if (error == NotEnabledError::segment)
        codeLine(module, __LINE__, col(16), "MOVE 9179 TO QYZRTS-ERROR-NUM");
    else
        writeErrorNumberChoice();
    writeErrorCall(16, transaction);
    writeRows(module, {{col(16), "GO TO QYZTRANSFER-OF-CONTROL-X"}, {col(14), "END-IF"}});
}

// The end of the task that names the next transaction and passes it the communication area.
void writeReturnWithCommArea(const char* transaction, const AString& length) {
    writeRows(module,
              {{col(14), "PERFORM QYZTXMR-RTS-TERMINATE"},
               {col(14), "EXEC TXMR RETURN TRANSID({transaction})"},
               {col(16), "COMMAREA(KQFCOMMAREA)"},
               {col(16), "LENGTH({length})"},
               {col(14), "END-EXEC"}},
              {{"transaction", transaction}, {"length", length}});
    writeAbend(14, uxrAbendTXMRReturn);
}

// A. The conversation goes on in the next task of the segment transaction.
void writeConversationBlock() {
    writeRows(module, {{col(12), "IF QYZRTS-CONVERSE OR"},
                                 {col(15), "QYZRTS-HELP-MAP OR"},
                                 {col(15), "QYZRTS-HELP-REDISPLAY OR"},
                                 {col(15), "QYZRTS-1ST-MAP-EDIT-ERROR OR"},
                                 {col(15), "QYZRTS-ERR-REDISPLAY"}});
    if (checksTransactionStatus()) writeStatusCheck("QYZSEGTR", NotEnabledError::segment);
    writeReturnWithCommArea("QYZSEGTR", ssmArea());
    codeLine(module, __LINE__, col(12), "END-IF");
}

// B. A transfer with a map passes the map's status and the record in the communication area.
void writeMapTransferBlock() {
    codeLine(module, __LINE__, col(12), "IF QYZRTS-XFER-WITH-MAP");
    if (checksTransactionStatus()) writeStatusCheck("QYZRTS-TGT-TRANSACTION", NotEnabledError::byStatement);
    writeRows(module, {{col(14), "MOVE QYZRTS-DXFR-XFER-REC-LEN"}, {col(19), "TO QYZTXMR-TMP-2BYTE-COMP"}});
    writeReturnWithCommArea("QYZRTS-TGT-TRANSACTION", "QYZTXMR-TMP-2BYTE-COMP");
    codeLine(module, __LINE__, col(12), "END-IF");
}

// The transfer of a record: returned with the communication area, or started with it as data.
void writeRecordTransfer() {
    if (returnsImmediately()) {
        writeRows(module, {{col(16), "MOVE QYZRTS-DXFR-XFER-REC-LEN"},
                                     {col(21), "TO QYZTXMR-TMP-2BYTE-COMP"},
                                     {col(16), "EXEC TXMR RETURN TRANSID(QYZRTS-TGT-TRANSACTION)"},
                                     {col(18), "COMMAREA(KQFCOMMAREA)"},
                                     {col(18), "LENGTH(QYZTXMR-TMP-2BYTE-COMP)"},
                                     {col(18), "IMMEDIATE"},
                                     {col(16), "END-EXEC"}});
        writeAbend(16, uxrAbendTXMRReturn);
        return;
    }
    writeRows(module, {{col(16), "MOVE QYZRTS-DXFR-XFER-REC-LEN"},
                                 {col(18), "TO QYZTXMR-TMP-2BYTE-COMP"},
                                 {col(16), "EXEC TXMR START TRANSID(QYZRTS-TGT-TRANSACTION)"},
                                 {col(18), "FROM(KQFCOMMAREA)"},
                                 {col(18), "LENGTH(QYZTXMR-TMP-2BYTE-COMP)"},
                                 {col(18), "TERMID(EIBTRMID)"},
                                 {col(16), "END-EXEC"},
                                 {col(16), "IF EIBRESP NOT = KQFRESP(NORMAL)"},
                                 {col(18), "MOVE 8179 TO QYZRTS-ERROR-NUM"}});
    writeErrorCall(18, "QYZRTS-TGT-TRANSACTION");
    codeLine(module, __LINE__, col(16), "END-IF");
}

// The transfer without a record.
void writePlainTransfer() {
    if (returnsImmediately()) {
        writeRows(module, {{col(14), "EXEC TXMR RETURN TRANSID(QYZRTS-TGT-TRANSACTION)"},
                                     {col(16), "IMMEDIATE"},
                                     {col(14), "END-EXEC"}});
        writeAbend(14, uxrAbendTXMRReturn);
        return;
    }
    writeRows(module, {{col(14), "EXEC TXMR START TRANSID(QYZRTS-TGT-TRANSACTION)"},
                                 {col(16), "TERMID(EIBTRMID)"},
                                 {col(14), "END-EXEC"},
                                 {col(14), "IF EIBRESP NOT = KQFRESP(NORMAL)"}});
    writeErrorNumberChoice();
    writeErrorCall(16, "QYZRTS-TGT-TRANSACTION");
    codeLine(module, __LINE__, col(14), "END-IF");
}

// C. A transfer to another transaction.
void writeTransferBlock(const Gex_Appl& appl) {
    codeLine(module, __LINE__, col(12), "IF QYZRTS-XFER");
    if (returnsImmediately()) {
        if (taskSet.ctlView().useTransStatus() != 0)
            writeStatusCheck("QYZRTS-TGT-TRANSACTION", NotEnabledError::byStatement);
        codeLine(module, __LINE__, col(14), "PERFORM QYZTXMR-RTS-TERMINATE");
    }
    if (appl.hasXFERWithRecordOnly) {
        codeLine(module, __LINE__, col(14), "IF QYZRTS-DXFR-XFER-REC-LEN > 0");
        writeRecordTransfer();
        codeLine(module, __LINE__, col(14), "ELSE");
        {
            const IndentScope insideTheElse = IndentScope::relative(2);
            writePlainTransfer();
        }
        codeLine(module, __LINE__, col(14), "END-IF");
    } else {
        writePlainTransfer();
    }
    codeLine(module, __LINE__, col(12), "END-IF");
}

// Before a transfer of control to a program that is not generated the run-time services end;
// inside the generated programs the next one goes on with them.
void writeTransferSwitch() {
    writeRows(module, {{col(16), "IF QYZRTS-XFER-DXFR-TO-NON-GEX"},
                                 {col(18), "PERFORM QYZTXMR-RTS-TERMINATE"},
                                 {col(16), "ELSE"},
                                 {col(18), "SET QYZRTS-EXECUTE TO TRUE"},
                                 {col(18), "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"},
                                 {col(16), "END-IF"}});
}

// D. A transfer without parameters hands control to the program it named, with the record in the
// communication area when it has one.
void writeDxfrBlock() {
    writeRows(module, {{col(12), "IF QYZRTS-DXFR"},
                                 {col(14), "SET QYZRTS-IN-DXFR TO TRUE"},
                                 {col(14), "MOVE QYZAPP-SYNC-DXFRS-SW TO QYZRTS-INI-SYNC-DXFRS-SW"},
                                 {col(14), "MOVE QYZAPP-PSBNAME TO QYZRTS-GEN-PSB-NAME"}});
    if (runTarget().hostMonitor) {
        // A commit point before leaving: for every transfer under SYNCDXFR, else before leaving
        // the generated programs.
        codeLine(module, __LINE__, col(14), "IF QYZRTS-PSB-PTR NOT = NULLS");
        if (taskSet.ctlView().useSyncOnDXFR() == 0)
            codeLine(module, __LINE__, col(16), "AND QYZRTS-XFER-DXFR-TO-NON-GEX");
        servicesRequest(module, __LINE__, {.service = "QYZRTS-COMMIT", .column = col(16)});
        codeLine(module, __LINE__, col(14), "END-IF");
    }
    writeRows(module, {{col(14), "IF QYZRTS-DXFR-XFER-REC-LEN > 0"},
                                 {col(16), "MOVE QYZRTS-DXFR-XFER-REC-LEN"},
                                 {col(18), "TO QYZTXMR-TMP-2BYTE-COMP"}});
    writeTransferSwitch();
    writeRows(module, {{col(16), "EXEC TXMR XCTL PROGRAM(QYZRTS-DXFR-APPLID)"},
                                 {col(18), "COMMAREA(KQFCOMMAREA)"},
                                 {col(18), "LENGTH(QYZTXMR-TMP-2BYTE-COMP)"},
                                 {col(16), "END-EXEC"},
                                 {col(14), "ELSE"}});
    writeTransferSwitch();
    writeRows(module, {{col(16), "EXEC TXMR XCTL PROGRAM(QYZRTS-DXFR-APPLID)"},
                                 {col(16), "END-EXEC"},
                                 {col(14), "END-IF"},
                                 {col(14), "IF EIBRESP NOT = KQFRESP(NORMAL)"},
                                 {col(16), "MOVE 9029 TO QYZRTS-ERROR-NUM"}});
    writeErrorCall(16, "QYZRTS-DXFR-APPLID");
    writeRows(module, {{col(14), "END-IF"}, {col(12), "END-IF"}});
}

void writeTransferOfControlSection(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kTransferComment);
    sectionLine(module, __LINE__, "QYZTRANSFER-OF-CONTROL");
    if (keepsConversation(appl)) writeConversationBlock();
    if (appl.hasXFERWithMap()) writeMapTransferBlock();
    writeTransferBlock(appl);
    if (appl.hasDXFRWithNoParms) writeDxfrBlock();
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, "QYZTRANSFER-OF-CONTROL");
}
}  // namespace

void Task_GenAppl::genTxmrMainline() const {
    const Gex_Appl& appl = applInWriting();
    writeControlSection(*this);
    genIdentifySections();
    genInitializeSections();
    genSegmentationSections();
    writeGatherInputSection(appl);
    writeRetrieveSection();
    writeProcessInputSection();
    genControlSections();
    writeDispatchOutputSection(appl);
    genErrorSections();
    writeTransferOfControlSection(appl);
}
