// The columns of SQL row records: a column of a variable-length character or graphic type is
// held in a character, double-byte, mixed or HEX item. A numeric item cannot hold one: the
// host structure would declare the column's length field and the number's digits where the
// record holds the packed or binary number, so the program's views of the row would disagree
// in size and the data would be read from the wrong places. For the same reason an item that holds
// a graphic column holds whole double-byte characters, and a HEX item that holds a
// variable-length column holds the column's 2-byte length and at least one byte (a character)
// or two (a double-byte character) of its data.
//
// Refused: a numeric item that holds such a column, a graphic column's item of part characters, a
// HEX item too short for the length word and one character, and a column's or table's name with
// an apostrophe, or a quotation mark but around the whole name.
#include <cstdint>
#include <map>
#include <string>

#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/member_checks.h"
#include "workbench/checks/name_kinds.h"

namespace {
// The variable-length character and graphic column types, without and with nulls.
constexpr std::uint32_t kVaryingColumnTypes[] = {448, 449, 456, 457, 464, 465, 472, 473};
// The graphic column types: variable-length and fixed-length, without and with nulls.
constexpr std::uint32_t kGraphicColumnTypes[] = {464, 465, 468, 469, 472, 473};
constexpr std::uint32_t kHex = 3;
// The bytes of the length of a variable-length column.
constexpr std::uint32_t kLengthBytes = 2;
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
// The bytes the host structure gives the column's data: a HEX item holds a variable-length
// column's length in its first two bytes; the data must be there, and a graphic column's data
// are whole double-byte characters.
void checkColumnData(const DefinitionValue& record, const DefinitionValue& item, const DefinitionValue& column,
                     std::uint32_t code, const DefinedMembers& members) {
    const DefinitionValue* definition = itemDefinitionOf(item, members);
    if (definition == nullptr) return;
    const std::optional<DefinitionValue> bytes = definition->member("bytes");
    const std::uint32_t length = bytes ? bytes->number() : 0;
    if (length == 0) return;  // an item of no bytes is refused with the record's items
    const std::optional<DefinitionValue> type = definition->member("dataType");
    const bool hex = type && type->enumeration(dataTypeNames()) == kHex;
    const bool varying = isOneOf(code, kVaryingColumnTypes);
    const bool graphic = isOneOf(code, kGraphicColumnTypes);
    const std::uint32_t data = hex && varying ? (length > kLengthBytes ? length - kLengthBytes : 0) : length;
    const std::uint32_t least = graphic ? 2 : 1;
    if (data >= least && (!graphic || data % 2 == 0)) return;
    const bool lengthFirst = hex && varying;
    const std::uint32_t fewest = (lengthFirst ? kLengthBytes : 0) + least;
    (bytes ? *bytes : *definition)
        .refuse("the " + std::string(hex ? "HEX " : "") + "item " + textOf(item.member("name")) + " of record " +
                textOf(record.member("name")) + " holds the SQL column " + quoted(textOf(column.member("name"))) +
                " of type " + std::to_string(code) + " in " + std::to_string(length) +
                (length == 1 ? " byte" : " bytes") + ", and " +
                (lengthFirst ? "a HEX item holds the column's 2-byte length before its data, which " : "its data ") +
                (graphic ? "are double-byte characters of 2 bytes each" : "take at least 1 byte") + ": give it " +
                (graphic ? "an even number of bytes, at least " : "at least ") + std::to_string(fewest));
}

// The names of SQL columns and tables stand in the program's SQL statements as they are: an
// apostrophe there opens a string, and a quotation mark a delimited name, which only a name
// wholly between quotation marks ("ORDER NO", its own quotation marks doubled) closes. The
// statement would read other names and strings than the definition gives, and its cut over
// a continuation line would take them for literals.
void checkSqlName(const std::optional<DefinitionValue>& name, const std::string& what) {
    if (!name) return;
    const std::string& text = name->text();
    std::size_t at = text.find('\'');
    if (at == std::string::npos) {
        const bool delimited = text.size() >= 2 && text.front() == '"' && text.back() == '"';
        const std::size_t first = delimited ? 1 : 0;
        const std::size_t end = delimited ? text.size() - 1 : text.size();
        for (std::size_t i = first; i < end && at == std::string::npos; ++i)
            if (text[i] == '"') {
                if (delimited && i + 1 < end && text[i + 1] == '"')
                    ++i;
                else
                    at = i;
            }
        if (at == std::string::npos) return;
    }
    const bool apostrophe = text[at] == '\'';
    name->refuse("the " + what + " " + quoted(text) + " holds " +
                 (apostrophe ? "an apostrophe (')" : "a quotation mark (\")") + " at byte " + std::to_string(at + 1) +
                 ", and the program writes the name into its SQL statements as it stands, where " +
                 (apostrophe ? "an apostrophe opens a string" : "a quotation mark opens a delimited name") +
                 ": give the name as the database names it, a delimited name wholly between quotation marks "
                 "(\"ORDER NO\", a quotation mark inside it doubled)");
}
}  // namespace

bool isVaryingColumnType(std::uint32_t code) { return isOneOf(code, kVaryingColumnTypes); }

void checkSqlColumns(const DefinedMembers& members) {
    // The data types of the item members, worked out when an item first asks.
    std::optional<std::map<std::string, std::uint32_t>> globalTypes;
    const auto typesOfItemMembers = [&]() -> const std::map<std::string, std::uint32_t>& {
        if (!globalTypes) {
            globalTypes.emplace();
            for (const DefinitionValue& item : members.items)
                if (const std::optional<DefinitionValue> type = item.member("dataType"))
                    globalTypes->emplace(textOf(item.member("name")), type->enumeration(dataTypeNames()));
        }
        return *globalTypes;
    };
    for (const DefinitionValue& record : members.checked(members.records)) {
        if (const std::optional<DefinitionValue> tables = record.member("sqlTables"))
            for (const DefinitionValue& table : tables->elements())
                checkSqlName(table.member("name"), "SQL table name of record " + textOf(record.member("name")));
        const std::optional<DefinitionValue> items = record.member("items");
        if (!items) continue;
        for (const DefinitionValue& item : items->elements()) {
            const std::optional<DefinitionValue> column = item.member("sqlColumn");
            if (column)
                checkSqlName(column->member("name"), "SQL column name of item " + textOf(item.member("name")) +
                                                         " of record " + textOf(record.member("name")));
            const std::optional<DefinitionValue> code = column ? column->member("code") : std::nullopt;
            if (code && isSqlRowRecord(record) && members.generates)
                checkColumnData(record, item, *column, code->number(), members);
            if (!code || !isOneOf(code->number(), kVaryingColumnTypes)) continue;
            const std::optional<std::uint32_t> type = dataTypeOf(item, typesOfItemMembers());
            if (!type || !isOneOf(*type, kNumericTypes)) continue;
            code->refuse("the item " + textOf(item.member("name")) + " of record " + textOf(record.member("name")) +
                         " is numeric, but its SQL column " + quoted(textOf(column->member("name"))) + " is of the "
                         "variable-length type " + std::to_string(code->number()) +
                         ", which only a CHA, DBCS, MIX or HEX item can hold");
        }
    }
}
