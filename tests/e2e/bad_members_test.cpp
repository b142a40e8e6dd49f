// Mistakes in members that the generator would meet only while it analyses or writes (a column
// reference of an SQL clause that no SQL row item answers, a set scan whose key no item holds, a
// record item of no item member, a map group that cannot be written): the definition reader
// refuses each with the member and the place, exit status 2, and nothing is written.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

// A batch application APP on HXBBATCH whose process GETROW reads the SQL row record CROW and
// selects the column of its item CNO by a column reference. Made right, it generates.
json sqlDefinition() {
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "HXBBATCH", "language": "ENU", "mbrName": "APP", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "thousandMark": ",", "charSqlHostVar": ":"}},
      {"define": {"members": [
        {"record": {"name": "CROW", "recordType": "SQLROW", "sqlTables": [{"name": "CUSTOMERS"}],
                    "items": [{"name": "CNO", "level": 3, "bytes": 5, "dataType": "NUM",
                               "sqlColumn": {"code": 484, "name": "CUST_NO"}}]}},
        {"record": {"name": "WS", "recordType": "WORKSTOR",
                    "items": [{"name": "LOWNO", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
        {"process": {"name": "GETROW", "procOption": "SETINQ", "procObjectName": "CROW",
                     "statements": [{"processOption": {"line": 1}}],
                     "sqlClauses": [{"type": "SELECT", "text": "!CNO"}, {"type": "FROM", "text": "CUSTOMERS"},
                                    {"type": "WHERE", "text": "WHERE CUST_NO > :LOWNO"}]}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "workStorName": "WS",
                         "mainProcesses": [{"name": "GETROW"}]}}]}},
      {"genAppl": "APP"}]})");
}

// A batch application ORDERS on HXABATCH whose process SCANORD scans the orders ORDSEG of a
// customer CUSTSEG in a set scan through the PCB ORDERDB of the PSB ORDPSB, each segment keyed by
// its indexKey. Made right, it generates.
json hdbDefinition() {
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "ORDERS", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "thousandMark": ","}},
      {"define": {"members": [
        {"record": {"name": "CUSTSEG", "recordType": "HDBSEG",
                    "items": [{"name": "CUSTNO", "level": 3, "bytes": 6, "dataType": "CHA"}]}},
        {"record": {"name": "ORDSEG", "recordType": "HDBSEG",
                    "items": [{"name": "ORDNO", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
        {"record": {"name": "ORDWS", "recordType": "WORKSTOR",
                    "items": [{"name": "CUSTKEY", "level": 3, "bytes": 6, "dataType": "CHA"}]}},
        {"psb": {"name": "ORDPSB", "entries": [
          {"pcbType": "DB", "dbName": "ORDERDB", "segment": "CUSTSEG", "indexKey": "CUSTNO"},
          {"segment": "ORDSEG", "parent": "CUSTSEG", "indexKey": "ORDNO"}]}},
        {"process": {"name": "SCANORD", "procOption": "SCAN", "procObjectName": "ORDSEG",
                     "statements": [{"set": {"operand": "ORDSEG", "states": "SCAN", "line": 1}},
                                    {"processOption": {"line": 2}}],
                     "dbReference": {"dbName": "ORDERDB", "psbName": "ORDPSB"}, "ssas": [{"segmentName": "ORDSEG"}]}},
        {"application": {"name": "ORDERS", "appType": "MAINBATCH", "workStorName": "ORDWS", "psbName": "ORDPSB",
                         "mainProcesses": [{"name": "SCANORD"}]}}]}},
      {"genAppl": "ORDERS"}]})");
}

json& member(json& d, int index, const char* kind) { return d["tasks"][1]["define"]["members"][index][kind]; }

struct Case {
    const char* what;
    std::function<json()> definition;
    std::function<void(json&)> change;
    int status;           // 0: the run generates
    const char* message;  // the refusal: the place and what is wrong
};

