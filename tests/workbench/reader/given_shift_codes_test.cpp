// The one rule every text's given shift codes follow: a shift-out before the first character of
// a run of double-byte characters and a shift-in after its last (or the text's end), nothing
// else. Read under lead bytes X'81'-X'9F' and X'E0'-X'FC'.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "workbench/reader/given_shift_codes.h"

namespace {
const std::string SO = "\x0E";
const std::string SI = "\x0F";
const std::string K1 = "\x8A\xBF";  // a double-byte character
const std::string K2 = "\x8E\x9A";

class GivenShiftCodeRule : public ::testing::Test {
protected:
    void SetUp() override {
        const platform::LeadByteRange ranges[] = {{0x81, 0x9F}, {0xE0, 0xFC}};
        platform::setLeadByteRanges(ranges, 2);
    }
    void TearDown() override { platform::setLeadByteRanges(nullptr, 0); }
};

TEST_F(GivenShiftCodeRule, TellsTheFirstShiftCodeElsewhereThanAroundARun) {
    struct Case {
        const char* what;
        std::string text;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"no shift codes", "AB " + K1, ""},
        {"a pair around a run", "A" + SO + K1 + K2 + SI + "B", ""},
        {"pairs around two runs", SO + K1 + SI + " " + SO + K2 + SI, ""},
        {"a run the text's end closes", "A" + SO + K1, ""},
        {"a second shift-out inside a run", SO + K1 + SO + K2 + SI,
         "whose shift-out at byte 4 stands inside the run of double-byte characters that the shift-out at byte 1 "
         "opened"},
        {"a run that a blank follows without a shift-in", "/* " + SO + K1 + K2 + " " + K1 + " */",
         "whose shift-out at byte 4 opens a run of double-byte characters that no shift-in closes before the "
         "single-byte character at byte 9"},
        {"a shift-in after the single-byte text that ends an open run", SO + K1 + "A" + SI,
         "whose shift-in at byte 5 closes no double-byte characters opened by a shift-out"},
        {"a shift-out before a letter", SO + "A" + SI, "whose shift-out at byte 1 opens no double-byte characters"},
        {"a lone shift-in", K1 + SI, "whose shift-in at byte 3 closes no double-byte characters opened by a shift-out"},
    };
    for (const Case& c : cases) EXPECT_EQ(shiftCodeFault(c.text), c.fault) << c.what;
}

// A text that a part goes on after (a folder's path) needs the shift-in of its last run, and a
// fault may name its places otherwise than by bytes (by the characters of the text as given).
TEST_F(GivenShiftCodeRule, AReadingThatTheEndClosesNoRunNamesItsOwnPlaces) {
    ShiftCodeReading reading;
    reading.place = [](std::size_t at) { return " at place " + std::to_string(at); };
    reading.endClosesRun = false;
    EXPECT_EQ(shiftCodeFault("A" + SO + K1 + SI, reading), "");
    EXPECT_EQ(shiftCodeFault("A" + SO + K1 + K2, reading),
              "whose shift-out at place 1 opens a run of double-byte characters that no shift-in closes");
    EXPECT_EQ(shiftCodeFault(SO + K1 + SI + K2, reading),
              "whose shift-in at place 3 stands inside a run of double-byte characters, before its character at place 4");
    EXPECT_EQ(shiftCodeFault("A" + SO + K1 + K2), "");
}
}  // namespace
