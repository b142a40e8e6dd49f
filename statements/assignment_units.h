// The two units of the assignment statement: its analysis (resolution and the facts it records)
// and its generation (the container assignment and the arithmetic).
#pragma once

class Module;
extern Module assignmentAnalysisUnit;    // ZQNPSASN
extern Module assignmentGenerationUnit;  // ZQNPGASN
