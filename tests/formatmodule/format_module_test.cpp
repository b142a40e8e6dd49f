// The format module image of a map group and its file: the blocks in their order and places,
// the alignment gaps, the module and file names, and which groups and targets get one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formatmodule/format_module.h"
#include "model/map_group.h"
#include "services/task_set.h"
#include "tests/formatmodule/format_module_run.h"

namespace {
using namespace format_module;

class FormatModuleFile : public FormatModuleRun {};

// Message 22 with the format module's and the group's names (without the message catalogue).
const std::string kWritten = "0WNQ.CG.000.e 22, G1FM G1";

// One terminal map M1 of the group G1 on RXMDS, worked out by hand from the layout of the
// blocks: the constant NAME leads, the variable V1 has the one field-table entry.
TEST_F(FormatModuleFile, ImageOfOneTerminalMapLiesAsLaidOut) {
    define(mapJson("M1", kNameConstant + ", " + kVariableV1) + ", " + kGroup, "G1");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const Bytes image = fileBytes("G1FM.FMT");
    ASSERT_EQ(image.size(), 316u);

    // Group descriptor: name, length, directory, one device entry, option byte, stamp.
    EXPECT_EQ(slice(image, 0, 8), ebcdic("G1      "));
    EXPECT_EQ(u32At(image, 8), 0x13Cu);
    EXPECT_EQ(u32At(image, 12), 0x44u);
    EXPECT_EQ(u16At(image, 16), 1u);
    EXPECT_EQ(image[18], 0x00);
    EXPECT_EQ(image[19], 0x01);
    EXPECT_EQ(slice(image, 20, 8), ebcdic(taskSet.genClockDate.str()));
    EXPECT_EQ(slice(image, 28, 8), ebcdic(taskSet.genClockTime.str()));
    EXPECT_EQ(slice(image, 36, 16), ebcdic("V1              "));
    EXPECT_EQ(slice(image, 52, 16),
              (Bytes{0xC1, 0xF5, 0x00, 0x64, 0x00, 0x00, 0x00, 0xD8, 0x00, 0x01, 0x00, 0x18, 0x00, 0x01, 0x00, 0x50}));

    // Map directory: one entry, pointing at the trailer, the device block and the edit table.
    EXPECT_EQ(slice(image, 68, 4), (Bytes{0x00, 0x01, 0x00, 0x00}));
    EXPECT_EQ(slice(image, 72, 24), (ebcdic("M1      ") + Bytes{0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x01, 0x10,
                                                                 0x00, 0x00, 0x00, 0xD8, 0x00, 0x00, 0x00, 0x60}));

    // Edit table: one entry, a terminal map; V1's lengths and type.
    EXPECT_EQ(slice(image, 96, 10), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xE3, 0x00}));
    EXPECT_EQ(slice(image, 106, 2), ebcdic("V1"));
    EXPECT_EQ(u16At(image, 106 + 34), 4u);
    EXPECT_EQ(u16At(image, 106 + 36), 4u);
    EXPECT_EQ(image[106 + 42], 0xC3);

    // Device block: the device's size and the whole device as the area.
    EXPECT_EQ(slice(image, 216, 12), (Bytes{0x00, 0x18, 0x00, 0x50, 0x00, 0x01, 0x00, 0x18, 0x00, 0x01, 0x00, 0x50}));
    // The attribute sets of NAME (protected) and V1, the leading orders of NAME, the field table.
    EXPECT_EQ(slice(image, 228, 5), (Bytes{0x00, 0x00, 0x01, 0x01, 0x20}));
    EXPECT_EQ(slice(image, 234, 5), (Bytes{0x00, 0x00, 0x01, 0x01, 0x00}));
    EXPECT_EQ(slice(image, 240, 10), (Bytes{0x01, 0x00, 0x0C, 0x05, 0x04}) + ebcdic("NAME") + Bytes{0x00});
    // V1's attribute byte at row 1, column 6 of the 80-column device: screen position 5.
    EXPECT_EQ(slice(image, 252, 18), (Bytes{0x00, 0x01, 0x00, 0x0E, 0x00, 0x05, 0x00, 0x12, 0x00, 0x70, 0x00, 0x0A,
                                            0x00, 0x04, 0x00, 0x00, 0x00, 0x01}));
    // The trailer: position, size, field table, no cursor, the three C's ... and the leading orders.
    EXPECT_EQ(slice(image, 272, 18), (Bytes{0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x0A, 0x00, 0x24,
                                            0xFF, 0xFF, 0x00, 0xC3, 0xC3, 0xC3}));
    EXPECT_EQ(slice(image, 314, 2), (Bytes{0x00, 0x18}));

    // The gaps that alignment leaves are X'00'.
    for (std::size_t gap : {214u, 215u, 233u, 239u, 250u, 251u, 270u, 271u}) EXPECT_EQ(image[gap], 0x00) << gap;
    EXPECT_EQ(messages().lines(), std::vector<std::string>{kWritten});
}

