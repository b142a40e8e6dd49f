// The source folders include one another only downwards, in the order docs/ARCHITECTURE.md
// gives: a folder's files include headers of its own folder and of the folders below it. The few
// files that must reach a folder above theirs are listed here with the reason; a new upward
// include fails, and so does a listed one that is gone, so that the list only shrinks.
// The workbench is split into rooms that are ordered the same way: the definition reader (the
// document, its values and the layout tables) lowest, the checks of what the 4GL workbench checked
// above it, and the zqngen program, with the entry that reads a definition file, lays it out and
// checks it, on top. A file of the workbench stands in one of its rooms.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace {
// Lowest first: the folders, and in place of a folder that is split into rooms its rooms
// ("workbench/reader"). The tests and the fuzz target sit above all of them and are not checked.
const std::vector<std::string> kFolders = {
    "platform",         "messages",         "services",         "libraries",  "driver",
    "model",            "sql",              "hdb",              "tables",     "appfiles",
    "appmaps",          "statements",       "formatmodule",     "mapgroup",   "appprogram",
    "templates",        "workbench/reader", "workbench/checks", "workbench/zqngen",
};

// Folders of the tree that hold no source to check.
const std::set<std::string> kNotSourceFolders = {"build", "docs", "examples", "fuzz", "resources", "scripts", "tests"};

bool isSourceFile(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".cpp" || extension == ".h" || extension == ".c";
}

// The project's source folders: the folders of the tree that hold C or C++ sources. What a run
// or a build leaves in the tree is not one of them: generated parts (out/) hold no such file,
// and a build tree (build/, or one an editor makes beside it) is known by its CMakeCache.txt.
std::vector<std::filesystem::path> sourceFolders(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string folder = entry.path().filename().string();
        if (!entry.is_directory() || folder.front() == '.' || kNotSourceFolders.count(folder)) continue;
        if (std::filesystem::exists(entry.path() / "CMakeCache.txt")) continue;
        for (const auto& file : std::filesystem::recursive_directory_iterator(entry.path())) {
            if (file.is_regular_file() && isSourceFile(file.path())) {
                folders.push_back(entry.path());
                break;
            }
        }
    }
    return folders;
}

struct Allowed {
    const char* file;    // the including file, from the source root
    const char* folder;  // the folder (or room) above its own whose headers it includes
    const char* reason;
};

const Allowed kAllowed[] = {
    {"driver/define_task.cpp", "model", "the Define task builds the members of the model"},
    {"driver/tasks.cpp", "model", "a generation task looks its member up in the model"},
    {"driver/task_set.cpp", "model", "the Control task builds the files the Control record lists"},
    {"driver/fmw_devices.h", "model", "a device entry owns its row of the model's device table"},
    {"driver/message_tables.cpp", "model", "a message table is written from the rows of a table member"},
    {"driver/operand_descriptions.cpp", "model", "an operand description measures the model's symbol"},
    {"driver/run_entry.cpp", "templates", "the run ends its template manager"},
    {"driver/task_set.cpp", "templates", "the Control task makes the run's template manager"},
    {"driver/tasks.cpp", "templates", "the generation tasks write their parts through the template manager"},
    {"driver/message_tables.cpp", "templates", "the midrange message table is a template of its family"},
    {"model/processes.h", "statements", "a process is a statement block (base class)"},
    {"model/statement_group.h", "statements", "a statement group is a statement block (base class)"},
    {"model/processes.cpp", "statements", "a process builds and frees the statement tree it owns"},
    {"model/processes.cpp", "sql", "a process owns its SQL statement and cursor"},
    {"model/application_analysis.cpp", "statements", "the application analysis runs the statement analysis"},
    {"statements/transfer_statements.cpp", "appprogram",
     "a DXFR performs the transfer check by the same test that writes the check's section"},
    {"appmaps/internal_map_definition.cpp", "formatmodule",
     "QYZMAP-NAME holds the name under which the format module's map directory files the map"},
    {"formatmodule/format_module.cpp", "templates", "a format module's file goes where the template manager puts parts"},
};

std::size_t rankOf(const std::string& folder) {
    return static_cast<std::size_t>(std::find(kFolders.begin(), kFolders.end(), folder) - kFolders.begin());
}

