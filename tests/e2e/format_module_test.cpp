// A map group on the midrange target: zqngen writes its format module as the raw image, and
// with SOURCE_DATE_EPOCH set two runs write the same bytes, the generation stamp included.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/zqngen_run.h"

namespace {
class FormatModuleRun : public ZqngenTest {
protected:
    // The image one run writes into a folder of its own.
    std::string generate(const std::string& folder) {
        const ZqngenResult result =
            runZqngen(dir, "-o '" + (dir / folder) + "' '" + e2eDefinition("format_module.json") + "'");
        EXPECT_EQ(result.status, 0) << result.err << result.out;
        EXPECT_NE(result.err.find("ZQN0022I"), std::string::npos) << result.err;
        return fileText(dir / (folder + "/G1FM.FMT"));
    }
};

TEST_F(FormatModuleRun, SameEpochWritesTheSameImage) {
    ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1700000000", 1), 0);
    const std::string first = generate("first");
    const std::string second = generate("second");
    unsetenv("SOURCE_DATE_EPOCH");
    // One terminal map of 2 rows of 10 columns with a constant and a variable: 316 bytes.
    EXPECT_EQ(first.size(), 316u);
    EXPECT_EQ(first, second);
    // The stamp is the epoch's moment: 2023-11-14, 22:13:20 UTC, in the host code page.
    EXPECT_EQ(first.substr(20, 16), "\xF2\xF0\xF2\xF3\xF1\xF1\xF1\xF4\xF2\xF2\xF1\xF3\xF2\xF0\xF0\xF0");
}
}  // namespace
