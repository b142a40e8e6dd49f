/*
 * Builds the block of one device in two phases. Construction settles the group's area, lays out
 * the maps that no earlier device covers and registers the results with the module's directory and
 * descriptor, so the order in which devices are constructed decides which block holds a shared
 * map. Writing comes later and fixes the block's offset and length, which read as zero until then.
 */
#include "formatmodule/device_blocks.h"

#include "formatmodule/format_image.h"
#include "formatmodule/format_module.h"
#include "formatmodule/group_descriptor.h"
#include "model/devices.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "services/module.h"
#include "services/target_conversion.h"

namespace {
Module module("ZQNMOBGR", "A2");

// Six 16-bit fields at offsets 0 to 10, as write() lays them out.
constexpr std::uint32_t kHeaderSize = 12;
constexpr unsigned short kCodeWidth = 2;
}  // namespace

DeviceGroupRecord::DeviceGroupRecord(FormatModule& formatModule, const Gex_MapGroup& group, const Gex_Device& device)
    : deviceName_(device.deviceName()), deviceRows_(device.deviceRows()), deviceCols_(device.deviceCols()) {
    targetcpy(deviceCode_.data(), device.deviceCode(), kCodeWidth, TypeCHA);
    if (const Gex_MapArea* area = group.findArea(device.device())) {
        areaFirstRow_ = area->startRow;
        areaLastRow_ = area->endRow();
        areaFirstColumn_ = area->startCol;
        areaLastColumn_ = area->endCol();
    } else {
        // Without an area for this device the group gets the whole screen: 24 rows by 80 columns
        // gives rows 1 to 24 and columns 1 to 80.
        areaFirstRow_ = 1;
        areaLastRow_ = deviceRows_;
        areaFirstColumn_ = 1;
        areaLastColumn_ = deviceCols_;
    }
    // A map laid out for an earlier device of the same width serves this one too.
    MapDirectory& directory = formatModule.mapDirectory();
    for (const Gex_Map* map : objects<Gex_Map>(group.maps)) {
        if (!mapUsesDevice(*map, device) || directory.findEntry(*map, device)) continue;
        // Held through a pointer, so a definition keeps its address when the vector grows.
        mapDefinitions_.push_back(std::make_unique<MapDefinition>(*map, device));
        directory.addEntry(*map, device, *mapDefinitions_.back(), *this);
    }
    formatModule.groupDescriptor().addDevice(*this);
}

bool DeviceGroupRecord::mapUsesDevice(const Gex_Map& map, const Gex_Device& device) {
    for (const Gex_Device* listed : objects<Gex_Device>(map.devices))
        if (listed->device() == device.device()) return true;
    return false;
}

std::uint32_t DeviceGroupRecord::size() const {
    std::uint32_t size = kHeaderSize;
    // Each term is an upper bound, so the sum may exceed the length that write() returns.
    for (const auto& definition : mapDefinitions_) size += definition->size();
    return size;
}

std::uint32_t DeviceGroupRecord::write(FormatImage& image, std::uint32_t offset) {
    blockOffset_ = offset;
    image.putU16(offset, deviceRows_, "device rows");
    image.putU16(offset + 2, deviceCols_, "device columns");
    image.putU16(offset + 4, areaFirstRow_, "first row of the group's area");
    image.putU16(offset + 6, areaLastRow_, "last row of the group's area");
    image.putU16(offset + 8, areaFirstColumn_, "first column of the group's area");
    image.putU16(offset + 10, areaLastColumn_, "last column of the group's area");
    std::uint32_t length = kHeaderSize;
    // The running length is also the definition's offset within the block: if the first definition
    // takes 100 bytes from offset 12, the second starts at 112.
    for (const auto& definition : mapDefinitions_) length += definition->write(image, offset + length, length);
    blockLength_ = length;
    return length;
}
