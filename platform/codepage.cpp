#include "platform/codepage.h"

#include <array>

#include "platform/characters.h"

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
    // A double-byte character keeps both its bytes: its trail byte may be a letter's code.
    for (Character c : Characters(std::string_view(text, length))) {
        char& byte = text[c.at];
        if (!c.isDouble() && byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
    }
}

}  // namespace platform
