// A Define request with item members, run through zqngen.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {
std::string zqngenPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zqngen").string();
}

std::string definition(const char* name) { return std::string(ZQN_TEST_FIXTURES) + "/../e2e/" + name; }

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int countOf(const std::string& text, const std::string& line) {
    int count = 0;
    std::istringstream in(text);
    for (std::string each; std::getline(in, each);) count += each == line;
    return count;
}

struct Result {
    int status;
    std::string err;
};

Result runZqngen(const TempDir& dir, const std::string& arguments) {
    const std::string command = "'" + zqngenPath() + "' " + arguments + " 2>'" + (dir / "stderr") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(dir / "stderr")};
}

class DefineItems : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(zqngenPath())) GTEST_SKIP() << "zqngen is not built";
    }
    TempDir dir;
};
}  // namespace

TEST_F(DefineItems, ItemMembersAreDefinedAndTheRunSucceeds) {
    Result result = runZqngen(dir, "--trace -o '" + (dir / "out") + "' '" + definition("define_items.json") + "'");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string trace = contents(dir / "out/ITEMS.trc");
    EXPECT_EQ(countOf(trace, "<CLTSK-HA>Task_Define::execute()"), 1) << trace;
    EXPECT_EQ(countOf(trace, "<CLTSK-HA>Defined Item member"), 2) << trace;
    EXPECT_EQ(countOf(trace, "<MBICO-A0>description(Customer number)"), 1) << trace;
    EXPECT_EQ(countOf(trace, "<MBICO-A0>evenSql(1)"), 1) << trace;
}

TEST_F(DefineItems, ABadMemberIsRefusedBeforeTheRun) {
    std::ofstream(dir / "maps.json") << R"({"tasks": [{"define": {"members": [{"map": {"name": "M1", "devices": ["3270"]}}]}}]})";
    Result result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "maps.json") + "'");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("tasks[0].define.members[0].map.devices[0]: expected device name or number"), std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}
