// GnuCOBOL reads every program that the end-to-end definitions and the shipped examples make
// zqngen write on the batch targets, the transaction monitors and the other terminal targets,
// and those of the batch-program definition (every kind of statement, record and file) and of a
// one-process application on each of those targets, as every kind of application, with and
// without the options that add sections: each one passes its syntax check with no error and no
// warning. The monitors' programs are read with what the monitor's translator declares.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
const std::string kSourceDir = std::string(ZQN_TEST_FIXTURES) + "/../..";

// The target of the definition's first Control request.
std::string targetOf(const nlohmann::json& definition) {
    for (const nlohmann::json& task : definition.at("tasks"))
        if (task.contains("control")) return task["control"].value("targSys", "");
    return "";
}

// A one-process application of the kind on the target.
nlohmann::json smallApplication(const std::string& target, const std::string& appType) {
    const bool qdb = target == "QDBBMP" || target == "QDBVS";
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

// The terminal targets that are neither transaction monitors nor the midrange system.
const std::vector<std::string> kOtherTerminalTargets = {"QDBVS", "JRW", "ZVDTL"};

// Every target whose programs the check reads, but the midrange system's (whose mapping
// programs tests/e2e/mapping_programs_test.cpp checks).
std::vector<std::string> checkedTargets() {
    std::vector<std::string> targets = batchTargets();
    targets.insert(targets.end(), monitorTargets().begin(), monitorTargets().end());
    targets.insert(targets.end(), kOtherTerminalTargets.begin(), kOtherTerminalTargets.end());
    return targets;
}

struct Definition {
    std::string label;
    std::string path;
    CobolDialect dialect = CobolDialect::Ibm;
    // A definition file of the tests or the examples may end in a warning its own test expects
    // (a table whose part comes from the target's table preparation): the variants here may not.
    int endsAtMost = 0;
};

// Definitions whose programs use writers not written yet (names built from the application's
// own tables, maps and records), with those writers. A writer that lands takes its definition off the list; the check insists.
const std::map<std::string, std::string> kAwaitingWriters = {};

// Options that add sections or change their lines; the line trace also fills every line's tag
// columns, so that a statement line reaches column 72.
const nlohmann::json kOptions = {{"isNLSEnabled", true},  {"traceStmt", true},      {"useDebugTrace", true},
                                 {"traceSqlIo", true},    {"traceSqlErr", true},    {"useQdbRecovery", true},
                                 {"genRet", true},        {"useSyncOnXFER", true},  {"useSyncOnDXFR", true},
                                 {"initAddWs", true},     {"initRecd", true},       {"useSysCodes", true},
                                 {"useNumOverflow", true}, {"useTransStatus", true}, {"moveTransferRecord", true},
                                 {"useLineTrace", true}};

// The definition with its target, its application's kind and, when asked, the options above.
// On the hierarchical manager's targets an application without a PSB takes BATCHPSB, which the
// batch-program definition defines; a message program on QDBVS sends the messages of an error
// that ends it through an express alternate PCB, the second TP PCB of its PSB.
nlohmann::json variant(nlohmann::json definition, const std::string& target, const std::string& appType, bool options) {
    const bool qdb = target == "QDBBMP" || target == "QDBVS";
    for (nlohmann::json& task : definition["tasks"]) {
        if (task.contains("control")) {
            task["control"]["targSys"] = target;
            task["control"]["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", target}}};
            task["control"]["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
            if (options) task["control"].update(kOptions);
        }
        if (!task.contains("define")) continue;
        for (nlohmann::json& member : task["define"]["members"]) {
            if (member.contains("application")) {
                member["application"]["appType"] = appType;
                // The hierarchical manager runs every program under a PSB.
                if (qdb && !member["application"].contains("psbName")) member["application"]["psbName"] = "BATCHPSB";
            } else if (member.contains("psb") && target == "QDBVS" && appType == "MAIN") {
                member["psb"]["entries"].insert(member["psb"]["entries"].begin() + 1,
                                               nlohmann::json::object({{"pcbType", "TP"}}));
            }
        }
    }
    return definition;
}

