// The midrange manager with the echo templates: the command-language parts of a run with an
// application and of a run without one, the positive-sign parameter of its interpreter, tables
// as table parts, and the entries of data-description parts.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "model/application.h"
#include "model/files.h"
#include "model/map_group.h"
#include "templates/template_mgr.h"
#include "tests/templates/family_run.h"

namespace {
// Runs the midrange target and checks its command-language parts, the interpreter's command part
// and the parts control file. run() adds the fixture's application unless generation is off, the
// tests then add their own applications, groups or tables, and run_.finish() writes the trailers
// and the closing entries. With an application the command-language parts carry the run's name,
// with only a map group they carry the group's. Under library control each add closes and records
// its parts itself, so those tests leave finish() out and read the parts table instead.
class RxmdsFamily : public FamilyRun {
protected:
    // Only the SQL preparation varies in these tests; the transaction and double-byte steps are
    // expected as N throughout.
    std::vector<std::string> cobolEntry(const std::string& name, const char* type, const char* sql) const {
        return {":part name=" + name + ".CBL type=" + type + " system=RXMDS language=MDSCOBOL", location(),
                std::string(" txmrprep=N  sqlprep=") + sql + " dbcsprep=N."};
    }
    // A map group G1 with its map M1 and a range-match table T1.
    static constexpr const char* kGroupAndRangeTable =
        R"(, {"mapGroup": {"name": "G1"}}, {"map": {"name": "M1", "group": "G1", "rows": 24, "cols": 80, "devices": ["6812-2"]}})"
        R"(, {"table": {"name": "T1", "tableType": "RANGEMATCH", "columns": [{"name": "T1COL", "bytes": 2}]}})";
};
}  // namespace

TEST_F(RxmdsFamily, ApplicationRunWritesItsCommandLanguagePartsUnderTheRunsMember) {
    run({.target = "RXMDS", .extraControl = R"(, "changePosSign": true)"});
    run_.finish();
    EXPECT_EQ(lines("RUN1.PRP"),
              (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPP4 *CHGPOSSGN", "QYZSRC APPA ZQN2OPCA", "QYZPCF RUN1 ZQN2OPCA",
                                        "QYZCLR RUN1 ZQN2OPCA", "QYZCLP RUN1 ZQN2OPCA", "QYZCLJ RUN1 ZQN2OPCA"}));
    // The compile step's ?ALLOC? expands nothing: this manager never builds the data-set list.
    // The trailers are read without a part type, so QYZPOSSIGN is not defined in them.
    EXPECT_EQ(lines("RUN1.CLP"), (std::vector<std::string>{"QYZCLP RUN1 ZQN24PBC",
                                                          "QYZSRC APPA ZQN24PMN USR12531 APPA *CHGPOSSGN",
                                                          "ZQN24PEC UNDEFINED"}));
    // The application's compile step goes into RUN1.CLP alone. The job and run-time parts hold
    // just their header and trailer, yet they are written and recorded like the others.
    EXPECT_EQ(lines("RUN1.CLJ"), (std::vector<std::string>{"QYZCLJ RUN1 ZQN24PBJ", "ZQN24PEJ"}));
    EXPECT_EQ(lines("RUN1.CLR"), (std::vector<std::string>{"QYZCLR RUN1 ZQN24EBC", "ZQN24EEC"}));
    std::vector<std::string> pcf = cobolEntry("APPA", "MAINAPPL", "N");
    append(pcf, entry(":part name=RUN1.CLR type=RUNTIMECL system=RXMDS"));
    append(pcf, entry(":part name=RUN1.CLP type=PREPCL system=RXMDS"));
    append(pcf, entry(":part name=RUN1.CLJ type=JOBCL system=RXMDS"));
    append(pcf, entry(":part name=RUN1.PRP type=PREPREXX system=RXMDS"));
    EXPECT_EQ(pcfEntries("RUN1.PCF"), pcf);
    expectNoPasswordIn();
}

