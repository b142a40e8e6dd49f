// What a target cannot take from the programs of a definition, refused by the definition reader
// with the place and the name, exit status 2 and nothing written: a call link whose parameter
// form passes the transaction monitor's KQFEIBLK on a target without the monitor, and a QDBVS
// message program whose PSB has no express alternate PCB (its second PCB as a TP PCB) to send the
// messages of an error that ends it through; a main program on the QDB targets, which schedules
// its PSB, without one; a message queue whose PCB is no TP PCB; a database program whose PSB has
// no DB PCB for an address list of database PCBs alone.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/small_definition.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using namespace small_definition;

constexpr int kRefusedByReader = 2;

// The application APP on the target, of the kind, whose process P calls PGMA with its 10-byte
// text TEN; its PSB APSB has the entries given.
json callingDefinition(const std::string& target, const char* appType, const json& psbEntries) {
    const json record = {{"name", "W"}, {"recordType", "WORKSTOR"}, {"items", json::array({item("TEN", 10, "CHA")})}};
    const json call = {{"call", {{"name", "PGMA"}, {"arguments", json::array({"TEN"})}, {"line", 1}}}};
    const json process = {{"name", "P"}, {"procOption", "EXECUTE"}, {"statements", json::array({call})}};
    json result = definition(target, json::array(), json::array({{{"record", record}}, {{"process", process}}}),
                             json::array({{{"name", "P"}}}));
    application(result)["workStorName"] = "W";
    application(result)["appType"] = appType;
    for (json& member : members(result))
        if (member.contains("psb")) member["psb"]["entries"] = psbEntries;
    return result;
}

const json kTp = {{"pcbType", "TP"}};
const json kDb = {{"pcbType", "DB"}, {"dbName", "CUSTDB"}, {"segment", "CUSTSEG"}};

class ProgramInterfaceRefusals : public ZqngenTest {
protected:
    void expectRefused(const json& run, const std::string& message) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, run);
        EXPECT_EQ(result.status, kRefusedByReader) << result.err;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out/APP.CBL"));
        EXPECT_TRUE(!std::filesystem::exists(dir / "out") || std::filesystem::is_empty(dir / "out"));
    }
    void expectGenerated(const json& run) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, run);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(std::filesystem::exists(dir / "out/APP.CBL"));
    }
};
}  // namespace

// Forms 1 to 3 pass KQFEIBLK and KQFCOMMAREA, which only the monitors declare; form 4 and a link
// without a form pass what an OS linkage passes.
TEST_F(ProgramInterfaceRefusals, AMonitorsParameterFormOnATargetWithoutTheMonitor) {
    struct Case {
        const char* target;
        int parmForm;  // 0: left out
        bool refused;
    };
    const Case cases[] = {
        {"HXABATCH", 1, true}, {"HXABATCH", 2, true}, {"HXABATCH", 3, true}, {"ZVBATCH", 3, true},
        {"HXABATCH", 4, false}, {"HXABATCH", 0, false}, {"HXATXMR", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " form " + std::to_string(c.parmForm));
        const bool monitor = std::string(c.target) == "HXATXMR";
        json run = callingDefinition(c.target, monitor ? "MAIN" : "MAINBATCH", json::array({kTp}));
        json link = {{"callName", "PGMA"}, {"linkage", 2}};
        if (c.parmForm != 0) link["parmForm"] = c.parmForm;
        run["tasks"][0]["control"]["callLinks"] = json::array({{{"callName", "OTHER"}, {"linkage", 2}}, link});
        if (!c.refused) {
            expectGenerated(run);
            continue;
        }
        expectRefused(run, "tasks[0].control.callLinks[1].parmForm: the call link \"PGMA\" has parmForm " +
                               std::to_string(c.parmForm) +
                               ", which passes the transaction monitor's KQFEIBLK and KQFCOMMAREA; target " +
                               c.target + " has no transaction monitor");
    }
}

