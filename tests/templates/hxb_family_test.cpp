// The HXB managers with the echo templates: the run-level files, the compile, link-edit and run
// steps an application's use of SQL and of a PSB selects, the run job only on HXBBATCH in runs
// with applications, the transaction monitor's program and transaction entries, and the names
// of a map group's parts.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "model/application.h"
#include "model/map_group.h"
#include "services/task_set.h"
#include "templates/template_mgr.h"
#include "tests/templates/family_run.h"

namespace {
// Generates runs for the batch and the transaction monitor target and compares the written parts
// with fixed lines. A test calls run() for the target and the input members, adds further
// applications, map groups or tables by hand, and closes with run_.finish() before it reads the
// run-level parts; under library control the add alone is enough. The echo lines carry part kind,
// member and template name, so a wrong line shows directly which template was chosen. The run, its
// output folder and the symbolic parameters are shared state, which is why the looping tests empty
// the folder after each case.
class HxbFamily : public FamilyRun {
protected:
    // The application handed over as its GenAppl task hands it, with the facts a test gives.
    void addApplication(const char* member, bool sql = false, bool psb = false) {
        // The member must already be in the model through the run's input. A null here ends only
        // this helper, because ASSERT_NE returns from the function it stands in, and the calling
        // test carries on without the application.
        Gex_Appl* appl = Gex_Appl::find(member);
        ASSERT_NE(appl, nullptr);
        // An SQL row record is enough for the SQL templates of this family.
        appl->hasSQLRows_ = sql;
        appl->requiresPSB = psb;
        // The member name is in force only around the add. A set lays a new definition over older
        // ones, so one left behind would still answer when later parts are written.
        SymParm::set("QYZMBR", member);
        TemplateMgr::tm->add(appl);
        SymParm::remove("QYZMBR");
    }
    // The lines of a part that name the member.
    std::vector<std::string> linesOf(const std::string& part, const std::string& member) const {
        // The blanks on both sides make this a whole-word search: "QYZSRC APPB ZQN2VPBC USR12531
        // APPB" is found through its second word, while a name standing only at the very end of a
        // line would be missed.
        std::vector<std::string> found;
        for (const std::string& line : lines(part))
            if (line.find(" " + member + " ") != std::string::npos) found.push_back(line);
        return found;
    }
    std::vector<std::string> cobolEntry(const std::string& name, const char* type, const char* target,
                                        const char* prep) const {
        // The location line comes without an end mark, since a COBOL entry goes on for a third
        // line. The text passed as prep therefore has to bring the closing full stop itself.
        return {":part name=" + name + ".CBL type=" + type + " system=" + target + " language=HXCOBOLV2", location(),
                prep};
    }
};
}  // namespace

// The run adds its own application APPA first, and APPB comes in by hand with the facts of the
// case. Both write into the same run-level parts, so only the lines naming APPB are compared.
TEST_F(HxbFamily, BatchApplicationsGetTheStepsTheirSqlAndPsbSelect) {
    struct Case {
        const char* appType;
        bool sql;
        bool psb;
        const char* compile;
        const char* linkEdit;
        const char* runStep;
    };
    // The letters C and D name different combinations in the link-edit and compile columns.
    const Case cases[] = {
        {"MAINBATCH", true, true, "ZQN2VPBC", "ZQN2VLBD", "ZQN2VEBC"},
        {"MAINBATCH", true, false, "ZQN2VPBD", "ZQN2VLBC", "ZQN2VEBD"},
        {"MAINBATCH", false, true, "ZQN2VPBB", "ZQN2VLBB", "ZQN2VEBB"},
        {"MAINBATCH", false, false, "ZQN2VPBA", "ZQN2VLBA", "ZQN2VEBE"},
        // A called batch application runs from its own step whatever it uses.
        {"CALLEDBATCH", true, true, "ZQN2VPBC", "ZQN2VLBD", "ZQN2VEBA"},
    };
    // Traced for SQL without a PSB: compile template ZQN2VPBD, link-edit ZQN2VLBC and run step
    // ZQN2VEBD. With a PSB as well, the first two swap their last letters to ZQN2VPBC and
    // ZQN2VLBD.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.appType) + " " + c.compile);
        // The text starts with a comma because it continues the list of members in the run's
        // input. It is a named local since run() gets only a pointer to its characters.
        const std::string second = std::string(R"(, {"application": {"name": "APPB", "appType": ")") + c.appType + "\"}}";
        run({.target = "HXBBATCH", .extraMembers = second.c_str()});
        addApplication("APPB", c.sql, c.psb);
        run_.finish();
        // The compile step's ?LINK? line copies the link-edit template in its place.
        EXPECT_EQ(linesOf("RUN1.JCP", "APPB"),
                  (std::vector<std::string>{std::string("QYZSRC APPB ") + c.compile + " USR12531 APPB",
                                            std::string("QYZLED APPB ") + c.linkEdit}));
        // The run step's ?DLBL? line labels the application's serial file.
        EXPECT_EQ(linesOf("RUN1.JCX", "APPB"),
                  (std::vector<std::string>{std::string("QYZSRC APPB ") + c.runStep + " APPB",
                                            "QYZJCX APPB ZQN2VQEI PAYFILE PAY.DATA  FB 0 0"}));
        // Every case writes the same names, RUN1.JCP and RUN1.JCX, so a part left over from one
        // case could pass for the result of the next.
        std::filesystem::remove_all(out_.path());
    }
}

