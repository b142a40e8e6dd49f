// The items that hold a record's length (varLengthItemName) and the number of times its last item
// occurs (numOccursItemName). The program computes a record's length into the first before it
// writes the record, and computes it from both when it reads or writes the record: each of them
// is an operand of a COMPUTE statement, which takes numeric items only.
#include <vector>

#include "workbench/member_checks.h"

namespace {
// Data types by their numbers in the definition: the character kinds hold no number.
enum : std::uint32_t { kCha = 1, kDbcs = 2, kHex = 3, kMix = 4 };

bool isCharacterType(std::uint32_t type) { return type == kCha || type == kDbcs || type == kHex || type == kMix; }

std::string dataTypeName(std::uint32_t type) {
    for (const EnumerationName& name : dataTypeNames().names)
        if (name.value == type) return name.name;
    return std::to_string(type);
}

// The data types the definition gives the items of the name: the record's own item when it has
// one, else the items of that name of every other record (the length item may lie in another
// record). An item without a dataType is left to the checks of item sizes.
std::vector<std::uint32_t> dataTypesOf(const DefinedMembers& members, const DefinitionValue& record,
                                       const std::string& item) {
    std::vector<std::uint32_t> types;
    const auto typesIn = [&](const DefinitionValue& owner) {
        std::vector<std::uint32_t> found;
        if (const std::optional<DefinitionValue> items = owner.member("items"))
            for (const DefinitionValue& each : items->elements()) {
                if (textOf(each.member("name")) != item) continue;
                const DefinitionValue* definition = itemDefinitionOf(each, members);
                const std::optional<DefinitionValue> type =
                    definition == nullptr ? std::nullopt : definition->member("dataType");
                if (type) found.push_back(type->enumeration(dataTypeNames()));
            }
        return found;
    };
    if (itemNamesOf(members, record).count(item) != 0) {
        const std::string base = textOf(record.member("altSpecRecordName"));
        const DefinitionValue* owner = base.empty() ? &record : members.record(base);
        return owner == nullptr ? types : typesIn(*owner);
    }
    for (const DefinitionValue& other : members.records) {
        const std::vector<std::uint32_t> found = typesIn(other);
        types.insert(types.end(), found.begin(), found.end());
    }
    return types;
}

void checkLengthItem(const DefinedMembers& members, const DefinitionValue& record, const char* key,
                     const char* role) {
    const std::optional<DefinitionValue> given = record.member(key);
    const std::string item = textOf(given);
    if (item.empty()) return;
    const std::vector<std::uint32_t> types = dataTypesOf(members, record, item);
    if (types.empty()) return;
    for (const std::uint32_t type : types)
        if (!isCharacterType(type)) return;
    given->refuse("record " + textOf(record.member("name")) + " names " + item + " as its " + key + ", the item " +
                  role + ", but " + item + " is a " + dataTypeName(types.front()) +
                  " item: the program computes the record's length with it, which takes a numeric item (BIN, NUM, "
                  "NUMC, PACK or PACF)");
}
}  // namespace

void checkLengthItems(const DefinedMembers& members) {
    for (const DefinitionValue& record : members.records) {
        checkLengthItem(members, record, "varLengthItemName", "that holds the record's length");
        checkLengthItem(members, record, "numOccursItemName", "that holds how often the record's last item occurs");
    }
}
