// The process, flow, fall-through, router and statement-group sections of an application
// program, from definitions read and analysed as in a run.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/processes.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"

namespace {
// Column 7 holds the asterisk that marks a COBOL comment, and the 65 dashes after it fill columns
// 8 to 72, the end of the program text area.
std::string separator() { return "      *" + std::string(65, '-'); }
// The text starts in column 9, one blank after the asterisk. The tests compare whole lines, so a
// heading shifted by one column counts as missing.
std::string commentLine(const std::string& text) { return "      * " + text; }
std::string paragraph(const std::string& text) { return at(8, text); }

// A process without statements, dated, with the fields given as JSON members.
std::string process(const std::string& name, const std::string& fields = "") {
    // The extra fields are pasted in directly after the empty statements array, so they must start
    // with a comma and be valid JSON, as in `, "description": "Checks"`. A name with a quote or a
    // backslash would break the definition, because nothing is escaped here.
    return R"({"process": {"name": ")" + name +
           R"(", "date": "2024-01-02", "time": "10.11.12", "procOption": "EXECUTE", "statements": [])" +
           fields + "}}";
}
std::string group(const std::string& name, const std::string& fields = "") {
    // The date and time differ from those in process(), so a group heading that took its dates
    // from a process would fail the comparison of the whole program.
    return R"({"stmtGroup": {"name": ")" + name + R"(", "date": "2024-03-04", "time": "13.14.15", "statements": [])" +
           fields + "}}";
}
std::string application(const std::string& name, const std::string& appType, const std::string& mainProcesses,
                        const std::string& fields = "") {
    // `mainProcesses` is inserted without quotes, so the caller passes the whole JSON array with
    // its brackets. Its order counts: the position in this array is the main process's number for
    // the router.
    return R"({"application": {"name": ")" + name + R"(", "appType": ")" + appType + R"(", "mainProcesses": )" +
           mainProcesses + fields + "}}";
}
std::string membersOf(const std::vector<std::string>& members) {
    std::string list = "[";
    // A size above 1 means that something follows the opening bracket, so the first member gets
    // only a line break and later ones a comma too. An empty vector gives "[\n]", still a valid
    // array. The members keep their order, on which the tests with two applications depend.
    for (const std::string& member : members) list += (list.size() > 1 ? ",\n" : "\n") + member;
    return list + "\n]";
}

std::size_t occurrences(const Lines& lines, const std::string& line) {
    // Lines are compared in full, with their columns and final period. "MAINA SECTION." is thus
    // not counted within "QYZFLOW-MAINA SECTION.".
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}
// The lines from the first that equals `first` on, as many as `wanted` has.
Lines stretchFrom(const Lines& lines, const std::string& first, std::size_t count) {
    // Only the first equal line is used. If there is none the result is empty, which makes a
    // comparison with the wanted lines fail instead of reading past the end.
    const auto start = std::find(lines.begin(), lines.end(), first);
    if (start == lines.end()) return {};
    const auto available = static_cast<std::size_t>(lines.end() - start);
    // Near the end of the program fewer than `count` lines come back. Asking for three lines when
    // two are left returns two, so comparing with a list of two also shows that nothing follows
    // them.
    return Lines(start, start + static_cast<std::ptrdiff_t>(std::min(count, available)));
}
bool has(const Lines& lines, const std::string& line) { return occurrences(lines, line) != 0; }

// Fixture for the procedure part of one application. written() hands the definitions to run_, lets
// the test alter the model and then generates only the process control sections. Several tests
// call it repeatedly, in loops or to compare two runs, and rely on each result holding the lines
// of its own call alone.
class ProcessSections : public ::testing::Test {
protected:
    Lines written(const std::string& members, const ApplRunOptions& options = {},
                  const std::function<void(Gex_Appl&)>& prepare = {}) {
        return run_.lines(
            members,
            [&](Task_GenAppl& task) {
                // A default std::function is empty and tests false, so most tests pass nothing.
                // The change has to be made before genProcedureControl(), which writes its
                // sections from the model as it then stands.
                if (prepare) prepare(*task.pAppl);
                task.genProcedureControl();
            },
            options);
    }

    ApplWriterRun run_;
};

