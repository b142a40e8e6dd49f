// The ZV managers with the echo templates: the run-level files, the preparation steps and
// link-edit parts of applications, map groups and tables, the run job only in runs that
// generate an application, and the names of a map group's parts.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "model/application.h"
#include "model/map_group.h"
#include "services/task_set.h"
#include "templates/template_mgr.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/templates/family_run.h"

using ZvFamily = FamilyRun;

// Covers a whole ZVBATCH run, in which the application, the map group and the table are all
// prepared. The vectors are compared with their order, so a change in the order of writing fails
// the test as surely as a missing line.
TEST_F(ZvFamily, BatchRunPreparesItsApplicationMappingProgramAndTable) {
    run({.target = "ZVBATCH", .extraMembers = kGroupAndTable});
    // The batch target writes the batch-file form of the mapping program and no format module.
    addGroup(true, true);
    addTable();
    run_.finish();

    // The link part of G1P1 and T1 stands before its source here, but APPA's source comes first.
    // The run-level parts close the list.
    EXPECT_EQ(lines("RUN1.PRP"),
              (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPPC", "QYZSRC APPA ZQN2OPCA", "QYZLNK APPA ZQN2OPCA",
                                        "QYZLNK G1P1 ZQN2OPCA", "QYZSRC G1P1 ZQN2OPCA", "QYZLNK T1 ZQN2OPCA",
                                        "QYZSRC T1 ZQN2OPCA", "QYZRXX RUN1 ZQN2OPCA", "QYZPCF RUN1 ZQN2OPCA",
                                        "QYZRXP RUN1 ZQN2OPCA"}));
    // Only sources get a line between the heading and the closing line, which names the target;
    // the link-edit parts have none.
    EXPECT_EQ(lines("RUN1.RXP"), (std::vector<std::string>{"QYZRXP RUN1 ZQN2CPXP", "QYZSRC APPA ZQN2CPXC",
                                                          "QYZSRC G1P1 ZQN2CPXC", "QYZSRC T1 ZQN2CPXC",
                                                          "ZQN2CPXF ZVBATCH"}));
    // The run job holds lines for the application and its file only, none for G1P1 or T1.
    EXPECT_EQ(lines("RUN1.RXX"), (std::vector<std::string>{"QYZSRC APPA ZQN2CERB UXRRMAIN",
                                                          "QYZRXX APPA ZQN2CKXI PAYFILE PAY.DATA FB 0 0"}));
    // Only the application's link edit carries a procedure name, here USR1 followed by four
    // digits; those of G1P1 and T1 end after the template's name.
    EXPECT_EQ(lines("APPA.LNK"), std::vector<std::string>{"QYZLED APPA ZQN2CLKC USR12531"});
    EXPECT_EQ(lines("G1P1.LNK"), std::vector<std::string>{"QYZLED G1P1 ZQN2CLKB"});
    EXPECT_EQ(lines("T1.LNK"), std::vector<std::string>{"QYZLED T1 ZQN2CLKB"});
    EXPECT_FALSE(exists("G1FM.LNK"));

    // The entries are built in the order the file must hold them. A COBOL source takes three lines
    // with its language and preparation flags, so it is spelled out, while the other parts go
    // through entry().
    std::vector<std::string> pcf = {":part name=APPA.CBL type=MAINAPPL system=ZVBATCH language=COBOLK", location(),
                                    " txmrprep=N  sqlprep=N dbcsprep=N."};
    append(pcf, entry(":part name=APPA.LNK type=PREPLNK system=ZVBATCH"));
    append(pcf, entry(":part name=G1P1.LNK type=PREPLNK system=ZVBATCH"));
    append(pcf, {":part name=G1P1.CBL type=MAPGROUP system=ZVBATCH language=COBOLK", location(),
                 " txmrprep=N  sqlprep=N dbcsprep=N."});
    // T1's source precedes its link part here, the reverse of G1P1 above and of T1's own lines in
    // RUN1.PRP.
    append(pcf, {":part name=T1.CBL type=TABLE system=ZVBATCH language=COBOLK", location(),
                 " txmrprep=N  sqlprep=N dbcsprep=N."});
    append(pcf, entry(":part name=T1.LNK type=PREPLNK system=ZVBATCH"));
    append(pcf, entry(":part name=RUN1.RXX type=RUNREXX system=ZVBATCH"));
    append(pcf, entry(":part name=RUN1.RXP type=PREPRXP system=ZVBATCH"));
    append(pcf, entry(":part name=RUN1.PRP type=PREPREXX system=ZVBATCH"));
    EXPECT_EQ(pcfEntries("RUN1.PCF"), pcf);
    expectNoPasswordIn();
}

