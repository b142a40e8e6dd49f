// Expected lines of generated code: a text and the column it starts in at the outermost indent.
#pragma once

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// A text starting in column n.
inline std::string at(unsigned column, const std::string& text) { return std::string(column - 1, ' ') + text; }
// A statement's verb (column 12) and a clause continuing it (column 14).
inline std::string verb(const std::string& text) { return at(12, text); }
inline std::string clause(const std::string& text) { return at(14, text); }
// Lines followed by more lines.
inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
