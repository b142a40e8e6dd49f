// Programs with transfers, generated from definitions: a DXFR in a main program's definition
// makes the program check for transfers out of the generated programs, with one WHEN per
// qualifying transfer link and a new EVALUATE after every 256; batch programs with DXFR and XFER
// declare every name they use and pass the syntax check; a transfer with a map on a transaction
// monitor names only what the program declares; the communication area a transfer needs is the
// one the monitor's main-line gets.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
using nlohmann::json;

// The application PAYROLL on the target, its main process PAYPROC holding the statements, with
// the 50-byte working-storage record PAYREC and the map group PAYGRP with its map MAPA.
json definition(const std::string& target, const std::string& appType, const json& statements,
                const json& dxfrLinks = json::array()) {
    const json members = json::array(
        {{{"record",
           {{"name", "PAYREC"},
            {"recordType", "WORKSTOR"},
            {"items", json::array({{{"name", "PAYAMT"}, {"level", 3}, {"bytes", 50}, {"dataType", "CHA"}}})}}}},
         {{"mapGroup",
           {{"name", "PAYGRP"},
            {"areas", json::array({{{"rows", 24}, {"cols", 80}, {"startRow", 1}, {"startCol", 1}, {"device", "6812-2"}}})}}}},
         {{"map",
           {{"name", "MAPA"},
            {"group", "PAYGRP"},
            {"rows", 24},
            {"cols", 80},
            {"startRow", 1},
            {"startCol", 1},
            {"devices", json::array({"6812-2"})},
            {"fields", json::array()}}}},
         {{"process", {{"name", "PAYPROC"}, {"procOption", "EXECUTE"}, {"statements", statements}}}},
         {{"application",
           {{"name", "PAYROLL"},
            {"appType", appType},
            {"mapGroupName", "PAYGRP"},
            {"mainProcesses", json::array({{{"name", "PAYPROC"}}})}}}}});
    return {{"tasks",
             json::array({{{"control",
                            {{"targSys", target},
                             {"language", "ENU"},
                             {"mbrName", "RUN"},
                             {"decimalPoint", "."},
                             {"thousandMark", ","},
                             {"currencySign", "$"},
                             {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                             {"dxfrLinks", dxfrLinks},
                             {"symbolicParameters", json::array({{{"name", "QYZENV"}, {"value", target}}})}}}},
                          {{"define", {{"members", members}}}},
                          {{"genAppl", "PAYROLL"}}})}};
}

json dxfr(const char* application, const char* record = nullptr) {
    return {{"dxfr", {{"application", application}, {"record", record ? json(record) : json()}, {"line", 1}}}};
}
json xfer(const char* transaction, const char* record = nullptr, const char* map = nullptr) {
    return {{"xfer",
             {{"transaction", transaction},
              {"record", record ? json(record) : json()},
              {"map", map ? json(map) : json()},
              {"line", 2}}}};
}

class TransferPrograms : public ZqngenTest {
protected:
    std::vector<std::string> program(const json& run) {
        const ZqngenResult result = runZqngenOn(dir, run);
        EXPECT_EQ(result.status, 0) << result.out << result.err;
        return partLines(programPath(run), LineTags::Cut);
    }
    // The program part: PAYROLL.CCP on DKWTXMR, PAYROLL.CBL elsewhere.
    std::string programPath(const json& run) const {
        return dir / (run["tasks"][0]["control"]["targSys"] == "DKWTXMR" ? "out/PAYROLL.CCP" : "out/PAYROLL.CBL");
    }
};
}  // namespace

TEST_F(TransferPrograms, ADxfrInTheDefinitionMakesTheCheckForTransfersOutSplitAfter256Whens) {
    json links = json::array();
    for (int n = 1; n <= 257; ++n)
        links.push_back({{"fromApplName", "PAYROLL"}, {"toApplName", "T" + std::to_string(1000 + n)}, {"linkage", 6}});
    const std::vector<std::string> lines = program(definition("HXABATCH", "MAINBATCH", json::array({dxfr("OTHERAPP")}), links));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), at(8, "QYZCHECK-FOR-OS-XCTL SECTION.")), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), verb("EVALUATE TRUE")), 2);
    // The first EVALUATE holds 256 WHENs and ends; the second opens with the 257th.
    const Lines split = {clause("WHEN QYZRTS-DXFR-APPLID = \"T1256\""),
                         at(16, "SET QYZRTS-XFER-DXFR-TO-NON-GEX TO TRUE"),
                         verb("END-EVALUATE"),
                         verb("IF QYZRTS-XFER-DXFR-TO-NON-GEX"),
                         clause("GO TO QYZCHECK-FOR-OS-XCTL-X"),
                         verb("END-IF"),
                         verb("EVALUATE TRUE"),
                         clause("WHEN QYZRTS-DXFR-APPLID = \"T1257\"")};
    EXPECT_TRUE(containsBlock(lines, split));
    // The DXFR performs the check, and the transfer loop performs it after a transfer.
    EXPECT_TRUE(containsBlock(lines, {verb("SET QYZRTS-XFER-DXFR-TO-GEX TO TRUE"), verb("PERFORM QYZCHECK-FOR-OS-XCTL"),
                                      verb("GO TO QYZTERMINATE")}));
    EXPECT_TRUE(containsBlock(lines, {clause("IF QYZRTS-DXFR"), at(16, "PERFORM QYZCHECK-FOR-OS-XCTL"), clause("END-IF")}));
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
}

