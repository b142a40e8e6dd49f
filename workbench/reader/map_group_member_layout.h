// The definition record of a map-group member: the head, whose first word is the first of the
// group's device areas, and the area nodes.
#pragma once

#include <cstdint>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/record_layout.h"

// A map group's name: the name of its parts and of its mapping program, which holds it in
// PIC X(8) fields (QYZMGC-PGMNAME, and QYZAPP-MAP-GROUP of the applications that use it).
constexpr Domain kMapGroupName = fileName(8, "PIC X(8) QYZMGC-PGMNAME");

// Lays out the member's records; returns the address of its definition record.
std::uint32_t layOutMapGroupMember(const DefinitionValue& mapGroup, ImageBuilder& image);

// The layout tables, for tests that lay these records out by hand.
const RecordLayout& mapGroupMemberLayout();
const RecordLayout& deviceAreaLayout();
