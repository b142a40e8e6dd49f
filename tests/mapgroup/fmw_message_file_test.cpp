// The FMW message file of the run's language and the message field of a page that cannot show
// its map.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/mapgroup/fmw_source_run.h"
#include "tests/support/temp_dir.h"

using namespace fmw_run;

namespace {

// Two maps, the terminal one not laid out for the printer: the printer's entry shows message
// 0142 on the terminal map's page and message 0145 on its error page.
const std::string kMaps =
    map("TERM", R"("6812-2")", hiddenRoom()) + ", " + map("PRT", R"("PRINTER")", "");
// The text is left open at its end, so a test can append further control fields, beginning with a
// comma.
const std::string kDevices = devices(device("6812-2", "TYPE=(6812,2)") + ", " + device("PRINTER", "TYPE=(6811,1)"));

// Binary mode keeps each line end a single byte on every platform, which matters where line
// lengths are tested. The stream closes on return, so the file is complete before a run reads it.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace

// Characters 5 to 8 of a line hold the message number; the four before them are free and are shown
// with the rest. Of the two lines for 0145 the first is used.
TEST(FmwMessageFile, FirstMatchingLineWinsWholeAndTrimmedWithItsInserts) {
    TempDir dir;
    // For 0142, %01 is the map and %02 the group; %01 stands twice and is replaced twice. For
    // 0145, %01 is the group and %02 has no value, so it vanishes. The trailing blanks of the
    // first line are not shown.
    writeFile(dir.path() + "/ZQN2FMWE.DSC",
              "XXXX0142 %01 (%01) of %02   \n"
              "UXR00145 Group %01 first%02\n"
              "ABCD0145 Group %01 second\n");
    const Written written = source(members(kMaps), kDevices + R"(, "targetNLS": "ENU")", kTarget, dir.path());
    const std::vector<std::string> lines = written.lines;
    EXPECT_TRUE(has(lines, statement("DFLD 'XXXX0142 TERM (TERM) of PAYGRP',POS=(1,2)")))
        << map_group_run::printed(lines);
    EXPECT_EQ(count(lines, statement("DFLD 'UXR00145 Group PAYGRP first',POS=(1,2)")), 2u) << map_group_run::printed(lines);
}

// Each case spoils the file in one way, and each must give message 62 exactly once. In the second
// case the long line stands before the one for 0145, so it is met on the way there.
TEST(FmwMessageFile, SevereWhenMissingTooLongOrWithoutTheMessage) {
    struct Case {
        const char* what;
        std::string content;  // none: no file
        std::string message;
    };
    const Case cases[] = {
        {"no file", "", "ZQNMPFMW: Cannot find FMW message file: ZQN2FMWE.DSC"},
        {"a line of 120 characters", "UXR00142 x\n" + std::string(120, 'L') + "\nUXR00145 y\n", "Line 2 of FMW message file "},
        {"no line of the message", "UXR00142 only\n", "ZQNMPFMW: Cannot find message in FMW message file"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that a file written for one case cannot be found by the
        // next.
        TempDir dir;
        if (!c.content.empty()) writeFile(dir.path() + "/ZQN2FMWE.DSC", c.content);
        const Written written = source(members(kMaps), kDevices + R"(, "targetNLS": "ENU")", kTarget, dir.path());
        EXPECT_EQ(reported(written.messages, 62, {c.message}), 1u) << c.what << "\n" << written.messages;
    }
}

// The longest line accepted: 9 characters of "UXR00142 " and 110 letters make 119, one less than
// the length refused above. Finding the 0145 text shows that reading went on past it.
TEST(FmwMessageFile, ALineOf119CharactersIsRead) {
    TempDir dir;
    const std::string longest = "UXR00142 " + std::string(110, 'M');
    writeFile(dir.path() + "/ZQN2FMWE.DSC", longest + "\nUXR00145 last line\n");
    const Written written = source(members(kMaps), kDevices + R"(, "targetNLS": "ENU")", kTarget, dir.path());
    EXPECT_TRUE(has(written.lines, statement("DFLD 'UXR00145 last line',POS=(1,2)"))) << written.messages;
}

// Holds the shipped files to the rules the reader enforces: no line over 119 characters, and a
// line for each of the two messages.
TEST(FmwMessageFile, OneFileShippedPerLanguageWithBothMessages) {
    for (const char letter : {'W', 'G', 'E', 'S', 'J', 'K', 'P', 'C', 'U'}) {
        const std::string path = shippedResources() + "/ZQN2FMW" + letter + ".DSC";
        const std::vector<std::string> lines = fileLines(path);
        bool has0142 = false, has0145 = false;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 119u) << path;
            // Once found, a message stays found, whatever lines follow it.
            has0142 = has0142 || line.substr(4, 4) == "0142";
            has0145 = has0145 || line.substr(4, 4) == "0145";
        }
        EXPECT_TRUE(has0142 && has0145) << path;
    }
}

TEST(FmwMessageFile, TheLanguageLetterNamesTheFile) {
    // targetNLS 2 (DEU) reads ZQN2FMWG.DSC: only that file is in the folder.
    TempDir dir;
    writeFile(dir.path() + "/ZQN2FMWG.DSC", "UXR00142 G %01\nUXR00145 G %01\n");
    const Written written = source(members(kMaps), kDevices + R"(, "targetNLS": "DEU")", kTarget, dir.path());
    EXPECT_TRUE(has(written.lines, statement("DFLD 'UXR00145 G PAYGRP',POS=(1,2)"))) << written.messages;
}
