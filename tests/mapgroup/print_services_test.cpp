// The print services of a mapping program: which sections each target and option get, in
// which order; the destination dispatch and the close of a map; the target variants of the
// sequential print file; the LSQF calls and the record lengths of the run-time's destinations;
// the writer's trace.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "services/module.h"
#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/mapgroup/section_lines.h"
#include "tests/support/code_columns.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

using namespace map_group_run;

namespace {
// The default map of PrintRun: one print map with a single variable field. The cases that keep it
// differ in target, options and program kind alone, so a difference in their sections comes from
// those.
const std::string kPrintMap = printMap("PM", variableField("P", 1, 2, 5));

// One run of the print-logic writer. The struct must stay an aggregate, since the cases fill it by
// position: {"DKWTXMR"} sets the target and leaves the rest at its defaults, while a case that
// needs another map has to spell out control, kind and an empty parameters text first. A field
// inserted in the middle would shift the values of those cases.
struct PrintRun {
    std::string target;
    // Further control fields as text that begins with a comma, because it continues a list of
    // fields. Empty means that no option is added.
    std::string control = std::string();
    Enum_MspKind kind = MspGeneral;
    // Further parameters, also led by a comma, as the COBOLRXM entry of the RXMDS test shows.
    std::string parameters = std::string();
    std::string maps = kPrintMap;
    std::string commentLevel = "MINIMUM";
};

// Runs genMspPrintLogic and no other section writer on the application that the run describes, and
// returns the lines written. What the print sections use but other writers declare is therefore
// absent from the result. The callers give each run a writer of its own, so the lines come from a
// single call.
Lines printLogic(ApplWriterRun& writer, const PrintRun& run) {
    ApplRunOptions options = on(run.target, run.commentLevel);
    options.controlFields = run.control;
    options.parameters = run.parameters;
    // The name lines means the helper of map_group_run here. A local variable called lines, as
    // several tests have, hides that helper from its own declaration onward.
    return lines(writer, members(run.maps), [](Task_GenMapGroup& task) { task.genMspPrintLogic(); }, options,
                 {"PAYGRP", run.kind});
}

// Both fragments begin with a comma so that they can be joined: kSeq + kLsqf gives two complete
// fields, one after the other, and either can be followed by a "files" entry.
const std::string kSeq = R"(, "genMspSeq": 1)";
const std::string kLsqf = R"(, "genMspLsqf": 1)";

// The sections of the print services in the order they are written, numbered from 1.
const char* const kSections[] = {
    nullptr,
    "QYZPRINT-BATCH", "QYZCLOSE-MAP", "QYZPRINT-BATCH-SEQ", "QYZPOSITION-SEQ-FIXED-MAP",
    "QYZPOSITION-SEQ-FLOAT-MAP", "QYZPRINT-SEQ-FORM-FEED", "QYZPRINT-SEQ-SKIP-LINES", "QYZPRINT-SEQ-WRITE",
    "QYZOPENO-SEQ-QYZPRINT", "QYZCLOSE-SEQ-QYZPRINT-SOFT", "QYZCLOSE-SEQ-QYZPRINT-HARD", "QYZOPEN-XCB-SEQ",
    "QYZPRINT-DYNAMIC-SEQ", "QYZPOSITION-DYN-SEQ-FXED-MAP", "QYZPOSITION-DYN-SEQ-FLT-MAP",
    "QYZPRINT-DYN-SEQ-FORM-FEED", "QYZPRINT-DYN-SEQ-SKIP-LINES", "QYZOPENO-SEQRS-QYZPRINT", "QYZOPEN-XCB-SEQRS",
    "QYZCLOSE-DYN-SEQ-QYZPRINT-SF", "QYZCLOSE-DYN-SEQ-QYZPRINT-HD", "QYZPRINT-BATCH-LSQF",
    "QYZPOSITION-LSQF-FLOAT-MAP", "QYZPOSITION-LSQF-FIXED-MAP", "QYZPRINT-LSQF-FORM-FEED",
    "QYZPRINT-LSQF-SKIP-LINES", "QYZOPENO-LSQF-QYZPRINT", "QYZCLOSE-LSQF-QYZPRINT-SOFT",
    "QYZCLOSE-LSQF-QYZPRINT-HARD", "QYZPRINT-TS-QUEUE", "QYZPOSITION-TSQ-FIXED-MAP", "QYZPOSITION-TSQ-FLOAT-MAP",
    "QYZPRINT-TSQ-FORM-FEED", "QYZPRINT-TSQ-SKIP-LINES", "QYZOPENO-TSQ-QYZPRINT", "QYZOPEN-XCB-TSQ",
    "QYZCLOSE-TSQ-QYZPRINT-SOFT", "QYZCLOSE-TSQ-QYZPRINT-HARD", "QYZPRINT-SPQ-SPOOL", "QYZPOSITION-SPOOL-FIXED-MAP",
    "QYZPOSITION-SPOOL-FLOAT-MAP", "QYZPRINT-SPOOL-FORM-FEED", "QYZPRINT-SPOOL-SKIP-LINES",
    "QYZOPENO-SPOOL-QYZPRINT", "QYZOPEN-XCB-SPOOL", "QYZCLOSE-SPOOL-QYZPRINT-SOFT", "QYZCLOSE-SPOOL-QYZPRINT-HARD",
};

// The sections numbered in those ranges, in order.
std::vector<std::string> numbered(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<std::string> names;
    // Both ends of a range are included: {1, 2}, {22, 29} gives the dispatch, the close of a map
    // and the eight LSQF sections. Numbers must lie between 1 and 47. Entry 0 is a null pointer
    // that makes the numbering start at 1, and a std::string must not be built from it; there is
    // no bounds check.
    for (const auto& [from, to] : ranges)
        for (int n = from; n <= to; ++n) names.push_back(kSections[n]);
    return names;
}

// Takes the section names from the written lines in their order. A header has seven columns before
// the name and " SECTION." after it: for QYZCLOSE-MAP the line is 7 + 12 + 9 = 28 characters long,
// and substr(7, 28 - 9 - 7) returns the 12 of the name. The size test has to come first, because
// on a line shorter than the suffix the unsigned subtraction would wrap and compare would throw;
// it also leaves out a header with no name.
std::vector<std::string> sectionNames(const Lines& lines) {
    const std::string suffix = " SECTION.";
    std::vector<std::string> names;
    for (const std::string& line : lines)
        if (line.size() > suffix.size() + 7 && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(line.substr(7, line.size() - suffix.size() - 7));
    return names;
}

}  // namespace

// Compares complete lists of names, so a missing section, an extra one and a changed order each
// fail the case.
TEST(PrintServices, EachTargetAndOptionGetTheirSectionsInOrder) {
    struct Case {
        PrintRun run;
        std::vector<std::string> sections;
    };
    // DKWTXMR gets the sequential file without asking for it, and is the one case with sections 8
    // and 12, the write section and the lookup of that file. The other sequential cases leave
    // those two out. HXATXMR and HXBTXMR add the queue and spool sections 30 to 47 whatever option
    // they carry. JRW has no destination but still gets the dispatch and the close. The last two
    // cases write nothing: one is a message-queue program, the other has a terminal map as its
    // sole map.
    const Case cases[] = {
        {{"DKWTXMR"}, numbered({{1, 12}})},
        {{"HXATXMR", kSeq}, numbered({{1, 7}, {9, 11}, {13, 21}, {30, 47}})},
        {{"HXBBATCH", kLsqf, MspBatchFile}, numbered({{1, 2}, {22, 29}})},
        {{"RXMDS", kSeq}, numbered({{1, 7}, {9, 11}})},
        {{"HXBTXMR", kLsqf}, numbered({{1, 2}, {22, 47}})},
        {{"JRW"}, numbered({{1, 2}})},
        {{"HXABATCH", kSeq + kLsqf, MspMessageQueue}, {}},
        {{"HXABATCH", kSeq, MspGeneral, "", terminalMap("TM", variableField("T", 1, 2, 5))}, {}},
    };
    for (const Case& c : cases) {
        ApplWriterRun writer;
        EXPECT_EQ(sectionNames(printLogic(writer, c.run)), c.sections) << c.run.target << c.run.control;
    }
}

// Two empty lines are expected between the groups: the first ends the hard-close section, as it
// does after other sections, and the second sets the group of the TS queue apart.
TEST(PrintServices, TheTransactionMonitorGroupsFollowAnEmptyLine) {
    ApplWriterRun writer;
    const Lines lines = printLogic(writer, {"HXATXMR", kSeq});
    EXPECT_TRUE(containsBlock(lines, Lines{at(8, "QYZCLOSE-DYN-SEQ-QYZPRINT-HD-X."), at(12, "EXIT."), "", "",
                                           at(8, "QYZPRINT-TS-QUEUE SECTION.")}))
        << printed(lines);
}

TEST(PrintServices, SectionsHaveTheirCommentsAndExitColumns) {
    ApplWriterRun writer;
    // The fields before the comment level are spelled out with their default values because the
    // struct is filled by position.
    const Lines lines = printLogic(writer, {"HXATXMR", kSeq, MspGeneral, "", kPrintMap, "STATEMENTS"});
    // EXIT in column 14 for the print sections of the sequential and dynamic files and the spool's lookup.
    for (const char* name : {"QYZPRINT-BATCH-SEQ", "QYZPRINT-DYNAMIC-SEQ", "QYZOPEN-XCB-SPOOL"})
        EXPECT_TRUE(containsBlock(lines, Lines{at(8, std::string(name) + "-X."), at(14, "EXIT."), ""})) << name;
    // The EXIT column does not follow from the role of a section: the lookups of the TS queue and
    // of the dynamic file have it in column 12, the spool's lookup in column 14. Each name is
    // therefore checked by itself.
    for (const char* name : {"QYZPRINT-TS-QUEUE", "QYZOPEN-XCB-TSQ", "QYZOPEN-XCB-SEQRS"})
        EXPECT_TRUE(containsBlock(lines, Lines{at(8, std::string(name) + "-X."), at(12, "EXIT."), ""})) << name;
    // No empty line after the skip-lines and hard-close sections of the sequential file.
    EXPECT_TRUE(containsBlock(lines, Lines{at(8, "QYZPRINT-SEQ-SKIP-LINES-X."), at(12, "EXIT.")}));
    // A block is also not found when its section is absent, so the check above, which finds the
    // same two lines without the empty one, is what gives this one its meaning. For the hard close
    // below, the test of the section order shows that this target and option write the section.
    EXPECT_FALSE(containsBlock(lines, Lines{at(8, "QYZPRINT-SEQ-SKIP-LINES-X."), at(12, "EXIT."), ""}));
    EXPECT_FALSE(containsBlock(lines, Lines{at(8, "QYZCLOSE-SEQ-QYZPRINT-HARD-X."), at(12, "EXIT."), ""}));
}

// The dispatch is compared whole for one target that offers three destinations, then in parts for
// RXMDS, whose error call has more arguments, and whole again for a program without a destination.
TEST(PrintServices, TheDispatchCallsTheErrorServiceForAnUnknownDestination) {
    ApplWriterRun writer;
    // The kind stays MspGeneral here: the same target and options with MspMessageQueue write no
    // print section at all.
    const Lines batch = sectionOf(printLogic(writer, {"HXABATCH", kSeq + kLsqf}), "QYZPRINT-BATCH");
    // The order of the WHEN phrases is part of the check, since EVALUATE TRUE takes the first one
    // that holds. The error path ends in GO TO QYZTERMINATE, so an unknown destination does not
    // reach the SET behind END-EVALUATE. The parentheses round the expected lines are needed: the
    // preprocessor splits macro arguments at commas that stand inside braces alone.
    EXPECT_EQ(batch, (Lines{at(8, "QYZPRINT-BATCH SECTION."), at(12, "IF QYZCLEANUP-NOT-SCHEDULED"),
                            at(14, "PERFORM QYZSCHEDULE-MSP-FOR-CLEANUP"), at(12, "END-IF"), at(12, "EVALUATE TRUE"),
                            at(14, "WHEN QYZMSR-USE-LSQF-FILE"), at(16, "PERFORM QYZPRINT-BATCH-LSQF"),
                            at(14, "WHEN QYZMSR-USE-DYNAMIC-SEQ"), at(16, "PERFORM QYZPRINT-DYNAMIC-SEQ"),
                            at(14, "WHEN QYZMSR-USE-SEQ-FILE"), at(16, "PERFORM QYZPRINT-BATCH-SEQ"),
                            at(14, "WHEN OTHER"), at(16, "MOVE 239 TO QYZRTS-ERROR-NUM"),
                            at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(38, "QYZRTS-ERROR-REQUEST-BLOCK"),
                            at(16, "GO TO QYZTERMINATE"), at(12, "END-EVALUATE"),
                            at(12, "SET QYZHEB-ALARM-RESET TO TRUE."), at(8, "QYZPRINT-BATCH-X.")}))
        << printed(batch);

    ApplWriterRun rxmds;
    const Lines rxmdsBatch = sectionOf(printLogic(rxmds, {"RXMDS", kSeq}), "QYZPRINT-BATCH");
    EXPECT_TRUE(containsBlock(rxmdsBatch, Lines{at(14, "WHEN OTHER"), at(16, "MOVE 239 TO QYZRTS-ERROR-NUM")}));
    // In COBOL, BY CONTENT holds for the arguments that follow until another BY phrase, so the
    // application name, like the literal before it, is passed as a copy that the service cannot
    // change for the caller.
    EXPECT_TRUE(containsBlock(rxmdsBatch, Lines{at(38, "QYZRTS-CONTROL-BLOCK"),
                                                at(27, "BY CONTENT \"C0x04, M0093:2, M0127:2, M0192:3;\""),
                                                at(38, "QYZAPP-APPL-NAME")}))
        << printed(rxmdsBatch);
    // The length is the last argument of the call, and the jump to the termination must follow at
    // once, as on the other targets.
    EXPECT_TRUE(containsBlock(rxmdsBatch, Lines{at(38, "LENGTH OF QYZMGC-GEN-TIME"), at(16, "GO TO QYZTERMINATE")}));

    // With no destination to offer there is no EVALUATE, whose WHEN OTHER would stand alone: the
    // error path is all the dispatch does.
    ApplWriterRun bare;
    const Lines bareBatch = sectionOf(printLogic(bare, {"HXBBATCH", "", MspBatchFile}), "QYZPRINT-BATCH");
    // The error lines keep column 16, which they have under WHEN OTHER; COBOL gives no meaning to
    // that indentation. The SET stays as the last statement because its period ends the sentence
    // before the exit paragraph.
    EXPECT_EQ(bareBatch, (Lines{at(8, "QYZPRINT-BATCH SECTION."), at(12, "IF QYZCLEANUP-NOT-SCHEDULED"),
                                at(14, "PERFORM QYZSCHEDULE-MSP-FOR-CLEANUP"), at(12, "END-IF"),
                                at(16, "MOVE 239 TO QYZRTS-ERROR-NUM"),
                                at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(38, "QYZRTS-ERROR-REQUEST-BLOCK"),
                                at(16, "GO TO QYZTERMINATE"), at(12, "SET QYZHEB-ALARM-RESET TO TRUE."),
                                at(8, "QYZPRINT-BATCH-X.")}))
        << printed(bareBatch);
}

// Checks the body between the section header and its exit paragraph. In each case the last line of
// the body carries the period that closes the sentence.
TEST(PrintServices, TheCloseOfAMapClosesTheDestinationsTheTargetOffers) {
    struct Case {
        PrintRun run;
        Lines body;
    };
    // DKWTXMR performs its one close directly, whereas RXMDS keeps the EVALUATE although it too
    // has a single destination. HXATXMR runs without kSeq here, so its queue and spool closes have
    // no sequential branch beside them. With ZVBATCH, WHEN OTHER means that whatever is not the
    // dynamic file closes the sequential one, and COBOL requires that phrase to be the last.
    const Case cases[] = {
        {{"DKWTXMR"}, {at(12, "PERFORM QYZCLOSE-SEQ-QYZPRINT-SOFT.")}},
        {{"HXATXMR"},
         {at(12, "EVALUATE TRUE"), at(14, "WHEN QYZMSR-USE-TD-QUEUE"), at(16, "PERFORM QYZCLOSE-TSQ-QYZPRINT-SOFT"),
          at(14, "WHEN QYZMSR-USE-SPQ-SPOOL"), at(16, "PERFORM QYZCLOSE-SPOOL-QYZPRINT-SOFT"),
          at(12, "END-EVALUATE.")}},
        // The sequential file of the other targets is closed under WHEN OTHER, after an empty line.
        {{"ZVBATCH", kSeq, MspBatchFile},
         {at(12, "EVALUATE TRUE"), at(14, "WHEN QYZMSR-USE-DYNAMIC-SEQ"), at(16, "PERFORM QYZCLOSE-DYN-SEQ-QYZPRINT-SF"),
          "", at(14, "WHEN OTHER"), at(16, "PERFORM QYZCLOSE-SEQ-QYZPRINT-SOFT"), at(12, "END-EVALUATE.")}},
        {{"RXMDS", kSeq},
         {at(12, "EVALUATE TRUE"), at(14, "WHEN QYZMSR-USE-SEQ-FILE"), at(16, "PERFORM QYZCLOSE-SEQ-QYZPRINT-SOFT"),
          at(12, "END-EVALUATE.")}},
        // With nothing to close there is no EVALUATE, which needs a WHEN phrase to compile.
        {{"JRW"}, {at(12, "CONTINUE.")}},
        {{"HXBBATCH", "", MspBatchFile}, {at(12, "CONTINUE.")}},
    };
    for (const Case& c : cases) {
        ApplWriterRun writer;
        const Lines section = sectionOf(printLogic(writer, c.run), "QYZCLOSE-MAP");
        // The expected section is put together from the header, the body of the case and the exit
        // paragraph, so an extra line at either end of the body fails as well.
        EXPECT_EQ(section, Lines{at(8, "QYZCLOSE-MAP SECTION.")} + c.body + Lines{at(8, "QYZCLOSE-MAP-X.")})
            << c.run.target << printed(section);
    }
}

// The order of the two sections is held by kSections, where the floating one is number 23 and the
// fixed one 24; in the other groups the fixed one comes first. The checks here are about the
// bodies. A skip count below zero in the fixed section sets the page switches, and the count is
// then worked out again before any line is skipped, so the skip-lines section gets the second
// result.
TEST(PrintServices, TheFloatingPositioningOfLsqfComesFirstAndPerformsItsSkipLines) {
    ApplWriterRun writer;
    const Lines lines = printLogic(writer, {"ZVBATCH", kLsqf, MspBatchFile});
    EXPECT_EQ(sectionOf(lines, "QYZPOSITION-LSQF-FIXED-MAP"),
              (Lines{at(8, "QYZPOSITION-LSQF-FIXED-MAP SECTION."), at(12, "PERFORM QYZCALC-SKIP-TO-MAP-START"),
                     at(12, "IF QYZPRINT-SKIP-COUNT < ZERO"), at(14, "SET QYZMSR-SET-PAGE TO TRUE"),
                     at(14, "SET QYZPRINT-TOP-OF-PAGE TO TRUE"), at(14, "PERFORM QYZCALC-SKIP-TO-MAP-START"),
                     at(12, "END-IF"), at(12, "PERFORM QYZPRINT-LSQF-SKIP-LINES"),
                     at(12, "SET QYZLAST-MAP-WAS-FIXED TO TRUE."), at(8, "QYZPOSITION-LSQF-FIXED-MAP-X.")}));
    // The PERFORM stands behind the outer END-IF, so it is reached from each branch that falls
    // through, also from the one that has just set the skip count to zero. Moved inside the IF, it
    // would leave the other path without its skip.
    const Lines floating = sectionOf(lines, "QYZPOSITION-LSQF-FLOAT-MAP");
    EXPECT_TRUE(containsBlock(floating, Lines{at(18, "ELSE"), at(20, "MOVE ZERO TO QYZPRINT-SKIP-COUNT"),
                                              at(18, "END-IF"), at(14, "END-EVALUATE"), at(12, "END-IF"),
                                              at(12, "PERFORM QYZPRINT-LSQF-SKIP-LINES"),
                                              at(12, "SET QYZLAST-MAP-WAS-NOT-FIXED TO TRUE.")}))
        << printed(floating);
}

TEST(PrintServices, TheSequentialFileWritesByTargetAndFileKind) {
    // With the file type BSEQ the control character is turned into an ADVANCING phrase; without a
    // file entry, or with SERIAL-RTS, it is written as the first byte of the record. The record
    // lengths follow from that.
    const std::string bseq = kSeq + R"(, "files": [{"name": "QYZPRINT", "fileType": "BSEQ"}])";
    {
        ApplWriterRun writer;
        // The ASA character "0" asks for double spacing, hence ADVANCING 2 LINES.
        const Lines print = sectionOf(printLogic(writer, {"HXBBATCH", bseq, MspBatchFile}), "QYZPRINT-BATCH-SEQ");
        EXPECT_TRUE(containsBlock(print, Lines{at(16, "WHEN QYZLINE-BUFFER-ASA = \"0\""),
                                               at(17, "WRITE QYZBUF-QYZPRINT AFTER ADVANCING 2 LINES")}))
            << printed(print);
        // The control character is not part of this record, so 3 is taken off where the other form
        // takes off 2: a buffer length of 83 gives 80 here and 81 there. A buffer length of 3
        // gives 0, which is raised to 1 so that the record is not empty.
        EXPECT_TRUE(containsBlock(print, Lines{at(14, "COMPUTE QYZFILEX-QYZPRINT-LL"), at(20, "= QYZLINE-BUFFER-LL"),
                                               at(20, "- 3"), at(14, "IF QYZFILEX-QYZPRINT-LL = 0"),
                                               at(17, "MOVE 1 TO QYZFILEX-QYZPRINT-LL")}));
    }
    // Naming the file SERIAL-RTS must give the same lines as naming no file, so both options go
    // through the same checks.
    for (const std::string& control : {kSeq, kSeq + R"(, "files": [{"name": "QYZPRINT", "fileType": "SERIAL-RTS"}])"}) {
        ApplWriterRun writer;
        const Lines lines = printLogic(writer, {"HXBBATCH", control, MspBatchFile});
        const Lines print = sectionOf(lines, "QYZPRINT-BATCH-SEQ");
        // The pointer moves on to the next line before the status is tested, and the line count is
        // raised after it. A write whose error ends the program therefore leaves through
        // QYZTERMINATE without being counted.
        EXPECT_TRUE(containsBlock(print, Lines{at(14, "COMPUTE QYZFILEX-QYZPRINT-LL"), at(20, "= QYZLINE-BUFFER-LL"),
                                               at(20, "- 2"), at(14, "WRITE QYZBUF-QYZPRINT"),
                                               at(16, "FROM QYZLINE-BUFFER-WITH-ASA"), at(14, "COMPUTE QYZLINE-PTR-NUM"),
                                               at(20, "= QYZLINE-PTR-NUM"), at(20, "+ QYZLINE-BUFFER-INCR"),
                                               at(14, "IF QYZFILEX-QYZPRINT-RC = 0"),
                                               at(16, "MOVE 0 TO QYZSTA-QYZPRINT-RC"), at(14, "ELSE"),
                                               at(16, "MOVE QYZRTS-FILE TO QYZRTS-SVCS-NUM"),
                                               at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                               at(38, "QYZRTS-REQUEST-BLOCK"), at(38, "QYZFILEX-QYZPRINT-CONTROL"),
                                               at(38, "QYZFILE-QYZPRINT-CONTROL"), at(16, "IF QYZRTS-TERMINATE"),
                                               at(18, "GO TO QYZTERMINATE"), at(16, "END-IF"), at(14, "END-IF"),
                                               at(14, "PERFORM QYZINCREMENT-LINE-COUNT"), at(12, "END-PERFORM")}))
            << control << printed(print);
        // The control byte already travels in the record here, so an ADVANCING phrase would space
        // the paper a second time.
        EXPECT_FALSE(containsBlock(print, Lines{at(17, "WRITE QYZBUF-QYZPRINT AFTER ADVANCING 2 LINES")}));
        const Lines formFeed = sectionOf(lines, "QYZPRINT-SEQ-FORM-FEED");
        // A form feed is a record of one byte, the ASA character "1", which starts a new page.
        EXPECT_TRUE(containsBlock(formFeed, Lines{at(14, "MOVE +1  TO QYZFILEX-QYZPRINT-LL"),
                                                  at(14, "MOVE \"1\" TO QYZPRINT-SKIP-LINE-ASA"),
                                                  at(14, "MOVE \"WRITE\" TO QYZFILEX-QYZPRINT-REQUEST"),
                                                  at(14, "WRITE QYZBUF-QYZPRINT"),
                                                  at(16, "FROM QYZPRINT-SKIP-LINE-ASA")}))
            << printed(formFeed);
        // The second condition matters once the program is terminating: without it, an error of
        // this write would send control back to QYZTERMINATE from within the termination.
        EXPECT_TRUE(containsBlock(formFeed, Lines{at(16, "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"),
                                                  at(18, "GO TO QYZTERMINATE"), at(16, "END-IF")}));
    }
}

// On RXMDS the closed switch is tested in QYZFILE-QYZPRINT-CONTROL, and the service call for the
// status passes that block without the QYZFILEX one that the HXBBATCH run passes beside it.
TEST(PrintServices, OnRxmdsTheProgramsOwnBlockKeepsTheOpenState) {
    ApplWriterRun writer;
    const Lines lines = printLogic(writer, {"RXMDS", kSeq});
    const Lines print = sectionOf(lines, "QYZPRINT-BATCH-SEQ");
    // The pointer must be set before the linkage item is placed on it, and the line buffer must
    // have its address before the loop reads from it.
    EXPECT_TRUE(containsBlock(print, Lines{at(12, "SET QYZPRINT-WORK-PTR TO ADDRESS OF QYZFILE-LAST-LINE-PRINTED"),
                                           at(12, "SET ADDRESS OF QYZPRINT-LAST-LINE-PRINTED"),
                                           at(14, "TO QYZPRINT-WORK-PTR"),
                                           at(12, "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"),
                                           at(12, "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"),
                                           at(12, "IF QYZFILE-QYZPRINT-CLOSED"),
                                           at(14, "PERFORM QYZOPENO-SEQ-QYZPRINT")}))
        << printed(print);
    // The status check names only the program's block.
    EXPECT_TRUE(containsBlock(print, Lines{at(38, "QYZRTS-REQUEST-BLOCK"), at(38, "QYZFILE-QYZPRINT-CONTROL"),
                                           at(16, "IF QYZRTS-TERMINATE")}));
    // The next line is reached by reference modification instead of arithmetic on a numeric
    // pointer. Positions count from 1, so an increment of 80 names byte 81, which lies exactly 80
    // bytes after the start of the current buffer.
    EXPECT_TRUE(containsBlock(print, Lines{at(17, "SET ADDRESS OF QYZLINE-BUFFER TO"),
                                           at(19, "ADDRESS OF QYZLINE-BUFFER (QYZLINE-BUFFER-INCR + 1:1)")}));
    // In the OPM mode the address service is called as elsewhere.
    ApplWriterRun opm;
    // The parameters text selects the mode; target, option and kind are those of the first run, so
    // the different address call comes from the parameter.
    const Lines opmPrint = sectionOf(printLogic(opm, {"RXMDS", kSeq, MspGeneral, R"(, {"name": "COBOLRXM", "value": "OPM"})"}),
                                     "QYZPRINT-BATCH-SEQ");
    EXPECT_TRUE(containsBlock(opmPrint, Lines{at(12, "CALL \"QJXVSADR\" USING QYZFILE-LAST-LINE-PRINTED"),
                                              at(34, "QYZPRINT-WORK-PTR")}))
        << printed(opmPrint);
}

TEST(PrintServices, OnDkwtxmrOutlinesAreMergedThroughTheCompilersRoutineOrTheRunTimes) {
    struct Case {
        std::string vendor;
        Lines call;
    };
    // The two routines take the same three arguments, and CBL_OR leaves its result in the second,
    // the held outline. The continuation lines are aligned with the first argument: CALL "CBL_OR"
    // USING and its blank take 20 columns, so from column 22 the arguments stand in column 42; the
    // longer name takes 22 and moves them to 44.
    const Case cases[] = {
        {R"(, "cobolVendor": "MF")",
         {at(22, "CALL \"CBL_OR\" USING QYZLINE-OUTLINE-DATA"), at(42, "QYZHELD-OUTLINE-DATA"),
          at(42, "QYZPRINT-OR-LENGTH")}},
        {R"(, "cobolVendor": "VND")",
         {at(22, "CALL \"UXRCBLOR\" USING QYZLINE-OUTLINE-DATA"), at(44, "QYZHELD-OUTLINE-DATA"),
          at(44, "QYZPRINT-OR-LENGTH")}},
    };
    for (const Case& c : cases) {
        ApplWriterRun writer;
        const Lines lines = printLogic(writer, {"DKWTXMR", c.vendor});
        const Lines print = sectionOf(lines, "QYZPRINT-BATCH-SEQ");
        EXPECT_TRUE(containsBlock(print, Lines{at(22, "END-IF")} + c.call + Lines{at(22, "COMPUTE QYZFILEX-QYZPRINT-LL")}))
            << c.vendor << printed(print);
        // Every physical write goes through the write section; the loop has no terminate test of its own.
        EXPECT_TRUE(containsBlock(print, Lines{at(16, "UNTIL QYZPRINT-INDEX > QYZLINE-COUNT"),
                                               at(14, "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"),
                                               at(14, "COMPUTE QYZLINE-PTR-NUM")}));
        // The pointers are followed in steps: the FIB is addressed when its pointer is not NULL,
        // and the pointer to the QYZFILEX block is then read from the FIB. Neither the NULL test
        // nor the order can be dropped, as the second pointer lies in storage that the first makes
        // reachable.
        EXPECT_TRUE(containsBlock(print, Lines{at(12, "IF QYZFILE-QYZPRINT-FIB-PTR NOT = NULL"),
                                               at(14, "SET ADDRESS OF QYZFILEI-QYZPRINT-CONTROL"),
                                               at(16, "TO QYZFILE-QYZPRINT-FIB-PTR"),
                                               at(14, "SET ADDRESS OF QYZFILEX-QYZPRINT-CONTROL"),
                                               at(16, "TO QYZFILEI-QYZPRINT-XCB-PTR"),
                                               at(14, "IF QYZMSR-QYZDESTP-NAME NOT =")}));
        const Lines write = sectionOf(lines, "QYZPRINT-SEQ-WRITE");
        EXPECT_TRUE(containsBlock(write, Lines{at(12, "END-IF"), at(12, "IF QYZFILEX-QYZPRINT-RC = 0")}));
        // A catastrophic error leaves for QYZTERMINATE even when the program is already
        // terminating, while an ordinary one does so before that point alone. Control gets to the
        // test for ASA "1" when neither holds.
        EXPECT_TRUE(containsBlock(write, Lines{at(14, "IF (QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE)"),
                                               at(17, "OR QYZRTS-CATASTROPHIC"), at(16, "GO TO QYZTERMINATE"),
                                               at(14, "END-IF"), at(12, "END-IF"),
                                               at(12, "IF QYZWRIT-BUFFER-ASA NOT = \"1\"")}))
            << printed(write);
    }
}

// Sets two runs on the same target side by side, one with a file of type SPOOL and one without a
// file entry, so the missing page eject can be put down to the file type.
TEST(PrintServices, TheHardCloseOfASpoolFileMadeSerialWritesNoPageEject) {
    ApplWriterRun writer;
    const std::string spool = kSeq + R"(, "files": [{"name": "QYZPRINT", "fileType": "SPOOL"}])";
    const Lines hard = sectionOf(printLogic(writer, {"RXMDS", spool}), "QYZCLOSE-SEQ-QYZPRINT-HARD");
    ApplWriterRun plainWriter;
    const Lines plain = sectionOf(printLogic(plainWriter, {"RXMDS", kSeq}), "QYZCLOSE-SEQ-QYZPRINT-HARD");
    // The form feed is performed while the file still counts as open. The closed switch is set
    // ahead of the CLOSE, so an error of the CLOSE that goes to QYZTERMINATE finds the file marked
    // closed.
    EXPECT_TRUE(containsBlock(plain, Lines{at(12, "MOVE +1 TO QYZPRINT-SKIP-COUNT"),
                                           at(12, "PERFORM QYZPRINT-SEQ-FORM-FEED"),
                                           at(12, "SET QYZFILE-QYZPRINT-CLOSED TO TRUE"),
                                           at(12, "MOVE \"CLOSE\" TO QYZFILE-QYZPRINT-REQUEST"),
                                           at(12, "CLOSE QYZFILE-QYZPRINT")}))
        << printed(plain);
    EXPECT_TRUE(containsBlock(plain, Lines{at(17, "OR QYZRTS-CATASTROPHIC"), at(16, "GO TO QYZTERMINATE"),
                                           at(14, "END-IF"), at(12, "END-IF."), at(8, "QYZCLOSE-SEQ-QYZPRINT-HARD-X.")}));
    // A spool file made serial is closed without the counter's addressing and the page eject.
    EXPECT_TRUE(containsBlock(hard, Lines{at(8, "QYZCLOSE-SEQ-QYZPRINT-HARD SECTION."),
                                          at(12, "SET QYZFILE-QYZPRINT-CLOSED TO TRUE"),
                                          at(12, "MOVE \"CLOSE\" TO QYZFILE-QYZPRINT-REQUEST"),
                                          at(12, "CLOSE QYZFILE-QYZPRINT")}))
        << printed(hard);
}

TEST(PrintServices, TheLsqfGroupCallsTheDatabaseInterfaceAndChecksEachCall) {
    ApplWriterRun writer;
    const Lines lines = printLogic(writer, {"HXABATCH", kLsqf});
    // No IF stands between the database call and the service call: the service gets the function,
    // the PCB and the buffer of the call just made, and is called after each insert, not just
    // after a failure. The arguments stand in column 36, because CALL "CBLTHDB" USING and two
    // blanks fill 22 columns from column 14.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZPRINT-BATCH-LSQF"),
                              Lines{at(14, "CALL \"CBLTHDB\" USING  QYZHDB-ISRT"), at(36, "QYZPCB-LSQF"),
                                    at(36, "QYZLINE-BUFFER-WITH-LL"), at(14, "MOVE QYZRTS-LSQF-ERR TO QYZRTS-SVCS-NUM"),
                                    at(14, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                    at(36, "QYZRTS-REQUEST-BLOCK"), at(36, "QYZLSQFX-QYZPRINT-CONTROL"),
                                    at(36, "QYZLSQF-QYZPRINT-CONTROL"), at(36, "QYZHDB-ISRT"), at(36, "QYZPCB-LSQF"),
                                    at(36, "QYZLINE-BUFFER-WITH-LL")}));
    // The open reports its error through the error request block and adds the name of the
    // destination as a last argument, where the insert passes the ordinary request block and its
    // control blocks.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZOPENO-LSQF-QYZPRINT"),
                              Lines{at(14, "MOVE 0128 TO QYZRTS-ERROR-NUM"),
                                    at(14, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                    at(36, "QYZRTS-ERROR-REQUEST-BLOCK"), at(36, "QYZLSQF-QYZPRINT-NAME")}));
    // From column 12 the same call text puts the arguments in column 34.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZCLOSE-LSQF-QYZPRINT-HARD"),
                              Lines{at(12, "CALL \"CBLTHDB\" USING  QYZHDB-CLSE"), at(34, "QYZPCB-LSQF"),
                                    at(12, "MOVE QYZRTS-LSQF-ERR TO QYZRTS-SVCS-NUM")}));
    // The form feed comes before the entry of the current index is marked closed in the line-count
    // table.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZCLOSE-LSQF-QYZPRINT-SOFT"),
                              Lines{at(12, "PERFORM QYZPRINT-LSQF-FORM-FEED"),
                                    at(12, "SET QYZLINECNT-CLOSED(QYZLINECNT-CURRENT-INDEX) TO TRUE")}));
}

