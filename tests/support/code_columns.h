// Expected lines of generated code: a text and the column it starts in at the outermost indent.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// A text starting in column n.
inline std::string at(unsigned column, const std::string& text) { return std::string(column - 1, ' ') + text; }
// n blanks inside a line.
inline std::string gap(unsigned n) { return std::string(n, ' '); }
// A text starting in column n and its clause at the PICTURE tab stop: column 40 of the same line,
// or of the next line when the text already reaches column 40.
inline Lines pic(unsigned column, const std::string& text, const std::string& clause) {
    std::string line = at(column, text);
    if (line.size() >= 40) return {line, at(40, clause)};
    line.resize(39, ' ');
    return {line + clause};
}
// A statement's verb (column 12) and a clause continuing it (column 14).
inline std::string verb(const std::string& text) { return at(12, text); }
inline std::string clause(const std::string& text) { return at(14, text); }
// Whether the lines hold the block, its lines one after the other.
inline bool containsBlock(const Lines& lines, const Lines& block) {
    return std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end();
}
// Lines followed by more lines.
inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
