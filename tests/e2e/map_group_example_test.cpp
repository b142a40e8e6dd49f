// The shipped map-group example: zqngen writes the group's FMW source, its map I/O copybook, its
// format module and its mapping program on QDBVS; the FMW source holds 80-byte records in the
// host code page with a format for each defined device, and the program declares what it uses.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/mapgroup/fmw_source_run.h"
#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

using ExampleMapGroup = ZqngenTest;

TEST_F(ExampleMapGroup, WritesEveryPartOfTheGroup) {
    std::ofstream(dir / "example.json") << fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/map_group.json");
    const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "example.json") + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* part : {"out/CUSTGP.FMW", "out/CUSTGP.CPY", "out/CUSTGPFM.FMT", "out/CUSTGP.CBL"})
        EXPECT_TRUE(std::filesystem::exists(dir / part)) << part;
    const std::string fmw = fileText(dir / "out/CUSTGP.FMW");
    EXPECT_EQ(fmw.size() % 80, 0u);
    const std::vector<std::string> records = fmw_run::recordsOf(fmw);
    for (const char* record : {"CUSTGP   FMT", "         DEV TYPE=6841,WIDTH=132",
                               "         DEV TYPE=(6810,2),FEAT=IGNORE,DSCA=X'00C0',PFK=(QYZAID,'01','0X",
                               "CUSTMAP  DPAGE FILL=PT,CURSOR=((1,12,CURSOR))", "         FMTEND", "         END"})
        EXPECT_NE(std::find(records.begin(), records.end(), record), records.end()) << record;
    // The copybook redefines the map I/O area for the terminal map.
    const std::vector<std::string> copybook = partLines(dir / "out/CUSTGP.CPY", LineTags::Cut);
    EXPECT_NE(std::find(copybook.begin(), copybook.end(), "       01  QYZFMW-CUSTMAP REDEFINES QYZMAP-IO-AREA."),
              copybook.end());
    // The mapping program of the message-queue form: no print file, the default text of the
    // print map's name field, the print map's internal definition.
    const std::vector<std::string> program = partLines(dir / "out/CUSTGP.CBL", LineTags::Cut);
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(unexplainedNames(program), std::vector<std::string>{});
    auto holds = [&](const std::string& text) {
        for (const std::string& line : program)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_FALSE(holds("SELECT QYZFILE-QYZPRINT"));
    EXPECT_TRUE(holds("05  QYZVALUE-R003-C011."));
    EXPECT_TRUE(holds("01  QYZMP-CUSTLIST"));
}
