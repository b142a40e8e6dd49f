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
#include "tests/support/definition_cases.h"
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
json arrayItem(const char* name, int bytes, const char* dataType, int occurs) {
    json result = item(name, bytes, dataType);
    result["occurs"] = occurs;
    return result;
}

// For moves W also holds the number Q, the HEX item X, the DBCS item D, the array A of three
// binary numbers, a filler, the group GR, which occurs twice, of the binary number GE, the MIX
// item MX and the packed number MD with two decimals.
json operandDefinitionOf(const json& statement, bool tableUsed) {
    const json record = {{"name", "W"},
                         {"recordType", "WORKSTOR"},
                         {"items", json::array({item("N", 4, "BIN"), item("M", 5, "PACK"), item("T", 10, "CHA"),
                                                json{{"name", "G"}, {"level", 3}}, json{{"name", "H"}, {"level", 3}},
                                                item("Q", 6, "NUM"), item("X", 4, "HEX"), item("D", 8, "DBCS"),
                                                arrayItem("A", 4, "BIN", 3), item("*", 2, "CHA"),
                                                arrayItem("GR", 4, "CHA", 2), item("GE", 4, "BIN", 5),
                                                item("MX", 12, "MIX"),
                                                json{{"name", "MD"}, {"level", 3}, {"bytes", 5}, {"dataType", "PACK"},
                                                     {"decimals", 2}}})}};
    const json table = {{"name", "Z"},
                        {"tableType", "MATCHVALID"},
                        {"usedByAppl", tableUsed},
                        {"columns", json::array({item("ZT", 2, "CHA"), item("ZN", 3, "NUM")})},
                        {"rows", json::array({json::array({"AA", "1"})})}};
    const json process = {{"name", "P"},
                          {"procOption", "EXECUTE"},
                          {"statements", json::array({statement})}};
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

json operandDefinition(const json& target, const json& source, bool tableUsed) {
    return operandDefinitionOf({{"assign", {{"target", target}, {"source", source}, {"line", 7}}}}, tableUsed);
}

const std::string kAt = "tasks[1].define.members[5].process.statements[0].assign.";
const std::string kStatement = ": the statement at line 7 of process P ";
const std::string kNotLoaded = ", which is not marked as used by applications: give the table \"usedByAppl\": true";
const std::string kMoveForm = "a value that is not a number is assigned in the move form (\"moveForm\": true)";

// Runs the definition: with no message the program APP.CBL is generated and compiles; with one
// the reader refuses the definition with it, and nothing is written.
void expectOutcome(const TempDir& dir, const json& definition, const std::string& message, const std::string& what) {
    const ZqngenResult result = runDefinitionCase(dir, definition, message.empty() ? 0 : kRefusedByReader, message, what);
    EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << what << "\n" << result.err;
    if (message.empty()) {
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "") << what;
    } else {
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << what;
    }
}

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
        expectOutcome(dir, definition, c.message, c.what);
    }
}
}  // namespace

namespace {
// A remainder is written as DIVIDE ... REMAINDER into the assignment's target: it stands at the
// top of the source (in parentheses or under a sign at most), over one operand on each side (in
// parentheses or under a sign at most). Any other place of rem is refused at the source, in COBOL
// and in GEX arithmetic alike; the places it takes are generated and compile.
TEST_F(BadOperands, ARemainderStandsAtTheTopOverOneOperandOnEachSide) {
    const std::string remainder = ", and rem stands only at the top of an assignment's source (in parentheses or under "
                                  "a sign at most), and each of its operands is one operand (a name, qualified or "
                                  "subscripted, a literal or a number), in parentheses or under a sign at most";
    const json rem = {{"rem", json::array({"N", 7})}};
    const Case cases[] = {
        {"an addition as the dividend", "M", {{"rem", json::array({{{"add", json::array({"N", 1})}}, 7})}},
         kAt + "source" + kStatement + "computes its assign source with a rem node over an add node" + remainder},
        {"a product in parentheses as the divisor", "M",
         {{"rem", json::array({"N", {{"paren", {{"mul", json::array({"M", 2})}}}}})}},
         kAt + "source" + kStatement + "computes its assign source with a rem node over a mul node" + remainder},
        {"a remainder as the dividend", "M", {{"rem", json::array({rem, 3})}},
         kAt + "source" + kStatement + "computes its assign source with a rem node over a rem node" + remainder},
        {"a remainder inside an addition", "M", {{"add", json::array({rem, 1})}},
         kAt + "source" + kStatement + "computes its assign source with a rem node inside another operation" + remainder},
        {"a remainder in parentheses under a product", "M", {{"mul", json::array({2, {{"paren", rem}}})}},
         kAt + "source" + kStatement + "computes its assign source with a rem node inside another operation" + remainder},
        {"the remainder alone", "M", rem, ""},
        {"the remainder under a sign in parentheses", "M", {{"paren", {{"unaryMinus", rem}}}}, ""},
        {"signed operands in parentheses", "M",
         {{"rem", json::array({{{"unaryMinus", {{"paren", "N"}}}}, {{"paren", {{"unaryPlus", "M"}}}}})}}, ""},
        {"a qualified dividend and a literal divisor", "N",
         {{"rem", json::array({{{"dot", json::array({"W", "Q"})}}, {{"unaryMinus", 3}}})}}, ""},
    };
    for (const char* math : {"COBOL", "GEX"}) {
        for (const Case& c : cases) {
            json definition = operandDefinition(c.target, c.source, c.tableUsed);
            definition["tasks"][0]["control"]["math"] = math;
            expectOutcome(dir, definition, c.message, std::string(c.what) + " in " + math + " arithmetic");
        }
    }
}
}  // namespace

