// What REPLACE and DELETE share: both change the row on which an open SETUPD or UPDATE cursor of
// the record stands, with one guarded statement per candidate cursor, prepared when the owner of
// the cursor builds its statement per execution or the table is named by a host variable.
#pragma once

#include <functional>
#include <span>

#include "sql/sql_option_frame.h"

struct PositionedChange {
    // The update process a REPLACE names, or null.
    const Gex_Process* updateProcess;
    MissingCursorColumns missingCursor;
    SqlPrepare prepare;  // its cursor test is the positioned change's own
    // Whether a cursor of the candidates counts for the prepared and for the static statement.
    std::function<bool(const SqlCursor&)> dynamicCandidate;
    std::function<bool(const SqlCursor&)> staticCandidate;
    // REPLACE: the SET values are moved before the statement and passed in the EXECUTE's USING list.
    bool setValues;
    // The static statement through the cursor of that name.
    std::function<void(const AString& cursorName)> staticStatement;
    const char* command;
};

void positionedChange(const SqlOptionFrame& frame, const PositionedChange& change);
