// A value outside what its field takes (its domain: the listed values of an enumeration, a
// range, the characters and width of a name, a text without control characters) is refused by
// the reader where it lays the field out: exit status 2, the JSON path and what the field takes
// in the message, nothing written. One case per kind of domain, and the values new users gave
// that a run used to take into a wrong program.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/definition_cases.h"
#include "tests/support/small_definition.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

// Each row of a table changes one or a few fields of a complete definition that generates as it
// stands, and says with which exit status and message the run should end. The single test builds
// the definition anew for a row, lets the row's function edit it in place, and hands it to
// checkDefinitionCase with what is expected. The small accessors give the rows references into the
// JSON by fixed positions, and the expected messages spell out the same positions, so the order of
// tasks, members and fields is shared by all of them. Rows that are to be accepted expect status 0
// instead of this one.
constexpr int kRefusedByReader = 2;

// APP on HXABATCH: a file INVFILE of a serial record INVREC that the main process ADDINV adds,
// a table STATES that the statement FINDST looks a value up in, the map group INVGP of a map
// INVMAP with a numeric variable AMT. Made right, it generates.
json baseDefinition() {
    // The file stands first in the list because rows edit it, and messages name it, as files[0].
    // Its name is the link to the record's fileName below and to the fileLinks row, so a new name
    // here has to be carried to both. json::array keeps a list of one element a list, where braces
    // alone can be read as the element itself.
    json files = json::array({{{"name", "INVFILE"}, {"fileType", "BSEQ"}, {"systemName", "INV.DATA"}}});
    // The position of each member counts: the accessors and the rows take the record at 0, the
    // table at 1, the item at 2, the process at 3, the map at 4 and the map group at 5, and
    // messages such as tasks[1].define.members[4].map.group repeat these numbers. A member put in
    // between shifts every later path. The members also refer to each other by name: INVREC is the
    // process's object, the find looks INVNO up in column CODE of STATES, and INVMAP belongs to
    // INVGP. A row that renames one of them has to rename the other end too, or it tests the
    // broken reference instead.
    json members = json::array(
        {{{"record",
           {{"name", "INVREC"}, {"recordType", "SERIAL"}, {"fileName", "INVFILE"},
            {"items", json::array({small_definition::item("INVNO", 5, "CHA")})}}}},
         {{"table",
           {{"name", "STATES"}, {"usedByAppl", true}, {"tableType", "MATCHVALID"},
            {"columns", json::array({small_definition::item("CODE", 2, "CHA")})},
            {"rows", json::array({json::array({"AL"})})}}}},
         {{"item", {{"name", "STCODE"}, {"bytes", 2}, {"dataType", "CHA"}}}},
         {{"process",
           {{"name", "ADDINV"},
            {"procOption", "ADD"},
            {"procObjectName", "INVREC"},
            {"statements",
             json::array({{{"processOption", {{"line", 1}}}},
                          {{"find", {{"value", "INVNO"}, {"table", "STATES"}, {"column", "CODE"}, {"line", 2}}}}})}}}},
         {{"map",
           {{"name", "INVMAP"}, {"group", "INVGP"}, {"rows", 24}, {"cols", 80}, {"devices", json::array({"6812-2"})},
            {"fields", json::array({{{"row", 1}, {"column", 1}, {"length", 6}, {"numericData", true},
                                     {"variable", {{"name", "AMT"}, {"numericEdits", {{"minValue", "-1.5"}, {"maxValue", "999999"}}}}}}})}}}},
         {{"mapGroup", {{"name", "INVGP"}}}}});
    // The helper lays the files into the Control request at tasks[0] and the members into the
    // Define request at tasks[1], and adds the application, which the messages expect at
    // members[7], two places after the last member made here. The last argument names ADDINV as
    // the application's process. The rows also count on what the helper fills in by itself: the
    // reservedWordsFileName that one row erases, and one symbolic parameter, since the pair that
    // another row appends is expected at symbolicParameters[1].
    json definition = small_definition::definition("HXABATCH", files, members, json::array({{{"name", "ADDINV"}}}));
    // The application exists only once the helper has built the definition, so its fields are set
    // afterwards. The parameter names the item STCODE, which is a member of its own, and gives
    // both kind and name because rows put 0 in place of the kind or erase it at callParameters[0]
    // and expect to fail for that alone.
    small_definition::application(definition)["callParameters"] = json::array({{{"kind", "ITEM"}, {"name", "STCODE"}}});
    // Assigning through operator[] sets the key whether or not the helper gave one, so the rows
    // start from this type whatever the helper's own default is.
    small_definition::application(definition)["appType"] = "CALLEDBATCH";
    return definition;
}

