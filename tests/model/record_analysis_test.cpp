#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/link_entries.h"
#include "model/application.h"
#include "model/files.h"
#include "model/qyz_words.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/option_enums.h"
#include "tests/model/record_fixture.h"

namespace {

class RecordAnalysis : public RecordRun {
protected:
    void SetUp() override {
        RecordRun::SetUp();
        appl_ = new Gex_Appl(AString("APPL"));
    }
    void TearDown() override {
        Gex_Appl::deleteAll();
        FileLink::deleteAll();
        RecordRun::TearDown();
    }

    void initRecd(bool on) { LaidOutRecord::at(image_, controlRecordLayout(), control_).set("initRecd", on); }
    void initAddWs(bool on) { LaidOutRecord::at(image_, controlRecordLayout(), control_).set("initAddWs", on); }

    // A file link entry of the Control record (laid out before the records are defined).
    std::uint32_t fileLinkEntry(const std::string& fileName, std::uint8_t linkage, std::uint8_t location,
                                const std::string& convTable) {
        LaidOutRecord entry(image_, fileLinkLayout());
        if (!convTable.empty()) entry.set("convTableName", convTable);
        entry.set("fileName", fileName).set("linkage", linkage).set("location", location);
        return entry.address();
    }

    Gex_Record& one(const RecordSpec& wanted) { return *define({wanted})[0]; }

    // The record's analysis for an application: the item pass (once per run), then the uses the
    // application decides.
    static void analyze(Gex_Record& record, Gex_Appl& appl) {
        record.analyzeItems(appl);
        record.decideApplUse(appl);
    }

    static bool hasSpecialWord(const std::string& name) {
        for (const Gex_QyzWord* word : objects<Gex_QyzWord>(Gex_QyzWord::list_pAll))
            if (word->gexName() == AString(name)) return true;
        return false;
    }

    void addAdditionalRecord(const std::string& name) { appl_->addAdditionalRecord(AString(name)); }

