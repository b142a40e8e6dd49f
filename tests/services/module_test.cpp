/*
 * Checks how units are registered, how a unit's trace prefix is built and what reaches the trace
 * file. The registry and the trace settings are statics of Module, so one test's leavings would
 * show in the next. The Tracing fixture therefore runs CR1initDLL and CR2initDLL before each of
 * its tests and the matching terms in reverse order after it. Expected line counts come from the
 * registry itself, so a new unit does not break them.
 */
#include "services/module.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "libraries/library_init.h"
#include "services/condition.h"
#include "services/files.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace {
// Copies the names in registry order, so the result can be compared after the registry is gone; a
// null registry gives an empty list.
std::vector<std::string> registeredNames() {
    std::vector<std::string> names;
    if (Module::registry)
        for (const Module* m : objects<Module>(*Module::registry)) names.push_back(m->name().str());
    return names;
}

// One run's worth of core statics: tracing starts off and is off again at the end.
class Tracing : public ::testing::Test {
protected:
    void SetUp() override {
        CR1initDLL();
        CR2initDLL();
    }
    void TearDown() override {
        CR2termDLL();
        CR1termDLL();
    }
    TempDir dir_;
    MessageCapture messages_;
};
}  // namespace

// ZQNSVFIL loses its first three characters; AB is shorter than five and is padded on the left
// with three blanks.
TEST(ModulePrefix, IsTheLastFiveCharactersAndTheLevel) {
    struct Case { const char* name; const char* level; const char* prefix; };
    const Case cases[] = {{"ZQNSVFIL", "H1", "<SVFIL-H1>"}, {"ZQNCLMCP", "H3", "<CLMCP-H3>"}, {"AB", "X9", "<   AB-X9>"}};
    for (const Case& c : cases) EXPECT_EQ(Module(c.name, c.level, kOtherUnits).trace(), c.prefix);
}

TEST(ModuleRegistry, ListsEveryUnitOnce) {
    std::vector<std::string> names;
    {
        RunContext run;
        names = registeredNames();
    }
    ASSERT_FALSE(names.empty());
    // adjacent_find sees only neighbours, so equal names must first be sorted together.
    std::sort(names.begin(), names.end());
    const auto twice = std::adjacent_find(names.begin(), names.end());
    EXPECT_EQ(twice, names.end()) << *twice << " is registered more than once";
}

// The level 9 asked for is cut to 6.
TEST_F(Tracing, StartWritesTheModuleTagsTableOnce) {
    std::string path = dir_ / "trace/PAYROLL.trc";
    Module probe("ZQNTSTRC", "T1", kOtherUnits);
    probe.start(AString(path), 9);
    EXPECT_EQ(Module::traceLevel, 6u);
    EXPECT_TRUE(Module::bShowTrace);
    probe.start(AString(path), 0);  // open already: level only, no second table
    EXPECT_EQ(Module::traceLevel, 0u);
    ZQN_TRACE(probe, 0) << "threshold zero" << std::endl;
    ZQN_TRACE(probe, 1) << "not written" << std::endl;
    auto lines = traceLines(path);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Module tags for GexStudio COBOL Generator");
    EXPECT_EQ(lines[1], " Module     LV");
    EXPECT_EQ(lines[2], "--------------");
    std::size_t modules = registeredNames().size();
    // Three heading lines, one line per module, then the closing rule, a blank line and the one
    // trace line whose level is within the threshold 0.
    ASSERT_EQ(lines.size(), 3 + modules + 3);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ZQNSVFIL    H1"), lines.end());
    EXPECT_EQ(lines[3 + modules], "--------------");
    EXPECT_EQ(lines[4 + modules], "");
    EXPECT_EQ(lines[5 + modules], "<TSTRC-T1>threshold zero");
}

// The Module that starts tracing is a temporary, gone before findFileNoCnd runs; tracing goes on,
// and the line carries the prefix of the unit that writes it.
TEST_F(Tracing, TraceLinesCarryTheUnitPrefix) {
    std::string path = dir_ / "run.trc";
    Module("ZQNTSTRC", "T1", kOtherUnits).start(AString(path), 6);
    AString found;
    findFileNoCnd("NOFILE", "DIR", found);
    auto lines = traceLines(path);
    EXPECT_EQ(lines.back(), "<SVFIL-H1>ABoolean findFile(\"NOFILE\", \"DIR\", fileStr )");
}

// "plain" is an ordinary file, so no file can be opened beneath it; the failed start must leave
// tracing off.
TEST_F(Tracing, UnopenableTraceFileIsSevere) {
    std::ofstream(dir_ / "plain") << "x";
    Module probe("ZQNTSTRC", "T1", kOtherUnits);
    EXPECT_THROW(probe.start(AString(dir_ / "plain/x.trc"), 6), CndSevereError);
    EXPECT_FALSE(Module::bShowTrace);
}

TEST(LibraryInit, EveryRunRebuildsTheRegistry) {
    CR1initDLL();
    CR2initDLL();
    auto first = registeredNames();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().substr(0, 3), "ZQN");
    CR2termDLL();
    CR1termDLL();
    EXPECT_EQ(Module::registry, nullptr);
    CR1termDLL();  // a second term without init does nothing
    CR1initDLL();
    CR1initDLL();  // nor does a second init
    CR2initDLL();
    // Compares the order too, not just the set of names.
    EXPECT_EQ(registeredNames(), first);
    CR2termDLL();
    CR1termDLL();
}
