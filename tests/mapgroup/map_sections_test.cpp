// The sections of each print map in a mapping program: the request dispatch of each form, the
// layout of a map's data into its print lines (split fields, mixed rows), the clear and empty
// sections with their paragraphs on DKWTXMR, and the message section after the last map.
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/mapgroup/section_lines.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
// The caller supplies the run, so a test that generates several programs gives each its own. Every
// map is written for the program PAYGRP, in the general form unless a kind is passed.
Lines mapLogic(ApplWriterRun& run, const std::string& maps, const std::string& target,
               Enum_MspKind kind = MspGeneral) {
    return lines(run, members(maps), [](Task_GenMapGroup& task) { task.genMspMapLogic(); }, on(target),
                 {"PAYGRP", kind});
}



// A map of n character variables V1 to Vn, one a row.
std::string manyVariables(unsigned n) {
    std::string fields;
    // Variable i sits alone on row i, so n must stay within the 24 rows that map() declares; the
    // tests go up to 22.
    for (unsigned i = 1; i <= n; ++i)
        fields += (i > 1 ? ", " : "") + variableField("V" + std::to_string(i), i, 2, 5);
    return printMap("PM", fields);
}
}  // namespace

TEST(MapSections, TheFormsDispatchARequestToTheirOwnSections) {
    // The terminal map follows the print map in the group, so the test can show that being the
    // last map does not earn it a section.
    const std::string maps = printMap("PM", variableField("P", 1, 2, 5)) + ", " +
                             terminalMap("TM", variableField("T", 1, 2, 5));
    struct Case {
        Enum_MspKind kind;
        std::string target;
        // Holds just the WHEN branches that differ between the forms, for printing and closing.
        // The clear, empty and error branches are common and stand in the comparison itself.
        Lines requests;
    };
    // Both cases use the same target, so a difference in the output can come from the form alone.
    const Case cases[] = {
        {MspMessageQueue, "HXABATCH",
         {at(14, "WHEN QYZMSR-FORMAT-PRINT"), at(16, "PERFORM QYZFORMAT-OUTPUT-PM"), at(16, "PERFORM QYZPRINT-ONLINE"),
          at(14, "WHEN QYZMSR-CLOSE-MAP"), at(16, "PERFORM QYZCLOSE-MSGQ-QYZPRINT")}},
        {MspGeneral, "HXABATCH",
         {at(14, "WHEN QYZMSR-FORMAT-PRINT"), at(16, "PERFORM QYZPRINT-BATCH-PM"), at(14, "WHEN QYZMSR-CLOSE-MAP"),
          at(16, "PERFORM QYZCLOSE-MAP")}},
    };
    for (const Case& c : cases) {
        ApplWriterRun run;
        const Lines lines = mapLogic(run, maps, c.target, c.kind);
        const Lines handle = sectionOf(lines, "QYZHANDLE-PM");
        // The outer parentheses are needed because the preprocessor does not see braces as
        // grouping and would split the list at its commas. In the CALL, the further operands stand
        // in column 38, under the first one: column 16 plus the 22 characters of CALL "UXRRSVCS"
        // USING and its blank.
        EXPECT_EQ(handle, (Lines{at(8, "QYZHANDLE-PM SECTION."),
                                at(12, "SET ADDRESS OF QYZMP-PM TO ADDRESS OF QYZHEB-MAP"),
                                at(12, "MOVE QYZMPC-PM TO QYZMPC-PROFILE"), at(12, "EVALUATE TRUE")} +
                              c.requests +
                              Lines{at(14, "WHEN QYZMSR-SET-CLEAR"), at(16, "PERFORM QYZSET-MAP-CLEAR-PM"),
                                    at(14, "WHEN QYZMSR-SET-EMPTY"), at(16, "PERFORM QYZSET-MAP-EMPTY-PM"),
                                    at(14, "WHEN OTHER"), at(16, "MOVE 127 TO QYZRTS-ERROR-NUM"),
                                    at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                    at(38, "QYZRTS-ERROR-REQUEST-BLOCK"), at(38, "QYZHEB-MAP"),
                                    at(16, "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"),
                                    at(18, "GO TO QYZTERMINATE"), at(16, "END-IF"), at(12, "END-EVALUATE."),
                                    at(8, "QYZHANDLE-PM-X.")}))
            << c.target << printed(handle);
        // The message-queue form formats the map, the others print it; terminal maps get nothing.
        const bool queue = c.kind == MspMessageQueue;
        // The two counts are opposites: with the message-queue form they are 1 and 0, with the
        // general form 0 and 1, matching the section that the dispatch above performs.
        EXPECT_EQ(countStarting(lines, at(8, "QYZFORMAT-OUTPUT-PM SECTION.")), queue ? 1u : 0u);
        EXPECT_EQ(countStarting(lines, at(8, "QYZPRINT-BATCH-PM SECTION.")), queue ? 0u : 1u);
        // The prefix leaves out the word SECTION, so both a section heading and an exit paragraph
        // for TM would be counted.
        EXPECT_EQ(countStarting(lines, at(8, "QYZHANDLE-TM")), 0u);
        // The message section follows the last map in the message-queue form even without a QYZMSG field.
        EXPECT_EQ(countStarting(lines, at(8, "QYZSET-QYZMSG SECTION.")), queue ? 1u : 0u) << c.target;
    }
}

