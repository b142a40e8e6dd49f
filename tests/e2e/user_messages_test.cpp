// Mistakes of a definition or of the run's surroundings that the user must be able to mend
// from the message alone: each names what is wrong and where, the run ends with its return
// code, and no part of the run is left on disk.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

std::string example(const char* name) { return std::string(ZQN_TEST_FIXTURES) + "/../../examples/" + name; }

// The message 64 that the file system's cause of a failed mkdir of the folder gives.
std::string mkdirCause(const std::string& folder) {
    errno = 0;
    if (::mkdir(folder.c_str(), 0777) == 0) {
        ::rmdir(folder.c_str());
        return "(the folder could be made)";
    }
    const int cause = errno;
    return "0ZQN0064I Run-time library error " + std::to_string(cause) + ": " + std::strerror(cause);
}

// The first member of that kind in the define tasks of a definition.
json& member(json& definition, const char* kind) {
    for (json& task : definition["tasks"])
        if (task.contains("define"))
            for (json& each : task["define"]["members"])
                if (each.contains(kind)) return each[kind];
    throw std::runtime_error(std::string("no member of kind ") + kind);
}

struct Case {
    const char* name;
    const char* example;                         // the definition the case starts from
    std::function<void(json&)> change;           // what the case makes wrong in it
    std::function<std::string(const TempDir&)> output;  // the folder given with -o
    int status;
    // The messages the run ends with, in their order; "{dir}" stands for the test's folder.
    std::function<std::vector<std::string>(const TempDir&)> lastLines;
    const char* resources = nullptr;  // ZQN_RESOURCES below the test's folder, when set
};

std::string outFolder(const TempDir& dir) { return dir / "out"; }

// A folder name of 254 characters, under a file: no part can be opened there.
std::string longFolderUnderAFile(const TempDir& dir) {
    std::ofstream(dir / "file") << "x";
    return dir / ("file/" + std::string(200, 'd') + "/" + std::string(53, 'e'));
}

const Case kCases[] = {
    // The definition shows the mistake: the reader refuses it at the application's type.
    {"a transaction application in the run job of HXBBATCH", "hxbbatch_application.json",
     [](json& d) { member(d, "application")["appType"] = "MAIN"; }, outFolder, 2,
     [](const TempDir& dir) {
         return std::vector<std::string>{
             (dir / "run.json") + ": tasks[1].define.members[8].application.appType: application PAYROLL is of type "
             "MAIN, and the run job that genExecJcl asks for on HXBBATCH runs only MAINBATCH and CALLEDBATCH "
             "applications: give the application one of these types, or leave genExecJcl off"};
     }},
    {"a transaction application in the run job of HXABATCH", "batch_application.json",
     [](json& d) { member(d, "application")["appType"] = "CALLED"; }, outFolder, 2,
     [](const TempDir& dir) {
         return std::vector<std::string>{
             (dir / "run.json") + ": tasks[1].define.members[8].application.appType: application PAYROLL is of type "
             "CALLED, and the run job that genExecJcl asks for on HXABATCH runs only MAINBATCH and CALLEDBATCH "
             "applications: give the application one of these types, or leave genExecJcl off"};
     }},
    {"an output folder the file system refuses", "batch_application.json", [](json&) {},
     [](const TempDir&) { return std::string("/sys/zqn"); }, 12,
     [](const TempDir&) {
         return std::vector<std::string>{mkdirCause("/sys/zqn"),
                                         "0ZQN0092S Folder /sys/zqn cannot be created; the parts written there need it."};
     }},
    {"an output folder whose parent cannot be made, on DKWTXMR", "dkwtxmr_application.json", [](json&) {},
     [](const TempDir&) { return std::string("/proc/zqn/out"); }, 12,
     [](const TempDir&) {
         return std::vector<std::string>{mkdirCause("/proc/zqn"),
                                         "0ZQN0092S Folder /proc/zqn cannot be created; the parts written there need it."};
     }},
    // Refused before the run, which could neither make the folder nor write into it.
    {"an output folder of 254 characters under a file", "batch_application.json", [](json&) {}, longFolderUnderAFile, 2,
     [](const TempDir& dir) {
         return std::vector<std::string>{"zqngen: the output folder \"" + longFolderUnderAFile(dir) + "\" (-o): the path \"" +
                                         (dir / "file") + "\" in it is a file, not a folder; give a folder, or a path "
                                         "where nothing stands yet"};
     }},
    {"a map text the target code page cannot take", "hxbtxmr_application.json",
     [](json& d) {
         d["tasks"][0]["control"]["convTableName"] = "ZQNCVENU";
         member(d, "map")["fields"][0]["text"] = "ORD\u2500R:";
         // The map group alone, so that no earlier task completes a part.
         d["tasks"] = json::array({d["tasks"][0], d["tasks"][1], json{{"genMapGroup", "ORDMAPS"}}});
     },
     outFolder, 2,
     [](const TempDir& dir) {
         return std::vector<std::string>{
             (dir / "run.json") + ": tasks[1].define.members[3].map.fields[0].text: the character \"\u2500\" (U+2500) "
             "is not in IBM037, the host code page of the run's conversion table (ZQNCVENU: IBM437 to IBM037), in "
             "which the format module of map group ORDMAPS holds this text: no conversion table's code pages hold this "
             "text as single-byte characters: leave the character out"};
     }},
    {"a resources folder that is not there", "batch_application.json", [](json&) {}, outFolder, 2,
     [](const TempDir& dir) {
         return std::vector<std::string>{
             "zqngen: the message catalogue " + (dir / "nowhere/ZQNMSE31.res") + " is not there, so the resources "
             "folder " + (dir / "nowhere") + " (messages, comment texts, reserved words, templates) is missing or "
             "incomplete; install zqngen with its resources folder, or set ZQN_RESOURCES to the folder that holds them."};
     },
     "nowhere"},
};

