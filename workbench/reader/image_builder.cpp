/*
 * Grows one byte vector into an image whose addresses are offsets from its start, so they stay
 * valid when the vector moves to new storage. Blocks are appended by allocate, which both add
 * methods use, and the put methods then write into blocks that already exist. A raw pointer from
 * at holds only until the next allocation, so each put method fetches its own.
 */
#include "workbench/reader/image_builder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {
constexpr std::uint32_t kReservedBytes = 16;
}

ImageBuilder::ImageBuilder() : image_(kReservedBytes, 0) {}

void ImageBuilder::reserve(std::size_t bytes) {
    image_.reserve(std::min<std::size_t>(bytes, std::numeric_limits<std::uint32_t>::max()));
}

std::uint32_t ImageBuilder::allocate(std::uint32_t size, std::uint32_t alignment) {
    std::uint64_t start = image_.size();
    // Rounds up to a multiple of the alignment: after 21 bytes, alignment 4 gives (21 + 3) / 4 * 4
    // = 24. The 64-bit start keeps this sum and the limit test below from wrapping.
    if (alignment > 1) start = (start + alignment - 1) / alignment * alignment;
    if (start + size > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("caller image would exceed 4 GiB");
    image_.resize(start + size, 0);
    return static_cast<std::uint32_t>(start);
}

std::uint32_t ImageBuilder::addText(const std::string& text) {
    std::uint32_t address = allocate(static_cast<std::uint32_t>(text.size() + 1), 1);
    // The closing NUL is the last byte of the zero-filled block.
    std::memcpy(image_.data() + address, text.data(), text.size());
    return address;
}

std::uint32_t ImageBuilder::addBytes(const void* data, std::uint32_t length) {
    std::uint32_t address = allocate(length, 1);
    if (length) std::memcpy(image_.data() + address, data, length);
    return address;
}

std::uint8_t* ImageBuilder::at(std::uint32_t address, std::uint32_t length) {
    // The address is tested before the subtraction, which would wrap for an address past the end.
    // In a 40-byte image, address 38 with length 4 fails because only 2 bytes remain.
    if (address < kReservedBytes || address > image_.size() || length > image_.size() - address)
        throw std::out_of_range("image builder write outside its allocated records");
    return image_.data() + address;
}

void ImageBuilder::putU8(std::uint32_t address, std::uint8_t value) { *at(address, 1) = value; }

void ImageBuilder::putU16(std::uint32_t address, std::uint16_t value) {
    std::uint8_t* p = at(address, 2);
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

void ImageBuilder::putU32(std::uint32_t address, std::uint32_t value) {
    std::uint8_t* p = at(address, 4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void ImageBuilder::putBytes(std::uint32_t address, const void* data, std::uint32_t length) {
    if (length) std::memcpy(at(address, length), data, length);
}

void ImageBuilder::putFixed(std::uint32_t address, const std::string& text, std::uint32_t width, char pad) {
    std::uint8_t* p = at(address, width);
    std::memset(p, static_cast<unsigned char>(pad), width);
    // A text of `width` bytes or more leaves neither padding nor a closing NUL.
    std::memcpy(p, text.data(), text.size() < width ? text.size() : width);
}
