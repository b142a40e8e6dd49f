// The length requests before a statement for the host variables whose values are varying: the
// varying columns of SQL row records, and the standins declared as length and data pairs.
#include "model/processes.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "sql/sqi_requests.h"
#include "sql/sql_host_var.h"
#include "sql/sql_standin.h"
#include "sql/sql_statement.h"

namespace {
Module module("ZQNSQLEN", "A1");
}  // namespace

void Gex_Process::genSqlLengthRequests(Enum_SqlClauseType type) const {
    const SqlClause* clause = findClause(sqlStatement.get(), type);
    if (clause == nullptr) return;
    for (const SqlHostVar* variable : objects<SqlHostVar>(clause->hostVars)) {
        if (variable->isTableNameVar) continue;
        const StandinSqlHostVar* standin = variable->standin;
        if (standin == nullptr) {
            const unsigned char sqlClass = sqlClassOf(*variable);
            if (sqlClass != 1 && sqlClass != 2) continue;
            codeLine(module, __LINE__, col(12),
                     "MOVE LENGTH OF QYZSQL-VAR-DATA OF " + variable->cobolName() + " TO QYZRTS-SQI-CHARS");
            sqiRequest(module, __LINE__, col(12), sqlClass == 2, "QYZRTS-LEN-SQL-ITEM", variable->cobolName());
        } else if (standin->isVarChar) {
            codeLine(module, __LINE__, col(12), "MOVE LENGTH OF " + variable->cobolName() + " TO QYZRTS-SQI-CHARS");
            sqiRequest(module, __LINE__, col(12), standin->dataType != TypeCHA, "QYZRTS-LEN-SQL-ITEM",
                       SqlHostVar::tempName(*standin, variable->standinInstance));
        }
    }
}
