// Programs that pass maps between them: a called program receives its map parameter's call area
// in the linkage section, a program that passes a map on a CALL holds the call area in working
// storage, and no program declares a map's call area twice or leaves it undeclared.
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/application.h"
#include "model/maps.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
using nlohmann::json;

const char* const kTargets[] = {"QDBVS",    "QDBBMP", "HXATXMR", "HXABATCH", "DKWTXMR", "JRW",
                                "HXBBATCH", "HXBTXMR", "RXMDS",  "ZVDTL",    "ZVBATCH"};

// tests/e2e/map_parameters.json: the called program PAYROLL receives the map MAPA of its group
// PAYGRP (a numeric variable of 20 bytes and a character variable shown twice).
json& members(json& definition) { return definition["tasks"][1]["define"]["members"]; }
json& application(json& definition) {
    for (json& member : members(definition))
        if (member.contains("application")) return member["application"];
    throw std::logic_error("map_parameters.json has no application");
}

// The definition on the target; QDBVS schedules the PSB of a transaction PCB.
json onTarget(const std::string& target) {
    json definition = e2eDefinitionJson("map_parameters.json");
    json& control = definition["tasks"][0]["control"];
    control["targSys"] = target;
    control["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", target}}};
    control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
    if (target == "QDBVS") {
        members(definition).push_back({{"psb", {{"name", "PAYPSB"}, {"entries", {{{"pcbType", "TP"}}}}}}});
        application(definition)["psbName"] = "PAYPSB";
    }
    return definition;
}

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

// Through zqngen: the called program on every target receives MAPA's call area in its linkage
// section and names it in its USING list, and declares every name it uses.
TEST_F(MapParameters, ACalledProgramReceivesTheCallAreaOfItsMapParameter) {
    for (const char* target : kTargets) {
        SCOPED_TRACE(target);
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, onTarget(target));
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
        json definition = onTarget("HXABATCH");
        for (json& member : members(definition))
            if (member.contains("map")) member["map"]["name"] = c.map;
        application(definition)["appType"] = c.appType;
        application(definition)["callParameters"] =
            c.received ? json::array({{{"kind", "MAP"}, {"name", c.map}}}) : json::array();
        const std::string map = c.map;
        ApplRunOptions options;
        options.commentLevel = "MINIMUM";
        if (c.passed) options.facts = [map](Gex_Appl&) { Gex_Map::find(AString(map), "PAYGRP")->usedAsOutputParm = true; };
        ApplWriterRun run;
        const Lines lines = run.programLines(members(definition).dump(), options);
        EXPECT_EQ(callAreas(lines), c.areas);
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        const TempDir out;
        const std::string path = out / "PAYROLL.CBL";
        writeFileLines(path, lines);
        EXPECT_EQ(cobolDiagnosticsText(path), "");
    }
}
