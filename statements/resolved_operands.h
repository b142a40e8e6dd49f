// The operands the analysis resolved in place of operand subtrees of a statement's trees. The
// caller's trees are never written: instead of putting a resolved operand node where the
// subtree stood, the statement records here the operand that replaces the subtree at its
// address, and the tree walkers ask here before they read an operand subtree. Restoring the
// trees is forgetting the replacements.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/astring.h"

class Stmt_SimpleOperand;

class ResolvedOperands {
public:
    ResolvedOperands();
    ResolvedOperands(const ResolvedOperands&) = delete;
    ResolvedOperands& operator=(const ResolvedOperands&) = delete;
    ~ResolvedOperands();

    // Records the operand as what the subtree at the address stands for from now on; an
    // operand recorded for it before (an analysis run again) is replaced. Returns the operand.
    Stmt_SimpleOperand& replace(std::uint32_t subtree, std::unique_ptr<Stmt_SimpleOperand> operand);
    // The operand that stands for the subtree, or null when the subtree was not replaced.
    Stmt_SimpleOperand* find(std::uint32_t subtree) const;
    ABoolean isEmpty() const { return operands_.empty(); }
    // Every replaced subtree stands for itself again; the operands are freed.
    void restoreTrees();

private:
    std::unordered_map<std::uint32_t, std::unique_ptr<Stmt_SimpleOperand>> operands_;
};
