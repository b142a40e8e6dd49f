#include "services/quoted_text.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace {
class QuotedText : public ::testing::Test {
protected:
    void SetUp() override {
        const platform::LeadByteRange ranges[] = {{0x81, 0x9F}};
        platform::setLeadByteRanges(ranges, 1);
    }
    void TearDown() override { platform::setLeadByteRanges(nullptr, 0); }
};
}  // namespace

TEST_F(QuotedText, DoublesEveryQuoteCharacterOutsideDoubleByteText) {
    struct Case { const char* text; char quote; const char* expected; };
    const Case cases[] = {
        {"ABC", '"', "\"ABC\""},
        {"", '"', "\"\""},
        {"SAY \"X\"", '"', "\"SAY \"\"X\"\"\""},
        {"IT'S", '\'', "'IT''S'"},
        {"IT'S", '"', "\"IT'S\""},
        // A quote byte inside a shift-out/shift-in run or as the second byte of a double-byte
        // character belongs to that character.
        {"A\x0E\x82\x22\x0F", '"', "\"A\x0E\x82\x22\x0F\""},
        {"\x82\x22" "\"", '"', "\"\x82\x22\"\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(quotedLiteral(c.text, c.quote), c.expected) << c.text;
}

// No COBOL literal is empty: an empty text is written as the figurative constant.
TEST_F(QuotedText, AnEmptyTextIsWrittenAsSpaces) {
    EXPECT_EQ(literalOrSpaces("", '"'), "SPACES");
    EXPECT_EQ(literalOrSpaces("PAY.DATA", '"'), "\"PAY.DATA\"");
    EXPECT_EQ(literalOrSpaces(" ", '"'), "\" \"");
}

TEST_F(QuotedText, ContentUndoesTheDoubling) {
    struct Case { const char* body; const char* content; };
    const Case cases[] = {
        {"ABC", "ABC"},
        {"A\"\"B\"\"", "A\"B\""},
        {"A\"B", "A\"B"},  // a lone quote stays one character
        {"\x0E\x82\x22\x22\x0F", "\x0E\x82\x22\x22\x0F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(literalContent(c.body, '"'), c.content) << c.body;
    }
    // A well-formed body comes back unchanged between quotes.
    EXPECT_EQ(quotedLiteral(literalContent("A\"\"B\"\"", '"'), '"'), "\"A\"\"B\"\"\"");
}
