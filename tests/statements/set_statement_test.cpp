// SET: the lines it writes for a map variable (cursor, fill, defined, attribute and extended
// attribute switches), a map (page, alarm, the clear and empty requests of terminal and print
// maps), a record (set-empty, the scan switch of an indexed file) and an SQL row item made null;
// the records its analysis marks; the state words and objects it refuses. Each case generates
// the application PAYROLL whose main process PAYPROC holds the statement, and checks the whole
// program (and compiles it on a batch target).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/records.h"
#include "statements/set_statement.h"
#include "tests/statements/call_run.h"
#include "tests/statements/statement_writer_run.h"
#include "tests/support/code_columns.h"

namespace {
using namespace call_run;

// A SET statement of the operand (a JSON operand) with the state words.
std::string set(const std::string& operand, const std::vector<std::string>& words, unsigned line = 1) {
    // The operand goes in as it stands, so a plain name has to arrive already quoted and a
    // subscripted one as a JSON object. The words keep their order, which some cases depend on:
    // {"RED", "BLUE"} becomes the states ["RED", "BLUE"], where the later colour wins.
    std::string list;
    for (const std::string& word : words) list += (list.empty() ? "" : ", ") + quoted(word);
    return R"({"set": {"operand": )" + operand + R"(, "states": [)" + list + R"(], "line": )" + std::to_string(line) +
           "}}";
}
std::string perform(const std::string& process, unsigned line) {
    return R"({"perform": {"name": ")" + process + R"(", "line": )" + std::to_string(line) + "}}";
}

// The group PAYGRP: the terminal map MAPA with VAR1 (shown twice), VARN (a field with the numeric
// attribute) and a variable whose name holds a quote; the print map PRTMAP.
const std::string kMapMembers =
    R"(, {"mapGroup": {"name": "PAYGRP", "areas": [{"rows": 24, "cols": 80, "startRow": 1, "startCol": 1, "device": "6812-2"},)"
    R"( {"rows": 60, "cols": 132, "startRow": 1, "startCol": 1, "device": "PRINTER"}]}})"
    R"(, {"map": {"name": "MAPA", "group": "PAYGRP", "headerByte": 1, "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,)"
    R"( "devices": ["6812-2"], "fields": [)"
    R"({"row": 2, "column": 12, "length": 6, "variable": {"name": "VAR1", "occurrence": 1}},)"
    R"( {"row": 3, "column": 12, "length": 6, "variable": {"name": "VAR1", "occurrence": 2}},)"
    R"( {"row": 4, "column": 12, "length": 6, "numericAttribute": true, "variable": {"name": "VARN"}}]}})"
    R"(, {"map": {"name": "PRTMAP", "group": "PAYGRP", "headerByte": 1, "rows": 60, "cols": 132, "startRow": 1, "startCol": 1,)"
    R"( "devices": ["PRINTER"], "fields": []}})";
// The leading comma continues an application object that is already begun, so further properties
// can be appended in the same way, as the last test does with its additional members.
const char* const kMapGroupName = R"(, "mapGroupName": "PAYGRP")";

// The target, the group name and the map members go together here because the operands VAR1, VARN
// and MAPA are all defined by those members. A case then has to supply nothing but its statement.
Program onMonitor(const std::string& statements) {
    return {.target = "HXATXMR", .appType = "MAIN", .statements = statements, .application = kMapGroupName,
            .members = kMapMembers};
}

// An attribute switch of the variable's entry in the internal map: the SET and its OF line.
Lines attributeSwitch(const std::string& name, const std::string& entry = "VAR1 OF QYZIMAP-MAPA(1)", unsigned of = 14) {
    // One switch takes two source lines, and the column of the second counts in the comparison.
    // For BLUE the lines are SET QYZHAST-BLUE and, from column 14, OF VAR1 OF QYZIMAP-MAPA(1) TO
    // TRUE.
    return {verb("SET QYZHAST-" + name), at(of, "OF " + entry + " TO TRUE")};
}
// The order of the names is the order of the expected lines, so a list here also fixes the
// sequence in which the switches must be written.
Lines switches(const std::vector<std::string>& names, const std::string& entry = "VAR1 OF QYZIMAP-MAPA(1)") {
    Lines lines;
    for (const std::string& name : names) lines = lines + attributeSwitch(name, entry);
    return lines;
}
// The attribute block of MODIFIED, an intensity or a protection: USE-ATTR with its OF line in
// column 16, then the switches.
Lines attributes(const std::vector<std::string>& names, const std::string& entry = "VAR1 OF QYZIMAP-MAPA(1)") {
    // USE-ATTR cannot be the first name given to switches(), because that helper leaves the OF
    // line at the default column 14 and this one stands in column 16.
    return attributeSwitch("USE-ATTR", entry, 16) + switches(names, entry);
}
// Fits the first occurrence of VAR1 and no other entry. Cases on VARN or on the second occurrence
// of VAR1 spell the switch out with their own entry.
const Lines kNoFill = attributeSwitch("NO-ASTERISK-FILL");

