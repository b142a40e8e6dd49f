/*
 * Gives a run its QYZENV parameter when the Control request names a targSys but lists no QYZENV
 * itself. A fixed table pairs target system numbers with parameter values. The request's own list
 * is searched first, and only when the name is absent is a new node linked ahead of those already
 * in the image. The list's first address must therefore be in its field before the parameter is
 * added.
 */
#include "workbench/reader/target_environment.h"

#include "platform/codepage.h"
#include "services/enums.h"
#include "workbench/reader/value_texts.h"

namespace {
// The value of QYZENV for each target system. ZVDTL and ZVBATCH share one manager, which asks
// targSys where the two differ, so either name serves the other.
constexpr TargetFamily kFamilies[] = {
    {SysQDBBMP, "QDBBMP", nullptr},     {SysQDBVS, "QDBVS", nullptr},       {SysHXATXMR, "HXATXMR", nullptr},
    {SysHXABATCH, "HXABATCH", nullptr}, {SysDKWTXMR, "DKWTXMR", nullptr},   {SysJRW, "JRW", nullptr},
    {SysHXBBATCH, "HXBBATCH", nullptr}, {SysHXBTXMR, "HXBTXMR", nullptr},   {SysRXMDS, "RXMDS", nullptr},
    {SysZVDTL, "ZVDTL", "ZVBATCH"},     {SysZVBATCH, "ZVBATCH", "ZVDTL"},
};
}  // namespace

std::span<const TargetFamily> targetFamilies() { return kFamilies; }

const TargetFamily* targetFamilyOf(std::uint32_t system) {
    for (const TargetFamily& family : kFamilies)
        if (family.system == system) return &family;
    return nullptr;
}

std::string upperCaseText(const std::optional<DefinitionValue>& value) {
    std::string text = textOf(value);
    platform::mapCase(text.data(), text.size());
    return text;
}

std::optional<DefinitionValue> environmentParameter(const DefinitionValue& control) {
    std::optional<DefinitionValue> found;
    // The scan goes on after a match, so each later QYZENV entry replaces the one found before it.
    if (const std::optional<DefinitionValue> list = control.member("symbolicParameters"))
        for (const DefinitionValue& parameter : list->elements())
            if (upperCaseText(parameter.member("name")) == "QYZENV") found = parameter;
    return found;
}

void addTargetEnvironment(const DefinitionValue& control, ImageBuilder& image, std::uint32_t listField) {
    const std::optional<DefinitionValue> target = control.member("targSys");
    if (!target || environmentParameter(control)) return;
    const TargetFamily* family = targetFamilyOf(target->enumeration(targetSystemNames()));
    if (family == nullptr) return;
    // A symbolic parameter: name (0), value (4), next (8).
    const std::vector<std::uint8_t>& bytes = image.image();
    // The old head is read, low byte first, before the field is overwritten below. It becomes the
    // new node's next: a field of 0 gives a list of one node. The top byte is widened first
    // because shifting an int of 0x80 or more by 24 would reach the sign bit.
    const std::uint32_t first = bytes[listField] | bytes[listField + 1] << 8 | bytes[listField + 2] << 16 |
                                static_cast<std::uint32_t>(bytes[listField + 3]) << 24;
    const std::uint32_t parameter = image.allocate(12);
    image.putU32(parameter, image.addText("QYZENV"));
    image.putU32(parameter + 4, image.addText(family->environment));
    image.putU32(parameter + 8, first);
    image.putU32(listField, parameter);
}
