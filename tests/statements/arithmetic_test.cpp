// Arithmetic assignments: one COMPUTE in COBOL arithmetic, the step-by-step temporaries of GEX
// arithmetic, remainders, the overflow checks, the result temporaries of binary targets, the
// numeric temporaries of SPZERO, and the faults that end the run.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/table.h"
#include "statements/expression_analysis.h"
#include "tests/statements/assignment_fixture.h"
#include "tests/support/analysis_stand_ins.h"

using namespace assignment_test;

namespace {
// The lines that report an overflow of the statement on line 42 of PROC1, from a column.
Lines overflowReport(unsigned column, const std::string& routine = "PERFORM QYZOVER-ROUTINE") {
    // The block's name and the line are set before the routine is performed. 42 is the line that
    // statement() gives a statement unless told otherwise.
    return {at(column, "MOVE \"PROC1\" TO QYZRTS-PRC-NAME"), at(column, "MOVE 42 TO QYZRTS-PRC-NUM"),
            at(column, routine)};
}
// The size-error phrase of a COMPUTE or DIVIDE.
Lines onSizeError(const std::string& routine = "PERFORM QYZOVER-ROUTINE") {
    // The report is indented two columns below its phrase, at 16. The report inside an IF is
    // expected at 14 instead, which tells the two apart.
    return Lines{at(14, "ON SIZE ERROR")} + overflowReport(16, routine);
}

class Arithmetic : public AssignmentRun {};
}  // namespace

TEST_F(Arithmetic, CobolArithmeticIsOneComputeOfTheExpressionAsWritten) {
    StandInSymbol &a = item("A", TypePACK, 5, 2), &b = item("B"), &c = item("C"), &one = number("1");
    struct Case { const char* what; bool rounded; const char* compute; };
    const Case cases[] = {
        {"truncated", false, "COMPUTE A OF R = B OF R * (C OF R + 1)"},
        {"rounded", true, "COMPUTE A OF R ROUNDED = B OF R * (C OF R + 1)"},
    };
    for (const Case& k : cases) {
        const std::uint32_t tree = assign(operand(a), mul(operand(b), paren(add(operand(c), operand(one)))), k.rounded);
        start();
        Gex_AssignmentStatement& made = statement(tree);
        analyzeAndGenerate(made);
        // Without NUMOVFL there is no size-error phrase, but the COMPUTE is still ended.
        EXPECT_EQ(ownLines(), (Lines{verb(k.compute), verb("END-COMPUTE")})) << k.what;
        EXPECT_FALSE(made.requiresLabels()) << k.what;
        // statements_ owns what statement() returned, so made is gone after this line. The symbols
        // outlive it and serve the next case.
        statements_.clear();
        nextRun();
    }
}

TEST_F(Arithmetic, GexArithmeticTruncatesTheTermsOfASumToTheTargetsDecimalsFirst) {
    // B and C have 4 decimals and A has 2, so both lose digits before they are added: 1.0060 +
    // 1.0060 becomes 1.00 + 1.00 = 2.00, where adding first would give 2.0120 and so 2.01.
    StandInSymbol &a = item("A", TypePACK, 5, 2), &b = item("B", TypeNUM, 3, 4), &c = item("C", TypeNUM, 3, 4);
    struct Case { const char* what; bool rounded; const char* size; const char* compute; };
    // The shape fills 18 digits: the target's 2 decimals leave 16 integer digits, and the 3
    // decimals used for rounding leave 15.
    const Case cases[] = {
        {"truncated", false, "S16-D2", "COMPUTE A OF R = "},
        // Rounding works with one decimal more.
        {"rounded", true, "S15-D3", "COMPUTE A OF R ROUNDED = "},
    };
    for (const Case& k : cases) {
        const std::uint32_t tree = assign(operand(a), add(operand(b), operand(c)), k.rounded);
        start({.math = MathGEX});
        Gex_AssignmentStatement& made = statement(tree);
        analyze(made);
        // The analysis only counts temporaries by shape. declareTemporaries has to come between it
        // and generate, which ends the run when it needs a temporary that was not declared.
        EXPECT_EQ(generalTemporaries(k.rounded ? 15 : 16, k.rounded ? 3 : 2), 2u) << k.what;
        declareTemporaries();
        generate(made);
        const std::string t1 = std::string("QYZTMP-1-") + k.size, t2 = std::string("QYZTMP-2-") + k.size;
        // The truncating steps are closed with END-COMPUTE, but the addition is not. ROUNDED
        // stands only on the last COMPUTE, the one into A, so the steps before it truncate in both
        // cases.
        EXPECT_EQ(ownLines(), (Lines{verb("COMPUTE " + t1 + " = B OF R"), verb("END-COMPUTE"),
                                     verb("COMPUTE " + t2 + " = C OF R"), verb("END-COMPUTE"),
                                     verb("COMPUTE " + t1 + " = " + t1 + " + " + t2), verb(k.compute + t1),
                                     verb("END-COMPUTE")}))
            << k.what;
        EXPECT_TRUE(made.requiresLabels()) << k.what;
        statements_.clear();
        nextRun();
    }
}

