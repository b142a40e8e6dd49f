// Small run definitions for end-to-end tests, built as the definition format reads them: one
// application APP on a target, with the files of its Control record, its members, a PSB and
// its main processes, then the GenAppl request that generates it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace small_definition {
using nlohmann::json;

// The application APP on the target, after the given members (a PSB APSB and the application
// are added), then its generation.
inline json definition(const std::string& target, const json& files, json members, const json& mainProcesses) {
    members.push_back({{"psb", {{"name", "APSB"}, {"entries", json::array({{{"pcbType", "TP"}}})}}}});
    members.push_back({{"application",
                        {{"name", "APP"}, {"appType", "MAINBATCH"}, {"psbName", "APSB"}, {"mainProcesses", mainProcesses}}}});
    return {{"tasks",
             json::array({{{"control",
                            {{"targSys", target},
                             {"language", "ENU"},
                             {"genOut", "out"},
                             {"mbrName", "APP"},
                             {"reservedWordsFileName", "ZQNRES.WRD"},
                             {"decimalPoint", "."},
                             {"thousandMark", ","},
                             {"currencySign", "$"},
                             {"symbolicParameters", json::array({{{"name", "QYZENV"}, {"value", target}}})},
                             {"files", files}}}},
                          {{"define", {{"members", members}}}},
                          {{"genAppl", "APP"}}})}};
}

// A process member of the option on the object, whose statements are its processOption
// statement alone: the process performs its I/O.
inline json ioProcess(const std::string& name, const std::string& option, const std::string& object) {
    return {{"process",
             {{"name", name},
              {"procOption", option},
              {"procObjectName", object},
              {"statements", json::array({{{"processOption", {{"line", 1}}}}})}}}};
}

// The application member of a definition, to set more of its fields.
inline json& application(json& definition) { return definition["tasks"][1]["define"]["members"].back()["application"]; }

// The members of a definition, to add more.
inline json& members(json& definition) { return definition["tasks"][1]["define"]["members"]; }

// A record item of its own definition.
inline json item(const char* name, int bytes, const char* dataType, int level = 3) {
    return {{"name", name}, {"level", level}, {"bytes", bytes}, {"dataType", dataType}};
}

// One file F of the kind, its record R of the organisation (with the key item K when indexed
// or relative) and a process P of the option on it, P the main process.
inline json fileDefinition(const std::string& target, const char* kind, const char* organisation,
                           const char* option = "ADD") {
    json record = {{"name", "R"},
                   {"recordType", organisation},
                   {"fileName", "F"},
                   {"items", json::array({item("K", 4, "BIN"), item("T", 10, "CHA")})}};
    if (std::string(organisation) != "SERIAL") record["keyItemName"] = "K";
    const json processes = json::array({{{"record", record}}, ioProcess("P", option, "R")});
    const json files = json::array({{{"name", "F"}, {"fileType", kind}, {"systemName", "DATA.F"}}});
    return definition(target, files, processes, json::array({{{"name", "P"}}}));
}
}  // namespace small_definition
