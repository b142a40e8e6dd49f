// The first pass of an application's analysis: the names the application holds become
// references to model objects, the maps, files and tables it uses are collected, tables and
// PCBs are numbered, and the flags that depend on names are settled.
#include <unordered_set>

#include "driver/link_entries.h"
#include "model/application.h"
#include "model/application_analysis.h"
#include "model/files.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/records.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNANAWD", "A0");

constexpr int kMissingMessageTable = 67;
constexpr unsigned char kPfKeysEquated = 12;
constexpr unsigned char kRemoteLinkage = 4;

// The maps of the group that carry the header byte, in the group's order.
void collectGroupMaps(Gex_Appl& appl) {
    if (appl.mapGroup == nullptr) return;
    for (Gex_Map* map : objects<Gex_Map>(appl.mapGroup->maps)) {
        if (map->headerByte != 0) appl.groupMaps.addAsLast(new ObjectNode<Gex_Map>(map));
    }
}

// QYZPRINT is the print file; every other file of the run is one of the application's files.
void collectFiles(Gex_Appl& appl) {
    for (Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (file->name() == "QYZPRINT")
            appl.printFile = file;
        else
            appl.files.addAsLast(new ObjectNode<Gex_File>(file));
    }
}

// The table of the application's messages: the prefix and the target language's three letters.
void findMessageTable(Gex_Appl& appl) {
    if (appl.msgTablePrefix.empty()) return;
    const auto language = static_cast<Enum_NLS>(taskSet.ctlView().targetNLS());
    AString tableName = appl.msgTablePrefix;
    tableName += enumToString(language);
    Gex_Table* table = Gex_Table::find(tableName);
    if (table == nullptr) reportSevere(module, __LINE__, kMissingMessageTable, {tableName, appl.name()});
    appl.messageTable = table;
    table->tableNumber = 1;
    appl.usedTables.addAsLast(new ObjectNode<Gex_Table>(table));
}

// The other tables the application uses, numbered after the message table; edit routines get
// a number of their own.
void numberUsedTables(Gex_Appl& appl) {
    std::uint32_t tableNumber = appl.messageTable ? 1 : 0;
    std::uint32_t editRoutineNumber = 0;
    for (Gex_Table* table : objects<Gex_Table>(Gex_Table::class_list)) {
        if (!table->usedByAppl || table == appl.messageTable) continue;
        table->tableNumber = ++tableNumber;
        if (table->usedAsEditRoutine) table->editRoutineNumber = ++editRoutineNumber;
        appl.usedTables.addAsLast(new ObjectNode<Gex_Table>(table));
    }
    if (appl.usedTables.count != 0) appl.hasTableRefs = true;
}

// The application starts with its first map as if it had been transferred to with it. A first
// map that its map group does not hold cannot be conversed: that is an internal error.
void takeFirstMap(Gex_Appl& appl) {
    if (appl.firstMapName.empty()) return;
    Gex_Map* map = appl.mapGroup ? appl.mapGroup->findMap(appl.firstMapName) : nullptr;
    if (map == nullptr) internalError(module, __LINE__, AString("Couldn't find first map : ") + appl.firstMapName);
    map->isConversed = true;
    appl.firstMap = map;
    appl.hasXFERWithMapOnly = true;
}

// Under PF-key equating keys 13 to 24 act as keys 1 to 12.
void equatePfKeys(Gex_Appl& appl) {
    if (appl.helpKey == 0) appl.helpKey = 1;
    if (!appl.usePFEquate) return;
    for (seqnode* node : nodes(appl.bypassKeys)) {
        auto* key = static_cast<BypassKeyNode*>(node);
        if (key->key > kPfKeysEquated) key->key -= kPfKeysEquated;
    }
    if (appl.helpKey > kPfKeysEquated) appl.helpKey -= kPfKeysEquated;
}

void takeCallLink(Gex_Appl& appl) {
    if (!appl.isAnyCalled()) return;
    appl.callLink = CallLink::find(appl.name());
    if (appl.callLink && appl.callLink->linkage() == kRemoteLinkage) appl.hasRemoteCall = true;
}

