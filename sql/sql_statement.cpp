#include "sql/sql_statement.h"

#include "services/module.h"

namespace {
Module module("ZQNMBSQL", "G0");
}  // namespace

SqlStatement::~SqlStatement() { deleteNodes(clauses); }
