// The procedure sections every application program carries in fixed form: its entry, the anchor
// of the process logic, the traceback set-up, the bypass to the first SQL process, termination,
// the call-error section, the SQL connect of three batch targets and the DKWTXMR abend handlers.
#include <initializer_list>

#include "appprogram/fixed_sections.h"
#include "model/application.h"
#include "model/processes.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
// The reference binds to the Module object defined in gen_program.cpp, so lines written here and
// lines written there carry the same module.
Module& module = programUnit;

// These numbers select the comment texts that head the generated sections. The texts are kept
// elsewhere, so a changed number changes the heading of the section and nothing in its COBOL.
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

// The call-error section's CALL has two blanks before its control block.
constexpr const char* kSpacedControlBlock = " QYZRTS-CONTROL-BLOCK";

}  // namespace

void genMainProcessSection(const Gex_Appl&) {
    sectionHead(module, __LINE__, kMainProcessComment);
    sectionLine(module, __LINE__, "QYZMAIN-PROCESS");
    // No period here: the sentence runs on to GOBACK, with or without the RETURN command in
    // between, and the period there closes it.
    codeLine(module, __LINE__, col(12), "PERFORM QYZCONTROL");
    // The NLS variant of HXBTXMR gives control back to the monitor itself.
    if (taskSet.targetSystem() == SysHXBTXMR && taskSet.isNLSEnabled)
        codeLine(module, __LINE__, col(12), "EXEC TXMR RETURN END-EXEC");
    codeLine(module, __LINE__, col(12), "GOBACK.");
    emptyLine(module, __LINE__);
}

// The section does nothing at run time. Control falls through its CONTINUE into whichever section
// kProcedure writes next (traceback set-up, first map or SQL bypass), so the order of that table
// is part of the program's logic.
void genBeginProcessesSection() {
    sectionHead(module, __LINE__, kBeginProcessesComment);
    sectionLine(module, __LINE__, "QYZBEGIN-PROCESSES");
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    emptyLine(module, __LINE__);
}

void genTracebackSetupSection(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kTracebackSetupComment);
    sectionLine(module, __LINE__, "QYZTRACEBK-SETUP");
    // With a segmented converse the table is initialized only if no context was saved. The GO TO
    // for a returning converse leaves the section before that test, so the saved traceback is not
    // initialized again.
    if (appl.usesConverseSeg()) {
        // A segmented converse comes back here and takes up the saved traceback.
        writeRows(module, {{col(12), "IF QYZRTS-CONVERSE"},
                                     {col(16), "GO TO QYZTRACEBACK"},
                                     {col(12), "END-IF"},
                                     {col(12), "IF QYZRTS-IN-CONTEXT-NOT-SAVED"},
                                     {col(15), "PERFORM QYZINIT-TRACEBACK"},
                                     {col(12), "END-IF."}});
    } else {
        // Without a segmented converse there is no saved traceback to resume, so the
        // initialization is unconditional.
        codeLine(module, __LINE__, col(12), "PERFORM QYZINIT-TRACEBACK.");
    }
    sectionExit(module, __LINE__, "QYZTRACEBK-SETUP");
}

