// The open and close sections of LSQF files: an open section per way of use, input first; the
// soft close in called programs only, right before the hard close.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appfiles/pcb_file_definitions.h"

using namespace file_definitions;
using namespace pcb_file_definitions;

namespace {
// Checks the COBOL text written for opening and closing the LSQF file LOGF. A test describes the
// application with logFile(), written() runs kOpen or kClose on it, and the lines that come back
// are compared with whole sections spelled out here, so a changed word, column or line order
// fails. The sections depend on each other at run time: opening counts users and takes over an
// open ID, the soft close compares that ID and lowers the count, and the hard close changes the ID
// and clears the count.
const ApplWriterRun::Writer kOpen = [](Task_GenAppl& task) { task.genLSQF_Open(); };
// The soft and the hard close come from this one call, so a single comparison covers both which of
// them exist and their order.
const ApplWriterRun::Writer kClose = [](Task_GenAppl& task) { task.genLSQF_Close(); };

// Prefix of the fields that belong to the PCB. The 3 in it has to agree with the PCB number in
// logFile() and with QYZPCB-3 in the calls.
const std::string X = "QYZFILEX-3LSQF";
// Prefix of the fields that belong to LOGF itself; the sections copy and compare between these and
// the X fields.
const std::string F = "QYZFILE-LOGF";
// Has no closing period because the argument lines follow. They line up under the first argument:
// the text before it is 22 characters, so a CALL in column 14 continues in column 36 and one in
// column 12 in column 34.
const std::string kCall = "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK";

// The open section of LOGF: s the section's letter, c the condition, v the status, mode the
// comment's insert.
Lines openSection(const std::string& mode, const std::string& s, const std::string& c, const std::string& v) {
    // Names both the section and, with -X added, its exit paragraph, which is also the target of
    // the GO TO after a failed open.
    const std::string section = "QYZOPEN" + s + "-LOGF";
    // A new open sets the use count to 0 and the ADD after the END-IF runs in either case, so the
    // first user ends with 1 and a second one, finding the file open, with 2. The empty last line
    // separates sections and has to stay when two are joined.
    return {separator(), "      * Open for " + mode + " of LSQF file LOGF", separator(), at(8, section + " SECTION."),
            at(12, "IF " + X + "-PCB NOT ="), at(15, F + "-PCB"), at(14, "MOVE " + F + "-COMMON"),
            at(16, "TO " + X + "-COMMON"), at(14, "MOVE 0 TO " + X + "-OPEN-ID"), at(12, "END-IF"),
            at(12, "IF " + X + "-ATTRIBUTES NOT ="), at(15, F + "-ATTRIBUTES"), at(14, "MOVE 0128 TO QYZRTS-ERROR-NUM"),
            at(14, kCall), at(36, "QYZRTS-ERROR-REQUEST-BLOCK"), at(36, F + "-NAME"), at(14, "IF QYZRTS-TERMINATE"),
            at(17, "GO TO QYZTERMINATE"), at(14, "END-IF"), at(12, "END-IF"), at(12, "IF " + X + "-" + c),
            at(14, "PERFORM QYZCLOSE-LOGF-HARD"), at(14, "IF QYZRTS-TERMINATE"), at(16, "GO TO QYZTERMINATE"),
            at(14, "END-IF"), at(12, "END-IF"), at(12, "IF " + X + "-CLOSED"),
            at(14, "MOVE \"OPEN" + v + "\" TO " + X + "-REQUEST"), at(14, "CALL \"CBLTHDB\" USING QYZHDB-OPEN"),
            at(35, "QYZPCB-3"), at(14, "MOVE QYZRTS-LSQF-ERR TO QYZRTS-SVCS-NUM"), at(14, kCall),
            at(36, "QYZRTS-REQUEST-BLOCK"), at(36, X + "-CONTROL"), at(36, F + "-CONTROL"), at(36, "QYZHDB-OPEN"),
            at(36, "QYZPCB-3"), at(14, "IF QYZRTS-TERMINATE"), at(16, "GO TO QYZTERMINATE"), at(14, "END-IF"),
            at(14, "IF QYZSTA-LOGF-ERR"), at(16, "GO TO " + section + "-X"), at(14, "END-IF"),
            at(14, "MOVE \"" + v + "\" TO " + F + "-OPEN-STATUS"), at(14, "MOVE " + F + "-COMMON"),
            at(16, "TO " + X + "-COMMON"), at(14, "MOVE +0 TO " + X + "-USE-COUNT"), at(12, "END-IF"),
            at(12, "ADD +1 TO " + X + "-USE-COUNT"), at(12, "MOVE \"" + v + "\" TO " + F + "-OPEN-STATUS"),
            at(12, "MOVE " + X + "-OPEN-ID"), at(14, "TO " + F + "-OPEN-ID."), at(8, section + "-X."),
            at(12, "EXIT."), ""};
}

// The share is given up only while both open IDs agree; after a hard close has raised the PCB's
// ID, an older holder changes nothing there. With equal IDs, a count of 2 becomes 1 and the file
// stays open, while a count of 1 leads to the hard close.
const Lines kSoftClose = {separator(), "      * Soft close of LSQF file LOGF", separator(),
                          at(8, "QYZCLOSE-LOGF-SOFT SECTION."), at(12, "MOVE \"C\" TO " + F + "-OPEN-STATUS"),
                          at(12, "IF " + X + "-OPEN-ID ="), at(14, F + "-OPEN-ID"),
                          at(14, "IF " + X + "-USE-COUNT > +1"), at(16, "SUBTRACT +1 FROM " + X + "-USE-COUNT"),
                          at(14, "ELSE"), at(16, "PERFORM QYZCLOSE-LOGF-HARD"),
                          at(16, "IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE"), at(18, "GO TO QYZTERMINATE"),
                          at(16, "END-IF"), at(14, "END-IF"), at(12, "END-IF."), at(8, "QYZCLOSE-LOGF-SOFT-X."),
                          at(12, "EXIT."), ""};

// Raising the open ID makes the IDs kept by earlier users stale. The CALL is the last statement,
// so its final argument carries the period that ends the sentence.
const Lines kHardClose = {separator(), "      * Hard close of LSQF file LOGF", separator(),
                          at(8, "QYZCLOSE-LOGF-HARD SECTION."), at(12, "MOVE \"C\" TO " + F + "-OPEN-STATUS"),
                          at(24, X + "-OPEN-STATUS"), at(12, "ADD 1 TO " + X + "-OPEN-ID"),
                          at(12, "MOVE 0 TO " + X + "-USE-COUNT"), at(12, "MOVE \"CLOSE\" TO " + X + "-REQUEST"),
                          at(12, "CALL \"CBLTHDB\" USING QYZHDB-CLSE"), at(33, "QYZPCB-3"),
                          at(12, "MOVE QYZRTS-LSQF-ERR TO QYZRTS-SVCS-NUM"), at(12, kCall), at(34, "QYZRTS-REQUEST-BLOCK"),
                          at(34, X + "-CONTROL"), at(34, F + "-CONTROL"), at(34, "QYZHDB-CLSE"), at(34, "QYZPCB-3."),
                          at(8, "QYZCLOSE-LOGF-HARD-X."), at(12, "EXIT."), ""};

// LOGF on PCB 3 with the record LOGREC and processes doing the options on it.
PcbDefinition logFile(const std::vector<std::string>& options, const std::string& appType = "MAINBATCH") {
    PcbDefinition d;
    d.appType = appType;
    // The number has to be 3 to match the names typed into the expected lines.
    d.files = {onPcb("LOGF", "LSQF", 3)};
    d.records = fileRecord("LOGREC", "LOGF", item("LDATA", 30));
    // The option is part of the process name, so ADD and SCAN give PADD and PSCAN; repeating an
    // option would repeat a name.
    for (const std::string& option : options) d.readers.push_back({"P" + option, "LOGREC", option});
    return d;
}

// Each call has its own run, so definitions compared within one test share no run object.
Lines written(const PcbDefinition& d, const ApplWriterRun::Writer& writer) {
    ApplWriterRun run;
    return run.lines(pcbMembers(d), writer, pcbOptions(d));
}
}  // namespace

