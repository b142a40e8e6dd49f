// The SQL I/O options of a program's processes, one of each option on one SQL row record: every
// option ends in its exit paragraph, the statements a SCAN, REPLACE or DELETE runs go through the
// cursors the SETINQ and UPDATE processes open, and on DKWTXMR every statement stands in the
// rebind loop that the bind section serves.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

class SqlOptions : public ZqngenTest {
protected:
    // The lines of APP's program (without tags) after a run of the definition on the target.
    std::vector<std::string> program(const std::string& target, const std::string& part) {
        json definition = e2eDefinitionJson("sql_options.json");
        definition["tasks"][0]["control"]["targSys"] = target;
        definition["tasks"][0]["control"]["symbolicParameters"][0]["value"] = target;
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, 0) << result.out << result.err;
        return partLines(dir / ("out/" + part));
    }

    static bool holds(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};
}  // namespace

TEST_F(SqlOptions, EveryOptionEndsInItsExitParagraphAndUsesTheCursorsOfItsRecord) {
    const std::vector<std::string> lines = program("HXABATCH", "APP.CBL");
    for (const char* exit : {"QYZSETI-LISTCUST-ERR.", "QYZSCAN-NEXTCUST-ERR.", "QYZUPD-GETCUST-ERR.", "QYZREPL-RENAME-ERR.",
                             "QYZDEL-DROPCUST-ERR.", "QYZADD-ADDCUST-ERR.", "QYZINQ-ONECUST-ERR.", "QYZSQL-DROPOLD-ERR."})
        EXPECT_TRUE(holds(lines, exit)) << exit;
    // The cursors are numbered in process-name order: GETCUST's UPDATE cursor is the record's
    // first, LISTCUST's SETINQ cursor its second.
    EXPECT_TRUE(holds(lines, "FETCH QYZ001002APP"));
    EXPECT_TRUE(holds(lines, "WHERE CURRENT OF QYZ001001APP"));
    EXPECT_TRUE(holds(lines, "MOVE QYZRTS-SQLERR-STATUS TO QYZSTA-DROPOLD-RC."));
    EXPECT_FALSE(holds(lines, "SQLTRY"));
}

TEST_F(SqlOptions, OnDkwtxmrEveryStatementIsRetriedAfterTheBindSection) {
    const std::vector<std::string> lines = program("DKWTXMR", "APP.CCP");
    EXPECT_TRUE(holds(lines, "QYZDKW-BIND SECTION."));
    EXPECT_TRUE(holds(lines, "PERFORM QYZDKW-BIND"));
    EXPECT_TRUE(holds(lines, "QYZLAB-SQLCURSOR-1."));
}

// The program declares every name it uses (the SQL communication area through the run-time
// copybook's stand-in).
TEST_F(SqlOptions, TheProgramNamesOnlyWhatItDeclares) {
    program("HXABATCH", "APP.CBL");
    EXPECT_EQ(unexplainedNames(partLines(dir / "out/APP.CBL")), std::vector<std::string>{});
}