    Gex_Appl* appl_ = nullptr;
};

TEST_F(RecordAnalysis, AnOccurringGroupGetsItsLevelsIndexesOffsetsAndSize) {
    Gex_Record& record = one({"REC",
                              {{"B", 5, 6, TypeCHA, 3}, {"C", 10, 2}, {"D", 10, 4}, {"E", 5, 1}},
                              RecWORKSTOR});
    analyze(record, *appl_);

    const std::vector<Gex_RecordItem*> items = itemsOf(record);
    Gex_RecordItem& b = *items[0];
    Gex_RecordItem& c = *items[1];
    Gex_RecordItem& d = *items[2];
    Gex_RecordItem& e = *items[3];

    EXPECT_EQ(record.itemTree, &b);
    EXPECT_EQ(b.firstChild, &c);
    EXPECT_EQ(c.nextSibling, &d);
    EXPECT_EQ(c.parentItem, &b);
    EXPECT_EQ(d.parentItem, &b);
    EXPECT_EQ(b.nextSibling, &e);
    EXPECT_EQ(e.parentItem, nullptr);
    EXPECT_EQ(d.nextSibling, nullptr);

    struct Expected {
        Gex_RecordItem* item;
        std::uint32_t cobolLevel;
        bool inGroup;
        std::uint32_t totalOccurs;
        std::uint32_t indexNumber;
        std::uint32_t offset;
    };
    const std::uint32_t n = Gex_Record::_indexGroups;
    ASSERT_EQ(n, 1u);
    const Expected expected[] = {
        {&b, 6, false, 3, n, 0},
        {&c, 7, true, 3, n, 0},
        {&d, 7, true, 3, n, 6},
        {&e, 5, false, 1, 0, 18},
    };
    for (const Expected& row : expected) {
        SCOPED_TRACE(row.item->gexName().str());
        EXPECT_EQ(row.item->cobolLevel, row.cobolLevel);
        EXPECT_EQ(row.item->inGroup, row.inGroup);
        EXPECT_EQ(row.item->totalOccurs(), row.totalOccurs);
        EXPECT_EQ(row.item->indexNumber, row.indexNumber);
        EXPECT_EQ(row.item->offset, row.offset);
        EXPECT_EQ(row.item->symbolType(), SymRecordItem);
    }
    EXPECT_TRUE(b.isOccursGroup);
    EXPECT_FALSE(e.isOccursGroup);
    EXPECT_TRUE(hasSpecialWord("QYZIDX1"));
    EXPECT_EQ(record.recordMaxSize, 19u);
    EXPECT_EQ(record.recordFixedSize, 19u);
    EXPECT_TRUE(record.isAnalysisDone);
}

TEST_F(RecordAnalysis, IndexNumbersCountAcrossRecordsAndNestedArraysKeepTheirOwn) {
    std::vector<Gex_Record*> records = define({
        {"FIRST", {{"A", 5, 2, TypeCHA, 4}}},
        {"SECOND", {{"G", 5, 10, TypeCHA, 2}, {"H", 10, 1, TypeCHA, 5}, {"I", 15, 1}, {"J", 10, 3}}},
    });
    analyze(*records[0], *appl_);
    analyze(*records[1], *appl_);

    const std::vector<Gex_RecordItem*> items = itemsOf(*records[1]);
    // An array inside an array counts its own occurrences and its subordinates take its index.
    EXPECT_EQ(itemsOf(*records[0])[0]->indexNumber, 1u);
    EXPECT_EQ(items[0]->indexNumber, 2u);  // G
    EXPECT_EQ(items[1]->indexNumber, 3u);  // H
    EXPECT_EQ(items[1]->totalOccurs(), 5u);
    EXPECT_EQ(items[2]->indexNumber, 3u);  // I, below H
    EXPECT_EQ(items[2]->totalOccurs(), 5u);
    EXPECT_EQ(items[3]->indexNumber, 2u);  // J, below G only
    EXPECT_EQ(items[3]->totalOccurs(), 2u);
    EXPECT_TRUE(hasSpecialWord("QYZIDX2"));
    EXPECT_TRUE(hasSpecialWord("QYZIDX3"));
}

// The record holds every occurrence of every table an item lies in: CELL, 4 bytes twice in GRID,
// which occurs 3 times, takes 24 bytes, and TAIL follows them. A HEX group is laid out the same.
TEST_F(RecordAnalysis, AnItemInATableWithinATableTakesEveryOccurrenceOfBoth) {
    for (const Enum_DataType gridType : {TypeCHA, TypeHEX}) {
        SCOPED_TRACE(gridType == TypeCHA ? "CHA group" : "HEX group");
        Gex_Record& record = one({gridType == TypeCHA ? "EMPCHA" : "EMPHEX",
                                  {{"EMPNO", 3, 6, TypeNUM}, {"AMOUNT", 3, 5, TypePACK}, {"GRID", 3, 8, gridType, 3},
                                   {"CELL", 5, 4, TypeCHA, 2}, {"TAIL", 3, 1}}});
        analyze(record, *appl_);

        const std::vector<Gex_RecordItem*> items = itemsOf(record);
        const std::uint32_t offsets[] = {0, 6, 11, 11, 35};
        for (std::size_t at = 0; at < items.size(); ++at)
            EXPECT_EQ(items[at]->offset, offsets[at]) << items[at]->gexName().str();
        // Subscripts and loops still run over the innermost table alone.
        EXPECT_EQ(items[3]->totalOccurs(), 2u);
        EXPECT_EQ(record.recordMaxSize, 36u);
        EXPECT_EQ(record.recordFixedSize, 36u);
    }
}

// A group with a picture of its own takes its own bytes in every occurrence, however few its
// sub-items take: GROUP, 10 bytes 3 times around A and B of 4 bytes each, takes 30, and TAIL
// lies behind them. A HEX group takes the bytes of its sub-items: 3 times 8.
TEST_F(RecordAnalysis, AGroupWithAPictureOfItsOwnTakesItsOwnBytes) {
    struct Case {
        Enum_DataType groupType;
        std::uint16_t groupOccurs;
        std::uint32_t tailOffset;
    };
    const Case cases[] = {{TypeCHA, 1, 10}, {TypeCHA, 3, 30}, {TypeNUM, 3, 30}, {TypeHEX, 3, 24}};
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.groupType) + " group occurring " + std::to_string(c.groupOccurs));
        Gex_Record& record = one({"PIC" + std::to_string(++number),
                                  {{"GROUP", 3, 10, c.groupType, c.groupOccurs}, {"A", 5, 4}, {"B", 5, 4}, {"TAIL", 3, 1}}});
        analyze(record, *appl_);
        const std::vector<Gex_RecordItem*> items = itemsOf(record);
        EXPECT_EQ(items[3]->offset, c.tailOffset);
        EXPECT_EQ(record.recordMaxSize, c.tailOffset + 1);
        EXPECT_EQ(record.recordFixedSize, c.tailOffset + 1);
    }
    // Within a group that occurs, each occurrence of the inner group takes its own bytes: INNER,
    // 6 bytes around a 2-byte X, twice in OUTER, a HEX group that occurs twice, takes 24 bytes.
    Gex_Record& nested = one({"NESTED", {{"OUTER", 3, 1, TypeHEX, 2}, {"INNER", 5, 6, TypeCHA, 2}, {"X", 7, 2}, {"END", 3, 1}}});
    analyze(nested, *appl_);
    EXPECT_EQ(itemsOf(nested)[3]->offset, 24u);
    EXPECT_EQ(nested.recordMaxSize, 25u);
}

