// One value of a parsed definition file together with its JSON path, so that every error
// names the file, the path and what was expected. The typed reads check the JSON type and
// range and throw DefinitionError otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "workbench/enumeration_names.h"

class DefinitionValue {
public:
    DefinitionValue(const nlohmann::json& value, std::string file, std::string path = std::string())
        : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

    const nlohmann::json& json() const { return *value_; }
    const std::string& file() const { return file_; }
    // "top level" for the whole document.
    std::string path() const { return path_.empty() ? std::string("top level") : path_; }

    // The value of a key of this object; none when the key is absent.
    std::optional<DefinitionValue> member(const std::string& key) const;
    // The elements of this list.
    std::vector<DefinitionValue> elements() const;

    // This value must be an object whose keys are all among `allowed`; `what` names the record
    // in the error for an unknown key.
    void expectObject(const std::vector<const char*>& allowed, const char* what) const;
    void expectList() const;

    // true, false or a whole number 0 to 4294967295 (non-zero is on); true is written as 1.
    std::uint32_t flag() const;
    // A whole number from 0 to `highest`.
    std::uint32_t number(std::uint32_t highest = 0xFFFFFFFFu) const;
    // A string without NUL characters.
    std::string text() const;
    // A text, or a list of texts (lines) joined by CR LF.
    std::string textOrLines() const;
    // A one-byte string or a number 0 to 255.
    std::uint8_t character() const;
    // A two-byte string or a list of two numbers 0 to 255, in stored order.
    std::uint16_t doubleByteCharacter() const;
    // One of the names of the enumeration, or its number (0 included, the value of an absent field).
    std::uint32_t enumeration(const EnumerationNames& names) const;

    // Throws the error "FILE: PATH: expected EXPECTED, found VALUE".
    [[noreturn]] void expected(const std::string& expected) const;
    // Throws the error "FILE: PATH: TEXT".
    [[noreturn]] void refuse(const std::string& text) const;

private:
    DefinitionValue child(const nlohmann::json& value, const std::string& step) const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};
