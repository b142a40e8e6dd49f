// A table whose part the target's table preparation makes (any table on DKWTXMR, a table that is
// no message table on RXMDS): the run writes no file for it, lists STATES.TAB in the parts
// control file, sends it in the preparation command file and warns, ending with return code 4.
// Under library control the caller's parts table records STATES.TAB only when the file is in the
// output folder.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/caller_memory.h"
#include "services/control_record.h"
#include "services/task_set.h"
#include "tests/support/task_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kWarned = 4;

// The table STATES of the type alone in a run on the target, its parts into `out`: a number and
// a text.
json tableRun(const std::string& target, const char* tableType, const std::string& out) {
    const json number = {{"name", "CODE"}, {"level", 3}, {"bytes", 4}, {"dataType", "NUM"}};
    const json text = {{"name", "NAME"}, {"level", 3}, {"bytes", 20}, {"dataType", "CHA"}};
    const json table = {{"name", "STATES"},
                        {"tableType", tableType},
                        {"columns", json::array({number, text})},
                        {"rows", json::array({json::array({"0001", "Alabama"})})}};
    const json control = {{"targSys", target},
                          {"language", "ENU"},
                          {"genOut", out},
                          {"mbrName", "RUN1"},
                          {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                          {"templateDirectory", std::string(ZQN_SOURCE_ROOT) + "/resources/templates"},
                          {"decimalPoint", "."},
                          {"genPrepJcl", true},
                          {"symbolicParameters", json::array({{{"name", "QYZGMBR"}, {"value", "RUN1"}}})}};
    return {{"tasks", json::array({{{"control", control}},
                                   {{"define", {{"members", json::array({{{"table", table}}})}}}},
                                   {{"genTable", "STATES"}}})}};
}

// What the warning says, after its number.
std::string warningOn(const std::string& target) {
    return "Table STATES gets no part from this run: its part STATES.TAB comes from the table preparation of target " +
           target + ".";
}

bool holds(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

class TableParts : public ZqngenTest {};
}  // namespace

TEST_F(TableParts, TheTargetsTablePreparationMakesThePart) {
    for (const char* target : {"DKWTXMR", "RXMDS"}) {
        SCOPED_TRACE(target);
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, tableRun(target, "MATCHVALID", dir / "out"));
        EXPECT_EQ(result.status, kWarned) << result.err;
        EXPECT_NE(result.err.find(warningOn(target)), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out/STATES.TAB"));
        EXPECT_TRUE(holds(fileLines(dir / "out/RUN1.PCF"),
                          ":part name=STATES.TAB type=TABLE system=" + std::string(target)));
        EXPECT_TRUE(holds(fileLines(dir / "out/RUN1.PRP"),
                          "SEND PART(STATES) TYPE(QYZTAB) FROM(" + (dir / "out") + ")"));
    }
}

// A message table on RXMDS is written as its message file: no warning.
TEST_F(TableParts, AMessageTableOnRxmdsIsWritten) {
    const ZqngenResult result = runZqngenOn(dir, tableRun("RXMDS", "MESSAGE", dir / "out"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("gets no part"), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "out/STATES.MSG"));
}

TEST(TablePartsUnderLibraryControl, TheTableIsRecordedOnlyWhenItsFileIsThere) {
    struct Case {
        const char* target;
        bool fileThere;
    };
    for (const Case c : {Case{"DKWTXMR", false}, Case{"DKWTXMR", true}, Case{"RXMDS", false}, Case{"RXMDS", true}}) {
        SCOPED_TRACE(std::string(c.target) + (c.fileThere ? " with STATES.TAB" : " without STATES.TAB"));
        TempDir out;
        if (c.fileThere) std::ofstream(out / "STATES.TAB") << "prepared";
        json definition = tableRun(c.target, "MATCHVALID", out.path());
        definition["tasks"][0]["control"]["partsTable"] = true;
        TaskRun run;
        run.run(definition.dump());
        ASSERT_FALSE(run.severe()) << run.messages().raw();
        EXPECT_NE(run.messages().raw().find(warningOn(c.target)), std::string::npos) << run.messages().raw();
        // The rows in use: "name kind", each name cut to the first blank.
        const CallerMemory& memory = *CallerMemory::current();
        const std::uint32_t table = taskSet.ctlView().partsTable();
        std::vector<std::string> rows;
        for (std::uint32_t row = 0; row < 50; ++row) {
            const std::string name = memory.bytes(table + row * 24, 12, "name").str();
            if (name[0] == '\0') break;
            rows.push_back(name.substr(0, name.find(' ')) + " " + std::to_string(memory.u32(table + row * 24 + 16, "kind")));
        }
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "STATES.TAB 2"), c.fileThere ? 1 : 0) << testing::PrintToString(rows);
    }
}
