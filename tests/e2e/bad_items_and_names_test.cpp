// Items, names and literals that the generated program would take as they stand and that no
// COBOL compiler takes, or that it would misread: an item named twice in a record, an item of no
// bytes, a BIN item of other than 2, 4 or 8 bytes, a group smaller than its sub-items, levels the
// layout cannot place, subscripts of items that do not occur or beyond their occurrences (in
// statements and in SQL host variables), host variables that no mark marks, names that are no
// COBOL word or make words that are too long, control characters in the texts of maps, literals
// that are empty or too long, attention keys QYZAID never holds and calls of what is no program
// name. The definition reader refuses each with the member and the place, exit
// status 2, and nothing is written; each made right generates a program that GnuCOBOL takes.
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

constexpr int kRefusedByReader = 2;

// A batch application INV on HXABATCH: its working storage INVWS counts transactions in a BIN
// item, keeps three monthly totals in a group of 12 bytes and a region; its main process TALLY
// moves a region, sets the third month's total and calls a program with the region. Made right,
// it generates.
json batchDefinition() {
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "INV", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "thousandMark": ","}},
      {"define": {"members": [
        {"record": {"name": "INVWS", "recordType": "WORKSTOR",
                    "items": [{"name": "TRCOUNT", "level": 3, "bytes": 4, "dataType": "BIN"},
                              {"name": "TOTALS", "level": 3, "bytes": 12, "dataType": "CHA"},
                              {"name": "MONTHS", "level": 5, "occurs": 3, "bytes": 4, "dataType": "NUM"},
                              {"name": "REGION", "level": 3, "bytes": 10, "dataType": "CHA"}]}},
        {"process": {"name": "TALLY", "procOption": "EXECUTE",
                     "statements": [{"move": {"source": "'NORTH'", "target": "REGION", "line": 1}},
                                    {"assign": {"target": {"subscript": ["MONTHS", 3]}, "source": 7, "line": 2}},
                                    {"call": {"name": "SUBPGM", "arguments": ["REGION"], "line": 3}}]}},
        {"application": {"name": "INV", "appType": "MAINBATCH", "workStorName": "INVWS",
                         "mainProcesses": [{"name": "TALLY"}]}}]}},
      {"genAppl": "INV"}]})");
}

// A batch application APP on HXBBATCH whose process GETROW selects the SQL rows of departments
// above the one in WANTDEPT, and of the third of the months in MONTHS. Made right, it generates.
json sqlDefinition() {
    return json::parse(R"json({"tasks": [
      {"control": {"targSys": "HXBBATCH", "language": "ENU", "mbrName": "APP", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "thousandMark": ",", "charSqlHostVar": ":"}},
      {"define": {"members": [
        {"record": {"name": "DROW", "recordType": "SQLROW", "sqlTables": [{"name": "DEPTS"}],
                    "items": [{"name": "DNO", "level": 3, "bytes": 5, "dataType": "NUM",
                               "sqlColumn": {"code": 484, "name": "DEPT_NO"}}]}},
        {"record": {"name": "RPTWS", "recordType": "WORKSTOR",
                    "items": [{"name": "WANTDEPT", "level": 3, "bytes": 5, "dataType": "NUM"},
                              {"name": "MONTHS", "level": 3, "occurs": 3, "bytes": 4, "dataType": "NUM"}]}},
        {"process": {"name": "GETROW", "procOption": "SETINQ", "procObjectName": "DROW",
                     "statements": [{"processOption": {"line": 1}}],
                     "sqlClauses": [{"type": "SELECT", "text": "DEPT_NO"}, {"type": "FROM", "text": "DEPTS"},
                                    {"type": "WHERE", "text": "WHERE DEPT_NO > :WANTDEPT AND DEPT_NO < :MONTHS(3)"}]}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "workStorName": "RPTWS",
                         "mainProcesses": [{"name": "GETROW"}]}}]}},
      {"genAppl": "APP"}]})json");
}

