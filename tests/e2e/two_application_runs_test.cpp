// A run that generates a caller and the application it calls. Every program of the run holds
// every process and statement group of the run, finds the items of the records of its scope
// alone, declares a called application's parameter record only when it receives it, and the
// maps of its own map group alone. Made right, both programs pass GnuCOBOL's check in
// either order of generation; a definition in which one application's program would name data
// it does not declare, or declare a name twice, is refused by the reader with the place and the
// application, and nothing is written.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

// CALLER (MAINBATCH, working storage CWS) hands its working storage to CALCTAX (CALLEDBATCH,
// working storage EWS), which receives it as its parameter record PARMREC and works out the tax
// in its main process's own statements, which no other program holds. The process CALLIT is in
// both programs; it names the caller's working storage by its qualified name, which every
// program of the run declares.
json twoApplications() {
    return json::parse(R"({"tasks": [
      {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "CALLER", "reservedWordsFileName": "ZQNRES.WRD",
                   "decimalPoint": ".", "thousandMark": ","}},
      {"define": {"members": [
        {"record": {"name": "CWS", "recordType": "WORKSTOR",
                    "items": [{"name": "ORDAMT", "level": 3, "bytes": 7, "dataType": "NUM"},
                              {"name": "ORDTAX", "level": 3, "bytes": 7, "dataType": "NUM"}]}},
        {"record": {"name": "EWS", "recordType": "WORKSTOR",
                    "items": [{"name": "RATE", "level": 3, "bytes": 3, "dataType": "NUM"}]}},
        {"record": {"name": "PARMREC", "recordType": "WORKSTOR",
                    "items": [{"name": "AMOUNT", "level": 3, "bytes": 7, "dataType": "NUM"},
                              {"name": "TAX", "level": 3, "bytes": 7, "dataType": "NUM"}]}},
        {"process": {"name": "CALLIT", "procOption": "EXECUTE",
                     "statements": [{"move": {"source": "100", "target": {"dot": ["CWS", "ORDAMT"]}, "line": 1}},
                                    {"call": {"name": "CALCTAX", "arguments": ["CWS"], "line": 2}}]}},
        {"process": {"name": "CALC", "procOption": "EXECUTE", "statements": []}},
        {"application": {"name": "CALLER", "appType": "MAINBATCH", "workStorName": "CWS",
                         "mainProcesses": [{"name": "CALLIT"}]}},
        {"application": {"name": "CALCTAX", "appType": "CALLEDBATCH", "workStorName": "EWS",
                         "callParameters": [{"kind": "RECORD", "name": "PARMREC"}],
                         "mainProcesses": [{"name": "CALC", "text": ["TAX = AMOUNT;"],
                                            "statements": [{"move": {"source": "AMOUNT", "target": "TAX", "line": 1}}]}]}}]}},
      {"genAppl": "CALLER"},
      {"genAppl": "CALCTAX"}]})");
}

json& member(json& d, int index, const char* kind) { return d["tasks"][1]["define"]["members"][index][kind]; }
json& statements(json& d, int process) { return member(d, process, "process")["statements"]; }
// The print map MAPX (a header byte, the variable V1) of the map group GX, the caller's map group.
void callerMap(json& d) {
    json& list = d["tasks"][1]["define"]["members"];
    list.push_back({{"map",
                     {{"name", "MAPX"}, {"group", "GX"}, {"rows", 2}, {"cols", 80}, {"devices", {"PRINTER"}},
                      {"headerByte", 1},
                      {"fields", {{{"row", 1}, {"column", 1}, {"length", 5}, {"variable", {{"name", "V1"}}}}}}}}});
    list.push_back({{"mapGroup", {{"name", "GX"}}}});
    member(d, 5, "application")["mapGroupName"] = "GX";
}

class TwoApplicationRuns : public ZqngenTest {};
}  // namespace

TEST_F(TwoApplicationRuns, BothProgramsPassTheCompilersCheckInEitherOrder) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    for (const bool callerFirst : {true, false}) {
        SCOPED_TRACE(callerFirst ? "caller first" : "called first");
        json definition = twoApplications();
        if (!callerFirst) std::swap(definition["tasks"][2], definition["tasks"][3]);
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        ASSERT_EQ(result.status, 0) << result.err << result.out;
        for (const char* program : {"CALLER.CBL", "CALCTAX.CBL"})
            EXPECT_EQ(cobolDiagnosticsText(dir / ("out/" + std::string(program))), "") << program;
    }
}

