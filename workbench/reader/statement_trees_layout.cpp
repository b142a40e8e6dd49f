/*
 * Turns the JSON notation for statements into linked nodes inside an image. The entry point makes
 * a short-lived writer that allocates a list cell per statement, finds the statement's table row
 * by its single key and fills the node slot by slot, recursing through operands and nested lists
 * down to TOKENs. The constant tables drive lookup, accepted keys and error texts alike. The
 * statement's start line travels down as a parameter into its tokens. Misfit input ends in refuse
 * or expected, and the code after those calls counts on their not returning.
 */
#include "workbench/reader/statement_trees_layout.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "statements/tree_views.h"

namespace {
using Value = std::optional<DefinitionValue>;

// What a key of a statement object gives, and where it goes in the statement's node.
enum class Slot {
    Line,             // the start line; also the line of the statement's tokens; left out 0
    EndLine,          // left out, the start line
    LineWord,         // another line (ELSE, END); left out 0
    Word,             // a 4-byte option word: a flag
    MoveForm,         // bit 7 of the byte at the offset
    Operand,          // an operand tree that must be given
    OptionalOperand,  // an operand tree or nothing (a null address)
    SimpleOperands,   // simple operands, one or a list, or nothing: the CALL's arguments and options
    Token,            // a TOKEN that must be given
    OptionalToken,    // a TOKEN or nothing
    OptionalColumn,   // a column's name (a name TOKEN) or nothing: the analysis qualifies it by the table
    Statements,       // a statement list
    // Shares its offset with WhenFalse in the tables, because both fill one node that hangs from a
    // single field.
    WhenTrue,         // the true target of the TRUE FALSE PROCESS node at the offset
    WhenFalse,        // its false target
};

// A statement whose node has no field for its start line (the line of its first TOKEN is).
constexpr std::uint32_t kNoField = 0xFFFFFFFFu;

// Every node starts with its kind. Statement-list cell: tree (4), next (8). LINKED LIST: first
// cell (4); its cells: next (0), tree (4). TRUE FALSE PROCESS: true target (4), false target
// (8). TOKEN: line (8), class (14), length (16), flags (18), text (20).
constexpr std::uint32_t kKind = 0;
constexpr std::uint32_t kListCellTree = 4;
constexpr std::uint32_t kListCellNext = 8;
constexpr std::uint32_t kLinkedListFirst = 4;
// These cells carry no kind: the next address takes offset 0, where nodes keep theirs, so kKind
// must not be written to them.
constexpr std::uint32_t kLinkedCellNext = 0;
constexpr std::uint32_t kLinkedCellTree = 4;
constexpr std::uint32_t kWhenTrue = 4;
constexpr std::uint32_t kWhenFalse = 8;
constexpr std::uint32_t kTokenLine = 8;
// Class and length are 16-bit fields and the flags one byte, which is why the offsets run 14, 16,
// 18.
constexpr std::uint32_t kTokenClass = 14;
constexpr std::uint32_t kTokenLength = 16;
constexpr std::uint32_t kTokenFlags = 18;
constexpr std::uint32_t kTokenText = 20;
// The operands of the nodes with two (binary operators, DOT, SUBSCRIPT) and of the unary ones;
// CONDITION: operator (4), left (8), right (12); PAREN: its tree at 12.
constexpr std::uint32_t kFirstOperand = 4;
constexpr std::uint32_t kSecondOperand = 8;
// The operator comes first in the node although the notation puts it in the middle: [left,
// operator, right].
constexpr std::uint32_t kConditionOperator = 4;
constexpr std::uint32_t kConditionLeft = 8;
constexpr std::uint32_t kConditionRight = 12;
constexpr std::uint32_t kParenOperand = 12;

// Ties a JSON key to a byte offset in the node and to the way the value is checked and written.
// The key also appears in the error for a missing operand.
struct SlotLayout {
    const char* key;
    std::uint32_t offset;
    Slot slot;
};

// The slots serve twice: as the writing plan of the node and as the list of keys the statement
// accepts. A key added here is therefore accepted and written without further code, provided its
// offset lies within size.
struct StatementLayout {
    const char* key;
    TreeKind kind;
    std::uint32_t size;
    std::vector<SlotLayout> slots;
};

const std::vector<StatementLayout> kStatements = {
    {"assign", kAssignTree, AssignTreeView::kSize, {
        {"target", 4, Slot::Operand}, {"source", 8, Slot::Operand}, {"rounded", 20, Slot::Word},
        {"line", kNoField, Slot::Line}, {"endLine", 24, Slot::EndLine}, {"moveForm", 36, Slot::MoveForm}}},
    {"call", kCallTree, CallTreeView::kSize, {
        {"name", 4, Slot::Token}, {"arguments", 8, Slot::SimpleOperands}, {"options", 12, Slot::SimpleOperands},
        {"line", 16, Slot::Line}, {"endLine", 24, Slot::EndLine}}},
    {"dxfr", kDxfrTree, DxfrTreeView::kSize, {
        {"application", 4, Slot::Token}, {"record", 8, Slot::OptionalToken}, {"line", 12, Slot::Line},
        {"option", 20, Slot::Word}, {"endLine", 24, Slot::EndLine}}},
    {"find", kFindTree, FindTreeView::kSize, {
        {"value", 4, Slot::Operand}, {"table", 8, Slot::Token}, {"column", 12, Slot::OptionalColumn},
        {"ifTrue", 16, Slot::WhenTrue}, {"ifFalse", 16, Slot::WhenFalse}, {"line", 20, Slot::Line},
        {"endLine", 28, Slot::EndLine}}},
    {"if", kIfTree, IfTreeView::kSize, {
        {"condition", 4, Slot::Operand}, {"then", 8, Slot::Statements}, {"else", 12, Slot::Statements},
        {"line", 16, Slot::Line}, {"endLine", 20, Slot::EndLine}, {"elseLine", 28, Slot::LineWord},
        {"endKeywordLine", 32, Slot::LineWord}}},
    {"move", kMoveTree, MoveTreeView::kSize, {
        {"source", 4, Slot::Operand}, {"target", 8, Slot::Operand}, {"line", 12, Slot::Line},
        {"endLine", 20, Slot::EndLine}}},
    {"movea", kMoveaTree, MoveaTreeView::kSize, {
        {"source", 4, Slot::Operand}, {"target", 8, Slot::Operand}, {"count", 12, Slot::OptionalOperand},
        {"line", 16, Slot::Line}, {"endLine", 28, Slot::EndLine}}},
    {"perform", kPerformTree, PerformTreeView::kSize, {
        {"name", 4, Slot::Token}, {"line", 8, Slot::Line}, {"endLine", 12, Slot::EndLine}}},
    {"processOption", kProcessOptionTree, ProcessOptionTreeView::kSize, {{"line", 4, Slot::Line}}},
    {"retr", kRetrTree, RetrTreeView::kSize, {
        {"value", 4, Slot::Operand}, {"table", 8, Slot::Token}, {"searchColumn", 12, Slot::OptionalColumn},
        {"target", 16, Slot::Operand}, {"resultColumn", 20, Slot::OptionalColumn}, {"line", 24, Slot::Line},
        {"endLine", 32, Slot::EndLine}}},
    {"semicolon", kSemicolonTree, SemicolonTreeView::kSize, {{"line", 4, Slot::Line}}},
    {"set", kSetTree, SetTreeView::kSize, {
        {"operand", 4, Slot::Operand}, {"states", 8, Slot::Operand}, {"line", 12, Slot::Line},
        {"endLine", 16, Slot::EndLine}}},
    {"test", kTestTree, TestTreeView::kSize, {
        {"operand", 4, Slot::Operand}, {"keyword", 8, Slot::Operand}, {"ifTrue", 12, Slot::WhenTrue},
        {"ifFalse", 12, Slot::WhenFalse}, {"line", 16, Slot::Line}, {"endLine", 20, Slot::EndLine}}},
    {"branch", kUncondBranchTree, UncondBranchTreeView::kSize, {
        {"target", 4, Slot::Token}, {"line", kNoField, Slot::Line}, {"endLine", 8, Slot::EndLine}}},
    {"while", kWhileTree, WhileTreeView::kSize, {
        {"condition", 4, Slot::Operand}, {"body", 8, Slot::Statements}, {"line", 12, Slot::Line},
        {"endLine", 16, Slot::EndLine}, {"endKeywordLine", 20, Slot::LineWord}}},
    {"xfer", kXferTree, XferTreeView::kSize, {
        {"transaction", 4, Slot::Token}, {"record", 8, Slot::OptionalToken}, {"map", 12, Slot::OptionalToken},
        {"line", 16, Slot::Line}, {"option", 28, Slot::Word}, {"endLine", 32, Slot::EndLine}}},
};

// The operand nodes, written with their operands in a list in field order (one operand alone
// for the kinds with one).
enum class Shape { Binary, Condition, Dot, Subscript, Paren, Unary, Token };

// The shape picks the branch that builds the node. Binary and unary nodes take their kind from
// this row; the other branches write a fixed kind, so changing it here alone would not change
// those nodes.
struct ExpressionLayout {
    const char* key;
    TreeKind kind;
    Shape shape;
};

// No key here may also be a statement key: the errors use the table a key is found in to tell a
// misplaced node from an unknown one.
const std::vector<ExpressionLayout> kExpressions = {
    {"add", kBinaryAddTree, Shape::Binary},       {"and", kBinaryAndTree, Shape::Binary},
    {"div", kBinaryDivTree, Shape::Binary},       {"minus", kBinaryMinusTree, Shape::Binary},
    {"mul", kBinaryMulTree, Shape::Binary},       {"or", kBinaryOrTree, Shape::Binary},
    {"rem", kBinaryRemTree, Shape::Binary},       {"condition", kConditionTree, Shape::Condition},
    {"dot", kDotTree, Shape::Dot},                {"subscript", kSubscriptTree, Shape::Subscript},
    {"paren", kParenTree, Shape::Paren},          {"unaryMinus", kUnaryMinusTree, Shape::Unary},
    {"unaryPlus", kUnaryPlusTree, Shape::Unary},  {"unaryElse", kUnaryElseTree, Shape::Unary},
    {"unaryEnd", kUnaryEndTree, Shape::Unary},    {"token", kTokenTree, Shape::Token},
};

// Token classes by the names the explicit token form accepts.
struct TokenClassName {
    const char* name;
    std::uint16_t tokenClass;
};
// TokenView::kName2 has no name here, so the explicit token form can ask for it by number only.
constexpr TokenClassName kTokenClasses[] = {
    {"name", TokenView::kName},
    {"quoted", TokenView::kQuotedLiteral},
    {"doubleByte", TokenView::kDoubleByteLiteral},
    {"number", TokenView::kNumber},
};

std::string allKinds() {
    std::string result;
    for (const StatementLayout& layout : kStatements) result += std::string(result.empty() ? "" : ", ") + layout.key;
    // The comma needs no test for an empty result here, since the statement keys are already in
    // it.
    for (const ExpressionLayout& layout : kExpressions) result += std::string(", ") + layout.key;
    return result;
}

std::string statementKinds() {
    std::string result;
    for (const StatementLayout& layout : kStatements) result += std::string(result.empty() ? "" : ", ") + layout.key;
    return result;
}

// What a statement value must be, for its error; made once.
const std::string& expectedStatement() {
    static const std::string text = "a statement: an object with one of: " + statementKinds();
    return text;
}

// The keys a statement takes and the name its errors give it, made once for each statement.
struct StatementKeys {
    std::vector<const char*> keys;
    std::string what;
};

// The layout must be an element of kStatements itself, not a copy, because its position is worked
// out from its address. The pointers findStatement returns meet this.
const StatementKeys& keysOf(const StatementLayout& layout) {
    static const std::vector<StatementKeys> all = [] {
        std::vector<StatementKeys> made;
        for (const StatementLayout& statement : kStatements) {
            // The reference holds until the next emplace_back, which may move the elements, so
            // this entry is filled completely before the loop goes on.
            StatementKeys& one = made.emplace_back();
            for (const SlotLayout& slot : statement.slots) one.keys.push_back(slot.key);
            one.what = std::string(statement.key) + " statement";
        }
        return made;
    }();
    // Both vectors have the same order: the "call" row is the second statement, so the subtraction
    // gives 1 and all[1] holds its keys.
    return all[static_cast<std::size_t>(&layout - kStatements.data())];
}

// Plain ASCII ranges keep the result independent of the locale, and char values below zero simply
// fail.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Digits with at most one decimal point: an unsigned number.
bool isNumberText(const std::string& text) {
    bool digit = false;
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (isDigit(c))
            digit = true;
        else
            return false;
    }
    // The digit test turns down "." alone, while "5." and ".5" pass; "1.2.3" fails on its two
    // points. A sign has already returned false in the loop.
    return digit && points <= 1;
}

