// Line tags. Under LINEINFO a generated line ends in a tag of eight characters: characters 4 to 8
// of the writing unit's name and the line number its writer passed, modulo 4095, in three
// hexadecimal digits. Most writers pass their source line, so that the tag leads to the code that
// wrote the line; the units below write lines whose numbers are fixed, the same in every build.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The tag of the line that `unitName` writes under the number `line`.
inline std::string lineTag(const std::string& unitName, unsigned long line) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03lX", line % 4095);
    return unitName.substr(3, 5) + digits;
}

// A unit whose lines carry fixed numbers, and the numbers they carry.
struct FixedLineUnit {
    const char* name;
    std::vector<unsigned long> lines;
};

// The units whose line numbers are fixed, with every number their lines may carry.
inline const std::vector<FixedLineUnit>& fixedLineUnits() {
    static const std::vector<FixedLineUnit> units = {
        // Alias, modification-date and prolog comments: the prolog's spacer and headings (87, 89,
        // 94, 99), its text lines (106), the date and time (128, 130), the alias comment (154).
        {"ZQNGCCMN", {87, 89, 94, 99, 106, 128, 130, 154}},
        // The generation-options block: 100, or 96 when the run has no comments.
        {"ZQNGCOPT", {96, 100}},
        // Data clauses: PICTURE, VALUE, USAGE, OCCURS, INDEXED BY, the description, the one-line
        // sign fix-up (386) and the four lines of each sign-service call.
        {"ZQNGCITM", {166, 225, 285, 318, 319, 348, 377, 378, 379, 380, 386, 395, 396, 397, 398,
                      404, 405, 406, 407, 414, 415, 416, 417, 423, 424, 425, 426}},
    };
    return units;
}
