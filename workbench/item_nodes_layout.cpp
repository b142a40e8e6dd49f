/*
 * Turns a JSON list of record items or table columns into a chain of fixed-size nodes in an image
 * and gives back the address of the first one. Each list element is one object that holds the
 * node's own members and, beside them, those of an item definition. Field tables drive the layout,
 * and one shared routine checks the elements, writes them and links them in list order. Both entry
 * points differ only in the table they pass.
 */
#include "workbench/item_nodes_layout.h"

#include <string>

#include <nlohmann/json.hpp>

#include "model/item_definition.h"

namespace {
// Node: next (0), own definition (4), SQL column description (8), occurrences (12), level (14),
// name (15, 33 bytes), flags (48).
constexpr std::uint32_t kNodeSize = 52;
constexpr std::uint32_t kNodeNext = 0;
constexpr std::uint32_t kDefinitionOffset = 4;
constexpr std::uint32_t kFlagsOffset = 48;
// The name starts at 15, and 15 + 33 = 48 is where the flags begin, so a wider name would run into
// them.
constexpr std::uint32_t kNameWidth = 33;
constexpr std::uint8_t kDefinedHere = 0x01;

// The SQL column description: a 16-bit SQL data type code, then the column name.
constexpr std::uint32_t kSqlCode = 0;
constexpr std::uint32_t kSqlColumnName = 2;

// Without a value the node's field is left unwritten. Otherwise the description gets its own
// allocation, sized to the name with one byte beyond it: a name of 3 bytes takes 2 + 3 + 1 = 6.
void sqlColumnField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (!value) return;
    value->expectObject({"code", "name"}, "SQL column description");
    const std::optional<DefinitionValue> code = value->member("code");
    const std::optional<DefinitionValue> name = value->member("name");
    const std::string text = name ? name->text() : std::string();
    const std::uint32_t description = image.allocate(static_cast<std::uint32_t>(kSqlColumnName + text.size() + 1));
    image.putU16(description + kSqlCode, static_cast<std::uint16_t>(code ? code->number(0xFFFF) : 0));
    image.putBytes(description + kSqlColumnName, text.data(), static_cast<std::uint32_t>(text.size()));
    image.putU32(fieldAddress, description);
}

const RecordLayout& itemDefinition() {
    static const RecordLayout layout{"item definition", ItemDefinitionView::kSize, itemDefinitionFields(0)};
    return layout;
}

const RecordLayout kRecordItem{"record item", kNodeSize, {
    {"name", 15, FieldKind::InlineText, nullptr, nullptr, 0, kNameWidth},
    {"level", 14, FieldKind::Byte},
    {"occurs", 12, FieldKind::Halfword, nullptr, nullptr, 1},
    {"sqlColumn", 8, FieldKind::Custom, nullptr, sqlColumnField},
}};

// Needs the full node size although it has two fields, because layOutNodes writes at offsets 0, 4
// and 48 whatever the layout.
const RecordLayout kTableColumn{"table column", kNodeSize, {
    {"name", 15, FieldKind::InlineText, nullptr, nullptr, 0, kNameWidth},
    {"level", 14, FieldKind::Byte},
}};

std::uint32_t layOutNodes(const std::optional<DefinitionValue>& list, ImageBuilder& image, const RecordLayout& node) {
    if (!list) return 0;
    // Both key lists are joined since one object carries both sets of members.
    std::vector<const char*> keys = fieldNames(node);
    const std::vector<const char*> definitionKeys = fieldNames(itemDefinition());
    keys.insert(keys.end(), definitionKeys.begin(), definitionKeys.end());

    std::uint32_t first = 0, previous = 0;
    for (const DefinitionValue& element : list->elements()) {
        element.expectObject(keys, node.what);
        const std::optional<DefinitionValue> name = element.member("name");
        if (!name || name->json() == "") element.refuse(std::string("the ") + node.what + " names no item: give its name");
        const std::uint32_t address = layOutFields(element, image, node);
        bool definedHere = false;
        // One definition member is enough, so the two key lists must stay disjoint: a shared key
        // such as name would mark every node.
        for (const char* key : definitionKeys) definedHere = definedHere || element.member(key).has_value();
        if (definedHere) {
            image.putU32(address + kDefinitionOffset, layOutFields(element, image, itemDefinition()));
            image.putU8(address + kFlagsOffset, kDefinedHere);
        }
        // Address 0 means no node yet, so this relies on no node lying at 0.
        if (previous)
            image.putU32(previous + kNodeNext, address);
        else
            first = address;
        previous = address;
    }
    return first;
}
}  // namespace

// Offsets count from base, so the fields can also lie inside a larger record: base 16 puts bytes
// at 20. The description has 39 - 8 = 31 bytes before evenSql.
std::vector<FieldLayout> itemDefinitionFields(std::uint32_t base) {
    return {
        {"bytes", base + 4, FieldKind::Halfword},
        {"dataType", base + 6, FieldKind::ByteEnumeration, dataTypeNames},
        {"decimals", base + 7, FieldKind::Byte},
        {"description", base + 8, FieldKind::InlineText, nullptr, nullptr, 0, kItemDescriptionWidth + 1},
        {"evenSql", base + 39, FieldKind::ByteFlag},
    };
}

std::uint32_t layOutRecordItemNodes(const std::optional<DefinitionValue>& items, ImageBuilder& image) {
    return layOutNodes(items, image, kRecordItem);
}

std::uint32_t layOutTableColumnNodes(const std::optional<DefinitionValue>& columns, ImageBuilder& image) {
    return layOutNodes(columns, image, kTableColumn);
}
