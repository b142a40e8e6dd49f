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

// Linkage of the hierarchical database and SQL cursors.
ZQN_PROGRAM_SEAM(zqnhdlnk)
// Records, control blocks and conversion descriptors.
ZQN_PROGRAM_SEAM(genAuditRecord)
ZQN_PROGRAM_SEAM(genCreateTransRecord)
ZQN_PROGRAM_SEAM(genConversionDescriptors)
// Files.
ZQN_PROGRAM_SEAM(genLSQF_FCB)
ZQN_PROGRAM_SEAM(genLSQF_Definition)
ZQN_PROGRAM_SEAM(genLSQF_Open)
ZQN_PROGRAM_SEAM(genLSQF_Close)
ZQN_PROGRAM_SEAM(genMSGQ_FCB)
ZQN_PROGRAM_SEAM(genMSGQ_Definition)
ZQN_PROGRAM_SEAM(genMSGQ_Close)
// The hierarchical database.
ZQN_PROGRAM_SEAM(zqnhdsts)
ZQN_PROGRAM_SEAM(zqnhddef)
ZQN_PROGRAM_SEAM(genHdbSegments)
ZQN_PROGRAM_SEAM(zqnhdssa)
ZQN_PROGRAM_SEAM(zqnhdint)
ZQN_PROGRAM_SEAM(zqnhdssi)
// SQL.
ZQN_PROGRAM_SEAM(genSqlTraceData)
ZQN_PROGRAM_SEAM(genSqlTraceSections)
ZQN_PROGRAM_SEAM(genSqlTraceProgram)
