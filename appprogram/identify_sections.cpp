// QYZAPPL-IDENTIFY, which a program performs once at its start to make itself known to the
// run-time services: the national-language letter in the names of the run-time modules it
// loads, the addresses of its special words, working storage, tables, parameter check, scan
// switches, first map and profile, and the identification and level check of its
// mapping-services program. On the transaction monitors QYZMSP-PGM-LOAD-ERROR handles a
// mapping-services program that cannot be loaded.
#include <initializer_list>
#include <optional>

#include "appfiles/set_empty.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/maps.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPIDN", "C1");

constexpr unsigned long kIdentifyComment = 37;
constexpr unsigned long kLoadErrorComment = 38;

// The national-language letter of the run-time, "E" when its code is not in the table.
void writeNlsSearch() {
    writeRows(module, {{col(12), "SET QYZNLS-TBL-INDEX TO 1"},
                                 {col(12), "SEARCH QYZNLS-TABLE"},
                                 {col(14), "AT END"},
                                 {col(16), "MOVE \"E\" TO QYZNLS-SUFFIX"},
                                 {col(14), "WHEN QYZNLS-CODE(QYZNLS-TBL-INDEX) = QYZRTS-INI-NLS-CODE"},
                                 {col(16), "MOVE QYZNLS-CHAR(QYZNLS-TBL-INDEX) TO QYZNLS-SUFFIX"},
                                 {col(12), "END-SEARCH"}});
}

// The letter replaces the last "E" among positions 6 to 4 of a run-time module's name. The block
// of the mapping-services program, the first, neither resets the switch nor keeps its UNTIL
// phrase on one line.
void writeNlsSuffix(const AString& name, bool first) {
    codeLine(module, __LINE__, col(12), "IF " + name + "(1:3) = \"WKM\" OR \"UXR\"");
    if (!first) codeLine(module, __LINE__, col(14), "SET QYZNLS-FALSE TO TRUE");
    codeLine(module, __LINE__, col(14), "PERFORM VARYING QYZNLS-INDEX FROM 6 BY -1");
    if (first) writeRows(module, {{col(16), "UNTIL QYZNLS-INDEX = 3"}, {col(16), "OR QYZNLS-TRUE"}});
    else codeLine(module, __LINE__, col(16), "UNTIL QYZNLS-INDEX = 3 OR QYZNLS-TRUE");
    codeLine(module, __LINE__, col(16), "IF " + name + "(QYZNLS-INDEX:1) = \"E\"");
    codeLine(module, __LINE__, col(18), "MOVE QYZNLS-SUFFIX TO " + name + "(QYZNLS-INDEX:1)");
    writeRows(module, {{col(18), "SET QYZNLS-TRUE TO TRUE"}, {col(16), "ELSE"}});
    codeLine(module, __LINE__, col(18), "IF " + name + "(QYZNLS-INDEX:1) NOT = SPACE");
    writeRows(module, {{col(20), "SET QYZNLS-TRUE TO TRUE"},
                                 {col(18), "END-IF"},
                                 {col(16), "END-IF"},
                                 {col(14), "END-PERFORM"},
                                 {col(12), "END-IF"}});
}

// The same for the name of every table loaded, over positions 7 to 4.
void writeNlsTableSuffixes() {
    writeRows(module, {{col(12), "PERFORM WITH TEST BEFORE"},
                                 {col(14), "VARYING QYZTBL-INDEX FROM 1 BY 1"},
                                 {col(14), "UNTIL QYZTBL-INDEX > QYZTBL-NO-OF-TABLES"},
                                 {col(14), "IF QYZLTB-NAME(QYZTBL-INDEX)(1:3) = \"WKM\" OR \"UXR\""},
                                 {col(16), "SET QYZNLS-FALSE TO TRUE"},
                                 {col(16), "PERFORM VARYING QYZNLS-INDEX FROM 7 BY -1"},
                                 {col(18), "UNTIL QYZNLS-INDEX = 3 OR QYZNLS-TRUE"},
                                 {col(18), "IF QYZLTB-NAME(QYZTBL-INDEX)(QYZNLS-INDEX:1) = \"E\""},
                                 {col(20), "MOVE QYZNLS-SUFFIX"},
                                 {col(22), "TO QYZLTB-NAME(QYZTBL-INDEX)(QYZNLS-INDEX:1)"},
                                 {col(20), "SET QYZNLS-TRUE TO TRUE"},
                                 {col(18), "ELSE"},
                                 {col(20), "IF QYZLTB-NAME(QYZTBL-INDEX)(QYZNLS-INDEX:1) NOT = SPACE"},
                                 {col(22), "SET QYZNLS-TRUE TO TRUE"},
                                 {col(20), "END-IF"},
                                 {col(18), "END-IF"},
                                 {col(16), "END-PERFORM"},
                                 {col(14), "END-IF"},
                                 {col(12), "END-PERFORM"}});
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
    if (runTarget().midrange && !taskSet.hasCobolRxmOPM()) {
        codeLine(module, __LINE__, col(12), "SET " + pointer + " TO ADDRESS OF " + item + end);
    } else {
        codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrADR, item));
        codeLine(module, __LINE__, col(34), pointer + end);
    }
}