// Holds nothing but the image, so no state passes from one statement to the next. The methods that
// build nodes return image addresses, with 0 as null, and the caller stores the address in the
// parent. Recursion goes as deep as the JSON is nested.
class TreeWriter {
public:
    explicit TreeWriter(ImageBuilder& image) : image_(image) {}

    // Also called for the then, else and body lists of nested statements, where the returned
    // address goes straight into the parent's field.
    std::uint32_t statementList(const Value& list) {
        if (!list || list->json().is_null()) return 0;
        std::uint32_t first = 0, previous = 0;
        for (const DefinitionValue& element : list->elements()) {
            const std::uint32_t cell = image_.allocate(TreeListCellView::kSize);
            image_.putU32(cell + kKind, kTreeListCell);
            image_.putU32(cell + kListCellTree, statement(element));
            // Address 0 stands for "no cell yet", so the chain needs allocate to give non-zero
            // addresses. The last cell's next is not written at all and ends the chain only
            // because fresh storage reads as zero.
            if (previous)
                image_.putU32(previous + kListCellNext, cell);
            else
                first = cell;
            previous = cell;
        }
        return first;
    }

private:
    // The node kind of an object with one key, and the key's value.
    static std::pair<std::string, DefinitionValue> kindOf(const DefinitionValue& value, const std::string& expected) {
        // Requiring exactly one key makes the kind unambiguous: {"dot": ["A", "B"]} gives "dot"
        // and the list, while an empty object or one with two keys is turned down.
        if (!value.json().is_object() || value.json().size() != 1) value.expected(expected);
        const std::string key = value.json().begin().key();
        // The key was just read from this object, so the member is there to dereference.
        return {key, *value.member(key)};
    }

