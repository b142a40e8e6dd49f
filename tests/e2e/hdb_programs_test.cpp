// The shipped example of an application that reads and changes a hierarchical database: zqngen
// writes its program, whose scan a SET statement positions, and which declares everything it
// uses on every target whose PSB linkage masks the database PCBs.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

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

// SET ORDSEG SCAN before the SCAN's option: the switch it sets leads the option through the
// set-scan section, whose GU call positions the database by the keys of the segment's path.
TEST_F(HdbPrograms, TheExampleScanIsPositionedByASetScan) {
    const std::vector<std::string> lines = program("HXABATCH");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(containsBlock(lines, {verb("SET QYZSCAN-ORDSEG-SW-ON TO TRUE"), verb("PERFORM QYZSCAN-SCANORD")}));
    EXPECT_TRUE(containsBlock(lines, {verb("IF QYZSCAN-ORDSEG-SW-ON"), clause("PERFORM QYZSETS-SCANORD"),
                                      clause("IF QYZSCAN-ORDSEG-SW-OFF"), at(16, "GO TO QYZSCAN-SCANORD-X"),
                                      clause("END-IF"), clause("MOVE \"SETSCAN\" TO QYZRTS-PRC-OPT"), verb("END-IF"),
                                      verb("SET QYZSCAN-ORDSEG-SW-OFF TO TRUE")}));
    const auto section = std::find(lines.begin(), lines.end(), at(8, "QYZSETS-SCANORD SECTION."));
    ASSERT_NE(section, lines.end());
    const std::vector<std::string> rest(section, lines.end());
    EXPECT_TRUE(containsBlock(rest, {verb("CALL \"CBLTHDB\"  USING QYZHDB-GU"), at(20, "QYZPCB-1")}));
    EXPECT_TRUE(containsBlock(rest, {verb("IF QYZSTA-ORDSEG-OK"), clause("SET QYZSCAN-ORDSEG-SW-OFF TO TRUE"),
                                     verb("END-IF"), verb("CONTINUE."), at(8, "QYZSETS-SCANORD-X."), verb("EXIT.")}));
    // One set-scan SSA per key of the path: the segment name, "(", the field, the operator, the
    // value (ORDNO, 5 bytes; CUSTNO, 6), ")" and a blank.
    EXPECT_TRUE(containsBlock(lines, {at(8, "01  QYZSSASH-SCANORD-1."), at(12, "02  FILLER        PIC S9(8) COMP VALUE +26.")}));
    EXPECT_TRUE(containsBlock(lines, {at(8, "01  QYZSSASH-SCANORD-2."), at(12, "02  FILLER        PIC S9(8) COMP VALUE +27.")}));
    EXPECT_TRUE(containsBlock(lines, {at(14, "05  QYZSCAN-ORDSEG-SW PIC X(1) VALUE \"N\"."),
                                      at(16, "88  QYZSCAN-ORDSEG-SW-ON  VALUE \"Y\"."),
                                      at(16, "88  QYZSCAN-ORDSEG-SW-OFF VALUE \"N\".")}));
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
