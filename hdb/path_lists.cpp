/*
 * Picks the segment records for a process's path pointer list from its SSA sequence; a process
 * that is no path call gets an entry only if a search of the application's other processes finds a
 * path update of the same record.
 */
#include "hdb/path_lists.h"

#include "model/application.h"
#include "model/processes.h"
#include "model/records.h"
#include "model/ssa.h"
#include "services/enums.h"
#include "services/sequence.h"

namespace {
bool updatesSegment(const Gex_Process& process) {
    return process.procOption == OptUPDATE || (process.procOption == OptSCAN && process.isScanUpdate);
}

// The process updates a segment that another process of the application updates by a path
// call.
bool hasPathUpdate(const Gex_Process& process, const Gex_Appl& appl) {
    if (process.isPathCall || !updatesSegment(process)) return false;
    for (const Gex_Process* other : objects<Gex_Process>(appl.hdbProcesses))
        if (other != &process && updatesSegment(*other) && other->isPathCall && other->record == process.record)
            return true;
    return false;
}
}  // namespace

std::vector<const Gex_Record*> pathEntries(const Gex_Process& process, const Gex_Appl& appl) {
    std::vector<const Gex_Record*> entries;
    // Without this return the last branch would dereference a null last SSA.
    if (process.ssas.last == nullptr) return entries;
    if (process.isPathCall) {
        bool pathBefore = false;
        for (const seqnode* node : nodes(process.ssas)) {
            const Gex_Ssa& ssa = *objectOf<Gex_Ssa>(node);
            // With SSAs A, B, C, D and the path code on B alone, an insert yields B, C, D, since B
            // sets pathBefore; other options yield B and D.
            if (ssa.hasPathCode || node->next == nullptr || (process.procOption == OptADD && pathBefore)) {
                entries.push_back(ssa.segmentRecord);
                pathBefore = true;
            }
        }
    } else if (hasPathUpdate(process, appl)) {
        entries.push_back(objectOf<Gex_Ssa>(process.ssas.last)->segmentRecord);
    }
    return entries;
}
