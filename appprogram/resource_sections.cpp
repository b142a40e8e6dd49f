// The sections with which a generated program gives back what it holds when it ends or returns to
// its caller: the resource schedule of a called program, the clean-up that closes its files,
// cursors, static calls and called programs, the release of its tables and of the print maps, the
// transaction monitor's run-time termination, and the section that traces each statement.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "appprogram/program_unit.h"
#include "driver/link_entries.h"
#include "driver/option_enums.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/psb.h"
#include "model/quoted_text.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/sequence.h"

namespace {
Module module("ZQNAPTRM", "C6");

constexpr unsigned long kScheduleComment = 135;
constexpr unsigned long kCleanupComment = 136;
constexpr unsigned long kCloseCursorsComment = 137;
constexpr unsigned long kTableCleanupComment = 138;
constexpr unsigned long kPrintMapCleanupComment = 139;
constexpr std::uint32_t kStatementTrace = 4;

Enum_System target() { return taskSet.targetSystem(); }
bool isRxmds() { return target() == SysRXMDS; }
bool isTxmr() { return taskSet.isAnyTXMR(); }
bool isQdb() { return taskSet.isAnyQDB(); }

void line(unsigned long lineNo, unsigned column, const AString& text) { programLine(module, lineNo, column, text); }
void rows(unsigned long lineNo, std::initializer_list<ProgramRow> block) { programRows(module, lineNo, block); }

AString quoted(const AString& text) { return quotedLiteral(text, '"'); }

// The request of the run-time services whose number was moved to QYZRTS-SVCS-NUM.
void servicesCall(unsigned long lineNo) {
    line(lineNo, 12, "CALL " + quoted(taskSet.uxrSVC) + " USING QYZRTS-CONTROL-BLOCK");
    line(lineNo, 34, "QYZRTS-REQUEST-BLOCK");
}

// "CONTINUE." ends the section's last sentence; the exit paragraph follows.
void closingLines(unsigned long lineNo, const char* section) {
    line(lineNo, 12, "CONTINUE.");
    programSectionExit(module, lineNo, section);
}

// The SQL row records with cursors, in record-list order.
std::vector<const Gex_Record*> cursorRecords() {
    std::vector<const Gex_Record*> records;
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list))
        if (record->recordType == RecSQLROW && record->sqlCursors.count > 0) records.push_back(record);
    return records;
}

// A file the program opens and must give back: one the application uses that is neither a
// transient-data queue nor a message queue, which it never closes itself.
bool givesBack(const Gex_File& file) {
    const FileKind kind = file.fileType;
    return file.isUsed && kind != FileTDQueue && kind != FileSingleSegQueue && kind != FileMultiSegQueue;
}

// The LSQF files of one PCB share the extended control block named after the PCB's number, 0
// for the I/O PCB.
AString lsqfKey(const Gex_File& file) { return AString(file.pcbNumber) + "LSQF"; }

AString xcbKey(const Gex_File& file) { return file.fileType == FileLSQF ? lsqfKey(file) : file.genName(); }

// An open file whose use count is 1 is closed softly; otherwise it loses one user.
void writeUseCount(const Gex_File& file) {
    const AString& f = file.genName();
    const AString k = xcbKey(file);
    line(__LINE__, 12, "IF QYZFILE-" + f + "-OPEN");
    line(__LINE__, 14, "IF QYZFILEX-" + k + "-USE-COUNT = +1");
    line(__LINE__, 17, "PERFORM QYZCLOSE-" + f + "-SOFT");
    line(__LINE__, 14, "ELSE");
    line(__LINE__, 17, "COMPUTE QYZFILEX-" + k + "-USE-COUNT =");
    line(__LINE__, 19, "QYZFILEX-" + k + "-USE-COUNT - 1");
    line(__LINE__, 14, "END-IF");
    line(__LINE__, 12, "END-IF");
}

