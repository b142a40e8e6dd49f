// The browses of KIDX files under the transaction monitor: SCAN by record type, with and
// without a pending set scan, and SCANBACK with its paragraphs and own response tests. The
// commands, checks and guarded UNLOCK and ENDBR are those of the command builder (covered by its
// own tests); here they are placed among the lines of the browses.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "appfiles/io_process_writers.h"
#include "appfiles/txmr_browses.h"
#include "appfiles/txmr_commands.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
const std::string X = "QYZFILEX-CUSTFILE";
// Fields under this stem hold the record length, the scan and high-key switches and the saved scan
// key; those under X hold the last request, its response, the key value and the browse switch.
const std::string F = "QYZFILE-CUSTFILE";
// Handed to the error check and the lock switch as the place to leave for. It must match the name
// the browse writers form for process CUSTPROC, or the borrowed pieces would differ from the
// written lines.
const std::string kEnd = "QYZIOPR-CUSTPROC-END";
using Writer = std::function<void(const Gex_Record&, const Gex_Process&)>;

// Target and file kind keep their defaults, so only the record type, the option and the set scan
// vary between these tests.
ProcessOnRecord on(const std::string& recordType, const std::string& option, bool inSetScan = false) {
    ProcessOnRecord d;
    d.recordType = recordType;
    d.option = option;
    d.inSetScan = inSetScan;
    return d;
}

// Lines moved n columns in.
Lines in(unsigned n, const Lines& lines) {
    // The command builder's lines come back at their outermost column, so a piece placed under an
    // IF is shifted here. With n = 2 a statement at column 12 moves to 14 and its continuation
    // from 14 to 16; relative indentation is kept.
    Lines moved;
    for (const std::string& text : lines) moved.push_back(std::string(n, ' ') + text);
    return moved;
}

// This pair goes in again before every read, even the second of two in a row, so a read never
// relies on the length the previous one left.
const Lines kReadLength = {verb("MOVE " + F + "-LRECL"), clause("TO " + X + "-LL")};
const Lines kKeyIn = {verb("MOVE CUSTKEY OF CUSTREC OF QYZRCD-CUSTREC-GP"), clause("TO " + X + "-KEY-VALUE")};
// The service call after a failed command of SCANBACK, at its outermost place.
const Lines kService = {clause("MOVE QYZRTS-TXMR-FILE TO QYZRTS-SVCS-NUM"),
                        clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(36, "QYZRTS-REQUEST-BLOCK"),
                        at(36, "QYZFILE-CUSTFILE-CONTROL"), clause("IF QYZRTS-TERMINATE"),
                        at(16, "GO TO QYZTERMINATE"), clause("END-IF")};
// SCANBACK tests EIBRESP itself instead of using the common error check, so on a good response it
// has to clear both return codes here.
const Lines kGood = {clause("MOVE ZEROES TO QYZRT8"), clause("MOVE ZEROES TO QYZSTA-CUSTFILE-RC")};

