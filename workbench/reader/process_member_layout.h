// The definition record of a process member: the head with the process's statement list, and
// the process body with its texts, option, object and error routine names, description, and
// the records it points at: the SQL clause list and SQL options record, the database
// reference and the SSA nodes.
#pragma once

#include <cstdint>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/member_layout.h"

// Returns the address of the definition record.
std::uint32_t layOutProcessMember(const DefinitionValue& process, ImageBuilder& image);

// The layout tables, for tests that lay these records out by hand.
const MemberLayout& processMemberLayout();
const RecordLayout& sqlClauseLayout();
const RecordLayout& sqlOptionsLayout();
const RecordLayout& dbReferenceLayout();
