// The DD file list of an application: the PSB's databases, the files, QYZDEST, the transfer
// targets and QYZAPP, one entry each, for the batch targets.
#include "templates/dd_file.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/files.h"
#include "model/psb.h"
#include "services/module.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/task_run.h"
#include "tests/templates/template_run.h"
#include "workbench/reader/control_lists_layout.h"
#include "workbench/reader/psb_member_layout.h"

namespace {
// Builds the DD file list from an application set up in memory and compares every entry with an
// expected line. PSB and file records are written into a memory image, and the model objects are
// then created from their addresses. DDFile::buildList reads those objects and fills the static
// list DDFile::list_pAll, which the tests read back as text or search by name. Because that list
// is shared, each build has to replace what the one before it left. The target system decides
// which entries are made and whether a list may be built at all.
struct PcbFacts {
    std::uint8_t type;
    std::string dbName;
};

// The kind goes into the record's fileType as a number, and that number comes back in the entry:
// FileBSEQ shows as 10, FileLSQF as 11.
struct FileFacts {
    const char* name;
    FileKind kind;
    const char* systemName;
    const char* sysNumber;
};

// Records have to be in builder_.image before startOn(), since the run starts on that image;
// Gex_Psb, Gex_File and Gex_Appl objects are made after it. The helpers therefore return addresses
// of records, not objects.
class DdFiles : public TemplateRun {
protected:
    // A PSB member whose body chains one entry per PCB; built into the image before start().
    std::uint32_t psbMember(const std::vector<PcbFacts>& pcbs) {
        LaidOutList list(builder_.image, psbEntryLayout());
        for (const PcbFacts& pcb : pcbs) list.add().set("pcbType", pcb.type).set("dbName", pcb.dbName);
        LaidOutMember psb(builder_.image, psbMemberLayout());
        psb.body.set("entries", list.first());
        return psb.head.set("name", "PAYPSB").address();
    }
    std::uint32_t fileEntry(const FileFacts& facts) {
        return LaidOutRecord(builder_.image, fileEntryLayout())
            .set("name", facts.name)
            .set("fileType", static_cast<std::uint32_t>(facts.kind))
            .set("systemName", facts.systemName)
            .set("sysNumber", facts.sysNumber)
            .address();
    }
    void startOn(Enum_System target) {
        // The target is an option of the run, so it has to be set before start().
        option("targSys", target);
        start(std::make_unique<NoBuildParts>());
    }
    static Gex_Appl& appl(const char* name = "PAY1") { return *new Gex_Appl(AString(name)); }
    static void transferTo(Gex_Appl& appl, const char* name) { appl.targetNames.addAsLast(new StringNode(name)); }

    // An entry as one line: name, system name, number, kinds, then the flags that are set.
    static std::vector<std::string> entries() {
        // Empty fields keep their separators, so a missing value can't shift the next one: a
        // database entry reads "CUSTDB|||0|0|0 hdb". PAYF, with number SYS010, kind 10 twice,
        // length 80, output and variable records, reads "PAYF|PAY.OUT|SYS010|10|10|80 out var".
        std::vector<std::string> lines;
        for (const DDFile* e : objects<DDFile>(DDFile::list_pAll)) {
            std::string line = e->ddName.str() + "|" + e->systemName.str() + "|" + e->sysNumber.str() + "|" +
                               std::to_string(e->fileType) + "|" + std::to_string(e->savedfileType) + "|" +
                               std::to_string(e->recordLength);
            const std::pair<bool, const char*> flags[] = {
                {e->isHDB, " hdb"},   {e->isCalledApp, " called"}, {e->isQdbbmpLsqf, " lsqf"},
                {e->hasInput, " in"}, {e->hasOutput, " out"},      {e->hasVariableRecs, " var"},
                {e->isQYZDEST, " dest"}};
            for (const auto& [set, text] : flags)
                if (set) line += text;
            lines.push_back(line);
        }
        return lines;
    }
};
}  // namespace

