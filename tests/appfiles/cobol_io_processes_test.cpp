// The I/O processes of files with COBOL I/O: the frame (open section, open test, exit paragraph),
// the verb of each option with its request, the status epilogue, the key check and the lock
// phrase of the midrange target, and the definitions they refuse.
#include <string>

#include <gtest/gtest.h>

#include "appfiles/io_option_writers.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/records.h"
#include "tests/appfiles/cobol_io_fixture.h"

using namespace file_definitions;
using namespace cobol_io_fixture;

namespace {
// The moves of the keys to the file.
const Lines kKeyIn = {verb("MOVE CUSTKEY OF CUSTREC OF QYZRCD-CUSTREC-GP"), clause("TO QYZBUF-CUSTFILE-KEY")};
// The relative key sits in the control block, so the target decides its name through `p`:
// QYZFILEX-CUSTFILE-REL-KEY, or QYZFILE-CUSTFILE-REL-KEY on RXMDS. kKeyIn needs no such parameter
// because it fills the file's buffer.
Lines relKeyIn(const std::string& p) { return {verb("MOVE WSLEN OF WSREC"), clause("TO " + p + "-REL-KEY")}; }

// The WRITE or REWRITE from the record's I/O area.
Lines writeFrom(const std::string& p, const std::string& request, const std::string& verbWord) {
    // The request must be set as well as the verb written, because a later scan branches on it:
    // its IF on REQ-WRITE reacts to the request an ADD leaves here. ADD passes WRITE for both
    // words, REPLACE passes REWRITE for both.
    return {verb("SET " + p + "-REQ-" + request + " TO TRUE"), verb(verbWord + " QYZBUF-CUSTFILE"),
            clause("FROM CUSTREC"), clause("OF QYZRCD-CUSTREC-GP")};
}

// The keyed READ of INQUIRY and UPDATE; an indexed record names its key group.
Lines keyedRead(const std::string& p, const std::string& request, const std::string& ofLine, bool indexed) {
    // The caller passes the whole OF line, since lines are compared exactly and its ending varies:
    // INQUIRY expects a trailing blank, UPDATE expects none, and INQUIRY of an updated relative
    // file on RXMDS expects NO LOCK.
    Lines lines = {verb("SET " + p + "-REQ-" + request + " TO TRUE"), verb("READ QYZFILE-CUSTFILE"),
                   clause("INTO CUSTREC"), clause(ofLine)};
    // A relative READ takes its key from the REL-KEY field that relKeyIn fills, so it has no KEY
    // phrase and is four lines long instead of five.
    if (indexed) lines.push_back(clause("KEY IS QYZBUF-CUSTFILE-KEYG"));
    return lines;
}

// The check before DELETE (57) and REPLACE (14) of an indexed record off the midrange target.
Lines keyCheck(const std::string& number) {
    // The condition relies on what UPDATE leaves behind: request READU, CUSTREC moved to -CURRENT
    // and the key in the buffer. Because of the NOT around the whole group, one failing part is
    // enough to report the error number and go to QYZTERMINATE, so the verb after the check is not
    // reached. The block name is fixed to QYZFILEX; the RXMDS form differs in more than the name
    // and is spelled out in its own test.
    return {verb("IF NOT (QYZFILEX-CUSTFILE-REQ-READU"),
            clause("AND QYZFILEX-CUSTFILE-CURRENT = \"CUSTREC\""),
            clause("AND CUSTKEY OF CUSTREC"),
            at(15, "OF QYZRCD-CUSTREC-GP"),
            clause("= QYZBUF-CUSTFILE-KEY"),
            clause("AND QYZFILEX-CUSTFILE-KIDX-RC < 5)"),
            clause("MOVE " + number + " TO QYZRTS-ERROR-NUM"),
            clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
            at(36, "QYZRTS-ERROR-REQUEST-BLOCK"),
            clause("GO TO QYZTERMINATE"),
            verb("END-IF")};
}
}  // namespace

// Adds nothing to the base, it only gives these tests their own suite name. GoogleTest builds a
// new fixture for each TEST_F, so a run is shared by the cases of one test but not between tests.
class CobolIoProcesses : public CobolIoRun {};

