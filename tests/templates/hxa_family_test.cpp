// Whole runs (Control, Define, GenAppl) on the HXA family with the echo templates: the
// run-level and member files, the order of the templates in each, the parts control file and,
// under library control, the caller's parts table.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "model/application.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/task_set.h"
#include "templates/template_families.h"
#include "templates/template_mgr.h"
#include "tests/support/task_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/templates/family_run.h"
#include "tests/templates/template_run.h"

namespace {
using Definition = FamilyDefinition;

// Compares the files of complete runs. Each echo template writes its part type, member and own
// name, so an expected line such as QYZSRC APPA ZQN2MPBA shows which template was used, for which
// part and in which order.
class HxaFamily : public FamilyRun {
protected:
    // The header of RUN1.PCF: the user, the preparation parameters but the passwords (newest
    // first), the caller's parameters.
    std::vector<std::string> header(const char* env) const {
        // The order is part of the check. Only the environment varies between the tests; date,
        // time, user and host are fixed texts that have to agree with what run() sets up.
        return {":userid=\"USR1\".",
                ":symparm symbol=QYZTRANSFERTYPE value=\"\".",
                ":symparm symbol=QYZPREPSENDCMDDBCS value=\"\".",
                ":symparm symbol=QYZPREPFTPCMDSBCS value=\"\".",
                ":symparm symbol=QYZPREPFTPCMDDBCS value=\"\".",
                ":symparm symbol=QYZPREPDESTACCOUNT value=\"\".",
                ":symparm symbol=QYZPREPSESSION value=\"\".",
                ":symparm symbol=QYZPREPDESTDIR value=\".\".",
                ":symparm symbol=QYZPREPDESTUID value=\"\".",
                ":symparm symbol=QYZPREPDESTHOST value=\"host1\".",
                ":symparm symbol=QYZPREPDBUSER value=\"PAYUSR\".",
                ":symparm symbol=QYZPREPSQLDB value=\"PAYDB\".",
                ":symparm symbol=QYZGTIME value=\"10.25.31\".",
                ":symparm symbol=QYZGDATE value=\"2026-12-12\".",
                ":symparm symbol=QYZUSRID value=\"USR1\".",
                std::string(":symparm symbol=QYZENV value=\"") + env + "\"."};
    }
    // The manager as a run with a GenAppl task has it: the run job is open on the batch targets
    // (the adds below are called without generating a program first).
    void openRunJobAsForAGeneration(const char* target) {
        const std::string t = target;
        // The other targets have no run job. Opening the stream for them would create the file
        // whose absence the tests check.
        if (t != "JRW" && t != "HXABATCH" && t != "QDBBMP") return;
        // Must follow run(), which sets up the manager; the cast throws if that manager is not of
        // this family.
        auto& manager = dynamic_cast<HXA_TemplateMgr&>(*TemplateMgr::tm);
        // Flag and stream belong together: they stand in for what a generation would have done
        // before the add.
        manager._doExecFlag = true;
        // JRW writes its run job as RUN1.CLX, the two batch targets as RUN1.JCX.
        manager.jcxStream.open(AString(out_ / (t == "JRW" ? "RUN1.CLX" : "RUN1.JCX")));
    }
};
}  // namespace

TEST_F(HxaFamily, BatchApplicationGetsPreparationAndRunSteps) {
    run({});
    // The files are compared after finish(), because the run-level parts control entries and the
    // closing lines of the command file belong to the end of the run.
    run_.finish();
    // The command file opens with its own template, then announces the member and last the
    // run-level files, with the preparation job at the end.
    EXPECT_EQ(lines("RUN1.PRP"), (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPPM", "QYZSRC APPA ZQN2OPCA",
                                                          "QYZJCX RUN1 ZQN2OPCA", "QYZPCF RUN1 ZQN2OPCA",
                                                          "QYZJCP RUN1 ZQN2OPCA"}));
    EXPECT_EQ(lines("RUN1.JCP"),
              (std::vector<std::string>{"JOB RUN1 ZQN2MJOB", "QYZSRC APPA ZQN2MPBA USR12531 UXRRMAIN"}));
    EXPECT_EQ(lines("RUN1.JCX"), (std::vector<std::string>{"QYZSRC APPA ZQN2MEBE UXRRMAIN",
                                                          "QYZJCX APPA ZQN2MSDI PAYFILE PAY.DATA FB 0 0"}));
    // The expected file is built in writing order: header, the program with its language and
    // preparation flags, then the run-level parts. Run job, preparation job and command file come
    // in the reverse of the order in which one might use them.
    std::vector<std::string> pcf = header("HXABATCH");
    append(pcf, {":part name=APPA.CBL type=MAINAPPL system=HXABATCH language=COBOLK", location(),
                 " txmrprep=N  sqlprep=N dbcsprep=N."});
    append(pcf, entry(":part name=RUN1.JCX type=RUNJCL system=HXABATCH"));
    append(pcf, entry(":part name=RUN1.JCP type=PREPJCL system=HXABATCH"));
    append(pcf, entry(":part name=RUN1.PRP type=PREPREXX system=HXABATCH"));
    EXPECT_EQ(lines("RUN1.PCF"), pcf);
    expectNoPasswordIn();
}

