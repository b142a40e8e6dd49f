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
