// Compares of operands COBOL cannot compare directly, prepared through work fields or a request
// to the run-time services, and IN tests against one value or an array searched by an inline
// PERFORM: the lines written, read back from a program part.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/code_columns.h"

#include "model/temporaries.h"
#include "statements/statement_trees.h"
#include "tests/statements/condition_writers_fixture.h"

using namespace condition_writers;

namespace {
// Checks the COBOL that a condition statement writes for compares and IN tests by setting the
// lines read back from the program part against expected lists. A test calls start(), then
// symbols(), and then drives the generator through compare(), in() or a direct call. The helpers
// place(), call() and tail() build the fixed pieces of a run-time request; what varies between
// operand kinds is the MOVE lines around them, their order and the condition name tested at the
// end. IN tests reuse the same compare, wrapped in the setting of QYZWORK-INDEX and, for arrays,
// in the loop that search() spells out.
Module testUnit("ZQNTSINT", "T1", kOtherUnits);

// Every line moved right by n columns, as inside a nested list.
Lines shifted(const Lines& lines, unsigned n) {
    // Adds blanks on the left only, so a line that starts in column 12 starts in column 14 when n
    // is 2.
    Lines result;
    for (const std::string& line : lines) result.push_back(std::string(n, ' ') + line);
    return result;
}

// The place of a run-time request: process PROC1, the statement's line.
Lines place(const std::string& line = "57") {
    // The default of 57 is the line the statement has when a test calls start() without arguments;
    // a test that gives another line must pass the same one here.
    return {verb("MOVE \"PROC1\" TO QYZRTS-PRC-NAME"), verb("MOVE " + line + " TO QYZRTS-PRC-NUM")};
}
// The CALL of the services program with the request block and the two operands.
Lines call(const std::string& block, const std::string& first, const std::string& second) {
    // Operand texts are passed in as they should appear, so a test decides whether one carries BY
    // REFERENCE. The order of first and second matters, because it is the order in which the
    // services program receives them.
    return {verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(34, block), at(34, first), at(34, second)};
}
// After the CALL: a failure leaves the run; the IF of the result stays open.
Lines tail(const std::string& condition) {
    // The last IF has no END-IF here: whoever asked for the compare writes the body and closes it.
    // The IN tests add that part themselves.
    return {verb("END-CALL"), verb("IF QYZRTS-TERMINATE"), at(14, "GO TO QYZTERMINATE"), verb("END-IF"),
            verb("IF " + condition)};
}

// Holds the operands shared by the tests and two shortcuts, compare() and in(), which run the
// generator and hand back the lines written. The symbol pointers are null until symbols() has run,
// so it must come before any use of them.
class InAndConvertedCompares : public ConditionWriters {
protected:
    // The operands of the compares: items of the record R1, literals made as the analysis makes them.
    void symbols() {
        // R1 is made first because the items below take it as their parent, which is what gives
        // references such as HXA OF R1. NAME and CODE have no parent and are written unqualified.
        r1_ = &symbol(SymRecord, "R1");
        name_ = &symbol(SymLevel77WorkStor, "NAME").type(TypeCHA, 10);
        code_ = &symbol(SymLevel77WorkStor, "CODE").type(TypeCHA, 10);
        // HXA and HXC are both 4 long and HXB is 8, so one pair can show the plain compare and the
        // other the request.
        hexA_ = &symbol(SymRecordItem, "HXA", r1_).type(TypeHEX, 4);
        hexB_ = &symbol(SymRecordItem, "HXB", r1_).type(TypeHEX, 8);
        hexC_ = &symbol(SymRecordItem, "HXC", r1_).type(TypeHEX, 4);
        // The last two numbers are integer digits and decimals. The 2 comes back in the MOVE to
        // QYZRTS-NUM-DECIMAL-PLACES, and 5 and 2 together name the temporary QYZTNUM-1-S5-D2.
        amount_ = &symbol(SymRecordItem, "AM", r1_).type(TypeNUM, 7, 5, 2);
        total_ = &symbol(SymRecordItem, "TOT", r1_).type(TypeNUM, 7, 5, 2);
    }
    // Takes the block explicitly so that a test can pass null; the shorter overload supplies the
    // fixture's own block. Neither operand has a subscript here.
    Lines compare(Gex_Symbol* left, int code, Gex_Symbol* right, const Gex_StmtBlock* block) {
        statement_->generateConvertedCompare(left, nullptr, code, right, nullptr, block);
        return partLines();
    }
    Lines compare(Gex_Symbol* left, int code, Gex_Symbol* right) { return compare(left, code, right, block_.get()); }
    // Goes through resolved operands, not bare symbols, because expandIN reads its two sides from
    // left_ and right_. A subscript on the list is the place where the search starts.
    Lines in(Gex_Symbol* sought, Gex_Symbol* list, Gex_Symbol* listSubscript = nullptr) {
        resolve(left_, sought);
        resolve(right_, list, listSubscript);
        statement_->expandIN(left_, right_, block_.get());
        return partLines();
    }

