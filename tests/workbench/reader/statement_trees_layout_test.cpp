/*
 * Turns JSON statements into the binary statement trees of a statement group and reads them back
 * through the tree views. The Trees helper defines one group, walks its statement list and hands
 * out node addresses, on which the tests build the view that fits the node's kind. One test
 * compares whole nodes byte by byte; the others check fields, defaults, nested operands and token
 * classes through the views. The last test takes the other path: bad statements must give an error
 * text that starts with the JSON path of the faulty part.
 */
#include "workbench/reader/statement_trees_layout.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/statement_member_definition.h"
#include "statements/tree_views.h"
#include "tests/workbench/reader/defined_members.h"

namespace {
// The statement list of a statement group whose statements are `statements` (a JSON list),
// read back through the tree views.
class Trees {
public:
    // The text is pasted unchanged into the JSON, so a caller may also pass "[]" or "null" for the
    // list. The group is the sole member, which is why the other methods read definition 0.
    explicit Trees(const std::string& statements)
        : run_(defineMembers(R"([{"stmtGroup": {"name": "G", "statements": )" + statements + "}}]")) {}

    // The reference points into run_, so it and the node addresses are of use only while this
    // Trees object lives.
    const CallerMemory& memory() const { return run_.memory; }
    // Gives the address of the first cell of the list, or 0 when the group has no statements.
    std::uint32_t firstCell() const { return StatementMemberDefinitionView(memory(), run_.definition(0)).treeList(); }
    // The statement of cell `index`.
    std::uint32_t statement(unsigned index) const {
        // Follows next() index times from the first cell: statement(2) takes two steps. The end of
        // the list is not checked here, so index must be below the number of statements given.
        std::uint32_t cell = firstCell();
        for (unsigned i = 0; i < index; ++i) cell = TreeListCellView(memory(), cell).next();
        return TreeListCellView(memory(), cell).tree();
    }
    // Collects the kinds of the top-level statements in list order, stopping at the null next of
    // the last cell. Statements nested in an IF or a WHILE hang on their own lists and do not
    // appear.
    std::vector<std::uint32_t> statementKinds() const {
        std::vector<std::uint32_t> kinds;
        for (std::uint32_t cell = firstCell(); cell; cell = TreeListCellView(memory(), cell).next()) {
            // EXPECT_ and not ASSERT_: a failed ASSERT_ returns without a value, which does not
            // compile in a function that returns a vector. A wrong kind is therefore reported and
            // the walk goes on.
            EXPECT_EQ(TreeListCellView(memory(), cell).kind(), kTreeListCell);
            kinds.push_back(TreeNodeView(memory(), TreeListCellView(memory(), cell).tree()).kind());
        }
        return kinds;
    }
    std::uint32_t kind(std::uint32_t node) const { return TreeNodeView(memory(), node).kind(); }
    // Checks the kind before it wraps the node, so a test that expects a token but meets another
    // tree reports that as well as the wrong field values.
    TokenView token(std::uint32_t node) const {
        EXPECT_EQ(kind(node), kTokenTree);
        return TokenView(memory(), node);
    }
    // The trees of the cells of a LINKED LIST.
    std::vector<std::uint32_t> linkedList(std::uint32_t node) const {
        // Unlike a statement list, whose address is that of its first cell, a LINKED LIST has a
        // head node with a kind of its own, and the cells start at its firstCell().
        EXPECT_EQ(kind(node), kLinkedListTree);
        std::vector<std::uint32_t> trees;
        for (std::uint32_t cell = LinkedListTreeView(memory(), node).firstCell(); cell;
             cell = LinkedListCellView(memory(), cell).next())
            trees.push_back(LinkedListCellView(memory(), cell).tree());
        return trees;
    }
    // The bytes of a node as they stand in the image.
    std::vector<std::uint8_t> bytes(std::uint32_t node, std::uint32_t length) const {
        // Copies the bytes out of the image, so that a test can compare a whole node with an
        // expected vector in one EXPECT_EQ.
        const std::uint8_t* start = memory().span(node, length, "node");
        return std::vector<std::uint8_t>(start, start + length);
    }

private:
    // Holds the image that every address given out by this class refers to.
    DefinedMemberImage run_;
};

// A 32-bit word as its four little-endian bytes.
void putWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t word) {
    // Byte i is the word shifted right by 8 * i bits: 27 becomes 1B 00 00 00. Nothing checks the
    // size, so offset + 4 must not exceed the length of the vector.
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// Runs the same kind of definition as Trees but expects it to fail, and returns the error text.
// The group has no name here; the tests look at faults within its statements.
std::string errorOf(const std::string& statements) {
    return memberError(R"([{"stmtGroup": {"statements": )" + statements + "}}]");
}
}  // namespace

