// The generation-options block of an application program shows the traces the program has: an
// application without SQL has no SQL error or SQL I/O trace, whatever the run asks for.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/code_columns.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

using TraceOptions = ZqngenTest;

TEST_F(TraceOptions, AnApplicationWithoutSqlShowsOnlyTheStatementTrace) {
    struct Case {
        nlohmann::json traces;
        const char* shown;
    };
    const Case cases[] = {
        {{{"traceSqlErr", true}, {"traceSqlIo", true}, {"traceStmt", true}}, "TRACE(STMT)"},
        {{{"traceSqlErr", true}, {"traceSqlIo", true}}, "TRACE()"},
        {nlohmann::json::object(), "TRACE()"},
    };
    // The example's application reads a serial file and uses no SQL.
    const nlohmann::json example =
        nlohmann::json::parse(fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/batch_application.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.traces.dump());
        nlohmann::json definition = example;
        definition["tasks"][0]["control"].update(c.traces);
        const ZqngenResult result = runZqngenOn(dir, definition);
        ASSERT_EQ(result.status, 0) << result.err;
        // The option lines are comments; their text starts with the keyword.
        Lines shown;
        for (const std::string& line : partLines(dir / "out/PAYROLL.CBL", LineTags::Cut)) {
            if (line.size() <= 7 || line[6] != '*') continue;
            const std::string text = line.substr(std::min(line.find_first_not_of(' ', 7), line.size()));
            if (text.rfind("TRACE(", 0) == 0) shown.push_back(text);
        }
        EXPECT_EQ(shown, Lines{c.shown});
    }
}
