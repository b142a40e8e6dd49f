// The I/O options on TS queues, TD queues and spool files: the open test around each option by
// file kind, the relative ADD with its gap filling and item checks, reads of TS items, the TS
// scan loop, TD and spool options, and the length of a variable-length record read.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appfiles/io_option_writers.h"
#include "model/processes.h"
#include "model/records.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
const std::string X = "QYZFILEX-QFILE";
// The checks jump to this label and kEndLines defines it. Expected lines that leave the option on
// an error have to use this constant, or the two would drift apart.
const std::string kEnd = "QYZIOPR-QPROC-END";
const std::string kCall = "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK";

// Lines moved `in` columns to the right.
Lines shifted(unsigned in, const Lines& lines) {
    // Puts the spaces in front of each finished line, so lines written for column 12 can be
    // expected deeper: with `in` at 4, column 12 becomes 16 and column 36 becomes 40.
    Lines moved;
    for (const std::string& line : lines) moved.push_back(std::string(in, ' ') + line);
    return moved;
}

// The response check with the option's end label.
Lines check(unsigned in = 0) {
    // Clears the return codes on NORMAL. Otherwise it calls the service and then tests termination
    // before the file's error status, so a terminating run doesn't go on to the option's end
    // label. Lines placed after this check are reached only when no error is left.
    return shifted(in, {verb("IF EIBRESP = KQFRESP(NORMAL)"), clause("MOVE ZEROES TO QYZRT8"),
                        clause("MOVE ZEROES TO QYZSTA-QFILE-RC"), verb("ELSE"),
                        clause("MOVE QYZRTS-TXMR-FILE TO QYZRTS-SVCS-NUM"), clause(kCall),
                        at(36, "QYZRTS-REQUEST-BLOCK"), at(36, "QYZFILE-QFILE-CONTROL"), clause("IF QYZRTS-TERMINATE"),
                        clause("AND QYZCTL-NOT-IN-QYZTERMINATE"), at(16, "GO TO QYZTERMINATE"), clause("END-IF"),
                        clause("IF QYZSTA-QFILE-ERR"), at(16, "GO TO " + kEnd), clause("END-IF"), verb("END-IF")});
}

// F(n): the run-time service on a failed request, the option left on an error.
Lines failure(unsigned column) {
    // Stands inside an ELSE or IF that has already found the failure, so it tests no response
    // itself. Unlike check(), it goes to QYZTERMINATE without asking whether termination is
    // already under way. With column 14 its operands stand in 36, with column 16 in 38.
    return {at(column, "MOVE QYZRTS-TXMR-FILE TO QYZRTS-SVCS-NUM"), at(column, kCall),
            at(column + 22, "QYZRTS-REQUEST-BLOCK"), at(column + 22, "QYZFILE-QFILE-CONTROL"),
            at(column, "IF QYZRTS-TERMINATE"), at(column + 2, "GO TO QYZTERMINATE"), at(column, "END-IF"),
            at(column, "IF QYZSTA-QFILE-ERR"), at(column + 2, "GO TO " + kEnd), at(column, "END-IF")};
}

// The options every TS command ends with.
const Lines kResponses = {clause("RESP(" + X + "-TXMR-RC1)"), clause("RESP2(" + X + "-TXMR-RC2)"), verb("END-EXEC")};
// READQ TS into the delete byte (code 10) or into the TS buffer (code 9).
Lines readq(const std::string& into) {
    // The caller must have set -ITEM and -LL before these lines. The read also refreshes
    // -NUMITEMS, which the relative ADD relies on when it looks for a gap.
    return Lines{verb("EXEC TXMR READQ TS"), clause("QUEUE(" + X + "-QYZDEST)"), clause("INTO(" + into + ")"),
                 clause("ITEM(" + X + "-ITEM)"), clause("LENGTH(" + X + "-LL)"), clause("NUMITEMS(" + X + "-NUMITEMS)")} +
           kResponses;
}
// Puts the record into the buffer behind the delete byte. It has to come before the WRITEQ that
// names QYZTSQ-BUFFER in its FROM.
const Lines kFromBuffer = {verb("MOVE QREC OF QYZRCD-QREC-GP"), clause("TO QYZTSQ-RECORD")};
// WRITEQ TS options after the command line: from, storage, the item of a RELATIVE record.
Lines writeqOptions(const std::string& from, bool item) {
    Lines lines = {clause("QUEUE(" + X + "-QYZDEST)"), clause("FROM(" + from + ")"), clause("AUXILIARY")};
    // A SERIAL ADD leaves the item number out, as it appends; a RELATIVE ADD names the item on
    // each of its writes.
    if (item) lines.push_back(clause("ITEM(" + X + "-ITEM)"));
    return lines + Lines{clause("LENGTH(" + X + "-LL)"), clause("NOSUSPEND")} + kResponses;
}
// The record is moved out of the buffer only for a NORMAL read of an active item, so a deleted
// item or a failed read leaves the program's QREC as it was.
const Lines kReadBuffer = readq("QYZTSQ-BUFFER") + Lines{verb("IF QYZTSQ-QYZDELBYTE-ACTIVE"),
                                                          clause("AND " + X + "-TXMR-RC1 = KQFRESP(NORMAL)"),
                                                          clause("MOVE QYZTSQ-RECORD"), at(16, "TO QREC OF QYZRCD-QREC-GP"),
                                                          verb("END-IF")};

