// The argument analyses of CALL: what a program call, CREATX, AUDIT, a data conversion and a
// hierarchical-database call tell the application about their arguments. They write no code;
// they set the flags and sizes the program's skeleton needs, mark what needs a conversion
// descriptor or a data item, and record the remote calls whose data is converted.
#include <cstdint>
#include <limits>

#include "driver/link_entries.h"
#include "model/application.h"
#include "model/base.h"
#include "model/items.h"
#include "model/literals.h"
#include "model/maps.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_in_writing.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "statements/call_statement.h"
#include "statements/call_units.h"

namespace {
Module& unit = callAnalysisUnit;

// The symbol of the argument at a 1-based position; a missing one ends the run.
Gex_Symbol& argumentAt(const Gex_CallStatement& call, unsigned position) {
    unsigned at = 0;
    for (Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(call.arguments))
        if (++at == position) return *argument->symbol;
    missingCallParameter(unit, __LINE__, call.name, position);
}

Gex_Symbol* optionalArgumentAt(const Gex_CallStatement& call, unsigned position) {
    return call.arguments.count >= static_cast<std::int32_t>(position) ? &argumentAt(call, position) : nullptr;
}

// The maximum sizes only grow.
void raise(std::uint32_t& field, std::int64_t needed, const char* what) {
    if (needed > std::numeric_limits<std::uint32_t>::max())
        internalError(unit, __LINE__, AString(what) + " exceeds 32 bits");
    if (needed > static_cast<std::int64_t>(field)) field = static_cast<std::uint32_t>(needed);
}

// The symbol's next conversion item: its descriptor is QYZBDESC- and the number.
void markConverted(Gex_Symbol& symbol) {
    auto* item = dynamic_cast<Gex_ItemInstance*>(&symbol);
    if (item == nullptr) internalError(unit, __LINE__, "The converted argument " + symbol.gexName() + " is no item");
    item->usedInQyzconv = true;
    item->qyzconvItemNum = ++Gex_CallStatement::conv_item_num;
}

Gex_Record& recordOf(Gex_Symbol& symbol) { return static_cast<Gex_Record&>(symbol); }
Gex_Map& mapOf(Gex_Symbol& symbol) { return static_cast<Gex_Map&>(symbol); }

constexpr std::uint32_t kConvertedItemKinds =
    SymMapVariable | SymCallParm | SymLevel77WorkStor | SymRecordItem | SymHdbSegmentItem | SymSqlRowItem |
    SymTableColumn;
static_assert(kConvertedItemKinds == (0xE900 | 0x40000 | 128), "the item kinds a conversion describes");
}  // namespace

bool isConvertedItemKind(std::uint32_t kind) { return (kind & kConvertedItemKinds) != 0; }

namespace {

// The commarea of a call in the monitor's communication area: the arguments' data (form 2) or
// their addresses (form 3), and the control words that go with them.
std::int64_t commAreaSize(const Gex_CallStatement& call, const CallLink& link) {
    const bool addresses = link.parmForm() == ParmFormCommPtr;
    std::int64_t size = 1;
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(call.arguments))
        size += addresses ? 4 : static_cast<std::int64_t>(argument->symbol->bytes());
    if (addresses && call.arguments.count > 0)
        size += 4;
    else if (link.linkage() == LinkageRemote && !call.nonGex)
        size += 12;
    return size - 1;
}
}  // namespace

void Gex_CallStatement::analyzeProgramCall() {
    Gex_Appl& appl = applInWriting();
    appl.hasCallAppl = true;
    if (name == "QYZAPP") {
        appl.usesQYZAPP = true;
    } else if (functionNode == nullptr) {
        appl.addTargetName(name);
    }
    CallLink* link = CallLink::find(name);
    const bool converting = link->linkage() == LinkageRemote && !link->convTableName().empty();
    if (converting) {
        appl.callsQYZCONV = true;
        new RemoteCall(link, name, &arguments);
    }
    for (Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(arguments)) {
        Gex_Symbol& symbol = *argument->symbol;
        if (isPcbMaskName(symbol.gexName())) continue;
        if (symbol.gexName() == "QYZDLPSB") {
            appl.usesQYZDLPSB = true;
            continue;
        }
        const std::uint32_t kind = symbol.symbolType();
        if (kind == SymLitNumeric) {
            static_cast<Gex_LitNumeric&>(symbol).isCallArgument = true;
        } else if (kind == SymLitDbcs || kind == SymLitMixed) {
            // Declared with every program's literals already.
        } else if (kind == SymLitSbcs) {
            auto& literal = static_cast<Gex_LitStringSBCS&>(symbol);
            literal.needsDataItem = true;
            literal.isCallArgument = true;
        } else if (kind == SymMap) {
            mapOf(symbol).usedAsOutputParm = true;
            if (converting) mapOf(symbol).needsQyzconv = true;
        } else if (kind == SymRecord) {
            if (converting) recordOf(symbol).needsQYZCONV = true;
        } else if (isConvertedItemKind(kind)) {
            if (converting) markConverted(symbol);
        } else {
            internalError(unit, __LINE__, "Invalid call parameter type");
        }
    }
    if (taskSet.isAnyTXMR() && (link->parmForm() == ParmFormCommData || link->parmForm() == ParmFormCommPtr))
        raise(appl.maxCommArea, commAreaSize(*this, *link), "The communication area");
}

