// The moves of host values into the text template of a dynamically built statement: the value
// field of each host variable that is sent as text, and the decimal point in place of the
// decimal comma of a packed value where the template declares that field.
#include "model/processes.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "sql/sql_host_var.h"
#include "sql/sql_statement.h"

namespace {
Module module("ZQNSQDYN", "E0");
}  // namespace

void Gex_Process::genSqlTemplateMoves(Enum_SqlClauseType type) const {
    const SqlClause* clause = findClause(sqlStatement.get(), type);
    if (clause == nullptr) return;
    const AString field = "QYZTPL-" + genName();
    for (const SqlHostVar* variable : objects<SqlHostVar>(clause->hostVars)) {
        // A SET value of a dynamic statement stays a parameter marker unless it names the table.
        if (!variable->isTableNameVar && (type == SqlClauseSet || !buildDynSql)) continue;
        const AString k(variable->number);
        codeLine(module, __LINE__, col(12), "MOVE " + variable->hostItemName() + " TO " + field + "-V" + k);
        if (templateHasSeparatorField(*variable)) codeLine(module, __LINE__, col(12), "MOVE \".\" TO " + field + "-C" + k);
    }
}
