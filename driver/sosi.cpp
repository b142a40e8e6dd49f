#include "services/sosi.h"

#include "platform/codepage.h"

namespace {
bool isLead(char byte) { return platform::isLeadByte(static_cast<unsigned char>(byte)); }
}  // namespace

// One pass over the text: every position the loop stands on starts a character (a single byte,
// or the first byte of a pair), so a lead byte there starts a double-byte character.
AString insertSOSI(const AString& text) {
    if (!platform::hasLeadBytes()) return text;  // no byte starts a double-byte character
    const unsigned n = text.length();
    bool anyLead = false;
    for (unsigned p = 1; p <= n && !anyLead; ++p) anyLead = isLead(text[p]);
    if (!anyLead) return text;
    AString result;
    // Appends the run of double-byte characters from p; a first byte in the last position
    // (a pair cut off at the end) is left for the single-byte step.
    auto copyRun = [&](unsigned& p) {
        while (p < n && isLead(text[p])) {
            result += text[p];
            result += text[p + 1];
            p += 2;
        }
    };
    for (unsigned p = 1; p <= n;) {
        if (!isLead(text[p]) || p == n) {
            result += text[p++];
        } else if (p > 1 && text[p - 1] == kShiftOut) {
            copyRun(p);
            if (p > n || text[p] != kShiftIn) result += kShiftIn;
        } else {
            result += kShiftOut;
            copyRun(p);
            result += kShiftIn;
        }
    }
    return result;
}
