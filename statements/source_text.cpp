#include "statements/source_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/characters.h"
#include "services/condition.h"
#include "services/line_ends.h"

namespace {
constexpr const char* kWhat = "statement text";

// The bytes of the text: up to the NUL or the given length, whichever comes first. The text
// must start inside the image and, until one of its two ends, stay inside it.
std::uint32_t textExtent(const CallerMemory& memory, std::uint32_t address, std::uint32_t length) {
    const std::uint32_t inImage = memory.size() - std::min(address, memory.size());
    const std::uint32_t available = std::min(length, inImage);
    const std::uint8_t* bytes = memory.span(address, available, kWhat);
    const void* nul = std::memchr(bytes, 0, available);
    if (nul) return static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(nul) - bytes);
    if (available < length) memory.span(address, length, kWhat);  // raises: the text leaves the image
    return available;
}
}  // namespace

std::uint32_t sourceLineCount(const CallerMemory& memory, std::uint32_t address, std::uint32_t length) {
    const std::uint32_t extent = textExtent(memory, address, length);
    if (extent == 0) return 1;
    const char* bytes = reinterpret_cast<const char*>(memory.span(address, extent, kWhat));
    std::uint32_t lines = 1;
    for (std::uint32_t at = 0; at < extent;) {
        const std::uint32_t end = lineEndAt(bytes, extent, at);
        lines += end != 0;
        at += end != 0 ? end : 1;
    }
    return lines;
}

AString getNextMLECLine(Module& module, const CallerMemory& memory, std::uint32_t address, std::uint32_t length,
                        std::uint32_t& offset) {
    const std::uint32_t extent = textExtent(memory, address, length);
    if (offset >= extent) {
        offset = extent;
        return AString();
    }
    const char* bytes = reinterpret_cast<const char*>(memory.span(address, extent, kWhat));
    std::uint32_t end = offset;
    const std::string_view text(bytes, extent);
    while (end < extent && lineEndAt(bytes, extent, end) == 0) {
        if (platform::isCutOffPair(text, end)) internalError(module, __LINE__, "Invalid DBCS string in getNextMLECLine");
        // A line end is never a second byte: it would reach the program inside a comment line.
        const std::size_t length = platform::characterLength(text, end);
        end += length == 2 && lineEndAt(bytes, extent, end + 1) != 0 ? 1 : static_cast<std::uint32_t>(length);
    }
    AString line(std::string(bytes + offset, end - offset));
    offset = end + lineEndAt(bytes, extent, end);
    return line;
}
