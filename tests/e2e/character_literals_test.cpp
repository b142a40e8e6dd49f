// Characters of the definition that a program holds as a literal of their own: the decimal point
// and the thousands mark in the profile (QYZAPP-DECIMAL-SYMBOL, QYZAPP-NUM-SEP-SYMBOL) and a map
// variable's fill character in its output editing (MOVE ALL ..., REPLACING LEADING SPACE BY ...).
// Each field takes any byte; one that no quoted literal can hold on its line (a line end, which
// would split it, a shift code, which would open or close a double-byte run, any other control
// character, a first byte of a double-byte character, which would take the closing quote) is
// written as its hexadecimal literal X"hh", and the program passes the compiler's check.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

// The text of the line that holds `name` and of the line after it, joined by a blank: a VALUE
// clause may stand on the next line.
std::string declarationOf(const std::vector<std::string>& lines, const std::string& name) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(name) != std::string::npos)
            return lines[i] + " " + (i + 1 < lines.size() ? lines[i + 1] : std::string());
    return std::string();
}

// The batch example on HXABATCH with `change` made to its Control request.
json batchRun(const std::function<void(json&)>& change) {
    json definition = json::parse(fileText(std::string(ZQN_SOURCE_ROOT) + "/examples/batch_application.json"));
    json& control = definition["tasks"][0]["control"];
    control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
    change(control);
    return definition;
}

class CharacterLiterals : public ZqngenTest {};

TEST_F(CharacterLiterals, TheProfileHoldsTheDecimalPointAndThousandsMarkAsLiteralsItsLinesTake) {
    struct Case {
        const char* what;
        const char* field;
        json value;
        const char* table;  // the run's convTableName
        const char* item;
        std::string literal;
    };
    const std::vector<Case> cases = {
        {"a line feed as the thousands mark", "thousandMark", "\n", "", "QYZAPP-NUM-SEP-SYMBOL", "VALUE X\"0A\"."},
        {"byte 1 as the decimal point", "decimalPoint", 1, "", "QYZAPP-DECIMAL-SYMBOL", "VALUE X\"01\"."},
        {"a shift-out as the thousands mark", "thousandMark", 14, "", "QYZAPP-NUM-SEP-SYMBOL", "VALUE X\"0E\"."},
        {"a shift-in as the decimal point", "decimalPoint", 15, "", "QYZAPP-DECIMAL-SYMBOL", "VALUE X\"0F\"."},
        {"DEL as the thousands mark", "thousandMark", 127, "", "QYZAPP-NUM-SEP-SYMBOL", "VALUE X\"7F\"."},
        {"a first byte of a double-byte character as the thousands mark", "thousandMark", 0x81, "ZQNCVJPN",
         "QYZAPP-NUM-SEP-SYMBOL", "VALUE X\"81\"."},
        {"a quotation mark as the thousands mark", "thousandMark", "\"", "", "QYZAPP-NUM-SEP-SYMBOL",
         "VALUE \"\"\"\"."},
        {"a blank as the thousands mark", "thousandMark", " ", "", "QYZAPP-NUM-SEP-SYMBOL", "VALUE \" \"."},
        {"a comma as the decimal point", "decimalPoint", ",", "", "QYZAPP-DECIMAL-SYMBOL", "VALUE \",\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = generatedPart(dir, batchRun([&](json& control) {
                                                                 control[c.field] = c.value;
                                                                 if (*c.table) control["convTableName"] = c.table;
                                                             }),
                                                             "PAYROLL.CBL");
        EXPECT_NE(declarationOf(lines, c.item).find(c.literal), std::string::npos) << declarationOf(lines, c.item);
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/PAYROLL.CBL"), "");
    }
}

TEST_F(CharacterLiterals, AFillCharacterIsMovedAsALiteralItsLineTakes) {
    struct Case {
        const char* what;
        json fill;
        std::string move;
    };
    const std::vector<Case> cases = {
        {"a line feed", "\n", "MOVE ALL X\"0A\""},
        {"a shift-out", 14, "MOVE ALL X\"0E\""},
        {"a shift-in", 15, "MOVE ALL X\"0F\""},
        {"byte 1", 1, "MOVE ALL X\"01\""},
        {"DEL", 127, "MOVE ALL X\"7F\""},
        {"an asterisk", "*", "MOVE ALL \"*\""},
        {"a quotation mark", "\"", "MOVE ALL \"\"\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // map_programs.json's print map PRTMAP, whose text variable PRTLINE of 10 bytes its map
        // group's mapping program MGRPP1 (genMspSeq) formats.
        json definition = e2eDefinitionJson("map_programs.json");
        json& control = definition["tasks"][0]["control"];
        control["targSys"] = "HXABATCH";
        control["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", "HXABATCH"}}};
        control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
        control["genMspSeq"] = true;
        for (json& member : definition["tasks"][1]["define"]["members"]) {
            if (!member.contains("map") || member["map"]["name"] != "PRTMAP") continue;
            for (json& field : member["map"]["fields"])
                if (field.contains("variable") && field["variable"]["name"] == "PRTLINE")
                    field["variable"]["generalEdits"] = {{"fillChar", c.fill}};
        }
        definition["tasks"][2] = {{"genMapGroup", "MGRP"}};
        const std::vector<std::string> lines = generatedPart(dir, definition, "MGRPP1.CBL");
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(c.move) != std::string::npos;
        }));
        for (const std::string& line : lines)
            for (const char byte : line)
                EXPECT_FALSE(static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) << line;
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/MGRPP1.CBL"), "");
    }
}
}  // namespace
