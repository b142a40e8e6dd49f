// Host variables of SQL clauses: how a reference is cut and resolved, which host variables get
// standins and indicator standins, and the names they go by in COBOL and in SQL text.
#include "sql/sql_host_var.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/processes.h"
#include "model/records.h"
#include "sql/sql_cursor.h"
#include "sql/sql_standin.h"
#include "tests/sql/sql_run.h"

using namespace sql_run;

namespace {
// Runs the analysis of PAYROLL with the processes, then `check`.
void analysed(const std::string& processes, const char* first, const ApplRunOptions& options,
              const std::function<void()>& check) {
    // The run is local to this call, so a test that loops over cases starts a new one for each
    // case.
    ApplWriterRun run;
    // The analysis meets clauses the reader refuses (a parenthesis that pairs with none).
    run.taskRun().skipReaderChecks();
    // `check` reads the results through lookups such as hostVars and processNamed, so it is called
    // from inside the run and not after it. An ASSERT that fails in `check` leaves only that
    // lambda; the lines after `analysed` still execute.
    run.lines(members(processes, first), [&](Task_GenAppl&) { check(); }, options);
}

// A host variable without subscript has a null pointer here and yields "", so a table of expected
// texts can cover both cases. A subscript that is an item comes out qualified, as in "IDX OF WS".
std::string subscriptOf(const SqlHostVar& variable) {
    return variable.subscript != nullptr ? variable.subscript->genFullName().str() : "";
}
}  // namespace

