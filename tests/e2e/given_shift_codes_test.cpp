// Texts that bring shift codes of their own (X'0E' shift-out, X'0F' shift-in): a map's constant
// (plain, double-byte, mixed), a text that programs copy into comment lines, a literal of an SQL
// clause or of a statement. Given shift codes stand only around a run of double-byte characters,
// a shift-out before its first and a shift-in after its last; any other is refused, naming the
// text's place. A text that brings them well formed is written as the same text without them:
// each part brackets each run with exactly one pair, never doubling them, and a part that holds
// the workstation's bytes (DKWTXMR) holds none. A double-byte field's text holds double-byte
// characters only, on every target.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/definition_cases.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kRefusedByReader = 2;
const std::string kSO = "\x0E";
const std::string kSI = "\x0F";

// The map group GP of one map MP of 2 rows × 40 columns, on a printer or a terminal, whose only
// field is the constant `text` at row 1, column 1, flagged as `flags` says; with `fmw` the group
// gets an FMW source too.
json mapGroupRun(const std::string& target, const std::string& table, const std::string& text, const json& flags,
                 int length, bool printer, bool fmw = false) {
    json control = {{"targSys", target},
                    {"targetNLS", "ENU"},
                    {"language", "ENU"},
                    {"mbrName", "GP"},
                    {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                    {"convTableName", table},
                    {"genDate", "2026-01-02"},
                    {"genTime", "03:04:05"},
                    {"genMspSeq", true},
                    {"symbolicParameters", {{{"name", "QYZENV"}, {"value", target}}}}};
    if (target == "DKWTXMR") control["cobolVendor"] = "VND";
    if (fmw) {
        control["genMspFmw"] = true;
        control["devices"] = {{{"device", "PRINTER"}, {"options", "TYPE=(SCS,PRT)"}}};
    }
    json field = {{"row", 1}, {"column", 1}, {"length", length}, {"text", text}, {"protected", true}};
    field.update(flags);
    const json map = {{"name", "MP"},     {"group", "GP"},   {"rows", 2},
                      {"cols", 40},       {"startRow", 1},   {"startCol", 1},
                      {"devices", {printer ? "PRINTER" : "6812-2"}}, {"fields", {field}}};
    return {{"tasks",
             {{{"control", control}},
              {{"define", {{"members", {{{"map", map}}, {{"mapGroup", {{"name", "GP"}}}}}}}}},
              {{"genMapGroup", "GP"}}}}};
}

// The SQL example under ZQNCVJPN with comments of every statement (commentLvl STATEMENTS):
// process ONEORD's 4GL text ends in the comment `comment`, its WHERE clause compares ORDER_TEXT
// with `where`, LISTORD selects `select` in place of ORDER_TEXT, and REPRICE sets ORDER_TEXT to
// `set`.
json sqlRun(const std::string& comment, const std::string& where, const std::string& select, const std::string& set,
            const std::string& table = "ZQNCVJPN") {
    json definition = json::parse(fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/sql_application.json"));
    json& control = definition["tasks"][0]["control"];
    control["convTableName"] = table;
    control["commentLvl"] = "STATEMENTS";
    for (json& member : definition["tasks"][1]["define"]["members"]) {
        if (!member.contains("process")) continue;
        json& process = member["process"];
        for (json& clause : process["sqlClauses"]) {
            if (process["name"] == "ONEORD" && clause["type"] == "WHERE")
                clause["text"] = "WHERE ORDER_TEXT = '" + where + "'";
            if (process["name"] == "LISTORD" && clause["type"] == "SELECT")
                clause["text"] = "ORDER_NO, '" + select + "', AMOUNT, SHIPPED_ON";
            if (process["name"] == "REPRICE" && clause["type"] == "SET")
                clause["text"] = "AMOUNT = :AMOUNT, ORDER_TEXT = '" + set + "'";
        }
        if (process["name"] == "ONEORD") process["text"] = "OPTION; /* " + comment + " */";
    }
    return definition;
}

// The batch example under ZQNCVJPN, whose process CLEARWS moves the quoted literal `literal` into
// the character item NOTE of its working storage.
json literalRun(const std::string& literal) {
    json definition = json::parse(fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/batch_application.json"));
    definition["tasks"][0]["control"]["convTableName"] = "ZQNCVJPN";
    json& members = definition["tasks"][1]["define"]["members"];
    members[1]["record"]["items"].push_back({{"name", "NOTE"}, {"level", 3}, {"bytes", 12}, {"dataType", "CHA"}});
    members[7]["process"]["statements"].push_back(
        {{"move", {{"source", "'" + literal + "'"}, {"target", "NOTE"}, {"line", 1}}}});
    return definition;
}

// The value with every text that equals `name` renamed to `renamed`: a member's name where it is
// defined and everywhere it is referred to.
json renamedEverywhere(const json& value, const std::string& name, const std::string& renamed) {
    if (value.is_string()) return value.get<std::string>() == name ? json(renamed) : value;
    json copy = value;
    if (value.is_object())
        for (auto& [key, member] : copy.items()) member = renamedEverywhere(member, name, renamed);
    if (value.is_array())
        for (json& element : copy) element = renamedEverywhere(element, name, renamed);
    return copy;
}

// The bytes of every part a run wrote, by name.
std::vector<std::pair<std::string, std::string>> partsOf(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> parts;
    if (!fs::exists(folder)) return parts;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        parts.emplace_back(entry.path().filename().string(), fileText(entry.path().string()));
    std::sort(parts.begin(), parts.end());
    return parts;
}

class GivenShiftCodes : public ZqngenTest {
protected:
    // Runs both definitions and expects the same outcome and the same parts, byte for byte; no
    // program or FMW source holds two shift-outs or two shift-ins in a row. The parts of the second run are left
    // in out.
    void expectSameParts(const json& given, const json& plain, const std::string& what) {
        fs::remove_all(dir / "out");
        const ZqngenResult plainRun = runZqngenOn(dir, plain);
        const std::vector<std::pair<std::string, std::string>> plainParts = partsOf(dir / "out");
        fs::remove_all(dir / "out");
        const ZqngenResult givenRun = runZqngenOn(dir, given);
        EXPECT_EQ(givenRun.status, plainRun.status) << what << "\n" << givenRun.err << plainRun.err;
        const std::vector<std::pair<std::string, std::string>> givenParts = partsOf(dir / "out");
        ASSERT_EQ(givenParts.size(), plainParts.size()) << what;
        for (std::size_t i = 0; i < givenParts.size(); ++i) {
            EXPECT_EQ(givenParts[i].first, plainParts[i].first) << what;
            EXPECT_TRUE(givenParts[i].second == plainParts[i].second) << what << ": " << givenParts[i].first;
            // A part of lines: the binary format module may hold these bytes as numbers.
            const std::string& name = givenParts[i].first;
            if (name.size() < 4 || (name.substr(name.size() - 4) != ".CBL" && name.substr(name.size() - 4) != ".FMW"))
                continue;
            EXPECT_EQ(givenParts[i].second.find(kSO + kSO), std::string::npos) << what << ": " << name;
            EXPECT_EQ(givenParts[i].second.find(kSI + kSI), std::string::npos) << what << ": " << name;
        }
    }
};

// A print constant brought with its pair, on HXABATCH with genMspSeq: the line holds the
// writer's shift-out, the characters as a G literal, and its shift-in, once each; the mapping
// program passes the compiler's check.
TEST_F(GivenShiftCodes, APrintConstantWithItsPairIsWrittenWithOnePair) {
    runDefinitionCase(dir, mapGroupRun("HXABATCH", "ZQNCVJPN", kSO + "漢字" + kSI, json::object(), 8, true), 0,
                      "ZQN0007I", "HXABATCH");
    const std::vector<std::string> lines = partLines(dir / "out/GPP1.CBL", LineTags::Cut);
    const auto first = std::find(lines.begin(), lines.end(), "           05  QYZLINE-MP-1.");
    ASSERT_NE(first, lines.end());
    const std::vector<std::string> expected = {
        "             10  FILLER                PIC X(1) VALUE SPACES.",
        "             10  FILLER                PIC X(1)  VALUE X\"0E\".",
        "             10  FILLER                PIC G(2) VALUE",
        "           G\"" + kSO + "\x8A\xBF\x8E\x9A" + kSI + "\"",
        "                                       USAGE DISPLAY-1.",
        "             10  FILLER                PIC X(1)  VALUE X\"0F\".",
        "           05  QYZLINE-MP-2.",
    };
    const auto at = std::search(first, lines.end(), expected.begin(), expected.end());
    EXPECT_NE(at, lines.end()) << "the constant's line items are not the writer's pair around the G literal";
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/GPP1.CBL"), "");
}

// Every part of a group whose constant brings its pairs is the part of the same constant
// without them: plain, double-byte and mixed constants of print and terminal maps, on the
// targets with print lines, format modules and FMW sources, under the Japanese, Korean and
// Chinese tables.
TEST_F(GivenShiftCodes, AMapConstantWithItsPairsIsWrittenAsWithout) {
    struct Table {
        const char* name;
        const char* run;  // two double-byte characters
    };
    const Table tables[] = {{"ZQNCVJPN", "漢字"}, {"ZQNCVKOR", "한글"}, {"ZQNCVCHS", "汉字"}};
    struct Kind {
        const char* what;
        json flags;
        bool printer;
        std::string given, plain;  // with the run as %
    };
    const std::vector<Kind> kinds = {
        {"plain print constant", json::object(), true, "A" + kSO + "%" + kSI + "B", "A%B"},
        {"double-byte print constant", {{"dbcs", true}}, true, kSO + "%" + kSI, "%"},
        {"mixed print constant", {{"mixed", true}}, true, kSO + "%" + kSI + " X " + kSO + "%" + kSI, "% X %"},
        {"double-byte terminal constant", {{"dbcs", true}}, false, kSO + "%" + kSI, "%"},
        {"mixed terminal constant", {{"mixed", true}}, false, "AB" + kSO + "%" + kSI, "AB%"},
    };
    const auto filled = [](std::string text, const std::string& run) {
        for (std::size_t at; (at = text.find('%')) != std::string::npos;) text.replace(at, 1, run);
        return text;
    };
    struct Target {
        const char* name;
        bool fmw;  // the group gets an FMW source (of its print maps only here)
    };
    const Target targets[] = {{"HXABATCH", false}, {"ZVBATCH", false}, {"JRW", false},     {"QDBBMP", false},
                              {"QDBBMP", true},    {"HXATXMR", false}, {"DKWTXMR", false}};
    for (const Target& target : targets)
        for (const Table& table : tables)
            for (const Kind& kind : kinds) {
                if (target.fmw && !kind.printer) continue;
                const std::string what = std::string(target.name) + (target.fmw ? " with genMspFmw, " : ", ") +
                                         table.name + ", " + kind.what;
                const auto run = [&](const std::string& text) {
                    return mapGroupRun(target.name, table.name, filled(text, table.run), kind.flags, 16, kind.printer,
                                       target.fmw);
                };
                expectSameParts(run(kind.given), run(kind.plain), what);
            }
}

// Comment lines and SQL literals take a pair given around a run as its brackets: the program is
// the one of the same texts without them, and passes the compiler's check.
TEST_F(GivenShiftCodes, CommentsAndSqlLiteralsWithTheirPairsAreWrittenAsWithout) {
    const std::string run = "漢字";
    const std::string pair = kSO + run + kSI;
    expectSameParts(sqlRun(pair + " A", "X" + pair, pair, pair + "B" + pair),
                    sqlRun(run + " A", "X" + run, run, run + "B" + run), "comment and literals");
    const std::vector<std::string> lines = partLines(dir / "out/ORDSQL.CBL", LineTags::Cut);
    const std::string bytes = kSO + "\x8A\xBF\x8E\x9A" + kSI;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("WHERE ORDER_TEXT = 'X" + bytes + "'") != std::string::npos;
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("OPTION; /* " + bytes + " A */") != std::string::npos;
    }));
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/ORDSQL.CBL"), "");
    expectSameParts(literalRun("A" + pair), literalRun("A" + run), "a quoted literal of a statement");
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/PAYROLL.CBL"), "");
    // A run left open is closed by the literal's end, as by a text's end.
    expectSameParts(literalRun("A" + kSO + run), literalRun("A" + run), "a statement literal's run left open");
}

