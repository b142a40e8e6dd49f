// One section per SQL row record that closes whichever of the record's cursors is open, sets the
// record's cursor state back to closed and reports the close to the SQL error routine; the SQL
// status goes to the record's status area when the running option is CLOSE or the close failed.
#include "driver/tasks.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "sql/cursor_state.h"
#include "sql/sql_cursor.h"

namespace {
Module module("ZQNSQCLO", "C0");

constexpr unsigned long kCloseComment = 402;

constexpr Row kHeadRows[] = {
    {col(8), "QYZCLOSCU-{r} SECTION."},
    {col(12), "MOVE SPACES TO QYZCRS-{r}-TYP"},
    {col(12), "IF QYZCRS-{r}-CLOS"},
    {col(14), "GO TO QYZCLOSCU-{r}-X"},
    {col(12), "END-IF"},
};

constexpr Row kTailRows[] = {
    {col(12), "SET QYZCRS-{r}-CLOS TO TRUE"},
    {col(12), "MOVE \"CLOSE\" TO QYZRTS-SQL-COMMAND"},
    {col(12), "PERFORM QYZSQL-ERROR-ROUTINE"},
    {col(12), "IF QYZRTS-PRC-OPT = \"CLOSE\""},
    {col(14), "OR (SQLCODE NOT = 0 AND QYZSQCOD = 0)"},
    {col(14), "MOVE SQLCA TO QYZSQLCA"},
    {col(14), "MOVE QYZRTS-SQLERR-STATUS TO QYZSTA-{r}-RC"},
    {col(12), "END-IF."},
    {col(9), "QYZCLOSCU-{r}-X."},
    {col(12), "EXIT."},
};
}  // namespace

void Task_GenAppl::genSqlCloseCursors() const {
    Gex_Appl* appl = &applInWriting();
    for (const Gex_Record* record : recordsWithCursorBlocks()) {
        const AString r = record->genName();
        const Fill fills[] = {{"r", r}};
        sectionHead(module, __LINE__, kCloseComment, record->gexName());
        writeRows(module, kHeadRows, fills);
        for (const SqlCursor* cursor : objects<SqlCursor>(record->sqlCursors)) {
            codeLine(module, __LINE__, col(12), "IF QYZCRS-" + r + "-ID = " + AString(cursor->number));
            cursor->process->genSqlRebindLoopBegin(appl);
            codeLine(module, __LINE__, col(14), "EXEC SQL");
            codeLine(module, __LINE__, col(16), "CLOSE " + cursor->Name(appl));
            codeLine(module, __LINE__, col(14), "END-EXEC");
            cursor->process->genSqlRebindLoopEnd(appl);
            codeLine(module, __LINE__, col(12), "END-IF");
        }
        writeRows(module, kTailRows, fills);
    }
}
