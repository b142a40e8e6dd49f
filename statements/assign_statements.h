// The assignment and MOVEA, and their common base.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "statements/resolved_operands.h"
#include "statements/simple_operand.h"
#include "statements/statement.h"
#include "statements/statement_kinds.h"

// The base of the assignment and MOVEA: a target and a source moved or computed into it.
class Gex_AssignLikeStatement : public Gex_Statement {
public:
    // Resolves the target and source of an assignment together, choosing between the
    // container reading (records, maps) and the item reading of the two operands.
    static void fixQualAssign(Stmt_SimpleOperand& target, Stmt_SimpleOperand& source, const Gex_Symbol* scope);

    // Writes the move of the source into the target at the current indent, with the
    // conversions, fills, checks and run-time requests the two need.
    void generateMove(Gex_Symbol* source, Gex_Symbol* sourceQualifier, Gex_Symbol* target,
                      Gex_Symbol* targetQualifier, const Gex_StmtBlock* block);
    // The lines that follow a move into the target.
    void generateTargetFixups(Gex_Symbol* target, Gex_Symbol* targetQualifier, ABoolean indicatorMoved,
                              ABoolean noSignFixup);

    // The number the next general temporary of the statement gets; 1 when generation starts.
    std::uint32_t nextTempIndex = 0;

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

    // Record to record or map to map by like-named elements; otherwise one move.
    void generateContainerAssignment(Stmt_SimpleOperand& target, Stmt_SimpleOperand& source,
                                     const Gex_StmtBlock* block);
    // The arithmetic form: the temporaries its generation will use, and its COBOL.
    void analyzeArithmetic();
    void generateArithmetic(const Gex_StmtBlock* block);

    const std::uint32_t source;  // the source subtree (the caller's, or the system's own)
    ABoolean isResolved = false;
    Stmt_SimpleOperand target;
    ABoolean isRounded = false;
    ABoolean isMoveForm = false;
    // The source's operands once phase 1 resolved them; the caller's tree stays as it is.
    ResolvedOperands resolvedOperands;

    // The digit limit of the arithmetic: 17 in every run.
    static std::uint32_t MaxDigits;
};

class Gex_MoveaStatement : public Gex_AssignLikeStatement {
public:
    Gex_MoveaStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
};