// The form for a batch target, where QYZTERMINATE is reached without a SET of QYZRTS-QYZCLOS
// first. The target table further down covers both forms.
const Lines kFallThroughBatch = {separator(),
                                 commentLine("Fall-through after the last process"),
                                 separator(),
                                 paragraph("QYZSTRUCTURE-FALLTHRU SECTION."),
                                 verb("GO TO QYZTERMINATE."),
                                 paragraph("QYZSTRUCTURE-FALLTHRU-X."),
                                 verb("EXIT."),
                                 ""};
}  // namespace

// The expected order is main process, fall-through, other processes, statement groups. MAINPROC
// has no statements of its own in the application and OTHERPROC's error routine is a group, so
// neither a flow section nor a router may appear. A group also lacks the MOVE to QYZRTS-PRC-NAME
// that each process section begins with.
TEST_F(ProcessSections, AMainBatchProgramWithAllItsCommentsInTheOrderOfTheSections) {
    const std::string members = membersOf({
        process("MAINPROC", R"(, "description": "Runs the payroll")"),
        process("OTHERPROC", R"(, "errorRoutineName": "GRP1")"),
        group("GRP1", R"(, "description": "Checks")"),
        application("PAYROLL", "MAINBATCH", R"([{"name": "MAINPROC"}])"),
    });
    // An empty statement list writes CONTINUE; the section's own CONTINUE. follows.
    const Lines wanted = Lines{separator(),
                               commentLine("Main process MAINPROC"),
                               commentLine("Modification date: 2024-01-02"),
                               commentLine("Modification time: 10.11.12"),
                               commentLine("Process option: EXECUTE"),
                               commentLine("Description: Runs the payroll"),
                               separator(),
                               paragraph("MAINPROC SECTION."),
                               verb("MOVE \"MAINPROC\" TO QYZRTS-PRC-NAME"),
                               verb("CONTINUE"),
                               verb("CONTINUE."),
                               paragraph("QYZ-MAINPROC-X."),
                               verb("EXIT."),
                               ""} +
                         kFallThroughBatch +
                         Lines{separator(),
                               commentLine("Process OTHERPROC"),
                               commentLine("Modification date: 2024-01-02"),
                               commentLine("Modification time: 10.11.12"),
                               commentLine("Process option: EXECUTE"),
                               commentLine("Error routine: GRP1"),
                               separator(),
                               paragraph("OTHERPROC SECTION."),
                               verb("MOVE \"OTHERPROC\" TO QYZRTS-PRC-NAME"),
                               verb("CONTINUE"),
                               verb("CONTINUE."),
                               paragraph("QYZ-OTHERPROC-X."),
                               verb("EXIT."),
                               "",
                               separator(),
                               commentLine("Statement group GRP1"),
                               commentLine("Modification date: 2024-03-04"),
                               commentLine("Modification time: 13.14.15"),
                               commentLine("Description: Checks"),
                               separator(),
                               paragraph("GRP1 SECTION."),
                               verb("CONTINUE"),
                               verb("CONTINUE."),
                               paragraph("QYZ-GRP1-X."),
                               verb("EXIT."),
                               ""};
    // The comparison covers the complete output, so an extra section or blank line fails as much
    // as a missing one.
    EXPECT_EQ(written(members), wanted);
}

