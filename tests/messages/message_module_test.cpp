#include "messages/message_module.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/resource_dir.h"
#include "tests/support/temp_dir.h"

namespace {
struct FormatCase {
    const char* text;
    std::vector<const char*> inserts;
    unsigned long bufferLength;
    const char* expected;
};

std::string format(const FormatCase& c) {
    std::vector<char> text(c.text, c.text + std::strlen(c.text) + 1);
    std::vector<char> buffer(c.bufferLength + 1, '#');
    std::vector<char*> inserts;
    for (const char* i : c.inserts) inserts.push_back(const_cast<char*>(i));
    unsigned long n = CmnFormatMessage(text.data(), buffer.data(), c.bufferLength, inserts.data(), inserts.size());
    EXPECT_EQ(n, std::strlen(buffer.data())) << c.text;
    EXPECT_EQ(buffer[c.bufferLength], '#') << "wrote past the buffer for " << c.text;
    return buffer.data();
}
}  // namespace

TEST(CmnFormatMessage, SubstitutesInserts) {
    const std::vector<const char*> ten = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "J"};
    const FormatCase cases[] = {
        {"File %1 not found", {"X.CBL"}, 256, "File X.CBL not found"},
        {"%2 then %1", {"one", "two"}, 256, "two then one"},
        {"insert ten %10.", ten, 256, "insert ten J."},
        {"insert one then 0: %1 0", ten, 256, "insert one then 0: a 0"},
        {"beyond [%3]", {"one", "two"}, 256, "beyond []"},
        {"letter %A and zero %0", {"x"}, 256, "letter %A and zero %0"},
        {"percent at end %", {}, 256, "percent at end %"},
        {"100%%1", {"x"}, 256, "100%x"},
        {"", {"x"}, 256, ""},
        // The insert would reach the end of the buffer: what fits of it ends the result, cut
        // with a visible mark, never silently.
        {"AB%1CD", {"12345"}, 7, "AB1..."},
        {"AB%1CD", {"123456789"}, 9, "AB123..."},
        {"ABCDE%1", {"12345"}, 8, "ABCDE.."},
        {"AB%1CD", {"1234"}, 7, "AB1234"},
        // Plain text stops one short of the buffer length to leave room for the NUL.
        {"ABCDEFGH", {}, 5, "ABCD"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(format(c), c.expected) << c.text;
}

TEST(CmnMessageGet, ReadsTheModuleAndKeepsItOpen) {
    ResourceDir dir(ResourceDir::fixtures());
    char name[] = "ZQNTEST";
    char buffer[256];
    char insert[] = "PAY01";
    char* inserts[] = {insert};
    EXPECT_EQ(CmnMessageOpen(name), 0u);
    EXPECT_EQ(CmnMessageOpen(name), 0u);  // same name: nothing loaded again
    unsigned long n = CmnMessageGet(7, name, inserts, 1, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, n), "M7 mapping program PAY01");
    EXPECT_EQ(CmnMessageGet(999, name, inserts, 1, buffer, sizeof buffer), 0u);
    char missing[] = "NOSUCHMODULE";
    EXPECT_NE(CmnMessageOpen(missing), 0u);
    EXPECT_EQ(CmnMessageGet(7, missing, inserts, 1, buffer, sizeof buffer), 0u);
    char stray[] = "../ZQNTEST";
    EXPECT_NE(CmnMessageOpen(stray), 0u);  // a module name never leaves the module folder
}

TEST(CmnMessageGet, AModuleOfTheSameNameInAnotherFolderIsReadThere) {
    TempDir other;
    {
        std::ofstream file(other / "ZQNTEST.res");
        file << "7 other folder %1\n";
    }
    char name[] = "ZQNTEST";
    char insert[] = "PAY01";
    char* inserts[] = {insert};
    char buffer[256];
    {
        ResourceDir dir(ResourceDir::fixtures());
        unsigned long n = CmnMessageGet(7, name, inserts, 1, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer, n), "M7 mapping program PAY01");
    }
    {
        ResourceDir dir(other.path());
        unsigned long n = CmnMessageGet(7, name, inserts, 1, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer, n), "other folder PAY01");
    }
    TempDir empty;
    ResourceDir dir(empty.path());
    EXPECT_EQ(CmnMessageGet(7, name, inserts, 1, buffer, sizeof buffer), 0u);
}