void Gex_CallStatement::analyzeCreatx() {
    Gex_Appl& appl = applInWriting();
    appl.callsCREATX = true;
    Gex_Symbol& first = argumentAt(*this, 1);
    if (first.symbolType() != SymRecord) internalError(unit, __LINE__, "Argument to CREATX must be record");
    Gex_Record& record = recordOf(first);
    const CrtxLink* link = CrtxLink::find(record.gexName());
    if (link->linkage() == LinkageRemote && !link->convTableName().empty()) {
        appl.callsQYZCONV = true;
        record.needsCreatxQYZCONV = true;
    }
    const Gex_Symbol* recipient = optionalArgumentAt(*this, 3);
    if (recipient != nullptr && recipient->dataType() == TypeDBCS) taskSet.createxRecipientDbcs = true;
}

void Gex_CallStatement::analyzeAudit() {
    Gex_Appl& appl = applInWriting();
    appl.callsAUDIT = true;
    if (taskSet.isAnyQDB()) return;
    Gex_Symbol& first = argumentAt(*this, 1);
    if (first.symbolType() != SymRecord) internalError(unit, __LINE__, "Argument to AUDIT must be a record");
    // The journal record on the batch host carries its two-byte length in front.
    const std::int64_t needed =
        static_cast<std::int64_t>(recordOf(first).recordMaxSize) + (runTarget().system == SysHXABATCH ? 2 : 0);
    raise(appl.maxAuditRecdSize, needed, "The audit record");
}

void Gex_CallStatement::analyzeConvert() {
    Gex_Appl& appl = applInWriting();
    appl.callsQYZCONV = true;
    Gex_Symbol& first = argumentAt(*this, 1);
    const std::uint32_t kind = first.symbolType();
    if (kind == SymRecord)
        recordOf(first).needsQYZCONV = true;
    else if (kind == SymMap) {
        // The map is converted in its call area, which the program then declares.
        mapOf(first).needsQyzconv = true;
        mapOf(first).usedAsOutputParm = true;
    } else if (isConvertedItemKind(kind))
        markConverted(first);
    Gex_Symbol* table = optionalArgumentAt(*this, 3);
    if (table != nullptr && table->symbolType() == SymLitSbcs)
        static_cast<Gex_LitStringSBCS*>(table)->needsDataItem = true;
}

void Gex_CallStatement::analyzeHdbCall() {
    Gex_Appl& appl = applInWriting();
    // The PCB is addressed through the masks of the application's PSB.
    if (arguments.count >= 2 && appl.psb == nullptr)
        internalError(unit, __LINE__,
                      "The PCB of CALL GEXTHDB at line " + AString(static_cast<unsigned long>(startLine)) +
                          " needs a PSB and the application has none");
    appl.callsGEXTHDB = true;
    appl.usesQYZDLPCB = true;
    std::int64_t ssaLength = 0;
    unsigned position = 0;
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(arguments))
        if (++position >= 3) ssaLength += argument->symbol->bytes();
    raise(appl.maxSSALength, ssaLength, "The segment search arguments");
    if (taskSet.isHostTXMR()) {
        const Gex_Symbol* ioArea = optionalArgumentAt(*this, 3);
        raise(appl.maxDbIoArea, ioArea != nullptr ? ioArea->bytes() : 0, "The I/O area");
    }
    for (Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(arguments)) {
        Gex_Symbol& symbol = *argument->symbol;
        if (symbol.symbolType() == SymLitSbcs) static_cast<Gex_LitStringSBCS&>(symbol).needsDataItem = true;
        if (symbol.symbolType() == SymMap) mapOf(symbol).usedAsOutputParm = true;
    }
}
