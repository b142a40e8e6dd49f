/*
 * Builds small statement trees word by word in a memory image and checks what the tree readers
 * make of them: operator codes, token texts, operand kinds and the indented trace dump. A test
 * first lays out its nodes, then calls memory() for a reader over the image, and passes that
 * reader with a node's address to the function under test. Address 0 stands for a missing tree
 * throughout. Failing input is expected to throw CndSevereError, and its text is then read from
 * the captured messages. The dump returns nothing, so its tests start a trace into a temporary
 * directory and read the trace back.
 */
#include "statements/statement_trees.h"

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/condition.h"
#include "services/module.h"
#include "statements/tree_views.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"
#include "tests/support/statement_nodes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/image_builder.h"

namespace {
const std::string kTracePrefix = "<PSSTM-H3>";

class StatementTreeReading : public ::testing::Test {
protected:
    // Message capture has to be in place before a test raises a condition, because expectSevere
    // reads the text of the error from messages_ after the exception has been caught.
    void SetUp() override { Condition::setup(messages_.handle()); }

    // The size is given where the word list stops short of the whole node, as for an IF tree with
    // only its condition and two lists, so that the fields left out still lie inside the node.
    std::uint32_t node(std::uint32_t kind, std::initializer_list<std::uint32_t> words, std::uint32_t size = 0) {
        return nodes_.node(kind, words, size);
    }
    // The 0 is the token's source line. Nothing in these tests reads it; the tests of statement
    // blocks give real lines here.
    std::uint32_t token(const std::string& text, std::uint16_t tokenClass = TokenView::kName) {
        return nodes_.token(text, 0, tokenClass);
    }
    // Sets only the kind at offset 0 and the class at offset 14, so the token has no text pointer
    // at all. That differs from token(""), whose pointer leads to an empty text; the dump reports
    // the two cases with different lines.
    std::uint32_t tokenWithoutText() {
        std::uint32_t at = image_.allocate(TokenView::kSize);
        image_.putU32(at, kTokenTree);
        image_.putU16(at + 14, TokenView::kName);
        return at;
    }
    // Each call replaces memory_ and so destroys the reader handed out before; a reference kept
    // from an earlier call dangles. Call it again after adding nodes, as the loops below do for
    // each new token.
    const CallerMemory& memory() {
        memory_ = std::make_unique<CallerMemory>(image_.image());
        return *memory_;
    }
    // Dumps the tree at trace level 6 and returns the dump's lines without the unit's prefix.
    std::vector<std::string> dumpLines(std::uint32_t tree, unsigned indentation = 0) {
        const CallerMemory& m = memory();
        std::string path = dir_ / "trees.trc";
        // The trace must be running before dumpTree is called, since the trace file is the only
        // place where the dump can be seen.
        Module probe("ZQNTSTRE", "T1", kOtherUnits);
        probe.start(AString(path), 6);
        dumpTree(m, tree, indentation);
        return traceLines(path, kTracePrefix);
    }
    // EXPECT_THROW does not stop the test when nothing is thrown. The caller's search for the
    // message text still runs and then fails too, showing the raw messages.
    std::string expectSevere(const std::function<void()>& action) {
        EXPECT_THROW(action(), CndSevereError);
        return messages_.raw();
    }

