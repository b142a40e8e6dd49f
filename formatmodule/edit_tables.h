// The edit table of a map: a 10-byte header and one 108-byte entry per named variable, in edit
// order, with what the run-time needs to check and edit the variable's input. One table per
// map, whatever the number of device widths it is laid out for.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/astring.h"

class FormatImage;
class Gex_Map;
class Gex_MapVariable;

class EditTable {
public:
    explicit EditTable(const Gex_Map& map);

    // 10 + 108 per entry; nothing is added to align it.
    std::uint32_t size() const;
    // Records the image offset and writes the table there; returns its size.
    std::uint32_t write(FormatImage& image, std::uint32_t offset);

    std::uint32_t offset() const { return offset_; }
    const AString& mapName() const { return mapName_; }

private:
    void writeEntry(FormatImage& image, std::uint32_t at, const Gex_MapVariable& variable) const;

    const Gex_Map& map_;
    std::vector<const Gex_MapVariable*> entries_;
    std::uint32_t offset_ = 0;
    AString mapName_;
};

// Where the entry of a map's variable lies in the map's edit table: behind the header, by the
// variable's place (from 1) among the variables that get entries. A field-table entry points
// there.
std::uint32_t editEntryOffset(std::uint32_t place);