class TxmrBrowses : public ::testing::Test {
protected:
    // Any option other than SCAN goes to the SCANBACK writer, so a description must carry one of
    // these two.
    Lines written(const ProcessOnRecord& d) {
        return processOnRecordLines(run_, d, [&](const Gex_Record& r, const Gex_Process& p) {
            if (d.option == "SCAN") genTxmrIO_Scan(r, p);
            else genTxmrIO_Scanback(r, p);
        });
    }
    // Each piece comes from a run of its own with the same description as the browse under test,
    // so that names and options agree with the lines it is compared to.
    Lines piece(const ProcessOnRecord& d, const Writer& writer) { return processOnRecordLines(run_, d, writer); }
    Lines command(const ProcessOnRecord& d, TxmrCommand code, bool increment = false) {
        return piece(d, [&](const Gex_Record& r, const Gex_Process&) { genTxmrCommand(r, code, increment); });
    }
    // The command and its check are written in two separate runs and joined, the check directly
    // behind the command. The flags go to the check unchanged, and its exit is always kEnd.
    Lines checked(const ProcessOnRecord& d, TxmrCommand code, unsigned char flags, bool increment = false) {
        return command(d, code, increment) +
               piece(d, [&](const Gex_Record& r, const Gex_Process&) { genTxmrErrorCheck(r, flags, kEnd); });
    }
    Lines lockSwitch(const ProcessOnRecord& d) {
        return piece(d, [&](const Gex_Record& r, const Gex_Process&) { genLockSwitch(r, kEnd); });
    }
    // A browse started at or after the raised key value when none is open.
    Lines forwardStart(const ProcessOnRecord& d) {
        // The browse switch goes on only after status OK. A later ENDBR under that switch is
        // therefore tried only for a browse that did start, and an open browse skips this whole
        // block.
        return Lines({verb("IF " + X + "-ENDBR-OFF")}) + in(2, checked(d, TxmrStartbrGteq, 0, true)) +
               Lines({clause("IF QYZSTA-CUSTFILE-OK"), at(16, "SET " + X + "-ENDBR-ON TO TRUE"), clause("END-IF"),
                      verb("END-IF")});
    }
    ApplWriterRun run_;
};
}  // namespace

TEST_F(TxmrBrowses, AScanOfAnIndexedRecordEndsRestartsAndReadsTheBrowse) {
    const ProcessOnRecord d = on("INDEXED", "SCAN", true);
    // The block is entered for a pending set scan, or when the last request read backward in an
    // open browse without reaching the end of the file. The comparison of the record's key with
    // the file's key value must come before the key move that follows; after the move the two
    // would always be equal.
    const Lines endBrowse = {verb("IF " + F + "-SCAN-SW-ON"),
                             clause("OR (" + X + "-REQ-READPREV"),
                             clause("AND " + X + "-ENDBR-ON"),
                             clause("AND " + X + "-TXMR-RC1 NOT ="),
                             at(16, "KQFRESP(ENDFILE))"),
                             clause("IF " + F + "-SCAN-SW-ON"),
                             at(16, "IF (CUSTKEY OF CUSTREC"),
                             at(17, "OF QYZRCD-CUSTREC-GP ="),
                             at(17, X + "-KEY-VALUE)"),
                             at(17, "AND " + X + "-ENDBR-ON"),
                             at(18, "MOVE \"Y\" TO QYZAPP-NEED-ENDB"),
                             at(16, "END-IF")};
    // The browse ends when it is open without a set scan, or when the flag was raised. A set scan
    // to the key already held raises the flag and restarts the browse; one to a different key
    // leaves it open and the forward start is skipped. The flag is reset at once, so it serves one
    // request.
    const Lines endIfNeeded = {clause("END-IF"),
                               clause("IF (" + X + "-ENDBR-ON"),
                               at(18, "AND " + F + "-SCAN-SW-OFF)"),
                               at(17, "OR (QYZAPP-NEED-ENDB = \"Y\")"),
                               at(17, "MOVE \"N\" TO QYZAPP-NEED-ENDB")};
    // The high-key switch is cleared first, so it can be on at its later test only if the lines in
    // between set it. In that case one record is read ahead of the ordinary read. The scan switch
    // goes off before the last read, when the end-browse block has already used it.
    const Lines wanted =
        lockSwitch(d) + Lines({verb("SET " + F + "-HI-KEY-OFF TO TRUE")}) + endBrowse + in(4, kKeyIn) + endIfNeeded +
        in(4, checked(d, TxmrEndbr, 9)) +
        Lines({at(16, "SET " + X + "-ENDBR-OFF TO TRUE"), clause("END-IF"), verb("END-IF")}) + forwardStart(d) +
        Lines({verb("IF " + F + "-HI-KEY-ON")}) + in(2, kReadLength) + in(2, checked(d, TxmrReadNext, 6)) +
        Lines({verb("END-IF")}) + kReadLength + Lines({verb("SET " + F + "-SCAN-SW-OFF TO TRUE")}) +
        checked(d, TxmrReadNext, 6);
    EXPECT_EQ(written(d), wanted);
}

