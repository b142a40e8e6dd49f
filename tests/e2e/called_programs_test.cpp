// Called programs through zqngen: on every target, with the parameters as COBOL parameters or in
// the transaction monitor's communication area, with the PSB or PCB masks, with a map; and the
// midrange main programs, which take the called program's main-line. Every program declares what
// it uses, and the batch programs pass the compiler's check.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
using nlohmann::json;

const char* const kTargets[] = {"QDBVS",    "QDBBMP", "HXATXMR", "HXABATCH", "DKWTXMR", "JRW",
                                "HXBBATCH", "HXBTXMR", "RXMDS",  "ZVDTL",    "ZVBATCH"};

bool isMonitor(const std::string& target) {
    return target == "HXATXMR" || target == "DKWTXMR" || target == "HXBTXMR";
}

json& controlOf(json& definition) { return definition["tasks"][0]["control"]; }
json& membersOf(json& definition) { return definition["tasks"][1]["define"]["members"]; }
json& applicationOf(json& definition) {
    for (json& member : membersOf(definition))
        if (member.contains("application")) return member["application"];
    throw std::logic_error("the definition has no application");
}

// A definition of the e2e folder on the target; the QDB targets give the application its PSB.
json onTarget(const char* file, const std::string& target) {
    json definition = e2eDefinitionJson(file);
    json& control = controlOf(definition);
    control["targSys"] = target;
    control["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", target}}};
    control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
    if (target == "QDBVS" || target == "QDBBMP") applicationOf(definition)["psbName"] = "PAYPSB";
    return definition;
}

json callLink(int linkage, int parmForm) {
    return json::array({{{"callName", "PAYROLL"}, {"linkage", linkage}, {"parmForm", parmForm}}});
}

class CalledPrograms : public ZqngenTest {
protected:
    // The program PAYROLL of the definition, without line tags, checked for completeness and, on
    // the batch targets, by the compiler.
    std::vector<std::string> checkedProgram(const json& definition) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, 0) << result.err << result.out;
        const std::string target = definition["tasks"][0]["control"]["targSys"];
        const std::string path = dir / (target == "DKWTXMR" ? "out/PAYROLL.CCP" : "out/PAYROLL.CBL");
        const std::vector<std::string> lines = partLines(path, LineTags::Cut);
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        if (isBatchTarget(target)) {
            EXPECT_EQ(cobolDiagnosticsText(path), "");
        }
        return lines;
    }
};

std::string at(std::size_t column, const std::string& text) { return std::string(column - 1, ' ') + text; }

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
}  // namespace

// Item and record parameters, called and called batch, with the target's own call link.
TEST_F(CalledPrograms, EveryCalledProgramIsComplete) {
    for (const char* target : kTargets) {
        for (const char* appType : {"CALLED", "CALLEDBATCH"}) {
            SCOPED_TRACE(std::string(target) + " " + appType);
            json definition = onTarget("called_programs.json", target);
            applicationOf(definition)["appType"] = appType;
            const std::vector<std::string> lines = checkedProgram(definition);
            EXPECT_TRUE(holds(lines, at(8, "QYZCONTROL SECTION.")));
            // The monitors' default link passes the parameters by address in the communication area.
            EXPECT_EQ(holds(lines, at(8, "QYZRECEIVE-COMMAREA-PARMS SECTION.")), isMonitor(target));
        }
    }
}

// The parameters in the transaction monitor's communication area, copied or by address, for the
// monitor's LINK and a remote caller.
TEST_F(CalledPrograms, ParametersInTheCommunicationAreaAreAddressedThere) {
    struct Case {
        const char* target;
        int linkage;
        int parmForm;
    };
    const Case cases[] = {
        {"HXATXMR", 1, 2}, {"HXATXMR", 4, 2}, {"HXATXMR", 4, 3},
        {"DKWTXMR", 1, 2}, {"HXBTXMR", 4, 2}, {"HXBTXMR", 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " linkage " + std::to_string(c.linkage) + " form " +
                     std::to_string(c.parmForm));
        json definition = onTarget("called_programs.json", c.target);
        controlOf(definition)["callLinks"] = callLink(c.linkage, c.parmForm);
        const std::vector<std::string> lines = checkedProgram(definition);
        EXPECT_TRUE(holds(lines, at(8, "QYZRECEIVE-COMMAREA-PARMS SECTION.")));
        EXPECT_TRUE(holds(lines, at(12, "SET ADDRESS OF QYZRCD-LINEREC-GP")));
    }
}

// The PSB and the PCB masks as parameters, alone and together. The mask is that of PAYPSB's
// database PCB, which every target's PSB linkage declares.
TEST_F(CalledPrograms, PsbAndPcbParametersAreAddressedOrScheduled) {
    const json psb = {{"kind", "ITEM"}, {"name", "QYZDLPSB"}};
    const json pcb = {{"kind", "ITEM"}, {"name", "QYZDLPCB(2)"}};
    const json both = json::array({psb, pcb});
    for (const char* target : kTargets) {
        for (const json& parameters : {json::array({psb}), json::array({pcb}), both}) {
            SCOPED_TRACE(std::string(target) + " " + parameters.dump());
            json definition = onTarget("called_programs.json", target);
            applicationOf(definition)["psbName"] = "PAYPSB";
            applicationOf(definition)["callParameters"] = parameters;
            const std::vector<std::string> lines = checkedProgram(definition);
            // A program handed PCB masks has no PSB scheduling of its own to perform.
            if (parameters.dump().find("QYZDLPCB") != std::string::npos) {
                EXPECT_FALSE(holds(lines, at(14, "PERFORM QYZSCHEDULE-PSB")));
                EXPECT_FALSE(holds(lines, at(16, "PERFORM QYZSCHEDULE-PSB")));
            }
        }
    }
}

