// The procedure sections every application program carries in fixed form: its entry, the anchor
// of the process logic, the traceback set-up, the bypass to the first SQL process, termination,
// the call-error section, the SQL connect of three batch targets and the DKWTXMR abend handlers.
#include <initializer_list>

#include "appprogram/program_unit.h"
#include "driver/option_enums.h"
#include "driver/task_set.h"
#include "model/application.h"
#include "model/processes.h"
#include "model/quoted_text.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"

namespace {
Module& module = programUnit;

constexpr unsigned long kMainProcessComment = 102;
constexpr unsigned long kBeginProcessesComment = 103;
constexpr unsigned long kTracebackSetupComment = 104;
constexpr unsigned long kSqlBypassComment = 105;
constexpr unsigned long kSqlServicesComment = 106;
constexpr unsigned long kSqlServicesCursorsComment = 108;
constexpr unsigned long kSqlServicesPreparesComment = 110;
constexpr unsigned long kTerminateComment = 112;
constexpr unsigned long kCallErrorComment = 113;
constexpr unsigned long kSqlConnectComment = 114;
constexpr unsigned long kApplAbendComment = 115;
constexpr unsigned long kCleanupAbendComment = 116;

// One generated line: its column and text.
struct Row {
    unsigned column;
    const char* text;
};

void writeRows(unsigned long lineNo, std::initializer_list<Row> rows) {
    for (const Row& row : rows) programLine(lineNo, row.column, row.text);
}

// A CALL of a run-time program, named as a literal; `blanks` stand before the control block.
AString callOf(const AString& program, const char* blanks) {
    return AString("CALL ") + quotedLiteral(program, '"') + " USING" + blanks + "QYZRTS-CONTROL-BLOCK";
}

bool isTxmrTarget() { return taskSet.isAnyTXMR(); }
}  // namespace

void genMainProcessSection(const Gex_Appl&) {
    programSectionHead(__LINE__, kMainProcessComment);
    programLine(__LINE__, 8, "QYZMAIN-PROCESS SECTION.");
    programLine(__LINE__, 12, "PERFORM QYZCONTROL");
    // The NLS variant of HXBTXMR gives control back to the monitor itself.
    if (taskSet.targetSystem() == SysHXBTXMR && taskSet.isNLSEnabled) programLine(__LINE__, 12, "EXEC TXMR RETURN END-EXEC");
    programLine(__LINE__, 12, "GOBACK.");
    programEmptyLine(__LINE__);
}

void genBeginProcessesSection() {
    programSectionHead(__LINE__, kBeginProcessesComment);
    programLine(__LINE__, 8, "QYZBEGIN-PROCESSES SECTION.");
    programLine(__LINE__, 12, "CONTINUE.");
    programEmptyLine(__LINE__);
}

void genTracebackSetupSection(const Gex_Appl& appl) {
    programSectionHead(__LINE__, kTracebackSetupComment);
    programLine(__LINE__, 8, "QYZTRACEBK-SETUP SECTION.");
    if (appl.usesConverseSeg()) {
        // A segmented converse comes back here and takes up the saved traceback.
        writeRows(__LINE__, {{12, "IF QYZRTS-CONVERSE"},
                             {16, "GO TO QYZTRACEBACK"},
                             {12, "END-IF"},
                             {12, "IF QYZRTS-IN-CONTEXT-NOT-SAVED"},
                             {15, "PERFORM QYZINIT-TRACEBACK"},
                             {12, "END-IF."}});
    } else {
        programLine(__LINE__, 12, "PERFORM QYZINIT-TRACEBACK.");
    }
    programLine(__LINE__, 8, "QYZTRACEBK-SETUP-X.");
    programLine(__LINE__, 12, "EXIT.");
    programEmptyLine(__LINE__);
}