TEST_F(Arithmetic, GexArithmeticOfProductsAndNegationsTakesOneTemporary) {
    StandInSymbol &a = item("A", TypePACK, 5, 2), &b = item("B", TypeNUM, 3, 4), &c = item("C", TypeNUM, 3, 4);
    struct Case { const char* what; std::uint32_t tree; const char* step; };
    // A product is cut only when it is stored: 1.0099 * 2.0000 = 2.0198 becomes 2.01, while
    // truncating the factors first would give 2.00. Unary plus and the parentheses around a
    // negation leave no trace in the step.
    const Case cases[] = {
        // The factors of a product are not truncated.
        {"product", assign(operand(a), mul(operand(b), operand(c))), "COMPUTE QYZTMP-1-S16-D2 = B OF R * C OF R"},
        {"negation", assign(operand(a), negate(operand(b))), "COMPUTE QYZTMP-1-S16-D2 = -1 * B OF R"},
        {"negation in parentheses", assign(operand(a), paren(negate(plus(operand(b))))),
         "COMPUTE QYZTMP-1-S16-D2 = -1 * B OF R"},
    };
    // The trees were built before the first start and are used again in the later runs, so nextRun
    // has to leave their nodes in place.
    for (const Case& k : cases) {
        start({.math = MathGEX});
        Gex_AssignmentStatement& made = statement(k.tree);
        analyze(made);
        EXPECT_EQ(generalTemporaries(16, 2), 1u) << k.what;
        declareTemporaries();
        generate(made);
        EXPECT_EQ(ownLines(), (Lines{verb(k.step), verb("COMPUTE A OF R = QYZTMP-1-S16-D2"), verb("END-COMPUTE")}))
            << k.what;
        statements_.clear();
        nextRun();
    }
}

TEST_F(Arithmetic, CobolArithmeticWritesANegationAsAProductWithMinusOne) {
    StandInSymbol &a = item("A", TypePACK, 5, 2), &b = item("B");
    const std::uint32_t tree = assign(operand(a), negate(operand(b)));
    start();
    analyzeAndGenerate(statement(tree));
    EXPECT_EQ(ownLines(), (Lines{verb("COMPUTE A OF R = (-1 * B OF R)"), verb("END-COMPUTE")}));
}

