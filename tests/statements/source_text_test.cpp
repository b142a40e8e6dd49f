// Counting and reading the lines of a block's source text in the caller image.
#include "statements/source_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/condition.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "workbench/reader/character_set_layout.h"

namespace {
Module probe("ZQNTSTXT", "T1", kOtherUnits);

// Texts laid out in a run's image whose lead bytes are 0x81-0x9F and 0xE0-0xFC.
class SourceText : public ::testing::Test {
protected:
    SourceText() {
        LaidOutRecord::at(builder_.image, characterSetLayout(), builder_.characterSet)
            .setBytes("leadByteRanges", {0x81, 0x9F, 0xE0, 0xFC});
        control_ = builder_.addControl(dir_.path(), "RUN");
    }
    // A NUL-terminated text; its length is the text's own.
    std::uint32_t text(const std::string& bytes) { return builder_.image.addText(bytes); }
    // Bytes without a NUL after them: the last bytes of the image.
    std::uint32_t lastBytes(const std::string& bytes) {
        return builder_.image.addBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
    const CallerMemory& start() {
        run_.control(builder_, control_, messages_);
        return *CallerMemory::current();
    }
    // Every line up to the end of the text, and one read past it.
    std::vector<std::string> readAll(std::uint32_t address, std::uint32_t length, std::uint32_t& offset) {
        std::vector<std::string> lines;
        const CallerMemory& memory = *CallerMemory::current();
        for (std::uint32_t lineCount = sourceLineCount(memory, address, length); lineCount > 0; --lineCount)
            lines.push_back(getNextMLECLine(probe, memory, address, length, offset).str());
        lines.push_back(getNextMLECLine(probe, memory, address, length, offset).str());
        return lines;
    }

    TempDir dir_;
    RunBuilder builder_;
    MessageCapture messages_;
    RunContext run_;
    std::uint32_t control_ = 0;
};
}  // namespace

TEST_F(SourceText, LineCountIsOnePlusTheLineEnds) {
    struct Case { std::string text; std::uint32_t lines; };
    const std::vector<Case> cases = {
        {"", 1},
        {"A", 1},
        {"A\r\nB\r", 3},   // a final CR starts an (empty) last line
        {"A\rB\rC", 3},
        {"A\nB", 2},       // an LF alone ends a line as a CR does
        {"A\n\rB\r\n\nC", 5},
        {"\x81\n", 2},     // a line end is never a second byte
    };
    std::vector<std::uint32_t> addresses;
    for (const Case& c : cases) addresses.push_back(text(c.text));
    const CallerMemory& memory = start();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(sourceLineCount(memory, addresses[i], 1000), cases[i].lines) << i;
}

TEST_F(SourceText, CarriageReturnWithOrWithoutLineFeedEndsOneLine) {
    const std::uint32_t address = text("MOVE A TO B;\r\nSET X EMPTY;\rCALL P;");
    start();
    std::uint32_t offset = 0;
    EXPECT_EQ(readAll(address, 200, offset),
              (std::vector<std::string>{"MOVE A TO B;", "SET X EMPTY;", "CALL P;", ""}));
    // At the end the offset stays on the NUL and every further read is empty.
    EXPECT_EQ(offset, 34u);
    EXPECT_EQ(getNextMLECLine(probe, *CallerMemory::current(), address, 200, offset), AString());
    EXPECT_EQ(offset, 34u);
}

TEST_F(SourceText, EmptyLinesBetweenLineEnds) {
    const std::uint32_t address = text("A\r\r\nB\r");
    start();
    std::uint32_t offset = 0;
    EXPECT_EQ(readAll(address, 200, offset), (std::vector<std::string>{"A", "", "B", "", ""}));
}

TEST_F(SourceText, ReadingStopsAtTheGivenLengthWithoutANul) {
    const std::uint32_t withNul = text("AB\rCD\rEF");
    const std::uint32_t withoutNul = lastBytes("GH\rIJ");  // nothing after it in the image
    ASSERT_EQ(withoutNul + 5, builder_.image.size());
    const CallerMemory& memory = start();
    std::uint32_t offset = 0;
    EXPECT_EQ(readAll(withoutNul, 5, offset), (std::vector<std::string>{"GH", "IJ", ""}));
    EXPECT_EQ(offset, 5u);
    // A length shorter than the text ends it there; the NUL ends it before a longer one.
    offset = 0;
    EXPECT_EQ(readAll(withNul, 4, offset), (std::vector<std::string>{"AB", "C", ""}));
    EXPECT_EQ(sourceLineCount(memory, withNul, 4), 2u);
    EXPECT_EQ(sourceLineCount(memory, withNul, 3), 2u);
    EXPECT_EQ(sourceLineCount(memory, withNul, 2), 1u);
}

TEST_F(SourceText, EveryLineEndEndsALineEvenAfterADoubleByteFirstByte) {
    // LF alone, LF CR (two line ends), and a CR or an LF where a first byte expects its second
    // byte: no line holds a line end, which would break the comment line it becomes.
    const std::uint32_t plain = text("A\nB\n\rC\r\n\nD");
    const std::uint32_t afterFirstBytes = text("A\x81\rB\x9F\n\rC\x82\x61" "D");
    start();
    std::uint32_t offset = 0;
    EXPECT_EQ(readAll(plain, 100, offset), (std::vector<std::string>{"A", "B", "", "C", "", "D", ""}));
    offset = 0;
    EXPECT_EQ(readAll(afterFirstBytes, 100, offset),
              (std::vector<std::string>{"A\x81", "B\x9F", "", "C\x82\x61" "D", ""}));
}

TEST_F(SourceText, DoubleByteFirstByteAtTheEndIsSevere) {
    struct Case { std::uint32_t address; std::uint32_t length; };
    const std::vector<Case> cases = {
        {text("AB\rC\xE0"), 100},   // before the NUL
        {text("AB\rC\xE0X"), 5},    // before the end of the length
        {lastBytes("AB\rC\x81"), 5},
    };
    start();
    for (const Case& c : cases) {
        std::uint32_t offset = 0;
        EXPECT_EQ(getNextMLECLine(probe, *CallerMemory::current(), c.address, c.length, offset), AString("AB"));
        EXPECT_THROW(getNextMLECLine(probe, *CallerMemory::current(), c.address, c.length, offset), CndSevereError);
    }
    const std::string messages = messages_.raw();
    EXPECT_NE(messages.find("ZQNTSTXT"), std::string::npos);
    EXPECT_NE(messages.find("Invalid DBCS string in getNextMLECLine"), std::string::npos);
}

TEST_F(SourceText, TextOutsideTheImageIsRefused) {
    const std::uint32_t last = lastBytes("AB\rCD");
    const CallerMemory& memory = start();
    const std::uint32_t size = memory.size();
    std::uint32_t offset = 0;
    // An address at or past the end, even with no length, and a text running off the end.
    EXPECT_THROW(sourceLineCount(memory, size, 10), CallerMemoryError);
    EXPECT_THROW(sourceLineCount(memory, size + 100, 0), CallerMemoryError);
    EXPECT_THROW(sourceLineCount(memory, last, 6), CallerMemoryError);
    EXPECT_THROW(sourceLineCount(memory, 0, 10), CallerMemoryError);
    EXPECT_THROW(getNextMLECLine(probe, memory, size, 10, offset), CallerMemoryError);
    EXPECT_THROW(getNextMLECLine(probe, memory, last, 6, offset), CallerMemoryError);
}
