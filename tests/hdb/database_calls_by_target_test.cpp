// The database calls of the targets whose PCB masks follow the PSB's address list alone: DKWTXMR,
// which never schedules its PSB and still declares what its calls name (the copybook with the
// function codes, the address list, the database PCBs' masks), and RXMDS and the ZV targets,
// whose list holds every PCB and so masks every kind. A process's call and a CALL of GEXTHDB
// name only what the program declares.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/hdb/hdb_run.h"
#include "tests/statements/call_run.h"
#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace {
// A TP PCB first, so that the database PCB is number 2.
const std::string kTerminalAndDatabasePcb =
    R"([{"pcbType": "TP"}, {"pcbType": "DB", "dbName": "CUSTDB", "segment": "CUSTSEG"}, {"segment": "ORDSEG", "parent": "CUSTSEG"}])";

const char* const kTargets[] = {"DKWTXMR", "RXMDS", "ZVDTL", "ZVBATCH"};

bool monitor(const std::string& target) { return target == "DKWTXMR"; }

// The whole-program check, and the compiler's where the target is a batch one.
void expectComplete(const std::string& target, const Lines& lines) {
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    if (!isBatchTarget(target)) return;
    const TempDir out;
    const std::string path = out / "PAYROLL.CBL";
    writeFileLines(path, lines);
    EXPECT_EQ(cobolDiagnosticsText(path), "");
}
}  // namespace

TEST(DatabaseCallsByTarget, AProcessNamesTheMaskOfItsPcb) {
    for (const std::string target : kTargets) {
        SCOPED_TRACE(target);
        ApplWriterRun run;
        const Lines lines = run.programLines(
            hdb_run::members(hdb_run::process("INQ", "INQUIRY", "CUSTSEG"), "INQ", kTerminalAndDatabasePcb,
                             monitor(target) ? "MAIN" : "MAINBATCH"),
            hdb_run::options(target));
        EXPECT_TRUE(containsBlock(lines, {at(20, "QYZPCB-2")}));
        EXPECT_TRUE(hdb_run::holds(lines, at(8, "01  QYZPCB-2.")));
        // The terminal PCB has a mask where the address list holds it.
        EXPECT_EQ(hdb_run::holds(lines, at(8, "01  QYZPCB-1.")), !monitor(target));
        expectComplete(target, lines);
    }
}

TEST(DatabaseCallsByTarget, DkwtxmrDeclaresWhatItsCallsNameWithoutSchedulingThePsb) {
    ApplWriterRun run;
    const Lines lines = run.programLines(
        hdb_run::members(hdb_run::process("INQ", "INQUIRY", "CUSTSEG"), "INQ", kTerminalAndDatabasePcb, "MAIN"),
        hdb_run::options("DKWTXMR"));
    // The function codes come with the copybook, its binary items in the monitor's usage.
    EXPECT_TRUE(hdb_run::holds(lines, at(12, "COPY UXRRHHDB REPLACING ==COMP== BY ==COMP-5==.")));
    EXPECT_TRUE(hdb_run::holds(lines, at(12, "05  QYZPSB-ADDRESS-1 USAGE IS POINTER.")));
    EXPECT_FALSE(hdb_run::holds(lines, at(8, "QYZSCHEDULE-PSB SECTION.")));
}

TEST(DatabaseCallsByTarget, ACallOfGexthdbNamesTheMasksTheProgramDeclares) {
    using namespace call_run;
    for (const std::string target : kTargets) {
        SCOPED_TRACE(target);
        const Program p{.target = target, .appType = monitor(target) ? "MAIN" : "MAINBATCH",
                        .statements = call("GEXTHDB", {R"("'GU  '")", "2", quoted("BIGREC"), item("PAYREC", "PAYTEN")}),
                        .psbEntries = R"([{"pcbType": "TP"}, {"pcbType": "DB", "dbName": "PAYDB"}])"};
        ApplWriterRun run;
        const Lines lines = checkedProgram(run, p);
        // Every target of these calls the manager's entry itself.
        EXPECT_TRUE(containsBlock(lines, {verb("SET ADDRESS OF QYZDLPCB"), clause("TO ADDRESS OF QYZPCB-2")}));
        EXPECT_TRUE(containsBlock(lines, {verb("CALL \"CBLTHDB\" USING QYZHDB-WORK"), at(34, "QYZDLPCB"), at(34, "BIGREC"),
                                          at(34, "PAYTEN OF PAYREC")}));
    }
}
