// Programs that pass maps between them: a called program receives its map parameter's call area
// in the linkage section, a program that passes a map on a CALL holds the call area in working
// storage, and no program declares a map's call area twice or leaves it undeclared.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/application.h"
#include "model/maps.h"
#include "tests/appmaps/map_members.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

using namespace map_members;

namespace {
const char* const kTargets[] = {"QDBVS",    "QDBBMP", "HXATXMR", "HXABATCH", "DKWTXMR", "JRW",
                                "HXBBATCH", "HXBTXMR", "RXMDS",  "ZVDTL",    "ZVBATCH"};

// The members of the application PAYROLL of that kind, with the map of that name in its group
// PAYGRP (a numeric variable and a character variable shown twice) and a process that does
// nothing; the parameters are JSON objects of its callParameters list.
nlohmann::json payroll(const std::string& appType, const std::string& map, const std::string& parameters) {
    const std::string fields = mapJson(map, {{1, 1, 20, "AMOUNT", kNumeric},
                                             {2, 1, 8, "PARTNO", "", occurrence(1)},
                                             {3, 1, 8, "PARTNO", "", occurrence(2)}});
    return nlohmann::json::parse(
        "[" + kGroup + ", " + fields +
        R"(, {"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}},)"
        R"( {"application": {"name": "PAYROLL", "appType": ")" + appType +
        R"(", "mapGroupName": "PAYGRP", "mainProcesses": [{"name": "PAYPROC"}], "callParameters": [)" + parameters +
        "]}}]");
}
const std::string kMapParameter = R"({"kind": "MAP", "name": "MAPA"})";

// The lines "01  QYZAE-..." of a program, and whether each follows the LINKAGE SECTION header.
struct CallArea {
    std::string line;
    bool inLinkage;
    bool operator==(const CallArea&) const = default;
};
void PrintTo(const CallArea& area, std::ostream* out) {
    *out << area.line << (area.inLinkage ? " in the linkage section" : " in working storage");
}
std::vector<CallArea> callAreas(const Lines& lines) {
    std::vector<CallArea> areas;
    bool linkage = false;
    for (const std::string& line : lines) {
        if (line == at(8, "LINKAGE SECTION.")) linkage = true;
        if (line.rfind(at(8, "01  QYZAE-"), 0) == 0) areas.push_back({line.substr(7), linkage});
    }
    return areas;
}

class MapParameters : public ZqngenTest {};
}  // namespace

// The definition run through zqngen: a called program on every target receives MAPA's call
// area in its linkage section and names it in its USING list, and declares every name it uses.
TEST_F(MapParameters, ACalledProgramReceivesTheCallAreaOfItsMapParameter) {
    for (const char* target : kTargets) {
        SCOPED_TRACE(target);
        nlohmann::json members = payroll("CALLED", "MAPA", kMapParameter);
        if (std::string(target) == "QDBVS")
            members.push_back(nlohmann::json::parse(R"({"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}]}})"));
        for (nlohmann::json& member : members)
            if (member.contains("application") && std::string(target) == "QDBVS")
                member["application"]["psbName"] = "PAYPSB";
        const nlohmann::json definition = {
            {"tasks",
             {{{"control",
                {{"targSys", target},
                 {"language", "ENU"},
                 {"mbrName", "RUN"},
                 {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                 {"symbolicParameters", {{{"name", "QYZENV"}, {"value", target}}}}}}},
              {{"define", {{"members", members}}}},
              {{"genAppl", "PAYROLL"}}}}};
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        ASSERT_EQ(result.status, 0) << result.err << result.out;
        const std::string path = dir / (std::string(target) == "DKWTXMR" ? "out/PAYROLL.CCP" : "out/PAYROLL.CBL");
        const Lines lines = partLines(path, LineTags::Cut);
        EXPECT_EQ(callAreas(lines), (std::vector<CallArea>{{"01  QYZAE-MAPA.", true}}));
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        if (isBatchTarget(target)) {
            EXPECT_EQ(cobolDiagnosticsText(path), "");
        }
    }
}

// Whether the map is passed on a CALL (a fact of the statement analysis) and whether the program
// receives it decide where its call area is; it is declared once wherever both hold.
TEST_F(MapParameters, TheCallAreaIsDeclaredOnceWhereTheProgramReceivesOrPassesTheMap) {
    struct Case {
        const char* what;
        const char* appType;
        const char* map;
        bool received;
        bool passed;
        std::vector<CallArea> areas;
    };
    const Case cases[] = {
        {"a main program passes the map", "MAINBATCH", "MAPA", false, true, {{"01  QYZAE-MAPA.", false}}},
        {"a called program passes a map it does not receive", "CALLEDBATCH", "MAPA", false, true,
         {{"01  QYZAE-MAPA.", false}}},
        {"a called program receives the map", "CALLEDBATCH", "MAPA", true, false, {{"01  QYZAE-MAPA.", true}}},
        {"a called program receives the map and passes it on", "CALLEDBATCH", "MAPA", true, true,
         {{"01  QYZAE-MAPA.", true}}},
        // A name ending in "-X" could be an exit paragraph's: the program names the map QYZM-1.
        {"a called program passes an aliased map", "CALLEDBATCH", "MAP-X", false, true, {{"01  QYZAE-QYZM-1.", false}}},
        {"neither", "CALLEDBATCH", "MAPA", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string mapName = c.map;
        ApplRunOptions options;
        options.commentLevel = "MINIMUM";
        if (c.passed) options.facts = [mapName](Gex_Appl&) { Gex_Map::find(AString(mapName), "PAYGRP")->usedAsOutputParm = true; };
        const std::string parameter = R"({"kind": "MAP", "name": ")" + mapName + "\"}";
        ApplWriterRun run;
        const Lines lines = run.programLines(payroll(c.appType, mapName, c.received ? parameter : "").dump(), options);
        EXPECT_EQ(callAreas(lines), c.areas);
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        const TempDir out;
        const std::string path = out / "PAYROLL.CBL";
        writeFileLines(path, lines);
        EXPECT_EQ(cobolDiagnosticsText(path), "");
    }
}