void writeProgramIdentity(const Gex_Appl& appl) {
    writeRows(module, {{col(12), "IF NOT QYZRTS-SET"},
                                 {col(14), "MOVE SPACES TO QYZLTERM"},
                                 {col(14), "MOVE ALL \"*\" TO QYZUSR QYZUSRID"},
                                 {col(12), "END-IF"},
                                 {col(12), "SET QYZAPP-CURS-BLK-PTR TO NULL"},
                                 {col(12), "SET QYZAPP-LAST-MAPBUF-PTR TO NULL"},
                                 {col(12), "SET QYZAPP-FIRST-MAPBUF-PTR TO NULL"},
                                 {col(12), "SET QYZAPP-ROWS-USED-PTR TO NULL"},
                                 {col(12), "SET QYZAPP-MAPG-MOD-PTR TO NULL"},
                                 {col(12), "SET QYZAPP-HELPG-MOD-PTR TO NULL"}});
    if (!appl.isAnyMain()) return;
    writeRows(module,
              {{col(12), "SET QYZRTS-IDENTIFY-APPL TO TRUE"}, {col(12), "MOVE \"QYZINITIALIZE\" TO QYZRTS-PRC-NAME"}});
    // The control block's own address: the midrange system takes it with SET whatever the compiler.
    if (runTarget().midrange) {
        codeLine(module, __LINE__, col(12), "SET QYZAPP-RTS-PTR TO ADDRESS OF QYZRTS-CONTROL-BLOCK");
    } else if (!runTarget().monitor) {
        rtsRequest(module, __LINE__,
                   {.naming = std::nullopt,
                    .program = taskSet.uxrADR,
                    .operands = {"QYZRTS-CONTROL-BLOCK", "QYZAPP-RTS-PTR"},
                    .callColumn = col(12),
                    .operandColumn = col(34),
                    .terminate = std::nullopt});
    }
    codeLine(module, __LINE__, col(12), "MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME");
}

void writeAddresses(const Gex_Appl& appl) {
    writeAddress("QYZWORDS", "QYZAPP-QYZ-WORDS-PTR");
    // The group that declares the working-storage record: in a called program that receives it,
    // the group of every record parameter.
    if (appl.workStorRecord != nullptr)
        writeAddress(recordGroupPrefix(*appl.workStorRecord) + "-" + appl.workStorRecord->genName() + "-GP",
                     "QYZAPP-WSR-PTR");
    if (appl.hasTableRefs) writeAddress("QYZTBL-ARRAY", "QYZAPP-LTB-ARRAY-ADDRESS");
    if (appl.isAnyCalled()) writeAddress("QYZPARM-VALIDATION", "QYZAPP-PARM-VAL-PTR");
    // The scan switches take the address service on every target.
    if (appl.scanSwitchCount != 0) {
        codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrADR, "QYZSCAN-HDB-SWITCHES"));
        codeLine(module, __LINE__, col(34), "QYZAPP-HDB-SCAN-PTR");
    }
    if (appl.firstMap != nullptr) writeAddress("QYZMP-" + appl.firstMap->genName(), "QYZAPP-1ST-MAP-PTR");
    writeAddress("QYZAPP-PROFILE", "QYZRTS-CURR-PROFILE", appl.hasAnyMapIO() ? "" : ".");
}

// The services are set up, when they are not yet, so that they can take the error that follows;
// at the indent given for the IF.
void writeServicesSetUp(unsigned column) {
    if (runTarget().midrange) {
        codeLine(module, __LINE__, col(column), "IF NOT QYZRTS-CBL-EXT-SET");
        servicesRequest(module, __LINE__,
                        {.service = "QYZRTS-INITIALIZE-APPL",
                         .column = col(column + 2),
                         .operandColumn = col(40)});
        codeLine(module, __LINE__, col(column), "END-IF");
    } else {
        codeLine(module, __LINE__, col(column), "IF NOT QYZRTS-SET");
        codeLine(module, __LINE__, col(column + 2), "SET QYZRTS-INIT-PROFILE TO QYZRTS-CURR-PROFILE");
        rtsRequest(module, __LINE__,
                   {.naming = std::nullopt,
                    .program = taskSet.uxrINT,
                    .operands = {"QYZRTS-CONTROL-BLOCK", "END-IF"},
                    .callColumn = col(column + 2),
                    .operandColumn = col(column),
                    .terminate = std::nullopt});
    }
}

