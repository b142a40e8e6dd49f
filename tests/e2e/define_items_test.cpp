// A Define request with item members, run through zqngen.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"


using DefineItems = ZqngenTest;

TEST_F(DefineItems, ItemMembersAreDefinedAndTheRunSucceeds) {
    ZqngenResult result = runZqngen(dir, "--trace -o '" + (dir / "out") + "' '" + e2eDefinition("define_items.json") + "'");
    EXPECT_EQ(result.status, 0) << result.err;
    // Stricter than the status check: even an informational message on standard error, such as the
    // alias notice for a reserved-word item name, fails the test.
    EXPECT_EQ(result.err, "");
    const std::string trace = fileText(dir / "out/ITEMS.trc");
    EXPECT_EQ(countOf(trace, "<CLTSK-HA>Task_Define::execute()"), 1) << trace;
    EXPECT_EQ(countOf(trace, "<CLTSK-HA>Defined Item member"), 2) << trace;
    // Two items are defined but the count is exactly one, so this text may appear in only one
    // item's dump.
    EXPECT_EQ(countOf(trace, "<MBICO-A0>description(Customer number)"), 1) << trace;
    EXPECT_EQ(countOf(trace, "<MBICO-A0>evenSql(1)"), 1) << trace;
}

TEST_F(DefineItems, ABadMemberIsRefusedBeforeTheRun) {
    // The device is the string "3270", not the number 3270; quoted digits are looked up as a
    // device name and refused.
    std::ofstream(dir / "maps.json") << R"({"tasks": [{"define": {"members": [{"map": {"name": "M1", "devices": ["3270"]}}]}}]})";
    ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "maps.json") + "'");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("tasks[0].define.members[0].map.devices[0]: expected device name or number"), std::string::npos)
        << result.err;
    // With no output directory left behind, the refusal must have come before any part or trace
    // was written.
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}
