/*
 * Checks the COBOL data clauses that items write: picture, usage, value, occurs, description
 * comment and sign fix-up. A test picks its options in control(), which builds the Control record,
 * fills the task settings and opens a run; the items then write into that run, and partLines()
 * gives the lines back for comparison with the expected text. Items come either as ValueItem, from
 * plain arguments, or as RecordItem, from nodes added to the image before control() is called.
 * Tests with line information on also check the tag in columns 73 to 80.
 */
#include "model/data_clauses.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/record_table_items.h"
#include "model/qyz_words.h"
#include "services/enum_texts.h"
#include "services/code_generator.h"
#include "tests/model/item_fixture.h"
#include "tests/support/source_tags.h"
#include "tests/support/resource_dir.h"
#include "tests/support/writer_run.h"
#include "tests/support/written_lines.h"

namespace {
// Values for the targSys field of the Control record. The sign fix-ups depend on them, so the
// tables below name the target beside its expected lines.
constexpr unsigned kHXABATCH = 4;
constexpr unsigned kDKWTXMR = 5;
constexpr unsigned kRXMDS = 11;

std::string blanks(std::size_t n) { return std::string(n, ' '); }
// A clause as it stands from column 40.
std::string atPic(const std::string& clause) { return blanks(39) + clause; }

// The clause writers of items writing into a part of a run whose options the test chooses.
class Clauses : public ItemRun {
protected:
    Clauses() : ItemRun(ResourceDir::fixtures()) {}
    // An empty Options, as in control({}), gives target 4, comment level 1, no line tags and no
    // positive sign, so a test sets just what it is about.
    struct Options {
        unsigned target = kHXABATCH;
        unsigned commentLevel = 1;
        bool lineInfo = false;
        bool positiveSign = false;
    };

    // Opens a run with the given options. The fields are set before useControl() hands the record
    // to the run, and open() comes last, so items may write as soon as control() returns. Tests
    // that loop over options call it again for each case and read partLines() before the next
    // call.
    void control(const Options& options) {
        std::uint32_t record = addControl();
        builder().set(record, "commentLvl", options.commentLevel);
        builder().set(record, "useLineTrace", options.lineInfo ? 1 : 0);
        builder().set(record, "targSys", options.target);
        builder().set(record, "changePosSign", options.positiveSign ? 1 : 0);
        // The run's image is kept by the run, so that the end of the run can still read its
        // Control record.
        useControl(record);
        // Set by the common analysis for the target.
        taskSet.strComp = "COMP";
        taskSet.uxrSGN = "UXRSGN";
        taskSet.uxrNUM = "UXRNUM";
        open();
    }
    // Keeps the tags in columns 73 to 80, which the tests with lineInfo compare; without lineInfo
    // the lines end with their text.
    std::vector<std::string> partLines() { return lines(LineTags::Kept); }

    ItemImage builderItems_{builder().image};
};
}  // namespace

TEST(Delimiter, IsAPeriodOnlyForOne) {
    EXPECT_STREQ(enumToString(DelimPeriod), ".");
    EXPECT_STREQ(enumToString(DelimNone), "");
    EXPECT_STREQ(enumToString(static_cast<Enum_Delimiter>(2)), "");
}

TEST_F(Clauses, PicturesStartInColumnForty) {
    control({});
    struct Case { Enum_DataType type; std::uint16_t bytes; std::uint32_t decimals; ABoolean isSigned; Enum_Delimiter delimiter; const char* clause; };
    // Digits come from the bytes: binary 4 gives 9, packed n gives 2n-1, so 3 bytes give 5, and
    // TypeNUM has one per byte. Packed 10 would give 19 but is written with 18, as 16 before and 2
    // after the point. Decimals are taken out of that total: 9 digits with 2 decimals are
    // S9(7)V9(2), and 1 digit with 1 decimal leaves just V9. DBCS counts two bytes per character
    // and rounds down, 7 bytes giving G(3). The signed DBCS and character cases get no S.
    const Case cases[] = {
        {TypeBIN, 4, 2, true, DelimNone, "PIC S9(7)V9(2)"},
        {TypePACK, 3, 0, false, DelimNone, "PIC 9(5)"},
        {TypeNUM, 1, 1, false, DelimNone, "PIC V9"},
        {TypeDBCS, 10, 0, false, DelimNone, "PIC G(5)"},
        {TypeNUM, 2, 2, true, DelimNone, "PIC SV9(2)"},
        {TypeHEX, 4, 0, false, DelimNone, "PIC X(4)"},
        {TypePACK, 10, 2, false, DelimPeriod, "PIC 9(16)V9(2)."},
        {TypeDBCS, 7, 0, true, DelimNone, "PIC G(3)"},
        {TypeCHA, 12, 0, true, DelimPeriod, "PIC X(12)."},
        {TypeMIX, 6, 0, false, DelimNone, "PIC X(6)"},
        {TypeNUM, 1, 0, true, DelimNone, "PIC S9"},
        {TypePACF, 2, 0, true, DelimNone, "PIC S9(3)"},
        {TypeNUMC, 5, 1, false, DelimNone, "PIC 9(4)V9"},
    };
    for (const Case& c : cases) ValueItem("X", c.type, c.bytes, c.decimals).genPicClause(c.isSigned, c.delimiter);
    std::vector<std::string> lines = partLines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], atPic(cases[i].clause)) << i;
}