// The open test of a TS queue or spool file, and the end of every option.
const Lines kOpenTest = {verb("PERFORM QYZOPEN-QFILE"), verb("IF NOT " + X + "-OPEN"), clause("GO TO " + kEnd),
                         verb("END-IF")};
const Lines kEndLines = {verb("CONTINUE."), at(8, kEnd + ".")};

// The defaults describe a serial ADD to an auxiliary TS queue on HXATXMR, so a test states only
// what it changes.
struct Situation {
    std::string kind = "TSAUX";
    std::string recordType = "SERIAL";
    std::string option = "ADD";
    std::string target = "HXATXMR";
    std::string recordFields;  // further fields of QREC
    std::string recordItems;   // further items of QREC
};

class TxmrQueueProcesses : public ::testing::Test {
protected:
    Lines written(const Situation& s) {
        ApplRunOptions options;
        options.target = s.target;
        options.commentLevel = "MINIMUM";
        options.controlFields = fileList({{"QFILE", s.kind}});
        return run_.lines(members(queueRecord(s.recordType, s.recordFields, s.recordItems), {{"QPROC", "QREC", s.option}}, "MAIN"),
                          [](Task_GenAppl&) {
                              // Both are looked up by name inside the run, where the members have
                              // been loaded. A failed ASSERT returns from this lambda only: it
                              // keeps a null pointer from being used below, but the test itself
                              // goes on to its comparison.
                              const Gex_Record* record = Gex_Record::find("QREC");
                              const Gex_Process* process = Gex_Process::find("QPROC");
                              ASSERT_NE(record, nullptr);
                              ASSERT_NE(process, nullptr);
                              genTXMRQ_IOProcess(*record, *process);
                          },
                          options);
    }
    ApplWriterRun run_;
};

// The target isn't a parameter and stays HXATXMR; the one test that needs another sets it on the
// result.
Situation with(const std::string& kind, const std::string& option, const std::string& recordType = "SERIAL") {
    Situation s;
    s.kind = kind;
    s.option = option;
    s.recordType = recordType;
    return s;
}

// A BIN length item QLEN inside QREC, which names it as its variable-length item.
Situation withLengthItem(Situation s) {
    // Both texts begin with a comma because they are appended to a list of fields and a list of
    // items that already have entries. The argument is a copy, so the caller's situation stays as
    // it was.
    s.recordFields = R"(, "varLengthItemName": "QLEN")";
    s.recordItems = ", " + item("QLEN", 4, "BIN");
    return s;
}
}  // namespace

