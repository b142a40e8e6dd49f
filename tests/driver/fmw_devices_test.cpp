/*
 * Builds FmwDevice objects from device entries in a caller image and checks their order, settings,
 * removal and trace dump. Each test lays out its entries with devices(), calls install(), and
 * passes the first entry's address to buildAll(). The objects go into the static
 * FmwDevice::list_pAll, which the base fixture empties after each test.
 */
#include "driver/fmw_devices.h"

#include "tests/driver/control_list_fixture.h"

namespace {
struct DeviceSpec { unsigned eattr; unsigned kind; const char* options; };

class Devices : public ControlListRun {
protected:
    // Call this before install(), since entries added later are not in the installed image. Empty
    // options are stored as a null address.
    std::uint32_t devices(const std::vector<DeviceSpec>& specs) {
        return list(specs.size(), deviceLayout(), [&](std::size_t i, LaidOutRecord& e) {
            e.set("eattr", specs[i].eattr);
            e.set("device", specs[i].kind);
            e.set("options", text(specs[i].options));
        });
    }

    // Gives one "kind:options" text per device in list order, such as "5:FIRST5".
    static std::vector<std::string> listed() {
        std::vector<std::string> result;
        for (FmwDevice* d : objects<FmwDevice>(FmwDevice::list_pAll)) {
            result.push_back(std::to_string(d->deviceKind()) + ":" + d->options().str());
        }
        return result;
    }
};

TEST_F(Devices, AreListedByKindAndEqualKindsInTheirOrder) {
    // Kinds 5, 2, 5, 1 must come out as 1, 2, 5, 5, with FIRST5 still ahead of SECOND5.
    std::uint32_t first = devices({{1, 5, "FIRST5"}, {2, 2, "TWO"}, {3, 5, "SECOND5"}, {1, 1, "ONE"}});
    install();
    FmwDevice::buildAll(first);
    EXPECT_EQ(listed(), (std::vector<std::string>{"1:ONE", "2:TWO", "5:FIRST5", "5:SECOND5"}));
    EXPECT_EQ(FmwDevice::list_pAll.count, 4);
}

TEST_F(Devices, KindsCompareUnsigned) {
    // As a signed byte 200 would be -56 and sort before 0.
    std::uint32_t first = devices({{1, 200, "HIGH"}, {1, 0, "ZERO"}, {1, 23, "LAST"}, {1, 19, "PRINTER"}});
    install();
    FmwDevice::buildAll(first);
    EXPECT_EQ(listed(), (std::vector<std::string>{"0:ZERO", "19:PRINTER", "23:LAST", "200:HIGH"}));
}

TEST_F(Devices, KeepTheirEntrysSettings) {
    // The second entry has kind 0x100, which is kept as 0 and so sorts ahead of 19. Its eattr
    // 0x102 has the low byte 2 and reads as EattrNO.
    std::uint32_t first = devices({{3, 19, "TYPE=6831,FEAT=IGNORE"}, {0x102, 0x100, ""}});
    install();
    FmwDevice::buildAll(first);
    auto* low = objectOf<FmwDevice>(FmwDevice::list_pAll.first);
    EXPECT_EQ(low->deviceKind(), 0);  // low byte of 0x100
    EXPECT_EQ(low->eattr(), EattrNO);
    EXPECT_EQ(low->options(), "");
    auto* printer = objectOf<FmwDevice>(FmwDevice::list_pAll.last);
    // The printer is last in the list but still refers to the first entry of the image.
    EXPECT_EQ(printer->entryAddress(), first);
    EXPECT_EQ(printer->eattr(), EattrNCD);
    EXPECT_EQ(printer->options(), "TYPE=6831,FEAT=IGNORE");
}

TEST_F(Devices, DeleteAllEmptiesTheList) {
    std::uint32_t first = devices({{1, 5, "A"}, {1, 2, "B"}});
    install();
    FmwDevice::buildAll(first);
    FmwDevice::deleteAll();
    EXPECT_EQ(FmwDevice::list_pAll.count, 0);
    EXPECT_EQ(FmwDevice::list_pAll.first, nullptr);
    // A null address builds nothing, and nothing from the deleted list comes back.
    FmwDevice::buildAll(0);
    EXPECT_EQ(FmwDevice::list_pAll.count, 0);
}

TEST_F(Devices, AreDumpedFromTraceLevelFour) {
    std::uint32_t first = devices({{1, 19, "TYPE=6831"}});
    install();
    // Tracing must be on before buildAll(), which writes the dump.
    traceAt(4);
    FmwDevice::buildAll(first);
    const std::vector<std::string> expected = {
        "<CLDEV-A1>********FmwDevice::dump()********",
        "<CLDEV-A1>--> FmwEattr      (YES)",
        "<CLDEV-A1>--> device        (19)",
        "<CLDEV-A1>--> options       (TYPE=6831)",
    };
    EXPECT_EQ(traceLines(), expected);
}
}  // namespace
