// The parameters a called application receives: each entry of the application's list is
// resolved to the record, map, PCB or PSB word, or a new call-parameter item it stands for, and
// that symbol is marked as a call parameter (in a called application; a main application has
// no caller to pass it one). A parameter that names nothing ends the run.
#include <map>

#include "model/application.h"
#include "model/application_analysis.h"
#include "model/maps.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNANCPM", "A0");

// The call-parameter items made during the run, owned here.
sequence callParmItems{};
RunReset<sequence> callParmItemsReset(callParmItems);

// The symbol each entry stands for.
std::map<const CallParmEntry*, Gex_Symbol*> entrySymbols{};
RunReset<std::map<const CallParmEntry*, Gex_Symbol*>> entrySymbolsReset(entrySymbols);
RunTeardown callParmItemsTeardown(TeardownRank::callParameterItems, &deleteCallParmItems);

ABoolean startsWith(const AString& text, const char* prefix, unsigned length) {
    return text.length() >= length && text.subString(1, length) == prefix;
}

// "QYZPCB-" and the subscript digit of a name such as QYZDLPCB(3); 1 without a subscript. Only
// the first digit of a subscript counts.
AString pcbWordName(const AString& maskName) {
    AString word("QYZPCB-");
    if (maskName.length() >= 11)
        word += maskName[10];
    else
        word += '1';
    return word;
}

Gex_Record* resolveRecord(const CallParmEntry& entry) {
    Gex_Record* record = Gex_Record::find(entry.name);
    if (record == nullptr) internalError(module, __LINE__, AString("Couldn't find callparm record : ") + entry.name);
    // A record received as a parameter redefines nothing.
    record->redefineRecordName = AString();
    return record;
}

Gex_Map* resolveMap(const CallParmEntry& entry, const Gex_Appl& appl) {
    Gex_Map* map = Gex_Map::find(entry.name, appl.mapGroupName);
    if (map == nullptr) internalError(module, __LINE__, AString("Couldn't find callparm map : ") + entry.name);
    return map;
}

// A special word made by the common analysis: a PCB word or QYZDLPSB.
Gex_Symbol* findWord(const AString& name) {
    Gex_Symbol* word = Gex_Symbol::findInScope(name, nullptr);
    if (word == nullptr) internalError(module, __LINE__, AString("Couldn't find callparm item : ") + name);
    return word;
}

Gex_Symbol* resolvePcbMask(CallParmEntry& entry, Gex_Appl& appl) {
    appl.hasQYZDLPCBAsInputParm = true;
    if (!runTarget().workstation) appl.requiresPSB = true;
    entry.name = pcbWordName(entry.name);
    return findWord(entry.name);
}

Gex_Symbol* resolvePsb(Gex_Appl& appl) {
    appl.hasQYZDLPSBAsInputParm = true;
    const Enum_System target = taskSet.targetSystem();
    if (target != SysHXATXMR && target != SysDKWTXMR && target != SysHXBTXMR) appl.requiresPSB = true;
    return findWord("QYZDLPSB");
}

Gex_Symbol* makeItem(const CallParmEntry& entry) {
    auto* item = new Gex_CallParmItem(entry.name);
    callParmItems.addAsLast(new ObjectNode<Gex_CallParmItem>(item));
    return item;
}
}  // namespace

Gex_Symbol* callParmSymbol(const CallParmEntry& entry) {
    const auto found = entrySymbols.find(&entry);
    return found == entrySymbols.end() ? nullptr : found->second;
}

void resolveCallParms(CallParmEntry& entry, Gex_Appl& appl) {
    Gex_Symbol* symbol = nullptr;
    // The PCB masks and the PSB belong to the database linkage that every program has.
    bool databaseLinkage = false;
    if (entry.kind == CallParmEntry::kRecord) {
        Gex_Record* record = resolveRecord(entry);
        entry.object = record;
        symbol = record;
    } else if (entry.kind == CallParmEntry::kMap) {
        Gex_Map* map = resolveMap(entry, appl);
        entry.object = map;
        symbol = map;
    } else if (entry.name.isLike("QYZDLPCB*")) {
        symbol = resolvePcbMask(entry, appl);
        databaseLinkage = true;
    } else if (startsWith(entry.name, "QYZDLPSB", 8)) {
        symbol = resolvePsb(appl);
        databaseLinkage = true;
    } else {
        symbol = makeItem(entry);
    }
    entrySymbols[&entry] = symbol;
    // Only a called program receives records, maps and items through its linkage section. A
    // main program writes no parameter there, so its parameters stay ordinary symbols, declared
    // where other records and items of their kind are.
    if (appl.isAnyCalled() || databaseLinkage) symbol->isCallParm = true;
}

void analyzeCallParms(Gex_Appl& appl) {
    for (seqnode* node : nodes(appl.callParms)) resolveCallParms(*static_cast<CallParmEntry*>(node), appl);
}

void deleteCallParmItems() {
    deleteObjects<Gex_CallParmItem>(callParmItems);
    entrySymbols.clear();
}
