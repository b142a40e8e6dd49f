// The devices of the formatting service that the Control record lists, each with its
// extended-attribute setting and the options of its DEV statement. The list is kept in
// ascending order of device kind; devices of one kind stay in the Control record's order.
#pragma once

#include <cstdint>
#include <memory>

#include "model/devices.h"
#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"

class FmwDevice {
public:
    // From the device entry at that address of the caller image; linked into list_pAll
    // before the first device of a greater kind, else at the end.
    explicit FmwDevice(std::uint32_t entryAddress);

    static void buildAll(std::uint32_t firstEntry);
    // Deletes every device entry object and empties the list.
    static void deleteAll();

    std::uint32_t entryAddress() const { return entry_; }
    // Read from the entry in the caller image.
    Enum_FmwEattr eattr() const;
    // Enum_Device: the row of the device table.
    unsigned char deviceKind() const { return deviceKind_; }
    // The row of the device table, listed in Gex_Device::class_list; null for a kind that
    // the table does not have.
    const Gex_Device* device() const { return device_.get(); }
    const AString& options() const { return options_; }

    static sequence list_pAll;

private:
    void link();
    void dump() const;

    std::uint32_t entry_;
    unsigned char deviceKind_;
    std::unique_ptr<Gex_Device> device_;
    AString options_;
    ListEntry<FmwDevice> deviceEntry_;
};
