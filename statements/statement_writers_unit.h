// The unit the shared statement writers write under (source comments, conditions, IS and NOT
// tests, IN tests and converted compares, numeric temporaries, moves): their lines carry its tag.
#pragma once

class Module;
extern Module statementGenerationUnit;
