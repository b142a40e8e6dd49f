// The device table: every terminal model, double-byte terminal and printer that a map can be
// laid out for, with its name, two-character code, kind and size. A `Gex_Device` stands for
// one row of the table; the devices the run uses are listed once each, in table order.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"

// The rows of the device table, in table order.
enum Enum_Device : unsigned char {
    Dev6812_2 = 0,
    Dev6821_2 = 1,
    Dev6811_1 = 2,
    Dev6821_4 = 3,
    Dev6812_1 = 4,
    Dev6812_3 = 5,
    Dev6812_4 = 6,
    Dev6812_5 = 7,
    Dev6812_1B = 8,
    Dev6812_2B = 9,
    Dev6812_3B = 10,
    Dev6812_4B = 11,
    Dev6812_5B = 12,
    DevAny_1D = 13,
    DevAny_2D = 14,
    DevAny_3D = 15,
    DevAny_4D = 16,
    DevAny_5D = 17,
    DevAny_D = 18,
    DevPrinter = 19,
    DevPrint_B = 20,
    Dev6831 = 21,
    Dev6841D = 22,
    Dev6841P = 23,
};

constexpr unsigned kDeviceCount = 24;

class Gex_Device {
public:
    // Lists the device in class_list unless a device of that kind is listed already; an
    // unlisted device is its creator's alone.
    explicit Gex_Device(Enum_Device device);
    Gex_Device(const Gex_Device&) = delete;
    Gex_Device& operator=(const Gex_Device&) = delete;
    // A listed device leaves the list with it.
    ~Gex_Device();

    Enum_Device device() const { return device_; }
    AString deviceName() const;
    AString deviceCode() const;
    std::uint32_t deviceRows() const;
    std::uint32_t deviceCols() const;
    ABoolean isPrintDevice() const;
    ABoolean isDbcsDevice() const;
    ABoolean isListed() const { return listNode_ != nullptr; }

    // The device table's row of a device kind, for checks made before the run has devices.
    static AString nameOf(Enum_Device device);
    static std::uint32_t rowsOf(Enum_Device device);
    static std::uint32_t colsOf(Enum_Device device);
    static ABoolean isPrinter(Enum_Device device);

    // Empties the list; the devices stay with their creators, unlisted (the start and the end
    // of a run).
    static void unlistAll();

    // The devices of the run, ascending by kind, one of each kind.
    static sequence class_list;

private:
    Enum_Device device_;
    seqnode* listNode_ = nullptr;
};
