// The audit message area QYZAUDIT-MESSAGE, into which a CALL of AUDIT moves the record it writes
// to the journal: in working storage on the monitors and the batch host, in the linkage section
// on the hierarchical manager's targets, where the program sets its address to the message I/O
// area. The LOG path gives it a length prefix; the monitors' JOURNAL path a padded source byte
// and the journal number after it.
#include "driver/tasks.h"
#include "model/application.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPAUD", "A0");

// The targets whose journal write goes through the LOG call, with its length prefix.
constexpr TargetSet kLogTargets = Targets::qdb | TargetSet{SysHXABATCH};

const Row kAuditMessage[] = {
    {col(8), "01  QYZAUDIT-MESSAGE."},
    {kLogTargets, 0, col(12), "05  QYZAUDIT-QDB-LENGTH     ", "PIC S9(4) ", ClauseEnd::binary},
    {col(12), "05  QYZAUDIT-GEX-MESSAGE."},
    {col(14), "10  QYZAUDIT-HEADER."},
    {col(16), "15  QYZAUDIT-GEX-LENGTH  ", "PIC S9(4) ", ClauseEnd::binary},
    {col(16), "15  QYZAUDIT-GEX-SOURCE     ", "PIC X."},
    {col(16), "15  QYZAUDIT-GEX-RSRVD1-1   ", "PIC X."},
    {col(16), "15  QYZAUDIT-GEX-RSRVD1-2-5 ", "PIC X(4)."},
    {col(16), "15  QYZAUDIT-GEX-TERMID     ", "PIC X(8)."},
    {col(16), "15  QYZAUDIT-GEX-RSRVD2     ", "PIC X(12)."},
    // On the hierarchical manager's targets the area lies in its message area, whose data part is
    // as long as a message can be.
    {Targets::qdb, 0, col(14), "10  QYZAUDIT-DATA  ", "PIC X(32737)."},
    {Targets::all - Targets::qdb, 0, col(14), "10  QYZAUDIT-DATA  ", "PIC X({size})."},
    {Targets::txmr, 0, col(12), "05  QYZAUDIT-SOURCE-PADDED."},
    {Targets::txmr, 0, col(14), "10  QYZAUDIT-SOURCE-PADDED-1 ", "PIC X."},
    {Targets::txmr, 0, col(14), "10  QYZAUDIT-SOURCE-PADDED-2 ", "PIC X."},
    {Targets::txmr, 0, col(12), "05  QYZAUDIT-JID     ", "PIC S9(4) ", ClauseEnd::binary},
};
}  // namespace

void Task_GenAppl::genAuditRecord() const {
    const Gex_Appl& appl = applInWriting();
    if (!appl.callsAUDIT) return;
    const Enum_System system = taskSet.targetSystem();
    const bool due = Targets::qdb.has(system) || Targets::txmr.has(system) || (system == SysHXABATCH && appl.requiresPSB);
    if (!due) return;
    const Fill size[] = {{"size", AString(appl.maxAuditRecdSize)}};
    writeRows(module, kAuditMessage, size);
}
