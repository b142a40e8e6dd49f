// The return codes of the processes that execute a free SQL statement (SQLEXEC without an object
// record): one item per process with the condition names that the option's status lines test.
// A process on an SQL row record keeps its codes in the record's status area instead.
#include "driver/tasks.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/program_lines.h"

namespace {
Module module("ZQNSQSTA", "A0");

// The code item and its condition names; the lines in column 40 go on with the values of the
// condition name above them.
constexpr Row kStatusRows[] = {
    {col(12), "05  QYZSTA-{p}-RC    ", "PIC S9(2)."},
    {col(14), "88 QYZSTA-{p}-OK   ", "VALUE 00."},
    {col(14), "88  QYZSTA-{p}-ERR ", "VALUES ARE"},
    {col(40), "-99 THRU -01"},
    {col(40), "01 THRU 99."},
    {col(14), "88  QYZSTA-{p}-SFT ", "VALUES ARE"},
    {col(40), "01 THRU 99."},
    {col(14), "88  QYZSTA-{p}-DED ", "VALUE -01."},
    {col(14), "88  QYZSTA-{p}-NRF ", "VALUE 04."},
    {col(14), "88  QYZSTA-{p}-UNQ ", "VALUE -05."},
    {col(14), "88  QYZSTA-{p}-DUP ", "VALUE -05."},
    {col(14), "88  QYZSTA-{p}-HRD ", "VALUES ARE"},
    {col(40), "-99 THRU -01."},
};
}  // namespace

void Task_GenAppl::genSqlStatusBlock() const {
    bool first = true;
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll)) {
        if (process->procOption != OptSQLEXEC || process->record != nullptr) continue;
        if (first) codeLine(module, __LINE__, col(8), "01  QYZSTATUS-PROCESS-RETURN-CODES.");
        first = false;
        const Fill fills[] = {{"p", process->genName()}};
        writeRows(module, kStatusRows, fills);
    }
}
