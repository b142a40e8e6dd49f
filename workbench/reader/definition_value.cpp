#include "workbench/reader/definition_value.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/characters.h"
#include "workbench/reader/definition_error.h"
#include "workbench/reader/value_texts.h"
#include "workbench/reader/workstation_texts.h"

namespace {
constexpr std::size_t kShownLength = 40;
// An unknown key's message lists the record's fields when there are not too many of them.
constexpr std::size_t kListedFields = 16;

// A secret value is shown only by its kind.
std::string kindOf(const DefinitionJson& value) {
    if (value.is_string()) return "a text";
    if (value.is_number()) return "a number";
    if (value.is_boolean()) return "true or false";
    if (value.is_null()) return "null";
    return "a value";
}

}  // namespace

std::string quotedText(const std::string& text) {
    std::string quoted = "\"";
    for (const platform::Character character : platform::Characters(text)) {
        // A double-byte character stands whole: its trail byte may be the backslash's (X'5C' in
        // Shift-JIS, GBK and Big5), which is no character of its own there.
        if (character.isDouble()) {
            quoted.append(text, character.at, character.length);
            continue;
        }
        const char c = text[character.at];
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            static const char kShort[] = "btn\0fr";  // \b \t \n \f \r, as JSON writes them
            if (byte >= 0x08 && byte <= 0x0D && kShort[byte - 0x08] != '\0') {
                quoted += '\\';
                quoted += kShort[byte - 0x08];
                continue;
            }
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

namespace {
// The value as the error shows it: scalars as written, long ones cut.
std::string shown(const DefinitionJson& value, bool secret) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    if (secret) return kindOf(value);
    std::string text = value.is_string() ? quotedText(value.get_ref<const std::string&>()) : value.dump();
    // A text shown cut says how long it is: a refusal of a text that is too long names its length.
    if (text.size() > kShownLength)
        text = text.substr(0, platform::wholeCharactersWithin(text, kShownLength)) + "..." +
               (value.is_string() ? " (" + std::to_string(value.get_ref<const std::string&>().size()) + " bytes)"
                                  : std::string());
    return text;
}

std::string joined(const std::vector<const char*>& names) {
    std::string result;
    for (const char* name : names) {
        if (!result.empty()) result += ", ";
        result += name;
    }
    return result;
}

char lowered(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The edits (a character put in, left out, changed, or two side by side swapped) that make one
// name of the other, case aside.
std::size_t editsBetween(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t changed = lowered(a[i - 1]) == lowered(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
            if (i > 1 && j > 1 && lowered(a[i - 1]) == lowered(b[j - 2]) && lowered(a[i - 2]) == lowered(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The fields a key not among them may mean: those spelled like it but for its case or an edit or
// two (one for a key of up to five characters), else those it begins, case aside.
std::vector<std::string> fieldsMeant(const std::string& key, const std::vector<const char*>& allowed) {
    const std::size_t most = key.size() <= 5 ? 1 : 2;
    std::vector<std::string> meant;
    std::size_t fewest = most + 1;
    for (const char* name : allowed) {
        const std::size_t edits = editsBetween(key, name);
        if (edits > fewest) continue;
        if (edits < fewest) meant.clear();
        fewest = edits;
        meant.push_back(name);
    }
    if (!meant.empty() || key.size() < 3) return meant;
    for (const char* name : allowed) {
        const std::string_view field(name);
        if (field.size() > key.size() && std::equal(key.begin(), key.end(), field.begin(),
                                                    [](char a, char b) { return lowered(a) == lowered(b); }))
            meant.push_back(name);
    }
    return meant;
}

// Whether the text, without leading and trailing blanks, ends in "password" in any case.
bool endsInPassword(const std::string& text) {
    static const char kPassword[] = "password";
    const std::size_t length = sizeof kPassword - 1;
    std::size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (end < length) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[end - length + i])) != kPassword[i]) return false;
    return true;
}

// The value under `key` of the object is a secret: a password field, or the value of a
// symbolic parameter whose name ends in PASSWORD.
bool holdsSecret(const DefinitionJson& object, const std::string& key) {
    // Nearly every key ends in neither "d" nor a blank: it is settled by its last byte.
    const char last = key.empty() ? '\0' : key.back();
    if ((last == 'd' || last == 'D' || std::isspace(static_cast<unsigned char>(last))) && endsInPassword(key))
        return true;
    if (key != "value") return false;
    auto name = object.find("name");
    return name != object.end() && name->is_string() && endsInPassword(name->get_ref<const std::string&>());
}
}  // namespace

namespace {
// The steps dropped on this thread, linked through their first bytes, for the next ones made.
// Every step made or dropped reads them: they take the initial-exec model, which reads them at a
// fixed offset of the thread, where the model of a library the program loads would look the
// library's block up on each read (the few bytes fit the room the loader keeps for that).
struct FreeStep {
    FreeStep* next;
};
[[gnu::tls_model("initial-exec")]] thread_local FreeStep* freeSteps = nullptr;
// Set once the thread's list is gone: a step dropped after it goes back to the heap.
[[gnu::tls_model("initial-exec")]] thread_local bool freeStepsClosed = false;
// Gives the thread's waiting steps back to the heap as the thread ends.
struct FreeStepsEnd {
    ~FreeStepsEnd() {
        freeStepsClosed = true;
        while (freeSteps != nullptr) {
            FreeStep* step = freeSteps;
            freeSteps = step->next;
            ::operator delete(static_cast<void*>(step));
        }
    }
};
[[gnu::tls_model("initial-exec")]] thread_local FreeStepsEnd freeStepsEnd;
}  // namespace

void* DefinitionValue::Step::operator new(std::size_t bytes) {
    static_assert(sizeof(Step) >= sizeof(FreeStep));
    if (bytes == sizeof(Step) && freeSteps != nullptr) {
        FreeStep* step = freeSteps;
        freeSteps = step->next;
        return step;
    }
    // The list's end is registered with the thread's first step.
    if (!freeStepsClosed) static_cast<void>(&freeStepsEnd);
    return ::operator new(bytes);
}

void DefinitionValue::Step::operator delete(void* memory, std::size_t bytes) noexcept {
    if (memory == nullptr) return;
    if (bytes != sizeof(Step) || freeStepsClosed) {
        ::operator delete(memory);
        return;
    }
    freeSteps = new (memory) FreeStep{freeSteps};
}

DefinitionValue::DefinitionValue(const DefinitionJson& document, std::string file, const WorkstationCodePage* codePage)
    : DefinitionValue(document, StepHold(), nullptr, 0, false) {
    step_ = StepHold(new Step{StepHold(), nullptr, 0, std::move(file), codePage});
}

DefinitionValue::DefinitionValue(const DefinitionJson& value, StepHold outer, const std::string* key,
                                 std::size_t index, bool secret)
    : value_(&value), outer_(std::move(outer)), key_(key), index_(index), secret_(secret) {}

const DefinitionValue::StepHold& DefinitionValue::step() const {
    if (!step_) step_ = StepHold(new Step{outer_, key_, index_, std::string()});
    return step_;
}

DefinitionValue DefinitionValue::child(const DefinitionJson& value, const std::string* key, std::size_t index) const {
    const bool secret = secret_ || (key != nullptr && holdsSecret(*value_, *key));
    return DefinitionValue(value, step(), key, index, secret);
}

const DefinitionValue::Step& DefinitionValue::documentStep() const {
    const Step* step = outer_ ? outer_.get() : step_.get();
    while (step->outer) step = step->outer.get();
    return *step;
}

const std::string& DefinitionValue::file() const { return documentStep().file; }

std::string DefinitionValue::path() const {
    if (!outer_) return "top level";
    // This value's own key or index, then those of the values that hold it, up to the document.
    std::vector<std::pair<const std::string*, std::size_t>> steps{{key_, index_}};
    for (const Step* step = outer_.get(); step->outer; step = step->outer.get())
        steps.emplace_back(step->key, step->index);
    std::string result;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->first == nullptr) {
            result += "[" + std::to_string(step->second) + "]";
        } else {
            if (!result.empty()) result += '.';
            result += *step->first;
        }
    }
    return result;
}

const std::pair<const std::string, DefinitionJson>* DefinitionValue::entry(std::string_view key) const {
    if (!value_->is_object()) return nullptr;
    // The keys of an object are few and short: a look at each key's length and first byte
    // passes over most of them without comparing their bytes.
    for (const auto& entry : value_->get_ref<const DefinitionJson::object_t&>()) {
        const std::string& name = entry.first;
        if (name.size() == key.size() && (key.empty() || name[0] == key[0]) && name == key) return &entry;
    }
    return nullptr;
}

std::optional<DefinitionValue> DefinitionValue::member(std::string_view key) const {
    const auto* found = entry(key);
    if (found == nullptr) return std::nullopt;
    return child(found->second, &found->first, 0);
}

bool DefinitionValue::has(std::string_view key) const { return entry(key) != nullptr; }

std::vector<DefinitionValue> DefinitionValue::elements() const {
    expectList();
    std::vector<DefinitionValue> result;
    result.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) result.push_back(child((*value_)[i], nullptr, i));
    return result;
}