    // Returns a pointer into kStatements, as keysOf requires, or null for an unknown key. The
    // operand code also calls it, just to word its error.
    static const StatementLayout* findStatement(const std::string& key) {
        for (const StatementLayout& layout : kStatements)
            if (key == layout.key) return &layout;
        return nullptr;
    }

    static const ExpressionLayout* findExpression(const std::string& key) {
        for (const ExpressionLayout& layout : kExpressions)
            if (key == layout.key) return &layout;
        return nullptr;
    }

    // Builds one statement node. Nested trees are laid out while the slots are walked, and each
    // address is stored as soon as its tree is complete.
    std::uint32_t statement(const DefinitionValue& value) {
        const auto [key, fields] = kindOf(value, expectedStatement());
        const StatementLayout* layout = findStatement(key);
        if (layout == nullptr) {
            // An operand kind in a statement list, such as {"add": [1, 2]}, gets its own message,
            // since the key is valid but in the wrong place.
            if (findExpression(key) != nullptr)
                fields.refuse(key + " is not a statement; expected one of: " + statementKinds());
            fields.refuse("unknown node kind; expected one of: " + allKinds());
        }
        const StatementKeys& keys = keysOf(*layout);
        fields.expectObject(keys.keys, keys.what.c_str());

        // Read before the slots because operands may come ahead of "line" in the table: assign
        // lists target and source first, and their tokens already need it.
        std::uint32_t line = 0;
        if (Value given = fields.member("line")) line = given->number();
        const std::uint32_t node = image_.allocate(layout->size);
        image_.putU32(node + kKind, layout->kind);
        // Address of this statement's TRUE FALSE PROCESS node, 0 until the first of its two slots
        // comes up.
        std::uint32_t trueFalse = 0;
        for (const SlotLayout& slot : layout->slots) {
            const Value given = present(fields.member(slot.key));
            // For kNoField the sum wraps around and is no usable address; the Line case tests the
            // offset before writing.
            const std::uint32_t at = node + slot.offset;
            switch (slot.slot) {
            case Slot::Line:
                if (slot.offset != kNoField) image_.putU32(at, line);
                break;
            case Slot::EndLine:
                image_.putU32(at, given ? given->number() : line);
                break;
            case Slot::LineWord:
                image_.putU32(at, given ? given->number() : 0);
                break;
            case Slot::Word:
                image_.putU32(at, given ? given->flag() : 0);
                break;
            case Slot::MoveForm:
                // Writes the whole byte, so the bits other than the move-form flag become 0.
                image_.putU8(at, given && given->flag() ? AssignTreeView::kMoveForm : 0);
                break;
            case Slot::Operand:
                // A JSON null lands here as well, because present has already turned it into a
                // missing value.
                if (!given) fields.refuse("the " + key + " statement needs its " + slot.key);
                image_.putU32(at, operand(*given, line));
                break;
            case Slot::OptionalOperand:
                // When nothing is given the field is not written and stays null from allocation;
                // the other optional slots do the same.
                if (given) image_.putU32(at, operand(*given, line));
                break;
            case Slot::SimpleOperands:
                if (!given) break;
                // A lone value is wrapped in a vector so that both forms run through the same
                // check, before any part of the operand tree is written. A list within the list
                // fails that check.
                for (const DefinitionValue& one : given->json().is_array() ? given->elements() : std::vector{*given})
                    expectSimpleOperand(one);
                // The form given decides the tree: "A" becomes one TOKEN, ["A", 1] a LINKED LIST
                // with two cells, and [] a LINKED LIST node without cells.
                image_.putU32(at, operand(*given, line));
                break;
            case Slot::Token:
                if (!given) fields.refuse("the " + key + " statement needs its " + slot.key);
                image_.putU32(at, token(*given, line));
                break;
            case Slot::OptionalToken:
                if (given) image_.putU32(at, token(*given, line));
                break;
            case Slot::OptionalColumn:
                // A dot tree is refused here, so a column cannot be written with its own
                // qualifier.
                if (given) image_.putU32(at, nameToken(*given, line));
                break;
            case Slot::Statements:
                image_.putU32(at, statementList(given));
                break;
            case Slot::WhenTrue:
            case Slot::WhenFalse:
                // Always there, with null targets when none is given.
                if (trueFalse == 0) {
                    // In find both slots have offset 16: ifTrue allocates the node and stores its
                    // address there, then ifFalse finds trueFalse set and adds its target to the
                    // same node. Allocating twice would lose the first target.
                    trueFalse = image_.allocate(TrueFalseProcessTreeView::kSize);
                    image_.putU32(trueFalse + kKind, kTrueFalseProcessTree);
                    image_.putU32(at, trueFalse);
                }
                if (given)
                    image_.putU32(trueFalse + (slot.slot == Slot::WhenTrue ? kWhenTrue : kWhenFalse), token(*given, line));
                break;
            }
        }
        return node;
    }

