// The procedure division of a mapping program: which driver writes it and in which order it
// calls the section writers, the lines the drivers write themselves (the monitors' copy of the
// run-time control block, the alternate TP PCB of the message-queue form), the section
// QYZINITIALIZE by target and option, with the check of a new printer file on RXMDS, and the
// section QYZSTART with one WHEN per print map.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/mapgroup/mapping_program_run.h"
#include "tests/mapgroup/section_lines.h"
#include "tests/support/code_columns.h"
#include "tests/support/written_lines.h"

using namespace map_group_run;

namespace {
using Strings = std::vector<std::string>;

// Each fragment ends in a comma and a space, so fragments can be joined, as in kFmw + kLsqf, and
// an empty string stands for no option. The section tests further down pass their control fields
// with the comma in front, so these constants do not fit there.
const std::string kSeq = R"("genMspSeq": true, )";
const std::string kLsqf = R"("genMspLsqf": true, )";
const std::string kFmw = R"("genMspFmw": true, )";
const std::string kMf = R"("cobolVendor": "MF", )";

// The writers a driver calls, as the trace names them.
const std::set<std::string> kDriverSteps = {
    "genMspPrintMapIoAreas",   "genMspInitializeSection", "genMspQYZSTART",          "genMspMapLogic",
    "genMspPrintLogic",        "genMspRowControl",        "genMspTermination",       "genMspCloseAllPrintMaps",
    "genMspPrintDestination",  "genMspQueuePrintLogic",
};
// The drivers are kept apart from the steps, but calls() accepts names from both sets. A driver's
// own entry therefore opens its run of steps in the result and shows where one program ends and
// the next begins.
const std::set<std::string> kDrivers = {"genMspBatchLogic", "genMspFMLogic", "genMspFmwLogic"};

// The writer named by a trace line ("Entering Task_GenMapGroup::genMspQYZSTART()", the seams'
// "Task_GenMapGroup::genMspCloseAllPrintMaps(): not generated yet"); empty for a "Leaving" line.
std::string writerOf(const std::string& line) {
    // A "Leaving" line names the same writer as its "Entering" line. Reading both would list a
    // writer twice.
    if (line.find("Leaving ") != std::string::npos) return "";
    const std::size_t start = line.find("Task_GenMapGroup::");
    if (start == std::string::npos) return "";
    // 18 is the length of "Task_GenMapGroup::". In "Entering Task_GenMapGroup::genMspQYZSTART()"
    // the prefix starts at 9, the name at 27, and "()" is found at 41, which gives the 14
    // characters of genMspQYZSTART.
    const std::size_t name = start + 18;
    const std::size_t end = line.find("()", name);
    // A line with the prefix but no "()" after it gives an empty name, which stands in neither set
    // and so is dropped by calls().
    return end == std::string::npos ? "" : line.substr(name, end - name);
}

// Fixture for the tests that generate a complete program. It adds to the base class the reading of
// the trace, so that a test can compare which writers ran as well as what they wrote.
class ProcedureDrivers : public MappingProgramRun {
protected:
    // The driver the run reached and the steps it called, in order, for the program that follows
    // the driver's entry in the trace up to the closing of the part.
    Strings calls() {
        // The trace is read from its first line to its last with no cut between runs. A test that
        // calls generate() in a loop therefore relies on each run starting its own trace.
        Strings reached;
        for (const std::string& line : traceLines(tracePath())) {
            const std::string writer = writerOf(line);
            // Names outside both sets are passed over, so writers called from within a step do not
            // disturb the comparison. The other side of this is that a new step of a driver stays
            // unnoticed until its name is added to kDriverSteps.
            if (kDrivers.count(writer) != 0 || kDriverSteps.count(writer) != 0) reached.push_back(writer);
        }
        return reached;
    }
};

// Generates a group for each combination of target, file options and terminal maps and compares
// the full list of traced names, so a missing, an extra and a misplaced step all fail.
TEST_F(ProcedureDrivers, EachTargetAndFormHasItsDriverAndOrder) {
    // The driver's own name is entry 0, followed by its steps in call order. The other lists for
    // the batch and monitor forms are built from this one.
    const Strings batch = {"genMspBatchLogic",        "genMspInitializeSection", "genMspQYZSTART",
                           "genMspMapLogic",          "genMspPrintLogic",        "genMspRowControl",
                           "genMspTermination",       "genMspCloseAllPrintMaps"};
    // Only entry 0 is exchanged: the monitors' driver is expected to call the same steps in the
    // same order as the batch driver. A change to the batch list changes this expectation too.
    const auto monitors = [&] {
        Strings steps = batch;
        steps[0] = "genMspFMLogic";
        return steps;
    };
    // The list is taken by value, so the shared lists stay as they are. The extra step goes to the
    // end, which means after genMspCloseAllPrintMaps.
    const auto with = [](Strings steps, const char* more) {
        steps.push_back(more);
        return steps;
    };
    // The message-queue printing traces nothing: its place shows in the program (below).
    const Strings queue = {"genMspFmwLogic",          "genMspPrintMapIoAreas",  "genMspInitializeSection",
                           "genMspQYZSTART",          "genMspMapLogic",         "genMspTermination",
                           "genMspRowControl",        "genMspCloseAllPrintMaps", "genMspPrintDestination"};
    // The member calls holds everything traced in one run. When a run writes two programs, their
    // lists follow one another in it.
    struct Case {
        const char* label;
        const char* target;
        std::string options;
        bool terminalMaps;
        Strings calls;
    };
    // For JRW and RXMDS the terminal maps decide the driver: without them the batch driver runs,
    // with them the monitors' driver. HXABATCH stays with the batch driver although it has
    // terminal maps, and HXATXMR goes to the monitors' driver without any. QDBBMP with both
    // options expects 18 names, nine from the queue form and then nine from the batch form with
    // its extra step.
    const Case cases[] = {
        {"HXABATCH, sequential files", "HXABATCH", kSeq, true, batch},
        {"HXABATCH, LSQF files: the line-count sections", "HXABATCH", kLsqf, false,
         with(batch, "genMspPrintDestination")},
        {"QDBBMP, sequential files: kind 2", "QDBBMP", kSeq, true, batch},
        {"QDBBMP, FMW and LSQF: kind 1, then kind 2", "QDBBMP", kFmw + kLsqf, true,
         queue + with(batch, "genMspPrintDestination")},
        {"QDBVS", "QDBVS", "", true, queue},
        {"HXBBATCH", "HXBBATCH", "", true, batch},
        {"ZVBATCH", "ZVBATCH", "", false, batch},
        {"JRW without terminal maps", "JRW", "", false, batch},
        {"JRW with terminal maps", "JRW", "", true, monitors()},
        {"RXMDS without terminal maps", "RXMDS", kSeq, false, batch},
        {"RXMDS with terminal maps", "RXMDS", kSeq, true, monitors()},
        {"RXMDS with LSQF files, which it cannot reach: no line-count sections", "RXMDS", kSeq + kLsqf, false, batch},
        {"ZVDTL with terminal maps and LSQF files: the line-count sections", "ZVDTL", kLsqf, true,
         with(monitors(), "genMspPrintDestination")},
        {"HXATXMR", "HXATXMR", "", false, monitors()},
        {"DKWTXMR", "DKWTXMR", kMf, true, monitors()},
        {"HXBTXMR", "HXBTXMR", kSeq, true, monitors()},
    };
    // The label goes into the failure message, since the cases share one assertion and a target
    // occurs more than once in the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The print map is present in every case, as the procedure division under test is that of
        // the printing program. The terminal map brings its own separator, so leaving it out
        // leaves no stray comma.
        generate(c.target, c.options, (c.terminalMaps ? terminalMapTmap() + ", " : std::string()) + printMapPmap());
        // After a severe end the trace may stop anywhere, so comparing it would only hide the real
        // messages. The assertion ends the test here and prints them.
        ASSERT_FALSE(severeEnd()) << messages().raw();
        EXPECT_EQ(calls(), c.calls);
    }
}

