// SET statements: the state words, each from a fixed list, and the object they set. The words
// choose the kind of object the analysis looks the operand up as (PAGE, ALARM and CLEAR a map,
// SCAN a record, the cursor and attribute words a map variable, EMPTY a map or a record, NULL
// alone an item), and only an item of an SQL row record is made null. An unknown word, or an
// operand of another kind than its words ask for, would end the run in an internal error.
#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "workbench/checks/member_checks.h"
#include "workbench/checks/name_kinds.h"
#include "workbench/checks/statement_lists.h"

namespace {
constexpr const char* kStateWords[] = {
    "ALARM", "AUTOSKIP", "BLINK",    "BLUE",  "BRIGHT", "CLEAR",  "CURSOR", "DARK",   "DEFINED",
    "EMPTY", "FULL",     "GREEN",    "MODIFIED", "MONO", "NOHILITE", "NORMAL", "NULL", "PAGE",
    "PINK",  "PROTECT",  "RED",      "RVIDEO", "SCAN",  "TURQ",   "USCORE", "WHITE",  "YELLOW"};

// The kind of object the words ask for; the first row with a word given decides.
struct ObjectWords {
    std::vector<const char*> words;
    unsigned kinds;
    const char* object;
};
const ObjectWords kObjectWords[] = {
    {{"PAGE", "ALARM", "CLEAR"}, kMap, "a map"},
    {{"SCAN"}, kRecord, "a record"},
    {{"CURSOR", "DEFINED", "FULL", "MODIFIED", "NORMAL", "DARK", "BRIGHT", "PROTECT", "AUTOSKIP", "MONO", "BLUE",
      "RED", "PINK", "GREEN", "TURQ", "YELLOW", "WHITE", "NOHILITE", "BLINK", "RVIDEO", "USCORE"},
     kMapVariable,
     "a map variable"},
    {{"EMPTY"}, kMap | kRecord, "a map or a record"},
};
// NULL alone (or no word) sets the null indicator of an SQL row item.
constexpr const char* kNullObject = "an item of an SQL row record";

// What a name stands for, as a message says it.
struct KindNoun {
    unsigned kind;
    const char* noun;
};
// Kinds of operand that only a SET statement checks for: a word of the generator's own that the
// definition does not define, and a literal.
constexpr unsigned kSpecialWord = 1u << 16;
constexpr unsigned kLiteral = 1u << 17;

constexpr KindNoun kKindNouns[] = {
    {kRecord, "a record"},
    {kMap, "a map"},
    {kMapVariable, "a map variable"},
    {kSqlRowItem, "an item of an SQL row record"},
    {kItem, "an item of no SQL row record"},
    {kTable, "a table"},
    {kOther, "no data (a process, statement group, file or segment)"},
    {kSpecialWord, "a special word"},
    {kLiteral, "a literal"},
};

bool isStateWord(const DefinitionJson& word) {
    return word.is_string() && std::any_of(std::begin(kStateWords), std::end(kStateWords),
                                           [&](const char* known) { return word.get<std::string>() == known; });
}

std::string joined(const std::vector<std::string>& words, const char* separator) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : separator) + word;
    return text;
}

std::string stateWords() { return joined({std::begin(kStateWords), std::end(kStateWords)}, ", "); }

std::vector<DefinitionValue> statesOf(const DefinitionValue& parts) {
    const std::optional<DefinitionValue> states = parts.member("states");
    if (!states || states->json().is_null()) return {};
    return states->json().is_array() ? states->elements() : std::vector{*states};
}

void checkStates(const std::vector<DefinitionValue>& states, const std::string& place) {
    for (const DefinitionValue& word : states)
        if (!isStateWord(word.json()))
            word.refuse(place + " sets the state " +
                        (word.json().is_string() ? quotedText(word.text()) : word.json().dump()) +
                        ", which is no state word: use " +
                        stateWords());
}

class SetChecker {
public:
    explicit SetChecker(const DefinedMembers& members)
        : members_(members), names_(members.nameKinds()) {}

