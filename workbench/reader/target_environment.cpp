// Refused: a Control request without targSys, or with another target than the first one's, and a
// QYZENV that names no family or another family than targSys's. Checked in every run as the first
// Control request makes the template manager; a run that generates nothing may give QYZENV alone,
// checked after the members.
//
// Every Control request names its target system, the same as the first request's, and QYZENV, when a request gives it, names the
// target family of that system: the template manager QYZENV chooses writes the build parts,
// while targSys decides every program, so the two must agree. ZVDTL and ZVBATCH share one
// manager, which asks targSys where the two differ, so either name serves the other.
#include "workbench/reader/target_environment.h"

#include <algorithm>
#include <cctype>

#include "platform/codepage.h"
#include "services/enums.h"
#include "workbench/checks/member_checks.h"

namespace {
struct Family {
    std::uint32_t system;
    const char* environment;
    const char* sameManager;  // another value of QYZENV that chooses the same template manager, or null
};

// The value of QYZENV for each target system.
constexpr Family kFamilies[] = {
    {SysQDBBMP, "QDBBMP", nullptr},     {SysQDBVS, "QDBVS", nullptr},       {SysHXATXMR, "HXATXMR", nullptr},
    {SysHXABATCH, "HXABATCH", nullptr}, {SysDKWTXMR, "DKWTXMR", nullptr},   {SysJRW, "JRW", nullptr},
    {SysHXBBATCH, "HXBBATCH", nullptr}, {SysHXBTXMR, "HXBTXMR", nullptr},   {SysRXMDS, "RXMDS", nullptr},
    {SysZVDTL, "ZVDTL", "ZVBATCH"},     {SysZVBATCH, "ZVBATCH", "ZVDTL"},
};

std::string upper(std::string text) {
    platform::mapCase(text.data(), text.size());
    return text;
}

const Family* familyOf(std::uint32_t system) {
    for (const Family& family : kFamilies)
        if (family.system == system) return &family;
    return nullptr;
}

const char* environmentOf(std::uint32_t system) {
    const Family* family = familyOf(system);
    return family ? family->environment : nullptr;
}

// Whether QYZENV `value` chooses the template manager of the family.
bool choosesManagerOf(const std::string& value, const Family& family) {
    return value == family.environment || (family.sameManager != nullptr && value == family.sameManager);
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

// A Control request without targSys in a run that generates nothing: the request sets up the
// template manager alone, which QYZENV chooses; left out, QYZENV would be taken from targSys.
void checkEnvironmentWithoutTarget(const DefinitionValue& control) {
    const std::optional<DefinitionValue> parameter = environmentParameter(control);
    if (!parameter) control.refuse("give targSys, the target system the run generates for");
    const std::optional<DefinitionValue> value = parameter->member("value");
    const std::string environment = upper(textOf(value));
    if (std::any_of(std::begin(kFamilies), std::end(kFamilies),
                    [&](const Family& family) { return environment == family.environment; }))
        return;
    std::string families;
    for (const Family& family : kFamilies) families += std::string(families.empty() ? "" : ", ") + family.environment;
    (value ? *value : *parameter)
        .refuse("QYZENV " + quoted(textOf(value)) + " names no target family, and the run's template manager is "
                "chosen by it: give one of " + families + ", or leave it out and give targSys");
}
}  // namespace

void checkTargetEnvironment(const DefinedMembers& members, bool generates) {
    std::uint32_t first = 0;
    bool managerChosen = false;
    for (const DefinitionValue& control : members.controls) {
        const std::optional<DefinitionValue> target = control.member("targSys");
        const std::uint32_t system = target ? target->enumeration(targetSystemNames()) : 0;
        // Only the first Control request creates the manager; a later one finds it made.
        if (system == 0 && !generates && !target) {
            if (!managerChosen) checkEnvironmentWithoutTarget(control);
            managerChosen = true;
            continue;
        }
        managerChosen = true;
        if (system == 0) (target ? *target : control).refuse("give targSys, the target system the run generates for");
        // The first Control request chooses the template manager of the run's build parts, which
        // stays for the whole run: a later request cannot move the run to another target.
        if (first == 0) first = system;
        if (system != first)
            target->refuse("targSys " + quoted(nameOf(system)) + " is not the target of the run's first Control request, " +
                           quoted(nameOf(first)) +
                           ": the build parts of a run are written for one target; generate for another in a run of its own");
        const Family* family = familyOf(system);
        const std::optional<DefinitionValue> parameter = environmentParameter(control);
        if (!parameter || family == nullptr) continue;
        const std::optional<DefinitionValue> value = parameter->member("value");
        if (choosesManagerOf(upper(textOf(value)), *family)) continue;
        (value ? *value : *parameter)
            .refuse("QYZENV " + quoted(textOf(value)) + " contradicts targSys, whose target family is " +
                    quoted(family->environment) +
                    (family->sameManager ? std::string(" or ") + quoted(family->sameManager) : std::string()) +
                    " (left out, QYZENV is taken from targSys)");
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
