// A process's I/O section is performed only by its processOption statement, whatever its option.
// A process whose statements hold none gets its section written and never run: the reader warns
// of it, the program is still written, and the run ends with return code 4. A process whose
// option writes no section (EXECUTE, an SQLEXEC without the text of its statement, a CLOSE of a
// message queue on the I/O PCB) has nothing to perform and is not warned of. A process whose SQL
// uses a table column is refused without the statement, whatever its option: the program makes
// the column's table addressable there. A process whose option does nothing with its object (a
// CONVERSE or DISPLAY of a record, a file option on a map) gets a section that performs no I/O:
// the reader warns of it too.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kWarned = 4;

// The process member of that name in the definition.
json& processNamed(json& definition, const std::string& name) {
    for (json& task : definition["tasks"]) {
        if (!task.contains("define")) continue;
        for (json& member : task["define"]["members"])
            if (member.contains("process") && member["process"]["name"] == name) return member["process"];
    }
    throw std::runtime_error("no process " + name);
}

// The one file of small_definition::fileDefinition, whose process P has the option.
json fileRun(const char* target, const char* kind, const char* option, int pcbNumber = 0) {
    json definition = small_definition::fileDefinition(target, kind, "SERIAL", option);
    definition["tasks"][0]["control"]["files"][0]["pcbNumber"] = pcbNumber;
    return definition;
}

// Whether the program performs the section: by a PERFORM, or with a traceback by the GO TO that
// records its return point.
bool performs(const std::vector<std::string>& program, const std::string& section) {
    const std::string column12(11, ' ');
    return holdsLine(program, column12 + "PERFORM " + section) || holdsLine(program, column12 + "GO TO " + section + ".");
}

struct Case {
    const char* what;
    std::function<json()> definition;
    const char* process;  // the process that loses its processOption statement
    const char* option;   // its option, as the warning names it; nullptr: no warning
    const char* section;  // its I/O section, still written without the statement (warned cases)
};

const Case kCases[] = {
    {"a SCAN of a serial file", [] { return fileRun("HXBBATCH", "BSEQ", "SCAN"); }, "P", "SCAN", "QYZSCAN-P"},
    {"a CONVERSE of a terminal map", [] { return e2eDefinitionJson("map_programs.json"); }, "SHOWCUST", "CONVERSE",
     "QYZCONV-SHOWCUST"},
    {"a DISPLAY of a print map", [] { return e2eDefinitionJson("map_programs.json"); }, "PRTSHOW", "DISPLAY",
     "QYZDISP-PRTSHOW"},
    {"a CLOSE of a print map", [] { return e2eDefinitionJson("map_programs.json"); }, "PRTCLOSE", "CLOSE",
     "QYZCLOS-PRTCLOSE"},
    {"a CLOSE of a message queue on an alternate PCB", [] { return fileRun("HXABATCH", "MSGQ-SINGLE", "CLOSE", 1); },
     "P", "CLOSE", "QYZCLOS-P"},
    {"an EXECUTE", [] { return fileRun("HXBBATCH", "BSEQ", "EXECUTE"); }, "P", nullptr, nullptr},
    {"an SQLEXEC without the text of its statement", [] { return fileRun("HXBBATCH", "BSEQ", "SQLEXEC"); }, "P",
     nullptr, nullptr},
    {"a CLOSE of a message queue on the I/O PCB", [] { return fileRun("HXABATCH", "MSGQ-SINGLE", "CLOSE"); }, "P",
     nullptr, nullptr},
};

class ProcessOptionWarnings : public ZqngenTest {};