    // A JSON null counts as left out.
    static Value present(Value value) { return value && value->json().is_null() ? std::nullopt : value; }

    // An operand tree: a token, a signed number, a list (LINKED LIST) or an expression node.
    std::uint32_t operand(const DefinitionValue& value, std::uint32_t line) {
        const DefinitionJson& json = value.json();
        if (json.is_array()) return linkedList(value, line);
        // The JSON library counts unsigned values as integers too, so the second test leaves the
        // signed ones, which is how it parses a number such as -5.
        if (json.is_number_integer() && !json.is_number_unsigned()) {
            // Works on the digits instead of negating the value, which would overflow for the
            // smallest 64-bit integer. -5 becomes "-5", then "5", and ends as a unary minus node
            // over the number TOKEN 5.
            std::string digits = json.dump();
            if (digits[0] == '-') digits.erase(0, 1);
            return unary(kUnaryMinusTree, tokenNode(line, TokenView::kNumber, &digits, false));
        }
        // Booleans, nulls and fractions come this way too and are refused by token.
        if (!json.is_object()) return token(value, line);
        const auto [key, operands] = kindOf(value, "an operand");
        const ExpressionLayout* layout = findExpression(key);
        if (layout == nullptr) {
            if (findStatement(key) != nullptr) operands.refuse("a " + key + " statement cannot stand as an operand");
            operands.refuse("unknown node kind; expected one of: " + allKinds());
        }
        switch (layout->shape) {
        case Shape::Binary: {
            const std::vector<DefinitionValue> both = listOf(operands, 2, "a list of two operands [left, right]");
            // C++ does not fix which argument is evaluated first, so the right operand may be laid
            // out before the left. The fields still come out right, as they hold addresses.
            return node3(layout->kind, operand(both[0], line), operand(both[1], line));
        }
        case Shape::Condition: {
            const std::vector<DefinitionValue> parts = listOf(operands, 3, "a list [left, operator, right]");
            const std::uint32_t node = image_.allocate(ConditionTreeView::kSize);
            image_.putU32(node + kKind, kConditionTree);
            // The operator is an ordinary TOKEN. A text such as "=" is neither quoted nor a
            // number, so it gets the name class.
            image_.putU32(node + kConditionOperator, token(parts[1], line));
            image_.putU32(node + kConditionLeft, operand(parts[0], line));
            image_.putU32(node + kConditionRight, operand(parts[2], line));
            return node;
        }
        case Shape::Dot: {
            const std::vector<DefinitionValue> names = listOf(operands, 2, "a list of two names [qualifier, name]");
            // Both sides must be names, so dots do not nest: a qualifier that is itself a dot tree
            // is refused.
            return node3(kDotTree, nameToken(names[0], line), nameToken(names[1], line));
        }
        case Shape::Subscript:
            return subscript(operands, line);
        case Shape::Paren: {
            const std::uint32_t node = image_.allocate(ParenTreeView::kSize);
            image_.putU32(node + kKind, kParenTree);
            // The content may be any operand, a list included: {"paren": [1, 2]} holds a LINKED
            // LIST of two cells.
            image_.putU32(node + kParenOperand, operand(operands, line));
            return node;
        }
        case Shape::Unary:
            return unary(layout->kind, operand(operands, line));
        case Shape::Token:
            return explicitToken(operands, line);
        }
        // Not reached, as every Shape returns above; a new Shape without its own case would end
        // here as a null operand.
        return 0;
    }