// The fixed part of a record is the record without every occurrence of its occurring item:
// CELL, 4 bytes twice in each of the 3 occurrences of GRID, takes 24 of the record's 25 bytes.
// The occurring last item of a record with a number of occurrences is a HEX group whose
// sub-items take 6 bytes, whatever its own 10: LENGTH OF the item is 6, and the fixed part the
// record less 5 times 6.
TEST_F(RecordAnalysis, TheFixedPartLeavesOutEveryOccurrenceOfTheOccurringItem) {
    RecordSpec nested{"NESTED", {{"GRID", 3, 8, TypeHEX, 3}, {"CELL", 5, 4, TypeCHA, 2}, {"TAIL", 3, 1}}};
    nested.occurringItem = "CELL";
    Gex_Record& record = one(nested);
    analyze(record, *appl_);
    EXPECT_EQ(record.occurringItem, itemsOf(record)[1]);
    EXPECT_EQ(record.recordMaxSize, 25u);
    EXPECT_EQ(record.recordFixedSize, 1u);

    RecordSpec counted{"COUNTED", {{"COUNT", 3, 2, TypeNUM}, {"LINES", 3, 10, TypeHEX, 5}, {"P", 5, 4}, {"Q", 5, 2}}};
    counted.numOccursItem = "COUNT";
    Gex_Record& lines = one(counted);
    analyze(lines, *appl_);
    EXPECT_EQ(lines.occurringItem, itemsOf(lines)[1]);
    EXPECT_EQ(lines.recordMaxSize, 32u);
    EXPECT_EQ(lines.recordFixedSize, 2u);
}

TEST_F(RecordAnalysis, AHexGroupIsNoOccurringGroupAndHandsDownItsOwnFlag) {
    Gex_Record& record = one({"REC", {{"X", 5, 6, TypeHEX, 3}, {"Y", 10, 2}}});
    analyze(record, *appl_);

    const std::vector<Gex_RecordItem*> items = itemsOf(record);
    EXPECT_FALSE(items[0]->isOccursGroup);
    EXPECT_EQ(items[0]->cobolLevel, 5u);
    EXPECT_EQ(items[1]->cobolLevel, 6u);
    EXPECT_FALSE(items[1]->inGroup);
}

