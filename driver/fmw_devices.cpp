/*
 * Turns the Control record's device list into FmwDevice objects held in one sorted list. buildAll
 * walks the entries and creates an object for each; the constructor reads the entry, files the
 * object and traces it. The list holds the objects until deleteAll deletes them.
 */
#include "driver/fmw_devices.h"

#include "driver/control_list_entries.h"
#include "driver/control_list_walk.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNCLDEV", "A1");
RunClassList devicesForRun(FmwDevice::list_pAll, TeardownRank::deviceEntries, &FmwDevice::deleteAll);
}  // namespace

sequence FmwDevice::list_pAll{};

FmwDevice::FmwDevice(std::uint32_t entryAddress) : entry_(entryAddress) {
    DeviceEntryView entry(callerImage(module), entryAddress);
    deviceKind_ = entry.device();
    options_ = entry.options();
    // The range check comes before the cast; a kind outside the table still gets an entry, with
    // device_ left null.
    if (deviceKind_ < kDeviceCount) device_ = std::make_unique<Gex_Device>(static_cast<Enum_Device>(deviceKind_));
    link();
    dump();
}

// Behind the devices of the same kind, before the first of a greater kind.
void FmwDevice::link() {
    seqnode* greater = list_pAll.first;
    // Passing equal kinds keeps their order: with 1, 2, 4 listed, a new 2 goes before the 4.
    while (greater && objectOf<FmwDevice>(greater)->deviceKind_ <= deviceKind_)
        greater = greater->next;
    deviceEntry_.insertBefore(list_pAll, this, greater);
}

Enum_FmwEattr FmwDevice::eattr() const {
    return static_cast<Enum_FmwEattr>(DeviceEntryView(callerImage(module), entry_).eattr());
}

void FmwDevice::buildAll(std::uint32_t firstEntry) {
    walkCallerList<DeviceEntryView>(module, firstEntry, "devices", [](std::uint32_t entry) { new FmwDevice(entry); });
}

void FmwDevice::deleteAll() { deleteObjects<FmwDevice>(list_pAll); }

void FmwDevice::dump() const {
    if (!Module::tracing(4)) return;
    dumpTitle(module, "FmwDevice::dump()");
    dumpField(module, "FmwEattr", enumToString(eattr()));
    dumpField(module, "device", deviceKind_);
    dumpField(module, "options", options_);
}
