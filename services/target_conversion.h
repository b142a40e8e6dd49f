// Text, numbers and decimal values in the form the target system reads them: text in the
// target's code page, numbers in its byte order, decimal values packed. The format module
// stores everything this way; the currency sign, the double-byte letters of the environment,
// generated names and message-format source lines are converted here too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/astring.h"
#include "services/enums.h"

// On from the library's load and at the start of every run. The print-line builder turns it
// off while it builds a map definition in the workstation's code page. Text is converted when
// the switch is on and the target is not DKWTXMR, whose code page is the workstation's.
extern ABoolean targetConversionEnabled;
void disableTargetConversion();
void enableTargetConversion();

// Names the definition's text that is converted while the object lives (the innermost one
// counts). A text of the definition that the target's code page cannot take is then reported
// naming it and the conversion table (severe message 94); a conversion that fails with no
// subject named is an internal error (message 62).
class ConversionSubject {
public:
    explicit ConversionSubject(const AString& what);
    ~ConversionSubject();
    ConversionSubject(const ConversionSubject&) = delete;
    ConversionSubject& operator=(const ConversionSubject&) = delete;

    // The innermost subject, or null.
    static const ConversionSubject* current();
    const AString& what() const { return what_; }

private:
    AString what_;
    const ConversionSubject* outer_;
};

// Copies the first min(length of src, width) bytes of src to dst, converted to the target's
// code page as text of that type (CHA, DBCS or MIX; any other type counts as CHA). Nothing is
// padded and no NUL is added.
void targetcpy(char* dst, const AString& src, unsigned short width, Enum_DataType type);
// Fills n bytes of dst with c, converted as one single-byte character unless c is X'00'.
void targetset(char* dst, char c, unsigned short n);
// Copies src to dst up to and including its first X'00' within n bytes and clears the rest;
// converts the n bytes from the target's double-byte code to the workstation's.
void targetsetAscii(char* dst, const char* src, unsigned short n);
// The conversion of n bytes of text of one type (CHA, DBCS or MIX; nothing for any other type).
// Mixed text gets shift-out and shift-in bytes around each double-byte run.
void targetConvert(char* dst, const char* src, unsigned short n, Enum_DataType type);
// The bytes targetConvert needs to hold the whole of a mixed text (of the workstation code page)
// on a target whose code page it converts: the text's bytes, a shift-out and a shift-in for each
// double-byte run, less a byte for each blank beside a run that its shift code takes the place of
// ("A 漢 B" keeps its 6 bytes, "漢字AB" takes 8).
std::size_t mixedTargetLength(std::string_view text);
// A mixed text as targetConvert lays it out in `room` bytes, its characters left in the
// workstation's bytes: where each byte and each shift code stands, for the layout of a field.
std::string mixedTargetShape(std::string_view text, unsigned room);

// Packs a decimal number given as text (digits, a sign and one separator) into n bytes: two
// digits a byte, the sign X'C' or X'D' in the low half of the last byte. The separator is
// dropped; no scaling takes place.
void packDecimal(char* dst, const AString& text, unsigned short n);

// Numbers in the target's byte order: little-endian on DKWTXMR, big-endian on every other
// target, whether conversion is on or not.
void storeTargetU16(void* p, std::uint16_t v);
void storeTargetU32(void* p, std::uint32_t v);

// The 30 codes that the format module stores, by index: the workstation form while conversion
// does not apply, else the host form (code page 037), the two sign nibbles unchanged.
enum TargetCode : unsigned {
    kCodeYes = 0,
    kCodeNo = 1,
    kCodeNoFill = 2,
    kCodeCharacterData = 3,
    kCodeMixedData = 4,
    kCodeDoubleByteData = 5,
    kCodeNumericData = 6,
    kCodeBlank = 7,
    kCodeLeadingSign = 8,
    kCodeTrailingSign = 9,
    kCodeLeftJustified = 10,
    kCodeRightJustified = 11,
    kCodeNoSign = 12,
    kCodeEditQYZC10 = 13,
    kCodeEditQYZC11 = 14,
    kCodeMapTrailer = 15,
    kCodePrintEditTable = 16,
    kCodeTerminalEditTable = 17,  // colour c (1 to 7) at 17 + c
    kCodeHighlightBase = 24,      // highlight h (1 to 3) at 24 + h
    kCodePositiveNibble = 28,
    kCodeNegativeNibble = 29,
    kTargetCodeCount = 30,
};
const char* targetCodeTable();

// Translates n bytes from code page 437 to code page 037 through a fixed one-to-one table,
// whatever the run's conversion table (the texts of object-deck cards).
void asciiToEbcdic(char* dst, const char* src, unsigned n);