// The reference points into d, so a row's assignment changes the definition that is about to be
// run. A key that is not there yet is added by the assignment, which is how rows bring in
// callLinks or genPrepJcl. To test a field left out, a row calls erase instead of setting an empty
// text: the two reservedWordsFileName rows expect different messages for these.
json& control(json& d) { return d["tasks"][0]["control"]; }
// The kind has to be the key that the member at this index really has. The non-const operator[]
// does not fail on a wrong one: it adds an unknown key with a null value, and fills an array up
// with nulls to reach an index past its end, so a slip here makes a different broken definition
// rather than an error at this line. Ask for the reference again after appending a member, since
// push_back can move the array's elements; the rows do so by calling this each time.
json& member(json& d, int index, const char* kind) { return small_definition::members(d)[index][kind]; }
// Reaches AMT through the map at index 4 and its first field. Assigning to numericEdits as a whole
// would drop the minValue and maxValue set in the base definition, so rows set single keys inside
// it; generalEdits is not in the base and is given as a new object. That object needs its double
// braces: {{"justification", "R"}} makes a key with its value, while {"justification", "R"} would
// make a list of two texts.
json& variable(json& d) { return member(d, 4, "map")["fields"][0]["variable"]; }
// The find is the second statement of ADDINV, after the processOption statement, hence
// statements[1] in the messages. Rows replace its value, a plain name in the base, by a token
// object with a text and a class, or its column by a number; the reader is expected to refuse even
// a positive number such as 5 there, since only a name is taken.
json& findStatement(json& d) { return member(d, 3, "process")["statements"][1]["find"]; }

// The message is a part of what the run prints, not the whole: some texts stop inside a value, as
// in found "DDDD for a long name, and others leave out the path's beginning, as in psb.name. This
// lets a row pin down what it is about without repeating the rest. A row should still keep enough
// of the text to tell its refusal from that of a neighbouring field.
struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing: whatever a row
    // needs has to be written inside its body or come from the definition passed in. This also
    // lets the rows stand in a constant table that is filled before any test runs.
    void (*change)(json&);
    int status;
    const char* message;
};

