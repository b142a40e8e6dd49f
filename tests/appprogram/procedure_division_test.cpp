// The first lines of the procedure division: the header with the USING list of a called
// program, and the SQL cursor declarations of the HXB and ZV targets.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/processes.h"
#include "model/records.h"
#include "platform/astring.h"
#include "services/module.h"
#include "sql/sql_cursor.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace {
using Prepare = std::function<void(Task_GenAppl&)>;

// PAYROLL of that type with its call parameters, beside the members given.
std::string payroll(const std::string& appType, const std::string& callParameters, const std::string& more = "",
                    const std::string& applicationFields = "") {
    return R"([
  {"record": {"name": "PARMWS", "recordType": "WORKSTOR", "items": [{"name": "AMT", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
  {"record": {"name": "REC1", "recordType": "WORKSTOR", "items": [{"name": "CNT", "level": 3, "bytes": 3, "dataType": "NUM"}]}},
  {"item": {"name": "ITEM1", "bytes": 5, "dataType": "NUM"}},
  {"process": {"name": "THISPROC", "procOption": "EXECUTE", "text": "", "statements": []}},)" +
           more + R"(
  {"application": {"name": "PAYROLL", "appType": ")" +
           appType + R"(", "workStorName": "PARMWS", "mainProcesses": [{"name": "THISPROC"}], "callParameters": )" +
           callParameters + applicationFields + "}}\n]";
}

// A PSB of two PCBs, for the PSB and PCB parameters.
const std::string kPsb = R"(
  {"psb": {"name": "PSB1", "entries": [{"pcbType": "TP"}, {"pcbType": "DB", "dbName": "DB1", "segment": "SEG1"}]}},)";

// A PSB whose second PCB is a terminal one, the express PCB of a message program on QDBVS.
const std::string kPsbWithExpressPcb = R"(
  {"psb": {"name": "PSB1", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"},
                                       {"pcbType": "DB", "dbName": "DB1", "segment": "SEG1"}]}},)";

const std::string kOneItem = R"([{"kind": "ITEM", "name": "ITEM1"}])";

const std::string kHeader = at(8, "PROCEDURE DIVISION.");
const std::string kUsing = at(8, "PROCEDURE DIVISION USING");
const std::string kMainRtsParm = at(8, "PROCEDURE DIVISION USING QYZMAIN-RTS-PARM.");

class ProcedureDivision : public ::testing::Test {
protected:
    Lines written(const std::string& members, const std::string& target, const Prepare& prepare = {},
                  const std::string& controlFields = "") {
        ApplRunOptions options;
        options.target = target;
        options.controlFields = controlFields;
        return run_.lines(
            members,
            [&](Task_GenAppl& task) {
                if (prepare) prepare(task);
                task.genProcedureDivision();
            },
            options);
    }

    ApplWriterRun run_;
};
}  // namespace

// ---- the header

