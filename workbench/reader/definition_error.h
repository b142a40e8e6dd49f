// The one error of a definition file: a single line that names the file and the place in it
// (a JSON path such as tasks[0].control.targSys, or a line and column) and what was expected.
#pragma once

#include <stdexcept>
#include <string>

class DefinitionError : public std::runtime_error {
public:
    explicit DefinitionError(const std::string& line) : std::runtime_error(line) {}
};
