/*
 * Text is kept in a std::string that counts from 0, while callers count from 1, so a method
 * normally turns a start of 0 into 1, tests it against length() and only then subtracts 1 for the
 * call on s_. In the other direction npos becomes 0 and a found offset gains 1. The overloads that
 * take an AString pass its pointer and length on to the overload that does the work. Editing
 * methods change s_ in place and return the object for chaining, whereas substrings and words are
 * new strings. Lengths come from s_ and not from a terminator, so NUL bytes inside a text survive.
 */
#include "platform/astring.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "platform/characters.h"
#include "platform/codepage.h"

namespace {
// Callers subtract 1 from the result, which must therefore not be 0, or the unsigned offset would
// wrap round to the largest value.
unsigned firstPosition(unsigned start) { return start == 0 ? 1 : start; }

// The set is given by count and not by a terminator, so a NUL can be a member. A null set has no
// members.
bool inSet(const char* chars, unsigned count, char c) {
    return chars != nullptr && std::memchr(chars, c, count) != nullptr;
}
}  // namespace

AStringTest::AStringTest(int (*predicate)(int)) : predicate_(predicate) {}

// A null pointer gives the empty string, since std::string itself must not be built from null.
AString::AString(const char* text) : s_(text ? text : "") {}
// The integer types from int upwards have their own overloads, so that a number of one of these
// types is not an ambiguous choice between the others or taken for a character.
AString::AString(int n) : s_(std::to_string(n)) {}
AString::AString(unsigned n) : s_(std::to_string(n)) {}
AString::AString(long n) : s_(std::to_string(n)) {}
AString::AString(unsigned long n) : s_(std::to_string(n)) {}
AString::AString(long long n) : s_(std::to_string(n)) {}
AString::AString(unsigned long long n) : s_(std::to_string(n)) {}

// The string is filled with pad first and the text laid over its front, so the length is right
// even when the copy is short. With length 5 and a buffer holding AB and a NUL, the result is AB
// and three pads.
AString::AString(const void* buffer, unsigned length, char pad) : s_(length, pad) {
    if (buffer == nullptr) return;
    const char* bytes = static_cast<const char*>(buffer);
    // The search is bounded by length because the buffer need not hold a NUL; without one, all
    // length bytes are text.
    const void* nul = std::memchr(bytes, 0, length);
    std::size_t textLength = nul ? static_cast<const char*>(nul) - bytes : length;
    s_.replace(0, textLength, bytes, textLength);
}

AString& AString::operator=(const char* text) {
    s_ = text ? text : "";
    return *this;
}
AString& AString::operator+=(const AString& other) {
    s_ += other.s_;
    return *this;
}
// Null appends nothing, just as it stands for empty text in the constructor and the assignment.
AString& AString::operator+=(const char* text) {
    if (text) s_ += text;
    return *this;
}
AString& AString::operator+=(char c) {
    s_ += c;
    return *this;
}

// Position 0 is an error here and is not read as 1, as the searches do. The reference points into
// s_ and is lost when a later change moves or shortens the text.
char& AString::operator[](unsigned position) {
    if (position == 0 || position > length()) throw std::out_of_range("AString position " + std::to_string(position));
    return s_[position - 1];
}
char AString::operator[](unsigned position) const {
    if (position == 0 || position > length()) throw std::out_of_range("AString position " + std::to_string(position));
    return s_[position - 1];
}

AString AString::subString(unsigned start) const {
    start = firstPosition(start);
    // A start past the end gives an empty string; substr would throw for an offset beyond the
    // size.
    if (start > length()) return AString();
    return AString(s_.substr(start - 1));
}

// The result has exactly count characters: substr clips at the end of the text and resize fills
// up. From ABCD, start 3 and count 4 give CD and two pads; a start past the end gives pads only.
AString AString::plainSubString(unsigned start, unsigned count, char pad) const {
    start = firstPosition(start);
    std::string result;
    if (start <= length()) result = s_.substr(start - 1, count);
    result.resize(count, pad);
    return AString(result);
}

