// The open and close sections of TS queues and spool files: which sections each kind of file
// gets, the enqueue and open of a TS queue, the opens of input and output spools, and the hard
// close of each kind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appfiles/file_definitions.h"
#include "tests/appprogram/program_sections.h"

using namespace file_definitions;
using program_sections::exitOf;
using program_sections::sectionNames;
using program_sections::sectionOf;

namespace {
const std::string X = "QYZFILEX-QFILE";
// The operands after the first are lined up under QYZRTS-CONTROL-BLOCK, which starts 22 characters
// into this text. A call in column 12 therefore has its further operands in column 34, one in
// column 14 in column 36.
const std::string kCall = "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK";

// Both writers run in one task, so a single run yields the open and the close sections, and
// sectionOf can pick any of them from the same lines.
const ApplWriterRun::Writer kOpenAndClose = [](Task_GenAppl& task) {
    task.genTXMRQ_Open();
    task.genTXMRQ_Close();
};

// The run-time service's request for a failed command, in that column.
Lines serviceRequest(unsigned column) {
    // With column 16 the MOVE and the CALL stand in 16 and the two operands in 38, which is 16 +
    // 22.
    return {at(column, "MOVE QYZRTS-TXMR-FILE TO QYZRTS-SVCS-NUM"), at(column, kCall),
            at(column + 22, "QYZRTS-REQUEST-BLOCK"), at(column + 22, "QYZFILE-QFILE-CONTROL")};
}

// The response check of an open command, written one level in.
Lines openCheck() {
    // Clears the return codes on NORMAL and otherwise asks the run-time service. It leaves for
    // QYZTERMINATE only when termination is wanted and not already under way. The jump to the
    // section's own exit isn't here; opened() adds it for spools.
    return Lines{at(14, "IF EIBRESP = KQFRESP(NORMAL)"), at(16, "MOVE ZEROES TO QYZRT8"),
                 at(16, "MOVE ZEROES TO QYZSTA-QFILE-RC"), at(14, "ELSE")} +
           serviceRequest(16) +
           Lines{at(16, "IF QYZRTS-TERMINATE"), at(16, "AND QYZCTL-NOT-IN-QYZTERMINATE"), at(18, "GO TO QYZTERMINATE"),
                 at(16, "END-IF"), at(14, "END-IF")};
}

// The end of an open section in the mode given.
Lines opened(const std::string& section, const std::string& mode, bool spool) {
    // The first END-IF in column 12 closes the IF on -CLOSED that the caller wrote. What follows
    // it runs even when the file was open already: the program notes the mode and copies the
    // shared open id, which the soft close compares later.
    Lines lines;
    // The error test must come before the mode is set, or a spool whose open failed would be
    // marked as open. A TS queue has made this test in its own response check.
    if (spool) lines = {clause("IF QYZSTA-QFILE-ERR"), at(16, "GO TO " + section + "-X"), clause("END-IF")};
    lines.push_back(clause("SET " + X + "-" + mode + " TO TRUE"));
    // The probing read of a TS queue used item 1. Going back to zero lets a scan, which adds 1
    // before it reads, begin at 0 + 1 = 1.
    if (!spool) lines.push_back(clause("MOVE ZEROES TO " + X + "-ITEM"));
    return lines + Lines{clause("MOVE ZEROES TO " + X + "-USE-COUNT"), verb("END-IF"),
                         verb("SET QYZFILE-QFILE-" + mode + " TO TRUE"), verb("MOVE " + X + "-OPEN-ID"),
                         clause("TO QYZFILE-QFILE-OPEN-ID.")} +
           exitOf(section);
}

class TxmrQueueOpenClose : public ::testing::Test {
protected:
    // Builds a program with one queue record and the processes given, and maps QFILE to the file
    // kind. The defaults are the target and record type that most cases use, so a call names only
    // what differs.
    Lines written(const std::string& fileKind, const std::vector<Reader>& processes, const std::string& target = "HXATXMR",
                  const std::string& recordType = "SERIAL") {
        ApplRunOptions options;
        options.target = target;
        options.commentLevel = "MINIMUM";
        options.controlFields = fileList({{"QFILE", fileKind}});
        return run_.lines(members(queueRecord(recordType), processes, "MAIN"), kOpenAndClose, options);
    }
    ApplWriterRun run_;
};
}  // namespace

