#include "services/target_conversion.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/code_page_service.h"
#include "platform/characters.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/target_profile.h"
#include "services/task_set.h"

ABoolean targetConversionEnabled = true;

namespace {
Module module("ZQNMOCNV", "H3");

// A run that ended while the print-line builder had conversion off must not leave it off for
// the next run.
RunValue conversionForRun(targetConversionEnabled, true);

constexpr char kShiftOut = '\x0E';
constexpr char kShiftIn = '\x0F';
constexpr unsigned char kPositiveSign = 0x0C;
constexpr unsigned char kNegativeSign = 0x0D;

constexpr char kWorkstationCodes[kTargetCodeCount] = {
    'Y', 'N', 'N', 'C', 'M', 'D', 'N', ' ', 'L', 'T', 'L', 'R', 'N', '0', '1',
    'C', 'P', 'T', '2', '3', '1', '4', '5', '6', '7', '1', '2', '4', '\x0C', '\x0D'};
constexpr char kHostCodes[kTargetCodeCount] = {
    '\xE8', '\xD5', '\xD5', '\xC3', '\xD4', '\xC4', '\xD5', '\x40', '\xD3', '\xE3',
    '\xD3', '\xD9', '\xD5', '\xF0', '\xF1', '\xC3', '\xD7', '\xE3', '\xF2', '\xF3',
    '\xF1', '\xF4', '\xF5', '\xF6', '\xF7', '\xF1', '\xF2', '\xF4', '\x0C', '\x0D'};

// Code page 437 to code page 037: every character the two share goes to its counterpart; the
// bytes left on either side (box drawing, Greek and mathematical signs of 437; controls and
// Latin letters that 437 lacks in 037) are paired in ascending order, so that the table is
// one-to-one and can be reversed.
constexpr unsigned char kAsciiToEbcdic[256] = {
    0x00, 0x01, 0x02, 0x03, 0x37, 0x2D, 0x2E, 0x2F, 0x16, 0x05, 0x25, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,  // 00
    0x10, 0x11, 0x12, 0x13, 0x3C, 0x3D, 0x32, 0x26, 0x18, 0x19, 0x3F, 0x27, 0x1C, 0x1D, 0x1E, 0x1F,  // 10
    0x40, 0x5A, 0x7F, 0x7B, 0x5B, 0x6C, 0x50, 0x7D, 0x4D, 0x5D, 0x5C, 0x4E, 0x6B, 0x60, 0x4B, 0x61,  // 20
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0x7A, 0x5E, 0x4C, 0x7E, 0x6E, 0x6F,  // 30
    0x7C, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6,  // 40
    0xD7, 0xD8, 0xD9, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xBA, 0xE0, 0xBB, 0xB0, 0x6D,  // 50
    0x79, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96,  // 60
    0x97, 0x98, 0x99, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xC0, 0x4F, 0xD0, 0xA1, 0x07,  // 70
    0x68, 0xDC, 0x51, 0x42, 0x43, 0x44, 0x47, 0x48, 0x52, 0x53, 0x54, 0x57, 0x56, 0x58, 0x63, 0x67,  // 80
    0x71, 0x9C, 0x9E, 0xCB, 0xCC, 0xCD, 0xDB, 0xDD, 0xDF, 0xEC, 0xFC, 0x4A, 0xB1, 0xB2, 0x04, 0x06,  // 90
    0x45, 0x55, 0xCE, 0xDE, 0x49, 0x69, 0x9A, 0x9B, 0xAB, 0x08, 0x5F, 0xB8, 0xB7, 0xAA, 0x8A, 0x8B,  // A0
    0x09, 0x0A, 0x14, 0x15, 0x17, 0x1A, 0x1B, 0x20, 0x21, 0x22, 0x23, 0x24, 0x28, 0x29, 0x2A, 0x2B,  // B0
    0x2C, 0x30, 0x31, 0x33, 0x34, 0x35, 0x36, 0x38, 0x39, 0x3A, 0x3B, 0x3E, 0x46, 0x62, 0x64, 0x65,  // C0
    0x66, 0x6A, 0x70, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x80, 0x8C, 0x8D, 0x8E, 0x9D, 0x9F,  // D0
    0xAC, 0x59, 0xAD, 0xAE, 0xAF, 0xB4, 0xA0, 0xB5, 0xB6, 0xB9, 0xBC, 0xBD, 0xBE, 0xBF, 0xCA, 0xCF,  // E0
    0xDA, 0x8F, 0xEB, 0xED, 0xEE, 0xEF, 0xE1, 0xFA, 0x90, 0xFB, 0xB3, 0xFD, 0xFE, 0xEA, 0xFF, 0x41,  // F0
};

bool conversionApplies() { return targetConversionEnabled && runTarget().convertsCodePage; }

const ConversionSubject* innermostSubject = nullptr;
constexpr int kTextNotConvertedMessage = 94;
constexpr int kNoSuchConversionTable = 111;

// The conversion table the run names, as a message names it: a run that names none converts
// with the default table, whose code pages are named in its place.
AString tableNamed(const AString& name, const ConversionTable& table) {
    if (!name.empty()) return name;
    return AString("(none named: the default, ") + table.workstation + " to " + table.host + ")";
}

[[noreturn]] void conversionFailed(int site) {
    if (const ConversionSubject* subject = ConversionSubject::current()) {
        const AString& name = taskSet.convTableName;
        const ConversionTable* table = findConversionTable(name);
        if (table == nullptr) reportSevere(module, site, kNoSuchConversionTable, {subject->what(), name});
        reportSevere(module, site, kTextNotConvertedMessage, {subject->what(), tableNamed(name, *table)});
    }
    internalError(module, site, "Error converting string to target codepage");
}

// Copies src into dst up to and including its first X'00' within n bytes, clears the rest.
void copyToNul(char* dst, const char* src, unsigned n) {
    const void* nul = std::memchr(src, 0, n);
    unsigned copied = nul ? static_cast<unsigned>(static_cast<const char*>(nul) - src) + 1 : n;
    std::memmove(dst, src, copied);
    std::memset(dst + copied, 0, n - copied);
}

// One run of single-byte or double-byte text: copied, then converted in place.
void convertRun(char* dst, const char* src, unsigned n, ConversionFieldKind kind) {
    if (n == 0) return;
    copyToNul(dst, src, n);
    if (!convertField(taskSet.convTableName, kToTarget, kind, dst, n)) conversionFailed(__LINE__);
}

bool isBlankOrShiftOut(char c) { return c == ' ' || c == kShiftOut; }
bool isBlankOrShiftIn(char c) { return c == ' ' || c == kShiftIn; }

// Mixed text: single-byte runs as they are, each double-byte run between a shift-out and a
// shift-in, within `room` bytes of output. A blank or shift-out that ends the single-byte run
// before a double-byte run gives its place to the shift-out, and a blank or shift-in after the
// run is taken up by the shift-in. A double-byte run is cut to whole characters so that its
// shift-in still fits, and the text ends there. A lead byte without its second byte ends the
// text. Writes the converted text to dst (the text's own bytes in the places of its characters
// where `convert` is false: the layout of the text without a code page), or only counts its
// bytes where dst is null (what the reader asks of a field's text); returns the bytes written.
unsigned layOutMixed(std::string_view text, unsigned room, char* dst, bool convert = true) {
    const auto put = [&](char* to, const char* from, unsigned length, ConversionFieldKind kind) {
        if (convert)
            convertRun(to, from, length, kind);
        else
            std::memmove(to, from, length);
    };
    const auto n = static_cast<unsigned>(text.size());
    // A character of one byte that is not a lead byte cut off at the end.
    const auto singleByte = [&](unsigned at) {
        return platform::characterLength(text, at) == 1 && !platform::isCutOffPair(text, at);
    };
    unsigned in = 0, out = 0;
    bool previousEndsBlankOrShiftOut = false;
    while (room > 0 && in < n) {
        if (singleByte(in)) {
            unsigned length = 0;
            while (length < room && in + length < n && singleByte(in + length)) ++length;
            if (dst) put(dst + out, text.data() + in, length, kSingleByteField);
            previousEndsBlankOrShiftOut = isBlankOrShiftOut(text[in + length - 1]);
            in += length;
            out += length;
            room -= length;
            continue;
        }
        unsigned available = 0;
        while (in + available < n && platform::characterLength(text, in + available) == 2) available += 2;
        unsigned shiftOutRoom = previousEndsBlankOrShiftOut ? 0 : 1;
        if (available == 0 || room < shiftOutRoom + 2 + 1) break;
        unsigned length = std::min(available, (room - shiftOutRoom - 1) & ~1u);
        if (previousEndsBlankOrShiftOut) {
            if (dst) dst[out - 1] = kShiftOut;
        } else {
            if (dst) dst[out] = kShiftOut;
            ++out;
            --room;
        }
        if (dst) put(dst + out, text.data() + in, length, kDoubleByteField);
        in += length;
        out += length;
        room -= length;
        bool cut = length < available;
        if (!cut && in < n && isBlankOrShiftIn(text[in])) ++in;
        if (dst) dst[out] = kShiftIn;
        ++out;
        --room;
        previousEndsBlankOrShiftOut = false;
        if (cut) break;
    }
    return out;
}

void convertMixed(char* dst, const char* src, unsigned n) {
    std::memset(dst, 0, n);
    layOutMixed(std::string_view(src, n), n, dst);
}

}  // namespace

