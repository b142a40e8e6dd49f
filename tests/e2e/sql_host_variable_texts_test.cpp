// Texts right after a name that the reader and the analysis must read alike: a quoted subscript
// of characters beyond ASCII, a host variable followed directly by a character that no item's
// name holds, and values in the INTO list of a clause or of a whole statement. Each is refused
// at its place (exit status 2) naming what it holds, without an internal error, and nothing is
// written; the texts around them that the program writes soundly are generated and the program
// passes GnuCOBOL's check.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/sql_programs_japanese.h"
#include "tests/support/definition_cases.h"
#include "tests/support/small_definition.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

// The text as an error quotes it: between quotation marks, a quotation mark and a backslash
// inside with a backslash before them, a shift code as \u000e or \u000f.
std::string quotedInError(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += std::string("\\") + c;
        else if (c == '\x0e' || c == '\x0f') quoted += c == '\x0e' ? "\\u000e" : "\\u000f";
        else quoted += c;
    }
    return quoted + "\"";
}

// The text without the blanks around it.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The SQL definition of the end-to-end tests, under the conversion table when one is given
// (ZQNCVJPN with the lead bytes of IBM943).
json sqlDefinition(const std::string& table) {
    if (table == "ZQNCVJPN") return sqlProgramsUnderJapanese("HXBBATCH");
    json definition = e2eDefinitionJson("sql_programs.json");
    if (!table.empty()) definition["tasks"][0]["control"]["convTableName"] = table;
    return definition;
}

// The definition with the single-row INQUIRY GETNAME (members[7]) of CUSTREC, whose INTO clause is
// given, among the application's processes.
json withGetName(json definition, const std::string& into) {
    json& members = definition["tasks"][1]["define"]["members"];
    for (json& member : members)
        if (member.contains("application")) member["application"]["mainProcesses"].push_back({{"name", "GETNAME"}});
    members.push_back(getNameInquiry("CUST_NO, CUST_NAME", into, "WHERE CUST_NO = :LOWNO"));
    return definition;
}

// The clauses the cases give their texts: NEXTCUST's WHERE clause, GETNAME's INTO clause,
// DROPOLD's whole statement, and GETNAME's SELECT list and FROM list (its INTO clause
// ":CNO, :CNAME").
enum class Place { where, into, statement, select, from };

// Gives the clause at the place the text, and returns how an error begins that names it: its
// path, its type, its text and its process.
std::string withClause(json& definition, Place place, const std::string& text) {
    json& members = definition["tasks"][1]["define"]["members"];
    if (place == Place::into) {
        definition = withGetName(definition, text);
        return "tasks[1].define.members[7].process.sqlClauses[1].text: the INTO clause " + quotedInError(text) +
               " of process GETNAME";
    }
    if (place == Place::select || place == Place::from) {
        definition = withGetName(definition, ":CNO, :CNAME");
        const int index = place == Place::select ? 0 : 2;
        definition["tasks"][1]["define"]["members"][7]["process"]["sqlClauses"][index]["text"] = text;
        return "tasks[1].define.members[7].process.sqlClauses[" + std::to_string(index) + "].text: the " +
               (place == Place::select ? "SELECT" : "FROM") + " clause " + quotedInError(text) + " of process GETNAME";
    }
    if (place == Place::statement) {
        members[4]["process"]["sqlClauses"][0]["text"] = text;
        return "tasks[1].define.members[4].process.sqlClauses[0].text: the STATEMENT clause " + quotedInError(text) +
               " of process DROPOLD";
    }
    members[3]["process"]["sqlClauses"][2]["text"] = text;
    return "tasks[1].define.members[3].process.sqlClauses[2].text: the WHERE clause " + quotedInError(text) +
           " of process NEXTCUST";
}

// The SQL definition with the items SQL takes as indicators in its working storage: IND, and the
// array INDS of three, whole numbers of type BIN of 2 bytes; and BIN4, of 4 bytes.
json withIndicators(json definition) {
    json& items = definition["tasks"][1]["define"]["members"][1]["record"]["items"];
    items.push_back({{"name", "IND"}, {"level", 3}, {"bytes", 2}, {"dataType", "BIN"}});
    items.push_back({{"name", "INDS"}, {"level", 3}, {"occurs", 3}, {"bytes", 2}, {"dataType", "BIN"}});
    items.push_back({{"name", "BIN4"}, {"level", 3}, {"bytes", 4}, {"dataType", "BIN"}});
    return definition;
}

