// Definitions that no writer can turn into a program that compiles: a queue or spool file off
// the transaction monitors, a record that its file's kind cannot hold, a process and a statement
// group of one name, and arithmetic on what is not a number. The definition reader refuses the
// first two with the file's or record's place (exit status 2); the analysis refuses the others
// before any part is written, with the severe message it uses for its other refusals (return
// code 12); the same definition made right generates its program.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using namespace small_definition;

constexpr int kSevere = 12;

// A process P whose statements are the one given, on the working-storage record W of a number
// N, a second number M and a text T.
json statementDefinition(const json& statement) {
    const json record = {{"name", "W"},
                         {"recordType", "WORKSTOR"},
                         {"items", json::array({item("N", 4, "BIN"), item("M", 5, "PACK"), item("T", 10, "CHA")})}};
    const json process = {{"name", "P"},
                          {"procOption", "EXECUTE"},
                          {"text", json::array({"LINE 1;", "LINE 2;", "LINE 3;"})},
                          {"statements", json::array({statement})}};
    json result = definition("HXABATCH", json::array(), json::array({{{"record", record}}, {{"process", process}}}),
                             json::array({{{"name", "P"}}}));
    application(result)["workStorName"] = "W";
    return result;
}

json assignment(const json& target, const json& source, bool moveForm = false) {
    json assign = {{"target", target}, {"source", source}, {"line", 3}};
    if (moveForm) assign["moveForm"] = true;
    return {{"assign", assign}};
}

struct Case {
    const char* what;
    json definition;
    const char* message;  // nullptr: the program is generated
};

class AnalysisRefusals : public ZqngenTest {
protected:
    void check(const Case& c) {
        std::filesystem::remove_all(dir / "out");
        std::ofstream(dir / "run.json") << c.definition.dump();
        const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "run.json") + "'");
        if (c.message == nullptr) {
            EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
            EXPECT_NE(result.err.find("Application program APP has been generated."), std::string::npos)
                << c.what << "\n" << result.err;
            if (isBatchTarget(c.definition["tasks"][0]["control"]["targSys"])) {
                EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "") << c.what;
            }
            return;
        }
        EXPECT_EQ(result.status, kSevere) << c.what << "\n" << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_EQ(result.err.find("has been generated"), std::string::npos) << c.what << "\n" << result.err;
    }

    // A mistake the definition reader sees: its place and text, exit status 2, nothing written.
    void refusedByReader(const Case& c) {
        std::filesystem::remove_all(dir / "out");
        std::ofstream(dir / "run.json") << c.definition.dump();
        const ZqngenResult result = runZqngen(dir, "-o '" + (dir / "out") + "' '" + (dir / "run.json") + "'");
        EXPECT_EQ(result.status, 2) << c.what << "\n" << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    }
};
}  // namespace

// TD and TS queues and spool files are read and written by EXEC TXMR commands, which only the
// transaction monitors run; HXBBATCH turns a spool file into a serial file of the run-time
// services, which it can write.
TEST_F(AnalysisRefusals, QueueAndSpoolKindsOnlyOnTheTransactionMonitors) {
    for (const char* target : {"HXABATCH", "HXBBATCH", "ZVBATCH", "QDBBMP"}) {
        for (const auto& [kind, number] : {std::pair{"TDQUEUE", 1}, std::pair{"TSAUX", 15}, std::pair{"TSMAIN", 16}}) {
            const std::string message = std::string("files[0].fileType: file F of kind ") + kind +
                                        ", whose record R process P uses, is read and written by the transaction "
                                        "monitor's commands, which target " + target + " does not run";
            refusedByReader({kind, fileDefinition(target, kind, "SERIAL"), message.c_str()});
        }
    }
    for (const char* target : {"HXABATCH", "ZVBATCH", "QDBBMP"}) {
        const std::string message = std::string("file F of kind SPOOL, whose record R process P uses, is read and "
                                                "written by the transaction monitor's commands, which target ") +
                                    target + " does not run";
        refusedByReader({"SPOOL", fileDefinition(target, "SPOOL", "SERIAL"), message.c_str()});
    }
    check({"SPOOL on HXBBATCH", fileDefinition("HXBBATCH", "SPOOL", "SERIAL"), nullptr});
    for (const char* kind : {"TDQUEUE", "TSAUX", "TSMAIN", "SPOOL"})
        check({kind, fileDefinition("HXATXMR", kind, "SERIAL"), nullptr});
}

