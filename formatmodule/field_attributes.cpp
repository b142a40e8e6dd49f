/*
 * Gathers a map field's attributes into a set of typed values and writes it to the format image.
 * Both constructors go through set(), which keeps the presence flags, the highest type and the
 * value array in step. isEqual() compares sets by content, and write() stores a four-byte header
 * followed by the values up to the highest type.
 */
#include <algorithm>

#include "formatmodule/field_table.h"
#include "formatmodule/format_image.h"
#include "model/map_fields.h"
#include "services/module.h"
#include "services/target_conversion.h"

namespace {
Module module("ZQNMOBFA", "A2");

// The attribute types.
enum : unsigned {
    kBasic = 1,
    kHighlight = 2,
    kColour = 3,
    kCharacterSet = 4,
    kValidation = 5,
    kMixedText = 7,
    kOutline = 8,
};

// The basic field attribute byte.
constexpr unsigned char kProtected = 0x20;
constexpr unsigned char kSkip = 0x30;  // protected and numeric
constexpr unsigned char kNumeric = 0x10;
constexpr unsigned char kDark = 0x0C;
constexpr unsigned char kBright = 0x08;
constexpr unsigned char kDetectable = 0x04;
constexpr unsigned char kModified = 0x01;
constexpr unsigned char kDefaultBasic = 0x30;

constexpr unsigned char kNoHighlight = 4;
constexpr unsigned char kNoColour = 8;
constexpr unsigned char kDoubleByteSet = 0xF8;
constexpr unsigned char kMandatoryEntry = 0x02;
constexpr unsigned char kMandatoryFill = 0x04;
constexpr unsigned char kMixed = 0x01;
constexpr unsigned char kOutlineBox = 0x0F;

// Protection 1 and 3 win over isNumeric, and dark or bright over isDetectable, so the parts added
// share no bit. Protection 3, dark and modified give X'30' + X'0C' + X'01' = X'3D'.
unsigned char basicAttribute(const Gex_MapField& field) {
    unsigned char byte = field.protection == 1 ? kProtected : field.protection == 3 ? kSkip : field.isNumeric ? kNumeric : 0;
    if (field.intensity == 2)
        byte += kDark;
    else if (field.intensity == 3)
        byte += kBright;
    else if (field.isDetectable)
        byte += kDetectable;
    if (field.isModified) byte += kModified;
    return byte;
}

unsigned char codeOf(unsigned index) { return static_cast<unsigned char>(targetCodeTable()[index]); }
}  // namespace

FieldAttributes::FieldAttributes() { set(kBasic, kDefaultBasic); }

FieldAttributes::FieldAttributes(const Gex_MapField& field) {
    set(kBasic, basicAttribute(field));
    if (field.highlight != kNoHighlight) set(kHighlight, codeOf(kCodeHighlightBase + field.highlight));
    // The colour codes are found by counting on from kCodeTerminalEditTable: colour 1 reads the
    // table entry after it.
    if (field.colour != kNoColour) set(kColour, codeOf(kCodeTerminalEditTable + field.colour));
    if (field.dataType == TypeDBCS) set(kCharacterSet, kDoubleByteSet);
    const unsigned char validation =
        (field.mandatoryEntry ? kMandatoryEntry : 0) | (field.mandatoryFill ? kMandatoryFill : 0);
    if (validation != 0) set(kValidation, validation);
    if (field.dataType == TypeMIX) set(kMixedText, kMixed);
    if (field.outline != 0) set(kOutline, outlineBits(field.outline));
}

// Types 1 and 7 together give flags X'41' and count 7; the values between them stay 0 and are
// written too.
void FieldAttributes::set(unsigned type, unsigned char value) {
    flags_ |= static_cast<unsigned char>(1u << (type - 1));
    count_ = std::max(count_, static_cast<unsigned char>(type));
    values_[type - 1] = value;
}

// offset_ is left out, so a set already written still equals a new one with the same content.
bool FieldAttributes::isEqual(const FieldAttributes& other) const {
    return flags_ == other.flags_ && count_ == other.count_ && values_ == other.values_;
}

// Count 1 gives 5 + 1 = 6 bytes, count 7 gives 11 + 3 = 14.
std::uint32_t FieldAttributes::size() const { return count_ ? nextBlockOffset(count_ + 4u) : 0; }

std::uint32_t FieldAttributes::write(FormatImage& image, std::uint32_t at, std::uint32_t offset) {
    offset_ = offset;
    if (count_ == 0) return 0;
    image.putU16(at, 0, "attribute set header");
    image.putByte(at + 2, flags_);
    image.putByte(at + 3, count_);
    image.putBytes(at + 4, values_.data(), count_);
    return size();
}

// Only the low four bits are kept: X'13' becomes X'03'.
unsigned char outlineBits(unsigned char outline) {
    return outline == kOutlineBox ? kOutlineBox : static_cast<unsigned char>(outline & kOutlineBox);
}
