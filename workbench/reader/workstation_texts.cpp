/*
 * Converts the UTF-8 texts of a definition to the workstation code page of the run's conversion
 * table, and explains a character that the page lacks. The table is chosen from the Control
 * requests first. A code page object built on it works out once which ASCII bytes stay as they are
 * and which byte marks a substitution, and the conversion pass uses both to skip, convert or
 * refuse a text. Texts change in place inside the JSON document, so they are told apart by the
 * address of their string, not by content.
 */
#include "workbench/reader/workstation_texts.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/codepage_conversion.h"
#include "workbench/reader/value_texts.h"

namespace {
constexpr const char* kUtf8 = "UTF-8";

// The default table, which a run that names none converts with.
const ConversionTable& defaultTable() { return *findConversionTable(AString()); }

// The Control requests' fields that name files and folders of this machine: the generator opens
// them as they stand.
constexpr const char* kLocalPaths[] = {"genOut", "templateDirectory", "reservedWordsFileName", "jobCardFileName",
                                       "userLinkEditFileName", "userBindFileName"};

std::string tableList() {
    std::string list;
    for (const ConversionTable& table : conversionTables())
        list += std::string(list.empty() ? "" : ", ") + table.name + " (" + table.workstation + " to " + table.host + ")";
    return list;
}

// The table the Control request names; the default when it names none.
const ConversionTable& tableOf(const DefinitionValue& control) {
    const std::optional<DefinitionValue> name = control.member("convTableName");
    if (!name || !name->json().is_string()) return defaultTable();  // the layout refuses a wrong type
    if (const ConversionTable* table = findConversionTable(AString(name->text()))) return *table;
    name->expected("the name of a conversion table (only its first 8 characters count, in either case): one of " +
                   tableList() + ", or an empty text for the default (IBM437 to IBM037)");
}

// The default table has an empty name, which would leave a gap in the message, so it is described
// in words.
std::string describedTable(const ConversionTable& table) {
    return table.name[0] == '\0' ? std::string("the default conversion table, none named") : std::string(table.name);
}

// The length of the UTF-8 sequence that starts with the byte.
std::size_t sequenceLength(unsigned char lead) {
    // A continuation byte (0x80 to 0xBF) also counts as length 1, so a loop over malformed text
    // still moves forward.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// "ł" (U+0142): the character at `at` of the UTF-8 text, and its code point.
std::string describedCharacter(const std::string& text, std::size_t at) {
    // The length is cut to what is left of the text, so a sequence broken off at the end is not
    // read past it.
    const std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For C5 82, C5 & 1F is 5, and 5 << 6 | 2 is 0x142.
    std::uint32_t point = length == 1 ? static_cast<unsigned char>(text[at])
                                      : static_cast<unsigned char>(text[at]) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) point = point << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
    // A control character is shown by its code alone, since printing it could upset the message.
    const bool control = point < 0x20 || point == 0x7F;
    return (control ? std::string() : "\"" + text.substr(at, length) + "\" ") + "(" + code + ")";
}

// Every text of the value, for a code page in which texts of printable ASCII may need converting too.
void noteEveryText(const DefinitionJson& value, std::vector<std::string*>& texts) {
    // The cast lets the conversion change the text where it stands in the document. The document
    // must therefore not be a const object, and must not be rebuilt while these pointers are in
    // use.
    if (value.is_string()) texts.push_back(const_cast<std::string*>(&value.get_ref<const std::string&>()));
    if (value.is_object())
        for (const auto& entry : value.get_ref<const DefinitionJson::object_t&>()) noteEveryText(entry.second, texts);
    if (value.is_array())
        for (const DefinitionJson& element : value.get_ref<const DefinitionJson::array_t&>()) noteEveryText(element, texts);
}

// The value of the document that holds the text; searched for only to name it in an error.
std::optional<DefinitionValue> holderOf(const DefinitionValue& value, const std::string* text) {
    const DefinitionJson& json = value.json();
    // Addresses are compared because the same words may stand in several fields, and the error has
    // to name the path of the one that failed.
    if (json.is_string()) return &json.get_ref<const std::string&>() == text ? std::optional(value) : std::nullopt;
    if (json.is_object()) {
        for (const auto& entry : json.get_ref<const DefinitionJson::object_t&>())
            if (std::optional<DefinitionValue> found = holderOf(*value.member(entry.first), text)) return found;
    } else if (json.is_array()) {
        for (const DefinitionValue& element : value.elements())
            if (std::optional<DefinitionValue> found = holderOf(element, text)) return found;
    }
    return std::nullopt;
}

// Whether the host code page holds the character, given in its workstation bytes, as asked.
bool hostHolds(const ConversionTable& table, const std::string& character, HeldAs heldAs) {
    if (heldAs == HeldAs::workstationOnly) return true;
    std::string converted;
    if (!platform::convertCodePage(table.workstation, table.host, character.data(), character.size(), converted))
        return false;
    // One byte on each side is a single-byte character; two workstation bytes, or a host result of
    // any length but one, make it double-byte. A single workstation byte that becomes two host
    // bytes thus meets doubleByte and fails singleByte.
    const bool hostDouble = character.size() == 2 || converted.size() != 1;
    return heldAs == HeldAs::anyForm || hostDouble == (heldAs == HeldAs::doubleByte);
}

// Whether the table's code pages hold every character of the UTF-8 text as asked.
bool tableHolds(const ConversionTable& table, const std::string& utf8, HeldAs heldAs) {
    std::string character;
    // Each character is converted by itself so that hostHolds can judge its form. An empty text
    // passes for every table.
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        if (!platform::convertUtf8Faithfully(table.workstation, utf8.substr(at, length), character) ||
            !hostHolds(table, character, heldAs))
            return false;
        at += length;
    }
    return true;
}

