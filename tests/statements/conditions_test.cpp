// The condition writers: operator texts, the structured form, the label form with its lazily
// numbered condition labels, and the moves of numeric operands into their temporaries.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/temporaries.h"
#include "services/module.h"
#include "statements/condition_label.h"
#include "statements/num_temps.h"
#include "tests/statements/condition_fixture.h"

using namespace condition_test;

namespace {
// Module handed to the code writer for the "IF " that writeSimple puts out itself. The messages
// checked below carry the unit ZQNPGSTM instead, because they come from the writers under test.
Module testUnit("ZQNTSCND", "T1", kOtherUnits);

// Number, unit and text must follow each other unbroken, so the given text has to be the beginning
// of the insert. Whatever comes after it is ignored, which lets a caller pass just the first words
// of a longer message.
bool internalError(const std::string& messages, const std::string& text) {
    return messages.find("62, ZQNPGSTM " + text) != std::string::npos;
}

// The five lines that move an operand into its numeric temporary.
Lines tempMove(const std::string& source, const std::string& temporary, unsigned column = 12) {
    // Reference modification over the full length makes COBOL treat both fields as characters, so
    // the bytes are moved unconverted and a blank field can be compared with SPACES before it is
    // used as a number. Blanks then become zeros. The tests that expect these lines run with
    // spZero on.
    return {at(column, "MOVE " + source + "(1:LENGTH OF " + source + ")"),
            at(column + 2, "TO " + temporary + "(1:LENGTH OF " + temporary + ")"),
            at(column, "IF " + temporary + "(1:LENGTH OF " + temporary + ") = SPACES"),
            at(column + 2, "MOVE ZEROS TO " + temporary), at(column, "END-IF")};
}

// Adds the two ways of writing one condition tree: as text inside a single IF, or as jumps to a
// true and a false label. Tests build their trees first, then call start(), then make the
// statements, since statement() resolves the operands that the tree builders recorded. The written
// lines pile up in one program part until partLines() reads them, so the expected lines must
// follow the order of the calls.
class ConditionForms : public ConditionRun {
protected:
    // The structured form of the statement's condition on a line of its own after "IF ".
    static void writeSimple(Gex_ConditionStatement& statement) {
        // The line is left open after "IF " because the condition writer appends to the current
        // line; without endLine() the text would not be finished as a line of its own.
        gen.Code(testUnit, 1) << "\t\v.IF ";
        statement.generateSimpleCondition(statement.condition);
        gen.endLine();
    }
    // The label form of the statement's condition for its own labels, both of level 0.
    void writeLabelForm(Gex_ConditionStatement& statement, Gex_Label& whenTrue, Gex_Label& whenFalse) {
        // Both labels should come in fresh: they get their names during this call, at the first
        // jump to each, so a caller can read the names only afterwards. The paragraphs of these
        // two labels are not written here; just the labels the form makes for itself get theirs.
        statement.generateComplexCondition(statement.condition, 1, whenTrue, whenFalse, block());
    }
};

// The lines of the writers the label form calls for its leaves. An IN test of a value against
// an item that occurs once: the position (0 or 1) left in QYZTST.
Lines inOfOne(const std::string& sought, const std::string& item) {
    // The work index starts at 0 and becomes 1 on a match, so the tests that follow can ask for
    // QYZTST NOT = ZERO. These statements have to run before the IF, which is why an IN test
    // cannot be part of a single condition text.
    return {verb("MOVE 0 TO QYZWORK-INDEX"), verb("IF " + sought + " = " + item), at(14, "MOVE 1 TO QYZWORK-INDEX"),
            verb("END-IF"), verb("MOVE QYZWORK-INDEX TO QYZTST")};
}
// A compare of two string literals: both through the work fields; the IF stays open.
Lines literalCompare(const std::string& left, const std::string& symbols, const std::string& right) {
    // The caller has to add the jump and the END-IF. As the two MOVEs must come before the IF,
    // such a compare cannot be joined to a neighbour by AND or OR in one condition and forces the
    // label form to split there.
    return {verb("MOVE \"" + left + "\" TO QYZSTRING1"), verb("MOVE \"" + right + "\" TO QYZSTRING2"),
            verb("IF QYZSTRING1 " + symbols + " QYZSTRING2")};
}
}  // namespace

