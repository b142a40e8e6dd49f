// The HXA family's parts of map groups and tables with the echo templates: which parts each
// target prepares for the kinds of maps and the options, in which order, the transaction
// monitor's program entries, and the rows of library-control mode.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "templates/template_mgr.h"
#include "tests/templates/family_run.h"

namespace {
// Adds a map group or a table directly after the Define task and reduces the run's files to what
// concerns that member.
class HxaGroupTableParts : public FamilyRun {
protected:
    // The run-level parts every run lists, which the cases leave out.
    std::vector<std::string> memberParts() const {
        std::vector<std::string> parts;
        for (const std::string& part : pcfParts("RUN1.PCF"))
            if (part.rfind("RUN1.", 0) != 0) parts.push_back(part);
        return parts;
    }
    // The preparation job after its job card; none when there is no job.
    std::vector<std::string> prepSteps() const {
        std::vector<std::string> steps = lines("RUN1.JCP");
        // The check is needed because erasing from an empty vector is undefined. A job consisting
        // of the card alone also ends up as an empty list.
        if (!steps.empty()) steps.erase(steps.begin());
        return steps;
    }
};

// The kinds of maps and the options of one case, with the member's steps and parts in the order
// they must appear.
struct GroupCase {
    const char* target;
    bool terminalMaps, printMaps;
    const char* extraControl;
    std::vector<std::string> steps;  // the preparation job's steps
    std::vector<std::string> parts;  // the parts control file's entries
};
// The steps and the parts are separate lists because some parts are listed without being prepared
// by a step: the copybook G1.CPY and the PPT entries. Terminal maps bring the format module G1FM
// on each target but HXABATCH. Print maps bring a mapping program, which is called G1P1 in the
// batch-file form and G1 otherwise. On QDBVS useFmwTest changes the template of the FMW step from
// ZQN2MMSU to ZQN2MMST.
const GroupCase kGroupCases[] = {
    // The batch target without a terminal: no format module; a mapping program only in the
    // batch-file form.
    {"HXABATCH", true, false, "", {}, {}},
    {"HXABATCH", false, true, "", {}, {}},
    {"HXABATCH", false, true, R"(, "genMspSeq": true)", {"QYZSRC G1P1 ZQN2MMCA"}, {"G1P1.CBL"}},
    {"HXABATCH", false, true, R"(, "genMspLsqf": true)", {"QYZSRC G1P1 ZQN2MMCA"}, {"G1P1.CBL"}},
    {"JRW", true, true, "", {"QYZFMT G1FM ZQN2MMTF G1", "QYZSRC G1 ZQN2MMCA"}, {"G1FM.FMT", "G1.CBL"}},
    {"QDBVS",
     true,
     false,
     "",
     {"QYZFMT G1FM ZQN2MMTF G1", "QYZFMW G1 ZQN2MMSU"},
     {"G1FM.FMT", "G1.CPY", "G1.FMW"}},
    {"QDBVS", false, true, R"(, "useFmwTest": true)", {"QYZSRC G1 ZQN2MMCB", "QYZFMW G1 ZQN2MMST"}, {"G1.CBL", "G1.FMW"}},
    // On QDBBMP the copybook and the FMW source go with the message-queue form, as the map
    // group's driver writes them.
    {"QDBBMP", true, false, "", {"QYZFMT G1FM ZQN2MMTF G1"}, {"G1FM.FMT"}},
    {"QDBBMP",
     true,
     false,
     R"(, "genMspFmw": true)",
     {"QYZFMT G1FM ZQN2MMTF G1", "QYZFMW G1 ZQN2MMSU"},
     {"G1FM.FMT", "G1.CPY", "G1.FMW"}},
    {"QDBBMP", false, true, "", {}, {}},
    {"QDBBMP",
     false,
     true,
     R"(, "genMspFmw": true, "genMspSeq": true)",
     {"QYZSRC G1 ZQN2MMCB", "QYZSRC G1P1 ZQN2MMCA", "QYZFMW G1 ZQN2MMSU"},
     {"G1.CBL", "G1P1.CBL", "G1.FMW"}},
    {"HXATXMR",
     true,
     true,
     R"(, "txmrEntries": "NONE")",
     {"QYZFMT G1FM ZQN2MMTF G1", "QYZSRC G1 ZQN2MMCA"},
     {"G1FM.FMT", "G1.CBL"}},
    {"HXATXMR",
     true,
     true,
     R"(, "txmrEntries": "RDO")",
     {"QYZFMT G1FM ZQN2MMTF G1", "QYZSRC G1 ZQN2MMCA"},
     {"G1FM.FMT", "G1FM.PPT", "G1.CBL", "G1.PPT"}},
};
}  // namespace

TEST_F(HxaGroupTableParts, EachTargetPreparesTheGroupsParts) {
    for (const GroupCase& c : kGroupCases) {
        SCOPED_TRACE(std::string(c.target) + (c.terminalMaps ? " terminal" : "") + (c.printMaps ? " print" : "") +
                     c.extraControl);
        // Nothing is generated, so the group added next is the only source of member parts.
        run({.target = c.target, .extraControl = c.extraControl, .generate = false, .extraMembers = kGroupAndTable});
        addGroup(c.terminalMaps, c.printMaps);
        // Ends the run before the job and the parts control file are read back.
        run_.finish();
        EXPECT_EQ(prepSteps(), c.steps);
        EXPECT_EQ(memberParts(), c.parts);
        // An empty expectation would otherwise meet the files of the case before.
        std::filesystem::remove_all(out_.path());
    }
}

