// AString::subString with padding: the one string operation that is the generator's own,
// because double-byte text padded with blanks must be padded with double-byte blanks.
#include "platform/astring.h"
#include "services/environment.h"

AString AString::subString(unsigned start, unsigned count, char pad) const {
    unsigned from = start == 0 ? 1 : start;
    unsigned available = from <= length() ? length() - from + 1 : 0;
    if (!empty() && includesDBCS() && available < count && pad == ' ') {
        AString result = subString(from);
        AString blank = Environment::asBytes(env.DbcsBlank());
        unsigned missing = count - available;
        for (; missing >= 2; missing -= 2) result += blank;
        // One byte cannot hold a double-byte blank: its first byte alone would start a
        // character without its second byte.
        if (missing == 1) result += ' ';
        return result;
    }
    return plainSubString(start, count, pad);
}
