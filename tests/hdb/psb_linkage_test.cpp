// The PSB in a program: the copybook, the I/O-area pointer and the PCB count in working storage;
// the address list and the PCB masks by target and PCB kind in the linkage section; and the
// section QYZSCHEDULE-PSB that schedules the PSB and points the masks at their addresses.
#include <string>

#include <gtest/gtest.h>

#include "model/application.h"
#include "tests/hdb/hdb_run.h"

namespace {
using namespace hdb_run;

const std::string kInquiry = process("GETCUST", "INQUIRY", "CUSTSEG");

Lines linkage(const std::string& target, const std::string& pcbs = kOneDatabasePcb,
              const std::string& appType = "MAINBATCH") {
    ApplWriterRun run(ResourceDir::fixtures());
    return run.lines(members(kInquiry, "GETCUST", pcbs, appType), [](Task_GenAppl& task) { task.zqnhdlnk(); },
                     options(target));
}

Lines scheduling(const std::string& target, const std::string& pcbs = kOneDatabasePcb, ApplRunOptions more = {}) {
    ApplWriterRun run(ResourceDir::fixtures());
    more.target = target;
    return run.lines(members(kInquiry, "GETCUST", pcbs), [](Task_GenAppl& task) { task.zqnhdint(); }, more);
}

Lines workingStorage(const std::string& target, const std::string& pcbs = kOneDatabasePcb) {
    ApplWriterRun run(ResourceDir::fixtures());
    return run.lines(members(kInquiry, "GETCUST", pcbs), [](Task_GenAppl& task) { task.zqnhddef(); },
                     options(target));
}

// A comment line of a given text, not of a number, starts right after the asterisk.
Lines maskHead(const std::string& text) { return {kSeparator, "      *" + text, kSeparator}; }

Lines dbMaskItems(const std::string& t, const std::string& kind, const std::string& comp = "COMP") {
    return Lines{at(8, "01  QYZPCB-" + t + "."), at(12, "05  QYZPCB-" + kind + "-" + t + "."),
                 at(14, "10  QYZPCB-DBD-" + t + "      PIC X(8)."), at(14, "10  QYZPCB-LEV-" + t + "      PIC 9(2)."),
                 at(14, "10  QYZPCB-STC-" + t + "      PIC X(2)."), at(14, "10  QYZPCB-PRO-" + t + "      PIC X(4)."),
                 at(14, "10  QYZPCB-RESERVED-" + t + " PIC S9(5) " + comp + "."),
                 at(14, "10  QYZPCB-SEG-" + t + "      PIC X(8)."),
                 at(14, "10  QYZPCB-KYL-" + t + "      PIC S9(5) " + comp + "."),
                 at(14, "10  QYZPCB-SSG-" + t + "      PIC S9(5) " + comp + ".")};
}

Lines dbMask(const std::string& t, const std::string& dbName, const std::string& comp = "COMP") {
    return maskHead("QYZPCB-" + dbName + "-" + t) + dbMaskItems(t, "DB", comp) +
           Lines{at(14, "10  QYZPCB-KEY-" + t + "."), at(16, "15  QYZPCB-KEYC-" + t + "   PIC X(1)"),
                 at(22, "OCCURS 1 TO 3825 DEPENDING ON QYZPCB-KYL-" + t + ".")};
}

// One DB PCB on HXABATCH: the I/O PCB's address comes first, so the list has two addresses and
// the masks are the I/O PCB's and the DB PCB's.
TEST(PsbLinkage, OneDatabasePcbOnABatchTargetFollowsTheIoPcb) {
    const Lines lines = linkage("HXABATCH");
    const Lines ioMask =
        maskHead("QYZPCB-IO-0") + Lines{at(8, "01  QYZPCB-0."), at(12, "05  QYZPCB-IO-0.")} +
        pic(14, "10  QYZPCB-LTERM-0", "PIC X(8).") + pic(14, "10  FILLER", "PIC X(2).") +
        pic(14, "10  QYZPCB-STC-0", "PIC X(2).") + pic(14, "10  QYZPCB-DATE-0", "PIC S9(7) COMP-3.") +
        pic(14, "10  QYZPCB-TIME-0", "PIC S9(7) COMP-3.") + pic(14, "10  QYZPCB-MSGNO-0", "PIC S9(9) COMP.") +
        pic(14, "10  QYZPCB-MODNAME-0", "PIC X(8).") + pic(14, "10  QYZPCB-USER-0", "PIC X(8).");
    const Lines expected = pic(8, "01  QYZPSB-LIST-PTR", "USAGE IS POINTER.") + Lines{at(8, "01  QYZPSB-LIST.")} +
                           pic(12, "05  QYZPSB-ADDRESS-0", "USAGE IS POINTER.") +
                           Lines{at(12, "05  QYZPSB-ADDRESS-1 USAGE IS POINTER."),
                                 at(8, "01  QYZPSB-ADDRESS-TABLE REDEFINES QYZPSB-LIST.")} +
                           pic(12, "05  QYZPSB-ADDRESS", "USAGE IS POINTER") +
                           Lines{at(40, "OCCURS 2 TIMES"), at(40, "INDEXED BY QYZPSB-INDEX.")} + ioMask +
                           dbMask("1", "CUSTDB") + pic(8, "01  QYZRTS-HDB-IOAREA", "PIC X(1).");
    EXPECT_EQ(lines, expected);
}

// TP, DB and DB PCBs on HXATXMR: only the DB PCBs are listed and masked, by their numbers in the
// PSB, and the run-time HDB areas follow with the function codes.
TEST(PsbLinkage, OnTheHostMonitorOnlyDatabasePcbsAreListedAndMasked) {
    const std::string pcbs = R"([{"pcbType": "TP"}, {"pcbType": "DB", "dbName": "CUSTDB", "segment": "CUSTSEG"},
                                {"segment": "ORDSEG", "parent": "CUSTSEG"}, {"pcbType": "DB", "dbName": "OTHERDB"}])";
    const Lines lines = linkage("HXATXMR", pcbs);
    const Lines list = pic(8, "01  QYZPSB-LIST-PTR", "USAGE IS POINTER.") +
                       Lines{at(8, "01  QYZPSB-LIST."), at(12, "05  QYZPSB-ADDRESS-1 USAGE IS POINTER."),
                             at(12, "05  QYZPSB-ADDRESS-2 USAGE IS POINTER."),
                             at(8, "01  QYZPSB-ADDRESS-TABLE REDEFINES QYZPSB-LIST.")} +
                       pic(12, "05  QYZPSB-ADDRESS", "USAGE IS POINTER") +
                       Lines{at(40, "OCCURS 2 TIMES"), at(40, "INDEXED BY QYZPSB-INDEX.")};
    EXPECT_TRUE(containsBlock(lines, list + dbMask("2", "CUSTDB") + dbMask("3", "OTHERDB")));
    EXPECT_FALSE(holds(lines, at(8, "01  QYZPCB-0.")));
    EXPECT_FALSE(holds(lines, at(8, "01  QYZPCB-1.")));

    const char* codes[] = {"CHKP", "CHNG", "CLSE", "DLET", "FLD", "GHU",  "GHN", "GN",  "GU",   "GNP",
                           "GHNP", "ISRT", "LOG",  "POS",  "PURG", "OPEN", "REPL", "ROLL", "ROLB"};
    Lines areas = Lines{at(8, "01  QYZRTS-HDB-AREAS SYNCHRONIZED."), at(12, "05  QYZHDB-FUNCTIONS.")};
    for (const char* code : codes) areas = areas + pic(14, std::string("10  QYZHDB-") + code, "PIC X(4).");
    areas = areas + pic(14, "10  QYZHDB-FUNC-DECODE", "PIC X(4).");
    for (const std::string code : codes) {
        std::string padded = code;
        padded.resize(4, ' ');
        areas = areas + pic(16, "88  QYZHDB-FUNC-" + code, "VALUE \"" + padded + "\".");
    }
    areas = areas + Lines{at(16, "88  QYZHDB-FUNC-BLOCK   VALUES ARE"), at(40, "\"LOG \" \"ISRT\" \"REPL\" \"DLET\"."),
                          at(16, "88  QYZHDB-FUNC-DEBLOCK VALUES ARE"), at(40, "\"GU  \" \"GN  \" \"GHU \" \"GHN \""),
                          at(40, "\"GNP \" \"GHNP\".")} +
            pic(12, "05  FILLER", "PIC X(144).") + pic(12, "05  QYZRTS-HDB-IOAREA", "PIC X(32767).");
    EXPECT_TRUE(containsBlock(lines, areas));
}

