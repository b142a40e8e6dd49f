#include "tests/support/stand_ins.h"

#include <algorithm>
#include <filesystem>

#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/test_paths.h"

namespace {
const std::string kCobolFolder = std::string(ZQN_SOURCE_ROOT) + "/tests/cobol";

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

bool isComment(const std::string& line) { return line.size() > 6 && (line[6] == '*' || line[6] == '/'); }

// The level number or "SECTION" header that starts a unit, or nothing.
bool startsUnit(StandInPart part, const std::string& line) {
    if (isComment(line) || line.size() < 8) return false;
    const std::string text = line.substr(7);
    if (part == StandInPart::Procedure) return text[0] != ' ' && text.find(" SECTION.") != std::string::npos;
    const std::size_t first = text.find_first_not_of(' ');
    return first != std::string::npos && (text.compare(first, 3, "01 ") == 0 || text.compare(first, 3, "77 ") == 0);
}

std::vector<StandInUnit> readSeams() {
    std::vector<StandInUnit> units;
    for (const std::string& file : filesIn(kCobolFolder + "/seams")) {
        StandInPart part = StandInPart::WorkingStorage;
        bool inUnit = false;
        for (const std::string& line : fileLines(file)) {
            if (line.find("*@ WORKING-STORAGE") == 6) part = StandInPart::WorkingStorage;
            else if (line.find("*@ LINKAGE") == 6) part = StandInPart::Linkage;
            else if (line.find("*@ PROCEDURE") == 6) part = StandInPart::Procedure;
            if (isComment(line)) {
                inUnit = false;
                continue;
            }
            if (startsUnit(part, line)) {
                units.push_back({part, {}, {}, std::filesystem::path(file).filename().string()});
                inUnit = true;
            }
            if (inUnit) units.back().lines.push_back(line);
        }
    }
    for (StandInUnit& unit : units) unit.names = namesOf(unit.lines).declared;
    return units;
}
}  // namespace

std::string copybookFolder() { return kCobolFolder + "/copybooks"; }

const std::set<std::string>& runTimeStandInNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> all;
        for (const std::string& file : filesIn(copybookFolder())) all.merge(namesOf(fileLines(file)).declared);
        return all;
    }();
    return names;
}

const std::vector<StandInUnit>& seamStandIns() {
    static const std::vector<StandInUnit> units = readSeams();
    return units;
}
