// The analysis of main processes and processes: each main process is linked to its process,
// and each process to its object (a map of the application's group or a record), its update
// process, its PSB and PCB and its error routine; the records and maps it uses and the
// application's map I/O, converse, flow and router flags are marked on the way.
#include "model/application_analysis.h"

#include <cstdint>
#include <set>

#include "model/application.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/records.h"
#include "model/statement_group.h"
#include "services/condition.h"
#include "services/module.h"

namespace {
Module module("ZQNANPRC", "A0");

// The number a text of decimal digits stands for; false for an empty text, any other
// character, or a number beyond 32 bits (no PCB can have it).
bool decimalValue(const AString& text, std::uint32_t& value) {
    if (text.empty()) return false;
    std::uint64_t result = 0;
    for (unsigned position = 1; position <= text.length(); ++position) {
        char c = text[position];
        if (c < '0' || c > '9') return false;
        result = result * 10 + static_cast<unsigned>(c - '0');
        if (result > UINT32_MAX) return false;
    }
    value = static_cast<std::uint32_t>(result);
    return true;
}

// The map object: terminal maps count as terminal I/O (and converse), print maps as print I/O.
void takeMapObject(Gex_Process& process, Gex_Map& map, Gex_Appl& appl) {
    process.map = &map;
    process.object = &map;
    if (map.isPrintMap) {
        appl.hasPrintMapIO = true;
        appl.callsFoldService = true;
        return;
    }
    appl.hasTerminalMapIO = true;
    if (process.procOption == OptCONVERSE) {
        map.isConversed = true;
        appl.hasConverse = true;
    }
}

// The PCB named by the process's database name, which is either the PCB's number in the PSB
// (then replaced by the PCB's database name) or a database name.
void findPcb(Gex_Process& process, Gex_Psb& psb) {
    process.psb = &psb;
    std::uint32_t number = 0;
    const bool byNumber = decimalValue(process.dbName, number);
    for (Gex_Pcb* pcb : objects<Gex_Pcb>(psb.pcbs)) {
        if (byNumber ? pcb->pcbNumber == number : pcb->dbName == process.dbName) {
            process.pcb = pcb;
            if (byNumber) process.dbName = pcb->dbName;
            return;
        }
    }
}

// Every segment record on the path from the object's segment up to the root becomes a process
// object. Records already on the path end the walk, so parent links that form a cycle cannot
// make it loop.
void markParentSegments(Gex_Record& object, const Gex_Pcb& pcb) {
    std::set<const Gex_Record*> visited{&object};
    Gex_Record* current = &object;
    while (current) {
        Gex_Record* parent = nullptr;
        for (const Gex_Segment* segment : objects<Gex_Segment>(pcb.segments)) {
            if (!(segment->segment == current->name())) continue;
            if (segment->parent.empty() || segment->parent == "0") return;
            parent = Gex_Record::find(segment->parent);
            if (parent) break;
        }
        if (parent && !visited.insert(parent).second) return;
        if (parent) parent->setProcessObject(true);
        current = parent;
    }
}

void markRecordUse(Gex_Record& record, Enum_ProcOption option) {
    if (option == OptINQUIRY || option == OptSCAN || option == OptSCANBACK || option == OptUPDATE)
        record.usedForInput = true;
    if (option == OptADD || option == OptDELETE || option == OptREPLACE || option == OptUPDATE)
        record.usedForUpdate = true;
}

void linkObject(Gex_Process& process, Gex_Appl& appl) {
    if (appl.mapGroup)
        if (Gex_Map* map = appl.mapGroup->findMap(process.procObjectName)) {
            takeMapObject(process, *map, appl);
            return;
        }
    process.record = Gex_Record::find(process.procObjectName);
    if (!process.record) return;
    Gex_Record& record = *process.record;
    process.object = &record;
    record.setProcessObject(true);
    if (process.hasHDBCall && appl.psb) findPcb(process, *appl.psb);
    if (process.pcb && record.recordType == RecHDBSEG) markParentSegments(record, *process.pcb);
    markRecordUse(record, process.procOption);
}

// A main process is preferred to a process, and a process to a statement group of that name.
void linkErrorRoutine(Gex_Process& process, Gex_Appl& appl) {
    const AString& name = process.errorRoutineName;
    Gex_MainProc* mainProcess = Gex_MainProc::find(appl, name);
    Gex_Process* namedProcess = Gex_Process::find(name);
    Gex_StmtGrp* group = Gex_StmtGrp::find(name);
    if (name == "QYZFLO") appl.usesQYZFLO = true;
    if (mainProcess) {
        process.errorRoutine = mainProcess->process;
        if (!appl.goToFlow) {
            appl.usesQYZFLO = true;
            appl.usesQYZROUTER = true;
        }
    } else if (namedProcess) {
        process.errorRoutine = namedProcess;
    } else if (group) {
        process.errorRoutine = group;
    }
}
}  // namespace

void linkMainProcess(Gex_MainProc& mainProcess) {
    Gex_Process* process = Gex_Process::find(mainProcess.name);
    if (!process) internalError(module, __LINE__, "main process " + mainProcess.name + " names no process");
    mainProcess.process = process;
    process->isMainProcess = true;
}

void analyzeProcess(Gex_Process& process, Gex_Appl& appl) {
    // Each application links its processes afresh: an earlier application of the run may have
    // found the object in a map group or PSB this one does not have.
    process.map = nullptr;
    process.updateProcess = nullptr;
    process.record = nullptr;
    process.object = nullptr;
    process.psb = nullptr;
    process.pcb = nullptr;
    process.errorRoutine = nullptr;
    if (!process.updateProcessName.empty()) process.updateProcess = Gex_Process::find(process.updateProcessName);
    if (!process.procObjectName.empty()) linkObject(process, appl);
    if (!process.errorRoutineName.empty()) linkErrorRoutine(process, appl);
    if (process.hasHDBCall) appl.hasHDBCallProcess = true;
}