TEST_F(ConditionForms, OperatorTextsOfTheComparisonCodes) {
    struct Case { int code; const char* letters; const char* symbols; };
    // The valid codes run without a gap from 3 to 8. COBOL has no sign of its own for "not equal"
    // here, so code 4 gives the two words NOT =.
    const Case cases[] = {{3, "EQ", "="}, {4, "NE", "NOT ="}, {5, "GT", ">"},
                          {6, "LT", "<"}, {7, "GE", ">="},    {8, "LE", "<="}};
    start();
    for (const Case& c : cases) {
        EXPECT_EQ(Gex_ConditionStatement::getComparisonOperatorLetters(c.code), c.letters) << c.code;
        EXPECT_EQ(Gex_ConditionStatement::getComparisonOperatorSymbols(c.code), c.symbols) << c.code;
    }
    // The nearest codes outside the valid range, one below 3 and one above 8, so a bound that is
    // off by one shows up. Both functions must end in an internal error that names the function.
    for (int code : {2, 9}) {
        EXPECT_TRUE(internalError(severe([&] { Gex_ConditionStatement::getComparisonOperatorLetters(code); }),
                                  "Invalid comparison operator in Gex_ConditionStatement::getComparisonOperatorLetters."))
            << code;
        EXPECT_TRUE(internalError(severe([&] { Gex_ConditionStatement::getComparisonOperatorSymbols(code); }),
                                  "Invalid comparison operator in Gex_ConditionStatement::getComparisonOperatorSymbols."))
            << code;
    }
}

TEST_F(ConditionForms, StructuredFormIsOneConditionWithTheParenthesesOfTheSource) {
    // The items belong to the record R and are therefore written qualified, as in "A OF R", while
    // the numeric literal has no owner and appears bare as 5.
    StandInSymbol &a = item("A"), &b = item("B"), &c = item("C"), &d = item("D"), &e = item("E"), &f = item("F");
    StandInSymbol &i = item("I", TypeBIN, 4), &five = number("5");
    struct Case { std::uint32_t condition; const char* text; };
    // Several source spellings lead to one COBOL sign: "^=" and "NE" both give NOT =, and "=<" and
    // "LE" both give <=. Parentheses come from paren nodes alone, one pair for each, so two nested
    // nodes give "((" and an OR under an AND without such a node gets none. A subscript follows
    // the qualified name in parentheses of its own.
    const Case cases[] = {
        {compare(a, "=", b), "A OF R = B OF R"},
        {compare(a, "^=", b), "A OF R NOT = B OF R"},
        {compare(a, "GE", b), "A OF R >= B OF R"},
        {compare(a, "=<", b), "A OF R <= B OF R"},
        {both(compare(a, "=", b), either(compare(c, ">", d), compare(e, "<", f))),
         "A OF R = B OF R AND C OF R > D OF R OR E OF R < F OF R"},
        {either(paren(both(compare(a, "EQ", b), compare(c, "GT", d))), compare(e, "LE", f)),
         "(A OF R = B OF R AND C OF R > D OF R) OR E OF R <= F OF R"},
        {paren(paren(compare(a, "LT", b))), "((A OF R < B OF R))"},
        {compare(operand(a, &i), "NE", operand(five)), "A OF R (I OF R) NOT = 5"},
    };
    // The loop after start() can no longer add trees, so the node numbers are collected here, in
    // the order of the cases.
    std::vector<std::uint32_t> ifs;
    for (const Case& c : cases) ifs.push_back(ifTree(c.condition));
    start();
    Lines expected;
    for (std::size_t n = 0; n < ifs.size(); ++n) {
        // Each pass adds one line to the same program part, and expected grows in step with it;
        // the single comparison at the end therefore also checks the order and that nothing else
        // was written.
        writeSimple(statement<Gex_IfStatement>(ifs[n]));
        expected.push_back(verb(std::string("IF ") + cases[n].text));
    }
    EXPECT_EQ(partLines(), expected);
}

