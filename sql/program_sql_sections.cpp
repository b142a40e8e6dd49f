// The program-wide SQL pieces: the SQL communication area and the run-time services' SQL request
// blocks in working storage; the section that marks every prepared statement as needing a new
// PREPARE; and the SQL error routine, which keeps the SQLCA, writes the SQL trace and hands an SQL
// error to the run-time services.
#include "sql/program_sql_sections.h"

#include "driver/tasks.h"
#include "model/application.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "sql/sql_statement.h"

namespace {
Module requestUnit("ZQNSQREQ", "A0");
Module prepareUnit("ZQNSQPRP", "A0");
Module errorUnit("ZQNSQERR", "A5");

constexpr unsigned long kErrorRoutineComment = 420;
constexpr unsigned long kResetComment = 421;
constexpr unsigned long kAnsiAreaComment = 422;
constexpr unsigned long kRequestBlocksComment = 423;

constexpr std::uint32_t kErrorTrace = 1;
constexpr std::uint32_t kIoTrace = 2;

// The first process that qualifies decides; the application's connect flag counts only once a
// process is looked at.
template <typename Accepts>
bool usesSql(const Gex_Appl& appl, Accepts accepts) {
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll)) {
        if (process->record != nullptr && process->record->recordType == RecSQLROW) return true;
        if (appl.callsQYZCONCT || accepts(*process)) return true;
    }
    return false;
}

// Trace lines of the error routine by target and trace bits.
constexpr Row kDkwIoTrace[] = {
    {col(12), "IF QYZRTS-SQLIOTRACE-ON"},
    {col(14), "PERFORM SQLTRACE-SQLIO"},
    {col(12), "ELSE IF QYZRTS-SQLERRTRACE-ON AND SQLCODE NOT = 0"},
    {col(14), "PERFORM SQLTRACE-SQLERR"},
    {col(13), "END-IF"},
    {col(12), "END-IF"},
};
constexpr Row kDkwErrorTrace[] = {
    {col(12), "IF QYZRTS-SQLERRTRACE-ON AND SQLCODE NOT = 0"},
    {col(14), "PERFORM SQLTRACE-SQLERR"},
    {col(12), "END-IF"},
};
constexpr Row kTraceCalls[] = {
    {col(12), "IF QYZRTS-SQLIOTRACE-ON"},
    {col(14), "CALL \"QYZSQLTR\" USING QYZRTS-CONTROL-BLOCK"},
    {col(36), "BY CONTENT \"SQLI\""},
    {col(36), "SQLCA"},
    {col(12), "ELSE IF QYZRTS-SQLERRTRACE-ON AND SQLCODE NOT = 0"},
    {col(14), "CALL \"QYZSQLTR\" USING QYZRTS-CONTROL-BLOCK"},
    {col(36), "BY CONTENT \"SQLE\""},
    {col(36), "SQLCA"},
    {col(13), "END-IF"},
    {col(12), "END-IF"},
};

void traceLines() {
    const std::uint32_t bits = taskSet.qyzTrace & (kErrorTrace | kIoTrace);
    if (bits == 0) return;
    if (!runTarget().workstation) writeRows(errorUnit, kTraceCalls);
    else if ((bits & kIoTrace) != 0) writeRows(errorUnit, kDkwIoTrace);
    else writeRows(errorUnit, kDkwErrorTrace);
}
}  // namespace

bool usesSqlRequestBlocks(const Gex_Appl& appl) {
    return usesSql(appl, [](const Gex_Process& process) {
        return process.procOption == OptSQLEXEC && process.sqlStatement != nullptr && process.sqlStatement->clauses.count > 0;
    });
}

// The error routine reads SQLCA and the request block's command, which the request blocks
// declare: it is written with them. An SQLEXEC process without clauses gets no section, so nothing
// would perform the routine for it.
bool usesSqlErrorRoutine(const Gex_Appl& appl) { return usesSqlRequestBlocks(appl); }

void Task_GenAppl::genSqlRequestBlocks() const {
    if (!usesSqlRequestBlocks(applInWriting())) return;
    if (taskSet.ctlView().useAnsiSql()) {
        gen.Comment(requestUnit, __LINE__, kAnsiAreaComment);
        gen.endLine();
        codeLine(requestUnit, __LINE__, col(12), "COPY UXRRHSQL" + taskSet.strRepl + ".");
    } else {
        writeRows(requestUnit, {{col(12), "EXEC SQL"}, {col(14), "INCLUDE SQLCA"}, {col(12), "END-EXEC."}});
    }
    gen.Comment(requestUnit, __LINE__, kRequestBlocksComment);
    gen.endLine();
    codeLine(requestUnit, __LINE__, col(12), AString("COPY ") + runTarget().copybookPrefix + "SHSQI" + taskSet.strRepl + ".");
}

void Task_GenAppl::genSqlResetPrepSwitch() const {
    if (!applInWriting().requiresSQLPREPARE) return;
    sectionHead(prepareUnit, __LINE__, kResetComment);
    writeRows(prepareUnit,
              {{col(8), "QYZPRP-RESET-ALL-PREPARES SECTION."},
               {col(12), "MOVE ALL \"Y\" TO QYZPRP-PREP-NEED-SWITCHES"},
               {col(12), "SET QYZPRP-PREP-NOT-DESTROYED TO TRUE."},
               {col(8), "QYZPRP-RESET-ALL-PREPARES-X."},
               {col(12), "EXIT."}});
}

void Task_GenAppl::genSqlErrorRoutine() const {
    if (!usesSqlErrorRoutine(applInWriting())) return;
    sectionHead(errorUnit, __LINE__, kErrorRoutineComment);
    codeLine(errorUnit, __LINE__, col(8), "QYZSQL-ERROR-ROUTINE SECTION.");
    emptyLine(errorUnit, __LINE__);
    writeRows(errorUnit,
              {{col(12), "SET QYZRTS-SQL-USED TO TRUE"},
               {col(12), "IF QYZRTS-SQL-COMMAND NOT = \"CLOSE\""},
               {col(14), "MOVE SQLCA TO QYZSQLCA"},
               {col(12), "END-IF"}});
    traceLines();
    writeRows(errorUnit,
              {{col(12), "IF SQLCODE = 0"},
               {col(14), "MOVE 0 TO QYZRTS-SQLERR-STATUS"},
               {col(12), "ELSE"},
               {col(14), "MOVE QYZRTS-SQLERR TO QYZRTS-SQLERR-SVCS-NUM"}});
    codeLine(errorUnit, __LINE__, col(14), callProgram(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
    writeRows(errorUnit,
              {{col(36), "QYZRTS-SQLERR-REQUEST-BLOCK"},
               {col(36), "SQLCA"},
               {col(14), "IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE"},
               {col(16), "GO TO QYZTERMINATE"},
               {col(14), "END-IF"},
               {col(12), "END-IF."}});
    emptyLine(errorUnit, __LINE__);
    writeRows(errorUnit, {{col(8), "QYZSQL-ERROR-ROUTINE-X."}, {col(12), "EXIT."}});
}
