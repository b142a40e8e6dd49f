// Sets of target systems, for the tables whose lines or writers differ per target. The named
// groups are the ones the documents speak of: the transaction monitors, the QDB targets and the
// batch targets.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "services/enums.h"

class TargetSet {
public:
    constexpr TargetSet() = default;
    constexpr TargetSet(std::initializer_list<Enum_System> systems) {
        for (Enum_System system : systems) bits_ |= bit(system);
    }

    constexpr bool has(Enum_System system) const { return (bits_ & bit(system)) != 0; }
    // Whether the run's target system is in the set.
    bool hasRunTarget() const;

    constexpr TargetSet operator|(TargetSet other) const { return fromBits(bits_ | other.bits_); }
    constexpr TargetSet operator-(TargetSet other) const { return fromBits(bits_ & ~other.bits_); }
    constexpr bool operator==(const TargetSet&) const = default;

private:
    // A value outside the enumeration (a target the run was never given) is in no set.
    static constexpr std::uint32_t bit(Enum_System system) {
        return system < 32 ? std::uint32_t{1} << system : 0;
    }
    static constexpr TargetSet fromBits(std::uint32_t bits) {
        TargetSet set;
        set.bits_ = bits;
        return set;
    }

    std::uint32_t bits_ = 0;
};

namespace Targets {
inline constexpr TargetSet all{SysQDBBMP, SysQDBVS, SysHXATXMR, SysHXABATCH, SysDKWTXMR, SysJRW,
                               SysHXBBATCH, SysHXBTXMR, SysRXMDS, SysZVDTL, SysZVBATCH};
// The transaction monitors (3, 5, 8), of which HXATXMR and HXBTXMR run on the host.
inline constexpr TargetSet txmr{SysHXATXMR, SysDKWTXMR, SysHXBTXMR};
inline constexpr TargetSet hostTxmr{SysHXATXMR, SysHXBTXMR};
// The hierarchical transaction manager's targets (1, 2).
inline constexpr TargetSet qdb{SysQDBBMP, SysQDBVS};
// Every target that runs no transaction monitor.
inline constexpr TargetSet batch = all - txmr;
inline constexpr TargetSet hxa{SysHXATXMR, SysHXABATCH};
inline constexpr TargetSet hxb{SysHXBBATCH, SysHXBTXMR};
inline constexpr TargetSet zv{SysZVDTL, SysZVBATCH};
// The HXB and ZV targets, whose SQL precompiler reads host variables in declare sections.
inline constexpr TargetSet hxbAndZv = hxb | zv;
inline constexpr TargetSet rxmds{SysRXMDS};
inline constexpr TargetSet dkwtxmr{SysDKWTXMR};
inline constexpr TargetSet jrw{SysJRW};
inline constexpr TargetSet qdbvs{SysQDBVS};
inline constexpr TargetSet qdbbmp{SysQDBBMP};
// The batch targets with a terminal, whose programs converse in segments like the monitors'.
inline constexpr TargetSet segmenting{SysJRW, SysZVDTL};
}  // namespace Targets