TEST_F(TxmrQueueOpenClose, EachKindOfFileGetsItsSections) {
    struct Case {
        const char* kind;
        std::vector<Reader> processes;
        std::vector<std::string> sections;
    };
    const std::vector<std::string> closes = {"QYZCLOSE-QFILE-SOFT", "QYZCLOSE-QFILE-HARD"};
    // The sections are expected in the order they are written: the open, the XCB, the open for the
    // mode, then the soft and the hard close. The list takes the two closes from the vector above,
    // which must stay before it.
    const std::vector<std::string> queue = {"QYZOPEN-QFILE", "QYZOPENXCB-QFILE", "QYZOPENIO-QFILE", closes[0], closes[1]};
    // For a TS queue the option makes no difference, as both ADD and SCAN lead to QYZOPENIO. For a
    // spool it picks the section: SCAN gives QYZOPENI and ADD gives QYZOPENO.
    const Case cases[] = {
        {"TSAUX", {{"QPROC", "QREC", "ADD"}}, queue},
        {"TSMAIN", {{"QPROC", "QREC", "SCAN"}}, queue},
        {"SPOOL", {{"QPROC", "QREC", "SCAN"}}, {"QYZOPEN-QFILE", "QYZOPENXCB-QFILE", "QYZOPENI-QFILE", closes[0], closes[1]}},
        {"SPOOL", {{"QPROC", "QREC", "ADD"}}, {"QYZOPEN-QFILE", "QYZOPENXCB-QFILE", "QYZOPENO-QFILE", closes[0], closes[1]}},
        // A TD queue is never opened by the program; a queue no process uses is not opened at all.
        {"TDQUEUE", {{"QPROC", "QREC", "ADD"}}, {}},
        {"TSAUX", {}, {}},
    };
    for (const Case& c : cases) {
        // The last case has no process, so the label must test for that before it takes element 0.
        SCOPED_TRACE(std::string(c.kind) + (c.processes.empty() ? " unused" : " " + c.processes[0].option));
        EXPECT_EQ(sectionNames(written(c.kind, c.processes)), c.sections);
    }
}

