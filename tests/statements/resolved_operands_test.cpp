/*
 * Checks that an operand stored for a subtree is found under that subtree's number, gives way to a
 * later one, and is gone after the restore.
 */
#include "statements/resolved_operands.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "statements/simple_operand.h"

TEST(ResolvedOperands, AReplacedSubtreeStandsForItsOperandUntilTheTreesAreRestored) {
    ResolvedOperands resolved;
    EXPECT_TRUE(resolved.isEmpty());

    auto first = std::make_unique<Stmt_SimpleOperand>();
    first->name = "TOTAL";
    // The move empties first, so the returned reference is what identifies the stored operand
    // below.
    Stmt_SimpleOperand& kept = resolved.replace(0x100, std::move(first));
    EXPECT_EQ(resolved.find(0x100), &kept);
    // Only the exact key matches, not a nearby one.
    EXPECT_EQ(resolved.find(0x104), nullptr);

    // Resolving the same subtree again (a second analysis) keeps the newest operand only.
    auto again = std::make_unique<Stmt_SimpleOperand>();
    again->name = "AMOUNT";
    resolved.replace(0x100, std::move(again));
    EXPECT_EQ(resolved.find(0x100)->name, "AMOUNT");

    resolved.restoreTrees();
    EXPECT_EQ(resolved.find(0x100), nullptr);
    EXPECT_TRUE(resolved.isEmpty());
}
