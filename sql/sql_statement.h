// The SQL statement of a process: the address of the caller's clause list, kept as the process
// definition gives it, and the clause records that the SQL analysis makes from it. A clause
// record holds the clause's tokens in text order and the host variables they refer to.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/sequence.h"
#include "sql/sql_clause_type.h"

class SqlHostVar;

// One token of a clause: a host variable, or a text as the clause text is written.
class SqlToken {
public:
    enum Kind : unsigned char { HostVariable = 0, Text = 1 };

    explicit SqlToken(SqlHostVar* variable) : kind(HostVariable), hostVar(variable) {}
    explicit SqlToken(const AString& text) : kind(Text), text(text) {}

    const Kind kind;
    SqlHostVar* const hostVar = nullptr;  // owned by the clause's hostVars, not by the token
    const AString text;
};

class SqlClause {
public:
    explicit SqlClause(Enum_SqlClauseType clauseType) : type(clauseType) {}
    SqlClause(const SqlClause&) = delete;
    SqlClause& operator=(const SqlClause&) = delete;
    // The tokens go first, then the host variables they pointed at.
    ~SqlClause();

    const Enum_SqlClauseType type;
    sequence tokens{};    // ObjectNode<SqlToken>, owned
    sequence hostVars{};  // ObjectNode<SqlHostVar> in order of creation, owned
};

class SqlStatement {
public:
    // From the address of the first clause node (the process owns the statement).
    explicit SqlStatement(std::uint32_t clauseListAddress) : clauseList(clauseListAddress) {}
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    // Deletes the clause records; the caller's list is left alone.
    ~SqlStatement();

    // The first clause record of the type, in clause order, or null.
    const SqlClause* findClause(Enum_SqlClauseType type) const;
    // Deletes the clause records, so that an analysis starts again from the caller's list.
    void clearClauses();

    const std::uint32_t clauseList;  // the caller's, never changed or freed
    OwnedObjects<SqlClause> clauses;  // empty until the SQL analysis fills it
};

// The process's clause of the type: none when the process has no statement or the statement no
// such clause.
inline const SqlClause* findClause(const SqlStatement* statement, Enum_SqlClauseType type) {
    return statement != nullptr ? statement->findClause(type) : nullptr;
}
