/*
 * Runs the entry through a RunBuilder and judges it from outside: return code 0 or 12, message
 * lines, progress records, trace file and the static state left behind. A test queues its requests
 * on the builder first, then starts the run with one capture for messages and one for progress,
 * and reads the captures afterwards. Tests that read a trace file switch tracing on before the
 * run.
 */
#include "driver/run_entry.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "platform/system.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/task_set.h"
#include "templates/template_mgr.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace {
struct Progress {
    std::uint8_t code;
    std::uint32_t value;
};

// Cuts the captured bytes into records of five, a code and a value with its lowest byte first: 53,
// 2, 0, 0, 0 gives code 53 and value 2. A shorter tail is left out without notice, so a test that
// cares about stray bytes has to check the raw size as well.
std::vector<Progress> progressRecords(const std::string& raw) {
    std::vector<Progress> records;
    for (std::size_t at = 0; at + 5 <= raw.size(); at += 5) {
        // Goes through unsigned char because plain char may be signed: byte 0xFF would otherwise
        // widen to 0xFFFFFFFF and spoil the other bytes of the value.
        auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(raw[at + i])); };
        records.push_back({static_cast<std::uint8_t>(byte(0)), byte(1) | byte(2) << 8 | byte(3) << 16 | byte(4) << 24});
    }
    return records;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void failingTeardown() { throw std::runtime_error("probe list is broken"); }

class RunEntry : public ::testing::Test {
protected:
    std::int32_t run() { return builder_.run(messages_.handle(), progress_.handle()); }
    RunBuilder builder_;
    MessageCapture messages_;
    MessageCapture progress_;
    TempDir dir_;
};
}  // namespace

TEST_F(RunEntry, EmptyTaskListReportsEveryPhase) {
    EXPECT_EQ(run(), 0);
    auto records = progressRecords(progress_.raw());
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(progress_.raw().size(), 25u);
    EXPECT_EQ(records[0].code, 52);
    EXPECT_EQ(records[0].value, platform::threadId());
    for (std::uint32_t phase = 1; phase <= 4; ++phase) {
        EXPECT_EQ(records[phase].code, 53);
        EXPECT_EQ(records[phase].value, phase);
    }
    EXPECT_TRUE(messages_.raw().empty());
}

TEST_F(RunEntry, UndefinedTaskTypeEndsTheRunBeforeAnyTask) {
    builder_.addRequest(6, 0);
    builder_.addControl(dir_.path(), "RUN");
    EXPECT_EQ(run(), 12);
    auto lines = messages_.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(contains(lines[0], "ZQNCLTSK")) << lines[0];
    EXPECT_TRUE(contains(lines[0], "Undefined task type received")) << lines[0];
    EXPECT_EQ(progressRecords(progress_.raw()).back().value, 4u);  // the tear-down still ran
}

TEST_F(RunEntry, GenerationOfAnUndefinedMemberFailsItsCheck) {
    builder_.addControl(dir_.path(), "RUN");
    builder_.addGen(3, "PAYROLL");
    builder_.addGen(5, "NEVERRUN");
    EXPECT_EQ(run(), 12);
    auto lines = messages_.lines();
    // A single message for two requested generations shows that the first failed check ends the
    // run before NEVERRUN is tried.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(contains(lines[0], "ZQNCLTSK")) << lines[0];
    EXPECT_TRUE(contains(lines[0], "line 1061: \"pAppl!=NULL\"")) << lines[0];
}