TEST_F(DdFiles, EntriesOfAnApplicationInTheirOrder) {
    // Eight PCBs give three entries. The PCB of type 1 and the one of type 2 without a name give
    // none, the second CUSTDB is dropped as a duplicate, and UXRWORK and UXRMSG are left out by
    // name. CUSTDB, LOGDB and ORDERDB remain, in PCB order.
    const std::uint32_t psb = psbMember({{1, ""}, {2, "CUSTDB"}, {2, "CUSTDB"}, {2, "UXRWORK"}, {2, "UXRMSG"},
                                         {2, ""}, {3, "LOGDB"}, {2, "ORDERDB"}});
    // Six of the nine files get an entry. NOSYS drops out for its empty system name, QUEUE for its
    // kind, and PRT for the genName_ it is given below. Only the kinds 10 and 13 are repeated in
    // savedfileType; it stays 0 for the others here.
    const FileFacts filesOfTheRun[] = {
        {"CUST", FileKIDX, "CUST.KSDS", ""},      {"CUST2", FileRtsKIDX, "CUST2.KSDS", ""},
        {"PAYF", FileBSEQ, "PAY.OUT", "SYS010"},  {"PAYIN", FileRtsSerial, "PAY.IN", "SYS011"},
        {"LOG", FileLSQF, "LOG.LSQF", ""},        {"NOSYS", FileBSEQ, "", ""},
        {"PRT", FileBSEQ, "PRT.OUT", ""},         {"QUEUE", FileSingleSegQueue, "Q.ONE", ""},
        {"UNUSED", FileBSEQ, "UN.USED", ""},
    };
    std::vector<std::uint32_t> files;
    for (const FileFacts& facts : filesOfTheRun) files.push_back(fileEntry(facts));
    startOn(SysHXABATCH);
    std::vector<Gex_File*> made;
    for (std::uint32_t file : files) made.push_back(new Gex_File(file));
    // With no process flag set, the direction depends on the kind: CUST2 (17) comes out as output
    // but UNUSED (10) as input. CUST therefore needs isReadOnly to become input, and PAYF and LOG
    // need an add flag to become output.
    made[0]->isReadOnly = true;  // read only: input
    // made[1] used by no process: output
    made[2]->hasAdd = true;  // written with variable records
    made[2]->hasVariableRecs = true;
    made[2]->maxRecordLength = 80;
    made[3]->hasVariableRecs = true;  // only read: input, records fixed for the job
    made[3]->maxRecordLength = 120;
    made[4]->isAddOnly = true;
    // Index 6 is PRT. It has a system name like its neighbours, so this name alone keeps it out of
    // the list.
    made[6]->genName_ = "QYZPRINT";
    Gex_Appl& a = appl();
    a.psb = new Gex_Psb(psb);
    // This flag yields the same QYZDEST entry as usesQYZDEST does in the tests below.
    a.usesQYZDESTP = true;
    // Transfer targets, unlike databases, are not reduced to one entry per name: both XFER1
    // entries are expected.
    transferTo(a, "XFER1");
    transferTo(a, "XFER1");
    a.usesQYZAPP = true;

    EXPECT_TRUE(DDFile::buildList(&a));
    EXPECT_EQ(entries(), (std::vector<std::string>{
                             "CUSTDB|||0|0|0 hdb",
                             "LOGDB|||0|0|0 hdb",
                             "ORDERDB|||0|0|0 hdb",
                             "CUST|CUST.KSDS||3|0|0 in",
                             "CUST2|CUST2.KSDS||17|0|0 out",
                             "PAYF|PAY.OUT|SYS010|10|10|80 out var",
                             "PAYIN|PAY.IN|SYS011|13|13|120 in",
                             "LOG|LOG.LSQF||11|0|0 out",
                             "UNUSED|UN.USED||10|10|0 in",
                             "QYZDEST|||0|0|0 dest",
                             "XFER1|||0|0|0 called",
                             "XFER1|||0|0|0 called",
                             "QYZAPP|||0|0|0 called",
                         }));
}

TEST_F(DdFiles, TargetsDecideLsqfEntries) {
    // Both records are written once and serve all the cases; only the objects made from them are
    // created again for each target.
    const std::uint32_t psb = psbMember({{2, "CUSTDB"}, {3, ""}, {3, "LOG2"}});
    const std::uint32_t lsqf = fileEntry({"LOG", FileLSQF, "LOG.LSQF", ""});
    struct Case {
        Enum_System target;
        std::vector<std::string> expected;
    };
    // On SysQDBBMP one QDBBMP-LSQF entry of kind 11 stands in place of the database entries, so
    // neither CUSTDB nor LOG2 appears. SysJRW keeps the databases but leaves out the LSQF file,
    // and SysHXBBATCH keeps both. LOG has no add flag here, so it is input.
    const Case cases[] = {
        {SysQDBBMP, {"QDBBMP-LSQF|||11|0|0 hdb lsqf", "LOG|LOG.LSQF||11|0|0 in"}},
        {SysJRW, {"CUSTDB|||0|0|0 hdb", "LOG2|||0|0|0 hdb"}},
        {SysHXBBATCH, {"CUSTDB|||0|0|0 hdb", "LOG2|||0|0|0 hdb", "LOG|LOG.LSQF||11|0|0 in"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.target));
        run_.nextRun();
        startOn(c.target);
        new Gex_File(lsqf);
        Gex_Appl& a = appl();
        a.psb = new Gex_Psb(psb);
        DDFile::buildList(&a);
        EXPECT_EQ(entries(), c.expected);
    }
}

