/*
 * Records what a move will need from the generated program. A move between two containers, each a
 * record or a map, is broken down into moves between elements of the same name, and every other
 * move is taken as a single item move. Each item move sets flags on the application being written
 * for the special words and run-time services it uses, marks a table whose column is the target,
 * and creates the temporaries its conversion needs. The flags are only ever set here, so the order
 * in which moves are analysed does not affect them.
 */
#include "statements/move_analysis.h"

#include "model/application.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "model/record_items.h"
#include "model/records.h"
#include "model/table.h"
#include "model/temporaries.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/task_set.h"
#include "statements/simple_operand.h"
#include "statements/statement.h"
#include "statements/statements_unit.h"

namespace {
Module& module = statementsUnit;

// The record item kinds and table columns: the operands that have storage of their own.
constexpr std::uint32_t kStoredItemKinds = SymLevel77WorkStor | SymRecordItem | SymHdbSegmentItem | SymSqlRowItem |
                                           SymTableColumn;

// The date and time words, each with the routine the generated program calls for it.
struct DateTimeWord {
    const char* name;
    // A pointer to the application's member, so one loop can set whichever flag belongs to the
    // matching word.
    ABoolean Gex_Appl::*flag;
};
constexpr DateTimeWord kDateTimeWords[] = {
    {"QYZDTE", &Gex_Appl::callsQYZDTE},     {"QYZDTEL", &Gex_Appl::callsQYZDTEL},
    {"QYZDTELC", &Gex_Appl::callsQYZDTELC}, {"QYZDAY", &Gex_Appl::callsQYZDAY},
    {"QYZDAYL", &Gex_Appl::callsQYZDAYL},   {"QYZDAYLC", &Gex_Appl::callsQYZDAYLC},
    {"QYZTIM", &Gex_Appl::callsQYZTIM},
};

// True for the two types in either order, so HEX to CHA and CHA to HEX give the same answer.
bool isTypePair(Enum_DataType source, Enum_DataType target, Enum_DataType first, Enum_DataType second) {
    return (source == first && target == second) || (source == second && target == first);
}

// The target of the move is a name with a meaning of its own to the run-time services.
void noteSpecialTarget(Gex_Appl& appl, const Gex_Symbol& target) {
    const AString& name = target.gexName();
    if (name == "QYZDEST") {
        // The destination word belongs to the record of its file.
        if (auto* record = dynamic_cast<Gex_Record*>(target.owner())) record->usedWithQYZDEST = true;
        appl.usesQYZDEST = true;
        appl.callsFoldService = true;
    } else if (name == "QYZDESTP") {
        appl.usesQYZDESTP = true;
        appl.callsFoldService = true;
    } else if (name == "QYZLOC" || name == "QYZAPP") {
        appl.callsFoldService = true;
    }
    // Tested apart from the names above, because being a table column depends on the symbol's kind
    // and not on what it is called.
    if (target.symbolType() == SymTableColumn) {
        auto* table = dynamic_cast<Gex_Table*>(target.owner());
        if (!table) internalError(module, __LINE__, AString("The table column ") + name + " belongs to no table");
        table->isWrittenTo = true;
    }
}

void noteSpecialSource(Gex_Appl& appl, const Gex_Symbol& source) {
    // The kind is checked before the name, so a data item that happens to be called QYZTIM sets no
    // flag.
    if (source.symbolType() != SymSpecialWord) return;
    const AString& name = source.gexName();
    if (name == "QYZDLPSB") {
        appl.usesQYZDLPSB = true;
    } else if (name.str().rfind(qyzdlpcbName.str(), 0) == 0) {
        appl.usesQYZDLPCB = true;
    } else {
        for (const DateTimeWord& word : kDateTimeWords)
            if (name == word.name) appl.*word.flag = true;
    }
}

// The run-time service a move between the two data types calls; the first that applies.
void noteService(Gex_Appl& appl, Enum_DataType source, Enum_DataType target) {
    // The order decides: MIX on either side wins, so HEX to MIX counts for the mix service and not
    // the hex one. The last case works in one direction only: CHA to NUM needs the numeric
    // service, NUM to CHA sets nothing.
    if (source == TypeMIX || target == TypeMIX) {
        appl.callsMixService = true;
    } else if ((source == TypeHEX && target == TypeHEX) || isTypePair(source, target, TypeHEX, TypeCHA)) {
        appl.callsHexService = true;
    } else if (source == TypeCHA && target == TypeNUM) {
        appl.callsNumService = true;
    }
}

// Being declared as not returning lets namesakeIn end on this call without a return value.
[[noreturn]] void invalidContainer() { internalError(module, __LINE__, "Invalid type for a container to container assignment"); }

bool isContainer(const Gex_Symbol* symbol) {
    return symbol && (symbol->symbolType() == SymMap || symbol->symbolType() == SymRecord);
}

// The element of the container with that 4GL name, or null.
const Gex_Symbol* namesakeIn(const Gex_Symbol& container, const AString& name) {
    if (auto* record = dynamic_cast<const Gex_Record*>(&container)) return record->findItem(name);
    if (auto* map = dynamic_cast<const Gex_Map*>(&container)) return map->findMapVariable(name);
    invalidContainer();
}

const Gex_Symbol& resolvedSymbol(const Stmt_SimpleOperand& operand) {
    if (!operand.symbol) internalError(module, __LINE__, AString("The operand ") + operand.fullText() + " was not resolved");
    return *operand.symbol;
}
}  // namespace

