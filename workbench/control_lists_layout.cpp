/*
 * Describes the records of the Control record's lists as tables of field name, offset and kind,
 * and writes each list into the image. A field function passes the list value, the table for one
 * element and the offset of the element's link to layOutList, then stores the 32-bit result at the
 * address it was given. Function records carry a list of their own, so their table names a field
 * function in turn. The offsets are the binary form of the records: a changed one moves the data
 * in the image.
 */
#include "workbench/control_lists_layout.h"

#include "workbench/record_layout.h"

namespace {
const RecordLayout kSymbolicParameter{"symbolic parameter", 12, {
    {"name", 0, FieldKind::Text},
    {"value", 4, FieldKind::Text},
}};
// The link to the next record has no row in the table, because the definition gives no value for
// it. Here it fills the last four bytes: value is at 4, the link at 8, and the record ends at 12.
constexpr std::uint32_t kSymbolicParameterNext = 8;

const RecordLayout kCallLink{"call link", 40, {
    {"callName", 0, FieldKind::Text},
    {"convTableName", 4, FieldKind::Text},
    {"linkage", 8, FieldKind::SmallNumber},
    {"location", 12, FieldKind::SmallNumber},
    {"parmForm", 16, FieldKind::SmallNumber},
    {"serverId", 24, FieldKind::Text},
    {"locationName", 28, FieldKind::Text},
    {"luwControl", 32, FieldKind::SmallNumber},
    {"remAppType", 36, FieldKind::SmallNumber},
}};
// The link lies inside this record, not at its end: parmForm is at 16, the link at 20, serverId at
// 24. No field may be given offset 20.
constexpr std::uint32_t kCallLinkNext = 20;

// Shares field names with the call link but not their offsets: linkage is at 4 here and at 8
// there, so one table cannot stand in for the other.
const RecordLayout kCrtxLink{"record-conversion link", 20, {
    {"convTableName", 0, FieldKind::Text},
    {"linkage", 4, FieldKind::SmallNumber},
    {"location", 8, FieldKind::SmallNumber},
    {"recordName", 12, FieldKind::Text},
}};
constexpr std::uint32_t kCrtxLinkNext = 16;

const RecordLayout kDxfrLink{"transfer link", 16, {
    {"fromApplName", 0, FieldKind::Text},
    {"linkage", 4, FieldKind::SmallNumber},
    {"toApplName", 8, FieldKind::Text},
}};
constexpr std::uint32_t kDxfrLinkNext = 12;

const RecordLayout kFileLink{"file link", 20, {
    {"convTableName", 0, FieldKind::Text},
    {"fileName", 4, FieldKind::Text},
    {"linkage", 8, FieldKind::SmallNumber},
    {"location", 12, FieldKind::SmallNumber},
}};
constexpr std::uint32_t kFileLinkNext = 16;

const RecordLayout kDevice{"device", 16, {
    {"eattr", 0, FieldKind::Enumeration, fmwEattrNames},
    {"device", 4, FieldKind::Enumeration, deviceNames},
    {"options", 8, FieldKind::Text},
}};
constexpr std::uint32_t kDeviceNext = 12;

// The files of the run: name, kind (its low byte), PCB number, system name and number, next,
// duplicate-key check, commitment control.
const RecordLayout kFile{"file", 32, {
    {"name", 0, FieldKind::Text},
    {"fileType", 4, FieldKind::Enumeration, fileKindNames},
    {"pcbNumber", 8, FieldKind::Number},
    {"systemName", 12, FieldKind::Name},
    {"sysNumber", 16, FieldKind::Text},
    {"dupKeyCheck", 24, FieldKind::Flag},
    {"commitmentControl", 28, FieldKind::Flag},
}};
constexpr std::uint32_t kFileNext = 20;

// The link comes first, at offset 0, so the two bytes follow at 4 and 5; bytes 6 and 7 belong to
// no field.
const RecordLayout kFunctionParameter{"function parameter", 8, {
    {"firstByte", 4, FieldKind::Byte},
    {"secondByte", 5, FieldKind::Byte},
}};
constexpr std::uint32_t kFunctionParameterNext = 0;

// Must be declared before kFunction, whose table refers to it. The address is that of the
// parameters field in one function record, which is how each function gets its own list.
void functionParametersField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kFunctionParameter, kFunctionParameterNext));
}

const RecordLayout kFunction{"function", 24, {
    {"name", 4, FieldKind::Text},
    {"returnCodeForm", 8, FieldKind::Byte},
    {"parameters", 12, FieldKind::Custom, nullptr, functionParametersField},
    {"extraText", 16, FieldKind::Text},
    {"extraByte", 20, FieldKind::Byte},
}};
constexpr std::uint32_t kFunctionNext = 0;
}  // namespace

void symbolicParametersField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kSymbolicParameter, kSymbolicParameterNext));
}

void callLinksField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kCallLink, kCallLinkNext));
}

void crtxLinksField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kCrtxLink, kCrtxLinkNext));
}

void dxfrLinksField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kDxfrLink, kDxfrLinkNext));
}

void fileLinksField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kFileLink, kFileLinkNext));
}

void devicesField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kDevice, kDeviceNext));
}

void filesField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kFile, kFileNext));
}

void functionsField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kFunction, kFunctionNext));
}
