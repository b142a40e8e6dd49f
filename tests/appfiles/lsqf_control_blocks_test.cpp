// The control blocks of LSQF files: one shared block per PCB with used LSQF files, then the block
// of each such file with its 8-character values, and none for the print file or unused files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appfiles/pcb_file_definitions.h"

using namespace file_definitions;
using namespace pcb_file_definitions;

namespace {
// Compares the COBOL control blocks that genLSQF_FCB writes for LSQF files with blocks built here
// as text. Each test describes an application in a PcbDefinition, hands it to ApplWriterRun with
// kBlocks as the writer and gets the written lines back. sharedBlock and fileBlock build the
// expected text, and twoFilesOnOnePcb supplies the definition that two of the tests start from.
// Position counts as well as content, so indexOf gives the place of a block in the output, which
// has a meaning only once the block is known to be there.
const ApplWriterRun::Writer kBlocks = [](Task_GenAppl& task) { task.genLSQF_FCB(); };

Lines commentBlock(const std::string& text) { return {separator(), "      * " + text, separator()}; }

// The shared block of PCB n, as the layout of the shared block gives it.
Lines sharedBlock(const std::string& n) {
    // The PCB number stands unpadded right before LSQF: "3" gives QYZFILEX-3LSQF and "10" gives
    // QYZFILEX-10LSQF.
    const std::string x = "QYZFILEX-" + n + "LSQF";
    // Values stand only at the level 88 conditions here, not at the data items. CLOSED accepts
    // LOW-VALUES besides "C ", so a status of binary zeros also tests as closed. The positions are
    // part of the expected text: USE-COUNT stands at 12 and the other level 05 items at 14, and
    // evening them out would change what is compared.
    return commentBlock("Shared LSQF control block of PCB " + n) + Lines{at(8, "01  " + x + "-CONTROL SYNCHRONIZED EXTERNAL."),
                                                                         at(12, "02  " + x + "-COMMON.")} +
           pic(14, "05  QYZXLQ-ID" + gap(13), "PIC X(8).") + pic(14, "05  " + x + "-NAME ", "PIC X(8).") +
           pic(14, "05  " + x + "-PROGRAM ", "PIC X(8).") + Lines{at(14, "05  " + x + "-ATTRIBUTES.")} +
           pic(16, "10  " + x + "-PCB ", "PIC X(8).") + pic(16, "10  " + x + "-RECFM ", "PIC X(1).") +
           pic(18, "88  " + x + "-FIXED ", "VALUE \"F\".") + pic(18, "88  " + x + "-VARIABLE ", "VALUE \"V\".") +
           pic(16, "10  FILLER" + gap(14), "PIC X(3).") + pic(16, "10  " + x + "-LRECL ", "PIC S9(8) COMP.") +
           pic(14, "05  " + x + "-OPEN-STATUS ", "PIC X(2).") + pic(16, "88  " + x + "-OPEN ", "VALUES ARE") +
           Lines{at(45, "\"I \""), at(45, "\"EX\".")} + pic(16, "88  " + x + "-INPUT  ", "VALUE \"I \".") +
           pic(16, "88  " + x + "-EXTEND ", "VALUE \"EX\".") + pic(16, "88  " + x + "-CLOSED ", "VALUES ARE") +
           Lines{at(45, "\"C \" LOW-VALUES."), at(12, "02  " + x + "-EXT.")} +
           pic(14, "05  " + x + "-OPEN-ID ", "PIC S9(9) COMP.") + pic(12, "05  " + x + "-USE-COUNT ", "PIC S9(4) COMP.") +
           pic(14, "05  " + x + "-CURRENT ", "PIC X(18).") + pic(14, "05  " + x + "-REQUEST ", "PIC X(8).");
}

// The block of file f on PCB n, up to its open-id; `name`, `pcb` are the 8-character values.
Lines fileBlock(const std::string& f, const std::string& name, const std::string& pcb, const std::string& recfm,
                const std::string& lrecl) {
    const std::string q = "QYZFILE-" + f;
    // In contrast to the shared block, the data items carry starting values: the status "C " and
    // the open-id -1, so a file begins closed. The texts in `name` and `pcb` go between the quotes
    // unchanged and must arrive padded with blanks, while `f` becomes part of the data names and
    // must not be padded.
    return commentBlock("LSQF control block of file " + f) +
           Lines{at(8, "01  " + q + "-CONTROL SYNCHRONIZED."), at(12, "02  " + q + "-COMMON.")} +
           pic(14, "05  QYZFLQ-ID" + gap(10), "PIC X(8) VALUE \"UXRAHFLQ\".") + pic(14, "05  " + q + "-NAME ", "PIC X(8)") +
           pic(30, "", "VALUE \"" + name + "\".") + pic(14, "05  " + q + "-PROGRAM ", "PIC X(8)") +
           pic(30, "", "VALUE \"PAYROLL \".") + Lines{at(14, "05  " + q + "-ATTRIBUTES.")} +
           pic(16, "10  " + q + "-PCB ", "PIC X(8)") + pic(30, "", "VALUE \"" + pcb + "\".") +
           pic(16, "10  " + q + "-RECFM ", "PIC X(1)") + pic(40, "", "VALUE \"" + recfm + "\".") +
           pic(18, "88  " + q + "-FIXED ", "VALUE \"F\".") + pic(18, "88  " + q + "-VARIABLE ", "VALUE \"V\".") +
           pic(16, "10  FILLER" + gap(14), "PIC X(3) VALUE SPACES.") + pic(15, "10  " + q + "-LRECL ", "PIC S9(8) COMP") +
           pic(37, "", "VALUE " + lrecl + ".") + pic(14, "05  " + q + "-OPEN-STATUS ", "PIC X(2)") +
           pic(37, "", "VALUE \"C \".") + pic(16, "88  " + q + "-OPEN ", "VALUES ARE") +
           Lines{at(45, "\"I \""), at(45, "\"EX\".")} + pic(16, "88  " + q + "-INPUT  ", "VALUE \"I \".") +
           pic(16, "88  " + q + "-EXTEND ", "VALUE \"EX\".") + pic(16, "88  " + q + "-CLOSED ", "VALUE \"C \".") +
           Lines{at(12, "02  " + q + "-END-COMMON.")} + pic(13, "05  " + q + "-OPEN-ID ", "PIC S9(9) COMP") +
           pic(43, "", "VALUE -1.");
}

// The files LOGA (PCB 3, 30 bytes) and LOGB (PCB 3, a record of 12 and one of 25 bytes
// with a length item), a file on PCB 4 that no process uses, and the print file.
PcbDefinition twoFilesOnOnePcb() {
    PcbDefinition d;
    d.files = {onPcb("LOGA", "LSQF", 3), onPcb("LOGB", "LSQF", 3), onPcb("LOGC", "LSQF", 4),
               onPcb("QYZPRINT", "LSQF", 3)};
    // LOGB mixes a plain record with one that names B2LEN as its length item. The expected block
    // is therefore variable, with the longer record as its length: 4 + 21 = 25 rather than 12.
    d.records = fileRecord("RECA", "LOGA", item("ADATA", 30)) + ", " + fileRecord("RECB1", "LOGB", item("B1DATA", 12)) +
                ", " + fileRecord("RECB2", "LOGB", item("B2LEN", 4, "BIN") + ", " + item("B2DATA", 21),
                                  R"("varLengthItemName": "B2LEN", )") +
                ", " + fileRecord("RECC", "LOGC", item("CDATA", 8)) + ", " + fileRecord("PRTREC", "QYZPRINT", item("PDATA", 8));
    // These processes decide which files count as used. LOGA is reached through RECA and LOGB
    // through both of its records, while RECC has no process. ADDP does use the print file, so the
    // absence of its block is not due to lack of use.
    d.readers = {{"ADDA", "RECA", "ADD"}, {"READB1", "RECB1"}, {"READB2", "RECB2"}, {"ADDP", "PRTREC", "ADD"}};
    return d;
}

// A block that does not occur gives lines.size() instead of an error, because std::search then
// returns the end. An empty block gives 0.
size_t indexOf(const Lines& lines, const Lines& block) {
    return static_cast<size_t>(std::search(lines.begin(), lines.end(), block.begin(), block.end()) - lines.begin());
}
}  // namespace

