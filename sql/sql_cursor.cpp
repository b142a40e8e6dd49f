/*
 * Makes and names the SQL cursors of processes. A new cursor takes its number from the list of
 * cursors its record already holds, joins that list, and passes to the process; its name is later
 * built from the record's row number, so the record must stay attached to the process.
 */
#include "sql/sql_cursor.h"

#include "model/application.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "sql/sql_statement.h"
#include "sql/sql_unit.h"

std::uint32_t SqlCursor::labelNumber = 0;

namespace {
Module& module = sqlModelUnit;

ProgramValue cursorLabelsForProgram(SqlCursor::labelNumber, 0);

// The process's object record, which numbers its cursors; checked before anything is changed.
Gex_Record& cursorRecord(const Gex_Process& process) {
    if (process.record == nullptr)
        internalError(module, __LINE__, "Process " + process.name() + " has no object record for its SQL cursor");
    if (process.sqlCursor != nullptr) internalError(module, __LINE__, "Process " + process.name() + " has an SQL cursor already");
    return *process.record;
}

AString threeDigits(std::uint32_t number) { return AString(number).rightJustify(3, '0'); }
}  // namespace

SqlCursor& SqlCursor::makeFor(Gex_Process& process) { return *new SqlCursor(process); }

// Everything that can fail is checked before the process takes the cursor over.
SqlCursor::SqlCursor(Gex_Process& owner)
    : process(&owner), number(static_cast<std::uint32_t>(cursorRecord(owner).sqlCursors.count) + 1) {
    // The checks in cursorRecord have run in the initialiser list, so the record exists here. The
    // number was also taken before this cursor joined the list: with two cursors there, this one
    // is 3. Adding it first would shift the numbering.
    Gex_Record& record = *owner.record;
    if (number == 1) record.sqlRowNumber = ++Gex_Record::_numberOfSqlRows;
    record.addSqlCursor(this);
    owner.sqlCursor.reset(this);
}

AString SqlCursor::Name(const Gex_Appl* appl) const {
    if (appl == nullptr) internalError(module, __LINE__, "No application for the SQL cursor name of process " + process->name());
    if (process->record == nullptr)
        internalError(module, __LINE__, "Process " + process->name() + " has lost the object record of its SQL cursor");
    // Row number 2 and cursor number 1 give QYZ002001 followed by the application's name.
    return AString("QYZ") + threeDigits(process->record->sqlRowNumber) + threeDigits(number) + appl->name();
}

bool namesUpdateColumns(const Gex_Process& process) {
    const SqlClause* columns = findClause(process.sqlStatement.get(), SqlClauseForUpdateOf);
    return columns != nullptr && columns->tokens.count > 0;
}
