// QYZAPPL-IDENTIFY, which a program performs once at its start to make itself known to the
// run-time services: the national-language letter in the names of the run-time modules it
// loads, the addresses of its special words, working storage, tables, parameter check, scan
// switches, first map and profile, and the identification and level check of its
// mapping-services program. On the transaction monitors QYZMSP-PGM-LOAD-ERROR handles a
// mapping-services program that cannot be loaded.
#include <initializer_list>

#include "appprogram/program_unit.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/maps.h"
#include "model/quoted_text.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"

namespace {
Module module("ZQNAPIDN", "C1");

constexpr unsigned long kIdentifyComment = 37;
constexpr unsigned long kLoadErrorComment = 38;

Enum_System target() { return taskSet.targetSystem(); }
bool isTxmr() { return taskSet.isAnyTXMR(); }
bool isRxmds() { return target() == SysRXMDS; }
bool isHostTxmr() { return target() == SysHXATXMR || target() == SysHXBTXMR; }

void line(unsigned long lineNo, unsigned column, const AString& text) { programLine(module, lineNo, column, text); }
void rows(unsigned long lineNo, std::initializer_list<ProgramRow> block) { programRows(module, lineNo, block); }

AString quoted(const AString& text) { return quotedLiteral(text, '"'); }

// The national-language letter of the run-time, "E" when its code is not in the table.
void writeNlsSearch() {
    rows(__LINE__, {{12, "SET QYZNLS-TBL-INDEX TO 1"},
                    {12, "SEARCH QYZNLS-TABLE"},
                    {14, "AT END"},
                    {16, "MOVE \"E\" TO QYZNLS-SUFFIX"},
                    {14, "WHEN QYZNLS-CODE(QYZNLS-TBL-INDEX) = QYZRTS-INI-NLS-CODE"},
                    {16, "MOVE QYZNLS-CHAR(QYZNLS-TBL-INDEX) TO QYZNLS-SUFFIX"},
                    {12, "END-SEARCH"}});
}

// The letter replaces the last "E" among positions 6 to 4 of a run-time module's name. The block
// of the mapping-services program, the first, neither resets the switch nor keeps its UNTIL
// phrase on one line.
void writeNlsSuffix(const AString& name, bool first) {
    line(__LINE__, 12, "IF " + name + "(1:3) = \"WKM\" OR \"UXR\"");
    if (!first) line(__LINE__, 14, "SET QYZNLS-FALSE TO TRUE");
    line(__LINE__, 14, "PERFORM VARYING QYZNLS-INDEX FROM 6 BY -1");
    if (first) rows(__LINE__, {{16, "UNTIL QYZNLS-INDEX = 3"}, {16, "OR QYZNLS-TRUE"}});
    else line(__LINE__, 16, "UNTIL QYZNLS-INDEX = 3 OR QYZNLS-TRUE");
    line(__LINE__, 16, "IF " + name + "(QYZNLS-INDEX:1) = \"E\"");
    line(__LINE__, 18, "MOVE QYZNLS-SUFFIX TO " + name + "(QYZNLS-INDEX:1)");
    rows(__LINE__, {{18, "SET QYZNLS-TRUE TO TRUE"}, {16, "ELSE"}});
    line(__LINE__, 18, "IF " + name + "(QYZNLS-INDEX:1) NOT = SPACE");
    rows(__LINE__, {{20, "SET QYZNLS-TRUE TO TRUE"},
                    {18, "END-IF"},
                    {16, "END-IF"},
                    {14, "END-PERFORM"},
                    {12, "END-IF"}});
}

// The same for the name of every table loaded, over positions 7 to 4.
void writeNlsTableSuffixes() {
    rows(__LINE__, {{12, "PERFORM WITH TEST BEFORE"},
                    {14, "VARYING QYZTBL-INDEX FROM 1 BY 1"},
                    {14, "UNTIL QYZTBL-INDEX > QYZTBL-NO-OF-TABLES"},
                    {14, "IF QYZLTB-NAME(QYZTBL-INDEX)(1:3) = \"WKM\" OR \"UXR\""},
                    {16, "SET QYZNLS-FALSE TO TRUE"},
                    {16, "PERFORM VARYING QYZNLS-INDEX FROM 7 BY -1"},
                    {18, "UNTIL QYZNLS-INDEX = 3 OR QYZNLS-TRUE"},
                    {18, "IF QYZLTB-NAME(QYZTBL-INDEX)(QYZNLS-INDEX:1) = \"E\""},
                    {20, "MOVE QYZNLS-SUFFIX"},
                    {22, "TO QYZLTB-NAME(QYZTBL-INDEX)(QYZNLS-INDEX:1)"},
                    {20, "SET QYZNLS-TRUE TO TRUE"},
                    {18, "ELSE"},
                    {20, "IF QYZLTB-NAME(QYZTBL-INDEX)(QYZNLS-INDEX:1) NOT = SPACE"},
                    {22, "SET QYZNLS-TRUE TO TRUE"},
                    {20, "END-IF"},
                    {18, "END-IF"},
                    {16, "END-PERFORM"},
                    {14, "END-IF"},
                    {12, "END-PERFORM"}});
}

void writeNationalLanguage(const Gex_Appl& appl) {
    if (!taskSet.isNLSEnabled) return;
    writeNlsSearch();
    writeNlsSuffix("QYZAPP-MSP-PROGRAM", true);
    writeNlsSuffix("QYZAPP-MAP-GROUP", false);
    writeNlsSuffix("QYZAPP-HELP-MAP-GROUP", false);
    if (appl.hasTableRefs) writeNlsTableSuffixes();
}

// The address of `item` into `pointer`: the midrange ILE compiler takes it itself, every other
// compiler asks the address service. `end` closes the statement's last line.
void writeAddress(const AString& item, const AString& pointer, const char* end = "") {
    if (isRxmds() && !taskSet.hasCobolRxmOPM()) {
        line(__LINE__, 12, "SET " + pointer + " TO ADDRESS OF " + item + end);
    } else {
        line(__LINE__, 12, programCall(taskSet.uxrADR, item));
        line(__LINE__, 34, pointer + end);
    }
}

void writeProgramIdentity(const Gex_Appl& appl) {
    rows(__LINE__, {{12, "IF NOT QYZRTS-SET"},
                    {14, "MOVE SPACES TO QYZLTERM"},
                    {14, "MOVE ALL \"*\" TO QYZUSR QYZUSRID"},
                    {12, "END-IF"},
                    {12, "SET QYZAPP-CURS-BLK-PTR TO NULL"},
                    {12, "SET QYZAPP-LAST-MAPBUF-PTR TO NULL"},
                    {12, "SET QYZAPP-FIRST-MAPBUF-PTR TO NULL"},
                    {12, "SET QYZAPP-ROWS-USED-PTR TO NULL"},
                    {12, "SET QYZAPP-MAPG-MOD-PTR TO NULL"},
                    {12, "SET QYZAPP-HELPG-MOD-PTR TO NULL"}});
    if (!appl.isAnyMain()) return;
    rows(__LINE__, {{12, "SET QYZRTS-IDENTIFY-APPL TO TRUE"}, {12, "MOVE \"QYZINITIALIZE\" TO QYZRTS-PRC-NAME"}});
    // The control block's own address: the midrange system takes it with SET whatever the compiler.
    if (isRxmds()) {
        line(__LINE__, 12, "SET QYZAPP-RTS-PTR TO ADDRESS OF QYZRTS-CONTROL-BLOCK");
    } else if (!isTxmr()) {
        line(__LINE__, 12, programCall(taskSet.uxrADR, "QYZRTS-CONTROL-BLOCK"));
        line(__LINE__, 34, "QYZAPP-RTS-PTR");
    }
    line(__LINE__, 12, "MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME");
}

void writeAddresses(const Gex_Appl& appl) {
    writeAddress("QYZWORDS", "QYZAPP-QYZ-WORDS-PTR");
    if (appl.workStorRecord != nullptr) writeAddress("QYZWS-" + appl.workStorRecord->genName() + "-GP", "QYZAPP-WSR-PTR");
    if (appl.hasTableRefs) writeAddress("QYZTBL-ARRAY", "QYZAPP-LTB-ARRAY-ADDRESS");
    if (appl.isAnyCalled()) writeAddress("QYZPARM-VALIDATION", "QYZAPP-PARM-VAL-PTR");
    // The scan switches take the address service on every target.
    if (appl.scanSwitchCount != 0) {
        line(__LINE__, 12, programCall(taskSet.uxrADR, "QYZSCAN-HDB-SWITCHES"));
        line(__LINE__, 34, "QYZAPP-HDB-SCAN-PTR");
    }
    if (appl.firstMap != nullptr) writeAddress("QYZMP-" + appl.firstMap->genName(), "QYZAPP-1ST-MAP-PTR");
    writeAddress("QYZAPP-PROFILE", "QYZRTS-CURR-PROFILE", appl.hasAnyMapIO() ? "" : ".");
}

// The services are set up, when they are not yet, so that they can take the error that follows;
// at the indent given for the IF.
void writeServicesSetUp(unsigned column) {
    if (isRxmds()) {
        line(__LINE__, column, "IF NOT QYZRTS-CBL-EXT-SET");
        line(__LINE__, column + 2, "MOVE QYZRTS-INITIALIZE-APPL TO QYZRTS-SVCS-NUM");
        line(__LINE__, column + 2, programCall(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
        line(__LINE__, 40, "QYZRTS-REQUEST-BLOCK");
        line(__LINE__, column, "END-IF");
    } else {
        line(__LINE__, column, "IF NOT QYZRTS-SET");
        line(__LINE__, column + 2, "SET QYZRTS-INIT-PROFILE TO QYZRTS-CURR-PROFILE");
        line(__LINE__, column + 2, programCall(taskSet.uxrINT, "QYZRTS-CONTROL-BLOCK"));
        line(__LINE__, column, "END-IF");
    }
}

// The midrange error program with a message text and the fields it inserts.
void writeRxmdsError(unsigned column, const char* message, std::initializer_list<const char*> inserts) {
    line(__LINE__, column, "CALL " + quoted(taskSet.uxrERR) + " USING");
    line(__LINE__, 40, "QYZRTS-CONTROL-BLOCK");
    line(__LINE__, 29, AString("BY CONTENT ") + message);
    for (const char* insert : inserts) line(__LINE__, 40, insert);
}

// The load of the mapping-services program; when it fails, error 46 and out of the section.
void writeMspLoad() {
    rows(__LINE__, {{12, "SET QYZMSR-RTS-CB-PTR TO QYZAPP-RTS-PTR"},
                    {12, "SET QYZMSR-SET TO TRUE"},
                    {12, "SET QYZMSR-IDENTIFY-MSP TO TRUE"}});
    if (isTxmr())
        rows(__LINE__, {{12, "SET QYZMSR-RTS-TYPE-TXMR TO TRUE"},
                        {12, "EXEC TXMR PUSH HANDLE"},
                        {12, "END-EXEC"},
                        {12, "EXEC TXMR HANDLE CONDITION"},
                        {14, "NOTAUTH(QYZMSP-PGM-LOAD-ERROR)"},
                        {14, "PGMIDERR(QYZMSP-PGM-LOAD-ERROR)"},
                        {12, "END-EXEC"},
                        {12, "EXEC TXMR HANDLE ABEND"},
                        {14, "LABEL(QYZMSP-PGM-LOAD-ERROR)"},
                        {12, "END-EXEC"}});
    else
        line(__LINE__, 12, "SET QYZMSR-RTS-TYPE-EXT TO TRUE");
    if (isRxmds())
        rows(__LINE__, {{12, "CALL QYZAPP-MSP-PROGRAM USING QYZRTS-CONTROL-BLOCK"},
                        {42, "QYZMSR-REQUEST-BLOCK"},
                        {42, "QYZDUMMY-ARGUMENT"}});
    else
        rows(__LINE__, {{12, "CALL QYZAPP-MSP-PROGRAM USING QYZMSR-REQUEST-BLOCK"}, {42, "QYZDUMMY-ARGUMENT"}});
    if (isTxmr()) {
        if (isHostTxmr())
            rows(__LINE__, {{16, "ON OVERFLOW"}, {18, "PERFORM QYZMSP-PGM-LOAD-ERROR"}, {12, "END-CALL"}});
        rows(__LINE__, {{12, "EXEC TXMR POP HANDLE"}, {12, "END-EXEC"}});
        return;
    }
    line(__LINE__, 14, "ON OVERFLOW");
    writeServicesSetUp(16);
    rows(__LINE__, {{16, "IF NOT QYZRTS-TERMINATE"}, {18, "MOVE 46 TO QYZRTS-ERROR-NUM"}});
    if (isRxmds()) {
        writeRxmdsError(18, "\"C0x04, M0046:1;\"", {"QYZAPP-MSP-PROGRAM", "LENGTH OF QYZAPP-MSP-PROGRAM"});
    } else {
        line(__LINE__, 18, programCall(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
        line(__LINE__, 40, "QYZRTS-ERROR-REQUEST-BLOCK");
    }
    rows(__LINE__, {{18, "END-CALL"}, {16, "END-IF"}, {16, "GO TO QYZAPPL-IDENTIFY-X"}, {12, "END-CALL"}});
}

// The identification pointer of the mapping-services program; error 249 when there is none.
void writeMspIdentPointer() {
    if (target() == SysDKWTXMR || isRxmds()) return;
    line(__LINE__, 12, programCall(taskSet.uxrC31, "QYZAPP-MSP-IDENT-PTR"));
    rows(__LINE__, {{12, "END-CALL"}, {12, "IF RETURN-CODE NOT = ZERO"}, {14, "SET QYZAPP-MSP-IDENT-PTR TO NULL"}});
    writeServicesSetUp(14);
    rows(__LINE__, {{14, "IF NOT QYZRTS-TERMINATE"}, {16, "MOVE 249 TO QYZRTS-ERROR-NUM"}});
    line(__LINE__, 16, programCall(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
    rows(__LINE__, {{38, "QYZRTS-ERROR-REQUEST-BLOCK"},
                    {16, "END-CALL"},
                    {14, "END-IF"},
                    {14, "GO TO QYZAPPL-IDENTIFY-X"},
                    {12, "END-IF"}});
}

// The mapping-services program must be of the program's own level: error 184 otherwise.
void writeMspLevelCheck() {
    rows(__LINE__, {{12, "SET ADDRESS OF QYZMGC-PROFILE"},
                    {14, "TO QYZAPP-MSP-IDENT-PTR"},
                    {12, "IF QYZAPP-MSP-IDENT-PTR = NULL OR"},
                    {15, "QYZAPP-COB-SYS NOT = QYZMGC-COB-SYS"}});
    writeServicesSetUp(isRxmds() ? 16 : 14);
    rows(__LINE__, {{14, "IF NOT QYZRTS-TERMINATE"}, {16, "MOVE 184 TO QYZRTS-ERROR-NUM"}});
    if (isRxmds()) {
        writeRxmdsError(18, "\"C0x04, M0184:2;\"",
                        {"QYZAPP-APPL-NAME", "LENGTH OF QYZAPP-APPL-NAME", "QYZAPP-MSP-PROGRAM",
                         "LENGTH OF QYZAPP-MSP-PROGRAM"});
    } else {
        line(__LINE__, 16, programCall(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
        line(__LINE__, 38, "QYZRTS-ERROR-REQUEST-BLOCK");
    }
    rows(__LINE__, {{14, "END-IF"}, {12, "END-IF."}});
}

void writeApplIdentify(const Gex_Appl& appl) {
    programSectionHead(module, __LINE__, kIdentifyComment);
    line(__LINE__, 8, "QYZAPPL-IDENTIFY SECTION.");
    writeNationalLanguage(appl);
    writeProgramIdentity(appl);
    writeAddresses(appl);
    if (appl.hasAnyMapIO()) {
        if (appl.isAnyCalled())
            rows(__LINE__, {{12, "IF QYZCTL-IN-QYZTERMINATE"}, {14, "GO TO QYZAPPL-IDENTIFY-X"}, {12, "END-IF"}});
        if (appl.hasPrintMapIO) {
            writeMspLoad();
            writeMspIdentPointer();
            writeMspLevelCheck();
        } else {
            line(__LINE__, 12, "CONTINUE.");
        }
    }
    programSectionExit(module, __LINE__, "QYZAPPL-IDENTIFY");
}

// Reached through the monitor's condition and abend handling when the mapping-services program
// (or, for a main program, a called one) cannot be loaded. A main program that was closing its
// print maps reports error 9046 and leaves the print-map clean-up; otherwise error 46.
void writeLoadError(const Gex_Appl& appl) {
    const bool main = appl.isAnyMain();
    if (!isTxmr() || !(appl.hasAnyMapIO() || (main && appl.hasCallAppl))) return;
    programSectionHead(module, __LINE__, kLoadErrorComment);
    rows(__LINE__, {{8, "QYZMSP-PGM-LOAD-ERROR SECTION."}, {12, "EXEC TXMR POP HANDLE"}, {12, "END-EXEC"}});
    writeServicesSetUp(12);
    const bool closingPrintMaps = main && (appl.hasPrintMapIO || appl.hasCallAppl);
    if (closingPrintMaps) {
        rows(__LINE__, {{12, "IF QYZMSR-CLOSE-ALL-PRT-MAPS"}, {14, "IF NOT QYZRTS-TERMINATE"}, {16, "MOVE 9046 TO QYZRTS-ERROR-NUM"}});
        line(__LINE__, 16, programCall(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
        rows(__LINE__, {{38, "QYZRTS-ERROR-REQUEST-BLOCK"},
                        {38, "QYZRTS-FIRST-PRINT-MSP"},
                        {16, "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"},
                        {14, "END-IF"},
                        {14, "GO TO QYZPRINT-MAP-CLEANUP-X"},
                        {12, "ELSE"}});
        gen.pushRelativeIndent(2);
    }
    rows(__LINE__, {{12, "IF NOT QYZRTS-TERMINATE"}, {14, "MOVE 46 TO QYZRTS-ERROR-NUM"}});
    line(__LINE__, 14, programCall(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
    rows(__LINE__, {{36, "QYZRTS-ERROR-REQUEST-BLOCK"}, {12, "END-IF"}, {12, "GO TO QYZAPPL-IDENTIFY-X"}});
    if (closingPrintMaps) {
        gen.popIndent();
        line(__LINE__, 12, "END-IF");
    }
    line(__LINE__, 12, "CONTINUE.");
    programSectionExit(module, __LINE__, "QYZMSP-PGM-LOAD-ERROR");
}
}  // namespace

void Task_GenAppl::genIdentifySections() const {
    if (pAppl == nullptr) internalError(module, 1, "The identify sections have no application to write");
    writeApplIdentify(*pAppl);
    writeLoadError(*pAppl);
}
