// The preparation record that the Control record points to: fourteen texts that the template
// managers turn into preparation parameters (database, destination, transfer settings) and
// the library-control directory name.
#pragma once

#include <cstdint>
#include <optional>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/record_layout.h"

// Lays out the record (every text empty when the key is absent) and writes its address.
void preparationRecordField(const std::optional<DefinitionValue>& value, ImageBuilder& image,
                            std::uint32_t fieldAddress);

// The layout tables, for tests that lay these records out by hand.
const RecordLayout& preparationRecordLayout();
