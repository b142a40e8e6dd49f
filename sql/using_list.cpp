// The USING list of a prepared statement: the host variables that are parameter markers, each
// with its indicator, on one code line at the caller's indent.
#include "model/processes.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "sql/sql_host_var.h"
#include "sql/sql_statement.h"

namespace {
Module module("ZQNSQUSG", "A1");
}  // namespace

void Gex_Process::genSqlUsingList(Enum_SqlClauseType type) const {
    const SqlClause* clause = findClause(sqlStatement.get(), type);
    if (clause == nullptr) return;
    bool started = false;
    for (const SqlHostVar* variable : objects<SqlHostVar>(clause->hostVars)) {
        if (variable->isTableNameVar) continue;
        if (!started) {
            gen.Code(module, __LINE__) << "USING ";
            started = true;
        } else {
            gen << ", ";
        }
        gen << variable->sqlNameWithIndicator(type);
    }
    if (started) gen.endLine();
}
