// The statement lists of a definition's members, and a walk over the statements of a list, for
// the checks that read statements.
//
// The checks that read statement lists (shapes and SET statements, then the statements, subscripts
// and literals) read them together, list by list while each is in the cache (StatementListChecks),
// and each keeps its first error for its own turn, so that the run refuses what it would refuse had
// they read the lists one after another.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workbench/checks/member_checks.h"

// A statement list and its owner as an error names it ("process READPAY").
struct OwnedStatements {
    DefinitionValue statements;
    std::string owner;
    // The application whose main process's own statements these are; empty for a process or
    // statement group, whose statements every generated application analyses.
    std::string mainOf;
    // Its statements as forEachStatement(OwnedStatements) walks them, once the first check has
    // walked the list: the checks that follow read them from here instead of walking it again.
    mutable std::vector<std::pair<std::string_view, DefinitionValue>> walked;
};

// The statement lists of processes, statement groups and applications' main processes.
std::vector<OwnedStatements> statementListsOf(const DefinedMembers& members);

// Calls `visit` with the kind and the parts of each statement of the list, in order, those in
// the branches of IF and the bodies of WHILE included.
void forEachStatement(const std::optional<DefinitionValue>& list,
                      const std::function<void(std::string_view kind, const DefinitionValue& parts)>& visit);
// The same for the statements of an owned list, walked once and kept with it for the next check.
void forEachStatement(const OwnedStatements& list,
                      const std::function<void(std::string_view kind, const DefinitionValue& parts)>& visit);

// The class of a token of a statement as the layout gives it: a text by its form (0 for a text no
// token can be), an unsigned number a number, the explicit form {"token": {...}} by its class, or
// else by its text's form (a name when the text has neither a literal's nor a number's); 0 for
// what is no token.
std::uint16_t tokenClassOf(const DefinitionJson& token);

// The one key of a node of a statement tree, or "" for a plain value (a token).
std::string nodeKind(const DefinitionJson& value);
// How a message names a node of the kind: "an add node", "a paren node".
std::string nodeNoun(const std::string& kind);
// A number token: an unsigned whole number, a text of digits, or a token of the number class. A
// sign before one makes a signed number, which the program writes as one literal.
bool isNumberToken(const DefinitionJson& value);
// The target a transfer statement names, the `application` of a dxfr or the `transaction` of an
// xfer (none for another statement), and its text as the program moves it into the run-time's
// transfer field: a name as it stands, a quoted literal's text between its delimiters (a doubled
// delimiter counting once).
std::optional<DefinitionValue> transferTargetOf(std::string_view kind, const DefinitionValue& parts);
std::string transferTargetText(const DefinitionValue& target);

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

// A check of statement lists, worked out from the members before the first list: it reads one
// list at a time and throws at the first statement it refuses.
using StatementListCheck = std::function<void(const OwnedStatements& list)>;

// Statements that stand only in a process, and parts that take one operand (statement_shape_checks.cpp).
StatementListCheck statementShapesCheck(const DefinedMembers& members);
// Expressions and conditions whose written text reads back with the grouping of their tree
// (expression_grouping_checks.cpp).
StatementListCheck expressionGroupingCheck(const DefinedMembers& members);
// The state words of SET statements (set_statement_checks.cpp).
StatementListCheck setStatementsCheck(const DefinedMembers& members);
// The operands, targets and words of statements (statement_checks.cpp).
StatementListCheck statementsCheck(const DefinedMembers& members);
// The subscripts of statement operands: on items that occur, and within their occurrences
// (subscript_checks.cpp).
StatementListCheck statementSubscriptsCheck(const DefinedMembers& members);
// The literals of statements and the names that CALL statements call (literal_checks.cpp).
StatementListCheck literalsAndCallsCheck(const DefinedMembers& members);

// Checks that follow one another in the run's order of checks and each read every statement
// list: each list is read by all of them in turn while it is still in the cache, instead of
// every list by the first check and then all of them again by the next. The outcome is that of
// the checks one after another: a check that refuses a list keeps its error for its turn
// (rethrow), and neither it nor the checks after it read further lists, whose errors its own
// comes before; the checks before it read on, as their errors come first.
class StatementListChecks {
public:
    // Checks of the lists (as statementListsOf gives them).
    explicit StatementListChecks(std::vector<OwnedStatements> lists) : lists_(std::move(lists)) {}

    // Adds the check that `make` works out; an error in working it out is the check's error.
    void add(const std::function<StatementListCheck()>& make);
    // Gives each list to the checks that have refused nothing, in the order they were added.
    void run();
    // Throws the error of the check added as the `index`th (from 0), if it has one.
    void rethrow(std::size_t index) const;

private:
    struct Check {
        StatementListCheck read;
        std::exception_ptr error;
    };

    std::vector<OwnedStatements> lists_;
    std::vector<Check> checks_;
    std::size_t reading_ = 0;  // the checks before this one read on; the first with an error stops here
};