TEST_F(TxmrQueueProcesses, OptionsOpenTheirFileByItsKind) {
    struct Case {
        const char* kind;
        const char* option;
        const char* recordType;
        Lines wanted;
    };
    // The hard close works on fields of the shared area, so a program that hasn't addressed it yet
    // does that first. The use count isn't looked at, in contrast to the soft close.
    const Lines hardClose = {verb("IF QYZFILE-QFILE-FIB-PTR = NULL"), clause("PERFORM QYZOPENXCB-QFILE"), verb("END-IF"),
                             verb("PERFORM QYZCLOSE-QFILE-HARD")};
    const Case cases[] = {
        // CLOSE closes for every program of the transaction, without opening first.
        {"TSAUX", "CLOSE", "SERIAL", hardClose + kEndLines},
        {"SPOOL", "CLOSE", "SERIAL", hardClose + kEndLines},
        // A TD queue is neither opened nor closed by the program.
        {"TDQUEUE", "CLOSE", "SERIAL", Lines{verb("MOVE ZEROES TO QYZRT8"), verb("MOVE ZEROES TO QYZSTA-QFILE-RC")} + kEndLines},
        {"TDQUEUE", "UPDATE", "SERIAL", kEndLines},
        // Options a kind does not support open the file and write no body.
        {"TSAUX", "SCANBACK", "SERIAL", kOpenTest + kEndLines},
        {"SPOOL", "INQUIRY", "SERIAL", kOpenTest + kEndLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.option);
        EXPECT_EQ(written(with(c.kind, c.option, c.recordType)), c.wanted);
    }
    // DELETE and REPLACE end their update check with the open test.
    for (const char* option : {"DELETE", "REPLACE"}) {
        SCOPED_TRACE(option);
        // Only the first two lines are compared. They show that the file is opened and that the
        // next test asks for an earlier read for update, in place of the plain open test of the
        // other options.
        const Lines lines = written(with("TSAUX", option, "RELATIVE"));
        // The size is checked with ASSERT because the two lines below index into the list and
        // would read past its end if it were shorter.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], verb("PERFORM QYZOPEN-QFILE"));
        EXPECT_EQ(lines[1], verb("IF NOT (" + X + "-REQ-READU"));
    }
}

// Take 3 items and key 6. As 6 > 3 the option writes, and the gap is 6 - 3 - 1 = 2 items. Filling
// starts at item 4, and the count goes from 3 to 5. The record then goes to item 6 and the last
// COMPUTE makes the count 6. With key 4 the gap is 4 - 3 - 1 = 0 and nothing is filled. Key 0 is
// refused with ITEMERR before any of this.
TEST_F(TxmrQueueProcesses, ARelativeAddFillsTheGapAndRewritesOnlyADeletedItem) {
    const std::string key = "QKEY OF QREC";
    // A key within the item count takes the rewrite path. One byte of the item is read first: a
    // NORMAL response lets the option go on, while LENGERR with an active delete byte means a live
    // record, which is turned into DUPREC with 9999 as second code. The length becomes LRECL + 1
    // only after this, as both the filling and the test read work with a length of 1.
    const Lines wanted =
        kOpenTest + Lines{verb("SET " + X + "-REQ-WRITE TO TRUE"), verb("IF " + key + " = 0"),
                          clause("MOVE KQFRESP(ITEMERR) TO " + X + "-TXMR-RC1"), clause("MOVE 9999 TO " + X + "-TXMR-RC2")} +
        failure(14) +
        Lines{verb("END-IF"), verb("IF " + key), clause("> " + X + "-NUMITEMS"), clause("SET " + X + "-ACT-WRITE TO TRUE"),
              verb("ELSE"), clause("SET " + X + "-ACT-REWRITE TO TRUE"), verb("END-IF"),
              // the gap, filled with deleted one-byte items
              verb("IF " + X + "-ACT-WRITE"), clause("COMPUTE " + X + "-TS-WRITE"), at(20, "= " + key),
              at(20, "- " + X + "-NUMITEMS"), at(20, "- 1"), clause("IF " + X + "-TS-WRITE > ZERO"),
              at(16, "SET " + X + "-DELETED TO TRUE"), at(16, "MOVE 1 TO " + X + "-LL"), at(16, "COMPUTE " + X + "-ITEM"),
              at(22, "= " + X + "-NUMITEMS"), at(22, "+ 1"), at(16, "PERFORM " + X + "-TS-WRITE TIMES")} +
        shifted(4, Lines{verb("SET " + X + "-REQ-WRITE TO TRUE"), verb("EXEC TXMR WRITEQ TS")} +
                       writeqOptions(X + "-DELBYTE", true)) +
        check(4) +
        Lines{at(18, "COMPUTE " + X + "-NUMITEMS"), at(24, "= " + X + "-NUMITEMS"), at(24, "+ 1"), at(16, "END-PERFORM"),
              clause("END-IF"), verb("END-IF"), verb("MOVE " + key), clause("TO " + X + "-ITEM"),
              // an existing item may only be a deleted one
              verb("IF " + X + "-ACT-REWRITE"), clause("MOVE 1 TO " + X + "-LL"), clause("SET " + X + "-REQ-READU TO TRUE")} +
        shifted(2, readq(X + "-DELBYTE")) +
        Lines{clause("IF EIBRESP NOT = KQFRESP(NORMAL)"), at(16, "IF EIBRESP = KQFRESP(LENGERR)"),
              at(18, "AND " + X + "-ACTIVE"), at(18, "SET " + X + "-ACT-ERROR TO TRUE"), at(18, "MOVE KQFRESP(DUPREC)"),
              at(20, "TO " + X + "-TXMR-RC1"), at(18, "MOVE 9999 TO " + X + "-TXMR-RC2"), at(16, "END-IF")} +
        failure(16) +
        Lines{clause("END-IF"), verb("END-IF"), verb("SET QYZTSQ-QYZDELBYTE-ACTIVE TO TRUE"), verb("COMPUTE " + X + "-LL"),
              at(18, "= QYZFILE-QFILE-LRECL"), at(18, "+ 1"), verb("IF " + X + "-ACT-WRITE")} +
        shifted(2, kFromBuffer + Lines{verb("SET " + X + "-REQ-WRITE TO TRUE"), verb("EXEC TXMR WRITEQ TS")} +
                       writeqOptions("QYZTSQ-BUFFER", true)) +
        Lines{verb("ELSE"), clause("IF " + X + "-ACT-REWRITE")} +
        shifted(4, Lines{verb("SET " + X + "-REQ-REWRITE TO TRUE")} + kFromBuffer +
                       Lines{verb("EXEC TXMR WRITEQ TS REWRITE")} + writeqOptions("QYZTSQ-BUFFER", true)) +
        Lines{clause("END-IF"), verb("END-IF")} + check() +
        Lines{verb("IF " + X + "-ACT-WRITE"), clause("COMPUTE " + X + "-NUMITEMS"), at(20, "= " + X + "-NUMITEMS"),
              at(20, "+ 1"), verb("END-IF")} +
        kEndLines;
    // The item count goes up only on the write path and only behind the check, so neither a
    // rewrite nor a failed write changes it.
    EXPECT_EQ(written(with("TSAUX", "ADD", "RELATIVE")), wanted);
}

