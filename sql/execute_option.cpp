// SQLEXEC: execute the statement text the process holds, as static SQL, executed immediately
// from its template when the text is built per execution, or prepared from the template when it
// names its table through a host variable. The values the INTO lists of a static statement
// receive into standins go back into their items. A process without an object record reports its
// status under its own name.
#include "model/processes.h"
#include "services/module.h"
#include "sql/sql_option_frame.h"
#include "sql/sql_statement.h"

namespace {
Module module("ZQNSQEXE", "A3");

constexpr Enum_SqlClauseType kStatementKind[] = {SqlClauseStatement};

bool hasStatementText(const Gex_Process& process) {
    const SqlClause* clause = findClause(process.sqlStatement.get(), SqlClauseStatement);
    return clause != nullptr && clause->tokens.count > 0;
}
}  // namespace

void Gex_Process::genSqlExecuteOption(Gex_Appl* appl) const {
    const SqlOptionFrame frame(module, *this, appl, "QYZSQL-", true, true);
    genSqlLikeMoves();
    // A statement built per execution without any text has no template: it takes the static
    // form's path, which writes no statement for it.
    if (buildDynSql && hasStatementText(*this)) {
        genSqlTemplateMoves(SqlClauseStatement);
        inRebindLoop(frame, [&] {
            if (movesTemplateTarget()) {
                codeLine(module, __LINE__, col(12), "MOVE QYZTPL-" + frame.name + "-R");
                codeLine(module, __LINE__, col(14), "TO QYZTPL-" + frame.name);
            }
            codeLine(module, __LINE__, col(12), "EXEC SQL");
            codeLine(module, __LINE__, col(14), "EXECUTE IMMEDIATE :QYZTPL-" + frame.name);
            codeLine(module, __LINE__, col(12), "END-EXEC");
        });
    } else if (hasHostVarTableName && !buildDynSql) {
        prepareOnce(frame, {.templateKinds = kStatementKind, .furtherValueColumn = col(18), .statementTarget = true});
        hostVarMoves(*this, {SqlClauseStatement});
        inRebindLoop(frame, [&] {
            codeLine(module, __LINE__, col(12), "EXEC SQL");
            codeLine(module, __LINE__, col(14), "EXECUTE " + frame.statement);
            staticClauseUsing(*this, SqlClauseStatement, 14);
            codeLine(module, __LINE__, col(12), "END-EXEC");
        });
    } else {
        hostVarMoves(*this, {SqlClauseStatement});
        if (hasStatementText(*this)) {
            inRebindLoop(frame, [&] {
                codeLine(module, __LINE__, col(12), "EXEC SQL");
                staticClause(*this, SqlClauseStatement, 14);
                codeLine(module, __LINE__, col(12), "END-EXEC");
            });
            receivedValueMoves(*this);
        }
    }
    statusLines(frame, col(12), "SQLEXEC", StatusMove::oneLineEndingSentence);
    exitParagraph(frame, false);
}
