// The writers of I/O options that are not generated yet. A process's I/O option section calls
// the one that fits its object; each writes nothing so far and only traces that it was reached,
// so that a trace of a run shows which options a program still lacks. The section around the
// option (its frame, status reset and error routing) is written all the same.
#include <ostream>

#include "driver/tasks.h"
#include "model/processes.h"
#include "services/files.h"
#include "services/module.h"

namespace {
Module module("ZQNRCSEM", "I1");

void reached(const char* writer, const AString& object) {
    ZQN_TRACE(module, 1) << writer << " for " << object << ": not generated yet" << std::endl;
}
}  // namespace

#define ZQN_PROCESS_OPTION_SEAM(member, parameter) \
    void Gex_Process::member(parameter) const { reached("Gex_Process::" #member "()", name()); }

// The hierarchical database.
ZQN_PROCESS_OPTION_SEAM(genHdbOption, const Gex_Appl&)
void Gex_Process::genHdbSetScan() const { reached("Gex_Process::genHdbSetScan()", name()); }
