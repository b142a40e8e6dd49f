// IF and WHILE: a condition and the statement lists nested in it.
#pragma once

#include <memory>

#include "platform/astring.h"
#include "statements/condition_label.h"
#include "statements/resolved_operands.h"
#include "statements/statement.h"
#include "statements/statement_kinds.h"
#include "statements/stmt_tree.h"

class NumTempList;

// The base of IF and WHILE: the condition tree and the THEN or body list, built with
// topLevel false and the statement's own noSourceComment. It owns the writers of conditions:
// the structured form (one COBOL condition), the label form (IF ... GO TO sentences between
// condition labels), the IS and NOT tests, the IN tests and the compares of unlike operands.
// Operand positions are tree addresses; their operands are found in resolvedOperands.
class Gex_ConditionStatement : public Gex_Statement {
public:
    ~Gex_ConditionStatement() override;

    // The first list of host variables of a nested statement.
    sequence* sqlHostVarList() override;

    // Operator texts of the comparison codes 3 to 8: "EQ" ... and "=" ...
    static AString getComparisonOperatorSymbols(int code);
    static AString getComparisonOperatorLetters(int code);

    // The structured form, appended to the current line.
    void generateSimpleCondition(std::uint32_t tree);
    void generateSimpleCompare(std::uint32_t left, int code, std::uint32_t right);
    // With SPZERO: the moves of the tree's numeric operands into their temporaries, and the
    // operands pointed at the temporaries.
    void generateTempNumMoves(std::uint32_t tree, NumTempList& list);
    // The five lines that move an operand into its numeric temporary.
    static void genTempNumMove(Gex_Symbol* symbol, Gex_Symbol* qualifier, Gex_Symbol* temporary);

    // The label form of the tree, jumping to whenTrue or whenFalse.
    void generateComplexCondition(std::uint32_t tree, std::uint32_t level, Gex_Label& whenTrue, Gex_Label& whenFalse,
                                  const Gex_StmtBlock* block);
    void generateComplexCompare(std::uint32_t left, int code, std::uint32_t right, Gex_Label& whenTrue,
                                Gex_Label& whenFalse, const Gex_StmtBlock* block);
    // "GO TO" the label, naming it first when it has no name yet.
    static void genGoToLabel(Gex_Label& label);
    // "CONTINUE." and the label's paragraph header, when something jumped to it.
    static void genLabelParagraph(const Gex_Label& label);

    // An IS or NOT test (code 0 or 1) after the prefix; the line is left open.
    void generateIsOrNot(int code, std::uint32_t left, std::uint32_t right, const AString& prefix);
    static void genIsOrNotPrefix(int code, const AString& prefix);

    // A comparison (codes 3 to 8) of operands that may need converting: the preparation
    // lines and an open IF line, never its END-IF.
    void generateConvertedCompare(Gex_Symbol* left, Gex_Symbol* leftQualifier, int code, Gex_Symbol* right,
                                  Gex_Symbol* rightQualifier, const Gex_StmtBlock* block);
    static void genPlainCompare(Gex_Symbol* left, Gex_Symbol* leftQualifier, const AString& operatorSymbols,
                                Gex_Symbol* right, Gex_Symbol* rightQualifier);
    // The lines that leave in QYZTST whether the left operand is in the right one.
    void expandIN(std::uint32_t left, std::uint32_t right, const Gex_StmtBlock* block);

    const std::uint32_t condition;
    Gex_StmtTree thenTree;
    // The condition's operands once phase 1 resolved them; the caller's tree stays as it is.
    ResolvedOperands resolvedOperands;
    ABoolean conditionResolved = false;

protected:
    Gex_ConditionStatement(std::uint32_t tree, ABoolean noSourceComment, std::uint32_t startLine,
                           std::uint32_t endLine, std::uint32_t condition, std::uint32_t thenList);
};

class Gex_IfStatement : public Gex_ConditionStatement {
public:
    Gex_IfStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
    // THEN before ELSE.
    sequence* sqlHostVarList() override;
    // The ELSE and END lines and both nested lists as well.
    void fixLineNumbers() override;

    std::uint32_t elseLine = 0;
    std::uint32_t endIfLine = 0;
    Gex_StmtTree elseTree;

private:
    const std::uint32_t blockElseLine_;
    const std::uint32_t blockEndIfLine_;
};

class Gex_WhileStatement : public Gex_ConditionStatement {
public:
    Gex_WhileStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
    // The END line and the body as well.
    void fixLineNumbers() override;

    std::uint32_t endWhileLine = 0;

private:
    const std::uint32_t blockEndWhileLine_;
};
