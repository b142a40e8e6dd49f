// The procedure division of a mapping program, written by one of three drivers: the batch
// driver (batch targets, and the online targets' groups without terminal maps), the driver of
// the transaction monitors and the other online targets with terminal maps, and the driver of
// the message-queue form. Each fixes the order of the program's sections and writes only the
// few lines of its own; the sections come from their writers.
#include <ostream>
#include <span>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "mapgroup/print_control_blocks.h"
#include "services/code_generator.h"
#include "services/control_record.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module batchModule("ZQNMPBAT", "A1");
Module monitorModule("ZQNMPCIX", "A1");
Module queueModule("ZQNMPQDB", "A1");

using SectionWriter = void (Task_GenMapGroup::*)() const;

// One step of a driver: the writer and whether it runs only for a program that keeps a
// line-count table.
struct Step {
    SectionWriter writer;
    bool onlyWithLineCounts = false;
};

// The batch driver and the monitors' driver write the same sections in the same order. The
// line-count sections go with every program that keeps the table: the LSQF destination group
// performs QYZSET-LINECNT-DEST and QYZTERMINATE frees the table in each form.
constexpr Step kPrintFileSteps[] = {
    {&Task_GenMapGroup::genMspInitializeSection},
    {&Task_GenMapGroup::genMspQYZSTART},
    {&Task_GenMapGroup::genMspMapLogic},
    {&Task_GenMapGroup::genMspPrintLogic},
    {&Task_GenMapGroup::genMspRowControl},
    {&Task_GenMapGroup::genMspTermination},
    {&Task_GenMapGroup::genMspCloseAllPrintMaps},
    {&Task_GenMapGroup::genMspPrintDestination, true},
};
// The message-queue form writes its termination before the row control.
constexpr Step kQueueSteps[] = {
    {&Task_GenMapGroup::genMspInitializeSection},
    {&Task_GenMapGroup::genMspQYZSTART},
    {&Task_GenMapGroup::genMspMapLogic},
    {&Task_GenMapGroup::genMspTermination},
    {&Task_GenMapGroup::genMspRowControl},
    {&Task_GenMapGroup::genMspQueuePrintLogic},
    {&Task_GenMapGroup::genMspCloseAllPrintMaps},
    {&Task_GenMapGroup::genMspPrintDestination},
};

void runSteps(const Task_GenMapGroup& task, std::span<const Step> steps) {
    const bool lineCounts = keepsLineCountTable(task);
    for (const Step& step : steps)
        if (!step.onlyWithLineCounts || lineCounts) (task.*step.writer)();
}

// The run-time control block's copybook closes the linkage section on the transaction monitors;
// its external block is an ordinary one in this program.
void genMonitorControlBlockCopy() {
    if (!runTarget().monitor) return;
    codeLine(monitorModule, __LINE__, col(12), "COPY UXRRHRTS" + taskSet.strRepl);
    if (taskSet.strRepl.str().empty()) codeLine(monitorModule, __LINE__, col(14), "REPLACING");
    codeLine(monitorModule, __LINE__, col(14), "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.");
}

// The mask of the alternate TP PCB through which the message-queue form sends its output.
void genAlternatePcbMask() {
    emptyLine(queueModule, __LINE__);
    gen.CommentSeparator(queueModule, __LINE__);
    gen.Comment(queueModule, __LINE__, "QYZPCB-TP-ALT");
    gen.endLine();
    gen.CommentSeparator(queueModule, __LINE__);
    codeLine(queueModule, __LINE__, col(8), "01  QYZPCB-TP-ALT.");
    const struct {
        const char* item;
        const char* picture;
    } items[] = {{"05  QYZPCB-DST-1", "PIC X(8)."}, {"05  FILLER", "PIC X(2)."}, {"05  QYZPCB-STC-1", "PIC X(2)."}};
    static const GenTab pictureColumn(41);
    for (const auto& [item, picture] : items) {
        gen.Code(queueModule, __LINE__) << col(12) << item << pictureColumn << picture;
        gen.endLine();
    }
}
}  // namespace

bool keepsLineCountTable(const Task_GenMapGroup& task) {
    return task.mspKind() == MspMessageQueue || print_control_blocks::hasLsqfBlock(task);
}

void Task_GenMapGroup::genMspBatchLogic() const {
    ZQN_TRACE(batchModule, 1) << "Entering Task_GenMapGroup::genMspBatchLogic()" << std::endl;
    runSteps(*this, kPrintFileSteps);
    ZQN_TRACE(batchModule, 1) << "Leaving Task_GenMapGroup::genMspBatchLogic()" << std::endl;
}

void Task_GenMapGroup::genMspFMLogic() const {
    ZQN_TRACE(monitorModule, 1) << "Entering Task_GenMapGroup::genMspFMLogic()" << std::endl;
    genMonitorControlBlockCopy();
    runSteps(*this, kPrintFileSteps);
    ZQN_TRACE(monitorModule, 1) << "Leaving Task_GenMapGroup::genMspFMLogic()" << std::endl;
}

void Task_GenMapGroup::genMspFmwLogic() const {
    ZQN_TRACE(queueModule, 1) << "Entering Task_GenMapGroup::genMspFmwLogic()" << std::endl;
    genMspPrintMapIoAreas();
    genAlternatePcbMask();
    runSteps(*this, kQueueSteps);
    ZQN_TRACE(queueModule, 1) << "Leaving Task_GenMapGroup::genMspFmwLogic()" << std::endl;
}
