// SET: the state words read into the statement's state fields, the object they are looked up
// as (a map, a map variable, a record or an item), the records marked for their set-empty
// sections and scan switches, and the lines that set the run-time flags, the attribute switches
// of a map variable's entry in the internal map and the map requests.
#include "statements/set_statement.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "model/base.h"
#include "model/files.h"
#include "model/map_fields.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/target_set.h"
#include "statements/source_comments.h"

namespace {
// The analysis unit: its module goes with the conditions of reading and resolving.
Module analysis("ZQNPSSET", "A5");
// The generation unit: its module tags the lines.
Module generation("ZQNPGSET", "C1");

using Field = unsigned char Gex_SetStatement::*;

// The state words and the field each sets to its value. A later word of the same group
// overwrites the value of an earlier one.
struct StateWord {
    const char* word;
    Field field;
    unsigned char value;
};
// Searched from the top for an exact match of the whole word, so the order of the rows has no
// effect. A switch word stores 1; a word of a group such as color stores that group's own
// constant, which must stay nonzero because 0 means that no word of the group was given.
constexpr StateWord kStateWords[] = {
    {"RED", &Gex_SetStatement::color, Gex_SetStatement::kRed},
    {"BLUE", &Gex_SetStatement::color, Gex_SetStatement::kBlue},
    {"DARK", &Gex_SetStatement::intensity, Gex_SetStatement::kDark},
    {"FULL", &Gex_SetStatement::full, 1},
    {"MONO", &Gex_SetStatement::color, Gex_SetStatement::kMono},
    {"NULL", &Gex_SetStatement::null, 1},
    {"PAGE", &Gex_SetStatement::page, 1},
    {"PINK", &Gex_SetStatement::color, Gex_SetStatement::kPink},
    {"SCAN", &Gex_SetStatement::scan, 1},
    {"TURQ", &Gex_SetStatement::color, Gex_SetStatement::kTurq},
    {"WHITE", &Gex_SetStatement::color, Gex_SetStatement::kWhite},
    {"BLINK", &Gex_SetStatement::highlight, Gex_SetStatement::kBlink},
    {"ALARM", &Gex_SetStatement::alarm, 1},
    {"GREEN", &Gex_SetStatement::color, Gex_SetStatement::kGreen},
    {"CLEAR", &Gex_SetStatement::clear, 1},
    {"EMPTY", &Gex_SetStatement::empty, 1},
    {"USCORE", &Gex_SetStatement::highlight, Gex_SetStatement::kUscore},
    {"NORMAL", &Gex_SetStatement::intensity, Gex_SetStatement::kNormal},
    {"RVIDEO", &Gex_SetStatement::highlight, Gex_SetStatement::kRvideo},
    {"CURSOR", &Gex_SetStatement::setCursor, 1},
    {"BRIGHT", &Gex_SetStatement::intensity, Gex_SetStatement::kBright},
    {"YELLOW", &Gex_SetStatement::color, Gex_SetStatement::kYellow},
    {"DEFINED", &Gex_SetStatement::defined, 1},
    {"PROTECT", &Gex_SetStatement::protection, Gex_SetStatement::kProtect},
    {"MODIFIED", &Gex_SetStatement::modified, 1},
    {"NOHILITE", &Gex_SetStatement::highlight, Gex_SetStatement::kNoHilite},
    {"AUTOSKIP", &Gex_SetStatement::protection, Gex_SetStatement::kAutoskip},
};

// The attribute switches' names of the colours and highlights, by their values (0: none).
constexpr const char* kColorTexts[] = {"", "MONO", "BLUE", "RED", "PINK", "GREEN", "TURQ", "YELLOW", "WHITE"};
// A highlight value is the index here, so a new constant needs its name at the same position.
// Without one, textOf yields an empty name and the generated line would end at "SET QYZHAST-".
constexpr const char* kHighlightTexts[] = {"", "NO-HILITE", "BLINK", "RVIDEO", "USCORE"};

// The bound is checked against the table passed in: with the five highlight names, 4 gives USCORE
// and 5 gives the empty text instead of a read past the end.
const char* textOf(std::span<const char* const> texts, unsigned char value) {
    return value < texts.size() ? texts[value] : "";
}

// The kinds of object the name is looked up as, chosen by the state words given.
std::uint32_t lookupMask(const Gex_SetStatement& set) {
    // The tests run from the most specific words to the least, and the first that applies decides
    // alone. CLEAR with EMPTY stops here and looks for a map only, although EMPTY by itself would
    // also accept a record.
    if (set.page || set.alarm || set.clear) return SymMap;
    if (set.scan) return SymRecord;
    if (set.setCursor || set.defined || set.full || set.modified || set.intensity != 0 || set.protection != 0 ||
        set.color != 0 || set.highlight != 0)
        return SymMapVariable;
    // EMPTY alone does not tell a map from a record, so both are allowed and the kind of symbol
    // found later selects genMap or genRecord.
    if (set.empty) return SymMap | SymRecord;
    // Of the words in the table only NULL can still be present here, and it applies to items
    // rather than to maps or records.
    return SymSqlRowItem | SymHdbSegmentItem | SymRecordItem | SymLevel77WorkStor;
}

// Null covers both an operand that was not resolved and one that is something other than a record,
// so the analysis passes can call this for a SET of a map and simply mark nothing.
Gex_Record* recordOf(const Stmt_SimpleOperand& operand) {
    if (operand.symbol == nullptr || operand.symbol->symbolType() != SymRecord) return nullptr;
    return dynamic_cast<Gex_Record*>(operand.symbol);
}

// An SQL row item made null: its indicator, and the item cleared to the value of its type.
void genNullItem(const Gex_Symbol& item, const Gex_Symbol* subscript) {
    // A negative indicator is how SQL marks a null value, so this line is what makes the column
    // null; the subscript picks the same occurrence for the indicator as for the item below.
    codeLine(generation, __LINE__, col(12), "MOVE -1 TO " + item.qualSQLIndicator(subscript));
    // ZERO is the fallback for the types not named below: a HEX item gets LOW-VALUES, a DBCS or
    // CHA item SPACES, and an item of another type ZERO.
    const char* value = "ZERO";
    if (item.dataType() == TypeHEX) value = "LOW-VALUES";
    else if (item.dataType() == TypeDBCS || item.dataType() == TypeCHA) value = "SPACES";
    codeLine(generation, __LINE__, col(12), AString("MOVE ") + value + " TO " + item.qualSymIndex(subscript));
}

// The mapping services program clears or empties a print map; on RXMDS it takes the run-time
// control block first.
constexpr Row kPrintMapRequest[] = {
    {col(12), "SET QYZMSR-SET-{state} TO TRUE"},
    {Targets::rxmds, 0, col(12), "CALL QYZAPP-MSP-PROGRAM USING QYZRTS-CONTROL-BLOCK"},
    {Targets::rxmds, 0, col(42), "QYZMSR-REQUEST-BLOCK"},
    {Targets::all - Targets::rxmds, 0, col(12), "CALL QYZAPP-MSP-PROGRAM USING QYZMSR-REQUEST-BLOCK"},
    {col(42), "QYZMP-{map}"},
    {col(12), "END-CALL"},
};

// The request that clears or empties the map (`state` CLEAR or EMPTY): a print map's through the
// mapping services program, a terminal map's through the run-time services.
void genMapRequest(const Gex_Symbol& symbol, const char* state) {
    const auto* map = dynamic_cast<const Gex_Map*>(&symbol);
    if (map == nullptr) internalError(generation, __LINE__, "No map definition for " + symbol.gexName());
    const AString& n = map->genName();
    // The two kinds of map take different routes, so this branch returns once its call and the
    // terminate test are written. The fills put the state and the map name into the rows: CLEAR
    // gives "SET QYZMSR-SET-CLEAR TO TRUE".
    if (map->isPrintMap) {
        const Fill fills[] = {{"state", state}, {"map", n}};
        writeRows(generation, kPrintMapRequest, fills);
        terminateTest(generation, __LINE__);
        return;
    }
    // The function must be in the request block before the services call below passes that block
    // on. For EMPTY the line reads "MOVE QYZRTS-SET-MAP-EMPTY TO QYZMSR-FUNCTION-ID".
    codeLine(generation, __LINE__, col(12), AString("MOVE QYZRTS-SET-MAP-") + state + " TO QYZMSR-FUNCTION-ID");
    servicesRequest(generation, __LINE__,
                    {.operands = {"QYZMP-" + n},
                     .operandColumn = col(42),
                     .terminate = TerminateTest{},
                     .requestBlock = "QYZMSR-REQUEST-BLOCK"});
}

// The words are tested independently, so one statement can write several actions, in this fixed
// order whatever order the words had in the source. PAGE and ALARM only set a switch, while CLEAR
// and EMPTY each make a call of their own.
void genMap(const Gex_SetStatement& set, const Gex_Symbol& map) {
    if (set.page) codeLine(generation, __LINE__, col(12), "SET QYZMSR-SET-PAGE TO TRUE");
    if (set.alarm) codeLine(generation, __LINE__, col(12), "SET QYZMAP-ALARM-SET OF " + map.genName() + " TO TRUE");
    if (set.clear) genMapRequest(map, "CLEAR");
    if (set.empty) genMapRequest(map, "EMPTY");
}

void genRecord(const Gex_SetStatement& set, const Gex_Symbol& symbol) {
    const auto* record = dynamic_cast<const Gex_Record*>(&symbol);
    if (record == nullptr) internalError(generation, __LINE__, "No record definition for " + symbol.gexName());
    const AString& n = record->genName();
    // The performed section is the one that analyzePhase2 asks for by marking the record
    // usedInSetEmpty; both must keep the same condition, or this line would name a section that
    // nobody requested.
    if (set.empty) codeLine(generation, __LINE__, col(12), "PERFORM QYZSETEMP-" + n);
    if (!set.scan) return;
    // The scan switch is named after the record for a segment but after the file for an indexed
    // record, so indexed records that share a file also share the switch. For other record types
    // SCAN writes no line.
    if (record->recordType == RecHDBSEG) {
        codeLine(generation, __LINE__, col(12), "SET QYZSCAN-" + n + "-SW-ON TO TRUE");
    } else if (record->recordType == RecINDEXED) {
        if (record->file == nullptr) internalError(generation, __LINE__, "No file for the record " + record->gexName());
        codeLine(generation, __LINE__, col(12), "SET QYZFILE-" + record->file->genName() + "-SCAN-SW-ON TO TRUE");
    }
}

// An attribute switch of the variable's entry in the internal map, its OF line `ofColumn`.
void attributeSwitch(const char* name, const AString& entry, Col ofColumn = col(14)) {
    codeLine(generation, __LINE__, col(12), AString("SET QYZHAST-") + name);
    codeLine(generation, __LINE__, ofColumn, "OF " + entry + " TO TRUE");
}

// The numeric attribute of the variable's first field on the map.
bool firstFieldIsNumeric(const Gex_Symbol& symbol) {
    // Only the first occurrence by position is consulted, even if the variable has several fields
    // on the map. A symbol that is no map variable and a variable without a field end in the same
    // internal error.
    const auto* variable = dynamic_cast<const Gex_MapVariable*>(&symbol);
    const Gex_MapVarOcc* first =
        variable == nullptr || variable->occurrencesByPosition.first == nullptr
            ? nullptr
            : objectOf<Gex_MapVarOcc>(variable->occurrencesByPosition.first);
    if (first == nullptr) internalError(generation, __LINE__, "No field on the map for " + symbol.gexName());
    return first->isNumeric;
}

constexpr const char* kDefinedSwitches[] = {"SET-DEFINED", "SET-DEFINED-XATTR", "ATTR-ALL-RESET",
                                            "XATTR-ALL-RESET", "MDT-DEFAULT"};

// Writes a complete set of attributes, not just the ones named: each group without a word gets its
// default. SET v BRIGHT therefore also writes SET-UNMODIFIED, the numeric or alphameric switch of
// the first field, and SET-UNPROTECT.
void genAttributes(const Gex_SetStatement& set, const Gex_Symbol& variable, const AString& entry) {
    attributeSwitch("USE-ATTR", entry, col(16));
    attributeSwitch(set.modified ? "SET-MODIFIED" : "SET-UNMODIFIED", entry);
    switch (set.protection) {
    case Gex_SetStatement::kProtect:
        attributeSwitch("SET-ALPHAMERIC", entry);
        attributeSwitch("SET-PROTECT", entry);
        break;
    // Autoskip has no switch of its own here; it is expressed as numeric together with protected,
    // the 3270 combination that makes the cursor skip a field. PROTECT differs only in using
    // alphameric.
    case Gex_SetStatement::kAutoskip:
        attributeSwitch("SET-NUMERIC", entry);
        attributeSwitch("SET-PROTECT", entry);
        break;
    default:
        attributeSwitch(firstFieldIsNumeric(variable) ? "SET-NUMERIC" : "SET-ALPHAMERIC", entry);
        attributeSwitch("SET-UNPROTECT", entry);
        break;
    }
    // NORMAL and no intensity word at all both reach the last branch and give the same
    // DISP-NOT-DETECT switch.
    if (set.intensity == Gex_SetStatement::kBright) attributeSwitch("BRIGHT-DETECT", entry);
    else if (set.intensity == Gex_SetStatement::kDark) attributeSwitch("DARK-NOT-DETECT", entry);
    else attributeSwitch("DISP-NOT-DETECT", entry);
}

void genMapVariable(const Gex_SetStatement& set, const Gex_Symbol& variable, const Gex_Symbol* subscript) {
    const Gex_Symbol* map = variable.owner();
    if (map == nullptr) internalError(generation, __LINE__, "No map for the variable " + variable.gexName());
    const AString& n = map->genName();
    const AString entry = variable.qualMapInternal(subscript);
    // The cursor is placed by name and occurrence in the map's own fields, not in the variable's
    // entry. The name is the quoted source name, and a variable without a subscript counts as
    // occurrence 1.
    if (set.setCursor) {
        codeLine(generation, __LINE__, col(12), "MOVE " + quotedLiteral(variable.gexName(), '"'));
        codeLine(generation, __LINE__, col(14), "TO QYZMAP-CURSOR-OUT-NAME OF " + n);
        if (subscript != nullptr) {
            codeLine(generation, __LINE__, col(12), "MOVE " + subscript->genFullName());
            codeLine(generation, __LINE__, col(14), "TO QYZMAP-CURSOR-OUT-OCC OF " + n);
        } else {
            codeLine(generation, __LINE__, col(12), "MOVE 1 TO QYZMAP-CURSOR-OUT-OCC OF " + n);
        }
    }
    if (set.full) {
        attributeSwitch("ASTERISK-FILL", entry);
        attributeSwitch("OUTPUT-SELECTED", entry);
    } else {
        // Written for a map variable whenever FULL is absent, so even a SET with only CURSOR also
        // touches the fill switch of the entry.
        attributeSwitch("NO-ASTERISK-FILL", entry);
    }
    if (set.defined)
        for (const char* name : kDefinedSwitches) attributeSwitch(name, entry);
    // Follows the resets that DEFINED writes above, so that in SET v DEFINED BRIGHT the requested
    // attributes are set after the reset and not before it.
    if (set.attributeGiven) genAttributes(set, variable, entry);
    // Colour and highlight are the extended attributes. Without either, USE-XATTR must not be
    // written; with one of them, the other group gets no line and no default, unlike the groups in
    // genAttributes.
    if (set.color == 0 && set.highlight == 0) return;
    attributeSwitch("USE-XATTR", entry);
    if (set.color != 0) attributeSwitch(textOf(kColorTexts, set.color), entry);
    if (set.highlight != 0) attributeSwitch(textOf(kHighlightTexts, set.highlight), entry);
}
}  // namespace

