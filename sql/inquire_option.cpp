// INQUIRY: read one row of the SQL row record, with a single-row SELECT INTO, or through the
// process's cursor, which it opens, fetches once and closes again at once.
#include "model/processes.h"
#include "services/module.h"
#include "sql/sql_cursor.h"
#include "sql/sql_option_frame.h"

namespace {
Module module("ZQNSQINQ", "A3");

void hardOrNotFoundExit(const SqlOptionFrame& frame, const char* end) {
    hardOrNotFoundTest(frame, true);
    codeLine(module, __LINE__, col(14), "GO TO " + frame.exit);
    codeLine(module, __LINE__, col(12), end);
}

void singleRowSelect(const SqlOptionFrame& frame) {
    const Gex_Process& process = frame.process;
    hostVarMoves(process, {SqlClauseSelect, SqlClauseWhere});
    inRebindLoop(frame, [&] {
        codeLine(module, __LINE__, col(12), "EXEC SQL");
        codeLine(module, __LINE__, col(14), "SELECT");
        staticClause(process, SqlClauseSelect, 16);
        codeLine(module, __LINE__, col(14), "INTO");
        staticClause(process, SqlClauseInto, 16);
        codeLine(module, __LINE__, col(14), "FROM");
        staticClause(process, SqlClauseFrom, 16);
        staticClause(process, SqlClauseWhere, 16);
        codeLine(module, __LINE__, col(12), "END-EXEC");
    });
    statusLines(frame, col(12), "SELECT", StatusMove::twoLines);
    hardOrNotFoundExit(frame, "END-IF");
}

void readThroughCursor(const SqlOptionFrame& frame, const SqlCursor& cursor) {
    if (!frame.process.buildDynSql) hostVarMoves(frame.process, {SqlClauseSelect, SqlClauseWhere});
    openCursor(frame, cursor, 16);
    statusLines(frame, col(12), "OPEN");
    hardOrNotFoundExit(frame, "END-IF");
    recordOpenCursor(frame, cursor, "INQU", false);
    fetchInto(frame, cursor, 12);
    statusLines(frame, col(12), "FETCH", StatusMove::twoLines);
    // The cursor is closed before its FETCH is tested: the record's cursor block reads closed.
    codeLine(module, __LINE__, col(12), "PERFORM QYZCLOSCU-" + frame.status + ".");
    hardOrNotFoundExit(frame, "END-IF.");
}
}  // namespace

void Gex_Process::genSqlInquireOption(Gex_Appl* appl) const {
    const SqlOptionFrame frame(module, *this, appl, "QYZINQ-");
    // A statement that names its table through a host variable is prepared, and a prepared
    // SELECT can only be read through a cursor: the analysis gives such an INQUIRY one even when
    // it reads a single row.
    const bool throughCursor = !hasSqlSingleRow || hasHostVarTableName;
    const SqlCursor* cursor = throughCursor ? &ownCursor(frame) : nullptr;

    genSqlLikeMoves();
    if (cursor != nullptr) closeOpenCursor(frame);
    if (buildDynSql) {
        preparePerExecution(frame, kReadTemplateKinds);
    } else if (hasHostVarTableName) {
        prepareOnce(frame, {.templateKinds = kReadTemplateKinds, .pushedStatement = true});
    }
    if (cursor != nullptr) readThroughCursor(frame, *cursor);
    else singleRowSelect(frame);
    genSqlNullIndicators(SqlClauseInto);
    exitParagraph(frame, true);
}
