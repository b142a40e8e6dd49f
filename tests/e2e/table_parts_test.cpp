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

// A message text stands in the quoted literal of its message description with each apostrophe
// written twice, over two lines where it is longer than 66 ('<first piece>+ and <second piece>'),
// and the "+" drops the blanks that begin the second line: the text is written whole, each pair
// on one line and no blank first on the second, where it holds at most 132 bytes so written;
// a longer one is refused at its row.
TEST_F(TableParts, AMessageTextIsWrittenWholeOrRefusedAtItsRow) {
    struct Case {
        const char* what;
        std::string text;
        const char* refusal;  // empty: written
    };
    const std::vector<Case> cases = {
        {"66 apostrophes, 132 bytes doubled", std::string(66, '\''), ""},
        {"a pair across 66", std::string(64, 'A') + "'" + std::string(10, 'B'), ""},
        {"a blank at 66", std::string(65, 'A') + " " + std::string(10, 'B'), ""},
        {"a run of blanks across 66", "A" + std::string(70, ' ') + std::string(10, 'B'), ""},
        {"132 bytes with blanks around", "  " + std::string(132, 'A') + "  ", ""},
        {"133 bytes doubled", std::string(131, 'A') + "'",
         "tasks[1].define.members[0].table.rows[0]: row 1 of table STATES gives the message text \"" },
        {"140 bytes", std::string(140, 'A'),
         "takes 140 bytes in the message file STATES.MSG (without the blanks around it, each apostrophe written "
         "twice), and a message text takes at most 132 bytes there: shorten the text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "out");
        json definition = tableRun("RXMDS", "MESSAGE", dir / "out");
        json& table = definition["tasks"][1]["define"]["members"][0]["table"];
        table["columns"][1]["bytes"] = 150;
        table["rows"] = json::array({json::array({"0001", c.text})});
        const ZqngenResult result = runZqngenOn(dir, definition);
        if (*c.refusal != '\0') {
            EXPECT_EQ(result.status, 2) << result.err;
            EXPECT_NE(result.err.find(c.refusal), std::string::npos) << result.err;
            EXPECT_FALSE(std::filesystem::exists(dir / "out"));
            continue;
        }
        EXPECT_EQ(result.status, 0) << result.err;
        std::string doubled;
        for (const char ch : c.text.substr(c.text.find_first_not_of(' '), c.text.find_last_not_of(' ') + 1 -
                                                                             c.text.find_first_not_of(' ')))
            doubled += ch == '\'' ? "''" : std::string(1, ch);
        const std::vector<std::string> lines = fileLines(dir / "out/STATES.MSG");
        const auto add = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line.find("ADDMSGD") != std::string::npos; });
        ASSERT_LT(add + 2, lines.end());
        const std::string& first = add[1];
        const std::string& second = add[2];
        ASSERT_EQ(first.front(), '\'');
        ASSERT_EQ(first.back(), '+');
        const std::string piece1 = first.substr(1, first.size() - 2);
        const std::string piece2 = second.size() >= 2 ? second.substr(0, second.size() - 2) : "";
        EXPECT_EQ(second.substr(second.size() - 2), "')");
        // Each pair whole on its line, no blank first on the second, and no byte lost.
        const std::size_t trailing = piece1.size() - piece1.find_last_not_of('\'') - 1;
        EXPECT_EQ((piece1.find_last_not_of('\'') == std::string::npos ? piece1.size() : trailing) % 2, 0u) << first;
        if (doubled.size() > 66) {
            EXPECT_NE(piece2.front(), ' ') << second;
            EXPECT_EQ(piece1 + piece2, doubled);
        } else {
            EXPECT_EQ(piece1, doubled);
        }
        EXPECT_LE(first.size(), 78u);
        EXPECT_LE(second.size(), 78u);
    }
}
