/*
 * Compares the COBOL lines that genTemporaryItems writes for temporaries, literals and operand
 * descriptors with expected ones, and checks genLiteralFillers and reverseBytePairs on their own.
 * A fixture test calls start() to fill a Control record and open the output, creates model
 * objects, then calls written(), which generates and returns the lines. The objects are not passed
 * along: creating them is enough for the writer to find them. The helpers at the top build the
 * expected lines to the column, so a single misplaced blank fails a test. Tests that loop over
 * targets or texts close each pass with nextRun() before the following start().
 */
#include "appprogram/temporary_items.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/operand_descriptions.h"
#include "driver/tasks.h"
#include "model/literals.h"
#include "model/qyz_words.h"
#include "model/temporaries.h"
#include "platform/codepage.h"
#include "services/code_generator.h"
#include "services/task_set.h"
#include "tests/support/code_columns.h"
#include "tests/support/resource_dir.h"
#include "tests/support/writer_run.h"

namespace {
const std::string kSO = "\x0E";
const std::string kSI = "\x0F";
// Two double-byte characters (lead bytes X'81' to X'9F' in these tests).
const std::string kTwoDbcs = "\x81\x41\x82\x42";

// A text starting in `column`, then a clause at the PICTURE tab stop (column 40).
std::string withPic(unsigned column, const std::string& text, const std::string& clause) {
    // Padding the text to 39 characters puts the clause in column 40. The same resize would cut a
    // longer text, so the text has to end by column 39; doubleBytes checks this before it comes
    // here.
    std::string line = at(column, text);
    line.resize(39, ' ');
    return line + clause;
}
std::string atPic(const std::string& clause) { return at(40, clause); }
std::string comment(const std::string& text) { return "      *" + text; }
// Seven characters up to the asterisk and 65 hyphens fill the line to column 72.
const std::string kSeparator = comment(std::string(65, '-'));

// The two lines that open every group.
const Lines kEyeCatcher = {withPic(12, "05  FILLER", "PIC X(8)"), atPic("VALUE \"UXRASGWM\".")};

// The separators are a parameter because the groups differ: a commented block, two bare separator
// lines, or nothing at all, as for QYZTMP-NUM-ITEMS.
Lines groupHead(const std::string& name, const Lines& separators) {
    return separators + (Lines{at(8, "01  " + name)}) + kEyeCatcher;
}
// Copies kSeparator during start-up and so has to stay below it: objects at namespace scope in one
// source file are initialised in the order in which they are written.
const Lines kTwoSeparators = {kSeparator, kSeparator};
Lines commented(unsigned number) { return {kSeparator, comment(" C" + std::to_string(number)), kSeparator}; }

// The X(n) filler of a single-byte piece.
Lines singleBytes(unsigned length, const std::string& piece) {
    // The length comes apart from the piece because a doubled quotation mark counts once in the
    // PICTURE: the piece ""B takes three characters in the line but is declared X(2).
    return {withPic(14, "10  FILLER ", "PIC X(" + std::to_string(length) + ") VALUE"), at(14, "\"" + piece + "\".")};
}
// The G(n) filler of a double-byte piece, as held in the literal.
Lines doubleBytes(unsigned count, const std::string& piece) {
    const Lines head = {withPic(14, "10  FILLER ", "PIC G(" + std::to_string(count) + ") VALUE")};
    // Indentation, G, quotation marks and closing blank take 17 columns. A piece of 22 bytes,
    // shift bytes included, therefore ends at column 39 and still fits before the clause; one of
    // 23 does not.
    const std::string literal = at(14, "G\"" + piece + "\" ");
    // A literal that reaches the tab stop leaves the clause to a line of its own.
    if (literal.size() >= 40) return head + Lines{literal, atPic("USAGE DISPLAY-1.")};
    return head + Lines{withPic(14, "G\"" + piece + "\" ", "USAGE DISPLAY-1.")};
}
// Takes the bytes out after the columns were laid out, so a clause that stood in column 40 behind
// a literal with both shift bytes ends up in column 38.
Lines withoutShiftBytes(Lines lines) {
    for (std::string& line : lines)
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == kSO[0] || c == kSI[0]; }),
                   line.end());
    return lines;
}
// The shift byte is spelled in hexadecimal digits here, so these lines hold no real X'0E' or X'0F'
// and withoutShiftBytes would not change them.
const Lines kShiftOutFiller = {withPic(14, "10  FILLER ", "PIC X(1) VALUE X\"0E\".")};
const Lines kShiftInFiller = {withPic(14, "10  FILLER ", "PIC X(1) VALUE X\"0F\".")};

