// A numeric item cannot hold an SQL column of a variable-length character or graphic type: the
// reader refuses the definition, naming the item, its record, the column and the type, and
// nothing is written. Character, double-byte, mixed and HEX items take such columns, and
// numeric items take the fixed types.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

// The application APP on HXABATCH holds the SQL row record ROW, whose item AMT (and the global
// item GAMT, named by ROW's second item) maps a column of the given type.
json definition(const json& amount, const json& globalItem) {
    json members = json::array();
    members.push_back({{"item", globalItem}});
    members.push_back({{"record",
                        {{"name", "ROW"},
                         {"recordType", "SQLROW"},
                         {"items", {amount, {{"name", "GAMT"}, {"level", 3}}}},
                         {"sqlTables", {{{"name", "TAB1"}}}}}}});
    members.push_back({{"process", {{"name", "GETROW"}, {"procOption", "EXECUTE"}, {"statements", json::array()}}}});
    members.push_back({{"application",
                        {{"name", "APP"}, {"appType", "MAINBATCH"}, {"mainProcesses", {{{"name", "GETROW"}}}},
                         {"additionalMembers", {{{"kind", "RECORD"}, {"name", "ROW"}}}}}}});
    return {{"tasks",
             {{{"control",
                {{"targSys", "HXABATCH"}, {"language", "ENU"}, {"mbrName", "APP"}, {"decimalPoint", "."},
                 {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                 {"symbolicParameters", {{{"name", "QYZENV"}, {"value", "HXABATCH"}}}}}}},
              {{"define", {{"members", members}}}},
              {{"genAppl", "APP"}}}}};
}

json item(const char* type, int bytes, int code) {
    json made = {{"name", "AMT"}, {"level", 3}, {"bytes", bytes}, {"dataType", type}};
    if (code != 0) made["sqlColumn"] = {{"code", code}, {"name", "COLAMT"}};
    return made;
}

struct Case {
    const char* what;
    json amount;
    json globalItem;
    int status;
    const char* message;  // a line of standard error that says what is wrong, or "" for none
};

TEST(SqlColumnChecks, ANumericItemOfAVaryingColumnIsRefused) {
    const json plainGlobal = {{"name", "GAMT"}, {"bytes", 4}, {"dataType", "CHA"}};
    json numericGlobal = {{"name", "GAMT"}, {"bytes", 4}, {"dataType", "BIN"}};
    json amountAndGlobalColumn = item("CHA", 8, 452);
    const Case cases[] = {
        {"a packed item of a varying character column", item("PACK", 5, 456), plainGlobal, kRefusedByReader,
         "the item AMT of record ROW is numeric, but its SQL column \"COLAMT\" is of the variable-length type 456, "
         "which only a CHA, DBCS, MIX or HEX item can hold"},
        {"a binary item of a long varying graphic column with nulls", item("BIN", 4, 473), plainGlobal,
         kRefusedByReader, "variable-length type 473"},
        {"a character item of a varying column", item("CHA", 8, 456), plainGlobal, 0, ""},
        {"a HEX item of a varying column", item("HEX", 6, 448), plainGlobal, 0, ""},
        {"a packed item of a decimal column", item("PACK", 5, 484), plainGlobal, 0, ""},
        {"a numeric item without a column", item("NUM", 5, 0), numericGlobal, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const ZqngenResult result = runZqngenOn(dir, definition(c.amount, c.globalItem));
        EXPECT_EQ(result.status, c.status) << result.err;
        if (c.status == kRefusedByReader) {
            EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
            EXPECT_FALSE(std::filesystem::exists(dir / "out/APP.CBL"));
        } else {
            EXPECT_TRUE(std::filesystem::exists(dir / "out/APP.CBL")) << result.err;
        }
    }
    // The type of an item that names a global item is that item's.
    json global = definition(amountAndGlobalColumn, numericGlobal);
    json& row = global["tasks"][1]["define"]["members"][1]["record"];
    row["items"][1]["sqlColumn"] = {{"code", 457}, {"name", "COLG"}};
    TempDir dir;
    const ZqngenResult result = runZqngenOn(dir, global);
    EXPECT_EQ(result.status, kRefusedByReader) << result.err;
    EXPECT_NE(result.err.find("the item GAMT of record ROW is numeric"), std::string::npos) << result.err;
}
}  // namespace
