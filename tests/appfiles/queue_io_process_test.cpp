// The options on message-queue records: SCAN through the I/O PCB, single- and multi-segment;
// ADD with its message length, preparation, purge, change of destination, insert and fast-path
// close, on the I/O PCB without the close section it lacks; CLOSE.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appfiles/io_option_writers.h"
#include "model/processes.h"
#include "model/records.h"
#include "tests/appfiles/pcb_file_definitions.h"

using namespace file_definitions;
using namespace pcb_file_definitions;

namespace {
// The statement is left open after its first operand. Each use adds its further operands as
// continuation lines, at a column that depends on how deep the CALL is nested.
const std::string kCall = "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK";

// The defaults describe a single-segment queue on PCB 4 with one 40-byte item, so a test sets only
// the members it is about.
struct Queue {
    std::string kind = "MSGQ-SINGLE";
    unsigned pcb = 4;
    std::string items = item("QDATA", 40);
    // Raw JSON placed among the attributes of the record. A value that is not empty ends with a
    // comma and a blank, because more attributes follow it.
    std::string fields = std::string();
    bool fastPath = false;
};

// Defines one queue, one record and one process with the given option, then returns what
// genMSGQ_IOProcess writes for that pair alone.
Lines written(const Queue& q, const std::string& option) {
    PcbDefinition d;
    d.target = "QDBVS";
    d.appType = "MAIN";
    d.pcbTypes = {"TP", "TP", "TP", "TP", "TP"};
    d.files = {onPcb("MSGQ", q.kind, q.pcb)};
    // WSREC is a working-storage record beside the queue's record. It lets a test name WSLEN as a
    // length item that lies outside the message, which the expected code then qualifies as WSLEN
    // OF WSREC.
    d.records = fileRecord("QREC", "MSGQ", q.items, q.fields) +
                R"(, {"record": {"name": "WSREC", "recordType": "WORKSTOR", "items": [)" + item("WSLEN", 4, "BIN") + "]}}";
    d.readers = {{"QPROC", "QREC", option}};
    d.appFields = R"(, "workStorName": "WSREC")";
    if (q.fastPath) d.controlFields = R"(, "useFastPath": true)";
    ApplWriterRun run;
    // The task is ignored because the generator under test is a free function. Record and process
    // are looked up by name within the callback.
    return run.lines(pcbMembers(d), [](Task_GenAppl&) {
        const Gex_Record* record = Gex_Record::find("QREC");
        const Gex_Process* process = Gex_Process::find("QPROC");
        // A failed ASSERT leaves only this lambda, not the test. The caller then still compares
        // the lines, which come out without the option's code.
        ASSERT_NE(record, nullptr);
        ASSERT_NE(process, nullptr);
        genMSGQ_IOProcess(*record, *process);
    }, pcbOptions(d));
}

// A read through the I/O PCB with its status call, `c` the column of its CALL.
Lines read(unsigned c, const std::string& function, const std::string& end) {
    // The operands line up under the first one: CALL "CBLTHDB" USING and its blank take 21
    // characters, and the services call takes 22, hence c + 21 here and c + 22 below.
    Lines lines = {at(c, "CALL \"CBLTHDB\" USING " + function), at(c + 21, "QYZPCB-IO-0"), at(c + 21, "QYZMSQ-QREC-IO")};
    // Only the GU read also saves the terminal and the user from the I/O PCB; a GN read goes
    // straight on to the status call.
    if (function == "QYZHDB-GU")
        lines = lines + Lines{at(c, "MOVE QYZPCB-LTERM-0 TO QYZLTERM"), at(c, "MOVE QYZPCB-USER-0  TO QYZUSR"),
                              at(c + 23, "QYZUSRID")};
    // The caller chooses the closing END-IF. With a period it ends the sentence, which is right at
    // the top level; inside an outer IF the period would end that IF too, so the nested reads pass
    // it without one.
    return lines + Lines{at(c, "MOVE QYZRTS-MSGQ-ERR TO QYZRTS-SVCS-NUM"), at(c, kCall), at(c + 22, "QYZRTS-REQUEST-BLOCK"),
                         at(c + 22, "QYZFILE-MSGQ-CONTROL"), at(c + 22, function), at(c + 22, "QYZPCB-IO-0"),
                         at(c + 22, "QYZMSQ-QREC-IO"), at(c, "IF QYZRTS-TERMINATE"), at(c + 2, "GO TO QYZTERMINATE"),
                         at(c, end)};
}

Lines prepare(const std::string& pcb, unsigned goTo) {
    // goTo is only the indentation of the GO TO, 2 for SCAN and 3 for ADD, but the lines are
    // compared exactly, so it matters. The END-IF has no period and the sentence runs on into the
    // following statement.
    return {verb("MOVE QYZRTS-MSGQ-PREP TO QYZRTS-MSGQ-SVCS-NUM"), verb(kCall), at(34, "QYZRTS-MSGQ-REQUEST-BLOCK"),
            at(34, "QYZFILE-MSGQ-CONTROL"), at(34, pcb), verb("IF QYZRTS-TERMINATE"), at(12 + goTo, "GO TO QYZTERMINATE"),
            verb("END-IF")};
}

// What ADD writes after the message length and the preparation: the purge block (multi-segment
// queues), the change of destination, the insert and the fast-path close.
Lines insert(const std::string& pcb, bool purge, bool fastPath) {
    Lines lines;
    // The purge reuses the queue's close section through PERFORM, so it can be expected only for a
    // queue that has such a section. A hard status after it skips both the change of destination
    // and the insert.
    if (purge)
        lines = {verb("IF QYZRTS-MSGQ-PURG"), clause("PERFORM QYZCLOSE-MSGQ"), clause("IF QYZSTA-MSGQ-HRD"),
                 at(16, "GO TO QYZADD-QPROC-ERR"), clause("END-IF"), verb("END-IF.")};
    // The change of destination comes before the insert, and a hard status after it jumps past the
    // insert. Its operands stand two columns further right than those of the insert because the
    // calls are nested in an IF.
    lines = lines + Lines{verb("IF QYZRTS-MSGQ-CHNG"), clause("CALL \"CBLTHDB\" USING QYZHDB-CHNG"), at(35, pcb),
                          at(35, "QYZFILE-MSGQ-QYZDEST"), clause("MOVE QYZRTS-MSGQ-ERR TO QYZRTS-SVCS-NUM"), clause(kCall),
                          at(36, "QYZRTS-REQUEST-BLOCK"), at(36, "QYZFILE-MSGQ-CONTROL"), at(36, "QYZHDB-CHNG"),
                          at(36, pcb), at(36, "QYZFILE-MSGQ-QYZDEST"), clause("IF QYZRTS-TERMINATE"),
                          at(16, "GO TO QYZTERMINATE"), clause("END-IF"), clause("IF QYZSTA-MSGQ-HRD"),
                          at(16, "GO TO QYZADD-QPROC-ERR"), clause("END-IF"), verb("END-IF"),
                          verb("MOVE QYZFILE-MSGQ-QYZDEST TO"), clause("QYZMSQ-QREC-TX"),
                          verb("CALL \"CBLTHDB\" USING QYZHDB-ISRT"), at(33, pcb), at(33, "QYZMSQ-QREC-IO"),
                          verb("MOVE QYZRTS-MSGQ-ERR TO QYZRTS-SVCS-NUM"), verb(kCall), at(34, "QYZRTS-REQUEST-BLOCK"),
                          at(34, "QYZFILE-MSGQ-CONTROL"), at(34, "QYZHDB-ISRT"), at(34, pcb), at(34, "QYZMSQ-QREC-IO"),
                          verb("IF QYZRTS-TERMINATE"), clause("GO TO QYZTERMINATE"), verb("END-IF.")};
    // The close is performed only if the insert did not end with a hard status.
    if (fastPath) lines = lines + Lines{verb("IF NOT QYZSTA-MSGQ-HRD"), clause("PERFORM QYZCLOSE-MSGQ"), verb("END-IF.")};
    // The label is expected in each variant, because the change of destination jumps to it even
    // when there is no purge block. It stands last, so a jump passes over the insert and the
    // fast-path close.
    return lines + Lines{at(8, "QYZADD-QPROC-ERR.")};
}

// The 12 bytes are the message prefix: 2 for LEN, 2 for ZZ and 8 for TX. With the 40-byte record
// the limit is 52, so a WSLEN of 45 gives 57 and takes the error branch, which leaves before
// anything is inserted.
const Lines kLengthCheck = {verb("IF QYZMSQ-QREC-LEN >"), clause("LENGTH OF QREC OF"), clause("QYZMSQ-QREC-GP + 12"),
                            clause("MOVE 0132 TO QYZRTS-ERROR-NUM"), clause(kCall), at(36, "QYZRTS-ERROR-REQUEST-BLOCK"),
                            at(36, "QYZMSQ-QREC-IO"), clause("GO TO QYZTERMINATE"), verb("END-IF.")};
}  // namespace

