// The application PAYROLL with an SQL row record, a working-storage record and the processes a
// test gives, run through its analysis (and a writer) on the application writer harness; the
// test reads the SQL model the analysis left, or the lines the writer wrote.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "model/processes.h"
#include "sql/sql_host_var.h"
#include "sql/sql_statement.h"
#include "tests/appprogram/appl_writer_run.h"

namespace sql_run {

// CUST, the SQL row record: CNO (a decimal column), CNAME (a varying character column) and
// CGRAPH (a varying graphic column). WS, the working storage: items of every shape the host
// variables need.
inline const std::string kRecords = R"(
  {"record": {"name": "CUST", "recordType": "SQLROW", "sqlTables": [{"name": "CUSTOMERS"}, {"name": ":TABNAME", "hostVariable": true}],
              "items": [{"name": "CNO", "level": 3, "bytes": 5, "dataType": "NUM", "sqlColumn": {"code": 484, "name": "CUST_NO"}},
                        {"name": "CNAME", "level": 3, "bytes": 30, "dataType": "CHA", "sqlColumn": {"code": 448, "name": "CUST_NAME"}},
                        {"name": "CGRAPH", "level": 3, "bytes": 20, "dataType": "DBCS", "sqlColumn": {"code": 464, "name": "CUST_G"}}]}},
  {"record": {"name": "WS", "recordType": "WORKSTOR",
              "items": [{"name": "AMOUNT", "level": 3, "bytes": 3, "decimals": 2, "dataType": "PACK", "evenSql": true},
                        {"name": "PRICE", "level": 3, "bytes": 5, "decimals": 2, "dataType": "PACK"},
                        {"name": "IDX", "level": 3, "bytes": 2, "dataType": "BIN"},
                        {"name": "ARR", "level": 3, "bytes": 4, "dataType": "BIN", "occurs": 3},
                        {"name": "A", "level": 3, "bytes": 10, "dataType": "CHA"},
                        {"name": "B", "level": 3, "bytes": 10, "dataType": "CHA"},
                        {"name": "HEXV", "level": 3, "bytes": 4, "dataType": "HEX"},
                        {"name": "LONGV", "level": 3, "bytes": 255, "dataType": "CHA"},
                        {"name": "SHORTV", "level": 3, "bytes": 254, "dataType": "CHA"},
                        {"name": "LONGG", "level": 3, "bytes": 256, "dataType": "DBCS"},
                        {"name": "TABNAME", "level": 3, "bytes": 18, "dataType": "CHA"}]}},)";

// A process of the option on CUST (none: no object record) with SQL clauses, given as the
// JSON list of {"type", "text"} objects, and further JSON members of the process. Its one
// statement is the process option statement.
inline std::string process(const std::string& name, const std::string& option, const std::string& clauses,
                           bool onCustomers = true, const std::string& more = "") {
    return R"(
  {"process": {"name": ")" + name + R"(", "procOption": ")" + option + R"(", )" +
           (onCustomers ? R"("procObjectName": "CUST", )" : "") + R"("text": "OPTION;", "statements": [{"processOption": {"line": 1}}], "sqlClauses": )" +
           clauses + more + "}},";
}

// The members: the records, the processes and PAYROLL, whose first main process is the first
// process given.
inline std::string members(const std::string& processes, const std::string& firstProcess) {
    return "[" + kRecords + processes + R"(
  {"application": {"name": "PAYROLL", "appType": "MAINBATCH", "workStorName": "WS", "mainProcesses": [{"name": ")" +
           firstProcess + R"("}]}}
])";
}

// The Control fields every SQL run needs: the host-variable character and the number marks.
inline std::string controlFields(const std::string& decimalPoint = ".", const std::string& more = "") {
    const std::string thousands = decimalPoint == "," ? "." : ",";
    return R"(, "charSqlHostVar": ":", "decimalPoint": ")" + decimalPoint + R"(", "thousandMark": ")" + thousands +
           R"(", "currencySign": "$")" + more;
}

inline ApplRunOptions options(const std::string& target, const std::string& decimalPoint = ".",
                              const std::string& more = "") {
    ApplRunOptions result;
    result.target = target;
    result.controlFields = controlFields(decimalPoint, more);
    return result;
}

// The code lines of a part, its comment lines left out.
inline std::vector<std::string> codeOnly(const std::vector<std::string>& lines) {
    std::vector<std::string> code;
    for (const std::string& line : lines)
        if (line.size() < 7 || line[6] != '*') code.push_back(line);
    return code;
}

// The code lines a program writer writes for the processes on the target.
using ProgramWriter = void (Task_GenAppl::*)() const;
inline std::vector<std::string> writtenCode(const std::string& processes, ProgramWriter writer, const std::string& target,
                                            const std::string& more = "") {
    ApplWriterRun run;
    return codeOnly(
        run.lines(members(processes, "P1"), [&](Task_GenAppl& task) { (task.*writer)(); }, options(target, ".", more)));
}

inline Gex_Process& processNamed(const char* name) {
    Gex_Process* found = Gex_Process::find(name);
    if (found == nullptr) throw std::runtime_error(std::string("no process ") + name);
    return *found;
}

// The host variables of the process, in order.
inline std::vector<const SqlHostVar*> hostVars(const char* processName) {
    std::vector<const SqlHostVar*> found;
    for (const SqlHostVar* variable : objects<SqlHostVar>(processNamed(processName).hostVars)) found.push_back(variable);
    return found;
}

// The tokens of the process's clause of that type: texts as they are, host variables as ":" and
// the 4GL name of their symbol.
inline std::vector<std::string> tokens(const char* processName, Enum_SqlClauseType type) {
    std::vector<std::string> found;
    const SqlClause* clause = findClause(processNamed(processName).sqlStatement.get(), type);
    if (clause == nullptr) return found;
    for (const SqlToken* token : objects<SqlToken>(clause->tokens))
        found.push_back(token->kind == SqlToken::Text ? token->text.str() : ":" + token->hostVar->symbol->gexName().str());
    return found;
}
}  // namespace sql_run