// The result tells what was found: 0 without a name, 1 for a name alone, 2 for a name with a
// complete subscript. It is no count of the filled outputs, since "(IDX)" gives 0 and still fills
// the subscript.
TEST(SqlHostVarReference, IsCutIntoNameAndSubscript) {
    struct Case {
        const char* reference;
        int result;
        const char* name;
        const char* subscript;
    };
    // A subscript counts only when its parenthesis is closed: "AMOUNT(3)" gives 2 and "3", while
    // "AMOUNT(IDX" gives 1 and an empty subscript.
    const Case cases[] = {
        {"AMOUNT", 1, "AMOUNT", ""},     {"AMOUNT(3)", 2, "AMOUNT", "3"},   {"AMOUNT(IDX)", 2, "AMOUNT", "IDX"},
        {"AMOUNT(", 1, "AMOUNT", ""},    {"AMOUNT(IDX", 1, "AMOUNT", ""},  {"(IDX)", 0, "", "IDX"},
        {"", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        // Both strings are declared inside the loop, so no case sees what an earlier one left in
        // them.
        AString name, subscript;
        EXPECT_EQ(SqlHostVar::splitReference(c.reference, name, subscript), c.result);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(subscript, c.subscript);
    }
}

TEST(SqlHostVarReference, ResolvesTheItemAndItsSubscript) {
    // The tokenizer ends a reference at a comma or a blank, so AMOUNT( and AMOUNT(IDX keep no
    // closing parenthesis; an array without subscript means its first occurrence.
    const std::string clauses =
        R"([{"type": "STATEMENT", "text": "SELECT :AMOUNT, :AMOUNT(3), :AMOUNT(IDX), :AMOUNT(, :AMOUNT(IDX FROM T WHERE :ARR = 0"}])";
    analysed(process("REFS", "SQLEXEC", clauses, false), "REFS", options("HXABATCH"), [] {
        const std::vector<const SqlHostVar*> variables = hostVars("REFS");
        ASSERT_EQ(variables.size(), 6u);
        // One entry for each reference, in text order. Entries 3 and 4 are the unclosed
        // parentheses, whose subscripts are dropped; the last is the "1" supplied for ARR, which
        // the text writes without a subscript.
        const char* subscripts[] = {"", "3", "IDX OF WS", "", "", "1"};
        for (std::size_t i = 0; i < variables.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(variables[i]->symbol->gexName(), i < 5 ? "AMOUNT" : "ARR");
            EXPECT_EQ(subscriptOf(*variables[i]), subscripts[i]);
            // Numbers start at 1 and follow the order of the references in the text, so repeated
            // uses of AMOUNT each get their own.
            EXPECT_EQ(variables[i]->number, i + 1);
        }
        // The subscript follows the whole qualified name, and an item used as subscript is
        // qualified itself. The supplied subscript 1 appears here just like a written one.
        EXPECT_EQ(variables[5]->hostItemName(), "ARR OF WS(1)");
        EXPECT_EQ(variables[2]->hostItemName(), "AMOUNT OF WS(IDX OF WS)");
    });
}

// The three cases fail at successive steps: no name before the parenthesis (where splitReference
// gives 0), a name that is no item, and a good item whose subscript is no item.
TEST(SqlHostVarReference, AReferenceWithoutNameOrItemEndsTheRun) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"SELECT :(IDX) FROM T", "Invalid host variable string"},
        {"SELECT :NOSUCH FROM T", "Could not find item \"NOSUCH\" in host variable constructor"},
        {"SELECT :AMOUNT(NOSUB) FROM T", "Could not find subscript item \"NOSUB\" in host variable constructor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ApplWriterRun run;
        run.taskRun().skipReaderChecks();  // the reader refuses an item no definition has first
        const std::string clauses = std::string(R"([{"type": "STATEMENT", "text": ")") + c.text + R"("}])";
        // The callback is empty because the outcome is read after the run, from its severe flag
        // and its messages. That is why this test keeps its own run and does not go through
        // `analysed`.
        run.run(members(process("BAD", "SQLEXEC", clauses, false), "BAD"), [](Task_GenAppl&) {}, options("HXABATCH"));
        const std::string messages = run.taskRun().messages().raw();
        EXPECT_TRUE(run.taskRun().severe());
        EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
        EXPECT_NE(messages.find("ZQNMBSQL"), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    }
}

TEST(SqlStandins, TakeTheShapeOfTheItemAndNumberTheirInstancesPerProcess) {
    // Subscripted references always get a standin. Two of one shape in P1 share a standin with
    // instances 1 and 2; P2 starts again at 1.
    const std::string p1 = process("P1", "SQLEXEC", R"json([{"type": "STATEMENT", "text": "SET :A(1) = :B(1)"}])json", false);
    const std::string p2 = process("P2", "SQLEXEC", R"([{"type": "STATEMENT", "text": "SET :B(1) = 0"}])", false);
    analysed(p1 + p2, "P1", options("HXABATCH"), [] {
        const std::vector<const SqlHostVar*> first = hostVars("P1");
        const std::vector<const SqlHostVar*> second = hostVars("P2");
        ASSERT_EQ(first.size(), 2u);
        ASSERT_EQ(second.size(), 1u);
        // The last part of the name is the instance and the parts before it are the shape. A and B
        // are different items of one shape, so their names differ only in the final 1 and 2.
        EXPECT_EQ(first[0]->cobolName(), "QYZSQLTMP-CHA-10-0-0-1");
        EXPECT_EQ(first[1]->cobolName(), "QYZSQLTMP-CHA-10-0-0-2");
        EXPECT_EQ(first[1]->sqlName(), ":QYZSQLTMP-CHA-10-0-0-2");
        EXPECT_EQ(second[0]->cobolName(), "QYZSQLTMP-CHA-10-0-0-1");
        // These are pointers, so the two processes share one standin object and do not merely have
        // equal names.
        EXPECT_EQ(first[0]->standin, second[0]->standin);
        // The maximum is taken over the processes, not their sum: P1 uses two instances and P2
        // one, which gives 2 and not 3.
        EXPECT_EQ(first[0]->standin->maxUseCount, 2u);
        EXPECT_EQ(StandinSqlHostVar::list().count, 1);
    });
}

TEST(SqlStandins, LongCharacterAndDoubleByteStandinsAreVaryingWhereTheTargetTakesThemSo) {
    struct Case {
        const char* target;
        const char* vendor;
        bool varying;
    };
    // The target alone does not decide: DKWTXMR appears twice, varying with VND and not with MF.
    const Case cases[] = {
        {"HXBBATCH", "VND", true}, {"HXBTXMR", "VND", true},  {"ZVDTL", "MF", true},     {"ZVBATCH", "MF", true},
        {"DKWTXMR", "VND", true},  {"DKWTXMR", "MF", false}, {"HXABATCH", "VND", false}, {"RXMDS", "VND", false},
    };
    // The three items sit around the limit: 255 characters can be varying, 254 stay fixed on every
    // target listed, and LONGG covers double-byte data. The json delimiter is needed again because
    // of the closing `(1)`.
    const std::string clauses = R"json([{"type": "STATEMENT", "text": "SET :LONGV(1) = :SHORTV(1) || :LONGG(1)"}])json";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.vendor);
        analysed(process("P1", "SQLEXEC", clauses, false), "P1",
                 options(c.target, ".", std::string(R"(, "cobolVendor": ")") + c.vendor + "\""), [&] {
                     const std::vector<const SqlHostVar*> variables = hostVars("P1");
                     ASSERT_EQ(variables.size(), 3u);
                     // On a varying target the COBOL name addresses the data part, as in
                     // "QYZSQL-VAR-DATA OF QYZSQLTMP-CHA-255-0-0-1"; otherwise the prefix is
                     // empty. Each of the three has instance 1 because their shapes differ.
                     const std::string varData = c.varying ? "QYZSQL-VAR-DATA OF " : "";
                     EXPECT_EQ(variables[0]->cobolName(), varData + "QYZSQLTMP-CHA-255-0-0-1");
                     EXPECT_EQ(variables[1]->cobolName(), "QYZSQLTMP-CHA-254-0-0-1");
                     EXPECT_EQ(variables[2]->cobolName(), varData + "QYZSQLTMP-DBCS-256-0-0-1");
                     // The SQL text never names the data part.
                     EXPECT_EQ(variables[0]->sqlName(), ":QYZSQLTMP-CHA-255-0-0-1");
                 });
    }
}

TEST(SqlStandins, WhichHostVariablesGetOne) {
    struct Case {
        const char* label;
        const char* target;
        const char* type;
        const char* reference;
        const char* cobolName;
    };
    // The cases work in pairs. A gets a standin on HXABATCH only with a subscript, but on HXBBATCH
    // without one too; AMOUNT and PRICE differ by the even flag. CNO keeps its place in the
    // record's host view even on HXBBATCH. Names are compared exactly, including the two blanks
    // after OF.
    const Case cases[] = {
        {"a plain item", "HXABATCH", "STATEMENT", ":A", "A OF WS"},
        {"a subscript", "HXABATCH", "STATEMENT", ":A(1)", "QYZSQLTMP-CHA-10-0-0-1"},
        {"an even packed value in the statement text", "HXABATCH", "STATEMENT", ":AMOUNT", "QYZSQLTMP-PACK-3-2-1-1"},
        {"a packed value without the even flag", "HXABATCH", "STATEMENT", ":PRICE", "PRICE OF WS"},
        {"any item on HXBBATCH", "HXBBATCH", "STATEMENT", ":A", "QYZSQLTMP-CHA-10-0-0-1"},
        {"an SQL row item on HXBBATCH", "HXBBATCH", "STATEMENT", ":CNO", "CNO OF  QYZSQL-CUST-H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string clauses =
            std::string(R"([{"type": ")") + c.type + R"(", "text": "SET X = )" + c.reference + "\"}]";
        analysed(process("P1", "SQLEXEC", clauses), "P1", options(c.target), [&] {
            ASSERT_EQ(hostVars("P1").size(), 1u);
            EXPECT_EQ(hostVars("P1")[0]->cobolName(), c.cobolName);
        });
    }
}

TEST(SqlIndicators, IntoHostVariablesOfOtherItemsGetIndicatorStandins) {
    const std::string clauses = R"([{"type": "SELECT", "text": "CNO, CNAME, CNO"}, {"type": "INTO", "text": ":A, :B, :CNO"},
        {"type": "FROM", "text": "CUSTOMERS"}])";
    analysed(process("INQ", "INQUIRY", clauses, true, R"(, "sqlOptions": {"hasSqlSingleRow": true})"), "INQ",
             options("HXABATCH"), [] {
                 // The SELECT and FROM texts hold plain names without a colon, so all three host
                 // variables come from the INTO clause.
                 const std::vector<const SqlHostVar*> variables = hostVars("INQ");
                 ASSERT_EQ(variables.size(), 3u);
                 // Indicator standins are numbered by instance like the others: A and B share the
                 // shape BIN-2-0-0 and take 1 and 2.
                 EXPECT_EQ(variables[0]->indicatorSqlName(SqlClauseInto), ":QYZSQLTMP-BIN-2-0-0-1");
                 EXPECT_EQ(variables[1]->indicatorSqlName(SqlClauseInto), ":QYZSQLTMP-BIN-2-0-0-2");
                 EXPECT_EQ(variables[1]->indicatorCobolName(), "QYZSQLTMP-BIN-2-0-0-2");
                 // An SQL row item has its indicator in the record's indicator view.
                 EXPECT_EQ(variables[2]->indicatorStandin, nullptr);
                 // SQL text joins view and item with a dot, while the COBOL name of the same
                 // indicator uses OF.
                 EXPECT_EQ(variables[2]->indicatorSqlName(SqlClauseInto), ":QYZSQL-CUST-I.CNO");
                 EXPECT_EQ(variables[2]->indicatorCobolName(), "CNO OF QYZSQL-CUST-I");
                 // The indicator of an INTO host variable is named only in the INTO clause.
                 EXPECT_EQ(variables[0]->indicatorSqlName(SqlClauseSelect), "");
             });
}