TEST_F(ConditionForms, FaultsOfTheTreeInTheStructuredFormAreSevere) {
    StandInSymbol &x = item("X"), &list = item("L"), &a = item("A");
    const std::uint32_t in = ifTree(compare(x, "IN", list));
    // The right side is a bare token that never went through operand(), so resolve() has no symbol
    // for it and the statement holds no resolved operand at that position.
    const std::uint32_t unresolved = ifTree(compare(operand(a), "=", nodes_.token("B")));
    // A name token stands where a compare, AND, OR or paren node is expected, which leads to the
    // invalid tree type error.
    const std::uint32_t token = ifTree(nodes_.token("A"));
    start();
    Gex_IfStatement& inStatement = statement<Gex_IfStatement>(in);
    Gex_IfStatement& unresolvedStatement = statement<Gex_IfStatement>(unresolved);
    Gex_IfStatement& tokenStatement = statement<Gex_IfStatement>(token);
    EXPECT_TRUE(internalError(severe([&] { writeSimple(inStatement); }),
                              "An 'IN' condition got into ConditionStatement::generateSimpleCondition!"));
    EXPECT_TRUE(internalError(severe([&] { writeSimple(unresolvedStatement); }),
                              "Invalid condition operand in Gex_ConditionStatement::generateSimpleCompare."));
    EXPECT_TRUE(internalError(severe([&] { writeSimple(tokenStatement); }),
                              "Invalid tree type in Gex_ConditionStatement::generateSimpleCondition!"));
    // The same unresolved operand must also stop the pass that moves numeric operands, which runs
    // ahead of the condition writer. The text given here is just the function name, enough for the
    // prefix match in internalError.
    EXPECT_TRUE(internalError(severe([&] {
                                  NumTempList temporaries;
                                  unresolvedStatement.generateTempNumMoves(unresolvedStatement.condition, temporaries);
                              }),
                              "Gex_ConditionStatement::generateTempNumMoves"));
}