TEST_F(Arithmetic, GexArithmeticReusesTheTemporariesOfTheStepsItHasRead) {
    // (B + C) * D: B and C are truncated into 1 and 2 and added into 1, which is multiplied by
    // D into 1 again. The analysis counts a temporary for each of B, C and D.
    StandInSymbol &a = item("A", TypePACK, 5, 0), &b = item("B", TypeNUM, 3, 2), &c = item("C", TypeNUM, 3, 2),
               &d = item("D", TypeNUM, 3, 2);
    // With B = 1.50, C = 2.50 and D = 1.50 the steps give 1 + 2 = 3, then 3 * 1.50 = 4.50, stored
    // as 4. Without the truncation of the terms the result would be 4.00 * 1.50 = 6. D is a
    // factor, so it keeps its decimals until the product is stored.
    const std::uint32_t tree = assign(operand(a), mul(paren(add(operand(b), operand(c))), operand(d)));
    start({.math = MathGEX});
    Gex_AssignmentStatement& made = statement(tree);
    analyze(made);
    // Three are declared although the lines below write only to 1 and 2. The count may exceed what
    // generation uses, but it must not fall short of it, because an undeclared temporary ends the
    // run.
    EXPECT_EQ(generalTemporaries(18, 0), 3u);
    declareTemporaries();
    generate(made);
    EXPECT_EQ(ownLines(), (Lines{verb("COMPUTE QYZTMP-1-S18-D0 = B OF R"), verb("END-COMPUTE"),
                                 verb("COMPUTE QYZTMP-2-S18-D0 = C OF R"), verb("END-COMPUTE"),
                                 verb("COMPUTE QYZTMP-1-S18-D0 = QYZTMP-1-S18-D0 + QYZTMP-2-S18-D0"),
                                 verb("COMPUTE QYZTMP-1-S18-D0 = QYZTMP-1-S18-D0 * D OF R"),
                                 verb("COMPUTE A OF R = QYZTMP-1-S18-D0"), verb("END-COMPUTE")}));
}

TEST_F(Arithmetic, WithOverflowChecksEveryStepHasASizeErrorPhrase) {
    StandInSymbol &a = item("A", TypePACK, 5, 2), &b = item("B", TypeNUM, 3, 4), &c = item("C");
    const std::uint32_t tree = assign(operand(a), add(operand(b), operand(c)));
    start({.math = MathGEX, .numOverflow = true});
    // With the checks on, the addition step gets an END-COMPUTE too. It ends the size-error
    // phrase; without it the next COMPUTE would belong to the ON SIZE ERROR branch and run only
    // after an overflow.
    analyzeAndGenerate(statement(tree));
    // C has no decimals to lose: it is added as it is. 5 digits, 2 decimals and one more fit in
    // the 17 digits of the plain overflow routine.
    EXPECT_EQ(ownLines(), (Lines{verb("COMPUTE QYZTMP-1-S16-D2 = B OF R")} + onSizeError() +
                           Lines{verb("END-COMPUTE"), verb("COMPUTE QYZTMP-1-S16-D2 = QYZTMP-1-S16-D2 + C OF R")} +
                           onSizeError() + Lines{verb("END-COMPUTE"), verb("COMPUTE A OF R = QYZTMP-1-S16-D2")} +
                           onSizeError() + Lines{verb("END-COMPUTE")}));
}

// Two checks guard the value. ON SIZE ERROR catches one that is too big for the result; the IF
// after the MOVE catches one that fits the result but changes on its way into A. For a target of 9
// digits, 1234567890 still fits the 10 digits of the result, and if A then holds another value,
// the IF reports it.
TEST_F(Arithmetic, ABinaryTargetIsComputedIntoAWiderResultAndComparedWithIt) {
    struct Case { const char* what; std::uint32_t digits; const char* result; const char* routine; };
    const Case cases[] = {
        {"9 digits", 9, "QYZRES-S10-D0", "PERFORM QYZOVER-ROUTINE"},
        // No digit to spare: the result has the target's own size.
        {"17 digits", 17, "QYZRES-S17-D0", "PERFORM QYZOVER-MAX-VALUE-ROUTINE"},
    };
    for (const Case& k : cases) {
        StandInSymbol &a = item("A", TypeBIN, k.digits, 0), &b = item("B"), &cc = item("C");
        const std::uint32_t tree = assign(operand(a), add(operand(b), operand(cc)));
        start({.numOverflow = true});
        analyzeAndGenerate(statement(tree));
        const std::string result = k.result;
        EXPECT_EQ(ownLines(), (Lines{verb("COMPUTE " + result + " = B OF R + C OF R")} + onSizeError(k.routine) +
                               Lines{verb("END-COMPUTE"), verb("MOVE " + result + " TO A OF R"), verb("IF " + result),
                                     at(14, "NOT = A OF R")} +
                               overflowReport(14, k.routine) + Lines{verb("END-IF")}))
            << k.what;
        statements_.clear();
        nextRun();
    }
}

