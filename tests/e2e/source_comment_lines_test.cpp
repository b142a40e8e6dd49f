// The definition texts that programs copy into comment lines: the 4GL source of processes and
// statement groups, prologs, descriptions. Each line of a text becomes a comment line of its own
// whatever ends it (LF, CR, CR LF); a statement's line past its block writes no lines beyond the
// block; a text with another control character is refused with its path. Every example, at every
// comment level, gives batch programs that GnuCOBOL reads without a word.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/definition_cases.h"
#include "tests/support/prepared_tables.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;
const char* const kCommentLevels[] = {"MINIMUM", "INFO", "LOGIC", "DATA", "STATEMENTS"};

// The definition with the comment level in every Control request.
json atCommentLevel(json definition, const std::string& level) {
    for (json& task : definition["tasks"])
        if (task.contains("control")) task["control"]["commentLvl"] = level;
    return definition;
}

std::string targetOf(const json& definition) {
    for (const json& task : definition["tasks"])
        if (task.contains("control")) return task["control"].value("targSys", "");
    return "";
}

// A batch application APP on HXABATCH at comment level STATEMENTS: its main process GETREC runs
// the statement group GRP and has the texts given; the statements are empty ones at the lines
// given. The application's prolog is `prolog`.
json batchApplication(const json& processText, const json& lines, const json& prolog = "APP") {
    json statements = json::array();
    for (const json& line : lines) statements.push_back({{"semicolon", {{"line", line}}}});
    statements.push_back({{"branch", {{"target", "GRP"}, {"line", 1}}}});
    return {{"tasks",
             {{{"control",
                {{"targSys", "HXABATCH"},
                 {"language", "ENU"},
                 {"mbrName", "APP"},
                 {"decimalPoint", "."},
                 {"thousandMark", ","},
                 {"commentLvl", "STATEMENTS"},
                 {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"}}}},
              {{"define",
                {{"members",
                  {{{"process",
                     {{"name", "GETREC"}, {"procOption", "EXECUTE"}, {"text", processText}, {"statements", statements}}}},
                   {{"stmtGroup",
                     {{"name", "GRP"},
                      {"description", "The group"},
                      {"text", "FIRST;\nSECOND;"},
                      {"statements", {{{"semicolon", {{"line", 1}}}}, {{"semicolon", {{"line", 2}}}}}}}}},
                   {{"application",
                     {{"name", "APP"},
                      {"appType", "MAINBATCH"},
                      {"prolog", prolog},
                      {"mainProcesses", {{{"name", "GETREC"}}}}}}}}}}}},
              {{"genAppl", "APP"}}}}};
}

// A source comment line: the line's number in columns 1 to 6, the asterisk in 7, the text from 9.
std::string source(const std::string& number, const std::string& text) { return number + "* " + text; }
}  // namespace

using SourceCommentLines = ZqngenTest;

TEST_F(SourceCommentLines, EveryExampleAtEveryCommentLevelPassesGnuCobolsCheck) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    const std::string examples = std::string(ZQN_TEST_FIXTURES) + "/../../examples";
    int programs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(examples)) {
        if (entry.path().extension() != ".json") continue;
        const json example = json::parse(fileText(entry.path().string()));
        const std::string target = targetOf(example);
        for (const char* level : kCommentLevels) {
            SCOPED_TRACE(entry.path().filename().string() + " at " + level);
            std::filesystem::remove_all(dir / "out");
            const ZqngenResult result = runZqngenOn(dir, atCommentLevel(example, level));
            ASSERT_EQ(result.status, exampleStatus(entry.path())) << result.err;
            if (!isBatchTarget(target)) continue;
            for (const auto& part : std::filesystem::directory_iterator(dir / "out")) {
                if (part.path().extension() != ".CBL") continue;
                ++programs;
                EXPECT_EQ(cobolDiagnosticsText(part.path().string(), dialectOf(target)), "") << part.path().filename();
            }
        }
    }
    EXPECT_GT(programs, 20);
}

TEST_F(SourceCommentLines, EachLineOfATextIsACommentLineWhateverEndsIt) {
    struct Case { const char* what; json text; };
    const Case cases[] = {
        {"LF", "ONE;\nTWO;\nTHREE;"},
        {"CR", "ONE;\rTWO;\rTHREE;"},
        {"CR LF", "ONE;\r\nTWO;\r\nTHREE;"},
        {"one of each, in a list of lines", json::array({"ONE;\nTWO;", "THREE;"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json definition = batchApplication(c.text, {1, 2, 3}, "Reads the records.\nWrites none.");
        const std::vector<std::string> lines = generatedPart(dir, definition);
        // The process's lines, then the group's, numbered on through the program.
        for (const std::string& line : {source("000001", "ONE;"), source("000002", "TWO;"), source("000003", "THREE;"),
                                        source("000004", "FIRST;"), source("000005", "SECOND;")})
            EXPECT_TRUE(holdsLine(lines, line)) << line;
        EXPECT_TRUE(holdsLine(lines, "      * Reads the records.")) << "prolog";
        EXPECT_TRUE(holdsLine(lines, "      * Writes none.")) << "prolog";
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}

// A statement's line far past the one line of its text names no line of the block: the program
// holds the block's lines and no more, however large the number. The largest number is tried only
// once a modest one writes no more than it should: a run that wrote a line per number would fill
// the disk.
TEST_F(SourceCommentLines, AStatementLinePastItsTextWritesNoLinesBeyondTheBlock) {
    for (const std::uint32_t line : {2000000u, 4294967295u}) {
        SCOPED_TRACE(line);
        const std::vector<std::string> lines = generatedPart(dir, batchApplication("ONLY;", {1, line}));
        ASSERT_LT(std::filesystem::file_size(dir / "out/APP.CBL"), 200000u);
        ASSERT_LT(lines.size(), 2000u);
        EXPECT_TRUE(holdsLine(lines, source("000001", "ONLY;")));
        EXPECT_TRUE(holdsLine(lines, source("000002", "FIRST;")));
        EXPECT_TRUE(holdsLine(lines, source("000003", "SECOND;")));
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}

TEST_F(SourceCommentLines, ATextWithAnotherControlCharacterIsRefusedWithItsPath) {
    struct Case { const char* what; std::function<void(json&)> change; std::string message; };
    const std::string members = "tasks[1].define.members";
    const std::vector<Case> cases = {
        {"a tab in the 4GL text", [](json& d) { d["tasks"][1]["define"]["members"][0]["process"]["text"] = "A;\tB;"; },
         members + "[0].process.text: the text holds the control character X'09' at byte 3"},
        {"a bell in a line of a list", [](json& d) {
             d["tasks"][1]["define"]["members"][2]["application"]["prolog"] = json::array({"A", "B\x07"});
         },
         members + "[2].application.prolog[1]: the text holds the control character X'07' at byte 2"},
        {"a line end in a description",
         [](json& d) { d["tasks"][1]["define"]["members"][1]["stmtGroup"]["description"] = "The\ngroup"; },
         members + "[1].stmtGroup.description: the text holds the control character X'0A' at byte 4"},
        {"an escape in the Control request's user", [](json& d) { d["tasks"][0]["control"]["userID"] = "\x1b[0m"; },
         "tasks[0].control.userID: expected a text without control characters, found"},
        {"a delete in a main process's text", [](json& d) {
             d["tasks"][1]["define"]["members"][2]["application"]["mainProcesses"][0]["text"] = "X\x7f";
         },
         members + "[2].application.mainProcesses[0].text: the text holds the control character X'7F' at byte 2"},
        // With 0x81 to 0x9F as first bytes, the "ü" of IBM437 (0x81) is one.
        {"a double-byte first byte ending a 4GL text", [](json& d) {
             d["tasks"][0]["control"]["characterSet"] = {{"leadByteRanges", {{0x81, 0x9F}}}};
             d["tasks"][1]["define"]["members"][0]["process"]["text"] = json::array({"ONE;", "TWO;ü"});
         },
         members + "[0].process.text[1]: the text ends in X'81', the first byte of a double-byte character"},
    };
    for (const Case& c : cases) {
        json definition = batchApplication("ONE;", {1});
        c.change(definition);
        checkDefinitionCase(dir, definition, kRefusedByReader, c.message, c.what);
    }
    // The shift codes are the target's own brackets of double-byte runs: a text keeps a pair
    // around a run (ü@ is X'8140' in IBM437, a double-byte character under the lead bytes 81 to
    // 9F), and an empty pair brackets none. A first byte before a line end stands alone.
    json definition = batchApplication("A\x0eü@\x0f;", {1});
    definition["tasks"][0]["control"]["characterSet"] = {{"leadByteRanges", {{0x81, 0x9F}}}};
    checkDefinitionCase(dir, definition, 0, "has been generated", "shift codes around a run");
    checkDefinitionCase(dir, batchApplication("A\x0e\x0f;", {1}), kRefusedByReader,
                        "process.text: the text, whose shift-out at byte 2 opens no double-byte characters",
                        "an empty pair of shift codes");
    definition = batchApplication("ONE;ü\nTWO;", {1, 2});
    definition["tasks"][0]["control"]["characterSet"] = {{"leadByteRanges", {{0x81, 0x9F}}}};
    checkDefinitionCase(dir, definition, 0, "has been generated", "a first byte before a line end");
}
