// The shipped example of an application that reads and changes a hierarchical database: zqngen
// writes its program, which declares everything it uses, on every target whose PSB linkage
// masks the database PCBs.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

const std::string kExample = std::string(ZQN_TEST_FIXTURES) + "/../../examples/hdb_batch.json";

class HdbPrograms : public ZqngenTest {
protected:
    // The example on the target, its parts in a folder of their own; the program's lines.
    std::vector<std::string> program(const std::string& target) {
        json definition = json::parse(fileText(kExample));
        json& control = definition["tasks"][0]["control"];
        control["targSys"] = target;
        control["symbolicParameters"][0]["value"] = target;
        control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, 0) << result.err;
        return partLines(dir / "out/ORDERS.CBL");
    }
};

TEST_F(HdbPrograms, TheExampleCallsTheDatabaseThroughItsPsb) {
    const std::vector<std::string> lines = program("HXABATCH");
    ASSERT_FALSE(lines.empty());
    const auto holds = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(holds(verb("COPY UXRRHHDB.")));
    EXPECT_TRUE(holds(at(40, "OCCURS 2 TIMES")));
    EXPECT_TRUE(holds(clause("SET ADDRESS OF QYZPCB-0 TO QYZPSB-ADDRESS (1)")));
    EXPECT_TRUE(holds(clause("MOVE 0118 TO QYZRTS-ERROR-NUM")));
    EXPECT_TRUE(holds(verb("CALL \"CBLTHDB\"  USING QYZHDB-GU")));
    EXPECT_TRUE(holds(verb("CALL \"CBLTHDB\"  USING QYZHDB-ISRT")));
    EXPECT_TRUE(holds(at(20, "QYZPATH-UPDORD-PTR")));
    EXPECT_TRUE(holds(at(8, "QYZSCHEDULE-PSB SECTION.")));
    EXPECT_TRUE(holds(at(8, "01  QYZSEG-ORDSEG-GP.")));
    EXPECT_TRUE(holds(at(8, "01  QYZSSAH-GETCUST-1.")));
}

// Complete on every target that masks its database PCBs: nothing the program uses is missing.
TEST_F(HdbPrograms, TheProgramDeclaresWhatItUses) {
    for (const char* target : {"HXABATCH", "HXATXMR", "HXBBATCH", "HXBTXMR", "JRW", "QDBBMP", "QDBVS"}) {
        SCOPED_TRACE(target);
        const std::vector<std::string> lines = program(target);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
}
}  // namespace
