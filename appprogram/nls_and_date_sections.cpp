// Three small writers of fixed procedure code: the call of the run-time's national-language module
// with the application profile (placed by the main-lines in their start-up code), the sections
// arithmetic statements perform on numeric overflow, and the sections that fill the date and time
// special words an application uses.
#include <vector>

#include "driver/tasks.h"
#include "model/application.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
// Writes COBOL text whose shape depends on the run's target system, the control options and the
// special words the application uses. The national-language call is written as bare statements for
// a place inside other code, while the overflow, day, date and time writers each produce a
// complete section with head, name line and exit. Tables hold what differs between sibling
// sections, and one writer per family turns an entry into lines. The writers keep no state of
// their own: they read the target, the task set and the application being written, and they emit
// lines in the order they are called.
Module nlsUnit("ZQNAPNLS", "E0");
Module overflowUnit("ZQNAPOVF", "A0");
Module dateTimeUnit("ZQNAPTDT", "A0");

constexpr unsigned long kOverflowComment = 66;
constexpr unsigned long kMaxValueOverflowComment = 67;
constexpr unsigned long kDayComment = 132;
constexpr unsigned long kDateComment = 133;
constexpr unsigned long kTimeComment = 134;

AString quoted(const AString& text) { return quotedLiteral(text, '"'); }

// The national-language link: linked through the monitor on HXATXMR and HXBTXMR, called directly
// on DKWTXMR (whose second compiler spells external names with a leading underscore), and called
// dynamically and cancelled afterwards elsewhere.
void writeNlsLink() {
    // The order of the tests matters: the CobolMF case must come before the plain SysDKWTXMR case,
    // which would otherwise catch both. No branch ends its last statement with a period, so the
    // text leaves the surrounding COBOL sentence open.
    const Enum_System t = runTarget().system;
    if (Targets::hostTxmr.has(t)) {
        writeRows(nlsUnit,
                    {{col(12), "EXEC TXMR LINK PROGRAM(\"UXRRSNLC\")"},
                     {col(17), "COMMAREA(QYZAPP-PROFILE)"},
                     {col(12), "END-EXEC"},
                     {col(12), "IF EIBRESP NOT = KQFRESP(NORMAL)"},
                     {col(14), "EXEC TXMR ABEND"},
                     {col(16), "ABCODE(\"UXR9\")"},
                     {col(14), "END-EXEC"},
                     {col(12), "END-IF"}});
    } else if (t == SysDKWTXMR && taskSet.ctlView().cobolVendorOption() == CobolMF) {
        // The second argument is aligned under the first: the leading underscore makes the literal
        // one character longer, so the column is 35 here and 34 in the next branch. The dynamic
        // call, with the eight-character QYZPROGM in place of a literal, arrives at 32 in the same
        // way.
        writeRows(nlsUnit,
                    {{col(12), "CALL \"_UXRRSNLS\" USING QYZRTS-CONTROL-BLOCK"}, {col(35), "QYZAPP-PROFILE"}});
    } else if (t == SysDKWTXMR) {
        writeRows(nlsUnit,
                    {{col(12), "CALL \"UXRRSNLS\" USING QYZRTS-CONTROL-BLOCK"}, {col(34), "QYZAPP-PROFILE"}});
    } else {
        writeRows(nlsUnit,
                    {{col(12), "MOVE \"UXRRSNLS\" TO QYZPROGM"},
                     {col(12), "CALL QYZPROGM USING QYZRTS-CONTROL-BLOCK"},
                     {col(32), "QYZAPP-PROFILE"},
                     {col(12), "CANCEL QYZPROGM"}});
    }
}

// One overflow section: the switch that ends the run, the run-time error it reports and the
// message text the midrange target's error program takes.
struct OverflowSection {
    // Number of the comment text that sectionHead writes above the section.
    unsigned long comment;
    const char* name;
    // The whole first line of the test, including the word IF, not just a condition name.
    const char* terminatingSwitch;
    // Adds a second line to the test, so that QYZOVER-TERMINATE ends the run as well as the switch
    // named above.
    bool orTerminate;
    // Kept as text because it is pasted into a MOVE as it stands, leading zeros included: "0009"
    // gives MOVE 0009 TO QYZRTS-ERROR-NUM.
    const char* errorNumber;
    const char* message;
};
// Each error number appears twice, alone and after the M in the message text (0009 and M0009), so
// a change to one has to be made in the other.
constexpr OverflowSection kOverflowSections[] = {
    {kOverflowComment, "QYZOVER-ROUTINE", "IF QYZOVER-TERMINATE", false, "0009", "C0x01, M0009;"},
    {kMaxValueOverflowComment, "QYZOVER-MAX-VALUE-ROUTINE", "IF QYZOVER-DEFAULT", true, "0026", "C0x01, M0026;"},
};