TEST_F(TxmrQueueOpenClose, ATsQueueIsEnqueuedByNameAndOpenedWhenClosed) {
    const Lines lines = written("TSAUX", {{"QPROC", "QREC", "ADD"}});
    // When the destination has changed, the order matters. An open queue is closed first, while
    // -QYZDEST still holds the old name, because the hard close dequeues by that field. Only then
    // is the control area fetched again and the new name stored. A queue found closed, or closed
    // just now, goes on to the enqueue.
    const Lines open = {
        at(8, "QYZOPEN-QFILE SECTION."),
        verb("IF QYZFILE-QFILE-FIB-PTR = NULL"),
        at(15, "OR " + X + "-NOT-VALID"),
        clause("PERFORM QYZOPENXCB-QFILE"),
        clause("IF QYZSTA-QFILE-ERR"),
        at(16, "GO TO QYZOPEN-QFILE-X"),
        clause("END-IF"),
        verb("END-IF"),
        verb("IF QYZFILE-QFILE-QYZDEST-FLD NOT ="),
        clause(X + "-QYZDEST"),
        clause("IF " + X + "-OPEN"),
        at(16, "PERFORM QYZCLOSE-QFILE-HARD"),
        at(16, "IF QYZSTA-QFILE-ERR"),
        at(18, "GO TO QYZOPEN-QFILE-X"),
        at(16, "END-IF"),
        clause("END-IF"),
        clause("PERFORM QYZOPENXCB-QFILE"),
        clause("IF QYZSTA-QFILE-ERR"),
        at(16, "GO TO QYZOPEN-QFILE-X"),
        clause("END-IF"),
        clause("MOVE QYZFILE-QFILE-QYZDEST-FLD"),
        at(16, "TO " + X + "-QYZDEST"),
        verb("END-IF"),
        verb("IF " + X + "-CLOSED"),
        clause("MOVE " + X + "-QYZDEST"),
        at(16, "TO QYZENQ-QYZDEST"),
        clause("EXEC TXMR ENQ"),
        at(16, "RESOURCE(QYZENQ-RESOURCE-NAME)"),
        at(16, "LENGTH(LENGTH OF QYZENQ-RESOURCE-NAME)"),
        at(16, "NOSUSPEND"),
        at(16, "RESP(" + X + "-TXMR-RC1)"),
        at(16, "RESP2(" + X + "-TXMR-RC2)"),
        clause("END-EXEC"),
        clause("IF EIBRESP NOT = KQFRESP(NORMAL)"),
    };
    // A failed enqueue leaves the section by one of two jumps, so QYZOPENIO is performed only with
    // the resource held. That section sets the use count to zero and the COMPUTE makes it 0 + 1 =
    // 1, a count at which the soft close performs the hard one.
    const Lines enqueueFailed = {
        at(16, "IF QYZRTS-TERMINATE"),
        at(18, "GO TO QYZTERMINATE"),
        at(16, "ELSE"),
        at(18, "GO TO QYZOPEN-QFILE-X"),
        at(16, "END-IF"),
        clause("END-IF"),
        clause("PERFORM QYZOPENIO-QFILE"),
        clause("IF QYZSTA-QFILE-ERR"),
        at(16, "GO TO QYZOPEN-QFILE-X"),
        clause("END-IF"),
        clause("COMPUTE " + X + "-USE-COUNT"),
        at(20, "= " + X + "-USE-COUNT + 1"),
        verb("END-IF."),
    };
    // The service request stands one level inside the response test, so it is built for column 16
    // and its operands land in 38.
    EXPECT_EQ(sectionOf(lines, "QYZOPEN-QFILE"), open + serviceRequest(16) + enqueueFailed + exitOf("QYZOPEN-QFILE"));

    // The status is set to OK before the call, so an error seen afterwards belongs to this
    // request. The two SET ADDRESS steps depend on each other: the second takes its pointer from a
    // QYZFILEI field, and that area is addressed by the first.
    const Lines xcb = {
        at(8, "QYZOPENXCB-QFILE SECTION."),
        verb("SET QYZSTA-QFILE-OK TO TRUE"),
        verb("MOVE QYZRTS-HANDLE-XCB TO QYZRTS-SVCS-NUM"),
        verb(kCall),
        at(34, "QYZRTS-REQUEST-BLOCK"),
        at(34, "QYZFILE-QFILE-CONTROL"),
        verb("IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE"),
        clause("GO TO QYZTERMINATE"),
        verb("ELSE"),
        clause("SET ADDRESS OF QYZFILEI-QFILE-CONTROL"),
        at(16, "TO QYZFILE-QFILE-FIB-PTR"),
        clause("SET ADDRESS OF " + X + "-CONTROL"),
        at(16, "TO QYZFILEI-QFILE-XCB-PTR"),
        verb("END-IF."),
    };
    EXPECT_EQ(sectionOf(lines, "QYZOPENXCB-QFILE"), xcb + exitOf("QYZOPENXCB-QFILE"));
}