TEST_F(RecordAnalysis, AnSqlRowAddsFourBytesPerItem) {
    Gex_Record& record = one({"ROW", {{"K", 5, 4}, {"V", 5, 10}}, RecSQLROW});
    analyze(record, *appl_);

    const std::vector<Gex_RecordItem*> items = itemsOf(record);
    EXPECT_EQ(record.recordMaxSize, 22u);
    EXPECT_EQ(items[0]->offset, 0u);
    EXPECT_EQ(items[1]->offset, 8u);
    EXPECT_EQ(items[1]->symbolType(), SymSqlRowItem);
    EXPECT_TRUE(appl_->hasSQLRows());
    EXPECT_EQ(record.recordType, RecSQLROW);
}

// An SQL row lays every item out as a column of its own behind its indicator: a group (G, 10
// bytes over S, 4) and a level-77 item (X, 6) as well. A row whose first item is of level 77
// has no items, and no length.
TEST_F(RecordAnalysis, AnSqlRowCountsEveryItemAsAColumn) {
    Gex_Record& record = one({"ROWG", {{"K", 5, 4}, {"G", 5, 10}, {"S", 10, 4}, {"X", 77, 6}}, RecSQLROW});
    analyze(record, *appl_);
    EXPECT_EQ(record.recordMaxSize, 8u + 14u + 8u + 10u);

    Gex_Record& empty = one({"ROW77", {{"X", 77, 6}}, RecSQLROW});
    analyze(empty, *appl_);
    EXPECT_EQ(empty.recordMaxSize, 0u);

    // A HEX item of a variable-length column (448, 464) holds the column's length in its own
    // first 2 bytes: 2 bytes of indicator stand before it. A character item of such a column,
    // and a HEX item of a fixed-length one (452), keep all 4.
    Gex_Record& varying = one({"ROWV",
                               {{"H1", 5, 10, TypeHEX, 1, true, 448, "C1"},
                                {"H2", 5, 10, TypeHEX, 1, true, 464, "C2"},
                                {"V", 5, 10, TypeCHA, 1, true, 448, "C3"},
                                {"F", 5, 10, TypeHEX, 1, true, 452, "C4"}},
                               RecSQLROW});
    analyze(varying, *appl_);
    EXPECT_EQ(varying.recordMaxSize, 12u + 12u + 14u + 14u);
}

TEST_F(RecordAnalysis, ItemsOfADatabaseSegmentTakeTheSegmentKind) {
    Gex_Record& record = one({"SEG", {{"K", 5, 4}}, RecHDBSEG});
    analyze(record, *appl_);
    EXPECT_EQ(itemsOf(record)[0]->symbolType(), SymHdbSegmentItem);
    EXPECT_EQ(record.recordType, RecHDBSEG);
}

TEST_F(RecordAnalysis, ANumberOfOccurrencesItemMakesTheLastTopLevelItemOccur) {
    RecordSpec wanted{"REC", {{"COUNT", 5, 2, TypeNUM}, {"MIDDLE", 5, 3}, {"LINES", 5, 5, TypeCHA, 4}}};
    wanted.numOccursItem = "COUNT";
    wanted.occurringItem = "MIDDLE";
    Gex_Record& record = one(wanted);
    analyze(record, *appl_);

    const std::vector<Gex_RecordItem*> items = itemsOf(record);
    EXPECT_EQ(record.numOccursItem, items[0]);
    EXPECT_TRUE(items[0]->isNumOccursItem);
    EXPECT_EQ(record.occurringItem, items[2]);
    EXPECT_TRUE(items[2]->inOccurringGroup);
    EXPECT_FALSE(items[1]->inOccurringGroup);
    EXPECT_EQ(record.recordMaxSize, 25u);
    EXPECT_EQ(record.recordFixedSize, 25u - 4u * 5u);
}