// The unschedule request, made only when every cursor is closed and, with static calls, when the
// program's entry of the resource control table holds no static control block.
void writeUnschedule(const Gex_Appl& appl, const std::vector<const Gex_Record*>& cursors) {
    const bool withCursors = !cursors.empty();
    if (withCursors) {
        for (const Gex_Record* record : cursors)
            if (record == cursors.front())
                line(__LINE__, 12, "IF QYZCRS-" + record->genName() + "-CLOS");
            else
                line(__LINE__, 15, "AND QYZCRS-" + record->genName() + "-CLOS");
        gen.pushRelativeIndent(2);
    }
    if (appl.hasStaticCall) {
        rows(__LINE__, {{12, "IF QYZAPP-CURRENT-RSCT-IDX > ZERO"},
                        {14, "SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"},
                        {14, "IF QYZRSC-FIRST-SCB-PTR(QYZAPP-CURRENT-RSCT-IDX) = NULLS"}});
        gen.pushRelativeIndent(4);
    }
    if (withCursors || appl.hasStaticCall) {
        line(__LINE__, 12, "MOVE QYZRTS-UNSCHEDULE TO QYZRTS-SVCS-NUM");
        servicesCall(__LINE__);
    }
    if (appl.hasStaticCall) {
        gen.popIndent();
        rows(__LINE__, {{14, "END-IF"}, {12, "END-IF"}});
    }
    if (withCursors) {
        gen.popIndent();
        line(__LINE__, 12, "END-IF");
    }
}

// The midrange target keeps no use counts and unschedules through its clean-up alone; a cursor
// test there would guard nothing, so it is not written either.
void writeSchedule(const Gex_Appl& appl, const std::vector<const Gex_Record*>& cursors) {
    programSectionHead(module, __LINE__, kScheduleComment);
    rows(__LINE__, {{8, "QYZRESRC-SCHEDULE SECTION."}, {12, "MOVE \"QYZRESRC-SCHED\" TO QYZRTS-PRC-NAME"}});
    if (isRxmds()) {
        line(__LINE__, 12, "PERFORM QYZRESRC-CLEANUP");
        closingLines(__LINE__, "QYZRESRC-SCHEDULE");
        return;
    }
    rows(__LINE__, {{12, "IF QYZAPP-CALLER-PROFILE IS EQUAL TO NULL"},
                    {14, "PERFORM QYZRESRC-CLEANUP"},
                    {14, "GO TO QYZRESRC-SCHEDULE-X"},
                    {12, "END-IF"}});
    if (appl.hasTerminalMapIO) {
        line(__LINE__, 12, "MOVE QYZRTS-FREE-MAP-STORAGE TO QYZRTS-SVCS-NUM");
        servicesCall(__LINE__);
    }
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (givesBack(*file)) writeUseCount(*file);
    writeUnschedule(appl, cursors);
    closingLines(__LINE__, "QYZRESRC-SCHEDULE");
}

bool writesCleanup(const Gex_Appl& appl) {
    if (appl.isAnyCalled()) return true;
    if (target() == SysQDBVS) return appl.hasDXFRWithNoParms;
    if (isTxmr()) return appl.hasDXFRWithNoParms || appl.hasCallAppl || appl.hasSpoolFile || appl.hasDKWCOBOLFile;
    return true;
}

// On JRW and ZVDTL a transfer with a map keeps the map storage for the program it goes to.
void writeFreeMapStorage() {
    const bool keepsForTransfer = target() == SysJRW || target() == SysZVDTL;
    if (keepsForTransfer) {
        line(__LINE__, 12, "IF NOT QYZRTS-XFER-WITH-MAP");
        gen.pushRelativeIndent(2);
    }
    line(__LINE__, 12, "MOVE QYZRTS-FREE-MAP-STORAGE TO QYZRTS-SVCS-NUM");
    servicesCall(__LINE__);
    if (keepsForTransfer) {
        gen.popIndent();
        line(__LINE__, 12, "END-IF");
    }
}

