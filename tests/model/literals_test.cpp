/*
 * Checks how literals are created from source text and what they then report: generated name, full
 * name, length, type and list membership. The fixture sets the double-byte lead bytes before each
 * test and clears them afterwards, while its run object bounds the life of the literals and of the
 * counters behind names such as QYZLIT-1. Numeric literals are shared by text; string literals get
 * a new symbol on each call.
 */
#include "model/literals.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tests/support/run_context.h"

namespace {
// A run with double-byte lead bytes X'81' to X'9F'; the literals are deleted at its end.
class Literals : public ::testing::Test {
protected:
    // The double-byte texts below use X'82' as lead byte, which lies inside this range, so X'82'
    // X'61' is taken as one pair.
    void SetUp() override {
        const platform::LeadByteRange ranges[] = {{0x81, 0x9F}};
        platform::setLeadByteRanges(ranges, 1);
    }
    // A null pointer with count 0 removes the ranges, so they do not carry over to the next test.
    // The member run_ is destroyed after this.
    void TearDown() override { platform::setLeadByteRanges(nullptr, 0); }
    RunContext run_;
};
}  // namespace

// The key is the text, not the value: 12.50 and 12.5 are equal numbers but two literals. The
// repeated create uses up no number, so the next new text becomes QYZNUM-2, and three calls leave
// two entries in the list.
TEST_F(Literals, NumericLiteralsAreSharedByExactText) {
    Gex_LitNumeric* first = Gex_LitNumeric::create("12.50");
    EXPECT_EQ(Gex_LitNumeric::create("12.50"), first);
    Gex_LitNumeric* other = Gex_LitNumeric::create("12.5");
    EXPECT_NE(other, first);
    EXPECT_EQ(first->genName(), "QYZNUM-1");
    EXPECT_EQ(first->gexName(), "QYZNUM-1");
    EXPECT_EQ(other->genName(), "QYZNUM-2");
    EXPECT_EQ(first->genFullName(), "12.50");
    EXPECT_EQ(first->symbolType(), SymLitNumeric);
    EXPECT_EQ(first->dataType(), TypeNUM);
    EXPECT_EQ(first->bytes(), 0u);
    EXPECT_FALSE(first->wasAliased());
    EXPECT_FALSE(first->isCallArgument);
    EXPECT_EQ(Gex_LitNumeric::list_pAll.count, 2);
}

// The sign and the point count in neither figure, and a trailing zero counts in both: -1.25 has 3
// digits, 2 of them decimals, and 12.50 has 4 digits and 2 decimals.
TEST_F(Literals, NumericDecimalsAndDigits) {
    struct Case { const char* text; unsigned decimals; unsigned digits; };
    const Case cases[] = {{"-1.25", 2, 3}, {"+7", 0, 1}, {"12.50", 2, 4}, {"100", 0, 3}};
    for (const Case& c : cases) {
        Gex_LitNumeric* literal = Gex_LitNumeric::create(c.text);
        EXPECT_EQ(literal->decimals(), c.decimals) << c.text;
        EXPECT_EQ(literal->digits(), c.digits) << c.text;
    }
}

TEST_F(Literals, SingleByteStringLiterals) {
    Gex_LitStringSBCS* abc = Gex_LitStringSBCS::create("ABC");
    EXPECT_EQ(abc->genName(), "QYZLIT-1");
    EXPECT_EQ(abc->text, "ABC");
    EXPECT_EQ(abc->length, 3u);
    EXPECT_EQ(abc->bytes(), 3u);
    // The full name adds the enclosing quotation marks; length and bytes leave them out.
    EXPECT_EQ(abc->genFullName(), "\"ABC\"");
    EXPECT_EQ(abc->genLengthOf(nullptr), "3");
    EXPECT_EQ(abc->symbolType(), SymLitSbcs);
    EXPECT_EQ(abc->dataType(), TypeCHA);

    // A, two quotation marks, B, two quotation marks: each doubled mark is one character.
    Gex_LitStringSBCS* quoted = Gex_LitStringSBCS::create("A\"\"B\"\"");
    EXPECT_EQ(quoted->length, 4u);
    EXPECT_EQ(quoted->genLengthOf(nullptr), "4");
    // The doubled marks stay doubled in the full name, so it ends in three: a doubled pair and the
    // closing mark.
    EXPECT_EQ(quoted->genFullName(), "\"A\"\"B\"\"\"");
}

TEST_F(Literals, ALoneQuotationMarkCannotCloseTheLiteral) {
    // Both marks inside the text are single. Written out undoubled, the first would end the
    // literal and DISPLAY would become program text.
    Gex_LitStringSBCS* literal = Gex_LitStringSBCS::create("A\" DISPLAY \"B");
    EXPECT_EQ(literal->genFullName(), "\"A\"\" DISPLAY \"\"B\"");
}

