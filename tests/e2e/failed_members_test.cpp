// Definitions whose members fail part-way through their construction or analysis: the run
// ends with its return code and messages, and nothing a failed constructor made is freed
// twice or left behind (the sanitizer builds run these too).
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"

namespace {
struct Case {
    const char* what;
    const char* definition;
    const char* message;
};

// The special word QYZDEST of a file record fails after its base classes filed it in the
// run's lists (the record's item A names no item member); applications fail after taking
// their call parameters and additional members (no Control task has run; the record R that the
// additional member names comes after the application, so it is never made).
const Case kCases[] = {
    {"destination word",
     R"({"tasks":[{"control":{"mbrName":"RUN","reservedWordsFileName":"ZQNRES.WRD","symbolicParameters":[{"name":"QYZENV","value":"HXABATCH"},{"name":"QYZUSRID","value":"U"}]}},{"define":{"members":[{"record":{"name":"R","fileName":"A.B","items":[{"name":"A"}]}},{"application":{"name":"P"}}]}}]})",
     "Item A is used before its definition is known"},
    {"call parameters", R"({"tasks":[{"define":{"members":[{"application":{"callParameters":[{}]}}]}}]})",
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
}
