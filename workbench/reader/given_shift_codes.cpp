#include "workbench/reader/given_shift_codes.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/characters.h"
#include "platform/codepage.h"
#include "services/sosi.h"
#include "workbench/reader/definition_value.h"

namespace {
bool isShiftCode(char byte) { return byte == kShiftOut || byte == kShiftIn; }

std::vector<DefinitionValue> objectsOf(const std::optional<DefinitionValue>& list) {
    std::vector<DefinitionValue> objects;
    if (!list || !list->json().is_array()) return objects;
    for (const DefinitionValue& element : list->elements())
        if (element.json().is_object()) objects.push_back(element);
    return objects;
}

std::optional<DefinitionValue> objectMember(const DefinitionValue& value, const char* key) {
    std::optional<DefinitionValue> member = value.member(key);
    return member && member->json().is_object() ? member : std::nullopt;
}

// One map text: its shift codes checked, and the given shift codes taken out. The reader owns the
// document it parsed, and changes its texts in place as it does when it converts them into the
// workstation code page.
void takeMapText(const std::optional<DefinitionValue>& value) {
    if (!value || !value->json().is_string()) return;  // the layout refuses a value of another type
    const std::string& text = value->text();
    requireShiftCodesAroundRuns(*value, "the text " + quotedText(text), text, "each part that holds the text");
    if (text.find_first_of(std::string{kShiftOut, kShiftIn}) == std::string::npos) return;
    const_cast<std::string&>(value->json().get_ref<const std::string&>()) = withoutShiftCodes(text);
}

void takeMapTexts(const DefinitionValue& map) {
    takeMapText(map.member("helpMap"));
    for (const DefinitionValue& field : objectsOf(map.member("fields"))) {
        takeMapText(field.member("text"));
        const std::optional<DefinitionValue> variable = objectMember(field, "variable");
        const std::optional<DefinitionValue> edits = variable ? objectMember(*variable, "generalEdits") : std::nullopt;
        if (!edits) continue;
        takeMapText(edits->member("editRoutine"));
        takeMapText(edits->member("dateFormat"));
    }
}
}  // namespace

std::string shiftCodeFault(const std::string& text, const ShiftCodeReading& reading) {
    const auto place = [&reading](std::size_t at) {
        return reading.place ? reading.place(at) : " at byte " + std::to_string(at + 1);
    };
    std::vector<platform::Character> characters;
    for (const platform::Character c : platform::Characters(text)) characters.push_back(c);
    // The shift-out that opened the run of double-byte characters just read, while no shift-in
    // has closed it: npos when none is open.
    std::size_t opener = std::string::npos;
    // A run that single-byte text follows without its shift-in: told when no shift code after it
    // is wrong as well, which tells more of what the text meant.
    std::string unclosed;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const platform::Character c = characters[i];
        if (c.isDouble()) continue;
        const std::string at = place(c.at);
        if (text[c.at] == kShiftOut) {
            if (opener != std::string::npos)
                return "whose shift-out" + at + " stands inside the run of double-byte characters that the shift-out" +
                       place(opener) + " opened";
            if (i + 1 == characters.size() || !characters[i + 1].isDouble())
                return "whose shift-out" + at + " opens no double-byte characters";
            // A pair stands around a whole run: a shift-out right after a double-byte character
            // would cut the run in two, as a second pair inside it.
            if (i > 0 && characters[i - 1].isDouble())
                return "whose shift-out" + at + " stands inside a run of double-byte characters, after its character" +
                       place(characters[i - 1].at);
            opener = c.at;
        } else if (text[c.at] == kShiftIn) {
            if (opener == std::string::npos || !characters[i - 1].isDouble())
                return "whose shift-in" + at + " closes no double-byte characters opened by a shift-out";
            if (i + 1 < characters.size() && characters[i + 1].isDouble())
                return "whose shift-in" + at + " stands inside a run of double-byte characters, before its character" +
                       place(characters[i + 1].at);
            opener = std::string::npos;
        } else if (opener != std::string::npos) {
            // Only the end of the text closes a run without its shift-in.
            if (unclosed.empty())
                unclosed = "whose shift-out" + place(opener) +
                           " opens a run of double-byte characters that no shift-in closes before the single-byte "
                           "character" + at;
            opener = std::string::npos;
        }
    }
    if (unclosed.empty() && opener != std::string::npos && !reading.endClosesRun)
        return "whose shift-out" + place(opener) + " opens a run of double-byte characters that no shift-in closes";
    return unclosed;
}

