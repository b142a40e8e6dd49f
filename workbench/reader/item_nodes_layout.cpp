/*
 * Turns a JSON list of items or columns into a linked list of 52-byte nodes, driven by tables of
 * field names and offsets. Both public layout functions go through layOutNodes and differ only in
 * the table they pass. For each element it lays out the node, adds an item definition record if
 * the element carries a definition key, and links the node to the one before it.
 */
#include "workbench/reader/item_nodes_layout.h"

#include <string>

#include <nlohmann/json.hpp>

#include "model/item_definition.h"

namespace {
// Node: next (0), own definition (4), SQL column description (8), occurrences (12), level (14),
// name (15, 33 bytes), flags (48).
constexpr std::uint32_t kNodeSize = 52;
// The name occupies bytes 15 to 47 and so ends just before the flags at 48.
constexpr std::uint32_t kNameWidth = 33;
constexpr std::uint8_t kDefinedHere = 0x01;

// The SQL column description: a 16-bit SQL data type code, then the column name.
const RecordLayout kSqlColumn{"SQL column description", 2, {
    {"code", 0, FieldKind::Halfword},
    {"name", 2, FieldKind::TailText},
}};

void sqlColumnField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (value) image.putU32(fieldAddress, layOutRecord(value, image, kSqlColumn));
}

// Built on the first call and shared from then on. The base is 0 because the record stands alone
// here instead of inside an item member's body.
const RecordLayout& itemDefinition() {
    static const RecordLayout layout{"item definition", ItemDefinitionView::kSize, itemDefinitionFields(0)};
    return layout;
}

const RecordLayout kRecordItem{"record item", kNodeSize, {
    {"next", 0, FieldKind::Derived},
    {"definition", 4, FieldKind::Derived},
    {"definedHere", 48, FieldKind::Derived, nullptr, nullptr, 0, 0, kDefinedHere},
    {"name", 15, FieldKind::InlineText, nullptr, nullptr, 0, kNameWidth},
    {"level", 14, FieldKind::Byte},
    {"occurs", 12, FieldKind::Halfword, nullptr, nullptr, 1},
    {"sqlColumn", 8, FieldKind::Custom, nullptr, sqlColumnField},
}};

// Has the size and offsets of the record item node but no occurs or sqlColumn, so a column that
// gives either key is refused.
const RecordLayout kTableColumn{"table column", kNodeSize, {
    {"next", 0, FieldKind::Derived},
    {"definition", 4, FieldKind::Derived},
    {"definedHere", 48, FieldKind::Derived, nullptr, nullptr, 0, 0, kDefinedHere},
    {"name", 15, FieldKind::InlineText, nullptr, nullptr, 0, kNameWidth},
    {"level", 14, FieldKind::Byte},
}};

std::uint32_t layOutNodes(const std::optional<DefinitionValue>& list, ImageBuilder& image, const RecordLayout& node) {
    if (!list) return 0;
    std::vector<const char*> keys = fieldNames(node);
    const std::vector<const char*> definitionKeys = fieldNames(itemDefinition());
    // One JSON object feeds both the node and the definition record, so the keys of both are
    // accepted.
    keys.insert(keys.end(), definitionKeys.begin(), definitionKeys.end());

    std::uint32_t first = 0, previous = 0;
    for (const DefinitionValue& element : list->elements()) {
        element.expectObject(keys, node.what);
        const std::optional<DefinitionValue> name = element.member("name");
        if (!name || name->json() == "") element.refuse(std::string("the ") + node.what + " names no item: give its name");
        const std::uint32_t address = layOutFields(element, image, node);
        bool definedHere = false;
        // One definition key is enough: an element with name, level and bytes gets a whole
        // definition record and the flag, while one with only name and level gets neither.
        for (const char* key : definitionKeys) definedHere = definedHere || element.has(key);
        if (definedHere) {
            // The inner call may grow the image before putU32 resolves the node; this works
            // because `address` is an offset, not a pointer.
            image.putU32(address + fieldOffset(node, "definition"), layOutFields(element, image, itemDefinition()));
            image.putU8(address + fieldOffset(node, "definedHere"), kDefinedHere);
        }
        // 0 can mean "no previous node" because the image reserves its first 16 bytes, so no
        // record has that address.
        if (previous)
            image.putU32(previous + fieldOffset(node, "next"), address);
        else
            first = address;
        previous = address;
    }
    return first;
}
}  // namespace

// A numeric item holds at most 18 digits, and no more decimals than digits.
constexpr std::uint32_t kMostDigits = 18;

// Offsets count from `base`: with base 8, bytes lies at 12 and evenSql at 47.
std::vector<FieldLayout> itemDefinitionFields(std::uint32_t base) {
    return {
        {"bytes", base + 4, FieldKind::Halfword},
        {"dataType", base + 6, FieldKind::ByteEnumeration, dataTypeNames},
        {"decimals", base + 7, FieldKind::Byte, range(0, kMostDigits)},
        {"description", base + 8, FieldKind::InlineText, line(), nullptr, 0, kItemDescriptionWidth + 1},
        {"evenSql", base + 39, FieldKind::ByteFlag},
    };
}

std::uint32_t layOutRecordItemNodes(const std::optional<DefinitionValue>& items, ImageBuilder& image) {
    return layOutNodes(items, image, kRecordItem);
}

std::uint32_t layOutTableColumnNodes(const std::optional<DefinitionValue>& columns, ImageBuilder& image) {
    return layOutNodes(columns, image, kTableColumn);
}

const RecordLayout& itemDefinitionLayout() { return itemDefinition(); }
const RecordLayout& recordItemNodeLayout() { return kRecordItem; }
const RecordLayout& tableColumnNodeLayout() { return kTableColumn; }
const RecordLayout& sqlColumnLayout() { return kSqlColumn; }
