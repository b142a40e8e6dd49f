/*
 * Turns a record member in caller memory into a record object and keeps the run's records
 * findable. The constructor copies the plain fields, then the items, then the SQL tables, and
 * registers the record last. Related records and items are kept by name at this stage; the lookups
 * further down rely on pointers that are set after construction. The same records are reachable
 * through the ordered class list, through a list in order of arrival, and through a map of
 * redefinitions that is built on demand.
 */
#include "model/records.h"
#include "model/records_unit.h"

#include <ostream>
#include <unordered_map>
#include <vector>

#include "model/files.h"
#include "model/record_definition.h"
#include "model/record_items.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/name_index.h"
#include "services/run_statics.h"
#include "services/task_set.h"

// Defined outside the unnamed namespace so that other sources can share this module object; the
// code below uses it under the local name `module`.
Module recordsUnit("ZQNMBREC", "A0");

namespace {
Module& module = recordsUnit;

// The group that holds the level-77 items: its name stays as it is.
const AString kLevel77Group = "QYZ77-ITEMS";
constexpr std::uint32_t kLevel77 = 77;

RecordDefinitionView headAt(std::uint32_t address) { return RecordDefinitionView(callerImage(module), address); }

// A zero body address is reported here, with the member's name, before a view is laid over it.
RecordBodyView bodyOf(const RecordDefinitionView& head) {
    if (head.body() == 0) internalError(module, __LINE__, AString("Record member ") + head.name() + " has no body");
    return RecordBodyView(head.memory(), head.body());
}

void dumpLine(const char* label, const AString& value) {
    ZQN_TRACE(module, 6) << label << "(" << value << ")" << std::endl;
}
void dumpFlag(const char* label, ABoolean value) { dumpLine(label, value ? "1" : "0"); }

// Where a new record goes in the class list, and the first record of a name.
RunStatic<NameOrder<Gex_Record>> recordOrder;

// The records that redefine each record, in class-list order. Filled when a program's writers
// first ask and forgotten whenever a program part opens, so that a later analysis (a second
// application of the run) is seen.
struct Redefinitions {
    bool filled = false;
    std::unordered_map<const Gex_Record*, std::vector<const Gex_Record*>> byRecord;
};
Redefinitions redefinitions;
// Assigning a fresh value drops the map and the filled flag together, so the next question
// rebuilds the map from the class list.
void forgetRedefinitions() { redefinitions = Redefinitions(); }
ProgramStep redefinitionsForProgram(&forgetRedefinitions);
}  // namespace

sequence Gex_Record::class_list{};
std::uint32_t Gex_Record::_aliasNumber = 0;
std::uint32_t Gex_Record::_indexGroups = 0;
std::uint32_t Gex_Record::_numberOfSqlRows = 0;
std::uint32_t Gex_Record::recordArrayIndex = 0;
std::uint32_t Gex_Record::setEmptyNumber = 0;

namespace {
// These registrations refer to the static members defined above. Objects in one source file are
// initialized in the order they are written, so the definitions have to stay first.
RunClassList recordsForRun(Gex_Record::class_list, TeardownRank::records, &Gex_Record::deleteAll);
RunValue recordAliasesForRun(Gex_Record::_aliasNumber, 0);
RunValue indexGroupsForRun(Gex_Record::_indexGroups, 0);
RunValue sqlRowsForRun(Gex_Record::_numberOfSqlRows, 0);
RunValue recordArrayIndexForRun(Gex_Record::recordArrayIndex, 0);
RunValue setEmptyNumberForRun(Gex_Record::setEmptyNumber, 0);
}  // namespace

// The views are temporaries that last only until the delegated constructor returns, so that
// constructor copies what it needs and must not keep a reference to either of them.
Gex_Record::Gex_Record(std::uint32_t memberDefinitionAddress)
    : Gex_Record(headAt(memberDefinitionAddress), bodyOf(headAt(memberDefinitionAddress))) {}

