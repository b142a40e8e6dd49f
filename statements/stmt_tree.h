// The statements of one statement list, in order, built from the caller's `_TREE_LIST`: the
// list of a block, or a list nested in IF or WHILE. The tree owns its statements.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/sequence.h"

class Gex_Appl;
class Gex_Statement;
class Gex_StmtBlock;
class Gex_Symbol;

class Gex_StmtTree {
public:
    // Builds one statement per cell of the list (0: an empty list). Every statement gets the
    // `topLevel` and `noSourceComment` values; a cell whose tree is no statement is severe.
    Gex_StmtTree(std::uint32_t treeList, ABoolean topLevel, ABoolean noSourceComment);
    Gex_StmtTree(const Gex_StmtTree&) = delete;
    Gex_StmtTree& operator=(const Gex_StmtTree&) = delete;
    ~Gex_StmtTree();

    // Phase 1: resolveReferences over every statement, then analyzeUsage over every statement.
    void analyzePhase1(Gex_Appl& appl, const Gex_Symbol* scope);
    void resolveReferences(Gex_Appl& appl, const Gex_Symbol* scope);
    void analyzeUsage(Gex_Appl& appl, const Gex_Symbol* scope);
    // Phase 2 of every statement; with SPZERO each statement counts its numeric temporaries
    // from zero.
    void analyzePhase2(Gex_Appl& appl, const Gex_Symbol* scope);
    // The statements of the block, then the source lines left up to the block's last line.
    void generate(Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block);
    // The statements in order; a list with no statement but empty ones writes CONTINUE.
    void generateStatements(Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block);
    // The list nested in a structured IF or loop, which COBOL does not take empty: a list whose
    // statements all write nothing (process options without an I/O section) adds CONTINUE.
    void generateNestedStatements(Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block);
    ABoolean requiresLabels() const;
    sequence* sqlHostVarList();
    void fixLineNumbers();

    const std::uint32_t treeList;
    std::uint32_t treeCount = 0;
    OwnedObjects<Gex_Statement> statements;
    ABoolean hasNonEmptyStatement = false;
};
