// The SQL analysis of an application: clause texts cut into tokens, the WHERE context of host
// variables, LIKE numbers, column references, long literals, and the errors of bad clauses.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/processes.h"
#include "sql/sql_host_var.h"
#include "tests/sql/sql_run.h"

using namespace sql_run;

namespace {
using Tokens = std::vector<std::string>;

// The tokens of the clause of that type of a process P1 on CUST that has it as its only
// clause; `more` adds Control fields.
Tokens tokensOf(const std::string& type, const std::string& text, const std::string& decimalPoint = ".",
                const std::string& more = "") {
    Tokens found;
    ApplWriterRun run;
    // The analysis meets clauses the reader refuses (a parenthesis that pairs with none).
    run.taskRun().skipReaderChecks();
    const std::string clauses = R"([{"type": )" + type + R"(, "text": )" + text + "}]";
    run.lines(members(process("P1", "SQLEXEC", clauses), "P1"),
              [&](Task_GenAppl&) {
                  const SqlClause* clause = processNamed("P1").sqlStatement->clauses.first != nullptr
                                                ? objectOf<SqlClause>(processNamed("P1").sqlStatement->clauses.first)
                                                : nullptr;
                  if (clause != nullptr) found = tokens("P1", clause->type);
              },
              options("HXABATCH", decimalPoint, more));
    return found;
}

// The Japanese table with the lead bytes of IBM943.
const std::string kJapanese =
    R"(, "convTableName": "ZQNCVJPN", "characterSet": {"leadByteRanges": [[129, 159], [224, 252]]})";
const std::string kSO = "\x0E";
const std::string kSI = "\x0F";
// 顧客 in IBM943: the trail byte of 客 is that of "q".
const std::string kCustomer = "\x8C\xDA\x8B\x71";
}  // namespace

