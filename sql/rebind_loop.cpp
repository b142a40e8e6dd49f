// The rebind loop of DKWTXMR: an SQL statement whose first try fails because the program's plan
// is not bound (SQLCODE -805, -818 or -204) is tried once more after the bind section asked the
// run-time services to bind it, when their automatic rebind is on. Other targets bind their plans
// outside the program and get neither the loop nor the section.
#include "driver/tasks.h"
#include "model/processes.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNSQBND", "E0");

constexpr unsigned long kBindSectionComment = 401;

bool hasRebindLoop() { return runTarget().workstation; }
}  // namespace

void Gex_Process::genSqlRebindLoopBegin(Gex_Appl*) const {
    if (!hasRebindLoop()) return;
    writeRows(module, {{col(12), "SET SQLTRY-FIRST TO TRUE"}, {col(12), "PERFORM UNTIL SQLTRY-DONE"}});
    gen.pushRelativeIndent(2);
}

void Gex_Process::genSqlRebindLoopEnd(Gex_Appl*) const {
    if (!hasRebindLoop()) return;
    gen.popIndent();
    writeRows(module,
              {{col(14), "IF SQLTRY-FIRST AND QYZRTS-AUTO-REBIND AND"},
               {col(17), "(SQLCODE = -805 OR SQLCODE = -818 OR SQLCODE = -204)"},
               {col(16), "PERFORM QYZDKW-BIND"},
               {col(16), "SET SQLTRY-SECOND TO TRUE"},
               {col(14), "ELSE"},
               {col(16), "SET SQLTRY-DONE TO TRUE"},
               {col(14), "END-IF"},
               {col(12), "END-PERFORM"}});
}

void Task_GenAppl::genSqlBindSection() const {
    sectionHead(module, __LINE__, kBindSectionComment);
    sectionLine(module, __LINE__, "QYZDKW-BIND");
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-START-PLAN",
                     .operandColumn = col(35),
                     .terminate = TerminateTest{.column = col(12), .goTo = 2, .end = "END-IF."}});
    writeRows(module, {{col(8), "QYZDKW-BIND-X."}, {col(12), "EXIT."}});
}
