#include "tests/support/run_builder.h"

#include "driver/control_record.h"
#include "driver/run_entry.h"
#include "services/environment.h"

namespace {
// Offsets of the Control record's text fields.
constexpr std::uint32_t kTextOffsets[] = {4,   20,  32,  48,  68,  72,  84,  144, 152, 156, 164, 184,
                                          208, 212, 264, 268, 272, 276, 280, 284, 308};
}

RunBuilder::RunBuilder() {
    characterSet = image.allocate(CharacterSetView::kSize);
    image.putU8(characterSet + 8, 0x81);
    image.putU8(characterSet + 9, 0x40);
    image.putU8(characterSet + 73, '^');
    image.putU8(characterSet + 74, '~');
}

std::uint32_t RunBuilder::addControl(const std::string& genOut, const std::string& member,
                                     const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::uint32_t control = image.allocate(ControlRecordView::kSize);
    std::uint32_t empty = image.addText("");
    for (std::uint32_t offset : kTextOffsets) image.putU32(control + offset, empty);
    setText(control, 48, genOut);
    setText(control, 272, member);
    setText(control, 284, "ENU");
    setText(control, 152, std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD");
    image.putU32(control + 200, 4);  // HXABATCH
    image.putU32(control + 312, characterSet);
    std::uint32_t previous = 0;
    for (const auto& [name, value] : parameters) {
        std::uint32_t entry = image.allocate(12);
        image.putU32(entry, image.addText(name));
        image.putU32(entry + 4, image.addText(value));
        if (previous)
            image.putU32(previous + 8, entry);
        else
            image.putU32(control + 252, entry);
        previous = entry;
    }
    addRequest(1, control);
    return control;
}

void RunBuilder::setText(std::uint32_t control, std::uint32_t offset, const std::string& text) {
    image.putU32(control + offset, image.addText(text));
}

void RunBuilder::addRequest(std::uint8_t type, std::uint32_t data) {
    std::uint32_t node = image.allocate(12);
    image.putU8(node + 4, type);
    image.putU32(node + 8, data);
    if (lastRequest_)
        image.putU32(lastRequest_, node);
    else
        firstRequest_ = node;
    lastRequest_ = node;
}

std::int32_t RunBuilder::run(int messageHandle, int progressHandle) {
    ImageBuilder copy = image;
    std::uint32_t parameters = copy.allocate(16);
    copy.putU32(parameters, firstRequest_);
    copy.putU32(parameters + 4, static_cast<std::uint32_t>(messageHandle));
    copy.putU32(parameters + 8, static_cast<std::uint32_t>(progressHandle));
    copy.putU32(parameters + 12, traceFlag_ ? 1 : 0);
    std::vector<std::uint8_t> bytes = copy.take();
    return ZQNCLMCP(bytes.data(), static_cast<std::uint32_t>(bytes.size()), parameters);
}