TEST_F(Clauses, UsagesByDataType) {
    control({});
    struct Case { Enum_DataType type; const char* clause; };
    const Case cases[] = {{TypeBIN, "USAGE COMP."}, {TypeDBCS, "USAGE DISPLAY-1."}, {TypePACK, "USAGE COMP-3."},
                          {TypePACF, "USAGE COMP-3."}, {TypeCHA, "USAGE DISPLAY."},  {TypeHEX, "USAGE DISPLAY."},
                          {TypeMIX, "USAGE DISPLAY."}, {TypeNUM, "USAGE DISPLAY."},  {TypeNUMC, "USAGE DISPLAY."}};
    for (const Case& c : cases) ValueItem("X", c.type, 2, 0).genUsageClause(DelimPeriod);
    ValueItem("X", TypeBIN, 2, 0).genUsageClause(DelimNone);
    std::vector<std::string> lines = partLines();
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(lines[i], atPic(cases[i].clause)) << i;
    EXPECT_EQ(lines.back(), atPic("USAGE COMP"));
}

TEST_F(Clauses, ValuesByDataType) {
    OwnerSymbol record("REC", SymRecord);
    struct Case { Enum_DataType type; const char* clause; };
    const Case cases[] = {{TypeCHA, "VALUE SPACES."}, {TypeDBCS, "VALUE SPACES."}, {TypeMIX, "VALUE SPACES."},
                          {TypeHEX, "VALUE LOW-VALUES."}, {TypeBIN, "VALUE ZERO."}, {TypeNUM, "VALUE ZERO."},
                          {TypeNUMC, "VALUE ZERO."}, {TypePACK, "VALUE ZERO."}, {TypePACF, "VALUE ZERO."}};
    std::vector<std::uint32_t> nodes;
    // Each type gets a 2-byte definition and a node of its own. The run is opened after the loop,
    // when the image already holds them.
    for (const Case& c : cases) nodes.push_back(builderItems_.node("F", 3, builderItems_.definition(2, c.type, 0)));
    control({});
    for (std::uint32_t node : nodes) RecordItem(node, &record).genValueClause(DelimPeriod);
    std::vector<std::string> lines = partLines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], atPic(cases[i].clause)) << i;
}

TEST_F(Clauses, OccursWritesTheIndexAndMakesItAKnownWord) {
    OwnerSymbol record("REC", SymRecord);
    std::uint32_t node = builderItems_.node("LINE", 5, builderItems_.definition(10, TypeCHA, 0));
    control({});
    RecordItem once(node, &record);
    // An index number without repetition must have no effect: the occurs count stays as the
    // constructor leaves it, then is set to 0, and neither call writes a line or adds a word to
    // list_pAll.
    once.indexNumber = 4;
    once.genOccursClause(DelimPeriod);
    once.occursCount = 0;
    once.genOccursClause(DelimNone);
    EXPECT_EQ(Gex_QyzWord::list_pAll.count, 0);

    RecordItem array(node, &record);
    array.occursCount = 12;
    array.indexNumber = 3;
    // The clause takes two lines, and the delimiter goes after the index name at the end of the
    // second, not after OCCURS 12.
    array.genOccursClause(DelimPeriod);
    array.genOccursClause(DelimNone);
    std::vector<std::string> lines = partLines();
    EXPECT_EQ(lines, (std::vector<std::string>{atPic("OCCURS 12"), atPic("INDEXED BY QYZIDX3."), atPic("OCCURS 12"),
                                               atPic("INDEXED BY QYZIDX3")}));
    // Each of the two calls adds its own word, though both write the name QYZIDX3; find() returns
    // the first of them.
    ASSERT_EQ(Gex_QyzWord::list_pAll.count, 2);
    auto* index = objectOf<Gex_QyzWord>(Gex_QyzWord::list_pAll.first);
    EXPECT_EQ(index->gexName(), "QYZIDX3");
    EXPECT_EQ(index->dataType(), TypeNoStorage);
    EXPECT_EQ(index->bytes(), 0u);
    EXPECT_EQ(index->decimals(), 0u);
    EXPECT_EQ(Gex_Symbol::find("QYZIDX3", SymSpecialWord, nullptr), index);
}

