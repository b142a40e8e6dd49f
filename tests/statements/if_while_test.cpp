// IF and WHILE statements: the structured and the label forms, their nested lists, source
// comments, table addressing and numeric temporaries, and when a statement needs labels.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/table.h"
#include "model/temporaries.h"
#include "statements/condition_label.h"
#include "statements/expression_analysis.h"
#include "tests/statements/condition_fixture.h"

using namespace condition_test;

namespace {
// A source comment line: the number in columns 1 to 6, the asterisk in 7, the text from 9.
std::string source(const std::string& number, const std::string& text) { return number + "* " + text; }

// The five lines that move an operand into its numeric temporary.
Lines tempMove(const std::string& from, const std::string& temporary, unsigned column = 12) {
    // Reference modification makes COBOL treat both fields as characters, so blanks arrive
    // unchanged and can be recognised. The IF then turns an all-blank field into zeros before it
    // is used as a number. Continuation lines and the inner MOVE stand two columns further right,
    // so column 14 gives 14 and 16.
    return {at(column, "MOVE " + from + "(1:LENGTH OF " + from + ")"),
            at(column + 2, "TO " + temporary + "(1:LENGTH OF " + temporary + ")"),
            at(column, "IF " + temporary + "(1:LENGTH OF " + temporary + ") = SPACES"),
            at(column + 2, "MOVE ZEROS TO " + temporary), at(column, "END-IF")};
}

// The addressing of a MESSAGE table numbered 12.
Lines messageTable(unsigned column = 12) {
    // The 12 must match the number that useMessageTable() gives its table. Column 14 is for the
    // addressing repeated inside a loop body.
    return {at(column, "MOVE 12 TO QYZTBL-INDEX"), at(column, "PERFORM QYZTBL-GET-ADDRESS")};
}

// CONTINUE with a period closes the sentence before the paragraph name, whatever was written ahead
// of it, so a label can follow any statement.
Lines paragraph(const std::string& name) { return {verb("CONTINUE."), at(8, name + ".")}; }

class IfWhileStatements : public ConditionRun {
protected:
    // No process is passed, as IF and WHILE do not need one here. Tables have to be added to the
    // statement before this call.
    void generate(Gex_Statement& statement) { statement.generate(appl(), nullptr, block()); }
    static void useMessageTable(Gex_Statement& statement) {
        auto* table = new Gex_Table(AString("ERRMSGS"));  // the run's tables go with the run
        table->tableType = TableMESSAGE;
        table->tableNumber = 12;
        statement.addTableUsed(table);
    }
};
}  // namespace

TEST_F(IfWhileStatements, StructuredIfWritesItsListsTwoColumnsFurtherRight) {
    StandInSymbol &a = item("A"), &b = item("B"), &c = item("C"), &d = item("D"), &e = item("E"), &f = item("F");
    // The inner IFs have no lists, so each writes a CONTINUE of its own. The levels stand in
    // columns 12, 14 and 16, and the operator NE comes out as NOT =.
    const std::uint32_t tree = ifTree(compare(a, "=", b), list({ifTree(compare(c, "=", d))}),
                                      list({ifTree(compare(e, "NE", f))}));
    start();
    generate(statement<Gex_IfStatement>(tree));
    EXPECT_EQ(partLines(),
              (Lines{verb("IF A OF R = B OF R"), at(14, "IF C OF R = D OF R"), at(16, "CONTINUE"), at(14, "END-IF"),
                     verb("ELSE"), at(14, "IF E OF R NOT = F OF R"), at(16, "CONTINUE"), at(14, "END-IF"),
                     verb("END-IF")}));
}

TEST_F(IfWhileStatements, StructuredIfWithoutStatementsInItsListsWritesOneContinueAndNoElse) {
    StandInSymbol &a = item("A"), &b = item("B");
    struct Case { const char* what; std::uint32_t tree; };
    // An empty statement produces no code, so it cannot fill the IF by itself. Without the
    // CONTINUE, the IF would have no statement before its END-IF.
    const Case cases[] = {
        {"no lists", ifTree(compare(a, "=", b))},
        {"empty statements only", ifTree(compare(a, "=", b), list({nodes_.emptyStatement(1)}))},
    };
    start();
    for (const Case& c : cases) generate(statement<Gex_IfStatement>(c.tree));
    const Lines one = {verb("IF A OF R = B OF R"), at(14, "CONTINUE"), verb("END-IF")};
    // Both statements are generated into the same part, one after the other. The structured form
    // uses no label numbers, so the two results are identical.
    EXPECT_EQ(partLines(), one + one);

}

