#include "statements/source_text.h"

#include <algorithm>
#include <cstring>

namespace {
// The bytes of the text: up to the NUL or the given length, whichever comes first, and never
// beyond the image.
std::uint32_t textExtent(const CallerMemory& memory, std::uint32_t address, std::uint32_t length) {
    const std::uint32_t available = std::min(length, memory.size() - std::min(address, memory.size()));
    if (available == 0) return 0;
    const std::uint8_t* bytes = memory.span(address, available, "statement text");
    const void* nul = std::memchr(bytes, 0, available);
    return nul ? static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(nul) - bytes) : available;
}
}  // namespace

std::uint32_t sourceLineCount(const CallerMemory& memory, std::uint32_t address, std::uint32_t length) {
    const std::uint32_t extent = textExtent(memory, address, length);
    if (extent == 0) return 1;
    const std::uint8_t* bytes = memory.span(address, extent, "statement text");
    return 1 + static_cast<std::uint32_t>(std::count(bytes, bytes + extent, '\r'));
}
