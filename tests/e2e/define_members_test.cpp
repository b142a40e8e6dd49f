// A Define request with one member of each kind the model builds from records, tables,
// statement groups, processes and PSBs, run through zqngen with the whole run traced.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"


using DefineMembers = ZqngenTest;

TEST_F(DefineMembers, EveryMemberKindIsDefinedAndDumped) {
    ZqngenResult result = runZqngen(dir, "--trace -o '" + (dir / "out") + "' '" + e2eDefinition("define_members.json") + "'");
    EXPECT_EQ(result.status, 0) << result.err;
    // The one message: the global item CODE, a COBOL reserved word, gets an alias (message 56).
    EXPECT_NE(result.err.find("0056"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("QYZI-CODE"), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    const std::string trace = fileText(dir / "out/MEMBERS.trc");
    for (const char* kind : {"Item", "Record", "Table", "StmtGrp", "Process", "PSB"})
        EXPECT_EQ(countOf(trace, std::string("<CLTSK-HA>Defined ") + kind + " member"), 1) << kind << "\n" << trace;

    const char* const lines[] = {
        "<MBREC-A0>========Gex_Record::dump()========",
        "<MBREC-A0>myMod.date(1998-02-01)",
        "<MBREC-A0>fileName(CUSTFILE)",
        "<MBREC-A0>keyItemName(CUSTNO)",
        "<MBTBM-A3>========Gex_Table::dump()========",
        "<MBTBM-A3>tableType(1)",
        "<MBTBM-A3>numberOfRows(2)",
        "<MBSTG-A2>========Gex_StmtGrp::dump()========",
        "<MBSTG-A2>description(Input checks)",
        "<MBPRC-A0>========Gex_Process::dump()========",
        "<MBPRC-A0>hasHDBCall(1)",
        "<MBPRC-A0>hasSSA(1)",
        "<MBPRC-A0>procOption(7)",
        "<MBPRC-A0>procObjectName(CUSTREC)",
        "<MBPRC-A0>psbName(CUSTPSB)",
        "<MBPRC-A0>numberOfSSAs(1)",
        "<MBPSB-A0>========Gex_Psb::dump()========",
        "<MBPSB-A0>numberOfPCBs(2)",
        "<MBPSB-A0>segment(CUSTSEG)",
    };
    for (const char* line : lines) EXPECT_EQ(countOf(trace, line), 1) << line << "\n" << trace;
    // Two record items and one table column are dumped as they are built.
    EXPECT_EQ(countOf(trace, "<MBRIT-A0>========Gex_RecordItem::dump()========"), 2);
    EXPECT_EQ(countOf(trace, "<MBPSB-A0>========Gex_Pcb::dump()========"), 2);
}

TEST_F(DefineMembers, ABadStatementTreeStopsBeforeTheRun) {
    std::ofstream(dir / "bad.json") << R"({"tasks": [{"control": {"genOut": "out", "mbrName": "BAD"}},
        {"define": {"members": [{"process": {"name": "P",
            "statements": [{"perform": {"name": "G"}}, {"goto": {"target": "L"}}]}}]}}]})";
    ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "bad.json") + "'");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("tasks[1].define.members[0].process.statements[1].goto: unknown node kind"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}
