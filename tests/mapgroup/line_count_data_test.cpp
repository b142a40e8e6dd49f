// The linkage items of the page position: the last line printed of a group with print maps, the
// line-count table and its save area for the message-queue form (named destinations) and for
// LSQF files (PCB destinations), the LSQF PCB mask, the print line buffer of the forms that
// write lines, and the double-byte range table of DKWTXMR.
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
// Six blanks, the asterisk in column 7 and 65 dashes make 72 characters, so the rule ends exactly
// at column 72, the last column of COBOL program text.
const std::string kSeparator = "      *" + std::string(65, '-');

// The usage word is a parameter because it changes with the target: the cases below expect COMP,
// COMP-4 or COMP-5. Both condition values, zero and +4095, fit the four digits of the signed item.
Lines lastLinePrinted(const std::string& comp) {
    return {at(8, "01  QYZPRINT-LAST-LINE-PRINTED   PIC S9(4) " + comp + "."),
            at(12, "88  QYZPRINT-TOP-OF-PAGE     VALUE ZERO."), at(12, "88  QYZPRINT-DEV-FULL        VALUE +4095.")};
}

// Both tables as one list, each led by an empty line, so a caller can append the result straight
// after the last-line item. The save table repeats the fields of the first but not its layout: its
// level 15 items stand at 14 instead of 16, its DEPENDING ON at 40 instead of 44, and its status
// has no condition names. The comparison is exact, so these differences must stay.
Lines lineCountTables(const std::string& comp, bool named) {
    // One choice serves both tables: a destination is an eight-character name or a pointer to a
    // PCB. The closing period is part of the string, since the lines that use it end there.
    const std::string dest = named ? "PIC X(8)." : "USAGE IS POINTER.";
    return {"",
            at(8, "01  QYZLINECNT-TABLE."),
            at(12, "05  QYZLINECNT-HEADER."),
            at(14, "10  QYZLINECNT-LL             PIC S9(9) " + comp + "."),
            at(14, "10  QYZLINECNT-HANDLE         PIC X(8)."),
            at(14, "10  QYZLINECNT-CURRENT-INDEX  PIC S9(9) " + comp + "."),
            at(14, "10  QYZLINECNT-CURRENT-SIZE   PIC S9(9) " + comp + "."),
            at(14, "10  QYZLINECNT-MAX-ENTRIES    PIC S9(9) " + comp + "."),
            at(12, "05  QYZLINECNT-ENTRIES."),
            at(14, "10  QYZLINECNT-ENTRY          OCCURS 1 TO 99999 TIMES"),
            at(44, "DEPENDING ON"),
            at(44, "QYZLINECNT-MAX-ENTRIES"),
            at(44, "INDEXED BY QYZLINECNT-INDEX."),
            at(16, "15  QYZLINECNT-DEST         " + dest),
            at(16, "15  QYZLINECNT-LAST-PRINTED PIC S9(4) " + comp + "."),
            at(16, "15  QYZLINECNT-STATUS   PIC X(1)."),
            at(18, "88  QYZLINECNT-CLOSED VALUE \"C\"."),
            at(18, "88  QYZLINECNT-OPEN   VALUE \"O\"."),
            "",
            at(8, "01  QYZLCTSAVE-TABLE."),
            at(12, "05  QYZLCTSAVE-HEADER."),
            at(14, "10  QYZLCTSAVE-LL         PIC S9(9) " + comp + "."),
            at(14, "10  QYZLCTSAVE-HANDLE     PIC X(8)."),
            at(14, "10  QYZLCTSAVE-CURRENT-INDEX PIC S9(9) " + comp + "."),
            at(14, "10  QYZLCTSAVE-CURRENT-SIZE PIC S9(9) " + comp + "."),
            at(14, "10  QYZLCTSAVE-MAX-ENTRIES PIC S9(9) " + comp + "."),
            at(12, "05  QYZLCTSAVE-ENTRIES."),
            at(14, "10  QYZLCTSAVE-ENTRY      OCCURS 1 TO 99999 TIMES"),
            at(40, "DEPENDING ON"),
            at(40, "QYZLCTSAVE-MAX-ENTRIES"),
            at(40, "INDEXED BY QYZLCTSAVE-INDEX."),
            at(14, "15  QYZLCTSAVE-DEST       " + dest),
            at(14, "15  QYZLCTSAVE-LAST-PRINTED PIC S9(4) " + comp + "."),
            at(14, "15  QYZLCTSAVE-STATUS     PIC X(1).")};
}

// Only the four signed numeric items take the target's usage word; the level number stays in
// display digits and the others are character items.
Lines lsqfPcb(const std::string& comp) {
    // The mask's heading names it as the PCB masks of the database linkage do, right after the
    // comment mark.
    return {kSeparator,
            "      *QYZPCB-LSQF",
            kSeparator,
            at(8, "01  QYZPCB-LSQF."),
            at(12, "05  QYZPCB-DBD-LSQF         PIC X(8)."),
            at(12, "05  QYZPCB-LEV-LSQF         PIC 9(2)."),
            at(12, "05  QYZPCB-STC-LSQF         PIC X(2)."),
            at(12, "05  QYZPCB-PRO-LSQF         PIC X(4)."),
            at(12, "05  QYZPCB-RESERVED-LSQF    PIC S9(5) " + comp + "."),
            at(12, "05  QYZPCB-SEG-LSQF         PIC X(8)."),
            at(12, "05  QYZPCB-KYL-LSQF         PIC S9(5) " + comp + "."),
            at(12, "05  QYZPCB-SSG-LSQF         PIC S9(5) " + comp + "."),
            at(12, "05  QYZPCB-RSA-LSQF         PIC X(8)."),
            at(12, "05  QYZPCB-URL-LSQF         PIC S9(9) " + comp + ".")};
}