// A serial file holds serial records only; a serial file of the run-time services has no
// relative key to reach a relative record by.
TEST_F(AnalysisRefusals, RecordsTheirFileKindCannotHold) {
    const Case refused[] = {
        {"INDEXED on BSEQ", fileDefinition("HXABATCH", "BSEQ", "INDEXED"),
         "record.recordType: the INDEXED record R of process P is stored in file F of kind BSEQ, which holds SERIAL "
         "records only"},
        {"RELATIVE on BSEQ", fileDefinition("HXABATCH", "BSEQ", "RELATIVE"),
         "record.recordType: the RELATIVE record R of process P is stored in file F of kind BSEQ, which holds SERIAL "
         "records only"},
        {"RELATIVE on SERIAL-RTS", fileDefinition("ZVBATCH", "SERIAL-RTS", "RELATIVE"),
         "record.recordType: the RELATIVE record R of process P is stored in file F of kind SERIAL-RTS, which holds "
         "no RELATIVE record"},
    };
    for (const Case& c : refused) refusedByReader(c);
    const Case cases[] = {
        {"SERIAL on BSEQ", fileDefinition("HXABATCH", "BSEQ", "SERIAL"), nullptr},
        {"SERIAL on SERIAL-RTS", fileDefinition("ZVBATCH", "SERIAL-RTS", "SERIAL"), nullptr},
        {"RELATIVE on KIDX", fileDefinition("HXABATCH", "KIDX", "RELATIVE"), nullptr},
    };
    for (const Case& c : cases) check(c);
}

// Both would be written as a section of the name they share.
TEST_F(AnalysisRefusals, ProcessAndStatementGroupOfOneName) {
    json named = statementDefinition(assignment("N", 1));
    members(named).push_back({{"stmtGroup", {{"name", "P"}, {"statements", json::array()}}}});
    check({"P and P", named, "ZQN0023S Process P and statement group P have one name; rename one of them."});

    json distinct = statementDefinition(assignment("N", 1));
    members(distinct).push_back({{"stmtGroup", {{"name", "G"}, {"statements", json::array()}}}});
    check({"P and G", distinct, nullptr});
}

// COMPUTE takes numbers: a text, a text item or a text target is assigned in the move form, and
// the definition reader refuses the arithmetic form at the operand.
TEST_F(AnalysisRefusals, ArithmeticOnWhatIsNotANumber) {
    const char* const at = "tasks[1].define.members[1].process.statements[0].assign.";
    const std::string literal = std::string(at) + "source: the statement at line 3 of process P computes with \"'E'\"";
    const std::string sum = std::string(at) + "source.add[1]: the statement at line 3 of process P computes with \"T\"";
    const std::string target = std::string(at) + "target: the statement at line 3 of process P computes into \"T\"";
    const Case refused[] = {
        {"text literal", statementDefinition(assignment("N", "'E'")), literal.c_str()},
        {"text item in a sum", statementDefinition(assignment("N", {{"add", json::array({"M", "T"})}})), sum.c_str()},
        {"text target", statementDefinition(assignment("T", {{"add", json::array({"N", 1})}})), target.c_str()},
    };
    for (const Case& c : refused) refusedByReader(c);
    const Case cases[] = {
        {"numbers", statementDefinition(assignment("N", {{"add", json::array({"M", {{"unaryMinus", 2}}})}})), nullptr},
        {"move form", statementDefinition(assignment("T", "'E'", true)), nullptr},
    };
    for (const Case& c : cases) check(c);
}