    static Gex_Symbol* sbcs(const char* text) { return Gex_LitStringSBCS::create(text); }
    static Gex_Symbol* number(const char* text) { return Gex_LitNumeric::create(text); }

    StandInSymbol* r1_ = nullptr;
    StandInSymbol *name_ = nullptr, *code_ = nullptr, *hexA_ = nullptr, *hexB_ = nullptr, *hexC_ = nullptr;
    StandInSymbol *amount_ = nullptr, *total_ = nullptr;
};
}  // namespace

// Literals on both sides would give COBOL nothing to compare, so each side is first moved to a
// work field: left to QYZSTRING1, right to QYZSTRING2. No request to the services is needed.
TEST_F(InAndConvertedCompares, TwoStringLiteralsAreComparedInTheWorkFields) {
    start();
    symbols();
    // Double-byte and mixed literals are referred to by the data items that hold them.
    StandInSymbol& mixed = symbol(SymLitMixed, "QYZMIX-1").type(TypeMIX, 6);
    StandInSymbol& doubleByte = symbol(SymLitDbcs, "QYZDBC-1").type(TypeDBCS, 4);
    // Three compares are written one after the other into the same part and read back once, so the
    // order of the expected lines also shows that each compare loads both fields again before its
    // IF.
    statement_->generateConvertedCompare(sbcs("AB"), nullptr, kCompareEqual, sbcs("CD"), nullptr, block_.get());
    statement_->generateConvertedCompare(&mixed, nullptr, kCompareNotEqual, sbcs("CD"), nullptr, block_.get());
    statement_->generateConvertedCompare(&doubleByte, nullptr, kCompareLess, &mixed, nullptr, block_.get());
    EXPECT_EQ(partLines(), (Lines{verb("MOVE \"AB\" TO QYZSTRING1"), verb("MOVE \"CD\" TO QYZSTRING2"),
                                  verb("IF QYZSTRING1 = QYZSTRING2"), verb("MOVE QYZMIX-1 TO QYZSTRING1"),
                                  verb("MOVE \"CD\" TO QYZSTRING2"), verb("IF QYZSTRING1 NOT = QYZSTRING2"),
                                  verb("MOVE QYZDBC-1 TO QYZSTRING1"), verb("MOVE QYZMIX-1 TO QYZSTRING2"),
                                  verb("IF QYZSTRING1 < QYZSTRING2")}));
}

TEST_F(InAndConvertedCompares, TwoNumericLiteralsAreComparedAsCharacters) {
    start();
    symbols();
    // The lengths are those of the literal texts, sign and point included: "12" gives 2 and "-1.5"
    // gives 4. Left goes with QYZRTS-NUM-IN-LEN and right with QYZRTS-NUM-OUT-LEN. Here the
    // process and line are moved before the service number; the compares of a number with
    // characters below move them last.
    EXPECT_EQ(compare(number("12"), kCompareGreater, number("-1.5")),
              (Lines{verb("MOVE \"12\" TO QYZSTRING1"), verb("MOVE \"-1.5\" TO QYZSTRING2")} + place() +
               Lines{verb("MOVE QYZRTS-NUM-CHA-CHA-COMPARE TO QYZRTS-NUM-SVCS-NUM"),
                     verb("MOVE 2 TO QYZRTS-NUM-IN-LEN"), verb("MOVE 4 TO QYZRTS-NUM-OUT-LEN")} +
               call("QYZRTS-NUM-REQUEST-BLOCK", "QYZSTRING1", "QYZSTRING2") + tail("QYZRTS-NUM-GT-CHA")));
}

TEST_F(InAndConvertedCompares, HexFieldsOfDifferentLengthsGoThroughTheServices) {
    start();
    symbols();
    // Lengths 4 and 8 differ, so both are handed over, source for the left operand and target for
    // the right, and the operands follow in that same order. The length lines come before the
    // process and line.
    EXPECT_EQ(compare(hexA_, kCompareNotEqual, hexB_),
              (Lines{verb("MOVE LENGTH OF HXA OF R1 TO QYZRTS-HEX-SRC-STR-LEN"),
                     verb("MOVE LENGTH OF HXB OF R1 TO QYZRTS-HEX-TGT-STR-LEN")} +
               place() + Lines{verb("MOVE QYZRTS-HEX-HEX-COMPARE TO QYZRTS-HEX-SVCS-NUM")} +
               call("QYZRTS-HEX-REQUEST-BLOCK", "BY REFERENCE HXA OF R1", "BY REFERENCE HXB OF R1") +
               tail("QYZRTS-HEX-NE-HEX")));
}