TEST_F(IfWhileStatements, IfWritesItsSourceLinesAndAddressesItsTablesFirst) {
    StandInSymbol &a = item("A"), &b = item("B"), &e = item("E"), &f = item("F");
    // IF A = B on line 1, ELSE on line 3, an IF on line 4 in the ELSE list, END on line 5.
    const std::uint32_t tree =
        ifTree(compare(a, "=", b), 0, list({ifTree(compare(e, "=", f), 0, 0, 4, 0, 4)}), 1, 3, 5);
    start({.commentLevel = 4}, "IF A = B\r\rELSE\rIF E = F END\rEND");
    Gex_IfStatement& made = statement<Gex_IfStatement>(tree);
    useMessageTable(made);
    generate(made);
    EXPECT_EQ(partLines(), (Lines{source("000001", "IF A = B")} + messageTable() +
                               Lines{verb("IF A OF R = B OF R"), at(14, "CONTINUE"), source("000002", ""),
                                     source("000003", "ELSE"), verb("ELSE"), source("000004", "IF E = F END"),
                                     at(14, "IF E OF R = F OF R"), at(16, "CONTINUE"), at(14, "END-IF"),
                                     source("000005", "END"), verb("END-IF")}));
}

TEST_F(IfWhileStatements, LabelFormIfWithoutElseJumpsPastItsListToTheFalseLabel) {
    StandInSymbol &a = item("A"), &b = item("B"), &one = literal("1"), &two = literal("2");
    struct Case { const char* what; std::uint32_t tree; bool labelFormForAll; Lines compare; };
    // The label form is chosen either for the whole application or because of the comparison
    // itself. Both cases must give the same jumps, and differ just in the lines that make the
    // comparison.
    const Case cases[] = {
        {"every list in the label form", ifTree(compare(a, "=", b)), true, {verb("IF A OF R = B OF R")}},
        // Two literals are compared through the work fields.
        {"a comparison that needs labels", ifTree(compare(one, "=", two)), false,
         {verb("MOVE \"1\" TO QYZSTRING1"), verb("MOVE \"2\" TO QYZSTRING2"), verb("IF QYZSTRING1 = QYZSTRING2")}},
    };
    for (const Case& c : cases) {
        start({.labelFormForAll = c.labelFormForAll});
        // A start value other than 1 shows that the numbers come from the shared counter: the true
        // label takes 7 and the false label 8. It is set after start() and before the statement is
        // generated.
        Gex_Label::nextLabel = 7;
        generate(statement<Gex_IfStatement>(c.tree));
        EXPECT_EQ(partLines(), (c.compare + Lines{at(14, "GO TO QYZCONDLBL-7"), verb("END-IF"), verb("GO TO QYZCONDLBL-8")} +
                                paragraph("QYZCONDLBL-7") + Lines{verb("CONTINUE")} + paragraph("QYZCONDLBL-8")))
            << c.what;
        // The statements of this pass are dropped before the run they were made in is ended. The
        // trees were built before the loop and are used again in the next pass.
        statements_.clear();
        nextRun();
    }
}

TEST_F(IfWhileStatements, LabelFormIfWithElseEndsAtAThirdLabelAndNestsWithoutIndent) {
    StandInSymbol &a = item("A"), &b = item("B"), &c = item("C"), &d = item("D");
    // The ELSE list holds just an empty statement, but its presence is enough to require the jump
    // around it and the third label.
    const std::uint32_t tree =
        ifTree(compare(a, "=", b), list({ifTree(compare(c, "=", d))}), list({nodes_.emptyStatement(1)}));
    start({.labelFormForAll = true});
    generate(statement<Gex_IfStatement>(tree));
    // The nested list is written behind the label and not between IF and END-IF, so it stays in
    // column 12. Paragraph names could not stand inside an IF.
    const Lines nested = Lines{verb("IF C OF R = D OF R"), at(14, "GO TO QYZCONDLBL-3"), verb("END-IF"),
                               verb("GO TO QYZCONDLBL-4")} +
                         paragraph("QYZCONDLBL-3") + Lines{verb("CONTINUE")} + paragraph("QYZCONDLBL-4");
    // The outer IF takes 1 and 2 at once, the nested one takes 3 and 4 while the list is written,
    // and the end label is numbered after that, as 5. Taking it earlier would change all the
    // nested numbers.
    EXPECT_EQ(partLines(), (Lines{verb("IF A OF R = B OF R"), at(14, "GO TO QYZCONDLBL-1"), verb("END-IF"),
                                 verb("GO TO QYZCONDLBL-2")} +
                               paragraph("QYZCONDLBL-1") + nested + Lines{verb("GO TO QYZCONDLBL-5")} +
                               paragraph("QYZCONDLBL-2") + Lines{verb("CONTINUE")} + paragraph("QYZCONDLBL-5")));
}

