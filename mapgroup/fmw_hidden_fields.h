// The two hidden fields of a terminal map's FMW source, which carry the map's identity from the
// output message to the input message: the map's name in 8 positions and a field of one position.
// The source sets them aside in the map's blank constant text. The FMW writer places them with
// this search, and the definition reader runs the same search on the same page to refuse a map
// without the room, so that the two cannot come to disagree about a map.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "mapgroup/fmw_page_layout.h"

// The places, among the page's pieces, of the pieces that carry the hidden fields; either is left
// out where the map's constant text has no room for it.
struct FmwHiddenFields {
    std::optional<std::size_t> name;
    std::optional<std::size_t> oneChar;
    bool placed() const { return name && oneChar; }
};

// Sets the hidden fields aside in the pieces of a terminal map's page (`layFmwPage` of `map`), in
// the pieces' order. The name takes the first piece of 8 positions whose constant is protected,
// not skipped, and dark (`darkProtected`, asked with the constant's place in `map.fields`); else,
// like the one-position field after it, the first other piece of a constant without outline or
// highlight that is that many blanks, or that holds a run of two blanks more (an attribute
// position on either side), which is cut around the field: the text before the run and the text
// after it stay pieces of their own.
FmwHiddenFields placeFmwHiddenFields(const MapShape& map, std::vector<FmwLaidPiece>& pieces,
                                     const std::function<bool(std::size_t field)>& darkProtected);