TEST(LsqfControlBlocks, APcbWithUsedFilesGetsOneSharedBlockBeforeTheBlocksOfItsFiles) {
    ApplWriterRun run;
    const PcbDefinition d = twoFilesOnOnePcb();
    const Lines lines = run.lines(pcbMembers(d), kBlocks, pcbOptions(d));
    const Lines shared = sharedBlock("3");
    const Lines loga = fileBlock("LOGA", "LOGA    ", "PCB-3   ", "F", "30");
    const Lines logb = fileBlock("LOGB", "LOGB    ", "PCB-3   ", "V", "25");
    // These three checks end the test on failure, since the index checks below would otherwise
    // work with the line count as a position and lines.at would throw.
    ASSERT_TRUE(containsBlock(lines, shared)) << ::testing::PrintToString(lines);
    ASSERT_TRUE(containsBlock(lines, loga)) << ::testing::PrintToString(lines);
    ASSERT_TRUE(containsBlock(lines, logb)) << ::testing::PrintToString(lines);
    // The shared block opens the output, and the block of LOGA starts on the very next line after
    // it.
    EXPECT_EQ(indexOf(lines, shared), 0u);
    EXPECT_EQ(indexOf(lines, loga), shared.size());
    // Each file block is followed by the file's status area.
    EXPECT_EQ(lines.at(indexOf(lines, loga) + loga.size()).rfind(at(12, "02  QYZSTA-LOGA-RC"), 0), 0u);
    // Only the order is compared, as the status area of LOGA lies between the two file blocks.
    EXPECT_LT(indexOf(lines, loga), indexOf(lines, logb));
    // One shared block only, and nothing for the unused file or the print file.
    size_t sharedBlocks = 0;
    for (const std::string& line : lines) {
        // The text occurs once in a shared block, in its 01 line, and not in a file block, whose
        // 01 line ends after SYNCHRONIZED.
        if (line.find("SYNCHRONIZED EXTERNAL") != std::string::npos) ++sharedBlocks;
        EXPECT_EQ(line.find("LOGC"), std::string::npos) << line;
        EXPECT_EQ(line.find("QYZPRINT"), std::string::npos) << line;
        // A shared block for PCB 4 would show up through names such as QYZFILEX-4LSQF.
        EXPECT_EQ(line.find("4LSQF"), std::string::npos) << line;
    }
    EXPECT_EQ(sharedBlocks, 1u);
}

