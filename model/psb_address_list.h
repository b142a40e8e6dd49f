// The PSB's address list as a program sees it: on most targets the I/O PCB's address comes
// first and every PCB of the PSB follows; on the targets without an I/O PCB in the list only
// the database PCBs are listed. The linkage declares the list and the scheduling section points
// the masks at it, both in this order.
#pragma once

#include <optional>
#include <vector>

#include "model/psb.h"
#include "services/sequence.h"
#include "services/target_profile.h"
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
// the database calls address them, and the definition reader checks a call's PCB number, by this
// one test (given the PCB's type and whether the target's list holds the I/O PCB), so that no
// program addresses a mask it lacks.
inline bool hasPcbMask(std::uint32_t pcbType, bool listsIoPcb) {
    switch (pcbType) {
    case PsbEntryView::kTerminalPcb:
    case PsbEntryView::kLsqfPcb: return listsIoPcb;
    case PsbEntryView::kDatabasePcb: return true;
    default: return false;
    }
}
inline bool hasPcbMask(const Gex_Pcb& pcb) { return hasPcbMask(pcb.pcbType, HdbTargets::withIoPcb.hasRunTarget()); }

// Whether the PCB's mask is the alternate mask QYZPCB-MOD-ALT-1: on the QDB targets the first
// PCB of the PSB when it is a terminal PCB. The linkage writes that mask and a CREATX inserts its
// message through it by this one test.
inline bool isAlternatePcb(const Gex_Pcb& pcb) {
    return runTarget().qdb && pcb.pcbType == PsbEntryView::kTerminalPcb && pcb.pcbNumber == 1;
}

// Whether the PCB's mask is the express alternate mask QYZPCB-MOD-EXPRESS-2: on the QDB targets
// the second PCB of the PSB when it is a terminal PCB.
inline bool isExpressPcb(const Gex_Pcb& pcb) {
    return runTarget().qdb && pcb.pcbType == PsbEntryView::kTerminalPcb && pcb.pcbNumber == 2;
}

// The name of the group under the PCB's mask after "QYZPCB-" on the run's target ("IO-0",
// "MOD-ALT-1", "MOD-EXPRESS-2", "TP-n", "DB-n", "LSQF-n"), or empty when the target gives the PCB
// no mask; a null PCB is the I/O PCB. The linkage declares the masks, and the queue and LSQF
// writers and the analysis that admits their files name them, by this one lookup.
inline AString pcbMaskName(const Gex_Pcb* pcb) {
    if (pcb == nullptr) return HdbTargets::withIoPcb.hasRunTarget() ? AString("IO-0") : AString();
    if (!hasPcbMask(*pcb)) return AString();
    const AString n(pcb->pcbNumber);
    switch (pcb->pcbType) {
    case PsbEntryView::kTerminalPcb:
        if (isAlternatePcb(*pcb)) return "MOD-ALT-1";
        if (isExpressPcb(*pcb)) return "MOD-EXPRESS-2";
        return "TP-" + n;
    case PsbEntryView::kDatabasePcb: return "DB-" + n;
    default: return "LSQF-" + n;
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

// The index in QYZPSB-ADDRESS of the PCB of the number (0 the I/O PCB), or none when the list
// does not hold it: the I/O PCB first where the list holds it, then the listed PCBs in order.
// The scheduling section and a called program that is handed PCB masks both index by it.
inline std::optional<unsigned> pcbAddressIndex(const Gex_Psb& psb, std::uint32_t pcbNumber) {
    const bool withIoPcb = HdbTargets::withIoPcb.hasRunTarget();
    if (pcbNumber == 0) return withIoPcb ? std::optional<unsigned>(1) : std::nullopt;
    unsigned index = withIoPcb ? 1 : 0;
    for (const Gex_Pcb* pcb : listedPcbs(psb)) {
        ++index;
        if (pcb->pcbNumber == pcbNumber) return index;
    }
    return std::nullopt;
}
