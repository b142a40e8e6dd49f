/*
 * Reads text out of the caller's record views: a fixed-width field is cut at its first zero byte,
 * and a prolog whose length or address is zero becomes empty text.
 */
#include "model/record_definition.h"

#include <cstring>

AString FixedFieldView::fixedText(std::uint32_t offset, std::uint32_t width, const char* field) const {
    const AString raw = bytes(offset, width, field);
    const std::string& text = raw.str();
    return AString(text.substr(0, ::strnlen(text.data(), text.size())));
}

AString RecordBodyView::prologText() const {
    const std::uint32_t length = u32(0, "prologLength");
    const std::uint32_t text = u32(4, "prolog");
    if (length == 0 || text == 0) return AString();
    return memory().bytes(text, length, "record body: prolog");
}
