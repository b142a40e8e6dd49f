// The symbolic parameter QYZENV chooses the run's template manager, the target family of its
// build parts. It follows from the Control request's targSys, so a request that leaves it out
// gets the family of its target.
#pragma once

#include <cstdint>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"

// Adds QYZENV with the family of the request's targSys in front of the laid-out symbolic
// parameters whose first address is in the field at `listField`, unless the request gives it.
void addTargetEnvironment(const DefinitionValue& control, ImageBuilder& image, std::uint32_t listField);
