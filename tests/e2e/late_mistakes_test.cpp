// Mistakes that the generator met only while it analysed or wrote, and then wrote a program that
// does nothing or cuts what it was given, or ended in an internal error: a process without an
// I/O option, a perform of a statement group, a table row with more values than columns, a map
// constant longer than its field (a print map's counted with the shift bytes of its double-byte
// text), a print map variable's default text longer than its field, a left-justified number of
// a print map longer than the mapping program's work field (justified by its first field's edits
// or by default), a number too short for its edited view, an SQL clause of type 9 or with a
// literal left open, a REPLACE whose update process reads through no cursor, a table, an
// application or a map group named by a reserved word, an online application in a batch run
// job, and a terminal map without room for the hidden fields of its FMW source. The definition reader refuses each with the member and its place, exit status 2, and
// nothing is written; each definition, made right, generates.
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

// A batch application APP on HXABATCH whose main process MAIN reaches the statement group BUMP
// by a branch. Made right, it generates.
json groupDefinition() {
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "APP", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "thousandMark": ","}},
      {"define": {"members": [
        {"record": {"name": "WS", "recordType": "WORKSTOR",
                    "items": [{"name": "HITS", "level": 3, "bytes": 3, "dataType": "NUM"}]}},
        {"stmtGroup": {"name": "BUMP", "statements": [{"move": {"source": "1", "target": "HITS", "line": 1}}]}},
        {"process": {"name": "MAIN", "procOption": "EXECUTE",
                     "statements": [{"branch": {"target": "BUMP", "line": 1}}]}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "workStorName": "WS",
                         "mainProcesses": [{"name": "MAIN"}]}}]}},
      {"genAppl": "APP"}]})");
}

// A batch application APP on HXBBATCH: SCANROW reads the SQL row record CROW through an update
// cursor, and PUTROW replaces the row that cursor stands on. Made right, it generates.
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
        {"process": {"name": "SCANROW", "procOption": "SETUPD", "procObjectName": "CROW",
                     "statements": [{"processOption": {"line": 1}}],
                     "sqlClauses": [{"type": "SELECT", "text": "!CNO"}, {"type": "FROM", "text": "CUSTOMERS"},
                                    {"type": "WHERE", "text": "WHERE CUST_NO > :LOWNO AND CUST_NAME <> 'O''HARA'"},
                                    {"type": "FOR UPDATE OF", "text": "CUST_NO"}]}},
        {"process": {"name": "PUTROW", "procOption": "REPLACE", "procObjectName": "CROW",
                     "statements": [{"processOption": {"line": 1}}],
                     "sqlClauses": [{"type": "UPDATE", "text": "CUSTOMERS"}, {"type": "SET", "text": "CUST_NO = :LOWNO"}],
                     "sqlOptions": {"updateProcessName": "SCANROW"}}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "workStorName": "WS",
                         "mainProcesses": [{"name": "SCANROW"}, {"name": "PUTROW"}]}}]}},
      {"genAppl": "APP"}]})");
}

// A table DEPTS of a number and a name, generated on HXABATCH. Made right, it generates.
json tableDefinition() {
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "DEPTS", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "thousandMark": ","}},
      {"define": {"members": [
        {"table": {"name": "DEPTS", "tableType": "MATCHVALID",
                   "columns": [{"name": "DEPTNO", "level": 3, "bytes": 3, "dataType": "NUM"},
                               {"name": "DEPTNAME", "level": 3, "bytes": 10, "dataType": "CHA"}],
                   "rows": [["100", "Accounting"], "200\tPayroll"]}}]}},
      {"genTable": "DEPTS"}]})");
}

// A map group PGRP of the print map PLIST on HXABATCH, with its sequential mapping program
// PGRPP1: a constant and a number. Made right, it generates.
json printDefinition() {
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "HXABATCH", "targetNLS": "ENU", "language": "ENU", "mbrName": "PRUN",
                   "reservedWordsFileName": "ZQNRES.WRD", "decimalPoint": ".", "thousandMark": ",", "genMspSeq": true,
                   "devices": [{"device": "PRINTER", "options": "TYPE=6841,WIDTH=132"}]}},
      {"define": {"members": [
        {"map": {"name": "PLIST", "group": "PGRP", "rows": 2, "cols": 80, "startRow": 1, "startCol": 1,
                 "devices": ["PRINTER"],
                 "fields": [{"row": 1, "column": 1, "length": 6, "text": "Orders", "protected": true},
                            {"row": 2, "column": 1, "length": 12, "numericData": true,
                             "variable": {"name": "ORDNO", "generalEdits": {"justification": "L"}}}]}},
        {"mapGroup": {"name": "PGRP",
                      "areas": [{"device": "PRINTER", "startRow": 1, "startCol": 1, "rows": 60, "cols": 132}]}}]}},
      {"genMapGroup": "PGRP"}]})");
}