// The order shows in the program: the message-queue form terminates before it controls rows.
TEST_F(ProcedureDrivers, OnlyTheMessageQueueFormWritesTerminationBeforeRowControl) {
    // The program to read depends on the form: with the sequential file option HXABATCH writes the
    // printing into PAYGRPP1, while the two other cases find it in PAYGRP.
    const struct {
        const char* target;
        std::string options;
        const char* program;
        bool terminationFirst;
    } cases[] = {{"QDBVS", "", "PAYGRP", true},
                 {"HXABATCH", kSeq, "PAYGRPP1", false},
                 {"HXATXMR", "", "PAYGRP", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        generate(c.target, c.options, printMapPmap());
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const Lines lines = program(c.program);
        // Gives the index of a section's header line, or lines.size() when the section is absent.
        // The whole line is compared, so a PERFORM that names the section is not taken for its
        // header.
        const auto where = [&](const std::string& section) {
            return std::find(lines.begin(), lines.end(), at(8, section + " SECTION.")) - lines.begin();
        };
        const long start = where("QYZSTART");
        const long goback = where("QYZGOBACK");
        const long rows = where("QYZADJUST-CURRENT-ROW-COUNT");
        // Both sections must exist before their order is compared. If QYZGOBACK were absent, its
        // index would be lines.size(), and "goback < rows" would be false, just what the two cases
        // without termination first expect.
        ASSERT_LT(goback, static_cast<long>(lines.size())) << printed(lines);
        ASSERT_LT(rows, static_cast<long>(lines.size())) << printed(lines);
        EXPECT_EQ(where("QYZINITIALIZE") < start, true);
        // QYZGOBACK serves as the mark of the termination step's output and
        // QYZADJUST-CURRENT-ROW-COUNT as that of row control.
        EXPECT_EQ(goback < rows, c.terminationFirst);
        // The message-queue printing follows row control and comes before the close of all maps.
        const long online = where("QYZPRINT-ONLINE");
        // No presence check is needed for QYZPRINT-ONLINE. When it is absent its index is
        // lines.size(), which cannot be less than the index of the closing section, so the
        // condition is false as the other two forms expect.
        EXPECT_EQ(rows < online && online < where("QYZCLOSE-ALL-PRT-MAPS"), c.terminationFirst);
    }
}

// On the transaction monitors the run-time control block's copybook ends the linkage section:
// with the target's replacing phrase and a second pair, or with REPLACING alone.
TEST_F(ProcedureDrivers, TheMonitorsCopyTheControlBlockWithoutItsExternalClause) {
    // An empty copy means that the target is expected to write no second copy of the block. The
    // replacing phrase for COMP is expected for DKWTXMR only, which is generated here with the MF
    // vendor.
    const struct {
        const char* target;
        std::string options;
        Lines copy;
    } cases[] = {
        {"DKWTXMR", kMf,
         {at(12, "COPY UXRRHRTS REPLACING ==COMP== BY ==COMP-5=="),
          at(14, "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.")}},
        {"HXATXMR", "",
         {at(12, "COPY UXRRHRTS"), at(14, "REPLACING"), at(14, "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.")}},
        {"HXBTXMR", "",
         {at(12, "COPY UXRRHRTS"), at(14, "REPLACING"), at(14, "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.")}},
        {"RXMDS", kSeq, {}},
        {"JRW", "", {}},
    };
    // Every case has terminal maps, so JRW and RXMDS reach the monitors' driver here too. That
    // makes them the proof that the copy goes by target and not by driver.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        generate(c.target, c.options, terminalMapTmap() + ", " + printMapPmap());
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const Lines lines = program("PAYGRP");
        // Only the start of the line is compared, because the first operand after USING differs:
        // RXMDS names the run-time control block there, the others the request block.
        const auto division = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind(at(8, "PROCEDURE DIVISION"), 0) == 0;
        });
        // The iterator is used for arithmetic below, which needs a real position in the program.
        ASSERT_NE(division, lines.end()) << printed(lines);
        // The working storage may copy the block as it stands; only the monitors copy it again here.
        EXPECT_EQ(countStarting(lines, at(14, "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.")), c.copy.empty() ? 0u : 1u);
        // For targets without the copy the count of zero has already settled the matter. An empty
        // slice before the division would equal an empty list whatever stood there.
        if (c.copy.empty()) continue;
        // The copy stands right before the division, after the print maps' definitions.
        EXPECT_EQ(Lines(division - static_cast<long>(c.copy.size()), division), c.copy) << printed(lines);
    }
}

