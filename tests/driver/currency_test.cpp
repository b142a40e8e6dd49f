/*
 * Runs the Control task with a currency sign in its record and checks the class, literal and
 * picture character that taskSet then reports. A class file is one line of digits indexed by the
 * sign's character code, so the digit at that position decides how the sign is written. Tests
 * write such a file into a temporary folder that DPATH names, call control(), and query taskSet.
 * The file has to be there before control() runs, and another control() call is what makes a
 * changed file count.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "driver/run_entry.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/task_set.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace {
// These are targSys values. In the tests below, 4 goes with ZQNCBLE.CUR and host character codes,
// and 5 with ZQNCBLA.CUR and ASCII codes.
constexpr unsigned kHXABATCH = 4;
constexpr unsigned kDKWTXMR = 5;

// A run whose currency-class files are searched for along DPATH in a folder of our own.
class CurrencySign : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied because setenv may invalidate the pointer that getenv returned.
        // hadPath_ tells an unset variable from one set to an empty string.
        if (const char* old = std::getenv("DPATH")) savedPath_ = old, hadPath_ = true;
        setenv("DPATH", dir_.path().c_str(), 1);
    }
    // The environment belongs to the whole process, so DPATH must be put back for later tests,
    // including after ShippedClassFiles has pointed it elsewhere.
    void TearDown() override {
        if (hadPath_)
            setenv("DPATH", savedPath_.c_str(), 1);
        else
            unsetenv("DPATH");
    }
    // Can be called repeatedly in one test: each call adds a fresh Control record to the same
    // builder and runs the Control task on it.
    void control(unsigned target, const std::string& sign) {
        std::uint32_t record = builder_.addControl(dir_.path(), "RUN");
        builder_.set(record, "targSys", target);
        builder_.set(record, "currencySign", sign);
        run_.control(builder_, record, messages_);
    }
    // A class file whose first line is all `fill` but for `cls` at the position of `code`.
    void classFile(const std::string& name, std::size_t length, unsigned code = 0, char cls = '1', char fill = '2') {
        std::string line(length, fill);
        // A code at or past the length leaves the line all `fill`, since writing there would be
        // outside the string.
        if (code < length) line[code] = cls;
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // control() runs. Opening it truncates an earlier file of the same name.
        std::ofstream(dir_ / name) << line << "\n*A second line is not read: 3333\n";
    }
    TempDir dir_;
    RunBuilder builder_;
    MessageCapture messages_;
    RunContext run_;
    std::string savedPath_;
    bool hadPath_ = false;
};
}  // namespace

TEST_F(CurrencySign, ClassOneSignsStandInPictures) {
    // '$' is code 36, so a line of 40 characters is long enough to hold its digit.
    classFile("ZQNCBLA.CUR", 40, '$', '1');
    control(kDKWTXMR, "$");
    EXPECT_EQ(taskSet.currencySignSet(), 1);
    EXPECT_EQ(taskSet.currencySignString(), "\"$\"");
    EXPECT_EQ(taskSet.currencySignPicture(), "$");
}

TEST_F(CurrencySign, ClassThreeSignsAreHexadecimalLiterals) {
    classFile("ZQNCBLA.CUR", 256, 'M', '3');
    // Position 0xD4 matters only for the host target. The same sign therefore gives X"4D" for one
    // target and X"D4" for the other.
    classFile("ZQNCBLE.CUR", 256, 0xD4, '3');  // M in the host code
    control(kDKWTXMR, "M");
    EXPECT_EQ(taskSet.currencySignSet(), 3);
    EXPECT_EQ(taskSet.currencySignString(), "X\"4D\"");
    EXPECT_EQ(taskSet.currencySignPicture(), "$");
    control(kHXABATCH, "M");
    EXPECT_EQ(taskSet.currencySignSet(), 3);
    EXPECT_EQ(taskSet.currencySignString(), "X\"D4\"");
}

TEST_F(CurrencySign, OtherClassesAreQuotedButNotUsedInPictures) {
    // Only position 0xD4 holds '2' and the rest hold '1', so a lookup by the ASCII code 0x4D would
    // give class 1 and fail.
    classFile("ZQNCBLE.CUR", 256, 0xD4, '2', '1');
    control(kHXABATCH, "M");
    EXPECT_EQ(taskSet.currencySignSet(), 2);
    EXPECT_EQ(taskSet.currencySignString(), "\"M\"");
    EXPECT_EQ(taskSet.currencySignPicture(), "$");
    // A quote as the sign stays inside the literal.
    control(kHXABATCH, "\"");
    // Four quotes are expected: the outer pair, and the sign itself doubled between them.
    EXPECT_EQ(taskSet.currencySignString(), "\"\"\"\"");
    classFile("ZQNCBLE.CUR", 256, 0xD4, 'x');
    control(kHXABATCH, "M");
    EXPECT_EQ(taskSet.currencySignSet(), 0);  // no digit
}

TEST_F(CurrencySign, NoFileOrAShortLineGivesClassOne) {
    control(kDKWTXMR, "M");
    EXPECT_EQ(taskSet.currencySignSet(), 1);
    EXPECT_EQ(taskSet.currencySignPicture(), "M");
    // All 20 positions hold '3', so a result of 1 can only be the default and not a digit read
    // from the line.
    classFile("ZQNCBLA.CUR", 20, 0, '3', '3');
    control(kDKWTXMR, "M");  // code 77 lies past the line
    EXPECT_EQ(taskSet.currencySignSet(), 1);
    EXPECT_TRUE(messages_.lines().empty());
}

TEST_F(CurrencySign, TheClassIsLookedUpOnceARun) {
    classFile("ZQNCBLA.CUR", 256, 'M', '3');
    control(kDKWTXMR, "M");
    EXPECT_EQ(taskSet.currencySignSet(), 3);
    // The new digit must stay unseen, because the class found first is kept in
    // taskSet.currencyClass until the next Control task.
    classFile("ZQNCBLA.CUR", 256, 'M', '1');
    EXPECT_EQ(taskSet.currencySignSet(), 3);
    EXPECT_EQ(taskSet.currencyClass, "3");
    control(kDKWTXMR, "M");  // the Control task starts over
    EXPECT_EQ(taskSet.currencySignSet(), 1);
}

TEST_F(CurrencySign, AnEmptySignIsABlank) {
    // Only position 32, the blank, holds '1'. An empty sign looked up as code 0 would give class
    // 3.
    classFile("ZQNCBLA.CUR", 256, ' ', '1', '3');
    control(kDKWTXMR, "");
    EXPECT_EQ(taskSet.currencySignSet(), 1);
    EXPECT_EQ(taskSet.currencySignString(), "\" \"");
    EXPECT_EQ(taskSet.currencySignPicture(), " ");
}

TEST_F(CurrencySign, ShippedClassFiles) {
    setenv("DPATH", (std::string(ZQN_TEST_FIXTURES) + "/../../resources").c_str(), 1);
    // The sign "DM" is expected to come out as plain M, in the literal as well as the picture.
    struct Case { unsigned target; const char* sign; int cls; const char* literal; const char* picture; };
    const Case cases[] = {
        {kDKWTXMR, "DM", 1, "\"M\"", "M"},    {kHXABATCH, "DM", 1, "\"M\"", "M"},
        {kDKWTXMR, "$", 1, "\"$\"", "$"},     {kHXABATCH, "$", 1, "\"$\"", "$"},
        {kDKWTXMR, "A", 2, "\"A\"", "$"},     {kHXABATCH, "9", 2, "\"9\"", "$"},
        {kDKWTXMR, "\"", 3, "X\"22\"", "$"}, {kHXABATCH, "\"", 3, "X\"7F\"", "$"},
    };
    for (const Case& c : cases) {
        control(c.target, c.sign);
        EXPECT_EQ(taskSet.currencySignSet(), c.cls) << c.target << c.sign;
        EXPECT_EQ(taskSet.currencySignString(), c.literal) << c.target << c.sign;
        EXPECT_EQ(taskSet.currencySignPicture(), c.picture) << c.target << c.sign;
    }
}
