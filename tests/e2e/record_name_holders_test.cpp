// The group that frames a working-storage record in a program holds the record's 4GL name in a
// field of 18 bytes, and a segment record's area in 15. A record name of up to 30 characters is
// taken (one named as an additional member, or a segment record that only the run defines; a
// process object and an application's workStorName hold at most 18, a PSB's segment 8): a longer
// one stands in the VALUE cut to the field, so that the program compiles without a VALUE larger
// than its item.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using namespace small_definition;

// APP on the target with the working-storage record of that name as an additional member, and a
// process P that moves a literal into the record's item W.
json definitionOf(const std::string& target, const std::string& record) {
    const json process = {{"process",
                           {{"name", "P"},
                            {"procOption", "EXECUTE"},
                            {"statements", json::array({{{"move", {{"source", "'A'"}, {"target", "W"}, {"line", 1}}}}})}}}};
    json definition =
        small_definition::definition(target, json::array(),
                                     json::array({{{"record", {{"name", record},
                                                               {"recordType", "WORKSTOR"},
                                                               {"items", json::array({item("W", 4, "CHA")})}}}},
                                                  process}),
                                     json::array({{{"name", "P"}}}));
    application(definition)["additionalMembers"] = json::array({{{"kind", "RECORD"}, {"name", record}}});
    return definition;
}

using RecordNameHolders = ZqngenTest;

TEST_F(RecordNameHolders, AWorkingStorageRecordsNameLongerThanItsGroupsFieldIsCutThere) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    const struct {
        const char* what;
        std::string record;
        std::string value;  // the name field's VALUE clause
    } cases[] = {
        {"a name of 30 characters", "PAYROLL-WORKING-STORAGE-RECORD", "VALUE \"PAYROLL-WORKING-ST\"."},
        {"a name of 19 characters", "PAYROLL-WORKING-REC", "VALUE \"PAYROLL-WORKING-RE\"."},
        {"a name of 18 characters, held whole", "PAYROLL-WORKING-RC", "VALUE \"PAYROLL-WORKING-RC\"."},
    };
    for (const char* target : {"HXABATCH", "HXBBATCH"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(target) + ", " + c.what);
            const std::vector<std::string> lines = generatedPart(dir, definitionOf(target, c.record));
            ASSERT_FALSE(lines.empty());
            bool held = false;
            for (std::size_t at = 0; at + 1 < lines.size(); ++at)
                held = held || (lines[at].find("02  FILLER") != std::string::npos &&
                                lines[at].find("PIC X(18)") != std::string::npos &&
                                lines[at + 1] == std::string(39, ' ') + c.value);
            EXPECT_TRUE(held) << c.value;
            EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL", dialectOf(target), false), "");
        }
}

// Every segment record of the run gets an area in a program with database calls: ORDERS scans the
// segment ORDSEG under CUSTSEG, and the run defines a third segment record of a longer name.
json segmentDefinition(const std::string& segment) {
    json definition = json::parse(R"({"tasks": [
      {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "ORDERS", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "thousandMark": ","}},
      {"define": {"members": [
        {"record": {"name": "CUSTSEG", "recordType": "HDBSEG",
                    "items": [{"name": "CUSTNO", "level": 3, "bytes": 6, "dataType": "CHA"}]}},
        {"record": {"name": "ORDSEG", "recordType": "HDBSEG",
                    "items": [{"name": "ORDNO", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
        {"psb": {"name": "ORDPSB", "entries": [
          {"pcbType": "DB", "dbName": "ORDERDB", "segment": "CUSTSEG", "indexKey": "CUSTNO"},
          {"segment": "ORDSEG", "parent": "CUSTSEG", "indexKey": "ORDNO"}]}},
        {"process": {"name": "SCANORD", "procOption": "SCAN", "procObjectName": "ORDSEG",
                     "statements": [{"processOption": {"line": 1}}],
                     "dbReference": {"dbName": "ORDERDB", "psbName": "ORDPSB"}, "ssas": [{"segmentName": "ORDSEG"}]}},
        {"application": {"name": "ORDERS", "appType": "MAINBATCH", "psbName": "ORDPSB",
                         "mainProcesses": [{"name": "SCANORD"}]}}]}},
      {"genAppl": "ORDERS"}]})");
    json record = {{"name", segment}, {"recordType", "HDBSEG"}, {"items", json::array({item("HNO", 6, "CHA")})}};
    members(definition).insert(members(definition).begin(), json{{"record", record}});
    return definition;
}

TEST_F(RecordNameHolders, ASegmentRecordsNameLongerThanItsAreasFieldIsCutThere) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    const struct {
        std::string segment;
        std::string value;
    } cases[] = {
        {"CUSTOMER-HISTORY-SEGMENT", "VALUE \"CUSTOMER-HISTOR\"."},
        {"CUSTOMER-HISTORY", "VALUE \"CUSTOMER-HISTOR\"."},
        {"CUSTOMER-HISTOR", "VALUE \"CUSTOMER-HISTOR\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segment);
        const std::vector<std::string> lines = generatedPart(dir, segmentDefinition(c.segment), "ORDERS.CBL");
        ASSERT_FALSE(lines.empty());
        bool held = false;
        for (std::size_t at = 0; at + 1 < lines.size(); ++at)
            held = held || (lines[at].find("PIC X(15)") != std::string::npos && lines[at + 1] == std::string(39, ' ') + c.value);
        EXPECT_TRUE(held) << c.value;
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/ORDERS.CBL"), "");
    }
}
}  // namespace
