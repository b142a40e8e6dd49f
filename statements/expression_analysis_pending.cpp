// Stand-ins for the expression walkers until they land: the operands of a condition are read
// and resolved with the broad masks, operands are looked up where the statement recorded them,
// the complexity of a condition follows the comparison rules, and the walkers of phase 2 do
// nothing.
#include <memory>

#include "model/base.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "statements/expression_analysis.h"
#include "statements/resolved_operands.h"
#include "statements/simple_operand.h"
#include "statements/statement_trees.h"
#include "statements/statements_unit.h"
#include "statements/tree_views.h"

namespace {
// The symbol type is tested as a bit mask, so a symbol of one of the four literal kinds is enough.
bool isLiteral(const Gex_Symbol& symbol) {
    return (symbol.symbolType() & (SymLitNumeric | SymLitDbcs | SymLitMixed | SymLitSbcs)) != 0;
}
}  // namespace

Stmt_SimpleOperand* resolvedOperand(const ResolvedOperands& resolved, std::uint32_t tree) { return resolved.find(tree); }

namespace {
// Reads the operand at the tree's address and, unless the mask is 0, fixes it against the scope.
// With mask 0 the operand is kept just as it was read.
void resolveOperand(ResolvedOperands& resolved, std::uint32_t tree, std::uint32_t mask, const Gex_Symbol* scope) {
    auto operand = std::make_unique<Stmt_SimpleOperand>();
    operand->reader(tree);
    if (mask != 0) operand->fixSimpleOperand(mask, scope);
    // Ownership passes to the statement's record, under the same address that
    // isAComplexConditionalExpr looks up later.
    resolved.replace(tree, std::move(operand));
}
}  // namespace

// Walks down through AND, OR and parentheses to the single comparisons and records both operands
// of each. An address of 0 is accepted and resolves nothing, whereas isAComplexConditionalExpr has
// no such early return.
void fixConditionalExpr2(ResolvedOperands& resolved, std::uint32_t tree, const Gex_Symbol* scope) {
    if (tree == 0) return;
    const CallerMemory& memory = callerImage(statementsUnit);
    switch (TreeNodeView(memory, tree).kind()) {
    case kBinaryAndTree:
    case kBinaryOrTree:
        fixConditionalExpr2(resolved, BinaryTreeView(memory, tree).left(), scope);
        fixConditionalExpr2(resolved, BinaryTreeView(memory, tree).right(), scope);
        return;
    case kParenTree:
        fixConditionalExpr2(resolved, ParenTreeView(memory, tree).tree(), scope);
        return;
    case kConditionTree: {
        ConditionTreeView node(memory, tree);
        const int code = conditionType(memory, node.op());
        const bool test = code == kCompareIs || code == kCompareNot;
        // For IS and NOT the left side takes the broad mask and the right side is only read, since
        // isAComplexCompare tests it by name and not by symbol.
        resolveOperand(resolved, node.left(), test ? kBroadOperandMask : kOperandMask, scope);
        resolveOperand(resolved, node.right(), test ? 0 : kOperandMask, scope);
        return;
    }
    default:
        internalError(statementsUnit, 902, "Invalid condition tree in fixConditionalExpr2");
    }
}

// Needs fixConditionalExpr2 to have run on the same tree first: a comparison with an operand not
// on record ends in internal error 900.
ABoolean isAComplexConditionalExpr(const ResolvedOperands& resolved, std::uint32_t condition) {
    const CallerMemory& memory = callerImage(statementsUnit);
    // Address 0 is never read as a node; kind 0 stands for it.
    const std::uint32_t kind = condition == 0 ? 0 : TreeNodeView(memory, condition).kind();
    switch (kind) {
    case kBinaryAndTree:
    case kBinaryOrTree:
        // One complex side is enough, and the right side is not visited once the left is complex.
        return isAComplexConditionalExpr(resolved, BinaryTreeView(memory, condition).left()) ||
               isAComplexConditionalExpr(resolved, BinaryTreeView(memory, condition).right());
    case kParenTree:
        return isAComplexConditionalExpr(resolved, ParenTreeView(memory, condition).tree());
    case kConditionTree: {
        ConditionTreeView node(memory, condition);
        const Stmt_SimpleOperand* left = resolved.find(node.left());
        const Stmt_SimpleOperand* right = resolved.find(node.right());
        if (left == nullptr || right == nullptr)
            internalError(statementsUnit, 900, "Invalid condition in isAComplexConditionalExpr");
        return isAComplexCompare(conditionType(memory, node.op()), *left, *right);
    }
    default:
        internalError(statementsUnit, 901, "Invalid condition tree in isAComplexConditionalExpr");
    }
}

// The order of the tests matters: IN and the IS and NOT tests are settled before the symbols are
// looked at, so these may be null there.
ABoolean isAComplexCompare(int code, const Stmt_SimpleOperand& left, const Stmt_SimpleOperand& right) {
    if (code == kCompareIn) return true;
    if (code == kCompareIs || code == kCompareNot) return right.name == "DATA";
    if (left.symbol == nullptr || right.symbol == nullptr) return false;
    const Gex_Symbol& l = *left.symbol;
    const Gex_Symbol& r = *right.symbol;
    // Two literals are complex whatever their types and lengths.
    if (isLiteral(l) && isLiteral(r)) return true;
    const Enum_DataType lt = l.dataType(), rt = r.dataType();
    // Two HEX operands of 4 and 2 bytes are complex, two of 4 bytes are not.
    if (lt == TypeHEX && rt == TypeHEX) return l.bytes() != r.bytes();
    // CHA against HEX or NUM is complex in either order; HEX against NUM, or two CHA operands,
    // give false.
    return (lt == TypeCHA && rt == TypeHEX) || (lt == TypeHEX && rt == TypeCHA) || (lt == TypeCHA && rt == TypeNUM) ||
           (lt == TypeNUM && rt == TypeCHA);
}

namespace ConditionalExpr {
void analyzeComplexCondition2(Gex_Statement&, const ResolvedOperands&, std::uint32_t, ABoolean) {}
void lookForSubstitutionVariables2(Gex_Statement&, const ResolvedOperands&, std::uint32_t, OwnedNodes&) {}
void addToListOfTablesUsed2(Gex_Statement&, const ResolvedOperands&, std::uint32_t) {}
}  // namespace ConditionalExpr
