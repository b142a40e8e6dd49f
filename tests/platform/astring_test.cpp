/*
 * Checks a text class whose positions count from one and whose searches return 0 for "not found".
 * The tests go through reading, cutting and padding, editing, splitting into words, converting
 * between numbers and bytes, and comparing. Nearly all of them build a short text, make one call
 * and compare the result. Where a pattern is passed with a number after it, that number is the
 * pattern's length.
 */
#include "platform/astring.h"

#include <cctype>

#include <gtest/gtest.h>

TEST(AString, PositionsCountFromOne) {
    AString s("ABCABC");
    EXPECT_EQ(s[1], 'A');
    EXPECT_EQ(s[6], 'C');
    // Position 0 is no character, so it throws just like the position after the last. The searches
    // can therefore use 0 as their "nothing found" result.
    EXPECT_THROW(s[0], std::out_of_range);
    EXPECT_THROW(s[7], std::out_of_range);
    EXPECT_EQ(s.indexOf('B'), 2u);
    // The start position is included in the search and the result still counts from the front of
    // the text: from 3 on, the next B is at 5.
    EXPECT_EQ(s.indexOf('B', 3), 5u);
    EXPECT_EQ(s.indexOf('Z'), 0u);
    EXPECT_EQ(s.indexOf("CA"), 3u);
    EXPECT_EQ(s.indexOf("CA", 4), 0u);
    EXPECT_EQ(s.lastIndexOf('A'), 4u);
    // Here the position is where the search begins going backwards, so the A at 4 is passed over
    // and the one at 1 is found.
    EXPECT_EQ(s.lastIndexOf('A', 3), 1u);
    EXPECT_EQ(AString().lastIndexOf('A'), 0u);
    EXPECT_EQ(s.occurrencesOf("BC", 2), 2u);
    // The third argument is the start position. BC stands at 2 and 5, and only the second lies at
    // or after 3.
    EXPECT_EQ(s.occurrencesOf("BC", 2, 3), 1u);
    EXPECT_EQ(AString("AAAA").occurrencesOf("AA", 2), 2u);  // non-overlapping
}

