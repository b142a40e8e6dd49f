// A run that only defines its members writes no part of them, and still refuses the texts a
// definition cannot give: a double-byte field's single-byte character, a table value's shift codes
// around no run, and a constant that a part of the run's target could not hold in its field.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"

namespace {

using json = nlohmann::json;

// The Define request of every member kind on a target under a conversion table; QYZENV is taken
// from the target.
json defineOnly(const char* target, const char* table) {
    json run = e2eDefinitionJson("define_all_members.json");
    json& control = run["tasks"][0]["control"];
    control["targSys"] = target;
    control["convTableName"] = table;
    json parameters = json::array();
    for (const json& parameter : control["symbolicParameters"])
        if (parameter["name"] != "QYZENV") parameters.push_back(parameter);
    control["symbolicParameters"] = parameters;
    return run;
}

json& firstField(json& run) { return run["tasks"][1]["define"]["members"][2]["map"]["fields"][0]; }

struct Case {
    const char* what;
    json run;
    const char* message;
};

using DefinePointTexts = ZqngenTest;

TEST_F(DefinePointTexts, AreRefusedWhereTheyStandThoughNothingIsWritten) {
    json dbcsSingle = defineOnly("QDBVS", "ZQNCVJPN");
    firstField(dbcsSingle)["text"] = "A顧";
    firstField(dbcsSingle)["dbcs"] = true;

    json emptyPair = defineOnly("HXBTXMR", "ZQNCVJPN");
    json& table = emptyPair["tasks"][1]["define"]["members"][5]["table"];
    table["columns"].push_back({{"name", "NOTE"}, {"level", 3}, {"bytes", 12}, {"dataType", "CHA"}});
    table["rows"] = json::array({json::array({"AK", "QZ\u000e\u000fE"})});

    // The format module writes a shift code for each end of the run: 11 bytes in a field of 9,
    // whose next field stands at column 11 (CUSTNO, 6 positions): the longer field moves on.
    json mixedText = defineOnly("QDBVS", "ZQNCVCHT");
    firstField(mixedText)["text"] = "QZ一久么E";
    firstField(mixedText)["mixed"] = true;

    const Case cases[] = {
        {"a double-byte field's single-byte character", dbcsSingle,
         "run.json: tasks[1].define.members[2].map.fields[0].text: the character \"A\" at byte 1 is a single-byte "
         "character, and the field is double-byte"},
        {"a table value's empty pair of shift codes", emptyPair,
         "run.json: tasks[1].define.members[5].table.rows[0]: row 1 of table STATES gives the CHA column NOTE the value "
         "\"QZ\\u000e\\u000fE\", whose shift-out at byte 3 opens no double-byte characters"},
        {"a mixed constant the format module holds in more bytes than its field", mixedText,
         "run.json: tasks[1].define.members[2].map.fields[0].text: the constant field \"QZ一久么E\" at row 1, column 1 "
         "of map CUSTMAP: the format module leaves"},
    };
    for (const Case& c : cases) {
        const ZqngenResult result = runDefinitionCase(dir, c.run, 2, c.message, c.what);
        EXPECT_FALSE(std::filesystem::exists(dir / "out/ALLKINDS.PCF")) << c.what;
    }
    // The fix the last refusal names is taken.
    firstField(mixedText)["length"] = 11;
    firstField(mixedText)["column"] = 18;
    const ZqngenResult fixed = runZqngenOn(dir, mixedText);
    EXPECT_EQ(fixed.status, 0) << fixed.err;
}

}  // namespace
