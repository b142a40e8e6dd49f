// SCAN and SCANBACK of files with COBOL I/O: the STARTs that position the file from the state the
// program keeps, the READ of each direction, per record organisation and target.
#include <string>

#include <gtest/gtest.h>

#include "tests/appfiles/cobol_io_fixture.h"

using namespace file_definitions;
using namespace cobol_io_fixture;

namespace {
// The control block on targets other than RXMDS. The scan switch is not part of it: the expected
// lines use QYZFILE-CUSTFILE-SCAN-SW on HXABATCH as well.
const std::string X = "QYZFILEX-CUSTFILE";
// Serves two purposes: the file name in READ and START, and the control block on RXMDS.
const std::string F = "QYZFILE-CUSTFILE";

// Lines written two or more columns further in.
Lines indented(const Lines& lines, unsigned blanks) {
    // The epilogue and the key moves are built at the level of a plain statement. In the scans
    // they often stand inside an IF, and since columns are part of the comparison they must be
    // shifted as a whole.
    Lines moved;
    for (const std::string& line : lines) moved.push_back(std::string(blanks, ' ') + line);
    return moved;
}

// A scan moves the key in only when a set scan starts; otherwise it goes on from the key already
// in the buffer or from the file's position.
const Lines kKeyIn = {verb("MOVE CUSTKEY OF CUSTREC OF QYZRCD-CUSTREC-GP"), clause("TO QYZBUF-CUSTFILE-KEY")};

// F is the control block on RXMDS only, so comparing with it yields the target flag: F gives the
// call of JXVRSVCS, X that of UXRRSVCS. The error test is always asked for, since a failed START
// or READ must skip what follows.
Lines scanEpilogue(const std::string& block) { return epilogue(block, block == F, true); }

// A START after its request: `start` is the START line, `key` the KEY phrase two columns in.
Lines startAt(unsigned column, const std::string& block, const std::string& start, const std::string& key) {
    // The column is a parameter because STARTs occur at different depths: with 20, SET and START
    // stand at 20 and KEY at 22. The START line is passed whole because its ending varies between
    // a blank, nothing and NO LOCK.
    return {at(column, "SET " + block + "-REQ-START TO TRUE"), at(column, start), at(column + 2, key)};
}

// The READ NEXT of a forward scan off the midrange target.
Lines readNext(const std::string& ofLine) {
    // The request set here is what a later SCANBACK tests to find out that it must turn round. The
    // RXMDS reads are written out in their test instead, as they sit inside the branches of an IF.
    return {verb("SET " + X + "-REQ-READNEXT TO TRUE"), verb("READ QYZFILE-CUSTFILE NEXT RECORD"),
            clause("INTO CUSTREC"), clause(ofLine)};
}
}  // namespace

class CobolScans : public CobolIoRun {};

