// The 4GL source text of a block as the caller hands it over: an address in the caller's
// image and a length, lines ended by CR or CR LF, the whole ended by a NUL. Both the line
// count and the reading stop at the given length when no NUL comes before it, so a text
// without its NUL is never read past its end.
#pragma once

#include <cstdint>

#include "platform/caller_memory.h"

// The number of lines of a text: 1 plus the CR bytes before its end; an empty text is 1 line.
std::uint32_t sourceLineCount(const CallerMemory& memory, std::uint32_t address, std::uint32_t length);
