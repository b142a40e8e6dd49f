/*
 * Reads statement trees in the caller's memory: it writes a tree to the trace and turns TOKEN
 * nodes into names, operand kinds and comparison codes. A dump starts in dumpTree and recurses
 * through dump, which writes a node's label and then its children two columns further in. The two
 * list kinds are walked cell by cell, and the other kinds get their children from childrenOf.
 * Nodes are addresses with 0 for none, so 0 must be dealt with before a view is built on it.
 */
#include "statements/statement_trees.h"

#include <cstring>

#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "statements/statements_unit.h"
#include "statements/tree_views.h"

namespace {
Module& module = statementsUnit;

// A dump goes no deeper than this: a tree that nests further is malformed (or loops back on
// itself) and would otherwise exhaust the stack.
constexpr unsigned kMaxDumpDepth = 1000;

// More cells in one chain than the image can hold cells means the chain loops back.
std::uint32_t maxCells(const CallerMemory& memory, std::uint32_t cellSize) {
    // The added 1 makes up for the division rounding down. With sizes of 1000 and 24 bytes and
    // cells of 8 bytes the limit is 129, and the 130th cell of a chain raises the error.
    return (memory.size() + memory.ownSize()) / cellSize + 1;
}

// Null marks a kind that dump cannot show: it then writes INVALID TREE OP and does not descend.
// TOKEN has no entry because dump handles it before asking for a label.
const char* labelOf(std::uint32_t kind) {
    switch (kind) {
    case kAssignTree: return "ASSIGN TREE";
    case kBinaryAddTree: return "BINARY ADD TREE";
    case kBinaryAndTree: return "BINARY AND TREE";
    case kBinaryDivTree: return "BINARY DIV TREE";
    case kBinaryMinusTree: return "BINARY MINUS TREE";
    case kBinaryMulTree: return "BINARY MUL TREE";
    case kBinaryOrTree: return "BINARY OR TREE";
    case kBinaryRemTree: return "BINARY REM TREE";
    case kCallTree: return "CALL TREE";
    case kConditionTree: return "CONDITION TREE";
    case kDotTree: return "DOT TREE";
    case kDxfrTree: return "DXFR TREE";
    case kFindTree: return "FIND TREE";
    case kIfTree: return "IF TREE";
    case kLinkedListTree: return "LINKED LIST TREE:";
    case kMoveTree: return "MOVE TREE";
    case kMoveaTree: return "MOVEA TREE";
    case kParenTree: return "PAREN TREE";
    case kPerformTree: return "PERFORM TREE";
    // The trailing blank separates the label from the line number that dump appends; the semicolon
    // label has one for the same reason.
    case kProcessOptionTree: return "PROCESS OPTION STATEMENT TREE ";
    case kRetrTree: return "RETR TREE";
    case kSemicolonTree: return "SEMICOLON STATEMENT TREE ";
    case kSetTree: return "SET TREE";
    case kSubscriptTree: return "SUBSCRIPT TREE";
    case kTestTree: return "TEST TREE";
    case kTreeListCell: return "List of trees:";
    case kTrueFalseProcessTree: return "TRUE FALSE PROCESS TREE";
    case kUnaryElseTree: return "UNARY ELSE STATEMENT TREE";
    case kUnaryEndTree: return "UNARY END STATEMENT TREE";
    case kUnaryMinusTree: return "UNARY MINUS STATEMENT TREE";
    case kUnaryPlusTree: return "UNARY PLUS STATEMENT TREE";
    case kUncondBranchTree: return "UNCOND BRANCH TREE";
    case kWhileTree: return "WHILE TREE";
    case kXferTree: return "XFER TREE";
    default: return nullptr;
    }
}

// The children a node of the given kind dumps, in order; the lists are handled apart.
struct Children {
    std::uint32_t count = 0;
    // RETR, with five children, sets the size; a kind with more needs a larger array.
    std::uint32_t trees[5] = {};
};

// A child that is absent is still returned as 0 and counted, so the dump shows a NIL line in its
// place and the position of the others stays meaningful. A new kind needs an entry both here and
// in labelOf: with a label alone, its children would be left out without any message.
Children childrenOf(const CallerMemory& memory, std::uint32_t tree, std::uint32_t kind) {
    switch (kind) {
    case kAssignTree: {
        AssignTreeView v(memory, tree);
        return {2, {v.target(), v.source()}};
    }
    case kBinaryAddTree: case kBinaryAndTree: case kBinaryDivTree: case kBinaryMinusTree: case kBinaryMulTree:
    case kBinaryOrTree: case kBinaryRemTree: {
        BinaryTreeView v(memory, tree);
        return {2, {v.left(), v.right()}};
    }
    case kDotTree: {
        DotTreeView v(memory, tree);
        return {2, {v.qualifier(), v.name()}};
    }
    case kDxfrTree: {
        DxfrTreeView v(memory, tree);
        return {2, {v.application(), v.record()}};
    }
    case kMoveTree: {
        MoveTreeView v(memory, tree);
        return {2, {v.source(), v.target()}};
    }
    case kSetTree: {
        SetTreeView v(memory, tree);
        return {2, {v.operand(), v.states()}};
    }
    case kSubscriptTree: {
        SubscriptTreeView v(memory, tree);
        return {2, {v.name(), v.subscript()}};
    }
    case kTrueFalseProcessTree: {
        TrueFalseProcessTreeView v(memory, tree);
        return {2, {v.whenTrue(), v.whenFalse()}};
    }
    case kWhileTree: {
        WhileTreeView v(memory, tree);
        return {2, {v.condition(), v.body()}};
    }
    case kCallTree: {
        CallTreeView v(memory, tree);
        return {3, {v.name(), v.arguments(), v.options()}};
    }
    // The operator comes first, so a condition A = 5 made of plain tokens is dumped as =, A, 5.
    case kConditionTree: {
        ConditionTreeView v(memory, tree);
        return {3, {v.op(), v.left(), v.right()}};
    }
    case kIfTree: {
        IfTreeView v(memory, tree);
        return {3, {v.condition(), v.thenList(), v.elseList()}};
    }
    case kMoveaTree: {
        MoveaTreeView v(memory, tree);
        return {3, {v.source(), v.target(), v.count()}};
    }
    case kTestTree: {
        TestTreeView v(memory, tree);
        return {3, {v.operand(), v.keyword(), v.trueFalseProcess()}};
    }
    case kXferTree: {
        XferTreeView v(memory, tree);
        return {3, {v.transaction(), v.record(), v.map()}};
    }
    case kFindTree: {
        FindTreeView v(memory, tree);
        return {4, {v.searchValue(), v.table(), v.column(), v.trueFalseProcess()}};
    }
    case kRetrTree: {
        RetrTreeView v(memory, tree);
        return {5, {v.searchValue(), v.table(), v.searchColumn(), v.targetItem(), v.resultColumn()}};
    }
    case kParenTree: return {1, {ParenTreeView(memory, tree).tree()}};
    case kPerformTree: return {1, {PerformTreeView(memory, tree).name()}};
    case kUncondBranchTree: return {1, {UncondBranchTreeView(memory, tree).target()}};
    case kUnaryElseTree: case kUnaryEndTree: case kUnaryMinusTree: case kUnaryPlusTree:
        return {1, {UnaryTreeView(memory, tree).operand()}};
    default: return {};
    }
}

void writeLine(unsigned indentation, const AString& text) {
    ZQN_TRACE(module, 6) << AString(std::string(indentation, ' ')) << text << std::endl;
}

void dump(const CallerMemory& memory, std::uint32_t tree, unsigned indentation, unsigned depth) {
    if (tree == 0) {
        writeLine(indentation, "The TREE is NIL.");
        return;
    }
    // The root has depth 0, so a node at depth 1000 is still written and one at 1001 raises the
    // error. A null child is reported before this test and never counts as too deep.
    if (depth > kMaxDumpDepth) internalError(module, __LINE__, "A statement tree nests too deeply to be dumped");
    const std::uint32_t kind = TreeNodeView(memory, tree).kind();
    if (kind == kTokenTree) {
        TokenView token(memory, tree);
        // The address is tested before text() is called, which keeps a token without a string
        // apart from one whose string is empty.
        if (token.textAddress() == 0)
            writeLine(indentation, "TOKEN string pointer is empty.");
        else if (token.text().empty())
            writeLine(indentation, "TOKEN is an empty string.");
        else
            writeLine(indentation, token.text());
        return;
    }
    const char* label = labelOf(kind);
    if (label == nullptr) {
        writeLine(indentation, "INVALID TREE OP!!!");
        return;
    }
    // This kind and the semicolon statement are leaves: their line number goes on the label's own
    // line and no children follow.
    if (kind == kProcessOptionTree) {
        writeLine(indentation, AString(label) + AString(ProcessOptionTreeView(memory, tree).line()));
        return;
    }
    if (kind == kSemicolonTree) {
        writeLine(indentation, AString(label) + AString(SemicolonTreeView(memory, tree).line()));
        return;
    }
    writeLine(indentation, label);
    const unsigned inner = indentation + 2;
    // The list has a head node that points to its first cell. The cells are followed in a loop and
    // their trees all get depth + 1, so a list of 5000 statements does not come near the depth
    // limit; only nesting does.
    if (kind == kLinkedListTree) {
        std::uint32_t cells = 0;
        for (std::uint32_t cell = LinkedListTreeView(memory, tree).firstCell(); cell != 0;
             cell = LinkedListCellView(memory, cell).next()) {
            if (++cells > maxCells(memory, LinkedListCellView::kSize))
                internalError(module, __LINE__, "A LINKED LIST of a statement tree loops back on itself");
            dump(memory, LinkedListCellView(memory, cell).tree(), inner, depth + 1);
        }
        return;
    }
    if (kind == kTreeListCell) {
        std::uint32_t cells = 0;
        // Here the node itself is the first cell, so the walk starts at `tree` and not at an
        // address read from it.
        for (std::uint32_t cell = tree; cell != 0; cell = TreeListCellView(memory, cell).next()) {
            if (++cells > maxCells(memory, TreeListCellView::kSize))
                internalError(module, __LINE__, "A list of statement trees loops back on itself");
            dump(memory, TreeListCellView(memory, cell).tree(), inner, depth + 1);
        }
        return;
    }
    const Children children = childrenOf(memory, tree, kind);
    for (std::uint32_t i = 0; i < children.count; ++i) dump(memory, children.trees[i], inner, depth + 1);
}
}  // namespace