// A map group G1 of one terminal map M1 with a variable V1, generated on QDBVS. Made right, it
// generates.
json mapDefinition() {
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

json& member(json& d, int index, const char* kind) { return d["tasks"][1]["define"]["members"][index][kind]; }
json& items(json& d) { return member(d, 0, "record")["items"]; }
json& statements(json& d) { return member(d, 1, "process")["statements"]; }
json item(const char* name, int level, int bytes, const char* type) {
    return {{"name", name}, {"level", level}, {"bytes", bytes}, {"dataType", type}};
}
json& whereClause(json& d) { return member(d, 2, "process")["sqlClauses"][2]["text"]; }
json& sqlControl(json& d) { return d["tasks"][0]["control"]; }
// RPTWS of the SQL definition gains a table within a table, CELL (4 bytes) 3 times in each of the
// 2 occurrences of GRID, an index IDX, a code CODE and a rate of one decimal RATE; the WHERE
// clause becomes the one given.
void withGrid(json& d, const char* where) {
    json& items = member(d, 1, "record")["items"];
    items.push_back({{"name", "GRID"}, {"level", 3}, {"occurs", 2}, {"bytes", 12}, {"dataType", "CHA"}});
    items.push_back({{"name", "CELL"}, {"level", 5}, {"occurs", 3}, {"bytes", 4}, {"dataType", "NUM"}});
    items.push_back(item("IDX", 3, 2, "BIN"));
    items.push_back(item("CODE", 3, 2, "CHA"));
    items.push_back({{"name", "RATE"}, {"level", 3}, {"bytes", 3}, {"decimals", 1}, {"dataType", "NUM"}});
    whereClause(d) = where;
}
json& mapField(json& d, int index) { return member(d, 0, "map")["fields"][index]; }

struct Case {
    const char* what;
    std::function<json()> definition;
    std::function<void(json&)> change;
    int status;           // 0: the run generates
    const char* message;  // the refusal: the place and what is wrong
};

const Case kCases[] = {
    {"the batch application as it stands", batchDefinition, [](json&) {}, 0,
     "Application program INV has been generated."},

    // An item named twice in one record.
    {"an item name twice in a record", batchDefinition,
     [](json& d) { items(d).push_back(item("TRCOUNT", 3, 2, "BIN")); }, kRefusedByReader,
     "members[0].record.items[4].name: item \"TRCOUNT\" of record INVWS is item 1 of the items already"},
    {"two fillers in a record", batchDefinition,
     [](json& d) {
         items(d).push_back(item("*", 3, 2, "CHA"));
         items(d).push_back(item("*", 3, 2, "CHA"));
     },
     0, "Application program INV has been generated."},

    // Items of no bytes and BIN items of other sizes.
    {"an item of 0 bytes", batchDefinition, [](json& d) { items(d)[3]["bytes"] = 0; }, kRefusedByReader,
     "members[0].record.items[3].bytes: item REGION of record INVWS has no bytes"},
    {"an item without bytes", batchDefinition, [](json& d) { items(d)[3].erase("bytes"); }, kRefusedByReader,
     "members[0].record.items[3]: item REGION of record INVWS has no bytes (bytes is left out)"},
    {"a BIN item of 3 bytes", batchDefinition, [](json& d) { items(d)[0]["bytes"] = 3; }, kRefusedByReader,
     "members[0].record.items[0].bytes: item TRCOUNT of record INVWS is a BIN item of 3 bytes, and a binary number "
     "takes 2, 4 or 8 bytes"},
    {"a BIN item of 1 byte by its left-out data type", batchDefinition,
     [](json& d) { items(d).push_back({{"name", "FLAG"}, {"level", 3}, {"bytes", 1}}); }, kRefusedByReader,
     "members[0].record.items[4].bytes: item FLAG of record INVWS is a BIN item of 1 bytes (left out, dataType is "
     "BIN)"},
    {"a BIN item member of 6 bytes", batchDefinition,
     [](json& d) {
         d["tasks"][1]["define"]["members"].push_back({{"item", {{"name", "SEQNO"}, {"bytes", 6}, {"dataType", "BIN"}}}});
         items(d).push_back({{"name", "SEQNO"}, {"level", 3}});
     },
     kRefusedByReader, "members[3].item.bytes: item SEQNO of record INVWS is a BIN item of 6 bytes"},
    {"BIN items of 2 and 8 bytes", batchDefinition,
     [](json& d) {
         items(d)[0]["bytes"] = 8;
         items(d).push_back(item("SHORTNO", 3, 2, "BIN"));
     },
     0, "Application program INV has been generated."},

    // Groups smaller than their sub-items, and levels the layout cannot place.
    {"a group of fewer bytes than its sub-items", batchDefinition, [](json& d) { items(d)[1]["bytes"] = 11; },
     kRefusedByReader,
     "members[0].record.items[1].bytes: item TOTALS of record INVWS is a group of 11 bytes of data type CHA, and the "
     "items below it take 12"},
    // No group's bytes hold 120000: the refusal names a fix other than its bytes.
    {"a group whose sub-items take more bytes than a group holds", batchDefinition,
     [](json& d) { items(d)[2]["occurs"] = 30000; }, kRefusedByReader,
     "members[0].record.items[1].bytes: item TOTALS of record INVWS is a group of 12 bytes of data type CHA, and the "
     "items below it take 120000: its sub-items redefine its bytes, so give the items below it fewer bytes or "
     "occurrences (its own bytes take at most 65535)"},
    {"an item of level 99 below a smaller one", batchDefinition,
     [](json& d) { items(d).push_back(item("REMARK", 99, 20, "CHA")); }, kRefusedByReader,
     "members[0].record.items[3].bytes: item REGION of record INVWS is a group of 10 bytes of data type CHA, and the "
     "items below it take 20"},
    {"a HEX group takes the bytes of its sub-items", batchDefinition,
     [](json& d) {
         items(d)[1]["dataType"] = "HEX";
         items(d)[1]["bytes"] = 2;
     },
     0, "Application program INV has been generated."},
    {"a level between the levels above it", batchDefinition,
     [](json& d) { items(d).insert(items(d).begin() + 3, item("NOTE", 4, 2, "CHA")); }, kRefusedByReader,
     "members[0].record.items[3]: item NOTE of record INVWS has level 4, which the layout cannot place: it steps "
     "back from level 5 to no level of the items above it"},
    {"a level below the first item's", batchDefinition, [](json& d) { items(d)[0]["level"] = 5; }, kRefusedByReader,
     "members[0].record.items[1]: item TOTALS of record INVWS has level 3, which the layout cannot place: it is "
     "smaller than the level 5 of the first item"},

    // Subscripts.
    {"a subscript on an item that does not occur", batchDefinition,
     [](json& d) { statements(d)[0]["move"]["target"] = {{"subscript", {"REGION", 1}}}; }, kRefusedByReader,
     "members[1].process.statements[0].move.target.subscript[1]: the statement at line 1 of process TALLY subscripts "
     "REGION, which occurs once"},
    {"a constant subscript beyond the occurrences", batchDefinition,
     [](json& d) { statements(d)[1]["assign"]["target"]["subscript"][1] = 4; }, kRefusedByReader,
     "members[1].process.statements[1].assign.target.subscript[1]: the statement at line 2 of process TALLY gives "
     "MONTHS the subscript 4, but MONTHS occurs 3 times"},
    {"a subscript 0 of a qualified item", batchDefinition,
     [](json& d) {
         statements(d)[1]["assign"]["target"] = {{"subscript", {{{"dot", {"INVWS", "MONTHS"}}}, 0}}};
     },
     kRefusedByReader, "gives INVWS.MONTHS the subscript 0, but INVWS.MONTHS occurs 3 times"},
    {"an SQL definition as it stands", sqlDefinition, [](json&) {}, 0, "Application program APP has been generated."},
    {"a host variable subscripted that does not occur", sqlDefinition,
     [](json& d) { whereClause(d) = "WHERE DEPT_NO > :WANTDEPT(2)"; }, kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the SQL clause of process GETROW gives the host variable WANTDEPT a "
     "subscript, but WANTDEPT occurs once"},
    {"a host variable subscripted beyond its occurrences", sqlDefinition,
     [](json& d) { whereClause(d) = "WHERE DEPT_NO < :MONTHS(4)"; }, kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the SQL clause of process GETROW gives the host variable MONTHS the "
     "subscript 4, but MONTHS occurs 3 times"},
    // A host variable in a table within a table: its one subscript names the occurrence of the
    // innermost table (the program moves CELL OF RPTWS(1, 3)); a list of subscripts, blanks and
    // empty parentheses would leave a part of the parentheses in the statement.
    {"a host variable in a table within a table", sqlDefinition,
     [](json& d) { withGrid(d, "WHERE DEPT_NO < :CELL(3)"); }, 0, "Application program APP has been generated."},
    {"a host variable in a table within a table subscripted by an item", sqlDefinition,
     [](json& d) { withGrid(d, "WHERE DEPT_NO < :CELL(IDX)"); }, 0, "Application program APP has been generated."},
    {"a host variable with two subscripts", sqlDefinition, [](json& d) { withGrid(d, "WHERE DEPT_NO < :CELL(2,3)"); },
     kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the SQL clause of process GETROW gives the host variable CELL the "
     "subscript \"2,3\", and a host variable takes one subscript, a number or the name of an item: in a table within "
     "a table it names the occurrence of the innermost table, and each table around it takes its first"},
    {"a host variable with two subscripts and a blank", sqlDefinition,
     [](json& d) { withGrid(d, "WHERE DEPT_NO < :CELL(2, 3)"); }, kRefusedByReader,
     "gives the host variable CELL the subscript \"2, 3\", and a host variable takes one subscript"},
    {"a host variable subscript between blanks", sqlDefinition, [](json& d) { withGrid(d, "WHERE DEPT_NO < :CELL( 2 )"); },
     kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the SQL clause of process GETROW gives the host variable CELL the "
     "subscript \" 2 \", which holds \" \" at column 23: a subscript is a number or the name of an item, written "
     "between the parentheses without blanks"},
    {"a host variable with empty parentheses", sqlDefinition, [](json& d) { withGrid(d, "WHERE DEPT_NO < :CELL()"); },
     kRefusedByReader, "gives the host variable CELL empty parentheses at column 22"},
    {"a host variable subscripted by no item", sqlDefinition, [](json& d) { withGrid(d, "WHERE DEPT_NO < :CELL(NOSUB)"); },
     kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the SQL clause of process GETROW subscripts the host variable CELL with "
     "NOSUB, which is no item the definition defines"},
    {"a host variable subscripted by a text", sqlDefinition, [](json& d) { withGrid(d, "WHERE DEPT_NO < :CELL(CODE)"); },
     kRefusedByReader, "subscripts the host variable CELL with CODE, which holds no number"},
    {"a host variable subscripted by a number with decimals", sqlDefinition,
     [](json& d) { withGrid(d, "WHERE DEPT_NO < :CELL(RATE)"); }, kRefusedByReader,
     "subscripts the host variable CELL with RATE, which holds a number with decimals"},
    {"a host variable subscripted by an array", sqlDefinition, [](json& d) { withGrid(d, "WHERE DEPT_NO < :CELL(CELL)"); },
     kRefusedByReader, "subscripts the host variable CELL with CELL, which is an array"},

    // The mark of host variables: ":" where charSqlHostVar is left out, none where it is byte 0.
    {"host variables without charSqlHostVar", sqlDefinition, [](json& d) { sqlControl(d).erase("charSqlHostVar"); }, 0,
     "Application program APP has been generated."},
    {"a host variable of no item without charSqlHostVar", sqlDefinition,
     [](json& d) {
         sqlControl(d).erase("charSqlHostVar");
         whereClause(d) = "WHERE DEPT_NO >= :NOPE";
     },
     kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the SQL clause of process GETROW names the host variable NOPE, which is "
     "no item the definition defines"},
    {"a host variable where charSqlHostVar is byte 0", sqlDefinition, [](json& d) { sqlControl(d)["charSqlHostVar"] = 0; },
     kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the SQL clause of process GETROW has the host variable \":WANTDEPT\" at "
     "column 17, and the Control request gives charSqlHostVar as byte 0, which marks no host variable"},
    {"no host variable where charSqlHostVar is byte 0", sqlDefinition,
     [](json& d) {
         sqlControl(d)["charSqlHostVar"] = 0;
         whereClause(d) = "WHERE DEPT_NO > 5 AND DEPT_NO <> ':X'";
     },
     0, "Application program APP has been generated."},

    // A tab between the words of a clause is white space; inside a string it is a byte of it.
    {"a tab inside an SQL string", sqlDefinition,
     [](json& d) { whereClause(d) = "WHERE DEPT_NO > :WANTDEPT AND DEPT_NO <> 'A\tB'"; }, kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the WHERE clause of process GETROW holds the control character X'09' "
     "(a tab) at byte 44 inside a quoted string or name"},
    {"a tab between the words of an SQL clause", sqlDefinition,
     [](json& d) { whereClause(d) = "WHERE DEPT_NO >\t:WANTDEPT"; }, 0, "Application program APP has been generated."},
    // SQL names stand in the statements as they are: no string or delimited name opened inside.
    {"an SQL column name with an apostrophe", sqlDefinition,
     [](json& d) { items(d)[0]["sqlColumn"]["name"] = "DEPT'NO"; }, kRefusedByReader,
     "members[0].record.items[0].sqlColumn.name: the SQL column name of item DNO of record DROW \"DEPT'NO\" holds an "
     "apostrophe (') at byte 5"},
    {"an SQL column name with a quotation mark inside", sqlDefinition,
     [](json& d) { items(d)[0]["sqlColumn"]["name"] = "DEPT\"NO"; }, kRefusedByReader,
     "members[0].record.items[0].sqlColumn.name: the SQL column name of item DNO of record DROW \"DEPT\\\"NO\" holds a "
     "quotation mark (\") at byte 5"},
    {"an SQL table name with an apostrophe", sqlDefinition,
     [](json& d) { member(d, 0, "record")["sqlTables"][0]["name"] = "'DEPTS'"; }, kRefusedByReader,
     "members[0].record.sqlTables[0].name: the SQL table name of record DROW \"'DEPTS'\" holds an apostrophe (') at "
     "byte 1"},
    {"an SQL column's delimited name", sqlDefinition,
     [](json& d) { items(d)[0]["sqlColumn"]["name"] = "\"DEPT NO\""; }, 0,
     "Application program APP has been generated."},

    // Names that are no COBOL word, and names too long for what is made of them.
    {"an item name with a blank", batchDefinition, [](json& d) { items(d)[3]["name"] = "REG NAME"; },
     kRefusedByReader,
     "members[0].record.items[3].name: the name \"REG NAME\" of an item of record INVWS holds a blank"},
    {"a process name with #", batchDefinition,
     [](json& d) {
         member(d, 1, "process")["name"] = "V-UNDER#X";
         member(d, 2, "application")["mainProcesses"][0]["name"] = "V-UNDER#X";
     },
     kRefusedByReader, "members[1].process.name: the name \"V-UNDER#X\" of a process holds the character \"#\""},
    {"a record name in lower case", batchDefinition,
     [](json& d) {
         member(d, 0, "record")["name"] = "InvWs";
         member(d, 2, "application")["workStorName"] = "InvWs";
     },
     kRefusedByReader, "members[0].record.name: the name \"InvWs\" of a record holds the lower-case letter \"n\""},
    {"a key item named with a control character", batchDefinition,
     [](json& d) { member(d, 0, "record")["keyItemName"] = "REG\x01ION"; }, kRefusedByReader,
     "members[0].record.keyItemName: the name \"REG\\u0001ION\" of the key item of record INVWS holds the character "
     "\"\\u0001\""},
    {"an item name with a hyphen first", batchDefinition, [](json& d) { items(d)[3]["name"] = "-REGION"; },
     kRefusedByReader, "the name \"-REGION\" of an item of record INVWS begins with \"-\""},
    {"an item name of digits", batchDefinition, [](json& d) { items(d)[3]["name"] = "1234"; }, kRefusedByReader,
     "the name \"1234\" of an item of record INVWS holds no letter"},
    {"a map variable with a period", mapDefinition,
     [](json& d) { member(d, 0, "map")["fields"][1]["variable"]["name"] = "V.1"; }, kRefusedByReader,
     "members[0].map.fields[1].variable.name: the name \"V.1\" of a variable of map M1 holds the character \".\""},
    {"names that the naming mends", batchDefinition,
     [](json& d) {
         items(d)[3]["name"] = "REG_NAME";
         items(d).push_back(item("LAST-", 3, 2, "CHA"));
         statements(d)[0]["move"]["target"] = "REG_NAME";
         statements(d)[2]["call"]["arguments"] = {"REG_NAME"};
     },
     0, "Application program INV has been generated."},
    {"a process name of 161 characters", batchDefinition,
     [](json& d) {
         member(d, 1, "process")["name"] = "P" + std::string(160, 'X');
         member(d, 2, "application")["mainProcesses"][0]["name"] = "P" + std::string(160, 'X');
     },
     kRefusedByReader, "members[1].process.name: \"PXXXXXXXX"},
    {"a process name of 160 characters", batchDefinition,
     [](json& d) {
         member(d, 1, "process")["name"] = "P" + std::string(159, 'X');
         member(d, 2, "application")["mainProcesses"][0]["name"] = "P" + std::string(159, 'X');
     },
     0, "Application program INV has been generated."},
    {"an application name of 9 characters", batchDefinition,
     [](json& d) {
         member(d, 2, "application")["name"] = "INVENTORY";
         d["tasks"][2]["genAppl"] = "INVENTORY";
     },
     kRefusedByReader,
     "members[2].application.name: \"INVENTORY\" is 9 characters long, and the application's program holds its name "
     "in fields of 8 bytes"},
    {"a table name of 12 characters", batchDefinition,
     [](json& d) {
         d["tasks"][1]["define"]["members"].push_back(
             {{"table", {{"name", "REGIONSTABLE"}, {"columns", {item("REGCODE", 3, 2, "CHA")}}}}});
     },
     kRefusedByReader,
     "members[3].table.name: \"REGIONSTABLE\" is 12 characters long, and the programs that use the table hold its "
     "name in a field of 8 bytes"},
    {"a map name of 19 characters", mapDefinition,
     [](json& d) { member(d, 0, "map")["name"] = "CUSTOMERMAINTENANCE"; }, kRefusedByReader,
     "members[0].map.name: \"CUSTOMERMAINTENANCE\" is 19 characters long, and the program of a terminal map's group "
     "makes the word QYZCONV-name-LBL of it"},
    {"a map group as it stands", mapDefinition, [](json&) {}, 0, "FMW source G1 has been generated."},

    // The texts of maps go into the lines of the group's parts and its format module.
    {"a TAB in a constant text", mapDefinition, [](json& d) { mapField(d, 0)["text"] = "NA\tE"; }, kRefusedByReader,
     "members[0].map.fields[0].text: expected a text without control characters, found \"NA\\tE\""},
    {"a line feed in a variable's initial text", mapDefinition, [](json& d) { mapField(d, 1)["text"] = "A\nB"; },
     kRefusedByReader, "members[0].map.fields[1].text: expected a text without control characters"},
    {"a control character in a date format", mapDefinition,
     [](json& d) { mapField(d, 1)["variable"]["generalEdits"] = {{"dateFormat", "YY\x01MM"}}; }, kRefusedByReader,
     "members[0].map.fields[1].variable.generalEdits.dateFormat: expected a text without control characters"},
    {"an empty pair of shift codes in a constant text", mapDefinition,
     [](json& d) { mapField(d, 0)["text"] = "\x0e\x0f"; }, kRefusedByReader,
     "members[0].map.fields[0].text: the text \"\\u000e\\u000f\", whose shift-out at byte 1 opens no double-byte "
     "characters"},

    // Literals.
    {"an empty literal", batchDefinition, [](json& d) { statements(d)[0]["move"]["source"] = "''"; },
     kRefusedByReader,
     "members[1].process.statements[0].move.source: the statement at line 1 of process TALLY gives the empty literal "
     "\"''\""},
    {"a literal of 161 characters", batchDefinition,
     [](json& d) { statements(d)[0]["move"]["source"] = "'" + std::string(161, 'N') + "'"; }, kRefusedByReader,
     "members[1].process.statements[0].move.source: the statement at line 1 of process TALLY gives a literal of 161 "
     "characters, and a COBOL literal holds at most 160"},
    {"a literal of 160 characters", batchDefinition,
     [](json& d) { statements(d)[0]["move"]["source"] = "'" + std::string(160, 'N') + "'"; }, 0,
     "Application program INV has been generated."},
    {"an empty literal in a condition", batchDefinition,
     [](json& d) {
         statements(d).push_back({{"if", {{"condition", {{"condition", {"REGION", "=", "''"}}}},
                                          {"then", {{{"move", {{"source", "'X'"}, {"target", "REGION"}, {"line", 5}}}}}},
                                          {"line", 4}}}});
     },
     kRefusedByReader, "members[1].process.statements[3].if.condition.condition[2]: the statement at line 4"},

    // QYZAID keys.
    {"QYZAID IS PF25", batchDefinition,
     [](json& d) {
         statements(d).push_back({{"if", {{"condition", {{"condition", {"QYZAID", "IS", "PF25"}}}},
                                          {"then", {{{"move", {{"source", "'X'"}, {"target", "REGION"}, {"line", 5}}}}}},
                                          {"line", 4}}}});
     },
     kRefusedByReader,
     "members[1].process.statements[3].if.condition.condition[2]: the statement at line 4 of process TALLY tests "
     "QYZAID IS PF25, which is no word of the test"},
    {"QYZAID IS PA4", batchDefinition,
     [](json& d) {
         statements(d).push_back({{"if", {{"condition", {{"condition", {"QYZAID", "NOT", "PA4"}}}},
                                          {"then", {{{"move", {{"source", "'X'"}, {"target", "REGION"}, {"line", 5}}}}}},
                                          {"line", 4}}}});
     },
     kRefusedByReader, "tests QYZAID NOT PA4, which is no word of the test"},
    {"QYZAID IS PF24 and PA3", batchDefinition,
     [](json& d) {
         statements(d).push_back(
             {{"if", {{"condition", {{"or", {{{"condition", {"QYZAID", "IS", "PF24"}}}, {{"condition", {"QYZAID", "IS", "PA3"}}}}}}},
                      {"then", {{{"move", {{"source", "'X'"}, {"target", "REGION"}, {"line", 5}}}}}},
                      {"line", 4}}}});
     },
     0, "Application program INV has been generated."},

    // Called names.
    {"a call of a quoted name", batchDefinition,
     [](json& d) { statements(d)[2]["call"]["name"] = "'SUB PGM'"; }, kRefusedByReader,
     "members[1].process.statements[2].call.name: the statement at line 3 of process TALLY calls \"'SUB PGM'\", "
     "which is no program name"},
    {"a call of a name of 9 characters", batchDefinition,
     [](json& d) { statements(d)[2]["call"]["name"] = "SUBPROGRM"; }, kRefusedByReader,
     "calls \"SUBPROGRM\", which is no program name"},
};

class BadItemsAndNames : public ZqngenTest {};

TEST_F(BadItemsAndNames, EachMistakeIsNamedWhereItStandsAndNothingIsWritten) {
    for (const Case& c : kCases) {
        json definition = c.definition();
        c.change(definition);
        checkDefinitionCase(dir, definition, c.status, c.message, c.what);
    }
}
}  // namespace
