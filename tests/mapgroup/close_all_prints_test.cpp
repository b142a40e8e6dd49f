// The close of every print destination a mapping program has open: which blocks each target,
// form and option gives (spool files and queues, the DKWTXMR file, the sequential print file and
// the dynamically allocated ones, the line-count table's message queues or LSQF files), in their
// order between the heading and the trailer, and nothing for a group without print maps.
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
// Each option text starts with its own comma, so the two can be joined: kSeq + kLsqf gives ,
// "genMspSeq": 1, "genMspLsqf": 1. An empty string sets neither.
const std::string kSeq = R"(, "genMspSeq": 1)";
const std::string kLsqf = R"(, "genMspLsqf": 1)";

// Runs the writer's close step alone on a PAYGRP group of one map and returns the lines it wrote.
// With printMaps false the one map is a terminal map, so the group has nothing to print.
Lines closeAll(ApplWriterRun& run, const std::string& target, Enum_MspKind kind, const std::string& control,
               bool printMaps = true) {
    ApplRunOptions options = on(target);
    options.controlFields = control;
    const std::string maps = printMaps ? printMap("PM", variableField("P", 1, 2, 5))
                                       : terminalMap("TM", variableField("T", 2, 2, 4));
    return lines(run, members(maps), [](Task_GenMapGroup& task) { task.genMspCloseAllPrintMaps(); }, options,
                 {"PAYGRP", kind});
}

const Lines kHeading{at(8, "QYZCLOSE-ALL-PRT-MAPS SECTION.")};
// The trailer comes once, after whatever blocks were written, and ends with a blank line that is
// part of the comparison. With no blocks at all, CONTINUE is the only statement of the section.
const Lines kTrailer{at(12, "CONTINUE."), at(8, "QYZCLOSE-ALL-PRT-MAPS-X."), at(12, "EXIT."), ""};

// Follows each run-time request, so the program leaves for QYZTERMINATE before it uses a result of
// the call.
Lines terminateTest(unsigned c) {
    return {at(c, "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"), at(c + 2, "GO TO QYZTERMINATE"), at(c, "END-IF")};
}
// The run-time request for the first open destination of block B, its CALL in column c.
Lines firstOpen(unsigned c, const std::string& block, const std::string& services = "UXRRSVCS") {
    // The operands after the first stand at c + 22 because CALL "UXRRSVCS" USING and its blanks
    // take 22 characters: with c = 14 all three operands begin in column 36. A service name of
    // another length would break that alignment. The request number has to be moved before the
    // CALL.
    return Lines{at(c, "MOVE QYZRTS-GET-OPEN-FIB TO QYZRTS-SVCS-NUM"),
                 at(c, "CALL \"" + services + "\" USING QYZRTS-CONTROL-BLOCK"), at(c + 22, "QYZRTS-REQUEST-BLOCK"),
                 at(c + 22, block)} +
           terminateTest(c);
}

// The 32 lines of the spool files (K = SPOOL) or the temporary-storage queues (K = TSQ).
Lines chain(const std::string& k) {
    const Lines addressing{at(14, "IF QYZ" + k + "-QYZPRINT-FIB-PTR NOT = NULL"),
                           at(16, "SET ADDRESS OF QYZ" + k + "I-QYZPRINT-CONTROL"),
                           at(18, "TO QYZ" + k + "-QYZPRINT-FIB-PTR"),
                           at(16, "SET ADDRESS OF QYZ" + k + "X-QYZPRINT-CONTROL"),
                           at(18, "TO QYZ" + k + "I-QYZPRINT-XCB-PTR"),
                           at(14, "END-IF")};
    // The same request stands twice, once before the loop and once at the end of each pass. The
    // loop thus closes the first open destination and asks again for the first, until the pointer
    // comes back NULL.
    const Lines request = firstOpen(14, "QYZ" + k + "-QYZPRINT-CONTROL");
    // The count is 15 lines up to the first END-IF (1 + 7 + 6 + 1) and 17 for the loop (3 + 7 + 6
    // + 1). The opening test is spelled NULLS and the loop's NULL; the comparison is by text, so
    // the two spellings must stay apart.
    return Lines{at(12, "IF QYZ" + k + "-QYZPRINT-FIB-PTR = NULLS")} + request + addressing + Lines{at(12, "END-IF")} +
           Lines{at(12, "PERFORM UNTIL QYZ" + k + "-QYZPRINT-FIB-PTR = NULL"),
                 at(14, "MOVE QYZ" + k + "X-QYZPRINT-QYZDEST TO QYZMSR-QYZDESTP-NAME"),
                 at(14, "PERFORM QYZCLOSE-" + k + "-QYZPRINT-SOFT")} +
           request + addressing + Lines{at(12, "END-PERFORM")};
}

