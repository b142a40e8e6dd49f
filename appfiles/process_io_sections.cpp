// The I/O option section of every process that performs an I/O option: the moves that tell the
// run-time services which process, option and object are at work, the reset of the status area
// the option sets, the option itself, handed to the writer for the object's kind, file and target,
// the routing to the error routine when the status reports an error, and the exit paragraph.
#include "appfiles/process_io_sections.h"

#include <cstdint>

#include "appfiles/io_lines.h"
#include "appfiles/io_option_writers.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/maps.h"
#include "model/processes.h"
#include "model/records.h"
#include "model/statement_group.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "sql/sql_statement.h"

namespace {
Module module("ZQNRCPRC", "G0");

// Comment texts of the section.
constexpr unsigned long kProcessOption = 344;
constexpr unsigned long kObject = 345;
constexpr unsigned long kErrorRoutine = 382;
constexpr unsigned long kSectionTitle = 383;

// Comment level STATEMENTS: the option, its object and the error routine are named too.
constexpr unsigned char kStatementComments = 4;

bool statementComments() { return taskSet.commentLvl >= kStatementComments; }

bool isMessageQueue(const Gex_File& file) {
    return file.fileType == FileSingleSegQueue || file.fileType == FileMultiSegQueue;
}

// An SQLEXEC process executes the text of its SQL statement's statement clause; without the
// clause, or with one that holds no token, it has nothing to execute.
bool hasSqlStatementText(const SqlStatement& statement) {
    const SqlClause* text = statement.findClause(SqlClauseStatement);
    return text != nullptr && text->tokens.count != 0;
}

AString sectionName(const Gex_Process& process) {
    return AString("QYZ") + enumToAbbrev(process.procOption) + "-" + process.genName();
}
AString exitParagraph(const Gex_Process& process) { return sectionName(process) + "-X"; }

// The name of the status area the option sets: a segment's or an SQL row's own, the file's for
// a record of a file, and the process's own for an SQL statement without a record. Empty when
// the process has none: its object is a record without a file (working storage, or a file the
// Control record does not list), or it has no object and no SQL statement. Such a process does
// no I/O, and its section neither resets nor tests a status that no program declares.
AString statusName(const Gex_Process& process) {
    if (const Gex_Record* record = process.record) {
        if (record->recordType == RecHDBSEG || record->recordType == RecSQLROW) return record->genName();
        return record->file != nullptr ? record->file->genName() : AString();
    }
    return process.procOption == OptSQLEXEC ? process.genName() : AString();
}

// The branch to the error routine when the option left an error in the status area. A main
// process is reached through the flow (at once, or by the router after the running main process
// ends); a process or statement group is performed, or entered through the traceback stack and
// left back to the label that follows; QYZFLO ends the running main process; anything else
// ends the program.
void genErrorRouting(const Gex_Process& process, Gex_Appl& appl, const AString& status) {
    const AString& name = process.errorRoutineName;
    if (process.errorRoutine != nullptr && statementComments()) {
        gen.Comment(module, __LINE__, kErrorRoutine) << process.errorRoutine->gexName() << process.gexName();
        gen.endLine();
    }
    codeLine(module, __LINE__, col(12), "IF QYZSTA-" + status + "-ERR");
    if (const Gex_MainProc* mainProcess = Gex_MainProc::find(appl, name)) {
        if (appl.goToFlow) {
            // The section's "CONTINUE." ends the sentence of this IF.
            codeLine(module, __LINE__, col(14), "MOVE 0 TO QYZTRACEBACK-PTR");
            codeLine(module, __LINE__, col(14), "GO TO " + mainProcess->genName());
            return;
        }
        codeLine(module, __LINE__, col(14), "SET QYZFLO-YES TO TRUE");
        codeLine(module, __LINE__, col(14), "MOVE " + AString(Gex_MainProc::mainProcNumber(appl, name)) + " TO QYZROUTER");
        codeLine(module, __LINE__, col(12), "END-IF");
        return;
    }
    const Gex_Symbol* routine = Gex_Process::find(name);
    if (routine == nullptr) routine = Gex_StmtGrp::find(name);
    if (routine != nullptr) {
        if (appl.requiresTraceBack) {
            const AString entry(++appl.tracebackEntryCount);
            codeLine(module, __LINE__, col(14), "PERFORM QYZINCR-TRACEBACK-PTR");
            codeLine(module, __LINE__, col(14), "MOVE " + entry + " TO QYZTRACEBACK-ENTRY (QYZTRACEBACK-PTR)");
            codeLine(module, __LINE__, col(14), "GO TO " + routine->genName());
            codeLine(module, __LINE__, col(12), "END-IF.");
            // The traceback logic returns here after the error routine.
            codeLine(module, __LINE__, col(8), "QYZLABEL-" + entry + ".");
        } else {
            codeLine(module, __LINE__, col(14), "PERFORM " + routine->genName());
            codeLine(module, __LINE__, col(12), "END-IF");
        }
        return;
    }
    if (name == "QYZFLO") {
        codeLine(module, __LINE__, col(14), "SET QYZFLO-YES TO TRUE");
        if (appl.requiresTraceBack) {
            codeLine(module, __LINE__, col(14), "MOVE 1 TO QYZTRACEBACK-PTR");
            codeLine(module, __LINE__, col(14), "GO TO QYZTRACEBACK");
        }
        codeLine(module, __LINE__, col(12), "END-IF");
        return;
    }
    codeLine(module, __LINE__, col(14), "SET QYZRTS-QYZCLOS TO TRUE");
    codeLine(module, __LINE__, col(14), "GO TO QYZTERMINATE");
    codeLine(module, __LINE__, col(12), "END-IF");
}

void genMapIOOption(const Task_GenAppl& task, const Gex_Map& map, const Gex_Process& process, Gex_Appl& appl) {
    switch (process.procOption) {
    case OptCLOSE:
    case OptDISPLAY: task.genPrintMapRequest(map, process); break;
    case OptCONVERSE:
        if (map.isPrintMap) task.genPrintMapRequest(map, process);
        else if (taskSet.targetSystem() == SysQDBVS) task.genQdbConverse(map, process, appl);
        else task.genConverse(map, exitParagraph(process), appl);
        break;
    default: break;
    }
}

bool isNativeRecord(const Gex_Record& record) {
    return record.recordType == RecINDEXED || record.recordType == RecRELATIVE || record.recordType == RecSERIAL;
}

// QYZRT8 carries the return code of the I/O to the run-time services; a record of a TD or TS
// queue leaves it alone except when it is closed.
void genReturnCodeReset(const Gex_Record& record, const Gex_Process& process, const Gex_File& file) {
    const FileKind kind = file.fileType;
    const bool queue = kind == FileTDQueue || kind == FileTSAuxQueue || kind == FileTSMainQueue;
    if (!isNativeRecord(record) || (process.procOption != OptCLOSE && queue)) return;
    if (runTarget().qdb || kind == FileLSQF) codeLine(module, __LINE__, col(12), "MOVE SPACES TO QYZRT8");
    else codeLine(module, __LINE__, col(12), "MOVE ZEROES TO QYZRT8");
}

void genFileIOOption(const Gex_Record& record, const Gex_Process& process, const Gex_Appl& appl) {
    if (record.recordType == RecHDBSEG) {
        process.genHdbOption(appl);
        return;
    }
    if (record.file == nullptr) return;
    const Gex_File& file = *record.file;
    genReturnCodeReset(record, process, file);
    if (file.fileType == FileRtsSerial || file.fileType == FileRtsKIDX) genServiceIOProcess(record, process);
    else if (file.isTypeTXMRIO()) genTxmrFileIOProcess(record, process);
    else if (file.isTypeCOBOLIO()) genCobolIOProcess(record, process);
    else if (file.isTypeTXMRQueue()) genTXMRQ_IOProcess(record, process);
    else if (isMessageQueue(file)) genMSGQ_IOProcess(record, process);
    else genLSQF_IOProcess(record, process);
}

// On the targets that connect to the database on demand: the connection, made before the first
// statement, and the end of the option when it cannot be made.
void genSqlConnectCheck(const Gex_Process& process) {
    const Enum_System target = taskSet.targetSystem();
    if (target != SysHXBBATCH && target != SysZVDTL && target != SysZVBATCH) return;
    const AString& status = process.record == nullptr ? process.genName() : process.record->genName();
    codeLine(module, __LINE__, col(12), "IF QYZRTS-SQL-NOT-CONNECT");
    codeLine(module, __LINE__, col(14), "PERFORM QYZSQL-CONNECT");
    codeLine(module, __LINE__, col(14), "IF QYZRTS-SQL-NOT-CONNECT");
    codeLine(module, __LINE__, col(17), "SET QYZSTA-" + status + "-HRD TO TRUE");
    codeLine(module, __LINE__, col(17), "GO TO " + exitParagraph(process));
    codeLine(module, __LINE__, col(14), "END-IF");
    codeLine(module, __LINE__, col(12), "END-IF");
}

void genSqlOption(const Gex_Process& process, Gex_Appl& appl) {
    if (taskSet.ctlView().useAnsiSql() != 0) codeLine(module, __LINE__, col(12), "SET QYZRTS-ANSI-USED TO TRUE");
    using Writer = void (Gex_Process::*)(Gex_Appl*) const;
    Writer writer = nullptr;
    switch (process.procOption) {
    case OptADD: writer = &Gex_Process::genSqlAddOption; break;
    case OptDELETE: writer = &Gex_Process::genSqlDeleteOption; break;
    case OptINQUIRY: writer = &Gex_Process::genSqlInquireOption; break;
    case OptREPLACE: writer = &Gex_Process::genSqlReplaceOption; break;
    case OptSCAN: writer = &Gex_Process::genSqlScanOption; break;
    case OptSETINQ:
    case OptSETUPD: writer = &Gex_Process::genSqlSetOption; break;
    case OptSQLEXEC: writer = &Gex_Process::genSqlExecuteOption; break;
    case OptUPDATE: writer = &Gex_Process::genSqlUpdateOption; break;
    case OptCLOSE:
        // Closing a row record closes its cursors; a record without any has nothing to close.
        if (process.record != nullptr && process.record->sqlCursors.count > 0) {
            genSqlConnectCheck(process);
            codeLine(module, __LINE__, col(12), "PERFORM QYZCLOSCU-" + process.record->genName());
        }
        return;
    default: return;
    }
    genSqlConnectCheck(process);
    (process.*writer)(&appl);
}

void genProcessSection(const Task_GenAppl& task, const Gex_Process& process, Gex_Appl& appl) {
    const bool hasMap = process.map != nullptr;
    const AString status = hasMap ? AString() : statusName(process);
    const AString option = enumToString(process.procOption);

    sectionHead(module, __LINE__, kSectionTitle, process.gexName());
    if (statementComments()) {
        gen.Comment(module, __LINE__, kProcessOption) << option;
        gen.endLine();
        gen.Comment(module, __LINE__, kObject) << process.procObjectName;
        gen.endLine();
        gen.CommentSeparator(module, __LINE__);
    }
    sectionLine(module, __LINE__, sectionName(process));
    codeLine(module, __LINE__, col(12), "MOVE " + quotedLiteral(process.gexName(), '"') + " TO QYZRTS-PRC-NAME");
    codeLine(module, __LINE__, col(12), "MOVE " + quotedLiteral(option, '"') + " TO QYZRTS-PRC-OPT");
    if (process.procObjectName.empty()) codeLine(module, __LINE__, col(12), "MOVE SPACES TO QYZRTS-PRC-OBJ");
    else codeLine(module, __LINE__, col(12), "MOVE " + quotedLiteral(process.procObjectName, '"') + " TO QYZRTS-PRC-OBJ");
    if (!process.errorRoutineName.empty()) codeLine(module, __LINE__, col(12), "SET QYZRTS-ERROR-ROUTINE TO TRUE");
    else codeLine(module, __LINE__, col(12), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE");
    // A map option reports through the map; a file, database or SQL option through the status.
    if (!status.empty()) codeLine(module, __LINE__, col(12), "MOVE ZEROES TO QYZSTA-" + status + "-RC");

    if (process.hasSQLIO()) genSqlOption(process, appl);
    else if (process.record != nullptr) genFileIOOption(*process.record, process, appl);
    else if (hasMap) genMapIOOption(task, *process.map, process, appl);

    // QYZRTN returns from the process as if nothing had happened.
    if (!status.empty() && process.errorRoutineName != "QYZRTN") genErrorRouting(process, appl, status);
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, sectionName(process), appl.requiresTraceBack ? "GO TO QYZTRACEBACK." : "EXIT.");

    const Gex_Record* record = process.record;
    if (process.procOption == OptSCAN && record != nullptr && record->recordType == RecHDBSEG && record->usedInSetScan)
        process.genHdbSetScan();
}

void genSections(const Task_GenAppl& task, bool withSqlIO) {
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll))
        if (needsProcessSection(*process) && process->hasSQLIO() == withSqlIO)
            genProcessSection(task, *process, applInWriting());
}
}  // namespace

ABoolean needsProcessSection(const Gex_Process& process) {
    switch (process.procOption) {
    case OptEXECUTE: return false;
    case OptSQLEXEC:
        return process.hasSqlClause && process.sqlStatement != nullptr && hasSqlStatementText(*process.sqlStatement);
    case OptCLOSE: {
        const Gex_File* file = process.record != nullptr ? process.record->file : nullptr;
        return file == nullptr || !isMessageQueue(*file) || file->pcbNumber != 0;
    }
    default: return true;
    }
}

void Task_GenAppl::genSQLProcOptions() const { genSections(*this, true); }
void Task_GenAppl::genNonSQLProcOptions() const { genSections(*this, false); }
