/*
 * Writes the block of option comment lines for a program kind and a target system, and checks
 * which options appear, in what order, with what values and with what line tags. A test first sets
 * up the Control record through control(); writeBlock() then opens the run and has taskSet write
 * the block. optionTexts() and keywords() reduce those lines step by step to the option texts and
 * to their keywords. A parameterized suite covers the single values, and the last test checks the
 * program kinds alone, without a run.
 */
#include "services/generation_options.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/run_entry.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/option_enums.h"
#include "services/task_set.h"
#include "tests/support/run_builder.h"
#include "tests/support/source_tags.h"
#include "tests/support/writer_run.h"
#include "tests/support/written_lines.h"

namespace {

// The comment text of an option line in the test catalogue: "C268 %1".
const std::string kOptionPrefix = "      * C268 ";

using Settings = std::function<void(RunBuilder&, std::uint32_t)>;

// A run whose Control record writes into a fresh folder and whose comment texts come from the
// test catalogue; the block is written into one application program part.
class GenerationOptions : public ::testing::Test, protected WriterRun {
protected:
    // The settings run after the two fixed fields, so a case can replace them: with a comment
    // level of 1 passed in, a setting of commentLvl to 3 gives COMMLVL(3). The record is handed to
    // useControl only when it is complete.
    void control(unsigned target, const Settings& settings = {}, unsigned commentLevel = 1) {
        std::uint32_t record = addControl();
        builder().set(record, "targSys", target);
        builder().set(record, "commentLvl", commentLevel);
        if (settings) settings(builder(), record);
        useControl(record);
    }
    // The part's lines as written, for a program that keeps the run's trace bits.
    std::vector<std::string> writeBlock(Enum_GenOptFor kind, unsigned long column = 7) {
        open();
        taskSet.genOptions(kind, column, taskSet.qyzTrace);
        return lines(LineTags::Kept);
    }
    // The insert of each option line: KEYWORD(value).
    std::vector<std::string> optionTexts(Enum_GenOptFor kind) {
        std::vector<std::string> texts;
        for (const std::string& line : writeBlock(kind)) {
            // An EXPECT is used because Googletest's ASSERT macros need a function that returns
            // void. A wrong prefix is therefore reported and the loop goes on, but a line shorter
            // than the prefix makes the substr below throw std::out_of_range.
            EXPECT_EQ(line.substr(0, kOptionPrefix.size()), kOptionPrefix) << line;
            texts.push_back(line.substr(kOptionPrefix.size()));
        }
        return texts;
    }
    // Keeps order and duplicates, so comparing the result with a full list also checks the
    // sequence of the block and that no option comes twice.
    std::vector<std::string> keywords(Enum_GenOptFor kind) {
        std::vector<std::string> words;
        // Cuts at the opening parenthesis, so SPA(600,VTP,5) becomes SPA. A text without a
        // parenthesis is kept whole, since find() then returns npos.
        for (const std::string& text : optionTexts(kind)) words.push_back(text.substr(0, text.find('(')));
        return words;
    }

};

// Both ids are set even for the batch and called programs, so that the absence of RT and TRANSID
// there comes from the program kind and target and not from missing ids.
void setTransactionIds(RunBuilder& b, std::uint32_t r) {
    b.set(r, "returnTransID", "RET1");
    b.set(r, "applTransID", "TRA1");
}

TEST_F(GenerationOptions, BatchTableProgramGetsOnlyTheOptionsOfEveryTarget) {
    control(4, setTransactionIds);
    EXPECT_EQ(keywords(GenOptMAINBATCH),
              (std::vector<std::string>{"COMMLVL", "CONTABLE", "DATA", "DEBUGTRACE", "FOLD", "LINEINFO", "PREPFILE",
                                        "TARGNLS", "USERID", "VALIDMIX"}));
}

TEST_F(GenerationOptions, MainProgramOnTheMessageProcessingTarget) {
    control(2, setTransactionIds);
    EXPECT_EQ(keywords(GenOptMAIN),
              (std::vector<std::string>{"ANSISQL",  "COMMLVL",  "CONTABLE", "DATA",    "DEBUGTRACE", "ERRDEST",
                                        "FASTPATH", "FOLD",     "INEDIT",   "INITADDWS", "INITRECD", "LINEINFO",
                                        "LOG",      "MATH",     "NUMOVFL",  "PREPFILE", "RT",        "SPA",
                                        "SPZERO",   "SYSCODES", "TARGNLS",  "TRACE",   "TRANSID",    "USERID",
                                        "VALIDMIX", "WORKDB"}));
}

TEST_F(GenerationOptions, MainProgramOnTheWorkstationMonitor) {
    control(5, setTransactionIds);
    EXPECT_EQ(keywords(GenOptMAIN),
              (std::vector<std::string>{"TXMRDBCS", "COBOL",    "COMMLVL",  "DEBUGTRACE", "ENDCOMMAREA", "FOLD",
                                        "GENRET",   "INEDIT",   "INITADDWS", "INITRECD",  "LINEINFO",    "MATH",
                                        "NUMOVFL",  "PRINTDEST", "RT",       "SPZERO",    "SYNCDXFR",    "SYSCODES",
                                        "TARGNLS",  "TRACE",    "TRANSID",  "TWAOFF",     "USERID",      "VALIDMIX",
                                        "WORKDB"}));
}

TEST_F(GenerationOptions, CalledMappingProgramOnTheBatchMessageTarget) {
    control(1, setTransactionIds);
    EXPECT_EQ(keywords(GenOptCALLED),
              (std::vector<std::string>{"COMMLVL", "CONTABLE", "DATA", "DEBUGTRACE", "FOLD", "LEFTJUST", "LINEINFO",
                                        "FMWEATTR", "FMWIGNORE", "FMWTEST", "MSP", "NULLFILL", "PREPFILE", "SETFULL",
                                        "TARGNLS", "USERID", "VALIDMIX"}));
}

TEST_F(GenerationOptions, MainProgramsWithoutTransactionIdsGetNoTransactionRows) {
    control(8);
    std::vector<std::string> words = keywords(GenOptMAIN);
    EXPECT_EQ(std::count(words.begin(), words.end(), "RT"), 0);
    EXPECT_EQ(std::count(words.begin(), words.end(), "TRANSID"), 0);
    // TWAOFF does not depend on the ids. Its presence shows that the options of this target were
    // written and that only the two transaction rows were left out.
    EXPECT_EQ(std::count(words.begin(), words.end(), "TWAOFF"), 1);
}

// One option value to check: the program kind and target that bring the option into the block, the
// Control fields to set, and the line that must result. Settings given as nullptr become an empty
// std::function, which control() skips.
struct ValueCase {
    const char* name;
    Enum_GenOptFor kind;
    unsigned target;
    Settings settings;
    const char* expected;  // one of the option lines
};
// Googletest finds this overload by argument-dependent lookup and shows the case name in its
// output; without it the struct would be printed as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class GenerationOptionValues : public GenerationOptions, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(GenerationOptionValues, WriteTheOptionText) {
    const ValueCase& c = GetParam();
    control(c.target, c.settings);
    std::vector<std::string> texts = optionTexts(c.kind);
    // The whole block is written, so the expected line is searched for among the others and must
    // occur exactly once. The full list is printed on failure.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), c.expected), 1) << ::testing::PrintToString(texts);
    EXPECT_TRUE(messages().lines().empty()) << messages().raw();
}

