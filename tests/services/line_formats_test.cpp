#include "services/line_formats.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/lead_bytes.h"

namespace {
// Splits a line the way the code generator does, all pieces at once; returns every piece and
// the last rest. Cutting one piece at a time gives the same.
std::vector<std::string> split(LineFormat& format, const std::string& text) {
    AString line(text);
    std::vector<std::string> out;
    format.splitPieces(line, [&](AString& piece) { out.push_back(piece.str()); });
    out.push_back(line.str());

    AString stepwise(text), piece;
    std::vector<std::string> steps;
    while (format.splitLine(stepwise, piece)) steps.push_back(piece.str());
    steps.push_back(stepwise.str());
    EXPECT_EQ(steps, out) << text;
    return out;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }
std::string letters(std::size_t n, char from = 'A') {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(from + i % 26);
    return s;
}
}  // namespace

TEST(CobolContinuation, ShortAndTrimmedLinesStayWhole) {
    std::string exact = blanks(11) + letters(61);
    EXPECT_EQ(split(cobolLineFormat, exact), (std::vector<std::string>{exact}));
    std::string padded = blanks(11) + letters(61) + blanks(8);
    EXPECT_EQ(split(cobolLineFormat, padded), (std::vector<std::string>{exact}));
    // Text from column 20 moves to column 12 and then fits.
    std::string late = blanks(19) + letters(60);
    EXPECT_EQ(split(cobolLineFormat, late), (std::vector<std::string>{blanks(11) + letters(60)}));
}

TEST(CobolContinuation, BreaksAtTheLastBlank) {
    // The last blank within columns 12 to 72 is in column 60; column 73 is not blank.
    std::string line = blanks(11) + letters(48) + " " + letters(20);
    ASSERT_EQ(line.size(), 80u);
    auto pieces = split(cobolLineFormat, line);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], line.substr(0, 59));
    EXPECT_EQ(pieces[1], blanks(11) + line.substr(59));
    EXPECT_EQ(pieces[1][11], ' ');
}

TEST(CobolContinuation, BreaksAfterColumn72AtABlankOrParenthesis) {
    std::string blankAt73 = blanks(11) + letters(61) + " " + letters(5);
    auto pieces = split(cobolLineFormat, blankAt73);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], blankAt73.substr(0, 72));
    EXPECT_EQ(pieces[1], blanks(11) + " " + letters(5));

    std::string parenAt72 = blanks(11) + letters(60) + "(" + letters(8);
    pieces = split(cobolLineFormat, parenAt72);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], parenAt72.substr(0, 72));
    EXPECT_EQ(pieces[1], blanks(11) + letters(8));
}

TEST(CobolContinuation, CommentLinesAreCutAfterColumn72) {
    std::string line = blanks(6) + "* " + letters(92);
    ASSERT_EQ(line.size(), 100u);
    auto pieces = split(cobolLineFormat, line);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], line.substr(0, 72));
    EXPECT_EQ(pieces[1], line.substr(0, 8) + line.substr(72));
}

// A comment line holds no literal: its quotation marks, apostrophes and "==" are text, and its
// cut adds no delimiter to the next line (a user ID of apostrophes in the options comment).
TEST(CobolContinuation, CommentLinesCutTheirQuotesAsText) {
    struct Case { const char* what; std::string text; };
    std::string apostrophes, quotes;
    for (int i = 0; i < 45; ++i) apostrophes += "A'", quotes += "A\"";
    const Case cases[] = {
        {"an apostrophe open at column 72", "USERID(" + apostrophes + ")"},
        {"a quotation mark open at column 72", "USERID(" + quotes + ")"},
        {"an apostrophe at column 72", letters(61) + "'" + letters(20)},
        {"a doubled apostrophe across column 72", letters(60) + "'''" + letters(20)},
        {"pseudo-text open at column 72", letters(50) + "==" + letters(40)},
    };
    for (const Case& c : cases) {
        const std::string line = blanks(6) + "*    " + c.text;
        auto pieces = split(cobolLineFormat, line);
        ASSERT_EQ(pieces.size(), 2u) << c.what;
        EXPECT_EQ(pieces[0], line.substr(0, 72)) << c.what;
        EXPECT_EQ(pieces[1], line.substr(0, 11) + line.substr(72)) << c.what;
    }
}

TEST(CobolContinuation, LongLiteralContinuesWithAQuoteInColumn12) {
    std::string line = blanks(11) + "\"" + letters(80) + "\".";
    auto pieces = split(cobolLineFormat, line);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], line.substr(0, 72));
    EXPECT_EQ(pieces[1], blanks(6) + "-" + blanks(4) + "\"" + line.substr(72));
    EXPECT_EQ(pieces[1][11], '"');
}