TEST_F(InAndConvertedCompares, HexFieldsOfOneLengthAreComparedPlainly) {
    start();
    symbols();
    // Both items are 4 long, so a single IF is enough and neither a work field nor a request
    // appears.
    EXPECT_EQ(compare(hexA_, kCompareEqual, hexC_), (Lines{verb("IF HXA OF R1 = HXC OF R1")}));
}

TEST_F(InAndConvertedCompares, CharactersAgainstHexPassTheHexOperandFirst) {
    start();
    symbols();
    // The source length belongs to the hexadecimal item although it is the right operand, because
    // the service takes that operand first.
    const Lines request = Lines{verb("MOVE QYZRTS-HEX-CHA-COMPARE TO QYZRTS-HEX-SVCS-NUM"),
                                verb("MOVE LENGTH OF HXA OF R1 TO QYZRTS-HEX-SRC-STR-LEN")};
    // Only the call order is swapped, not the meaning: NAME < HXA passes HXA first, yet the result
    // is read from QYZRTS-CHA-LT-HEX, which keeps the order of the source. Turning the operator
    // round as well would reverse the test.
    EXPECT_EQ(compare(name_, kCompareLess, hexA_),
              (place() + request + Lines{verb("MOVE LENGTH OF NAME TO QYZRTS-HEX-TGT-STR-LEN")} +
               call("QYZRTS-HEX-REQUEST-BLOCK", "BY REFERENCE HXA OF R1", "NAME") + tail("QYZRTS-CHA-LT-HEX")));
}

TEST_F(InAndConvertedCompares, StringLiteralAgainstHexGoesInThroughTheFirstWorkField) {
    start();
    symbols();
    // The literal is the left operand and so uses QYZSTRING1, loaded before the rest of the
    // request. Its length is written as the number 2, since LENGTH OF QYZSTRING1 would give the
    // size of the whole work field.
    EXPECT_EQ(compare(sbcs("AB"), kCompareEqual, hexA_),
              (Lines{verb("MOVE \"AB\" TO QYZSTRING1")} + place() +
               Lines{verb("MOVE QYZRTS-HEX-CHA-COMPARE TO QYZRTS-HEX-SVCS-NUM"),
                     verb("MOVE LENGTH OF HXA OF R1 TO QYZRTS-HEX-SRC-STR-LEN"), verb("MOVE 2 TO QYZRTS-HEX-TGT-STR-LEN")} +
               call("QYZRTS-HEX-REQUEST-BLOCK", "BY REFERENCE HXA OF R1", "QYZSTRING1") + tail("QYZRTS-CHA-EQ-HEX")));
}

TEST_F(InAndConvertedCompares, HexAgainstCharacters) {
    start();
    symbols();
    // With the hexadecimal item on the left the request has the same shape as with it on the
    // right; the side shows only in the condition name, QYZRTS-HEX-GE-CHA instead of a CHA-...-HEX
    // name.
    EXPECT_EQ(compare(hexA_, kCompareGreaterOrEqual, name_),
              (place() +
               Lines{verb("MOVE QYZRTS-HEX-CHA-COMPARE TO QYZRTS-HEX-SVCS-NUM"),
                     verb("MOVE LENGTH OF HXA OF R1 TO QYZRTS-HEX-SRC-STR-LEN"),
                     verb("MOVE LENGTH OF NAME TO QYZRTS-HEX-TGT-STR-LEN")} +
               call("QYZRTS-HEX-REQUEST-BLOCK", "BY REFERENCE HXA OF R1", "NAME") + tail("QYZRTS-HEX-GE-CHA")));
}

TEST_F(InAndConvertedCompares, HexAgainstStringLiteralGoesInThroughTheSecondWorkField) {
    start();
    symbols();
    // The work field follows the side of the literal, so a right operand goes into QYZSTRING2,
    // with its length of 3 as the target length.
    EXPECT_EQ(compare(hexA_, kCompareNotEqual, sbcs("ABC")),
              (Lines{verb("MOVE \"ABC\" TO QYZSTRING2")} + place() +
               Lines{verb("MOVE QYZRTS-HEX-CHA-COMPARE TO QYZRTS-HEX-SVCS-NUM"),
                     verb("MOVE LENGTH OF HXA OF R1 TO QYZRTS-HEX-SRC-STR-LEN"), verb("MOVE 3 TO QYZRTS-HEX-TGT-STR-LEN")} +
               call("QYZRTS-HEX-REQUEST-BLOCK", "BY REFERENCE HXA OF R1", "QYZSTRING2") + tail("QYZRTS-HEX-NE-CHA")));
}

