// The state words of SET statements: the analysis takes each from a fixed list, and a word that
// is not there ends the run.
#include <algorithm>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "workbench/member_checks.h"
#include "workbench/statement_lists.h"

namespace {
// Both the test and the error text read this one table, so a word added here is accepted and
// listed in the message at once. Matching is exact: "bright" does not match "BRIGHT".
constexpr const char* kStateWords[] = {
    "ALARM", "AUTOSKIP", "BLINK",    "BLUE",  "BRIGHT", "CLEAR",  "CURSOR", "DARK",   "DEFINED",
    "EMPTY", "FULL",     "GREEN",    "MODIFIED", "MONO", "NOHILITE", "NORMAL", "NULL", "PAGE",
    "PINK",  "PROTECT",  "RED",      "RVIDEO", "SCAN",  "TURQ",   "USCORE", "WHITE",  "YELLOW"};

// The string test must come first: get<std::string>() throws on a JSON value of another type,
// which here simply counts as no state word.
bool isStateWord(const nlohmann::json& word) {
    return word.is_string() && std::any_of(std::begin(kStateWords), std::end(kStateWords),
                                           [&](const char* known) { return word.get<std::string>() == known; });
}

// The separator is empty only while nothing has been added, giving "ALARM, AUTOSKIP, BLINK" with
// no leading comma.
std::string stateWords() {
    std::string words;
    for (const char* word : kStateWords) words += std::string(words.empty() ? "" : ", ") + word;
    return words;
}

void checkStates(const DefinitionValue& parts, const std::string& owner) {
    const std::optional<DefinitionValue> states = parts.member("states");
    if (!states) return;
    // A lone value is wrapped in a one-element list, so "BRIGHT" and ["BRIGHT"] take the same
    // path; an empty list passes.
    for (const DefinitionValue& word : states->json().is_array() ? states->elements() : std::vector{*states})
        if (!isStateWord(word.json()))
            word.refuse(statementPlace(parts, owner) + " sets the state " + word.json().dump() +
                        ", which is no state word: use " + stateWords());
}
}  // namespace

void checkSetStatements(const DefinedMembers& members) {
    for (const OwnedStatements& list : statementListsOf(members))
        forEachStatement(list.statements, [&](const std::string& kind, const DefinitionValue& parts) {
            if (kind == "set") checkStates(parts, list.owner);
        });
}
