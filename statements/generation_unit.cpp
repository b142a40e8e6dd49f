/*
 * Defines the module object that the statements' shared generation routines use.
 */
#include "statements/generation_unit.h"

#include "services/module.h"

Module statementGenerationUnit("ZQNPGSTM", "C5");
