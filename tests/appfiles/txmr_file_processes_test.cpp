// The options of processes on KIDX files under the transaction monitor: the frame, the end of
// an open browse and of a held record before each command, the commands with their checks, and
// the switches set after them. The commands, checks and key checks are those of the command
// builder and the shared I/O writers, which their own tests cover; here they are placed.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "appfiles/io_option_writers.h"
#include "appfiles/io_process_writers.h"
#include "appfiles/txmr_commands.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
// The expected lines add suffixes such as -OPEN, -LL and -KEY-VALUE to this stem. It stands first
// because the constants of this file are set in the order written, and those below are built from
// it.
const std::string X = "QYZFILEX-CUSTFILE";
// One label serves every jump out of the option: the open test and the browse check go to it, and
// the check writers receive it as an argument, so kExit has to define the same name.
const std::string kEnd = "QYZIOPR-CUSTPROC-END";
using Writer = std::function<void(const Gex_Record&, const Gex_Process&)>;

// Leaves withKey, inSetScan and convTable as ProcessOnRecord starts them; a test that needs
// another value changes it on the result.
ProcessOnRecord on(const std::string& target, const std::string& recordType, const std::string& option) {
    ProcessOnRecord d;
    d.target = target;
    d.recordType = recordType;
    d.option = option;
    return d;
}

const Lines kOpen = {verb("PERFORM QYZOPEN-CUSTFILE")};
const Lines kOpenTest = {verb("IF NOT " + X + "-OPEN"), clause("GO TO " + kEnd), verb("END-IF")};
// The period after CONTINUE closes the sentence in progress, which COBOL needs before the
// paragraph name in column 8.
const Lines kExit = {verb("CONTINUE."), at(8, kEnd + ".")};
const Lines kEndbrUnlock = {verb("PERFORM QYZENDBR-UNLOCK-CUSTFILE"), verb("IF QYZSTA-CUSTFILE-ERR"),
                            clause("GO TO " + kEnd), verb("END-IF")};
// Reads take the length from the file's own LRECL field, writes from the one under the -LRECL
// suffix of X, so the two moves can't stand in for each other.
const Lines kReadLength = {verb("MOVE QYZFILE-CUSTFILE-LRECL"), clause("TO " + X + "-LL")};
const Lines kWriteLength = {verb("MOVE " + X + "-LRECL"), clause("TO " + X + "-LL")};
const Lines kKeyIn = {verb("MOVE CUSTKEY OF CUSTREC OF QYZRCD-CUSTREC-GP"), clause("TO " + X + "-KEY-VALUE")};
const Lines kRelKeyIn = {verb("MOVE WSLEN OF WSREC"), clause("TO " + X + "-REL-KEY")};
const Lines kLockOff = {verb("SET " + X + "-LOCK-OFF TO TRUE")};
// Expected behind the end label and not before it, so a jump to that label still runs it.
const Lines kScanOff = {verb("SET QYZFILE-CUSTFILE-SCAN-SW-OFF TO TRUE")};

// Whole options are compared with a frame spelled out here plus pieces made by calling a single
// writer for the same record. A changed wording inside a piece moves both sides alike; a piece
// that is missing, doubled or out of order fails.
class TxmrFileProcesses : public ::testing::Test {
protected:
    Lines written(const ProcessOnRecord& d) {
        return processOnRecordLines(run_, d, [](const Gex_Record& r, const Gex_Process& p) { genTxmrFileIOProcess(r, p); });
    }
    Lines piece(const ProcessOnRecord& d, const Writer& writer) { return processOnRecordLines(run_, d, writer); }
    Lines command(const ProcessOnRecord& d, TxmrCommand code) {
        return piece(d, [&](const Gex_Record& r, const Gex_Process&) { genTxmrCommand(r, code, false); });
    }
    // The flags are part of what is tested: 0 goes with ADD, DELETE and REPLACE, 6 with INQUIRY
    // and 7 with UPDATE.
    Lines check(const ProcessOnRecord& d, unsigned char flags) {
        return piece(d, [&](const Gex_Record& r, const Gex_Process&) { genTxmrErrorCheck(r, flags, kEnd); });
    }
    Lines endbrSwitch(const ProcessOnRecord& d) {
        return piece(d, [&](const Gex_Record& r, const Gex_Process&) { genEndbrSwitch(r, kEnd); });
    }
    Lines keyCheck(const ProcessOnRecord& d, bool replace) {
        return piece(d, [&](const Gex_Record& r, const Gex_Process& p) { genKeyCheck(r, p, replace); });
    }
    // Each test gets a fresh run, but the calls inside one test share it. C++ leaves open which
    // operand of + is worked out first, so the lines of one call must not depend on the calls
    // before it.
    ApplWriterRun run_;
};
}  // namespace