TEST_F(TxmrQueueProcesses, ASerialAddAppendsAnItem) {
    // The length is one more than the record for the delete byte, so a record of 80 is written as
    // 81. No key is tested and no gap filled. The count is raised behind the check, which leaves
    // on an error, so a failed write isn't counted.
    const Lines wanted = kOpenTest +
                         Lines{verb("SET QYZTSQ-QYZDELBYTE-ACTIVE TO TRUE"), verb("COMPUTE " + X + "-LL"),
                               at(18, "= QYZFILE-QFILE-LRECL"), at(18, "+ 1")} +
                         kFromBuffer + Lines{verb("SET " + X + "-REQ-WRITE TO TRUE"), verb("EXEC TXMR WRITEQ TS")} +
                         writeqOptions("QYZTSQ-BUFFER", false) + check() +
                         Lines{verb("COMPUTE " + X + "-NUMITEMS"), at(18, "= " + X + "-NUMITEMS"), at(18, "+ 1")} +
                         kEndLines;
    EXPECT_EQ(written(with("TSAUX", "ADD")), wanted);
}

TEST_F(TxmrQueueProcesses, UpdateAndInquiryTakeADeletedItemAsNotFound) {
    for (const char* option : {"UPDATE", "INQUIRY"}) {
        SCOPED_TRACE(option);
        const bool update = std::string(option) == "UPDATE";
        // Both compute the same length, but UPDATE writes it on two lines and INQUIRY on three, so
        // the lists can't be shared. UPDATE also blanks -CURRENT before it reads, so a failed read
        // can't leave the name of an earlier record there.
        Lines head = update ? Lines{verb("MOVE SPACE TO " + X + "-CURRENT"), verb("COMPUTE " + X + "-LL"),
                                    at(18, "= QYZFILE-QFILE-LRECL + 1"), verb("SET " + X + "-REQ-READU TO TRUE")}
                            : Lines{verb("COMPUTE " + X + "-LL"), at(18, "= QYZFILE-QFILE-LRECL"), at(18, "+ 1"),
                                    verb("SET " + X + "-REQ-READ TO TRUE")};
        Lines found = {verb("IF EIBRESP = KQFRESP(NORMAL)"), clause("AND NOT QYZTSQ-QYZDELBYTE-DELETED"),
                       clause("MOVE ZEROES TO QYZRT8"), clause("MOVE ZEROES TO QYZSTA-QFILE-RC")};
        // The name is stored only in the branch for an active item that was read, so a deleted
        // item doesn't count as held for update.
        if (update) found = found + Lines{clause("MOVE \"QREC\""), at(16, "TO " + X + "-CURRENT")};
        // NORMAL can reach the ELSE only when the item is a deleted one. Its response is therefore
        // replaced by NOTFND with 9999 before the service is called; any other failure goes to the
        // service with its own response.
        const Lines wanted = kOpenTest + head + Lines{verb("MOVE QKEY OF QREC"), clause("TO " + X + "-ITEM")} +
                             kReadBuffer + found +
                             Lines{verb("ELSE"), clause("IF EIBRESP = KQFRESP(NORMAL)"), at(16, "MOVE KQFRESP(NOTFND)"),
                                   at(18, "TO " + X + "-TXMR-RC1"), at(16, "MOVE 9999 TO " + X + "-TXMR-RC2"),
                                   clause("END-IF")} +
                             failure(14) + Lines{verb("END-IF")} + kEndLines;
        EXPECT_EQ(written(with("TSMAIN", option, "RELATIVE")), wanted);
    }
}

