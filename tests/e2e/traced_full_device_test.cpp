// A traced run whose writes fail part way: the trace file and the parts share the output folder.
// Whatever write fails first (a part's, a trace line's, one that a writer's trace writes when
// the writer ends or while the failure of another write unwinds), the run ends with return code
// 12 and its messages, each with its text from the catalogue; it never aborts, leaves no
// temporary file and reports no failed internal check. Given room for every write, it ends well.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"
#include "tests/support/zqngen_run.h"

namespace {
// How the device fails in one run: after it has taken `writes` writes of any file of the output
// folder; or, with `traceLine` given, for the trace file alone from its first write of that line.
struct Fault {
    long writes = -1;
    std::string traceLine;
};

struct Outcome {
    std::string what;
    int status = 0;
    std::string err;
    std::vector<std::string> hidden;  // files under a temporary name left in the folder
};

class TracedFullDevice : public ZqngenTest {
protected:
    // Runs the definition traced into `out` (made empty) with the fault; `slot` names the
    // run's own files, so that runs can go side by side.
    Outcome generate(const std::string& definition, const std::string& slot, const Fault& fault) {
        const std::string out = dir / (slot + "-out");
        std::filesystem::remove_all(out);
        std::filesystem::create_directory(out);
        std::string environment = std::string("LD_PRELOAD='") + ZQN_FAILING_WRITES +
                                  "' ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" ";
        if (fault.traceLine.empty())
            environment += "ZQN_FAIL_WRITES_TO='" + out + "/' ZQN_FAIL_WRITES_AFTER=" + std::to_string(fault.writes);
        else
            environment += "ZQN_FAIL_WRITES_TO='.trc' ZQN_FAIL_WRITES_FROM='" + fault.traceLine + "'";
        const std::string err = dir / (slot + "-stderr");
        const std::string command = "env " + environment + " '" + zqngenPath() + "' --trace -o '" + out + "' '" +
                                    definition + "' >/dev/null 2>'" + err + "'";
        const int status = std::system(command.c_str());
        Outcome outcome{fault.traceLine.empty() ? "room for " + std::to_string(fault.writes) + " writes"
                                                : "trace failing from \"" + fault.traceLine + "\"",
                        WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(err), {}};
        for (const auto& entry : std::filesystem::directory_iterator(out))
            if (entry.path().filename().string().front() == '.') outcome.hidden.push_back(entry.path().string());
        return outcome;
    }

    // Runs every fault, four at a time.
    std::vector<Outcome> generateAll(const std::string& definition, const std::vector<Fault>& faults) {
        std::vector<Outcome> outcomes(faults.size());
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> workers;
        for (int worker = 0; worker < 4; ++worker)
            workers.emplace_back([&, worker] {
                for (std::size_t i = next++; i < faults.size(); i = next++)
                    outcomes[i] = generate(definition, "run" + std::to_string(worker), faults[i]);
            });
        for (std::thread& worker : workers) worker.join();
        return outcomes;
    }

    // The lines of a clean traced run's trace file, each once, in their first order: those
    // that every run writes alike (not those naming the run's folder) and that the fault's
    // setting can carry (printable, without an apostrophe).
    std::vector<std::string> traceLines(const std::string& definition, const std::string& runName) {
        const std::string out = dir / "clean";
        std::filesystem::remove_all(out);
        const ZqngenResult result = runZqngen(dir, "--trace -o '" + out + "' '" + definition + "'");
        EXPECT_EQ(result.status, 0) << result.err;
        std::vector<std::string> lines;
        std::set<std::string> seen;
        for (const std::string& line : fileLines(out + "/" + runName + ".trc"))
            if (!line.empty() && line.find('\'') == std::string::npos && line.find(dir.path()) == std::string::npos &&
                std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; }) &&
                seen.insert(line).second)
                lines.push_back(line);
        return lines;
    }
};

void expectEndedAt12WithItsMessages(const Outcome& outcome, const std::string& name) {
    const std::string what = name + ", " + outcome.what;
    EXPECT_EQ(outcome.status, 12) << what << "\n" << outcome.err;
    EXPECT_NE(outcome.err.find("0ZQN0064I Run-time library error 28: "), std::string::npos) << what << "\n"
                                                                                         << outcome.err;
    EXPECT_EQ(outcome.err.find("terminate called"), std::string::npos) << what << "\n" << outcome.err;
    EXPECT_EQ(outcome.err.find("ZQN0003S"), std::string::npos) << what << "\n" << outcome.err;
    EXPECT_EQ(outcome.err.find("ZQN0062S"), std::string::npos) << what << "\n" << outcome.err;
    // The catalogue's texts, the first messages' too (no "WNQ.CG.000.e 64, 28 ...").
    EXPECT_EQ(outcome.err.find("WNQ.CG.000.e"), std::string::npos) << what << "\n" << outcome.err;
    EXPECT_TRUE(outcome.hidden.empty()) << what << ": " << outcome.hidden.front();
}
}  // namespace

// The device fills up after each write of the mapping program's run in turn, from its first to
// its last; with room for all of them the run ends well.
TEST_F(TracedFullDevice, AMappingProgramRunOnADeviceThatFillsAtAnyWrite) {
    const std::string definition = std::string(ZQN_SOURCE_ROOT) + "/examples/map_group.json";
    long total = 0;
    while (generate(definition, "probe", {total, ""}).status != 0) total += 256;
    std::vector<Fault> faults;
    for (long writes = 0; writes <= total; ++writes) faults.push_back({writes, ""});
    bool completed = false;
    for (const Outcome& outcome : generateAll(definition, faults)) {
        if (outcome.status == 0) {
            completed = true;
            continue;
        }
        expectEndedAt12WithItsMessages(outcome, "map_group.json");
    }
    EXPECT_TRUE(completed);
}

// The trace file alone fails, from each of its lines in turn: in a writer, at a writer's end
// ("Leaving ...()", written as the writer's scope closes) and in the run's first lines.
TEST_F(TracedFullDevice, ThePrintGroupRunWithItsTraceFailingAtEachLine) {
    const std::string definition = std::string(ZQN_SOURCE_ROOT) + "/tests/e2e/print_group_parts.json";
    std::vector<Fault> faults;
    for (const std::string& line : traceLines(definition, "PRUN")) faults.push_back({-1, line});
    ASSERT_FALSE(faults.empty());
    for (const Outcome& outcome : generateAll(definition, faults)) {
        expectEndedAt12WithItsMessages(outcome, "print_group_parts.json");
        EXPECT_NE(outcome.err.find("0ZQN0060S Writing file " + (dir / "run")), std::string::npos) << outcome.err;
    }
}
