// Arithmetic expressions and conditions whose written text keeps the grouping of their tree. The
// program writes the source of an assignment and the condition of IF and WHILE operator by
// operator as the nodes stand, with parentheses only where a paren node stands ("(-1 * operand)"
// for a unaryMinus over anything but a number, nothing for a unaryPlus), and COBOL reads that text
// back by its own precedence: * and / before + and -, AND before OR, operators of one rank from
// the left. The 4GL's own parse gives its parentheses as paren nodes, so its trees read back as
// they stand; a tree that groups otherwise would become a program that computes something else,
// and is refused at the node that needs a paren node around it.
//
// Reading back: the text of a node reads at the rank of its loosest operator outside parentheses
// (a sum or difference below a product or quotient; OR below AND), and a paren node, an operand, a
// signed number, a comparison or test and a unaryMinus's "(-1 * ...)" at the rank of an atom; a
// unaryPlus at its operand's. "left op right" reads back as that node exactly when the left text
// reads at the operator's rank or above and the right text above it; the operand of a unaryMinus
// stands as the right operand of "-1 *", so it reads back whole only as an atom. A rem is written
// as DIVIDE ... REMAINDER, each of its operands a text of its own.
#include <nlohmann/json.hpp>

#include "workbench/checks/statement_lists.h"

namespace {
using json = DefinitionJson;

enum Rank { kLoose = 1, kTight = 2, kAtom = 3 };

struct Operator {
    const char* kind;
    Rank rank;
};

// The two families of operators: a tree of one family never holds the other (the shape checks).
// The texts say, for a message, how COBOL reads the family's operators and what a wrong reading
// does.
struct Family {
    std::vector<Operator> operators;
    const char* precedence;
    const char* fromTheLeft;
    const char* outcome;
};
const Family kArithmetic = {{{"add", kLoose}, {"minus", kLoose}, {"mul", kTight}, {"div", kTight}},
                            "computes * and / before + and -",
                            "computes operators of one rank from the left (A - B - C as (A - B) - C)",
                            "compute something else"};
const Family kLogical = {{{"or", kLoose}, {"and", kTight}},
                         "reads AND before OR",
                         "reads operators of one rank from the left (A OR B OR C as (A OR B) OR C)",
                         "test something else"};
// How COBOL reads the "(-1 * operand)" of a unaryMinus over a sum and over a product.
constexpr const char* kSignOverSum = "(-1 * B + C) as (-1 * B) + C";
constexpr const char* kSignOverProduct = "(-1 * B / C) as (-1 * B) / C";

const Operator* operatorOf(const Family& family, const std::string& kind) {
    for (const Operator& each : family.operators)
        if (kind == each.kind) return &each;
    return nullptr;
}

// The rank at which the written text of the tree reads.
Rank rankOf(const Family& family, const json& tree) {
    const std::string kind = nodeKind(tree);
    if (const Operator* op = operatorOf(family, kind)) return op->rank;
    if (kind == "unaryPlus" && !isNumberToken(tree[kind])) return rankOf(family, tree[kind]);
    return kAtom;
}

// One step from a node to an operand: the node's kind and the operand's place in its list (none
// for the one operand of a paren node or a sign).
struct Step {
    std::string kind;
    int index;
};

class GroupingChecker {
public:
    GroupingChecker(const DefinitionValue& part, const std::string& what, const StatementAt& statement)
        : part_(part), what_(what), statement_(statement) {}