TEST_F(HxaFamily, TransactionProgramGetsItsTableEntriesAndNoRunJob) {
    run({.target = "HXATXMR", .member = "ORDENTRY", .appType = "MAIN",
         .extraControl = R"(, "txmrEntries": "RDO", "applTransID2": "TR02")"});
    // Here too the run must be finished before its files are read.
    run_.finish();
    // Program and transaction entries are announced after the source and before the run-level
    // files.
    EXPECT_EQ(lines("RUN1.PRP"),
              (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPPM", "QYZSRC ORDENTRY ZQN2OPCA", "QYZPPT ORDENTRY ZQN2OPCA",
                                        "QYZPCT ORDENTRY ZQN2OPCA", "QYZPCF RUN1 ZQN2OPCA", "QYZJCP RUN1 ZQN2OPCA"}));
    EXPECT_EQ(lines("RUN1.JCP"),
              (std::vector<std::string>{"JOB RUN1 ZQN2MJOB", "QYZSRC ORDENTRY ZQN2MPCB USR12531 ORDENTRY"}));
    // A transaction program is not started by a batch job, so no run job may be left behind, not
    // even an empty one.
    EXPECT_FALSE(std::filesystem::exists(out_ / "RUN1.JCX"));
    EXPECT_EQ(lines("ORDENTRY.PPT"), std::vector<std::string>{"QYZPPT ORDENTRY ZQN2MCPC"});
    // The first transaction takes the first four characters of the member's name, ORDENTRY giving
    // ORDE, as no applTransID is set. The second comes from applTransID2.
    EXPECT_EQ(lines("ORDENTRY.PCT"),
              (std::vector<std::string>{"QYZPCT ORDENTRY ZQN2MCCR ORDE", "QYZPCT ORDENTRY ZQN2MCCR TR02"}));
    std::vector<std::string> pcf = header("HXATXMR");
    append(pcf, {":part name=ORDENTRY.CBL type=MAINAPPL system=HXATXMR language=COBOLK", location(),
                 " txmrprep=Y  sqlprep=N dbcsprep=N."});
    append(pcf, entry(":part name=ORDENTRY.PPT type=PPT system=HXATXMR"));
    append(pcf, entry(":part name=ORDENTRY.PCT type=PCT system=HXATXMR"));
    append(pcf, entry(":part name=RUN1.JCP type=PREPJCL system=HXATXMR"));
    append(pcf, entry(":part name=RUN1.PRP type=PREPREXX system=HXATXMR"));
    EXPECT_EQ(lines("RUN1.PCF"), pcf);
    expectNoPasswordIn();
}

