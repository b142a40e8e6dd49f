// The definition record of a member: a head that every member kind shares (the address of the
// body, the member's name, its modification date and time), words of the kind after the head,
// and the body of the kind. One JSON object holds the keys of the head and of the body.
#pragma once

#include <cstdint>
#include <vector>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/record_layout.h"

// The head's fields (the body's address, written by layOutMember; name, date, time), followed
// by the words of the kind; `name` is the domain of the member's name beyond a name's.
std::vector<FieldLayout> memberHeadFields(std::vector<FieldLayout> kindFields = {}, Domain name = {});

// The head alone, as a member kind without words of its own has it.
const RecordLayout& memberHeadLayout();

struct MemberLayout {
    const char* what;   // names the member in errors ("record member")
    RecordLayout head;  // the head with the words of the kind
    RecordLayout body;
};

// Checks the object's keys against the head and the body, lays out the body, then the head
// pointing at it; returns the head's address.
std::uint32_t layOutMember(const DefinitionValue& member, ImageBuilder& image, const MemberLayout& layout);
