// The Control record of a Control request: every option of the run under the field names of
// the Control record, its lists, and the character-set and preparation records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "workbench/definition_value.h"
#include "workbench/image_builder.h"
#include "workbench/record_layout.h"

// Lays out the Control record from its JSON object; `outputDirectory`, when given, replaces
// the record's genOut. Returns the record's address.
std::uint32_t layOutControlRecord(const DefinitionValue& control, ImageBuilder& image,
                                  const std::optional<std::string>& outputDirectory);

// The layout tables, for tests that lay these records out by hand.
const RecordLayout& controlRecordLayout();