// The expected nodes start as zeros and get just the fields named below. A byte written anywhere
// else in a node, padding included, makes the comparison fail.
TEST(StatementTrees, AnAssignmentArrivesByteForByte) {
    Trees trees(R"([{"assign": {"target": "A", "source": {"add": ["B", 1]}, "line": 3}}])");
    const std::uint32_t assign = trees.statement(0);
    AssignTreeView view(trees.memory(), assign);
    // The addresses are not known beforehand, so they are read through the view and then put at +4
    // and +8 of the expected bytes. This also holds the view to those offsets.
    const std::uint32_t target = view.target();
    const std::uint32_t add = view.source();

    // ASSIGN: kind 1, target +4, source +8, rounding +20, end line +24, move-form byte +36.
    std::vector<std::uint8_t> expected(AssignTreeView::kSize, 0);
    putWord(expected, 0, 1);
    putWord(expected, 4, target);
    putWord(expected, 8, add);
    // The JSON gives no endLine, so the end line is the start line, 3. The ASSIGN node has no
    // field for the start line itself; that stands in the target's TOKEN, checked next.
    putWord(expected, 24, 3);
    EXPECT_EQ(trees.bytes(assign, AssignTreeView::kSize), expected);

    // TOKEN: kind 26, line +8, class +14, length +16, flags +18, text address +20.
    const TokenView a = trees.token(target);
    std::vector<std::uint8_t> token(TokenView::kSize, 0);
    putWord(token, 0, 26);
    putWord(token, 8, 3);
    // The class is a 16-bit field with the low byte first: C4 38 reads as 0x38C4, which is 14532.
    token[14] = 0xC4;
    token[15] = 0x38;
    // The length of "A" is 1. Its high byte at 17 and the flags at +18 stay zero, as "A" is no
    // special word.
    token[16] = 1;
    putWord(token, 20, a.textAddress());
    EXPECT_EQ(trees.bytes(target, TokenView::kSize), token);
    EXPECT_EQ(a.text(), "A");

    // BINARY ADD: kind 2, left +4, right +8; the number becomes a number TOKEN.
    EXPECT_EQ(trees.kind(add), kBinaryAddTree);
    BinaryTreeView sum(trees.memory(), add);
    EXPECT_EQ(trees.token(sum.left()).text(), "B");
    EXPECT_EQ(trees.token(sum.left()).tokenClass(), TokenView::kName);
    // The JSON number 1 is turned into the text "1". Operands written in the short form have no
    // line of their own and take that of the statement around them, here 3.
    EXPECT_EQ(trees.token(sum.right()).text(), "1");
    EXPECT_EQ(trees.token(sum.right()).tokenClass(), TokenView::kNumber);
    EXPECT_EQ(trees.token(sum.right()).line(), 3u);

    // One statement: the list has one cell {27, tree, null}.
    std::vector<std::uint8_t> cell(TreeListCellView::kSize, 0);
    // The next address is left zero because this cell is also the last one.
    putWord(cell, 0, 27);
    putWord(cell, 4, assign);
    EXPECT_EQ(trees.bytes(trees.firstCell(), TreeListCellView::kSize), cell);
}