// There are three ways to look at a run: body() for the lines of PAYPROC, endsWith() for a run
// that stops with an error, and afterAnalysis() for the model while the run is still under way.
// The cases of one test go through the same run object one after another.
class SetStatement : public ::testing::Test {
protected:
    Lines body(const Program& p) { return processBody(checkedProgram(run_, p), "PAYPROC"); }

    // The run ends with message 62 of the unit and the text: the analysis's own defence, which
    // the definition reader's checks would meet first.
    void endsWith(const Program& p, const std::string& unit, const std::string& text) {
        // Has to come before severeMessages, which starts the run. The callback handed to that run
        // is empty, since the run is expected to stop and there is no model state to look at.
        run_.taskRun().skipReaderChecks();
        const std::string messages = run_.severeMessages(membersOf(p), [](Task_GenAppl&) {}, optionsOf(p));
        // Number, unit and text are searched for separately, so their order and whatever stands
        // between them do not matter. Each check prints the full messages when it fails.
        EXPECT_NE(messages.find("62"), std::string::npos) << messages;
        EXPECT_NE(messages.find(unit), std::string::npos) << messages;
        EXPECT_NE(messages.find(text), std::string::npos) << messages;
    }

    // The record after the analysis, as the program writers read it.
    void afterAnalysis(const Program& p, const std::function<void()>& check) {
        // Guards against a silent pass: if the run ends before the callback is reached, the
        // expectations inside check() are never evaluated, and only this flag shows it.
        bool checked = false;
        run_.run(membersOf(p),
                 [&](Task_GenAppl&) {
                     // The check runs inside the callback, because the records it looks up belong
                     // to the run in progress.
                     check();
                     checked = true;
                 },
                 optionsOf(p));
        // The raw messages are printed because they are the likeliest place to learn why the run
        // stopped short of the callback.
        EXPECT_TRUE(checked) << run_.taskRun().messages().raw();
    }

    ApplWriterRun run_;
};
}  // namespace