    void check(const Family& family) { walk(family, part_.json()); }

private:
    void walk(const Family& family, const json& tree) {
        const std::string kind = nodeKind(tree);
        if (kind.empty() || kind == "token") return;
        const json& inner = tree[kind];
        if (const Operator* op = operatorOf(family, kind)) {
            if (!inner.is_array() || inner.size() != 2) return;
            if (rankOf(family, inner[0]) < op->rank) refuse(family, kind, 0, family.precedence);
            const Rank right = rankOf(family, inner[1]);
            if (right < op->rank) refuse(family, kind, 1, family.precedence);
            if (right == op->rank) refuse(family, kind, 1, family.fromTheLeft);
        } else if (kind == "unaryMinus" && !isNumberToken(inner)) {
            if (const Rank rank = rankOf(family, inner); rank != kAtom) {
                steps_.push_back({kind, -1});
                refuseUnder(nodeNoun(nodeKind(operandBelowPlus(inner))) + " stands under a unaryMinus node, which the " +
                            "program writes as (-1 * operand), and COBOL reads " +
                            (rank == kLoose ? kSignOverSum : kSignOverProduct) +
                            ", so the sign would not stand over the whole operand");
            }
        }
        if (inner.is_array()) {
            for (std::size_t index = 0; index < inner.size(); ++index) {
                steps_.push_back({kind, static_cast<int>(index)});
                walk(family, inner[index]);
                steps_.pop_back();
            }
        } else {
            steps_.push_back({kind, -1});
            walk(family, inner);
            steps_.pop_back();
        }
    }

    static const json& operandBelowPlus(const json& tree) {
        const std::string kind = nodeKind(tree);
        return kind == "unaryPlus" ? operandBelowPlus(tree[kind]) : tree;
    }

    [[noreturn]] void refuse(const Family& family, const std::string& kind, int index, const char* reading) {
        const json& operand = operandBelowPlus(nodeAt(kind, index));
        steps_.push_back({kind, index});
        refuseUnder(nodeNoun(nodeKind(operand)) + " stands as the " + (index == 0 ? "left" : "right") +
                    " operand of " + nodeNoun(kind) + ", which the program writes without parentheses, and COBOL " +
                    reading + ", so the program would " + family.outcome);
    }

    // The operand of the node the steps lead to.
    const json& nodeAt(const std::string& kind, int index) const {
        const json* tree = &part_.json();
        for (const Step& step : steps_) tree = step.index < 0 ? &(*tree)[step.kind] : &(*tree)[step.kind][step.index];
        return (*tree)[kind][index];
    }

    // Refuses the node the steps lead to, which needs a paren node around it.
    [[noreturn]] void refuseUnder(const std::string& reason) const {
        DefinitionValue at = part_;
        for (const Step& step : steps_) {
            at = *at.member(step.kind);
            if (step.index >= 0) at = at.elements()[static_cast<std::size_t>(step.index)];
        }
        // A text of a double-byte character set is no UTF-8, which the JSON form cannot show: the
        // node is then named by its kind alone, as a long one is.
        std::string given = at.json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (given.size() > 60 || given.find("\xEF\xBF\xBD") != std::string::npos)
            given = "{\"" + nodeKind(at.json()) + "\": ...}";
        at.refuse(statement_.place() + " groups its " + what_ + " otherwise than its text reads: " + reason +
                  ": give the grouping with a paren node, {\"paren\": " + given + "}");
    }

    const DefinitionValue& part_;
    const std::string& what_;
    const StatementAt& statement_;
    std::vector<Step> steps_;
};

// The parts that the program writes as one text of operators.
struct GroupedPart {
    const char* statement;
    const char* part;
    const Family& family;
};
const GroupedPart kGroupedParts[] = {
    {"assign", "source", kArithmetic},
    {"if", "condition", kLogical},
    {"while", "condition", kLogical},
};
}  // namespace

StatementListCheck expressionGroupingCheck(const DefinedMembers&) {
    return [](const OwnedStatements& list) {
        forEachStatement(list, [&](std::string_view kind, const DefinitionValue& parts) {
            if (!parts.json().is_object()) return;
            for (const GroupedPart& grouped : kGroupedParts) {
                if (kind != grouped.statement) continue;
                const std::optional<DefinitionValue> value = parts.member(grouped.part);
                if (!value) continue;
                // An assignment in the move form moves one operand.
                if (const std::optional<DefinitionValue> moveForm = parts.member("moveForm"); moveForm && moveForm->flag())
                    continue;
                const StatementAt statement(parts, list.owner);
                const std::string what = std::string(kind) + " " + grouped.part;
                GroupingChecker(*value, what, statement).check(grouped.family);
            }
        });
    };
}
