/*
 * Turns a caller's tree list into statement objects and takes each step of the translation over
 * them in list order. The constructor walks the cells and keeps what it builds; the analysis,
 * numbering and generating methods then loop over that list. Line numbers have to be fixed before
 * generate, which reads the block's lastLineNumber and loads the block's texts into statics of
 * Gex_Statement. Nested lists go through generateNestedStatements, which does not reload those
 * statics.
 */
#include "statements/stmt_tree.h"

#include <memory>

#include "model/application.h"
#include "model/temporaries.h"
#include "services/caller_lists.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/task_set.h"
#include "statements/assign_statements.h"
#include "statements/call_statement.h"
#include "statements/condition_statements.h"
#include "statements/flow_statements.h"
#include "statements/rewritten_statements.h"
#include "statements/set_statement.h"
#include "statements/source_comments.h"
#include "statements/statement.h"
#include "statements/statement_writers_unit.h"
#include "statements/statements_unit.h"
#include "statements/stmt_block.h"
#include "statements/transfer_statements.h"
#include "statements/tree_views.h"

Module statementsUnit("ZQNPSSTM", "H3");

namespace {
// An alias, not a second Module: traces and severe errors here go under the shared unit.
Module& module = statementsUnit;

// The statement object for a tree of a statement list, by its kind.
std::unique_ptr<Gex_Statement> makeStatement(std::uint32_t kind, std::uint32_t tree, ABoolean noSourceComment) {
    switch (kind) {
    case kAssignTree: return std::make_unique<Gex_AssignmentStatement>(tree, noSourceComment);
    case kCallTree: return std::make_unique<Gex_CallStatement>(tree, noSourceComment);
    case kDxfrTree: return std::make_unique<Gex_DxfrStatement>(tree, noSourceComment);
    case kFindTree: return std::make_unique<Gex_FindStatement>(tree, noSourceComment);
    case kIfTree: return std::make_unique<Gex_IfStatement>(tree, noSourceComment);
    case kMoveTree: return std::make_unique<Gex_MoveStatement>(tree, noSourceComment);
    case kMoveaTree: return std::make_unique<Gex_MoveaStatement>(tree, noSourceComment);
    case kPerformTree: return std::make_unique<Gex_PerformStatement>(tree, noSourceComment);
    case kProcessOptionTree: return std::make_unique<Gex_ProcessOptionStatement>(tree, noSourceComment);
    case kRetrTree: return std::make_unique<Gex_RetrStatement>(tree, noSourceComment);
    case kSemicolonTree: return std::make_unique<Gex_SemicolonStatement>(tree, noSourceComment);
    case kSetTree: return std::make_unique<Gex_SetStatement>(tree, noSourceComment);
    case kTestTree: return std::make_unique<Gex_TestStatement>(tree, noSourceComment);
    case kUncondBranchTree: return std::make_unique<Gex_UncondBranchStatement>(tree, noSourceComment);
    case kWhileTree: return std::make_unique<Gex_WhileStatement>(tree, noSourceComment);
    case kXferTree: return std::make_unique<Gex_XferStatement>(tree, noSourceComment);
    // Null tells the constructor that the tree is no statement, which it turns into a severe
    // error.
    default: return nullptr;
    }
}

// hasControl is tested first, so the control record is not viewed when there is none; SPZERO then
// counts as off.
bool spZero() { return taskSet.hasControl() && taskSet.ctlView().useSpZero() != 0; }
}  // namespace

Gex_StmtTree::Gex_StmtTree(std::uint32_t list, ABoolean topLevel, ABoolean noSourceComment) : treeList(list) {
    ZQN_TRACE(module, 5) << "Inside  Gex_StmtTree::Gex_StmtTree" << std::endl;
    const CallerMemory& memory = callerImage(module);
    // A list with more cells than the image can hold comes back on itself.
    const std::uint32_t mostCells = (memory.size() + memory.ownSize()) / TreeListCellView::kSize + 1;
    for (std::uint32_t cell = list; cell != 0;) {
        // Counting comes before the cell is read, so a list that loops ends here instead of
        // running forever. Were a cell 12 bytes and the image 1200 in all, mostCells would be 101
        // and the 102nd cell would fail.
        if (++treeCount > mostCells) internalError(module, __LINE__, "Invalid tree in Gex_StmtTree::Gex_StmtTree");
        TreeListCellView cellView(memory, cell);
        if (cellView.kind() != kTreeListCell) internalError(module, __LINE__, "Invalid tree in Gex_StmtTree::Gex_StmtTree");
        const std::uint32_t tree = cellView.tree();
        // A cell without a tree gets kind 0, so that address 0 is not read as a node.
        const std::uint32_t kind = tree == 0 ? 0 : TreeNodeView(memory, tree).kind();
        std::unique_ptr<Gex_Statement> statement = makeStatement(kind, tree, noSourceComment);
        if (!statement) internalError(module, __LINE__, "Invalid tree in Gex_StmtTree::Gex_StmtTree");
        // Semicolons do not count, but a process option does even if it will write nothing;
        // generateNestedStatements makes up for that.
        if (kind != kSemicolonTree) hasNonEmptyStatement = true;
        statement->topLevel = topLevel;
        // The next address is fetched first because only a zero there shows that this statement is
        // the last. An empty list never gets here, so it has no lastInList statement.
        cell = cellView.next();
        if (cell == 0) statement->lastInList = true;
        // release hands the statement over to the list, which owns it from here on.
        statements.addAsLast(new ObjectNode<Gex_Statement>(statement.release()));
    }
    ZQN_TRACE(module, 5) << "Leaving Gex_StmtTree::Gex_StmtTree" << std::endl;
}

