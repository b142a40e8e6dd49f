// The workstation code page as the platform sees it: which bytes start a double-byte
// character, and upper-casing by code page. The double-byte environment sets the lead-byte
// ranges from the caller's character-set record at the start of a run.
#pragma once

#include <cstddef>

namespace platform {

// Pairs of (low, high) lead-byte ranges, inclusive; an empty list means no double-byte text.
struct LeadByteRange {
    unsigned char low;
    unsigned char high;
};

void setLeadByteRanges(const LeadByteRange* ranges, std::size_t count);
bool isLeadByte(unsigned char byte);
// True when some byte starts a double-byte character: text can hold double-byte characters.
bool hasLeadBytes();

// Upper-cases the single-byte characters of the current code page in place (a-z; other bytes,
// and both bytes of every double-byte character, unchanged).
void mapCase(char* text, std::size_t length);

}  // namespace platform