TEST_F(ProcedureDivision, TheHeaderTakesItsFormFromProgramKindTargetAndParameterForm) {
    struct Case {
        const char* label;
        const char* target;
        const char* appType;
        std::string callParameters;
        std::string controlFields;
        Lines wanted;
    };
    const std::string pay2 = R"(, "callLinks": [{"callName": "PAY*", "parmForm": 2}])";
    const std::string pay3 = R"(, "callLinks": [{"callName": "PAYROLL", "parmForm": 3}])";
    const std::string pay4 = R"(, "callLinks": [{"callName": "PAYROLL", "parmForm": 4}])";
    const std::string pay1 = R"(, "callLinks": [{"callName": "PAYROLL", "parmForm": 1}])";
    const std::string others = R"(, "callLinks": [{"callName": "PAYX*", "parmForm": 2}])";
    const std::string function = R"(, "functions": [{"name": "PAYROLL"}])";
    const Lines usingItem = {kUsing, at(20, "ITEM1.")};
    const Case cases[] = {
        {"a main program", "HXABATCH", "MAIN", kOneItem, "", {kHeader}},
        {"a main batch program on HXBBATCH", "HXBBATCH", "MAINBATCH", "[]", "", {kHeader}},
        {"a main program on RXMDS", "RXMDS", "MAIN", "[]", "", {kMainRtsParm}},
        {"a main batch program on RXMDS", "RXMDS", "MAINBATCH", "[]", "", {kMainRtsParm}},
        {"called, default link form 4", "HXABATCH", "CALLED", kOneItem, "", usingItem},
        {"called batch, default link form 4", "ZVBATCH", "CALLEDBATCH", kOneItem, "", usingItem},
        {"called on RXMDS, default form 4", "RXMDS", "CALLED", kOneItem, "", usingItem},
        {"called on HXATXMR, default form 3", "HXATXMR", "CALLED", kOneItem, "", {kHeader}},
        {"called on DKWTXMR, default form 3", "DKWTXMR", "CALLED", kOneItem, "", {kHeader}},
        {"called on HXBTXMR, default form 3", "HXBTXMR", "CALLED", kOneItem, "", {kHeader}},
        {"called, only another program's link", "HXABATCH", "CALLED", kOneItem, others, usingItem},
        {"called, a function of the Control record on HXATXMR", "HXATXMR", "CALLED", kOneItem, function, usingItem},
        {"called, link form 2", "HXATXMR", "CALLED", kOneItem, pay2, {kHeader}},
        {"called on RXMDS, link form 2", "RXMDS", "CALLED", kOneItem, pay2, {kHeader}},
        {"called on RXMDS, link form 3", "RXMDS", "CALLEDBATCH", kOneItem, pay3, {kHeader}},
        {"called on HXATXMR, link form 4", "HXATXMR", "CALLED", kOneItem, pay4, usingItem},
        {"called, link form 1", "HXABATCH", "CALLED", kOneItem, pay1, usingItem},
        {"called without parameters", "HXABATCH", "CALLED", "[]", "", {kHeader}},
        {"called batch on RXMDS without parameters", "RXMDS", "CALLEDBATCH", "[]", "", {kHeader}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(written(payroll(c.appType, c.callParameters), c.target, {}, c.controlFields), c.wanted);
    }
}

TEST_F(ProcedureDivision, EachParameterKindIsReceivedUnderItsLevel01Name) {
    const std::string maps = R"(
  {"mapGroup": {"name": "PAYGRP", "areas": [{"rows": 24, "cols": 80, "startRow": 1, "startCol": 1, "device": "6812-2"}]}},
  {"map": {"name": "MAP1", "group": "PAYGRP", "headerByte": 1, "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
           "devices": ["6812-2"], "fields": []}},)";
    const std::string parameters =
        R"([{"kind": "RECORD", "name": "REC1"}, {"kind": "MAP", "name": "MAP1"}, {"kind": "ITEM", "name": "QYZDLPSB"},
            {"kind": "ITEM", "name": "ITEM1"}])";
    const Lines wanted = {kUsing, at(20, "QYZRCD-REC1-GP,"), at(20, "QYZAE-MAP1,"), at(20, "QYZPSB-CONTROL,"),
                          at(20, "ITEM1.")};
    EXPECT_EQ(written(payroll("CALLED", parameters, maps + kPsb, R"(, "mapGroupName": "PAYGRP", "psbName": "PSB1")"),
                      "HXABATCH"),
              wanted);
}

TEST_F(ProcedureDivision, APcbParameterIsReceivedUnderItsPcbMask) {
    // QYZDLPCB(2) stands for the second PCB of the PSB: the analysis names it QYZPCB-2.
    const std::string parameters = R"json([{"kind": "ITEM", "name": "ITEM1"}, {"kind": "ITEM", "name": "QYZDLPCB(2)"}])json";
    const Lines wanted = {kUsing, at(20, "ITEM1,"), at(20, "QYZPCB-2.")};
    EXPECT_EQ(written(payroll("CALLED", parameters, kPsb, R"(, "psbName": "PSB1")"), "HXABATCH"), wanted);
}

TEST_F(ProcedureDivision, AParameterWithoutItsSymbolEndsTheRunWithMessage62NamingIt) {
    ApplRunOptions options;
    const std::string messages = run_.severeMessages(
        payroll("CALLED", kOneItem),
        [](Task_GenAppl& task) {
            // An entry the analysis never saw has no symbol.
            task.pAppl->callParms.addAsLast(new CallParmEntry(CallParmEntry::kItem, "ORPHAN"));
            task.genProcedureDivision();
        },
        options);
    EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
    EXPECT_NE(messages.find("ORPHAN"), std::string::npos) << messages;
}