// The line numbers run from 1 to 34 through the list, so a field read from a wrong offset or a
// wrong statement shows up as a wrong number. Just the IF and the WHILE repeat one, with start and
// end both on 9 and both on 30. A new statement belongs at the end, or the indexes and kinds below
// shift.
TEST(StatementTrees, EveryStatementKindKeepsItsFieldsAtTheirOffsets) {
    Trees trees(R"([
      {"assign": {"target": "T", "source": "S", "rounded": true, "moveForm": true, "line": 1, "endLine": 2}},
      {"call": {"name": "PGM", "arguments": ["X", "'LIT'"], "options": "NOMAPS", "line": 3, "endLine": 4}},
      {"dxfr": {"application": "APPL2", "record": "REC", "option": 1, "line": 5, "endLine": 6}},
      {"find": {"value": "V", "table": "TBL", "column": "COL", "ifTrue": "FOUND", "ifFalse": "MISSING",
                "line": 7, "endLine": 8}},
      {"if": {"condition": {"condition": ["A", "=", 1]}, "then": [{"semicolon": {"line": 10}}],
              "else": [{"perform": {"name": "P1", "line": 12}}], "line": 9, "endLine": 9, "elseLine": 11,
              "endKeywordLine": 13}},
      {"move": {"source": "S", "target": "T", "line": 14, "endLine": 15}},
      {"movea": {"source": "S", "target": "T", "count": 5, "line": 16, "endLine": 17}},
      {"perform": {"name": "GRP", "line": 18, "endLine": 19}},
      {"processOption": {"line": 20}},
      {"retr": {"value": "V", "table": "TBL", "searchColumn": "C1", "target": "T", "resultColumn": "C2",
                "line": 21, "endLine": 22}},
      {"semicolon": {"line": 23}},
      {"set": {"operand": "MAP1", "states": ["CLEAR", "PAGE"], "line": 24, "endLine": 25}},
      {"test": {"operand": "I", "keyword": "NUMERIC", "ifTrue": "OK", "line": 26, "endLine": 27}},
      {"branch": {"target": "EZEFLO", "line": 28, "endLine": 29}},
      {"while": {"condition": {"condition": ["I", "<", 10]}, "body": [{"semicolon": {"line": 31}}],
                 "line": 30, "endLine": 30, "endKeywordLine": 32}},
      {"xfer": {"transaction": "TRAN", "record": "REC", "map": "MAP1", "option": 7, "line": 33, "endLine": 34}}
    ])");
    // The position in this list is the index passed to statement() below: kind 9, the CALL, is
    // statement(1). The PERFORM and SEMICOLON inside the IF and the WHILE are not counted.
    EXPECT_EQ(trees.statementKinds(),
              (std::vector<std::uint32_t>{1, 9, 12, 13, 14, 16, 17, 19, 20, 21, 22, 23, 25, 33, 34, 35}));
    const CallerMemory& m = trees.memory();

    AssignTreeView assign(m, trees.statement(0));
    EXPECT_EQ(trees.token(assign.target()).line(), 1u);  // the assignment's start line
    EXPECT_EQ(trees.token(assign.source()).text(), "S");
    // Rounding is read as a number, 1 for true, while the move form is a separate flag; both are
    // set here and both were zero in the byte test above.
    EXPECT_EQ(assign.rounding(), 1u);
    EXPECT_EQ(assign.endLine(), 2u);
    EXPECT_TRUE(assign.isMoveForm());

    CallTreeView call(m, trees.statement(1));
    EXPECT_EQ(trees.token(call.name()).text(), "PGM");
    const std::vector<std::uint32_t> arguments = trees.linkedList(call.arguments());
    // ASSERT_ ends the test when the count is wrong, since arguments[0] and arguments[1] would
    // otherwise index past the vector.
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(trees.token(arguments[0]).text(), "X");
    // The single quotes belong to the token's text and are not stripped.
    EXPECT_EQ(trees.token(arguments[1]).text(), "'LIT'");
    EXPECT_EQ(trees.token(arguments[1]).tokenClass(), TokenView::kQuotedLiteral);
    EXPECT_EQ(trees.token(call.options()).text(), "NOMAPS");
    EXPECT_EQ(call.startLine(), 3u);
    EXPECT_EQ(call.endLine(), 4u);

    DxfrTreeView dxfr(m, trees.statement(2));
    EXPECT_EQ(trees.token(dxfr.application()).text(), "APPL2");
    EXPECT_EQ(trees.token(dxfr.record()).text(), "REC");
    // The option is a plain number in the node, not the address of a TOKEN.
    EXPECT_EQ(dxfr.option(), 1u);
    EXPECT_EQ(dxfr.startLine(), 5u);
    EXPECT_EQ(dxfr.endLine(), 6u);

    FindTreeView find(m, trees.statement(3));
    EXPECT_EQ(trees.token(find.searchValue()).text(), "V");
    EXPECT_EQ(trees.token(find.table()).text(), "TBL");
    EXPECT_EQ(trees.token(find.column()).text(), "COL");
    // The two targets are not fields of FIND itself: ifTrue and ifFalse go into a node of their
    // own, which FIND points to.
    EXPECT_EQ(trees.kind(find.trueFalseProcess()), kTrueFalseProcessTree);
    TrueFalseProcessTreeView found(m, find.trueFalseProcess());
    EXPECT_EQ(trees.token(found.whenTrue()).text(), "FOUND");
    EXPECT_EQ(trees.token(found.whenFalse()).text(), "MISSING");
    EXPECT_EQ(find.startLine(), 7u);
    EXPECT_EQ(find.endLine(), 8u);

    IfTreeView ifTree(m, trees.statement(4));
    // The JSON order is [left, operator, right], and the operator becomes a TOKEN like the
    // operands do.
    ConditionTreeView condition(m, ifTree.condition());
    EXPECT_EQ(condition.kind(), kConditionTree);
    EXPECT_EQ(trees.token(condition.op()).text(), "=");
    EXPECT_EQ(trees.token(condition.left()).text(), "A");
    EXPECT_EQ(trees.token(condition.right()).text(), "1");
    // The THEN and ELSE lists are built from the same cells as the group's statement list. Each
    // holds one statement here, so next() of the THEN cell is null.
    TreeListCellView thenCell(m, ifTree.thenList());
    EXPECT_EQ(thenCell.next(), 0u);
    EXPECT_EQ(SemicolonTreeView(m, thenCell.tree()).line(), 10u);
    PerformTreeView elsePerform(m, TreeListCellView(m, ifTree.elseList()).tree());
    EXPECT_EQ(trees.token(elsePerform.name()).text(), "P1");
    EXPECT_EQ(trees.token(elsePerform.name()).line(), 12u);
    EXPECT_EQ(ifTree.startLine(), 9u);
    EXPECT_EQ(ifTree.endLine(), 9u);
    EXPECT_EQ(ifTree.elseLine(), 11u);
    EXPECT_EQ(ifTree.endKeywordLine(), 13u);

    MoveTreeView move(m, trees.statement(5));
    EXPECT_EQ(trees.token(move.source()).text(), "S");
    EXPECT_EQ(trees.token(move.target()).text(), "T");
    EXPECT_EQ(move.startLine(), 14u);
    EXPECT_EQ(move.endLine(), 15u);

    MoveaTreeView movea(m, trees.statement(6));
    // The count is an operand, so the number 5 arrives as a TOKEN with the text "5", unlike the
    // option of DXFR or XFER.
    EXPECT_EQ(trees.token(movea.count()).text(), "5");
    EXPECT_EQ(movea.startLine(), 16u);
    EXPECT_EQ(movea.endLine(), 17u);

    PerformTreeView perform(m, trees.statement(7));
    EXPECT_EQ(trees.token(perform.name()).text(), "GRP");
    EXPECT_EQ(perform.startLine(), 18u);
    EXPECT_EQ(perform.endLine(), 19u);

    EXPECT_EQ(ProcessOptionTreeView(m, trees.statement(8)).line(), 20u);

    RetrTreeView retr(m, trees.statement(9));
    EXPECT_EQ(trees.token(retr.searchValue()).text(), "V");
    EXPECT_EQ(trees.token(retr.table()).text(), "TBL");
    // The two columns have different names, C1 and C2, so that swapping the search column and the
    // result column would be noticed.
    EXPECT_EQ(trees.token(retr.searchColumn()).text(), "C1");
    EXPECT_EQ(trees.token(retr.targetItem()).text(), "T");
    EXPECT_EQ(trees.token(retr.resultColumn()).text(), "C2");
    EXPECT_EQ(retr.startLine(), 21u);
    EXPECT_EQ(retr.endLine(), 22u);

    EXPECT_EQ(SemicolonTreeView(m, trees.statement(10)).line(), 23u);

    SetTreeView set(m, trees.statement(11));
    EXPECT_EQ(trees.token(set.operand()).text(), "MAP1");
    // The states use the same LINKED LIST form as the arguments of a CALL.
    EXPECT_EQ(trees.linkedList(set.states()).size(), 2u);
    EXPECT_EQ(set.startLine(), 24u);
    EXPECT_EQ(set.endLine(), 25u);

    TestTreeView test(m, trees.statement(12));
    EXPECT_EQ(trees.token(test.operand()).text(), "I");
    EXPECT_EQ(trees.token(test.keyword()).text(), "NUMERIC");
    TrueFalseProcessTreeView tested(m, test.trueFalseProcess());
    EXPECT_EQ(trees.token(tested.whenTrue()).text(), "OK");
    // ifFalse was left out, so its target is null while the node that holds both targets still
    // exists.
    EXPECT_EQ(tested.whenFalse(), 0u);
    EXPECT_EQ(test.startLine(), 26u);
    EXPECT_EQ(test.endLine(), 27u);

    UncondBranchTreeView branch(m, trees.statement(13));
    EXPECT_EQ(trees.token(branch.target()).text(), "EZEFLO");
    EXPECT_EQ(trees.token(branch.target()).line(), 28u);  // the branch's start line
    EXPECT_EQ(branch.endLine(), 29u);

    WhileTreeView loop(m, trees.statement(14));
    EXPECT_EQ(trees.kind(loop.condition()), kConditionTree);
    // The loop body is a statement list again, so the SEMICOLON is reached through the first cell.
    EXPECT_EQ(SemicolonTreeView(m, TreeListCellView(m, loop.body()).tree()).line(), 31u);
    EXPECT_EQ(loop.startLine(), 30u);
    EXPECT_EQ(loop.endLine(), 30u);
    EXPECT_EQ(loop.endKeywordLine(), 32u);

    XferTreeView xfer(m, trees.statement(15));
    EXPECT_EQ(trees.token(xfer.transaction()).text(), "TRAN");
    EXPECT_EQ(trees.token(xfer.record()).text(), "REC");
    EXPECT_EQ(trees.token(xfer.map()).text(), "MAP1");
    // The number 7 is stored directly, while the transaction, the record and the map of the same
    // node are addresses of TOKENs.
    EXPECT_EQ(xfer.option(), 7u);
    EXPECT_EQ(xfer.startLine(), 33u);
    EXPECT_EQ(xfer.endLine(), 34u);
}

