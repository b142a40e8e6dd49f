// The sections that end a mapping program: QYZGOBACK returns to the caller, QYZTERMINATE closes
// the print maps and frees the line-count table of the programs that keep one, and the forms
// that write print files themselves get QYZSCHEDULE-MSP-FOR-CLEANUP, which asks the run-time to
// call the program once more at the end of the run.
#include <cstdint>
#include <ostream>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPTRM", "C0");

constexpr unsigned long kGobackComment = 336;
constexpr unsigned long kTerminateComment = 112;
constexpr unsigned long kCleanupComment = 338;

// The condition of the rows: the program keeps a line-count table.
constexpr std::uint32_t kLineCountTable = 1;

constexpr Row kGobackRows[] = {
    {col(8), "QYZGOBACK SECTION."},
    {col(12), "MOVE QYZCALLER TO QYZRTS-PGM-NAME"},
    {col(12), "GOBACK."},
    {col(0), ""},
};
constexpr Row kTerminateRows[] = {
    {col(8), "QYZTERMINATE SECTION."},
    {col(12), "SET QYZMSP-IN-TERMINATE TO TRUE"},
    {col(12), "IF QYZRTS-CATASTROPHIC"},
    {col(14), "GO TO QYZGOBACK"},
    {col(12), "END-IF"},
    {col(12), "PERFORM QYZCLOSE-ALL-PRT-MAPS"},
    {Targets::all, kLineCountTable, col(12), "IF ADDRESS OF QYZLINECNT-TABLE NOT = NULL"},
    {Targets::all, kLineCountTable, col(14), "SET QYZRTS-MEM-LOCATION TO ADDRESS OF QYZLINECNT-TABLE"},
    {Targets::all, kLineCountTable, col(14), "MOVE QYZLINECNT-HANDLE TO QYZRTS-MEM-HANDLE"},
    {Targets::all, kLineCountTable, col(14), "PERFORM QYZFREE-LINECNT"},
    {Targets::all, kLineCountTable, col(14), "SET ADDRESS OF QYZLINECNT-TABLE TO NULL"},
    {Targets::all, kLineCountTable, col(14), "SET QYZRTS-PRT-DEST-PTR TO NULL"},
    {Targets::all, kLineCountTable, col(12), "END-IF"},
    {col(12), "MOVE QYZCALLER TO QYZRTS-PGM-NAME"},
    {col(12), "SET QYZMSP-NOT-IN-TERMINATE TO TRUE"},
    {col(12), "GOBACK."},
    {col(0), ""},
};
constexpr Row kCleanupRows[] = {
    {col(8), "QYZSCHEDULE-MSP-FOR-CLEANUP SECTION."},
    {col(12), "SET QYZRTS-DYNAMIC-CALL TO TRUE"},
    {col(12), "SET QYZRTS-CALL-MSP TO TRUE"},
    {col(12), "MOVE QYZRTS-SCHEDULE TO QYZRTS-SVCS-NUM"},
    {col(12), "CALL \"{service}\" USING QYZRTS-CONTROL-BLOCK"},
    {col(44), "QYZRTS-REQUEST-BLOCK"},
    {Targets::rxmds, 0, col(38), "BY CONTENT \"4\" \"5\""},
    {col(12), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(14), "GO TO QYZTERMINATE"},
    {col(12), "END-IF"},
    {col(12), "SET QYZCLEANUP-SCHEDULED TO TRUE."},
    {col(8), "QYZSCHEDULE-MSP-FOR-CLEANUP-X."},
    {col(12), "EXIT."},
    {col(0), ""},
};
}  // namespace

void Task_GenMapGroup::genMspTermination() const {
    ZQN_TRACE(module, 1) << "Task_GenMapGroup::genMspTermination()" << std::endl;
    sectionHead(module, __LINE__, kGobackComment);
    writeRows(module, kGobackRows);
    sectionHead(module, __LINE__, kTerminateComment);
    writeRows(module, kTerminateRows, {}, keepsLineCountTable(*this) ? kLineCountTable : 0);
    if (mspKind() == MspMessageQueue) return;
    sectionHead(module, __LINE__, kCleanupComment);
    const Fill fills[] = {{"service", taskSet.uxrSVC}};
    writeRows(module, kCleanupRows, fills);
}
