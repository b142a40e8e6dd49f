/*
 * Describes the character-set record as a table of named fields with offsets, kinds and defaults,
 * which layOutRecord fills from a definition. The two lists in it don't fit a plain field kind, so
 * the table names a function for each that checks the list and writes its bytes. characterSetField
 * then stores the address of the finished record in the field that points to it.
 */
#include "workbench/character_set_layout.h"

#include <string>

#include "services/environment.h"
#include "workbench/record_layout.h"

namespace {
// Room for the range pairs up to the dash-like characters, one pair kept for the end mark.
constexpr std::uint32_t kMostLeadByteRanges =
    (CharacterSetView::kLeadRangesEnd - CharacterSetView::kLeadRangesOffset) / 2 - 1;
// Both the limit of the list and the size of its field. The field starts at 70 and the caret
// stands at 73, so a larger number would run into the caret.
constexpr std::uint32_t kDashLikeCharacters = 3;

// The defaults of a workstation without double-byte characters: blanks and asterisks for the
// double-byte blank and asterisk, no lead bytes, no dash-like characters, '^' and '~'.
constexpr std::uint32_t kTwoBlanks = 0x2020;
constexpr std::uint32_t kTwoAsterisks = 0x2A2A;

// [[low, high], ...]: inclusive ranges; a low byte of 0 would end the list early.
void leadByteRangesField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (!value) return;
    std::vector<DefinitionValue> ranges = value->elements();
    // Checked before the first byte is written, so that a list too long never reaches the pair
    // kept for the end mark.
    if (ranges.size() > kMostLeadByteRanges)
        value->refuse("at most " + std::to_string(kMostLeadByteRanges) + " lead-byte ranges fit in the record");
    std::uint32_t address = fieldAddress;
    for (const DefinitionValue& range : ranges) {
        std::vector<DefinitionValue> bounds = range.elements();
        if (bounds.size() != 2) range.expected("a range [low, high] of two byte numbers");
        std::uint32_t low = bounds[0].number(0xFF), high = bounds[1].number(0xFF);
        // Equal bounds are allowed and give a range of one byte: [129, 129] is written as 0x81
        // 0x81.
        if (low == 0 || high < low) range.expected("a range [low, high] with 1 <= low <= high <= 255");
        image.putU8(address, static_cast<std::uint8_t>(low));
        image.putU8(address + 1, static_cast<std::uint8_t>(high));
        address += 2;
    }
}

void dashLikeCharactersField(const std::optional<DefinitionValue>& value, ImageBuilder& image,
                             std::uint32_t fieldAddress) {
    if (!value) return;
    std::vector<DefinitionValue> characters = value->elements();
    if (characters.size() > kDashLikeCharacters) value->expected("a list of at most three characters");
    // A list shorter than three writes only its own characters and leaves the remaining bytes as
    // they are.
    for (std::uint32_t i = 0; i < characters.size(); ++i) image.putU8(fieldAddress + i, characters[i].character());
}

// Only the Custom rows name a writing function and end with a size in bytes.
const RecordLayout kCharacterSet{"character-set record", CharacterSetView::kSize, {
    {"dbcsBlank", 8, FieldKind::DoubleByteCharacter, nullptr, nullptr, kTwoBlanks},
    {"leadByteRanges", CharacterSetView::kLeadRangesOffset, FieldKind::Custom, nullptr, leadByteRangesField, 0,
     CharacterSetView::kLeadRangesEnd - CharacterSetView::kLeadRangesOffset},
    {"dashLikeCharacters", 70, FieldKind::Custom, nullptr, dashLikeCharactersField, 0, kDashLikeCharacters},
    {"caret", 73, FieldKind::Character, nullptr, nullptr, '^'},
    {"notSign", 74, FieldKind::Character, nullptr, nullptr, '~'},
    {"dbcsAsterisk", 100, FieldKind::DoubleByteCharacter, nullptr, nullptr, kTwoAsterisks},
}};
}  // namespace

void characterSetField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutRecord(value, image, kCharacterSet));
}

const RecordLayout& characterSetLayout() { return kCharacterSet; }
