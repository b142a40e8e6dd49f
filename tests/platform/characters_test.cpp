#include "platform/characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/astring.h"

namespace {

// Shift-JIS (IBM943) lead bytes: X'81'-X'9F' and X'E0'-X'FC'.
class ShiftJisCharacters : public ::testing::Test {
protected:
    void SetUp() override {
        const platform::LeadByteRange ranges[] = {{0x81, 0x9F}, {0xE0, 0xFC}};
        platform::setLeadByteRanges(ranges, 2);
    }
    void TearDown() override { platform::setLeadByteRanges(nullptr, 0); }
};

std::vector<std::size_t> lengths(std::string_view text) {
    std::vector<std::size_t> result;
    for (platform::Character c : platform::Characters(text)) result.push_back(c.length);
    return result;
}

// 顧客名 in Shift-JIS: every trail byte (DA, 71 'q', BC) stays with its lead byte.
const std::string kKokyakumei = "\x8C\xDA\x8B\x71\x96\xBC";
// 東京都: trail bytes 'H', 'B' and 's'.
const std::string kTokyoto = "\x93\x8C\x8B\x9E\x93\x73";

TEST_F(ShiftJisCharacters, TrailBytesAmongTheLettersStayWithTheirLeadByte) {
    struct Case {
        std::string text;
        std::vector<std::size_t> lengths;
    };
    const Case cases[] = {
        {kKokyakumei, {2, 2, 2}},
        {kTokyoto, {2, 2, 2}},
        {"A" + kKokyakumei.substr(0, 2) + "b", {1, 2, 1}},
        {"\x8C", {1}},  // a lead byte that ends the text stands alone
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(lengths(c.text), c.lengths) << c.text;
    EXPECT_TRUE(platform::holdsDoubleByte(kTokyoto));
    EXPECT_FALSE(platform::holdsDoubleByte("qHBs"));
    EXPECT_EQ(platform::characterCount("A" + kTokyoto), 4u);
}

TEST_F(ShiftJisCharacters, CutsOnlyBetweenCharacters) {
    const std::string text = "A" + kKokyakumei;  // characters end at bytes 1, 3, 5, 7
    EXPECT_EQ(platform::wholeCharactersWithin(text, 0), 0u);
    EXPECT_EQ(platform::wholeCharactersWithin(text, 2), 1u);
    EXPECT_EQ(platform::wholeCharactersWithin(text, 3), 3u);
    EXPECT_EQ(platform::wholeCharactersWithin(text, 6), 5u);
    EXPECT_EQ(platform::wholeCharactersWithin(text, 99), 7u);
}

// On the host a shift-out and a shift-in stand around each double-byte run: "A顧客名" is 9 bytes
// there, "顧A客" 9 (two runs).
TEST_F(ShiftJisCharacters, HostLengthsCountTheShiftCodesOfEachRun) {
    const std::string text = "A" + kKokyakumei;
    const std::string twoRuns = kKokyakumei.substr(0, 2) + "A" + kKokyakumei.substr(2, 2);
    EXPECT_EQ(platform::lengthWithShiftCodes(text), 9u);
    EXPECT_EQ(platform::lengthWithShiftCodes(twoRuns), 9u);
    EXPECT_EQ(platform::lengthWithShiftCodes("ABC"), 3u);
    struct Case {
        const std::string& text;
        std::size_t bytes, cut;  // the host width, and where the text is cut for it
    };
    const Case cases[] = {
        {text, 1, 1}, {text, 4, 1}, {text, 5, 3}, {text, 6, 3}, {text, 7, 5}, {text, 8, 5}, {text, 9, 7},
        {twoRuns, 3, 0}, {twoRuns, 4, 2}, {twoRuns, 5, 3}, {twoRuns, 8, 3}, {twoRuns, 9, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::wholeCharactersWithinOnHost(c.text, c.bytes), c.cut) << c.bytes;
}

// Upper-casing changes single-byte letters only: 顧客 keeps its trail byte 'q' (X'71').
TEST_F(ShiftJisCharacters, UpperCasingLeavesDoubleByteCharactersWhole) {
    EXPECT_EQ(AString(kKokyakumei.substr(0, 4)).upperCase(), AString(kKokyakumei.substr(0, 4)));
    EXPECT_EQ(AString("ab" + kTokyoto + "z").upperCase(), AString("AB" + kTokyoto + "Z"));
}

TEST(SingleByteCharacters, EveryByteIsACharacterWithoutLeadBytes) {
    EXPECT_EQ(lengths("\x8C\xDA"), (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(AString("\x8Cq").upperCase(), AString("\x8CQ"));
}

}  // namespace
