// Mistakes in members that the generator would meet only while it analyses or writes (a column
// reference of an SQL clause that no SQL row item answers, a set scan whose key no item holds, a
// record item of no item member, a map group that cannot be written, a table value that does
// not fit its column): the definition reader
// refuses each with the member and the place, exit status 2, and nothing is written.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/definition_cases.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

// Exit status expected of each row whose definition must be refused; the rows that must generate
// carry 0.
constexpr int kRefusedByReader = 2;

// A batch application APP on HXBBATCH whose process GETROW reads the SQL row record CROW and
// selects the column of its item CNO by a column reference. Made right, it generates.
json sqlDefinition() {
    // The order of the members is part of the tests: CROW is 0, WS 1, GETROW 2 and APP 3, and both
    // the changes and the expected places such as members[2].process use these numbers, so a new
    // member belongs at the end. The clause text !CNO is the column reference: it is looked up by
    // item name in the process's procObjectName, CROW, where CNO carries the column CUST_NO. The
    // host variable :LOWNO is an item of WS, the application's working storage.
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
    // Members by index: CUSTSEG 0, ORDSEG 1, ORDWS 2, ORDPSB 3, SCANORD 4, ORDERS 5. In the PSB,
    // entries[0] is the parent segment CUSTSEG and entries[1] its child ORDSEG. Although the
    // process's ssas name ORDSEG alone, the set scan qualifies the parent too, so the key of each
    // entry has to name a defined item; the cases below break one entry at a time. The SET
    // statement with the state SCAN stands before the processOption.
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

// A map group G1 of one terminal map M1, generated on QDBVS (an FMW source) with targetNLS.
// Made right, it generates.
json mapDefinition() {
    // The map is member 0 and its group member 1. The device name 6812-2 stands twice, in the
    // Control request's devices and in the map's own devices, and the two have to meet for the
    // group to get a format. FEAT=IGNORE in the options matters once useFmwIgnore is set: it is
    // then what keeps the entry.
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "QDBVS", "targetNLS": "ENU", "language": "ENU", "mbrName": "G1",
                   "devices": [{"device": "6812-2", "options": "TYPE=(6810,2),FEAT=IGNORE"}],
                   "reservedWordsFileName": "ZQNRES.WRD", "decimalPoint": "."}},
      {"define": {"members": [
        {"map": {"name": "M1", "group": "G1", "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
                 "devices": ["6812-2"],
                 "fields": [{"row": 1, "column": 1, "length": 4, "text": "NAME", "protected": true},
                            {"row": 1, "column": 7, "length": 5, "variable": {"name": "V1", "editOrder": 1}},
                            {"row": 2, "column": 1, "length": 12, "text": "            ", "protected": true},
                            {"row": 3, "column": 1, "length": 5, "text": "     ", "protected": true}]}},
        {"mapGroup": {"name": "G1"}}]}},
      {"genMapGroup": "G1"}]})");
}

// A table DEPTS on HXABATCH: a department number, a name of 10 bytes, a code of 2 bytes in hex
// and an address, a group of 8 bytes of a street of 5 and a number of 3. Made right, it
// generates.
json tableDefinition() {
    // Each row gives four values for six columns: STREET and HOUSE, at level 5, are parts of
    // ADDRESS, whose single value fills both, so "MAIN 12 " is 5 + 3 = 8 characters. A HEX column
    // takes two digits a byte, so DEPTCODE with 2 bytes holds 4, as in 0A1B. Values shorter than
    // their column, such as FF and the empty address, are accepted.
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "DEPTS", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "thousandMark": ","}},
      {"define": {"members": [
        {"table": {"name": "DEPTS", "tableType": "MATCHVALID",
                   "columns": [{"name": "DEPTNO", "level": 3, "bytes": 3, "dataType": "NUM"},
                               {"name": "DEPTNAME", "level": 3, "bytes": 10, "dataType": "CHA"},
                               {"name": "DEPTCODE", "level": 3, "bytes": 2, "dataType": "HEX"},
                               {"name": "ADDRESS", "level": 3, "bytes": 8, "dataType": "CHA"},
                               {"name": "STREET", "level": 5, "bytes": 5, "dataType": "CHA"},
                               {"name": "HOUSE", "level": 5, "bytes": 3, "dataType": "CHA"}],
                   "rows": [["100", "Accounting", "0A1B", "MAIN 12 "], ["200", "Payroll", "FF", ""]]}}]}},
      {"genTable": "DEPTS"}]})");
}