// Every definition file whose target is the target, less those awaiting writers; the
// batch-program definition and a one-process application on the target, as every kind of
// application, with and without the options. The variants are written into `dir`.
std::vector<Definition> definitionsOn(const std::string& target, const TempDir& dir) {
    std::vector<Definition> definitions;
    for (const char* folder : {"tests/e2e", "examples"}) {
        for (const auto& entry : std::filesystem::directory_iterator(kSourceDir + "/" + folder)) {
            if (entry.path().extension() != ".json" || kAwaitingWriters.count(entry.path().filename().string()) != 0)
                continue;
            const nlohmann::json parsed = nlohmann::json::parse(fileText(entry.path().string()), nullptr, false);
            if (!parsed.is_object() || !parsed.contains("tasks") || targetOf(parsed) != target) continue;
            bool microFocus = false;
            for (const nlohmann::json& task : parsed["tasks"])
                if (task.contains("control") && task["control"].value("cobolVendor", "") == "MF") microFocus = true;
            definitions.push_back(
                {entry.path().filename().string(), entry.path().string(), dialectOf(target, microFocus), 4});
        }
    }
    // Message queues on the I/O PCB and on terminal PCBs and an LSQF file, on every batch target
    // whose PSB linkage declares their masks (HXBBATCH refuses them at analysis).
    if (isBatchTarget(target) && target != "HXBBATCH") {
        const nlohmann::json pcbFiles = nlohmann::json::parse(fileText(kSourceDir + "/tests/e2e/pcb_files.json"));
        for (const char* appType : {"MAINBATCH", "CALLEDBATCH"}) {
            const std::string label = "pcb_files.json as " + target + "-" + appType;
            const std::string path = dir / ("pcb-files-" + target + "-" + appType + ".json");
            std::ofstream(path) << variant(pcbFiles, target, appType, false).dump(1);
            definitions.push_back({label, path});
        }
    }
    const nlohmann::json batchPrograms = nlohmann::json::parse(fileText(kSourceDir + "/tests/e2e/batch_programs.json"));
    for (const char* appType : {"MAIN", "MAINBATCH", "CALLED", "CALLEDBATCH"}) {
        for (const bool options : {false, true}) {
            const std::string label = std::string(target) + "-" + appType + (options ? "-options" : "");
            const std::string small = dir / ("small-" + label + ".json");
            std::ofstream(small) << variant(smallApplication(target, appType), target, appType, options).dump(1);
            definitions.push_back({"a one-process " + label, small});
            const std::string batch = dir / ("batch-" + label + ".json");
            std::ofstream(batch) << variant(batchPrograms, target, appType, options).dump(1);
            definitions.push_back({"batch_programs.json as " + label, batch});
        }
    }
    // The same programs for the Micro Focus compiler, read in its dialect: on the batch targets
    // and on the workstation monitor, where the Control record names the vendor's compiler or
    // the maker's.
    std::vector<std::pair<std::string, CobolDialect>> vendors;
    if (isBatchTarget(target) || target == "DKWTXMR") vendors.push_back({"MF", CobolDialect::MicroFocus});
    if (target == "DKWTXMR") vendors.push_back({"VND", CobolDialect::Ibm});
    for (const auto& [vendor, dialect] : vendors) {
        nlohmann::json compiled = variant(batchPrograms, target, "MAINBATCH", false);
        for (nlohmann::json& task : compiled["tasks"])
            if (task.contains("control")) task["control"]["cobolVendor"] = vendor;
        const std::string path = dir / ("batch-" + vendor + "-" + target + ".json");
        std::ofstream(path) << compiled.dump(1);
        definitions.push_back({"batch_programs.json for " + vendor + " as " + target + "-MAINBATCH", path, dialect});
    }
    return definitions;
}

TEST(CobolCheck, PreparedLinesBlankExecBlocksAndReadDoubleByteItemsAsAlphanumeric) {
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
        // A literal continued inside a block: the blank lines continue nothing.
        "           EXEC SQL SELECT 1 FROM T WHERE C =",
        "           'ABC",
        "      -    'DEF'",
        "      -    'GHI' END-EXEC.",
    };
    const std::vector<std::string> expected = {
        "       WORKING-STORAGE SECTION.",
        "       01  A                   PIC X(8) USAGE DISPLAY.",
        "           88  QYZFILE-X-EXEC  VALUE \"E\".",
        "       PROCEDURE DIVISION.",
        "           CONTINUE",
        "       .",
        "           CONTINUE",
        "           MOVE \"EXEC\" TO A",
        "      *    EXEC SQL in a comment",
        "           CONTINUE",
        "       ",
        "       ",
        "       .",
    };
    EXPECT_EQ(preparedForCobc(lines), expected);
}

