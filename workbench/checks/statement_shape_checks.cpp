// Statements whose parts the analysis reads in one shape only. A processOption statement performs
// the I/O section of the process that holds it: a statement group or a main process's own
// statements have no I/O of their own. The analysis reads each part of a statement as what it
// holds, and ends the run on a tree of another shape:
// - one operand (the targets of assignments and moves, the operands of moves, of SET, of CALL, of
//   TEST, FIND and RETR, and each side of a comparison): a name, qualified or subscripted, a
//   literal or a number, a sign only before a number and never before a target;
// - an arithmetic expression (the source of an assignment that is not in the move form): operands
//   joined by add, minus, mul, div and rem, in parentheses or under a sign, but no condition; rem
//   only at its top (in parentheses or under a sign at most), over two operands each in
//   parentheses or under a sign at most;
// - a condition (IF and WHILE): comparisons joined by and and or, or in parentheses;
// - the word of an IS or NOT test: one word or a number, with its sign;
// - a column of FIND and RETR: its name, which the analysis puts after the table's.
#include <nlohmann/json.hpp>

#include "statements/tree_views.h"
#include "workbench/checks/name_kinds.h"
#include "workbench/checks/statement_lists.h"
#include "workbench/reader/statement_trees_layout.h"

namespace {
using json = DefinitionJson;

// What a part of a statement holds.
enum class Holds { Operand, Target, Expression, Condition, Word, Column };

struct PartShape {
    const char* part;
    Holds holds;
};

struct StatementShape {
    const char* kind;
    std::vector<PartShape> parts;
};

// The source of an assignment holds an operand in the move form and an expression otherwise.
const StatementShape kStatementShapes[] = {
    {"assign", {{"target", Holds::Target}}},
    {"move", {{"source", Holds::Operand}, {"target", Holds::Target}}},
    {"movea", {{"source", Holds::Operand}, {"target", Holds::Target}, {"count", Holds::Operand}}},
    {"set", {{"operand", Holds::Operand}}},
    {"call", {{"arguments", Holds::Operand}, {"options", Holds::Operand}}},
    {"test", {{"operand", Holds::Operand}, {"keyword", Holds::Word}}},
    {"find", {{"value", Holds::Operand}, {"column", Holds::Column}}},
    {"retr", {{"value", Holds::Operand}, {"searchColumn", Holds::Column}, {"target", Holds::Target},
              {"resultColumn", Holds::Column}}},
    {"if", {{"condition", Holds::Condition}}},
    {"while", {{"condition", Holds::Condition}}},
};

// The nodes of arithmetic with two operands, and the signs.
constexpr const char* kArithmetic[] = {"add", "minus", "mul", "div", "rem"};
constexpr const char* kSigns[] = {"unaryMinus", "unaryPlus"};

bool isOneOf(const std::string& key, const auto& keys) {
    for (const char* each : keys)
        if (key == each) return true;
    return false;
}

// A name token: a text read as a name, or a token of the name class.
bool isNameToken(const json& value) {
    const std::uint16_t tokenClass = tokenClassOf(value);
    return tokenClass == TokenView::kName || tokenClass == TokenView::kName2;
}

// How a message names a shape: "a list", "an add node", "a name", "a number", "a literal".
std::string shapeOf(const json& value) {
    if (value.is_array()) return "a list";
    const std::string kind = nodeKind(value);
    if (!kind.empty() && kind != "token") return nodeNoun(kind);
    return isNameToken(value) ? "a name" : isNumberToken(value) ? "a number" : "a literal";
}

class ShapeChecker {
public:
    ShapeChecker(const StatementAt& statement) : statement_(statement) {}

    void part(const DefinitionValue& value, Holds holds, const std::string& what) const {
        switch (holds) {
        case Holds::Operand: return operand(value, what);
        case Holds::Target: return target(value, what);
        case Holds::Expression: return expression(value, what);
        case Holds::Condition: return condition(value, what);
        case Holds::Word: return word(value, what);
        case Holds::Column: return column(value, what);
        }
    }

