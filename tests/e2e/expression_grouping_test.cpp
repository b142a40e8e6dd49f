// The program writes an assignment's expression and an IF or WHILE condition operator by operator
// as the tree's nodes stand, with parentheses only where a paren node stands, and COBOL reads the
// text by its own precedence. The reader refuses a tree whose text would read back with another
// grouping, at the node that needs a paren node, naming it (exit status 2, nothing written); the
// trees the 4GL's own parse gives, with their paren nodes, are written as before.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/code_columns.h"
#include "tests/support/definition_cases.h"
#include "tests/support/small_definition.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using namespace small_definition;

// Checked together with the message text in every refusal here; the trees that are accepted are
// expected to end with 0.
constexpr int kRefusedByReader = 2;

// Builds a JSON object with the kind as its one key. The operands are a json::array for an
// operator with two operands and a bare value for paren and the signs: node("add",
// json::array({"B", "C"})) gives {"add":["B","C"]}, while node("unaryMinus", 2) gives
// {"unaryMinus":2}.
json node(const char* kind, const json& operands) { return {{kind, operands}}; }
json paren(const json& inner) { return node("paren", inner); }
// A comparison is one leaf of the condition tree: compare("A", 1) gives {"condition":["A","=",1]}.
// The and and or nodes take such leaves as operands.
json compare(const char* name, int value) { return node("condition", json::array({name, "=", value})); }

// The process P on the working-storage record W of the numbers A, B, C and N, with the statements.
json groupingDefinition(const json& statements) {
    // The record stands before the process in the members list, and kStatements counts on that
    // order: the process has to stay members[1] for the expected paths to hold.
    const json record = {{"name", "W"},
                         {"recordType", "WORKSTOR"},
                         {"items", json::array({item("A", 4, "BIN"), item("B", 4, "BIN"), item("C", 4, "BIN"),
                                                item("N", 4, "BIN")})}};
    const json process = {{"name", "P"}, {"procOption", "EXECUTE"}, {"statements", statements}};
    json result = definition("HXABATCH", json::array(), json::array({{{"record", record}}, {{"process", process}}}),
                             json::array({{{"name", "P"}}}));
    // The trees name the items bare, as "A"; the lines expected in the program qualify them with
    // this record, as "A OF W".
    application(result)["workStorName"] = "W";
    return result;
}

json assignment(const json& source) {
    return json::array({{{"assign", {{"target", "N"}, {"source", source}, {"line", 1}}}}});
}

json ifStatement(const json& condition) {
    return json::array({{{"if", {{"condition", condition},
                                 {"then", json::array({{{"semicolon", {{"line", 2}}}}})},
                                 {"line", 1},
                                 {"endKeywordLine", 3}}}}});
}

// The path from the root of the definition to the statement. Each case appends the rest of the way
// to the node that needs the paren node, such as "assign.source.mul[0]" for the left operand of a
// product.
const std::string kStatements = "tasks[1].define.members[1].process.statements[0].";
const std::string kPlace = ": the statement at line 1 of process P groups its ";
// For an add or minus node directly under a mul or div node. With A = 5 and B = 3 the tree (A - 1)
// * B is 12, but the text A - 1 * B reads as 5 - 3 = 2.
const std::string kArithmeticRule = "which the program writes without parentheses, and COBOL computes * and / before "
                                    "+ and -, so the program would compute something else";
// For a right operand of the same rank as its parent. With 9, 5 and 2 the tree A - (B - C) is 6,
// but the text gives (9 - 5) - 2 = 2. The rule covers * and / as well: 12 / (3 * 2) is 2, while 12
// / 3 * 2 is 8.
const std::string kArithmeticLeft = "which the program writes without parentheses, and COBOL computes operators of "
                                    "one rank from the left (A - B - C as (A - B) - C), so the program would compute "
                                    "something else";
// For an or node directly under an and node. With c1 true and c2 and c3 false, (c1 OR c2) AND c3
// is false, but the text c1 OR c2 AND c3 is true.
const std::string kLogicalRule = "which the program writes without parentheses, and COBOL reads AND before OR, so "
                                 "the program would test something else";
// The refusal goes by the grouping alone, so an and as the right operand of an and is refused by
// the same rule as an or under an or.
const std::string kLogicalLeft = "which the program writes without parentheses, and COBOL reads operators of one "
                                 "rank from the left (A OR B OR C as (A OR B) OR C), so the program would test "
                                 "something else";

class ExpressionGrouping : public ZqngenTest {};