TEST_F(RecordAnalysis, TheOccurringItemMarksItsSubordinates) {
    RecordSpec wanted{"REC", {{"G", 5, 6, TypeCHA, 2}, {"X", 10, 3}, {"Y", 10, 3}, {"Z", 5, 1}}};
    wanted.occurringItem = "G";
    Gex_Record& record = one(wanted);
    analyze(record, *appl_);

    const std::vector<Gex_RecordItem*> items = itemsOf(record);
    EXPECT_EQ(record.occurringItem, items[0]);
    EXPECT_TRUE(items[0]->inOccurringGroup);
    EXPECT_TRUE(items[1]->inOccurringGroup);
    EXPECT_TRUE(items[2]->inOccurringGroup);
    EXPECT_FALSE(items[3]->inOccurringGroup);
    EXPECT_EQ(record.recordMaxSize, 13u);
    EXPECT_EQ(record.recordFixedSize, 13u - 2u * 6u);
}

TEST_F(RecordAnalysis, LevelSeventySevenItemsArePlacedFromTwelveOutsideTheTree) {
    Gex_Record& record =
        one({"WS", {{"A", 5, 4}, {"L1", 77, 3}, {"*", 77, 7}, {"L2", 77, 5}, {"L3", 77, 2}}, RecWORKSTOR});
    const std::vector<Gex_RecordItem*> items = itemsOf(record);
    dynamic_cast<Gex_AliasableItemCore&>(*items[2]->pCore()).isFiller_ = true;
    items[2]->offset = 99;
    analyze(record, *appl_);

    EXPECT_EQ(record.itemTree, items[0]);
    EXPECT_EQ(items[0]->nextSibling, nullptr);
    EXPECT_EQ(items[1]->parentItem, nullptr);
    EXPECT_EQ(record.recordMaxSize, 4u);
    EXPECT_EQ(items[1]->offset, 12u);
    EXPECT_EQ(items[2]->offset, 99u);  // a filler keeps its offset and takes no room
    EXPECT_EQ(items[3]->offset, 15u);
    EXPECT_EQ(items[4]->offset, 20u);
    for (std::size_t i = 1; i < items.size(); ++i) EXPECT_EQ(items[i]->symbolType(), SymLevel77WorkStor);
}

TEST_F(RecordAnalysis, LevelSeventySevenKindIsJudgedBeforeTheRecordBecomesWorkingStorage) {
    Gex_Record& record = one({"IDX", {{"A", 5, 4}, {"L1", 77, 3}}, RecINDEXED});
    analyze(record, *appl_);
    EXPECT_EQ(itemsOf(record)[1]->symbolType(), SymLevel77Other);
    EXPECT_EQ(record.recordType, RecWORKSTOR);
}

TEST_F(RecordAnalysis, NamesResolveWithinTheRecord) {
    std::vector<Gex_Record*> records = define({
        {"BASE", {{"X", 5, 1}}},
        {"KEYED", {{"KEY", 5, 6}, {"LEN", 5, 2, TypeBIN}}, RecINDEXED, true, "d", "t", "", "KEY", "", "BASE", "LEN"},
        {"REL", {{"RKEY", 5, 4}}, RecRELATIVE, true, "d", "t", "", "RKEY", "", "NOSUCH"},
    });
    Gex_Record& keyed = *records[1];
    Gex_Record& relative = *records[2];
    analyze(keyed, *appl_);
    analyze(relative, *appl_);

    EXPECT_EQ(keyed.redefinedRecord, records[0]);
    EXPECT_EQ(keyed.keyItem, itemsOf(keyed)[0]);
    EXPECT_EQ(keyed.varLengthItem, static_cast<Gex_Symbol*>(itemsOf(keyed)[1]));
    EXPECT_EQ(keyed.relativeKeyItem, nullptr);
    EXPECT_EQ(relative.relativeKeyItem, static_cast<Gex_Symbol*>(itemsOf(relative)[0]));
    EXPECT_EQ(relative.keyItem, nullptr);
    EXPECT_EQ(relative.redefinedRecord, nullptr);  // a name that finds nothing leaves it null
}