// Null parts read as address 0, and missing lines as 0 unless a default applies. Code that follows
// such an address must test it first.
TEST(StatementTrees, OptionalPartsLeftOutAreNullAndEndLinesDefaultToTheStartLine) {
    Trees trees(R"([
      {"call": {"name": "PGM", "line": 4}},
      {"if": {"condition": {"condition": ["A", "IS", "NUMERIC"]}, "then": [], "line": 5}},
      {"xfer": {"transaction": "TRAN"}},
      {"find": {"value": "V", "table": "TBL"}}
    ])");
    const CallerMemory& m = trees.memory();
    CallTreeView call(m, trees.statement(0));
    EXPECT_EQ(call.arguments(), 0u);
    EXPECT_EQ(call.options(), 0u);
    // With "line": 4 and no endLine, the end line becomes 4.
    EXPECT_EQ(call.endLine(), 4u);
    IfTreeView ifTree(m, trees.statement(1));
    EXPECT_EQ(ifTree.thenList(), 0u);  // an empty statement list is the null list
    EXPECT_EQ(ifTree.elseList(), 0u);
    EXPECT_EQ(ifTree.endLine(), 5u);
    EXPECT_EQ(ifTree.elseLine(), 0u);
    XferTreeView xfer(m, trees.statement(2));
    EXPECT_EQ(xfer.record(), 0u);
    EXPECT_EQ(xfer.map(), 0u);
    // No line is given at all, so there is nothing to fall back on and the start line is 0.
    EXPECT_EQ(xfer.startLine(), 0u);
    FindTreeView find(m, trees.statement(3));
    EXPECT_EQ(find.column(), 0u);
    // The TRUE FALSE PROCESS node is always there, with null targets when none is given.
    TrueFalseProcessTreeView targets(m, find.trueFalseProcess());
    EXPECT_EQ(targets.kind(), kTrueFalseProcessTree);
    EXPECT_EQ(targets.whenTrue(), 0u);
    EXPECT_EQ(targets.whenFalse(), 0u);

    // An empty list and a null list give the same result, a null first cell. The temporary Trees
    // may go at the end of the line because firstCell() returns a plain number.
    EXPECT_EQ(Trees("[]").firstCell(), 0u);
    EXPECT_EQ(Trees("null").firstCell(), 0u);
}

