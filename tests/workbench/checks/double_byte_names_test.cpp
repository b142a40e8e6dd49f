// Names of files and items that hold double-byte characters, or that the naming would otherwise
// replace. An item keeps a double-byte name where the target's compiler takes one (a target
// without a transaction monitor): the program declares and moves it in its shift codes. A KIDX,
// BSEQ or KIDX-DYNAMIC file on such a target keeps its own name as its COBOL name, so a name the
// naming would replace is refused where the file list gives it, before any part is written.
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/definition_cases.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

// A batch application CUSTAPP on HXABATCH under the Japanese conversion table: its process
// GETCUST reads the indexed record CUSTREC of the KIDX file CUSTFILE by its key CUSTNO.
json customerDefinition() {
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "CUSTAPP", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "thousandMark": ",", "convTableName": "ZQNCVJPN",
                   "files": [{"name": "CUSTFILE", "fileType": "KIDX", "systemName": "CUST.DATA"}]}},
      {"define": {"members": [
        {"record": {"name": "CUSTREC", "recordType": "INDEXED", "fileName": "CUSTFILE", "keyItemName": "CUSTNO",
                    "items": [{"name": "CUSTNO", "level": 3, "bytes": 6, "dataType": "NUM"},
                              {"name": "CUSTNAME", "level": 3, "bytes": 20, "dataType": "CHA"}]}},
        {"process": {"name": "GETCUST", "procOption": "INQUIRY", "procObjectName": "CUSTREC",
                     "statements": [{"processOption": {"line": 1}}]}},
        {"application": {"name": "CUSTAPP", "appType": "MAINBATCH", "mainProcesses": [{"name": "GETCUST"}]}}]}},
      {"genAppl": "CUSTAPP"}]})");
}

json& control(json& d) { return d["tasks"][0]["control"]; }
json& record(json& d) { return d["tasks"][1]["define"]["members"][0]["record"]; }

// The file is named `name` in the file list and in its record.
void renameFile(json& d, const std::string& name) {
    control(d)["files"][0]["name"] = name;
    record(d)["fileName"] = name;
}

// The key item is named `name` in the record and as its key.
void renameKey(json& d, const std::string& name) {
    record(d)["items"][0]["name"] = name;
    record(d)["keyItemName"] = name;
}

struct Case {
    const char* what;
    std::function<void(json&)> change;
    int status;           // 0: the run generates a program that GnuCOBOL's check takes
    const char* message;  // the refusal: the place and what is wrong
};