TEST_F(TransferPrograms, BatchProgramsWithTransfersAreCompleteAndPassTheSyntaxCheck) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    const json statements = json::array(
        {dxfr("OTHERAPP", "PAYREC"), xfer("TRAN", "PAYREC", "MAPA"), xfer("TRAN2"), dxfr("QYZAPP"), xfer("QYZAPP", nullptr, "MAPA")});
    const json nonGexLink = json::array({{{"fromApplName", "PAYROLL"}, {"toApplName", "OTHERAPP"}, {"linkage", 6}}});
    for (const char* target : {"HXABATCH", "HXBBATCH", "ZVBATCH"}) {
        for (const char* appType : {"MAIN", "MAINBATCH", "CALLED", "CALLEDBATCH"}) {
            SCOPED_TRACE(std::string(target) + " " + appType);
            const std::vector<std::string> lines = program(definition(target, appType, statements, nonGexLink));
            ASSERT_FALSE(lines.empty());
            EXPECT_TRUE(containsBlock(lines, {verb("MOVE \"OTHERAPP\" TO QYZRTS-DXFR-APPLID")}));
            EXPECT_TRUE(containsBlock(lines, {verb("SET QYZRTS-XFER-WITH-MAP TO TRUE"), verb("MOVE \"MAPA\" TO QYZAPP-XFER-MAP")}));
            EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
            EXPECT_EQ(cobolDiagnosticsText(dir / "out/PAYROLL.CBL"), "");
        }
    }
}

// A called program saves the transferred map with its length in QYZSAVE-STORAGE as a main
// program does, and declares both.
TEST_F(TransferPrograms, AnXferWithAMapOnATransactionMonitorNamesWhatTheProgramDeclares) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    const std::pair<const char*, const char*> programs[] = {
        {"HXATXMR", "MAIN"}, {"DKWTXMR", "MAIN"}, {"HXBTXMR", "MAIN"},
        {"HXATXMR", "CALLED"}, {"DKWTXMR", "CALLED"}, {"HXBTXMR", "CALLED"}};
    for (const auto& [target, appType] : programs) {
        SCOPED_TRACE(std::string(target) + " " + appType);
        const json run = definition(target, appType, json::array({xfer("TRAN", "PAYREC", "MAPA"), dxfr("OTHERAPP")}));
        const std::vector<std::string> lines = program(run);
        EXPECT_TRUE(containsBlock(lines, {verb("MOVE QYZMAP-NAME OF QYZMP-MAPA"), clause("TO QYZCTL-OUTBOUND-MAP"),
                                          verb("PERFORM QYZSAVE-STORAGE"), ""}));
        const ProgramNames names = namesOf(lines);
        for (const char* name : {"QYZSAVE-STORAGE", "QYZMP-MAPA", "PAYREC"}) EXPECT_EQ(names.declared.count(name), 1u) << name;
        // The main-line that carries the transfer out is written: the whole program is complete.
        if (std::string(appType) == "MAIN")
            EXPECT_EQ(std::count(lines.begin(), lines.end(), at(8, "QYZTRANSFER-OF-CONTROL SECTION.")), 1);
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        EXPECT_EQ(cobolDiagnosticsText(programPath(run), dialectOf(target), true), "");
    }
}

// AUDIT makes a main-batch program on QDBBMP a program of the message queues, with the message
// I/O area; a transfer with a map still hands the map services a map I/O area of its own.
TEST_F(TransferPrograms, AQueueProgramOnQdbbmpWhoseTransferPassesAMapDeclaresItsMapIoArea) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    json run = definition("QDBBMP", "MAINBATCH",
                          json::array({{{"call", {{"name", "AUDIT"}, {"arguments", {"PAYREC"}}, {"line", 1}}}},
                                       xfer("TRAN", nullptr, "MAPA")}));
    json& members = run["tasks"][1]["define"]["members"];
    members.push_back({{"psb", {{"name", "APSB"}, {"entries", json::array({{{"pcbType", "TP"}}})}}}});
    json& application = members[4]["application"];
    application["psbName"] = "APSB", application["workStorName"] = "PAYREC";
    const std::vector<std::string> lines = program(run);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), at(8, "01  QYZCTL-MSG-IO-AREA          EXTERNAL.")), 1);
    EXPECT_TRUE(containsBlock(lines, {verb("CALL \"UXRASADR\" USING QYZMAP-IO-AREA")}));
    EXPECT_EQ(namesOf(lines).declared.count("QYZMAP-IO-AREA"), 1u);
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/PAYROLL.CBL"), "");
}

