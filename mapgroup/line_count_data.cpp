// The linkage items through which a mapping program keeps the page position of each print
// destination: the last line printed, the line-count table of the destinations printed to (and
// its save area while it grows), the PCB mask of an LSQF destination, the print line buffer and,
// on DKWTXMR, the double-byte range table.
#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "mapgroup/print_control_blocks.h"
#include "model/map_group.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPLCD", "A1");

// The facts of the rows.
constexpr When kNamedDestinations = When::fact(0);   // the message-queue form names its destinations
constexpr When kPcbDestinations = !kNamedDestinations;  // the other forms point at the LSQF destination's PCB

constexpr Row kLastLinePrintedRows[] = {
    {col(8), "01  QYZPRINT-LAST-LINE-PRINTED   PIC S9(4) {comp}."},
    {col(12), "88  QYZPRINT-TOP-OF-PAGE     VALUE ZERO."},
    {col(12), "88  QYZPRINT-DEV-FULL        VALUE +4095."},
};

constexpr TargetSet kAll = Targets::all;

constexpr Row kLineCountTableRows[] = {
    {col(0), ""},
    {col(8), "01  QYZLINECNT-TABLE."},
    {col(12), "05  QYZLINECNT-HEADER."},
    {col(14), "10  QYZLINECNT-LL             PIC S9(9) {comp}."},
    {col(14), "10  QYZLINECNT-HANDLE         PIC X(8)."},
    {col(14), "10  QYZLINECNT-CURRENT-INDEX  PIC S9(9) {comp}."},
    {col(14), "10  QYZLINECNT-CURRENT-SIZE   PIC S9(9) {comp}."},
    {col(14), "10  QYZLINECNT-MAX-ENTRIES    PIC S9(9) {comp}."},
    {col(12), "05  QYZLINECNT-ENTRIES."},
    {col(14), "10  QYZLINECNT-ENTRY          OCCURS 1 TO 99999 TIMES"},
    {col(44), "DEPENDING ON"},
    {col(44), "QYZLINECNT-MAX-ENTRIES"},
    {col(44), "INDEXED BY QYZLINECNT-INDEX."},
    {kAll, kNamedDestinations, col(16), "15  QYZLINECNT-DEST         PIC X(8)."},
    {kAll, kPcbDestinations, col(16), "15  QYZLINECNT-DEST         USAGE IS POINTER."},
    {col(16), "15  QYZLINECNT-LAST-PRINTED PIC S9(4) {comp}."},
    {col(16), "15  QYZLINECNT-STATUS   PIC X(1)."},
    {col(18), "88  QYZLINECNT-CLOSED VALUE \"C\"."},
    {col(18), "88  QYZLINECNT-OPEN   VALUE \"O\"."},
    {col(0), ""},
    {col(8), "01  QYZLCTSAVE-TABLE."},
    {col(12), "05  QYZLCTSAVE-HEADER."},
    {col(14), "10  QYZLCTSAVE-LL         PIC S9(9) {comp}."},
    {col(14), "10  QYZLCTSAVE-HANDLE     PIC X(8)."},
    {col(14), "10  QYZLCTSAVE-CURRENT-INDEX PIC S9(9) {comp}."},
    {col(14), "10  QYZLCTSAVE-CURRENT-SIZE PIC S9(9) {comp}."},
    {col(14), "10  QYZLCTSAVE-MAX-ENTRIES PIC S9(9) {comp}."},
    {col(12), "05  QYZLCTSAVE-ENTRIES."},
    {col(14), "10  QYZLCTSAVE-ENTRY      OCCURS 1 TO 99999 TIMES"},
    {col(40), "DEPENDING ON"},
    {col(40), "QYZLCTSAVE-MAX-ENTRIES"},
    {col(40), "INDEXED BY QYZLCTSAVE-INDEX."},
    {kAll, kNamedDestinations, col(14), "15  QYZLCTSAVE-DEST       PIC X(8)."},
    {kAll, kPcbDestinations, col(14), "15  QYZLCTSAVE-DEST       USAGE IS POINTER."},
    {col(14), "15  QYZLCTSAVE-LAST-PRINTED PIC S9(4) {comp}."},
    {col(14), "15  QYZLCTSAVE-STATUS     PIC X(1)."},
};

