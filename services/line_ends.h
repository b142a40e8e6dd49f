// The line ends of the texts a definition hands over as lines (4GL texts, prologs): a CR, a
// CR LF pair or an LF alone. Every reader of such lines ends them here, so that a text splits
// into the same lines wherever it is read and no line end stays inside a line.
#pragma once

#include <cstdint>

// The length of the line end that starts at `at` of the `size` bytes: 2 for CR LF, 1 for a CR or
// an LF alone, 0 when no line end stands there.
inline std::uint32_t lineEndAt(const char* bytes, std::uint32_t size, std::uint32_t at) {
    if (at >= size) return 0;
    if (bytes[at] == '\n') return 1;
    if (bytes[at] != '\r') return 0;
    return at + 1 < size && bytes[at + 1] == '\n' ? 2 : 1;
}
