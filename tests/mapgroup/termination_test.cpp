// The sections that end a mapping program: the return, the termination that frees the
// line-count table of the programs that keep one, and the clean-up scheduling of the forms that
// write print files, with the extra arguments of RXMDS.
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
Lines termination(ApplWriterRun& run, const std::string& target, Enum_MspKind kind,
                  const std::string& controlFields = std::string()) {
    ApplRunOptions options = on(target);
    options.controlFields = controlFields;
    return lines(run, members(printMap("PM", variableField("P", 1, 2, 5))),
                 [](Task_GenMapGroup& task) { task.genMspTermination(); }, options, {"PAYGRP", kind});
}

const Lines kGoback{at(8, "QYZGOBACK SECTION."), at(12, "MOVE QYZCALLER TO QYZRTS-PGM-NAME"), at(12, "GOBACK."), ""};
const Lines kTerminateStart{at(8, "QYZTERMINATE SECTION."), at(12, "SET QYZMSP-IN-TERMINATE TO TRUE"),
                            at(12, "IF QYZRTS-CATASTROPHIC"), at(14, "GO TO QYZGOBACK"), at(12, "END-IF"),
                            at(12, "PERFORM QYZCLOSE-ALL-PRT-MAPS")};
const Lines kFreeLineCounts{at(12, "IF ADDRESS OF QYZLINECNT-TABLE NOT = NULL"),
                            at(14, "SET QYZRTS-MEM-LOCATION TO ADDRESS OF QYZLINECNT-TABLE"),
                            at(14, "MOVE QYZLINECNT-HANDLE TO QYZRTS-MEM-HANDLE"),
                            at(14, "PERFORM QYZFREE-LINECNT"),
                            at(14, "SET ADDRESS OF QYZLINECNT-TABLE TO NULL"),
                            at(14, "SET QYZRTS-PRT-DEST-PTR TO NULL"),
                            at(12, "END-IF")};
const Lines kTerminateEnd{at(12, "MOVE QYZCALLER TO QYZRTS-PGM-NAME"), at(12, "SET QYZMSP-NOT-IN-TERMINATE TO TRUE"),
                          at(12, "GOBACK."), ""};
Lines cleanup(const std::string& service, const Lines& extra) {
    return Lines{at(8, "QYZSCHEDULE-MSP-FOR-CLEANUP SECTION."), at(12, "SET QYZRTS-DYNAMIC-CALL TO TRUE"),
                 at(12, "SET QYZRTS-CALL-MSP TO TRUE"), at(12, "MOVE QYZRTS-SCHEDULE TO QYZRTS-SVCS-NUM"),
                 at(12, "CALL \"" + service + "\" USING QYZRTS-CONTROL-BLOCK"), at(44, "QYZRTS-REQUEST-BLOCK")} +
           extra +
           Lines{at(12, "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"), at(14, "GO TO QYZTERMINATE"),
                 at(12, "END-IF"), at(12, "SET QYZCLEANUP-SCHEDULED TO TRUE."),
                 at(8, "QYZSCHEDULE-MSP-FOR-CLEANUP-X."), at(12, "EXIT."), ""};
}
}  // namespace

TEST(Termination, TheMessageQueueFormFreesItsLineCountsAndSchedulesNoCleanUp) {
    ApplWriterRun run;
    EXPECT_EQ(termination(run, "HXABATCH", MspMessageQueue), kGoback + kTerminateStart + kFreeLineCounts + kTerminateEnd);
}

TEST(Termination, OtherFormsFreeLineCountsOnlyWithLsqfFilesAndScheduleTheirCleanUp) {
    ApplWriterRun run;
    EXPECT_EQ(termination(run, "HXABATCH", MspBatchFile),
              kGoback + kTerminateStart + kTerminateEnd + cleanup("UXRRSVCS", {}));
    EXPECT_EQ(termination(run, "HXABATCH", MspBatchFile, R"(, "genMspLsqf": true)"),
              kGoback + kTerminateStart + kFreeLineCounts + kTerminateEnd + cleanup("UXRRSVCS", {}));
}

TEST(Termination, OnRxmdsTheCleanUpCallCarriesTwoMoreArguments) {
    ApplWriterRun run;
    EXPECT_EQ(termination(run, "RXMDS", MspGeneral),
              kGoback + kTerminateStart + kTerminateEnd + cleanup("JXVRSVCS", {at(38, "BY CONTENT \"4\" \"5\"")}));
}
