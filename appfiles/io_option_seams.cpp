// The writers of I/O options that are not generated yet. A process's I/O option section calls
// the one that fits its object; each writes nothing so far and only traces that it was reached,
// so that a trace of a run shows which options a program still lacks. The section around the
// option (its frame, status reset and error routing) is written all the same.
#include <ostream>

#include "appfiles/io_option_writers.h"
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

#define ZQN_FILE_OPTION_SEAM(writer) \
    void writer(const Gex_Record&, const Gex_Process& process) { reached(#writer "()", process.name()); }

#define ZQN_PROCESS_OPTION_SEAM(member, parameter) \
    void Gex_Process::member(parameter) const { reached("Gex_Process::" #member "()", name()); }

// File I/O by the form the file takes.
ZQN_FILE_OPTION_SEAM(genMSGQ_IOProcess)
ZQN_FILE_OPTION_SEAM(genLSQF_IOProcess)
// SQL.
ZQN_PROCESS_OPTION_SEAM(genSqlAddOption, Gex_Appl*)
ZQN_PROCESS_OPTION_SEAM(genSqlDeleteOption, Gex_Appl*)
ZQN_PROCESS_OPTION_SEAM(genSqlInquireOption, Gex_Appl*)
ZQN_PROCESS_OPTION_SEAM(genSqlReplaceOption, Gex_Appl*)
ZQN_PROCESS_OPTION_SEAM(genSqlScanOption, Gex_Appl*)
ZQN_PROCESS_OPTION_SEAM(genSqlSetOption, Gex_Appl*)
ZQN_PROCESS_OPTION_SEAM(genSqlExecuteOption, Gex_Appl*)
ZQN_PROCESS_OPTION_SEAM(genSqlUpdateOption, Gex_Appl*)