// The message-queue form receives the print maps' I/O areas and the mask of the alternate TP PCB.
TEST_F(ProcedureDrivers, TheMessageQueueFormHasTheAlternatePcbMask) {
    // QDBVS reaches the message-queue driver without any option, so a plain print map is enough to
    // get the mask.
    generate("QDBVS", "", printMapPmap());
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const Lines lines = program("PAYGRP");
    const auto mask = std::find(lines.begin(), lines.end(), at(8, "01  QYZPCB-TP-ALT."));
    ASSERT_NE(mask, lines.end()) << printed(lines);
    // The lines up to four places before the mask are read next, and this keeps those iterators
    // inside the program.
    ASSERT_GE(mask - lines.begin(), 5);
    // The mask is introduced by an empty line and a comment box of three lines. Of the two rules
    // only the beginning is compared, so their length is left open.
    EXPECT_EQ(*(mask - 4), "");
    EXPECT_EQ((mask - 3)->rfind("      *---", 0), 0u);
    EXPECT_EQ(*(mask - 2), "      *QYZPCB-TP-ALT");
    EXPECT_EQ((mask - 1)->rfind("      *---", 0), 0u);
    // The pictures stand in column 41.
    const Lines items = {at(12, "05  QYZPCB-DST-1") + gap(13) + "PIC X(8).", at(12, "05  FILLER") + gap(19) + "PIC X(2).",
                         at(12, "05  QYZPCB-STC-1") + gap(13) + "PIC X(2).",
                         at(8, "PROCEDURE DIVISION USING QYZMSR-REQUEST-BLOCK")};
    // The four lines after the 01 level are compared as one block that ends with the division
    // header, so nothing may come between the mask and the procedure division. For the column of
    // the pictures: "05  QYZPCB-DST-1" has 16 characters and fills columns 12 to 27, and a gap of
    // 13 leads up to column 40.
    EXPECT_EQ(Lines(mask + 1, mask + 5), items);
    // The print maps' I/O areas come first.
    EXPECT_LT(std::find(lines.begin(), lines.end(), at(12, "COPY UXRAHMPI.")), mask);
}

