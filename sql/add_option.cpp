// ADD: insert a row into the SQL row record's table, as static SQL, or through the statement
// prepared from its template when the table is named by a host variable.
#include <vector>

#include "model/processes.h"
#include "services/module.h"
#include "sql/sql_option_frame.h"
#include "sql/sql_statement.h"

namespace {
Module module("ZQNSQADD", "A2");

// Every clause of the statement fills the template, in statement order.
std::vector<Enum_SqlClauseType> statementKinds(const Gex_Process& process) {
    std::vector<Enum_SqlClauseType> kinds;
    for (const SqlClause* clause : objects<SqlClause>(process.sqlStatement->clauses)) kinds.push_back(clause->type);
    return kinds;
}
}  // namespace

void Gex_Process::genSqlAddOption(Gex_Appl* appl) const {
    const SqlOptionFrame frame(module, *this, appl, "QYZADD-");
    if (hasHostVarTableName) {
        const std::vector<Enum_SqlClauseType> kinds = statementKinds(*this);
        prepareOnce(frame, {.templateKinds = kinds});
    }
    hostVarMoves(*this, {SqlClauseValues});
    inRebindLoop(frame, [&] {
        codeLine(module, __LINE__, col(12), "EXEC SQL");
        if (hasHostVarTableName) {
            codeLine(module, __LINE__, col(14), "EXECUTE " + frame.statement);
            staticClauseUsing(*this, SqlClauseValues, 16);
        } else {
            codeLine(module, __LINE__, col(14), "INSERT INTO");
            staticClause(*this, SqlClauseInsertInto, 16);
            codeLine(module, __LINE__, col(14), "VALUES");
            staticClause(*this, SqlClauseValues, 16);
        }
        codeLine(module, __LINE__, col(12), "END-EXEC");
    });
    statusLines(frame, col(12), "INSERT");
    exitParagraph(frame, true);
}