// The final READ NEXT is common to the cases; what differs is the positioning before it and, for
// relative records, the key handed back after it.
TEST_F(CobolScans, AForwardScanStartsAfterAnAddOrAtTheKeyOfASetScanOnHxaBatch) {
    struct Case {
        const char* what;
        Situation situation;
        Lines body;
    };
    // With the set scan flag the START uses >= and not >, so a record with exactly the key given
    // is returned. The branch also turns the switch off, so that the next SCAN goes on from there
    // instead of starting at the key again.
    Situation setScan{"HXABATCH", "INDEXED", "KIDX", "SCAN"};
    setScan.setScan = true;
    // Vendor and dynamic allocation together bring in the second key field, so START compares with
    // -REL-KEY-EXT. Its value is copied to -REL-KEY before the epilogue, but to WSLEN only after
    // it, where an error no longer arrives.
    Situation relativeVnd{"HXABATCH", "RELATIVE", "KIDX-DYNAMIC", "SCAN", "VND"};
    // ADD has left its key in the buffer, so > continues behind the added record: with keys 100,
    // 200 and 300 and 200 just added, the READ NEXT that follows returns 300. The epilogue is
    // inside the IF, because without a START there is no status of it to test.
    const Lines afterAdd = Lines{verb("IF " + X + "-REQ-WRITE")} +
                           startAt(14, X, "START QYZFILE-CUSTFILE ", "KEY > QYZBUF-CUSTFILE-KEYG") +
                           indented(scanEpilogue(X), 2) + Lines{verb("END-IF")};
    // The serial case has no START at all, as there is no key to position by. In the set scan case
    // the START at the key comes ahead of the test for a preceding ADD.
    const Case cases[] = {
        {"indexed", {"HXABATCH", "INDEXED", "KIDX", "SCAN"},
         afterAdd + readNext("OF QYZRCD-CUSTREC-GP ") + scanEpilogue(X)},
        {"indexed, used in a set scan", setScan,
         Lines{verb("IF QYZFILE-CUSTFILE-SCAN-SW-ON"), clause("SET QYZFILE-CUSTFILE-SCAN-SW-OFF TO TRUE")} +
             indented(kKeyIn, 2) + startAt(14, X, "START QYZFILE-CUSTFILE ", "KEY >= QYZBUF-CUSTFILE-KEYG") +
             indented(scanEpilogue(X), 2) + Lines{verb("END-IF")} + afterAdd + readNext("OF QYZRCD-CUSTREC-GP ") +
             scanEpilogue(X)},
        // A dynamically allocated file turns after a backward read with one forward read.
        {"indexed, dynamic KIDX", {"HXABATCH", "INDEXED", "KIDX-DYNAMIC", "SCAN"},
         afterAdd +
             Lines{verb("IF " + X + "-REQ-READPREV"), clause("SET " + X + "-REQ-READNEXT TO TRUE"),
                   clause("READ QYZFILE-CUSTFILE NEXT RECORD"), at(16, "INTO CUSTREC"),
                   at(16, "OF QYZRCD-CUSTREC-GP"), verb("END-IF")} +
             readNext("OF QYZRCD-CUSTREC-GP ") + scanEpilogue(X)},
        // The epilogue of the relative START follows its END-IF.
        {"relative", {"HXABATCH", "RELATIVE", "KIDX", "SCAN"},
         Lines{verb("IF " + X + "-REQ-WRITE")} + startAt(14, X, "START QYZFILE-CUSTFILE ", "KEY > " + X + "-REL-KEY") +
             Lines{verb("END-IF")} + scanEpilogue(X) + readNext("OF QYZRCD-CUSTREC-GP ") + scanEpilogue(X) +
             Lines{verb("MOVE " + X + "-REL-KEY"), clause("TO WSLEN OF WSREC")}},
        {"relative, dynamic KIDX, VND", relativeVnd,
         Lines{verb("IF " + X + "-REQ-WRITE")} +
             startAt(14, X, "START QYZFILE-CUSTFILE ", "KEY > " + X + "-REL-KEY-EXT") + Lines{verb("END-IF")} +
             scanEpilogue(X) + readNext("OF QYZRCD-CUSTREC-GP ") +
             Lines{verb("MOVE " + X + "-REL-KEY-EXT"), clause("TO " + X + "-REL-KEY")} + scanEpilogue(X) +
             Lines{verb("MOVE " + X + "-REL-KEY-EXT"), clause("TO WSLEN OF WSREC")}},
        {"serial", {"HXABATCH", "SERIAL", "BSEQ", "SCAN"}, readNext("OF QYZRCD-CUSTREC-GP ") + scanEpilogue(X)},
    };
    for (const Case& c : cases) EXPECT_EQ(written(c.situation), openHead(X) + c.body + frameEnd()) << c.what;
}

