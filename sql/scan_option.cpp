// SCAN: fetch the next row through whichever SETINQ or SETUPD cursor of the record is open. One
// guarded FETCH per such cursor, with the INTO clause of the process that opened it; the cursor
// number in the record's cursor block picks the one that runs. Without an open cursor of that
// kind the program ends with run-time error 0086.
#include "model/processes.h"
#include "services/module.h"
#include "services/target_profile.h"
#include "sql/sql_cursor.h"
#include "sql/sql_option_frame.h"

namespace {
Module module("ZQNSQSCN", "E0");

constexpr MissingCursorColumns kMissingCursor = {col(12), col(34), col(22), col(34), "BY CONTENT  \"C0x02, M0086:1;\""};

void guardedFetch(const SqlOptionFrame& frame, const SqlCursor& cursor) {
    if (runTarget().workstation) frame.process.genSqlCursorLabel();
    codeLine(module, __LINE__, col(12), "IF QYZCRS-" + frame.status + "-ID = " + AString(cursor.number));
    fetchInto(frame, cursor, 14);
    statusLines(frame, col(14), "FETCH");
    writeLines(module,
               {{col(14), "IF QYZSTA-" + frame.status + "-HRD OR"},
                {col(17), "QYZSTA-" + frame.status + "-NRF"},
                {col(16), "PERFORM QYZCLOSCU-" + frame.status},
                {col(16), "GO TO " + frame.exit},
                {col(14), AString("END-IF")}});
    {
        const IndentScope moves = IndentScope::relative(2);
        cursor.process->genSqlNullIndicators(SqlClauseInto);
    }
    codeLine(module, __LINE__, col(12), "END-IF");
}
}  // namespace

void Gex_Process::genSqlCursorLabel() const {
    const IndentScope label = IndentScope::absolute(8);
    codeLine(module, __LINE__, col(1), "    CONTINUE.");
    codeLine(module, __LINE__, col(1), "QYZLAB-SQLCURSOR-" + AString(++SqlCursor::labelNumber) + ".");
}

void Gex_Process::genSqlScanOption(Gex_Appl* appl) const {
    // The statement of the process that opened the cursor is fetched through, not the SCAN's own.
    const SqlOptionFrame frame(module, *this, appl, "QYZSCAN-", false);
    const std::vector<const SqlCursor*> cursors = recordCursors(frame, OptSETINQ, OptSETUPD);

    {
        const bool tested = !cursors.empty();
        for (const SqlCursor* cursor : cursors) {
            const bool first = cursor == cursors.front();
            codeLine(module, __LINE__, first ? col(12) : col(14),
                     AString(first ? "IF" : "AND") + " QYZCRS-" + frame.status + "-ID NOT = " + AString(cursor->number));
        }
        const IndentScope underTest = IndentScope::relative(tested ? 2 : 0);
        missingCursorError(frame, kMissingCursor);
    }
    if (!cursors.empty()) codeLine(module, __LINE__, col(12), "END-IF");
    for (const SqlCursor* cursor : cursors) guardedFetch(frame, *cursor);
    exitParagraph(frame, true);
}
