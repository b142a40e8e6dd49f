// The application program as a whole: its divisions in order, the heading and environment lines
// of each target, the fixed procedure sections and the choice of the main-line. Definitions run
// through the reader and a GenAppl task; the pieces not generated yet show in the trace only.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/maps.h"
#include "services/module.h"
#include "services/task_set.h"
#include "templates/template_mgr.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"
#include "tests/support/task_run.h"
#include "tests/support/test_paths.h"
#include "tests/support/writer_run.h"
#include "tests/support/written_lines.h"

namespace {
// Two maps of the application's group, MAPB passed back to a caller.
const char* const kMaps = R"(,
  {"map": {"name": "MAPA", "group": "PAYGRP", "headerByte": 1, "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
           "devices": ["6812-2"], "fields": []}},
  {"map": {"name": "MAPB", "group": "PAYGRP", "headerByte": 1, "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
           "devices": ["6812-2"], "fields": []}},
  {"mapGroup": {"name": "PAYGRP", "areas": [{"rows": 24, "cols": 80, "startRow": 1, "startCol": 1, "device": "6812-2"}]}})";

// The defaults describe a main batch program on HXABATCH without comments, and a test sets only
// what it is about. The string fields are pasted into the JSON text as they stand, which is why
// they begin with a comma. An empty `facts` is skipped.
struct ProgramSetup {
    std::string target = "HXABATCH";
    std::string appType = "MAINBATCH";
    // Further fields of the application, starting with ", ".
    std::string application;
    // At MINIMUM generate() also removes the comment lines from its result. A test that looks at
    // headings has to choose another level.
    std::string commentLevel = "MINIMUM";
    // Further fields of the Control record and symbolic parameters, each list starting with ", ".
    std::string control;
    std::string parameters;
    // The application has the map group PAYGRP with the maps MAPA and MAPB.
    bool mapGroup = false;
    // Sets the analysis facts of the application after the Define task.
    std::function<void(Gex_Appl&)> facts;
};

const char* const kSeparator = "      *-----------------------------------------------------------------";
std::string comment(const std::string& text) { return "      * " + text; }

// Runs a complete set of tasks and reads back the files written. generate() has to come first: it
// sets tracePath_ and extension_, from which traced() and part() find their files. After a second
// generate() both refer to the later run.
class ProgramOrder : public ::testing::Test, protected WriterRun {
protected:
    ProgramOrder() : WriterRun(kInstalledResources) {}

    // Runs the Control, Define and GenAppl tasks of PAYROLL (main process PAYPROC) and returns
    // the program's lines without tags; the trace of the generation is kept for `traced`.
    std::vector<std::string> generate(const ProgramSetup& setup, const std::string& moreMembers = std::string(),
                                      const std::string& moreTasks = std::string()) {
        // The hierarchical manager's targets need the application's PSB.
        const bool qdb = setup.target == "QDBVS" || setup.target == "QDBBMP";
        // Both parts are needed together: the application names PAYPSB and the member defines it.
        // They are added for the two QDB targets only, so a test that needs a PSB elsewhere must
        // pass its own.
        const std::string psb = qdb ? R"(, "psbName": "PAYPSB")" : "";
        const std::string psbMember = qdb ? R"(, {"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}})" : "";
        const std::string group = setup.mapGroup ? R"(, "mapGroupName": "PAYGRP")" : "";
        // Every application defined here has PAYPROC as its one main process, with no text or
        // statements. Further members follow PAYROLL in the list and must start with a comma.
        const std::string members = R"([
          {"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
          {"application": {"name": "PAYROLL", "appType": ")" + setup.appType +
                                    R"(", "mainProcesses": [{"name": "PAYPROC"}])" + psb + group + setup.application + "}}" +
                                    psbMember + (setup.mapGroup ? kMaps : "") + moreMembers + "]";
        // The tasks run in the order Control, Define, GenAppl of PAYROLL, then those in
        // `moreTasks`. PAYROLL is thus generated before any further application. The generation
        // date and time are fixed, so the headings that show them can be compared as text.
        const std::string text = R"({"tasks": [{"control": {"targSys": ")" + setup.target +
                                 R"(", "language": "ENU", "genOut": ")" + out().path() +
                                 R"(", "mbrName": "RUN", "genDate": "20261212", "genTime": "12000000", "commentLvl": ")" +
                                 setup.commentLevel + R"(", "reservedWordsFileName": ")" + ZQN_TEST_FIXTURES +
                                 R"(/ZQNRES.WRD")" + setup.control +
                                 R"(, "symbolicParameters": [{"name": "QYZENV", "value": ")" + setup.target + R"("})" +
                                 setup.parameters + R"(]}}, {"define": {"members": )" + members +
                                 R"(}}, {"genAppl": "PAYROLL"})" + moreTasks + "]}";
        tracePath_ = out() / "run.trc";
        // The callback is called for each task, and the cast gives null for all but the Define
        // task. At that point the members are in the model and no program has been generated, so
        // the trace covers the generation alone and the facts are in place when GenAppl reads
        // them.
        runTasks(text, std::make_unique<NoBuildParts>(), [&](Task& task) {
            if (dynamic_cast<Task_Define*>(&task) == nullptr) return;
            Module("ZQNTSPGM", "T1").start(AString(tracePath_), 1);
            // The facts are set directly on the model, which lets a test choose a combination
            // without writing statements that would lead to it. `facts` receives PAYROLL; a test
            // about another application looks that one up itself.
            if (setup.facts) setup.facts(*Gex_Appl::find("PAYROLL"));
        });
        // On DKWTXMR the program is written as a .CCP file. The extension must be set before
        // part() is called, as it is added to the name there.
        extension_ = setup.target == "DKWTXMR" ? ".CCP" : ".CBL";
        const std::vector<std::string> lines = part("PAYROLL");
        // Only MINIMUM drops comment lines; at other levels the lines come back as written. part()
        // does not filter, so a test that calls it directly sees the listed options too.
        if (setup.commentLevel != "MINIMUM") return lines;
        // The generation options are listed whatever the comment level; the code is looked at here.
        std::vector<std::string> code;
        // Index 6 is column 7, where a comment has its asterisk. The length test keeps lines too
        // short to have that column, among them the blank lines that the wanted lists contain.
        for (const std::string& line : lines)
            if (line.size() < 7 || line[6] != '*') code.push_back(line);
        return code;
    }
    std::vector<std::string> part(const std::string& name) { return partNamed(name + extension_); }

    // The pieces not generated yet that the program reached, in order.
    std::vector<std::string> traced() { return seamsReached(tracePath_); }
    bool reached(const std::string& seam) {
        const std::vector<std::string> seams = traced();
        return std::find(seams.begin(), seams.end(), seam) != seams.end();
    }

    std::string tracePath_;
    std::string extension_;
};

// The lines of a section: from its header up to the next section's header or the end.
Lines sectionOf(const std::vector<std::string>& lines, const std::string& name) {
    // The header must match in full at column 8, so a PERFORM or GO TO of the same name is not
    // taken for it. A missing section gives an empty list, which some tests use to show that it
    // was not written.
    const auto start = std::find(lines.begin(), lines.end(), at(8, name + " SECTION."));
    if (start == lines.end()) return {};
    // The search for the next header starts one line further on, or the section's own header would
    // end it at once. Blank lines before the next section belong to the result, so many wanted
    // lists end with an empty string.
    auto end = start + 1;
    while (end != lines.end() && end->find(" SECTION.") == std::string::npos) ++end;
    return Lines(start, end);
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
}  // namespace