TEST(MapSections, TheMessageQueueFormNamesTheMapInTheHeaderWithItsQuotesDoubled) {
    ApplWriterRun run;
    const Lines lines = mapLogic(run, printMap("PM", variableField("P", 1, 2, 5)), "HXABATCH", MspMessageQueue);
    // The block runs to the exit paragraph, which fixes these header moves as the end of the
    // section. The period after the last MOVE matters: COBOL needs the sentence closed before the
    // next paragraph name.
    EXPECT_TRUE(containsBlock(lines, Lines{at(12, "MOVE LENGTH OF QYZFMW-PM TO QYZPRTMAP-LL"),
                                           at(12, "MOVE LOW-VALUES TO QYZPRTMAP-ZZ"),
                                           at(12, "MOVE \"PM\" TO QYZPRTMAP-MOD-MAP"),
                                           at(12, "MOVE X\"0000\" TO QYZPRTMAP-SCA."), at(8, "QYZFORMAT-OUTPUT-PM-X.")}))
        << printed(lines);
    // A 4GL name with a quotation mark goes into the literal with the mark doubled.
    ApplWriterRun quoted;
    // The reader refuses a name with a quotation mark; the writer's own quoting is what is tested.
    quoted.taskRun().skipReaderChecks();
    // In the raw string, P\"M is JSON for the name P"M. The section and data names carry the mark
    // too, so the test looks at the literal alone and does not expect a program that compiles.
    const Lines quotedLines =
        mapLogic(quoted, printMap(R"(P\"M)", variableField("P", 1, 2, 5)), "HXABATCH", MspMessageQueue);
    // Inside a COBOL literal a doubled quotation mark stands for one, so P"M is written "P""M"; a
    // single mark would end the literal after the P.
    EXPECT_EQ(countStarting(quotedLines, at(12, "MOVE \"P\"\"M\" TO QYZPRTMAP-MOD-MAP")), 1u) << printed(quotedLines);
}

TEST(MapSections, DkwtxmrStartsAParagraphAfterEveryEleventhVariable) {
    struct Case {
        unsigned variables;
        std::size_t paragraphs;
    };
    // 22 variables give 22 / 11 = 2 paragraphs in each section, the second one after the very last
    // variable. Ten variables stay below the first limit and give none.
    for (const Case& c : {Case{22, 2}, Case{10, 0}}) {
        ApplWriterRun run;
        const Lines lines = mapLogic(run, manyVariables(c.variables), "DKWTXMR");
        EXPECT_EQ(countStarting(lines, at(8, "QYZLABEL-SET-CLEAR-")), c.paragraphs) << c.variables;
        EXPECT_EQ(countStarting(lines, at(8, "QYZLABEL-SET-EMPTY-")), c.paragraphs) << c.variables;
        if (c.paragraphs == 0) continue;
        // The label carries the number of variables handled so far, 11 and then 22. CONTINUE with
        // its period closes the sentence before it, as a paragraph name cannot stand inside an
        // open sentence; it is indented to column 14 in the clear section and column 12 in the
        // empty one.
        EXPECT_TRUE(containsBlock(lines, Lines{at(14, "CONTINUE."), at(8, "QYZLABEL-SET-CLEAR-11.")})) << printed(lines);
        EXPECT_TRUE(containsBlock(lines, Lines{at(12, "CONTINUE."), at(8, "QYZLABEL-SET-EMPTY-22.")}));
    }
    // Elsewhere none.
    ApplWriterRun run;
    // The shortened prefix covers the labels of both sections, and 22 is the count that gives two
    // in each on DKWTXMR.
    EXPECT_EQ(countStarting(mapLogic(run, manyVariables(22), "HXATXMR"), at(8, "QYZLABEL-SET-")), 0u);
}

