// Records that other members name, the keys of file records, and sizes of items that no
// picture can hold: the generator looks each of these up or writes it as it stands.
//
// Refused: a working-storage record no member defines; an indexed record without a primary key or
// with a key not in the record; key items that share a file's primary or alternate key at another
// offset or length (placed as the record analysis places items: groups, occurs, level-77 items,
// item members, alternate layouts); an alternate layout of an undefined record or of an alternate
// layout, and a key among an alternate layout's own items; item sizes and decimals no picture
// holds; record items and ITEM call parameters of undefined item members, or of ones that stand for
// a record item.
#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "services/enums.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/reader/item_nodes_layout.h"
#include "workbench/checks/member_checks.h"
#include "workbench/reader/record_layout.h"

namespace {
// The call parameter kinds RECORD and MAP; any other kind is an item.
constexpr std::uint32_t kParameterRecord = 1;
constexpr std::uint32_t kParameterMap = 2;
// Digits a numeric picture holds at most.
constexpr std::uint32_t kLongestNumber = 18;

struct NumericType {
    const char* name;
    std::uint32_t number;  // its number in the definition
    std::uint32_t mostBytes;  // the longest item whose digits a picture holds
};

// BIN holds 2n + n/4 digits in n bytes, PACK and PACF 2n - 1, NUM and NUMC n.
constexpr NumericType kNumericTypes[] = {
    {"BIN", 0, 8}, {"NUM", 5, 18}, {"NUMC", 6, 18}, {"PACK", 7, 10}, {"PACF", 8, 10},
};

std::uint32_t digitsOf(const NumericType& type, std::uint32_t bytes) {
    if (type.number == 0) return 2 * bytes + bytes / 4;
    if (type.number == 7 || type.number == 8) return bytes == 0 ? 0 : 2 * bytes - 1;
    return bytes;
}

const NumericType* numericType(const DefinitionValue& item) {
    const std::optional<DefinitionValue> type = item.member("dataType");
    for (const NumericType& numeric : kNumericTypes) {
        if (!type) return &kNumericTypes[0];
        if (type->json().is_string() ? type->text() == numeric.name : type->json() == numeric.number) return &numeric;
    }
    return nullptr;
}

// An item defined here (an item member, or an item of a record or table that gives its own size).
void checkSize(const DefinitionValue& item, const std::string& owner) {
    const std::optional<DefinitionValue> bytes = item.member("bytes");
    const NumericType* type = numericType(item);
    if (!bytes || type == nullptr) return;
    const std::uint32_t length = bytes->number();
    const std::string name = textOf(item.member("name"));
    if (length > type->mostBytes)
        bytes->refuse("item " + name + owner + " of " + std::to_string(length) + " bytes of data type " + type->name +
                      " would hold " + std::to_string(digitsOf(*type, length)) + " digits, and no picture holds more than " +
                      std::to_string(kLongestNumber) + ": give it at most " + std::to_string(type->mostBytes) +
                      " bytes, or another data type" + (item.member("dataType") ? "" : " (left out, dataType is BIN)"));
    const std::optional<DefinitionValue> decimals = item.member("decimals");
    if (decimals && decimals->number() > digitsOf(*type, length))
        decimals->refuse("item " + name + owner + " has " + std::to_string(decimals->number()) + " decimals, but its " +
                         std::to_string(length) + " bytes of data type " + type->name + " hold " +
                         std::to_string(digitsOf(*type, length)) + " digits");
}

// An item of a record or table without any field of an item definition is the item member of
// its name, which the analysis looks up before anything is written.
void checkGlobalItem(const DefinitionValue& item, const std::string& owner, const DefinedMembers& members) {
    if (isDefinedInPlace(item)) return;
    const std::string name = textOf(item.member("name"));
    if (members.defines("item", name)) return;
    item.refuse("item " + name + owner + " gives none of bytes, dataType, decimals, description and evenSql, so it " +
                "is the item member " + name + ", which no item member defines: define the item member, or give the " +
                "item its own bytes and dataType");
}

void checkItems(const DefinitionValue& member, const char* list, const std::string& owner) {
    if (const std::optional<DefinitionValue> items = member.member(list))
        for (const DefinitionValue& item : items->elements()) checkSize(item, owner);
}

void checkGlobalItems(const DefinitionValue& member, const char* list, const std::string& owner,
                      const DefinedMembers& members) {
    if (const std::optional<DefinitionValue> items = member.member(list))
        for (const DefinitionValue& item : items->elements()) checkGlobalItem(item, owner, members);
}

// A call parameter of kind ITEM (other than a PCB mask or the PSB) is an instance of the item
// member of its name.
void checkParameterItems(const DefinitionValue& application, const DefinedMembers& members) {
    const std::optional<DefinitionValue> list = application.member("callParameters");
    if (!list) return;
    for (const DefinitionValue& parameter : list->elements()) {
        const std::optional<DefinitionValue> kind = parameter.member("kind");
        const std::uint32_t number = kind ? kind->enumeration(callParameterKindNames()) : 0;
        const std::optional<DefinitionValue> name = parameter.member("name");
        const std::string text = textOf(name);
        if (number == kParameterRecord || number == kParameterMap || text.compare(0, 8, "QYZDLPCB") == 0 ||
            text.compare(0, 8, "QYZDLPSB") == 0 || members.defines("item", text))
            continue;
        (name ? *name : parameter)
            .refuse("the call parameter " + quoted(text) + " of application " + textOf(application.member("name")) +
                    " is an item, the item member of its name, which no item member defines: define the item member, "
                    "or pass a record (kind RECORD)");
    }
}

constexpr std::uint32_t kLevel77 = 77;
// File kinds without a file control block, by their numbers in the definition.
constexpr std::uint32_t kMessageQueueSingle = 8;
constexpr std::uint32_t kMessageQueueMulti = 9;
constexpr std::uint32_t kLsqf = 11;
// The bytes a file control block keeps for the scan key.
constexpr std::uint32_t kScanKeyRoom = 256;
// Level-77 items are placed from this offset on.
constexpr std::uint32_t kLevel77FirstOffset = 12;

// An item of a record as the record analysis places it.
struct PlacedItem {
    std::string name;
    std::uint32_t level;
    std::uint32_t occurs;
    std::uint32_t bytes;
    bool hex;  // of data type HEX: as a group, it takes the bytes of its sub-items
};

std::uint32_t numberOr(const DefinitionValue& object, const char* key, std::uint32_t absent) {
    const std::optional<DefinitionValue> value = object.member(key);
    return value ? value->number() : absent;
}

// The bytes of an item: its own, or those of the item member of its name when it gives none of
// the fields of an item definition. None when that member is not there (refused elsewhere).
std::optional<std::uint32_t> bytesOf(const DefinitionValue& item, const DefinedMembers& members) {
    const DefinitionValue* definition = itemDefinitionOf(item, members);
    if (definition == nullptr) return std::nullopt;
    return numberOr(*definition, "bytes", 0);
}

bool isHex(const DefinitionValue& item, const DefinedMembers& members) {
    const DefinitionValue* definition = itemDefinitionOf(item, members);
    const std::optional<DefinitionValue> type = definition ? definition->member("dataType") : std::nullopt;
    return type && type->enumeration(dataTypeNames()) == TypeHEX;
}

// The items a record holds in the analysis: an alternate layout takes those of its base record
// (its own are not taken; none when no record of that name is defined), and a record without
// level-77 items leaves its level-77 items out. None when an item's size is not known.
// Sets `level77` when the items from the first level-77 item on are placed as level-77 items.
std::optional<std::vector<PlacedItem>> placedItems(const DefinitionValue& record, const DefinedMembers& members,
                                                   bool& level77) {
    const std::string base = textOf(record.member("altSpecRecordName"));
    if (!base.empty()) {
        const DefinitionValue* baseRecord = members.record(base);
        if (baseRecord == nullptr) return std::vector<PlacedItem>();
        if (!textOf(baseRecord->member("altSpecRecordName")).empty()) return std::nullopt;
        return placedItems(*baseRecord, members, level77);
    }
    level77 = record.member("level77Items") && record.member("level77Items")->flag() != 0;
    std::vector<PlacedItem> placed;
    if (const std::optional<DefinitionValue> items = record.member("items"))
        for (const DefinitionValue& item : items->elements()) {
            const std::uint32_t level = numberOr(item, "level", 0);
            if (level == kLevel77 && !level77) continue;
            const std::optional<std::uint32_t> bytes = bytesOf(item, members);
            if (!bytes) return std::nullopt;
            placed.push_back({textOf(item.member("name")), level, numberOr(item, "occurs", 1), *bytes,
                              isHex(item, members)});
        }
    return placed;
}

bool isIndexed(const DefinitionValue& record) {
    const std::optional<DefinitionValue> type = record.member("recordType");
    return !type || (type->json().is_string() ? type->text() == "INDEXED" : type->json() == 0);
}

// An indexed file is read and written by its primary key, the key item of one of its indexed
// records; a key item a record names is one of its items.
void checkKeys(const DefinedMembers& members) {
    std::map<std::string, std::vector<DefinitionValue>> byFile;
    for (const DefinitionValue& record : members.records) {
        const std::string file = textOf(record.member("fileName"));
        if (!isIndexed(record) || file.empty()) continue;
        byFile[file].push_back(record);
        const std::optional<DefinitionValue> key = record.member("keyItemName");
        bool level77 = false;
        const std::optional<std::vector<PlacedItem>> items = placedItems(record, members, level77);
        if (textOf(key).empty() || !items ||
            std::any_of(items->begin(), items->end(), [&](const PlacedItem& item) { return item.name == key->text(); }))
            continue;
        key->refuse("the key " + quoted(key->text()) + " of the indexed record " + textOf(record.member("name")) +
                    " is no item of the record (an alternate layout has the items of its base record, and a "
                    "record has level-77 items only under level77Items)");
    }
    for (const auto& [file, records] : byFile) {
        if (std::any_of(records.begin(), records.end(),
                        [](const DefinitionValue& r) { return !textOf(r.member("keyItemName")).empty(); }))
            continue;
        records.front().refuse("no indexed record of file " + file + " gives a keyItemName, so the file has no " +
                               "primary key: name the item of record " + textOf(records.front().member("name")) +
                               " that is its key");
    }
}

// The offset and length of a key item in its record, and the record's length: the bytes its
// items before the first level-77 item take.
struct KeyPlace {
    std::uint32_t offset;
    std::uint32_t length;
    std::uint64_t recordLength;
};

// The items before the first level-77 item form a tree by their levels: an item followed by
// one of a higher level is a group, and each elementary item takes its bytes once for every
// occurrence of itself and of every item above it. A group of any data type but HEX has a
// picture of its own: every occurrence of it takes its own bytes, however few its sub-items
// take, and the items after it lie behind them. An item the tree does not reach (one of a
// higher level than an item after it) counts once. Level-77 items lie after the tree, from
// offset 12 on, fillers ("*") taking no room.
std::optional<KeyPlace> keyPlace(const DefinitionValue& record, const DefinedMembers& members) {
    const std::string key = textOf(record.member("keyItemName"));
    bool level77 = false;
    const std::optional<std::vector<PlacedItem>> found = placedItems(record, members, level77);
    if (key.empty() || !found) return std::nullopt;
    const std::vector<PlacedItem>& items = *found;
    std::size_t treeEnd = 0;
    while (treeEnd < items.size() && !(level77 && items[treeEnd].level == kLevel77)) ++treeEnd;

    const std::size_t none = items.size();
    std::vector<std::size_t> firstChild(items.size(), none), nextSibling(items.size(), none);
    std::function<std::size_t(std::size_t)> linkLevel = [&](std::size_t first) {
        std::size_t current = first, next = first + 1;
        while (next < treeEnd) {
            if (items[next].level == items[current].level) {
                nextSibling[current] = next;
                current = next++;
            } else if (items[next].level > items[current].level) {
                firstChild[current] = next;
                next = linkLevel(next);
            } else {
                return next;
            }
        }
        return next;
    };
    if (treeEnd > 0) linkLevel(0);
    // At most 65535 occurrences on each of at most 49 levels: the count is held far below the
    // 64-bit limit, and far beyond any length a record of a file takes.
    constexpr std::uint64_t kCountedAtMost = std::uint64_t(1) << 32;
    std::vector<std::uint64_t> counts(items.size(), 1);
    std::function<void(std::size_t, std::uint64_t)> count = [&](std::size_t first, std::uint64_t inherited) {
        for (std::size_t at = first; at != none; at = nextSibling[at]) {
            counts[at] = std::min(inherited * std::max<std::uint32_t>(items[at].occurs, 1), kCountedAtMost);
            count(firstChild[at], counts[at]);
        }
    };
    if (treeEnd > 0) count(0, 1);

    std::uint64_t recordLength = 0;
    std::optional<KeyPlace> place;
    // The groups met and not yet closed, each with the offset it starts at.
    std::vector<std::pair<std::size_t, std::uint64_t>> open;
    const auto close = [&] {
        const auto [group, start] = open.back();
        open.pop_back();
        if (firstChild[group] != none && !items[group].hex)
            recordLength = std::max(recordLength, start + counts[group] * items[group].bytes);
    };
    for (std::size_t at = 0; at < treeEnd; ++at) {
        while (!open.empty() && items[open.back().first].level >= items[at].level) close();
        if (!place && items[at].name == key)
            place = KeyPlace{static_cast<std::uint32_t>(recordLength), items[at].bytes, 0};
        open.emplace_back(at, recordLength);
        if (firstChild[at] == none) recordLength += counts[at] * items[at].bytes;
    }
    while (!open.empty()) close();
    std::uint32_t offset = kLevel77FirstOffset;
    for (std::size_t at = treeEnd; at < items.size() && !place; ++at) {
        // A filler takes no room and gets no offset of its own.
        if (items[at].name == "*") continue;
        if (items[at].name == key) place = KeyPlace{offset, items[at].bytes, 0};
        offset += items[at].bytes;
    }
    if (place) place->recordLength = recordLength;
    return place;
}

std::string placeText(const KeyPlace& place) {
    return "at offset " + std::to_string(place.offset) + " for " + std::to_string(place.length) + " bytes";
}

// The record area of a file lays each key out at its offset, followed by the rest of the
// file's longest record.
void checkKeyInsideRecord(const DefinitionValue& record, const std::string& name, const std::string& what,
                          const KeyPlace& place) {
    if (std::uint64_t{place.offset} + place.length <= place.recordLength) return;
    const DefinitionValue key = *record.member("keyItemName");
    key.refuse("the key " + quoted(key.text()) + " of the " + what + name + " lies " + placeText(place) +
               ", so it ends at " + std::to_string(std::uint64_t{place.offset} + place.length) +
               ", beyond the end of the record, whose items take " + std::to_string(place.recordLength) +
               " bytes (a HEX group item takes the bytes of the items below it, any other group its own, and "
               "level-77 items lie outside the record): give the key item bytes that lie inside the record");
}

// Message queues and LSQF files have no file control block; the print file has none either.
bool keptAsScanKey(const std::string& file, std::uint32_t kind) {
    return file != "QYZPRINT" && kind != kMessageQueueSingle && kind != kMessageQueueMulti && kind != kLsqf;
}

// The level-02 control block of an indexed file (on every target but RXMDS) keeps a fixed room
// for the scan key, which the primary key's item fills.
void checkScanKeyLength(const DefinitionValue& record, const std::string& name, const std::string& what,
                        const std::string& file, const KeyPlace& place) {
    if (place.length <= kScanKeyRoom) return;
    const DefinitionValue key = *record.member("keyItemName");
    key.refuse("the key " + quoted(key.text()) + " of the " + what + name + " is the primary key of file " + file +
               ", " + std::to_string(place.length) + " bytes long; the file's control block holds a scan key of at " +
               "most " + std::to_string(kScanKeyRoom) + " bytes: give the key item at most " +
               std::to_string(kScanKeyRoom) + " bytes");
}

// The records of an indexed file that processes read and write share one primary key, and its
// alternate layouts one alternate key: the analysis builds each key from the first such record
// (by name) and takes every later one's key item as lying at the same offset with the same
// length.
void checkKeyPlaces(const DefinedMembers& members) {
    // file -> its kind (the last entry that names the file and gives one)
    std::map<std::string, std::uint32_t> listed;
    std::set<std::string> objects;
    bool levelTwoBlocks = false;
    for (const DefinitionValue& control : members.controls)
        if (const std::optional<DefinitionValue> target = control.member("targSys"))
            levelTwoBlocks = levelTwoBlocks || target->enumeration(targetSystemNames()) != SysRXMDS;
    for (const DefinitionValue& file : members.files) {
        std::uint32_t& kind = listed[textOf(file.member("name"))];
        if (const std::optional<DefinitionValue> type = file.member("fileType")) kind = type->enumeration(fileKindNames());
    }
    std::set<std::string> scanKeysChecked;
    for (const DefinitionValue& process : members.processes) objects.insert(textOf(process.member("procObjectName")));
    // file, alternate layout or not -> records by name
    std::map<std::pair<std::string, bool>, std::map<std::string, DefinitionValue>> byKey;
    for (const DefinitionValue& record : members.records) {
        const std::string name = textOf(record.member("name"));
        const std::string file = textOf(record.member("fileName"));
        if (!isIndexed(record) || listed.count(file) == 0 || objects.count(name) == 0) continue;
        byKey[{file, !textOf(record.member("altSpecRecordName")).empty()}].emplace(name, record);
    }
    for (const auto& [fileAndKind, records] : byKey) {
        const bool alternate = fileAndKind.second;
        const std::string what = alternate ? "alternate layout " : "indexed record ";
        std::optional<KeyPlace> first;
        std::string firstName;
        for (const auto& [name, record] : records) {
            const std::optional<KeyPlace> place = keyPlace(record, members);
            if (!place) continue;
            checkKeyInsideRecord(record, name, what, *place);
            if (!first) {
                first = place;
                firstName = name;
                // The first key the file gets is its primary key, which its control block keeps
                // room for as the scan key.
                if (levelTwoBlocks && scanKeysChecked.insert(fileAndKind.first).second &&
                    keptAsScanKey(fileAndKind.first, listed.at(fileAndKind.first)))
                    checkScanKeyLength(record, name, what, fileAndKind.first, *place);
                continue;
            }
            if (place->offset == first->offset && place->length == first->length) continue;
            const DefinitionValue key = *record.member("keyItemName");
            key.refuse("the key " + quoted(key.text()) + " of the " + what + name + " of file " + fileAndKind.first +
                       " lies " + placeText(*place) + ", and the key of the " + what + firstName + " " +
                       placeText(*first) + ": the " +
                       (alternate ? "alternate layouts of a file share its alternate key"
                                  : "indexed records of a file share its primary key (an alternate layout, "
                                    "altSpecRecordName, may have another)") +
                       ", so their key items lie at one offset and are as long");
        }
    }
}

// An alternate layout takes a copy of its base record's items when the analysis meets it, in
// the order of the records' names: a base that no record member defines gives it none (given at
// all, even empty, the name makes the record an alternate layout); the base of an alternate layout
// that is an alternate layout itself may not have its items yet, and one of a cycle never has any.
void checkAlternateLayoutBases(const DefinedMembers& members) {
    for (const DefinitionValue& record : members.records) {
        const std::optional<DefinitionValue> base = record.member("altSpecRecordName");
        if (!base) continue;
        const DefinitionValue* baseRecord = members.record(textOf(base));
        if (baseRecord == nullptr)
            base->refuse("record " + textOf(record.member("name")) + " is an alternate layout of record " +
                         quoted(base->text()) + ", which no record member defines: name the record whose items " +
                         "it uses, or leave out altSpecRecordName");
        const std::string baseOfBase = textOf(baseRecord->member("altSpecRecordName"));
        if (baseOfBase.empty()) continue;
        base->refuse("record " + textOf(record.member("name")) + " is an alternate layout of record " + base->text() +
                     ", which is an alternate layout itself (of " + baseOfBase +
                     ") and has no items of its own: name the record whose items it uses");
    }
}
}  // namespace