namespace {
// The TOKEN at the address; any other node (or none) is a severe internal error.
TokenView tokenAt(const CallerMemory& memory, std::uint32_t tree, int site) {
    // `site` is the caller's line, so the error points at the function that was given the wrong
    // node and not at this helper.
    if (tree == 0 || TreeNodeView(memory, tree).kind() != kTokenTree)
        internalError(module, site, "getTokenName wasn't passed a TOKEN_TREE");
    return TokenView(memory, tree);
}
}  // namespace

AString getTokenName(const CallerMemory& memory, std::uint32_t tree) {
    // Address 0 is an operand that was not given, not an error. Statement constructors rely on
    // this for optional names such as the record of a transfer.
    if (tree == 0) return AString();
    return tokenAt(memory, tree, __LINE__).text();
}

// Unlike getTokenName, this raises the internal error for address 0. The two name classes share
// one result, as do the two number classes.
TokenOperandKind tokenOperandKind(const CallerMemory& memory, std::uint32_t token) {
    switch (tokenAt(memory, token, __LINE__).tokenClass()) {
    case TokenView::kName: case TokenView::kName2: return TokenOperandKind::kName;
    case TokenView::kQuotedLiteral: return TokenOperandKind::kCharacterLiteral;
    case TokenView::kDoubleByteLiteral: return TokenOperandKind::kDoubleByteLiteral;
    case TokenView::kNumber: case TokenView::kNumber2: return TokenOperandKind::kNumber;
    // No return follows, so this relies on internalError not coming back; conditionType ends the
    // same way.
    default: internalError(module, __LINE__, "A TOKEN_TREE contained an invalid type");
    }
}

