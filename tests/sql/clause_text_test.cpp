// The text of a clause of a process's SQL statement as one line of code, and the keyword that
// leads each clause type in a statement template.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/processes.h"
#include "services/program_lines.h"
#include "tests/sql/sql_run.h"
#include "tests/support/code_columns.h"

using namespace sql_run;

namespace {
// The lines the clause of that type of P1 writes at column 14.
Lines clauseLines(const std::string& clauses, Enum_SqlClauseType type, const std::string& target = "HXABATCH") {
    ApplWriterRun run;
    return run.lines(members(process("P1", "INQUIRY", clauses, true, R"(, "sqlOptions": {"hasSqlSingleRow": true})"), "P1"),
                     [&](Task_GenAppl&) {
                         const IndentScope indent = IndentScope::absolute(14);
                         processNamed("P1").genSqlStaticClause(type);
                     },
                     options(target));
}
}  // namespace

namespace {
// The words of a clause written over several lines: the one logical line is continued where it
// is longer than the line.
std::vector<std::string> wordsOf(const Lines& lines) {
    std::vector<std::string> words;
    for (const std::string& line : lines) {
        std::istringstream text(line.size() > 7 ? line.substr(7) : std::string());
        for (std::string word; text >> word;) words.push_back(word);
    }
    return words;
}
}  // namespace

TEST(SqlClauseText, HostVariablesOfAnInListAreWrittenWithoutIndicators) {
    // X and Y inside the IN list without indicators, Z with its indicator.
    const std::string clauses = R"([{"type": "WHERE", "text": "WHERE A IN (:CNO, :CNAME) AND B = :CGRAPH"}])";
    const Lines lines = clauseLines(clauses, SqlClauseWhere);
    ASSERT_FALSE(lines.empty());
    // Longer than a line, the clause moves to area B and is continued after its last blank
    // within column 72.
    EXPECT_EQ(lines[0], at(12, "WHERE A IN  (:QYZSQL-CUST-H.CNO , :QYZSQL-CUST-H.CNAME ) AND"));
    EXPECT_EQ(wordsOf(lines), (std::vector<std::string>{"WHERE", "A", "IN", "(:QYZSQL-CUST-H.CNO", ",",
                                                        ":QYZSQL-CUST-H.CNAME", ")", "AND", "B", "=",
                                                        ":QYZSQL-CUST-H.CGRAPH:QYZSQL-CUST-I.CGRAPH"}));
}

TEST(SqlClauseText, ALikeOperandHasNoIndicatorAndTheNextHostVariableHasItsOwnAgain) {
    const std::string clauses = R"([{"type": "WHERE", "text": "WHERE A LIKE :CNAME AND :CNO = 1"}])";
    EXPECT_EQ(wordsOf(clauseLines(clauses, SqlClauseWhere)),
              (std::vector<std::string>{"WHERE", "A", "LIKE", ":QYZLIKE-VARS.QYZLIKE-1", "AND",
                                        ":QYZSQL-CUST-H.CNO:QYZSQL-CUST-I.CNO", "=", "1"}));
}

TEST(SqlClauseText, AnInsertWritesItsTargetThenItsColumnList) {
    const std::string both = R"json([{"type": "INSERT INTO", "text": "CUSTOMERS"}, {"type": "COLUMNS", "text": "(CUST_NO)"},
        {"type": "VALUES", "text": "(:CNO)"}])json";
    EXPECT_EQ(clauseLines(both, SqlClauseInsertInto), (Lines{at(14, "CUSTOMERS "), at(14, " (CUST_NO ) ")}));
    const std::string targetOnly = R"([{"type": "INSERT INTO", "text": "CUSTOMERS"}])";
    EXPECT_EQ(clauseLines(targetOnly, SqlClauseInsertInto), Lines{at(14, "CUSTOMERS ")});
}

