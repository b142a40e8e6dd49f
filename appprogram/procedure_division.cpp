// The first lines of the procedure division: the PROCEDURE DIVISION header, with the USING list
// through which a called program receives its parameters, and on the HXB and ZV targets the
// DECLARE CURSOR statements of the run's SQL cursors, which those targets take in the procedure
// division rather than in the data division.
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "appprogram/procedure_division.h"
#include "driver/link_entries.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/application_analysis.h"
#include "model/map_group.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "sql/sql_clause_type.h"
#include "sql/sql_cursor.h"

namespace {
Module module("ZQNAPPRC", "C0");

constexpr unsigned kClauseColumn = 18;

bool startsWith(const AString& text, const AString& prefix) { return text.str().rfind(prefix.str(), 0) == 0; }

bool takesUsingList(const Gex_Appl& appl) {
    return appl.isAnyCalled() && appl.callParms.count != 0 && !passedInCommArea(appl);
}

void genHeader(const Gex_Appl& appl) {
    if (takesUsingList(appl)) {
        codeLine(module, __LINE__, col(8), "PROCEDURE DIVISION USING");
        for (const seqnode* node : nodes(appl.callParms)) {
            const AString separator = node->next == nullptr ? "." : ",";
            codeLine(module, __LINE__, col(20), receivingName(*static_cast<const CallParmEntry*>(node)) + separator);
        }
    } else if (runTarget().midrange && appl.isAnyMain()) {
        codeLine(module, __LINE__, col(8), "PROCEDURE DIVISION USING QYZMAIN-RTS-PARM.");
    } else {
        codeLine(module, __LINE__, col(8), "PROCEDURE DIVISION.");
    }
}

bool declaresCursorsHere() {
    return Targets::hxbAndZv.hasRunTarget();
}

// Clauses of the process's statement, their lines starting in the clause column.
void genClauses(const Gex_Process& process, std::initializer_list<Enum_SqlClauseType> types) {
    const IndentScope clauses = IndentScope::absolute(kClauseColumn);
    for (Enum_SqlClauseType type : types) process.genSqlStaticClause(type);
}

void genCursorDeclaration(const Gex_Process& process, const Gex_Appl& appl) {
    codeLine(module, __LINE__, col(12), "EXEC SQL");
    codeLine(module, __LINE__, col(14), "DECLARE " + process.sqlCursor->Name(&appl) + " CURSOR");
    if (process.hasSqlWithHold) codeLine(module, __LINE__, col(15), "WITH HOLD");
    if (process.buildDynSql || process.hasHostVarTableName) {
        // The statement text is prepared at run time under the statement's name.
        codeLine(module, __LINE__, col(12), "FOR " + process.SqlStatementName(&appl));
    } else {
        codeLine(module, __LINE__, col(16), "FOR");
        codeLine(module, __LINE__, col(16), "SELECT");
        genClauses(process, {SqlClauseSelect});
        codeLine(module, __LINE__, col(16), "FROM");
        genClauses(process, {SqlClauseFrom, SqlClauseWhere});
        if (process.procOption == OptUPDATE || process.procOption == OptSETUPD) {
            // Under ANSI SQL an updatable cursor is declared without the column list.
            if (!taskSet.ctlView().useAnsiSql()) {
                codeLine(module, __LINE__, col(16), namesUpdateColumns(process) ? "FOR UPDATE OF" : "FOR UPDATE");
                genClauses(process, {SqlClauseForUpdateOf});
            }
        } else {
            genClauses(process, {SqlClause4});
        }
    }
    codeLine(module, __LINE__, col(12), "END-EXEC.");
    gen.Code(module, __LINE__);
    gen.endLine();
}

// The cursors by SQL row record in record-list order, and within a record by process-list
// order. One pass over the processes groups them, so that no record walks the process list.
void genCursorDeclarations(const Gex_Appl& appl) {
    std::unordered_map<const Gex_Record*, std::vector<const Gex_Process*>> cursorsByRecord;
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll))
        if (process->sqlCursor != nullptr && process->record != nullptr)
            cursorsByRecord[process->record].push_back(process);
    if (cursorsByRecord.empty()) return;
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) {
        if (record->recordType != RecSQLROW) continue;
        const auto found = cursorsByRecord.find(record);
        if (found == cursorsByRecord.end()) continue;
        for (const Gex_Process* process : found->second) genCursorDeclaration(*process, appl);
    }
}
}  // namespace

const CallLink& ownCallLink(const Gex_Appl& appl) {
    return appl.callLink != nullptr ? *appl.callLink : *CallLink::find(appl.name());
}

bool passedInCommArea(const Gex_Appl& appl) {
    const unsigned char form = ownCallLink(appl).parmForm();
    return form == ParmFormCommData || form == ParmFormCommPtr;
}

bool isPcbMaskParameter(const CallParmEntry& entry) { return startsWith(entry.name, qyzdlpcbName); }

AString receivingName(const CallParmEntry& entry) {
    const Gex_Symbol* symbol = callParmSymbol(entry);
    if (symbol == nullptr)
        internalError(module, __LINE__, "The call parameter " + entry.name + " was not resolved to a symbol");
    // PCB parameters carry the name of their PCB mask since the analysis.
    if (isPcbMaskParameter(entry)) return symbol->genName();
    if (entry.name == "QYZDLPSB") return "QYZPSB-CONTROL";
    if (entry.kind == CallParmEntry::kMap) return "QYZAE-" + symbol->genName();
    if (entry.kind == CallParmEntry::kRecord) return "QYZRCD-" + symbol->genName() + "-GP";
    return symbol->genName();
}

std::vector<const Gex_Map*> mapParameters(const Gex_Appl& appl) {
    std::vector<const Gex_Map*> maps;
    if (!appl.isAnyCalled() || appl.mapGroup == nullptr) return maps;
    for (const seqnode* node : nodes(appl.callParms)) {
        const auto* parameter = static_cast<const CallParmEntry*>(node);
        if (parameter->kind != CallParmEntry::kMap) continue;
        if (const Gex_Map* map = appl.mapGroup->findMap(parameter->name)) maps.push_back(map);
    }
    return maps;
}

void Task_GenAppl::genProcedureDivision() const {
    genHeader(applInWriting());
    if (declaresCursorsHere()) genCursorDeclarations(applInWriting());
}