[[noreturn]] void refuseText(const DefinitionValue& root, const WorkstationCodePage& codePage, const std::string* text,
                             std::size_t at) {
    // The text must still be in UTF-8 here, because its character is decoded for the message and
    // the other tables are tried on it. A text that is not found in the document is refused at the
    // root instead.
    const std::optional<DefinitionValue> holder = holderOf(root, text);
    // The character of a secret value is left out of the message, which would otherwise give away
    // a part of it.
    const std::string character = holder && holder->secret() ? "a character" : "the character " + describedCharacter(*text, at);
    // A table that also takes the text into its host code page serves wherever the text goes.
    const HeldAs heldAs = tablesHolding(*text, HeldAs::anyForm).empty() ? HeldAs::workstationOnly : HeldAs::anyForm;
    (holder ? *holder : root)
        .refuse(character + " is not in " + codePage.name() + ", the workstation code page of the run's conversion table (" +
                describedTable(codePage.table()) + "): " + conversionTableAdvice(*text, heldAs, "it"));
}
}  // namespace

std::vector<std::string> tablesHolding(const std::string& utf8, HeldAs heldAs) {
    std::vector<std::string> names;
    for (const ConversionTable& table : conversionTables())
        if (tableHolds(table, utf8, heldAs)) names.emplace_back(table.name);
    return names;
}

std::string conversionTableAdvice(const std::string& utf8, HeldAs heldAs, const std::string& what) {
    const std::vector<std::string> names = tablesHolding(utf8, heldAs);
    if (names.empty()) {
        const char* kind = heldAs == HeldAs::singleByte   ? " as single-byte characters"
                           : heldAs == HeldAs::doubleByte ? " as double-byte characters"
                                                          : "";
        return std::string("no conversion table's code pages hold this text") + kind + ": leave " + what + " out";
    }
    if (names.size() == 1) return "give convTableName " + names.front() + ", a conversion table whose code pages hold this text";
    return "give convTableName " + alternatives(names) + ", conversion tables whose code pages hold this text";
}

std::vector<DefinitionValue> controlRequests(const DefinitionValue& root) {
    std::vector<DefinitionValue> controls;
    const std::optional<DefinitionValue> tasks = root.member("tasks");
    if (!tasks || !tasks->json().is_array()) return controls;  // the layout says what is wrong
    for (const DefinitionValue& task : tasks->elements())
        if (std::optional<DefinitionValue> control = task.member("control"); control && control->json().is_object())
            controls.push_back(std::move(*control));
    return controls;
}

// The table is kept by reference and must outlive this object.
WorkstationCodePage::WorkstationCodePage(const ConversionTable& table) : table_(table) {
    std::string substitute;
    // U+001A is converted to learn which byte the page uses for it. If that fails or gives more
    // than one byte, the preset X'1A' stays.
    if (platform::convertCodePage(kUtf8, name(), "\x1A", 1, substitute) && substitute.size() == 1)
        substitute_ = substitute[0];
    // The ASCII bytes converted as they stand; those that come out as other bytes are told apart
    // one by one (none does in most code pages).
    std::string ascii;
    for (int c = 1; c < 128; ++c) ascii += static_cast<char>(c);
    std::string converted;
    // One conversion of the 127 bytes settles the common case. Only when something differs does
    // the loop below ask for each byte, which costs 127 conversions.
    if (platform::convertCodePage(kUtf8, name(), ascii.data(), ascii.size(), converted) && converted == ascii) {
        same_.fill(true);
        return;
    }
    same_[0] = true;  // a text holds no NUL
    for (int c = 1; c < 128; ++c) {
        const char byte = static_cast<char>(c);
        same_[c] = platform::convertCodePage(kUtf8, name(), &byte, 1, converted) && converted == std::string(1, byte);
    }
}

