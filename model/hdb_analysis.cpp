// The analysis of an application's hierarchical-database use: the segment records, the
// processes with database calls and their segment search arguments (command codes, path calls,
// qualifications, lengths), the qualifications of set-scan calls, the largest SSA area and path
// I/O area the program needs, the update process of each delete or replace path call, and
// whether the program needs its PSB scheduled.
#include "model/application_analysis.h"

#include <memory>
#include <set>
#include <vector>

#include "model/psb_address_list.h"
#include "model/application.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/records.h"
#include "model/ssa.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNANHDB", "A0");

// The bytes a set-scan qualification takes in the SSA area besides its value.
constexpr std::uint32_t kSetScanQualificationBytes = 21;

// The set-scan qualifications made for the run: a process keeps only the nodes of its list.
RunStatic<std::vector<std::unique_ptr<Gex_SsaQualification>>> setScanQualifications;

// The first position of a D command code (either case), 0 when there is none.
unsigned pathCodePosition(const AString& codes) {
    const unsigned upper = codes.indexOf('D');
    const unsigned lower = codes.indexOf('d');
    if (upper == 0) return lower;
    if (lower == 0) return upper;
    return upper < lower ? upper : lower;
}

ABoolean hasConcatKeyCode(const AString& codes) { return codes.indexOf('C') != 0 || codes.indexOf('c') != 0; }

// The SSAs of a process: their segment records, command codes, qualifications and lengths.
// Returns the SSA total; adds the path I/O area to `pathIoLength`.
std::uint32_t analyzeSsas(Gex_Process& process, std::uint32_t& pathIoLength) {
    const ABoolean pathIoTarget = runTarget().hostMonitor;
    std::uint32_t total = 0;
    ABoolean counting = false;
    for (const seqnode* node : nodes(process.ssas)) {
        Gex_Ssa& ssa = *objectOf<Gex_Ssa>(node);
        Gex_Record* segmentRecord = ssa.findSegmentRecord(process.name());
        ssa.isConcatKey = hasConcatKeyCode(ssa.commandCodes);
        if (const unsigned position = pathCodePosition(ssa.commandCodes); position != 0) {
            if (process.ssas.count == 1) {
                ssa.commandCodes.remove(position, 1);
            } else {
                ssa.hasPathCode = true;
                process.isPathCall = true;
                segmentRecord->usedInPathCall = true;
            }
        }
        if (pathIoTarget && process.isPathCall && (ssa.hasPathCode || counting || node->next == nullptr)) {
            if (process.procOption == OptADD) counting = true;
            pathIoLength += segmentRecord->recordMaxSize;
        }
        for (Gex_SsaQualification* qualification : objects<Gex_SsaQualification>(ssa.qualifications)) {
            if (!segmentRecord->usedInPathCall && qualification->fieldName == segmentRecord->keyItemName)
                segmentRecord->usedInPathCall = true;
            qualification->resolve(process.record, segmentRecord);
        }
        total += ssa.computeLength(process.name());
    }
    return total;
}

// The first segment of the PCB with that name, or null.
Gex_Segment* findSegment(const Gex_Pcb& pcb, const AString& name) {
    for (Gex_Segment* segment : objects<Gex_Segment>(pcb.segments))
        if (segment->segment == name) return segment;
    return nullptr;
}

// The qualifications of a set scan, from the object's segment up to the root; returns the
// set-scan total. The chain ends at a segment the PCB does not have, and at a segment met
// before (a cycle in the PSB's parent names).
std::uint32_t buildSetScan(Gex_Process& process) {
    std::uint32_t total = 0;
    std::uint32_t count = 0;
    if (process.pcb == nullptr) return total;
    std::set<const Gex_Segment*> visited;
    AString name = process.procObjectName;
    for (;;) {
        Gex_Segment* segment = findSegment(*process.pcb, name);
        if (segment == nullptr || !visited.insert(segment).second) break;
        ++count;
        AString valueText = segment->indexKey;
        if (valueText.empty() && segment->record != nullptr) valueText = segment->record->keyItemName;
        auto qualification = std::make_unique<Gex_SsaQualification>(
            kSsaNoConnector, count == 1 ? SsaRelNotLess : SsaRelEqual, segment->segment, valueText);
        qualification->resolve(process.record, segment->record);
        total += kSetScanQualificationBytes + qualification->valueBytes();
        process.addedSSAs.addAsLast(new ObjectNode<Gex_SsaQualification>(qualification.get()));
        setScanQualifications->push_back(std::move(qualification));
        if (segment->parent.empty() || segment->parent == "0") break;
        name = segment->parent;
    }
    process.numberOfSetScanSSAs = count;
    return total;
}

void analyzeProcessCalls(Gex_Process& process, Gex_Appl& appl) {
    appl.hasHDBCallProcess = true;
    appl.hdbProcesses.addAsLast(new ObjectNode<Gex_Process>(&process));
    std::uint32_t ssaTotal = 0;
    std::uint32_t pathIoLength = 0;
    if (process.hasSSA) ssaTotal = analyzeSsas(process, pathIoLength);
    std::uint32_t setScanTotal = 0;
    if (process.procOption == OptSCAN && process.record != nullptr && process.record->usedInSetScan)
        setScanTotal = buildSetScan(process);
    const std::uint32_t area = ssaTotal > setScanTotal ? ssaTotal : setScanTotal;
    if (area > appl.maxSSALength) appl.maxSSALength = area;
    if (pathIoLength > appl.maxDbIoArea) appl.maxDbIoArea = pathIoLength;
}

void linkPathUpdates(const Gex_Appl& appl) {
    for (Gex_Process* process : objects<Gex_Process>(appl.hdbProcesses)) {
        if (process->procOption != OptDELETE && process->procOption != OptREPLACE) continue;
        for (Gex_Process* update : objects<Gex_Process>(appl.hdbProcesses)) {
            const ABoolean updates =
                update->procOption == OptUPDATE || (update->procOption == OptSCAN && update->isScanUpdate);
            if (updates && update->record == process->record && update->isPathCall) {
                process->hasPathCallUpdate = true;
                process->updateProcess = update;
            }
        }
    }
}

void decidePsbScheduling(Gex_Appl& appl) {
    if (runTarget().workstation || appl.requiresPSB) return;
    // A print map printed through a message queue is handed to the mapping services with the
    // address of the queue's PCB mask, which the PSB linkage declares where the target lists
    // the I/O PCB.
    const ABoolean printsThroughQueue =
        appl.hasPrintMapIO && appl.qyzprintIsMSGQ && HdbTargets::withIoPcb.hasRunTarget();
    if (appl.hasHDBCallProcess || appl.hasLSQFFile || printsThroughQueue || (runTarget().qdb && appl.isAnyMain()))
        appl.requiresPSB = true;
}
}  // namespace

void analyzeHdb(Gex_Appl& appl) {
    // A later generation of the same application (or of another one with the same processes)
    // collects these lists afresh.
    deleteNodes(appl.segmentRecords);
    deleteNodes(appl.hdbProcesses);
    for (Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) {
        if (record->recordType != RecHDBSEG) continue;
        appl.hasHDBSegments = true;
        appl.segmentRecords.addAsLast(new ObjectNode<Gex_Record>(record));
    }
    for (Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll)) {
        deleteNodes(process->addedSSAs);
        process->numberOfSetScanSSAs = 0;
        if (process->hasHDBCall) analyzeProcessCalls(*process, appl);
    }
    linkPathUpdates(appl);
    decidePsbScheduling(appl);
}