// The two statements nest the operand forms in one another, so the checks walk down from the root
// and test the kind of a node before its children are read.
TEST(StatementTrees, ExpressionNodesTakeTheirOperandsInFieldOrder) {
    Trees trees(R"([{"assign": {"target": {"subscript": [{"dot": ["REC", "ITEM"]}, -2]},
                    "source": {"minus": [{"paren": {"mul": ["A", {"unaryPlus": 3}]}},
                                         {"div": [{"rem": ["B", "C"]}, {"unaryMinus": "D"}]}]}, "line": 8}},
                   {"if": {"condition": {"or": [{"and": [{"condition": ["X", "IN", [1, 2, "'Z'"]]},
                                                        {"condition": ["Y", "NOT", "BLANK"]}]},
                                               {"unaryElse": {"unaryEnd": "E"}}]}}}])");
    const CallerMemory& m = trees.memory();
    AssignTreeView assign(m, trees.statement(0));

    // A view reads its fields by position, so its values mean nothing on a node of another kind.
    // ASSERT_ stops the test before that happens.
    ASSERT_EQ(trees.kind(assign.target()), kSubscriptTree);
    SubscriptTreeView subscript(m, assign.target());
    ASSERT_EQ(trees.kind(subscript.name()), kDotTree);
    DotTreeView dot(m, subscript.name());
    EXPECT_EQ(trees.token(dot.qualifier()).text(), "REC");
    EXPECT_EQ(trees.token(dot.name()).text(), "ITEM");
    EXPECT_EQ(trees.token(dot.name()).line(), 8u);
    // A negative number is a UNARY MINUS over an unsigned number.
    ASSERT_EQ(trees.kind(subscript.subscript()), kUnaryMinusTree);
    const TokenView two = trees.token(UnaryTreeView(m, subscript.subscript()).operand());
    EXPECT_EQ(two.text(), "2");
    EXPECT_EQ(two.tokenClass(), TokenView::kNumber);

    ASSERT_EQ(trees.kind(assign.source()), kBinaryMinusTree);
    BinaryTreeView minus(m, assign.source());
    ASSERT_EQ(trees.kind(minus.left()), kParenTree);
    // A PAREN node has a single child, so the brackets stay visible in the tree and the MUL sits
    // one level below.
    const std::uint32_t mul = ParenTreeView(m, minus.left()).tree();
    ASSERT_EQ(trees.kind(mul), kBinaryMulTree);
    EXPECT_EQ(trees.kind(BinaryTreeView(m, mul).right()), kUnaryPlusTree);
    ASSERT_EQ(trees.kind(minus.right()), kBinaryDivTree);
    // The order of the JSON pair decides the side: the REM written first is the left operand, the
    // unary minus written second is the right one.
    BinaryTreeView div(m, minus.right());
    EXPECT_EQ(trees.kind(div.left()), kBinaryRemTree);
    EXPECT_EQ(trees.kind(div.right()), kUnaryMinusTree);

    IfTreeView ifTree(m, trees.statement(1));
    ASSERT_EQ(trees.kind(ifTree.condition()), kBinaryOrTree);
    // OR and AND have the same shape as the arithmetic nodes, two operands, so BinaryTreeView
    // reads them too; the kind alone tells them apart.
    BinaryTreeView either(m, ifTree.condition());
    ASSERT_EQ(trees.kind(either.left()), kBinaryAndTree);
    ConditionTreeView in(m, BinaryTreeView(m, either.left()).left());
    EXPECT_EQ(trees.token(in.op()).text(), "IN");
    // A JSON list on the right of a condition becomes a LINKED LIST with one token per value: 1, 2
    // and 'Z' give three cells.
    const std::vector<std::uint32_t> values = trees.linkedList(in.right());
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(trees.token(values[2]).tokenClass(), TokenView::kQuotedLiteral);
    ConditionTreeView notBlank(m, BinaryTreeView(m, either.left()).right());
    EXPECT_EQ(trees.token(notBlank.right()).text(), "BLANK");
    ASSERT_EQ(trees.kind(either.right()), kUnaryElseTree);
    // The ELSE and END forms have one operand and share UnaryTreeView with the signs.
    EXPECT_EQ(trees.kind(UnaryTreeView(m, either.right()).operand()), kUnaryEndTree);
}

