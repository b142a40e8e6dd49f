// The text of a definition file as the parser reads it: piece by piece from the file, so that a
// large definition is never held whole beside its parsed document. The piece being read and the
// one before it are kept, so that a syntax error can be placed by line and column.
#pragma once

#include <cstddef>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

// A line and a column of a text, as reading it up to a byte finds them.
struct TextPlace {
    std::size_t lineBreaks = 0;  // the line breaks before the byte
    std::size_t column = 0;      // the bytes after the last of them

    // Moves past the bytes.
    void pass(const char* begin, const char* end);
    // The place of the byte before which a syntax error was found, the parser's position
    // `byte` (from 1; 0 for none), in `text`.
    static TextPlace before(std::string_view text, std::size_t byte);
};

class DefinitionText {
public:
    // Reads the open file; `path` names it in an error.
    DefinitionText(std::FILE* file, const std::string& path);
    DefinitionText(const DefinitionText&) = delete;
    DefinitionText& operator=(const DefinitionText&) = delete;

    // The bytes of the text in order; the end iterator compares equal at the end of the file.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;

        Iterator() = default;
        explicit Iterator(DefinitionText& text) : text_(&text) { text_->firstPiece(at_, end_); }

        reference operator*() const { return *at_; }
        Iterator& operator++() {
            if (++at_ == end_) text_->nextPiece(at_, end_);
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        DefinitionText* text_ = nullptr;
        const char* at_ = nullptr;  // none at the end
        const char* end_ = nullptr;
    };

    // The bytes read so far.
    std::size_t bytesRead() const { return currentStart_ + currentSize_; }
    // As TextPlace::before, over what has been read: the parser has read at most one byte past
    // the error, which lies in the piece being read or the one before it.
    TextPlace placeBefore(std::size_t byte) const;

private:
    static constexpr std::size_t kPieceBytes = 65536;

    void firstPiece(const char*& at, const char*& end);
    void nextPiece(const char*& at, const char*& end);
    // Reads the next piece into the buffer `buffer`; sets at and end to it, or to none at the end.
    void read(int buffer, const char*& at, const char*& end);

    std::FILE* file_;
    const std::string& path_;
    std::unique_ptr<char[]> buffers_[2];
    int current_ = 0;                 // the buffer of the piece being read
    std::size_t currentStart_ = 0;    // its place in the text
    std::size_t currentSize_ = 0;
    std::size_t previousSize_ = 0;    // the piece before it, in the other buffer
    TextPlace beforePrevious_;        // the place of the start of the piece before
};
