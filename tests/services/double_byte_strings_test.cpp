// Double-byte aware string operations over a character-set record laid out in an image.
#include <gtest/gtest.h>

#include "platform/astring.h"
#include "platform/caller_memory.h"
#include "services/environment.h"
#include "workbench/image_builder.h"

namespace {
class DoubleByteStrings : public ::testing::Test {
protected:
    void SetUp() override {
        ImageBuilder builder;
        std::uint32_t record = builder.allocate(CharacterSetView::kSize);
        builder.putU8(record + 8, 0x81);   // double-byte blank X'8140'
        builder.putU8(record + 9, 0x40);
        const unsigned char ranges[] = {0x81, 0x9F, 0xE0, 0xFC};
        builder.putBytes(record + 10, ranges, sizeof ranges);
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
}

TEST_F(DoubleByteStrings, PaddingWithBlanksUsesTheDoubleByteBlank) {
    AString text("\x82\x61\x82\x62");
    // Three positions missing: one double-byte blank and the first byte of another.
    EXPECT_EQ(text.subString(1, 7), AString("\x82\x61\x82\x62\x81\x40\x81"));
    EXPECT_EQ(text.subString(3, 4), AString("\x82\x62\x81\x40"));
    // Any other pad character pads byte by byte.
    EXPECT_EQ(text.subString(1, 6, '*'), AString("\x82\x61\x82\x62**"));
    // Enough characters: a plain sub-string.
    EXPECT_EQ(text.subString(1, 2), AString("\x82\x61"));
    EXPECT_EQ(AString("AB").subString(1, 4), "AB  ");
}