// A file is closed only by the open it belongs to: its open identifier must be the one of its
// extended control block. The midrange target compares none for its plain files.
void writeFileClose(const Gex_File& file) {
    const AString& f = file.genName();
    if (file.isTypeDynAlloc()) {
        line(__LINE__, 12, "IF QYZFILE-" + f + "-OPEN");
        line(__LINE__, 14, "PERFORM QYZOPENXCB-" + f);
        line(__LINE__, 14, "IF QYZFILE-" + f + "-OPEN-ID =");
        line(__LINE__, 16, "QYZFILEX-" + f + "-OPEN-ID");
        line(__LINE__, 16, "PERFORM QYZCLOSE-" + f + (file.isTypeTXMRIO() ? "-SOFT" : "-HARD"));
        line(__LINE__, 14, "END-IF");
        line(__LINE__, 12, "END-IF");
    } else if (file.fileType == FileLSQF) {
        const AString k = lsqfKey(file);
        line(__LINE__, 12, "IF QYZFILE-" + f + "-OPEN");
        line(__LINE__, 14, "AND QYZFILE-" + f + "-OPEN-ID");
        line(__LINE__, 14, "= QYZFILEX-" + k + "-OPEN-ID");
        line(__LINE__, 14, "PERFORM QYZCLOSE-" + f + "-HARD");
        line(__LINE__, 12, "END-IF");
    } else {
        line(__LINE__, 12, "IF QYZFILE-" + f + "-OPEN");
        if (!isRxmds()) {
            line(__LINE__, 14, "AND QYZFILE-" + f + "-OPEN-ID =");
            line(__LINE__, 14, "QYZFILEX-" + f + "-OPEN-ID");
        }
        line(__LINE__, 14, "PERFORM QYZCLOSE-" + f + "-HARD");
        line(__LINE__, 12, "END-IF");
    }
}

// Every statically called program of the run that is still open in this program's chain of
// static control blocks is called once more with the close request.
void writeCloseStaticCalls() {
    rows(__LINE__, {{12, "CONTINUE."},
                    {8, "QYZLABEL-CLOSE-STATIC-START."},
                    {12, "IF QYZAPP-CURRENT-RSCT-IDX = 0"},
                    {14, "SET QYZWRK-NEXT-SCB-PTR TO QYZRTS-MAIN-STATIC-PTR"},
                    {12, "ELSE"},
                    {14, "SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"},
                    {14, "SET QYZWRK-NEXT-SCB-PTR"},
                    {15, "TO QYZRSC-FIRST-SCB-PTR(QYZAPP-CURRENT-RSCT-IDX)"},
                    {12, "END-IF"},
                    {12, "PERFORM UNTIL QYZWRK-NEXT-SCB-PTR = NULL"},
                    {14, "SET ADDRESS OF QYZSCB-CONTROL-BLOCK TO QYZWRK-NEXT-SCB-PTR"},
                    {14, "IF QYZSCB-OPEN"},
                    {16, "EVALUATE QYZSCB-APPL-ID"}});
    for (const CallLink* link : objects<CallLink>(CallLink::list_pAll)) {
        if (link->linkage() != LinkageStatic) continue;
        const AString program = quoted(link->callName());
        line(__LINE__, 18, "WHEN " + program);
        line(__LINE__, 20, "SET QYZSCB-CLOSE-PROCESS TO TRUE");
        if (isTxmr()) {
            line(__LINE__, 20, "CALL " + program + " USING KQFEIBLK");
            line(__LINE__, 55, "KQFCOMMAREA");
        } else {
            line(__LINE__, 20, "CALL " + program);
        }
        line(__LINE__, 20, "SET QYZSCB-CLOSED TO TRUE");
    }
    rows(__LINE__, {{18, "WHEN OTHER"},
                    {20, "CONTINUE"},
                    {16, "END-EVALUATE"},
                    {14, "END-IF"},
                    {14, "SET QYZWRK-NEXT-SCB-PTR TO QYZSCB-NEXT-SCB-PTR"},
                    {12, "END-PERFORM."},
                    {8, "QYZLABEL-CLOSE-STATIC-END."}});
}