// Output uses the letter O in its section name but EXTEND and EX as condition and status, which is
// why openSection() takes them separately.
TEST(LsqfOpenSections, AFileGetsAnOpenSectionForEachWayItIsUsedInputFirst) {
    const Lines input = openSection("INPUT", "I", "INPUT", "I");
    const Lines output = openSection("OUTPUT", "O", "EXTEND", "EX");
    EXPECT_EQ(written(logFile({"SCAN"}), kOpen), input);
    EXPECT_EQ(written(logFile({"ADD"}), kOpen), output);
    // ADD is listed first on purpose: input still comes first, so the order does not follow that
    // of the processes.
    EXPECT_EQ(written(logFile({"ADD", "SCAN"}), kOpen), input + output);
    // A file that is only closed is neither read nor written.
    EXPECT_EQ(written(logFile({"CLOSE"}), kOpen), (Lines{}));
}

// A file that is merely closed still needs the hard close, although it gets no open section.
TEST(LsqfCloseSections, CalledProgramsGetTheSoftCloseBeforeTheHardClose) {
    EXPECT_EQ(written(logFile({"SCAN"}), kClose), kHardClose);
    EXPECT_EQ(written(logFile({"CLOSE"}), kClose), kHardClose);
    EXPECT_EQ(written(logFile({"SCAN"}, "CALLEDBATCH"), kClose), kSoftClose + kHardClose);
}
