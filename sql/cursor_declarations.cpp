// The DECLARE CURSOR statements of the program's SQL cursors, written with the linkage section on
// the targets whose precompilers take them there; the HXB and ZV targets declare them in the
// procedure division header instead. The midrange target's precompiler also wants a one-byte
// work item of its own.
#include <unordered_map>
#include <vector>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "sql/sql_clause_type.h"
#include "sql/sql_cursor.h"
#include "sql/sql_unit.h"

namespace {
Module& module = sqlDeclarationsUnit;

// The clauses of the process's statement, their lines starting in column 18.
void clauses(const Gex_Process& process, std::initializer_list<Enum_SqlClauseType> types) {
    const IndentScope clause = IndentScope::absolute(18);
    for (Enum_SqlClauseType type : types) process.genSqlStaticClause(type);
}

void declaration(const Gex_Process& process, const Gex_Appl* appl) {
    codeLine(module, __LINE__, col(12), "EXEC SQL");
    codeLine(module, __LINE__, col(14), "DECLARE " + process.sqlCursor->Name(appl) + " CURSOR");
    if (process.hasSqlWithHold) codeLine(module, __LINE__, col(16), "WITH HOLD");
    if (process.buildDynSql || process.hasHostVarTableName) {
        codeLine(module, __LINE__, col(16), "FOR " + process.SqlStatementName(appl));
    } else {
        codeLine(module, __LINE__, col(16), "FOR");
        codeLine(module, __LINE__, col(16), "SELECT");
        clauses(process, {SqlClauseSelect});
        codeLine(module, __LINE__, col(16), "FROM");
        clauses(process, {SqlClauseFrom, SqlClauseWhere});
        if (process.procOption == OptUPDATE || process.procOption == OptSETUPD) {
            // Under ANSI SQL an updatable cursor is declared without its column list.
            if (!taskSet.ctlView().useAnsiSql()) {
                codeLine(module, __LINE__, col(16), namesUpdateColumns(process) ? "FOR UPDATE OF" : "FOR UPDATE");
                clauses(process, {SqlClauseForUpdateOf});
            }
        } else {
            clauses(process, {SqlClause4});
        }
    }
    codeLine(module, __LINE__, col(12), "END-EXEC.");
    emptyLine(module, __LINE__);
}
}  // namespace

void Task_GenAppl::genSqlCursors() const {
    if (runTarget().midrange) {
        gen.Code(module, __LINE__) << col(8) << "01  QYZ-MDSCOBOL-SQL-TEMP" << GenTab(48) << "PIC X.";
        gen.endLine();
    }
    if (Targets::hxbAndZv.hasRunTarget()) return;
    // By record in record-list order, within a record in process-list order: one pass over the
    // processes groups them.
    std::unordered_map<const Gex_Record*, std::vector<const Gex_Process*>> byRecord;
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll))
        if (process->sqlCursor != nullptr && process->record != nullptr) byRecord[process->record].push_back(process);
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) {
        if (record->recordType != RecSQLROW) continue;
        const auto found = byRecord.find(record);
        if (found == byRecord.end()) continue;
        for (const Gex_Process* process : found->second) declaration(*process, &applInWriting());
    }
}
