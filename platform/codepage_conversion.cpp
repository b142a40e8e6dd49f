#include "platform/codepage_conversion.h"

#include <cerrno>
#include <iconv.h>
#include <utility>

namespace platform {

namespace {
// Closes the conversion descriptor on every way out.
class Converter {
public:
    Converter(const char* fromCode, const char* toCode) : cd_(iconv_open(toCode, fromCode)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t descriptor() const { return cd_; }

private:
    iconv_t cd_;
};

// One iconv step into the free room of out, growing out while the room is too small. A null
// input flushes the converter's shift state.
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
        if (errno != E2BIG) return false;  // EILSEQ: no counterpart; EINVAL: incomplete input
    }
}
}  // namespace

bool convertCodePage(const char* fromCode, const char* toCode, const char* in, std::size_t inLength,
                     std::string& out) {
    out.clear();
    Converter converter(fromCode, toCode);
    if (!converter.valid()) return false;
    std::string result(inLength * 2 + 16, '\0');
    std::size_t used = 0;
    char* inPtr = const_cast<char*>(in);  // iconv's interface is not const-correct
    std::size_t inLeft = inLength;
    if (!step(converter.descriptor(), &inPtr, &inLeft, result, used)) return false;
    if (!step(converter.descriptor(), nullptr, nullptr, result, used)) return false;
    result.resize(used);
    out = std::move(result);
    return true;
}

}  // namespace platform