TEST_F(TxmrQueueOpenClose, AMissingQueueOpensEmptyOnlyForAProgramThatUpdatesIt) {
    for (const char* option : {"ADD", "INQUIRY"}) {
        SCOPED_TRACE(option);
        // ADD stands for the programs that write to the queue and INQUIRY for those that only read
        // it. The flag decides a single expected line.
        const bool update = std::string(option) == "ADD";
        const Lines lines = written("TSAUX", {{"QPROC", "QREC", option}});
        // The open is a test read of one byte of item 1, which also brings back the number of
        // items. LENGERR counts as success because an item longer than the one byte asked for is
        // the normal case. On QIDERR the item count is set to zero for both options, before the
        // response is judged.
        Lines open = {at(8, "QYZOPENIO-QFILE SECTION."),
                      verb("IF " + X + "-CLOSED"),
                      clause("MOVE 1 TO " + X + "-LL"),
                      clause("MOVE 1 TO " + X + "-ITEM"),
                      clause("SET " + X + "-REQ-OPENIO TO TRUE"),
                      // READQ TS of the first item's delete byte, one level in
                      clause("EXEC TXMR READQ TS"),
                      at(16, "QUEUE(" + X + "-QYZDEST)"),
                      at(16, "INTO(" + X + "-DELBYTE)"),
                      at(16, "ITEM(" + X + "-ITEM)"),
                      at(16, "LENGTH(" + X + "-LL)"),
                      at(16, "NUMITEMS(" + X + "-NUMITEMS)"),
                      at(16, "RESP(" + X + "-TXMR-RC1)"),
                      at(16, "RESP2(" + X + "-TXMR-RC2)"),
                      clause("END-EXEC"),
                      clause("IF EIBRESP = KQFRESP(QIDERR)"),
                      at(16, "MOVE ZERO TO " + X + "-NUMITEMS"),
                      clause("END-IF"),
                      clause("IF EIBRESP = KQFRESP(NORMAL)"),
                      at(16, "OR EIBRESP = KQFRESP(LENGERR)")};
        // This line continues the condition begun above, so it has to be added before the MOVEs.
        // Without it, as for INQUIRY, a missing queue falls into the ELSE and goes to the run-time
        // service.
        if (update) open.push_back(at(16, "OR EIBRESP = KQFRESP(QIDERR)"));
        open = open + Lines{at(16, "MOVE ZEROES TO QYZRT8"),
                            at(16, "MOVE ZEROES TO QYZSTA-QFILE-RC"),
                            clause("ELSE")} +
               serviceRequest(16) +
               Lines{at(16, "IF QYZRTS-TERMINATE"),
                            at(18, "GO TO QYZTERMINATE"),
                            at(16, "ELSE"),
                            at(18, "IF QYZSTA-QFILE-ERR"),
                            at(20, "GO TO QYZOPENIO-QFILE-X"),
                            at(18, "END-IF"),
                            at(16, "END-IF"),
                            clause("END-IF")};
        // False picks the TS form of the ending: no second error test, and the item number back to
        // zero.
        EXPECT_EQ(sectionOf(lines, "QYZOPENIO-QFILE"), open + opened("QYZOPENIO-QFILE", "I-O", false));
    }
}

