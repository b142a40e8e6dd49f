// The task-request list of a run: one node per entry of the definition's "tasks", each a
// Control, Define, GenAppl, GenMapGroup or GenTable request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "workbench/reader/control_layout.h"
#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/record_layout.h"

// Lays out the requests in list order; returns the address of the first (0 for none).
// Every Control record takes the overrides.
std::uint32_t layOutTaskList(const std::optional<DefinitionValue>& tasks, ImageBuilder& image,
                             const ControlOverrides& overrides);

// The layout table, for tests that lay these records out by hand.
const RecordLayout& taskRequestLayout();