// The order of the lines is part of the check. The program is listed when it is added, the
// run-level parts follow at the finish, and in the control file the command part RUN1.PRP is
// recorded last.
TEST_F(HxbFamily, BatchRunWritesItsRunLevelFilesAndRecordsThem) {
    run({.target = "HXBBATCH"});
    run_.finish();
    EXPECT_EQ(lines("RUN1.PRP"),
              (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPPV", "QYZSRC APPA ZQN2OPCA", "QYZJCX RUN1 ZQN2OPCA",
                                        "QYZPCF RUN1 ZQN2OPCA", "QYZJCP RUN1 ZQN2OPCA"}));
    EXPECT_EQ(lines("RUN1.JCP"), (std::vector<std::string>{"JOB RUN1 ZQN2VJOB", "QYZSRC APPA ZQN2VPBA USR12531 APPA",
                                                          "QYZLED APPA ZQN2VLBA", "ZQN2VPEJ HXBBATCH"}));
    EXPECT_EQ(lines("RUN1.JCX"), (std::vector<std::string>{"QYZSRC APPA ZQN2VEBE APPA",
                                                          "QYZJCX APPA ZQN2VQEI PAYFILE PAY.DATA  FB 0 0"}));
    // A batch target gives txmrprep=N; the same kind of entry under HXBTXMR has Y.
    std::vector<std::string> pcf = cobolEntry("APPA", "MAINAPPL", "HXBBATCH", " txmrprep=N  sqlprep=N dbcsprep=N.");
    append(pcf, entry(":part name=RUN1.JCX type=RUNJCL system=HXBBATCH"));
    append(pcf, entry(":part name=RUN1.JCP type=PREPJCL system=HXBBATCH"));
    append(pcf, entry(":part name=RUN1.PRP type=PREPREXX system=HXBBATCH"));
    EXPECT_EQ(pcfEntries("RUN1.PCF"), pcf);
    expectNoPasswordIn();
}

TEST_F(HxbFamily, BatchRunWithoutApplicationsHasNoRunJobAndCompilesTheBatchFormOfTheMappingProgram) {
    run({.target = "HXBBATCH", .generate = false, .extraMembers = kGroupAndTable});
    // The batch target has no format module: a group of terminal maps alone adds nothing.
    addGroup(true, false);
    // Only this second add, which asks for the mapping program too, leads to a compile step, here
    // under the name G1P1.
    addGroup(true, true);
    addTable();
    run_.finish();
    // No application was added, with generate off and none by hand, so there is nothing to run and
    // the run job is not even created.
    EXPECT_FALSE(exists("RUN1.JCX"));
    // A table's step comes after its entry, when QYZCOBOLTYPE is gone again; a mapping
    // program's sees it.
    EXPECT_EQ(lines("RUN1.JCP"), (std::vector<std::string>{"JOB RUN1 ZQN2VJOB", "QYZSRC G1P1 ZQN2VTCL MAPGROUP",
                                                          "QYZSRC T1 ZQN2VTCL ", "ZQN2VPEJ HXBBATCH"}));
    EXPECT_EQ(lines("RUN1.PRP"), (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPPV", "QYZSRC G1P1 ZQN2OPCA",
                                                          "QYZSRC T1 ZQN2OPCA", "QYZPCF RUN1 ZQN2OPCA",
                                                          "QYZJCP RUN1 ZQN2OPCA"}));
    std::vector<std::string> pcf = cobolEntry("G1P1", "MAPGROUP", "HXBBATCH", " txmrprep=N  sqlprep=N dbcsprep=N.");
    // On this target a table is a COBOL program: its part is T1.CBL, with a compile step of its
    // own and a three-line entry of type TABLE.
    append(pcf, cobolEntry("T1", "TABLE", "HXBBATCH", " txmrprep=N  sqlprep=N dbcsprep=N."));
    append(pcf, entry(":part name=RUN1.JCP type=PREPJCL system=HXBBATCH"));
    append(pcf, entry(":part name=RUN1.PRP type=PREPREXX system=HXBBATCH"));
    EXPECT_EQ(pcfEntries("RUN1.PCF"), pcf);
}

