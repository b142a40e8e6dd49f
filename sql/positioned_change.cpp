// The sequence REPLACE and DELETE share, written with the unit of the option that asks for it.
#include "sql/positioned_change.h"

#include "model/processes.h"
#include "sql/sql_cursor.h"

namespace {
// The open cursor must be an updatable one (and, when a REPLACE names an update process, that
// process's cursor); otherwise run-time error 0086.
void cursorStateCheck(const SqlOptionFrame& frame, const PositionedChange& change) {
    // Writes one IF whose conditions all lead to the error: no cursor open, or one opened as SETI
    // or SIWH. SETU, SUWH and UPDT pass.
    const AString block = "QYZCRS-" + frame.status;
    codeLine(frame.unit, __LINE__, col(12), "IF " + block + "-CLOS");
    codeLine(frame.unit, __LINE__, col(14), "OR " + block + "-SETI");
    codeLine(frame.unit, __LINE__, col(14), "OR " + block + "-SIWH");
    // With an update process whose cursor is number 3, an open cursor 2 of the same record is also
    // refused.
    if (change.updateProcess != nullptr)
        codeLine(frame.unit, __LINE__, col(14),
                 "OR " + block + "-ID NOT = " + AString(change.updateProcess->sqlCursor->number));
    missingCursorError(frame, change.missingCursor);
    codeLine(frame.unit, __LINE__, col(12), "END-IF");
}

// A change of the open cursor prepares the statement again.
void cursorChangeTest(const SqlOptionFrame& frame) {
    // The CRS item remembers the cursor the statement was last prepared for. If it holds 2 and
    // cursor 3 is now open, the switch asks for a new PREPARE and the item becomes 3; a further
    // change through cursor 3 leaves the switch alone.
    const AString cursorNumber = "QYZTPL-" + frame.name + "-CRS";
    codeLine(frame.unit, __LINE__, col(12), "IF QYZCRS-" + frame.status + "-ID NOT = " + cursorNumber);
    codeLine(frame.unit, __LINE__, col(14), "SET QYZPRP-" + frame.name + "-NEED TO TRUE");
    codeLine(frame.unit, __LINE__, col(14), "MOVE QYZCRS-" + frame.status + "-ID TO " + cursorNumber);
    codeLine(frame.unit, __LINE__, col(12), "END-IF");
}

// The first call starts the IF and later ones add OR lines, so cursors 2 and 5 give "IF ID = 2 OR
// ID = 5". The caller writes the matching END-IF.
void cursorNumberTest(const SqlOptionFrame& frame, const SqlCursor& cursor, bool first) {
    codeLine(frame.unit, __LINE__, first ? col(12) : col(14),
             AString(first ? "IF" : "OR") + " QYZCRS-" + frame.status + "-ID = " + AString(cursor.number));
}

void preparedStatement(const SqlOptionFrame& frame, const PositionedChange& change,
                       const std::vector<const SqlCursor*>& cursors) {
    bool counted = false;
    for (const SqlCursor* cursor : cursors) {
        if (!change.dynamicCandidate(*cursor)) continue;
        cursorNumberTest(frame, *cursor, !counted);
        counted = true;
    }
    // Without a candidate the prepared form is still needed when a host variable names the table;
    // it is then written with no cursor test around it.
    if (!counted && !frame.process.hasHostVarTableName) return;
    {
        // The shift applies only when an IF was written, and the scope ends before the END-IF so
        // that it returns to the column of its IF.
        const IndentScope underTest = IndentScope::relative(counted ? 2 : 0);
        // The option's settings are const here, so a copy takes the cursor test.
        SqlPrepare prepare = change.prepare;
        prepare.cursorTest = [&] { cursorChangeTest(frame); };
        prepareOnce(frame, prepare);
        inRebindLoop(frame, [&] {
            codeLine(frame.unit, __LINE__, col(12), "EXEC SQL");
            codeLine(frame.unit, __LINE__, col(14), "EXECUTE " + frame.statement);
            if (change.setValues) staticClauseUsing(frame.process, SqlClauseSet, 16);
            codeLine(frame.unit, __LINE__, col(12), "END-EXEC");
        });
    }
    if (counted) codeLine(frame.unit, __LINE__, col(12), "END-IF");
}

void staticStatements(const SqlOptionFrame& frame, const PositionedChange& change,
                      const std::vector<const SqlCursor*>& cursors) {
    // Static SQL cannot take its table name from a host variable, so the prepared form serves this
    // case alone.
    if (frame.process.hasHostVarTableName) return;
    for (const SqlCursor* cursor : cursors) {
        if (!change.staticCandidate(*cursor)) continue;
        // A static statement has its cursor name fixed in its text, hence one complete IF block
        // for each candidate, chosen at run time by the cursor number.
        cursorNumberTest(frame, *cursor, true);
        inRebindLoop(frame, [&] {
            codeLine(frame.unit, __LINE__, col(14), "EXEC SQL");
            change.staticStatement(cursor->Name(frame.appl));
            codeLine(frame.unit, __LINE__, col(14), "END-EXEC");
        });
        codeLine(frame.unit, __LINE__, col(12), "END-IF");
    }
}
}  // namespace

// The order matters: the state check comes before any statement, and the SET values are moved
// once, ahead of both forms, since either may use them.
void positionedChange(const SqlOptionFrame& frame, const PositionedChange& change) {
    const std::vector<const SqlCursor*> cursors = recordCursors(frame, OptSETUPD, OptUPDATE);
    cursorStateCheck(frame, change);
    if (change.setValues) hostVarMoves(frame.process, {SqlClauseSet});
    preparedStatement(frame, change, cursors);
    staticStatements(frame, change, cursors);
    statusLines(frame, col(12), change.command);
    // The status lines for the change come before the close. Only a cursor opened as UPDT is
    // closed here; a SETU or SUWH cursor stays open after the change.
    codeLine(frame.unit, __LINE__, col(12), "IF QYZCRS-" + frame.status + "-UPDT");
    codeLine(frame.unit, __LINE__, col(14), "PERFORM QYZCLOSCU-" + frame.status);
    codeLine(frame.unit, __LINE__, col(12), "END-IF.");
    exitParagraph(frame, false);
}
