// The base of every 4GL statement: where it stands in its list, its source lines, the tables
// it uses, and the operations a block runs over it (numbering, the two analysis phases,
// generation). The statics hold what the statements of the block being numbered, analysed or
// generated share: the text being commented, the last source line written, the line offset.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/sequence.h"

class Gex_Appl;
class Gex_StmtBlock;
class Gex_Symbol;
class Gex_Table;

class Gex_Statement {
public:
    Gex_Statement(const Gex_Statement&) = delete;
    Gex_Statement& operator=(const Gex_Statement&) = delete;
    virtual ~Gex_Statement();

    // True when the list holding the statement must be written in the label form.
    virtual ABoolean requiresLabels() const = 0;
    // Phase 1: resolves the operands (and makes the rewrites), then records facts on the model.
    virtual void resolveReferences(Gex_Appl& appl, const Gex_Symbol* scope) = 0;
    virtual void analyzeUsage(Gex_Appl& appl, const Gex_Symbol* scope) = 0;
    // Phase 2, after the SQL analysis.
    virtual void analyzePhase2(Gex_Appl& appl, const Gex_Symbol* scope) = 0;
    // Writes the statement's COBOL through gen.
    virtual void generate(Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block) = 0;
    // The list of tables the SQL analysis adds to; only the process option statement has one.
    virtual sequence* sqlHostVarList();
    // Makes the lines program-wide: the block's offset plus the lines as the tree gives them.
    // Setting rather than adding keeps a second numbering (a second application) right.
    virtual void fixLineNumbers();

    // Appends the table to tablesUsed unless it is there already.
    void addTableUsed(Gex_Table* table);

    ABoolean topLevel = false;         // in the list of a block, not nested in IF or WHILE
    ABoolean lastInList = false;
    OwnedNodes tablesUsed;             // ObjectNode<Gex_Table>, each table once, first met first
    ABoolean noSourceComment = false;  // built by a rewrite, or nested in one
    std::uint32_t startLine = 0;       // program-wide after numbering
    std::uint32_t endLine = 0;
    const std::uint32_t tree;          // the statement's node (the caller's or the system's own)

    // The text being generated and the after-text of its block (addresses in the image).
    static std::uint32_t mlecBuffer;
    static std::uint32_t mlecBufferLength;
    static std::uint32_t pAfterBuffer;
    static std::uint32_t afterLength;
    // The last source line written as a comment, and where the next unread line starts.
    static std::uint32_t lastWrittenLineNumber;
    static std::uint32_t offsetOfStartOfNextLine;
    // The line offset of the block being numbered.
    static std::uint32_t thisBlocksLineNumberOffset;
    // The last line of the block being generated: a statement's line past it takes the source
    // lines only to there, so that no line number writes more lines than the block holds. No
    // bound (the largest number) until a block is generated.
    static std::uint32_t lastLineOfBlock;

    // A program's statements start afresh: its source lines from the first and its condition
    // labels from 1, so that a program comes out the same whatever was written before it. Runs
    // whenever the part of a program opens.
    static void startProgram();

protected:
    // `startLine` and `endLine` are the lines as the tree gives them, counted in the block.
    Gex_Statement(std::uint32_t tree, ABoolean noSourceComment, std::uint32_t startLine, std::uint32_t endLine);

    // A line of the block made program-wide.
    static std::uint32_t programLine(std::uint32_t blockLine) { return blockLine + thisBlocksLineNumberOffset; }

private:
    const std::uint32_t blockStartLine_;
    const std::uint32_t blockEndLine_;
};