TEST(MapSections, TheClearAndEmptySectionsResetEachVariable) {
    ApplWriterRun run;
    const Lines lines = mapLogic(run, printMap("PM", variableField("P", 1, 2, 5)), "HXATXMR");
    // Clearing first performs the empty section, so the data is blanked there and the lines here
    // reset the status items alone. P OF QYZIMAP-PM is the variable's status entry, while P OF PM
    // below is its data. After the items of each variable come the switches of the whole map, with
    // the alarm reset tied to the process QYZINITIALIZE.
    EXPECT_EQ(sectionOf(lines, "QYZSET-MAP-CLEAR-PM"),
              (Lines{at(8, "QYZSET-MAP-CLEAR-PM SECTION."), at(12, "PERFORM QYZSET-MAP-EMPTY-PM"),
                     at(12, "MOVE QYZCLEAR-REQUEST-ADJUNCTS"), at(14, "TO QYZHAST-OUTPUT-STATUS OF P OF QYZIMAP-PM"),
                     at(12, "MOVE QYZCLEAR-MODIFIED"), at(14, "TO QYZHAST-FMOD OF P OF QYZIMAP-PM"),
                     at(12, "MOVE QYZCLEAR-BEEN-MOD"), at(14, "TO QYZHAST-MOD-SWITCH OF P OF QYZIMAP-PM"),
                     at(12, "SET QYZHEB-NOT-MODIFIED OF QYZHEB-MAP TO TRUE"),
                     at(12, "SET QYZHEB-SET-CLEARED OF QYZHEB-MAP TO TRUE"),
                     at(12, "SET QYZHEB-EDIT-NOT-DONE OF QYZHEB-MAP TO TRUE"),
                     at(12, "IF QYZRTS-PRC-NAME EQUAL \"QYZINITIALIZE\""), at(15, "SET QYZHEB-ALARM-RESET TO TRUE"),
                     at(12, "END-IF"), at(12, "SET QYZHEB-NOT-SET-PAGE TO TRUE"),
                     at(12, "MOVE SPACES TO QYZHEB-RSVD OF QYZHEB-MAP."), at(8, "QYZSET-MAP-CLEAR-PM-X.")}));
    // Emptying also moves "Y" to the variable's QYZHAST-AOUT, not just spaces to its data. Since
    // the clear section performs this one, a change here changes clearing as well.
    EXPECT_EQ(sectionOf(lines, "QYZSET-MAP-EMPTY-PM"),
              (Lines{at(8, "QYZSET-MAP-EMPTY-PM SECTION."), at(12, "MOVE SPACES TO P OF PM"),
                     at(12, "MOVE \"Y\" TO QYZHAST-AOUT OF P OF QYZIMAP-PM"), at(12, "CONTINUE."),
                     at(8, "QYZSET-MAP-EMPTY-PM-X.")}));
}

TEST(MapSections, AFieldPastThePrintWidthMovesOnePartPerRow) {
    // The field's data starts behind its attribute byte: 20 bytes from column 70 of the 80.
    ApplWriterRun run;
    const Lines lines = mapLogic(run, printMap("PM", variableField("LONG", 3, 69, 20)), "HXABATCH");
    const Lines print = sectionOf(lines, "QYZPRINT-BATCH-PM");
    // Columns 70 to 80 of row 3 take 11 bytes and the other 9 go to row 4 from column 1, hence the
    // targets 3-70 and 4-1. The data wraps at the map's 80 columns, although the print area is 132
    // wide.
    EXPECT_TRUE(containsBlock(print, Lines{at(12, "MOVE PART-1 OF LONG"), at(16, "OF QYZLAYOUT-PM-SPLTVARS"),
                                           at(14, "TO QYZ-SPLTVAR-PM-3-70"), at(12, "MOVE PART-2 OF LONG"),
                                           at(16, "OF QYZLAYOUT-PM-SPLTVARS"), at(14, "TO QYZ-SPLTVAR-PM-4-1")}))
        << printed(print);
    // Two rows hold all 20 bytes, so a third part would be an error that the block comparison
    // above would not notice.
    EXPECT_EQ(countStarting(print, at(12, "MOVE PART-")), 2u);
    // Printing comes after the moves: the address of the filled layout goes to QYZLINE-PTR and the
    // map's line count to QYZLINE-COUNT before QYZPRINT-BATCH is performed, so the shared section
    // works on this map's lines.
    EXPECT_TRUE(containsBlock(print, Lines{at(12, "CALL \"UXRASADR\" USING QYZLAYOUT-PM"), at(34, "QYZLINE-PTR"),
                                           at(12, "MOVE QYZLINE-PM-COUNT TO QYZLINE-COUNT"),
                                           at(12, "PERFORM QYZPRINT-BATCH."), at(8, "QYZPRINT-BATCH-PM-X.")}));
}

