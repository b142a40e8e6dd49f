// DELETE: delete the row on which the open SETUPD or UPDATE cursor of the record stands.
#include "model/processes.h"
#include "services/module.h"
#include "sql/positioned_change.h"
#include "sql/sql_cursor.h"

namespace {
Module module("ZQNSQDEL", "C1");

constexpr Enum_SqlClauseType kTemplateKinds[] = {SqlClauseDeleteFrom};
}  // namespace

// Supplies the DELETE parts to the shared sequence. The two candidate tests are complements, and
// they look at the process that owns the cursor, not at this one: a cursor whose owner builds its
// statement per execution goes to the prepared form, any other to the static form.
void Gex_Process::genSqlDeleteOption(Gex_Appl* appl) const {
    const SqlOptionFrame frame(module, *this, appl, "QYZDEL-");
    positionedChange(
        frame,
        {.updateProcess = nullptr,
         .missingCursor = {col(14), col(36), col(24), col(46), "BY CONTENT  \"C0x02, M0086:1;\""},
         .prepare = {.templateKinds = kTemplateKinds, .twoLineTest = false, .goToColumn = col(18)},
         .dynamicCandidate = [](const SqlCursor& cursor) { return cursor.process->buildDynSql; },
         .staticCandidate = [](const SqlCursor& cursor) { return !cursor.process->buildDynSql; },
         .setValues = false,
         .staticStatement =
             [this](const AString& cursorName) {
                 codeLine(module, __LINE__, col(16), "DELETE FROM");
                 staticClause(*this, SqlClauseDeleteFrom, 18);
                 // The name must match the one in the cursor's DECLARE, which comes from the same
                 // Name call.
                 codeLine(module, __LINE__, col(16), "WHERE CURRENT OF " + cursorName);
             },
         .command = "DELETE"});
}