void checkItemMembers(const DefinedMembers& members) {
    for (const DefinitionValue& record : members.checked(members.records))
        checkGlobalItems(record, "items", " of record " + textOf(record.member("name")), members);
    for (const DefinitionValue& table : members.checked(members.tables))
        checkGlobalItems(table, "columns", " of table " + textOf(table.member("name")), members);
    for (const DefinitionValue& application : members.checked(members.applications))
        checkParameterItems(application, members);
}

void checkRecords(const DefinedMembers& members) {
    for (const DefinitionValue& item : members.items) checkSize(item, "");
    for (const DefinitionValue& record : members.records) {
        checkItems(record, "items", " of record " + textOf(record.member("name")));
    }
    checkAlternateLayoutBases(members);
    checkKeys(members);
    checkKeyPlaces(members);
    for (const DefinitionValue& table : members.tables)
        checkItems(table, "columns", " of table " + textOf(table.member("name")));
    for (const DefinitionValue& application : members.applications) {
        const std::optional<DefinitionValue> workStorage = application.member("workStorName");
        if (textOf(workStorage).empty() || members.defines("record", workStorage->text())) continue;
        workStorage->refuse("the working-storage record " + quoted(workStorage->text()) + " of application " +
                            textOf(application.member("name")) + " is no record the definition defines");
    }
}

bool isDefinedInPlace(const DefinitionValue& item) {
    for (const char* key : fieldNames(itemDefinitionLayout()))
        if (item.has(key)) return true;
    return false;
}

const DefinitionValue* itemDefinitionOf(const DefinitionValue& item, const DefinedMembers& members) {
    return isDefinedInPlace(item) ? &item : members.item(textOf(item.member("name")));
}
