// PSBs: the PCBs through which an application reaches the
// hierarchical database, its terminals and its sequential files, and the segments each
// database PCB can reach. A PSB owns its PCBs and a PCB its segments.
#pragma once

#include <cstdint>

#include "model/base.h"
#include "platform/astring.h"
#include "platform/caller_memory.h"
#include "services/sequence.h"

class Gex_Record;

// The body of a PSB member's definition: the head of its chain of PCB and segment entries.
class PsbBodyView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 4;
    PsbBodyView(const CallerMemory& memory, std::uint32_t address) : RecordView(memory, address, kSize, "PSB body") {}

    std::uint32_t firstEntry() const { return u32(0, "firstEntry"); }
};

// One entry of a PSB's chain: a PCB, or (PCB type 0) a segment of the current PCB.
class PsbEntryView : public RecordView {
public:
    // The fixed fields and at least the ending zero of the index key name.
    static constexpr std::uint32_t kSize = 33;
    enum PcbType : std::uint8_t { kSegmentEntry = 0, kTerminalPcb = 1, kDatabasePcb = 2, kLsqfPcb = 3 };

    PsbEntryView(const CallerMemory& memory, std::uint32_t address) : RecordView(memory, address, kSize, "PSB entry") {}

    std::uint32_t next() const { return u32(0, "next"); }
    std::uint8_t pcbType() const { return u8(4, "pcbType"); }
    // The texts of the 9-byte name fields end at their first zero byte.
    AString dbName() const;
    AString segmentName() const;
    AString parentName() const;
    AString indexKey() const { return inlineText(32, "indexKey"); }
};

class Gex_Segment {
public:
    explicit Gex_Segment(const PsbEntryView& entry);

    AString segment;
    AString parent;
    AString indexKey;
    Gex_Record* record = nullptr;  // set by the application analysis

private:
    void dump() const;
};

class Gex_Pcb {
public:
    // A PCB entry that names a segment gives the PCB its first segment.
    explicit Gex_Pcb(const PsbEntryView& entry);
    Gex_Pcb(const Gex_Pcb&) = delete;
    Gex_Pcb& operator=(const Gex_Pcb&) = delete;

    std::uint8_t pcbType;
    AString dbName;
    std::uint32_t pcbNumber = 0;  // 1-based position in its PSB, set by the application analysis
    OwnedObjects<Gex_Segment> segments;  // entry order

private:
    void dump() const;
};

class Gex_Psb : public Gex_Object {
public:
    // From the member-definition record of a PSB member; appended to class_list.
    explicit Gex_Psb(std::uint32_t memberDefinitionAddress);
    Gex_Psb(const Gex_Psb&) = delete;
    Gex_Psb& operator=(const Gex_Psb&) = delete;

    // The first PSB of the run with that name, or null.
    static Gex_Psb* find(const AString& name);
    // The first PCB whose database name equals the name, or null.
    Gex_Pcb* findPcb(const AString& dbName) const;
    // The PCB at a 1-based position, or null for 0 or a position past the last PCB.
    Gex_Pcb* pcbAt(std::uint32_t position) const;
    std::uint32_t numberOfPCBs() const { return static_cast<std::uint32_t>(pcbs.count); }

    // The run's tear-down: deletes every PSB (with its PCBs and segments) and the list's nodes.
    static void deleteAll();

    OwnedObjects<Gex_Pcb> pcbs;    // entry order
    std::uint32_t dbPcbCount = 0;  // database PCBs, counted by the application analysis

    static sequence class_list;  // every PSB, construction order

private:
    void readEntries(std::uint32_t firstEntry);
    void dump() const;

    ListEntry<Gex_Psb> psbEntry_;
};