unsigned AString::indexOf(char c, unsigned start) const {
    start = firstPosition(start);
    if (start > length()) return 0;
    std::size_t at = s_.find(c, start - 1);
    return at == std::string::npos ? 0 : static_cast<unsigned>(at + 1);
}

unsigned AString::indexOf(const AString& text, unsigned start) const {
    start = firstPosition(start);
    // Empty text counts as not found, although std::string would find it at once at the start.
    if (text.empty() || start > length()) return 0;
    std::size_t at = s_.find(text.s_, start - 1);
    return at == std::string::npos ? 0 : static_cast<unsigned>(at + 1);
}

// Null goes through the AString constructor, becomes empty text and so answers 0.
unsigned AString::indexOf(const char* text, unsigned start) const { return indexOf(AString(text), start); }

// Here a start of 0 means that nothing lies before it and answers 0. A start past the end,
// kFromEnd included, is cut to the last character; the match may lie on the start position itself.
unsigned AString::lastIndexOf(char c, unsigned start) const {
    if (s_.empty() || start == 0) return 0;
    start = std::min(start, length());
    std::size_t at = s_.rfind(c, start - 1);
    return at == std::string::npos ? 0 : static_cast<unsigned>(at + 1);
}

unsigned AString::occurrencesOf(const char* text, unsigned count, unsigned start) const {
    start = firstPosition(start);
    if (text == nullptr || count == 0 || start > length()) return 0;
    std::string needle(text, count);
    unsigned found = 0;
    // The search goes on count bytes after a hit, so matches do not overlap: aa is found twice in
    // aaaa, not three times. A count of 0 was refused above because it would never move on.
    for (std::size_t at = s_.find(needle, start - 1); at != std::string::npos; at = s_.find(needle, at + count)) ++found;
    return found;
}

unsigned AString::occurrencesOf(const AString& text, unsigned start) const {
    return occurrencesOf(text.c_str(), text.length(), start);
}