// Runs the definition with the clause at the place given the text: the program is generated where
// `refusal` is empty, else the reader refuses the clause with an error that goes on with `refusal`
// after naming it.
void expectClauseIn(const TempDir& dir, json definition, Place place, const std::string& text,
                  const std::string& refusal, const std::string& what) {
    const std::string at = withClause(definition, place, text);
    if (refusal.empty()) checkDefinitionCase(dir, definition, 0, "", what);
    else checkDefinitionCase(dir, definition, kRefusedByReader, at + refusal, what);
}

// The same with the SQL definition under the table.
void expectClause(const TempDir& dir, const std::string& table, Place place, const std::string& text,
                  const std::string& refusal, const std::string& what) {
    expectClauseIn(dir, sqlDefinition(table), place, text, refusal, what);
}

class SqlHostVariableTexts : public ZqngenTest {};
}  // namespace

// A quoted subscript is no index of an element, whatever characters it holds: one beyond ASCII
// is refused as 'AB' is, its characters quoted whole in the code page of the run (it ended the
// run at 12 with an exception of the JSON library).
TEST_F(SqlHostVariableTexts, AQuotedSubscriptBeyondAsciiIsNoIndex) {
    using namespace small_definition;
    struct Case {
        const char* what;
        const char* table;  // the conversion table, none for the run's default
        std::string subscript;
    };
    const Case cases[] = {
        {"two letters", "", "'AB'"},
        {"a letter with an accent", "", "'\u00e9'"},
        {"a kanji under ZQNCVJPN", "ZQNCVJPN", "'\u6f22'"},
        {"a double-byte literal of a kanji under ZQNCVJPN", "ZQNCVJPN", "G'\u6f22'"},
        {"a hangul syllable under ZQNCVKOR", "ZQNCVKOR", "'\ud55c'"},
    };
    for (const Case& c : cases) {
        const json condition = {{"condition", json::array({{{"subscript", json::array({"A", c.subscript})}}, "EQ", 1})}};
        const json process = {{"name", "P"},
                              {"procOption", "EXECUTE"},
                              {"statements", json::array({{{"if", {{"condition", condition}, {"then", json::array()}, {"line", 7}}}}})}};
        json array = item("A", 4, "BIN");
        array["occurs"] = 3;
        json run = definition("HXABATCH", json::array(),
                              json::array({{{"record", {{"name", "W"}, {"recordType", "WORKSTOR"}, {"items", json::array({array})}}}},
                                           {{"process", process}}}),
                              json::array({{{"name", "P"}}}));
        application(run)["workStorName"] = "W";
        if (*c.table != '\0') run["tasks"][0]["control"]["convTableName"] = c.table;
        checkDefinitionCase(dir, run, kRefusedByReader,
                            "tasks[1].define.members[1].process.statements[0].if.condition.condition[0].subscript[1]: "
                            "the statement at line 7 of process P subscripts A with " +
                                quotedInError(c.subscript) +
                                ", which is no index of an element: a subscript is a whole number or a name that holds one",
                            c.what);
    }
}

