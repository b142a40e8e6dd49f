// The character-set record that the Control record points to: the double-byte blank and
// asterisk, the lead-byte ranges of double-byte characters, the characters treated like the
// dash in double-byte names, and the caret and not-sign characters.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/code_page_service.h"
#include "platform/codepage.h"
#include "workbench/reader/definition_value.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/record_layout.h"

// What a workstation code page makes of double-byte text: the bytes that start a double-byte
// character, and its double-byte blank and asterisk (the ideographic space and the full-width
// asterisk) as the record stores them, the first byte in the low-order position.
struct CodePageCharacters {
    std::vector<platform::LeadByteRange> leadByteRanges;
    std::uint16_t dbcsBlank;
    std::uint16_t dbcsAsterisk;
};

// Those of the table's workstation code page; for a code page without double-byte characters
// no lead bytes, two blanks and two asterisks.
const CodePageCharacters& codePageCharacters(const ConversionTable& table);

// Lays out the record (with its defaults when the key is absent) and writes its address.
void characterSetField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress);

// Gives the fields of the Control request's character-set record that it leaves out
// (leadByteRanges, dbcsBlank, dbcsAsterisk) those of the workstation code page of its
// conversion table. `fieldAddress` holds the address that characterSetField wrote.
void addCodePageDefaults(const DefinitionValue& control, ImageBuilder& image, std::uint32_t fieldAddress);

// The bytes that start a double-byte character in the run: those of the Control requests'
// leadByteRanges, or of their tables' workstation code page where leadByteRanges is left out.
// What the layout refuses is passed over here.
using LeadByteSet = std::array<bool, 256>;
LeadByteSet runLeadBytes(const std::vector<DefinitionValue>& controls);

// The layout tables, for tests that lay these records out by hand.
const RecordLayout& characterSetLayout();
