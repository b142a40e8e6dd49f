// A map's device page as the FMW source lays it out: its constant fields cut into pieces that
// each fit one DFLD literal, and the cells every field takes on the page. The FMW writer writes
// its DFLD literals and positions from these pieces, and the definition reader checks the same
// cells, so that it refuses exactly what the source would put out of the map or leave out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/astring.h"
#include "services/map_cells.h"

// The outline bits of a map field as the model holds them.
constexpr unsigned char kOutlineLeft = 8;
constexpr unsigned char kOutlineOver = 4;
constexpr unsigned char kOutlineRight = 2;
constexpr unsigned char kOutlineUnder = 1;

// One DFLD literal's worth of a constant: its text at a position of the map (from 1) and the
// constant's outline bits (8 left, 4 over, 2 right, 1 under) without the sides its cuts took.
struct FmwLaidPiece {
    std::size_t field;  // in the map's fields
    AString text;
    std::uint32_t row;
    std::uint32_t column;
    std::uint32_t length;
    unsigned char outline;
};

struct FmwPageLayout {
    // Ordered by row, then column; pieces at one position in the order of their constants.
    std::vector<FmwLaidPiece> pieces;
    // Every field's cells, in the map's order.
    std::vector<FieldCells> cells;
};

// The page of the map: a field's text as the map's fields give it (the definition's text from
// its textPosition, padded to its length; a text already padded is taken as it stands).
FmwPageLayout layFmwPage(const MapShape& map);

// The cells alone, as the reader's check of the parts' layouts takes them.
std::vector<FieldCells> fmwFieldCells(const MapShape& map);
