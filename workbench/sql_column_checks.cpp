// The columns of SQL row records: a column of a variable-length character or graphic type is
// held in a character, double-byte, mixed or HEX item. A numeric item cannot hold one: the
// host structure would declare the column's length field and the number's digits where the
// record holds the packed or binary number, so the program's views of the row would disagree
// in size and the data would be read from the wrong places.
#include <cstdint>
#include <map>
#include <string>

#include "workbench/enumeration_names.h"
#include "workbench/member_checks.h"

namespace {
// The variable-length character and graphic column types, without and with nulls.
constexpr std::uint32_t kVaryingColumnTypes[] = {448, 449, 456, 457, 464, 465, 472, 473};
// BIN, NUM, NUMC, PACK and PACF.
constexpr std::uint32_t kNumericTypes[] = {0, 5, 6, 7, 8};

template <std::size_t N>
bool isOneOf(std::uint32_t value, const std::uint32_t (&values)[N]) {
    for (std::uint32_t each : values)
        if (each == value) return true;
    return false;
}

// The data type of a record item: its own, or that of the global item it names.
std::optional<std::uint32_t> dataTypeOf(const DefinitionValue& item,
                                        const std::map<std::string, std::uint32_t>& globalTypes) {
    if (const std::optional<DefinitionValue> type = item.member("dataType")) return type->enumeration(dataTypeNames());
    const auto global = globalTypes.find(textOf(item.member("name")));
    if (global == globalTypes.end()) return std::nullopt;
    return global->second;
}
}  // namespace

void checkSqlColumns(const DefinedMembers& members) {
    std::map<std::string, std::uint32_t> globalTypes;
    for (const DefinitionValue& item : members.items)
        if (const std::optional<DefinitionValue> type = item.member("dataType"))
            globalTypes.emplace(textOf(item.member("name")), type->enumeration(dataTypeNames()));
    for (const DefinitionValue& record : members.records) {
        const std::optional<DefinitionValue> items = record.member("items");
        if (!items) continue;
        for (const DefinitionValue& item : items->elements()) {
            const std::optional<DefinitionValue> column = item.member("sqlColumn");
            const std::optional<DefinitionValue> code = column ? column->member("code") : std::nullopt;
            if (!code || !isOneOf(code->number(), kVaryingColumnTypes)) continue;
            const std::optional<std::uint32_t> type = dataTypeOf(item, globalTypes);
            if (!type || !isOneOf(*type, kNumericTypes)) continue;
            code->refuse("the item " + textOf(item.member("name")) + " of record " + textOf(record.member("name")) +
                         " is numeric, but its SQL column " + quoted(textOf(column->member("name"))) + " is of the "
                         "variable-length type " + std::to_string(code->number()) +
                         ", which only a CHA, DBCS, MIX or HEX item can hold");
        }
    }
}
