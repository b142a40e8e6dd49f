// The working storage that the mapping program's procedure division keeps for itself: the clear
// adjuncts of a map variable, the print work area, and for the forms that build print lines the
// print line buffer, the skip-line, status and ASA-only records (on DKWTXMR the held and written
// line buffers too).
#include <algorithm>
#include <ostream>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "mapgroup/print_control_blocks.h"
#include "model/devices.h"
#include "model/map_group.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/files.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
// Lines, traces and internal errors of these functions are attributed to this module, together
// with the line number of the call that writes them. The unnamed namespace keeps it apart from the
// module of the same name in the print services.
Module module("ZQNMPDAT", "C0");

// The print line: 649 bytes of data with a double-byte device, else 132.
constexpr std::uint32_t kLongLine = 649;
// The shorter line serves when the group has no double-byte device. With the prefix added, the
// longest written line is declared as 132 + 3 = 135 bytes, against 649 + 3 = 652 for the long one.
constexpr std::uint32_t kLine = 132;
// A written line holds three bytes before its data.
constexpr std::uint32_t kLinePrefix = 3;

// The facts of the rows.
constexpr When kMessageQueue = When::fact(0);
// The complement of the message-queue fact, so of two rows guarded by this pair exactly one is
// written. QYZLINECNT-INITIAL-SIZE relies on that: it gets +112 or +64, never both and never an
// entry without its VALUE.
constexpr When kOtherKinds = !kMessageQueue;

