// Reads the JSON definition of one generation run and lays the caller's records out in a
// caller image exactly as the run entry expects them: the parameter record, the task-request
// list, and for each Control request the Control record with its lists, character-set and
// preparation records. Any fault of the definition (unreadable file, bad JSON, a duplicate or
// unknown key, nesting deeper than kMaxDefinitionDepth, a wrong type, a bad enumeration value,
// something not yet supported) throws DefinitionError with one line naming the file and the
// line or JSON path.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "workbench/reader/definition_error.h"
#include "workbench/reader/run_image.h"

// The deepest nesting of objects and lists a definition may have, the top-level object
// included. Deeper nesting is refused before anything is laid out: the layout of statement and
// operand trees follows the nesting, and the definitions of real applications stay far below.
constexpr std::size_t kMaxDefinitionDepth = 512;

struct DefinitionOverrides {
    // Replaces the output directory (genOut) of every Control request; the directory is taken
    // as given, without symbolic substitution.
    std::optional<std::string> outputDirectory;
    // Sets the run's trace flag.
    bool trace = false;
    // The generator version (genVersion) of every Control request that gives none.
    std::optional<std::string> generatorVersion;
    // Whether the members are checked for what the generator trusts them to be (member_checks.h).
    // Only tests of the generator's own defences leave them unchecked, to hand it what the
    // reader would refuse.
    bool checkMembers = true;
};

RunImage readDefinitionFile(const std::string& path, const DefinitionOverrides& overrides = {});
// The same for a definition held in memory; `fileName` names it in errors.
RunImage readDefinitionText(const std::string& text, const std::string& fileName,
                            const DefinitionOverrides& overrides = {});
