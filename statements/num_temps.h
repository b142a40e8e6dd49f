// Numeric temporaries of a statement being generated (option SPZERO): a numeric item operand is
// read through a numeric temporary into which its bytes are moved and in which blanks become
// zeros. The list records, for the time of one statement's condition, which operand went into
// which temporary, so that an operand used twice is moved once and a loop can move them again
// before it tests its condition anew.
#pragma once

#include <vector>

#include "platform/astring.h"

class Gex_Statement;
class Gex_Symbol;
class Stmt_SimpleOperand;

class NumTempList {
public:
    // One operand moved into its temporary: the operand's own symbol and subscript symbol.
    struct Entry {
        Gex_Symbol* symbol;
        Gex_Symbol* subscript;
        Gex_Symbol* temporary;
    };

    NumTempList() = default;
    NumTempList(const NumTempList&) = delete;
    NumTempList& operator=(const NumTempList&) = delete;
    // Every operand pointed at a temporary gets its own symbol and subscript back, so that the
    // statement's resolved operands read the same after generation as before.
    ~NumTempList();

    // NUM or NUMC data of a record item or a table column: read through a numeric temporary.
    static ABoolean isNumericItem(const Gex_Symbol& symbol);

    // The entry of the symbol with the subscript symbol, or null.
    const Entry* find(const Gex_Symbol* symbol, const Gex_Symbol* subscript) const;
    void add(const Entry& entry) { entries_.push_back(entry); }
    const std::vector<Entry>& entries() const { return entries_; }

    // Points the operand at the temporary (no subscript) until the list goes.
    void substitute(Stmt_SimpleOperand& operand, Gex_Symbol* temporary);

private:
    struct Substituted {
        Stmt_SimpleOperand* operand;
        Gex_Symbol* symbol;
        Gex_Symbol* subscript;
    };

    std::vector<Entry> entries_;
    std::vector<Substituted> substituted_;
};

// The option SPZERO of the run: numeric item operands are read through numeric temporaries.
bool numTempsWanted();

// Reads a numeric item operand through its temporary: an operand met before in the list takes
// the same temporary; a new one takes the statement's next temporary of its size, whose move is
// written now and recorded in the list. Other operands are left as they are.
void substituteNumTemp(Gex_Statement& statement, Stmt_SimpleOperand& operand, NumTempList& list);

// The move of every operand of the list into its temporary again, in list order.
void regenerateNumTempMoves(const NumTempList& list);
