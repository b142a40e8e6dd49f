/*
 * Holds one owned operand per subtree address; replacing an entry or clearing the map frees the
 * operand, so a pointer got from find earlier must not outlive either.
 */
#include "statements/resolved_operands.h"

#include "statements/simple_operand.h"

ResolvedOperands::ResolvedOperands() = default;
// Defined here because deleting the operands needs the complete Stmt_SimpleOperand, which the
// header only declares.
ResolvedOperands::~ResolvedOperands() = default;

Stmt_SimpleOperand& ResolvedOperands::replace(std::uint32_t subtree, std::unique_ptr<Stmt_SimpleOperand> operand) {
    std::unique_ptr<Stmt_SimpleOperand>& slot = operands_[subtree];
    slot = std::move(operand);
    return *slot;
}

Stmt_SimpleOperand* ResolvedOperands::find(std::uint32_t subtree) const {
    const auto found = operands_.find(subtree);
    return found == operands_.end() ? nullptr : found->second.get();
}

void ResolvedOperands::restoreTrees() { operands_.clear(); }