TEST(SqlIndicators, OnTheHxbAndZvTargetsAnSqlRowItemHasItsIndicatorByPositionAndNoneInAWhere) {
    const std::string clauses = R"([{"type": "SELECT", "text": "CNAME"}, {"type": "INTO", "text": ":CNAME"},
        {"type": "FROM", "text": "CUSTOMERS"}, {"type": "WHERE", "text": "WHERE CUST_NAME = :CNAME"}])";
    analysed(process("INQ", "INQUIRY", clauses, true, R"(, "sqlOptions": {"hasSqlSingleRow": true})"), "INQ",
             options("ZVBATCH"), [] {
                 const std::vector<const SqlHostVar*> variables = hostVars("INQ");
                 ASSERT_EQ(variables.size(), 2u);
                 // CNAME's indicator is named by the number 2, where HXABATCH would name the item
                 // within the view, as the test above shows for CNO.
                 EXPECT_EQ(variables[0]->indicatorSqlName(SqlClauseInto), ":QYZSQL-CUST-I-2");
                 EXPECT_EQ(variables[0]->indicatorCobolName(), "QYZSQL-CUST-I-2");
                 EXPECT_TRUE(variables[1]->inWhere);
                 // Only the indicator is missing in the WHERE clause; the host variable itself
                 // still has its name in the host view.
                 EXPECT_EQ(variables[1]->indicatorSqlName(SqlClauseWhere), "");
                 EXPECT_EQ(variables[1]->sqlName(), ":QYZSQL-CUST-H.CNAME");
             });
}

