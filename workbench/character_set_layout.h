// The character-set record that the Control record points to: the double-byte blank and
// asterisk, the lead-byte ranges of double-byte characters, the characters treated like the
// dash in double-byte names, and the caret and not-sign characters.
#pragma once

#include <cstdint>
#include <optional>

#include "workbench/definition_value.h"
#include "workbench/image_builder.h"
#include "workbench/record_layout.h"

// Lays out the record (with its defaults when the key is absent) and writes its address.
void characterSetField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress);

// The layout tables, for tests that lay these records out by hand.
const RecordLayout& characterSetLayout();
