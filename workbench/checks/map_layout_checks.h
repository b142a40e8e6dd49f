// The reader's check of a map against the layouts of the parts that hold it: each part gives a
// field's cells from its own layout function (services/map_cells.h), and the reader refuses a
// field that a part would lay out right of the map, below it, over another field, across a
// double-byte character or not at all, naming a column or a length that every part then takes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/devices.h"
#include "services/map_cells.h"
#include "workbench/reader/definition_value.h"

// Which parts of the run hold a map: print lines with shift bytes around double-byte text, an
// FMW source, a format module in the host code page or in the workstation's (DKWTXMR), and
// whether the map's group has a terminal map (so a format module, which holds its print maps).
struct MapPartSet {
    bool shiftBytes = false;
    bool fmw = false;
    bool hostFormatModule = false;
    bool workstationFormatModule = false;
    bool groupFormatModule = false;
};

// A map field's number and flag, 0 and false where the definition leaves them out.
std::uint32_t numberOf(const DefinitionValue& object, const char* key);
bool flagOf(const DefinitionValue& object, const char* key);

// A map's devices are a set: the generator takes them in the device table's order, whatever
// the order of the list, and the first of them decides whether the map is a print map.
std::vector<Enum_Device> devicesOf(const DefinitionValue& map);

// The map as the layouts read it: its size, place, devices and fields as the definition gives
// them, the texts held without their given shift codes.
MapShape mapShapeOf(const DefinitionValue& map);

// The text without its trailing single-byte white space, which the mapping program writes as a
// blank filler after the text; a double-byte character stays whole.
std::string withoutTrailingSpace(const std::string& text);

// The positions of a print map variable's field that the mapping program's move of its default
// text takes: the text without its trailing white space, a double-byte field's without shift
// bytes (the line gives the field its own), any other with a shift-out and a shift-in around each
// run of double-byte characters where the line holds them.
std::uint64_t defaultTextPositions(const std::string& text, bool dbcs, bool shiftBytes);

// Whether every part holding the map lays the field out in place.
bool partLayoutsTake(const MapShape& shape, const MapPartSet& parts, std::size_t field);

// A change of one field that a refusal names: a column of its row, a length, or both together;
// or another row, with a column and a length where it needs them.
struct FieldChange {
    std::optional<std::uint32_t> column;
    std::optional<std::uint32_t> length;
    std::optional<std::uint32_t> row;
};

// The least changes of one field with which `takes` takes the map: the column of its row nearest
// to its own and the length nearest to its own (the shorter first where two are as near, none
// above `longest`), each alone where it serves, both named where both do; else the length nearest
// to its own that serves with the column nearest to its own. Where nothing on its row serves, the
// row nearest to its own (the upper first where two are as near) with the column nearest to its
// own, and else with the length nearest to its own. Empty where none serves.
std::vector<FieldChange> leastFieldChanges(const MapShape& shape, std::size_t field, std::uint64_t longest,
                                           const std::function<bool(const MapShape&)>& takes);

// The changes as a refusal names them: "column 20 or a length of 10", "a length of 12 and column 68",
// "row 3 and column 24", "a length of 6, row 3 and column 24".
std::string changesText(const std::vector<FieldChange>& changes);

// What a field needs to be taken: the mixed flag where a part holds its double-byte characters
// only in a mixed text, and the changes of its place that it needs besides (with the flag); where
// no place serves (a map full to its edges), the first bytes of its text that it can keep, with
// the length that text then needs.
struct FieldFix {
    bool flagMixed = false;
    std::vector<FieldChange> changes;
    std::optional<std::size_t> textBytes;
    std::optional<std::uint32_t> textLength;
    bool empty() const { return !flagMixed && changes.empty() && !textBytes; }
};

// The fix as a refusal names it: "give the field column 20 or a length of 10", "flag the field
// mixed, and give it a length of 8", "flag the field mixed", "shorten the text to its first 4
// bytes and give the field a length of 4"; empty for an empty fix.
std::string fixText(const FieldFix& fix);

// Refuses, at `fields[i].column`, the first field that a part holding the map lays out of place,
// naming the fix `fixOf(i)` gives (leastFieldChanges under every check of the field); a
// constant whose text a part leaves out, where no column alone holds it, is refused at its text.
void checkPartLayouts(const DefinitionValue& map, const MapPartSet& parts,
                      const std::function<FieldFix(std::size_t)>& fixOf);
// Refuses field `field` as checkPartLayouts does where a part lays it out right of the map, below
// it, across a double-byte character or without some of its bytes (its overlaps aside).
void checkOwnPartLayout(const DefinitionValue& map, const MapPartSet& parts, std::size_t field,
                        const std::function<FieldFix(std::size_t)>& fixOf);
