// The sections of the line-count table: its first allocation, the search for the current
// destination's entry, the growth under the other memory handle, and the memory requests. The
// message-queue form moves the destination's name into a new entry; the other forms set its PCB.
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
// Writes the sections for one target and kind. The map and its variable are there because the
// writer runs on a map group; no expected line names either of them. The controlFields text starts
// with a comma because it continues a list of members.
Lines printDestination(ApplWriterRun& run, const std::string& target, Enum_MspKind kind,
                       const std::string& controlFields = std::string()) {
    ApplRunOptions options = on(target);
    options.controlFields = controlFields;
    return lines(run, members(printMap("PM", variableField("P", 1, 2, 5))),
                 [](Task_GenMapGroup& task) { task.genMspPrintDestination(); }, options, {"PAYGRP", kind});
}

// The pointer decides the path: while it is NULL the section allocates and keeps the new table's
// address in it, and later performs take the ELSE branch and address the same table again. Size
// and handle are moved before the PERFORM because QYZALLOC-LINECNT reads both. The first block is
// always LINECNT1, from which the growth alternates.
const Lines kInit{
    at(8, "QYZINIT-QYZLINECNT SECTION."),
    at(12, "IF QYZRTS-PRT-DEST-PTR = NULL"),
    at(14, "MOVE QYZLINECNT-INITIAL-SIZE TO QYZRTS-MEM-BYTES"),
    at(14, "MOVE \"LINECNT1\" TO QYZRTS-MEM-HANDLE"),
    at(14, "PERFORM QYZALLOC-LINECNT"),
    at(14, "SET QYZRTS-PRT-DEST-PTR TO ADDRESS OF QYZLINECNT-TABLE"),
    at(12, "ELSE"),
    at(14, "SET ADDRESS OF QYZLINECNT-TABLE TO QYZRTS-PRT-DEST-PTR"),
    at(12, "END-IF."),
    at(8, "QYZINIT-QYZLINECNT-X."),
    at(12, "EXIT."),
    "",
};

// The size test stands before the comparison, so that an allocated entry not yet in use is never
// compared. With 3 entries in use, index 4 ends the search with a current index of zero, as AT END
// does when the whole table is in use, and zero is what leads to QYZADD-LINECNT-DEST. A closed
// entry that is found is opened again and starts on a new page.
const Lines kSetDest{
    at(8, "QYZSET-LINECNT-DEST SECTION."),
    at(12, "PERFORM QYZINIT-QYZLINECNT"),
    at(12, "SET QYZLINECNT-INDEX TO 1"),
    at(12, "SEARCH QYZLINECNT-ENTRY OF QYZLINECNT-TABLE"),
    at(14, "AT END"),
    at(16, "MOVE ZERO TO QYZLINECNT-CURRENT-INDEX"),
    at(14, "WHEN  QYZLINECNT-INDEX > QYZLINECNT-CURRENT-SIZE"),
    at(16, "MOVE ZERO TO QYZLINECNT-CURRENT-INDEX"),
    at(14, "WHEN QYZLINECNT-DEST(QYZLINECNT-INDEX)"),
    at(17, "= QYZCURRENT-DEST"),
    at(16, "SET QYZLINECNT-CURRENT-INDEX TO QYZLINECNT-INDEX"),
    at(16, "SET ADDRESS OF QYZPRINT-LAST-LINE-PRINTED"),
    at(18, "TO ADDRESS"),
    at(20, "OF QYZLINECNT-LAST-PRINTED(QYZLINECNT-CURRENT-INDEX)"),
    at(16, "IF QYZLINECNT-CLOSED(QYZLINECNT-CURRENT-INDEX)"),
    at(18, "SET QYZLINECNT-OPEN(QYZLINECNT-CURRENT-INDEX) TO TRUE"),
    at(18, "SET QYZPRINT-TOP-OF-PAGE TO TRUE"),
    at(16, "END-IF"),
    at(12, "END-SEARCH"),
    at(12, "IF QYZLINECNT-CURRENT-INDEX = ZERO"),
    at(14, "PERFORM QYZADD-LINECNT-DEST"),
    at(12, "END-IF."),
    at(8, "QYZSET-LINECNT-DEST-X."),
    at(12, "EXIT."),
    "",
};