TEST(AString, SubStringsPadPastTheEnd) {
    struct Case { const char* text; unsigned start, length; char pad; const char* expected; };
    // The result has the requested length even if the text runs out. From position 5 of ABCDEF two
    // letters are left, so two pads follow; from 9 nothing is left and the result is all padding.
    const Case cases[] = {
        {"ABCDEF", 2, 3, ' ', "BCD"},
        {"ABCDEF", 5, 4, ' ', "EF  "},
        {"ABCDEF", 9, 2, '*', "**"},
        {"ABC", 0, 2, ' ', "AB"},  // position 0 is taken as 1
        {"", 1, 3, '0', "000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AString(c.text).plainSubString(c.start, c.length, c.pad), c.expected) << c.text << " " << c.start;
        // Without double-byte text the padding form behaves the same.
        EXPECT_EQ(AString(c.text).subString(c.start, c.length, c.pad), c.expected) << c.text << " " << c.start;
    }
    EXPECT_EQ(AString("ABCDEF").subString(4), "DEF");
    // Without a length the rest of the text is taken and nothing is padded, so starting just past
    // the end gives an empty text.
    EXPECT_EQ(AString("ABCDEF").subString(7), "");
}

TEST(AString, BufferConstructionPadsWhereTheTextEnds) {
    // The zero byte ends the text although the buffer goes on. X, Y and Z are dropped and the
    // remaining four places are filled with the pad character.
    const char buffer[6] = {'A', 'B', '\0', 'X', 'Y', 'Z'};
    EXPECT_EQ(AString(buffer, 6, ' '), "AB    ");
    EXPECT_EQ(AString(nullptr, 3, '-'), "---");
    EXPECT_EQ(AString("ABCDEF", 4), "ABCD");
    EXPECT_EQ(AString(-42), "-42");
    // This value does not fit a signed 32-bit integer, so it shows that unsigned numbers are not
    // converted by way of a signed one.
    EXPECT_EQ(AString(4000000000u), "4000000000");
    EXPECT_EQ(AString('x'), "x");
}

TEST(AString, Justification) {
    EXPECT_EQ(AString("AB").leftJustify(4, '.'), "AB..");
    EXPECT_EQ(AString("ABCDEF").leftJustify(3, '.'), "ABC");
    EXPECT_EQ(AString("AB").rightJustify(5, ' '), "   AB");
    EXPECT_EQ(AString("ZQNSVFIL").rightJustify(5, ' '), "SVFIL");  // cuts on the left
    EXPECT_EQ(AString("H1").rightJustify(2, ' '), "H1");
}

TEST(AString, EditsInPlace) {
    EXPECT_EQ(AString("ABCDEF").remove(2, 3), "AEF");
    EXPECT_EQ(AString("ABCDEF").remove(4), "ABC");
    EXPECT_EQ(AString("ABC").remove(9, 1), "ABC");
    // The third argument is the position after which the text goes in, so 0 puts it in front. With
    // 5 on a text of three, two pads fill the gap first.
    EXPECT_EQ(AString("ABC").insert("xy", 2, 0), "xyABC");
    EXPECT_EQ(AString("ABC").insert("xy", 2, 1), "AxyBC");
    EXPECT_EQ(AString("ABC").insert("xy", 2, 5, '.'), "ABC..xy");
    EXPECT_EQ(AString("ABCDEF").overlayWith("xy", 2, 3), "ABxyEF");
    // An overlay replaces characters from the given position on and lengthens the text where it
    // runs over the end.
    EXPECT_EQ(AString("ABC").overlayWith("xyz", 3, 3), "ABxyz");
    EXPECT_EQ(AString("AB").overlayWith("x", 1, 5, '.'), "AB..x");
    EXPECT_EQ(AString("A-B-C-D").change("-", 1, "--", 2), "A--B--C--D");
    // The last two arguments are the start position and the number of changes. From position 3 the
    // next dash is the one at 4, and only that one is removed.
    EXPECT_EQ(AString("A-B-C-D").change("-", 1, "", 0, 3, 1), "A-BC-D");
    EXPECT_EQ(AString::remove(AString("ABCDEF"), 1, 2), "CDEF");
}

TEST(AString, StripAndWords) {
    EXPECT_EQ(AString("  A B  ").strip(), "A B");
    // The last argument picks the end to strip: 0 the front, 1 the back. Zeros at the other end
    // stay.
    EXPECT_EQ(AString("00120").strip("0", 1, 0), "120");
    EXPECT_EQ(AString("00120").strip("0", 1, 1), "0012");
    EXPECT_EQ(AString("  x9  ").strip(AStringTest(isspace), 0), "x9  ");
    AString line("  MOVE  A TO   B ");
    EXPECT_EQ(line.word(1), "MOVE");
    EXPECT_EQ(line.word(4), "B");
    EXPECT_EQ(line.word(5), "");
    EXPECT_EQ(line.numWords(), 4u);
}

TEST(AString, CaseAndConversions) {
    EXPECT_EQ(AString("Pay-01 \xE4x").upperCase(), "PAY-01 \xE4X");
    EXPECT_EQ(AString("\x01\xAF").c2x(), "01AF");
    // The length is passed because a plain literal would end at its zero byte. 256 is X'0100', two
    // bytes with the high one first, and "0" still gives one byte.
    EXPECT_EQ(AString("256").d2c(), AString(std::string("\x01\x00", 2)));
    EXPECT_EQ(AString("0").d2c(), AString(std::string("\0", 1)));
    EXPECT_EQ(AString(std::string("\x01\x00", 2)).c2d(), "256");
    EXPECT_EQ(AString("\xFF\xFF\xFF\xFF").c2d(), "4294967295");
    EXPECT_EQ(AString("4294967295").d2c(), "\xFF\xFF\xFF\xFF");
}

TEST(AString, QueriesAndOrder) {
    EXPECT_TRUE(AString("0123").isDigits());
    EXPECT_FALSE(AString("12A").isDigits());
    // An empty text does not count as digits, so callers need no separate check for it.
    EXPECT_FALSE(AString().isDigits());
    EXPECT_FALSE(AString("ABC").differsFrom("ABC", 3));
    EXPECT_TRUE(AString("ABC").differsFrom("ABCD", 4));
    EXPECT_TRUE(AString("ABC").differsFrom("ABD", 3));
    // Unsigned byte order: a byte above 127 sorts after the letters.
    EXPECT_EQ(AString("\xC1").compare(AString("Z")), 1);
    EXPECT_EQ(AString("AB").compare(AString("ABC")), -1);
    EXPECT_EQ(AString("AB").compare(AString("AB")), 0);
    struct Like { const char* text; const char* pattern; bool match; };
    // A star may stand for nothing, as in QYZ against QYZ*, while a question mark needs exactly
    // one character. For ABCBC against *BC the match must not settle on the first BC, since
    // letters would be left over.
    const Like likes[] = {
        {"QYZMSG01", "QYZ*", true}, {"QYZMSG01", "QYZ???01", true}, {"QYZ", "QYZ*", true},
        {"QY", "QYZ*", false},      {"ABC", "*B*", true},           {"ABC", "A?", false},
        {"ABCBC", "*BC", true},     {"", "*", true},
    };
    for (const Like& l : likes)
        EXPECT_EQ(AString(l.text).isLike(l.pattern, static_cast<unsigned>(strlen(l.pattern))), l.match)
            << l.text << " like " << l.pattern;
}