bool isListed(const std::string& folder) { return rankOf(folder) < kFolders.size(); }

// The folder of a path from the source root, or its room where its folder is split into rooms
// ("workbench/checks/member_checks.h" gives "workbench/checks"); the folder itself when neither
// is listed, as for a file of a split folder that stands in no room.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return "";
    const std::size_t roomEnd = path.find('/', slash + 1);
    if (roomEnd != std::string::npos && isListed(path.substr(0, roomEnd))) return path.substr(0, roomEnd);
    return path.substr(0, slash);
}

// The folder (or room) of each quoted include that names one ("services/task_set.h" gives
// "services").
std::vector<std::pair<int, std::string>> includedFolders(std::istream& text) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"/]+/[^"]*)")re");
    std::vector<std::pair<int, std::string>> folders;
    int lineNumber = 0;
    for (std::string line; std::getline(text, line);) {
        ++lineNumber;
        std::smatch match;
        if (std::regex_search(line, match, include)) folders.emplace_back(lineNumber, folderOf(match[1].str()));
    }
    return folders;
}

// The listed reason of a file's upward include into that folder, if any.
const Allowed* allowance(const std::string& file, const std::string& folder) {
    for (const Allowed& allowed : kAllowed)
        if (file == allowed.file && folder == allowed.folder) return &allowed;
    return nullptr;
}

TEST(IncludeLayering, ReadsTheFolderOfEveryQuotedInclude) {
    std::istringstream text(
        "#include \"services/task_set.h\"\n"
        "#include <vector>\n"
        "  #  include \"model/items.h\"  // comment\n"
        "#include \"local.h\"\n"
        "// #include \"driver/tasks.h\"\n"
        "#include \"workbench/checks/member_checks.h\"\n"
        "#include \"workbench/member_checks.h\"\n");
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "services"}, {3, "model"}, {6, "workbench/checks"}, {7, "workbench"}};
    EXPECT_EQ(includedFolders(text), expected);
}

// A tree after the generation script and a build: its parts in out/ and a build tree beside the
// sources are no source folders, a folder of sources is one however deep its sources lie.
TEST(IncludeLayering, ReadsTheSourceFoldersOnly) {
    const TempDir root;
    const std::map<std::string, const char*> files = {
        {"services/files.cpp", ""},
        {"model/deep/items.h", ""},
        {"out/batch_application/PAYROLL.CBL", "       IDENTIFICATION DIVISION.\n"},
        {"out/batch_application/PAYROLL.PCF", ":userid=\"\".\n"},
        {"cmake-build/CMakeCache.txt", ""},
        {"cmake-build/CMakeFiles/CompilerIdC/CMakeCCompilerId.c", ""},
        {"tests/support/temp_dir.h", ""},
    };
    for (const auto& [name, text] : files) {
        const std::filesystem::path path = root / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::vector<std::string> found;
    for (const std::filesystem::path& folder : sourceFolders(root.path())) found.push_back(folder.filename().string());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"model", "services"}));
}

TEST(IncludeLayering, EveryFolderIncludesOnlyDownwardsOrAsListed) {
    const std::filesystem::path root = ZQN_SOURCE_ROOT;
    std::set<std::pair<std::string, std::string>> used;
    for (const std::filesystem::path& path : sourceFolders(root)) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(path)) {
            if (!file.is_regular_file() || !isSourceFile(file.path())) continue;
            const std::string name = std::filesystem::relative(file.path(), root).generic_string();
            const std::string folder = folderOf(name);
            if (!isListed(folder)) {
                ADD_FAILURE() << name << ": " << folder << "/ has no place in the order of the folders";
                continue;
            }
            std::ifstream text(file.path());
            for (const auto& [line, included] : includedFolders(text)) {
                if (!isListed(included) || rankOf(included) <= rankOf(folder)) continue;
                if (allowance(name, included)) {
                    used.emplace(name, included);
                    continue;
                }
                ADD_FAILURE() << name << ":" << line << " includes a header of " << included << "/, a folder above "
                              << folder << "/";
            }
        }
    }
    for (const Allowed& allowed : kAllowed)
        EXPECT_TRUE(used.count({allowed.file, allowed.folder}))
            << allowed.file << " no longer includes " << allowed.folder << "/ (" << allowed.reason
            << "): take it off the list";
}
}  // namespace
