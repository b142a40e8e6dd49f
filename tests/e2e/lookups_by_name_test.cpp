// The reader looks tables, records and PSBs up by name through one index of the definition.
// A name that a Define request gives twice is refused at its second definition, before any
// statement that looks the name up is checked against either definition, so that the mistakes
// of one definition are not blamed on the statements.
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

// A batch application APP on HXBBATCH whose main process MAINLINE looks a code up in the
// table ZONES; the cases add a second definition of ZONES and the statement that uses it.
json baseDefinition() {
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "HXBBATCH", "language": "ENU", "mbrName": "APP", "genVersion": "V1",
                   "reservedWordsFileName": "ZQNRES.WRD", "decimalPoint": "."}},
      {"define": {"members": [
        {"record": {"name": "WS", "recordType": "WORKSTOR",
                    "items": [{"name": "CODE", "level": 3, "bytes": 2, "dataType": "CHA"}]}},
        {"table": {"name": "ZONES", "tableType": "MATCHVALID", "usedByAppl": true,
                   "columns": [{"name": "ZONE", "level": 3, "bytes": 2, "dataType": "CHA"},
                               {"name": "RATE", "level": 3, "bytes": 5, "dataType": "NUM", "decimals": 2}],
                   "rows": [["AA", "1.50"]]}},
        {"process": {"name": "MAINLINE", "procOption": "EXECUTE",
                     "statements": [{"assign": {"target": "CODE", "source": "'AA'", "moveForm": true, "line": 1}}]}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "workStorName": "WS",
                         "mainProcesses": [{"name": "MAINLINE"}]}}]}},
      {"genAppl": "APP"}]})");
}

json& members(json& d) { return d["tasks"][1]["define"]["members"]; }
json& table(json& d) { return members(d)[1]["table"]; }
void addStatement(json& d, const json& statement) { members(d)[2]["process"]["statements"].push_back(statement); }

// ZONES defined again after the first, with the changes of the case.
void defineAgain(json& d, const std::function<void(json&)>& change) {
    json again = table(d);
    change(again);
    members(d).push_back({{"table", again}});
}

const json kFind = {{"find", {{"value", "CODE"}, {"table", "ZONES"}, {"ifTrue", "QYZRTN"}, {"line", 2}}}};
const json kRetr = {{"retr", {{"value", "CODE"}, {"table", "ZONES"}, {"target", "CODE"}, {"line", 2}}}};

struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* message;  // the refusal: the place and what is wrong
};

constexpr const char* kDefinedAgain =
    "tasks[1].define.members[4].table.name: the table ZONES is defined a second time in this run, first at "
    "tasks[1].define.members[1].table";

const Case kCases[] = {
    {"a FIND in a table whose first definition no application loads",
     [](json& d) {
         table(d)["usedByAppl"] = false;
         defineAgain(d, [](json& t) { t["usedByAppl"] = true; });
         addStatement(d, kFind);
     },
     kDefinedAgain},
    {"a RETR without its result column, the first definition of the table of one column",
     [](json& d) {
         table(d)["columns"].erase(1);
         table(d)["rows"] = json::array({"AA"});
         defineAgain(d, [](json& t) {
             t["columns"].push_back({{"name", "RATE"}, {"level", 3}, {"bytes", 5}, {"dataType", "NUM"}});
             t["rows"] = json::array({json::array({"AA", "1"})});
         });
         addStatement(d, kRetr);
     },
     kDefinedAgain},
};

class LookupsByName : public ZqngenTest {};

TEST_F(LookupsByName, EveryDefinitionOfATableNameIsWeighedAsBefore) {
    for (const Case& c : kCases) {
        json definition = baseDefinition();
        c.change(definition);
        const ZqngenResult result = runDefinitionCase(dir, definition, kRefusedByReader, c.message, c.what);
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    }
}

// With ZONES defined once the same lookups pass, and the program is written.
TEST_F(LookupsByName, ATableDefinedOnceIsLookedUpWithoutRefusal) {
    json definition = baseDefinition();
    addStatement(definition, kFind);
    addStatement(definition, kRetr);
    const ZqngenResult result = runZqngenOn(dir, definition);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
}

// A record's file is looked up by the whole of its fileName, as the name of a file: a period or
// slash in it reads as no qualified reference to an item, so a record of a file that no Control
// request declares generates whatever its name holds, with items that are item members.
TEST_F(LookupsByName, ARecordsFileIsLookedUpByItsWholeName) {
    json definition = json::parse(R"({"tasks": [
      {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "APP", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": "."}},
      {"define": {"members": [
        {"item": {"name": "K", "bytes": 4, "dataType": "NUM"}},
        {"record": {"name": "REC", "recordType": "SERIAL", "items": [{"name": "K", "level": 3}]}},
        {"record": {"name": "WS", "recordType": "WORKSTOR",
                    "items": [{"name": "HITS", "level": 3, "bytes": 3, "dataType": "NUM"}]}},
        {"process": {"name": "MAINLINE", "procOption": "EXECUTE",
                     "statements": [{"assign": {"target": "HITS", "source": "1", "line": 1}}]}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "workStorName": "WS",
                         "mainProcesses": [{"name": "MAINLINE"}]}}]}},
      {"genAppl": "APP"}]})");
    for (const char* fileName : {"A.B", "../X", "A/B", "AB", "NOSUCH"}) {
        SCOPED_TRACE(fileName);
        members(definition)[1]["record"]["fileName"] = fileName;
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
    // Also where the record comes before the item member it names, in a run that generates nothing.
    const json defineOnly = json::parse(R"({"tasks": [
      {"control": {"mbrName": "RUN", "reservedWordsFileName": "ZQNRES.WRD",
                   "symbolicParameters": [{"name": "QYZENV", "value": "HXABATCH"},
                                          {"name": "QYZUSRID", "value": "U"}]}},
      {"define": {"members": [{"record": {"name": "R", "fileName": "A.B", "items": [{"name": "A"}]}},
                              {"application": {"name": "P"}}, {"item": {"name": "A", "bytes": 1}}]}}]})");
    std::filesystem::remove_all(dir / "out");
    const ZqngenResult result = runZqngenOn(dir, defineOnly);
    EXPECT_EQ(result.status, 0) << result.err;
}
}  // namespace
