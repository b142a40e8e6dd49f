/*
 * Feeds a file to the parser through two alternating buffers and turns a byte position into a line
 * and column. Text older than both buffers survives only as a running count of line breaks and
 * columns, to which the kept pieces are added when a place is asked for.
 */
#include "workbench/reader/definition_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "workbench/reader/definition_error.h"

void TextPlace::pass(const char* begin, const char* end) {
    for (const char* at = begin; at < end;) {
        const void* lineBreak = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (lineBreak == nullptr) {
            column += static_cast<std::size_t>(end - at);
            return;
        }
        ++lineBreaks;
        column = 0;
        at = static_cast<const char*>(lineBreak) + 1;
    }
}

TextPlace TextPlace::before(std::string_view text, std::size_t byte) {
    TextPlace place;
    // The position counts from 1 and its own byte is not passed: for "a\nbc" and byte 4, three
    // bytes pass, giving one line break and column 1.
    const std::size_t end = byte == 0 ? 0 : std::min(byte - 1, text.size());
    place.pass(text.data(), text.data() + end);
    return place;
}

DefinitionText::DefinitionText(std::FILE* file, const std::string& path) : file_(file), path_(path) {
    buffers_[0] = std::make_unique<char[]>(kPieceBytes);
    buffers_[1] = std::make_unique<char[]>(kPieceBytes);
}

void DefinitionText::firstPiece(const char*& at, const char*& end) { read(current_, at, end); }

void DefinitionText::nextPiece(const char*& at, const char*& end) {
    const char* previous = buffers_[1 - current_].get();
    // The older piece must be counted before read() overwrites its buffer; on the first call its
    // size is 0 and nothing is counted.
    beforePrevious_.pass(previous, previous + previousSize_);
    previousSize_ = currentSize_;
    currentStart_ += currentSize_;
    currentSize_ = 0;
    current_ = 1 - current_;
    read(current_, at, end);
}

void DefinitionText::read(int buffer, const char*& at, const char*& end) {
    const std::size_t count = std::fread(buffers_[buffer].get(), 1, kPieceBytes, file_);
    if (count == 0 && std::ferror(file_)) throw DefinitionError(path_ + ": cannot be read: " + std::strerror(errno));
    currentSize_ = count;
    // A null position at the end of the file makes the iterator equal to a default-constructed
    // one.
    at = count == 0 ? nullptr : buffers_[buffer].get();
    end = count == 0 ? nullptr : at + count;
}

TextPlace DefinitionText::placeBefore(std::size_t byte) const {
    TextPlace place = beforePrevious_;
    const std::size_t previousStart = currentStart_ - previousSize_;
    const std::size_t end = byte == 0 ? 0 : std::min(byte - 1, bytesRead());
    if (end <= previousStart) return place;
    const char* previous = buffers_[1 - current_].get();
    place.pass(previous, previous + std::min(end - previousStart, previousSize_));
    // With pieces of 65536 bytes, a current start of 131072 and byte 131075, the whole previous
    // piece passes, then two bytes of the current one.
    if (end > currentStart_) {
        const char* current = buffers_[current_].get();
        place.pass(current, current + (end - currentStart_));
    }
    return place;
}
