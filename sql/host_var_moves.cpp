// The moves of items into the host variables that stand for them before a statement: into
// their standin temporaries (a COMPUTE for even-precision packed values, with the overflow
// report under NUMOVFL), and into the LIKE variables with the length of the value; and after a
// whole statement, the moves of the values its INTO lists received back from the standins.
#include "model/items.h"
#include "model/processes.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"
#include "sql/sqi_requests.h"
#include "sql/sql_host_var.h"
#include "sql/sql_option_frame.h"
#include "sql/sql_standin.h"
#include "sql/sql_statement.h"

namespace {
Module module("ZQNSQMVT", "A1");

// The size error of a COMPUTE into an even-precision standin: run-time error 0069 reported for
// the process, through the services program named as it is on every target.
void writeSizeError(const Gex_Process& process) {
    codeLine(module, __LINE__, col(14), "ON SIZE ERROR");
    rtsRequest(module, __LINE__,
               {.naming = RequestNaming{process.gexName(), std::nullopt},
                .program = "UXRRSVCS",
                .operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-ERROR-REQUEST-BLOCK"},
                .callColumn = col(16),
                .operandColumn = col(38),
                .terminate = std::nullopt,
                .fields = {"MOVE 0069 TO QYZRTS-ERROR-NUM"}});
    codeLine(module, __LINE__, col(38), "GO TO QYZTERMINATE");
}
}  // namespace

void Gex_Process::genSqlMovesToHostVars(Enum_SqlClauseType type) const {
    const SqlClause* clause = findClause(sqlStatement.get(), type);
    if (clause == nullptr) return;
    for (const SqlHostVar* variable : objects<SqlHostVar>(clause->hostVars)) {
        if (variable->isTableNameVar || variable->standin == nullptr) continue;
        if (!variable->standin->evenSql) {
            codeLine(module, __LINE__, col(12), "MOVE " + variable->hostItemName() + " TO " + variable->cobolName());
            continue;
        }
        codeLine(module, __LINE__, col(12), "COMPUTE " + variable->cobolName() + " = " + variable->hostItemName());
        if (taskSet.ctlView().useNumOverflow() != 0) writeSizeError(*this);
        codeLine(module, __LINE__, col(12), "END-COMPUTE");
    }
}

void Gex_Process::genSqlLikeMoves() const {
    if (sqlStatement == nullptr) return;
    for (const SqlClause* clause : objects<SqlClause>(sqlStatement->clauses)) {
        for (const SqlHostVar* variable : objects<SqlHostVar>(clause->hostVars)) {
            if (variable->likeNumber == 0) continue;
            const AString like = "QYZLIKE-" + AString(variable->likeNumber) + " OF QYZLIKE-VARS";
            codeLine(module, __LINE__, col(12), "MOVE " + variable->hostItemName());
            codeLine(module, __LINE__, col(14), "TO QYZSQL-VAR-DATA OF " + like);
            codeLine(module, __LINE__, col(12), "MOVE LENGTH OF QYZSQL-VAR-DATA OF " + like);
            codeLine(module, __LINE__, col(14), "TO QYZRTS-SQI-CHARS");
            sqiRequest(module, __LINE__, col(12), variable->symbol->dataType() == TypeDBCS, "QYZRTS-LEN-SQL-ITEM", like);
        }
    }
}

void receivedValueMoves(const Gex_Process& process) {
    const SqlClause* clause = findClause(process.sqlStatement.get(), SqlClauseStatement);
    if (clause == nullptr) return;
    for (const SqlHostVar* variable : objects<SqlHostVar>(clause->hostVars)) {
        if (!variable->receives || variable->standin == nullptr) continue;
        const AString item = variable->hostItemName();
        if (variable->symbol->symbolType() == SymMapVariable)
            codeLine(module, __LINE__, col(12), "SET QYZHAST-OUTPUT-SELECTED OF " + variable->internalMapName() + " TO TRUE");
        codeLine(module, __LINE__, col(12), "MOVE " + variable->cobolName() + " TO " + item);
        if (const auto* instance = dynamic_cast<const Gex_ItemInstance*>(variable->symbol)) instance->genSignFixup(item);
    }
}