// Goes through the positions in which a child node loses its grouping in the text: a lower rank on
// either side of its parent, the same rank on the right, and an operator under a sign. The same
// rank on the left is missing because it reads back as it stands; the next test expects it to be
// accepted.
TEST_F(ExpressionGrouping, ATreeWhoseTextReadsBackOtherwiseIsRefusedAtTheNodeThatNeedsAParenNode) {
    struct Case {
        const char* what;
        json statements;
        // Starts with the path of the child to be wrapped, not of its parent. Some cases quote the
        // suggested paren node too, others stop at the rule.
        std::string message;
    };
    // Each comparison has its own item and number, so a condition written in another order or with
    // an operand lost would show.
    const json c1 = compare("A", 1), c2 = compare("B", 2), c3 = compare("C", 3);
    // A unaryPlus does not hide the sum below it: the message names the add node, but the path and
    // the suggested paren node take the unaryPlus whole. With 2, 3 and 4 that tree is 2 * (3 + 4)
    // = 14, while its text gives 2 * 3 + 4 = 10. A unaryMinus brings its own parentheses, yet they
    // enclose the -1 as well: for B = 2 and C = 3 the sign over the sum means -5, but (-1 * 2 + 3)
    // is 1.
    const Case cases[] = {
        {"a difference as the left operand of a product (A - 1 * B)",
         assignment(node("mul", json::array({node("minus", json::array({"A", 1})), "B"}))),
         kStatements + "assign.source.mul[0]" + kPlace + "assign source otherwise than its text reads: a minus node "
             "stands as the left operand of a mul node, " + kArithmeticRule +
             ": give the grouping with a paren node, {\"paren\": {\"minus\":[\"A\",1]}}"},
        {"a difference as the right operand of a difference (A - B - C)",
         assignment(node("minus", json::array({"A", node("minus", json::array({"B", "C"}))}))),
         kStatements + "assign.source.minus[1]" + kPlace + "assign source otherwise than its text reads: a minus "
             "node stands as the right operand of a minus node, " + kArithmeticLeft +
             ": give the grouping with a paren node, {\"paren\": {\"minus\":[\"B\",\"C\"]}}"},
        {"a product as the divisor (A / B * C)",
         assignment(node("div", json::array({"A", node("mul", json::array({"B", "C"}))}))),
         kStatements + "assign.source.div[1]" + kPlace + "assign source otherwise than its text reads: a mul node "
             "stands as the right operand of a div node, " + kArithmeticLeft},
        {"a sum as the right operand of a product, under a unaryPlus (A * B + C)",
         assignment(node("mul", json::array({"A", node("unaryPlus", node("add", json::array({"B", "C"})))}))),
         kStatements + "assign.source.mul[1]" + kPlace + "assign source otherwise than its text reads: an add node "
             "stands as the right operand of a mul node, " + kArithmeticRule +
             ": give the grouping with a paren node, {\"paren\": {\"unaryPlus\":{\"add\":[\"B\",\"C\"]}}}"},
        {"a sum under a sign ((-1 * B + C))", assignment(node("unaryMinus", node("add", json::array({"B", "C"})))),
         kStatements + "assign.source.unaryMinus" + kPlace + "assign source otherwise than its text reads: an add "
             "node stands under a unaryMinus node, which the program writes as (-1 * operand), and COBOL reads "
             "(-1 * B + C) as (-1 * B) + C, so the sign would not stand over the whole operand: give the grouping "
             "with a paren node, {\"paren\": {\"add\":[\"B\",\"C\"]}}"},
        {"a quotient under a sign ((-1 * B / C))", assignment(node("unaryMinus", node("div", json::array({"B", "C"})))),
         kStatements + "assign.source.unaryMinus" + kPlace + "assign source otherwise than its text reads: a div "
             "node stands under a unaryMinus node, which the program writes as (-1 * operand), and COBOL reads "
             "(-1 * B / C) as (-1 * B) / C"},
        {"an or as the left operand of an and (c1 OR c2 AND c3)",
         ifStatement(node("and", json::array({node("or", json::array({c1, c2})), c3}))),
         kStatements + "if.condition.and[0]" + kPlace + "if condition otherwise than its text reads: an or node "
             "stands as the left operand of an and node, " + kLogicalRule + ": give the grouping with a paren node"},
        {"an or as the right operand of an and (c1 AND c2 OR c3)",
         ifStatement(node("and", json::array({c1, node("or", json::array({c2, c3}))}))),
         kStatements + "if.condition.and[1]" + kPlace + "if condition otherwise than its text reads: an or node "
             "stands as the right operand of an and node, " + kLogicalRule},
        {"an and as the right operand of an and",
         ifStatement(node("and", json::array({c1, node("and", json::array({c2, c3}))}))),
         kStatements + "if.condition.and[1]" + kPlace + "if condition otherwise than its text reads: an and node "
             "stands as the right operand of an and node, " + kLogicalLeft},
        {"an or as the right operand of an or, in a WHILE inside an IF",
         json::array({{{"if", {{"condition", c1},
                               {"then", json::array({{{"while", {{"condition", node("or", json::array({c1, node("or", json::array({c2, c3}))}))},
                                                                  {"body", json::array()},
                                                                  {"line", 2},
                                                                  {"endKeywordLine", 3}}}}})},
                               {"line", 1},
                               {"endKeywordLine", 4}}}}}),
         kStatements + "if.then[0].while.condition.or[1]: the statement at line 2 of process P groups its while "
             "condition otherwise than its text reads: an or node stands as the right operand of an or node, " +
             kLogicalLeft},
    };
    for (const Case& c : cases) checkDefinitionCase(dir, groupingDefinition(c.statements), kRefusedByReader, c.message, c.what);
}

