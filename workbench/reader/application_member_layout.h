// The definition record of an application member: the head with the flow word, and the body
// with the prolog, the table options, call parameters, main processes (each with its statement
// text and statement list) and additional members, the kind, keys and the names of the map
// groups, first map, working-storage record, message table and PSB.
#pragma once

#include <cstdint>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/member_layout.h"

// Lays out the member's records; returns the address of its definition record.
std::uint32_t layOutApplicationMember(const DefinitionValue& application, ImageBuilder& image);

// The layout tables, for tests that lay these records out by hand.
const MemberLayout& applicationMemberLayout();
const RecordLayout& tableOptionLayout();
const RecordLayout& callParameterLayout();
const RecordLayout& additionalMemberLayout();
const RecordLayout& mainProcessLayout();
const RecordLayout& mainProcessDescriptorLayout();
