// The constant-text orders: the splitter in skip and repeat mode, the leading orders of a
// constant, the wrapped text of a constant that ends the map, and the field attribute that a map
// without variables gets in its leading orders.
#include <gtest/gtest.h>

#include <functional>

#include "formatmodule/device_blocks.h"
#include "formatmodule/field_table.h"
#include "formatmodule/format_image.h"
#include "formatmodule/map_orders.h"
#include "model/devices.h"
#include "tests/formatmodule/format_module_run.h"

namespace {
using namespace format_module;

// The bytes a list writes, recorded at offset 0.
Bytes written(MapOrderList& list) {
    FormatImage image(512, "G1");
    const std::uint32_t n = list.write(image, 0, 0);
    return slice(image, 0, n);
}

// The bytes of the leading orders of the map's definition for the 6812-2, written at the start
// of a device block.
Bytes leadingOrders(const Gex_Map& map) {
    const Gex_Device device(Dev6812_2);
    MapDefinition definition(map, device);
    FormatImage image(definition.size() + 64, "G1");
    definition.write(image, 0, 0);
    const Bytes bytes = slice(image, 0, image.size());
    const std::uint32_t at = u16At(bytes, definition.trailerOffset() + 42);
    if (at == 0) return {};
    // The orders run to the X'00' that ends the list; a text order can hold none.
    Bytes orders;
    for (std::uint32_t i = at; i < bytes.size(); ++i) {
        orders.push_back(bytes[i]);
        const unsigned char code = bytes[i];
        if (code == 0) break;
        const std::uint32_t payload = code == 1 ? 2 : code == 3 ? 1 : code == 5 ? 1u + bytes[i + 1] : code == 7 ? 2 : 0;
        for (std::uint32_t k = 1; k <= payload; ++k) orders.push_back(bytes[i + k]);
        i += payload;
    }
    return orders;
}

class MapOrders : public FormatModuleRun {
protected:
    // A terminal map of 24 rows of 80 columns with those fields.
    const Gex_Map& wideMap(const std::string& fields) {
        define(mapJson("M1", fields, "", R"("6812-2")", 24, 80) + ", " + kGroup);
        if (severeEnd()) throw std::runtime_error(messages().raw());
        return map("M1");
    }
};

// The splitter in both modes, from the documented cases, on a map of 80 columns (RXMDS: host
// code page, X'40' the blank).
TEST_F(MapOrders, SplitterCutsTextIntoOrders) {
    const Gex_Map& m = wideMap("");
    struct Case {
        const char* name;
        std::string text;
        std::uint32_t column;
        std::uint32_t length;
        TextMode mode;
        Bytes expected;
    };
    const Case cases[] = {
        {"three blanks, four letters, skip", "   ABCD", 1, 7, TextMode::skip,
         Bytes{0x03, 0x03, 0x05, 0x04} + ebcdic("ABCD") + Bytes{0x00}},
        {"three blanks, four letters, repeat", "   ABCD", 1, 7, TextMode::repeat,
         Bytes{0x05, 0x07} + ebcdic("   ABCD") + Bytes{0x00}},
        {"letters, hyphens, blanks to the end of the row", "ABCDE----------", 2, 79, TextMode::skip,
         Bytes{0x05, 0x05} + ebcdic("ABCDE") + Bytes{0x07, 0x0A, 0x60, 0x03, 0x40, 0x04, 0x00}},
        {"six equal characters stay text", "XXXXXX", 1, 6, TextMode::skip, Bytes{0x05, 0x06} + ebcdic("XXXXXX") + Bytes{0x00}},
        {"seven equal characters repeat", "XXXXXXX", 1, 7, TextMode::skip, Bytes{0x07, 0x07, 0xE7, 0x00}},
        {"six trailing blanks of an initial text repeat X'00'", "ABC", 1, 9, TextMode::repeat,
         Bytes{0x05, 0x03} + ebcdic("ABC") + Bytes{0x07, 0x06, 0x00, 0x00}},
        {"five trailing blanks of an initial text stay text", "ABC", 1, 8, TextMode::repeat,
         Bytes{0x05, 0x08} + ebcdic("ABC     ") + Bytes{0x00}},
        {"seven leading blanks of an initial text repeat", "        AB", 1, 10, TextMode::repeat,
         Bytes{0x07, 0x08, 0x40, 0x05, 0x02} + ebcdic("AB") + Bytes{0x00}},
        {"text across the end of a row", "ABCD", 79, 4, TextMode::skip,
         Bytes{0x05, 0x02} + ebcdic("AB") + Bytes{0x04, 0x05, 0x02} + ebcdic("CD") + Bytes{0x00}},
        {"a segment that ends the row gets its new line", "AB", 79, 2, TextMode::skip,
         Bytes{0x05, 0x02} + ebcdic("AB") + Bytes{0x04, 0x00}},
    };
    for (const Case& c : cases) {
        MapOrderList list;
        buildTextOrders(list, m, AString(c.text), 1, c.column, c.length, TypeCHA, c.mode);
        EXPECT_EQ(written(list), c.expected) << c.name;
    }
}

TEST_F(MapOrders, EmptyListTakesOneByteButHasNoSize) {
    wideMap("");
    MapOrderList list;
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(written(list), Bytes{0x00});
}

// A leading constant at row 3, column 5 of an 80-column map skips two rows and four positions
// to its attribute byte.
TEST_F(MapOrders, LeadingConstantSkipsToItsPosition) {
    const Gex_Map& m = wideMap(R"({"row": 3, "column": 5, "length": 2, "text": "AB", "protected": true})");
    EXPECT_EQ(leadingOrders(m), (Bytes{0x03, 0x50, 0x04, 0x03, 0x50, 0x04, 0x03, 0x04, 0x01, 0x00, 0x00, 0x05, 0x02}) +
                                    ebcdic("AB") + Bytes{0x00});
}

// The only field of the map, a constant in its last row whose text runs past the end: the part
// that does not fit starts the leading orders at row 1, column 1; from its end, skips and a new
// line reach the field's own attribute byte at row 2, column 8.
TEST_F(MapOrders, ConstantPastTheEndOfTheMapWrapsToTheTop) {
    define(mapJson("M1", R"({"row": 2, "column": 8, "length": 6, "text": "ABCDEF", "protected": true})") + ", " + kGroup);
    ASSERT_FALSE(severeEnd()) << messages().raw();
    EXPECT_EQ(leadingOrders(map("M1")), (Bytes{0x05, 0x04} + ebcdic("CDEF") + Bytes{0x03, 0x06, 0x04, 0x03, 0x07} +
                                         Bytes{0x01, 0x00, 0x00, 0x05, 0x02} + ebcdic("AB") + Bytes{0x04, 0x00}));
}

// Row and column 0 count as 1: a constant at row 0, column 0 of a map without variables has its
// own attribute at row 1, column 1, as every part places it, and its text's blanks after it are
// skipped; the map needs no default attribute.
TEST_F(MapOrders, AConstantAtRowAndColumnZeroHasItsAttributeAtTheMapsFirstPosition) {
    define(mapJson("M1", R"({"row": 0, "column": 0, "length": 6, "text": "   ABC"})") + ", " + kGroup);
    ASSERT_FALSE(severeEnd()) << messages().raw();
    // The constant's set is the only one, at offset 0 of the block.
    EXPECT_EQ(leadingOrders(map("M1")),
              (Bytes{0x01, 0x00, 0x00, 0x03, 0x03, 0x05, 0x03}) + ebcdic("ABC") + Bytes{0x00});
}

// Skips and new lines from (1, column) to the attribute at (24, to) of an 80-column map of 24 rows.
Bytes toLastRow(std::uint32_t column, std::uint32_t to) {
    Bytes moves{0x03, static_cast<unsigned char>(81 - column), 0x04};
    for (int row = 2; row < 24; ++row) moves = moves + Bytes{0x03, 0x50, 0x04};
    return moves + Bytes{0x03, static_cast<unsigned char>(to - 1)};
}

// A variable without a name shows its initial text as a constant: its attribute at its column, its
// text in the positions after it; where its attribute ends a row, the text begins the next; past
// the map's last position the text goes on at the map's first, ahead of every other order, and the
// attribute is played last, as a constant's is.
TEST_F(MapOrders, AVariableWithoutANameHasItsAttributeAtItsColumn) {
    struct Case {
        const char* name;
        std::string field;
        Bytes expected;
    };
    const std::string nameless = R"(, "length": 3, "text": "VWX", "variable": {"name": ""}})";
    const std::string constant = R"(, "length": 3, "text": "VWX"})";
    const Bytes lastPosition = Bytes{0x05, 0x03} + ebcdic("VWX") + toLastRow(4, 80) + Bytes{0x01, 0x00, 0x00, 0x04, 0x00};
    const Bytes nearLast = Bytes{0x05, 0x01} + ebcdic("X") + toLastRow(2, 78) + Bytes{0x01, 0x00, 0x00, 0x05, 0x02} +
                           ebcdic("VW") + Bytes{0x04, 0x00};
    const Case cases[] = {
        {"at the map's last position", R"({"row": 24, "column": 80)" + nameless, lastPosition},
        {"a constant there", R"({"row": 24, "column": 80)" + constant, lastPosition},
        {"two positions before it", R"({"row": 24, "column": 78)" + nameless, nearLast},
        {"a constant there", R"({"row": 24, "column": 78)" + constant, nearLast},
        {"within a row", R"({"row": 1, "column": 5, "length": 3, "text": "ABC", "variable": {"name": ""}})",
         Bytes{0x03, 0x04, 0x01, 0x00, 0x00, 0x05, 0x03} + ebcdic("ABC") + Bytes{0x00}},
        {"its attribute at the row's end", R"({"row": 1, "column": 80, "length": 3, "text": "ABC", "variable": {"name": ""}})",
         Bytes{0x03, 0x4F, 0x01, 0x00, 0x00, 0x04, 0x05, 0x03} + ebcdic("ABC") + Bytes{0x00}},
    };
    for (const Case& c : cases) {
        wideMap(c.field);
        EXPECT_EQ(leadingOrders(map("M1")), c.expected) << c.name;
    }
}

// Without a skip the default attribute takes the first repeated blank, else the first blank of
// a text; the blank looked for is the target's (X'40' here), not the workstation's X'20'.
TEST_F(MapOrders, DefaultAttributeTakesTheFirstTargetBlank) {
    wideMap("");
    const FieldAttributes defaults;
    struct Case {
        const char* name;
        std::function<void(MapOrderList&)> fill;
        Bytes expected;
    };
    const Case cases[] = {
        {"a skip",
         [](MapOrderList& l) {
             l.append(std::make_unique<MapOrderSkip>(5));
             l.append(std::make_unique<MapOrderText>(AString("\xC1")));
         },
         Bytes{0x03, 0x04, 0x01, 0x00, 0x00, 0x05, 0x01, 0xC1, 0x00}},
        {"a repeated blank", [](MapOrderList& l) { l.append(std::make_unique<MapOrderRepeat>('\x40', 8)); },
         Bytes{0x07, 0x07, 0x40, 0x01, 0x00, 0x00, 0x00}},
        {"a blank in a text", [](MapOrderList& l) { l.append(std::make_unique<MapOrderText>(AString("\xC1\xC2\x40\xC3"))); },
         Bytes{0x05, 0x02, 0xC1, 0xC2, 0x01, 0x00, 0x00, 0x05, 0x01, 0xC3, 0x00}},
        {"the workstation blank is no blank of the target",
         [](MapOrderList& l) {
             l.append(std::make_unique<MapOrderRepeat>('\x20', 8));
             l.append(std::make_unique<MapOrderText>(AString("\xC1\x20")));
         },
         Bytes{0x07, 0x08, 0x20, 0x05, 0x02, 0xC1, 0x20, 0x00}},
    };
    for (const Case& c : cases) {
        MapOrderList list;
        c.fill(list);
        list.insertDefaultAttribute(&defaults);
        EXPECT_EQ(written(list), c.expected) << c.name;
    }
}

// (row, column) n positions on, rows of the map's 80 columns following one another.
TEST_F(MapOrders, AdvanceRowColCountsRowsOfTheMapsWidth) {
    const Gex_Map& m = wideMap("");
    struct Case {
        std::uint32_t row, column, n, expectedRow, expectedColumn;
    };
    const Case cases[] = {{1, 1, 1, 1, 2}, {1, 80, 1, 2, 1}, {1, 2, 79, 2, 1}, {3, 5, 160, 5, 5}};
    for (const Case& c : cases) {
        std::uint32_t row = c.row, column = c.column;
        advanceRowCol(row, column, c.n, m);
        EXPECT_EQ(row, c.expectedRow) << c.row << "," << c.column << "+" << c.n;
        EXPECT_EQ(column, c.expectedColumn) << c.row << "," << c.column << "+" << c.n;
    }
}
}  // namespace
