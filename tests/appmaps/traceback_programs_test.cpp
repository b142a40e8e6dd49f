// Whole programs that keep a traceback: every label a writer numbers is reached from the return
// dispatch, every traceback name the program uses it declares, and on a batch target the program
// passes the COBOL compiler's syntax check, with the one-jump dispatch and with sets of labels.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using namespace small_definition;

std::string at(std::size_t column, const std::string& text) { return std::string(column - 1, ' ') + text; }

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A process P whose statements perform the process CHK `times` times, then, with an I/O
// option, perform its I/O.
json performingProcess(int times, const char* option = "EXECUTE", const char* object = nullptr) {
    json statements = json::array();
    json text = json::array();
    for (int line = 1; line <= times; ++line) {
        text.push_back("PERFORM CHK;");
        statements.push_back({{"perform", {{"name", "CHK"}, {"line", line}}}});
    }
    if (std::string(option) != "EXECUTE") statements.push_back({{"processOption", {{"line", times + 1}}}});
    json process = {{"name", "P"}, {"procOption", option}, {"text", text}, {"statements", statements}};
    if (object != nullptr) process["procObjectName"] = object;
    return {{"process", process}};
}

// A field of the variable, whose edit routine is the statement group CHKCUST.
json editedField(int row, const char* variable, int occurrence) {
    return {{"row", row},
            {"column", 10},
            {"length", 5},
            {"variable",
             {{"name", variable},
              {"occurrence", occurrence},
              {"editType", 4},
              {"generalEdits", {{"editRoutine", "CHKCUST"}}}}}};
}

const json kCheckGroup = {{"stmtGroup", {{"name", "CHKCUST"}, {"statements", json::array()}}}};
const json kCheckProcess = {{"process", {{"name", "CHK"}, {"procOption", "EXECUTE"}, {"statements", json::array()}}}};

class TracebackPrograms : public ZqngenTest {
protected:
    // The lines of APP's program, without line tags, after the whole-program check.
    std::vector<std::string> generate(const json& definition, bool compile) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> lines = partLines(dir / "out/APP.CBL", LineTags::Cut);
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        if (compile) {
            EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
        }
        return lines;
    }
};
}  // namespace

// A batch program whose flow uses direct transfers keeps a traceback; each PERFORM of a statement
// is a return label, and the dispatch reaches all of them, through sets of 255 from 256 on.
TEST_F(TracebackPrograms, ABatchProgramWithLabelsPassesTheCompilersCheck) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    struct Case {
        int labels;
        bool sets;
    };
    for (const Case c : {Case{0, false}, Case{3, false}, Case{256, true}}) {
        SCOPED_TRACE(c.labels);
        json run = definition("HXABATCH", json::array(), json::array({performingProcess(c.labels), kCheckProcess}),
                              json::array({{{"name", "P"}}}));
        application(run)["goToFlow"] = true;
        const std::vector<std::string> lines = generate(run, true);
        EXPECT_TRUE(has(lines, at(8, "QYZTRACEBACK SECTION.")));
        EXPECT_TRUE(has(lines, at(8, "QYZINIT-TRACEBACK SECTION.")));
        EXPECT_TRUE(has(lines, at(8, "QYZFREE-TRACEBACK SECTION.")));
        if (c.labels > 0) {
            EXPECT_TRUE(has(lines, at(8, "QYZLABEL-" + std::to_string(c.labels) + ".")));
        }
        EXPECT_EQ(has(lines, at(8, "QYZGOTO-SET-2.")), c.sets);
        EXPECT_EQ(has(lines, at(14, "QYZLABEL-" + std::to_string(c.labels))), c.labels > 0);
    }
}

// A segmented converse on the transaction monitor keeps a traceback: the statement-group edits of
// the conversed map, of a variable and of one shown twice, enter their routine through the stack,
// and their labels are ones the dispatch names.
TEST_F(TracebackPrograms, AStatementGroupEditUnderATracebackIsAWholeProgram) {
    const json map = {{"map",
                       {{"name", "MAPA"},
                        {"group", "PAYGRP"},
                        {"headerByte", 1},
                        {"rows", 24},
                        {"cols", 80},
                        {"startRow", 1},
                        {"startCol", 1},
                        {"devices", json::array({"6812-2"})},
                        {"fields", json::array({editedField(2, "CUSTNO", 0), editedField(3, "QTY", 1),
                                                 editedField(4, "QTY", 2)})}}}};
    const json group = {{"mapGroup",
                         {{"name", "PAYGRP"},
                          {"areas", json::array({{{"rows", 24}, {"cols", 80}, {"startRow", 1}, {"startCol", 1},
                                                  {"device", "6812-2"}}})}}}};
    json run = definition("HXATXMR", json::array(),
                          json::array({group, map, kCheckGroup, performingProcess(0, "CONVERSE", "MAPA")}),
                          json::array({{{"name", "P"}}}));
    application(run)["appType"] = "MAIN";
    application(run)["mapGroupName"] = "PAYGRP";
    application(run)["execMode"] = 1;
    const std::vector<std::string> lines = generate(run, false);
    EXPECT_TRUE(has(lines, at(8, "QYZEDIT-MAPA SECTION.")));
    EXPECT_TRUE(has(lines, at(14, "GO TO CHKCUST")));
    EXPECT_TRUE(has(lines, at(14, "VARYING QYZMAP-INDEX FROM 1 BY 1")));
    EXPECT_TRUE(has(lines, at(8, "QYZLABEL-1.")));
    EXPECT_TRUE(has(lines, at(14, "QYZLABEL-1")));
}

// The batch definition that waits for the internal map definition before it joins the compiler's
// check: both edits enter their groups through the stack with the labels the dispatch names.
TEST_F(TracebackPrograms, TheBatchProgramWithStatementGroupEditsNumbersItsLabels) {
    const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + e2eDefinition("statement_group_edits.json") + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = partLines(dir / "out/EDITS.CBL", LineTags::Cut);
    for (const char* group : {"CHKCUST", "CHKQTY"}) EXPECT_TRUE(has(lines, at(14, std::string("GO TO ") + group))) << group;
    EXPECT_TRUE(has(lines, at(8, "QYZLABEL-1.")));
    EXPECT_TRUE(has(lines, at(8, "QYZLABEL-2.")));
    EXPECT_TRUE(has(lines, at(14, "QYZLABEL-2")));
}
