// The statement lists of a definition's members, and a walk over the statements of a list, for
// the checks that read statements.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/member_checks.h"

// A statement list and its owner as an error names it ("process READPAY").
struct OwnedStatements {
    DefinitionValue statements;
    std::string owner;
    // The application whose main process's own statements these are; empty for a process or
    // statement group, whose statements every generated application analyses.
    std::string mainOf;
};

// The statement lists of processes, statement groups and applications' main processes.
std::vector<OwnedStatements> statementListsOf(const DefinedMembers& members);

// Calls `visit` with the kind and the parts of each statement of the list, in order, those in
// the branches of IF and the bodies of WHILE included.
void forEachStatement(const std::optional<DefinitionValue>& list,
                      const std::function<void(std::string_view kind, const DefinitionValue& parts)>& visit);

// "the statement at line N of OWNER" (without the line when the statement gives none).
std::string statementPlace(const DefinitionValue& parts, const std::string& owner);

// The statement a check is at, while it is: its place is spelt out only for an error, not for
// every statement a check walks.
class StatementAt {
public:
    StatementAt() = default;
    StatementAt(const DefinitionValue& parts, const std::string& owner) : parts_(&parts), owner_(&owner) {}
    // As statementPlace gives it.
    std::string place() const { return statementPlace(*parts_, *owner_); }

private:
    const DefinitionValue* parts_ = nullptr;
    const std::string* owner_ = nullptr;
};