// Runs inside the open IF of an overflow section, after the error number has been moved. The
// message is used on midrange targets only; elsewhere the request goes out through the error
// request block.
void writeErrorCall(const char* message) {
    if (runTarget().midrange) {
        codeLine(overflowUnit, __LINE__, col(14), callProgram(taskSet.uxrERR, ""));
        codeLine(overflowUnit, __LINE__, col(36), "QYZRTS-CONTROL-BLOCK");
        codeLine(overflowUnit, __LINE__, col(25), AString("BY CONTENT ") + quoted(message));
    } else {
        servicesRequest(overflowUnit, __LINE__, {.column = col(14), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    }
}

void writeOverflowSection(const OverflowSection& section) {
    const AString name = section.name;
    sectionHead(overflowUnit, __LINE__, section.comment);
    sectionLine(overflowUnit, __LINE__, name);
    // Stands before the test, so QYZOVERS is 1 even when the run is not ended and control simply
    // reaches the section's exit.
    codeLine(overflowUnit, __LINE__, col(12), "MOVE 1 TO QYZOVERS");
    codeLine(overflowUnit, __LINE__, col(12), section.terminatingSwitch);
    if (section.orTerminate) codeLine(overflowUnit, __LINE__, col(14), "OR QYZOVER-TERMINATE");
    codeLine(overflowUnit, __LINE__, col(14), AString("MOVE ") + section.errorNumber + " TO QYZRTS-ERROR-NUM");
    writeErrorCall(section.message);
    // The period after END-IF closes the sentence begun by the MOVE. An earlier period, for
    // instance in the error call, would end the IF too soon and make the GO TO unconditional.
    writeRows(overflowUnit, {{col(14), "GO TO QYZTERMINATE"}, {col(12), "END-IF."}});
    sectionExit(overflowUnit, __LINE__, name);
}

// The century of a two-digit year: below 80 the 2000s, from 80 on the 1900s.
void writeCentury(const char* word) {
    const AString w = word;
    // For example, year 79 gets century 20 and year 80 gets century 19. The block ends in END-IF
    // without a period because more statements may follow in the same sentence.
    codeLine(dateTimeUnit, __LINE__, col(12), "IF " + w + "-YY < 80");
    codeLine(dateTimeUnit, __LINE__, col(14), "MOVE 20 TO " + w + "-CC");
    codeLine(dateTimeUnit, __LINE__, col(12), "ELSE");
    codeLine(dateTimeUnit, __LINE__, col(14), "MOVE 19 TO " + w + "-CC");
    codeLine(dateTimeUnit, __LINE__, col(12), "END-IF");
}

// The rows of one day or date section that differ between the two: its word, how the monitor
// targets fetch it (after ASKTIME) and the moves into its long form.
struct DateSection {
    unsigned long comment;
    const char* word;
    // The single ACCEPT statement used when no TXMR target is in play; it takes the place of all
    // the monitorFetch rows.
    const char* otherwise;
    std::vector<Row> monitorFetch;
    std::vector<Row> longForm;
};

// The steps build on each other: fetch the value, derive the century from its two-digit year, then
// copy the parts into the long form. Both callers that ask for the long form also ask for the
// century.
void writeDateSection(const DateSection& section, bool withCentury, bool withLongForm) {
    const AString word = section.word;
    sectionHead(dateTimeUnit, __LINE__, section.comment);
    sectionLine(dateTimeUnit, __LINE__, "QYZGET-" + word);
    codeLine(dateTimeUnit, __LINE__, col(12), "MOVE ZERO TO " + word + "-VALUE");
    if (taskSet.isAnyTXMR()) {
        writeRows(dateTimeUnit, section.monitorFetch);
    } else {
        codeLine(dateTimeUnit, __LINE__, col(12), section.otherwise);
    }
    if (withCentury) writeCentury(section.word);
    if (withLongForm)
        writeRows(dateTimeUnit, section.longForm);
    // Supplies the period that ends the section's sentence, since none of the rows before it
    // carries one, whichever optional parts were written.
    codeLine(dateTimeUnit, __LINE__, col(12), "CONTINUE.");
    sectionExit(dateTimeUnit, __LINE__, "QYZGET-" + word);
}

// ASKTIME must precede FORMATTIME, which reads the QYZDTW-TIME it fills. In the long form the
// first MOVE fills all of QYZDAYLC, and the next two overlay four characters of year and three of
// day at their offsets; moved later, it would wipe them out.
const DateSection kDaySection = {kDayComment,
                                 "QYZDAY",
                                 "ACCEPT QYZDAY FROM DAY",
                                 {{col(12), "EXEC TXMR ASKTIME"},
                                  {col(14), "ABSTIME (QYZDTW-TIME)"},
                                  {col(12), "END-EXEC"},
                                  {col(12), "EXEC TXMR FORMATTIME"},
                                  {col(14), "ABSTIME (QYZDTW-TIME)"},
                                  {col(14), "YYDDD (QYZDAY)"},
                                  {col(12), "END-EXEC"}},
                                 {{col(12), "MOVE QYZIOE-SYSJULIAN-LONG TO QYZDAYLC"},
                                  {col(12), "MOVE QYZDAY-YYYY TO QYZDAYLC(QYZIOE-SYSJULL-YYYY-OFF:4)"},
                                  {col(12), "MOVE QYZDAY-DDD TO QYZDAYLC(QYZIOE-SYSJULL-DDD-OFF:3)"}}};

// The run-time's copy of the date section has no blank before the parenthesis of its ASKTIME.
const DateSection kDateSection = {kDateComment,
                                  "QYZDTE",
                                  "ACCEPT QYZDTE FROM DATE",
                                  {{col(12), "EXEC TXMR ASKTIME"},
                                   {col(14), "ABSTIME(QYZDTW-TIME)"},
                                   {col(12), "END-EXEC"},
                                   {col(12), "EXEC TXMR FORMATTIME"},
                                   {col(14), "ABSTIME (QYZDTW-TIME)"},
                                   {col(14), "YYMMDD (QYZDTE)"},
                                   {col(12), "END-EXEC"}},
                                  {{col(12), "MOVE QYZIOE-SYSGREGRN-LONG TO QYZDTELC"},
                                   {col(12), "MOVE QYZDTE-YYYY"},
                                   {col(14), "TO QYZDTELC(QYZIOE-SYSGREGRL-YYYY-OFF:4)"},
                                   {col(12), "MOVE QYZDTE-MM TO QYZDTELC(QYZIOE-SYSGREGRL-MM-OFF:2)"},
                                   {col(12), "MOVE QYZDTE-DD TO QYZDTELC(QYZIOE-SYSGREGRL-DD-OFF:2)"}}};

// Unlike the day and date sections, both branches end their last row with a period, so no closing
// CONTINUE is needed. Off the monitor, the INSPECT turns every blank in QYZTIM into a colon: 14 05
// 09 becomes 14:05:09.
void writeTimeSection() {
    sectionHead(dateTimeUnit, __LINE__, kTimeComment);
    sectionLine(dateTimeUnit, __LINE__, "QYZGET-QYZTIM");
    if (taskSet.isAnyTXMR()) {
        writeRows(dateTimeUnit,
                    {{col(12), "EXEC TXMR ASKTIME"},
                     {col(14), "ABSTIME (QYZDTW-TIME)"},
                     {col(12), "END-EXEC"},
                     {col(12), "EXEC TXMR FORMATTIME"},
                     {col(14), "ABSTIME (QYZDTW-TIME)"},
                     {col(14), "TIMESEP (\":\")"},
                     {col(14), "TIME (QYZTIM)"},
                     {col(12), "END-EXEC."}});
    } else {
        writeRows(dateTimeUnit,
                    {{col(12), "ACCEPT QYZTIMWK FROM TIME"},
                     {col(12), "MOVE QYZTIMWK-HHMMSS TO QYZTIM"},
                     {col(12), "INSPECT QYZTIM REPLACING ALL SPACE BY \":\"."}});
    }
    sectionExit(dateTimeUnit, __LINE__, "QYZGET-QYZTIM");
}
}  // namespace

void Task_GenAppl::genNlsLink() const { writeNlsLink(); }

void Task_GenAppl::genOverflowRoutine() const {
    // With the option at 0 neither section is written.
    if (taskSet.ctlView().useNumOverflow() == 0) return;
    for (const OverflowSection& section : kOverflowSections) writeOverflowSection(section);
}

void Task_GenAppl::genDateTimeSections() const {
    const Gex_Appl& appl = applInWriting();
    // One section serves three special words. QYZDAY alone gets just the fetch, QYZDAYL adds the
    // century, and QYZDAYLC adds the century and the long form. The date words below follow the
    // same pattern.
    if (appl.callsQYZDAY || appl.callsQYZDAYL || appl.callsQYZDAYLC)
        writeDateSection(kDaySection, appl.callsQYZDAYL || appl.callsQYZDAYLC, appl.callsQYZDAYLC);
    if (appl.callsQYZDTE || appl.callsQYZDTEL || appl.callsQYZDTELC)
        writeDateSection(kDateSection, appl.callsQYZDTEL || appl.callsQYZDTELC, appl.callsQYZDTELC);
    if (appl.callsQYZTIM) writeTimeSection();
}
