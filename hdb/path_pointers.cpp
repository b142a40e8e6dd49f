// The settings of the path pointer lists when the program initialises its storage: the run-time
// address service stores the address of each segment's I/O area in the list of every process
// whose call retrieves or inserts that path.
#include "driver/tasks.h"
#include "hdb/path_lists.h"
#include "model/application.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNHDSSI", "A2");
}  // namespace

void Task_GenAppl::zqnhdssi() const {
    const Gex_Appl& appl = applInWriting();
    for (const Gex_Process* process : objects<Gex_Process>(appl.hdbProcesses)) {
        unsigned e = 0;
        for (const Gex_Record* segment : pathEntries(*process, appl)) {
            const AString& t = segment->genName();
            codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrADR, AString()));
            codeLine(module, __LINE__, col(17), t + " OF QYZSEG-" + t + "-GP");
            codeLine(module, __LINE__, col(17), "QYZPATH-" + process->genName() + "-" + AString(++e) + ".");
        }
    }
}