// Writes a GO TO that jumps over the SQL service sections following it in kProcedure, such as the
// closing of cursors. Without it, control falling through from QYZBEGIN-PROCESSES would run into
// them. The caller asks for this section only when the application has an SQL process.
void genSqlProcessBypassSection(const Gex_Appl& appl) {
    // The application's own first main process: other applications of the run have theirs.
    Gex_MainProc* first = nullptr;
    // The first match in list order wins. If the list holds A1, B1 and B2, application B gets B1,
    // and the GO TO names the process of B1.
    for (Gex_MainProc* mainProcess : objects<Gex_MainProc>(Gex_MainProc::list_pAll)) {
        if (mainProcess->application != &appl) continue;
        first = mainProcess;
        break;
    }
    // Both checks stand before the first output line and before the pointers are used. The code
    // relies on internalError not returning, since first and first->process are dereferenced right
    // after.
    if (first == nullptr)
        internalError(module, __LINE__,
                      AString("The application ") + appl.name() + " uses SQL but has no main process");
    if (first->process == nullptr)
        internalError(
            module, __LINE__,
            AString("The main process ") + first->name + " of the application " + appl.name() + " names no process");
    sectionHead(module, __LINE__, kSqlBypassComment);
    sectionLine(module, __LINE__, "QYZSQL-PROCESS-BYPASS");
    codeLine(module, __LINE__, col(12), AString("GO TO ") + first->process->genName() + ".");
    sectionExit(module, __LINE__, "QYZSQL-PROCESS-BYPASS");
    // This comment block is the heading of the sections written by the next pieces of kProcedure,
    // so it has to stay last here. Comment leaves its line open, which is why each call is
    // followed by endLine.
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

// Generates the run-time shutdown: free the traceback, clean up according to target and program
// kind, then leave for the end of the process run. A main program releases its resources here,
// while a called one performs QYZRESRC-SCHEDULE instead.
void genTerminateSection(const Gex_Appl& appl) {
    const Enum_System target = taskSet.targetSystem();
    sectionHead(module, __LINE__, kTerminateComment);
    sectionLine(module, __LINE__, "QYZTERMINATE");
    codeLine(module, __LINE__, col(12), "SET QYZCTL-IN-QYZTERMINATE TO TRUE.");
    // From here to the closing GO TO the paragraph is one COBOL sentence. Every conditional piece
    // therefore ends in END-IF without a period, and an IF left open would take in the statements
    // after it.
    codeLine(module, __LINE__, col(12), "MOVE \"QYZTERMINATE\" TO QYZRTS-PRC-NAME");
    if (appl.requiresTraceBack) {
        // Location and handle are copied before the free, and the address is set to NULL after it.
        // A second pass through QYZTERMINATE then finds NULL and skips the block.
        writeRows(module, {{col(12), "IF ADDRESS OF QYZTRACEBACK-TABLE NOT = NULL"},
                                     {col(14), "SET QYZRTS-MEM-LOCATION TO ADDRESS OF QYZTRACEBACK-TABLE"},
                                     {col(14), "MOVE QYZTRACEBACK-HANDLE TO QYZRTS-MEM-HANDLE"},
                                     {col(14), "PERFORM QYZFREE-TRACEBACK"},
                                     {col(14), "SET ADDRESS OF QYZTRACEBACK-TABLE TO NULL"},
                                     {col(12), "END-IF"}});
    }
    // On QDBBMP this holds for every program kind, on QDBVS only for called programs. The
    // generated test of QYZAPP-CALLER-PROFILE then decides at run time whether the cleanup is
    // performed.
    const bool printCleanupWhenCalled = target == SysQDBBMP || (target == SysQDBVS && appl.isAnyCalled());
    if (printCleanupWhenCalled && (appl.hasPrintMapIO || appl.hasCallAppl))
        writeRows(module,
                  {{col(12), "IF QYZAPP-CALLER-PROFILE = NULLS"},
                   {col(14), "PERFORM QYZPRINT-MAP-CLEANUP"},
                   {col(12), "END-IF"}});
    if (appl.isAnyMain()) {
        writeRows(
            module,
            {{col(12), "IF NOT QYZRTS-TERMINATE"}, {col(14), "SET QYZRTS-TERMINATE TO TRUE"}, {col(12), "END-IF"}});
        if (appl.hasTableRefs) codeLine(module, __LINE__, col(12), "PERFORM QYZRESRC-TABLE-CLEANUP");
        // On a monitor the full cleanup is written only if the application calls others or has one
        // of these files. On the remaining targets except QDBVS, cleanupTarget asks for it
        // unconditionally.
        const bool txmrCleanup = runTarget().monitor && (appl.hasCallAppl || appl.hasSpoolFile || appl.hasDKWCOBOLFile);
        const bool cleanupTarget = target != SysQDBVS && !runTarget().monitor;
        const bool printCleanup = appl.hasCallAppl || appl.hasPrintMapIO;
        if (cleanupTarget || txmrCleanup) {
            // The branches below are reached only on QDBVS, or on a monitor with none of the three
            // txmrCleanup flags. On a monitor hasCallAppl is thus false there, and printCleanup
            // can come only from hasPrintMapIO.
            codeLine(module, __LINE__, col(12), "PERFORM QYZRESRC-CLEANUP");
        } else if (appl.hasDXFRWithNoParms) {
            // One COBOL IF is put together from up to three writes. A QDBVS main program with
            // hasDXFRWithNoParms and hasCallAppl gets IF, resource cleanup, ELSE, print cleanup,
            // END-IF; without calls or print maps the ELSE part drops out and the same END-IF
            // closes it.
            writeRows(module, {{col(12), "IF QYZRTS-DXFR"}, {col(14), "PERFORM QYZRESRC-CLEANUP"}});
            if (printCleanup)
                writeRows(module, {{col(12), "ELSE"}, {col(14), "PERFORM QYZPRINT-MAP-CLEANUP"}});
            codeLine(module, __LINE__, col(12), "END-IF");
        } else if (printCleanup) {
            codeLine(module, __LINE__, col(12), "PERFORM QYZPRINT-MAP-CLEANUP");
        }
    } else {
        if (appl.hasTableRefs) {
            // Only the setting of the flag depends on the null caller profile; the table cleanup
            // stands after END-IF and is performed in either case.
            writeRows(module, {{col(12), "IF QYZAPP-CALLER-PROFILE = NULLS"},
                                         {col(14), "AND NOT QYZRTS-TERMINATE"},
                                         {col(14), "SET QYZRTS-TERMINATE TO TRUE"},
                                         {col(12), "END-IF"},
                                         {col(12), "PERFORM QYZRESRC-TABLE-CLEANUP"}});
        }
        codeLine(module, __LINE__, col(12), "PERFORM QYZRESRC-SCHEDULE");
    }
    // The section is left by this jump and so has no exit paragraph of its own. The label must
    // exist in the program, and the period ends the long sentence begun above.
    codeLine(module, __LINE__, col(12), "GO TO QYZRUN-PROCESSES-X.");
    emptyLine(module, __LINE__);
}

void genCallErrorSection() {
    sectionHead(module, __LINE__, kCallErrorComment);
    sectionLine(module, __LINE__, "QYZCALL-ERROR");
    // The digits 0031 appear again in the message text of the midrange branch, so the two have to
    // be changed together.
    codeLine(module, __LINE__, col(12), "MOVE 0031 TO QYZRTS-ERROR-NUM");
    if (runTarget().midrange) {
        codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrERR, kSpacedControlBlock));
        // In COBOL, BY CONTENT holds for the operands after it until another BY phrase, so the
        // program name and its length are passed by content too.
        codeLine(module, __LINE__, col(38), "BY CONTENT \"C0x01, M0031:1;\"");
        codeLine(module, __LINE__, col(50), "QYZPROGM");
        codeLine(module, __LINE__, col(40), "LENGTH OF QYZPROGM.");
    } else {
        codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrSVC, kSpacedControlBlock));
        writeRows(module, {{col(32), "", "QYZRTS-ERROR-REQUEST-BLOCK"}, {col(32), "", "QYZPROGM."}});
    }
    // A jump to the end of this section must name the -EXIT label; the SQL connect section ends in
    // -X instead.
    codeLine(module, __LINE__, col(8), "QYZCALL-ERROR-EXIT.");
    codeLine(module, __LINE__, col(12), "EXIT.");
    emptyLine(module, __LINE__);
}