TEST_F(RxmdsFamily, CompileStepsFollowSqlAndTheKindOfApplication) {
    struct Case {
        const char* appType;
        bool sql;
        const char* step;
    };
    // The four rows pair main and called applications with and without SQL, and each pair has a
    // template of its own: for example a called one gets ZQN24PCL without SQL and ZQN24PSC with
    // it.
    const Case cases[] = {{"MAINBATCH", false, "ZQN24PMN"}, {"CALLEDBATCH", false, "ZQN24PCL"},
                          {"MAIN", true, "ZQN24PSM"},       {"CALLED", true, "ZQN24PSC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const std::string second = std::string(R"(, {"application": {"name": "APPB", "appType": ")") + c.appType + "\"}}";
        run({.target = "RXMDS", .extraMembers = second.c_str()});
        Gex_Appl* appl = Gex_Appl::find("APPB");
        // The fact has to be set before the add, which is where the compile step is chosen.
        appl->hasSQLProcess = c.sql;
        SymParm::set("QYZMBR", "APPB");
        TemplateMgr::tm->add(appl);
        SymParm::remove("QYZMBR");
        run_.finish();
        EXPECT_EQ(lines("RUN1.CLP").at(2), std::string("QYZSRC APPB ") + c.step + " USR12531 APPB *NOCHGPOSSGN");
        std::filesystem::remove_all(out_.path());
    }
}

TEST_F(RxmdsFamily, WithoutPreparationOnlyTheApplicationsPartsAreRecorded) {
    run({.target = "RXMDS", .genPrepJcl = false});
    run_.finish();
    // Turning preparation off also drops the run-time part RUN1.CLR, not only the compile and job
    // parts. The part name is streamed so that a failure tells which one was there.
    for (const char* part : {"RUN1.PRP", "RUN1.CLP", "RUN1.CLJ", "RUN1.CLR"}) EXPECT_FALSE(exists(part)) << part;
    // The control file itself is still written.
    EXPECT_EQ(pcfParts("RUN1.PCF"), std::vector<std::string>{"APPA.CBL"});
}

// The table is added after the group and gets a .TAB part instead of a program, so no compile step
// for it appears in G1.CLP.
TEST_F(RxmdsFamily, RunOfAMapGroupOpensAndRecordsItsCommandLanguagePartsUnderTheGroupsName) {
    run({.target = "RXMDS", .generate = false, .extraMembers = kGroupAndRangeTable});
    addGroup(true, true);
    addTable();
    run_.finish();
    EXPECT_FALSE(exists("RUN1.CLP"));
    EXPECT_FALSE(exists("RUN1.CLR"));
    // A run-time part belongs to runs with an application, so it is missing under either name,
    // whereas the compile and job parts exist as G1.CLP and G1.CLJ.
    EXPECT_FALSE(exists("G1.CLR"));
    EXPECT_EQ(lines("G1.CLP"),
              (std::vector<std::string>{"QYZCLP G1 ZQN24PBC", "QYZSRC G1 ZQN24PPM MAPGROUP", "ZQN24PEC UNDEFINED"}));
    EXPECT_EQ(lines("G1.CLJ"), (std::vector<std::string>{"QYZCLJ G1 ZQN24PBJ", "ZQN24PEJ"}));
    EXPECT_EQ(lines("RUN1.PRP"),
              (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPP4 *NOCHGPOSSGN", "QYZFMT G1FM ZQN2OPCA", "QYZSRC G1 ZQN2OPCA",
                                        "QYZTAB T1 ZQN2OPCA", "QYZPCF RUN1 ZQN2OPCA", "QYZCLP G1 ZQN2OPCA",
                                        "QYZCLJ G1 ZQN2OPCA"}));
    // The parts are recorded under the name they were written under.
    std::vector<std::string> pcf = entry(":part name=G1FM.FMT type=MAPFM system=RXMDS");
    append(pcf, cobolEntry("G1", "MAPGROUP", "N"));
    append(pcf, entry(":part name=T1.TAB type=TABLE system=RXMDS"));
    append(pcf, entry(":part name=G1.CLP type=PREPCL system=RXMDS"));
    append(pcf, entry(":part name=G1.CLJ type=JOBCL system=RXMDS"));
    append(pcf, entry(":part name=RUN1.PRP type=PREPREXX system=RXMDS"));
    EXPECT_EQ(pcfEntries("RUN1.PCF"), pcf);
}

TEST_F(RxmdsFamily, MarkedFilesGetDataDescriptionEntriesInFileListOrderOnlyWithTheOption) {
    struct Case {
        bool genDdsPart;
        std::vector<std::string> parts;
    };
    // The part takes the file's system name, not its logical one: PAYFILE becomes PAY.DATA.DDS and
    // CUSTFILE becomes CUSTSYS.DDS. UNUSED never gets the mark and stays out in both cases.
    const Case cases[] = {
        {true, {"APPA.CBL", "APPB.CBL", "PAY.DATA.DDS", "CUSTSYS.DDS", "RUN1.CLR", "RUN1.CLP", "RUN1.CLJ", "RUN1.PRP"}},
        {false, {"APPA.CBL", "APPB.CBL", "RUN1.CLR", "RUN1.CLP", "RUN1.CLJ", "RUN1.PRP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.genDdsPart);
        // The input needs the words true and false; a bool put into the text directly would not
        // give them.
        const std::string control = std::string(R"(, "genDdsPart": )") + (c.genDdsPart ? "true" : "false");
        run({.target = "RXMDS", .extraControl = control.c_str(),
             .extraMembers = R"(, {"application": {"name": "APPB", "appType": "MAINBATCH"}})",
             .extraFiles = R"(, {"name": "UNUSED", "fileType": "BSEQ", "systemName": "NOTMARKED"},
                               {"name": "CUSTFILE", "fileType": "BSEQ", "systemName": "CUSTSYS"})"});
        // The files the second application uses carry the mark.
        Gex_File::find("PAYFILE")->isUsed = true;
        // The marks are set after run() has added APPA and before APPB is added, so the entries
        // belong to the second add and follow APPB.CBL in the expected list.
        Gex_File::find("CUSTFILE")->isUsed = true;
        SymParm::set("QYZMBR", "APPB");
        TemplateMgr::tm->add(Gex_Appl::find("APPB"));
        SymParm::remove("QYZMBR");
        run_.finish();
        EXPECT_EQ(pcfParts("RUN1.PCF"), c.parts);
        if (c.genDdsPart) {
            const std::vector<std::string> commands = lines("RUN1.PRP");
            // Commands 0 and 1 are the header and APPA's program. The next three show APPB's
            // program followed by its two data descriptions.
            EXPECT_EQ(std::vector<std::string>(commands.begin() + 2, commands.begin() + 5),
                      (std::vector<std::string>{"QYZSRC APPB ZQN2OPCA", "QYZDDS PAY.DATA ZQN2OPCA",
                                                "QYZDDS CUSTSYS ZQN2OPCA"}));
        }
        std::filesystem::remove_all(out_.path());
    }
}

// The table's part is recorded only when the table preparation has put it in the output folder.
TEST_F(RxmdsFamily, LibraryControlRecordsTheTablePartAndTheRunLevelFiles) {
    for (const bool fileThere : {true, false}) {
        SCOPED_TRACE(fileThere ? "with T1.TAB" : "without T1.TAB");
        // The pass with the file comes first and leaves T1.TAB behind, so it is removed at the
        // start of each pass; otherwise the second one would still find it.
        std::filesystem::remove(out_ / "T1.TAB");
        if (fileThere) std::ofstream(out_ / "T1.TAB") << "prepared";
        run({.target = "RXMDS", .extraControl = R"(, "partsTable": true)", .generate = false,
             .extraMembers = kGroupAndRangeTable});
        addTable();
        addGroup(false, true);
        // RUN1.PCF and RUN1.PRP appear twice because each add records them again: first the
        // table's, then the group's. The group's add also brings its program and its two
        // command-language parts.
        std::vector<std::string> rows = {"RUN1.PCF     1 5", "RUN1.PRP     1 5", "G1.CBL       1 5", "RUN1.PCF     1 5",
                                         "RUN1.PRP     1 5", "G1.CLJ       1 5", "G1.CLP       1 5"};
        // The table is added first, so its part heads the list and the expected count goes from
        // seven to eight.
        if (fileThere) rows.insert(rows.begin(), "T1.TAB       2 5");
        EXPECT_EQ(partsTableRows(static_cast<std::uint32_t>(rows.size())), rows);
    }
}

TEST_F(RxmdsFamily, UnderLibraryControlEachGroupOpensItsCommandLanguagePartsAnew) {
    run({.target = "RXMDS", .extraControl = R"(, "partsTable": true)", .generate = false,
         .extraMembers = kGroupAndRangeTable});
    // The first add's close closed the parts: the second writes its compile step into parts of
    // its own again, not into closed ones.
    addGroup(false, true);
    addGroup(false, true);
    // Ten rows are the same five for each add, which shows that the second add recorded its parts
    // in full.
    EXPECT_EQ(partsTableRows(10),
              (std::vector<std::string>{"G1.CBL       1 5", "RUN1.PCF     1 5", "RUN1.PRP     1 5", "G1.CLJ       1 5",
                                        "G1.CLP       1 5", "G1.CBL       1 5", "RUN1.PCF     1 5", "RUN1.PRP     1 5",
                                        "G1.CLJ       1 5", "G1.CLP       1 5"}));
    // One compile step, not two: the second opening replaced the text written by the first.
    EXPECT_EQ(lines("G1.CLP"),
              (std::vector<std::string>{"QYZCLP G1 ZQN24PBC", "QYZSRC G1 ZQN24PPM MAPGROUP", "ZQN24PEC UNDEFINED"}));
}
