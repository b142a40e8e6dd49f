// Maps drawn as plain shapes for the tests of the FMW page: constants and variables at a place,
// flagged mixed, double-byte, outlined or highlighted, and maps of a size on their devices.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/map_cells.h"

namespace fmw_shapes {

inline FieldShape constantAt(std::uint32_t row, std::uint32_t column, std::uint32_t length, const std::string& text) {
    FieldShape field;
    field.row = row;
    field.column = column;
    field.length = length;
    field.text = text;
    return field;
}
inline FieldShape mixed(FieldShape field) {
    field.mixed = true;
    return field;
}
inline FieldShape dbcs(FieldShape field) {
    field.dbcs = true;
    return field;
}
inline FieldShape at(FieldShape field, std::uint32_t textPosition) {
    field.textPosition = textPosition;
    return field;
}
inline FieldShape boxed(FieldShape field) {
    field.outlineLeft = field.outlineOver = field.outlineRight = field.outlineUnder = true;
    return field;
}
inline FieldShape highlighted(FieldShape field) {
    field.highlighted = true;
    return field;
}
inline FieldShape variableAt(std::uint32_t row, std::uint32_t column, std::uint32_t length) {
    FieldShape field = constantAt(row, column, length, "");
    field.variable = true;
    field.name = "V";
    return field;
}

inline const DeviceShape kScreen{24, 80, false};
inline const DeviceShape kPrinter{66, 132, true};

inline MapShape mapOf(std::uint32_t rows, std::uint32_t cols, DeviceShape device, std::vector<FieldShape> fields,
                      std::uint32_t startRow = 1, std::uint32_t startCol = 1) {
    MapShape map;
    map.name = "M";
    map.rows = rows;
    map.cols = cols;
    map.startRow = startRow;
    map.startCol = startCol;
    map.print = device.printer;
    map.devices = {device};
    map.fields = std::move(fields);
    return map;
}

// The map shown on several devices (the first laid out, the others at the same positions).
inline MapShape onDevices(MapShape map, std::vector<DeviceShape> devices) {
    map.devices = std::move(devices);
    return map;
}

}  // namespace fmw_shapes