TEST_F(TxmrBrowses, RelativeAndSerialScansStartTheirOwnBrowse) {
    const ProcessOnRecord relative = on("RELATIVE", "SCAN");
    // There is no end-browse block for a relative record. Its key travels the other way: after the
    // read the relative key is moved out to WSLEN, the item the program looks at.
    EXPECT_EQ(written(relative), lockSwitch(relative) + Lines({verb("SET " + F + "-HI-KEY-OFF TO TRUE")}) +
                                     forwardStart(relative) + kReadLength + checked(relative, TxmrReadNext, 6) +
                                     Lines({verb("MOVE " + X + "-REL-KEY"), clause("TO WSLEN OF WSREC")}));
    // A serial file is browsed from relative byte address zero unless the last request read forward.
    const ProcessOnRecord serial = on("SERIAL", "SCAN");
    // A first SCAN finds another request, zeroes the address and starts the browse; it then sets
    // READNEXT, so the next SCAN skips the start and reads on. The SET stands outside the IF and
    // before the read. The start asks for the equal position, not for one at or after the key.
    EXPECT_EQ(written(serial), lockSwitch(serial) + Lines({verb("SET " + F + "-HI-KEY-OFF TO TRUE")}) +
                                   Lines({verb("IF NOT " + X + "-REQ-READNEXT"),
                                          clause("MOVE ZEROES TO " + X + "-REL-KEY")}) +
                                   in(2, checked(serial, TxmrStartbrEqual, 0)) +
                                   Lines({clause("IF QYZSTA-CUSTFILE-OK"), at(16, "SET " + X + "-ENDBR-ON TO TRUE"),
                                          clause("END-IF"), verb("END-IF"),
                                          verb("SET " + X + "-REQ-READNEXT TO TRUE")}) +
                                   kReadLength + checked(serial, TxmrReadNext, 6));
}

