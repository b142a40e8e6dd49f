// A run with table programs and an application that uses a message table and two further
// tables: the parts, the completion messages, and no table program where the target takes
// none.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

using TablesRun = ZqngenTest;

namespace {
// Both tests walk this list with opposite expectations: each name must yield a .CBL program in the
// first and none in the second. A name that tables.json does not define fails the first test but
// passes the second unnoticed.
const char* const kTables[] = {"MSGSENU", "STATES", "RATES", "ONECOL", "LONGTEXT"};

bool exists(const TempDir& dir, const std::string& part) { return std::filesystem::exists(dir / ("out/" + part)); }
}  // namespace

TEST_F(TablesRun, WritesATableProgramPerRequestAndTheApplicationThatUsesThem) {
    const ZqngenResult result = runZqngenOn(dir, e2eDefinitionJson("tables.json"));
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* table : kTables) {
        SCOPED_TRACE(table);
        EXPECT_NE(result.err.find(std::string("Table program ") + table + " has been generated."), std::string::npos)
            << result.err;
        const Lines lines = partLines(dir / ("out/" + std::string(table) + ".CBL"), LineTags::Cut);
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(containsBlock(lines, {at(8, "PROGRAM-ID." + gap(13) + table + ".")}));
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
    const Lines rates = partLines(dir / "out/RATES.CBL", LineTags::Cut);
    // S9(3)V9(2) is a signed number with three digits before the implied decimal point and two
    // after it, so -12.50 is held as the digits 01250.
    EXPECT_TRUE(containsBlock(rates, {at(14, "05  RATE"), at(40, "PIC S9(3)V9(2)"), at(40, "USAGE DISPLAY"),
                                      at(40, "VALUE -12.50.")}));
    // The second blank stands where a negative value has its minus sign.
    EXPECT_TRUE(containsBlock(rates, {at(40, "VALUE  345.67.")}));
    const Lines longText = partLines(dir / "out/LONGTEXT.CBL", LineTags::Cut);
    // LINETEXT ends without a picture, which makes it a group; its text lies in the FILLER items
    // of 56 bytes below it.
    EXPECT_TRUE(containsBlock(longText, Lines{at(14, "05  LINETEXT.")} + pic(17, "06  FILLER ", "PIC X(56) VALUE")));
    const Lines application = partLines(dir / "out/TABAPP.CBL", LineTags::Cut);
    // One entry per table the application uses, the message table and two others, not one per
    // generated program.
    EXPECT_TRUE(containsBlock(application, pic(12, "05  QYZLTB-CONTROL", "OCCURS 3 TIMES.")));
    EXPECT_EQ(unexplainedNames(application), std::vector<std::string>{});
}

// The midrange target writes message tables through its templates and DKWTXMR no table program.
TEST_F(TablesRun, TheMidrangeTargetAndDkwtxmrWriteNoTableProgram) {
    for (const char* target : {"RXMDS", "DKWTXMR"}) {
        SCOPED_TRACE(target);
        nlohmann::json definition = e2eDefinitionJson("tables.json");
        definition["tasks"][0]["control"]["targSys"] = target;
        // Set by position, so the parameter that names the target must stay first in tables.json.
        definition["tasks"][0]["control"]["symbolicParameters"][0]["value"] = target;
        TempDir run;
        const ZqngenResult result = runZqngenOn(run, definition);
        // Return code 4 is accepted because a table left to the target's table preparation brings
        // a warning.
        EXPECT_LE(result.status, 4) << result.err;
        EXPECT_EQ(result.err.find("Table program"), std::string::npos) << result.err;
        for (const char* table : kTables) EXPECT_FALSE(exists(run, std::string(table) + ".CBL")) << table;
    }
}