// The lines form a three-way choice. A READ NEXT that ended with 10 is not repeated, so the status
// stays and the epilogue reports the end again. A backward read that ended with 10 is followed by
// READ FIRST. Otherwise the next record is read. The two END-IFs at the end close the inner and
// the outer IF of the ELSE IF.
TEST_F(CobolScans, OnRxmdsAForwardScanStaysAtTheEndAndRestartsAfterABackwardOne) {
    Situation indexed{"RXMDS", "INDEXED", "KIDX", "SCAN"};
    indexed.updated = true;
    const Lines want =
        openHead(F) + Lines{verb("IF " + F + "-REQ-WRITE")} +
        startAt(14, F, "START QYZFILE-CUSTFILE NO LOCK", "KEY > QYZBUF-CUSTFILE-KEYG") +
        indented(scanEpilogue(F), 2) +
        Lines{verb("END-IF"),
              verb("IF (" + F + "-SCAN-SW-OFF"),
              clause("AND " + F + "-REQ-READNEXT"),
              clause("AND (" + F + "-RC = 10))"),
              clause("CONTINUE"),
              verb("ELSE IF (" + F + "-REQ-READPREV)"),
              clause("AND (" + F + "-RC = 10)"),
              clause("READ " + F + " FIRST"),
              at(16, "INTO CUSTREC"),
              at(16, "OF QYZRCD-CUSTREC-GP NO LOCK"),
              clause("ELSE"),
              at(16, "SET " + F + "-REQ-READNEXT"),
              at(18, "TO TRUE"),
              at(16, "READ " + F + " NEXT RECORD"),
              at(18, "INTO CUSTREC"),
              at(18, "OF QYZRCD-CUSTREC-GP NO LOCK"),
              clause("END-IF"),
              verb("END-IF")} +
        scanEpilogue(F) + frameEnd();
    EXPECT_EQ(written(indexed), want);
    // A serial record has no READ FIRST branch and no lock phrase.
    Situation serial{"RXMDS", "SERIAL", "BSEQ", "SCAN"};
    // The file is marked as updated here too, so the missing NO LOCK shows that the record type
    // matters as well. Without the READ FIRST branch a plain ELSE is enough, closed by one END-IF.
    serial.updated = true;
    EXPECT_EQ(written(serial),
              (openHead(F) +
                  Lines{verb("IF (" + F + "-SCAN-SW-OFF"), clause("AND " + F + "-REQ-READNEXT"),
                        clause("AND (" + F + "-RC = 10))"), clause("CONTINUE"), verb("ELSE"),
                        clause("SET " + F + "-REQ-READNEXT"), at(16, "TO TRUE"), clause("READ " + F + " NEXT RECORD"),
                        at(16, "INTO CUSTREC"), at(16, "OF QYZRCD-CUSTREC-GP "), verb("END-IF")} +
                  scanEpilogue(F) + frameEnd()));
}

