// The control blocks, I/O areas and close sections of message queues: blocks PCB by PCB with the
// I/O PCB's queue once, areas of the same form for fixed and variable records, and a close
// section per queue that is not on the I/O PCB.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appfiles/pcb_file_definitions.h"

using namespace file_definitions;
using namespace pcb_file_definitions;

namespace {
// ApplWriterRun::lines takes a writer as its second argument and gives back the lines written, so
// each of these lambdas narrows a run to one generator method. The tests compare those lines with
// expected COBOL built by the helpers below.
const ApplWriterRun::Writer kBlocks = [](Task_GenAppl& task) { task.genMSGQ_FCB(); };
const ApplWriterRun::Writer kAreas = [](Task_GenAppl& task) { task.genMSGQ_Definition(); };
const ApplWriterRun::Writer kClose = [](Task_GenAppl& task) { task.genMSGQ_Close(); };

// The block of queue f on PCB n with the 8-character destination, up to its QYZDEST.
Lines block(const std::string& f, const std::string& n, const std::string& dest, const std::string& sm) {
    // The prefix q starts the data names of the block. The destination goes into its VALUE literal
    // as given, so a caller pads it to eight characters, as in "MODQ    ", or the literal would
    // not match.
    const std::string q = "QYZFILE-" + f;
    // The expected lines stop at QYZDEST, so the status fields that follow it stay out of the
    // comparison and a test looks at them on its own.
    return Lines{separator(), "      * Control block of message queue " + f, separator(),
                 at(8, "01  " + q + "-CONTROL SYNCHRONIZED.")} +
           pic(12, "02  QYZFCB-ID" + gap(12), "PIC X(8) VALUE \"UXRFHFMQ\".") + pic(12, "02  " + q + "-LL ", "PIC S9(8) COMP") +
           Lines{at(40, "VALUE +45."), at(12, "02  " + q + "-COMMON.")} + pic(14, "05  " + q + "-PCB ", "PIC X(8)") +
           pic(37, "", "VALUE \"PCB-" + n + "\".") + pic(14, "05  " + q + "-NAME ", "PIC X(8)") +
           pic(37, "", "VALUE \"" + f + "\".") + pic(14, "05  " + q + "-GENDEST ", "PIC X(8)") +
           pic(37, "", "VALUE \"" + dest + "\".") + pic(14, "05  " + q + "-PROGRAM ", "PIC X(8)") +
           pic(37, "", "VALUE \"PAYROLL \".") + pic(14, "05  " + q + "-RECFM ", "PIC X(1) VALUE \"" + sm + "\".") +
           pic(18, "88  " + q + "-SMSGQ ", "VALUE \"S\".") + pic(18, "88  " + q + "-MMSGQ ", "VALUE \"M\".") +
           Lines{at(12, "02  " + q + "-END-COMMON.")} + pic(14, "05  " + q + "-QYZDEST ", "PIC X(8)") +
           pic(40, "", "VALUE \"" + dest + "\".");
}

// Queues on the PCBs of a PSB of four: OUTQ (PCB 4, destination PRINTER1), MODQ (PCB 1, no
// destination), INQ and SECONDQ, which is not used, on the I/O PCB, and NOPCBQ on PCB 3.
PcbDefinition queues() {
    // The list order differs from the PCB order on purpose for the tests: OUTQ is listed first but
    // sits on PCB 4, so its control block must come last, while the close sections follow the
    // list.
    PcbDefinition d;
    d.files = {onPcb("OUTQ", "MSGQ-MULTI", 4), onPcb("MODQ", "MSGQ-SINGLE", 1), onPcb("INQ", "MSGQ-SINGLE", 0),
               onPcb("SECONDQ", "MSGQ-SINGLE", 0), onPcb("EXPQ", "MSGQ-SINGLE", 2)};
    // Index 0 is OUTQ, so a queue inserted before it would take over the destination. The other
    // queues have no system name, and their blocks show the queue's own name as the destination.
    d.files[0].systemName = "PRINTER1";
    // Each record is tied to its queue by the file name in the second argument, and each queue
    // here has one record. SECREC is defined like the others, so being defined is not what keeps
    // SECONDQ out of the output.
    d.records = fileRecord("OUTREC", "OUTQ", item("ODATA", 40)) + ", " + fileRecord("MODREC", "MODQ", item("MDATA", 8)) +
                ", " + fileRecord("INREC", "INQ", item("IDATA", 8)) + ", " + fileRecord("SECREC", "SECONDQ", item("SDATA", 8)) +
                ", " + fileRecord("EXPREC", "EXPQ", item("EDATA", 8));
    // These processes decide which records count as used. None names SECREC, which is why the
    // tests expect neither a control block for SECONDQ nor an area for SECREC.
    d.readers = {{"ADDOUT", "OUTREC", "ADD"}, {"ADDMOD", "MODREC", "ADD"}, {"READIN", "INREC"}, {"ADDEXP", "EXPREC", "ADD"}};
    return d;
}

// When part does not occur, std::search returns the end and the result is lines.size(), which
// compares greater than the index of a block that was found. Check that the block is there before
// trusting an order.
size_t indexOf(const Lines& lines, const Lines& part) {
    return static_cast<size_t>(std::search(lines.begin(), lines.end(), part.begin(), part.end()) - lines.begin());
}

// Counts lines, not occurrences: the comparison adds 0 or 1 for a line, so a line holding the text
// twice still counts once.
size_t count(const Lines& lines, const std::string& text) {
    size_t n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
}
}  // namespace

