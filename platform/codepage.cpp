#include "platform/codepage.h"

#include <array>

namespace platform {
namespace {
std::array<bool, 256> leadBytes{};
bool anyLeadByte = false;
}

void setLeadByteRanges(const LeadByteRange* ranges, std::size_t count) {
    leadBytes.fill(false);
    anyLeadByte = false;
    for (std::size_t i = 0; i < count; ++i) {
        for (unsigned b = ranges[i].low; b <= ranges[i].high; ++b) leadBytes[b] = anyLeadByte = true;
    }
}

bool isLeadByte(unsigned char byte) { return leadBytes[byte]; }

bool hasLeadBytes() { return anyLeadByte; }

void mapCase(char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        // A double-byte character keeps both its bytes: its trail byte may be a letter's code.
        if (leadBytes[static_cast<unsigned char>(text[i])] && i + 1 < length) {
            ++i;
            continue;
        }
        if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
    }
}

}  // namespace platform