// The accepted side of the same rules: groupings refused above pass once a paren node holds them,
// and trees that follow COBOL's own precedence need none. Each case compares the written line, so
// parentheses added without a paren node would fail it too.
TEST_F(ExpressionGrouping, TreesWhoseTextReadsBackAsTheyStandAreWrittenAsTheyStand) {
    struct Case {
        const char* what;
        json statements;
        std::string line;  // the line that writes the expression or the condition
    };
    const json c1 = compare("A", 1), c2 = compare("B", 2), c3 = compare("C", 3);
    // The start shared by the assignment cases, since assignment always stores into N.
    const std::string compute = "COMPUTE N OF W = ";
    // A sign over a number is written as the number -2, but over a name as (-1 * B OF W), whose
    // own parentheses let it stand as a divisor without a paren node. A paren node under a sign
    // adds a second pair inside the first.
    const Case cases[] = {
        {"a difference in parentheses as the left operand of a product",
         assignment(node("mul", json::array({paren(node("minus", json::array({"A", 1}))), "B"}))),
         verb(compute + "(A OF W - 1) * B OF W")},
        {"differences chained from the left",
         assignment(node("minus", json::array({node("minus", json::array({"A", "B"})), "C"}))),
         verb(compute + "A OF W - B OF W - C OF W")},
        {"a sum in parentheses as the right operand of a product",
         assignment(node("mul", json::array({"A", paren(node("add", json::array({"B", "C"})))}))),
         verb(compute + "A OF W * (B OF W + C OF W)")},
        {"a product as the right operand of a sum",
         assignment(node("add", json::array({"A", node("mul", json::array({"B", "C"}))}))),
         verb(compute + "A OF W + B OF W * C OF W")},
        {"a sum in parentheses under a sign", assignment(node("unaryMinus", paren(node("add", json::array({"B", "C"}))))),
         verb(compute + "(-1 * (B OF W + C OF W))")},
        {"a signed name as the right operand of a quotient, a signed number to the left",
         assignment(node("div", json::array({node("unaryMinus", 2), node("unaryMinus", "B")}))),
         verb(compute + "-2 / (-1 * B OF W)")},
        {"an and as the left operand of an or", ifStatement(node("or", json::array({node("and", json::array({c1, c2})), c3}))),
         verb("IF A OF W = 1 AND B OF W = 2 OR C OF W = 3")},
        {"an or in parentheses as the right operand of an and",
         ifStatement(node("and", json::array({c1, paren(node("or", json::array({c2, c3})))}))),
         verb("IF A OF W = 1 AND (B OF W = 2 OR C OF W = 3)")},
    };
    for (const Case& c : cases) {
        const json definition = groupingDefinition(c.statements);
        checkDefinitionCase(dir, definition, 0, "", c.what);
        // Read inside the loop, right after its own run, because the cases share one folder and
        // one part name.
        EXPECT_TRUE(holdsLine(partLines(dir / "out/APP.CBL", LineTags::Cut), c.line)) << c.what;
    }
}
}  // namespace

// A node whose texts are double-byte characters of the workstation's code page, which is no UTF-8,
// is named by its kind in the paren node the refusal gives (the JSON form cannot show its bytes).
TEST_F(ExpressionGrouping, ANodeOfDoubleByteTextsIsNamedByItsKind) {
    // The or node is refused for the same reason as in the first test; what differs is the literal
    // below it, which changes how the suggested paren node can be shown.
    json definition = groupingDefinition(ifStatement(
        node("and", json::array({compare("A", 1), node("or", json::array({compare("B", 2),
                                                                           node("condition", json::array({"G'あい'", "NE", "C"}))}))}))));
    // Under this Japanese table あい becomes the workstation bytes 82 A0 82 A2, and 82 cannot begin
    // a UTF-8 character.
    definition["tasks"][0]["control"]["convTableName"] = "ZQNCVJPN";
    // Where the other cases quote the operands in full, as in {"minus":["A",1]}, the expected text
    // here ends in {"or": ...}; path and rule stay the same.
    checkDefinitionCase(dir, definition, kRefusedByReader,
                        kStatements + "if.condition.and[1]" + kPlace +
                            "if condition otherwise than its text reads: an or node stands as the right operand of an "
                            "and node, " + kLogicalRule + ": give the grouping with a paren node, {\"paren\": {\"or\": ...}}",
                        "a double-byte literal under the or node");
}
