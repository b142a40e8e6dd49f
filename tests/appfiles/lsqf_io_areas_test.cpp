// The I/O areas of LSQF records: which records get one, the length word of fixed and variable
// records and the length prefix that only a variable record has.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appfiles/pcb_file_definitions.h"

using namespace file_definitions;
using namespace pcb_file_definitions;

namespace {
const ApplWriterRun::Writer kAreas = [](Task_GenAppl& task) { task.genLSQF_Definition(); };

// The head of the area of record r, 4GL name g, with its length word's value.
Lines areaHead(const std::string& r, const std::string& g, const std::string& ll, bool variable) {
    Lines lines = Lines{separator(), "      * LSQF I/O area of record " + g, separator(), at(8, "01  QYZLSQ-" + r + "-GP."),
                        at(12, "02  QYZLSQ-ID" + gap(15) + "PIC X(08)"), at(40, "VALUE \"UXRASGGR\".")} +
                  pic(12, "02  QYZLSQ-" + r + "-LL ", "PIC S9(8) COMP") + pic(21, "", "VALUE +" + ll + ".") +
                  pic(12, "02  FILLER ", "PIC X(18)") + pic(21, "", "VALUE \"" + g + "\".");
    if (variable) lines = lines + Lines{at(12, "02  QYZLSQ-" + r + "-IO."), at(14, "03  QYZLSQ-" + r + "-LEN PIC S9(4) COMP.")};
    return lines;
}

// LOGF on PCB 3: the fixed RECF (30 bytes), the variable RECV (a 4-byte length item and 21
// bytes) and RECX, which no process uses.
PcbDefinition logFile() {
    PcbDefinition d;
    d.files = {onPcb("LOGF", "LSQF", 3)};
    d.records = fileRecord("RECF", "LOGF", item("FDATA", 30)) + ", " +
                fileRecord("RECV", "LOGF", item("VLEN", 4, "BIN") + ", " + item("VDATA", 21), R"("varLengthItemName": "VLEN", )") +
                ", " + fileRecord("RECX", "LOGF", item("XDATA", 5));
    d.readers = {{"ADDF", "RECF", "ADD"}, {"READV", "RECV"}};
    return d;
}

size_t count(const Lines& lines, const std::string& text) {
    size_t n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
}
}  // namespace

TEST(LsqfIoAreas, FixedAndVariableRecordsOfProcessesGetAreas) {
    ApplWriterRun run;
    const PcbDefinition d = logFile();
    const Lines lines = run.lines(pcbMembers(d), kAreas, pcbOptions(d));
    // The length word counts itself, the name and the end marker (26), and a length prefix (2).
    EXPECT_TRUE(containsBlock(lines, areaHead("RECF", "RECF", "56", false))) << ::testing::PrintToString(lines);
    EXPECT_TRUE(containsBlock(lines, areaHead("RECV", "RECV", "53", true))) << ::testing::PrintToString(lines);
    EXPECT_EQ(count(lines, "QYZLSQ-RECF-IO"), 0u);
    EXPECT_EQ(count(lines, "RECX"), 0u);
    EXPECT_EQ(count(lines, at(12, "02  RECF.")), 1u);
    EXPECT_EQ(count(lines, at(12, "02  QYZLSQ-RECF-END PIC X(4) VALUE \"*END\".")), 1u);
    EXPECT_EQ(count(lines, at(12, "02  QYZLSQ-RECV-END PIC X(4) VALUE \"*END\".")), 1u);
}

TEST(LsqfIoAreas, ACallParameterGetsNoArea) {
    ApplWriterRun run;
    PcbDefinition d = logFile();
    d.appType = "CALLEDBATCH";
    d.appFields += R"(, "callParameters": [{"kind": "RECORD", "name": "RECF"}])";
    const Lines lines = run.lines(pcbMembers(d), kAreas, pcbOptions(d));
    EXPECT_EQ(count(lines, "QYZLSQ-RECF"), 0u);
    EXPECT_TRUE(containsBlock(lines, areaHead("RECV", "RECV", "53", true))) << ::testing::PrintToString(lines);
}
