// Definitions whose members fail part-way through their construction or analysis: the run
// ends with its return code and messages, and nothing a failed constructor made is freed
// twice or left behind (the sanitizer builds run these too).
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/task_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"

namespace {
struct Case {
    const char* what;
    const char* definition;
    const char* message;
};

// The special word QYZDEST of a file record fails after its base classes filed it in the
// run's lists (the record's item A names the item member A, defined only after the record).
const Case kCases[] = {
    {"destination word",
     R"({"tasks":[{"control":{"mbrName":"RUN","reservedWordsFileName":"ZQNRES.WRD","symbolicParameters":[{"name":"QYZENV","value":"HXABATCH"},{"name":"QYZUSRID","value":"U"}]}},{"define":{"members":[{"record":{"name":"R","fileName":"A.B","items":[{"name":"A"}]}},{"application":{"name":"P"}},{"item":{"name":"A","bytes":1}}]}}]})",
     "Item A is used before its definition is known"},
};

// Applications fail after taking their call parameters and additional members when no Control
// task has run (the record R that the additional member names comes after the application, so
// it is never made). The definition reader refuses a Define request before the Control request,
// so these run the tasks without its checks, as only a caller of the entry could.
const Case kUncheckedCases[] = {
    {"call parameters", R"({"tasks":[{"define":{"members":[{"application":{"callParameters":[{"kind":"RECORD"}]}}]}}]})",
     "No Control task has run"},
    {"additional members",
     R"({"tasks":[{"define":{"members":[{"application":{"additionalMembers":[{"name":"R"}]}},{"record":{"name":"R"}}]}}]})",
     "No Control task has run"},
};
}  // namespace

using FailedMembers = ZqngenTest;

TEST_F(FailedMembers, TheRunEndsWithASevereErrorAndFreesWhatWasMade) {
    for (const Case& c : kCases) {
        std::ofstream(dir / "run.json") << c.definition;
        const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "run.json") + "'");
        EXPECT_EQ(result.status, 12) << c.what << "\n" << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << c.what << "\n" << result.err;
    }
    for (const Case& c : kUncheckedCases) {
        TaskRun run;
        run.skipReaderChecks();
        run.run(c.definition);
        EXPECT_TRUE(run.severe()) << c.what;
        EXPECT_NE(run.messages().raw().find(c.message), std::string::npos) << c.what << "\n" << run.messages().raw();
    }
}

// A Define request before the Control request is refused where it stands.
TEST_F(FailedMembers, ADefineRequestBeforeTheControlRequestIsRefused) {
    std::ofstream(dir / "run.json") << kUncheckedCases[0].definition;
    const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "run.json") + "'");
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("tasks[0]: a define request comes before any Control request"), std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}
