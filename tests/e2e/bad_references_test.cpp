// Mistakes in what a definition names or writes, which the generator would meet only while it
// analyses or writes (an operand naming no item, a PERFORM of no process, a generation request
// for no member, a missing target system or key, an unknown operator or test word, a number in
// the wrong decimal point, a table value that is no number, an item no picture holds, a QYZENV
// of another family, an I/O object without its file, a subscript no item has, SQL parentheses
// that do not pair, an SQL row option without its clauses, a file that does not suit its target
// or records, a PCB that no PSB has, a table column a lookup lacks, an SQL clause text that repeats
// its keyword or lacks its own, a "--" comment, a clause a statement would leave out): the definition reader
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

// Status of a run whose definition is refused. The tests pair it with an absent or empty out
// folder, and the processOption test takes it as the one status after which APP.CBL must not
// exist.
constexpr int kRefusedByReader = 2;
// Status of a run that goes through to the end with a warning. Its program is written, so a
// nonzero status alone does not mean that output is absent; of the tables here, kOptionCases is
// the one that expects it.
constexpr int kWarned = 4;

// A batch application APP on HXBBATCH: the main process MAINLINE adds the amounts of the serial
// file TRFILE (READTRAN), reads the indexed file CUSTFILE (GETCUST), tests the file's end and
// compares a code; the table ZONES has a numeric column. Made right, it generates.
json baseDefinition() {
    // The cases reach members by position: 0 WS, 1 TRANREC, 2 CUSTREC, 3 CROW, 4 ZONES, 5
    // READTRAN, 6 GETCUST, 7 GETROW, 8 MAINLINE, 9 APP. A member inserted among these would shift
    // the helpers and the paths in the expected messages, so additions go to the end, from index
    // 10. The literal is raw, so the JSON parser, not C++, turns \t into a tab; that ZONES row is
    // one text split by the tab, while the first row is an array. Parsing anew on each call gives
    // each case its own copy.
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "HXBBATCH", "language": "ENU", "mbrName": "APP", "genVersion": "V1",
                   "reservedWordsFileName": "ZQNRES.WRD", "decimalPoint": ".", "thousandMark": ",",
                   "charSqlHostVar": ":",
                   "files": [{"name": "TRFILE", "fileType": "BSEQ", "systemName": "TR.DATA", "sysNumber": "SYS010"},
                             {"name": "CUSTFILE", "fileType": "KIDX", "systemName": "CUST.DATA"}]}},
      {"define": {"members": [
        {"record": {"name": "WS", "recordType": "WORKSTOR",
                    "items": [{"name": "TOTAL", "level": 3, "bytes": 7, "dataType": "PACK", "decimals": 2},
                              {"name": "CODE", "level": 3, "bytes": 2, "dataType": "CHA"},
                              {"name": "LOWNO", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
        {"record": {"name": "TRANREC", "recordType": "SERIAL", "fileName": "TRFILE",
                    "items": [{"name": "AMOUNT", "level": 3, "bytes": 5, "dataType": "PACK", "decimals": 2}]}},
        {"record": {"name": "CUSTREC", "recordType": "INDEXED", "fileName": "CUSTFILE", "keyItemName": "CUSTNO",
                    "items": [{"name": "CUSTNO", "level": 3, "bytes": 6, "dataType": "NUM"}]}},
        {"record": {"name": "CROW", "recordType": "SQLROW", "sqlTables": [{"name": "CUSTOMERS"}],
                    "items": [{"name": "CNO", "level": 3, "bytes": 5, "dataType": "NUM",
                               "sqlColumn": {"code": 484, "name": "CUST_NO"}}]}},
        {"table": {"name": "ZONES", "tableType": "MATCHVALID", "usedByAppl": true,
                   "columns": [{"name": "ZONE", "level": 3, "bytes": 2, "dataType": "CHA"},
                               {"name": "RATE", "level": 3, "bytes": 5, "dataType": "NUM", "decimals": 2}],
                   "rows": [["AA", "1.50"], "BB\t2-"]}},
        {"process": {"name": "READTRAN", "procOption": "SCAN", "procObjectName": "TRANREC",
                     "statements": [{"processOption": {"line": 1}},
                                    {"assign": {"target": "TOTAL", "source": {"add": ["TOTAL", "AMOUNT"]}, "line": 2}}]}},
        {"process": {"name": "GETCUST", "procOption": "INQUIRY", "procObjectName": "CUSTREC",
                     "statements": [{"processOption": {"line": 1}}]}},
        {"process": {"name": "GETROW", "procOption": "INQUIRY", "procObjectName": "CROW",
                     "statements": [{"processOption": {"line": 1}}],
                     "sqlClauses": [{"type": "SELECT", "text": "CUST_NO"}, {"type": "FROM", "text": "CUSTOMERS"},
                                    {"type": "WHERE", "text": "WHERE CUST_NO > :LOWNO"}]}},
        {"process": {"name": "MAINLINE", "procOption": "EXECUTE",
                     "statements": [
                       {"assign": {"target": "TOTAL", "source": "0", "line": 1}},
                       {"perform": {"name": "READTRAN", "line": 2}},
                       {"perform": {"name": "GETCUST", "line": 3}},
                       {"if": {"condition": {"condition": ["TRANREC", "IS", "EOF"]},
                               "then": [{"assign": {"target": "CODE", "source": "'XX'", "moveForm": true, "line": 5}}],
                               "line": 4, "endKeywordLine": 6}},
                       {"if": {"condition": {"condition": ["CODE", "=", "'AA'"]},
                               "then": [{"semicolon": {"line": 8}}], "line": 7, "endKeywordLine": 9}}]}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "workStorName": "WS",
                         "mainProcesses": [{"name": "MAINLINE"}, {"name": "GETROW"}]}}]}},
      {"genAppl": "APP"},
      {"genTable": "ZONES"}]})");
}

// Returns a reference into the definition, so an assignment through it edits the case's copy. The
// non-const operator[] of nlohmann::json inserts a null for a key that is absent, so a misspelled
// key adds a member to the definition instead of failing.
json& control(json& d) { return d["tasks"][0]["control"]; }
// The kind must be the one the member at that index has, such as "record" for 2 or "process" for
// 5. With another kind, operator[] would add a second key beside the real one and the case would
// change something other than it says.
json& member(json& d, int index, const char* kind) { return d["tasks"][1]["define"]["members"][index][kind]; }
json& statement(json& d, int index) { return member(d, 8, "process")["statements"][index]; }
// Works for the two IF statements of MAINLINE, index 3 (TRANREC IS EOF) and index 4 (CODE = 'AA').
// The result is the array of three parts, so [1] is the operator or IS/NOT and [2] the value or
// test word.
json& condition(json& d, int index) { return statement(d, index)["if"]["condition"]["condition"]; }

// Adds the record and an INQUIRY process READn of it, which MAINLINE performs.
void addRecordReadByKey(json& d, const json& record) {
    // The number in the process name is the member count before anything is added, which is also
    // the index the record gets. The first call on the base definition gives READ10 with its
    // record at members[10] and the process at members[11]; a second call gives READ12 and
    // members[12]. The expected messages rely on these numbers.
    json& members = d["tasks"][1]["define"]["members"];
    const std::string process = "READ" + std::to_string(members.size());
    json& statements = member(d, 8, "process")["statements"];
    statements.push_back({{"perform", {{"name", process}, {"line", 20 + statements.size()}}}});
    // The record goes in ahead of its process, so that it takes the index that the process name
    // carries.
    members.push_back({{"record", record}});
    // The number of braces matters: nlohmann::json makes an object of a braced list when each
    // element is a two-element list starting with a string, and an array otherwise. Here the three
    // braces before "processOption" are the statement array, the statement object and its one
    // pair.
    members.push_back({{"process", {{"name", process}, {"procOption", "INQUIRY"}, {"procObjectName", record["name"]},
                                    {"statements", {{{"processOption", {{"line", 1}}}}}}}}});
}

// The file is fixed to CUSTFILE, which CUSTREC uses too, so the key of this record is compared in
// place and length with CUSTNO, 6 bytes at offset 0. The key must be among the items passed in, or
// the run is refused for that instead.
json indexedRecord(const char* name, const char* key, const json& items) {
    return {{"name", name}, {"recordType", "INDEXED"}, {"fileName", "CUSTFILE"}, {"keyItemName", key}, {"items", items}};
}

// Lists no items, because such a layout has those of its base record CUSTREC. The key must
// therefore be an item of CUSTREC: CUSTNO, or CNAME once addCustomerName has run.
json alternateLayout(const char* name, const char* key) {
    return {{"name", name}, {"recordType", "INDEXED"}, {"fileName", "CUSTFILE"}, {"keyItemName", key},
            {"altSpecRecordName", "CUSTREC"}};
}

