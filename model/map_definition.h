// The caller's records of a map member and of a map-group member: the map's definition head
// and body, its field nodes, the variable reference and definition of a variable field with
// its general and numeric edits, and the group's definition head with its area nodes.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "platform/caller_memory.h"

// Reads the caller's map and map-group records in place: each view pairs an address with a fixed
// record size and turns byte offsets into named values. The path runs by address: definition head
// to body, body to first field node, node to next node, and for a variable field on through its
// reference to the definition and its general and numeric edits. A group head leads in the same
// way to its chain of area nodes. Codes and addresses come out raw, so callers map the codes and
// test an optional address for zero before building the next view.
class MapDefinitionView : public RecordView {
public:
    // Five four-byte slots and the byte at offset 20 make 21; the records are packed, so the size
    // has to follow the last offset read.
    static constexpr std::uint32_t kSize = 21;
    MapDefinitionView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "map definition") {}

    std::uint32_t body() const { return u32(0, "body"); }
    // This text and the next three have only a four-byte slot each, unlike the texts of the
    // records below that lie inside the record itself.
    AString name() const { return textAt(4, "name"); }
    AString date() const { return textAt(8, "date"); }
    AString time() const { return textAt(12, "time"); }
    AString groupName() const { return textAt(16, "groupName"); }
    std::uint8_t headerByte() const { return u8(20, "headerByte"); }
};

class MapBodyView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 115;
    // The counts are tied to the offsets: the keys fill bytes 43 to 47 and the device bytes 48 to
    // 71, right up to the help map name at 72. Raising either count would read into the item that
    // follows.
    static constexpr unsigned kKeyCount = 5;
    static constexpr unsigned kDeviceCount = 24;
    MapBodyView(const CallerMemory& memory, std::uint32_t address) : RecordView(memory, address, kSize, "map body") {}

    std::uint32_t firstField() const { return u32(0, "firstField"); }
    std::uint16_t rows() const { return u16(4, "rows"); }
    std::uint16_t cols() const { return u16(6, "cols"); }
    std::uint16_t startRow() const { return u16(8, "startRow"); }
    std::uint16_t startCol() const { return u16(10, "startCol"); }
    std::uint8_t helpKey() const { return u8(35, "helpKey"); }
    // Index 0 to 4.
    std::uint8_t key(unsigned index) const { return u8(43 + index, "keys"); }
    // Index 0 to 23, the row of the device table.
    bool isForDevice(unsigned index) const { return u8(48 + index, "devices") != 0; }
    // Takes bytes 72 to 113 and cuts them at the first NUL; the flag byte follows at 114.
    AString helpMapName() const { return textBeforeNul(bytes(72, 42, "helpMapName")); }
    ABoolean SOSIhasPos() const { return (u8(114, "flags") & 0x01) != 0; }
    ABoolean foldVar() const { return (u8(114, "flags") & 0x02) != 0; }
};

// One layout serves constant and variable fields. Row and column may be 0 here; Gex_MapField
// raises both to 1, so code that reads the node directly has to allow for 0.
class MapFieldNodeView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 29;
    MapFieldNodeView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "map field node") {}

    std::uint32_t next() const { return u32(0, "next"); }
    // The constant text as it stands; empty for none.
    AString constantText() const {
        // The text is taken by its count, not up to a NUL. Either a zero length or a zero address
        // means no text, and then memory is not read at all.
        const std::uint32_t length = u32(4, "textLength");
        const std::uint32_t text = u32(8, "text");
        return length == 0 || text == 0 ? AString() : memory().bytes(text, length, "map field text");
    }
    // Zero for a field without a definition; Gex_MapVariable::addOccurrence then takes no edits
    // from it.
    std::uint32_t variableReference() const { return u32(12, "variableReference"); }
    std::uint16_t row() const { return u16(16, "row"); }
    std::uint16_t column() const { return u16(18, "column"); }
    std::uint16_t length() const { return u16(20, "length"); }
    // Counts from 0, while mapFieldText overlays from position + 1: the text AB at position 2 in a
    // field of length 5 gives two blanks, AB and one blank.
    std::uint16_t textPosition() const { return u16(22, "textPosition"); }
    // Highlight, intensity and colour are codes that Gex_MapField looks up in its tables. A code
    // past the table's end gets a number of its own, such as 5 for a highlight code of 4 or more.
    std::uint8_t highlight() const { return u8(24, "highlight"); }
    std::uint8_t intensity() const { return u8(25, "intensity"); }
    std::uint8_t colour() const { return u8(26, "colour"); }

    ABoolean isVariable() const { return flags1(0x01); }
    ABoolean isDbcs() const { return flags1(0x02); }
    // If the DBCS bit is set as well, DBCS wins, because Gex_MapField::dataTypeOf tests it first;
    // the numeric-data bit comes last.
    ABoolean isMixed() const { return flags1(0x04); }
    // The bit order differs from the one Gex_MapField keeps: left and over together are 0x18 here
    // but 8 + 4 = 12 there, so the bits cannot be copied across.
    ABoolean outlineLeft() const { return flags1(0x08); }
    ABoolean outlineOver() const { return flags1(0x10); }
    ABoolean outlineRight() const { return flags1(0x20); }
    ABoolean outlineUnder() const { return flags1(0x40); }
    // Outranks isProtected: a field with both bits gets protection 3, one that is only protected
    // 1, and one with neither 2.
    ABoolean isSkip() const { return flags1(0x80); }

    ABoolean isProtected() const { return flags2(0x01); }
    ABoolean isModified() const { return flags2(0x02); }
    // Not the same as isNumericData: this bit sets Gex_MapField::isNumeric, while the other takes
    // part in the data type and decides whether takeEdits reads the numeric edits.
    ABoolean isNumericAttribute() const { return flags2(0x04); }
    ABoolean isDetectable() const { return flags2(0x08); }
    ABoolean mandatoryFill() const { return flags2(0x10); }
    ABoolean mandatoryEntry() const { return flags2(0x20); }
    ABoolean hasCursor() const { return flags2(0x40); }
    ABoolean isNumericData() const { return flags2(0x80); }