TEST_F(ConditionForms, LabelFormOfTheExamples) {
    StandInSymbol &x = item("X"), &list = item("L"), &y = item("Y"), &m = item("M");
    StandInSymbol &c = item("C"), &d = item("D"), &e = item("E"), &f = item("F"), &a = item("A"), &b = item("B");
    // Two literals are the cheapest operands that need statements ahead of their IF, so they make
    // the label form split where plain items would stay together in one condition.
    StandInSymbol &one = literal("1"), &two = literal("2");
    // nextLabel is the number still unused after the case. Together with the two names it shows
    // that no number was spent on a label nobody jumps to.
    struct Case {
        const char* what;
        std::uint32_t condition;
        Lines lines;
        const char* trueName;
        const char* falseName;
        std::uint32_t nextLabel;
    };
    const std::string goTo = "GO TO QYZCONDLBL-";
    // Numbers follow the order of first jumps, not of the tree. In "A AND B of unlike operands",
    // A's true jump goes to the label in between and takes 1, its false jump takes 2 for
    // whenFalse, then paragraph 1 opens B, whose true jump takes 3 for whenTrue and whose false
    // jump reuses 2; the next free number is 4. A part made of plain compares stays one IF, as
    // with (C = D OR E = F). CONTINUE. closes the sentence before a paragraph name.
    const std::vector<Case> cases = {
        {"a single comparison", compare(a, "=", b),
         {verb("IF A OF R = B OF R"), at(14, goTo + "1"), verb("END-IF"), verb(goTo + "2")},
         "QYZCONDLBL-1", "QYZCONDLBL-2", 3},
        {"a single comparison of unlike operands", compare(one, "=", two),
         literalCompare("1", "=", "2") + Lines{at(14, goTo + "1"), verb("END-IF"), verb(goTo + "2")}, "QYZCONDLBL-1",
         "QYZCONDLBL-2", 3},
        {"X IN L AND (C = D OR E = F)",
         both(compare(x, "IN", list), paren(either(compare(c, "=", d), compare(e, "=", f)))),
         inOfOne("X OF R", "L OF R") +
             Lines{verb("IF (QYZTST NOT = ZERO)"), at(14, goTo + "1"), verb("END-IF"), verb(goTo + "2"),
                   verb("CONTINUE."), at(8, "QYZCONDLBL-1."), verb("IF (C OF R = D OF R OR E OF R = F OF R)"),
                   at(14, goTo + "3"), verb("END-IF"), verb(goTo + "2")},
         "QYZCONDLBL-3", "QYZCONDLBL-2", 4},
        {"X IN L OR Y IN M", either(compare(x, "IN", list), compare(y, "IN", m)),
         inOfOne("X OF R", "L OF R") + Lines{verb("IF (QYZTST NOT = ZERO)"), at(14, goTo + "1"), verb("END-IF")} +
             inOfOne("Y OF R", "M OF R") +
             Lines{verb("IF (QYZTST NOT = ZERO)"), at(14, goTo + "1"), verb("END-IF"), verb(goTo + "2")},
         "QYZCONDLBL-1", "QYZCONDLBL-2", 3},
        // No jump to the label between the two parts and no paragraph for it: nothing jumps there.
        {"A OR B of unlike operands", either(compare(one, "=", two), compare(two, "^=", one)),
         literalCompare("1", "=", "2") + Lines{at(14, goTo + "1"), verb("END-IF")} +
             literalCompare("2", "NOT =", "1") + Lines{at(14, goTo + "1"), verb("END-IF"), verb(goTo + "2")},
         "QYZCONDLBL-1", "QYZCONDLBL-2", 3},
        // The first part jumps past the second when false; the second part's paragraph follows.
        {"A AND B of unlike operands", both(compare(one, "=", two), compare(two, "=", one)),
         literalCompare("1", "=", "2") +
             Lines{at(14, goTo + "1"), verb("END-IF"), verb(goTo + "2"), verb("CONTINUE."), at(8, "QYZCONDLBL-1.")} +
             literalCompare("2", "=", "1") + Lines{at(14, goTo + "3"), verb("END-IF"), verb(goTo + "2")},
         "QYZCONDLBL-3", "QYZCONDLBL-2", 4},
        // The first part's false exit is the OR's label, whose paragraph follows at once.
        {"(A AND B) OR C IN M", either(paren(both(compare(one, "=", two), compare(a, "=", b))), compare(c, "IN", m)),
         literalCompare("1", "=", "2") +
             Lines{at(14, goTo + "1"), verb("END-IF"), verb(goTo + "2"), verb("CONTINUE."), at(8, "QYZCONDLBL-1."),
                   verb("IF A OF R = B OF R"), at(14, goTo + "3"), verb("END-IF"), verb("CONTINUE."),
                   at(8, "QYZCONDLBL-2.")} +
             inOfOne("C OF R", "M OF R") +
             Lines{verb("IF (QYZTST NOT = ZERO)"), at(14, goTo + "3"), verb("END-IF"), verb(goTo + "4")},
         "QYZCONDLBL-3", "QYZCONDLBL-4", 5},
    };
    std::vector<std::uint32_t> ifs;
    for (const Case& c : cases) ifs.push_back(ifTree(c.condition));
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        // Each case has a run to itself, so its labels count from 1 and its expected lines do not
        // depend on the cases before it.
        start();
        Gex_IfStatement& made = statement<Gex_IfStatement>(ifs[n]);
        Gex_Label whenTrue(0), whenFalse(0);
        writeLabelForm(made, whenTrue, whenFalse);
        EXPECT_EQ(partLines(), c.lines) << c.what;
        EXPECT_EQ(whenTrue.name, c.trueName) << c.what;
        EXPECT_EQ(whenFalse.name, c.falseName) << c.what;
        EXPECT_EQ(Gex_Label::nextLabel, c.nextLabel) << c.what;
        // This destroys the statement that made refers to, so made must not be used from here on.
        // The trees stay valid for the next pass, which starts after nextRun().
        statements_.clear();
        nextRun();
    }
}