TEST_F(Arithmetic, ARemainderIsADivideGivingTheResultTemporary) {
    StandInSymbol &a = item("A", TypePACK, 5, 0), &b = item("B"), &c = item("C");
    struct Case { const char* what; bool negated; Enum_Math math; };
    // DIVIDE must name a GIVING field before it can name a REMAINDER, so the quotient goes into
    // QYZRES-S18-D0 and is not read again. Both kinds of arithmetic write the same lines.
    const Case cases[] = {
        {"COBOL", false, MathCOBOL}, {"GEX", false, MathGEX}, {"COBOL negated", true, MathCOBOL},
        {"GEX negated", true, MathGEX},
    };
    for (const Case& k : cases) {
        const std::uint32_t remainder = rem(operand(b), operand(c));
        const std::uint32_t tree = assign(operand(a), k.negated ? negate(paren(remainder)) : remainder);
        start({.math = k.math});
        analyzeAndGenerate(statement(tree));
        Lines wanted = {verb("DIVIDE B OF R"), at(14, "BY C OF R"), at(14, "GIVING QYZRES-S18-D0"),
                        at(14, "REMAINDER A OF R"), verb("END-DIVIDE")};
        // REMAINDER takes a field and not an expression, so the sign is applied afterwards to A
        // itself: 17 REM 5 puts 2 into A, then -1 * 2 makes it -2.
        if (k.negated) wanted.push_back(verb("COMPUTE A OF R = (-1 * A OF R)"));
        EXPECT_EQ(ownLines(), wanted) << k.what;
        statements_.clear();
        nextRun();
    }
}

TEST_F(Arithmetic, SignedOperandsOfARemainderAreComputedIntoTemporariesOfTheirOwnSize) {
    StandInSymbol &a = item("A", TypePACK, 5, 0), &b = item("B", TypeNUM, 5, 0), &c = item("C", TypeNUM, 5, 0),
               &d = item("D", TypeNUM, 3, 1);
    // ofDividendsSize is the number of S5-D0 temporaries the analysis asked for: 2 when the
    // divisor has the same size as B, 1 when it has 3 digits and 1 decimal and gets a temporary of
    // shape S3-D1.
    struct Case { const char* what; StandInSymbol& divisor; std::uint32_t ofDividendsSize; const char* second; };
    const Case cases[] = {
        {"same size", c, 2, "QYZTMP-2-S5-D0"},
        // Temporaries of another size are numbered from 1 again.
        {"another size", d, 1, "QYZTMP-1-S3-D1"},
    };
    for (const Case& k : cases) {
        // DIVIDE accepts only fields and literals as operands, so each negated operand is computed
        // first. The divisor also has parentheses around its negation, hence the double pair in
        // its COMPUTE.
        const std::uint32_t tree = assign(operand(a), rem(negate(operand(b)), paren(negate(operand(k.divisor)))));
        start();
        Gex_AssignmentStatement& made = statement(tree);
        analyze(made);
        EXPECT_EQ(generalTemporaries(5, 0), k.ofDividendsSize) << k.what;
        declareTemporaries();
        generate(made);
        const std::string divisor = k.divisor.gexName().str();
        EXPECT_EQ(ownLines(), (Lines{verb("COMPUTE QYZTMP-1-S5-D0 = (-1 * B OF R)"),
                                     verb(std::string("COMPUTE ") + k.second + " = ((-1 * " + divisor + " OF R))"),
                                     verb("DIVIDE QYZTMP-1-S5-D0"), at(14, std::string("BY ") + k.second),
                                     at(14, "GIVING QYZRES-S18-D0"), at(14, "REMAINDER A OF R"), verb("END-DIVIDE")}))
            << k.what;
        statements_.clear();
        nextRun();
    }
}

