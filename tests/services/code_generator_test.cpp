/*
 * Drives the code generator as a writer would and compares the part files and messages it leaves.
 * A test hands over a Control record, then opens a part; Code or Comment starts a line, inserts
 * are streamed into it and endLine finishes it. partLines() closes the part and reads it back. The
 * record comes first because it settles target system, comment level and line tags. Source text
 * runs to column 72, with tags in columns 73 to 80.
 */
#include "services/code_generator.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/run_entry.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/task_set.h"
#include "tests/support/lead_bytes.h"
#include "tests/support/resource_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/writer_run.h"
#include "tests/support/written_lines.h"

namespace {
Module genTest("ZQNSVGEN", "H2", kOtherUnits);

// A run with a Control record whose output directory is a fresh folder.
class Generator : public ::testing::Test, protected WriterRun {
protected:
    Generator() : WriterRun(std::string(ZQN_TEST_FIXTURES) + "/gen_resources") {}
    // Takes the options; lineInfo switches LINEINFO on; commentLevel is the COMMLVL byte.
    void control(unsigned commentLevel = 1, bool lineInfo = false, unsigned target = 4) {
        std::uint32_t record = addControl();
        builder().set(record, "commentLvl", commentLevel);
        builder().set(record, "useLineTrace", lineInfo ? 1 : 0);
        builder().set(record, "targSys", target);
        useControl(record);
    }
    // The part PAY01 opened by open(), closed and read back with its tags.
    std::vector<std::string> partLines() { return lines(LineTags::Kept); }
};

std::string blanks(std::size_t n) { return std::string(n, ' '); }
}  // namespace

// A tab, one character and a dot at the start of a line set its column: the character's value is
// the number of blanks, and the current indent is added. \v is 11; \a is 7, plus the indent of 4
// gives 11 again; \t is 9. Only the first dot belongs to the code, so "\t\x03..X" gives 3 blanks
// and ".X".
TEST_F(Generator, ColumnCodesIndentsAndTabStops) {
    control();
    open("PAY01");
    gen.Code(genTest, 1) << "\t\v.MOVE A TO B.";
    gen.endLine();
    gen.pushRelativeIndent(4);
    gen.Code(genTest, 2) << "\t\a.01  X.";
    gen.endLine();
    gen.popIndent();
    gen.Code(genTest, 3) << "\t\t.";
    gen.endLine();
    gen.Code(genTest, 4) << "\t\x03..X";
    gen.endLine();
    // tabPIC moves to column 40. Thirty characters get 9 blanks, 39 need none, and 40 have already
    // passed the column, so the text goes to a line of its own after 39 blanks.
    gen.Code(genTest, 5) << AString(std::string(30, 'A')) << tabPIC << "PIC X.";
    gen.endLine();
    gen.Code(genTest, 6) << AString(std::string(39, 'B')) << tabPIC << "PIC X.";
    gen.endLine();
    gen.Code(genTest, 7) << AString(std::string(40, 'C')) << tabPIC << "PIC X.";
    gen.endLine();
    gen.Code(genTest, 8) << "KEPT ";  // no endLine: the next code line continues it
    gen.Code(genTest, 9) << "HERE";
    gen.endLine();
    auto lines = partLines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], blanks(11) + "MOVE A TO B.");
    EXPECT_EQ(lines[1], blanks(11) + "01  X.");
    EXPECT_EQ(lines[2], blanks(9));
    EXPECT_EQ(lines[3], blanks(3) + ".X");
    EXPECT_EQ(lines[4], std::string(30, 'A') + blanks(9) + "PIC X.");
    EXPECT_EQ(lines[5], std::string(39, 'B') + "PIC X.");
    EXPECT_EQ(lines[6], std::string(40, 'C'));
    EXPECT_EQ(lines[7], blanks(39) + "PIC X.");
    EXPECT_EQ(lines[8], "KEPT HERE");
}

// Relative indents add to the one below: 2, then 4, and the pop goes back to 2. An absolute indent
// names a column counted from 1, so 1 means no blanks. Two more pops empty the stack, and one
// beyond that is a severe error.
TEST_F(Generator, IndentStack) {
    control();
    gen.pushRelativeIndent(2);
    gen.pushRelativeIndent(2);
    gen.popIndent();
    EXPECT_EQ(gen.indent(), 2u);
    gen.pushAbsoluteIndent(1);
    EXPECT_EQ(gen.indent(), 0u);
    gen.popIndent();
    gen.popIndent();
    EXPECT_THROW(gen.popIndent(), CndSevereError);
    EXPECT_NE(messages().raw().find("Empty Indent Stack in popIndent"), std::string::npos);
}