TEST_F(Literals, EqualSingleByteTextsAreTwoSymbolsAndCountersRestartEachRun) {
    Gex_LitStringSBCS* first = Gex_LitStringSBCS::create("X");
    Gex_LitStringSBCS* second = Gex_LitStringSBCS::create("X");
    EXPECT_NE(first, second);
    EXPECT_EQ(first->genName(), "QYZLIT-1");
    EXPECT_EQ(second->genName(), "QYZLIT-2");
    // One literal of each other kind moves all four counters on, so the checks after the next run
    // show that each one restarts.
    Gex_LitNumeric::create("1");
    Gex_LitStringDBCS::create("\x82\x61");
    Gex_LitStringMixed::create("A\x82\x61", true);

    // The literals of the ended run are gone, so first and second must not be used below.
    run_.nextRun();
    EXPECT_EQ(Gex_Literal::list_pAll.count, 0);
    EXPECT_EQ(Gex_LitStringSBCS::create("X")->genName(), "QYZLIT-1");
    EXPECT_EQ(Gex_LitNumeric::create("1")->genName(), "QYZNUM-1");
    EXPECT_EQ(Gex_LitStringDBCS::create("\x82\x61")->genName(), "QYZDBC-1");
    EXPECT_EQ(Gex_LitStringMixed::create("A\x82\x61", true)->genName(), "QYZMIX-1");
}

TEST_F(Literals, DoubleByteLiteralIsBracketed) {
    Gex_LitStringDBCS* literal = Gex_LitStringDBCS::create("\x82\x61\x82\x62");
    // X'0E' and X'0F' are put around the pairs, making 6 bytes of text, but length and bytes count
    // just the 4 bytes between them. The full name is the generated name here, not quoted text.
    EXPECT_EQ(literal->text, "\x0E\x82\x61\x82\x62\x0F");
    EXPECT_EQ(literal->length, 4u);
    EXPECT_EQ(literal->genName(), "QYZDBC-1");
    EXPECT_EQ(literal->genFullName(), "QYZDBC-1");
    EXPECT_EQ(literal->symbolType(), SymLitDbcs);
    EXPECT_EQ(literal->dataType(), TypeDBCS);
    EXPECT_EQ(literal->bytes(), 4u);
}

TEST_F(Literals, MixedLiteralCountsShiftBytesWhenAsked) {
    // The string is split before B because B is a hex digit and would otherwise be read as part of
    // the escape \x61. With the two shift bytes the length is 6, without them 4.
    Gex_LitStringMixed* counted = Gex_LitStringMixed::create("A\x82\x61" "B", true);
    Gex_LitStringMixed* uncounted = Gex_LitStringMixed::create("A\x82\x61" "B", false);
    EXPECT_EQ(counted->text, "A\x0E\x82\x61\x0F" "B");
    EXPECT_EQ(counted->length, 6u);
    EXPECT_EQ(uncounted->length, 4u);
    EXPECT_EQ(counted->genName(), "QYZMIX-1");
    EXPECT_EQ(uncounted->genName(), "QYZMIX-2");
    EXPECT_EQ(counted->genFullName(), "QYZMIX-1");
    EXPECT_EQ(counted->symbolType(), SymLitMixed);
    EXPECT_EQ(counted->dataType(), TypeMIX);
}

TEST_F(Literals, QuotationMarkInsideADoubleByteRunIsAnOrdinaryByte) {
    // X'82' and the mark form one double-byte character of 2 bytes, or 4 with the shift bytes.
    // Outside such a run two marks count as one character.
    EXPECT_EQ(Gex_LitString::stringLength("\x0E\x82\"\x0F", false), 2u);
    EXPECT_EQ(Gex_LitString::stringLength("\x0E\x82\"\x0F", true), 4u);
    EXPECT_EQ(Gex_LitString::stringLength("\"\"", false), 1u);
}

TEST_F(Literals, EveryLiteralIsListedWithItsKindAndDeletedAtTheEnd) {
    Gex_LitNumeric::create("5");
    Gex_LitStringSBCS::create("A");
    Gex_LitStringDBCS::create("\x82\x61");
    Gex_LitStringMixed::create("B", false);
    // The lists are nested: a string literal stands in the list of its own class, in that of
    // Gex_LitString and in that of Gex_Literal, which also holds the numeric one. Hence 4, 3 and
    // 1.
    EXPECT_EQ(Gex_Literal::list_pAll.count, 4);
    EXPECT_EQ(Gex_LitString::list_pAll.count, 3);
    EXPECT_EQ(Gex_LitNumeric::list_pAll.count, 1);
    EXPECT_EQ(Gex_LitStringSBCS::list_pAll.count, 1);
    EXPECT_EQ(Gex_LitStringDBCS::list_pAll.count, 1);
    EXPECT_EQ(Gex_LitStringMixed::list_pAll.count, 1);
    EXPECT_EQ(Gex_Symbol::symbolList().count, 4);

    // The stored references survive a rebuild after the naming pass.
    Gex_Symbol::rebuildGenFullNames();
    auto* sbcs = objectOf<Gex_LitStringSBCS>(Gex_LitStringSBCS::list_pAll.first);
    EXPECT_EQ(sbcs->genFullName(), "\"A\"");

    // Deleting through the base class must also empty the lists of the derived classes, or they
    // would keep nodes of deleted literals. The pointer sbcs is invalid from here on.
    Gex_Literal::deleteAll();
    for (const sequence* list : {&Gex_Literal::list_pAll, &Gex_LitString::list_pAll, &Gex_LitNumeric::list_pAll,
                                 &Gex_LitStringSBCS::list_pAll, &Gex_LitStringDBCS::list_pAll,
                                 &Gex_LitStringMixed::list_pAll}) {
        EXPECT_EQ(list->count, 0);
        EXPECT_EQ(list->first, nullptr);
    }
}