void genSqlProcessBypassSection(const Gex_Appl& appl) {
    // The application's own first main process: other applications of the run have theirs.
    Gex_MainProc* first = nullptr;
    for (Gex_MainProc* mainProcess : objects<Gex_MainProc>(Gex_MainProc::list_pAll)) {
        if (mainProcess->application != &appl) continue;
        first = mainProcess;
        break;
    }
    if (first == nullptr)
        internalError(module, 1, AString("The application ") + appl.name() + " uses SQL but has no main process");
    if (first->process == nullptr)
        internalError(module, 2, AString("The main process ") + first->name + " of the application " + appl.name() +
                                     " names no process");
    programSectionHead(__LINE__, kSqlBypassComment);
    programLine(__LINE__, 8, "QYZSQL-PROCESS-BYPASS SECTION.");
    programLine(__LINE__, 12, AString("GO TO ") + first->process->genName() + ".");
    programLine(__LINE__, 8, "QYZSQL-PROCESS-BYPASS-X.");
    programLine(__LINE__, 12, "EXIT.");
    programEmptyLine(__LINE__);
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kSqlServicesComment);
    gen.endLine();
    gen.Comment(module, __LINE__, "");
    gen.endLine();
    gen.Comment(module, __LINE__, kSqlServicesCursorsComment);
    gen.endLine();
    gen.Comment(module, __LINE__, kSqlServicesPreparesComment);
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
}

void genTerminateSection(const Gex_Appl& appl) {
    const Enum_System target = taskSet.targetSystem();
    programSectionHead(__LINE__, kTerminateComment);
    programLine(__LINE__, 8, "QYZTERMINATE SECTION.");
    programLine(__LINE__, 12, "SET QYZCTL-IN-QYZTERMINATE TO TRUE.");
    programLine(__LINE__, 12, "MOVE \"QYZTERMINATE\" TO QYZRTS-PRC-NAME");
    if (appl.requiresTraceBack) {
        writeRows(__LINE__, {{12, "IF ADDRESS OF QYZTRACEBACK-TABLE NOT = NULL"},
                             {14, "SET QYZRTS-MEM-LOCATION TO ADDRESS OF QYZTRACEBACK-TABLE"},
                             {14, "MOVE QYZTRACEBACK-HANDLE TO QYZRTS-MEM-HANDLE"},
                             {14, "PERFORM QYZFREE-TRACEBACK"},
                             {14, "SET ADDRESS OF QYZTRACEBACK-TABLE TO NULL"},
                             {12, "END-IF"}});
    }
    const bool printCleanupWhenCalled = target == SysQDBBMP || (target == SysQDBVS && appl.isAnyCalled());
    if (printCleanupWhenCalled && (appl.hasPrintMapIO || appl.hasCallAppl))
        writeRows(__LINE__, {{12, "IF QYZAPP-CALLER-PROFILE = NULLS"}, {14, "PERFORM QYZPRINT-MAP-CLEANUP"}, {12, "END-IF"}});
    if (appl.isAnyMain()) {
        writeRows(__LINE__, {{12, "IF NOT QYZRTS-TERMINATE"}, {14, "SET QYZRTS-TERMINATE TO TRUE"}, {12, "END-IF"}});
        if (appl.hasTableRefs) programLine(__LINE__, 12, "PERFORM QYZRESRC-TABLE-CLEANUP");
        const bool txmrCleanup = isTxmrTarget() && (appl.hasCallAppl || appl.hasSpoolFile || appl.hasDKWCOBOLFile);
        const bool cleanupTarget = target != SysQDBVS && !isTxmrTarget();
        const bool printCleanup = appl.hasCallAppl || appl.hasPrintMapIO;
        if (cleanupTarget || txmrCleanup) {
            programLine(__LINE__, 12, "PERFORM QYZRESRC-CLEANUP");
        } else if (appl.hasDXFRWithNoParms) {
            writeRows(__LINE__, {{12, "IF QYZRTS-DXFR"}, {14, "PERFORM QYZRESRC-CLEANUP"}});
            if (printCleanup) writeRows(__LINE__, {{12, "ELSE"}, {14, "PERFORM QYZPRINT-MAP-CLEANUP"}});
            programLine(__LINE__, 12, "END-IF");
        } else if (printCleanup) {
            programLine(__LINE__, 12, "PERFORM QYZPRINT-MAP-CLEANUP");
        }
    } else {
        if (appl.hasTableRefs) {
            writeRows(__LINE__, {{12, "IF QYZAPP-CALLER-PROFILE = NULLS"},
                                 {14, "AND NOT QYZRTS-TERMINATE"},
                                 {14, "SET QYZRTS-TERMINATE TO TRUE"},
                                 {12, "END-IF"},
                                 {12, "PERFORM QYZRESRC-TABLE-CLEANUP"}});
        }
        programLine(__LINE__, 12, "PERFORM QYZRESRC-SCHEDULE");
    }
    programLine(__LINE__, 12, "GO TO QYZRUN-PROCESSES-X.");
    programEmptyLine(__LINE__);
}

