// The Control record of a Control request: every option of the run under the field names of
// the Control record, its lists, and the character-set and preparation records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/record_layout.h"

// What the command line sets in every Control record.
struct ControlOverrides {
    // Replaces genOut.
    std::optional<std::string> outputDirectory;
    // genVersion of a record that gives none.
    std::optional<std::string> generatorVersion;
};

// Lays out the Control record from its JSON object with the overrides. Returns the record's
// address.
std::uint32_t layOutControlRecord(const DefinitionValue& control, ImageBuilder& image,
                                  const ControlOverrides& overrides);

// The layout tables, for tests that lay these records out by hand.
const RecordLayout& controlRecordLayout();