// A map group GP on QDB/VS of the terminal map MP, whose FMW source sets its two hidden fields
// aside in the blank constant of 11 positions at row 2 (the map's name in 8 of them, the field of
// one position in the last). Made right, it generates.
json fmwDefinition() {
    return json::parse(R"json({"tasks": [
      {"control": {"targSys": "QDBVS", "targetNLS": "ENU", "language": "ENU", "mbrName": "GP",
                   "reservedWordsFileName": "ZQNRES.WRD", "genMspFmw": true,
                   "devices": [{"device": "6812-2", "options": "TYPE=(3270,2)"}]}},
      {"define": {"members": [
        {"map": {"name": "MP", "group": "GP", "rows": 2, "cols": 40, "startRow": 1, "startCol": 1, "devices": ["6812-2"],
                 "fields": [{"row": 1, "column": 1, "length": 5, "text": "TITLE", "protected": true},
                            {"row": 2, "column": 1, "length": 11, "protected": true}]}},
        {"mapGroup": {"name": "GP"}}]}},
      {"genMapGroup": "GP"}]})json");
}

json& member(json& d, int index, const char* kind) { return d["tasks"][1]["define"]["members"][index][kind]; }

// The print map's constant under the Japanese conversion table: its text, its flag (dbcs or
// mixed, or none) and its length.
void japaneseConstant(json& d, const char* text, const char* flag, int length) {
    d["tasks"][0]["control"]["convTableName"] = "ZQNCVJPN";
    json& field = member(d, 0, "map")["fields"][0];
    field["text"] = text;
    field["length"] = length;
    if (flag != nullptr) field[flag] = true;
}

// The print map's variable ORDNO as a text field of the length with a default text, under the
// Japanese conversion table.
void textVariable(json& d, const char* text, const char* flag, int length) {
    d["tasks"][0]["control"]["convTableName"] = "ZQNCVJPN";
    json field = {{"row", 2}, {"column", 1}, {"length", length}, {"text", text}, {"variable", {{"name", "ORDNO"}}}};
    if (flag != nullptr) field[flag] = true;
    member(d, 0, "map")["fields"][1] = field;
}

struct Case {
    const char* what;
    std::function<json()> definition;
    std::function<void(json&)> change;
    int status;           // 0: the run generates
    const char* message;  // the refusal: the place and what is wrong
};

