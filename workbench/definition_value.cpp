/*
 * Reads typed values out of the parsed JSON and reports any misfit with its file and JSON path.
 * Each step down, through member or elements, goes through child, which extends the path. The
 * readers test the JSON type first and return on a match; otherwise they end in expected, which
 * words the message and passes it to refuse, where DefinitionError is thrown. Optional input is
 * the caller's concern: a missing member gives an empty optional, not an error.
 */
#include "workbench/definition_value.h"

#include <algorithm>
#include <cstring>

#include "workbench/definition_error.h"

namespace {
constexpr std::size_t kShownLength = 40;
// An unknown key's message lists the record's fields when there are not too many of them.
constexpr std::size_t kListedFields = 16;

// The value as the error shows it: scalars as written, long ones cut.
std::string shown(const nlohmann::json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    // Without the replace handler, dump would throw on a string that is not valid UTF-8, and that
    // error would hide the one being reported.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kShownLength) text = text.substr(0, kShownLength) + "...";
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
}  // namespace

DefinitionValue DefinitionValue::child(const nlohmann::json& value, const std::string& step) const {
    std::string path = path_;
    // Dots separate keys only: "tasks", then "[0]", then "control" gives tasks[0].control.
    if (!path.empty() && step[0] != '[') path += '.';
    path += step;
    return DefinitionValue(value, file_, path);
}

std::optional<DefinitionValue> DefinitionValue::member(const std::string& key) const {
    // A value that is no object also counts as lacking the member, so callers who need an object
    // must check for it themselves.
    if (!value_->is_object()) return std::nullopt;
    auto found = value_->find(key);
    if (found == value_->end()) return std::nullopt;
    return child(*found, key);
}

std::vector<DefinitionValue> DefinitionValue::elements() const {
    expectList();
    std::vector<DefinitionValue> result;
    for (std::size_t i = 0; i < value_->size(); ++i)
        result.push_back(child((*value_)[i], "[" + std::to_string(i) + "]"));
    return result;
}

// Checks only for keys that are not allowed; a missing field passes. The error carries the path of
// the unknown key, not that of the object.
void DefinitionValue::expectObject(const std::vector<const char*>& allowed, const char* what) const {
    if (!value_->is_object()) expected(std::string("an object (") + what + ")");
    for (const auto& [key, value] : value_->items()) {
        bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* name) { return key == name; });
        if (known) continue;
        std::string line = std::string("unknown field of the ") + what;
        if (allowed.size() <= kListedFields) line += "; expected one of: " + joined(allowed);
        child(value, key).refuse(line);
    }
}

void DefinitionValue::expectList() const {
    if (!value_->is_array()) expected("a list");
}

// A number is returned as it stands, so 2 stays 2; callers should test against 0, not 1.
std::uint32_t DefinitionValue::flag() const {
    if (value_->is_boolean()) return value_->get<bool>() ? 1 : 0;
    if (value_->is_number_unsigned() && value_->get<std::uint64_t>() <= 0xFFFFFFFFu)
        return static_cast<std::uint32_t>(value_->get<std::uint64_t>());
    expected("true, false or a whole number 0 to 4294967295");
}

std::uint32_t DefinitionValue::number(std::uint32_t highest) const {
    // The parser stores -1 as signed and 1.0 as a float, so both are refused. Comparing in 64 bits
    // keeps a large number from being cut to one that fits.
    if (value_->is_number_unsigned() && value_->get<std::uint64_t>() <= highest)
        return static_cast<std::uint32_t>(value_->get<std::uint64_t>());
    expected("a whole number 0 to " + std::to_string(highest));
}

std::string DefinitionValue::text() const {
    if (!value_->is_string()) expected("a text (a string)");
    const std::string& text = value_->get_ref<const std::string&>();
    if (text.find('\0') != std::string::npos) expected("a text without NUL characters");
    return text;
}

std::string DefinitionValue::textOrLines() const {
    if (!value_->is_array()) {
        // Checked before text() so that the message names both accepted forms.
        if (!value_->is_string()) expected("a text or a list of lines");
        return text();
    }
    std::string joined;
    const std::vector<DefinitionValue> lines = elements();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes between lines only: two lines "A" and "B" give A, CR, LF, B, and an empty
        // list gives an empty text.
        if (i > 0) joined += "\r\n";
        joined += lines[i].text();
    }
    return joined;
}

std::uint8_t DefinitionValue::character() const {
    // size() counts bytes, so a character that takes two bytes in UTF-8 is refused; values above
    // 127 can be given as a number.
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
        // Going through child makes a bad byte's error point at [0] or [1], not at the whole list.
        bytes[0] = static_cast<std::uint8_t>(child((*value_)[0], "[0]").number(0xFF));
        bytes[1] = static_cast<std::uint8_t>(child((*value_)[1], "[1]").number(0xFF));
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
        // Zero is accepted even if the names have no entry for it; other numbers must be listed.
        if (number == 0) return 0;
        for (const EnumerationName& entry : names.names)
            if (entry.value == number) return entry.value;
    }
    std::string choices;
    for (const EnumerationName& entry : names.names) {
        if (!choices.empty()) choices += ", ";
        choices += entry.name;
        // The number is left out where the name already is that number: an entry "7" of value 7 is
        // shown as 7, not 7 (7).
        if (entry.name != std::to_string(entry.value)) choices += " (" + std::to_string(entry.value) + ")";
    }
    expected(std::string(names.enumeration) + " name or number: one of " + choices);
}

void DefinitionValue::expected(const std::string& expected) const {
    refuse("expected " + expected + ", found " + shown(*value_));
}

void DefinitionValue::refuse(const std::string& text) const {
    throw DefinitionError(file_ + ": " + path() + ": " + text);
}
