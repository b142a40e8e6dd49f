// The SQL trace of whole programs: the nested trace program QYZSQLTR ends the part, and the
// program with it declares what it uses and compiles.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using namespace small_definition;

class SqlTracePrograms : public ZqngenTest {};
}  // namespace

// The SQL trace of an application that uses SQL through a CALL of QYZCONCT: the nested trace
// program ends the part, with the SQL I/O requests only when the I/O trace is asked for.
TEST_F(SqlTracePrograms, TheTraceProgramEndsThePart) {
    const auto traced = [](bool io) {
        // The connect's user, password and server as text literals.
        const json arguments = json::array({"'USER'", "'SECRET'", "'SERVER'"});
        const json statements = json::array({{{"call", {{"name", "QYZCONCT"}, {"arguments", arguments}}}}});
        const json defined = json::array({{{"process", {{"name", "P"}, {"procOption", "EXECUTE"}, {"statements", statements}}}}});
        json result = definition("HXABATCH", json::array(), defined, json::array({{{"name", "P"}}}));
        result["tasks"][0]["control"]["traceSqlErr"] = true;
        result["tasks"][0]["control"]["traceSqlIo"] = io;
        return result;
    };
    const Lines end = {at(8, "END PROGRAM QYZSQLTR."), at(8, "END PROGRAM APP.")};
    for (const bool io : {true, false}) {
        SCOPED_TRACE(io ? "SQL I/O and error trace" : "SQL error trace");
        const std::vector<std::string> lines = generatedPart(dir, traced(io));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(Lines(lines.end() - 2, lines.end()), end);
        EXPECT_TRUE(holdsLine(lines, at(14, "WHEN \"SQLE\"")));
        EXPECT_TRUE(holdsLine(lines, at(14, "WHEN OTHER")));
        EXPECT_EQ(holdsLine(lines, at(14, "WHEN \"INIT\"")), io);
        EXPECT_EQ(holdsLine(lines, at(14, "WHEN \"SQLI\"")), io);
        EXPECT_EQ(holdsLine(lines, at(8, "01  APP-SQLDA-PTR USAGE IS POINTER.")), io);
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}