// The RXMDS example under ZQNCVJPN at commentLvl STATEMENTS with the application's prolog
// `prolog`. RXMDS's programs get no shift codes of the writer's own: a text keeps those it brings.
json rxmdsPrologRun(const std::vector<std::string>& prolog) {
    json definition = json::parse(fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/rxmds_application.json"));
    json& control = definition["tasks"][0]["control"];
    control["convTableName"] = "ZQNCVJPN";
    control["commentLvl"] = "STATEMENTS";
    control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
    for (json& task : definition["tasks"])
        if (task.contains("define"))
            for (json& member : task["define"]["members"])
                if (member.contains("application")) member["application"]["prolog"] = prolog;
    return definition;
}

// A run that a text's shift-out opens and the text's end closes is written closed on its line, as
// that text with its shift-in: on a target whose lines get no shift codes of the writer's own too,
// a long one on each line it is cut over.
TEST_F(GivenShiftCodes, ARunTheTextsEndClosesIsClosedOnItsLineWhereTheWriterAddsNoShiftCodes) {
    std::string longRun;
    for (int i = 0; i < 40; ++i) longRun += "漢字";
    expectSameParts(rxmdsPrologRun({"QZ" + kSO + "漢字", kSO + longRun}),
                    rxmdsPrologRun({"QZ" + kSO + "漢字" + kSI, kSO + longRun + kSI}), "an RXMDS prolog's open run");
    const std::vector<std::string> lines = partLines(dir / "out/PAYROLL.CBL", LineTags::Cut);
    int runLines = 0;
    for (const std::string& line : lines) {
        if (line.find(kSO) == std::string::npos) continue;
        ++runLines;
        EXPECT_NE(line.rfind(kSI), std::string::npos) << line;
        EXPECT_LT(line.rfind(kSO), line.rfind(kSI)) << line;
    }
    EXPECT_EQ(runLines, 4);
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/PAYROLL.CBL", CobolDialect::Midrange), "");
}

// Shift codes elsewhere than around a run are refused at the text, before anything is written.
TEST_F(GivenShiftCodes, ShiftCodesElsewhereAreRefusedNamingTheText) {
    const std::string k = "漢";
    const std::string writer = ": each part that holds the text writes a shift-out and a shift-in around each run of "
                               "double-byte characters (leadByteRanges) itself, so give no shift codes, or give them "
                               "only around such a run";
    const std::string field = "run.json: tasks[1].define.members[0].map.fields[0].text: ";
    const std::string at = field + "the text ";
    struct Case {
        const char* what;
        json definition;
        std::string message;
    };
    const auto map = [](const std::string& target, const std::string& text, const json& flags, bool printer = true) {
        return mapGroupRun(target, "ZQNCVJPN", text, flags, 16, printer);
    };
    const json dbcs = {{"dbcs", true}};
    const json mixed = {{"mixed", true}};
    const std::vector<Case> cases = {
        {"a lone shift-in after a run", map("HXABATCH", k + kSI, json::object()),
         at + "\"漢\\u000f\", whose shift-in at byte 3 closes no double-byte characters opened by a shift-out" + writer},
        {"a shift-out before single-byte text", map("QDBBMP", "A" + kSO + "B" + kSI, mixed),
         at + "\"A\\u000eB\\u000f\", whose shift-out at byte 2 opens no double-byte characters" + writer},
        {"a pair around a blank and a character", map("HXATXMR", kSO + " 客" + kSI, mixed, false),
         at + "\"\\u000e 客\\u000f\", whose shift-out at byte 1 opens no double-byte characters" + writer},
        {"an empty pair", map("JRW", kSO + kSI + k, dbcs),
         at + "\"\\u000e\\u000f漢\", whose shift-out at byte 1 opens no double-byte characters" + writer},
        {"a shift-in twice", map("DKWTXMR", kSO + k + kSI + kSI, json::object()),
         at + "\"\\u000e漢\\u000f\\u000f\", whose shift-in at byte 5 closes no double-byte characters opened by a "
              "shift-out" + writer},
        {"a single-byte letter in a double-byte constant", map("HXABATCH", "A漢", dbcs),
         field + "the character \"A\" at byte 1 is a single-byte character, and the field is double-byte: each part "
                 "of map group GP that holds the text writes it as double-byte characters (leadByteRanges): give it "
                 "double-byte characters only, or flag the field mixed instead"},
        {"a blank in a double-byte constant", map("ZVBATCH", "漢 表", dbcs),
         field + "the character \" \" at byte 3 is a single-byte character, and the field is double-byte"},
        {"a blank in a double-byte constant of a group with an FMW source",
         mapGroupRun("QDBBMP", "ZQNCVKOR", "한 글", dbcs, 16, true, true),
         field + "the character \" \" at byte 3 is a single-byte character, and the field is double-byte"},
        {"a blank in a double-byte constant on DKWTXMR", map("DKWTXMR", "漢 表", dbcs),
         field + "the character \" \" at byte 3 is a single-byte character, and the field is double-byte"},
        {"a blank between pairs in a double-byte terminal constant",
         map("QDBBMP", kSO + k + kSI + " " + kSO + k + kSI, dbcs, false),
         "the character \" \" (U+0020) is a single-byte character, and the field is double-byte"},
        {"a comment line's lone shift-in", sqlRun(k + kSI, "A", "A", "A"),
         "run.json: tasks[1].define.members[9].process.text: the text, whose shift-in at byte 14 closes no double-byte "
         "characters opened by a shift-out: the program that copies it into its comment lines writes a shift-out"},
        {"a WHERE literal's pair around a blank and a character", sqlRun("A", kSO + " 客" + kSI, "A", "A"),
         "run.json: tasks[1].define.members[9].process.sqlClauses[3].text: the WHERE clause \"WHERE ORDER_TEXT = "
         "'\\u000e 客\\u000f'\" of process ONEORD, whose shift-out at byte 21 opens no double-byte characters: the "
         "program writes a shift-out and a shift-in"},
        {"a SELECT literal's shift-out before a letter", sqlRun("A", "A", kSO + "A", "A"),
         "run.json: tasks[1].define.members[2].process.sqlClauses[0].text: the SELECT clause \"ORDER_NO, '\\u000eA', "
         "AMOUNT, SHIPPED_ON\" of process LISTORD, whose shift-out at byte 12 opens no double-byte characters"},
        {"a SET literal's lone shift-in", sqlRun("A", "A", "A", "A" + kSI),
         "run.json: tasks[1].define.members[6].process.sqlClauses[1].text: the SET clause \"AMOUNT = :AMOUNT, "
         "ORDER_TEXT = 'A\\u000f'\" of process REPRICE, whose shift-in at byte 34 closes no double-byte characters"},
        {"a statement literal's shift-out before a letter", literalRun("A" + kSO + "B"),
         "run.json: tasks[1].define.members[7].process.statements[1].move.source: the statement at line 1 of process "
         "CLEARWS gives the quoted literal \"'A\\u000eB'\", whose shift-out at byte 3 opens no double-byte "
         "characters: the program writes"},
        {"an empty pair in a name", [&] {
             json definition = sqlRun("A", "A", "A", "A");
             definition["tasks"][1]["define"]["members"][12]["application"]["firstMapName"] = "QZ" + kSO + kSI + "E";
             return definition;
         }(),
         "run.json: tasks[1].define.members[12].application.firstMapName: the text \"QZ\\u000e\\u000fE\", whose shift-out "
         "at byte 3 opens no double-byte characters" + writer},
    };
    for (const Case& c : cases) checkDefinitionCase(dir, c.definition, kRefusedByReader, c.message, c.what);
}

// A shift code inside a run is no bracket of it: a second shift-out before the run's shift-in, a
// shift-out right after a double-byte character or a shift-in right before one (a pair around
// part of a run, which the parts wrote as two runs), and a shift-out whose run single-byte text
// follows without a shift-in (only the text's end closes a run without one), are refused naming
// the text's place and the byte.
TEST_F(GivenShiftCodes, ShiftCodesInsideARunAreRefused) {
    const std::string writer = ": each part that holds the text writes a shift-out and a shift-in around each run of "
                               "double-byte characters (leadByteRanges) itself";
    const auto secondShiftOut = [](int second, int first) {
        return "whose shift-out at byte " + std::to_string(second) +
               " stands inside the run of double-byte characters that the shift-out at byte " + std::to_string(first) +
               " opened";
    };
    const auto neverClosed = [](int shiftOut, int single) {
        return "whose shift-out at byte " + std::to_string(shiftOut) +
               " opens a run of double-byte characters that no shift-in closes before the single-byte character at "
               "byte " + std::to_string(single);
    };
    const auto shiftOutAfter = [](int shiftOut, int character) {
        return "whose shift-out at byte " + std::to_string(shiftOut) +
               " stands inside a run of double-byte characters, after its character at byte " + std::to_string(character);
    };
    const auto shiftInBefore = [](int shiftIn, int character) {
        return "whose shift-in at byte " + std::to_string(shiftIn) +
               " stands inside a run of double-byte characters, before its character at byte " + std::to_string(character);
    };
    // ONEORD's WHERE clause with the text given.
    const auto whereText = [](const std::string& text) {
        json definition = sqlRun("A", "A", "A", "A");
        for (json& clause : definition["tasks"][1]["define"]["members"][9]["process"]["sqlClauses"])
            if (clause["type"] == "WHERE") clause["text"] = text;
        return definition;
    };
    json itemNamed = literalRun("A");
    json& items = itemNamed["tasks"][1]["define"]["members"][1]["record"]["items"];
    items.push_back({{"name", "N" + kSO + "表" + kSO + "字" + kSI}, {"level", 3}, {"bytes", 12}, {"dataType", "CHA"}});
    json itemPaired = literalRun("A");
    itemPaired["tasks"][1]["define"]["members"][1]["record"]["items"].push_back(
        {{"name", "N表" + kSO + "字" + kSI}, {"level", 3}, {"bytes", 12}, {"dataType", "CHA"}});
    struct Case {
        const char* what;
        json definition;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a second shift-out in a map constant's run",
         mapGroupRun("HXABATCH", "ZQNCVKOR", kSO + "고" + kSO + "객" + kSI, {{"mixed", true}}, 16, true),
         "run.json: tasks[1].define.members[0].map.fields[0].text: the text \"\\u000e고\\u000e객\\u000f\", " +
             secondShiftOut(4, 1) + writer},
        {"a comment's run that a blank follows without a shift-in", sqlRun(kSO + "주문 처리", "A", "A", "A", "ZQNCVKOR"),
         "run.json: tasks[1].define.members[9].process.text: the text, " + neverClosed(12, 17) +
             ": the program that copies it into its comment lines writes a shift-out"},
        {"a second shift-out in a WHERE literal's run", sqlRun("A", "X" + kSO + "漢" + kSO + "字" + kSI, "A", "A"),
         "run.json: tasks[1].define.members[9].process.sqlClauses[3].text: the WHERE clause \"WHERE ORDER_TEXT = "
         "'X\\u000e漢\\u000e字\\u000f'\" of process ONEORD, " + secondShiftOut(25, 22)},
        {"a statement literal's run that a letter follows without a shift-in", literalRun(kSO + "漢A"),
         "run.json: tasks[1].define.members[7].process.statements[1].move.source: the statement at line 1 of process "
         "CLEARWS gives the quoted literal \"'\\u000e漢A'\", " + neverClosed(2, 5)},
        {"a second shift-out in an item's name", itemNamed,
         "run.json: tasks[1].define.members[1].record.items[" + std::to_string(items.size() - 1) +
             "].name: the text \"N\\u000e表\\u000e字\\u000f\", " + secondShiftOut(5, 2) + writer},
        {"a pair around a map constant's last character",
         mapGroupRun("HXABATCH", "ZQNCVKOR", "고" + kSO + "객" + kSI, {{"mixed", true}}, 16, true),
         "run.json: tasks[1].define.members[0].map.fields[0].text: the text \"고\\u000e객\\u000f\", " +
             shiftOutAfter(3, 1) + writer},
        {"a pair around a WHERE literal's last character", sqlRun("A", "고" + kSO + "객" + kSI, "A", "A", "ZQNCVKOR"),
         "run.json: tasks[1].define.members[9].process.sqlClauses[3].text: the WHERE clause \"WHERE ORDER_TEXT = "
         "'고\\u000e객\\u000f'\" of process ONEORD, " + shiftOutAfter(23, 21)},
        {"a pair around a host variable's first characters", whereText("WHERE ORDER_NO = :" + kSO + "顧客" + kSI + "名"),
         "run.json: tasks[1].define.members[9].process.sqlClauses[3].text: the WHERE clause \"WHERE ORDER_NO = "
         ":\\u000e顧客\\u000f名\" of process ONEORD, " + shiftInBefore(24, 25)},
        {"a pair around an item name's last character", itemPaired,
         "run.json: tasks[1].define.members[1].record.items[" + std::to_string(items.size() - 1) +
             "].name: the text \"N表\\u000e字\\u000f\", " + shiftOutAfter(4, 2) + writer},
    };
    for (const Case& c : cases) checkDefinitionCase(dir, c.definition, kRefusedByReader, c.message, c.what);
}

