/*
 * Writes COBOL lines through the row tables and the line, section and request helpers, and
 * compares the program part with the exact text and columns expected. LineLayer opens a part for a
 * chosen target, the helpers append to it, and lines() closes it and reads it back, so a test that
 * writes several parts opens one for each. The global taskSet supplies some of the text, such as
 * the binary clause and the services program, and is set before the call that uses it. The last
 * two tests need no open part.
 */
#include "services/program_lines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/condition.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/runtime_request.h"
#include "services/task_set.h"
#include "tests/support/code_columns.h"
#include "tests/support/source_tags.h"
#include "tests/support/test_paths.h"
#include "tests/support/writer_run.h"

namespace {
// The unit the helpers are called for; its name is the one expected in the line tags.
Module linesTest("ZQNSVLIN", "H3", kOtherUnits);

// A run on a target whose program part is open; lines() closes it and reads it back.
class LineLayer : public ::testing::Test, protected WriterRun {
protected:
    LineLayer() : WriterRun(std::string(ZQN_TEST_FIXTURES) + "/gen_resources") {}
    // The control record has to be complete before the part opens. The base's open is named in
    // full because this one hides it.
    void open(unsigned target = 4, bool lineInfo = false) {
        const std::uint32_t record = addControl(target, 1);
        builder().set(record, "useLineTrace", lineInfo ? 1 : 0);
        useControl(record);
        WriterRun::open("PGM");
    }
};

// One bit per fact, so that a row can ask for several with |.
enum Facts : std::uint32_t { kKeyed = 1, kShared = 2 };

// A row is written when the target is in its set and all its condition bits hold; one that names
// neither is written for every case below. {file} is a place filled in by the caller.
constexpr Row kRows[] = {
    {col(8), "QYZOPEN-{file} SECTION."},
    {Targets::txmr, 0, col(12), "EXEC TXMR ENQ"},
    {Targets::batch, kKeyed, col(12), "START QYZFILE-{file} KEY >= QYZBUF-{file}-KEYG"},
    {Targets::batch, kKeyed | kShared, col(14), "INVALID KEY CONTINUE"},
    {col(0), ""},
    {col(12), "05  QYZFILE-{file}-RC", "PIC S9(4) ", ClauseEnd::binary},
};
}  // namespace

TEST_F(LineLayer, RowsFollowTheirTargetsConditionsAndPlaces) {
    struct Case {
        unsigned target;
        std::uint32_t conditions;
        Lines expected;
    };
    const std::string section = at(8, "QYZOPEN-F1 SECTION.");
    const std::string start = at(12, "START QYZFILE-F1 KEY >= QYZBUF-F1-KEYG");
    // ClauseEnd::binary completes "PIC S9(4) " with taskSet.strComp and a full stop, giving "PIC
    // S9(4) COMP-4." here.
    const Lines tail = Lines{""} + pic(12, "05  QYZFILE-F1-RC", "PIC S9(4) COMP-4.");
    const Case cases[] = {
        {4, 0, Lines{section} + tail},
        {4, kKeyed, Lines{section, start} + tail},
        {4, kKeyed | kShared, Lines{section, start, at(14, "INVALID KEY CONTINUE")} + tail},
        {3, kKeyed | kShared, Lines{section, at(12, "EXEC TXMR ENQ")} + tail},
    };
    // With target 4 and kKeyed alone, the INVALID KEY row stays out because it needs kShared as
    // well. With target 3 both facts hold, yet the batch rows are left out: target and condition
    // must both agree.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        open(c.target);
        taskSet.strComp = "COMP-4";
        writeRows(linesTest, kRows, std::vector<Fill>{{"file", "F1"}}, c.conditions);
        EXPECT_EQ(lines(), c.expected);
    }
}

// Under LINEINFO each row carries the tag of its own entry in the table, not of the call that
// writes the table; a row over two lines carries the line of its column.
constexpr unsigned long kTaggedRowsLine = __LINE__;
constexpr Row kTaggedRows[] = {
    {col(12), "MOVE A TO B"},
    {Targets::all, When(),
     col(12), "MOVE C TO D"},
    {col(0), ""},
};

// The table must stay on the line right after kTaggedRowsLine, with its rows laid out as they are,
// because the expected tags are counted from that constant.
TEST_F(LineLayer, EachRowIsTaggedWithTheLineOfItsEntry) {
    open(4, true);
    writeRows(linesTest, kTaggedRows);
    // The call must start on the line right after this one: its first row shares the call's line
    // and its second is one below.
    const unsigned long writeLinesLine = __LINE__ + 1;
    writeLines(linesTest, {{col(12), AString("MOVE E TO F")},
                           {col(0), AString()}});
    const std::vector<std::string> written = lines(LineTags::Kept);
    ASSERT_EQ(written.size(), 5u);
    // The second table row begins at offset 3 but its column stands at offset 4, and the tag
    // follows the column.
    const unsigned long expected[] = {kTaggedRowsLine + 2, kTaggedRowsLine + 4, kTaggedRowsLine + 5, writeLinesLine,
                                      writeLinesLine + 1};
    for (std::size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(written[i]);
        ASSERT_EQ(written[i].size(), 80u);
        // The tag fills columns 73 to 80, the last eight of an 80-character line.
        EXPECT_EQ(written[i].substr(72), lineTag("ZQNSVLIN", expected[i]));
    }
}

