// The traceback sections: the return dispatch over the program's labels in one jump or through
// sets of at most 255 labels, the allocation, push, growth and release of the table, the growth
// error on the midrange target and elsewhere, and the programs that get the sections.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/resource_dir.h"

using namespace program_sections;

namespace {
// Compares the COBOL of genTracebackLogic with expected sections built from the helpers below.
// Each test sets the traceback flag, and most set the label count too, directly on the application
// through the facts callback, so no other writer has to number labels first. In the expected code,
// QYZINIT-TRACEBACK requests the table through QYZALLOC-TRACEBACK, QYZINCR-TRACEBACK-PTR makes
// room for an entry and replaces a full table, and QYZTRACEBACK takes the last entry off and jumps
// to the label it numbers. The sections share the pointer, the table and the memory request
// fields, so the order of their statements matters.
class TracebackLogic : public ::testing::Test {
protected:
    // The sections written for an application that keeps a traceback and numbered `labels`.
    Lines written(std::uint32_t labels, const std::string& target = "HXABATCH") {
        ApplicationSetup setup;
        setup.target = target;
        setup.facts = [labels](Gex_Appl& appl) {
            appl.requiresTraceBack = true;
            appl.tracebackEntryCount = labels;
        };
        // Runs this one writer alone, so the result holds the traceback sections and nothing else
        // of the program.
        return writtenFor(run_, setup, [](Task_GenAppl& task) { task.genTracebackLogic(); });
    }