// The lambda holds its own copy of the list because it runs only when control() calls it in the
// test body, long after the call that created it has ended. texts() below does the same for
// character fields.
auto words(std::vector<std::pair<std::string, std::uint32_t>> values) {
    return [values](RunBuilder& b, std::uint32_t r) {
        for (const auto& [name, value] : values) b.set(r, name, value);
    };
}
auto texts(std::vector<std::pair<std::string, std::string>> values) {
    return [values](RunBuilder& b, std::uint32_t r) {
        for (const auto& [name, value] : values) b.set(r, name, value);
    };
}

// The target of a row must be one whose block contains the option for that kind. Left-out values
// inside a list keep their comma while trailing ones vanish: size 600 and position 5 without VTP
// give SPA(600,,5), size 600 alone gives SPA(600). The MSP parts come in a fixed order whatever
// order the flags are set in, and all three together turn into ALL. The flag value 0x100 has a
// zero low byte, so FOLD(YES) shows that the whole number is tested and not just that byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenerationOptionValues,
    ::testing::Values(
        ValueCase{"SpaWithVtpAndPosition", GenOptMAIN, 2, words({{"spaSize", 600}, {"useSpaVtp", 1}, {"spaPosition", 5}}),
                  "SPA(600,VTP,5)"},
        ValueCase{"SpaPositionWithoutVtp", GenOptMAIN, 2, words({{"spaSize", 600}, {"spaPosition", 5}}), "SPA(600,,5)"},
        ValueCase{"SpaSizeOnly", GenOptMAIN, 2, words({{"spaSize", 600}}), "SPA(600)"},
        ValueCase{"SpaVtpWithoutPosition", GenOptMAIN, 2, words({{"spaSize", 600}, {"useSpaVtp", 1}}), "SPA(600,VTP)"},
        ValueCase{"MspLsqf", GenOptCALLED, 1, words({{"genMspLsqf", 1}}), "MSP(LSQF)"},
        ValueCase{"MspFmwAndLsqf", GenOptCALLED, 4, words({{"genMspFmw", 1}, {"genMspLsqf", 1}}), "MSP(FMW,LSQF)"},
        ValueCase{"MspNone", GenOptCALLED, 4, nullptr, "MSP()"},
        ValueCase{"MspAll", GenOptCALLED, 1, words({{"genMspFmw", 1}, {"genMspSeq", 1}, {"genMspLsqf", 1}}), "MSP(ALL)"},
        ValueCase{"MspFmwAndSeq", GenOptCALLED, 1, words({{"genMspSeq", 1}, {"genMspFmw", 1}}), "MSP(FMW,SEQ)"},
        ValueCase{"TraceSqlErrorsAndStatements", GenOptMAIN, 4, words({{"traceSqlErr", 1}, {"traceStmt", 1}}),
                  "TRACE(SQLERR,STMT)"},
        ValueCase{"TraceNone", GenOptMAIN, 4, nullptr, "TRACE()"},
        ValueCase{"LogWithoutIdentifier", GenOptMAIN, 1, nullptr, "LOG(NO)"},
        ValueCase{"LogIdentifier", GenOptMAIN, 2, texts({{"qdbLogID", "LOGA"}}), "LOG(LOGA)"},
        ValueCase{"RecoveryOn", GenOptMAIN, 1, words({{"useQdbRecovery", 1}}), "RECOVERY(REQ)"},
        ValueCase{"RecoveryOff", GenOptMAIN, 1, nullptr, "RECOVERY(NOREQ)"},
        ValueCase{"TransactionIdWithoutSecond", GenOptMAIN, 3, texts({{"applTransID", "TRA1"}}), "TRANSID(TRA1,)"},
        ValueCase{"TransactionIds", GenOptMAIN, 3, texts({{"applTransID", "TRA1"}, {"applTransID2", "TRA2"}}),
                  "TRANSID(TRA1,TRA2)"},
        ValueCase{"ReturnTransaction", GenOptMAIN, 16, texts({{"returnTransID", "RET1"}}), "RT(RET1)"},
        ValueCase{"CobolVendor", GenOptMAIN, 5, words({{"cobolVendor", 1}}), "COBOL(VND)"},
        ValueCase{"CobolVendorUnknown", GenOptMAIN, 5, nullptr, "COBOL(UNKNOWN)"},
        ValueCase{"CommentLevel", GenOptMAINBATCH, 4, words({{"commentLvl", 3}}), "COMMLVL(3)"},
        ValueCase{"ConversionTable", GenOptMAINBATCH, 4, texts({{"convTableName", "TAB037"}}), "CONTABLE(TAB037)"},
        ValueCase{"DataMode", GenOptMAINBATCH, 4, words({{"dataMode", 31}}), "DATA(31)"},
        ValueCase{"AnyNonZeroFlagIsYes", GenOptMAINBATCH, 4, words({{"useFold", 0x100}}), "FOLD(YES)"},
        ValueCase{"FlagOff", GenOptMAINBATCH, 4, nullptr, "FOLD(NO)"},
        ValueCase{"LineInfo", GenOptMAINBATCH, 4, nullptr, "LINEINFO(NO)"},
        ValueCase{"TargetLanguage", GenOptMAINBATCH, 4, words({{"targetNLS", 3}}), "TARGNLS(ENU)"},
        ValueCase{"UserId", GenOptCALLEDBATCH, 4, texts({{"userID", "ME"}}), "USERID(ME)"},
        ValueCase{"CalledInputEdit", GenOptCALLED, 2, words({{"inputEdit", 2}}), "INEDIT(INONLY)"},
        ValueCase{"ExtendedAttributes", GenOptCALLED, 2, words({{"FmwEattr", 3}}), "FMWEATTR(NCD)"},
        ValueCase{"Math", GenOptMAIN, 4, words({{"math", 2}}), "MATH(GEX)"},
        ValueCase{"PrintDestination", GenOptMAIN, 8, words({{"printDest", 2}}), "PRINTDEST(TERMID)"},
        ValueCase{"TwaOffset", GenOptMAIN, 8, words({{"twaOffset", 12}}), "TWAOFF(12)"},
        ValueCase{"WorkDatabase", GenOptMAIN, 3, words({{"workDB", 4}}), "WORKDB(SQL)"}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// Every option line carries the fixed number 100 of the options unit in its tag.
TEST_F(GenerationOptions, LinesCarryTheFixedTagOfTheBlockWithLineInfo) {
    control(4, words({{"useLineTrace", 1}}));
    std::vector<std::string> lines = writeBlock(GenOptMAINBATCH);
    ASSERT_EQ(lines.size(), 10u);
    for (const std::string& line : lines) {
        // With line info a line fills 80 columns: 72 for the text, padded with blanks, and 8 for
        // the tag.
        ASSERT_EQ(line.size(), 80u) << line;
        EXPECT_EQ(line.substr(72), lineTag("ZQNGCOPT", 100)) << line;
    }
    // Index 5 is LINEINFO, the sixth keyword of the batch block, and 13 is the length of
    // LINEINFO(YES). The literal tag pins down the format: ZQN is dropped from the unit name and
    // the number is written as three hexadecimal digits, so 100 becomes 064.
    EXPECT_EQ(lines[5], kOptionPrefix + "LINEINFO(YES)" + std::string(72 - kOptionPrefix.size() - 13, ' ') + "GCOPT064");
}

// An application without SQL has no SQL traces, whatever the run asks for: the block shows the
// program's trace bits that it is given.
TEST_F(GenerationOptions, TraceShowsTheTraceBitsOfTheProgram) {
    control(4, words({{"traceSqlErr", 1}, {"traceSqlIo", 1}, {"traceStmt", 1}}));
    open();
    // The Control record asks for three traces but only TraceSTMT is passed in, so the line must
    // read TRACE(STMT). Taking the bits from the record instead would add the SQL parts.
    taskSet.genOptions(GenOptMAIN, 7, TraceSTMT);
    const std::vector<std::string> written = lines(LineTags::Kept);
    EXPECT_EQ(std::count(written.begin(), written.end(), kOptionPrefix + "TRACE(STMT)"), 1) << ::testing::PrintToString(written);
}

TEST_F(GenerationOptions, WithoutLineInfoNoTagIsWritten) {
    control(4);
    std::vector<std::string> lines = writeBlock(GenOptMAINBATCH);
    ASSERT_EQ(lines.size(), 10u);
    // The comparison covers the whole line, so it also fails if padding or a tag follows the
    // option text. Index 4 is FOLD, the fifth keyword of the batch block.
    EXPECT_EQ(lines[4], kOptionPrefix + "FOLD(NO)");
}

TEST_F(GenerationOptions, CommentLevelZeroStillWritesTheBlock) {
    control(4, words({{"useLineTrace", 1}}), 0);
    std::vector<std::string> lines = writeBlock(GenOptMAINBATCH);
    ASSERT_EQ(lines.size(), 10u);
    // Lines written with comments switched on for them alone carry the number 96.
    for (const std::string& line : lines) EXPECT_EQ(line.substr(72), lineTag("ZQNGCOPT", 96)) << line;
    // 96 is 60 in hexadecimal, hence 060.
    EXPECT_EQ(lines[0].substr(72), "GCOPT060");
    EXPECT_EQ(lines[0].substr(0, 72), kOptionPrefix + "COMMLVL(0)" + std::string(72 - kOptionPrefix.size() - 10, ' '));
    // Comments are switched on only while the block is written. The level must be back at 0
    // afterwards, and the COMMLVL line above must show that 0 and not the temporary level.
    EXPECT_EQ(taskSet.commentLvl, 0);
}

TEST_F(GenerationOptions, ColumnDoesNotMoveTheLinesAndIsRestored) {
    control(4);
    // An indentation of 3 and a column of 20 are both in force while the block is written, yet the
    // lines keep their usual prefix. The indentation must be 3 again afterwards.
    gen.pushRelativeIndent(3);
    std::vector<std::string> lines = writeBlock(GenOptMAINBATCH, 20);
    EXPECT_EQ(gen.indent(), 3u);
    // Popped before the ASSERT below, which would leave the test at once on failure and skip the
    // pop.
    gen.popIndent();
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_EQ(line.substr(0, kOptionPrefix.size()), kOptionPrefix);
}

TEST(GenerationOptionKinds, TextsAndProfileDigits) {
    // For the four real kinds the digit is the kind plus one, so CALLED, kind 2, gives 3. The
    // second digit differs only for CALLED, where it is 0. Other numbers, such as 4 and 255, give
    // UNKNOWN and 0 for both.
    struct Case { unsigned kind; const char* text; char digit; char digitNoCalled; };
    const Case cases[] = {{0, "MAIN", '1', '1'},     {1, "MAINBATCH", '2', '2'}, {2, "CALLED", '3', '0'},
                          {3, "CALLEDBATCH", '4', '4'}, {4, "UNKNOWN", '0', '0'},   {255, "UNKNOWN", '0', '0'}};
    for (const Case& c : cases) {
        Enum_GenOptFor kind = static_cast<Enum_GenOptFor>(c.kind);
        EXPECT_STREQ(enumToString(kind), c.text) << c.kind;
        EXPECT_EQ(genOptForDigit(kind), c.digit) << c.kind;
        EXPECT_EQ(genOptForDigitNoCalled(kind), c.digitNoCalled) << c.kind;
    }
}
}  // namespace
