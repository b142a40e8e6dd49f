/*
 * Lays out and fills the edit table of one map in a format image. The constructor takes the map's
 * named variables once, so size() gives the same figure before and after write(), which stores the
 * header and then one fixed-size entry per variable in that order. Small helpers turn model
 * settings into codes of the target's code table. editEntryOffset() relies on the same header and
 * entry sizes, so it must stay in step with write().
 */
#include "formatmodule/edit_tables.h"

#include <algorithm>

#include "appmaps/named_variables.h"
#include "formatmodule/format_image.h"
#include "model/map_fields.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/target_conversion.h"

namespace {
Module module("ZQNMOEDT", "A4");

constexpr std::uint32_t kHeaderSize = 10;
// The fields stored by writeEntry() cover bytes 0 to 107; a wider entry has to raise this, which
// moves each entry after the first.
constexpr std::uint32_t kEntrySize = 108;
constexpr std::uint32_t kNameWidth = 32;
constexpr std::uint32_t kDateFormatWidth = 10;
constexpr std::uint32_t kRoutineWidth = 8;
constexpr unsigned short kPackedWidth = 10;
constexpr std::uint32_t kMaxNumericLength = 18;
constexpr std::uint16_t kDateEdit = 99;
constexpr unsigned char kUserRoutine = 3;

unsigned char code(unsigned index) { return static_cast<unsigned char>(targetCodeTable()[index]); }
unsigned char yesNo(bool yes) { return code(yes ? kCodeYes : kCodeNo); }

unsigned char typeLetter(Enum_DataType type) {
    switch (type) {
    case TypeDBCS: return code(kCodeDoubleByteData);
    case TypeMIX: return code(kCodeMixedData);
    case TypeNUM: return code(kCodeNumericData);
    default: return code(kCodeCharacterData);
    }
}

unsigned char signLetter(unsigned char sign) {
    return code(sign == 1 ? kCodeLeadingSign : sign == 2 ? kCodeTrailingSign : kCodeNoSign);
}

unsigned char justifyLetter(unsigned char justify) {
    return code(justify == 1 ? kCodeLeftJustified : justify == 2 ? kCodeRightJustified : kCodeNo);
}

// 0 stands for no fill character and has its own code; another value is itself the character and
// goes through targetset.
unsigned char fillLetter(unsigned char fill) {
    if (fill == 0) return code(kCodeNoFill);
    char converted = 0;
    targetset(&converted, static_cast<char>(fill), 1);
    return static_cast<unsigned char>(converted);
}

// Two routine names have codes of their own; another name, or an empty one, gives the code for no.
unsigned char routineLetter(const AString& routine) {
    if (routine == "QYZC10") return code(kCodeEditQYZC10);
    if (routine == "QYZC11") return code(kCodeEditQYZC11);
    return code(kCodeNo);
}

// The variable's first occurrence, whose field rules the edits follow.
const Gex_MapVarOcc& firstOccurrence(const Gex_MapVariable& variable) {
    // The next statement dereferences this pointer, so a variable without occurrences has to stop
    // here.
    if (variable.occurrencesByNumber.first == nullptr)
        internalError(module, __LINE__, "Map variable " + variable.gexName() + " has no occurrence");
    return *objectOf<Gex_MapVarOcc>(variable.occurrencesByNumber.first);
}

void putPacked(FormatImage& image, std::uint32_t at, const AString& value) {
    packDecimal(reinterpret_cast<char*>(image.at(at, kPackedWidth)), value, kPackedWidth);
}
}  // namespace

EditTable::EditTable(const Gex_Map& map) : map_(map), entries_(namedVariables(map)), mapName_(map.gexName()) {}

std::uint32_t EditTable::size() const { return kHeaderSize + kEntrySize * static_cast<std::uint32_t>(entries_.size()); }

std::uint32_t EditTable::write(FormatImage& image, std::uint32_t offset) {
    offset_ = offset;
    // Puts the map's name into the messages of values refused below, until write() returns.
    const FormatImage::Place place(image, "edit table of map " + mapName_);
    image.putU32(offset, 0, "edit table header");
    image.putU32(offset + 4, entries_.size(), "edit table entry count");
    image.putByte(offset + 8, code(map_.isPrintMap ? kCodePrintEditTable : kCodeTerminalEditTable));
    image.putByte(offset + 9, 0);
    std::uint32_t at = offset + kHeaderSize;
    for (const Gex_MapVariable* variable : entries_) {
        writeEntry(image, at, *variable);
        at += kEntrySize;
    }
    return size();
}