TEST_F(TxmrBrowses, AScanbackStartsForwardStepsBackAndLoopsToTheSetScansKey) {
    const ProcessOnRecord d = on("INDEXED", "SCANBACK", true);
    // This decides whether the loop further down must pass the current key. After a good forward
    // read of key 30, 30 is saved as scan key and the loop switch goes on. It has to come first,
    // because it judges the response of the previous request, which the commands below replace.
    const Lines position = {verb("IF " + F + "-SCAN-SW-OFF"),
                            clause("AND NOT " + X + "-REQ-READPREV"),
                            clause("AND NOT " + X + "-REQ-OPENIO"),
                            clause("AND NOT " + X + "-REQ-OPENI"),
                            clause("AND (" + X + "-TXMR-RC1"),
                            clause("= KQFRESP(NORMAL)"),
                            clause("OR  " + X + "-TXMR-RC1"),
                            clause("= KQFRESP(DUPKEY))"),
                            clause("SET " + X + "-LOOP-ON TO TRUE"),
                            clause("MOVE " + X + "-KEY-VALUE"),
                            at(16, "TO " + F + "-SCAN-KEY"),
                            verb("ELSE"),
                            clause("SET " + X + "-LOOP-OFF TO TRUE"),
                            verb("END-IF")};
    // Right after an open there is no position yet, so high values make the backward browse begin
    // at the end of the file. A pending set scan is left out because it brings its own key.
    const Lines afterOpen = {verb("IF (" + X + "-REQ-OPENIO"), clause("OR " + X + "-REQ-OPENI)"),
                             clause("AND " + F + "-SCAN-SW-OFF"), clause("MOVE HIGH-VALUES TO " + X + "-KEY-VALUE-G"),
                             verb("END-IF")};
    // The key is moved in before it is copied to the scan key, which is the limit the loop
    // compares with. An open browse is ended so that the start below positions at the new key.
    const Lines setScan = Lines({verb("IF " + F + "-SCAN-SW-ON")}) + in(2, kKeyIn) +
                          Lines({clause("MOVE " + X + "-KEY-VALUE"), at(16, "TO " + F + "-SCAN-KEY"),
                                 clause("IF " + X + "-ENDBR-ON")}) +
                          in(4, checked(d, TxmrEndbr, 9)) +
                          Lines({at(16, "SET " + X + "-ENDBR-OFF TO TRUE"), clause("END-IF"), verb("END-IF")});
    // If no record lies at or after the key, the start fails; the key then becomes high values and
    // control returns to the paragraph for one more try. A second failure finds high values
    // already there and calls the service, so the retry cannot run forever. The forward read is
    // skipped for high values, as there is nothing beyond them to read.
    const Lines start = Lines({verb("CONTINUE."), at(8, "QYZSCNB-CUSTPROC-ST."), verb("IF " + X + "-ENDBR-OFF")}) +
                        in(2, command(d, TxmrStartbrGteq)) +
                        Lines({clause("IF EIBRESP = KQFRESP(NORMAL)")}) + in(2, kGood) +
                        Lines({clause("ELSE"), at(16, "IF " + X + "-KEY-VALUE-G NOT ="), at(18, "HIGH-VALUES"),
                               at(18, "MOVE HIGH-VALUES"), at(20, "TO " + X + "-KEY-VALUE-G"),
                               at(18, "GO TO QYZSCNB-CUSTPROC-ST"), at(16, "ELSE")}) +
                        in(4, kService) +
                        Lines({at(16, "END-IF"), clause("END-IF"), clause("IF QYZSTA-CUSTFILE-ERR"),
                               at(16, "GO TO " + kEnd), clause("ELSE"), at(16, "SET " + X + "-ENDBR-ON TO TRUE"),
                               clause("END-IF"), clause("IF " + X + "-KEY-VALUE-G NOT ="), at(16, "HIGH-VALUES")}) +
                        in(4, kReadLength) + in(4, command(d, TxmrReadNext)) +
                        Lines({at(16, "IF EIBRESP = KQFRESP(NORMAL)"), at(18, "OR EIBRESP = KQFRESP(DUPKEY)")}) +
                        in(4, kGood) + Lines({at(16, "ELSE")}) + in(4, kService) +
                        Lines({at(18, "IF QYZSTA-CUSTFILE-ERR"), at(20, "GO TO " + kEnd), at(18, "END-IF"),
                               at(16, "END-IF"), clause("END-IF"), verb("END-IF")});
    // A backward read of the record length; only an error that is not a duplicate key leaves.
    const Lines readBack = in(2, kReadLength) + in(2, command(d, TxmrReadPrev)) +
                           Lines({clause("IF EIBRESP = KQFRESP(NORMAL)")}) + in(2, kGood) + Lines({clause("ELSE")}) +
                           in(2, kService) +
                           Lines({at(16, "IF QYZSTA-CUSTFILE-ERR"), at(18, "AND NOT QYZSTA-CUSTFILE-DUP"),
                                  at(18, "GO TO " + kEnd), at(16, "END-IF"), clause("END-IF")});
    // A backward read straight after a forward one returns the same record again. This extra read
    // turns the direction, so that the loop's read can reach the record before it.
    const Lines stepBack = Lines({verb("IF " + X + "-TXMR-RC1 NOT ="), clause("KQFRESP(ENDFILE)"),
                                  clause("AND " + X + "-REQ-READNEXT")}) +
                           readBack + Lines({verb("END-IF")});
    // Take keys 20 and 30. After a forward read of 30 the turn gives 30 again, the loop reads 20,
    // and 20 is below the saved 30, so it stops. A set scan to 25 starts at 30, turns on 30, and
    // reads 20, which is no longer above 25. A set scan to 30 itself needs no read here, because
    // 30 is not above 30.
    const Lines loop = Lines({verb("CONTINUE."), at(8, "QYZSCNB-CUSTPROC-L2."), verb("IF " + X + "-KEY-VALUE-G ="),
                              at(17, "HIGH-VALUES OR"), at(15, "(" + F + "-SCAN-SW-ON"),
                              clause("AND " + X + "-KEY-VALUE >"), clause(F + "-SCAN-KEY)"),
                              clause("OR " + F + "-SCAN-SW-OFF")}) +
                       readBack +
                       Lines({verb("END-IF"), verb("IF (" + F + "-SCAN-SW-ON"), clause("AND " + X + "-KEY-VALUE >"),
                              clause(F + "-SCAN-KEY"), clause("AND (" + X + "-TXMR-RC1 = KQFRESP(NORMAL)"),
                              clause("OR " + X + "-TXMR-RC1 = KQFRESP(DUPKEY)))"), clause("OR (" + X + "-LOOP-ON"),
                              clause("AND " + X + "-KEY-VALUE NOT <"), clause(F + "-SCAN-KEY)"),
                              clause("GO TO QYZSCNB-CUSTPROC-L2"), verb("END-IF")});
    // The scan switch goes off only at the very end, since the positioning, the restart and both
    // loop conditions still test it.
    EXPECT_EQ(written(d), position + lockSwitch(d) + afterOpen + setScan + start + stepBack + loop +
                              Lines({verb("SET " + F + "-SCAN-SW-OFF TO TRUE")}));

    // Outside a set scan: no scan-switch line after the open, no restart at the set scan's key
    // and no final SET of the switch.
    const ProcessOnRecord plain = on("INDEXED", "SCANBACK");
    const Lines lines = written(plain);
    // The expected run goes on to the start paragraph, which proves that nothing of the set-scan
    // block stands between the open check and that label.
    const Lines plainAfterOpen = {verb("IF (" + X + "-REQ-OPENIO"), clause("OR " + X + "-REQ-OPENI)"),
                                  clause("MOVE HIGH-VALUES TO " + X + "-KEY-VALUE-G"), verb("END-IF"),
                                  verb("CONTINUE."), at(8, "QYZSCNB-CUSTPROC-ST.")};
    // The lines must occur next to each other in this order; where they begin in the output does
    // not matter.
    EXPECT_NE(std::search(lines.begin(), lines.end(), plainAfterOpen.begin(), plainAfterOpen.end()), lines.end());
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // written.
    ASSERT_FALSE(lines.empty());
    // The last line is the END-IF of the loop's jump, not a SET of the scan switch.
    EXPECT_EQ(lines.back(), verb("END-IF"));
}

TEST_F(TxmrBrowses, ABrowseOfAnIndexedRecordWithoutItsKeyItemIsASevereInternalError) {
    // Both writers must report the missing key item themselves, each through its own path.
    for (const char* option : {"SCAN", "SCANBACK"}) {
        SCOPED_TRACE(option);
        ProcessOnRecord d = on("INDEXED", option);
        d.withKey = false;
        // The writer is chosen as in written(), but the run is expected to end with a severe
        // message, so its messages are collected instead of its lines.
        const std::string messages = severeRunMessages(run_, d, [&](const Gex_Record& r, const Gex_Process& p) {
            if (d.option == "SCAN") genTxmrIO_Scan(r, p);
            else genTxmrIO_Scanback(r, p);
        });
        EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
        // Message number and text are sought separately; the text must name the record, file and
        // process, so that the faulty definition can be found from the message alone.
        EXPECT_NE(messages.find("Record CUSTREC of file CUSTFILE has no key item for process CUSTPROC"),
                  std::string::npos)
            << messages;
    }
}
