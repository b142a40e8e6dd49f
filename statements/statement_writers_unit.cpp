/*
 * Defines the one Module object the shared statement writers put their lines under.
 */
#include "statements/statement_writers_unit.h"

#include "services/module.h"

Module statementGenerationUnit("ZQNPGSTM", "C5");
