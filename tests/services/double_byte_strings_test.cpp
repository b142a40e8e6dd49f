// Double-byte aware string operations over a character-set record laid out in an image.
#include <gtest/gtest.h>

#include "platform/astring.h"
#include "platform/caller_memory.h"
#include "services/environment.h"
#include "tests/support/laid_out_record.h"
#include "workbench/reader/character_set_layout.h"
#include "workbench/reader/image_builder.h"

namespace {
class DoubleByteStrings : public ::testing::Test {
protected:
    void SetUp() override {
        ImageBuilder builder;
        LaidOutRecord characters(builder, characterSetLayout());
        characters.set("dbcsBlank", 0x4081);  // double-byte blank X'8140'
        characters.setBytes("leadByteRanges", {0x81, 0x9F, 0xE0, 0xFC});
        const std::uint32_t record = characters.address();
        memory_ = std::make_unique<CallerMemory>(builder.take());
        CallerMemory::setCurrent(memory_.get());
        env.setCharacterSet(record);
    }
    void TearDown() override {
        env.setCharacterSet(0);
        CallerMemory::setCurrent(nullptr);
    }
    std::unique_ptr<CallerMemory> memory_;
};
}  // namespace

TEST_F(DoubleByteStrings, CharacterKinds) {
    AString mixed("A\x82\x61" "B");
    EXPECT_TRUE(mixed.includesDBCS());
    EXPECT_EQ(mixed.charType(1), AString::SBCS);
    EXPECT_EQ(mixed.charType(2), AString::DBCS1st);
    EXPECT_EQ(mixed.charType(3), AString::DBCS2nd);
    EXPECT_EQ(mixed.charType(4), AString::SBCS);
    EXPECT_FALSE(AString("ABC").includesDBCS());
    // A second byte that is a lead byte too, and a lead byte cut off at the end.
    AString pairs("\x82\x81\x81\x40" "C\x81");
    EXPECT_EQ(pairs.charType(2), AString::DBCS2nd);
    EXPECT_EQ(pairs.charType(3), AString::DBCS1st);
    EXPECT_EQ(pairs.charType(5), AString::SBCS);
    EXPECT_EQ(pairs.charType(6), AString::DBCS1st);
    EXPECT_FALSE(AString("C\x81").includesDBCS());  // no whole double-byte character
}

TEST_F(DoubleByteStrings, PaddingWithBlanksUsesTheDoubleByteBlank) {
    AString text("\x82\x61\x82\x62");
    // Three positions missing: one double-byte blank and a single-byte blank, since the first
    // byte of another would start a character without its second byte.
    EXPECT_EQ(text.subString(1, 7), AString("\x82\x61\x82\x62\x81\x40 "));
    EXPECT_EQ(text.subString(3, 4), AString("\x82\x62\x81\x40"));
    // Any other pad character pads byte by byte.
    EXPECT_EQ(text.subString(1, 6, '*'), AString("\x82\x61\x82\x62**"));
    // Enough characters: a plain sub-string.
    EXPECT_EQ(text.subString(1, 2), AString("\x82\x61"));
    EXPECT_EQ(AString("AB").subString(1, 4), "AB  ");
}

TEST_F(DoubleByteStrings, LeadBytesAndFixedCharacters) {
    EXPECT_TRUE(env.isDBCSEnvironment());
    for (unsigned b : {0x81u, 0x9Fu, 0xE0u, 0xFCu}) EXPECT_TRUE(env.isDBCSChar(static_cast<unsigned char>(b))) << b;
    for (unsigned b : {0x80u, 0xA0u, 0xDFu, 0xFDu, 0x00u}) EXPECT_FALSE(env.isDBCSChar(static_cast<unsigned char>(b))) << b;
    EXPECT_EQ(env.DbcsBlank(), 0x4081);  // first byte in the low-order position
    EXPECT_EQ(Environment::asBytes(env.DbcsBlank()), AString("\x81\x40"));
}

TEST_F(DoubleByteStrings, UpperCaseKeepsDoubleBytePairs) {
    // The second byte of a pair may look like a lower-case letter; it stays as it is.
    AString mixed("ab\x82" "a" "cd\x82");
    env.upperCase(mixed);
    EXPECT_EQ(mixed, AString("AB\x82" "a" "CD\x82"));  // a lead byte at the end ends the walk
    AString plain("abc");
    env.upperCase(plain);
    EXPECT_EQ(plain, "ABC");
}

TEST(DoubleByteEnvironment, NoRangesMeansNoDoubleByteCharacters) {
    ImageBuilder builder;
    LaidOutRecord characters(builder, characterSetLayout());
    characters.set("dbcsAsterisk", 0x5C81);  // the bytes 0x81 0x5C
    const std::uint32_t record = characters.address();
    CallerMemory memory(builder.take());
    CallerMemory::setCurrent(&memory);
    env.setCharacterSet(record);
    EXPECT_FALSE(env.isDBCSEnvironment());
    for (unsigned b = 0; b < 256; ++b) EXPECT_FALSE(env.isDBCSChar(static_cast<unsigned char>(b)));
    EXPECT_EQ(env.DbcsAsterik(), 0x5C81);
    AString text("a\x82" "b");
    env.upperCase(text);
    EXPECT_EQ(text, "A\x82" "B");
    env.setCharacterSet(0);
    CallerMemory::setCurrent(nullptr);
}
