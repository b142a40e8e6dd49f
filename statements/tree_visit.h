// The one traversal of expression and condition trees. Every walk over them (resolution,
// analysis, the writers of arithmetic and of conditions) is told the shape of a node, with the
// node's parts already read: a parenthesis around one tree, a sign before one operand, an
// arithmetic or a logical operator between two trees, a comparison. A walk names the shapes it
// handles, each by one callable taking that shape; a callable taking `auto` catches every shape
// not named, which is where a walk reports a node it does not expect. A node of any other kind,
// and an absent tree (kind 0), comes as OtherNode.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/caller_memory.h"
#include "statements/tree_views.h"

namespace tree_visit {
struct Paren {
    std::uint32_t inner;
};
// UNARY MINUS or UNARY PLUS.
struct Sign {
    std::uint32_t kind;
    std::uint32_t operand;
};
// BINARY ADD, MINUS, MUL, DIV or REM.
struct Arithmetic {
    std::uint32_t kind;
    std::uint32_t left;
    std::uint32_t right;
};
// BINARY AND or OR.
struct Logical {
    std::uint32_t kind;
    std::uint32_t left;
    std::uint32_t right;
};
// CONDITION: the view, from which the walk reads the operator when it needs it.
struct Comparison {
    ConditionTreeView view;
};
struct OtherNode {
    std::uint32_t kind;
};

// A set of callables as one visitor.
template <class... Cases>
struct Overload : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overload(Cases...) -> Overload<Cases...>;
}  // namespace tree_visit

// The callables as one visitor: visitTree(memory, tree, cases([&](tree_visit::Paren p) {...}, ...)).
template <class... Cases>
tree_visit::Overload<Cases...> cases(Cases... each) {
    return {each...};
}

// Reads the node's kind and parts and hands them to the visitor; returns what it returns.
template <class Visitor>
decltype(auto) visitTree(const CallerMemory& memory, std::uint32_t tree, Visitor&& visitor) {
    using namespace tree_visit;
    const std::uint32_t kind = tree == 0 ? 0 : TreeNodeView(memory, tree).kind();
    switch (kind) {
    case kParenTree:
        return visitor(Paren{ParenTreeView(memory, tree).tree()});
    case kUnaryMinusTree:
    case kUnaryPlusTree:
        return visitor(Sign{kind, UnaryTreeView(memory, tree).operand()});
    case kBinaryAddTree:
    case kBinaryMinusTree:
    case kBinaryMulTree:
    case kBinaryDivTree:
    case kBinaryRemTree: {
        const BinaryTreeView node(memory, tree);
        return visitor(Arithmetic{kind, node.left(), node.right()});
    }
    case kBinaryAndTree:
    case kBinaryOrTree: {
        const BinaryTreeView node(memory, tree);
        return visitor(Logical{kind, node.left(), node.right()});
    }
    case kConditionTree:
        return visitor(Comparison{ConditionTreeView(memory, tree)});
    default:
        return visitor(OtherNode{kind});
    }
}