// --- QYZINITIALIZE -------------------------------------------------------------------------

Lines initializeSection(ApplWriterRun& run, const std::string& target, const std::string& controlFields,
                        Enum_MspKind kind, const std::string& maps = printMap("PM", variableField("P", 1, 2, 5)),
                        const std::string& parameters = std::string()) {
    // The control fields are JSON text that begins with a comma, or an empty string for the
    // defaults. The parameters are passed in the same way.
    ApplRunOptions options = on(target);
    options.controlFields = controlFields;
    options.parameters = parameters;
    // The callback runs this one writer alone, so the result holds nothing of the driver or of the
    // neighbouring sections and can be compared from its first line to its last. The program name
    // is fixed to PAYGRP; tests that need another one call lines() themselves.
    return lines(run, members(maps), [](Task_GenMapGroup& task) { task.genMspInitializeSection(); }, options,
                 {"PAYGRP", kind});
}

// The division header belongs to this writer's output, not to the driver's. Further operands align
// under the first one: "PROCEDURE DIVISION USING " has 25 characters, which from column 8 leads to
// column 33.
const Lines kHeader = {at(8, "PROCEDURE DIVISION USING QYZMSR-REQUEST-BLOCK"), at(33, "QYZHEB-MAP."), "",
                       at(8, "QYZINITIALIZE SECTION.")};
// Here the control block comes in as the first parameter, so it can be used at once, and the
// extension's address is taken from it before the entry test.
const Lines kRxmdsHeader = {at(8, "PROCEDURE DIVISION USING QYZRTS-CONTROL-BLOCK"), at(33, "QYZMSR-REQUEST-BLOCK"),
                            at(33, "QYZHEB-MAP."), "", at(8, "QYZINITIALIZE SECTION."),
                            at(12, "SET ADDRESS OF QYZRTS-CBL-EXT"), at(13, "TO QYZRTS-CBL-EXT-PTR")};
// The order matters: the test may read only fields of the request block, because the control block
// gets its address in the last line. What follows in the section, the abend handler and the
// profile, already uses QYZRTS fields and must come after it.
const Lines kMonitorEntry = {at(12, "IF QYZMSR-IDENTIFY-MSP AND"), at(14, "(NOT QYZMSR-SET OR NOT QYZMSR-RTS-TYPE-TXMR)"),
                             at(14, "GOBACK"), at(12, "END-IF"),
                             at(12, "SET ADDRESS OF QYZRTS-CONTROL-BLOCK TO QYZMSR-RTS-CB-PTR")};