// The number of the print file's PCB, to which a mapping-services program writes, when it has
// one: a PCB of the PSB, or 0, the I/O PCB, for a queue or LSQF file of a program with a PSB that
// names PCB 0 (the PSB's own PCBs count from 1).
std::optional<std::uint32_t> printFilePcb(const Gex_Appl& appl) {
    const Gex_File* file = appl.printFile;
    if (file == nullptr) return std::nullopt;
    if (file->pcb != nullptr) return file->pcb->pcbNumber;
    const FileKind kind = file->fileType;
    const bool boundToPcb = kind == FileSingleSegQueue || kind == FileMultiSegQueue || kind == FileLSQF;
    if (boundToPcb && appl.psb != nullptr && file->pcbNumber == 0) return 0;
    return std::nullopt;
}

// The call of an open entry of the resource control table off the monitor: a mapping-services
// program is told to terminate, any other program is called without arguments.
void writeCallOfOpenEntry(const Gex_Appl& appl) {
    line(__LINE__, 18, "IF QYZRTS-CALL-MSP");
    const std::optional<std::uint32_t> pcb = printFilePcb(appl);
    if (isQdb() && appl.requiresPSB && pcb.has_value() && *pcb != 0) {
        const AString n(*pcb);
        line(__LINE__, 20, "SET QYZMSR-DEST-PCB TO ADDRESS OF QYZPCB-" + n);
        line(__LINE__, 20, "MOVE " + n + " TO QYZMSR-DEST-PCB-NUM");
    }
    rows(__LINE__, {{20, "SET QYZMSR-TERMINATE TO TRUE"},
                    {20, "SET QYZMSR-RTS-CB-PTR TO QYZAPP-RTS-PTR"},
                    {20, "CALL QYZRSC-APPL-ID(QYZCTL-INDEX)"},
                    {22, "USING QYZMSR-REQUEST-BLOCK"},
                    {18, "ELSE"},
                    {20, "CALL QYZRSC-APPL-ID(QYZCTL-INDEX)"},
                    {18, "END-IF"}});
}

// Every program of the resource control table that is still open is called to end. A called
// program leaves that to the outermost program, which has no caller's profile.
void writeCloseCalledPrograms(const Gex_Appl& appl) {
    if (isRxmds()) {
        rows(__LINE__, {{14, "SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"},
                        {14, "PERFORM UNTIL ADDRESS OF QYZRSC-CONTROL-TABLE = NULL"},
                        {16, "IF QYZRSC-OPEN"},
                        {18, "IF QYZRSC-CALL-MSP"},
                        {20, "CALL QYZRSC-APPL-NAME USING QYZRTS-CONTROL-BLOCK"},
                        {18, "END-IF"},
                        {18, "CANCEL QYZRSC-APPL-NAME"},
                        {18, "SET QYZRSC-CLOSED TO TRUE"},
                        {16, "END-IF"},
                        {14, "SET ADDRESS OF QYZRSC-CONTROL-TABLE"},
                        {16, "TO QYZRSC-NEXT-PTR"},
                        {14, "END-PERFORM"}});
        return;
    }
    const bool called = appl.isAnyCalled();
    if (called) {
        line(__LINE__, 12, "IF QYZAPP-CALLER-PROFILE = NULL");
        gen.pushRelativeIndent(2);
    }
    rows(__LINE__, {{12, "IF QYZRTS-RSCT-PTR NOT = NULL"},
                    {14, "SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"},
                    {14, "PERFORM VARYING QYZCTL-INDEX FROM 1 BY 1"},
                    {22, "UNTIL QYZCTL-INDEX > QYZRSC-CNT"},
                    {16, "IF QYZRSC-OPEN(QYZCTL-INDEX)"},
                    {18, "MOVE QYZRSC-CALL-PARM-FORM(QYZCTL-INDEX)"},
                    {20, "TO QYZRTS-CALL-PARM-FORM"},
                    {18, "MOVE QYZRSC-CALL-LINK-TYPE(QYZCTL-INDEX)"},
                    {20, "TO QYZRTS-CALL-LINK-TYPE"}});
    if (isTxmr()) {
        rows(__LINE__, {{18, "IF QYZRTS-DYNAMIC-CALL"},
                        {20, "IF QYZRTS-CALL-MSP"},
                        {22, "SET QYZMSR-TERMINATE TO TRUE"},
                        {22, "SET QYZMSR-RTS-CB-PTR"},
                        {24, "TO ADDRESS OF QYZRTS-CONTROL-BLOCK"},
                        {22, "CALL QYZRSC-APPL-ID(QYZCTL-INDEX)"},
                        {24, "USING QYZMSR-REQUEST-BLOCK"},
                        {20, "ELSE"},
                        {22, "CALL QYZRSC-APPL-ID(QYZCTL-INDEX)"},
                        {24, "USING KQFEIBLK KQFCOMMAREA"},
                        {20, "END-IF"},
                        {18, "ELSE"},
                        {20, "EXEC TXMR LINK"},
                        {22, "PROGRAM(QYZRSC-APPL-ID(QYZCTL-INDEX))"},
                        {20, "END-EXEC"},
                        {18, "END-IF"}});
    } else {
        writeCallOfOpenEntry(appl);
    }
    rows(__LINE__, {{16, "END-IF"}, {14, "END-PERFORM"}, {14, "MOVE ZERO TO QYZRSC-CNT"}, {12, "END-IF"}});
    if (called) {
        gen.popIndent();
        line(__LINE__, 12, "END-IF");
    }
}

