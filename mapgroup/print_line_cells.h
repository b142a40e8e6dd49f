// Where the mapping program's print lines put each field of a print map: on the targets whose
// lines hold a shift-out and a shift-in around double-byte text (every target but DKWTXMR), and on
// DKWTXMR's, which hold the text's own bytes. The line writer prints a variable's and a
// constant's pieces from these cells and counts a part's positions through the same functions,
// and the definition
// reader checks the cells of printLineCells, so that a field the line would print right of the
// map, below it, over another field or across a double-byte character is refused before a line
// is written.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "services/map_cells.h"

// The positions of a printed line that a text takes: its bytes and, where the line holds shift
// bytes, a shift-out before and a shift-in after each run of double-byte characters.
std::uint32_t printTextPositions(std::string_view text, bool shiftBytes);

// The positions a double-byte text or variable takes: its bytes between one shift-out and one
// shift-in where the line holds shift bytes.
std::uint32_t printDoubleBytePositions(std::uint32_t bytes, bool shiftBytes);

// The outline bits of a field as a print line's control part holds them: 1 underline, 2 right
// line, 4 overline, 8 left line.
unsigned char printOutlineValue(const FieldShape& field);

// The cells of each field of a print map (in the map's order) on a line with shift bytes, or
// without them (`shiftBytes` false: DKWTXMR's lines, where a text's bytes stand alone, a
// double-byte constant's text with its blanks fills its field, and outlines are drawn in records
// of their own, so no control takes an attribute position):
// - a field's attribute position holds a control part where an outline begins, ends or goes on
//   there (the blank of its set-attribute order, one position); otherwise it holds nothing of
//   the field, and a byte of the field before it may stand there;
// - a field whose attribute stands in the map's last position begins at its first, and its
//   attribute position, left of the map, holds no control;
// - a constant's text (and a variable's without a name, which the line prints as a constant's)
//   stands from its field's first position (after the blanks of its textPosition), cut at each
//   row's end by its bytes, each row's piece with the shift codes of its own runs, and goes on
//   past the map's last position at its first; a double-byte constant fills its field between
//   its shift codes;
// - a named variable's data stands from its field's first position, cut at the map's right edge, each
//   row's piece of a double-byte variable between a shift-out and a shift-in; the pieces after
//   the first go on in the rows after it, below the map where they pass its last row;
// - nothing of a field moves to make room for the shift codes of a field before it: where they
//   reach into it, the cells overlap.
// A map that is not a print map gets no cells.
std::vector<FieldCells> printLineCells(const MapShape& map, bool shiftBytes);

// A piece of a variable's data on a print line: the row and column in the map where it begins
// (from 1; a double-byte piece there with its shift-out, its data after it) and the bytes of data
// it holds.
struct PrintPiece {
    std::uint32_t row, column, width;
};

// The pieces of a variable's data in its cells (printLineCells), in their order.
std::vector<PrintPiece> printVariablePieces(const FieldCells& cells);

// A piece of a constant's text on a print line: the row and column in the map where it begins
// (from 1), the bytes of the field's text it prints there (`width` of them from `offset`; the line
// adds the shift codes of their double-byte runs), and whether it is the text gone on past the
// map's last position at its first.
struct PrintTextPiece {
    std::uint32_t row, column, offset, width;
    bool wrapped;
};

// The pieces of a constant's text in its cells (printLineCells), in their order: each piece but
// the last ends at its row's end.
std::vector<PrintTextPiece> printConstantPieces(const MapShape& map, const FieldShape& field, const FieldCells& cells);
