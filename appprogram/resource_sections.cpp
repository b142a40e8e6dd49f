// The sections with which a generated program gives back what it holds when it ends or returns to
// its caller: the resource schedule of a called program, the clean-up that closes its files,
// cursors, static calls and called programs, the release of its tables and of the print maps, the
// transaction monitor's run-time termination, and the section that traces each statement.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "driver/link_entries.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/psb.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPTRM", "C6");

constexpr unsigned long kScheduleComment = 135;
constexpr unsigned long kCleanupComment = 136;
constexpr unsigned long kCloseCursorsComment = 137;
constexpr unsigned long kTableCleanupComment = 138;
constexpr unsigned long kPrintMapCleanupComment = 139;
constexpr std::uint32_t kStatementTrace = 4;

AString quoted(const AString& text) { return quotedLiteral(text, '"'); }

// "CONTINUE." ends the section's last sentence; the exit paragraph follows.
void closingLines(unsigned long lineNo, const char* section) {
    codeLine(module, lineNo, col(12), "CONTINUE.");
    sectionExit(module, lineNo, section);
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
    codeLine(module, __LINE__, col(12), "IF QYZFILE-" + f + "-OPEN");
    codeLine(module, __LINE__, col(14), "IF QYZFILEX-" + k + "-USE-COUNT = +1");
    codeLine(module, __LINE__, col(17), "PERFORM QYZCLOSE-" + f + "-SOFT");
    codeLine(module, __LINE__, col(14), "ELSE");
    codeLine(module, __LINE__, col(17), "COMPUTE QYZFILEX-" + k + "-USE-COUNT =");
    codeLine(module, __LINE__, col(19), "QYZFILEX-" + k + "-USE-COUNT - 1");
    codeLine(module, __LINE__, col(14), "END-IF");
    codeLine(module, __LINE__, col(12), "END-IF");
}

// The unschedule request, made only when every cursor is closed and, with static calls, when the
// program's entry of the resource control table holds no static control block.
void writeUnschedule(const Gex_Appl& appl, const std::vector<const Gex_Record*>& cursors) {
    const bool withCursors = !cursors.empty();
    std::optional<IndentScope> cursorTest;
    if (withCursors) {
        for (const Gex_Record* record : cursors)
            if (record == cursors.front())
                codeLine(module, __LINE__, col(12), "IF QYZCRS-" + record->genName() + "-CLOS");
            else
                codeLine(module, __LINE__, col(15), "AND QYZCRS-" + record->genName() + "-CLOS");
        cursorTest.emplace(IndentScope::relative(2));
    }
    std::optional<IndentScope> staticTest;
    if (appl.hasStaticCall) {
        writeRows(module, {{col(12), "IF QYZAPP-CURRENT-RSCT-IDX > ZERO"},
                                     {col(14), "SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"},
                                     {col(14), "IF QYZRSC-FIRST-SCB-PTR(QYZAPP-CURRENT-RSCT-IDX) = NULLS"}});
        staticTest.emplace(IndentScope::relative(4));
    }
    if (withCursors || appl.hasStaticCall) {
        servicesRequest(module, __LINE__, {.service = "QYZRTS-UNSCHEDULE", .column = col(12)});
    }
    if (appl.hasStaticCall) {
        staticTest.reset();
        writeRows(module, {{col(14), "END-IF"}, {col(12), "END-IF"}});
    }
    if (withCursors) {
        cursorTest.reset();
        codeLine(module, __LINE__, col(12), "END-IF");
    }
}

// The midrange target keeps no use counts and unschedules through its clean-up alone; a cursor
// test there would guard nothing, so it is not written either.
void writeSchedule(const Gex_Appl& appl, const std::vector<const Gex_Record*>& cursors) {
    sectionHead(module, __LINE__, kScheduleComment);
    sectionLine(module, __LINE__, "QYZRESRC-SCHEDULE");
    writeRows(module, {{col(12), "MOVE \"QYZRESRC-SCHED\" TO QYZRTS-PRC-NAME"}});
    if (runTarget().midrange) {
        codeLine(module, __LINE__, col(12), "PERFORM QYZRESRC-CLEANUP");
        closingLines(__LINE__, "QYZRESRC-SCHEDULE");
        return;
    }
    writeRows(module, {{col(12), "IF QYZAPP-CALLER-PROFILE IS EQUAL TO NULL"},
                                 {col(14), "PERFORM QYZRESRC-CLEANUP"},
                                 {col(14), "GO TO QYZRESRC-SCHEDULE-X"},
                                 {col(12), "END-IF"}});
    if (appl.hasTerminalMapIO) {
        servicesRequest(module, __LINE__, {.service = "QYZRTS-FREE-MAP-STORAGE", .column = col(12)});
    }
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (givesBack(*file)) writeUseCount(*file);
    writeUnschedule(appl, cursors);
    closingLines(__LINE__, "QYZRESRC-SCHEDULE");
}