TEST_F(CobolScans, ABackwardScanStartsAtTheEndTheSetScanKeyOrBeforeTheRecordAddedOnHxaBatch) {
    // Holds the inside of an IF and its END-IF but not the IF line, whose condition depends on the
    // set scan. HIGH-VALUES with <= finds the highest key: with 100, 200 and 300 the file is
    // positioned at 300, which the READ PREVIOUS then returns.
    const Lines fromTheEnd = Lines{clause("MOVE HIGH-VALUES"), at(16, "TO QYZBUF-CUSTFILE-KEYG")} +
                             startAt(14, X, "START QYZFILE-CUSTFILE", "KEY <= QYZBUF-CUSTFILE-KEYG") +
                             indented(scanEpilogue(X), 2) + Lines{verb("END-IF")};
    // After an ADD, < places the scan before the added record: with 200 added between 100 and 300,
    // the common read returns 100. After a good forward read the turn takes a READ PREVIOUS of its
    // own, so two are done in that call. After a forward read that met the end, the file is
    // started again from HIGH-VALUES. One epilogue serves these branches, a second one the common
    // read.
    const Lines turnAndRead =
        Lines{verb("IF " + X + "-REQ-WRITE")} + startAt(14, X, "START QYZFILE-CUSTFILE", "KEY < QYZBUF-CUSTFILE-KEYG") +
        Lines{verb("ELSE"),
              clause("IF " + X + "-REQ-READNEXT"),
              at(16, "IF QYZSTA-CUSTFILE-OK"),
              at(18, "SET " + X + "-REQ-READPREV TO TRUE"),
              at(18, "READ QYZFILE-CUSTFILE PREVIOUS"),
              at(20, "INTO CUSTREC"),
              at(20, "OF QYZRCD-CUSTREC-GP"),
              at(16, "ELSE"),
              at(18, "IF QYZSTA-CUSTFILE-EOF"),
              at(20, "MOVE HIGH-VALUES"),
              at(22, "TO QYZBUF-CUSTFILE-KEYG")} +
        startAt(20, X, "START QYZFILE-CUSTFILE", "KEY <= QYZBUF-CUSTFILE-KEYG") +
        Lines{at(18, "END-IF"), at(16, "END-IF"), clause("END-IF"), verb("END-IF")} + scanEpilogue(X) +
        Lines{verb("SET " + X + "-REQ-READPREV TO TRUE"), verb("READ QYZFILE-CUSTFILE PREVIOUS"),
              clause("INTO CUSTREC"), clause("OF QYZRCD-CUSTREC-GP")} +
        scanEpilogue(X);

    // Without a set scan, a file whose last request was its open has no position yet, so this
    // alone decides on starting at the end.
    EXPECT_EQ((written({"HXABATCH", "INDEXED", "KIDX", "SCANBACK"})),
              (openHead(X) + Lines{verb("IF (" + X + "-REQ-OPENIO"), clause("OR " + X + "-REQ-OPENI)")} + fromTheEnd +
                  turnAndRead + frameEnd()));

    Situation setScan{"HXABATCH", "INDEXED", "KIDX", "SCANBACK"};
    // The switch separates the two starts. The one at the end now requires it to be off and does
    // not turn it on, so the one at the key, which requires it to be on, cannot follow in the same
    // call. Here <= begins at the key itself or, if it does not exist, at the next lower one.
    setScan.setScan = true;
    EXPECT_EQ(written(setScan),
              (openHead(X) +
                  Lines{verb("IF ((" + X + "-REQ-OPENIO"), clause("OR " + X + "-REQ-OPENI)"),
                        clause("AND " + F + "-SCAN-SW-OFF)")} +
                  fromTheEnd + Lines{verb("IF " + F + "-SCAN-SW-ON")} + indented(kKeyIn, 2) +
                  Lines{clause("SET " + X + "-REQ-START TO TRUE"), clause("SET " + F + "-SCAN-SW-OFF TO TRUE"),
                        clause("START QYZFILE-CUSTFILE"), at(16, "KEY <= QYZBUF-CUSTFILE-KEYG")} +
                  indented(scanEpilogue(X), 2) + Lines{verb("END-IF")} + turnAndRead + frameEnd()));
}