TEST_F(RecordAnalysis, TheScopeIsDecidedForEachApplication) {
    std::vector<Gex_Record*> records = define({
        {"CALLED"}, {"OBJECT"}, {"EXTRA"}, {"WORKING"}, {"QYZIMPLICIT-ITEMS"}, {"OTHER"},
    });
    records[0]->isCallParm = true;
    records[1]->setProcessObject();
    addAdditionalRecord("EXTRA");
    appl_->workStorRecord = records[3];
    for (Gex_Record* record : records) record->decideApplScope(*appl_);
    const bool expected[] = {true, true, true, true, true, false};
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i]->inApplScope, expected[i]) << i;

    Gex_Appl& second = *new Gex_Appl(AString("SECOND"));
    records[2]->decideApplScope(second);
    records[3]->decideApplScope(second);
    EXPECT_FALSE(records[2]->inApplScope);
    EXPECT_FALSE(records[3]->inApplScope);
}

struct InitCase {
    const char* what;
    Enum_RecordType type;
    bool processObject, callParm, additional, workStor, redefines, initRecd, initAddWs;
    Enum_RecordType typeAfter;
    bool initialised;
};

class RecordInitialisation : public RecordAnalysis, public ::testing::WithParamInterface<InitCase> {};

TEST_P(RecordInitialisation, DecidesWorkingStorageAndSetEmpty) {
    const InitCase& c = GetParam();
    initRecd(c.initRecd);
    initAddWs(c.initAddWs);
    RecordSpec wanted{"REC", {{"A", 5, 1}}, c.type};
    if (c.redefines) wanted.baseRecord = "REC";
    Gex_Record& record = one(wanted);
    record.setProcessObject(c.processObject);
    record.isCallParm = c.callParm;
    if (c.additional) addAdditionalRecord("REC");
    if (c.workStor) appl_->workStorRecord = &record;
    analyze(record, *appl_);
    EXPECT_EQ(record.recordType, c.typeAfter);
    EXPECT_EQ(record.usedInSetEmpty, c.initialised);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordInitialisation,
    ::testing::Values(
        //      what                       type        obj    parm   addl   ws     redef  iRecd  iAddWs after initialised
        InitCase{"serialUnusedAddWsOn", RecSERIAL, false, false, false, false, false, false, true, RecWORKSTOR, true},
        InitCase{"serialUnusedParm", RecSERIAL, false, true, false, false, false, false, true, RecWORKSTOR, false},
        InitCase{"wsAddWsOffOther", RecWORKSTOR, false, false, false, false, false, false, false, RecWORKSTOR, false},
        InitCase{"wsAddWsOffApplWs", RecWORKSTOR, false, false, false, true, false, false, false, RecWORKSTOR, true},
        InitCase{"indexedObjectInitRecd", RecINDEXED, true, false, false, false, false, true, false, RecINDEXED, true},
        InitCase{"indexedObjectNoInitRecd", RecINDEXED, true, false, false, false, false, false, false, RecINDEXED,
                 false},
        InitCase{"redefiningObject", RecINDEXED, true, false, false, false, true, true, false, RecINDEXED, false},
        InitCase{"parmObject", RecINDEXED, true, true, false, false, false, true, false, RecINDEXED, false},
        InitCase{"segmentAdditional", RecHDBSEG, false, false, true, false, false, true, false, RecHDBSEG, true},
        InitCase{"segmentUnused", RecHDBSEG, false, false, false, false, false, true, false, RecHDBSEG, false}),
    [](const ::testing::TestParamInfo<InitCase>& info) { return std::string(info.param.what); });