TEST(MessageQueueBlocks, QueuesGetTheirBlocksPcbByPcbTheIoPcbQueueWithTheFirst) {
    ApplWriterRun run;
    const PcbDefinition d = queues();
    const Lines lines = run.lines(pcbMembers(d), kBlocks, pcbOptions(d));
    const Lines mod = block("MODQ", "1", "MODQ    ", "S");
    const Lines in = block("INQ", "0", "INQ     ", "S");
    const Lines exp = block("EXPQ", "2", "EXPQ    ", "S");
    const Lines out = block("OUTQ", "4", "PRINTER1", "M");
    // This must come before the order checks. If the OUTQ block were missing, indexOf would return
    // lines.size() and the check that EXPQ precedes OUTQ would still pass.
    for (const Lines* b : {&mod, &in, &exp, &out}) ASSERT_TRUE(containsBlock(lines, *b)) << ::testing::PrintToString(lines);
    // PCB 1's pass writes the queues of PCB 1 and the I/O PCB in list order.
    EXPECT_LT(indexOf(lines, mod), indexOf(lines, in));
    // INQ is on PCB 0 but is written in the pass of PCB 1, so it comes after MODQ and before EXPQ
    // on PCB 2.
    EXPECT_LT(indexOf(lines, in), indexOf(lines, exp));
    EXPECT_LT(indexOf(lines, exp), indexOf(lines, out));
    // The line right after the OUTQ block must begin with the return code field. Calling rfind
    // with position 0 tests only the start of the line, so the picture behind the name is free to
    // vary.
    EXPECT_EQ(lines.at(indexOf(lines, out) + out.size()).rfind(at(12, "02  QYZSTA-OUTQ-RC"), 0), 0u);
    EXPECT_EQ(count(lines, "SECONDQ"), 0u);
    // Five queues are defined and SECONDQ is unused, which leaves four blocks. The total also
    // catches a queue written twice, such as INQ appearing in more than one pass, which the
    // containment checks would miss.
    EXPECT_EQ(count(lines, "-CONTROL SYNCHRONIZED."), 4u);
}

