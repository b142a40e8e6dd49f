// The templates shipped beside zqngen: the example application gets its build parts from them
// without any template directory configured.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/zqngen_run.h"

using ShippedTemplates = ZqngenTest;

TEST_F(ShippedTemplates, TheExampleApplicationGetsItsBuildParts) {
    std::ofstream(dir / "example.json") << fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/batch_application.json");
    const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "example.json") + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    // The job card, then the program's compile step (the user's first four letters and the
    // generation time's minutes and seconds name the step).
    EXPECT_EQ(fileLines(dir / "out/PAYROLL.JCP"), (std::vector<std::string>{
                                                      "//PAYROLL JOB (PAYUSER),'PREPARE PAYROLL',CLASS=A,",
                                                      "//         MSGCLASS=X,NOTIFY=PAYUSER",
                                                      "//PAYU1500 EXEC COMPILE,MBR=PAYROLL,",
                                                      "//         ENTRY=UXRRMAIN,LINK=Y",
                                                  }));
    // The run step with the DD statement of the file it reads.
    const std::vector<std::string> run = fileLines(dir / "out/PAYROLL.JCX");
    ASSERT_EQ(run.size(), 4u);
    EXPECT_EQ(run[1], "//GO       EXEC PGM=UXRRMAIN,PARM='PAYROLL'");
    EXPECT_EQ(run[2], "//PAYFILE DD DSN=PAY.DATA,DISP=SHR,");
    const std::vector<std::string> commands = fileLines(dir / "out/PAYROLL.PRP");
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "SEND PART(PAYROLL) TYPE(QYZJCP) FROM(" + dir / "out" + ")");
    EXPECT_EQ(fileLines(dir / "out/PAYROLL.PCF").front(), ":userid=\"PAYUSER\".");
}
