// The double-byte letter Y and dash of the environment. Their converted values are kept for
// the library's life, so these checks hold only in a process where no test converted them
// before (ctest runs every test in a process of its own).
#include <gtest/gtest.h>

#include "services/environment.h"
#include "tests/formatmodule/conversion_run.h"

namespace {
class DoubleByteConversion : public ConversionRun {};
}  // namespace

TEST_F(DoubleByteConversion, ConvertedOnceAndKeptAcrossRuns) {
    control(3, "ZQNCVJPN", true);
    EXPECT_EQ(Environment::asBytes(env.DbcsY()), AString("\x82\x78"));
    EXPECT_EQ(Environment::asBytes(env.DbcsDash()), AString("\x81\x7C"));

    // A later run converts nothing, even with another table that would fail.
    run_.nextRun();
    control(3, "NOSUCHTB", true);
    EXPECT_EQ(Environment::asBytes(env.DbcsY()), AString("\x82\x78"));
    EXPECT_EQ(Environment::asBytes(env.DbcsDash()), AString("\x81\x7C"));
    EXPECT_TRUE(messages_.lines().empty());
}