// The midrange error program with a message text and the fields it inserts.
void writeRxmdsError(unsigned column, const char* message, std::initializer_list<const char*> inserts) {
    codeLine(module, __LINE__, col(column), callProgram(taskSet.uxrERR, ""));
    codeLine(module, __LINE__, col(40), "QYZRTS-CONTROL-BLOCK");
    codeLine(module, __LINE__, col(29), AString("BY CONTENT ") + message);
    for (const char* insert : inserts) codeLine(module, __LINE__, col(40), insert);
}

// The load of the mapping-services program; when it fails, error 46 and out of the section.
void writeMspLoad() {
    writeRows(module, {{col(12), "SET QYZMSR-RTS-CB-PTR TO QYZAPP-RTS-PTR"},
                                 {col(12), "SET QYZMSR-SET TO TRUE"},
                                 {col(12), "SET QYZMSR-IDENTIFY-MSP TO TRUE"}});
    if (runTarget().monitor)
        writeRows(module, {{col(12), "SET QYZMSR-RTS-TYPE-TXMR TO TRUE"},
                                     {col(12), "EXEC TXMR PUSH HANDLE"},
                                     {col(12), "END-EXEC"},
                                     {col(12), "EXEC TXMR HANDLE CONDITION"},
                                     {col(14), "NOTAUTH(QYZMSP-PGM-LOAD-ERROR)"},
                                     {col(14), "PGMIDERR(QYZMSP-PGM-LOAD-ERROR)"},
                                     {col(12), "END-EXEC"},
                                     {col(12), "EXEC TXMR HANDLE ABEND"},
                                     {col(14), "LABEL(QYZMSP-PGM-LOAD-ERROR)"},
                                     {col(12), "END-EXEC"}});
    else
        codeLine(module, __LINE__, col(12), "SET QYZMSR-RTS-TYPE-EXT TO TRUE");
    if (runTarget().midrange)
        writeRows(module, {{col(12), "CALL QYZAPP-MSP-PROGRAM USING QYZRTS-CONTROL-BLOCK"},
                                     {col(42), "QYZMSR-REQUEST-BLOCK"},
                                     {col(42), "QYZDUMMY-ARGUMENT"}});
    else
        writeRows(module,
                  {{col(12), "CALL QYZAPP-MSP-PROGRAM USING QYZMSR-REQUEST-BLOCK"}, {col(42), "QYZDUMMY-ARGUMENT"}});
    if (runTarget().monitor) {
        if (runTarget().hostMonitor)
            writeRows(module,
                      {{col(16), "ON OVERFLOW"}, {col(18), "PERFORM QYZMSP-PGM-LOAD-ERROR"}, {col(12), "END-CALL"}});
        writeRows(module, {{col(12), "EXEC TXMR POP HANDLE"}, {col(12), "END-EXEC"}});
        return;
    }
    codeLine(module, __LINE__, col(14), "ON OVERFLOW");
    writeServicesSetUp(16);
    writeRows(module, {{col(16), "IF NOT QYZRTS-TERMINATE"}, {col(18), "MOVE 46 TO QYZRTS-ERROR-NUM"}});
    if (runTarget().midrange) {
        writeRxmdsError(18, "\"C0x04, M0046:1;\"", {"QYZAPP-MSP-PROGRAM", "LENGTH OF QYZAPP-MSP-PROGRAM"});
    } else {
        servicesRequest(module, __LINE__, {.column = col(18), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    }
    writeRows(
        module,
        {{col(18), "END-CALL"}, {col(16), "END-IF"}, {col(16), "GO TO QYZAPPL-IDENTIFY-X"}, {col(12), "END-CALL"}});
}

// The identification pointer of the mapping-services program; error 249 when there is none.
void writeMspIdentPointer() {
    if ((Targets::dkwtxmr | Targets::rxmds).hasRunTarget()) return;
    codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrC31, "QYZAPP-MSP-IDENT-PTR"));
    writeRows(
        module,
        {{col(12), "END-CALL"}, {col(12), "IF RETURN-CODE NOT = ZERO"}, {col(14), "SET QYZAPP-MSP-IDENT-PTR TO NULL"}});
    writeServicesSetUp(14);
    writeRows(module, {{col(14), "IF NOT QYZRTS-TERMINATE"}, {col(16), "MOVE 249 TO QYZRTS-ERROR-NUM"}});
    servicesRequest(module, __LINE__, {.column = col(16), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    writeRows(module,
              {{col(16), "END-CALL"}, {col(14), "END-IF"}, {col(14), "GO TO QYZAPPL-IDENTIFY-X"}, {col(12), "END-IF"}});
}

// The mapping-services program must be of the program's own level: error 184 otherwise.
void writeMspLevelCheck() {
    writeRows(module, {{col(12), "SET ADDRESS OF QYZMGC-PROFILE"},
                                 {col(14), "TO QYZAPP-MSP-IDENT-PTR"},
                                 {col(12), "IF QYZAPP-MSP-IDENT-PTR = NULL OR"},
                                 {col(15), "QYZAPP-COB-SYS NOT = QYZMGC-COB-SYS"}});
    writeServicesSetUp(runTarget().midrange ? 16 : 14);
    writeRows(module, {{col(14), "IF NOT QYZRTS-TERMINATE"}, {col(16), "MOVE 184 TO QYZRTS-ERROR-NUM"}});
    if (runTarget().midrange) {
        writeRxmdsError(18, "\"C0x04, M0184:2;\"",
                        {"QYZAPP-APPL-NAME", "LENGTH OF QYZAPP-APPL-NAME", "QYZAPP-MSP-PROGRAM",
                         "LENGTH OF QYZAPP-MSP-PROGRAM"});
    } else {
        servicesRequest(module, __LINE__, {.column = col(16), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    }
    writeRows(module, {{col(14), "END-IF"}, {col(12), "END-IF."}});
}

void writeApplIdentify(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kIdentifyComment);
    sectionLine(module, __LINE__, "QYZAPPL-IDENTIFY");
    writeNationalLanguage(appl);
    writeProgramIdentity(appl);
    writeAddresses(appl);
    if (appl.hasAnyMapIO()) {
        if (appl.isAnyCalled())
            writeRows(
                module,
                {{col(12), "IF QYZCTL-IN-QYZTERMINATE"}, {col(14), "GO TO QYZAPPL-IDENTIFY-X"}, {col(12), "END-IF"}});
        if (appl.hasPrintMapIO) {
            writeMspLoad();
            writeMspIdentPointer();
            writeMspLevelCheck();
        } else {
            codeLine(module, __LINE__, col(12), "CONTINUE.");
        }
    }
    sectionExit(module, __LINE__, "QYZAPPL-IDENTIFY");
}

// Reached through the monitor's condition and abend handling when the mapping-services program
// (or, for a main program, a called one) cannot be loaded. A main program that was closing its
// print maps reports error 9046 and leaves the print-map clean-up; otherwise error 46.
void writeLoadError(const Gex_Appl& appl) {
    const bool main = appl.isAnyMain();
    if (!runTarget().monitor || !(appl.hasAnyMapIO() || (main && appl.hasCallAppl))) return;
    sectionHead(module, __LINE__, kLoadErrorComment);
    sectionLine(module, __LINE__, "QYZMSP-PGM-LOAD-ERROR");
    writeRows(module, {{col(12), "EXEC TXMR POP HANDLE"}, {col(12), "END-EXEC"}});
    writeServicesSetUp(12);
    const bool closingPrintMaps = main && (appl.hasPrintMapIO || appl.hasCallAppl);
    std::optional<IndentScope> printMapsTest;
    if (closingPrintMaps) {
        writeRows(module,
                  {{col(12), "IF QYZMSR-CLOSE-ALL-PRT-MAPS"},
                   {col(14), "IF NOT QYZRTS-TERMINATE"},
                   {col(16), "MOVE 9046 TO QYZRTS-ERROR-NUM"}});
        servicesRequest(module, __LINE__,
                        {.operands = {"QYZRTS-FIRST-PRINT-MSP"},
                         .column = col(16),
                         .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
        writeRows(module,
                  {{col(16), "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"},
                   {col(14), "END-IF"},
                   {col(14), "GO TO QYZPRINT-MAP-CLEANUP-X"},
                   {col(12), "ELSE"}});
        printMapsTest.emplace(IndentScope::relative(2));
    }
    writeRows(module, {{col(12), "IF NOT QYZRTS-TERMINATE"}, {col(14), "MOVE 46 TO QYZRTS-ERROR-NUM"}});
    codeLine(module, __LINE__, col(14), callProgram(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
    writeRows(module,
              {{col(36), "QYZRTS-ERROR-REQUEST-BLOCK"}, {col(12), "END-IF"}, {col(12), "GO TO QYZAPPL-IDENTIFY-X"}});
    if (closingPrintMaps) {
        printMapsTest.reset();
        codeLine(module, __LINE__, col(12), "END-IF");
    }
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, "QYZMSP-PGM-LOAD-ERROR");
}
}  // namespace

void Task_GenAppl::genIdentifySections() const {
    writeApplIdentify(applInWriting());
    writeLoadError(applInWriting());
}
