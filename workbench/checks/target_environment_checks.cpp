// Refused: a Control request without targSys, or with another target than the first one's, and a
// QYZENV that names no family or another family than targSys's. Checked in every run as the first
// Control request makes the template manager; a run that generates nothing may give QYZENV alone,
// checked after the members.
//
// Every Control request names its target system, the same as the first request's, and QYZENV, when a request gives it, names the
// target family of that system: the template manager QYZENV chooses writes the build parts,
// while targSys decides every program, so the two must agree. ZVDTL and ZVBATCH share one
// manager, which asks targSys where the two differ, so either name serves the other
// (the families: workbench/reader/target_environment.h).
#include <algorithm>

#include "workbench/checks/member_checks.h"
#include "workbench/reader/target_environment.h"

namespace {
// Whether QYZENV `value` chooses the template manager of the family.
bool choosesManagerOf(const std::string& value, const TargetFamily& family) {
    return value == family.environment || (family.sameManager != nullptr && value == family.sameManager);
}

// The target's own name, as QYZENV names its family.
std::string nameOf(std::uint32_t system) {
    const TargetFamily* family = targetFamilyOf(system);
    return family ? family->environment : std::to_string(system);
}

// A Control request without targSys in a run that generates nothing: the request sets up the
// template manager alone, which QYZENV chooses; left out, QYZENV would be taken from targSys.
void checkEnvironmentWithoutTarget(const DefinitionValue& control) {
    const std::optional<DefinitionValue> parameter = environmentParameter(control);
    if (!parameter) control.refuse("give targSys, the target system the run generates for");
    const std::optional<DefinitionValue> value = parameter->member("value");
    const std::string environment = upperCaseText(value);
    const std::span<const TargetFamily> families = targetFamilies();
    if (std::any_of(families.begin(), families.end(),
                    [&](const TargetFamily& family) { return environment == family.environment; }))
        return;
    std::string named;
    for (const TargetFamily& family : families) named += std::string(named.empty() ? "" : ", ") + family.environment;
    (value ? *value : *parameter)
        .refuse("QYZENV " + quoted(textOf(value)) + " names no target family, and the run's template manager is "
                "chosen by it: give one of " + named + ", or leave it out and give targSys");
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
        const TargetFamily* family = targetFamilyOf(system);
        const std::optional<DefinitionValue> parameter = environmentParameter(control);
        if (!parameter || family == nullptr) continue;
        const std::optional<DefinitionValue> value = parameter->member("value");
        if (choosesManagerOf(upperCaseText(value), *family)) continue;
        (value ? *value : *parameter)
            .refuse("QYZENV " + quoted(textOf(value)) + " contradicts targSys, whose target family is " +
                    quoted(family->environment) +
                    (family->sameManager ? std::string(" or ") + quoted(family->sameManager) : std::string()) +
                    " (left out, QYZENV is taken from targSys)");
    }
}
