// A name given twice in one run: a file named again by a later Control request (or twice in
// one file list) is one file whose later entry counts, and a member defined a second time is
// refused by the reader. Either way no program declares a name twice.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/cobol_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
// A Control request of a batch run with a run job; `files` is the JSON list of its files.
std::string control(const std::string& files) {
    return R"({"control": {"targSys": "HXABATCH", "language": "ENU", "genOut": "out", "mbrName": "PAYROLL",
        "reservedWordsFileName": "ZQNRES.WRD", "decimalPoint": ".", "genExecJcl": true, "genPrepJcl": true,
        "symbolicParameters": [{"name": "QYZENV", "value": "HXABATCH"}, {"name": "QYZUSRID", "value": "PAYUSER"}],
        "files": )" +
           files + "}}";
}

std::string payFile(const char* systemName) {
    return std::string(R"({"name": "PAYFILE", "fileType": "BSEQ", "systemName": ")") + systemName + R"("})";
}

// The members of the application, one JSON object each, by the name the cases use.
const std::map<std::string, std::string> kMembers = {
    {"item", R"({"item": {"name": "EMPNO", "bytes": 6, "dataType": "NUM"}})"},
    {"workstor", R"({"record": {"name": "PAYWS", "recordType": "WORKSTOR", "items": [
        {"name": "EMPNO", "level": 3}, {"name": "TOTAL", "level": 3, "bytes": 7, "dataType": "PACK"}]}})"},
    {"record", R"({"record": {"name": "PAYREC", "recordType": "SERIAL", "fileName": "PAYFILE", "items": [
        {"name": "EMPNO", "level": 3}, {"name": "AMOUNT", "level": 3, "bytes": 5, "dataType": "PACK"}]}})"},
    {"process", R"({"process": {"name": "READPAY", "procOption": "SCAN", "procObjectName": "PAYREC",
        "text": "TOTAL = AMOUNT;", "statements": [{"assign": {"target": "TOTAL", "source": "AMOUNT", "line": 1}},
                                           {"processOption": {"line": 2}}]}})"},
    {"stmtGroup", R"({"stmtGroup": {"name": "TOTALS", "text": "TOTAL = AMOUNT;",
        "statements": [{"assign": {"target": "TOTAL", "source": "AMOUNT", "line": 1}}]}})"},
    {"application", R"({"application": {"name": "PAYROLL", "appType": "MAINBATCH", "workStorName": "PAYWS",
        "mainProcesses": [{"name": "READPAY"}]}})"},
    {"map", R"({"map": {"name": "PAYMAP", "group": "PAYGRP", "rows": 1, "cols": 1}})"},
    {"mapGroup", R"({"mapGroup": {"name": "PAYGRP"}})"},
};

std::string define(const std::vector<std::string>& names) {
    std::string members;
    for (const std::string& name : names) members += (members.empty() ? "" : ", ") + kMembers.at(name);
    return R"({"define": {"members": [)" + members + "]}}";
}

const std::vector<std::string> kApplication = {"item", "workstor", "record", "process", "stmtGroup", "application"};

std::string run(const std::vector<std::string>& tasks) {
    std::string list;
    for (const std::string& task : tasks) list += (list.empty() ? "" : ", ") + task;
    return R"({"tasks": [)" + list + "]}";
}

// The names that more than one line of the program declares: files in SELECT and FD entries,
// sections, and records and items at level 01.
std::vector<std::string> namesDeclaredTwice(const std::vector<std::string>& lines) {
    std::map<std::string, int> count;
    for (const std::string& line : lines) {
        if (line.size() < 8 || line[6] == '*') continue;
        std::istringstream words(line.substr(7));
        std::string first, second;
        words >> first >> second;
        if (first == "SELECT" || first == "FD" || first == "01") ++count[first + " " + second];
        if (second == "SECTION.") ++count[first + " SECTION"];
    }
    std::vector<std::string> twice;
    for (const auto& [name, n] : count)
        if (n > 1) twice.push_back(name);
    return twice;
}

class DefinedTwice : public ZqngenTest {
protected:
    ZqngenResult generate(const std::string& definition) {
        std::ofstream(dir / "run.json") << definition;
        return runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "run.json") + "'");
    }
};
}  // namespace