void writeCleanup(const Gex_Appl& appl, bool withCursors) {
    programSectionHead(module, __LINE__, kCleanupComment);
    rows(__LINE__, {{8, "QYZRESRC-CLEANUP SECTION."},
                    {12, "SET QYZCTL-IN-QYZTERMINATE TO TRUE"},
                    {12, "MOVE \"QYZRESRC-CLEAN\" TO QYZRTS-PRC-NAME"}});
    if (appl.hasTerminalMapIO) writeFreeMapStorage();
    if (appl.isAnyCalled() && isRxmds())
        rows(__LINE__, {{12, "IF NOT QYZAPP-CALLER-PROFILE = NULL"}, {14, "GO TO QYZRESRC-CLEANUP-X"}, {12, "END-IF"}});
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (givesBack(*file)) writeFileClose(*file);
    if (withCursors) line(__LINE__, 12, "PERFORM QYZRESRC-CLOSE-CURSORS");
    const bool callsPrograms = appl.hasCallAppl || appl.hasPrintMapIO;
    if (callsPrograms)
        rows(__LINE__, {{12, "IF NOT QYZRTS-TERMINATE"}, {14, "SET QYZRTS-TERMINATE TO TRUE"}, {12, "END-IF"}});
    if (appl.hasStaticCall && !isRxmds()) writeCloseStaticCalls();
    if (callsPrograms) writeCloseCalledPrograms(appl);
    closingLines(__LINE__, "QYZRESRC-CLEANUP");
}

void writeCloseCursors(const std::vector<const Gex_Record*>& cursors) {
    programSectionHead(module, __LINE__, kCloseCursorsComment);
    line(__LINE__, 8, "QYZRESRC-CLOSE-CURSORS SECTION.");
    for (const Gex_Record* record : cursors) {
        const AString& r = record->genName();
        line(__LINE__, 12, "IF NOT QYZCRS-" + r + "-CLOS");
        line(__LINE__, 14, "PERFORM QYZCLOSCU-" + r);
        line(__LINE__, 12, "END-IF");
    }
    closingLines(__LINE__, "QYZRESRC-CLOSE-CURSORS");
}