// A PCB mask parameter is received into the mask of its PCB (PAYPSB: 1 TP, 2 DB), which the PSB
// linkage declares, and takes its PCB's place in the PSB's address list: after the I/O PCB where
// the list holds it, among the database PCBs alone on HXBBATCH. Where the target's linkage has no
// mask for the PCB (terminal PCBs on the targets that declare database masks only), the reader
// refuses the parameter.
TEST_F(CalledPrograms, PcbMaskParametersNameMasksTheLinkageDeclares) {
    struct Case {
        const char* target;
        const char* parameter;
        const char* address;  // the list entry set to the mask; nullptr: refused
    };
    const Case cases[] = {
        {"HXBBATCH", "QYZDLPCB(2)", "SET QYZPSB-ADDRESS(1)"}, {"HXABATCH", "QYZDLPCB(2)", "SET QYZPSB-ADDRESS(3)"},
        {"QDBBMP", "QYZDLPCB(1)", "SET QYZPSB-ADDRESS(2)"},   {"ZVBATCH", "QYZDLPCB(1)", "SET QYZPSB-ADDRESS(2)"},
        {"DKWTXMR", "QYZDLPCB(2)", ""},                        {"HXBBATCH", "QYZDLPCB(1)", nullptr},
        {"HXATXMR", "QYZDLPCB(1)", nullptr},                   {"DKWTXMR", "QYZDLPCB(1)", nullptr},
        {"HXBBATCH", "QYZDLPCB(0)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.parameter);
        json definition = onTarget("called_programs.json", c.target);
        applicationOf(definition)["psbName"] = "PAYPSB";
        applicationOf(definition)["callParameters"] = json::array({{{"kind", "ITEM"}, {"name", c.parameter}}});
        if (c.address == nullptr) {
            std::filesystem::remove_all(dir / "out");
            const ZqngenResult result = runZqngenOn(dir, definition);
            EXPECT_EQ(result.status, 2) << result.err;
            EXPECT_NE(result.err.find("callParameters[0].name: the parameter " + std::string(c.parameter) +
                                      " of application PAYROLL is received into the mask of PCB " +
                                      std::string(1, c.parameter[9]) + ", and the PSB linkage of a program on " +
                                      c.target + " declares masks of DB PCBs only: name a DB PCB of the PSB PAYPSB"),
                      std::string::npos)
                << result.err;
            EXPECT_FALSE(std::filesystem::exists(dir / "out"));
            continue;
        }
        const std::vector<std::string> lines = checkedProgram(definition);
        const std::string mask = "01  QYZPCB-" + std::string(1, c.parameter[9]) + ".";
        EXPECT_TRUE(holds(lines, at(8, mask)));
        if (*c.address != 0) {
            EXPECT_TRUE(holds(lines, at(14, c.address)));
        }
    }
}

// The map a called program receives is moved from its call area and back.
TEST_F(CalledPrograms, AMapParameterIsMovedFromItsCallAreaAndBack) {
    for (const char* target : kTargets) {
        SCOPED_TRACE(target);
        json definition = onTarget("map_parameters.json", target);
        const std::vector<std::string> lines = checkedProgram(definition);
        EXPECT_TRUE(holds(lines, at(14, "SET QYZPARM-MAPS-VALID TO TRUE")));
        EXPECT_TRUE(holds(lines, at(14, "IF QYZPARM-MAPS-VALID")));
        EXPECT_TRUE(holds(lines, at(12, "MOVE AMOUNT OF QYZAE-MAPA(1:LENGTH OF AMOUNT OF QYZAE-MAPA)")));
        EXPECT_TRUE(holds(lines, at(12, "MOVE AMOUNT OF QYZMP-MAPA(1:LENGTH OF AMOUNT OF QYZMP-MAPA)")));
    }
}

// A main program on the midrange target, with and without a working-storage record, on either
// compiler.
TEST_F(CalledPrograms, AMidrangeMainProgramIsComplete) {
    for (const char* appType : {"MAIN", "MAINBATCH"}) {
        for (const bool workStorage : {false, true}) {
            for (const bool opm : {false, true}) {
                SCOPED_TRACE(std::string(appType) + (workStorage ? " with" : " without") + " working storage" +
                             (opm ? ", OPM" : ""));
                json definition = onTarget("called_programs.json", "RXMDS");
                json& application = applicationOf(definition);
                application["appType"] = appType;
                application["callParameters"] = json::array();
                if (workStorage) application["workStorName"] = "WSREC";
                if (opm) controlOf(definition)["symbolicParameters"].push_back({{"name", "COBOLRXM"}, {"value", "OPM"}});
                const std::vector<std::string> lines = checkedProgram(definition);
                EXPECT_TRUE(holds(lines, at(8, "QYZCONTROL SECTION.")));
                EXPECT_EQ(holds(lines, at(14, "PERFORM QYZMOVE-TO-PWSR")), workStorage);
            }
        }
    }
}