// A full table moves to a block of twice its length under the other handle: 1000 bytes under
// LINECNT1 become 2000 under LINECNT2, then 4000 under LINECNT1. Two handles are enough because
// the old block is freed before the next growth. The size is moved back after the allocation,
// which sets it to zero, and the old block is freed last because the entries are copied from it.
Lines addDest(const Lines& newEntry) {
    // The form's own lines go in after the current index is set, since both forms use it as the
    // subscript of the new entry. The size is raised after the growth, so the new entry has room.
    return Lines{
               at(8, "QYZADD-LINECNT-DEST SECTION."),
               at(12, "IF QYZLINECNT-CURRENT-SIZE >= QYZLINECNT-MAX-ENTRIES"),
               at(14, "SET ADDRESS OF QYZLCTSAVE-TABLE"),
               at(15, "TO ADDRESS OF QYZLINECNT-TABLE"),
               at(14, "IF QYZLINECNT-HANDLE = \"LINECNT1\""),
               at(16, "MOVE \"LINECNT2\" TO QYZRTS-MEM-HANDLE"),
               at(14, "ELSE"),
               at(16, "MOVE \"LINECNT1\" TO QYZRTS-MEM-HANDLE"),
               at(14, "END-IF"),
               at(14, "COMPUTE QYZRTS-MEM-BYTES = QYZLINECNT-LL * 2"),
               at(14, "PERFORM QYZALLOC-LINECNT"),
               at(14, "SET QYZRTS-PRT-DEST-PTR TO ADDRESS OF QYZLINECNT-TABLE"),
               at(14, "MOVE QYZLCTSAVE-CURRENT-SIZE TO QYZLINECNT-CURRENT-SIZE"),
               at(14, "MOVE QYZLCTSAVE-CURRENT-INDEX TO QYZLINECNT-CURRENT-INDEX"),
               at(14, "MOVE QYZLCTSAVE-ENTRIES TO QYZLINECNT-ENTRIES"),
               at(14, "SET QYZRTS-MEM-LOCATION TO ADDRESS OF QYZLCTSAVE-TABLE"),
               at(14, "MOVE QYZLCTSAVE-HANDLE TO QYZRTS-MEM-HANDLE"),
               at(14, "PERFORM QYZFREE-LINECNT"),
               at(14, "SET ADDRESS OF QYZLCTSAVE-TABLE TO NULL"),
               at(12, "END-IF"),
               "",
               at(12, "ADD +1 TO QYZLINECNT-CURRENT-SIZE"),
               at(12, "MOVE QYZLINECNT-CURRENT-SIZE TO QYZLINECNT-CURRENT-INDEX"),
           } +
           newEntry +
           Lines{
               at(12, "SET QYZLINECNT-OPEN(QYZLINECNT-CURRENT-INDEX) TO TRUE"),
               at(12, "SET ADDRESS OF QYZPRINT-LAST-LINE-PRINTED"),
               at(14, "TO ADDRESS"),
               at(17, "OF QYZLINECNT-LAST-PRINTED(QYZLINECNT-CURRENT-INDEX)"),
               at(12, "SET QYZPRINT-TOP-OF-PAGE TO TRUE"),
               at(12, "CONTINUE."),
               at(8, "QYZADD-LINECNT-DEST-X."),
               at(12, "EXIT."),
               "",
           };
}
// A name is data, so MOVE copies it into the entry.
const Lines kNamedEntry{at(12, "MOVE QYZCURRENT-DEST"), at(14, "TO QYZLINECNT-DEST(QYZLINECNT-CURRENT-INDEX)")};
// A PCB is held by its address, and COBOL assigns pointers with SET instead of MOVE.
const Lines kPcbEntry{at(12, "SET QYZLINECNT-DEST(QYZLINECNT-CURRENT-INDEX)"), at(14, "TO QYZCURRENT-DEST")};

// The caller sets the bytes and the handle. The terminate test comes before the returned location
// is used, and the length and handle are stored once the table has its address, because they lie
// in the table itself, where the next growth reads them. With a header of 20 bytes and entries of
// 10, a block of 1020 bytes holds 100 entries.
Lines alloc(const std::string& services) {
    return {
        at(8, "QYZALLOC-LINECNT SECTION."),
        at(12, "MOVE QYZRTS-GETMEM TO QYZRTS-MEM-SVCS-NUM"),
        at(12, "CALL \"" + services + "\" USING QYZRTS-CONTROL-BLOCK"),
        at(44, "QYZRTS-MEM-REQUEST-BLOCK"),
        at(12, "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"),
        at(14, "GO TO QYZTERMINATE"),
        at(12, "END-IF"),
        at(12, "SET ADDRESS OF QYZLINECNT-TABLE"),
        at(13, "TO QYZRTS-MEM-LOCATION"),
        at(12, "MOVE QYZRTS-MEM-BYTES TO QYZLINECNT-LL"),
        at(12, "MOVE QYZRTS-MEM-HANDLE TO QYZLINECNT-HANDLE"),
        at(12, "COMPUTE QYZLINECNT-MAX-ENTRIES ="),
        at(19, "(QYZRTS-MEM-BYTES - LENGTH OF QYZLINECNT-HEADER) /"),
        at(20, "LENGTH OF QYZLINECNT-ENTRY"),
        at(12, "MOVE ZERO TO QYZLINECNT-CURRENT-SIZE."),
        at(8, "QYZALLOC-LINECNT-X."),
        at(12, "EXIT."),
        "",
    };
}