TEST(StatementTrees, TextsAndNumbersBecomeTokensOfTheirClass) {
    struct Case {
        // The operand as JSON source text, pasted into a MOVE statement, so a text value carries
        // its own double quotes.
        const char* json;
        const char* text;
        std::uint16_t tokenClass;
        bool special;
    };
    // A bare text gets its class from its form: single or double quotes make a quoted literal,
    // G'...' a double-byte literal, digits with or without a decimal point a number. "1ST-ITEM"
    // starts with a digit and is still a name. The explicit token form overrides this: "007" is a
    // name when the class says so, and the class may be a word or a number such as 14537. It also
    // accepts an empty text, which is refused when written bare.
    const Case cases[] = {
        {R"("CUSTNO")", "CUSTNO", TokenView::kName, false},
        {R"("QYZDEST")", "QYZDEST", TokenView::kName, true},
        {R"("'O''BRIEN'")", "'O''BRIEN'", TokenView::kQuotedLiteral, false},
        {R"("\"ABC\"")", "\"ABC\"", TokenView::kQuotedLiteral, false},
        {R"("G'AB'")", "G'AB'", TokenView::kDoubleByteLiteral, false},
        {"42", "42", TokenView::kNumber, false},
        {R"("12.50")", "12.50", TokenView::kNumber, false},
        {R"("1ST-ITEM")", "1ST-ITEM", TokenView::kName, false},
        {R"({"token": {"text": "NAME2", "class": 14537}})", "NAME2", TokenView::kName2, false},
        {R"({"token": {"text": "007", "class": "name", "special": true}})", "007", TokenView::kName, true},
        {R"({"token": {"text": "QYZLOC", "class": "number"}})", "QYZLOC", TokenView::kNumber, false},
        {R"({"token": {"text": ""}})", "", TokenView::kName, false},
    };
    for (const Case& c : cases) {
        Trees trees(std::string(R"([{"move": {"source": )") + c.json + R"(, "target": "T", "line": 6}}])");
        const TokenView token = trees.token(MoveTreeView(trees.memory(), trees.statement(0)).source());
        // The JSON text is added to the message because the cases share these lines, and a failure
        // would otherwise not tell which one it was.
        EXPECT_EQ(token.text(), c.text) << c.json;
        EXPECT_EQ(token.tokenClass(), c.tokenClass) << c.json;
        EXPECT_EQ(token.isSpecialWord(), c.special) << c.json;
        EXPECT_EQ(token.line(), 6u) << c.json;
        // Quotes count towards the length and a doubled quote stays doubled: 'O''BRIEN' has length
        // 10.
        EXPECT_EQ(token.length(), std::strlen(c.text)) << c.json;
    }

    // The explicit form gives the token its own line, or no text at all.
    Trees explicitLine(R"([{"move": {"source": {"token": {"text": "A", "line": 41}},
                                     "target": {"token": {"text": null}}, "line": 6}}])");
    MoveTreeView move(explicitLine.memory(), explicitLine.statement(0));
    EXPECT_EQ(explicitLine.token(move.source()).line(), 41u);
    // A null text leaves the text address at 0.
    EXPECT_EQ(explicitLine.token(move.target()).textAddress(), 0u);
}

