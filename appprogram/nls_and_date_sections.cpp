// Three small writers of fixed procedure code: the call of the run-time's national-language module
// with the application profile (placed by the main-lines in their start-up code), the sections
// arithmetic statements perform on numeric overflow, and the sections that fill the date and time
// special words an application uses.
#include <vector>

#include "appprogram/program_unit.h"
#include "driver/option_enums.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/quoted_text.h"
#include "services/condition.h"
#include "services/module.h"

namespace {
Module nlsUnit("ZQNAPNLS", "E0");
Module overflowUnit("ZQNAPOVF", "A0");
Module dateTimeUnit("ZQNAPTDT", "A0");

constexpr unsigned long kOverflowComment = 66;
constexpr unsigned long kMaxValueOverflowComment = 67;
constexpr unsigned long kDayComment = 132;
constexpr unsigned long kDateComment = 133;
constexpr unsigned long kTimeComment = 134;

Enum_System target() { return taskSet.targetSystem(); }

AString quoted(const AString& text) { return quotedLiteral(text, '"'); }

// The national-language link: linked through the monitor on HXATXMR and HXBTXMR, called directly
// on DKWTXMR (whose second compiler spells external names with a leading underscore), and called
// dynamically and cancelled afterwards elsewhere.
void writeNlsLink() {
    const Enum_System t = target();
    if (t == SysHXATXMR || t == SysHXBTXMR) {
        programRows(nlsUnit, __LINE__,
                    {{12, "EXEC TXMR LINK PROGRAM(\"UXRRSNLC\")"},
                     {17, "COMMAREA(QYZAPP-PROFILE)"},
                     {12, "END-EXEC"},
                     {12, "IF EIBRESP NOT = KQFRESP(NORMAL)"},
                     {14, "EXEC TXMR ABEND"},
                     {16, "ABCODE(\"UXR9\")"},
                     {14, "END-EXEC"},
                     {12, "END-IF"}});
    } else if (t == SysDKWTXMR && taskSet.ctlView().cobolVendorOption() == CobolMF) {
        programRows(nlsUnit, __LINE__,
                    {{12, "CALL \"_UXRRSNLS\" USING QYZRTS-CONTROL-BLOCK"}, {35, "QYZAPP-PROFILE"}});
    } else if (t == SysDKWTXMR) {
        programRows(nlsUnit, __LINE__,
                    {{12, "CALL \"UXRRSNLS\" USING QYZRTS-CONTROL-BLOCK"}, {34, "QYZAPP-PROFILE"}});
    } else {
        programRows(nlsUnit, __LINE__,
                    {{12, "MOVE \"UXRRSNLS\" TO QYZPROGM"},
                     {12, "CALL QYZPROGM USING QYZRTS-CONTROL-BLOCK"},
                     {32, "QYZAPP-PROFILE"},
                     {12, "CANCEL QYZPROGM"}});
    }
}

// One overflow section: the switch that ends the run, the run-time error it reports and the
// message text the midrange target's error program takes.
struct OverflowSection {
    unsigned long comment;
    const char* name;
    const char* terminatingSwitch;
    bool orTerminate;
    const char* errorNumber;
    const char* message;
};
constexpr OverflowSection kOverflowSections[] = {
    {kOverflowComment, "QYZOVER-ROUTINE", "IF QYZOVER-TERMINATE", false, "0009", "C0x01, M0009;"},
    {kMaxValueOverflowComment, "QYZOVER-MAX-VALUE-ROUTINE", "IF QYZOVER-DEFAULT", true, "0026", "C0x01, M0026;"},
};

void writeErrorCall(const char* message) {
    if (target() == SysRXMDS) {
        programLine(overflowUnit, __LINE__, 14, AString("CALL ") + quoted(taskSet.uxrERR) + " USING");
        programLine(overflowUnit, __LINE__, 36, "QYZRTS-CONTROL-BLOCK");
        programLine(overflowUnit, __LINE__, 25, AString("BY CONTENT ") + quoted(message));
    } else {
        programLine(overflowUnit, __LINE__, 14, programCall(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
        programLine(overflowUnit, __LINE__, 36, "QYZRTS-ERROR-REQUEST-BLOCK");
    }
}

void writeOverflowSection(const OverflowSection& section) {
    const AString name = section.name;
    programSectionHead(overflowUnit, __LINE__, section.comment);
    programLine(overflowUnit, __LINE__, 8, name + " SECTION.");
    programLine(overflowUnit, __LINE__, 12, "MOVE 1 TO QYZOVERS");
    programLine(overflowUnit, __LINE__, 12, section.terminatingSwitch);
    if (section.orTerminate) programLine(overflowUnit, __LINE__, 14, "OR QYZOVER-TERMINATE");
    programLine(overflowUnit, __LINE__, 14, AString("MOVE ") + section.errorNumber + " TO QYZRTS-ERROR-NUM");
    writeErrorCall(section.message);
    programRows(overflowUnit, __LINE__, {{14, "GO TO QYZTERMINATE"}, {12, "END-IF."}});
    programSectionExit(overflowUnit, __LINE__, name);
}

void dateLine(unsigned long lineNo, unsigned column, const AString& text) {
    programLine(dateTimeUnit, lineNo, column, text);
}

// The century of a two-digit year: below 80 the 2000s, from 80 on the 1900s.
void writeCentury(const char* word) {
    const AString w = word;
    dateLine(__LINE__, 12, "IF " + w + "-YY < 80");
    dateLine(__LINE__, 14, "MOVE 20 TO " + w + "-CC");
    dateLine(__LINE__, 12, "ELSE");
    dateLine(__LINE__, 14, "MOVE 19 TO " + w + "-CC");
    dateLine(__LINE__, 12, "END-IF");
}

// The rows of one day or date section that differ between the two: its word, how the monitor
// targets fetch it (after ASKTIME) and the moves into its long form.
struct DateSection {
    unsigned long comment;
    const char* word;
    const char* otherwise;
    std::vector<ProgramRow> monitorFetch;
    std::vector<ProgramRow> longForm;
};

void writeDateSection(const DateSection& section, bool withCentury, bool withLongForm) {
    const AString word = section.word;
    programSectionHead(dateTimeUnit, __LINE__, section.comment);
    dateLine(__LINE__, 8, "QYZGET-" + word + " SECTION.");
    dateLine(__LINE__, 12, "MOVE ZERO TO " + word + "-VALUE");
    if (taskSet.isAnyTXMR()) {
        for (const ProgramRow& row : section.monitorFetch) programRow(dateTimeUnit, __LINE__, row);
    } else {
        dateLine(__LINE__, 12, section.otherwise);
    }
    if (withCentury) writeCentury(section.word);
    if (withLongForm)
        for (const ProgramRow& row : section.longForm) programRow(dateTimeUnit, __LINE__, row);
    dateLine(__LINE__, 12, "CONTINUE.");
    programSectionExit(dateTimeUnit, __LINE__, "QYZGET-" + word);
}

const DateSection kDaySection = {kDayComment,
                                 "QYZDAY",
                                 "ACCEPT QYZDAY FROM DAY",
                                 {{12, "EXEC TXMR ASKTIME"},
                                  {14, "ABSTIME (QYZDTW-TIME)"},
                                  {12, "END-EXEC"},
                                  {12, "EXEC TXMR FORMATTIME"},
                                  {14, "ABSTIME (QYZDTW-TIME)"},
                                  {14, "YYDDD (QYZDAY)"},
                                  {12, "END-EXEC"}},
                                 {{12, "MOVE QYZIOE-SYSJULIAN-LONG TO QYZDAYLC"},
                                  {12, "MOVE QYZDAY-YYYY TO QYZDAYLC(QYZIOE-SYSJULL-YYYY-OFF:4)"},
                                  {12, "MOVE QYZDAY-DDD TO QYZDAYLC(QYZIOE-SYSJULL-DDD-OFF:3)"}}};

// The run-time's copy of the date section has no blank before the parenthesis of its ASKTIME.
const DateSection kDateSection = {kDateComment,
                                  "QYZDTE",
                                  "ACCEPT QYZDTE FROM DATE",
                                  {{12, "EXEC TXMR ASKTIME"},
                                   {14, "ABSTIME(QYZDTW-TIME)"},
                                   {12, "END-EXEC"},
                                   {12, "EXEC TXMR FORMATTIME"},
                                   {14, "ABSTIME (QYZDTW-TIME)"},
                                   {14, "YYMMDD (QYZDTE)"},
                                   {12, "END-EXEC"}},
                                  {{12, "MOVE QYZIOE-SYSGREGRN-LONG TO QYZDTELC"},
                                   {12, "MOVE QYZDTE-YYYY"},
                                   {14, "TO QYZDTELC(QYZIOE-SYSGREGRL-YYYY-OFF:4)"},
                                   {12, "MOVE QYZDTE-MM TO QYZDTELC(QYZIOE-SYSGREGRL-MM-OFF:2)"},
                                   {12, "MOVE QYZDTE-DD TO QYZDTELC(QYZIOE-SYSGREGRL-DD-OFF:2)"}}};

void writeTimeSection() {
    programSectionHead(dateTimeUnit, __LINE__, kTimeComment);
    dateLine(__LINE__, 8, "QYZGET-QYZTIM SECTION.");
    if (taskSet.isAnyTXMR()) {
        programRows(dateTimeUnit, __LINE__,
                    {{12, "EXEC TXMR ASKTIME"},
                     {14, "ABSTIME (QYZDTW-TIME)"},
                     {12, "END-EXEC"},
                     {12, "EXEC TXMR FORMATTIME"},
                     {14, "ABSTIME (QYZDTW-TIME)"},
                     {14, "TIMESEP (\":\")"},
                     {14, "TIME (QYZTIM)"},
                     {12, "END-EXEC."}});
    } else {
        programRows(dateTimeUnit, __LINE__,
                    {{12, "ACCEPT QYZTIMWK FROM TIME"},
                     {12, "MOVE QYZTIMWK-HHMMSS TO QYZTIM"},
                     {12, "INSPECT QYZTIM REPLACING ALL SPACE BY \":\"."}});
    }
    programSectionExit(dateTimeUnit, __LINE__, "QYZGET-QYZTIM");
}
}  // namespace

void Task_GenAppl::genNlsLink() const { writeNlsLink(); }

void Task_GenAppl::genOverflowRoutine() const {
    if (taskSet.ctlView().useNumOverflow() == 0) return;
    for (const OverflowSection& section : kOverflowSections) writeOverflowSection(section);
}

void Task_GenAppl::genDateTimeSections() const {
    if (pAppl == nullptr) internalError(dateTimeUnit, 1, "The date and time sections have no application to write");
    const Gex_Appl& appl = *pAppl;
    if (appl.callsQYZDAY || appl.callsQYZDAYL || appl.callsQYZDAYLC)
        writeDateSection(kDaySection, appl.callsQYZDAYL || appl.callsQYZDAYLC, appl.callsQYZDAYLC);
    if (appl.callsQYZDTE || appl.callsQYZDTEL || appl.callsQYZDTELC)
        writeDateSection(kDateSection, appl.callsQYZDTEL || appl.callsQYZDTELC, appl.callsQYZDTELC);
    if (appl.callsQYZTIM) writeTimeSection();
}