TEST_F(Generator, CommentPlaceholders) {
    control();
    open("PAY01");
    gen.Comment(genTest, 1, "%1 IS %2") << "A" << "B";
    gen.endLine();
    gen.Comment(genTest, 2, 17ul) << "X" << "Y";  // module text: one blank in front
    gen.endLine();
    gen.Comment(genTest, 3, 19ul) << tabPIC;
    gen.endLine();
    gen.Comment(genTest, 4, 1ul) << "unused";
    gen.endLine();
    // Text 21 asks for a third insert and gets two: the place stays empty, which leaves two blanks
    // side by side, and message 73 reports it.
    gen.Comment(genTest, 5, 21ul) << "one" << "two";
    gen.endLine();
    // A percent sign without a digit after it stays in the text as it is, and message 74 reports
    // it.
    gen.Comment(genTest, 6, 20ul) << "x";
    gen.endLine();
    gen.Comment(genTest, 7, 18ul) << "1" << "2";  // two placeholders in a row
    gen.endLine();
    // The separator ends its own line: 7 columns and 65 dashes fill it to column 72.
    gen.CommentSeparator(genTest, 8);
    auto lines = partLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "      *A IS B");
    EXPECT_EQ(lines[1], "      * X IS Y");
    EXPECT_EQ(lines[2], "      * at" + blanks(30) + "X");  // the text after the tab stop is in column 41
    EXPECT_EQ(lines[2].find('X'), 40u);
    EXPECT_EQ(lines[3], "      * C1");
    EXPECT_EQ(lines[4], "      * three  end");
    EXPECT_EQ(lines[5], "      * bad %A rest");
    EXPECT_EQ(lines[6], "      * value 12 done");
    EXPECT_EQ(lines[7], "      *" + std::string(65, '-'));
    auto written = messages().lines();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_NE(written[0].find("73, 3 21 ZQNSVGEN"), std::string::npos) << written[0];
    EXPECT_NE(written[1].find("74, 7 20 ZQNSVGEN"), std::string::npos) << written[1];
}

// At level 0 the separator, the comment and the endLine after it leave nothing behind, not even an
// empty line; code lines are written as usual.
TEST_F(Generator, CommentLevelZeroWritesNoComments) {
    control(0);
    open("PAY01");
    gen.CommentSeparator(genTest, 1);
    gen.Comment(genTest, 2, "TEXT");
    gen.endLine();
    gen.Code(genTest, 3) << "\t\v.STOP RUN.";
    gen.endLine();
    auto lines = partLines();
    EXPECT_EQ(lines, (std::vector<std::string>{blanks(11) + "STOP RUN."}));
}

TEST_F(Generator, LineTagsWithLineInfo) {
    control(1, true);
    open("PAY01");
    struct Case { unsigned long line; const char* tag; };
    // The tag is the last five characters of the module name and three hexadecimal digits of the
    // line number's remainder by 4095: 545 is X'221', 4095 and 0 both give 000, and 4096 gives
    // 001.
    const Case cases[] = {{545, "SVGEN221"}, {4095, "SVGEN000"}, {0, "SVGEN000"}, {4096, "SVGEN001"}};
    for (const Case& c : cases) {
        gen.Code(genTest, c.line) << "\t\v.X";
        gen.endLine();
        EXPECT_EQ(gen.tag(), c.tag);
    }
    // A continued line carries its tag on every piece.
    gen.Code(genTest, 545) << "\t\v." << AString(std::string(48, 'A')) << " " << AString(std::string(20, 'B'));
    gen.endLine();
    auto lines = partLines();
    // Four lines come from the cases and two from the long one: 11 blanks, 48 characters, a blank
    // and 20 more make 80 columns, too many for the 72 before the tag.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], blanks(11) + "X" + blanks(60) + "SVGEN221");
    for (const std::string& line : lines) EXPECT_EQ(line.size(), 80u);
    EXPECT_EQ(lines[4].substr(72), "SVGEN221");
    EXPECT_EQ(lines[5].substr(72), "SVGEN221");
}

TEST_F(Generator, PartFilesByType) {
    control();
    struct Case { Enum_PartType type; const char* file; };
    for (const Case& c : {Case{PartApplProgram, "PAY01.CBL"}, Case{PartFmwSource, "PAY01.FMW"},
                          Case{PartMapCopybook, "PAY01.CPY"}, Case{PartDdsSource, "PAY01.DDS"},
                          Case{PartTableProgram, "PAY01.CBL"}}) {
        gen.openGen("PAY01", c.type);
        gen.closeGen();
        EXPECT_TRUE(std::filesystem::exists(out() / c.file)) << c.file;
    }
    EXPECT_STREQ(enumToExtension(static_cast<Enum_PartType>(3)), "???");
    EXPECT_THROW(gen.openGen("../PAY01", PartApplProgram), CndSevereError);
}