TEST_F(ZvFamily, TerminalTargetGetsTheFormatModuleAndNoRunJobWithoutAnApplication) {
    run({.target = "ZVDTL", .generate = false, .extraMembers = kGroupAndTable});
    // With false as the second argument no mapping program is expected, only the format module
    // G1FM. The table is defined but not added, so no T1 part may appear either.
    addGroup(true, false);
    run_.finish();
    EXPECT_FALSE(exists("RUN1.RXX"));
    EXPECT_EQ(lines("RUN1.RXP"),
              (std::vector<std::string>{"QYZRXP RUN1 ZQN2CPXP", "QYZFMT G1FM ZQN2CPXC", "ZQN2CPXF ZVDTL"}));
    EXPECT_EQ(lines("G1FM.LNK"), std::vector<std::string>{"QYZLED G1FM ZQN2CLKA"});
    std::vector<std::string> pcf = entry(":part name=G1FM.LNK type=PREPLNK system=ZVDTL");
    append(pcf, entry(":part name=G1FM.FMT type=MAPFM system=ZVDTL"));
    append(pcf, entry(":part name=RUN1.RXP type=PREPRXP system=ZVDTL"));
    append(pcf, entry(":part name=RUN1.PRP type=PREPREXX system=ZVDTL"));
    EXPECT_EQ(pcfEntries("RUN1.PCF"), pcf);
}

TEST_F(ZvFamily, AnApplicationsOverrideServesItAloneAndTheProcedureNameFollowsUserAndTime) {
    TempDir overrides;
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before run() is given the folder.
    std::ofstream(overrides / "APPA.LED") << "%QYZPTYPE% %QYZMBR% own link edit %QYZTPROC%\n";
    const std::string extra = R"(, "userLinkEditFileName": ")" + overrides.path() + "\"";
    run({.target = "ZVDTL", .extraControl = extra.c_str(), .generate = false,
         .extraMembers = R"(, {"application": {"name": "APPB", "appType": "CALLED"}}, {"table": {"name": "T1"}})"});
    // The user and time are set after run() and before the first add(), since the expected
    // procedure name comes from them: AB filled with Z to four characters, then minutes 34 and
    // seconds 56, gives ABZZ3456. The hour is not in it.
    SymParm::set("QYZUSRID", "AB");
    taskSet.genTime = "12:34:56";
    Gex_Appl::find("APPB")->hasSQLProcess = true;
    // With generate off, the test adds both applications itself. QYZMBR must name the member
    // during its add(), as the override's text takes it from there, and is removed so that it does
    // not reach the table.
    for (const char* member : {"APPA", "APPB"}) {
        SymParm::set("QYZMBR", member);
        TemplateMgr::tm->add(Gex_Appl::find(member));
        SymParm::remove("QYZMBR");
    }
    addTable();
    run_.finish();
    EXPECT_EQ(lines("APPA.LNK"), std::vector<std::string>{"QYZLED APPA own link edit ABZZ3456"});
    EXPECT_EQ(lines("APPB.LNK"), std::vector<std::string>{"QYZLED APPB ZQN2CLKD ABZZ3456"});
    EXPECT_EQ(lines("T1.LNK"), std::vector<std::string>{"QYZLED T1 ZQN2CLKB"});
}

// The mapping program is prepared under the name its writer gives it: the generated name under
// national language support, else the 4GL name.
TEST_F(ZvFamily, WithNationalLanguageTheGroupsPartsTakeIts4glNameAndTheProgramTheNameItIsWrittenUnder) {
    struct Case {
        bool nls;
        const char* formatModule;
        const char* program;
    };
    // The two names cross over: with national language support the format module is G1 plus FM and
    // the program G1GEN; without it they are G1GENFM and G1.
    for (const Case& c : {Case{true, "G1FM", "G1GEN"}, Case{false, "G1GENFM", "G1"}}) {
        SCOPED_TRACE(c.nls);
        run({.target = "ZVDTL", .generate = false, .extraMembers = kGroupAndTable});
        taskSet.isNLSEnabled = c.nls;
        Gex_MapGroup::find("G1")->genName_ = "G1GEN";
        addGroup(true, true);
        run_.finish();
        EXPECT_EQ(lines("RUN1.RXP"), (std::vector<std::string>{"QYZRXP RUN1 ZQN2CPXP",
                                                              std::string("QYZFMT ") + c.formatModule + " ZQN2CPXC",
                                                              std::string("QYZSRC ") + c.program + " ZQN2CPXC",
                                                              "ZQN2CPXF ZVDTL"}));
        // Empties the output so that the second case cannot read lines left by the first.
        std::filesystem::remove_all(out_.path());
    }
}

TEST_F(ZvFamily, LibraryControlRecordsTheTablesPartsAndTheRunLevelFiles) {
    run({.target = "ZVDTL", .extraControl = R"(, "partsTable": true)", .generate = false,
         .extraMembers = kGroupAndTable});
    addTable();
    // Six rows are asked for: five parts and the row after them, whose blank name and zeros show
    // that nothing more was recorded. There is no run job, as no application is generated.
    EXPECT_EQ(partsTableRows(6), (std::vector<std::string>{"T1.LNK       1 5", "T1.CBL       1 5", "RUN1.PCF     1 5",
                                                           "RUN1.PRP     1 5", "RUN1.RXP     1 5", " 0 0"}));
}
