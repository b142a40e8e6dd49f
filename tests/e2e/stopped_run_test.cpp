// A run stopped by SIGINT or SIGTERM while it writes a part removes the temporary files of the
// parts it has not finished, says on standard error that it was stopped and ends by the signal;
// where its folder has turned read-only it names the temporary files it could not remove. The
// same holds for a run that fails a write: a temporary file that cannot be removed is named.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

extern char** environ;

namespace {
// The temporary files of parts under the folder: hidden files ending in ".tmp".
std::vector<std::string> temporariesIn(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && name[0] == '.' && name.compare(name.size() - 4, 4, ".tmp") == 0)
            found.push_back(it->path().string());
    }
    return found;
}

class StoppedRun : public ::testing::Test {
protected:
    // The batch example with 100,000 rows in its table DEPTS: the table program (some 30 MB),
    // written last, takes long enough that the run is caught in the middle of it, with the
    // program PAYROLL.CBL finished and the run-level build parts still open.
    static void SetUpTestSuite() {
        definition_ = new TempDir();
        nlohmann::json definition = nlohmann::json::parse(fileText(ZQN_SOURCE_ROOT + "/examples/batch_application.json"));
        for (nlohmann::json& task : definition["tasks"])
            if (task.contains("define"))
                for (nlohmann::json& member : task["define"]["members"])
                    if (member.contains("table")) {
                        nlohmann::json rows = nlohmann::json::array();
                        for (int k = 0; k < 100000; ++k)
                            rows.push_back({std::to_string(100 + k % 900), "Department " + std::to_string(k)});
                        member["table"]["rows"] = rows;
                    }
        std::ofstream(*definition_ / "big.json") << definition.dump();
    }
    static void TearDownTestSuite() {
        delete definition_;
        definition_ = nullptr;
    }

    struct Stop {
        int status = 0;          // as waitpid gives it
        bool caught = false;     // a temporary file was there when the signal was sent
        std::string messages;    // standard error
    };

    // Starts zqngen on the definition into dir/out, with the environment's additions, its
    // standard error going to dir/stderr; in a process group of its own when `ownGroup` is set.
    pid_t start(const std::string& input, const std::vector<std::string>& additions = {}, bool ownGroup = false) {
        std::filesystem::remove_all(dir / "out");
        const std::string program = zqngenPath();
        const std::string out = "-o" + (dir / "out");
        std::vector<std::string> environment(additions);
        for (char** each = environ; *each != nullptr; ++each) environment.emplace_back(*each);
        std::vector<char*> envp;
        for (std::string& each : environment) envp.push_back(each.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(out.c_str()),
                        const_cast<char*>(input.c_str()), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string errors = dir / "stderr";
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        if (ownGroup) {
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
            posix_spawnattr_setpgroup(&attributes, 0);
        }
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), &files, &attributes, argv, envp.data()), 0);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
        return pid;
    }

    // Runs zqngen on the big definition and sends the signal as soon as the temporary file of the
    // table program is there.
    Stop stopWhileWriting(int signalNumber, const std::vector<std::string>& additions = {}) {
        const pid_t pid = start(*definition_ / "big.json", additions);
        Stop stop;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::vector<std::string> temporaries = temporariesIn(dir / "out");
            if (std::any_of(temporaries.begin(), temporaries.end(),
                            [](const std::string& path) { return path.find("/.DEPTS.CBL.") != std::string::npos; })) {
                stop.caught = true;
                break;
            }
            if (waitpid(pid, &stop.status, WNOHANG) == pid) return stop;  // ended without one
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        kill(pid, signalNumber);
        waitpid(pid, &stop.status, 0);
        stop.messages = fileText(dir / "stderr");
        return stop;
    }

    TempDir dir;
    static TempDir* definition_;
};

TempDir* StoppedRun::definition_ = nullptr;