    void check(const DefinitionValue& parts, const OwnedStatements& list) {
        const std::string place = statementPlace(parts, list.owner);
        const std::vector<DefinitionValue> states = statesOf(parts);
        checkStates(states, place);
        const std::optional<DefinitionValue> operand = parts.member("operand");
        if (!operand) return;
        const std::string shown = shownName(*operand);
        const unsigned kinds = kindsOf(*operand);
        // A name that names nothing is the name checks' to refuse.
        if (kinds == 0) return;
        std::vector<std::string> words;
        for (const DefinitionValue& word : states) words.push_back(word.json().get<std::string>());
        const auto given = [&](const ObjectWords& row) {
            return std::find_if(words.begin(), words.end(), [&](const std::string& word) {
                return std::find(row.words.begin(), row.words.end(), word) != row.words.end();
            });
        };
        unsigned wanted = kSqlRowItem;
        std::string asks = words.empty() ? "without a state word it asks for " + std::string(kNullObject)
                                         : "NULL asks for " + std::string(kNullObject);
        for (const ObjectWords& row : kObjectWords)
            if (const auto word = given(row); word != words.end()) {
                wanted = row.kinds;
                asks = *word + " asks for " + row.object;
                break;
            }
        const std::string set = place + " sets " + shown + (words.empty() ? "" : " " + joined(words, " ")) + ", and ";
        if (!(kinds & wanted)) {
            std::vector<std::string> nouns;
            for (const KindNoun& noun : kKindNouns)
                if (kinds & noun.kind) nouns.push_back(noun.noun);
            operand->refuse(set + shown + " is " + joined(nouns, " and ") + ": " + asks);
        }
        // The program declares the null indicators of the SQL row records it uses: its processes'
        // objects and its additional members that it does not receive as call parameters.
        // Only the applications generated at this point have scopes (none at a Define point).
        if (wanted != kSqlRowItem || members_.generatedApplications.empty()) return;
        const std::size_t dot = shown.find('.');
        // The scopes, worked out when a statement first asks: a Define point has none.
        if (scopes_ == nullptr) scopes_ = &members_.scopes();
        for (const ApplicationScope& scope : scopes_->scopes()) {
            if (!list.mainOf.empty() && list.mainOf != scope.name) continue;
            const std::set<std::string>& records = sqlRowRecordsOf(scope.name);
            if (dot != std::string::npos && records.count(shown.substr(0, dot)) == 0)
                operand->refuse(set + "application " + scope.name + " does not use " + shown.substr(0, dot) +
                                " as an SQL row record, so the item has no null indicator: " + asks + " of a " +
                                "record that is a process's object or one of the application's additionalMembers");
            if (dot != std::string::npos) continue;
            if (std::none_of(records.begin(), records.end(), [&](const std::string& record) {
                    return scopes_->holds(record, shown);
                }))
                operand->refuse(set + "application " + scope.name + " finds " + shown +
                                " in no SQL row record it uses (a process's object or one of its additionalMembers): " +
                                asks + "; qualify it by its SQL row record (RECORD." + shown + ")");
            // Without a qualifier a namesake in another record of the application may be found first.
            for (const std::string& record : scope.records)
                if (records.count(record) == 0 && scopes_->holds(record, shown))
                    operand->refuse(set + "application " + scope.name + " also finds " + shown + " in record " +
                                    record + ", which is no SQL row record it uses: " + asks +
                                    "; qualify it by its SQL row record (RECORD." + shown + ")");
        }
    }

private:
    // A number with its sign (-5, {"unaryPlus": 5}) as it stands in the program; "" for another operand.
    static std::string signedNumber(const DefinitionValue& operand) {
        const DefinitionJson& tree = operand.json();
        if (tree.is_number_integer() && !tree.is_number_unsigned()) return tree.dump();
        if (!tree.is_object() || tree.size() != 1 || !(tree.contains("unaryMinus") || tree.contains("unaryPlus")))
            return "";
        const DefinitionValue number = *operand.member(tree.begin().key());
        return (tree.contains("unaryMinus") ? "-" : "+") +
               (number.json().is_number() ? number.json().dump() : tokenText(number).first);
    }

    // The operand as a message names it: NAME or QUALIFIER.NAME (a subscript left out).
    static std::string shownName(const DefinitionValue& operand) {
        const DefinitionJson& tree = operand.json();
        if (const std::string number = signedNumber(operand); !number.empty()) return number;
        if (tree.is_object() && tree.contains("subscript") && tree["subscript"].is_array() && !tree["subscript"].empty())
            return shownName(operand.member("subscript")->elements()[0]);
        if (tree.is_object() && tree.contains("dot") && tree["dot"].is_array() && tree["dot"].size() == 2) {
            const std::vector<DefinitionValue> parts = operand.member("dot")->elements();
            return tokenText(parts[0]).first + "." + tokenText(parts[1]).first;
        }
        return tokenText(operand).first;
    }

