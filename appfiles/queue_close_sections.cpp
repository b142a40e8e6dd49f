// The close sections of message queues: the PURG call on the queue's PCB ends the message built
// so far. The I/O PCB's queue has none: its messages end with the next read of the input.
#include <ostream>

#include "appfiles/pcb_files.h"
#include "driver/tasks.h"
#include "model/files.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/sequence.h"

namespace {
Module module("ZQNRCMCL", "A1");

constexpr unsigned long kCloseComment = 370;

void genMSGQ_CloseSection(const Gex_File& file) {
    const AString& f = file.genName();
    const AString pcb = "QYZPCB-" + pcb_files::queuePcbName(module, __LINE__, file);
    const AString section = "QYZCLOSE-" + f;
    sectionHead(module, __LINE__, kCloseComment, f);
    sectionLine(module, __LINE__, section);
    pcb_files::hdbCall(module, __LINE__, col(12), "QYZHDB-PURG", {pcb});
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-MSGQ-ERR",
                     .operands = {"QYZFILE-" + f + "-CONTROL", "QYZHDB-PURG", pcb},
                     .terminate = TerminateTest{.end = "END-IF."}});
    sectionExit(module, __LINE__, section);
}
}  // namespace

void Task_GenAppl::genMSGQ_Close() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenAppl::genMSGQ_Close()" << std::endl;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (pcb_files::isUsedQueue(*file) && !file->isCallParm && file->pcbNumber != 0) genMSGQ_CloseSection(*file);
    ZQN_TRACE(module, 1) << "Leaving Task_GenAppl::genMSGQ_Close()" << std::endl;
}