TEST_F(ProcessOptionWarnings, AProcessWhoseSectionIsNeverPerformedEndsTheRunWithAWarning) {
    for (const Case& c : kCases) {
        json definition = c.definition();
        processNamed(definition, c.process)["statements"] = json::array();
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        const std::vector<std::string> program = partLines(dir / "out/APP.CBL", LineTags::Cut);
        EXPECT_FALSE(program.empty()) << c.what << ": the program is written all the same\n" << result.err;
        if (c.option == nullptr) {
            EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
            EXPECT_EQ(result.err.find("warning:"), std::string::npos) << c.what << "\n" << result.err;
            continue;
        }
        EXPECT_EQ(result.status, kWarned) << c.what << "\n" << result.err;
        const std::string warning = "warning: the " + std::string(c.option) + " process " + c.process +
                                    " holds no processOption statement, so its I/O section is never performed";
        EXPECT_NE(result.err.find(warning), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        const std::string section = c.section;
        EXPECT_TRUE(holdsLine(program, std::string(7, ' ') + section + " SECTION.")) << c.what;
        EXPECT_FALSE(performs(program, section)) << c.what;
    }
}

// The same processes with their processOption statement perform their sections: no warning and
// return code 0.
TEST_F(ProcessOptionWarnings, WithItsStatementTheProcessPerformsItsSection) {
    for (const Case& c : kCases) {
        if (c.option == nullptr) continue;
        json definition = c.definition();
        processNamed(definition, c.process)["statements"] = json::array({{{"processOption", {{"line", 1}}}}});
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
        EXPECT_EQ(result.err.find("warning:"), std::string::npos) << c.what << "\n" << result.err;
        const std::vector<std::string> program = partLines(dir / "out/APP.CBL", LineTags::Cut);
        EXPECT_TRUE(performs(program, c.section)) << c.what;
    }
}

// A batch application whose process GETROW, of the option, selects rows by the table column RATE.
json tableColumnRun(const std::string& option, bool withStatement) {
    json definition = json::parse(R"({"tasks": [
      {"control": {"targSys": "HXBBATCH", "language": "ENU", "mbrName": "APP", "genVersion": "V1",
                   "reservedWordsFileName": "ZQNRES.WRD", "decimalPoint": ".", "thousandMark": ",",
                   "charSqlHostVar": ":"}},
      {"define": {"members": [
        {"record": {"name": "WS", "recordType": "WORKSTOR",
                    "items": [{"name": "LOWNO", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
        {"record": {"name": "CROW", "recordType": "SQLROW", "sqlTables": [{"name": "CUSTOMERS"}],
                    "items": [{"name": "CNO", "level": 3, "bytes": 5, "dataType": "NUM",
                               "sqlColumn": {"code": 484, "name": "CUST_NO"}}]}},
        {"table": {"name": "ZONES", "tableType": "MATCHVALID", "usedByAppl": true,
                   "columns": [{"name": "ZONE", "level": 3, "bytes": 2, "dataType": "CHA"},
                               {"name": "RATE", "level": 3, "bytes": 5, "dataType": "NUM", "decimals": 2}],
                   "rows": [["AA", "1.50"]]}},
        {"process": {"name": "GETROW", "procObjectName": "CROW", "statements": [],
                     "sqlClauses": [{"type": "SELECT", "text": "CUST_NO"}, {"type": "FROM", "text": "CUSTOMERS"},
                                    {"type": "WHERE", "text": "WHERE CUST_NO > :RATE"}]}},
        {"application": {"name": "APP", "appType": "MAINBATCH", "workStorName": "WS",
                         "mainProcesses": [{"name": "GETROW"}]}}]}},
      {"genAppl": "APP"}]})");
    json& process = processNamed(definition, "GETROW");
    process["procOption"] = option;
    if (withStatement) process["statements"].push_back({{"processOption", {{"line", 1}}}});
    return definition;
}

TEST_F(ProcessOptionWarnings, AProcessWhoseSqlUsesATableColumnNeedsTheStatementWhateverItsOption) {
    constexpr int kRefusedByReader = 2;
    for (const char* option : {"EXECUTE", "SQLEXEC", "INQUIRY"}) {
        const std::string refusal = "members[3].process.statements: the " + std::string(option) +
                                    " process GETROW uses the table column RATE in its SQL, whose table the program "
                                    "loads at the process's processOption statement, and the process holds none";
        const ZqngenResult refused = runDefinitionCase(dir, tableColumnRun(option, false), kRefusedByReader, refusal, option);
        EXPECT_EQ(refused.err.find("ZQN0062"), std::string::npos) << option << "\n" << refused.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << option;

        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, tableColumnRun(option, true));
        EXPECT_EQ(result.status, 0) << option << "\n" << result.err;
    }
}
}  // namespace

namespace {
// The map programs fixture (HXATXMR) with the option of one process changed.
json mapRunWith(const char* process, const char* option) {
    json definition = e2eDefinitionJson("map_programs.json");
    processNamed(definition, process)["procOption"] = option;
    return definition;
}

struct ObjectCase {
    const char* what;
    std::function<json()> definition;
    const char* warning;  // nullptr: no warning
};

const ObjectCase kObjectCases[] = {
    {"a CONVERSE of a serial record", [] { return fileRun("HXBBATCH", "BSEQ", "CONVERSE"); },
     "tasks[1].define.members[1].process.procOption: warning: in application APP the CONVERSE process P has the "
     "record R as its object, and CONVERSE shows a map: its I/O section performs no I/O"},
    {"a DISPLAY of a serial record", [] { return fileRun("HXABATCH", "BSEQ", "DISPLAY"); },
     "warning: in application APP the DISPLAY process P has the record R as its object, and DISPLAY shows a map"},
    {"an INQUIRY of a print map", [] { return mapRunWith("PRTSHOW", "INQUIRY"); },
     "warning: in application APP the INQUIRY process PRTSHOW has the map PRTMAP of its map group as its object, and "
     "INQUIRY reads or writes a record: its I/O section performs no I/O"},
    {"an ADD of a terminal map", [] { return mapRunWith("SHOWCUST", "ADD"); },
     "warning: in application APP the ADD process SHOWCUST has the map CUSTMAP of its map group as its object"},
    // Every program of a run holds every process of the run: one whose object is a map of no map
    // group of the application (a process of another application) is not warned of.
    {"a CONVERSE of a map of an application without a map group",
     [] {
         json definition = mapRunWith("SHOWCUST", "CONVERSE");
         for (json& member : definition["tasks"][1]["define"]["members"])
             if (member.contains("application")) member["application"].erase("mapGroupName");
         return definition;
     },
     nullptr},
    {"a SCAN of a serial record", [] { return fileRun("HXBBATCH", "BSEQ", "SCAN"); }, nullptr},
    {"the CONVERSE, DISPLAY and CLOSE of maps", [] { return e2eDefinitionJson("map_programs.json"); }, nullptr},
};
}  // namespace

// The program is written all the same, and a batch one passes GnuCOBOL's check.
TEST_F(ProcessOptionWarnings, AnOptionThatDoesNothingWithItsObjectEndsTheRunWithAWarning) {
    for (const ObjectCase& c : kObjectCases) {
        const json definition = c.definition();
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, c.warning ? kWarned : 0) << c.what << "\n" << result.err;
        EXPECT_EQ(result.err.find("warning:") != std::string::npos, c.warning != nullptr) << c.what << "\n" << result.err;
        if (c.warning != nullptr) {
            EXPECT_NE(result.err.find(c.warning), std::string::npos) << c.what << "\n" << result.err;
        }
        EXPECT_FALSE(partLines(dir / "out/APP.CBL", LineTags::Cut).empty()) << c.what;
        if (isBatchTarget(definition["tasks"][0]["control"]["targSys"])) {
            EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "") << c.what;
        }
    }
}
