// Message-processing programs on QDBVS, generated from a definition with maps, a first map, a
// working-storage record and a transfer with a map: with a scratch pad, in its ADF form, without
// one, and with a status position but no scratch pad. Every program declares what it uses; the
// scratch pad's size and data limit reach the main-line and the map switch save.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
using nlohmann::json;

// tests/e2e/map_programs.json on QDBVS as a main program starting with CUSTMAP, whose process
// XFERPROC transfers to TRAN with the record WS and the map CUSTMAP; its PSB has the alternate
// and the express alternate PCB that a message-processing program replies through; `control`
// holds further Control fields.
json qdbProgram(const json& control) {
    json definition = e2eDefinitionJson("map_programs.json");
    for (json& task : definition["tasks"]) {
        if (task.contains("control")) {
            task["control"]["targSys"] = "QDBVS";
            task["control"]["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", "QDBVS"}}};
            task["control"]["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
            task["control"].update(control);
        }
        if (!task.contains("define")) continue;
        json& members = task["define"]["members"];
        for (json& member : members) {
            if (member.contains("psb")) member["psb"]["entries"] = json::array({{{"pcbType", "TP"}}, {{"pcbType", "TP"}}});
            if (!member.contains("application")) continue;
            member["application"]["appType"] = "MAIN";
            member["application"]["firstMapName"] = "CUSTMAP";
            member["application"]["mainProcesses"].push_back({{"name", "XFERPROC"}});
        }
        const json xferMap = {{"transaction", "TRAN"}, {"record", "WS"}, {"map", "CUSTMAP"}, {"line", 1}};
        json process = json::object();
        process["process"] = {{"name", "XFERPROC"}, {"procOption", "EXECUTE"}, {"statements", json::array()}};
        process["process"]["statements"].push_back({{"xfer", xferMap}});
        members.insert(members.begin(), process);
    }
    return definition;
}

bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

class QdbPrograms : public ZqngenTest {
protected:
    std::vector<std::string> generate(const json& control) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, qdbProgram(control));
        EXPECT_EQ(result.status, 0) << result.err << result.out;
        return partLines(dir / "out/APP.CBL", LineTags::Cut);
    }
};
}  // namespace

TEST_F(QdbPrograms, EveryScratchPadFormGivesACompleteProgram) {
    const json controls[] = {
        {{"spaSize", 200}, {"spaPosition", 15}},
        {{"spaSize", 200}, {"useSpaVtp", 1}},
        json::object(),
        {{"spaPosition", 20}},
    };
    for (const json& control : controls) {
        SCOPED_TRACE(control.dump());
        const std::vector<std::string> lines = generate(control);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(std::count(lines.begin(), lines.end(), at(8, "QYZMASTER SECTION.")), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), at(8, "QYZCNTL-MAP-SWITCH-SAVE SECTION.")), 1);
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
}

TEST_F(QdbPrograms, TheScratchPadReachesTheMasterAndTheMapSwitchSave) {
    const std::vector<std::string> spa = generate({{"spaSize", 200}, {"spaPosition", 15}});
    EXPECT_TRUE(containsBlock(spa, {verb("CALL \"UXRASADR\" USING QYZCTL-SPA-IO-AREA"), at(34, "QYZRTS-SPA-PTR"),
                                    verb("MOVE 200 TO QYZRTS-SPA-LEN")}));
    EXPECT_TRUE(containsBlock(spa, {clause("IF QYZRTS-DXFR-XFER-REC-LEN > 185"),
                                    at(16, "MOVE 185 TO QYZRTS-DXFR-XFER-REC-LEN")}));
    EXPECT_TRUE(containsBlock(spa, {at(16, "MOVE ZERO TO QYZCTL-ADJUST-LEN"), at(16, "INSPECT QYZCTL-TRAN-TST-FIELD")}));
    const std::vector<std::string> none = generate({{"spaPosition", 20}});
    EXPECT_FALSE(mentions(none, "QYZRTS-SPA-LEN"));
    EXPECT_FALSE(mentions(none, "QYZCTL-SPABYTE-"));
    EXPECT_FALSE(mentions(none, "QYZHDB-GN"));
}


// The run-time's error messages go to the terminal through the express alternate PCB, the PSB's
// second PCB as a terminal PCB, which the set-up section points at the input terminal; the
// program declares what the sections name. A PSB without it is refused: what the program
// inserted through the I/O PCB the ROLL that ends the run unit would undo.
TEST_F(QdbPrograms, ErrorMessagesGoThroughTheExpressPcb) {
    const json tp = {{"pcbType", "TP"}};
    const json db = {{"pcbType", "DB"}, {"dbName", "CUSTDB"}};
    const struct {
        const char* label;
        json entries;
        bool express;
    } cases[] = {
        {"alternate and express PCB", json::array({tp, tp}), true},
        {"one terminal PCB", json::array({tp}), false},
        {"a database PCB second", json::array({tp, db}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        json definition = qdbProgram(json::object());
        for (json& task : definition["tasks"])
            if (task.contains("define"))
                for (json& member : task["define"]["members"])
                    if (member.contains("psb")) member["psb"]["entries"] = c.entries;
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        if (!c.express) {
            EXPECT_EQ(result.status, 2) << result.err;
            EXPECT_NE(result.err.find("whose second PCB is no TP PCB"), std::string::npos) << result.err;
            continue;
        }
        ASSERT_EQ(result.status, 0) << result.err << result.out;
        const std::vector<std::string> lines = partLines(dir / "out/APP.CBL", LineTags::Cut);
        EXPECT_TRUE(containsBlock(lines, {at(8, "QYZSEND-ERR-MSGS-TO-EXP-PCB SECTION."),
                                          at(12, "SET ADDRESS OF QYZCTL-PCB TO QYZPSB-ADDRESS-2"),
                                          at(12, "MOVE 2 TO QYZCTL-WORK-PCB-NUM"),
                                          at(12, "PERFORM QYZSETUP-ALTERNATE-EXP-PCB")}));
        EXPECT_TRUE(containsBlock(lines, {at(8, "QYZSETUP-ALTERNATE-EXP-PCB SECTION."),
                                          at(12, "MOVE QYZPCB-LTERM-0 TO QYZCTL-DUMMY-DEST")}));
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}
