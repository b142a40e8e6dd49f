// Conversion of text between two code pages, named as the C library's iconv names them
// ("IBM437", "IBM037", "IBM939", ...).
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Converts inLength bytes from one code page to the other into out. False, with out empty,
// when a code page is unknown or a byte sequence has no counterpart in the other code page
// (nothing is replaced or dropped). A code page that switches between single- and double-byte
// text with shift-out and shift-in bytes ends the output in its initial (single-byte) state.
bool convertCodePage(const char* fromCode, const char* toCode, const char* in, std::size_t inLength,
                     std::string& out);

}  // namespace platform
