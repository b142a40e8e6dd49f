// The trailer of a map definition: the map's position (none for a floating map), its size, the
// field table's offset, the initial cursor (none when it falls on the first position), the help
// map and the keys.
#include <gtest/gtest.h>

#include "formatmodule/device_blocks.h"
#include "formatmodule/format_image.h"
#include "model/devices.h"
#include "tests/formatmodule/format_module_run.h"

namespace {
using namespace format_module;

// The 44-byte trailer of the map's definition for the 6812-2 (80 columns).
Bytes trailerOf(const Gex_Map& map) {
    const Gex_Device device(Dev6812_2);
    MapDefinition definition(map, device);
    // The size is the layout's estimate; the written definition may pass it by its alignments.
    FormatImage image(definition.size() + 64, "G1");
    definition.write(image, 0, 0);
    return slice(image, definition.trailerOffset(), 44);
}

class MapDefinitions : public FormatModuleRun {
protected:
    // The trailer of M1 with those fields and further map keys, beside further members (each
    // after ", ").
    Bytes trailer(const std::string& fields, const std::string& mapKeys = "", const std::string& moreMembers = "") {
        define(mapJson("M1", fields, mapKeys) + ", " + kGroup + moreMembers);
        if (severeEnd()) throw std::runtime_error(messages().raw());
        return trailerOf(map("M1"));
    }
};

TEST_F(MapDefinitions, CursorOnAConstantGoesToItsText) {
    // A constant at row 1, column 3: the cursor on row 1, column 4 of the 80-column device.
    EXPECT_EQ(u16At(trailer(R"({"row": 1, "column": 3, "length": 2, "text": "AB", "cursor": true})"), 12), 3u);
    // In the last column of the last row the cursor wraps to the first position: no cursor.
    EXPECT_EQ(u16At(trailer(R"({"row": 2, "column": 10, "length": 1, "text": "A", "cursor": true})"), 12), 0xFFFFu);
    // No cursor at all.
    EXPECT_EQ(u16At(trailer(R"({"row": 1, "column": 3, "length": 2, "text": "AB"})"), 12), 0xFFFFu);
}

TEST_F(MapDefinitions, FloatingMapHasNoPosition) {
    define(R"({"map": {"name": "M1", "group": "G1", "rows": 2, "cols": 10, "startRow": 0, "startCol": 7,)"
           R"( "devices": ["6812-2"], "fields": [)" + kNameConstant + "]}}, " + kGroup);
    ASSERT_FALSE(severeEnd()) << messages().raw();
    EXPECT_EQ(slice(trailerOf(map("M1")), 2, 4), (Bytes{0x00, 0x00, 0xFF, 0xFF}));
}

TEST_F(MapDefinitions, HelpMapAndKeys) {
    // The help map is a map of a help group of its own.
    const Bytes withHelp = trailer(kNameConstant, R"(, "helpMap": "HELPMAP1", "helpKey": 12, "keys": [3, 0, 7])",
                                   R"(, {"map": {"name": "HELPMAP1", "group": "HELPGP", "rows": 1, "cols": 1}})"
                                   R"(, {"mapGroup": {"name": "HELPGP"}})");
    EXPECT_EQ(slice(withHelp, 28, 8), ebcdic("HELPMAP1"));
    EXPECT_EQ(slice(withHelp, 36, 6), (Bytes{12, 3, 7, 0, 0, 0}));
    const Bytes without = trailer(kNameConstant);
    EXPECT_EQ(slice(without, 28, 14), Bytes(14, 0x00));
    EXPECT_EQ(slice(without, 15, 3), ebcdic("CCC"));
}
}  // namespace
