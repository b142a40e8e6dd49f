// The 4GL source text of a block as the caller hands it over: an address in the caller's
// image and a length, lines ended by CR, CR LF or LF, the whole ended by a NUL. Every line
// becomes a comment line of its own, so no line end is ever part of a line: an LF alone ends
// a line as a CR does, and a line end after a double-byte first byte ends the line there (the
// first byte then stands alone). Both the line count and the reading stop at the given length
// when no NUL comes before it, so a text without its NUL is never read past its end. A text
// whose address lies outside the image, or which runs off the image's end before its length or
// its NUL, raises CallerMemoryError; so does a null address (the callers deal with a block
// without text themselves).
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "platform/caller_memory.h"

class Module;

// The number of lines of a text: 1 plus its line ends (a CR, a CR LF pair, an LF alone) before
// its end; an empty text is 1 line.
std::uint32_t sourceLineCount(const CallerMemory& memory, std::uint32_t address, std::uint32_t length);

// The line of the text that starts at byte `offset`, without its line end; `offset` moves past
// the line end (the LF of a CR LF pair included). A double-byte first byte takes the next byte
// with it unless that byte is a line end. At the end of the text the offset stays there and the
// line is empty. A double-byte first byte as the text's last byte is the severe internal error
// of `module`.
AString getNextMLECLine(Module& module, const CallerMemory& memory, std::uint32_t address, std::uint32_t length,
                        std::uint32_t& offset);
