// The SQL statement of a process: the address of the caller's clause list, kept as the process
// definition gives it, and the clause records that the SQL analysis makes from it.
#pragma once

#include <cstdint>

#include "services/sequence.h"

class SqlStatement {
public:
    // From the address of the first clause node (the process owns the statement).
    explicit SqlStatement(std::uint32_t clauseListAddress) : clauseList(clauseListAddress) {}
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    // Frees the clause entries; the caller's list is left alone.
    ~SqlStatement();

    std::uint32_t clauseList;  // the caller's, never changed or freed
    sequence clauses{};        // empty until the SQL analysis fills it
};
