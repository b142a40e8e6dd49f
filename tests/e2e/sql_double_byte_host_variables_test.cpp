// A host variable of an SQL clause that names an item with a double-byte name (`:顧客名`): the
// reader takes it as a name (it was refused as a mark without a name after it), the analysis
// finds the item by its name's characters, and the statement names it as the program names the
// item: a run with SQL clauses gives every double-byte item name an alias. The program passes
// the GnuCOBOL check.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/sql_programs_japanese.h"
#include "tests/support/cobol_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

// The SQL definition of the end-to-end tests on the target under ZQNCVJPN, with the item 顧客名 in
// the SQL row record CUSTREC and the single-row INQUIRY GETNAME that reads it, its INTO clause
// given by `into`.
json definitionWith(const std::string& target, const std::string& into) {
    json definition = sqlProgramsUnderJapanese(target);
    json& members = definition["tasks"][1]["define"]["members"];
    for (json& member : members) {
        if (member.contains("record") && member["record"]["name"] == "CUSTREC")
            member["record"]["items"].push_back({{"name", "顧客名"},
                                                 {"level", 3},
                                                 {"bytes", 20},
                                                 {"dataType", "CHA"},
                                                 {"sqlColumn", {{"code", 448}, {"name", "CUST_KNAME"}}}});
        if (member.contains("application")) member["application"]["mainProcesses"].push_back({{"name", "GETNAME"}});
    }
    members.push_back(getNameInquiry("CUST_NO, CUST_NAME, CUST_KNAME", into, "WHERE CUST_NO = :LOWNO"));
    return definition;
}

// The lines of the program from the one that holds `from` up to the END-EXEC after it.
std::vector<std::string> statementAt(const std::vector<std::string>& lines, const std::string& from) {
    std::vector<std::string> statement;
    std::size_t at = 0;
    while (at < lines.size() && lines[at].find(from) == std::string::npos) ++at;
    for (; at < lines.size(); ++at) {
        statement.push_back(lines[at]);
        if (lines[at].find("END-EXEC") != std::string::npos) break;
    }
    return statement;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class SqlDoubleByteHostVariables : public ZqngenTest {};
}  // namespace

// The third host variable of the INTO clause is the item 顧客名, named as the program names it:
// the run has replaced its double-byte name by the alias QYZI-1, so the statement reads the
// column into a standin temporary of the item's shape, which the program moves into the item.
TEST_F(SqlDoubleByteHostVariables, AHostVariableNamedInDoubleByteCharactersIsTheItem) {
    for (const std::string target : {"HXABATCH", "HXBBATCH", "ZVBATCH", "QDBBMP", "RXMDS", "HXATXMR", "DKWTXMR"}) {
        SCOPED_TRACE(target);
        json definition = definitionWith(target, ":CNO, :CNAME, :顧客名");
        const bool monitor = isMonitorTarget(target);
        if (monitor) {
            for (json& member : definition["tasks"][1]["define"]["members"])
                if (member.contains("application")) member["application"]["appType"] = "MAIN";
            if (target == "DKWTXMR") definition["tasks"][0]["control"]["cobolVendor"] = "VND";
        }
        const std::string program = target == "DKWTXMR" ? "APP.CCP" : "APP.CBL";
        const std::vector<std::string> lines = generatedPart(dir, definition, program);
        const std::string into = joined(statementAt(lines, "INTO"));
        ASSERT_NE(into.find(":QYZSQL-CUSTREC-H.CNAME"), std::string::npos) << into;
        EXPECT_NE(into.find(":QYZSQLTMP-CHA-20-0-0-1"), std::string::npos) << into;
        EXPECT_EQ(into.find("\x8C\xDA"), std::string::npos) << "the double-byte name\n" << into;
        EXPECT_NE(joined(lines).find("MOVE QYZSQLTMP-CHA-20-0-0-1 TO QYZI-1 OF CUSTREC"), std::string::npos);
        EXPECT_EQ(cobolDiagnosticsText(dir / ("out/" + program), dialectOf(target), monitor), "");
    }
}

// A mark followed by no name is still refused, and a double-byte name that is no item as well.
TEST_F(SqlDoubleByteHostVariables, AMarkWithoutANameOrANameOfNoItemIsRefused) {
    struct Case {
        const char* into;
        std::string error;
    };
    const std::string clause = "run.json: tasks[1].define.members[7].process.sqlClauses[1].text: the SQL clause of process GETNAME ";
    const Case cases[] = {
        {":CNO, :CNAME, : 顧客名", clause + "has the host-variable mark \":\" at column 15 without the name of a host variable after it"},
        {":CNO, :CNAME, :顧客", clause + "names the host variable 顧客, which is no item the definition defines"},
    };
    for (const Case& c : cases) {
        runDefinitionCase(dir, definitionWith("HXABATCH", c.into), kRefusedByReader, c.error, c.into);
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.into;
    }
}

// An error quotes a clause's first word whole when it begins with a double-byte character (it
// showed one byte of it).
TEST_F(SqlDoubleByteHostVariables, AFirstWordOfDoubleByteCharactersIsQuotedWhole) {
    json definition = definitionWith("HXABATCH", ":CNO, :CNAME, :顧客名");
    definition["tasks"][1]["define"]["members"][7]["process"]["sqlClauses"][3]["text"] = "東京 WHERE CUST_NO = 1";
    runDefinitionCase(dir, definition, kRefusedByReader,
                      "sqlClauses[3].text: the WHERE clause \"東京 WHERE CUST_NO = 1\" of process GETNAME begins with 東京, "
                      "and the program writes the clause's text as it stands after the FROM list",
                      "a WHERE clause that begins with 東京");
}