// The frame is the same for each case here, so the table holds only the part between and the loop
// adds openHead and frameEnd. Writes expect an epilogue without the error test, reads expect one
// with it.
TEST_F(CobolIoProcesses, EachOptionWritesItsVerbBetweenTheOpenTestAndTheExitParagraph) {
    struct Case {
        const char* what;
        Situation situation;
        Lines body;  // between the frame's head and its end
    };
    const std::string x = "QYZFILEX-CUSTFILE";
    // The situations are filled by position: target, record type, file kind, option and, for VND
    // only, the vendor. The flags keep their defaults, so no case here expects a lock phrase, a
    // length move or a scan switch.
    const Case cases[] = {
        {"ADD of an indexed record", {"HXABATCH", "INDEXED", "KIDX", "ADD"},
         kKeyIn + writeFrom(x, "WRITE", "WRITE") + epilogue(x, false, false)},
        {"ADD of a serial record", {"HXABATCH", "SERIAL", "BSEQ", "ADD"},
         writeFrom(x, "WRITE", "WRITE") + epilogue(x, false, false)},
        {"ADD of a relative record", {"ZVBATCH", "RELATIVE", "KIDX", "ADD"},
         relKeyIn(x) + writeFrom(x, "WRITE", "WRITE") + epilogue(x, false, false)},
        // The maker's COBOL keeps the relative key of a dynamically allocated file twice.
        {"ADD of a relative record, dynamic KIDX, VND", {"HXABATCH", "RELATIVE", "KIDX-DYNAMIC", "ADD", "VND"},
         relKeyIn(x) + Lines{verb("MOVE WSLEN OF WSREC"), clause("TO " + x + "-REL-KEY-EXT")} +
             writeFrom(x, "WRITE", "WRITE") + epilogue(x, false, false)},
        {"INQUIRY of an indexed record", {"HXABATCH", "INDEXED", "KIDX", "INQUIRY"},
         kKeyIn + keyedRead(x, "READ", "OF QYZRCD-CUSTREC-GP ", true) + epilogue(x, false, true)},
        {"INQUIRY of a relative record", {"JRW", "RELATIVE", "KIDX", "INQUIRY"},
         relKeyIn(x) + keyedRead(x, "READ", "OF QYZRCD-CUSTREC-GP ", false) + epilogue(x, false, true)},
        {"UPDATE of an indexed record", {"ZVDTL", "INDEXED", "KIDX", "UPDATE"},
         kKeyIn + keyedRead(x, "READU", "OF QYZRCD-CUSTREC-GP", true) +
             Lines{verb("MOVE \"CUSTREC\" TO " + x + "-CURRENT")} + epilogue(x, false, true)},
        {"UPDATE of a relative record, dynamic KIDX", {"HXATXMR", "RELATIVE", "KIDX-DYNAMIC", "UPDATE"},
         relKeyIn(x) + keyedRead(x, "READU", "OF QYZRCD-CUSTREC-GP", false) +
             Lines{verb("MOVE \"CUSTREC\" TO " + x + "-CURRENT")} + epilogue(x, false, true)},
    };
    // EXPECT lets the remaining cases run after a mismatch, and `what` tells which one failed.
    for (const Case& c : cases)
        EXPECT_EQ(written(c.situation), openHead(x) + c.body + frameEnd()) << c.what;
}

// Each option is run once on HXABATCH, where no key check is expected, and once on another target,
// where it is. The error number is the only part of the check that depends on the option.
TEST_F(CobolIoProcesses, DeleteAndReplaceCheckTheKeyExceptOnHxaBatch) {
    struct Case {
        const char* what;
        Situation situation;
        Lines body;  // after the PERFORM of the open section, up to the exit paragraph
    };
    const std::string x = "QYZFILEX-CUSTFILE";
    // These are the last three lines of openHead. They are kept apart because the key check stands
    // between the PERFORM of the open section and this test, so openHead cannot be used whole.
    const Lines openTest = {verb("IF NOT " + x + "-OPEN"), clause("GO TO QYZIOPR-CUSTPROC-END"), verb("END-IF")};
    // DELETE names the file and takes no data, so it has no FROM clause as writeFrom has.
    const Lines deleteVerb = {verb("SET " + x + "-REQ-DELETE TO TRUE"), verb("DELETE QYZFILE-CUSTFILE")};
    const Case cases[] = {
        {"DELETE on HXABATCH", {"HXABATCH", "INDEXED", "KIDX", "DELETE"},
         openTest + deleteVerb + epilogue(x, false, false)},
        {"DELETE on HXBBATCH", {"HXBBATCH", "INDEXED", "KIDX", "DELETE"},
         keyCheck("57") + openTest + deleteVerb + epilogue(x, false, false)},
        {"REPLACE on HXABATCH", {"HXABATCH", "INDEXED", "KIDX", "REPLACE"},
         openTest + writeFrom(x, "REWRITE", "REWRITE") + epilogue(x, false, false)},
        {"REPLACE of a dynamic KIDX file on HXATXMR", {"HXATXMR", "INDEXED", "KIDX-DYNAMIC", "REPLACE"},
         keyCheck("14") + openTest + writeFrom(x, "REWRITE", "REWRITE") + epilogue(x, false, false)},
    };
    // The PERFORM is added here and not in the table, so a body starts with the key check or, on
    // HXABATCH, directly with the open test.
    for (const Case& c : cases)
        EXPECT_EQ(written(c.situation), (Lines{verb("PERFORM QYZOPEN-CUSTFILE")} + c.body + frameEnd())) << c.what;
}