TEST(MapSections, TwoMixedFieldsOnOneRowAreStrungIntoOneLine) {
    ApplWriterRun run;
    const std::string mixed = R"(, "mixed": true)";
    const Lines lines = mapLogic(
        run, printMap("PM", variableField("M1", 2, 5, 6, mixed) + ", " + variableField("M2", 2, 20, 6, mixed)),
        "HXABATCH");
    const Lines print = sectionOf(lines, "QYZPRINT-BATCH-PM");
    EXPECT_EQ(countStarting(print, at(14, "QYZ-PM-2-INCR - 4")), 1u) << printed(print);
    EXPECT_TRUE(containsBlock(print, Lines{at(12, "COMPUTE QYZ-PM-2-LL ="), at(14, "QYZ-PM-2-INCR - 4")}));
    // M1 has its data in columns 6 to 11 and M2 in 21 to 26, which cuts the row into five
    // stretches: before, M1, between, M2 and after. STRING does not pad its target, so
    // QYZ-PM-2-REST must be blanked first or old characters would remain behind the joined text.
    EXPECT_TRUE(containsBlock(print, Lines{at(12, "MOVE SPACES TO QYZ-PM-2-REST"),
                                           at(12, "STRING QYZ-PM-2-PART-1 DELIMITED BY HIGH-VALUES"),
                                           at(14, "QYZ-PM-2-PART-2 DELIMITED BY HIGH-VALUES"),
                                           at(14, "QYZ-PM-2-PART-3 DELIMITED BY HIGH-VALUES"),
                                           at(14, "QYZ-PM-2-PART-4 DELIMITED BY HIGH-VALUES"),
                                           at(14, "QYZ-PM-2-PART-5 DELIMITED BY HIGH-VALUES"),
                                           at(16, "INTO QYZ-PM-2-REST")}));
    // One STRING for the whole row: a second one would start again at the front of QYZ-PM-2-REST
    // and overwrite the first.
    EXPECT_EQ(countStarting(print, at(12, "STRING ")), 1u);
    // Without positions for the shift characters they are counted and as many blanks appended.
    EXPECT_TRUE(containsBlock(print, Lines{at(14, "IF QYZ-PM-MIXVAR-2-6"), at(18, "(QYZPRINT-WORK-IDX) = QYZPRINT-WORK-SO"),
                                           at(18, "OR QYZPRINT-WORK-SI"), at(16, "ADD 1 TO QYZPRINT-WORK-IDX3")}));
    // The STRING copies a part up to its first high-value, so high-values placed from
    // QYZPRINT-WORK-IDX2 on mark where the text ends. The row's length is then reduced to match.
    EXPECT_TRUE(containsBlock(print, Lines{at(12, "MOVE HIGH-VALUES TO QYZ-PM-2-MVC-6"), at(14, "(QYZPRINT-WORK-IDX2)"),
                                           at(12, "COMPUTE QYZ-PM-2-LL ="), at(14, "QYZ-PM-2-LL -"),
                                           at(14, "(13 - QYZPRINT-WORK-IDX2)")}));
}

TEST(MapSections, AMixedFieldOnEachOfTwoRowsEndsEachStringWithItsOwnInto) {
    ApplWriterRun run;
    const std::string mixed = R"(, "mixed": true)";
    // Both fields start in column 5, so the generated names of the two rows differ in the row
    // number alone, 2 or 4.
    const Lines print = sectionOf(
        mapLogic(run, printMap("PM", variableField("M1", 2, 5, 6, mixed) + ", " + variableField("M2", 4, 5, 6, mixed)),
                 "HXABATCH"),
        "QYZPRINT-BATCH-PM");
    // One mixed field makes three parts: before, the field and after. The block spans the end of
    // row 2 and all of row 4's STRING, so it fails if the first statement lacks its INTO or runs
    // on into the second row.
    EXPECT_TRUE(containsBlock(print, Lines{at(14, "QYZ-PM-2-PART-3 DELIMITED BY HIGH-VALUES"), at(16, "INTO QYZ-PM-2-REST"),
                                           at(12, "MOVE SPACES TO QYZ-PM-4-REST"),
                                           at(12, "STRING QYZ-PM-4-PART-1 DELIMITED BY HIGH-VALUES"),
                                           at(14, "QYZ-PM-4-PART-2 DELIMITED BY HIGH-VALUES"),
                                           at(14, "QYZ-PM-4-PART-3 DELIMITED BY HIGH-VALUES"), at(16, "INTO QYZ-PM-4-REST")}))
        << printed(print);
    // Each row works out its length from its own INCR item, one computation for row 2 and one for
    // row 4.
    EXPECT_EQ(countStarting(print, at(14, "QYZ-PM-2-INCR - 4")) + countStarting(print, at(14, "QYZ-PM-4-INCR - 4")), 2u);
}
