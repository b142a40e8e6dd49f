// A name given twice in one run: a file named again by a later Control request (or twice in
// one file list) is one file whose later entry counts, and a member defined a second time is
// refused. Either way no program declares a name twice.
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

TEST_F(DefinedTwice, AMemberDefinedASecondTimeIsRefused) {
    struct Case {
        const char* member;
        const char* message;
        const char* needs = nullptr;  // a member it names, defined once
    };
    const Case cases[] = {
        {"item", "0ZQN0090S Item EMPNO is defined a second time in this run; a member is defined only once."},
        {"workstor", "0ZQN0090S Record PAYWS is defined a second time in this run; a member is defined only once."},
        {"record", "0ZQN0090S Record PAYREC is defined a second time in this run; a member is defined only once."},
        {"process", "0ZQN0090S Process READPAY is defined a second time in this run; a member is defined only once."},
        {"stmtGroup",
         "0ZQN0090S Statement group TOTALS is defined a second time in this run; a member is defined only once."},
        {"application",
         "0ZQN0090S Application PAYROLL is defined a second time in this run; a member is defined only once."},
        {"map",
         "0ZQN0090S Map PAYMAP in map group PAYGRP is defined a second time in this run; a member is defined only "
         "once.",
         "mapGroup"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> withTheMember = kApplication;
        if (c.needs) withTheMember.push_back(c.needs);
        withTheMember.push_back(c.member);
        std::vector<std::string> sameList = withTheMember;
        sameList.push_back(c.member);
        // In a later Define request and later in the same list.
        const std::string definitions[] = {
            run({control("[" + payFile("PAY.DATA") + "]"), define(withTheMember), R"({"genAppl": "PAYROLL"})",
                 define({c.member}), R"({"genAppl": "PAYROLL"})"}),
            run({control("[" + payFile("PAY.DATA") + "]"), define(sameList), R"({"genAppl": "PAYROLL"})"}),
        };
        for (const std::string& definition : definitions) {
            const ZqngenResult result = generate(definition);
            EXPECT_EQ(result.status, 12) << c.member << "\n" << result.err;
            EXPECT_EQ(countOf(result.err, c.message), 1) << c.member << "\n" << result.err;
            // The program written before the refusal declares every name once.
            const std::vector<std::string> program = partLines(dir / "out/PAYROLL.CBL", LineTags::Cut);
            EXPECT_EQ(namesDeclaredTwice(program), std::vector<std::string>{}) << c.member;
            std::filesystem::remove_all(dir / "out");
        }
    }
}

// The reader's checks look at a member's first definition alone: a second one that says other
// things (a file no Control request lists, an object no member is) reaches message 90, and no
// message blames the first definition for it.
TEST_F(DefinedTwice, ASecondDefinitionThatSaysOtherThingsEndsInMessage90) {
    struct Case {
        const char* member;
        const char* changed;
        const char* message;
    };
    const Case cases[] = {
        {"record", R"({"record": {"name": "PAYREC", "recordType": "SERIAL", "fileName": "NOFILE", "items": [
            {"name": "EMPNO", "level": 3}]}})",
         "0ZQN0090S Record PAYREC is defined a second time in this run; a member is defined only once."},
        {"process", R"({"process": {"name": "READPAY", "procOption": "SCAN", "procObjectName": "NOREC",
            "statements": [{"processOption": {"line": 1}}]}})",
         "0ZQN0090S Process READPAY is defined a second time in this run; a member is defined only once."},
    };
    for (const Case& c : cases) {
        const std::string definition = run({control("[" + payFile("PAY.DATA") + "]"),
                                            R"({"define": {"members": [)" + kMembers.at("item") + ", " +
                                                kMembers.at("workstor") + ", " + kMembers.at("record") + ", " +
                                                kMembers.at("process") + ", " + kMembers.at("stmtGroup") + ", " +
                                                kMembers.at("application") + ", " + c.changed + "]}}",
                                            R"({"genAppl": "PAYROLL"})"});
        const ZqngenResult result = generate(definition);
        EXPECT_EQ(result.status, 12) << c.member << "\n" << result.err;
        EXPECT_EQ(countOf(result.err, c.message), 1) << c.member << "\n" << result.err;
        std::filesystem::remove_all(dir / "out");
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
