// A statement block: the 4GL text and statement list of one main process, process or
// statement group. The owner builds it from the statement tree list the workbench handed over
// with the member; the block keeps the list's address, the texts, its kind and the statements
// built from the list, and every block of the run is listed in construction order.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/astring.h"
#include "services/sequence.h"

enum Enum_StmtBlock : unsigned char {
    BlockMainProcess = 1,
    BlockProcess = 2,
    BlockStmtGroup = 3,
};

class Gex_Appl;
class Gex_StmtTree;

class Gex_StmtBlock {
public:
    // The caller's statement tree list (0 for none), the statement text's length and address,
    // the after-text's length and address (0 and 0 when there is none) and the block's kind.
    Gex_StmtBlock(std::uint32_t treeList, std::uint32_t textLength, std::uint32_t textAddress,
                  std::uint32_t afterTextLength, std::uint32_t afterTextAddress, Enum_StmtBlock kind);
    Gex_StmtBlock(const Gex_StmtBlock&) = delete;
    Gex_StmtBlock& operator=(const Gex_StmtBlock&) = delete;
    virtual ~Gex_StmtBlock();

    // The owner's COBOL name and 4GL name.
    virtual const AString& genName() const = 0;
    virtual const AString& gexName() const = 0;
    // The two phases of the statement analysis over the block's statements, with no scope.
    virtual void analyzeStmtsPhase1(Gex_Appl& appl);
    virtual void analyzeStmtsPhase2(Gex_Appl& appl);

    // Gives the block its stretch of the running line count: its statements' lines become
    // program-wide and lastLineNumber the program-wide number of its last line.
    void fixLineNumbers();
    // The list the SQL analysis adds a process's tables to (its process option statement's).
    sequence* sqlHostVarList();

    std::uint32_t treeList;        // the caller's _TREE_LIST, read, never changed
    std::uint32_t mlecBufferLength;
    std::uint32_t mlecBuffer;      // address of the statement text, 0 for none
    std::uint32_t afterLength;
    std::uint32_t pAfterBuffer;    // address of the after-text, 0 for none
    std::uint32_t lastLineNumber = 0;
    std::unique_ptr<Gex_StmtTree> stmtTree;
    Enum_StmtBlock blockKind;

    // Every block of the run, in construction order; the nodes do not own the blocks.
    static sequence list_pAll;
    // The lines numbered so far: the blocks of one application run on from each other.
    static std::uint32_t stmtOffset;

protected:
    // A process with an I/O option other than EXECUTE has a line for its process option
    // statement, and a line for its after-text when it has none.
    virtual bool hasProcessOptionLine() const { return false; }

private:
    ListEntry<Gex_StmtBlock> blockEntry_;
};
