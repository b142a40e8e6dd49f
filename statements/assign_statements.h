// The assignment and MOVEA, and their common base.
#pragma once

#include "statements/statement.h"
#include "statements/statement_kinds.h"

// The base of the assignment and MOVEA: a target and a source moved or computed into it.
class Gex_AssignLikeStatement : public Gex_Statement {
protected:
    Gex_AssignLikeStatement(std::uint32_t tree, ABoolean noSourceComment, std::uint32_t startLine,
                            std::uint32_t endLine);
};

// An assignment, in the move form or the arithmetic form; built for an ASSIGN node, and by
// the rewrite of a MOVE.
class Gex_AssignmentStatement : public Gex_AssignLikeStatement {
public:
    Gex_AssignmentStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS

    // The line of the target's name token, through DOT and SUBSCRIPT.
    static std::uint32_t getStartingLineNumber(std::uint32_t tree);
};

class Gex_MoveaStatement : public Gex_AssignLikeStatement {
public:
    Gex_MoveaStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
};