// A service's name that the target takes as a program's (COMMIT and RESET off HXATXMR,
// HXABATCH, DKWTXMR and HXBTXMR; QYCHART where the run-time has no chart service) is called
// through the link its name matches, whose monitor form the target cannot pass; where the target
// makes it a service, no link is read.
TEST_F(ProgramInterfaceRefusals, AServiceNameCalledAsAProgramTakesItsLinksForm) {
    struct Case {
        const char* target;
        const char* called;
        bool refused;
    };
    const Case cases[] = {{"ZVBATCH", "COMMIT", true}, {"JRW", "RESET", true}, {"HXABATCH", "QYCHART", true},
                          {"HXABATCH", "COMMIT", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.called);
        json run = callingDefinition(c.target, "MAINBATCH", json::array({kTp}));
        for (json& member : members(run))
            if (member.contains("process")) member["process"]["statements"][0]["call"]["name"] = c.called;
        run["tasks"][0]["control"]["callLinks"] = json::array({{{"callName", "*"}, {"linkage", 2}, {"parmForm", 3}}});
        if (!c.refused) {
            expectGenerated(run);
            continue;
        }
        expectRefused(run, "tasks[0].control.callLinks[0].parmForm: the call link \"*\" has parmForm 3, which passes "
                           "the transaction monitor's KQFEIBLK and KQFCOMMAREA; target " +
                               std::string(c.target) + " has no transaction monitor, and the statement at line 1 of "
                               "process P calls " + c.called + " through it");
    }
}

// A link that gives no linkage has no way to call; a service name is no program, and a link
// that no CALL goes through is only read by the profile.
TEST_F(ProgramInterfaceRefusals, ACallThroughALinkWithoutALinkage) {
    struct Case {
        const char* target;
        const char* callName;
        bool refused;
    };
    const Case cases[] = {{"HXABATCH", "PG*", true}, {"HXATXMR", "PGMA", true}, {"HXABATCH", "OTHER", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.callName);
        const bool monitor = std::string(c.target) == "HXATXMR";
        json run = callingDefinition(c.target, monitor ? "MAIN" : "MAINBATCH", json::array({kTp}));
        run["tasks"][0]["control"]["callLinks"] = json::array({{{"callName", c.callName}, {"parmForm", 4}}});
        if (!c.refused) {
            expectGenerated(run);
            continue;
        }
        expectRefused(run, std::string("tasks[0].control.callLinks[0]: the call link \"") + c.callName +
                               "\" gives no linkage, and the statement at line ");
    }
}