const Case kCases[] = {
    {"an SQL definition as it stands", sqlDefinition, [](json&) {}, 0, "Application program APP has been generated."},
    {"a column reference after the row record loses its items", sqlDefinition,
     [](json& d) {
         member(d, 0, "record")["items"] = {{{"name", "CNUM"}, {"level", 3}, {"bytes", 5}, {"dataType", "NUM"},
                                             {"sqlColumn", {{"code", 484}, {"name", "CUST_NO"}}}}};
     },
     kRefusedByReader,
     "members[2].process.sqlClauses[0].text: the SQL clause of process GETROW refers to the column of the item CNO, "
     "which is no item of its SQL row record CROW"},
    {"a column reference of a process without its object", sqlDefinition,
     [](json& d) {
         member(d, 2, "process")["procOption"] = "SQLEXEC";
         member(d, 2, "process").erase("procObjectName");
     },
     kRefusedByReader,
     "members[2].process.sqlClauses[0].text: the SQL clause of process GETROW refers to the column of the item CNO, "
     "but the process has no procObjectName, the SQL row record it is from"},
    {"a column reference of a record that is no SQL row", sqlDefinition,
     [](json& d) {
         member(d, 2, "process")["procObjectName"] = "WS";
         member(d, 2, "process")["procOption"] = "SQLEXEC";
     },
     kRefusedByReader,
     "members[2].process.sqlClauses[0].text: the SQL clause of process GETROW refers to the column of the item CNO, "
     "but its object WS is no SQL row record (recordType SQLROW)"},
    {"a ! inside a literal is no column reference", sqlDefinition,
     [](json& d) { member(d, 2, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NO > :LOWNO AND CUST_NAME <> '!X'"; },
     0, "Application program APP has been generated."},
    {"a set scan as it stands", hdbDefinition, [](json&) {}, 0, "Application program ORDERS has been generated."},
    {"a set scan keyed by the record's keyItemName", hdbDefinition,
     [](json& d) {
         member(d, 3, "psb")["entries"][1].erase("indexKey");
         member(d, 1, "record")["keyItemName"] = "ORDNO";
     },
     0, "Application program ORDERS has been generated."},
    {"a set scan whose indexKey names no item", hdbDefinition,
     [](json& d) { member(d, 3, "psb")["entries"][0]["indexKey"] = "NOKEY"; }, kRefusedByReader,
     "members[3].psb.entries[0].indexKey: the SCAN process SCANORD scans the segment record ORDSEG in a set scan, "
     "which qualifies the segment CUSTSEG of PSB ORDPSB by its key \"NOKEY\", which is no item the definition "
     "defines"},
    {"a set scan after the segment record loses its items", hdbDefinition,
     [](json& d) { member(d, 1, "record")["items"] = {{{"name", "ORDID"}, {"level", 3}, {"bytes", 5}, {"dataType", "NUM"}}}; },
     kRefusedByReader,
     "members[3].psb.entries[1].indexKey: the SCAN process SCANORD scans the segment record ORDSEG in a set scan, "
     "which qualifies the segment ORDSEG of PSB ORDPSB by its key \"ORDNO\", which is no item the definition defines"},
    {"a set scan of a segment without indexKey or keyItemName", hdbDefinition,
     [](json& d) { member(d, 3, "psb")["entries"][1].erase("indexKey"); }, kRefusedByReader,
     "members[3].psb.entries[1]: the SCAN process SCANORD scans the segment record ORDSEG in a set scan, which "
     "qualifies the segment ORDSEG of PSB ORDPSB by its key, and the segment gives no indexKey and its record no "
     "keyItemName"},
    {"SQL clauses on a segment record without a PCB", hdbDefinition,
     [](json& d) {
         member(d, 4, "process").erase("dbReference");
         member(d, 4, "process").erase("ssas");
         member(d, 4, "process")["sqlClauses"] = {{{"type", "SELECT"}, {"text", "ORD_NO"}}, {{"type", "FROM"}, {"text", "ORDERS"}}};
     },
     kRefusedByReader,
     "members[4].process: the SCAN process SCANORD on the segment record ORDSEG calls the database through a PCB, and "
     "names none"},
};

class BadMembers : public ZqngenTest {};

TEST_F(BadMembers, EachMistakeIsNamedWhereItStandsAndNothingIsWritten) {
    for (const Case& c : kCases) {
        json definition = c.definition();
        c.change(definition);
        const ZqngenResult result = runDefinitionCase(dir, definition, c.status, c.message, c.what);
        if (c.status == 0) {
            const std::string program = definition["tasks"][0]["control"]["mbrName"].get<std::string>() + ".CBL";
            EXPECT_EQ(cobolDiagnosticsText(dir / ("out/" + program)), "") << c.what;
            continue;
        }
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    }
}
}  // namespace
