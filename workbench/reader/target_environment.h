// The symbolic parameter QYZENV chooses the run's template manager, the target family of its
// build parts. It follows from the Control request's targSys, so a request that leaves it out
// gets the family of its target.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"

// Adds QYZENV with the family of the request's targSys in front of the laid-out symbolic
// parameters whose first address is in the field at `listField`, unless the request gives it.
void addTargetEnvironment(const DefinitionValue& control, ImageBuilder& image, std::uint32_t listField);

// A target system's family: the value of QYZENV for it, and another value of QYZENV that chooses
// the same template manager, or null.
struct TargetFamily {
    std::uint32_t system;
    const char* environment;
    const char* sameManager;
};
// The family of each target system, the one table of them.
std::span<const TargetFamily> targetFamilies();
// The family of the target system; null for a number that names none.
const TargetFamily* targetFamilyOf(std::uint32_t system);
// The QYZENV entry of the request's symbolic parameters (the last, which wins), or none.
std::optional<DefinitionValue> environmentParameter(const DefinitionValue& control);
// The text of a value in upper case, as QYZENV and its name are compared.
std::string upperCaseText(const std::optional<DefinitionValue>& value);
