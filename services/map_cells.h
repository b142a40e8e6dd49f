// The places a field of a map takes as a part lays it out. Each part that lays maps out (the
// mapping program's print lines, the FMW source, the format module, DKWTXMR's format module)
// gives a field's cells from one layout function of its own: its writer writes from it, and the
// definition reader's map checks run it, so that the reader refuses exactly what a part would
// write right of its map, below it, over another field or not at all, and names a column or a
// length with which every part then lays the field out inside the map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A field of a map as the definition draws it, in the plain values every layout reads.
struct FieldShape {
    std::uint32_t row = 0, column = 0;  // of the attribute, from 1 (0 is placed as 1)
    std::uint32_t length = 0;           // the positions after the attribute
    bool variable = false, dbcs = false, mixed = false;
    std::string name;                   // a variable's name
    std::int32_t occurrence = 0;        // a variable's field: its occurrence (0 counts as 1)
    // A constant's text, or a variable's default, in the workstation code page's bytes and
    // without shift codes of its own (the reader holds map texts without them).
    std::string text;
    std::uint32_t textPosition = 0;
    bool outlineLeft = false, outlineOver = false, outlineRight = false, outlineUnder = false;
    bool highlighted = false;  // a highlight other than the default
    bool hasOutline() const { return outlineLeft || outlineOver || outlineRight || outlineUnder; }
    // A variable without a name is one no program names: the format module and the print lines
    // show its text as a constant's, from its field's first position.
    bool isNamedVariable() const { return variable && !name.empty(); }
};

// A device a map is laid out for.
struct DeviceShape {
    std::uint32_t rows = 0, cols = 0;
    bool printer = false;
};

// A map as the definition draws it: its size, where it stands and its fields in their order.
struct MapShape {
    std::string name;
    std::uint32_t rows = 0, cols = 0;
    std::uint32_t startRow = 0, startCol = 0;  // startRow 0: the map floats
    bool print = false;
    std::vector<DeviceShape> devices;
    std::vector<FieldShape> fields;
};

// Bytes a part writes for a field on one row of the map, from a column on, a position each.
// Rows and columns are the map's, from 1: a column past the map's last, or a row past its last,
// stands outside it. The attribute (or, on a print line, the position in its place) is a run of
// its own.
struct CellRun {
    std::uint32_t row = 0, column = 0;
    std::string bytes;
    bool attribute = false;
};

// What a part lays out for one field: its runs, and every byte the field holds in that part (its
// data, text, filler and shift codes, the attribute left out) in their order, so that a byte the
// runs leave out is seen as lost.
struct FieldCells {
    std::vector<CellRun> runs;
    std::string holds;
    // The part would cut a double-byte character, or a run of them from its shift codes, at a
    // row's end: the run of cells at `cutAt` is where the cut falls.
    bool cutsCharacter = false;
    CellRun cutAt;
};

// One part's layout of a whole map: the cells of each of its fields, in the map's order (a
// field the part does not lay out has no runs and holds nothing).
using MapLayout = std::function<std::vector<FieldCells>(const MapShape&)>;

// Where a layout puts a field out of place.
struct CellFault {
    enum class Kind { rightOfMap, belowMap, overlaps, lost, cutsCharacter };
    Kind kind = Kind::lost;
    std::size_t field = 0;
    std::size_t other = 0;  // overlaps: the field whose cells it meets
    CellRun at;             // the run out of place (lost: the bytes left out)
};

// The first field, in the map's order, that a layout puts right of the map's last column, below
// its last row, over a cell of another field (its attribute too), across a row's end within a
// double-byte character, or whose runs leave out a byte it holds.
std::optional<CellFault> firstCellFault(const MapShape& map, const std::vector<FieldCells>& cells);

// The faults of one field only (also where it is the other field an overlap meets).
std::optional<CellFault> cellFaultOf(const MapShape& map, const std::vector<FieldCells>& cells, std::size_t field);

// Whether the field lies in the map and clear of every other field as the reader counts fields:
// its attribute position and the `length` positions after it, row after row, going on at the
// map's first position past its last (row and column 0 count as 1).
bool fieldPlacedClear(const MapShape& map, std::size_t field);

// A change of one field with which every given layout lays it out in place: the column nearest to
// its own (the same row), and the largest length below its own; either is left out where none
// serves. A candidate serves where the field stays in the map and clear of every other field as
// the reader counts fields (its attribute position and its length after it, going on at the
// map's first position past its last), no layout has a fault of the field with it, and `also`,
// where given, takes the map with it.
struct CellFix {
    std::optional<std::uint32_t> column;
    std::optional<std::uint32_t> length;
};
CellFix cellFixFor(const MapShape& map, std::size_t field, const std::vector<MapLayout>& layouts,
                   const std::function<bool(const MapShape&)>& also = {});