// An attribute word sets a complete block, with defaults for what it does not name: unmodified,
// unprotected and DISP-NOT-DETECT. BRIGHT on VAR1 therefore gives USE-ATTR, SET-UNMODIFIED,
// SET-ALPHAMERIC, SET-UNPROTECT and BRIGHT-DETECT. On VARN the third switch becomes SET-NUMERIC,
// taken from the field's own numeric attribute.
TEST_F(SetStatement, AMapVariableSetsTheCursorAndTheSwitchesOfItsEntryInTheInternalMap) {
    struct Case {
        const char* label;
        std::string statement;
        // The entire body of PAYPROC, so a surplus line fails a case just as a missing one does.
        Lines wanted;
    };
    // AUTOSKIP and PROTECT decide the numeric switch themselves, whatever the field says: AUTOSKIP
    // makes VAR1 numeric, PROTECT makes VARN alphameric. FULL replaces the NO-ASTERISK-FILL line
    // that the other words bring with them. Words of several groups come out in a fixed order, not
    // as written: WHITE, FULL, AUTOSKIP, DEFINED yields fill, defined, attributes, then colour.
    // CURSOR moves name and occurrence ahead of the fill switch; without a subscript the
    // occurrence is a plain 1 on a single line.
    const Case cases[] = {
        {"BRIGHT on a field without the numeric attribute", set(quoted("VAR1"), {"BRIGHT"}),
         kNoFill + attributes({"SET-UNMODIFIED", "SET-ALPHAMERIC", "SET-UNPROTECT", "BRIGHT-DETECT"})},
        {"BRIGHT on a field with the numeric attribute", set(quoted("VARN"), {"BRIGHT"}),
         attributeSwitch("NO-ASTERISK-FILL", "VARN OF QYZIMAP-MAPA") +
             attributes({"SET-UNMODIFIED", "SET-NUMERIC", "SET-UNPROTECT", "BRIGHT-DETECT"}, "VARN OF QYZIMAP-MAPA")},
        {"AUTOSKIP", set(quoted("VAR1"), {"AUTOSKIP"}),
         kNoFill + attributes({"SET-UNMODIFIED", "SET-NUMERIC", "SET-PROTECT", "DISP-NOT-DETECT"})},
        {"PROTECT", set(quoted("VARN"), {"PROTECT"}),
         attributeSwitch("NO-ASTERISK-FILL", "VARN OF QYZIMAP-MAPA") +
             attributes({"SET-UNMODIFIED", "SET-ALPHAMERIC", "SET-PROTECT", "DISP-NOT-DETECT"}, "VARN OF QYZIMAP-MAPA")},
        {"NORMAL alone", set(quoted("VAR1"), {"NORMAL"}),
         kNoFill + attributes({"SET-UNMODIFIED", "SET-ALPHAMERIC", "SET-UNPROTECT", "DISP-NOT-DETECT"})},
        {"MODIFIED alone", set(quoted("VAR1"), {"MODIFIED"}),
         kNoFill + attributes({"SET-MODIFIED", "SET-ALPHAMERIC", "SET-UNPROTECT", "DISP-NOT-DETECT"})},
        {"DARK", set(quoted("VAR1"), {"DARK"}),
         kNoFill + attributes({"SET-UNMODIFIED", "SET-ALPHAMERIC", "SET-UNPROTECT", "DARK-NOT-DETECT"})},
        {"FULL", set(quoted("VAR1"), {"FULL"}), switches({"ASTERISK-FILL", "OUTPUT-SELECTED"})},
        {"DEFINED", set(quoted("VAR1"), {"DEFINED"}),
         kNoFill + switches({"SET-DEFINED", "SET-DEFINED-XATTR", "ATTR-ALL-RESET", "XATTR-ALL-RESET", "MDT-DEFAULT"})},
        {"NOHILITE", set(quoted("VAR1"), {"NOHILITE"}), kNoFill + switches({"USE-XATTR", "NO-HILITE"})},
        {"RED then BLUE: the later colour", set(quoted("VAR1"), {"RED", "BLUE"}), kNoFill + switches({"USE-XATTR", "BLUE"})},
        {"a colour and a highlight", set(quoted("VAR1"), {"RVIDEO", "PINK"}),
         kNoFill + switches({"USE-XATTR", "PINK", "RVIDEO"})},
        {"every group at once, the protection before the colour", set(quoted("VAR1"), {"WHITE", "FULL", "AUTOSKIP", "DEFINED"}),
         switches({"ASTERISK-FILL", "OUTPUT-SELECTED", "SET-DEFINED", "SET-DEFINED-XATTR", "ATTR-ALL-RESET",
                   "XATTR-ALL-RESET", "MDT-DEFAULT"}) +
             attributes({"SET-UNMODIFIED", "SET-NUMERIC", "SET-PROTECT", "DISP-NOT-DETECT", "USE-XATTR", "WHITE"})},
        {"an occurrence named by its subscript", set(R"({"subscript": ["VAR1", 2]})", {"USCORE"}),
         switches({"NO-ASTERISK-FILL", "USE-XATTR", "USCORE"}, "VAR1 OF QYZIMAP-MAPA(2)")},
        {"CURSOR without a subscript: the first occurrence", set(quoted("VARN"), {"CURSOR"}),
         Lines{verb("MOVE \"VARN\""), clause("TO QYZMAP-CURSOR-OUT-NAME OF MAPA"),
               verb("MOVE 1 TO QYZMAP-CURSOR-OUT-OCC OF MAPA")} +
             attributeSwitch("NO-ASTERISK-FILL", "VARN OF QYZIMAP-MAPA")},
        {"CURSOR with a subscript", set(R"({"subscript": ["VAR1", 2]})", {"CURSOR"}),
         Lines{verb("MOVE \"VAR1\""), clause("TO QYZMAP-CURSOR-OUT-NAME OF MAPA"), verb("MOVE 2"),
               clause("TO QYZMAP-CURSOR-OUT-OCC OF MAPA")} +
             attributeSwitch("NO-ASTERISK-FILL", "VAR1 OF QYZIMAP-MAPA(2)")},
    };
    // The label goes into the trace because a mismatch of two line lists does not tell which state
    // word produced them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(body(onMonitor(c.statement)), c.wanted);
    }
}

