// The group descriptor and the map directory: one device entry per device block, one directory
// entry per map and device width, one edit table per map, the flags of print and double-byte
// devices, the group's areas, and the image's layout rules.
#include <gtest/gtest.h>

#include "formatmodule/format_module.h"
#include "model/map_group.h"
#include "tests/formatmodule/format_module_run.h"

namespace {
using namespace format_module;

class GroupDescriptors : public FormatModuleRun {
protected:
    // The image of the group G1 with those members, built as the RXMDS writer builds it.
    Bytes image(const std::string& members) {
        define(members);
        if (severeEnd()) throw std::runtime_error(messages().raw());
        const FormatModuleRaw module(*Gex_MapGroup::find("G1"));
        return slice(module.image(), 0, u32At(slice(module.image(), 8, 4), 0));
    }
    static std::uint32_t directory(const Bytes& bytes) { return u32At(bytes, 12); }
    static std::uint32_t directoryEntry(const Bytes& bytes, unsigned j) { return directory(bytes) + 4 + 24 * j; }
};

// Two terminal models of 80 columns and one of 132, one map for all three: two directory
// entries sharing the map's edit table; the second 80-column block holds no definition.
TEST_F(GroupDescriptors, OneEntryPerMapAndDeviceWidth) {
    const Bytes bytes = image(mapJson("M1", kNameConstant, "", R"("6812-2", "6812-3", "6812-5")") + ", " + kGroup);
    EXPECT_EQ(u16At(bytes, 16), 3u);
    ASSERT_EQ(u16At(bytes, directory(bytes)), 2u);
    EXPECT_EQ(u16At(bytes, directoryEntry(bytes, 0) + 10), 80u);
    EXPECT_EQ(u16At(bytes, directoryEntry(bytes, 1) + 10), 132u);
    EXPECT_EQ(u32At(bytes, directoryEntry(bytes, 0) + 20), u32At(bytes, directoryEntry(bytes, 1) + 20));
    // The 6812-3's block is its 12-byte header alone.
    EXPECT_EQ(slice(bytes, 52 + 16, 2), ebcdic("A6"));
    EXPECT_EQ(u16At(bytes, 52 + 16 + 2), 12u);
    // The entries point at the blocks of the first device of each width.
    EXPECT_EQ(u32At(bytes, directoryEntry(bytes, 0) + 16), u32At(bytes, 52 + 4));
    EXPECT_EQ(u32At(bytes, directoryEntry(bytes, 1) + 16), u32At(bytes, 52 + 32 + 4));
}

// A map on a print device is flagged X'80', one on a double-byte device X'40'.
TEST_F(GroupDescriptors, DeviceKindFlags) {
    const Bytes bytes = image(mapJson("M1", kNameConstant, "", R"("6841D")") + ", " +
                              mapJson("P1", kNameConstant, "", R"("PRINTER")") + ", " + kGroup);
    ASSERT_EQ(u16At(bytes, directory(bytes)), 2u);
    // Device-table order: PRINTER (19) before 6841D (22).
    EXPECT_EQ(slice(bytes, directoryEntry(bytes, 0), 8), ebcdic("P1      "));
    EXPECT_EQ(bytes[directoryEntry(bytes, 0) + 8], 0x80);
    EXPECT_EQ(slice(bytes, directoryEntry(bytes, 1), 8), ebcdic("M1      "));
    EXPECT_EQ(bytes[directoryEntry(bytes, 1) + 8], 0x40);
    // The print map's edit table says so.
    EXPECT_EQ(bytes[u32At(bytes, directoryEntry(bytes, 0) + 20) + 8], 0xD7);
}

// The group's area on a device, else the whole device.
TEST_F(GroupDescriptors, AreaOfTheGroupOrTheWholeDevice) {
    const std::string group =
        R"({"mapGroup": {"name": "G1", "areas": [{"device": "6812-5", "startRow": 5, "startCol": 3, "rows": 10, "cols": 60}]}})";
    const Bytes bytes = image(mapJson("M1", kNameConstant, "", R"("6812-2", "6812-5")") + ", " + group);
    EXPECT_EQ(slice(bytes, 52 + 8, 8), (Bytes{0x00, 0x01, 0x00, 0x18, 0x00, 0x01, 0x00, 0x50}));
    EXPECT_EQ(slice(bytes, 68 + 8, 8), (Bytes{0x00, 0x05, 0x00, 0x0E, 0x00, 0x03, 0x00, 0x3E}));
}

// A group's name fills the 8 bytes of its field (a longer one is refused by the reader).
TEST_F(GroupDescriptors, GroupNameFillsItsEightBytes) {
    define(R"({"map": {"name": "M1", "group": "GROUPNA8", "rows": 2, "cols": 10, "startRow": 1,)"
           R"( "startCol": 1, "devices": ["6812-2"], "fields": [)" +
           kNameConstant + R"(]}}, {"mapGroup": {"name": "GROUPNA8"}})");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const FormatModuleRaw module(*Gex_MapGroup::find("GROUPNA8"));
    EXPECT_EQ(slice(module.image(), 0, 8), ebcdic("GROUPNA8"));
}

// Three edit tables of 2 mod 4 bytes each: the first device block still starts at a multiple
// of 4. The buffer is a fifth larger than the computed size.
TEST_F(GroupDescriptors, BlocksStartAlignedInABufferWithMargin) {
    define(mapJson("M1", kNameConstant) + ", " + mapJson("M2", kNameConstant) + ", " + mapJson("M3", kNameConstant) + ", " +
           kGroup);
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const FormatModuleRaw module(*Gex_MapGroup::find("G1"));
    const Bytes bytes = slice(module.image(), 0, module.image().size());
    EXPECT_EQ(u32At(bytes, 56) % 4, 0u);
    EXPECT_EQ(u32At(bytes, 12), 68u);
    // The directory's three entries end at 68 + 4 + 72 = 144, where the first edit table starts.
    EXPECT_EQ(u32At(bytes, directoryEntry(bytes, 0) + 20), 144u);
}

// The image of the single map worked out by hand takes 316 bytes, its buffer 316 + 63.
TEST_F(GroupDescriptors, BufferIsAFifthLargerThanTheImage) {
    define(mapJson("M1", kNameConstant + ", " + kVariableV1) + ", " + kGroup);
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const FormatModuleRaw module(*Gex_MapGroup::find("G1"));
    EXPECT_EQ(u32At(slice(module.image(), 0, 12), 8), 316u);
    EXPECT_EQ(module.image().size(), 379u);
}

// A store that would pass the end of the image is reported, naming the group, and not made.
TEST_F(GroupDescriptors, StorePastTheEndIsReported) {
    define(mapJson("M1", kNameConstant) + ", " + kGroup);
    FormatImage image(4, "G1");
    const std::string reported = messages().severe([&] { image.putU32(2, 1, "image length"); });
    EXPECT_NE(reported.find("ZQNMOFMT"), std::string::npos) << reported;
    EXPECT_NE(reported.find("G1"), std::string::npos) << reported;
    EXPECT_EQ(slice(image, 0, 4), Bytes(4, 0x00));
}

// A number is stored whole up to the largest its field holds; one more is reported, naming the
// group and the field, and nothing is stored.
TEST_F(GroupDescriptors, NumberPastItsFieldIsReported) {
    struct Case {
        unsigned width;
        std::uint64_t value;
        Bytes stored;  // empty: refused
    };
    const Case cases[] = {
        {1, 255, {0xFF}},
        {1, 256, {}},
        {2, 65535, {0xFF, 0xFF}},
        {2, 65536, {}},
        {4, 0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}},
        {4, 0x100000000u, {}},
    };
    define(mapJson("M1", kNameConstant) + ", " + kGroup);
    for (const Case& c : cases) {
        FormatImage image(4, "G1");
        auto store = [&] {
            if (c.width == 1) image.putU8(0, c.value, "count of a skip order");
            if (c.width == 2) image.putU16(0, c.value, "count of a skip order");
            if (c.width == 4) image.putU32(0, c.value, "count of a skip order");
        };
        if (!c.stored.empty()) {
            store();
            EXPECT_EQ(slice(image, 0, c.width), c.stored) << c.value;
            continue;
        }
        const std::string reported = messages().severe(store);
        // Message 110 with the group, the place (none here), the field, the value and its bits.
        EXPECT_NE(reported.find(" 110, G1 its blocks count of a skip order " + std::to_string(c.value) + " " +
                                std::to_string(8 * c.width)),
                  std::string::npos)
            << reported;
        EXPECT_EQ(slice(image, 0, 4), Bytes(4, 0x00)) << c.value;
    }
}
}  // namespace