TEST_F(Generator, ApplicationProgramsOnDkwtxmrAreCcp) {
    // Target 5 gives an application program the extension .CCP, where the default target 4 gives
    // .CBL.
    control(1, false, 5);
    gen.openGen("PAY01", PartApplProgram);
    gen.closeGen();
    EXPECT_TRUE(std::filesystem::exists(out() / "PAY01.CCP"));
}

TEST_F(Generator, UnmakeableDirectoryIsSevere) {
    // A plain file sits where a directory is needed, so plain/sub cannot be made; message 64 comes
    // first, then 58.
    std::ofstream(out() / "plain") << "x";
    std::uint32_t record = addControl();
    useControl(record);
    taskSet.genOut = AString(out() / "plain/sub");  // after the run's own files are open
    EXPECT_THROW(gen.openGen("PAY01", PartApplProgram), CndSevereError);
    auto lines = messages().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" 64, "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" 58, "), std::string::npos) << lines[1];
}

// Fmw source is written in host code as records of 80 bytes with no line ends. The 100 characters
// split into 71 in the first record, with X in column 72 to mark the continuation, and 29 in the
// second, which starts in column 16. Blanks fill both up: 80 + 15 + 29 + 36 = 160.
TEST_F(Generator, FmwRecordsAreEightyHostBytes) {
    control();
    gen.openGen("MAPS", PartFmwSource);
    gen.Code(genTest, 1) << AString(std::string(100, 'A'));
    gen.endLine();
    gen.closeGen();
    const std::string all = fileText(out() / "MAPS.FMW");
    ASSERT_EQ(all.size(), 160u);
    EXPECT_EQ(all.substr(0, 71), std::string(71, '\xC1'));  // 'A' in host code
    EXPECT_EQ(all[71], '\xE7');
    EXPECT_EQ(all.substr(72, 8), std::string(8, '\x40'));
    EXPECT_EQ(all.substr(80, 15), std::string(15, '\x40'));
    EXPECT_EQ(all.substr(95, 29), std::string(29, '\xC1'));
    EXPECT_EQ(all.substr(124), std::string(36, '\x40'));
}

TEST_F(Generator, MissingCommentModulesAreSevere) {
    ResourceDir nowhere(out().path());
    std::uint32_t record = addControl();
    EXPECT_THROW(useControl(record), CndSevereError);
    EXPECT_NE(messages().raw().find("68, ZQNCMENU31 2"), std::string::npos) << messages().raw();
}

TEST_F(Generator, EmptyOutputDirectoryMeansTheCurrentOne) {
    std::uint32_t record = builder().addControl("", "RUN");
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(out().path());  // the run's own parts land there too
    useControl(record);
    gen.openGen("PAY01", PartApplProgram);
    gen.closeGen();
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(out() / "PAY01.CBL"));
}

TEST_F(Generator, LinesCarryNoTagWithoutLineInfo) {
    control();
    open("PAY01");
    gen.Code(genTest, 545) << "\t\v.X";
    gen.endLine();
    EXPECT_EQ(gen.tag(), "");
    gen.Comment(genTest, 546, "NOTE");
    gen.endLine();
    EXPECT_EQ(partLines(), (std::vector<std::string>{blanks(11) + "X", "      *NOTE"}));
}

// A line's double-byte characters are bracketed by shift-out and shift-in on a target whose
// source holds shift codes; where no byte starts a double-byte character the same bytes are
// single-byte characters and the line stays as it is.
TEST_F(Generator, DoubleByteRunsOfALineAreBracketed) {
    struct Case { bool leadBytes; const char* expected; };
    const Case cases[] = {
        {true, "MOVE \x0E\x82\xA0\x82\xA1\x0F TO X. \x0E\x82\xA2\x0F"},
        {false, "MOVE \x82\xA0\x82\xA1 TO X. \x0E\x82\xA2\x0F"},
    };
    control();
    LeadBytesInForce leadBytes;
    for (const Case& c : cases) {
        // With 0x81 to 0x9F as lead bytes, 82 A0 82 A1 is one run of two characters and gets a
        // single pair of shift codes. The last character already stands between shift codes and
        // gets no second pair.
        leadBytes.setWhen(c.leadBytes, {{0x81, 0x9F}});
        open("PAY01");
        gen.Code(genTest, 1) << "\t\v.MOVE \x82\xA0\x82\xA1 TO X. \x0E\x82\xA2\x0F";
        gen.endLine();
        EXPECT_EQ(partLines(), (std::vector<std::string>{blanks(11) + c.expected})) << c.leadBytes;
    }
}