// A record, process or item name that brings a pair around its run is taken, the pair as the
// run's brackets: every part is the one of the same name without the pair. So is a map text whose
// shift-out opens a run that the text's end closes, and one whose run stands in two pairs side by
// side (each bracketing whole characters, the shift-in and shift-out between them).
TEST_F(GivenShiftCodes, NamesWithTheirPairsAreTakenAsWithout) {
    const std::string run = "表";
    const auto renamed = [&](const std::string& name, const std::string& first) {
        const json batch = literalRun("A");
        return std::make_pair(renamedEverywhere(batch, name, first + kSO + run + kSI),
                              renamedEverywhere(batch, name, first + run));
    };
    const auto withItem = [](const std::string& name) {
        json batch = literalRun("A");
        batch["tasks"][1]["define"]["members"][1]["record"]["items"].push_back(
            {{"name", name}, {"level", 3}, {"bytes", 12}, {"dataType", "CHA"}});
        return batch;
    };
    struct Case {
        const char* what;
        std::pair<json, json> given;  // with the pair, and without
    };
    const std::vector<Case> cases = {
        {"a record's name", renamed("PAYWS", "R")},
        {"a process's name", renamed("CLEARWS", "R")},
        {"an item's name", {withItem("R" + kSO + run + kSI), withItem("R" + run)}},
    };
    for (const Case& c : cases) {
        expectSameParts(c.given.first, c.given.second, c.what);
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/PAYROLL.CBL"), "") << c.what;
    }
    const auto constant = [](const std::string& text) {
        return mapGroupRun("HXABATCH", "ZQNCVJPN", text, {{"mixed", true}}, 16, true);
    };
    expectSameParts(constant("AB" + kSO + "漢字"), constant("AB漢字"), "a map text whose run the text's end closes");
    expectSameParts(constant(kSO + "漢" + kSI + kSO + "字" + kSI), constant("漢字"), "a map text of two pairs side by side");
}
}  // namespace
