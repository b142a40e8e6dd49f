// Programs with CALL statements, generated from definitions: the communication area of a
// monitor's main program holds what its calls pass in their parameter form; a batch program
// that passes a text to a program declares the text and its call error section and is complete,
// and one calling through a link without a parameter form passes nothing;
// a batch program converting a record describes it; a statement on a table the application does
// not mark as used ends the run.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using namespace small_definition;

// The process P with the statements, on the working-storage record W of a 10-byte text TEN and
// a 20-byte text TWENTY, on the target.
json callDefinition(const std::string& target, const std::string& appType, const json& statements) {
    const json record = {{"name", "W"},
                         {"recordType", "WORKSTOR"},
                         {"items", json::array({item("TEN", 10, "CHA"), item("TWENTY", 20, "CHA")})}};
    const json process = {{"name", "P"}, {"procOption", "EXECUTE"}, {"statements", statements}};
    json result = definition(target, json::array(), json::array({{{"record", record}}, {{"process", process}}}),
                             json::array({{{"name", "P"}}}));
    application(result)["workStorName"] = "W";
    application(result)["appType"] = appType;
    return result;
}

json callOf(const char* name, const json& arguments) {
    return {{"call", {{"name", name}, {"arguments", arguments}, {"line", 1}}}};
}

class CallPrograms : public ZqngenTest {
protected:
    ZqngenResult generate(const json& run) {
        std::filesystem::remove_all(dir / "out");
        std::ofstream(dir / "run.json") << run.dump();
        return runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "run.json") + "'");
    }
    std::vector<std::string> program(const json& run) {
        const ZqngenResult result = generate(run);
        EXPECT_EQ(result.status, 0) << result.out << result.err;
        return partLines(dir / "out/APP.CBL", LineTags::Cut);
    }
};
}  // namespace

TEST_F(CallPrograms, TheMonitorsCommunicationAreaHoldsWhatTheCallsPass) {
    struct Case {
        int parmForm;
        int area;
    };
    // Form 3 passes the two addresses and a word more; form 2 the 10 and 20 bytes themselves.
    for (const Case c : {Case{3, 12}, Case{2, 30}}) {
        SCOPED_TRACE(c.parmForm);
        json run = callDefinition("HXATXMR", "MAIN", json::array({callOf("PGMA", json::array({"TEN", "TWENTY"}))}));
        run["tasks"][0]["control"]["callLinks"] =
            json::array({{{"callName", "PGMA"}, {"linkage", 1}, {"parmForm", c.parmForm}}});
        const std::vector<std::string> lines = program(run);
        const std::string area = std::to_string(c.area);
        EXPECT_TRUE(containsBlock(lines, {verb("IF EIBCALEN < " + area)}));
        EXPECT_TRUE(containsBlock(lines, {at(16, "FLENGTH(" + area + ")")}));
    }
}

// A numeric literal is passed as the binary full word it is declared as: its four bytes go into
// the communication area through its address, and the next argument follows them.
TEST_F(CallPrograms, ANumericLiteralInTheCommunicationAreaTakesItsFullWord) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    struct Case {
        const char* target;
        const char* appType;
        int linkage;
    };
    for (const Case c : {Case{"HXBTXMR", "CALLEDBATCH", 5}, Case{"HXBTXMR", "CALLED", 5}, Case{"HXATXMR", "MAIN", 1}}) {
        SCOPED_TRACE(std::string(c.target) + " " + c.appType);
        json run = callDefinition(c.target, c.appType, json::array({callOf("PGMA", json::array({-1, "TEN"}))}));
        run["tasks"][0]["control"]["callLinks"] =
            json::array({{{"callName", "*"}, {"linkage", c.linkage}, {"parmForm", 2}}});
        const std::vector<std::string> lines = program(run);
        EXPECT_TRUE(containsBlock(lines, {verb("SET ADDRESS OF QYZWRK-LINKAGE-ITEM TO QYZPOINTER-PTR"),
                                          verb("MOVE QYZWRK-LINKAGE-ITEM(1:4)"), at(14, "TO QYZCOMMAREA(1:4)"),
                                          verb("MOVE TEN OF W(1:10) TO QYZCOMMAREA(5:10)")}));
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL", CobolDialect::Ibm, true), "");
    }
}

