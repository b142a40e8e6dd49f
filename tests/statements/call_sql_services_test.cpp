// The CALLs of the SQL connect and of the data conversion: the connect's forms by target, the
// values the database reports and the split of its reported name, the conversion's direction,
// table and descriptor by what it converts, and the arguments neither can do without. Each case
// generates the application PAYROLL whose main process PAYPROC holds the CALL and reads its program.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/statements/call_run.h"
#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

using program_sections::kMapGroupMember;
using program_sections::mapMember;

namespace {
using namespace call_run;

const std::string kUser = item("PAYREC", "PAYTEN");
const std::string kPassword = item("PAYREC", "PAYTWENTY");
const std::string kServer = item("PAYREC", "PAYTHREE");
const std::string kProduct = item("BIGREC", "BIGITEM");
const std::string kLevel = item("LONGREC", "LONGITEM");
// The same three items as COBOL operands: the constants above go into the CALL, these into the
// lines expected from it.
const std::string a1 = "PAYTEN OF PAYREC";
const std::string a2 = "PAYTWENTY OF PAYREC";
const std::string a3 = "PAYTHREE OF PAYREC";

const Lines kNaming = {verb("MOVE \"PAYPROC\" TO QYZRTS-PRC-NAME"), verb("MOVE 1 TO QYZRTS-PRC-NUM")};
const Lines kTerminateTest = {verb("IF QYZRTS-TERMINATE"), clause("GO TO QYZTERMINATE"), verb("END-IF")};

// The connect is chosen at run time by which names are blank. User and server blank gives the
// plain CONNECT, server alone blank connects by user and password, user alone blank connects to
// the server, and with neither blank all three are passed. The password is moved but not tested.
// One error routine after the outer END-IF serves all four branches.
const Lines kThreeForms = {
    verb("IF " + a3 + " = SPACES AND"),
    at(15, a1 + " = SPACES"),
    clause("EXEC SQL CONNECT"),
    clause("END-EXEC"),
    verb("ELSE"),
    clause("IF " + a3 + " = SPACES"),
    at(16, "MOVE " + a1 + " TO QYZSQL-USERID"),
    at(16, "MOVE " + a2 + " TO QYZSQL-PASSWORD"),
    // A line longer than the program's margin continues on the next, as every such line does.
    verb("EXEC SQL CONNECT :QYZSQL-USERID IDENTIFIED BY"),
    at(13, ":QYZSQL-PASSWORD"),
    at(16, "END-EXEC"),
    clause("ELSE"),
    at(16, "IF " + a1 + " = SPACES"),
    at(18, "MOVE " + a3 + " TO QYZSQL-SERVERNAME"),
    at(18, "EXEC SQL CONNECT TO :QYZSQL-SERVERNAME"),
    at(18, "END-EXEC"),
    at(16, "ELSE"),
    at(18, "MOVE " + a1 + " TO QYZSQL-USERID"),
    at(18, "MOVE " + a2 + " TO QYZSQL-PASSWORD"),
    at(18, "MOVE " + a3 + " TO QYZSQL-SERVERNAME"),
    verb("EXEC SQL CONNECT :QYZSQL-USERID IDENTIFIED BY"),
    at(13, ":QYZSQL-PASSWORD"),
    at(23, "TO :QYZSQL-SERVERNAME"),
    at(18, "END-EXEC"),
    at(16, "END-IF"),
    clause("END-IF"),
    verb("END-IF"),
    verb("PERFORM QYZSQL-ERROR-ROUTINE"),
};
// Holds the blank-server branch alone and leaves its IF open, so what is added to it must bring
// the ELSE and the END-IF.
const Lines kDefaultAndReset = {
    verb("IF " + a3 + " = SPACES"), clause("EXEC SQL CONNECT"), clause("END-EXEC"),
};
// Takes up the ELSE of the open IF and opens a second one, so two END-IFs are due after it.
const Lines kReset = {
    verb("ELSE"), clause("IF " + a3 + " = \"RESET\""), at(16, "EXEC SQL CONNECT RESET"), at(16, "END-EXEC"),
};
// The server name alone decides here. The user and password are passed to the CALL but appear in
// none of these lines.
const Lines kServerOnJrw = kDefaultAndReset + kReset + Lines{
    clause("ELSE"),
    at(16, "MOVE " + a3 + " TO QYZSQL-SERVERNAME"),
    at(16, "EXEC SQL CONNECT TO :QYZSQL-SERVERNAME"),
    at(16, "END-EXEC"),
    clause("END-IF"),
    verb("END-IF"),
    verb("PERFORM QYZSQL-ERROR-ROUTINE"),
};
// The error routine stands after each SQL CONNECT inside its branch, not once at the end, because
// a named database goes through a request to UXRRSVCS. That path copies QYZSQLCA to SQLCA and sets
// the status to 0 itself.
const Lines kStartDatabase = kDefaultAndReset + Lines{clause("PERFORM QYZSQL-ERROR-ROUTINE")} + kReset + Lines{
    at(16, "PERFORM QYZSQL-ERROR-ROUTINE"),
    clause("END-IF"),
    clause("MOVE " + a3 + " TO QYZRTS-SQL-SDB"),
    clause("MOVE QYZRTS-START-DBM TO QYZRTS-SVCS-NUM"),
    clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
    at(37, "QYZRTS-REQUEST-BLOCK"),
    clause("MOVE QYZSQLCA TO SQLCA"),
    clause("MOVE 0 TO QYZRTS-SQLERR-STATUS"),
    verb("END-IF"),
};
// The receivers are the fourth and fifth arguments. Both moves depend on a zero status, so a
// failed connect leaves the caller's items as they were.
const Lines kProductLevel = {
    verb("IF QYZRTS-SQLERR-STATUS = ZERO"),
    clause("MOVE QYZSQRPP TO BIGITEM OF BIGREC"),
    clause("MOVE QYZSQRVM TO LONGITEM OF LONGREC"),
    verb("END-IF"),
};
// With user and server both blank, the names come from the reported text, where a HIGH-VALUE ends
// the user name. SEARCH starts at the current index, hence the SET to 1. For a user name of 5
// characters the separator is found at 6, subtracting 1 gives the length 5, and adding 2 gives 7,
// the first position after the separator. If the caller gave either name, his items stay and just
// the switch is set.
const Lines kNameSplit = {
    verb("IF QYZRTS-SQLERR-STATUS = ZERO"),
    at(13, "IF " + a3 + " = SPACES AND"),
    at(16, a1 + " = SPACES"),
    clause("SET QYZSQSUB TO 1"),
    clause("SEARCH QYZSQRET VARYING QYZSQSUB WHEN QYZSQRET(QYZSQSUB)"),
    at(17, "IS EQUAL TO HIGH-VALUE"),
    at(15, "SET QYZSQL-USRLEN TO QYZSQSUB"),
    at(15, "SUBTRACT 1 FROM QYZSQL-USRLEN"),
    at(15, "MOVE QYZSQRRM(1:QYZSQL-USRLEN) TO " + a1),
    clause("END-SEARCH"),
    clause("ADD 2 TO QYZSQL-USRLEN"),
    clause("COMPUTE QYZSQL-DBNLEN = QYZSQRRL - QYZSQL-USRLEN"),
    clause("MOVE QYZSQRRM(QYZSQL-USRLEN: QYZSQL-DBNLEN) TO"),
    at(18, a3),
    at(13, "ELSE"),
    clause("MOVE \"Y\" TO QYZRTS-SQL-CONNECT-SW"),
    at(13, "END-IF"),
    verb("END-IF"),
};

// A record whose length lies in another record's item, and that item's record.
const std::string kVarRecords =
    R"(, {"record": {"name": "VARREC", "recordType": "WORKSTOR", "varLengthItemName": "LENREC.VARLEN", "items": [)"
    R"({"name": "VARTEXT", "level": 3, "bytes": 40, "dataType": "CHA"}]}})"
    R"(, {"record": {"name": "LENREC", "recordType": "WORKSTOR", "items": [)"
    R"({"name": "VARLEN", "level": 3, "bytes": 4, "dataType": "BIN"}]}})"
    R"(, {"record": {"name": "OWNREC", "recordType": "WORKSTOR", "varLengthItemName": "OWNLEN", "items": [)"
    R"({"name": "OWNLEN", "level": 3, "bytes": 4, "dataType": "BIN"},)"
    R"({"name": "OWNTEXT", "level": 3, "bytes": 40, "dataType": "CHA"}]}})";

class CallSqlServices : public ::testing::Test {
protected:
    static Program onTarget(const std::string& target, const std::string& statements, const std::string& members = "",
                            const std::string& application = "") {
        // The application type follows from the target: these three monitors take MAIN, every
        // other name MAINBATCH. A test that uses another monitor must add it here.
        const bool monitor = target == "HXATXMR" || target == "DKWTXMR" || target == "HXBTXMR";
        return {.target = target, .appType = monitor ? "MAIN" : "MAINBATCH", .statements = statements,
                .application = application, .members = members};
    }
    // The program, checked whole, and by the compiler where the target is a batch one.
    Lines program(const Program& p) { return checkedProgram(run_, p); }
    // GoogleTest builds a new fixture for each test, so the cases looped over in one test share
    // this run, but separate tests do not.
    ApplWriterRun run_;
};
}  // namespace