bool writesCleanup(const Gex_Appl& appl) {
    if (appl.isAnyCalled()) return true;
    if (runTarget().system == SysQDBVS) return appl.hasDXFRWithNoParms;
    if (runTarget().monitor) return appl.hasDXFRWithNoParms || appl.hasCallAppl || appl.hasSpoolFile || appl.hasDKWCOBOLFile;
    return true;
}

// On JRW and ZVDTL a transfer with a map keeps the map storage for the program it goes to.
void writeFreeMapStorage() {
    const bool keepsForTransfer = runTarget().segmenting;
    std::optional<IndentScope> mapTest;
    if (keepsForTransfer) {
        codeLine(module, __LINE__, col(12), "IF NOT QYZRTS-XFER-WITH-MAP");
        mapTest.emplace(IndentScope::relative(2));
    }
    servicesRequest(module, __LINE__, {.service = "QYZRTS-FREE-MAP-STORAGE", .column = col(12)});
    if (keepsForTransfer) {
        mapTest.reset();
        codeLine(module, __LINE__, col(12), "END-IF");
    }
}

// A file is closed only by the open it belongs to: its open identifier must be the one of its
// extended control block. The midrange target compares none for its plain files.
void writeFileClose(const Gex_File& file) {
    const AString& f = file.genName();
    if (file.isTypeDynAlloc()) {
        codeLine(module, __LINE__, col(12), "IF QYZFILE-" + f + "-OPEN");
        codeLine(module, __LINE__, col(14), "PERFORM QYZOPENXCB-" + f);
        codeLine(module, __LINE__, col(14), "IF QYZFILE-" + f + "-OPEN-ID =");
        codeLine(module, __LINE__, col(16), "QYZFILEX-" + f + "-OPEN-ID");
        codeLine(module, __LINE__, col(16), "PERFORM QYZCLOSE-" + f + (file.isTypeTXMRIO() ? "-SOFT" : "-HARD"));
        codeLine(module, __LINE__, col(14), "END-IF");
        codeLine(module, __LINE__, col(12), "END-IF");
    } else if (file.fileType == FileLSQF) {
        const AString k = lsqfKey(file);
        codeLine(module, __LINE__, col(12), "IF QYZFILE-" + f + "-OPEN");
        codeLine(module, __LINE__, col(14), "AND QYZFILE-" + f + "-OPEN-ID");
        codeLine(module, __LINE__, col(14), "= QYZFILEX-" + k + "-OPEN-ID");
        codeLine(module, __LINE__, col(14), "PERFORM QYZCLOSE-" + f + "-HARD");
        codeLine(module, __LINE__, col(12), "END-IF");
    } else {
        codeLine(module, __LINE__, col(12), "IF QYZFILE-" + f + "-OPEN");
        if (!runTarget().midrange) {
            codeLine(module, __LINE__, col(14), "AND QYZFILE-" + f + "-OPEN-ID =");
            codeLine(module, __LINE__, col(14), "QYZFILEX-" + f + "-OPEN-ID");
        }
        codeLine(module, __LINE__, col(14), "PERFORM QYZCLOSE-" + f + "-HARD");
        codeLine(module, __LINE__, col(12), "END-IF");
    }
}