void DefinitionValue::expectObject(const std::vector<const char*>& allowed, const char* what) const {
    if (!value_->is_object()) expected(std::string("an object (") + what + ")");
    for (auto entry = value_->begin(); entry != value_->end(); ++entry) {
        const std::string& key = entry.key();
        bool known = std::any_of(allowed.begin(), allowed.end(), [&key](const char* name) { return key == name; });
        if (known) continue;
        std::string line = std::string("unknown field of the ") + what;
        if (allowed.size() <= kListedFields) {
            line += "; expected one of: " + joined(allowed);
        } else {
            // A record of many fields names those the key may mean.
            const std::vector<std::string> meant = fieldsMeant(key, allowed);
            if (!meant.empty()) line += "; did you mean " + alternatives(meant) + "?";
        }
        child(*entry, &key, 0).refuse(line);
    }
}

void DefinitionValue::expectList() const {
    if (!value_->is_array()) expected("a list");
}

std::uint32_t DefinitionValue::flag() const {
    if (value_->is_boolean()) return value_->get<bool>() ? 1 : 0;
    if (value_->is_number_unsigned() && value_->get<std::uint64_t>() <= 0xFFFFFFFFu)
        return static_cast<std::uint32_t>(value_->get<std::uint64_t>());
    expected("true, false or a whole number 0 to 4294967295");
}

