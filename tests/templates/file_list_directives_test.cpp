// The file-list directives: one template per entry of the DD file list, chosen by the first
// rule of the directive that fits the entry, with its parameters, written to the run job.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "services/module.h"
#include "templates/dd_file.h"
#include "templates/template_families.h"
#include "tests/templates/template_run.h"

namespace {
// Expands file-list directives over a DD file list filled by hand and checks which template each
// entry gets and with which values. The entries go straight into the list through DDFile::add, so
// no application or PSB is needed. A directive walks the list in order and writes to the manager's
// jcxStream, which has to be open before the directive runs and closed before the file is read
// back. The tests cover direct calls, a directive met inside a template, an empty list and an
// entry without a rule.
class FileListDirectives : public TemplateRun {
protected:
    FileListDirectives() { option("genPrepJcl", 0u); }

    // The cast to a reference throws std::bad_cast if the run's manager is of another class, so a
    // wrong set-up fails here. The tests call start() first, as tm is dereferenced.
    Host_TemplateMgr& host() { return dynamic_cast<Host_TemplateMgr&>(*TemplateMgr::tm); }

    // One entry of every kind the list holds, and one that fits no rule.
    static void addEveryKindOfEntry() {
        // The order of these calls is the order of the expected lines. QDBBMP-LSQF is also an HDB
        // entry and QYZAPP also a called application, so each fits a special and a general rule,
        // and the order of the rules decides.
        DDFile::add("QYZDEST").isQYZDEST = true;
        DDFile::add("QDBBMP-LSQF", {.fileType = 11}, {.isHDB = true, .isQdbbmpLsqf = true});
        DDFile::add("CUSTDB", {}, {.isHDB = true});
        DDFile::add("QYZAPP", {}, {.isCalledApp = true});
        DDFile::add("XFER1", {}, {.isCalledApp = true});
        DDFile::add("CUST", {.systemName = "CUST.KSDS", .fileType = 3}).hasInput = true;
        DDFile::add("CUST2", {.systemName = "CUST2.KSDS", .fileType = 17}).hasOutput = true;
        DDFile::add("LOG", {.systemName = "LOG.LSQF", .fileType = 11}).hasInput = true;
        DDFile& written =
            DDFile::add("PAYF", {.systemName = "PAY.OUT", .sysNumber = "SYS010", .fileType = 10, .savedfileType = 10});
        written.hasOutput = written.hasVariableRecs = true;
        written.recordLength = 80;
        // The kind and the saved kind differ here (13 and 14), unlike PAYF, where both are 10.
        DDFile& read =
            DDFile::add("PAYIN", {.systemName = "PAY.IN", .sysNumber = "SYS011", .fileType = 13, .savedfileType = 14});
        read.hasInput = true;
        read.recordLength = 80;
        DDFile::add("ODD");
    }

    // The run job as the directive leaves it.
    std::vector<std::string> expand(ABoolean (Host_TemplateMgr::*directive)(const AString&)) {
        // Each expansion opens the same file anew, so the result holds the lines of one directive
        // only.
        host().jcxStream.open(AString(dir_ / "run.jcx"));
        (host().*directive)("PAY1");
        host().jcxStream.close();
        return fileLines(dir_ / "run.jcx");
    }
};
}  // namespace