const Case kCases[] = {
    {"a branch to a statement group", groupDefinition, [](json&) {}, 0, "Application program APP has been generated."},
    {"a perform of a statement group", groupDefinition,
     [](json& d) { member(d, 2, "process")["statements"][0] = {{"perform", {{"name", "BUMP"}, {"line", 1}}}}; },
     kRefusedByReader,
     "members[2].process.statements[0].perform.name: the statement at line 1 of process MAIN performs the statement "
     "group BUMP, and a perform names a process: reach a statement group with a branch"},
    {"a process without procOption", groupDefinition, [](json& d) { member(d, 2, "process").erase("procOption"); },
     kRefusedByReader, "members[2].process: process MAIN gives no procOption"},

    {"a replace through an update cursor", sqlDefinition, [](json&) {}, 0,
     "Application program APP has been generated."},
    {"a replace whose update process reads a single row", sqlDefinition,
     [](json& d) {
         member(d, 2, "process")["procOption"] = "INQUIRY";
         member(d, 2, "process")["sqlOptions"] = {{"hasSqlSingleRow", true}};
     },
     kRefusedByReader,
     "members[3].process.sqlOptions.updateProcessName: the REPLACE process PUTROW names the update process "
     "\"SCANROW\", which opens no cursor to change a row through"},
    {"a replace whose update process is no process", sqlDefinition,
     [](json& d) { member(d, 3, "process")["sqlOptions"]["updateProcessName"] = "NOSUCH"; }, kRefusedByReader,
     "members[3].process.sqlOptions.updateProcessName: the REPLACE process PUTROW names the update process "
     "\"NOSUCH\", which no process member defines"},
    {"a clause of type 9", sqlDefinition,
     [](json& d) { member(d, 2, "process")["sqlClauses"].push_back({{"type", 9}, {"text", "CUST_NO"}}); },
     kRefusedByReader,
     "members[2].process.sqlClauses[4].type: process SCANROW gives an SQL clause of type 9, which is the type of "
     "no clause"},
    {"a literal that no quote closes", sqlDefinition,
     [](json& d) { member(d, 2, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NAME <> 'O''HARA"; },
     kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the WHERE clause \"WHERE CUST_NAME <> 'O''HARA\" of process SCANROW "
     "opens a literal at column 20 that no ' closes on its line"},
    {"a literal closed on the next line only", sqlDefinition,
     [](json& d) { member(d, 2, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NAME <> \"SMITH\n\" AND 1 = 1"; },
     kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the WHERE clause \"WHERE CUST_NAME <> \\\"SMITH\\n\\\" AND 1 = 1\" of "
     "process SCANROW opens a literal at column 20 that no \" closes on its line"},
    // A statement goes on to the next line only between words, from column 12 to 72.
    {"a word of 61 bytes and a literal of 120", sqlDefinition,
     [](json& d) {
         member(d, 2, "process")["sqlClauses"][2]["text"] =
             "WHERE " + std::string(61, 'C') + " = 1 OR CUST_NAME <> '" + std::string(118, 'N') + "'";
     },
     0, "Application program APP has been generated."},
    // A word glued to a literal is a word of its own, which the program writes on a line of its own.
    {"a word of 61 bytes glued to a literal", sqlDefinition,
     [](json& d) {
         member(d, 2, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NAME = 'AB'||" + std::string(59, 'C');
     },
     0, "Application program APP has been generated."},
    {"a word of 70 bytes glued to a literal", sqlDefinition,
     [](json& d) {
         member(d, 2, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NAME = 'AB'||" + std::string(70, 'C') + " AND 1 = 1";
     },
     kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the WHERE clause of process SCANROW holds a word of 72 bytes at column 23, "
     "\"||CCCCCCCCCCCCCCCCCC...\": a word of an SQL statement takes at most 61 bytes"},
    {"a word of 62 bytes glued before a literal", sqlDefinition,
     [](json& d) { member(d, 2, "process")["sqlClauses"][2]["text"] = "WHERE " + std::string(62, 'C') + "'AB' = 1"; },
     kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the WHERE clause of process SCANROW holds a word of 62 bytes at column 7"},
    {"a word of 62 bytes", sqlDefinition,
     [](json& d) { member(d, 2, "process")["sqlClauses"][2]["text"] = "WHERE " + std::string(62, 'C') + " = 1"; },
     kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the WHERE clause of process SCANROW holds a word of 62 bytes at column 7, "
     "\"CCCCCCCCCCCCCCCCCCCC...\": a word of an SQL statement takes at most 61 bytes"},

    // The program writes a clause's lines into its EXEC SQL statement: a tab and the line ends
    // are white space there, any other control character stands inside a line of the program.
    {"a tab and line ends in a clause", sqlDefinition,
     [](json& d) { member(d, 2, "process")["sqlClauses"][2]["text"] = "WHERE\tCUST_NO > :LOWNO\r\nAND 1 = 1"; }, 0,
     "Application program APP has been generated."},
    {"X'01' in a SELECT clause", sqlDefinition,
     [](json& d) { member(d, 2, "process")["sqlClauses"][0]["text"] = "!CNO\x01"; }, kRefusedByReader,
     "members[2].process.sqlClauses[0].text: the SELECT clause of process SCANROW holds the control character X'01' "
     "at byte 5, which would stand inside a line of the program's EXEC SQL statement"},
    {"X'1F' in a FROM clause", sqlDefinition,
     [](json& d) { member(d, 2, "process")["sqlClauses"][1]["text"] = "CUST\x1fOMERS"; }, kRefusedByReader,
     "members[2].process.sqlClauses[1].text: the FROM clause of process SCANROW holds the control character X'1F' at "
     "byte 5"},
    {"X'0B' in a WHERE clause", sqlDefinition,
     [](json& d) { member(d, 2, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NO > :LOWNO\v"; }, kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the WHERE clause of process SCANROW holds the control character X'0B' at "
     "byte 23"},
    {"X'7F' in a FOR UPDATE OF clause", sqlDefinition,
     [](json& d) { member(d, 2, "process")["sqlClauses"][3]["text"] = "CUST_NO\x7f"; }, kRefusedByReader,
     "members[2].process.sqlClauses[3].text: the FOR UPDATE OF clause of process SCANROW holds the control character "
     "X'7F' at byte 8"},
    {"X'07' inside a literal of a clause", sqlDefinition,
     [](json& d) { member(d, 2, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NAME <> 'O\aHARA'"; },
     kRefusedByReader,
     "members[2].process.sqlClauses[2].text: the WHERE clause of process SCANROW holds the control character X'07' at "
     "byte 22"},

    {"a table as it stands", tableDefinition, [](json&) {}, 0, "Table program DEPTS has been generated."},
    // The naming keeps an application's, a table's and a map group's name as its generated name,
    // and ended the run with message 17 where the reserved-word file reserves it.
    {"a table named by a reserved word", tableDefinition,
     [](json& d) {
         member(d, 0, "table")["name"] = "DATE";
         d["tasks"][2]["genTable"] = "DATE";
     },
     kRefusedByReader,
     "members[0].table.name: the name \"DATE\" of a table is a word that the reserved-word file \"ZQNRES.WRD\" "
     "reserves (a word of COBOL or of the run-time services), and the program and parts of a table are named by its "
     "name as it stands: rename it"},
    {"an application named by a reserved word", groupDefinition,
     [](json& d) {
         member(d, 3, "application")["name"] = "ADD";
         d["tasks"][2]["genAppl"] = "ADD";
     },
     kRefusedByReader, "members[3].application.name: the name \"ADD\" of an application is a word that the reserved-word file"},
    {"a map group named by a reserved prefix", printDefinition,
     [](json& d) {
         member(d, 0, "map")["group"] = "SQLGRP";
         member(d, 1, "mapGroup")["name"] = "SQLGRP";
         d["tasks"][2]["genMapGroup"] = "SQLGRP";
     },
     kRefusedByReader, "members[1].mapGroup.name: the name \"SQLGRP\" of a map group is a word that the reserved-word file"},
    // The run job of HXABATCH, QDBBMP and HXBBATCH runs batch applications only; an online one
    // ended the run with message 93.
    {"a MAIN application in the run job of HXABATCH", groupDefinition,
     [](json& d) {
         d["tasks"][0]["control"]["genExecJcl"] = true;
         member(d, 3, "application")["appType"] = "MAIN";
     },
     kRefusedByReader,
     "members[3].application.appType: application APP is of type MAIN, and the run job that genExecJcl asks for on "
     "HXABATCH runs only MAINBATCH and CALLEDBATCH applications: give the application one of these types, or leave "
     "genExecJcl off"},
    {"an application without appType in the run job of HXBBATCH", sqlDefinition,
     [](json& d) {
         d["tasks"][0]["control"]["genExecJcl"] = true;
         member(d, 4, "application").erase("appType");
     },
     kRefusedByReader, "members[4].application: application APP is of type MAIN (appType left out), and the run job"},
    {"a CALLEDBATCH application in the run job of HXABATCH", groupDefinition,
     [](json& d) {
         d["tasks"][0]["control"]["genExecJcl"] = true;
         member(d, 3, "application")["appType"] = "CALLEDBATCH";
     },
     0, "Application program APP has been generated."},
    {"a MAIN application without a run job", groupDefinition,
     [](json& d) { member(d, 3, "application")["appType"] = "MAIN"; }, 0, "Application program APP has been generated."},
    {"a row of three values for two columns", tableDefinition,
     [](json& d) { member(d, 0, "table")["rows"][0].push_back("Spare"); }, kRefusedByReader,
     "members[0].table.rows[0]: row 1 of table DEPTS gives 3 values, and the table has 2 columns to hold them"},
    {"a row whose text ends in a tab", tableDefinition,
     [](json& d) { member(d, 0, "table")["rows"][1] = "200\tPayroll\t"; }, kRefusedByReader,
     "members[0].table.rows[1]: row 2 of table DEPTS gives 3 values, and the table has 2 columns to hold them"},

    // The FMW source sets a terminal map's hidden fields aside in its blank constant text (a run
    // of 10 blanks for the name, cut around it, then a run of 3 or one blank); a map without that
    // room ended the run with message 15.
    {"a terminal map with room for its hidden fields", fmwDefinition, [](json&) {}, 0,
     "FMW source GP has been generated."},
    {"a terminal map whose blank run leaves 2 positions after the name", fmwDefinition,
     [](json& d) { member(d, 0, "map")["fields"][1]["length"] = 12; }, kRefusedByReader,
     "members[0].map: the terminal map MP of map group GP leaves the FMW source no room for its two hidden fields"},
    {"a terminal map whose blank run holds the name only", fmwDefinition,
     [](json& d) { member(d, 0, "map")["fields"][1]["length"] = 10; }, kRefusedByReader,
     "members[0].map: the terminal map MP of map group GP leaves the FMW source no room for its two hidden fields"},
    {"a terminal map whose blank run leaves 3 positions after the name", fmwDefinition,
     [](json& d) { member(d, 0, "map")["fields"][1]["length"] = 13; }, 0, "FMW source GP has been generated."},
    {"a terminal map of outlined blanks", fmwDefinition,
     [](json& d) { member(d, 0, "map")["fields"][1]["outlineUnder"] = true; }, kRefusedByReader,
     "members[0].map: the terminal map MP of map group GP leaves the FMW source no room"},
    {"a terminal map with a dark constant of 8 and a blank", fmwDefinition,
     [](json& d) {
         json& fields = member(d, 0, "map")["fields"];
         fields[1] = {{"row", 2}, {"column", 1}, {"length", 8}, {"protected", true}, {"intensity", "DARK"}};
         fields.push_back({{"row", 2}, {"column", 20}, {"length", 1}, {"protected", true}});
     },
     0, "FMW source GP has been generated."},
    {"a print map as it stands", printDefinition, [](json&) {}, 0, "Mapping program PGRPP1 has been generated."},
    {"a left-justified number of 30 bytes", printDefinition,
     [](json& d) { member(d, 0, "map")["fields"][1]["length"] = 30; }, 0, "Mapping program PGRPP1 has been generated."},
    {"a right-justified number of 31 bytes", printDefinition,
     [](json& d) {
         member(d, 0, "map")["fields"][1]["length"] = 31;
         member(d, 0, "map")["fields"][1]["variable"]["generalEdits"]["justification"] = "R";
     },
     0, "Mapping program PGRPP1 has been generated."},
    {"a left-justified number of 31 bytes", printDefinition,
     [](json& d) { member(d, 0, "map")["fields"][1]["length"] = 31; }, kRefusedByReader,
     "members[0].map.fields[1].variable.generalEdits.justification: the numeric variable ORDNO of the print map "
     "PLIST is justified left in a field of 31 bytes, and the mapping program of map group PGRP justifies a number "
     "through a work field of 30 bytes"},
    // A variable without general edits is justified left; a second occurrence takes the first's edits.
    {"a number of 31 bytes without general edits", printDefinition,
     [](json& d) {
         member(d, 0, "map")["fields"][1]["length"] = 31;
         member(d, 0, "map")["fields"][1]["variable"].erase("generalEdits");
     },
     kRefusedByReader,
     "members[0].map.fields[1].length: the numeric variable ORDNO of the print map PLIST is justified left, as a "
     "variable without general edits is, in a field of 31 bytes, and the mapping program of map group PGRP justifies "
     "a number through a work field of 30 bytes"},
    // The fields of one variable have one length, so a later occurrence is refused at its length.
    {"a second occurrence of 31 bytes of a left-justified number of 12", printDefinition,
     [](json& d) {
         json& fields = member(d, 0, "map")["fields"];
         fields[1]["variable"]["occurrence"] = 1;
         fields.push_back({{"row", 2}, {"column", 20}, {"length", 31}, {"numericData", true},
                           {"variable", {{"name", "ORDNO"}, {"occurrence", 2}}}});
     },
     kRefusedByReader,
     "members[0].map.fields[2].length: the variable field ORDNO at row 2, column 20 of map PLIST has the length 31, "
     "and the variable field ORDNO at row 2, column 1, the variable's first field, the length 12: the programs hold "
     "every occurrence of a variable in its first field's length; give this field the length 12"},
    {"the message variable, which no justification moves, in 31 numeric bytes", printDefinition,
     [](json& d) {
         member(d, 0, "map")["fields"][1]["length"] = 31;
         member(d, 0, "map")["fields"][1]["variable"]["name"] = "QYZMSG";
     },
     0, "Mapping program PGRPP1 has been generated."},
    // The numeric-edited view of a number holds its decimal point, decimals, trailing sign and
    // currency sign, and a digit where there is no decimal.
    {"a number of 3 bytes with 5 decimals", printDefinition,
     [](json& d) {
         member(d, 0, "map")["fields"][1]["length"] = 3;
         member(d, 0, "map")["fields"][1]["variable"]["decimals"] = 5;
     },
     kRefusedByReader,
     "members[0].map.fields[1].length: the numeric variable ORDNO of the print map PLIST has a field of 3 bytes, and "
     "its edited view in the mapping program needs 6 (the decimal point and 5 decimals): give the field at least 6 "
     "bytes"},
    {"a number of 2 bytes with 2 decimals and a trailing sign", printDefinition,
     [](json& d) {
         member(d, 0, "map")["fields"][1]["length"] = 2;
         member(d, 0, "map")["fields"][1]["variable"]["decimals"] = 2;
         member(d, 0, "map")["fields"][1]["variable"]["numericEdits"] = {{"sign", "T"}};
     },
     kRefusedByReader,
     "members[0].map.fields[1].length: the numeric variable ORDNO of the print map PLIST has a field of 2 bytes, and "
     "its edited view in the mapping program needs 4 (the decimal point and 2 decimals, a trailing sign)"},
    {"a number of 3 bytes with 2 decimals", printDefinition,
     [](json& d) {
         member(d, 0, "map")["fields"][1]["length"] = 3;
         member(d, 0, "map")["fields"][1]["variable"]["decimals"] = 2;
     },
     0, "Mapping program PGRPP1 has been generated."},
    {"a number of 1 byte with the currency sign", printDefinition,
     [](json& d) {
         member(d, 0, "map")["fields"][1]["length"] = 1;
         member(d, 0, "map")["fields"][1]["variable"]["numericEdits"] = {{"currencySymbol", true}};
     },
     kRefusedByReader,
     "members[0].map.fields[1].length: the numeric variable ORDNO of the print map PLIST has a field of 1 byte, and "
     "its edited view in the mapping program needs 2 (the currency sign, a digit)"},
    {"a number of 2 bytes with the currency sign", printDefinition,
     [](json& d) {
         member(d, 0, "map")["fields"][1]["length"] = 2;
         member(d, 0, "map")["fields"][1]["variable"]["numericEdits"] = {{"currencySymbol", true}};
     },
     0, "Mapping program PGRPP1 has been generated."},
    {"a number of 19 decimals", printDefinition,
     [](json& d) {
         member(d, 0, "map")["fields"][1]["length"] = 25;
         member(d, 0, "map")["fields"][1]["variable"]["decimals"] = 19;
     },
     kRefusedByReader,
     "members[0].map.fields[1].variable.decimals: the numeric variable ORDNO of the print map PLIST has 19 decimals, "
     "and its edited view in the mapping program is a numeric-edited picture, which holds at most 18 digits"},
    {"a constant longer than its field", printDefinition,
     [](json& d) { member(d, 0, "map")["fields"][0]["text"] = "Orders:"; }, kRefusedByReader,
     "members[0].map.fields[0].text: the constant field \"Orders:\" at row 1, column 1 of map PLIST has a text of 7 "
     "characters, which needs a field of 7 positions, and the field's length is 6"},
    {"a constant that its position pushes past its field", printDefinition,
     [](json& d) { member(d, 0, "map")["fields"][0]["textPosition"] = 2; }, kRefusedByReader,
     "members[0].map.fields[0].text: the constant field \"Orders\" at row 1, column 1 of map PLIST has a text of 6 "
     "characters from its position 2, which needs a field of 8 positions, and the field's length is 6"},
    // The print line holds a shift-out and a shift-in around each double-byte run of a text, each
    // in a position of its own (not on DKWTXMR).
    {"a mixed constant whose shift bytes need two more positions", printDefinition,
     [](json& d) { japaneseConstant(d, "AB漢字", "mixed", 6); }, kRefusedByReader,
     "members[0].map.fields[0].text: the constant field \"AB漢字\" at row 1, column 1 of map PLIST has a text of 6 "
     "bytes, 8 in the print line counting the shift-out and the shift-in around each run of double-byte characters, "
     "which needs a field of 8 positions, and the field's length is 6"},
    {"a mixed constant with the positions of its shift bytes", printDefinition,
     [](json& d) { japaneseConstant(d, "AB漢字", "mixed", 8); }, 0, "Mapping program PGRPP1 has been generated."},
    {"a double-byte constant whose shift bytes need two more positions", printDefinition,
     [](json& d) { japaneseConstant(d, "漢字漢", "dbcs", 6); }, kRefusedByReader,
     "members[0].map.fields[0].text: the constant field \"漢字漢\" at row 1, column 1 of map PLIST has a text of 6 "
     "bytes, 8 in the print line"},
    {"an unflagged constant of double-byte characters, written as mixed text", printDefinition,
     [](json& d) { japaneseConstant(d, "漢字", nullptr, 5); }, kRefusedByReader,
     "members[0].map.fields[0].text: the constant field \"漢字\" at row 1, column 1 of map PLIST has a text of 4 "
     "bytes, 6 in the print line counting the shift-out and the shift-in around each run of double-byte characters, "
     "which needs a field of 6 positions, and the field's length is 5"},
    {"a mixed constant on DKWTXMR, whose print lines hold no shift bytes", printDefinition,
     [](json& d) {
         japaneseConstant(d, "AB漢字", "mixed", 6);
         d["tasks"][0]["control"]["targSys"] = "DKWTXMR";
     },
     0, "Mapping program PGRP has been generated."},
    // The mapping program moves a variable's default text into its field of the print line.
    {"a default text longer than its field", printDefinition,
     [](json& d) { textVariable(d, "ABCDEFGHI", nullptr, 8); }, kRefusedByReader,
     "members[0].map.fields[1].text: the variable field ORDNO at row 2, column 1 of print map PLIST has a default "
     "text of 9 bytes, which the mapping program moves into the field's 8"},
    {"a default text that fills its field, blanks after it", printDefinition,
     [](json& d) { textVariable(d, "ABCDEFGH   ", nullptr, 8); }, 0, "Mapping program PGRPP1 has been generated."},
    {"a mixed default text whose shift bytes take it past its field", printDefinition,
     [](json& d) { textVariable(d, "AB漢字漢字", "mixed", 10); }, kRefusedByReader,
     "members[0].map.fields[1].text: the variable field ORDNO at row 2, column 1 of print map PLIST has a default "
     "text of 10 bytes, 12 in the print line counting the shift-out and the shift-in around each run of double-byte "
     "characters, which the mapping program moves into the field's 10"},
    {"a mixed default text with its shift bytes", printDefinition,
     [](json& d) { textVariable(d, "AB漢字漢字", "mixed", 12); }, 0, "Mapping program PGRPP1 has been generated."},
    {"a double-byte default text, whose shift bytes the line gives the field", printDefinition,
     [](json& d) { textVariable(d, "漢字漢字", "dbcs", 8); }, 0, "Mapping program PGRPP1 has been generated."},
};

class LateMistakes : public ZqngenTest {};
}  // namespace

TEST_F(LateMistakes, AreRefusedWhereTheyStandAndNothingIsWritten) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        json definition = c.definition();
        c.change(definition);
        const ZqngenResult result = runDefinitionCase(dir, definition, c.status, c.message, c.what);
        if (c.status == kRefusedByReader) {
            EXPECT_EQ(result.err.find("Internal error"), std::string::npos) << result.err;
            EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
            continue;
        }
        // A map group's mapping program that prints into files; on the monitors, its one mapping program.
        const std::string target = definition["tasks"][0]["control"]["targSys"];
        const bool monitor = target == "DKWTXMR";
        if (target == "QDBVS") continue;  // a group of terminal maps has no mapping program
        const std::string program = !definition["tasks"].back().contains("genMapGroup")
                                        ? definition["tasks"][0]["control"]["mbrName"].get<std::string>() + ".CBL"
                                    : monitor ? std::string("PGRP.CBL")
                                              : std::string("PGRPP1.CBL");
        EXPECT_EQ(cobolDiagnosticsText(dir / ("out/" + program), CobolDialect::Ibm, monitor), "") << c.what;
    }
}