TEST_F(InAndConvertedCompares, CharactersAgainstANumericItemPassItsDecimals) {
    start();
    symbols();
    // The numeric item is passed first whatever its side, and its two decimals go along because
    // the field's characters do not show where the decimal point lies. In this family the process
    // and line are moved after the service number and lengths, directly before the CALL.
    EXPECT_EQ(compare(name_, kCompareLessOrEqual, amount_),
              (Lines{verb("MOVE QYZRTS-NUM-CHA-COMPARE TO QYZRTS-NUM-SVCS-NUM"),
                     verb("MOVE LENGTH OF AM OF R1 TO QYZRTS-NUM-IN-LEN"), verb("MOVE 2 TO QYZRTS-NUM-DECIMAL-PLACES"),
                     verb("MOVE LENGTH OF NAME TO QYZRTS-NUM-OUT-LEN")} +
               place() + call("QYZRTS-NUM-REQUEST-BLOCK", "AM OF R1", "NAME") + tail("QYZRTS-CHA-LE-NUM")));
}

TEST_F(InAndConvertedCompares, CharactersAgainstANumericLiteralCompareAsCharacters) {
    start();
    symbols();
    // A numeric literal is handled as text, so the CHA-CHA service is asked for and no decimal
    // places are moved. "125" is on the right and takes QYZSTRING2 with length 3, but is still the
    // first operand of the CALL, and the result is still named CHA-EQ-NUM.
    EXPECT_EQ(compare(name_, kCompareEqual, number("125")),
              (Lines{verb("MOVE QYZRTS-NUM-CHA-CHA-COMPARE TO QYZRTS-NUM-SVCS-NUM"), verb("MOVE \"125\" TO QYZSTRING2"),
                     verb("MOVE 3 TO QYZRTS-NUM-IN-LEN"), verb("MOVE LENGTH OF NAME TO QYZRTS-NUM-OUT-LEN")} +
               place() + call("QYZRTS-NUM-REQUEST-BLOCK", "QYZSTRING2", "NAME") + tail("QYZRTS-CHA-EQ-NUM")));
}

TEST_F(InAndConvertedCompares, StringLiteralAgainstANumericItemGoesInThroughTheFirstWorkField) {
    start();
    symbols();
    // AM stays the first operand and keeps the IN length; the literal supplies the OUT length of 3
    // through QYZSTRING1, which is loaded only after the decimals.
    EXPECT_EQ(compare(sbcs("ABC"), kCompareGreater, amount_),
              (Lines{verb("MOVE QYZRTS-NUM-CHA-COMPARE TO QYZRTS-NUM-SVCS-NUM"),
                     verb("MOVE LENGTH OF AM OF R1 TO QYZRTS-NUM-IN-LEN"), verb("MOVE 2 TO QYZRTS-NUM-DECIMAL-PLACES"),
                     verb("MOVE \"ABC\" TO QYZSTRING1"), verb("MOVE 3 TO QYZRTS-NUM-OUT-LEN")} +
               place() + call("QYZRTS-NUM-REQUEST-BLOCK", "AM OF R1", "QYZSTRING1") + tail("QYZRTS-CHA-GT-NUM")));
}

TEST_F(InAndConvertedCompares, NumericItemAgainstCharacters) {
    start();
    symbols();
    // The request lines have the same shape as for NAME on the left; the side of the number
    // decides only the condition name, here QYZRTS-NUM-NE-CHA.
    EXPECT_EQ(compare(amount_, kCompareNotEqual, name_),
              (Lines{verb("MOVE QYZRTS-NUM-CHA-COMPARE TO QYZRTS-NUM-SVCS-NUM"),
                     verb("MOVE LENGTH OF AM OF R1 TO QYZRTS-NUM-IN-LEN"), verb("MOVE 2 TO QYZRTS-NUM-DECIMAL-PLACES"),
                     verb("MOVE LENGTH OF NAME TO QYZRTS-NUM-OUT-LEN")} +
               place() + call("QYZRTS-NUM-REQUEST-BLOCK", "AM OF R1", "NAME") + tail("QYZRTS-NUM-NE-CHA")));
}

TEST_F(InAndConvertedCompares, NumericLiteralAgainstAStringLiteralUsesBothWorkFields) {
    start();
    symbols();
    // Each literal is loaded just before its own length, unlike two numeric literals, where both
    // loads come first. Both texts have two characters, so both lengths are 2.
    EXPECT_EQ(compare(number("12"), kCompareLess, sbcs("AB")),
              (Lines{verb("MOVE QYZRTS-NUM-CHA-CHA-COMPARE TO QYZRTS-NUM-SVCS-NUM"), verb("MOVE \"12\" TO QYZSTRING1"),
                     verb("MOVE 2 TO QYZRTS-NUM-IN-LEN"), verb("MOVE \"AB\" TO QYZSTRING2"),
                     verb("MOVE 2 TO QYZRTS-NUM-OUT-LEN")} +
               place() + call("QYZRTS-NUM-REQUEST-BLOCK", "QYZSTRING1", "QYZSTRING2") + tail("QYZRTS-NUM-LT-CHA")));
}

