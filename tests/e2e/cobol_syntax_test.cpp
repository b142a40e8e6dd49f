// GnuCOBOL reads every program of the batch targets that the end-to-end definitions, the
// shipped example and a one-process application of every kind on every batch target make
// zqngen write: each one passes its syntax check with no error and no warning.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
const std::string kSourceDir = std::string(ZQN_TEST_FIXTURES) + "/../..";
const char* const kBatchTargets[] = {"HXABATCH", "HXBBATCH", "ZVBATCH", "QDBBMP"};

bool isBatchTarget(const std::string& target) {
    for (const char* batch : kBatchTargets)
        if (target == batch) return true;
    return false;
}

// The target of the definition's first Control request.
std::string targetOf(const nlohmann::json& definition) {
    for (const nlohmann::json& task : definition.at("tasks"))
        if (task.contains("control")) return task["control"].value("targSys", "");
    return "";
}

// A one-process application of the kind on the target.
nlohmann::json smallApplication(const std::string& target, const std::string& appType) {
    const bool qdb = target == "QDBBMP";
    nlohmann::json application = {{"name", "PAYROLL"}, {"appType", appType}, {"mainProcesses", {{{"name", "PAYPROC"}}}}};
    nlohmann::json members = {{{"process", {{"name", "PAYPROC"}, {"procOption", "EXECUTE"}, {"statements", nlohmann::json::array()}}}}};
    if (qdb) {
        application["psbName"] = "PAYPSB";
        members.push_back({{"psb", {{"name", "PAYPSB"}, {"entries", {{{"pcbType", "TP"}}}}}}});
    }
    members.push_back({{"application", application}});
    return {{"tasks",
             {{{"control",
                {{"targSys", target},
                 {"language", "ENU"},
                 {"mbrName", "RUN"},
                 {"decimalPoint", "."},
                 {"thousandMark", ","},
                 {"currencySign", "$"},
                 {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                 {"symbolicParameters", {{{"name", "QYZENV"}, {"value", target}}}}}}},
              {{"define", {{"members", members}}}},
              {{"genAppl", "PAYROLL"}}}}};
}

struct Definition {
    std::string label;
    std::string path;
};

// Every definition file whose target is a batch target, and the one-process applications
// written into `dir`.
std::vector<Definition> batchDefinitions(const TempDir& dir) {
    std::vector<Definition> definitions;
    for (const char* folder : {"tests/e2e", "examples"}) {
        for (const auto& entry : std::filesystem::directory_iterator(kSourceDir + "/" + folder)) {
            if (entry.path().extension() != ".json") continue;
            const nlohmann::json parsed = nlohmann::json::parse(fileText(entry.path().string()), nullptr, false);
            if (parsed.is_object() && parsed.contains("tasks") && isBatchTarget(targetOf(parsed)))
                definitions.push_back({entry.path().filename().string(), entry.path().string()});
        }
    }
    for (const char* target : kBatchTargets) {
        for (const char* appType : {"MAIN", "MAINBATCH", "CALLED", "CALLEDBATCH"}) {
            const std::string label = std::string(target) + "-" + appType;
            const std::string path = dir / (label + ".json");
            std::ofstream(path) << smallApplication(target, appType).dump(1);
            definitions.push_back({"a one-process " + label, path});
        }
    }
    return definitions;
}

TEST(CobolCheck, PreparedLinesBlankExecBlocksAndReadDoubleByteItemsAsNational) {
    const std::vector<std::string> lines = {
        "       WORKING-STORAGE SECTION.",
        "       01  A                   PIC G(4) USAGE DISPLAY-1.",
        "           88  QYZFILE-X-EXEC  VALUE \"E\".",
        "       PROCEDURE DIVISION.",
        "           EXEC SQL SELECT 1",
        "             INTO :A END-EXEC.",
        "           EXEC DLI GU END-EXEC",
        "           MOVE \"EXEC\" TO A",
        "      *    EXEC SQL in a comment",
    };
    const std::vector<std::string> expected = {
        "       WORKING-STORAGE SECTION.",
        "       01  A                   PIC N(4) USAGE NATIONAL.",
        "           88  QYZFILE-X-EXEC  VALUE \"E\".",
        "       PROCEDURE DIVISION.",
        "           CONTINUE",
        "       .",
        "           CONTINUE",
        "           MOVE \"EXEC\" TO A",
        "      *    EXEC SQL in a comment",
    };
    EXPECT_EQ(preparedForCobc(lines), expected);
}

TEST(CobolCheck, EverySeamNameHasAStandIn) {
    for (const std::string& name : seamNames()) EXPECT_TRUE(hasSeamStandIn(name)) << name;
}

TEST(CobolCheck, EveryBatchProgramPassesGnuCobolsSyntaxCheck) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    ASSERT_TRUE(std::filesystem::exists(zqngenPath())) << zqngenPath();
    TempDir dir;
    int programs = 0;
    for (const Definition& definition : batchDefinitions(dir)) {
        SCOPED_TRACE(definition.label);
        TempDir run;
        const ZqngenResult result = runZqngen(run, "-o '" + (run / "out") + "' '" + definition.path + "'");
        ASSERT_LE(result.status, 4) << result.err;
        for (const auto& entry : std::filesystem::directory_iterator(run / "out")) {
            if (entry.path().extension() != ".CBL") continue;
            ++programs;
            EXPECT_EQ(cobolDiagnostics(entry.path().string()), std::vector<std::string>{}) << entry.path().filename();
        }
    }
    EXPECT_GT(programs, 16);
}
}  // namespace
