// Lays the caller's records out in a 32-bit image, as the workbench hands them to a run:
// zero-filled records at 4-byte aligned addresses, texts NUL-terminated, addresses stored
// as 32-bit little-endian offsets. The first bytes stay unused so that no record sits at 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ImageBuilder {
public:
    ImageBuilder();

    // Room for an image of `bytes` bytes in all, so that it grows without copies up to there.
    void reserve(std::size_t bytes);
    // A zero-filled block of `size` bytes; returns its address.
    std::uint32_t allocate(std::uint32_t size, std::uint32_t alignment = 4);
    // A NUL-terminated copy of the text; returns its address.
    std::uint32_t addText(const std::string& text);
    // A copy of the bytes; returns their address.
    std::uint32_t addBytes(const void* data, std::uint32_t length);

    void putU8(std::uint32_t address, std::uint8_t value);
    void putU16(std::uint32_t address, std::uint16_t value);
    void putU32(std::uint32_t address, std::uint32_t value);
    void putBytes(std::uint32_t address, const void* data, std::uint32_t length);
    // A text in a fixed-width field: cut to `width`, the rest filled with `pad`.
    void putFixed(std::uint32_t address, const std::string& text, std::uint32_t width, char pad);

    std::uint32_t size() const { return static_cast<std::uint32_t>(image_.size()); }
    const std::vector<std::uint8_t>& image() const { return image_; }
    std::vector<std::uint8_t> take() { return std::move(image_); }

private:
    std::uint8_t* at(std::uint32_t address, std::uint32_t length);

    std::vector<std::uint8_t> image_;
};