// CUSTREC: CUSTNO, 6 bytes at offset 0, then CNAME, 10 bytes at offset 6.
void addCustomerName(json& d) {
    // Appending leaves CUSTNO at index 0, which cases go on to change through items[0]. Both items
    // are at level 3 here; a case that lowers CUSTNO to level 2 turns it into a group with CNAME
    // below it.
    member(d, 2, "record")["items"].push_back({{"name", "CNAME"}, {"level", 3}, {"bytes", 10}, {"dataType", "CHA"}});
}

// One row of a table-driven test: a single change to a sound definition and the outcome it must
// have. The same type serves the base definition, the database example and the map programs, so
// the change has to fit the definition its table starts from.
struct Case {
    // Printed with each failed expectation. One loop runs the whole table under a single test
    // name, so this text is what tells which entry failed.
    const char* what;
    // Edits the definition in place. Each entry receives a newly made one, so a change cannot
    // carry over to the next entry and the entries can stand in whatever order reads best.
    std::function<void(json&)> change;
    int status;           // 0: the run generates
    const char* message;  // the refusal: the place and what is wrong
};

// Entries that generate stand beside the refusals they border on, such as a key of 256 bytes
// before one of 65535; they keep a check from refusing too much. The statuses here are 0 and 2.
// The first two entries make no change and differ in the message they expect, one for the program
// of APP and one for that of ZONES.
const Case kCases[] = {
    {"the definition as it stands", [](json&) {}, 0, "Application program APP has been generated."},
    {"QYZENV left out is the target's family", [](json&) {}, 0, "Table program ZONES has been generated."},
    {"QYZENV given as the target's family",
     [](json& d) { control(d)["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", "HXBBATCH"}}}; }, 0,
     "has been generated"},
    // ZVDTL and ZVBATCH share one template manager, which asks targSys where the two differ.
    {"QYZENV ZVDTL on ZVBATCH",
     [](json& d) {
         control(d)["targSys"] = "ZVBATCH";
         control(d)["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", "ZVDTL"}}};
     },
     0, "Table program ZONES has been generated."},
    {"QYZENV ZVBATCH on ZVDTL",
     [](json& d) {
         control(d)["targSys"] = "ZVDTL";
         // The reverse of the pairing before it, with the value in lower case: "zvbatch" is
         // accepted for the family ZVBATCH, so upper and lower case make no difference here.
         control(d)["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", "zvbatch"}}};
     },
     0, "Application program APP has been generated."},
    {"QYZENV of another family on ZVDTL",
     [](json& d) {
         control(d)["targSys"] = "ZVDTL";
         // HXBBATCH is a family that exists and is accepted above when it is the target. It is
         // refused here because of the target beside it, and the message lists both names that
         // ZVDTL would have allowed.
         control(d)["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", "HXBBATCH"}}};
     },
     kRefusedByReader,
     "tasks[0].control.symbolicParameters[0].value: QYZENV \"HXBBATCH\" contradicts targSys, whose target family is "
     "\"ZVDTL\" or \"ZVBATCH\""},
    {"an operand that names no item", [](json& d) { statement(d, 0)["assign"]["source"] = "TRCUSTX"; },
     kRefusedByReader,
     "members[8].process.statements[0].assign.source: the statement at line 1 of process MAINLINE names "
     "\"TRCUSTX\", which is no item, record, map, map variable or table the definition defines"},
    {"an item of a record the application does not use",
     [](json& d) {
         // SPAREWS lands at members[10], and APP is left as it is, with WS as its working storage.
         // SPARE is therefore defined but out of the application's reach, which calls for another
         // message than a name that is defined nowhere.
         d["tasks"][1]["define"]["members"].push_back(
             {{"record", {{"name", "SPAREWS"}, {"recordType", "WORKSTOR"},
                          {"items", {{{"name", "SPARE"}, {"level", 3}, {"bytes", 2}, {"dataType", "CHA"}}}}}}});
         statement(d, 0)["assign"]["source"] = "SPARE";
     },
     kRefusedByReader,
     "members[8].process.statements[0].assign.source: the statement at line 1 of process MAINLINE names \"SPARE\", "
     "an item of record SPAREWS, which application APP does not reach by that name"},
    {"a process named as an operand", [](json& d) { statement(d, 0)["assign"]["source"] = "READTRAN"; },
     kRefusedByReader,
     "statements[0].assign.source: the statement at line 1 of process MAINLINE names \"READTRAN\", which is no item, "
     "record, map, map variable or table the definition defines"},
    {"a qualified name whose item is in another record",
     [](json& d) { statement(d, 0)["assign"]["source"] = {{"dot", {"CUSTREC", "AMOUNT"}}}; }, kRefusedByReader,
     "statements[0].assign.source.dot[1]: the statement at line 1 of process MAINLINE names CUSTREC.AMOUNT, and "
     "\"AMOUNT\" is no item, map variable or column of CUSTREC"},
    {"a qualified name given as one name",
     [](json& d) { statement(d, 0)["assign"]["source"] = "CUSTREC.CUSTNO"; }, kRefusedByReader,
     "statements[0].assign.source: the statement at line 1 of process MAINLINE names \"CUSTREC.CUSTNO\", which is no "
     "item, record, map, map variable or table the definition defines; a qualified name is a dot node of the "
     "qualifier and the name: {\"dot\": [\"CUSTREC\", \"CUSTNO\"]}"},
    {"a main process that names no process",
     [](json& d) { member(d, 9, "application")["mainProcesses"][0]["name"] = "MAINX"; }, kRefusedByReader,
     "members[9].application.mainProcesses[0].name: the main process of application APP names the process \"MAINX\", "
     "which no process member defines"},
    {"a plain 12,50 under a decimal point", [](json& d) { statement(d, 0)["assign"]["source"] = "12,50"; },
     kRefusedByReader,
     "statements[0].assign.source: the statement at line 1 of process MAINLINE names \"12,50\", which is not a "
     "number in this run's decimal point \".\""},
    {"an undefined working-storage record", [](json& d) { member(d, 9, "application")["workStorName"] = "WSX"; },
     kRefusedByReader,
     "members[9].application.workStorName: the working-storage record \"WSX\" of application APP is no record "
     "the definition defines"},
    {"an undefined process object", [](json& d) { member(d, 5, "process")["procObjectName"] = "TRANRECX"; },
     kRefusedByReader,
     "members[5].process.procObjectName: the object \"TRANRECX\" of process READTRAN is neither a record nor a "
     "map the definition defines"},
    {"an I/O object whose file is not listed", [](json& d) { member(d, 1, "record")["fileName"] = "NOFILE"; },
     kRefusedByReader,
     "members[1].record.fileName: the SERIAL record TRANREC, the object of the SCAN process READTRAN, names the "
     "file \"NOFILE\", which no Control request's files list"},
    {"a table tested with NOT", [](json& d) { condition(d, 4) = {"ZONES", "NOT", "FOUND"}; }, kRefusedByReader,
     "statements[4].if.condition.condition[0]: the statement at line 7 of process MAINLINE tests the table ZONES "
     "with NOT, which tests no table"},
    {"a PERFORM of an undefined process", [](json& d) { statement(d, 1)["perform"]["name"] = "READTRNA"; },
     kRefusedByReader,
     "statements[1].perform.name: the statement at line 2 of process MAINLINE performs \"READTRNA\", which no "
     "process member defines"},
    {"a branch to nowhere",
     [](json& d) { member(d, 8, "process")["statements"].push_back({{"branch", {{"target", "NOWHERE"}, {"line", 10}}}}); },
     kRefusedByReader,
     "statements[5].branch.target: the statement at line 10 of process MAINLINE branches to \"NOWHERE\", which is "
     "no process, statement group, QYZCLOS, QYZRTN or QYZFLO"},
    {"a transfer that passes no record",
     [](json& d) {
         member(d, 8, "process")["statements"].push_back(
             {{"xfer", {{"transaction", "NEXTPGM"}, {"record", "NOREC"}, {"line", 10}}}});
     },
     kRefusedByReader,
     "statements[5].xfer.record: the statement at line 10 of process MAINLINE passes the record \"NOREC\", which no "
     "record member defines"},
    {"a transfer that passes a number as its record",
     [](json& d) {
         // The record is a JSON number, not a text. It must still be looked up and refused like a
         // name, with its digits "7" quoted, and not be passed over because of its type.
         member(d, 8, "process")["statements"].push_back(
             {{"xfer", {{"transaction", "NEXTPGM"}, {"record", 7}, {"line", 10}}}});
     },
     kRefusedByReader,
     "statements[5].xfer.record: the statement at line 10 of process MAINLINE passes the record \"7\", which no "
     "record member defines"},
    {"SQL in an application without a main process",
     [](json& d) { member(d, 9, "application").erase("mainProcesses"); }, kRefusedByReader,
     "members[9].application: application APP has no main process, and the SQL of process GETROW is handled in the "
     "program from its first main process"},
    {"a call parameter that names no record",
     [](json& d) {
         // The type changes together with the parameter: the base APP is a MAINBATCH application,
         // and the case is about the name in a parameter that a called program receives.
         member(d, 9, "application")["appType"] = "CALLEDBATCH";
         // The outer braces make an array of one object, so the parameter is callParameters[0].
         // Its kind RECORD decides that NOREC is looked for among the record members; with kind
         // ITEM, as in a PCB case further down, the name is read differently.
         member(d, 9, "application")["callParameters"] = {{{"kind", "RECORD"}, {"name", "NOREC"}}};
     },
     kRefusedByReader,
     "members[9].application.callParameters[0].name: a call parameter of application APP names the record \"NOREC\", "
     "which no record member defines"},
    {"a genAppl of an undefined application", [](json& d) { d["tasks"][2]["genAppl"] = "APPX"; }, kRefusedByReader,
     "tasks[2].genAppl: the run generates the application \"APPX\", which no application member of a Define "
     "request before it defines"},
    {"a genTable of an undefined table", [](json& d) { d["tasks"][3]["genTable"] = "ZX"; }, kRefusedByReader,
     "tasks[3].genTable: the run generates the table \"ZX\", which no table member"},
    {"a genMapGroup of an undefined map group", [](json& d) { d["tasks"].push_back({{"genMapGroup", "GX"}}); },
     kRefusedByReader, "tasks[4].genMapGroup: the run generates the map group \"GX\", which no mapGroup member"},
    {"no targSys", [](json& d) { control(d).erase("targSys"); }, kRefusedByReader,
     "tasks[0].control: give targSys, the target system the run generates for"},
    {"an indexed file without a key", [](json& d) { member(d, 2, "record").erase("keyItemName"); }, kRefusedByReader,
     "members[2].record: no indexed record of file CUSTFILE gives a keyItemName"},
    {"a key that is no item of its record", [](json& d) { member(d, 2, "record")["keyItemName"] = "NOKEY"; },
     kRefusedByReader,
     "members[2].record.keyItemName: the key \"NOKEY\" of the indexed record CUSTREC is no item of the record"},
    {"a level-77 item of a record without level77Items",
     [](json& d) {
         // An item before it keeps the file's record an entry of its own, which a process reads.
         json& items = member(d, 1, "record")["items"];
         // Has to come before the insertion, while AMOUNT is still items[0]. After it, items[0] is
         // TRANCODE, and the level would land on the wrong item.
         items[0]["level"] = 77;
         // With TRANCODE in front, AMOUNT becomes items[1] and the record keeps an item at level
         // 3. The refusal then falls on READTRAN, whose sum TOTAL + AMOUNT has AMOUNT as its
         // second operand, hence add[1] in the path.
         items.insert(items.begin(), json{{"name", "TRANCODE"}, {"level", 3}, {"bytes", 2}, {"dataType", "CHA"}});
     },
     kRefusedByReader,
     "statements[1].assign.source.add[1]: the statement at line 2 of process READTRAN names \"AMOUNT\", which no "
     "record, map or table holds (a record without level77Items has no level-77 items)"},
    {"a group key that ends at the end of its record",
     [](json& d) {
         // With CUSTNO at level 2 and CNAME at level 3, CNAME lies inside CUSTNO at offset 0 and
         // no longer after it. The items take 10 bytes and the key of 10 bytes ends at 10, exactly
         // the end of the record, which is accepted.
         addCustomerName(d);
         // The length must be raised from 6 to the 10 bytes of CNAME; it is this equality that
         // makes the case the upper edge of what fits.
         member(d, 2, "record")["items"][0]["bytes"] = 10;
         member(d, 2, "record")["items"][0]["level"] = 2;
     },
     0, "Application program APP has been generated."},
    {"a group key with a picture of its own longer than the items below it",
     [](json& d) {
         // The group is written with its own 12 bytes, which the record then takes.
         addCustomerName(d);
         // 12 bytes against the 10 of CNAME. The key ends at 12, and because the group's own
         // length counts, so does the record; a check that added up the lower items alone would
         // refuse it.
         member(d, 2, "record")["items"][0]["bytes"] = 12;
         member(d, 2, "record")["items"][0]["level"] = 2;
     },
     0, "Application program APP has been generated."},
    {"a HEX group key longer than the items below it",
     [](json& d) {
         // A HEX group takes the bytes of the items below it alone.
         addCustomerName(d);
         // The same lengths and levels as in the case before; the data type alone turns acceptance
         // into refusal. The record takes the 10 bytes of CNAME, and the key from offset 0 for 12
         // bytes ends 2 bytes past it.
         member(d, 2, "record")["items"][0]["bytes"] = 12;
         member(d, 2, "record")["items"][0]["dataType"] = "HEX";
         member(d, 2, "record")["items"][0]["level"] = 2;
     },
     kRefusedByReader,
     "members[2].record.keyItemName: the key \"CUSTNO\" of the indexed record CUSTREC lies at offset 0 for 12 bytes, "
     "so it ends at 12, beyond the end of the record, whose items take 10 bytes"},
    {"a key of 256 bytes",
     [](json& d) {
         // Exactly the longest scan key the control block holds, so this entry marks the accepted
         // side of the limit.
         member(d, 2, "record")["items"][0]["bytes"] = 256;
         // The type must change with the length: as NUM the item would need far more than the 18
         // digits a numeric picture holds, and the case would be refused for its picture and not
         // test the key.
         member(d, 2, "record")["items"][0]["dataType"] = "CHA";
     },
     0, "Application program APP has been generated."},
    {"a key longer than the scan key of the file's control block",
     [](json& d) {
         // Far beyond 256 while the item is still a plain character item, so the key's length is
         // what the refusal is about. The message names the file as well, since the limit belongs
         // to its control block.
         member(d, 2, "record")["items"][0]["bytes"] = 65535;
         member(d, 2, "record")["items"][0]["dataType"] = "CHA";
     },
     kRefusedByReader,
     "members[2].record.keyItemName: the key \"CUSTNO\" of the indexed record CUSTREC is the primary key of file "
     "CUSTFILE, 65535 bytes long; the file's control block holds a scan key of at most 256 bytes"},
    {"the operator ==", [](json& d) { condition(d, 4)[1] = "=="; }, kRefusedByReader,
     "statements[4].if.condition.condition[1]: the statement at line 7 of process MAINLINE compares with \"==\", "
     "which is no comparison operator"},
    {"an unknown word of an IS test", [](json& d) { condition(d, 3)[2] = "EOFF"; }, kRefusedByReader,
     "statements[3].if.condition.condition[2]: the statement at line 4 of process MAINLINE tests TRANREC IS EOFF, "
     "which is no word of the test; the words are for a record ERR, EOF, NRF, LOK, DED, DUP, UNQ, HRD, FUL, FMT, "
     "FNF, FNA"},
    {"an item tested for a record's word", [](json& d) { condition(d, 4) = {"CODE", "NOT", "EOF"}; },
     kRefusedByReader, "tests CODE NOT EOF, which is no word of the test; the words are for an item BLANK, BLANKS, NUMERIC"},
    {"a table value without digits", [](json& d) { member(d, 4, "table")["rows"][0][1] = "abc"; }, kRefusedByReader,
     "members[4].table.rows[0]: row 1 of table ZONES gives the numeric column RATE the value \"abc\", which is not "
     "a number"},
    {"a table value of two decimal points", [](json& d) { member(d, 4, "table")["rows"][1] = "BB\t1.2.3"; },
     kRefusedByReader, "row 2 of table ZONES gives the numeric column RATE the value \"1.2.3\", which is not a number"},
    {"a table value of a sign alone", [](json& d) { member(d, 4, "table")["rows"][1] = "BB\t-"; }, kRefusedByReader,
     "members[4].table.rows[1]: row 2 of table ZONES gives the numeric column RATE the value \"-\", which is not a "
     "number: write digits with at most one decimal point"},
    {"a table value of a sign and a point", [](json& d) { member(d, 4, "table")["rows"][1] = "BB\t +. "; },
     kRefusedByReader, "row 2 of table ZONES gives the numeric column RATE the value \" +. \", which is not a number"},
    {"a used table without columns",
     [](json& d) {
         // The columns and the rows go together. Rows left behind would have values without a
         // column, a mistake of another kind than the one tested. The table stays marked as used
         // by applications, which is why its row length is needed.
         member(d, 4, "table").erase("columns");
         member(d, 4, "table").erase("rows");
     },
     kRefusedByReader,
     "members[4].table: table ZONES is used by applications and has no columns, so its rows have no length in the "
     "program"},
    {"a message table of one column",
     [](json& d) {
         // A MESSAGE table takes the number from its first column and the text from the next, so
         // the type is what makes one column too few; ZONES with one column and its own type
         // appears again in the RETR case below.
         member(d, 4, "table")["tableType"] = "MESSAGE";
         // Removes RATE and leaves ZONE, the column that would hold the message number. What
         // remains has no column for the text.
         member(d, 4, "table")["columns"].erase(1);
         // The rows are cut to match the one column that is left: two rows of one value each. The
         // braces give an array of two texts here, not a name and its value, because the elements
         // are not pairs themselves.
         member(d, 4, "table")["rows"] = {"AA", "BB"};
     },
     kRefusedByReader,
     "members[4].table.columns: the MESSAGE table ZONES holds the message number in its first column and the message "
     "text in the next column that is not a part of it, and has no such column"},
    {"30 bytes without a data type",
     [](json& d) { member(d, 0, "record")["items"].push_back({{"name", "BIG"}, {"level", 3}, {"bytes", 30}}); },
     kRefusedByReader,
     "members[0].record.items[3].bytes: item BIG of record WS of 30 bytes of data type BIN would hold 67 digits, "
     "and no picture holds more than 18"},
    {"a packed item of 11 bytes",
     [](json& d) {
         // A packed item holds two digits a byte less the half byte of the sign: 11 * 2 - 1 = 21,
         // which is over 18. Nine bytes would give 17 digits and ten already 19. The item is
         // appended, so the three items of WS keep their places.
         member(d, 0, "record")["items"].push_back({{"name", "BIG"}, {"level", 3}, {"bytes", 11}, {"dataType", "PACK"}});
     },
     kRefusedByReader, "item BIG of record WS of 11 bytes of data type PACK would hold 21 digits"},
    {"QYZENV of another family",
     [](json& d) { control(d)["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", "RXMDS"}}}; }, kRefusedByReader,
     "tasks[0].control.symbolicParameters[0].value: QYZENV \"RXMDS\" contradicts targSys, whose target family is "
     "\"HXBBATCH\""},
    {"a subscript no item has",
     [](json& d) { member(d, 7, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NO > :LOWNO(99999999999)"; },
     kRefusedByReader,
     "members[7].process.sqlClauses[2].text: the SQL clause of process GETROW gives the host variable LOWNO the "
     "subscript 99999999999, but LOWNO can occur at most 65535 times"},
    {"a subscript that no ) closes",
     [](json& d) { member(d, 7, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NO > :LOWNO("; }, kRefusedByReader,
     "members[7].process.sqlClauses[2].text: the WHERE clause \"WHERE CUST_NO > :LOWNO(\" of process GETROW opens a "
     "subscript of the host variable LOWNO that no \")\" closes at column 23"},
    {"a parenthesis that no ) closes",
     [](json& d) { member(d, 7, "process")["sqlClauses"][2]["text"] = "WHERE (CUST_NO > :LOWNO"; }, kRefusedByReader,
     "members[7].process.sqlClauses[2].text: the WHERE clause \"WHERE (CUST_NO > :LOWNO\" of process GETROW opens a "
     "parenthesis that no \")\" closes at column 7"},
    {"a ) that no ( opens",
     [](json& d) { member(d, 7, "process")["sqlClauses"][0] = {{"type", 0}, {"text", "CUST_NO)"}}; }, kRefusedByReader,
     "members[7].process.sqlClauses[0].text: the SELECT clause \"CUST_NO)\" of process GETROW closes a parenthesis "
     "that no \"(\" opens at column 8"},
    {"a host variable of a record the application does not use",
     [](json& d) {
         // The counterpart of the SPAREWS case above for a name inside SQL text. SPARE has the
         // type and length of LOWNO, which it replaces, so that its record being out of reach is
         // the one thing wrong.
         d["tasks"][1]["define"]["members"].push_back(
             {{"record", {{"name", "SPAREWS"}, {"recordType", "WORKSTOR"},
                          {"items", {{{"name", "SPARE"}, {"level", 3}, {"bytes", 5}, {"dataType", "NUM"}}}}}}});
         // The name stands within a text, so the path ends at the clause's text and the message
         // has to name the variable. Clause 2 is the WHERE clause of GETROW.
         member(d, 7, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NO > :SPARE";
     },
     kRefusedByReader,
     "members[7].process.sqlClauses[2].text: the SQL clause of process GETROW names the host variable SPARE, an item "
     "of record SPAREWS, which application APP does not reach by that name"},
    {"a host variable that names no item",
     [](json& d) { member(d, 7, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NO > :NOSUCH"; }, kRefusedByReader,
     "members[7].process.sqlClauses[2].text: the SQL clause of process GETROW names the host variable NOSUCH, which is "
     "no item the definition defines"},
    {"a record item that names no item member",
     [](json& d) { member(d, 0, "record")["items"].push_back({{"name", "EMPNO"}, {"level", 3}}); }, kRefusedByReader,
     "members[0].record.items[3]: item EMPNO of record WS gives none of bytes, dataType, decimals, description and "
     "evenSql, so it is the item member EMPNO, which no item member defines"},
    {"an SQL row read without clauses", [](json& d) { member(d, 7, "process").erase("sqlClauses"); }, kRefusedByReader,
     "members[7].process: the INQUIRY process GETROW on the SQL row record CROW executes an SQL statement of its own, "
     "and has no sqlClauses to make it of"},
    {"a serial record read by key", [](json& d) { member(d, 5, "process")["procOption"] = "INQUIRY"; },
     kRefusedByReader,
     "members[5].process.procOption: the INQUIRY process READTRAN on the SERIAL record TRANREC of file TRFILE of kind "
     "BSEQ on HXBBATCH reads it by key, which only an INDEXED or RELATIVE record of a file of this kind has"},
    {"a working-storage record read by key from a file",
     [](json& d) {
         // The record keeps its fileName and keyItemName, so it looks complete for a keyed read;
         // the record type decides. The place is GETCUST at members[6], whose procOption asks for
         // what the record cannot give.
         member(d, 2, "record")["recordType"] = "WORKSTOR";
     },
     kRefusedByReader,
     "members[6].process.procOption: the INQUIRY process GETCUST on the WORKSTOR record CUSTREC of file CUSTFILE of kind "
     "KIDX on HXBBATCH reads it by key, which only an INDEXED or RELATIVE record of a file of this kind has"},
    {"a serial record read backward", [](json& d) { member(d, 5, "process")["procOption"] = "SCANBACK"; },
     kRefusedByReader,
     "members[5].process.procOption: the SCANBACK process READTRAN on the SERIAL record TRANREC of file TRFILE of kind "
     "BSEQ on HXBBATCH reads it backward from a key, which only an INDEXED record of a file of this kind has"},
    {"a relative record added without its relative key",
     [](json& d) {
         // CUSTFILE is of kind KIDX, which takes relative records as well as indexed ones, so the
         // change of type is no mistake in itself.
         member(d, 2, "record")["recordType"] = "RELATIVE";
         // An indexed record without a key has a message of its own above. For a relative record
         // the need comes from the process that moves the key, so this message names the process
         // and its option.
         member(d, 2, "record").erase("keyItemName");
         // GETCUST becomes an ADD so that the case covers writing; the next case keeps INQUIRY and
         // reads on another target.
         member(d, 6, "process")["procOption"] = "ADD";
     },
     kRefusedByReader,
     "members[2].record: the ADD process GETCUST on the RELATIVE record CUSTREC of file CUSTFILE of kind KIDX on "
     "HXBBATCH moves the record's relative key, and the record gives no keyItemName"},
    {"a relative record read without its relative key by the monitor's file commands",
     [](json& d) {
         // The option stays INQUIRY; the target is what differs from the batch runs around it, and
         // the message repeats it because the need for the key depends on how that target reads
         // the file.
         control(d)["targSys"] = "HXBTXMR";
         member(d, 2, "record")["recordType"] = "RELATIVE";
         // Removed and not emptied: the place is then the record itself, members[2].record, since
         // there is no keyItemName to point at. The next case gives a wrong name and gets the path
         // of the field.
         member(d, 2, "record").erase("keyItemName");
     },
     kRefusedByReader,
     "members[2].record: the INQUIRY process GETCUST on the RELATIVE record CUSTREC of file CUSTFILE of kind KIDX on "
     "HXBTXMR moves the record's relative key, and the record gives no keyItemName"},
    {"a relative key that names no item",
     [](json& d) {
         member(d, 2, "record")["recordType"] = "RELATIVE";
         // SLOTNO is neither in CUSTREC nor in WS. A relative key is looked for among the items
         // the application finds, so the message speaks of the application; for an indexed key it
         // says "no item of the record".
         member(d, 2, "record")["keyItemName"] = "SLOTNO";
     },
     kRefusedByReader,
     "members[2].record.keyItemName: the INQUIRY process GETCUST on the RELATIVE record CUSTREC of file CUSTFILE of "
     "kind KIDX on HXBBATCH moves the record's relative key, and its keyItemName \"SLOTNO\" names no item the "
     "application finds"},
    {"two indexed records of a file whose keys lie at one place",
     [](json& d) {
         // SUMNO lies at offset 0 for 6 bytes, just as CUSTNO does. The names differ and the run
         // generates: what the indexed records of a file must share is the place and length of the
         // key, not its name.
         addRecordReadByKey(d, indexedRecord("CUSTSUM", "SUMNO", {{{"name", "SUMNO"}, {"level", 3}, {"bytes", 6},
                                                                  {"dataType", "NUM"}}}));
     },
     0, "Application program APP has been generated."},
    {"two indexed records of a file whose keys lie apart",
     [](json& d) {
         // CODES takes 2 bytes and occurs 3 times, so SUMNO starts at 2 * 3 = 6 and not at 2. The
         // offset 6 in the message shows that the repetitions are counted.
         addRecordReadByKey(d, indexedRecord("CUSTSUM", "SUMNO",
                                             {{{"name", "CODES"}, {"level", 3}, {"bytes", 2}, {"dataType", "CHA"},
                                               {"occurs", 3}},
                                              {{"name", "SUMNO"}, {"level", 3}, {"bytes", 6}, {"dataType", "NUM"}}}));
     },
     kRefusedByReader,
     "members[10].record.keyItemName: the key \"SUMNO\" of the indexed record CUSTSUM of file CUSTFILE lies at offset 6 "
     "for 6 bytes, and the key of the indexed record CUSTREC at offset 0 for 6 bytes: the indexed records of a file "
     "share its primary key"},
    {"two alternate layouts of a file with one key",
     [](json& d) {
         // Needed before the layouts are added, because their key CNAME is looked up among the
         // items of CUSTREC and would otherwise not be found.
         addCustomerName(d);
         // CNAME lies at offset 6 for 10 bytes, away from the primary key CUSTNO. That is allowed
         // for an alternate layout; the second layout merely has to agree with this one.
         addRecordReadByKey(d, alternateLayout("CUSTALA", "CNAME"));
         addRecordReadByKey(d, alternateLayout("CUSTALB", "CNAME"));
     },
     0, "Application program APP has been generated."},
    {"two alternate layouts of a file whose keys lie apart",
     [](json& d) {
         addCustomerName(d);
         // This layout comes first, at members[10], and its key at offset 0 for 6 bytes becomes
         // the measure for the next one. The refusal therefore stands at CUSTALB, members[12],
         // whose key is at offset 6 for 10 bytes.
         addRecordReadByKey(d, alternateLayout("CUSTALA", "CUSTNO"));
         addRecordReadByKey(d, alternateLayout("CUSTALB", "CNAME"));
     },
     kRefusedByReader,
     "members[12].record.keyItemName: the key \"CNAME\" of the alternate layout CUSTALB of file CUSTFILE lies at "
     "offset 6 for 10 bytes, and the key of the alternate layout CUSTALA at offset 0 for 6 bytes: the alternate layouts "
     "of a file share its alternate key"},
    {"an alternate layout of an alternate layout",
     [](json& d) {
         // CUSTALA is sound by itself: a layout of CUSTREC with its key CUSTNO. It has to be there
         // so that the second layout points at a record that exists but has no items to hand on.
         addRecordReadByKey(d, alternateLayout("CUSTALA", "CUSTNO"));
         json layout = alternateLayout("CUSTALB", "CUSTNO");
         // Replaces the base CUSTREC that alternateLayout filled in; everything else about the
         // second layout stays valid.
         layout["altSpecRecordName"] = "CUSTALA";
         addRecordReadByKey(d, layout);
     },
     kRefusedByReader,
     "members[12].record.altSpecRecordName: record CUSTALB is an alternate layout of record CUSTALA, which is an "
     "alternate layout itself (of CUSTREC) and has no items of its own"},
    {"a key among the items an alternate layout lists of its own",
     [](json& d) {
         // The key is passed to the helper before the item of that name exists; it is added in the
         // next step.
         json layout = alternateLayout("CUSTALA", "OWNKEY");
         // The layout now has both a base record and items of its own. The listed items do not
         // count as items of the record, so OWNKEY is not found although it stands right there,
         // and the message says whose items do count.
         layout["items"] = {{{"name", "OWNKEY"}, {"level", 3}, {"bytes", 6}, {"dataType", "NUM"}}};
         addRecordReadByKey(d, layout);
     },
     kRefusedByReader,
     "members[10].record.keyItemName: the key \"OWNKEY\" of the indexed record CUSTALA is no item of the record (an "
     "alternate layout has the items of its base record"},
    {"a relative record stored with an indexed one",
     [](json& d) {
         // The key LOWNO is an item of WS, which suits a relative record, so nothing but the
         // mixture of the two kinds in CUSTFILE is wrong. The message names both records and the
         // process that uses each.
         addRecordReadByKey(d, {{"name", "CUSTSUM"}, {"recordType", "RELATIVE"}, {"fileName", "CUSTFILE"},
                                {"keyItemName", "LOWNO"}, {"items", {{{"name", "SUMNO"}, {"level", 3}, {"bytes", 6},
                                                                      {"dataType", "NUM"}}}}});
     },
     kRefusedByReader,
     "members[10].record.recordType: the RELATIVE record CUSTSUM of process READ10 is stored in file CUSTFILE with the "
     "INDEXED record CUSTREC of process GETCUST: a file is indexed, relative or neither as a whole"},
    {"an indexed record stored with a relative one",
     [](json& d) {
         // The same record as in the case before except for its name, and the refusal moves to
         // CUSTREC. CUSTALL sorts before CUSTREC and CUSTSUM after it; in both cases the place is
         // the record whose name comes later.
         addRecordReadByKey(d, {{"name", "CUSTALL"}, {"recordType", "RELATIVE"}, {"fileName", "CUSTFILE"},
                                {"keyItemName", "LOWNO"}, {"items", {{{"name", "SUMNO"}, {"level", 3}, {"bytes", 6},
                                                                      {"dataType", "NUM"}}}}});
     },
     kRefusedByReader,
     "members[2].record.recordType: the INDEXED record CUSTREC of process GETCUST is stored in file CUSTFILE with the "
     "RELATIVE record CUSTALL of process READ10: a file is indexed, relative or neither as a whole"},
    {"a relative key in working storage", [](json& d) {
         // The accepted counterpart of the SLOTNO case: the type is the same, and the key is an
         // item that exists.
         member(d, 2, "record")["recordType"] = "RELATIVE";
         // LOWNO belongs to WS and not to CUSTREC. A relative key may lie outside its record as
         // long as the application reaches it, unlike an indexed key, which must be one of the
         // record's items.
         member(d, 2, "record")["keyItemName"] = "LOWNO";
     },
     0, "Application program APP has been generated."},
    {"a test that goes to no process",
     [](json& d) {
         // The operand and the keyword are valid, so the target is what fails. A test statement
         // names its target in ifTrue, and the message is the one a plain branch gets, with a path
         // that ends in ifTrue.
         member(d, 8, "process")["statements"].push_back(
             {{"test", {{"operand", "CODE"}, {"keyword", "NUMERIC"}, {"ifTrue", "NOWHERE"}, {"line", 10}}}});
     },
     kRefusedByReader,
     "statements[5].test.ifTrue: the statement at line 10 of process MAINLINE branches to \"NOWHERE\", which is no "
     "process, statement group, QYZCLOS, QYZRTN or QYZFLO"},
    {"a test that goes on at a number",
     [](json& d) {
         // As with the transfer of record 7, a number in the place of a name is checked by its
         // digits and refused, not ignored.
         member(d, 8, "process")["statements"].push_back(
             {{"test", {{"operand", "CODE"}, {"keyword", "NUMERIC"}, {"ifTrue", 7}, {"line", 10}}}});
     },
     kRefusedByReader,
     "statements[5].test.ifTrue: the statement at line 10 of process MAINLINE branches to \"7\", which is no "
     "process, statement group, QYZCLOS, QYZRTN or QYZFLO"},
    {"an SQL row record on a BSEQ file", [](json& d) { member(d, 3, "record")["fileName"] = "TRFILE"; },
     kRefusedByReader,
     "members[3].record.recordType: the SQLROW record CROW of process GETROW is stored in file TRFILE of kind BSEQ, "
     "which holds SERIAL records only"},
    {"a queue of the transaction monitor off the monitors", [](json& d) { control(d)["files"][0]["fileType"] = "TSAUX"; },
     kRefusedByReader,
     "tasks[0].control.files[0].fileType: file TRFILE of kind TSAUX, whose record TRANREC process READTRAN uses, is "
     "read and written by the transaction monitor's commands, which target HXBBATCH does not run"},
    {"a system name with a period on RXMDS", [](json& d) { control(d)["targSys"] = "RXMDS"; }, kRefusedByReader,
     "tasks[0].control.files[1].systemName: the system name \"CUST.DATA\" of file CUSTFILE stands in the file's "
     "SELECT on RXMDS as a COBOL word, which holds no blank, quote or period"},
    {"a logical unit with a period", [](json& d) { control(d)["files"][0]["sysNumber"] = "SYS.10"; }, kRefusedByReader,
     "tasks[0].control.files[0].sysNumber: the system number \"SYS.10\" of file TRFILE stands in the file's SELECT on "
     "HXBBATCH as a COBOL word"},
    {"a logical unit with a double-byte character",
     [](json& d) {
         // A conversion table is named for the run as well, and the double-byte character is
         // refused all the same, because the logical unit becomes a COBOL word in the SELECT.
         control(d)["convTableName"] = "ZQNCVJPN";
         // The value has no blank, quote or period, so the other rules for the word are met and
         // the character beyond ASCII is the sole cause. The literal is UTF-8, as is the expected
         // message that quotes it.
         control(d)["files"][0]["sysNumber"] = "SYS漢";
     },
     kRefusedByReader,
     "tasks[0].control.files[0].sysNumber: the system number \"SYS漢\" of file TRFILE stands in the file's SELECT on "
     "HXBBATCH as a COBOL word, which holds no blank, quote or period and no character beyond ASCII"},
    {"an LSQF file on HXBBATCH, whose PSB linkage declares no mask for it",
     [](json& d) {
         control(d)["files"][0]["fileType"] = "LSQF";
         // A PCB number is given so that the case does not fail for lack of one. What remains is
         // the target, whose linkage declares no mask that a file of this kind could use.
         control(d)["files"][0]["pcbNumber"] = 1;
     },
     kRefusedByReader,
     "tasks[0].control.files[0].fileType: LSQF file TRFILE is read and written through the mask of its PCB, and the "
     "PSB linkage of target HXBBATCH declares masks of database PCBs only"},
    {"a PCB mask passed without a PSB",
     [](json& d) {
         // The argument is an array of one subscript node, QYZDLPCB with index 1. The next case
         // names the same mask as the text "QYZDLPCB(1)" in a call parameter; both forms must be
         // recognised and both need a PSB.
         member(d, 8, "process")["statements"].push_back(
             {{"call", {{"name", "SUBPGM"}, {"arguments", {{{"subscript", {"QYZDLPCB", 1}}}}}, {"line", 10}}}});
     },
     kRefusedByReader,
     "statements[5].call.arguments[0]: the statement at line 10 of process MAINLINE names the mask of PCB 1, which "
     "needs a PSB: no application names a PSB the definition defines"},
    {"a PCB mask received without a PSB",
     [](json& d) { member(d, 9, "application")["callParameters"] = {{{"kind", "ITEM"}, {"name", "QYZDLPCB(1)"}}}; },
     kRefusedByReader,
     "members[9].application.callParameters[0].name: the parameter QYZDLPCB(1) of application APP names the mask of "
     "PCB 1, which needs a PSB"},
    {"a segment read without a PCB", [](json& d) { member(d, 2, "record")["recordType"] = "HDBSEG"; },
     kRefusedByReader,
     "members[6].process: the INQUIRY process GETCUST on the segment record CUSTREC calls the database through a PCB, "
     "and names none"},
    {"a segment read through a PCB that no PSB has",
     [](json& d) {
         // The same type as in the case before, where GETCUST names no PCB. This one names one, so
         // the check gets a step further.
         member(d, 2, "record")["recordType"] = "HDBSEG";
         // No PSB member exists in the base definition, so neither name leads anywhere. The place
         // is dbName, the field that would choose the PCB, and not the process as a whole.
         member(d, 6, "process")["dbReference"] = {{"dbName", "CUSTDB"}, {"psbName", "CUSTPSB"}};
     },
     kRefusedByReader,
     "members[6].process.dbReference.dbName: the INQUIRY process GETCUST on the segment record CUSTREC calls the "
     "database through the PCB \"CUSTDB\", which no PSB of an application has"},
    {"a RETR whose result column the table lacks",
     [](json& d) {
         // RATE is removed, so that the column used when resultColumn is left out, column 2, no
         // longer exists. The statement is right for the table as the base defines it.
         member(d, 4, "table")["columns"].erase(1);
         // One value a row, to match the single column; otherwise the rows would be at odds with
         // the columns before the RETR is looked at.
         member(d, 4, "table")["rows"] = {"AA", "BB"};
         member(d, 8, "process")["statements"].push_back(
             {{"retr", {{"value", "CODE"}, {"table", "ZONES"}, {"target", "CODE"}, {"line", 10}}}});
     },
     kRefusedByReader,
     "statements[5].retr.table: the statement at line 10 of process MAINLINE leaves out its resultColumn, which then "
     "is column 2 of table ZONES, and the table has 1 column"},
    {"a FIND in a table no application loads",
     [](json& d) {
         // The columns and rows stay complete. The mark alone is withdrawn, and a lookup needs it
         // because the table is not loaded without it.
         member(d, 4, "table")["usedByAppl"] = false;
         // The target QYZRTN is one of the words a branch accepts, so the table is the one thing
         // wrong in the statement.
         member(d, 8, "process")["statements"].push_back(
             {{"find", {{"value", "CODE"}, {"table", "ZONES"}, {"ifTrue", "QYZRTN"}, {"line", 10}}}});
     },
     kRefusedByReader,
     "statements[5].find.table: the statement at line 10 of process MAINLINE looks a value up in table ZONES, which "
     "is not marked as used by applications"},
    {"parentheses that pair, and one inside a literal",
     [](json& d) {
         // The ( in the literal and the ) in the comment are plain text and take no part in the
         // pairing. CUST_NAME is no column that CROW lists, and the run generates: column names in
         // the SQL text are not held against the record.
         member(d, 7, "process")["sqlClauses"][2]["text"] = "WHERE (CUST_NO > :LOWNO) AND CUST_NAME <> '(' /* ) */";
     },
     0, "Application program APP has been generated."},
    // The program writes a clause's words as they stand, after the keyword it writes itself or
    // after the clause before it.
    {"an SQL clause that repeats the keyword the program writes",
     [](json& d) { member(d, 7, "process")["sqlClauses"][0]["text"] = "select CUST_NO"; }, kRefusedByReader,
     "members[7].process.sqlClauses[0].text: the SELECT clause \"select CUST_NO\" of process GETROW begins with "
     "SELECT, and the program writes SELECT before the clause's text: leave it out of the text"},
    {"a FOR UPDATE OF clause that repeats a word of its keyword",
     [](json& d) {
         // The option is changed along with the new clause, since FOR UPDATE OF goes with a cursor
         // opened for update; the case is then about the clause's text alone.
         member(d, 7, "process")["procOption"] = "SETUPD";
         // The text starts at the second word of the keyword, not the first. It is refused just
         // like a full repetition, because the program would write FOR UPDATE OF in front of it.
         // Appended after the three clauses of GETROW, it is sqlClauses[3].
         member(d, 7, "process")["sqlClauses"].push_back({{"type", "FOR UPDATE OF"}, {"text", "UPDATE OF CUST_NO"}});
     },
     kRefusedByReader,
     "members[7].process.sqlClauses[3].text: the FOR UPDATE OF clause \"UPDATE OF CUST_NO\" of process GETROW begins "
     "with UPDATE, and the program writes FOR UPDATE OF before the clause's text"},
    {"a WHERE clause without WHERE",
     [](json& d) { member(d, 7, "process")["sqlClauses"][2]["text"] = "CUST_NO > :LOWNO"; }, kRefusedByReader,
     "members[7].process.sqlClauses[2].text: the WHERE clause \"CUST_NO > :LOWNO\" of process GETROW begins with "
     "CUST_NO, and the program writes the clause's text as it stands after the FROM list: begin it with WHERE"},
    {"a WHERE clause that orders the rows without a condition",
     [](json& d) { member(d, 7, "process")["sqlClauses"][2]["text"] = "/* every row */\n  order by CUST_NO"; }, 0,
     "Application program APP has been generated."},
    {"a clause of type 4 that orders the rows of a cursor",
     [](json& d) { member(d, 7, "process")["sqlClauses"].push_back({{"type", 4}, {"text", "ORDER BY CUST_NO"}}); }, 0,
     "Application program APP has been generated."},
    {"a clause of type 4 that goes on with the WHERE condition",
     [](json& d) { member(d, 7, "process")["sqlClauses"].push_back({{"type", 4}, {"text", "and CUST_NO < 99999"}}); },
     0, "Application program APP has been generated."},
    {"a clause of type 4 without the words it carries",
     [](json& d) { member(d, 7, "process")["sqlClauses"].push_back({{"type", 4}, {"text", "CUST_NO"}}); },
     kRefusedByReader,
     "members[7].process.sqlClauses[3].text: the clause of type 4 \"CUST_NO\" of process GETROW begins with CUST_NO, "
     "and the program writes the clause's text as it stands after the WHERE clause: begin it with GROUP, HAVING, ORDER"},
    {"a clause of type 4 on a single-row INQUIRY, whose statement has no place for it",
     [](json& d) {
         // Makes GETROW read one row without a cursor. The same ORDER BY clause is accepted above
         // without this option, so the option alone decides whether the statement has a place for
         // it.
         member(d, 7, "process")["sqlOptions"] = {{"hasSqlSingleRow", true}};
         // The text begins with a word a clause of type 4 may begin with, so the refusal is for
         // the clause as a whole and its path ends at sqlClauses[3], without ".text".
         member(d, 7, "process")["sqlClauses"].push_back({{"type", 4}, {"text", "ORDER BY CUST_NO"}});
     },
     kRefusedByReader,
     "members[7].process.sqlClauses[3]: process GETROW gives the clause of type 4 \"ORDER BY CUST_NO\", which only the "
     "cursor of a SETINQ process, or of an INQUIRY process that is not single-row, on an SQL row record holds (after "
     "its WHERE clause): the statement of the INQUIRY process would leave its text out"},
    {"a clause of type 13, which no statement holds",
     [](json& d) { member(d, 7, "process")["sqlClauses"].push_back({{"type", 13}, {"text", "CUST_NO"}}); },
     kRefusedByReader,
     "members[7].process.sqlClauses[3]: process GETROW gives the clause of type 13 \"CUST_NO\", which no statement of "
     "a program holds: its text would be left out"},
    {"a clause of type 15 that holds a comment alone",
     [](json& d) { member(d, 7, "process")["sqlClauses"].push_back({{"type", 15}, {"text", "; nothing"}}); }, 0,
     "Application program APP has been generated."},
    {"a column list of an INSERT without its parenthesis",
     [](json& d) {
         // An ADD on an SQL row writes an INSERT, the statement that has a column list.
         member(d, 7, "process")["procOption"] = "ADD";
         // Replaces the SELECT, FROM and WHERE clauses of the base instead of adding to them.
         // VALUES has its parentheses and INSERT INTO just the table name, so the column list at
         // index 1 is the one clause that is wrong.
         member(d, 7, "process")["sqlClauses"] = {{{"type", "INSERT INTO"}, {"text", "CUSTOMERS"}},
                                                  {{"type", "COLUMNS"}, {"text", "CUST_NO"}},
                                                  {{"type", "VALUES"}, {"text", "(:LOWNO)"}}};
     },
     kRefusedByReader,
     "members[7].process.sqlClauses[1].text: the COLUMNS clause \"CUST_NO\" of process GETROW begins with CUST_NO, "
     "and the program writes the clause's text as it stands after the INSERT INTO target: begin it with \"(\""},
    {"an SQL line comment",
     [](json& d) { member(d, 7, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NO > :LOWNO -- only new ones"; },
     kRefusedByReader,
     "members[7].process.sqlClauses[2].text: the WHERE clause \"WHERE CUST_NO > :LOWNO -- only new ones\" of process "
     "GETROW has \"--\" at column 24, which the program would write as two minus signs inside the statement: comment "
     "with /* or ;"},
    {"a SETUPD cursor without a FOR UPDATE OF clause", [](json& d) { member(d, 7, "process")["procOption"] = "SETUPD"; },
     0, "Application program APP has been generated."},
};

// Derives from the shared fixture to give these tests a suite name of their own; the working
// folder dir comes from the base class.
class BadReferences : public ZqngenTest {};

// Runs each entry of kCases against a new base definition. An entry that generates must yield
// COBOL without diagnostics, so a sound definition is checked further than its exit status; a
// refused one must leave no out folder.
TEST_F(BadReferences, EachMistakeIsNamedWhereItStandsAndNothingIsWritten) {
    // The checks in the loop are EXPECT and not ASSERT, so a failing entry is reported with its
    // text and the entries after it still run.
    for (const Case& c : kCases) {
        json definition = baseDefinition();
        c.change(definition);
        // Takes the expected status and message along with the definition. The result is kept for
        // the error text, which the refused entries examine further.
        const ZqngenResult result = runDefinitionCase(dir, definition, c.status, c.message, c.what);
        if (c.status == 0) {
            // The base definition asks for both, APP through genAppl and ZONES through genTable,
            // and no entry with status 0 withdraws either request, so both files are expected.
            // Empty diagnostics text means the check found nothing to report.
            for (const char* part : {"APP.CBL", "ZONES.CBL"})
                EXPECT_EQ(cobolDiagnosticsText(dir / ("out/" + std::string(part))), "") << c.what << ": " << part;
            // The checks below are for refused runs; a run that generated has an out folder and
            // would fail them.
            continue;
        }
        // Status and message are not enough here: the error text of a refused definition must not
        // contain ZQN0062 either.
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        // Holds if no out folder is left over from an entry that generated before this one in the
        // same dir. That state at the start of the run is a condition of the check, as the removal
        // in the next test shows.
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    }
}
}  // namespace

namespace {
// An I/O process whose statements hold no processOption statement: its I/O section is written
// and never performed. The reader warns of it (the run goes on and ends with return code 4), and
// refuses it where the process's SQL uses a table column, whose table the program loads at that
// statement.
struct OptionCase {
    // Has the same role as in Case: it names the entry in the failure text.
    const char* what;
    std::function<void(json&)> change;
    // Can be 0, kWarned or kRefusedByReader. The test compares it directly and also derives from
    // it whether the program must exist.
    int status;
    const char* message;  // nullptr: no warning
};

// Covers the three outcomes of the same omission: nothing to say, a warning for READTRAN, and a
// refusal for GETROW once its SQL uses a table column. The IF entry shows that a nested
// processOption statement counts, whether or not the condition holds at run time.
const OptionCase kOptionCases[] = {
    {"every I/O process performs its I/O", [](json&) {}, 0, nullptr},
    {"a SCAN without its processOption statement",
     [](json& d) { member(d, 5, "process")["statements"].erase(0); }, kWarned,
     "members[5].process.statements: warning: the SCAN process READTRAN holds no processOption statement, so its I/O "
     "section is never performed"},
    {"an INQUIRY whose processOption statement stands in an IF",
     [](json& d) {
         // The whole statement list of GETCUST is replaced, so the processOption in the THEN
         // branch is the sole one. A search that looked at the top level alone would find none and
         // warn.
         member(d, 6, "process")["statements"] = {
             {{"if", {{"condition", {{"condition", {"CODE", "=", "'AA'"}}}},
                      {"then", {{{"processOption", {{"line", 2}}}}}},
                      {"line", 1},
                      {"endKeywordLine", 3}}}}};
     },
     0, nullptr},
    {"an SQL INQUIRY on a table column without its processOption statement",
     [](json& d) {
         // json::array() makes the list empty but present; an empty pair of braces would not give
         // an array. GETROW then has no processOption statement anywhere.
         member(d, 7, "process")["statements"] = json::array();
         // RATE is a column of ZONES, where the base compares with LOWNO of working storage. The
         // table has to be loaded before the SQL uses it, so the omission that is a warning
         // elsewhere is an error here.
         member(d, 7, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NO > :RATE";
     },
     kRefusedByReader,
     "members[7].process.statements: the INQUIRY process GETROW uses the table column RATE in its SQL, whose table the "
     "program loads at the process's processOption statement, and the process holds none"},
};

// Runs the generator directly, since an entry without a message must be checked for the absence of
// warnings, which the message of a Case cannot express.
TEST_F(BadReferences, AnIoProcessWithoutItsProcessOptionStatementIsWarnedOf) {
    for (const OptionCase& c : kOptionCases) {
        json definition = baseDefinition();
        c.change(definition);
        // Entries that succeed or warn write into out. Without the removal, APP.CBL of an earlier
        // entry would still be there when the refused entry checks that it does not exist.
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        // Prints the error text on a mismatch, because the status alone does not tell whether an
        // unexpected warning or a refusal caused it.
        EXPECT_EQ(result.status, c.status) << c.what << "\n" << result.err;
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        // Must come before the search for the message: std::string::find with a null pointer is
        // undefined behaviour.
        if (c.message == nullptr) {
            // Looks for the word in the whole error text, so a warning about something else fails
            // the entry as well.
            EXPECT_EQ(result.err.find("warning:"), std::string::npos) << c.what << "\n" << result.err;
            // Leaves the entry here: with no message there is nothing more to search for, and the
            // program file is checked for the warned and refused entries.
            continue;
        }
        // A part of the error text is enough, so other lines around the message do not matter.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << "\n" << result.err;
        // A warning leaves the run going: the program is written all the same.
        EXPECT_EQ(std::filesystem::exists(dir / "out/APP.CBL"), c.status != kRefusedByReader) << c.what;
    }
}
}  // namespace

namespace {
// The SSAs of the database example's processes: each names the record of its segment, and each
// qualification compares with a number or an item the application finds.
json hdbExample() {
    // Reads the example from the examples folder, found relative to the fixtures folder. The cases
    // below address its members by position, 4 GETCUST, 5 ADDORD and 10 the application ORDERS, so
    // reordering the example breaks them.
    return json::parse(fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/hdb_batch.json"));
}
// The first number is the member's index in the Define request and the second the position in that
// process's ssas. Both appear in the expected paths: ssa(d, 5, 1) is members[5].process.ssas[1].
json& ssa(json& d, int process, int node) { return d["tasks"][1]["define"]["members"][process]["process"]["ssas"][node]; }

// The first entry runs the example unchanged, so a failure of the others can be told from an
// example that no longer generates. The last one removes workStorName and leaves the SSA alone:
// CUSTKEY stays defined in ORDWS but is out of reach.
const Case kSsaCases[] = {
    {"the example as it stands", [](json&) {}, 0, "has been generated"},
    {"an SSA of no segment", [](json& d) { ssa(d, 4, 0).erase("segmentName"); }, kRefusedByReader,
     "members[4].process.ssas[0]: an SSA of process GETCUST names the segment \"\", which no record member defines"},
    {"an SSA of a segment no record is", [](json& d) { ssa(d, 5, 1)["segmentName"] = "NOSEG"; }, kRefusedByReader,
     "members[5].process.ssas[1].segmentName: an SSA of process ADDORD names the segment \"NOSEG\", which no record "
     "member defines"},
    {"a qualification with no data", [](json& d) { ssa(d, 4, 0)["valueText"] = "NOKEY"; }, kRefusedByReader,
     "members[4].process.ssas[0].valueText: a qualification of segment CUSTSEG in an SSA of process GETCUST compares "
     "with \"NOKEY\", which is neither a number nor an item the definition defines"},
    {"a qualification with data of a record the application does not use",
     [](json& d) { d["tasks"][1]["define"]["members"][10]["application"].erase("workStorName"); }, kRefusedByReader,
     "a qualification of segment CUSTSEG in an SSA of process GETCUST compares with \"CUSTKEY\", an item of record "
     "ORDWS, which application ORDERS does not reach by that name"},
};

// Works like the test over kCases but starts from the database example, and for the accepted entry
// it goes by status and message without checking the COBOL.
TEST_F(BadReferences, EachSsaNamesItsSegmentAndTheDataItComparesWith) {
    for (const Case& c : kSsaCases) {
        json definition = hdbExample();
        c.change(definition);
        const ZqngenResult result = runDefinitionCase(dir, definition, c.status, c.message, c.what);
        // Stands outside the condition, so the accepted entry is held to it too.
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        // The accepted entry writes its programs into out, so the check of the folder applies to
        // the refusals.
        if (c.status != 0) {
            EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
        }
    }
}
}  // namespace

namespace {
// The map programs fixture: the application APP (PSB APSB of two TP PCBs) displays, converses
// and closes the print map PRTMAP, which goes to the print file QYZPRINT of kind BSEQ.
json mapPrograms() { return e2eDefinitionJson("map_programs.json"); }
// Relies on QYZPRINT being the first file of the fixture. The case without a print file erases the
// list directly and does not come through here, since operator[] would put an entry back.
json& printFile(json& d) { return d["tasks"][0]["control"]["files"][0]; }
// Changes the target and QYZENV together, because a QYZENV of another family than the target is
// refused and would hide what the case is about. The list of symbolic parameters is replaced as a
// whole.
void onTarget(json& d, const char* target) {
    d["tasks"][0]["control"]["targSys"] = target;
    d["tasks"][0]["control"]["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", target}}};
}

// The cases turn the BSEQ print file into an LSQF one and vary the target and the PCB. The PSB has
// two PCBs, so 2 is the last number that exists and 3 the first that does not; a number left out
// is reported as PCB 0.
const Case kPrintFileCases[] = {
    {"the fixture as it stands", [](json&) {}, 0, "Application program APP has been generated."},
    {"an LSQF print file at a PCB of the PSB, on a target that declares its mask",
     [](json& d) {
         // The fixture's own target declares no mask for such a PCB, as the next case shows with
         // the same file and number, so the accepted case needs another target.
         onTarget(d, "JRW");
         printFile(d)["fileType"] = "LSQF";
         printFile(d)["pcbNumber"] = 2;
     },
     0, "Application program APP has been generated."},
    {"an LSQF print file on a target whose PSB linkage declares no mask for its PCB",
     [](json& d) {
         // No onTarget here: the fixture's target HXATXMR stays. PCB 2 does exist in the PSB, so
         // the refusal is for the mask the linkage lacks, and its place is fileType and not
         // pcbNumber.
         printFile(d)["fileType"] = "LSQF";
         printFile(d)["pcbNumber"] = 2;
     },
     kRefusedByReader,
     "tasks[0].control.files[0].fileType: the DISPLAY process PRTSHOW of application APP prints the print map PRTMAP "
     "through the LSQF print file QYZPRINT on PCB 2, whose mask the program hands the mapping services, and the PSB "
     "linkage of HXATXMR declares masks of DB PCBs only: give QYZPRINT the fileType TDQUEUE or SPOOL"},
    {"no print file", [](json& d) { d["tasks"][0]["control"].erase("files"); }, kRefusedByReader,
     "tasks[0].control: the DISPLAY process PRTSHOW of application APP prints the print map PRTMAP through the print "
     "file QYZPRINT, which no Control request's files list"},
    {"an LSQF print file without a PCB", [](json& d) { printFile(d)["fileType"] = "LSQF"; }, kRefusedByReader,
     "tasks[0].control.files[0]: the DISPLAY process PRTSHOW of application APP prints the print map PRTMAP through "
     "the LSQF print file QYZPRINT and its PCB 0, which the PSB APSB of application APP does not have"},
    {"an LSQF print file at a PCB the PSB lacks",
     [](json& d) {
         printFile(d)["fileType"] = "LSQF";
         // One past the two PCBs of APSB. The path ends at pcbNumber because the field is given;
         // without it the place is the file entry, files[0].
         printFile(d)["pcbNumber"] = 3;
     },
     kRefusedByReader,
     "tasks[0].control.files[0].pcbNumber: the DISPLAY process PRTSHOW of application APP prints the print map PRTMAP "
     "through the LSQF print file QYZPRINT and its PCB 3, which the PSB APSB of application APP does not have"},
    {"an LSQF print file of an application without a PSB",
     [](json& d) {
         printFile(d)["fileType"] = "LSQF";
         // PCB 1 would exist in APSB, so the number is no mistake before the PSB is taken away.
         printFile(d)["pcbNumber"] = 1;
         // Member 15 of the fixture is the application APP. The PSB itself stays defined; what is
         // gone is the application's reference to it, and so the message says that APP names none.
         d["tasks"][1]["define"]["members"][15]["application"].erase("psbName");
     },
     kRefusedByReader, "its PCB 1, but application APP names no PSB"},
};

// Starts each entry from the map programs fixture. Its refusals may come later in the run than
// those of the other tests, which is why the check of the out folder is looser here.
TEST_F(BadReferences, APrintedMapHasItsPrintFile) {
    for (const Case& c : kPrintFileCases) {
        json definition = mapPrograms();
        c.change(definition);
        // The status is the same 2 whether the definition reader or the later analysis refuses, so
        // the entries need not say which of them it is.
        const ZqngenResult result = runDefinitionCase(dir, definition, c.status, c.message, c.what);
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        // The reader writes no folder; the analysis's refusal leaves the folder the run made empty.
        if (c.status != 0) {
            // The order of the two conditions matters: is_empty throws for a path that does not
            // exist, and the first condition keeps it from being called then.
            EXPECT_TRUE(!std::filesystem::exists(dir / "out") || std::filesystem::is_empty(dir / "out")) << c.what;
        }
    }
}
}  // namespace
