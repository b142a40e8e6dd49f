#include "services/message_text.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "messages/message_module.h"
#include "services/run_statics.h"

namespace {
// Room for a message text of our own; the inserts get room of their own on top of it.
constexpr std::uint32_t kBufferLength = 256;
AString moduleName;
RunReset<AString> moduleNameForRun(moduleName);

// A buffer that holds the message text with every insert in full, so that a long insert (a
// deep folder, a long host variable) neither loses itself nor the rest of the message.
std::vector<char> messageBufferFor(const char* const* inserts, std::uint32_t count) {
    std::size_t length = kBufferLength;
    for (std::uint32_t i = 0; i < count; ++i)
        if (inserts[i] != nullptr) length += std::strlen(inserts[i]);
    return std::vector<char>(length, '\0');
}
}  // namespace

const AString& messageModuleName() { return moduleName; }
void setMessageModuleName(const AString& name) { moduleName = name; }

AString openMessageModule(const AString& language) {
    AString code = language;
    AString name = AString("ZQN") + "MS" + code.upperCase() + "31";
    std::string text = name.str();
    if (CmnMessageOpen(text.data()) != 0) name = AString("ZQN") + "MSE" + "31";
    setMessageModuleName(name);
    return name;
}

AString getMessageText(std::uint32_t number, const char* const* inserts, std::uint32_t count) {
    std::vector<char> name(moduleName.c_str(), moduleName.c_str() + moduleName.length() + 1);
    std::vector<char> buffer = messageBufferFor(inserts, count);
    unsigned long n = CmnMessageGet(number, name.data(), const_cast<char**>(inserts), count, buffer.data(),
                                    static_cast<unsigned long>(buffer.size()));
    if (n > 0) {
        if (n >= buffer.size()) n = buffer.size() - 1;
        buffer[n] = '\0';
        for (unsigned long i = n; i > 0 && (buffer[i - 1] == '\r' || buffer[i - 1] == '\n'); --i) buffer[i - 1] = '\0';
        return AString(buffer.data());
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
