// The examples of an application, a map group and a table on DKWTXMR and on ZVDTL: zqngen writes
// their programs and format modules, and the shipped templates their build parts.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/prepared_tables.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
const std::string kSourceDir = ZQN_SOURCE_ROOT;

class BuildPartExamples : public ZqngenTest {
protected:
    // An example with a table whose part the target's table preparation makes ends at 4, warned
    // of the table; any other ends well.
    void generate(const char* example) {
        const ZqngenResult result =
            runZqngen(dir, "-o '" + (dir / "out") + "' '" + kSourceDir + "/examples/" + example + "'");
        ASSERT_EQ(result.status, exampleStatus(example)) << result.err;
        const std::string tablePart = preparedTableOf(example);
        if (!tablePart.empty()) {
            EXPECT_NE(result.err.find("Table " + tablePart + " gets no part from this run"), std::string::npos)
                << result.err;
        }
    }
    std::vector<std::string> lines(const std::string& part) const { return fileLines(dir / ("out/" + part)); }
    // The parts the parts control file lists, in its order.
    std::vector<std::string> listedParts(const std::string& pcf) const {
        std::vector<std::string> parts;
        for (const std::string& line : lines(pcf))
            if (line.rfind(":part name=", 0) == 0) parts.push_back(line.substr(11, line.find(' ', 11) - 11));
        return parts;
    }
    std::string out() const { return dir / "out"; }
};
}  // namespace

TEST_F(BuildPartExamples, DkwtxmrApplicationMapGroupAndTable) {
    generate("dkwtxmr_application.json");
    EXPECT_EQ(listedParts("ORDPC.PCF"), (std::vector<std::string>{"ORDPC.PPT", "ORDPC.PCT", "ORDPC.CCP",
                                                                  "ORDMAPSFM.OBJ", "STATES.TAB", "ORDPC.RXP",
                                                                  "ORDPC.PRP"}));
    // A called application gets one transaction entry, for its return transaction.
    EXPECT_EQ(lines("ORDPC.PPT"), std::vector<std::string>{"DEFINE PROGRAM(ORDPC) LANGUAGE(COBOL)"});
    EXPECT_EQ(lines("ORDPC.PCT"), std::vector<std::string>{"DEFINE TRANSACTION(ORDR) PROGRAM(ORDPC)"});
    EXPECT_EQ(lines("ORDPC.RXP"), (std::vector<std::string>{"/* Preparation of ORDPC for DKWTXMR */", "PARTS " + out(),
                                                           "PREPARE ORDPC TYPE QYZSRC FROM " + out() + " TXMRPREP Y",
                                                           "PREPARE ORDMAPSFM TYPE QYZFMT FROM " + out() + " TXMRPREP N",
                                                           "END ORDPC"}));
    const std::vector<std::string> commands = lines("ORDPC.PRP");
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "SEND PART(ORDPC) TYPE(QYZRXP) FROM(" + out() + ")");
    // Every part listed is written, but the table's binary, which the table preparation makes.
    for (const std::string& part : listedParts("ORDPC.PCF")) {
        if (part != "STATES.TAB") {
            EXPECT_TRUE(std::filesystem::exists(dir / ("out/" + part))) << part;
        }
    }
}

TEST_F(BuildPartExamples, ZvdtlApplicationMapGroupAndTable) {
    generate("zvdtl_application.json");
    EXPECT_EQ(listedParts("ORDZV.PCF"),
              (std::vector<std::string>{"ORDZV.CBL", "ORDZV.LNK", "ZVMAPSFM.LNK", "ZVMAPSFM.FMT", "ZVSTATES.CBL",
                                        "ZVSTATES.LNK", "ORDZV.RXX", "ORDZV.RXP", "ORDZV.PRP"}));
    for (const std::string& part : listedParts("ORDZV.PCF"))
        EXPECT_TRUE(std::filesystem::exists(dir / ("out/" + part))) << part;
    // The procedure name: the user id's first four letters, the generation time's minutes and
    // seconds.
    EXPECT_EQ(lines("ORDZV.LNK"), (std::vector<std::string>{"* Link edit ZVUS1500", " INCLUDE ZVLIB(ORDZV)",
                                                           " ENTRY ORDZV", " NAME ORDZV(R)"}));
    EXPECT_EQ(lines("ZVMAPSFM.LNK"), (std::vector<std::string>{" INCLUDE MAPLIB(ZVMAPSFM)", " NAME ZVMAPSFM(R)"}));
    EXPECT_EQ(lines("ZVSTATES.LNK"), (std::vector<std::string>{" INCLUDE ZVLIB(ZVSTATES)", " ENTRY ZVSTATES",
                                                              " NAME ZVSTATES(R)"}));
    EXPECT_EQ(lines("ORDZV.RXX"),
              (std::vector<std::string>{"/* Run step of ORDZV (called program) */", "CALL ORDZV"}));
    EXPECT_EQ(lines("ORDZV.RXP"),
              (std::vector<std::string>{"/* Preparation of ORDZV for ZVDTL */", "LIBRARY " + out(),
                                        "PREPARE ORDZV TYPE QYZSRC ENTRY ORDZV",
                                        "PREPARE ZVMAPSFM TYPE QYZFMT ENTRY ZVMAPS",
                                        "PREPARE ZVSTATES TYPE QYZSRC ENTRY ZVSTATES",
                                        "/* End of the preparation for ZVDTL */"}));
}

