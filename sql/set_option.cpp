// SETINQ and SETUPD: open the process's cursor on its SQL row record for the SCAN, REPLACE and
// DELETE processes that follow, and record in the record's cursor block which cursor is open and
// whether it is read-only and held over a commit.
#include "model/processes.h"
#include "services/module.h"
#include "sql/sql_cursor.h"
#include "sql/sql_option_frame.h"

namespace {
Module module("ZQNSQSET", "A3");

struct SetOption {
    Enum_ProcOption option;
    const char* exitPrefix;
    std::span<const Enum_SqlClauseType> templateKinds;
    bool twoLineTests;  // the table-name test and the OPEN status test
    Col resetColumn;
    const char* state;
    const char* stateWithHold;
};

const SetOption kSetOptions[] = {
    {OptSETINQ, "QYZSETI-", kReadTemplateKinds, true, col(15), "SETI", "SIWH"},
    {OptSETUPD, "QYZSETU-", kUpdateTemplateKinds, false, col(14), "SETU", "SUWH"},
};
}  // namespace

void Gex_Process::genSqlSetOption(Gex_Appl* appl) const {
    const SetOption* set = nullptr;
    for (const SetOption& candidate : kSetOptions)
        if (candidate.option == procOption) set = &candidate;
    if (set == nullptr) {
        genSqlLikeMoves();
        return;
    }
    const SqlOptionFrame frame(module, *this, appl, set->exitPrefix);
    const SqlCursor& cursor = ownCursor(frame);

    genSqlLikeMoves();
    closeOpenCursor(frame);
    if (buildDynSql) {
        preparePerExecution(frame, set->templateKinds);
    } else if (hasHostVarTableName) {
        prepareOnce(frame, {.templateKinds = set->templateKinds,
                            .twoLineTest = set->twoLineTests,
                            .hostItemNames = set->twoLineTests,
                            .resetColumn = set->resetColumn,
                            .pushedStatement = true});
    }
    if (!buildDynSql) hostVarMoves(*this, {SqlClauseSelect, SqlClauseWhere});
    openCursor(frame, cursor, 14);
    statusLines(frame, col(12), "OPEN");
    hardOrNotFoundTest(frame, set->twoLineTests);
    codeLine(module, __LINE__, col(14), "GO TO " + frame.exit);
    codeLine(module, __LINE__, col(12), "END-IF");
    recordOpenCursor(frame, cursor, hasSqlWithHold ? set->stateWithHold : set->state, true);
    exitParagraph(frame, false);
}
