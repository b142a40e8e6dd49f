// The table control blocks of an application program's working storage: one block per table of
// the application's table list side by side in QYZTBL-ARRAY, the same storage seen as an array
// (QYZLTB-ARRAY) so that the procedure division reaches block n as QYZLTB-CONTROL(n), and the
// number of the table being addressed (QYZTBL-INDEX).
#include "driver/tasks.h"
#include "model/application.h"
#include "model/table.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/task_set.h"

namespace {
// Builds COBOL data declarations from three row templates, whose names in braces are filled in per
// program or per table. The target set of a row decides which of two storage layouts it belongs
// to. The blocks and the array view describe the same bytes, so an item added, moved or resized in
// kBlockRows needs the same change in kArrayViewRows, in both layouts. Otherwise a subscripted
// QYZLTB item would read the bytes of its neighbour.
Module module("ZQNTBXCB", "A5");

constexpr unsigned long kTableArrayComment = 439;
constexpr unsigned long kTableBlockComment = 440;

// The complement of kMidrange: an item whose place or size differs has one row under each set, so
// a target gets it exactly once. TRMID, for example, is X(8) here and X(10) there.
constexpr TargetSet kHost = Targets::all - Targets::rxmds;
constexpr TargetSet kMidrange = Targets::rxmds;

// The count is left open by its first row because the VALUE row ends the sentence. On the midrange
// target the FILLER brings the head to 4 + 12 = 16 bytes. With pointers of 16 bytes, NAME, TASKID
// and ROW-LL (8 + 4 + 4) then put the first ADDRESS at offset 32, and a block is 48 bytes long, so
// the pointer of every later block also falls on a multiple of 16.
constexpr Row kArrayHeadRows[] = {
    {Targets::all, 0, col(8), "01  QYZTBL-ARRAY."},
    {Targets::all, 0, col(12), "05  QYZTBL-NO-OF-TABLES", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {Targets::all, 0, col(40), "VALUE {count}."},
    {kMidrange, 0, col(12), "05  FILLER", "PIC X(12)."},
};

// One table's block. The midrange form has the task and row-length items first and a longer
// terminal id; the items from KAU on are the same on every target.
constexpr Row kBlockRows[] = {
    {Targets::all, 0, col(12), "05  QYZTBL-{g}-CONTROL."},
    {Targets::all, 0, col(14), "10  QYZTBL-{g}-NAME ", "PIC X(8)"},
    {Targets::all, 0, col(40), "VALUE {name}."},
    {kMidrange, 0, col(14), "10  QYZTBL-{g}-TASKID ", "PIC S9(9)"},
    {kMidrange, 0, col(40), "{comp}"},
    {kMidrange, 0, col(40), "VALUE ZEROES."},
    {kMidrange, 0, col(14), "10  QYZTBL-{g}-ROW-LL"},
    {kMidrange, 0, col(40), "PIC S9(9) {comp}"},
    {kMidrange, 0, col(40), "VALUE {rowLength}."},
    {Targets::all, 0, col(14), "10  QYZTBL-{g}-ADDRESS USAGE IS POINTER"},
    {Targets::all, 0, col(40), "VALUE NULLS."},
    {kHost, 0, col(14), "10  QYZTBL-{g}-TRMID ", "PIC X(8)"},
    {kMidrange, 0, col(14), "10  QYZTBL-{g}-TRMID ", "PIC X(10)"},
    {Targets::all, 0, col(40), "VALUE SPACES."},
    {kHost, 0, col(14), "10  QYZTBL-{g}-TASKID ", "PIC S9(9)"},
    {kHost, 0, col(40), "{comp}"},
    {kHost, 0, col(40), "VALUE ZEROES."},
    {kHost, 0, col(14), "10  QYZTBL-{g}-ROW-LL"},
    {kHost, 0, col(40), "PIC S9(9) {comp}"},
    {kHost, 0, col(40), "VALUE {rowLength}."},
    {Targets::all, 0, col(14), "10  QYZTBL-{g}-KAU", "PIC X(1)"},
    {Targets::all, 0, col(40), "VALUE \"{kau}\"."},
    {Targets::all, 0, col(16), "88  QYZTBL-{g}-NOT-KAU ", "VALUE \"N\"."},
    {Targets::all, 0, col(16), "88  QYZTBL-{g}-IS-KAU  ", "VALUE \"Y\"."},
    {Targets::all, 0, col(14), "10  QYZTBL-{g}-STATUS ", "PIC X(1)"},
    {Targets::all, 0, col(40), "VALUE \"N\"."},
    {Targets::all, 0, col(16), "88  QYZTBL-{g}-NOT-REFERENCED"},
    {Targets::all, 0, col(40), "VALUE \"N\"."},
    {Targets::all, 0, col(16), "88  QYZTBL-{g}-REFERENCED"},
    {Targets::all, 0, col(40), "VALUE \"R\"."},
    {Targets::all, 0, col(16), "88  QYZTBL-{g}-ACCESSED"},
    {Targets::all, 0, col(40), "VALUE \"Y\"."},
    {Targets::all, 0, col(14), "10  QYZTBL-{g}-RO ", "PIC X(1)"},
    {Targets::all, 0, col(40), "VALUE \"{readOnly}\"."},
    {Targets::all, 0, col(16), "88  QYZTBL-{g}-READ-WRITE ", "VALUE \"N\"."},
    {Targets::all, 0, col(16), "88  QYZTBL-{g}-READ-ONLY ", "VALUE \"Y\"."},
    {kHost, 0, col(14), "10  FILLER", "PIC X(1)."},
    {kMidrange, 0, col(14), "10  FILLER", "PIC X(3)."},
};

// The array view: item for item under the blocks.
constexpr Row kArrayViewRows[] = {
    {Targets::all, 0, col(8), "01  QYZLTB-ARRAY REDEFINES QYZTBL-ARRAY."},
    {Targets::all, 0, col(12), "05  QYZLTB-OCCURANCE", "PIC S9(9) ", ClauseEnd::binary},
    {kMidrange, 0, col(12), "05  FILLER", "PIC X(12)."},
    {Targets::all, 0, col(12), "05  QYZLTB-CONTROL", "OCCURS {count} TIMES."},
    {Targets::all, 0, col(14), "10  QYZLTB-NAME", "PIC X(8)."},
    {kMidrange, 0, col(14), "10  QYZLTB-TASKID", "PIC S9(9) ", ClauseEnd::binary},
    {kMidrange, 0, col(14), "10  QYZLTB-ROW-LL", "PIC S9(9) ", ClauseEnd::binary},
    {Targets::all, 0, col(14), "10  QYZLTB-RTBPTR", "USAGE IS POINTER."},
    {kHost, 0, col(14), "10  QYZLTB-TRMID", "PIC X(8)."},
    {kMidrange, 0, col(14), "10  QYZLTB-TRMID", "PIC X(10)."},
    {kHost, 0, col(14), "10  QYZLTB-TASKID", "PIC S9(9) ", ClauseEnd::binary},
    {kHost, 0, col(14), "10  QYZLTB-ROW-LL", "PIC S9(9) ", ClauseEnd::binary},
    {Targets::all, 0, col(14), "10  QYZLTB-KAU", "PIC X(1)."},
    {Targets::all, 0, col(16), "88  QYZLTB-NOT-KAU", "VALUE \"N\"."},
    {Targets::all, 0, col(16), "88  QYZLTB-IS-KAU", "VALUE \"Y\"."},
    {Targets::all, 0, col(14), "10  QYZLTB-STATUS", "PIC X(1)."},
    {Targets::all, 0, col(16), "88  QYZLTB-NOT-REFERENCED ", "VALUE \"N\"."},
    {Targets::all, 0, col(16), "88  QYZLTB-REFERENCED", "VALUE \"R\"."},
    {Targets::all, 0, col(16), "88  QYZLTB-ACCESSED", "VALUE \"Y\"."},
    {Targets::all, 0, col(14), "10  QYZLTB-RO", "PIC X(1)."},
    {Targets::all, 0, col(16), "88  QYZLTB-READ-WRITE   ", "VALUE \"N\"."},
    {Targets::all, 0, col(16), "88  QYZLTB-READ-ONLY", "VALUE \"Y\"."},
    {kHost, 0, col(14), "10  FILLER", "PIC X(1)."},
    {kMidrange, 0, col(14), "10  FILLER", "PIC X(3)."},
};
}  // namespace

void Task_GenAppl::genTableControlBlock() const {
    const Gex_Appl& appl = applInWriting();
    const AString count(appl.usedTables.count);
    // The index is a level 01 item of its own, outside the storage that the array view redefines.
    // The clause has no period yet, since the VALUE line closes it.
    codeLine(module, __LINE__, col(8), "01  QYZTBL-INDEX", AString("PIC S9(4) ") + taskSet.strComp);
    codeLine(module, __LINE__, col(40), "VALUE ZERO.");
    emptyLine(module, __LINE__);
    sectionHead(module, __LINE__, kTableArrayComment);
    // One fill serves both the head and the view, so the stored number of tables and the OCCURS
    // count agree: three tables give VALUE 3 and OCCURS 3 TIMES.
    const Fill countFill[] = {{"count", count}};
    writeRows(module, kArrayHeadRows, countFill);
    // The list order is the numbering: the third table here is QYZLTB-CONTROL(3).
    for (const Gex_Table* table : objects<Gex_Table>(appl.usedTables)) {
        emptyLine(module, __LINE__);
        sectionHead(module, __LINE__, kTableBlockComment, table->genName());
        // The name comes with its quotation marks from quotedLiteral, while the template itself
        // supplies those around kau and readOnly. The read-only flag is the reverse of
        // isWrittenTo: a table that the program writes to gets "N", which is READ-WRITE. Keep
        // after use is looked up by gexName, not by the generated name.
        const Fill fills[] = {{"g", table->genName()},
                              {"name", quotedLiteral(table->genName(), '"')},
                              {"comp", taskSet.strComp},
                              {"rowLength", AString(table->rowLength)},
                              {"kau", BooleanToYN(appl.isTableKeepAfterUse(table->gexName()))},
                              {"readOnly", BooleanToYN(!table->isWrittenTo)}};
        writeRows(module, kBlockRows, fills);
    }
    // Must come straight after the last block: COBOL wants a REDEFINES entry to follow the item it
    // redefines, with no other storage declared between them.
    writeRows(module, kArrayViewRows, countFill);
}
