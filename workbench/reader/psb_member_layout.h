// The definition record of a PSB member: the body points at a chain of entries, each a PCB or
// a segment of the PCB before it.
#pragma once

#include <cstdint>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/member_layout.h"

// A PSB's name: the host schedules the PSB by it, and the application's program holds it in
// PIC X(8) QYZAPP-PSBNAME. The PSB member's name and every field that names a PSB (an
// application's and a database reference's psbName) take it.
constexpr Domain kPsbName = partNameOrNone(8, "PIC X(8) QYZAPP-PSBNAME");

// Returns the address of the definition record.
std::uint32_t layOutPsbMember(const DefinitionValue& psb, ImageBuilder& image);

// The layout tables, for tests that lay these records out by hand.
const MemberLayout& psbMemberLayout();
const RecordLayout& psbEntryLayout();
