// The shipped examples as a user runs them: each ends at return code 0 with no message but the
// completion messages of its members (or at 4 with the warning of a table whose part the
// target's table preparation makes), and two runs of one definition that gives the generation
// date and time write the same bytes.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/prepared_tables.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
const std::string kExamples = std::string(ZQN_TEST_FIXTURES) + "/../../examples";

std::vector<std::filesystem::path> exampleFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kExamples))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    return files;
}

// The definition with genDate and genTime in every Control request.
nlohmann::json withDateAndTime(nlohmann::json definition) {
    for (nlohmann::json& task : definition["tasks"]) {
        if (!task.contains("control")) continue;
        task["control"]["genDate"] = "2024-02-29";
        task["control"]["genTime"] = "08:15:00";
    }
    return definition;
}

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> filesOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Clears SOURCE_DATE_EPOCH while it lives: the stamps must not be fixed by the environment.
class WithoutSourceDateEpoch {
public:
    WithoutSourceDateEpoch() {
        if (const char* value = std::getenv("SOURCE_DATE_EPOCH")) saved_ = value;
        unsetenv("SOURCE_DATE_EPOCH");
    }
    ~WithoutSourceDateEpoch() {
        if (saved_) setenv("SOURCE_DATE_EPOCH", saved_->c_str(), 1);
    }

private:
    std::optional<std::string> saved_;
};
}  // namespace

using ExampleRuns = ZqngenTest;

TEST_F(ExampleRuns, EveryExampleEndsWellWithOnlyItsCompletionMessages) {
    for (const std::filesystem::path& example : exampleFiles()) {
        SCOPED_TRACE(example.filename().string());
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + example.string() + "'");
        EXPECT_EQ(result.status, exampleStatus(example)) << result.err;
        const std::vector<std::string> messages = linesOf(result.err);
        EXPECT_FALSE(messages.empty());
        for (const std::string& line : messages)
            EXPECT_TRUE((line.size() > 20 && line.ends_with(" has been generated.")) || isPreparedTableWarning(example, line))
                << line;
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                [&](const std::string& line) { return isPreparedTableWarning(example, line); }),
                  exampleStatus(example) == 4 ? 1 : 0);
    }
}

// As scripts/generate.sh runs them: each example into a folder of its own beside the others,
// out/<example>/. Every part in a folder is one its parts control file lists, in that folder, so
// no example's part stands where another's control file names it.
TEST_F(ExampleRuns, EachExampleInAFolderOfItsOwnHoldsThePartsItsControlFileLists) {
    for (const std::filesystem::path& example : exampleFiles()) {
        const std::string folder = dir / ("out/" + example.stem().string());
        const ZqngenResult result = runZqngen(dir, "-o '" + folder + "' '" + example.string() + "'");
        EXPECT_EQ(result.status, exampleStatus(example)) << example.filename() << "\n" << result.err;
        EXPECT_EQ(result.err.find("warning:"), std::string::npos) << example.filename() << "\n" << result.err;
    }
    for (const std::filesystem::path& example : exampleFiles()) {
        SCOPED_TRACE(example.filename().string());
        const std::filesystem::path folder = std::filesystem::path(dir / "out") / example.stem();
        std::vector<std::string> controlFiles, parts;
        for (const auto& [name, bytes] : filesOf(folder))
            (name.ends_with(".PCF") ? controlFiles : parts).push_back(name);
        ASSERT_EQ(controlFiles.size(), 1u);
        const std::vector<std::string> lines = partLines(folder / controlFiles[0], LineTags::Kept);
        std::vector<std::string> listed;
        for (const std::string& line : lines) {
            if (line.starts_with(":part name=")) listed.push_back(line.substr(11, line.find(' ', 11) - 11));
            if (line.starts_with(" pwspath=")) {
                EXPECT_TRUE(line.starts_with(" pwspath=\"" + folder.string() + "\" ")) << line;
            }
        }
        for (const std::string& part : parts)
            EXPECT_NE(std::find(listed.begin(), listed.end(), part), listed.end()) << part << " is not listed";
    }
}

TEST_F(ExampleRuns, TwoRunsWithTheDateAndTimeGivenWriteTheSameBytes) {
    const WithoutSourceDateEpoch clockOnly;
    for (const std::filesystem::path& example : exampleFiles()) {
        SCOPED_TRACE(example.filename().string());
        const nlohmann::json definition = withDateAndTime(nlohmann::json::parse(fileText(example.string())));
        std::map<std::string, std::string> runs[2];
        for (auto& run : runs) {
            std::filesystem::remove_all(dir / "out");
            const ZqngenResult result = runZqngenOn(dir, definition);
            ASSERT_EQ(result.status, exampleStatus(example)) << result.err;
            run = filesOf(dir / "out");
        }
        ASSERT_FALSE(runs[0].empty());
        for (const auto& [name, bytes] : runs[0]) {
            ASSERT_TRUE(runs[1].count(name)) << name;
            EXPECT_TRUE(bytes == runs[1][name]) << name << " differs between the two runs";
        }
        EXPECT_EQ(runs[0].size(), runs[1].size());
    }
}

// The stamps of programs and format modules are the given date and time, and the parts control
// file takes its date, time and user from the Control record when no symbolic parameter gives
// them.
TEST_F(ExampleRuns, TheControlRecordGivesTheStampsAndTheDateTimeAndUserOfThePartsControlFile) {
    // Its only symbolic parameter is QYZENV; the Control record gives userID.
    const nlohmann::json definition = withDateAndTime(nlohmann::json::parse(fileText(kExamples + "/map_group.json")));
    const ZqngenResult result = runZqngenOn(dir, definition);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("is not defined"), std::string::npos) << result.err;

    const std::vector<std::string> pcf = partLines(dir / "out/CUSTGP.PCF", LineTags::Kept);
    ASSERT_FALSE(pcf.empty());
    EXPECT_EQ(pcf[0], ":userid=\"CUSTUSER\".");
    for (const std::string& line : pcf)
        if (line.starts_with(" pwspath=")) {
            EXPECT_NE(line.find(" date=\"2024-02-29\" time=\"08:15:00\""), std::string::npos) << line;
        }

    const std::vector<std::string> program = partLines(dir / "out/CUSTGP.CBL", LineTags::Cut);
    bool dateStamp = false, timeStamp = false;
    for (const std::string& line : program) {
        dateStamp = dateStamp || line.find("VALUE \"20240229\".") != std::string::npos;
        timeStamp = timeStamp || line.find("VALUE \"08150000\".") != std::string::npos;
    }
    EXPECT_TRUE(dateStamp && timeStamp);
}
