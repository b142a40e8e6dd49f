// The unit of the generation routines the statements share: the lines it writes carry its tag.
#pragma once

class Module;
extern Module statementGenerationUnit;