Gex_Record::Gex_Record(const RecordDefinitionView& head, const RecordBodyView& body)
    : Gex_AliasableSymbol(head.name()), myMod(head.date(), head.time()), prolog(body.prologText(), Prolog::kRecord) {
    defaultScope = body.hasDefaultScope() ? 1 : 0;
    recordType = static_cast<Enum_RecordType>(body.recordType());
    definedRecordType = recordType;
    fileName = body.fileName();
    keyItemName = body.keyItemName();
    numOccursItemName = body.numOccursItemName();
    occurringItemName = body.occurringItemName();
    varLengthItemName = body.varLengthItemName();
    // The body has one field for the base record's name, and the flag decides its meaning. Only
    // one of the two names is filled here.
    if (body.isAlternateLayout())
        altSpecRecordName = body.baseRecordName();
    else
        redefineRecordName = body.baseRecordName();
    // An alternate layout takes no items from its own body, so its item list stays null after
    // construction, and code that walks the items must allow for that. SQL tables are read for
    // both kinds.
    if (!body.isAlternateLayout()) takeItems(head, body);
    takeSqlTables(body);
    if (Module::tracing(6)) dump();
    insertIntoClassList();
}

Gex_Record::~Gex_Record() = default;

void Gex_Record::takeItems(const RecordDefinitionView& head, const RecordBodyView& body) {
    // The list is created even when the body has no item nodes, so an empty record has an empty
    // list rather than a null one.
    items = std::make_unique<OwnedObjects<Gex_RecordItem>>();
    const ABoolean takesLevel77 = head.takesLevel77Items();
    walkCallerList<RecordItemNodeView>(module, body.firstItem(), "record items", [&](std::uint32_t node) {
        // The level is checked on the node before an item is built, because constructing an item
        // already enters it in the list of all record and table items.
        if (!takesLevel77 && RecordItemNodeView(head.memory(), node).level() == kLevel77) return;
        Gex_RecordItem* item = new Gex_RecordItem(node, this);
        appendItem(item);
        // Taken after the append, so positions start at 1 and skipped level-77 nodes leave no gap:
        // of three nodes with the second one skipped, the others get positions 1 and 2.
        item->position = static_cast<std::uint32_t>(items->count);
    });
}

void Gex_Record::takeSqlTables(const RecordBodyView& body) {
    walkCallerList<SqlTableNodeView>(module, body.firstSqlTable(), "SQL tables", [&](std::uint32_t node) {
        SqlTableNodeView table(body.memory(), node);
        AString name = table.tableName();
        if (table.isHostVariable()) {
            const char marker = taskSet.ctlView().charSqlHostVar();
            // Counts the host-variable markers at the front of the name; characters are numbered
            // from 1, hence the `+ 1`. With the marker ":" the name "::TAB" gives 2 and becomes
            // "TAB". The length test comes first, so a name made up only of markers ends the loop
            // at its last character and becomes empty.
            unsigned leading = 0;
            while (leading < name.length() && name[leading + 1] == marker) ++leading;
            if (leading) name.remove(1, leading);
        }
        sqlTables.addAsLast(new SqlTableEntry(table.isHostVariable(), name));
    });
}

namespace {
std::vector<Gex_Record*> recordArrivals;
RunReset<std::vector<Gex_Record*>> recordArrivalsReset(recordArrivals);
}  // namespace

std::uint64_t Gex_Record::recordTypeChanges = 0;

void Gex_Record::insertIntoClassList() {
    // The name order chooses the place in the class list, while the vector simply grows at the
    // end, so the two can list the same records in different orders.
    recordOrder->insert(class_list, name(), this);
    recordArrivals.push_back(this);
}

const std::vector<Gex_Record*>& Gex_Record::inArrivalOrder() { return recordArrivals; }

// Compares only the leading characters, so a longer name that begins with the group's name is
// refused an alias as well.
ABoolean Gex_Record::isAliasAllowed() const {
    return name().plainSubString(1, kLevel77Group.length()) != kLevel77Group;
}

ABoolean Gex_Record::hasNameConflict() const { return Gex_File::find(name()) != nullptr; }

const Gex_Symbol* Gex_Record::numberOfOccurrencesItem() const { return numOccursItem; }

Gex_Record* Gex_Record::find(const AString& name) { return recordOrder->first(name); }

