// The lengths of whole records where a program puts them in a space of fixed size: a record that
// redefines another is written over the other's bytes (a REDEFINES under the same group, padded
// with a filler when it is shorter), so it may not be longer; and the record of a file that a
// process reads or writes is the file's record description (the FD), which holds at most 65535
// bytes.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/member_checks.h"

namespace {
constexpr std::uint32_t kLevel77 = 77;
constexpr std::uint32_t kHex = 3;
// Record types by their numbers in the definition: the three kinds of file record, and the SQL row.
constexpr std::uint32_t kSerial = 2;
constexpr std::uint32_t kSqlRow = 6;
// The bytes an SQL row record keeps before each item for its null indicator; before a HEX item of
// a variable-length column half of them, as its own first bytes hold the column's length.
constexpr std::uint64_t kIndicatorBytes = 4;
constexpr std::uint64_t kNarrowIndicatorBytes = 2;
// The longest record a file's record description holds.
constexpr std::uint64_t kLongestFileRecord = 65535;
// Lengths are counted up to this and no further, far beyond any limit checked, so that the
// occurrences of deeply nested groups do not overflow.
constexpr std::uint64_t kCountedAtMost = std::uint64_t(1) << 48;

std::uint64_t times(std::uint64_t a, std::uint64_t b) {
    return b != 0 && a > kCountedAtMost / b ? kCountedAtMost : a * b;
}

// The lengths of a record: as its COBOL entry lays it out (a HEX group is its sub-items, any other
// group its own picture, every item as often as it and the groups above it occur), and as the
// analysis counts it for the file, the length words and the pad of a shorter redefinition: the
// bytes of that entry. An SQL row lays every item out as a column of its own, the indicator
// before each, groups and level-77 items alike (unless it has no items before them).
struct RecordLength {
    std::uint64_t written = 0;
    std::uint64_t counted = 0;
};

std::uint32_t numberOf(const DefinitionValue& value, const char* key, std::uint32_t absent) {
    const std::optional<DefinitionValue> given = value.member(key);
    return given ? given->number() : absent;
}

// The lengths of the record; none when an item's definition is missing (refused by the checks of
// item members).
std::optional<RecordLength> lengthOf(const DefinitionValue& record, const DefinedMembers& members) {
    const DefinitionValue* layout = recordLayoutOf(record, members);
    if (layout == nullptr) return std::nullopt;
    const std::optional<DefinitionValue> list = layout->member("items");
    if (!list) return RecordLength{};
    struct Item {
        std::uint32_t level;
        std::uint64_t bytes;
        std::uint64_t occurs;
        bool hex;
        std::uint64_t indicator;  // on an SQL row
    };
    const bool sqlRow = recordTypeOf(record) == kSqlRow;
    const std::optional<DefinitionValue> level77Items = layout->member("level77Items");
    const bool level77 = level77Items && level77Items->flag() != 0;
    std::vector<Item> items;
    for (const DefinitionValue& value : list->elements()) {
        const std::uint32_t level = numberOf(value, "level", 0);
        // The level-77 items stand outside the record's entry, but for the columns of a row (a
        // record has them only when it gives level77Items).
        if (level == kLevel77 && (!sqlRow || items.empty())) break;
        if (level == kLevel77 && !level77) continue;
        const DefinitionValue* definition = itemDefinitionOf(value, members);
        if (definition == nullptr) return std::nullopt;
        const std::optional<DefinitionValue> type = definition->member("dataType");
        const std::uint32_t occurs = std::max<std::uint32_t>(numberOf(value, "occurs", 1), 1);
        const bool hex = type && type->enumeration(dataTypeNames()) == kHex;
        const std::optional<DefinitionValue> column = value.member("sqlColumn");
        const bool varying = column && isVaryingColumnType(numberOf(*column, "code", 0));
        items.push_back({level, numberOf(*definition, "bytes", 0), occurs, hex,
                         sqlRow ? (hex && varying ? kNarrowIndicatorBytes : kIndicatorBytes) : 0});
    }
    RecordLength length;
    // The groups above the item: their levels, how often each occurs in all, and whether the item
    // lies in a group written with a picture of its own.
    struct Above {
        std::uint32_t level;
        std::uint64_t occurrences;
        bool redefined;
    };
    std::vector<Above> above;
    for (std::size_t at = 0; at < items.size(); ++at) {
        const Item& item = items[at];
        while (!above.empty() && above.back().level >= item.level) above.pop_back();
        const Above outer = above.empty() ? Above{0, 1, false} : above.back();
        const bool group = at + 1 < items.size() && items[at + 1].level > item.level;
        const std::uint64_t all = times(outer.occurrences, item.occurs);
        if (!group || sqlRow) length.counted += times(all, item.bytes + item.indicator);
        if (!outer.redefined && !(group && item.hex)) length.written += times(all, item.bytes);
        above.push_back({item.level, all, outer.redefined || (group && !item.hex)});
    }
    // An SQL row's record view keeps the indicators' bytes in fillers before its items.
    if (sqlRow)
        length.written = length.counted;
    else
        length.counted = length.written;
    return length;
}

// A record that redefines another is written under it, padded to the other's counted length
// when it counts fewer bytes: the whole must fit in the bytes the other's entry takes.
void checkRedefinitionLength(const DefinitionValue& record, const DefinedMembers& members) {
    const std::optional<DefinitionValue> redefined = record.member("redefineRecordName");
    if (!redefined || redefined->text().empty() || !textOf(record.member("altSpecRecordName")).empty()) return;
    const DefinitionValue* base = members.record(redefined->text());
    if (base == nullptr) return;
    const std::optional<RecordLength> own = lengthOf(record, members);
    const std::optional<RecordLength> under = lengthOf(*base, members);
    // A record of no bytes is written without the records that redefine it.
    if (!own || !under || under->written == 0) return;
    const std::uint64_t pad = under->counted > own->counted ? under->counted - own->counted : 0;
    const std::uint64_t written = own->written + pad;
    if (written <= under->written) return;
    const std::string name = textOf(record.member("name"));
    redefined->refuse("record " + name + " redefines record " + redefined->text() + ", whose " +
                      std::to_string(under->written) + " bytes it is written over, and takes " +
                      std::to_string(written) + ": a record that redefines another may not be longer than it, so "
                      "give " + name + " at most " + std::to_string(under->written) + " bytes, or " +
                      redefined->text() + " more");
}

// The records of files that processes read or write make up the file's record description.
void checkFileRecordLengths(const DefinedMembers& members) {
    std::set<std::string> objects;
    for (const DefinitionValue& process : members.processes) objects.insert(textOf(process.member("procObjectName")));
    for (const DefinitionValue& record : members.records) {
        const std::string file = textOf(record.member("fileName"));
        if (file.empty() || recordTypeOf(record) > kSerial || objects.count(textOf(record.member("name"))) == 0)
            continue;
        const std::optional<RecordLength> length = lengthOf(record, members);
        if (!length || length->counted <= kLongestFileRecord) continue;
        // An alternate layout's items are its base's: the refusal stands at those.
        const DefinitionValue& layout = *recordLayoutOf(record, members);
        const std::string name = textOf(record.member("name"));
        const std::string base = textOf(layout.member("name"));
        const std::optional<DefinitionValue> items = layout.member("items");
        (items ? *items : layout)
            .refuse("record " + name + " of file " + file +
                    (&layout == &record ? "" : ", an alternate layout of record " + base + " with its items,") +
                    " takes " + std::to_string(length->counted) +
                    " bytes, and the record description of a file holds at most " +
                    std::to_string(kLongestFileRecord) + ": give the items of " + base + " fewer bytes or occurrences");
    }
}
}  // namespace

const DefinitionValue* recordLayoutOf(const DefinitionValue& record, const DefinedMembers& members) {
    const DefinitionValue* layout = &record;
    std::set<std::string> seen;
    for (std::string base; !(base = textOf(layout->member("altSpecRecordName"))).empty();) {
        if (!seen.insert(base).second) return nullptr;
        layout = members.record(base);
        if (layout == nullptr) return nullptr;
    }
    return layout;
}

void checkRecordSizes(const DefinedMembers& members) {
    for (const DefinitionValue& record : members.records) checkRedefinitionLength(record, members);
    checkFileRecordLengths(members);
}
