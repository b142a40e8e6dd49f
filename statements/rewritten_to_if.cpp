// FIND, RETR and TEST: statements that phase 1 turns into an IF of the system's own making.
// Each builds, from its node, the nodes of the equivalent IF (records of the system's own; the
// caller's tree is only read), makes the IF statement from them once and hands every later pass
// to it. Only the statement's own source comment is written by the statement itself: the IF
// and the statements nested in it are built without source comments, and the IF's lines are 0.
//
//   FIND v IN t.c  ==> IF v IN t.c THEN branch to the true target ELSE branch to the false one
//   RETR v IN t.c1 ==> IF v IN t.c1 THEN target = t.c2(QYZTST)   (QYZTST: the row found)
//   TEST x IS w    ==> IF x IS w THEN branch to the true target ELSE branch to the false one
//                      (no true target: IF x NOT w THEN branch to the false target)
#include <memory>

#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "statements/condition_statements.h"
#include "statements/expression_analysis.h"
#include "statements/rewritten_statements.h"
#include "statements/source_comments.h"
#include "statements/statement_trees.h"
#include "statements/tree_builders.h"
#include "statements/tree_views.h"

namespace {
// Analysis units: the rewrites. Their conditions name them.
Module findAnalysis("ZQNPSFND", "A3");
Module retrAnalysis("ZQNPSRET", "A3");
Module testAnalysis("ZQNPSTST", "A3");
// Generation units. Of their own the statements write only their source comment, which the
// shared generation unit tags, and the replacing IF tags its lines; these name a generation
// that comes before the rewrite.
Module findGeneration("ZQNPGFND", "A0");
Module retrGeneration("ZQNPGRET", "A0");
Module testGeneration("ZQNPGTST", "A0");

// The targets of a TRUE FALSE PROCESS node, each a TOKEN or 0.
struct Targets {
    std::uint32_t whenTrue;
    std::uint32_t whenFalse;
};

Targets targetsOf(Module& unit, const CallerMemory& memory, std::uint32_t node, const char* statement) {
    if (node == 0 || TreeNodeView(memory, node).kind() != kTrueFalseProcessTree)
        internalError(unit, __LINE__, AString("Invalid TRUE FALSE PROCESS tree in ") + statement);
    const TrueFalseProcessTreeView view(memory, node);
    return {view.whenTrue(), view.whenFalse()};
}

// A statement list of one branch to the target; no list without a target.
std::uint32_t branchList(CallerMemory& memory, std::uint32_t target) {
    return target == 0 ? 0 : buildTreeListCell(memory, buildUncondBranch(memory, target));
}

std::uint32_t condition(CallerMemory& memory, std::uint32_t left, const char* op, std::uint32_t right) {
    return buildCondition(memory, buildNameToken(memory, AString(op)), left, right);
}

// The rewrite trace at level 6: the statement's tree and the IF made of it, without a prefix.
void traceRewrite(const CallerMemory& memory, const char* verb, std::uint32_t statementTree, std::uint32_t ifTree) {
    if (!Module::tracing(6)) return;
    OutputFile& trace = Module::Stream();
    trace << std::endl << verb << " statement ==> IF statement:" << std::endl;
    trace << " The " << verb << " statement:" << std::endl;
    dumpTree(memory, statementTree, 4);
    trace << std::endl << " The created IF statement:" << std::endl;
    dumpTree(memory, ifTree, 4);
    trace << std::endl;
}

// The replacing IF; a pass that reaches the statement before phase 1 made it is a fault of the
// calling order.
Gex_IfStatement& replacement(const std::unique_ptr<Gex_IfStatement>& ifStatement, Module& unit, int site) {
    if (!ifStatement) internalError(unit, site, "The statement was not rewritten to an IF before this pass");
    return *ifStatement;
}
}  // namespace

// Builds the IF from the node the rewrite made, once; a second phase 1 (the next application
// of the run) resolves the same IF afresh.
void Gex_RewrittenToIfStatement::rewriteTo(std::uint32_t builtIf, const char* verb) {
    ifTree = builtIf;
    ifStatement = std::make_unique<Gex_IfStatement>(ifTree, true);
    isRewritten = true;
    traceRewrite(CallerMemory::currentForWrite(), verb, tree, ifTree);
}

ABoolean Gex_RewrittenToIfStatement::ifRequiresLabels() const {
    return ifStatement ? ifStatement->requiresLabels() : false;
}

void Gex_RewrittenToIfStatement::ifAnalyzeUsage(Module& unit, Gex_Appl& appl, const Gex_Symbol* scope) {
    replacement(ifStatement, unit, __LINE__).analyzeUsage(appl, scope);
}

