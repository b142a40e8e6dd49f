// A Define request with one member of each of the nine kinds, run through zqngen with the whole
// run traced at the highest level: every model class that dumps itself writes its heading.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"


using DefineAllMembers = ZqngenTest;

TEST_F(DefineAllMembers, EveryMemberKindIsDefinedAndEveryDumpHeadingWritten) {
    ZqngenResult result = runZqngen(dir, "--trace -o '" + (dir / "out") + "' '" + e2eDefinition("define_all_members.json") + "'");
    EXPECT_EQ(result.status, 0) << result.err;
    // The one message: the global item CODE, a COBOL reserved word, gets an alias (message 56).
    EXPECT_NE(result.err.find("0056"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("QYZI-CODE"), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    const std::string trace = fileText(dir / "out/ALLKINDS.trc");
    for (const char* kind : {"Appl", "Item", "Map", "MapGroup", "Process", "PSB", "Record", "StmtGrp", "Table"})
        EXPECT_EQ(countOf(trace, std::string("<CLTSK-HA>Defined ") + kind + " member"), 1) << kind << "\n" << trace;

    // The heading of every class with a dump, and the number of objects of that class the
    // definition makes (0: at least one; item cores and table items come with other objects too).
    const struct { const char* heading; int count; } headings[] = {
        {"<MBAPL-A0>========Gex_Appl.dump()========", 1},
        {"<MBICO-A0>========Gex_ItemCore::dump()========", 0},
        {"<MBMAP-A0>========Gex_Map::dump()========", 1},
        {"<MBMVR-A0>========Gex_MapVariable::dump()========", 2},
        {"<MBMGR-A0>========Gex_MapGroup::dump()========", 1},
        {"<MBREC-A0>========Gex_Record::dump()========", 1},
        {"<MBRIT-A0>========Gex_RecordItem::dump()========", 2},
        {"<MBRTI-A0>========Gex_RecordTableItem::dump()========", 0},
        {"<MBTBM-A3>========Gex_Table::dump()========", 1},
        {"<MBSTG-A2>========Gex_StmtGrp::dump()========", 1},
        {"<MBPRC-A0>========Gex_Process::dump()========", 1},
        {"<MBPSB-A0>========Gex_Psb::dump()========", 1},
        {"<MBPSB-A0>========Gex_Pcb::dump()========", 2},
        {"<MBPSB-A0>========Gex_Segment::dump()========", 1},
    };
    for (const auto& heading : headings) {
        if (heading.count == 0)
            EXPECT_GE(countOf(trace, heading.heading), 1) << heading.heading << "\n" << trace;
        else
            EXPECT_EQ(countOf(trace, heading.heading), heading.count) << heading.heading << "\n" << trace;
    }

    // Values of the map members as the definition gives them.
    const char* const lines[] = {
        "<MBAPL-A0>firstMapName(CUSTMAP)",
        "<MBAPL-A0>mapGroupName(CUSTGP)",
        "<MBMAP-A0>grpName(CUSTGP)",
        "<MBMAP-A0>helpKey(1)",
        "<MBMAP-A0>sizeRows(24)",
        "<MBMAP-A0>sizeCols(80)",
        "<MBMAP-A0>myMod.date(1998-02-01)",
        "<MBMVR-A0>minValue(1)",
        "<MBMVR-A0>maxValue(999999)",
        "<MBMVR-A0>justify(2)",
        "<MBMVR-A0>reqValidInput(1)",
        "<MBMGR-A0>myMod.time(07.08.09)",
    };
    for (const char* line : lines) EXPECT_EQ(countOf(trace, line), 1) << line << "\n" << trace;
}
