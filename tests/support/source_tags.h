// The source line that a line tag names. Under LINEINFO a generated line ends in a tag of eight
// characters: characters 4 to 8 of the writing unit's name and the writing site's source line in
// three hexadecimal digits. Tests read the line back from the writer's source file, to prove
// that the tag leads to the code that wrote the line.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

// The source file of the project named by its path from the project root, found beside the test
// file that asks (its __FILE__).
inline std::string projectSourcePath(const std::string& testFile, const std::string& path) {
    const std::size_t tests = testFile.rfind("/tests/");
    return (tests == std::string::npos ? std::string() : testFile.substr(0, tests + 1)) + path;
}

// The text of the source line whose number the tag holds; empty when the tag is not the unit's
// or the file has no such line.
inline std::string taggedSourceLine(const std::string& tag, const std::string& unitName, const std::string& sourcePath) {
    if (tag.size() != 8 || unitName.size() != 8 || tag.compare(0, 5, unitName, 3, 5) != 0) return std::string();
    const unsigned long number = std::stoul(tag.substr(5), nullptr, 16);
    std::ifstream source(sourcePath);
    std::string line;
    for (unsigned long n = 1; std::getline(source, line); ++n)
        if (n == number) return line;
    return std::string();
}
