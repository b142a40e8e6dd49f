// Reading a writer's lines by section: the lines of one section, and how many lines start so.
#pragma once

#include <cstddef>
#include <string>

#include "tests/support/code_columns.h"

namespace map_group_run {

// The lines of one section, from its header to its exit paragraph.
inline Lines sectionOf(const Lines& lines, const std::string& name) {
    Lines body;
    bool in = false;
    for (const std::string& line : lines) {
        if (line == at(8, name + " SECTION.")) in = true;
        if (in) body.push_back(line);
        if (in && line == at(8, name + "-X.")) in = false;
    }
    return body;
}

// How many of the lines begin with the text.
inline std::size_t countStarting(const Lines& lines, const std::string& prefix) {
    std::size_t n = 0;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) ++n;
    return n;
}

}  // namespace map_group_run
