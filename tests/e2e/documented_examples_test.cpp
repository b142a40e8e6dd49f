// Every complete run definition that the definition-format document shows (a json block with
// "tasks"), and the example file it names, runs through zqngen with the return code the
// document states for it, 0 when it states none.
#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
const std::string kSourceDir = std::string(ZQN_TEST_FIXTURES) + "/../..";

struct Example {
    std::size_t line;  // where the block starts in the document
    std::string definition;
    int returnCode;
};

// The json blocks of the document that are whole definitions. The paragraph after a block
// may say "This run ends with return code N".
std::vector<Example> completeExamples(const std::string& document) {
    static const std::regex stated("This run ends with return code ([0-9]+)");
    const std::vector<std::string> lines = linesOf(document);
    std::vector<Example> examples;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "```json") continue;
        const std::size_t start = i + 1;
        std::string block;
        for (++i; i < lines.size() && lines[i] != "```"; ++i) block += lines[i] + "\n";
        const nlohmann::json parsed = nlohmann::json::parse(block, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("tasks")) continue;
        std::string after;
        for (std::size_t j = i + 1; j < lines.size() && (j == i + 1 || !lines[j].empty()); ++j) after += lines[j] + " ";
        std::smatch match;
        const int returnCode = std::regex_search(after, match, stated) ? std::stoi(match[1]) : 0;
        examples.push_back({start, block, returnCode});
    }
    return examples;
}
}  // namespace

using DocumentedExamples = ZqngenTest;

TEST_F(DocumentedExamples, RunWithTheirStatedReturnCodes) {
    const std::string document = fileText(kSourceDir + "/docs/DEFINITION-FORMAT.md");
    ASSERT_FALSE(document.empty());
    std::vector<Example> examples = completeExamples(document);
    ASSERT_FALSE(examples.empty()) << "the document shows no complete definition";
    examples.push_back({0, fileText(kSourceDir + "/examples/batch_application.json"), 0});
    for (const Example& example : examples) {
        std::ofstream(dir / "example.json") << example.definition;
        ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "example.json") + "'");
        EXPECT_EQ(result.status, example.returnCode)
            << (example.line ? "the example at line " + std::to_string(example.line) : std::string("examples/batch_application.json"))
            << ":\n" << result.err;
    }
}

TEST_F(DocumentedExamples, TheExampleApplicationGetsItsProgram) {
    std::ofstream(dir / "example.json") << fileText(kSourceDir + "/examples/batch_application.json");
    ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "example.json") + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = partLines(dir / "out/PAYROLL.CBL", LineTags::Cut);
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("       IDENTIFICATION DIVISION."));
    EXPECT_TRUE(has("       PROGRAM-ID.    PAYROLL."));
    EXPECT_TRUE(has("       QYZMAIN-PROCESS SECTION."));
    EXPECT_NE(result.err.find("ZQN0005I"), std::string::npos) << result.err;
}

// The document's SQL example is a whole run: its host variables are read under the Control
// request's mark and written by their SQL names (an SQL row item with its null indicator in the
// INTO clause, the LIKE operand as its LIKE variable), and its program passes GnuCOBOL's check.
TEST_F(DocumentedExamples, TheSqlExampleWritesItsHostVariablesByTheirSqlNames) {
    const std::vector<Example> examples = completeExamples(fileText(kSourceDir + "/docs/DEFINITION-FORMAT.md"));
    const auto sql = std::find_if(examples.begin(), examples.end(),
                                  [](const Example& e) { return e.definition.find("sqlClauses") != std::string::npos; });
    ASSERT_NE(sql, examples.end()) << "the document shows no complete SQL run";
    std::ofstream(dir / "example.json") << sql->definition;
    const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "example.json") + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string program = dir / "out/CUSTAPP.CBL";
    const std::vector<std::string> lines = partLines(program, LineTags::Cut);
    const auto holds = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(holds(":QYZSQL-CUSTREC-H.CNO:QYZSQL-CUSTREC-I.CNO"));
    EXPECT_TRUE(holds(":QYZSQL-CUSTREC-H.CNAME:QYZSQL-CUSTREC-I.CNAME"));
    EXPECT_TRUE(holds("WHERE CUST_NAME LIKE :QYZLIKE-VARS.QYZLIKE-1"));
    EXPECT_FALSE(holds(":CNO") || holds(":PATTERN"));
    EXPECT_EQ(cobolDiagnosticsText(program), "");
}
