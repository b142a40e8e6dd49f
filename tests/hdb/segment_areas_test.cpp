// The data of the database calls in working storage: the path pointer lists of path calls with
// their settings at start-up, the segment areas, the SSA areas of every process (the set-scan
// SSAs too) and the scan switches.
#include <string>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/records.h"
#include "tests/hdb/hdb_run.h"

namespace {
using namespace hdb_run;

// An insert of a path: three SSAs, the first with the path code D, so that every SSA from the
// first on is a path entry.
const std::string kAddPath = process("ADDPATH", "ADD", "ORDSEG",
                                     R"([{"segmentName": "CUSTSEG", "commandCodes": "D"}, {"segmentName": "ORDSEG"},
                                         {"segmentName": "ORDSEG"}])");

// A qualified retrieval: two qualifications joined by AND.
const std::string kGetCust = process("GETCUST", "INQUIRY", "CUSTSEG",
                                     R"([{"segmentName": "CUSTSEG", "fieldName": "CUSTNO", "relOp": "EQ", "boolOp": "AND",
                                          "valueText": "KEYV"},
                                         {"continuation": true, "fieldName": "CUSTNAME", "relOp": "GE", "valueText": "ORDKEY"}])");

// A scan whose statements leave its SSAs alone.
const std::string kScan = process("SCANORD", "SCAN", "ORDSEG",
                                  R"([{"segmentName": "CUSTSEG", "fieldName": "CUSTNO", "relOp": "EQ", "valueText": "KEYV"},
                                      {"segmentName": "ORDSEG"}])");

// The PSB with the keys that position a set-scan of ORDSEG: ORDNO, then CUSTNO of its parent.
const std::string kKeyedPcb = R"([{"pcbType": "DB", "dbName": "CUSTDB", "segment": "CUSTSEG", "indexKey": "CUSTNO"},
                                  {"segment": "ORDSEG", "parent": "CUSTSEG", "indexKey": "ORDNO"}])";

// Builds a fresh application from the members, runs the one writer step given on it and returns
// the lines that step wrote. The first name must be that of a process in the processes text, since
// PAYROLL takes it as its main process. The default PSB has no index keys, so a test of set-scans
// must pass kKeyedPcb as well as the set-scan option.
Lines written(const std::string& processes, const std::string& first, const ApplWriterRun::Writer& writer,
              ApplRunOptions more = options("HXABATCH"), const std::string& pcbs = kOneDatabasePcb) {
    ApplWriterRun run(ResourceDir::fixtures());
    return run.lines(members(processes, first, pcbs), writer, more);
}

// ORDSEG is positioned by a set-scan.
ApplRunOptions withSetScan(const std::string& target = "HXABATCH") {
    // The flag is set in the facts callback and not here, because ORDSEG is a record of the
    // members that the run is given. It sits on the record, not on the process, so it concerns
    // whatever process scans that segment.
    ApplRunOptions result = options(target);
    result.facts = [](Gex_Appl&) { Gex_Record::find("ORDSEG")->usedInSetScan = true; };
    return result;
}

// The continuation texts: blanks alone, after which the clause stands at the tab stop.
Lines continued(unsigned blanks, const std::string& clause) { return pic(1, gap(blanks), clause); }

// The path code stands on the first SSA alone, yet three entries are expected: the SSAs after it
// count without a code of their own, and the second ORDSEG gets its own entry instead of sharing
// the first one's.
TEST(PathLists, AnInsertCountsEverySsaFromTheFirstPathEntryOn) {
    const Lines lines = written(kAddPath, "ADDPATH", [](Task_GenAppl& task) { task.genHdbSegments(); });
    // One list entry is a pointer, the segment's length and a flag, 4 bytes each. The length is
    // the sum of the record's items: 6 + 20 = 26 for CUSTSEG, and 5 + 4 = 9 for ORDSEG, whose
    // packed AMOUNT counts with its 4 stored bytes.
    const auto entry = [](const std::string& e, const std::string& size) {
        return Lines{at(14, "03 QYZPATH-ADDPATH-" + e)} + continued(27, "USAGE IS POINTER.") +
               pic(14, "03 FILLER" + gap(5), "PIC S9(8) COMP") + continued(27, "VALUE " + size + ".") +
               pic(14, "03 FILLER" + gap(17), "PIC X(4) VALUE \"F\".");
    };
    // The length of 60 covers what follows the length item itself: the 20-byte filler, three
    // entries of 12 bytes and the 4-byte end mark. An entry more or less moves it by 12.
    const Lines expected = Lines{at(8, "01  QYZPATH-ADDPATH-GP.")} + pic(12, "02  QYZPATH-ID" + gap(18), "PIC X(08)") +
                           continued(43, "VALUE \"UXR1HPAT\".") +
                           pic(12, "02  QYZPATH-ADDPATH-LL" + gap(6), "PIC S9(8) COMP") + continued(43, "VALUE 60.") +
                           pic(12, "02  FILLER" + gap(22), "PIC X(20)") + continued(43, "VALUE \"*QYZPATH\".") +
                           Lines{at(12, "02  QYZPATH-ADDPATH-PTR.")} + entry("1", "26") + entry("2", "9") +
                           entry("3", "9") + pic(12, "02  FILLER" + gap(18), "PIC X(4) VALUE \"*END\".");
    // Spelled out column by column, without the helper for continued clauses. The item starts in
    // column 12 and its 14 characters and 18 blanks run to column 43, past the clause's column 40,
    // so the clause has to move to the next line. The 43 blanks before VALUE pass column 40 in the
    // same way.
    EXPECT_TRUE(containsBlock(lines, expected));
    // The clauses of the header stand on lines of their own, after a line of blanks.
    EXPECT_TRUE(containsBlock(lines, {at(12, "02  QYZPATH-ID" + gap(18)), at(40, "PIC X(08)"), gap(43),
                                      at(40, "VALUE \"UXR1HPAT\".")}));
}

