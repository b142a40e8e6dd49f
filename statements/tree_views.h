// Views of the statement trees that the caller builds for every statement list of a main
// process, process or statement group. Every node starts with its 32-bit kind; the words that
// follow depend on the kind. A null address gives a null view (an absent subtree). The views
// only read: the nodes belong to the caller and are never freed by the system.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "platform/caller_memory.h"

// The node kinds. The statement kinds are those that may stand in a statement list.
enum TreeKind : std::uint32_t {
    kAssignTree = 1,
    kBinaryAddTree = 2,
    kBinaryAndTree = 3,
    kBinaryDivTree = 4,
    kBinaryMinusTree = 5,
    kBinaryMulTree = 6,
    kBinaryOrTree = 7,
    kBinaryRemTree = 8,
    kCallTree = 9,
    kConditionTree = 10,
    kDotTree = 11,
    kDxfrTree = 12,
    kFindTree = 13,
    kIfTree = 14,
    kLinkedListTree = 15,
    kMoveTree = 16,
    kMoveaTree = 17,
    kParenTree = 18,
    kPerformTree = 19,
    kProcessOptionTree = 20,
    kRetrTree = 21,
    kSemicolonTree = 22,
    kSetTree = 23,
    kSubscriptTree = 24,
    kTestTree = 25,
    kTokenTree = 26,
    kTreeListCell = 27,
    kTrueFalseProcessTree = 28,
    kUnaryElseTree = 29,
    kUnaryEndTree = 30,
    kUnaryMinusTree = 31,
    kUnaryPlusTree = 32,
    kUncondBranchTree = 33,
    kWhileTree = 34,
    kXferTree = 35,
    kResolvedOperandTree = 36,  // put in place of an operand by the analysis, never by the caller
};

// True for the kinds that may be the tree of a statement-list cell.
constexpr bool isStatementKind(std::uint32_t kind) {
    switch (kind) {
    case kAssignTree: case kCallTree: case kDxfrTree: case kFindTree: case kIfTree: case kMoveTree:
    case kMoveaTree: case kPerformTree: case kProcessOptionTree: case kRetrTree: case kSemicolonTree:
    case kSetTree: case kTestTree: case kUncondBranchTree: case kWhileTree: case kXferTree:
        return true;
    default:
        return false;
    }
}

// Any node: its kind. The views of the single kinds derive from it.
class TreeNodeView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 4;
    TreeNodeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "tree node") {}

    std::uint32_t kind() const { return u32(0, "kind"); }

protected:
    TreeNodeView(const CallerMemory& memory, std::uint32_t address, std::uint32_t size, const char* record)
        : RecordView(memory, address, size, record) {}
};

// TOKEN: a name, a quoted literal, a double-byte literal or an unsigned number.
class TokenView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 24;
    enum TokenClass : std::uint16_t {
        kName = 0x38C4,
        kQuotedLiteral = 0x38C5,
        kDoubleByteLiteral = 0x38C6,
        kNumber = 0x38C7,
        kNumber2 = 0x38C8,
        kName2 = 0x38C9,
    };
    // Flag bit: the name is a special word (it begins with "QYZ").
    static constexpr std::uint8_t kSpecialWord = 0x80;

    TokenView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "TOKEN") {}

    std::uint32_t line() const { return u32(8, "line"); }
    std::uint16_t tokenClass() const { return u16(14, "token class"); }
    // Set in the system's own tokens; the system does not read it in the caller's.
    std::uint16_t length() const { return u16(16, "length"); }
    std::uint8_t flags() const { return u8(18, "flags"); }
    bool isSpecialWord() const { return (flags() & kSpecialWord) != 0; }
    // The address of the text; 0 when the token has none.
    std::uint32_t textAddress() const { return u32(20, "text"); }
    // The text; empty when the token has none.
    AString text() const { return textAt(20, "text"); }
};

// A cell of a statement list (`_TREE_LIST`): the statement and the next cell.
class TreeListCellView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 12;
    TreeListCellView(const CallerMemory& memory, std::uint32_t address)
        : TreeNodeView(memory, address, kSize, "statement list cell") {}

    std::uint32_t tree() const { return u32(4, "tree"); }
    std::uint32_t next() const { return u32(8, "next"); }
};

// LINKED LIST: a list of operands.
class LinkedListTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 8;
    LinkedListTreeView(const CallerMemory& memory, std::uint32_t address)
        : TreeNodeView(memory, address, kSize, "LINKED LIST") {}

    std::uint32_t firstCell() const { return u32(4, "first cell"); }
};

// A cell of a LINKED LIST. Cells carry no kind.
class LinkedListCellView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 8;
    LinkedListCellView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "LINKED LIST cell") {}

    std::uint32_t next() const { return u32(0, "next"); }
    std::uint32_t tree() const { return u32(4, "tree"); }
};

class AssignTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 40;
    static constexpr std::uint8_t kMoveForm = 0x80;
    AssignTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "ASSIGN") {}

    std::uint32_t target() const { return u32(4, "target"); }
    std::uint32_t source() const { return u32(8, "source"); }
    // Non-zero: the result is rounded.
    std::uint32_t rounding() const { return u32(20, "rounding"); }
    std::uint32_t endLine() const { return u32(24, "end line"); }
    bool isMoveForm() const { return (u8(36, "move form") & kMoveForm) != 0; }
};

// The binary operators: ADD, AND, DIV, MINUS, MUL, OR, REM.
class BinaryTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 12;
    BinaryTreeView(const CallerMemory& memory, std::uint32_t address)
        : TreeNodeView(memory, address, kSize, "binary tree") {}

    std::uint32_t left() const { return u32(4, "left"); }
    std::uint32_t right() const { return u32(8, "right"); }
};

class CallTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 28;
    CallTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "CALL") {}

    // TOKEN: the program or service called.
    std::uint32_t name() const { return u32(4, "name"); }
    // A LINKED LIST, a single operand or null.
    std::uint32_t arguments() const { return u32(8, "arguments"); }
    std::uint32_t options() const { return u32(12, "options"); }
    std::uint32_t startLine() const { return u32(16, "start line"); }
    std::uint32_t endLine() const { return u32(24, "end line"); }
};

class ConditionTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 16;
    ConditionTreeView(const CallerMemory& memory, std::uint32_t address)
        : TreeNodeView(memory, address, kSize, "CONDITION") {}

    // TOKEN: the comparison operator.
    std::uint32_t op() const { return u32(4, "operator"); }
    std::uint32_t left() const { return u32(8, "left"); }
    std::uint32_t right() const { return u32(12, "right"); }
};

class DotTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 12;
    DotTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "DOT") {}

    std::uint32_t qualifier() const { return u32(4, "qualifier"); }
    std::uint32_t name() const { return u32(8, "name"); }
};

class DxfrTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 28;
    DxfrTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "DXFR") {}

    std::uint32_t application() const { return u32(4, "application"); }
    // TOKEN or null.
    std::uint32_t record() const { return u32(8, "record"); }
    std::uint32_t startLine() const { return u32(12, "start line"); }
    // Non-zero: the target is not a 4GL application.
    std::uint32_t option() const { return u32(20, "option"); }
    std::uint32_t endLine() const { return u32(24, "end line"); }
};

class FindTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 32;
    FindTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "FIND") {}

    std::uint32_t searchValue() const { return u32(4, "search value"); }
    std::uint32_t table() const { return u32(8, "table"); }
    // Null: the table's first column.
    std::uint32_t column() const { return u32(12, "column"); }
    std::uint32_t trueFalseProcess() const { return u32(16, "TRUE FALSE PROCESS"); }
    std::uint32_t startLine() const { return u32(20, "start line"); }
    std::uint32_t endLine() const { return u32(28, "end line"); }
};

class IfTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 36;
    IfTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "IF") {}

    std::uint32_t condition() const { return u32(4, "condition"); }
    std::uint32_t thenList() const { return u32(8, "THEN list"); }
    // Null without ELSE.
    std::uint32_t elseList() const { return u32(12, "ELSE list"); }
    std::uint32_t startLine() const { return u32(16, "start line"); }
    // The last line of the IF clause.
    std::uint32_t endLine() const { return u32(20, "end line"); }
    std::uint32_t elseLine() const { return u32(28, "ELSE line"); }
    std::uint32_t endKeywordLine() const { return u32(32, "END line"); }
};

class MoveTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 24;
    MoveTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "MOVE") {}

    std::uint32_t source() const { return u32(4, "source"); }
    std::uint32_t target() const { return u32(8, "target"); }
    std::uint32_t startLine() const { return u32(12, "start line"); }
    std::uint32_t endLine() const { return u32(20, "end line"); }
};

class MoveaTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 32;
    MoveaTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "MOVEA") {}

    std::uint32_t source() const { return u32(4, "source"); }
    std::uint32_t target() const { return u32(8, "target"); }
    // The count of elements; null when absent.
    std::uint32_t count() const { return u32(12, "count"); }
    std::uint32_t startLine() const { return u32(16, "start line"); }
    std::uint32_t endLine() const { return u32(28, "end line"); }
};

class ParenTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 16;
    ParenTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "PAREN") {}

    std::uint32_t tree() const { return u32(12, "tree"); }
};

class PerformTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 16;
    PerformTreeView(const CallerMemory& memory, std::uint32_t address)
        : TreeNodeView(memory, address, kSize, "PERFORM") {}

    std::uint32_t name() const { return u32(4, "name"); }
    std::uint32_t startLine() const { return u32(8, "start line"); }
    std::uint32_t endLine() const { return u32(12, "end line"); }
};

