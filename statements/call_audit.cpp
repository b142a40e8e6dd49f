// The CALL of AUDIT: the record of the program's choice goes to the system journal, through the
// hierarchical manager's LOG call on its targets and on the batch host, and through the
// monitor's JOURNAL command on the host monitors. The record is moved into the audit message
// area and its length, source byte and journal number are checked before it is written.
#include <vector>

#include "model/application.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "statements/call_statement.h"
#include "statements/call_units.h"
#include "statements/simple_operand.h"

namespace {
Module& unit = callGenerationUnit;

// The request of a run-time error: the services CALL with the error request block and the
// fields the message shows, and the terminate test.
void errorRequest(unsigned callColumn, unsigned operandColumn, std::vector<AString> operands) {
    operands.insert(operands.begin(), {"QYZRTS-CONTROL-BLOCK", "QYZRTS-ERROR-REQUEST-BLOCK"});
    rtsRequest(unit, __LINE__,
               {.program = taskSet.uxrSVC, .operands = operands, .callColumn = col(callColumn),
                .operandColumn = col(operandColumn), .terminate = TerminateTest{.column = col(callColumn)}});
}

void logPath(const Gex_CallStatement& call, const Gex_StmtBlock* block) {
    genRequestNaming(call, block);
    genReplyCode(call);
    if (runTarget().qdb)
        codeLine(unit, __LINE__, col(12), "SET ADDRESS OF QYZAUDIT-MESSAGE TO QYZRTS-MS-IO-PTR");
    codeLine(unit, __LINE__, col(12), "MOVE " + callArgument(call, 1).genFullName() + " TO QYZAUDIT-GEX-MESSAGE");
    writeRows(unit,
              {{col(12), "IF QYZAUDIT-GEX-LENGTH < 28"},
               {col(14), "OR QYZAUDIT-GEX-LENGTH > 32765"},
               {col(14), "OR QYZAUDIT-GEX-SOURCE < X\"A0\""},
               {col(14), "MOVE 255 TO QYZRTS-ERROR-NUM"}});
    errorRequest(14, 36, {"QYZAUDIT-GEX-SOURCE", "QYZAUDIT-GEX-LENGTH"});
    writeRows(unit,
              {{col(12), "ELSE"},
               {col(14), "COMPUTE QYZAUDIT-QDB-LENGTH = QYZAUDIT-GEX-LENGTH + 2"},
               {col(14), "MOVE ZERO TO QYZAUDIT-GEX-LENGTH"},
               {col(14), "MOVE QYZLTERM TO QYZAUDIT-GEX-TERMID"},
               {col(14), "CALL \"CBLTHDB\" USING QYZHDB-LOG"},
               {col(35), "QYZPCB-IO-0"},
               {col(35), "QYZAUDIT-MESSAGE"},
               {col(14), "IF QYZPCB-STC-0 NOT = SPACES"},
               {col(16), "MOVE 121 TO QYZRTS-ERROR-NUM"}});
    errorRequest(16, 32, {"CONTENT QYZPCB-IO-0"});
    writeRows(unit, {{col(14), "END-IF"}, {col(12), "END-IF"}});
}

// The checks of the journal path, which set the return code with REPLY and report a run-time
// error without it.
const Row kJournalChecksWithReply[] = {
    {col(12), "IF QYZAUDIT-GEX-LENGTH < 28"},
    {col(14), "OR QYZAUDIT-GEX-LENGTH > LENGTH OF QYZAUDIT-DATA + 28"},
    {col(14), "MOVE \"00000201\" TO QYZRT8"},
    {col(12), "ELSE"},
    {col(14), "IF QYZAUDIT-JID < 1 OR QYZAUDIT-JID > 99"},
    {col(16), "MOVE \"00000204\" TO QYZRT8"},
    {col(14), "ELSE"},
    {col(16), "IF QYZAUDIT-GEX-SOURCE < X\"A0\""},
    {col(18), "MOVE \"00000202\" TO QYZRT8"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
    {col(12), "END-IF"},
    {col(12), "IF QYZRT8 = ZEROS"},
};
const Row kJournalChecks[] = {
    {col(12), "IF QYZAUDIT-GEX-LENGTH < 28"},
    {col(14), "OR QYZAUDIT-GEX-LENGTH > LENGTH OF QYZAUDIT-DATA + 28"},
    {col(14), "OR QYZAUDIT-JID < 1 OR QYZAUDIT-JID > 99"},
    {col(14), "OR QYZAUDIT-GEX-SOURCE < X\"A0\""},
    {col(14), "MOVE 254 TO QYZRTS-ERROR-NUM"},
};
const Row kJournalWrite[] = {
    {col(14), "MOVE QYZAUDIT-GEX-SOURCE TO QYZAUDIT-SOURCE-PADDED-1"},
    {col(14), "MOVE QYZAUDIT-GEX-RSRVD1-1 TO QYZAUDIT-SOURCE-PADDED-2"},
    {col(14), "MOVE LOW-VALUES TO QYZAUDIT-GEX-RSRVD1-1"},
    {col(33), "QYZAUDIT-GEX-RSRVD1-2-5"},
    {col(33), "QYZAUDIT-GEX-RSRVD2"},
    {col(14), "MOVE EIBTRMID TO QYZAUDIT-GEX-TERMID"},
    {col(14), "EXEC TXMR JOURNAL"},
    {col(16), "FROM(QYZAUDIT-GEX-MESSAGE)"},
    {col(16), "LENGTH(QYZAUDIT-GEX-LENGTH)"},
    {col(16), "JFILEID(QYZAUDIT-JID)"},
    {col(16), "JTYPEID(QYZAUDIT-SOURCE-PADDED)"},
    {col(16), "STARTIO"},
    {col(16), "WAIT"},
    {col(14), "END-EXEC"},
};
const Row kJournalResponseWithReply[] = {
    {col(14), "IF EIBRESP NOT = KQFRESP(NORMAL)"},
    {col(16), "IF EIBRESP = KQFRESP(IOERR)"},
    {col(18), "MOVE \"00000803\" TO QYZRT8"},
    {col(16), "ELSE"},
    {col(18), "IF EIBRESP = KQFRESP(NOTOPEN)"},
    {col(20), "OR EIBRESP = KQFRESP(JIDERR)"},
    {col(20), "MOVE \"00000204\" TO QYZRT8"},
    {col(18), "ELSE"},
    {col(20), "MOVE \"00000201\" TO QYZRT8"},
    {col(18), "END-IF"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
};

void journalPath(const Gex_CallStatement& call, const Gex_StmtBlock* block) {
    genRequestNaming(call, block);
    codeLine(unit, __LINE__, col(12), "MOVE " + callArgument(call, 1).genFullName() + " TO QYZAUDIT-GEX-MESSAGE");
    genReplyCode(call);
    const AString journal = call.arguments.count >= 2 ? callArgument(call, 2).genFullName() : AString("1");
    codeLine(unit, __LINE__, col(12), "MOVE " + journal + " TO QYZAUDIT-JID");
    if (call.reply) {
        writeRows(unit, kJournalChecksWithReply);
    } else {
        writeRows(unit, kJournalChecks);
        errorRequest(14, 36, {"QYZAUDIT-JID", "QYZAUDIT-GEX-SOURCE", "QYZAUDIT-GEX-LENGTH"});
        codeLine(unit, __LINE__, col(12), "ELSE");
    }
    writeRows(unit, kJournalWrite);
    if (call.reply) {
        writeRows(unit, kJournalResponseWithReply);
    } else {
        writeRows(unit, {{col(14), "IF EIBRESP NOT = KQFRESP(NORMAL)"}, {col(16), "MOVE 218 TO QYZRTS-ERROR-NUM"}});
        errorRequest(16, 38, {"QYZAUDIT-JID", "QYZAUDIT-SOURCE-PADDED"});
        codeLine(unit, __LINE__, col(14), "END-IF");
    }
    codeLine(unit, __LINE__, col(12), "END-IF");
}
}  // namespace

// The path by target: LOG where the hierarchical manager runs the program (on the batch host
// only for a program with a PSB), JOURNAL on the host monitors, elsewhere a program of that name.
void Gex_CallStatement::genAudit(Gex_Appl& appl, const Gex_StmtBlock* block) {
    const Enum_System system = taskSet.targetSystem();
    if (Targets::qdb.has(system) || (system == SysHXABATCH && appl.requiresPSB))
        logPath(*this, block);
    else if (Targets::hostTxmr.has(system))
        journalPath(*this, block);
    else
        genProgramCall(appl, block);
}