    // DOT and SUBSCRIPT are allocated with the size of a binary node, so the three must keep the
    // same form: kind, first address, second address.
    std::uint32_t node3(std::uint32_t kind, std::uint32_t first, std::uint32_t second) {
        const std::uint32_t node = image_.allocate(BinaryTreeView::kSize);
        image_.putU32(node + kKind, kind);
        image_.putU32(node + kFirstOperand, first);
        image_.putU32(node + kSecondOperand, second);
        return node;
    }

    // Takes a finished tree rather than JSON, so that negative numbers and the keyed unary forms
    // can share it.
    std::uint32_t unary(std::uint32_t kind, std::uint32_t operandTree) {
        const std::uint32_t node = image_.allocate(UnaryTreeView::kSize);
        image_.putU32(node + kKind, kind);
        image_.putU32(node + kFirstOperand, operandTree);
        return node;
    }

    // The count must match exactly; callers index the result without checking it again.
    static std::vector<DefinitionValue> listOf(const DefinitionValue& value, std::size_t count, const char* expected) {
        if (!value.json().is_array() || value.json().size() != count) value.expected(expected);
        return value.elements();
    }

    // SUBSCRIPT: [name, subscript]; the name a name TOKEN or a DOT, the subscript a TOKEN or a
    // signed number.
    std::uint32_t subscript(const DefinitionValue& value, std::uint32_t line) {
        // Only emptiness is tested at first, enough to look at parts[0]. A wrong name is thus
        // reported before a wrong count: ["A"] passes the name test and fails on the size below.
        if (!value.json().is_array() || value.json().empty()) value.expected("a list [name, subscript]");
        const std::vector<DefinitionValue> parts = value.elements();
        const DefinitionJson& name = parts[0].json();
        const bool isDot = isNode(name, "dot");
        if (!isDot && !isName(name)) parts[0].expected("the subscripted name: a name or a dot tree");
        if (parts.size() != 2) value.expected("a list [name, subscript]");
        const DefinitionJson& index = parts[1].json();
        if (!index.is_string() && !index.is_number_integer() && !isNode(index, "token"))
            parts[1].expected("the subscript: a name, a number or a signed number");
        // The subscript goes through operand because token refuses negative integers: ["T", -1]
        // gives a SUBSCRIPT over TOKEN T and a unary minus node holding TOKEN 1.
        return node3(kSubscriptTree, isDot ? operand(parts[0], line) : token(parts[0], line), operand(parts[1], line));
    }