// On the QDB targets the first two terminal PCBs are the alternate and the express PCB, a later
// one gets a terminal mask of its number, and the work database is known as WORK.
TEST(PsbLinkage, QdbTargetsMaskTerminalPcbsByTheirPosition) {
    const std::string pcbs = R"([{"pcbType": "TP"}, {"pcbType": "TP"}, {"pcbType": "TP"},
                                {"pcbType": "DB", "dbName": "CUSTDB", "segment": "CUSTSEG"},
                                {"segment": "ORDSEG", "parent": "CUSTSEG"}, {"pcbType": "DB", "dbName": "UXRWORK"},
                                {"pcbType": "LSQF", "dbName": "LOGFILE"}])";
    for (const char* target : {"QDBBMP", "QDBVS"}) {
        SCOPED_TRACE(target);
        const Lines lines = linkage(target, pcbs);
        const auto modifiable = [](const std::string& kind, const std::string& n) {
            return maskHead("QYZPCB-MOD-" + kind + "-" + n) +
                   Lines{at(8, "01  QYZPCB-" + n + "."), at(12, "05  QYZPCB-MOD-" + kind + "-" + n + ".")} +
                   pic(14, "10  QYZPCB-DST-" + n, "PIC X(8).") + pic(14, "10  FILLER", "PIC X(2).") +
                   pic(14, "10  QYZPCB-STC-" + n, "PIC X(2).");
        };
        const Lines tp = maskHead("QYZPCB-TP-3") +
                         Lines{at(8, "01  QYZPCB-3."), at(12, "05  QYZPCB-TP-3."), at(14, "10  QYZPCB-DST-3 PIC X(8)."),
                               at(14, "10  FILLER") + gap(17) + "PIC X(2).", at(14, "10  QYZPCB-STC-3 PIC X(2).")};
        const Lines lsqf = maskHead("QYZPCB-LOGFILE-6") + dbMaskItems("6", "LSQF") +
                           Lines{at(14, "10  QYZPCB-RSA-6      PIC X(8)."), at(14, "10  QYZPCB-URL-6      PIC S9(9) COMP.")};
        EXPECT_TRUE(containsBlock(lines, modifiable("ALT", "1") + modifiable("EXPRESS", "2") + tp + dbMask("4", "CUSTDB") +
                                             dbMask("5", "WORK") + lsqf));
        EXPECT_TRUE(containsBlock(lines, Lines{at(12, "05  QYZPSB-ADDRESS-6 USAGE IS POINTER.")} +
                                             Lines{at(8, "01  QYZPSB-ADDRESS-TABLE REDEFINES QYZPSB-LIST.")}));
        EXPECT_TRUE(holds(lines, at(40, "OCCURS 7 TIMES")));
    }
}

