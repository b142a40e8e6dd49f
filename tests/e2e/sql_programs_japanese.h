// The SQL definition of the end-to-end tests (sql_programs.json) moved to a target and put under
// ZQNCVJPN, with the lead bytes of its workstation code page IBM943, for the tests of double-byte
// text in SQL clauses.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/zqngen_run.h"

inline nlohmann::json sqlProgramsUnderJapanese(const std::string& target) {
    nlohmann::json definition = e2eDefinitionJson("sql_programs.json");
    nlohmann::json& control = definition["tasks"][0]["control"];
    control["targSys"] = target;
    control["symbolicParameters"] = nlohmann::json::array({{{"name", "QYZENV"}, {"value", target}}});
    control["convTableName"] = "ZQNCVJPN";
    control["characterSet"] = {{"leadByteRanges", {{0x81, 0x9F}, {0xE0, 0xFC}}}};
    return definition;
}

// A process of the SQL definition on its SQL row record CUSTREC: its option and SQL clauses.
inline nlohmann::json custrecProcess(const std::string& name, const std::string& option, const nlohmann::json& clauses) {
    return {{"process",
             {{"name", name},
              {"procOption", option},
              {"procObjectName", "CUSTREC"},
              {"text", "OPTION;"},
              {"statements", {{{"processOption", {{"line", 1}}}}}},
              {"sqlClauses", clauses}}}};
}

// The single-row INQUIRY GETNAME of CUSTREC with its SELECT list, INTO list and WHERE clause.
inline nlohmann::json getNameInquiry(const std::string& select, const std::string& into, const std::string& where) {
    nlohmann::json process = custrecProcess("GETNAME", "INQUIRY",
                                            {{{"type", "SELECT"}, {"text", select}},
                                             {{"type", "INTO"}, {"text", into}},
                                             {{"type", "FROM"}, {"text", "CUSTOMERS"}},
                                             {{"type", "WHERE"}, {"text", where}}});
    process["process"]["sqlOptions"] = {{"hasSqlSingleRow", true}};
    return process;
}