TEST_F(CallPrograms, ABatchProgramPassingATextToAProgramIsComplete) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    const std::vector<std::string> lines =
        program(callDefinition("HXABATCH", "MAINBATCH", json::array({callOf("PGMA", json::array({"'TEXT'", "TEN"}))})));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), at(8, "QYZCALL-ERROR SECTION.")), 1);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("QYZSBCS-ITEMS.") != std::string::npos;
    }));
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
}

// A call link without a parameter form passes nothing: the CALL has no USING, and the batch
// program names no block of the transaction monitor.
TEST_F(CallPrograms, ABatchCallOfALinkWithoutAFormPassesNothing) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    struct Case {
        int linkage;
        const char* setCall;
        const char* call;
    };
    const Case cases[] = {
        {2, "SET QYZRTS-DYNAMIC-CALL TO TRUE", "CALL QYZPROGM"},
        {5, "SET QYZRTS-STATIC-CALL TO TRUE", "CALL \"PGMA\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linkage);
        json run = callDefinition("HXABATCH", "MAINBATCH", json::array({callOf("PGMA", json::array({"TEN"}))}));
        run["tasks"][0]["control"]["callLinks"] = json::array({{{"callName", "PGMA"}, {"linkage", c.linkage}}});
        const std::vector<std::string> lines = program(run);
        EXPECT_TRUE(containsBlock(lines, {verb("MOVE \"PGMA\" TO QYZPROGM"), verb(c.setCall),
                                          verb("SET QYZRTS-CALL-OSLINKAGE TO TRUE"), verb(c.call),
                                          clause("ON OVERFLOW"), at(16, "PERFORM QYZCALL-ERROR"), verb("END-CALL")}));
        EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("KQFEIBLK") != std::string::npos;
        }));
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}

TEST_F(CallPrograms, AStatementOnATableTheApplicationDoesNotUseEndsTheRun) {
    const json find = {{"find",
                        {{"value", "TEN"},
                         {"table", "STATES"},
                         {"column", nullptr},
                         {"ifTrue", "QYZRTN"},
                         {"ifFalse", nullptr},
                         {"line", 1}}}};
    for (const bool used : {false, true}) {
        SCOPED_TRACE(used ? "marked" : "not marked");
        json run = callDefinition("HXABATCH", "MAINBATCH", json::array({find}));
        json table = {{"name", "STATES"},
                      {"columns", json::array({item("CODE", 2, "CHA")})},
                      {"rows", json::array({json::array({"AL"})})}};
        if (used) table["usedByAppl"] = true;
        json member;
        member["table"] = table;
        members(run).insert(members(run).begin(), member);
        const ZqngenResult result = generate(run);
        if (used) {
            EXPECT_EQ(result.status, 0) << result.err;
            continue;
        }
        // The program loads only the tables marked as used: the reader refuses the FIND.
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_NE(result.err.find("find.table: the statement at line 1 of process P looks a value up in table STATES, "
                                  "which is not marked as used by applications"),
                  std::string::npos)
            << result.err;
    }
}

TEST_F(CallPrograms, ABatchProgramConvertingARecordDescribesItAndIsComplete) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    const std::vector<std::string> lines =
        program(callDefinition("HXABATCH", "MAINBATCH", json::array({callOf("QYZCONV", json::array({"W"}))})));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), at(8, "01  QYZBDESC-W.")), 1);
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
}

namespace {
// The call link of a remote call to PGMA that converts its arguments.
json convertingRemoteLink() {
    return json::array({{{"callName", "PGMA"}, {"linkage", 4}, {"parmForm", 2}, {"convTableName", "QYZCONVT"}}});
}
}  // namespace

// The PCB passed is the PSB's database PCB, whose mask HXATXMR's PSB linkage declares.
TEST_F(CallPrograms, ARemoteCallPassingAPcbDescribesIt) {
    json run = callDefinition("HXATXMR", "MAIN", json::array({callOf("PGMA", json::array({"TEN", "QYZPCB-2"}))}));
    members(run)[members(run).size() - 2]["psb"]["entries"] =
        json::array({{{"pcbType", "TP"}}, {{"pcbType", "DB"}, {"dbName", "PAYDB"}}});
    run["tasks"][0]["control"]["callLinks"] = convertingRemoteLink();
    const std::vector<std::string> lines = program(run);
    EXPECT_TRUE(containsBlock(lines, {at(8, "01  QYZBDESC-QYZPCB-2.")}));
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
}