namespace {
// An item name that is text in one record and a number in another: each application computes
// with the item it finds first among the records it reaches (working storage W before the
// additional record R, defined after it), so K is refused where the text is found first and
// computed with where the number is.
TEST_F(BadOperands, ArithmeticOnANameFoundAsTextInTheApplicationIsRefused) {
    struct NameCase {
        const char* what;
        const char* typeInW;
        const char* typeInR;
        json source;
        std::string message;
    };
    const NameCase cases[] = {
        {"text found first, as the target", "CHA", "PACK", {{"add", json::array({"N", 1})}},
         kAt + "target" + kStatement + "computes into \"K\", which holds no number in application APP, which finds the "
                                       "CHA item K first of the items of that name; " + kMoveForm},
        {"text found first, as an operand", "CHA", "PACK", {{"add", json::array({"N", "K"})}},
         kAt + "source.add[1]" + kStatement + "computes with \"K\", which is no number in application APP, which finds "
                                              "the CHA item K first"},
        {"the number found first", "PACK", "CHA", {{"add", json::array({"K", 1})}}, ""},
    };
    for (const NameCase& c : cases) {
        const json target = std::string(c.source.dump()).find("\"K\"") == std::string::npos ? json("K") : json("N");
        json definition = operandDefinition(target, c.source, true);
        json& members = definition["tasks"][1]["define"]["members"];
        members[0]["record"]["items"].push_back(item("K", 5, c.typeInW));
        const json other = {{"name", "R"}, {"recordType", "WORKSTOR"}, {"items", json::array({item("K", 5, c.typeInR)})}};
        members.insert(members.end() - 1, json{{"record", other}});
        application(definition)["additionalMembers"] = json::array({{{"kind", "RECORD"}, {"name", "R"}}});
        expectOutcome(dir, definition, c.message, c.what);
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

namespace {
// A move writes no line for a pair of data types that no conversion covers: character data into
// a BIN, NUMC, PACK or PACF item, HEX or DBCS data into any number. Each such MOVE, MOVEA, move
// form of an assignment and RETR is refused at its source, naming both operands and their types;
// the pairs that convert are generated.
json moveStatement(const char* kind, const json& source, const json& target) {
    return {{kind, {{"source", source}, {"target", target}, {"line", 7}}}};
}

json assignmentInMoveForm(const json& source, const json& target) {
    return {{"assign", {{"source", source}, {"target", target}, {"moveForm", true}, {"line", 7}}}};
}

json retrieval(const json& target, const json& resultColumn) {
    json parts = {{"value", "'AA'"}, {"table", "Z"}, {"target", target}, {"line", 7}};
    if (!resultColumn.is_null()) parts["resultColumn"] = resultColumn;
    return {{"retr", parts}};
}

struct MoveCase {
    const char* what;
    json statement;
    std::string message;  // empty: the program is generated
};

const std::string kMoves = "tasks[1].define.members[5].process.statements[0].";
const std::string kNoMove = "no move converts ";

TEST_F(BadOperands, MovesThatNoConversionCoversAreRefused) {
    const MoveCase cases[] = {
        {"text literal into a binary item", moveStatement("move", "'ABC'", "N"),
         kMoves + "move.source" + kStatement + "moves 'ABC' (CHA) into N (BIN), and " + kNoMove + "CHA into BIN"},
        {"character item into a packed item", moveStatement("move", "T", "M"),
         kMoves + "move.source" + kStatement + "moves T (CHA) into M (PACK), and " + kNoMove + "CHA into PACK"},
        {"double-byte item into a zoned item", moveStatement("move", "D", "Q"),
         kMoves + "move.source" + kStatement + "moves D (DBCS) into Q (NUM), and " + kNoMove + "DBCS into NUM"},
        {"qualified HEX item into a qualified binary item",
         moveStatement("move", {{"dot", json::array({"W", "X"})}}, {{"dot", json::array({"W", "N"})}}),
         kMoves + "move.source" + kStatement + "moves W.X (HEX) into W.N (BIN), and " + kNoMove + "HEX into BIN"},
        {"item typed by its item member", moveStatement("move", "G", "M"),
         kMoves + "move.source" + kStatement + "moves G (CHA) into M (PACK)"},
        {"the move form of an assignment", assignmentInMoveForm("X", "Q"),
         kMoves + "assign.source" + kStatement + "moves X (HEX) into Q (NUM)"},
        {"subscripted MOVEA source", moveStatement("movea", {{"subscript", json::array({"T", 1})}}, "A"),
         kMoves + "movea.source" + kStatement + "moves T (CHA) into A (BIN)"},
        {"RETR of a text column into a binary item", retrieval("N", "ZT"),
         kMoves + "retr.resultColumn" + kStatement + "moves Z.ZT (CHA) into N (BIN)"},
        // A record is moved as a whole into another record or map only.
        {"the record into a number", moveStatement("move", "W", "N"),
         kMoves + "move.target" + kStatement + "moves W into N, and W is a record or map"},
        {"character special word into a packed item", moveStatement("move", "QYZDAYLC", "M"),
         kMoves + "move.source" + kStatement + "moves QYZDAYLC (CHA) into M (PACK), and " + kNoMove + "CHA into PACK"},
        {"character into a binary special word", moveStatement("move", "T", "QYZRCODE"),
         kMoves + "move.source" + kStatement + "moves T (CHA) into QYZRCODE (BIN)"},
        // A filler keeps its bytes and has no name a statement can use.
        {"a qualified filler", moveStatement("movea", {{"subscript", json::array({{{"dot", json::array({"W", "*"})}}, 1})}}, "T"),
         kMoves + "movea.source.subscript[0].dot[1]" + kStatement + "names W.*, and \"*\" marks a filler"},
        {"a filler", moveStatement("move", "T", "*"), kMoves + "move.target" + kStatement + "names \"*\", and \"*\" marks a filler"},
        // MOVEA fills an array.
        {"MOVEA into an item that occurs once", moveStatement("movea", "M", "N"),
         kMoves + "movea.target" + kStatement + "fills N element by element, and N occurs once"},
        {"MOVEA into a qualified item that occurs once", moveStatement("movea", "M", {{"dot", json::array({"W", "Q"})}}),
         kMoves + "movea.target" + kStatement + "fills W.Q element by element, and W.Q occurs once"},
        {"MOVEA into an item of a group that occurs", moveStatement("movea", "M", "GE"), ""},
        {"MOVEA into the record", moveStatement("movea", "T", "W"),
         kMoves + "movea.target" + kStatement + "names W as the target of a movea, and W is a record or map"},
        {"MOVEA counted by a text",
         {{"movea", {{"source", "M"}, {"target", "A"}, {"count", "T"}, {"line", 7}}}},
         kMoves + "movea.count" + kStatement + "counts the elements with T, which holds no number"},
        // Data is stored into items, map variables, records and maps; a table only by its columns.
        {"a move into a number", moveStatement("move", "N", 5),
         kMoves + "move.target" + kStatement + "stores into 5, which is a literal"},
        {"a move into a quoted text", moveStatement("move", "T", "'ABC'"),
         kMoves + "move.target" + kStatement + "stores into 'ABC', which is a literal"},
        {"a move of the table", moveStatement("move", "Z", "T"),
         kMoves + "move.source" + kStatement + "moves the table Z as a whole, which no move does"},
        {"a RETR into the table", retrieval("Z", "ZT"),
         kMoves + "retr.target" + kStatement + "moves the table Z as a whole"},
        {"a move of a qualified column", moveStatement("move", {{"dot", json::array({"Z", "ZT"})}}, "T"), ""},
        // Pairs that a conversion covers.
        {"character item into a zoned item", moveStatement("move", "T", "Q"), ""},
        {"HEX item into a character item", moveStatement("move", "X", "T"), ""},
        {"text literal into a HEX item", moveStatement("move", "'C1C2'", "X"), ""},
        {"packed item into a binary array by MOVEA", moveStatement("movea", "M", "A"), ""},
        // The result column left out is the table's second, the number ZN.
        {"RETR of the default result column into a packed item", retrieval("M", nullptr), ""},
        {"binary item typed by its item member into a zoned item", assignmentInMoveForm("H", "Q"), ""},
        {"number into a double-byte item", moveStatement("move", "N", "D"), ""},
        // A MIX item takes a number as it stands, and so do HEX and DBCS items a literal: a
        // number with decimals has no move into them.
        {"a packed item with decimals into a MIX item", moveStatement("move", "MD", "MX"),
         kMoves + "move.source" + kStatement + "moves MD, a number with decimals, into MX (MIX), and the move of a "
                                                "number with decimals into a MIX item has no form"},
        {"a decimal literal into a HEX item", moveStatement("move", "12.5", "X"),
         kMoves + "move.source" + kStatement + "moves 12.5, a number with decimals, into X (HEX)"},
        {"a signed decimal literal into a DBCS item", moveStatement("move", {{"unaryMinus", "1.5"}}, "D"),
         kMoves + "move.source" + kStatement + "moves -1.5, a number with decimals, into D (DBCS)"},
        {"a packed item with decimals into a HEX item", moveStatement("move", "MD", "X"), ""},
        {"a decimal literal into a character item", moveStatement("move", "12.5", "T"), ""},
        {"a whole number into a MIX item", moveStatement("move", "N", "MX"), ""},
        {"numeric special word into a packed item", moveStatement("move", "QYZDTE", "M"), ""},
        // QYZTIM into a number is a run-time error of its own.
        {"the time into a packed item", moveStatement("move", "QYZTIM", "M"), ""},
    };
    for (const MoveCase& c : cases) {
        const json definition = operandDefinitionOf(c.statement, true);
        expectOutcome(dir, definition, c.message, c.what);
    }
}

// The definition with a second working-storage record V of the items, which application APP
// does not have in its scope (its workStorName is W).
json withRecordV(json definition, const json& items) {
    json& members = definition["tasks"][1]["define"]["members"];
    const json record = {{"name", "V"}, {"recordType", "WORKSTOR"}, {"items", items}};
    members.insert(members.end() - 1, json{{"record", record}});
    return definition;
}

// An unqualified name is the item of a record in the application's scope: a namesake of
// another type in a record the application does not reach does not make the move convert.
TEST_F(BadOperands, AMoveTakesTheTypeOfTheItemTheApplicationFinds) {
    const json definition =
        withRecordV(operandDefinitionOf(moveStatement("move", "T", "N"), true), json::array({item("T", 4, "PACK")}));
    const std::string message = kMoves + "move.source" + kStatement + "moves T (CHA) into N (BIN)";
    const ZqngenResult result = runDefinitionCase(dir, definition, kRefusedByReader, message, "T of W into N");
    EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

// Two records are moved element by element: each element of the source goes into the target's
// namesake, and a pair without a conversion is refused naming both.
TEST_F(BadOperands, RecordMovedIntoRecordIsCheckedElementByElement) {
    const struct {
        const char* what;
        json items;
        std::string message;
    } cases[] = {
        {"a text element into a packed namesake", json::array({item("T", 10, "PACK"), item("N", 4, "BIN")}),
         kMoves + "move.source" + kStatement + "moves W into V element by element, and so moves W.T (CHA) into V.T " +
             "(PACK), and " + kNoMove + "CHA into PACK"},
        {"namesakes that convert", json::array({item("T", 10, "CHA"), item("M", 3, "NUM"), item("X", 6, "CHA")}), ""},
    };
    for (const auto& c : cases) {
        const json definition = withRecordV(operandDefinitionOf(moveStatement("move", "W", "V"), true), c.items);
        const ZqngenResult result =
            runDefinitionCase(dir, definition, c.message.empty() ? 0 : kRefusedByReader, c.message, c.what);
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_EQ(std::filesystem::exists(dir / "out"), c.message.empty()) << c.what;
    }
}

// A record that holds an item of its own name: in a move of two records the analysis takes the
// name for the record when the other operand names a record and no item, whichever side holds the
// namesake item, and moves the records element by element. The reader takes the same record, so
// that a pair of elements without a conversion is refused at the statement (W holds T as CHA and
// N as BIN; V, the second record, takes T and N as the case gives them).
TEST_F(BadOperands, ARecordHoldingAnItemOfItsNameIsMovedAsTheRecord) {
    const auto withItemNamedLikeItsRecord = [](json definition, const char* record) {
        for (json& member : definition["tasks"][1]["define"]["members"])
            if (member.contains("record") && member["record"]["name"] == record)
                member["record"]["items"].push_back(item(record, 4, "CHA"));
        return definition;
    };
    const std::string elementByElement = kMoves + "move.source" + kStatement;
    const struct {
        const char* what;
        const char* source;
        const char* target;
        const char* namesakeIn;  // the record that holds an item of its name; none: null
        json items;              // V's
        std::string message;     // empty: the program is generated
    } cases[] = {
        {"namesake item in the source", "W", "V", "W", json::array({item("T", 6, "PACK")}),
         elementByElement + "moves W into V element by element, and so moves W.T (CHA) into V.T (PACK), and " +
             kNoMove + "CHA into PACK"},
        {"namesake item in the target", "V", "W", "W", json::array({item("N", 4, "CHA")}),
         elementByElement + "moves V into W element by element, and so moves V.N (CHA) into W.N (BIN), and " +
             kNoMove + "CHA into BIN"},
        {"no namesake item", "W", "V", nullptr, json::array({item("T", 6, "PACK")}),
         elementByElement + "moves W into V element by element, and so moves W.T (CHA) into V.T (PACK)"},
        {"namesake item in the source, elements that convert", "W", "V", "W",
         json::array({item("T", 10, "CHA"), item("N", 4, "BIN")}), ""},
        {"namesake item in the target, elements that convert", "V", "W", "W",
         json::array({item("T", 6, "CHA"), item("N", 3, "NUM")}), ""},
    };
    for (const auto& c : cases) {
        json definition = withRecordV(operandDefinitionOf(moveStatement("move", c.source, c.target), true), c.items);
        if (c.namesakeIn != nullptr) definition = withItemNamedLikeItsRecord(definition, c.namesakeIn);
        if (c.message.empty()) {
            expectOutcome(dir, definition, "", c.what);
            continue;
        }
        const ZqngenResult result = runDefinitionCase(dir, definition, kRefusedByReader, c.message, c.what);
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    }
}

// The analysis reads each part of a statement in one shape and resolves each name with the kinds
// of data its place takes; a tree of another shape, or a name of another kind, ends the run in
// an internal error. The reader refuses each at its place: a sign over what is no number, an
// expression or a list where one operand stands, a condition or test word of another shape, a
// column that is no column of the table looked up, a record moved from or into what is no record
// or map (V, a second working-storage record, takes W's items), a record compared as a whole, a
// literal tested with IS, a literal that is not written as its class says, a subscript that
// indexes no element, an I/O state of a record no I/O reads, and a transfer that shows a map in
// an application without a map group. The sound forms next to them are generated.
json find(const json& value, const json& column) {
    json parts = {{"value", value}, {"table", "Z"}, {"line", 7}};
    if (!column.is_null()) parts["column"] = column;
    return {{"find", parts}};
}

json ifStatement(const json& condition) {
    return {{"if", {{"condition", condition}, {"then", json::array()}, {"line", 7}}}};
}

json compare(const json& left, const char* op, const json& right) { return {{"condition", json::array({left, op, right})}}; }

json test(const json& operand, const json& keyword) {
    return {{"test", {{"operand", operand}, {"keyword", keyword}, {"ifTrue", "QYZRTN"}, {"line", 7}}}};
}

json assignment(const json& target, const json& source, bool moveForm) {
    json parts = {{"target", target}, {"source", source}, {"line", 7}};
    if (moveForm) parts["moveForm"] = true;
    return {{"assign", parts}};
}

json token(const json& text, const char* tokenClass) { return {{"token", {{"text", text}, {"class", tokenClass}}}}; }

struct ShapeCase {
    const char* what;
    json statement;
    std::string message;  // the place after the statement's path and what the reader says; empty: generated
    bool withV = false;
};

TEST_F(BadOperands, StatementsTheAnalysisCannotReadAreRefusedAtTheirPlace) {
    const json minusN = {{"unaryMinus", "N"}};
    const std::string sign = "a sign stands only before a number";
    const std::string oneOperand = "and it takes one operand: a name, qualified or subscripted, a literal or a number";
    const std::string subject = ", and a test has data as its subject";
    const std::string wholes = " is a record or map";
    const ShapeCase cases[] = {
        // Signs and expressions where one operand stands.
        {"a move of a negated name into a negated name", moveStatement("move", minusN, {{"unaryMinus", "M"}}),
         "move.source" + kStatement + "gives its move source as a unaryMinus node over a name, and " + sign},
        {"a sign over a sign", moveStatement("move", {{"unaryMinus", {{"unaryMinus", 5}}}}, "N"),
         "move.source" + kStatement + "gives its move source as a unaryMinus node over a unaryMinus node, and " + sign},
        {"a move into a signed number", moveStatement("move", "N", -5),
         "move.target" + kStatement + "gives its move target as the signed number -5, and a value is stored into data"},
        {"a negated name as the value a FIND looks up", find(minusN, nullptr),
         "find.value" + kStatement + "gives its find value as a unaryMinus node over a name, and " + sign},
        {"a sum as the target of a RETR", retrieval({{"add", json::array({"N", 1})}}, nullptr),
         "retr.target" + kStatement + "gives its retr target as an add node, " + oneOperand},
        {"a negated name as the subject of a TEST", test(minusN, "NUMERIC"),
         "test.operand" + kStatement + "gives its test operand as a unaryMinus node over a name, and " + sign},
        {"a negated name as a SET operand", {{"set", {{"operand", minusN}, {"states", "EMPTY"}, {"line", 7}}}},
         "set.operand" + kStatement + "gives its set operand as a unaryMinus node over a name, and " + sign},
        {"a negated number compared", ifStatement(compare({{"unaryMinus", 1}}, "=", "N")), ""},
        {"a negated number moved", moveStatement("move", -5, "N"), ""},
        // Conditions: comparisons of single operands, joined by and and or.
        {"a parenthesised operand compared", ifStatement(compare({{"paren", "N"}}, "=", 1)),
         "if.condition.condition[0]" + kStatement + "gives its compared operand as a paren node, " + oneOperand},
        {"a sum compared", ifStatement(compare("N", ">", {{"add", json::array({"M", 1})}})),
         "if.condition.condition[2]" + kStatement + "gives its compared operand as an add node, " + oneOperand},
        {"a list after IN", ifStatement(compare("N", "IN", json::array({1, 2}))),
         "if.condition.condition[2]" + kStatement + "gives its compared operand as a list, " + oneOperand},
        {"a name as the condition", ifStatement("N"),
         "if.condition" + kStatement + "gives its if condition as a name, and a condition is a comparison"},
        {"a sum as the condition", {{"while", {{"condition", {{"add", json::array({"N", 1})}}}, {"line", 7}}}},
         "while.condition" + kStatement + "gives its while condition as an add node, and a condition is a comparison"},
        {"a condition in parentheses, joined by or",
         ifStatement({{"or", json::array({{{"paren", compare("N", "=", 1)}}, compare("M", "<", 2)})}}), ""},
        {"a condition inside a sum", assignment("N", {{"add", json::array({"M", compare("N", "=", 1)})}}, false),
         "assign.source.add[1]" + kStatement + "computes its assign source with a condition node"},
        {"a sign over a parenthesised sum", assignment("N", {{"unaryMinus", {{"paren", {{"add", json::array({"M", 1})}}}}}}, false),
         ""},
        // The words of IS and NOT tests, and their subjects.
        {"a list of test words", test("N", json::array({"NUMERIC", "BLANK"})),
         "test.keyword" + kStatement + "gives its test keyword as a list, and the word of a test is one word"},
        {"a sum as the test word", ifStatement(compare("N", "IS", {{"add", json::array({"N", 1})}})),
         "if.condition.condition[2]" + kStatement + "gives its test word as an add node"},
        {"a TEST word no item takes", test("N", "FOO"),
         "test.keyword" + kStatement + "tests N IS FOO, which is no word of the test; the words are for an item BLANK, "
                                       "BLANKS, NUMERIC"},
        {"a TEST of a quoted literal with a point", test("'A.B'", "NUMERIC"),
         "test.operand" + kStatement + "tests the literal 'A.B' with IS NUMERIC" + subject},
        {"a TEST of a quoted literal with a doubled apostrophe", test("'A''B'", "NUMERIC"),
         "test.operand" + kStatement + "tests the literal 'A''B' with IS NUMERIC" + subject},
        {"a TEST of a number of 32 digits", test(std::string(32, '9'), "BLANK"),
         "test.operand" + kStatement + "tests the literal " + std::string(32, '9') + " with IS BLANK" + subject},
        {"an IS test of a signed number", ifStatement(compare(-5, "IS", "NUMERIC")),
         "if.condition.condition[0]" + kStatement + "tests the literal -5 with IS NUMERIC" + subject},
        {"a TEST of an item", test("T", "NUMERIC"), ""},
        {"an I/O state of a working-storage record", ifStatement(compare("W", "IS", "EOF")),
         "if.condition.condition[2]" + kStatement + "tests W IS EOF, and W is a working-storage record, which no I/O "
                                                    "reads or writes"},
        // The columns of FIND and RETR.
        {"a RETR result column that is an item of a record", retrieval("T", "N"),
         "retr.resultColumn" + kStatement + "names \"N\" as its resultColumn, which is no column of table Z; its "
                                            "columns are ZT, ZN"},
        {"a FIND column that is an item of a record", find("'AA'", "T"),
         "find.column" + kStatement + "names \"T\" as its column, which is no column of table Z"},
        {"a negated name as a FIND column", find("'AA'", minusN),
         "find.column: expected a name, found an object"},
        {"a FIND in the second column", find(7, "ZN"), ""},
        {"an IN test of a qualified column", ifStatement(compare("N", "IN", {{"dot", json::array({"Z", "ZN"})}})), ""},
        // A record or map as a whole.
        {"an item into a record in the move form", assignment("V", "N", true),
         "assign.source" + kStatement + "moves N into V, and V" + wholes, true},
        {"a record into an item", moveStatement("move", "V", "T"),
         "move.target" + kStatement + "moves V into T, and V" + wholes, true},
        {"a literal into a record", moveStatement("move", "'ABC'", "V"),
         "move.target" + kStatement + "moves 'ABC' into V, and V" + wholes, true},
        {"a special word into a record", assignment("V", "QYZDAY", true),
         "assign.target" + kStatement + "moves QYZDAY into V, and V" + wholes, true},
        {"a record into a special word", moveStatement("move", "V", "QYZDAY"),
         "move.source" + kStatement + "moves V into QYZDAY, and V" + wholes, true},
        {"a RETR into a record", retrieval("W", "ZT"), "retr.target" + kStatement + "moves Z.ZT into W, and W" + wholes},
        {"a qualified special word into a record", assignment("V", {{"dot", json::array({"QYZENV", "TC1"})}}, true),
         "assign.source.dot[0]" + kStatement + "names QYZENV.TC1, and the special word QYZENV holds no TC1", true},
        {"a qualified item into a record", assignment("V", {{"dot", json::array({"W", "T"})}}, true), "", true},
        {"a record into a record", assignment("V", "W", true), "", true},
        {"a record compared", ifStatement(compare("W", "=", "'A'")),
         "if.condition.condition[0]" + kStatement + "compares the record or map W as a whole"},
        {"a record looked up", find("W", nullptr), "find.value" + kStatement + "compares the record or map W as a whole"},
        // Literals given field by field, and subscripts.
        {"computing with a quoted literal", assignment("N", {{"add", json::array({token("A'B", "quoted"), 1})}}, false),
         "assign.source.add[0]" + kStatement + "computes with \"A'B\", which is no number"},
        {"a quoted literal without its delimiters compared", ifStatement(compare("T", "=", token("N", "quoted"))),
         "if.condition.condition[2]" + kStatement + "gives the quoted literal \"N\", which is not written as one"},
        {"a lone apostrophe inside a literal", moveStatement("move", "'A'B'", "T"),
         "move.source" + kStatement + "gives the quoted literal \"'A'B'\", which is not written as one"},
        {"a number of letters", assignment("N", token("ABC", "number"), false),
         "assign.source" + kStatement + "gives the number \"ABC\", which is not written as one"},
        // A point after the last digit would end the program's sentence there.
        {"a number that ends with its point in a sum", assignment("N", {{"minus", json::array({"N", "1."})}}, false),
         "assign.source.minus[1]" + kStatement + "gives the number \"1.\", which ends with its decimal point"},
        {"a negated number that ends with its point", moveStatement("move", {{"unaryMinus", "12."}}, "N"),
         "move.source.unaryMinus" + kStatement + "gives the number \"12.\", which ends with its decimal point"},
        {"a number that begins with its point", moveStatement("move", ".5", "MD"), ""},
        // A number holds at most the 18 digits of a COBOL number, before and after its point;
        // a double-byte literal whole characters of two bytes.
        {"a number of 40 digits in a sum", assignment("N", {{"add", json::array({"N", std::string(40, '4')})}}, false),
         "assign.source.add[1]" + kStatement + "gives the number " + std::string(40, '4') +
             " of 40 digits, and a COBOL number holds at most 18"},
        {"a number of 19 digits with decimals", assignment("MD", "12345678901234567.89", false),
         "assign.source" + kStatement + "gives the number 12345678901234567.89 of 19 digits"},
        {"a signed number of 19 digits", assignment("N", {{"unaryMinus", "0000000000000000001"}}, false),
         "assign.source.unaryMinus" + kStatement + "gives the number 0000000000000000001 of 19 digits"},
        {"a whole number of 20 digits", assignment("N", json(12345678901234567890u), false),
         "assign.source" + kStatement + "gives the number 12345678901234567890 of 20 digits"},
        {"a number of 18 digits", assignment("MD", {{"add", json::array({"MD", "1234567890123456.78"})}}, false), ""},
        {"a double-byte literal of three bytes", moveStatement("move", "G'ABC'", "T"),
         "move.source" + kStatement + "gives the double-byte literal \"G'ABC'\" of 3 bytes, and a double-byte literal "
                                      "holds whole double-byte characters of two bytes each"},
        {"a double-byte literal with a shift code", moveStatement("move", "G'\x0e" "AB\x0f'", "D"),
         "move.source" + kStatement + "gives the double-byte literal \"G'\\u000eAB\\u000f'\", which holds a shift code"},
        {"a double-byte literal of two characters", moveStatement("move", "G'ABCD'", "D"), ""},
        {"a token without text", moveStatement("move", token(nullptr, "name"), "T"),
         "move.source" + kStatement + "gives a token without text"},
        {"a doubled apostrophe and a doubled quote", moveStatement("move", "'A''B'", "T"), ""},
        {"a subscript of a quoted literal", moveStatement("move", {{"subscript", json::array({"A", "'X'"})}}, "N"),
         "move.source.subscript[1]" + kStatement + "subscripts A with \"'X'\", which is no index of an element"},
        {"a subscript of a decimal number", moveStatement("move", {{"subscript", json::array({"A", "1.5"})}}, "N"),
         "move.source.subscript[1]" + kStatement + "subscripts A with \"1.5\", which is no index of an element"},
        {"a subscript of a text item", moveStatement("move", {{"subscript", json::array({"A", "T"})}}, "N"),
         "move.source.subscript[1]" + kStatement + "subscripts with T, which holds no number"},
        {"a subscript of a packed item", moveStatement("move", {{"subscript", json::array({"A", "M"})}}, "N"), ""},
        {"a subscript of a packed item with decimals", moveStatement("move", {{"subscript", json::array({"A", "MD"})}}, "N"),
         "move.source.subscript[1]" + kStatement + "subscripts with MD, which holds a number with decimals"},
        // Special words: QYZSYS holds a system name, the others are data like an item; a program
        // is passed the PCB masks and QYZDLPSB but no other special word.
        {"QYZSYS tested for a word that is no system", ifStatement(compare("QYZSYS", "IS", "TRUNC")),
         "if.condition.condition[2]" + kStatement + "tests QYZSYS IS TRUNC, which is no word of the test; the words are "
                                                    "for QYZSYS QDBVS, QDBBMP, HXABATCH"},
        {"QYZSYS tested for a system", ifStatement(compare("QYZSYS", "NOT", "HXABATCH")), ""},
        {"a special word tested for NULL", test("QYZDAY", "NULL"),
         "test.keyword" + kStatement + "tests QYZDAY IS NULL, which is no word of the test; the words are for an item "
                                       "BLANK, BLANKS, NUMERIC"},
        {"a special word tested for NUMERIC", test("QYZDAY", "NUMERIC"), ""},
        {"computing into a special word of text", assignment("QYZAID", 5, false),
         "assign.target" + kStatement + "computes into \"QYZAID\", which holds no number"},
        {"computing with a special word of text", assignment("N", {{"add", json::array({"QYZSYS", 1})}}, false),
         "assign.source.add[0]" + kStatement + "computes with \"QYZSYS\", which is no number"},
        {"computing with numeric special words", assignment("N", {{"add", json::array({"QYZDTE", "QYZIDX1"})}}, false), ""},
        {"a MOVEA into a special word", moveStatement("movea", "N", "QYZAID"),
         "movea.target" + kStatement + "fills the special word QYZAID element by element"},
        {"a special word passed to a program", {{"call", {{"name", "PGM"}, {"arguments", {"QYZDAY"}}, {"line", 7}}}},
         "call.arguments[0]" + kStatement + "passes the special word QYZDAY to the program PGM"},
        {"the PCB mask and PSB word passed to a program",
         {{"call", {{"name", "PGM"}, {"arguments", {"QYZDLPCB", "QYZDLPSB"}}, {"line", 7}}}}, ""},
        {"a number of ten digits passed to a program", {{"call", {{"name", "PGM"}, {"arguments", {1234567890}}, {"line", 7}}}},
         "call.arguments[0]" + kStatement + "passes the number 1234567890, and a program is passed a number in a binary "
                                            "item of 9 digits without decimals"},
        {"a decimal number passed to a program", {{"call", {{"name", "PGM"}, {"arguments", {"1.5"}}, {"line", 7}}}},
         "call.arguments[0]" + kStatement + "passes the number 1.5"},
        {"numbers of nine digits passed to a program",
         {{"call", {{"name", "PGM"}, {"arguments", {123456789, -5, {{"unaryPlus", "42"}}}}, {"line", 7}}}}, ""},
        // The services that read their arguments at fixed places: QYZCONV converts data through
        // its descriptor, a check-digit service takes the value, its length and the item that
        // receives the return code.
        {"QYZCONV without arguments", {{"call", {{"name", "QYZCONV"}, {"arguments", json::array()}, {"line", 7}}}},
         "call.arguments" + kStatement + "calls the service QYZCONV, which takes the data to convert"},
        {"QYZCONV of a literal", {{"call", {{"name", "QYZCONV"}, {"arguments", {"'X'"}}, {"line", 7}}}},
         "call.arguments[0]" + kStatement + "passes 'X' as argument 1 of the service QYZCONV"},
        {"QYZCONV of a number", {{"call", {{"name", "QYZCONV"}, {"arguments", {5}}, {"line", 7}}}},
         "call.arguments[0]" + kStatement + "passes 5 as argument 1 of the service QYZCONV"},
        {"QYZCONV of a special word", {{"call", {{"name", "QYZCONV"}, {"arguments", {"QYZDAY"}}, {"line", 7}}}},
         "call.arguments[0]" + kStatement + "passes QYZDAY as argument 1 of the service QYZCONV"},
        {"QYZCONV of an item to the local form", {{"call", {{"name", "QYZCONV"}, {"arguments", {"T", "'L'"}}, {"line", 7}}}},
         ""},
        {"QYZC11 with two arguments", {{"call", {{"name", "QYZC11"}, {"arguments", {"T", 10}}, {"line", 7}}}},
         "call.arguments" + kStatement + "calls the service QYZC11, which takes the value, its length and the item that "
                                         "receives the return code, and gives 2 of its 3 arguments"},
        {"QYZG10 with a literal for its return code", {{"call", {{"name", "QYZG10"}, {"arguments", {"T", 10, 0}}, {"line", 7}}}},
         "call.arguments[2]" + kStatement + "passes 0 as argument 3 of the service QYZG10"},
        {"QYZCONV of an item that occurs, without its subscript",
         {{"call", {{"name", "QYZCONV"}, {"arguments", {"A"}}, {"line", 7}}}},
         "call.arguments[0]" + kStatement + "passes A as argument 1 of the service QYZCONV"},
        {"QYZCONV of an element", {{"call", {{"name", "QYZCONV"}, {"arguments", {{{"subscript", {"A", 2}}}}}, {"line", 7}}}},
         ""},
        {"QYZC10 with its three arguments", {{"call", {{"name", "QYZC10"}, {"arguments", {"T", 10, "N"}}, {"line", 7}}}}, ""},
        {"QYZWAIT without arguments", {{"call", {{"name", "QYZWAIT"}, {"arguments", json::array()}, {"line", 7}}}},
         "call.arguments" + kStatement + "calls the service QYZWAIT, which takes the number of seconds to wait, and "
                                         "gives 0 of its 1 argument"},
        {"QYZWAIT with its seconds", {{"call", {{"name", "QYZWAIT"}, {"arguments", {"N"}}, {"line", 7}}}}, ""},
        // A column named alone is an array of the table's rows.
        {"QYZWAIT of a table column without its subscript",
         {{"call", {{"name", "QYZWAIT"}, {"arguments", {"ZN"}}, {"line", 7}}}},
         "call.arguments[0]" + kStatement + "passes ZN as argument 1 of the service QYZWAIT"},
        {"QYZWAIT of a table column's element",
         {{"call", {{"name", "QYZWAIT"}, {"arguments", {{{"subscript", {"ZN", 1}}}}}, {"line", 7}}}}, ""},
        // The conversion table's name is moved into text.
        {"QYZCONV with a number with decimals as its table",
         {{"call", {{"name", "QYZCONV"}, {"arguments", {"T", "'L'", "MD"}}, {"line", 7}}}},
         "call.arguments[2]" + kStatement + "passes MD as argument 3 of the service QYZCONV"},
        {"QYZCONV with an element of an array as its table",
         {{"call", {{"name", "QYZCONV"}, {"arguments", {"T", "'L'", {{"subscript", {"A", 2}}}}}, {"line", 7}}}},
         "call.arguments[2]" + kStatement + "passes an element of an array as argument 3 of the service QYZCONV"},
        {"QYZCONV with an array as its table",
         {{"call", {{"name", "QYZCONV"}, {"arguments", {"T", "'L'", "A"}}, {"line", 7}}}},
         "call.arguments[2]" + kStatement + "passes A as argument 3 of the service QYZCONV"},
        {"QYZCONV with an item of text as its table",
         {{"call", {{"name", "QYZCONV"}, {"arguments", {"T", "'L'", "T"}}, {"line", 7}}}}, ""},
        {"QYZPURGE without arguments", {{"call", {{"name", "QYZPURGE"}, {"arguments", json::array()}, {"line", 7}}}},
         "call.arguments" + kStatement + "calls the service QYZPURGE, which takes the name of the temporary-storage "
                                         "queue to delete, and gives 0 of its 1 argument"},
        // The process's option (EXECUTE) has no I/O section: its processOption statement writes
        // nothing, and a structured IF or loop around it still holds a statement.
        {"an IF whose lists hold only the process option",
         {{"if", {{"condition", compare("N", "=", 1)}, {"then", {{{"processOption", {{"line", 8}}}}}},
                  {"else", {{{"processOption", {{"line", 9}}}}}}, {"line", 7}}}},
         ""},
        {"a WHILE whose body holds only the process option",
         {{"while", {{"condition", compare("N", "<", 3)}, {"body", {{{"processOption", {{"line", 8}}}}}}, {"line", 7}}}},
         ""},
        {"the table passed to a program", {{"call", {{"name", "PGM"}, {"arguments", {"Z"}}, {"line", 7}}}},
         "call.arguments[0]" + kStatement + "passes the table Z as a whole"},
        {"the table compared", ifStatement(compare("Z", "=", "'A'")),
         "if.condition.condition[0]" + kStatement + "compares the table Z as a whole"},
        {"a column subscripted with 0", moveStatement("move", {{"subscript", json::array({"ZT", 0})}}, "T"),
         "move.source.subscript[1]" + kStatement + "subscripts ZT with 0, and the elements of an array are counted from 1"},
        {"a record marked as a special word as a target",
         moveStatement("move", "N", {{"token", {{"text", "W"}, {"special", true}}}}),
         "move.target" + kStatement + "moves N into W, and W is a record or map, and a literal, a special word"},
        // An index word holds the position of an element of a table of the program.
        {"an index word tested for blanks", ifStatement(compare("QYZIDX1", "IS", "BLANK")),
         "if.condition.condition[0]" + kStatement + "tests the index word QYZIDX1 with IS BLANK, and an index word holds "
                                                    "the position of an element"},
        {"an index word compared with a HEX item", ifStatement(compare("X", "=", "QYZTBL-Z-INDEX")),
         "if.condition.condition[0]" + kStatement + "compares the index word QYZTBL-Z-INDEX with X, which holds no "
                                                    "number (HEX)"},
        {"an index word compared with a text literal", ifStatement(compare("QYZIDX1", "NE", "'1'")),
         "if.condition.condition[2]" + kStatement + "compares the index word QYZIDX1 with '1', which holds no number"},
        {"an index word compared with a number", ifStatement(compare("QYZIDX1", ">", 2)), ""},
        // A map in a transfer marks the application as one with map I/O.
        {"a transfer with the map \".\"", {{"xfer", {{"transaction", "TX01"}, {"map", "."}, {"line", 7}}}},
         "xfer.map" + kStatement + "shows the map \".\", and application APP has no map group"},
        {"a transfer with a record", {{"xfer", {{"transaction", "TX01"}, {"record", "W"}, {"line", 7}}}}, ""},
    };
    for (const ShapeCase& c : cases) {
        const json definition = operandDefinitionOf(c.statement, true);
        const std::string message = c.message.empty() ? "" : kMoves + c.message;
        expectOutcome(dir, c.withV ? withRecordV(definition, json::array({item("T", 10, "CHA"), item("N", 4, "BIN")}))
                                   : definition,
                      message, c.what);
    }
    // The analysis that ends a Define request reads the trees too: their shapes are refused in a
    // run that only defines.
    const ShapeCase defineOnly[] = {
        {"a sign over a sign", moveStatement("move", {{"unaryMinus", {{"unaryMinus", 5}}}}, "N"),
         "move.source" + kStatement + "gives its move source as a unaryMinus node over a unaryMinus node"},
        {"a name as the condition", ifStatement("N"), "if.condition" + kStatement + "gives its if condition as a name"},
        {"an assignment into a signed number",
         {{"assign", {{"target", -1}, {"source", "N"}, {"moveForm", true}, {"line", 7}}}},
         "assign.target" + kStatement + "gives its assign target as the signed number -1, and a value is stored into data"},
        {"a retrieval into a negated number", retrieval({{"unaryMinus", 5}}, nullptr),
         "retr.target" + kStatement + "gives its retr target as a unaryMinus node over a number"},
        {"a remainder inside an addition",
         {{"assign", {{"target", "N"}, {"source", {{"add", json::array({{{"rem", json::array({"N", 7})}}, 1})}}}, {"line", 7}}}},
         "assign.source" + kStatement + "computes its assign source with a rem node inside another operation"},
        {"a token without text", moveStatement("move", {{"token", {{"text", nullptr}, {"class", 14536}}}}, "N"),
         "move.source" + kStatement + "gives a token without text"},
    };
    for (const ShapeCase& c : defineOnly) {
        json definition = operandDefinitionOf(c.statement, true);
        definition["tasks"].erase(definition["tasks"].size() - 1);
        expectOutcome(dir, definition, kMoves + c.message, std::string(c.what) + ", in a run that only defines");
    }
}

// CREATX hands its first argument over as the record of the transaction it starts on the targets
// of the hierarchical manager and the transaction monitors, AUDIT writes it to the journal on
// HXATXMR, HXBTXMR and HXABATCH (where the call makes the application need its PSB): each takes
// a record first there; on QDBBMP and QDB/VS AUDIT moves it, whatever data it is, into the log's
// message. Elsewhere the name is the CALL of a program, which takes no special word; COMMIT and
// RESET are services on HXATXMR, HXABATCH, DKWTXMR and HXBTXMR only.
TEST_F(BadOperands, AServiceThatHandsARecordOverTakesARecordAndAProgramNoSpecialWord) {
    struct ServiceCase {
        const char* what;
        const char* target;
        json statement;
        std::string message;  // empty: generated
    };
    const auto call = [](const char* name, const json& arguments) {
        json parts = {{"name", name}, {"line", 7}};
        if (!arguments.is_null()) parts["arguments"] = arguments;
        return json{{"call", parts}};
    };
    const ServiceCase cases[] = {
        {"AUDIT of an item", "HXABATCH", call("AUDIT", json::array({"N"})),
         "call.arguments[0]" + kStatement + "passes N as argument 1 of the service AUDIT on HXABATCH, which takes as its "
                                            "first argument the record it writes to the journal: give the name of a record"},
        {"AUDIT of the record", "HXABATCH", call("AUDIT", json::array({"W"})), ""},
        {"AUDIT without arguments", "HXABATCH", call("AUDIT", nullptr),
         "call" + kStatement + "calls the service AUDIT on HXABATCH, which takes as its first argument the record it "
                               "writes to the journal, and gives none"},
        {"AUDIT without arguments on QDBBMP", "QDBBMP", call("AUDIT", nullptr),
         "call" + kStatement + "calls the service AUDIT on QDBBMP, which takes as its first argument the message it "
                               "writes to the log, and gives none"},
        {"AUDIT of a literal on QDBBMP", "QDBBMP", call("AUDIT", json::array({"'X'"})), ""},
        {"CREATX without arguments", "HXATXMR", call("CREATX", nullptr),
         "call" + kStatement + "calls the service CREATX on HXATXMR, which takes as its first argument the record it "
                               "hands to the transaction it starts, and gives none"},
        {"CREATX of a literal", "QDBBMP", call("CREATX", json::array({"'X'"})),
         "call.arguments[0]" + kStatement + "passes 'X' as argument 1 of the service CREATX on QDBBMP"},
        {"CREATX of an item where it calls a program", "HXABATCH", call("CREATX", json::array({"N"})), ""},
        {"RESET of a special word where it calls a program", "ZVBATCH", call("RESET", json::array({"QYZTST"})),
         "call.arguments[0]" + kStatement + "passes the special word QYZTST to the program RESET"},
        {"RESET where it is the rollback service", "HXABATCH", call("RESET", json::array({"QYZTST"})), ""},
        // QYCHART is the chart service where the run-time has one (HXATXMR, JRW, HXBTXMR, ZVDTL).
        {"QYCHART of a special word where it calls a program", "DKWTXMR", call("QYCHART", json::array({"QYZTST"})),
         "call.arguments[0]" + kStatement + "passes the special word QYZTST to the program QYCHART"},
        {"QYCHART of a special word where it is the chart service", "JRW", call("QYCHART", json::array({"QYZTST"})),
         ""},
    };
    for (const ServiceCase& c : cases) {
        json definition = operandDefinitionOf(c.statement, true);
        definition["tasks"][0]["control"]["targSys"] = c.target;
        definition["tasks"][0]["control"]["symbolicParameters"][0]["value"] = c.target;
        const std::string message = c.message.empty() ? "" : kMoves + c.message;
        checkDefinitionCase(dir, definition, message.empty() ? 0 : kRefusedByReader, message, c.what);
    }
}

// The services' programs name each argument as it is given and move some into text or back into
// the caller's data: an array is given with its subscript (AUDIT's too, where it is the service),
// a name of text holds no number with decimals, a value handed back lands in data, and the
// conversion table of QYZCONV, named by its name alone, is a name one record of the program
// holds. Each generated case compiles on its target.
TEST_F(BadOperands, AServiceArgumentIsOneTheProgramCanNameAndMove) {
    struct ServiceCase {
        const char* what;
        const char* target;
        json arguments;
        const char* service;
        std::string message;  // after the call's path; empty: generated
        bool tInTwoRecords = false;
        bool withPsb = false;  // the application names PSB CUSTPSB of a TP PCB (1) and a DB PCB (2)
        bool withoutPsb = false;  // the application names no PSB (else APSB, of a TP PCB)
    };
    const ServiceCase cases[] = {
        {"AUDIT of a table column on QDBBMP", "QDBBMP", {"ZN"}, "AUDIT",
         "call.arguments[0]" + kStatement + "passes ZN as argument 1 of the service AUDIT on QDBBMP, which takes the "
                                            "message it writes to the log, and ZN occurs"},
        {"AUDIT of an array on QDBBMP", "QDBBMP", {"A"}, "AUDIT",
         "call.arguments[0]" + kStatement + "passes A as argument 1 of the service AUDIT on QDBBMP"},
        {"AUDIT of a column's element on QDBBMP", "QDBBMP", {{{"subscript", {"ZN", 1}}}}, "AUDIT", ""},
        {"QYCHART of a table column on HXATXMR", "HXATXMR", {"T", "ZN"}, "QYCHART",
         "call.arguments[1]" + kStatement + "passes ZN as argument 2 of the chart service QYCHART on HXATXMR, which "
                                            "passes its arguments to the chart program, and ZN occurs (itself or in a "
                                            "group that occurs): the service names it as it is given, so give the "
                                            "element's subscript"},
        {"QYCHART of a column's element on HXATXMR", "HXATXMR", {"T", {{"subscript", {"ZN", 1}}}}, "QYCHART", ""},
        {"AUDIT with an array as its journal's number", "HXABATCH", {"W", "A"}, "AUDIT",
         "call.arguments[1]" + kStatement + "passes A as argument 2 of the service AUDIT on HXABATCH, which takes the "
                                            "record it writes to the journal, then optionally the journal's number"},
        {"QYZPURGE of a number with decimals", "HXATXMR", {"MD"}, "QYZPURGE",
         "call.arguments[0]" + kStatement + "passes MD as argument 1 of the service QYZPURGE, which takes the name of "
                                            "the temporary-storage queue to delete, and MD holds a number with "
                                            "decimals, which no queue name is: give a quoted literal or an item of text"},
        {"QYZPURGE of a whole number", "HXATXMR", {"N"}, "QYZPURGE", ""},
        // The number of seconds and a check digit's length go into the services' whole numbers.
        {"QYZG10 with a quoted length", "DKWTXMR", {"T", "'AB'", "N"}, "QYZG10",
         "call.arguments[1]" + kStatement + "passes \"'AB'\" as argument 2 of the service QYZG10, which takes the "
                                            "value, its length and the item that receives the return code, and the "
                                            "program moves the length of the value into a whole number, which "
                                            "\"'AB'\" is not: give a whole number, a quoted literal of digits or "
                                            "an item"},
        // An item of text moves its digits, as a quoted literal of digits does.
        {"QYZC11 with a length of text", "HXABATCH", {"T", "T", "N"}, "QYZC11", ""},
        {"QYZC11 with a quoted length of digits", "HXABATCH", {"T", "'12'", "N"}, "QYZC11", ""},
        {"QYZWAIT of a number with decimals", "HXATXMR", {"MD"}, "QYZWAIT",
         "call.arguments[0]" + kStatement + "passes MD as argument 1 of the service QYZWAIT, which takes the number "
                                            "of seconds to wait, and MD holds a number with decimals, and the program "
                                            "moves the number of seconds to wait into a whole number"},
        {"QYZG11 with a whole length", "HXABATCH", {"T", "N", "T"}, "QYZG11", ""},
        {"QYZWAIT of a literal number", "HXATXMR", {5}, "QYZWAIT", ""},
        {"QYZCONCT with a password with decimals", "HXABATCH", {"T", "MD", "T"}, "QYZCONCT",
         "call.arguments[1]" + kStatement + "passes MD as argument 2 of the service QYZCONCT"},
        // On HXBBATCH the user and database a connect to the default reports go back into the
        // first and third arguments; everywhere the product's name and level into the fourth and fifth.
        {"QYZCONCT of literals on HXBBATCH", "HXBBATCH", {"'U'", "'P'", "'DB'"}, "QYZCONCT",
         "call.arguments[0]" + kStatement + "passes 'U' as argument 1 of the service QYZCONCT, which takes the user "
                                            "id, the password and the database or server name, and the program moves "
                                            "the user the database reports into it on HXBBATCH: argument 1 names "
                                            "data, not a literal, a number or a special word"},
        {"QYZCONCT of a user and password item and a database literal on HXBBATCH", "HXBBATCH", {"T", "'P'", "'DB'"},
         "QYZCONCT", "call.arguments[2]" + kStatement + "passes 'DB' as argument 3 of the service QYZCONCT"},
        {"QYZCONCT of items and a password literal on HXBBATCH", "HXBBATCH", {"T", "'P'", "T"}, "QYZCONCT", ""},
        {"QYZCONCT of literals on HXABATCH", "HXABATCH", {"'U'", "'P'", "'DB'"}, "QYZCONCT", ""},
        {"QYZCONCT with a literal for the product's name", "HXABATCH", {"T", "T", "T", "'A'", "T"}, "QYZCONCT",
         "call.arguments[3]" + kStatement + "passes 'A' as argument 4 of the service QYZCONCT, which takes the user "
                                            "id, the password and the database or server name, and the program moves "
                                            "the database's product name into it: argument 4 names data"},
        {"QYZCONCT with items for the product's name and level", "HXABATCH", {"T", "T", "T", "T", "T"}, "QYZCONCT",
         ""},
        {"QYZCONV with a number as its table", "HXABATCH", {"T", "'L'", 0}, "QYZCONV",
         "call.arguments[2]" + kStatement + "passes the number 0 as argument 3 of the service QYZCONV"},
        {"QYZCONV with an item two records hold as its table", "HXABATCH", {"M", "'L'", "T"}, "QYZCONV",
         "call.arguments[2]" + kStatement + "passes T as argument 3 of the service QYZCONV, which takes the data to "
                                            "convert (a record, map, item, map variable or table column), then "
                                            "optionally the direction and the conversion table, and the program "
                                            "names the conversion table's item by its name alone, which more than "
                                            "one record of application APP holds",
         true},
        {"QYZCONV with an item one record holds as its table", "HXABATCH", {"M", "'L'", "T"}, "QYZCONV", ""},
        // GEXTHDB reaches the database through the masks of the application's PSB; a PCB given as
        // a literal names its mask by number, and HXBBATCH's program has the database PCBs' only.
        {"GEXTHDB where the application names no PSB", "HXABATCH", {"'GU  '"}, "GEXTHDB",
         "call.arguments" + kStatement + "calls GEXTHDB, the hierarchical manager's interface, which reaches the "
                                         "database through the PCB masks of the application's PSB, and application APP "
                                         "names no PSB: give the application a psbName",
         false, false, true},
        {"GEXTHDB without arguments", "HXABATCH", json::array(), "GEXTHDB",
         "call.arguments" + kStatement + "calls the service GEXTHDB, which takes the function code, then optionally "
                                         "the PCB, the I/O area and the segment search arguments, and gives 0 of its "
                                         "1 argument",
         false, true},
        {"GEXTHDB of a PCB the program has no mask of", "HXBBATCH", {"'GU  '", 1, "T"}, "GEXTHDB",
         "call.arguments[1]" + kStatement + "gives 1 as the PCB of GEXTHDB, and a literal names the PCB's mask by its "
                                            "number: the program of application APP on HXBBATCH has masks of the PCBs "
                                            "2 of PSB CUSTPSB; give one of those numbers, or an item that holds the "
                                            "number",
         false, true},
        {"GEXTHDB of a quoted PCB", "HXABATCH", {"'GU  '", "'1'", "T"}, "GEXTHDB",
         "call.arguments[1]" + kStatement + "gives '1' as the PCB of GEXTHDB", false, true},
        {"GEXTHDB of the database PCB's number", "HXABATCH", {"'GU  '", 2, "T"}, "GEXTHDB", "", false, true},
        {"GEXTHDB of the terminal PCB's number", "HXABATCH", {"'GU  '", 1, "T"}, "GEXTHDB", "", false, true},
        {"GEXTHDB of a PCB held in an item", "HXBBATCH", {"'GU  '", "N", "T"}, "GEXTHDB", "", false, true},
        // Where the program lists and masks the DB PCBs alone, a PSB of none leaves the call no
        // PCB to reach and the program an address list of no entry.
        {"GEXTHDB of a PCB held in an item through a PSB of no DB PCB on DKWTXMR", "DKWTXMR", {"'GU  '", "N", "T"},
         "GEXTHDB",
         "call.arguments" + kStatement + "calls GEXTHDB, which reaches the database through the PCB masks of the "
                                         "application's PSB, and PSB APSB of application APP has no DB PCB, while a "
                                         "program on DKWTXMR lists and masks the DB PCBs of its PSB alone: give PSB "
                                         "APSB the DB PCB the call reaches"},
        {"GEXTHDB of the function code alone through a PSB of no DB PCB on HXBBATCH", "HXBBATCH", {"'GU  '"},
         "GEXTHDB", "call.arguments" + kStatement + "calls GEXTHDB, which reaches the database through the PCB masks "
                                                    "of the application's PSB, and PSB APSB of application APP has no "
                                                    "DB PCB, while a program on HXBBATCH lists and masks the DB PCBs"},
        {"GEXTHDB of a literal PCB through a PSB of no DB PCB on HXATXMR", "HXATXMR", {"'GU  '", 1, "T"}, "GEXTHDB",
         "call.arguments" + kStatement + "calls GEXTHDB, which reaches the database through the PCB masks of the "
                                         "application's PSB, and PSB APSB of application APP has no DB PCB"},
        {"GEXTHDB of a PCB held in an item through a PSB of a DB PCB on DKWTXMR", "DKWTXMR", {"'GU  '", "N", "T"},
         "GEXTHDB", "", false, true},
        {"GEXTHDB through a PSB of a terminal PCB alone on HXABATCH, which lists the I/O PCB", "HXABATCH",
         {"'GU  '", "N", "T"}, "GEXTHDB", ""},
        // On the host monitors the program moves the function code into the services' four characters.
        {"GEXTHDB with a function code of decimals on HXBTXMR", "HXBTXMR", {"MD", "N", "T"}, "GEXTHDB",
         "call.arguments[0]" + kStatement + "passes MD, a number with decimals, as the function code of GEXTHDB on "
                                            "HXBTXMR, where the program moves the function code into the four "
                                            "characters the run-time's services read",
         false, true},
        // Elsewhere the program moves it into the four characters it hands the manager.
        {"GEXTHDB with a function code of decimals on ZVDTL", "ZVDTL", {"MD", "N", "T"}, "GEXTHDB",
         "call.arguments[0]" + kStatement + "passes MD, a number with decimals, as the function code of GEXTHDB on "
                                            "ZVDTL, where the program moves the function code into the four "
                                            "characters it hands the hierarchical manager",
         false, true},
        {"GEXTHDB with a quoted function code on HXBTXMR", "HXBTXMR", {"'GU  '", "N", "T"}, "GEXTHDB", "", false,
         true},
    };
    for (const ServiceCase& c : cases) {
        json definition =
            operandDefinitionOf({{"call", {{"name", c.service}, {"arguments", c.arguments}, {"line", 7}}}}, true);
        definition["tasks"][0]["control"]["targSys"] = c.target;
        definition["tasks"][0]["control"]["symbolicParameters"][0]["value"] = c.target;
        if (c.withPsb) {
            json& members = definition["tasks"][1]["define"]["members"];
            members.insert(members.end() - 1,
                           json{{"record", {{"name", "CUSTSEG"}, {"recordType", "HDBSEG"},
                                            {"items", json::array({item("SEGNO", 6, "CHA")})}}}});
            members.insert(members.end() - 1,
                           json{{"psb", {{"name", "CUSTPSB"},
                                         {"entries", json::array({{{"pcbType", "TP"}},
                                                                  {{"pcbType", "DB"}, {"dbName", "CUSTDB"},
                                                                   {"segment", "CUSTSEG"}}})}}}});
            application(definition)["psbName"] = "CUSTPSB";
        }
        if (c.withoutPsb) application(definition).erase("psbName");
        if (c.tInTwoRecords) {
            definition = withRecordV(definition, json::array({item("T", 10, "CHA")}));
            application(definition)["additionalMembers"] = json::array({{{"kind", "RECORD"}, {"name", "V"}}});
        }
        const std::string message = c.message.empty() ? "" : kMoves + c.message;
        checkDefinitionCase(dir, definition, message.empty() ? 0 : kRefusedByReader, message, c.what);
    }
}

// A token given field by field carries its text, class, line and mark in members of their own
// type. A token without text (left out, or null) is refused at the token wherever it stands, in
// a subscript of every number class too, before any check reads its text; a member of the
// wrong JSON type is refused at the member.
TEST_F(BadOperands, ATokenGivenFieldByFieldIsRefusedAtItsPlaceWhenAMemberIsMissingOrOfTheWrongType) {
    const std::string textless = kStatement + "gives a token without text, and every name, literal and number of a "
                                              "statement has one";
    const auto subscripted = [](const json& subscript) {
        return moveStatement("move", {{"subscript", json::array({"A", subscript})}}, "N");
    };
    const auto textlessNumber = [](const json& tokenClass) {
        return json{{"token", {{"text", nullptr}, {"class", tokenClass}}}};
    };
    const ShapeCase cases[] = {
        {"a subscript of a number token without text", subscripted(textlessNumber("number")),
         "move.source.subscript[1]" + textless},
        {"a subscript of class 14535 without text", subscripted(textlessNumber(14535)),
         "move.source.subscript[1]" + textless},
        {"a subscript of class 14536 without text", subscripted(textlessNumber(14536)),
         "move.source.subscript[1]" + textless},
        {"a subscript of a token that leaves its text out", subscripted({{"token", {{"class", "number"}}}}),
         "move.source.subscript[1]" + textless},
        {"an operand of an expression without text",
         {{"assign", {{"target", "N"}, {"source", {{"add", json::array({"M", textlessNumber(14535)})}}}, {"line", 7}}}},
         "assign.source.add[1]" + textless},
        {"a comparison operator without text", ifStatement({{"condition", json::array({"N", textlessNumber("name"), 1})}}),
         "if.condition.condition[1]" + textless},
        {"a call argument without text",
         {{"call", {{"name", "PGM"}, {"arguments", json::array({"N", textlessNumber("quoted")})}, {"line", 7}}}},
         "call.arguments[1]" + textless},
        {"a branch target without text", {{"test", {{"operand", "T"}, {"keyword", "BLANK"}, {"ifTrue", textlessNumber("name")},
                                                    {"line", 7}}}},
         "test.ifTrue" + textless},
        {"a text that is a number", subscripted({{"token", {{"text", 2}, {"class", "number"}}}}),
         "move.source.subscript[1].token.text: expected a text (a string), found 2"},
        {"a class that is a flag", subscripted({{"token", {{"text", "2"}, {"class", true}}}}),
         "move.source.subscript[1].token.class: expected a token class"},
        {"a line that is a text", subscripted({{"token", {{"text", "2"}, {"line", "7"}}}}),
         "move.source.subscript[1].token.line: expected a whole number"},
        {"a special mark that is a text", subscripted({{"token", {{"text", "2"}, {"special", "yes"}}}}),
         "move.source.subscript[1].token.special: expected true, false or a whole number"},
        {"a number subscript given field by field", subscripted({{"token", {{"text", "2"}, {"class", 14535}}}}), ""},
    };
    for (const ShapeCase& c : cases) {
        const std::string message = c.message.empty() ? "" : kMoves + c.message;
        expectOutcome(dir, operandDefinitionOf(c.statement, true), message, c.what);
    }
}
}  // namespace

namespace {
// SET: the state words choose what the operand must be (PAGE, ALARM and CLEAR a map, SCAN a
// record, CURSOR and the attribute words a map variable, EMPTY a map or a record, NULL alone an
// item of an SQL row record). The first SET of the batch programs' definition (line 15 of process
// P00000) is given an operand of another kind: the reader refuses it at the operand, naming what
// it is and what the words ask for; one SET of each kind generates its lines.
struct SetCase {
    const char* what;
    json operand;
    json states;
    std::string message;                // empty: the program is generated
    std::vector<std::string> generated = {};  // lines the program then holds
    bool usesR00013 = false;                    // BATCHAPP has the SQL row record R00013 as an additional member
};

TEST_F(BadOperands, ASetOperandMustBeWhatItsStateWordsAskFor) {
    const std::string at = "tasks[1].define.members[32].process.statements[6].set.operand: the statement at line 15 "
                           "of process P00000 sets ";
    const SetCase cases[] = {
        {"a record with CURSOR", "R00000", {"EMPTY", "CURSOR"},
         at + "R00000 EMPTY CURSOR, and R00000 is a record: CURSOR asks for a map variable"},
        {"a record with CLEAR", "R00000", {"CLEAR"}, at + "R00000 CLEAR, and R00000 is a record: CLEAR asks for a map"},
        {"a record without a state word", "R00000", json::array(),
         at + "R00000, and R00000 is a record: without a state word it asks for an item of an SQL row record"},
        {"a map with SCAN", "BATMAP", {"SCAN"}, at + "BATMAP SCAN, and BATMAP is a map: SCAN asks for a record"},
        {"a map variable with EMPTY", "CUSTNAME", {"EMPTY"},
         at + "CUSTNAME EMPTY, and CUSTNAME is a map variable: EMPTY asks for a map or a record"},
        {"a subscripted map variable with SCAN", {{"subscript", json::array({"ITEMLINE", 2})}}, {"SCAN"},
         at + "ITEMLINE SCAN, and ITEMLINE is a map variable: SCAN asks for a record"},
        {"a table with EMPTY", "T00000", {"EMPTY"}, at + "T00000 EMPTY, and T00000 is a table: EMPTY asks for a map or a record"},
        {"a working-storage item made null", "K00002", {"NULL"},
         at + "K00002 NULL, and K00002 is an item of no SQL row record: NULL asks for an item of an SQL row record"},
        {"a qualified item of an indexed record made null", {{"dot", json::array({"R00000", "K00000"})}}, {"NULL"},
         at + "R00000.K00000 NULL, and R00000.K00000 is an item of no SQL row record: NULL asks for an item of an SQL "
              "row record"},
        // AMOUNT is an item of SQL row records too, but of none that application BATCHAPP reaches.
        {"an item the application finds in no SQL row record", "AMOUNT", {"NULL"},
         at + "AMOUNT NULL, and application BATCHAPP finds AMOUNT in no SQL row record it uses"},
        // The program declares null indicators for the SQL row records it uses only.
        {"an item of an SQL row record the application does not use", {{"dot", json::array({"R00005", "K00005"})}},
         {"NULL"}, at + "R00005.K00005 NULL, and application BATCHAPP does not use R00005 as an SQL row record"},
        {"a literal", "'ABC'", {"CLEAR"}, at + "'ABC' CLEAR, and 'ABC' is a literal: CLEAR asks for a map"},
        {"a number with its sign", {{"unaryPlus", 5}}, {"CURSOR"},
         at + "+5 CURSOR, and +5 is a literal: CURSOR asks for a map variable"},
        {"a special word made null", "QYZAID", {"NULL"},
         at + "QYZAID NULL, and QYZAID is a special word: NULL asks for an item of an SQL row record"},
        {"a qualified map variable with CLEAR", {{"dot", json::array({"BATMAP", "CUSTNAME"})}}, {"CLEAR"},
         at + "BATMAP.CUSTNAME CLEAR, and BATMAP.CUSTNAME is a map variable: CLEAR asks for a map"},
        {"a qualified SQL row item with CURSOR", {{"dot", json::array({"R00005", "K00005"})}}, {"CURSOR"},
         at + "R00005.K00005 CURSOR, and R00005.K00005 is an item of an SQL row record: CURSOR asks for a map variable"},
        // One of each kind.
        {"a map with ALARM, PAGE and CLEAR", "BATMAP", {"ALARM", "PAGE", "CLEAR"}, "",
         {"SET QYZMSR-SET-PAGE TO TRUE", "SET QYZMAP-ALARM-SET OF BATMAP TO TRUE",
          "MOVE QYZRTS-SET-MAP-CLEAR TO QYZMSR-FUNCTION-ID"}},
        {"a map with EMPTY", "BATMAP", {"EMPTY"}, "", {"MOVE QYZRTS-SET-MAP-EMPTY TO QYZMSR-FUNCTION-ID"}},
        {"an indexed record a process reads, with EMPTY and SCAN", "R00008", {"EMPTY", "SCAN"}, "",
         {"PERFORM QYZSETEMP-R00008", "SET QYZFILE-F00000-SCAN-SW-ON TO TRUE"}},
        {"a segment record with SCAN", "R00006", {"SCAN"}, "", {"SET QYZSCAN-R00006-SW-ON TO TRUE"}},
        {"a subscripted map variable with CURSOR, BRIGHT and RED", {{"subscript", json::array({"ITEMLINE", 2})}},
         {"CURSOR", "BRIGHT", "RED"}, "",
         {"MOVE \"ITEMLINE\"", "TO QYZMAP-CURSOR-OUT-NAME OF BATMAP", "SET QYZHAST-BRIGHT-DETECT", "SET QYZHAST-RED"}},
        {"a qualified item of an SQL row record a process reads made null", {{"dot", json::array({"R00013", "K00013"})}},
         {"NULL"}, "", {"MOVE -1 TO K00013 OF QYZSQL-R00013-I", "MOVE SPACES TO K00013 OF R00013"}, true},
        {"an item of an SQL row record the application uses made null", "K00013", {"NULL"}, "",
         {"MOVE -1 TO K00013 OF QYZSQL-R00013-I", "MOVE SPACES TO K00013 OF R00013"}, true},
        // AMOUNT is also an item of R00001, the record process P00001 reads, which the analysis may find first.
        {"an item of an SQL row record the application uses and of its working storage", "AMOUNT", {"NULL"},
         at + "AMOUNT NULL, and application BATCHAPP also finds AMOUNT in record R00001, which is no SQL row record it "
              "uses: NULL asks for an item of an SQL row record; qualify it by its SQL row record (RECORD.AMOUNT)",
         {}, true},
    };
    for (const SetCase& c : cases) {
        json definition = e2eDefinitionJson("batch_programs.json");
        json& set = definition["tasks"][1]["define"]["members"][32]["process"]["statements"][6]["set"];
        set["operand"] = c.operand;
        set["states"] = c.states;
        if (c.usesR00013)
            definition["tasks"][1]["define"]["members"][80]["application"]["additionalMembers"] = {{{"name", "R00013"}}};
        const ZqngenResult result =
            runDefinitionCase(dir, definition, c.message.empty() ? 0 : kRefusedByReader, c.message, c.what);
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        if (!c.message.empty()) {
            EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
            continue;
        }
        const std::string program = fileText(dir / "out/BATCHAPP.CBL");
        for (const std::string& line : c.generated) EXPECT_NE(program.find(line), std::string::npos) << c.what << ": " << line;
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/BATCHAPP.CBL"), "") << c.what;
    }
}
}  // namespace

namespace {
// A subscript is written as it is given: the subscripted name is an array (a map variable of
// several fields, a column, an item that occurs), and the subscript one value. The MOVE at line 2
// of process P00000 of the batch programs' definition is given a source of each kind: the reader
// refuses the shapes COBOL takes no subscript in; the arrays are generated and compiled.
TEST_F(BadOperands, ASubscriptIsOneValueOfAnArray) {
    const std::string at = "tasks[1].define.members[32].process.statements[1].move.source.subscript[1]: the statement "
                           "at line 2 of process P00000 ";
    const json column = {{"name", "COLN"}, {"level", 3}, {"bytes", 4}, {"dataType", "BIN"}};
    struct SubscriptCase {
        const char* what;
        json source;
        std::string message;  // empty: the program is generated
    };
    const SubscriptCase cases[] = {
        {"a map variable of one field", {{"subscript", json::array({"CUSTNAME", 2})}},
         at + "subscripts the map variable CUSTNAME, which has one field in every map that has it"},
        {"a qualified map variable of one field",
         {{"subscript", json::array({{{"dot", json::array({"BATMAP", "CUSTNAME"})}}, 1})}},
         at + "subscripts the map variable BATMAP.CUSTNAME, which has one field: only a variable of several fields"},
        {"a map variable of three fields", {{"subscript", json::array({"ITEMLINE", 3})}}, ""},
        {"an item that occurs as the subscript",
         {{"subscript", json::array({{{"dot", json::array({"R00000", "E0000001"})}}, "E0000801"})}},
         at + "subscripts with E0000801, which is an item that occurs (itself or in a group that occurs) in every "
              "record that has it, and takes a subscript itself"},
        // A name the definition defines is that name, though its token is marked as a special word.
        {"an item that occurs as the subscript, its token marked special",
         {{"subscript", json::array({{{"dot", json::array({"R00000", "E0000001"})}},
                                     {{"token", {{"text", "E0000801"}, {"special", 1}}}}})}},
         at + "subscripts with E0000801, which is an item that occurs (itself or in a group that occurs) in every "
              "record that has it, and takes a subscript itself"},
        {"a column as the subscript",
         {{"subscript", json::array({{{"dot", json::array({"R00000", "E0000001"})}}, "COLN"})}},
         at + "subscripts with COLN, which is a table column, an array of the table's rows, and takes a subscript itself"},
        {"an item that occurs once as the subscript",
         {{"subscript", json::array({{{"dot", json::array({"R00000", "E0000001"})}}, "COUNTER"})}}, ""},
        // AMOUNT is defined in several records and as a map variable, with decimals in one of them.
        {"a name with decimals in one of its definitions as the subscript",
         {{"subscript", json::array({{{"dot", json::array({"R00000", "E0000001"})}}, "AMOUNT"})}},
         at + "subscripts with AMOUNT, which holds a number with decimals in one of the items, columns or map "
              "variables of its name that the program may find"},
    };
    for (const SubscriptCase& c : cases) {
        json definition = e2eDefinitionJson("batch_programs.json");
        json& members = definition["tasks"][1]["define"]["members"];
        json& table = members[24]["table"];
        ASSERT_EQ(table["name"], "T00000");
        table["columns"].push_back(column);
        for (json& row : table["rows"]) {
            if (row.is_array()) row.push_back("1");
            else row = row.get<std::string>() + "\t1";
        }
        members[32]["process"]["statements"].insert(
            members[32]["process"]["statements"].begin() + 1,
            json{{"move", {{"source", c.source}, {"target", {{"dot", json::array({"R00000", "K00000"})}}}, {"line", 2}}}});
        checkDefinitionCase(dir, definition, c.message.empty() ? 0 : kRefusedByReader, c.message, c.what);
    }
}
}  // namespace

namespace {
// A MOVEA fills the elements of an array: a map variable of several fields is one, one of one
// field is declared without OCCURS and takes no subscript. The MOVEA at line 2 of process P00000
// of the batch programs' definition is given a map variable of each kind as its target.
TEST_F(BadOperands, AMoveaFillsAMapVariableOfSeveralFieldsOnly) {
    const std::string at = "tasks[1].define.members[32].process.statements[1].movea.target: the statement at line 2 "
                           "of process P00000 ";
    struct MoveaCase {
        const char* what;
        json target;
        std::string message;  // empty: the program is generated
    };
    const MoveaCase cases[] = {
        {"a map variable of one field", "CUSTNAME",
         at + "fills CUSTNAME element by element, and CUSTNAME is a map variable of one field in every map that has "
              "it: a movea target is an array (a map variable of several fields, an item that occurs, an item of a "
              "group that occurs, or a table column); a single field takes its value with a move"},
        {"a qualified map variable of one field", {{"dot", json::array({"BATMAP", "CUSTNAME"})}},
         at + "fills BATMAP.CUSTNAME element by element, and BATMAP.CUSTNAME is a map variable of one field: a movea "
              "target is an array"},
        {"a map variable of three fields", "ITEMLINE", ""},
        {"a qualified map variable of three fields", {{"dot", json::array({"BATMAP", "ITEMLINE"})}}, ""},
    };
    for (const MoveaCase& c : cases) {
        json definition = e2eDefinitionJson("batch_programs.json");
        json& statements = definition["tasks"][1]["define"]["members"][32]["process"]["statements"];
        statements.insert(statements.begin() + 1,
                          json{{"movea", {{"source", "'AB'"}, {"target", c.target}, {"line", 2}}}});
        checkDefinitionCase(dir, definition, c.message.empty() ? 0 : kRefusedByReader, c.message, c.what);
    }
}
}  // namespace

namespace {
// Records R00001 to R00004 of the batch programs' definition, in BATCHAPP's scope, each define
// DESCR and FLAGS with types of their own; the analysis finds the items of the first record so
// defined, R00001 (DESCR HEX, FLAGS NUM, AMOUNT NUM): the move at line 2 of process P00000 is
// checked against those.
TEST_F(BadOperands, AMoveOfANameDefinedInSeveralRecordsTakesTheFirstRecordInScope) {
    const struct {
        const char* what;
        const char* source;
        std::string message;  // empty: the program is generated
    } cases[] = {
        {"DESCR into FLAGS", "DESCR",
         "tasks[1].define.members[32].process.statements[1].move.source: the statement at line 2 of process P00000 "
         "moves DESCR (HEX) into FLAGS (NUM), and no move converts HEX into NUM"},
        {"AMOUNT into FLAGS", "AMOUNT", ""},
    };
    for (const auto& c : cases) {
        json definition = e2eDefinitionJson("batch_programs.json");
        json& statements = definition["tasks"][1]["define"]["members"][32]["process"]["statements"];
        statements.insert(statements.begin() + 1,
                          json{{"move", {{"source", c.source}, {"target", "FLAGS"}, {"line", 2}}}});
        checkDefinitionCase(dir, definition, c.message.empty() ? 0 : kRefusedByReader, c.message, c.what);
    }
}

// In the shipped batch example EMPNO is both the variable of one field of map PAYMAP and an item
// member that the records PAYWS and PAYREC hold once each: whichever the application finds, it is
// no array.
TEST_F(BadOperands, ANameThatIsAnArrayInNoRecordAndNoMapTakesNoSubscript) {
    json definition = json::parse(fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/batch_application.json"));
    json& process = definition["tasks"][1]["define"]["members"][6]["process"];
    ASSERT_EQ(process["name"], "READPAY");
    process["statements"].insert(process["statements"].begin(),
                                 json{{"move", {{"source", {{"subscript", json::array({"EMPNO", 2})}}},
                                                {"target", "EMPNO"}, {"line", 1}}}});
    checkDefinitionCase(dir, definition, kRefusedByReader,
                        "members[6].process.statements[0].move.source.subscript[1]: the statement at line 1 of process "
                        "READPAY subscripts EMPNO, which is no array: the map variable of its name has one field in "
                        "every map that has it, and the item of its name occurs once in every record that has it",
                        "EMPNO(2)");
}
}  // namespace

namespace {
// A double-byte literal holds the run's double-byte characters, read by its lead bytes whatever
// their second bytes (顧 is X'8CDA', 客 X'8B71' in IBM943, 北 X'966B'): taken, and the program
// compiles; a single-byte character among them, which the literal's shift codes would leave
// outside, is refused at the operand.
TEST_F(BadOperands, ADoubleByteLiteralHoldsTheRunsDoubleByteCharactersOnly) {
    struct Case {
        const char* what;
        const char* literal;
        std::string message;
    };
    const Case cases[] = {
        {"characters whose second bytes are letters", "G'顧客'", ""},
        {"a character of four in an 8-byte item", "G'北'", ""},
        {"single-byte letters before them", "G'AB北'",
         "move.source" + kStatement + "gives the double-byte literal \"G'AB北'\", which holds single-byte text"},
        {"a blank between them", "G'顧 客'",
         "move.source" + kStatement + "gives the double-byte literal \"G'顧 客'\", which holds single-byte text"},
    };
    for (const Case& c : cases) {
        json definition = operandDefinitionOf(moveStatement("move", c.literal, "D"), true);
        json& control = definition["tasks"][0]["control"];
        control["convTableName"] = "ZQNCVJPN";
        control["characterSet"] = {{"leadByteRanges", json::array({json::array({129, 159}), json::array({224, 252})})},
                                   {"dbcsBlank", "\u3000"}};
        expectOutcome(dir, definition, c.message.empty() ? "" : kMoves + c.message, c.what);
    }
}
}  // namespace
