// Attribute sets and the field table of a map definition: the basic attribute byte and the
// extended attributes, the sizes of the sets, sharing of equal sets, and the screen, I/O and
// edit offsets of the field-table entries.
#include <gtest/gtest.h>

#include "formatmodule/device_blocks.h"
#include "formatmodule/field_table.h"
#include "model/devices.h"
#include "model/map_fields.h"
#include "tests/formatmodule/format_module_run.h"

namespace {
using namespace format_module;

class FieldTables : public FormatModuleRun {
protected:
    // The map M1 of 24 rows of 80 columns with those fields, on RXMDS.
    const Gex_Map& wideMap(const std::string& fields) {
        define(mapJson("M1", fields, "", R"("6812-2")", 24, 80) + ", " + kGroup);
        if (severeEnd()) throw std::runtime_error(messages().raw());
        return map("M1");
    }
    // The attribute set of the map's first field.
    FieldAttributes firstFieldAttributes(const std::string& field) {
        const Gex_Map& m = wideMap(field);
        return FieldAttributes(*objectOf<Gex_MapField>(m.fields.first));
    }
};

// Each extended attribute raises the count to its type; every value below it is written.
TEST_F(FieldTables, AttributeSetOfAField) {
    struct Case {
        const char* attributes;
        unsigned char flags;
        unsigned count;
        std::uint32_t size;
        unsigned type;
        unsigned char value;
    };
    const Case cases[] = {
        {R"("skip": true, "intensity": "DARK")", 0x01, 1, 6, 1, 0x3C},
        {R"("protected": true, "intensity": "BRIGHT", "modified": true)", 0x01, 1, 6, 1, 0x29},
        {R"("detectable": true, "numericAttribute": true)", 0x01, 1, 6, 1, 0x14},
        {R"("highlight": "REVERSE")", 0x03, 2, 8, 2, 0xF2},
        {R"("highlight": "UNDERSCORE")", 0x03, 2, 8, 2, 0xF4},
        {R"("colour": "RED")", 0x05, 3, 10, 3, 0xF2},
        {R"("colour": "BLUE")", 0x05, 3, 10, 3, 0xF1},
        {R"("dbcs": true)", 0x09, 4, 8, 4, 0xF8},
        {R"("mandatoryEntry": true, "mandatoryFill": true)", 0x11, 5, 10, 5, 0x06},
        {R"("mixed": true)", 0x41, 7, 14, 7, 0x01},
        {R"("outlineLeft": true, "outlineUnder": true)", 0x81, 8, 12, 8, 0x09},
    };
    for (const Case& c : cases) {
        const FieldAttributes set =
            firstFieldAttributes(std::string(R"({"row": 1, "column": 1, "length": 4, "text": "ABCD", )") + c.attributes + "}");
        EXPECT_EQ(set.flags(), c.flags) << c.attributes;
        EXPECT_EQ(set.count(), c.count) << c.attributes;
        EXPECT_EQ(set.size(), c.size) << c.attributes;
        EXPECT_EQ(set.value(c.type), c.value) << c.attributes;
        for (unsigned type = 2; type < c.count; ++type) {
            if (type == c.type) continue;
            EXPECT_EQ(set.value(type), 0x00) << c.attributes << " type " << type;
        }
    }
}

TEST(OutlineBits, BoxStaysOtherBitsAreKeptAlone) {
    EXPECT_EQ(outlineBits(0x0F), 0x0F);
    EXPECT_EQ(outlineBits(0x05), 0x05);
    EXPECT_EQ(outlineBits(0x35), 0x05);
}

// Two fields of equal attributes share one set; the default set is found again as well.
TEST_F(FieldTables, EqualSetsAreHeldOnce) {
    const Gex_Map& m = wideMap(R"({"row": 1, "column": 1, "length": 2, "text": "AB", "protected": true},)"
                               R"( {"row": 2, "column": 1, "length": 2, "text": "CD", "protected": true})");
    const Gex_Device device(Dev6812_2);
    MapDefinition definition(m, device);
    const Gex_MapField& first = *objectOf<Gex_MapField>(m.fields.first);
    const Gex_MapField& second = *objectOf<Gex_MapField>(m.fields.first->next);
    EXPECT_EQ(definition.attributesFor(first), definition.attributesFor(second));
    EXPECT_EQ(definition.defaultAttributes(), definition.defaultAttributes());
    EXPECT_NE(definition.defaultAttributes(), definition.attributesFor(first));
}

// A variable of 20 bytes, then one of three occurrences of 10 bytes: the I/O area holds each
// occurrence behind 31 adjunct bytes, after a header of 112.
TEST_F(FieldTables, OccurrencesLieBehindTheVariablesBefore) {
    const Gex_Map& m = wideMap(R"({"row": 1, "column": 1, "length": 20, "variable": {"name": "FIRST"}},)"
                               R"( {"row": 2, "column": 1, "length": 10, "variable": {"name": "ARRAY", "occurrence": 1}},)"
                               R"( {"row": 2, "column": 20, "length": 10, "variable": {"name": "ARRAY", "occurrence": 2}},)"
                               R"( {"row": 2, "column": 40, "length": 10, "variable": {"name": "ARRAY", "occurrence": 3}})");
    const Gex_Device device(Dev6812_2);
    MapDefinition definition(m, device);
    const auto& descriptors = definition.fieldTable().descriptors();
    ASSERT_EQ(descriptors.size(), 4u);
    const std::uint16_t expectedIo[] = {112, 163, 204, 245};
    const std::uint16_t expectedEdit[] = {10, 118, 118, 118};
    // The attribute byte one position before the data: row 1, column 1 holds FIRST's.
    const std::uint16_t expectedScreen[] = {0, 80, 99, 119};
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        EXPECT_EQ(descriptors[i]->ioOffset(), expectedIo[i]) << i;
        EXPECT_EQ(descriptors[i]->editOffset(), expectedEdit[i]) << i;
        EXPECT_EQ(descriptors[i]->screenOffset(), expectedScreen[i]) << i;
    }
}

// A variable without a 4GL name has no entry in the edit table: the named variable after it
// finds the first entry, and the unnamed one is no field-table entry.
TEST_F(FieldTables, EditEntryCountsNamedVariablesOnly) {
    const Gex_Map& m = wideMap(R"({"row": 1, "column": 1, "length": 4, "variable": {"name": ""}},)"
                               R"( {"row": 1, "column": 10, "length": 4, "variable": {"name": "NAMED"}})");
    const Gex_Device device(Dev6812_2);
    MapDefinition definition(m, device);
    const auto& descriptors = definition.fieldTable().descriptors();
    ASSERT_EQ(descriptors.size(), 1u);
    EXPECT_EQ(descriptors[0]->editOffset(), 10u);
    EXPECT_EQ(descriptors[0]->ioOffset(), 112u);
}

// Only an initial text that holds more than blanks gets an order list.
TEST_F(FieldTables, InitialTextOfBlanksGetsNoOrders) {
    const Gex_Map& m = wideMap(R"({"row": 1, "column": 1, "length": 4, "text": "    ", "variable": {"name": "BLANKS"}},)"
                               R"( {"row": 2, "column": 1, "length": 4, "text": "AB", "variable": {"name": "TEXT"}})");
    const Gex_Device device(Dev6812_2);
    MapDefinition definition(m, device);
    const auto& descriptors = definition.fieldTable().descriptors();
    ASSERT_EQ(descriptors.size(), 2u);
    EXPECT_EQ(descriptors[0]->orders(), nullptr);
    EXPECT_NE(descriptors[1]->orders(), nullptr);
}
}  // namespace
