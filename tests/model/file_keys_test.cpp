/*
 * Checks that a file key takes its place and length from the key item of its record, and its name
 * suffix from its key number. The tests define records through the shared run fixture, set the key
 * item by hand where one is wanted, and build the FileKey on the record. A new key has number 0,
 * the primary; alternates get theirs by assignment. A key may be built on a record without a key
 * item, but asking for its offset is then a severe error.
 */
#include "model/file_keys.h"

#include <vector>

#include <gtest/gtest.h>

#include "model/record_items.h"
#include "model/records.h"
#include "tests/model/record_fixture.h"

namespace {
using FileKeys = RecordRun;
}  // namespace

TEST_F(FileKeys, AKeyLiesWhereItsRecordsKeyItemLies) {
    std::vector<Gex_Record*> records = define({
        {"CUSTREC", {{"CUSTNO", 5, 6}, {"NAME", 5, 30}}, RecINDEXED},
        {"CUSTALT", {{"PREFIX", 5, 4}, {"ALTKEY", 5, 10}}, RecINDEXED},
    });
    Gex_Record& primaryRecord = *records[0];
    primaryRecord.keyItem = primaryRecord.findItem("CUSTNO");
    Gex_Record& alternateRecord = *records[1];
    alternateRecord.keyItem = alternateRecord.findItem("ALTKEY");
    // Set by hand to the 4 bytes that PREFIX takes up before ALTKEY.
    alternateRecord.keyItem->offset = 4;

    FileKey primary(&primaryRecord);
    EXPECT_EQ(primary.record, &primaryRecord);
    EXPECT_EQ(primary.keyItem, primaryRecord.keyItem);
    EXPECT_EQ(primary.keyNumber, 0u);
    EXPECT_EQ(primary.offset(), 0u);  // a key that begins the record
    EXPECT_EQ(primary.length(), 6u);

    FileKey alternate(&alternateRecord);
    alternate.keyNumber = 1;
    EXPECT_EQ(alternate.offset(), 4u);
    EXPECT_EQ(alternate.length(), 10u);
}

TEST_F(FileKeys, KeysOfDifferentRecordsAgreeByOffsetAndLength) {
    std::vector<Gex_Record*> records = define({
        {"ONE", {{"KEYA", 5, 8}}, RecINDEXED},
        {"TWO", {{"KEYB", 5, 8}}, RecINDEXED},
    });
    // The key item must be set before the FileKey is built, because the key takes it over from the
    // record.
    for (Gex_Record* record : records) record->keyItem = itemsOf(*record)[0];
    FileKey one(records[0]), two(records[1]);
    EXPECT_NE(one.keyItem->gexName(), two.keyItem->gexName());
    EXPECT_EQ(one.offset(), two.offset());
    EXPECT_EQ(one.length(), two.length());
}

TEST_F(FileKeys, TheSuffixOfTheKeyBuffers) {
    Gex_Record& record = *define({{"REC", {{"KEY", 5, 4}}, RecINDEXED}})[0];
    FileKey key(&record);
    // Number 0 gives KEY, any other number n gives ALT followed by n without padding, so 10 gives
    // ALT10.
    const struct { std::uint32_t number; const char* suffix; } cases[] = {{0, "KEY"}, {1, "ALT1"}, {10, "ALT10"}};
    for (const auto& c : cases) {
        key.keyNumber = c.number;
        EXPECT_EQ(key.cobolSuffix(), c.suffix) << c.number;
    }
}

TEST_F(FileKeys, AKeyWithoutKeyItemIsReported) {
    Gex_Record& record = *define({{"NOKEY", {}, RecINDEXED}})[0];
    FileKey key(&record);
    // Building the key and asking for its suffix work without a key item, as the suffix needs the
    // number alone.
    EXPECT_EQ(key.keyItem, nullptr);
    EXPECT_EQ(key.cobolSuffix(), "KEY");
    EXPECT_THROW(key.offset(), CndSevereError);
    EXPECT_NE(messages_.raw().find("62, ZQNMBFKY No key item for the file key of record NOKEY"), std::string::npos)
        << messages_.raw();
}
