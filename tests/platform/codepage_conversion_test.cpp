#include "platform/codepage_conversion.h"

#include <gtest/gtest.h>

#include <string>

using platform::convertCodePage;

namespace {
std::string convert(const char* from, const char* to, const std::string& in, bool& ok) {
    std::string out = "left over";
    ok = convertCodePage(from, to, in.data(), in.size(), out);
    return out;
}
}  // namespace

TEST(CodePageConversion, ConvertsBetweenWorkstationAndHostCodePages) {
    struct Case { const char* from; const char* to; std::string in; std::string out; };
    const Case cases[] = {
        {"IBM437", "IBM037", std::string("Y N0a\0", 6), std::string("\xE8\x40\xD5\xF0\x81\0", 6)},
        {"IBM037", "IBM437", "\xE8\x40\xC1\xF9", "Y A9"},
        {"IBM437", "IBM037", "", ""},
        // A stateful host code page: double-byte text between shift-out and shift-in, the
        // shift-in written when the input ends.
        {"IBM943", "IBM939", "A\x82\x78", "\xC1\x0E\x42\xE8\x0F"},
        {"IBM939", "IBM943", "\x0E\x42\xE8\x42\x60\x0F", "\x82\x78\x81\x7C"},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(convert(c.from, c.to, c.in, ok), c.out) << c.from << " " << c.in;
        EXPECT_TRUE(ok);
    }
}

TEST(CodePageConversion, FailsWithoutReplacingAnything) {
    struct Case { const char* from; const char* to; std::string in; };
    const Case cases[] = {
        {"NO-SUCH-CODEPAGE", "IBM037", "A"},
        {"IBM437", "NO-SUCH-CODEPAGE", "A"},
        {"IBM437", "IBM037", "A\xC4"},  // a box-drawing line has no counterpart in 037
        {"IBM943", "IBM939", "\x82"},   // a lead byte without its second byte
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(convert(c.from, c.to, c.in, ok), "") << c.from << " " << c.to;
        EXPECT_FALSE(ok);
    }
}

// A conversion is opened once and kept: one that failed part way, in the middle of double-byte
// text, leaves the next one in the initial state; the failure names the offset where it stopped.
TEST(CodePageConversion, AFailureLeavesTheNextConversionAsIfItWereTheFirst) {
    std::string out;
    std::size_t failedAt = 0;
    EXPECT_FALSE(convertCodePage("IBM943", "IBM939", "\x82\x78\x82", 3, out, &failedAt));
    EXPECT_EQ(failedAt, 2u);
    EXPECT_TRUE(convertCodePage("IBM943", "IBM939", "A\x82\x78", 3, out, &failedAt));
    EXPECT_EQ(out, "\xC1\x0E\x42\xE8\x0F");
    EXPECT_FALSE(convertCodePage("UTF-8", "NO-SUCH-CODEPAGE", "ab", 2, out, &failedAt));
    EXPECT_EQ(failedAt, 2u);
}

TEST(CodePageConversion, TextIsShownInUtf8WhateverItHolds) {
    EXPECT_EQ(platform::shownInUtf8("IBM437", "Ord\x82"), "Ordé");
    // A lead byte without its second byte stands for no character.
    EXPECT_EQ(platform::shownInUtf8("IBM943", "\x92\x8D\x95"), "注\xEF\xBF\xBD");
    EXPECT_EQ(platform::shownInUtf8("NO-SUCH-CODEPAGE", "a\x82"), "a\x82");
}
