// The assignment and MOVEA, and their common base.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "statements/resolved_operands.h"
#include "statements/simple_operand.h"
#include "statements/statement.h"
#include "statements/statement_kinds.h"

class NumTempList;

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

    // Steps of the arithmetic form. Expressions are tree addresses; an operand position is
    // read through resolvedOperands.
    // A remainder at the top of the expression (under parentheses and signs): its temporaries.
    ABoolean analyzeRemainder(std::uint32_t expression);
    // The result and general temporaries of a remainder of the two operand trees.
    void analyzeRemainderTemporaries(std::uint32_t dividend, std::uint32_t divisor);
    // GEX arithmetic: the general temporaries the expression holds at the same time.
    void analyzeArithExpr(std::uint32_t expression, std::uint32_t& count);
    // With SPZERO: the numeric operands moved into their temporaries until the list goes.
    void generateTempNumMoves(std::uint32_t expression, NumTempList& list);
    // Writes the statement when the expression is a remainder; false (nothing written) otherwise.
    ABoolean generateRemainderForm(std::uint32_t expression, const Gex_StmtBlock* block);
    void generateRemainder(std::uint32_t dividend, std::uint32_t divisor, const Gex_StmtBlock* block);
    // COBOL arithmetic: the expression appended to the current line.
    void generateSimpleExpression(std::uint32_t expression);
    // GEX arithmetic: the steps that leave the expression's value in `result` (with its
    // subscript `qualifier`); true when that is a general temporary.
    ABoolean generateComplexExpression(std::uint32_t expression, Gex_Symbol*& result, Gex_Symbol*& qualifier,
                                       std::uint32_t digits, std::uint32_t decimals, ABoolean truncate,
                                       const Gex_StmtBlock* block);
    // The subtree of that node kind (kResolvedOperandTree: a resolved operand) found through
    // PAREN and UNARY PLUS nodes; 0 for none. An expression so found is a plain operand.
    std::uint32_t findOperandNode(std::uint32_t expression, std::uint32_t kind) const;
    // The resolved operand found through PAREN, UNARY PLUS and UNARY MINUS nodes; 0 for none.
    std::uint32_t findSignedOperandNode(std::uint32_t expression) const;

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

// MOVEA: a value or the elements of an array into consecutive elements of a target array,
// from optional subscripts, for an optional count of elements.
class Gex_MoveaStatement : public Gex_AssignLikeStatement {
public:
    Gex_MoveaStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS

    Stmt_SimpleOperand source;
    Stmt_SimpleOperand target;
    Stmt_SimpleOperand count;  // read only when the node has one
    ABoolean hasCount = false;
};