bool AString::isLike(const char* pattern, unsigned count, char anyChar, char wildcard) const {
    // Iterative glob match with backtracking to the last wildcard.
    std::size_t t = 0, p = 0, starP = std::string::npos, starT = 0;
    // For abcb against a*b, the star is noted at b and the first b matches, but c is left over.
    // The match returns to the pattern's b with the star now covering b, then bc, until the last b
    // fits and both ends are reached.
    while (t < s_.size()) {
        // The wildcard is excluded here, so that a text character equal to it does not use it up
        // as an ordinary match.
        if (p < count && (pattern[p] == anyChar || pattern[p] == s_[t]) && pattern[p] != wildcard) {
            ++t;
            ++p;
        } else if (p < count && pattern[p] == wildcard) {
            // The wildcard first covers nothing. Only the latest one is remembered, since a later
            // wildcard can take up whatever an earlier one would have covered.
            starP = p++;
            starT = t;
        } else if (starP != std::string::npos) {
            // On a mismatch the last wildcard takes one more character and the pattern after it is
            // tried anew. starT only grows, so the loop ends.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < count && pattern[p] == wildcard) ++p;
    // Wildcards left at the end match nothing and were skipped; other pattern characters left over
    // make the match fail.
    return p == count;
}

bool AString::isLike(const AString& pattern, char anyChar, char wildcard) const {
    return isLike(pattern.c_str(), pattern.length(), anyChar, wildcard);
}

// erase clips count at the end of the text, which lets kAll mean the rest. A start past the end
// changes nothing.
AString& AString::remove(unsigned start, unsigned count) {
    start = firstPosition(start);
    if (start <= length()) s_.erase(start - 1, count);
    return *this;
}

AString& AString::remove(unsigned start) { return remove(start, kAll); }

// index is the number of characters that stay in front, so it needs no shift by 1. Null text
// inserts nothing, but the padding up to index is still added.
AString& AString::insert(const char* text, unsigned count, unsigned index, char pad) {
    if (index > length()) s_.append(index - length(), pad);
    s_.insert(index, text ? text : "", text ? count : 0);
    return *this;
}

AString& AString::insert(const AString& text, unsigned index, char pad) {
    return insert(text.c_str(), text.length(), index, pad);
}

// The text grows in two steps: pads up to the position, then room for the new bytes. XY laid on AB
// at 5 gives AB, two blanks and XY.
AString& AString::overlayWith(const char* text, unsigned count, unsigned index, char pad) {
    index = firstPosition(index);
    if (index - 1 > length()) s_.append(index - 1 - length(), pad);
    if (text == nullptr) return *this;
    // The added bytes are NULs only until the replace below, which covers them all.
    if (s_.size() < index - 1 + count) s_.resize(index - 1 + count);
    s_.replace(index - 1, count, text, count);
    return *this;
}

AString& AString::overlayWith(const AString& text, unsigned index, char pad) {
    return overlayWith(text.c_str(), text.length(), index, pad);
}

AString& AString::change(const char* pattern, unsigned patternLength, const char* replacement,
                         unsigned replacementLength, unsigned start, unsigned maxChanges) {
    start = firstPosition(start);
    if (pattern == nullptr || patternLength == 0 || start > length()) return *this;
    std::string from(pattern, patternLength);
    std::string to(replacement ? replacement : "", replacement ? replacementLength : 0);
    unsigned changes = 0;
    // The next search begins after the replacement, so text just put in is not changed again.
    // Turning a into aa in aba gives aabaa and ends, where a search from at would go on finding
    // the new a.
    for (std::size_t at = s_.find(from, start - 1); at != std::string::npos && changes < maxChanges;
         at = s_.find(from, at + to.size())) {
        s_.replace(at, from.size(), to);
        ++changes;
    }
    return *this;
}

AString& AString::change(const AString& pattern, const AString& replacement, unsigned start, unsigned maxChanges) {
    return change(pattern.c_str(), pattern.length(), replacement.c_str(), replacement.length(), start, maxChanges);
}

AString& AString::leftJustify(unsigned count, char pad) {
    s_.resize(count, pad);
    return *this;
}

AString& AString::rightJustify(unsigned count, char pad) {
    // The surplus goes from the left, so the last characters stay: ABCDE in 3 becomes CDE.
    if (s_.size() > count)
        s_.erase(0, s_.size() - count);
    else
        s_.insert(0, count - s_.size(), pad);
    return *this;
}

AString& AString::strip() { return strip(" ", 1, 2); }

AString& AString::strip(const char* chars, unsigned count, int which) {
    // The trailing end is cut first, so a text made up wholly of the characters is already empty
    // when the leading scan begins.
    if (which != 0) {
        std::size_t end = s_.size();
        while (end > 0 && inSet(chars, count, s_[end - 1])) --end;
        s_.erase(end);
    }
    if (which != 1) {
        std::size_t begin = 0;
        while (begin < s_.size() && inSet(chars, count, s_[begin])) ++begin;
        s_.erase(0, begin);
    }
    return *this;
}

// The cast to unsigned char gives the predicate values from 0 to 255, as the character functions
// of the C library require; a plain char could be negative.
AString& AString::strip(const AStringTest& test, int which) {
    if (which != 0) {
        std::size_t end = s_.size();
        while (end > 0 && test.test(static_cast<unsigned char>(s_[end - 1]))) --end;
        s_.erase(end);
    }
    if (which != 1) {
        std::size_t begin = 0;
        while (begin < s_.size() && test.test(static_cast<unsigned char>(s_[begin]))) ++begin;
        s_.erase(0, begin);
    }
    return *this;
}

AString& AString::upperCase() {
    platform::mapCase(s_.data(), s_.size());
    return *this;
}

AString& AString::c2x() {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(s_.size() * 2);
    for (unsigned char c : s_) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    s_ = hex;
    return *this;
}

// Characters other than digits are skipped, signs included. For 256 the first pass leaves quotient
// 1 and remainder 0, the second quotient nothing and remainder 1, giving the bytes 01 00.
AString& AString::d2c() {
    // Repeated division of the decimal digits by 256 gives the bytes from the low end.
    std::vector<int> digits;
    for (char c : s_)
        if (c >= '0' && c <= '9') digits.push_back(c - '0');
    std::string bytes;
    while (!digits.empty()) {
        std::vector<int> quotient;
        int remainder = 0;
        for (int d : digits) {
            remainder = remainder * 10 + d;
            // Leading zeros are not put into the quotient, so it shrinks to empty and ends the
            // outer loop.
            if (!quotient.empty() || remainder / 256) quotient.push_back(remainder / 256);
            remainder %= 256;
        }
        bytes.insert(bytes.begin(), static_cast<char>(remainder));
        digits.swap(quotient);
    }
    // Text without a digit gives one zero byte.
    if (bytes.empty()) bytes.assign(1, '\0');
    s_ = bytes;
    return *this;
}

AString& AString::c2d() {
    // Decimal digits kept least significant first; each byte multiplies by 256 and adds.
    std::vector<int> digits{0};
    for (unsigned char c : s_) {
        int carry = c;
        // The bytes 01 00 first give the digit 1. The second byte then makes 1 * 256 + 0 = 256,
        // which keeps 6 and carries 25, and the loop below adds 5 and 2.
        for (int& d : digits) {
            int v = d * 256 + carry;
            d = v % 10;
            carry = v / 10;
        }
        while (carry) {
            digits.push_back(carry % 10);
            carry /= 10;
        }
    }
    std::string text;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) text += static_cast<char>('0' + *it);
    // The starting 0 can remain as a leading digit and is cut off. A text of zeros, or an empty
    // string, gives a single 0.
    std::size_t firstNonZero = text.find_first_not_of('0');
    s_ = firstNonZero == std::string::npos ? "0" : text.substr(firstNonZero);
    return *this;
}

AString AString::remove(const AString& source, unsigned start, unsigned count) {
    AString copy(source);
    return copy.remove(start, count);
}

// Only blanks separate words, and a run of them counts as one separator. Word 0 is never met,
// since current is raised before the comparison, so it is empty.
AString AString::word(unsigned n) const {
    unsigned current = 0;
    std::size_t at = 0;
    while (at < s_.size()) {
        at = s_.find_first_not_of(' ', at);
        if (at == std::string::npos) break;
        std::size_t end = s_.find(' ', at);
        if (end == std::string::npos) end = s_.size();
        if (++current == n) return AString(s_.substr(at, end - at));
        at = end;
    }
    return AString();
}

// An empty answer from word marks the end, since a word found has at least one character. The text
// is scanned from the front for each word.
unsigned AString::numWords() const {
    unsigned count = 0;
    while (!word(count + 1).empty()) ++count;
    return count;
}

bool AString::differsFrom(const char* text, unsigned count) const {
    // With count 0 the text is not read, so it may then be null.
    return s_.size() != count || (count != 0 && std::memcmp(s_.data(), text, count) != 0);
}

int AString::compare(const AString& other) const {
    // std::string compares chars as unsigned bytes, so those from 0x80 up sort after ASCII. A text
    // that is the beginning of a longer one sorts before it.
    int c = s_.compare(other.s_);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool AString::includesDBCS() const { return platform::holdsDoubleByte(s_); }

// The text is walked from its start because a byte's kind depends on the pairs before it. Position
// 0 and positions past the end answer SBCS.
AString::CharType AString::charType(unsigned position) const {
    for (platform::Character c : platform::Characters(s_)) {
        const std::size_t first = c.at + 1;  // positions count from 1
        if (position < first) break;
        if (position >= first + c.length) continue;
        if (c.isDouble()) return position == first ? DBCS1st : DBCS2nd;
        // A lead byte that ends the text is a pair cut off: still the first byte of one.
        return platform::isCutOffPair(s_, c.at) ? DBCS1st : SBCS;
    }
    return SBCS;
}

bool AString::isDigits() const {
    return !s_.empty() && std::all_of(s_.begin(), s_.end(), [](char c) { return c >= '0' && c <= '9'; });
}

AString operator+(const AString& a, const AString& b) {
    AString r(a);
    return r += b;
}
AString operator+(const AString& a, const char* b) {
    AString r(a);
    return r += b;
}
AString operator+(const char* a, const AString& b) {
    AString r(a);
    return r += b;
}
AString operator+(const AString& a, char b) {
    AString r(a);
    return r += b;
}
std::ostream& operator<<(std::ostream& out, const AString& s) { return out << s.str(); }