std::uint32_t DefinitionValue::number(std::uint32_t highest) const {
    if (value_->is_number_unsigned() && value_->get<std::uint64_t>() <= highest)
        return static_cast<std::uint32_t>(value_->get<std::uint64_t>());
    expected("a whole number 0 to " + std::to_string(highest));
}

const std::string& DefinitionValue::text() const {
    if (!value_->is_string()) expected("a text (a string)");
    const std::string& text = value_->get_ref<const std::string&>();
    if (text.find('\0') != std::string::npos) expected("a text without NUL characters");
    return text;
}

std::string DefinitionValue::nameText() const {
    std::string name = text();
    if (name.empty()) expected("a name (a text that is not empty)");
    return name;
}

std::string DefinitionValue::textOrLines() const {
    if (!value_->is_array()) {
        if (!value_->is_string()) expected("a text or a list of lines");
        return text();
    }
    std::string joined;
    const std::vector<DefinitionValue> lines = elements();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += "\r\n";
        joined += lines[i].text();
    }
    return joined;
}

std::uint8_t DefinitionValue::character() const {
    if (value_->is_string() && value_->get_ref<const std::string&>().size() == 1)
        return static_cast<std::uint8_t>(value_->get_ref<const std::string&>()[0]);
    if (value_->is_number_unsigned() && value_->get<std::uint64_t>() <= 0xFF)
        return static_cast<std::uint8_t>(value_->get<std::uint64_t>());
    expected("a one-byte string or a byte number 0 to 255");
}

std::uint16_t DefinitionValue::doubleByteCharacter() const {
    std::uint8_t bytes[2] = {0, 0};
    if (value_->is_string() && value_->get_ref<const std::string&>().size() == 2) {
        std::memcpy(bytes, value_->get_ref<const std::string&>().data(), 2);
    } else if (value_->is_array() && value_->size() == 2) {
        bytes[0] = static_cast<std::uint8_t>(child((*value_)[0], nullptr, 0).number(0xFF));
        bytes[1] = static_cast<std::uint8_t>(child((*value_)[1], nullptr, 1).number(0xFF));
    } else {
        expected("a two-byte string or a list of two byte numbers");
    }
    // The first byte is the low-order byte, so that storing the value gives back the pair.
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t DefinitionValue::enumeration(const EnumerationNames& names) const {
    if (value_->is_string()) {
        const std::string& name = value_->get_ref<const std::string&>();
        for (const EnumerationName& entry : names.names)
            if (entry.name == name) return entry.value;
    } else if (value_->is_number_unsigned()) {
        std::uint64_t number = value_->get<std::uint64_t>();
        if (number == 0) return 0;
        for (const EnumerationName& entry : names.names)
            if (entry.value == number) return entry.value;
    }
    std::string choices;
    for (const EnumerationName& entry : names.names) {
        if (!choices.empty()) choices += ", ";
        choices += entry.name;
        if (entry.name != std::to_string(entry.value)) choices += " (" + std::to_string(entry.value) + ")";
    }
    expected(std::string(names.enumeration) + " name or number: one of " + choices);
}

void DefinitionValue::expected(const std::string& expected) const {
    refuse("expected " + expected + ", found " + shown(*value_, secret_));
}

void DefinitionValue::refuse(const std::string& text) const {
    const WorkstationCodePage* codePage = documentStep().codePage;
    throw DefinitionError(file() + ": " + path() + ": " + (codePage ? codePage->shown(text) : text));
}