TEST_F(Clauses, SignFixupsByDataTypeTargetAndPositiveSignOption) {
    const std::string call = blanks(11) + "CALL \"UXRSGN\" USING CONTENT \"";
    auto fourLines = [&](const char* content, const std::string& field) {
        return std::vector<std::string>{call + content + "\"", blanks(16) + "LENGTH OF " + field,
                                        blanks(16) + "REFERENCE " + field, blanks(11) + "END-CALL"};
    };
    const std::vector<std::string> none;
    // The text in brackets is COBOL reference modification, start and length. For the 4-byte AMT
    // it means one byte from position 4, which is the last one.
    const std::vector<std::string> numCall{blanks(11) + "CALL \"UXRNUM\" USING AMT OF REC(LENGTH OF AMT OF REC:1)"};
    struct Case { unsigned target; bool positiveSign; Enum_DataType type; std::vector<std::string> lines; };
    // On kRXMDS the option decides: with it NUM, PACF, PACK and NUMC items get a call with the
    // letter N, P, K or C, without it those listed get nothing. On kHXABATCH the option makes no
    // difference for NUM, which gets the one-line call either way. PACF gets the letter P on the
    // other two targets without the option.
    const Case cases[] = {
        {kRXMDS, true, TypeNUM, fourLines("N", "AMT OF REC")},   {kRXMDS, false, TypeNUM, none},
        {kDKWTXMR, false, TypeNUM, none},                        {kHXABATCH, false, TypeNUM, numCall},
        {kHXABATCH, true, TypeNUM, numCall},                     {kRXMDS, true, TypePACF, fourLines("P", "AMT OF REC")},
        {kRXMDS, false, TypePACF, none},                         {kDKWTXMR, false, TypePACF, fourLines("P", "AMT OF REC")},
        {kHXABATCH, false, TypePACF, fourLines("P", "AMT OF REC")}, {kRXMDS, true, TypePACK, fourLines("K", "AMT OF REC")},
        {kRXMDS, false, TypePACK, none},                         {kHXABATCH, true, TypePACK, none},
        {kDKWTXMR, false, TypePACK, none},                       {kRXMDS, true, TypeNUMC, fourLines("C", "AMT OF REC")},
        {kHXABATCH, false, TypeNUMC, none},                      {kRXMDS, true, TypeBIN, none},
        {kRXMDS, true, TypeCHA, none},                           {kHXABATCH, false, TypeBIN, none},
    };
    OwnerSymbol record("REC", SymRecord);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enumToString(c.type)) + " on " + std::to_string(c.target) +
                     (c.positiveSign ? " with" : " without") + " the positive sign");
        Options options;
        options.target = c.target;
        options.positiveSign = c.positiveSign;
        control(options);
        ValueItem item("AMT", c.type, 4, 0, &record);
        // genSignFixup() gets no reference below and then writes the item's full name, AMT OF REC,
        // so that name has to be built first.
        item.genFullName_ = item.buildGenFullName();
        item.genSignFixup(AString());
        EXPECT_EQ(partLines(), c.lines);
    }
}

TEST_F(Clauses, SignFixupUsesAGivenReferenceUnchanged) {
    control({});
    OwnerSymbol record("REC", SymRecord);
    ValueItem item("AMT", TypePACF, 4, 0, &record);
    item.genFullName_ = item.buildGenFullName();
    // The full name is filled in here too, which shows that a given reference takes its place in
    // both the LENGTH OF and the REFERENCE line.
    item.genSignFixup("QYZTNUM-1-S5-D2");
    EXPECT_EQ(partLines(), (std::vector<std::string>{blanks(11) + "CALL \"UXRSGN\" USING CONTENT \"P\"",
                                                     blanks(16) + "LENGTH OF QYZTNUM-1-S5-D2",
                                                     blanks(16) + "REFERENCE QYZTNUM-1-S5-D2", blanks(11) + "END-CALL"}));
}