TEST_F(RunEntry, BeepsOnlyForExactlyYes) {
    struct Case { const char* setting; std::size_t beeps; };
    for (const Case& c : {Case{"YES", 35}, Case{"yes", 0}, Case{nullptr, 0}}) {
        std::vector<unsigned> tones;
        platform::setBeepObserver([&](unsigned hz, unsigned ms) {
            tones.push_back(hz);
            EXPECT_EQ(ms, 25u);
        });
        if (c.setting)
            setenv("ZQN_BEEP", c.setting, 1);
        else
            unsetenv("ZQN_BEEP");
        RunBuilder builder;
        // Request type 9 makes the run end with 12, so the tones are counted for a failing run.
        builder.addRequest(9, 0);
        MessageCapture messages, progress;
        EXPECT_EQ(builder.run(messages.handle(), progress.handle()), 12);
        ASSERT_EQ(tones.size(), c.beeps) << (c.setting ? c.setting : "unset");
        if (!tones.empty()) {
            // Only the count and both ends are checked; 35 tones from 50 to 390 Hz fit steps of
            // 10, as 50 + 34 * 10 = 390.
            EXPECT_EQ(tones.front(), 50u);
            EXPECT_EQ(tones.back(), 390u);
        }
        platform::setBeepObserver(nullptr);
    }
    unsetenv("ZQN_BEEP");
}

TEST_F(RunEntry, UnknownTemplateEnvironmentEndsTheRun) {
    builder_.addControl(dir_.path(), "RUN", {{"QYZENV", "XYZ"}});
    EXPECT_EQ(run(), 12);
    auto lines = messages_.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(contains(lines.back(), "Invalid value for QYZENV")) << lines.back();
}

TEST_F(RunEntry, TraceFileNamedAfterTheLastControlRequestWithTheDump) {
    platform::DateTime moment{1998, 2, 1, 7, 8, 9, 10};
    platform::setFixedDateTime(&moment);
    builder_.addControl(dir_ / "first", "FIRST");
    // The later request decides both folder and file name, and its trailing slash must not disturb
    // the path: the trace is read from PAYROLL.trc directly under the folder.
    std::uint32_t second = builder_.addControl(dir_.path() + "/", "PAYROLL");
    builder_.set(second, "traceSqlErr", 1);  // trace SQL errors
    builder_.set(second, "traceStmt", 1);  // trace statements
    builder_.setTrace(true);
    EXPECT_EQ(run(), 0) << messages_.raw();
    platform::setFixedDateTime(nullptr);
    std::string trace = fileText(dir_ / "PAYROLL.trc");
    // With start position 0, rfind can match only at the very beginning, so this line must open
    // the trace.
    EXPECT_EQ(trace.rfind("Module tags for GexStudio COBOL Generator\n", 0), 0u);
    EXPECT_TRUE(contains(trace, "ZQNCLMCP    H3\n"));
    EXPECT_TRUE(contains(trace, "<CLTSK-HA>Accepted Control task\n"));
    EXPECT_TRUE(contains(trace, "<CLTSK-HA>Task_Control::execute()\n"));
    EXPECT_TRUE(contains(trace, "<CLTSK-HA>********TaskSet::dump()********\n"));
    EXPECT_TRUE(contains(trace, "<CLTSK-HA>--> targSys               (4)\n"));
    // The two switches set above add up: 1 for SQL errors and 4 for statements give 5.
    EXPECT_TRUE(contains(trace, "<CLTSK-HA>--> qyzTrace              (5)\n"));
    EXPECT_TRUE(contains(trace, "<CLTSK-HA>--> useQdbLog             (0)\n"));
    EXPECT_TRUE(contains(trace, "<CLTSK-HA>--> mbrName               (PAYROLL)\n"));
}

TEST_F(RunEntry, SecondRunStartsEmpty) {
    builder_.addControl(dir_.path(), "RUN", {{"QYZENV", "HXABATCH"}, {"X", "1"}});
    builder_.setTrace(true);
    EXPECT_EQ(run(), 0);
    RunBuilder again;
    MessageCapture messages, progress;
    EXPECT_EQ(again.run(messages.handle(), progress.handle()), 0);
    // The first run had parameters, a template environment and a trace; these statics must be
    // empty after a second run that asked for none.
    EXPECT_EQ(SymParm::list_pAll.count, 0);
    EXPECT_EQ(TemplateMgr::tm, nullptr);
    EXPECT_FALSE(Module::bShowTrace);
    EXPECT_EQ(taskSet.tasks.count, 0);
    EXPECT_EQ(Module::registry, nullptr);
}

