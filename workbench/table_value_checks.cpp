// The values of a table's numeric columns: the table program copies a value into a numeric
// literal, so one that is not a number ("abc", "1.2.3") would give a literal no compiler reads.
// A number is digits with at most one decimal point ("." or ",", written as the run's) and at
// most one sign, "+" or "-", before or after them, with blanks around; a value without digits
// ("", "-") is zero.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "workbench/member_checks.h"

namespace {
// The data types that are text; every other (BIN, NUM, NUMC, PACK, PACF) is numeric.
constexpr const char* kTextTypes[] = {"CHA", "DBCS", "HEX", "MIX"};
constexpr std::uint32_t kTextTypeNumbers[] = {1, 2, 3, 4};

bool isTextType(const DefinitionValue& type) {
    for (std::size_t i = 0; i < std::size(kTextTypes); ++i)
        if (type.json() == kTextTypes[i] || type.json() == kTextTypeNumbers[i]) return true;
    return false;
}

constexpr const char* kInPlaceFields[] = {"bytes", "dataType", "decimals", "description", "evenSql"};

// Whether the column is numeric: its own data type when it is defined in place, else that of the
// item member it names (a column naming no item is the generator's to report).
bool isNumeric(const DefinitionValue& column, const DefinedMembers& members) {
    const std::optional<DefinitionValue> type = column.member("dataType");
    bool inPlace = false;
    for (const char* field : kInPlaceFields) inPlace = inPlace || column.member(field).has_value();
    if (inPlace) return !type || !isTextType(*type);
    const std::string name = textOf(column.member("name"));
    for (const DefinitionValue& item : members.items) {
        if (textOf(item.member("name")) != name) continue;
        const std::optional<DefinitionValue> itemType = item.member("dataType");
        return !itemType || !isTextType(*itemType);
    }
    return false;
}

bool isNumber(std::string text) {
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty()) return true;
    if (text.front() == '+' || text.front() == '-')
        text.erase(0, 1);
    else if (text.back() == '+' || text.back() == '-')
        text.pop_back();
    int points = 0;
    for (char c : text) {
        if (c == '.' || c == ',')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    return points <= 1;
}

// The values of a row: its list of texts, or its text cut at the tabs.
std::vector<std::string> valuesOf(const DefinitionValue& row) {
    std::vector<std::string> values;
    if (row.json().is_array()) {
        for (const DefinitionValue& value : row.elements()) values.push_back(value.text());
        return values;
    }
    const std::string text = row.text();
    std::size_t start = 0;
    for (std::size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
        values.push_back(text.substr(start, tab - start));
    values.push_back(text.substr(start));
    return values;
}
}  // namespace

// Table types by their numbers.
constexpr std::uint32_t kMessageTable = 4;

// The columns a row gives values for: those of the first column's level (the items of a group
// column take their parts of the group's value).
std::vector<DefinitionValue> topLevelColumns(const DefinitionValue& columns) {
    std::vector<DefinitionValue> top;
    std::optional<std::uint32_t> level;
    for (const DefinitionValue& column : columns.elements()) {
        const std::optional<DefinitionValue> given = column.member("level");
        const std::uint32_t value = given ? given->number() : 0;
        if (!level) level = value;
        if (value == *level) top.push_back(column);
    }
    return top;
}

// The columns of a table that a program holds: the table an application uses takes rows of its
// columns' bytes in the program's storage, and the text of a MESSAGE table is the first column
// after the message number that is not a part of it.
void checkTableColumns(const DefinedMembers& members) {
    const bool generatesApplication = !members.generatedApplications.empty();
    for (const DefinitionValue& table : members.tables) {
        const std::string name = textOf(table.member("name"));
        const std::optional<DefinitionValue> columns = table.member("columns");
        const std::vector<DefinitionValue> columnList = columns ? columns->elements() : std::vector<DefinitionValue>();
        const std::optional<DefinitionValue> used = table.member("usedByAppl");
        if (columnList.empty() && generatesApplication && used && used->flag())
            (columns ? *columns : table).refuse("table " + name + " is used by applications and has no columns, so "
                                                "its rows have no length in the program: give it its columns");
        const std::optional<DefinitionValue> type = table.member("tableType");
        if (!type || type->enumeration(tableTypeNames()) != kMessageTable) continue;
        const auto levelOf = [](const DefinitionValue& column) {
            const std::optional<DefinitionValue> level = column.member("level");
            return level ? level->number() : 0;
        };
        if (std::any_of(columnList.begin() + (columnList.empty() ? 0 : 1), columnList.end(),
                        [&](const DefinitionValue& c) { return levelOf(c) <= levelOf(columnList.front()); }))
            continue;
        (columns ? *columns : table)
            .refuse("the MESSAGE table " + name + " holds the message number in its first column and the message text "
                    "in the next column that is not a part of it, and has no such column");
    }
}

void checkTableValues(const DefinedMembers& members) {
    checkTableColumns(members);
    for (const DefinitionValue& table : members.tables) {
        const std::optional<DefinitionValue> columns = table.member("columns");
        const std::optional<DefinitionValue> rows = table.member("rows");
        if (!columns || !rows) continue;
        const std::vector<DefinitionValue> columnList = topLevelColumns(*columns);
        const std::vector<DefinitionValue> rowList = rows->elements();
        for (std::size_t r = 0; r < rowList.size(); ++r) {
            const std::vector<std::string> values = valuesOf(rowList[r]);
            for (std::size_t c = 0; c < values.size() && c < columnList.size(); ++c) {
                if (!isNumeric(columnList[c], members) || isNumber(values[c])) continue;
                rowList[r].refuse("row " + std::to_string(r + 1) + " of table " + textOf(table.member("name")) +
                                  " gives the numeric column " + textOf(columnList[c].member("name")) + " the value " +
                                  quoted(values[c]) + ", which is not a number: write digits with at most one decimal point and a sign \"+\" or \"-\" "
                                  "before or after them");
            }
        }
    }
}
