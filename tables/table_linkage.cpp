// The linkage of application programs that use tables: one record per table that describes the
// table where the run-time services loaded it (its attributes, its row count and its rows as an
// array of its columns), and the run-time services' control block of a loaded table.
#include <algorithm>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/table.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "tables/table_writers.h"

namespace {
Module module("ZQNTBLNK", "A7");

constexpr unsigned long kTableComment = 415;
constexpr unsigned long kReadOnlyComment = 428;
constexpr unsigned long kControlBlockComment = 429;
// The modification, read-only and prolog comments are written from this comment level on.
constexpr unsigned char kDetailCommentLevel = 3;

constexpr TargetSet kHost = Targets::all - Targets::rxmds;
constexpr TargetSet kMidrange = Targets::rxmds;
constexpr std::uint32_t kMessageTable = 1;

constexpr Row kRecordHeadRows[] = {
    {Targets::all, 0, col(8), "01  QYZTBL-{g}."},
    {kMidrange, 0, col(10), "02  QYZTBL-{g}-TLEN ", "PIC S9(9) ", ClauseEnd::binary},
    {kMidrange, 0, col(10), "02  QYZTBL-{g}-DATAOFFSET ", "PIC S9(9) ", ClauseEnd::binary},
    {kMidrange, 0, col(10), "02  QYZTBL-{g}-COUNT ", "PIC S9(9) ", ClauseEnd::binary},
    {Targets::all, 0, col(10), "02  QYZTBL-{g}-FOLD ", "PIC X(1)."},
    {Targets::all, 0, col(10), "02  QYZTBL-{g}-RESIDENT ", "PIC X(1)."},
    {kHost, 0, col(12), "88  QYZTBL-{g}-IS-RESIDENT   VALUE \"R\"."},
    {kHost, 0, col(12), "88  QYZTBL-{g}-NOT-RESIDENT  VALUES \"N\" \"Y\"."},
    {kMidrange, 0, col(12), "88  QYZTBL-{g}-IS-RESIDENT   VALUE \"Y\"."},
    {kMidrange, 0, col(12), "88  QYZTBL-{g}-NOT-RESIDENT  VALUES \"N\"."},
    {Targets::all, 0, col(10), "02  QYZTBL-{g}-SHARED ", "PIC X(1)."},
    {Targets::all, 0, col(12), "88  QYZTBL-{g}-IS-SHARED     VALUE \"Y\"."},
    {Targets::all, 0, col(12), "88  QYZTBL-{g}-NOT-SHARED    VALUE \"N\"."},
    {Targets::all, 0, col(10), "02  QYZTBL-{g}-TYPE ", "PIC X(1)."},
    {Targets::all, 0, col(12), "88  QYZTBL-{g}-UNSPECIFIED   VALUE \"U\"."},
    {Targets::all, 0, col(12), "88  QYZTBL-{g}-MATCH-VALID   VALUE \"V\"."},
    {Targets::all, 0, col(12), "88  QYZTBL-{g}-MATCH-INVALID VALUE \"I\"."},
    {Targets::all, 0, col(12), "88  QYZTBL-{g}-RANGE-MATCH   VALUE \"R\"."},
    {Targets::all, 0, col(12), "88  QYZTBL-{g}-MSG-TABLE     VALUE \"M\"."},
    {kHost, 0, col(10), "02  QYZTBL-{g}-COUNT ", "PIC S9(9) ", ClauseEnd::binary},
    {Targets::all, kMessageTable, col(10), "02  QYZTBL-{g}-ROW-LENGTH"},
    {Targets::all, kMessageTable, col(40), "PIC S9(9) {comp}."},
    {Targets::all, kMessageTable, col(10), "02  QYZTBL-{g}-MSG-TEXT-LENGTH"},
    {Targets::all, kMessageTable, col(40), "PIC S9(9) {comp}."},
    // The rows: an array of the columns, as long as the table's row count says.
    {kHost, 0, col(10), "02  {g} ", "OCCURS 1 TO {bound} TIMES"},
    {kHost, 0, col(40), "DEPENDING ON QYZTBL-{g}-COUNT"},
    {kMidrange, 0, col(8), "01  QYZTBL-{g}-REC."},
    {kMidrange, 0, col(10), "02  {g} ", "OCCURS {bound} TIMES"},
    {Targets::all, 0, col(40), "INDEXED BY {index}."},
};

// The run-time services' control block of a loaded table; the midrange form orders the items
// otherwise and ends in a FILLER.
constexpr Row kControlBlockRows[] = {
    {Targets::all, 0, col(8), "01  QYZRTB-CONTROL."},
    {Targets::all, 0, col(12), "05  QYZRTB-PREVPTR", "USAGE IS POINTER."},
    {kHost, 0, col(12), "05  QYZRTB-RESOURCE-NAME."},
    {kHost, 0, col(14), "10   QYZRTB-NAME-PREFIX   ", "PIC X(1)."},
    {kHost, 0, col(14), "10   QYZRTB-NAME", "PIC X(7)."},
    {Targets::all, 0, col(12), "05  QYZRTB-TCBPTR", "USAGE IS POINTER."},
    {Targets::all, 0, col(12), "05  QYZRTB-USE-COUNT", "PIC 9(4) ", ClauseEnd::binary},
    {kMidrange, 0, col(12), "05  QYZRTB-RESOURCE-NAME."},
    {kMidrange, 0, col(14), "10   QYZRTB-NAME-PREFIX   ", "PIC X(1)."},
    {kMidrange, 0, col(14), "10   QYZRTB-NAME", "PIC X(7)."},
    {Targets::all, 0, col(12), "05  QYZRTB-READ-ONLY-STORAGE ", "PIC X(1)."},
    {Targets::all, 0, col(12), "05  QYZRTB-RESERVED", "PIC X(19)."},
    {kMidrange, 0, col(12), "05  QYZRTB-FILLER", "PIC X(2)."},
};

// The upper bound of the row array: what the run-time services' storage holds of rows of that
// length, capped by the number of rows the table has.
std::int64_t rowBound(const Gex_Table& table) {
    const bool midrange = runTarget().midrange;
    if (table.rowLength == 0)
        internalError(module, __LINE__, AString("Table ") + table.name() + " has a row length of 0");
    const std::int64_t storage = midrange ? 3000000 : 16777216;
    const std::int64_t rowsThatFit = storage / table.rowLength;
    if (rowsThatFit == 0)
        internalError(module, __LINE__,
                      AString("Table ") + table.name() + " has rows longer than " + AString(std::uint32_t(storage)) +
                          " bytes");
    std::int64_t cap = midrange ? 32767 : 32765;
    if (table.numberOfRows < 4000) cap = 15000;
    if (table.numberOfRows < 500) cap = 4096;
    return std::min(rowsThatFit, cap);
}

void writeTableComments(const Gex_Table& table) {
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kTableComment) << table.genName();
    gen.endLine();
    if (taskSet.commentLvl >= kDetailCommentLevel) {
        table.myMod.genComment();
        gen.Comment(module, __LINE__, kReadOnlyComment) << BooleanToYesNo(!table.isWrittenTo);
        gen.endLine();
        table.prolog.genComment();
    }
    gen.CommentSeparator(module, __LINE__);
}
}  // namespace

void genTableLinkageRecord(const Gex_Table& table) {
    writeTableComments(table);
    const Fill fills[] = {{"g", table.genName()},
                          {"comp", taskSet.strComp},
                          {"bound", AString(std::uint32_t(rowBound(table)))},
                          {"index", table.indexName}};
    writeRows(module, kRecordHeadRows, fills, table.tableType == TableMESSAGE ? kMessageTable : 0);
    genTableColumnItems(table);
}

// The records of the tables the application's table list holds: the list that numbers the
// control blocks and that the addressing section walks, so that every record it points at is
// declared, the message table included.
void Task_GenAppl::genAllTableLinkage() const {
    if (applInWriting().usedTables.count == 0) return;
    for (const Gex_Table* table : objects<Gex_Table>(applInWriting().usedTables)) genTableLinkageRecord(*table);
    emptyLine(module, __LINE__);
    sectionHead(module, __LINE__, kControlBlockComment);
    writeRows(module, kControlBlockRows);
}