const Case kCases[] = {
    {"the application as it stands", [](json&) {}, 0, "Application program CUSTAPP has been generated."},

    // Double-byte item names stand in the program in their shift codes; 顧 (8C DA) and 北 (96 6B)
    // have trail bytes among the letters, 予 (97 5C) a backslash.
    {"a double-byte key item", [](json& d) { renameKey(d, "顧客北"); }, 0,
     "Application program CUSTAPP has been generated."},
    {"a double-byte item", [](json& d) { record(d)["items"][1]["name"] = "予名"; }, 0,
     "Application program CUSTAPP has been generated."},
    {"a double-byte key item on a monitor, which gets a generated name",
     [](json& d) {
         control(d)["targSys"] = "HXATXMR";
         renameKey(d, "顧客北");
     },
     0, "Application program CUSTAPP has been generated."},

    // The naming at the end of every Define request tells the double-byte letters of an item's
    // name by their host codes: a character the host code page lacks (碶 in IBM935, 쯎 in IBM933)
    // is refused at the name in a run that generates nothing, too.
    {"an item name of a character the host code page lacks, in a run that only defines",
     [](json& d) {
         control(d)["convTableName"] = "ZQNCVCHS";
         record(d)["items"][1]["name"] = "H\u78b6";
         d["tasks"].erase(2);
     },
     kRefusedByReader,
     "tasks[1].define.members[0].record.items[1].name: the name holds the double-byte character \"\u78b6\" "
     "(U+78B6), which is not in IBM935"},
    {"a table column name of a character the host code page lacks, in a run that only defines",
     [](json& d) {
         control(d)["convTableName"] = "ZQNCVKOR";
         d["tasks"][1]["define"]["members"].push_back(json::parse(R"({"table": {"name": "TB", "tableType": "MATCHVALID",
             "columns": [{"name": "C\ucbce", "level": 3, "bytes": 2, "dataType": "CHA"}], "rows": [["AA"]]}})"));
         d["tasks"].erase(2);
     },
     kRefusedByReader,
     "tasks[1].define.members[3].table.columns[0].name: the name holds the double-byte character \"\ucbce\" "
     "(U+CBCE), which is not in IBM933"},

    // File names the naming would replace, on a target whose COBOL I/O names the file by them.
    {"a double-byte KIDX file name", [](json& d) { renameFile(d, "顧客"); }, kRefusedByReader,
     "tasks[0].control.files[0].name: the name \"顧客\" of a KIDX file holds the double-byte character \"顧\", and "
     "the naming gives a file with double-byte characters a generated name; on HXABATCH the program reads and "
     "writes such a file by COBOL I/O under its own name"},
    {"a double-byte BSEQ file name",
     [](json& d) {
         renameFile(d, "X北");
         control(d)["files"][0]["fileType"] = "BSEQ";
         record(d)["recordType"] = "SERIAL";
         record(d).erase("keyItemName");
     },
     kRefusedByReader, "tasks[0].control.files[0].name: the name \"X北\" of a BSEQ file holds the double-byte"},
    {"a double-byte KIDX-DYNAMIC file name on QDBBMP",
     [](json& d) {
         renameFile(d, "顧客");
         control(d)["targSys"] = "QDBBMP";
         control(d)["files"][0]["fileType"] = "KIDX-DYNAMIC";
     },
     kRefusedByReader, "on QDBBMP the program reads and writes such a file by COBOL I/O under its own name"},
    {"a file of the list no record names, of 9 bytes",
     [](json& d) { control(d)["files"].push_back({{"name", "CUSTFILES"}, {"fileType", "KIDX"}, {"systemName", "X"}}); },
     kRefusedByReader,
     "tasks[0].control.files[1].name: the name \"CUSTFILES\" of a KIDX file is 9 bytes long, and the naming cuts a "
     "file's name to 8"},
    // 表 (95 5C) ends in the byte of a backslash, which the message shows as the character's.
    {"a double-byte file name whose character ends in X'5C'", [](json& d) { renameFile(d, "D\u8868X"); },
     kRefusedByReader, "tasks[0].control.files[0].name: the name \"D\u8868X\" of a KIDX file holds the double-byte"},
    {"a file name with an underscore", [](json& d) { renameFile(d, "CUST_F"); }, kRefusedByReader,
     "the name \"CUST_F\" of a KIDX file holds the character \"_\" at position 5, which the naming mends into a "
     "hyphen"},
    {"a file name ending in -X", [](json& d) { renameFile(d, "CUST-X"); }, kRefusedByReader,
     "the name \"CUST-X\" of a KIDX file ends in \"-X\""},
    {"a file named like the application", [](json& d) { renameFile(d, "CUSTAPP"); }, kRefusedByReader,
     "the name \"CUSTAPP\" of a KIDX file is the name of an application"},
    // The naming prefixes a reserved word and ended the run with message 66.
    {"a file named by a reserved word", [](json& d) { renameFile(d, "COPY"); }, kRefusedByReader,
     "the name \"COPY\" of a KIDX file is a word that the reserved-word file"},
    {"a file named by a reserved prefix", [](json& d) { renameFile(d, "SQLFILE"); }, kRefusedByReader,
     "the name \"SQLFILE\" of a KIDX file is a word that the reserved-word file"},
    {"a file name with hyphens", [](json& d) { renameFile(d, "CUST-F1"); }, 0,
     "Application program CUSTAPP has been generated."},
    // On a transaction monitor the file gets a generated name (message 56).
    {"a double-byte KIDX file name on a monitor",
     [](json& d) {
         renameFile(d, "顧客");
         control(d)["targSys"] = "HXATXMR";
     },
     0, "Application program CUSTAPP has been generated."},
};

