// The writers of the mapping program's pieces that are not generated yet.
// genProgram and genMappingProgram call each where its piece belongs and under its condition;
// each writes nothing so far and only traces that it was reached, so that a trace of a run shows
// which pieces a mapping program still lacks. Each writer that lands replaces its entry here.
#include <ostream>

#include "driver/tasks.h"
#include "services/files.h"
#include "services/module.h"

namespace {
Module module("ZQNMPSEM", "I1");

void reached(const char* writer) { ZQN_TRACE(module, 1) << writer << ": not generated yet" << std::endl; }
}  // namespace

#define ZQN_MAPPING_SEAM(member) \
    void Task_GenMapGroup::member() const { reached("Task_GenMapGroup::" #member "()"); }

ZQN_MAPPING_SEAM(genMspFileControlBlocks)
ZQN_MAPPING_SEAM(genMspFileControlBlocksRxm)
ZQN_MAPPING_SEAM(genMspPrintLinkage)
ZQN_MAPPING_SEAM(genMspCloseAllPrintMaps)
ZQN_MAPPING_SEAM(genMspPrintDestination)
ZQN_MAPPING_SEAM(genMspQueuePrintLogic)
