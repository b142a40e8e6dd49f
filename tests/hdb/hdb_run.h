// An application PAYROLL that reaches the hierarchical database: the segments CUSTSEG (the root)
// and ORDSEG (its child) of the database CUSTDB, a working-storage record of key values, a PSB
// with the PCBs a test gives, and the processes a test gives. The tests run it through the
// application writer harness with the test catalogue's comment texts ("C<n>" and the inserts).
#pragma once

#include <string>

#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"

namespace hdb_run {

inline const std::string kSeparator = "      *" + std::string(65, '-');
inline std::string comment(const std::string& text) { return "      * " + text; }

inline const std::string kRecords = R"(
  {"record": {"name": "CUSTSEG", "recordType": "HDBSEG",
              "items": [{"name": "CUSTNO", "level": 3, "bytes": 6, "dataType": "CHA"},
                        {"name": "CUSTNAME", "level": 3, "bytes": 20, "dataType": "CHA"}]}},
  {"record": {"name": "ORDSEG", "recordType": "HDBSEG",
              "items": [{"name": "ORDNO", "level": 3, "bytes": 5, "dataType": "NUM"},
                        {"name": "AMOUNT", "level": 3, "bytes": 4, "decimals": 2, "dataType": "PACK"}]}},
  {"record": {"name": "WS", "recordType": "WORKSTOR",
              "items": [{"name": "KEYV", "level": 3, "bytes": 6, "dataType": "CHA"},
                        {"name": "ORDKEY", "level": 3, "bytes": 5, "dataType": "NUM"},
                        {"name": "IDX", "level": 3, "bytes": 2, "dataType": "BIN"}]}},)";

// The PSB's entries when a test gives none: one DB PCB of CUSTDB with both segments.
inline const std::string kOneDatabasePcb =
    R"([{"pcbType": "DB", "dbName": "CUSTDB", "segment": "CUSTSEG"}, {"segment": "ORDSEG", "parent": "CUSTSEG"}])";

// A process of the option on the segment, with a database call through CUSTDB, its SSAs (a JSON
// list) and further JSON members.
inline std::string process(const std::string& name, const std::string& option, const std::string& segment,
                           const std::string& ssas = "[]", const std::string& more = "") {
    return R"(
  {"process": {"name": ")" + name + R"(", "procOption": ")" + option + R"(", "procObjectName": ")" + segment +
           R"(", "text": "OPTION;", "statements": [{"processOption": {"line": 1}}],
               "dbReference": {"dbName": "CUSTDB", "psbName": "CUSTPSB"}, "ssas": )" + ssas + more + "}},";
}

// The members: the records, the processes, the PSB and PAYROLL, whose first main process is the
// first process given.
inline std::string members(const std::string& processes, const std::string& firstProcess,
                           const std::string& pcbs = kOneDatabasePcb, const std::string& appType = "MAINBATCH") {
    return "[" + kRecords + processes + R"(
  {"psb": {"name": "CUSTPSB", "entries": )" + pcbs + R"(}},
  {"application": {"name": "PAYROLL", "appType": ")" + appType + R"(", "workStorName": "WS", "psbName": "CUSTPSB",
                   "mainProcesses": [{"name": ")" + firstProcess + R"("}]}}
])";
}

inline ApplRunOptions options(const std::string& target) {
    ApplRunOptions result;
    result.target = target;
    return result;
}

// Whether the lines hold the line.
inline bool holds(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace hdb_run
