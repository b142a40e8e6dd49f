/*
 * Gathers the names declared by the copybooks in one folder of the source tree. The first call of
 * runTimeStandInNames reads the files and keeps the set for the rest of the process, so later
 * changes to the folder go unseen.
 */
#include "tests/support/stand_ins.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/test_paths.h"

namespace {
const std::string kCobolFolder = std::string(ZQN_SOURCE_ROOT) + "/tests/cobol";

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    // Directory iteration has no specified order, so sorting makes the reading order repeatable.
    std::sort(files.begin(), files.end());
    return files;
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