// A program whose statements name QYZDLPCB gets its mask; a called program handed its PSB gets
// the PSB control item, also without a PSB of its own.
TEST(PsbLinkage, TheSpecialWordsMaskAndThePsbControlItem) {
    ApplWriterRun run(ResourceDir::fixtures());
    ApplRunOptions withWords = options("HXABATCH");
    withWords.facts = [](Gex_Appl& appl) {
        appl.usesQYZDLPCB = true;
        appl.hasQYZDLPSBAsInputParm = true;
    };
    const Lines lines = run.lines(members(kInquiry, "GETCUST", kOneDatabasePcb, "CALLEDBATCH"),
                                  [](Task_GenAppl& task) { task.zqnhdlnk(); }, withWords);
    const Lines mask = maskHead("QYZDLPCB") + Lines{at(8, "01  QYZDLPCB."), at(12, "03  QYZDLPCB-DB.")} +
                       pic(14, "05  QYZDLPCB-DBD", "PIC X(8).") + pic(14, "05  QYZDLPCB-LEV", "PIC 9(2).") +
                       pic(14, "05  QYZDLPCB-STC", "PIC X(2).") + pic(14, "05  QYZDLPCB-PRO", "PIC X(4).") +
                       pic(14, "05  QYZDLPCB-RESERVED", "PIC S9(5) COMP.") + pic(14, "05  QYZDLPCB-SEG", "PIC X(8).") +
                       pic(14, "05  QYZDLPCB-KYL", "PIC S9(5) COMP.") + pic(14, "05  QYZDLPCB-SSG", "PIC S9(5) COMP.") +
                       pic(14, "05  QYZDLPCB-KEY", "PIC X(3825).");
    const Lines control = Lines{kSeparator, comment("C150"), kSeparator, at(8, "01  QYZPSB-CONTROL.")} +
                          pic(12, "05  QYZPSB-NAME", "PIC X(8).") + pic(12, "05  QYZPSB-LIST-PTR-PTR", "USAGE IS POINTER.");
    EXPECT_TRUE(containsBlock(lines, mask + pic(8, "01  QYZRTS-HDB-IOAREA", "PIC X(1).") + control));
}

