// Runs the zqngen program beside the test binary and collects what it wrote, for end-to-end
// tests.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/test_paths.h"

inline std::string zqngenPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zqngen").string();
}

// A definition file of the end-to-end tests.
inline std::string e2eDefinition(const char* name) { return std::string(ZQN_TEST_FIXTURES) + "/../e2e/" + name; }

// How many lines of the text equal the line.
inline int countOf(const std::string& text, const std::string& line) {
    int count = 0;
    for (const std::string& each : linesOf(text)) count += each == line;
    return count;
}

struct ZqngenResult {
    int status;
    std::string out;
    std::string err;
};

// Runs zqngen with the arguments (already quoted), its output captured in the folder.
inline ZqngenResult runZqngen(const TempDir& dir, const std::string& arguments) {
    const std::string command = "'" + zqngenPath() + "' " + arguments + " >'" + (dir / "stdout") + "' 2>'" +
                                (dir / "stderr") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(dir / "stdout"), fileText(dir / "stderr")};
}

// The parts that the run's messages say have been generated (an application, table or mapping
// program, a map I/O copybook, an FMW source, a format module) and that are not in the folder
// or a folder below it, each as its message names it.
inline std::vector<std::string> reportedPartsMissing(const std::string& messages, const std::string& folder) {
    // The start of each message's text, and the extension of the part it names (a format
    // module's depends on the target: any).
    const std::pair<const char*, const char*> kinds[] = {
        {"I Application program ", ".CBL"}, {"I Table program ", ".CBL"}, {"I Mapping program ", ".CBL"},
        {"I Map I/O copybook ", ".CPY"},    {"I FMW source ", ".FMW"},    {"I Format module ", "."},
    };
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        files.push_back(it->path().filename().string());
    std::vector<std::string> missing;
    for (const std::string& line : linesOf(messages)) {
        if (line.find(" has been generated.") == std::string::npos) continue;
        for (const auto& [text, extension] : kinds) {
            const std::size_t at = line.find(text);
            if (at == std::string::npos) continue;
            const std::size_t start = at + std::string(text).size();
            const std::string part = line.substr(start, line.find(' ', start) - start) + extension;
            if (std::none_of(files.begin(), files.end(), [&](const std::string& file) { return file.rfind(part, 0) == 0; }))
                missing.push_back(part);
        }
    }
    return missing;
}

// A definition file of the end-to-end tests, read for a test to change.
inline nlohmann::json e2eDefinitionJson(const char* name) { return nlohmann::json::parse(fileText(e2eDefinition(name))); }

// Runs zqngen on a definition held by the test: written to the folder as run.json, its parts
// going to folder/out.
inline ZqngenResult runZqngenOn(const TempDir& dir, const nlohmann::json& definition) {
    std::ofstream(dir / "run.json") << definition.dump(2);
    return runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "run.json") + "'");
}

// Runs zqngen on a definition as runZqngenOn does, into an emptied folder/out; the run must end
// well. The lines of the part (the application program APP.CBL unless named), without tags.
inline std::vector<std::string> generatedPart(const TempDir& dir, const nlohmann::json& definition,
                                              const std::string& part = "APP.CBL") {
    std::filesystem::remove_all(dir / "out");
    const ZqngenResult result = runZqngenOn(dir, definition);
    EXPECT_EQ(result.status, 0) << result.err << result.out;
    return partLines(dir / ("out/" + part), LineTags::Cut);
}

// A case of a table of definitions: runs zqngen on it into an emptied folder/out and checks the
// exit status and that the messages hold `message`; `what` names the case in a failure.
inline ZqngenResult runDefinitionCase(const TempDir& dir, const nlohmann::json& definition, int status,
                                      const std::string& message, const std::string& what) {
    std::filesystem::remove_all(dir / "out");
    ZqngenResult result = runZqngenOn(dir, definition);
    EXPECT_EQ(result.status, status) << what << "\n" << result.err;
    EXPECT_NE(result.err.find(message), std::string::npos) << what << "\n" << result.err;
    return result;
}

// Whether the lines hold the line.
inline bool holdsLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A test that needs the zqngen program and a folder of its own. A missing program fails the
// test: a skipped end-to-end test would hide that the program was never tried.
class ZqngenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(zqngenPath())) << "zqngen is not built beside the tests: " << zqngenPath();
    }
    TempDir dir;
};