TEST(StatementTrees, BadTreesAreRefusedWithTheirPath) {
    struct Case {
        const char* statements;
        // How the error must go on after the common path in `at`. It begins with the rest of the
        // path, such as "[0].move.source", so a new case should name the innermost faulty part.
        const char* start;
    };
    const std::string at = "run.json: tasks[0].define.members[0].stmtGroup.statements";
    // Some pairs mark a border with the accepted input above. The number 1.5 is refused while the
    // text "12.50" is a number token. A signed number may be a subscript, but -3 cannot name a
    // PERFORM, because it becomes a tree and not a token. An object with two keys is no operand,
    // since its one key has to name the node kind. In the last case the list itself is wrong, so
    // the message follows the common path directly.
    const Case cases[] = {
        {R"([{"asign": {"target": "A", "source": "B"}}])", "[0].asign: unknown node kind; expected one of: assign, call,"},
        {R"([{"move": {"source": {"plus": [1, 2]}, "target": "T"}}])", "[0].move.source.plus: unknown node kind"},
        {R"([{"add": ["A", "B"]}])", "[0].add: add is not a statement; expected one of: assign, call,"},
        {R"([{"move": {"source": {"perform": {"name": "P"}}, "target": "T"}}])",
         "[0].move.source.perform: a perform statement cannot stand as an operand"},
        {R"([{"move": {"source": {"subscript": [null, 3]}, "target": "T"}}])",
         "[0].move.source.subscript[0]: expected the subscripted name: a name or a dot tree, found null"},
        {R"([{"move": {"source": {"subscript": [3]}, "target": "T"}}])",
         "[0].move.source.subscript[0]: expected the subscripted name"},
        {R"([{"move": {"source": {"subscript": ["'A'", 3]}, "target": "T"}}])",
         "[0].move.source.subscript[0]: expected the subscripted name"},
        {R"([{"move": {"source": {"subscript": ["A", {"add": [1, 2]}]}, "target": "T"}}])",
         "[0].move.source.subscript[1]: expected the subscript: a name, a number or a signed number"},
        {R"([{"move": {"target": "T"}}])", "[0].move: the move statement needs its source"},
        {R"([{"perform": {"line": 4}}])", "[0].perform: the perform statement needs its name"},
        {R"([{"move": {"source": 1.5, "target": "T"}}])", "[0].move.source: expected a whole number (write other numbers as texts"},
        {R"([{"move": {"source": "'OPEN", "target": "T"}}])", "[0].move.source: expected a token: a name, a number, a quoted literal"},
        {R"([{"move": {"source": "", "target": "T"}}])", "[0].move.source: expected a token"},
        {R"([{"perform": {"name": {"dot": ["A", "B"]}}}])", "[0].perform.name: expected a token"},
        {R"([{"perform": {"name": -3}}])", "[0].perform.name: expected a token"},
        {R"([{"test": {"operand": "A", "keyword": "B", "ifTrue": ["L"]}}])", "[0].test.ifTrue: expected a token"},
        {R"([{"move": {"source": {"dot": ["A", 1]}, "target": "T"}}])", "[0].move.source.dot[1]: expected a name"},
        {R"([{"move": {"source": {"add": ["A"]}, "target": "T"}}])",
         "[0].move.source.add: expected a list of two operands [left, right]"},
        {R"([{"if": {"condition": {"condition": ["A", "="]}}}])",
         "[0].if.condition.condition: expected a list [left, operator, right]"},
        {R"([{"move": {"source": {"add": ["A", "B"], "minus": ["C", "D"]}, "target": "T"}}])",
         "[0].move.source: expected an operand"},
        {R"([{"semicolon": {"lines": 3}}])", "[0].semicolon.lines: unknown field of the semicolon statement"},
        {R"([{"if": {"condition": "A", "then": [{"condition": ["A", "=", "B"]}]}}])",
         "[0].if.then[0].condition: condition is not a statement"},
        {R"(["A"])", "[0]: expected a statement: an object with one of: assign, call,"},
        {R"([{"move": {"source": {"token": {"text": "A", "class": "word"}}, "target": "T"}}])",
         "[0].move.source.token.class: expected a token class: name, quoted, doubleByte, number"},
        {R"({"assign": {}})", ": expected a list"},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.statements);
        // rfind with position 0 can match only at the start, so 0 means that the error begins with
        // the expected text. What follows is left open, for example the rest of the list of
        // statement names after "call,".
        EXPECT_EQ(error.rfind(at + c.start, 0), 0u) << c.statements << "\n  gave: " << error;
    }
}
