// The device table's rows and the list of the devices a run uses.
#include "model/devices.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_context.h"

namespace {
// Each test gets its own run: run_ is built before the test body and destroyed after it, so
// devices declared in a body leave the list while the run still exists.
class DeviceTable : public ::testing::Test {
protected:
    // Gives the listed devices as table indexes in list order, so one comparison checks both which
    // devices are listed and how they are sorted.
    static std::vector<unsigned> listed() {
        std::vector<unsigned> kinds;
        for (const Gex_Device* device : objects<Gex_Device>(Gex_Device::class_list)) kinds.push_back(device->device());
        return kinds;
    }
    RunContext run_;
};
}  // namespace

TEST_F(DeviceTable, EveryRowAnswersItsNameCodeKindAndSize) {
    struct Row { const char* name; const char* code; bool printer; bool dbcs; unsigned rows; unsigned cols; };
    // A row's position is its kind's enum value, because the loop casts the index to Enum_Device.
    // Row 0 is 6812-2, row 7 is 6812-5, row 19 is PRINTER; a row inserted in the middle shifts all
    // kinds after it.
    const Row rows[] = {
        {"6812-2", "A5", false, false, 24, 80},   {"6821-2", "A1", false, false, 6, 40},
        {"6811-1", "A2", false, false, 12, 40},   {"6821-4", "A3", false, false, 16, 64},
        {"6812-1", "A4", false, false, 12, 80},   {"6812-3", "A6", false, false, 32, 80},
        {"6812-4", "A7", false, false, 43, 80},   {"6812-5", "A8", false, false, 27, 132},
        {"6812-1B", "B4", false, false, 12, 80},  {"6812-2B", "B5", false, false, 24, 80},
        {"6812-3B", "B6", false, false, 32, 80},  {"6812-4B", "B7", false, false, 43, 80},
        {"6812-5B", "B8", false, false, 27, 132}, {"ANY-1D", "D4", false, false, 12, 80},
        {"ANY-2D", "D5", false, false, 24, 80},   {"ANY-3D", "D6", false, false, 32, 80},
        {"ANY-4D", "D7", false, false, 43, 80},   {"ANY-5D", "D8", false, false, 27, 132},
        {"ANY-D", "D9", false, false, 255, 160},  {"PRINTER", "P1", true, false, 255, 132},
        {"PRINT-B", "Q1", true, false, 255, 132}, {"6831", "R1", true, false, 255, 132},
        {"6841D", "K5", false, true, 24, 80},     {"6841P", "V1", true, true, 255, 158},
    };
    // Stops the test here on a mismatch, so that the loop can't index past the end of rows.
    ASSERT_EQ(sizeof rows / sizeof rows[0], kDeviceCount);
    for (unsigned kind = 0; kind < kDeviceCount; ++kind) {
        Gex_Device device(static_cast<Enum_Device>(kind));
        EXPECT_EQ(device.deviceName(), rows[kind].name) << kind;
        EXPECT_EQ(device.deviceCode(), rows[kind].code) << kind;
        EXPECT_EQ(device.isPrintDevice(), rows[kind].printer) << kind;
        EXPECT_EQ(device.isDbcsDevice(), rows[kind].dbcs) << kind;
        EXPECT_EQ(device.deviceRows(), rows[kind].rows) << kind;
        EXPECT_EQ(device.deviceCols(), rows[kind].cols) << kind;
        // The converse does not hold: ANY-D also has 255 rows but is a display.
        if (device.isPrintDevice()) {
            EXPECT_EQ(device.deviceRows(), 255u) << kind;
        }
    }
}

TEST_F(DeviceTable, AreListedOnceEachInTableOrder) {
    // Created in the order 19, 0, 19, 7, yet listed as 0, 7, 19: the list sorts by table index and
    // takes just the first device of a kind, so a is listed and c is not.
    Gex_Device a(DevPrinter), b(Dev6812_2), c(DevPrinter), d(Dev6812_5);
    EXPECT_EQ(listed(), (std::vector<unsigned>{0, 7, 19}));
    EXPECT_TRUE(a.isListed());
    EXPECT_FALSE(c.isListed());
}

TEST_F(DeviceTable, ALeavingDeviceLeavesTheList) {
    Gex_Device kept(Dev6812_2);
    {
        Gex_Device gone(Dev6841P);
        // The inner block ends after this check, and destroying the device must take entry 23 out
        // again.
        EXPECT_EQ(listed(), (std::vector<unsigned>{0, 23}));
    }
    EXPECT_EQ(listed(), (std::vector<unsigned>{0}));
}

TEST(DeviceList, TheEndOfARunEmptiesItAndLeavesTheDevicesToTheirCreators) {
    Gex_Device* device = nullptr;
    {
        RunContext run;
        // Allocated on the heap so that it outlives the run; isListed is called on it after the
        // run has ended, which needs the object still alive.
        device = new Gex_Device(DevAny_D);
    }
    EXPECT_EQ(Gex_Device::class_list.count, 0);
    EXPECT_FALSE(device->isListed());
    // The device is no longer in the list, so its destructor must cope with that and leave the
    // count at 0.
    delete device;
    EXPECT_EQ(Gex_Device::class_list.count, 0);
}
