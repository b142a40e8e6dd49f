// The currency sign of the run and its class. The class of a character comes from the target's
// currency-class file, whose first line holds one class digit per character code: the
// character at position c + 1 is the class of the character whose code is c.
#include <cstring>

#include "services/files.h"
#include "services/quoted_text.h"
#include "services/target_conversion.h"
#include "services/task_set.h"

namespace {
constexpr int kClassLineLength = 256;

// The first character of the sign; a blank when the sign is empty.
char signCharacter(const AString& sign) { return sign.empty() ? ' ' : sign[1]; }

// The character in the target's code page (unchanged while conversion does not apply).
char inTargetCode(char c) {
    char converted = c;
    targetset(&converted, c, 1);
    return converted;
}

AString classOf(unsigned char code, const AString& fileName) {
    AString path;
    if (!findFileNoCnd(fileName, AString(), path)) return "1";
    InputFile file(path);
    if (!file.good()) return "1";
    char line[kClassLineLength + 1] = {};
    file.doGetline(line, sizeof line);
    file.close();
    std::size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\r') --length;  // a line ended by CR LF
    if (code < length) return AString(line[code]);
    return "1";
}
}  // namespace

std::int32_t TaskSet::currencySignSet() {
    if (currencyClass.empty()) {
        char c = signCharacter(currencySign);
        AString fileName;
        if (targetSystem() == SysDKWTXMR) {
            fileName = AString("ZQNCBLA") + ".CUR";
        } else {
            c = inTargetCode(c);
            fileName = AString("ZQNCBLE") + ".CUR";
        }
        currencyClass = classOf(static_cast<unsigned char>(c), fileName);
    }
    const char digit = currencyClass[1];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

AString TaskSet::currencySignString() {
    if (currencySignSet() == 3) {
        AString hex(inTargetCode(signCharacter(currencySign)));
        return AString("X\"") + hex.c2x() + "\"";
    }
    // The sign is the Control record's text: a quote as the sign is doubled inside the literal.
    return quotedLiteral(AString(signCharacter(currencySign)), '"');
}

AString TaskSet::currencySignPicture() {
    if (currencySignSet() == 1) return AString(signCharacter(currencySign));
    return "$";
}
