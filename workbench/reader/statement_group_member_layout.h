// The definition record of a statement-group member: the head with the group's statement list,
// and the body with the statement text and the description.
#pragma once

#include <cstdint>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/member_layout.h"

// Returns the address of the definition record.
std::uint32_t layOutStatementGroupMember(const DefinitionValue& group, ImageBuilder& image);

// The layout tables, for tests that lay these records out by hand.
const MemberLayout& statementGroupMemberLayout();