TEST_F(HxbFamily, TransactionRunHasNoRunJobAndAMainApplicationGetsOneTransactionPartWithTwoEntries) {
    // A member of two letters makes the padding visible, and the second code TRN2 asks for another
    // transaction entry.
    run({.target = "HXBTXMR", .member = "AB", .appType = "MAIN",
         .extraControl = R"(, "txmrEntries": "RDO", "applTransID2": "TRN2")"});
    // The application's code, its name blank-padded to four, stays defined after the add.
    EXPECT_EQ(SymParm::getValue("QYZTRAN"), "AB  ");
    run_.finish();
    EXPECT_FALSE(exists("RUN1.JCX"));
    EXPECT_EQ(lines("AB.PPT"), std::vector<std::string>{"QYZPPT AB ZQN2VCPC"});
    // Both codes go into one part, first the application's own, padded to four, then the second.
    // The control file therefore lists AB.PCT once, not once per code.
    EXPECT_EQ(lines("AB.PCT"), (std::vector<std::string>{"QYZPCT AB ZQN2VCCR [AB  ]", "QYZPCT AB ZQN2VCCR [TRN2]"}));
    EXPECT_EQ(lines("RUN1.JCP"), (std::vector<std::string>{"JOB RUN1 ZQN2VJOB", "QYZSRC AB ZQN2VPCA USR12531 AB",
                                                          "QYZLED AB ZQN2VLCA", "ZQN2VPEJ HXBTXMR"}));
    EXPECT_EQ(lines("RUN1.PRP"),
              (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPPV", "QYZSRC AB ZQN2OPCA", "QYZPPT AB ZQN2OPCA",
                                        "QYZPCT AB ZQN2OPCA", "QYZPCF RUN1 ZQN2OPCA", "QYZJCP RUN1 ZQN2OPCA"}));
    std::vector<std::string> pcf = {":part name=AB.CBL type=MAINAPPL system=HXBTXMR language=HXCOBOLV2", location(),
                                    " txmrprep=Y  sqlprep=N dbcsprep=N."};
    append(pcf, entry(":part name=AB.PPT type=PPT system=HXBTXMR"));
    append(pcf, entry(":part name=AB.PCT type=PCT system=HXBTXMR"));
    append(pcf, entry(":part name=RUN1.JCP type=PREPJCL system=HXBTXMR"));
    append(pcf, entry(":part name=RUN1.PRP type=PREPREXX system=HXBTXMR"));
    EXPECT_EQ(pcfEntries("RUN1.PCF"), pcf);
}

// APPA stays out because generate is off, so the parts looked at come from the hand-added APPB
// alone.
TEST_F(HxbFamily, TransactionEntriesFollowTheApplicationsKindAndTheOptions) {
    struct Case {
        const char* appType;
        const char* entries;
        const char* transId2;
        std::vector<std::string> ppt;  // empty: no part
        std::vector<std::string> pct;
    };
    // The option picks the template: RDO gives ZQN2VCPC and MACRO gives ZQN2VCPA for the program
    // entry. NONE suppresses both parts, even for a main application with a second code.
    const Case cases[] = {
        // A called application gets its program entry and no transaction entry...
        {"CALLED", "RDO", "", {"QYZPPT APPB ZQN2VCPC"}, {}},
        // ... unless a second code is given: then one entry.
        {"CALLED", "MACRO", "TRN2", {"QYZPPT APPB ZQN2VCPA"}, {"QYZPCT APPB ZQN2VCCM [TRN2]"}},
        {"MAIN", "NONE", "TRN2", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.appType) + " " + c.entries + " " + c.transId2);
        const std::string control = std::string(R"(, "txmrEntries": ")") + c.entries + R"(", "applTransID2": ")" +
                                    c.transId2 + "\"";
        const std::string second = std::string(R"(, {"application": {"name": "APPB", "appType": ")") + c.appType + "\"}}";
        run({.target = "HXBTXMR", .appType = "MAIN", .extraControl = control.c_str(), .generate = false,
             .extraMembers = second.c_str()});
        addApplication("APPB");
        run_.finish();
        // A missing part is turned into an empty list, the form in which the cases state that no
        // part is expected, so the reader is not called for a file that does not exist.
        EXPECT_EQ(exists("APPB.PPT") ? lines("APPB.PPT") : std::vector<std::string>{}, c.ppt);
        EXPECT_EQ(exists("APPB.PCT") ? lines("APPB.PCT") : std::vector<std::string>{}, c.pct);
        std::filesystem::remove_all(out_.path());
    }
}