TEST_F(ConditionForms, LabelsAreNamedAtTheirFirstJumpAndOnlyThoseJumpedToGetAParagraph) {
    start();
    // An arbitrary start value shows that the names are taken from this counter and not from the
    // order in which the labels were constructed.
    Gex_Label::nextLabel = 7;
    Gex_Label jumpedTo(0), never(1);
    // With no jump before it, the label has no name yet, so this call must write nothing and must
    // not take a number.
    Gex_ConditionStatement::genLabelParagraph(never);
    // The first jump names the label QYZCONDLBL-7 and moves the counter on; the second finds a
    // name and reuses it, so the label's paragraph serves both jumps.
    Gex_ConditionStatement::genGoToLabel(jumpedTo);
    Gex_ConditionStatement::genGoToLabel(jumpedTo);
    Gex_ConditionStatement::genLabelParagraph(jumpedTo);
    // Getting 8 proves that two jumps, one paragraph and the unused label together spent a single
    // number. The call itself takes a number too, so it stands after the jumps.
    EXPECT_EQ(Gex_Label::newConditionLabel(), "QYZCONDLBL-8");
    EXPECT_EQ(never.name, "");
    EXPECT_EQ(partLines(), (Lines{verb("GO TO QYZCONDLBL-7"), verb("GO TO QYZCONDLBL-7"), verb("CONTINUE."),
                                  at(8, "QYZCONDLBL-7.")}));
}

TEST_F(ConditionForms, LabelNumbersRunOnAcrossStatementsAndStartAgainWithEachProgramAndRun) {
    StandInSymbol &a = item("A"), &b = item("B");
    const std::uint32_t first = ifTree(compare(a, "=", b));
    const std::uint32_t second = ifTree(compare(b, "=", a));
    // Writes the complete label form just to get the two names. The labels are new on each call,
    // so a repeated number can come only from the counter having been set back.
    auto labelsOf = [&](std::uint32_t tree) {
        Gex_Label whenTrue(0), whenFalse(0);
        writeLabelForm(statement<Gex_IfStatement>(tree), whenTrue, whenFalse);
        return whenTrue.name.str() + " " + whenFalse.name.str();
    };
    start();
    EXPECT_EQ(labelsOf(first), "QYZCONDLBL-1 QYZCONDLBL-2");
    EXPECT_EQ(labelsOf(second), "QYZCONDLBL-3 QYZCONDLBL-4");
    // Closing one program and opening another within the same run sets the counter back; condition
    // labels need to be unique within a program, not across programs.
    close();
    open("NEXT");
    EXPECT_EQ(labelsOf(first), "QYZCONDLBL-1 QYZCONDLBL-2");
    restart();
    // Read before start(), so that this shows the effect of restart() by itself and not that of
    // beginning another program.
    EXPECT_EQ(Gex_Label::nextLabel, 1u);
    start();
    EXPECT_EQ(labelsOf(second), "QYZCONDLBL-1 QYZCONDLBL-2");
}

