// Statement trees and operand lists nested far deeper than any application needs: the
// definition is refused with its path before anything is laid out, and a tree at the limit
// runs.
#include <fstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/cobol_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"
#include "workbench/zqngen/definition_reader.h"

namespace {
// A run that defines a process with the given statements and generates its application.
std::string runWithStatements(const std::string& statements) {
    return R"({"tasks": [
  {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "DEEP", "reservedWordsFileName": "ZQNRES.WRD",
               "decimalPoint": ".", "symbolicParameters": [{"name": "QYZENV", "value": "HXABATCH"}]}},
  {"define": {"members": [
    {"record": {"name": "WS", "recordType": "WORKSTOR",
                "items": [{"name": "A", "level": 3, "bytes": 2, "dataType": "NUM"},
                          {"name": "T", "level": 3, "bytes": 2, "dataType": "NUM"}]}},
    {"process": {"name": "P", "procOption": "EXECUTE", "statements": )" + statements + R"(}},
    {"application": {"name": "DEEP", "appType": "MAINBATCH", "workStorName": "WS",
                     "mainProcesses": [{"name": "P"}]}}]}},
  {"genAppl": "DEEP"}]})";
}

// The statement lists start at the eighth level of the definition.
constexpr std::size_t kStatementsDepth = 8;

// An assignment whose source is a list nested `depth` deep.
std::string nestedOperandList(std::size_t depth) {
    return R"([{"assign": {"target": "T", "source": )" + std::string(depth, '[') + R"("A")" + std::string(depth, ']') +
           "}}]";
}

// An assignment whose arithmetic source is parenthesised `depth` deep: ((...(A)...)).
std::string nestedParentheses(std::size_t depth) {
    std::string source;
    for (std::size_t i = 0; i < depth; ++i) source += R"({"paren": )";
    source += R"("A")" + std::string(depth, '}');
    return R"([{"assign": {"target": "T", "source": )" + source + "}}]";
}

// IF statements nested `depth` deep, each in the THEN list of the one around it.
std::string nestedIfs(std::size_t depth) {
    std::string statements;
    for (std::size_t i = 0; i < depth; ++i) statements += R"([{"if": {"condition": {"condition": ["A", "=", 1]}, "then": )";
    statements += R"([{"move": {"source": "A", "target": "T"}}])";
    for (std::size_t i = 0; i < depth; ++i) statements += "}}]";
    return statements;
}

const std::string kTooDeep = ": nested deeper than " + std::to_string(kMaxDefinitionDepth) + " objects and lists\n";
const std::string kProcessPath = "tasks[1].define.members[1].process.statements[0]";
}  // namespace

using DeepNesting = ZqngenTest;

TEST_F(DeepNesting, TreesSixteenThousandDeepAreRefusedWithTheirPath) {
    struct Case {
        std::string statements;
        std::string pathStart;
    };
    const Case cases[] = {
        {nestedOperandList(16000), kProcessPath + ".assign.source[0][0][0]"},
        {nestedIfs(16000), kProcessPath + ".if.then[0].if.then[0].if.then[0]"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "deep.json") << runWithStatements(c.statements);
        ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "deep.json") + "'");
        EXPECT_EQ(result.status, 2) << result.err.substr(0, 300);
        EXPECT_EQ(result.err.rfind(dir / "deep.json: " + c.pathStart, 0), 0u) << result.err.substr(0, 300);
        ASSERT_GE(result.err.size(), kTooDeep.size());
        EXPECT_EQ(result.err.substr(result.err.size() - kTooDeep.size()), kTooDeep);
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    }
}

TEST_F(DeepNesting, TreesAtTheLimitAreLaidOutAndRun) {
    // The statement object and "assign" are two levels inside the statement list, the source's
    // outermost parentheses the next.
    const std::size_t operandDepth = kMaxDefinitionDepth - kStatementsDepth - 2;
    for (const std::string& statements : {nestedParentheses(operandDepth), nestedIfs((kMaxDefinitionDepth - kStatementsDepth - 3) / 3)}) {
        std::ofstream(dir / "deep.json") << runWithStatements(statements);
        ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "deep.json") + "'");
        EXPECT_EQ(result.status, 0) << result.err.substr(0, 300);
        // The nested IFs go beyond the 128 nested conditions that GnuCOBOL takes, a limit of that
        // compiler; the parenthesised expression is checked.
        if (statements.find("paren") != std::string::npos) {
            EXPECT_EQ(cobolDiagnosticsText(dir / "out/DEEP.CBL"), "");
        }
    }
    std::ofstream(dir / "deep.json") << runWithStatements(nestedParentheses(operandDepth + 1));
    EXPECT_EQ(runZqngen(dir, "'" + (dir / "deep.json") + "'").status, 2);
}
