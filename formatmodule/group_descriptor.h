// The two blocks that open a format module image: the group descriptor (the group's name, the
// image length, the generation stamp, the options the run-time needs and one entry per device
// block) and the map directory (one entry per map and device width, pointing to the map's
// definition, its device block and its edit table).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/astring.h"

class DeviceGroupRecord;
class EditTable;
class FormatImage;
class FormatModule;
class Gex_Device;
class Gex_Map;
class Gex_MapGroup;
class MapDefinition;
class MapDirectory;

class GroupDescriptor {
public:
    GroupDescriptor(const Gex_MapGroup& group, const MapDirectory& directory);

    void addDevice(const DeviceGroupRecord& record);
    std::uint32_t size() const;
    // Writes the block at image offset 0 with the image length; returns its size.
    std::uint32_t write(FormatImage& image, std::uint32_t length) const;

private:
    std::vector<const DeviceGroupRecord*> entries_;
    AString name_;
    const MapDirectory& directory_;
};

class MapDirectory {
public:
    explicit MapDirectory(FormatModule& formatModule) : formatModule_(formatModule) {}

    // An entry holds the first bytes of the map's 4GL name, padded with blanks: the run time
    // finds a map by that name, which programs keep in QYZMAP-NAME.
    static constexpr std::uint32_t kNameWidth = 8;
    static AString entryName(const Gex_Map& map);

    // The entry of the map's name and the device's width, or null.
    const MapDefinition* findEntry(const Gex_Map& map, const Gex_Device& device) const;
    void addEntry(const Gex_Map& map, const Gex_Device& device, const MapDefinition& definition,
                  const DeviceGroupRecord& record);
    std::uint32_t size() const;
    // Writes the block at its offset; returns its size.
    std::uint32_t write(FormatImage& image) const;

    std::uint32_t offset() const { return offset_; }
    void setOffset(std::uint32_t offset) { offset_ = offset; }

private:
    struct Entry {
        AString mapName;
        unsigned char flags;
        std::uint32_t deviceCols;
        const MapDefinition* definition;
        const DeviceGroupRecord* record;
        const EditTable* editTable;
    };

    std::vector<Entry> entries_;
    FormatModule& formatModule_;
    std::uint32_t offset_ = 0;
};
