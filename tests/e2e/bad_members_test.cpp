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
};

class BadMembers : public ZqngenTest {};

TEST_F(BadMembers, EachMistakeIsNamedWhereItStandsAndNothingIsWritten) {
    for (const Case& c : kCases) {
        json definition = c.definition();
        c.change(definition);
        const ZqngenResult result = runDefinitionCase(dir, definition, c.status, c.message, c.what);
        if (c.status == 0) {
            EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "") << c.what;
            continue;
        }
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    }
}
}  // namespace