TEST(MessageQueueIoProcess, ScanReadsThroughTheIoPcbWhateverTheQueuesPcb) {
    // The default queue is on PCB 4, yet the expected read names QYZPCB-IO-0. Without a length
    // item no COMPUTE follows the read.
    EXPECT_EQ(written(Queue{}, "SCAN"), read(12, "QYZHDB-GU", "END-IF."));
    Queue multi;
    multi.kind = "MSGQ-MULTI";
    multi.fields = R"("varLengthItemName": "WSLEN", )";
    // After the preparation call the flag chooses between GN and GU, and both reads are nested at
    // column 14. The length item then receives the message length without its prefix, so a length
    // of 52 stores 40 in WSLEN.
    EXPECT_EQ(written(multi, "SCAN"),
              (prepare("QYZPCB-IO-0", 2) + Lines{verb("IF QYZRTS-MSGQ-GN")} + read(14, "QYZHDB-GN", "END-IF") +
                  Lines{verb("ELSE")} + read(14, "QYZHDB-GU", "END-IF") +
                  Lines{verb("END-IF."), verb("COMPUTE WSLEN OF WSREC ="), at(13, "QYZMSQ-QREC-LEN - 12")}));
}

TEST(MessageQueueIoProcess, AddNamesTheQueuesPcbMask) {
    // The last two members are the expected results. A purge block is expected for multi-segment
    // queues off the I/O PCB, and a fast-path close for single-segment queues off the I/O PCB when
    // the option is on. The alternate PCB row has fast path on as well and still gets only the
    // purge.
    struct Case {
        const char* what;
        std::string kind;
        unsigned pcb;
        bool fastPath;
        std::string mask;
        bool purge;
        bool fastPathClose;
    };
    const Case cases[] = {
        {"single-segment on a TP PCB", "MSGQ-SINGLE", 4, false, "QYZPCB-TP-4", false, false},
        {"single-segment with fast path", "MSGQ-SINGLE", 3, true, "QYZPCB-TP-3", false, true},
        {"multi-segment on the alternate PCB", "MSGQ-MULTI", 1, true, "QYZPCB-MOD-ALT-1", true, false},
        {"multi-segment on the express PCB", "MSGQ-MULTI", 2, false, "QYZPCB-MOD-EXPRESS-2", true, false},
        // The I/O PCB's queue has no close section to perform.
        {"multi-segment on the I/O PCB", "MSGQ-MULTI", 0, false, "QYZPCB-IO-0", false, false},
        {"single-segment on the I/O PCB with fast path", "MSGQ-SINGLE", 0, true, "QYZPCB-IO-0", false, false},
    };
    for (const Case& c : cases) {
        Queue q;
        q.kind = c.kind;
        q.pcb = c.pcb;
        q.fastPath = c.fastPath;
        // The fixed message length is 40 bytes of data plus the 12-byte prefix. It is a constant
        // within the record's size, so no length check is expected in front of the preparation.
        EXPECT_EQ(written(q, "ADD"), (Lines{verb("COMPUTE QYZMSQ-QREC-LEN = 52")} + prepare(c.mask, 3) +
                                         insert(c.mask, c.purge, c.fastPathClose)))
            << c.what;
    }
}

