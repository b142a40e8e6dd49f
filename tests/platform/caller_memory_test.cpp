/*
 * Checks reading and writing of records that are known only by 32-bit addresses in an image of
 * bytes. ImageBuilder lays out the records, and take() hands its bytes to a CallerMemory, so a
 * test finishes its layout first. Each access is held against the bounds of the image, and a
 * RecordView on top adds the bounds of its own record. Address 0 stands for null. The last test
 * adds records kept apart from the caller's bytes but read through the same calls.
 */
#include "platform/caller_memory.h"

#include <vector>

#include <gtest/gtest.h>

#include "workbench/reader/image_builder.h"

namespace {
// A small record of the kind the views read: a 32-bit address, a halfword, a byte.
class SampleView : public RecordView {
public:
    // The 8 is the length of the record. It is checked against the image on construction and
    // limits the field reads later on.
    SampleView(const CallerMemory& memory, std::uint32_t address) : RecordView(memory, address, 8, "sample") {}
    AString name() const { return textAt(0, "name"); }
    std::uint16_t code() const { return u16(4, "code"); }
    std::uint8_t flag() const { return u8(6, "flag"); }
    // Four bytes from offset 6 would end at 10, past the record's 8, so this read has to fail even
    // where the image itself goes on.
    std::uint32_t beyond() const { return u32(6, "beyond"); }
};
}  // namespace

TEST(CallerMemory, ReadsLittleEndianFieldsAndTexts) {
    ImageBuilder builder;
    std::uint32_t record = builder.allocate(8);
    std::uint32_t name = builder.addText("PAY01");
    builder.putU32(record, name);
    builder.putU16(record + 4, 0x1234);
    builder.putU8(record + 6, 0xFE);
    std::uint32_t word = builder.allocate(4);
    // The top bit is set, so the same four bytes give a large number through u32 and a negative
    // one through i32.
    builder.putU32(word, 0x89ABCDEF);
    CallerMemory memory(builder.take());

    // Even the first record of a fresh image must not lie at 0, or it could not be told from null.
    EXPECT_NE(record, 0u);
    EXPECT_EQ(memory.u32(record, "record"), name);
    EXPECT_EQ(memory.u16(record + 4, "code"), 0x1234);
    EXPECT_EQ(memory.u8(record + 6, "flag"), 0xFE);
    EXPECT_EQ(memory.u32(word, "word"), 0x89ABCDEFu);
    EXPECT_EQ(memory.i32(word, "word"), static_cast<std::int32_t>(0x89ABCDEF));
    EXPECT_EQ(memory.text(name, "name"), "PAY01");
    // Reads a given number of bytes and, unlike text(), does not look for a terminating zero.
    EXPECT_EQ(memory.bytes(name, 3, "name"), "PAY");

    SampleView view(memory, record);
    EXPECT_EQ(view.name(), "PAY01");
    EXPECT_EQ(view.code(), 0x1234);
    EXPECT_EQ(view.flag(), 0xFE);
}

TEST(CallerMemory, NullAndOutOfImageReadsAreErrors) {
    ImageBuilder builder;
    std::uint32_t record = builder.allocate(8);
    // The size of the image is also the first address outside it, so end - 1 is the last byte that
    // can be read.
    std::uint32_t end = builder.size();
    CallerMemory memory(builder.take());

    EXPECT_THROW(memory.u8(0, "null"), CallerMemoryError);
    EXPECT_THROW(memory.u8(end, "past end"), CallerMemoryError);
    EXPECT_THROW(memory.u16(end - 1, "straddling"), CallerMemoryError);
    EXPECT_THROW(memory.u32(0xFFFFFFFF, "far"), CallerMemoryError);
    // In 32 bits, end - 2 plus 0xFFFFFFFF wraps round to end - 3, which looks like an address
    // inside. The bounds check must not rely on that sum.
    EXPECT_THROW(memory.span(end - 2, 0xFFFFFFFF, "wrapping"), CallerMemoryError);
    // A null view is allowed; reading its fields is not.
    SampleView nullView(memory, 0);
    EXPECT_TRUE(nullView.isNull());
    EXPECT_THROW(nullView.code(), CallerMemoryError);
    // A record that does not fit in the image, and a field outside its record.
    EXPECT_THROW(SampleView(memory, end - 4), CallerMemoryError);
    // The constructor succeeds here, as the record lies inside the image; it is the field read
    // that throws.
    EXPECT_THROW(SampleView(memory, record).beyond(), CallerMemoryError);
    try {
        memory.u32(end, "task request.next");
        // Without this the test would pass if nothing were thrown. The catch then makes sure the
        // message names the field being read.
        FAIL();
    } catch (const CallerMemoryError& e) {
        EXPECT_NE(std::string(e.what()).find("task request.next"), std::string::npos);
    }
}

