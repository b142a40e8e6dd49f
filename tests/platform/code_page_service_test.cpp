/*
 * Checks the lookup of conversion tables by name and the conversion of fields through them.
 * findConversionTable gives the table behind a name, or null, and convertField takes the same
 * names and rewrites the caller's bytes in place. The tests therefore judge a conversion by its
 * bool result and by what the field holds afterwards.
 */
#include "platform/code_page_service.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const char* const kTableNames[] = {"ZQNCVENU", "ZQNCVENP", "ZQNCVPTB", "ZQNCVDEU", "ZQNCVDES", "ZQNCVESP",
                                   "ZQNCVJPN", "ZQNCVJPK", "ZQNCVKOR", "ZQNCVCHS", "ZQNCVCHT"};
}

TEST(CodePageService, EmptyNameIsTheDefaultTable) {
    const ConversionTable* table = findConversionTable("");
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->workstation, "IBM437");
    EXPECT_STREQ(table->host, "IBM037");
    EXPECT_FALSE(table->doubleByte);
}

// The lookups are compared as pointers: two spellings of one name must give the very same table. A
// ninth character is ignored and case does not count, but a seven-character name matches nothing.
TEST(CodePageService, NamesCountToTheirEighthCharacter) {
    EXPECT_EQ(findConversionTable("ZQNCVJPNX"), findConversionTable("ZQNCVJPN"));
    EXPECT_EQ(findConversionTable("zqncvjpn"), findConversionTable("ZQNCVJPN"));
    EXPECT_EQ(findConversionTable("ZQNCVJP"), nullptr);
    EXPECT_EQ(findConversionTable("NOSUCHTB"), nullptr);
}

TEST(CodePageService, EveryTableConvertsBothWays) {
    for (const char* name : kTableNames) {
        const ConversionTable* table = findConversionTable(name);
        ASSERT_NE(table, nullptr) << name;
        std::string field = "AZ09 ";
        ASSERT_TRUE(convertField(name, kToTarget, kSingleByteField, field.data(), field.size())) << name;
        // 'A' is X'C1' in the host code, so this shows that the first call changed the field; two
        // calls that did nothing would pass the round trip below.
        EXPECT_EQ(field.substr(0, 1), "\xC1") << name;
        ASSERT_TRUE(convertField(name, kToWorkstation, kSingleByteField, field.data(), field.size())) << name;
        EXPECT_EQ(field, "AZ09 ") << name;
        if (!table->doubleByte) continue;
        // The double-byte letter Y of the host code and back.
        std::string letter = "\x42\xE8";
        ASSERT_TRUE(convertField(name, kToWorkstation, kDoubleByteField, letter.data(), 2)) << name;
        EXPECT_NE(letter, "\x42\xE8") << name;
        ASSERT_TRUE(convertField(name, kToTarget, kDoubleByteField, letter.data(), 2)) << name;
        EXPECT_EQ(letter, "\x42\xE8") << name;
    }
}

TEST(CodePageService, FailuresLeaveTheFieldUnchanged) {
    std::string field = "\x42\xE8";
    // This table has no double-byte side, so even a whole pair is refused.
    EXPECT_FALSE(convertField("ZQNCVENU", kToWorkstation, kDoubleByteField, field.data(), 2));
    EXPECT_FALSE(convertField("NOSUCHTB", kToTarget, kSingleByteField, field.data(), 2));
    std::string odd = "\x82\x78\x82";  // half a character
    EXPECT_FALSE(convertField("ZQNCVJPN", kToTarget, kDoubleByteField, odd.data(), 3));
    std::string single = "A";  // single-byte text is no double-byte field
    EXPECT_FALSE(convertField("ZQNCVJPN", kToTarget, kDoubleByteField, single.data(), 1));
    EXPECT_EQ(field, "\x42\xE8");
    EXPECT_EQ(odd, "\x82\x78\x82");
}
