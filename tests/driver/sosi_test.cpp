/*
 * Checks that shift-out (0x0E) and shift-in (0x0F) codes end up in the right places around runs of
 * double-byte characters. The fixture sets the lead-byte range before each test and clears it
 * afterwards, because pairs can be told apart only by their first byte. The table cases compare a
 * text with its expected form, then feed the result back in, so a second pass must change nothing.
 */
#include "services/sosi.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace {
class ShiftCodes : public ::testing::Test {
protected:
    void SetUp() override {
        const platform::LeadByteRange ranges[] = {{0x81, 0x9F}};
        platform::setLeadByteRanges(ranges, 1);
    }
    void TearDown() override { platform::setLeadByteRanges(nullptr, 0); }
};
}  // namespace

TEST_F(ShiftCodes, BracketsEveryRunOnce) {
    struct Case { const char* text; const char* expected; };
    // Literals are split after a hex escape because C++ reads on through every hex digit that
    // follows: \x61C would be one escape. For 82 61 0F, insertSOSI closes its own run and keeps
    // the text's 0F, so two stand at the end.
    const Case cases[] = {
        {"", ""},
        {"ABC", "ABC"},
        {"AB\x82\x61" "C", "AB\x0E\x82\x61\x0F" "C"},
        {"\x82\x61\x82\x62\x82\x63", "\x0E\x82\x61\x82\x62\x82\x63\x0F"},
        {"\x82\x61" "A\x82\x62", "\x0E\x82\x61\x0F" "A\x0E\x82\x62\x0F"},
        {"\x0E\x82\x61\x0F" "A", "\x0E\x82\x61\x0F" "A"},
        {"\x0E\x82\x61" "A", "\x0E\x82\x61\x0F" "A"},
        {"\x0E\x82\x61", "\x0E\x82\x61\x0F"},
        {"\x82\x61\x0F", "\x0E\x82\x61\x0F\x0F"},
        // A second byte in the lead-byte range belongs to its pair, not to a new character.
        {"A\x82\x81\x82\x81" "B", "A\x0E\x82\x81\x82\x81\x0F" "B"},
        {"\x82\x81" "A\x81", "\x0E\x82\x81\x0F" "A\x81"},
    };
    for (const Case& c : cases) {
        AString result = insertSOSI(c.text);
        EXPECT_EQ(result, c.expected) << AString(c.text).c2x();
        EXPECT_EQ(insertSOSI(result), result) << "twice: " << AString(c.text).c2x();
    }
}

// Only runs the text opens itself are closed; other double-byte characters stay without shift codes.
TEST_F(ShiftCodes, ClosesOnlyTheRunsTheTextOpens) {
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"ABC", "ABC"},
        {"AB\x82\x61" "C", "AB\x82\x61" "C"},
        {"\x0E\x82\x61\x0F" "A", "\x0E\x82\x61\x0F" "A"},
        {"QZ\x0E\x82\x61\x82\x62", "QZ\x0E\x82\x61\x82\x62\x0F"},
        {"\x0E\x82\x61" "A\x82\x62", "\x0E\x82\x61\x0F" "A\x82\x62"},
        {"\x82\x61\x0E\x82\x62", "\x82\x61\x0E\x82\x62\x0F"},
    };
    for (const Case& c : cases) {
        AString result = closeOpenedRuns(c.text);
        EXPECT_EQ(result, c.expected) << AString(c.text).c2x();
        EXPECT_EQ(closeOpenedRuns(result), result) << "twice: " << AString(c.text).c2x();
    }
}

TEST_F(ShiftCodes, AFirstByteCutOffAtTheEndEnds) {
    // 0x82 has no second byte here, so it makes no pair and gets no shift codes.
    AString result = insertSOSI("AB\x82");
    EXPECT_EQ(result, "AB\x82");
}
