// The member-definition list of a Define request: one node per entry of "members", each
// pointing at the member's definition record (a head shared by all member kinds and the body of
// the kind). Application, item, record, table, statement-group, process and PSB members are
// laid out; maps and map groups are refused as not yet supported.
#pragma once

#include <cstdint>

#include "workbench/definition_value.h"
#include "workbench/image_builder.h"

// Lays out the members in list order; returns the address of the first node (0 for none).
std::uint32_t layOutMemberDefinitions(const DefinitionValue& members, ImageBuilder& image);