// Two applications with different needs share one run. SQL alone gives APPA the link-edit template
// ZQN2VLCC, a PSB alone gives APPB ZQN2VLCB; a choice carried over from APPA would show up in the
// second QYZLED line.
TEST_F(HxbFamily, EachTransactionApplicationStartsFromItsOwnDefaultLinkEditTemplate) {
    run({.target = "HXBTXMR", .appType = "MAIN", .generate = false,
         .extraMembers = R"(, {"application": {"name": "APPB", "appType": "MAIN"}})"});
    addApplication("APPA", true, false);
    addApplication("APPB", false, true);
    run_.finish();
    EXPECT_EQ(lines("RUN1.JCP"), (std::vector<std::string>{"JOB RUN1 ZQN2VJOB", "QYZSRC APPA ZQN2VPCB USR12531 APPA",
                                                          "QYZLED APPA ZQN2VLCC", "QYZSRC APPB ZQN2VPCA USR12531 APPB",
                                                          "QYZLED APPB ZQN2VLCB", "ZQN2VPEJ HXBTXMR"}));
}

TEST_F(HxbFamily, WithNationalLanguageTheFormatModuleTakesThe4glNameAndTheProgramTheGeneratedName) {
    run({.target = "HXBTXMR", .appType = "MAIN", .extraControl = R"(, "txmrEntries": "MACRO")", .generate = false,
         .extraMembers = kGroupAndTable});
    taskSet.isNLSEnabled = true;
    // The generated name is made different from G1 so that the two naming rules can be told apart:
    // the format module must come out as G1FM and the mapping program as G1GEN. It has to be in
    // place before the group is added.
    Gex_MapGroup::find("G1")->genName_ = "G1GEN";
    addGroup(true, true);
    addTable();
    run_.finish();
    EXPECT_EQ(lines("RUN1.JCP"),
              (std::vector<std::string>{"JOB RUN1 ZQN2VJOB", "QYZFMT G1FM ZQN2ZVFM", "QYZSRC G1GEN ZQN2VTCL MAPGROUP",
                                        "QYZSRC T1 ZQN2VTCL ", "ZQN2VPEJ HXBTXMR"}));
    // The format module has a program entry too, but from its own template, ZQN2VCPB, where the
    // mapping program and the table use ZQN2VCPA.
    EXPECT_EQ(lines("G1FM.PPT"), std::vector<std::string>{"QYZPPT G1FM ZQN2VCPB"});
    EXPECT_EQ(lines("G1GEN.PPT"), std::vector<std::string>{"QYZPPT G1GEN ZQN2VCPA"});
    EXPECT_EQ(lines("T1.PPT"), std::vector<std::string>{"QYZPPT T1 ZQN2VCPA"});
    // Each part's program entry is recorded directly after the part itself, before the next part
    // begins; the two run-level parts close the list.
    std::vector<std::string> pcf = entry(":part name=G1FM.FMT type=MAPFM system=HXBTXMR");
    append(pcf, entry(":part name=G1FM.PPT type=PPT system=HXBTXMR"));
    append(pcf, cobolEntry("G1GEN", "MAPGROUP", "HXBTXMR", " txmrprep=Y  sqlprep=N dbcsprep=N."));
    append(pcf, entry(":part name=G1GEN.PPT type=PPT system=HXBTXMR"));
    append(pcf, cobolEntry("T1", "TABLE", "HXBTXMR", " txmrprep=Y  sqlprep=N dbcsprep=N."));
    append(pcf, entry(":part name=T1.PPT type=PPT system=HXBTXMR"));
    append(pcf, entry(":part name=RUN1.JCP type=PREPJCL system=HXBTXMR"));
    append(pcf, entry(":part name=RUN1.PRP type=PREPREXX system=HXBTXMR"));
    EXPECT_EQ(pcfEntries("RUN1.PCF"), pcf);
}

TEST_F(HxbFamily, LibraryControlRecordsEachMembersPartsAndTheRunLevelFiles) {
    run({.target = "HXBBATCH", .extraControl = R"(, "partsTable": true)", .generate = false,
         .extraMembers = kGroupAndTable});
    addTable();
    // finish() is not called: the add of the table has already recorded its part and the run-level
    // files. Five rows are asked for although four are expected, so that the blank fifth row shows
    // that nothing more was recorded.
    EXPECT_EQ(partsTableRows(5), (std::vector<std::string>{"T1.CBL       1 5", "RUN1.PCF     1 5", "RUN1.PRP     1 5",
                                                           "RUN1.JCP     1 5", " 0 0"}));
}