TEST_F(DdFiles, EachApplicationGetsAListOfItsOwn) {
    const std::uint32_t psb = psbMember({{2, "CUSTDB"}});
    startOn(SysHXABATCH);
    Gex_Appl& first = appl("PAY1");
    first.psb = new Gex_Psb(psb);
    first.usesQYZDEST = true;
    Gex_Appl& second = appl("PAY2");
    // With the PSB shared, the lists can differ only by QYZDEST. A second build that appended
    // would show CUSTDB twice and keep the first application's QYZDEST.
    second.psb = first.psb;
    DDFile::buildList(&first);
    DDFile::buildList(&second);
    EXPECT_EQ(entries(), std::vector<std::string>{"CUSTDB|||0|0|0 hdb"});
}

// An entry is found by its name, the first of that name; a new list forgets the old entries.
TEST_F(DdFiles, EntriesAreFoundByNameInTheListOfTheApplication) {
    startOn(SysHXABATCH);
    Gex_Appl& first = appl("PAY1");
    first.usesQYZDEST = true;
    transferTo(first, "XFER1");
    transferTo(first, "XFER1");
    DDFile::buildList(&first);
    ASSERT_NE(DDFile::find("QYZDEST"), nullptr);
    EXPECT_TRUE(DDFile::find("QYZDEST")->isQYZDEST);
    // The list is QYZDEST, XFER1, XFER1, so the entry after the first is the earlier of the two
    // equal names. Comparing addresses tells them apart, which their contents could not.
    EXPECT_EQ(DDFile::find("XFER1"), objectOf<DDFile>(DDFile::list_pAll.first->next));
    EXPECT_EQ(DDFile::find("XFER2"), nullptr);

    Gex_Appl& second = appl("PAY2");
    DDFile::buildList(&second);
    EXPECT_EQ(DDFile::find("QYZDEST"), nullptr);
    EXPECT_EQ(DDFile::find("XFER1"), nullptr);
}

TEST_F(DdFiles, AnOnlineTargetIsAnInternalCheck) {
    for (Enum_System target : {SysHXATXMR, SysQDBVS, SysHXBTXMR, SysDKWTXMR, SysRXMDS}) {
        SCOPED_TRACE(static_cast<int>(target));
        run_.nextRun();
        startOn(target);
        Gex_Appl& a = appl();
        // This gives the application something to list, so the count of 0 below shows that the
        // check comes before the first entry is added.
        a.usesQYZAPP = true;
        EXPECT_THROW(DDFile::buildList(&a), CndSevereError);
        EXPECT_EQ(DDFile::list_pAll.count, 0);
        const std::vector<std::string> lines = messages_.lines();
        ASSERT_FALSE(lines.empty());
        // The 31 characters end just before the source line number, which is left out so that
        // moving code in the checked source doesn't break the test.
        EXPECT_EQ(lines.back().substr(0, 31), "0WNQ.CG.000.e 3, ZQNSPDDF line ");
        EXPECT_NE(lines.back().find("\"(taskSet.targSys()==system_HXABATCH) || (taskSet.targSys()==system_JRW) || "
                                    "(taskSet.targSys()==system_QDBBMP) || (taskSet.targSys()==system_HXBBATCH) || "
                                    "(taskSet.targSys()==system_ZV) || (taskSet.targSys()==system_ZVBATCH)\""),
                  std::string::npos);
    }
}

TEST_F(DdFiles, DumpShowsEveryEntry) {
    startOn(SysHXABATCH);
    // The trace has to be running before buildList, because the dump is written during the build;
    // the test doesn't call it itself.
    Module probe("ZQNTSDDF", "T1", kOtherUnits);
    probe.start(AString(dir_ / "RUN.trc"), 1);
    Gex_Appl& a = appl();
    a.usesQYZDEST = true;
    DDFile::buildList(&a);
    const std::vector<std::string> lines = traceLinesAfterTags(dir_ / "RUN.trc");
    // One entry takes 15 lines: the title, twelve fields and two closing rules. Counting from the
    // end skips whatever else the build traced, but a second entry or a new dumped field changes
    // the count. recordLength is not among the dumped fields.
    const std::vector<std::string> dump(lines.end() - 15, lines.end());
    EXPECT_EQ(dump, (std::vector<std::string>{
                        "<SPDDF-G0>==========  DDFile::dump()  ==========",
                        "--> ddName          (QYZDEST)",
                        "--> systemName      ()",
                        "--> sysNumber       ()",
                        "--> fileType        (0)",
                        "--> savedfileType   (0)",
                        "--> isHDB           (isFalse)",
                        "--> isCalledApp     (isFalse)",
                        "--> isQdbbmpLsqf    (isFalse)",
                        "--> hasInput        (isFalse)",
                        "--> hasOutput       (isFalse)",
                        "--> hasVariableRecs (isFalse)",
                        "--> isQYZDEST       (isTrue)",
                        "  -----------------------------------------------  ",
                        "==============================================",
                    }));
}
