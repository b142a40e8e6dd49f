// The values of a table's numeric columns: the table program copies a value into a numeric
// literal, so one that is not a number ("abc", "1.2.3") would give a literal no compiler reads.
// A number is digits with at most one decimal point ("." or ",", written as the run's) and at
// most one sign, "+" or "-", before or after them, with blanks around; an empty value is zero.
// A text value is read by characters, a lead byte of the run's character set and the byte after
// it being one double-byte character, and measured as the host holds it: the table program
// brackets each run of double-byte characters of a character or mixed value with shift codes.
//
// Refused: a numeric value that is no number; a text value longer than its column (character and
// mixed values by their bytes on the host); a row of more values than columns, or rows without
// columns; a character that a HEX or DBCS column's literal cannot hold; given shift codes that
// bracket no double-byte run (given_shift_codes.h); a column of no bytes.
#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/characters.h"
#include "services/enums.h"
#include "services/sosi.h"
#include "workbench/reader/definition_characters.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/reader/field_domain.h"
#include "workbench/reader/given_shift_codes.h"
#include "workbench/checks/member_checks.h"

namespace {
// The data types that are text; every other (BIN, NUM, NUMC, PACK, PACF) is numeric.
constexpr const char* kTextTypes[] = {"CHA", "DBCS", "HEX", "MIX"};
constexpr std::uint32_t kTextTypeNumbers[] = {1, 2, 3, 4};

// The name of a text data type given by its name or number; empty for any other.
std::string textTypeName(const DefinitionValue& type) {
    for (std::size_t i = 0; i < std::size(kTextTypes); ++i)
        if (type.json() == kTextTypes[i] || type.json() == kTextTypeNumbers[i]) return kTextTypes[i];
    return "";
}

bool isTextType(const DefinitionValue& type) { return !textTypeName(type).empty(); }

// Whether the column is numeric: a data type that is not text, BIN when left out.
bool isNumeric(const DefinitionValue& column, const DefinedMembers& members) {
    const DefinitionValue* definition = itemDefinitionOf(column, members);
    if (definition == nullptr) return false;
    const std::optional<DefinitionValue> type = definition->member("dataType");
    return !type || !isTextType(*type);
}

std::uint32_t bytesOf(const DefinitionValue& column, const DefinedMembers& members) {
    const DefinitionValue* definition = itemDefinitionOf(column, members);
    const std::optional<DefinitionValue> bytes = definition ? definition->member("bytes") : std::nullopt;
    return bytes ? bytes->number() : 0;
}

// How long a text value is, and how long its column is, in the units the table program fits it
// in: hexadecimal digits of a HEX column, the bytes of a DBCS value without its shift codes and
// the whole characters of its column, the bytes of any other value on the host, where each run
// of its double-byte characters stands between a shift-out and a shift-in.
struct TextLength {
    std::size_t value;
    std::size_t column;
};

TextLength textLength(const DefinitionValue& type, const std::string& value, std::uint32_t bytes) {
    const std::string name = textTypeName(type);
    if (name == "HEX") return {value.size(), 2u * bytes};
    // The table program drops the shift codes of a DBCS value: it writes its own around the value.
    if (name == "DBCS") return {withoutShiftCodes(value).size(), bytes / 2u * 2u};
    return {insertSOSI(AString(value)).length(), bytes};
}

std::uint32_t levelOf(const DefinitionValue& column) {
    const std::optional<DefinitionValue> level = column.member("level");
    return level ? level->number() : 0;
}

// Every column that has no parts holds at least one byte: a row's length is the sum of them,
// and a table program writes a picture of each.
void checkColumnLengths(const DefinitionValue& table, const std::vector<DefinitionValue>& columns,
                        const DefinedMembers& members) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const bool hasParts = c + 1 < columns.size() && levelOf(columns[c + 1]) > levelOf(columns[c]);
        if (hasParts || bytesOf(columns[c], members) > 0 || !itemDefinitionOf(columns[c], members)) continue;
        const std::optional<DefinitionValue> bytes = columns[c].member("bytes");
        (bytes ? *bytes : columns[c])
            .refuse("column " + textOf(columns[c].member("name")) + " of table " + textOf(table.member("name")) +
                    " has no parts and no bytes, so it holds nothing of a row: give it its bytes");
    }
}