// The first call scans the whole class list once, so the redefinition pointers must be set by
// then; one set later is missed until the map is forgotten. If B and C redefine A, asking A gives
// B and C in class-list order, and asking B gives the shared empty vector. Callers must not hold
// the reference across the opening of a program part, which discards the map.
const std::vector<const Gex_Record*>& Gex_Record::redefiningRecords() const {
    static const std::vector<const Gex_Record*> none;
    if (!redefinitions.filled) {
        for (const Gex_Record* record : objects<Gex_Record>(class_list))
            if (record->redefinedRecord != nullptr) redefinitions.byRecord[record->redefinedRecord].push_back(record);
        redefinitions.filled = true;
    }
    auto found = redefinitions.byRecord.find(this);
    return found == redefinitions.byRecord.end() ? none : found->second;
}

// Gives the first match in record order, or null when there is no match or the record has no item
// list.
Gex_RecordItem* Gex_Record::findItem(const AString& name) const {
    if (items == nullptr) return nullptr;
    for (Gex_RecordItem* item : objects<Gex_RecordItem>(*items))
        if (item->gexName() == name) return item;
    return nullptr;
}

// The item may belong to another record, so finding one is not enough; its owner must be this very
// object.
ABoolean Gex_Record::isVarLengthInRecord() const {
    return varLengthItem != nullptr && varLengthItem->owner() == static_cast<const Gex_Symbol*>(this);
}

void Gex_Record::addSqlCursor(SqlCursor* cursor) { sqlCursors.addAsLast(new ObjectNode<SqlCursor>(cursor)); }

// An alternate layout has no list until its first item arrives, so the list is created here when
// needed.
void Gex_Record::appendItem(Gex_RecordItem* item) {
    if (items == nullptr) items = std::make_unique<OwnedObjects<Gex_RecordItem>>();
    items->addAsLast(new ObjectNode<Gex_RecordItem>(item));
}

// When called from the constructor this runs before registration, and fields that construction
// does not fill still show their starting values.
void Gex_Record::dump() const {
    ZQN_TRACE(module, 6) << "========" << "Gex_Record::dump()" << "========" << std::endl;
    dumpLine("myMod.date", myMod.date);
    dumpLine("myMod.time", myMod.time);
    const struct {
        const char* label;
        ABoolean value;
    } flags[] = {
        {"isAnalysisDone", isAnalysisDone},   {"isProcessObject", isProcessObject},
        {"needsCreatxQYZCONV", needsCreatxQYZCONV}, {"hasConvertedFile", hasConvertedFile},
        {"needsQYZCONV", needsQYZCONV},       {"usedForInput", usedForInput},
        {"usedForUpdate", usedForUpdate},     {"usedInPathCall", usedInPathCall},
        {"usedInSetEmpty", usedInSetEmpty},   {"usedInSetScan", usedInSetScan},
        {"usedWithQYZDEST", usedWithQYZDEST}, {"usedWithQYZLOC", usedWithQYZLOC},
    };
    for (const auto& flag : flags) dumpFlag(flag.label, flag.value);
    dumpFlag("needsOutputQYZCONV", needsOutputQYZCONV());
    dumpLine("recordType", AString(static_cast<unsigned>(recordType)));
    dumpLine("defaultScope", AString(static_cast<unsigned>(defaultScope)));
    const struct {
        const char* label;
        const AString& value;
    } names[] = {
        {"altSpecRecordName", altSpecRecordName}, {"fileName", fileName},
        {"keyItemName", keyItemName},             {"numOccursItemName", numOccursItemName},
        {"occurringItemName", occurringItemName}, {"redefineRecordName", redefineRecordName},
        {"varLengthItemName", varLengthItemName},
    };
    for (const auto& entry : names) dumpLine(entry.label, entry.value);
    dumpLine("recordFixedSize", AString(recordFixedSize));
    dumpLine("recordMaxSize", AString(recordMaxSize));
    dumpLine("sqlRowNumber", AString(sqlRowNumber));
}

void Gex_Record::deleteAll() {
    // The name order refers to the records just deleted, so it has to be emptied too; the check
    // avoids touching an order that was never created.
    deleteObjects<Gex_Record>(class_list);
    if (recordOrder.exists()) recordOrder->clear();
}

