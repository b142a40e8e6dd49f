// What makes a program reach its PSB beside its database calls: CALL AUDIT writes to the log
// through the I/O PCB (QDBBMP, QDBVS, HXABATCH), CALL CREATX inserts through the alternate PCB
// (QDBBMP, QDBVS), a print map printed through a message queue hands over its PCB's mask, and a
// called program receives a PCB mask as a parameter. A program with its PSB declares every mask
// it names, called programs included, and a batch program compiles; a definition without the PSB
// (or with one the call cannot use) is refused by the reader at what needs it, nothing written;
// so is a message-queue print file on the targets that declare no mask of a TP or the I/O PCB.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using namespace small_definition;

constexpr int kRefusedByReader = 2;

json tp() { return {{"pcbType", "TP"}}; }
json db() { return {{"pcbType", "DB"}, {"dbName", "PAYDB"}}; }

// What the application's process P does, or how it prints.
enum class Use { audit, creatx, printQueue, maskParameter };

// Application APP of the type on the target, with the PSB entries (none: no psbName): its process
// P calls the service, or it displays the print map PRTMAP through the print file QYZPRINT, a
// single-segment message queue on PCB `pcb`, or it receives the mask QYZDLPCB(pcb).
json useDefinition(const std::string& target, const char* appType, Use use, const json& entries, int pcb = 0) {
    json statements = json::array();
    if (use == Use::audit || use == Use::creatx)
        statements.push_back({{"call", {{"name", use == Use::audit ? "AUDIT" : "CREATX"}, {"arguments", {"AREC"}}, {"line", 1}}}});
    json defined = json::array({{{"record",
                                  {{"name", "AREC"},
                                   {"recordType", "WORKSTOR"},
                                   {"items", json::array({item("ALEN", 2, "BIN"), item("ADATA", 40, "CHA")})}}}},
                                {{"process", {{"name", "P"}, {"procOption", "EXECUTE"}, {"text", {"x"}}, {"statements", statements}}}}});
    json mainProcesses = json::array({{{"name", "P"}}});
    json files = json::array();
    if (use == Use::printQueue) {
        files.push_back({{"name", "QYZPRINT"}, {"fileType", "MSGQ-SINGLE"}, {"systemName", "PRINTOUT"}, {"pcbNumber", pcb}});
        defined.push_back({{"mapGroup", {{"name", "MGRP"}}}});
        defined.push_back(
            {{"map",
              {{"name", "PRTMAP"}, {"group", "MGRP"}, {"rows", 60}, {"cols", 132}, {"startRow", 1}, {"startCol", 1},
               {"devices", {"PRINTER"}},
               {"fields", json::array({{{"row", 1}, {"column", 1}, {"length", 7}, {"text", "Orders:"}, {"protected", true}},
                                       {{"row", 2}, {"column", 1}, {"length", 10},
                                        {"variable", {{"name", "PRTLINE"}, {"editOrder", 1}}}}})}}}});
        defined.push_back({{"process",
                            {{"name", "PRTSHOW"}, {"procOption", "DISPLAY"}, {"procObjectName", "PRTMAP"},
                             {"statements", json::array({{{"processOption", {{"line", 1}}}}})}}}});
        mainProcesses.push_back({{"name", "PRTSHOW"}});
    }
    json run = definition(target, files, defined, mainProcesses);
    members(run)[members(run).size() - 2]["psb"]["entries"] = entries;
    json& app = application(run);
    app["appType"] = appType;
    app["workStorName"] = "AREC";
    if (entries.empty()) app.erase("psbName");
    if (use == Use::printQueue) app["mapGroupName"] = "MGRP";
    if (use == Use::maskParameter)
        app["callParameters"] = json::array({{{"kind", "ITEM"}, {"name", "QYZDLPCB(" + std::to_string(pcb) + ")"}}});
    return run;
}

