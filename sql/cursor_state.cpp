/*
 * Decides from the process and record lists which SQL row records need cursor state, so that the
 * code writing the blocks and the code testing them can agree.
 */
#include "sql/cursor_state.h"

#include <unordered_set>

#include "model/application.h"
#include "model/processes.h"
#include "model/records.h"

std::vector<const Gex_Record*> recordsWithCursorBlocks() {
    std::unordered_set<const Gex_Record*> changed;
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll))
        if (process->record != nullptr && (process->procOption == OptREPLACE || process->procOption == OptDELETE))
            changed.insert(process->record);
    // The set only answers membership; walking the record list gives a stable order and lists a
    // record once however many processes change it.
    std::vector<const Gex_Record*> found;
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list))
        if (record->recordType == RecSQLROW && (record->sqlCursors.count > 0 || changed.count(record) != 0))
            found.push_back(record);
    return found;
}

bool hasCursorBlocks(const Gex_Appl& appl) {
    return appl.hasSQLCursors || appl.requiresSQLPREPARE || !recordsWithCursorBlocks().empty();
}
