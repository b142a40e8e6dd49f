// The map group member: the maps whose group name is the group's name, the summary flags the
// map-group pass sets, and for each device the area of its screen or page that the group's
// maps use.
#pragma once

#include <cstdint>

#include "model/base.h"
#include "model/comments.h"
#include "model/devices.h"
#include "platform/astring.h"
#include "services/name_index.h"
#include "services/sequence.h"

class Gex_Map;

// The part of a device's screen or page that the group's maps use.
class Gex_MapArea {
public:
    Gex_MapArea(Enum_Device device, std::uint32_t startRow, std::uint32_t startCol, std::uint32_t rows,
                std::uint32_t cols)
        : device(device), startRow(startRow), startCol(startCol), rows(rows), cols(cols) {}

    // The last row and column the area covers.
    std::uint32_t endRow() const { return startRow + rows - 1; }
    std::uint32_t endCol() const { return startCol + cols - 1; }

    Enum_Device device;
    std::uint32_t startRow;
    std::uint32_t startCol;
    std::uint32_t rows;
    std::uint32_t cols;
};

class Gex_MapGroup : public Gex_Member {
public:
    // From the member-definition record of a map-group member at that address of the image.
    explicit Gex_MapGroup(std::uint32_t memberDefinitionAddress);
    // A group known by name only, without areas.
    explicit Gex_MapGroup(const AString& name);
    Gex_MapGroup(const Gex_MapGroup&) = delete;
    Gex_MapGroup& operator=(const Gex_MapGroup&) = delete;

    static Gex_MapGroup* find(const AString& name);
    // The first map of the group of that name, or null: looked up in an index of `maps`, made
    // afresh when the list holds another number of nodes than when it was indexed.
    Gex_Map* findMap(const AString& name) const;
    // Indexes `maps` afresh, after they are listed anew.
    void indexMaps() const;
    // The first area fixed for the device, or null (the whole device is used).
    Gex_MapArea* findArea(Enum_Device device) const;
    // The trace dump (at trace level 6).
    void dump() const;

    // The end of a run: every group deleted and the list emptied.
    static void deleteAll();

    ABoolean needsNlsEditBlock = false;
    ABoolean hasDbcsDevice = false;
    ABoolean hasPrintMaps = false;
    ABoolean hasTerminalMaps = false;
    ABoolean msgIsMixed = false;
    ABoolean lacksQYZMSG = false;
    ABoolean hasTableEdit = false;
    ModDateTime myMod;
    // Gex_Map pointers in the order of Gex_Map::class_list (the maps are not the group's).
    OwnedNodes maps;
    // In the order of the area nodes.
    OwnedObjects<Gex_MapArea> areas;

    // Every group of the run, in order of definition.
    static sequence class_list;

private:
    ListEntry<Gex_MapGroup> groupEntry_;
    mutable NameIndex<Gex_Map> mapIndex_;
    mutable std::int32_t indexedMapCount_ = -1;
};
