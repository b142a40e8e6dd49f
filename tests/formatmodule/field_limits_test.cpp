// The 16-bit numbers of a format module at their limit: a value that fits is written, one that
// does not is message 110 naming the map group, the map (or the device whose maps the block
// holds) and the field, and no file is left on any of the three file forms (raw image, object
// deck, PC object module).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formatmodule/device_blocks.h"
#include "model/devices.h"
#include "tests/formatmodule/format_module_run.h"

namespace {
using namespace format_module;

// One named variable field: its attribute byte at the position, `length` bytes of data behind it.
std::string variableField(unsigned row, unsigned column, unsigned length, const std::string& name,
                          unsigned occurrence) {
    return R"({"row": )" + std::to_string(row) + R"(, "column": )" + std::to_string(column) + R"(, "length": )" +
           std::to_string(length) + R"(, "variable": {"name": ")" + name + R"(", "occurrence": )" +
           std::to_string(occurrence) + "}}";
}

// Fields placed one behind the other from row `row`, column 1 of a map `cols` wide; a field that
// would not end in its row starts the next one. Each field is given as (variable, occurrence,
// length).
struct MapField {
    std::string name;
    unsigned occurrence;
    unsigned length;
};
std::string fieldsInRows(const std::vector<MapField>& wanted, unsigned cols, unsigned row = 1) {
    std::string fields;
    unsigned column = 1;
    for (const MapField& field : wanted) {
        if (column + field.length > cols && field.length < cols) {
            ++row;
            column = 1;
        }
        if (!fields.empty()) fields += ", ";
        fields += variableField(row, column, field.length, field.name, field.occurrence);
        const unsigned end = (row - 1) * cols + column - 1 + field.length + 1;
        row = end / cols + 1;
        column = end % cols + 1;
    }
    return fields;
}

// n one-byte occurrences of the variable V.
std::vector<MapField> occurrencesOfV(unsigned n) {
    std::vector<MapField> fields;
    for (unsigned k = 1; k <= n; ++k) fields.push_back({"V", k, 1});
    return fields;
}

// A 24 x 80 map for the 6812-2 with one field per variable V1 ... Vn, each of one byte.
std::string mapOfVariables(const std::string& name, unsigned n) {
    std::vector<MapField> fields;
    for (unsigned k = 1; k <= n; ++k) fields.push_back({"V" + std::to_string(k), 0, 1});
    return mapJson(name, fieldsInRows(fields, 80), "", R"("6812-2")", 24, 80);
}

// The group G1 of seven 24 x 80 maps, each with one variable of one-byte occurrences: six of 664
// and one of `last`. A map definition of n entries (n even) takes 56 + 14n bytes (an attribute
// set of 6 bytes aligned to 8, the field table of 4 + 14n bytes, the trailer of 44), one of n
// odd 58 + 14n; the device block holds 12 bytes and the seven definitions. With `last` 668 it
// is 12 + 7 x 56 + 14 x 4652 = 65,532 bytes, with 669 it is 65,548.
std::string sevenMaps(unsigned last) {
    std::string members;
    for (unsigned m = 1; m <= 7; ++m)
        members += mapJson("M" + std::to_string(m), fieldsInRows(occurrencesOfV(m == 7 ? last : 664), 80), "",
                           R"("6812-2")", 24, 80) +
                   ", ";
    return members + kGroup;
}

// One 255 x 160 map for the ANY-D: V1 with 2000 one-byte occurrences, then V2 with two of
// `length` bytes. The data of V2's second occurrence lie at 112 + 2000 x (1 + 31) + (length + 31)
// in the I/O area: 65,535 for a length of 1392, 65,536 for 1393.
std::string ioAreaMap(unsigned length) {
    std::vector<MapField> fields;
    for (unsigned k = 1; k <= 2000; ++k) fields.push_back({"V1", k, 1});
    fields.push_back({"V2", 1, length});
    fields.push_back({"V2", 2, length});
    return mapJson("M1", fieldsInRows(fields, 160), "", R"("ANY-D")", 255, 160) + ", " + kGroup;
}

class FieldLimits : public FormatModuleRun {};

TEST_F(FieldLimits, ValuesUpToTheirFieldAreWrittenAndLargerOnesRefused) {
    struct Case {
        const char* what;
        std::string members;
        const char* target;
        const char* file;
        // Empty: the module is written; otherwise the inserts of message 110.
        const char* refusal;
    };
    // The inserts of message 110: the group, the place, the field, the value and the field's bits.
    const char* const block = "G1 the maps of device 6812-2 device block length 65548 16";
    const char* const io = "G1 map M1 I/O offset of a field 65536 16";
    const char* const edit = "G1 map M1 edit offset of a field 65566 16";
    const Case cases[] = {
        {"device block of 65,532 bytes", sevenMaps(668), "RXMDS", "G1FM.FMT", ""},
        {"device block of 65,532 bytes", sevenMaps(668), "HXATXMR", "G1FM.FMT", ""},
        {"device block of 65,532 bytes", sevenMaps(668), "DKWTXMR", "G1FM.OBJ", ""},
        {"device block of 65,548 bytes", sevenMaps(669), "RXMDS", "G1FM.FMT", block},
        {"device block of 65,548 bytes", sevenMaps(669), "HXATXMR", "G1FM.FMT", block},
        {"device block of 65,548 bytes", sevenMaps(669), "DKWTXMR", "G1FM.OBJ", block},
        {"I/O offset 65,535", ioAreaMap(1392), "RXMDS", "G1FM.FMT", ""},
        {"I/O offset 65,535", ioAreaMap(1392), "HXATXMR", "G1FM.FMT", ""},
        {"I/O offset 65,536", ioAreaMap(1393), "RXMDS", "G1FM.FMT", io},
        {"I/O offset 65,536", ioAreaMap(1393), "DKWTXMR", "G1FM.OBJ", io},
        // The 607th entry of an edit table lies at 607 x 108 - 98 = 65,458, the 608th at 65,566.
        {"edit entry at 65,458", mapOfVariables("M1", 607) + ", " + kGroup, "RXMDS", "G1FM.FMT", ""},
        {"edit entry at 65,566", mapOfVariables("M1", 608) + ", " + kGroup, "RXMDS", "G1FM.FMT", edit},
        {"edit entry at 65,566", mapOfVariables("M1", 608) + ", " + kGroup, "HXATXMR", "G1FM.FMT", edit},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.what) + " on " + c.target;
        std::filesystem::remove(out() / c.file);
        define(c.members, "G1", c.target, R"("cobolVendor": "MF", )");
        if (*c.refusal == '\0') {
            EXPECT_FALSE(severeEnd()) << label << messages().raw();
            EXPECT_TRUE(std::filesystem::exists(out() / c.file)) << label;
            continue;
        }
        EXPECT_TRUE(severeEnd()) << label;
        EXPECT_NE(messages().raw().find(" 110, " + std::string(c.refusal)), std::string::npos) << label << messages().raw();
        EXPECT_EQ(messages().raw().find(" 62,"), std::string::npos) << label << messages().raw();
        EXPECT_FALSE(std::filesystem::exists(out() / c.file)) << label;
        EXPECT_EQ(messages().raw().find(" 22,"), std::string::npos) << label << messages().raw();
    }
}

// The block length just below the limit is stored whole in the group descriptor's entry, and
// the data of V2's second occurrence are stored at 65,535.
TEST_F(FieldLimits, ValuesAtTheLimitAreStoredWhole) {
    define(sevenMaps(668), "G1");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    EXPECT_EQ(u16At(fileBytes("G1FM.FMT"), 52 + 2), 65532u);

    define(ioAreaMap(1392));
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const Gex_Device device(DevAny_D);
    const MapDefinition definition(map("M1"), device);
    EXPECT_EQ(definition.fieldTable().descriptors().back()->ioOffset(), 65535u);
}
}  // namespace