// A process name of eight characters makes the length item reach the tab stop.
TEST(PathLists, ALongProcessNamePutsTheLengthClauseOnALineOfItsOwn) {
    // With ADDPATH the length item and its six blanks end in column 39, and the clause still fits
    // at 40. The eighth character of ADDPATHS fills column 40 and forces the break.
    const std::string longName = process("ADDPATHS", "ADD", "ORDSEG",
                                         R"([{"segmentName": "CUSTSEG", "commandCodes": "D"}, {"segmentName": "ORDSEG"}])");
    const Lines lines = written(longName, "ADDPATHS", [](Task_GenAppl& task) { task.genHdbSegments(); });
    // Two entries give 20 + 2 * 12 + 4 = 48.
    EXPECT_TRUE(containsBlock(lines, {at(12, "02  QYZPATH-ADDPATHS-LL" + gap(6)), at(40, "PIC S9(8) COMP"), gap(43),
                                      at(40, "VALUE 48.")}));
}

// The pointers in the list have no initial value, so start-up code fills them with one call per
// entry, in entry order. Entries 2 and 3 both receive the address of the single ORDSEG area. The
// comparison is of the whole output, so an extra call or line fails too.
TEST(PathLists, StartUpStoresTheSegmentAddressesInTheList) {
    const Lines lines = written(kAddPath, "ADDPATH", [](Task_GenAppl& task) { task.zqnhdssi(); });
    EXPECT_EQ(lines, (Lines{verb("CALL \"UXRASADR\" USING"), at(17, "CUSTSEG OF QYZSEG-CUSTSEG-GP"),
                            at(17, "QYZPATH-ADDPATH-1."), verb("CALL \"UXRASADR\" USING"),
                            at(17, "ORDSEG OF QYZSEG-ORDSEG-GP"), at(17, "QYZPATH-ADDPATH-2."),
                            verb("CALL \"UXRASADR\" USING"), at(17, "ORDSEG OF QYZSEG-ORDSEG-GP"),
                            at(17, "QYZPATH-ADDPATH-3.")}));
}

// A segment area: the run-time header around the status area, then the record and the end mark.
TEST(SegmentAreas, TheHeaderCarriesTheLengthNameAndForm) {
    const Lines lines = written(kGetCust, "GETCUST", [](Task_GenAppl& task) { task.genHdbSegments(); });
    // The header is checked in two pieces, before and after the status area, so that this test
    // does not depend on the status items beyond the first one's name.
    const Lines head = Lines{at(8, "01  QYZSEG-CUSTSEG-GP.")} + pic(12, "02  QYZSEG-CUSTSEG-ID ", "PIC X(08)") +
                       continued(37, "VALUE \"UXRASGDS\".") + pic(12, "02  QYZSEG-CUSTSEG-LL ", "PIC S9(8) COMP") +
                       continued(37, "VALUE 50.");
    const Lines tail = pic(12, "02  FILLER" + gap(13), "PIC X(15)") + continued(37, "VALUE \"CUSTSEG\".") +
                       pic(12, "02  FILLER ", "PIC X(1) VALUE \"F\".") + pic(12, "02  FILLER" + gap(18), "PIC S9(4) COMP") +
                       continued(39, "VALUE +0.");
    // These two checks must stop the test on failure, because the searches below read the lines at
    // and after the blocks they find.
    ASSERT_TRUE(containsBlock(lines, head));
    ASSERT_TRUE(containsBlock(lines, tail));
    const auto from = std::search(lines.begin(), lines.end(), head.begin(), head.end());
    // The line right behind the head must begin with the return-code item; a prefix is compared,
    // so its picture may vary. On failure the line found is printed.
    EXPECT_EQ(from[head.size()].rfind(at(12, "02  QYZSTA-CUSTSEG-RC"), 0), 0u) << from[head.size()];
    const auto after = std::search(lines.begin(), lines.end(), tail.begin(), tail.end()) + tail.size();
    EXPECT_EQ(*std::find(after, lines.end(), at(12, "02  CUSTSEG.")), at(12, "02  CUSTSEG."));
    // The next area starts directly after the end mark. ORDSEG has an area although the one
    // process here reads CUSTSEG.
    EXPECT_TRUE(containsBlock(lines, pic(12, "02  FILLER" + gap(18), "PIC X(4) VALUE \"*END\".") +
                                         Lines{at(8, "01  QYZSEG-ORDSEG-GP.")}));
}