TEST_F(StoppedRun, AStoppedRunRemovesItsTemporaryFilesAndEndsByTheSignal) {
    for (const auto& [signalNumber, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"}}) {
        SCOPED_TRACE(name);
        const Stop stop = stopWhileWriting(signalNumber);
        ASSERT_TRUE(stop.caught) << "the run ended before it wrote a part";
        ASSERT_TRUE(WIFSIGNALED(stop.status)) << stop.messages;
        EXPECT_EQ(WTERMSIG(stop.status), signalNumber);
        EXPECT_NE(stop.messages.find(std::string("zqngen: the run was stopped by ") + name +
                                     "; the parts it finished stay, the temporary files of the parts it had not "
                                     "finished are removed.\n"),
                  std::string::npos)
            << stop.messages;
        EXPECT_EQ(stop.messages.find("cannot be removed"), std::string::npos) << stop.messages;
        EXPECT_EQ(temporariesIn(dir / "out"), std::vector<std::string>{});
        EXPECT_EQ(reportedPartsMissing(stop.messages, dir / "out"), std::vector<std::string>{}) << stop.messages;
        EXPECT_TRUE(std::filesystem::exists(dir / "out/PAYROLL.CBL"));
        for (const char* unfinished : {"DEPTS.CBL", "PAYROLL.PCF", "PAYROLL.JCX"})
            EXPECT_FALSE(std::filesystem::exists(dir / (std::string("out/") + unfinished))) << unfinished;
    }
}

// Whether the process blocks SIGINT and SIGTERM: zqngen does so from its first instruction, before
// it loads its libraries, from which on a stop is taken whenever it comes.
bool blocksStopSignals(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigBlk:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            const unsigned long long stops = (1ULL << (SIGINT - 1)) | (1ULL << (SIGTERM - 1));
            return (mask & stops) == stops;
        }
    return false;
}

