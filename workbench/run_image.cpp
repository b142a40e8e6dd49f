/*
 * Lays out the 16-byte parameter record of a run and fills it in two steps. The task list address
 * and the trace flag are written while the image is being built; the two handles are stored later,
 * straight into the finished bytes.
 */
#include "workbench/run_image.h"

#include <stdexcept>

namespace {
constexpr std::uint32_t kParameterRecordSize = 16;
constexpr std::uint32_t kTaskListOffset = 0;
constexpr std::uint32_t kMessageHandleOffset = 4;
constexpr std::uint32_t kProgressHandleOffset = 8;
constexpr std::uint32_t kTraceFlagOffset = 12;

void putWord(std::vector<std::uint8_t>& bytes, std::uint32_t address, std::uint32_t value) {
    // The first test keeps the subtraction from wrapping around. In an image of 20 bytes address
    // 16 fits, while 17 leaves 3 bytes and throws.
    if (address > bytes.size() || bytes.size() - address < 4)
        throw std::out_of_range("parameter record outside the caller image");
    for (int i = 0; i < 4; ++i) bytes[address + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
}  // namespace

void RunImage::setHandles(int messageHandle, int progressHandle) {
    putWord(bytes, parameterRecord + kMessageHandleOffset, static_cast<std::uint32_t>(messageHandle));
    putWord(bytes, parameterRecord + kProgressHandleOffset, static_cast<std::uint32_t>(progressHandle));
}

std::uint32_t layOutParameterRecord(ImageBuilder& image, std::uint32_t taskList, std::uint32_t traceFlag) {
    std::uint32_t record = image.allocate(kParameterRecordSize);
    image.putU32(record + kTaskListOffset, taskList);
    image.putU32(record + kTraceFlagOffset, traceFlag);
    return record;
}