TEST_F(ConditionForms, NumericItemOperandsAreReadThroughTemporariesEachMovedOnce) {
    StandInSymbol &qty = item("QTY", TypeNUM, 5, 2), &price = item("PRICE", TypeNUM, 5, 2);
    StandInSymbol &count = item("COUNT", TypeNUMC, 3, 0, SymLevel77WorkStor);
    StandInSymbol &shown = item("SHOWN", TypeNUM, 3, 0, SymMapVariable), &zero = number("0");
    StandInSymbol& text = item("TEXT");
    // Two separate tokens for the same item: the item is to be moved once, yet both positions in
    // the tree must end up pointing at its temporary.
    const std::uint32_t quantity = operand(qty), again = operand(qty);
    const std::uint32_t tree = ifTree(both(compare(quantity, ">", operand(zero)),
                                           paren(either(compare(again, "<", operand(price)),
                                                        compare(operand(shown), "=", operand(count))))));
    // Neither a map variable nor character data nor a literal takes a temporary.
    const std::uint32_t others = ifTree(either(compare(shown, "=", zero), compare(text, "=", count)));
    // The numeric operands go through temporaries under this option; the tests that expect such
    // moves all set it.
    start({.spZero = true});
    // Temporaries are kept by shape, digits and decimals, and one must be declared for each that a
    // statement holds at once: two of S5-D2 for QTY and PRICE, one of S3-D0 for COUNT. Setting the
    // per-statement count back afterwards makes the first one handed out number 1.
    Gex_TempNumVarsHelper::create(5, 2);
    Gex_TempNumVarsHelper::create(5, 2);
    Gex_TempNumVarsHelper::create(3, 0);
    Gex_TempNumVarsHelper::createAll();
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    Gex_IfStatement& made = statement<Gex_IfStatement>(tree);
    {
        // The inner block bounds the life of the list. While it lives, the resolved operands point
        // at the temporaries, so whatever reads the replaced operands has to stand inside.
        NumTempList temporaries;
        made.generateTempNumMoves(made.condition, temporaries);
        // Three entries come from six operands: QTY counts once for its two places, PRICE and
        // COUNT once each, while the literal 0 and the map variable SHOWN add none.
        EXPECT_EQ(temporaries.entries().size(), 3u);
        EXPECT_EQ(made.resolvedOperands.find(quantity)->symbol->genFullName(), "QYZTNUM-1-S5-D2");
        EXPECT_EQ(made.resolvedOperands.find(again)->symbol->genFullName(), "QYZTNUM-1-S5-D2");
    }
    // The next statement moves its operands again, into its own first temporaries.
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    Gex_IfStatement& other = statement<Gex_IfStatement>(others);
    {
        NumTempList temporaries;
        other.generateTempNumMoves(other.condition, temporaries);
        // Written while the list is alive, so that COUNT appears in the condition as
        // QYZTNUM-1-S3-D0; SHOWN, TEXT and the literal keep their own names.
        writeSimple(other);
    }
    // Generation leaves the statement's operands as analysis resolved them.
    EXPECT_EQ(made.resolvedOperands.find(quantity)->symbol, &qty);
    // Moves come in the order in which the tree is read from left to right. COUNT is moved twice
    // because each statement has its own list, and both times into number 1 because the count was
    // set back in between.
    const Lines expected = tempMove("QTY OF R", "QYZTNUM-1-S5-D2") + tempMove("PRICE OF R", "QYZTNUM-2-S5-D2") +
                           tempMove("COUNT OF R", "QYZTNUM-1-S3-D0") + tempMove("COUNT OF R", "QYZTNUM-1-S3-D0") +
                           Lines{verb("IF SHOWN OF R = 0 OR TEXT OF R = QYZTNUM-1-S3-D0")};
    EXPECT_EQ(partLines(), expected);
}

TEST_F(ConditionForms, AnOperandWithAnotherSubscriptTakesAnotherTemporary) {
    StandInSymbol &qty = item("QTY", TypeNUM, 5, 0), &i = item("I", TypeBIN, 4), &j = item("J", TypeBIN, 4);
    // Symbol and subscript together decide whether a temporary can be shared. Of the four operands
    // QTY (I), QTY (J), QTY (I) and QTY, the third matches the first, so three temporaries are
    // enough and three are declared below.
    const std::uint32_t tree =
        ifTree(either(compare(operand(qty, &i), "=", operand(qty, &j)), compare(operand(qty, &i), "=", operand(qty))));
    start({.spZero = true});
    for (int n = 0; n < 3; ++n) Gex_TempNumVarsHelper::create(5, 0);
    Gex_TempNumVarsHelper::createAll();
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    Gex_IfStatement& made = statement<Gex_IfStatement>(tree);
    {
        NumTempList temporaries;
        made.generateTempNumMoves(made.condition, temporaries);
        writeSimple(made);
    }
    // The IF starts in column 12 and its text up to the last "=" is 57 characters long, ending in
    // column 68. Another blank and a 15-character name would reach column 84, past column 72 where
    // COBOL text ends, so the name moves to the next line.
    const Lines expected = tempMove("QTY OF R (I OF R)", "QYZTNUM-1-S5-D0") +
                               tempMove("QTY OF R (J OF R)", "QYZTNUM-2-S5-D0") +
                               tempMove("QTY OF R", "QYZTNUM-3-S5-D0") +
                               Lines{verb("IF QYZTNUM-1-S5-D0 = QYZTNUM-2-S5-D0 OR QYZTNUM-1-S5-D0 ="),
                                     at(13, "QYZTNUM-3-S5-D0")};  // continued in area B
    EXPECT_EQ(partLines(), expected);
}