// Returns a reference into d, so that what a change assigns or erases alters the definition
// itself. It relies on tasks[1] being the define task, as it is in all four definitions. The index
// and kind must match a member there: the non-const operator[] of nlohmann::json creates what is
// absent instead of failing, so a wrong kind would add an empty entry and the intended member
// would stay unchanged.
json& member(json& d, int index, const char* kind) { return d["tasks"][1]["define"]["members"][index][kind]; }

// One run of the generator: a valid definition, one change to it, and the outcome expected.
struct Case {
    const char* what;
    // A function and not a finished document, so that each row parses its own copy and no change
    // carries over into another row.
    std::function<json()> definition;
    // Edits the definition in place; an empty lambda leaves it as it stands.
    std::function<void(json&)> change;
    int status;           // 0: the run generates
    // With status 0 this is the message of the successful generation instead. Several refusals are
    // given in part, leaving out the place at the front or stopping midway.
    const char* message;  // the refusal: the place and what is wrong
};

// Each of the four definitions has a row with an empty change that must generate, so a refusal in
// its other rows comes from the change. Further rows with status 0 mark the near side of a rule,
// such as a ! within a literal. Places count from 0 while the wording counts table rows from 1:
// "Payroll and wages" is put in rows[1], reported as row 2, and its 17 characters exceed the 10 of
// DEPTNAME.
const Case kCases[] = {
    {"a table as it stands", tableDefinition, [](json&) {}, 0, "Table program DEPTS has been generated."},
    {"a text value longer than its column", tableDefinition,
     [](json& d) { member(d, 0, "table")["rows"][1][1] = "Payroll and wages"; }, kRefusedByReader,
     "members[0].table.rows[1]: row 2 of table DEPTS gives the CHA column DEPTNAME the value \"Payroll and wages\" "
     "of 17 characters, and the column holds 10"},
    {"a hexadecimal value longer than its column", tableDefinition,
     [](json& d) { member(d, 0, "table")["rows"][0][2] = "0A1B2"; }, kRefusedByReader,
     "members[0].table.rows[0]: row 1 of table DEPTS gives the HEX column DEPTCODE the value \"0A1B2\" of 5 "
     "characters, and the column holds 4"},
    {"a group column's value longer than the group", tableDefinition,
     [](json& d) { member(d, 0, "table")["rows"][0][3] = "MAIN 12 A"; }, kRefusedByReader,
     "row 1 of table DEPTS gives the CHA column ADDRESS the value \"MAIN 12 A\" of 9 characters, and the column "
     "holds 8"},
    {"a first map without the application's map group", sqlDefinition,
     [](json& d) { member(d, 3, "application")["firstMapName"] = "M1"; }, kRefusedByReader,
     "members[3].application.firstMapName: the first map \"M1\" of application APP needs the application's "
     "mapGroupName, which is not given"},
    {"a SET state that is no state word", sqlDefinition,
     [](json& d) {
         member(d, 2, "process")["statements"].push_back(
             {{"set", {{"operand", "WS"}, {"states", {"EMPTY", "FOO"}}, {"line", 2}}}});
     },
     kRefusedByReader,
     "members[2].process.statements[1].set.states[1]: the statement at line 2 of process GETROW sets the state "
     "\"FOO\", which is no state word: use ALARM, AUTOSKIP, BLINK,"},
    {"a column of no bytes", tableDefinition, [](json& d) { member(d, 0, "table")["columns"][1]["bytes"] = 0; },
     kRefusedByReader,
     "members[0].table.columns[1].bytes: column DEPTNAME of table DEPTS has no parts and no bytes, so it holds nothing "
     "of a row"},
    {"an SQL definition as it stands", sqlDefinition, [](json&) {}, 0, "Application program APP has been generated."},
    {"a column reference after the row record loses its items", sqlDefinition,
     [](json& d) {
         // The new item keeps the column CUST_NO and differs in name alone, which shows that !CNO
         // is resolved by the item's name and not by its column. The outermost braces make an
         // array of one object; without them items would become the object itself.
         member(d, 0, "record")["items"] = {{{"name", "CNUM"}, {"level", 3}, {"bytes", 5}, {"dataType", "NUM"},
                                             {"sqlColumn", {{"code", 484}, {"name", "CUST_NO"}}}}};
     },
     kRefusedByReader,
     "members[2].process.sqlClauses[0].text: the SQL clause of process GETROW refers to the column of the item CNO, "
     "which is no item of its SQL row record CROW"},
    {"a column reference of a process without its object", sqlDefinition,
     [](json& d) {
         member(d, 2, "process")["procOption"] = "SQLEXEC";
         // The SELECT clause still holds !CNO, which now has no record to be looked up in.
         member(d, 2, "process").erase("procObjectName");
     },
     kRefusedByReader,
     "members[2].process.sqlClauses[0].text: the SQL clause of process GETROW refers to the column of the item CNO, "
     "but the process has no procObjectName, the SQL row record it is from"},
    {"a column reference of a record that is no SQL row", sqlDefinition,
     [](json& d) {
         // WS is a defined record, so unlike the case before the object is found, but its
         // recordType is WORKSTOR.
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
         // The key of ORDSEG moves from its PSB entry to its record: without indexKey the scan
         // takes the record's keyItemName. A later case erases indexKey alone and is refused.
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
         // Without dbReference and ssas nothing names a PCB. The SQL clauses added below do not
         // stand in for one, because ORDSEG is still an HDBSEG record.
         member(d, 4, "process").erase("dbReference");
         member(d, 4, "process").erase("ssas");
         member(d, 4, "process")["sqlClauses"] = {{{"type", "SELECT"}, {"text", "ORD_NO"}}, {{"type", "FROM"}, {"text", "ORDERS"}}};
     },
     kRefusedByReader,
     "members[4].process: the SCAN process SCANORD on the segment record ORDSEG calls the database through a PCB, and "
     "names none"},
    {"a call parameter of an item member that is not defined", sqlDefinition,
     [](json& d) {
         member(d, 3, "application")["appType"] = "CALLEDBATCH";
         // An ITEM parameter refers to an item member of its own, not to an item within a record;
         // no such member AMOUNT exists here.
         member(d, 3, "application")["callParameters"] = {{{"kind", "ITEM"}, {"name", "AMOUNT"}}};
     },
     kRefusedByReader,
     "members[3].application.callParameters[0].name: the call parameter \"AMOUNT\" of application APP is an item, "
     "the item member of its name, which no item member defines"},
    {"a call parameter of a defined item member", sqlDefinition,
     [](json& d) {
         // The same two edits as in the case before, so the member added below makes the
         // difference between refusal and generation.
         member(d, 3, "application")["appType"] = "CALLEDBATCH";
         member(d, 3, "application")["callParameters"] = {{{"kind", "ITEM"}, {"name", "AMOUNT"}}};
         // Added at the end, it leaves the indexes of the other members as they were. It follows
         // the application that refers to it, so a reference may point to a later member.
         d["tasks"][1]["define"]["members"].push_back(
             {{"item", {{"name", "AMOUNT"}, {"bytes", 5}, {"dataType", "NUM"}}}});
     },
     0, "Application program APP has been generated."},
    {"a map group on QDBVS as it stands", mapDefinition, [](json&) {}, 0, "FMW source G1 has been generated."},
    {"a terminal map without devices on QDBVS", mapDefinition, [](json& d) { member(d, 0, "map").erase("devices"); },
     kRefusedByReader,
     "members[0].map: map M1 of map group G1 names no devices: the FMW source of the group on QDB/VS lays each map "
     "out for the devices it names"},
    {"a terminal map of an empty device list on QDBVS", mapDefinition,
     [](json& d) { member(d, 0, "map")["devices"] = json::array(); }, kRefusedByReader,
     "members[0].map.devices: map M1 of map group G1 names no devices"},
    {"a map whose device the Control request does not give, on QDBVS", mapDefinition,
     [](json& d) { member(d, 0, "map")["devices"] = {"6812-4"}; }, kRefusedByReader,
     "tasks[0].control.devices: the FMW source of map group G1 on QDB/VS has a format for each device of the Control "
     "request's devices that its maps name, and its maps name 6812-4, none of which the devices give: give a device "
     "entry for one of them"},
    {"a map's only device entry left out by useFmwIgnore, on QDBVS", mapDefinition,
     [](json& d) {
         // The flag alone does no harm here, as the next case shows, because the entry carries
         // FEAT=IGNORE.
         d["tasks"][0]["control"]["useFmwIgnore"] = true;
         // The same TYPE without FEAT=IGNORE: under the flag this entry is left out, and no device
         // of map M1 remains.
         d["tasks"][0]["control"]["devices"][0]["options"] = "TYPE=(6810,2)";
     },
     kRefusedByReader,
     "tasks[0].control.devices[0].options: the FMW source of map group G1 on QDB/VS has a format for each device"},
    {"a map's only device entry kept by its IGNORE under useFmwIgnore, on QDBVS", mapDefinition,
     [](json& d) { d["tasks"][0]["control"]["useFmwIgnore"] = true; }, 0, "FMW source G1 has been generated."},
    {"a map with one of its two devices given, on QDBVS", mapDefinition,
     [](json& d) { member(d, 0, "map")["devices"] = {"6812-4", "6812-2"}; }, 0, "FMW source G1 has been generated."},
    {"an FMW source without targetNLS", mapDefinition, [](json& d) { d["tasks"][0]["control"].erase("targetNLS"); },
     kRefusedByReader,
     "tasks[0].control: give targetNLS: the FMW source of map group G1 on QDB/VS takes the texts of its device pages "
     "from the FMW message file of that national language"},
    {"a format module on DKWTXMR without cobolVendor", mapDefinition,
     [](json& d) { d["tasks"][0]["control"]["targSys"] = "DKWTXMR"; }, kRefusedByReader,
     "tasks[0].control: give cobolVendor (VND or MF): the format module of map group G1 on DKWTXMR is a PC object "
     "module of the form that option selects"},
    {"a format module on DKWTXMR with cobolVendor", mapDefinition,
     [](json& d) {
         d["tasks"][0]["control"]["targSys"] = "DKWTXMR";
         // The case before switches the target without this option and is refused; the option is
         // what lets the format module be made.
         d["tasks"][0]["control"]["cobolVendor"] = "MF";
     },
     0, "Format module G1FM of map group G1 has been generated."},
};

// Gives the suite its own name; dir, used in the test, comes from the base fixture.
class BadMembers : public ZqngenTest {};

// All rows run within one test and therefore share one fixture and its dir.
TEST_F(BadMembers, EachMistakeIsNamedWhereItStandsAndNothingIsWritten) {
    for (const Case& c : kCases) {
        json definition = c.definition();
        // The change has to precede the check, which takes the definition as altered.
        c.change(definition);
        checkDefinitionCase(dir, definition, c.status, c.message, c.what);
    }
}
}  // namespace
