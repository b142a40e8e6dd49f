#include "driver/sosi.h"

namespace {
bool startsDoubleByte(const AString& text, unsigned position) {
    return text.charType(position) == AString::DBCS1st;
}
}  // namespace

AString insertSOSI(const AString& text) {
    const unsigned n = text.length();
    AString result;
    // Appends the run of double-byte characters from p; a first byte in the last position
    // (a pair cut off at the end) is left for the single-byte step.
    auto copyRun = [&](unsigned& p) {
        while (p < n && startsDoubleByte(text, p)) {
            result += text[p];
            result += text[p + 1];
            p += 2;
        }
    };
    for (unsigned p = 1; p <= n;) {
        if (!startsDoubleByte(text, p) || p == n) {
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
