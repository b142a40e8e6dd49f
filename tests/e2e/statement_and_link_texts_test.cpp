// Texts that the programs write into their lines as literals: the Control record's link texts,
// the quoted literals of statements, the targets of transfers and the values of table rows. A
// text its line cannot hold whole (a control character, which a line feed splits and a tab
// widens; a blank or comma where a job statement ends the operand there; more bytes than the
// field that holds it at run time) is refused at its path, naming the field and the character,
// and nothing is written; a text the line holds is written whole.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/definition_cases.h"
#include "tests/support/small_definition.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using small_definition::application;
using small_definition::item;
using small_definition::members;

constexpr int kRefused = 2;
constexpr const char* kGenerated = "Application program APP has been generated.";

json& control(json& d) { return d["tasks"][0]["control"]; }
json& statements(json& d) { return members(d)[1]["process"]["statements"]; }

// APP on the target, its main process P holding the statements, which read and set the item T
// of its working storage W, with the table DEPTS of two character columns.
json run(const char* target, const json& processStatements) {
    const json record = {{"record",
                          {{"name", "W"}, {"recordType", "WORKSTOR"}, {"items", json::array({item("T", 20, "CHA")})}}}};
    const json process = {{"process", {{"name", "P"}, {"procOption", "EXECUTE"}, {"statements", processStatements}}}};
    const json table = {{"table",
                         {{"name", "DEPTS"},
                          {"usedByAppl", true},
                          {"columns", json::array({item("DNO", 3, "CHA"), item("DNAME", 20, "CHA")})},
                          {"rows", json::array({json::array({"100", "Accounting"})})}}}};
    json definition = small_definition::definition(target, json::array(), json::array({record, process, table}),
                                                   json::array({{{"name", "P"}}}));
    application(definition)["workStorName"] = "W";
    return definition;
}

json move(const std::string& source) { return {{"move", {{"source", source}, {"target", "T"}, {"line", 1}}}}; }
json dxfr(const std::string& application) {
    return {{"dxfr", {{"application", application}, {"record", nullptr}, {"line", 2}}}};
}
json xfer(const std::string& transaction) {
    return {{"xfer", {{"transaction", transaction}, {"record", nullptr}, {"map", nullptr}, {"line", 2}}}};
}

// APP on HXATXMR calls PGMA remotely through its call link (location 3: the system locationName)
// and transfers to OTHER, a program that is no 4GL program (its transfer link of linkage 6); its
// file link names a conversion table too.
json linkRun() {
    json definition = run("HXATXMR", json::array({{{"call", {{"name", "PGMA"}, {"arguments", nullptr}, {"line", 1}}}},
                                                  dxfr("OTHER")}));
    application(definition)["appType"] = "MAIN";
    control(definition)["callLinks"] = json::array({{{"callName", "PGMA"},
                                                     {"linkage", 4},
                                                     {"parmForm", 2},
                                                     {"location", 3},
                                                     {"locationName", "LOC1"},
                                                     {"serverId", "SRV1"},
                                                     {"convTableName", "CVTAB"}}});
    control(definition)["dxfrLinks"] =
        json::array({{{"fromApplName", "APP"}, {"toApplName", "OTHER"}, {"linkage", 6}}});
    control(definition)["fileLinks"] = json::array({{{"fileName", "F"}, {"linkage", 4}, {"convTableName", "CVTAB"}}});
    return definition;
}

struct LinkCase {
    const char* what;
    const char* list;
    const char* field;
    std::string value;
    const char* message;
};

const char kConvTable[] = "expected a text without control characters, at most 8 bytes (PIC X(8) QYZCONVT, which holds "
                          "a conversion table's name at run time), found ";
const char kLocation[] = "expected a text without control characters, at most 8 bytes (PIC X(8) QYZLOC, which holds the "
                         "system of a remote call at run time), found ";
const char kServer[] = "expected at most 8 bytes without blanks or control characters (a transaction code, "
                       "TRANSID(\"...\") of the remote call), found ";
const char kTransfer[] = "expected at most 8 bytes without blanks or control characters (a transaction code of the "
                         "run-time's transfer), found ";

