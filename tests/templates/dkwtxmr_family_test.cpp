// The DKWTXMR manager with the echo templates: the run-level files named after QYZGMBR, the
// preparation blocks and monitor entries of an application, a map group and a table, the
// library-control rows, and its own interpreter (no cut, message 65, QYZMBRPATH).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "model/application.h"
#include "services/files.h"
#include "templates/template_mgr.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/templates/family_run.h"

namespace {
// The run's files are named after QYZGMBR, not after the Control request's member CTL1.
constexpr const char* kRunName = R"(, {"name": "QYZGMBR", "value": "RUN1"})";

class DkwtxmrFamily : public FamilyRun {
protected:
    void define(const char* member, const char* appType, const char* extraControl) {
        run({.target = "DKWTXMR", .member = member, .appType = appType, .extraControl = extraControl,
             .generate = false, .extraMembers = kGroupAndTable, .extraParameters = kRunName, .mbrName = "CTL1"});
    }
    void addApplication(const char* member) {
        SymParm::set("QYZMBR", member);
        TemplateMgr::tm->add(Gex_Appl::find(member));
        SymParm::remove("QYZMBR");
    }
};
}  // namespace

TEST_F(DkwtxmrFamily, ApplicationMapGroupAndTableGetTheirPreparationAndEntries) {
    define("ORDENTRY", "MAIN", R"(, "txmrEntries": "RDO", "returnTransID": "RET1")");
    addApplication("ORDENTRY");
    // The application's own code stays defined after its add; the return code does not.
    EXPECT_EQ(SymParm::getValue("QYZTRAN"), "ORDE");
    addGroup(true, true);
    addTable();
    run_.finish();

    EXPECT_EQ(lines("RUN1.PRP"),
              (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPPO", "QYZSRC ORDENTRY ZQN2OPCA", "QYZPPT ORDENTRY ZQN2OPCA",
                                        "QYZPCT ORDENTRY ZQN2OPCA", "QYZSRC G1 ZQN2OPCA", "QYZPPT G1 ZQN2OPCA",
                                        "QYZFMT G1FM ZQN2OPCA", "QYZTAB T1 ZQN2OPCA", "QYZPCF RUN1 ZQN2OPCA",
                                        "QYZRXP RUN1 ZQN2OPCA"}));
    // The preparation job's header is read under the part type of the command file; its
    // trailer under none.
    EXPECT_EQ(lines("RUN1.RXP"), (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPXP", "QYZSRC ORDENTRY ZQN2OPXC Y",
                                                          "QYZSRC G1 ZQN2OPXC N", "QYZFMT G1FM ZQN2OPXC N",
                                                          " RUN1 ZQN2OPXF"}));
    EXPECT_FALSE(exists("CTL1.PRP"));
    EXPECT_EQ(lines("ORDENTRY.PPT"), std::vector<std::string>{"QYZPPT ORDENTRY ZQN2OCPA"});
    // The first entry for the application's own code (its name's first four characters), the
    // second for the return transaction, in one part.
    EXPECT_EQ(lines("ORDENTRY.PCT"),
              (std::vector<std::string>{"QYZPCT ORDENTRY ZQN2OCCT ORDE", "QYZPCT ORDENTRY ZQN2OCCT RET1"}));
    EXPECT_EQ(lines("G1.PPT"), std::vector<std::string>{"QYZPPT G1 ZQN2OCPP"});

    std::vector<std::string> pcf = entry(":part name=ORDENTRY.PPT type=PPT system=DKWTXMR");
    append(pcf, entry(":part name=ORDENTRY.PCT type=PCT system=DKWTXMR"));
    append(pcf, {":part name=ORDENTRY.CCP type=MAINAPPL system=DKWTXMR language=COBOLK", location(),
                 " txmrprep=Y  sqlprep=N dbcsprep=N."});
    append(pcf, {":part name=G1.CBL type=MAPGROUP system=DKWTXMR language=COBOLK", location(),
                 " txmrprep=Y  sqlprep=N dbcsprep=N."});
    append(pcf, entry(":part name=G1.PPT type=PPT system=DKWTXMR"));
    append(pcf, entry(":part name=G1FM.OBJ type=MAPFM system=DKWTXMR"));
    append(pcf, entry(":part name=T1.TAB type=TABLE system=DKWTXMR"));
    append(pcf, entry(":part name=RUN1.RXP type=PREPRXP system=DKWTXMR"));
    append(pcf, entry(":part name=RUN1.PRP type=PREPREXX system=DKWTXMR"));
    EXPECT_EQ(pcfEntries("RUN1.PCF"), pcf);
    // The header lists the caller's parameters but no preparation parameter.
    const std::vector<std::string> all = lines("RUN1.PCF");
    EXPECT_EQ(std::count(all.begin(), all.end(), ":symparm symbol=QYZGMBR value=\"RUN1\"."), 1);
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& line) { return line.find("QYZPREP") != std::string::npos; }),
              0);
    expectNoPasswordIn();
}

