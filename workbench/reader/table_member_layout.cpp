#include "workbench/reader/table_member_layout.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "workbench/reader/item_nodes_layout.h"
#include "workbench/reader/member_layout.h"

namespace {
constexpr std::uint8_t kFoldContents = 0x01;
constexpr std::uint8_t kDefaultScope = 0x02;
constexpr std::uint8_t kResident = 0x04;

// Options record: byte 2 zero for a shared table, non-zero for a single one; bit 2 of byte 3
// for a resident table.
const RecordLayout kOptions{"table options", 4, {
    {"single", 2, FieldKind::ByteFlag},
    {"resident", 3, FieldKind::Bit, nullptr, nullptr, 0, 0, kResident},
}};

// The rows record points at the first row node; each row holds the address of its text. The
// rows come as a list of texts or of lists of values, not as objects with keys.
const RecordLayout kRows{"table rows", 8, {
    {"first", 4, FieldKind::Derived},
}};
const RecordLayout kRow{"table row", 12, {
    {"next", 0, FieldKind::Derived},
    {"text", 8, FieldKind::Derived},
}};

void optionsField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (value) image.putU32(fieldAddress, layOutRecord(value, image, kOptions));
}

void columnsField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutTableColumnNodes(value, image));
}

// A row is its text (values separated by tab characters) or the list of its values.
std::string rowText(const DefinitionValue& row) {
    if (!row.json().is_array()) {
        if (!row.json().is_string()) row.expected("a row: a text or a list of values");
        return row.text();
    }
    std::string text;
    const std::vector<DefinitionValue> values = row.elements();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += '\t';
        text += values[i].text();
    }
    return text;
}

// The rows record is always there; with no rows its first row is null.
void rowsField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    const std::uint32_t rows = image.allocate(kRows.size);
    image.putU32(fieldAddress, rows);
    if (!value) return;
    std::uint32_t previous = 0;
    for (const DefinitionValue& row : value->elements()) {
        const std::string text = rowText(row);
        const std::uint32_t node = image.allocate(kRow.size);
        image.putU32(node + fieldOffset(kRow, "text"), image.addText(text));
        image.putU32(previous ? previous + fieldOffset(kRow, "next") : rows + fieldOffset(kRows, "first"), node);
        previous = node;
    }
}

const MemberLayout kTableMember{"table member",
    {"table member", 20, memberHeadFields({{"usedByAppl", 16, FieldKind::ByteFlag}})},
    {"table member", 24, {
        {"prolog", 0, FieldKind::LengthAndText},
        {"options", 8, FieldKind::Custom, nullptr, optionsField},
        {"columns", 12, FieldKind::Custom, nullptr, columnsField},
        {"rows", 16, FieldKind::Custom, nullptr, rowsField},
        {"tableType", 20, FieldKind::ByteEnumeration, tableTypeNames},
        {"foldContents", 21, FieldKind::Bit, nullptr, nullptr, 0, 0, kFoldContents},
        {"defaultScope", 21, FieldKind::Bit, nullptr, nullptr, 0, 0, kDefaultScope},
    }}};
}  // namespace

std::uint32_t layOutTableMember(const DefinitionValue& table, ImageBuilder& image) {
    return layOutMember(table, image, kTableMember);
}

const MemberLayout& tableMemberLayout() { return kTableMember; }
const RecordLayout& tableOptionsLayout() { return kOptions; }
const RecordLayout& tableRowsLayout() { return kRows; }
const RecordLayout& tableRowLayout() { return kRow; }