// ORDLINE, an SQL row record whose item has a name of 30 bytes: its host variable and indicator
// together are longer than the 61 columns from 12 to 72.
TEST(SqlClauseText, AHostVariableAndIndicatorLongerThanALineAreWrittenWithTheKeywordBetween) {
    const std::string item(30, 'D');
    const std::string clauses = R"([{"type": "WHERE", "text": "WHERE ORD_DATE = :)" + item + R"("}])";
    const std::string own = R"(
  {"record": {"name": "ORDLINE", "recordType": "SQLROW", "sqlTables": [{"name": "ORDERS"}],
              "items": [{"name": ")" + item + R"(", "level": 3, "bytes": 5, "dataType": "NUM", "sqlColumn": {"code": 484, "name": "ORD_DATE"}}]}},
  {"process": {"name": "P1", "procOption": "INQUIRY", "procObjectName": "ORDLINE", "text": "OPTION;",
               "statements": [{"processOption": {"line": 1}}], "sqlClauses": )" + clauses +
                            R"(, "sqlOptions": {"hasSqlSingleRow": true}}},)";
    const std::string variable = ":QYZSQL-ORDLINE-H." + item;
    for (const auto& [target, indicator] : {std::pair<std::string, std::string>{"HXABATCH", ":QYZSQL-ORDLINE-I." + item},
                                            {"HXBBATCH", ":QYZSQL-ORDLINE-I-1"}}) {
        SCOPED_TRACE(target);
        ApplWriterRun run;
        const Lines lines = run.lines(members(own, "P1"),
                                      [&](Task_GenAppl&) {
                                          const IndentScope indent = IndentScope::absolute(14);
                                          processNamed("P1").genSqlStaticClause(SqlClauseWhere);
                                      },
                                      options(target));
        if (target == "HXABATCH") {
            // The clause moves to area B and breaks at its last blank within column 72 each time:
            // the variable and the keyword fill the second line, the indicator goes on the third.
            EXPECT_EQ(lines, (Lines{at(12, "WHERE ORD_DATE ="), at(12, variable + " INDICATOR"), at(13, indicator)}));
        } else {
            // HXBBATCH writes no indicator in a WHERE clause: the variable alone fits.
            EXPECT_EQ(lines, (Lines{at(12, "WHERE ORD_DATE ="), at(13, variable)}));
        }
    }
}

TEST(SqlClauseText, AClauseWithoutTokensOrAMissingClauseWritesNothing) {
    EXPECT_EQ(clauseLines(R"([{"type": "WHERE", "text": "; all comment"}])", SqlClauseWhere), Lines{});
    EXPECT_EQ(clauseLines(R"([{"type": "SELECT", "text": "CNO"}])", SqlClauseWhere), Lines{});
}

TEST(SqlClauseKeyword, LeadsTheClausesThatHaveOne) {
    const char* keywords[] = {"SELECT ", "INTO ", "SET ", "", "", "", "FOR UPDATE OF ", "VALUES ",
                              "",        "FROM ", "UPDATE ", "DELETE FROM ", "", "INSERT INTO ", "", ""};
    ApplWriterRun run;
    run.lines(members(process("P1", "SQLEXEC", R"([{"type": "STATEMENT", "text": "X"}])"), "P1"),
              [&](Task_GenAppl&) {
                  for (unsigned type = 0; type < 16; ++type) {
                      SCOPED_TRACE(type);
                      EXPECT_EQ(processNamed("P1").sqlClauseKeyword(static_cast<Enum_SqlClauseType>(type)), keywords[type]);
                  }
              },
              options("HXABATCH"));
}

TEST(SqlClauseKeyword, AnUndefinedTypeEndsTheRun) {
    ApplWriterRun run;
    const std::string messages = run.severeMessages(
        members(process("P1", "SQLEXEC", R"([{"type": "STATEMENT", "text": "X"}])"), "P1"),
        [](Task_GenAppl&) { processNamed("P1").sqlClauseKeyword(static_cast<Enum_SqlClauseType>(16)); }, options("HXABATCH"));
    EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
    EXPECT_NE(messages.find("ZQNSQCLS"), std::string::npos) << messages;
    EXPECT_NE(messages.find("Undefined clause type encountered"), std::string::npos) << messages;
}
