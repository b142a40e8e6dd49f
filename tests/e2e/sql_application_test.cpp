// The shipped SQL example: zqngen writes its program, which declares every name it uses but the
// SQL communication area, and holds what each kind of SQL process needs.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

using ExampleSqlProgram = ZqngenTest;

TEST_F(ExampleSqlProgram, IsWrittenAndDeclaresWhatItUses) {
    std::ofstream(dir / "example.json") << fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/sql_application.json");
    const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "example.json") + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = partLines(dir / "out/ORDSQL.CBL", LineTags::Cut);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/ORDSQL.CBL"), "");
    auto holds = [&](const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    // The row record's control group and host structure, the free statement's return code, the
    // LIKE variable and the cursor tested by the REPLACE and DELETE.
    EXPECT_TRUE(holds("01  QYZSTA-ORDREC-GP."));
    EXPECT_TRUE(holds("02  QYZSQL-ORDREC-H REDEFINES ORDREC."));
    EXPECT_TRUE(holds("05  QYZSTA-DROPOLD-RC"));
    EXPECT_TRUE(holds("05  QYZLIKE-1."));
    EXPECT_TRUE(holds("DECLARE QYZ001"));
}