// The analysis reads a host variable's name up to a blank, a comma, an operator, a parenthesis or
// the next mark; the reader reads the same stretch and refuses a name that goes on with a
// character no item's name holds (it ended the run with message 62, "Could not find item"),
// naming the host variable, the character and its column. A name that ends where the analysis
// ends it is generated.
TEST_F(SqlHostVariableTexts, AHostVariableEndsWhereTheAnalysisEndsIt) {
    struct Case {
        const char* what;
        const char* table;
        Place place;
        std::string text;
        std::string name;       // the host variable refused, "" where the program is generated
        std::string character;  // the character after it, as the error quotes it
        unsigned column;
    };
    const std::string where = "WHERE CUST_NO > :LOWNO";
    const Case cases[] = {
        {"a period", "", Place::where, where + ".X", "LOWNO", ".", 23},
        {"an exclamation mark", "", Place::where, where + "!", "LOWNO", "!", 23},
        {"a percent sign", "", Place::where, where + "%", "LOWNO", "%", 23},
        {"an ampersand", "", Place::where, where + "&", "LOWNO", "&", 23},
        {"a question mark", "", Place::where, where + "?", "LOWNO", "?", 23},
        {"a square bracket", "", Place::where, where + "[1]", "LOWNO", "[", 23},
        {"a brace", "", Place::where, where + "{1}", "LOWNO", "{", 23},
        {"a grave accent", "", Place::where, where + "`", "LOWNO", "`", 23},
        {"a backslash", "", Place::where, where + "\\", "LOWNO", "\\\\", 23},
        {"an apostrophe literal", "", Place::where, where + "'A'", "LOWNO", "'", 23},
        {"a quotation-mark literal", "", Place::where, where + "\"A\"", "LOWNO", "\\\"", 23},
        {"a letter beyond ASCII", "", Place::where, where + "\u00e9", "LOWNO", "\u00e9", 23},
        {"a half-width katakana under ZQNCVJPN", "ZQNCVJPN", Place::where, where + "\uff71", "LOWNO", "\uff71", 23},
        {"a period in an INTO clause", "", Place::into, ":CNO.X, :CNAME", "CNO", ".", 5},
        {"an apostrophe in an INTO clause", "", Place::into, ":CNO, :CNAME'A'", "CNAME", "'", 13},
        {"a lower-case name with a question mark", "", Place::into, ":cno?, :CNAME", "CNO", "?", 5},
        // The analysis ends the name at these as the reader does.
        {"a closing parenthesis", "", Place::where, "WHERE (CUST_NO > :LOWNO)", "", "", 0},
        {"a comma and a subscript", "", Place::where, "WHERE CUST_NO IN (:LOWNO,:LOWNOS(2))", "", "", 0},
        {"an operator", "", Place::where, "WHERE :LOWNO<CUST_NO OR :LOWNO~=CUST_NO", "", "", 0},
        {"a concatenation", "", Place::where, "WHERE CUST_NAME = :PATTERN||'A'", "", "", 0},
        {"a comment", "", Place::where, "WHERE CUST_NO > :LOWNO/* the least */", "", "", 0},
        {"a line end", "", Place::where, "WHERE CUST_NO > :LOWNO\nAND CUST_NO < 9", "", "", 0},
        {"a comma in an INTO clause", "", Place::into, ":CNO,:CNAME", "", "", 0},
    };
    for (const Case& c : cases)
        expectClause(dir, c.table, c.place, c.text,
                     c.name.empty() ? "" : " has the host variable " + c.name + " followed directly by \"" + c.character +
                                               "\" at column " + std::to_string(c.column),
                     c.what);
}

// An INTO list names the host variables that receive the row's columns: a number or NULL there is
// refused as a literal is (the program wrote it into the list), and so is a literal, a number or
// NULL in the INTO list of a whole statement (a long double-byte literal became its own data item
// as a target of the row). The literal is quoted from its first character: the trail byte of a
// double-byte character before it is no letter of its word. Numbers, NULL and literals elsewhere
// in the statement, and the target of an INSERT INTO, are generated.
TEST_F(SqlHostVariableTexts, AnIntoListHoldsHostVariablesOnly) {
    struct Case {
        const char* what;
        const char* table;
        Place place;
        std::string text;
        std::string value;  // as the error names it ("the number \"5\""), "" where the program is generated
        unsigned column;
    };
    const std::string g25 = "G'" + [] {
        std::string kanji;
        for (int n = 0; n < 25; ++n) kanji += "\u9867";
        return kanji;
    }() + "'";
    const Case cases[] = {
        {"a number", "", Place::into, ":CNO, 5", "the number \"5\"", 7},
        {"a number with a decimal point", "", Place::into, ":CNO, 1.5", "the number \"1.5\"", 7},
        {"NULL", "", Place::into, ":CNO, NULL", "\"NULL\"", 7},
        {"null in lower case", "", Place::into, "null, :CNAME", "\"null\"", 1},
        {"a literal after a katakana", "ZQNCVJPN", Place::into, ":CNO, \uff71'A'", "the literal \"'A'\"", 8},
        {"a literal after a kanji whose trail byte is a letter", "ZQNCVJPN", Place::into, ":CNO, \u30a2'A'",
         "the literal \"'A'\"", 9},
        {"a hexadecimal literal", "", Place::into, ":CNO, X'41'", "the literal \"X'41'\"", 7},
        {"a double-byte literal in a statement", "ZQNCVJPN", Place::statement,
         "SELECT CUST_NO INTO :LOWNO, G'\u9867\u5ba2' FROM CUSTOMERS", "the literal \"G'\u9867\u5ba2'\"", 29},
        {"a long double-byte literal in a statement", "ZQNCVJPN", Place::statement,
         "SELECT CUST_NO INTO :LOWNO, " + g25 + " FROM CUSTOMERS", "the literal \"" + g25 + "\"", 29},
        {"a number in a statement", "", Place::statement, "SELECT CUST_NO INTO :LOWNO, 5 FROM CUSTOMERS WHERE CUST_NO = 5",
         "the number \"5\"", 29},
        {"a hexadecimal literal in a statement", "", Place::statement, "SELECT CUST_NO INTO :LOWNO, X'41' FROM CUSTOMERS",
         "the literal \"X'41'\"", 29},
        {"NULL in a statement", "", Place::statement, "select cust_no into :LOWNO, null from CUSTOMERS", "\"null\"", 29},
        {"host variables only", "", Place::into, ":CNO , :CNAME /* or 5 */", "", 0},
        {"values after FROM in a statement", "", Place::statement,
         "SELECT CUST_NO INTO :LOWNO FROM CUSTOMERS WHERE CUST_NAME = 'A' AND CUST_NO > 5 OR CUST_NAME IS NULL", "", 0},
        {"values selected into host variables", "", Place::statement, "SELECT 5, 'A' INTO :LOWNO, :PATTERN FROM CUSTOMERS", "", 0},
        {"the target of an INSERT INTO", "", Place::statement, "INSERT INTO CUSTOMERS VALUES (5, 'A')", "", 0},
    };
    for (const Case& c : cases)
        expectClause(dir, c.table, c.place, c.text,
                     c.value.empty() ? "" : " holds " + c.value + " at column " + std::to_string(c.column) +
                                                (c.place == Place::statement ? " in its INTO list: an INTO list" : ": an INTO clause") +
                                                " names the host variables that receive the columns of the row",
                     c.what);
}

