// The profile record of a mapping program and its run-time copybooks: the program's name with
// its "P1" suffix, the generation stamp, the target system, the floating print area (the first
// print-device area of the group, else the whole page, wider with a double-byte device), the
// synchronisation and usage words of RXMDS, and the copybooks each target and form copy.
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
class MapGroupControl : public ::testing::Test {
protected:
    Lines control(const std::string& members, const std::string& target, const Program& program) {
        return lines(run_, members, [](Task_GenMapGroup& task) { task.genMspMapGroupControl(); }, on(target),
                     program);
    }
    ApplWriterRun run_;
};

Lines valued(unsigned column, const std::string& item, const std::string& picture, const std::string& value) {
    return pic(column, item, picture) + Lines{at(40, "VALUE \"" + value + "\".")};
}
Lines floating(unsigned row, unsigned column, unsigned depth, unsigned width, const std::string& comp) {
    Lines lines{at(12, "05  QYZMGS-FLOATING-AREA.")};
    const std::pair<const char*, unsigned> items[] = {{"ST-ROW  ", row}, {"ST-COL  ", column}, {"DEPTH   ", depth},
                                                      {"WIDTH   ", width}};
    for (const auto& [item, value] : items) {
        lines.push_back(at(14, std::string("10  QYZMGC-FLT-AREA-") + item + "PIC S9(4) " + comp));
        lines.push_back(at(42, "VALUE +" + std::to_string(value) + "."));
    }
    return lines;
}
const Lines kTableSwitch{at(12, "05  QYZMGC-TBL-LOADED-SW" + gap(4) + "PIC X(1) VALUE \"N\"."),
                         at(14, "88  QYZMGC-TBL-NOT-LOADED VALUE \"N\"."),
                         at(14, "88  QYZMGC-TBL-LOADED" + gap(5) + "VALUE \"Y\".")};
Lines copies(std::initializer_list<const char*> copybooks) {
    Lines lines;
    for (const char* copybook : copybooks)
        lines.push_back(*copybook == '\0' ? std::string() : at(12, std::string("COPY ") + copybook + "."));
    return lines;
}

// The profile's lines up to the generation stamp, whose values the run's clock gives.
Lines head(const std::string& sync, const std::string& name) {
    return Lines{at(8, "01  QYZMGC-PROFILE " + sync + ".")} + valued(12, "05  FILLER" + gap(18), "PIC X(8)", "UXRAHMGC") +
           valued(12, "05  QYZMGC-PGMNAME" + gap(10), "PIC X(8)", name) + Lines{at(12, "05  QYZMGC-GEN-DATE-TIME.")};
}
// The stamp: eight-digit date and time, the version; then the target system.
void expectStamp(const Lines& lines, std::size_t at_, const std::string& target) {
    ASSERT_GE(lines.size(), at_ + 10);
    EXPECT_EQ(lines[at_], pic(14, "10  QYZMGC-GEN-DATE" + gap(7), "PIC X(8)")[0]);
    EXPECT_EQ(lines[at_ + 2], pic(14, "10  QYZMGC-GEN-TIME" + gap(7), "PIC X(8)")[0]);
    EXPECT_TRUE(std::regex_match(lines[at_ + 1], std::regex(gap(39) + "VALUE \"[0-9]{8}\"\\."))) << lines[at_ + 1];
    EXPECT_TRUE(std::regex_match(lines[at_ + 3], std::regex(gap(39) + "VALUE \"[0-9]{8}\"\\."))) << lines[at_ + 3];
    EXPECT_EQ(lines[at_ + 4], pic(12, "05  QYZMGC-GEN-VERSION" + gap(6), "PIC X(16)")[0]);
    EXPECT_TRUE(std::regex_match(lines[at_ + 5], std::regex(gap(39) + "VALUE (\".{1,16}\"|SPACES)\\.")))
        << lines[at_ + 5];
    EXPECT_EQ(Lines(lines.begin() + static_cast<long>(at_ + 6), lines.begin() + static_cast<long>(at_ + 8)),
              valued(12, "05  QYZMGC-COB-SYS" + gap(10), "PIC X(8)", target));
}
// The lines after the target system.
Lines tail(const Lines& lines, std::size_t from) {
    return from <= lines.size() ? Lines(lines.begin() + static_cast<long>(from), lines.end()) : Lines{};
}
constexpr std::size_t kStampAt = 6;
constexpr std::size_t kAfterStamp = kStampAt + 8;
}  // namespace