// Both qualifications share one pair of parentheses and one length. The number after a value's
// name is that of its qualification, which gives KEYV-1 and ORDKEY-2.
TEST(SsaAreas, AQualifiedSsaHoldsItsQualificationsWithTheConnectorBetween) {
    const Lines lines = written(kGetCust, "GETCUST", [](Task_GenAppl& task) { task.zqnhdssa(); });
    const auto filler = [](const std::string& clause) { return at(14, "05  FILLER      " + clause); };
    // The length of 43 adds up as 8 for the segment and 1 for the parenthesis, 8 + 2 + 6 for the
    // first qualification, 1 for the connector, 8 + 2 + 5 for the second, then 1 for the closing
    // parenthesis and 1 for the final blank. Each value keeps the picture of its working-storage
    // item, not of the field compared: ORDKEY stays PIC S9(5) against the 20-character CUSTNAME.
    // Operators fill two bytes, so EQ becomes a blank and an equal sign.
    const Lines expected = {kSeparator,
                            comment("C153 GETCUST"),
                            kSeparator,
                            at(8, "01  QYZSSAH-GETCUST-1."),
                            at(12, "02  FILLER        PIC S9(8) COMP"),
                            at(30, "VALUE +43."),
                            at(12, "02  QYZSSA-GETCUST-1."),
                            filler("PIC X(8) VALUE \"CUSTSEG\"."),
                            filler("PIC X(1) VALUE \"(\"."),
                            filler("PIC X(8) VALUE \"CUSTNO\"."),
                            filler("PIC X(2) VALUE \" =\"."),
                            at(14, "05  KEYV-1"),
                            at(40, "PIC X(6)"),
                            at(40, "USAGE DISPLAY."),
                            filler("PIC X(1) VALUE \"&\"."),
                            filler("PIC X(8) VALUE \"CUSTNAME\"."),
                            filler("PIC X(2) VALUE \"=>\"."),
                            at(14, "05  ORDKEY-2"),
                            at(40, "PIC S9(5)"),
                            at(40, "USAGE DISPLAY."),
                            filler("PIC X(1) VALUE \")\"."),
                            filler("PIC X(1) VALUE \" \".")};
    EXPECT_EQ(lines, expected);
}

// Command codes follow an asterisk; the concatenated-key code C takes the first value alone.
TEST(SsaAreas, CommandCodesAndAConcatenatedKey) {
    const std::string codes = process("GETKEY", "INQUIRY", "CUSTSEG",
                                      R"([{"segmentName": "CUSTSEG", "commandCodes": "C", "fieldName": "CUSTNO",
                                           "relOp": "EQ", "valueText": "KEYV"}])");
    const Lines lines = written(codes, "GETKEY", [](Task_GenAppl& task) { task.zqnhdssa(); });
    const auto filler = [](const std::string& clause) { return at(14, "05  FILLER      " + clause); };
    // The field name CUSTNO and the operator are given in the SSA but must not appear: the value
    // follows the opening parenthesis at once.
    EXPECT_TRUE(containsBlock(lines, {at(12, "02  QYZSSA-GETKEY-1."), filler("PIC X(8) VALUE \"CUSTSEG\"."),
                                      filler("PIC X(1) VALUE \"*\"."), filler("PIC X(1) VALUE \"C\"."),
                                      filler("PIC X(1) VALUE \"(\"."), at(14, "05  KEYV-1"), at(40, "PIC X(6)"),
                                      at(40, "USAGE DISPLAY."), filler("PIC X(1) VALUE \")\"."),
                                      filler("PIC X(1) VALUE \" \".")}));
}

