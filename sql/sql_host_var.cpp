/*
 * Resolves what a host variable in an SQL clause refers to, enters it in its process and clause,
 * and spells its names for COBOL statements and for SQL text. Construction finds the symbol and
 * subscript and registers the variable; the analysis then sets LIKE numbers and standins. The
 * names depend on both, so they must not be asked for until the analysis of the process is done.
 * COBOL and SQL spellings are built in parallel and have to lead to the same storage.
 */
#include "sql/sql_host_var.h"

#include <cctype>

#include "model/application.h"
#include "model/literals.h"
#include "model/map_variables.h"
#include "model/occurs_levels.h"
#include "model/processes.h"
#include "model/record_items.h"
#include "model/records.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/line_formats.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "sql/sql_standin.h"
#include "sql/sql_statement.h"
#include "sql/sql_unit.h"

std::uint32_t SqlHostVar::max_likeNum = 0;

namespace {
Module& module = sqlModelUnit;

RunValue likeNumbersForRun(SqlHostVar::max_likeNum, 0);

// What a host-variable reference may name.
constexpr std::uint32_t kRecordItemKinds = SymLevel77WorkStor | SymRecordItem | SymHdbSegmentItem | SymSqlRowItem;
// Literals are not among these kinds, so a reference looked up by name never yields one; they
// enter through the constructor that takes a symbol.
constexpr std::uint32_t kHostVariableKinds = SymMapVariable | SymCallParm | kRecordItemKinds | SymTableColumn;

bool isKind(const Gex_Symbol& symbol, std::uint32_t kinds) { return (symbol.symbolType() & kinds) != 0; }
bool isLiteral(const Gex_Symbol& symbol) { return isKind(symbol, SymLitDbcs | SymLitMixed); }

// The HXB and ZV targets name the indicators of SQL row items by the item's position.

bool isDigits(const AString& text) {
    // AString counts its characters from 1. The cast keeps bytes above 127 from reaching isdigit
    // as negative values, for which its behaviour is undefined.
    for (unsigned i = 1; i <= text.length(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return text.length() != 0;
}

// The item the host variable stands for: an instance of an item (not a literal).
const Gex_ItemInstance& itemOf(const SqlHostVar& variable, const char* what) {
    const auto* item = dynamic_cast<const Gex_ItemInstance*>(variable.symbol);
    if (item == nullptr)
        internalError(module, __LINE__, AString("Host variable ") + variable.symbol->gexName() + " is no item for its " + what);
    return *item;
}

// The COBOL name of the record, map or table that holds the symbol.
AString ownerName(const Gex_Symbol& symbol) {
    // cobolName and sqlName test for an owner before they come here with a plain item, which may
    // have none and then goes by its bare name. Map variables and SQL row items come without that
    // test and must have one.
    const Gex_Symbol* owner = symbol.owner();
    if (owner == nullptr) internalError(module, __LINE__, "Host variable " + symbol.gexName() + " has no owner");
    return owner->genName();
}

// The group of working storage that declares a double-byte or mixed literal and its "-HOST"
// redefinition, which the host variable names.
AString literalGroup(const Gex_Symbol& symbol) {
    return isKind(symbol, SymLitDbcs) ? AString("QYZDBCS-ITEMS") : AString("QYZMIX-ITEMS");
}

AString subscriptSuffix(const Gex_Symbol* subscript) {
    return subscript != nullptr ? "(" + subscript->genFullName() + ")" : AString();
}

AString mapDataName(const Gex_Symbol& symbol) {
    // The cast is unchecked, so callers test for SymMapVariable first. Owner MAP1 and edit order 4
    // give QYZMAP-DATA-MAP1-4.
    return "QYZMAP-DATA-" + ownerName(symbol) + "-" + AString(static_cast<const Gex_MapVariable&>(symbol).editOrder);
}

AString itemPosition(const SqlHostVar& variable) { return AString(itemOf(variable, "indicator").position); }
}  // namespace

SqlHostVar::SqlHostVar(Gex_Symbol* literal, Gex_Appl& appl, Gex_Process& process, SqlClause& owner)
    : symbol(literal), clause(&owner) {
    registerWithStatement(appl, process);
}

SqlHostVar::SqlHostVar(const AString& reference, Gex_Appl& appl, Gex_Process& process, SqlClause& owner)
    : clause(&owner) {
    // Registration compares the symbol and subscript with the record's table names, so both must
    // be resolved before it.
    parse(reference, process.record, symbol, subscript);
    registerWithStatement(appl, process);
}

// Returns the number of parts found: 0 without a name, 1 for a name alone, 2 with a subscript. For
// ITEM(3) the parentheses stand at 5 and 7, so the name is the first 4 characters and the
// subscript the 1 character from position 6.
int SqlHostVar::splitReference(const AString& reference, AString& name, AString& subscript) {
    const unsigned open = reference.indexOf('(', 1);
    subscript = AString();
    if (open == 0) {
        name = reference;
    } else {
        name = reference.subString(1, open - 1, ' ');
        const unsigned close = reference.indexOf(')', open);
        if (close != 0) subscript = reference.subString(open + 1, close - open - 1, ' ');
    }
    if (name.length() == 0) return 0;
    return subscript.length() == 0 ? 1 : 2;
}

// The last two parameters are results. The lookup of the name and that of a subscript item use the
// same scope and the same kinds, and a failed one is an internal error, so a caller gets a symbol
// that is not null; the subscript is null only for an item that needs none.
void SqlHostVar::parse(const AString& reference, const Gex_Symbol* scope, Gex_Symbol*& symbol,
                       Gex_Symbol*& subscript) {
    AString name, index;
    const int parts = splitReference(reference, name, index);
    if (parts == 0) internalError(module, __LINE__, "Invalid host variable string");
    symbol = Gex_Symbol::find(name, kHostVariableKinds, scope);
    if (symbol == nullptr)
        internalError(module, __LINE__, "Could not find item \"" + name + "\" in host variable constructor");
    subscript = nullptr;
    if (parts == 2) {
        // A subscript is a number or the name of one item; an expression such as I+1 would be
        // looked up as a name.
        subscript = isDigits(index) ? Gex_LitNumeric::create(index) : Gex_Symbol::find(index, kHostVariableKinds, scope);
        if (subscript == nullptr)
            internalError(module, __LINE__, "Could not find subscript item \"" + index + "\" in host variable constructor");
    } else if (symbol->occurs() > 1 || (isKind(*symbol, kRecordItemKinds) && symbol->totalOccurs() > 1) ||
               isKind(*symbol, SymTableColumn)) {
        // An array without a subscript means its first occurrence.
        subscript = Gex_LitNumeric::create("1");
    }
}

// Needs the symbol and the clause set. Besides listing the variable, it decides whether the
// variable stands for a table name or for a value, which steers how the statement is generated.
void SqlHostVar::registerWithStatement(Gex_Appl& appl, Gex_Process& process) {
    if (isKind(*symbol, SymTableColumn)) {
        // The process option statement makes the table addressable before the SQL runs.
        sequence* tables = process.sqlHostVarList();
        if (tables == nullptr) internalError(module, __LINE__, "There MUST be a process option statement !");
        auto* table = dynamic_cast<Gex_Table*>(symbol->owner());
        if (table == nullptr) internalError(module, __LINE__, "Table column " + symbol->gexName() + " has no table");
        bool listed = false;
        // A table is listed once, however many of its columns the statement uses.
        for (const Gex_Table* used : objects<Gex_Table>(*tables)) listed = listed || used == table;
        if (!listed) tables->addAsLast(new ObjectNode<Gex_Table>(table));
    }
    if (process.record != nullptr && clause->type != SqlClauseInto) {
        // A record that redefines another is checked against the SQL tables of the record it
        // redefines, not its own.
        const Gex_Record& tableRecord =
            process.record->redefinedRecord != nullptr ? *process.record->redefinedRecord : *process.record;
        for (const seqnode* node : nodes(tableRecord.sqlTables)) {
            const auto& table = static_cast<const SqlTableEntry&>(*node);
            if (!table.isHostVar) continue;
            Gex_Symbol* tableSymbol = nullptr;
            Gex_Symbol* tableSubscript = nullptr;
            // The table's name is resolved without a scope, while the reference was resolved
            // within the process's record. The match below compares symbol objects, not spellings,
            // and the subscript has to match as well.
            parse(table.name, nullptr, tableSymbol, tableSubscript);
            if (tableSymbol == symbol && tableSubscript == subscript) {
                isTableNameVar = true;
                // readsThroughCursor tests this flag: it puts even a single-row INQUIRY on a
                // cursor, because a statement whose table is known only at run time has to be
                // prepared.
                process.hasHostVarTableName = true;
                appl.requiresSQLPREPARE = true;
                break;
            }
        }
    }
    // Reached by literals and INTO variables too: whatever is not a table name counts here.
    if (!isTableNameVar) process.hasHostVarColName = true;
    // Numbers run from 1 within the process, so the count is read before the variable is added.
    // The process and the clause each get a node of their own for the same variable.
    number = static_cast<std::uint32_t>(process.hostVars.count) + 1;
    process.hostVars.addAsLast(new ObjectNode<SqlHostVar>(this));
    clause->hostVars.addAsLast(new ObjectNode<SqlHostVar>(this));
}

void SqlHostVar::assignStandin() {
    standin = StandinSqlHostVar::find(symbol->dataType(), symbol->bytes(), symbol->decimals(), symbol->evenSql());
    // The instance is copied at once because the standin is shared and analyzeSQL resets the use
    // counts before it turns to the next process.
    standinInstance = standin->useCount;
}

// The indicator is a two-byte binary without decimals. assignStandins asks for one only for INTO
// variables that are not SQL row items, as those have indicators of their own.
void SqlHostVar::assignIndicatorStandin() {
    indicatorStandin = StandinSqlHostVar::find(TypeBIN, 2, 0, false);
    indicatorInstance = indicatorStandin->useCount;
}

AString SqlHostVar::tempName(const StandinSqlHostVar& standin, std::uint32_t instance) {
    // Length 2, scale 0, evenSql off and instance 3 give a name that ends in -2-0-0-3. The
    // instance keeps apart standins of the same shape.
    return AString("QYZSQLTMP-") + enumToString(standin.dataType) + "-" + AString(standin.length) + "-" +
           AString(standin.scale) + "-" + (standin.evenSql ? "1" : "0") + "-" + AString(instance);
}

AString SqlHostVar::standinCobolName(const StandinSqlHostVar& standin, std::uint32_t instance) {
    // For a varying value the temporary name is that of a group, and COBOL statements address the
    // data field in it; sqlName passes the group itself to SQL.
    return standin.isVarChar ? "QYZSQL-VAR-DATA OF " + tempName(standin, instance) : tempName(standin, instance);
}

// The rules of cobolName and sqlName go in the same order; the first that applies wins.
AString SqlHostVar::cobolName() const {
    const AString& name = symbol->genName();
    // The LIKE number goes first because such an operand has a variable of its own; assignStandins
    // leaves it without a standin.
    if (likeNumber != 0) return "QYZLIKE-" + AString(likeNumber) + " OF QYZLIKE-VARS";
    if (standin != nullptr) return standinCobolName(*standin, standinInstance);
    if (isKind(*symbol, SymMapVariable)) return name + " OF " + " " + mapDataName(*symbol);
    // Names the copy of the item in the -H group, not the item in the record itself.
    if (isKind(*symbol, SymSqlRowItem)) return name + " OF " + " QYZSQL-" + ownerName(*symbol) + "-H";
    if (isLiteral(*symbol)) return name + "-HOST OF " + literalGroup(*symbol);
    if (symbol->owner() != nullptr) return name + " OF " + ownerName(*symbol);
    return name;
}

AString SqlHostVar::sqlName() const {
    // SQL puts the group before the item, where COBOL puts it after: QTY in REC1 is :REC1.QTY here
    // and QTY OF REC1 in cobolName.
    const AString& name = symbol->genName();
    if (likeNumber != 0) return ":QYZLIKE-VARS.QYZLIKE-" + AString(likeNumber);
    if (standin != nullptr) return ":" + tempName(*standin, standinInstance);
    if (isKind(*symbol, SymMapVariable)) return ":" + mapDataName(*symbol) + "." + name;
    if (isKind(*symbol, SymSqlRowItem)) return ":QYZSQL-" + ownerName(*symbol) + "-H." + name;
    if (isLiteral(*symbol)) return ":" + literalGroup(*symbol) + "." + name + "-HOST";
    if (symbol->owner() != nullptr) return ":" + ownerName(*symbol) + "." + name;
    return ":" + name;
}

// An item in a table within a table takes a subscript for each table: the host variable's
// subscript names the occurrence of the innermost one, and every table around it takes its first,
// as for the operands of statements.
AString SqlHostVar::hostItemName() const {
    // Names the item itself, whatever standin or LIKE number the variable has.
    const AString item = symbol->genFullName() + (isLiteral(*symbol) ? "-HOST" : "");
    return subscript != nullptr ? item + "(" + occurrenceSubscripts(*symbol, *subscript) + ")" : item;
}

AString SqlHostVar::internalMapName() const {
    // The subscript follows the qualification, as COBOL requires: X OF QYZIMAP-MAP1(I).
    return symbol->genName() + " OF QYZIMAP-" + ownerName(*symbol) + subscriptSuffix(subscript);
}

AString SqlHostVar::indicatorCobolName() const {
    if (indicatorStandin != nullptr) return standinCobolName(*indicatorStandin, indicatorInstance);
    // With owner ORD and position 4 this gives QYZSQL-ORD-I-4; on other targets an item QTY gives
    // QTY OF QYZSQL-ORD-I. indicatorSqlName must make the same choice, or SQL would set a field
    // that COBOL does not read.
    if (Targets::hxbAndZv.hasRunTarget()) return "QYZSQL-" + ownerName(*symbol) + "-I-" + itemPosition(*this);
    return symbol->genName() + " OF QYZSQL-" + ownerName(*symbol) + "-I";
}

AString SqlHostVar::indicatorSqlName(Enum_SqlClauseType type) const {
    // An empty result means that no indicator is written. This test comes first, so it also holds
    // for SQL row items; inWhere covers predicates inside a whole statement or a nested SELECT,
    // where the clause type alone does not tell.
    if (hasDeclareSectionSql() && (type == SqlClauseWhere || inWhere)) return AString();
    if (isKind(*symbol, SymSqlRowItem)) {
        if (Targets::hxbAndZv.hasRunTarget()) return ":QYZSQL-" + ownerName(*symbol) + "-I-" + itemPosition(*this);
        return ":QYZSQL-" + ownerName(*symbol) + "-I." + symbol->genName();
    }
    // An indicator standin is written only where the value is received, in the INTO list.
    if (type == SqlClauseInto && indicatorInstance != 0 && indicatorStandin != nullptr)
        return ":" + tempName(*indicatorStandin, indicatorInstance);
    return AString();
}

AString SqlHostVar::sqlNameWithIndicator(Enum_SqlClauseType type) const {
    const AString name = sqlName();
    const AString indicator = indicatorSqlName(type);
    // Without a space the two names form one word, which has to fit kLongestCodeWord:
    // :QYZSQL-ORD-H.QTY and its indicator :QYZSQL-ORD-I.QTY make 17 + 17 = 34 characters. Beyond
    // the limit the keyword INDICATOR separates them, which means the same in SQL and lets the
    // line be broken.
    if (indicator.empty() || name.length() + indicator.length() <= kLongestCodeWord) return name + indicator;
    return name + " INDICATOR " + indicator;
}

bool hasPcDeclareSectionSql() { return runTarget().workstation && taskSet.ctlView().cobolVendorOption() == CobolVND; }

// Also steers needsStandin, which on these targets gives a standin to whatever reaches its last
// test and is no SQL row item.
bool hasDeclareSectionSql() { return Targets::hxbAndZv.hasRunTarget() || hasPcDeclareSectionSql(); }

ABoolean templateHasSeparatorField(const SqlHostVar& variable) {
    // A packed item with 2 decimals under a decimal comma qualifies on these targets; with 0
    // decimals, or with a point, it does not.
    return Targets::hxbAndZv.hasRunTarget() && variable.symbol->dataType() == TypePACK && variable.symbol->decimals() > 0 &&
           taskSet.ctlView().decimalPoint() == ',';
}