TEST_F(TxmrQueueProcesses, ATsScanLoopsOverDeletedItemsAndGivesTheRecordItsLength) {
    const Situation s = withLengthItem(with("TSAUX", "SCAN"));
    // After a write the item number goes back to zero, so the scan starts again at item 1. The
    // loop label stands before both COMPUTEs: each pass needs the next item, and the length must
    // be set anew because a read changes it. A deleted one-byte item would otherwise leave 1 for
    // the next read. After an 81-byte item the length less 1 gives 80 for QLEN.
    const Lines wanted =
        kOpenTest +
        Lines{verb("IF " + X + "-REQ-WRITE"), clause("MOVE ZERO TO " + X + "-ITEM"), verb("END-IF"),
              verb("SET " + X + "-REQ-READNEXT TO TRUE"), verb("CONTINUE."), at(8, "QYZSCN-QPROC-LOOP."),
              verb("COMPUTE " + X + "-ITEM"), at(18, "= " + X + "-ITEM"), at(18, "+ 1"), verb("COMPUTE " + X + "-LL"),
              at(18, "= QYZFILE-QFILE-LRECL"), at(18, "+ 1")} +
        kReadBuffer +
        Lines{verb("IF EIBRESP = KQFRESP(NORMAL)"), clause("MOVE ZEROES TO QYZRT8"), clause("IF QYZTSQ-QYZDELBYTE-DELETED"),
              at(16, "GO TO QYZSCN-QPROC-LOOP"), clause("ELSE"), at(16, "MOVE ZEROES TO QYZSTA-QFILE-RC"),
              at(16, "MOVE QYZTSQ-RECORD"), at(18, "TO QREC OF QYZRCD-QREC-GP"), clause("END-IF"), verb("ELSE")} +
        failure(14) +
        // The item read holds the delete byte before the record.
        Lines{verb("END-IF"), verb("COMPUTE " + X + "-LL"), at(18, "= " + X + "-LL"), at(18, "- 1"),
              verb("MOVE " + X + "-LL"), clause("TO QLEN OF QREC")} +
        kEndLines;
    EXPECT_EQ(written(s), wanted);
}

TEST_F(TxmrQueueProcesses, ATdScanGivesTheRecordTheLengthRead) {
    const Situation s = withLengthItem(with("TDQUEUE", "SCAN"));
    // There is no open test, as a TD queue isn't opened by the program, and the queue name comes
    // from the program's own destination field. The record is read straight into QREC with no
    // delete byte, so the length is passed on without taking 1 off. The move to QLEN stands behind
    // the check, so a failed read doesn't reach it.
    const Lines wanted =
        Lines{verb("MOVE QYZFILE-QFILE-LRECL TO QYZWORK-TDQ-LENGTH"), verb("EXEC TXMR READQ TD"),
              clause("QUEUE(QYZFILE-QFILE-QYZDEST-FLD)"), clause("INTO(QREC)"), clause("LENGTH(QYZWORK-TDQ-LENGTH)"),
              verb("END-EXEC")} +
        check() + Lines{verb("MOVE QYZWORK-TDQ-LENGTH"), clause("TO QLEN OF QREC")} + kEndLines;
    EXPECT_EQ(written(s), wanted);
}