constexpr Row kLsqfPcbRows[] = {
    {col(8), "01  QYZPCB-LSQF."},
    {col(12), "05  QYZPCB-DBD-LSQF         PIC X(8)."},
    {col(12), "05  QYZPCB-LEV-LSQF         PIC 9(2)."},
    {col(12), "05  QYZPCB-STC-LSQF         PIC X(2)."},
    {col(12), "05  QYZPCB-PRO-LSQF         PIC X(4)."},
    {col(12), "05  QYZPCB-RESERVED-LSQF    PIC S9(5) {comp}."},
    {col(12), "05  QYZPCB-SEG-LSQF         PIC X(8)."},
    {col(12), "05  QYZPCB-KYL-LSQF         PIC S9(5) {comp}."},
    {col(12), "05  QYZPCB-SSG-LSQF         PIC S9(5) {comp}."},
    {col(12), "05  QYZPCB-RSA-LSQF         PIC X(8)."},
    {col(12), "05  QYZPCB-URL-LSQF         PIC S9(9) {comp}."},
};

// The print line: an increment, a fullword length, the carriage control and the data; on
// DKWTXMR the data also as an outline prefix, a halfword length and its text; for LSQF files
// the record from the length's low-order halfword on.
constexpr Row kLineBufferRows[] = {
    {col(8), "01  QYZLINE-BUFFER."},
    {col(12), "05  QYZLINE-BUFFER-INCR     PIC S9(4) {comp}."},
    {col(12), "05  QYZLINE-BUFFER-MASK."},
    {col(14), "10  QYZLINE-BUFFER-LL     PIC S9(9) {comp}."},
    {col(14), "10  QYZLINE-BUFFER-WITH-ASA."},
    {col(16), "15  QYZLINE-BUFFER-ASA  PIC X(1)."},
    {col(16), "15  QYZLINE-BUFFER-DATA PIC X(600)."},
    {Targets::dkwtxmr, 0, col(16), "15  FILLER REDEFINES QYZLINE-BUFFER-DATA."},
    {Targets::dkwtxmr, 0, col(18), "20  FILLER            PIC X(3)."},
    {Targets::dkwtxmr, 0, col(20), "88  QYZLINE-OUTLINE-YES VALUE X\"1B7E16\"."},
    {Targets::dkwtxmr, 0, col(18), "20  QYZLINE-OUTLINE-LL"},
    {Targets::dkwtxmr, 0, col(40), "PIC S9(4) COMP."},
    {Targets::dkwtxmr, 0, col(18), "20  QYZLINE-OUTLINE-DATA"},
    {Targets::dkwtxmr, 0, col(40), "PIC X(595)."},
    {col(12), "05  QYZLINE-BUFFER-FOR-LSQF REDEFINES QYZLINE-BUFFER-MASK."},
    {col(14), "10  FILLER                PIC X(2)."},
    {col(14), "10  QYZLINE-BUFFER-WITH-LL."},
    {col(16), "15  FILLER              PIC X(603)."},
};

constexpr Row kDbcsRangeRows[] = {
    {Targets::dkwtxmr, 0, col(8), "01  QYZDBCS-RANGE-TABLE."},
    {Targets::dkwtxmr, 0, col(12), "05  QYZDBCS-RANGE-ENTRY     PIC X OCCURS 256 TIMES."},
};
}  // namespace

void Task_GenMapGroup::genMspLineCountData() const {
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    const Fill comp[] = {{"comp", taskSet.strComp}};
    const bool messageQueue = mspKind() == MspMessageQueue;
    if (pMapGroup->hasPrintMaps) {
        writeRows(module, kLastLinePrintedRows, comp);
        if (keepsLineCountTable(*this))
            writeRows(module, kLineCountTableRows, comp, factIf(messageQueue, kNamedDestinations));
        if (print_control_blocks::hasLsqfBlock(*this)) {
            gen.CommentSeparator(module, __LINE__);
            gen.Comment(module, __LINE__, "QYZPCB-LSQF");
            gen.endLine();
            gen.CommentSeparator(module, __LINE__);
            writeRows(module, kLsqfPcbRows, comp);
        }
        if (!messageQueue) writeRows(module, kLineBufferRows, comp);
    }
    writeRows(module, kDbcsRangeRows);
}