TEST_F(RecordAnalysis, TheFileLinkSetsLocationAndConversionFlags) {
    std::uint32_t local = fileLinkEntry("LOCFILE", LinkageDynamic, 2, "");
    std::uint32_t converted = fileLinkEntry("CNVFILE", LinkageRemote, 0, "CONVTAB");
    std::uint32_t plainRemote = fileLinkEntry("REMFILE", LinkageRemote, 0, "");
    // A table name of blanks names no table: nothing is converted through it.
    std::uint32_t blankTable = fileLinkEntry("BLKFILE", LinkageRemote, 0, "    ");
    RecordSpec atLocal{"LOC", {{"A", 5, 1}}, RecSERIAL};
    atLocal.file = "LOCFILE";
    RecordSpec withConversion{"CNV", {{"A", 5, 1}}, RecSERIAL};
    withConversion.file = "CNVFILE";
    RecordSpec remote{"REM", {{"A", 5, 1}}, RecSERIAL};
    remote.file = "REMFILE";
    RecordSpec unlinked{"NOL", {{"A", 5, 1}}, RecSERIAL};
    unlinked.file = "NOFILE";
    RecordSpec blank{"BLK", {{"A", 5, 1}}, RecSERIAL};
    blank.file = "BLKFILE";
    std::vector<Gex_Record*> records = define({atLocal, withConversion, remote, unlinked, blank});
    new FileLink(local);
    new FileLink(converted);
    new FileLink(plainRemote);
    new FileLink(blankTable);

    analyze(*records[2], *appl_);
    analyze(*records[4], *appl_);
    EXPECT_FALSE(appl_->callsQYZCONV);
    EXPECT_FALSE(records[2]->needsQYZCONV);
    EXPECT_FALSE(records[2]->usedWithQYZLOC);

    for (Gex_Record* record : records) analyze(*record, *appl_);
    EXPECT_TRUE(records[0]->usedWithQYZLOC);
    EXPECT_FALSE(records[0]->hasConvertedFile);
    EXPECT_TRUE(records[1]->hasConvertedFile);
    EXPECT_TRUE(records[1]->needsQYZCONV);
    EXPECT_TRUE(appl_->callsQYZCONV);
    EXPECT_EQ(records[3]->fileLink, nullptr);
    EXPECT_FALSE(records[3]->usedWithQYZLOC);
    EXPECT_FALSE(records[4]->hasConvertedFile);
    EXPECT_FALSE(records[4]->needsQYZCONV);
}

TEST_F(RecordAnalysis, AlternateLayoutsCopyTheirBaseAndAnalyseItFirst) {
    RecordSpec first{"ALT1", {{"OWN", 5, 9}}};
    first.alternateLayout = true;
    first.baseRecord = "BASE";
    RecordSpec second = first;
    second.name = "ALT2";
    std::vector<Gex_Record*> records =
        define({first, second, {"BASE", {{"X", 5, 2, TypeCHA, 3}, {"Y", 5, 4}}}});
    Gex_Record& alt1 = *records[0];
    Gex_Record& alt2 = *records[1];
    Gex_Record& base = *records[2];
    alt1.analyzeAltSpec();
    alt2.analyzeAltSpec();
    alt1.analyzeAltSpec();  // a second common analysis in the run keeps the copies
    base.analyzeAltSpec();

    EXPECT_TRUE(base.isAltSpecBase);
    EXPECT_EQ(alt1.altSpecRecord, &base);
    for (Gex_Record* alt : {&alt1, &alt2}) {
        const std::vector<Gex_RecordItem*> copies = itemsOf(*alt);
        ASSERT_EQ(copies.size(), 2u);
        EXPECT_EQ(copies[0]->gexName(), "X");
        EXPECT_EQ(copies[1]->gexName(), "Y");
        EXPECT_NE(copies[0], itemsOf(base)[0]);
        EXPECT_EQ(copies[0]->owner(), static_cast<Gex_Symbol*>(alt));
    }

    analyze(alt1, *appl_);
    EXPECT_TRUE(base.isAnalysisDone);
    EXPECT_EQ(itemsOf(base)[0]->indexNumber, 1u);
    EXPECT_EQ(itemsOf(alt1)[0]->indexNumber, 2u);
    EXPECT_EQ(alt1.recordMaxSize, 10u);
}

TEST_F(RecordAnalysis, AnAlternateLayoutOfNoRecordHasNoItems) {
    RecordSpec orphan{"ORPHAN", {{"OWN", 5, 9}}};
    orphan.alternateLayout = true;
    orphan.baseRecord = "NOSUCH";
    Gex_Record& record = one(orphan);
    record.analyzeAltSpec();
    analyze(record, *appl_);
    EXPECT_EQ(record.altSpecRecord, nullptr);
    EXPECT_TRUE(itemsOf(record).empty());
    EXPECT_EQ(record.itemTree, nullptr);
    EXPECT_EQ(record.recordMaxSize, 0u);
}