// The first row changes nothing and has to generate; without it a fault in the base definition
// could be taken for the refusals below. Where a limit is a width or a number, an accepted row
// often stands beside the refused one: a date of 40 bytes and one of 41, class 14537 and 14538.
// Keep a refused row wrong in one respect only: -123456789012345678.9 has the permitted 19 digits,
// but sign and point make it 21 bytes against 20. In texts with \x escapes, the next character
// must not be a hexadecimal digit, or it becomes part of the escape.
const Case kCases[] = {
    {"the definition as it stands", [](json&) {}, 0, "Application program APP has been generated."},
    // a name of a part and of a job: the job card takes 1 to 8 letters, digits, #, @, $
    {"a run name with a blank", [](json& d) { control(d)["mbrName"] = "INV RPT"; }, kRefusedByReader,
     "tasks[0].control.mbrName: expected 1 to 8 capital letters, digits, #, @ or $, no digit first (the job name of "
     "the run's job cards, //mbrName JOB), found \"INV RPT\""},
    {"a run name of nine characters", [](json& d) { control(d)["mbrName"] = "INVENTORY"; }, kRefusedByReader,
     "tasks[0].control.mbrName: expected 1 to 8 capital letters"},
    {"a run name of 300 characters, shown cut with its length",
     [](json& d) { control(d)["mbrName"] = std::string(300, 'R'); }, kRefusedByReader, "RRRRRRRRRR... (300 bytes)"},
    {"a run name with a digit first", [](json& d) { control(d)["mbrName"] = "1RUN"; }, kRefusedByReader,
     "tasks[0].control.mbrName: expected 1 to 8 capital letters"},
    // a system name: the PIC X(65) of the programs holds it
    {"a system name of 120 characters", [](json& d) { control(d)["files"][0]["systemName"] = std::string(120, 'D'); },
     kRefusedByReader,
     "tasks[0].control.files[0].systemName: expected a text without control characters, at most 65 bytes (PIC X(65) "
     "QYZFILE-f-QYZDEST), found \"DDDD"},
    {"a system name with a line break", [](json& d) { control(d)["files"][0]["systemName"] = "INV\nDATA"; },
     kRefusedByReader, "tasks[0].control.files[0].systemName: expected a text without control characters"},
    // a map group's name in the PIC X(8) fields of its mapping program
    {"a map group name of nine characters",
     [](json& d) {
         // INVOICEGP has nine characters, one more than the field holds. It goes into the map and
         // into the map group below, so that the map still names a group that is defined and the
         // width is the only thing wrong. The expected path is that of the map, which comes before
         // the map group in the members.
         member(d, 4, "map")["group"] = "INVOICEGP";
         member(d, 5, "mapGroup")["name"] = "INVOICEGP";
     },
     kRefusedByReader,
     "tasks[1].define.members[4].map.group: expected 1 to 8 bytes of a file name: no control character, \"/\" or "
     "byte above 127, not \".\" or \"..\" (PIC X(8) QYZMGC-PGMNAME), found \"INVOICEGP\""},
    {"an application's map group named with a control character",
     [](json& d) { small_definition::application(d)["mapGroupName"] = "INV\x01GP"; }, kRefusedByReader,
     "application.mapGroupName: expected 1 to 8 bytes of a file name: no control character, \"/\" or byte above 127, "
     "not \".\" or \"..\" (PIC X(8) QYZMGC-PGMNAME), found \"INV\\u0001GP\""},
    {"an application's help group named with a line feed",
     [](json& d) { small_definition::application(d)["helpGroupName"] = "HLP\nGP"; }, kRefusedByReader,
     "application.helpGroupName: expected 1 to 8 bytes of a file name"},
    // a PSB's name: the host schedules the PSB by it, and QYZAPP-PSBNAME holds it
    {"an application's PSB named with a tab", [](json& d) { small_definition::application(d)["psbName"] = "INV\tPSB"; },
     kRefusedByReader,
     "application.psbName: expected 0 to 8 letters of either case, digits, #, @ or $, no digit first (PIC X(8) "
     "QYZAPP-PSBNAME), found \"INV\\tPSB\""},
    {"a PSB member named with a blank",
     [](json& d) { small_definition::members(d).push_back({{"psb", {{"name", "INV PSB"}}}}); }, kRefusedByReader,
     "psb.name: expected 0 to 8 letters of either case"},
    {"a map group named by a slash", [](json& d) { member(d, 5, "mapGroup")["name"] = "A/B"; }, kRefusedByReader,
     "tasks[1].define.members[5].mapGroup.name: expected 1 to 8 bytes of a file name"},
    // a transaction ID: one word; QYZSEGTR holds the second in 8; the monitors' limit of 4 is
    // their own (target_limits_test.cpp)
    {"a transaction ID with a tab", [](json& d) { control(d)["applTransID"] = "INV\tRT"; }, kRefusedByReader,
     "tasks[0].control.applTransID: expected a text without blanks or control characters, found \"INV\\tRT\""},
    {"a second transaction ID with a blank", [](json& d) { control(d)["applTransID2"] = "A B"; }, kRefusedByReader,
     "tasks[0].control.applTransID2: expected at most 8 bytes without blanks"},
    {"a language that would name a module in another folder", [](json& d) { control(d)["language"] = "../X"; },
     kRefusedByReader,
     "tasks[0].control.language: expected 0 to 8 letters of either case, digits, #, @ or $, no digit first (the names "
     "of the message and comment modules, ZQNMSENU31 and ZQNCMENU31 for ENU), found \"../X\""},
    {"a transaction ID of four characters", [](json& d) { control(d)["applTransID"] = "INV1"; }, 0,
     "Application program APP has been generated."},
    // an enumeration: the listed values only
    {"a call parameter of kind 0", [](json& d) { small_definition::application(d)["callParameters"][0]["kind"] = 0; },
     kRefusedByReader,
     "tasks[1].define.members[7].application.callParameters[0].kind: expected call parameter kind name or number: "
     "one of RECORD (1), MAP (2), ITEM (3), found 0"},
    {"a file of kind 0", [](json& d) { control(d)["files"][0]["fileType"] = 0; }, kRefusedByReader,
     "tasks[0].control.files[0].fileType: expected file kind name or number: one of TDQUEUE (1)"},
    {"an unlisted record type", [](json& d) { member(d, 0, "record")["recordType"] = 7; }, kRefusedByReader,
     "tasks[1].define.members[0].record.recordType: expected record type name or number: one of INDEXED (0)"},
    // a range
    {"an item of 19 decimals", [](json& d) { member(d, 2, "item")["decimals"] = 19; }, kRefusedByReader,
     "tasks[1].define.members[2].item.decimals: expected a whole number 0 to 18, found 19"},
    {"a scratch pad past the profile's nine digits", [](json& d) { control(d)["spaSize"] = 1000000000; },
     kRefusedByReader,
     "tasks[0].control.spaSize: expected 0 (none) or a whole number 1 to 999999999 (PIC S9(9) COMP "
     "QYZAPP-SPA-LEN), found 1000000000"},
    // Only QDBVS's message programs hold the scratch pad's header (target_limits_test.cpp): off
    // QDBVS a size of the header alone is a number of the profile.
    {"a scratch pad of its header alone off QDBVS", [](json& d) { control(d)["spaSize"] = 14; }, 0,
     "Application program APP has been generated."},
    // a number written as a text: the edit table's packed field of 10 bytes holds 19 digits
    {"a bound of a numeric edit with a letter",
     [](json& d) { member(d, 4, "map")["fields"][0]["variable"]["numericEdits"]["maxValue"] = "99A"; }, kRefusedByReader,
     "tasks[1].define.members[4].map.fields[0].variable.numericEdits.maxValue: expected a number of at most 20 bytes: a "
     "sign before or after the digits or none, at most 19 digits and one decimal point or comma at most (a packed "
     "number of 10 bytes in the edit table), found \"99A\""},
    // a text that goes into a line of a program or build part
    {"a generation date with a line break", [](json& d) { control(d)["genDate"] = "2024-01-01\n"; }, kRefusedByReader,
     "tasks[0].control.genDate: expected a text without control characters, at most 40 bytes (the programs' DATE WRITTEN. line), found \"2024-01-01\\n\""},
    // the date stands on the DATE WRITTEN line, whose comment entry cannot continue within a word
    {"a generation date as wide as the DATE WRITTEN line holds", [](json& d) { control(d)["genDate"] = std::string(40, 'D'); },
     0, "Application program APP has been generated."},
    {"a generation date of 41 bytes", [](json& d) { control(d)["genDate"] = std::string(41, 'D'); }, kRefusedByReader,
     "tasks[0].control.genDate: expected a text without control characters, at most 40 bytes (the programs' DATE "
     "WRITTEN. line), found \"DDDD"},
    {"a user ID with a tab", [](json& d) { control(d)["userID"] = "INV\tUSER"; }, kRefusedByReader,
     "tasks[0].control.userID: expected a text without control characters"},
    {"a process description with a line break", [](json& d) { member(d, 3, "process")["description"] = "Adds\nan invoice"; },
     kRefusedByReader, "tasks[1].define.members[3].process.description: expected a text without control characters"},
    {"a process description with an empty pair of shift codes",
     [](json& d) { member(d, 3, "process")["description"] = "A\x0e\x0f"; }, kRefusedByReader,
     "tasks[1].define.members[3].process.description: the text \"A\\u000e\\u000f\", whose shift-out at byte 2 "
     "opens no double-byte characters"},
    // a map variable is declared as an item, whose description holds 30 bytes
    {"a map variable's description of 30 bytes",
     [](json& d) { member(d, 4, "map")["fields"][0]["variable"]["description"] = std::string(30, 'V'); }, 0,
     "Application program APP has been generated."},
    {"a map variable's description of 31 bytes",
     [](json& d) { member(d, 4, "map")["fields"][0]["variable"]["description"] = std::string(31, 'V'); },
     kRefusedByReader,
     "tasks[1].define.members[4].map.fields[0].variable.description: expected a text without control characters, at "
     "most 30 bytes (the comment of the item a program declares for it)"},
    {"a member date with a line break", [](json& d) { member(d, 0, "record")["date"] = "2024-01-01\r"; },
     kRefusedByReader, "tasks[1].define.members[0].record.date: expected a text without control characters"},
    // an alternate layout takes its items from the record it names: one that names none has none
    {"an alternate layout of no record", [](json& d) { member(d, 0, "record")["altSpecRecordName"] = "NOSUCH"; },
     kRefusedByReader,
     "tasks[1].define.members[0].record.altSpecRecordName: record INVREC is an alternate layout of record \"NOSUCH\", "
     "which no record member defines"},
    {"an alternate layout named empty", [](json& d) { member(d, 0, "record")["altSpecRecordName"] = ""; },
     kRefusedByReader, "tasks[1].define.members[0].record.altSpecRecordName: record INVREC is an alternate layout of "
     "record \"\", which no record member defines"},
    // the fields of statement trees
    {"a token of class 14538",
     [](json& d) { findStatement(d)["value"] = {{"token", {{"text", "INVNO"}, {"class", 14538}}}}; }, kRefusedByReader,
     "process.statements[1].find.value.token.class: expected a token class: name, quoted, doubleByte, number or a "
     "number 14532 to 14537, found 14538"},
    {"a token of class 14537", [](json& d) { findStatement(d)["value"] = {{"token", {{"text", "INVNO"}, {"class", 14537}}}}; },
     0, "Application program APP has been generated."},
    {"a find whose column is a negative number", [](json& d) { findStatement(d)["column"] = -2; }, kRefusedByReader,
     "process.statements[1].find.column: expected a name, found -2"},
    {"a find whose column is a number", [](json& d) { findStatement(d)["column"] = 5; }, kRefusedByReader,
     "process.statements[1].find.column: expected a name, found 5"},
    // listed values only: a character field, a process option, command codes, a field left out
    {"a justification outside its list", [](json& d) { variable(d)["generalEdits"] = {{"justification", "X"}}; },
     kRefusedByReader,
     "tasks[1].define.members[4].map.fields[0].variable.generalEdits.justification: expected \"L\" or \"R\", or 0 "
     "(none), found \"X\""},
    {"a right justification", [](json& d) { variable(d)["generalEdits"] = {{"justification", "R"}}; }, 0,
     "Application program APP has been generated."},
    {"a numeric sign of a minus", [](json& d) { variable(d)["numericEdits"]["sign"] = "-"; }, kRefusedByReader,
     "tasks[1].define.members[4].map.fields[0].variable.numericEdits.sign: expected \"L\" or \"T\", or 0 (none), "
     "found \"-\""},
    {"a trailing numeric sign", [](json& d) { variable(d)["numericEdits"]["sign"] = "T"; }, 0,
     "Application program APP has been generated."},
    {"a process option of 0", [](json& d) { member(d, 3, "process")["procOption"] = 0; }, kRefusedByReader,
     "tasks[1].define.members[3].process.procOption: expected process option name or number: one of ADD (1)"},
    {"a lower-case SSA command code",
     [](json& d) { member(d, 3, "process")["ssas"] = json::array({{{"segmentName", "INVREC"}, {"commandCodes", "*l"}}}); },
     kRefusedByReader,
     "tasks[1].define.members[3].process.ssas[0].commandCodes: expected at most 4 bytes of command codes: C, D, F, L, "
     "N, P, Q (its class letter A to J after it, or none), U, V or -, found \"*l\""},
    {"a call parameter without its kind",
     [](json& d) { small_definition::application(d)["callParameters"][0].erase("kind"); }, kRefusedByReader,
     "tasks[1].define.members[7].application.callParameters[0]: the call parameter gives no kind: give a call "
     "parameter kind name or number: one of RECORD (1), MAP (2), ITEM (3)"},
    {"a help key of three digits", [](json& d) { small_definition::application(d)["helpKey"] = 124; },
     kRefusedByReader,
     "tasks[1].define.members[7].application.helpKey: expected a whole number 0 to 99 (PIC X(2) of the application "
     "profile), found 124"},
    {"a bypass key of three digits", [](json& d) { small_definition::application(d)["bypassKeys"] = json::array({3, 255}); },
     kRefusedByReader,
     "tasks[1].define.members[7].application.bypassKeys[1]: expected a whole number 0 to 99 (PIC X(2) of the "
     "application profile), found 255"},
    {"an execution mode outside the profile's modes", [](json& d) { small_definition::application(d)["execMode"] = 9; },
     kRefusedByReader, "tasks[1].define.members[7].application.execMode: expected a whole number 0 to 3, found 9"},
    {"a parameter form outside the listed forms",
     [](json& d) { control(d)["callLinks"] = json::array({{{"callName", "PAY01"}, {"linkage", 2}, {"parmForm", 7}}}); },
     kRefusedByReader,
     "tasks[0].control.callLinks[0].parmForm: expected 0 (none) or a whole number 1 to 4, found 7"},
    // the links' small numbers take the values the calls, transfers and conversions read
    {"a call linkage no call is made by",
     [](json& d) { control(d)["callLinks"] = json::array({{{"callName", "PAY01"}, {"linkage", 3}}}); },
     kRefusedByReader, "tasks[0].control.callLinks[0].linkage: expected 0 (none), 1, 2, 4 or 5, found 3"},
    {"a transfer linkage of a call only",
     [](json& d) { control(d)["dxfrLinks"] = json::array({{{"fromApplName", "APP"}, {"toApplName", "B"}, {"linkage", 4}}}); },
     kRefusedByReader, "tasks[0].control.dxfrLinks[0].linkage: expected 0 (none), 2, 5 or 6, found 4"},
    {"a location of no system",
     [](json& d) { control(d)["fileLinks"] = json::array({{{"fileName", "INVFILE"}, {"linkage", 4}, {"location", 1}}}); },
     kRefusedByReader, "tasks[0].control.fileLinks[0].location: expected 0 (none), 2 or 3, found 1"},
    {"a unit-of-work control other than SYNCONRETURN",
     [](json& d) { control(d)["callLinks"] = json::array({{{"callName", "PAY01"}, {"linkage", 4}, {"luwControl", 1}}}); },
     kRefusedByReader, "tasks[0].control.callLinks[0].luwControl: expected 0 (none) or 2, found 1"},
    // fields that name files
    {"no reserved-word file", [](json& d) { control(d).erase("reservedWordsFileName"); }, kRefusedByReader,
     "tasks[0].control: every Control request reads the reserved-word file that reservedWordsFileName names: give "
     "reservedWordsFileName"},
    {"an empty reserved-word file name", [](json& d) { control(d)["reservedWordsFileName"] = ""; }, kRefusedByReader,
     "tasks[0].control.reservedWordsFileName: expected a name (a text that is not empty), found \"\""},
    {"a reserved-word file that is nowhere", [](json& d) { control(d)["reservedWordsFileName"] = "NOSUCH.WRD"; },
     kRefusedByReader,
     "tasks[0].control.reservedWordsFileName: no file \"NOSUCH.WRD\" is found in the current folder or along DPATH, "
     "and every Control request reads the reserved-word file that reservedWordsFileName names"},
    {"a job card file that is nowhere, read by the preparation job",
     [](json& d) {
         // The preparation job is what makes the job card file necessary. The next row names the
         // same absent file without this switch and expects the run to generate, so the two
         // together show that the file is looked for only when it will be read.
         control(d)["genPrepJcl"] = true;
         // The name must match no file in the current folder or in any folder of DPATH, or this
         // row would generate and its neighbour would prove nothing.
         control(d)["jobCardFileName"] = "NOCARD.JCL";
     },
     kRefusedByReader,
     "tasks[0].control.jobCardFileName: no file \"NOCARD.JCL\" is found in the current folder or along DPATH, and "
     "the preparation job (genPrepJcl) on HXABATCH begins with the job card that jobCardFileName names"},
    {"a job card file that is nowhere, without a preparation job",
     [](json& d) { control(d)["jobCardFileName"] = "NOCARD.JCL"; }, 0, "Application program APP has been generated."},
    {"a job card file found along DPATH",
     [](json& d) {
         // Set here as well, since without it a missing job card is accepted and the row would
         // pass whether or not the file was found.
         control(d)["genPrepJcl"] = true;
         // Unlike the other names of the table, this one has to exist: the row depends on the
         // test's DPATH leading to a folder that holds this file, and fails if the file is renamed
         // or moved out of it.
         control(d)["jobCardFileName"] = "ZQN2MJOB.TPL";
     },
     0, "Application program APP has been generated."},
    // the message table: the prefix and the three letters of the target's language
    {"a message table prefix that names no table",
     [](json& d) {
         // The table's name is put together from this prefix and the language's letters: MSGS and
         // DEU give MSGSDEU. The only table member is STATES, so no member defines it, and the
         // refusal points at the prefix although the language comes from another request.
         small_definition::application(d)["msgTablePrefix"] = "MSGS";
         // Given by its number here, and expected by its letters, DEU, in the message; the
         // accepting row further down gives the language by name. The row with the prefix STAT
         // sets no language at all and expects STATUNKNOWN, so the base definition has to stay
         // without a targetNLS.
         control(d)["targetNLS"] = 2;
     },
     kRefusedByReader,
     "tasks[1].define.members[7].application.msgTablePrefix: the message table of application APP is MSGSDEU, its "
     "msgTablePrefix \"MSGS\" followed by the targetNLS DEU of the Control request, and no table member defines it"},
    {"a message table prefix without a language",
     [](json& d) { small_definition::application(d)["msgTablePrefix"] = "STAT"; }, kRefusedByReader,
     "the message table of application APP is STATUNKNOWN"},
    {"a message table prefix with its language",
     [](json& d) {
         // The accepting counterpart of the two rows before: STA followed by ENU gives STAENU, and
         // this time a table of that name is there. All four assignments belong together, because
         // each names one end of a reference.
         small_definition::application(d)["msgTablePrefix"] = "STA";
         control(d)["targetNLS"] = "ENU";
         // Renaming the table of the base definition gives the composed name a member to find,
         // without adding one and shifting the positions that other messages count on.
         member(d, 1, "table")["name"] = "STAENU";
         // The find looked its value up in STATES, which no longer exists after the renaming. Left
         // as it was, it would name a table that no member defines, and the row could no longer
         // show that the message table alone is accepted.
         findStatement(d)["table"] = "STAENU";
     },
     0, "Application program APP has been generated."},
    {"a file of the Control request named \"\"", [](json& d) { control(d)["files"][0]["name"] = ""; },
     kRefusedByReader, "tasks[0].control.files[0].name: expected a name (a text that is not empty), found \"\""},
    // control characters: refused where a line holds them, and named by their byte
    {"a symbolic parameter's value with a tab",
     [](json& d) { control(d)["symbolicParameters"].push_back({{"name", "QYZUSRID"}, {"value", "INV\tUSER"}}); },
     kRefusedByReader,
     "tasks[0].control.symbolicParameters[1].value: expected a text without control characters (a line of the parts "
     "control file), found \"INV\\tUSER\""},
    {"a run name with a DEL byte", [](json& d) { control(d)["mbrName"] = "INV\x7fRPT"; }, kRefusedByReader,
     "tasks[0].control.mbrName: expected 1 to 8 capital letters, digits, #, @ or $, no digit first (the job name of "
     "the run's job cards, //mbrName JOB), not the control character X'7F' at byte 4, found \"INV\\u007fRPT\""},
    // values the generator takes soundly
    {"a target system by its number", [](json& d) { control(d)["targSys"] = 4; }, 0,
     "Application program APP has been generated."},
    {"a language left empty", [](json& d) { control(d)["language"] = ""; }, 0,
     "Application program APP has been generated."},
    {"a language in small letters", [](json& d) { control(d)["language"] = "enu"; }, 0,
     "Application program APP has been generated."},
    {"a bound with its sign after the digits", [](json& d) { variable(d)["numericEdits"]["minValue"] = "12-"; }, 0,
     "Application program APP has been generated."},
    {"a bound of 19 digits and its sign", [](json& d) { variable(d)["numericEdits"]["minValue"] = "1234567890123456789-"; },
     0, "Application program APP has been generated."},
    {"a bound of 21 bytes",
     [](json& d) { variable(d)["numericEdits"]["minValue"] = "-123456789012345678.9"; }, kRefusedByReader,
     "tasks[1].define.members[4].map.fields[0].variable.numericEdits.minValue: expected a number of at most 20 bytes: "
     "a sign before or after the digits or none, at most 19 digits and one decimal point or comma at most"},
};

// Adds nothing to its base, from which the dir used below comes. Standing in the unnamed
// namespace, it cannot clash with a fixture of the same name in another test source.
class FieldDomains : public ZqngenTest {};

// All rows run within one test and use the fixture's one dir in turn, so the test filter cannot
// pick out a single row. A failed assertion inside the helper ends the helper and not this loop,
// by the usual behaviour of the test library, so one run can report several failing rows.
TEST_F(FieldDomains, AValueOutsideItsFieldsDomainIsRefusedWithItsPathAndWhatTheFieldTakes) {
    for (const Case& c : kCases) {
        // Built anew for each row, because the changes are made in place and are never undone.
        // With one shared definition, the run name INV RPT of the second row would still be there
        // in all that follow, and they would be refused for it instead of for their own value.
        json definition = baseDefinition();
        c.change(definition);
        // The row's what goes along with the expectations because nothing else here tells the rows
        // apart: many share the same status and the same success message, so a failure without it
        // could not be traced to its row.
        checkDefinitionCase(dir, definition, c.status, c.message, c.what);
    }
}
}  // namespace