// Defined where Gex_Statement is complete, as destroying the owned statements requires.
Gex_StmtTree::~Gex_StmtTree() = default;

void Gex_StmtTree::analyzePhase1(Gex_Appl& appl, const Gex_Symbol* scope) {
    // Two full passes, not one: every statement of the list has its references resolved before the
    // first one's usage is analyzed.
    resolveReferences(appl, scope);
    analyzeUsage(appl, scope);
}

void Gex_StmtTree::resolveReferences(Gex_Appl& appl, const Gex_Symbol* scope) {
    for (Gex_Statement* statement : objects<Gex_Statement>(statements)) statement->resolveReferences(appl, scope);
}

void Gex_StmtTree::analyzeUsage(Gex_Appl& appl, const Gex_Symbol* scope) {
    for (Gex_Statement* statement : objects<Gex_Statement>(statements)) statement->analyzeUsage(appl, scope);
}

void Gex_StmtTree::analyzePhase2(Gex_Appl& appl, const Gex_Symbol* scope) {
    const bool zeroPerStatement = spZero();
    for (Gex_Statement* statement : objects<Gex_Statement>(statements)) {
        // The reset stands inside the loop so that no statement's count carries over into the next
        // one.
        if (zeroPerStatement) Gex_TempNumVarsHelper::zeroOutPerStmtCount();
        statement->analyzePhase2(appl, scope);
    }
}

void Gex_StmtTree::generate(Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block) {
    // The block's text becomes the one read for comments; the line count carries on from the
    // block generated before, which the numbering order makes this block's own first line.
    Gex_Statement::mlecBufferLength = block->mlecBufferLength;
    Gex_Statement::mlecBuffer = block->mlecBuffer;
    Gex_Statement::afterLength = block->afterLength;
    Gex_Statement::pAfterBuffer = block->pAfterBuffer;
    // The offset belongs to the text buffer just replaced, so it restarts with the new one.
    Gex_Statement::offsetOfStartOfNextLine = 0;
    // Still 0 unless the block's fixLineNumbers has run.
    Gex_Statement::lastLineOfBlock = block->lastLineNumber;
    generateStatements(appl, scope, block);
    if (sourceLinesWanted()) genSourceLines(block->lastLineNumber);
}

void Gex_StmtTree::generateStatements(Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block) {
    const bool zeroPerStatement = spZero();
    for (Gex_Statement* statement : objects<Gex_Statement>(statements)) {
        // The same reset as in analyzePhase2, so both passes start each statement's count from
        // zero.
        if (zeroPerStatement) Gex_TempNumVarsHelper::zeroOutPerStmtCount();
        statement->generate(appl, scope, block);
    }
    // No full stop: the list may stand inside an IF or a loop.
    if (!hasNonEmptyStatement) {
        // Also reached for a list without cells, since the flag is set only by a statement other
        // than a semicolon.
        codeLine(statementGenerationUnit, __LINE__, col(12), "CONTINUE");
    }
}

void Gex_StmtTree::generateNestedStatements(Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block) {
    generateStatements(appl, scope, block);
    // generateStatements has already written CONTINUE for such a list; going on would write a
    // second one.
    if (!hasNonEmptyStatement) return;
    for (const Gex_Statement* statement : objects<Gex_Statement>(statements)) {
        if (dynamic_cast<const Gex_SemicolonStatement*>(statement) != nullptr) continue;
        // Any statement other than a semicolon or process option is taken to write code and ends
        // the search. A semicolon followed by a process option without code passes through the
        // whole loop and gets the CONTINUE below.
        if (dynamic_cast<const Gex_ProcessOptionStatement*>(statement) == nullptr ||
            Gex_ProcessOptionStatement::writesCode(block))
            return;
    }
    codeLine(statementGenerationUnit, __LINE__, col(12), "CONTINUE");
}

ABoolean Gex_StmtTree::requiresLabels() const {
    // With goToFlow set the answer is the same for every list, so the statements are not asked.
    if (applInWriting().goToFlow) return true;
    for (const Gex_Statement* statement : objects<Gex_Statement>(statements))
        if (statement->requiresLabels()) return true;
    return false;
}

sequence* Gex_StmtTree::sqlHostVarList() {
    // The first statement that offers a list wins and later ones are not asked; callers get null
    // when none does.
    for (Gex_Statement* statement : objects<Gex_Statement>(statements))
        if (sequence* list = statement->sqlHostVarList()) return list;
    return nullptr;
}

void Gex_StmtTree::fixLineNumbers() {
    // Gex_StmtBlock::fixLineNumbers sets thisBlocksLineNumberOffset before calling this.
    for (Gex_Statement* statement : objects<Gex_Statement>(statements)) statement->fixLineNumbers();
}