Lines descriptorFillers(const std::string& length, const std::string& type, const std::string& decimals,
                        const std::string& count) {
    // Two digits make one byte: eight for the X(4) field, four for the X(2) ones. Nothing is
    // reversed here, so callers give the digits in the target's byte order.
    return {withPic(14, "10  FILLER", "PIC X(4) VALUE X\"" + length + "\"."),
            withPic(14, "10  FILLER", "PIC X(2) VALUE X\"" + type + "\"."),
            withPic(14, "10  FILLER", "PIC X(2) VALUE X\"" + decimals + "\"."),
            withPic(14, "10  FILLER", "PIC X(2) VALUE X\"" + count + "\".")};
}

// The writer run for one application on a target, writing into the program part; the test
// comment texts read "C<n>".
class TemporaryItems : public ::testing::Test, protected WriterRun {
protected:
    TemporaryItems() : WriterRun(ResourceDir::fixtures()) {}

    void SetUp() override {
        // The ranges are kept by the platform layer and not by the fixture, so TearDown withdraws
        // them; otherwise they would still apply in whatever test runs next.
        const platform::LeadByteRange ranges[] = {{0x81, 0x9F}};
        platform::setLeadByteRanges(ranges, 1);
    }
    void TearDown() override { platform::setLeadByteRanges(nullptr, 0); }

    void start(Enum_System target = SysHXATXMR) {
        const std::uint32_t record = addControl();
        builder().set(record, "commentLvl", 1u);
        builder().set(record, "targSys", static_cast<unsigned>(target));
        useControl(record);
        // Numeric literal items show this value as their usage, which is why their expected lines
        // end in COMP-4.
        taskSet.strComp = "COMP-4";  // set by the common analysis for the target
        open("PAY01");
    }
    Lines written() {
        Task_GenAppl("PAY01").genTemporaryItems();
        return lines();
    }
    // Skips the group heads: the result holds the fillers of one text, with no 01 or 05 line above
    // them.
    Lines fillers(const std::string& text, bool noShiftFillers) {
        genLiteralFillers(AString(text), noShiftFillers);
        return lines();
    }

};
}  // namespace

