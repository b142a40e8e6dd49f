// Where a host variable's name ends, as the analysis reads it and the definition reader checks
// it: at the next mark, a parenthesis, a character of the run's ends or the end of the text;
// every other character, a double-byte one whole whatever its trail byte, is part of the name.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "platform/codepage.h"
#include "sql/clause_tokenizer.h"
#include "tests/sql/sql_run.h"

namespace {
class HostVariableNames : public ::testing::Test {
protected:
    // The lead bytes of IBM943.
    void SetUp() override {
        const platform::LeadByteRange ranges[] = {{0x81, 0x9F}, {0xE0, 0xFC}};
        platform::setLeadByteRanges(ranges, 2);
    }
    void TearDown() override { platform::setLeadByteRanges(nullptr, 0); }
};
}  // namespace

TEST_F(HostVariableNames, EndWhereTheAnalysisEndsThem) {
    struct Case {
        const char* what;
        std::string text;  // the clause, the name from its second byte after the mark ":"
        std::size_t end;
    };
    const Case cases[] = {
        {"a blank", ":CNO AND", 4},
        {"a comma", ":CNO,:CNAME", 4},
        {"the next mark", ":CNO:IND", 4},
        {"a subscript", ":CNO(2)", 4},
        {"a closing parenthesis", ":CNO)", 4},
        {"an operator", ":CNO<=5", 4},
        {"a concatenation", ":CNO||'A'", 4},
        {"a semicolon", ":CNO;comment", 4},
        {"a line feed", ":CNO\nAND", 4},
        {"the not sign", ":CNO~=5", 4},
        {"the caret", ":CNO^=5", 4},
        {"the end of the text", ":CNO", 4},
        // Read into the name: the item the analysis looks for holds them.
        {"a period", ":CNO.X Y", 6},
        {"an apostrophe literal", ":CNO'A' Y", 7},
        {"a quotation-mark literal", ":CNO\"A\" Y", 7},
        {"a minus sign", ":CNO-1 Y", 6},
        {"a backslash", ":CNO\\ Y", 5},
        // 顧 (8C DA) and ア (83 41): whole characters, the trail byte of ア no letter of its own;
        // a lead byte that ends the text is no character the name takes.
        {"double-byte characters", ":\x8C\xDA\x83\x41 Y", 5},
        {"a double-byte character whose trail byte is a parenthesis's", ":CNO\x83\x28 Y", 6},
        {"a lead byte that ends the text", ":CNO\x8C", 4},
    };
    const std::string ends = hostVariableEnds('~', '^');
    for (const Case& c : cases) EXPECT_EQ(hostVariableNameEnd(c.text, 1, ':', ends), c.end) << c.what;
}

// The ends follow the run's not sign and caret: another not sign is part of a name.
TEST_F(HostVariableNames, FollowTheRunsNotSignAndCaret) {
    const std::string ends = hostVariableEnds('!', '^');
    EXPECT_EQ(hostVariableNameEnd(":CNO!=5", 1, ':', ends), 4u);
    EXPECT_EQ(hostVariableNameEnd(":CNO~=5", 1, ':', ends), 5u);
    EXPECT_EQ(hostVariableNameEnd("#CNO:X ", 1, '#', ends), 6u);
}

// The analysis ends a name at the characters the Control task gives it; the reader at those of
// hostVariableEnds under the same not sign and caret: the two are the same characters.
TEST(HostVariableEnds, AreTheCharactersTheControlTaskGivesTheAnalysis) {
    using namespace sql_run;
    for (const char* sign : {"~", "!"}) {
        std::string given;
        ApplWriterRun run;
        run.lines(members(process("P1", "SQLEXEC", R"([{"type": "STATEMENT", "text": "DELETE FROM T"}])"), "P1"),
                  [&](Task_GenAppl&) { given = Task_Control::stringWithNotSignInIt1.str(); },
                  options("HXABATCH", ".", std::string(R"(, "characterSet": {"notSign": ")") + sign + "\"}"));
        const std::string ends = hostVariableEnds(*sign, '^');
        EXPECT_EQ(std::set<char>(given.begin(), given.end()), std::set<char>(ends.begin(), ends.end())) << sign;
    }
}
