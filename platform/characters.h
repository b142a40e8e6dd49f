// The one walk over a workstation text by characters: a byte that the run's lead-byte ranges
// mark starts a double-byte character together with the byte after it, whatever that trail
// byte is (trail bytes of Shift-JIS, GBK, Big5 and CP949 fall among the ASCII letters and
// punctuation). Every scan that tells single-byte from double-byte text walks through here, so
// that no scan takes a trail byte for a character of its own.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/codepage.h"

namespace platform {

// One character of a text: its first byte's index and its length in bytes (1 or 2).
struct Character {
    std::size_t at;
    std::size_t length;
    bool isDouble() const { return length == 2; }
};

// The length of the character that starts at `at`: 2 for a lead byte with a byte after it,
// else 1 (a lead byte that ends the text stands alone).
inline std::size_t characterLength(std::string_view text, std::size_t at) {
    return isLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// True when the byte at `at` is a lead byte that ends the text: a pair cut off, which
// characterLength takes as a character of one byte.
inline bool isCutOffPair(std::string_view text, std::size_t at) {
    return at + 1 == text.size() && isLeadByte(static_cast<unsigned char>(text[at]));
}

// `for (Character c : Characters(text))` visits each character in order.
class Characters {
public:
    explicit Characters(std::string_view text) : text_(text) {}

    class iterator {
    public:
        iterator(std::string_view text, std::size_t at) : text_(text), at_(at) {}
        Character operator*() const { return {at_, characterLength(text_, at_)}; }
        iterator& operator++() {
            at_ += characterLength(text_, at_);
            return *this;
        }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        std::string_view text_;
        std::size_t at_;
    };

    iterator begin() const { return {text_, 0}; }
    iterator end() const { return {text_, text_.size()}; }

private:
    std::string_view text_;
};

// True when the text holds a double-byte character.
inline bool holdsDoubleByte(std::string_view text) {
    for (Character c : Characters(text))
        if (c.isDouble()) return true;
    return false;
}

// The number of characters of the text.
inline std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for ([[maybe_unused]] Character c : Characters(text)) ++count;
    return count;
}

// The longest prefix of the text, in bytes, that holds whole characters and at most `bytes`
// bytes: where a text may be cut without splitting a double-byte character.
inline std::size_t wholeCharactersWithin(std::string_view text, std::size_t bytes) {
    std::size_t end = 0;
    for (Character c : Characters(text)) {
        if (c.at + c.length > bytes) break;
        end = c.at + c.length;
    }
    return end;
}

// The text's bytes once a shift-out byte stands before each run of double-byte characters and
// a shift-in byte after it: its length in a host program's line or field, where the shift codes
// take bytes of their own.
inline std::size_t lengthWithShiftCodes(std::string_view text) {
    std::size_t length = text.size();
    bool inRun = false;
    for (Character c : Characters(text)) {
        if (c.isDouble() && !inRun) length += 2;
        inRun = c.isDouble();
    }
    return length;
}

// The longest prefix of the text, in bytes, that holds whole characters and takes at most `bytes`
// bytes once its double-byte runs have their shift codes: where a text may be cut to fit a host
// field of that width.
inline std::size_t wholeCharactersWithinOnHost(std::string_view text, std::size_t bytes) {
    std::size_t end = 0, length = 0;
    bool inRun = false;
    for (Character c : Characters(text)) {
        // A double-byte character that opens a run brings its shift-out and the run's shift-in.
        const std::size_t grows = c.isDouble() ? (inRun ? 2 : 4) : 1;
        if (length + grows > bytes) break;
        length += grows;
        inRun = c.isDouble();
        end = c.at + c.length;
    }
    return end;
}

}  // namespace platform