// A SCAN whose SSAs its statements leave alone scans by segment names alone: nine bytes each.
TEST(SsaAreas, AnUnmodifiedScanHasUnqualifiedSsas) {
    const Lines lines = written(kScan, "SCANORD", [](Task_GenAppl& task) { task.zqnhdssa(); });
    // Nine bytes are the 8-character segment name and the closing blank. The block runs on to the
    // second SSA's header, which shows that nothing is written between them.
    EXPECT_TRUE(containsBlock(lines, {at(8, "01  QYZSSAH-SCANORD-1."), at(12, "02  FILLER        PIC S9(8) COMP VALUE +9."),
                                      at(12, "02  QYZSSA-SCANORD-1."),
                                      at(14, "05  FILLER      PIC X(8) VALUE \"CUSTSEG\"."),
                                      at(14, "05  FILLER      PIC X(1) VALUE \" \"."),
                                      at(8, "01  QYZSSAH-SCANORD-2.")}));
    // The first SSA does name KEYV as its value, so its absence proves that the qualification was
    // dropped.
    EXPECT_FALSE(holds(lines, at(14, "05  KEYV-1")));
}

// The set-scan SSAs of a SCAN of a positioned segment: one per key from the segment up to the
// root, each B + 21 bytes long.
TEST(SsaAreas, SetScanSsasQualifyEachKeyUpToTheRoot) {
    // Needs both the set-scan flag on ORDSEG and the index keys in the PSB.
    const Lines lines = written(kScan, "SCANORD", [](Task_GenAppl& task) { task.zqnhdssa(); }, withSetScan(), kKeyedPcb);
    // The 21 fixed bytes are 8 for the segment, 1 for the parenthesis, 8 for the key's name, 2 for
    // the operator, 1 for the closing parenthesis and 1 for the blank. ORDNO with 5 bytes gives
    // 26, CUSTNO with 6 gives 27. The parenthesis and operator have names of their own here, while
    // the value bears the plain key name without a number.
    const auto setScan = [](const std::string& k, const std::string& length, const std::string& segment,
                            const std::string& key, const std::string& op, const std::string& picture) {
        const std::string name = "QYZSSAS-SCANORD-" + k;
        return Lines{at(8, "01  QYZSSASH-SCANORD-" + k + "."),
                     at(12, "02  FILLER        PIC S9(8) COMP VALUE +" + length + "."),
                     at(12, "02  " + name + "."),
                     at(14, "05  FILLER      PIC X(8) VALUE \"" + segment + "\"."),
                     at(14, "05  " + name + "-LP"),
                     at(30, "PIC X(1) VALUE \"(\"."),
                     at(14, "05  FILLER      PIC X(8) VALUE \"" + key + "\"."),
                     at(14, "05  " + name + "-RO"),
                     at(30, "PIC X(2) VALUE \"" + op + "\"."),
                     at(14, "05  " + key),
                     at(40, picture),
                     at(40, "USAGE DISPLAY."),
                     at(14, "05  FILLER      PIC X(1) VALUE \")\"."),
                     at(14, "05  FILLER      PIC X(1) VALUE \" \".")};
    };
    // The order is from the scanned segment upwards, the reverse of the PSB's. The scanned
    // segment's key is compared with greater or equal, its parent's with equal, so the position
    // moves among the orders of one customer.
    EXPECT_TRUE(containsBlock(lines, Lines{kSeparator, comment("C154 SCANORD"), kSeparator} +
                                         setScan("1", "26", "ORDSEG", "ORDNO", "=>", "PIC S9(5)") +
                                         setScan("2", "27", "CUSTSEG", "CUSTNO", " =", "PIC X(6)")));
}

TEST(ScanSwitches, OneSwitchPerPositionedSegment) {
    const Lines lines = written(kScan, "SCANORD", [](Task_GenAppl& task) { task.zqnhdsts(); }, withSetScan(), kKeyedPcb);
    // The count is 1 although the PSB has two segments, as ORDSEG alone is marked for set-scans.
    // The switch starts as off.
    EXPECT_EQ(lines, (Lines{at(8, "01  QYZSCAN-HDB-SWITCHES."), at(12, "02  QYZSCAN-HDB-SWITCHES-CNT PIC S9(4) COMP")} +
                         continued(15, "VALUE 1.") +
                         Lines{at(12, "02  QYZSCAN-HDB-SWITCHES-GRP."), at(14, "05  QYZSCAN-ORDSEG-SW PIC X(1) VALUE \"N\"."),
                               at(16, "88  QYZSCAN-ORDSEG-SW-ON  VALUE \"Y\"."),
                               at(16, "88  QYZSCAN-ORDSEG-SW-OFF VALUE \"N\".")}));
    // Without the flag and the index keys nothing is written, not even the group item with a count
    // of zero.
    EXPECT_EQ(written(kScan, "SCANORD", [](Task_GenAppl& task) { task.zqnhdsts(); }), Lines{});
}
}  // namespace