TEST_F(CallPrograms, AProgramDescribesOnlyItsOwnApplicationsRemoteCalls) {
    // APP's own main process passes a text to a remote program; APPB, generated after it in the
    // same run, has P as its main process without statements of its own.
    json run = callDefinition("HXATXMR", "MAIN", json::array());
    run["tasks"][0]["control"]["callLinks"] = convertingRemoteLink();
    json other;
    other["application"] = application(run);
    other["application"]["name"] = "APPB";
    application(run)["mainProcesses"][0]["statements"] = json::array({callOf("PGMA", json::array({"'TEXT'", "TEN"}))});
    members(run).push_back(other);
    run["tasks"].push_back({{"genAppl", "APPB"}});

    const ZqngenResult result = generate(run);
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    const std::vector<std::string> first = partLines(dir / "out/APP.CBL", LineTags::Cut);
    EXPECT_TRUE(containsBlock(first, {at(8, "01  QYZBDESC-COMMAREA.")}));
    const std::vector<std::string> second = partLines(dir / "out/APPB.CBL", LineTags::Cut);
    EXPECT_FALSE(containsBlock(second, {at(8, "01  QYZBDESC-COMMAREA.")}));
    EXPECT_FALSE(std::any_of(second.begin(), second.end(), [](const std::string& line) {
        return line.find("QYZBDESC-QYZLIT") != std::string::npos;
    }));
}

// The call links a target without the transaction monitor takes, in every kind of application:
// a caller's dynamic or static call (OS linkage or none), and a called program's own link of any
// linkage that does not hand its parameters over in the communication area. Every program is
// complete, uses nothing of the monitor, and the batch programs pass the compiler's check.
TEST_F(CallPrograms, EveryLinkATargetWithoutTheMonitorTakesMakesACompleteProgram) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    struct Case {
        const char* target;
        const char* appType;
        int linkage;      // of the link of PGMA, which the process calls
        int parmForm;     // 0: left out
        int ownLinkage;   // of the application's own link; 0: none
        int ownParmForm;  // 0: left out
    };
    const Case cases[] = {
        {"HXABATCH", "MAINBATCH", 2, 4, 0, 0},    {"QDBBMP", "MAINBATCH", 5, 0, 0, 0},
        {"RXMDS", "MAINBATCH", 2, 4, 0, 0},       {"ZVBATCH", "MAINBATCH", 5, 4, 0, 0},
        {"HXABATCH", "CALLED", 2, 4, 4, 4},       {"HXABATCH", "CALLEDBATCH", 5, 0, 1, 1},
        {"QDBVS", "CALLEDBATCH", 2, 0, 4, 0},     {"JRW", "CALLED", 5, 4, 1, 4},
        {"HXBBATCH", "CALLEDBATCH", 2, 4, 2, 1},  {"ZVDTL", "CALLED", 2, 4, 5, 4},
        {"RXMDS", "CALLED", 2, 4, 4, 1},          {"QDBBMP", "CALLED", 5, 4, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.appType + " link " + std::to_string(c.linkage) + "/" +
                     std::to_string(c.parmForm) + " own " + std::to_string(c.ownLinkage) + "/" +
                     std::to_string(c.ownParmForm));
        json run = callDefinition(c.target, c.appType, json::array({callOf("PGMA", json::array({"'TEXT'", "TEN"}))}));
        json link = {{"callName", "PGMA"}, {"linkage", c.linkage}};
        if (c.parmForm != 0) link["parmForm"] = c.parmForm;
        json& links = run["tasks"][0]["control"]["callLinks"] = json::array({link});
        if (c.ownLinkage != 0) {
            json own = {{"callName", "APP"}, {"linkage", c.ownLinkage}};
            if (c.ownParmForm != 0) own["parmForm"] = c.ownParmForm;
            links.push_back(own);
        }
        const std::vector<std::string> lines = program(run);
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("EXEC TXMR") != std::string::npos || line.find("EIBCALEN") != std::string::npos;
        }));
        if (isBatchTarget(c.target)) {
            EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
        }
    }
}
