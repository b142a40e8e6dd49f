/*
 * Gathers the statement lists of a definition's members and runs several checks over them in one
 * pass. statementListsOf builds the lists, StatementListChecks hands each list to its checks in
 * turn, and forEachStatement records a list's walk so that the next check replays it. The token
 * and node helpers classify the JSON that checks meet and word their messages. Checks are added
 * first, then run, and then asked for their errors through rethrow.
 */
#include "workbench/checks/statement_lists.h"

#include <nlohmann/json.hpp>

#include "services/quoted_text.h"
#include "statements/tree_views.h"
#include "workbench/checks/name_kinds.h"
#include "workbench/reader/statement_trees_layout.h"

namespace {
// The parts of a statement that hold statement lists.
constexpr const char* kNestedLists[] = {"then", "else", "body"};

template <class Members>
void addLists(const Members& members, const std::string& what,
              std::vector<OwnedStatements>& lists, const std::string& mainOf = std::string()) {
    for (const DefinitionValue& member : members)
        if (const std::optional<DefinitionValue> statements = member.member("statements"))
            lists.push_back({*statements, what + " " + textOf(member.member("name")), mainOf, {}});
}
}  // namespace

std::vector<OwnedStatements> statementListsOf(const DefinedMembers& members) {
    std::vector<OwnedStatements> lists;
    // The word counts beyond messages: statementShapesCheck accepts a processOption statement only
    // if the owner begins with "process ", which neither kind of owner added below does.
    addLists(members.checked(members.processes), "process", lists);
    addLists(members.checked(members.statementGroups), "statement group", lists);
    for (const DefinitionValue& application : members.checked(members.applications))
        if (const std::optional<DefinitionValue> mains = application.member("mainProcesses"))
            addLists(mains->elements(), "application " + textOf(application.member("name")) + "'s main process", lists,
                     textOf(application.member("name")));
    return lists;
}

void forEachStatement(const std::optional<DefinitionValue>& list,
                      const std::function<void(std::string_view kind, const DefinitionValue& parts)>& visit) {
    if (!list || !list->json().is_array()) return;
    for (const DefinitionValue& statement : list->elements()) {
        const std::string& kind = statement.json().begin().key();
        const DefinitionValue parts = *statement.member(kind);
        visit(kind, parts);
        if (!parts.json().is_object()) continue;
        // Branches follow their own statement, then before else, whatever the order of the JSON
        // keys.
        for (const char* nested : kNestedLists)
            if (parts.has(nested)) forEachStatement(parts.member(nested), visit);
    }
}

void forEachStatement(const OwnedStatements& list,
                      const std::function<void(std::string_view kind, const DefinitionValue& parts)>& visit) {
    // The whole walk is recorded before the first visit, so a check that throws halfway still
    // leaves the full list for the checks after it.
    if (list.walked.empty())
        forEachStatement(list.statements, [&list](std::string_view kind, const DefinitionValue& parts) {
            // The kind is stored as a view, so the key text it points at must outlive the recorded
            // walk.
            list.walked.emplace_back(kind, parts);
        });
    for (const auto& [kind, parts] : list.walked) visit(kind, parts);
}

std::uint16_t tokenClassOf(const DefinitionJson& token) {
    if (token.is_string()) return tokenClassOfText(token.get<std::string>());
    if (token.is_number_unsigned()) return TokenView::kNumber;
    // A negative integer such as -5 also ends here with 0; a sign node over 5 is classed by its
    // callers through the inner 5.
    if (!token.is_object() || token.size() != 1 || !token.contains("token") || !token["token"].is_object()) return 0;
    const DefinitionJson& fields = token["token"];
    // A given class wins over the text: class "number" with text "ABC" is a number. A class word
    // not listed here counts as a name.
    if (fields.contains("class")) {
        const DefinitionJson& cls = fields["class"];
        if (cls.is_number_unsigned()) return static_cast<std::uint16_t>(cls.get<std::uint64_t>());
        return cls == "quoted" ? TokenView::kQuotedLiteral : cls == "doubleByte" ? TokenView::kDoubleByteLiteral
               : cls == "number" ? TokenView::kNumber : TokenView::kName;
    }
    const std::uint16_t fromText =
        fields.contains("text") && fields["text"].is_string() ? tokenClassOfText(fields["text"].get<std::string>()) : 0;
    return fromText == 0 ? std::uint16_t{TokenView::kName} : fromText;
}