// PROCESS OPTION STATEMENT: one line, the start and end line alike.
class ProcessOptionTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 8;
    ProcessOptionTreeView(const CallerMemory& memory, std::uint32_t address)
        : TreeNodeView(memory, address, kSize, "PROCESS OPTION STATEMENT") {}

    std::uint32_t line() const { return u32(4, "line"); }
};

// SEMICOLON STATEMENT, the empty statement: one line, the start and end line alike.
class SemicolonTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 8;
    SemicolonTreeView(const CallerMemory& memory, std::uint32_t address)
        : TreeNodeView(memory, address, kSize, "SEMICOLON STATEMENT") {}

    std::uint32_t line() const { return u32(4, "line"); }
};

class RetrTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 36;
    RetrTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "RETR") {}

    std::uint32_t searchValue() const { return u32(4, "search value"); }
    std::uint32_t table() const { return u32(8, "table"); }
    // Null: the table's first column.
    std::uint32_t searchColumn() const { return u32(12, "search column"); }
    std::uint32_t targetItem() const { return u32(16, "target item"); }
    // Null: the table's second column.
    std::uint32_t resultColumn() const { return u32(20, "result column"); }
    std::uint32_t startLine() const { return u32(24, "start line"); }
    std::uint32_t endLine() const { return u32(32, "end line"); }
};

class SetTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 20;
    SetTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "SET") {}

    std::uint32_t operand() const { return u32(4, "operand"); }
    // A LINKED LIST of operands, or one operand.
    std::uint32_t states() const { return u32(8, "state words"); }
    std::uint32_t startLine() const { return u32(12, "start line"); }
    std::uint32_t endLine() const { return u32(16, "end line"); }
};

class SubscriptTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 12;
    SubscriptTreeView(const CallerMemory& memory, std::uint32_t address)
        : TreeNodeView(memory, address, kSize, "SUBSCRIPT") {}

    // TOKEN or DOT.
    std::uint32_t name() const { return u32(4, "name"); }
    // TOKEN or a signed number.
    std::uint32_t subscript() const { return u32(8, "subscript"); }
};

class TestTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 24;
    TestTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "TEST") {}

    std::uint32_t operand() const { return u32(4, "tested operand"); }
    std::uint32_t keyword() const { return u32(8, "keyword"); }
    std::uint32_t trueFalseProcess() const { return u32(12, "TRUE FALSE PROCESS"); }
    std::uint32_t startLine() const { return u32(16, "start line"); }
    std::uint32_t endLine() const { return u32(20, "end line"); }
};

class TrueFalseProcessTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 12;
    TrueFalseProcessTreeView(const CallerMemory& memory, std::uint32_t address)
        : TreeNodeView(memory, address, kSize, "TRUE FALSE PROCESS") {}

    // TOKEN or null each.
    std::uint32_t whenTrue() const { return u32(4, "true target"); }
    std::uint32_t whenFalse() const { return u32(8, "false target"); }
};

// The unary kinds: ELSE, END, MINUS, PLUS.
class UnaryTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 8;
    UnaryTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "unary tree") {}

    std::uint32_t operand() const { return u32(4, "operand"); }
};

class UncondBranchTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 12;
    UncondBranchTreeView(const CallerMemory& memory, std::uint32_t address)
        : TreeNodeView(memory, address, kSize, "UNCOND BRANCH") {}

    // TOKEN; its line is the start line.
    std::uint32_t target() const { return u32(4, "target"); }
    std::uint32_t endLine() const { return u32(8, "end line"); }
};

class WhileTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 24;
    WhileTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "WHILE") {}

    std::uint32_t condition() const { return u32(4, "condition"); }
    std::uint32_t body() const { return u32(8, "body"); }
    std::uint32_t startLine() const { return u32(12, "start line"); }
    // The last line of the WHILE clause.
    std::uint32_t endLine() const { return u32(16, "end line"); }
    std::uint32_t endKeywordLine() const { return u32(20, "END line"); }
};

class XferTreeView : public TreeNodeView {
public:
    static constexpr std::uint32_t kSize = 36;
    XferTreeView(const CallerMemory& memory, std::uint32_t address) : TreeNodeView(memory, address, kSize, "XFER") {}

    std::uint32_t transaction() const { return u32(4, "transaction"); }
    // TOKEN or null each.
    std::uint32_t record() const { return u32(8, "record"); }
    std::uint32_t map() const { return u32(12, "map"); }
    std::uint32_t startLine() const { return u32(16, "start line"); }
    // Non-zero: the target is not a 4GL application.
    std::uint32_t option() const { return u32(28, "option"); }
    std::uint32_t endLine() const { return u32(32, "end line"); }
};