TEST(PrintServices, TheRunTimesDestinationsDifferInTheirNamesAndFewLines) {
    ApplWriterRun writer;
    // This target writes the dynamic file, the TS queue and the spool in one run, so the three
    // groups are compared within the same lines.
    const Lines lines = printLogic(writer, {"HXBTXMR", kSeq});
    // A TS-queue record is the control byte and one blank; the others' form-feed records the byte alone.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZPRINT-TSQ-FORM-FEED"),
                              Lines{at(14, "MOVE +2 TO QYZTSQX-QYZPRINT-LL"), at(14, "MOVE \"1\" TO QYZPRINT-SKIP-LINE-ASA"),
                                    at(14, "MOVE SPACE TO QYZPRINT-SKIP-LINE-DATA"),
                                    at(14, "MOVE QYZRTS-WRITE-QUEUE TO QYZRTS-SVCS-NUM")}));
    // The blocks are contiguous: a MOVE SPACE between the control byte and the service number, as
    // the TS queue has, would make this check fail.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZPRINT-SPOOL-FORM-FEED"),
                              Lines{at(14, "MOVE +1  TO QYZSPOOLX-QYZPRINT-LL"),
                                    at(14, "MOVE \"1\" TO QYZPRINT-SKIP-LINE-ASA"),
                                    at(14, "MOVE QYZRTS-WRITE-SPOOL-FILE TO QYZRTS-SVCS-NUM")}));
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZPRINT-DYN-SEQ-FORM-FEED"),
                              Lines{at(14, "MOVE +1  TO QYZSEQRSX-QYZPRINT-LL"),
                                    at(14, "MOVE \"1\" TO QYZPRINT-SKIP-LINE-ASA"),
                                    at(14, "MOVE QYZRTS-FILE-WRITE TO QYZRTS-SVCS-NUM")}));
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZPRINT-DYN-SEQ-FORM-FEED"),
                              Lines{at(36, "QYZPRINT-SKIP-LINE-ASA"), "",
                                    at(14, "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE")}));
    // The open tests: a greater open id re-opens a TS queue, any other the spool and the file.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZPRINT-TS-QUEUE"),
                              Lines{at(12, "IF QYZTSQX-QYZPRINT-CLOSED"),
                                    at(14, "OR QYZTSQX-QYZPRINT-OPEN-ID > QYZTSQI-QYZPRINT-OPEN-ID"),
                                    at(14, "PERFORM QYZOPENO-TSQ-QYZPRINT")}));
    // With 2 in the QYZSPOOLX block and 3 in the QYZSPOOLI block, the spool is opened again
    // because the numbers differ; the TS queue, which tests for a greater number, would stay open
    // with the same values.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZPRINT-SPQ-SPOOL"),
                              Lines{at(14, "OR QYZSPOOLX-QYZPRINT-OPEN-ID NOT ="), at(17, "QYZSPOOLI-QYZPRINT-OPEN-ID")}));
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZPRINT-DYNAMIC-SEQ"),
                              Lines{at(14, "OR QYZSEQRSX-QYZPRINT-OPEN-ID NOT ="), at(17, "QYZSEQRS-QYZPRINT-OPEN-ID")}));
    // The hard closes: the spool sets no close request; the file passes a dummy argument and
    // leaves its FIB as it is.
    const Lines tsqHard = sectionOf(lines, "QYZCLOSE-TSQ-QYZPRINT-HARD");
    EXPECT_TRUE(containsBlock(tsqHard, Lines{at(12, "SET QYZTSQI-QYZPRINT-CLOSED TO TRUE")}));
    // The use count is cleared and the close request set before the service number is chosen, so
    // the commit service is called with a block that already asks for the close.
    EXPECT_TRUE(containsBlock(tsqHard, Lines{at(12, "MOVE ZEROES TO QYZTSQX-QYZPRINT-USE-COUNT"),
                                             at(12, "SET QYZTSQX-QYZPRINT-REQ-CLOSE TO TRUE"),
                                             at(12, "MOVE QYZRTS-COMMIT-QUEUE TO QYZRTS-SVCS-NUM")}));
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZCLOSE-SPOOL-QYZPRINT-HARD"),
                              Lines{at(12, "MOVE ZEROES TO QYZSPOOLX-QYZPRINT-USE-COUNT"),
                                    at(12, "MOVE QYZRTS-CLOSE-SPOOL-FILE TO QYZRTS-SVCS-NUM")}));
    const Lines dynHard = sectionOf(lines, "QYZCLOSE-DYN-SEQ-QYZPRINT-HD");
    // The section itself is known to exist from the check that follows, so the missing SET is a
    // property of its text.
    EXPECT_FALSE(containsBlock(dynHard, Lines{at(12, "SET QYZSEQRSI-QYZPRINT-CLOSED TO TRUE")}));
    EXPECT_TRUE(containsBlock(dynHard, Lines{at(34, "QYZSEQRS-QYZPRINT-CONTROL"), at(34, "QYZDUMMY-ARGUMENT"),
                                             at(12, "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE")}));
    // The switch is tested first, so a second soft close finds the file closed and skips the
    // statements under the IF.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZCLOSE-DYN-SEQ-QYZPRINT-SF"),
                              Lines{at(12, "IF NOT QYZSEQRS-QYZPRINT-CLOSED"),
                                    at(14, "SET QYZSEQRS-QYZPRINT-CLOSED TO TRUE")}));
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZCLOSE-TSQ-QYZPRINT-SOFT"),
                              Lines{at(12, "IF NOT QYZTSQ-QYZPRINT-CLOSED"), at(15, "SET QYZTSQ-QYZPRINT-CLOSED TO TRUE")}));
    // This lookup goes to QYZTERMINATE on the terminate switch alone, without the test for a
    // running termination that the writes have.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZOPEN-XCB-SPOOL"),
                              Lines{at(14, "IF QYZRTS-TERMINATE"), at(17, "GO TO QYZTERMINATE"), at(14, "ELSE")}));
    // The "Y" in the last condition takes the branch even when the comparison before it does not.
    // The name of the destination is stored before the service that handles the block is selected.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZOPEN-XCB-SEQRS"),
                              Lines{at(16, "QYZSEQRSX-QYZPRINT-QYZDEST"), at(14, "OR QYZAPP-OPEN-NEW-DESTP = \"Y\""),
                                    at(14, "MOVE QYZMSR-QYZDESTP-NAME TO QYZSEQRS-QYZPRINT-QYZDEST"),
                                    at(14, "MOVE QYZRTS-HANDLE-XCB TO QYZRTS-SVCS-NUM"),
                                    at(14, "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE")}));
}