// Working storage: the copybook off the monitors (always on QDBVS), the I/O-area pointer and the
// count of PCBs that the run-time services check: all PCBs and the I/O PCB on the batch
// targets, the DB PCBs on the host monitor.
TEST(PsbLinkage, WorkingStorageCopiesTheCopybookAndCountsThePcbs) {
    const std::string pcbs = R"([{"pcbType": "TP"}, {"pcbType": "DB", "dbName": "CUSTDB", "segment": "CUSTSEG"},
                                {"segment": "ORDSEG", "parent": "CUSTSEG"}])";
    const auto storage = [](const std::string& count) {
        return pic(8, "01  QYZRTS-HDB-IOAREA-ADDR", "USAGE IS POINTER.") +
               Lines{"", kSeparator, comment("C141"), kSeparator, at(8, "01  QYZPSB-VALIDATION.")} +
               pic(12, "05  QYZPSB-NUMBER-OF-PCBS ", "PIC S9(4) COMP") + Lines{at(40, "VALUE +" + count + ".")};
    };
    EXPECT_EQ(workingStorage("HXABATCH", pcbs), (Lines{comment("C140"), verb("COPY UXRRHHDB.")} + storage("3")));
    EXPECT_EQ(workingStorage("HXATXMR", pcbs), storage("1"));
}

// The scheduling on a batch target: a missing PSB is run-time error 0118, and the masks take
// their addresses in the list's order, the I/O PCB's first.
TEST(PsbScheduling, ABatchTargetReportsAMissingPsbAndAddressesTheMasks) {
    const Lines expected = Lines{kSeparator, comment("C142"), kSeparator, at(8, "QYZSCHEDULE-PSB SECTION."),
                                 verb("IF QYZRTS-PSB-PTR EQUAL NULL"), clause("MOVE 0118 TO QYZRTS-ERROR-NUM"),
                                 clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(46, "QYZRTS-ERROR-REQUEST-BLOCK"),
                                 verb("ELSE"), clause("SET ADDRESS OF QYZPSB-LIST-PTR TO QYZRTS-PSB-PTR"),
                                 clause("SET ADDRESS OF QYZPSB-LIST TO QYZPSB-LIST-PTR"),
                                 clause("SET ADDRESS OF QYZPCB-0 TO QYZPSB-ADDRESS (1)"), clause("SET ADDRESS OF QYZPCB-1"),
                                 at(16, "TO QYZPSB-ADDRESS(2)"), verb("END-IF."), at(8, "QYZSCHEDULE-PSB-X."), verb("EXIT."), ""};
    EXPECT_EQ(scheduling("HXABATCH"), expected);
}

// On the host monitor the run-time services change to the PSB; the DB PCBs take the addresses
// from the first on, and the run-time HDB areas are addressed too.
TEST(PsbScheduling, TheHostMonitorChangesToThePsb) {
    const std::string pcbs = R"([{"pcbType": "TP"}, {"pcbType": "DB", "dbName": "CUSTDB", "segment": "CUSTSEG"},
                                {"segment": "ORDSEG", "parent": "CUSTSEG"}, {"pcbType": "DB", "dbName": "OTHERDB"}])";
    const Lines expected =
        Lines{kSeparator, comment("C142"), kSeparator, at(8, "QYZSCHEDULE-PSB SECTION."),
              verb("MOVE QYZRTS-CHANGE-PSB TO QYZRTS-SVCS-NUM"), verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
              at(44, "QYZRTS-REQUEST-BLOCK"), verb("IF QYZRTS-TERMINATE"), clause("GO TO QYZTERMINATE"), verb("END-IF"),
              verb("IF QYZRTS-PSB-PTR NOT = NULLS"), clause("SET ADDRESS OF QYZPSB-LIST-PTR TO QYZRTS-PSB-PTR"),
              clause("SET ADDRESS OF QYZPSB-LIST TO QYZPSB-LIST-PTR"), clause("SET ADDRESS OF QYZPCB-2"),
              at(16, "TO QYZPSB-ADDRESS(1)"), clause("SET ADDRESS OF QYZPCB-3"), at(16, "TO QYZPSB-ADDRESS(2)"),
              clause("SET ADDRESS OF QYZRTS-HDB-AREAS TO QYZRTS-HDB-IO-ADDRESS"), verb("END-IF."),
              at(8, "QYZSCHEDULE-PSB-X."), verb("EXIT."), ""};
    EXPECT_EQ(scheduling("HXATXMR", pcbs), expected);
}

// A program handed its PCB masks as QYZDLPCB schedules nothing.
TEST(PsbScheduling, AProgramHandedItsPcbHasNoSchedulingSection) {
    ApplRunOptions handed;
    handed.facts = [](Gex_Appl& appl) { appl.hasQYZDLPCBAsInputParm = true; };
    EXPECT_EQ(scheduling("HXABATCH", kOneDatabasePcb, handed), Lines{});
}
}  // namespace
