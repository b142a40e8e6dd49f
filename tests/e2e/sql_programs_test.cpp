// Programs of an SQL application: each GenAppl task analyses the application afresh, so that a
// second task writes the program a run with that task alone writes; the cursors are declared
// with their clause text.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

class SqlPrograms : public ZqngenTest {
protected:
    // The programs carry the time they were generated: the clock stands still for the runs.
    void SetUp() override {
        ZqngenTest::SetUp();
        setenv("SOURCE_DATE_EPOCH", "1767225600", 1);
    }
    void TearDown() override {
        unsetenv("SOURCE_DATE_EPOCH");
        ZqngenTest::TearDown();
    }

    // The lines of APP's program after a run of the definition (with tags).
    std::vector<std::string> program(const json& definition) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, 0) << result.out << result.err;
        return partLines(dir / "out/APP.CBL");
    }

    bool holds(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};
}  // namespace

TEST_F(SqlPrograms, ASecondGenApplTaskWritesTheProgramOfATaskAlone) {
    const json alone = e2eDefinitionJson("sql_programs.json");
    json twice = alone;
    twice["tasks"].push_back({{"genAppl", "APP"}});
    const std::vector<std::string> first = program(alone);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(program(twice), first);
}

TEST_F(SqlPrograms, CursorsAreDeclaredWithTheirClauseTextAndTheStatementProcessGetsItsSection) {
    const std::vector<std::string> lines = program(e2eDefinitionJson("sql_programs.json"));
    // The cursors count from 1 for the application's first SQL row record; the LIKE operand and
    // the HXBBATCH standins name their variables, none with an indicator in the WHERE clause.
    EXPECT_TRUE(holds(lines, "DECLARE QYZ001001APP CURSOR"));
    EXPECT_TRUE(holds(lines, "DECLARE QYZ001002APP CURSOR"));
    EXPECT_TRUE(holds(lines, "CUST_NO , CUST_NAME "));
    EXPECT_TRUE(holds(lines, "WHERE CUST_NAME LIKE :QYZLIKE-VARS.QYZLIKE-1 AND"));
    EXPECT_TRUE(holds(lines, ":QYZSQLTMP-NUM-5-0-0-1 "));
    EXPECT_TRUE(holds(lines, "QYZSQLE-DROPOLD SECTION."));
    EXPECT_TRUE(holds(lines, "PERFORM QYZSQLE-DROPOLD"));
}

// The program declares every name it uses (the SQL communication area through the run-time
// copybook's stand-in).
TEST_F(SqlPrograms, TheProgramNamesOnlyWhatItDeclares) {
    program(e2eDefinitionJson("sql_programs.json"));
    EXPECT_EQ(unexplainedNames(partLines(dir / "out/APP.CBL")), std::vector<std::string>{});
}

// A SETUPD process that names no columns to change gets a cursor for update of them all; the
// program passes the GnuCOBOL check.
TEST_F(SqlPrograms, ASetupdCursorWithoutItsColumnsIsDeclaredForUpdate) {
    json definition = e2eDefinitionJson("sql_programs.json");
    json& clauses = definition["tasks"][1]["define"]["members"][3]["process"]["sqlClauses"];
    ASSERT_EQ(clauses.back()["type"], "FOR UPDATE OF");
    clauses.erase(clauses.size() - 1);
    const std::vector<std::string> written = program(definition);
    std::vector<std::string> declaration;
    for (std::string line : partLines(dir / "out/APP.CBL", LineTags::Cut))
        if (line.find("DECLARE QYZ001002APP CURSOR") != std::string::npos || !declaration.empty()) {
            declaration.push_back(line.erase(line.find_last_not_of(' ') + 1));
            if (line.find("END-EXEC") != std::string::npos) break;
        }
    ASSERT_GE(declaration.size(), 2u);
    EXPECT_EQ(declaration[declaration.size() - 2], std::string(15, ' ') + "FOR UPDATE");
    EXPECT_FALSE(holds(written, "FOR UPDATE OF"));
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
}