    TempDir dir_;
    MessageCapture messages_;
    RunContext run_;
    ImageBuilder image_;
    // Members are constructed in the order they are declared, and this one is built on image_, so
    // it has to stay below it.
    StatementNodes nodes_{image_};
    std::unique_ptr<CallerMemory> memory_;
};

// Eighteen spellings share the nine codes 0 to 8; \"^=\", \"=^\" and \"NE\", for instance, all
// give 4.
TEST_F(StatementTreeReading, ConditionTypeGivesTheCodeOfEveryOperatorText) {
    struct Case { const char* text; int code; };
    const Case cases[] = {
        {"IS", 0}, {"NOT", 1}, {"IN", 2}, {"=", 3}, {"EQ", 3}, {"^=", 4}, {"=^", 4}, {"NE", 4},
        {">", 5}, {"GT", 5}, {"<", 6}, {"LT", 6}, {">=", 7}, {"GE", 7}, {"=>", 7},
        {"<=", 8}, {"=<", 8}, {"LE", 8},
    };
    // The tokens are all made before the one call of memory(), so a single reader serves the whole
    // table. tokens[i] belongs to cases[i], which is why both loops keep the same order.
    std::vector<std::uint32_t> tokens;
    for (const Case& c : cases) tokens.push_back(token(c.text));
    const CallerMemory& m = memory();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(conditionType(m, tokens[i]), cases[i].code) << cases[i].text;
    EXPECT_TRUE(messages_.raw().empty()) << messages_.raw();
}

TEST_F(StatementTreeReading, AnOperatorOutsideTheTableEndsTheRun) {
    // Compared exactly: lower case, a longer text and a near miss are none of the operators.
    for (const char* text : {"eq", "EQU", "<>", "Is"}) {
        // The token is new in each round, so the reader is fetched again after it.
        std::uint32_t op = token(text);
        const CallerMemory& m = memory();
        std::string raw = expectSevere([&] { conditionType(m, op); });
        // The message quotes the rejected text, so the search for \"eq\" ends in conditionType:
        // \"eq\". with the quotes and the full stop.
        EXPECT_NE(raw.find(std::string("62, ZQNPSSTM Invalid comparison operator in conditionType: \"") + text + "\"."),
                  std::string::npos)
            << raw;
    }
}

// A missing token (address 0) is answered with an empty name, while a node of another kind ends
// the run. tokenOperandKind is stricter and refuses address 0 as well.
TEST_F(StatementTreeReading, GetTokenNameReadsTokensOnly) {
    std::uint32_t name = token("CUSTOMER-NO", TokenView::kName2);
    std::uint32_t semicolon = node(kSemicolonTree, {3});
    const CallerMemory& m = memory();
    EXPECT_EQ(getTokenName(m, name), "CUSTOMER-NO");
    EXPECT_EQ(getTokenName(m, 0), "");
    std::string raw = expectSevere([&] { getTokenName(m, semicolon); });
    EXPECT_NE(raw.find("62, ZQNPSSTM getTokenName wasn't passed a TOKEN_TREE"), std::string::npos) << raw;
}

// The six classes 0x38C4 to 0x38C9 fall into four kinds. The mapping does not follow the numeric
// order: the first and the last class are both names, with the literals and numbers between them.
TEST_F(StatementTreeReading, TokenClassesGiveTheirOperandKinds) {
    struct Case { std::uint16_t tokenClass; TokenOperandKind kind; };
    const Case cases[] = {
        {0x38C4, TokenOperandKind::kName}, {0x38C9, TokenOperandKind::kName},
        {0x38C5, TokenOperandKind::kCharacterLiteral}, {0x38C6, TokenOperandKind::kDoubleByteLiteral},
        {0x38C7, TokenOperandKind::kNumber}, {0x38C8, TokenOperandKind::kNumber},
    };
    std::vector<std::uint32_t> tokens;
    for (const Case& c : cases) tokens.push_back(token("X", c.tokenClass));
    const CallerMemory& m = memory();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(tokenOperandKind(m, tokens[i]), cases[i].kind) << std::hex << cases[i].tokenClass;
}

TEST_F(StatementTreeReading, AnUnknownTokenClassEndsTheRun) {
    // 0x38C3 and 0x38CA lie directly below and above the known range 0x38C4 to 0x38C9, so a range
    // check that is off by one at either end fails here.
    for (std::uint16_t tokenClass : {0x0000, 0x38C3, 0x38CA}) {
        std::uint32_t bad = token("X", tokenClass);
        const CallerMemory& m = memory();
        std::string raw = expectSevere([&] { tokenOperandKind(m, bad); });
        EXPECT_NE(raw.find("62, ZQNPSSTM A TOKEN_TREE contained an invalid type"), std::string::npos) << raw;
    }
}

TEST_F(StatementTreeReading, DumpWritesTheLabelsAndIndentsChildren) {
    // IF A = 1 THEN MOVE B TO C; ELSE ; END, and a WHILE over a PERFORM.
    std::uint32_t condition = node(kConditionTree, {token("="), token("A"), token("1", TokenView::kNumber)});
    std::uint32_t move = node(kMoveTree, {token("B"), token("C"), 2, 0, 2}, MoveTreeView::kSize);
    // A list cell holds the tree and then the next cell; 0 as the next cell ends the list.
    std::uint32_t thenList = node(kTreeListCell, {move, 0});
    std::uint32_t elseList = node(kTreeListCell, {node(kSemicolonTree, {4}), 0});
    std::uint32_t ifTree = node(kIfTree, {condition, thenList, elseList}, IfTreeView::kSize);
    std::uint32_t perform = node(kPerformTree, {token("P1"), 6, 6});
    // The condition sits in the third word of a PAREN TREE, which costs one more level: PAREN TREE
    // at column 6, CONDITION TREE at 8, its operands at 10. The condition of the IF has no
    // parentheses and starts at 6.
    std::uint32_t whileTree =
        node(kWhileTree, {node(kParenTree, {0, 0, node(kConditionTree, {token("^="), token("A"), token("B")})}),
                          node(kTreeListCell, {perform, 0})},
             WhileTreeView::kSize);
    std::uint32_t list = node(kTreeListCell, {ifTree, node(kTreeListCell, {whileTree, 0})});
    const std::vector<std::string> expected = {
        "  List of trees:",
        "    IF TREE",
        "      CONDITION TREE",
        "        =",
        "        A",
        "        1",
        "      List of trees:",
        "        MOVE TREE",
        "          B",
        "          C",
        "      List of trees:",
        "        SEMICOLON STATEMENT TREE 4",
        "    WHILE TREE",
        "      PAREN TREE",
        "        CONDITION TREE",
        "          ^=",
        "          A",
        "          B",
        "      List of trees:",
        "        PERFORM TREE",
        "          P1",
    };
    // The starting indentation of 2 moves the whole dump, and each level adds two more: list at 2,
    // IF TREE at 4, its condition at 6, the operands at 8.
    EXPECT_EQ(dumpLines(list, 2), expected);
}

TEST_F(StatementTreeReading, DumpOfOperandTrees) {
    // X(-1) = (A + B) * C ROUNDED, a CALL with a LINKED LIST of arguments, RETR, XFER and a
    // branch with a TRUE FALSE PROCESS, and the kinds the table does not know.
    std::uint32_t subscript = node(kSubscriptTree, {node(kDotTree, {token("R"), token("X")}),
                                                    node(kUnaryMinusTree, {token("1", TokenView::kNumber)})});
    std::uint32_t sum = node(kBinaryAddTree, {token("A"), token("B")});
    std::uint32_t product = node(kBinaryMulTree, {node(kParenTree, {0, 0, sum}), token("C")});
    // The words after the two operands (0, 0 and 1) leave no line in the expected dump; only the
    // target and the source are shown.
    std::uint32_t assign = node(kAssignTree, {subscript, product, 0, 0, 1}, AssignTreeView::kSize);
    // Cells of a LINKED LIST TREE are built by hand because they have no kind word: the next cell
    // is at offset 0 and the tree at offset 4. In a kTreeListCell node the tree is at 4 and the
    // next cell at 8. The second cell comes first since the first one needs its address; the dump
    // still follows the chain, N1 before 'AB'.
    std::uint32_t cell2 = image_.allocate(8);
    image_.putU32(cell2 + 4, token("'AB'", TokenView::kQuotedLiteral));
    std::uint32_t cell1 = image_.allocate(8);
    image_.putU32(cell1, cell2);
    image_.putU32(cell1 + 4, token("N1"));
    std::uint32_t call = node(kCallTree, {token("PGM1"), node(kLinkedListTree, {cell1}), 0}, CallTreeView::kSize);
    // Both zeros here appear in the dump as \"The TREE is NIL.\": an absent operand keeps its
    // place instead of being left out.
    std::uint32_t find = node(kFindTree, {token("V"), token("TBL"), 0, node(kTrueFalseProcessTree, {token("L1"), 0})},
                              FindTreeView::kSize);
    std::uint32_t list = node(kTreeListCell,
                              {assign, node(kTreeListCell, {call, node(kTreeListCell, {find, node(kTreeListCell,
                                                                                                  {node(kProcessOptionTree, {12}), 0})})})});
    const std::vector<std::string> expected = {
        "List of trees:",
        "  ASSIGN TREE",
        "    SUBSCRIPT TREE",
        "      DOT TREE",
        "        R",
        "        X",
        "      UNARY MINUS STATEMENT TREE",
        "        1",
        "    BINARY MUL TREE",
        "      PAREN TREE",
        "        BINARY ADD TREE",
        "          A",
        "          B",
        "      C",
        "  CALL TREE",
        "    PGM1",
        "    LINKED LIST TREE:",
        "      N1",
        "      'AB'",
        "    The TREE is NIL.",
        "  FIND TREE",
        "    V",
        "    TBL",
        "    The TREE is NIL.",
        "    TRUE FALSE PROCESS TREE",
        "      L1",
        "      The TREE is NIL.",
        "  PROCESS OPTION STATEMENT TREE 12",
    };
    EXPECT_EQ(dumpLines(list), expected);
}

TEST_F(StatementTreeReading, DumpOfOddNodes) {
    // The kinds 0 and 36 are unknown to the dump, yet it writes a line for each and goes on to the
    // next cell. Only loops and too deep nesting end the run.
    std::uint32_t list = node(kTreeListCell,
                              {node(kUnaryElseTree, {tokenWithoutText()}),
                               node(kTreeListCell,
                                    {node(kUncondBranchTree, {token(""), 0}),
                                     node(kTreeListCell, {node(0, {0}), node(kTreeListCell, {node(36, {0}), node(kTreeListCell, {0, 0})})})})});
    const std::vector<std::string> expected = {
        "List of trees:",
        "  UNARY ELSE STATEMENT TREE",
        "    TOKEN string pointer is empty.",
        "  UNCOND BRANCH TREE",
        "    TOKEN is an empty string.",
        "  INVALID TREE OP!!!",
        "  INVALID TREE OP!!!",
        "  The TREE is NIL.",
    };
    EXPECT_EQ(dumpLines(list), expected);
    // A missing tree at the top is reported like a missing child, at the indentation passed in.
    EXPECT_EQ(dumpLines(0, 4), std::vector<std::string>{"    The TREE is NIL."});
}

TEST_F(StatementTreeReading, DumpOfALoopingListEndsTheRunInsteadOfRunningOn) {
    std::uint32_t cell = node(kTreeListCell, {node(kSemicolonTree, {1}), 0});
    // Offset 8 is the cell's link to the next one; pointing it at the cell itself gives a list
    // without an end. It can be set only now, when the address of the cell is known.
    image_.putU32(cell + 8, cell);
    const CallerMemory& m = memory();
    std::string path = dir_ / "loop.trc";
    Module probe("ZQNTSTRE", "T1", kOtherUnits);
    probe.start(AString(path), 6);
    std::string raw = expectSevere([&] { dumpTree(m, cell, 0); });
    EXPECT_NE(raw.find("62, ZQNPSSTM A list of statement trees loops back on itself"), std::string::npos) << raw;
    traceText(path);
}
}  // namespace