TEST_F(ProcessSections, BelowTheLogicLevelSectionsCarryOnlyTheirTitlesAndAliases) {
    // A process name longer than 18 characters is cut to 18 for COBOL; a group that has the
    // name of a member gets an alias.
    const std::string members = membersOf({
        process("MAINPROC"),
        process("OTHERPROCESSLONGER1", R"(, "description": "Not shown")"),
        group("PAYROLL", R"(, "description": "Not shown")"),
        application("PAYROLL", "MAINBATCH", R"([{"name": "MAINPROC"}])"),
    });
    struct Case {
        const char* level;
        bool logic;
    };
    // `logic` tells whether the heading goes on after the title and alias lines with dates, option
    // and description. INFO still writes the titles, and the details begin with LOGIC.
    const Case cases[] = {{"MINIMUM", false}, {"INFO", false}, {"LOGIC", true}, {"DATA", true}, {"STATEMENTS", true}};
    for (const Case& c : cases) {
        const Lines lines = written(members, {"HXABATCH", c.level, ""});
        // Without comments there is no title line to start from, so this level checks the
        // shortened section name and leaves the loop before the heading checks, which would stop
        // the test.
        if (std::string(c.level) == "MINIMUM") {
            // Comment level 0 writes no comment lines at all.
            EXPECT_FALSE(has(lines, commentLine("Process OTHERPROCESSLONGER1"))) << c.level;
            EXPECT_TRUE(has(lines, paragraph("OTHERPROCESSLONGER SECTION."))) << c.level;
            continue;
        }
        // The three lines are the title, the alias line and whatever follows. Below LOGIC the
        // third is the closing separator; from LOGIC on it is the first detail line.
        const Lines process = stretchFrom(lines, commentLine("Process OTHERPROCESSLONGER1"), 3);
        ASSERT_EQ(process.size(), 3u) << c.level;
        // The name has 19 characters, so the final "1" is lost in the COBOL name. The MOVE checked
        // at the end of the loop keeps all 19, so the run-time name stays the defined one.
        EXPECT_EQ(process[1], commentLine("Process OTHERPROCESSLONGER1 is generated as OTHERPROCESSLONGER"))
            << c.level;
        EXPECT_EQ(process[2] == separator(), !c.logic) << c.level;
        const Lines statementGroup = stretchFrom(lines, commentLine("Statement group PAYROLL"), 3);
        ASSERT_EQ(statementGroup.size(), 3u) << c.level;
        // The group shares the name PAYROLL with the application, so its section is named by the
        // alias QYZG-1. The exit paragraph is formed from the alias, not the defined name, which
        // gives QYZ-QYZG-1-X.
        EXPECT_EQ(statementGroup[1],
                  commentLine("Statement group PAYROLL is generated as QYZG-1"))
            << c.level;
        EXPECT_EQ(statementGroup[2] == separator(), !c.logic) << c.level;
        EXPECT_EQ(has(lines, commentLine("Description: Not shown")), c.logic) << c.level;
        EXPECT_EQ(has(lines, commentLine("Process option: EXECUTE")), c.logic) << c.level;
        EXPECT_TRUE(has(lines, paragraph("QYZ-QYZG-1-X."))) << c.level;
        EXPECT_TRUE(has(lines, verb("MOVE \"OTHERPROCESSLONGER1\" TO QYZRTS-PRC-NAME"))) << c.level;
    }
}

TEST_F(ProcessSections, AnOptionOutsideTheFourteenIsShownAsUnknown) {
    const std::string members = membersOf({process("MAINPROC"), application("PAYROLL", "MAINBATCH", R"([{"name": "MAINPROC"}])")});
    // The value is cast into the model after the definitions have been read, so the heading writer
    // meets an option it has no text for. It must write UNKNOWN and go on.
    const Lines lines = written(members, {}, [](Gex_Appl&) { Gex_Process::find("MAINPROC")->procOption = static_cast<Enum_ProcOption>(15); });
    EXPECT_TRUE(has(lines, commentLine("Process option: UNKNOWN")));
}

TEST_F(ProcessSections, MainProgramsCloseTheRunTimeOnFallThroughExceptOnBatchTargets) {
    struct Case {
        const char* target;
        const char* appType;
        bool closes;
    };
    // Neither column decides alone. MAINBATCH closes on HXATXMR but not on HXABATCH, and on
    // HXATXMR a MAIN program closes but a CALLED one does not.
    const Case cases[] = {
        {"QDBVS", "MAIN", true},          {"HXATXMR", "MAIN", true},       {"DKWTXMR", "MAIN", true},
        {"JRW", "MAIN", true},            {"HXBTXMR", "MAIN", true},       {"RXMDS", "MAIN", true},
        {"ZVDTL", "MAIN", true},          {"HXATXMR", "MAINBATCH", true},  {"QDBBMP", "MAINBATCH", false},
        {"HXABATCH", "MAINBATCH", false}, {"HXBBATCH", "MAINBATCH", false}, {"ZVBATCH", "MAINBATCH", false},
        {"HXATXMR", "CALLED", false},     {"RXMDS", "CALLEDBATCH", false},
    };
    for (const Case& c : cases) {
        // On the hierarchical manager's targets every program schedules a PSB.
        const bool psb = std::string(c.target) == "QDBVS" || std::string(c.target) == "QDBBMP";
        // The group stands in where no PSB is needed, so the member list is valid for every
        // target. It has no effect on the fall-through section.
        const std::string members =
            membersOf({process("MAINPROC"), psb ? R"({"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}})" : group("GRP1"),
                       application("PAYROLL", c.appType, R"([{"name": "MAINPROC"}])", psb ? R"(, "psbName": "PAYPSB")" : "")});
        const Lines lines = written(members, {c.target, "STATEMENTS", ""});
        // Three lines are enough to tell the forms apart: when the run time is closed the SET
        // stands between the header and the GO TO, otherwise the third line is already the exit
        // paragraph.
        const Lines fallThrough = stretchFrom(lines, paragraph("QYZSTRUCTURE-FALLTHRU SECTION."), 3);
        ASSERT_EQ(fallThrough.size(), 3u) << c.target << " " << c.appType;
        const Lines wanted = c.closes ? Lines{paragraph("QYZSTRUCTURE-FALLTHRU SECTION."), verb("SET QYZRTS-QYZCLOS TO TRUE"),
                                              verb("GO TO QYZTERMINATE.")}
                                      : Lines{paragraph("QYZSTRUCTURE-FALLTHRU SECTION."), verb("GO TO QYZTERMINATE."),
                                              paragraph("QYZSTRUCTURE-FALLTHRU-X.")};
        EXPECT_EQ(fallThrough, wanted) << c.target << " " << c.appType;
    }
}

