// The reserved-word file is looked for along the search path and read once for each Control
// request that names it, not again at every Define point under that request: a run of many
// Define requests looks it up as often as a run of few. A later Control request looks again.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
class ReservedWordLookups : public ::testing::Test {
protected:
    // The batch example with `records` more working-storage records, each in a Define request of
    // its own before the example's own members, with `controls` Control requests before them and
    // the example's application generated; the run's lookups of ZQNRES.WRD (stat and open),
    // counted by the preloaded library.
    long lookupsOf(int records, int controls) {
        nlohmann::json definition = nlohmann::json::parse(fileText(ZQN_SOURCE_ROOT + "/examples/batch_application.json"));
        const nlohmann::json control = definition["tasks"][0];
        const nlohmann::json members = definition["tasks"][1];
        nlohmann::json tasks = nlohmann::json::array();
        for (int k = 0; k < controls; ++k) tasks.push_back(control);
        for (int k = 0; k < records; ++k) {
            const std::string name = "WS" + std::to_string(10000 + k);
            tasks.push_back({{"define", {{"members", {{{"record", {{"name", name}, {"recordType", "WORKSTOR"},
                                                                  {"items", {{{"name", "IT" + std::to_string(10000 + k)},
                                                                              {"level", 3}, {"bytes", 4},
                                                                              {"dataType", "CHA"}}}}}}}}}}}});
        }
        tasks.push_back(members);
        tasks.push_back({{"genAppl", "PAYROLL"}});
        std::ofstream(dir / "run.json") << nlohmann::json{{"tasks", tasks}}.dump();
        const ZqngenResult result =
            runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "run.json") + "'");
        EXPECT_EQ(result.status, 0) << result.err;
        std::ifstream counted(dir / "lookups");
        long lookups = -1;
        counted >> lookups;
        return lookups;
    }

    void SetUp() override {
        setenv("LD_PRELOAD", ZQN_FAILING_WRITES.c_str(), 1);
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        setenv("ZQN_COUNT_LOOKUPS_OF", "ZQNRES.WRD", 1);
        setenv("ZQN_COUNT_LOOKUPS_TO", (dir / "lookups").c_str(), 1);
    }
    void TearDown() override {
        for (const char* name : {"LD_PRELOAD", "ASAN_OPTIONS", "ZQN_COUNT_LOOKUPS_OF", "ZQN_COUNT_LOOKUPS_TO"})
            unsetenv(name);
    }

    TempDir dir;
};

TEST_F(ReservedWordLookups, ManyDefineRequestsLookTheFileUpAsOftenAsFew) {
    const long few = lookupsOf(1, 1);
    ASSERT_GT(few, 0) << "no lookup of the reserved-word file was counted";
    EXPECT_EQ(lookupsOf(40, 1), few);
}

TEST_F(ReservedWordLookups, ALaterControlRequestLooksAgain) {
    const long one = lookupsOf(10, 1);
    const long two = lookupsOf(10, 2);
    EXPECT_GT(two, one);
    EXPECT_EQ(lookupsOf(40, 2), two);
}
}  // namespace
