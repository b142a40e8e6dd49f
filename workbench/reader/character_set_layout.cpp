#include "workbench/reader/character_set_layout.h"

#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "services/environment.h"
#include "workbench/reader/record_layout.h"

namespace {
// Room for the range pairs up to the dash-like characters, one pair kept for the end mark.
constexpr std::uint32_t kMostLeadByteRanges =
    (CharacterSetView::kLeadRangesEnd - CharacterSetView::kLeadRangesOffset) / 2 - 1;
constexpr std::uint32_t kDashLikeCharacters = 3;

// The defaults of a workstation without double-byte characters: blanks and asterisks for the
// double-byte blank and asterisk, no lead bytes, no dash-like characters, '^' and '~'.
constexpr std::uint32_t kTwoBlanks = 0x2020;
constexpr std::uint32_t kTwoAsterisks = 0x2A2A;

// The double-byte workstation code pages of the conversion tables: their lead bytes, the
// ideographic space (U+3000) and the full-width asterisk (U+FF0A) in their bytes.
//
//   code page  lead bytes                blank  asterisk
//   IBM943     X'81'-X'9F', X'E0'-X'FC'  8140   8196
//   CP949      X'81'-X'FE'               A1A1   A3AA
//   GBK        X'81'-X'FE'               A1A1   A3AA
//   BIG5       X'A1'-X'F9'               A140   A1AF
struct DoubleByteCodePage {
    const char* workstation;
    CodePageCharacters characters;
};

constexpr std::uint16_t stored(unsigned char first, unsigned char second) {
    return static_cast<std::uint16_t>(first | second << 8);
}

const DoubleByteCodePage kDoubleByteCodePages[] = {
    {"IBM943", {{{0x81, 0x9F}, {0xE0, 0xFC}}, stored(0x81, 0x40), stored(0x81, 0x96)}},
    {"CP949", {{{0x81, 0xFE}}, stored(0xA1, 0xA1), stored(0xA3, 0xAA)}},
    {"GBK", {{{0x81, 0xFE}}, stored(0xA1, 0xA1), stored(0xA3, 0xAA)}},
    {"BIG5", {{{0xA1, 0xF9}}, stored(0xA1, 0x40), stored(0xA1, 0xAF)}},
};

const CodePageCharacters kSingleByteCharacters{{}, kTwoBlanks, kTwoAsterisks};

// The conversion table that the Control request names; the default one where it names none or
// one there is not (the reader refuses that before anything reads the record).
const ConversionTable& tableOf(const DefinitionValue& control) {
    const std::optional<DefinitionValue> name = control.member("convTableName");
    const ConversionTable* table = name && name->json().is_string() ? findConversionTable(AString(name->text())) : nullptr;
    return table != nullptr ? *table : *findConversionTable(AString());
}

// [[low, high], ...]: inclusive ranges; a low byte of 0 would end the list early.
void leadByteRangesField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (!value) return;
    std::vector<DefinitionValue> ranges = value->elements();
    if (ranges.size() > kMostLeadByteRanges)
        value->refuse("at most " + std::to_string(kMostLeadByteRanges) + " lead-byte ranges fit in the record");
    std::uint32_t address = fieldAddress;
    for (const DefinitionValue& range : ranges) {
        std::vector<DefinitionValue> bounds = range.elements();
        if (bounds.size() != 2) range.expected("a range [low, high] of two byte numbers");
        std::uint32_t low = bounds[0].number(0xFF), high = bounds[1].number(0xFF);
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
    for (std::uint32_t i = 0; i < characters.size(); ++i) image.putU8(fieldAddress + i, characters[i].character());
}

const RecordLayout kCharacterSet{"character-set record", CharacterSetView::kSize, {
    {"dbcsBlank", CharacterSetView::kDbcsBlankOffset, FieldKind::DoubleByteCharacter, nullptr, nullptr, kTwoBlanks},
    {"leadByteRanges", CharacterSetView::kLeadRangesOffset, FieldKind::Custom, nullptr, leadByteRangesField, 0,
     CharacterSetView::kLeadRangesEnd - CharacterSetView::kLeadRangesOffset},
    {"dashLikeCharacters", 70, FieldKind::Custom, nullptr, dashLikeCharactersField, 0, kDashLikeCharacters},
    {"caret", 73, FieldKind::Character, nullptr, nullptr, '^'},
    {"notSign", 74, FieldKind::Character, nullptr, nullptr, '~'},
    {"dbcsAsterisk", CharacterSetView::kDbcsAsteriskOffset, FieldKind::DoubleByteCharacter, nullptr, nullptr, kTwoAsterisks},
}};
}  // namespace

const CodePageCharacters& codePageCharacters(const ConversionTable& table) {
    for (const DoubleByteCodePage& page : kDoubleByteCodePages)
        if (std::strcmp(page.workstation, table.workstation) == 0) return page.characters;
    return kSingleByteCharacters;
}

void characterSetField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutRecord(value, image, kCharacterSet));
}

void addCodePageDefaults(const DefinitionValue& control, ImageBuilder& image, std::uint32_t fieldAddress) {
    const CodePageCharacters& characters = codePageCharacters(tableOf(control));
    if (characters.leadByteRanges.empty()) return;  // the record's own defaults hold
    const std::vector<std::uint8_t>& bytes = image.image();
    std::uint32_t record = 0;
    for (int i = 3; i >= 0; --i) record = record << 8 | bytes.at(fieldAddress + static_cast<std::uint32_t>(i));
    const std::optional<DefinitionValue> set = control.member("characterSet");
    const auto leftOut = [&](const char* key) { return !set || !set->member(key); };
    if (leftOut("dbcsBlank")) image.putU16(record + CharacterSetView::kDbcsBlankOffset, characters.dbcsBlank);
    if (leftOut("dbcsAsterisk")) image.putU16(record + CharacterSetView::kDbcsAsteriskOffset, characters.dbcsAsterisk);
    if (leftOut("leadByteRanges")) {
        std::uint32_t address = record + CharacterSetView::kLeadRangesOffset;
        for (const platform::LeadByteRange& range : characters.leadByteRanges) {
            image.putU8(address, range.low);
            image.putU8(address + 1, range.high);
            address += 2;
        }
    }
}

LeadByteSet runLeadBytes(const std::vector<DefinitionValue>& controls) {
    LeadByteSet lead{};
    for (const DefinitionValue& control : controls) {
        const std::optional<DefinitionValue> set = control.member("characterSet");
        const std::optional<DefinitionValue> ranges = set ? set->member("leadByteRanges") : std::nullopt;
        if (!ranges) {
            for (const platform::LeadByteRange& range : codePageCharacters(tableOf(control)).leadByteRanges)
                for (unsigned byte = range.low; byte <= range.high; ++byte) lead[byte] = true;
            continue;
        }
        if (!ranges->json().is_array()) continue;
        for (const DefinitionValue& range : ranges->elements()) {
            const DefinitionJson& bounds = range.json();
            if (!bounds.is_array() || bounds.size() != 2 || !bounds[0].is_number_unsigned() ||
                !bounds[1].is_number_unsigned())
                continue;
            for (std::uint64_t byte = bounds[0].get<std::uint64_t>(); byte <= bounds[1].get<std::uint64_t>() && byte < 256;
                 ++byte)
                lead[byte] = true;
        }
    }
    return lead;
}

const RecordLayout& characterSetLayout() { return kCharacterSet; }
