// Definitions that read well member by member but that the generator could not take as the run
// meets them: statements checked only when the run generates, members defined after the request
// that uses them, a Control request that changes the target in the middle of a run, members
// without names and the like. The definition reader refuses each with the member and the place,
// exit status 2, and nothing is written, in place of an internal error of the generator.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

// The test treats 0 as the one status that generates, so a case with this status must also leave
// no output folder behind.
constexpr int kRefusedByReader = 2;

// A batch application APP on HXBBATCH: the main process MAINLINE adds the amounts of the serial
// file TRFILE (READTRAN) into TOTAL and reads the indexed file CUSTFILE (GETCUST); GETROW selects
// from the SQL row record CROW. Made right, it generates.
json baseDefinition() {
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
                     "statements": [{"assign": {"target": "TOTAL", "source": "0", "line": 1}},
                                    {"perform": {"name": "READTRAN", "line": 2}},
                                    {"perform": {"name": "GETCUST", "line": 3}}]}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "workStorName": "WS",
                         "mainProcesses": [{"name": "MAINLINE"}, {"name": "GETROW"}]}}]}},
      {"genAppl": "APP"}]})");
}

// These accessors return references into the caller's document, so assigning through them edits it
// in place. They use the non-const operator[], which inserts a null for a key that is not there
// instead of failing, so a wrong kind for an index silently adds an entry to that member.
json& control(json& d) { return d["tasks"][0]["control"]; }
json& members(json& d) { return d["tasks"][1]["define"]["members"]; }
json& member(json& d, int index, const char* kind) { return members(d)[index][kind]; }
// The index counts all members, not just processes, so it has to be one of 4 to 7 in the base
// definition.
json& statements(json& d, int process) { return member(d, process, "process")["statements"]; }

// Leaves the generation requests out: the run only defines.
void defineOnly(json& d) { d["tasks"].erase(d["tasks"].size() - 1); }

// Moves the member at `index` into a Define request of its own at the end of the run.
void defineLate(json& d, int index) {
    // The member is copied before the erase, which would otherwise leave nothing to move.
    const json moved = members(d)[index];
    // Erasing renumbers the members behind it. With MAINLINE taken out of position 7, the
    // application slides from 8 to 7, and the expected message points at members[7].application
    // for that reason.
    members(d).erase(index);
    // The new Define request lands behind the generation request, so the member exists in the run
    // but comes too late for the application that needs it.
    d["tasks"].push_back({{"define", {{"members", {moved}}}}});
}

// One row of the table: a single change to the base definition and the outcome it must have.
// Everything else in the definition stays valid, so that the outcome can be put down to that
// change.
struct Case {
    const char* what;
    // Called once on a fresh copy of the base definition, so a change may erase or reorder freely
    // without affecting the rows after it.
    std::function<void(json&)> change;
    int status;           // 0: the run generates
    // May be just a part of the full text: one row stops at "give targSys" where the next rows go
    // on. Indexes in a place count from 0, but columns count from 1: in WHERE CUST_NAME = 'SMITH
    // the quote is the 19th character, and the message says column 19.
    const char* message;  // the refusal: the place and what is wrong
};

