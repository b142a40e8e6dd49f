// IF and WHILE: a condition and the statement lists nested in it.
#pragma once

#include <memory>

#include "statements/statement.h"
#include "statements/statement_kinds.h"
#include "statements/stmt_tree.h"

// The base of IF and WHILE: the condition tree and the THEN or body list, built with
// topLevel false and the statement's own noSourceComment.
class Gex_ConditionStatement : public Gex_Statement {
public:
    // The first list of host variables of a nested statement.
    sequence* sqlHostVarList() override;

    const std::uint32_t condition;
    Gex_StmtTree thenTree;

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
