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

// Whether the PCB has a COBOL mask on the run's target: a terminal, database or LSQF PCB has one
// exactly when the address list holds it, so every kind where the list holds the I/O PCB and the
// database PCBs alone elsewhere. The linkage writes the masks, and the scheduling section and
// the database calls address them, by this one test, so that no program addresses a mask it
// lacks.
inline bool hasPcbMask(const Gex_Pcb& pcb) {
    switch (pcb.pcbType) {
    case PsbEntryView::kTerminalPcb:
    case PsbEntryView::kLsqfPcb: return HdbTargets::withIoPcb.hasRunTarget();
    case PsbEntryView::kDatabasePcb: return true;
    default: return false;
    }
}

// Whether the PCB's mask is the alternate mask QYZPCB-MOD-ALT-1: on the QDB targets the first
// PCB of the PSB when it is a terminal PCB. The linkage writes that mask and a CREATX inserts its
// message through it by this one test.
inline bool isAlternatePcb(const Gex_Pcb& pcb) {
    return Targets::qdb.hasRunTarget() && pcb.pcbType == PsbEntryView::kTerminalPcb && pcb.pcbNumber == 1;
}

// The PCBs of the address list after the I/O PCB, in PSB order.
inline std::vector<const Gex_Pcb*> listedPcbs(const Gex_Psb& psb) {
    const bool all = HdbTargets::withIoPcb.hasRunTarget();
    std::vector<const Gex_Pcb*> listed;
    for (const Gex_Pcb* pcb : objects<Gex_Pcb>(psb.pcbs))
        if (all || pcb->pcbType == PsbEntryView::kDatabasePcb) listed.push_back(pcb);
    return listed;
}