void EditTable::writeEntry(FormatImage& image, std::uint32_t at, const Gex_MapVariable& variable) const {
    const Gex_MapVarOcc& first = firstOccurrence(variable);
    const std::uint32_t bytes = variable.bytes();
    const bool numeric = variable.dataType() == TypeNUM;
    const bool userRoutine = variable.editType == kUserRoutine;

    image.putText(at, variable.gexName(), kNameWidth);
    image.putU16(at + 32, variable.occurs(), "occurrence count of a variable");
    image.putU16(at + 34, bytes, "length of a variable");
    // A numeric variable of 20 bytes has 20 in the length before this but 18 here; one of 7 bytes
    // has 7 in both.
    image.putU16(at + 36, numeric ? std::min(bytes, kMaxNumericLength) : bytes, "edit length of a variable");
    image.putU16(at + 38, variable.decimals(), "decimals of a variable");
    image.putU16(at + 40, variable.dateFormat.empty() ? 0 : kDateEdit, "date edit of a variable");
    image.putByte(at + 42, typeLetter(variable.dataType()));
    image.putByte(at + 43, yesNo(variable.hasCurrSymb));
    image.putByte(at + 44, signLetter(variable.sign));
    image.putByte(at + 45, yesNo(variable.hasNumSep));
    image.putByte(at + 46, justifyLetter(variable.justify));
    image.putByte(at + 47, fillLetter(variable.fillChar));
    image.putByte(at + 48, yesNo(variable.useZeroEdit));
    image.putByte(at + 49, yesNo(first.hasDefaultText()));
    // A field that must be filled needs input over its whole length, so that length replaces
    // minInputLen.
    image.putU16(at + 50, first.mandatoryFill ? bytes : variable.minInputLen, "minimum input length of a variable");
    // The message numbers are signed 16-bit numbers, stored as they are.
    image.putU16(at + 52, static_cast<std::uint16_t>(variable.msgNum_req), "message number");
    // The cast turns -1 into 65535; without it the number would widen to a huge 64-bit value,
    // which putU16 refuses.
    image.putU16(at + 54, static_cast<std::uint16_t>(variable.msgNum_edit), "message number");
    image.putU16(at + 56, static_cast<std::uint16_t>(variable.msgNum_minInput), "message number");
    image.putU16(at + 58, static_cast<std::uint16_t>(variable.msgNum_range), "message number");
    image.putU16(at + 60, static_cast<std::uint16_t>(variable.msgNum_invalid), "message number");
    image.putByte(at + 62, yesNo(variable.useHexEdit));
    image.putByte(at + 63, yesNo(map_.foldVar || variable.foldField));
    image.putByte(at + 64, yesNo(variable.reqValidInput || first.mandatoryEntry));
    image.putByte(at + 65, routineLetter(variable.editRtnName));
    // The limits take 10 bytes each, 66 to 75 and 76 to 85, right up to the date format at 86.
    putPacked(image, at + 66, variable.minValue);
    putPacked(image, at + 76, variable.maxValue);
    image.putText(at + 86, variable.dateFormat, kDateFormatWidth);
    image.putByte(at + 96, yesNo(variable.useSOSIedit));
    image.putByte(at + 97, 0);
    // For other edit types these eight bytes keep the X'00' of the zero-filled image, and the flag
    // behind them is 0.
    if (userRoutine) image.putText(at + 98, variable.editRtnName, kRoutineWidth);
    image.putByte(at + 106, userRoutine ? 1 : 0);
    image.putByte(at + 107, 0);
}

// Counts from the start of the table, not of the image. Place 1 gives 108 - 98 = 10, just behind
// the header, and place 2 gives 216 - 98 = 118. Place 0 would wrap round to a huge unsigned
// offset.
std::uint32_t editEntryOffset(std::uint32_t place) { return place * kEntrySize - (kEntrySize - kHeaderSize); }