namespace {
// Two main processes; OTHERPROC's error routine is the second, so the flows test the router.
std::string routedMembers(const std::string& applicationFields) {
    // MAINB is the second name in the application's list, so the router must number it 2. The
    // callers differ only in the fields they add to the application.
    return membersOf({
        process("MAINA"),
        process("MAINB"),
        process("OTHERPROC", R"(, "errorRoutineName": "MAINB")"),
        application("PAYROLL", "MAIN", R"([{"name": "MAINA"}, {"name": "MAINB"}])", applicationFields),
    });
}
}  // namespace

// Neither main process has statements in the application, so the flows here come from OTHERPROC's
// error routine alone. Both main processes get a flow, not just the one named.
TEST_F(ProcessSections, AnErrorRoutineThatNamesAMainProcessBringsTheRouterAndTheFlows) {
    const Lines lines = written(routedMembers(""));
    const Lines flowA = {separator(),
                         commentLine("Flow of main process MAINA"),
                         separator(),
                         paragraph("QYZFLOW-MAINA SECTION."),
                         verb("MOVE \"MAINA\" TO QYZRTS-PRC-NAME"),
                         verb("SET QYZFLO-NO TO TRUE"),
                         verb("IF QYZROUTER-YES"),
                         clause("GO TO QYZSTRUCTURE-ROUTER"),
                         verb("END-IF"),
                         verb("CONTINUE"),
                         verb("CONTINUE."),
                         paragraph("QYZFLOW-MAINA-X."),
                         verb("EXIT."),
                         ""};
    // The process section of a main process comes right before its flow.
    const auto flow = std::find(lines.begin(), lines.end(), commentLine("Flow of main process MAINA"));
    ASSERT_NE(flow, lines.end());
    // `flow` points at the title, with the flow's separator one line before it. The two lines
    // before that are the EXIT and the blank line closing the process section, and flow - 4 is its
    // exit paragraph.
    EXPECT_EQ(Lines(flow - 3, flow - 1), (Lines{verb("EXIT."), ""}));
    EXPECT_EQ(*(flow - 4), paragraph("QYZ-MAINA-X."));
    EXPECT_EQ(Lines(flow - 1, flow - 1 + static_cast<std::ptrdiff_t>(flowA.size())), flowA);
    EXPECT_TRUE(has(lines, paragraph("QYZFLOW-MAINB SECTION.")));
    // The number is saved in QYZROUTER1 before QYZROUTER is set to 0, since the branch still needs
    // it. With 2 in QYZROUTER1, GO TO DEPENDING ON takes the second name, MAINB.
    const Lines router = {paragraph("QYZSTRUCTURE-ROUTER SECTION."),
                          verb("MOVE QYZROUTER TO QYZROUTER1"),
                          verb("MOVE 0 TO QYZROUTER"),
                          verb("GO TO"),
                          at(16, "MAINA"),
                          at(16, "MAINB"),
                          verb("DEPENDING ON QYZROUTER1."),
                          paragraph("QYZSTRUCTURE-ROUTER-X."),
                          verb("EXIT."),
                          ""};
    EXPECT_EQ(stretchFrom(lines, router.front(), router.size()), router);
    const Lines routerHead = stretchFrom(lines, commentLine("Router to the main processes"), 3);
    ASSERT_EQ(routerHead.size(), 3u);
    EXPECT_EQ(routerHead[1], separator());
    // The router comes after the fall-through and before the other processes.
    const auto position = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(position(paragraph("QYZSTRUCTURE-FALLTHRU SECTION.")), position(router.front()));
    EXPECT_LT(position(router.front()), position(paragraph("OTHERPROC SECTION.")));
    const Gex_Appl* payroll = Gex_Appl::find("PAYROLL");
    ASSERT_NE(payroll, nullptr);
    // The number counts from 1, as GO TO DEPENDING ON does, and must agree with the order of the
    // router's targets.
    EXPECT_EQ(Gex_MainProc::mainProcNumber(*payroll, "MAINB"), 2u);
}