void requireShiftCodesAroundRuns(const DefinitionValue& value, const std::string& said, const std::string& text,
                                 const std::string& writer) {
    const std::string fault = shiftCodeFault(text);
    if (fault.empty()) return;
    value.refuse(said + ", " + fault + ": " + writer + " writes a shift-out and a shift-in around each run of "
                 "double-byte characters (leadByteRanges) itself, so give no shift codes, or give them only around "
                 "such a run");
}

std::string withoutShiftCodes(const std::string& text) {
    std::string without;
    without.reserve(text.size());
    for (const platform::Character c : platform::Characters(text))
        if (c.isDouble() || !isShiftCode(text[c.at])) without.append(text, c.at, c.length);
    return without;
}

std::size_t singleByteCharacterAt(const std::string& text) {
    if (!platform::hasLeadBytes()) {
        const auto letter = std::find_if(text.begin(), text.end(),
                                         [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
        return letter == text.end() ? std::string::npos : static_cast<std::size_t>(letter - text.begin());
    }
    for (const platform::Character c : platform::Characters(text)) {
        const auto byte = static_cast<unsigned char>(text[c.at]);
        // A first byte that ends the text is a character cut short, told as an odd byte.
        if (!c.isDouble() && !isShiftCode(text[c.at]) && !platform::isLeadByte(byte)) return c.at;
    }
    return std::string::npos;
}

bool holdsSingleByteText(const std::string& text) { return singleByteCharacterAt(text) != std::string::npos; }

namespace {
// The keys whose text is a name the definition gives, or a reference to one: a member's, an
// item's, a map variable's or a column's name, and the fields that name a member or an item.
bool holdsName(const std::string& key) {
    static const std::set<std::string> kKeys = {
        "name", "procObjectName", "altSpecRecordName", "redefineRecordName", "keyItemName", "workStorName",
        "mapGroupName", "firstMapName", "helpGroupName", "updateProcessName", "varLengthItemName",
        "numOccursItemName", "occurringItemName", "segmentName", "group", "recordName", "table", "psbName",
        "errorRoutineName", "searchColumn", "resultColumn"};
    return kKeys.count(key) != 0;
}

// Takes the given shift codes out of the names under the value, where they bracket runs (one
// that stands elsewhere is refused by the name's own check, at its place).
void takeNamesUnder(const DefinitionJson& value) {
    if (value.is_array()) {
        for (const DefinitionJson& element : value) takeNamesUnder(element);
        return;
    }
    if (!value.is_object()) return;
    for (const auto& [key, member] : value.items()) {
        if (!member.is_string()) {
            takeNamesUnder(member);
            continue;
        }
        const std::string& text = member.get_ref<const std::string&>();
        if (!holdsName(key) || text.find_first_of(std::string{kShiftOut, kShiftIn}) == std::string::npos ||
            !shiftCodeFault(text).empty())
            continue;
        const_cast<std::string&>(text) = withoutShiftCodes(text);
    }
}
}  // namespace

void takeGivenShiftCodesOfNames(const DefinitionValue& root) {
    if (!root.json().is_object()) return;
    for (const DefinitionValue& task : objectsOf(root.member("tasks"))) {
        const std::optional<DefinitionValue> define = objectMember(task, "define");
        if (const std::optional<DefinitionValue> members = define ? define->member("members") : std::nullopt)
            takeNamesUnder(members->json());
    }
}

void takeGivenShiftCodesOfMaps(const DefinitionValue& root) {
    if (!root.json().is_object()) return;
    for (const DefinitionValue& task : objectsOf(root.member("tasks"))) {
        const std::optional<DefinitionValue> define = objectMember(task, "define");
        if (!define) continue;
        for (const DefinitionValue& member : objectsOf(define->member("members")))
            if (const std::optional<DefinitionValue> map = objectMember(member, "map")) takeMapTexts(*map);
    }
}
