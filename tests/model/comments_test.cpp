/*
 * Checks the comment lines that aliased objects, modification stamps and prologs write into a
 * program part. The fixture's control() sets the comment level and the line information and then
 * opens the part PAY01, so it has to come before anything that generates comments. The tests then
 * let the objects write and compare the lines read back from the part with the expected ones. With
 * line information on, the lines also carry a tag at their end, which is checked separately from
 * the text.
 */
#include "model/comments.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/run_entry.h"
#include "model/base.h"
#include "platform/caller_memory.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/task_set.h"
#include "tests/support/source_tags.h"
#include "tests/support/writer_run.h"
#include "tests/support/written_lines.h"

namespace {
// Supplies the fixed answers the base class asks of a derived one. No naming pass runs in these
// tests, so they set genName_ and wasAliased_ by hand.
class Named : public Gex_AliasableObject {
public:
    explicit Named(const AString& name) : Gex_AliasableObject(name) {}
    AString aliasPrefix() const override { return "QYZR"; }
    std::uint32_t nextAliasNumber() override { return 1; }
    std::uint32_t maxNameLength() const override { return 18; }
};

// Comment lines written into a program part; the test comment texts read "C<n>" and the inserts,
// behind the blank that every text of the comment-text module gets.
class Comments : public ::testing::Test, protected WriterRun {
protected:
    // The control record must be in use before the part is opened. Level 3 makes the comments
    // appear, level 0 suppresses them.
    void control(unsigned commentLevel = 3, bool lineInfo = false) {
        std::uint32_t record = addControl();
        builder().set(record, "commentLvl", commentLevel);
        builder().set(record, "useLineTrace", lineInfo ? 1 : 0);
        useControl(record);
        open("PAY01");
    }
    std::vector<std::string> partLines() { return lines(LineTags::Kept); }
    // Six blanks put the asterisk in column 7, where fixed-format COBOL marks a comment line.
    static std::string comment(const std::string& text) { return "      *" + text; }

};
}  // namespace

TEST_F(Comments, AliasCommentOnlyForAliasedObjects) {
    control();
    // Never marked as aliased, so it must add no line to the one expected.
    Named kept("CUSTNO");
    Named aliased("DATE");
    aliased.genName_ = "QYZR-DATE";
    aliased.wasAliased_ = true;
    kept.genAliasComment();
    aliased.genAliasComment();
    EXPECT_EQ(partLines(), (std::vector<std::string>{comment(" C65 DATE QYZR-DATE")}));
}

TEST_F(Comments, ModificationDateAndTime) {
    control(3, true);
    ModDateTime(AString("1998-02-01"), AString("07:08")).genComment();
    auto lines = partLines();
    ASSERT_EQ(lines.size(), 2u);
    // With tags on, only the front of the line is compared: 7 characters up to the asterisk and 16
    // of text make 23. The time line has 11 of text, which makes 18.
    EXPECT_EQ(lines[0].substr(0, 23), comment(" C262 1998-02-01"));
    EXPECT_EQ(lines[1].substr(0, 18), comment(" C263 07:08"));
}

// Every comment line carries the fixed number of its kind in its tag: a prolog shows GCCMN057,
// GCCMN059 and GCCMN06A whatever source lines write them.
TEST_F(Comments, LinesCarryTheFixedNumbersOfTheirKindsInTheirTags) {
    control(3, true);
    Named aliased("DATE");
    aliased.genName_ = "QYZR-DATE";
    aliased.wasAliased_ = true;
    aliased.genAliasComment();
    ModDateTime(AString("1998-02-01"), AString("07:08")).genComment();
    Prolog(AString("A"), Prolog::kApplication).genComment();
    Prolog(AString("R"), Prolog::kRecord).genComment();
    Prolog(AString("T"), Prolog::kTable).genComment();
    const std::vector<std::string> lines = partLines();
    // Ten lines in writing order: one for the alias, two for date and time, three for the
    // application prolog and two each for the record and table prologs. The tag shows the number
    // in hexadecimal, so 87 becomes 057 and 106 becomes 06A.
    const unsigned long numbers[] = {154, 128, 130, 87, 89, 106, 94, 106, 99, 106};
    ASSERT_EQ(lines.size(), std::size(numbers));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 80u) << lines[i];
        // The tag fills the last 8 of the 80 columns.
        EXPECT_EQ(lines[i].substr(72), lineTag("ZQNGCCMN", numbers[i])) << lines[i];
    }
    EXPECT_EQ(lines[3].substr(72), "GCCMN057");
    EXPECT_EQ(lines[4].substr(72), "GCCMN059");
    EXPECT_EQ(lines[5].substr(72), "GCCMN06A");
}

TEST_F(Comments, PrologHeadingsByKindAndOneLinePerPrologLine) {
    control();
    Prolog(AString("A\r\nB"), Prolog::kRecord).genComment();
    Prolog(AString(""), Prolog::kApplication).genComment();
    Prolog(AString("T"), Prolog::kTable).genComment();
    // Kind 2 has no heading, so only the text line appears.
    Prolog(AString("X"), 2).genComment();
    EXPECT_EQ(partLines(), (std::vector<std::string>{
                               comment(" C157"), comment(" A"), comment(" B"),
                               comment(""), comment(" C156"), comment(" "),
                               comment(" C158"), comment(" T"),
                               comment(" X")}));
}

TEST_F(Comments, PrologTextsSplitAtEveryLineEnd) {
    control();
    struct Case { std::string text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"", {""}},
        {"A\r\nB", {"A", "B"}},
        {"A\r\n", {"A"}},
        {"A\r\rB", {"A", "", "B"}},
        {"A\nB", {"A", "B"}},
        {"A\n\nB\n", {"A", "", "B"}},
        {"A\n\rB", {"A", "", "B"}},
        {"A\rB\r\n\r\nC", {"A", "B", "", "C"}},
    };
    for (const Case& c : cases) {
        Prolog prolog(AString(c.text), Prolog::kRecord);
        std::vector<std::string> lines;
        for (const seqnode* node = prolog.lines.first; node; node = node->next)
            lines.push_back(static_cast<const StringNode*>(node)->value.str());
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(Comments, NothingAtCommentLevelZero) {
    control(0);
    // Marked as aliased, so that only the comment level can keep its line away.
    Named aliased("DATE");
    aliased.wasAliased_ = true;
    aliased.genAliasComment();
    ModDateTime(AString("1998-02-01"), AString("07:08")).genComment();
    Prolog(AString("A"), Prolog::kApplication).genComment();
    EXPECT_TRUE(partLines().empty());
}
