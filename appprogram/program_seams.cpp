// The writers of the application program's pieces that are not generated yet. genProgram calls
// each where its piece belongs and under its condition; each writes nothing so far and only
// traces that it was reached, so that a trace of a run shows which pieces a program still lacks.
#include <ostream>

#include "driver/tasks.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/files.h"
#include "services/module.h"

namespace {
Module module("ZQNAPSEM", "I1");

void reached(const char* writer) { ZQN_TRACE(module, 1) << writer << ": not generated yet" << std::endl; }
}  // namespace

#define ZQN_PROGRAM_SEAM(member) \
    void Task_GenAppl::member() const { reached("Task_GenAppl::" #member "()"); }

// SQL.
ZQN_PROGRAM_SEAM(genSqlRecordDefs)
ZQN_PROGRAM_SEAM(genSqlStatusBlock)
ZQN_PROGRAM_SEAM(genSqlStandins)
ZQN_PROGRAM_SEAM(genSqlControlBlocks)
