// Where a format module puts each field of a map: the cells its orders and its field table
// give a field on each device the map is laid out for, in the map's rows and columns. The
// writers of the orders and of the field table take their positions from the functions here,
// and the definition reader runs the same layout to refuse a field the module would put right of
// its map, below it, over another field, across a double-byte character or not at all.
//
// Constant text (a variable's without a name too, which the module shows as a constant's) plays
// in the map's own rows: its attribute at its row and column, its text from the next position
// on, going on in the map's next row at a row's end; a text that runs past the map's last
// position goes on at row 1, column 1. A named variable's data stand where the field
// table places them: from the position after its attribute, counted on the device, so on a
// device wider than the map data past the map's last column stand right of it, and data past
// the map's last position stand below it. The attribute of data that begin at the map's first
// position stands in the device's last position: outside a map smaller than its device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/map_cells.h"

// The code page the module holds text in: the host's, converted in runs (a mixed text gets a
// shift-out and a shift-in around each double-byte run, in the place of a blank beside it where
// there is one), or the workstation's (DKWTXMR), whose bytes stand as they are.
enum class ModuleCodePage { host, workstation };

// A place on a map or a device, row and column from 1.
struct GridPlace {
    std::uint32_t row = 1, column = 1;
};

// The 0-based position on a map of `mapCols` columns of a field's attribute at (row, column), a row
// or column of 0 taken as 1: where the orders and the field table place the field.
std::uint64_t attributeOnMap(std::uint32_t row, std::uint32_t column, std::uint32_t mapCols);

// Where a variable's data begin: the position after its attribute (a row or column of 0 taken
// as 1), going on in the map's next row after its last column and at row 1 after its last row.
GridPlace variableDataStart(std::uint32_t row, std::uint32_t column, std::uint32_t mapRows, std::uint32_t mapCols);

// The 0-based position, on a device of `deviceCols` columns, of the attribute of a variable whose
// data begin at `data` (the map's row and column): the position before the data, counted on the
// device; -1 where the data begin at row 1, column 1.
std::int64_t variableAttributeOnDevice(const GridPlace& data, std::uint32_t deviceCols);

// A constant whose attribute stands at the 0-based map position `attribute` and whose text takes
// the `length` positions after it, on a map of `mapPositions` positions: where its text runs past
// the map's last position, the number of its bytes that stand before the map's end (the rest
// stands from row 1, column 1). None where the text ends inside the map, or the attribute stands
// at the map's first position.
std::optional<std::uint32_t> wrapSplitOf(std::uint64_t attribute, std::uint32_t length, std::uint64_t mapPositions);

// A constant's text as the module holds it in its field of `length` bytes: each byte where it
// stands (the characters in the workstation's bytes, the shift codes a host code page adds), and
// for each byte whether it goes with the byte before it (the second byte of a double-byte
// character, or a byte of a double-byte run between its shift codes), so that no row's end may
// fall before it; and the bytes of the text the field has no room for.
struct ModuleText {
    std::string bytes;
    std::vector<bool> joined;
    std::string left;
};
ModuleText moduleTextOf(const FieldShape& field, ModuleCodePage codePage);

// The cells of the map's fields as the module lays the map out for one device.
std::vector<FieldCells> formatModuleCells(const MapShape& map, const DeviceShape& device, ModuleCodePage codePage);

// The cells of the map's fields over every device the map is laid out for (one per size): each
// field's cells from the first device on which the module puts it out of place, else from the
// first device.
std::vector<FieldCells> formatModuleCells(const MapShape& map, ModuleCodePage codePage);
