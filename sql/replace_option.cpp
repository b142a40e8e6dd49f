// REPLACE: update the row on which the open SETUPD or UPDATE cursor of the record stands; when
// the process names an update process, only through that process's cursor.
#include "model/processes.h"
#include "services/condition.h"
#include "services/module.h"
#include "sql/positioned_change.h"
#include "sql/sql_cursor.h"

namespace {
// Generates the update of the row under an open cursor. A process that names an update process is
// first checked to have a cursor there; then two tests, one for dynamic and one for static
// cursors, tell positionedChange which cursors may be the open one, and a callback writes the
// static UPDATE text with the cursor name it is given.
Module module("ZQNSQREP", "C2");

constexpr Enum_SqlClauseType kTemplateKinds[] = {SqlClauseUpdate, SqlClauseSet};
}  // namespace

void Gex_Process::genSqlReplaceOption(Gex_Appl* appl) const {
    const SqlOptionFrame frame(module, *this, appl, "QYZREPL-");
    const Gex_Process* named = updateProcessName.empty() ? nullptr : updateProcess;
    // The static test below reads the number of the named process's cursor without a null check,
    // so a name that leads to no process or to no cursor has to be reported here.
    if (!updateProcessName.empty() && (named == nullptr || named->sqlCursor == nullptr))
        internalError(module, __LINE__,
                      "Process " + gexName() + " names the update process " + updateProcessName + ", which has no SQL cursor");
    const auto ownerFits = [this, named](const SqlCursor& cursor) {
        return named == nullptr || cursor.process == named;
    };

    genSqlLikeMoves();
    positionedChange(
        frame,
        {.updateProcess = named,
         .missingCursor = {col(14), col(35), col(24), col(36), "BY CONTENT \"C0x02, M0086:1;\""},
         .prepare = {.templateKinds = kTemplateKinds},
         .dynamicCandidate = [ownerFits](const SqlCursor& cursor) { return cursor.process->buildDynSql && ownerFits(cursor); },
         .staticCandidate =
             [this, named](const SqlCursor& cursor) {
                 // The link is tested from both sides: a cursor whose own process names a
                 // different update process is refused, even when this process names none.
                 const Gex_Process& owner = *cursor.process;
                 return !owner.buildDynSql && (named == nullptr || cursor.number == named->sqlCursor->number) &&
                        (owner.updateProcess == nullptr || owner.updateProcess == this);
             },
         .setValues = true,
         .staticStatement =
             [this](const AString& cursorName) {
                 codeLine(module, __LINE__, col(16), "UPDATE");
                 staticClause(*this, SqlClauseUpdate, 18);
                 codeLine(module, __LINE__, col(16), "SET");
                 staticClause(*this, SqlClauseSet, 18);
                 codeLine(module, __LINE__, col(16), "WHERE CURRENT OF " + cursorName);
             },
         .command = "UPDATE"});
}
