// The shipped examples with a table whose part (its .TAB) the target's table preparation makes:
// a run of one warns of the table (message 99) and ends at return code 4.
#pragma once

#include <filesystem>
#include <string>

// The table of the example file (by its file name) whose part the run does not write, or "" when
// the example has none.
inline std::string preparedTableOf(const std::filesystem::path& example) {
    const std::string name = example.filename().string();
    if (name == "dkwtxmr_application.json") return "STATES";
    if (name == "rxmds_application.json") return "DEPTS";
    return "";
}

// The return code a run of the example ends at.
inline int exampleStatus(const std::filesystem::path& example) { return preparedTableOf(example).empty() ? 0 : 4; }

// Whether the message line is the warning of the example's prepared table.
inline bool isPreparedTableWarning(const std::filesystem::path& example, const std::string& line) {
    const std::string table = preparedTableOf(example);
    return !table.empty() && line.find("ZQN0099W Table " + table + " gets no part from this run") != std::string::npos;
}
