/*
 * Lays out in one ImageBuilder the records a generator run reads, then hands the finished bytes to
 * ZQNCLMCP. The constructor writes the character-set record first, because each later addControl
 * stores its address in the new Control record. Requests join one list in the order they are
 * added, and addControl adds its own, so a Control record must be added before the requests that
 * rely on its options. Records refer to each other by address within the image.
 */
#include "tests/support/run_builder.h"

#include "driver/run_entry.h"
#include "services/control_record.h"
#include "services/environment.h"
#include "tests/support/test_paths.h"
#include "workbench/reader/character_set_layout.h"
#include "workbench/reader/control_lists_layout.h"
#include "workbench/reader/run_image.h"
#include "workbench/reader/task_list_layout.h"

RunBuilder::RunBuilder() : requests_(image, taskRequestLayout()) {
    LaidOutRecord characters(image, characterSetLayout());
    characters.set("dbcsBlank", 0x4081);  // the bytes 0x81 0x40
    characters.set("caret", '^');
    characters.set("notSign", '~');
    characterSet = characters.address();
}

std::uint32_t layOutControl(ImageBuilder& image, const std::string& genOut, const std::string& member,
                            std::uint32_t characterSet,
                            const std::vector<std::pair<std::string, std::string>>& parameters) {
    LaidOutRecord control(image, controlRecordLayout());
    const std::uint32_t empty = image.addText("");
    // Every text and name field first shares one empty text; this pass must precede the named sets
    // below, or it would overwrite them.
    for (const FieldLayout& field : controlRecordLayout().fields)
        if (field.kind == FieldKind::Text || field.kind == FieldKind::Name) control.set(field.name, empty);
    control.set("genOut", genOut);
    control.set("mbrName", member);
    control.set("language", "ENU");
    control.set("reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD");
    control.set("targSys", 4);  // HXABATCH
    control.set("characterSet", characterSet);
    LaidOutList entries(image, symbolicParameterLayout());
    for (const auto& [name, value] : parameters) entries.add().set("name", name).set("value", value);
    control.set("symbolicParameters", entries.first());
    return control.address();
}

std::uint32_t RunBuilder::addControl(const std::string& genOut, const std::string& member,
                                     const std::vector<std::pair<std::string, std::string>>& parameters) {
    const std::uint32_t control = layOutControl(image, genOut, member, characterSet, parameters);
    addRequest(TaskRequestView::kControl, control);
    return control;
}

void RunBuilder::addRequest(std::uint8_t type, std::uint32_t data) { requests_.add().set("type", type).set("data", data); }

std::int32_t RunBuilder::run(int messageHandle, int progressHandle) {
    // The parameter record goes into a copy, which take() then empties into bytes, so the
    // builder's own image stays as it was and can be extended or run again. Addresses taken from
    // the original, such as the first request, hold in the copy too.
    ImageBuilder copy = image;
    LaidOutRecord parameters(copy, parameterRecordLayout());
    parameters.set("taskList", firstRequest()).set("traceFlag", traceFlag_);
    parameters.set("messageHandle", static_cast<std::uint32_t>(messageHandle));
    parameters.set("progressHandle", static_cast<std::uint32_t>(progressHandle));
    std::vector<std::uint8_t> bytes = copy.take();
    return ZQNCLMCP(bytes.data(), static_cast<std::uint32_t>(bytes.size()), parameters.address());
}