void genCallErrorSection() {
    programSectionHead(__LINE__, kCallErrorComment);
    programLine(__LINE__, 8, "QYZCALL-ERROR SECTION.");
    programLine(__LINE__, 12, "MOVE 0031 TO QYZRTS-ERROR-NUM");
    if (taskSet.targetSystem() == SysRXMDS) {
        programLine(__LINE__, 12, callOf(taskSet.uxrERR, "  "));
        programLine(__LINE__, 38, "BY CONTENT \"C0x01, M0031:1;\"");
        programLine(__LINE__, 50, "QYZPROGM");
        programLine(__LINE__, 40, "LENGTH OF QYZPROGM.");
    } else {
        programLine(__LINE__, 12, callOf(taskSet.uxrSVC, "  "));
        gen.Code(module, __LINE__) << "\t\x1f." << tabPIC << "QYZRTS-ERROR-REQUEST-BLOCK";
        gen.endLine();
        gen.Code(module, __LINE__) << "\t\x1f." << tabPIC << "QYZPROGM.";
        gen.endLine();
    }
    programLine(__LINE__, 8, "QYZCALL-ERROR-EXIT.");
    programLine(__LINE__, 12, "EXIT.");
    programEmptyLine(__LINE__);
}

void genSqlConnectSection() {
    programSectionHead(__LINE__, kSqlConnectComment);
    programLine(__LINE__, 8, "QYZSQL-CONNECT SECTION.");
    programEmptyLine(__LINE__);
    programLine(__LINE__, 12, "MOVE QYZRTS-CONNECT TO QYZRTS-SVCS-NUM");
    programLine(__LINE__, 12, callOf(taskSet.uxrSVC, " "));
    writeRows(__LINE__, {{34, "QYZRTS-REQUEST-BLOCK"},
                         {12, "IF QYZRTS-TERMINATE"},
                         {15, "GO TO QYZTERMINATE"},
                         {12, "END-IF."},
                         {8, "QYZSQL-CONNECT-X."},
                         {12, "EXIT."}});
}