TEST_F(MapGroupControl, ABatchFileFormCarriesItsP1NameAndTheFirstPrintArea) {
    const std::string areas =
        R"([{"rows": 10, "cols": 80, "startRow": 5, "startCol": 1, "device": "6812-2"},)"
        R"( {"rows": 50, "cols": 120, "startRow": 3, "startCol": 7, "device": "PRINTER"}])";
    const Lines lines = control(members(printMap("PM", variableField("P", 1, 2, 5)), areas), "HXABATCH",
                                {"PAYGRPP1", MspBatchFile});
    ASSERT_GE(lines.size(), kStampAt);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(kStampAt)), head("SYNCHRONIZED", "PAYGRPP1"))
        << printed(lines);
    expectStamp(lines, kStampAt, "HXABATCH");
    EXPECT_EQ(tail(lines, kAfterStamp),
              floating(3, 7, 50, 120, "COMP") + kTableSwitch +
                  copies({"UXREHERR", "UXRRHMNE", "UXRRHRTS", "UXRRHRRB", "UXRRHWRK", "", "UXRMHMSG", "", "UXRRHMEM",
                          "UXRSHHEX", "UXRSHNUM"}))
        << printed(lines);
}

TEST_F(MapGroupControl, OnRxmdsTheProfileHasNoSynchronisationAndTheOwnCopybooks) {
    const Lines lines = control(members(printMap("PM", variableField("P", 1, 2, 5)), "[]"), "RXMDS",
                                {"PAYGRP", MspGeneral});
    ASSERT_GE(lines.size(), kStampAt);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(kStampAt)), head("", "PAYGRP")) << printed(lines);
    expectStamp(lines, kStampAt, "RXMDS");
    EXPECT_EQ(tail(lines, kAfterStamp),
              floating(1, 1, 66, 132, "COMP-4") + kTableSwitch +
                  copies({"JXVEHERR", "JXVRHMNE", "JXVRHRRB", "JXVRHWRK", "", "JXVMHMSG", "", "JXVSHHEX", "JXVSHNUM"}))
        << printed(lines);
}

TEST_F(MapGroupControl, TheMessageQueueFormCopiesTheQueueBlocksAndTheDateAndMixedServices) {
    // A number with a date format, a mixed QYZMSG.
    const std::string fields = variableField("D", 1, 2, 8, R"(, "numericData": true)",
                                             R"(, "generalEdits": {"dateFormat": "YY/MM/DD"})") +
                               ", " + variableField("QYZMSG", 2, 2, 20, R"(, "mixed": true)");
    // The form, not the target, decides: the message-queue form on a batch target.
    const Lines lines = control(members(printMap("PM", fields)), "HXABATCH", {"PAYGRP", MspMessageQueue});
    EXPECT_EQ(tail(lines, kAfterStamp + 9 + 3),
              copies({"UXRRHHDB", "", "UXREHERR", "UXRRHMNE", "UXRRHRTS", "UXRRHRRB", "UXRRHWRK", "", "UXRMHMSG", "",
                      "UXRRHMEM", "UXR1HMRB", "UXRSHHEX", "UXRSHNUM", "UXRRDTWK", "UXRSHMIX"}))
        << printed(lines);
}

TEST_F(MapGroupControl, WithoutAPrintAreaADoubleByteDeviceWidensThePage) {
    const Lines lines = control(members(map("PM", R"("6841P")", variableField("P", 1, 2, 5)), "[]"), "HXATXMR",
                                {"PAYGRP", MspGeneral});
    // The transaction monitor copies the run-time block in its procedure division.
    EXPECT_EQ(tail(lines, kAfterStamp),
              floating(1, 1, 66, 158, "COMP") + kTableSwitch +
                  copies({"UXREHERR", "UXRRHMNE", "UXRRHRRB", "UXRRHWRK", "", "UXRMHMSG", "", "UXRRHMEM", "UXRSHHEX",
                          "UXRSHNUM"}))
        << printed(lines);
}
