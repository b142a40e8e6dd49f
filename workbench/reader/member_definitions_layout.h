// The member-definition list of a Define request: one node per entry of "members", each
// pointing at the member's definition record (a head shared by all member kinds and the body of
// the kind). Every member kind is laid out: application, item, map, map group, process, PSB,
// record, statement group and table.
#pragma once

#include <cstdint>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/record_layout.h"

// Lays out the members in list order; returns the address of the first node (0 for none).
std::uint32_t layOutMemberDefinitions(const DefinitionValue& members, ImageBuilder& image);

// The layout tables, for tests that lay these records out by hand.
const RecordLayout& memberNodeLayout();
const RecordLayout& itemMemberBodyLayout();