// ---- the cursor declarations

namespace {
// Two SQL row records and a process on each, and one on the working-storage record; the
// hierarchical manager's targets ask for a PSB. INQA is the second process defined, after
// THISPROC: process number 2. In the process list (by name) INQB, of ORDREC, lies between INQA
// and UPDC, both of CUSTREC. An SQL process that opens a cursor needs its statement; INQB and
// UPDC, and INQA unless a test gives it an option and clauses, are CLOSE processes, which need
// none, so that a test can make their cursors by hand in the order it wants.
std::string withCursorProcesses(const std::string& inqaOption = "CLOSE", bool withPsb = false,
                                const std::string& inqaFields = "") {
    return payroll("MAIN", "[]", (withPsb ? kPsbWithExpressPcb : "") + R"(
  {"process": {"name": "INQA", "procOption": ")" + inqaOption + R"(", "procObjectName": "CUSTREC", "text": "", "statements": [])" +
                                      inqaFields + R"(}},
  {"process": {"name": "INQB", "procOption": "CLOSE", "procObjectName": "ORDREC", "text": "", "statements": []}},
  {"process": {"name": "UPDC", "procOption": "CLOSE", "procObjectName": "CUSTREC", "text": "", "statements": []}},
  {"process": {"name": "WSINQ", "procOption": "INQUIRY", "procObjectName": "PARMWS", "text": "", "statements": []}},
  {"record": {"name": "CUSTREC", "recordType": "SQLROW", "items": [{"name": "CNO", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
  {"record": {"name": "ORDREC", "recordType": "SQLROW", "items": [{"name": "ONO", "level": 3, "bytes": 5, "dataType": "NUM"}]}},)",
                   withPsb ? R"(, "psbName": "PSB1")" : "");
}

Gex_Process& process(const char* name) {
    Gex_Process* found = Gex_Process::find(name);
    if (found == nullptr) throw std::runtime_error(std::string("no process ") + name);
    return *found;
}

// One clause of each type that a declaration may ask for (the clause of type 4 on a SETINQ alone:
// the reader refuses it where the statement would leave it out); each text names its clause, so
// that the lines of a declaration show which clauses it wrote and in which order.
std::string inqaClauses(const std::string& option) {
    const std::string ordered = option == "SETINQ" ? R"({"type": 4, "text": "ORDER BY CNO"}, )" : "";
    return R"(, "sqlClauses": [
    {"type": "SELECT", "text": "CNO"}, {"type": "FROM", "text": "CUSTOMERS"},
    {"type": "WHERE", "text": "WHERE CNO > 0"}, )" +
           ordered + R"({"type": "FOR UPDATE OF", "text": "CNAME"}])";
}

// A clause line ends in the blank that follows each of its words.
const Lines kSelect = {at(16, "FOR"), at(16, "SELECT"), at(18, "CNO "), at(16, "FROM"), at(18, "CUSTOMERS "),
                       at(18, "WHERE CNO > 0 ")};
const Lines kOrderBy = {at(18, "ORDER BY CNO ")};
const Lines kForUpdate = {at(16, "FOR UPDATE OF"), at(18, "CNAME ")};

const std::string kCursor1 = "QYZ001001PAYROLL";
}  // namespace

TEST_F(ProcedureDivision, ACursorIsDeclaredStaticallyOrForItsPreparedStatement) {
    struct Case {
        const char* label;
        const char* option;
        Prepare flags;
        std::string controlFields;
        Lines declaration;  // after EXEC SQL and the DECLARE line, before END-EXEC.
    };
    const Prepare none = [](Task_GenAppl&) {};
    const Case cases[] = {
        {"static SETINQ", "SETINQ", none, "", kSelect + kOrderBy},
        {"static SETINQ with hold", "SETINQ", [](Task_GenAppl&) { process("INQA").hasSqlWithHold = true; }, "",
         Lines{at(15, "WITH HOLD")} + kSelect + kOrderBy},
        {"static UPDATE", "UPDATE", none, "", kSelect + kForUpdate},
        {"static SETUPD", "SETUPD", none, "", kSelect + kForUpdate},
        {"static SETUPD under ANSI SQL", "SETUPD", none, R"(, "useAnsiSql": true)", kSelect},
        {"static UPDATE under ANSI SQL", "UPDATE", none, R"(, "useAnsiSql": true)", kSelect},
        {"static SETINQ under ANSI SQL", "SETINQ", none, R"(, "useAnsiSql": true)", kSelect + kOrderBy},
        {"dynamic UPDATE", "UPDATE", [](Task_GenAppl&) { process("INQA").buildDynSql = true; }, "",
         {at(12, "FOR QYZSTPAYROLL2")}},
        {"table name in a host variable, with hold", "SETINQ",
         [](Task_GenAppl&) {
             process("INQA").hasHostVarTableName = true;
             process("INQA").hasSqlWithHold = true;
         },
         "", {at(15, "WITH HOLD"), at(12, "FOR QYZSTPAYROLL2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The analysis gives INQA, the only process with an SQL statement, its cursor.
        const Lines lines = written(withCursorProcesses(c.option, false, inqaClauses(c.option)), "HXBBATCH", c.flags,
                                    c.controlFields);
        const Lines wanted =
            Lines{kHeader, at(12, "EXEC SQL"), at(14, "DECLARE " + kCursor1 + " CURSOR")} + c.declaration +
            Lines{at(12, "END-EXEC."), ""};
        EXPECT_EQ(lines, wanted);
    }
    // A cursor for update that names no columns may change them all.
    const std::string withoutColumns = R"(, "sqlClauses": [
        {"type": "SELECT", "text": "CNO"}, {"type": "FROM", "text": "CUSTOMERS"}, {"type": "WHERE", "text": "WHERE CNO > 0"}])";
    const Lines wanted = Lines{kHeader, at(12, "EXEC SQL"), at(14, "DECLARE " + kCursor1 + " CURSOR")} + kSelect +
                         Lines{at(16, "FOR UPDATE"), at(12, "END-EXEC."), ""};
    EXPECT_EQ(written(withCursorProcesses("SETUPD", false, withoutColumns), "HXBBATCH", none, ""), wanted);
}

TEST_F(ProcedureDivision, CursorsFollowTheRecordListFirstAndTheProcessListWithinARecord) {
    // CUSTREC gets row 1 with UPDC's cursor, made first, and INQA's cursor 2; ORDREC gets row 2.
    const Prepare cursors = [](Task_GenAppl&) {
        new SqlCursor(process("UPDC"));
        new SqlCursor(process("INQB"));
        new SqlCursor(process("INQA"));
        new SqlCursor(process("WSINQ"));  // not on an SQL row record: no declaration
    };
    const Lines lines = written(withCursorProcesses(), "ZVBATCH", cursors);
    std::vector<std::string> declared;
    for (const std::string& line : lines)
        if (line.find("DECLARE ") != std::string::npos) declared.push_back(line);
    EXPECT_EQ(declared, (std::vector<std::string>{at(14, "DECLARE QYZ001002PAYROLL CURSOR"),
                                                  at(14, "DECLARE QYZ001001PAYROLL CURSOR"),
                                                  at(14, "DECLARE QYZ002001PAYROLL CURSOR")}));
    // Each declaration is closed before the next begins.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), at(12, "END-EXEC.")), 3);
}

TEST_F(ProcedureDivision, OnlyTheHxbAndZvTargetsDeclareCursorsHere) {
    const Prepare cursor = [](Task_GenAppl&) { new SqlCursor(process("INQA")); };
    for (const char* target : {"HXBBATCH", "HXBTXMR", "ZVDTL", "ZVBATCH"}) {
        SCOPED_TRACE(target);
        const Lines lines = written(withCursorProcesses(), target, cursor);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[2], at(14, "DECLARE " + kCursor1 + " CURSOR"));
    }
    for (const char* target : {"QDBBMP", "QDBVS", "HXATXMR", "HXABATCH", "DKWTXMR", "JRW"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(written(withCursorProcesses("CLOSE", true), target, cursor), Lines{kHeader});
    }
    EXPECT_EQ(written(withCursorProcesses(), "RXMDS", cursor), Lines{kMainRtsParm});
}

TEST_F(ProcedureDivision, ARunWithoutCursorsDeclaresNone) {
    EXPECT_EQ(written(withCursorProcesses(), "HXBBATCH"), Lines{kHeader});
}
