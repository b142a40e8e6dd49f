// Reads the JSON definition of one generation run and lays the caller's records out in a
// caller image exactly as the run entry expects them: the parameter record, the task-request
// list, and for each Control request the Control record with its lists, character-set and
// preparation records. Any fault of the definition (unreadable file, bad JSON, a duplicate or
// unknown key, a wrong type, a bad enumeration value, something not yet supported) throws
// DefinitionError with one line naming the file and the line or JSON path.
#pragma once

#include <optional>
#include <string>

#include "workbench/definition_error.h"
#include "workbench/run_image.h"

struct DefinitionOverrides {
    // Replaces the output directory (genOut) of every Control request.
    std::optional<std::string> outputDirectory;
    // Sets the run's trace flag.
    bool trace = false;
};

RunImage readDefinitionFile(const std::string& path, const DefinitionOverrides& overrides = {});
// The same for a definition held in memory; `fileName` names it in errors.
RunImage readDefinitionText(const std::string& text, const std::string& fileName,
                            const DefinitionOverrides& overrides = {});
