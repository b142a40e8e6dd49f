// Where a run writes its parts and its trace: -o as given, genOut with symbolic parameters,
// password parameters kept out of paths, and no hidden part files.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/written_lines.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"

namespace {
// A midrange run that writes the DDS part of one file, named by the file's system name.
std::string ddsRun(const std::string& genOut, const std::string& parameters, const std::string& fileFields) {
    return R"({"tasks": [
  {"control": {"targSys": "RXMDS", "language": "ENU", "genOut": ")" + genOut + R"(", "mbrName": "CUSTAPP",
               "reservedWordsFileName": "ZQNRES.WRD", "decimalPoint": ".", "thousandMark": ",", "genDdsPart": true,
               "symbolicParameters": [{"name": "QYZENV", "value": "RXMDS"})" + parameters + R"(],
               "files": [{"name": "CUSTFILE", "fileType": "KIDX")" + fileFields + R"(}]}},
  {"define": {"members": [
    {"record": {"name": "CUSTREC", "fileName": "CUSTFILE", "keyItemName": "CUSTNO",
                "items": [{"name": "CUSTNO", "level": 3, "bytes": 6, "dataType": "NUM"}]}},
    {"process": {"name": "GETCUST", "procOption": "INQUIRY", "procObjectName": "CUSTREC",
                 "statements": [{"processOption": {"line": 1}}]}},
    {"application": {"name": "CUSTAPP", "appType": "MAINBATCH", "mainProcesses": [{"name": "GETCUST"}]}}]}},
  {"genAppl": "CUSTAPP"}]})";
}

// Every path under the folder, relative to it.
std::vector<std::string> everythingIn(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        paths.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The value of the password parameter, as given or upper-cased.
bool holdsTheSecret(const std::string& text) {
    return text.find("s3cr3t") != std::string::npos || text.find("S3CR3T") != std::string::npos;
}

class OutputDirectory : public ZqngenTest {
protected:
    std::string write(const std::string& definition) {
        std::ofstream(dir / "def/run.json") << definition;
        return "'" + (dir / "def/run.json") + "'";
    }
    void SetUp() override {
        ZqngenTest::SetUp();
        std::filesystem::create_directory(dir / "def");
        std::filesystem::create_directory(dir / "runs");
    }
    // Runs zqngen; its output goes to the folder "def", the parts are looked for in "runs".
    ZqngenResult run(const std::string& arguments) {
        const std::string command = "cd '" + (dir / "def") + "' && '" + zqngenPath() + "' " + arguments + " >stdout 2>stderr";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(dir / "def/stdout"), fileText(dir / "def/stderr")};
    }
};
}  // namespace