TEST_F(RunEntry, ModuleTagsListEachUnitOnceDriverFirst) {
    builder_.addControl(dir_.path(), "TAGS");
    builder_.setTrace(true);
    EXPECT_EQ(run(), 0);
    std::string trace = fileText(dir_ / "TAGS.trc");
    auto firstAt = [&](const char* line) { return trace.find(line); };
    EXPECT_NE(firstAt("ZQNCLTSK    HA\n"), std::string::npos);
    // Equal first and last positions mean a single occurrence. Both would be npos for an absent
    // line, which is why presence is checked first.
    EXPECT_EQ(firstAt("ZQNCLTSK    HA\n"), trace.rfind("ZQNCLTSK    HA\n"));
    EXPECT_LT(firstAt("ZQNCLMCP    H3\n"), firstAt("ZQNSVFIL    H1\n"));  // driver units before core 1
}

TEST(RunEnd, AFailingTeardownIsTracedAndTheRunStillEnds) {
    TempDir dir;
    const std::string path = dir / "RUN.trc";
    // Last in the order, so that every list of the run is gone before it throws.
    RunTeardown failing(TeardownRank::remoteCalls, &failingTeardown);
    {
        RunContext run;
        // Starts a trace so that there is a file to take the failure text. The end of the block
        // ends the run, and the file is read only after that.
        Module("ZQNTSEND", "T1", kOtherUnits).start(AString(path), 1);
    }
    EXPECT_FALSE(Module::bShowTrace);
    EXPECT_EQ(Module::registry, nullptr);
    const std::string trace = fileText(path);
    EXPECT_TRUE(contains(trace, "<CLMCP-H3>Deleting the objects of the run failed: probe list is broken\n")) << trace;
}

// Of two SUB values the later one counts, and a doubled percent sign stands for one: %SUB%/100%%
// becomes LATER/100%.
TEST_F(RunEntry, TraceFileGoesToTheSubstitutedOutputDirectory) {
    // The Control task upper-cases the values of the caller's parameters.
    builder_.addControl(dir_ / "%SUB%/100%%", "RUN", {{"QYZENV", "HXABATCH"}, {"SUB", "parts"}, {"SUB", "later"}});
    builder_.setTrace(true);
    EXPECT_EQ(run(), 0) << messages_.raw();
    EXPECT_TRUE(contains(fileText(dir_ / "LATER/100%/RUN.trc"), "<CLTSK-HA>Task_Control::execute()\n"));
}

TEST_F(RunEntry, TracedRunRefusesAPasswordInTheOutputDirectory) {
    builder_.addControl(dir_ / "%DB Password%", "RUN", {{"QYZENV", "HXABATCH"}, {"db password", "s3cr3t"}});
    builder_.setTrace(true);
    EXPECT_EQ(run(), 12);
    const std::string messages = messages_.raw();
    EXPECT_TRUE(contains(messages, "refers to the symbolic parameter DB PASSWORD")) << messages;
    // Both spellings are looked for because parameter values are upper-cased, so the value could
    // show up either way.
    EXPECT_FALSE(contains(messages, "s3cr3t") || contains(messages, "S3CR3T")) << messages;
    // The refusal has to come before any folder is created, since the substituted value would
    // become part of its name.
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(RunEntry, TracedRunWithoutMemberNameMakesNoHiddenFile) {
    builder_.addControl(dir_.path(), "");
    builder_.setTrace(true);
    EXPECT_EQ(run(), 12);
    const std::vector<std::string> lines = messages_.lines();
    ASSERT_EQ(lines.size(), 2u) << messages_.raw();
    EXPECT_TRUE(contains(lines[0], "The name \"\" would make a hidden file")) << lines[0];
    // The second message names the path that an empty member name leads to: the folder and the
    // bare extension.
    EXPECT_TRUE(contains(lines[1], dir_ / ".trc")) << lines[1];
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}