TEST(LsqfControlBlocks, ValuesAreEightCharactersAndQuotesInNamesAreDoubled) {
    ApplWriterRun run;
    PcbDefinition d;
    // Nine TP PCBs come first, so the LSQF PCB is number 10. Its value "PCB-10  " keeps two blanks
    // where "PCB-3   " has three, and the file name of eight characters needs none.
    d.pcbTypes = {"TP", "TP", "TP", "TP", "TP", "TP", "TP", "TP", "TP", "LSQF"};
    d.files = {onPcb("LOGFILE1", "LSQF", 10)};
    d.records = fileRecord("RECA", "LOGFILE1", item("ADATA", 1234));
    d.readers = {{"READA", "RECA"}};
    const Lines lines = run.lines(pcbMembers(d), kBlocks, pcbOptions(d));
    EXPECT_TRUE(containsBlock(lines, sharedBlock("10"))) << ::testing::PrintToString(lines);
    EXPECT_TRUE(containsBlock(lines, fileBlock("LOGFILE1", "LOGFILE1", "PCB-10  ", "F", "1234")))
        << ::testing::PrintToString(lines);
}

TEST(LsqfControlBlocks, AnApplicationThatUsesOnlyThePrintFileGetsNone) {
    ApplWriterRun run;
    PcbDefinition noFile = twoFilesOnOnePcb();
    // Files and records stay defined; replacing the processes is enough to leave LOGA and LOGB
    // unused. The shared block of PCB 3 must then go too, although the print file lies on that PCB
    // and is still in use.
    noFile.readers = {{"ADDP", "PRTREC", "ADD"}};
    EXPECT_EQ(run.lines(pcbMembers(noFile), kBlocks, pcbOptions(noFile)), (Lines{}));
}
