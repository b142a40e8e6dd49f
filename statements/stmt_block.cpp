/*
 * Ties a block's statement tree list to the lines its texts take up in the program. Construction
 * builds the statements first and then enters the block in list_pAll; the analysis phases go
 * straight on to the tree with a null scope. fixLineNumbers advances the shared stmtOffset, so
 * blocks have to be numbered in the order they are generated.
 */
#include "statements/stmt_block.h"

#include "services/caller_lists.h"
#include "services/files.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "statements/source_text.h"
#include "statements/statement.h"
#include "statements/statement_trees.h"
#include "statements/stmt_tree.h"

namespace {
Module module("ZQNPSBLK", "A3");
}  // namespace

sequence Gex_StmtBlock::list_pAll{};
std::uint32_t Gex_StmtBlock::stmtOffset = 0;

namespace {
// The blocks belong to the processes, main processes and statement groups.
RunList blocksForRun(Gex_StmtBlock::list_pAll);
RunValue linesForRun(Gex_StmtBlock::stmtOffset, 0);

// The lines of a text; `none` when the block has no text.
std::uint32_t textLines(std::uint32_t address, std::uint32_t length, std::uint32_t none) {
    return address == 0 ? none : sourceLineCount(callerImage(module), address, length);
}
}  // namespace

Gex_StmtBlock::Gex_StmtBlock(std::uint32_t treeListAddress, std::uint32_t textLength, std::uint32_t textAddress,
                             std::uint32_t afterTextLength, std::uint32_t afterTextAddress, Enum_StmtBlock kind)
    : treeList(treeListAddress),
      mlecBufferLength(textLength),
      mlecBuffer(textAddress),
      afterLength(afterTextLength),
      pAfterBuffer(afterTextAddress),
      stmtTree(std::make_unique<Gex_StmtTree>(treeListAddress, true, false)),
      blockKind(kind),
      blockEntry_(list_pAll, this) {
    if (Module::tracing(6)) {
        Module::Stream() << std::endl;
        ZQN_TRACE(module, 6) << "WBT Trees from Gex_StmtBlock:" << std::endl;
        dumpTree(callerImage(module), treeList, 2);
        Module::Stream() << std::endl;
    }
}

// Defaulted here because the unique_ptr needs the complete Gex_StmtTree to delete it.
Gex_StmtBlock::~Gex_StmtBlock() = default;

void Gex_StmtBlock::analyzeStmtsPhase1(Gex_Appl& appl) { stmtTree->analyzePhase1(appl, nullptr); }
void Gex_StmtBlock::analyzeStmtsPhase2(Gex_Appl& appl) { stmtTree->analyzePhase2(appl, nullptr); }

void Gex_StmtBlock::fixLineNumbers() {
    // Set before stmtOffset moves on, so the statements are numbered from the lines of the earlier
    // blocks only.
    Gex_Statement::thisBlocksLineNumberOffset = stmtOffset;
    stmtTree->fixLineNumbers();
    // Without text a main process counts 0 lines, the other kinds 1. With stmtOffset 10, a
    // five-line text, an option line and no after-text, lines becomes 5 + 1 + 1 = 7 and
    // lastLineNumber 17.
    std::uint32_t lines = textLines(mlecBuffer, mlecBufferLength, blockKind == BlockMainProcess ? 0 : 1);
    const bool optionLine = hasProcessOptionLine();
    if (optionLine) lines += 1;
    lines += textLines(pAfterBuffer, afterLength, optionLine ? 1 : 0);
    stmtOffset += lines;
    lastLineNumber = stmtOffset;
}

sequence* Gex_StmtBlock::sqlHostVarList() { return stmtTree->sqlHostVarList(); }