// The same call as the allocation with another service number. The caller must first set the
// location and handle of the block to free; the location is NULL afterwards.
Lines freeMemory(const std::string& services) {
    return {
        at(8, "QYZFREE-LINECNT SECTION."),
        at(12, "MOVE QYZRTS-FREEMEM TO QYZRTS-MEM-SVCS-NUM"),
        at(12, "CALL \"" + services + "\" USING QYZRTS-CONTROL-BLOCK"),
        at(44, "QYZRTS-MEM-REQUEST-BLOCK"),
        at(12, "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"),
        at(14, "GO TO QYZTERMINATE"),
        at(12, "END-IF"),
        at(12, "SET QYZRTS-MEM-LOCATION TO NULL."),
        at(8, "QYZFREE-LINECNT-X."),
        at(12, "EXIT."),
        "",
    };
}
}  // namespace

TEST(PrintDestination, FiveSectionsInOrderWithTheDestinationOfTheForm) {
    // The new entry's lines and the services program are separate columns because they vary
    // independently: the midrange case shares its entry with the batch form but calls another
    // program.
    struct Case {
        const char* label;
        const char* target;
        Enum_MspKind kind;
        const char* control;
        Lines newEntry;
        const char* services;
    };
    const Case cases[] = {
        {"message-queue form: destination names", "HXABATCH", MspMessageQueue, "", kNamedEntry, "UXRRSVCS"},
        {"batch form with LSQF files: destination PCBs", "HXABATCH", MspBatchFile, R"(, "genMspLsqf": 1)", kPcbEntry,
         "UXRRSVCS"},
        {"the midrange services program", "RXMDS", MspGeneral, R"(, "genMspLsqf": 1)", kPcbEntry, "JXVRSVCS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplWriterRun run;
        const Lines written = printDestination(run, c.target, c.kind, c.control);
        // The whole output is compared, so a section out of order or an extra line between two of
        // them fails the case.
        EXPECT_EQ(written, kInit + kSetDest + addDest(c.newEntry) + alloc(c.services) + freeMemory(c.services))
            << printed(written);
    }
}

TEST(PrintDestination, EachSectionHasItsCommentBlock) {
    ApplWriterRun run;
    // The second argument brings in the comment lines, which the exact comparison of the other
    // test does not expect. printDestination passes no such argument, so the run is set up here.
    ApplRunOptions options = on("HXABATCH", "STATEMENTS");
    const Lines written = lines(run, members(printMap("PM", variableField("P", 1, 2, 5))),
                                [](Task_GenMapGroup& task) { task.genMspPrintDestination(); }, options,
                                {"PAYGRP", MspMessageQueue});
    for (const char* section :
         {"QYZINIT-QYZLINECNT", "QYZSET-LINECNT-DEST", "QYZADD-LINECNT-DEST", "QYZALLOC-LINECNT", "QYZFREE-LINECNT"}) {
        SCOPED_TRACE(section);
        // Finds the section by its full header line, since its name also occurs in PERFORM
        // statements and in its exit paragraph.
        std::size_t at8 = 0;
        while (at8 < written.size() && written[at8] != at(8, std::string(section) + " SECTION.")) ++at8;
        // The index is unsigned: with fewer than three lines before the header, the subtractions
        // below would wrap round.
        ASSERT_GE(at8, 3u) << printed(written);
        // rfind from position 0 tests the start of the line: six blanks and an asterisk in column
        // 7, which marks a COBOL comment.
        EXPECT_EQ(written[at8 - 3].rfind("      *", 0), 0u);
        EXPECT_EQ(written[at8 - 2].rfind("      *", 0), 0u);
        EXPECT_EQ(written[at8 - 1].rfind("      *", 0), 0u);
    }
}