TEST_F(Arithmetic, ARemainderIntoABinaryFieldWithOverflowChecksTheDivisorAndTheRemainder) {
    StandInSymbol &a = item("A", TypeBIN, 4, 0), &b = item("B"), &c = item("C"), &zero = number("0"),
               &minusZero = number("-0"), &seven = number("7");
    // With overflow checks on a binary target the remainder does not go straight into A. It goes
    // into a result of A's own 4 digits, not one digit wider as for a COMPUTE, and is then moved.
    const Lines divide = {verb("DIVIDE B OF R"), at(14, "BY C OF R"), at(14, "GIVING QYZRES-S18-D0"),
                          at(14, "REMAINDER QYZRES-S4-D0"), verb("MOVE QYZRES-S4-D0 TO A OF R")};
    auto shifted = [](Lines lines) {
        for (std::string& line : lines) line.insert(0, 2, ' ');
        return lines;
    };
    struct Case { const char* what; std::uint32_t divisor; Lines lines; };
    // An item as divisor is tested twice at run time. The first IF skips the DIVIDE and the MOVE,
    // so A keeps its old value when C is zero; the second reports a zero divisor or a remainder
    // that the move changed. For a literal the answer is known when the lines are written: 7 needs
    // no test, and 0 or -0 leaves only the report at column 12, with no DIVIDE and no IF around
    // it.
    const Case cases[] = {
        {"an item", operand(c),
         Lines{verb("IF C OF R NOT = ZERO")} + shifted(divide) +
             Lines{verb("END-IF"), verb("IF C OF R = ZERO"), at(14, "OR QYZRES-S4-D0 NOT = A OF R")} +
             overflowReport(14) + Lines{verb("END-IF")}},
        {"a literal", operand(seven),
         Lines{verb("DIVIDE B OF R"), at(14, "BY 7"), at(14, "GIVING QYZRES-S18-D0"), at(14, "REMAINDER QYZRES-S4-D0"),
               verb("MOVE QYZRES-S4-D0 TO A OF R"), verb("IF QYZRES-S4-D0 NOT = A OF R")} +
             overflowReport(14) + Lines{verb("END-IF")}},
        // A division by the literal 0 always overflows.
        {"the literal 0", operand(zero), overflowReport(12)},
        {"the literal -0", signedNumber(minusZero), overflowReport(12)},
    };
    for (const Case& k : cases) {
        const std::uint32_t tree = assign(operand(a), rem(operand(b), k.divisor));
        start({.numOverflow = true});
        analyzeAndGenerate(statement(tree));
        EXPECT_EQ(ownLines(), k.lines) << k.what;
        statements_.clear();
        nextRun();
    }
}

TEST_F(Arithmetic, WithSpzeroNumericOperandsAreReadThroughTheirTemporariesOnce) {
    StandInSymbol &a = item("A", TypePACK, 5, 0), &b = item("B", TypeNUM, 5, 0);
    const std::uint32_t tree = assign(operand(a), add(operand(b), operand(b)));
    start({.spZero = true});
    Gex_AssignmentStatement& made = statement(tree);
    // The count for the statement is set back before the analysis and again before generation, so
    // both passes start from the same point and generation can name the temporary that the
    // analysis had declared.
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    analyze(made);
    declareTemporaries();
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    generate(made);
    const std::string t = "QYZTNUM-1-S5-D0";
    // The moves come from the shared routines under their own tag, so ownLines would leave them
    // out. The characters of B are copied unconverted, so a field of spaces can still be
    // recognised and set to zero. B occurs twice in the sum but is moved once.
    EXPECT_EQ(linesOfUnits({kAssignmentTag, kSharedTag}),
              (Lines{verb("MOVE B OF R(1:LENGTH OF B OF R)"), at(14, "TO " + t + "(1:LENGTH OF " + t + ")"),
                     verb("IF " + t + "(1:LENGTH OF " + t + ") = SPACES"), at(14, "MOVE ZEROS TO " + t), verb("END-IF"),
                     verb("COMPUTE A OF R = " + t + " + " + t), verb("END-COMPUTE")}));
    // After the statement its operands are B again.
    const Stmt_SimpleOperand* left =
        resolvedOperand(made.resolvedOperands, BinaryTreeView(*CallerMemory::current(), made.source).left());
    ASSERT_NE(left, nullptr);
    // The lines were written with the temporary in B's place. If it stayed in resolvedOperands,
    // later readers of the statement would find the temporary instead of B.
    EXPECT_EQ(left->symbol, &b);
}