// Each table the program referenced loses one user; a table without users is released, and off
// the monitor also one still loaded when the outermost program ends.
void writeTableCleanup() {
    programSectionHead(module, __LINE__, kTableCleanupComment);
    rows(__LINE__, {{8, "QYZRESRC-TABLE-CLEANUP SECTION."},
                    {12, "MOVE \"QYZRESRC-TBL-CLEAN\" TO QYZRTS-PRC-NAME"},
                    {12, "PERFORM WITH TEST BEFORE"},
                    {14, "VARYING QYZTBL-INDEX FROM 1 BY 1"},
                    {14, "UNTIL QYZTBL-INDEX > QYZTBL-NO-OF-TABLES"},
                    {14, "SET ADDRESS OF QYZRTB-CONTROL"},
                    {16, "TO QYZLTB-RTBPTR(QYZTBL-INDEX)"},
                    {14, "IF NOT (QYZLTB-NOT-REFERENCED(QYZTBL-INDEX))"},
                    {16, "COMPUTE QYZRTB-USE-COUNT = QYZRTB-USE-COUNT - 1"},
                    {14, "END-IF"}});
    if (isTxmr()) {
        rows(__LINE__, {{14, "IF (QYZRTB-USE-COUNT = ZERO AND"}, {18, "NOT (QYZLTB-NOT-REFERENCED(QYZTBL-INDEX)))"}});
    } else {
        rows(__LINE__, {{14, "IF (QYZRTB-USE-COUNT = ZERO AND"},
                        {18, "NOT (QYZLTB-NOT-REFERENCED(QYZTBL-INDEX))) OR"},
                        {17, "(QYZAPP-CALLER-PROFILE = NULL AND"},
                        {18, "QYZRTB-TCBPTR NOT = NULL)"}});
    }
    line(__LINE__, 16, "MOVE QYZRTS-RELS-TABLE TO QYZRTS-SVCS-NUM");
    line(__LINE__, 16, "CALL " + quoted(taskSet.uxrSVC) + " USING QYZRTS-CONTROL-BLOCK");
    rows(__LINE__, {{38, "QYZRTS-REQUEST-BLOCK"},
                    {38, "QYZLTB-CONTROL(QYZTBL-INDEX)"},
                    {16, "IF QYZRTS-TERMINATE-ON-ERROR"},
                    {19, "AND QYZCTL-NOT-IN-QYZTERMINATE"},
                    {18, "GO TO QYZRESRC-TABLE-CLEANUP-X"},
                    {16, "END-IF"},
                    {14, "END-IF"},
                    {14, "SET QYZLTB-NOT-REFERENCED(QYZTBL-INDEX) TO TRUE"},
                    {12, "END-PERFORM."}});
    programSectionExit(module, __LINE__, "QYZRESRC-TABLE-CLEANUP");
}

bool writesPrintMapCleanup(const Gex_Appl& appl) {
    if (!appl.hasPrintMapIO && !appl.hasCallAppl) return false;
    return (appl.isAnyMain() && isTxmr()) || isQdb();
}

// On the QDB targets the mapping-services program writes to the print file's PCB, or to the
// first PCB of the PSB when the print file names none.
void writeDestinationPcb(const Gex_Appl& appl) {
    if (!isQdb() || appl.printFile == nullptr) return;
    AString n;
    if (const std::optional<std::uint32_t> pcb = printFilePcb(appl))
        n = AString(*pcb);
    else if (appl.psb != nullptr && appl.psb->numberOfPCBs() > 0)
        n = "1";
    else
        return;
    line(__LINE__, 14, "SET QYZMSR-DEST-PCB TO ADDRESS OF QYZPCB-" + n);
    line(__LINE__, 14, "MOVE " + n + " TO QYZMSR-DEST-PCB-NUM");
}

