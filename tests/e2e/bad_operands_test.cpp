// Arithmetic on what holds no number: an assignment that is not in the move form computes, so
// its target and every operand of its expression must be numbers. The definition reader refuses
// a text literal, an item, column or member of a text type, or a record or table named as an
// operand, with the member and the place (exit status 2), and nothing is written; so is a column
// of a table the program does not load.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using namespace small_definition;

constexpr int kRefusedByReader = 2;

// A process P on the working-storage record W (numbers N and M, text T), a table Z with a text
// column ZT and a numeric column ZN, and the item members G (text) and H (no type: binary),
// which W's items G and H take their types from; the item member U no record uses.
json operandDefinition(const json& target, const json& source, bool tableUsed) {
    const json record = {{"name", "W"},
                         {"recordType", "WORKSTOR"},
                         {"items", json::array({item("N", 4, "BIN"), item("M", 5, "PACK"), item("T", 10, "CHA"),
                                                json{{"name", "G"}, {"level", 3}}, json{{"name", "H"}, {"level", 3}}})}};
    const json table = {{"name", "Z"},
                        {"tableType", "MATCHVALID"},
                        {"usedByAppl", tableUsed},
                        {"columns", json::array({item("ZT", 2, "CHA"), item("ZN", 3, "NUM")})},
                        {"rows", json::array({json::array({"AA", "1"})})}};
    const json process = {{"name", "P"},
                          {"procOption", "EXECUTE"},
                          {"statements", json::array({{{"assign", {{"target", target}, {"source", source}, {"line", 7}}}}})}};
    json result = definition("HXABATCH", json::array(),
                             json::array({{{"record", record}}, {{"table", table}},
                                          {{"item", {{"name", "G"}, {"bytes", 4}, {"dataType", "CHA"}}}},
                                          {{"item", {{"name", "H"}, {"bytes", 4}}}},
                                          {{"item", {{"name", "U"}, {"bytes", 4}, {"dataType", "NUM"}}}},
                                          {{"process", process}}}),
                             json::array({{{"name", "P"}}}));
    application(result)["workStorName"] = "W";
    return result;
}

const std::string kAt = "tasks[1].define.members[5].process.statements[0].assign.";
const std::string kStatement = ": the statement at line 7 of process P ";
const std::string kNotLoaded = ", which is not marked as used by applications: give the table \"usedByAppl\": true";
const std::string kMoveForm = "a value that is not a number is assigned in the move form (\"moveForm\": true)";

struct Case {
    const char* what;
    json target;
    json source;
    std::string message;  // empty: the program is generated
    bool tableUsed = true;
};

class BadOperands : public ZqngenTest {};

TEST_F(BadOperands, ArithmeticOnTextIsRefusedAtTheOperand) {
    const Case cases[] = {
        {"text literal", "N", "'E'", kAt + "source" + kStatement + "computes with \"'E'\", which is no number; " + kMoveForm},
        {"text item second in a sum", "N", {{"add", json::array({"M", "T"})}},
         kAt + "source.add[1]" + kStatement + "computes with \"T\", which is no number"},
        {"text item under a sign in parentheses", "N", {{"paren", {{"unaryMinus", "T"}}}},
         kAt + "source.paren.unaryMinus" + kStatement + "computes with \"T\""},
        {"qualified text item", "N", {{"mul", json::array({2, {{"dot", json::array({"W", "T"})}}})}},
         kAt + "source.mul[1]" + kStatement + "computes with \"T\""},
        {"text column", "N", {{"minus", json::array({"N", "ZT"})}}, kAt + "source.minus[1]" + kStatement + "computes with \"ZT\""},
        {"text item member", "N", "G", kAt + "source" + kStatement + "computes with \"G\""},
        {"record", "N", "W", kAt + "source" + kStatement + "computes with \"W\""},
        {"text target", "T", {{"add", json::array({"N", 1})}},
         kAt + "target" + kStatement + "computes into \"T\", which holds no number; " + kMoveForm},
        {"numbers, a numeric column and an untyped item member", "N",
         {{"add", json::array({"M", {{"div", json::array({"H", "ZN"})}}})}}, ""},
        // An item member is found only as an item of a record the application reaches.
        {"item member that no record uses", "N", "U",
         kAt + "source" + kStatement + "names \"U\", an item member that none of the application's records uses, "
                                       "which application APP does not reach by that name"},
        // The program addresses the columns of the tables it loads only.
        {"column of a table not loaded", "N", {{"add", json::array({"M", "ZN"})}},
         kAt + "source.add[1]" + kStatement + "names the column ZN of table Z" + kNotLoaded, false},
        {"qualified column of a table not loaded", {{"dot", json::array({"Z", "ZN"})}}, "N",
         kAt + "target.dot[1]" + kStatement + "names the column ZN of table Z" + kNotLoaded, false},
    };
    for (const Case& c : cases) {
        const json definition = operandDefinition(c.target, c.source, c.tableUsed);
        const ZqngenResult result =
            runDefinitionCase(dir, definition, c.message.empty() ? 0 : kRefusedByReader, c.message, c.what);
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        if (c.message.empty()) {
            EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "") << c.what;
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
        }
    }
}
}  // namespace

namespace {
// A map variable holds a number only when its field is marked numericData: the statement group
// CHECKNO of the map programs' definition counts into CUSTCNT, and the text variables CUSTNAME
// (of a map with a header byte) and CHOICE stand in its place.
TEST_F(BadOperands, ArithmeticOnATextMapVariableIsRefused) {
    const std::string at = "tasks[1].define.members[6].stmtGroup.statements[0].assign.";
    const std::string statement = ": the statement at line 1 of statement group CHECKNO ";
    const Case cases[] = {
        {"text map variable as target", "CUSTNAME", {{"add", json::array({"CUSTCNT", 1})}},
         at + "target" + statement + "computes into \"CUSTNAME\", which holds no number"},
        {"text map variable as operand", "CUSTCNT", {{"add", json::array({"CHOICE", 1})}},
         at + "source.add[0]" + statement + "computes with \"CHOICE\", which is no number"},
    };
    for (const Case& c : cases) {
        json definition = e2eDefinitionJson("map_programs.json");
        json& assign = definition["tasks"][1]["define"]["members"][6]["stmtGroup"]["statements"][0]["assign"];
        assign["target"] = c.target;
        assign["source"] = c.source;
        const ZqngenResult result = runDefinitionCase(dir, definition, kRefusedByReader, c.message, c.what);
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    }
}
}  // namespace
