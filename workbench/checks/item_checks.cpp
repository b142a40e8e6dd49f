// The items of records and the columns of tables as the data division lays them out. A record area
// names each item once with the record as its only qualifier, so two items of one name in a record
// are one ambiguous name; an item of no bytes, a DBCS item of an odd number of bytes or a BIN item
// of other than 2, 4 or 8 bytes gets a picture that holds other bytes than the record counts (or
// none at all), and so would the item member a call parameter of kind ITEM declares; a group item
// is written with its own picture and redefined by its sub-items, so its sub-items must fit in its
// bytes; and the levels must make a tree whose every item the layout reaches, no deeper than
// COBOL's level 49.
//
// Refused: an item name twice in one record; no bytes, a DBCS item of odd bytes, a BIN item of
// other than 2, 4 or 8; a group smaller than its sub-items; levels past 49 or out of the tree; an
// occurring item in an SQL row record. The item members of ITEM call parameters are checked so too.
#include <algorithm>
#include <optional>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "workbench/reader/enumeration_names.h"
#include "workbench/reader/field_domain.h"
#include "workbench/checks/member_checks.h"
#include "workbench/checks/name_kinds.h"

namespace {
constexpr std::uint32_t kLevel77 = 77;
// The data types by their numbers in the definition.
constexpr std::uint32_t kBin = 0;
constexpr std::uint32_t kCha = 1;
constexpr std::uint32_t kDbcs = 2;
constexpr std::uint32_t kHex = 3;
constexpr std::uint32_t kMix = 4;
// The call parameter kinds RECORD and MAP; any other kind is an item.
constexpr std::uint32_t kParameterRecord = 1;
constexpr std::uint32_t kParameterMap = 2;
// The COBOL level of a record's or table's first items, and the deepest level COBOL has.
constexpr std::uint32_t kTopCobolLevel = 5;
constexpr std::uint32_t kDeepestCobolLevel = 49;
// The bytes a BIN item may take: a halfword, a fullword or a doubleword.
constexpr std::uint32_t kBinSizes[] = {2, 4, 8};

// An item of a record or a column of a table with what defines it.
struct TreeItem {
    DefinitionValue value;
    std::string name;
    std::uint32_t level;
    std::uint32_t occurs;
    std::uint32_t bytes;
    std::uint32_t type;
    std::vector<std::size_t> children;
};

std::uint32_t typeOf(const DefinitionValue& definition) {
    const std::optional<DefinitionValue> type = definition.member("dataType");
    return type ? type->enumeration(dataTypeNames()) : kBin;
}

std::string typeName(std::uint32_t type) {
    for (const EnumerationName& name : dataTypeNames().names)
        if (name.value == type) return name.name;
    return std::to_string(type);
}

// What a container is, for the messages: "record CUSTREC", "table DEPTS".
struct Container {
    std::string what;
    const char* itemWord;  // "item" or "column"
    const char* listKey;   // "items" or "columns"
    // Whether a group of this data type is a plain COBOL group (no picture of its own): a HEX
    // item in a record; a character column in a table.
    bool (*plainGroup)(std::uint32_t type);
};

bool hexGroup(std::uint32_t type) { return type == kHex; }
bool characterGroup(std::uint32_t type) { return type == kCha || type == kDbcs || type == kHex || type == kMix; }

// The bytes an item takes in the layout: a plain group those of its sub-items, any other item its
// own; each as often as it occurs.
std::uint64_t layoutBytes(const std::vector<TreeItem>& items, std::size_t at, const Container& container) {
    const TreeItem& item = items[at];
    std::uint64_t one = item.bytes;
    if (!item.children.empty() && container.plainGroup(item.type)) {
        one = 0;
        for (std::size_t child : item.children) one += layoutBytes(items, child, container);
    }
    return one * std::max<std::uint32_t>(item.occurs, 1);
}

// The size of one item as its picture holds it: refused when there is none, or when the
// picture holds other bytes than the item gives.
void checkItemSize(const TreeItem& item, const DefinitionValue& definition, const Container& container) {
    const std::optional<DefinitionValue> bytes = definition.member("bytes");
    const DefinitionValue& at = bytes ? *bytes : definition;
    const std::string said = container.itemWord + std::string(" ") + item.name + " of " + container.what;
    // A column of no bytes is refused with the values of the table's rows.
    if (item.bytes == 0 && container.itemWord == std::string("item"))
        at.refuse(said + " has no bytes" + (bytes ? "" : " (bytes is left out)") + ", and no picture holds 0 bytes: " +
                  "give the " + container.itemWord + " its bytes");
    // The picture holds bytes / 2 double-byte characters: an odd byte would be lost to every view
    // of the item but the record's length.
    if (item.type == kDbcs && item.bytes % 2 != 0)
        at.refuse(said + " is a DBCS item of " + std::to_string(item.bytes) + (item.bytes == 1 ? " byte" : " bytes") +
                  ", and a double-byte character takes 2: give it an even number of bytes");
    if (item.type == kBin && std::find(std::begin(kBinSizes), std::end(kBinSizes), item.bytes) == std::end(kBinSizes))
        at.refuse(said + " is a BIN item of " + std::to_string(item.bytes) + " bytes" +
                  (definition.member("dataType") ? "" : " (left out, dataType is BIN)") +
                  ", and a binary number takes 2, 4 or 8 bytes: give it one of these, or another data type");
}

// The items of the list, or none when one of them names an item member that is not defined
// (refused by the checks of item members).
// Level-77 items are left out unless `keepLevel77`.
std::optional<std::vector<TreeItem>> itemsOf(const DefinitionValue& list, const DefinedMembers& members,
                                             bool keepLevel77) {
    std::vector<TreeItem> items;
    for (const DefinitionValue& value : list.elements()) {
        const DefinitionValue* definition = itemDefinitionOf(value, members);
        if (definition == nullptr) return std::nullopt;
        const std::optional<DefinitionValue> level = value.member("level");
        if (!keepLevel77 && level && level->number() == kLevel77) continue;
        const std::optional<DefinitionValue> occurs = value.member("occurs");
        const std::optional<DefinitionValue> bytes = definition->member("bytes");
        items.push_back({value, textOf(value.member("name")), level ? level->number() : 0,
                         occurs ? occurs->number() : 1, bytes ? bytes->number() : 0, typeOf(*definition), {}});
    }
    return items;
}

// Links the items into the tree of their levels, refusing an item that the tree does not reach:
// one of a smaller level than the first item, or one that steps back to a level between two of
// the items above it (the layout would take it as a second first sub-item of the group above).
// Answers the top items.
std::vector<std::size_t> linkTree(std::vector<TreeItem>& items, const Container& container) {
    std::vector<std::size_t> top;
    std::vector<std::size_t> open;  // the path from a top item down to the last item
    for (std::size_t at = 0; at < items.size(); ++at) {
        const std::uint32_t level = items[at].level;
        bool steppedBack = false;
        while (!open.empty() && items[open.back()].level > level) {
            open.pop_back();
            steppedBack = true;
        }
        const bool sibling = !open.empty() && items[open.back()].level == level;
        if ((at > 0 && open.empty()) || (steppedBack && !sibling)) {
            const std::string word = container.itemWord;
            items[at].value.refuse(
                word + " " + items[at].name + " of " + container.what + " has level " + std::to_string(level) +
                ", which the layout cannot place: " +
                (open.empty() ? "it is smaller than the level " + std::to_string(items[top.front()].level) +
                                    " of the first " + word
                              : "it steps back from level " + std::to_string(items[at - 1].level) +
                                    " to no level of the " + word + "s above it") +
                "; give each " + word + " the level of an earlier " + word + " it stands beside, or a greater one " +
                "below the " + word + " before it");
        }
        if (sibling) open.pop_back();
        if (open.empty())
            top.push_back(at);
        else
            items[open.back()].children.push_back(at);
        open.push_back(at);
    }
    return top;
}

// COBOL levels: the top items at 05, each sub-item one deeper, and a group that occurs and is no
// plain group one more, since the layout wraps it in a group that carries the OCCURS clause.
void checkDepth(const std::vector<TreeItem>& items, const std::vector<std::size_t>& level, std::uint32_t cobolLevel,
                const Container& container) {
    for (std::size_t at : level) {
        const TreeItem& item = items[at];
        const bool wrapped = !item.children.empty() && !container.plainGroup(item.type) && item.occurs > 1;
        const std::uint32_t own = cobolLevel + (wrapped ? 1 : 0);
        if (own > kDeepestCobolLevel)
            item.value.refuse(container.itemWord + std::string(" ") + item.name + " of " + container.what +
                              " lies so deep in the groups above it that its COBOL level would be " +
                              std::to_string(own) + ", and COBOL has levels up to " +
                              std::to_string(kDeepestCobolLevel) + ": nest the " + container.itemWord + "s less deeply");
        checkDepth(items, item.children, own + 1, container);
    }
}

// The fix of a group smaller than its sub-items: the bytes they take, where an item's bytes take
// that many; else fewer bytes below it, as no value of the group's own serves.
std::string moreBytes(std::uint64_t below, const char* itemWord) {
    if (below <= kMostHalfword) return "give it at least " + std::to_string(below) + " bytes";
    return "give the " + std::string(itemWord) + "s below it fewer bytes or occurrences (its own bytes take at most " +
           std::to_string(kMostHalfword) + ")";
}

// A group item with a picture of its own is redefined by its sub-items, which must fit in it.
void checkGroupSizes(const std::vector<TreeItem>& items, const Container& container) {
    for (const TreeItem& item : items) {
        if (item.children.empty() || container.plainGroup(item.type)) continue;
        std::uint64_t below = 0;
        for (std::size_t child : item.children) below += layoutBytes(items, child, container);
        if (below <= item.bytes) continue;
        const std::optional<DefinitionValue> bytes = item.value.member("bytes");
        (bytes ? *bytes : item.value)
            .refuse(container.itemWord + std::string(" ") + item.name + " of " + container.what + " is a group of " +
                    std::to_string(item.bytes) + " bytes of data type " + typeName(item.type) + ", and the " +
                    container.itemWord + "s below it take " + std::to_string(below) + ": its sub-" +
                    container.itemWord + "s redefine its bytes, so " + moreBytes(below, container.itemWord) +
                    (container.plainGroup(kHex) ? ", or make it a HEX group, which takes the bytes of "
                                                  "its sub-items"
                                                : ""));
    }
}

// Two items of one name in a record (fillers aside) are one name that the program cannot tell
// apart: it qualifies an item by its record only.
void checkNamesOnce(const DefinitionValue& list, const Container& container) {
    std::map<std::string, std::size_t> seen;
    const std::vector<DefinitionValue> elements = list.elements();
    for (std::size_t at = 0; at < elements.size(); ++at) {
        const std::string name = textOf(elements[at].member("name"));
        if (name == "*" || name.empty()) continue;
        const auto [first, added] = seen.emplace(name, at);
        if (added) continue;
        const std::optional<DefinitionValue> given = elements[at].member("name");
        given->refuse(container.itemWord + std::string(" ") + quoted(name) + " of " + container.what + " is " +
                      container.itemWord + " " + std::to_string(first->second + 1) + " of the " + container.listKey +
                      " already, and the program names an " + std::string(container.itemWord == std::string("item")
                                                                               ? "item by its record"
                                                                               : "column by its table") +
                      " only: give each " + container.itemWord + " a name of its own");
    }
}

// The items before the first level-77 item form the tree; level-77 items stand alone (a record
// takes them only when it gives level77Items).
void checkList(const DefinitionValue& owner, const DefinedMembers& members, const Container& container,
               bool keepLevel77) {
    const std::optional<DefinitionValue> list = owner.member(container.listKey);
    if (!list) return;
    checkNamesOnce(*list, container);
    std::optional<std::vector<TreeItem>> all = itemsOf(*list, members, keepLevel77);
    if (!all) return;
    std::vector<TreeItem>& items = *all;
    std::size_t treeEnd = 0;
    while (treeEnd < items.size() && items[treeEnd].level != kLevel77) ++treeEnd;
    std::vector<TreeItem> tree(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(treeEnd));
    const std::vector<std::size_t> top = linkTree(tree, container);
    std::copy(tree.begin(), tree.end(), items.begin());
    for (const TreeItem& item : items)
        if (item.children.empty() || !container.plainGroup(item.type))
            checkItemSize(item, *itemDefinitionOf(item.value, members), container);
    checkDepth(tree, top, kTopCobolLevel, container);
    checkGroupSizes(tree, container);
}

// An item of an SQL row record holds one column of a row: the record's three views (its data, the
// host variables and the null indicators) lay every item out once, without OCCURS.
void checkSqlRowOccurs(const DefinitionValue& record) {
    if (!isSqlRowRecord(record)) return;
    const std::optional<DefinitionValue> list = record.member("items");
    if (!list) return;
    for (const DefinitionValue& item : list->elements())
        if (const std::optional<DefinitionValue> occurs = item.member("occurs"); occurs && occurs->number() > 1)
            occurs->refuse("item " + textOf(item.member("name")) + " of SQL row record " + textOf(record.member("name")) +
                           " occurs " + std::to_string(occurs->number()) +
                           " times, and an item of an SQL row record holds one column of the row: give each "
                           "occurrence an item and a column of its own");
}
// A call parameter of kind ITEM is declared in the linkage of the application that receives it
// with the picture of its item member, which must hold the member's bytes as a record's item does.
void checkParameterItemSizes(const DefinitionValue& application, const DefinedMembers& members) {
    const std::optional<DefinitionValue> list = application.member("callParameters");
    if (!list) return;
    const Container container{"application " + textOf(application.member("name")) +
                                  ", which receives it as a call parameter,",
                              "item", "items", hexGroup};
    for (const DefinitionValue& parameter : list->elements()) {
        const std::optional<DefinitionValue> kind = parameter.member("kind");
        const std::uint32_t number = kind ? kind->enumeration(callParameterKindNames()) : 0;
        if (number == kParameterRecord || number == kParameterMap) continue;
        const DefinitionValue* definition = members.item(textOf(parameter.member("name")));
        if (definition == nullptr) continue;
        const std::optional<DefinitionValue> bytes = definition->member("bytes");
        checkItemSize({parameter, textOf(parameter.member("name")), 0, 1, bytes ? bytes->number() : 0,
                       typeOf(*definition), {}},
                      *definition, container);
    }
}
}  // namespace

void checkItemLayouts(const DefinedMembers& members) {
    for (const DefinitionValue& application : members.applications) checkParameterItemSizes(application, members);
    for (const DefinitionValue& record : members.records) {
        checkSqlRowOccurs(record);
        // An alternate layout takes the items of its base record; its own are not used.
        if (!textOf(record.member("altSpecRecordName")).empty()) continue;
        const std::optional<DefinitionValue> level77 = record.member("level77Items");
        checkList(record, members, {"record " + textOf(record.member("name")), "item", "items", hexGroup},
                  level77 && level77->flag() != 0);
    }
    for (const DefinitionValue& table : members.tables)
        checkList(table, members, {"table " + textOf(table.member("name")), "column", "columns", characterGroup}, true);
}