// Two things change together on RXMDS: the control block is QYZFILE-CUSTFILE, and the epilogue
// calls JXVRSVCS without passing the QYZFILEX control area. The lock phrase depends further on the
// option and on whether the file is updated.
TEST_F(CobolIoProcesses, OnRxmdsTheFcbHoldsTheRequestsAndAnUpdatedFileIsReadWithoutLock) {
    const std::string f = "QYZFILE-CUSTFILE";
    Situation inquiry{"RXMDS", "RELATIVE", "KIDX", "INQUIRY"};
    // Marks the file as updated while CUSTPROC itself stays an INQUIRY; this flag is what brings
    // in NO LOCK.
    inquiry.updated = true;
    EXPECT_EQ(written(inquiry), openHead(f) + relKeyIn(f) + keyedRead(f, "READ", "OF QYZRCD-CUSTREC-GP NO LOCK", false) +
                                    epilogue(f, true, true) + frameEnd());
    // A file no process updates is read as on the other targets.
    EXPECT_EQ((written({"RXMDS", "INDEXED", "KIDX", "INQUIRY"})),
              openHead(f) + kKeyIn + keyedRead(f, "READ", "OF QYZRCD-CUSTREC-GP ", true) + epilogue(f, true, true) +
                  frameEnd());
    // UPDATE takes no lock phrase.
    Situation update{"RXMDS", "INDEXED", "KIDX", "UPDATE"};
    // Set so that the missing NO LOCK can only come from the option. With the flag off, the
    // expectation would hold for an INQUIRY's reason too, that the file is not updated.
    update.updated = true;
    EXPECT_EQ(written(update), (openHead(f) + kKeyIn + keyedRead(f, "READU", "OF QYZRCD-CUSTREC-GP", true) +
                                   Lines{verb("MOVE \"CUSTREC\" TO " + f + "-CURRENT")} + epilogue(f, true, true) +
                                   frameEnd()));
}

TEST_F(CobolIoProcesses, DeleteOnRxmdsCallsTheErrorServiceWhenTheRecordWasNotReadForUpdate) {
    const std::string f = "QYZFILE-CUSTFILE";
    // Compared with keyCheck, the condition has no KIDX-RC part, which leaves the closing
    // parenthesis on a line of its own, and the error goes to JXVRSERR with a literal and the
    // length of QYZRTS-PRC-OBJ. The order is the same: open section, key check, open test, verb.
    const Lines want = Lines{verb("PERFORM QYZOPEN-CUSTFILE"),
                             verb("IF NOT (" + f + "-REQ-READU"),
                             clause("AND " + f + "-CURRENT = \"CUSTREC\""),
                             clause("AND CUSTKEY OF CUSTREC"),
                             at(15, "OF QYZRCD-CUSTREC-GP"),
                             clause("= QYZBUF-CUSTFILE-KEY"),
                             clause(")"),
                             clause("MOVE 57 TO QYZRTS-ERROR-NUM"),
                             clause("CALL \"JXVRSERR\" USING"),
                             at(37, "QYZRTS-CONTROL-BLOCK"),
                             at(25, "BY CONTENT  \"C0x02, M0057:1;\""),
                             at(37, "QYZRTS-PRC-OBJ"),
                             at(37, "LENGTH OF QYZRTS-PRC-OBJ"),
                             clause("GO TO QYZTERMINATE"),
                             verb("END-IF"),
                             verb("IF NOT " + f + "-OPEN"),
                             clause("GO TO QYZIOPR-CUSTPROC-END"),
                             verb("END-IF"),
                             verb("SET " + f + "-REQ-DELETE TO TRUE"),
                             verb("DELETE QYZFILE-CUSTFILE")} +
                       epilogue(f, true, false) + frameEnd();
    // The extra parentheses are needed because braces do not protect commas from the preprocessor,
    // which would otherwise split the situation into several macro arguments.
    EXPECT_EQ((written({"RXMDS", "INDEXED", "KIDX", "DELETE"})), want);
}

TEST_F(CobolIoProcesses, CloseNeedsNoOpenTestAndOnDkwtxmrAddressesTheXcbFirst) {
    // The option writes no file verb of its own, so neither a request nor a status epilogue is
    // expected, only the PERFORM and the end of the frame.
    EXPECT_EQ((written({"HXABATCH", "INDEXED", "KIDX", "CLOSE"})),
              (Lines{verb("PERFORM QYZCLOSE-CUSTFILE-HARD")} + frameEnd()));
    // The pointer test has to come before the close, so that a null pointer leads through
    // QYZOPENXCB-CUSTFILE first.
    EXPECT_EQ((written({"DKWTXMR", "SERIAL", "BSEQ", "CLOSE"})),
              (Lines{verb("IF QYZFILE-CUSTFILE-FIB-PTR = NULL"), clause("PERFORM QYZOPENXCB-CUSTFILE"), verb("END-IF"),
                     verb("PERFORM QYZCLOSE-CUSTFILE-HARD")}) +
                  frameEnd());
}

