/*
 * Holds the state that statements share and the base operations on a single one. The
 * block-relative lines from the constructor stay unchanged, and fixLineNumbers derives the
 * program-wide lines from them and thisBlocksLineNumberOffset, so the offset must be set before a
 * block is numbered.
 */
#include "statements/statement.h"

#include "services/run_statics.h"
#include "statements/condition_label.h"

std::uint32_t Gex_Statement::mlecBuffer = 0;
std::uint32_t Gex_Statement::mlecBufferLength = 0;
std::uint32_t Gex_Statement::pAfterBuffer = 0;
std::uint32_t Gex_Statement::afterLength = 0;
std::uint32_t Gex_Statement::lastWrittenLineNumber = 0;
std::uint32_t Gex_Statement::offsetOfStartOfNextLine = 0;
std::uint32_t Gex_Statement::thisBlocksLineNumberOffset = 0;
std::uint32_t Gex_Statement::lastLineOfBlock = UINT32_MAX;

namespace {
// Each RunValue below repeats the initializer of its static above, so a changed starting value has
// to be changed in both places.
RunValue textForRun(Gex_Statement::mlecBuffer, 0);
RunValue textLengthForRun(Gex_Statement::mlecBufferLength, 0);
RunValue afterTextForRun(Gex_Statement::pAfterBuffer, 0);
RunValue afterLengthForRun(Gex_Statement::afterLength, 0);
RunValue lastWrittenForRun(Gex_Statement::lastWrittenLineNumber, 0);
RunValue nextLineForRun(Gex_Statement::offsetOfStartOfNextLine, 0);
RunValue blockOffsetForRun(Gex_Statement::thisBlocksLineNumberOffset, 0);
RunValue blockEndForRun(Gex_Statement::lastLineOfBlock, UINT32_MAX);
// Each program part that opens starts the statements' source lines and condition labels afresh.
ProgramStep statementsForProgram(&Gex_Statement::startProgram);
}  // namespace

void Gex_Statement::startProgram() {
    lastWrittenLineNumber = 0;
    Gex_Label::nextLabel = 1;
}

Gex_Statement::Gex_Statement(std::uint32_t treeAddress, ABoolean noComment, std::uint32_t start, std::uint32_t end)
    : noSourceComment(noComment),
      startLine(start),
      endLine(end),
      tree(treeAddress),
      blockStartLine_(start),
      blockEndLine_(end) {}

Gex_Statement::~Gex_Statement() = default;

sequence* Gex_Statement::sqlHostVarList() { return nullptr; }

void Gex_Statement::fixLineNumbers() {
    startLine = programLine(blockStartLine_);
    endLine = programLine(blockEndLine_);
}

void Gex_Statement::addTableUsed(Gex_Table* table) {
    // Tables are compared by address, so two distinct Gex_Table objects are both kept even if they
    // describe the same table.
    for (Gex_Table* used : objects<Gex_Table>(tablesUsed))
        if (used == table) return;
    tablesUsed.addAsLast(new ObjectNode<Gex_Table>(table));
}