TEST_F(Clauses, TheDescriptionIsACommentAtDataLevelAndAbove) {
    struct Case { unsigned commentLevel; bool written; };
    // The comment appears from level 3 on. Item Y has no description and adds no line even at
    // level 4, so one line at most is expected.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
        Options options;
        options.commentLevel = c.commentLevel;
        control(options);
        ValueItem("X", TypeCHA, 4, 0, nullptr, false, "Customer number").genDescription();
        ValueItem("Y", TypeCHA, 4, 0).genDescription();
        std::vector<std::string> expected;
        if (c.written) expected.push_back("      * C64 Customer number");
        EXPECT_EQ(partLines(), expected) << c.commentLevel;
    }
}

// Each clause line carries the fixed number of its kind of line in its tag.
TEST_F(Clauses, LinesCarryTheFixedNumbersOfTheirKindsInTheirTags) {
    OwnerSymbol record("REC", SymRecord);
    std::uint32_t node = builderItems_.node("LINE", 5, builderItems_.definition(10, TypeCHA, 0, "Text"));
    Options options;
    options.lineInfo = true;
    options.commentLevel = 3;
    options.target = kRXMDS;
    options.positiveSign = true;
    control(options);
    RecordItem item(node, &record);
    item.occursCount = 2;
    item.indexNumber = 1;
    item.genPicClause(false, DelimNone);
    item.genValueClause(DelimNone);
    item.genUsageClause(DelimNone);
    item.genOccursClause(DelimPeriod);
    item.genDescription();
    std::vector<std::string> lines = partLines();
    const unsigned long numbers[] = {166, 225, 285, 318, 319, 348};
    ASSERT_EQ(lines.size(), std::size(numbers));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 80u) << lines[i];
        EXPECT_EQ(lines[i].substr(72), lineTag("ZQNGCITM", numbers[i])) << lines[i];
    }
    // The tag is the last five letters of the name given to lineTag and the number in three
    // hexadecimal digits: 166 is 0A6 and 319 is 13F. The clause ends in column 48, after 39 blanks
    // and 9 characters, so 24 blanks bring the tag to column 73.
    EXPECT_EQ(lines[0], atPic("PIC X(10)") + blanks(72 - 48) + "GCITM0A6");
    EXPECT_EQ(lines[4].substr(72), "GCITM13F");
}

// A sign fix-up's lines are numbered from the first number of its kind: the four lines of a
// call of the sign service one after the other.
TEST_F(Clauses, SignFixupLinesCarryTheFixedNumbersOfTheirKind) {
    struct Case { unsigned target; bool positiveSign; Enum_DataType type; std::vector<unsigned long> numbers; };
    // PACF has two number ranges, 395 on for kRXMDS with the option and 404 on for the other two
    // targets, so the tag tells which case wrote the call. The one-line call for NUM uses the
    // single number 386.
    const Case cases[] = {{kRXMDS, true, TypeNUM, {377, 378, 379, 380}},
                          {kHXABATCH, false, TypeNUM, {386}},
                          {kRXMDS, true, TypePACF, {395, 396, 397, 398}},
                          {kHXABATCH, false, TypePACF, {404, 405, 406, 407}},
                          {kDKWTXMR, false, TypePACF, {404, 405, 406, 407}},
                          {kRXMDS, true, TypePACK, {414, 415, 416, 417}},
                          {kRXMDS, true, TypeNUMC, {423, 424, 425, 426}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enumToString(c.type)) + " on target " + std::to_string(c.target));
        Options options;
        options.lineInfo = true;
        options.target = c.target;
        options.positiveSign = c.positiveSign;
        control(options);
        ValueItem("X", c.type, 3, 0).genSignFixup("X");
        std::vector<std::string> lines = partLines();
        ASSERT_EQ(lines.size(), c.numbers.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].size(), 80u) << lines[i];
            EXPECT_EQ(lines[i].substr(72), lineTag("ZQNGCITM", c.numbers[i])) << lines[i];
        }
    }
}