TEST_F(CobolIoProcesses, EveryOptionButScanEndsTheSetScanOfItsRecord) {
    // Only this one line is compared, by its position, because the tests above already fix the
    // rest of each option with the set scan flag off.
    const Lines switchOff = {verb("SET QYZFILE-CUSTFILE-SCAN-SW-OFF TO TRUE")};
    for (const char* option : {"ADD", "INQUIRY", "UPDATE"}) {
        Situation s{"HXABATCH", "INDEXED", "KIDX", option};
        s.setScan = true;
        const Lines lines = written(s);
        // openHead is four lines, indexes 0 to 3, so the switch is expected at index 4. ASSERT
        // ends the test when the result is shorter, before lines[4] could read past the end.
        ASSERT_GT(lines.size(), 4u) << option;
        EXPECT_EQ(lines[4], switchOff[0]) << option;  // after the open section and the open test
    }
    // Here only the PERFORM comes first, so the switch is at index 1. HXABATCH writes no key check
    // that could stand between the two.
    for (const char* option : {"DELETE", "REPLACE"}) {
        Situation s{"HXABATCH", "INDEXED", "KIDX", option};
        s.setScan = true;
        const Lines lines = written(s);
        ASSERT_GT(lines.size(), 1u) << option;
        EXPECT_EQ(lines[1], switchOff[0]) << option;  // before the open test
    }
}

TEST_F(CobolIoProcesses, AVariableLengthRecordCarriesItsLengthThroughTheControlBlock) {
    // The reader refuses a file of one record whose length item nothing varies (its declaration
    // would vary from the record's size to the same size); the I/O section is written all the same.
    Situation add{"HXABATCH", "SERIAL", "BSEQ", "ADD"};
    // Makes membersOf name CUSTLEN as the record's length item. For a write its value must reach
    // the -LL field before the WRITE, so the move is expected ahead of the request.
    add.lengthItem = true;
    const std::string x = "QYZFILEX-CUSTFILE";
    EXPECT_EQ(writtenUnchecked(add), (openHead(x) + Lines{verb("MOVE CUSTLEN OF CUSTREC"), clause("TO " + x + "-LL")} +
                                writeFrom(x, "WRITE", "WRITE") + epilogue(x, false, false) + frameEnd()));
    // For a read the move runs the other way and comes last. It follows an epilogue with the error
    // test, so a read that ends in error jumps to the exit paragraph and leaves CUSTLEN as it was.
    Situation inquiry{"HXABATCH", "INDEXED", "KIDX", "INQUIRY"};
    inquiry.lengthItem = true;
    EXPECT_EQ(writtenUnchecked(inquiry), (openHead(x) + kKeyIn + keyedRead(x, "READ", "OF QYZRCD-CUSTREC-GP ", true) +
                                    epilogue(x, false, true) +
                                    Lines{verb("MOVE " + x + "-LL"), clause("TO CUSTLEN OF CUSTREC")} + frameEnd()));
}

TEST_F(CobolIoProcesses, KeyedOptionsWithoutAKeyAreSevereErrorsNamingRecordAndProcess) {
    struct Case {
        const char* what;
        Situation situation;
    };
    // The missing key item is set afterwards, since giving it by position would mean spelling out
    // each member before it.
    Situation noRelativeKey{"HXABATCH", "RELATIVE", "KIDX", "INQUIRY"};
    noRelativeKey.keyItem = false;
    Situation addNoRelativeKey{"HXABATCH", "RELATIVE", "KIDX", "ADD"};
    addNoRelativeKey.keyItem = false;
    // The serial cases need no flag, because membersOf writes a key item name only for INDEXED and
    // RELATIVE. ADD of a serial record is absent as it needs no key and is written normally in the
    // first test.
    const Case cases[] = {
        {"INQUIRY of a serial record", {"HXABATCH", "SERIAL", "BSEQ", "INQUIRY"}},
        {"UPDATE of a serial record", {"RXMDS", "SERIAL", "BSEQ", "UPDATE"}},
        {"INQUIRY of a relative record without a key item", noRelativeKey},
        {"ADD of a relative record without a key item", addNoRelativeKey},
    };
    for (const Case& c : cases) {
        // The reader's checks are switched off inside severeMessages, so the message has to come
        // from the writer itself.
        const std::string messages = severeMessages(c.situation);
        EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << c.what << messages;
        EXPECT_NE(messages.find("CUSTREC"), std::string::npos) << c.what << messages;
        EXPECT_NE(messages.find("CUSTPROC"), std::string::npos) << c.what << messages;
    }
}
