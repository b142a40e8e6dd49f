// The items that hold a record's length (varLengthItemName) and the number of times its last item
// occurs (numOccursItemName). The program computes a record's length into the first before it
// writes the record, and computes it from both when it reads or writes the record: each of them
// is an operand of a COMPUTE statement, which takes numeric items only.
//
// Refused: an item named by either that is not numeric.
#include <optional>
#include <vector>

#include "workbench/checks/member_checks.h"

namespace {
// Data types by their numbers in the definition: the character kinds hold no number.
enum : std::uint32_t { kCha = 1, kDbcs = 2, kHex = 3, kMix = 4 };

bool isCharacterType(std::uint32_t type) { return type == kCha || type == kDbcs || type == kHex || type == kMix; }

std::string dataTypeName(std::uint32_t type) {
    for (const EnumerationName& name : dataTypeNames().names)
        if (name.value == type) return name.name;
    return std::to_string(type);
}

// The data type of an item of a record as its definition gives it, if it gives one.
std::optional<std::uint32_t> dataTypeOf(const DefinedMembers& members, const DefinitionValue& item) {
    const DefinitionValue* definition = itemDefinitionOf(item, members);
    const std::optional<DefinitionValue> type = definition == nullptr ? std::nullopt : definition->member("dataType");
    if (!type) return std::nullopt;
    return type->enumeration(dataTypeNames());
}

// The items of every record by name, in the order of the records and of their items; made when a
// length item first lies outside its own record.
class RecordItemsByName {
public:
    explicit RecordItemsByName(const DefinedMembers& members) : members_(members) {}
    const std::vector<DefinitionValue>& named(const std::string& name) {
        if (!made_) {
            for (const DefinitionValue& record : members_.records)
                if (const std::optional<DefinitionValue> items = record.member("items"))
                    for (const DefinitionValue& each : items->elements())
                        items_[textOf(each.member("name"))].push_back(each);
            made_ = true;
        }
        static const std::vector<DefinitionValue> kNone;
        const auto found = items_.find(name);
        return found == items_.end() ? kNone : found->second;
    }

private:
    const DefinedMembers& members_;
    NameTable<std::vector<DefinitionValue>> items_;
    bool made_ = false;
};

// The data types the definition gives the items of the name: the record's own item when it has
// one, else the items of that name of every other record (the length item may lie in another
// record). An item without a dataType is left to the checks of item sizes.
std::vector<std::uint32_t> dataTypesOf(const DefinedMembers& members, RecordItemsByName& recordItems,
                                       const DefinitionValue& record, const std::string& item) {
    std::vector<std::uint32_t> types;
    if (itemNamesOf(members, record).count(item) != 0) {
        const std::string base = textOf(record.member("altSpecRecordName"));
        const DefinitionValue* owner = base.empty() ? &record : members.record(base);
        if (owner != nullptr)
            if (const std::optional<DefinitionValue> items = owner->member("items"))
                for (const DefinitionValue& each : items->elements())
                    if (textOf(each.member("name")) == item)
                        if (const std::optional<std::uint32_t> type = dataTypeOf(members, each)) types.push_back(*type);
        return types;
    }
    for (const DefinitionValue& each : recordItems.named(item))
        if (const std::optional<std::uint32_t> type = dataTypeOf(members, each)) types.push_back(*type);
    return types;
}

void checkLengthItem(const DefinedMembers& members, RecordItemsByName& recordItems, const DefinitionValue& record,
                     const char* key, const char* role) {
    const std::optional<DefinitionValue> given = record.member(key);
    const std::string item = textOf(given);
    if (item.empty()) return;
    const std::vector<std::uint32_t> types = dataTypesOf(members, recordItems, record, item);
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
    RecordItemsByName recordItems(members);
    for (const DefinitionValue& record : members.records) {
        checkLengthItem(members, recordItems, record, "varLengthItemName", "that holds the record's length");
        checkLengthItem(members, recordItems, record, "numOccursItemName",
                        "that holds how often the record's last item occurs");
    }
}
