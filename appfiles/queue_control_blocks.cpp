// The control blocks of message queues: the queue's PCB, name, destination, program and segment
// form, which the run-time services read, and the destination QYZFILE-<file>-QYZDEST that the
// change of destination and the message prefix use. The blocks go PCB by PCB through the PSB;
// the I/O PCB's queue comes with the first PCB, and only one queue may use it.
#include <ostream>
#include <vector>

#include "appfiles/pcb_files.h"
#include "appfiles/status_areas.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/psb.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCMCB", "C0");

constexpr unsigned long kBlockComment = 369;

// {f} the queue, {n} its PCB number, {name}, {dest} and {prog} the literals of its name, its
// destination and the program, {sm} S for a single-segment queue, M for a multi-segment one. The
// length word counts the block from the eye-catcher through the segment form.
constexpr Row kBlockRows[] = {
    {col(8), "01  QYZFILE-{f}-CONTROL {sync}."},
    {col(12), "02  QYZFCB-ID            ", "PIC X(8) VALUE \"UXRFHFMQ\"."},
    {col(12), "02  QYZFILE-{f}-LL ", "PIC S9(8) {bw}"},
    {col(40), "VALUE +45."},
    {col(12), "02  QYZFILE-{f}-COMMON."},
    {col(14), "05  QYZFILE-{f}-PCB ", "PIC X(8)"},
    {col(37), "", "VALUE \"PCB-{n}\"."},
    {col(14), "05  QYZFILE-{f}-NAME ", "PIC X(8)"},
    {col(37), "", "VALUE {name}."},
    {col(14), "05  QYZFILE-{f}-GENDEST ", "PIC X(8)"},
    {col(37), "", "VALUE {dest}."},
    {col(14), "05  QYZFILE-{f}-PROGRAM ", "PIC X(8)"},
    {col(37), "", "VALUE {prog}."},
    {col(14), "05  QYZFILE-{f}-RECFM ", "PIC X(1) VALUE \"{sm}\"."},
    {col(18), "88  QYZFILE-{f}-SMSGQ ", "VALUE \"S\"."},
    {col(18), "88  QYZFILE-{f}-MMSGQ ", "VALUE \"M\"."},
    {col(12), "02  QYZFILE-{f}-END-COMMON."},
    {col(14), "05  QYZFILE-{f}-QYZDEST ", "PIC X(8)"},
    {col(40), "", "VALUE {dest}."},
};

void genMSGQ_FCBEntry(const Gex_File& file, const AString& programName) {
    using pcb_files::eightCharacters;
    const AString& f = file.genName();
    // A queue without a destination of its own is sent to its own name.
    const AString& destination = file.systemName.empty() ? f : file.systemName;
    sectionHead(module, __LINE__, kBlockComment, f);
    const std::vector<Fill> fills = {
        {"f", f},
        {"sync", taskSet.strSync},
        {"bw", taskSet.strComp},
        {"n", AString(file.pcbNumber)},
        {"name", quotedLiteral(f, '"')},
        {"dest", quotedLiteral(eightCharacters(destination), '"')},
        {"prog", quotedLiteral(eightCharacters(programName), '"')},
        {"sm", file.fileType == FileSingleSegQueue ? "S" : "M"},
    };
    writeRows(module, kBlockRows, fills);
    genFileStatusCodeArea(file);
}
}  // namespace

void Task_GenAppl::genMSGQ_FCB() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenAppl::genMSGQ_FCB()" << std::endl;
    const Gex_Appl& appl = applInWriting();
    if (appl.psb == nullptr) return;
    bool ioPcbQueueWritten = false;
    for (const Gex_Pcb* pcb : objects<Gex_Pcb>(appl.psb->pcbs)) {
        for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
            if (!pcb_files::isUsedQueue(*file) || file->isCallParm) continue;
            const bool onIoPcb = file->pcbNumber == 0;
            if (onIoPcb ? ioPcbQueueWritten : file->pcb != pcb) continue;
            genMSGQ_FCBEntry(*file, appl.genName_);
            if (onIoPcb) ioPcbQueueWritten = true;
        }
    }
    ZQN_TRACE(module, 1) << "Leaving Task_GenAppl::genMSGQ_FCB()" << std::endl;
}