TEST(SqlClauseTokens, FollowTheTokenizerRules) {
    struct Case {
        const char* label;
        const char* text;  // JSON text
        Tokens tokens;
        const char* decimalPoint = ".";
    };
    const Case cases[] = {
        {"words are upper-cased, punctuation stands alone", R"("select a+b, c from t")",
         {"SELECT", "A", "+", "B", ",", "C", "FROM", "T"}},
        {"not-sign and caret operators become SQL's", R"("A ~= B AND C ^= D AND E ~< F AND G ^> H")",
         {"A", "<>", "B", "AND", "C", "<>", "D", "AND", "E", ">=", "F", "AND", "G", "<=", "H"}},
        {"comparison operators run together", R"("A<=B")", {"A", "<=", "B"}},
        {"a decimal comma keeps a number together", R"("1,5 A, B")", {"1,5", "A", ",", "B"}, ","},
        {"a thousands comma keeps digits together, a comma before a letter does not", R"("1,500,A")",
         {"1,500", ",", "A"}},
        {"comments run to the end of their line", "\"A /* one\\nB ; two\\n C\"", {"A", "B", "C"}},
        {"a clause of comments alone has no tokens", R"("/* nothing here")", {}},
        {"a subscripted host variable is one token", R"(":AMOUNT(IDX) = 1")", {":AMOUNT", "=", "1"}},
        {"a closing parenthesis without its opening one ends the host variable", R"(":AMOUNT) = 1")",
         {":AMOUNT", ")", "=", "1"}},
        {"a quoted literal keeps its case and doubled quotes", R"("A = 'It''s'")", {"A", "=", "'It''s'"}},
        {"quotation marks inside an apostrophe literal are doubled", R"("A = 'say \"x\"'")",
         {"A", "=", "'say \"\"x\"\"'"}},
        {"bars run together", R"("A || B")", {"A", "||", "B"}},
        {"a column reference is the column's SQL name", R"("!CNO = 1")", {"CUST_NO", "=", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(tokensOf("\"STATEMENT\"", c.text, c.decimalPoint), c.tokens);
    }
}

// A lead byte and the byte after it are one character wherever they stand: words are upper-cased
// by their single-byte characters only, also inside a quoted stretch, and every double-byte run
// gets its shift bytes.
TEST(SqlClauseTokens, DoubleByteCharactersKeepTheirBytes) {
    struct Case {
        const char* label;
        const char* text;  // JSON text
        Tokens tokens;
    };
    const Case cases[] = {
        {"a national literal", R"("a = n'顧客'")", {"A", "=", "N'" + kSO + kCustomer + kSI + "'"}},
        {"a double-byte word", R"("顧客x = 1")", {kSO + kCustomer + kSI + "X", "=", "1"}},
        {"a short G-literal", R"("A = G'顧客'")", {"A", "=", "G'" + kSO + kCustomer + kSI + "'"}},
        {"a short quoted literal", R"("A = 'q顧客'")", {"A", "=", "'q" + kSO + kCustomer + kSI + "'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(tokensOf("\"STATEMENT\"", c.text, ".", kJapanese), c.tokens);
    }
}

TEST(SqlClauseTokens, ALiteralOfFortyNineCharactersOrMoreStaysTextWithoutDoubleByteCharacters) {
    const std::string literal48 = "'" + std::string(46, 'X') + "'";
    const std::string literal49 = "'" + std::string(47, 'X') + "'";
    EXPECT_EQ(tokensOf("\"STATEMENT\"", "\"A = " + literal48 + "\""), (Tokens{"A", "=", literal48}));
    EXPECT_EQ(tokensOf("\"STATEMENT\"", "\"A = " + literal49 + "\""), (Tokens{"A", "=", literal49}));
}

TEST(SqlLikeOperands, AreNumberedInAWhereClauseOnly) {
    const std::string text = "WHERE A LIKE :A AND B LIKE :B AND C = :A";
    const std::string where = R"([{"type": "WHERE", "text": ")" + text + R"("}])";
    const std::string other = R"([{"type": "STATEMENT", "text": ")" + text + R"("}])";
    ApplWriterRun run;
    run.lines(members(process("P1", "SQLEXEC", where) + process("P2", "SQLEXEC", other), "P1"),
              [](Task_GenAppl&) {
                  const std::vector<const SqlHostVar*> inWhere = hostVars("P1");
                  ASSERT_EQ(inWhere.size(), 3u);
                  // Nothing was numbered before in this application: n is 0.
                  EXPECT_EQ(inWhere[0]->likeNumber, 1u);
                  EXPECT_EQ(inWhere[1]->likeNumber, 2u);
                  EXPECT_EQ(inWhere[2]->likeNumber, 0u);
                  EXPECT_EQ(inWhere[0]->cobolName(), "QYZLIKE-1 OF QYZLIKE-VARS");
                  EXPECT_EQ(inWhere[1]->sqlName(), ":QYZLIKE-VARS.QYZLIKE-2");
                  for (const SqlHostVar* variable : hostVars("P2")) EXPECT_EQ(variable->likeNumber, 0u);
                  EXPECT_EQ(SqlHostVar::max_likeNum, 2u);
              },
              options("HXABATCH"));
}

TEST(SqlWhereContext, FollowsSubqueriesAndSurvivesASurplusClosingParenthesis) {
    const std::string clauses = R"([
        {"type": "WHERE", "text": "WHERE A = :A AND B IN (SELECT C FROM T WHERE D = :B GROUP BY E HAVING :IDX > 0) AND F = :PRICE"},
        {"type": "SELECT", "text": "A, :HEXV ) ) , :TABNAME ( :AMOUNT"}])";
    ApplWriterRun run;
    run.taskRun().skipReaderChecks();
    run.lines(members(process("P1", "SQLEXEC", clauses), "P1"),
              [](Task_GenAppl&) {
                  std::vector<bool> inWhere;
                  for (const SqlHostVar* variable : hostVars("P1")) inWhere.push_back(variable->inWhere);
                  // A in WHERE; B in the subquery's WHERE; IDX after its HAVING; PRICE after the
                  // subquery closed. The SELECT clause: no WHERE context, also after its surplus
                  // ")" emptied the stack, and after a "(" that copies the empty top.
                  EXPECT_EQ(inWhere, (std::vector<bool>{true, true, false, true, false, false, false}));
              },
              options("HXABATCH"));
}

TEST(SqlClauseAnalysis, BadClausesEndTheRunWithTheirText) {
    struct Case {
        const char* label;
        std::string clauses;
        const char* text;
    };
    const Case cases[] = {
        {"raw clause type 9", R"([{"type": 9, "text": "A"}])", "Invalid clause type received"},
        {"a column reference to no SQL row item", R"([{"type": "STATEMENT", "text": "!NOSUCH = 1"}])",
         "Symbol not found in GetColumnName"},
        {"a literal without its end", R"([{"type": "STATEMENT", "text": "A = 'open"}])",
         "Hit end of string inside of literal"},
        {"a line end inside a literal", R"([{"type": "STATEMENT", "text": "A = 'open\nB'"}])",
         "Hit end of string inside of literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplWriterRun run;
        // The definition reader refuses a column reference of no SQL row item; the analysis
        // keeps its own defence.
        run.taskRun().skipReaderChecks();
        run.run(members(process("P1", "SQLEXEC", c.clauses), "P1"), [](Task_GenAppl&) {}, options("HXABATCH"));
        const std::string messages = run.taskRun().messages().raw();
        EXPECT_TRUE(run.taskRun().severe());
        EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
        EXPECT_NE(messages.find("ZQNANSQL"), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.text), std::string::npos) << messages;
    }
}

TEST(SqlClauseAnalysis, AnSqlexecProcessWithStatementTextGetsItsSection) {
    ApplWriterRun run;
    const std::string processes = process("RUNIT", "SQLEXEC", R"([{"type": "STATEMENT", "text": "DELETE FROM T"}])", false) +
                                  process("EMPTY", "SQLEXEC", R"([{"type": "STATEMENT", "text": "/* nothing"}])", false);
    const std::vector<std::string> program = run.programLines(members(processes, "RUNIT"), options("HXABATCH"));
    auto has = [&](const std::string& text) {
        for (const std::string& line : program)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("QYZSQLE-RUNIT SECTION."));
    EXPECT_TRUE(has("PERFORM QYZSQLE-RUNIT"));
    EXPECT_FALSE(has("QYZSQLE-EMPTY"));
}
