// The texts that refusals and warnings are made of, shared by the reader and the checks above it:
// a value's text, a text as an error shows it, bytes in hexadecimal, and the alternatives a
// message offers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbench/reader/definition_value.h"

// The text of a value (or "" when it is absent), and the value as an error shows it: quoted,
// with escapes for what is not printable.
const std::string& textOf(const std::optional<DefinitionValue>& value);
std::string quoted(const std::string& text);
// The bytes as hexadecimal digits, two to a byte ("0A" for a line feed), as messages name bytes.
std::string hexBytes(const std::string& bytes);
// The choices as a message offers them: "a", "a or b", "a, b or c"; where a choice joins words
// itself, each after the first after "; or ": "a length of 8; or row 3 and column 5; or column 9".
std::string alternatives(const std::vector<std::string>& choices);