// The switch tells the last READ where the START has left the file. With keys 100, 200 and 300 and
// the set scan key 200, KEY = succeeds, the switch stays on and a plain READ returns 200. With
// 250, KEY = fails, KEY > stops at 300, the switch goes off and READ PRIOR returns 200.
TEST_F(CobolScans, OnRxmdsABackwardScanReadsLastOrStartsAtTheSetScanKeyWithoutLock) {
    Situation s{"RXMDS", "INDEXED", "KIDX", "SCANBACK"};
    s.setScan = true;
    s.updated = true;
    // Shared by the five reads of the option, which are all expected without a lock because the
    // file is marked as updated.
    const std::string of = "OF QYZRCD-CUSTREC-GP NO LOCK";
    // READ LAST already delivers the record wanted, so the first branch leaves through the exit
    // paragraph when the status is zero; going on would read a second record with PRIOR. After an
    // ADD, KEY = finds the added record and PRIOR returns the one before it. After a good forward
    // read only the request changes, with no additional read as on HXABATCH.
    const Lines want =
        openHead(F) +
        Lines{verb("IF ((" + F + "-REQ-OPENIO"),
              clause("OR " + F + "-REQ-OPENI)"),
              clause("AND " + F + "-SCAN-SW-OFF)"),
              clause("OR ((" + F + "-RC = 10)"),
              clause("AND " + F + "-SCAN-SW-OFF)"),
              clause("SET " + F + "-SCAN-SW-OFF TO TRUE"),
              clause("IF (" + F + "-REQ-READPREV)"),
              at(16, "AND (" + F + "-RC = 10)"),
              at(16, "CONTINUE"),
              clause("ELSE"),
              at(16, "READ " + F + " LAST"),
              at(18, "INTO CUSTREC"),
              at(18, of),
              clause("END-IF"),
              clause("SET " + F + "-REQ-READPREV TO TRUE")} +
        indented(scanEpilogue(F), 2) +
        Lines{clause("IF " + F + "-RC = ZEROES"), at(16, "GO TO QYZIOPR-CUSTPROC-END"), clause("END-IF"),
              verb("END-IF"), verb("IF " + F + "-SCAN-SW-ON")} +
        indented(kKeyIn, 2) +
        Lines{clause("SET " + F + "-REQ-READPREV TO TRUE"),
              clause("IF (QYZBUF-CUSTFILE-KEYG = HIGH-VALUES)"),
              at(16, "READ " + F + " LAST"),
              at(18, "INTO CUSTREC"),
              at(18, of),
              clause("ELSE"),
              at(16, "SET " + F + "-REQ-START"),
              at(18, "TO TRUE"),
              at(16, "START " + F + " NO LOCK"),
              at(18, "KEY = QYZBUF-CUSTFILE-KEYG"),
              at(16, "IF NOT (" + F + "-RC = ZEROES)"),
              at(18, "START " + F + " NO LOCK"),
              at(20, "KEY > QYZBUF-CUSTFILE-KEYG"),
              at(18, "IF NOT (" + F + "-RC = ZEROES)"),
              at(20, "READ " + F + " LAST"),
              at(22, "INTO CUSTREC"),
              at(22, of),
              at(18, "ELSE"),
              at(20, "SET " + F + "-SCAN-SW-OFF TO TRUE"),
              at(18, "END-IF"),
              at(16, "END-IF"),
              clause("END-IF")} +
        indented(scanEpilogue(F), 2) + Lines{verb("END-IF"), verb("IF " + F + "-REQ-WRITE")} +
        startAt(14, F, "START " + F + " NO LOCK", "KEY = QYZBUF-CUSTFILE-KEYG") +
        Lines{verb("ELSE"), clause("IF " + F + "-REQ-READNEXT"), at(16, "IF QYZSTA-CUSTFILE-OK"),
              at(18, "SET " + F + "-REQ-READPREV TO TRUE"), at(16, "END-IF"), clause("END-IF"), verb("END-IF")} +
        scanEpilogue(F) +
        Lines{verb("SET " + F + "-REQ-READPREV TO TRUE"), verb("IF " + F + "-SCAN-SW-ON"), clause("READ " + F),
              at(16, "INTO CUSTREC"), at(16, of), clause("SET " + F + "-SCAN-SW-OFF TO TRUE"), verb("ELSE"),
              clause("READ " + F + " PRIOR"), at(16, "INTO CUSTREC"), at(16, of), verb("END-IF")} +
        scanEpilogue(F) + frameEnd();
    EXPECT_EQ(written(s), want);
}

TEST_F(CobolScans, ABackwardScanOfARecordWithoutAKeyFieldIsASevereErrorNamingRecordAndProcess) {
    // The relative record does name a key item, but WSLEN belongs to WSREC and not to CUSTREC, so
    // it is refused like the serial one. A forward SCAN of both is written normally, as the first
    // scan test expects.
    for (const Situation& s : {Situation{"HXABATCH", "SERIAL", "BSEQ", "SCANBACK"},
                               Situation{"HXABATCH", "RELATIVE", "KIDX", "SCANBACK"}}) {
        const std::string messages = severeMessages(s);
        EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << s.recordType << messages;
        EXPECT_NE(messages.find("CUSTREC"), std::string::npos) << s.recordType << messages;
        EXPECT_NE(messages.find("CUSTPROC"), std::string::npos) << s.recordType << messages;
    }
}