TEST_F(CallSqlServices, TheConnectTakesTheFormsOfTheTarget) {
    struct Case {
        const char* label;
        std::string target;
        std::vector<std::string> arguments;
        std::vector<std::string> options;
        Lines block;
        bool productLevel;  // the reported product and level are taken
    };
    const std::vector<std::string> three = {kUser, kPassword, kServer};
    const std::vector<std::string> five = {kUser, kPassword, kServer, kProduct, kLevel};
    const Lines command = {verb("MOVE \"CONNECT \" TO QYZRTS-SQL-COMMAND")};
    // Each block begins at the naming lines, so it fixes the order of the parts too: REPLY puts
    // its MOVE ZEROS between the command and the connect.
    const Case cases[] = {
        {"three forms and the name split on HXBTXMR", "HXBTXMR", five, {},
         kNaming + command + kThreeForms + kProductLevel + kNameSplit, true},
        {"three forms on ZVBATCH, with REPLY", "ZVBATCH", three, {quoted("REPLY")},
         kNaming + command + Lines{verb("MOVE ZEROS TO QYZRT8")} + kThreeForms + kNameSplit, false},
        {"the server in the ELSE branch on JRW", "JRW", five, {}, kNaming + command + kServerOnJrw + kProductLevel, true},
        {"four arguments take neither product nor level", "HXABATCH",
         {kUser, kPassword, kServer, kProduct}, {}, kNaming + command + kServerOnJrw, false},
        {"the start-database request on DKWTXMR", "DKWTXMR", three, {}, kNaming + command + kStartDatabase, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = program(onTarget(c.target, call("QYZCONCT", c.arguments, c.options)));
        EXPECT_TRUE(containsBlock(lines, c.block));
        // The IF alone would prove nothing, because the name split opens with the same line. On
        // ZVBATCH it is written although no product is taken, so the MOVE after it is matched as
        // well.
        EXPECT_EQ(containsBlock(lines, {verb("IF QYZRTS-SQLERR-STATUS = ZERO"), clause("MOVE QYZSQRPP TO BIGITEM OF BIGREC")}),
                  c.productLevel);
        // The name is split only where the connect has three forms.
        EXPECT_EQ(containsBlock(lines, {clause("SET QYZSQSUB TO 1")}), c.target == "HXBTXMR" || c.target == "ZVBATCH");
    }
}

TEST_F(CallSqlServices, TheConversionNamesItsDirectionTableAndDescriptor) {
    struct Case {
        const char* label;
        std::vector<std::string> arguments;
        Lines block;  // from the service number to the terminate test
    };
    const Lines number = {verb("MOVE QYZRTS-CONVERT TO QYZRTS-CVT-SVCS-NUM")};
    // This lambda hides call_run::call in the rest of the test: a plain call builds expected COBOL
    // lines, while the CALL under test needs the qualified name.
    const auto call = [](const std::string& descriptor, const std::string& data) {
        return Lines{verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(34, "QYZRTS-CVT-REQUEST-BLOCK"),
                     at(34, descriptor), at(34, data)} +
               kTerminateTest;
    };
    // The first case shows the defaults, remote to local and an asterisk for the table. Quoting
    // matters in the arguments: "'L'" is a literal, whereas quoted("QYZCONVT") names a data item
    // that is moved by its name.
    const Case cases[] = {
        {"a record back from the remote side with any table", {quoted("PAYREC")},
         number + Lines{verb("SET QYZRTS-CVT-REMOTE-TO-LOCAL TO TRUE"), verb("MOVE \"*\" TO QYZRTS-CVT-TABLE-NAME")} +
             call("QYZBDESC-PAYREC", "PAYREC")},
        {"the literal R is the way back", {quoted("PAYREC"), "\"'R'\""},
         number + Lines{verb("SET QYZRTS-CVT-REMOTE-TO-LOCAL TO TRUE"), verb("MOVE \"*\" TO QYZRTS-CVT-TABLE-NAME")}},
        {"the literal L is the way out, with the run's table", {quoted("PAYREC"), "\"'L'\"", quoted("QYZCONVT")},
         number + Lines{verb("SET QYZRTS-CVT-LOCAL-TO-REMOTE TO TRUE"), verb("MOVE QYZCONVT TO QYZRTS-CVT-TABLE-NAME")}},
        {"an item has the descriptor of its number", {kUser},
         number + Lines{verb("SET QYZRTS-CVT-REMOTE-TO-LOCAL TO TRUE"), verb("MOVE \"*\" TO QYZRTS-CVT-TABLE-NAME")} +
             call("QYZBDESC-1", "PAYTEN OF PAYREC")},
        {"a record whose length another record holds hands the length on and takes it back", {quoted("VARREC")},
         Lines{verb("MOVE VARLEN OF LENREC TO QYZCNV-VARREC-LL")} + call("QYZBDESC-VARREC", "VARREC") +
             Lines{verb("MOVE QYZCNV-VARREC-LL TO VARLEN OF LENREC")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = program(onTarget("HXABATCH", call_run::call("QYZCONV", c.arguments), kVarRecords));
        // Checked apart from the case's block, since the VARREC block starts at the move of the
        // length and would not show the request number.
        EXPECT_TRUE(containsBlock(lines, kNaming + number)) << "the request names its place first";
        EXPECT_TRUE(containsBlock(lines, c.block));
    }
    // A table named by a literal is moved from the literal's data item, which the program declares.
    const Lines literal =
        program(onTarget("HXABATCH", call_run::call("QYZCONV", {quoted("PAYREC"), "\"'L'\"", "\"'CONVTAB'\""})));
    // The rest of the item's name after QYZLIT- is left open, so the line is matched by its
    // beginning and its end.
    const auto tableMove = std::find_if(literal.begin(), literal.end(), [](const std::string& line) {
        return line.rfind(verb("MOVE QYZLIT-"), 0) == 0 && line.ends_with(" TO QYZRTS-CVT-TABLE-NAME");
    });
    EXPECT_NE(tableMove, literal.end());
    // A record that holds its own length converts it with the rest.
    const Lines own = program(onTarget("HXABATCH", call_run::call("QYZCONV", {quoted("OWNREC")}), kVarRecords));
    // OWNLEN is one of the record's own items, so it travels inside the converted data. The call
    // is checked first because a missing MOVE would also hold for a program without any
    // conversion.
    EXPECT_TRUE(containsBlock(own, call("QYZBDESC-OWNREC", "OWNREC")));
    EXPECT_FALSE(containsBlock(own, {verb("MOVE OWNLEN OF OWNREC TO QYZCNV-OWNREC-LL")}));
}

TEST_F(CallSqlServices, AMapIsConvertedInItsCallArea) {
    const std::string mapGroup =
        std::string(", ") + kMapGroupMember + ", " +
        mapMember("MAPA", R"([{"row": 2, "column": 12, "length": 6, "variable": {"name": "FIELD1"}}])");
    const Program p = onTarget("HXABATCH", call("QYZCONV", {quoted("MAPA")}), mapGroup, R"(, "mapGroupName": "PAYGRP")");
    const Lines lines = program(p);
    // FIELD1 is copied to the call area before the request number is set, so the service works on
    // the copy. The copy back comes after the terminate test, so a run that ends there leaves the
    // map unchanged.
    EXPECT_TRUE(containsBlock(lines, kNaming + Lines{verb("MOVE FIELD1 OF QYZMP-MAPA"), clause("TO FIELD1 OF QYZAE-MAPA"),
                                                     verb("MOVE QYZRTS-CONVERT TO QYZRTS-CVT-SVCS-NUM")}));
    // Back without marking the fields for output.
    EXPECT_TRUE(containsBlock(lines, kTerminateTest + Lines{verb("MOVE FIELD1 OF QYZAE-MAPA"), clause("TO FIELD1 OF QYZMP-MAPA")}));
}

TEST_F(CallSqlServices, AConnectWithoutItsServerEndsTheRun) {
    const Program p = onTarget("HXABATCH", call("QYZCONCT", {kUser, kPassword}));
    run_.taskRun().skipReaderChecks();  // the reader refuses the call first
    const std::string messages = run_.severeMessages(membersOf(p), [](Task_GenAppl&) {}, optionsOf(p));
    // The identifier and the text are sought separately, which leaves open what stands between
    // them. Parameters count from 1, so after two arguments the server is number 3.
    EXPECT_NE(messages.find("ZQNPGCAL"), std::string::npos) << messages;
    EXPECT_NE(messages.find("Missing CALL QYZCONCT parameter 3"), std::string::npos) << messages;
}