// A batch application APP on HXBBATCH under the Japanese table whose process LISTCUST selects
// the rows of CUSTOMERS into CUSTREC, naming the column of its item 顧客 by the item (!顧客).
json sqlDefinition() {
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "HXBBATCH", "language": "ENU", "mbrName": "APP", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "thousandMark": ",", "charSqlHostVar": ":", "convTableName": "ZQNCVJPN"}},
      {"define": {"members": [
        {"record": {"name": "CUSTREC", "recordType": "SQLROW", "sqlTables": [{"name": "CUSTOMERS"}],
                    "items": [{"name": "顧客", "level": 3, "bytes": 5, "dataType": "NUM",
                               "sqlColumn": {"code": 484, "name": "CUST_NO"}},
                              {"name": "CNAME", "level": 3, "bytes": 30, "dataType": "CHA",
                               "sqlColumn": {"code": 448, "name": "CUST_NAME"}}]}},
        {"process": {"name": "LISTCUST", "procOption": "SETINQ", "procObjectName": "CUSTREC",
                     "statements": [{"processOption": {"line": 1}}],
                     "sqlClauses": [{"type": "SELECT", "text": "!顧客, CUST_NAME"}, {"type": "FROM", "text": "CUSTOMERS"}]}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "mainProcesses": [{"name": "LISTCUST"}]}}]}},
      {"genAppl": "APP"}]})");
}

class DoubleByteNames : public ZqngenTest {};

// The example database program ORDERS on HXABATCH under the Japanese table: its processes qualify
// the root segment CUSTSEG by its key field CUSTNO, which the PSB gives as the segment's
// indexKey and the record CUSTSEG as its keyItemName.
json ordersDefinition() {
    std::ifstream file(ZQN_SOURCE_ROOT + "/examples/hdb_batch.json");
    json d = json::parse(file);
    d["tasks"][0]["control"]["convTableName"] = "ZQNCVJPN";
    return d;
}

// Each place in the definition where the text stands, as nlohmann's JSON pointers.
void setAll(json& d, const std::vector<std::string>& pointers, const std::string& text) {
    for (const std::string& pointer : pointers) d[json::json_pointer(pointer)] = text;
}

// The database's field names stand in the SSAs as they are: a double-byte one is refused where
// it is given.
TEST_F(DoubleByteNames, ADatabaseFieldNameOfDoubleByteCharactersIsRefused) {
    const std::string members = "/tasks/1/define/members/";
    json d = ordersDefinition();
    ASSERT_EQ(d[json::json_pointer(members + "4/process/ssas/0/fieldName")], "CUSTNO");
    ASSERT_EQ(d[json::json_pointer(members + "3/psb/entries/0/indexKey")], "CUSTNO");
    checkDefinitionCase(dir, d, 0, "Application program ORDERS has been generated.", "as it stands");

    json field = ordersDefinition();
    setAll(field, {members + "4/process/ssas/0/fieldName"}, "顧客");
    checkDefinitionCase(dir, field, kRefusedByReader,
                        "tasks[1].define.members[4].process.ssas[0].fieldName: the field name of an SSA of process "
                        "GETCUST is \"顧客\", which holds the double-byte character \"顧\": the SSAs hold it as the "
                        "database's own field name",
                        "an SSA's field name");
    json key = ordersDefinition();
    setAll(key, {members + "3/psb/entries/0/indexKey"}, "X顧客");
    checkDefinitionCase(dir, key, kRefusedByReader,
                        "tasks[1].define.members[3].psb.entries[0].indexKey: the key field (indexKey) of segment "
                        "CUSTSEG of PSB ORDPSB is \"X顧客\", which holds the double-byte character \"顧\"",
                        "a segment's indexKey");
}

// The item of a double-byte name gets a generated name in a run with SQL clauses, and its column
// reference finds it by its own name: the column's name is written.
TEST_F(DoubleByteNames, AColumnReferenceFindsAnItemOfADoubleByteName) {
    checkDefinitionCase(dir, sqlDefinition(), 0, "Application program APP has been generated.", "!顧客");
    const std::vector<std::string> program = fileLines(dir / "out/APP.CBL");
    EXPECT_TRUE(std::any_of(program.begin(), program.end(), [](const std::string& line) {
        return line.find("CUST_NO , CUST_NAME") != std::string::npos;
    }));
}

TEST_F(DoubleByteNames, EachNameIsWrittenOrRefusedWhereItStands) {
    for (const Case& c : kCases) {
        json definition = customerDefinition();
        c.change(definition);
        checkDefinitionCase(dir, definition, c.status, c.message, c.what);
    }
}
}  // namespace
