/*
 * Checks the COBOL lines that genRecordItems writes for the items of a record: level numbers,
 * PICTURE, VALUE and USAGE clauses, generated groups and redefinitions, and comments. A test
 * describes its records as plain specs; the fixture lays them out in an image, defines and
 * analyses them and opens a program part. The lines read back are then compared with lines built
 * by the small helpers, except in the last test, which looks for a message. Settings in the image
 * come before the analysis, changes to item objects after it, since the objects do not exist
 * earlier.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/link_entries.h"
#include "model/application.h"
#include "model/record_items.h"
#include "model/record_table_items.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "tests/model/record_fixture.h"
#include "tests/support/code_columns.h"
#include "tests/support/resource_dir.h"
#include "tests/support/run_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace {
// A clause at the PICTURE tab stop.
std::string atPic(const std::string& clause) { return at(40, clause); }
// The line of an item at a COBOL level: level 05 in column 14, 06 in column 15, ...
std::string levelLine(unsigned level, const std::string& text) {
    // Each deeper level starts one column further right, so level 7 gives "07  " and the name from
    // column 16. The zero is added only below 10, which keeps the number at two digits.
    return at(9 + level, (level < 10 ? "0" : "") + std::to_string(level) + "  " + text);
}

// Real records, analysed for an application, writing their item lines into a program part.
class RecordItemLines : public RecordRun {
protected:
    void SetUp() override {
        RecordRun::SetUp();
        control_ = layOutControl(image_, out().path(), "RUN");
        // control_ now names another record than the one the base SetUp filled, so the
        // host-variable character has to be set again.
        LaidOutRecord::at(image_, controlRecordLayout(), control_).set("charSqlHostVar", ':');
    }
    void TearDown() override {
        Gex_Appl::deleteAll();
        FileLink::deleteAll();
        RecordRun::TearDown();
    }

    // The records defined and analysed, the part open.
    std::vector<Gex_Record*> analysed(const std::vector<RecordSpec>& definitions) {
        // define also makes the image current, so the records and the Control record must be laid
        // out by now.
        std::vector<Gex_Record*> records = define(definitions);
        taskSet.control(control_);
        taskSet.strComp = "COMP";  // set by the common analysis for the target
        // Not deleted by the tests themselves; TearDown removes it through deleteAll.
        Gex_Appl* appl = new Gex_Appl(AString("APPL"));
        for (Gex_Record* record : records) record->analyzeItems(*appl);
        open("PAY01");
        return records;
    }
    Lines written() { return lines(); }
    Lines itemLines(const RecordSpec& definition, bool withValues) {
        analysed({definition})[0]->genRecordItems(withValues);
        return written();
    }

    ResourceDir comments_{ResourceDir::fixtures()};
};

const Lines kCharacterValue = {atPic("VALUE SPACES")};
const Lines kNoValue = {};
// The value lines go between PICTURE and USAGE, and the full stop on USAGE ends the entry. With
// kNoValue an item is three lines, with kCharacterValue four.
Lines charItem(unsigned level, const std::string& name, unsigned bytes, const Lines& value) {
    return Lines{levelLine(level, name), atPic("PIC X(" + std::to_string(bytes) + ")")} + value +
           Lines{atPic("USAGE DISPLAY.")};
}
}  // namespace

TEST_F(RecordItemLines, NothingFromTheFirstLevel77ItemOn) {
    EXPECT_TRUE(itemLines({"WS", {{"L1", 77, 3}, {"L2", 77, 5}}}, true).empty());
}

TEST_F(RecordItemLines, ItemsAfterALevel77ItemAreNotWritten) {
    EXPECT_EQ(itemLines({"WS", {{"A", 5, 4}, {"L1", 77, 3}, {"L2", 77, 5}}}, true), charItem(5, "A", 4, kCharacterValue));
}

TEST_F(RecordItemLines, TopLevelItemsAtLevel05WithValuesOnlyWhenAskedFor) {
    // One item of each kind: the 2-byte numeric item gets two digits, S9(2), while the 4-byte
    // binary item gets nine, S9(9).
    const RecordSpec definition{"REC", {{"A", 5, 3}, {"B", 5, 2, TypeNUM}, {"C", 5, 4, TypeBIN}}};
    struct Case { bool withValues; Lines lines; };
    const Case cases[] = {
        {false, charItem(5, "A", 3, kNoValue) +
                    Lines{levelLine(5, "B"), atPic("PIC S9(2)"), atPic("USAGE DISPLAY."),
                          levelLine(5, "C"), atPic("PIC S9(9)"), atPic("USAGE COMP.")}},
        {true, charItem(5, "A", 3, kCharacterValue) +
                   Lines{levelLine(5, "B"), atPic("PIC S9(2)"), atPic("VALUE ZERO"), atPic("USAGE DISPLAY."),
                         levelLine(5, "C"), atPic("PIC S9(9)"), atPic("VALUE ZERO"), atPic("USAGE COMP.")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(itemLines(definition, c.withValues), c.lines) << c.withValues;
        // The next pass defines REC again, so the record of this pass is removed first.
        Gex_Record::deleteAll();
    }
}

// The sub-items are given at level 10 but written at 06: the COBOL level follows the nesting, not
// the level in the definition. COBOL allows no VALUE under a REDEFINES, so only B itself carries
// one.
TEST_F(RecordItemLines, AnItemWithSubItemsIsRedefinedByAGroupWhoseItemsHaveNoValues) {
    const Lines expected = charItem(5, "B", 6, kCharacterValue) + Lines{levelLine(5, "QYZ-REDEF-1 REDEFINES B.")} +
                           charItem(6, "C", 2, kNoValue) + charItem(6, "D", 4, kNoValue);
    EXPECT_EQ(itemLines({"REC", {{"B", 5, 6}, {"C", 10, 2}, {"D", 10, 4}}}, true), expected);
}

// COBOL does not let a redefined item have its own OCCURS, so a group at 05 takes it and B, its
// redefinition and the sub-items each move one level down. Group and index share number 1 and the
// redefinition takes 2. E is back at 05, which shows that the extra level ends with the group.
TEST_F(RecordItemLines, AnOccurringItemWithSubItemsSitsInAGroupThatCarriesTheOccurs) {
    const Lines expected = Lines{levelLine(5, "QYZ-GROUP-1"), atPic("OCCURS 3"), atPic("INDEXED BY QYZIDX1.")} +
                           charItem(6, "B", 6, kCharacterValue) + Lines{levelLine(6, "QYZ-REDEF-2 REDEFINES B.")} +
                           charItem(7, "C", 2, kNoValue) + charItem(7, "D", 4, kNoValue) +
                           charItem(5, "E", 1, kCharacterValue);
    EXPECT_EQ(itemLines({"REC", {{"B", 5, 6, TypeCHA, 3}, {"C", 10, 2}, {"D", 10, 4}, {"E", 5, 1}}}, true), expected);
}

// No REDEFINES is needed here: H itself becomes the group, its 4 bytes made up by C and X with 2
// each, and an OCCURS stands directly on it.
TEST_F(RecordItemLines, AHexItemWithSubItemsIsAPlainGroup) {
    struct Case { std::uint16_t occurs; Lines group; };
    const Case cases[] = {
        {1, {levelLine(5, "H.")}},
        {2, {levelLine(5, "H"), atPic("OCCURS 2"), atPic("INDEXED BY QYZIDX1.")}},
    };
    for (const Case& c : cases) {
        // The sub-items of a hexadecimal group keep their values.
        const Lines expected =
            c.group + charItem(6, "C", 2, kCharacterValue) +
            Lines{levelLine(6, "X"), atPic("PIC X(2)"), atPic("VALUE LOW-VALUES"), atPic("USAGE DISPLAY.")};
        const RecordSpec definition{"REC", {{"H", 5, 4, TypeHEX, c.occurs}, {"C", 10, 2}, {"X", 10, 2, TypeHEX}}};
        EXPECT_EQ(itemLines(definition, true), expected) << c.occurs;
        Gex_Record::deleteAll();
    }
}

// Both records go into one part, so a number used twice would give two groups the same name. The
// count therefore runs on from 1 in R1 to 2 in R2.
TEST_F(RecordItemLines, TwoRecordsOfOneRunNeverShareAGeneratedNumber) {
    const std::vector<Gex_Record*> records =
        analysed({{"R1", {{"B", 5, 2}, {"C", 10, 2}}}, {"R2", {{"F", 5, 2}, {"G", 10, 2}}}});
    records[0]->genRecordItems(false);
    records[1]->genRecordItems(false);
    EXPECT_EQ(written(), charItem(5, "B", 2, kNoValue) + Lines{levelLine(5, "QYZ-REDEF-1 REDEFINES B.")} +
                             charItem(6, "C", 2, kNoValue) + charItem(5, "F", 2, kNoValue) +
                             Lines{levelLine(5, "QYZ-REDEF-2 REDEFINES F.")} + charItem(6, "G", 2, kNoValue));
}

TEST_F(RecordItemLines, AnIndentInForceMovesEveryLevelLine) {
    Gex_Record& record = *analysed({{"REC", {{"A", 5, 3}}}})[0];
    gen.pushRelativeIndent(4);
    record.genRecordItems(false);
    // Takes back the push, as gen is shared beyond this test. Level 05 moved from column 14 to 18.
    gen.popIndent();
    // The clauses stay at the PICTURE tab stop.
    EXPECT_EQ(written(), (Lines{at(18, "05  A"), atPic("PIC X(3)"), atPic("USAGE DISPLAY.")}));
}

TEST_F(RecordItemLines, DescriptionAndAliasCommentsStandBetweenTheGroupAndTheItem) {
    LaidOutRecord::at(image_, controlRecordLayout(), control_).set("commentLvl", 3);
    Gex_Record& record = *analysed({{"REC", {{"B", 5, 2, TypeCHA, 2}, {"C", 10, 2}}}})[0];
    Gex_RecordItem& item = *itemsOf(record)[0];
    item.pCore()->description = "PAY RATE";
    // Only this kind of core has the alias fields, so the test stops here if the cast fails.
    auto* core = dynamic_cast<Gex_AliasableItemCore*>(item.pCore());
    ASSERT_NE(core, nullptr);
    core->genName_ = "QYZI-B";
    core->wasAliased_ = true;
    record.genRecordItems(false);
    const Lines expected =
        Lines{levelLine(5, "QYZ-GROUP-1"), atPic("OCCURS 2"), atPic("INDEXED BY QYZIDX1."), "      * C64 PAY RATE",
              "      * C65 B QYZI-B"} +
        charItem(6, "QYZI-B", 2, kNoValue) + Lines{levelLine(6, "QYZ-REDEF-2 REDEFINES QYZI-B.")} +
        charItem(7, "C", 2, kNoValue);
    EXPECT_EQ(written(), expected);
}

TEST_F(RecordItemLines, AnItemAboveTheFirstLevelEndsTheRunNamingIt) {
    Gex_Record& record = *analysed({{"REC", {{"A", 5, 3}}}})[0];
    // Set by hand after the analysis, to a level above the 05 at which the other tests see
    // top-level items.
    itemsOf(record)[0]->cobolLevel = 3;
    const std::string messages = messages_.severe([&] { record.genRecordItems(false); });
    EXPECT_NE(messages.find("62, ZQNRCDEF Item A of record REC has COBOL level 3"), std::string::npos) << messages;
}
