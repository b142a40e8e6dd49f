// The cursor of a process that reads its SQL row record through a cursor. The cursors of one
// record are numbered 1, 2, ... in the order they are made, and the record gets its SQL row
// number with its first cursor; the number pair and the application name make the cursor's SQL
// name, which its declaration and every OPEN, FETCH and CLOSE use.
#pragma once

#include <cstdint>

#include "platform/astring.h"

class Gex_Appl;
class Gex_Process;

class SqlCursor {
public:
    // Makes the process's cursor, which the process owns from then on: numbers it within the
    // process's object record and gives the record its row number when this is its first
    // cursor. A process without an object record, or with a cursor already, is an internal
    // error.
    static SqlCursor& makeFor(Gex_Process& process);
    // The same as makeFor, for callers that still write `new SqlCursor(process)`.
    explicit SqlCursor(Gex_Process& process);
    SqlCursor(const SqlCursor&) = delete;
    SqlCursor& operator=(const SqlCursor&) = delete;

    // "QYZ", the record's row number and the cursor's number, three digits each (zero-filled;
    // a longer number keeps its last three), and the application's 4GL name.
    AString Name(const Gex_Appl* appl) const;

    Gex_Process* const process;
    const std::uint32_t number;

    // Numbers the cursor-loop paragraphs of the SCAN sections within one program.
    static std::uint32_t labelNumber;
};

// Whether the process gives the columns its cursor for update may change: a clause of type 6 with
// words. A cursor for update without them is declared FOR UPDATE, which lets it change every
// column of its table; FOR UPDATE OF with no column after it is no SQL.
bool namesUpdateColumns(const Gex_Process& process);