// APP on the target with a PSB of two TP PCBs, whose process P tests QYZSYS against the PCB word
// or mask given.
json pcbWordIn(const std::string& target, const json& word) {
    json run = useDefinition(target, "MAIN", Use::audit, json::array({tp(), tp()}));
    for (json& member : members(run))
        if (member.contains("process"))
            member["process"]["statements"] =
                json::array({{{"while", {{"line", 1}, {"condition", {{"condition", {"QYZSYS", "=>", word}}}}}}}});
    return run;
}

// APP printing through an LSQF print file QYZPRINT on PCB 2 of a PSB of a TP and an LSQF PCB.
json lsqfPrint(const std::string& target, const char* appType) {
    json run = useDefinition(target, appType, Use::printQueue,
                             json::array({tp(), {{"pcbType", "LSQF"}, {"dbName", "LOGDB"}}}), 2);
    run["tasks"][0]["control"]["files"][0]["fileType"] = "LSQF";
    return run;
}

const char* useName(Use use) {
    switch (use) {
    case Use::audit: return "AUDIT";
    case Use::creatx: return "CREATX";
    case Use::printQueue: return "print through a message queue";
    default: return "PCB mask parameter";
    }
}

class PsbNeeds : public ZqngenTest {
protected:
    // The program the run writes names the mask, declares every name it uses and, on a batch
    // target, compiles.
    void expectDeclaresAndCompiles(const json& run, const std::string& target, const char* named) {
        const std::vector<std::string> lines = generatedPart(dir, run);
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.find(named) != std::string::npos; }));
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        if (isBatchTarget(target)) {
            EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
        }
    }
};
}  // namespace

