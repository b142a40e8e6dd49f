// The templates shipped beside zqngen: the example application gets its build parts from them
// without any template directory configured, and every template a written family reads is there.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

using ShippedTemplates = ZqngenTest;

TEST_F(ShippedTemplates, TheExampleApplicationGetsItsBuildParts) {
    std::ofstream(dir / "example.json") << fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/batch_application.json");
    const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "example.json") + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    // The job card, then the program's compile step (the user's first four letters and the
    // generation time's minutes and seconds name the step), then the table program's.
    EXPECT_EQ(fileLines(dir / "out/PAYROLL.JCP"), (std::vector<std::string>{
                                                      "//PAYROLL JOB (PAYUSER),'PREPARE PAYROLL',CLASS=A,",
                                                      "//         MSGCLASS=X,NOTIFY=PAYUSER",
                                                      "//PAYU1500 EXEC COMPILE,MBR=PAYROLL,",
                                                      "//         ENTRY=UXRRMAIN,LINK=Y",
                                                      "//COMPILE  EXEC COMPILE,MBR=DEPTS,",
                                                      "//         ENTRY=DEPTS,LINK=Y",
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

// Every template the written families read is shipped, and no shipped template names a
// password parameter (it would write the password into a part).
TEST(ShippedTemplateFiles, EveryTemplateReadIsShippedAndNoneNamesAPassword) {
    const std::string root = ZQN_SOURCE_ROOT;
    const std::regex templateName("ZQN2[A-Z0-9]{4}\\.TPL");
    std::set<std::string> read;
    for (const auto& source : std::filesystem::directory_iterator(root + "/templates")) {
        const std::string text = fileText(source.path().string());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), templateName); match != std::sregex_iterator();
             ++match)
            read.insert(match->str());
    }
    ASSERT_FALSE(read.empty());
    for (const std::string& name : read)
        EXPECT_TRUE(std::filesystem::exists(root + "/resources/templates/" + name)) << name;
    for (const auto& shipped : std::filesystem::directory_iterator(root + "/resources/templates")) {
        std::string text = fileText(shipped.path().string());
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
        EXPECT_EQ(text.find("PASSWORD"), std::string::npos) << shipped.path();
    }
}
