// The one traversal of expression and condition trees: which shape each node kind comes as,
// with which parts, and where the nodes a walk does not name go.
#include "statements/tree_visit.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/statement_nodes.h"
#include "workbench/reader/image_builder.h"

using namespace tree_visit;

namespace {
class TreeVisit : public ::testing::Test {
protected:
    // Each call replaces memory_ and so destroys the one returned before; the tests call it once,
    // after their last node is in the image.
    const CallerMemory& memory() {
        memory_ = std::make_unique<CallerMemory>(image_.image());
        return *memory_;
    }
    // The shape the node comes as and its parts, as "shape kind parts".
    std::string shapeOf(const CallerMemory& m, std::uint32_t tree) {
        // Parts a shape lacks print as 0: a unary minus over an operand at 100 gives "sign 31 100
        // 0", and a name token gives "other 26 0 0".
        auto text = [](const char* shape, std::uint32_t kind, std::uint32_t a = 0, std::uint32_t b = 0) {
            return std::string(shape) + " " + std::to_string(kind) + " " + std::to_string(a) + " " + std::to_string(b);
        };
        return visitTree(m, tree, cases([&](Paren node) { return text("paren", kParenTree, node.inner); },
                                        [&](Sign node) { return text("sign", node.kind, node.operand); },
                                        [&](Arithmetic node) { return text("arithmetic", node.kind, node.left, node.right); },
                                        [&](Logical node) { return text("logical", node.kind, node.left, node.right); },
                                        [&](Comparison node) {
                                            // The operands are read through the node's view. The
                                            // operator is left out of the text, so the "=" token
                                            // of the condition case does not show in its expected
                                            // string.
                                            return text("comparison", kConditionTree, node.view.left(), node.view.right());
                                        },
                                        [&](OtherNode node) { return text("other", node.kind); }));
    }

    ImageBuilder image_;
    // Members are constructed in the order they are declared, so image_ has to stay above nodes_,
    // which is given it here.
    StatementNodes nodes_{image_};
    std::unique_ptr<CallerMemory> memory_;
};
}  // namespace

TEST_F(TreeVisit, EveryKindComesAsItsShapeWithItsParts) {
    const std::uint32_t a = nodes_.token("A"), b = nodes_.token("B");
    struct Case {
        std::uint32_t tree;
        std::string shape;
    };
    // Two different tokens make swapped operands show: with a at 100 and b at 120 the sum must
    // read "arithmetic 2 100 120".
    const std::string parts = " " + std::to_string(a) + " " + std::to_string(b);
    // The position of the operands depends on the kind: a parenthesis holds its inner tree in the
    // third word, a condition has its operator before the two operands, and the other kinds start
    // with an operand.
    const Case cases[] = {
        {nodes_.node(kParenTree, {0, 0, a}), "paren 18 " + std::to_string(a) + " 0"},
        {nodes_.node(kUnaryMinusTree, {a}), "sign 31 " + std::to_string(a) + " 0"},
        {nodes_.node(kUnaryPlusTree, {b}), "sign 32 " + std::to_string(b) + " 0"},
        {nodes_.node(kBinaryAddTree, {a, b}), "arithmetic 2" + parts},
        {nodes_.node(kBinaryMinusTree, {a, b}), "arithmetic 5" + parts},
        {nodes_.node(kBinaryMulTree, {a, b}), "arithmetic 6" + parts},
        {nodes_.node(kBinaryDivTree, {a, b}), "arithmetic 4" + parts},
        {nodes_.node(kBinaryRemTree, {a, b}), "arithmetic 8" + parts},
        {nodes_.node(kBinaryAndTree, {a, b}), "logical 3" + parts},
        {nodes_.node(kBinaryOrTree, {a, b}), "logical 7" + parts},
        {nodes_.node(kConditionTree, {nodes_.token("="), a, b}), "comparison 10" + parts},
        {a, "other 26 0 0"},
        {0, "other 0 0 0"},  // an absent tree
    };
    const CallerMemory& m = memory();
    for (const Case& c : cases) EXPECT_EQ(shapeOf(m, c.tree), c.shape) << c.shape;
}

TEST_F(TreeVisit, ShapesAWalkDoesNotNameGoToItsCatchAll) {
    const std::uint32_t a = nodes_.token("A");
    const std::uint32_t sum = nodes_.node(kBinaryAddTree, {a, a});
    const std::uint32_t both = nodes_.node(kBinaryAndTree, {a, a});
    const CallerMemory& m = memory();
    auto arithmeticOnly = [&](std::uint32_t tree) {
        // For an Arithmetic node both handlers fit, and overload resolution prefers the plain
        // lambda to the generic one. The generic one takes the rest, here a Logical node and a
        // token that comes as OtherNode.
        return visitTree(m, tree, cases([](Arithmetic) { return std::string("step"); },
                                        [](auto) { return std::string("not arithmetic"); }));
    };
    EXPECT_EQ(arithmeticOnly(sum), "step");
    EXPECT_EQ(arithmeticOnly(both), "not arithmetic");
    EXPECT_EQ(arithmeticOnly(a), "not arithmetic");
}
