#include "workbench/reader/map_member_layout.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/item_definition.h"
#include "workbench/reader/map_group_member_layout.h"
#include "workbench/reader/member_layout.h"
#include "workbench/reader/record_layout.h"

namespace {
constexpr unsigned kKeyCount = 5;
// One byte per row of the device table, up to the help map's name.
constexpr unsigned kDeviceRows = 24;

// The texts of a map (constant texts, the help map, edit routines and date formats) go into the
// lines of the programs and FMW sources of its group and into its format module: none of them
// holds a control character (the line domain, which takes the shift codes of double-byte runs).

// General edits: four message numbers (0, 2, 4, 6), minimum input length (8), fill character
// (9), justification (10), edit routine (11, 19 bytes), date format (30, 11 bytes), flags (41).
constexpr std::uint8_t kRequired = 0x01, kHexEdit = 0x02, kFoldUpper = 0x04, kSosiEdit = 0x08;
const RecordLayout kGeneralEdits{"general edits", 42, {
    {"msgInvalid", 0, FieldKind::SignedHalfword},
    {"msgMinInput", 2, FieldKind::SignedHalfword},
    {"msgRequired", 4, FieldKind::SignedHalfword},
    {"msgEdit", 6, FieldKind::SignedHalfword},
    {"minInputLength", 8, FieldKind::Byte},
    {"fillChar", 9, FieldKind::Character},
    {"justification", 10, FieldKind::Character, characters("LR")},
    {"editRoutine", 11, FieldKind::InlineText, line(), nullptr, 0, 19},
    {"dateFormat", 30, FieldKind::InlineText, line(), nullptr, 0, 11},
    {"required", 41, FieldKind::Bit, nullptr, nullptr, 0, 0, kRequired},
    {"hexEdit", 41, FieldKind::Bit, nullptr, nullptr, 0, 0, kHexEdit},
    {"foldUpper", 41, FieldKind::Bit, nullptr, nullptr, 0, 0, kFoldUpper},
    {"sosiEdit", 41, FieldKind::Bit, nullptr, nullptr, 0, 0, kSosiEdit},
}};

// Numeric edits: range message (2), sign (4), minimum (5, 21 bytes), maximum (26, 21 bytes),
// flags (47).
// The format module's edit table holds the bounds as packed numbers of 10 bytes (19 digits and
// the sign); the text that gives one ends in its zero byte within 21.
constexpr Domain kEditValue = numericText(20, 19, "a packed number of 10 bytes in the edit table");
constexpr std::uint8_t kCurrencySymbol = 0x01, kNumericSeparators = 0x02, kZeroEdit = 0x04;
const RecordLayout kNumericEdits{"numeric edits", 48, {
    {"msgRange", 2, FieldKind::SignedHalfword},
    {"sign", 4, FieldKind::Character, characters("LT")},
    {"minValue", 5, FieldKind::InlineText, kEditValue, nullptr, 0, 21},
    {"maxValue", 26, FieldKind::InlineText, kEditValue, nullptr, 0, 21},
    {"currencySymbol", 47, FieldKind::Bit, nullptr, nullptr, 0, 0, kCurrencySymbol},
    {"numericSeparators", 47, FieldKind::Bit, nullptr, nullptr, 0, 0, kNumericSeparators},
    {"zeroEdit", 47, FieldKind::Bit, nullptr, nullptr, 0, 0, kZeroEdit},
}};

void generalEditsField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (value) image.putU32(fieldAddress, layOutRecord(value, image, kGeneralEdits));
}

void numericEditsField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (value) image.putU32(fieldAddress, layOutRecord(value, image, kNumericEdits));
}

// Variable definition: general edits (0), numeric edits (4), edit order (8), occurrence (10),
// decimals (12), name (13, 33 bytes), description (46, to its zero byte).
const RecordLayout kVariableDefinition{"map variable", 47, {
    {"generalEdits", 0, FieldKind::Custom, nullptr, generalEditsField},
    {"numericEdits", 4, FieldKind::Custom, nullptr, numericEditsField},
    {"editOrder", 8, FieldKind::SignedHalfword},
    {"occurrence", 10, FieldKind::SignedHalfword},
    {"decimals", 12, FieldKind::Byte},
    {"name", 13, FieldKind::InlineText, nullptr, nullptr, 0, 33},
    {"description", 46, FieldKind::TailText, line(kItemDescriptionWidth, "the comment of the item a program declares for it")},
    {"editType", 0, FieldKind::Elsewhere},
}};

// Variable reference: definition (0), edit type (4). One JSON object feeds both records.
const RecordLayout kVariableReference{"map variable", 5, {
    {"definition", 0, FieldKind::Derived},
    {"editType", 4, FieldKind::Byte},
}};