TEST_F(InAndConvertedCompares, OperandsCobolComparesAreComparedPlainly) {
    start();
    symbols();
    // Packed, zoned and subscripted operands are added here because the shared symbols hold none
    // of them.
    StandInSymbol& packed = symbol(SymRecordItem, "PK", r1_).type(TypePACK, 4, 7, 0);
    StandInSymbol& zoned = symbol(SymRecordItem, "NC", r1_).type(TypeNUMC, 5, 5, 0);
    StandInSymbol& rows = symbol(SymRecordItem, "ROWS", r1_).type(TypeNUM, 3, 3, 0).array(10, 2);
    StandInSymbol& index = symbol(SymSpecialWord, "QYZIDX2");
    statement_->generateConvertedCompare(amount_, nullptr, kCompareGreater, total_, nullptr, block_.get());
    // A numeric literal beside a numeric item is written bare, as 12, without quotes or a work
    // field.
    statement_->generateConvertedCompare(amount_, nullptr, kCompareEqual, number("12"), nullptr, block_.get());
    statement_->generateConvertedCompare(&zoned, nullptr, kCompareNotEqual, name_, nullptr, block_.get());
    statement_->generateConvertedCompare(&packed, nullptr, kCompareLess, amount_, nullptr, block_.get());
    statement_->generateConvertedCompare(name_, nullptr, kCompareGreaterOrEqual, code_, nullptr, block_.get());
    // The null block is accepted because a plain compare never asks the services; the same null
    // with operands that need a request ends the run, as RequestWithoutABlockEndsTheRun shows. The
    // subscript symbol is written in parentheses after the qualified name.
    statement_->generateConvertedCompare(&rows, &index, kCompareLessOrEqual, amount_, nullptr, nullptr);
    EXPECT_EQ(partLines(), (Lines{verb("IF AM OF R1 > TOT OF R1"), verb("IF AM OF R1 = 12"), verb("IF NC OF R1 NOT = NAME"),
                                  verb("IF PK OF R1 < AM OF R1"), verb("IF NAME >= CODE"),
                                  verb("IF ROWS OF R1 (QYZIDX2) <= AM OF R1")}));
}

TEST_F(InAndConvertedCompares, PlainCompareAppendsToTheLine) {
    start();
    symbols();
    // The caller opens the line with IF, since genPlainCompare writes only the two operands and
    // the operator text between them. This lets the compare stand in the middle of a longer
    // condition.
    gen.Code(testUnit, 1) << "\t\v.IF ";
    Gex_ConditionStatement::genPlainCompare(amount_, nullptr, "NOT =", total_, nullptr);
    // The line is read while still open; endLine() comes afterwards to finish it.
    EXPECT_EQ(gen.line().str(), verb("IF AM OF R1 NOT = TOT OF R1"));
    gen.endLine();
}

TEST_F(InAndConvertedCompares, RequestOfARewrittenStatementNamesLineZero) {
    // The second argument is the statement's line. With 0 the request is still written in full and
    // just moves 0 to QYZRTS-PRC-NUM.
    start(false, 0);
    symbols();
    EXPECT_EQ(compare(name_, kCompareLess, hexA_),
              (place("0") +
               Lines{verb("MOVE QYZRTS-HEX-CHA-COMPARE TO QYZRTS-HEX-SVCS-NUM"),
                     verb("MOVE LENGTH OF HXA OF R1 TO QYZRTS-HEX-SRC-STR-LEN"),
                     verb("MOVE LENGTH OF NAME TO QYZRTS-HEX-TGT-STR-LEN")} +
               call("QYZRTS-HEX-REQUEST-BLOCK", "BY REFERENCE HXA OF R1", "NAME") + tail("QYZRTS-CHA-LT-HEX")));
}

TEST_F(InAndConvertedCompares, RequestWithoutABlockEndsTheRun) {
    start();
    symbols();
    // NAME against HXA is chosen because it needs a request, and a request cannot be written
    // without the block.
    const std::string messages = severe([&] { compare(name_, kCompareLess, hexA_, nullptr); });
    EXPECT_TRUE(internalError(messages, "No statement block")) << messages;
}