TEST_F(TxmrFileProcesses, EachOptionEndsTheBrowseOrTheLockBeforeItsCommand) {
    for (const char* target : {"HXATXMR", "DKWTXMR", "HXBTXMR"}) {
        SCOPED_TRACE(target);
        const ProcessOnRecord add = on(target, "INDEXED", "ADD");
        // ADD moves the key before the length; the two reads below move the length first. The
        // order counts, as the lists are compared line by line.
        EXPECT_EQ(written(add), kOpen + kOpenTest + kEndbrUnlock + kKeyIn + kWriteLength + command(add, TxmrWrite) +
                                    check(add, 0) + kExit);
        const ProcessOnRecord inquiry = on(target, "RELATIVE", "INQUIRY");
        EXPECT_EQ(written(inquiry), kOpen + kOpenTest + kEndbrUnlock + kReadLength + kRelKeyIn +
                                        command(inquiry, TxmrRead) + check(inquiry, 6) + kExit);
        const ProcessOnRecord update = on(target, "INDEXED", "UPDATE");
        // The record's name goes to -CURRENT between the command and its check, so that move is
        // reached whatever the response was.
        EXPECT_EQ(written(update), kOpen + kOpenTest + kEndbrUnlock + kReadLength + kKeyIn +
                                       command(update, TxmrReadUpdate) +
                                       Lines({verb("MOVE \"CUSTREC\""), clause("TO " + X + "-CURRENT")}) +
                                       check(update, 7) + kExit);
        // DELETE and REPLACE end only the browse, test the open file in the key check and
        // release the record after their command.
        const ProcessOnRecord remove = on(target, "INDEXED", "DELETE");
        EXPECT_EQ(written(remove), kOpen + endbrSwitch(remove) + keyCheck(remove, false) +
                                       command(remove, TxmrDelete) + check(remove, 0) + kLockOff + kExit);
        const ProcessOnRecord replace = on(target, "INDEXED", "REPLACE");
        EXPECT_EQ(written(replace), kOpen + endbrSwitch(replace) + keyCheck(replace, true) + kWriteLength +
                                        command(replace, TxmrRewrite) + check(replace, 0) + kLockOff + kExit);
    }
}

TEST_F(TxmrFileProcesses, CloseAddressesTheXcbAndTakesTheLastUsersSoftClose) {
    // The pointer test comes first because the lines after it use fields of the file's shared
    // area. Only when the pointer is NULL are the open status and open id copied to the program's
    // own fields. The count is then set to +1, whatever it was, before the soft close is
    // performed.
    const Lines close = {verb("IF QYZFILE-CUSTFILE-FIB-PTR = NULL"),
                         clause("PERFORM QYZOPENXCB-CUSTFILE"),
                         clause("MOVE " + X + "-OPEN-STATUS TO"),
                         at(16, "QYZFILE-CUSTFILE-OPEN-STATUS"),
                         clause("MOVE " + X + "-OPEN-ID TO"),
                         at(16, "QYZFILE-CUSTFILE-OPEN-ID"),
                         verb("END-IF"),
                         verb("MOVE +1 TO " + X + "-USE-COUNT"),
                         verb("PERFORM QYZCLOSE-CUSTFILE-SOFT")};
    EXPECT_EQ(written(on("HXATXMR", "INDEXED", "CLOSE")), close + kExit);
    // Every way out of the option ends a pending set scan, CLOSE included.
    ProcessOnRecord inSetScan = on("HXATXMR", "INDEXED", "CLOSE");
    // Same record and option as above with only this switch changed, so the one extra line
    // expected can come from nothing else.
    inSetScan.inSetScan = true;
    EXPECT_EQ(written(inSetScan), close + kExit + kScanOff);
}

TEST_F(TxmrFileProcesses, ARecordInASetScanEndsItBeforeAndAfterTheOption) {
    ProcessOnRecord d = on("HXATXMR", "INDEXED", "INQUIRY");
    d.inSetScan = true;
    // The first switch-off follows the end of the browse and comes before the read is prepared;
    // the second stands behind the end label and so also covers an option left early.
    EXPECT_EQ(written(d), kOpen + kOpenTest + kEndbrUnlock + kScanOff + kReadLength + kKeyIn + command(d, TxmrRead) +
                              check(d, 6) + kExit + kScanOff);
}

TEST_F(TxmrFileProcesses, AConvertedKeyIsMovedAgainAfterWritesAndReadsForUpdate) {
    ProcessOnRecord update = on("HXATXMR", "INDEXED", "UPDATE");
    update.convTable = "CNVTAB1";
    // For UPDATE the second key move follows the check, so it isn't reached when the check leaves
    // for the end label.
    EXPECT_EQ(written(update), kOpen + kOpenTest + kEndbrUnlock + kReadLength + kKeyIn + command(update, TxmrReadUpdate) +
                                   Lines({verb("MOVE \"CUSTREC\""), clause("TO " + X + "-CURRENT")}) +
                                   check(update, 7) + kKeyIn + kExit);
    ProcessOnRecord add = on("HXATXMR", "INDEXED", "ADD");
    add.convTable = "CNVTAB1";
    // For ADD the second key move comes before the check, so it runs after a failed write too.
    EXPECT_EQ(written(add), kOpen + kOpenTest + kEndbrUnlock + kKeyIn + kWriteLength + command(add, TxmrWrite) + kKeyIn +
                                check(add, 0) + kExit);
}

TEST_F(TxmrFileProcesses, AKeyedOptionOfARecordWithoutItsKeyIsASevereInternalError) {
    for (const char* recordType : {"INDEXED", "RELATIVE"}) {
        SCOPED_TRACE(recordType);
        ProcessOnRecord d = on("HXATXMR", recordType, "UPDATE");
        d.withKey = false;
        // The run is meant to fail, so its messages are collected in place of lines. Each search
        // below prints the whole text when its part isn't found.
        const std::string messages =
            severeRunMessages(run_, d, [](const Gex_Record& r, const Gex_Process& p) { genTxmrFileIOProcess(r, p); });
        EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
        // The text looked for stops at "has no", so one expectation holds for both record types,
        // whatever words follow.
        EXPECT_NE(messages.find("Record CUSTREC of file CUSTFILE has no"), std::string::npos) << messages;
        EXPECT_NE(messages.find("for process CUSTPROC"), std::string::npos) << messages;
    }
}