void genAbendSections(const Gex_Appl& appl) {
    const AString callServices = callOf(taskSet.uxrSVC, " ");
    programSectionHead(__LINE__, kApplAbendComment);
    writeRows(__LINE__, {{8, "QYZHANDLE-APPL-ABEND SECTION."},
                         {12, "EXEC TXMR HANDLE ABEND"},
                         {14, "CANCEL"},
                         {12, "END-EXEC"},
                         {12, "EXEC TXMR ASSIGN"},
                         {14, "ABCODE(QYZDKW-ABEND-CODE)"},
                         {12, "END-EXEC"},
                         {12, "EXEC TXMR HANDLE ABEND"},
                         {14, "LABEL(QYZHANDLE-CLEANUP-ABEND)"},
                         {12, "END-EXEC"}});
    programLine(__LINE__, 12, programCall(taskSet.uxrADR, "QYZAPP-PROFILE"));
    writeRows(__LINE__, {{44, "QYZRTS-CURR-PROFILE"},
                         {12, "MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME"},
                         {12, "MOVE 222 TO QYZRTS-ERROR-NUM"}});
    programLine(__LINE__, 12, callServices);
    writeRows(__LINE__, {{44, "QYZRTS-ERROR-REQUEST-BLOCK"},
                         {44, "QYZDKW-ABEND-CODE"},
                         {12, "MOVE QYZRTS-ROLLBACK TO QYZRTS-SVCS-NUM"}});
    programLine(__LINE__, 12, callServices);
    programLine(__LINE__, 44, "QYZRTS-REQUEST-BLOCK");
    if (appl.hasTableRefs) programLine(__LINE__, 12, "PERFORM QYZRESRC-TABLE-CLEANUP");
    if (appl.hasCallAppl || appl.hasDKWCOBOLFile) programLine(__LINE__, 12, "PERFORM QYZRESRC-CLEANUP");
    if (appl.usesSQL()) {
        if (taskSet.ctlView().cobolVendorOption() == CobolMF) {
            writeRows(__LINE__, {{12, "IF QYZRTS-SQL-USED"}, {14, "CALL \"__DQWXENDU\" USING SQLCA"}, {12, "END-IF"}});
        } else {
            writeRows(__LINE__, {{12, "IF QYZRTS-SQL-USED"},
                                 {14, "EXEC SQL"},
                                 {16, "CONNECT RESET"},
                                 {14, "END-EXEC"},
                                 {12, "END-IF"}});
        }
    }
    if (appl.execMode == 1) {
        programLine(__LINE__, 12, "MOVE QYZRTS-SSM-DELETE TO QYZRTS-SVCS-NUM");
        programLine(__LINE__, 12, callServices);
        programLine(__LINE__, 12, "QYZRTS-REQUEST-BLOCK");
    }
    writeRows(__LINE__, {{12, "MOVE QYZRTS-WRITE-INFO-MSG TO QYZRTS-MSG-SVCS-NUM"},
                         {12, "MOVE 209 TO QYZRTS-MSG-NUM"},
                         {12, "MOVE LOW-VALUES TO QYZRTS-MSG-FILE-ID"},
                         {12, "MOVE \"Y\" TO QYZRTS-MSG-INCL-ID"},
                         {12, "MOVE LENGTH OF QYZRTS-TRANSACTION"},
                         {14, "TO QYZDKW-TMP-2BYTE-COMP5"}});
    programLine(__LINE__, 12, callServices);
    writeRows(__LINE__, {{35, "QYZRTS-MSG-REQUEST-BLOCK"},
                         {24, "BY CONTENT \"C\""},
                         {35, "QYZDKW-TMP-2BYTE-COMP5"},
                         {35, "QYZRTS-TRANSACTION"},
                         {12, "EXEC TXMR HANDLE ABEND"},
                         {14, "CANCEL"},
                         {12, "END-EXEC"},
                         {12, "EXEC TXMR ABEND"},
                         {14, "ABCODE(QYZDKW-ABEND-CODE)"},
                         {12, "END-EXEC."},
                         {8, "QYZHANDLE-APPL-ABEND-X."},
                         {12, "EXIT."}});
    programEmptyLine(__LINE__);

    programSectionHead(__LINE__, kCleanupAbendComment);
    writeRows(__LINE__, {{8, "QYZHANDLE-CLEANUP-ABEND SECTION."},
                         {12, "EXEC TXMR HANDLE ABEND"},
                         {14, "CANCEL"},
                         {12, "END-EXEC"},
                         {12, "EXEC TXMR ABEND"}});
    programLine(__LINE__, 14, AString("ABCODE(") + quotedLiteral(uxrAbendDKW, '"') + ")");
    writeRows(__LINE__, {{12, "END-EXEC."}, {8, "QYZHANDLE-CLEANUP-ABEND-X."}, {12, "EXIT."}});
    programEmptyLine(__LINE__);
    programEmptyLine(__LINE__);
}
