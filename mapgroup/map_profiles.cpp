// The map profiles of a mapping program: for each print map, where it starts, how large it is,
// whether it floats, whether shift characters take print positions, and the printer device it
// is laid out for, which the print services read.
#include "driver/tasks.h"
#include "model/devices.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPCHR", "C0");

// The map's device with the fewest columns; of devices of equal width the first in its list.
const Gex_Device& narrowestDevice(const Gex_Map& map) {
    const Gex_Device* narrowest = nullptr;
    for (const Gex_Device* device : objects<Gex_Device>(map.devices))
        if (narrowest == nullptr || device->deviceCols() < narrowest->deviceCols()) narrowest = device;
    if (narrowest == nullptr) internalError(module, __LINE__, "Print map " + map.name() + " has no device");
    return *narrowest;
}

// An item of the profile: its name line with the clause at the PICTURE tab stop, then its value
// on a line of its own there.
void valuedItem(unsigned long site, Col column, const AString& item, const AString& clause, const AString& value) {
    codeLine(module, site, column, item, clause);
    codeLine(module, site, col(40), value);
}

AString number(std::uint32_t value) { return "VALUE +" + AString(value) + "."; }
AString yesNo(bool yes) { return yes ? "VALUE \"Y\"." : "VALUE \"N\"."; }

void genMspMapProfile(const Gex_Map& map) {
    const AString m = "QYZMPC-" + map.genName();
    const AString binary = "PIC S9(4) " + taskSet.strComp;
    const Gex_Device& device = narrowestDevice(map);
    codeLine(module, __LINE__, col(8), "01 " + m + " " + taskSet.strSync + ".");
    valuedItem(__LINE__, col(12), "05  " + m + "-ST-ROW ", binary, number(map.isFloatMap ? 0 : map.startPosRow));
    valuedItem(__LINE__, col(12), "05  " + m + "-ST-COL ", binary, number(map.isFloatMap ? 0 : map.startPosCol));
    valuedItem(__LINE__, col(12), "05  " + m + "-ROWS ", binary, number(map.sizeRows));
    valuedItem(__LINE__, col(12), "05  " + m + "-COLS ", binary, number(map.sizeCols));
    valuedItem(__LINE__, col(12), "05  " + m + "-SOSI-POS-SW ", "PIC X(1)", yesNo(map.SOSIhasPos));
    codeLine(module, __LINE__, col(14), "88 " + m + "-SOSI-POS ", "VALUE \"Y\".");
    valuedItem(__LINE__, col(12), "05  " + m + "-FLOATING-SW ", "PIC X(1)", yesNo(map.isFloatMap));
    codeLine(module, __LINE__, col(14), "88 " + m + "-FLOATING ", "VALUE \"Y\".");
    valuedItem(__LINE__, col(12), "05  " + m + "-NAME ", "PIC X(8)", "VALUE \"" + device.deviceName() + "\".");
    valuedItem(__LINE__, col(12), "05  " + m + "-DEV-ROWS ", binary, number(device.deviceRows()));
    valuedItem(__LINE__, col(12), "05  " + m + "-DEV-COLS ", binary, number(device.deviceCols()));
}
}  // namespace

void Task_GenMapGroup::genMspMapProfiles() const {
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    for (const Gex_Map* map : objects<Gex_Map>(pMapGroup->maps))
        if (map->isPrintMap) genMspMapProfile(*map);
}