TEST_F(RecordAnalysis, AlternateLayoutsOfEachOtherEndTheirAnalysis) {
    RecordSpec a{"A", {}};
    a.alternateLayout = true;
    a.baseRecord = "B";
    RecordSpec b{"B", {}};
    b.alternateLayout = true;
    b.baseRecord = "A";
    std::vector<Gex_Record*> records = define({a, b});
    for (Gex_Record* record : records) record->analyzeAltSpec();
    for (Gex_Record* record : records) analyze(*record, *appl_);
    EXPECT_TRUE(records[0]->isAnalysisDone);
    EXPECT_TRUE(records[1]->isAnalysisDone);
}

// The items are placed once; what the record means to an application is decided for each one,
// so a second application of the run has SQL rows too.
TEST_F(RecordAnalysis, TheItemPassRunsOncePerRun) {
    Gex_Record& record = one({"ROW", {{"K", 5, 4, TypeCHA, 2}}, RecSQLROW});
    analyze(record, *appl_);
    Gex_Appl& second = *new Gex_Appl(AString("SECOND"));
    record.forgetEarlierApplication();
    analyze(record, second);
    EXPECT_EQ(Gex_Record::_indexGroups, 1u);
    EXPECT_EQ(record.recordMaxSize, 12u);  // 2 times 4 bytes, and 4 for the row item
    EXPECT_TRUE(appl_->hasSQLRows());
    EXPECT_TRUE(second.hasSQLRows());
}

// A file record that an earlier application's process wrote, and that this application does
// not, is this program's working-storage record; its earlier uses are gone.
TEST_F(RecordAnalysis, AnEarlierApplicationsUsesAreForgotten) {
    Gex_Record& record = one({"SER", {{"K", 5, 4}}, RecSERIAL});
    record.setProcessObject(true);
    record.usedForUpdate = true;
    record.needsQYZCONV = true;
    analyze(record, *appl_);
    EXPECT_EQ(record.recordType, RecSERIAL);
    record.forgetEarlierApplication();
    EXPECT_FALSE(record.isProcessObject);
    EXPECT_FALSE(record.usedForUpdate);
    EXPECT_FALSE(record.needsQYZCONV);
    Gex_Appl& second = *new Gex_Appl(AString("SECOND"));
    analyze(record, second);
    EXPECT_EQ(record.recordType, RecWORKSTOR);
    record.forgetEarlierApplication();
    record.setProcessObject(true);
    analyze(record, *appl_);
    EXPECT_EQ(record.recordType, RecSERIAL);
}

TEST_F(RecordAnalysis, UsesPassOnToTheFileExceptASegmentsSetScan) {
    Gex_File* serialFile = file("SERFILE", FileBSEQ);
    std::vector<Gex_Record*> records = define({{"SEG", {}, RecHDBSEG}, {"SER", {}, RecSERIAL}, {"LONE", {}}});
    Gex_Record& segment = *records[0];
    Gex_Record& serial = *records[1];
    Gex_Record& lone = *records[2];
    segment.file = serialFile;
    segment.usedInSetScan = true;
    segment.passOnUses(*appl_);
    EXPECT_EQ(appl_->scanSwitchCount, 1u);
    EXPECT_FALSE(serialFile->usedInSetScan);

    serial.file = serialFile;
    serial.usedInSetScan = true;
    serial.usedWithQYZLOC = true;
    serial.passOnUses(*appl_);
    EXPECT_TRUE(serialFile->usedInSetScan);
    EXPECT_TRUE(serialFile->usedWithQYZLOC);
    EXPECT_EQ(appl_->scanSwitchCount, 1u);

    lone.usedInSetScan = true;
    lone.usedWithQYZLOC = true;
    lone.passOnUses(*appl_);  // no file: nothing to hand over
}

}  // namespace
