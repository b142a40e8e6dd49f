// Main and main-batch programs on the transaction monitors, with and without maps: the program
// enters through the monitor's main-line, and declares every section and item that its
// main-line, its conversation and its transfers use, whatever the target, the program kind, the
// segmentation and the Control record's transfer options.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
using nlohmann::json;

const char* const kMonitors[] = {"HXATXMR", "DKWTXMR", "HXBTXMR"};

// What the application holds besides its one computing process.
enum class Shape { plain, workStorage, converse, segmentedConverse, firstMap };

const char* nameOf(Shape shape) {
    switch (shape) {
    case Shape::plain: return "plain";
    case Shape::workStorage: return "working-storage record";
    case Shape::converse: return "converse";
    case Shape::segmentedConverse: return "segmented converse";
    case Shape::firstMap: return "first map";
    }
    return "";
}

// The application APP of the kind on the monitor: the map group MGRP with the terminal map
// CUSTMAP, the working-storage record WS and the processes CALC and SHOWCUST (a converse of
// CUSTMAP). `options` are further Control fields.
json definition(const std::string& target, const std::string& appType, Shape shape, const json& options = json::object()) {
    json control = {{"targSys", target},
                    {"language", "ENU"},
                    {"genOut", "out"},
                    {"mbrName", "APP"},
                    {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                    {"decimalPoint", "."},
                    {"thousandMark", ","},
                    {"currencySign", "$"},
                    {"symbolicParameters", {{{"name", "QYZENV"}, {"value", target}}}}};
    control.update(options);
    json application = {{"name", "APP"}, {"appType", appType}};
    const bool maps = shape == Shape::converse || shape == Shape::segmentedConverse || shape == Shape::firstMap;
    application["mainProcesses"] = maps ? json::array({{{"name", "SHOWCUST"}}}) : json::array({{{"name", "CALC"}}});
    if (maps) application["mapGroupName"] = "MGRP";
    if (shape == Shape::workStorage || shape == Shape::firstMap) application["workStorName"] = "WS";
    if (shape == Shape::segmentedConverse) application["execMode"] = 1;
    if (shape == Shape::firstMap) application["firstMapName"] = "CUSTMAP";
    const json members = json::array({
        {{"mapGroup", {{"name", "MGRP"}}}},
        {{"map",
          {{"name", "CUSTMAP"},
           {"group", "MGRP"},
           {"headerByte", 1},
           {"rows", 24},
           {"cols", 80},
           {"startRow", 1},
           {"startCol", 1},
           {"fields",
            json::array({{{"row", 1}, {"column", 1}, {"length", 9}, {"text", "Customer:"}, {"protected", true}},
                         {{"row", 1},
                          {"column", 11},
                          {"length", 6},
                          {"variable", {{"name", "CUSTNO"}, {"editOrder", 1}}}}})}}}},
        {{"record",
          {{"name", "WS"},
           {"recordType", "WORKSTOR"},
           {"items", json::array({{{"name", "CUSTCNT"}, {"level", 3}, {"bytes", 4}, {"dataType", "BIN"}}})}}}},
        {{"process", {{"name", "CALC"}, {"procOption", "EXECUTE"}, {"text", ""}, {"statements", json::array()}}}},
        small_definition::ioProcess("SHOWCUST", "CONVERSE", "CUSTMAP"),
        {{"application", application}},
    });
    return {{"tasks", json::array({{{"control", control}}, {{"define", {{"members", members}}}}, {{"genAppl", "APP"}}})}};
}

class TxmrPrograms : public ZqngenTest {
protected:
    std::vector<std::string> generate(const json& run) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, run);
        EXPECT_EQ(result.status, 0) << result.err << result.out;
        const bool dkw = run["tasks"][0]["control"]["targSys"] == "DKWTXMR";
        return partLines(dir / (dkw ? "out/APP.CCP" : "out/APP.CBL"), LineTags::Cut);
    }
};

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string section(const std::string& name) { return at(8, name + " SECTION."); }

TEST_F(TxmrPrograms, EveryMainAndMainBatchProgramIsComplete) {
    for (const char* target : kMonitors) {
        for (const char* appType : {"MAIN", "MAINBATCH"}) {
            for (const Shape shape :
                 {Shape::plain, Shape::workStorage, Shape::converse, Shape::segmentedConverse, Shape::firstMap}) {
                SCOPED_TRACE(std::string(target) + " " + appType + " " + nameOf(shape));
                const std::vector<std::string> lines = generate(definition(target, appType, shape));
                ASSERT_FALSE(lines.empty());
                for (const char* name : {"QYZCONTROL", "QYZGATHER-INPUT", "QYZRETRIEVE-SD-DATA",
                                         "QYZPROCESS-INPUT-MESSAGE", "QYZDISPATCH-OUTPUT", "QYZTRANSFER-OF-CONTROL"})
                    EXPECT_TRUE(holds(lines, section(name))) << name;
                EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
            }
        }
    }
}

// The Control record's options of the main-line change its lines, never what it names.
TEST_F(TxmrPrograms, TheTransferOptionsKeepTheProgramComplete) {
    const json options = {{"genRet", 1}, {"useTransStatus", 1}, {"useSyncOnDXFR", 1}, {"isNLSEnabled", 1}};
    for (const char* target : kMonitors) {
        for (const Shape shape : {Shape::workStorage, Shape::segmentedConverse, Shape::firstMap}) {
            SCOPED_TRACE(std::string(target) + " " + nameOf(shape));
            const std::vector<std::string> lines = generate(definition(target, "MAIN", shape, options));
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        }
    }
}

// A first map counts as a transfer with a map: a main-batch program with one establishes the
// segmentation status in its output step, and so has the section that does it.
TEST_F(TxmrPrograms, AMainBatchProgramThatTransfersWithAMapHasTheStatusSection) {
    for (const char* target : kMonitors) {
        SCOPED_TRACE(target);
        const std::vector<std::string> lines = generate(definition(target, "MAINBATCH", Shape::firstMap));
        EXPECT_TRUE(holds(lines, at(16, "PERFORM QYZESTABLISH-SSM-STATUS")));
        EXPECT_TRUE(holds(lines, section("QYZESTABLISH-SSM-STATUS")));
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
}

// The communication area that a first map with a working-storage record needs: the status area
// and the record, got when the task starts with less.
TEST_F(TxmrPrograms, AFirstMapWithARecordGetsACommunicationAreaOfBothSizes) {
    const std::vector<std::string> lines = generate(definition("HXATXMR", "MAIN", Shape::firstMap));
    EXPECT_TRUE(holds(lines, at(12, "IF EIBCALEN < 14")));
    EXPECT_TRUE(holds(lines, at(16, "FLENGTH(14)")));
    EXPECT_TRUE(holds(lines, at(14, "MOVE LOW-VALUES TO KQFCOMMAREA(1:14)")));
}
}  // namespace