const LinkCase kLinkTexts[] = {
    {"a line feed in a location, which would split SYSID(\"LO\" / \"C1\")", "callLinks", "locationName", "LO\nC1",
     kLocation},
    {"a location of 300 characters", "callLinks", "locationName", std::string(300, 'L'), kLocation},
    {"a control character in a server's transaction", "callLinks", "serverId", "SV\x01R", kServer},
    {"a blank in a server's transaction", "callLinks", "serverId", "SV R", kServer},
    {"a tab in a call link's conversion table", "callLinks", "convTableName", "CV\tT", kConvTable},
    {"a call link's conversion table of 9 characters", "callLinks", "convTableName", "CVTABLE12", kConvTable},
    {"a control character in a record-conversion link's conversion table", "crtxLinks", "convTableName", "CV\x1fT",
     kConvTable},
    {"a line feed in a file link's conversion table", "fileLinks", "convTableName", "CV\nT", kConvTable},
    {"a control character in a transfer link's program, which WHEN and CALL would hold raw", "dxfrLinks",
     "toApplName", "OT\x01HER", kTransfer},
    {"a blank in a transfer link's program", "dxfrLinks", "toApplName", "OT HER", kTransfer},
    {"a transfer link's program of 300 characters", "dxfrLinks", "toApplName", std::string(300, 'P'), kTransfer},
};

// The literals of a statement: every control character but the shift codes, which bracket
// double-byte runs, is refused by its byte.
std::vector<int> controlBytes() {
    std::vector<int> bytes;
    for (int byte = 0x01; byte < 0x20; ++byte)
        if (byte != 0x0E && byte != 0x0F) bytes.push_back(byte);
    bytes.push_back(0x7F);
    return bytes;
}

std::string hex(int byte) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

struct Case {
    const char* what;
    const char* target;
    json statement;
    int status;
    std::string message;
};

const std::string kMove = "tasks[1].define.members[1].process.statements[0].move.source: ";
const std::string kDxfr = "tasks[1].define.members[1].process.statements[0].dxfr.application: ";

// The targets of transfers: what returnTransID is, and a program of the main application's run job.
const Case kTransferTargets[] = {
    {"a blank in a transfer's target", "HXATXMR", dxfr("'AP B'"), kRefused,
     kDxfr + "the statement at line 2 of process P transfers to \"AP B\", and the run-time's transfer field takes at "
             "most 8 bytes without blanks or control characters (a transaction code of the run-time's transfer): the "
             "blank at byte 3"},
    {"a target of 9 characters", "HXATXMR", dxfr("APPLICATN"), kRefused,
     kDxfr + "the statement at line 2 of process P transfers to \"APPLICATN\", and the run-time's transfer field takes "
             "at most 8 bytes without blanks or control characters (a transaction code of the run-time's transfer): "
             "9 bytes"},
    {"a lone shift-out in a transfer's target", "HXATXMR", dxfr("'AP\x0eX'"), kRefused,
     kDxfr + "the statement at line 2 of process P gives the quoted literal \"'AP\\u000eX'\", whose shift-out at byte 4 "
             "opens no double-byte characters"},
    {"a control character in a transaction's name", "HXATXMR", xfer("'TR\x01N'"), kRefused,
     "statements[0].xfer.transaction: the statement at line 2 of process P gives the literal \"'TR\\u0001N'\", which "
     "holds the control character X'01' at byte 4"},
    {"a blank and a comma in a target of the run job of HXABATCH", "HXABATCH", dxfr("'AP B,X'"), kRefused,
     kDxfr + "the statement at line 2 of process P transfers to \"AP B,X\""},
    {"a comma in a target of the run job of HXABATCH", "HXABATCH", dxfr("'AP,X'"), kRefused,
     kDxfr + "the statement at line 2 of process P transfers to \"AP,X\", which names the program of the transfer in "
             "the run job of HXABATCH (genExecJcl), //<target> DD DSN=&&LOAD(<target>),DISP=SHR, where it takes "
             "letters, digits, #, @ or $, no digit first: the comma at byte 3, which ends the operand"},
    {"a comma in a transaction of the run job of ZVBATCH", "ZVBATCH", xfer("'TR,N'"), kRefused,
     "statements[0].xfer.transaction: the statement at line 2 of process P transfers to \"TR,N\", which names the "
     "program of the transfer in the run job of ZVBATCH (genExecJcl), ALLOC DD(<target>) DSN(LOAD(<target>)) SHR, "
     "where it takes no blank, comma, apostrophe or character beyond ASCII: the comma at byte 3"},
    {"a target of the run job of HXABATCH", "HXABATCH", dxfr("'APX'"), 0, kGenerated},
    {"the special word QYZAPP as a target", "HXABATCH", dxfr("QYZAPP"), 0, kGenerated},
};

class StatementAndLinkTexts : public ZqngenTest {};