TEST_F(HxaGroupTableParts, TheCommandFileAnnouncesFormatModuleCopybookAndFmwSourceInOrder) {
    run({.target = "QDBVS", .generate = false, .extraMembers = kGroupAndTable});
    // Both kinds of maps are needed to get all four parts in one command file: format module and
    // copybook come from the terminal maps, the mapping program from the print maps.
    addGroup(true, true);
    run_.finish();
    // The copybook is announced here although it gets no step in the preparation job. The
    // run-level files follow after the member's parts.
    EXPECT_EQ(lines("RUN1.PRP"),
              (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPPM", "QYZFMT G1FM ZQN2OPCA", "QYZCPY G1 ZQN2OPCA",
                                        "QYZSRC G1 ZQN2OPCA", "QYZFMW G1 ZQN2OPCA", "QYZPCF RUN1 ZQN2OPCA",
                                        "QYZJCP RUN1 ZQN2OPCA"}));
}

TEST_F(HxaGroupTableParts, TheTransactionMonitorGetsProgramEntriesOfTheKindsTemplates) {
    // The value of txmrEntries, the template for a format module's entry and the one for a
    // program's entry.
    struct Case {
        const char* entries;
        const char* formatModule;
        const char* program;
    };
    for (const Case& c : {Case{"RDO", "ZQN2MCPD", "ZQN2MCPC"}, Case{"MACRO", "ZQN2MCPB", "ZQN2MCPA"}}) {
        SCOPED_TRACE(c.entries);
        const std::string extra = std::string(R"(, "txmrEntries": ")") + c.entries + "\"";
        run({.target = "HXATXMR", .extraControl = extra.c_str(), .generate = false, .extraMembers = kGroupAndTable});
        addGroup(true, true);
        addTable();
        run_.finish();
        // The format module has a template of its own, while the mapping program G1 and the table
        // T1 share one. With RDO that is ZQN2MCPD against ZQN2MCPC.
        EXPECT_EQ(lines("G1FM.PPT"), std::vector<std::string>{std::string("QYZPPT G1FM ") + c.formatModule});
        EXPECT_EQ(lines("G1.PPT"), std::vector<std::string>{std::string("QYZPPT G1 ") + c.program});
        EXPECT_EQ(lines("T1.PPT"), std::vector<std::string>{std::string("QYZPPT T1 ") + c.program});
        // Each entry directly follows the part it belongs to, and the table's parts come after the
        // group's because it was added second.
        EXPECT_EQ(memberParts(),
                  (std::vector<std::string>{"G1FM.FMT", "G1FM.PPT", "G1.CBL", "G1.PPT", "T1.CBL", "T1.PPT"}));
        std::filesystem::remove_all(out_.path());
    }
}

TEST_F(HxaGroupTableParts, ATableIsListedOnlyWherePrepared) {
    struct Case {
        bool genPrepJcl;
        std::vector<std::string> steps, parts;
    };
    // Without preparation JCL the table disappears from the parts control file as well, not just
    // from the job.
    const Case cases[] = {
        {true, {"QYZSRC T1 ZQN2MMCA"}, {"T1.CBL"}},
        {false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.genPrepJcl);
        run({.target = "HXABATCH", .generate = false, .extraMembers = kGroupAndTable, .genPrepJcl = c.genPrepJcl});
        addTable();
        run_.finish();
        EXPECT_EQ(prepSteps(), c.steps);
        EXPECT_EQ(memberParts(), c.parts);
        std::filesystem::remove_all(out_.path());
    }
}

TEST_F(HxaGroupTableParts, LibraryControlWithoutTheLinkEditStepTakesItsTypes) {
    run({.target = "QDBVS", .extraControl = R"(, "partsTable": true, "noPrepLink": true)", .generate = false,
         .extraMembers = kGroupAndTable});
    // The group is added before the table, and the rows below depend on that order.
    addGroup(true, false);
    addTable();
    // Eleven rows and a blank one. RUN1.PCF and RUN1.RXP occur twice because each of the two adds
    // records them, without a check for names already present. The copybook and the table's source
    // keep type 5; the link-edit control parts, the format module and the FMW source take 9, the
    // object 10 and the preparation file 13.
    EXPECT_EQ(partsTableRows(12),
              (std::vector<std::string>{"G1FM.LNK     1 9", "G1FM.FMT     2 9", "G1.CPY       1 5", "G1.FMW       2 9", "RUN1.PCF     1 1",
                                        "RUN1.RXP     1 13", "T1.LNK       1 9", "T1.CBL       1 5", "T1.OBJ       2 10", "RUN1.PCF     1 1",
                                        "RUN1.RXP     1 13", " 0 0"}));
    run_.finish();
    // Format module and table use different link-edit templates, ZQN2MLKA and ZQN2MLKB.
    EXPECT_EQ(lines("G1FM.LNK"), std::vector<std::string>{"QYZLED G1FM ZQN2MLKA"});
    EXPECT_EQ(lines("T1.LNK"), std::vector<std::string>{"QYZLED T1 ZQN2MLKB"});
    // After both adds the file holds the step of T1, the member added last, and none for the
    // group.
    EXPECT_EQ(lines("RUN1.RXP"), (std::vector<std::string>{"QYZRXP RUN1 ZQN2MPXP", "QYZSRC T1 ZQN2MPXC",
                                                          "QYZRXP RUN1 ZQN2MPXF", "QYZRXP RUN1 ZQN2MPXS"}));
}