// A literal many lines long goes on over as many continuation lines, each with the quote in
// column 12 and the next 60 characters of the literal behind it.
TEST(CobolContinuation, LiteralOfManyLinesContinuesOnEveryLine) {
    const std::string literal = letters(590);
    const std::string continuation = blanks(6) + "-" + blanks(4) + "\"";
    std::vector<std::string> expected{blanks(11) + "\"" + literal.substr(0, 60)};
    for (std::size_t k = 1; k < 9; ++k) expected.push_back(continuation + literal.substr(60 * k, 60));
    expected.push_back(continuation + literal.substr(540) + "\".");
    EXPECT_EQ(split(cobolLineFormat, blanks(11) + "\"" + literal + "\"."), expected);
}

TEST(CobolContinuation, DoubledQuoteAtTheCutMovesToTheNextLine) {
    // The doubled quotation mark stands in columns 72 and 73.
    std::string line = blanks(11) + "\"" + letters(59) + "\"\"" + letters(10) + "\"";
    auto pieces = split(cobolLineFormat, line);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], blanks(11) + " " + line.substr(11, 60));
    EXPECT_EQ(pieces[0].size(), 72u);
    EXPECT_EQ(pieces[1], blanks(6) + "-" + blanks(4) + "\"" + "\"\"" + letters(10) + "\"");
}

TEST(CobolContinuation, LiteralAfterABlankBreaksAtTheBlank) {
    std::string line = blanks(11) + "MOVE \"" + letters(70) + "\" TO X";
    auto pieces = split(cobolLineFormat, line);
    ASSERT_EQ(pieces.size(), 3u);  // the literal itself is then continued
    EXPECT_EQ(pieces[0], blanks(11) + "MOVE");
    // The continued text first moves back to column 12, then the literal is cut at column 72.
    EXPECT_EQ(pieces[1], blanks(11) + "\"" + line.substr(17, 60));
    EXPECT_EQ(pieces[2], blanks(6) + "-" + blanks(4) + "\"" + line.substr(77));
}

TEST(FmwContinuation, LongLinesGoOnInColumn16) {
    std::string line = letters(100);
    auto pieces = split(fmwLineFormat, line);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], line.substr(0, 71) + "\xE7");
    EXPECT_EQ(pieces[1], std::string(15, '\x40') + line.substr(71));
    EXPECT_EQ(split(fmwLineFormat, letters(71)).size(), 1u);
    EXPECT_EQ(split(fmwLineFormat, letters(72)).size(), 2u);  // its last character moves on
}

// An FMW line is in the host code page, where double-byte characters stand only inside runs: a
// cut inside a run closes it with its shift-in in column 71 and opens it again in column 16;
// columns the characters that go on leave free are blanks before the literal's apostrophe (so
// its text stays whole), or before the continuation mark on a line that goes on from the one
// before.
TEST(FmwContinuation, DoubleByteRunsAreClosedInColumn71AndReopenedInColumn16) {
    const std::string so = "\x0E", si = "\x0F", mark = "\xE7", quote = "\x7D", pair = "\x45\x41";
    const std::string b15(15, '\x40');
    auto pairs = [&](int n) {
        std::string run;
        for (int i = 0; i < n; ++i) run += pair;
        return run;
    };
    // A statement's label and operation, its literal from column 16.
    const std::string dfld = std::string(9, '\x40') + "\xC4\xC6\xD3\xC4" + std::string(2, '\x40');
    struct Case { const char* what; std::string line; std::vector<std::string> pieces; };
    const std::vector<Case> cases = {
        {"a run that opens in column 69 goes on whole",
         dfld + quote + letters(52) + so + pairs(2) + si + quote,
         {dfld + std::string(3, '\x40') + quote + letters(52) + mark, b15 + so + pairs(2) + si + quote}},
        {"the literal's apostrophe, not a doubled one inside it",
         dfld + quote + letters(20) + quote + quote + letters(30) + so + pairs(2) + si + quote,
         {dfld + std::string(3, '\x40') + quote + letters(20) + quote + quote + letters(30) + mark,
          b15 + so + pairs(2) + si + quote}},
        {"a run whose character fills columns 69 and 70",
         dfld + quote + letters(51) + so + pairs(2) + si + quote,
         {dfld + quote + letters(51) + so + pair + si + mark, b15 + so + pair + si + quote}},
        {"a continued run fills the line to its shift-in in column 71", b15 + so + pairs(30) + si,
         {b15 + so + pairs(27) + si + mark, b15 + so + pairs(3) + si}},
        {"a run after a letter on a continuation line", b15 + "A" + so + pairs(30) + si,
         {b15 + "A" + so + pairs(26) + si + "\x40" + mark, b15 + so + pairs(4) + si}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(fmwLineFormat, c.line), c.pieces) << c.what;
}

TEST(LineStarts, PerFormat) {
    AString line("old");
    cobolLineFormat.startCommentLine(line);
    EXPECT_EQ(line, "      *");
    cobolLineFormat.startCodeLine(line);
    EXPECT_EQ(line, AString(blanks(11)));
    fmwLineFormat.startCommentLine(line);
    EXPECT_EQ(line, "*");
    ddsLineFormat.startCommentLine(line);
    EXPECT_EQ(line, "");
    EXPECT_TRUE(cobolLineFormat.isCommentLine("      * X"));
    EXPECT_FALSE(cobolLineFormat.isCommentLine("     *"));
    EXPECT_TRUE(fmwLineFormat.isCommentLine("*X"));
    EXPECT_FALSE(ddsLineFormat.isCommentLine("*X"));
}

TEST(LineTokens, DelimitedOutsideStringsAndParentheses) {
    sequence tokens;
    plainLineFormat.listTokensX(tokens, "A B(1, 2),'X Y' \"Q,R\"", " ,", 1);
    std::vector<std::string> out;
    for (seqnode* n = tokens.first; n; n = n->next) out.push_back(static_cast<StringNode*>(n)->value.str());
    deleteStrings(tokens);
    EXPECT_EQ(out, (std::vector<std::string>{"A", "B(1, 2)", "'X Y'", "\"Q,R\""}));
}

TEST(CobolContinuation, DoubleByteRunsAcrossColumn72) {
    const std::string so = "\x0E", si = "\x0F", k1 = "\x82\x61", k2 = "\x82\x62", k3 = "\x82\x63";
    // A shift-out in column 72 goes whole to the next line.
    std::string opensAt72 = blanks(11) + letters(60) + so + k1 + k2 + si + "X";
    auto pieces = split(cobolLineFormat, opensAt72);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], blanks(12) + letters(60));
    EXPECT_EQ(pieces[1], blanks(6) + "-" + blanks(4) + so + k1 + k2 + si + "X");

    // A character in columns 72 and 73: closed by a shift-in in column 72, reopened in column 12.
    std::string from72 = blanks(11) + letters(57) + so + k1 + k2 + k3 + si + "X";
    ASSERT_EQ(from72.find(k2), 71u);
    pieces = split(cobolLineFormat, from72);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], blanks(11) + letters(57) + so + k1 + si);
    EXPECT_EQ(pieces[1], blanks(6) + "-" + blanks(4) + so + k2 + k3 + si + "X");

    // A character in columns 71 and 72 moves to the next line.
    std::string from71 = blanks(11) + letters(56) + so + k1 + k2 + k3 + si + "X";
    ASSERT_EQ(from71.find(k2), 70u);
    pieces = split(cobolLineFormat, from71);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], blanks(12) + letters(56) + so + k1 + si);
    EXPECT_EQ(pieces[1], blanks(6) + "-" + blanks(4) + so + k2 + k3 + si + "X");
}