// An INTO list is host variables separated by commas, in a whole statement each with its own
// indicator if it likes (:V:I, :V :I, :V INDICATOR :I), a whole number of type BIN of 2 bytes;
// it ends at the first host variable that no comma follows. An indicator after an item of an SQL
// row record, which the program writes with its row's null indicator after it, stood beside that
// one; one of another type is no indicator SQL takes: both are refused. Whatever else stands where a host variable is due (a word, CAST(...), CURRENT DATE, a
// sign, a value after a literal that INTO follows without a blank), or after a host variable of
// an INTO clause, whose indicators the program writes itself, was written into the list (the list
// ended at the first word); it is refused at the clause naming it and its column. An INTO in
// another clause was written beside the statement's INTO clause: it is refused too. INTO after
// INSERT, MERGE, DESCRIBE and PREPARE, and INTO DESCRIPTOR, names no host variables.
TEST_F(SqlHostVariableTexts, AnIntoListIsHostVariablesSeparatedByCommas) {
    struct Case {
        const char* what;
        Place place;
        std::string text;
        std::string refusal;  // what follows the clause's name in the error, "" where the program is generated
    };
    const std::string names = " names the host variables that receive the columns of the row";
    const std::string inList = " in its INTO list: an INTO list" + names;
    const std::string noInto =
        ", and the program writes the text of the SELECT clause where its statement takes no INTO list";
    const auto rowItem = [](const std::string& indicator, int column) {
        return " gives the host variable :CNO the indicator " + indicator + " at column " + std::to_string(column) +
               ", but CNO is an item of the SQL row record CUSTREC, which the program writes with the null indicator "
               "of its row after it itself: give it no indicator";
    };
    const std::string noIndicator = ", which is no item of type BIN of 2 bytes without decimals of a record that is no "
                                    "SQL row record: an indicator is the whole number of 2 bytes (PIC S9(4) COMP) in "
                                    "which SQL gives -1 for a null value";
    const Case cases[] = {
        {"a word after a comma", Place::statement, "SELECT CUST_NO INTO :LOWNO, X, 5 FROM CUSTOMERS",
         " holds the word \"X\" at column 29" + inList + ", each a name after \":\", separated by commas"},
        {"a CAST after a comma", Place::statement, "SELECT CUST_NO INTO :LOWNO, CAST(5 AS INT) FROM CUSTOMERS",
         " holds the word \"CAST\" at column 29" + inList},
        {"CURRENT DATE after a comma", Place::statement, "SELECT CUST_NO INTO :LOWNO, CURRENT DATE FROM CUSTOMERS",
         " holds the word \"CURRENT\" at column 29" + inList},
        {"a minus sign after a comma", Place::statement, "SELECT CUST_NO INTO :LOWNO, -X FROM CUSTOMERS",
         " holds \"-\" at column 29" + inList},
        {"a word and NULL after a comma", Place::statement, "SELECT CUST_NO INTO :LOWNO, X NULL FROM CUSTOMERS",
         " holds the word \"X\" at column 29" + inList},
        {"INTO right after a literal", Place::statement, "SELECT 'X'INTO :LOWNO, 5 FROM CUSTOMERS",
         " holds the number \"5\" at column 24" + inList},
        {"a word right after INTO", Place::statement, "SELECT CUST_NO INTO LOWNO FROM CUSTOMERS",
         " holds the word \"LOWNO\" at column 21" + inList},
        {"a comma that ends the statement", Place::statement, "FETCH C1 INTO :LOWNO,",
         " ends its INTO list with the comma at column 21: an INTO list" + names},
        {"INTO that ends the statement", Place::statement, "FETCH C1 INTO",
         " has no host variable after its INTO at column 10: an INTO list" + names},
        {"a word after a comma in an INTO clause", Place::into, ":CNO, X", " holds the word \"X\" at column 7: an INTO clause" + names},
        {"two host variables without a comma in an INTO clause", Place::into, ":CNO :CNAME",
         " holds \":CNAME\" at column 6 after the host variable :CNO: an INTO clause" + names +
             ", separated by commas, and the program writes a null indicator of its own after each"},
        {"an indicator in an INTO clause", Place::into, ":CNO INDICATOR :CNAME",
         " holds \"INDICATOR\" at column 6 after the host variable :CNO: an INTO clause" + names},
        {"a column reference in an INTO clause", Place::into, "!CNO, :CNAME",
         " holds the column reference \"!CNO\" at column 1: an INTO clause" + names},
        {"a comma that ends an INTO clause", Place::into, ":CNO, :CNAME,", " ends its INTO list with the comma at column 13"},
        {"an INTO list in a SELECT list", Place::select, "CUST_NO INTO :CNO, 5", " holds INTO at column 9" + noInto},
        {"an INTO list in a FROM list", Place::from, "CUSTOMERS INTO :CNO, 5",
         " holds INTO at column 11, and the program writes the text of the FROM clause where its statement takes no "
         "INTO list"},
        {"an indicator right after an item of an SQL row record", Place::statement,
         "SELECT CUST_NO INTO :CNO:IND FROM CUSTOMERS", rowItem(":IND", 25)},
        {"an indicator after a blank after an item of an SQL row record", Place::statement,
         "SELECT CUST_NO INTO :CNO :IND FROM CUSTOMERS", rowItem(":IND", 26)},
        {"an INDICATOR after an item of an SQL row record", Place::statement,
         "SELECT CUST_NO INTO :CNO INDICATOR :IND FROM CUSTOMERS", rowItem(":IND", 36)},
        {"an indicator of type NUM", Place::statement, "SELECT CUST_NO INTO :LOWNO :LOWNOS(2) FROM CUSTOMERS",
         " gives the host variable :LOWNO the indicator :LOWNOS(2) at column 28" + noIndicator},
        {"an indicator of 4 bytes", Place::statement, "SELECT CUST_NO INTO :LOWNO INDICATOR :BIN4 FROM CUSTOMERS",
         " gives the host variable :LOWNO the indicator :BIN4 at column 38" + noIndicator},
        {"an item of an SQL row record as an indicator", Place::statement, "FETCH C1 INTO :LOWNO:CNO",
         " gives the host variable :LOWNO the indicator :CNO at column 21" + noIndicator},
        // Generated.
        {"host variables with their indicators", Place::statement,
         "SELECT CUST_NO, CUST_NAME, CUST_NO INTO :LOWNO:IND, :PATTERN :INDS(2), :LOWNOS(1) INDICATOR :INDS(3) FROM "
         "CUSTOMERS",
         ""},
        {"a list that FETCH ends", Place::statement, "FETCH C1 INTO :LOWNO, :PATTERN", ""},
        {"a literal selected right before INTO", Place::statement, "SELECT 'X'INTO :PATTERN FROM CUSTOMERS", ""},
        {"an INSERT INTO", Place::statement, "INSERT INTO CUSTOMERS (CUST_NO) SELECT CUST_NO FROM OLD", ""},
        {"a MERGE INTO", Place::statement, "MERGE INTO CUSTOMERS USING OLD ON 1 = 1 WHEN MATCHED THEN DELETE", ""},
        {"a descriptor of DESCRIBE", Place::statement, "DESCRIBE S1 INTO SQLDA", ""},
        {"a descriptor of PREPARE", Place::statement, "PREPARE S1 INTO SQLDA FROM :PATTERN", ""},
        {"INTO DESCRIPTOR", Place::statement, "FETCH C1 INTO DESCRIPTOR :PATTERN", ""},
        {"INTO in a literal of a SELECT list", Place::select, "CUST_NO, 'INTO'", ""},
    };
    const json definition = withIndicators(sqlDefinition(""));
    for (const Case& c : cases) expectClauseIn(dir, definition, c.place, c.text, c.refusal, c.what);
}