    // What the operand stands for; none for a name the definition does not define, which the
    // name checks refuse.
    unsigned kindsOf(const DefinitionValue& operand) const {
        const DefinitionJson& tree = operand.json();
        if (!signedNumber(operand).empty()) return kLiteral;
        if (tree.is_object() && tree.contains("subscript") && tree["subscript"].is_array() && !tree["subscript"].empty())
            return kindsOf(operand.member("subscript")->elements()[0]);
        if (tree.is_object() && tree.contains("dot") && tree["dot"].is_array() && tree["dot"].size() == 2) {
            const std::vector<DefinitionValue> parts = operand.member("dot")->elements();
            return qualifiedKinds(tokenText(parts[0]).first, tokenText(parts[1]).first);
        }
        const auto [text, isName] = tokenText(operand);
        if (!isName) return tree.is_number() || !text.empty() ? kLiteral : 0;
        const auto found = names_.find(text);
        if (found != names_.end()) return found->second;
        return isSpecialWord(text) ? kSpecialWord : 0;
    }

    // The SQL row records whose null indicators the application's program declares, worked out
    // once per application.
    const std::set<std::string>& sqlRowRecordsOf(const std::string& application) {
        const auto [kept, added] = sqlRowRecords_.try_emplace(application);
        if (added) kept->second = sqlRowRecordsFor(application);
        return kept->second;
    }

    std::set<std::string> sqlRowRecordsFor(const std::string& application) const {
        std::set<std::string> additional;
        std::set<std::string> parameters;
        for (const DefinitionValue& member : members_.applications) {
            if (textOf(member.member("name")) != application) continue;
            if (const std::optional<DefinitionValue> list = member.member("additionalMembers"))
                for (const DefinitionValue& entry : list->elements()) additional.insert(textOf(entry.member("name")));
            if (const std::optional<DefinitionValue> list = member.member("callParameters"))
                for (const DefinitionValue& entry : list->elements()) parameters.insert(textOf(entry.member("name")));
        }
        for (const DefinitionValue& process : members_.processes) additional.insert(textOf(process.member("procObjectName")));
        std::set<std::string> records;
        for (const DefinitionValue& record : members_.records) {
            const std::string name = textOf(record.member("name"));
            if (isSqlRowRecord(record) && additional.count(name) != 0 && parameters.count(name) == 0) records.insert(name);
        }
        return records;
    }

    // QUALIFIER.NAME: an item of the record, a variable of the map or a column of the table.
    unsigned qualifiedKinds(const std::string& qualifier, const std::string& name) const {
        unsigned kinds = 0;
        const auto holds = [&](const DefinitionValue* member, const char* list, const char* inner) {
            const std::optional<DefinitionValue> elements = member->member(list);
            if (!elements) return false;
            for (const DefinitionValue& element : elements->elements()) {
                const std::optional<DefinitionValue> named = inner ? element.member(inner) : element;
                if (named && textOf(named->member("name")) == name) return true;
            }
            return false;
        };
        for (const DefinitionValue* record : members_.recordsNamed(qualifier))
            if (holds(record, "items", nullptr)) kinds |= isSqlRowRecord(*record) ? kSqlRowItem : kItem;
        for (const DefinitionValue* map : members_.mapsNamed(qualifier))
            if (holds(map, "fields", "variable")) kinds |= kMapVariable;
        for (const DefinitionValue* table : members_.tablesNamed(qualifier))
            if (holds(table, "columns", nullptr)) kinds |= kItem;
        if (kinds == 0 && (isSpecialWord(name) || isSpecialWord(qualifier))) return kSpecialWord;
        return kinds;
    }

    const DefinedMembers& members_;
    const NameTable<unsigned>& names_;
    const NameScopes* scopes_ = nullptr;
    std::map<std::string, std::set<std::string>> sqlRowRecords_;  // by application
};
}  // namespace

StatementListCheck setStatementsCheck(const DefinedMembers& members) {
    auto checker = std::make_shared<SetChecker>(members);
    return [checker](const OwnedStatements& list) {
        forEachStatement(list, [&](std::string_view kind, const DefinitionValue& parts) {
            if (kind == "set") checker->check(parts, list);
        });
    };
}