// Where the cut after column 72 would part a double-byte character or leave a shift-out with no
// character before its shift-in, the characters go on in the next line: blanks before the text
// bring the piece's end to column 72, a run open at the cut is closed there and reopened.
TEST(CobolContinuation, CutsBetweenWholeCharactersWithoutAnEmptyPair) {
    const std::string so = "\x0E", si = "\x0F", k1 = "\x82\x61", k2 = "\x82\x62", k3 = "\x82\x63";
    const std::string continued = blanks(6) + "-" + blanks(4);
    const std::string comment = blanks(6) + "* ";
    struct Case { const char* what; std::string line; std::vector<std::string> pieces; bool leadBytes; };
    const std::vector<Case> cases = {
        {"a shift-out in column 71 before a character in 72 and 73",
         blanks(11) + letters(59) + so + k1 + k2 + si + "X",
         {blanks(13) + letters(59), continued + so + k1 + k2 + si + "X"}, false},
        {"a shift-out in column 70 before a character in 71 and 72",
         blanks(11) + letters(58) + so + k1 + k2 + si + "X",
         {blanks(14) + letters(58), continued + so + k1 + k2 + si + "X"}, false},
        {"a comment line's run opening in column 71",
         comment + letters(62) + so + k1 + k2 + si + " END",
         {comment + blanks(2) + letters(62), comment + so + k1 + k2 + si + " END"}, false},
        {"a comment line's run across column 72",
         comment + letters(60) + so + k1 + k2 + k3 + si + " END",
         {comment + letters(60) + so + k1 + si, comment + so + k2 + k3 + si + " END"}, false},
        {"a literal's run across column 72",
         blanks(11) + "\"" + letters(55) + so + k1 + k2 + k3 + si + "\".",
         {blanks(12) + "\"" + letters(55) + so + k1 + si, continued + "\"" + so + k2 + k3 + si + "\"."}, false},
        {"a character without shift codes in columns 72 and 73",
         comment + letters(63) + k1 + "XYZ",
         {comment + blanks(1) + letters(63), comment + k1 + "XYZ"}, true},
    };
    LeadBytesInForce leadBytes;
    for (const Case& c : cases) {
        leadBytes.setWhen(c.leadBytes, {{0x81, 0x9F}});
        EXPECT_EQ(split(cobolLineFormat, c.line), c.pieces) << c.what;
    }
}
