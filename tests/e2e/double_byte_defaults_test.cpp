// A run under a double-byte conversion table that leaves its characterSet out takes the lead bytes
// of the table's workstation code page: upper-casing keeps every double-byte character whole (a
// second byte among the ASCII letters too) in the parts control file, and a double-byte item name
// is taken as the naming takes it.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/definition_cases.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

// The batch example on the target (HXABATCH by default) under the table, without a characterSet.
json batchExample(const std::string& table, const std::string& target = "HXABATCH") {
    json definition = json::parse(fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/batch_application.json"));
    json& control = definition["tasks"][0]["control"];
    control["convTableName"] = table;
    control["targSys"] = target;
    control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
    json parameters = json::array();
    for (const json& parameter : control["symbolicParameters"])
        if (parameter["name"] == "QYZENV")
            parameters.push_back({{"name", "QYZENV"}, {"value", target}});
        else if (parameter["name"] != "QYZUSRID")
            parameters.push_back(parameter);
    control["symbolicParameters"] = parameters;
    return definition;
}

class DoubleByteDefaults : public ZqngenTest {};

// Each table's character has a second byte that is the code of a small letter: 顧 is 8C DA in
// IBM943 and 客 8B 71 ("q"), 걉 81 71 in CP949, 乹 81 71 in GBK, 字 A6 72 ("r") in BIG5. On
// ZVBATCH the user stands in the parts control file and in no job statement (a JCL job card
// takes no character beyond ASCII, and refuses such a user).
TEST_F(DoubleByteDefaults, UpperCasingTheUserKeepsDoubleByteCharactersWhole) {
    struct Case {
        const char* table;
        const char* user;       // UTF-8, as the definition gives it
        std::string upperCased; // the workstation code page's bytes
        bool asParameter;       // given as the symbolic parameter QYZUSRID, else as userID
    };
    const Case cases[] = {
        {"ZQNCVJPN", "顧客", "\x8C\xDA\x8B\x71", false},
        {"ZQNCVJPN", "顧客", "\x8C\xDA\x8B\x71", true},
        {"ZQNCVJPK", "ab顧客", "AB\x8C\xDA\x8B\x71", false},
        {"ZQNCVKOR", "걉x", "\x81\x71X", true},
        {"ZQNCVCHS", "乹", "\x81\x71", false},
        {"ZQNCVCHT", "u字", "U\xA6\x72", true},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.table) + " " + c.user + (c.asParameter ? " (QYZUSRID)" : " (userID)");
        json definition = batchExample(c.table, "ZVBATCH");
        json& control = definition["tasks"][0]["control"];
        if (c.asParameter)
            control["symbolicParameters"].push_back({{"name", "QYZUSRID"}, {"value", c.user}});
        else
            control["userID"] = c.user;
        runDefinitionCase(dir, definition, 0, "has been generated", what);
        EXPECT_EQ(partLines(dir / "out/PAYROLL.PCF", LineTags::Kept).at(0), ":userid=\"" + c.upperCased + "\".") << what;
    }
}

// The item EMPNO renamed 顧客 throughout: a name of double-byte characters, which the naming
// keeps (the program writes no SQL) between shift-out and shift-in, as the target's compiler
// reads a double-byte word. GnuCOBOL has no double-byte words, so the program is not compiled here.
TEST_F(DoubleByteDefaults, ADoubleByteItemNameIsTakenWithoutLeadByteRanges) {
    std::string text = batchExample("ZQNCVJPN").dump();
    for (std::size_t at = text.find("\"EMPNO\""); at != std::string::npos; at = text.find("\"EMPNO\"", at))
        text.replace(at, 7, "\"顧客\"");
    json definition = json::parse(text);
    for (json& member : definition["tasks"][1]["define"]["members"])
        if (member.contains("map"))
            for (json& field : member["map"]["fields"])
                if (field.contains("variable") && field["variable"]["name"] == "顧客") field["variable"]["name"] = "EMPNO";
    runDefinitionCase(dir, definition, 0, "has been generated", "a double-byte item name");
    EXPECT_NE(fileText(dir / "out/PAYROLL.CBL").find("\x0E\x8C\xDA\x8B\x71\x0F"), std::string::npos);
}
}  // namespace