// A whole statement's INTO list gives values to its host variables and their indicators. Where a
// host variable stands in the statement through a standin (every one on the targets that declare
// their host variables, HXBBATCH and ZVBATCH; a subscripted one everywhere), the value the standin
// received goes back into the item after the statement, as the item went into it before; a host
// variable of the statement's other clauses only goes in. On HXABATCH the items themselves stand
// in the list, each followed by its indicator alone.
TEST_F(SqlHostVariableTexts, AWholeStatementsIntoListGivesItsItemsTheirValues) {
    const std::string text =
        "SELECT CUST_NO, CUST_NAME, CUST_NO INTO :LOWNO:IND, :PATTERN INDICATOR :INDS(2), :LOWNOS(3) FROM CUSTOMERS "
        "WHERE CUST_NO = :LOWNOS(1)";
    const std::vector<std::string> receiving = {"LOWNO OF WS", "IND OF WS", "PATTERN OF WS", "INDS OF WS(2)",
                                                "LOWNOS OF WS(3)"};
    for (const char* target : {"HXBBATCH", "ZVBATCH", "HXABATCH"}) {
        SCOPED_TRACE(target);
        json definition = withIndicators(sqlDefinition(""));
        definition["tasks"][0]["control"]["targSys"] = target;
        definition["tasks"][0]["control"]["symbolicParameters"][0]["value"] = target;
        withClause(definition, Place::statement, text);
        checkDefinitionCase(dir, definition, 0, "", target);
        const std::vector<std::string> lines = partLines(dir / "out/APP.CBL", LineTags::Cut);
        // The statement's section, from its head to its exit paragraph.
        const auto head = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& line) { return line.find("QYZSQLE-DROPOLD SECTION.") != std::string::npos; });
        ASSERT_NE(head, lines.end());
        const auto exec = std::find_if(head, lines.end(), [](const std::string& line) { return line.find("EXEC SQL") != std::string::npos; });
        const auto end = std::find_if(exec, lines.end(), [](const std::string& line) { return line.find("END-EXEC") != std::string::npos; });
        ASSERT_NE(end, lines.end());
        const auto exit = std::find_if(end, lines.end(), [](const std::string& line) { return line.find("QYZSQL-DROPOLD-ERR.") != std::string::npos; });
        // Each item moved into a standin before the statement: MOVE ITEM TO STANDIN.
        std::map<std::string, std::string> standins;
        for (auto line = head; line != exec; ++line) {
            const std::size_t move = line->find("MOVE "), to = line->find(" TO ");
            if (move != std::string::npos && to != std::string::npos)
                standins[line->substr(move + 5, to - move - 5)] = trimmed(line->substr(to + 4));
        }
        std::string after;
        for (auto line = end + 1; line != exit; ++line) after += trimmed(*line) + "\n";
        std::string statement;
        for (auto line = exec + 1; line != end; ++line) statement += " " + trimmed(*line);
        const bool declared = std::string(target) != "HXABATCH";
        for (const std::string& item : receiving) {
            SCOPED_TRACE(item);
            const bool standsIn = declared || item.find('(') != std::string::npos;
            ASSERT_EQ(standins.count(item), standsIn ? 1u : 0u);
            if (standsIn) {
                EXPECT_NE(after.find("MOVE " + standins[item] + " TO " + item + "\n"), std::string::npos) << after;
            }
        }
        // The host variable of the WHERE clause goes in only.
        ASSERT_EQ(standins.count("LOWNOS OF WS(1)"), 1u);
        EXPECT_EQ(after.find("MOVE " + standins["LOWNOS OF WS(1)"] + " TO"), std::string::npos) << after;
        // Each host variable of the list is followed by its own indicator, or by none.
        const auto sqlName = [&](const std::string& item, const std::string& name) {
            return standins.count(item) != 0 ? ":" + standins[item] : ":WS." + name;
        };
        EXPECT_NE(statement.find(" INTO " + sqlName("LOWNO OF WS", "LOWNO") + " " + sqlName("IND OF WS", "IND") + " , " +
                                 sqlName("PATTERN OF WS", "PATTERN") + " INDICATOR " + sqlName("INDS OF WS(2)", "INDS") +
                                 " , " + sqlName("LOWNOS OF WS(3)", "LOWNOS") + " FROM"),
                  std::string::npos)
            << statement;
    }
}