TEST_F(Arithmetic, AssigningATableColumnWritesItsTableAndTheTablesUsedAreAddressedFirst) {
    auto* rates = new Gex_Table(AString("RATES"));  // the run's tables go with the run
    rates->tableType = TableMESSAGE;
    rates->tableNumber = 3;
    auto* limits = new Gex_Table(AString("LIMITS"));
    limits->tableType = TableMESSAGE;
    limits->tableNumber = 4;
    StandInSymbol rate(SymTableColumn, "RATE", rates, {TypeNUM, 5, 5, 0});
    StandInSymbol limit(SymTableColumn, "LIMIT", limits, {TypeNUM, 5, 5, 0});
    StandInSymbol& b = item("B");
    // RATE = LIMIT + B + LIMIT: the source's table first, once, then the target's.
    const std::uint32_t tree = assign(operand(rate), add(add(operand(limit), operand(b)), operand(limit)));
    start();
    Gex_AssignmentStatement& made = statement(tree);
    analyzeAndGenerate(made);
    // Only the target's table is marked as written, although both tables are listed in tablesUsed.
    EXPECT_TRUE(rates->isWrittenTo);
    EXPECT_FALSE(limits->isWrittenTo);
    std::vector<Gex_Table*> used;
    for (Gex_Table* table : objects<Gex_Table>(made.tablesUsed)) used.push_back(table);
    EXPECT_EQ(used, (std::vector<Gex_Table*>{limits, rates}));
    // MESSAGE tables are addressed without the test whether they are loaded.
    const Lines lines = linesOfUnits({kAssignmentTag, kSharedTag});
    // Each of the two tables takes two lines to address, then come COMPUTE and END-COMPUTE: 2 * 2
    // + 2 = 6. Addressing LIMITS a second time would change the count.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
              (Lines{verb("MOVE 4 TO QYZTBL-INDEX"), verb("PERFORM QYZTBL-GET-ADDRESS"), verb("MOVE 3 TO QYZTBL-INDEX"),
                     verb("PERFORM QYZTBL-GET-ADDRESS")}));
    EXPECT_EQ(lines[4].rfind(verb("COMPUTE RATE OF"), 0), 0u) << lines[4];
}

// A remainder is written as a DIVIDE statement, so it has no place inside the expression of a
// COMPUTE; here it stands under an addition. GEX arithmetic stops in the analysis. COBOL
// arithmetic lets the analysis pass and stops in generation, so the unit named in the message
// differs.
TEST_F(Arithmetic, ARemainderBelowTheTopOfTheExpressionEndsTheRun) {
    StandInSymbol &a = item("A", TypePACK, 5, 0), &b = item("B"), &c = item("C"), &d = item("D");
    struct Case { const char* what; Enum_Math math; bool inAnalysis; const char* unit; const char* text; };
    const Case cases[] = {
        {"GEX", MathGEX, true, "ZQNPSASN", "Invalid tree in analyzeArithExpr"},
        {"COBOL", MathCOBOL, false, "ZQNPGASN", "Gex_AssignmentStatement::generateSimpleExpression has an invalid tree."},
    };
    for (const Case& k : cases) {
        const std::uint32_t tree = assign(operand(a), add(operand(b), paren(rem(operand(c), operand(d)))));
        start({.math = k.math});
        Gex_AssignmentStatement& made = statement(tree);
        std::string raw;
        if (k.inAnalysis) {
            raw = severe([&] { analyze(made); });
        } else {
            analyze(made);
            declareTemporaries();
            raw = severe([&] { generate(made); });
        }
        EXPECT_TRUE(internalError(raw, k.unit, k.text)) << k.what << ": " << raw;
        restart();
    }
}

// A negated item is accepted as an operand of a remainder, as the test of signed operands shows,
// but a sum or a product is not. The message tells which side is wrong, and both cases fail in the
// analysis, before any line is written.
TEST_F(Arithmetic, AnOperandOfARemainderThatIsNoOperandEndsTheRun) {
    StandInSymbol &a = item("A", TypePACK, 5, 0), &b = item("B"), &c = item("C"), &d = item("D");
    struct Case { const char* what; std::uint32_t tree; const char* text; };
    const Case cases[] = {
        {"dividend", assign(operand(a), rem(paren(add(operand(b), operand(c))), operand(d))),
         "Left operand of REM isn't a simple operand"},
        {"divisor", assign(operand(a), rem(operand(b), mul(operand(c), operand(d)))),
         "right operand of REM isn't a simple operand"},
    };
    for (const Case& k : cases) {
        start();
        Gex_AssignmentStatement& made = statement(k.tree);
        const std::string raw = severe([&] { analyze(made); });
        EXPECT_TRUE(internalError(raw, "ZQNPSASN", k.text)) << k.what << ": " << raw;
        restart();
    }
}