TEST_F(ConditionForms, IsNotAndInMoveOnlyTheirLeftOperand) {
    // PRICE is numeric too, so it would qualify for a temporary in an ordinary compare; its
    // absence from the expected lines comes from the operator alone.
    StandInSymbol &qty = item("QTY", TypeNUM, 5, 0), &price = item("PRICE", TypeNUM, 5, 0);
    std::vector<std::uint32_t> ifs;
    for (const char* op : {"IS", "NOT", "IN"}) ifs.push_back(ifTree(compare(qty, op, price)));
    start({.spZero = true});
    // A single temporary is declared, as each statement moves just QTY. The count is set back at
    // the start of every pass, so each of the three statements gets number 1 again.
    Gex_TempNumVarsHelper::create(5, 0);
    Gex_TempNumVarsHelper::createAll();
    Lines expected;
    for (std::uint32_t tree : ifs) {
        Gex_TempNumVarsHelper::zeroOutPerStmtCount();
        Gex_IfStatement& made = statement<Gex_IfStatement>(tree);
        // Declared inside the loop body, the list ends with each pass, before the next statement
        // takes its temporaries.
        NumTempList temporaries;
        made.generateTempNumMoves(made.condition, temporaries);
        expected = expected + tempMove("QTY OF R", "QYZTNUM-1-S5-D0");
    }
    EXPECT_EQ(partLines(), expected);
}

TEST_F(ConditionForms, LabelFormMovesTheOperandsOfEachPartItWritesOnItsOwn) {
    StandInSymbol &qty = item("QTY", TypeNUM, 5, 0), &price = item("PRICE", TypeNUM, 5, 0), &text = item("TEXT");
    // Comparing the number with character data needs a service call ahead of its IF, so the OR
    // cannot be one condition and its two parts are written separately.
    const std::uint32_t tree = ifTree(either(compare(qty, "=", text), compare(qty, ">", price)));
    start({.spZero = true});
    taskSet.uxrSVC = "UXRRSVCS";  // the services program, which the definition of the members sets
    // The parts do not share temporaries and the count is not set back between them: the first
    // part takes number 1 for QTY, the second takes 2 for QTY again and 3 for PRICE. With fewer
    // than three declared the second part would lack one.
    for (int n = 0; n < 3; ++n) Gex_TempNumVarsHelper::create(5, 0);
    Gex_TempNumVarsHelper::createAll();
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    Gex_IfStatement& made = statement<Gex_IfStatement>(tree);
    Gex_Label whenTrue(0), whenFalse(0);
    writeLabelForm(made, whenTrue, whenFalse);
    // The first part compares a number with characters through the services' numeric request.
    const Lines numberAgainstText = {
        verb("MOVE QYZRTS-NUM-CHA-COMPARE TO QYZRTS-NUM-SVCS-NUM"),
        verb("MOVE LENGTH OF QYZTNUM-1-S5-D0 TO QYZRTS-NUM-IN-LEN"),
        verb("MOVE 0 TO QYZRTS-NUM-DECIMAL-PLACES"),
        verb("MOVE LENGTH OF TEXT OF R TO QYZRTS-NUM-OUT-LEN"),
        verb("MOVE \"PROC1\" TO QYZRTS-PRC-NAME"),
        verb("MOVE 1 TO QYZRTS-PRC-NUM"),
        verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
        at(34, "QYZRTS-NUM-REQUEST-BLOCK"),
        at(34, "QYZTNUM-1-S5-D0"),
        at(34, "TEXT OF R"),
        verb("END-CALL"),
        verb("IF QYZRTS-TERMINATE"),
        at(14, "GO TO QYZTERMINATE"),
        verb("END-IF"),
        verb("IF QYZRTS-NUM-EQ-CHA")};
    // The second part's moves stand after the first part's END-IF, so they run only if the first
    // part did not jump to the true label. The first part writes no false jump because control
    // simply falls into the second; the jump to label 2 comes once, at the very end.
    const Lines expected = tempMove("QTY OF R", "QYZTNUM-1-S5-D0") + numberAgainstText +
                                    Lines{at(14, "GO TO QYZCONDLBL-1"), verb("END-IF")} +
                                    tempMove("QTY OF R", "QYZTNUM-2-S5-D0") +
                                    tempMove("PRICE OF R", "QYZTNUM-3-S5-D0") +
                                    Lines{verb("IF QYZTNUM-2-S5-D0 > QYZTNUM-3-S5-D0"),
                                          at(14, "GO TO QYZCONDLBL-1"), verb("END-IF"),
                                          verb("GO TO QYZCONDLBL-2")};
    EXPECT_EQ(partLines(), expected);
}