// Adds to the state fields without clearing them first. It has to run before resolveReferences,
// whose lookup mask is computed from these fields.
void Gex_SetStatement::readStateWords(std::uint32_t words) {
    OwnedObjects<Stmt_SimpleOperand> list;
    readOperandList(words, list);
    for (const Stmt_SimpleOperand* word : objects<Stmt_SimpleOperand>(list)) {
        const AString text = word->fullText();
        const auto named = std::find_if(std::begin(kStateWords), std::end(kStateWords),
                                        [&text](const StateWord& entry) { return text == entry.word; });
        if (named == std::end(kStateWords)) internalError(analysis, __LINE__, "Invalid Set operand");
        this->*(named->field) = named->value;
    }
    // Colour and highlight are left out on purpose of this flag's use: SET v RED needs only the
    // USE-XATTR lines, and counting it here would also rewrite protection and intensity to their
    // defaults.
    attributeGiven = modified || intensity != 0 || protection != 0;
}

ABoolean Gex_SetStatement::requiresLabels() const { return true; }

void Gex_SetStatement::resolveReferences(Gex_Appl&, const Gex_Symbol* scope) {
    operand.fixSimpleOperand(lookupMask(*this), scope);
}

// The mark goes on the shared record object, so it stays set once one SET SCAN names the record,
// however many other statements use it.
void Gex_SetStatement::analyzeUsage(Gex_Appl&, const Gex_Symbol*) {
    if (!scan) return;
    if (Gex_Record* record = recordOf(operand)) record->usedInSetScan = true;
}

void Gex_SetStatement::analyzePhase2(Gex_Appl&, const Gex_Symbol*) {
    if (!empty) return;
    if (Gex_Record* record = recordOf(operand)) record->usedInSetEmpty = true;
}

void Gex_SetStatement::generate(Gex_Appl&, const Gex_Symbol*, const Gex_StmtBlock*) {
    genSourceComment(*this, endLine);
    const Gex_Symbol* symbol = operand.symbol;
    // The symbol is filled in by resolveReferences, so generating before that pass is reported
    // here and not met as a null pointer in the switch.
    if (symbol == nullptr) internalError(generation, __LINE__, "The SET operand " + operand.fullText() + " was not resolved");
    // The kind of symbol found, not the state words, selects the generator; the words were already
    // used to limit which kinds could be found.
    switch (symbol->symbolType()) {
    case SymSqlRowItem:
        genNullItem(*symbol, operand.subscriptSymbol);
        return;
    case SymMap:
        genMap(*this, *symbol);
        return;
    case SymRecord:
        genRecord(*this, *symbol);
        return;
    case SymMapVariable:
        genMapVariable(*this, *symbol, operand.subscriptSymbol);
        return;
    default:
        internalError(generation, __LINE__, "Invalid target type for SET");
    }
}
