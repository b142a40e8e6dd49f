// The definition record of a record member: the head with the level-77 switch, the record body
// with its names and flags, its item nodes and its SQL table nodes.
#pragma once

#include <cstdint>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/member_layout.h"

// Returns the address of the definition record.
std::uint32_t layOutRecordMember(const DefinitionValue& record, ImageBuilder& image);

// The layout tables, for tests that lay these records out by hand.
const MemberLayout& recordMemberLayout();
const RecordLayout& sqlTableLayout();