TEST_F(Arithmetic, ARoundedTargetWithEighteenDecimalsIsReportedNotComputedInAWrappedSize) {
    // Of 18 digits in all, 18 decimals leave 0 for the integer part. Rounding needs a 19th
    // decimal, which would leave 18 - 19 = -1; in an unsigned size that wraps to a huge number, so
    // the analysis ends the run instead.
    StandInSymbol &a = item("A", TypePACK, 0, 18), &b = item("B"), &c = item("C");
    for (Enum_Math math : {MathCOBOL, MathGEX}) {
        const std::uint32_t tree = assign(operand(a), add(operand(b), operand(c)), true);
        start({.math = math});
        Gex_AssignmentStatement& made = statement(tree);
        const std::string raw = severe([&] { analyze(made); });
        EXPECT_TRUE(internalError(raw, "ZQNPSASN", "The assignment on line 42 cannot compute its ROUNDED target A"))
            << raw;
        // The fault comes before any temporary is asked for, so none with a wrong size is left in
        // the shared list.
        EXPECT_EQ(Gex_TempVarsHelper::list.count, 0);
        restart();
    }
    // Not rounded, the same target takes temporaries without integer digits.
    const std::uint32_t tree = assign(operand(a), add(operand(b), operand(c)));
    start({.math = MathGEX});
    analyzeAndGenerate(statement(tree));
    EXPECT_EQ(ownLines().back(), verb("END-COMPUTE"));
}

TEST_F(Arithmetic, ATemporaryTheAnalysisDidNotDeclareIsReportedWithItsShape) {
    StandInSymbol &a = item("A", TypePACK, 5, 2), &b = item("B", TypeNUM, 3, 4), &c = item("C", TypeBIN, 4, 0);
    struct Case { const char* what; std::uint32_t tree; Options options; const char* text; };
    // The general shape follows from A's 2 decimals: 18 - 2 = 16 digits. The result is one digit
    // wider than the binary target C: 4 + 1 = 5. Even a plain assignment of one item to C goes
    // through a result once overflow is checked.
    const Case cases[] = {
        {"general", assign(operand(a), add(operand(b), operand(b))), {.math = MathGEX},
         "No general temporary QYZTMP-1 of 16 digits and 2 decimals was declared"},
        {"result", assign(operand(c), operand(b)), {.numOverflow = true},
         "No result temporary of 5 digits and 0 decimals was declared"},
    };
    for (const Case& k : cases) {
        start(k.options);
        // Generated without the analysis that asks for the temporaries.
        const std::string raw = severe([&] { generate(statement(k.tree)); });
        EXPECT_TRUE(internalError(raw, "ZQNPGASN", k.text)) << k.what << ": " << raw;
        restart();
    }
}

// The overflow report names the block by its 4GL name as a literal: a quote character in the
// name is doubled, so that the literal ends where the name does.
TEST_F(Arithmetic, TheOverflowReportDoublesAQuoteInTheBlocksName) {
    StandInSymbol &a = item("A", TypeBIN, 9, 0), &b = item("B"), &cc = item("C");
    const std::uint32_t tree = assign(operand(a), add(operand(b), operand(cc)));
    start({.numOverflow = true});
    // generate passes block_ as it stands at the call, so replacing it after start is early
    // enough.
    block_ = std::make_unique<TestBlock>("PRO\"C1");
    analyzeAndGenerate(statement(tree));
    const Lines lines = ownLines();
    // The statement reports in two places, and the doubling is checked in both: column 16 is the
    // size-error phrase of the COMPUTE, column 14 the comparison after the MOVE.
    EXPECT_NE(std::find(lines.begin(), lines.end(), at(16, "MOVE \"PRO\"\"C1\" TO QYZRTS-PRC-NAME")), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), at(14, "MOVE \"PRO\"\"C1\" TO QYZRTS-PRC-NAME")), lines.end());
}