    // A simple operand: a name, a literal or a number, qualified or subscripted, or a number with
    // its sign. The analysis reads each argument and option of a CALL as one.
    static void expectSimpleOperand(const DefinitionValue& value) {
        // Checks the outermost form and writes nothing; what stands inside a dot or subscript is
        // checked later, when operand lays it out.
        const DefinitionJson& json = value.json();
        if (json.is_string() || json.is_number_integer() || isNode(json, "token") || isNode(json, "dot") ||
            isNode(json, "subscript"))
            return;
        if (isNode(json, "unaryMinus") || isNode(json, "unaryPlus")) {
            const DefinitionJson& number = json.begin().value();
            // The number after the sign may be unsigned JSON or a text such as "12.50". A second
            // sign is refused, whether as -5 or as another unary node.
            if (number.is_number_unsigned() ||
                (number.is_string() && tokenClassOfText(number.get_ref<const std::string&>()) == TokenView::kNumber))
                return;
            value.expected("a number after the sign");
        }
        value.expected("a name, a literal or a number, qualified or subscripted, or a number with its sign");
    }

    // An object with the one key `kind`.
    static bool isNode(const DefinitionJson& json, const char* kind) {
        // The size test comes before begin(), which has no key to give for an empty object.
        return json.is_object() && json.size() == 1 && json.begin().key() == kind;
    }

