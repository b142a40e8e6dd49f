// The items of a record and the columns of a table: a list of nodes in order, each naming its
// item and its level; an item that gives its definition (bytes, data type, decimals,
// description, evenSql) is defined in place and points at its own item definition record, any
// other names the global item of its name.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/record_layout.h"

// The fields of the 40-byte item definition record, from `base` on (an item member's body keeps
// it after 8 bytes of its own).
std::vector<FieldLayout> itemDefinitionFields(std::uint32_t base);

// Record item nodes, with their occurrences and SQL column descriptions. Returns the address of
// the first node, 0 for none.
std::uint32_t layOutRecordItemNodes(const std::optional<DefinitionValue>& items, ImageBuilder& image);

// Table column nodes. Returns the address of the first node, 0 for none.
std::uint32_t layOutTableColumnNodes(const std::optional<DefinitionValue>& columns, ImageBuilder& image);

// The tables, for tests that lay these records out by hand.
const RecordLayout& itemDefinitionLayout();
const RecordLayout& recordItemNodeLayout();
const RecordLayout& tableColumnNodeLayout();
const RecordLayout& sqlColumnLayout();