TEST_F(StatementAndLinkTexts, ALinkTextItsLineOrHolderCannotTakeIsRefusedAtItsField) {
    for (const LinkCase& c : kLinkTexts) {
        json definition = linkRun();
        json& list = control(definition)[c.list];
        if (list.is_null()) list = json::array({{{"recordName", "W"}, {"linkage", 4}}});
        list[0][c.field] = c.value;
        const std::string path = std::string("tasks[0].control.") + c.list + "[0]." + c.field + ": ";
        // A long value is shown by its first characters only: the message is matched up to it.
        const std::string shown = c.value.size() > 40 ? "" : json(c.value).dump();
        checkDefinitionCase(dir, definition, kRefused, path + c.message + shown, c.what);
    }
}

// The link texts as the program writes them: the system, the server, the conversion table and
// the program of the transfer, whole between their quotation marks.
TEST_F(StatementAndLinkTexts, LinkTextsStandWholeInTheirLines) {
    json definition = linkRun();
    control(definition)["callLinks"][0]["locationName"] = "LO C1";
    checkDefinitionCase(dir, definition, 0, kGenerated, "the link texts");
    const std::vector<std::string> lines = partLines(dir / "out/APP.CBL", LineTags::Cut);
    for (const char* text : {"SYSID(\"LO C1\")", "TRANSID(\"SRV1\")", "MOVE \"CVTAB\" TO QYZRTS-CVT-TABLE-NAME",
                             "WHEN QYZRTS-DXFR-APPLID = \"OTHER\""})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.find(text) != std::string::npos; }))
            << text;
}

TEST_F(StatementAndLinkTexts, AControlCharacterInAStatementsLiteralIsRefusedByItsByte) {
    for (const int byte : controlBytes()) {
        const std::string literal = std::string("'AB") + static_cast<char>(byte) + "C'";
        // The message shows every control character escaped, DEL too (which JSON leaves as it is).
        std::string text = json(literal).dump();
        if (byte == 0x7F) text.replace(text.find('\x7f'), 1, "\\u007f");
        checkDefinitionCase(dir, run("HXABATCH", json::array({move(literal)})), kRefused,
                            kMove + "the statement at line 1 of process P gives the literal " + text +
                                ", which holds the control character X'" + hex(byte) + "' at byte 4",
                            "the control character X'" + hex(byte) + "' in a literal");
    }
    // Every other character stands as given, the delimiter doubled.
    checkDefinitionCase(dir, run("HXABATCH", json::array({move("'A \"B\" ~C'")})), 0, kGenerated, "a literal");
    const std::vector<std::string> lines = partLines(dir / "out/APP.CBL", LineTags::Cut);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("MOVE \"A \"\"B\"\" ~C\" TO T") != std::string::npos;
    }));
}

TEST_F(StatementAndLinkTexts, ATransfersTargetIsWhatTheTransferFieldAndTheRunJobHold) {
    for (const Case& c : kTransferTargets) {
        json definition = run(c.target, json::array({c.statement}));
        control(definition)["genExecJcl"] = true;
        if (std::string(c.target) == "HXATXMR") application(definition)["appType"] = "MAIN";
        checkDefinitionCase(dir, definition, c.status, c.message, c.what);
    }
    json definition = run("HXABATCH", json::array({dxfr("'APX'")}));
    control(definition)["genExecJcl"] = true;
    EXPECT_TRUE(holdsLine(generatedPart(dir, definition, "APP.JCX"), "//APX DD DSN=&&LOAD(APX),DISP=SHR"));
}

// A row's values: a list's value with a tab is refused as the same row given as a text is, a
// character value with a control character by its byte.
TEST_F(StatementAndLinkTexts, ATableValueItsLiteralCannotHoldIsRefused) {
    const struct {
        const char* what;
        json row;
        std::string message;
    } cases[] = {
        {"a tab inside a value of a list", json::array({"100", "Accou\tnting"}),
         "tasks[1].define.members[2].table.rows[0][1]: row 1 of table DEPTS gives the value \"Accou\\tnting\", which "
         "holds a tab at byte 6"},
        {"the same row as a text", "100\tAccou\tnting",
         "tasks[1].define.members[2].table.rows[0]: row 1 of table DEPTS gives 3 values, and the table has 2 columns"},
        {"a line feed in a character value", json::array({"100", "Accou\nnting"}),
         "tasks[1].define.members[2].table.rows[0]: row 1 of table DEPTS gives the CHA column DNAME the value "
         "\"Accou\\nnting\", which holds the control character X'0A' at byte 6"},
        {"a control character in a character value of a text", "100\tAccou\x01nting",
         "gives the CHA column DNAME the value \"Accou\\u0001nting\", which holds the control character X'01' at byte 6"},
    };
    for (const auto& c : cases) {
        json definition = run("HXABATCH", json::array({move("'A'")}));
        members(definition)[2]["table"]["rows"] = json::array({c.row});
        checkDefinitionCase(dir, definition, kRefused, c.message, c.what);
    }
}
}  // namespace
