// The tree walkers of the statement analysis. Phase 1 resolves the operands of arithmetic and
// condition trees; the resolved operands are kept in the statement's ResolvedOperands, keyed by
// the subtree each stands for, and the caller's trees are only read. Phase 2 decides whether a
// condition needs the label form, counts the numeric temporaries, lists the tables used and
// records on the application the run-time services the comparisons will call. Every walker
// reads an operand position through `resolved`: a subtree recorded there is its operand.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/sequence.h"

class Gex_Statement;
class Gex_Symbol;
class ResolvedOperands;
class Stmt_SimpleOperand;

// The operand that stands for the subtree at the address, or null when it was not resolved.
Stmt_SimpleOperand* resolvedOperand(const ResolvedOperands& resolved, std::uint32_t tree);

// Phase 1.
void fixArithExpr2(ResolvedOperands& resolved, std::uint32_t tree, std::uint32_t mask, const Gex_Symbol* scope);
void fixConditionalExpr2(ResolvedOperands& resolved, std::uint32_t tree, const Gex_Symbol* scope);

// Phase 2.
ABoolean isAComplexConditionalExpr(const ResolvedOperands& resolved, std::uint32_t condition);
ABoolean isAComplexCompare(int code, const Stmt_SimpleOperand& left, const Stmt_SimpleOperand& right);

namespace ConditionalExpr {
void analyzeComplexCondition2(Gex_Statement& statement, const ResolvedOperands& resolved, std::uint32_t condition,
                              ABoolean temporariesWanted);
// Appends to `list` (ObjectNode<Stmt_SimpleOperand>, not owned) each numeric item operand
// that costs a numeric temporary.
void lookForSubstitutionVariables2(Gex_Statement& statement, const ResolvedOperands& resolved, std::uint32_t tree,
                                   OwnedNodes& list);
void addToListOfTablesUsed2(Gex_Statement& statement, const ResolvedOperands& resolved, std::uint32_t tree);
}  // namespace ConditionalExpr

namespace ArithmeticExpr {
void lookForSubstitutionVariables2(Gex_Statement& statement, const ResolvedOperands& resolved, std::uint32_t tree,
                                   OwnedNodes& list);
void addToListOfTablesUsed2(Gex_Statement& statement, const ResolvedOperands& resolved, std::uint32_t tree);
}  // namespace ArithmeticExpr

// Sets the application's callsNumService or callsHexService for a comparison of the two.
void analyzeComplexCompare(const Stmt_SimpleOperand& left, const Stmt_SimpleOperand& right);
// A table column's table joins the statement's tablesUsed; other symbols are ignored.
void addTableOfColumn(Gex_Statement& statement, const Gex_Symbol* symbol);

// Rewrite support of FIND and RETR: a DOT node of the system's own {11, table token, column};
// without a column tree, the table's n-th column's name becomes a new name token and
// `defaulted` is set.
std::uint32_t makeTableColumnOperand(std::uint32_t tableToken, std::uint32_t columnTree, unsigned n,
                                     ABoolean& defaulted);