    // A text that makes a name TOKEN, or the explicit token form.
    static bool isName(const DefinitionJson& json) {
        // The explicit form passes whatever class it asks for; only plain texts are held to the
        // name class.
        return (json.is_string() && tokenClassOfText(json.get_ref<const std::string&>()) == TokenView::kName) || isNode(json, "token");
    }

    // LINKED LIST: one cell per operand.
    std::uint32_t linkedList(const DefinitionValue& list, std::uint32_t line) {
        const std::uint32_t node = image_.allocate(LinkedListTreeView::kSize);
        image_.putU32(node + kKind, kLinkedListTree);
        std::uint32_t previous = 0;
        for (const DefinitionValue& element : list.elements()) {
            const std::uint32_t cell = image_.allocate(LinkedListCellView::kSize);
            // Elements are full operands, so a list inside a list becomes a LINKED LIST of its
            // own.
            image_.putU32(cell + kLinkedCellTree, operand(element, line));
            // The first cell's address goes to offset 4 of the node, each later one to offset 0 of
            // the cell before it. With no elements, the node's first address stays null.
            image_.putU32(previous ? previous + kLinkedCellNext : node + kLinkedListFirst, cell);
            previous = cell;
        }
        return node;
    }

    std::uint32_t nameToken(const DefinitionValue& value, std::uint32_t line) {
        if (!isName(value.json())) value.expected("a name");
        return token(value, line);
    }

    // A TOKEN from a text, an unsigned whole number or the explicit token form.
    std::uint32_t token(const DefinitionValue& value, std::uint32_t line) {
        const DefinitionJson& json = value.json();
        if (json.is_number_unsigned()) {
            // The digits are taken from the JSON value, so 7 becomes a number TOKEN with the text
            // "7".
            const std::string text = json.dump();
            return tokenNode(line, TokenView::kNumber, &text, false);
        }
        // A parsed fraction no longer shows how it was written: 12.50 would come back as 12.5.
        // Writing it as a text keeps every digit.
        if (json.is_number_float())
            value.expected("a whole number (write other numbers as texts, for example \"12.50\")");
        if (json.is_string()) {
            const std::string& text = json.get_ref<const std::string&>();
            const std::uint16_t tokenClass = tokenClassOfText(text);
            // Class 0 means an empty text or a literal without its closing delimiter, such as 'AB.
            if (tokenClass == 0)
                value.expected("a token: a name, a number, a quoted literal or a double-byte literal with its delimiters");
            return tokenNode(line, tokenClass, &text, isSpecialWord(tokenClass, text));
        }
        if (isNode(json, "token")) return explicitToken(*value.member("token"), line);
        value.expected("a token: a name, a number, a quoted literal or a double-byte literal");
    }

    static bool isSpecialWord(std::uint16_t tokenClass, const std::string& text) {
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test, and it respects case: "QYZ1" matches, "AQYZ" does not. Literals and numbers are
        // ruled out by their class.
        return (tokenClass == TokenView::kName || tokenClass == TokenView::kName2) && text.rfind("QYZ", 0) == 0;
    }