// Whether a value of a numeric column is a number: digits with at most one decimal point and at
// most one sign before or after them, with blanks around; or no value at all (empty or blanks),
// which is zero. A sign or a point without a digit ("-", "+.") holds no number.
bool isNumber(std::string text) {
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty()) return true;
    if (text.front() == '+' || text.front() == '-')
        text.erase(0, 1);
    else if (text.back() == '+' || text.back() == '-')
        text.pop_back();
    int points = 0, digits = 0;
    for (char c : text) {
        if (c == '.' || c == ',')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    return points <= 1 && digits > 0;
}

// The first tab of a row's text that separates two values: a byte X'09', not the second byte of a
// double-byte character.
std::size_t firstTab(const std::string& text) {
    for (const platform::Character c : platform::Characters(text))
        if (!c.isDouble() && text[c.at] == '\t') return c.at;
    return std::string::npos;
}

// The values of a row: its list of texts, or its text cut at the tabs. The layout joins a list's
// values with tabs, and the table program cuts the row at them as it cuts a text: a value of a
// list that holds a tab is refused, since the tab would begin another value.
std::vector<std::string> valuesOf(const DefinitionValue& table, const DefinitionValue& row, std::size_t number) {
    std::vector<std::string> values;
    if (row.json().is_array()) {
        for (const DefinitionValue& value : row.elements()) {
            if (const std::size_t tab = firstTab(value.text()); tab != std::string::npos)
                value.refuse("row " + std::to_string(number + 1) + " of table " + textOf(table.member("name")) +
                             " gives the value " + quoted(value.text()) + ", which holds a tab at byte " +
                             std::to_string(tab + 1) + ", and a row's values are joined with tabs, so the tab would "
                             "begin another value and move the rest of this one there: give the value without it, "
                             "or each value as an element of the row's list");
            values.push_back(value.text());
        }
        return values;
    }
    const std::string text = row.text();
    std::size_t start = 0;
    for (const platform::Character c : platform::Characters(text)) {
        if (c.isDouble() || text[c.at] != '\t') continue;
        values.push_back(text.substr(start, c.at - start));
        start = c.at + 1;
    }
    values.push_back(text.substr(start));
    return values;
}

// How a refusal names a value: "row 2 of table STATES gives the CHA column NAME the value ...".
std::string givenValue(const DefinitionValue& table, std::size_t number, const DefinitionValue& column,
                       const std::string& typeName, const std::string& value) {
    return "row " + std::to_string(number + 1) + " of table " + textOf(table.member("name")) + " gives the " +
           typeName + " column " + textOf(column.member("name")) + " the value " + quoted(value);
}