TEST_F(InAndConvertedCompares, InAgainstOneValueSetsOneOrZero) {
    start();
    symbols();
    // QYZWORK-INDEX starts at 0 and becomes 1 only on a match, so QYZTST ends as 0 or 1. For an
    // array the same field holds the position found.
    EXPECT_EQ(in(name_, code_), (Lines{verb("MOVE 0 TO QYZWORK-INDEX"), verb("IF NAME = CODE"),
                                      at(14, "MOVE 1 TO QYZWORK-INDEX"), verb("END-IF"),
                                      verb("MOVE QYZWORK-INDEX TO QYZTST")}));
}

TEST_F(InAndConvertedCompares, InAgainstOneValueThroughTheServices) {
    start();
    symbols();
    // The zero is moved before the request begins, and the IF that the request leaves open is
    // filled and closed by IN. The compare is an equality with the sought operand on the left,
    // hence CHA-EQ-NUM.
    EXPECT_EQ(in(name_, amount_),
              (Lines{verb("MOVE 0 TO QYZWORK-INDEX"), verb("MOVE QYZRTS-NUM-CHA-COMPARE TO QYZRTS-NUM-SVCS-NUM"),
                     verb("MOVE LENGTH OF AM OF R1 TO QYZRTS-NUM-IN-LEN"), verb("MOVE 2 TO QYZRTS-NUM-DECIMAL-PLACES"),
                     verb("MOVE LENGTH OF NAME TO QYZRTS-NUM-OUT-LEN")} +
               place() + call("QYZRTS-NUM-REQUEST-BLOCK", "AM OF R1", "NAME") + tail("QYZRTS-CHA-EQ-NUM") +
               Lines{at(14, "MOVE 1 TO QYZWORK-INDEX"), verb("END-IF"), verb("MOVE QYZWORK-INDEX TO QYZTST")}));
}

TEST_F(InAndConvertedCompares, SoughtQyztstIsSavedBeforeTheSearchOverwritesIt) {
    start();
    symbols();
    StandInSymbol& saved = symbol(SymSpecialWord, "QYZTST2").type(TypeCHA, 10);
    // A sought operand named QYZTST2 stands for the value now in QYZTST. QYZTST also receives the
    // result of IN, so the value is copied first and the compare reads the copy.
    EXPECT_EQ(in(&saved, code_), (Lines{verb("MOVE QYZTST TO QYZTST2"), verb("MOVE 0 TO QYZWORK-INDEX"),
                                       verb("IF QYZTST2 = CODE"), at(14, "MOVE 1 TO QYZWORK-INDEX"), verb("END-IF"),
                                       verb("MOVE QYZWORK-INDEX TO QYZTST")}));
}

// The search of an array: the loop over its index from the start to the end, the compare
// inside it two columns further right, and the action when the value is found.
Lines search(const std::string& index, const std::string& from, const std::string& to, const Lines& compare,
             const std::string& found) {
    // The loop ends at the first match, because any position stored is above 0. The position is
    // copied inside the loop since VARYING moves on before the next test: a match at 3 leaves the
    // index at 4 but QYZWORK-INDEX at 3. With no match, or a start beyond the end, the body never
    // stores anything and the result is 0.
    return Lines{verb("MOVE 0 TO QYZWORK-INDEX"), verb("PERFORM WITH TEST BEFORE"),
                 at(14, "VARYING " + index + " FROM " + from + " BY 1"), at(14, "UNTIL " + index + " > " + to),
                 at(14, "OR QYZWORK-INDEX > 0")} +
           shifted(compare, 2) + Lines{at(16, found), at(14, "END-IF"), verb("END-PERFORM"), verb("MOVE QYZWORK-INDEX TO QYZTST")};
}

TEST_F(InAndConvertedCompares, InSearchesARecordItemArrayByTheIndexOfItsOccursClause) {
    start();
    symbols();
    // Here 10 is the number of occurrences, which becomes the UNTIL limit, and 3 selects the index
    // word QYZIDX3.
    StandInSymbol& codes = symbol(SymRecordItem, "CODES", r1_).type(TypeCHA, 10).array(10, 3);
    symbol(SymSpecialWord, "QYZIDX3");
    // The position is taken with SET because COBOL does not allow an index-name in a MOVE; SET
    // turns it into an occurrence number.
    EXPECT_EQ(in(name_, &codes), search("QYZIDX3", "1", "10", {verb("IF NAME = CODES OF R1 (QYZIDX3)")},
                                       "SET QYZWORK-INDEX TO QYZIDX3"));
}

