// Runs the zqngen program built beside the tests.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"
#include "workbench/zqngen/zqngen_options.h"

namespace {
// Binary mode keeps the text byte for byte. The temporary stream closes at the end of the
// statement, so the file is complete before the program is started on it.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

using ZqngenProgram = ZqngenTest;

TEST_F(ZqngenProgram, MalformedDefinitionsExitWithTwoAndOneLineAndWriteNothing) {
    // Each case pairs a definition with the text that must follow the file's path in the message.
    // The first definition is 11 characters long, so its error is reported at column 12, just past
    // the end.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"tasks\": [", ": line 1, column 12: invalid JSON: "},
        {"{\"tasks\": [{\"control\": {\"genOut\": \"x\", \"colour\": 1}}]}", ": tasks[0].control.colour: unknown field"},
        {"{\"tasks\": [{\"control\": {\"targSys\": true}}]}", ": tasks[0].control.targSys: expected target system"},
    };
    for (const auto& [definition, expected] : cases) {
        const std::string file = dir / "bad.json";
        write(file, definition);
        // The arguments go in as one string, so the paths are quoted to stay one argument each
        // even with blanks in them.
        ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + file + "'");
        EXPECT_EQ(result.status, 2) << definition;
        // Only the start is compared: after "invalid JSON: " the wording is left open. Errors in a
        // definition begin with the file's path, not with the program's name as usage errors do.
        EXPECT_EQ(result.err.rfind(file + expected, 0), 0u) << result.err;
        EXPECT_EQ(linesOf(result.err).size(), 1u) << result.err;
        // A refused definition may not even leave an empty output folder behind.
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << definition;
    }
}

TEST_F(ZqngenProgram, UsageErrorsExitWithTwoAndHelpWithZero) {
    ZqngenResult none = runZqngen(dir, "");
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(linesOf(none.err).size(), 1u) << none.err;

    ZqngenResult unknown = runZqngen(dir, "--colour x.json");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "zqngen: unknown option --colour (see zqngen --help)\n");

    ZqngenResult help = runZqngen(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: zqngen [options] DEFINITION.json\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("-V, --version "), std::string::npos) << help.out;
    // Help that was asked for goes to standard output, and standard error stays empty.
    EXPECT_EQ(help.err, "");

    // The short spellings print the same.
    EXPECT_EQ(runZqngen(dir, "-h").out, help.out);
    EXPECT_EQ(runZqngen(dir, "-V").out, runZqngen(dir, "--version").out);
}

TEST_F(ZqngenProgram, VersionPrintsOneLineAndExitsWithZero) {
    ZqngenResult version = runZqngen(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zqngen " + std::string(kZqngenVersion) + "\n");
    EXPECT_EQ(version.err, "");
    // The version stands in a program's 16-byte generator-version field.
    EXPECT_LE(std::string(kZqngenVersion).size(), 16u);
}

TEST_F(ZqngenProgram, EmptyTaskListRunsAndShowsTheProgressPhases) {
    write(dir / "empty.json", "{\"tasks\": []}");
    ZqngenResult result = runZqngen(dir, "--progress '" + (dir / "empty.json") + "'");
    EXPECT_EQ(result.status, 0) << result.err;

    std::vector<std::string> shown = linesOf(result.err);
    // One line for the start of the run and four for the phases. ASSERT keeps the indexing below
    // within the list.
    ASSERT_EQ(shown.size(), 5u) << result.err;
    // The thread number differs from run to run, so only the text before it is compared.
    EXPECT_EQ(shown[0].rfind("progress: run started on thread ", 0), 0u) << shown[0];
    EXPECT_EQ(shown[1], "progress: phase 1: started");
    EXPECT_EQ(shown[2], "progress: phase 2: accepting the task requests");
    EXPECT_EQ(shown[3], "progress: phase 3: running the tasks");
    EXPECT_EQ(shown[4], "progress: phase 4: finished");

    ZqngenResult quiet = runZqngen(dir, "'" + (dir / "empty.json") + "'");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
}

// The members and parts are shown as the run takes them up, in the order of the run: the
// members as they are defined, each generated member, and each part once it is written.
TEST_F(ZqngenProgram, ProgressShowsEachMemberAndEachPartInTheOrderOfTheRun) {
    // The example is found relative to the fixtures folder, so moving either folder breaks this
    // path.
    const std::string example = std::string(ZQN_TEST_FIXTURES) + "/../../examples/batch_application.json";
    const std::string out = dir / "out";
    ZqngenResult result = runZqngen(dir, "--progress -o '" + out + "' '" + example + "'");
    ASSERT_EQ(result.status, 0) << result.err;

    const std::vector<std::string> wanted = {
        "progress: defined member EMPNO (Item)",
        "progress: defined member PAYROLL (Application)",
        "progress: analysing application PAYROLL",
        "progress: part written: " + out + "/PAYROLL.CBL",
        "progress: generating table DEPTS",
        "progress: part written: " + out + "/DEPTS.CBL",
        "progress: part written: " + out + "/PAYROLL.PCF",
    };
    // next is the index of the wanted line still awaited, and other lines in between are passed
    // over. A line that comes too early is not counted: were DEPTS.CBL written before "generating
    // table DEPTS", next would stop at 5 of 7 and the failure would name the DEPTS.CBL line.
    std::size_t next = 0;
    for (const std::string& line : linesOf(result.err))
        if (next < wanted.size() && line == wanted[next]) ++next;
    EXPECT_EQ(next, wanted.size()) << "missing or out of order: " << (next < wanted.size() ? wanted[next] : "")
                                   << "\n" << result.err;

    // Removed so that the second run starts without the parts of the first.
    std::filesystem::remove_all(out);
    ZqngenResult quiet = runZqngen(dir, "-o '" + out + "' '" + example + "'");
    // Looks for progress lines alone, so other messages on standard error would not fail the test.
    EXPECT_EQ(quiet.err.find("progress:"), std::string::npos) << quiet.err;
}