// A definition cannot name a variable whose name holds a quote, so the statement is built from
// its tree and resolved by hand to a stand-in variable of that name.
class SetStatementWriter : public StatementWriterRun {};

// Only the cursor lines are looked for, so the other lines the writer adds for this statement are
// left to the test above.
TEST_F(SetStatementWriter, TheCursorNameIsALiteralWithItsQuotesDoubled) {
    const std::uint32_t tree = nodes_.node(kSetTree, {nodes_.token("Q\"T", 1), nodes_.token("CURSOR", 1), 1, 1});
    startRun(addControl());
    // The variable keeps the address of its map, and both references are used after further
    // symbols are added, so the container must not move its elements.
    StandInSymbol& map = symbols_.emplace_back(SymMap, "MAPA");
    StandInSymbol& variable = symbols_.emplace_back(SymMapVariable, "Q\"T", &map);
    Gex_SetStatement set(tree, true);
    // Takes the place of the name lookup and has to be done before generate(), which needs the
    // symbol for the variable's name and for the map in OF MAPA.
    set.operand.symbol = &variable;
    set.generate(appl(), nullptr, block_.get());
    // In a COBOL literal delimited by quotes an inner quote is written twice, so the name Q"T must
    // appear as "Q""T". Written once, it would end the literal after the Q.
    EXPECT_TRUE(containsBlock(lines(), {verb("MOVE \"Q\"\"T\""), clause("TO QYZMAP-CURSOR-OUT-NAME OF MAPA")}));
}