// The first row changes nothing and must generate. It shows that the base definition is good, so a
// refusal further down comes from the row's own change and not from a mistake all rows share.
const Case kCases[] = {
    {"the definition as it stands", [](json&) {}, 0, "Application program APP has been generated."},
    // A run that only defines ends each Define request in the analysis of its members: their
    // statements and the members they name are checked all the same.
    {"an expression as the target of an assignment, in a run that only defines",
     [](json& d) {
         // Reads as assigning 1 to the sum of TOTAL and 1. Both operands are fine by themselves;
         // what is refused is an operator node where a single operand has to stand.
         statements(d, 7).push_back({{"assign", {{"target", {{"add", {"TOTAL", 1}}}}, {"source", 1}, {"line", 4}}}});
         defineOnly(d);
     },
     kRefusedByReader,
     "members[7].process.statements[3].assign.target: the statement at line 4 of process MAINLINE gives its assign "
     "target as an add node, and it takes one operand"},
    {"an expression as the target of an assignment", [](json& d) {
         // A paren node is refused as well, although it holds nothing but the item TOTAL: the kind
         // of node counts, not what is inside it. The generation request stays in this time, and
         // the reader finds the mistake in the same place.
         statements(d, 7).push_back({{"assign", {{"target", {{"paren", "TOTAL"}}}, {"source", 1}, {"line", 4}}}});
     },
     kRefusedByReader,
     "members[7].process.statements[3].assign.target: the statement at line 4 of process MAINLINE gives its assign "
     "target as a paren node, and it takes one operand"},
    {"a SET of a literal, in a run that only defines",
     [](json& d) {
         // The inner apostrophes belong to the operand and make it a literal; without them X would
         // be read as a name.
         statements(d, 7).push_back({{"set", {{"operand", "'X'"}, {"states", "EMPTY"}, {"line", 4}}}});
         defineOnly(d);
     },
     kRefusedByReader, "members[7].process.statements[3].set.operand: the statement at line 4 of process MAINLINE sets 'X'"},
    {"a call parameter record that no record member defines, in a run that only defines",
     [](json& d) {
         // The application is turned into a called program so that a parameter list suits it. What
         // remains wrong is the name PARMREC, which none of the records 0 to 3 has.
         member(d, 8, "application")["appType"] = "CALLEDBATCH";
         member(d, 8, "application")["callParameters"] = {{{"kind", "RECORD"}, {"name", "PARMREC"}}};
         defineOnly(d);
     },
     kRefusedByReader,
     "members[8].application.callParameters[0].name: a call parameter of application APP names the record "
     "\"PARMREC\", which no record member defines"},
    {"a run without targSys", [](json& d) { control(d).erase("targSys"); }, kRefusedByReader,
     "tasks[0].control: give targSys"},
    // The Control request creates the run's template manager, which QYZENV (or targSys) chooses,
    // whether or not a request generates.
    {"a run that only defines, without targSys",
     [](json& d) {
         control(d).erase("targSys");
         defineOnly(d);
     },
     kRefusedByReader, "tasks[0].control: give targSys, the target system the run generates for"},
    {"a Control request alone, without targSys",
     [](json& d) {
         control(d).erase("targSys");
         // The right side copies the Control request into a new array of one element before the
         // old array is replaced. No Define or generation request is left, so the refusal can come
         // from the Control request alone.
         d["tasks"] = {d["tasks"][0]};
     },
     kRefusedByReader, "tasks[0].control: give targSys, the target system the run generates for"},
    {"a Control request alone, whose QYZENV is another family",
     [](json& d) {
         // HXBTXMR is a valid family in its own right, one of those the message in the next row
         // lists. It is refused because targSys is still HXBBATCH and the two would choose
         // different template managers.
         control(d)["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", "HXBTXMR"}}};
         d["tasks"] = {d["tasks"][0]};
     },
     kRefusedByReader,
     "tasks[0].control.symbolicParameters[0].value: QYZENV \"HXBTXMR\" contradicts targSys, whose target family is "
     "\"HXBBATCH\""},
    {"a Control request alone, without targSys, whose QYZENV names no family",
     [](json& d) {
         // With targSys gone, QYZENV alone has to choose the template manager. HXB is merely the
         // common start of HXBBATCH and HXBTXMR, so this row also shows that a family name is not
         // completed from its first letters. The parameter name is given in lower case and is
         // still recognised as QYZENV.
         control(d).erase("targSys");
         control(d)["symbolicParameters"] = {{{"name", "qyzenv"}, {"value", "HXB"}}};
         d["tasks"] = {d["tasks"][0]};
     },
     kRefusedByReader,
     "tasks[0].control.symbolicParameters[0].value: QYZENV \"HXB\" names no target family, and the run's template "
     "manager is chosen by it: give one of QDBBMP, QDBVS, HXATXMR, HXABATCH, DKWTXMR, JRW, HXBBATCH, HXBTXMR, RXMDS, "
     "ZVDTL, ZVBATCH, or leave it out and give targSys"},
    // A generation request sees the members defined before it.
    {"a main process defined after the application is generated", [](json& d) { defineLate(d, 7); },
     kRefusedByReader,
     "members[7].application.mainProcesses[0].name: the main process of application APP names the process "
     "\"MAINLINE\", which a process member defines only after it is needed"},
    // One target for the whole run; each generation request under the Control request in force.
    {"a second Control request of another target after the generation",
     [](json& d) {
         // A full copy of the Control request in which the target alone differs. Appended after
         // the three existing tasks it becomes tasks[3], and it is refused even though no
         // generation request follows it.
         json second = d["tasks"][0];
         second["control"]["targSys"] = "HXATXMR";
         d["tasks"].push_back(second);
     },
     kRefusedByReader,
     "tasks[3].control.targSys: targSys \"HXATXMR\" is not the target of the run's first Control request, "
     "\"HXBBATCH\""},
    {"two Control requests of two targets in a row",
     [](json& d) {
         // The changed copy goes in front and becomes tasks[0], which pushes the original to
         // tasks[1]. The first Control request sets the target, so the refusal names the untouched
         // original with HXBBATCH as the one that deviates.
         json first = d["tasks"][0];
         first["control"]["targSys"] = "HXABATCH";
         d["tasks"].insert(d["tasks"].begin(), first);
     },
     kRefusedByReader,
     "tasks[1].control.targSys: targSys \"HXBBATCH\" is not the target of the run's first Control request, "
     "\"HXABATCH\""},
    {"a second Control request of the same target, and the application generated again",
     [](json& d) {
         // The repeated Control request keeps the target, so it is accepted. No second Define
         // request is added: the members defined earlier in the run still serve the second
         // generation.
         d["tasks"].push_back(d["tasks"][0]);
         d["tasks"].push_back({{"genAppl", "APP"}});
     },
     0, "Application program APP has been generated."},
    // Members without names.
    {"a process without a name", [](json& d) { member(d, 5, "process").erase("name"); }, kRefusedByReader,
     "members[5].process: the process member has no name"},
    {"a statement group without a name",
     [](json& d) { members(d).push_back({{"stmtGroup", {{"statements", json::array()}}}}); }, kRefusedByReader,
     "members[9].stmtGroup: the stmtGroup member has no name"},
    {"a map without a name",
     [](json& d) {
         // The map has a group, rows and columns but no name. Its group G1 is defined by the next
         // member, so the name is the one thing wanting.
         members(d).push_back({{"map", {{"group", "G1"}, {"rows", 24}, {"cols", 80}}}});
         members(d).push_back({{"mapGroup", {{"name", "G1"}}}});
     },
     kRefusedByReader, "members[9].map: the map member has no name"},
    // A processOption statement outside a process.
    {"a processOption statement in a statement group",
     [](json& d) {
         // The same statement opens READTRAN, GETCUST and GETROW, where it is accepted; it is the
         // statement group around it that makes it wrong here.
         members(d).push_back({{"stmtGroup", {{"name", "SG"}, {"statements", {{{"processOption", {{"line", 1}}}}}}}}});
     },
     kRefusedByReader,
     "members[9].stmtGroup.statements[0].processOption: the statement at line 1 of statement group SG is a "
     "processOption statement, which stands only in a process"},
    {"a processOption statement in a main process's own statements",
     [](json& d) {
         // These statements sit in the application's own entry for MAINLINE, beside its name, and
         // not in the process member at index 7. The place in the message therefore leads into
         // members[8].
         member(d, 8, "application")["mainProcesses"][0]["statements"] = {{{"processOption", {{"line", 1}}}}};
     },
     kRefusedByReader,
     "members[8].application.mainProcesses[0].statements[0].processOption: the statement at line 1 of application "
     "APP's main process MAINLINE is a processOption statement"},
    // SQL texts the analysis cannot cut into words.
    {"an SQL literal that its line does not close",
     [](json& d) { member(d, 6, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NAME = 'SMITH"; }, kRefusedByReader,
     "members[6].process.sqlClauses[2].text: the WHERE clause \"WHERE CUST_NAME = 'SMITH\" of process GETROW opens a "
     "literal at column 19 that no ' closes on its line"},
    {"an SQL literal of one quote", [](json& d) { member(d, 6, "process")["sqlClauses"][2]["text"] = "'"; },
     kRefusedByReader, "the WHERE clause \"'\" of process GETROW opens a literal at column 1 that no ' closes on its line"},
    {"a host-variable mark without a name",
     [](json& d) { member(d, 6, "process")["sqlClauses"][2]["text"] = "WHERE CUST_NO > EMPNO:"; }, kRefusedByReader,
     "members[6].process.sqlClauses[2].text: the SQL clause of process GETROW has the host-variable mark \":\" at "
     "column 22 without the name of a host variable after it"},
    // Files, keys and names that the reader let through.
    {"a used file without fileType", [](json& d) { control(d)["files"][1].erase("fileType"); }, kRefusedByReader,
     "tasks[0].control.files[1]: file CUSTFILE holds the record CUSTREC of process GETCUST, and gives no fileType"},
    {"a relative key that names a record",
     [](json& d) {
         // Both changes are needed: the relative record type makes the key a value the INQUIRY has
         // to move, and the key name then has to lead to an item. WS does exist in the definition,
         // but as a record, so looking the name up among all members would not catch this.
         member(d, 2, "record")["recordType"] = "RELATIVE";
         member(d, 2, "record")["keyItemName"] = "WS";
     },
     kRefusedByReader,
     "members[2].record.keyItemName: the INQUIRY process GETCUST on the RELATIVE record CUSTREC of file CUSTFILE of "
     "kind KIDX on HXBBATCH moves the record's relative key, and its keyItemName \"WS\" names no item the application "
     "finds"},
    {"a map variable named with a byte above 127",
     [](json& d) {
         // The variable's name is one letter outside ASCII. In UTF-8 it takes two bytes, both
         // above 127. Group, size, position and device of the map are all filled in, so the name
         // is what gets refused.
         members(d).push_back({{"map", {{"name", "M1"}, {"group", "G1"}, {"rows", 24}, {"cols", 80}, {"startRow", 1},
                                        {"startCol", 1}, {"devices", {"6812-2"}},
                                        {"fields", {{{"row", 1}, {"column", 1}, {"length", 5},
                                                     {"variable", {{"name", "\u00e9"}}}}}}}}});
         members(d).push_back({{"mapGroup", {{"name", "G1"}}}});
     },
     kRefusedByReader, "members[9].map.fields[0].variable.name: the variable \"\u00e9\" of map M1 has a name with the "
                       "character \"\u00e9\", whose byte is above 127: the format module and the programs cannot hold it; "
                       "name the variable with letters, digits and hyphens"},
    {"a map variable whose one field is its occurrence 2",
     [](json& d) {
         // The same map as in the row before, now with a plain name. Its one field is marked as
         // occurrence 2, so QTY has a field but no first occurrence to start from.
         members(d).push_back({{"map", {{"name", "M1"}, {"group", "G1"}, {"rows", 24}, {"cols", 80}, {"startRow", 1},
                                        {"startCol", 1}, {"devices", {"6812-2"}},
                                        {"fields", {{{"row", 1}, {"column", 1}, {"length", 5},
                                                     {"variable", {{"name", "QTY"}, {"occurrence", 2}}}}}}}}});
         members(d).push_back({{"mapGroup", {{"name", "G1"}}}});
     },
     kRefusedByReader, "members[9].map.fields[0]: the variable QTY of map M1 has 1 field and none is its occurrence 1"},
    {"an SQL table held by an item that nothing defines",
     [](json& d) { member(d, 3, "record")["sqlTables"].push_back({{"name", ":TABNAME"}, {"hostVariable", true}}); },
     kRefusedByReader,
     "members[3].record.sqlTables[1].name: the SQL table \":TABNAME\" of record CROW is held by a host variable, and "
     "\"TABNAME\" is no item the definition defines"},
    {"the run job of a JRW application with a database PSB and SQL",
     [](json& d) {
         // The conflict lies in the run job, so the row needs both the JRW target and genExecJcl.
         // The SQL half is already there, since GETROW is a main process of the application; the
         // members below add the database half.
         control(d)["targSys"] = "JRW";
         control(d)["genExecJcl"] = true;
         // The segment record is defined because the PSB names it; without it the PSB would raise
         // a mistake of its own. Both new members go to the end, so the application keeps index 8.
         members(d).push_back({{"record", {{"name", "CUSTSEG"}, {"recordType", "HDBSEG"},
                                           {"items", {{{"name", "SEGNO"}, {"level", 3}, {"bytes", 6}, {"dataType", "CHA"}}}}}}});
         members(d).push_back({{"psb", {{"name", "CUSTPSB"},
                                        {"entries", {{{"pcbType", "DB"}, {"dbName", "CUSTDB"}, {"segment", "CUSTSEG"}}}}}}});
         member(d, 8, "application")["psbName"] = "CUSTPSB";
     },
     kRefusedByReader,
     "members[8].application.psbName: application APP reaches the database through PSB CUSTPSB and runs the SQL of "
     "process GETROW, and the run job of a JRW program (genExecJcl) has a step for the one or the other, not both"},
    {"an operand A'B", [](json& d) { statements(d, 4)[1]["assign"]["source"] = {{"add", {"A'B", 1}}}; },
     kRefusedByReader, "members[4].process.statements[1].assign.source.add[0]: expected a token"},
    // A program declares an SQL row record only as a process's object or as an additional member.
    {"an SQL row record that no process reads, named in a statement",
     [](json& d) {
         // The record is complete, with a table and a column for its item, so nothing is wrong
         // with NOTEROW itself. The fault arises from the statement below, which uses it in a
         // program where no process has it as its object.
         members(d).push_back({{"record", {{"name", "NOTEROW"}, {"recordType", "SQLROW"}, {"sqlTables", {{{"name", "NOTES"}}}},
                                           {"items", {{{"name", "NNO"}, {"level", 3}, {"bytes", 5}, {"dataType", "NUM"},
                                                       {"sqlColumn", {{"code", 484}, {"name", "NOTE_NO"}}}}}}}}});
         statements(d, 7).push_back({{"move", {{"source", "1"}, {"target", {{"dot", {"NOTEROW", "NNO"}}}}, {"line", 4}}}});
     },
     kRefusedByReader,
     "members[7].process.statements[3].move.target.dot[0]: the statement at line 4 of process MAINLINE names "
     "NOTEROW.NNO, and application APP, whose program holds every process and statement group of the run, does not "
     "declare the SQL row record NOTEROW"},
    {"a special word with a subscript written into its text",
     [](json& d) { statements(d, 7).push_back({{"move", {{"source", "QYZDAY(2)"}, {"target", "LOWNO"}, {"line", 4}}}}); },
     kRefusedByReader,
     "members[7].process.statements[3].move.source: the statement at line 4 of process MAINLINE names \"QYZDAY(2)\", "
     "and a special word is made of letters, digits and hyphens"},
    {"an item of an SQL row record that occurs",
     [](json& d) { member(d, 3, "record")["items"][0]["occurs"] = 3; }, kRefusedByReader,
     "members[3].record.items[0].occurs: item CNO of SQL row record CROW occurs 3 times, and an item of an SQL row "
     "record holds one column of the row"},
    {"the same SQL row record as an additional member of the application",
     [](json& d) {
         // The record and the statement repeat the earlier NOTEROW row that is refused. The
         // additional member below is the one difference, and it turns the outcome into a
         // generated program.
         members(d).push_back({{"record", {{"name", "NOTEROW"}, {"recordType", "SQLROW"}, {"sqlTables", {{{"name", "NOTES"}}}},
                                           {"items", {{{"name", "NNO"}, {"level", 3}, {"bytes", 5}, {"dataType", "NUM"},
                                                       {"sqlColumn", {{"code", 484}, {"name", "NOTE_NO"}}}}}}}}});
         statements(d, 7).push_back({{"move", {{"source", "1"}, {"target", {{"dot", {"NOTEROW", "NNO"}}}}, {"line", 4}}}});
         member(d, 8, "application")["additionalMembers"] = {{{"name", "NOTEROW"}}};
     },
     0, "Application program APP has been generated."},
    // The special words are those the generator has: the words of every program, and those the
    // analysis makes of the members (a file record's destination word, a PSB's PCB words, the
    // index words of occurring items and of tables).
    {"the destination words of the file records, named alone and qualified",
     [](json& d) {
         // DEST is added to WS to receive the destination word, so both moves below have a defined
         // target.
         member(d, 0, "record")["items"].push_back({{"name", "DEST"}, {"level", 3}, {"bytes", 65}, {"dataType", "CHA"}});
         // The word stands alone here, while the next statement qualifies it with CUSTREC. The
         // definition has two file records, TRANREC and CUSTREC, and both spellings must be
         // accepted.
         statements(d, 7).push_back({{"move", {{"source", "QYZDEST"}, {"target", "DEST"}, {"line", 4}}}});
         statements(d, 7).push_back(
             {{"move", {{"source", {{"dot", {"CUSTREC", "QYZDEST"}}}}, {"target", "DEST"}, {"line", 5}}}});
     },
     0, "Application program APP has been generated."},
    {"a name beginning with QYZ that is no special word",
     [](json& d) { statements(d, 7).push_back({{"move", {{"source", "QYZBOGUS"}, {"target", "CODE"}, {"line", 4}}}}); },
     kRefusedByReader,
     "members[7].process.statements[3].move.source: the statement at line 4 of process MAINLINE names QYZBOGUS, which "
     "is no special word: the generator has no word of that name"},
    {"a token marked as a special word that is none",
     [](json& d) {
         // BOGUS lacks the QYZ prefix that marks the word in the row before. The special flag
         // alone makes the reader look it up among the special words, and the message is the same
         // apart from the name.
         statements(d, 7).push_back(
             {{"move", {{"source", {{"token", {{"text", "BOGUS"}, {"special", true}}}}}, {"target", "CODE"}, {"line", 4}}}});
     },
     kRefusedByReader,
     "members[7].process.statements[3].move.source: the statement at line 4 of process MAINLINE names BOGUS, which is "
     "no special word: the generator has no word of that name"},
    {"a special word that names a flow, moved as data",
     [](json& d) { statements(d, 7).push_back({{"move", {{"source", "QYZCLOS"}, {"target", "CODE"}, {"line", 4}}}}); },
     kRefusedByReader,
     "members[7].process.statements[3].move.source: the statement at line 4 of process MAINLINE names QYZCLOS as "
     "data, and QYZCLOS holds none: it names a service or a flow of the program"},
    {"the destination word of a working-storage record",
     [](json& d) {
         // CUSTREC.QYZDEST is accepted further up because CUSTREC belongs to a file. WS is a
         // record too, so the qualifier itself is allowed and the place points at dot[1], the word
         // that such a record does not have.
         statements(d, 7).push_back({{"move", {{"source", {{"dot", {"WS", "QYZDEST"}}}}, {"target", "CODE"}, {"line", 4}}}});
     },
     kRefusedByReader,
     "members[7].process.statements[3].move.source.dot[1]: the statement at line 4 of process MAINLINE names "
     "WS.QYZDEST, and \"WS\" is no record of a file, the records that have the destination word QYZDEST"},
    {"the word of a PCB without a PSB",
     [](json& d) { statements(d, 7).push_back({{"move", {{"source", "QYZPCB-0"}, {"target", "CODE"}, {"line", 4}}}}); },
     kRefusedByReader,
     "members[7].process.statements[3].move.source: the statement at line 4 of process MAINLINE names QYZPCB-0, the "
     "word of PCB 0, which needs a PSB: no application names a PSB the definition defines"},
    {"an index word beyond the occurring items",
     [](json& d) {
         // This is the only item that occurs, so there is just one index word and the range in the
         // message runs from QYZIDX1 to QYZIDX1. The number counts occurring items, not
         // occurrences: the four occurrences of CODES do not make QYZIDX2 valid.
         member(d, 0, "record")["items"].push_back(
             {{"name", "CODES"}, {"level", 3}, {"bytes", 2}, {"dataType", "CHA"}, {"occurs", 4}});
         statements(d, 7).push_back({{"move", {{"source", "QYZIDX2"}, {"target", "LOWNO"}, {"line", 4}}}});
     },
     kRefusedByReader,
     "members[7].process.statements[3].move.source: the statement at line 4 of process MAINLINE names QYZIDX2, an "
     "index word of an occurring item, and the records' occurring items have the index words QYZIDX1 to QYZIDX1"},
    {"the index word of a table that is not defined",
     [](json& d) { statements(d, 7).push_back({{"move", {{"source", "QYZTBL-RATES-INDEX"}, {"target", "LOWNO"}, {"line", 4}}}}); },
     kRefusedByReader,
     "members[7].process.statements[3].move.source: the statement at line 4 of process MAINLINE names "
     "QYZTBL-RATES-INDEX, the index word of table RATES, which no table member defines"},
    {"a name qualified by a special word",
     [](json& d) {
         // CODE is an item of WS and would do by itself. The mistake is the qualifier, so the
         // place ends in dot[0], unlike WS.QYZDEST above, where it ends in dot[1].
         statements(d, 7).push_back({{"move", {{"source", {{"dot", {"QYZSYS", "CODE"}}}}, {"target", "CODE"}, {"line", 4}}}});
     },
     kRefusedByReader,
     "members[7].process.statements[3].move.source.dot[0]: the statement at line 4 of process MAINLINE names "
     "QYZSYS.CODE, and the special word QYZSYS holds no CODE: a qualifier is a record, a map or a table"},
};

// Adds nothing to its base, which supplies the folder dir that the runs work in; the class exists
// to give these tests their own suite name.
class AcceptedThenFailed : public ZqngenTest {};

TEST_F(AcceptedThenFailed, EachMistakeIsRefusedWithItsPlaceAndNothingIsWritten) {
    // One test runs the whole table, so each check adds the row's description to its failure text;
    // without it a failure could not be traced to a row. The checks are EXPECTs, so one bad row
    // does not stop the rows after it.
    for (const Case& c : kCases) {
        json definition = baseDefinition();
        c.change(definition);
        // The expected status and message go along with the run and are not compared again below.
        // The loop adds what a row does not spell out: no sign of an internal error, and the right
        // state of the output folder.
        const ZqngenResult result = runDefinitionCase(dir, definition, c.status, c.message, c.what);
        // These two texts are the marks of an internal error. They are looked for in generated
        // runs as well, because a run might print one of them and still bring out the expected
        // message.
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_EQ(result.err.find("Internal check"), std::string::npos) << c.what << "\n" << result.err;
        if (c.status == 0) {
            // A success message alone is not enough: the generated COBOL program is checked too,
            // and its list of diagnostics must be empty. The continue is needed because a
            // generated run has an output folder, which the check below forbids.
            EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "") << c.what;
            continue;
        }
        // All rows share one dir, and the first row generates into out. This check therefore
        // depends on the output of an earlier row being gone before the next run starts, or a
        // refused row would fail over leftovers.
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    }
}
}  // namespace