TEST(ReverseBytePairs, ReversesTwoDigitGroupsAndDropsALeadingOddDigit) {
    struct Case { const char* hex; const char* reversed; };
    // Pairs are taken from the right: 12345 gives 45, then 23, and the 1 left over is dropped. A
    // single digit therefore leaves nothing.
    const Case cases[] = {
        {"01020304", "04030201"}, {"00000010", "10000000"}, {"0002", "0200"}, {"12345", "4523"}, {"7", ""}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(reverseBytePairs(AString(c.hex)), c.reversed) << c.hex;
}

// Neither literal carries the mark that asks for storage, needsDataItem for strings and
// isCallArgument for numbers, so not even a group head is expected.
TEST_F(TemporaryItems, NothingToDeclareWritesNothing) {
    start();
    // A literal not passed to a called program needs no storage.
    Gex_LitStringSBCS::create("ABC");
    Gex_LitNumeric::create("12");
    EXPECT_TRUE(written().empty());
}

// The name keeps the 20 digits asked for while the PICTURE stops at 18. Without decimals the V
// part disappears from the PICTURE, though the name still says D0.
TEST_F(TemporaryItems, ResultTemporariesAloneOpenTheTemporaryGroupOnce) {
    start();
    Gex_TempResultVars::create(5, 2);
    Gex_TempResultVars::create(20, 0);  // at most 18 integer digits
    EXPECT_EQ(written(), groupHead("QYZTMP-ITEMS.", commented(359)) +
                             (Lines{withPic(12, "05  QYZRES-S5-D2 ", "PIC S9(5)V9(2) COMP."),
                                   withPic(12, "05  QYZRES-S20-D0 ", "PIC S9(18) COMP.")}));
}

// The result temporary is created first yet expected last in its group, so the order by kind wins
// over the order of creation. With no integer digits the PICTURE becomes SV9(3).
TEST_F(TemporaryItems, GeneralTemporariesComeFirstAndNumericOnesHaveTheirOwnGroup) {
    start();
    Gex_TempResultVars::create(3, 0);
    new Gex_TempVars(7, 0, 1);
    new Gex_TempVars(0, 3, 1);
    new Gex_TempNumVars(4, 2, 1);
    EXPECT_EQ(written(), groupHead("QYZTMP-ITEMS.", commented(359)) +
                             (Lines{withPic(12, "05  QYZTMP-1-S7-D0 ", "PIC S9(7) COMP."),
                                   withPic(12, "05  QYZTMP-1-S0-D3 ", "PIC SV9(3) COMP."),
                                   withPic(12, "05  QYZRES-S3-D0 ", "PIC S9(3) COMP.")}) +
                             groupHead("QYZTMP-NUM-ITEMS.", {}) +
                             (Lines{withPic(12, "05  QYZTNUM-1-S4-D2 ", "PIC S9(4)V9(2).")}));
}

TEST_F(TemporaryItems, SingleByteLiteralsPassedToACallGetFillersOfAtMost56Characters) {
    start();
    // This literal gets no item but still uses up number 1, so the two that follow are QYZLIT-2
    // and QYZLIT-3.
    Gex_LitStringSBCS::create("NOT PASSED");
    const std::string sixty(60, 'A');
    Gex_LitStringSBCS::create(AString(sixty))->needsDataItem = true;
    Gex_LitStringSBCS::create("IT\"\"S OKAY")->needsDataItem = true;  // 10 characters of text
    EXPECT_EQ(written(), groupHead("QYZSBCS-ITEMS.", commented(454)) + (Lines{at(12, "05  QYZLIT-2.")}) +
                             singleBytes(56, sixty.substr(0, 56)) + singleBytes(4, "AAAA") +
                             (Lines{at(12, "05  QYZLIT-3.")}) + singleBytes(9, "IT\"\"S OKAY"));
}

TEST_F(TemporaryItems, TheCutNeverSeparatesTheMarksOfADoubledQuotationMark) {
    struct Case { std::string text; Lines lines; };
    const std::string a55(55, 'A');
    // Both texts begin a pair near the limit. With 55 letters the pair would straddle characters
    // 56 and 57; with 54 it ends exactly at 56, and the piece counts as X(55).
    const Case cases[] = {
        // The 56th character would be the first mark of a pair: the pair moves on whole.
        {a55 + "\"\"B", singleBytes(55, a55) + singleBytes(2, "\"\"B")},
        // A pair that ends at the 56th character stays.
        {std::string(54, 'A') + "\"\"B", singleBytes(55, std::string(54, 'A') + "\"\"") + singleBytes(1, "B")},
        {"", {}},
    };
    for (const Case& c : cases) {
        start();
        EXPECT_EQ(fillers(c.text, true), c.lines) << c.text;
        nextRun();
    }
}

// G(2) counts the two characters, not the six bytes between the quotation marks. The redefinition
// repeats that count for the whole item.
TEST_F(TemporaryItems, DoubleByteLiteralsHoldDisplay1PiecesAndAHostRedefinition) {
    start();
    Gex_LitStringDBCS::create(AString(kTwoDbcs));
    EXPECT_EQ(written(), groupHead("QYZDBCS-ITEMS.", commented(360)) + (Lines{at(12, "05  QYZDBC-1.")}) +
                             doubleBytes(2, kSO + kTwoDbcs + kSI) +
                             (Lines{at(12, "05  QYZDBC-1-HOST REDEFINES QYZDBC-1"), atPic("PIC G(2)"),
                                   atPic("USAGE DISPLAY-1.")}));
}

TEST_F(TemporaryItems, MixedLiteralsCarryTheirShiftBytesByTarget) {
    struct Case { Enum_System target; Lines fillers; };
    const Case cases[] = {
        {SysHXATXMR, kShiftOutFiller + doubleBytes(2, kSO + kTwoDbcs + kSI) + kShiftInFiller},
        // The DKWTXMR line format takes the shift bytes out of every finished line.
        {SysDKWTXMR, withoutShiftBytes(doubleBytes(2, kSO + kTwoDbcs + kSI))},
        {SysRXMDS, kShiftOutFiller + doubleBytes(2, kTwoDbcs) + kShiftInFiller},
    };
    for (const Case& c : cases) {
        start(c.target);
        // The host length follows from the fillers: 2 single bytes, 1 shift-out, 4 bytes of text
        // and 1 shift-in make 8; without shift bytes 2 and 4 make 6.
        const bool countShiftBytes = c.target != SysDKWTXMR;
        Gex_LitStringMixed::create(AString("ab" + kSO + kTwoDbcs + kSI), countShiftBytes);
        const std::string length = countShiftBytes ? "8" : "6";
        EXPECT_EQ(written(), groupHead("QYZMIX-ITEMS.", commented(361)) + (Lines{at(12, "05  QYZMIX-1.")}) +
                                 singleBytes(2, "ab") + c.fillers +
                                 (Lines{at(12, "05  QYZMIX-1-HOST REDEFINES QYZMIX-1"), atPic("PIC X(" + length + ").")}))
            << c.target;
        nextRun();
    }
}

TEST_F(TemporaryItems, LongDoubleByteRunsAreCutIntoPiecesWithShiftFillersAroundTheRun) {
    std::string thirty;
    for (int n = 0; n < 30; ++n) thirty += "\x81\x41";
    // Since the thirty characters are alike, a prefix of the right length also stands for the
    // later pieces. Both first pieces fill 54 bytes: 26 characters with two shift bytes, or 27
    // without.
    const auto chars = [&](unsigned count) { return thirty.substr(0, 2 * count); };
    struct Case { Enum_System target; Lines lines; };
    const Case cases[] = {
        {SysHXATXMR, kShiftOutFiller + doubleBytes(26, kSO + chars(26) + kSI) + doubleBytes(4, kSO + chars(4) + kSI) +
                         kShiftInFiller + singleBytes(1, "z")},
        {SysRXMDS, kShiftOutFiller + doubleBytes(27, chars(27)) + doubleBytes(3, chars(3)) + kShiftInFiller +
                       singleBytes(1, "z")},
    };
    for (const Case& c : cases) {
        start(c.target);
        EXPECT_EQ(fillers(kSO + thirty + kSI + "z", false), c.lines) << c.target;
        nextRun();
    }
}

// The literal 7 is not an argument and gets no item, but it takes number 1. The PICTURE is S9(9)
// whatever the digits of the value.
TEST_F(TemporaryItems, NumericLiteralsPassedToACallAreBinaryWords) {
    start();
    Gex_LitNumeric::create("7");
    Gex_LitNumeric::create("-125")->isCallArgument = true;
    EXPECT_EQ(written(), groupHead("QYZNUMERIC-LITERAL-ITEMS.", kTwoSeparators) +
                             (Lines{withPic(12, "05  QYZNUM-2 ", "PIC S9(9) COMP-4"), atPic("VALUE -125.")}));
}

// Length 16 is 00000010 in hexadecimal; with the low-order byte first it becomes 10000000. Zero
// decimals read the same both ways.
TEST_F(TemporaryItems, OperandDescriptorsInHexadecimalLowOrderByteFirstOnDkwtxmr) {
    struct Case { Enum_System target; Lines fillers; };
    const Case cases[] = {
        {SysHXATXMR, descriptorFillers("00000010", "0002", "0000", "0001")},
        {SysDKWTXMR, descriptorFillers("10000000", "0200", "0000", "0100")},
    };
    for (const Case& c : cases) {
        start(c.target);
        new Operand_Description(nullptr, new Gex_QyzWord(AString("OPERAND"), TypeCHA, 16, 0), nullptr);
        EXPECT_EQ(written(), groupHead("QYZPARAM-DESCRIPTOR-ITEMS.", kTwoSeparators) +
                                 (Lines{at(12, "05  QYZPARAM-DESCRIPTOR-1.")}) + c.fillers)
            << c.target;
        nextRun();
    }
}

TEST_F(TemporaryItems, GroupsComeInTheirOrder) {
    start();
    Gex_TempResultVars::create(1, 0);
    new Gex_TempNumVars(1, 0, 1);
    Gex_LitStringSBCS::create("X")->needsDataItem = true;
    Gex_LitStringDBCS::create(AString(kTwoDbcs));
    Gex_LitStringMixed::create(AString("y"), true);
    Gex_LitNumeric::create("1")->isCallArgument = true;
    new Operand_Description(nullptr, new Gex_QyzWord(AString("OPERAND"), TypeBIN, 2, 0), nullptr);
    std::vector<std::string> groups;
    // A group line starts with seven blanks and "01  ", eleven characters in all, so the name
    // begins at index 11. Shorter lines simply compare unequal.
    for (const std::string& line : written())
        if (line.compare(0, 11, at(8, "01  ")) == 0) groups.push_back(line.substr(11));
    EXPECT_EQ(groups, (std::vector<std::string>{"QYZTMP-ITEMS.", "QYZTMP-NUM-ITEMS.", "QYZSBCS-ITEMS.",
                                                "QYZDBCS-ITEMS.", "QYZMIX-ITEMS.", "QYZNUMERIC-LITERAL-ITEMS.",
                                                "QYZPARAM-DESCRIPTOR-ITEMS."}));
}