// A LINK (linkage 1) and a remote call (linkage 4) are the transaction monitor's LINK command; a
// remote call copies its arguments into the communication area with its remote-return area
// behind them, which only parmForm 2 sizes (form 3 without arguments passes no address); a called
// program of parmForm 2 or 3 reads the monitor's communication area and EIBCALEN, which RXMDS alone
// of the other targets hands over through its own run-time.
TEST_F(ProgramInterfaceRefusals, ALinkTheTargetCannotCallOrReceiveThrough) {
    struct Case {
        const char* target;
        const char* appType;
        json link;
        bool passesArguments;
        const char* place;    // under tasks[0].control.callLinks[0]
        const char* message;  // null: generated
    };
    const std::string remote = "is a remote call (linkage 4) ";
    const std::string remoteFix = "through it: a remote call copies its arguments into the communication area with "
                                  "its remote-return area behind them, and only parmForm 2 gives the area that size";
    const std::string calledFix = "which hands the parameters over in the transaction monitor's communication area "
                                  "(KQFCOMMAREA, its length in EIBCALEN); target ";
    const Case cases[] = {
        {"HXABATCH", "MAINBATCH", {{"callName", "PGMA"}, {"linkage", 1}, {"parmForm", 3}}, true, ".linkage",
         "the call link \"PGMA\" has linkage 1 (the transaction monitor's LINK), which calls through the transaction "
         "monitor's LINK command; target HXABATCH has no transaction monitor, and the statement at line 1 of process "
         "P calls PGMA through it: give linkage 2 (a dynamic call) or 5 (a static call)"},
        {"ZVBATCH", "CALLEDBATCH", {{"callName", "PG*"}, {"linkage", 4}, {"parmForm", 2}}, true, ".linkage",
         "the call link \"PG*\" has linkage 4 (a remote call), which calls through the transaction monitor's LINK "
         "command; target ZVBATCH has no transaction monitor"},
        {"RXMDS", "MAINBATCH", {{"callName", "PGMA"}, {"linkage", 4}, {"parmForm", 2}}, true, ".linkage",
         "the call link \"PGMA\" has linkage 4 (a remote call), which calls through the transaction monitor's LINK "
         "command; target RXMDS has no transaction monitor"},
        {"HXATXMR", "MAIN", {{"callName", "PGMA"}, {"linkage", 4}, {"parmForm", 4}}, true, ".parmForm",
         "the call link \"PGMA\" is a remote call (linkage 4) with parmForm 4, and the statement at line 1 of process "
         "P calls PGMA "},
        {"DKWTXMR", "MAIN", {{"callName", "PGMA"}, {"linkage", 4}}, false, "", "the call link \"PGMA\" is a remote call (linkage 4) without parmForm, and "},
        {"HXBTXMR", "CALLED", {{"callName", "PGMA"}, {"linkage", 4}, {"parmForm", 3}}, true, ".parmForm",
         "the call link \"PGMA\" is a remote call (linkage 4) with parmForm 3, and "},
        {"HXATXMR", "MAIN", {{"callName", "PGMA"}, {"linkage", 4}, {"parmForm", 3}}, false, "", nullptr},
        {"HXATXMR", "MAIN", {{"callName", "PGMA"}, {"linkage", 4}, {"parmForm", 2}}, true, "", nullptr},
        {"QDBBMP", "CALLEDBATCH", {{"callName", "APP"}, {"linkage", 1}, {"parmForm", 2}}, true, ".parmForm",
         "the call link \"APP\" is the link of the called application APP and has parmForm 2, "},
        // The midrange run-time hands a called program a communication area of its own.
        {"RXMDS", "CALLED", {{"callName", "A*"}, {"linkage", 4}, {"parmForm", 3}}, true, "", nullptr},
        {"HXABATCH", "CALLED", {{"callName", "APP"}, {"linkage", 2}, {"parmForm", 3}}, true, ".parmForm",
         "the call link \"APP\" is the link of the called application APP and has parmForm 3, which hands"},
        {"HXABATCH", "CALLED", {{"callName", "APP"}, {"linkage", 4}, {"parmForm", 4}}, true, "", nullptr},
        {"HXATXMR", "CALLED", {{"callName", "APP"}, {"linkage", 4}, {"parmForm", 2}}, true, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.appType + " " + c.link.dump());
        json run = callingDefinition(c.target, c.appType, json::array({kTp}));
        if (!c.passesArguments) members(run)[1]["process"]["statements"][0]["call"]["arguments"] = json::array();
        run["tasks"][0]["control"]["callLinks"] = json::array({c.link});
        if (c.message == nullptr) {
            expectGenerated(run);
            continue;
        }
        expectRefused(run, std::string("tasks[0].control.callLinks[0]") + c.place + ": " + c.message);
    }
    // The fixes the messages name.
    json run = callingDefinition("HXATXMR", "MAIN", json::array({kTp}));
    run["tasks"][0]["control"]["callLinks"] = json::array({{{"callName", "PGMA"}, {"linkage", 4}, {"parmForm", 1}}});
    expectRefused(run, remote + "with parmForm 1, and the statement at line 1 of process P calls PGMA " + remoteFix);
    run = callingDefinition("JRW", "CALLED", json::array({kTp}));
    run["tasks"][0]["control"]["callLinks"] = json::array({{{"callName", "APP"}, {"linkage", 1}, {"parmForm", 2}}});
    expectRefused(run, calledFix + "JRW has no transaction monitor: give parmForm 4 (OS linkage), or leave it out");
}

