// The byte buffer of a format module image. Offsets count from its first byte; numbers are
// stored in the target's byte order and texts in its code page. The buffer starts zero-filled,
// so that the alignment gaps between blocks are X'00' in every file written, and every store is
// checked against its end: a block that would pass it is reported, never written.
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
    void putU16(std::uint32_t offset, std::uint16_t value);
    void putU32(std::uint32_t offset, std::uint32_t value);
    // The text cut or padded with blanks to `width` characters, converted as single-byte text.
    void putText(std::uint32_t offset, const AString& text, std::uint32_t width);

private:
    std::vector<unsigned char> bytes_;
    AString owner_;
};

// The offset at which the next block or part of a map definition starts when the one before
// ends at x: x + (x mod 4). A multiple of 4 stays; anything else becomes even.
constexpr std::uint32_t nextBlockOffset(std::uint32_t x) { return x + x % 4; }

// A big-endian u32 read back from the image (the writers of the host and midrange targets).
std::uint32_t readU32BE(const unsigned char* p);
std::uint16_t readU16BE(const unsigned char* p);
