// The attribute items that open a table program's QYZTBL-DEFINITION: how the run-time services
// treat the table (folding, residence, sharing, kind), its number of rows and, for a message
// table, the row and message-text lengths.
#include "model/record_table_items.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/task_set.h"
#include "tables/table_writers.h"

namespace {
Module module("ZQNTBATR", "A3");

constexpr Row kAttributeRows[] = {
    {col(12), "02  QYZTBL-FOLD", "PIC X(1)"},
    {col(40), "VALUE \"{fold}\"."},
    {col(12), "02  QYZTBL-RESIDENT  ", "PIC X(1)"},
    {col(40), "VALUE \"{resident}\"."},
    {col(12), "02  QYZTBL-SHARED", "PIC X(1)"},
    {col(40), "VALUE \"{shared}\"."},
    {col(12), "02  QYZTBL-TYPE", "PIC X(1)"},
    {col(40), "VALUE \"{type}\"."},
    {col(12), "02  QYZTBL-COUNT", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(40), "VALUE +{count}."},
};

// A message table's further items.
constexpr Row kMessageRows[] = {
    {col(12), "02  QYZTBL-ROW-LENGTH", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(40), "VALUE {rowLength}."},
    // The item reaches column 40: its PICTURE clause goes on a line of its own.
    {col(12), "02  QYZTBL-MSG-TEXT-LENGTH   ", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(40), "VALUE {textLength}."},
};

// The type letters of the table kinds, by `tableType`.
constexpr const char* kTypeLetters[] = {"U", "V", "I", "R", "M"};

const char* typeLetter(const Gex_Table& table) {
    if (table.tableType >= std::size(kTypeLetters))
        internalError(module, __LINE__, AString("Table ") + table.name() + " has no type letter for its type " +
                                            AString(unsigned(table.tableType)));
    return kTypeLetters[table.tableType];
}

// The message text is the first column after the message number that is not a part of it.
const Gex_TableColumnItem& messageTextItem(const Gex_Table& table) {
    const Gex_TableColumnItem* number = nullptr;
    for (const Gex_TableColumnItem* column : objects<Gex_TableColumnItem>(table.columns)) {
        if (number == nullptr)
            number = column;
        else if (column->level_ <= number->level_)
            return *column;
    }
    internalError(module, __LINE__, "There was no second item for the message table!");
}
}  // namespace

void genTableAttributes(const Gex_Table& table) {
    const Fill fills[] = {{"fold", table.foldContents ? "Y" : "N"},
                          {"resident", table.isResident ? "R" : "N"},
                          {"shared", table.isShared ? "Y" : "N"},
                          {"type", typeLetter(table)},
                          {"count", AString(table.numberOfRows)}};
    writeRows(module, kAttributeRows, fills);
    if (table.tableType != TableMESSAGE) return;
    const Fill messageFills[] = {{"rowLength", AString(table.rowLength)},
                                 {"textLength", AString(messageTextItem(table).bytes())}};
    writeRows(module, kMessageRows, messageFills);
}