// Every statically called program of the run that is still open in this program's chain of
// static control blocks is called once more with the close request.
void writeCloseStaticCalls() {
    writeRows(module, {{col(12), "CONTINUE."},
                                 {col(8), "QYZLABEL-CLOSE-STATIC-START."},
                                 {col(12), "IF QYZAPP-CURRENT-RSCT-IDX = 0"},
                                 {col(14), "SET QYZWRK-NEXT-SCB-PTR TO QYZRTS-MAIN-STATIC-PTR"},
                                 {col(12), "ELSE"},
                                 {col(14), "SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"},
                                 {col(14), "SET QYZWRK-NEXT-SCB-PTR"},
                                 {col(15), "TO QYZRSC-FIRST-SCB-PTR(QYZAPP-CURRENT-RSCT-IDX)"},
                                 {col(12), "END-IF"},
                                 {col(12), "PERFORM UNTIL QYZWRK-NEXT-SCB-PTR = NULL"},
                                 {col(14), "SET ADDRESS OF QYZSCB-CONTROL-BLOCK TO QYZWRK-NEXT-SCB-PTR"},
                                 {col(14), "IF QYZSCB-OPEN"},
                                 {col(16), "EVALUATE QYZSCB-APPL-ID"}});
    for (const CallLink* link : objects<CallLink>(CallLink::list_pAll)) {
        if (link->linkage() != LinkageStatic) continue;
        const AString program = quoted(link->callName());
        codeLine(module, __LINE__, col(18), "WHEN " + program);
        codeLine(module, __LINE__, col(20), "SET QYZSCB-CLOSE-PROCESS TO TRUE");
        if (runTarget().monitor) {
            codeLine(module, __LINE__, col(20), callProgram(link->callName(), "KQFEIBLK"));
            codeLine(module, __LINE__, col(55), "KQFCOMMAREA");
        } else {
            codeLine(module, __LINE__, col(20), "CALL " + program);
        }
        codeLine(module, __LINE__, col(20), "SET QYZSCB-CLOSED TO TRUE");
    }
    writeRows(module, {{col(18), "WHEN OTHER"},
                                 {col(20), "CONTINUE"},
                                 {col(16), "END-EVALUATE"},
                                 {col(14), "END-IF"},
                                 {col(14), "SET QYZWRK-NEXT-SCB-PTR TO QYZSCB-NEXT-SCB-PTR"},
                                 {col(12), "END-PERFORM."},
                                 {col(8), "QYZLABEL-CLOSE-STATIC-END."}});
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
    codeLine(module, __LINE__, col(18), "IF QYZRTS-CALL-MSP");
    const std::optional<std::uint32_t> pcb = printFilePcb(appl);
    if (runTarget().qdb && appl.requiresPSB && pcb.has_value() && *pcb != 0) {
        const AString n(*pcb);
        codeLine(module, __LINE__, col(20), "SET QYZMSR-DEST-PCB TO ADDRESS OF QYZPCB-" + n);
        codeLine(module, __LINE__, col(20), "MOVE " + n + " TO QYZMSR-DEST-PCB-NUM");
    }
    writeRows(module, {{col(20), "SET QYZMSR-TERMINATE TO TRUE"},
                                 {col(20), "SET QYZMSR-RTS-CB-PTR TO QYZAPP-RTS-PTR"},
                                 {col(20), "CALL QYZRSC-APPL-ID(QYZCTL-INDEX)"},
                                 {col(22), "USING QYZMSR-REQUEST-BLOCK"},
                                 {col(18), "ELSE"},
                                 {col(20), "CALL QYZRSC-APPL-ID(QYZCTL-INDEX)"},
                                 {col(18), "END-IF"}});
}