// CELL occurs 3 times in GRID, which occurs twice. The host variable :CELL(3) names the third
// occurrence of the innermost table: the program moves it into its standin with a subscript for
// each table (GRID takes its first), and the statement names the standin and nothing of the
// subscript, on both families of batch targets.
TEST_F(SqlPrograms, AHostVariableInATableWithinATableIsMovedWithEverySubscript) {
    json definition = json::parse(R"json({"tasks": [
      {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "APP", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "charSqlHostVar": ":"}},
      {"define": {"members": [
        {"record": {"name": "DROW", "recordType": "SQLROW", "sqlTables": [{"name": "DEPTS"}],
                    "items": [{"name": "DNO", "level": 3, "bytes": 5, "dataType": "NUM",
                               "sqlColumn": {"code": 484, "name": "DEPT_NO"}}]}},
        {"record": {"name": "PAYWS", "recordType": "WORKSTOR",
                    "items": [{"name": "GRID", "level": 3, "occurs": 2, "bytes": 12, "dataType": "CHA"},
                              {"name": "CELL", "level": 5, "occurs": 3, "bytes": 4, "dataType": "NUM"}]}},
        {"process": {"name": "GETROW", "procOption": "SETINQ", "procObjectName": "DROW",
                     "statements": [{"processOption": {"line": 1}}],
                     "sqlClauses": [{"type": "SELECT", "text": "DEPT_NO"}, {"type": "FROM", "text": "DEPTS"},
                                    {"type": "WHERE", "text": "WHERE DEPT_NO > :CELL(3)"}]}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "workStorName": "PAYWS",
                         "mainProcesses": [{"name": "GETROW"}]}}]}},
      {"genAppl": "APP"}]})json");
    for (const char* target : {"HXABATCH", "HXBBATCH"}) {
        SCOPED_TRACE(target);
        definition["tasks"][0]["control"]["targSys"] = target;
        program(definition);
        std::vector<std::string> lines;
        for (std::string line : partLines(dir / "out/APP.CBL", LineTags::Cut))
            lines.push_back(line.erase(line.find_last_not_of(' ') + 1));
        EXPECT_TRUE(holdsLine(lines, "           MOVE CELL OF PAYWS(1, 3) TO QYZSQLTMP-NUM-4-0-0-1"));
        std::vector<std::string> where;
        for (const std::string& line : lines)
            if (line.find("WHERE DEPT_NO") != std::string::npos) where.push_back(line.substr(line.find_first_not_of(' ')));
        EXPECT_EQ(where, std::vector<std::string>(where.size(), "WHERE DEPT_NO > :QYZSQLTMP-NUM-4-0-0-1"));
        EXPECT_FALSE(where.empty());
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}

// A table name of 61 bytes, the widest word a line holds from column 12 to 72, and a host
// variable whose name and indicator together are wider than that: inside EXEC SQL every line
// breaks between words, with no continuation line, and the programs pass the check on both
// families of batch targets.
TEST_F(SqlPrograms, LongWordsOfAStatementBreakOnlyBetweenWords) {
    const std::string table(61, 'T');
    const std::string item(30, 'D');
    json definition = json::parse(R"json({"tasks": [
      {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "APP", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "charSqlHostVar": ":"}},
      {"define": {"members": [
        {"record": {"name": "ORDLINE", "recordType": "SQLROW", "sqlTables": [{"name": "ORDERS"}],
                    "items": [{"name": "ITEM", "level": 3, "bytes": 5, "dataType": "NUM",
                               "sqlColumn": {"code": 485, "name": "ORD_DATE"}}]}},
        {"record": {"name": "PAYWS", "recordType": "WORKSTOR",
                    "items": [{"name": "LIMIT", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
        {"process": {"name": "GETROW", "procOption": "SETINQ", "procObjectName": "ORDLINE",
                     "statements": [{"processOption": {"line": 1}}],
                     "sqlClauses": [{"type": "SELECT", "text": "ORD_DATE"}, {"type": "FROM", "text": "TABLE"},
                                    {"type": "WHERE", "text": "WHERE ORD_DATE > :LIMIT"}]}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "workStorName": "PAYWS",
                         "mainProcesses": [{"name": "GETROW"}]}}]}},
      {"genAppl": "APP"}]})json");
    auto& members = definition["tasks"][1]["define"]["members"];
    members[0]["record"]["items"][0]["name"] = item;
    members[2]["process"]["sqlClauses"][1]["text"] = table;
    for (const char* target : {"HXABATCH", "HXBBATCH"}) {
        SCOPED_TRACE(target);
        definition["tasks"][0]["control"]["targSys"] = target;
        program(definition);
        std::vector<std::string> lines;
        for (std::string line : partLines(dir / "out/APP.CBL", LineTags::Cut))
            lines.push_back(line.erase(line.find_last_not_of(' ') + 1));
        bool inside = false;
        for (const std::string& line : lines) {
            if (line.find("EXEC SQL") != std::string::npos) inside = true;
            if (inside) {
                EXPECT_FALSE(line.size() > 6 && line[6] == '-') << line;
            }
            if (line.find("END-EXEC") != std::string::npos) inside = false;
        }
        EXPECT_TRUE(holdsLine(lines, std::string(11, ' ') + table));
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}