    // Every token of a part has its text: a token given field by field may leave it out (or give
    // null), which the layout takes, but no name, literal or number of a statement is without one.
    void tokensWithText(const DefinitionValue& value) const {
        const json& tree = value.json();
        if (tree.is_array()) {
            for (const DefinitionValue& element : value.elements()) tokensWithText(element);
            return;
        }
        const std::string kind = nodeKind(tree);
        if (kind.empty()) return;
        const DefinitionValue inner = *value.member(kind);
        if (kind != "token") return tokensWithText(inner);
        const std::optional<DefinitionValue> text = inner.member("text");
        if (!text || text->json().is_null())
            value.refuse(statement_.place() + " gives a token without text, and every name, literal and number of a "
                         "statement has one");
    }

private:
    // A name, qualified or subscripted, a literal, a number, or a number with its sign.
    void operand(const DefinitionValue& value, const std::string& what) const {
        const json& tree = value.json();
        const std::string kind = nodeKind(tree);
        if (!tree.is_array() && (!tree.is_object() || kind == "token" || kind == "dot" || kind == "subscript")) return;
        if (isOneOf(kind, kSigns)) {
            if (isNumberToken(tree[kind])) return;
            value.refuse(statement_.place() + " gives its " + what + " as a " + kind + " node over " + shapeOf(tree[kind]) +
                         ", and a sign stands only before a number: the " + what + " is one operand, a name, " +
                         "qualified or subscripted, a literal or a number");
        }
        value.refuse(statement_.place() + " gives its " + what + " as " + shapeOf(tree) +
                     ", and it takes one operand: a name, qualified or subscripted, a literal or a number");
    }

    // One operand that a value is stored into: a signed number is none (nor is a number or a
    // literal, which the checks of a generation refuse by what they are).
    void target(const DefinitionValue& value, const std::string& what) const {
        const json& tree = value.json();
        const std::string kind = nodeKind(tree);
        const bool negative = tree.is_number_integer() && !tree.is_number_unsigned();
        if (isOneOf(kind, kSigns) || negative)
            value.refuse(statement_.place() + " gives its " + what + " as " +
                         (negative ? "the signed number " + tree.dump() : "a " + kind + " node over " + shapeOf(tree[kind])) +
                         ", and a value is stored into data: a name, qualified or subscripted");
        operand(value, what);
    }

    // Operands joined by arithmetic, in parentheses or under a sign. The remainder is written as a
    // DIVIDE ... REMAINDER into the target, so rem stands only at the top of the expression (in
    // parentheses or under a sign at most), and each of its operands is one operand, in
    // parentheses or under a sign at most, which the DIVIDE names (or a COMPUTE of its sign).
    void expression(const DefinitionValue& value, const std::string& what) const { expression(value, value, what, true); }

    void expression(const DefinitionValue& value, const DefinitionValue& whole, const std::string& what, bool top) const {
        const json& tree = value.json();
        const std::string kind = nodeKind(tree);
        if (kind == "rem") {
            if (!top)
                whole.refuse(statement_.place() + " computes its " + what + " with a rem node inside another " +
                             "operation, and " + kRemainderForm);
            for (const DefinitionValue& side : value.member(kind)->elements())
                if (const DefinitionValue inner = underSigns(side); !isPlainOperand(inner.json()))
                    whole.refuse(statement_.place() + " computes its " + what + " with a rem node over " +
                                 shapeOf(inner.json()) + ", and " + kRemainderForm);
            return;
        }
        if (isOneOf(kind, kArithmetic)) {
            for (const DefinitionValue& side : value.member(kind)->elements()) expression(side, whole, what, false);
            return;
        }
        if (kind == "paren" || isOneOf(kind, kSigns)) return expression(*value.member(kind), whole, what, top);
        if (isPlainOperand(tree)) return;
        value.refuse(statement_.place() + " computes its " + what + " with " + shapeOf(tree) +
                     ", and an arithmetic expression joins operands (names, literals and numbers) with add, minus, "
                     "mul, div and rem, in parentheses or under a sign");
    }

    static constexpr const char* kRemainderForm =
        "rem stands only at the top of an assignment's source (in parentheses or under a sign at most), "
        "and each of its operands is one operand (a name, qualified or subscripted, a literal or a number), "
        "in parentheses or under a sign at most: compute an expression into an item first";