TEST(CallerMemory, TextWithoutTerminatorIsAnError) {
    ImageBuilder builder;
    std::uint32_t record = builder.allocate(8);
    std::uint32_t tail = builder.addBytes("ABC", 3);  // no NUL before the image ends
    builder.putU32(record, tail);
    CallerMemory memory(builder.take());
    EXPECT_THROW(memory.text(tail, "unterminated"), CallerMemoryError);
    // Building the view and reading the address in it both work. The error comes only when the
    // text behind the address is followed to the end of the image.
    EXPECT_THROW(SampleView(memory, record).name(), CallerMemoryError);
}

TEST(CallerMemory, WritesOnlyInsideTheImage) {
    ImageBuilder builder;
    std::uint32_t word = builder.allocate(4);
    CallerMemory memory(builder.take());
    memory.putU32(word, 0x01020304, "parts table");
    EXPECT_EQ(memory.u32(word, "parts table"), 0x01020304u);
    // The word is the last thing in the image, so a write two bytes into it would put two bytes
    // inside and two beyond the end.
    EXPECT_THROW(memory.putU32(word + 2, 1, "parts table"), CallerMemoryError);
    EXPECT_THROW(memory.putU32(0, 1, "parts table"), CallerMemoryError);
}

TEST(ImageBuilder, AlignsRecordsAndRefusesStrayWrites) {
    ImageBuilder builder;
    // The short text in front can leave the next free place off a multiple of four, which
    // allocate() then has to make up for.
    builder.addText("A");
    std::uint32_t record = builder.allocate(12);
    EXPECT_EQ(record % 4, 0u);
    // A fixed field is exactly as long as asked: eight letters are cut to six here, and the two
    // below are filled up to six with blanks.
    builder.putFixed(record, "ABCDEFGH", 6, ' ');
    builder.putFixed(record + 6, "XY", 6, ' ');
    CallerMemory memory(builder.take());
    EXPECT_EQ(memory.bytes(record, 12, "fixed"), "ABCDEFXY    ");
    ImageBuilder other;
    // The builder reports a stray write as std::out_of_range, not as the CallerMemoryError used
    // for reading. Address 0 is refused here as well.
    EXPECT_THROW(other.putU32(0, 1), std::out_of_range);
    EXPECT_THROW(other.putU8(other.size(), 1), std::out_of_range);
}

TEST(CallerMemory, OwnRecordsAreReadLikeTheCallersAndLeaveItsBytesAlone) {
    ImageBuilder builder;
    const std::uint32_t name = builder.addText("PAY01");
    std::vector<std::uint8_t> bytes = builder.take();
    const std::vector<std::uint8_t> before = bytes;
    // This form is given a pointer and a length instead of the vector, so bytes must stay alive
    // and keep its size as long as memory is used.
    CallerMemory memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));

    // A record of our own pointing at a text of the caller's and at one of our own.
    const std::uint32_t ownText = memory.addOwn("QYZTST", 7);
    // Written byte by byte with the low byte first: 0x34, 0x12 is read back as 0x1234. Only the
    // two low bytes of the address are filled in, which is enough while the image stays below 64
    // KB.
    const std::uint8_t record[8] = {static_cast<std::uint8_t>(name), static_cast<std::uint8_t>(name >> 8), 0, 0,
                                    0x34, 0x12, 0xFE, 0};
    const std::uint32_t own = memory.addOwn(record, sizeof record);
    EXPECT_TRUE(CallerMemory::isOwn(own));
    EXPECT_EQ(own % 4, 0u);
    EXPECT_EQ(memory.text(ownText, "own text"), "QYZTST");
    SampleView view(memory, own);
    EXPECT_EQ(view.name(), "PAY01");
    EXPECT_EQ(view.code(), 0x1234);
    EXPECT_EQ(view.flag(), 0xFE);

    // Reads past the records of our own fail like reads past the image; they are never written.
    EXPECT_THROW(memory.u32(own + 8, "past own"), CallerMemoryError);
    EXPECT_THROW(memory.putU32(own, 1, "own record"), CallerMemoryError);
    // The copy taken at the start proves that neither adding records nor the refused write changed
    // the caller's bytes.
    EXPECT_EQ(bytes, before);
}