// The list is put together in three steps because COBOL wants a REDEFINES right after the item it
// redefines: the outline view has to follow the data item, and the LSQF view the whole mask.
Lines lineBuffer(const std::string& comp, bool outline) {
    Lines lines = {at(8, "01  QYZLINE-BUFFER."),
                   at(12, "05  QYZLINE-BUFFER-INCR     PIC S9(4) " + comp + "."),
                   at(12, "05  QYZLINE-BUFFER-MASK."),
                   at(14, "10  QYZLINE-BUFFER-LL     PIC S9(9) " + comp + "."),
                   at(14, "10  QYZLINE-BUFFER-WITH-ASA."),
                   at(16, "15  QYZLINE-BUFFER-ASA  PIC X(1)."),
                   at(16, "15  QYZLINE-BUFFER-DATA PIC X(600).")};
    // The outline view covers the 600 data bytes exactly: 3 for the marker, 2 for the binary
    // length and 595 for the data. Its length is COMP whatever usage word is passed, so under
    // DKWTXMR it stands beside COMP-5 items.
    if (outline)
        lines = lines + Lines{at(16, "15  FILLER REDEFINES QYZLINE-BUFFER-DATA."), at(18, "20  FILLER            PIC X(3)."),
                              at(20, "88  QYZLINE-OUTLINE-YES VALUE X\"1B7E16\"."), at(18, "20  QYZLINE-OUTLINE-LL"),
                              at(40, "PIC S9(4) COMP."), at(18, "20  QYZLINE-OUTLINE-DATA"), at(40, "PIC X(595).")};
    // This view lies over the 605 bytes of the mask (length 4, ASA 1, data 600). The filler skips
    // the first 2, so the remaining 603 begin with the last two bytes of the length, followed by
    // the ASA character and the data.
    return lines + Lines{at(12, "05  QYZLINE-BUFFER-FOR-LSQF REDEFINES QYZLINE-BUFFER-MASK."),
                         at(14, "10  FILLER                PIC X(2)."), at(14, "10  QYZLINE-BUFFER-WITH-LL."),
                         at(16, "15  FILLER              PIC X(603).")};
}

// A constant rather than a function, as no line of it depends on the usage word.
const Lines kDbcsRangeTable = {at(8, "01  QYZDBCS-RANGE-TABLE."),
                               at(12, "05  QYZDBCS-RANGE-ENTRY     PIC X OCCURS 256 TIMES.")};
}  // namespace

TEST(LineCountData, TheFormTargetAndOptionsChooseTheItems) {
    // The control fields start with a comma because they are added behind other keys; an empty
    // string leaves the options at their defaults. Without print maps the group still has one map,
    // a terminal map.
    struct Case {
        const char* label;
        const char* target;
        Program program;
        std::string controlFields;
        bool printMaps;
        Lines expected;
    };
    // Neighbouring cases differ in little, to pin down one rule each. On HXABATCH, genMspLsqf adds
    // the tables and the PCB mask; on RXMDS the same option changes nothing. DKWTXMR keeps its
    // range table even without print maps, while HXATXMR then gets no lines.
    const Case cases[] = {
        {"the message-queue form: named destinations, no line buffer", "HXATXMR", {"PAYGRP", MspMessageQueue}, "", true,
         lastLinePrinted("COMP") + lineCountTables("COMP", true)},
        {"the file form with LSQF files", "HXABATCH", {"PAYGRPP1", MspBatchFile}, R"(, "genMspLsqf": true)", true,
         lastLinePrinted("COMP") + lineCountTables("COMP", false) + lsqfPcb("COMP") + lineBuffer("COMP", false)},
        {"the file form without LSQF files", "HXABATCH", {"PAYGRPP1", MspBatchFile}, "", true,
         lastLinePrinted("COMP") + lineBuffer("COMP", false)},
        {"the general form on the midrange target", "RXMDS", {"PAYGRP", MspGeneral}, "", true,
         lastLinePrinted("COMP-4") + lineBuffer("COMP-4", false)},
        {"the midrange target, which reaches no LSQF file: no table, no PCB mask", "RXMDS", {"PAYGRP", MspGeneral},
         R"(, "genMspLsqf": true)", true, lastLinePrinted("COMP-4") + lineBuffer("COMP-4", false)},
        {"the general form with LSQF files", "JRW", {"PAYGRP", MspGeneral}, R"(, "genMspLsqf": true)", true,
         lastLinePrinted("COMP") + lineCountTables("COMP", false) + lsqfPcb("COMP") + lineBuffer("COMP", false)},
        {"DKWTXMR: the outline view and the double-byte ranges", "DKWTXMR", {"PAYGRP", MspGeneral}, "", true,
         lastLinePrinted("COMP-5") + lineBuffer("COMP-5", true) + kDbcsRangeTable},
        {"DKWTXMR without print maps: the ranges alone", "DKWTXMR", {"PAYGRP", MspGeneral}, "", false, kDbcsRangeTable},
        {"no print maps", "HXATXMR", {"PAYGRP", MspMessageQueue}, "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplWriterRun run;
        ApplRunOptions options = on(c.target, "STATEMENTS");
        options.controlFields = c.controlFields;
        const std::string maps = c.printMaps ? printMap("PM", variableField("A", 2, 2, 4))
                                             : terminalMap("TM", variableField("B", 2, 2, 4));
        // The task calls just the line-count step, so the expected lists need no lines of other
        // linkage sections.
        const Lines written = lines(run, members(maps), [](Task_GenMapGroup& task) { task.genMspLineCountData(); },
                                    options, c.program);
        // Whole lists are compared, so a missing, extra or misplaced line fails the case as well
        // as a wrong one.
        EXPECT_EQ(written, c.expected) << printed(written);
    }
}