TEST_F(ProgramInterfaceRefusals, AQdbvsMessageProgramWithoutAnExpressPcb) {
    struct Case {
        const char* what;
        json entries;
        const char* psbName;  // null: left out
        const char* place;
        const char* message;  // null: generated
    };
    const Case cases[] = {
        {"an alternate and an express PCB", json::array({kTp, kTp}), "APSB", nullptr, nullptr},
        {"a database PCB, then the express PCB", json::array({kDb, kTp}), "APSB", nullptr, nullptr},
        {"one TP PCB", json::array({kTp}), "APSB", "members[2].psb",
         "has the PSB APSB, whose second PCB is no TP PCB"},
        {"a database PCB second", json::array({kTp, kDb}), "APSB", "members[2].psb",
         "has the PSB APSB, whose second PCB is no TP PCB"},
        {"no PSB", json::array({kTp, kTp}), nullptr, "members[3].application", "names no PSB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json run = callingDefinition("QDBVS", "MAIN", c.entries);
        if (c.psbName == nullptr) application(run).erase("psbName");
        if (c.message == nullptr) {
            expectGenerated(run);
            continue;
        }
        expectRefused(run, std::string(c.place) + ": application APP is a message program on QDBVS and " + c.message +
                               ": it sends the messages of an error that ends it through the express alternate PCB");
    }
}

// A PSB of one TP PCB serves a batch program on QDBVS and on QDBBMP: neither sends through the
// express PCB.
TEST_F(ProgramInterfaceRefusals, OnlyAQdbvsMessageProgramNeedsTheExpressPcb) {
    expectGenerated(callingDefinition("QDBVS", "MAINBATCH", json::array({kTp})));
    expectGenerated(callingDefinition("QDBBMP", "MAINBATCH", json::array({kTp})));
}

TEST_F(ProgramInterfaceRefusals, AMainProgramOnTheQdbTargetsWithoutItsPsb) {
    struct Case {
        const char* target;
        const char* appType;
        const char* psbName;  // null: left out
        const char* message;  // null: generated
    };
    const Case cases[] = {
        {"QDBBMP", "MAINBATCH", nullptr,
         "members[3].application: application APP is a main program on QDBBMP, which schedules its PSB, and names no "
         "PSB: give it the psbName of a psb member"},
        {"QDBVS", "MAINBATCH", "NOPSB",
         "members[3].application.psbName: application APP is a main program on QDB/VS, which schedules its PSB, and "
         "names the PSB NOPSB, which no psb member defines"},
        {"QDBBMP", "MAINBATCH", "APSB", nullptr},
        {"HXABATCH", "MAINBATCH", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + (c.psbName ? c.psbName : "no PSB"));
        json run = callingDefinition(c.target, c.appType, json::array({kTp}));
        if (c.psbName == nullptr) application(run).erase("psbName");
        else application(run)["psbName"] = c.psbName;
        if (c.message == nullptr) expectGenerated(run);
        else expectRefused(run, c.message);
    }
}

// The program writes a message queue through the mask of the TP PCB the queue names.
TEST_F(ProgramInterfaceRefusals, AMessageQueueOnAPcbThatIsNoTpPcb) {
    json run = e2eDefinitionJson("pcb_files.json");
    for (json& member : run["tasks"][1]["define"]["members"])
        if (member.contains("psb")) member["psb"]["entries"][0]["pcbType"] = "DB";
    expectRefused(run, "tasks[0].control.files[1].pcbNumber: message queue ALTQ, whose record ALTREC process ADDALT "
                       "uses, names PCB 1, and the program reaches it through the mask of a TP PCB, but PCB 1 of PSB "
                       "QPSB is a DB PCB");
}

// A message queue and an LSQF file are reached through their PCBs' masks: a target whose PSB
// linkage declares masks of database PCBs alone has none, and elsewhere the PSB must be named.
TEST_F(ProgramInterfaceRefusals, AMessageQueueWithoutThePcbMaskOrPsbItIsReachedThrough) {
    struct Case {
        const char* target;
        bool psb;
        const char* message;
    };
    const Case cases[] = {
        {"HXBBATCH", true,
         "tasks[0].control.files[1].fileType: message queue ALTQ is read and written through the mask of its PCB, and "
         "the PSB linkage of target HXBBATCH declares masks of database PCBs only"},
        {"HXBTXMR", true, "tasks[0].control.files[1].fileType: message queue ALTQ is read and written through the mask"},
        {"HXABATCH", false,
         "tasks[0].control.files[1].fileType: message queue ALTQ is read and written through a PCB of the PSB, which "
         "the program on target HXABATCH schedules, and no application names a PSB: give the application its psbName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        json run = e2eDefinitionJson("pcb_files.json");
        run["tasks"][0]["control"]["targSys"] = c.target;
        for (json& parameter : run["tasks"][0]["control"]["symbolicParameters"])
            if (parameter["name"] == "QYZENV") parameter["value"] = c.target;
        if (!c.psb)
            for (json& member : run["tasks"][1]["define"]["members"])
                if (member.contains("application")) member["application"].erase("psbName");
        expectRefused(run, c.message);
    }
}

// On the targets whose PSB address list holds the database PCBs alone, a database program needs one.
TEST_F(ProgramInterfaceRefusals, ADatabaseProgramWhosePsbHasNoDatabasePcbForItsAddressList) {
    for (const char* target : {"HXBBATCH", "DKWTXMR", "HXATXMR"}) {
        SCOPED_TRACE(target);
        json run = json::parse(fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/hdb_batch.json"));
        run["tasks"][0]["control"]["targSys"] = target;
        run["tasks"][0]["control"]["symbolicParameters"][0]["value"] = target;
        const json generated = run;
        run["tasks"][1]["define"]["members"][3]["psb"]["entries"][0]["pcbType"] = "TP";
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, run);
        EXPECT_EQ(result.status, kRefusedByReader) << result.err;
        EXPECT_NE(result.err.find("tasks[1].define.members[3].psb: application ORDERS calls the database (the SCAN "
                                  "process SCANORD) through PSB ORDPSB, which has no DB PCB, and the PSB address list "
                                  "of a program on " + std::string(target) + " holds database PCBs only"),
                  std::string::npos)
            << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));
        std::filesystem::remove_all(dir / "out");
        EXPECT_EQ(runZqngenOn(dir, generated).status, 0);
    }
}