std::string nodeKind(const DefinitionJson& value) {
    // An array, an empty object or one with two keys gives "" too, so callers that must tell these
    // from a token test the JSON type as well.
    return value.is_object() && value.size() == 1 ? value.begin().key() : "";
}

std::string nodeNoun(const std::string& kind) {
    // Without u among the vowels, unaryMinus reads "a unaryMinus node", while add reads "an add
    // node".
    return (std::string("aeio").find(kind[0]) != std::string::npos ? "an " : "a ") + kind + " node";
}

bool isNumberToken(const DefinitionJson& value) {
    const std::uint16_t tokenClass = tokenClassOf(value);
    return tokenClass == TokenView::kNumber || tokenClass == TokenView::kNumber2;
}

std::string statementPlace(const DefinitionValue& parts, const std::string& owner) {
    const std::optional<DefinitionValue> line = parts.json().is_object() ? parts.member("line") : std::nullopt;
    if (!line || !line->json().is_number_unsigned()) return "a statement of " + owner;
    return "the statement at line " + std::to_string(line->json().get<std::uint64_t>()) + " of " + owner;
}

void StatementListChecks::add(const std::function<StatementListCheck()>& make) {
    Check check;
    // A check after one that has refused already would only keep an error that comes too late.
    const bool othersRead = reading_ == checks_.size();
    // If the second of three checks fails in make, reading_ stays 1 while checks_ grows to 2, so
    // the third is never made. Its empty entry is still pushed, which keeps the indexes for
    // rethrow in step.
    if (othersRead) {
        try {
            check.read = make();
        } catch (...) {
            check.error = std::current_exception();
        }
    }
    const bool reads = othersRead && !check.error;
    checks_.push_back(std::move(check));
    if (reads) reading_ = checks_.size();
}

void StatementListChecks::run() {
    for (const OwnedStatements& list : lists_) {
        if (reading_ == 0) return;
        for (std::size_t index = 0; index < reading_; ++index) {
            try {
                checks_[index].read(list);
            } catch (...) {
                checks_[index].error = std::current_exception();
                // Lowering the bound also ends the inner loop. If check 1 of 0 to 2 refuses this
                // list, check 2 skips it and only check 0 reads the next.
                reading_ = index;
            }
        }
        // Every check has read the list: its walk is not needed again.
        std::vector<std::pair<std::string_view, DefinitionValue>>().swap(list.walked);
    }
}

void StatementListChecks::rethrow(std::size_t index) const {
    // A check that was cut short by an earlier one has no error and returns quietly, so callers
    // must ask in the order of adding to meet the first error.
    if (checks_.at(index).error) std::rethrow_exception(checks_.at(index).error);
}

std::optional<DefinitionValue> transferTargetOf(std::string_view kind, const DefinitionValue& parts) {
    if (kind != "dxfr" && kind != "xfer") return std::nullopt;
    return parts.member(kind == "dxfr" ? "application" : "transaction");
}

std::string transferTargetText(const DefinitionValue& target) {
    const std::string text = tokenText(target).first;
    // Below two characters there is no delimiter pair to strip. Otherwise 'IT''S' passes on IT''S
    // with ' as its delimiter and becomes IT'S.
    if (tokenClassOf(target.json()) != TokenView::kQuotedLiteral || text.size() < 2) return text;
    return literalContent(AString(text.substr(1, text.size() - 2)), text[0]).str();
}