bool isNumericType(Enum_DataType type) {
    return type == TypeBIN || type == TypeNUM || type == TypeNUMC || type == TypePACK || type == TypePACF;
}

// Both symbols must be resolved; a null one ends in an internal error. The numeric temporary takes
// the digits and decimals of the source, the binary one those of the target: a 9-digit source
// moved to a 4-digit TypeBIN target creates a temporary of 5 digits with the target's decimals.
void analyzeItemMove2(Gex_Statement& statement, const Gex_Symbol* source, const Gex_Symbol* target) {
    (void)statement;  // the temporaries are counted for the statement being analysed
    if (!source || !target) internalError(module, __LINE__, "A move without a resolved source or target");
    Gex_Appl& appl = applInWriting();
    const Enum_DataType sourceType = source->dataType();
    const Enum_DataType targetType = target->dataType();
    if (taskSet.ctlView().useSpZero() != 0 && targetType != TypeCHA && (source->symbolType() & kStoredItemKinds) != 0 &&
        (sourceType == TypeNUM || sourceType == TypeNUMC))
        Gex_TempNumVarsHelper::create(source->digits(false), source->decimals());
    noteSpecialTarget(appl, *target);
    noteSpecialSource(appl, *source);
    noteService(appl, sourceType, targetType);
    // A binary target too short for the source is filled through a temporary one digit longer.
    if (isNumericType(sourceType) && isNumericType(targetType) && targetType == TypeBIN &&
        target->digits(false) < source->digits(false))
        Gex_TempVarsHelper::create(target->digits(false) + 1, target->decimals(), 1);
}

// The target comes first here, while analyzeItemMove2 takes the source first. Subscripts of the
// operands play no part.
void analyzeContainerMove2(Gex_Statement& statement, const Stmt_SimpleOperand& target,
                           const Stmt_SimpleOperand& source) {
    const Gex_Symbol& sourceSymbol = resolvedSymbol(source);
    const Gex_Symbol& targetSymbol = resolvedSymbol(target);
    if (!isContainer(&sourceSymbol) || !isContainer(&targetSymbol)) {
        analyzeItemMove2(statement, &sourceSymbol, &targetSymbol);
        return;
    }
    auto moveNamesake = [&](const Gex_Symbol& element) {
        if (element.gexName() == "*") return;  // a filler has no namesake
        // An element without a namesake in the target is skipped without an error, since it is not
        // moved.
        if (const Gex_Symbol* into = namesakeIn(targetSymbol, element.gexName()))
            analyzeItemMove2(statement, &element, into);
    };
    if (auto* record = dynamic_cast<const Gex_Record*>(&sourceSymbol)) {
        if (record->items)
            for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record->items)) moveNamesake(*item);
    } else if (auto* map = dynamic_cast<const Gex_Map*>(&sourceSymbol)) {
        for (const Gex_MapVariable* variable : objects<Gex_MapVariable>(map->variables)) moveNamesake(*variable);
    } else {
        // Reached only if a symbol's kind says record or map but its class is neither, as
        // isContainer checks the kind and the casts check the class.
        invalidContainer();
    }
}
