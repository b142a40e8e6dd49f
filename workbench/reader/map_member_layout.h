// The definition record of a map member: the head with the map-group name and the header byte,
// the body with the map's size and position, keys, devices, help map and flags, and the field
// nodes, each a constant text or a variable field with its variable reference, definition and
// general and numeric edits.
#pragma once

#include <cstdint>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/member_layout.h"

// Lays out the member's records; returns the address of its definition record.
std::uint32_t layOutMapMember(const DefinitionValue& map, ImageBuilder& image);

// The layout tables, for tests that lay these records out by hand.
const MemberLayout& mapMemberLayout();
const RecordLayout& mapFieldLayout();
const RecordLayout& mapVariableDefinitionLayout();
const RecordLayout& mapVariableReferenceLayout();
const RecordLayout& generalEditsLayout();
const RecordLayout& numericEditsLayout();
