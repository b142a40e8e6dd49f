/*
 * Checks work variables that are planned in one pass and handed out in a second. During analysis
 * create() records which shapes, meaning size and decimals, are needed; createAll() turns the
 * records into variables; find() then returns them during generation. For numeric temporaries
 * zeroOutPerStmtCount() marks the start of a statement in both passes, so that statements can
 * share variables. Binary temporaries are told apart by an index the caller keeps, and result
 * temporaries by the shape asked for. The lists are static and the expected counts exact, so a
 * test needs them empty at its start.
 */
#include "model/temporaries.h"

#include <gtest/gtest.h>

#include "tests/model/item_fixture.h"

namespace {
using Temporaries = ItemRun;

// Positions count from one in the order the shapes were first recorded. The cast takes the list
// element itself as the record, without going through objectOf.
Gex_TempNumVarsHelper* shape(unsigned index) {
    return static_cast<Gex_TempNumVarsHelper*>(Gex_TempNumVarsHelper::list.elementAtPosition(static_cast<int>(index)));
}
}  // namespace

TEST_F(Temporaries, ShapesAreLimitedToEighteenDigits) {
    struct Case { unsigned long size, decimals; std::uint32_t limitedSize, limitedDecimals; };
    // Size is cut to 18 first, then decimals to what is left of 18. 20/3 becomes 18/0, 10/12
    // becomes 10/8 and 0/25 becomes 0/18, while 9/9 fits exactly and stays.
    const Case cases[] = {{20, 3, 18, 0}, {10, 12, 10, 8}, {5, 2, 5, 2}, {9, 9, 9, 9}, {0, 25, 0, 18}};
    unsigned position = 0;
    for (const Case& c : cases) {
        Gex_TempNumVarsHelper::create(c.size, c.decimals);
        Gex_TempNumVarsHelper* record = shape(++position);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->size, c.limitedSize) << c.size << "/" << c.decimals;
        EXPECT_EQ(record->decimals, c.limitedDecimals) << c.size << "/" << c.decimals;
        EXPECT_EQ(record->maxCount, 1u);
        EXPECT_EQ(record->perStmtCount, 1u);
    }
    // A shape that limits to one already recorded counts with it.
    Gex_TempNumVarsHelper::create(18, 0);
    // Still five records: 18/0 is the limited form of the first case, 20/3. No new statement was
    // begun, so both counts of that record rise to 2.
    EXPECT_EQ(Gex_TempNumVarsHelper::list.count, 5);
    EXPECT_EQ(shape(1)->perStmtCount, 2u);
    EXPECT_EQ(shape(1)->maxCount, 2u);
}

TEST_F(Temporaries, NumericTemporariesAreSharedBetweenStatements) {
    // Analysis: one statement needs one of S5-D2, the next two of them.
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    Gex_TempNumVarsHelper::create(5, 2);
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    Gex_TempNumVarsHelper::create(5, 2);
    Gex_TempNumVarsHelper::create(5, 2);
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    Gex_TempNumVarsHelper::create(5, 2);
    // The record keeps the highest need of a single statement, not the sum. Four requests in
    // statements of one, two and one give 2, and the last statement does not lower it.
    EXPECT_EQ(shape(1)->maxCount, 2u);
    Gex_TempNumVarsHelper::createAll();

    ASSERT_EQ(Gex_TempNumVars::list_pAll.count, 2);
    auto* first = objectOf<Gex_TempNumVars>(Gex_TempNumVars::list_pAll.first);
    auto* second = objectOf<Gex_TempNumVars>(Gex_TempNumVars::list_pAll.last);
    // The name is built from the running number within the shape, the size and the decimals.
    EXPECT_EQ(first->gexName(), "QYZTNUM-1-S5-D2");
    EXPECT_EQ(second->gexName(), "QYZTNUM-2-S5-D2");
    EXPECT_EQ(first->dataType(), TypeNUM);
    // A numeric temporary takes a byte per digit, size plus decimals: 5 + 2 = 7.
    EXPECT_EQ(first->bytes(), 7u);
    EXPECT_EQ(first->decimals(), 2u);
    EXPECT_EQ(first->size, 5u);
    EXPECT_EQ(first->symbolType(), SymSpecialWord);
    EXPECT_EQ(Gex_QyzWord::list_pAll.count, 2);

    // Generation asks again in the same order.
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    // Each find() within a statement moves on to the next variable of the shape. Without the reset
    // in between, the second statement would begin with the second variable.
    EXPECT_EQ(Gex_TempNumVars::find(5, 2), first);
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    EXPECT_EQ(Gex_TempNumVars::find(5, 2), first);
    EXPECT_EQ(Gex_TempNumVars::find(5, 2), second);
    EXPECT_EQ(Gex_TempNumVars::find(5, 2), nullptr);  // more than the analysis recorded
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    EXPECT_EQ(Gex_TempNumVars::find(5, 2), first);

    EXPECT_EQ(Gex_TempNumVars::find(6, 2), nullptr);  // a shape no statement recorded
}

