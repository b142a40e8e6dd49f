// The sections that keep the line-count table of a mapping program: each destination printed to
// in the run has an entry with its last line printed and whether it is open. The table is taken
// from the run-time services on first use, kept across calls through QYZRTS-PRT-DEST-PTR, and
// doubled under the other memory handle whenever it is full; QYZSET-LINECNT-DEST makes the entry
// of QYZCURRENT-DEST current, so that QYZPRINT-LAST-LINE-PRINTED is that destination's own.
#include <ostream>
#include <span>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPLCL", "E0");

// The facts of the rows: the message-queue form names its destinations, the other forms point
// at the LSQF destination's PCB.
constexpr When kNamedDestinations = When::fact(0);
constexpr When kPcbDestinations = !kNamedDestinations;
constexpr TargetSet kAll = Targets::all;

constexpr Row kInitRows[] = {
    {col(12), "IF QYZRTS-PRT-DEST-PTR = NULL"},
    {col(14), "MOVE QYZLINECNT-INITIAL-SIZE TO QYZRTS-MEM-BYTES"},
    {col(14), "MOVE \"LINECNT1\" TO QYZRTS-MEM-HANDLE"},
    {col(14), "PERFORM QYZALLOC-LINECNT"},
    {col(14), "SET QYZRTS-PRT-DEST-PTR TO ADDRESS OF QYZLINECNT-TABLE"},
    {col(12), "ELSE"},
    {col(14), "SET ADDRESS OF QYZLINECNT-TABLE TO QYZRTS-PRT-DEST-PTR"},
    {col(12), "END-IF."},
};

// The search never takes an entry beyond those in use, whatever the block holds there.
constexpr Row kSetDestRows[] = {
    {col(12), "PERFORM QYZINIT-QYZLINECNT"},
    {col(12), "SET QYZLINECNT-INDEX TO 1"},
    {col(12), "SEARCH QYZLINECNT-ENTRY OF QYZLINECNT-TABLE"},
    {col(14), "AT END"},
    {col(16), "MOVE ZERO TO QYZLINECNT-CURRENT-INDEX"},
    {col(14), "WHEN  QYZLINECNT-INDEX > QYZLINECNT-CURRENT-SIZE"},
    {col(16), "MOVE ZERO TO QYZLINECNT-CURRENT-INDEX"},
    {col(14), "WHEN QYZLINECNT-DEST(QYZLINECNT-INDEX)"},
    {col(17), "= QYZCURRENT-DEST"},
    {col(16), "SET QYZLINECNT-CURRENT-INDEX TO QYZLINECNT-INDEX"},
    {col(16), "SET ADDRESS OF QYZPRINT-LAST-LINE-PRINTED"},
    {col(18), "TO ADDRESS"},
    {col(20), "OF QYZLINECNT-LAST-PRINTED(QYZLINECNT-CURRENT-INDEX)"},
    {col(16), "IF QYZLINECNT-CLOSED(QYZLINECNT-CURRENT-INDEX)"},
    {col(18), "SET QYZLINECNT-OPEN(QYZLINECNT-CURRENT-INDEX) TO TRUE"},
    {col(18), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(16), "END-IF"},
    {col(12), "END-SEARCH"},
    {col(12), "IF QYZLINECNT-CURRENT-INDEX = ZERO"},
    {col(14), "PERFORM QYZADD-LINECNT-DEST"},
    {col(12), "END-IF."},
};