TEST_F(InAndConvertedCompares, InSearchStartsAtTheListsSubscript) {
    start();
    symbols();
    StandInSymbol& codes = symbol(SymSqlRowItem, "CODES", r1_).type(TypeCHA, 10).array(12, 4);
    StandInSymbol& first = symbol(SymSpecialWord, "FIRSTNO");
    symbol(SymSpecialWord, "QYZIDX4");
    // FIRSTNO only replaces the 1 after FROM; the compare itself is subscripted by the loop index.
    // The result is therefore the position in the whole array, not one counted from FIRSTNO.
    EXPECT_EQ(in(name_, &codes, &first), search("QYZIDX4", "FIRSTNO", "12", {verb("IF NAME = CODES OF R1 (QYZIDX4)")},
                                               "SET QYZWORK-INDEX TO QYZIDX4"));
}

TEST_F(InAndConvertedCompares, InSearchesAMapVariableArrayByTheMapIndex) {
    start();
    symbols();
    StandInSymbol& map = symbol(SymMap, "MAP1");
    StandInSymbol& lines = symbol(SymMapVariable, "LINE", &map).type(TypeCHA, 10).array(4);
    symbol(SymSpecialWord, "QYZMAP-INDEX");
    // The map index takes no level number, and its value is copied with MOVE where the indexes of
    // record items and table columns use SET.
    EXPECT_EQ(in(name_, &lines), search("QYZMAP-INDEX", "1", "4", {verb("IF NAME = LINE OF MAP1 (QYZMAP-INDEX)")},
                                       "MOVE QYZMAP-INDEX TO QYZWORK-INDEX"));
}

TEST_F(InAndConvertedCompares, InSearchesATableColumnUpToTheRowCount) {
    start();
    symbols();
    StandInSymbol& table = symbol(SymTable, "T7");
    StandInSymbol& column = symbol(SymTableColumn, "C1", &table).type(TypeCHA, 10).array(50);
    symbol(SymSpecialWord, "QYZTBL-T7-INDEX");
    // The upper limit is the field QYZTBL-T7-COUNT and not the 50 the column was declared with, so
    // rows beyond the current count are not compared. Index and count names are both built from
    // the table name T7.
    EXPECT_EQ(in(name_, &column), search("QYZTBL-T7-INDEX", "1", "QYZTBL-T7-COUNT",
                                        {verb("IF NAME = C1 OF T7 (QYZTBL-T7-INDEX)")}, "SET QYZWORK-INDEX TO QYZTBL-T7-INDEX"));
}

TEST_F(InAndConvertedCompares, InSearchWithARequestWritesItInsideTheLoop) {
    start();
    symbols();
    StandInSymbol& amounts = symbol(SymRecordItem, "AMS", r1_).type(TypeNUM, 7, 5, 2).array(6, 2);
    symbol(SymSpecialWord, "QYZIDX2");
    // The element is subscripted by the loop index both in LENGTH OF and in the CALL, so the
    // request has to be written inside the loop and runs again for each element. search() then
    // moves all of it two columns right, and the END-IF it adds closes the IF left open by tail().
    const Lines request =
        Lines{verb("MOVE QYZRTS-NUM-CHA-COMPARE TO QYZRTS-NUM-SVCS-NUM"),
              verb("MOVE LENGTH OF AMS OF R1 (QYZIDX2) TO QYZRTS-NUM-IN-LEN"), verb("MOVE 2 TO QYZRTS-NUM-DECIMAL-PLACES"),
              verb("MOVE LENGTH OF NAME TO QYZRTS-NUM-OUT-LEN")} +
        place() + call("QYZRTS-NUM-REQUEST-BLOCK", "AMS OF R1 (QYZIDX2)", "NAME") + tail("QYZRTS-CHA-EQ-NUM");
    EXPECT_EQ(in(name_, &amounts), search("QYZIDX2", "1", "6", request, "SET QYZWORK-INDEX TO QYZIDX2"));
}

TEST_F(InAndConvertedCompares, WithSpzeroANumericListIsReadThroughATemporary) {
    // The argument true turns on the option under which a numeric field holding spaces counts as
    // zero.
    start(true);
    symbols();
    // The temporary must exist before the statement is written. It is made for 5 integer digits
    // and 2 decimals, the shape of AM, and both numbers appear in its name.
    Gex_TempNumVarsHelper::create(5, 2);
    Gex_TempNumVarsHelper::createAll();
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    const std::string temporary = "QYZTNUM-1-S5-D2";
    // The copy is by characters, through reference modification, so spaces in AM arrive unchanged
    // and can be recognised; they are then replaced by zeros before the compare. Only the list
    // side goes through the temporary, while TOT is compared directly.
    EXPECT_EQ(in(total_, amount_),
              (Lines{verb("MOVE 0 TO QYZWORK-INDEX"), verb("MOVE AM OF R1(1:LENGTH OF AM OF R1)"),
                     at(14, "TO " + temporary + "(1:LENGTH OF " + temporary + ")"),
                     verb("IF " + temporary + "(1:LENGTH OF " + temporary + ") = SPACES"),
                     at(14, "MOVE ZEROS TO " + temporary), verb("END-IF"), verb("IF TOT OF R1 = " + temporary),
                     at(14, "MOVE 1 TO QYZWORK-INDEX"), verb("END-IF"), verb("MOVE QYZWORK-INDEX TO QYZTST")}));
}