// Every program of the resource control table that is still open is called to end. A called
// program leaves that to the outermost program, which has no caller's profile.
void writeCloseCalledPrograms(const Gex_Appl& appl) {
    if (runTarget().midrange) {
        writeRows(module, {{col(14), "SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"},
                                     {col(14), "PERFORM UNTIL ADDRESS OF QYZRSC-CONTROL-TABLE = NULL"},
                                     {col(16), "IF QYZRSC-OPEN"},
                                     {col(18), "IF QYZRSC-CALL-MSP"},
                                     {col(20), "CALL QYZRSC-APPL-NAME USING QYZRTS-CONTROL-BLOCK"},
                                     {col(18), "END-IF"},
                                     {col(18), "CANCEL QYZRSC-APPL-NAME"},
                                     {col(18), "SET QYZRSC-CLOSED TO TRUE"},
                                     {col(16), "END-IF"},
                                     {col(14), "SET ADDRESS OF QYZRSC-CONTROL-TABLE"},
                                     {col(16), "TO QYZRSC-NEXT-PTR"},
                                     {col(14), "END-PERFORM"}});
        return;
    }
    const bool called = appl.isAnyCalled();
    std::optional<IndentScope> outermostTest;
    if (called) {
        codeLine(module, __LINE__, col(12), "IF QYZAPP-CALLER-PROFILE = NULL");
        outermostTest.emplace(IndentScope::relative(2));
    }
    writeRows(module, {{col(12), "IF QYZRTS-RSCT-PTR NOT = NULL"},
                                 {col(14), "SET ADDRESS OF QYZRSC-CONTROL-TABLE TO QYZRTS-RSCT-PTR"},
                                 {col(14), "PERFORM VARYING QYZCTL-INDEX FROM 1 BY 1"},
                                 {col(22), "UNTIL QYZCTL-INDEX > QYZRSC-CNT"},
                                 {col(16), "IF QYZRSC-OPEN(QYZCTL-INDEX)"},
                                 {col(18), "MOVE QYZRSC-CALL-PARM-FORM(QYZCTL-INDEX)"},
                                 {col(20), "TO QYZRTS-CALL-PARM-FORM"},
                                 {col(18), "MOVE QYZRSC-CALL-LINK-TYPE(QYZCTL-INDEX)"},
                                 {col(20), "TO QYZRTS-CALL-LINK-TYPE"}});
    if (runTarget().monitor) {
        writeRows(module, {{col(18), "IF QYZRTS-DYNAMIC-CALL"},
                                     {col(20), "IF QYZRTS-CALL-MSP"},
                                     {col(22), "SET QYZMSR-TERMINATE TO TRUE"},
                                     {col(22), "SET QYZMSR-RTS-CB-PTR"},
                                     {col(24), "TO ADDRESS OF QYZRTS-CONTROL-BLOCK"},
                                     {col(22), "CALL QYZRSC-APPL-ID(QYZCTL-INDEX)"},
                                     {col(24), "USING QYZMSR-REQUEST-BLOCK"},
                                     {col(20), "ELSE"},
                                     {col(22), "CALL QYZRSC-APPL-ID(QYZCTL-INDEX)"},
                                     {col(24), "USING KQFEIBLK KQFCOMMAREA"},
                                     {col(20), "END-IF"},
                                     {col(18), "ELSE"},
                                     {col(20), "EXEC TXMR LINK"},
                                     {col(22), "PROGRAM(QYZRSC-APPL-ID(QYZCTL-INDEX))"},
                                     {col(20), "END-EXEC"},
                                     {col(18), "END-IF"}});
    } else {
        writeCallOfOpenEntry(appl);
    }
    writeRows(
        module,
        {{col(16), "END-IF"}, {col(14), "END-PERFORM"}, {col(14), "MOVE ZERO TO QYZRSC-CNT"}, {col(12), "END-IF"}});
    if (called) {
        outermostTest.reset();
        codeLine(module, __LINE__, col(12), "END-IF");
    }
}

void writeCleanup(const Gex_Appl& appl, bool withCursors) {
    sectionHead(module, __LINE__, kCleanupComment);
    sectionLine(module, __LINE__, "QYZRESRC-CLEANUP");
    writeRows(module, {{col(12), "SET QYZCTL-IN-QYZTERMINATE TO TRUE"},
                                 {col(12), "MOVE \"QYZRESRC-CLEAN\" TO QYZRTS-PRC-NAME"}});
    if (appl.hasTerminalMapIO) writeFreeMapStorage();
    if (appl.isAnyCalled() && runTarget().midrange)
        writeRows(module,
                  {{col(12), "IF NOT QYZAPP-CALLER-PROFILE = NULL"},
                   {col(14), "GO TO QYZRESRC-CLEANUP-X"},
                   {col(12), "END-IF"}});
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (givesBack(*file)) writeFileClose(*file);
    if (withCursors) codeLine(module, __LINE__, col(12), "PERFORM QYZRESRC-CLOSE-CURSORS");
    const bool callsPrograms = appl.hasCallAppl || appl.hasPrintMapIO;
    if (callsPrograms)
        writeRows(
            module,
            {{col(12), "IF NOT QYZRTS-TERMINATE"}, {col(14), "SET QYZRTS-TERMINATE TO TRUE"}, {col(12), "END-IF"}});
    if (appl.hasStaticCall && !runTarget().midrange) writeCloseStaticCalls();
    if (callsPrograms) writeCloseCalledPrograms(appl);
    closingLines(__LINE__, "QYZRESRC-CLEANUP");
}

void writeCloseCursors(const std::vector<const Gex_Record*>& cursors) {
    sectionHead(module, __LINE__, kCloseCursorsComment);
    sectionLine(module, __LINE__, "QYZRESRC-CLOSE-CURSORS");
    for (const Gex_Record* record : cursors) {
        const AString& r = record->genName();
        codeLine(module, __LINE__, col(12), "IF NOT QYZCRS-" + r + "-CLOS");
        codeLine(module, __LINE__, col(14), "PERFORM QYZCLOSCU-" + r);
        codeLine(module, __LINE__, col(12), "END-IF");
    }
    closingLines(__LINE__, "QYZRESRC-CLOSE-CURSORS");
}