// A double-byte literal G"<SO>..<SI>" is read as the alphanumeric literal of its characters; a G
// inside another literal, or ending a word, is left alone.
TEST(CobolCheck, PreparedLinesReadDoubleByteLiteralsAsAlphanumeric) {
    const std::string so = "\x0E", si = "\x0F";
    const std::vector<std::string> lines = {
        "           MOVE G\"" + so + "00" + si + "\" TO K OF R",
        "             G'" + so + "ABCD" + si + "'               USAGE DISPLAY-1.",
        "           MOVE \"A G'B\" TO LOG",
    };
    const std::vector<std::string> expected = {
        "           MOVE \"00\" TO K OF R",
        "             'ABCD'               USAGE DISPLAY.",
        "           MOVE \"A G'B\" TO LOG",
    };
    EXPECT_EQ(preparedForCobc(lines), expected);
}

// A double-byte name in its shift codes is read as one word per distinct run, as long as the run,
// wherever it stands (its trail bytes "@" and "[" are no word's characters for GnuCOBOL); the same
// run in a mixed literal is left alone.
TEST(CobolCheck, PreparedLinesReadDoubleByteNamesAsWords) {
    const std::string first = "\x0E\xA4\x40\xA5\x5B\x0F", second = "\x0E\x8C\xDA\x0F";
    const std::vector<std::string> lines = {
        "             05  " + first + "       PIC X(8).",
        "             05  A-" + second + "  PIC X(2).",
        "           MOVE " + first + " OF R TO A-" + second + " OF R",
        "           MOVE \"X" + first + "\" TO LOG",
    };
    const std::vector<std::string> expected = {
        "             05  D1DDDD       PIC X(8).",
        "             05  A-D2DD  PIC X(2).",
        "           MOVE D1DDDD OF R TO A-D2DD OF R",
        "           MOVE \"X" + first + "\" TO LOG",
    };
    EXPECT_EQ(preparedForCobc(lines), expected);
}

// A midrange program: its PROCESS statement goes, its linkage types end SPECIAL-NAMES as a clause
// GnuCOBOL takes (whether the last one or a period of its own ends the paragraph), and its
// run-time copybooks are read from the host stand-ins, the map services block's from the linkage
// form. Other programs keep such lines as they are.
TEST(CobolCheck, PreparedLinesReadTheMidrangeCompilersOwnForms) {
    const std::vector<std::string> lines = {
        "       PROCESS COPY JXVCBLOP.",
        "               NOSTDTRUNC",
        "       IDENTIFICATION DIVISION.",
        "       SPECIAL-NAMES.",
        "           LINKAGE TYPE IS PROCEDURE FOR \"JXVRSVCS\"",
        "           LINKAGE TYPE IS SYS       FOR \"LRXRTX\"",
        "           .",
        "       SPECIAL-NAMES.",
        "           LINKAGE TYPE IS PROCEDURE FOR \"JXVRCLAG\".",
        "           COPY JXVRHRTS.",
        "           COPY JXVAHMSR.",
    };
    const std::vector<std::string> expected = {
        "       ",
        "       ",
        "       IDENTIFICATION DIVISION.",
        "       SPECIAL-NAMES.",
        "       ",
        "       ",
        "           CONSOLE IS QYZ-MIDRANGE-LINKAGE.",
        "       SPECIAL-NAMES.",
        "           CONSOLE IS QYZ-MIDRANGE-LINKAGE.",
        "           COPY UXRRHRTS.",
        "           COPY UXRALMSR.",
    };
    EXPECT_EQ(preparedForCobc(lines, true), expected);
    EXPECT_EQ(preparedForCobc({lines[4]}), std::vector<std::string>{lines[4]});
}