// The characters a text value may hold where its column's literal needs them: a HEX value is
// written into a hexadecimal literal, so it holds hexadecimal digits only; a DBCS value into a
// double-byte literal, so it holds double-byte characters only, and two bytes to each character
// (an odd byte would make its literal longer than the picture of its characters); a character or
// mixed value holds shift codes only around its double-byte characters, which every point checks
// (checkTableValueShiftCodes).
void checkTextCharacters(const DefinitionValue& table, const DefinitionValue& row, std::size_t number,
                         const DefinitionValue& column, const DefinitionValue& type, const std::string& value) {
    const std::string name = textTypeName(type);
    const std::string given = givenValue(table, number, column, name, value);
    // The table program writes a character, mixed or double-byte value into a literal of its line
    // as it stands (a HEX value is refused any character but its digits below).
    if (const std::size_t control = firstByteOutOfLine(value); name != "HEX" && control != std::string::npos)
        row.refuse(given + ", which holds " + controlCharacterAt(value, control) + ": the table program writes the "
                   "value into a literal of its line as it stands, and a line takes no control character but the "
                   "shift codes X'0E' and X'0F': give the value without it");
    std::string wanted;
    if (name == "HEX" && value.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
        wanted = "hexadecimal digits (0 to 9, A to F) only";
    else if (name == "DBCS" && holdsSingleByteText(value))
        wanted = "double-byte characters only, and no single-byte text";
    else if (name == "DBCS" && textLength(type, value, 0).value % 2 != 0)
        wanted = "double-byte characters of two bytes each, and this one has an odd number of bytes";
    if (wanted.empty()) return;
    row.refuse(given + ", and a value of that column holds " + wanted);
}

// A text value fills its column up and may not be longer: the table program would have to cut
// it, and every later value of the row would move. A group column takes the value as a whole,
// by its own bytes.
void checkTextLength(const DefinitionValue& table, const DefinitionValue& row, std::size_t number,
                     const DefinitionValue& column, const std::string& value, const DefinedMembers& members) {
    const DefinitionValue* definition = itemDefinitionOf(column, members);
    const std::optional<DefinitionValue> type = definition ? definition->member("dataType") : std::nullopt;
    if (!type || !isTextType(*type)) return;
    checkTextCharacters(table, row, number, column, *type, value);
    const TextLength length = textLength(*type, value, bytesOf(column, members));
    if (length.value <= length.column) return;
    const std::string name = textTypeName(*type);
    // A character or mixed value grows on the host by the shift codes around its double-byte runs.
    const bool shifted = (name == "CHA" || name == "MIX") && length.value != value.size();
    row.refuse("row " + std::to_string(number + 1) + " of table " + textOf(table.member("name")) + " gives the " +
               name + " column " + textOf(column.member("name")) + " the value " + quoted(value) + " of " +
               std::to_string(length.value) +
               (shifted ? " bytes on the host (" + std::to_string(value.size()) +
                              " here, and a shift-out and a shift-in around each run of double-byte characters)"
                        : std::string(" characters")) +
               ", and the column holds " + std::to_string(length.column) +
               ": shorten the value, or give the column more bytes");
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
        // The table program writes each row as a group of its columns' values: without columns
        // the group has no item below it, which no compiler takes.
        const std::optional<DefinitionValue> rows = table.member("rows");
        if (columnList.empty() && rows && !rows->elements().empty())
            (columns ? *columns : table).refuse("table " + name + " has rows and no columns, and the table program "
                                                "writes each row as a group of its columns' values: give it its columns");
        const std::optional<DefinitionValue> type = table.member("tableType");
        if (!type || type->enumeration(tableTypeNames()) != kMessageTable) continue;
        if (std::any_of(columnList.begin() + (columnList.empty() ? 0 : 1), columnList.end(),
                        [&](const DefinitionValue& c) { return levelOf(c) <= levelOf(columnList.front()); }))
            continue;
        (columns ? *columns : table)
            .refuse("the MESSAGE table " + name + " holds the message number in its first column and the message text "
                    "in the next column that is not a part of it, and has no such column");
    }
}