TEST_F(DkwtxmrFamily, MonitorEntriesFollowTheOptionAndTheKind) {
    struct Case {
        const char* member;
        const char* appType;
        const char* extraControl;
        std::vector<std::string> ppt, pct;  // empty: no such part
    };
    const Case cases[] = {
        {"ORDENTRY", "MAIN", R"(, "txmrEntries": "NONE", "returnTransID": "RET1")", {}, {}},
        {"ORDENTRY", "CALLED", R"(, "txmrEntries": "RDO", "returnTransID": "RET1")", {"QYZPPT ORDENTRY ZQN2OCPA"},
         {"QYZPCT ORDENTRY ZQN2OCCT RET1"}},
        {"ORDENTRY", "CALLED", R"(, "txmrEntries": "MACRO")", {"QYZPPT ORDENTRY ZQN2OCPA"}, {}},
        {"AB", "MAIN", R"(, "txmrEntries": "RDO")", {"QYZPPT AB ZQN2OCPA"}, {"QYZPCT AB ZQN2OCCT AB  "}},
        {"AB", "MAINBATCH", R"(, "txmrEntries": "RDO", "applTransID": "T1")", {"QYZPPT AB ZQN2OCPA"},
         {"QYZPCT AB ZQN2OCCT T1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.appType + c.extraControl);
        define(c.member, c.appType, c.extraControl);
        addApplication(c.member);
        addGroup(false, true);
        run_.finish();
        EXPECT_EQ(lines(std::string(c.member) + ".PPT"), c.ppt);
        EXPECT_EQ(lines(std::string(c.member) + ".PCT"), c.pct);
        EXPECT_EQ(exists("G1.PPT"), !c.ppt.empty());
        std::filesystem::remove_all(out_.path());
    }
}

TEST_F(DkwtxmrFamily, LibraryControlRecordsEachMembersParts) {
    // The table's part is the table preparation's: it is recorded only when it is in the folder.
    std::ofstream(out_ / "T1.TAB") << "prepared";
    define("ORDENTRY", "MAIN", R"(, "partsTable": true, "txmrEntries": "NONE")");
    Gex_Appl::find("ORDENTRY")->hasSQLProcess = true;
    addApplication("ORDENTRY");
    addGroup(true, false);
    addTable();
    // Each application and map-group add writes the run-level files anew; the table's writes
    // only a parts control file of its own.
    EXPECT_EQ(partsTableRows(11),
              (std::vector<std::string>{"ORDENTRY.CCP 1 5", "ORDENTRY.DLL 2 2", "ORDENTRY.BND 2 2", "RUN1.PCF     1 1",
                                        "RUN1.RXP     1 5", "G1FM.OBJ     2 5", "G1FM.DLL     2 2", "RUN1.PCF     1 1",
                                        "RUN1.RXP     1 5", "T1.TAB       2 5", " 0 0"}));
    run_.finish();
    EXPECT_FALSE(exists("RUN1.PRP"));
    EXPECT_EQ(lines("RUN1.RXP"),
              (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPXP", "QYZFMT G1FM ZQN2OPXC N", " RUN1 ZQN2OPXF"}));
    EXPECT_EQ(pcfEntries("RUN1.PCF"), [&] {
        std::vector<std::string> pcf = entry(":part name=G1FM.OBJ type=MAPFM system=DKWTXMR");
        append(pcf, entry(":part name=RUN1.RXP type=PREPRXP system=DKWTXMR"));
        return pcf;
    }());
    EXPECT_EQ(pcfEntries("T1.PCF"), entry(":part name=T1.TAB type=TABLE system=DKWTXMR"));
}

TEST_F(DkwtxmrFamily, LibraryControlLeavesOutATablePartNotInTheFolder) {
    define("ORDENTRY", "MAIN", R"(, "partsTable": true, "txmrEntries": "NONE")");
    addTable();
    EXPECT_EQ(partsTableRows(1), std::vector<std::string>{" 0 0"});
    run_.finish();
    EXPECT_EQ(pcfEntries("T1.PCF"), entry(":part name=T1.TAB type=TABLE system=DKWTXMR"));
}

// The manager's own interpreter: lines are never cut, a line with an unclosed reference is
// written as read and reported, and QYZMBRPATH names where the preparation finds the member.
TEST_F(DkwtxmrFamily, TemplatesAreCopiedWholeWithTheMembersPaths) {
    TempDir templates;
    for (const auto& file : std::filesystem::directory_iterator(echoTemplates()))
        std::filesystem::copy(file.path(), templates / file.path().filename().string());
    const std::string longText(100, 'L');
    std::ofstream(templates / "ZQN2TEST.TPL") << "%QYZMBRPATH%|%QYZPTYPE%|%QYZMBR%|%QYZDBCS%\n"
                                              << "%QYZMBR%" << longText << "\n"
                                              << "100%% %QYZMBR\n";
    struct Case {
        const char* extraControl;
        const char* extraPreparation;
        std::string memberPath;
    };
    const Case cases[] = {
        {"", "", out_.path()},
        {"", R"(, "transferType": "TCPIP", "destinationDirectory": "/dest/dir")", "/dest/dir"},
        {"", R"(, "transferType": "FTP", "destinationDirectory": "/dest/dir")", out_.path()},
        {R"(, "partsTable": true)", R"(, "libraryControlDirectory": "LIBD")", "./LIBD/DKWTXMR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.extraControl) + c.extraPreparation);
        run({.target = "DKWTXMR", .extraControl = c.extraControl, .generate = false, .extraParameters = kRunName,
             .extraPreparation = c.extraPreparation, .templateDirectory = templates.path()});
        OutputFile part;
        part.open(AString(out_ / "M1.TST"));
        TemplateMgr::tm->processTemplate("M1", "QYZSRC", "ZQN2TEST.TPL", part);
        part.close();
        EXPECT_EQ(lines("M1.TST"),
                  (std::vector<std::string>{c.memberPath + "|QYZSRC|M1|N", "M1" + longText, "100%% %QYZMBR"}));
        EXPECT_NE(run_.messages().raw().find("ZQN0065I Line 3 of template ZQN2TEST.TPL"), std::string::npos)
            << run_.messages().raw();
        // The part's parameters are gone after the template.
        EXPECT_FALSE(SymParm::isDefined("QYZMBRPATH"));
        EXPECT_FALSE(SymParm::isDefined("QYZPTYPE"));
        run_.finish();
        std::filesystem::remove_all(out_.path());
    }
}

// Without QYZGMBR the run-level files take the Control request's member name, as on the other
// targets, rather than files without a name.
TEST_F(DkwtxmrFamily, WithoutQyzgmbrTheRunIsNamedAfterTheControlRequest) {
    run({.target = "DKWTXMR", .generate = false, .mbrName = "CTL1"});
    run_.finish();
    EXPECT_EQ(lines("CTL1.PRP"),
              (std::vector<std::string>{"QYZPRP CTL1 ZQN2OPPO", "QYZPCF CTL1 ZQN2OPCA", "QYZRXP CTL1 ZQN2OPCA"}));
    EXPECT_TRUE(exists("CTL1.PCF"));
}