TEST_F(IfWhileStatements, StructuredWhileIsAnInlinePerformUntilNot) {
    StandInSymbol &a = item("A", TypeNUM, 3), &ten = number("10"), &c = item("C"), &d = item("D");
    // UNTIL stops when its condition is true and WHILE when it is false, hence the NOT: with A at
    // 9 the body runs, with A at 10 it does not. TEST BEFORE means that a loop starting at 10 runs
    // its body zero times.
    const std::uint32_t tree = whileTree(compare(a, "<", ten), list({ifTree(compare(c, "=", d))}));
    start();
    Gex_WhileStatement& made = statement<Gex_WhileStatement>(tree);
    useMessageTable(made);
    generate(made);
    // The tables are addressed again before every new test of the condition.
    EXPECT_EQ(partLines(), (messageTable() +
                               Lines{verb("PERFORM WITH TEST BEFORE "), at(20, "UNTIL NOT (A OF R < 10)"),
                                     at(14, "IF C OF R = D OF R"), at(16, "CONTINUE"), at(14, "END-IF")} +
                               messageTable(14) + Lines{verb("END-PERFORM")}));
}

TEST_F(IfWhileStatements, LabelFormWhileNumbersItsLoopLabelFirst) {
    StandInSymbol &a = item("A", TypeNUM, 3), &ten = number("10");
    const std::uint32_t tree = whileTree(compare(a, "<", ten));
    start({.labelFormForAll = true});
    // The loop label is numbered before the condition's labels, so 5 is the point of return, 6 the
    // body and 7 the exit.
    Gex_Label::nextLabel = 5;
    Gex_WhileStatement& made = statement<Gex_WhileStatement>(tree);
    useMessageTable(made);
    generate(made);
    // The addressing stands behind the loop label, so the GO TO at the end of the body passes
    // through it again. That is why it appears once here and twice in the inline form.
    EXPECT_EQ(partLines(), (paragraph("QYZCONDLBL-5") + messageTable() +
                               Lines{verb("IF A OF R < 10"), at(14, "GO TO QYZCONDLBL-6"), verb("END-IF"),
                                     verb("GO TO QYZCONDLBL-7")} +
                               paragraph("QYZCONDLBL-6") + Lines{verb("CONTINUE"), verb("GO TO QYZCONDLBL-5")} +
                               paragraph("QYZCONDLBL-7")));
}

TEST_F(IfWhileStatements, WithSpzeroTheStructuredFormsMoveTheirOperandsFirstAndTheLoopAgainAtTheEnd) {
    StandInSymbol &qty = item("QTY", TypeNUM, 5, 0), &ten = number("10");
    const std::uint32_t ifs = ifTree(compare(qty, ">", ten));
    const std::uint32_t loop = whileTree(compare(qty, "<", ten));
    start({.spZero = true});
    // The temporary must have the digits and decimals of QTY, 5 and 0, and must exist before a
    // statement is generated. The size shows in its name as S5-D0.
    Gex_TempNumVarsHelper::create(5, 0);
    Gex_TempNumVarsHelper::createAll();
    for (std::uint32_t tree : {ifs, loop}) {
        // The count of temporaries starts again for each statement, so the IF and the WHILE both
        // use number 1.
        Gex_TempNumVarsHelper::zeroOutPerStmtCount();
        if (tree == ifs)
            generate(statement<Gex_IfStatement>(tree));
        else
            generate(statement<Gex_WhileStatement>(tree));
    }
    const std::string temporary = "QYZTNUM-1-S5-D0";
    // The condition tests the copy and not QTY itself, so the loop has to repeat the move at the
    // end of its body. Without that, a change to QTY in the body would not be seen and the loop
    // might not end. The literal 10 needs no temporary.
    EXPECT_EQ(partLines(), (tempMove("QTY OF R", temporary) +
                               Lines{verb("IF " + temporary + " > 10"), at(14, "CONTINUE"), verb("END-IF")} +
                               tempMove("QTY OF R", temporary) +
                               Lines{verb("PERFORM WITH TEST BEFORE "), at(20, "UNTIL NOT (" + temporary + " < 10)"),
                                     at(14, "CONTINUE")} +
                               tempMove("QTY OF R", temporary, 14) + Lines{verb("END-PERFORM")}));
}