// A transaction monitor's program: the translator's interface block heads the linkage section
// and the values of its conditions the working storage, both read from their stand-ins; its
// functions KQFRESP and KQFVALUE are read as the stand-ins' items, its commands as CONTINUE, and
// the communication area's table of the target's 4-byte addresses keeps its size. Other
// programs keep such lines as they are.
TEST(CobolCheck, PreparedLinesReadTheMonitorsTranslatorForms) {
    const std::vector<std::string> lines = {
        "       WORKING-STORAGE SECTION.",
        "       LINKAGE SECTION.",
        "             10  QYZCOMMAREA-PTR USAGE IS POINTER",
        "                                   OCCURS 8190 TIMES.",
        "       PROCEDURE DIVISION.",
        "           IF EIBRESP NOT = KQFRESP(NORMAL)",
        "             OR (QYZBINWK NOT = KQFVALUE(ENABLED))",
        "           MOVE KQFRESP(EOF) TO QYZFILEX-F-TXMR-RC1",
        "           EXEC TXMR READQ TS",
        "             RESP(QYZFILEX-F-TXMR-RC1)",
        "           END-EXEC",
    };
    const std::vector<std::string> expected = {
        "       WORKING-STORAGE SECTION. COPY KQFRESP.",
        "       LINKAGE SECTION. COPY KQFEIBLK.",
        "             10  QYZCOMMAREA-PTR USAGE IS POINTER",
        "                                   OCCURS 4095 TIMES.",
        "       PROCEDURE DIVISION.",
        "           IF EIBRESP NOT = KQFRESP-NORMAL",
        "             OR (QYZBINWK NOT = KQFVALUE-ENABLED)",
        "           MOVE KQFRESP-EOF TO QYZFILEX-F-TXMR-RC1",
        "           CONTINUE",
        "       ",
        "       ",
    };
    EXPECT_EQ(preparedForCobc(lines, false, true), expected);
    const std::vector<std::string> data(lines.begin(), lines.begin() + 5);
    EXPECT_EQ(preparedForCobc(data), data);
}

class EveryProgramOn : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryProgramOn, PassesGnuCobolsSyntaxCheck) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    ASSERT_TRUE(std::filesystem::exists(zqngenPath())) << zqngenPath();
    const std::string target = GetParam();
    TempDir dir;
    int programs = 0;
    for (const Definition& definition : definitionsOn(target, dir)) {
        SCOPED_TRACE(definition.label);
        TempDir run;
        const ZqngenResult result = runZqngen(run, "-o '" + (run / "out") + "' '" + definition.path + "'");
        // Every definition performs the I/O of its processes: the run ends well, with no warning.
        ASSERT_LE(result.status, definition.endsAtMost) << result.err;
        for (const auto& entry : std::filesystem::directory_iterator(run / "out")) {
            // The workstation monitor's programs are .CCP, the others' .CBL.
            if (entry.path().extension() != ".CBL" && entry.path().extension() != ".CCP") continue;
            ++programs;
            EXPECT_EQ(cobolDiagnosticsText(entry.path().string(), definition.dialect, isMonitorTarget(target)), "")
                << entry.path().filename();
        }
    }
    // The batch-program definition and the one-process application as every kind, at the least.
    EXPECT_GE(programs, 16);
}

INSTANTIATE_TEST_SUITE_P(CobolCheck, EveryProgramOn, ::testing::ValuesIn(checkedTargets()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The definitions awaiting writers still give programs that the compiler refuses: when one
// passes, its writers have landed and it joins the check above.
TEST(CobolCheck, TheDefinitionsAwaitingWritersAreStillRefused) {
    for (const auto& [file, writers] : kAwaitingWriters) {
        SCOPED_TRACE(file);
        TempDir run;
        // A definition of the list is a test's or a shipped example.
        const std::string tests = kSourceDir + "/tests/e2e/" + file;
        const std::string path = std::filesystem::exists(tests) ? tests : kSourceDir + "/examples/" + file;
        const ZqngenResult result = runZqngen(run, "-o '" + (run / "out") + "' '" + path + "'");
        ASSERT_LE(result.status, 4) << result.err;
        bool refused = false;
        for (const auto& entry : std::filesystem::directory_iterator(run / "out"))
            if (entry.path().extension() == ".CBL" && !cobolDiagnostics(entry.path().string()).empty()) refused = true;
        EXPECT_TRUE(refused) << file << " passes now: take it off the definitions awaiting " << writers;
    }
}
}  // namespace

// The key of an indexed record of type DBCS is reset with a double-byte zero, the literal
// G"<SO>00<SI>": the program passes the check with the literal read as its characters.
TEST(CobolCheck, ADoubleByteKeyIsResetWithADoubleByteZero) {
    TempDir dir;
    nlohmann::json definition = e2eDefinitionJson("batch_programs.json");
    nlohmann::json& key = definition["tasks"][1]["define"]["members"][8]["record"]["items"][0];
    ASSERT_EQ(key["name"], "K00000");
    key["dataType"] = "DBCS";
    const ZqngenResult result = runZqngenOn(dir, definition);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(holdsLine(partLines(dir / "out/BATCHAPP.CBL"),
                          std::string("           MOVE G\"\x0E" "00\x0F\" TO K00000 OF R00007")));
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/BATCHAPP.CBL"), "");
}