    ApplWriterRun run_{ResourceDir::fixtures()};
};

// QYZLABEL-first to QYZLABEL-last, one a line in column 14.
Lines labels(std::uint32_t first, std::uint32_t last) {
    // A first label above the last gives no lines.
    Lines lines;
    for (std::uint32_t i = first; i <= last; ++i) lines.push_back(at(14, "QYZLABEL-" + std::to_string(i)));
    return lines;
}

// Kept without a period because the statement is followed by others in both dispatches; only the
// body without labels closes it here.
const std::string kPop = "SUBTRACT +1 FROM QYZTRACEBACK-PTR";

// The one-step dispatch of QYZTRACEBACK's body over labels 1 to n.
Lines oneStep(std::uint32_t n) {
    // The pointer is already lowered when the entry is read, hence the + 1. GO TO DEPENDING ON
    // picks a name by its position, so the labels must run from 1 without a gap for entry n to
    // reach QYZLABEL-n.
    return Lines{verb(kPop), verb("GO TO")} + labels(1, n) +
           Lines{at(16, "DEPENDING ON QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR + 1).")};
}

// The two-step dispatch over sets, each given by its first and last label.
Lines twoSteps(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& sets) {
    // The quotient selects the set and the remainder the place in it. Entry 256 gives 1 remainder
    // 1, so set 2, place 1. An exact multiple needs the correction: entry 255 gives 1 remainder 0,
    // which becomes place 255 and set 0, and the final ADD makes it set 1. Without it the
    // remainder 0 would select no label.
    Lines lines = {verb(kPop),
                   verb("DIVIDE QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR + 1) BY 255"),
                   at(14, "GIVING QYZGOTO-SET"),
                   at(16, "REMAINDER QYZGOTO-NUM"),
                   verb("IF QYZGOTO-NUM = 0"),
                   at(14, "MOVE +255 TO QYZGOTO-NUM"),
                   at(14, "SUBTRACT +1 FROM QYZGOTO-SET"),
                   verb("END-IF"),
                   verb("ADD +1 TO QYZGOTO-SET"),
                   verb("GO TO")};
    // First the set names as jump targets, in order, since QYZGOTO-SET is a position in this list.
    for (std::size_t k = 1; k <= sets.size(); ++k) lines.push_back(at(14, "QYZGOTO-SET-" + std::to_string(k)));
    lines.push_back(at(16, "DEPENDING ON QYZGOTO-SET."));
    // Then one paragraph for each set, with its name in column 8 and a period. Place 90 in the set
    // that starts at 511 is label 511 + 89 = 600.
    for (std::size_t k = 1; k <= sets.size(); ++k) {
        lines.push_back(at(8, "QYZGOTO-SET-" + std::to_string(k) + "."));
        lines.push_back(verb("GO TO"));
        lines = lines + labels(sets[k - 1].first, sets[k - 1].second);
        lines.push_back(at(16, "DEPENDING ON QYZGOTO-NUM."));
    }
    return lines;
}

// The body must end with a period of its own, as the exit lines follow it directly; the one-step,
// two-step and empty bodies all do.
Lines dispatchSection(const Lines& body) {
    return frame("C331") + Lines{at(8, "QYZTRACEBACK SECTION.")} + body + exitOf("QYZTRACEBACK");
}

// Size and handle have to be set before the PERFORM, because QYZALLOC-TRACEBACK takes both from
// the request fields.
const Lines kInitSection = frame("C332") + Lines{at(8, "QYZINIT-TRACEBACK SECTION."),
                                                 verb("MOVE QYZAPP-TBK-STACK-SIZE TO QYZRTS-MEM-BYTES"),
                                                 verb("MOVE \"UXRTRACE\" TO QYZRTS-MEM-HANDLE"),
                                                 verb("PERFORM QYZALLOC-TRACEBACK.")} +
                           exitOf("QYZINIT-TRACEBACK");

// QYZINCR-TRACEBACK-PTR with the lines that report the growth error.
Lines pushSection(const Lines& growthError) {
    // While there is room only the pointer moves. A full table is first kept under
    // QYZTBKSAVE-TABLE, because the allocation points QYZTRACEBACK-TABLE at new storage and clears
    // the pointer. Pointer and entries are then copied back, the old storage is freed by its own
    // location and handle, and only then does the pointer advance. The request is twice the
    // table's LL: a table of 1008 bytes has LL 1000, so 2000 bytes are requested.
    return frame("C333") +
           Lines{at(8, "QYZINCR-TRACEBACK-PTR SECTION."),
                 verb("IF QYZTRACEBACK-PTR < QYZTRACEBACK-MAX-ENTRIES"),
                 at(14, "ADD +1 TO QYZTRACEBACK-PTR"),
                 verb("ELSE"),
                 at(14, "SET ADDRESS OF QYZTBKSAVE-TABLE"),
                 at(16, "TO ADDRESS OF QYZTRACEBACK-TABLE"),
                 at(14, "MOVE \"UXRTSAVE\" TO QYZTBKSAVE-ID"),
                 at(14, "MOVE \"UXRTRACE\" TO QYZRTS-MEM-HANDLE"),
                 at(14, "COMPUTE QYZRTS-MEM-BYTES = QYZTRACEBACK-TABLE-LL * 2"),
                 at(16, "ON SIZE ERROR"),
                 at(18, "MOVE QYZRTS-ERROR TO QYZRTS-ERROR-SVCS-NUM"),
                 at(18, "MOVE \"Y\" TO QYZRTS-ERR-RTN-SWITCH"),
                 at(18, "MOVE 0166 TO QYZRTS-ERROR-NUM")} +
           growthError +
           Lines{at(18, "GO TO QYZTERMINATE"),
                 at(14, "END-COMPUTE"),
                 at(14, "PERFORM QYZALLOC-TRACEBACK"),
                 at(14, "MOVE QYZTBKSAVE-PTR TO QYZTRACEBACK-PTR"),
                 at(14, "MOVE QYZTBKSAVE-ENTRIES TO QYZTRACEBACK-ENTRIES"),
                 at(14, "SET QYZRTS-MEM-LOCATION TO ADDRESS OF QYZTBKSAVE-TABLE"),
                 at(14, "MOVE QYZTBKSAVE-HANDLE TO QYZRTS-MEM-HANDLE"),
                 at(14, "PERFORM QYZFREE-TRACEBACK"),
                 at(14, "SET ADDRESS OF QYZTBKSAVE-TABLE TO NULL"),
                 at(14, "ADD +1 TO QYZTRACEBACK-PTR"),
                 verb("END-IF.")} +
           exitOf("QYZINCR-TRACEBACK-PTR");
}

// The second operand is aligned under the first: column 18 plus the 22 characters up to the end of
// USING and its blank gives 40.
const Lines kServicesGrowthError = {at(18, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                    at(40, "QYZRTS-ERROR-REQUEST-BLOCK")};

// A failed request leaves through QYZTERMINATE before the returned location is used. The table is
// addressed next, and only then are its size, handle and capacity set. Clearing the pointer suits
// a first allocation; on growth the caller has to restore it.
const Lines kAllocSection = frame("C334") + Lines{at(8, "QYZALLOC-TRACEBACK SECTION."),
                                                  verb("MOVE QYZRTS-GETMEM TO QYZRTS-MEM-SVCS-NUM"),
                                                  verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                                  at(34, "QYZRTS-MEM-REQUEST-BLOCK"),
                                                  verb("IF QYZRTS-TERMINATE"),
                                                  at(14, "GO TO QYZTERMINATE"),
                                                  verb("END-IF"),
                                                  verb("SET ADDRESS OF QYZTRACEBACK-TABLE"),
                                                  at(14, "TO QYZRTS-MEM-LOCATION"),
                                                  verb("COMPUTE QYZTRACEBACK-TABLE-LL = QYZRTS-MEM-BYTES - 8"),
                                                  verb("MOVE QYZRTS-MEM-HANDLE TO QYZTRACEBACK-HANDLE"),
                                                  verb("COMPUTE QYZTRACEBACK-MAX-ENTRIES ="),
                                                  at(19, "(QYZRTS-MEM-BYTES - LENGTH OF QYZTRACEBACK-HEADER) /"),
                                                  at(19, "LENGTH OF QYZTRACEBACK-ENTRY(1)"),
                                                  verb("MOVE ZERO TO QYZTRACEBACK-PTR"),
                                                  verb("MOVE QYZTRACEBACK-TABLE-LL TO QYZRTS-SS-TRACEBACK-SIZE.")} +
                            exitOf("QYZALLOC-TRACEBACK");

// Location and handle must be set by the caller, as only the service number is set here. The jump
// needs both conditions, so a failed free that happens within QYZTERMINATE does not jump back to
// its start.
const Lines kFreeSection = frame("C335") + Lines{at(8, "QYZFREE-TRACEBACK SECTION."),
                                                 verb("MOVE QYZRTS-FREEMEM TO QYZRTS-MEM-SVCS-NUM"),
                                                 verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                                 at(34, "QYZRTS-MEM-REQUEST-BLOCK."),
                                                 verb("IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE"),
                                                 at(15, "GO TO QYZTERMINATE"),
                                                 verb("END-IF.")} +
                           exitOf("QYZFREE-TRACEBACK");
}  // namespace

// The whole output is compared, so an additional line or a changed order of sections fails as
// well.
TEST_F(TracebackLogic, OneLabelGivesTheFiveSectionsInTheirOrder) {
    EXPECT_EQ(written(1), dispatchSection(oneStep(1)) + kInitSection + pushSection(kServicesGrowthError) +
                              kAllocSection + kFreeSection);
}

TEST_F(TracebackLogic, TheDispatchTakesOneJumpUpTo255LabelsAndSetsOf255Beyond) {
    struct Case {
        std::uint32_t labels;
        Lines body;
    };
    // The counts sit on both sides of each limit: 255 is the last single jump and 256 opens a
    // second set with one label. 510 fills two sets exactly and must not open an empty third, 511
    // does open it, and 600 leaves it partly filled.
    const Case cases[] = {
        {1, oneStep(1)},
        {2, oneStep(2)},
        {255, oneStep(255)},
        {256, twoSteps({{1, 255}, {256, 256}})},
        {510, twoSteps({{1, 255}, {256, 510}})},
        {511, twoSteps({{1, 255}, {256, 510}, {511, 511}})},
        {600, twoSteps({{1, 255}, {256, 510}, {511, 600}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels);
        const Lines lines = written(c.labels);
        // The section is compared from its header line on, so the frame above it is left out of
        // the expected lines.
        EXPECT_EQ(sectionOf(lines, "QYZTRACEBACK"), Lines{at(8, "QYZTRACEBACK SECTION.")} + c.body + exitOf("QYZTRACEBACK"));
        // The other sections do not depend on the labels.
        EXPECT_TRUE(containsBlock(lines, kInitSection + pushSection(kServicesGrowthError) + kAllocSection + kFreeSection));
    }
}

TEST_F(TracebackLogic, WithoutLabelsTheDispatchPopsTheStackAndNamesNoLabel) {
    const Lines lines = written(0);
    // A GO TO needs at least one label to name, so the pop alone remains and has to end the
    // sentence itself. The other four sections are still written.
    EXPECT_EQ(lines, dispatchSection({verb(kPop + ".")}) + kInitSection + pushSection(kServicesGrowthError) +
                         kAllocSection + kFreeSection);
}

TEST_F(TracebackLogic, TheGrowthErrorGoesToTheErrorProgramOnTheMidrangeTarget) {
    struct Case {
        const char* target;
        std::string parameters;
        Lines growthError;
    };
    // On RXMDS the parameter COBOLRXM with the value OPM changes the called program from JXVRSERR
    // to QJXVSERR; the operands stay the same. The two other targets keep the service call.
    const Case cases[] = {
        {"RXMDS", "",
         {at(17, "CALL \"JXVRSERR\" USING"), at(39, "QYZRTS-CONTROL-BLOCK"), at(28, "BY CONTENT \"C0x00, M0166;\"")}},
        {"RXMDS", R"(, {"name": "COBOLRXM", "value": "OPM"})",
         {at(17, "CALL \"QJXVSERR\" USING"), at(39, "QYZRTS-CONTROL-BLOCK"), at(28, "BY CONTENT \"C0x00, M0166;\"")}},
        {"HXATXMR", "", kServicesGrowthError},
        {"JRW", "", kServicesGrowthError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + c.parameters);
        // Built here and not through written(), which sets neither an application type nor
        // parameters.
        ApplicationSetup setup;
        setup.target = c.target;
        setup.appType = "MAIN";
        setup.parameters = c.parameters;
        setup.facts = [](Gex_Appl& appl) {
            appl.requiresTraceBack = true;
            appl.tracebackEntryCount = 3;
        };
        const Lines lines = writtenFor(run_, setup, [](Task_GenAppl& task) { task.genTracebackLogic(); });
        // Only the push section is checked, since it alone contains the growth error; the three
        // labels do not affect it.
        EXPECT_TRUE(containsBlock(lines, pushSection(c.growthError))) << ::testing::PrintToString(lines);
    }
}

// The whole program: the sections come with the traceback, whether or not a label was numbered,
// and only with it.
TEST_F(TracebackLogic, AProgramHasTheSectionsExactlyWhenItKeepsATraceback) {
    const std::vector<std::string> sections = {"QYZTRACEBACK", "QYZINIT-TRACEBACK", "QYZINCR-TRACEBACK-PTR",
                                               "QYZALLOC-TRACEBACK", "QYZFREE-TRACEBACK"};
    for (const bool traceback : {false, true}) {
        SCOPED_TRACE(traceback);
        ApplRunOptions options;
        // The label count is not set, so the flag alone decides whether the sections appear.
        options.facts = [traceback](Gex_Appl& appl) { appl.requiresTraceBack = traceback; };
        const Lines program = run_.programLines(applicationMembers("HXABATCH", "MAINBATCH"), options);
        // An empty program would satisfy the case without a traceback, where each section is
        // expected zero times.
        ASSERT_FALSE(program.empty());
        const std::vector<std::string> names = sectionNames(program);
        // Counting the names, rather than looking for them, also catches a section that is written
        // twice.
        for (const std::string& section : sections)
            EXPECT_EQ(std::count(names.begin(), names.end(), section), traceback ? 1 : 0) << section;
        // The program performs QYZINIT-TRACEBACK and QYZFREE-TRACEBACK with a traceback, and
        // declares every name it uses.
        EXPECT_EQ(unexplainedNames(program), std::vector<std::string>{});
        // A section can be present without being performed, so the names in use are checked
        // separately from the section headers.
        const ProgramNames used = namesOf(program);
        for (const char* name : {"QYZINIT-TRACEBACK", "QYZFREE-TRACEBACK"})
            EXPECT_EQ(used.used.count(name), traceback ? 1u : 0u) << name;
    }
}