    // A name, qualified or subscripted, a literal or a number (a token).
    static bool isPlainOperand(const json& tree) {
        const std::string kind = nodeKind(tree);
        return !tree.is_array() && (!tree.is_object() || kind == "token" || kind == "dot" || kind == "subscript");
    }

    // The value below the parentheses and signs around it.
    static DefinitionValue underSigns(DefinitionValue value) {
        for (std::string kind = nodeKind(value.json()); kind == "paren" || isOneOf(kind, kSigns);
             kind = nodeKind(value.json()))
            value = *value.member(kind);
        return value;
    }

    // Comparisons joined by and and or, or in parentheses.
    void condition(const DefinitionValue& value, const std::string& what) const {
        const json& tree = value.json();
        const std::string kind = nodeKind(tree);
        if (kind == "and" || kind == "or") {
            for (const DefinitionValue& side : value.member(kind)->elements()) condition(side, what);
            return;
        }
        if (kind == "paren") return condition(*value.member(kind), what);
        if (kind == "condition") {
            const std::vector<DefinitionValue> parts = value.member(kind)->elements();
            const std::string op = tokenText(parts[1]).first;
            operand(parts[0], "compared operand");
            if (op == "IS" || op == "NOT")
                word(parts[2], "test word");
            else
                operand(parts[2], "compared operand");
            return;
        }
        value.refuse(statement_.place() + " gives its " + what + " as " + shapeOf(tree) +
                     ", and a condition is a comparison ({\"condition\": [left, operator, right]}), conditions joined "
                     "by and or or, or a condition in parentheses");
    }

    // The word of an IS or NOT test: a word, or a number with or without its sign.
    void word(const DefinitionValue& value, const std::string& what) const {
        const json& tree = value.json();
        const std::string kind = nodeKind(tree);
        if (!tree.is_array() && (!tree.is_object() || kind == "token")) return;
        if (isOneOf(kind, kSigns) && isNumberToken(tree[kind])) return;
        value.refuse(statement_.place() + " gives its " + what + " as " + shapeOf(tree) +
                     ", and the word of a test is one word (BLANK, EOF, PF3, ...) or a number with its sign");
    }

    // A column is named alone: the analysis qualifies it by the table.
    void column(const DefinitionValue& value, const std::string& what) const {
        if (isNameToken(value.json())) return;
        value.refuse(statement_.place() + " gives its " + what + " as " + shapeOf(value.json()) +
                     ", and a column is given by its name alone, which the statement looks up in its table");
    }

    const StatementAt& statement_;
};
}  // namespace

StatementListCheck statementShapesCheck(const DefinedMembers&) {
    return [](const OwnedStatements& list) {
        const bool inProcess = list.owner.compare(0, 8, "process ") == 0;
        forEachStatement(list, [&](std::string_view kind, const DefinitionValue& parts) {
            const StatementAt statement(parts, list.owner);
            if (kind == "processOption" && !inProcess)
                parts.refuse(statement.place() +
                             " is a processOption statement, which stands only in a process: it performs the I/O of "
                             "the process that holds it");
            if (!parts.json().is_object()) return;
            const ShapeChecker checker(statement);
            for (const auto& entry : parts.json().items())
                if (entry.key() != "then" && entry.key() != "else" && entry.key() != "body")
                    checker.tokensWithText(*parts.member(entry.key()));
            for (const StatementShape& shape : kStatementShapes) {
                if (kind != shape.kind) continue;
                std::vector<PartShape> checked = shape.parts;
                if (kind == "assign") {
                    const std::optional<DefinitionValue> moveForm = parts.member("moveForm");
                    checked.push_back({"source", moveForm && moveForm->flag() ? Holds::Operand : Holds::Expression});
                }
                for (const PartShape& part : checked) {
                    const std::optional<DefinitionValue> value = parts.member(part.part);
                    if (!value || value->json().is_null()) continue;
                    const std::string what = std::string(kind) + " " + part.part;
                    if (kind == "call" && value->json().is_array())
                        for (const DefinitionValue& element : value->elements()) checker.part(element, part.holds, part.part);
                    else
                        checker.part(*value, part.holds, what);
                }
            }
        });
    };
}