TEST_F(TxmrQueueProcesses, TdAndSpoolAddsSetTheLengthAndWrite) {
    struct Case {
        const char* label;
        const char* kind;
        const char* target;
        Lines wanted;
    };
    // The TD commands carry no RESP options, yet the same check follows, since it tests EIBRESP.
    // On HXBTXMR the spool write passes QREC as a further operand, and its operands stand in
    // column 44, not in the usual 34, so the call is spelled out.
    const Case cases[] = {
        {"TD queue", "TDQUEUE", "HXATXMR",
         Lines{verb("MOVE QYZFILE-QFILE-LRECL TO QYZWORK-TDQ-LENGTH"), verb("EXEC TXMR WRITEQ TD"),
               clause("QUEUE(QYZFILE-QFILE-QYZDEST-FLD)"), clause("FROM(QREC)"), clause("LENGTH(QYZWORK-TDQ-LENGTH)"),
               verb("END-EXEC")} +
             check() + kEndLines},
        {"spool", "SPOOL", "HXATXMR",
         kOpenTest +
             Lines{verb("MOVE " + X + "-LRECL"), clause("TO " + X + "-LL"), verb("SET " + X + "-REQ-WRITE TO TRUE"),
                   verb("EXEC TXMR SPOOLWRITE"), clause("TOKEN(" + X + "-TOKEN)"), clause("FLENGTH(" + X + "-LL)"),
                   clause("FROM(QREC)")} +
             kResponses + check() + kEndLines},
        // The run-time spool service writes on HXBTXMR; the response check follows all the same.
        {"spool on HXBTXMR", "SPOOL", "HXBTXMR",
         kOpenTest +
             Lines{verb("MOVE " + X + "-LRECL"), clause("TO " + X + "-LL"),
                   verb("MOVE QYZRTS-WRITE-SPOOL-FILE TO QYZRTS-SVCS-NUM"), verb(kCall), at(44, "QYZRTS-REQUEST-BLOCK"),
                   at(44, "QYZFILE-QFILE-CONTROL"), at(44, "QREC")} +
             check() + kEndLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Situation s = with(c.kind, "ADD");
        // Has to be set before written() is called, as with() leaves the default target in place.
        s.target = c.target;
        EXPECT_EQ(written(s), c.wanted);
    }
}

TEST_F(TxmrQueueProcesses, ARelativeRecordWithoutItsKeyItemEndsTheRunNamingIt) {
    Situation s = with("TSAUX", "ADD", "RELATIVE");
    // No comment level is set here, because this test looks at messages and not at written lines.
    ApplRunOptions options;
    options.target = s.target;
    options.controlFields = fileList({{"QFILE", s.kind}});
    // Uses run() and not the fixture's written(), since the record must be altered between loading
    // and writing, and the run is expected to end with an error.
    run_.run(members(queueRecord("RELATIVE"), {{"QPROC", "QREC", "ADD"}}, "MAIN"),
             [](Task_GenAppl&) {
                 // The pointer is not const, unlike the one in the fixture, so that the key item
                 // can be taken away from the loaded record.
                 Gex_Record* record = Gex_Record::find("QREC");
                 ASSERT_NE(record, nullptr);
                 // As if the record had named no key item.
                 record->relativeKeyItem = nullptr;
                 genTXMRQ_IOProcess(*record, *Gex_Process::find("QPROC"));
             },
             options);
    // If the run didn't end severely, the test stops here and doesn't go on to search messages
    // that have nothing to do with the case.
    ASSERT_TRUE(run_.taskRun().severe());
    const std::string messages = run_.taskRun().messages().raw();
    // All three names are looked for, so the message has to tell which record, process and file
    // are concerned; its wording is left open.
    for (const char* name : {"QREC", "QPROC", "QFILE"}) EXPECT_NE(messages.find(name), std::string::npos) << messages;
}