// The length word counts itself, the name, the message prefix and the end marker (38).
TEST(MessageQueueAreas, FixedAndVariableRecordsGetTheSameFrame) {
    // Builds the frame up to the TX field, where the record's own items begin. The expected length
    // is passed in as text: for OUTREC it is 40 data bytes plus 4 for the length word, 18 for the
    // name, 2 + 2 + 8 for LEN, ZZ and TX, and 4 for the end marker, giving 78.
    const auto head = [](const std::string& r, const std::string& ll) {
        const std::string m = "QYZMSQ-" + r;
        return Lines{separator(), "      * Message-queue I/O area of record " + r, separator(), at(8, "01  " + m + "-GP.")} +
               pic(12, "02  QYZMSQ-ID" + gap(16), "PIC X(08)") + pic(41, "", "VALUE \"UXRASGMR\".") +
               pic(12, "02  " + m + "-LL" + gap(4), "PIC S9(8) COMP") + pic(41, "", "VALUE +" + ll + ".") +
               pic(12, "02  FILLER" + gap(19), "PIC X(18)") + pic(41, "", "VALUE \"" + r + "\".") +
               Lines{at(12, "02  " + m + "-IO.")} + pic(14, "03 " + m + "-LEN  ", "PIC S9(4) COMP.") +
               pic(14, "03 " + m + "-ZZ   ", "PIC S9(4) COMP") + pic(41, "", "VALUE +0.") +
               pic(14, "03 " + m + "-TX   ", "PIC X(8).");
    };
    ApplWriterRun run;
    PcbDefinition d = queues();
    // VARREC is a second record on OUTQ with its length item inside the record, so its data takes
    // 4 + 16 = 20 bytes and the length word becomes 20 + 38 = 58. UNUSED is on the same queue but
    // gets no process.
    d.records += ", " + fileRecord("VARREC", "OUTQ", item("VLEN", 4, "BIN") + ", " + item("VDATA", 16),
                                   R"("varLengthItemName": "VLEN", )") +
                 ", " + fileRecord("UNUSED", "OUTQ", item("UDATA", 4));
    d.readers.push_back({"ADDVAR", "VARREC", "ADD"});
    const Lines lines = run.lines(pcbMembers(d), kAreas, pcbOptions(d));
    EXPECT_TRUE(containsBlock(lines, head("OUTREC", "78"))) << ::testing::PrintToString(lines);
    EXPECT_TRUE(containsBlock(lines, head("VARREC", "58"))) << ::testing::PrintToString(lines);
    // The end marker follows the record's items and is therefore not part of head, so it is looked
    // for separately.
    EXPECT_EQ(count(lines, at(12, "02  QYZMSQ-OUTREC-END PIC X(4) VALUE \"*END\".")), 1u);
    EXPECT_EQ(count(lines, "UNUSED"), 0u);
    EXPECT_EQ(count(lines, "SECREC"), 0u);
}

TEST(MessageQueueCloseSections, EachQueueOffTheIoPcbPurgesItsPcb) {
    // The purge is followed by a services call that gets the same function and PCB mask, and by a
    // jump to the termination label when that is asked for. The pcb argument is the mask's name
    // without its QYZPCB- prefix.
    const auto section = [](const std::string& f, const std::string& pcb) {
        return Lines{separator(), "      * Close of message queue " + f, separator(), at(8, "QYZCLOSE-" + f + " SECTION."),
                     verb("CALL \"CBLTHDB\" USING QYZHDB-PURG"), at(33, "QYZPCB-" + pcb),
                     verb("MOVE QYZRTS-MSGQ-ERR TO QYZRTS-SVCS-NUM"), verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                     at(34, "QYZRTS-REQUEST-BLOCK"), at(34, "QYZFILE-" + f + "-CONTROL"), at(34, "QYZHDB-PURG"),
                     at(34, "QYZPCB-" + pcb), verb("IF QYZRTS-TERMINATE"), clause("GO TO QYZTERMINATE"), verb("END-IF."),
                     at(8, "QYZCLOSE-" + f + "-X."), verb("EXIT."), ""};
    };
    ApplWriterRun run;
    const PcbDefinition d = queues();
    // The whole output is compared, so a section for INQ or SECONDQ would fail the test. The
    // sections come in list order, OUTQ, MODQ, EXPQ, and not by PCB number like the control
    // blocks. The masks of PCB 1 and PCB 2 carry the names MOD-ALT and MOD-EXPRESS instead of TP.
    EXPECT_EQ(run.lines(pcbMembers(d), kClose, pcbOptions(d)),
              section("OUTQ", "TP-4") + section("MODQ", "MOD-ALT-1") + section("EXPQ", "MOD-EXPRESS-2"));
}