// PAGE and ALARM merely set flags, while CLEAR and EMPTY each call the run-time services. In both
// groups the order of the output is fixed and does not follow the order of the words.
TEST_F(SetStatement, AMapSetsItsFlagsAndAsksForItsClearOrEmptyRequest) {
    // Each request is complete in itself, with its own function code, call and termination test.
    // With CLEAR and EMPTY together the block appears twice, so a termination asked for by the
    // first call is acted on before the second is made.
    const auto request = [](const std::string& state) {
        return Lines{verb("MOVE QYZRTS-SET-MAP-" + state + " TO QYZMSR-FUNCTION-ID"),
                     verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(42, "QYZMSR-REQUEST-BLOCK"),
                     at(42, "QYZMP-MAPA"), verb("IF QYZRTS-TERMINATE"), clause("GO TO QYZTERMINATE"), verb("END-IF")};
    };
    struct Case {
        const char* label;
        std::vector<std::string> words;
        Lines wanted;
    };
    const Case cases[] = {
        {"PAGE before ALARM whatever their order", {"ALARM", "PAGE"},
         {verb("SET QYZMSR-SET-PAGE TO TRUE"), verb("SET QYZMAP-ALARM-SET OF MAPA TO TRUE")}},
        {"CLEAR", {"CLEAR"}, request("CLEAR")},
        {"EMPTY with CLEAR: the clear request first", {"EMPTY", "CLEAR"}, request("CLEAR") + request("EMPTY")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(body(onMonitor(set(quoted("MAPA"), c.words))), c.wanted);
    }
}

// Unlike a terminal map, a print map gets a switch in the request block and a call of the program
// named in QYZAPP-MSP-PROGRAM. The targets differ in the arguments: the batch one passes request
// block and map, the midrange one puts the control block before them.
TEST_F(SetStatement, APrintMapIsClearedOrEmptiedByTheMappingServicesProgram) {
    // The process SHOW displays the print map, so that the program holds its mapping services.
    const std::string show =
        R"(, {"process": {"name": "SHOW", "procOption": "DISPLAY", "procObjectName": "PRTMAP", "text": "", "statements": []}})";
    const std::string printFile = R"(, "files": [{"name": "QYZPRINT", "fileType": "BSEQ", "systemName": "QYZPRINT"}])";
    // The same three lines close the call on both targets, so they are kept once and added to each
    // expected list.
    const Lines terminate = {verb("IF QYZRTS-TERMINATE"), clause("GO TO QYZTERMINATE"), verb("END-IF")};
    struct Case {
        const char* label;
        std::string target;
        std::string word;
        Lines wanted;
    };
    const Case cases[] = {
        {"EMPTY on a batch target", "HXABATCH", "EMPTY",
         Lines{verb("SET QYZMSR-SET-EMPTY TO TRUE"), verb("CALL QYZAPP-MSP-PROGRAM USING QYZMSR-REQUEST-BLOCK"),
               at(42, "QYZMP-PRTMAP"), verb("END-CALL")} + terminate},
        {"CLEAR on the midrange target, the control block first", "RXMDS", "CLEAR",
         Lines{verb("SET QYZMSR-SET-CLEAR TO TRUE"), verb("CALL QYZAPP-MSP-PROGRAM USING QYZRTS-CONTROL-BLOCK"),
               at(42, "QYZMSR-REQUEST-BLOCK"), at(42, "QYZMP-PRTMAP"), verb("END-CALL")} + terminate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // SHOW is performed after the SET so that the print map is really displayed by the
        // program; that is why each expected body ends with PERFORM SHOW.
        const Program p{.target = c.target, .statements = set(quoted("PRTMAP"), {c.word}) + ", " + perform("SHOW", 2),
                        .application = kMapGroupName, .members = kMapMembers + show, .control = printFile};
        EXPECT_EQ(body(p), (c.wanted + Lines{verb("PERFORM SHOW")}));
    }
}

// Two effects are checked per case: the lines written, and the marks left on the record by the
// analysis. They need not go together, since a serial record is marked for its scan although no
// line is written for it.
TEST_F(SetStatement, ARecordIsEmptiedOrMarkedForItsScan) {
    // CUSTREC, an indexed record of CUSTFILE, scanned by the process CUSTSCAN; PAYREC in
    // working storage; SERREC, a serial record of SERFILE, scanned by SERSCAN.
    const std::string members =
        R"(, {"record": {"name": "CUSTREC", "recordType": "INDEXED", "fileName": "CUSTFILE", "keyItemName": "CUSTKEY",)"
        R"( "items": [{"name": "CUSTKEY", "level": 3, "bytes": 8, "dataType": "NUM"}, {"name": "CUSTDATA", "level": 3, "bytes": 40, "dataType": "CHA"}]}})"
        R"(, {"record": {"name": "SERREC", "recordType": "SERIAL", "fileName": "SERFILE",)"
        R"( "items": [{"name": "SERDATA", "level": 3, "bytes": 40, "dataType": "CHA"}]}})"
        R"(, {"process": {"name": "CUSTSCAN", "procOption": "SCAN", "procObjectName": "CUSTREC", "text": "", "statements": []}})"
        R"(, {"process": {"name": "SERSCAN", "procOption": "SCAN", "procObjectName": "SERREC", "text": "", "statements": []}})";
    const std::string files = R"(, "files": [{"name": "CUSTFILE", "fileType": "KIDX", "systemName": "CUST.DATA"},)"
                              R"( {"name": "SERFILE", "fileType": "BSEQ", "systemName": "SER.DATA"}])";
    // Both scan processes are performed in every case, even for PAYREC, so the tail of the
    // expected body is the same throughout.
    const std::string scans = ", " + perform("CUSTSCAN", 2) + ", " + perform("SERSCAN", 3);
    struct Case {
        const char* label;
        std::string record;
        std::string word;
        Lines wanted;
        // Expected values of the record's two marks. Each case states both, so a word that sets
        // the wrong mark is caught as well as one that sets none.
        bool setEmpty;
        bool setScan;
    };
    const Case cases[] = {
        {"EMPTY on working storage", "PAYREC", "EMPTY", {verb("PERFORM QYZSETEMP-PAYREC")}, true, false},
        {"SCAN on an indexed record names its file", "CUSTREC", "SCAN", {verb("SET QYZFILE-CUSTFILE-SCAN-SW-ON TO TRUE")},
         false, true},
        {"SCAN on a serial record writes nothing", "SERREC", "SCAN", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Program p{.statements = set(quoted(c.record), {c.word}) + scans, .members = members, .control = files};
        EXPECT_EQ(body(p), (c.wanted + Lines{verb("PERFORM CUSTSCAN"), verb("PERFORM SERSCAN")}));
        // Runs the same program a second time, because body() returns text alone and the marks can
        // be read only from the model during a run.
        afterAnalysis(p, [&] {
            const Gex_Record* record = Gex_Record::find(AString(c.record.c_str()));
            // Leaves just the lambda, not the test; the failure is recorded and the null record is
            // not dereferenced.
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->usedInSetEmpty != 0, c.setEmpty);
            EXPECT_EQ(record->usedInSetScan != 0, c.setScan);
        });
    }
}

// In SQL a negative indicator variable means null, hence the MOVE -1 to the item's entry in
// QYZSQL-CUST-I. The item itself is then cleared with a value that suits its type: CHEX gets
// LOW-VALUES, CNAME gets SPACES and the packed CNO gets ZERO.
TEST_F(SetStatement, NullSetsTheIndicatorAndClearsTheItemByItsType) {
    const std::string sqlRecord =
        R"(, {"record": {"name": "CUST", "recordType": "SQLROW", "sqlTables": [{"name": "CUSTOMERS"}], "items": [)"
        R"({"name": "CHEX", "level": 3, "bytes": 4, "dataType": "HEX", "sqlColumn": {"code": 453, "name": "C_HEX"}},)"
        R"( {"name": "CNAME", "level": 3, "bytes": 30, "dataType": "CHA", "sqlColumn": {"code": 453, "name": "C_NAME"}},)"
        R"( {"name": "CGRAPH", "level": 3, "bytes": 20, "dataType": "DBCS", "sqlColumn": {"code": 469, "name": "C_G"}},)"
        R"( {"name": "CMIX", "level": 3, "bytes": 20, "dataType": "MIX", "sqlColumn": {"code": 453, "name": "C_MIX"}},)"
        R"( {"name": "CNO", "level": 3, "bytes": 5, "dataType": "PACK", "sqlColumn": {"code": 485, "name": "C_NO"}}]}})";
    const std::string control = R"(, "charSqlHostVar": ":", "decimalPoint": ".", "thousandMark": ",", "currencySign": "$")";
    struct Case {
        std::string item;
        std::string value;
    };
    const Case cases[] = {
        {"CHEX", "LOW-VALUES"}, {"CNAME", "SPACES"}, {"CGRAPH", "SPACES"}, {"CMIX", "ZERO"}, {"CNO", "ZERO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Listing CUST among the additional members makes the record part of the application, so
        // that the statement can name an item without its qualifier.
        const Program p{.statements = set(quoted(c.item), {"NULL"}),
                        .application = R"(, "additionalMembers": [{"name": "CUST"}])",
                        .members = sqlRecord,
                        .control = control};
        EXPECT_EQ(body(p), (Lines{verb("MOVE -1 TO " + c.item + " OF QYZSQL-CUST-I"),
                                 verb("MOVE " + c.value + " TO " + c.item + " OF CUST")}));
    }
}

// Two units refuse different things: ZQNPSSET an unknown state word, ZQNPGSET a valid word on an
// object that cannot take it. The bad words have several lengths, and TAN is as long as RED, so a
// match on length alone would let it through.
TEST_F(SetStatement, AWordOutsideTheStateWordsOrAnObjectOfAnotherKindEndsTheRun) {
    struct Case {
        const char* label;
        std::string statement;
        std::string unit;
        std::string text;
    };
    const Case cases[] = {
        {"a word of four letters", set(quoted("VAR1"), {"REDX"}), "ZQNPSSET", "Invalid Set operand"},
        {"a word of three letters other than RED", set(quoted("VAR1"), {"TAN"}), "ZQNPSSET", "Invalid Set operand"},
        {"a word of two letters", set(quoted("VAR1"), {"NO"}), "ZQNPSSET", "Invalid Set operand"},
        {"a word of nine letters", set(quoted("VAR1"), {"UNDERLINE"}), "ZQNPSSET", "Invalid Set operand"},
        {"an item of working storage made null", set(quoted("PAYTEN"), {"NULL"}), "ZQNPGSET",
         "Invalid target type for SET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Program p = onMonitor(c.statement);
        // PAYREC is added for all cases, though only the last one, with PAYTEN, has an operand
        // other than VAR1. It is appended to the group name set by onMonitor(), which must stay in
        // place.
        p.application += R"(, "additionalMembers": [{"name": "PAYREC"}])";
        endsWith(p, c.unit, c.text);
    }
}
