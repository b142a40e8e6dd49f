// The PSB's address list as a program sees it: on most targets the I/O PCB's address comes
// first and every PCB of the PSB follows; on the targets without an I/O PCB in the list only
// the database PCBs are listed. The linkage declares the list and the scheduling section points
// the masks at it, both in this order.
#pragma once

#include <vector>

#include "model/psb.h"
#include "services/sequence.h"
#include "services/target_set.h"

namespace HdbTargets {
// The host monitors, where every database call goes through the run-time services.
inline constexpr TargetSet servicesCall = Targets::hostTxmr;
// The targets whose PSB address list leaves out the I/O PCB.
inline constexpr TargetSet withoutIoPcb{SysHXATXMR, SysDKWTXMR, SysHXBBATCH, SysHXBTXMR};
inline constexpr TargetSet withIoPcb = Targets::all - withoutIoPcb;
}  // namespace HdbTargets

// Whether the PCB has a COBOL mask on the run's target: the QDB targets, HXABATCH and JRW mask
// every kind, the host monitors and HXBBATCH their database PCBs alone, DKWTXMR, RXMDS and the
// ZV targets none. The linkage writes the masks and the scheduling section addresses them by
// this one test, so that no program addresses a mask it lacks.
inline bool hasPcbMask(const Gex_Pcb& pcb) {
    static constexpr TargetSet kEveryKind = Targets::qdb | TargetSet{SysHXABATCH, SysJRW};
    static constexpr TargetSet kDatabaseOnly{SysHXATXMR, SysHXBBATCH, SysHXBTXMR};
    switch (pcb.pcbType) {
    case PsbEntryView::kTerminalPcb:
    case PsbEntryView::kLsqfPcb: return kEveryKind.hasRunTarget();
    case PsbEntryView::kDatabasePcb: return kEveryKind.hasRunTarget() || kDatabaseOnly.hasRunTarget();
    default: return false;
    }
}

// The PCBs of the address list after the I/O PCB, in PSB order.
inline std::vector<const Gex_Pcb*> listedPcbs(const Gex_Psb& psb) {
    const bool all = HdbTargets::withIoPcb.hasRunTarget();
    std::vector<const Gex_Pcb*> listed;
    for (const Gex_Pcb* pcb : objects<Gex_Pcb>(psb.pcbs))
        if (all || pcb->pcbType == PsbEntryView::kDatabasePcb) listed.push_back(pcb);
    return listed;
}