// The request is made only while no pointer is held. The addressing that chain puts right behind
// its request is here left to kDkwtxmrSequentialFile, which follows.
const Lines kDkwtxmrFile = Lines{at(12, "IF QYZFILE-QYZPRINT-FIB-PTR = NULLS")} +
                           firstOpen(14, "QYZFILE-QYZPRINT-CONTROL", "UXRRSVCS") + Lines{at(12, "END-IF")};

// The prefix changes only the tested condition: QYZFILE for RXMDS, QYZFILEX for the batch file
// form. The performed close is the same for both.
Lines sequentialFile(const std::string& prefix) {
    return {at(12, "IF NOT " + prefix + "-QYZPRINT-CLOSED"), at(14, "PERFORM QYZCLOSE-SEQ-QYZPRINT-HARD"),
            at(12, "END-IF")};
}
// The closed test lies inside the pointer test because QYZFILEX is addressed only there. That
// nesting moves the PERFORM to column 16, where sequentialFile has it in 14.
const Lines kDkwtxmrSequentialFile{at(12, "IF QYZFILE-QYZPRINT-FIB-PTR NOT = NULL"),
                                   at(14, "SET ADDRESS OF QYZFILEI-QYZPRINT-CONTROL"),
                                   at(16, "TO QYZFILE-QYZPRINT-FIB-PTR"),
                                   at(14, "SET ADDRESS OF QYZFILEX-QYZPRINT-CONTROL"),
                                   at(16, "TO QYZFILEI-QYZPRINT-XCB-PTR"),
                                   at(14, "IF NOT QYZFILEX-QYZPRINT-CLOSED"),
                                   at(16, "PERFORM QYZCLOSE-SEQ-QYZPRINT-HARD"),
                                   at(14, "END-IF"),
                                   at(12, "END-IF")};

// The loop ends at a soft-open count of zero or a NULL pointer. After each close the count is
// tested again, so the close that brings it to zero makes no further request; otherwise the next
// open file is fetched and both its blocks are addressed before the next pass.
const Lines kDynamicFiles = Lines{at(12, "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"),
                                  at(12, "PERFORM UNTIL"),
                                  at(14, "(QYZSEQRS-QYZPRINT-SOFT-OPEN = ZERO"),
                                  at(14, "OR QYZSEQRS-QYZPRINT-FIB-PTR = NULL)"),
                                  at(14, "MOVE QYZSEQRSX-QYZPRINT-QYZDEST TO QYZMSR-QYZDESTP-NAME"),
                                  at(14, "PERFORM QYZCLOSE-DYN-SEQ-QYZPRINT-SF"),
                                  at(14, "IF QYZSEQRS-QYZPRINT-SOFT-OPEN > ZERO")} +
                            firstOpen(16, "QYZSEQRS-QYZPRINT-CONTROL") +
                            Lines{at(16, "IF QYZSEQRS-QYZPRINT-FIB-PTR NOT = NULL"),
                                  at(18, "SET ADDRESS OF QYZSEQRSI-QYZPRINT-CONTROL"),
                                  at(20, "TO QYZSEQRS-QYZPRINT-FIB-PTR"),
                                  at(18, "SET ADDRESS OF QYZSEQRSX-QYZPRINT-CONTROL"),
                                  at(20, "TO QYZSEQRSI-QYZPRINT-XCB-PTR"),
                                  at(16, "END-IF"),
                                  at(14, "END-IF"),
                                  at(12, "END-PERFORM")};

// closeOne is written for column 18, inside the test for an open entry, and relies on the index
// and last-line address set just before it. The entry is marked closed only after it, and the
// table size goes to zero once the loop is through, since the loop's end test reads it.
Lines lineCountTable(const Lines& closeOne) {
    return Lines{at(12, "IF QYZRTS-PRT-DEST-PTR NOT = NULL"),
                 at(14, "SET ADDRESS OF QYZLINECNT-TABLE TO QYZRTS-PRT-DEST-PTR"),
                 at(14, "PERFORM WITH TEST BEFORE"),
                 at(18, "VARYING QYZLINECNT-INDEX FROM 1 BY 1"),
                 at(21, "UNTIL QYZLINECNT-INDEX > QYZLINECNT-CURRENT-SIZE"),
                 at(16, "IF QYZLINECNT-OPEN(QYZLINECNT-INDEX)"),
                 at(18, "SET QYZLINECNT-CURRENT-INDEX TO QYZLINECNT-INDEX"),
                 at(18, "SET ADDRESS OF QYZPRINT-LAST-LINE-PRINTED"),
                 at(20, "TO ADDRESS OF"),
                 at(22, "QYZLINECNT-LAST-PRINTED(QYZLINECNT-INDEX)")} +
           closeOne +
           Lines{at(18, "SET QYZLINECNT-CLOSED(QYZLINECNT-INDEX) TO TRUE"),
                 at(16, "END-IF"),
                 at(14, "END-PERFORM"),
                 at(14, "MOVE ZERO TO QYZLINECNT-CURRENT-SIZE"),
                 at(12, "END-IF")};
}
// The alternate PCB and the entry's destination are set first, then the queue is prepared, and the
// form feed comes last.
const Lines kCloseMessageQueue{at(18, "SET ADDRESS OF QYZPCB-TP-ALT TO QYZMSR-DEST-PCB"),
                               at(18, "MOVE QYZLINECNT-DEST(QYZLINECNT-INDEX)"),
                               at(20, "TO QYZMSGQ-QYZPRINT-QYZDESTP"),
                               at(18, "PERFORM QYZPRINT-PREP-MSGQ"),
                               at(18, "PERFORM QYZPRINT-FMW-FORM-FEED")};
