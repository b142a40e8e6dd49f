// The analysis of maps and map groups: whether a map prints or floats, the summary of its
// variables, their edit order, and the flags of each map group gathered from its maps.
#include "model/application_analysis.h"

#include "model/devices.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/task_set.h"

namespace {
Module module("ZQNANMAP", "A0");

constexpr unsigned char kEditByTable = 3;
constexpr unsigned char kEditByStatementGroup = 4;
// Each variable takes its length plus this much room in the map's variable area.
constexpr std::uint32_t kVariableOverhead = 8;

ABoolean firstDeviceIsPrinter(const Gex_Map& map) {
    return map.devices.first && objectOf<Gex_Device>(map.devices.first)->isPrintDevice();
}

ABoolean hasDbcsDevice(const Gex_Map& map) {
    for (const Gex_Device* device : objects<Gex_Device>(map.devices))
        if (device->isDbcsDevice()) return true;
    return false;
}

// A map without a start row floats; on QDBVS only a print map may do so without a warning.
void placeFloatingMap(Gex_Map& map) {
    if (map.startPosRow != 0) return;
    map.isFloatMap = true;
    if (taskSet.targetSystem() == SysQDBVS && !map.isPrintMap)
        report(module, __LINE__, 63, kSevInfo, {map.name(), map.grpName});
    map.startPosCol = 1;
    map.startPosRow = 1;
}

// The first occurrence of a variable whose edit routine is a table.
bool editsByTable(const Gex_MapVarOcc& occurrence) {
    return occurrence.variable->editType == kEditByTable && occurrence.occurrence < 2;
}

void summariseOccurrence(Gex_Map& map, const Gex_MapVarOcc& occurrence) {
    Gex_MapVariable& variable = *occurrence.variable;
    map.hasVars = true;
    if (variable.gexName().empty()) report(module, __LINE__, 14, kSevInfo, {map.name(), map.grpName});
    if (!map.hasQYZMSG && variable.gexName() == "QYZMSG") {
        map.hasQYZMSG = true;
        if (variable.dataType() == TypeMIX) map.msgIsMixed = true;
    }
    if (!map.hasDateEdit && !variable.dateFormat.empty()) map.hasDateEdit = true;
    if (variable.editType == kEditByStatementGroup) {
        map.hasGroupEdit = true;
    } else if (editsByTable(occurrence)) {
        map.hasTableEdit = true;
    }
    map.sizeOfVars += variable.bytes() + kVariableOverhead;
}

// A map is laid out for its devices; the writers lay it out on a device of another size too
// (line by line, or skipping the device), but a map larger than every one of its devices can be
// shown on none of them, so the run ends before anything is written.
void checkDeviceFit(const Gex_Map& map) {
    const Gex_Device* first = map.devices.first ? objectOf<Gex_Device>(map.devices.first) : nullptr;
    for (const Gex_Device* device : objects<Gex_Device>(map.devices))
        if (map.sizeRows <= device->deviceRows() && map.sizeCols <= device->deviceCols()) return;
    if (first == nullptr) return;
    reportSevere(module, __LINE__, 91,
                 {map.name(), map.grpName, AString(map.sizeRows), AString(map.sizeCols), first->deviceName(),
                  AString(first->deviceRows()), AString(first->deviceCols())});
}

// Numbers the variables 1, 2, 3 ... by position; a variable shown several times is numbered
// at the first of its occurrences by position.
void numberEditOrder(Gex_Map& map) {
    std::int32_t counter = 0;
    for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(map.varOccurrences)) {
        Gex_MapVariable& variable = *occurrence->variable;
        if (variable.occurrencesByNumber.count <= 1 ||
            objectOf<Gex_MapVarOcc>(variable.occurrencesByPosition.first) == occurrence)
            variable.editOrder = ++counter;
    }
}

void sortByEditOrder(Gex_Map& map) {
    for (Gex_MapVariable* variable : objects<Gex_MapVariable>(map.variables))
        insertSorted(map.editOrderVariables, variable,
                     [](const Gex_MapVariable* a, const Gex_MapVariable* b) { return a->editOrder < b->editOrder; });
}
}  // namespace

void analyzeMap(Gex_Map& map) {
    if (firstDeviceIsPrinter(map)) map.isPrintMap = true;
    placeFloatingMap(map);
    checkDeviceFit(map);
    for (Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(map.varOccurrences)) summariseOccurrence(map, *occurrence);
    if (map.defaultEditOrder) numberEditOrder(map);
    sortByEditOrder(map);
}

void markEditTables(const Gex_Map& map) {
    for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(map.varOccurrences)) {
        if (!editsByTable(*occurrence)) continue;
        // A routine name that names no table (yet) leaves nothing to mark.
        if (Gex_Table* table = Gex_Table::find(occurrence->variable->editRtnName)) table->usedAsEditRoutine = true;
    }
}

void analyzeMapGroup(Gex_MapGroup& group) {
    // Listed afresh: maps of the group defined since the last analysis take their place in
    // map order. The flags only ever turn on, so gathering them again changes nothing else.
    deleteNodes(group.maps);
    for (Gex_Map* map : objects<Gex_Map>(Gex_Map::class_list)) {
        if (map->grpName != group.name()) continue;
        group.maps.addAsLast(new ObjectNode<Gex_Map>(map));
        if (map->isPrintMap) group.hasPrintMaps = true;
        else group.hasTerminalMaps = true;
        if (!map->hasQYZMSG) group.lacksQYZMSG = true;
        if (map->msgIsMixed) group.msgIsMixed = true;
        if (map->hasTableEdit) group.hasTableEdit = true;
        if (map->hasDateEdit) group.needsNlsEditBlock = true;
        if (hasDbcsDevice(*map)) group.hasDbcsDevice = true;
    }
    group.indexMaps();
}