bool WorkstationCodePage::reads(const std::string& text) const {
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // The range test comes first because same_ has only 128 entries.
        if (byte >= 128 || !same_[byte]) return false;
    }
    return true;
}

bool WorkstationCodePage::sharesPrintableAscii() const {
    // The end is exclusive, so 0x20 to 0x7E are tested and the control code 0x7F is not.
    return std::all_of(same_.begin() + 0x20, same_.begin() + 0x7F, [](bool same) { return same; });
}

bool WorkstationCodePage::convert(std::string& text, std::size_t& failedAt) {
    // The result goes into converted_, not into the text, so a failure leaves the text as it was
    // and the caller can still quote it as UTF-8.
    if (!platform::convertCodePage(kUtf8, name(), text.data(), text.size(), converted_, &failedAt)) return false;
    // No trailing byte of a double-byte character of these code pages is the substitute's byte.
    if (std::count(converted_.begin(), converted_.end(), substitute_) > std::count(text.begin(), text.end(), '\x1A')) {
        failedAt = substituted(text);
        return false;
    }
    // Assigning copies the bytes and leaves converted_ its room for the next text; a move would
    // give that room away.
    text.assign(converted_);
    return true;
}

std::size_t WorkstationCodePage::substituted(const std::string& text) const {
    std::string character;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        // Characters are converted one at a time to find the first that turns into the substitute.
        // A real U+001A is passed over, since it gives that byte by right.
        if (text[at] != '\x1A' && platform::convertCodePage(kUtf8, name(), text.data() + at, length, character) &&
            character == std::string(1, substitute_))
            return at;
        at += length;
    }
    return 0;
}

std::string WorkstationCodePage::shown(const std::string& text) const {
    return reads(text) ? text : platform::shownInUtf8(name(), text);
}

const ConversionTable& runConversionTable(const DefinitionValue& root) {
    const ConversionTable* first = nullptr;
    for (const DefinitionValue& control : controlRequests(root)) {
        const ConversionTable& table = tableOf(control);
        if (first == nullptr) {
            first = &table;
            continue;
        }
        // Only the workstation side has to agree: two tables with different host code pages may
        // serve one run. The names are compared as strings because they are plain character
        // pointers.
        if (std::string(table.workstation) == first->workstation) continue;
        // With no convTableName the request took the default table, so there is no name to point
        // at and the request itself is refused.
        const std::optional<DefinitionValue> name = control.member("convTableName");
        (name ? *name : control)
            .refuse(describedTable(table) + " converts from the workstation code page " + table.workstation +
                    ", the run's first Control request's table (" + describedTable(*first) + ") from " +
                    first->workstation + ": a definition's texts are in one workstation code page; generate for "
                    "another in a run of its own");
    }
    return first != nullptr ? *first : defaultTable();
}

// Must run only once for a document: a second pass would read code page bytes as UTF-8. A refusal
// ends the pass midway, with earlier texts already converted.
void convertDefinitionTexts(const DefinitionValue& root, WorkstationCodePage& codePage,
                            const std::vector<std::string*>& noted) {
    std::vector<const std::string*> localPaths;
    for (const DefinitionValue& control : controlRequests(root))
        for (const char* key : kLocalPaths)
            if (const std::optional<DefinitionValue> path = control.member(key); path && path->json().is_string())
                localPaths.push_back(&path->json().get_ref<const std::string&>());
    std::vector<std::string*> every;
    // The noted texts are those with a byte outside printable ASCII. That is enough only while the
    // page keeps printable ASCII as it is; if it changes even one such byte, a plain text may need
    // converting too, and all texts of the document are gathered instead.
    if (!codePage.sharesPrintableAscii()) noteEveryText(root.json(), every);
    for (std::string* text : codePage.sharesPrintableAscii() ? noted : every) {
        // The paths are matched by address, so another field that happens to hold the same words
        // as a local path is still converted.
        if (codePage.reads(*text) || std::find(localPaths.begin(), localPaths.end(), text) != localPaths.end()) continue;
        std::size_t failedAt = 0;
        if (!codePage.convert(*text, failedAt)) refuseText(root, codePage, text, failedAt);
    }
}