// The message-queue kind writes no lines, yet its trace must show both the entry and the exit. A
// return that bypasses the closing trace line would fail here.
TEST(PrintServices, TheWriterTracesItselfAlsoWhenItWritesNothing) {
    for (Enum_MspKind kind : {MspMessageQueue, MspGeneral}) {
        TempDir out;
        const std::string trace = out / "print.trc";
        ApplWriterRun writer;
        const Lines written = lines(
            writer, members(kPrintMap),
            [&](Task_GenMapGroup& task) {
                // The trace is started inside the callback, right before the call, so the
                // preparation of the run is not traced. The temporary Module is gone at the end of
                // this statement, yet the next call is expected in the trace: start must have an
                // effect that outlasts the object.
                Module("ZQNTSPRT", "T1").start(AString(trace), 1);
                task.genMspPrintLogic();
            },
            on("HXABATCH"), {"PAYGRP", kind});
        // The lines are picked by their tag, and the list must match exactly, so a second entry or
        // an exit without its entry fails.
        EXPECT_EQ(traceLines(trace, "<MPCTP-E6>"),
                  (std::vector<std::string>{"Entering Task_GenMapGroup::genMspPrintLogic()",
                                            "Leaving Task_GenMapGroup::genMspPrintLogic()"}));
        // Comparing two truth values checks both directions: no lines for the message-queue kind,
        // and at least one for the general kind.
        EXPECT_EQ(written.empty(), kind == MspMessageQueue);
    }
}