TEST_F(FileListDirectives, EachDirectiveTakesTheFirstRuleThatFits) {
    struct Case {
        const char* directive;
        ABoolean (Host_TemplateMgr::*processor)(const AString&);
        std::vector<std::string> expected;
    };
    // An entry without a rule in a directive is missing from its lines: ODD from all four, LOG
    // from all but ?DD?. QDBBMP-LSQF has its own template only under ?DD?; ?DLBL? and the JRW list
    // treat it as an ordinary HDB entry. For PAYF, variable records of 80 bytes give VB with
    // record length 84 (80 + 4) and block size 88 (84 + 4); PAYIN is fixed and keeps 80 for both.
    const Case cases[] = {
        {"?DD?",
         &Host_TemplateMgr::processDdFileList,
         {"QYZJCX PAY1 ZQN2MQYD", "QYZJCX PAY1 ZQN2MQDB", "QYZJCX PAY1 ZQN2MHDB CUSTDB", "QYZJCX PAY1 ZQN2MQYA",
          "QYZJCX PAY1 ZQN2MCAL XFER1", "QYZJCX PAY1 ZQN2MKXI CUST CUST.KSDS", "QYZJCX PAY1 ZQN2MKXO CUST2 CUST2.KSDS",
          "QYZJCX PAY1 ZQN2MLSI LOG LOG.LSQF", "QYZJCX PAY1 ZQN2MSDO PAYF PAY.OUT VB 84 88",
          "QYZJCX PAY1 ZQN2MSDI PAYIN PAY.IN FB 80 80"}},
        {"?DLBL?",
         &Host_TemplateMgr::processDlblFileList,
         {"QYZJCX PAY1 ZQN2VQYD", "QYZJCX PAY1 ZQN2VHDB QDBBMP-LSQF", "QYZJCX PAY1 ZQN2VHDB CUSTDB",
          "QYZJCX PAY1 ZQN2VQYA", "QYZJCX PAY1 ZQN2VCAL XFER1", "QYZJCX PAY1 ZQN2VKXI CUST CUST.KSDS",
          "QYZJCX PAY1 ZQN2VKXO CUST2 CUST2.KSDS", "QYZJCX PAY1 ZQN2VQEO PAYF PAY.OUT SYS010 VB 84 88"}},
        {"?ALLOC? elsewhere",
         &Host_TemplateMgr::processAllocFileListZV,
         {"QYZRXX PAY1 ZQN2CVED", "QYZRXX PAY1 ZQN2CVEA", "QYZRXX PAY1 ZQN2CVCL XFER1",
          "QYZRXX PAY1 ZQN2CVVI CUST CUST.KSDS", "QYZRXX PAY1 ZQN2CVVO CUST2 CUST2.KSDS",
          "QYZRXX PAY1 ZQN2CKXO PAYF PAY.OUT VB 84 88", "QYZRXX PAY1 ZQN2CKXI PAYIN PAY.IN FB 80 80"}},
        {"?ALLOC? on JRW",
         &Host_TemplateMgr::processAllocFileList,
         {"QYZCLX PAY1 ZQN2MTED", "QYZCLX PAY1 ZQN2MTHD QDBBMP-LSQF", "QYZCLX PAY1 ZQN2MTHD CUSTDB",
          "QYZCLX PAY1 ZQN2MTEA", "QYZCLX PAY1 ZQN2MTCL XFER1", "QYZCLX PAY1 ZQN2MTVI CUST CUST.KSDS",
          "QYZCLX PAY1 ZQN2MTVO CUST2 CUST2.KSDS", "QYZCLX PAY1 ZQN2MJRW PAYF PAY.OUT VB 84 88",
          "QYZCLX PAY1 ZQN2MTSI PAYIN PAY.IN FB 80 80"}},
    };
    start();
    addEveryKindOfEntry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directive);
        EXPECT_EQ(expand(c.processor), c.expected);
        // The values are set per entry, so one left defined could show up in a later template that
        // doesn't set it.
        for (const char* name : {"QYZDD", "QYZDSN", "QYZDBD", "QYZDLBL", "QYZXAPP", "QYZRECFM", "QYZLRECL", "QYZBLK",
                                 "QYZSYSNUM"})
            EXPECT_FALSE(SymParm::isDefined(name)) << name;
    }
    // Skipping an entry is no error for the user: ODD and the others without a rule leave no
    // message.
    EXPECT_TRUE(messages_.lines().empty());
}

TEST_F(FileListDirectives, AnEmptyListExpandsToNothing) {
    start();
    EXPECT_TRUE(expand(&Host_TemplateMgr::processDdFileList).empty());
}

TEST_F(FileListDirectives, TheRunJobReceivesTheExpansionWhereverTheDirectiveStands) {
    start();
    addEveryKindOfEntry();
    host().jcxStream.open(AString(dir_ / "run.jcx"));
    OutputFile prep;
    // Two outputs are open at once: the template's own line goes to prep, while the directive in
    // it writes to jcxStream whatever file is being written.
    prep.open(AString(dir_ / "prep.jcp"));
    // The run-step template of a batch application with HDB: its line, then ?DD?.
    host().processTemplate("PAY1", "QYZSRC", "ZQN2MEBC.TPL", prep);
    prep.close();
    host().jcxStream.close();
    EXPECT_EQ(fileLines(dir_ / "prep.jcp"), std::vector<std::string>{"QYZSRC PAY1 ZQN2MEBC "});
    const std::vector<std::string> job = fileLines(dir_ / "run.jcx");
    // Ten lines are the full ?DD? expansion, one for each entry but ODD. The assertion also guards
    // the index below, where the third line belongs to CUSTDB, the third entry added.
    ASSERT_EQ(job.size(), 10u);
    EXPECT_EQ(job[2], "QYZJCX PAY1 ZQN2MHDB CUSTDB");
    // QYZENTRY is undefined here: reported for the template's line.
    EXPECT_EQ(messages_.lines().size(), 1u);
}

TEST_F(FileListDirectives, AnEntryThatFitsNoRuleIsTracedAndSkipped) {
    start();
    // LOG is a valid entry that ?DD? would expand; it is ?DLBL? that has no rule for kind 11.
    DDFile::add("LOG", {.systemName = "LOG.LSQF", .fileType = 11}).hasInput = true;
    Module probe("ZQNTSDIR", "T1", kOtherUnits);
    probe.start(AString(dir_ / "RUN.trc"), 1);
    EXPECT_TRUE(expand(&Host_TemplateMgr::processDlblFileList).empty());
    // Filtering by the tag keeps only the directive's own trace lines, so the comparison doesn't
    // depend on what other functions trace. The skipped entry is identified by its name and kind.
    EXPECT_EQ(traceLines(dir_ / "RUN.trc", "<SPHST-H6>"),
              (std::vector<std::string>{
                  "ABoolean Host_TemplateMgr::processDlblFileList(const AString& \"PAY1\")",
                  "============= Host_TemplateMgr::processDlblFileList =================",
                  "--> BAD FILE TYPE: ddName(LOG), type(11)",
                  "======================================================================",
              }));
}