// An error quotes the characters of a clause whole under ZQNCVJPN: the double-byte character that
// a subscript holds (it showed its lead byte alone), the beginning of a word too long for a line
// (cut at 20 bytes, within a character), and a column reference's name whose character has the
// trail byte of the caret (型 8C5E, which ended the name).
TEST_F(SqlHostVariableTexts, AnErrorQuotesTheClausesCharactersWhole) {
    struct Case {
        const char* what;
        std::string text;
        std::string refusal;
    };
    std::string long31;
    for (int n = 0; n < 31; ++n) long31 += "\u5ba2";
    const Case cases[] = {
        {"a double-byte subscript", "WHERE CUST_NO > :LOWNOS(\u5ba2)",
         ": the SQL clause of process NEXTCUST gives the host variable LOWNOS the subscript \"\u5ba2\", which holds "
         "\"\u5ba2\" at column 25"},
        {"a long word of double-byte characters", "WHERE A" + long31 + " = 1",
         ": the WHERE clause of process NEXTCUST holds a word of 63 bytes at column 7, \"A\u5ba2\u5ba2\u5ba2\u5ba2\u5ba2"
         "\u5ba2\u5ba2\u5ba2\u5ba2...\": a word of an SQL statement takes at most 61 bytes"},
        {"a column reference with the caret's trail byte", "WHERE !\u578bX = 1",
         ": the SQL clause of process NEXTCUST refers to the column of the item \u578bX, which is no item of its SQL "
         "row record CUSTREC"},
    };
    for (const Case& c : cases) {
        json definition = sqlDefinition("ZQNCVJPN");
        withClause(definition, Place::where, c.text);
        checkDefinitionCase(dir, definition, kRefusedByReader,
                            "tasks[1].define.members[3].process.sqlClauses[2].text" + c.refusal, c.what);
    }
}

