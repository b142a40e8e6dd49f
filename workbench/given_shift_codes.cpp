/*
 * Checks the shift-out and shift-in codes that a definition gives in its map texts and takes them
 * out of the parsed document. The walk goes from the tasks through their Define requests to the
 * maps, and each text is checked before it is changed. Parts of an unexpected JSON type are passed
 * over here without an error. The helpers below the walk's own also serve single texts outside it.
 */
#include "workbench/given_shift_codes.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/characters.h"
#include "platform/codepage.h"
#include "services/sosi.h"
#include "workbench/definition_value.h"

namespace {
bool isShiftCode(char byte) { return byte == kShiftOut || byte == kShiftIn; }

// An absent value or one that is no list gives an empty result, so callers can loop over it
// without a test of their own.
std::vector<DefinitionValue> objectsOf(const std::optional<DefinitionValue>& list) {
    std::vector<DefinitionValue> objects;
    if (!list || !list->json().is_array()) return objects;
    for (const DefinitionValue& element : list->elements())
        if (element.json().is_object()) objects.push_back(element);
    return objects;
}

// A member of another type counts as absent, which lets the caller ask the result for members in
// turn.
std::optional<DefinitionValue> objectMember(const DefinitionValue& value, const char* key) {
    std::optional<DefinitionValue> member = value.member(key);
    return member && member->json().is_object() ? member : std::nullopt;
}

// One map text: its shift codes checked, and the given shift codes taken out. The reader owns the
// document it parsed, and changes its texts in place as it does when it converts them into the
// workstation code page.
void takeMapText(const std::optional<DefinitionValue>& value) {
    if (!value || !value->json().is_string()) return;  // the layout refuses a value of another type
    // text() returns a copy, which this reference keeps alive, so the assignment below does not
    // read the string it replaces.
    const std::string& text = value->text();
    // This must come before the removal, which would erase the evidence of a misplaced code; it
    // throws with the document's text still unchanged.
    requireShiftCodesAroundRuns(*value, "the text " + quotedText(text), text, "each part that holds the text");
    if (text.find_first_of(std::string{kShiftOut, kShiftIn}) == std::string::npos) return;
    const_cast<std::string&>(value->json().get_ref<const std::string&>()) = withoutShiftCodes(text);
}

void takeMapTexts(const DefinitionValue& map) {
    takeMapText(map.member("helpMap"));
    for (const DefinitionValue& field : objectsOf(map.member("fields"))) {
        takeMapText(field.member("text"));
        const std::optional<DefinitionValue> variable = objectMember(field, "variable");
        // The edits hang two levels below the field, and either level may be missing.
        const std::optional<DefinitionValue> edits = variable ? objectMember(*variable, "generalEdits") : std::nullopt;
        if (!edits) continue;
        takeMapText(edits->member("editRoutine"));
        takeMapText(edits->member("dateFormat"));
    }
}
}  // namespace

// Gives an empty string for a sound text, otherwise a clause that requireShiftCodesAroundRuns sets
// into its error.
std::string shiftCodeFault(const std::string& text) {
    // The characters are collected first because the checks look at the neighbour on either side.
    std::vector<platform::Character> characters;
    for (const platform::Character c : platform::Characters(text)) characters.push_back(c);
    bool opened = false;  // a shift-out opened the run of double-byte characters just read
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const platform::Character c = characters[i];
        // A double-byte character leaves `opened` as it is, so a run may have any length.
        if (c.isDouble()) continue;
        // Offsets count from 0, the bytes in the message from 1.
        const std::string at = " at byte " + std::to_string(c.at + 1);
        if (text[c.at] == kShiftOut) {
            if (i + 1 == characters.size() || !characters[i + 1].isDouble())
                return "whose shift-out" + at + " opens no double-byte characters";
            opened = true;
        } else if (text[c.at] == kShiftIn) {
            // `opened` is tested first: it is true only after an earlier shift-out, so i - 1
            // cannot fall before the start.
            if (!opened || !characters[i - 1].isDouble())
                return "whose shift-in" + at + " closes no double-byte characters opened by a shift-out";
            opened = false;
        } else {
            // Ordinary text ends the run. A shift-out, one double-byte character, "a" and a
            // shift-in are refused at byte 5.
            opened = false;
        }
    }
    return "";
}

void requireShiftCodesAroundRuns(const DefinitionValue& value, const std::string& said, const std::string& text,
                                 const std::string& writer) {
    const std::string fault = shiftCodeFault(text);
    if (fault.empty()) return;
    value.refuse(said + ", " + fault + ": " + writer + " writes a shift-out and a shift-in around each run of "
                 "double-byte characters (leadByteRanges) itself, so give no shift codes, or give them only around "
                 "such a run");
}

// Goes by characters, not bytes, so a half of a double-byte character that equals a shift code
// stays.
std::string withoutShiftCodes(const std::string& text) {
    std::string without;
    without.reserve(text.size());
    for (const platform::Character c : platform::Characters(text))
        if (c.isDouble() || !isShiftCode(text[c.at])) without.append(text, c.at, c.length);
    return without;
}

// Gives a byte offset counted from 0, or npos. Without lead bytes only the letters A to Z in
// either case count, so "12 AB" gives 3.
std::size_t singleByteCharacterAt(const std::string& text) {
    if (!platform::hasLeadBytes()) {
        const auto letter = std::find_if(text.begin(), text.end(),
                                         [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
        return letter == text.end() ? std::string::npos : static_cast<std::size_t>(letter - text.begin());
    }
    // With lead bytes, digits, blanks and other single bytes count as well as letters.
    for (const platform::Character c : platform::Characters(text)) {
        // A plain char may be signed, which would make bytes from 128 up negative.
        const auto byte = static_cast<unsigned char>(text[c.at]);
        // A first byte that ends the text is a character cut short, told as an odd byte.
        if (!c.isDouble() && !isShiftCode(text[c.at]) && !platform::isLeadByte(byte)) return c.at;
    }
    return std::string::npos;
}

bool holdsSingleByteText(const std::string& text) { return singleByteCharacterAt(text) != std::string::npos; }

void takeGivenShiftCodesOfMaps(const DefinitionValue& root) {
    if (!root.json().is_object()) return;
    for (const DefinitionValue& task : objectsOf(root.member("tasks"))) {
        const std::optional<DefinitionValue> define = objectMember(task, "define");
        if (!define) continue;
        for (const DefinitionValue& member : objectsOf(define->member("members")))
            if (const std::optional<DefinitionValue> map = objectMember(member, "map")) takeMapTexts(*map);
    }
}
