// The definition record of a table member: the head with the used-by-application switch, the
// table body with its options record, its column nodes and its rows.
#pragma once

#include <cstdint>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/member_layout.h"

// Returns the address of the definition record.
std::uint32_t layOutTableMember(const DefinitionValue& table, ImageBuilder& image);

// The layout tables, for tests that lay these records out by hand.
const MemberLayout& tableMemberLayout();
const RecordLayout& tableOptionsLayout();
const RecordLayout& tableRowsLayout();
const RecordLayout& tableRowLayout();