class UserMessages : public ZqngenTest {};
}  // namespace

TEST_F(UserMessages, NameTheMistakeEndTheRunAndWriteNothing) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        json definition = json::parse(fileText(example(c.example)));
        c.change(definition);
        std::ofstream(dir / "run.json") << definition.dump(2);
        if (c.resources) setenv("ZQN_RESOURCES", (dir / c.resources).c_str(), 1);
        const std::string output = c.output(dir);
        const ZqngenResult result = runZqngen(dir, "-o '" + output + "' '" + (dir / "run.json") + "'");
        if (c.resources) unsetenv("ZQN_RESOURCES");

        EXPECT_EQ(result.status, c.status) << result.err;
        const std::vector<std::string> expected = c.lastLines(dir);
        std::vector<std::string> lines = linesOf(result.err);
        ASSERT_GE(lines.size(), expected.size()) << result.err;
        EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected.size()), lines.end()), expected);
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("Internal"), std::string::npos) << line;
            EXPECT_EQ(line.find("WNQ.CG.000.e"), std::string::npos) << line;
        }
        // No part of the run: the folder given is empty or was never made.
        std::error_code error;
        EXPECT_TRUE(!std::filesystem::exists(output, error) || std::filesystem::is_empty(output, error)) << output;
    }
}

// Names of this machine's files and folders in the run's messages and progress notes reach
// standard error in UTF-8, whatever the run's workstation code page; a byte of the definition
// that is no UTF-8 is shown escaped.
TEST_F(UserMessages, FolderNamesAndBadBytesAreShownInUtf8) {
    TempDir dir;
    const std::string out = dir / "outé";
    const ZqngenResult run = runZqngen(dir, "--progress -o '" + out + "' '" + example("map_group.json") + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(countOf(run.err, "progress: part written: " + out + "/CUSTGP.CBL"), 1) << run.err;

    // A template read from a folder of such a name, naming a parameter no one defines (message 13).
    const std::string templates = dir / "tmplé";
    std::filesystem::copy(std::string(ZQN_SOURCE_ROOT) + "/resources/templates", templates);
    std::ofstream(templates + "/ZQN2OPPM.TPL", std::ios::app) << "%ZZUNDEF%\n";
    nlohmann::json definition = nlohmann::json::parse(std::ifstream(example("batch_application.json")));
    definition["tasks"][0]["control"]["templateDirectory"] = templates;
    definition["tasks"][0]["control"]["genPrepJcl"] = true;
    std::ofstream(dir / "templated.json") << definition.dump();
    const ZqngenResult templated = runZqngen(dir, "-o '" + (dir / "o2") + "' '" + (dir / "templated.json") + "'");
    EXPECT_EQ(countOf(templated.err, "0ZQN0013I Symbolic parameter ZZUNDEF is not defined for member PAYROLL in "
                                     "template " + templates + "/ZQN2OPPM.TPL; an empty value is used."),
              1)
        << templated.err;

    std::ofstream(dir / "bad.json") << "{\"tasks\": [\xff]}";
    const ZqngenResult bad = runZqngen(dir, "'" + (dir / "bad.json") + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("\\xFF"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.err.find('\xff'), std::string::npos) << bad.err;
}