TEST_F(ProcessSections, WithTheFlowWordTheRouterIsNeverUsedAndExitsGoThroughTheTraceback) {
    // The definitions are those of the router test except for goToFlow, so the missing router and
    // the missing test in the flows follow from that one field.
    const Lines lines = written(routedMembers(R"(, "goToFlow": true)"));
    EXPECT_FALSE(has(lines, paragraph("QYZSTRUCTURE-ROUTER SECTION.")));
    EXPECT_FALSE(has(lines, verb("IF QYZROUTER-YES")));
    // A main process's section returns through the traceback only when something is stacked;
    // any other section always; neither is followed by EXIT or an empty line.
    EXPECT_EQ(stretchFrom(lines, paragraph("QYZ-MAINA-X."), 4),
              (Lines{paragraph("QYZ-MAINA-X."), verb("IF QYZTRACEBACK-PTR > ZERO"), clause("GO TO QYZTRACEBACK"),
                     verb("END-IF.")}));
    // OTHERPROC is the last section written.
    EXPECT_EQ(stretchFrom(lines, paragraph("QYZ-OTHERPROC-X."), 3),
              (Lines{paragraph("QYZ-OTHERPROC-X."), verb("GO TO QYZTRACEBACK.")}));
}

TEST_F(ProcessSections, WithTracebackAStatementGroupEndsWithTheGoTo) {
    const std::string members = membersOf({process("MAINPROC"), group("GRP1"),
                                           application("PAYROLL", "MAINBATCH", R"([{"name": "MAINPROC"}])", R"(, "goToFlow": true)")});
    const Lines lines = written(members);
    // The GO TO is the very last line, with the exit paragraph just before it. A group has no
    // other way out here, so no EXIT may follow.
    EXPECT_EQ(lines.back(), verb("GO TO QYZTRACEBACK."));
    EXPECT_EQ(*(lines.end() - 2), paragraph("QYZ-GRP1-X."));
}

TEST_F(ProcessSections, AMainProcessWithStatementsOfItsOwnHasAFlowSection) {
    const std::string members = membersOf({
        process("MAINPROC"),
        process("OTHERPROC"),
        application("PAYROLL", "MAINBATCH",
                    R"([{"name": "MAINPROC", "text": "OTHERPROC;", "statements": [{"perform": {"name": "OTHERPROC", "line": 1}}]}])"),
    });
    // At INFO the source line of the statement is not written as a comment, so PERFORM directly
    // follows the MOVE. No error routine names a main process, so the flow has no router test
    // either.
    const Lines lines = written(members, {"HXABATCH", "INFO", ""});
    const Lines flow = stretchFrom(lines, paragraph("QYZFLOW-MAINPROC SECTION."), 6);
    EXPECT_EQ(flow, (Lines{paragraph("QYZFLOW-MAINPROC SECTION."), verb("MOVE \"MAINPROC\" TO QYZRTS-PRC-NAME"),
                           verb("PERFORM OTHERPROC"), verb("CONTINUE."), paragraph("QYZFLOW-MAINPROC-X."), verb("EXIT.")}));
}

// The sections must be written once, as a GO TO or PERFORM could not tell two sections named MAINA
// apart. The application's list itself keeps both entries.
TEST_F(ProcessSections, AProcessNamedByTwoMainProcessesIsWrittenOnceWithOneFlow) {
    const std::string members = membersOf({
        process("MAINA"),
        process("OTHERPROC", R"(, "errorRoutineName": "MAINA")"),
        application("PAYROLL", "MAIN", R"([{"name": "MAINA"}, {"name": "MAINA"}])"),
    });
    const Lines lines = written(members);
    EXPECT_EQ(occurrences(lines, paragraph("MAINA SECTION.")), 1u);
    EXPECT_EQ(occurrences(lines, paragraph("QYZFLOW-MAINA SECTION.")), 1u);
    // The router keeps one target per main process: the numbers stay those of the list.
    const Lines router = stretchFrom(lines, verb("GO TO"), 4);
    EXPECT_EQ(router, (Lines{verb("GO TO"), at(16, "MAINA"), at(16, "MAINA"), verb("DEPENDING ON QYZROUTER1.")}));
}