    // {"text", "class", "line", "special"}: every field of the TOKEN as the caller wants it.
    std::uint32_t explicitToken(const DefinitionValue& fields, std::uint32_t line) {
        fields.expectObject({"text", "class", "line", "special"}, "token");
        const Value text = fields.member("text");
        // A null text and a missing one differ: null leaves the TOKEN's length and text address
        // unwritten, while a missing text is stored as an empty one.
        const bool noText = text && text->json().is_null();
        const std::string textValue = text && !noText ? text->text() : std::string();
        std::uint16_t tokenClass = tokenClassOfText(textValue);
        // Unlike a plain string, a text that has no class of its own is accepted here and counts
        // as a name unless "class" says otherwise.
        if (tokenClass == 0) tokenClass = TokenView::kName;
        if (const Value given = fields.member("class")) tokenClass = explicitClass(*given);
        // Changes this call's copy of the line only; sibling tokens keep the statement's line.
        if (const Value given = fields.member("line")) line = given->number();
        // Worked out after "class" has been applied, because the test depends on the final class.
        // A given "special" then overrides the result in either direction.
        bool special = !noText && isSpecialWord(tokenClass, textValue);
        if (const Value given = fields.member("special")) special = given->flag() != 0;
        return tokenNode(line, tokenClass, noText ? nullptr : &textValue, special);
    }

    static std::uint16_t explicitClass(const DefinitionValue& value) {
        if (value.json().is_string()) {
            // A name that matches no entry drops out of the loop to the error at the end.
            for (const TokenClassName& entry : kTokenClasses)
                if (value.json().get_ref<const std::string&>() == entry.name) return entry.tokenClass;
        } else if (value.json().is_number_unsigned() && value.json().get<std::uint64_t>() >= TokenView::kName &&
                   value.json().get<std::uint64_t>() <= TokenView::kName2) {
            // The range was checked on the full 64-bit value, so the cast to 16 bits cannot cut
            // anything off.
            return static_cast<std::uint16_t>(value.json().get<std::uint64_t>());
        }
        value.expected("a token class: name, quoted, doubleByte, number or a number " + std::to_string(TokenView::kName) +
                       " to " + std::to_string(TokenView::kName2));
    }

    // Every TOKEN is written here, whichever notation it came from. The caller settles class and
    // flag; this method does not check them against the text.
    std::uint32_t tokenNode(std::uint32_t line, std::uint16_t tokenClass, const std::string* text, bool special) {
        const std::uint32_t node = image_.allocate(TokenView::kSize);
        image_.putU32(node + kKind, kTokenTree);
        image_.putU32(node + kTokenLine, line);
        image_.putU16(node + kTokenClass, tokenClass);
        if (text) {
            // The length field has 16 bits, so a longer text gets 65535 instead of a wrapped
            // value: 70000 would otherwise read as 4464. The text itself is passed on whole.
            image_.putU16(node + kTokenLength, static_cast<std::uint16_t>(std::min<std::size_t>(text->size(), 0xFFFF)));
            image_.putU32(node + kTokenText, image_.addText(*text));
        }
        if (special) image_.putU8(node + kTokenFlags, TokenView::kSpecialWord);
        return node;
    }

    // Not owned; the image must outlive the writer.
    ImageBuilder& image_;
};
}  // namespace

namespace {
bool endsWithDelimiter(const std::string& text, std::size_t start) {
    // The two extra characters keep the opening delimiter from serving as its own closing one: a
    // lone ' fails, while '' passes as an empty literal. With start 1 the shortest match has three
    // characters, such as N''.
    return text.size() >= start + 2 && text.back() == text[start];
}

}  // namespace

// The class a text gets: a quoted literal starts with its delimiter (an apostrophe or a double
// quote), a double-byte literal with a one-letter prefix and its delimiter; a number is digits
// with at most one decimal point; anything else is a name. 0: the text cannot be a token.
std::uint16_t tokenClassOfText(const std::string& text) {
    if (text.empty()) return 0;
    if (text[0] == '\'' || text[0] == '"') return endsWithDelimiter(text, 0) ? TokenView::kQuotedLiteral : 0;
    // Tested before names, so N'AB without its closing delimiter is refused instead of becoming a
    // name.
    if (text.size() > 1 && isLetter(text[0]) && (text[1] == '\'' || text[1] == '"'))
        return endsWithDelimiter(text, 1) ? TokenView::kDoubleByteLiteral : 0;
    if (isNumberText(text)) return TokenView::kNumber;
    // The characters are not checked any further; what the tests above let through, a signed text
    // such as "-5" included, is a name.
    return TokenView::kName;
}

// The writer lives for this one call, and the nodes it made stay in the image.
std::uint32_t layOutStatementList(const std::optional<DefinitionValue>& statements, ImageBuilder& image) {
    return TreeWriter(image).statementList(statements);
}