TEST_F(IfWhileStatements, TheNeedForLabelsComesFromTheConditionOrANestedStatementAtAnyDepth) {
    StandInSymbol &a = item("A"), &b = item("B"), &one = literal("1"), &two = literal("2");
    // Two literals can only be compared through the work fields: that needs labels.
    auto complex = [&] { return compare(one, "=", two); };
    auto simple = [&] { return compare(a, "=", b); };
    struct Case { const char* what; std::uint32_t tree; bool isWhile; bool labelFormForAll; bool labels; };
    // A nested statement passes its need upward through the lists, since a label inside it would
    // also stand inside the outer IF or loop. One complex condition two levels down therefore puts
    // the outermost statement into the label form.
    const Case cases[] = {
        {"simple IF", ifTree(simple(), list({ifTree(simple())}), list({ifTree(simple())})), false, false, false},
        {"simple WHILE", whileTree(simple(), list({whileTree(simple())})), true, false, false},
        {"IF of a complex condition", ifTree(complex()), false, false, true},
        {"WHILE of a complex condition", whileTree(complex()), true, false, true},
        {"in the ELSE list, two deep", ifTree(simple(), 0, list({ifTree(simple(), list({ifTree(complex())}))})),
         false, false, true},
        {"in the body", whileTree(simple(), list({nodes_.emptyStatement(1), ifTree(complex())})), true, false, true},
        {"every list of the application", ifTree(simple()), false, true, true},
        {"every loop of the application", whileTree(simple()), true, true, true},
    };
    for (const Case& c : cases) {
        start({.labelFormForAll = c.labelFormForAll});
        // The cast gives both branches of the conditional expression the common base type. Without
        // it, the two statement classes could not be combined in one expression.
        const Gex_Statement& made = c.isWhile ? static_cast<Gex_Statement&>(statement<Gex_WhileStatement>(c.tree))
                                              : statement<Gex_IfStatement>(c.tree);
        EXPECT_EQ(made.requiresLabels() != 0, c.labels) << c.what;
        restart();
    }
}

TEST_F(IfWhileStatements, ResolvingTheConditionReachesEveryNestedStatementAndGivesTheSameResultTwice) {
    // The tokens are marked as numbers, so the operands resolve to numeric literals without any
    // item being declared.
    auto numeral = [&](const char* digits) { return nodes_.token(digits, 1, TokenView::kNumber); };
    // The two nodes are kept in variables because a resolved operand is looked up by the address
    // of its node, not by its text.
    const std::uint32_t one = numeral("1"), two = numeral("2");
    const std::uint32_t tree = ifTree(compare(one, "<", two), list({whileTree(compare(numeral("3"), "=", numeral("3")))}),
                                      list({ifTree(compare(numeral("4"), ">", numeral("5")))}));
    start();
    // The statement is made directly, without the fixture's helper, so the test itself decides
    // when the references are resolved and can do it twice.
    auto made = std::make_unique<Gex_IfStatement>(tree, false);
    // Casting to a reference throws if the nested object is of another kind, so a wrongly read
    // list ends the test here.
    auto& nestedWhile = dynamic_cast<Gex_ConditionStatement&>(*objectOf<Gex_Statement>(made->thenTree.statements.first));
    auto& nestedIf = dynamic_cast<Gex_ConditionStatement&>(*objectOf<Gex_Statement>(made->elseTree.statements.first));
    // A single call on the outer statement has to resolve the conditions in both its lists, since
    // nothing else calls the nested statements.
    made->resolveReferences(appl(), nullptr);
    EXPECT_TRUE(made->conditionResolved && nestedWhile.conditionResolved && nestedIf.conditionResolved);
    const Stmt_SimpleOperand* first = resolvedOperand(made->resolvedOperands, one);
    ASSERT_NE(first, nullptr);
    const Gex_Symbol* symbol = first->symbol;
    made->resolveReferences(appl(), nullptr);
    const Stmt_SimpleOperand* again = resolvedOperand(made->resolvedOperands, one);
    ASSERT_NE(again, nullptr);
    // The second pass must keep the symbol found by the first. Comparing the pointers shows that
    // no new symbol was made for the same literal.
    EXPECT_EQ(again->symbol, symbol);
    EXPECT_EQ(again->fullText(), "1");
    ASSERT_NE(resolvedOperand(made->resolvedOperands, two), nullptr);
    // Two literals are compared through the work fields.
    EXPECT_TRUE(made->requiresLabels());
}