// lineAddress must be the statement that names QYZLINE-PTR, as the next line addresses the line
// buffer through that pointer. The form feed goes out before the hard close, and an entry whose
// file is already closed skips all of it.
Lines closeLsqfFile(const Lines& lineAddress) {
    return Lines{at(18, "SET ADDRESS OF QYZPCB-LSQF"),
                 at(20, "TO QYZLINECNT-DEST(QYZLINECNT-INDEX)"),
                 at(18, "IF NOT QYZLSQF-QYZPRINT-CLOSED"),
                 at(20, "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE")} +
           lineAddress +
           Lines{at(20, "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"),
                 at(20, "MOVE +1 TO QYZPRINT-SKIP-COUNT"),
                 at(20, "PERFORM QYZPRINT-LSQF-FORM-FEED"),
                 at(20, "PERFORM QYZCLOSE-LSQF-QYZPRINT-HARD"),
                 at(18, "END-IF")};
}
// The second operand is not aligned as in firstOpen: the first begins in column 42 (20 + 22), this
// one in 52.
const Lines kAddressService{at(20, "CALL \"UXRASADR\" USING QYZPRINT-ASAONLY-LINE"), at(52, "QYZLINE-PTR")};
}  // namespace

TEST(CloseAllPrints, EachTargetFormAndOptionGiveTheirBlocksInOrder) {
    struct Case {
        const char* label;
        const char* target;
        Enum_MspKind kind;
        std::string control;
        Lines blocks;
    };
    // Where several blocks apply, the line-count table comes last and the dynamic files directly
    // before it, as the batch file form with both options shows. An empty block list still expects
    // the heading and the trailer, one right after the other.
    const Case cases[] = {
        {"host monitor, no options: spool files and queues", "HXATXMR", MspGeneral, "", chain("SPOOL") + chain("TSQ")},
        {"second host monitor with LSQF files", "HXBTXMR", MspGeneral, kLsqf,
         chain("SPOOL") + chain("TSQ") + lineCountTable(closeLsqfFile(kAddressService))},
        {"DKWTXMR with sequential print: the file, its close one further right, the dynamic files", "DKWTXMR",
         MspGeneral, kSeq, kDkwtxmrFile + kDkwtxmrSequentialFile + kDynamicFiles},
        {"DKWTXMR without sequential print: the target alone gives the file", "DKWTXMR", MspGeneral, "",
         kDkwtxmrFile + kDkwtxmrSequentialFile},
        {"RXMDS: no dynamic files and no LSQF files, whose blocks it does not declare", "RXMDS", MspGeneral,
         kSeq + kLsqf, sequentialFile("QYZFILE")},
        {"batch file form with both options", "HXABATCH", MspBatchFile, kSeq + kLsqf,
         sequentialFile("QYZFILEX") + kDynamicFiles + lineCountTable(closeLsqfFile(kAddressService))},
        {"batch file form without options", "HXBBATCH", MspBatchFile, "", {}},
        {"message-queue form: its queues even without LSQF, never the sequential file", "HXABATCH", MspMessageQueue, kSeq,
         lineCountTable(kCloseMessageQueue)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplWriterRun run;
        const Lines written = closeAll(run, c.target, c.kind, c.control);
        EXPECT_EQ(written, kHeading + c.blocks + kTrailer) << printed(written);
    }
}

// Both options are switched on, so the empty result can come only from the lack of a print map.
// Lines{} means that even the heading and trailer are absent, unlike the batch case above that has
// print maps but no blocks.
TEST(CloseAllPrints, AGroupWithoutPrintMapsGetsNothing) {
    for (const char* target : {"HXATXMR", "DKWTXMR", "HXBBATCH"}) {
        SCOPED_TRACE(target);
        ApplWriterRun run;
        EXPECT_EQ(closeAll(run, target, MspGeneral, kSeq + kLsqf, false), Lines{});
    }
}
