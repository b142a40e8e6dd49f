#include "statements/stmt_block.h"

#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNPSBLK", "A3");
}  // namespace

sequence Gex_StmtBlock::list_pAll{};

namespace {
// The blocks belong to the processes, main processes and statement groups.
RunList blocksForRun(Gex_StmtBlock::list_pAll);
}  // namespace

Gex_StmtBlock::Gex_StmtBlock(std::uint32_t treeListAddress, std::uint32_t textLength, std::uint32_t textAddress,
                             std::uint32_t afterTextLength, std::uint32_t afterTextAddress, Enum_StmtBlock kind)
    : treeList(treeListAddress),
      mlecBufferLength(textLength),
      mlecBuffer(textAddress),
      afterLength(afterTextLength),
      pAfterBuffer(afterTextAddress),
      blockKind(kind),
      blockEntry_(list_pAll, this) {}

Gex_StmtBlock::~Gex_StmtBlock() = default;

// The statements of a block are not analysed yet, and their lines are not numbered yet: the
// statement classes that do it are still to come.
void Gex_StmtBlock::analyzeStmtsPhase1(Gex_Appl&) {}
void Gex_StmtBlock::analyzeStmtsPhase2(Gex_Appl&) {}
void Gex_StmtBlock::fixLineNumbers() {}
