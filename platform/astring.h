// AString: the text class of every library. Value semantics, a length of its own, and
// character positions counted from 1. Operations that take a start position treat 0 as 1;
// searches answer 0 when nothing is found.
#pragma once

#include <climits>
#include <cstddef>
#include <iosfwd>
#include <string>

// One-byte boolean of all interfaces.
using ABoolean = unsigned char;

// A character predicate for AString::strip.
class AStringTest {
public:
    explicit AStringTest(int (*predicate)(int));
    bool test(unsigned char c) const { return predicate_(c) != 0; }

private:
    int (*predicate_)(int);
};

class AString {
public:
    // The kind of the byte at a position, for double-byte aware callers.
    enum CharType { SBCS, DBCS1st, DBCS2nd };
    static constexpr unsigned kFromEnd = UINT_MAX;
    static constexpr unsigned kAll = UINT_MAX;

    AString() = default;
    AString(const char* text);
    AString(const std::string& text) : s_(text) {}
    AString(char c) : s_(1, c) {}
    AString(int n);
    AString(unsigned n);
    AString(long n);
    AString(unsigned long n);
    AString(long long n);
    AString(unsigned long long n);
    // `length` bytes from a buffer; where the buffer's text ends (a NUL byte, or no buffer
    // at all) the rest is filled with `pad`.
    AString(const void* buffer, unsigned length, char pad = ' ');

    AString& operator=(const char* text);
    AString& operator+=(const AString& other);
    AString& operator+=(const char* text);
    AString& operator+=(char c);

    unsigned length() const { return static_cast<unsigned>(s_.size()); }
    bool empty() const { return s_.empty(); }
    const char* c_str() const { return s_.c_str(); }
    const std::string& str() const { return s_; }

    // Position 1 is the first character; a position outside the string throws std::out_of_range.
    char& operator[](unsigned position);
    char operator[](unsigned position) const;

    // The rest of the string from `start`.
    AString subString(unsigned start) const;
    // `length` characters from `start`, padded with `pad` where they lie past the end.
    AString plainSubString(unsigned start, unsigned length, char pad = ' ') const;
    // As plainSubString, but double-byte text padded with blanks gets double-byte blanks.
    AString subString(unsigned start, unsigned length, char pad = ' ') const;

    unsigned indexOf(char c, unsigned start = 1) const;
    unsigned indexOf(const AString& text, unsigned start = 1) const;
    unsigned indexOf(const char* text, unsigned start = 1) const;
    // Searches backwards from `start` (kFromEnd: from the last character).
    unsigned lastIndexOf(char c, unsigned start = kFromEnd) const;
    // Non-overlapping occurrences of a text from `start`.
    unsigned occurrencesOf(const char* text, unsigned length, unsigned start = 1) const;
    unsigned occurrencesOf(const AString& text, unsigned start = 1) const;
    // Whole-string match against a pattern: `anyChar` matches one character, `wildcard` any run.
    bool isLike(const char* pattern, unsigned length, char anyChar = '?', char wildcard = '*') const;
    bool isLike(const AString& pattern, char anyChar = '?', char wildcard = '*') const;

    // In place; each returns the string.
    AString& remove(unsigned start, unsigned count);
    AString& remove(unsigned start);
    // Inserts the text after position `index` (0: at the front), padding with `pad` when
    // `index` lies past the end.
    AString& insert(const char* text, unsigned length, unsigned index = 0, char pad = ' ');
    AString& insert(const AString& text, unsigned index = 0, char pad = ' ');
    // Overwrites from position `index`, padding with `pad` up to it when it lies past the end.
    AString& overlayWith(const char* text, unsigned length, unsigned index = 1, char pad = ' ');
    AString& overlayWith(const AString& text, unsigned index = 1, char pad = ' ');
    // Replaces up to `maxChanges` occurrences of a pattern found from `start`.
    AString& change(const char* pattern, unsigned patternLength, const char* replacement,
                    unsigned replacementLength, unsigned start = 1, unsigned maxChanges = kAll);
    AString& change(const AString& pattern, const AString& replacement, unsigned start = 1,
                    unsigned maxChanges = kAll);
    // Text on the left, padded or cut on the right to `length`.
    AString& leftJustify(unsigned length, char pad = ' ');
    // Text on the right, padded or cut on the left to `length`.
    AString& rightJustify(unsigned length, char pad = ' ');
    // Leading and trailing blanks.
    AString& strip();
    // `which`: 0 leading, 1 trailing, any other value both ends.
    AString& strip(const char* chars, unsigned count, int which);
    AString& strip(const AStringTest& test, int which);
    // Single-byte upper-casing of a-z.
    AString& upperCase();
    // Each byte as two upper-case hexadecimal digits.
    AString& c2x();
    // Decimal digits to the shortest big-endian binary form (at least one byte).
    AString& d2c();
    // Big-endian binary bytes to their unsigned decimal text.
    AString& c2d();

    static AString remove(const AString& source, unsigned start, unsigned count);
    // The n-th word (1-based) of blank-separated words; empty when there are fewer.
    AString word(unsigned n) const;
    unsigned numWords() const;

    // Queries.
    bool differsFrom(const char* text, unsigned length) const;
    int compare(const AString& other) const;  // unsigned bytes: -1, 0, 1
    bool includesDBCS() const;
    CharType charType(unsigned position) const;
    bool isDigits() const;

    friend bool operator==(const AString& a, const AString& b) { return a.s_ == b.s_; }
    friend bool operator==(const AString& a, const char* b) { return a.s_ == (b ? b : ""); }
    friend bool operator<(const AString& a, const AString& b) { return a.compare(b) < 0; }

private:
    std::string s_;
};

AString operator+(const AString& a, const AString& b);
AString operator+(const AString& a, const char* b);
AString operator+(const char* a, const AString& b);
AString operator+(const AString& a, char b);
std::ostream& operator<<(std::ostream& out, const AString& s);