// A stop from the first millisecond on, while zqngen's libraries load and before the run has read
// its definition: the run writes the note all the same and ends by the signal, leaving nothing
// unfinished. zqngen holds the stops back from its own first instruction, before it loads its
// libraries: the moment the test sees them held back comes, in some of the runs, before the
// libraries are there. (A signal that comes before the process's first instruction, while the
// system still starts it, ends it before any code of its own can act.)
TEST_F(StoppedRun, AStopFromTheFirstMillisecondWritesTheNoteAndEndsByTheSignal) {
    int beforeTheLibraries = 0;
    for (const int delay : {0, 1, 5, 20, 40})
        for (const auto& [signalNumber, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"}}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(delay) + " ms after the start");
            const pid_t pid = start(*definition_ / "big.json");
            int status = 0;
            while (!blocksStopSignals(pid) && waitpid(pid, &status, WNOHANG) == 0) {
            }
            if (fileText("/proc/" + std::to_string(pid) + "/maps").find("libzqndrivr.so") == std::string::npos)
                ++beforeTheLibraries;
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            kill(pid, signalNumber);
            waitpid(pid, &status, 0);
            const std::string messages = fileText(dir / "stderr");
            ASSERT_TRUE(WIFSIGNALED(status)) << messages;
            EXPECT_EQ(WTERMSIG(status), signalNumber);
            const std::string note = std::string("zqngen: the run was stopped by ") + name +
                                     "; the parts it finished stay, the temporary files of the parts it had not "
                                     "finished are removed.\n";
            ASSERT_GE(messages.size(), note.size()) << messages;
            EXPECT_EQ(messages.substr(messages.size() - note.size()), note) << messages;
            EXPECT_EQ(temporariesIn(dir / "out"), std::vector<std::string>{});
        }
    EXPECT_GT(beforeTheLibraries, 0) << "the stops were held back only once the libraries had loaded";
}

// A run of 150 map groups with a print map each: on HXABATCH it writes a mapping program per
// group, one after the other, while the run-level build parts (.PCF, .PRP, .JCP) stay open until
// the end; on QDBBMP each group gets three parts (its FMW source and two mapping programs), which
// take their names together once the last is written. Stopped as `timeout` stops it (the signal
// to the run, then to its process group, so that it arrives twice, at once) at random moments from
// its start to its end, the run always keeps its promise: it ends by the signal, its note is the
// last thing on standard error (no part is reported after it), no temporary file is left and
// every part reported as generated stands (a group's parts are reported once they have taken
// their names, never while the stop may still remove them).
TEST_F(StoppedRun, EveryStopByASignalGivenTwiceAtARandomMomentKeepsThePromise) {
    // The definition of the 150 groups on the target, written to dir/<target>.json.
    const auto groupsOn = [&](const std::string& target) {
        nlohmann::json definition = nlohmann::json::parse(fileText(ZQN_SOURCE_ROOT + "/examples/batch_application.json"));
        nlohmann::json control = definition["tasks"][0];
        control["control"]["mbrName"] = "BIG";
        control["control"]["genMspSeq"] = true;
        if (target == "QDBBMP") {
            control["control"]["targSys"] = target;
            control["control"]["genMspFmw"] = true;
            control["control"]["devices"] = nlohmann::json::array({{{"device", "PRINTER"}, {"options", "TYPE=6841,WIDTH=132"}}});
            for (nlohmann::json& parameter : control["control"]["symbolicParameters"])
                if (parameter["name"] == "QYZENV") parameter["value"] = target;
        }
        nlohmann::json members = nlohmann::json::array();
        nlohmann::json tasks = nlohmann::json::array({control});
        for (int g = 1; g <= 150; ++g) {
            char group[8];
            std::snprintf(group, sizeof group, "G%03d", g);
            nlohmann::json fields = nlohmann::json::array();
            for (int row = 1; row <= 40; ++row) {
                fields.push_back({{"row", row}, {"column", 1}, {"length", 20}, {"text", "Line " + std::to_string(row)},
                                  {"protected", true}});
                fields.push_back({{"row", row}, {"column", 30}, {"length", 30},
                                  {"variable", {{"name", "V" + std::to_string(row)}}}});
            }
            members.push_back({{"map", {{"name", "P1"}, {"group", group}, {"rows", 40}, {"cols", 132}, {"startRow", 1},
                                        {"startCol", 1}, {"devices", {"PRINTER"}}, {"fields", fields}}}});
            members.push_back({{"mapGroup", {{"name", group},
                                             {"areas", {{{"device", "PRINTER"}, {"startRow", 1}, {"startCol", 1},
                                                         {"rows", 60}, {"cols", 132}}}}}}});
            tasks.push_back({{"genMapGroup", group}});
        }
        tasks.insert(tasks.begin() + 1, nlohmann::json{{"define", {{"members", members}}}});
        const std::string input = dir / (target + ".json");
        std::ofstream(input) << nlohmann::json{{"tasks", tasks}}.dump();
        return input;
    };

    struct Run {
        std::string target;
        std::string input;
        std::chrono::microseconds length;
    };
    std::vector<Run> runs;
    for (const std::string target : {"HXABATCH", "QDBBMP"}) {
        SCOPED_TRACE(target);
        // The whole run, to know how long it takes.
        const std::string input = groupsOn(target);
        const auto began = std::chrono::steady_clock::now();
        int status = 0;
        waitpid(start(input), &status, 0);
        runs.push_back({target, input,
                        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began)});
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << fileText(dir / "stderr");
        ASSERT_TRUE(std::filesystem::exists(dir / "out/G150P1.CBL"));
        EXPECT_EQ(reportedPartsMissing(fileText(dir / "stderr"), dir / "out"), std::vector<std::string>{});
    }

    std::mt19937 random(std::random_device{}());
    constexpr int kStops = 30;
    int stopped = 0;
    for (int k = 0; k < kStops; ++k) {
        const int signalNumber = k % 2 == 0 ? SIGTERM : SIGINT;
        const std::string name = signalNumber == SIGTERM ? "SIGTERM" : "SIGINT";
        const Run& run = runs[(k / 2) % 2];
        const std::chrono::microseconds after(std::uniform_int_distribution<long long>(0, run.length.count())(random));
        SCOPED_TRACE(run.target + ", " + name + " " + std::to_string(after.count()) + " microseconds into the run");
        const pid_t pid = start(run.input, {}, true);
        int status = 0;
        while (!blocksStopSignals(pid) && waitpid(pid, &status, WNOHANG) == 0) std::this_thread::yield();
        std::this_thread::sleep_for(after);
        kill(pid, signalNumber);
        kill(-pid, signalNumber);
        waitpid(pid, &status, 0);
        const std::string messages = fileText(dir / "stderr");
        EXPECT_EQ(temporariesIn(dir / "out"), std::vector<std::string>{}) << messages;
        EXPECT_EQ(reportedPartsMissing(messages, dir / "out"), std::vector<std::string>{}) << messages;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;  // it ended before the signal came
        ++stopped;
        ASSERT_TRUE(WIFSIGNALED(status)) << messages;
        EXPECT_EQ(WTERMSIG(status), signalNumber);
        const std::string note = "zqngen: the run was stopped by " + name +
                                 "; the parts it finished stay, the temporary files of the parts it had not finished "
                                 "are removed.\n";
        // The note comes once, and last: no part is reported after it.
        ASSERT_GE(messages.size(), note.size()) << messages;
        EXPECT_EQ(messages.substr(messages.size() - note.size()), note) << messages;
        EXPECT_EQ(messages.find("the run was stopped"), messages.size() - note.size() + 8) << messages;
    }
    // A run may end before its moment comes (the first, timed run may be the slowest), but most
    // are caught.
    EXPECT_GE(stopped, kStops / 2);
}