TEST_F(HxaFamily, LibraryControlRecordsEveryPartInTheCallersTable) {
    struct Case {
        const char* extraControl;
        std::vector<std::string> rows;
    };
    // Without the link-edit step of the preparation the control parts, objects and the
    // preparation job take the types 9, 10 and 13.
    const Case cases[] = {
        {R"(, "partsTable": true)",
         {"APPA.CBL     1 5", "APPA.OBJ     2 2", "APPA.LNK     1 5", "RUN1.PCF     1 1", "RUN1.RXP     1 5",
          "RUN1.JCX     1 5", " 0 0"}},
        {R"(, "partsTable": true, "noPrepLink": true)",
         {"APPA.CBL     1 5", "APPA.OBJ     2 10", "APPA.LNK     1 9", "RUN1.PCF     1 1", "RUN1.RXP     1 13",
          "RUN1.JCX     1 9", " 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extraControl);
        run({.extraControl = c.extraControl});
        const std::vector<std::string> rows = partsTableRows(7);
        EXPECT_EQ(rows, c.rows);
        // One RXP file replaces the command file and the preparation job, which is why neither of
        // those may exist below.
        EXPECT_EQ(lines("RUN1.RXP"),
                  (std::vector<std::string>{"QYZRXP RUN1 ZQN2MPXP", "QYZSRC APPA ZQN2MPXC", "QYZJCX RUN1 ZQN2MPXC",
                                            "QYZRXP RUN1 ZQN2MPXF", "QYZRXP RUN1 ZQN2MPXS"}));
        EXPECT_EQ(lines("APPA.LNK"), std::vector<std::string>{"QYZLED APPA ZQN2MLKC"});
        EXPECT_FALSE(std::filesystem::exists(out_ / "RUN1.PRP"));
        EXPECT_FALSE(std::filesystem::exists(out_ / "RUN1.JCP"));
        // The member's own parts control file, written by the add's close.
        std::vector<std::string> pcf = lines("RUN1.PCF");
        // Must stop the test if it fails, since stepping back nine entries in a shorter vector is
        // undefined.
        ASSERT_GE(pcf.size(), 9u);
        // Skips the header and compares the member's entries: three lines for the program and two
        // for each of the three other parts, 3 + 3 * 2 = 9.
        const std::vector<std::string> entries(pcf.end() - 9, pcf.end());
        EXPECT_EQ(entries, (std::vector<std::string>{
                               ":part name=APPA.CBL type=MAINAPPL system=HXABATCH language=COBOLK", location(),
                               " txmrprep=N  sqlprep=N dbcsprep=N.", ":part name=APPA.LNK type=PREPLNK system=HXABATCH",
                               location() + ".", ":part name=RUN1.JCX type=RUNJCL system=HXABATCH", location() + ".",
                               ":part name=RUN1.RXP type=PREPRXP system=HXABATCH", location() + "."}));
        run_.finish();
        // Empties the output directory so that the next case cannot pass or fail on files of this
        // one.
        std::filesystem::remove_all(out_.path());
    }
}

namespace {
// The templates an application's facts choose, on each target.
struct Choice {
    const char* target;
    const char* appType;
    // Whether the program uses SQL and whether it needs HDB; the test copies them to hasSQLProcess
    // and requiresPSB.
    bool sql, hdb;
    const char* workDB;
    const char* step;      // the preparation step after the job card
    const char* bind;      // the bind control part, or null for none
    const char* runStep;   // the run step, or null for no run job
};
// On HXABATCH a main program with SQL and HDB takes MPBB, MBDA and MEBB; with SQL alone MPBC, MBDD
// and MEBD; with HDB alone MPBA and MEBC without a bind. On QDBVS the work database counts too: a
// MAIN program without SQL is still bound, with MBDC, when workDB is SQL, but a MAINBATCH program
// is not. The last word of a step is UXRRMAIN for main programs on the batch targets and JRW, and
// the member's name otherwise.
const Choice kChoices[] = {
    {"HXABATCH", "MAINBATCH", true, true, "AUX", "QYZSRC APPA ZQN2MPBB USR12531 UXRRMAIN", "QYZBND APPA ZQN2MBDA",
     "QYZSRC APPA ZQN2MEBB UXRRMAIN"},
    {"HXABATCH", "MAINBATCH", true, false, "AUX", "QYZSRC APPA ZQN2MPBC USR12531 UXRRMAIN", "QYZBND APPA ZQN2MBDD",
     "QYZSRC APPA ZQN2MEBD UXRRMAIN"},
    {"HXABATCH", "MAINBATCH", false, true, "AUX", "QYZSRC APPA ZQN2MPBA USR12531 UXRRMAIN", nullptr,
     "QYZSRC APPA ZQN2MEBC UXRRMAIN"},
    {"HXABATCH", "CALLEDBATCH", true, true, "AUX", "QYZSRC APPA ZQN2MPBB USR12531 APPA", "QYZBND APPA ZQN2MBDA",
     "QYZSRC APPA ZQN2MEBA APPA"},
    {"JRW", "MAINBATCH", true, false, "AUX", "QYZSRC APPA ZQN2MPTB USR12531 UXRRMAIN", "QYZBND APPA ZQN2MBDD",
     "QYZSRC APPA ZQN2METC UXRRMAIN"},
    {"JRW", "MAIN", false, false, "AUX", "QYZSRC APPA ZQN2MPTA USR12531 UXRRMAIN", nullptr,
     "QYZSRC APPA ZQN2METD UXRRMAIN"},
    {"QDBBMP", "MAINBATCH", false, true, "AUX", "QYZSRC APPA ZQN2MPIA USR12531 UXRRMAIN", nullptr,
     "QYZSRC APPA ZQN2MEIB UXRRMAIN"},
    {"QDBBMP", "MAINBATCH", true, false, "AUX", "QYZSRC APPA ZQN2MPIB USR12531 UXRRMAIN", "QYZBND APPA ZQN2MBDA",
     "QYZSRC APPA ZQN2MEIA UXRRMAIN"},
    {"QDBVS", "MAIN", true, false, "SQL", "QYZSRC APPA ZQN2MPIE USR12531 APPA", "QYZBND APPA ZQN2MBDB", nullptr},
    {"QDBVS", "MAIN", false, false, "SQL", "QYZSRC APPA ZQN2MPID USR12531 APPA", "QYZBND APPA ZQN2MBDC", nullptr},
    {"QDBVS", "MAINBATCH", false, false, "SQL", "QYZSRC APPA ZQN2MPIC USR12531 APPA", nullptr, nullptr},
    {"QDBVS", "CALLED", true, false, "AUX", "QYZSRC APPA ZQN2MPIE USR12531 APPA", "QYZBND APPA ZQN2MBDA", nullptr},
    {"HXATXMR", "MAIN", true, false, "AUX", "QYZSRC APPA ZQN2MPCA USR12531 APPA", "QYZBND APPA ZQN2MBDA", nullptr},
};
}  // namespace

// The adds are called directly after the Define task, with the application's facts set.
TEST_F(HxaFamily, FactsOfTheApplicationChooseItsTemplates) {
    for (const Choice& c : kChoices) {
        SCOPED_TRACE(std::string(c.target) + " " + c.appType + (c.sql ? " SQL" : "") + (c.hdb ? " HDB" : "") + " " +
                     c.workDB);
        // Continues the control text after its existing entries, hence the leading comma: for AUX
        // it reads , "workDB": "AUX". The string is named so that the pointer from c_str() stays
        // valid during run().
        const std::string extra = std::string(R"(, "workDB": ")") + c.workDB + "\"";
        // Without a generation nothing else adds APPA, so the add below is the only one and the
        // facts can be set before it.
        run({.target = c.target, .appType = c.appType, .extraControl = extra.c_str(), .generate = false});
        Gex_Appl* appl = Gex_Appl::find("APPA");
        // Stops the test before a null pointer is used.
        ASSERT_NE(appl, nullptr);
        appl->hasSQLProcess = c.sql;
        appl->requiresPSB = c.hdb;
        // Has to come before the add, which writes the run step into this stream.
        openRunJobAsForAGeneration(c.target);
        // Set by hand because the add is called directly; the expected lines carry APPA as their
        // member.
        SymParm::set("QYZMBR", "APPA");
        TemplateMgr::tm->add(appl);
        run_.finish();
        EXPECT_EQ(lines("RUN1.JCP"), (std::vector<std::string>{"JOB RUN1 ZQN2MJOB", c.step}));
        // lines() gives an empty list for a file that does not exist, so a case without a bind
        // expects no lines.
        EXPECT_EQ(lines("APPA.BND"), c.bind ? std::vector<std::string>{c.bind} : std::vector<std::string>{});
        const std::string runJob = std::string(c.target) == "JRW" ? "RUN1.CLX" : "RUN1.JCX";
        if (c.runStep)
            EXPECT_EQ(lines(runJob).at(0), c.runStep);
        else
            EXPECT_FALSE(std::filesystem::exists(out_ / runJob));
        std::filesystem::remove_all(out_.path());
    }
}

TEST_F(HxaFamily, RefusedCombinationsEndTheRun) {
    struct Case {
        const char* target;
        const char* appType;
        bool sql, hdb;
        const char* message;
    };
    // JRW takes SQL or HDB but not both. The two batch targets accept only MAINBATCH and
    // CALLEDBATCH, and their message is the text of the condition that was not met.
    const Case cases[] = {
        {"JRW", "MAINBATCH", true, true, "ZQN0062S Internal error in unit ZQNSPHST: HDB and SQL not allowed together for JRW target"},
        {"HXABATCH", "MAIN", false, false,
         "\"(aAppl->appType() == appType_MainBatch) || (aAppl->appType() == appType_CalledBatch)\""},
        {"QDBBMP", "CALLED", false, false,
         "\"(aAppl->appType() == appType_MainBatch) || (aAppl->appType() == appType_CalledBatch)\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.appType);
        run({.target = c.target, .appType = c.appType, .generate = false});
        Gex_Appl* appl = Gex_Appl::find("APPA");
        ASSERT_NE(appl, nullptr);
        appl->hasSQLProcess = c.sql;
        appl->requiresPSB = c.hdb;
        openRunJobAsForAGeneration(c.target);
        SymParm::set("QYZMBR", "APPA");
        // The refusal comes from the add itself: the run and its Define task have already
        // succeeded with the same target and type.
        EXPECT_THROW(TemplateMgr::tm->add(appl), CndSevereError);
        // Searches the raw text, as the expected message is only a part of what is written.
        EXPECT_NE(run_.messages().raw().find(c.message), std::string::npos) << run_.messages().raw();
        run_.finish();
        std::filesystem::remove_all(out_.path());
    }
}

TEST_F(HxaFamily, AMembersOverrideFilesReplaceItsLinkEditAndBindTemplates) {
    TempDir overrides;
    std::filesystem::create_directories(overrides / "led");
    std::filesystem::create_directories(overrides / "bdc");
    // The override files are found by the member's name, so APPA.LED and APPA.BDC apply to APPA
    // alone.
    std::ofstream(overrides / "led/APPA.LED") << "%QYZPTYPE% %QYZMBR% own link edit\n";
    std::ofstream(overrides / "bdc/APPA.BDC") << "%QYZPTYPE% %QYZMBR% own bind\n";
    // The options name the directories, not the files.
    const std::string extra = R"(, "userLinkEditFileName": ")" + overrides / "led" + R"(", "userBindFileName": ")" +
                              overrides / "bdc" + "\"";
    run({.extraControl = extra.c_str(), .generate = false});
    Gex_Appl* appl = Gex_Appl::find("APPA");
    ASSERT_NE(appl, nullptr);
    appl->hasSQLProcess = true;
    SymParm::set("QYZMBR", "APPA");
    TemplateMgr::tm->add(appl);
    run_.finish();
    EXPECT_EQ(lines("APPA.BND"), std::vector<std::string>{"QYZBND APPA own bind"});
    // The same facts without overrides give only the first two lines, as in the second row of
    // kChoices. The member's own link edit is added after the ordinary step and leaves that step's
    // template as it was.
    EXPECT_EQ(lines("RUN1.JCP"), (std::vector<std::string>{"JOB RUN1 ZQN2MJOB", "QYZSRC APPA ZQN2MPBC USR12531 UXRRMAIN",
                                                          "- APPA ZQN2MPRE", "QYZLED APPA own link edit"}));
}

TEST_F(HxaFamily, TransactionEntriesFollowTheOptionsAndTheKind) {
    struct Case {
        const char* member;
        const char* appType;
        const char* extraControl;
        // The lines expected in the member's PPT and PCT files.
        std::vector<std::string> ppt, pct;  // empty: no such part
    };
    // NONE suppresses both files even when a second transaction is given. A called program gets a
    // program entry but no transaction of its own, so only applTransID2 can give it a PCT. A name
    // shorter than four characters is padded, AB becoming AB and two blanks, whereas an explicit
    // applTransID such as T1 is taken as it is.
    const Case cases[] = {
        {"ORDENTRY", "MAIN", R"(, "txmrEntries": "NONE", "applTransID2": "TR02")", {}, {}},
        {"ORDENTRY", "CALLED", R"(, "txmrEntries": "RDO")", {"QYZPPT ORDENTRY ZQN2MCPC"}, {}},
        {"ORDENTRY", "CALLED", R"(, "txmrEntries": "MACRO", "applTransID2": "TR02")", {"QYZPPT ORDENTRY ZQN2MCPA"},
         {"QYZPCT ORDENTRY ZQN2MCCM TR02"}},
        {"AB", "MAIN", R"(, "txmrEntries": "RDO")", {"QYZPPT AB ZQN2MCPC"}, {"QYZPCT AB ZQN2MCCR AB  "}},
        {"AB", "MAIN", R"(, "txmrEntries": "RDO", "applTransID": "T1")", {"QYZPPT AB ZQN2MCPC"}, {"QYZPCT AB ZQN2MCCR T1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.appType + c.extraControl);
        run({.target = "HXATXMR", .member = c.member, .appType = c.appType, .extraControl = c.extraControl});
        run_.finish();
        EXPECT_EQ(lines(std::string(c.member) + ".PPT"), c.ppt);
        EXPECT_EQ(lines(std::string(c.member) + ".PCT"), c.pct);
        std::filesystem::remove_all(out_.path());
    }
}