// A host variable may bracket the double-byte run of its name with shift codes of its own, as the
// clause's other runs may: the analysis finds the item by the name without them, so the reader
// takes the name (it was refused as a mark without a name), and reads on where the analysis does.
TEST_F(SqlHostVariableTexts, AHostVariableMayBracketItsDoubleByteRun) {
    struct Case {
        const char* what;
        std::string into;
        std::string refusal;  // "" where the program is generated
    };
    const std::string name = "\x0e\u9867\u5ba2\u540d\x0f";
    const Case cases[] = {
        {"the run bracketed", ":CNO, :CNAME, :" + name, ""},
        {"the run bracketed and a period after it", ":CNO, :CNAME, :" + name + ".X",
         " has the host variable \u9867\u5ba2\u540d followed directly by \".\" at column 24"},
    };
    for (const Case& c : cases) {
        json definition = sqlDefinition("ZQNCVJPN");
        definition["tasks"][1]["define"]["members"][0]["record"]["items"].push_back(
            {{"name", "\u9867\u5ba2\u540d"}, {"level", 3}, {"bytes", 20}, {"dataType", "CHA"},
             {"sqlColumn", {{"code", 448}, {"name", "CUST_KNAME"}}}});
        const std::string at = withClause(definition, Place::into, c.into);
        definition["tasks"][1]["define"]["members"][7]["process"]["sqlClauses"][0]["text"] = "CUST_NO, CUST_NAME, CUST_KNAME";
        if (c.refusal.empty()) checkDefinitionCase(dir, definition, 0, "", c.what);
        else checkDefinitionCase(dir, definition, kRefusedByReader, at + c.refusal, c.what);
    }
}