// Each table the program referenced loses one user; a table without users is released, and off
// the monitor also one still loaded when the outermost program ends.
void writeTableCleanup() {
    sectionHead(module, __LINE__, kTableCleanupComment);
    sectionLine(module, __LINE__, "QYZRESRC-TABLE-CLEANUP");
    writeRows(module, {{col(12), "MOVE \"QYZRESRC-TBL-CLEAN\" TO QYZRTS-PRC-NAME"},
                                 {col(12), "PERFORM WITH TEST BEFORE"},
                                 {col(14), "VARYING QYZTBL-INDEX FROM 1 BY 1"},
                                 {col(14), "UNTIL QYZTBL-INDEX > QYZTBL-NO-OF-TABLES"},
                                 {col(14), "SET ADDRESS OF QYZRTB-CONTROL"},
                                 {col(16), "TO QYZLTB-RTBPTR(QYZTBL-INDEX)"},
                                 {col(14), "IF NOT (QYZLTB-NOT-REFERENCED(QYZTBL-INDEX))"},
                                 {col(16), "COMPUTE QYZRTB-USE-COUNT = QYZRTB-USE-COUNT - 1"},
                                 {col(14), "END-IF"}});
    if (runTarget().monitor) {
        writeRows(
            module,
            {{col(14), "IF (QYZRTB-USE-COUNT = ZERO AND"}, {col(18), "NOT (QYZLTB-NOT-REFERENCED(QYZTBL-INDEX)))"}});
    } else {
        writeRows(module, {{col(14), "IF (QYZRTB-USE-COUNT = ZERO AND"},
                                     {col(18), "NOT (QYZLTB-NOT-REFERENCED(QYZTBL-INDEX))) OR"},
                                     {col(17), "(QYZAPP-CALLER-PROFILE = NULL AND"},
                                     {col(18), "QYZRTB-TCBPTR NOT = NULL)"}});
    }
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-RELS-TABLE",
                     .operands = {"QYZLTB-CONTROL(QYZTBL-INDEX)"},
                     .column = col(16)});
    writeRows(module,
              {{col(16), "IF QYZRTS-TERMINATE-ON-ERROR"},
               {col(19), "AND QYZCTL-NOT-IN-QYZTERMINATE"},
               {col(18), "GO TO QYZRESRC-TABLE-CLEANUP-X"},
               {col(16), "END-IF"},
               {col(14), "END-IF"},
               {col(14), "SET QYZLTB-NOT-REFERENCED(QYZTBL-INDEX) TO TRUE"},
               {col(12), "END-PERFORM."}});
    sectionExit(module, __LINE__, "QYZRESRC-TABLE-CLEANUP");
}

bool writesPrintMapCleanup(const Gex_Appl& appl) {
    if (!appl.hasPrintMapIO && !appl.hasCallAppl) return false;
    return (appl.isAnyMain() && runTarget().monitor) || runTarget().qdb;
}

// On the QDB targets the mapping-services program writes to the print file's PCB, or to the
// first PCB of the PSB when the print file names none; only a program with the PSB's linkage
// declares the masks, as for the open entry below.
void writeDestinationPcb(const Gex_Appl& appl) {
    if (!runTarget().qdb || appl.printFile == nullptr || !appl.requiresPSB) return;
    AString n;
    if (const std::optional<std::uint32_t> pcb = printFilePcb(appl))
        n = AString(*pcb);
    else if (appl.psb != nullptr && appl.psb->numberOfPCBs() > 0)
        n = "1";
    else
        return;
    codeLine(module, __LINE__, col(14), "SET QYZMSR-DEST-PCB TO ADDRESS OF QYZPCB-" + n);
    codeLine(module, __LINE__, col(14), "MOVE " + n + " TO QYZMSR-DEST-PCB-NUM");
}

