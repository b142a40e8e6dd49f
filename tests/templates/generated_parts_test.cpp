// The caller's generated-parts table: 50 rows of 24 bytes, each a 16-byte name field (12
// characters and a NUL byte), a kind and a type.
#include "templates/generated_parts.h"

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/caller_memory.h"
#include "services/condition.h"
#include "tests/support/task_run.h"
#include "tests/templates/template_run.h"

namespace {
// The sum of the 16-byte name field and two 4-byte numbers, so row 2 begins at byte 48.
constexpr std::uint32_t kRowSize = 24;

// Allocates the table inside the caller's memory image and passes its address as an option before
// the test calls start(), so a test can also fill rows beforehand.
class GeneratedParts : public TemplateRun {
protected:
    GeneratedParts() : table_(builder_.image.allocate(50 * kRowSize)) {
        option("partsTable", table_);
    }

    // The 16 name bytes of a row, and its kind and type.
    std::string name(int row) const {
        // The explicit length keeps the NUL bytes in the string, so a comparison also covers the
        // padding behind the name.
        return std::string(reinterpret_cast<const char*>(memory().span(table_ + row * kRowSize, 16, "row")), 16);
    }
    std::uint32_t kind(int row) const { return memory().u32(table_ + row * kRowSize + 16, "kind"); }
    std::uint32_t type(int row) const { return memory().u32(table_ + row * kRowSize + 20, "type"); }
    static const CallerMemory& memory() { return *CallerMemory::current(); }

    std::uint32_t table_;
};

// Builds the expected 16 bytes; the argument must already be blank-padded to exactly twelve
// characters.
std::string field(const std::string& twelve) { return twelve + std::string(4, '\0'); }
}  // namespace

TEST_F(GeneratedParts, NamesAreTwelveCharactersPaddedWithBlanks) {
    start(std::make_unique<NoBuildParts>());
    addGenPart("PAYROLL1", 1, 5);
    addGenPart("PAYROLL1.CBL", 2, 10);
    // Fourteen characters are cut to PAYROLL12.DB. The next name is cut to the same text and still
    // gets a row of its own, told apart by its kind and type.
    addGenPart("PAYROLL12.DBRM", 2, 2);
    addGenPart("PAYROLL12.DBXX", 1, 13);
    EXPECT_EQ(name(0), field("PAYROLL1    "));
    EXPECT_EQ(name(1), field("PAYROLL1.CBL"));
    EXPECT_EQ(name(2), field("PAYROLL12.DB"));
    EXPECT_EQ(name(3), field("PAYROLL12.DB"));
    EXPECT_EQ(kind(0), 1u);
    EXPECT_EQ(type(0), 5u);
    EXPECT_EQ(kind(2), 2u);
    EXPECT_EQ(type(3), 13u);
    EXPECT_EQ(name(4), std::string(16, '\0'));
}

TEST_F(GeneratedParts, RowsTheCallerTookAreNeverOverwritten) {
    // Occupies row 1 before the run, so the second part has to skip it and land in row 2.
    builder_.image.putFixed(table_ + 1 * kRowSize, "KEEP", 16, '\0');
    start(std::make_unique<NoBuildParts>());
    addGenPart("A.CBL", 1, 5);
    addGenPart("B.CBL", 1, 5);
    EXPECT_EQ(name(0), field("A.CBL       "));
    EXPECT_EQ(name(1), std::string("KEEP") + std::string(12, '\0'));
    EXPECT_EQ(name(2), field("B.CBL       "));
}

TEST_F(GeneratedParts, APartBeyondTheFiftiethRowIsAWarningNamingIt) {
    start(std::make_unique<NoBuildParts>());
    // Fills rows 0 to 49 exactly; no message may appear until the next add.
    for (int row = 0; row < 50; ++row) addGenPart("P" + AString(row) + ".CBL", 1, 5);
    EXPECT_TRUE(messages_.lines().empty());
    addGenPart("LATE.CBL", 1, 5);
    EXPECT_EQ(messages_.lines(), std::vector<std::string>{"0WNQ.CG.000.e 81, LATE.CBL"});
    EXPECT_EQ(Condition::returnCode, 4);
    // The first and last rows still hold their own names, so the extra part has displaced neither.
    EXPECT_EQ(name(0), field("P0.CBL      "));
    EXPECT_EQ(name(49), field("P49.CBL     "));
}