// The options that the run-time needs show in byte 19, X'01' always.
TEST_F(FormatModuleFile, OptionByteCarriesTheRunOptions) {
    struct Case {
        const char* options;
        unsigned char expected;
    };
    const Case cases[] = {
        {"", 0x01},
        {R"("leftJustify": true, )", 0x09},
        {R"("useSetFull": true, )", 0x05},
        {R"("useNullFill": true, )", 0x03},
        {R"("leftJustify": true, "useSetFull": true, "useNullFill": true, )", 0x0F},
    };
    for (const Case& c : cases) {
        define(mapJson("M1", kNameConstant) + ", " + kGroup, "G1", "RXMDS", c.options);
        const Bytes image = fileBytes("G1FM.FMT");
        ASSERT_GT(image.size(), 19u) << c.options << messages().raw();
        EXPECT_EQ(image[19], c.expected) << c.options;
    }
}

// The module name is 8 characters, cut or padded; the file name keeps the whole name.
TEST_F(FormatModuleFile, ModuleNameIsCutAndFileNameIsNot) {
    struct Case {
        const char* group;
        const char* target;
        const char* moduleName;
        const char* file;
    };
    const Case cases[] = {
        {"PAY", "RXMDS", "PAYFM   ", "PAYFM.FMT"},
        {"PAYROLL", "RXMDS", "PAYROLLF", "PAYROLLFM.FMT"},
        {"PAY", "HXATXMR", "PAYFM   ", "PAYFM.FMT"},
        {"PAY", "DKWTXMR", "PAYFM   ", "PAYFM.OBJ"},
    };
    for (const Case& c : cases) {
        define(R"({"map": {"name": "M1", "group": ")" + std::string(c.group) +
                   R"(", "rows": 2, "cols": 10, "startRow": 1, "startCol": 1, "devices": ["6812-2"], "fields": [)" +
                   kNameConstant + R"(]}}, {"mapGroup": {"name": ")" + c.group + "\"}}",
               "", c.target);
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const FormatModuleRaw module(*Gex_MapGroup::find(c.group));
        EXPECT_EQ(module.moduleName(), c.moduleName) << c.group << " " << c.target;
        EXPECT_EQ(module.filePath(), out() / c.file) << c.group << " " << c.target;
    }
}

// Only groups with terminal maps get a format module, and none on the batch targets that have
// no terminal.
TEST_F(FormatModuleFile, WrittenForTerminalMapsOnTargetsWithATerminal) {
    struct Case {
        const char* target;
        bool printMapOnly;
        bool written;
    };
    const Case cases[] = {
        {"RXMDS", false, true},
        {"RXMDS", true, false},
        {"HXABATCH", false, false},
        {"HXBBATCH", false, false},
        {"ZVBATCH", false, false},
    };
    for (const Case& c : cases) {
        const std::string map =
            c.printMapOnly ? mapJson("M1", kNameConstant, "", R"("PRINTER")") : mapJson("M1", kNameConstant);
        std::filesystem::remove(out() / "G1FM.FMT");
        define(map + ", " + kGroup, "G1", c.target);
        ASSERT_FALSE(severeEnd()) << messages().raw();
        EXPECT_EQ(std::filesystem::exists(out() / "G1FM.FMT"), c.written) << c.target;
        EXPECT_EQ(messages().raw().find(kWritten) != std::string::npos, c.written) << c.target << messages().raw();
    }
}

// Two devices get two blocks in device-table order, whatever the order in which the maps list
// them; the image length is the end of the last block.
TEST_F(FormatModuleFile, DevicesGetBlocksInDeviceTableOrder) {
    define(mapJson("M1", kNameConstant, "", R"("6812-5")") + ", " + mapJson("M2", kNameConstant) + ", " + kGroup, "G1");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const Bytes image = fileBytes("G1FM.FMT");
    ASSERT_GT(image.size(), 84u);
    EXPECT_EQ(u16At(image, 16), 2u);
    // 6812-2 (A5) comes before 6812-5 (A8) in the device table.
    EXPECT_EQ(slice(image, 52, 2), ebcdic("A5"));
    EXPECT_EQ(slice(image, 68, 2), ebcdic("A8"));
    const std::uint32_t lastBlock = u32At(image, 68 + 4);
    EXPECT_EQ(lastBlock % 4, 0u);
    EXPECT_EQ(u32At(image, 8), lastBlock + u16At(image, 68 + 2));
    EXPECT_EQ(image.size(), u32At(image, 8));
}
}  // namespace