TEST_F(InAndConvertedCompares, WithSpzeroANumericArrayIsReadThroughATemporaryInsideTheLoop) {
    start(true);
    symbols();
    StandInSymbol& amounts = symbol(SymRecordItem, "AMS", r1_).type(TypeNUM, 7, 5, 2).array(6, 2);
    symbol(SymSpecialWord, "QYZIDX2");
    Gex_TempNumVarsHelper::create(5, 2);
    Gex_TempNumVarsHelper::createAll();
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    const std::string temporary = "QYZTNUM-1-S5-D2";
    const std::string element = "AMS OF R1 (QYZIDX2)";
    // The loop is spelled out instead of taken from search(), because the lines that fill the
    // temporary stay in column 12 while the compare after them moves to column 14.
    const Lines loop = {verb("MOVE 0 TO QYZWORK-INDEX"), verb("PERFORM WITH TEST BEFORE"),
                        at(14, "VARYING QYZIDX2 FROM 1 BY 1"), at(14, "UNTIL QYZIDX2 > 6"),
                        at(14, "OR QYZWORK-INDEX > 0")};
    // The temporary is loaded again on each pass, before the compare, as it must hold the current
    // element. Filling it once before the loop would compare each element with the same value.
    EXPECT_EQ(in(total_, &amounts),
              (loop + Lines{verb("MOVE " + element + "(1:LENGTH OF " + element + ")"),
                            at(14, "TO " + temporary + "(1:LENGTH OF " + temporary + ")"),
                            verb("IF " + temporary + "(1:LENGTH OF " + temporary + ") = SPACES"),
                            at(14, "MOVE ZEROS TO " + temporary), verb("END-IF"),
                            at(14, "IF TOT OF R1 = " + temporary), at(16, "SET QYZWORK-INDEX TO QYZIDX2"),
                            at(14, "END-IF"), verb("END-PERFORM"), verb("MOVE QYZWORK-INDEX TO QYZTST")}));
}

TEST_F(InAndConvertedCompares, WithoutSpzeroOrForOtherDataNoTemporaryIsUsed) {
    start(true);
    // The lines equal those of InAgainstOneValueSetsOneOrZero although the option is on here.
    symbols();
    // Character data is compared as it is, whatever the option.
    EXPECT_EQ(in(name_, code_), (Lines{verb("MOVE 0 TO QYZWORK-INDEX"), verb("IF NAME = CODE"),
                                      at(14, "MOVE 1 TO QYZWORK-INDEX"), verb("END-IF"),
                                      verb("MOVE QYZWORK-INDEX TO QYZTST")}));
}

TEST_F(InAndConvertedCompares, ArrayWithoutItsIndexWordEndsTheRun) {
    start();
    symbols();
    StandInSymbol& codes = symbol(SymRecordItem, "CODES", r1_).type(TypeCHA, 10).array(10, 3);
    // CODES asks for QYZIDX3, which this test deliberately does not define. The array searches
    // above define their index word for this reason.
    std::string messages = severe([&] { in(name_, &codes); });
    EXPECT_TRUE(internalError(messages, "No Gex_Symbol found for symbol_QyzWord, \"QYZIDX3\"")) << messages;
    // An array of a kind that has no index.
    StandInSymbol& parameters = symbol(SymCallParm, "PARMS").type(TypeCHA, 10).array(3);
    messages = severe([&] { in(name_, &parameters); });
    EXPECT_TRUE(internalError(messages, "No Gex_Symbol found for symbol_QyzWord, \"\"")) << messages;
}

TEST_F(InAndConvertedCompares, OperandsThatWereNotResolvedEndTheRun) {
    start();
    symbols();
    const char* text = "Invalid condition operand in Gex_ConditionStatement::expandIN.";
    // First both sides are unresolved, then only the list, and either case gives the same message.
    EXPECT_TRUE(internalError(severe([&] { statement_->expandIN(left_, right_, block_.get()); }), text));
    resolve(left_, name_);
    EXPECT_TRUE(internalError(severe([&] { statement_->expandIN(left_, right_, block_.get()); }), text));
    // Nothing at all was written, so the operands are checked before the opening MOVE 0 TO
    // QYZWORK-INDEX.
    EXPECT_EQ(partLines(), Lines{});
}