TEST_F(OutputDirectory, CommandLineDirectoryIsTakenAsGiven) {
    const std::string definition = write(ddsRun("unused", R"(, {"name": "UP", "value": "../.."})", R"(, "systemName": "CUSTPF")"));
    ZqngenResult result = run("--trace -o '" + (dir / "runs/o%UP%") + "' " + definition);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(everythingIn(dir / "runs"), (std::vector<std::string>{"o%UP%", "o%UP%/CUSTAPP.CBL", "o%UP%/CUSTAPP.PCF", "o%UP%/CUSTAPP.trc", "o%UP%/CUSTPF.DDS"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "def/unused"));
}

TEST_F(OutputDirectory, TraceGoesWhereTheSubstitutedGenOutPutsTheParts) {
    const std::string definition =
        write(ddsRun(dir / "runs/%SUB%", R"(, {"name": "SUB", "value": "parts"})", R"(, "systemName": "CUSTPF")"));
    ZqngenResult result = run("--trace " + definition);
    EXPECT_EQ(result.status, 0) << result.err;
    // The caller's parameter values are upper-cased. The parts control file lists the parts.
    EXPECT_EQ(everythingIn(dir / "runs"), (std::vector<std::string>{"PARTS", "PARTS/CUSTAPP.CBL", "PARTS/CUSTAPP.PCF", "PARTS/CUSTAPP.trc", "PARTS/CUSTPF.DDS"}));
}

// A "%" that genOut leaves open is reported (message 65) and the folder is taken as it stands,
// as a template line is written.
TEST_F(OutputDirectory, GenOutWithAPercentLeftOpenIsTakenAsItStands) {
    const std::string definition = write(ddsRun(dir / "runs/o%ut", "", R"(, "systemName": "CUSTPF")"));
    ZqngenResult result = run(definition);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(everythingIn(dir / "runs"), (std::vector<std::string>{"o%ut", "o%ut/CUSTAPP.CBL", "o%ut/CUSTAPP.PCF", "o%ut/CUSTPF.DDS"}));
    EXPECT_EQ(countOf(result.err, "0ZQN0065I Line 1 of template genOut has an unresolved symbolic parameter; the line is "
                                  "written unchanged to " + (dir / "runs/o%ut") + "."),
              1)
        << result.err;
}

// A configured directory that refers to a parameter named like a password is refused by the
// reader with the field's place, as the run would never put the value into a path; -o replaces
// genOut unresolved, so a genOut it replaces is not read.
TEST_F(OutputDirectory, PasswordParameterIsNeverPutIntoAPathOrTheTrace) {
    struct Case {
        const char* what;
        std::string genOut;
        const char* controlFields;  // further Control fields, each after ", "
        const char* options;
        int status;
        const char* message;  // the refusal: the place and what is wrong
    };
    const std::string secretFolder = dir / "runs/%MYPASSWORD%";
    const Case cases[] = {
        {"genOut", secretFolder, "", "", 2,
         "tasks[0].control.genOut: the directory refers to the symbolic parameter \"MYPASSWORD\", which is named like "
         "a password: its value is never put into a path"},
        {"genOut with a trace", secretFolder, "", "--trace ", 2,
         "tasks[0].control.genOut: the directory refers to the symbolic parameter \"MYPASSWORD\""},
        {"genOut with a default, in lower case", dir / "runs/%db_password ,x%", "", "", 2,
         "tasks[0].control.genOut: the directory refers to the symbolic parameter \"db_password \""},
        {"templateDirectory", dir / "runs/out", R"(, "templateDirectory": "t/%MyPassword%")", "", 2,
         "tasks[0].control.templateDirectory: the directory refers to the symbolic parameter \"MyPassword\""},
        {"the preparation record's destinationDirectory", dir / "runs/out",
         R"(, "preparationRecord": {"destinationDirectory": "%MYPASSWORD"})", "", 2,
         "tasks[0].control.preparationRecord.destinationDirectory: the directory refers to the symbolic parameter "
         "\"MYPASSWORD\""},
        {"genOut replaced by -o", secretFolder, "", "-o ../runs/out ", 0, "Application program CUSTAPP has been generated."},
        {"a percent sign doubled", dir / "runs/%%MYPASSWORD", "", "", 0, "Application program CUSTAPP has been generated."},
    };
    for (const Case& c : cases) {
        std::string definition = ddsRun(c.genOut, R"(, {"name": "MyPassword", "value": "s3cr3t"})",
                                        R"(, "systemName": "CUSTPF")");
        const std::string after = R"("genDdsPart": true)";
        definition.insert(definition.find(after) + after.size(), c.controlFields);
        std::filesystem::remove_all(dir / "runs");
        std::filesystem::create_directory(dir / "runs");
        ZqngenResult result = run(c.options + write(definition));
        EXPECT_EQ(result.status, c.status) << c.what << "\n" << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_FALSE(holdsTheSecret(result.err)) << c.what << "\n" << result.err;
        if (c.status != 0) {
            EXPECT_TRUE(everythingIn(dir / "runs").empty()) << c.what;
        }
        for (const std::string& path : everythingIn(dir.path())) {
            EXPECT_FALSE(holdsTheSecret(path)) << c.what << ": " << path;
            if (std::filesystem::is_regular_file(dir / path) && path != "def/run.json") {
                EXPECT_FALSE(holdsTheSecret(fileText(dir / path))) << c.what << ": " << path;
            }
        }
    }
}

TEST_F(OutputDirectory, EmptySystemNameIsRefusedInsteadOfAHiddenPart) {
    // Given empty, the definition is refused and names the field.
    ZqngenResult given = run("-o '" + (dir / "runs/out") + "' " + write(ddsRun("out", "", R"(, "systemName": "")")));
    EXPECT_EQ(given.status, 2);
    EXPECT_EQ(given.err, dir / "def/run.json" + ": tasks[0].control.files[0].systemName: expected a name (a text that is "
                                               "not empty), found \"\"\n");
    // Left out, the file is refused too, before any part is written.
    ZqngenResult absent = run("-o '" + (dir / "runs/out") + "' " + write(ddsRun("out", "", "")));
    EXPECT_EQ(absent.status, 2);
    EXPECT_NE(absent.err.find(": tasks[0].control.files[0]: the system name of file "), std::string::npos) << absent.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "runs/out"));
}