TEST_F(DefinedTwice, AFileNamedAgainIsOneFileWhoseLaterEntryCounts) {
    struct Case {
        const char* what;
        std::string definition;
        std::vector<std::string> dataSets;  // the PAYFILE DD lines of the run job, in order
    };
    const Case cases[] = {
        {"a second Control request before the second generation",
         run({control("[" + payFile("PAY.DATA") + "]"), define(kApplication), R"({"genAppl": "PAYROLL"})",
              control("[" + payFile("PAY.NEW") + "]"), R"({"genAppl": "PAYROLL"})"}),
         {"//PAYFILE DD DSN=PAY.DATA,DISP=SHR,", "//PAYFILE DD DSN=PAY.NEW,DISP=SHR,"}},
        {"one file list naming the file twice",
         run({control("[" + payFile("PAY.DATA") + ", " + payFile("PAY.NEW") + "]"), define(kApplication),
              R"({"genAppl": "PAYROLL"})"}),
         {"//PAYFILE DD DSN=PAY.NEW,DISP=SHR,"}},
    };
    for (const Case& c : cases) {
        const ZqngenResult result = generate(c.definition);
        EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
        const std::vector<std::string> program = partLines(dir / "out/PAYROLL.CBL", LineTags::Cut);
        ASSERT_FALSE(program.empty()) << c.what;
        EXPECT_EQ(namesDeclaredTwice(program), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/PAYROLL.CBL"), "") << c.what;
        std::vector<std::string> dataSets;
        for (const std::string& line : fileLines(dir / "out/PAYROLL.JCX"))
            if (line.rfind("//PAYFILE DD", 0) == 0) dataSets.push_back(line);
        EXPECT_EQ(dataSets, c.dataSets) << c.what;
        std::filesystem::remove_all(dir / "out");
    }
}

// A member defined a second time, by a later Define request or later in the same list, ended the
// run at 12 (message 90) once the program before it was written. The reader refuses it at the
// second definition's name, naming the first, and nothing is written; so it does a second
// definition that says other things (a file no Control request lists, an object no member is),
// which none of its checks blames on the first.
TEST_F(DefinedTwice, AMemberDefinedASecondTimeIsRefusedWhereItStands) {
    struct Case {
        const char* member;
        const char* kind;    // as the definition names it
        const char* called;  // as the error names it
        const char* needs = nullptr;  // a member it names, defined once
    };
    const Case cases[] = {
        {"item", "item", "the item EMPNO"},
        {"workstor", "record", "the record PAYWS"},
        {"record", "record", "the record PAYREC"},
        {"process", "process", "the process READPAY"},
        {"stmtGroup", "stmtGroup", "the statement group TOTALS"},
        {"application", "application", "the application PAYROLL"},
        {"map", "map", "the map PAYMAP of map group PAYGRP", "mapGroup"},
    };
    const std::string refusal = " is defined a second time in this run, first at tasks[1].define.members[";
    for (const Case& c : cases) {
        // The application with the member defined once.
        std::vector<std::string> withTheMember = kApplication;
        if (c.needs) withTheMember.push_back(c.needs);
        if (std::find(withTheMember.begin(), withTheMember.end(), c.member) == withTheMember.end())
            withTheMember.push_back(c.member);
        std::size_t first = 0;
        while (withTheMember[first] != c.member) ++first;
        std::vector<std::string> sameList = withTheMember;
        sameList.push_back(c.member);
        struct Definition {
            std::string text;
            std::string second;  // the path of the second definition's name
        };
        const Definition definitions[] = {
            {run({control("[" + payFile("PAY.DATA") + "]"), define(withTheMember), R"({"genAppl": "PAYROLL"})",
                  define({c.member}), R"({"genAppl": "PAYROLL"})"}),
             "tasks[3].define.members[0]." + std::string(c.kind) + ".name: "},
            {run({control("[" + payFile("PAY.DATA") + "]"), define(sameList), R"({"genAppl": "PAYROLL"})"}),
             "tasks[1].define.members[" + std::to_string(sameList.size() - 1) + "]." + c.kind + ".name: "},
        };
        for (const Definition& definition : definitions) {
            const ZqngenResult result = generate(definition.text);
            EXPECT_EQ(result.status, 2) << c.member << "\n" << result.err;
            EXPECT_NE(result.err.find(definition.second + c.called + refusal + std::to_string(first) + "]." + c.kind +
                                      ": a member is defined only once"),
                      std::string::npos)
                << c.member << "\n" << result.err;
            EXPECT_EQ(result.err.find("ZQN0090S"), std::string::npos) << result.err;
            EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.member;
            std::filesystem::remove_all(dir / "out");
        }
    }
    struct Changed {
        const char* member;
        const char* changed;
        const char* refusal;
    };
    const Changed changed[] = {
        {"record", R"({"record": {"name": "PAYREC", "recordType": "SERIAL", "fileName": "NOFILE", "items": [
            {"name": "EMPNO", "level": 3}]}})",
         "tasks[1].define.members[6].record.name: the record PAYREC is defined a second time in this run, first at "
         "tasks[1].define.members[2].record"},
        {"process", R"({"process": {"name": "READPAY", "procOption": "SCAN", "procObjectName": "NOREC",
            "statements": [{"processOption": {"line": 1}}]}})",
         "tasks[1].define.members[6].process.name: the process READPAY is defined a second time in this run, first "
         "at tasks[1].define.members[3].process"},
    };
    for (const Changed& c : changed) {
        const std::string definition = run({control("[" + payFile("PAY.DATA") + "]"),
                                            R"({"define": {"members": [)" + kMembers.at("item") + ", " +
                                                kMembers.at("workstor") + ", " + kMembers.at("record") + ", " +
                                                kMembers.at("process") + ", " + kMembers.at("stmtGroup") + ", " +
                                                kMembers.at("application") + ", " + c.changed + "]}}",
                                            R"({"genAppl": "PAYROLL"})"});
        const ZqngenResult result = generate(definition);
        EXPECT_EQ(result.status, 2) << c.member << "\n" << result.err;
        EXPECT_NE(result.err.find(c.refusal), std::string::npos) << c.member << "\n" << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.member;
    }
}

TEST_F(DefinedTwice, MapsOfOneNameInTwoMapGroupsAreTwoMaps) {
    const std::string definition =
        run({control("[]"), R"({"define": {"members": [{"map": {"name": "PAYMAP", "group": "PAYGRP", "rows": 1, "cols": 1}},
                                                    {"map": {"name": "PAYMAP", "group": "OTHERGRP", "rows": 1, "cols": 1}},
                                                    {"mapGroup": {"name": "PAYGRP"}}, {"mapGroup": {"name": "OTHERGRP"}}]}})"});
    const ZqngenResult result = generate(definition);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("ZQN0090S"), std::string::npos) << result.err;
}
