/*
 * Builds the parameter record in the caller image and later fills in its two handles.
 * layOutParameterRecord works while the image is being built; setHandles works on the finished
 * bytes, so bytes and parameterRecord must be set before it is called.
 */
#include "workbench/reader/run_image.h"

#include <stdexcept>

namespace {
// The words of the parameter record come from the run, not from keys of the definition.
const RecordLayout kParameterRecord{"parameter record", 16, {
    {"taskList", 0, FieldKind::Derived},
    {"messageHandle", 4, FieldKind::Derived},
    {"progressHandle", 8, FieldKind::Derived},
    {"traceFlag", 12, FieldKind::Derived},
}};

// Writes the low byte first, so 0x0102 becomes 02 01 00 00. The address is compared with the size
// before subtracting, because the unsigned difference would otherwise wrap around; with 16 bytes,
// address 12 fits and 13 does not.
void putWord(std::vector<std::uint8_t>& bytes, std::uint32_t address, std::uint32_t value) {
    if (address > bytes.size() || bytes.size() - address < 4)
        throw std::out_of_range("parameter record outside the caller image");
    for (int i = 0; i < 4; ++i) bytes[address + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
}  // namespace

void RunImage::setHandles(int messageHandle, int progressHandle) {
    putWord(bytes, parameterRecord + fieldOffset(kParameterRecord, "messageHandle"), static_cast<std::uint32_t>(messageHandle));
    putWord(bytes, parameterRecord + fieldOffset(kParameterRecord, "progressHandle"), static_cast<std::uint32_t>(progressHandle));
}

std::uint32_t layOutParameterRecord(ImageBuilder& image, std::uint32_t taskList, std::uint32_t traceFlag) {
    std::uint32_t record = image.allocate(kParameterRecord.size);
    image.putU32(record + fieldOffset(kParameterRecord, "taskList"), taskList);
    image.putU32(record + fieldOffset(kParameterRecord, "traceFlag"), traceFlag);
    return record;
}

const RecordLayout& parameterRecordLayout() { return kParameterRecord; }
