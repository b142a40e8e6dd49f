// The segment search arguments of a process: a list of SSA nodes in order. A node either starts
// an SSA (segment name, command codes, and its first qualification when it has a value text) or,
// as a continuation, adds one qualification to the SSA before it.
#pragma once

#include <cstdint>
#include <optional>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/record_layout.h"

// Returns the address of the first node, 0 for none.
std::uint32_t layOutSsaNodes(const std::optional<DefinitionValue>& ssas, ImageBuilder& image);

// The layout tables, for tests that lay these records out by hand.
const RecordLayout& ssaNodeLayout();
