// The statements that phase 1 replaces by statements of the system's own making: MOVE by an
// assignment, FIND, RETR and TEST by an IF. The replacing statement and the nodes it is built
// from belong to the statement; the caller's tree is only read.
#pragma once

#include <memory>

#include "statements/statement.h"
#include "statements/statement_kinds.h"

class Gex_AssignmentStatement;
class Gex_IfStatement;
class Module;

class Gex_RewrittenStatement : public Gex_Statement {
public:
    ~Gex_RewrittenStatement() override;

    // Set once phase 1 has built the replacing statement, so that it is built only once.
    ABoolean isRewritten = false;

protected:
    Gex_RewrittenStatement(std::uint32_t tree, ABoolean noSourceComment, std::uint32_t startLine,
                           std::uint32_t endLine);
};

class Gex_MoveStatement : public Gex_RewrittenStatement {
public:
    Gex_MoveStatement(std::uint32_t tree, ABoolean noSourceComment);
    ~Gex_MoveStatement() override;
    GEX_STATEMENT_OPERATIONS
    // The assignment that replaced the statement is numbered with it.
    void fixLineNumbers() override;

    std::uint32_t assignTree = 0;  // the system's own ASSIGN node, 0 until phase 1
    std::unique_ptr<Gex_AssignmentStatement> assignment;
};

// The base of FIND, RETR and TEST.
class Gex_RewrittenToIfStatement : public Gex_RewrittenStatement {
public:
    ~Gex_RewrittenToIfStatement() override;

    std::uint32_t ifTree = 0;  // the system's own IF node, 0 until phase 1
    std::unique_ptr<Gex_IfStatement> ifStatement;

protected:
    Gex_RewrittenToIfStatement(std::uint32_t tree, ABoolean noSourceComment, std::uint32_t startLine,
                               std::uint32_t endLine);

    // Makes the replacing IF from the IF node the rewrite built and traces the rewrite.
    void rewriteTo(std::uint32_t builtIf, const char* verb);
    // The passes after the rewrite, handed to the replacing IF; a pass that comes before the
    // rewrite is reported through the unit.
    ABoolean ifRequiresLabels() const;
    void ifAnalyzeUsage(Module& unit, Gex_Appl& appl, const Gex_Symbol* scope);
    void ifAnalyzePhase2(Module& unit, Gex_Appl& appl, const Gex_Symbol* scope);
    void ifGenerate(Module& unit, Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block);
};

class Gex_FindStatement : public Gex_RewrittenToIfStatement {
public:
    Gex_FindStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
};

class Gex_RetrStatement : public Gex_RewrittenToIfStatement {
public:
    Gex_RetrStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
};

class Gex_TestStatement : public Gex_RewrittenToIfStatement {
public:
    Gex_TestStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
};