void genSqlConnectSection() {
    sectionHead(module, __LINE__, kSqlConnectComment);
    sectionLine(module, __LINE__, "QYZSQL-CONNECT");
    emptyLine(module, __LINE__);
    // The test after the request ends with a period because a paragraph label follows directly.
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-CONNECT",
                     .column = col(12),
                     .terminate = TerminateTest{.goTo = 3, .end = "END-IF."}});
    // No empty line follows this exit paragraph.
    writeRows(module, {{col(8), "QYZSQL-CONNECT-X."}, {col(12), "EXIT."}});
}

// Writes two linked handlers. The first reports the abend, rolls back, cleans up and abends again
// with the original code. The second takes over if that work itself abends, and ends the task with
// a fixed code.
void genAbendSections(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kApplAbendComment);
    sectionLine(module, __LINE__, "QYZHANDLE-APPL-ABEND");
    // The order matters: the active handler is cancelled, the abend code is saved for the final
    // ABEND, and only then is the cleanup handler set, so that it covers all the work below.
    writeRows(module, {{col(12), "EXEC TXMR HANDLE ABEND"},
                                 {col(14), "CANCEL"},
                                 {col(12), "END-EXEC"},
                                 {col(12), "EXEC TXMR ASSIGN"},
                                 {col(14), "ABCODE(QYZDKW-ABEND-CODE)"},
                                 {col(12), "END-EXEC"},
                                 {col(12), "EXEC TXMR HANDLE ABEND"},
                                 {col(14), "LABEL(QYZHANDLE-CLEANUP-ABEND)"},
                                 {col(12), "END-EXEC"}});
    rtsRequest(module, __LINE__,
               {.naming = std::nullopt,
                .program = taskSet.uxrADR,
                .operands = {"QYZAPP-PROFILE", "QYZRTS-CURR-PROFILE"},
                .callColumn = col(12),
                .operandColumn = col(44),
                .terminate = std::nullopt});
    writeRows(module,
              {{col(12), "MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME"}, {col(12), "MOVE 222 TO QYZRTS-ERROR-NUM"}});
    servicesRequest(module, __LINE__,
                    {.operands = {"QYZDKW-ABEND-CODE"},
                     .column = col(12),
                     .operandColumn = col(44),
                     .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    // The rollback precedes the reset of the SQL connection, so the work is backed out while the
    // connection still stands.
    servicesRequest(module, __LINE__, {.service = "QYZRTS-ROLLBACK", .column = col(12), .operandColumn = col(44)});
    if (appl.hasTableRefs) codeLine(module, __LINE__, col(12), "PERFORM QYZRESRC-TABLE-CLEANUP");
    if (appl.hasCallAppl || appl.hasDKWCOBOLFile) codeLine(module, __LINE__, col(12), "PERFORM QYZRESRC-CLEANUP");
    // The disconnect is generated for each program that uses SQL, but QYZRTS-SQL-USED guards it at
    // run time. The compiler option decides between a library call and the embedded statement.
    if (appl.usesSQL()) {
        if (taskSet.ctlView().cobolVendorOption() == CobolMF) {
            writeRows(
                module,
                {{col(12), "IF QYZRTS-SQL-USED"}, {col(14), "CALL \"__DQWXENDU\" USING SQLCA"}, {col(12), "END-IF"}});
        } else {
            // END-EXEC has no period, as one would end the surrounding IF and leave END-IF without
            // a partner.
            writeRows(module, {{col(12), "IF QYZRTS-SQL-USED"},
                                         {col(14), "EXEC SQL"},
                                         {col(16), "CONNECT RESET"},
                                         {col(14), "END-EXEC"},
                                         {col(12), "END-IF"}});
        }
    }
    if (appl.execMode == 1) {
        servicesRequest(module, __LINE__,
                        {.service = "QYZRTS-SSM-DELETE",
                         .column = col(12),
                         .operandColumn = col(12)});
    }
    writeRows(module, {{col(12), "MOVE QYZRTS-WRITE-INFO-MSG TO QYZRTS-MSG-SVCS-NUM"},
                                 {col(12), "MOVE 209 TO QYZRTS-MSG-NUM"},
                                 {col(12), "MOVE LOW-VALUES TO QYZRTS-MSG-FILE-ID"},
                                 {col(12), "MOVE \"Y\" TO QYZRTS-MSG-INCL-ID"},
                                 {col(12), "MOVE LENGTH OF QYZRTS-TRANSACTION"},
                                 {col(14), "TO QYZDKW-TMP-2BYTE-COMP5"}});
    // The CALL written here is still open: the first three rows below are its further operands.
    // Nothing may be written in between, and the request must not end in a period.
    servicesRequest(module, __LINE__,
                    {.column = col(12),
                     .operandColumn = col(35),
                     .requestBlock = "QYZRTS-MSG-REQUEST-BLOCK"});
    // The length goes ahead of the transaction text, both by content. The cleanup handler is then
    // cancelled before the ABEND; otherwise this deliberate abend would land in
    // QYZHANDLE-CLEANUP-ABEND and the original code would be lost.
    writeRows(module,
              {{col(24), "BY CONTENT \"C\""},
               {col(35), "QYZDKW-TMP-2BYTE-COMP5"},
               {col(35), "QYZRTS-TRANSACTION"},
               {col(12), "EXEC TXMR HANDLE ABEND"},
               {col(14), "CANCEL"},
               {col(12), "END-EXEC"},
               {col(12), "EXEC TXMR ABEND"},
               {col(14), "ABCODE(QYZDKW-ABEND-CODE)"},
               {col(12), "END-EXEC."}});
    sectionExit(module, __LINE__, "QYZHANDLE-APPL-ABEND");

    sectionHead(module, __LINE__, kCleanupAbendComment);
    // This name must match the LABEL operand in the first handler, which is how control gets here.
    sectionLine(module, __LINE__, "QYZHANDLE-CLEANUP-ABEND");
    writeRows(module, {{col(12), "EXEC TXMR HANDLE ABEND"},
                                 {col(14), "CANCEL"},
                                 {col(12), "END-EXEC"},
                                 {col(12), "EXEC TXMR ABEND"}});
    // The code is a quoted literal built from uxrAbendDKW, not the saved QYZDKW-ABEND-CODE, so a
    // failure during cleanup ends under this constant code instead of the one first caught.
    codeLine(module, __LINE__, col(14), AString("ABCODE(") + quotedLiteral(uxrAbendDKW, '"') + ")");
    codeLine(module, __LINE__, col(12), "END-EXEC.");
    sectionExit(module, __LINE__, "QYZHANDLE-CLEANUP-ABEND");
    emptyLine(module, __LINE__);
}