// Checks the program in stretches: its head, the linkage section with the entry sections, and the
// termination section up to the main-line. The lines between them are left to other tests, with
// only their place checked here.
TEST_F(ProgramOrder, AMainBatchProgramOnHxabatchHasEveryDivisionInOrder) {
    const std::vector<std::string> lines = generate(ProgramSetup{});
    // A severe end stops the test here with the run's messages, which say more than a long list of
    // differing lines would.
    ASSERT_FALSE(severeEnd()) << messages().raw();
    // AUTHOR and INSTALLATION show NONE because no symbolic parameter gives them, and DATE WRITTEN
    // repeats the genDate of the Control record.
    const Lines head = {
        at(8, "IDENTIFICATION DIVISION."),
        at(8, "PROGRAM-ID.    PAYROLL."),
        at(8, "AUTHOR." + std::string(17, ' ') + "NONE"),
        at(12, "INSTALLATION." + std::string(7, ' ') + "NONE"),
        at(12, "DATE WRITTEN." + std::string(7, ' ') + "20261212."),
        at(12, "DATE COMPILED."),
        at(8, "ENVIRONMENT DIVISION."),
        at(8, "CONFIGURATION SECTION."),
        at(8, "SPECIAL-NAMES."),
        at(8, "INPUT-OUTPUT SECTION."),
        "",
        at(8, "DATA DIVISION."),
        "",
        at(8, "WORKING-STORAGE SECTION."),
    };
    // The linkage copybooks are followed directly by the procedure division. QYZMAIN-PROCESS
    // performs QYZCONTROL and then returns to its caller with GOBACK, so the sections after it are
    // reached through QYZCONTROL only.
    const Lines linkageAndEntry = {
        at(8, "LINKAGE SECTION."),
        "",
        verb("COPY UXRRHIOE."),
        verb("COPY UXRRHIOP."),
        "",
        at(8, "01  QYZCTL-IO-AREA."),
        verb("05  QYZCTL-IO-DATA") + std::string(10, ' ') + "PIC X(32767).",
        verb("COPY UXRRHRSC."),
        verb("COPY UXRRHSCB."),
        at(8, "PROCEDURE DIVISION."),
        at(8, "QYZMAIN-PROCESS SECTION."),
        verb("PERFORM QYZCONTROL"),
        verb("GOBACK."),
        "",
        at(8, "QYZBEGIN-PROCESSES SECTION."),
        verb("CONTINUE."),
        "",
    };
    // The termination section, followed by the main-line.
    const Lines termination = {
        at(8, "QYZTERMINATE SECTION."),
        verb("SET QYZCTL-IN-QYZTERMINATE TO TRUE."),
        verb("MOVE \"QYZTERMINATE\" TO QYZRTS-PRC-NAME"),
        verb("IF NOT QYZRTS-TERMINATE"),
        clause("SET QYZRTS-TERMINATE TO TRUE"),
        verb("END-IF"),
        verb("PERFORM QYZRESRC-CLEANUP"),
        verb("GO TO QYZRUN-PROCESSES-X."),
        "",
        at(8, "QYZCONTROL SECTION."),
    };
    // More lines than the head are required, not just as many, because the line after it is read
    // below.
    ASSERT_GT(lines.size(), head.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
    // Working storage opens with the profile record, whose lines are tested with its writer.
    EXPECT_EQ(lines[head.size()], at(8, "01  QYZAPP-PROFILE SYNCHRONIZED."));
    const auto linkage = std::find(lines.begin(), lines.end(), at(8, "LINKAGE SECTION."));
    // The distance is 0 when no linkage section was found, so this stops the test before the range
    // below could run past the end.
    ASSERT_GE(lines.end() - linkage, static_cast<std::ptrdiff_t>(linkageAndEntry.size()));
    EXPECT_EQ(Lines(linkage, linkage + static_cast<std::ptrdiff_t>(linkageAndEntry.size())), linkageAndEntry);
    // The process sections come between; the main-line follows the termination section.
    const auto terminate = std::find(linkage, lines.end(), at(8, "QYZTERMINATE SECTION."));
    // A distance greater than the compared stretch means that at least one line stands between the
    // entry sections and the termination section.
    EXPECT_GT(terminate - linkage, static_cast<std::ptrdiff_t>(linkageAndEntry.size()));
    ASSERT_GE(lines.end() - terminate, static_cast<std::ptrdiff_t>(termination.size()));
    EXPECT_EQ(Lines(terminate, terminate + static_cast<std::ptrdiff_t>(termination.size())), termination);
    const std::vector<std::string> written = messages().lines();
    EXPECT_TRUE(std::any_of(written.begin(), written.end(), [](const std::string& line) {
        return line.find("ZQN0005I") != std::string::npos && line.find("PAYROLL") != std::string::npos;
    })) << messages().raw();
}

TEST_F(ProgramOrder, ThePiecesOfAMainBatchProgramAreCalledInTheirOrder) {
    const std::vector<std::string> lines = generate(ProgramSetup{});
    // The control items of working storage the program writes itself, in their order.
    const std::vector<std::string> controlItems = {
        at(12, "COPY UXRRHRTS."), at(12, "COPY UXREHERR."), at(12, "COPY UXRRHMNE."), at(12, "COPY UXRRHRRB."),
        at(8, "01  QYZWORDS."),   at(12, "COPY UXRRHWRK."), at(8, "01  QYZCTL-BATCH-FIELDS."),
        at(8, "01  QYZCTL-CONTROL-FIELDS."),                at(8, "01  QYZCTL-FUNCTION-RETURN-CODE."),
    };
    auto from = std::find(lines.begin(), lines.end(), at(8, "WORKING-STORAGE SECTION."));
    // Each search goes on from the last item found, so the loop checks the order as well as the
    // presence. Once an item is missing or comes too early, `from` is at the end and the later
    // items are reported too; the first failure is the one to look at.
    for (const std::string& item : controlItems) {
        from = std::find(from, lines.end(), item);
        EXPECT_NE(from, lines.end()) << item;
    }
    // The list is empty, so the trace must be empty too: this program may not reach any piece that
    // only leaves a trace.
    const std::vector<std::string> wanted = {
        // working storage
        // procedure division
    };
    EXPECT_EQ(traced(), wanted);
}

TEST_F(ProgramOrder, AuthorAndInstallationComeFromTheSymbolicParameters) {
    ProgramSetup setup;
    // The two parameters are added after QYZENV in the same list. Their values replace the NONE of
    // the default program in the same columns.
    setup.parameters = R"(, {"name": "QYUAUTH", "value": "SMITH"}, {"name": "QYUINST", "value": "PAYDEPT"})";
    const std::vector<std::string> lines = generate(setup);
    EXPECT_TRUE(hasLine(lines, at(8, "AUTHOR." + std::string(17, ' ') + "SMITH")));
    EXPECT_TRUE(hasLine(lines, at(12, "INSTALLATION." + std::string(7, ' ') + "PAYDEPT")));
}

// Covers the comment blocks at three places: above IDENTIFICATION DIVISION, after SPECIAL-NAMES
// and at the end of the program. They are the same for each kind of program except for the heading
// text and the type.
TEST_F(ProgramOrder, HeadingAndPrologCommentsNameTheApplication) {
    struct Case {
        const char* appType;
        const char* heading;
    };
    const Case cases[] = {
        {"MAIN", "Main application program"},
        {"MAINBATCH", "Main batch application program"},
        {"CALLED", "Called application program"},
        {"CALLEDBATCH", "Called batch application program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appType);
        ProgramSetup setup;
        setup.appType = c.appType;
        // The blocks exist from INFO on, and at MINIMUM generate() would have removed the comment
        // lines from its result.
        setup.commentLevel = "INFO";
        const std::vector<std::string> lines = generate(setup);
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
                  (Lines{kSeparator, comment(c.heading), kSeparator, at(8, "IDENTIFICATION DIVISION.")}));
        const auto prolog = std::find(lines.begin(), lines.end(), at(8, "SPECIAL-NAMES."));
        // Five lines after SPECIAL-NAMES are read by position, so the test stops here if the
        // program ends sooner.
        ASSERT_LT(prolog + 5, lines.end());
        EXPECT_EQ(*(prolog + 1), kSeparator);
        EXPECT_EQ(*(prolog + 2), comment("Application: PAYROLL"));
        EXPECT_EQ(*(prolog + 3), comment(std::string("Application type: ") + c.appType));
        // The date depends on the run, so only its label is checked. The label line has 27
        // characters, 8 for the comment start and 19 for "Modification date: ", and the rest is
        // taken from the line itself.
        EXPECT_EQ(*(prolog + 4), comment("Modification date: ").substr(0, 27) + (prolog + 4)->substr(27));
        const auto target = std::find(lines.begin(), lines.end(), comment("Target system: HXABATCH"));
        ASSERT_NE(target, lines.end());
        // The separator is one line after SPECIAL-NAMES, then application, type and modification
        // date at 2 to 4. One more line follows, so the target system is at 6.
        EXPECT_EQ(target - prolog, 6);
        EXPECT_EQ(*(target + 1), comment("Generation date: 20261212"));
        EXPECT_EQ(*(target + 2), comment("Generation time: 12000000"));
        // The tail names the application too.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{kSeparator, comment("End of PAYROLL"), kSeparator}));
    }
}

// In COBOL an INITIAL program starts each call with its working storage at the initial values. A
// default program on HXABATCH ends its PROGRAM-ID line after the name.
TEST_F(ProgramOrder, DkwtxmrMakesTheProgramInitial) {
    ProgramSetup setup;
    setup.target = "DKWTXMR";
    const std::vector<std::string> lines = generate(setup);
    ASSERT_FALSE(severeEnd()) << messages().raw();
    EXPECT_TRUE(hasLine(lines, at(8, "PROGRAM-ID.    PAYROLL IS INITIAL PROGRAM.")));
}

TEST_F(ProgramOrder, RxmdsWritesItsCompilerOptionsAndLinkageTypes) {
    const std::string decimalComma = R"(, "decimalPoint": ",")";
    const std::string function = R"(, "functions": [{"name": "FUNC1", "returnCodeForm": 1}])";
    const std::string duplicates = R"(, "files": [{"name": "PAYFILE", "fileType": "BSEQ", "systemName": "PAY", "dupKeyCheck": 1}])";
    // The application's own function comes first and the fixed run-time programs follow. The
    // clauses form one sentence, so only the last of them has a period.
    const Lines linkages = {
        verb("LINKAGE TYPE IS PROCEDURE FOR \"FUNC1\""),    verb("LINKAGE TYPE IS PROCEDURE FOR \"JXVRSVCS\""),
        verb("LINKAGE TYPE IS PROCEDURE FOR \"JXVRSERR\""), verb("LINKAGE TYPE IS PROCEDURE FOR \"JXVRSTRM\""),
        verb("LINKAGE TYPE IS PROCEDURE FOR \"JXVRSHEP\""), verb("LINKAGE TYPE IS PROCEDURE FOR \"JXVRSSGN\""),
        verb("LINKAGE TYPE IS PROCEDURE FOR \"JXVSETCE\""), verb("LINKAGE TYPE IS SYS       FOR \"LRXRTX\""),
        verb("LINKAGE TYPE IS SYS       FOR \"LRXUTX\""),   verb("LINKAGE TYPE IS SYS       FOR \"LRXHDLR\""),
        verb("LINKAGE TYPE IS SYS       FOR \"LRXHDLU\""),  verb("LINKAGE TYPE IS PROCEDURE FOR \"JXVRCACH\""),
        verb("LINKAGE TYPE IS PROCEDURE FOR \"JXVRCLAG\"."),
    };
    struct Case {
        const char* label;
        std::string control;
        std::string parameters;
        Lines head;         // the lines before IDENTIFICATION DIVISION
        Lines specialNames; // the lines after SPECIAL-NAMES.
    };
    // Without the parameter COBOLRXM the ILE form is written; the value OPM selects the other one.
    // OPM has a different copybook and truncation option and no linkage types, even though FUNC1
    // is defined in its cases as well. The key and sign options follow the definitions: DUPKEYCHK
    // comes from a file with dupKeyCheck, CHGPOSSGN from changePosSign.
    const Case cases[] = {
        {"ILE, comma, duplicates, sign", decimalComma + function + duplicates + R"(, "changePosSign": 1)", "",
         {at(8, "PROCESS COPY JXVCBLOP."), at(16, "NOSTDTRUNC"), at(16, "DUPKEYCHK"), at(16, "CHGPOSSGN")},
         Lines{verb("DECIMAL-POINT IS COMMA ")} + linkages},
        {"ILE, point", function, "",
         {at(8, "PROCESS COPY JXVCBLOP."), at(16, "NOSTDTRUNC"), at(16, "NODUPKEYCHK"), at(16, "NOCHGPOSSGN")},
         linkages},
        {"OPM, comma", decimalComma + function, R"(, {"name": "COBOLRXM", "value": "OPM"})",
         {at(8, "PROCESS COPY JXVOPMOP."), at(16, "NOTRUNC NOTRUNCMOVE"), at(16, "NODUPKEYCHK"), at(16, "NOCHGPOSSGN")},
         {verb("DECIMAL-POINT IS COMMA.")}},
        {"OPM, point", function, R"(, {"name": "COBOLRXM", "value": "OPM"})",
         {at(8, "PROCESS COPY JXVOPMOP."), at(16, "NOTRUNC NOTRUNCMOVE"), at(16, "NODUPKEYCHK"), at(16, "NOCHGPOSSGN")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramSetup setup;
        setup.target = "RXMDS";
        setup.control = c.control;
        setup.parameters = c.parameters;
        const std::vector<std::string> lines = generate(setup);
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const auto identification = std::find(lines.begin(), lines.end(), at(8, "IDENTIFICATION DIVISION."));
        // The range starts at the first line of the program, so nothing may stand before the
        // PROCESS statement, and the division header must follow its last option.
        EXPECT_EQ(Lines(lines.begin(), identification), c.head);
        const auto specialNames = std::find(lines.begin(), lines.end(), at(8, "SPECIAL-NAMES."));
        const auto inputOutput = std::find(lines.begin(), lines.end(), at(8, "INPUT-OUTPUT SECTION."));
        // The range below is valid only if SPECIAL-NAMES comes first. In the last case it is
        // empty, which means that the two headers are adjacent.
        ASSERT_LT(specialNames, inputOutput);
        // With a decimal comma the ILE form has a blank and no period after COMMA, as the linkage
        // clauses continue the sentence. In the OPM form nothing follows, so the period stands
        // there.
        EXPECT_EQ(Lines(specialNames + 1, inputOutput), c.specialNames);
    }
}

TEST_F(ProgramOrder, TheMainLineFollowsTheKindAndTheTarget) {
    struct Case {
        const char* target;
        const char* appType;
        const char* mainLine;
    };
    // A called program gets its own main-line on each target tried. For main programs the target
    // decides: DKWTXMR uses the transaction main-line even for MAINBATCH, QDBVS tells MAIN from
    // MAINBATCH, and ZVDTL uses the batch main-line for MAIN.
    const Case cases[] = {
        {"HXATXMR", "MAIN", "genTxmrMainline"},     {"DKWTXMR", "MAINBATCH", "genTxmrMainline"},
        {"QDBVS", "MAIN", "genQdbMainline"},        {"QDBVS", "MAINBATCH", "genBatchMainline"},
        {"QDBVS", "CALLED", "genCalledMainline"},   {"JRW", "MAINBATCH", "genBatchMainline"},
        {"ZVDTL", "MAIN", "genBatchMainline"},      {"HXABATCH", "CALLEDBATCH", "genCalledMainline"},
        // The batch main-line hands a midrange program to the called program's main-line.
        {"RXMDS", "MAINBATCH", "genCalledMainline"}, {"HXBTXMR", "CALLED", "genCalledMainline"},
    };
    const char* const mainLines[] = {"genTxmrMainline", "genQdbMainline", "genBatchMainline", "genCalledMainline"};
    // All four main-lines are counted for each case, so a program that contains the right one and
    // a second one fails as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.appType);
        ProgramSetup setup;
        setup.target = c.target;
        setup.appType = c.appType;
        const std::vector<std::string> lines = generate(setup);
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const std::vector<std::string> seams = traced();
        for (const char* mainLine : mainLines) {
            const std::string seam = std::string("Task_GenAppl::") + mainLine + "()";
            // Every main-line is written, each known by a line of its own: the QDB main-line has a
            // QYZMASTER as the batch main-line has, and reads its messages from the I/O PCB.
            const auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
            const auto qdbWritten = count(at(8, "QYZGET-FROM-IO-PCB SECTION."));
            // The QDB main-line also has a QYZMASTER section, so its count is taken off. On QDBVS
            // with MAIN that gives 1 - 1 = 0 for the batch main-line, and with MAINBATCH 1 - 0 =
            // 1.
            const auto written = mainLine == std::string("genBatchMainline")
                                     ? count(at(8, "QYZMASTER SECTION.")) - qdbWritten
                                 : mainLine == std::string("genTxmrMainline")
                                     ? count(at(8, "QYZTRANSFER-OF-CONTROL SECTION."))
                                 : mainLine == std::string("genCalledMainline")
                                     ? count(verb("MOVE QYZRTS-CTL-MODE TO QYZCTL-HOLD-CTL-MODE"))
                                     : qdbWritten;
            EXPECT_EQ(written, mainLine == std::string(c.mainLine) ? 1 : 0) << seam;
            // A main-line that is written out leaves no entry in the trace, whichever of the four
            // the program uses.
            EXPECT_EQ(std::count(seams.begin(), seams.end(), seam), 0) << seam;
        }
    }
}

// The RETURN to the monitor stands between the PERFORM and the GOBACK. The section is otherwise
// that of the default program, so the additional line depends on this target with isNLSEnabled
// set.
TEST_F(ProgramOrder, TheMainProcessSectionReturnsToTheMonitorOnHxbtxmrWithNls) {
    ProgramSetup setup;
    setup.target = "HXBTXMR";
    setup.appType = "MAIN";
    setup.control = R"(, "isNLSEnabled": 1)";
    EXPECT_EQ(sectionOf(generate(setup), "QYZMAIN-PROCESS"),
              (Lines{at(8, "QYZMAIN-PROCESS SECTION."), verb("PERFORM QYZCONTROL"), verb("EXEC TXMR RETURN END-EXEC"),
                     verb("GOBACK."), ""}));
}

// The plain set-up initialises the traceback without a condition. With a segmented converse a
// program that resumes must keep what is stacked, so it goes straight to QYZTRACEBACK, and the
// table is initialised only if the context was not saved.
TEST_F(ProgramOrder, TheTracebackSetUpTakesUpASegmentedConverse) {
    struct Case {
        const char* label;
        bool segmented;
        Lines body;
    };
    const Case cases[] = {
        {"plain", false, {verb("PERFORM QYZINIT-TRACEBACK.")}},
        {"segmented converse", true,
         {verb("IF QYZRTS-CONVERSE"), at(16, "GO TO QYZTRACEBACK"), verb("END-IF"), verb("IF QYZRTS-IN-CONTEXT-NOT-SAVED"),
          at(15, "PERFORM QYZINIT-TRACEBACK"), verb("END-IF.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramSetup setup;
        setup.facts = [&](Gex_Appl& appl) {
            appl.requiresTraceBack = true;
            // hasConverse and execMode are changed together, so the table covers both set or
            // neither set, not one of them alone.
            appl.hasConverse = c.segmented;
            appl.execMode = c.segmented ? 1 : 0;
        };
        const Lines wanted =
            Lines{at(8, "QYZTRACEBK-SETUP SECTION.")} + c.body + Lines{at(8, "QYZTRACEBK-SETUP-X."), verb("EXIT."), ""};
        EXPECT_EQ(sectionOf(generate(setup), "QYZTRACEBK-SETUP"), wanted);
    }
}

TEST_F(ProgramOrder, AProgramWithSqlProcessesBranchesToItsOwnFirstMainProcess) {
    // Two applications in one run: the second one's bypass names its own main process.
    ProgramSetup setup;
    setup.target = "HXBBATCH";
    const std::string other = R"(,
      {"process": {"name": "OTHERPRC", "procOption": "EXECUTE", "text": "", "statements": []}},
      {"application": {"name": "OTHERAPP", "appType": "MAINBATCH", "mainProcesses": [{"name": "OTHERPRC"}]}})";
    // The argument is PAYROLL, so only PAYROLL counts as an SQL program. OTHERAPP is there to
    // offer a second main process, OTHERPRC, that the bypass must not name.
    setup.facts = [](Gex_Appl& appl) { appl.hasSQLProcess = true; };
    // OTHERAPP is generated first, PAYROLL after it.
    generate(setup, other, R"(, {"genAppl": "OTHERAPP"})");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    // The file is chosen by the program's name, so what was generated for OTHERAPP does not come
    // into the comparison.
    const std::vector<std::string> lines = part("PAYROLL");
    // The GO TO jumps to the first main process. Taking the first main process of the run instead
    // of the application's own could give OTHERPRC here.
    EXPECT_EQ(sectionOf(lines, "QYZSQL-PROCESS-BYPASS"),
              (Lines{at(8, "QYZSQL-PROCESS-BYPASS SECTION."), verb("GO TO PAYPROC."), at(8, "QYZSQL-PROCESS-BYPASS-X."),
                     verb("EXIT."), ""}));
    // A failed connect is noticed through QYZRTS-TERMINATE, which leads to QYZTERMINATE. Unlike
    // the bypass, this section has no blank line after its EXIT.
    EXPECT_EQ(sectionOf(lines, "QYZSQL-CONNECT"),
              (Lines{at(8, "QYZSQL-CONNECT SECTION."), "", verb("MOVE QYZRTS-CONNECT TO QYZRTS-SVCS-NUM"),
                     verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                     at(34, "QYZRTS-REQUEST-BLOCK"), verb("IF QYZRTS-TERMINATE"), at(15, "GO TO QYZTERMINATE"),
                     verb("END-IF."), at(8, "QYZSQL-CONNECT-X."), verb("EXIT.")}));
}

// The application is the same SQL program each time and only the target changes. The bypass is
// required on all five, so a missing connect section cannot be explained by the SQL fact having
// been lost.
TEST_F(ProgramOrder, SqlConnectIsWrittenOnThreeBatchTargetsOnly) {
    const struct {
        const char* target;
        bool connect;
    } cases[] = {{"HXBBATCH", true}, {"ZVDTL", true}, {"ZVBATCH", true}, {"HXABATCH", false}, {"QDBBMP", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        ProgramSetup setup;
        setup.target = c.target;
        setup.facts = [](Gex_Appl& appl) { appl.hasSQLProcess = true; };
        const std::vector<std::string> lines = generate(setup);
        ASSERT_FALSE(severeEnd()) << messages().raw();
        EXPECT_FALSE(sectionOf(lines, "QYZSQL-PROCESS-BYPASS").empty());
        // sectionOf() returns an empty list for a section that is not there, so the negated
        // empty() says whether the connect section was written.
        EXPECT_EQ(!sectionOf(lines, "QYZSQL-CONNECT").empty(), c.connect);
    }
}

TEST_F(ProgramOrder, AnSqlProgramWithoutAMainProcessIsAnInternalError) {
    // PAYROLL has its main process; NOMAIN, generated after it, has none but SQL processes.
    ProgramSetup setup;
    // All members are in the model once the Define task has run, so the callback can set a fact on
    // NOMAIN although it is called with PAYROLL.
    setup.facts = [](Gex_Appl&) { Gex_Appl::find("NOMAIN")->hasSQLProcess = true; };
    generate(setup, R"(, {"application": {"name": "NOMAIN", "appType": "MAINBATCH"}})", R"(, {"genAppl": "NOMAIN"})");
    // The bypass section has no main process to branch to, so the run must end severely instead of
    // writing a GO TO without a target. The message has to name NOMAIN, as PAYROLL was generated
    // in the same run.
    EXPECT_TRUE(severeEnd());
    const std::string written = messages().raw();
    EXPECT_NE(written.find("ZQN0062S"), std::string::npos) << written;
    EXPECT_NE(written.find("The application NOMAIN uses SQL but has no main process"), std::string::npos) << written;
}

TEST_F(ProgramOrder, TheSqlTraceBitsHoldPerApplication) {
    // PAYROLL uses no SQL: it gets no trace program, and the run's options keep the bits, so
    // SQLAPP, generated after it in the same run, gets its trace program.
    ProgramSetup setup;
    // Both trace options are set for the whole run, while only SQLAPP uses SQL. Whether a trace
    // program is written therefore has to be decided for each program.
    setup.control = R"(, "traceSqlErr": 1, "traceStmt": 1)";
    const std::string sqlApp = R"(,
      {"process": {"name": "SQLPRC", "procOption": "EXECUTE", "text": "", "statements": []}},
      {"application": {"name": "SQLAPP", "appType": "MAINBATCH", "mainProcesses": [{"name": "SQLPRC"}]}})";
    setup.facts = [](Gex_Appl&) { Gex_Appl::find("SQLAPP")->hasSQLProcess = true; };
    generate(setup, sqlApp, R"(, {"genAppl": "SQLAPP"})");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    // 5 is two bits, 4 + 1, and two trace options were set. If generating PAYROLL had cleared them
    // in the shared task set, the value would be lower and SQLAPP would go without its trace
    // program.
    EXPECT_EQ(taskSet.qyzTrace, 5u);
    const std::vector<std::string> payLines = part("PAYROLL");
    const std::vector<std::string> sqlLines = part("SQLAPP");
    EXPECT_FALSE(hasLine(payLines, at(8, "END PROGRAM QYZSQLTR.")));
    ASSERT_FALSE(sqlLines.empty());
    EXPECT_TRUE(hasLine(sqlLines, at(8, "END PROGRAM QYZSQLTR.")));
    // The trace program is nested in SQLAPP, and COBOL wants a nested program ended before the one
    // that contains it. The END PROGRAM of SQLAPP must therefore be the last line.
    EXPECT_EQ(sqlLines.back(), at(8, "END PROGRAM SQLAPP."));
    EXPECT_TRUE(hasLine(sqlLines, at(8, "QYZSQL-PROCESS-BYPASS SECTION.")));
    // The statement trace copybook is written for both; only the SQL program's request blocks
    // are made global for its trace program.
    EXPECT_TRUE(hasLine(payLines, at(12, "COPY UXRZHTRB.")));
    EXPECT_TRUE(hasLine(sqlLines, at(12, "COPY UXRZHTRB.")));
    EXPECT_TRUE(hasLine(payLines, at(12, "COPY UXRRHRRB.")));
    // hasLine() compares the whole line, so the form with REPLACING does not count as the plain
    // COPY. The prefix check below then confirms that the copybook is still there in its changed
    // form.
    EXPECT_FALSE(hasLine(sqlLines, at(12, "COPY UXRRHRRB.")));
    EXPECT_TRUE(std::any_of(sqlLines.begin(), sqlLines.end(), [](const std::string& line) {
        return line.rfind(at(12, "COPY UXRRHRRB REPLACING ==SYNCHRONIZED=="), 0) == 0;
    }));
}

namespace {
// Adds the lines that open and close the termination section for each case, so the table lists
// only what lies between them.
Lines terminateSection(const Lines& body) {
    return Lines{at(8, "QYZTERMINATE SECTION."), verb("SET QYZCTL-IN-QYZTERMINATE TO TRUE."),
                 verb("MOVE \"QYZTERMINATE\" TO QYZRTS-PRC-NAME")} +
           body + Lines{verb("GO TO QYZRUN-PROCESSES-X."), ""};
}
// The form for main programs. A called program has a test of QYZAPP-CALLER-PROFILE instead, or no
// SET at all.
const Lines kSetTerminate = {verb("IF NOT QYZRTS-TERMINATE"), clause("SET QYZRTS-TERMINATE TO TRUE"), verb("END-IF")};
}  // namespace

// The cases show how the facts, the kind and the target choose the clean-up. Called programs end
// with QYZRESRC-SCHEDULE, while main programs set QYZRTS-TERMINATE and then perform the clean-up
// sections that apply.
TEST_F(ProgramOrder, TerminationCleansUpByKindAndTarget) {
    struct Case {
        const char* label;
        const char* target;
        const char* appType;
        std::function<void(Gex_Appl&)> facts;
        Lines body;
    };
    // On QDBBMP a called program with a caller skips both the print map clean-up and the SET, as
    // both need a null caller profile. In the traceback case the table is freed before
    // QYZRTS-TERMINATE is set, and its address is then set to NULL, so the IF around the block is
    // false if the section runs again.
    const Case cases[] = {
        {"called on QDBBMP with tables and print maps", "QDBBMP", "CALLED",
         [](Gex_Appl& a) {
             a.hasTableRefs = true;
             a.hasPrintMapIO = true;
         },
         {verb("IF QYZAPP-CALLER-PROFILE = NULLS"), clause("PERFORM QYZPRINT-MAP-CLEANUP"), verb("END-IF"),
          verb("IF QYZAPP-CALLER-PROFILE = NULLS"), clause("AND NOT QYZRTS-TERMINATE"),
          clause("SET QYZRTS-TERMINATE TO TRUE"), verb("END-IF"), verb("PERFORM QYZRESRC-TABLE-CLEANUP"),
          verb("PERFORM QYZRESRC-SCHEDULE")}},
        {"called batch on HXABATCH", "HXABATCH", "CALLEDBATCH", nullptr, {verb("PERFORM QYZRESRC-SCHEDULE")}},
        {"main on HXATXMR transferring without parameters", "HXATXMR", "MAIN",
         [](Gex_Appl& a) { a.hasDXFRWithNoParms = true; },
         kSetTerminate + Lines{verb("IF QYZRTS-DXFR"), clause("PERFORM QYZRESRC-CLEANUP"), verb("END-IF")}},
        {"the same with print maps", "HXATXMR", "MAIN",
         [](Gex_Appl& a) {
             // The transfer alone makes QYZRESRC-CLEANUP conditional on QYZRTS-DXFR. The print
             // maps add an ELSE, so their clean-up runs only when the program is not transferring.
             a.hasDXFRWithNoParms = true;
             a.hasPrintMapIO = true;
         },
         kSetTerminate + Lines{verb("IF QYZRTS-DXFR"), clause("PERFORM QYZRESRC-CLEANUP"), verb("ELSE"),
                               clause("PERFORM QYZPRINT-MAP-CLEANUP"), verb("END-IF")}},
        {"main on QDBVS with print maps", "QDBVS", "MAIN", [](Gex_Appl& a) { a.hasPrintMapIO = true; },
         kSetTerminate + Lines{verb("PERFORM QYZPRINT-MAP-CLEANUP")}},
        {"main on HXATXMR with a spool file and tables", "HXATXMR", "MAIN",
         [](Gex_Appl& a) {
             // A spool file makes QYZRESRC-CLEANUP unconditional on this target, and the table
             // clean-up comes before it. Compare DKWTXMR without such facts, where nothing follows
             // the SET.
             a.hasSpoolFile = true;
             a.hasTableRefs = true;
         },
         kSetTerminate + Lines{verb("PERFORM QYZRESRC-TABLE-CLEANUP"), verb("PERFORM QYZRESRC-CLEANUP")}},
        {"main on DKWTXMR without calls", "DKWTXMR", "MAIN", nullptr, kSetTerminate},
        {"main batch on QDBBMP with a traceback", "QDBBMP", "MAINBATCH", [](Gex_Appl& a) { a.requiresTraceBack = true; },
         Lines{verb("IF ADDRESS OF QYZTRACEBACK-TABLE NOT = NULL"),
               clause("SET QYZRTS-MEM-LOCATION TO ADDRESS OF QYZTRACEBACK-TABLE"),
               clause("MOVE QYZTRACEBACK-HANDLE TO QYZRTS-MEM-HANDLE"), clause("PERFORM QYZFREE-TRACEBACK"),
               clause("SET ADDRESS OF QYZTRACEBACK-TABLE TO NULL"), verb("END-IF")} +
             kSetTerminate + Lines{verb("PERFORM QYZRESRC-CLEANUP")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramSetup setup;
        setup.target = c.target;
        setup.appType = c.appType;
        setup.facts = c.facts;
        // The maps are defined in every case, so a missing QYZPRINT-MAP-CLEANUP follows from the
        // fact hasPrintMapIO and not from a program without maps.
        setup.mapGroup = true;
        const std::vector<std::string> lines = generate(setup);
        ASSERT_FALSE(severeEnd()) << messages().raw();
        EXPECT_EQ(sectionOf(lines, "QYZTERMINATE"), terminateSection(c.body));
    }
}

// Both forms report error 31, which is moved to QYZRTS-ERROR-NUM first. RXMDS calls a program of
// its own and passes the message as a literal, the program name and its length; HXABATCH passes
// the error request block to the general service.
TEST_F(ProgramOrder, TheCallErrorSectionCallsTheTargetsErrorService) {
    for (const char* target : {"RXMDS", "HXABATCH"}) {
        SCOPED_TRACE(target);
        ProgramSetup setup;
        setup.target = target;
        // The section belongs to programs that call another application, so the fact has to be set
        // for it to appear.
        setup.facts = [](Gex_Appl& appl) { appl.hasCallAppl = true; };
        const std::vector<std::string> lines = generate(setup);
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const Lines call =
            target == std::string("RXMDS")
                ? Lines{verb("CALL \"JXVRSERR\" USING  QYZRTS-CONTROL-BLOCK"),
                        at(38, "BY CONTENT \"C0x01, M0031:1;\""), at(50, "QYZPROGM"), at(40, "LENGTH OF QYZPROGM.")}
                : Lines{verb("CALL \"UXRRSVCS\" USING  QYZRTS-CONTROL-BLOCK"),
                        at(40, "QYZRTS-ERROR-REQUEST-BLOCK"), at(40, "QYZPROGM.")};
        const Lines wanted = Lines{at(8, "QYZCALL-ERROR SECTION."), verb("MOVE 0031 TO QYZRTS-ERROR-NUM")} + call +
                             Lines{at(8, "QYZCALL-ERROR-EXIT."), verb("EXIT."), ""};
        EXPECT_EQ(sectionOf(lines, "QYZCALL-ERROR"), wanted);
    }
}

// The first handler reports the abend, cleans up and ends the transaction with the code it began
// with. While it works the second one is active, so an abend during the clean-up ends with a fixed
// code and does not come back to the first.
TEST_F(ProgramOrder, DkwtxmrHandlesAbendsAfterTheResourceSections) {
    struct Case {
        const char* label;
        const char* vendor;
        bool sql;
        unsigned char execMode;
        // The run-time services and address programs: the MF compiler calls their underscored
        // entry names.
        const char* services;
        const char* address;
    };
    // The vendor decides the entry names and the way SQL is reset, and execMode 1 adds a request
    // to delete the saved segment. The third case keeps the vendor MF without SQL, so the
    // underscored names are seen not to depend on SQL.
    const Case cases[] = {{"MF with SQL", "MF", true, 0, "_UXRRSVCS", "_UXRASADR"},
                          {"vendor 1 with SQL, segmented", "VND", true, 1, "UXRRSVCS", "UXRASADR"},
                          {"no SQL", "MF", false, 0, "_UXRRSVCS", "_UXRASADR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramSetup setup;
        setup.target = "DKWTXMR";
        setup.appType = "MAIN";
        setup.control = std::string(R"(, "cobolVendor": ")") + c.vendor + "\"";
        // callsQYZCONCT is the fact that brings the SQL reset. hasTableRefs is set in every case,
        // which is why the table clean-up is in the common part of the wanted lines.
        setup.facts = [&](Gex_Appl& appl) {
            appl.callsQYZCONCT = c.sql;
            appl.execMode = c.execMode;
            appl.hasTableRefs = true;
        };
        const std::vector<std::string> lines = generate(setup);
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const std::string services = std::string("CALL \"") + c.services + "\" USING QYZRTS-CONTROL-BLOCK";
        // The order is part of the rule. The handler is cancelled first, the abend code is fetched
        // before any other call, and only then is QYZHANDLE-CLEANUP-ABEND set up for what follows.
        // The error is written before the rollback, and the optional parts come after the table
        // clean-up.
        Lines wanted = {at(8, "QYZHANDLE-APPL-ABEND SECTION."),
                        verb("EXEC TXMR HANDLE ABEND"),
                        clause("CANCEL"),
                        verb("END-EXEC"),
                        verb("EXEC TXMR ASSIGN"),
                        clause("ABCODE(QYZDKW-ABEND-CODE)"),
                        verb("END-EXEC"),
                        verb("EXEC TXMR HANDLE ABEND"),
                        clause("LABEL(QYZHANDLE-CLEANUP-ABEND)"),
                        verb("END-EXEC"),
                        verb(std::string("CALL \"") + c.address + "\" USING QYZAPP-PROFILE"),
                        at(44, "QYZRTS-CURR-PROFILE"),
                        verb("MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME"),
                        verb("MOVE 222 TO QYZRTS-ERROR-NUM"),
                        verb(services),
                        at(44, "QYZRTS-ERROR-REQUEST-BLOCK"),
                        at(44, "QYZDKW-ABEND-CODE"),
                        verb("MOVE QYZRTS-ROLLBACK TO QYZRTS-SVCS-NUM"),
                        verb(services),
                        at(44, "QYZRTS-REQUEST-BLOCK"),
                        verb("PERFORM QYZRESRC-TABLE-CLEANUP")};
        // With MF the reset is a call with SQLCA, with the other vendor it is CONNECT RESET in
        // embedded SQL. Both run only if QYZRTS-SQL-USED is set, and without SQL neither is
        // written. The vendor is turned into a std::string so that its text is compared and not
        // the pointer.
        if (c.sql && c.vendor == std::string("MF"))
            wanted = wanted + Lines{verb("IF QYZRTS-SQL-USED"), clause("CALL \"__DQWXENDU\" USING SQLCA"), verb("END-IF")};
        else if (c.sql)
            wanted = wanted + Lines{verb("IF QYZRTS-SQL-USED"), clause("EXEC SQL"), at(16, "CONNECT RESET"),
                                    clause("END-EXEC"), verb("END-IF")};
        if (c.execMode == 1)
            wanted = wanted + Lines{verb("MOVE QYZRTS-SSM-DELETE TO QYZRTS-SVCS-NUM"), verb(services),
                                    verb("QYZRTS-REQUEST-BLOCK")};
        // The closing part is the same for all cases. The handler is cancelled again before the
        // final ABEND; otherwise that ABEND would enter QYZHANDLE-CLEANUP-ABEND and end with the
        // fixed code in place of the saved one.
        wanted = wanted + Lines{verb("MOVE QYZRTS-WRITE-INFO-MSG TO QYZRTS-MSG-SVCS-NUM"),
                                verb("MOVE 209 TO QYZRTS-MSG-NUM"),
                                verb("MOVE LOW-VALUES TO QYZRTS-MSG-FILE-ID"),
                                verb("MOVE \"Y\" TO QYZRTS-MSG-INCL-ID"),
                                verb("MOVE LENGTH OF QYZRTS-TRANSACTION"),
                                clause("TO QYZDKW-TMP-2BYTE-COMP5"),
                                verb(services),
                                at(35, "QYZRTS-MSG-REQUEST-BLOCK"),
                                at(24, "BY CONTENT \"C\""),
                                at(35, "QYZDKW-TMP-2BYTE-COMP5"),
                                at(35, "QYZRTS-TRANSACTION"),
                                verb("EXEC TXMR HANDLE ABEND"),
                                clause("CANCEL"),
                                verb("END-EXEC"),
                                verb("EXEC TXMR ABEND"),
                                clause("ABCODE(QYZDKW-ABEND-CODE)"),
                                verb("END-EXEC."),
                                at(8, "QYZHANDLE-APPL-ABEND-X."),
                                verb("EXIT."),
                                ""};
        EXPECT_EQ(sectionOf(lines, "QYZHANDLE-APPL-ABEND"), wanted);
        // Two blank lines close this section. sectionOf() reads to the end of the program when no
        // header follows, so both are part of the comparison.
        const Lines cleanup = {at(8, "QYZHANDLE-CLEANUP-ABEND SECTION."),
                               verb("EXEC TXMR HANDLE ABEND"),
                               clause("CANCEL"),
                               verb("END-EXEC"),
                               verb("EXEC TXMR ABEND"),
                               clause("ABCODE(\"UXRZ\")"),
                               verb("END-EXEC."),
                               at(8, "QYZHANDLE-CLEANUP-ABEND-X."),
                               verb("EXIT."),
                               "",
                               ""};
        EXPECT_EQ(sectionOf(lines, "QYZHANDLE-CLEANUP-ABEND"), cleanup);
        // Guards the iterator arithmetic below, which needs at least as many lines as the section
        // has.
        ASSERT_GE(lines.size(), cleanup.size());
        const Lines last(lines.end() - static_cast<long>(cleanup.size()), lines.end());
        EXPECT_EQ(last, cleanup);  // the last lines of the program
    }
}


TEST_F(ProgramOrder, EveryMapOfTheGroupIsDefinedAndAMapParameterIsReceived) {
    struct Case {
        const char* appType;
        // The headers of working storage and the linkage section, and the call areas of maps.
        Lines callAreas;
    };
    const std::string storage = at(8, "WORKING-STORAGE SECTION."), linkage = at(8, "LINKAGE SECTION."),
                      mapB = at(8, "01  QYZAE-MAPB.");
    // The headers in each list show where the call area stands: before the linkage header means
    // working storage, after it the linkage section. MAPA is not passed on, so no area for it may
    // appear in either case.
    const Case cases[] = {
        {"MAINBATCH", {storage, mapB, linkage}},
        // A called program receives MAPB in its linkage section, from where it passes it on too.
        {"CALLED", {storage, linkage, mapB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appType);
        ProgramSetup setup;
        setup.appType = c.appType;
        setup.mapGroup = true;
        setup.application = R"(, "callParameters": [{"kind": "MAP", "name": "MAPB"}])";
        // The fact is set on the map, not the application, and the map is looked up by name and
        // group. MAPB alone is marked, although both maps belong to the program.
        setup.facts = [](Gex_Appl&) { Gex_Map::find("MAPB", "PAYGRP")->usedAsOutputParm = true; };
        const std::vector<std::string> lines = generate(setup);
        ASSERT_FALSE(severeEnd()) << messages().raw();
        // Every map of the group has its internal map in working storage, in the group's order.
        std::vector<std::string> internalMaps;
        // rfind with position 0 tests only the start of the line. That picks out the level 01
        // headers and leaves references to the same maps elsewhere in the program alone.
        for (const std::string& line : lines)
            if (line.rfind(at(8, "01  QYZMP-"), 0) == 0) internalMaps.push_back(line);
        EXPECT_EQ(internalMaps, (Lines{at(8, "01  QYZMP-MAPA SYNCHRONIZED."), at(8, "01  QYZMP-MAPB SYNCHRONIZED.")}));
        Lines callAreas;
        // Headers and call areas are collected in one pass, so the list keeps their order in the
        // program. That order is what the test compares.
        for (const std::string& line : lines)
            if (line == storage || line == linkage || line.rfind(at(8, "01  QYZAE-"), 0) == 0) callAreas.push_back(line);
        EXPECT_EQ(callAreas, c.callAreas);
    }
}

namespace {
// Returns -1 for a name that was not traced, so a result of 0 or more means that the piece was
// reached.
std::ptrdiff_t positionOf(const std::vector<std::string>& seams, const std::string& seam) {
    const auto found = std::find(seams.begin(), seams.end(), seam);
    return found == seams.end() ? -1 : found - seams.begin();
}
}  // namespace

TEST_F(ProgramOrder, TheControlItemsFollowTheTargetAndTheProgramKind) {
    // A piece is a writer not generated yet, reached when traced ("01  KQFCOMMAREA."), or the text
    // of a generated line that some line of the program holds.
    struct Case {
        const char* label;
        const char* target;
        const char* appType;
        std::function<void(Gex_Appl&)> facts;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::string ws = "Task_GenAppl::";
    // Each case lists pieces that must be there and pieces that must not, which keeps records of
    // other targets out. On QDBVS, for example, a called program has the copybooks UXRRHRSC and
    // UXRRHSCB and no I/O area, while a main program is the other way round.
    const Case cases[] = {
        {"main on HXATXMR", "HXATXMR", "MAIN", [](Gex_Appl& a) { a.callsCREATX = true; },
         {"01  QYZTXMR-TMP-2BYTE-COMP", "COPY UXRRHFMR.", "01  KQFCOMMAREA.", "01  QYZCTL-IO-AREA.", "01  QYZCREATX-PARMS."},
         {"COPY UXRRHRTS.", "01  QYZDKW-WORK-FIELDS", "01  QYZCTL-PCB.", "COPY UXRRHRSC.", "COPY UXRRHSCB."}},
        {"main on DKWTXMR", "DKWTXMR", "MAIN", nullptr,
         {"01  QYZDKW-WORK-FIELDS", "COPY UXRMHMSG", "01  QYZTXMR-TMP-2BYTE-COMP"}, {"COPY UXRRHRTS."}},
        {"main on QDBVS", "QDBVS", "MAIN", nullptr,
         {"COPY UXRRHRTS.", "COPY UXR1HMRB.", "01  QYZCTL-PCB.", "01  QYZCTL-MAP-AREA.", "01  QYZCTL-ERR-DATA-STRUCT."},
         {"COPY UXRRHRSC.", "COPY UXRRHSCB.", "01  KQFCOMMAREA.", "01  QYZTXMR-TMP-2BYTE-COMP"}},
        {"called on QDBVS", "QDBVS", "CALLED", nullptr, {"COPY UXRRHRSC.", "COPY UXRRHSCB."},
         {"01  QYZCTL-IO-AREA.", "01  QYZCTL-PCB.", "COPY UXR1HMRB."}},
        {"main on HXATXMR with a spool file", "HXATXMR", "MAIN", [](Gex_Appl& a) { a.hasSpoolFile = true; },
         {"COPY UXRRHRSC."}, {"COPY UXRRHSCB."}},
        {"the same with static calls", "HXATXMR", "MAIN",
         [](Gex_Appl& a) {
             // With the spool file alone UXRRHSCB is absent, as the case before shows. The static
             // call is the one fact added, so it is what brings that copybook in.
             a.hasSpoolFile = true;
             a.hasStaticCall = true;
         },
         {"COPY UXRRHRSC.", "COPY UXRRHSCB."}, {}},
        // An AUDIT call writes no audit area where no journal takes it.
        {"main batch on RXMDS", "RXMDS", "MAINBATCH", [](Gex_Appl& a) { a.callsAUDIT = true; },
         {"01  QYZTRM-LRXRTX-API-BLOCK.", "COPY JXVRHRTS.", "01  QYZMAIN-RTS-PARM"},
         {"COPY UXRRHRTS.", "genAllFIBs()", "01  QYZAUDIT-MESSAGE."}},
        {"main batch on JRW with a traceback and a transfer", "JRW", "MAINBATCH",
         [](Gex_Appl& a) {
             // Three facts are set at once. The traceback and the transfer each bring their
             // records, while the AUDIT call must leave none on this target.
             a.requiresTraceBack = true;
             a.hasDXFRWithNoParms = true;
             a.callsAUDIT = true;
         },
         {"COPY UXRRHMEM.", "COPY UXRRHFMR.", "01  QYZTBK-MIN-ENTRIES", "01  QYZCTL-DXFR-FIELDS.", "01  QYZCTL-DXFR-SAVE-AREA.",
          "01  QYZTRACEBACK-TABLE."},
         {"01  QYZAUDIT-MESSAGE.", "COPY UXRTHSSM."}},
        {"main on HXATXMR transferring with a map", "HXATXMR", "MAIN",
         [](Gex_Appl& a) {
             // A transfer with only a map needs the map area but not QYZCTL-DXFR-FIELDS, which the
             // JRW case has through hasDXFRWithNoParms.
             a.hasXFERWithMapOnly = true;
             a.hasCallAppl = true;
         },
         {"COPY UXRTHSSM.", "01  QYZCTL-MAP-AREA.", "COPY UXRAHMSR.", "COPY UXRAHMGC.", "01  QYZWRK-LINKAGE-ITEM"},
         {"01  QYZCTL-DXFR-FIELDS."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramSetup setup;
        setup.target = c.target;
        setup.appType = c.appType;
        setup.facts = c.facts;
        setup.mapGroup = true;
        const std::vector<std::string> lines = generate(setup);
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const std::vector<std::string> seams = traced();
        // A piece that ends in ")" is looked up in the trace under its full name with the class in
        // front. Anything else is searched for within the lines, so "01  QYZDKW-WORK-FIELDS"
        // matches without giving the rest of the line.
        const auto shows = [&](const std::string& piece) {
            if (piece.back() == ')') return positionOf(seams, ws + piece) >= 0;
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.find(piece) != std::string::npos; });
        };
        for (const std::string& piece : c.present) EXPECT_TRUE(shows(piece)) << piece;
        for (const std::string& piece : c.absent) EXPECT_FALSE(shows(piece)) << piece;
    }
}

TEST_F(ProgramOrder, AuditAndCreateTransactionRecordsAreWrittenOncePerProgram) {
    struct Case {
        const char* target;
        bool inWorkingStorage;  // else in the linkage section
        bool createTrans;
    };
    // QDBBMP has its records in the linkage section and uses another name for the create
    // transaction record. HXABATCH gets none, even though callsCREATX is set for all three.
    const Case cases[] = {{"HXATXMR", true, true}, {"HXABATCH", true, false}, {"QDBBMP", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ProgramSetup setup;
        setup.target = c.target;
        // The batch host journals through the database's LOG call, for which the program has a PSB.
        const bool batchHost = std::string(c.target) == "HXABATCH";
        // generate() adds a PSB for the QDB targets only, so this test names and defines PAYPSB
        // for HXABATCH itself. requiresPSB is set along with it.
        if (batchHost) setup.application = R"(, "psbName": "PAYPSB")";
        setup.facts = [batchHost](Gex_Appl& a) {
            a.callsAUDIT = true;
            a.callsCREATX = true;
            a.requiresPSB = batchHost;
        };
        const std::vector<std::string> lines =
            generate(setup, batchHost ? R"(, {"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}})" : "");
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const std::string audit = at(8, "01  QYZAUDIT-MESSAGE.");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), audit), 1);
        const auto linkage = std::find(lines.begin(), lines.end(), at(8, "LINKAGE SECTION."));
        // The search ends at the linkage header and returns that position when nothing is found. A
        // different result therefore means that the record stands above it, in working storage;
        // the count before has shown that there is just one.
        EXPECT_EQ(std::find(lines.begin(), linkage, audit) != linkage, c.inWorkingStorage);
        const std::string createTrans = at(8, c.inWorkingStorage ? "01  QYZCREATX-PARMS." : "01  QYZCREATX-MESSAGE.");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), createTrans), c.createTrans ? 1 : 0);
        // On HXABATCH the record is missing altogether, so its place is expected in working
        // storage only where it is written at all.
        EXPECT_EQ(std::find(lines.begin(), linkage, createTrans) != linkage, c.createTrans && c.inWorkingStorage);
    }
}

TEST_F(ProgramOrder, AProgramWrittenAgainInTheSameRunComesOutTheSame) {
    // LOOPAPP's process numbers condition labels; a second program of the run starts them afresh.
    const std::string loopApp = R"(,
      {"record": {"name": "LOOPWS", "recordType": "WORKSTOR", "items": [
        {"name": "CNT", "level": 3, "bytes": 3, "dataType": "NUM"}]}},
      {"process": {"name": "LOOPPRC", "procOption": "EXECUTE", "text": "WHILE CNT < 10\r\n  PAYPROC;\r\nEND;",
        "statements": [{"while": {"condition": {"condition": ["CNT", "<", 10]}, "line": 1, "endKeywordLine": 3,
          "body": [{"perform": {"name": "PAYPROC", "line": 2}}]}}]}},
      {"application": {"name": "LOOPAPP", "appType": "MAINBATCH", "workStorName": "LOOPWS",
        "mainProcesses": [{"name": "LOOPPRC"}]}})";
    ProgramSetup setup;
    // At this level generate() leaves the comment lines in, and part() does not remove them
    // either. The comments of both writings are thus compared along with the code.
    setup.commentLevel = "STATEMENTS";
    setup.application = R"(, "workStorName": "LOOPWS")";  // every process of the run is analysed for each
    generate(setup, loopApp, R"(, {"genAppl": "LOOPAPP"})");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    // The procedure division: the profile record above it holds the clock time of the run.
    const auto procedure = [](const std::vector<std::string>& lines) {
        // Takes everything from the first section of the procedure division to the end. If the
        // header were missing both results would be empty, which the label check on the first one
        // rules out.
        return Lines(std::find(lines.begin(), lines.end(), at(8, "QYZMAIN-PROCESS SECTION.")), lines.end());
    };
    const Lines once = procedure(part("LOOPAPP"));
    // LOOPPRC's WHILE makes at least one condition label. This shows that numbering began at 1,
    // although PAYROLL was generated before LOOPAPP in the same run.
    ASSERT_TRUE(hasLine(once, at(8, "QYZCONDLBL-1.")));
    // Here LOOPAPP is generated twice in one run. Labels that went on counting from the first
    // writing would no longer begin at QYZCONDLBL-1, and the comparison would fail.
    generate(setup, loopApp, R"(, {"genAppl": "LOOPAPP"}, {"genAppl": "LOOPAPP"})");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    EXPECT_EQ(procedure(part("LOOPAPP")), once);
}

// The count belongs to the application object, which outlives a single program part. If it were
// not set back when a program is opened, a second program would continue the first one's labels.
TEST(ProgramState, EachProgramPartNumbersTheTracebackLabelsFromOne) {
    ApplWriterRun run;
    run.run(program_sections::applicationMembers("HXABATCH", "MAINBATCH"), [](Task_GenAppl& task) {
        // On failure ASSERT leaves only this callback, not the test, so the check for a severe end
        // below still runs.
        ASSERT_NE(task.pAppl, nullptr);
        Gex_Appl& appl = *task.pAppl;
        // Any value but 0 would do: it stands for labels already given out, so that both keeping
        // and resetting the count can be seen.
        appl.tracebackEntryCount = 7;
        // A part that is no program leaves the labels where they are.
        gen.closeGen();
        // The part open at the start is closed first, and again between the two openings. The DDS
        // source must leave the count at 7, and only the application program sets it to 0, from
        // where the next label is number 1.
        gen.openGen("PAYDDS", PartDdsSource);
        EXPECT_EQ(appl.tracebackEntryCount, 7u);
        gen.closeGen();
        gen.openGen("PAYAGAIN", PartApplProgram);
        EXPECT_EQ(appl.tracebackEntryCount, 0u);
    });
    EXPECT_FALSE(run.taskRun().severe()) << run.taskRun().messages().raw();
}
