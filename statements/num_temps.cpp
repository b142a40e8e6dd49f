/*
 * Replaces the numeric item operands of a statement by numeric temporaries and writes the moves
 * that fill them. substituteNumTemp looks up the operand's symbol and subscript in the caller's
 * list, writes a move on a miss, and repoints the operand either way; regenerateNumTempMoves
 * writes the recorded moves again. The list keeps plain pointers to the operands it changed and
 * restores them when it is destroyed, so those operands must outlive it.
 */
#include "statements/num_temps.h"

#include "model/base.h"
#include "model/temporaries.h"
#include "services/condition.h"
#include "services/task_set.h"
#include "statements/condition_statements.h"
#include "statements/simple_operand.h"
#include "statements/statement_writers_unit.h"

namespace {
// The record item kinds and the table column.
constexpr std::uint32_t kNumericItemKinds =
    SymLevel77WorkStor | SymRecordItem | SymHdbSegmentItem | SymSqlRowItem | SymTableColumn;
static_assert(kNumericItemKinds == 0x4E800, "the kinds of numeric item operands");
}  // namespace

// The Control record is read only after hasControl() has confirmed it; a run without one wants no
// temporaries.
bool numTempsWanted() { return taskSet.hasControl() && taskSet.ctlView().useSpZero() != 0; }

NumTempList::~NumTempList() {
    // Undone newest first, so that an operand substituted twice ends with the symbol it had before
    // the first time.
    for (auto at = substituted_.rbegin(); at != substituted_.rend(); ++at) {
        at->operand->symbol = at->symbol;
        at->operand->subscriptSymbol = at->subscript;
    }
}

ABoolean NumTempList::isNumericItem(const Gex_Symbol& symbol) {
    const Enum_DataType type = symbol.dataType();
    return (type == TypeNUM || type == TypeNUMC) && (symbol.symbolType() & kNumericItemKinds) != 0;
}

const NumTempList::Entry* NumTempList::find(const Gex_Symbol* symbol, const Gex_Symbol* subscript) const {
    // Both symbols are matched by address, not by name or value; a null subscript matches only a
    // null subscript.
    for (const Entry& entry : entries_)
        if (entry.symbol == symbol && entry.subscript == subscript) return &entry;
    return nullptr;
}

void NumTempList::substitute(Stmt_SimpleOperand& operand, Gex_Symbol* temporary) {
    substituted_.push_back({&operand, operand.symbol, operand.subscriptSymbol});
    operand.symbol = temporary;
    operand.subscriptSymbol = nullptr;
}

void substituteNumTemp(Gex_Statement& /*statement*/, Stmt_SimpleOperand& operand, NumTempList& list) {
    if (operand.symbol == nullptr || !NumTempList::isNumericItem(*operand.symbol)) return;
    if (const NumTempList::Entry* entry = list.find(operand.symbol, operand.subscriptSymbol)) {
        list.substitute(operand, entry->temporary);
        return;
    }
    Gex_Symbol& symbol = *operand.symbol;
    Gex_Symbol* temporary = Gex_TempNumVars::find(symbol.digits(false), symbol.decimals());
    // The analysis counted one temporary of this size for every such operand of the statement.
    if (temporary == nullptr)
        internalError(statementGenerationUnit, __LINE__,
                      "No numeric temporary of " + AString(symbol.digits(false)) + " digits and " +
                          AString(symbol.decimals()) + " decimals for " + symbol.gexName());
    Gex_ConditionStatement::genTempNumMove(&symbol, operand.subscriptSymbol, temporary);
    // Recorded before substitute() clears the operand's subscript; afterwards the entry would be
    // filed under no subscript and a later find() would miss it.
    list.add({&symbol, operand.subscriptSymbol, temporary});
    list.substitute(operand, temporary);
}

void regenerateNumTempMoves(const NumTempList& list) {
    for (const NumTempList::Entry& entry : list.entries())
        Gex_ConditionStatement::genTempNumMove(entry.symbol, entry.subscript, entry.temporary);
}