// OTHERPROC's error routine QYZFLO brings MAINA's flow, though MAINA has no statements of its own
// and is named by no error routine. It brings no router.
TEST_F(ProcessSections, OnlyTheApplicationsOwnMainProcessesMakeItsFlows) {
    // The other application, defined first, has its main process first in the run's list.
    const std::string members = membersOf({
        process("MAINA"),
        process("MAINB"),
        process("OTHERPROC", R"(, "errorRoutineName": "QYZFLO")"),
        process("THIRDPROC", R"(, "errorRoutineName": "MAINB")"),
        application("OTHERAPP", "MAIN", R"([{"name": "MAINB"}])"),
        application("PAYROLL", "MAIN", R"([{"name": "MAINA"}])"),
    });
    const Lines lines = written(members);
    EXPECT_TRUE(has(lines, paragraph("QYZFLOW-MAINA SECTION.")));
    EXPECT_FALSE(has(lines, paragraph("QYZFLOW-MAINB SECTION.")));
    // MAINB is an ordinary process of this program, written once among the others.
    EXPECT_EQ(occurrences(lines, paragraph("MAINB SECTION.")), 1u);
    EXPECT_TRUE(has(lines, commentLine("Process MAINB")));
    // The flag follows the application being generated. MAINB is listed as a main process by
    // OTHERAPP only, so it must be unset here or MAINB would be written among PAYROLL's main
    // processes.
    EXPECT_FALSE(Gex_Process::find("MAINB")->isMainProcess);
    // An error routine naming another application's main process names a process here: no router.
    EXPECT_FALSE(has(lines, paragraph("QYZSTRUCTURE-ROUTER SECTION.")));
    EXPECT_TRUE(has(lines, commentLine("Error routine: MAINB")));
    const Gex_Appl* payroll = Gex_Appl::find("PAYROLL");
    ASSERT_NE(payroll, nullptr);
    EXPECT_EQ(Gex_MainProc::mainProcNumber(*payroll, "MAINA"), 1u);
}

TEST_F(ProcessSections, AnotherApplicationsMainProcessesLeaveTheLineNumbersAlone) {
    // PAYROLL's main process has a source line; the other application's main process, first in
    // the run's list, has two that come before it in no program of PAYROLL.
    const std::string payroll = application(
        "PAYROLL", "MAINBATCH",
        R"([{"name": "MAINA", "text": "OTHERPROC;", "statements": [{"perform": {"name": "OTHERPROC", "line": 1}}]}])");
    // The \r\n is a JSON escape within the raw string, so MAINB's text has two source lines, one
    // for each PERFORM.
    const std::string other = application(
        "OTHERAPP", "MAINBATCH",
        R"([{"name": "MAINB", "text": "OTHERPROC;\r\nOTHERPROC;", "statements": [{"perform": {"name": "OTHERPROC", "line": 1}}, {"perform": {"name": "OTHERPROC", "line": 2}}]}])");
    // The two runs differ only in OTHERAPP, which the second defines ahead of PAYROLL.
    const Lines alone = written(membersOf({process("MAINA"), process("MAINB"), process("OTHERPROC"), payroll}));
    const Lines withOther = written(membersOf({process("MAINA"), process("MAINB"), process("OTHERPROC"), other, payroll}));
    const Lines flowAlone = stretchFrom(alone, paragraph("QYZFLOW-MAINA SECTION."), 5);
    ASSERT_EQ(flowAlone.size(), 5u);
    // The first two lines of the flow are the header and the MOVE, so index 2 is the source
    // comment. Without this check the comparison below could agree on flows that show no source
    // line.
    EXPECT_EQ(flowAlone[2].substr(6, 2), "* ");  // the source line of the main process
    EXPECT_EQ(stretchFrom(withOther, paragraph("QYZFLOW-MAINA SECTION."), 5), flowAlone);
}
