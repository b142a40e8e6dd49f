/*
 * Finds and deletes the clause records of a statement; deleting a clause also deletes its tokens
 * and host variables, so pointers to them must not be kept beyond clearClauses.
 */
#include "sql/sql_statement.h"

#include "services/module.h"
#include "sql/sql_host_var.h"
#include "sql/sql_unit.h"

Module sqlModelUnit("ZQNMBSQL", "G0");

SqlClause::~SqlClause() {
    deleteObjects<SqlToken>(tokens);
    deleteObjects<SqlHostVar>(hostVars);
}

SqlStatement::~SqlStatement() = default;

const SqlClause* SqlStatement::findClause(Enum_SqlClauseType type) const {
    for (const SqlClause* clause : objects<SqlClause>(clauses))
        if (clause->type == type) return clause;
    return nullptr;
}

void SqlStatement::clearClauses() { deleteObjects<SqlClause>(clauses); }