ConversionSubject::ConversionSubject(const AString& what) : what_(what), outer_(innermostSubject) {
    innermostSubject = this;
}
ConversionSubject::~ConversionSubject() { innermostSubject = outer_; }
const ConversionSubject* ConversionSubject::current() { return innermostSubject; }

void disableTargetConversion() { targetConversionEnabled = false; }
void enableTargetConversion() { targetConversionEnabled = true; }

void targetcpy(char* dst, const AString& src, unsigned short width, Enum_DataType type) {
    unsigned n = std::min<unsigned>(src.length(), width);
    if (!conversionApplies()) {
        std::memcpy(dst, src.c_str(), n);
        return;
    }
    if (type != TypeCHA && type != TypeDBCS && type != TypeMIX) type = TypeCHA;
    targetConvert(dst, src.c_str(), static_cast<unsigned short>(n), type);
}

void targetset(char* dst, char c, unsigned short n) {
    if (c != '\0' && conversionApplies() && !convertField(taskSet.convTableName, kToTarget, kSingleByteField, &c, 1))
        conversionFailed(__LINE__);
    std::memset(dst, c, n);
}

void targetsetAscii(char* dst, const char* src, unsigned short n) {
    copyToNul(dst, src, n);
    if (conversionApplies() && !convertField(taskSet.convTableName, kToWorkstation, kDoubleByteField, dst, n))
        conversionFailed(__LINE__);
}