// The second operand stands in column 46, not under the first one in column 36. The error call of
// QYZSTART does align its operands, so the two cannot share one helper.
const Lines kAbendHandler = {at(12, "IF QYZRTS-SET"), at(14, "MOVE QYZRTS-SET-ABEND-HANDLER TO QYZRTS-SVCS-NUM"),
                             at(14, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(46, "QYZRTS-REQUEST-BLOCK"),
                             at(12, "END-IF")};
// Compared with the monitors' test this one lets a terminate request through first, so that it
// reaches the dispatch below, and it sets no address for the control block.
const Lines kOtherEntry = {at(12, "IF NOT QYZRTS-TERMINATE AND"), at(15, "QYZMSR-IDENTIFY-MSP AND"),
                           at(15, "(QYZMSR-SET AND NOT QYZMSR-RTS-TYPE-EXT)"), at(14, "GOBACK"), at(12, "END-IF")};
// Each line prepares the next. The caller's name is saved before QYZRTS-PGM-NAME is overwritten,
// and the profile is addressed before its program name and its words pointer are read. Exchanging
// the first and third lines would save this program's own name as the caller.
const Lines kProfile = {at(12, "MOVE QYZRTS-PGM-NAME TO QYZCALLER"),
                        at(12, "SET ADDRESS OF QYZAPP-PROFILE TO QYZRTS-CURR-PROFILE"),
                        at(12, "MOVE QYZAPP-MSP-PROGRAM TO QYZRTS-PGM-NAME"),
                        at(12, "SET ADDRESS OF QYZWORDS TO QYZAPP-QYZ-WORDS-PTR")};
// The list stops inside the branch of the identify request, whose body varies and is appended by
// the tests. EVALUATE takes the first branch that holds, so a terminate request wins over the
// others. The flag set in front is tested by the queue sections before they jump to QYZTERMINATE.
const Lines kDispatchStart = {at(12, "SET QYZMSP-NOT-IN-TERMINATE TO TRUE"), at(12, "EVALUATE TRUE"),
                              at(14, "WHEN QYZRTS-TERMINATE"), at(16, "GO TO QYZTERMINATE"),
                              at(14, "WHEN QYZMSR-CLOSE-ALL-PRT-MAPS"), at(16, "PERFORM QYZCLOSE-ALL-PRT-MAPS"),
                              at(16, "GO TO QYZGOBACK"), at(14, "WHEN QYZMSR-IDENTIFY-MSP")};
// The second operand stays in column 38 whatever the length of the service name. With the nine
// characters of _UXRASADR the first operand moves to 39 and the second does not follow.
Lines identifyThrough(const std::string& service) {
    return {at(16, "CALL \"" + service + "\" USING QYZMGC-PROFILE"), at(38, "QYZAPP-MSP-IDENT-PTR")};
}
// A list of its own, because the identify branch of the message-queue program leaves this line
// out.
const Lines kCleanupNotScheduled = {at(16, "SET QYZCLEANUP-NOT-SCHEDULED TO TRUE")};
// The first line closes the identify branch. The two release requests do nothing but return, so
// what stands after END-EVALUATE is reached only by requests that none of the branches took.
const Lines kDispatchEnd = {at(16, "GO TO QYZGOBACK"),      at(14, "WHEN QYZMSR-NKAU-RELEASE"), at(16, "GO TO QYZGOBACK"),
                            at(14, "WHEN QYZMSR-ALL-RELEASE"), at(16, "GO TO QYZGOBACK"),        at(12, "END-EVALUATE")};
// The name is stored only while the field is still blank or binary zero, so the first print
// program to get here keeps its place and later ones do not overwrite it. The period after
// CONTINUE ends the sentence before the exit paragraph begins.
Lines firstPrintProgram(const std::string& program) {
    return {at(12, "IF QYZRTS-FIRST-PRINT-MSP EQUAL SPACES OR LOW-VALUES"),
            at(14, "MOVE \"" + program + "\" TO QYZRTS-FIRST-PRINT-MSP"),
            at(12, "END-IF"),
            at(12, "CONTINUE."),
            at(8, "QYZINITIALIZE-X."),
            at(12, "EXIT."),
            ""};
}

// Compares the whole section line by line. The cases are put together from the blocks above, so a
// block that changes for one target only has to be split or replaced in that case.
TEST(InitializeSection, TheEntryTestAndTheAbendHandlerGoByTarget) {
    ApplWriterRun run;
    // The dispatch shared by most cases. DKWTXMR under MF calls the service by another name and
    // the message-queue program schedules no clean-up, so these two build their own.
    const Lines dispatch = kDispatchStart + identifyThrough("UXRASADR") + kCleanupNotScheduled + kDispatchEnd;
    const struct {
        const char* label;
        const char* target;
        std::string control;
        Enum_MspKind kind;
        Lines expected;
    } cases[] = {
        {"HXATXMR: the monitors' test and the abend handler", "HXATXMR", "", MspGeneral,
         kHeader + kMonitorEntry + kAbendHandler + kProfile + dispatch + firstPrintProgram("PAYGRP")},
        {"HXBTXMR", "HXBTXMR", "", MspGeneral,
         kHeader + kMonitorEntry + kAbendHandler + kProfile + dispatch + firstPrintProgram("PAYGRP")},
        {"DKWTXMR under MF: no abend handler, the monitor's start and the range table", "DKWTXMR",
         R"(, "cobolVendor": "MF")", MspGeneral,
         kHeader + kMonitorEntry +
             Lines{at(12, "CALL \"_UXRRSTXM\" USING QYZRTS-CONTROL-BLOCK"),
                   at(12, "SET ADDRESS OF QYZDBCS-RANGE-TABLE TO QYZRTS-DBCS-TABLE-PTR")} +
             kProfile + kDispatchStart + identifyThrough("_UXRASADR") + kCleanupNotScheduled + kDispatchEnd +
             firstPrintProgram("PAYGRP")},
        {"DKWTXMR under another vendor", "DKWTXMR", R"(, "cobolVendor": "VND")", MspGeneral,
         kHeader + kMonitorEntry +
             Lines{at(12, "CALL \"UXRRSTXM\" USING QYZRTS-CONTROL-BLOCK"),
                   at(12, "SET ADDRESS OF QYZDBCS-RANGE-TABLE TO QYZRTS-DBCS-TABLE-PTR")} +
             kProfile + dispatch + firstPrintProgram("PAYGRP")},
        {"HXABATCH, the file print program", "HXABATCH", R"(, "genMspSeq": true)", MspBatchFile,
         kHeader + kOtherEntry + kProfile + dispatch + firstPrintProgram("PAYGRPP1")},
        {"the message-queue program schedules no clean-up", "HXABATCH", "", MspMessageQueue,
         kHeader + kOtherEntry + kProfile + kDispatchStart + identifyThrough("UXRASADR") + kDispatchEnd +
             firstPrintProgram("PAYGRP")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Only the file print program has the P1 suffix. The name matters because the last block
        // of the section contains it as a literal.
        const std::string program = c.kind == MspBatchFile ? "PAYGRPP1" : "PAYGRP";
        ApplRunOptions options = on(c.target);
        options.controlFields = c.control;
        // The call has to be qualified: from its declaration on, the local variable named lines
        // hides the function of that name.
        const Lines lines = map_group_run::lines(
            run, members(printMap("PM", variableField("P", 1, 2, 5))),
            [](Task_GenMapGroup& task) { task.genMspInitializeSection(); }, options, {program, c.kind});
        EXPECT_EQ(lines, c.expected) << printed(lines);
    }
}

// A date edit on one field is enough to make the section address the control block for national
// language support.
TEST(InitializeSection, ANationalLanguageGroupAddressesItsControlBlock) {
    ApplWriterRun run;
    const std::string dated = printMap("PM", variableField("PDATE", 2, 2, 8, "", R"(, "generalEdits": {"dateFormat": "YY/MM/DD"})"));
    const Lines lines = initializeSection(run, "HXABATCH", "", MspBatchFile, dated);
    // The expected block begins with the profile lines and ends with the first line of the
    // dispatch. This pins the place of the new statement as well as its text.
    EXPECT_TRUE(containsBlock(lines, kProfile + Lines{at(12, "SET ADDRESS OF QYZIOE-NLS-DEP-CTL-BLOCK TO"),
                                                      at(14, "QYZRTS-DOP-TABLE-PTR"),
                                                      at(12, "SET QYZMSP-NOT-IN-TERMINATE TO TRUE")}))
        << printed(lines);
}

// The printer-file change of RXMDS with the run-time services program `services`. A new printer
// file is checked before the system's command takes it; a refused one is reported as the print
// file's failed open, naming the destination in the print file's block, and the request returns.
Lines printerFileChange(const std::string& services) {
    // The 41 listed characters become "A", the first "/" too, and an "A" after a space becomes
    // "/A". The result must then hold only capitals and spaces. LIB/FILE becomes AAA/AAAA, then
    // eight A's, and passes. "A B" becomes "A A", then "A/A", and is refused, as are a leading
    // space, a second "/" and small letters. (23:43) covers positions 23 to 65, so a name may have
    // 22 characters at most. The converted copy serves only the test; the real name is moved in
    // again before the command.
    return {
        at(12, "IF QYZAPP-QYZDESTP-DIFF IS EQUAL TO \"Y\""),
        at(15, "IF QYZFILE-QYZPRINT-OPEN"),
        at(18, "PERFORM QYZCLOSE-SEQ-QYZPRINT-HARD"),
        at(15, "END-IF"),
        at(15, "MOVE QYZAPP-QYZDESTP-FLD TO CL-CMD-NEWPRTF"),
        at(15, "INSPECT CL-CMD-NEWPRTF CONVERTING"),
        at(17, "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$#@_.\""),
        at(17, "TO \"" + std::string(41, 'A') + "\""),
        at(15, "INSPECT CL-CMD-NEWPRTF REPLACING FIRST \"/\" BY \"A\""),
        at(15, "INSPECT CL-CMD-NEWPRTF REPLACING ALL \" A\" BY \"/A\""),
        at(15, "IF QYZAPP-QYZDESTP-FLD (23:43) NOT = SPACES"),
        at(17, "OR CL-CMD-NEWPRTF = SPACES"),
        at(17, "OR CL-CMD-NEWPRTF IS NOT ALPHABETIC-UPPER"),
        at(17, "MOVE QYZAPP-QYZDESTP-FLD TO"),
        at(19, "QYZFILE-QYZPRINT-QYZDESTP-FLD"),
        at(17, "MOVE \"OPENO\" TO QYZFILE-QYZPRINT-REQUEST"),
        at(17, "MOVE 35 TO QYZFILE-QYZPRINT-RC"),
        at(17, "MOVE -07 TO QYZSTA-QYZPRINT-RC"),
        at(17, "MOVE QYZRTS-FILE TO QYZRTS-SVCS-NUM"),
        at(17, "CALL \"" + services + "\" USING QYZRTS-CONTROL-BLOCK"),
        at(39, "QYZRTS-REQUEST-BLOCK"),
        at(39, "QYZFILE-QYZPRINT-CONTROL"),
        at(17, "IF QYZRTS-TERMINATE"),
        at(19, "GO TO QYZTERMINATE"),
        at(17, "END-IF"),
        at(17, "GO TO QYZGOBACK"),
        at(15, "END-IF"),
        at(15, "MOVE QYZAPP-QYZDESTP-FLD TO QYZFILE-QYZPRINT-QYZDESTP-FLD"),
        at(15, "MOVE \"N\" TO QYZAPP-QYZDESTP-DIFF"),
        at(15, "MOVE QYZFILE-QYZPRINT-NAME TO"),
        at(17, "CL-CMD-OLDPRTF"),
        at(15, "MOVE QYZAPP-QYZDESTP-FLD TO"),
        at(17, "CL-CMD-NEWPRTF"),
        at(15, "CALL \"KSYSRUN\" USING CL-CMD-PRTF-DATA"),
        at(36, "CL-CMD-PRTF-LEN"),
        at(12, "END-IF"),
    };
}

// RXMDS: the identify request takes the profile's address through the service with the OPM
// compiler, by ADDRESS OF without it; the printer-file change comes with the sequential print
// file.
TEST(InitializeSection, OnRxmdsTheIdentifyRequestAndThePrinterFileChangeGoByOption) {
    ApplWriterRun run;
    // This form needs no call, so the identify branch has one line here instead of the two that
    // identifyThrough() gives.
    const Lines byAddress = {at(16, "SET QYZAPP-MSP-IDENT-PTR TO ADDRESS OF QYZMGC-PROFILE")};
    // The compiler is chosen through a parameter of the run, not through a control field, hence
    // the separate argument of initializeSection().
    const std::string opm = R"(, {"name": "COBOLRXM", "value": "OPM"})";
    // The compiler changes two names at once: the service in the identify branch and the run-time
    // services program that reports a refused printer file.
    const struct {
        const char* label;
        std::string control;
        std::string parameters;
        Lines identify;
        Lines change;
    } cases[] = {
        {"without OPM, sequential file", R"(, "genMspSeq": true)", "", byAddress, printerFileChange("JXVRSVCS")},
        {"with OPM, sequential file", R"(, "genMspSeq": true)", opm, identifyThrough("QJXVSADR"),
         printerFileChange("QJXVSVCS")},
        {"without the sequential file: no change", "", "", byAddress, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines =
            initializeSection(run, "RXMDS", c.control, MspGeneral, printMap("PM", variableField("P", 1, 2, 5)), c.parameters);
        // The printer-file change stands after END-EVALUATE, so terminate, close, identify and
        // release requests do not touch the printer. A refused name leaves by GO TO QYZGOBACK,
        // before the first print program is recorded and before the difference flag is set to "N".
        const Lines expected = kRxmdsHeader + kOtherEntry + kProfile + kDispatchStart + c.identify +
                               kCleanupNotScheduled + kDispatchEnd + c.change + firstPrintProgram("PAYGRP");
        EXPECT_EQ(lines, expected) << printed(lines);
    }
}

// A quote inside a COBOL literal is written twice. Left single, it would end the literal after PAY
// and leave GRP as stray text.
TEST(InitializeSection, TheProgramNameIsALiteralWithItsQuotesDoubled) {
    ApplWriterRun run;
    ApplRunOptions options = on("HXABATCH");
    const Lines lines = map_group_run::lines(
        run, members(printMap("PM", variableField("P", 1, 2, 5))),
        [](Task_GenMapGroup& task) { task.genMspInitializeSection(); }, options, {"PAY\"GRP", MspBatchFile});
    // Only the line with the literal is compared; the other lines of the section are covered by
    // the tests above.
    EXPECT_TRUE(containsBlock(lines, {at(14, "MOVE \"PAY\"\"GRP\" TO QYZRTS-FIRST-PRINT-MSP")})) << printed(lines);
}

// --- QYZSTART -------------------------------------------------------------------------------

Lines startSection(ApplWriterRun& run, const std::string& target, const std::string& controlFields, Enum_MspKind kind,
                   const std::string& maps) {
    // Works like initializeSection(), with the callback calling the writer of QYZSTART instead.
    // Kind and maps have no defaults here because they are what the tests below vary.
    ApplRunOptions options = on(target);
    options.controlFields = controlFields;
    return lines(run, members(maps), [](Task_GenMapGroup& task) { task.genMspQYZSTART(); }, options,
                 {"PAYGRP", kind});
}

// The opening of the section for every form that sets no address first. The branches of the print
// maps follow it directly.
const Lines kEvaluate = {at(8, "QYZSTART SECTION."), at(12, "EVALUATE QYZHEB-NAME"), at(17, "OF  QYZHEB-MAP")};
// The caller supplies the error call, which differs by target. It stands inside the test of
// QYZRTS-SET, after the error number is stored, so the service finds the number in place and is
// not called when the control block is not set. The GO TO after END-EVALUATE serves the map
// branches as well as the error.
Lines unknownMap(const Lines& errorCall) {
    return Lines{at(14, "WHEN OTHER"), at(16, "IF QYZRTS-SET"), at(18, "MOVE 51 TO QYZRTS-ERROR-NUM")} + errorCall +
           Lines{at(16, "END-IF"), at(12, "END-EVALUATE"), at(12, "GO TO QYZGOBACK."), at(8, "QYZSTART-X."),
                 at(12, "EXIT."), ""};
}
// Column 40 follows from the call: 22 characters up to the first operand, counted from column 18.
const Lines kServicesErrorCall = {at(18, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                  at(40, "QYZRTS-ERROR-REQUEST-BLOCK"), at(40, "QYZHEB-MAP")};

// The two cases differ in the number of print maps and in their position among the terminal maps,
// and the whole section is compared in both.
TEST(StartSection, OnlyPrintMapsGetABranchInTheGroupsOrder) {
    ApplWriterRun run;
    const std::string pmap = printMap("PMAP", variableField("PVAR", 2, 2, 5));
    const std::string qmap = printMap("QMAP", variableField("QVAR", 2, 2, 5));
    // The terminal maps' names sort before and after those of the print maps, so a branch for any
    // of them would show up at either end of the list or show a wrong order.
    const std::string terminals = terminalMap("AMAP", variableField("AVAR", 2, 2, 8)) + ", " +
                                  terminalMap("TMAP", variableField("TVAR", 2, 2, 8)) + ", " +
                                  terminalMap("ZMAP", variableField("ZVAR", 2, 2, 8));
    // In the second case QMAP is first in the input and PMAP last, yet the branch of PMAP is
    // expected first. The order is therefore that of the group and not that of the definitions as
    // they were given.
    const struct {
        const char* label;
        std::string maps;
        Lines whens;
    } cases[] = {
        {"one print map among terminal maps", terminals + ", " + pmap,
         {at(14, "WHEN \"PMAP\""), at(16, "PERFORM QYZHANDLE-PMAP")}},
        {"two print maps", qmap + ", " + terminals + ", " + pmap,
         {at(14, "WHEN \"PMAP\""), at(16, "PERFORM QYZHANDLE-PMAP"), at(14, "WHEN \"QMAP\""),
          at(16, "PERFORM QYZHANDLE-QMAP")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = startSection(run, "HXABATCH", "", MspBatchFile, c.maps);
        EXPECT_EQ(lines, kEvaluate + c.whens + unknownMap(kServicesErrorCall)) << printed(lines);
    }
}

// The I/O area is reached through a pointer in the control block, and its address has to be set
// before a map's section can fill it.
TEST(StartSection, TheMessageQueueFormAddressesItsIoAreaFirst) {
    ApplWriterRun run;
    const Lines lines = startSection(run, "HXABATCH", "", MspMessageQueue, printMap("PMAP", variableField("PVAR", 2, 2, 5)));
    // The lines are spelled out because the SET statement comes between the section header and
    // EVALUATE, which kEvaluate holds together.
    const Lines expected = Lines{at(8, "QYZSTART SECTION."), at(12, "SET ADDRESS OF QYZPRTMAP-IO-AREA TO QYZRTS-MS-IO-PTR"),
                                 at(12, "EVALUATE QYZHEB-NAME"), at(17, "OF  QYZHEB-MAP"), at(14, "WHEN \"PMAP\""),
                                 at(16, "PERFORM QYZHANDLE-PMAP")} +
                           unknownMap(kServicesErrorCall);
    EXPECT_EQ(lines, expected) << printed(lines);
}

// RXMDS has its own error service with a longer operand list, while the frame around the call is
// the same as elsewhere.
TEST(StartSection, OnRxmdsTheErrorServiceNamesTheMapAndTheProgram) {
    ApplWriterRun run;
    // After the control block and the literal come five pairs, each a field followed by its
    // length. A field added without its length would shift the operands after it. "BY CONTENT "
    // has 11 characters and starts in column 27, so that its literal also stands in column 38.
    const Lines errorCall = {at(18, "CALL \"JXVRSERR\" USING"),
                             at(38, "QYZRTS-CONTROL-BLOCK"),
                             at(27, "BY CONTENT \"C0x04, M0051:2, M0192:3;\""),
                             at(38, "QYZHEB-NAME"),
                             at(38, "LENGTH OF QYZHEB-NAME"),
                             at(38, "QYZHEB-GROUP"),
                             at(38, "LENGTH OF QYZHEB-GROUP"),
                             at(38, "QYZMGC-PGMNAME"),
                             at(38, "LENGTH OF QYZMGC-PGMNAME"),
                             at(38, "QYZMGC-GEN-DATE"),
                             at(38, "LENGTH OF QYZMGC-GEN-DATE"),
                             at(38, "QYZMGC-GEN-TIME"),
                             at(38, "LENGTH OF QYZMGC-GEN-TIME")};
    // No control fields are given, so the choice of the error service rests on the target alone.
    const Lines lines = startSection(run, "RXMDS", "", MspGeneral, printMap("PMAP", variableField("PVAR", 2, 2, 5)));
    const Lines whens = {at(14, "WHEN \"PMAP\""), at(16, "PERFORM QYZHANDLE-PMAP")};
    EXPECT_EQ(lines, kEvaluate + whens + unknownMap(errorCall)) << printed(lines);
}

}  // namespace