namespace {
TEST_F(StatementTreeReading, ATreeThatContainsItselfEndsTheRunInsteadOfRunningOn) {
    std::uint32_t paren = node(kParenTree, {0, 0, 0});
    // Offset 12 is the third word after the kind, the inner tree of the parentheses. This loop
    // runs down through children and not along a list, so it is stopped by the limit on nesting
    // and has a message of its own.
    image_.putU32(paren + 12, paren);
    const CallerMemory& m = memory();
    std::string path = dir_ / "cycle.trc";
    Module probe("ZQNTSTRE", "T1", kOtherUnits);
    probe.start(AString(path), 6);
    std::string raw = expectSevere([&] { dumpTree(m, paren, 0); });
    EXPECT_NE(raw.find("62, ZQNPSSTM A statement tree nests too deeply to be dumped"), std::string::npos) << raw;
    traceText(path);
}

TEST_F(StatementTreeReading, BelowTraceLevelSixTheDumpWritesNothing) {
    std::uint32_t tree = node(kPerformTree, {token("P1"), 1, 1});
    const CallerMemory& m = memory();
    std::string path = dir_ / "quiet.trc";
    Module probe("ZQNTSTRE", "T1", kOtherUnits);
    // Level 5 is the highest level below the dump's threshold; at level 6 the same tree gives the
    // two lines PERFORM TREE and P1.
    probe.start(AString(path), 5);
    dumpTree(m, tree, 0);
    EXPECT_TRUE(traceLines(path, kTracePrefix).empty());
}

TEST_F(StatementTreeReading, AnOperandKindIsAskedOfTokensOnly) {
    std::uint32_t notAToken = node(kDotTree, {token("R"), token("X")});
    const CallerMemory& m = memory();
    // Written 0u so that both elements have the same type, which a braced list in a range-for
    // needs.
    for (std::uint32_t tree : {notAToken, 0u}) {
        std::string raw = expectSevere([&] { tokenOperandKind(m, tree); });
        // tokenOperandKind reports a node of the wrong kind with the message that names
        // getTokenName, so the text alone does not tell which of the two was called.
        EXPECT_NE(raw.find("62, ZQNPSSTM getTokenName wasn't passed a TOKEN_TREE"), std::string::npos) << raw;
    }
}
}  // namespace