void targetConvert(char* dst, const char* src, unsigned short n, Enum_DataType type) {
    switch (type) {
    case TypeCHA:
        convertRun(dst, src, n, kSingleByteField);
        break;
    case TypeDBCS:
        convertRun(dst, src, n, kDoubleByteField);
        break;
    case TypeMIX:
        convertMixed(dst, src, n);
        break;
    default:
        break;
    }
}

void packDecimal(char* dst, const AString& text, unsigned short n) {
    if (n == 0) return;
    std::memset(dst, 0, n);
    std::string digits = text.str();
    bool negative = false;
    if (std::size_t minus = digits.find('-'); minus != std::string::npos) {
        negative = true;
        digits.erase(minus, 1);
    } else if (std::size_t plus = digits.find('+'); plus != std::string::npos) {
        digits.erase(plus, 1);
    }
    if (std::size_t separator = digits.find_first_of(".,"); separator != std::string::npos) digits.erase(separator, 1);
    digits.erase(0, digits.find_first_not_of('0'));
    auto* bytes = reinterpret_cast<unsigned char*>(dst);
    if (digits.empty()) {
        bytes[n - 1] = kPositiveSign;
        return;
    }
    // Half-byte h counts from the right: 0 is the sign, 1 the last digit, and so on; digits that
    // do not fit in front of the first byte are dropped.
    unsigned halfBytes = 2u * n;
    for (std::size_t i = 0; i < digits.size() && i + 1 < halfBytes; ++i) {
        unsigned h = static_cast<unsigned>(i) + 1;
        unsigned char nibble = static_cast<unsigned char>(digits[digits.size() - 1 - i]) & 0x0F;
        unsigned char& byte = bytes[n - 1 - h / 2];
        byte |= h % 2 ? static_cast<unsigned char>(nibble << 4) : nibble;
    }
    bytes[n - 1] |= negative ? kNegativeSign : kPositiveSign;
}

void storeTargetU16(void* p, std::uint16_t v) {
    auto* bytes = static_cast<unsigned char*>(p);
    bool little = runTarget().littleEndian;
    bytes[little ? 0 : 1] = static_cast<unsigned char>(v & 0xFF);
    bytes[little ? 1 : 0] = static_cast<unsigned char>(v >> 8);
}

void storeTargetU32(void* p, std::uint32_t v) {
    auto* bytes = static_cast<unsigned char*>(p);
    bool little = runTarget().littleEndian;
    for (unsigned i = 0; i < 4; ++i) bytes[little ? i : 3 - i] = static_cast<unsigned char>(v >> (8 * i));
}

std::size_t mixedTargetLength(std::string_view text) {
    return layOutMixed(text, std::numeric_limits<unsigned>::max(), nullptr);
}

std::string mixedTargetShape(std::string_view text, unsigned room) {
    std::string shape(room, '\0');
    shape.resize(layOutMixed(text, room, shape.data(), false));
    return shape;
}

const char* targetCodeTable() { return conversionApplies() ? kHostCodes : kWorkstationCodes; }

void asciiToEbcdic(char* dst, const char* src, unsigned n) {
    for (unsigned i = 0; i < n; ++i) dst[i] = static_cast<char>(kAsciiToEbcdic[static_cast<unsigned char>(src[i])]);
}