TEST_F(TwoApplicationRuns, DataThatOneApplicationDoesNotDeclareIsRefused) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* message;  // the place and what is wrong
    };
    const Case cases[] = {
        {"a record that only the called application receives, passed by the caller",
         [](json& d) { statements(d, 3)[1]["call"]["arguments"] = {"PARMREC"}; },
         "members[3].process.statements[1].call.arguments[0]: the statement at line 2 of process CALLIT names "
         "\"PARMREC\", a record, the call parameter of the called application CALCTAX, which application CALLER does "
         "not reach by that name (its program holds every process and statement group of the run)"},
        {"an item of the called application's parameter in a process the caller holds too",
         [](json& d) { statements(d, 4).push_back({{"move", {{"source", "AMOUNT"}, {"target", "TAX"}, {"line", 1}}}}); },
         "members[4].process.statements[0].move.source: the statement at line 1 of process CALC names \"AMOUNT\", an "
         "item of record PARMREC, which application CALLER does not reach by that name"},
        {"the called application's parameter record as a qualifier",
         [](json& d) { statements(d, 3)[0]["move"]["target"] = {{"dot", {"PARMREC", "AMOUNT"}}}; },
         "members[3].process.statements[0].move.target.dot[0]: the statement at line 1 of process CALLIT names "
         "PARMREC.AMOUNT, and application CALLER, whose program holds every process and statement group of the run, "
         "does not declare the record PARMREC, the call parameter of another called application"},
        {"an item of the caller's working storage without its qualifier",
         [](json& d) { statements(d, 3)[0]["move"]["target"] = "ORDAMT"; },
         "members[3].process.statements[0].move.target: the statement at line 1 of process CALLIT names \"ORDAMT\", "
         "an item of record CWS, which application CALCTAX does not reach by that name"},
        {"a map variable of a map outside the called application's map group",
         [](json& d) {
             callerMap(d);
             statements(d, 3).push_back(
                 {{"move", {{"source", "'ABC'"}, {"target", {{"dot", {"MAPX", "V1"}}}}, {"line", 3}}}});
         },
         "members[3].process.statements[2].move.target.dot[0]: the statement at line 3 of process CALLIT names "
         "MAPX.V1, and the map MAPX is no map of application CALCTAX, which has no mapGroupName, whose program holds "
         "every process and statement group of the run"},
        {"a variable of a map with a header byte outside the called application's map group",
         [](json& d) {
             callerMap(d);
             statements(d, 3).push_back({{"move", {{"source", "'ABC'"}, {"target", "V1"}, {"line", 3}}}});
         },
         "members[3].process.statements[2].move.target: the statement at line 3 of process CALLIT names \"V1\", a "
         "variable of map MAPX, which application CALCTAX does not reach by that name"},
        // The run marks a called application's parameter record as a parameter in every program.
        {"the caller's working storage received by the called application",
         [](json& d) { member(d, 6, "application")["callParameters"] = {{{"kind", "RECORD"}, {"name", "CWS"}}}; },
         "members[5].application.workStorName: application CALLER keeps record CWS as its working storage, and CWS is "
         "the call parameter of another called application of the run"},
        // The USING of the called program names an ITEM parameter unqualified: an item of that name
        // in a record the program declares (here the caller's working storage) makes it ambiguous.
        {"an ITEM call parameter that a declared record holds too",
         [](json& d) {
             member(d, 6, "application")["callParameters"].push_back({{"kind", "ITEM"}, {"name", "ORDAMT"}});
             d["tasks"][1]["define"]["members"].push_back(
                 {{"item", {{"name", "ORDAMT"}, {"bytes", 7}, {"dataType", "NUM"}}}});
         },
         "members[6].application.callParameters[1]: application CALCTAX receives \"ORDAMT\" as an ITEM call parameter, "
         "and its program also declares ORDAMT as an item of record CWS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json definition = twoApplications();
        c.change(definition);
        const ZqngenResult result = runDefinitionCase(dir, definition, kRefusedByReader, c.message, c.what);
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    }
}

// Each program of the run declares the temporaries its own statements need, once: those of the
// program written before it are not its own. Both main processes compute a remainder of a signed
// number of 7 digits, which the program works out through temporaries; the control option SPZERO
// moves numeric operands into numeric temporaries too. Either order of generation.
TEST_F(TwoApplicationRuns, EachProgramDeclaresTheTemporariesItsStatementsNeedOnce) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    const json callerRemainder = {
        {"assign",
         {{"target", {{"dot", {"CWS", "ORDTAX"}}}},
          {"source", {{"rem", {{{"unaryMinus", {{"dot", {"CWS", "ORDAMT"}}}}}, 3}}}},
          {"line", 3}}}};
    const json calledRemainder = {
        {"assign", {{"target", "TAX"}, {"source", {{"rem", {{{"unaryMinus", "AMOUNT"}}, "RATE"}}}}, {"line", 2}}}};
    struct Case {
        const char* what;
        bool callerComputes;
        bool spZero;
    };
    const Case cases[] = {
        {"both programs compute through temporaries of one shape", true, false},
        {"both programs compute, their numeric operands moved into numeric temporaries", true, true},
        {"only the called program computes", false, false},
    };
    for (const Case& c : cases)
        for (const bool callerFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (callerFirst ? ", caller first" : ", called first"));
            json definition = twoApplications();
            if (c.callerComputes) statements(definition, 3).push_back(callerRemainder);
            member(definition, 6, "application")["mainProcesses"][0]["statements"].push_back(calledRemainder);
            if (c.spZero) definition["tasks"][0]["control"]["useSpZero"] = true;
            if (!callerFirst) std::swap(definition["tasks"][2], definition["tasks"][3]);
            std::filesystem::remove_all(dir / "out");
            const ZqngenResult result = runZqngenOn(dir, definition);
            ASSERT_EQ(result.status, 0) << result.err << result.out;
            for (const char* program : {"CALLER.CBL", "CALCTAX.CBL"})
                EXPECT_EQ(cobolDiagnosticsText(dir / ("out/" + std::string(program))), "") << program;
            // A program whose statements compute nothing declares no temporary.
            if (!c.callerComputes)
                EXPECT_EQ(fileText(dir / "out/CALLER.CBL").find("QYZTMP-1-"), std::string::npos);
        }
}