// A full table first grows: the old block is addressed through the save area, a block of twice
// its bytes comes under the other handle, the entries move over and the old block goes back.
constexpr Row kAddDestRows[] = {
    {col(12), "IF QYZLINECNT-CURRENT-SIZE >= QYZLINECNT-MAX-ENTRIES"},
    {col(14), "SET ADDRESS OF QYZLCTSAVE-TABLE"},
    {col(15), "TO ADDRESS OF QYZLINECNT-TABLE"},
    {col(14), "IF QYZLINECNT-HANDLE = \"LINECNT1\""},
    {col(16), "MOVE \"LINECNT2\" TO QYZRTS-MEM-HANDLE"},
    {col(14), "ELSE"},
    {col(16), "MOVE \"LINECNT1\" TO QYZRTS-MEM-HANDLE"},
    {col(14), "END-IF"},
    {col(14), "COMPUTE QYZRTS-MEM-BYTES = QYZLINECNT-LL * 2"},
    {col(14), "PERFORM QYZALLOC-LINECNT"},
    {col(14), "SET QYZRTS-PRT-DEST-PTR TO ADDRESS OF QYZLINECNT-TABLE"},
    {col(14), "MOVE QYZLCTSAVE-CURRENT-SIZE TO QYZLINECNT-CURRENT-SIZE"},
    {col(14), "MOVE QYZLCTSAVE-CURRENT-INDEX TO QYZLINECNT-CURRENT-INDEX"},
    {col(14), "MOVE QYZLCTSAVE-ENTRIES TO QYZLINECNT-ENTRIES"},
    {col(14), "SET QYZRTS-MEM-LOCATION TO ADDRESS OF QYZLCTSAVE-TABLE"},
    {col(14), "MOVE QYZLCTSAVE-HANDLE TO QYZRTS-MEM-HANDLE"},
    {col(14), "PERFORM QYZFREE-LINECNT"},
    {col(14), "SET ADDRESS OF QYZLCTSAVE-TABLE TO NULL"},
    {col(12), "END-IF"},
    {col(0), ""},
    {col(12), "ADD +1 TO QYZLINECNT-CURRENT-SIZE"},
    {col(12), "MOVE QYZLINECNT-CURRENT-SIZE TO QYZLINECNT-CURRENT-INDEX"},
    {kAll, kNamedDestinations, col(12), "MOVE QYZCURRENT-DEST"},
    {kAll, kNamedDestinations, col(14), "TO QYZLINECNT-DEST(QYZLINECNT-CURRENT-INDEX)"},
    {kAll, kPcbDestinations, col(12), "SET QYZLINECNT-DEST(QYZLINECNT-CURRENT-INDEX)"},
    {kAll, kPcbDestinations, col(14), "TO QYZCURRENT-DEST"},
    {col(12), "SET QYZLINECNT-OPEN(QYZLINECNT-CURRENT-INDEX) TO TRUE"},
    {col(12), "SET ADDRESS OF QYZPRINT-LAST-LINE-PRINTED"},
    {col(14), "TO ADDRESS"},
    {col(17), "OF QYZLINECNT-LAST-PRINTED(QYZLINECNT-CURRENT-INDEX)"},
    {col(12), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(12), "CONTINUE."},
};

constexpr Row kAllocRows[] = {
    {col(12), "MOVE QYZRTS-GETMEM TO QYZRTS-MEM-SVCS-NUM"},
    {col(12), "CALL {svc} USING QYZRTS-CONTROL-BLOCK"},
    {col(44), "QYZRTS-MEM-REQUEST-BLOCK"},
    {col(12), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(14), "GO TO QYZTERMINATE"},
    {col(12), "END-IF"},
    {col(12), "SET ADDRESS OF QYZLINECNT-TABLE"},
    {col(13), "TO QYZRTS-MEM-LOCATION"},
    {col(12), "MOVE QYZRTS-MEM-BYTES TO QYZLINECNT-LL"},
    {col(12), "MOVE QYZRTS-MEM-HANDLE TO QYZLINECNT-HANDLE"},
    {col(12), "COMPUTE QYZLINECNT-MAX-ENTRIES ="},
    {col(19), "(QYZRTS-MEM-BYTES - LENGTH OF QYZLINECNT-HEADER) /"},
    {col(20), "LENGTH OF QYZLINECNT-ENTRY"},
    {col(12), "MOVE ZERO TO QYZLINECNT-CURRENT-SIZE."},
};

constexpr Row kFreeRows[] = {
    {col(12), "MOVE QYZRTS-FREEMEM TO QYZRTS-MEM-SVCS-NUM"},
    {col(12), "CALL {svc} USING QYZRTS-CONTROL-BLOCK"},
    {col(44), "QYZRTS-MEM-REQUEST-BLOCK"},
    {col(12), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(14), "GO TO QYZTERMINATE"},
    {col(12), "END-IF"},
    {col(12), "SET QYZRTS-MEM-LOCATION TO NULL."},
};

// A section: its comment text, its name and the statements of its body.
struct DestinationSection {
    unsigned long comment;
    const char* name;
    std::span<const Row> body;
};
constexpr DestinationSection kSections[] = {
    {244, "QYZINIT-QYZLINECNT", kInitRows},
    {245, "QYZSET-LINECNT-DEST", kSetDestRows},
    {246, "QYZADD-LINECNT-DEST", kAddDestRows},
    {247, "QYZALLOC-LINECNT", kAllocRows},
    {248, "QYZFREE-LINECNT", kFreeRows},
};
}  // namespace

void Task_GenMapGroup::genMspPrintDestination() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genMspPrintDestination()" << std::endl;
    const Fill fills[] = {{"svc", quotedLiteral(taskSet.uxrSVC, '"')}};
    const std::uint32_t destinations = factIf(mspKind() == MspMessageQueue, kNamedDestinations);
    for (const DestinationSection& section : kSections) {
        sectionHead(module, __LINE__, section.comment);
        sectionLine(module, __LINE__, section.name);
        writeRows(module, section.body, fills, destinations);
        sectionExit(module, __LINE__, section.name);
    }
}
