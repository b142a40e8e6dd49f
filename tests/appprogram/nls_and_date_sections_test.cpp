// The national-language link per target, the numeric-overflow sections under their option and the
// date and time sections chosen by the special words the application uses.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"

using namespace program_sections;

namespace {
// Each test runs one generator method of Task_GenAppl through written() and compares every line it
// produces with an expected list. Those lists are put together from small builders for sections,
// fetches and century steps, so one change in a builder shifts several expectations. Comparison is
// exact: a different blank, column, line split or order fails. The target and the control fields
// choose the form of the output, and the facts set on the application choose which date and time
// sections appear.
class NlsAndDateSections : public ::testing::Test {
protected:
    // In the calls here control is either empty or a JSON fragment that begins with a comma, so
    // that it can follow other fields. The facts function sets flags on the application and stays
    // null for tests that need none.
    Lines written(const std::string& target, const std::string& control, const ApplWriterRun::Writer& writer,
                  const std::function<void(Gex_Appl&)>& facts = nullptr) {
        ApplicationSetup setup;
        setup.target = target;
        setup.control = control;
        setup.facts = facts;
        return writtenFor(run_, setup, writer);
    }

    // The loops below call written() repeatedly on this one object, so each run must return its
    // own lines only; anything left from the previous case would break the next comparison.
    ApplWriterRun run_;
};

// These three adapters have the form of a Writer, and each calls a single generator method, so a
// test sees that block alone and not a whole program.
void nlsLink(Task_GenAppl& task) { task.genNlsLink(); }
void overflowRoutines(Task_GenAppl& task) { task.genOverflowRoutine(); }
void dateTimeSections(Task_GenAppl& task) { task.genDateTimeSections(); }

// After the LINK the response is tested, and anything but NORMAL abends with UXR9. The profile
// travels as the COMMAREA, and the program linked to is UXRRSNLC, not the UXRRSNLS of the CALL
// forms.
const Lines kMonitorLink = {
    verb("EXEC TXMR LINK PROGRAM(\"UXRRSNLC\")"),
    at(17, "COMMAREA(QYZAPP-PROFILE)"),
    verb("END-EXEC"),
    verb("IF EIBRESP NOT = KQFRESP(NORMAL)"),
    clause("EXEC TXMR ABEND"),
    at(16, "ABCODE(\"UXR9\")"),
    clause("END-EXEC"),
    verb("END-IF"),
};
// The CALL goes through a data item, so the MOVE of the program name must come first. CANCEL then
// releases the program, and a later CALL would find it in its initial state.
const Lines kDynamicLink = {
    verb("MOVE \"UXRRSNLS\" TO QYZPROGM"),
    verb("CALL QYZPROGM USING QYZRTS-CONTROL-BLOCK"),
    at(32, "QYZAPP-PROFILE"),
    verb("CANCEL QYZPROGM"),
};

TEST_F(NlsAndDateSections, TheNationalLanguageLinkTakesTheFormOfItsTarget) {
    struct Case {
        const char* target;
        const char* control;
        Lines wanted;
    };
    // The two DKWTXMR cases differ by vendor: the leading underscore makes the program name one
    // character longer, which moves the second argument from column 34 to 35 to stay under the
    // first.
    const std::vector<Case> cases = {
        {"HXATXMR", "", kMonitorLink},
        {"HXBTXMR", "", kMonitorLink},
        {"DKWTXMR", R"(, "cobolVendor": 1)",
         {verb("CALL \"UXRRSNLS\" USING QYZRTS-CONTROL-BLOCK"), at(34, "QYZAPP-PROFILE")}},
        {"DKWTXMR", R"(, "cobolVendor": 2)",
         {verb("CALL \"_UXRRSNLS\" USING QYZRTS-CONTROL-BLOCK"), at(35, "QYZAPP-PROFILE")}},
        {"HXABATCH", "", kDynamicLink},
        {"QDBBMP", "", kDynamicLink},
        {"RXMDS", "", kDynamicLink},
    };
    for (const Case& c : cases) {
        // The control text is part of the trace because DKWTXMR occurs twice and the target alone
        // would not tell which case failed.
        SCOPED_TRACE(std::string(c.target) + c.control);
        EXPECT_EQ(written(c.target, c.control, nlsLink), c.wanted);
    }
}

// One overflow section with the error call of its target between the error number and the exit.
Lines overflowSection(const std::string& comment, const std::string& name, const Lines& test,
                      const std::string& number, const Lines& errorCall) {
    // QYZOVERS is set to 1 before the test, so it is set even when the condition is false and
    // control drops through to the exit. Only a true condition stores the error number, makes the
    // call and goes to QYZTERMINATE.
    return frame(comment) + Lines{at(8, name + " SECTION."), verb("MOVE 1 TO QYZOVERS")} + test +
           Lines{clause("MOVE " + number + " TO QYZRTS-ERROR-NUM")} + errorCall +
           Lines{clause("GO TO QYZTERMINATE"), verb("END-IF.")} + exitOf(name);
}

TEST_F(NlsAndDateSections, TheOverflowRoutinesAreWrittenOnlyUnderTheOverflowOption) {
    // Without the option the result is empty, so not even the comment frame of a section may be
    // written.
    EXPECT_TRUE(written("HXABATCH", "", overflowRoutines).empty());

    const Lines servicesCall = {clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                at(36, "QYZRTS-ERROR-REQUEST-BLOCK")};
    // Order matters here: the plain routine comes first, then the one for maximum values. The
    // first stops with 0009 under QYZOVER-TERMINATE alone, the second with 0026 under
    // QYZOVER-DEFAULT as well.
    EXPECT_EQ(written("HXABATCH", R"(, "useNumOverflow": 1)", overflowRoutines),
              overflowSection("Numeric overflow routine", "QYZOVER-ROUTINE", {verb("IF QYZOVER-TERMINATE")}, "0009",
                              servicesCall) +
                  overflowSection("Numeric overflow routine for maximum values", "QYZOVER-MAX-VALUE-ROUTINE",
                                  {verb("IF QYZOVER-DEFAULT"), clause("OR QYZOVER-TERMINATE")}, "0026",
                                  servicesCall));

    // The midrange target reports through its error program with the message text.
    auto errorCall = [](const std::string& message) {
        // The message text repeats the number moved to QYZRTS-ERROR-NUM, for example M0009 beside
        // 0009, so the two have to be changed together.
        return Lines{clause("CALL \"JXVRSERR\" USING"), at(36, "QYZRTS-CONTROL-BLOCK"),
                     at(25, "BY CONTENT \"" + message + "\"")};
    };
    EXPECT_EQ(written("RXMDS", R"(, "useNumOverflow": 1)", overflowRoutines),
              overflowSection("Numeric overflow routine", "QYZOVER-ROUTINE", {verb("IF QYZOVER-TERMINATE")}, "0009",
                              errorCall("C0x01, M0009;")) +
                  overflowSection("Numeric overflow routine for maximum values", "QYZOVER-MAX-VALUE-ROUTINE",
                                  {verb("IF QYZOVER-DEFAULT"), clause("OR QYZOVER-TERMINATE")}, "0026",
                                  errorCall("C0x01, M0026;")));
}

// All flags start as false, so a case names only the words it uses. Designated initializers must
// follow the order of declaration; moving a member can stop the cases below from compiling.
struct DateWords {
    bool day = false, dayL = false, dayLC = false, date = false, dateL = false, dateLC = false, time = false;
};

// The words are copied into the returned function, so it does not depend on the argument, which is
// a temporary in the monitor test. All seven flags are assigned, so a false one also clears an
// earlier setting. The trailing underscore avoids the C++ keyword.
std::function<void(Gex_Appl&)> using_(const DateWords& w) {
    return [w](Gex_Appl& appl) {
        appl.callsQYZDAY = w.day;
        appl.callsQYZDAYL = w.dayL;
        appl.callsQYZDAYLC = w.dayLC;
        appl.callsQYZDTE = w.date;
        appl.callsQYZDTEL = w.dateL;
        appl.callsQYZDTELC = w.dateLC;
        appl.callsQYZTIM = w.time;
    };
}

// The pivot is 80: a year of 79 gets century 20 and becomes 2079, while 80 gets 19 and becomes
// 1980.
Lines century(const std::string& word) {
    return {verb("IF " + word + "-YY < 80"), clause("MOVE 20 TO " + word + "-CC"), verb("ELSE"),
            clause("MOVE 19 TO " + word + "-CC"), verb("END-IF")};
}

// The first MOVE fills the whole field, and the others then overlay the year and the day inside
// it. Put later, it would overwrite those digits.
const Lines kDayLong = {verb("MOVE QYZIOE-SYSJULIAN-LONG TO QYZDAYLC"),
                        verb("MOVE QYZDAY-YYYY TO QYZDAYLC(QYZIOE-SYSJULL-YYYY-OFF:4)"),
                        verb("MOVE QYZDAY-DDD TO QYZDAYLC(QYZIOE-SYSJULL-DDD-OFF:3)")};
// Works like the long day, with month and day overlaid separately. The MOVE of the year takes two
// lines, and the comparison sees that split.
const Lines kDateLong = {verb("MOVE QYZIOE-SYSGREGRN-LONG TO QYZDTELC"), verb("MOVE QYZDTE-YYYY"),
                         clause("TO QYZDTELC(QYZIOE-SYSGREGRL-YYYY-OFF:4)"),
                         verb("MOVE QYZDTE-MM TO QYZDTELC(QYZIOE-SYSGREGRL-MM-OFF:2)"),
                         verb("MOVE QYZDTE-DD TO QYZDTELC(QYZIOE-SYSGREGRL-DD-OFF:2)")};

// The statements in fetch and more end without a period, so the closing CONTINUE carries the one
// that ends the sentence.
Lines daySection(const Lines& fetch, const Lines& more) {
    return frame("Get the day (QYZDAY)") +
           Lines{at(8, "QYZGET-QYZDAY SECTION."), verb("MOVE ZERO TO QYZDAY-VALUE")} + fetch + more +
           Lines{verb("CONTINUE.")} + exitOf("QYZGET-QYZDAY");
}
Lines dateSection(const Lines& fetch, const Lines& more) {
    return frame("Get the date (QYZDTE)") +
           Lines{at(8, "QYZGET-QYZDTE SECTION."), verb("MOVE ZERO TO QYZDTE-VALUE")} + fetch + more +
           Lines{verb("CONTINUE.")} + exitOf("QYZGET-QYZDTE");
}
// There is no CONTINUE here, so the last line of the fetch must bring its own period, as both time
// fetches do.
Lines timeSection(const Lines& fetch) {
    return frame("Get the time (QYZTIM)") + Lines{at(8, "QYZGET-QYZTIM SECTION.")} + fetch + exitOf("QYZGET-QYZTIM");
}

const Lines kAcceptDay = {verb("ACCEPT QYZDAY FROM DAY")};
const Lines kAcceptDate = {verb("ACCEPT QYZDTE FROM DATE")};
// INSPECT turns the blanks in QYZTIM into colons, so it has to follow the MOVE that fills the
// field.
const Lines kAcceptTime = {verb("ACCEPT QYZTIMWK FROM TIME"), verb("MOVE QYZTIMWK-HHMMSS TO QYZTIM"),
                           verb("INSPECT QYZTIM REPLACING ALL SPACE BY \":\".")};

TEST_F(NlsAndDateSections, TheDateAndTimeSectionsFollowTheSpecialWordsUsed) {
    struct Case {
        const char* name;
        DateWords words;
        Lines wanted;
    };
    // The plain word needs the fetch alone, the L form adds the century step, and the LC form adds
    // the century step and the long layout. The last case shows the fixed order of day, date and
    // time.
    const std::vector<Case> cases = {
        {"none", {}, {}},
        {"QYZTIM only", {.time = true}, timeSection(kAcceptTime)},
        {"QYZDAY", {.day = true}, daySection(kAcceptDay, {})},
        {"QYZDAYL", {.dayL = true}, daySection(kAcceptDay, century("QYZDAY"))},
        {"QYZDAYLC", {.dayLC = true}, daySection(kAcceptDay, century("QYZDAY") + kDayLong)},
        {"QYZDTE", {.date = true}, dateSection(kAcceptDate, {})},
        {"QYZDTEL", {.dateL = true}, dateSection(kAcceptDate, century("QYZDTE"))},
        {"QYZDTELC and QYZDAY and QYZTIM", {.day = true, .dateLC = true, .time = true},
         daySection(kAcceptDay, {}) + dateSection(kAcceptDate, century("QYZDTE") + kDateLong) +
             timeSection(kAcceptTime)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written("HXABATCH", "", dateTimeSections, using_(c.words)), c.wanted);
    }
}

TEST_F(NlsAndDateSections, TheMonitorTargetsAskTheMonitorForTheDateAndTime) {
    const Lines askTime = {verb("EXEC TXMR ASKTIME"), clause("ABSTIME (QYZDTW-TIME)"), verb("END-EXEC")};
    // FORMATTIME works on the value that ASKTIME has just stored in QYZDTW-TIME, so the pair must
    // stay in this order.
    const Lines dayFetch = askTime + Lines{verb("EXEC TXMR FORMATTIME"), clause("ABSTIME (QYZDTW-TIME)"),
                                           clause("YYDDD (QYZDAY)"), verb("END-EXEC")};
    // The date's ASKTIME has no blank before its parenthesis.
    const Lines dateFetch = {verb("EXEC TXMR ASKTIME"),      clause("ABSTIME(QYZDTW-TIME)"),
                             verb("END-EXEC"),               verb("EXEC TXMR FORMATTIME"),
                             clause("ABSTIME (QYZDTW-TIME)"), clause("YYMMDD (QYZDTE)"),
                             verb("END-EXEC")};
    // TIMESEP supplies the colons, which is why no INSPECT follows as it does after ACCEPT.
    const Lines timeFetch = askTime + Lines{verb("EXEC TXMR FORMATTIME"), clause("ABSTIME (QYZDTW-TIME)"),
                                            clause("TIMESEP (\":\")"), clause("TIME (QYZTIM)"), verb("END-EXEC.")};
    // Only the fetch differs from the batch form: YYDDD still gives a two-digit year, so the L
    // form of the day keeps its century step.
    const Lines wanted = daySection(dayFetch, century("QYZDAY")) + dateSection(dateFetch, {}) + timeSection(timeFetch);
    for (const char* target : {"HXATXMR", "DKWTXMR", "HXBTXMR"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(written(target, "", dateTimeSections, using_({.dayL = true, .date = true, .time = true})), wanted);
    }
}
}  // namespace