// The first mapping-services program that printed is called once to close all print maps; a
// program that cannot be loaded is reported.
void writePrintMapCleanup(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kPrintMapCleanupComment);
    sectionLine(module, __LINE__, "QYZPRINT-MAP-CLEANUP");
    writeRows(module, {{col(12), "IF QYZRTS-FIRST-PRINT-MSP NOT = SPACES AND"},
                                 {col(15), "QYZRTS-FIRST-PRINT-MSP NOT = LOW-VALUES"},
                                 {col(14), "MOVE SPACES TO QYZMSR-DEST-NAME"},
                                 {col(29), "QYZMSR-QYZDESTP-NAME"},
                                 {col(14), "SET QYZMSR-CLOSE-ALL-PRT-MAPS TO TRUE"},
                                 {col(14), "SET QYZMSR-RTS-CB-PTR TO QYZAPP-RTS-PTR"}});
    writeDestinationPcb(appl);
    if (runTarget().monitor) {
        writeRows(module, {{col(14), "EXEC TXMR PUSH HANDLE"},
                                     {col(14), "END-EXEC"},
                                     {col(14), "EXEC TXMR HANDLE CONDITION"},
                                     {col(16), "NOTAUTH(QYZMSP-PGM-LOAD-ERROR)"},
                                     {col(16), "PGMIDERR(QYZMSP-PGM-LOAD-ERROR)"},
                                     {col(14), "END-EXEC"},
                                     {col(14), "EXEC TXMR HANDLE ABEND"},
                                     {col(16), "LABEL(QYZMSP-PGM-LOAD-ERROR)"},
                                     {col(14), "END-EXEC"}});
    }
    writeRows(module,
              {{col(14), "CALL QYZRTS-FIRST-PRINT-MSP USING QYZMSR-REQUEST-BLOCK"}, {col(48), "QYZDUMMY-ARGUMENT"}});
    if (runTarget().hostMonitor)
        writeRows(module,
                  {{col(16), "ON OVERFLOW"}, {col(19), "PERFORM QYZMSP-PGM-LOAD-ERROR"}, {col(14), "END-CALL"}});
    if (runTarget().monitor) {
        writeRows(module, {{col(14), "EXEC TXMR POP HANDLE"}, {col(14), "END-EXEC"}});
    } else {
        writeRows(module, {{col(16), "ON OVERFLOW"}, {col(18), "MOVE 9046 TO QYZRTS-ERROR-NUM"}});
        servicesRequest(module, __LINE__,
                        {.operands = {"QYZRTS-FIRST-PRINT-MSP"},
                         .column = col(18),
                         .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
        writeRows(module, {{col(18), "END-CALL"}, {col(14), "END-CALL"}});
    }
    writeRows(module, {{col(14), "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"}, {col(12), "END-IF."}});
    sectionExit(module, __LINE__, "QYZPRINT-MAP-CLEANUP");
}

void writeTxmrRtsTerminate() {
    sectionLine(module, __LINE__, "QYZTXMR-RTS-TERMINATE");
    codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrTRM, "QYZRTS-CONTROL-BLOCK"));
    writeRows(module,
              {{col(34), "QYZRTS-REQUEST-BLOCK"}, {col(12), "EXEC TXMR HANDLE ABEND CANCEL"}, {col(12), "END-EXEC."}});
    sectionExit(module, __LINE__, "QYZTXMR-RTS-TERMINATE");
}

// The section every traced statement performs. It calls the services program by its fixed name,
// and its exit paragraph is spelled "STATMENT"; nothing branches to that paragraph.
void writeStatementTrace() {
    sectionLine(module, __LINE__, "QYZAPP-STATEMENT-TRACE");
    writeRows(module, {{col(12), "IF QYZRTS-STMTTRACE-ON"},
                                 {col(13), "MOVE QYZRTS-PRC-NAME TO TRACE-EYECATCHER"},
                                 {col(13), "MOVE 134 TO TRACE-REQUEST OF QYZRTS-STMTTR-REQUEST-BLOCK"},
                                 {col(13), "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"},
                                 {col(35), "QYZRTS-STMTTR-REQUEST-BLOCK"},
                                 {col(12), "END-IF"},
                                 {col(12), "CONTINUE."},
                                 {col(8), "QYZAPP-STATMENT-TRACE-X."},
                                 {col(12), "EXIT."}});
}
}  // namespace

void Task_GenAppl::genResourceSections() const {
    const Gex_Appl& appl = applInWriting();
    const std::vector<const Gex_Record*> cursors = cursorRecords();
    if (appl.isAnyCalled()) writeSchedule(appl, cursors);
    if (writesCleanup(appl)) {
        writeCleanup(appl, !cursors.empty());
        if (!cursors.empty()) writeCloseCursors(cursors);
    }
    if (appl.hasTableRefs) writeTableCleanup();
    if (writesPrintMapCleanup(appl)) writePrintMapCleanup(appl);
    if (runTarget().monitor) writeTxmrRtsTerminate();
    if ((traceBits() & kStatementTrace) != 0) writeStatementTrace();
}
