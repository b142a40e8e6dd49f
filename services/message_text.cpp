#include "services/message_text.h"

#include <cstdarg>
#include <vector>

#include "messages/message_module.h"
#include "services/run_statics.h"

namespace {
constexpr std::uint32_t kBufferLength = 256;
char messageBuffer[kBufferLength];
AString moduleName;
RunReset<AString> moduleNameForRun(moduleName);
}  // namespace

const AString& messageModuleName() { return moduleName; }
void setMessageModuleName(const AString& name) { moduleName = name; }

AString getMessageText(std::uint32_t number, const char* const* inserts, std::uint32_t count) {
    std::vector<char> name(moduleName.c_str(), moduleName.c_str() + moduleName.length() + 1);
    unsigned long n = CmnMessageGet(number, name.data(), const_cast<char**>(inserts), count, messageBuffer,
                                    kBufferLength);
    if (n > 0) {
        if (n >= kBufferLength) n = kBufferLength - 1;
        messageBuffer[n] = '\0';
        for (unsigned long i = n; i > 0 && (messageBuffer[i - 1] == '\r' || messageBuffer[i - 1] == '\n'); --i)
            messageBuffer[i - 1] = '\0';
        return AString(messageBuffer);
    }
    AString fallback = AString("WNQ.CG.000.e ") + AString(number) + ",";
    for (std::uint32_t i = 0; i < count; ++i) fallback += AString(" ") + inserts[i];
    return fallback;
}

AString GetMessageText(unsigned long number, ...) {
    const char* inserts[kMaxInserts];
    std::uint32_t count = 0;
    va_list args;
    va_start(args, number);
    while (count < kMaxInserts) {
        const char* text = va_arg(args, const char*);
        if (text == nullptr) break;
        inserts[count++] = text;
    }
    va_end(args);
    return getMessageText(static_cast<std::uint32_t>(number), inserts, count);
}
