// The lists of the Control record as custom fields of its layout: symbolic parameters, call
// links, record-conversion links, transfer links, file links, devices, files and functions. Each
// writes the address of its first entry (0 for an absent or empty list) into the field.
#pragma once

#include <cstdint>
#include <optional>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/record_layout.h"

using ListValue = std::optional<DefinitionValue>;

void symbolicParametersField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress);
void callLinksField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress);
void crtxLinksField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress);
void dxfrLinksField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress);
void fileLinksField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress);
void devicesField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress);
void filesField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress);
void functionsField(const ListValue& value, ImageBuilder& image, std::uint32_t fieldAddress);

// The layout tables, for tests that lay these records out by hand.
const RecordLayout& symbolicParameterLayout();
const RecordLayout& callLinkLayout();
const RecordLayout& crtxLinkLayout();
const RecordLayout& dxfrLinkLayout();
const RecordLayout& fileLinkLayout();
const RecordLayout& deviceLayout();
const RecordLayout& fileEntryLayout();
const RecordLayout& functionLayout();
const RecordLayout& functionParameterLayout();
