#include "sql/sql_statement.h"

#include "services/module.h"
#include "sql/sql_unit.h"

Module sqlModelUnit("ZQNMBSQL", "G0");

SqlStatement::~SqlStatement() { deleteNodes(clauses); }
