// The byte buffer of a format module image. Offsets count from its first byte; numbers are
// stored in the target's byte order and texts in its code page. The buffer starts zero-filled,
// so that the alignment gaps between blocks are X'00' in every file written, and every store is
// checked against its end: a block that would pass it is reported, never written. Every number
// is checked against the width of its field as well: the run-time reads the field as it is
// stored, so a value cut to the field would point it elsewhere without a word. The whole image
// is built before its file is opened, so a refused value leaves no file behind.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/astring.h"

class FormatImage {
public:
    // `size` bytes of X'00'; `owner` names the image (the map group) in the message of a store
    // past the end.
    FormatImage(std::uint32_t size, const AString& owner);

    std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }
    const unsigned char* data() const { return bytes_.data(); }

    // The n bytes from the offset, for a store; a range that passes the end is message 62
    // naming the owner.
    unsigned char* at(std::uint32_t offset, std::uint32_t n);

    void putByte(std::uint32_t offset, unsigned char byte);
    void putBytes(std::uint32_t offset, const void* bytes, std::uint32_t n);
    // A number in a field of one, two or four bytes; `field` names it in the message of a value
    // the field cannot hold (the group's definition passes a limit of the format module).
    void putU8(std::uint32_t offset, std::uint64_t value, const char* field);
    void putU16(std::uint32_t offset, std::uint64_t value, const char* field);
    void putU32(std::uint32_t offset, std::uint64_t value, const char* field);
    // The text cut or padded with blanks to `width` characters, converted as single-byte text.
    void putText(std::uint32_t offset, const AString& text, std::uint32_t width);

    // While it lives, the messages of refused values name the place as well (a map on a
    // device), after the owner.
    class Place {
    public:
        Place(FormatImage& image, const AString& place) : image_(image), outer_(image.place_) { image.place_ = place; }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        ~Place() { image_.place_ = outer_; }

    private:
        FormatImage& image_;
        AString outer_;
    };

private:
    // The value when it fits in `bytes` bytes; otherwise the severe message of a limit of the
    // format module, naming the owner, the place and the field.
    std::uint64_t checked(std::uint64_t value, unsigned bytes, const char* field) const;

    std::vector<unsigned char> bytes_;
    AString owner_;
    AString place_;
};

// The offset at which the next block or part of a map definition starts when the one before
// ends at x: x + (x mod 4). A multiple of 4 stays; anything else becomes even.
constexpr std::uint32_t nextBlockOffset(std::uint32_t x) { return x + x % 4; }

// A 0-based screen position for a 16-bit field of the image. One before the first position
// counts back from X'FFFF', as the run-time reads the field (a field at row 1, column 1 has its
// attribute byte there); one past the last stays whole, for the image to refuse.
constexpr std::uint64_t screenPosition(std::int64_t offset) {
    return offset < 0 ? static_cast<std::uint16_t>(offset) : static_cast<std::uint64_t>(offset);
}

// A big-endian u32 read back from the image (the writers of the host and midrange targets).
std::uint32_t readU32BE(const unsigned char* p);
std::uint16_t readU16BE(const unsigned char* p);