TEST_F(Temporaries, FindLimitsTheShapeAsCreateDid) {
    Gex_TempNumVarsHelper::create(20, 3);
    Gex_TempNumVarsHelper::createAll();
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    Gex_TempNumVars* found = Gex_TempNumVars::find(20, 3);
    ASSERT_NE(found, nullptr);
    // Both passes turn 20/3 into 18/0. If find() looked for the shape as asked, it would miss the
    // variable create() had planned.
    EXPECT_EQ(found->gexName(), "QYZTNUM-1-S18-D0");
    EXPECT_EQ(found->bytes(), 18u);
}

TEST_F(Temporaries, BinaryTemporariesByIndex) {
    // Shape and index together identify a binary temporary. The third call repeats the first, so
    // four calls lead to three variables.
    Gex_TempVarsHelper::create(5, 0, 1);
    Gex_TempVarsHelper::create(5, 0, 2);
    Gex_TempVarsHelper::create(5, 0, 1);
    Gex_TempVarsHelper::create(30, 4, 1);  // limited to S18-D0
    Gex_TempVarsHelper::createAll();
    EXPECT_EQ(Gex_TempVarsHelper::list.count, 0);  // the records are consumed
    ASSERT_EQ(Gex_TempVars::list_pAll.count, 3);

    // find() takes the index by reference and moves it on, even when it finds nothing: two hits
    // and a miss take it from 1 to 4. Set it back to 1 before asking for another shape.
    unsigned long index = 1;
    Gex_TempVars* first = Gex_TempVars::find(5, 0, index);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gexName(), "QYZTMP-1-S5-D0");
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(first->dataType(), TypeBIN);
    // Five digits need 3 bytes in binary, as in the size table at the end; the 18 digits further
    // down need 8.
    EXPECT_EQ(first->bytes(), 3u);
    EXPECT_EQ(first->decimals(), 0u);
    EXPECT_EQ(Gex_TempVars::find(5, 0, index)->gexName(), "QYZTMP-2-S5-D0");
    EXPECT_EQ(Gex_TempVars::find(5, 0, index), nullptr);
    EXPECT_EQ(index, 4u);

    index = 1;
    Gex_TempVars* large = Gex_TempVars::find(30, 4, index);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->gexName(), "QYZTMP-1-S18-D0");
    EXPECT_EQ(large->bytes(), 8u);
}

TEST_F(Temporaries, ResultTemporariesKeepTheShapeAskedForInTheirName) {
    Gex_TempResultVars::create(30, 2);
    Gex_TempResultVars::create(30, 2);
    ASSERT_EQ(Gex_TempResultVars::list_pAll.count, 1);
    Gex_TempResultVars* result = Gex_TempResultVars::find(30, 2);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->gexName(), "QYZRES-S30-D2");
    EXPECT_EQ(result->genFullName(), "QYZRES-S30-D2");
    EXPECT_EQ(result->dataType(), TypeBIN);
    EXPECT_EQ(result->bytes(), 8u);
    EXPECT_EQ(result->decimals(), 0u);
    EXPECT_EQ(result->size, 30u);
    EXPECT_EQ(result->askedDecimals, 2u);
    EXPECT_EQ(result->limitedSize, 18u);
    // The lookup goes by the shape asked for. 30/2 is limited to 18/0 for its length, yet asking
    // for 18/0 does not find it.
    EXPECT_EQ(Gex_TempResultVars::find(18, 0), nullptr);

    Gex_TempResultVars::create(7, 2);
    // 7 + 2 is 9 digits, within the limit, so the decimals are kept and the length is 4 bytes.
    EXPECT_EQ(Gex_TempResultVars::find(7, 2)->bytes(), 4u);
    EXPECT_EQ(Gex_TempResultVars::find(7, 2)->decimals(), 2u);
}

TEST(BinarySizeClass, LengthFollowsTheTotalDigits) {
    struct Case { std::uint32_t digits, bytes; };
    // The cases sit on the edges where the length changes. Most steps are two digits wide, but 7
    // to 9 share 4 bytes, and from 16 digits on the length stays at 8, even for 40.
    const Case cases[] = {{0, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {9, 4}, {10, 5},
                          {11, 5}, {12, 6}, {13, 6}, {14, 7}, {15, 7}, {16, 8}, {18, 8}, {40, 8}};
    for (const Case& c : cases) EXPECT_EQ(binarySizeClass(c.digits), c.bytes) << c.digits;
}
