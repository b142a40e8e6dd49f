// The row-control sections of a mapping program: the four every form gets, the line-count,
// form-feed and skipped-lines sections of the forms that write print lines themselves, and none
// at all for a group without print maps.
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
Lines rowControl(ApplWriterRun& run, const std::string& maps, Enum_MspKind kind,
                 const std::string& commentLevel = "MINIMUM") {
    return lines(run, members(maps), [](Task_GenMapGroup& task) { task.genMspRowControl(); },
                 on("HXABATCH", commentLevel), {"PAYGRP", kind});
}
const std::string kPrintMap = printMap("PM", variableField("P", 1, 2, 5));

Lines section(const std::string& name, const Lines& body) {
    return Lines{at(8, name + " SECTION.")} + body + Lines{at(8, name + "-X."), at(12, "EXIT."), ""};
}
const Lines kEveryForm =
    section("QYZADJUST-CURRENT-ROW-COUNT",
            {at(12, "EVALUATE TRUE"), at(14, "WHEN QYZPRINT-LAST-LINE-PRINTED = QYZMPC-DEV-ROWS"),
             at(16, "SET QYZPRINT-DEV-FULL TO TRUE"), at(14, "WHEN QYZPRINT-LAST-LINE-PRINTED > QYZMPC-DEV-ROWS"),
             at(16, "SUBTRACT QYZMPC-DEV-ROWS FROM QYZPRINT-LAST-LINE-PRINTED"), at(12, "END-EVALUATE.")}) +
    section("QYZCOMPUTE-REMAINING-FLOAT",
            {at(12, "COMPUTE QYZFLOAT-AREA-REMAINING ="), at(19, "(QYZMGC-FLT-AREA-ST-ROW +"),
             at(20, "QYZMGC-FLT-AREA-DEPTH - 1) -"), at(20, "QYZPRINT-LAST-LINE-PRINTED.")}) +
    section("QYZCALC-SKIP-TO-FLOAT-START",
            {at(12, "COMPUTE QYZPRINT-SKIP-COUNT ="), at(20, "QYZMGC-FLT-AREA-ST-ROW  -"),
             at(20, "QYZPRINT-LAST-LINE-PRINTED -"), at(20, "1.")}) +
    section("QYZCALC-SKIP-TO-MAP-START", {at(12, "COMPUTE QYZPRINT-SKIP-COUNT ="), at(20, "QYZMPC-ST-ROW -"),
                                          at(20, "QYZPRINT-LAST-LINE-PRINTED -"), at(20, "1.")});

// A case of the skipped-lines section.
Lines skipCase(const std::string& current, const std::string& skipped, const std::string& next, unsigned n) {
    return {at(14, "WHEN QYZLINE-BUFFER-ASA = " + current + " AND"), at(19, "QYZPRINT-SKIP-LINE-ASA = " + skipped),
            at(16, "MOVE " + next + " TO QYZLINE-BUFFER-ASA"),
            at(16, "SUBTRACT +" + std::to_string(n) + " FROM QYZPRINT-SKIP-COUNT")};
}
}  // namespace

TEST(RowControl, TheMessageQueueFormGetsTheFourSectionsOfEveryForm) {
    ApplWriterRun run;
    EXPECT_EQ(rowControl(run, kPrintMap, MspMessageQueue), kEveryForm);
}

TEST(RowControl, FormsThatWritePrintLinesCountLinesAndAdjustCarriageControl) {
    ApplWriterRun run;
    const Lines increment = section(
        "QYZINCREMENT-LINE-COUNT",
        {at(14, "EVALUATE TRUE"), at(16, "WHEN QYZLINE-BUFFER-ASA = SPACES"), at(18, "ADD +1 TO QYZPRINT-LAST-LINE-PRINTED"),
         at(16, "WHEN QYZLINE-BUFFER-ASA = \"0\""), at(18, "ADD +2 TO QYZPRINT-LAST-LINE-PRINTED"),
         at(16, "WHEN QYZLINE-BUFFER-ASA = \"-\""), at(18, "ADD +3 TO QYZPRINT-LAST-LINE-PRINTED"),
         at(14, "END-EVALUATE.")});
    const Lines formFeed =
        section("QYZADJ-NEXT-CC-FOR-FORM-FEED",
                {at(12, "EVALUATE TRUE"), at(14, "WHEN QYZLINE-BUFFER-ASA = SPACES"),
                 at(16, "MOVE \"+\" TO QYZLINE-BUFFER-ASA"), at(14, "WHEN QYZLINE-BUFFER-ASA = \"0\""),
                 at(16, "MOVE SPACE TO QYZLINE-BUFFER-ASA"), at(14, "WHEN QYZLINE-BUFFER-ASA = \"-\""),
                 at(16, "MOVE \"0\" TO QYZLINE-BUFFER-ASA"), at(14, "WHEN OTHER"),
                 at(16, "MOVE \"+\" TO QYZLINE-BUFFER-ASA"), at(12, "END-EVALUATE.")});
    const Lines skipped = Lines{at(8, "QYZADJ-CC-FOR-SKIPPED-LINES SECTION."), at(12, "EVALUATE TRUE")} +
                          skipCase("\"0\"", "SPACE", "\"-\"", 1) + skipCase("SPACE", "SPACE", "\"0\"", 1) +
                          skipCase("SPACE", "\"0\"", "\"-\"", 2) + skipCase("\"+\"", "SPACE", "SPACE", 1) +
                          skipCase("\"+\"", "\"0\"", "\"0\"", 2) + skipCase("\"+\"", "\"-\"", "\"-\"", 3) +
                          Lines{at(12, "END-EVALUATE."), at(8, "QYZADJ-CC-FOR-SKIPPED-LINES-X."), at(12, "EXIT.")};
    for (Enum_MspKind kind : {MspBatchFile, MspGeneral})
        EXPECT_EQ(rowControl(run, kPrintMap, kind), kEveryForm + increment + formFeed + skipped) << int(kind);
}

TEST(RowControl, EachSectionButTheSkippedLinesOneHasItsCommentBlock) {
    ApplWriterRun run;
    const Lines lines = rowControl(run, kPrintMap, MspGeneral, "STATEMENTS");
    const std::string separator = "      *" + std::string(65, '-');
    EXPECT_TRUE(containsBlock(lines, Lines{separator, comment("Adjust the current row count"), separator,
                                           at(8, "QYZADJUST-CURRENT-ROW-COUNT SECTION.")}));
    EXPECT_TRUE(containsBlock(lines, Lines{"", at(8, "QYZADJ-CC-FOR-SKIPPED-LINES SECTION.")}));
}

TEST(RowControl, AGroupWithoutPrintMapsGetsNone) {
    ApplWriterRun run;
    EXPECT_EQ(rowControl(run, terminalMap("TM", variableField("T", 1, 2, 5)), MspGeneral), Lines{});
}
