// The cursor state blocks of the SQL row records: which cursor of a record is open and what kind
// of option opened it, for the options that open, use and close the record's cursors; and the
// status of the program's prepared statements.
#include "driver/tasks.h"
#include "model/application.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "sql/cursor_state.h"

namespace {
Module module("ZQNSQCUR", "A1");

constexpr unsigned long kBlocksComment = 406;
constexpr unsigned long kPrepareComment = 407;
constexpr unsigned long kRecordComment = 408;

// The 01 level opens the group, so these rows must be written before the 02 items of the prepare
// status and of the records, which become its members.
constexpr Row kGroupRows[] = {
    {col(8), "01  QYZCRS-CURSOR-BLOCKS."},
    {col(12), "02  QYZCRS-ID", "PIC X(8)."},
    {col(12), "02  QYZCRS-CNT", "PIC S9(4) ", ClauseEnd::binary},
};

// One block per record, {r} standing for the record's generated name. ID holds the number of the
// open cursor and 0 means closed, so CLOS is a condition on ID while the other conditions test the
// four letters in TYP.
constexpr Row kRecordRows[] = {
    {col(12), "02  QYZCRS-{r}-CB."},
    {col(14), "05  QYZCRS-{r}-TYP    ", "PIC X(4)."},
    {col(16), "88  QYZCRS-{r}-SETI ", "VALUE \"SETI\"."},
    {col(16), "88  QYZCRS-{r}-SETU ", "VALUE \"SETU\"."},
    {col(16), "88  QYZCRS-{r}-SIWH ", "VALUE \"SIWH\"."},
    {col(16), "88  QYZCRS-{r}-SUWH ", "VALUE \"SUWH\"."},
    {col(16), "88  QYZCRS-{r}-UPDT ", "VALUE \"UPDT\"."},
    {col(16), "88  QYZCRS-{r}-INQU ", "VALUE \"INQU\"."},
    {col(14), "05  QYZCRS-{r}-ID     ", "PIC S9(4) ", ClauseEnd::binary},
    {col(16), "88  QYZCRS-{r}-CLOS ", "VALUE 0."},
};

// Adds the status item to the group already begun. The section QYZPRP-RESET-ALL-PREPARES sets the
// NOT-DESTROYED condition, which puts "PREP" in the item; spaces there read as destroyed.
void preparedStatementStatus() {
    sectionHead(module, __LINE__, kPrepareComment);
    codeLine(module, __LINE__, col(12), "02  QYZPRP-PREP-STATUS", "PIC X(4).");
    gen.Code(module, __LINE__) << col(14) << "88  QYZPRP-PREP-DESTROYED" << GenTab(44) << "VALUE SPACES.";
    gen.endLine();
    codeLine(module, __LINE__, col(14), "88  QYZPRP-PREP-NOT-DESTROYED VALUE \"PREP\".");
    codeLine(module, __LINE__, col(12), "02  FILLER", "PIC X(2).");
}
}  // namespace

void Task_GenAppl::genSqlCursorBlocks() const {
    // The same predicate admits programs that only prepare statements or only have cursors, so the
    // group can be written with no record block in it.
    if (!hasCursorBlocks(applInWriting())) return;
    sectionHead(module, __LINE__, kBlocksComment);
    writeRows(module, kGroupRows);
    if (applInWriting().requiresSQLPREPARE) preparedStatementStatus();
    for (const Gex_Record* record : recordsWithCursorBlocks()) {
        sectionHead(module, __LINE__, kRecordComment, record->genName());
        // The rows carry the name in every item, which keeps the items of two records distinct
        // within the one group.
        const Fill fills[] = {{"r", record->genName()}};
        writeRows(module, kRecordRows, fills);
    }
}