TEST_F(TransferPrograms, AnXferOfARecordAloneGivesTheMainLineACommunicationAreaOfTheRecordsSize) {
    // PAYREC holds 50 bytes; without GENRET the record alone needs no room for a return.
    const std::vector<std::string> lines = program(definition("HXATXMR", "MAIN", json::array({xfer("TRAN", "PAYREC")})));
    EXPECT_TRUE(containsBlock(lines, {verb("IF EIBCALEN < 50"), at(14, "EXEC TXMR GETMAIN"), at(16, "SET(QYZPOINTER-PTR)"),
                                      at(16, "FLENGTH(50)")}));
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
}

// On RXMDS the run time reads a passed record's length in the half word in front of it, which
// only a working-storage group has: a record the program receives, or the record of a file, is
// copied into a transfer area of its own that the transfer passes.
TEST_F(TransferPrograms, OnRxmdsATransferPassesARecordWithoutAGroupFromItsTransferArea) {
    struct Case {
        const char* what;
        const char* record;
        std::function<void(json&)> change;
    };
    const json fileRecord = json::parse(R"({"record": {"name": "FREC", "recordType": "SERIAL", "fileName": "F",
        "items": [{"name": "FTEXT", "level": 3, "bytes": 12, "dataType": "CHA"}]}})");
    const json fileProcess = json::parse(R"({"process": {"name": "FADD", "procOption": "ADD", "procObjectName": "FREC",
        "statements": [{"processOption": {"line": 1}}]}})");
    const Case cases[] = {
        {"a record the program receives", "PAYREC",
         [](json& d) {
             json& application = d["tasks"][1]["define"]["members"].back()["application"];
             application["appType"] = "CALLEDBATCH";
             application["callParameters"] = json::parse(R"([{"kind": "RECORD", "name": "PAYREC"}])");
         }},
        {"the record of a file", "FREC",
         [&](json& d) {
             d["tasks"][0]["control"]["files"] = json::parse(R"([{"name": "F", "fileType": "BSEQ", "systemName": "DATAF"}])");
             json& members = d["tasks"][1]["define"]["members"];
             members.insert(members.begin(), {fileRecord, fileProcess});
             members.back()["application"]["mainProcesses"].push_back(json::parse(R"({"name": "FADD"})"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string r = c.record;
        json run = definition("RXMDS", "MAINBATCH", json::array({dxfr("OTHERAPP", c.record), xfer("TRAN", c.record)}));
        c.change(run);
        const std::vector<std::string> lines = program(run);
        const Lines copy = {verb("MOVE " + r + " TO QYZWS-" + r + "-XFER-DATA"), verb("SET QYZRTS-DXFR-XFER-REC-PTR TO"),
                            clause("ADDRESS OF QYZWS-" + r + "-DATA-LL")};
        EXPECT_EQ(std::search(lines.begin(), lines.end(), copy.begin(), copy.end()) != lines.end(), true);
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
}

// The program moves the target of a transfer into the run-time's field between quotation marks of
// its own: a target given as a quoted literal is the name between the literal's delimiters (a
// doubled delimiter counting once), which the field then holds without them.
TEST_F(TransferPrograms, ATransferToAQuotedLiteralNamesTheTextBetweenItsDelimiters) {
    const struct {
        const char* what;
        json statement;
        std::string line;
    } cases[] = {
        {"DXFR to an application in apostrophes", dxfr("'ORDX'"), "MOVE \"ORDX\" TO QYZRTS-DXFR-APPLID"},
        {"DXFR to an application in double quotes", dxfr("\"ORDX\""), "MOVE \"ORDX\" TO QYZRTS-DXFR-APPLID"},
        {"DXFR to an application named", dxfr("ORDX"), "MOVE \"ORDX\" TO QYZRTS-DXFR-APPLID"},
        {"XFER to a transaction in apostrophes", xfer("'TRAN'"), "MOVE \"TRAN\" TO QYZRTS-TGT-TRANSACTION"},
        {"XFER to a transaction with a doubled delimiter", xfer("'TR''N'"), "MOVE \"TR'N\" TO QYZRTS-TGT-TRANSACTION"},
        {"XFER to a transaction named", xfer("TRAN"), "MOVE \"TRAN\" TO QYZRTS-TGT-TRANSACTION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = program(definition("HXABATCH", "MAINBATCH", json::array({c.statement})));
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(containsBlock(lines, {verb(c.line)}));
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/PAYROLL.CBL"), "");
    }
}
