#include "platform/codepage_conversion.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <utility>
#include <vector>

namespace platform {

namespace {
const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

// The conversions opened on this thread, each kept until the thread ends. A run meets a few
// pairs of code pages (its workstation and host code pages, UTF-8), so a short list serves.
class OpenConversions {
public:
    OpenConversions() = default;
    OpenConversions(const OpenConversions&) = delete;
    OpenConversions& operator=(const OpenConversions&) = delete;
    ~OpenConversions() {
        for (const Conversion& conversion : conversions_)
            if (conversion.cd != kNoDescriptor) iconv_close(conversion.cd);
    }

    // The descriptor from one code page to the other in its initial state; kNoDescriptor when
    // iconv knows either code page not (which is kept too, so it is not looked for again).
    iconv_t descriptor(const char* fromCode, const char* toCode) {
        for (const Conversion& conversion : conversions_)
            if (conversion.from == fromCode && conversion.to == toCode) return reset(conversion.cd);
        conversions_.push_back({fromCode, toCode, iconv_open(toCode, fromCode)});
        return conversions_.back().cd;
    }

private:
    struct Conversion {
        std::string from;
        std::string to;
        iconv_t cd;
    };

    // A conversion that failed part way may have been left in a shift state.
    static iconv_t reset(iconv_t cd) {
        if (cd != kNoDescriptor) iconv(cd, nullptr, nullptr, nullptr, nullptr);
        return cd;
    }

    std::vector<Conversion> conversions_;
};

iconv_t descriptorFor(const char* fromCode, const char* toCode) {
    thread_local OpenConversions open;
    return open.descriptor(fromCode, toCode);
}

// One iconv step into the free room of out, growing out while the room is too small. A null
// input flushes the converter's shift state. On failure errno tells why: EILSEQ, a sequence
// without counterpart; EINVAL, an incomplete sequence at the end of the input.
bool step(iconv_t cd, char** in, std::size_t* inLeft, std::string& out, std::size_t& used) {
    for (;;) {
        if (out.size() - used < 16) out.resize(out.size() * 2 + 16);
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        std::size_t result = iconv(cd, in, inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (result != static_cast<std::size_t>(-1)) {
            if (in == nullptr || *inLeft == 0) return true;
            continue;
        }
        if (errno != E2BIG) return false;
    }
}
}  // namespace

bool convertCodePage(const char* fromCode, const char* toCode, const char* in, std::size_t inLength,
                     std::string& out, std::size_t* failedAt) {
    const iconv_t cd = descriptorFor(fromCode, toCode);
    if (cd == kNoDescriptor) {
        out.clear();
        if (failedAt != nullptr) *failedAt = inLength;
        return false;
    }
    // The output goes straight into out, whose room a caller that converts text after text keeps.
    out.resize(inLength * 2 + 16);
    std::size_t used = 0;
    char* inPtr = const_cast<char*>(in);  // iconv's interface is not const-correct
    std::size_t inLeft = inLength;
    if (!step(cd, &inPtr, &inLeft, out, used) || !step(cd, nullptr, nullptr, out, used)) {
        out.clear();
        if (failedAt != nullptr) *failedAt = inLength - inLeft;
        return false;
    }
    out.resize(used);
    return true;
}

bool convertUtf8Faithfully(const char* toCode, const std::string& utf8, std::string& out, std::size_t* failedAt) {
    out.clear();
    std::string one, back;
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t end = at + 1;  // the character's continuation bytes are 10xxxxxx
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
        if (!convertCodePage("UTF-8", toCode, utf8.data() + at, end - at, one) ||
            !convertCodePage(toCode, "UTF-8", one.data(), one.size(), back) ||
            back.compare(0, std::string::npos, utf8, at, end - at) != 0) {
            out.clear();
            if (failedAt != nullptr) *failedAt = at;
            return false;
        }
        out += one;
        at = end;
    }
    return true;
}

std::string shownInUtf8(const char* fromCode, const std::string& in) {
    const iconv_t cd = descriptorFor(fromCode, "UTF-8");
    if (cd == kNoDescriptor) return in;
    std::string result(in.size() * 2 + 16, '\0');
    std::size_t used = 0;
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    while (!step(cd, &inPtr, &inLeft, result, used)) {
        // The byte that starts no character is shown as the replacement character.
        static const char kReplacement[] = "\xEF\xBF\xBD";
        result.replace(used, sizeof kReplacement - 1, kReplacement);
        used += sizeof kReplacement - 1;
        ++inPtr;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    step(cd, nullptr, nullptr, result, used);
    result.resize(used);
    return result;
}

std::size_t utf8SequenceAt(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80                  ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    for (std::size_t k = 1; k < length; ++k)
        if (at + k >= text.size() || (static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    return length;
}

std::string escapedByte(unsigned char byte) {
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
}

std::string withInvalidUtf8Escaped(const std::string& text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceAt(text, at);
        if (length == 0) {
            shown += escapedByte(static_cast<unsigned char>(text[at++]));
            continue;
        }
        shown.append(text, at, length);
        at += length;
    }
    return shown;
}

}  // namespace platform