// An output folder where a file stands (given with -o or as genOut), or below a file, is refused
// before anything is written: the run could neither write into it nor make it.
TEST_F(OutputDirectory, AFileWhereTheOutputFolderWouldBeIsRefused) {
    std::ofstream(dir / "runs/file") << "not a folder\n";
    const std::string definition = write(ddsRun(dir / "runs/file", "", R"(, "systemName": "CUSTPF")"));
    struct Case {
        const char* what;
        std::string options;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"-o naming a file", "-o '" + (dir / "runs/file") + "' ",
         "zqngen: the output folder \"" + (dir / "runs/file") +
             "\" (-o): the path is a file, not a folder; give a folder, or a path where nothing stands yet\n"},
        {"-o naming a folder below a file", "-o '" + (dir / "runs/file/sub") + "' ",
         "zqngen: the output folder \"" + (dir / "runs/file/sub") + "\" (-o): the path \"" + (dir / "runs/file") +
             "\" in it is a file, not a folder; give a folder, or a path where nothing stands yet\n"},
        {"genOut naming a file", "",
         dir / "def/run.json" + ": tasks[0].control.genOut: the path is a file, not a folder; give a folder, or a "
                                "path where nothing stands yet\n"},
    };
    for (const Case& c : cases) {
        const ZqngenResult result = run(c.options + definition);
        EXPECT_EQ(result.status, 2) << c.what << "\n" << result.err;
        EXPECT_EQ(result.err, c.message) << c.what;
        EXPECT_EQ(everythingIn(dir / "runs"), std::vector<std::string>{"file"}) << c.what;
        EXPECT_EQ(fileText(dir / "runs/file"), "not a folder\n") << c.what;
    }
}

// A blank in the output folder: the preparation jobs (.RXP) of DKWTXMR and ZV and the
// preparation commands' FROM(...) of every family, whose command languages end an operand at a
// blank, name the folder between quotation marks; the parts control file (pwspath="...") names
// it as it stands.
TEST_F(OutputDirectory, ThePreparationPartsQuoteAFolderThatHoldsABlank) {
    const std::string out = dir / "runs/o x";
    struct Case {
        const char* example;
        const char* job;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"dkwtxmr_application.json", "ORDPC.RXP",
         {"PARTS \"" + out + "\"", "PREPARE ORDPC TYPE QYZSRC FROM \"" + out + "\" TXMRPREP Y",
          "PREPARE ORDMAPSFM TYPE QYZFMT FROM \"" + out + "\" TXMRPREP N"}},
        {"zvdtl_application.json", "ORDZV.RXP", {"LIBRARY \"" + out + "\""}},
        {"dkwtxmr_application.json", "ORDPC.PRP", {"SEND PART(ORDPC) TYPE(QYZSRC) FROM(\"" + out + "\")"}},
        {"zvdtl_application.json", "ORDZV.PRP", {"SEND PART(ORDZV) TYPE(QYZSRC) FROM(\"" + out + "\")"}},
        {"batch_application.json", "PAYROLL.PRP", {"SEND PART(PAYROLL) TYPE(QYZSRC) FROM(\"" + out + "\")"}},
        {"hxbbatch_application.json", "PAYHXB.PRP", {"SEND PART(PAYROLL) TYPE(QYZSRC) FROM(\"" + out + "\")"}},
        {"rxmds_application.json", "PAYRX.PRP", {"SEND PART(PAYROLL) TYPE(QYZSRC) FROM(\"" + out + "\")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        std::filesystem::remove_all(dir / "runs");
        const ZqngenResult result =
            run("-o '" + out + "' '" + std::string(ZQN_SOURCE_ROOT) + "/examples/" + c.example + "'");
        EXPECT_LE(result.status, 4) << result.err;
        const std::vector<std::string> job = linesOf(fileText(out + "/" + c.job));
        for (const std::string& line : c.lines)
            EXPECT_NE(std::find(job.begin(), job.end(), line), job.end()) << line << "\n" << fileText(out + "/" + c.job);
        const std::string pcf = fileText(out + "/" + std::string(c.job).substr(0, std::string(c.job).find('.')) + ".PCF");
        EXPECT_NE(pcf.find("pwspath=\"" + out + "\""), std::string::npos) << pcf;
    }
}