// Two ways to fail: {to} has no value among the fills, and in the second text the brace is never
// closed. The message must name the place, so the faulty row can be found.
TEST_F(LineLayer, APlaceWithoutValueIsAnInternalError) {
    open();
    EXPECT_THROW(writeRows(linesTest, {{col(12), "MOVE {from} TO {to}"}}, {{"from", "A"}}), CndSevereError);
    EXPECT_NE(messages().raw().find("No value for {to}"), std::string::npos);
    EXPECT_THROW(filledText(linesTest, __LINE__, "MOVE {from TO", {}), CndSevereError);
}

TEST_F(LineLayer, IndentScopesSectionFrameAndTheRunTimeRequest) {
    open();
    sectionLine(linesTest, __LINE__, "QYZSQL-CONNECT");
    {
        // Shifts column 12 to 16 until the closing brace; the lines after it are back at their own
        // columns.
        auto indent = IndentScope::relative(4);
        codeLine(linesTest, __LINE__, col(12), "CONTINUE");
    }
    // The quote inside the name is doubled in the COBOL literal. The second operand goes on a line
    // of its own, 22 columns right of the CALL: 12 + 22 = 34. As terminate is not set, the default
    // check follows at column 12, without a guard.
    rtsRequest(linesTest, __LINE__,
               {.naming = RequestNaming{"PROC\"1", 17},
                .program = "UXRSVC",
                .operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-REQUEST-BLOCK"},
                .endCall = true});
    // ownLine puts the guard two columns in from the IF, ownLineAligned right under it, and
    // sameLine on the IF itself. goTo is the step from the IF to the GO TO: 12 + 3 = 15, where the
    // others use 2. A null end leaves out the closing END-IF.
    terminateTest(linesTest, __LINE__, {.column = col(14), .guard = TerminateTest::Guard::ownLine, .end = nullptr});
    terminateTest(linesTest, __LINE__, {.goTo = 3, .guard = TerminateTest::Guard::sameLine, .end = "END-IF."});
    terminateTest(linesTest, __LINE__, {.column = col(14), .guard = TerminateTest::Guard::ownLineAligned});
    sectionExit(linesTest, __LINE__, "QYZSQL-CONNECT");
    const Lines expected = {
        at(8, "QYZSQL-CONNECT SECTION."),
        at(16, "CONTINUE"),
        at(12, "MOVE \"PROC\"\"1\" TO QYZRTS-PRC-NAME"),
        at(12, "MOVE 17 TO QYZRTS-PRC-NUM"),
        at(12, "CALL \"UXRSVC\" USING QYZRTS-CONTROL-BLOCK"),
        at(34, "QYZRTS-REQUEST-BLOCK"),
        at(12, "END-CALL"),
        at(12, "IF QYZRTS-TERMINATE"),
        at(14, "GO TO QYZTERMINATE"),
        at(12, "END-IF"),
        at(14, "IF QYZRTS-TERMINATE"),
        at(16, "AND QYZCTL-NOT-IN-QYZTERMINATE"),
        at(16, "GO TO QYZTERMINATE"),
        at(12, "IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE"),
        at(15, "GO TO QYZTERMINATE"),
        at(12, "END-IF."),
        at(14, "IF QYZRTS-TERMINATE"),
        at(14, "AND QYZCTL-NOT-IN-QYZTERMINATE"),
        at(16, "GO TO QYZTERMINATE"),
        at(14, "END-IF"),
        at(8, "QYZSQL-CONNECT-X."),
        at(12, "EXIT."),
        "",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(LineLayer, SectionHeadNamesItsSubjectAfterTheComment) {
    open();
    sectionHead(linesTest, __LINE__, 19, "F1");
    // Six blanks, the asterisk and 65 hyphens fill the line up to column 72.
    const std::string separator = "      *" + std::string(65, '-');
    EXPECT_EQ(lines(), (Lines{separator, "      * atF1X", separator}));
}

TEST_F(LineLayer, ACodeLineMayGoOnWithAClauseAtThePictureTabStop) {
    open();
    codeLine(linesTest, __LINE__, col(12), "05  QYZSEG-ID ", "PIC X(8)");
    EXPECT_EQ(lines(), pic(12, "05  QYZSEG-ID ", "PIC X(8)"));
}

// The statement given takes the place of EXIT.; the label with -X and the blank line after it
// stay.
TEST_F(LineLayer, ASectionExitMayEndInAStatementOfItsOwn) {
    open();
    sectionExit(linesTest, __LINE__, "QYZADD-P1", "GO TO QYZTRACEBACK.");
    EXPECT_EQ(lines(), (Lines{at(8, "QYZADD-P1-X."), at(12, "GO TO QYZTRACEBACK."), ""}));
}

// With a service, its number is moved first and the operands follow the usual request block, at 16
// + 22 = 38. With a request block of its own there is no MOVE, that block replaces the usual one,
// and operandColumn sets its place directly.
TEST_F(LineLayer, AServicesRequestNamesItsServiceUnlessItsBlockHoldsTheRequest) {
    open();
    taskSet.uxrSVC = "UXRRSVCS";
    servicesRequest(linesTest, __LINE__,
                    {.service = "QYZRTS-RELS-TABLE", .operands = {"QYZLTB-CONTROL(QYZTBL-INDEX)"}, .column = col(16)});
    servicesRequest(linesTest, __LINE__,
                    {.column = col(14),
                     .operandColumn = col(40),
                     .terminate = TerminateTest{.column = col(14)},
                     .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    const Lines expected = {
        at(16, "MOVE QYZRTS-RELS-TABLE TO QYZRTS-SVCS-NUM"),
        at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
        at(38, "QYZRTS-REQUEST-BLOCK"),
        at(38, "QYZLTB-CONTROL(QYZTBL-INDEX)"),
        at(14, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
        at(40, "QYZRTS-ERROR-REQUEST-BLOCK"),
        at(14, "IF QYZRTS-TERMINATE"),
        at(16, "GO TO QYZTERMINATE"),
        at(14, "END-IF"),
    };
    EXPECT_EQ(lines(), expected);
}

// Without a number in the naming, no MOVE to QYZRTS-PRC-NUM is written. callColumn shifts the
// naming and the fields along with the CALL, and the empty terminate switches off the check that
// is otherwise written by default.
TEST_F(LineLayer, TheFieldsOfARequestGoBetweenItsNamingAndItsCall) {
    open();
    rtsRequest(linesTest, __LINE__,
               {.naming = RequestNaming{"PROC1", std::nullopt},
                .program = "UXRSVC",
                .operands = {"QYZRTS-CONTROL-BLOCK"},
                .callColumn = col(16),
                .terminate = std::nullopt,
                .fields = {"MOVE QYZRTS-HEX-MOVE TO QYZRTS-HEX-SVCS-NUM", "MOVE 4 TO QYZRTS-HEX-SRC-STR-LEN"}});
    const Lines expected = {
        at(16, "MOVE \"PROC1\" TO QYZRTS-PRC-NAME"),
        at(16, "MOVE QYZRTS-HEX-MOVE TO QYZRTS-HEX-SVCS-NUM"),
        at(16, "MOVE 4 TO QYZRTS-HEX-SRC-STR-LEN"),
        at(16, "CALL \"UXRSVC\" USING QYZRTS-CONTROL-BLOCK"),
    };
    EXPECT_EQ(lines(), expected);
}

namespace {
std::uint32_t labelsOfTheProgram = 0;
// Ties the variable to its start value 1 for each program part.
ProgramValue labelsOfTheProgramForProgram(labelsOfTheProgram, 1);
}  // namespace

// The value 7 stands for what an earlier part left behind: opening an application program puts it
// back to 1, while opening a DDS source leaves it alone.
TEST_F(LineLayer, AProgramValueStartsAgainWithEachProgramPart) {
    open();
    EXPECT_EQ(labelsOfTheProgram, 1u);
    labelsOfTheProgram = 7;
    gen.openGen("PGM2", PartApplProgram);
    EXPECT_EQ(labelsOfTheProgram, 1u);
    labelsOfTheProgram = 7;
    gen.openGen("PGM2", PartDdsSource);
    EXPECT_EQ(labelsOfTheProgram, 7u);
    gen.closeGen();
}

TEST(TargetSets, NamedGroups) {
    EXPECT_TRUE(Targets::txmr.has(SysDKWTXMR));
    EXPECT_FALSE(Targets::batch.has(SysHXBTXMR));
    EXPECT_TRUE(Targets::batch.has(SysRXMDS));
    EXPECT_TRUE(Targets::qdb.has(SysQDBVS));
    EXPECT_TRUE(Targets::segmenting.has(SysZVDTL));
    EXPECT_FALSE(Targets::segmenting.has(SysZVBATCH));
    EXPECT_FALSE(Targets::qdb.has(SysJRW));
    EXPECT_EQ(Targets::txmr | Targets::batch, Targets::all);
    // A target number outside the enumeration is in no set, not a shift past the word.
    EXPECT_FALSE(Targets::all.has(static_cast<Enum_System>(200)));
    EXPECT_FALSE(Targets::all.has(static_cast<Enum_System>(0)));
}

// A quote in the program name is doubled, as COBOL literals need. An empty operand leaves no blank
// after USING.
TEST(CallProgram, QuotesTheProgramAndEndsInUsingWithoutOperand) {
    EXPECT_EQ(callProgram("UXR\"ADR", "QYZWORDS"), AString("CALL \"UXR\"\"ADR\" USING QYZWORDS"));
    EXPECT_EQ(callProgram("UXRERR", ""), AString("CALL \"UXRERR\" USING"));
}
