/*
 * Builds map groups from the caller's definition records, or from a bare name, and answers lookups
 * by name and by device. The record constructor reads the head, then walks the chain of area nodes
 * into areas the group owns. Both constructors enter the group in class_list, which find searches
 * and deleteAll empties at the end of the run. Lookups of a group's maps go through an index that
 * is rebuilt on demand.
 */
#include "model/map_group.h"

#include <ostream>

#include "model/map_definition.h"
#include "model/maps.h"
#include "services/caller_lists.h"
#include "services/files.h"
#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNMBMGR", "A0");

MapGroupDefinitionView headAt(std::uint32_t address) { return MapGroupDefinitionView(callerImage(module), address); }
}  // namespace

sequence Gex_MapGroup::class_list{};

namespace {
RunClassList mapGroupsForRun(Gex_MapGroup::class_list, TeardownRank::mapGroups, &Gex_MapGroup::deleteAll);
}  // namespace

Gex_MapGroup::Gex_MapGroup(std::uint32_t memberDefinitionAddress)
    : Gex_Member(headAt(memberDefinitionAddress).name()),
      myMod(headAt(memberDefinitionAddress).date(), headAt(memberDefinitionAddress).time()) {
    if (Module::tracing(6)) dump();
    const MapGroupDefinitionView head = headAt(memberDefinitionAddress);
    walkCallerList<MapAreaNodeView>(module, head.firstArea(), "map areas", [&](std::uint32_t address) {
        const MapAreaNodeView node(head.memory(), address);
        areas.addAsLast(new ObjectNode<Gex_MapArea>(new Gex_MapArea(
            static_cast<Enum_Device>(node.device()), node.startRow(), node.startCol(), node.rows(), node.cols())));
    });
    // Listed last, so that find cannot return a group whose areas are still being read.
    groupEntry_.appendTo(class_list, this);
}

Gex_MapGroup::Gex_MapGroup(const AString& name)
    : Gex_Member(name), myMod(AString(), AString()), groupEntry_(class_list, this) {}

Gex_MapGroup* Gex_MapGroup::find(const AString& name) { return findByName<Gex_MapGroup>(class_list, name); }

Gex_Map* Gex_MapGroup::findMap(const AString& name) const {
    // Only the count is compared: replacing one map by another leaves it equal, and indexMaps has
    // to be called then. The initial -1 matches no count, so the first lookup builds the index.
    if (indexedMapCount_ != maps.count) indexMaps();
    return mapIndex_.first(name);
}

void Gex_MapGroup::indexMaps() const {
    mapIndex_.clear();
    for (Gex_Map* map : objects<Gex_Map>(maps))
        if (map) mapIndex_.add(map->name(), map);
    indexedMapCount_ = maps.count;
}

Gex_MapArea* Gex_MapGroup::findArea(Enum_Device device) const {
    for (Gex_MapArea* area : objects<Gex_MapArea>(areas))
        if (area->device == device) return area;
    return nullptr;
}

void Gex_MapGroup::dump() const {
    ZQN_TRACE(module, 6) << "========" << "Gex_MapGroup::dump()" << "========" << std::endl;
    ZQN_TRACE(module, 6) << "myMod.date" << "(" << myMod.date << ")" << std::endl;
    ZQN_TRACE(module, 6) << "myMod.time" << "(" << myMod.time << ")" << std::endl;
}

void Gex_MapGroup::deleteAll() { deleteObjects<Gex_MapGroup>(class_list); }
