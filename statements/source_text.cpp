#include "statements/source_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "services/condition.h"
#include "services/environment.h"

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
    const std::uint8_t* bytes = memory.span(address, extent, kWhat);
    return 1 + static_cast<std::uint32_t>(std::count(bytes, bytes + extent, '\r'));
}

AString getNextMLECLine(Module& module, const CallerMemory& memory, std::uint32_t address, std::uint32_t length,
                        std::uint32_t& offset) {
    const std::uint32_t extent = textExtent(memory, address, length);
    if (offset >= extent) {
        offset = extent;
        return AString();
    }
    const std::uint8_t* bytes = memory.span(address, extent, kWhat);
    std::uint32_t end = offset;
    while (end < extent && bytes[end] != '\r') {
        if (env.isDBCSChar(bytes[end])) {
            if (end + 1 >= extent) internalError(module, __LINE__, "Invalid DBCS string in getNextMLECLine");
            end += 2;
        } else {
            ++end;
        }
    }
    AString line(std::string(reinterpret_cast<const char*>(bytes + offset), end - offset));
    std::uint32_t next = end;
    if (next < extent) {
        ++next;                                               // the CR
        if (next < extent && bytes[next] == '\n') ++next;     // and the LF of a CR LF pair
    }
    offset = next;
    return line;
}