ABoolean startsWith(const AString& text, const char* prefix, unsigned length) {
    return text.length() >= length && text.subString(1, length) == prefix;
}

void takeReturnTransaction(Gex_Appl& appl) {
    const AString& transaction = taskSet.returnTransID;
    if (transaction.empty()) return;
    if (startsWith(transaction, "QYZAPP", 6)) {
        appl.usesQYZAPP = true;
        return;
    }
    appl.addTargetName(transaction);
}

// The run-time's own message and work databases need no scheduled PSB.
ABoolean isRunTimeDatabase(const AString& dbName) { return dbName == "UXRMSG" || dbName == "UXRWORK"; }

// Numbers the PCBs, links each segment to its record and counts the database PCBs.
void analyzePsb(Gex_Appl& appl) {
    if (appl.psb == nullptr) return;
    const ABoolean neverSchedules = runTarget().workstation;
    std::uint32_t position = 0, databasePcbs = 0;
    for (Gex_Pcb* pcb : objects<Gex_Pcb>(appl.psb->pcbs)) {
        pcb->pcbNumber = ++position;
        if (pcb->pcbType == PsbEntryView::kDatabasePcb) {
            ++databasePcbs;
            if (!neverSchedules && !appl.requiresPSB && !isRunTimeDatabase(pcb->dbName)) appl.requiresPSB = true;
        }
        for (Gex_Segment* segment : objects<Gex_Segment>(pcb->segments)) {
            segment->record = Gex_Record::find(segment->segment);
        }
    }
    appl.psb->dbPcbCount = databasePcbs;
}
}  // namespace

void addUsedGroupMaps(Gex_Appl& appl) {
    if (appl.mapGroup == nullptr) return;
    std::unordered_set<const Gex_Map*> used;
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll))
        if (process->map != nullptr) used.insert(process->map);
    if (appl.firstMap != nullptr) used.insert(appl.firstMap);
    bool unmarkedUsed = false;
    for (const Gex_Map* map : objects<Gex_Map>(appl.mapGroup->maps))
        if (map->headerByte == 0 && used.count(map) != 0) unmarkedUsed = true;
    if (!unmarkedUsed) return;
    deleteNodes(appl.groupMaps);
    for (Gex_Map* map : objects<Gex_Map>(appl.mapGroup->maps))
        if (map->headerByte != 0 || used.count(map) != 0) appl.groupMaps.addAsLast(new ObjectNode<Gex_Map>(map));
}

void addUsedGroupMap(Gex_Appl& appl, const Gex_Map& map) {
    if (appl.mapGroup == nullptr) return;
    std::unordered_set<const Gex_Map*> declared;
    for (const Gex_Map* held : objects<Gex_Map>(appl.groupMaps)) declared.insert(held);
    if (declared.count(&map) != 0) return;
    declared.insert(&map);
    deleteNodes(appl.groupMaps);
    for (Gex_Map* groupMap : objects<Gex_Map>(appl.mapGroup->maps))
        if (declared.count(groupMap) != 0) appl.groupMaps.addAsLast(new ObjectNode<Gex_Map>(groupMap));
}

void analyzeApplWords(Gex_Appl& appl) {
    // A later generation of the same application collects its lists afresh.
    deleteNodes(appl.groupMaps);
    deleteNodes(appl.files);
    deleteNodes(appl.usedTables);
    appl.printFile = nullptr;
    appl.messageTable = nullptr;
    appl.helpGroup = Gex_MapGroup::find(appl.helpGroupName);
    appl.workStorRecord = Gex_Record::find(appl.workStorName);
    appl.mapGroup = Gex_MapGroup::find(appl.mapGroupName);
    collectGroupMaps(appl);
    collectFiles(appl);
    findMessageTable(appl);
    numberUsedTables(appl);
    takeFirstMap(appl);
    equatePfKeys(appl);
    takeCallLink(appl);
    takeReturnTransaction(appl);
    analyzePsb(appl);
}
