// PERFORM, the process option statement, the empty statement and the unconditional branch.
#pragma once

#include "platform/astring.h"
#include "statements/statement.h"
#include "statements/statement_kinds.h"

class Gex_Process;

// PERFORM of a process.
class Gex_PerformStatement : public Gex_Statement {
public:
    Gex_PerformStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS

    AString processName;             // the name the statement performs
    Gex_Process* process = nullptr;  // set by resolveReferences
};

// The line of a process that runs its I/O option; one line, start and end alike.
class Gex_ProcessOptionStatement : public Gex_Statement {
public:
    Gex_ProcessOptionStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
    // The statement's own tablesUsed, which the SQL analysis adds to.
    sequence* sqlHostVarList() override;
    // Whether the statement writes a line of code in the block's process: an option with no
    // I/O section (EXECUTE, an SQL option without text) writes nothing.
    static ABoolean writesCode(const Gex_StmtBlock* block);
};

// The empty statement (a lone semicolon); one line, start and end alike.
class Gex_SemicolonStatement : public Gex_Statement {
public:
    Gex_SemicolonStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS
};

// A branch to QYZCLOS, QYZRTN, QYZFLO, a process or a statement group; starts on the line of
// its target.
class Gex_UncondBranchStatement : public Gex_Statement {
public:
    Gex_UncondBranchStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS

    AString targetName;              // the process, statement group or special word named
    Gex_Symbol* target = nullptr;    // set by resolveReferences
};