// Several spellings share a code: >=, GE and => all give kCompareGreaterOrEqual.
int conditionType(const CallerMemory& memory, std::uint32_t operatorToken) {
    struct Operator { const char* text; int code; };
    static const Operator operators[] = {
        {"IS", kCompareIs}, {"NOT", kCompareNot}, {"IN", kCompareIn},
        {"=", kCompareEqual}, {"EQ", kCompareEqual},
        {"^=", kCompareNotEqual}, {"=^", kCompareNotEqual}, {"NE", kCompareNotEqual},
        {">", kCompareGreater}, {"GT", kCompareGreater},
        {"<", kCompareLess}, {"LT", kCompareLess},
        {">=", kCompareGreaterOrEqual}, {"GE", kCompareGreaterOrEqual}, {"=>", kCompareGreaterOrEqual},
        {"<=", kCompareLessOrEqual}, {"=<", kCompareLessOrEqual}, {"LE", kCompareLessOrEqual},
    };
    // A missing operator gives an empty text, which equals no entry, so it ends in the error below
    // with nothing between the quotes.
    const AString text = getTokenName(memory, operatorToken);
    for (const Operator& op : operators)
        if (text == op.text) return op.code;
    internalError(module, __LINE__, AString("Invalid comparison operator in conditionType: \"") + text + "\".");
}

void dumpTree(const CallerMemory& memory, std::uint32_t tree, unsigned indentation) {
    // Depth starts at 0 apart from the indentation, so a dump begun at column 4 writes its
    // children at column 6 and still has the full depth available.
    dump(memory, tree, indentation, 0);
}
