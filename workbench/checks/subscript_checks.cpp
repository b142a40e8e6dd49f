// The subscripts of statement operands. The program subscripts an item with the index of the
// array it belongs to (the item itself when it occurs, else the nearest group above it that
// occurs) and writes a subscript as it is given: a subscript on an item of no array is one
// COBOL does not take, and a number beyond the array's occurrences names storage after it.
//
// Refused: a subscript on an item of no array or a map variable of one field, a number outside the
// occurrences, an array where one value is due, a subscript on the date and time words, and a
// quoted literal or decimal number as a subscript. itemOccurrences serves the SQL host variables
// too.
#include <algorithm>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "statements/tree_views.h"
#include "workbench/checks/member_checks.h"
#include "workbench/checks/name_kinds.h"
#include "workbench/checks/statement_lists.h"
#include "workbench/reader/statement_trees_layout.h"

namespace {
using json = DefinitionJson;

constexpr std::uint32_t kLevel77 = 77;

// The special words that hold the current date or time.
const std::string kDateTimeWords[] = {"QYZDTE", "QYZDTEL", "QYZDTELC", "QYZDAY", "QYZDAYL", "QYZDAYLC", "QYZTIM"};

// The statement parts that hold statements of their own; the walk of the statements reaches them.
bool holdsStatements(const std::string& key) { return key == "then" || key == "else" || key == "body"; }

// A constant subscript: a number, or a token of digits.
std::optional<std::string> constantOf(const DefinitionValue& value) {
    const json& given = value.json();
    if (given.is_number_unsigned()) return given.dump();
    if (given.is_number()) return given.dump();
    const auto [text, isName] = tokenText(value);
    if (isName || text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return text;
}

// A subscript that no array takes: a quoted or double-byte literal, or a number with a decimal
// point. The program writes it as the index of the element.
bool isNoIndex(const DefinitionValue& subscript) {
    const json& given = subscript.json();
    if (given.is_number()) return false;  // a whole number, or a signed one
    const std::uint16_t tokenClass = tokenClassOf(given);
    if (tokenClass == TokenView::kQuotedLiteral || tokenClass == TokenView::kDoubleByteLiteral) return true;
    if (tokenClass != TokenView::kNumber && tokenClass != TokenView::kNumber2) return false;
    const std::string text = tokenText(subscript).first;
    return !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A subscript as a message shows it: a number as written, a text quoted in whole characters.
std::string shownSubscript(const DefinitionValue& subscript) {
    const json& given = subscript.json();
    if (given.is_number()) return given.dump();
    return quoted(tokenText(subscript).first);
}

class SubscriptChecker {
public:
    explicit SubscriptChecker(const DefinedMembers& members) : occurrences_(members.occurrences()) {
        // Columns and map variables are arrays of their own kind; the analysis decides on them.
        for (const DefinitionValue& table : members.tables)
            if (const std::optional<DefinitionValue> columns = table.member("columns"))
                for (const DefinitionValue& column : columns->elements()) {
                    others_.insert(textOf(column.member("name")));
                    columns_.insert(textOf(column.member("name")));
                }
        // The fields of one variable name in a map are the occurrences of the variable.
        for (const DefinitionValue& map : members.maps) {
            std::map<std::string, std::uint64_t> counts;
            if (const std::optional<DefinitionValue> fields = map.member("fields"))
                for (const DefinitionValue& field : fields->elements())
                    if (const std::optional<DefinitionValue> variable = field.member("variable")) {
                        const std::string name = textOf(variable->member("name"));
                        if (name.empty()) continue;
                        others_.insert(name);
                        ++counts[name];
                    }
            const std::string mapName = textOf(map.member("name"));
            for (const auto& [name, count] : counts) {
                std::uint64_t& most = variableMost_[name];
                most = std::max(most, count);
                std::uint64_t& inMap = variableOf_[{mapName, name}];
                inMap = std::max(inMap, count);
                const auto [at, added] = variableLeastByName_.try_emplace(name, count);
                if (!added) at->second = std::min(at->second, count);
            }
        }
        // The least occurrences of each item over the records that have it: a name that occurs
        // in each of them is an array wherever the application finds it.
        for (const auto& [record, items] : occurrences_.ofRecord)
            for (const auto& [item, count] : items) {
                const auto [at, added] = itemLeast_.try_emplace(item, count);
                if (!added) at->second = std::min(at->second, count);
            }
    }

    void check(const OwnedStatements& list) {
        forEachStatement(list, [&](std::string_view, const DefinitionValue& parts) {
            statement_ = StatementAt(parts, list.owner);
            if (!parts.json().is_object()) return;
            for (const auto& entry : parts.json().items())
                if (!holdsStatements(entry.key())) operand(*parts.member(entry.key()));
        });
    }

private:
    void operand(const DefinitionValue& value) {
        const json& tree = value.json();
        if (tree.is_array()) {
            for (const DefinitionValue& element : value.elements()) operand(element);
            return;
        }
        if (!tree.is_object() || tree.size() != 1 || tree.contains("token")) return;
        const std::string kind = tree.begin().key();
        const DefinitionValue parts = *value.member(kind);
        if (kind == "subscript" && parts.json().is_array() && parts.json().size() >= 2) subscript(parts.elements());
        operand(parts);
    }

    // The subscripted name as a message shows it: NAME or QUALIFIER.NAME.
    static std::string subjectText(const DefinitionValue& base) {
        const json& tree = base.json();
        if (tree.is_object() && tree.contains("dot") && tree["dot"].is_array() && tree["dot"].size() == 2) {
            const DefinitionValue parts = *base.member("dot");
            return tokenText(parts.elements()[0]).first + "." + tokenText(parts.elements()[1]).first;
        }
        return tokenText(base).first;
    }

    // The occurrences of the subscripted item; none when the reader leaves it to the analysis.
    std::optional<std::uint64_t> occurrencesOf(const DefinitionValue& base, std::string& shown) const {
        const json& tree = base.json();
        if (tree.is_object() && tree.contains("dot")) {
            const DefinitionValue parts = *base.member("dot");
            if (!parts.json().is_array() || parts.json().size() != 2) return std::nullopt;
            const std::string record = tokenText(parts.elements()[0]).first;
            const std::string name = tokenText(parts.elements()[1]).first;
            shown = record + "." + name;
            return occurrences_.of(record, name);
        }
        const auto [name, isName] = tokenText(base);
        shown = name;
        if (!isName || isSpecialWord(name) || others_.count(name) != 0) return std::nullopt;
        const auto found = occurrences_.most.find(name);
        if (found == occurrences_.most.end()) return std::nullopt;
        return found->second;
    }

    void subscript(const std::vector<DefinitionValue>& parts) {
        const auto [word, isName] = tokenText(parts[0]);
        if (isName && std::find(std::begin(kDateTimeWords), std::end(kDateTimeWords), word) != std::end(kDateTimeWords))
            parts[1].refuse(statement_.place() + " subscripts the date and time word " + word + ", which holds one value that " +
                            "the program fills before each use: it takes no subscript");
        if (parts.size() == 2 && isNoIndex(parts[1]))
            parts[1].refuse(statement_.place() + " subscripts " + subjectText(parts[0]) + " with " + shownSubscript(parts[1]) +
                            ", which is no index of an element: a subscript is a whole number or a name that holds one");
        if (parts.size() == 2) arraySubscript(parts[1]);
        std::string shown;
        const std::optional<std::uint64_t> count = occurrencesOf(parts[0], shown);
        if (!count) singleVariable(parts, shown);
        // The arrays the analysis decides on (columns, map variables) are counted from 1 as well.
        if (!count && parts.size() == 2)
            if (const std::optional<std::string> constant = constantOf(parts[1]);
                constant && ((*constant)[0] == '-' || constant->find_first_not_of('0') == std::string::npos))
                parts[1].refuse(statement_.place() + " subscripts " + subjectText(parts[0]) + " with " + *constant +
                                ", and the elements of an array are counted from 1");
        if (!count) return;
        if (*count <= 1)
            parts[1].refuse(statement_.place() + " subscripts " + shown + ", which occurs once, and so does every group above " +
                            "it: only an item that occurs, or an item of a group that occurs, takes a subscript");
        if (parts.size() != 2) return;
        const std::optional<std::string> constant = constantOf(parts[1]);
        if (!constant) return;
        const std::string digits = constant->substr(std::min(constant->find_first_not_of('0'), constant->size()));
        if (!digits.empty() && digits.size() <= 12 && std::stoull(digits) <= *count) return;
        parts[1].refuse(statement_.place() + " gives " + shown + " the subscript " + *constant + ", but " + shown + " occurs " +
                        std::to_string(*count) +
                        " times (by its own occurs or that of the group above it): give a subscript from 1 to " +
                        std::to_string(*count));
    }

    // A subscript is written as the name it gives: a name that is an array itself (a column, an
    // item that occurs or is in a group that occurs, a map variable of several fields) is one
    // COBOL takes only with a subscript of its own.
    void arraySubscript(const DefinitionValue& subscript) const {
        const auto [name, isName] = tokenNameText(subscript);
        if (!isName || name.empty() || isSpecialWord(name)) return;
        const auto least = itemLeast_.find(name);
        const auto variable = variableMost_.find(name);
        const bool item = least != itemLeast_.end();
        const bool column = columns_.count(name) != 0;
        const bool mapVariable = variable != variableMost_.end();
        std::string what;
        if (column && !item && !mapVariable) what = "a table column, an array of the table's rows";
        else if (item && least->second > 1 && !column && !mapVariable)
            what = "an item that occurs (itself or in a group that occurs) in every record that has it";
        else if (mapVariable && !item && !column && variableLeast(name) > 1)
            what = "a map variable of several fields in every map that has it";
        if (what.empty()) return;
        subscript.refuse(statement_.place() + " subscripts with " + name + ", which is " + what +
                         ", and takes a subscript itself: a subscript is a number or a name of one value");
    }

    // The fewest fields of the variable in any map that has it.
    std::uint64_t variableLeast(const std::string& name) const {
        const auto found = variableLeastByName_.find(name);
        return found == variableLeastByName_.end() ? 0 : found->second;
    }

    // A map variable of one field is no array: the program declares it without OCCURS. A name
    // that is only a map variable, of one field in every map that has it, or MAP.VARIABLE of
    // one field, takes no subscript.
    void singleVariable(const std::vector<DefinitionValue>& parts, const std::string& shown) const {
        const json& tree = parts[0].json();
        bool single = false;
        if (tree.is_object() && tree.contains("dot")) {
            const DefinitionValue dot = *parts[0].member("dot");
            if (!dot.json().is_array() || dot.json().size() != 2) return;
            const auto found = variableOf_.find({tokenText(dot.elements()[0]).first, tokenText(dot.elements()[1]).first});
            single = found != variableOf_.end() && found->second == 1 &&
                     occurrences_.byRecord.count(tokenText(dot.elements()[0]).first) == 0;
        } else {
            const auto [name, isName] = tokenText(parts[0]);
            const auto most = variableMost_.find(name);
            single = isName && most != variableMost_.end() && most->second == 1 && columns_.count(name) == 0;
            // A name that is an item too is an array where a record lays it out as a table: the
            // application may find either, so only a name that is an array in no record is refused.
            if (single && itemLeast_.count(name) != 0) {
                const auto items = occurrences_.most.find(name);
                if (items == occurrences_.most.end() || items->second > 1) return;
                parts[1].refuse(statement_.place() + " subscripts " + shown +
                                ", which is no array: the map variable of its name has one field in every map that "
                                "has it, and the item of its name occurs once in every record that has it");
            }
        }
        if (single)
            parts[1].refuse(statement_.place() + " subscripts the map variable " + shown + ", which has one field" +
                            (shown.find('.') == std::string::npos ? " in every map that has it" : "") + ": only a variable of several fields of its name is an array " +
                            "and takes a subscript");
    }

    const ItemOccurrences& occurrences_;
    std::set<std::string> columns_;
    std::map<std::string, std::uint64_t> itemLeast_;
    std::map<std::string, std::uint64_t> variableMost_;
    std::map<std::string, std::uint64_t> variableLeastByName_;
    std::map<std::pair<std::string, std::string>, std::uint64_t> variableOf_;  // (map, variable) -> fields
    std::set<std::string> others_;
    StatementAt statement_;  // the statement being checked
};
}  // namespace

ItemOccurrences itemOccurrences(const DefinedMembers& members) {
    ItemOccurrences found;
    for (const DefinitionValue& record : members.records) {
        if (!textOf(record.member("altSpecRecordName")).empty()) continue;
        const std::optional<DefinitionValue> items = record.member("items");
        if (!items) continue;
        std::vector<std::pair<std::uint32_t, std::uint64_t>> open;  // level, occurrences
        bool level77 = false;
        auto& list = found.ofRecord[textOf(record.member("name"))];
        for (const DefinitionValue& item : items->elements()) {
            const std::optional<DefinitionValue> levelValue = item.member("level");
            const std::uint32_t level = levelValue ? levelValue->number() : 0;
            const std::optional<DefinitionValue> occurs = item.member("occurs");
            const std::uint64_t own = occurs ? occurs->number() : 1;
            level77 = level77 || level == kLevel77;
            while (!open.empty() && open.back().first >= level) open.pop_back();
            const std::uint64_t inherited = open.empty() || level77 ? 1 : open.back().second;
            const std::uint64_t count = own > 1 ? own : inherited;
            open.emplace_back(level, count);
            list.emplace_back(textOf(item.member("name")), count);
        }
    }
    // Each list by name, an item named twice counted by its most.
    for (auto& [record, list] : found.ofRecord) {
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return a.first < b.first || (a.first == b.first && a.second > b.second);
        });
        list.erase(std::unique(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                   list.end());
    }
    for (const DefinitionValue& record : members.records) {
        const std::string name = textOf(record.member("name"));
        const std::string base = textOf(record.member("altSpecRecordName"));
        const auto items = found.ofRecord.find(base.empty() ? name : base);
        if (items == found.ofRecord.end()) continue;
        std::vector<const ItemOccurrences::Items*>& lists = found.byRecord[name];
        if (std::find(lists.begin(), lists.end(), &items->second) != lists.end()) continue;
        lists.push_back(&items->second);
        for (const auto& [item, count] : items->second) {
            std::uint64_t& most = found.most[item];
            most = std::max(most, count);
        }
    }
    return found;
}

std::optional<std::uint64_t> ItemOccurrences::of(const std::string& record, const std::string& item) const {
    const auto lists = byRecord.find(record);
    if (lists == byRecord.end()) return std::nullopt;
    std::optional<std::uint64_t> count;
    for (const Items* items : lists->second) {
        const auto at = std::lower_bound(items->begin(), items->end(), item,
                                         [](const auto& entry, const std::string& name) { return entry.first < name; });
        if (at != items->end() && at->first == item) count = std::max(count.value_or(0), at->second);
    }
    return count;
}

StatementListCheck statementSubscriptsCheck(const DefinedMembers& members) {
    auto checker = std::make_shared<SubscriptChecker>(members);
    return [checker](const OwnedStatements& list) { checker->check(list); };
}