TEST_F(TxmrQueueOpenClose, SpoolsOpenForInputOrOutput) {
    struct Case {
        const char* target;
        const char* option;
        Lines request;
    };
    // Input and output opens share these options up to the END-EXEC, so they can only be joined on
    // at the end of a command.
    const Lines spoolOptions = {at(16, "USERID(" + X + "-USERID)"), at(16, "TOKEN(" + X + "-TOKEN)"),
                                at(16, "CLASS(" + X + "-CLASS)"), at(16, "RESP(" + X + "-TXMR-RC1)"),
                                at(16, "RESP2(" + X + "-TXMR-RC2)"), clause("END-EXEC")};
    // Only the output open names a node; the input open goes from its INPUT line straight to the
    // shared options.
    const Lines outputCommand =
        Lines{clause("EXEC TXMR SPOOLOPEN"), at(16, "OUTPUT"), at(16, "NODE(" + X + "-NODEID)")} + spoolOptions;
    // On HXBTXMR the output open is a run-time service call with its operands in column 46, not in
    // 36 as the usual offset of 22 would give. It is therefore spelled out and not built with
    // serviceRequest.
    const Case cases[] = {
        {"HXATXMR", "SCAN", Lines{clause("SET " + X + "-REQ-OPENI TO TRUE"), clause("EXEC TXMR SPOOLOPEN"), at(16, "INPUT")} +
                                spoolOptions},
        // An input spool on HXBTXMR is opened with the command as well.
        {"HXBTXMR", "SCAN", Lines{clause("SET " + X + "-REQ-OPENI TO TRUE"), clause("EXEC TXMR SPOOLOPEN"), at(16, "INPUT")} +
                                spoolOptions},
        {"HXATXMR", "ADD", Lines{clause("SET " + X + "-REQ-OPENO TO TRUE")} + outputCommand},
        {"DKWTXMR", "ADD", Lines{clause("SET " + X + "-REQ-OPENO TO TRUE")} + outputCommand},
        {"HXBTXMR", "ADD", {clause("SET " + X + "-REQ-OPENO TO TRUE"),
                            clause("MOVE QYZRTS-OPEN-SPOOL-FILE TO QYZRTS-SVCS-NUM"), clause(kCall),
                            at(46, "QYZRTS-REQUEST-BLOCK"), at(46, "QYZFILE-QFILE-CONTROL")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.option);
        const bool input = std::string(c.option) == "SCAN";
        const std::string section = input ? "QYZOPENI-QFILE" : "QYZOPENO-QFILE";
        // The request varies by target and option, but the response check and the ending are the
        // same for all, the service call on HXBTXMR included.
        const Lines wanted = Lines{at(8, section + " SECTION."), verb("IF " + X + "-CLOSED")} + c.request + openCheck() +
                             opened(section, input ? "INPUT" : "OUTPUT", true);
        EXPECT_EQ(sectionOf(written("SPOOL", {{"QPROC", "QREC", c.option}}, c.target), section), wanted);
    }
}

TEST_F(TxmrQueueOpenClose, TheHardCloseDequeuesAQueueAndDeletesOrKeepsASpool) {
    struct Case {
        const char* label;
        const char* kind;
        const char* target;
        const char* option;
        Lines close;
    };
    // The period after END-IF ends the section's last sentence, so nothing but the exit can
    // follow. An error is reported to the service with no jump behind it, as the exit comes next
    // anyway.
    const Lines spoolCheck = Lines{verb("IF EIBRESP = KQFRESP(NORMAL)"),
                              clause("MOVE ZEROES TO QYZRT8"),
                              clause("MOVE ZEROES TO QYZSTA-QFILE-RC"),
                              verb("ELSE")} +
                             serviceRequest(14) + Lines{verb("END-IF.")};
    // The disposition is the only part that differs between the two kinds of spool: DELETE for one
    // opened as input, KEEP for one opened as output.
    auto spoolClose = [&](const char* disposition) {
        return Lines{verb("EXEC TXMR SPOOLCLOSE"), clause("TOKEN(" + X + "-TOKEN)"), clause(disposition),
                     clause("RESP(" + X + "-TXMR-RC1)"), clause("RESP2(" + X + "-TXMR-RC2)"), verb("END-EXEC")} +
               spoolCheck;
    };
    // The TS queue has no response check after its DEQ: both return codes are cleared whatever the
    // response was. Its last MOVE carries the period that the END-IF carries in the spool cases.
    const Case cases[] = {
        {"TS queue", "TSMAIN", "HXATXMR", "INQUIRY",
         {verb("MOVE " + X + "-QYZDEST TO QYZENQ-QYZDEST"), verb("EXEC TXMR DEQ"),
          clause("RESOURCE(QYZENQ-RESOURCE-NAME)"), clause("LENGTH(LENGTH OF QYZENQ-RESOURCE-NAME)"),
          clause("RESP(" + X + "-TXMR-RC1)"), clause("RESP2(" + X + "-TXMR-RC2)"), verb("END-EXEC"),
          verb("MOVE ZEROES TO QYZRT8"), verb("MOVE ZEROES TO QYZSTA-QFILE-RC.")}},
        {"input spool", "SPOOL", "HXATXMR", "SCAN", spoolClose("DELETE")},
        {"input spool on HXBTXMR", "SPOOL", "HXBTXMR", "SCAN", spoolClose("DELETE")},
        {"output spool", "SPOOL", "HXATXMR", "ADD", spoolClose("KEEP")},
        {"output spool on HXBTXMR", "SPOOL", "HXBTXMR", "ADD",
         Lines{verb("MOVE QYZRTS-CLOSE-SPOOL-FILE TO QYZRTS-SVCS-NUM"), verb(kCall), at(34, "QYZRTS-REQUEST-BLOCK"),
               at(34, "QYZFILE-QFILE-CONTROL")} +
             spoolCheck},
    };
    // Every kind begins with these lines. Adding 1 to the open id makes the ids saved by other
    // programs out of date. If two programs saved 5 and one closes hard, the id is 6, and a later
    // soft close by the other finds 5 and 6 unequal and only sets its own switch.
    const Lines closed = {at(8, "QYZCLOSE-QFILE-HARD SECTION."),
                          verb("SET QYZFILE-QFILE-CLOSED TO TRUE"),
                          verb("SET " + X + "-CLOSED TO TRUE"),
                          verb("COMPUTE " + X + "-OPEN-ID"),
                          at(18, "= " + X + "-OPEN-ID"),
                          at(18, "+ 1"),
                          verb("MOVE ZEROES TO " + X + "-USE-COUNT"),
                          verb("SET " + X + "-REQ-CLOSE TO TRUE")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = written(c.kind, {{"QPROC", "QREC", c.option}}, c.target);
        EXPECT_EQ(sectionOf(lines, "QYZCLOSE-QFILE-HARD"), closed + c.close + exitOf("QYZCLOSE-QFILE-HARD"));
    }
}

TEST_F(TxmrQueueOpenClose, TheSoftCloseCountsDownAndClosesForTheLastUser) {
    // The program's own switch is set first, so a second soft close does nothing. The count
    // matters only while the saved open id equals the shared one. A count of 2 goes down to 1 and
    // the file stays open; a count of 1 isn't above +1, so the hard close is performed. The
    // terminate test follows only that close, as the countdown makes no service call.
    const Lines soft = {at(8, "QYZCLOSE-QFILE-SOFT SECTION."),
                        verb("IF NOT QYZFILE-QFILE-CLOSED"),
                        clause("SET QYZFILE-QFILE-CLOSED TO TRUE"),
                        clause("IF " + X + "-OPEN-ID ="),
                        at(16, "QYZFILE-QFILE-OPEN-ID"),
                        at(16, "IF " + X + "-USE-COUNT > +1"),
                        at(18, "COMPUTE " + X + "-USE-COUNT"),
                        at(24, "= " + X + "-USE-COUNT - 1"),
                        at(16, "ELSE"),
                        at(18, "PERFORM QYZCLOSE-QFILE-HARD"),
                        at(18, "IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE"),
                        at(20, "GO TO QYZTERMINATE"),
                        at(18, "END-IF"),
                        at(16, "END-IF"),
                        clause("END-IF"),
                        verb("END-IF.")};
    EXPECT_EQ(sectionOf(written("SPOOL", {{"QPROC", "QREC", "ADD"}}), "QYZCLOSE-QFILE-SOFT"),
              soft + exitOf("QYZCLOSE-QFILE-SOFT"));
}