void Gex_RewrittenToIfStatement::ifAnalyzePhase2(Module& unit, Gex_Appl& appl, const Gex_Symbol* scope) {
    replacement(ifStatement, unit, __LINE__).analyzePhase2(appl, scope);
}

// The statement's own source comment, then the IF, which writes none.
void Gex_RewrittenToIfStatement::ifGenerate(Module& unit, Gex_Appl& appl, const Gex_Symbol* scope,
                                            const Gex_StmtBlock* block) {
    Gex_IfStatement& replacing = replacement(ifStatement, unit, __LINE__);
    genSourceComment(*this, endLine);
    replacing.generate(appl, scope, block);
}

#define HANDED_TO_THE_IF(Class, analysis, generation)                                                         \
    ABoolean Class::requiresLabels() const { return ifRequiresLabels(); }                                    \
    void Class::analyzeUsage(Gex_Appl& appl, const Gex_Symbol* scope) { ifAnalyzeUsage(analysis, appl, scope); } \
    void Class::analyzePhase2(Gex_Appl& appl, const Gex_Symbol* scope) {                                     \
        ifAnalyzePhase2(analysis, appl, scope);                                                              \
    }                                                                                                        \
    void Class::generate(Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block) {              \
        ifGenerate(generation, appl, scope, block);                                                          \
    }

HANDED_TO_THE_IF(Gex_FindStatement, findAnalysis, findGeneration)
HANDED_TO_THE_IF(Gex_RetrStatement, retrAnalysis, retrGeneration)
HANDED_TO_THE_IF(Gex_TestStatement, testAnalysis, testGeneration)

// FIND: IF value IN table.column, the column defaulting to the table's first.
void Gex_FindStatement::resolveReferences(Gex_Appl& appl, const Gex_Symbol* scope) {
    if (!isRewritten) {
        CallerMemory& memory = CallerMemory::currentForWrite();
        const FindTreeView find(memory, tree);
        const Targets targets = targetsOf(findAnalysis, memory, find.trueFalseProcess(), "FIND");
        ABoolean defaulted = false;
        const std::uint32_t column = makeTableColumnOperand(find.table(), find.column(), 1, defaulted);
        const std::uint32_t in = condition(memory, find.searchValue(), "IN", column);
        rewriteTo(buildIf(memory, in, branchList(memory, targets.whenTrue), branchList(memory, targets.whenFalse)),
                  "FIND");
    }
    ifStatement->resolveReferences(appl, scope);
}

// RETR: IF value IN table.searchColumn THEN target = table.resultColumn(QYZTST), the columns
// defaulting to the table's first and second.
void Gex_RetrStatement::resolveReferences(Gex_Appl& appl, const Gex_Symbol* scope) {
    if (!isRewritten) {
        CallerMemory& memory = CallerMemory::currentForWrite();
        const RetrTreeView retr(memory, tree);
        ABoolean searchDefaulted = false, resultDefaulted = false;
        const std::uint32_t searchColumn = makeTableColumnOperand(retr.table(), retr.searchColumn(), 1, searchDefaulted);
        const std::uint32_t resultColumn = makeTableColumnOperand(retr.table(), retr.resultColumn(), 2, resultDefaulted);
        const std::uint32_t in = condition(memory, retr.searchValue(), "IN", searchColumn);
        const std::uint32_t row = buildSubscript(memory, resultColumn, buildNameToken(memory, AString("QYZTST")));
        const std::uint32_t move = buildAssign(memory, retr.targetItem(), row, true);
        rewriteTo(buildIf(memory, in, buildTreeListCell(memory, move), 0), "RETR");
    }
    ifStatement->resolveReferences(appl, scope);
}

// TEST: IF operand IS word with the true target, or IF operand NOT word with the false one.
void Gex_TestStatement::resolveReferences(Gex_Appl& appl, const Gex_Symbol* scope) {
    if (!isRewritten) {
        CallerMemory& memory = CallerMemory::currentForWrite();
        const TestTreeView test(memory, tree);
        const Targets targets = targetsOf(testAnalysis, memory, test.trueFalseProcess(), "TEST");
        std::uint32_t built;
        if (targets.whenTrue != 0) {
            const std::uint32_t is = condition(memory, test.operand(), "IS", test.keyword());
            built = buildIf(memory, is, branchList(memory, targets.whenTrue), branchList(memory, targets.whenFalse));
        } else {
            const std::uint32_t isNot = condition(memory, test.operand(), "NOT", test.keyword());
            built = buildIf(memory, isNot, branchList(memory, targets.whenFalse), 0);
        }
        rewriteTo(built, "TEST");
    }
    ifStatement->resolveReferences(appl, scope);
}