TEST(MessageQueueIoProcess, AVariableMessageIsCheckedAgainstTheRecordArea) {
    Queue lengthOnly;
    // The length item belongs to WSREC, so the message length comes from a field the application
    // sets and can exceed the record. That is why kLengthCheck is expected between the COMPUTE and
    // the preparation.
    lengthOnly.fields = R"("varLengthItemName": "WSLEN", )";
    const Lines tail = prepare("QYZPCB-TP-4", 3) + insert("QYZPCB-TP-4", false, false);
    EXPECT_EQ(written(lengthOnly, "ADD"),
              (Lines{verb("COMPUTE QYZMSQ-QREC-LEN ="), verb("WSLEN OF WSREC + 12")} + kLengthCheck + tail));
    // Count, occurring item and length item: three COMPUTE statements, the last from the length.
    Queue occurring;
    // QCNT takes 4 bytes and each QLINE 10. With the prefix the fixed part is 16, so a QCNT of 3
    // gives 16 + 30 = 46, WSLEN becomes 34, and the last COMPUTE arrives at 46 again.
    occurring.items = item("QCNT", 4, "BIN") + ", " + item("QLINE", 10, "CHA", R"(, "occurs": 5)");
    occurring.fields = R"("numOccursItemName": "QCNT", "occurringItemName": "QLINE", "varLengthItemName": "WSLEN", )";
    EXPECT_EQ(written(occurring, "ADD"),
              (Lines{verb("COMPUTE QYZMSQ-QREC-LEN ="), at(13, "16"), at(13, "+ QCNT OF QREC"), at(13, "* LENGTH OF"),
                    at(15, "QLINE OF QREC"), verb("COMPUTE WSLEN OF WSREC ="), at(13, "QYZMSQ-QREC-LEN - 12"),
                    verb("COMPUTE QYZMSQ-QREC-LEN ="), verb("WSLEN OF WSREC + 12")} +
                  kLengthCheck + tail));
}

TEST(MessageQueueIoProcess, CloseTakesTheQueuesSectionAndOtherOptionsNothing) {
    // The option adds no call of its own; purge and status handling stay in the section written by
    // the close generator, so the PERFORM is the complete output. An option without message-queue
    // code, such as INQUIRY, must give no lines at all.
    EXPECT_EQ(written(Queue{}, "CLOSE"), (Lines{verb("PERFORM QYZCLOSE-MSGQ")}));
    EXPECT_EQ(written(Queue{}, "INQUIRY"), (Lines{}));
}