namespace {
// Each row of a table with its values, in order, and the top-level columns that take them: what
// `visit(row, number, values, columns)` checks.
template <typename Visit>
void forEachRow(const DefinitionValue& table, Visit visit) {
    const std::optional<DefinitionValue> columns = table.member("columns");
    const std::optional<DefinitionValue> rows = table.member("rows");
    if (!columns || !rows) return;
    const std::vector<DefinitionValue> columnList = topLevelColumns(*columns);
    const std::vector<DefinitionValue> rowList = rows->elements();
    for (std::size_t r = 0; r < rowList.size(); ++r) visit(rowList[r], r, valuesOf(table, rowList[r], r), columnList);
}

// The longest message text of a message file, its apostrophes written twice.
constexpr std::size_t kLongestMessageText = 132;

// On RXMDS a generated MESSAGE table becomes a message file (.MSG): each row's text, without the
// blanks around it, stands in the quoted literal of its message description with every
// apostrophe written twice, and the file holds a text of at most 132 bytes so written.
void checkMessageFileTexts(const DefinedMembers& members) {
    if (members.controls.empty()) return;
    const std::optional<DefinitionValue> target = members.controls.front().member("targSys");
    if (!target || target->enumeration(targetSystemNames()) != SysRXMDS) return;
    for (const DefinitionValue& table : members.tables) {
        const std::string name = textOf(table.member("name"));
        const std::optional<DefinitionValue> type = table.member("tableType");
        if (!type || type->enumeration(tableTypeNames()) != kMessageTable ||
            std::find(members.generatedTables.begin(), members.generatedTables.end(), name) ==
                members.generatedTables.end())
            continue;
        forEachRow(table, [&](const DefinitionValue& row, std::size_t r, const std::vector<std::string>& values,
                              const std::vector<DefinitionValue>&) {
            if (values.size() < 2) return;
            const std::string& text = values[1];
            const std::size_t first = text.find_first_not_of(' ');
            if (first == std::string::npos) return;
            const std::size_t bytes = text.find_last_not_of(' ') + 1 - first +
                                      static_cast<std::size_t>(std::count(text.begin(), text.end(), '\''));
            if (bytes <= kLongestMessageText) return;
            row.refuse("row " + std::to_string(r + 1) + " of table " + name + " gives the message text " +
                       quoted(text) + ", which takes " + std::to_string(bytes) + " bytes in the message file " + name +
                       ".MSG (without the blanks around it, each apostrophe written twice), and a message text takes at "
                       "most " + std::to_string(kLongestMessageText) + " bytes there: shorten the text");
        });
    }
}
}  // namespace

void checkTableValues(const DefinedMembers& members) {
    const DefinitionLeadBytes leadBytes(members.controls);
    checkTableColumns(members);
    checkMessageFileTexts(members);
    for (const DefinitionValue& table : members.tables) {
        if (const std::optional<DefinitionValue> columns = table.member("columns"))
            checkColumnLengths(table, columns->elements(), members);
        forEachRow(table, [&](const DefinitionValue& row, std::size_t r, const std::vector<std::string>& values,
                              const std::vector<DefinitionValue>& columnList) {
            // The table program gives each column its value in order and has no place for more.
            if (values.size() > columnList.size())
                row.refuse("row " + std::to_string(r + 1) + " of table " + textOf(table.member("name")) + " gives " +
                           std::to_string(values.size()) + (values.size() == 1 ? " value" : " values") +
                           ", and the table has " + std::to_string(columnList.size()) +
                           (columnList.size() == 1 ? " column" : " columns") +
                           " to hold them: give a row one value per column (a tab after the last value "
                           "begins one more)");
            for (std::size_t c = 0; c < values.size() && c < columnList.size(); ++c) {
                checkTextLength(table, row, r, columnList[c], values[c], members);
                if (!isNumeric(columnList[c], members) || isNumber(values[c])) continue;
                row.refuse("row " + std::to_string(r + 1) + " of table " + textOf(table.member("name")) +
                           " gives the numeric column " + textOf(columnList[c].member("name")) + " the value " +
                           quoted(values[c]) + ", which is not a number: write digits with at most one decimal point "
                           "and a sign \"+\" or \"-\" before or after them, or no value at all for zero");
            }
        });
    }
}

void checkTableValueShiftCodes(const DefinedMembers& members) {
    const DefinitionLeadBytes leadBytes(members.controls);
    for (const DefinitionValue& table : members.checked(members.tables))
        forEachRow(table, [&](const DefinitionValue& row, std::size_t r, const std::vector<std::string>& values,
                              const std::vector<DefinitionValue>& columnList) {
            for (std::size_t c = 0; c < values.size() && c < columnList.size(); ++c) {
                const DefinitionValue* definition = itemDefinitionOf(columnList[c], members);
                const std::optional<DefinitionValue> type = definition ? definition->member("dataType") : std::nullopt;
                const std::string name = type && isTextType(*type) ? textTypeName(*type) : std::string();
                if (name == "CHA" || name == "MIX")
                    requireShiftCodesAroundRuns(row, givenValue(table, r, columnList[c], name, values[c]), values[c],
                                                "the table program");
            }
        });
}