// A folder turned read-only (every unlink of a temporary file fails): the run names each
// temporary file it leaves, and leaves no other.
TEST_F(StoppedRun, ATemporaryFileThatCannotBeRemovedIsNamed) {
    const Stop stop = stopWhileWriting(
        SIGTERM, {std::string("LD_PRELOAD=") + ZQN_FAILING_WRITES, "ZQN_FAIL_UNLINK_OF=.tmp",
                  "ASAN_OPTIONS=verify_asan_link_order=0"});
    ASSERT_TRUE(stop.caught) << "the run ended before it wrote a part";
    ASSERT_TRUE(WIFSIGNALED(stop.status)) << stop.messages;
    EXPECT_EQ(WTERMSIG(stop.status), SIGTERM);
    const std::vector<std::string> left = temporariesIn(dir / "out");
    ASSERT_FALSE(left.empty());
    EXPECT_NE(stop.messages.find("zqngen: the run was stopped by SIGTERM; the parts it finished stay, and these "
                                 "temporary files of parts it had not finished cannot be removed (their folder may "
                                 "have turned read-only); remove them by hand:\n"),
              std::string::npos)
        << stop.messages;
    for (const std::string& path : left) EXPECT_NE(stop.messages.find("  " + path + "\n"), std::string::npos) << path;
}

// A write fails and the part's temporary file cannot be removed: the run ends at 12 and names it.
TEST_F(StoppedRun, AFailedWriteNamesTheTemporaryFileItCannotRemove) {
    const std::string command = "LD_PRELOAD='" + ZQN_FAILING_WRITES +
                                "' ZQN_FAIL_WRITES_TO=PAYROLL.CBL ZQN_FAIL_UNLINK_OF=.tmp "
                                "ASAN_OPTIONS=verify_asan_link_order=0 '" + zqngenPath() + "' -o '" + (dir / "out") +
                                "' '" + ZQN_SOURCE_ROOT + "/examples/batch_application.json' 2>'" + (dir / "stderr") +
                                "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 12);
    const std::string messages = fileText(dir / "stderr");
    const std::vector<std::string> left = temporariesIn(dir / "out");
    EXPECT_NE(messages.find("ZQN0060S Writing file " + (dir / "out/PAYROLL.CBL") + " failed."), std::string::npos)
        << messages;
    // The program's, and those of the run-level build parts the run had open.
    ASSERT_FALSE(left.empty()) << messages;
    const std::string program = dir / ("out/.PAYROLL.CBL." );
    EXPECT_TRUE(std::any_of(left.begin(), left.end(), [&](const std::string& path) { return path.rfind(program, 0) == 0; }));
    for (const std::string& path : left)
        EXPECT_NE(messages.find("ZQN0120W Temporary file " + path + " of the unfinished part "), std::string::npos)
            << path << "\n" << messages;
    EXPECT_NE(messages.find(" of the unfinished part " + (dir / "out/PAYROLL.CBL") + " cannot be removed; remove it by hand."),
              std::string::npos)
        << messages;
}
}  // namespace