// The first mapping-services program that printed is called once to close all print maps; a
// program that cannot be loaded is reported.
void writePrintMapCleanup(const Gex_Appl& appl) {
    programSectionHead(module, __LINE__, kPrintMapCleanupComment);
    rows(__LINE__, {{8, "QYZPRINT-MAP-CLEANUP SECTION."},
                    {12, "IF QYZRTS-FIRST-PRINT-MSP NOT = SPACES AND"},
                    {15, "QYZRTS-FIRST-PRINT-MSP NOT = LOW-VALUES"},
                    {14, "MOVE SPACES TO QYZMSR-DEST-NAME"},
                    {29, "QYZMSR-QYZDESTP-NAME"},
                    {14, "SET QYZMSR-CLOSE-ALL-PRT-MAPS TO TRUE"},
                    {14, "SET QYZMSR-RTS-CB-PTR TO QYZAPP-RTS-PTR"}});
    writeDestinationPcb(appl);
    if (isTxmr()) {
        rows(__LINE__, {{14, "EXEC TXMR PUSH HANDLE"},
                        {14, "END-EXEC"},
                        {14, "EXEC TXMR HANDLE CONDITION"},
                        {16, "NOTAUTH(QYZMSP-PGM-LOAD-ERROR)"},
                        {16, "PGMIDERR(QYZMSP-PGM-LOAD-ERROR)"},
                        {14, "END-EXEC"},
                        {14, "EXEC TXMR HANDLE ABEND"},
                        {16, "LABEL(QYZMSP-PGM-LOAD-ERROR)"},
                        {14, "END-EXEC"}});
    }
    rows(__LINE__, {{14, "CALL QYZRTS-FIRST-PRINT-MSP USING QYZMSR-REQUEST-BLOCK"}, {48, "QYZDUMMY-ARGUMENT"}});
    if (target() == SysHXATXMR || target() == SysHXBTXMR)
        rows(__LINE__, {{16, "ON OVERFLOW"}, {19, "PERFORM QYZMSP-PGM-LOAD-ERROR"}, {14, "END-CALL"}});
    if (isTxmr()) {
        rows(__LINE__, {{14, "EXEC TXMR POP HANDLE"}, {14, "END-EXEC"}});
    } else {
        rows(__LINE__, {{16, "ON OVERFLOW"}, {18, "MOVE 9046 TO QYZRTS-ERROR-NUM"}});
        line(__LINE__, 18, "CALL " + quoted(taskSet.uxrSVC) + " USING QYZRTS-CONTROL-BLOCK");
        rows(__LINE__, {{40, "QYZRTS-ERROR-REQUEST-BLOCK"},
                        {40, "QYZRTS-FIRST-PRINT-MSP"},
                        {18, "END-CALL"},
                        {14, "END-CALL"}});
    }
    rows(__LINE__, {{14, "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"}, {12, "END-IF."}});
    programSectionExit(module, __LINE__, "QYZPRINT-MAP-CLEANUP");
}

void writeTxmrRtsTerminate() {
    line(__LINE__, 8, "QYZTXMR-RTS-TERMINATE SECTION.");
    line(__LINE__, 12, "CALL " + quoted(taskSet.uxrTRM) + " USING QYZRTS-CONTROL-BLOCK");
    rows(__LINE__, {{34, "QYZRTS-REQUEST-BLOCK"}, {12, "EXEC TXMR HANDLE ABEND CANCEL"}, {12, "END-EXEC."}});
    programSectionExit(module, __LINE__, "QYZTXMR-RTS-TERMINATE");
}

// The section every traced statement performs. It calls the services program by its fixed name,
// and its exit paragraph is spelled "STATMENT"; nothing branches to that paragraph.
void writeStatementTrace() {
    rows(__LINE__, {{8, "QYZAPP-STATEMENT-TRACE SECTION."},
                    {12, "IF QYZRTS-STMTTRACE-ON"},
                    {13, "MOVE QYZRTS-PRC-NAME TO TRACE-EYECATCHER"},
                    {13, "MOVE 134 TO TRACE-REQUEST OF QYZRTS-STMTTR-REQUEST-BLOCK"},
                    {13, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"},
                    {35, "QYZRTS-STMTTR-REQUEST-BLOCK"},
                    {12, "END-IF"},
                    {12, "CONTINUE."},
                    {8, "QYZAPP-STATMENT-TRACE-X."},
                    {12, "EXIT."}});
}
}  // namespace

void Task_GenAppl::genResourceSections() const {
    if (pAppl == nullptr) internalError(module, __LINE__, "No application for the resource sections");
    const Gex_Appl& appl = *pAppl;
    const std::vector<const Gex_Record*> cursors = cursorRecords();
    if (appl.isAnyCalled()) writeSchedule(appl, cursors);
    if (writesCleanup(appl)) {
        writeCleanup(appl, !cursors.empty());
        if (!cursors.empty()) writeCloseCursors(cursors);
    }
    if (appl.hasTableRefs) writeTableCleanup();
    if (writesPrintMapCleanup(appl)) writePrintMapCleanup(appl);
    if (isTxmr()) writeTxmrRtsTerminate();
    if ((traceBits() & kStatementTrace) != 0) writeStatementTrace();
}
