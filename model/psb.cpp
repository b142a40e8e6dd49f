/*
 * Builds the model of a PSB from records in the caller's memory image. The Gex_Psb constructor
 * goes from the member definition to its body and walks the chain of entries, turning them into
 * PCBs that own their segments. Only then does the PSB join class_list, the shared list that
 * lookup by name searches and the run's tear-down empties. At trace level 6 objects dump
 * themselves as they are built.
 */
#include "model/psb.h"

#include <cstring>
#include <ostream>

#include "driver/member_definition.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNMBPSB", "A0");

constexpr std::uint32_t kNameWidth = 9;

// The text of a fixed-width name field: its bytes up to the first zero byte.
AString nameField(const AString& field) {
    // The search for the zero byte is bounded by the field's size, so a name that fills all nine
    // bytes is taken whole, while "ABC" followed by a zero and leftover bytes gives "ABC".
    const std::string& bytes = field.str();
    return AString(bytes.substr(0, ::strnlen(bytes.data(), bytes.size())));
}

void dumpHeading(const char* heading) { ZQN_TRACE(module, 6) << "========" << heading << "========" << std::endl; }

void dumpLine(const char* label, const AString& value) {
    ZQN_TRACE(module, 6) << label << "(" << value << ")" << std::endl;
}

AString memberName(std::uint32_t memberDefinitionAddress) {
    return MemberDefinitionView(callerImage(module), memberDefinitionAddress).name();
}
}  // namespace

AString PsbEntryView::dbName() const { return nameField(bytes(5, kNameWidth, "dbName")); }
AString PsbEntryView::segmentName() const { return nameField(bytes(14, kNameWidth, "segmentName")); }
AString PsbEntryView::parentName() const { return nameField(bytes(23, kNameWidth, "parentName")); }

Gex_Segment::Gex_Segment(const PsbEntryView& entry)
    : segment(entry.segmentName()), parent(entry.parentName()), indexKey(entry.indexKey()) {
    if (Module::tracing(6)) dump();
}

void Gex_Segment::dump() const {
    dumpHeading("Gex_Segment::dump()");
    dumpLine("segment", segment);
    dumpLine("parent", parent);
    dumpLine("indexKey", indexKey);
}

Gex_Pcb::Gex_Pcb(const PsbEntryView& entry) : pcbType(entry.pcbType()), dbName(entry.dbName()) {
    // One entry can describe both a PCB and its first segment, so the same entry is read a second
    // time here. Further segments are added by readEntries.
    if (!entry.segmentName().empty()) segments.addAsLast(new ObjectNode<Gex_Segment>(new Gex_Segment(entry)));
    if (Module::tracing(6)) dump();
}

void Gex_Pcb::dump() const {
    dumpHeading("Gex_Pcb::dump()");
    dumpLine("pcbType", AString(static_cast<unsigned>(pcbType)));
    dumpLine("dbName", dbName);
}

sequence Gex_Psb::class_list{};

namespace {
RunClassList psbsForRun(Gex_Psb::class_list, TeardownRank::psbs, &Gex_Psb::deleteAll);
}  // namespace

Gex_Psb::Gex_Psb(std::uint32_t memberDefinitionAddress) : Gex_Object(memberName(memberDefinitionAddress)) {
    const std::uint32_t body = MemberDefinitionView(callerImage(module), memberDefinitionAddress).body();
    // A zero body address is caught here, before a view is laid over it to read the chain's head.
    if (body == 0) internalError(module, __LINE__, AString("PSB member ") + name() + " has no definition");
    readEntries(PsbBodyView(callerImage(module), body).firstEntry());
    if (Module::tracing(6)) dump();
    // Appended last, so that a search of class_list never meets a PSB whose entries are still
    // being read.
    psbEntry_.appendTo(class_list, this);
}

// Keeps the latest PCB in `current` and hangs the segment entries that follow on it, so chain
// order decides ownership. Entry types 2, 0, 0, 1 give a database PCB with two added segments,
// then a terminal PCB. `current` only points; the list owns the PCB.
void Gex_Psb::readEntries(std::uint32_t firstEntry) {
    const CallerMemory& image = callerImage(module);
    Gex_Pcb* current = nullptr;
    walkCallerList<PsbEntryView>(module, firstEntry, "PSB entries", [&](std::uint32_t address) {
        PsbEntryView entry(image, address);
        // An entry that adds a segment needs a PCB before it; the first entry is always a PCB.
        if (current == nullptr || entry.pcbType() != PsbEntryView::kSegmentEntry) {
            current = new Gex_Pcb(entry);
            pcbs.addAsLast(new ObjectNode<Gex_Pcb>(current));
        } else {
            current->segments.addAsLast(new ObjectNode<Gex_Segment>(new Gex_Segment(entry)));
        }
    });
}

void Gex_Psb::dump() const {
    dumpHeading("Gex_Psb::dump()");
    dumpLine("numberOfPCBs", AString(numberOfPCBs()));
}

Gex_Psb* Gex_Psb::find(const AString& name) { return findByName<Gex_Psb>(class_list, name); }

Gex_Pcb* Gex_Psb::findPcb(const AString& dbName) const {
    for (Gex_Pcb* pcb : objects<Gex_Pcb>(pcbs))
        if (pcb->dbName == dbName) return pcb;
    return nullptr;
}

Gex_Pcb* Gex_Psb::pcbAt(std::uint32_t position) const {
    // With three PCBs, positions 1 to 3 pass. The test comes before the cast to int and the list
    // access, which therefore see only positions the list holds.
    if (position == 0 || position > numberOfPCBs()) return nullptr;
    return objectOf<Gex_Pcb>(pcbs.elementAtPosition(static_cast<int>(position)));
}

void Gex_Psb::deleteAll() { deleteObjects<Gex_Psb>(class_list); }