TEST_F(BuildPartExamples, HxbbatchApplicationAndTable) {
    generate("hxbbatch_application.json");
    // A map group of terminal maps alone gets nothing on the batch target.
    EXPECT_EQ(listedParts("PAYHXB.PCF"), (std::vector<std::string>{"PAYROLL.CBL", "DEPTS.CBL", "PAYHXB.JCX",
                                                                   "PAYHXB.JCP", "PAYHXB.PRP"}));
    for (const std::string& part : listedParts("PAYHXB.PCF"))
        EXPECT_TRUE(std::filesystem::exists(dir / ("out/" + part))) << part;
    // The compile step copies the link-edit template in place of its ?LINK? line; the run step
    // labels the application's serial file in place of its ?DLBL? line.
    const std::vector<std::string> job = lines("PAYHXB.JCP");
    ASSERT_GE(job.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(job.begin() + 2, job.begin() + 7),
              (std::vector<std::string>{"* Compile and link PAYROLL (batch program)",
                                        "// EXEC PROC=COMPILE,MBR=PAYROLL,NAME=HXBU1500", " INCLUDE BATCHLIB(PAYROLL)",
                                        " ENTRY PAYROLL", " PHASE PAYROLL,*"}));
    const std::vector<std::string> run = lines("PAYHXB.JCX");
    ASSERT_GE(run.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(run.begin(), run.begin() + 3),
              (std::vector<std::string>{"* Run step of PAYROLL (batch program)", "// ASSGN SYS010,DISK",
                                        "// DLBL PAYFILE,'PAY.DATA',0,SD"}));
}

TEST_F(BuildPartExamples, HxbtxmrApplicationMapGroupAndTable) {
    generate("hxbtxmr_application.json");
    // No run job on the transaction target.
    EXPECT_EQ(listedParts("ORDHXB.PCF"),
              (std::vector<std::string>{"ORDHXB.CBL", "ORDHXB.PPT", "ORDHXB.PCT", "ORDMAPSFM.FMT", "ORDMAPSFM.PPT",
                                        "STATES.CBL", "STATES.PPT", "ORDHXB.JCP", "ORDHXB.PRP"}));
    for (const std::string& part : listedParts("ORDHXB.PCF"))
        EXPECT_TRUE(std::filesystem::exists(dir / ("out/" + part))) << part;
    EXPECT_FALSE(std::filesystem::exists(dir / "out/ORDHXB.JCX"));
    // The application's own code, its name's first four characters, then the second code.
    EXPECT_EQ(lines("ORDHXB.PCT"), (std::vector<std::string>{"DEFINE TRANSACTION(ORDH) PROGRAM(ORDHXB)",
                                                            "DEFINE TRANSACTION(ORD2) PROGRAM(ORDHXB)"}));
    EXPECT_EQ(lines("ORDMAPSFM.PPT"), std::vector<std::string>{"DEFINE PROGRAM(ORDMAPSFM) LANGUAGE(ASSEMBLER)"});
}

TEST_F(BuildPartExamples, RxmdsApplicationMapGroupTableAndMessageTable) {
    generate("rxmds_application.json");
    EXPECT_EQ(listedParts("PAYRX.PCF"),
              (std::vector<std::string>{"PAYROLL.CBL", "PAYDATA.DDS", "PAYMAPSFM.FMT", "DEPTS.TAB", "PAYMSG.MSG",
                                        "PAYRX.CLR", "PAYRX.CLP", "PAYRX.CLJ", "PAYRX.PRP"}));
    // Every part listed is written, the data-description part under the name the entry gives,
    // but the table part, which the preparation builds.
    for (const std::string& part : listedParts("PAYRX.PCF")) {
        if (part != "DEPTS.TAB") {
            EXPECT_TRUE(std::filesystem::exists(dir / ("out/" + part))) << part;
        }
    }
    // One description per row: the member's first three characters and the row's number, the
    // text with its apostrophe doubled.
    const std::vector<std::string> messages = lines("PAYMSG.MSG");
    ASSERT_EQ(messages.size(), 14u);
    EXPECT_EQ(std::vector<std::string>(messages.begin() + 10, messages.end()),
              (std::vector<std::string>{"  ADDMSGD MSGID(PAY0003) MSGF(PAYMSG) MSG(+", "'Totals don''t match.+", " ')",
                                        "ENDPGM"}));
    // The job submits the preparation and processes the message file.
    EXPECT_EQ(lines("PAYRX.CLJ"),
              (std::vector<std::string>{"/* Job PAYRX */", "SBMJOB JOB(PAYRX) USER(RXUSER) CMD(CALL PGM(PAYRX))",
                                        "/* Message descriptions of PAYMSG */",
                                        "SBMJOB JOB(PAYMSG) CMD(RUNMSGF SRCMBR(PAYMSG))", "/* End of the job */"}));
}
