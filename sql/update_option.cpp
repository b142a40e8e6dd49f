// UPDATE: open the process's FOR UPDATE cursor and fetch one row, leaving the cursor open on it
// for the REPLACE or DELETE that follows; a FETCH that finds no row closes it again.
#include "model/processes.h"
#include "services/module.h"
#include "sql/sql_cursor.h"
#include "sql/sql_option_frame.h"

namespace {
Module module("ZQNSQUPD", "A4");
}  // namespace

void Gex_Process::genSqlUpdateOption(Gex_Appl* appl) const {
    const SqlOptionFrame frame(module, *this, appl, "QYZUPD-");
    const SqlCursor& cursor = ownCursor(frame);

    genSqlLikeMoves();
    closeOpenCursor(frame);
    if (buildDynSql) {
        preparePerExecution(frame, kUpdateTemplateKinds);
    } else if (hasHostVarTableName) {
        prepareOnce(frame, {.templateKinds = kUpdateTemplateKinds,
                            .twoLineTest = false,
                            .hostItemNames = false,
                            .resetColumn = col(15),
                            .pushedStatement = true});
    }
    if (!buildDynSql) hostVarMoves(*this, {SqlClauseSelect, SqlClauseWhere});
    openCursor(frame, cursor, 14);
    statusLines(frame, col(12), "OPEN");
    hardOrNotFoundTest(frame, false);
    codeLine(module, __LINE__, col(14), "GO TO " + frame.exit);
    codeLine(module, __LINE__, col(12), "END-IF");
    recordOpenCursor(frame, cursor, "UPDT", false);
    fetchInto(frame, cursor, 12);
    statusLines(frame, col(12), "FETCH");
    hardOrNotFoundTest(frame, false);
    codeLine(module, __LINE__, col(14), "PERFORM QYZCLOSCU-" + frame.status);
    codeLine(module, __LINE__, col(14), "GO TO " + frame.exit);
    codeLine(module, __LINE__, col(12), "END-IF");
    genSqlNullIndicators(SqlClauseInto);
    exitParagraph(frame, true, col(9));
}
