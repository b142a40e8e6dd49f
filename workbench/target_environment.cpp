// Every Control request names its target system, the same as the first request's, and QYZENV, when a request gives it, names the
// target family of that system: the template manager QYZENV chooses writes the build parts,
// while targSys decides every program, so the two must agree.
#include "workbench/target_environment.h"

#include <algorithm>
#include <cctype>

#include "services/enums.h"
#include "workbench/member_checks.h"

namespace {
struct Family {
    std::uint32_t system;
    const char* environment;
};

// The value of QYZENV for each target system.
constexpr Family kFamilies[] = {
    {SysQDBBMP, "QDBBMP"},     {SysQDBVS, "QDBVS"},     {SysHXATXMR, "HXATXMR"}, {SysHXABATCH, "HXABATCH"},
    {SysDKWTXMR, "DKWTXMR"},   {SysJRW, "JRW"},         {SysHXBBATCH, "HXBBATCH"}, {SysHXBTXMR, "HXBTXMR"},
    {SysRXMDS, "RXMDS"},       {SysZVDTL, "ZVDTL"},     {SysZVBATCH, "ZVBATCH"},
};

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

const char* environmentOf(std::uint32_t system) {
    for (const Family& family : kFamilies)
        if (family.system == system) return family.environment;
    return nullptr;
}

// The target's own name, as QYZENV names its family.
std::string nameOf(std::uint32_t system) {
    const char* environment = environmentOf(system);
    return environment ? environment : std::to_string(system);
}

// The QYZENV entry of the request's symbolic parameters (the last, which wins), or none.
std::optional<DefinitionValue> environmentParameter(const DefinitionValue& control) {
    std::optional<DefinitionValue> found;
    if (const std::optional<DefinitionValue> list = control.member("symbolicParameters"))
        for (const DefinitionValue& parameter : list->elements())
            if (upper(textOf(parameter.member("name"))) == "QYZENV") found = parameter;
    return found;
}
}  // namespace

void checkTargetEnvironment(const DefinedMembers& members) {
    std::uint32_t first = 0;
    for (const DefinitionValue& control : members.controls) {
        const std::optional<DefinitionValue> target = control.member("targSys");
        const std::uint32_t system = target ? target->enumeration(targetSystemNames()) : 0;
        if (system == 0) (target ? *target : control).refuse("give targSys, the target system the run generates for");
        // The first Control request chooses the template manager of the run's build parts, which
        // stays for the whole run: a later request cannot move the run to another target.
        if (first == 0) first = system;
        if (system != first)
            target->refuse("targSys " + quoted(nameOf(system)) + " is not the target of the run's first Control request, " +
                           quoted(nameOf(first)) +
                           ": the build parts of a run are written for one target; generate for another in a run of its own");
        const char* environment = environmentOf(system);
        const std::optional<DefinitionValue> parameter = environmentParameter(control);
        if (!parameter || environment == nullptr) continue;
        const std::optional<DefinitionValue> value = parameter->member("value");
        if (upper(textOf(value)) == environment) continue;
        (value ? *value : *parameter)
            .refuse("QYZENV " + quoted(textOf(value)) + " contradicts targSys, whose target family is " +
                    quoted(environment) + " (left out, QYZENV is taken from targSys)");
    }
}

void addTargetEnvironment(const DefinitionValue& control, ImageBuilder& image, std::uint32_t listField) {
    const std::optional<DefinitionValue> target = control.member("targSys");
    if (!target || environmentParameter(control)) return;
    const char* environment = environmentOf(target->enumeration(targetSystemNames()));
    if (environment == nullptr) return;
    // A symbolic parameter: name (0), value (4), next (8).
    const std::vector<std::uint8_t>& bytes = image.image();
    const std::uint32_t first = bytes[listField] | bytes[listField + 1] << 8 | bytes[listField + 2] << 16 |
                                static_cast<std::uint32_t>(bytes[listField + 3]) << 24;
    const std::uint32_t parameter = image.allocate(12);
    image.putU32(parameter, image.addText("QYZENV"));
    image.putU32(parameter + 4, image.addText(environment));
    image.putU32(parameter + 8, first);
    image.putU32(listField, parameter);
}