// The same item stands in both clauses, so the flag must come from where the reference stands and
// not from the item alone.
TEST(SqlHostVarTableName, IsTheHostVariableThatNamesTheRecordsTableOutsideAnInto) {
    const std::string clauses = R"([{"type": "SELECT", "text": "CNO"}, {"type": "INTO", "text": ":TABNAME"},
        {"type": "FROM", "text": ":TABNAME"}])";
    analysed(process("INQ", "INQUIRY", clauses, true, R"(, "sqlOptions": {"hasSqlSingleRow": true})"), "INQ",
             options("HXABATCH"), [] {
                 const std::vector<const SqlHostVar*> variables = hostVars("INQ");
                 ASSERT_EQ(variables.size(), 2u);
                 EXPECT_FALSE(variables[0]->isTableNameVar);
                 EXPECT_TRUE(variables[1]->isTableNameVar);
                 // What the analysis finds in single host variables is also recorded on the
                 // process, and the application is marked as requiring PREPARE.
                 EXPECT_TRUE(processNamed("INQ").hasHostVarTableName);
                 EXPECT_TRUE(processNamed("INQ").hasHostVarColName);  // the INTO host variable
                 EXPECT_TRUE(Gex_Appl::find("PAYROLL")->requiresSQLPREPARE);
             });
}

TEST(SqlCursorsOfTheAnalysis, TheSecondCursorOfTheFirstRowRecordIsNumberedTwo) {
    const std::string clauses = R"([{"type": "SELECT", "text": "CNO"}, {"type": "FROM", "text": "CUSTOMERS"}])";
    analysed(process("CUR1", "SETINQ", clauses) + process("CUR2", "SETUPD", clauses), "CUR1", options("HXABATCH"), [] {
        // Here the analysis makes the cursors itself, without a call of makeFor in the test. The
        // process owns its cursor, and the pointer is checked before use because it is null when
        // none was made.
        const SqlCursor* second = processNamed("CUR2").sqlCursor.get();
        ASSERT_NE(second, nullptr);
        // The name holds the record's row number and then the cursor's number, three digits each:
        // 001 for the first row record and 002 for CUR2, since CUR1 on the same record took 001.
        EXPECT_EQ(second->Name(Gex_Appl::find("PAYROLL")), "QYZ001002PAYROLL");
        EXPECT_TRUE(Gex_Appl::find("PAYROLL")->hasSQLCursors);
    });
}
