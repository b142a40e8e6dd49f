/*
 * Reads go through fileText, which takes a file whole, and linesOf, which splits it; the part and
 * trace readers filter the result. The trace readers share traceText, which shuts down the static
 * stream and flag of Module before reading. Call them only once the traced work is done.
 */
#include "tests/support/written_lines.h"

#include <fstream>
#include <sstream>

#include "services/files.h"
#include "services/module.h"

namespace {
// The module-tags table that opens a trace is framed by lines of this text.
const std::string kTagsTableRule = "--------------";
constexpr std::size_t kTextColumns = 72;

void endTrace() {
    Module::Stream().close();
    Module::bShowTrace = false;
}
}  // namespace

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final line end adds no empty line, but blank lines inside the text are kept.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> fileLines(const std::string& path) { return linesOf(fileText(path)); }

void writeFileLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream file(path);
    for (const std::string& line : lines) file << line << "\n";
}

std::vector<std::string> partLines(const std::string& path, LineTags tags) {
    std::vector<std::string> lines = fileLines(path);
    // The size test matters because resize would pad a shorter line with null characters: 80
    // columns become 72, 60 stay 60.
    if (tags == LineTags::Cut)
        for (std::string& line : lines)
            if (line.size() > kTextColumns) line.resize(kTextColumns);
    return lines;
}

std::string traceText(const std::string& path) {
    endTrace();
    return fileText(path);
}

std::vector<std::string> traceLines(const std::string& path, const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : linesOf(traceText(path)))
        if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
    return lines;
}

std::vector<std::string> traceLinesAfterTags(const std::string& path) {
    std::vector<std::string> lines;
    int rules = 0;
    for (const std::string& line : linesOf(traceText(path))) {
        // Tested before the count goes up, so the second rule line itself is left out.
        if (rules >= 2 && !line.empty()) lines.push_back(line);
        if (line == kTagsTableRule) ++rules;
    }
    return lines;
}

std::vector<std::string> seamsReached(const std::string& path) {
    std::vector<std::string> seams;
    for (const std::string& line : traceLines(path)) {
        const std::size_t end = line.find(": not generated yet");
        if (end == std::string::npos) continue;
        // In "<T>f(): not generated yet" tag is 2 and end is 6, so three characters from index 3
        // give "f()". With no '>', npos + 1 wraps to 0 and the text is taken from the line's
        // start.
        const std::size_t tag = line.find('>');
        seams.push_back(line.substr(tag + 1, end - tag - 1));
    }
    return seams;
}