// The order of the rows is the layout of the record: 6 bytes of status adjuncts (four characters
// and a halfword), then 17 bytes of request adjuncts. Most items are FILLER and take their start
// content from VALUE alone, so moving or dropping a row shifts everything behind it. A binary item
// whose VALUE follows on the next row uses binaryOpen, which leaves the entry without its period.
constexpr Row kClearAdjunctRows[] = {
    {col(8), "01  QYZCLEAR-ADJUNCTS."},
    {col(12), "05  QYZCLEAR-STATUS-ADJUNCTS."},
    {col(14), "10  QYZCLEAR-MODIFIED", "PIC X(1)"},    {col(40), "VALUE \"N\"."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE \"N\"."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE \"2\"."},
    {col(14), "10  QYZCLEAR-BEEN-MOD", "PIC X(1)"},    {col(40), "VALUE \"0\"."},
    {col(14), "10  FILLER", "PIC S9(4) ", ClauseEnd::binaryOpen},       {col(40), "VALUE +0."},
    {col(12), "05  QYZCLEAR-REQUEST-ADJUNCTS."},
    {col(14), "10  FILLER", "PIC S9(4) ", ClauseEnd::binaryOpen},       {col(40), "VALUE +0."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE \"N\"."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE \"N\"."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE \"N\"."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE \"N\"."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE \"N\"."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE SPACE."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE SPACE."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE SPACE."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE SPACE."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE \"N\"."},
    {col(14), "10  FILLER", "PIC S9(4) ", ClauseEnd::binaryOpen},       {col(40), "VALUE +0."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE \"N\"."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE SPACES."},
    {col(14), "10  FILLER", "PIC X(1)"},               {col(40), "VALUE SPACES."},
    {col(0), ""},
};

// Opens the 01 level that the later work tables continue with their 05 items, so no other 01 may
// be written before kWorkEndRows. On RXMDS the line pointer is declared here, right after the
// first pointer; in the message-queue and general forms the other targets get it from
// kPrintingWorkRows, under the opposite target set.
constexpr Row kPrintWorkRows[] = {
    {col(8), "01  QYZPRINT-WORK."},
    {col(12), "05  QYZPRINT-WORK-PTR", "USAGE IS POINTER."},
    {Targets::rxmds, 0, col(12), "05  QYZLINE-PTR", "USAGE IS POINTER"},
    {Targets::rxmds, 0, col(40), "VALUE NULLS."},
    {col(12), "05  QYZPRINT-SKIP-INDEX", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZPRINT-SKIP-COUNT", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZFLOAT-AREA-REMAINING PIC S9(4) {comp}."},
    {col(12), "05  QYZCURRENT-PRINTER-PAGE PIC S9(4) {comp}."},
    {col(12), "05  QYZTEMP-CURRENT-ROW", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZLAST-MAP-WAS-FIXED-SW PIC X(1)"},
    {col(40), "VALUE SPACES."},
    {col(14), "88  QYZLAST-MAP-WAS-FIXED VALUE \"Y\"."},
    {col(14), "88  QYZLAST-MAP-WAS-NOT-FIXED VALUE \"N\"."},
    {Targets::rxmds, 0, col(12), "05  FILLER", "PIC X(1)"},
    {Targets::rxmds, 0, col(40), "VALUE SPACES."},
    {col(12), "05  QYZLINECNT-INITIAL-SIZE PIC S9(4) {comp}"},
    {Targets::all, kMessageQueue, col(40), "VALUE +112."},
    {Targets::all, kOtherKinds, col(40), "VALUE +64."},
};

// Guards the line pointer and its numeric redefinition in the table below. The redefinition is
// there for arithmetic: the end of the print loop steps to the next line by adding
// QYZLINE-BUFFER-INCR to QYZLINE-PTR-NUM, which moves QYZLINE-PTR because both share the same
// storage.
constexpr TargetSet kNotRxmds = Targets::all - Targets::rxmds;

// The work items of the message-queue and general forms. The current destination is what the
// line-count table holds of it: the message-queue form moves the destination's name into it, the
// general form sets it to the LSQF destination's PCB, compares it with pointers and sets pointers
// to it, which only a pointer takes.
constexpr Row kPrintingWorkRows[] = {
    {col(12), "05  QYZSAVE-CURSOR-OUT-NAME PIC X(32)."},
    {col(12), "05  QYZSAVE-CURSOR-OUT-OCC  PIC S9(4) {comp}."},
    {Targets::all, kMessageQueue, col(12), "05  QYZCURRENT-DEST", "PIC X(65)."},
    {Targets::all, kOtherKinds, col(12), "05  QYZCURRENT-DEST", "USAGE IS POINTER."},
    {kNotRxmds, 0, col(12), "05  QYZLINE-PTR", "USAGE IS POINTER"},
    {kNotRxmds, 0, col(40), "VALUE NULLS."},
    {kNotRxmds, 0, col(12), "05  QYZLINE-PTR-NUM REDEFINES QYZLINE-PTR"},
    {kNotRxmds, 0, col(40), "PIC 9(9) {comp}."},
    {Targets::rxmds, 0, col(12), "05  FILLER", "PIC X(1)"},
    {Targets::rxmds, 0, col(40), "VALUE SPACES."},
    {col(12), "05  QYZLINE-COUNT", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZPRINT-WORK-IDX", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZPRINT-WORK-IDX2", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZPRINT-WORK-IDX3", "PIC S9(4) ", ClauseEnd::binary},
    {Targets::dkwtxmr, 0, col(12), "05  QYZPRINT-WORK-IDX4", "PIC S9(4) ", ClauseEnd::binary},
    {Targets::dkwtxmr, 0, col(12), "05  QYZPRINT-OR-LENGTH", "PIC S9(9) ", ClauseEnd::binary},
    {Targets::dkwtxmr, 0, col(12), "05  QYZPRINT-TRAIL-SPACES   PIC S9(4) {comp}."},
    {Targets::dkwtxmr, 0, col(12), "05  QYZDBCS-IN-DBCS-SW", "PIC X"},
    {Targets::dkwtxmr, 0, col(40), "VALUE \"N\"."},
    {Targets::dkwtxmr, 0, col(14), "88  QYZDBCS-IN-DBCS", "VALUE \"Y\"."},
    {Targets::dkwtxmr, 0, col(14), "88  QYZDBCS-IN-SBCS", "VALUE \"N\"."},
    {col(12), "05  QYZPRINT-WORK-SO", "PIC X(1)"},
    {col(40), "VALUE X\"0E\"."},
    {col(12), "05  QYZPRINT-WORK-SI", "PIC X(1)"},
    {col(40), "VALUE X\"0F\"."},
};

// The work items of the file form.
constexpr Row kFileWorkRows[] = {
    {col(12), "05  QYZCURRENT-DEST", "USAGE IS POINTER."},
    {col(12), "05  QYZLINE-PTR", "USAGE IS POINTER"},
    {col(40), "VALUE NULLS."},
    {col(12), "05  QYZLINE-PTR-NUM REDEFINES QYZLINE-PTR"},
    {col(40), "PIC 9(9) {comp}."},
    {col(12), "05  QYZLINE-COUNT", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZPRINT-WORK-IDX", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZPRINT-WORK-IDX2", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZPRINT-WORK-IDX3", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZPRINT-WORK-SO", "PIC X(1)"},
    {col(40), "VALUE X\"0E\"."},
    {col(12), "05  QYZPRINT-WORK-SI", "PIC X(1)"},
    {col(40), "VALUE X\"0F\"."},
};

// Written for every program kind, with or without print maps, as the last items of QYZPRINT-WORK.
// The terminate switch starts as "N", so QYZMSP-NOT-IN-TERMINATE holds when the program begins.
constexpr Row kWorkEndRows[] = {
    {col(12), "05  QYZZERO-COUNT", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZMOVE-COUNT", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZFROM-COUNT", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZWORK-FORMAT-FIELD", "PIC X(30)."},
    {col(0), ""},
    {col(12), "05  QYZMSP-IN-TERMINATE-SW  PIC X(1)"},
    {col(40), "VALUE \"N\"."},
    {col(14), "88  QYZMSP-IN-TERMINATE   VALUE \"Y\"."},
    {col(14), "88  QYZMSP-NOT-IN-TERMINATE VALUE \"N\"."},
};

// A line whose clause starts in a column of its own, and a value line in that column.
void clauseAt(unsigned long site, Col column, const AString& text, unsigned clauseColumn, const AString& clause) {
    // The site is the caller's line, not this one, so the written line is traced to the entry that
    // asked for it. The clause is written as given: the caller adds the period when no VALUE line
    // follows and leaves it off when one does.
    gen.Code(module, site) << column << text << GenTab(clauseColumn) << clause;
    gen.endLine();
}
// Completes an entry that clauseAt left open, so it has to come directly after that call, and its
// text carries the closing period.
void valueAt(unsigned long site, unsigned column, const AString& value) { codeLine(module, site, col(column), value); }

// The most rows a print device of the run has.
std::uint32_t printDeviceRows() {
    // Takes the maximum over the run's whole device list, not just the devices of this map group,
    // so the buffer can have more lines than the group's own maps fill. Printers of 60 and 66 rows
    // give 66. Without a print device the result stays 0.
    std::uint32_t rows = 0;
    // Other devices are passed over, since a display with more rows than the printers would
    // otherwise enlarge the print buffer.
    for (const Gex_Device* device : objects<Gex_Device>(Gex_Device::class_list))
        if (device->isPrintDevice()) rows = std::max(rows, device->deviceRows());
    return rows;
}

// `lsqf`: the program prints to LSQF files, which it opens with the open mode QYZLSQF-OPEN-OUTA.
void genPrintMapBuffer(const Gex_MapGroup& group, bool lsqf) {
    // The usage word for binary items comes from the task set, so each binary entry below follows
    // the target, except the outline length, which has its usage spelled out.
    const AString comp = taskSet.strComp;
    // Has no period, because some entries go on with a VALUE line; those that end here append the
    // period themselves.
    const AString binary = "PIC S9(4) " + comp;
    // One value feeds the maximum, the starting line count and the OCCURS clause. They must stay
    // equal, or the program's counts would disagree with the size of its table.
    const AString rows = AString(printDeviceRows());
    // A single double-byte device in the group lengthens the data of every line in the table,
    // including lines printed for other devices.
    const std::uint32_t length = group.hasDbcsDevice ? kLongLine : kLine;
    // This flag decides how the line table is declared; the next one adds the held and written
    // line buffers.
    const bool rxmds = runTarget().midrange;
    const bool dkwtxmr = runTarget().workstation;

    codeLine(module, __LINE__, col(8), "01  QYZPRINT-MAP.");
    clauseAt(__LINE__, col(12), "05  QYZPRINT-MAX-LINES", 50, binary);
    valueAt(__LINE__, 50, "VALUE +" + rows + ".");
    // This length covers the halfword line length and the carriage control as well as the data,
    // while QYZPRINT-LINE-DATA below is declared with the data alone.
    clauseAt(__LINE__, col(12), "05  QYZPRINT-MAX-LINE-LEN", 44, binary);
    valueAt(__LINE__, 44, "VALUE +" + AString(length + kLinePrefix) + ".");
    // The table's DEPENDING ON names this item, so it is declared ahead of the table in the same
    // record. It starts at the maximum, which gives the table its full size until the program
    // changes the count.
    clauseAt(__LINE__, col(12), "05  QYZPRINT-LINE-COUNT", 44, binary);
    valueAt(__LINE__, 44, "VALUE +" + rows + ".");
    if (rxmds) {
        // A table of fixed size here: QYZPRINT-LINE-COUNT is still declared, but it does not
        // control the table's extent.
        codeLine(module, __LINE__, col(12), "05  QYZPRINT-LINE-BUF", "OCCURS " + rows + " TIMES");
    } else {
        // For 66 rows this begins "OCCURS 1 TO 66", and the two rows after it finish the phrase
        // with the item that holds the current extent.
        codeLine(module, __LINE__, col(12), "05  QYZPRINT-LINE-BUF", "OCCURS 1 TO " + rows);
        writeRows(module, {{col(40), "TIMES DEPENDING ON"}, {col(40), "QYZPRINT-LINE-COUNT"}});
    }
    // Shared by both forms of OCCURS. It carries the period that ends the entry, so neither branch
    // may write one.
    codeLine(module, __LINE__, col(40), "INDEXED BY QYZPRINT-INDEX.");
    // This halfword and the one-byte carriage control after it are the three bytes that
    // kLinePrefix counts. A change to either item needs the same change there.
    clauseAt(__LINE__, col(14), "10  QYZPRINT-LINE-LEN", 44, binary + ".");
    codeLine(module, __LINE__, col(14), "10  QYZPRINT-LINE-WITH-ASA.");
    codeLine(module, __LINE__, col(16), "15  QYZPRINT-LINE-ASA-CODE  PIC X(1).");
    clauseAt(__LINE__, col(16), "15  QYZPRINT-LINE-DATA", 44, "PIC X(" + AString(length) + ").");
    emptyLine(module, __LINE__);

    clauseAt(__LINE__, col(8), "01  QYZMSG-TEXT-BUFFER", 44, "PIC X(132).");
    // Follows the caller's hasLsqfBlock answer, so the open mode is declared just for programs
    // that have the LSQF blocks.
    if (lsqf) {
        clauseAt(__LINE__, col(8), "01  QYZLSQF-OPEN-OUTA", 50, "PIC X(4)");
        valueAt(__LINE__, 50, "VALUE \"OUTA\".");
    }
    // One six-byte record seen in two ways: a fullword length, carriage control and one data byte,
    // or, through the redefinition, a halfword length with two bytes on either side of it.
    codeLine(module, __LINE__, col(8), "01  QYZPRINT-SKIP-LINE.");
    codeLine(module, __LINE__, col(12), "05  QYZSKIP-LINE-MASK.");
    clauseAt(__LINE__, col(14), "10  QYZPRINT-SKIP-LINE-LL", 50, "PIC S9(9) " + comp);
    valueAt(__LINE__, 50, "VALUE +3.");
    clauseAt(__LINE__, col(14), "10  QYZPRINT-SKIP-LINE-ASA", 50, "PIC X(1)");
    valueAt(__LINE__, 50, "VALUE SPACE.");
    clauseAt(__LINE__, col(14), "10  QYZPRINT-SKIP-LINE-DATA", 50, "PIC X(1)");
    valueAt(__LINE__, 50, "VALUE SPACE.");
    codeLine(module, __LINE__, col(12), "05  QYZSKIP-LINE-FOR-LSQF REDEFINES QYZSKIP-LINE-MASK.");
    clauseAt(__LINE__, col(14), "10  FILLER", 50, "PIC X(2).");
    // Overlays the second half of the fullword above. On a big-endian machine the +3 stored there
    // reads as 3 here too, so one VALUE serves both views. The entry's 30 characters, from column
    // 14, end in column 43, which is why the clause cannot start in column 44.
    clauseAt(__LINE__, col(14), "10  QYZPRINT-SKIP-LINE-WITH-LL", 50, binary + ".");
    clauseAt(__LINE__, col(14), "10  FILLER", 50, "PIC X(2).");

    // The switch starts as "N", which makes QYZCLEANUP-NOT-SCHEDULED true: the first pass through
    // QYZPRINT-BATCH tests that condition and performs the scheduling of the cleanup.
    codeLine(module, __LINE__, col(8), "01  QYZPRINT-STATUS-SWITCHES.");
    clauseAt(__LINE__, col(12), "05  QYZCLEANUP-SCHEDULED-SW", 50, "PIC X(1)");
    valueAt(__LINE__, 50, "VALUE \"N\".");
    clauseAt(__LINE__, col(14), "88  QYZCLEANUP-SCHEDULED", 50, "VALUE \"Y\".");
    clauseAt(__LINE__, col(14), "88  QYZCLEANUP-NOT-SCHEDULED", 50, "VALUE \"N\".");
    // The first entries of this block are 05 items that still belong to QYZPRINT-STATUS-SWITCHES,
    // so the block has to follow the cleanup switch directly, before another 01 level opens.
    if (dkwtxmr) {
        clauseAt(__LINE__, col(12), "05  QYZHELD-OUTLINE-SW", 50, "PIC X(1)");
        valueAt(__LINE__, 50, "VALUE \"N\".");
        clauseAt(__LINE__, col(14), "88  QYZHELD-OUTLINE-YES", 50, "VALUE \"Y\".");
        clauseAt(__LINE__, col(14), "88  QYZHELD-OUTLINE-NO", 50, "VALUE \"N\".");
        clauseAt(__LINE__, col(12), "05  QYZSAVE-BUFFER-ASA", 50, "PIC X(1).");
        clauseAt(__LINE__, col(12), "05  QYZPRINT-ADVANCE-COUNT", 50, binary + ".");
        // The data part is 3 + 2 + 595 = 600 bytes, the same as the 1 + 599 of the written buffer.
        // Resizing one item means adjusting its neighbours, and the other buffer, to keep the two
        // alike.
        codeLine(module, __LINE__, col(8), "01  QYZHELD-BUFFER-MASK.");
        clauseAt(__LINE__, col(12), "05  QYZHELD-BUFFER-LL", 50, "PIC S9(9) " + comp + ".");
        codeLine(module, __LINE__, col(12), "05  QYZHELD-BUFFER-WITH-ASA.");
        clauseAt(__LINE__, col(14), "10  QYZHELD-BUFFER-ASA", 50, "PIC X(1).");
        codeLine(module, __LINE__, col(14), "10  QYZHELD-BUFFER-DATA.");
        clauseAt(__LINE__, col(16), "15  FILLER", 50, "PIC X(3).");
        // The outline length is a halfword of the host form whatever the target's usage word.
        clauseAt(__LINE__, col(16), "15  QYZHELD-OUTLINE-LL", 50, "PIC S9(4) COMP.");
        clauseAt(__LINE__, col(16), "15  QYZHELD-OUTLINE-DATA", 50, "PIC X(595).");
        codeLine(module, __LINE__, col(8), "01  QYZWRIT-BUFFER-MASK.");
        clauseAt(__LINE__, col(12), "05  QYZWRIT-BUFFER-LL", 50, "PIC S9(9) " + comp + ".");
        codeLine(module, __LINE__, col(12), "05  QYZWRIT-BUFFER-WITH-ASA.");
        clauseAt(__LINE__, col(14), "10  QYZWRIT-BUFFER-ASA", 50, "PIC X(1).");
        codeLine(module, __LINE__, col(14), "10  QYZWRIT-BUFFER-DATA.");
        clauseAt(__LINE__, col(16), "15  QYZWRIT-BUFFER-DATA-1", 50, "PIC X(1).");
        clauseAt(__LINE__, col(16), "15  FILLER", 50, "PIC X(599).");
    }
    // The three items take 2 + 4 + 1 = 7 bytes, which equals the value of the first. The fill
    // supplies the usage word for the two binary items.
    writeRows(module, {{col(8), "01  QYZPRINT-ASAONLY-LINE."},
                                 {col(12), "05  FILLER", "PIC S9(4) ", ClauseEnd::binaryOpen},
                                 {col(40), "VALUE +7."},
                                 {col(12), "05  FILLER", "PIC S9(9) ", ClauseEnd::binaryOpen},
                                 {col(40), "VALUE +3."},
                                 {col(12), "05  FILLER", "PIC X(1)"},
                                 {col(40), "VALUE SPACE."}},
              {{"comp", comp}});
}
}  // namespace

// Writes the records in a fixed order: the clear adjuncts, then QYZPRINT-WORK pieced together from
// up to three tables, then the print buffer with its own 01 levels. The program kind and the
// presence of print maps decide which of the optional parts appear.
void Task_GenMapGroup::genMspClearAdjuncts() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genMspClearAdjuncts()" << std::endl;
    // Has to stand before the reference is bound, because the next statement dereferences the
    // pointer.
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    const Gex_MapGroup& group = *pMapGroup;
    const Fill comp[] = {{"comp", taskSet.strComp}};
    // Carries the message-queue fact when the program is of that kind. Just the two tables with
    // rows guarded by kMessageQueue or kOtherKinds are given it.
    const std::uint32_t kind = factIf(mspKind() == MspMessageQueue, kMessageQueue);
    writeRows(module, kClearAdjunctRows, comp);
    writeRows(module, kPrintWorkRows, comp, kind);
    // The file form gets its own work items, and the LSQF option is enough to ask for them even
    // without print maps. The other kinds need print maps; without them QYZPRINT-WORK goes
    // straight from its common items to its end.
    if (mspKind() == MspBatchFile) {
        if (taskSet.ctlView().genMspLsqf() != 0 || group.hasPrintMaps) writeRows(module, kFileWorkRows, comp);
    } else if (group.hasPrintMaps) {
        // The file form never comes this way, so here the fact separates the message-queue form,
        // whose QYZCURRENT-DEST is 65 characters, from the form that keeps a pointer.
        writeRows(module, kPrintingWorkRows, comp, kind);
    }
    // Must come before the print buffer: these are 05 items, and after another 01 level they would
    // become part of that record instead of QYZPRINT-WORK.
    writeRows(module, kWorkEndRows, comp);
    // The file form gets the buffer whether or not the group has print maps, the general form only
    // with them, and the message-queue form not at all.
    if (mspKind() == MspBatchFile || (mspKind() == MspGeneral && group.hasPrintMaps)) genPrintMapBuffer(group, print_control_blocks::hasLsqfBlock(*this));
    ZQN_TRACE(module, 1) << "Leaving Task_GenMapGroup::genMspClearAdjuncts()" << std::endl;
}