void variableField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (!value) return;
    value->expectObject(fieldNames(kVariableDefinition), kVariableDefinition.what);
    const std::uint32_t definition = layOutFields(value, image, kVariableDefinition);
    const std::uint32_t reference = layOutFields(value, image, kVariableReference);
    image.putU32(reference + fieldOffset(kVariableReference, "definition"), definition);
    image.putU32(fieldAddress, reference);
}

// Field node: next (0), text length and address (4, 8), variable reference (12), row (16),
// column (18), length (20), text position (22), highlight (24), intensity (25), colour (26),
// two flag bytes (27, 28). A node with a variable is flagged as a variable field.
constexpr std::uint32_t kFlags1 = 27, kFlags2 = 28;
const RecordLayout kField{"map field", 29, {
    {"next", 0, FieldKind::Derived},
    {"text", 4, FieldKind::OptionalLengthAndText, line()},
    {"variable", 12, FieldKind::Custom, nullptr, variableField},
    {"variable", kFlags1, FieldKind::PresenceBit, nullptr, nullptr, 0, 0, 0x01},
    {"row", 16, FieldKind::Halfword},
    {"column", 18, FieldKind::Halfword},
    {"length", 20, FieldKind::Halfword},
    {"textPosition", 22, FieldKind::Halfword},
    {"highlight", 24, FieldKind::ByteEnumeration, mapHighlightNames},
    {"intensity", 25, FieldKind::ByteEnumeration, mapIntensityNames},
    {"colour", 26, FieldKind::ByteEnumeration, mapColourNames},
    {"dbcs", kFlags1, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x02},
    {"mixed", kFlags1, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x04},
    {"outlineLeft", kFlags1, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x08},
    {"outlineOver", kFlags1, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x10},
    {"outlineRight", kFlags1, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x20},
    {"outlineUnder", kFlags1, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x40},
    {"skip", kFlags1, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x80},
    {"protected", kFlags2, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x01},
    {"modified", kFlags2, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x02},
    {"numericAttribute", kFlags2, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x04},
    {"detectable", kFlags2, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x08},
    {"mandatoryFill", kFlags2, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x10},
    {"mandatoryEntry", kFlags2, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x20},
    {"cursor", kFlags2, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x40},
    {"numericData", kFlags2, FieldKind::Bit, nullptr, nullptr, 0, 0, 0x80},
}};

void fieldsField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kField));
}

// Up to five key codes, one byte each; unused slots hold 0.
void keysField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (!value) return;
    const std::vector<DefinitionValue> keys = value->elements();
    if (keys.size() > kKeyCount) value->expected("at most five keys");
    for (std::size_t slot = 0; slot < keys.size(); ++slot)
        image.putU8(fieldAddress + static_cast<std::uint32_t>(slot), static_cast<std::uint8_t>(keys[slot].number(255)));
}

// One byte per row of the device table, 1 for each device the map is defined for.
void devicesField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (!value) return;
    for (const DefinitionValue& device : value->elements())
        image.putU8(fieldAddress + device.enumeration(deviceNames()), 1);
}

constexpr std::uint8_t kSosiHasPos = 0x01, kFoldVar = 0x02;
const MemberLayout kMapMember{"map member",
    {"map member", 21, memberHeadFields({
        {"group", 16, FieldKind::Text, kMapGroupName},
        {"headerByte", 20, FieldKind::Byte},
    })},
    {"map member", 115, {
        {"fields", 0, FieldKind::Custom, nullptr, fieldsField},
        {"rows", 4, FieldKind::Halfword},
        {"cols", 6, FieldKind::Halfword},
        {"startRow", 8, FieldKind::Halfword},
        {"startCol", 10, FieldKind::Halfword},
        {"helpKey", 35, FieldKind::Byte},
        {"keys", 43, FieldKind::Custom, nullptr, keysField, 0, kKeyCount},
        {"devices", 48, FieldKind::Custom, nullptr, devicesField, 0, kDeviceRows},
        {"helpMap", 72, FieldKind::InlineText, line(), nullptr, 0, 42},
        {"SOSIhasPos", 114, FieldKind::Bit, nullptr, nullptr, 0, 0, kSosiHasPos},
        {"foldVar", 114, FieldKind::Bit, nullptr, nullptr, 0, 0, kFoldVar},
    }}};
}  // namespace

std::uint32_t layOutMapMember(const DefinitionValue& map, ImageBuilder& image) {
    return layOutMember(map, image, kMapMember);
}

const MemberLayout& mapMemberLayout() { return kMapMember; }
const RecordLayout& mapFieldLayout() { return kField; }
const RecordLayout& mapVariableDefinitionLayout() { return kVariableDefinition; }
const RecordLayout& mapVariableReferenceLayout() { return kVariableReference; }
const RecordLayout& generalEditsLayout() { return kGeneralEdits; }
const RecordLayout& numericEditsLayout() { return kNumericEdits; }
