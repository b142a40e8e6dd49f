/*
 * Checks three pieces that take output in arbitrary chunks: a converter of line ends, a decoder of
 * fixed-size progress records and a reader that empties a pipe on its own thread. The first two
 * are fed input cut in mid-unit, so each has to carry the unfinished part over to the next call.
 */
#include "workbench/zqngen/run_output.h"

#include <unistd.h>

#include <gtest/gtest.h>

TEST(LineEndConverter, TurnsCarriageReturnLineFeedIntoLineFeedAcrossChunks) {
    LineEndConverter converter;
    std::string out;
    out += converter.feed("0ZQN0062S first\r");
    // The leading LF completes the CR that ended the chunk before, so the pair gives one LF. The
    // CRs before b and x have no LF after them and stay.
    out += converter.feed("\n0second\r\n0a\rb\r");
    out += converter.feed("x");
    out += converter.finish();
    EXPECT_EQ(out, "0ZQN0062S first\n0second\n0a\rb\rx");

    LineEndConverter trailing;
    EXPECT_EQ(trailing.feed("end\r"), "end");
    EXPECT_EQ(trailing.finish(), "\r");
}

TEST(ProgressDecoder, GivesOneLinePerFiveByteRecordEvenWhenSplit) {
    // The length is given because the records hold zero bytes, at which a plain C string would
    // end.
    const std::string records("\x34\x39\x30\x00\x00"  // 52, thread 0x3039 = 12345
                              "\x35\x01\x00\x00\x00"  // 53, phase 1
                              "\x35\x02\x00\x00\x00"
                              "\x35\x03\x00\x00\x00"
                              "\x35\x04\x00\x00\x00",
                              25);
    ProgressDecoder decoder;
    // Seven bytes are one whole record and two bytes of the next.
    std::vector<std::string> lines = decoder.feed(records.substr(0, 7));
    for (const std::string& line : decoder.feed(records.substr(7))) lines.push_back(line);

    const std::vector<std::string> expected = {
        "progress: run started on thread 12345",
        "progress: phase 1: started",
        "progress: phase 2: accepting the task requests",
        "progress: phase 3: running the tasks",
        "progress: phase 4: finished",
    };
    EXPECT_EQ(lines, expected);
}

TEST(HandleReader, DrainsEverythingWrittenBeforeFinish) {
    std::string received;
    HandleReader reader([&](std::string_view chunk) { received.append(chunk); });
    // More than a pipe holds, so the writer depends on the reader's thread to go on.
    const std::string block(256 * 1024, 'x');
    std::string_view rest(block);
    while (!rest.empty()) {
        ssize_t written = write(reader.writeHandle(), rest.data(), rest.size());
        ASSERT_GT(written, 0);
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // The callback fills received from the reader's thread, so its size is read only after finish.
    reader.finish();
    EXPECT_EQ(received.size(), block.size());
}