private:
    // Pass a single bit: a mask of several would give true as soon as one of them is set.
    ABoolean flags1(std::uint8_t bit) const { return (u8(27, "flags1") & bit) != 0; }
    ABoolean flags2(std::uint8_t bit) const { return (u8(28, "flags2") & bit) != 0; }
};

class MapVariableReferenceView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 5;
    MapVariableReferenceView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "map variable reference") {}

    std::uint32_t definition() const { return u32(0, "definition"); }
    // Codes 2, 3 and 4 are kept by Gex_MapVariable; other values become 5.
    std::uint8_t editType() const { return u8(4, "editType"); }
};

class MapVariableDefinitionView : public RecordView {
public:
    // The description after the fixed part ends with its NUL.
    static constexpr std::uint32_t kSize = 47;
    MapVariableDefinitionView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "map variable definition") {}

    std::uint32_t generalEdits() const { return u32(0, "generalEdits"); }
    std::uint32_t numericEdits() const { return u32(4, "numericEdits"); }
    // The cast restores the sign of the halfword: 0xFFFF comes out as -1, not 65535.
    std::int16_t editOrder() const { return static_cast<std::int16_t>(u16(8, "editOrder")); }
    std::int16_t occurrence() const { return static_cast<std::int16_t>(u16(10, "occurrence")); }
    std::uint8_t decimals() const { return u8(12, "decimals"); }
    AString name() const { return textBeforeNul(bytes(13, 33, "name")); }
    // Starts in the last byte of the fixed part, 46 of 47, so an empty description is just a NUL
    // in that byte.
    AString description() const { return inlineText(46, "description"); }
};

class MapGeneralEditsView : public RecordView {
public:
    // The inline texts meet without a gap: 11 + 19 = 30 starts the date format, and 30 + 11 = 41
    // is the flag byte.
    static constexpr std::uint32_t kSize = 42;
    MapGeneralEditsView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "map general edits") {}

    std::int16_t msgInvalid() const { return static_cast<std::int16_t>(u16(0, "msgInvalid")); }
    std::int16_t msgMinInput() const { return static_cast<std::int16_t>(u16(2, "msgMinInput")); }
    std::int16_t msgRequired() const { return static_cast<std::int16_t>(u16(4, "msgRequired")); }
    std::int16_t msgEdit() const { return static_cast<std::int16_t>(u16(6, "msgEdit")); }
    std::uint8_t minInputLength() const { return u8(8, "minInputLength"); }
    std::uint8_t fillChar() const { return u8(9, "fillChar"); }
    // A character code, L or R, or zero for none given; Gex_MapVariable::justifyOf numbers it.
    std::uint8_t justification() const { return u8(10, "justification"); }
    AString editRoutine() const { return textBeforeNul(bytes(11, 19, "editRoutine")); }
    AString dateFormat() const { return textBeforeNul(bytes(30, 11, "dateFormat")); }
    ABoolean required() const { return flags(0x01); }
    ABoolean hexEdit() const { return flags(0x02); }
    ABoolean foldUpper() const { return flags(0x04); }
    ABoolean sosiEdit() const { return flags(0x08); }

private:
    ABoolean flags(std::uint8_t bit) const { return (u8(41, "flags") & bit) != 0; }
};

class MapNumericEditsView : public RecordView {
public:
    // The limits fill bytes 5 to 25 and 26 to 46, with the flags in byte 47. The first two bytes
    // are not read.
    static constexpr std::uint32_t kSize = 48;
    MapNumericEditsView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "map numeric edits") {}

    std::int16_t msgRange() const { return static_cast<std::int16_t>(u16(2, "msgRange")); }
    std::uint8_t sign() const { return u8(4, "sign"); }
    AString minValue() const { return textBeforeNul(bytes(5, 21, "minValue")); }
    AString maxValue() const { return textBeforeNul(bytes(26, 21, "maxValue")); }
    ABoolean currencySymbol() const { return flags(0x01); }
    ABoolean numericSeparators() const { return flags(0x02); }
    ABoolean zeroEdit() const { return flags(0x04); }

private:
    ABoolean flags(std::uint8_t bit) const { return (u8(47, "flags") & bit) != 0; }
};

// The head of a map-group definition: the common head, whose first word is the first area.
class MapGroupDefinitionView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 16;
    MapGroupDefinitionView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "map group definition") {}

    std::uint32_t firstArea() const { return u32(0, "firstArea"); }
    AString name() const { return textAt(4, "name"); }
    AString date() const { return textAt(8, "date"); }
    AString time() const { return textAt(12, "time"); }
};

class MapAreaNodeView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 13;
    MapAreaNodeView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "map area node") {}

    std::uint32_t next() const { return u32(0, "next"); }
    std::uint16_t rows() const { return u16(4, "rows"); }
    std::uint16_t cols() const { return u16(6, "cols"); }
    std::uint16_t startRow() const { return u16(8, "startRow"); }
    std::uint16_t startCol() const { return u16(10, "startCol"); }
    // The group's constructor casts this byte straight to Enum_Device, so its values have to agree
    // with that enumeration.
    std::uint8_t device() const { return u8(12, "device"); }
};