// Each program declares the masks its AUDIT, CREATX and print request name, whatever the
// application's type, and compiles where it is a batch program.
TEST_F(PsbNeeds, AProgramWithItsPsbDeclaresTheMasksItsServicesAndPrintsName) {
    struct Case {
        const char* target;
        const char* appType;
        Use use;
        json entries;
        int pcb;
        const char* named;  // a mask the program names
    };
    const json tpTp = json::array({tp(), tp()});
    const json tpTpDb = json::array({tp(), tp(), db()});
    const Case cases[] = {
        {"QDBBMP", "CALLED", Use::audit, tpTp, 0, "QYZPCB-IO-0"},
        {"QDBBMP", "CALLEDBATCH", Use::audit, tpTpDb, 0, "QYZPCB-IO-0"},
        {"QDBVS", "CALLED", Use::audit, tpTp, 0, "QYZPCB-IO-0"},
        {"QDBVS", "CALLEDBATCH", Use::audit, tpTp, 0, "QYZPCB-IO-0"},
        {"HXABATCH", "CALLEDBATCH", Use::audit, tpTp, 0, "QYZPCB-IO-0"},
        {"HXABATCH", "MAINBATCH", Use::audit, tpTp, 0, "QYZPCB-IO-0"},
        {"QDBBMP", "CALLED", Use::creatx, tpTp, 0, "QYZPCB-MOD-ALT-1"},
        {"QDBBMP", "CALLEDBATCH", Use::creatx, tpTpDb, 0, "QYZPCB-MOD-ALT-1"},
        {"QDBBMP", "MAINBATCH", Use::creatx, tpTp, 0, "QYZPCB-MOD-ALT-1"},
        {"QDBVS", "CALLED", Use::creatx, tpTp, 0, "QYZPCB-MOD-ALT-1"},
        {"QDBVS", "CALLEDBATCH", Use::creatx, tpTp, 0, "QYZPCB-MOD-ALT-1"},
        {"QDBBMP", "CALLED", Use::printQueue, tpTp, 0, "QYZPCB-0"},
        {"QDBBMP", "CALLEDBATCH", Use::printQueue, tpTpDb, 0, "QYZPCB-0"},
        {"QDBBMP", "CALLEDBATCH", Use::printQueue, tpTp, 1, "QYZPCB-1"},
        {"QDBVS", "CALLED", Use::printQueue, tpTp, 0, "QYZPCB-0"},
        {"QDBVS", "CALLEDBATCH", Use::printQueue, tpTpDb, 0, "QYZPCB-0"},
        {"HXABATCH", "MAINBATCH", Use::printQueue, tpTp, 0, "QYZPCB-0"},
        {"HXABATCH", "CALLEDBATCH", Use::printQueue, tpTp, 0, "QYZPCB-0"},
        {"ZVBATCH", "MAINBATCH", Use::printQueue, tpTp, 0, "QYZPCB-0"},
        {"ZVBATCH", "MAINBATCH", Use::printQueue, tpTp, 1, "QYZPCB-1"},
        {"ZVDTL", "MAIN", Use::printQueue, tpTp, 1, "QYZPCB-1"},
        {"ZVDTL", "MAINBATCH", Use::printQueue, tpTp, 2, "QYZPCB-2"},
        {"HXBBATCH", "CALLEDBATCH", Use::maskParameter, json::array({tp(), db()}), 2, "QYZPCB-2"},
        {"QDBBMP", "CALLEDBATCH", Use::maskParameter, tpTp, 0, "QYZPCB-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.appType + " " + useName(c.use) + " " + c.entries.dump());
        expectDeclaresAndCompiles(useDefinition(c.target, c.appType, c.use, c.entries, c.pcb), c.target, c.named);
    }
}

// A process that names a PCB word or mask in a statement makes its program declare the PSB's masks,
// as a call of AUDIT does: a called program too, whose PSB of TP PCBs alone would else leave them out.
TEST_F(PsbNeeds, AStatementNamingAPcbWordMakesTheProgramDeclareItsMasks) {
    struct Case {
        const char* target;
        const char* appType;
        json word;
        const char* named;
    };
    const Case cases[] = {
        {"QDBBMP", "CALLEDBATCH", "QYZPCB-0", "QYZPCB-0"},
        {"QDBBMP", "CALLED", "QYZPCB-1", "QYZPCB-1"},
        {"QDBVS", "CALLEDBATCH", json{{"subscript", {"QYZDLPCB", 2}}}, "QYZPCB-2"},
        {"QDBVS", "CALLED", "QYZPCB-0", "QYZPCB-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.appType + " " + c.word.dump());
        json run = pcbWordIn(c.target, c.word);
        application(run)["appType"] = c.appType;
        expectDeclaresAndCompiles(run, c.target, c.named);
    }
}

// A definition whose program would name a mask it cannot declare is refused at what needs the
// PSB, saying what to give.
TEST_F(PsbNeeds, WhatNeedsAPsbTheProgramCannotHaveIsRefusedAtItsPlace) {
    struct Case {
        const char* what;
        json definition;
        const char* path;
        const char* fix;
    };
    const json tpTp = json::array({tp(), tp()});
    json calledWithoutPsb = useDefinition("QDBBMP", "CALLEDBATCH", Use::audit, json::array());
    const Case cases[] = {
        {"AUDIT on HXABATCH without a PSB", useDefinition("HXABATCH", "MAINBATCH", Use::audit, json::array()),
         "process.statements[0].call.name", "give application APP the psbName of a psb member"},
        {"AUDIT in a called program on QDBBMP without a PSB", calledWithoutPsb, "process.statements[0].call.name",
         "writes its record to the log through the I/O PCB"},
        {"AUDIT in a called program on QDBVS without a PSB", useDefinition("QDBVS", "CALLED", Use::audit, json::array()),
         "process.statements[0].call.name", "give application APP the psbName of a psb member"},
        {"CREATX in a called program on QDBVS without a PSB", useDefinition("QDBVS", "CALLED", Use::creatx, json::array()),
         "process.statements[0].call.name", "give application APP the psbName of a psb member"},
        {"CREATX through a PSB whose first PCB is a DB PCB",
         useDefinition("QDBBMP", "CALLEDBATCH", Use::creatx, json::array({db(), tp()})), ".psb:",
         "give the PSB a TP PCB as its first PCB"},
        {"a print queue of a called program without a PSB",
         useDefinition("QDBVS", "CALLED", Use::printQueue, json::array()), "files[0].pcbNumber",
         "give application APP the psbName of a psb member"},
        {"a print queue on a DB PCB", useDefinition("QDBBMP", "CALLEDBATCH", Use::printQueue, json::array({tp(), db()}), 2),
         "files[0].pcbNumber", "pcbNumber 0 (the I/O PCB) or the position of a TP PCB"},
        {"a print queue on the I/O PCB on HXATXMR", useDefinition("HXATXMR", "MAIN", Use::printQueue, tpTp, 0),
         "files[0].fileType", "declares masks of DB PCBs only: give QYZPRINT the fileType TDQUEUE or SPOOL"},
        {"a print queue on a TP PCB on HXBTXMR", useDefinition("HXBTXMR", "CALLED", Use::printQueue, tpTp, 1),
         "files[0].fileType", "declares masks of DB PCBs only: give QYZPRINT the fileType TDQUEUE or SPOOL"},
        {"a print queue on the I/O PCB on HXBBATCH", useDefinition("HXBBATCH", "MAINBATCH", Use::printQueue, tpTp, 0),
         "files[0].fileType", "give QYZPRINT the fileType BSEQ, KIDX-DYNAMIC or SERIAL-RTS"},
        {"a print queue on a TP PCB on DKWTXMR", useDefinition("DKWTXMR", "MAIN", Use::printQueue, tpTp, 2),
         "files[0].fileType", "give QYZPRINT the fileType BSEQ or KIDX-DYNAMIC"},
        // An LSQF PCB has a mask only where the address list holds the I/O PCB.
        {"an LSQF print file on HXBTXMR", lsqfPrint("HXBTXMR", "MAIN"), "files[0].fileType",
         "prints the print map PRTMAP through the LSQF print file QYZPRINT on PCB 2, whose mask the program hands the "
         "mapping services, and the PSB linkage of HXBTXMR declares masks of DB PCBs only: give QYZPRINT the "
         "fileType TDQUEUE or SPOOL"},
        {"an LSQF print file on HXATXMR", lsqfPrint("HXATXMR", "CALLED"), "files[0].fileType",
         "give QYZPRINT the fileType TDQUEUE or SPOOL"},
        {"an LSQF print file on HXBBATCH", lsqfPrint("HXBBATCH", "MAINBATCH"), "files[0].fileType",
         "give QYZPRINT the fileType BSEQ, KIDX-DYNAMIC or SERIAL-RTS"},
        {"an LSQF print file on DKWTXMR", lsqfPrint("DKWTXMR", "CALLEDBATCH"), "files[0].fileType",
         "give QYZPRINT the fileType BSEQ or KIDX-DYNAMIC"},
        {"a condition on the mask of a TP PCB on HXATXMR", pcbWordIn("HXATXMR", "QYZDLPCB"),
         "process.statements[0].while.condition.condition[2]",
         "names QYZDLPCB, the mask of PCB 1 of PSB APSB of application APP, and a program on HXATXMR declares masks "
         "of DB PCBs only (PSB APSB has none)"},
        {"a condition on the word of a TP PCB on HXBBATCH", pcbWordIn("HXBBATCH", "QYZPCB-2"),
         "process.statements[0].while.condition.condition[2]", "the mask of PCB 2 of PSB APSB"},
        {"a condition on the I/O PCB's mask on DKWTXMR", pcbWordIn("DKWTXMR", json{{"subscript", {"QYZDLPCB", 0}}}),
         "process.statements[0].while.condition.condition[2]", "names QYZDLPCB(0), the mask of PCB 0"},
        {"a PCB mask parameter of a TP PCB on HXBBATCH",
         useDefinition("HXBBATCH", "CALLEDBATCH", Use::maskParameter, json::array({tp(), db()}), 1),
         "callParameters[0].name", "declares masks of DB PCBs only: name a DB PCB of the PSB APSB"},
        {"the I/O PCB's mask as a parameter on HXATXMR",
         useDefinition("HXATXMR", "CALLED", Use::maskParameter, json::array({tp(), db()}), 0), "callParameters[0].name",
         "name a DB PCB of the PSB APSB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZqngenResult result = runDefinitionCase(dir, c.definition, kRefusedByReader, c.fix, c.what);
        EXPECT_NE(result.err.find(c.path), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    }
}
