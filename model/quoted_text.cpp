/*
 * Converts between plain text and the body of a quoted COBOL literal, doubling quotes one way and
 * undoubling them the other. Both directions run through one walk that passes over double-byte
 * characters, so a byte inside one that equals the quote is left alone.
 */
#include "services/quoted_text.h"

#include "platform/characters.h"
#include "platform/codepage.h"
#include "services/module.h"
#include "services/sosi.h"

namespace {
Module module("ZQNMBQTX", "A7");

// Walks the text, copying double-byte characters and shift-out/shift-in runs unchanged and
// handing every other byte position to `single`, which appends what the byte becomes and
// answers how many bytes it consumed.
template <class Single>
AString walk(const AString& text, Single single) {
    AString result;
    const unsigned n = text.length();
    bool inRun = false;
    for (unsigned p = 1; p <= n;) {
        const char c = text[p];
        // The shift bytes are copied too; a shift-in without a run before it changes nothing else.
        if (c == kShiftOut || c == kShiftIn) {
            inRun = c == kShiftOut;
            result += c;
            ++p;
        } else if (inRun) {
            result += c;
            ++p;
        } else if (p < n && text.charType(p) == AString::DBCS1st) {
            result += c;
            result += text[p + 1];
            p += 2;
        } else {
            // The callback must answer at least 1, or the loop would not advance. A lead byte in
            // the last position also lands here, having no second byte to copy.
            p += single(result, p);
        }
    }
    return result;
}
}  // namespace

// With an apostrophe as quote, it's becomes 'it''s'.
AString quotedLiteral(const AString& text, char quote) {
    AString body = walk(text, [&](AString& out, unsigned p) {
        out += text[p];
        if (text[p] == quote) out += quote;
        return 1u;
    });
    return AString(quote) + body + quote;
}

AString characterLiteral(unsigned char character, char quote) {
    const bool control = character < 0x20 || character == 0x7F;
    // Control characters and lone lead bytes are written in hexadecimal: 0x0A becomes X'0A'.
    if (!control && !platform::isLeadByte(character)) return quotedLiteral(AString(static_cast<char>(character)), quote);
    constexpr char kDigits[] = "0123456789ABCDEF";
    return AString("X") + quote + kDigits[character >> 4] + kDigits[character & 0xF] + quote;
}

AString quotedLiteralWithin(const AString& text, unsigned bytes, char quote) {
    const std::string& all = text.str();
    // The limit applies before quotes are doubled, so the literal itself may be longer.
    return quotedLiteral(AString(all.substr(0, platform::wholeCharactersWithin(all, bytes))), quote);
}

AString literalOrSpaces(const AString& text, char quote) {
    return text.empty() ? AString("SPACES") : quotedLiteral(text, quote);
}

AString literalContent(const AString& body, char quote) {
    return walk(body, [&](AString& out, unsigned p) {
        out += body[p];
        // A pair yields one quote; an unpaired quote is kept, so three in a row give two.
        return body[p] == quote && p < body.length() && body[p + 1] == quote ? 2u : 1u;
    });
}
