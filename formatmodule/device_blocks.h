// The device blocks of a format module: for every device that a map of the group lists, the
// device's size and the group's area on it, then one map definition per map laid out for that
// device's width. A map definition holds what the run-time needs to paint the map: attribute
// sets, constant-text orders, the field table and a 44-byte trailer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "formatmodule/field_table.h"
#include "formatmodule/map_orders.h"

class FormatImage;
class FormatModule;
class Gex_Device;
class Gex_Map;
class Gex_MapField;
class Gex_MapGroup;

class MapDefinition {
public:
    MapDefinition(const Gex_Map& map, const Gex_Device& device);
    MapDefinition(const MapDefinition&) = delete;
    MapDefinition& operator=(const MapDefinition&) = delete;
    ~MapDefinition();

    // An upper bound of the written size.
    std::uint32_t size() const;
    // Writes the definition at the image offset `at`, which lies `blockOffset` bytes into its
    // device block; returns the size written.
    std::uint32_t write(FormatImage& image, std::uint32_t at, std::uint32_t blockOffset);

    // The attribute set equal to the field's (or the default set), added when there is none.
    const FieldAttributes* attributesFor(const Gex_MapField& field);
    const FieldAttributes* defaultAttributes();
    // Files a constant: into the leading orders until the first named variable, then after the
    // last field descriptor.
    void addConstant(const Gex_Map& map, const Gex_MapField& field);
    // The held list equal to the given one, or the given one, now held.
    const MapOrderList* shareOrderList(std::unique_ptr<MapOrderList> list);

    std::uint32_t trailerOffset() const { return trailerOffset_; }
    const MapOrderList* leadingOrders() const { return leadingOrders_; }
    const FieldTable& fieldTable() const { return *fieldTable_; }
    std::uint64_t cursorOffset() const { return cursorOffset_; }

    // The definition most recently constructed: the field orders built while it is constructed
    // find their attribute sets through it. None at the start of every run.
    static MapDefinition* pCurrentBmp;

private:
    const FieldAttributes* shareAttributes(std::unique_ptr<FieldAttributes> attributes);
    // `fields`: the map's fields in the order their orders play.
    void wrapLastConstant(const std::vector<const Gex_MapField*>& fields);
    void writeTrailer(FormatImage& image, std::uint32_t at, std::uint32_t fieldTableOffset) const;

    std::vector<std::unique_ptr<FieldAttributes>> attributeSets_;
    std::vector<std::unique_ptr<MapOrderList>> orderLists_;
    std::unique_ptr<FieldTable> fieldTable_;
    MapOrderList* leadingOrders_ = nullptr;
    std::uint32_t trailerOffset_ = 0;
    bool noVariableYet_ = true;
    const Gex_Map& map_;
    std::uint64_t cursorOffset_ = 0;
};

class DeviceGroupRecord {
public:
    // Lays out every map of the group that lists the device and has no directory entry of the
    // device's width yet, then enters the device in the group descriptor.
    DeviceGroupRecord(FormatModule& formatModule, const Gex_MapGroup& group, const Gex_Device& device);

    static bool mapUsesDevice(const Gex_Map& map, const Gex_Device& device);

    std::uint32_t size() const;
    // Records the offset, writes the header and the map definitions; records and returns the
    // block length.
    std::uint32_t write(FormatImage& image, std::uint32_t offset);

    // The device code in the target's code page, then X'00'.
    const std::array<char, 3>& deviceCode() const { return deviceCode_; }
    // The device's name, for the messages of a block the image cannot hold.
    const AString& deviceName() const { return deviceName_; }
    std::uint32_t blockOffset() const { return blockOffset_; }
    std::uint32_t blockLength() const { return blockLength_; }
    // The area as the group gives it; the image checks that each value fits its field.
    std::uint32_t areaFirstRow() const { return areaFirstRow_; }
    std::uint32_t areaLastRow() const { return areaLastRow_; }
    std::uint32_t areaFirstColumn() const { return areaFirstColumn_; }
    std::uint32_t areaLastColumn() const { return areaLastColumn_; }

private:
    std::array<char, 3> deviceCode_{};
    AString deviceName_;
    std::uint32_t blockOffset_ = 0;
    std::uint32_t deviceRows_;
    std::uint32_t deviceCols_;
    std::uint32_t areaFirstRow_;
    std::uint32_t areaLastRow_;
    std::uint32_t areaFirstColumn_;
    std::uint32_t areaLastColumn_;
    std::uint32_t blockLength_ = 0;
    std::vector<std::unique_ptr<MapDefinition>> mapDefinitions_;
};
