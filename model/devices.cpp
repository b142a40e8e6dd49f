/*
 * Answers questions about device kinds from a constant table and keeps a sorted list of the
 * devices in use. Constructing a device first checks its kind against the table, then links it
 * into the shared class_list unless that kind is there already. Instance getters rely on that
 * check and index the table directly, while the static lookups check the kind on each call. A
 * device's listNode_ ties it to the list, and both the destructor and unlistAll keep the two in
 * step.
 */
#include "model/devices.h"

#include "services/condition.h"
#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNMBDEV", "A0");

struct DeviceRow {
    const char* name;
    const char* code;
    bool printer;
    bool dbcs;
    std::uint32_t rows;
    std::uint32_t cols;
};

// The position of a row is its Enum_Device value, so rows and enumerators must be added or moved
// together: row 13 is "ANY-1D" because DevAny_1D is 13.
const DeviceRow kDeviceTable[kDeviceCount] = {
    {"6812-2", "A5", false, false, 24, 80},     {"6821-2", "A1", false, false, 6, 40},
    {"6811-1", "A2", false, false, 12, 40},     {"6821-4", "A3", false, false, 16, 64},
    {"6812-1", "A4", false, false, 12, 80},     {"6812-3", "A6", false, false, 32, 80},
    {"6812-4", "A7", false, false, 43, 80},     {"6812-5", "A8", false, false, 27, 132},
    {"6812-1B", "B4", false, false, 12, 80},    {"6812-2B", "B5", false, false, 24, 80},
    {"6812-3B", "B6", false, false, 32, 80},    {"6812-4B", "B7", false, false, 43, 80},
    {"6812-5B", "B8", false, false, 27, 132},   {"ANY-1D", "D4", false, false, 12, 80},
    {"ANY-2D", "D5", false, false, 24, 80},     {"ANY-3D", "D6", false, false, 32, 80},
    {"ANY-4D", "D7", false, false, 43, 80},     {"ANY-5D", "D8", false, false, 27, 132},
    {"ANY-D", "D9", false, false, 255, 160},    {"PRINTER", "P1", true, false, 255, 132},
    {"PRINT-B", "Q1", true, false, 255, 132},   {"6831", "R1", true, false, 255, 132},
    {"6841D", "K5", false, true, 24, 80},       {"6841P", "V1", true, true, 255, 158},
};

const DeviceRow& rowOf(Enum_Device device) {
    // The last valid kind is 23; 24 is the first one refused.
    if (device >= kDeviceCount)
        internalError(module, __LINE__, AString("Device kind ") + AString(unsigned(device)) + " is not in the device table");
    return kDeviceTable[device];
}
}  // namespace

sequence Gex_Device::class_list{};

namespace {
RunStep devicesForRun(&Gex_Device::unlistAll);
}  // namespace

Gex_Device::Gex_Device(Enum_Device device) : device_(device) {
    static_cast<void>(rowOf(device));  // a kind outside the table is refused
    seqnode* greater = class_list.first;
    for (; greater; greater = greater->next) {
        const Enum_Device listed = objectOf<Gex_Device>(greater)->device_;
        // A duplicate returns with listNode_ still null, and is not listed later even if the
        // listed device goes away.
        if (listed == device_) return;
        if (listed > device_) break;
    }
    listNode_ = new ObjectNode<Gex_Device>(this);
    // With kinds 2 and 7 listed, 5 stops at 7 and goes in before it; a kind above all others goes
    // last.
    if (greater)
        class_list.addAsPrevious(listNode_, greater);
    else
        class_list.addAsLast(listNode_);
}

Gex_Device::~Gex_Device() {
    if (listNode_ == nullptr) return;
    class_list.unlinkNode(listNode_);
    delete listNode_;
}

AString Gex_Device::deviceName() const { return kDeviceTable[device_].name; }
AString Gex_Device::deviceCode() const { return kDeviceTable[device_].code; }
std::uint32_t Gex_Device::deviceRows() const { return kDeviceTable[device_].rows; }
std::uint32_t Gex_Device::deviceCols() const { return kDeviceTable[device_].cols; }
ABoolean Gex_Device::isPrintDevice() const { return kDeviceTable[device_].printer; }
ABoolean Gex_Device::isDbcsDevice() const { return kDeviceTable[device_].dbcs; }

AString Gex_Device::nameOf(Enum_Device device) { return rowOf(device).name; }
std::uint32_t Gex_Device::rowsOf(Enum_Device device) { return rowOf(device).rows; }
std::uint32_t Gex_Device::colsOf(Enum_Device device) { return rowOf(device).cols; }
ABoolean Gex_Device::isPrinter(Enum_Device device) { return rowOf(device).printer; }

void Gex_Device::unlistAll() {
    // The pointers are cleared before the nodes are deleted; otherwise a device destroyed later
    // would unlink and delete its node a second time.
    for (Gex_Device* device : objects<Gex_Device>(class_list)) device->listNode_ = nullptr;
    deleteNodes(class_list);
}
