/*
 * Builds the table that leads from a map's name and device width to its definition, device block
 * and edit table. Adding an entry gathers pointers only, so the objects behind them must stay
 * alive until the table is written. Writing asks those objects for their offsets and therefore has
 * to come after they have been given their places in the image.
 */
#include "formatmodule/device_blocks.h"
#include "formatmodule/edit_tables.h"
#include "formatmodule/format_image.h"
#include "formatmodule/format_module.h"
#include "formatmodule/group_descriptor.h"
#include "model/devices.h"
#include "model/maps.h"
#include "platform/characters.h"
#include "services/module.h"

namespace {
Module module("ZQNMOBMD", "A1");

constexpr std::uint32_t kHeaderSize = 4;
constexpr std::uint32_t kEntrySize = 24;
constexpr unsigned char kDoubleByteDevice = 0x40;
constexpr unsigned char kPrintDevice = 0x80;
}  // namespace

AString MapDirectory::entryName(const Gex_Map& map) {
    // A double-byte name takes its shift codes in the program's QYZMAP-NAME on the host.
    const std::string& name = map.gexName().str();
    // The cut falls between characters, so the result may be shorter than kNameWidth but does not
    // end in half a double-byte character.
    if (platform::holdsDoubleByte(name))
        return AString(name.substr(0, platform::wholeCharactersWithinOnHost(name, kNameWidth)));
    return name.size() > kNameWidth ? map.gexName().subString(1, kNameWidth) : map.gexName();
}

const MapDefinition* MapDirectory::findEntry(const Gex_Map& map, const Gex_Device& device) const {
    // The flags play no part in the match: a printer and a terminal that both have 80 columns find
    // the same entry. Null means that the map has no entry for this width yet.
    for (const Entry& entry : entries_)
        if (entry.mapName == map.gexName() && entry.deviceCols == device.deviceCols()) return entry.definition;
    return nullptr;
}

void MapDirectory::addEntry(const Gex_Map& map, const Gex_Device& device, const MapDefinition& definition,
                            const DeviceGroupRecord& record) {
    // One edit table per map, whatever the number of widths it is laid out for.
    const EditTable* editTable = formatModule_.findEditTable(map.gexName());
    if (editTable == nullptr) editTable = formatModule_.addEditTable(map);
    // A double-byte printer gets both bits, 0x40 | 0x80 = 0xC0.
    const auto flags = static_cast<unsigned char>((device.isDbcsDevice() ? kDoubleByteDevice : 0) |
                                                  (device.isPrintDevice() ? kPrintDevice : 0));
    entries_.push_back({map.gexName(), flags, device.deviceCols(), &definition, &record, editTable});
}

// Three entries take 4 + 3 * 24 = 76 bytes.
std::uint32_t MapDirectory::size() const { return kHeaderSize + kEntrySize * static_cast<std::uint32_t>(entries_.size()); }

std::uint32_t MapDirectory::write(FormatImage& image) const {
    image.putU16(offset_, entries_.size(), "map directory entry count");
    image.putU16(offset_ + 2, 0, "map directory header");
    std::uint32_t at = offset_ + kHeaderSize;
    for (const Entry& entry : entries_) {
        image.putText(at, entry.mapName, kNameWidth);
        image.putByte(at + 8, entry.flags);
        image.putByte(at + 9, 0);
        image.putU16(at + 10, entry.deviceCols, "device columns of a map directory entry");
        // MapDefinition::write sets this value, so the definition must already have been written.
        image.putU32(at + 12, entry.definition->trailerOffset(), "map definition offset");
        image.putU32(at + 16, entry.record->blockOffset(), "device block offset");
        image.putU32(at + 20, entry.editTable->offset(), "edit table offset");
        at += kEntrySize;
    }
    return size();
}
