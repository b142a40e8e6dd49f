/*
 * Lays out the block at the start of the image: a fixed header, then one entry per device record
 * in the order the records were added. Only pointers to the records and a reference to the
 * directory are kept, so both must outlive the descriptor. Their offsets are read during the write
 * and must be set by then, whereas the size depends only on how many records were added.
 */
#include "formatmodule/group_descriptor.h"

#include "formatmodule/device_blocks.h"
#include "formatmodule/format_image.h"
#include "model/map_group.h"
#include "services/module.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMOBGD", "H0");

// The version text starts at 36 and takes 16 bytes, so the entries begin at 52. The deck writer's
// kFirstDeviceBlockWord, 56, is the offset word of the first entry and must move with this.
constexpr std::uint32_t kHeaderSize = 52;
constexpr std::uint32_t kEntrySize = 16;
constexpr std::uint32_t kNameWidth = 8;
constexpr std::uint32_t kStampWidth = 8;
constexpr std::uint32_t kVersionWidth = 16;

// The options of the run that the run-time needs, in byte 19.
constexpr unsigned char kLeftJustify = 0x08;
constexpr unsigned char kSetFull = 0x04;
constexpr unsigned char kNullFill = 0x02;
constexpr unsigned char kAlwaysOn = 0x01;

// Left justify with null fill, for example, gives 0x08 | 0x02 | 0x01 = 0x0B.
unsigned char optionFlags() {
    const ControlRecordView control = taskSet.ctlView();
    return static_cast<unsigned char>((control.leftJustify() ? kLeftJustify : 0) | (control.useSetFull() ? kSetFull : 0) |
                                      (control.useNullFill() ? kNullFill : 0) | kAlwaysOn);
}
}  // namespace

GroupDescriptor::GroupDescriptor(const Gex_MapGroup& group, const MapDirectory& directory)
    : name_(group.name()), directory_(directory) {}

void GroupDescriptor::addDevice(const DeviceGroupRecord& record) { entries_.push_back(&record); }

std::uint32_t GroupDescriptor::size() const { return kHeaderSize + kEntrySize * static_cast<std::uint32_t>(entries_.size()); }

std::uint32_t GroupDescriptor::write(FormatImage& image, std::uint32_t length) const {
    image.putText(0, name_, kNameWidth);
    // The raw and deck writers read this word back to learn how many bytes to write.
    image.putU32(8, length, "image length");
    image.putU32(12, directory_.offset(), "map directory offset");
    image.putU16(16, entries_.size(), "device entry count");
    image.putByte(18, 0);
    image.putByte(19, optionFlags());
    image.putText(20, taskSet.genClockDate, kStampWidth);
    image.putText(28, taskSet.genClockTime, kStampWidth);
    image.putText(36, taskSet.genVersion, kVersionWidth);
    std::uint32_t at = kHeaderSize;
    for (const DeviceGroupRecord* record : entries_) {
        const FormatImage::Place place(image, "the maps of device " + record->deviceName());
        // The code is in the target's code page already; it ends at its X'00'.
        const std::array<char, 3>& code = record->deviceCode();
        image.putByte(at, static_cast<unsigned char>(code[0]));
        // When the first byte is zero the second is forced to zero too, so nothing after the
        // code's end reaches the image.
        image.putByte(at + 1, code[0] ? static_cast<unsigned char>(code[1]) : 0);
        image.putU16(at + 2, record->blockLength(), "device block length");
        image.putU32(at + 4, record->blockOffset(), "device block offset");
        image.putU16(at + 8, record->areaFirstRow(), "first row of the group's area");
        image.putU16(at + 10, record->areaLastRow(), "last row of the group's area");
        image.putU16(at + 12, record->areaFirstColumn(), "first column of the group's area");
        image.putU16(at + 14, record->areaLastColumn(), "last column of the group's area");
        at += kEntrySize;
    }
    return size();
}
