// An indexed file on the midrange target with data-description parts switched on: the GenAppl
// task writes the file's DDS source, named by the file's system name, into the output folder.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.h"
#include "tests/support/zqngen_run.h"

namespace {
// A DDS line: "A" in column 6, then each text starting in its column (counted from 1).
std::string ddsLine(std::vector<std::pair<std::size_t, std::string>> fields) {
    std::string line = "     A";
    for (const auto& [column, text] : fields) {
        line.resize(column - 1, ' ');
        line += text;
    }
    return line;
}

// The part one generation of an application writes for the file.
std::vector<std::string> custpfPart(const std::string& application) {
    return {
        "     A*",
        "     A* Created from GexStudio application " + application,
        "     A*",
        // Duplicate keys not allowed on an indexed record: the keyword in column 45.
        ddsLine({{45, "UNIQUE"}}),
        // Record format: "R" in column 17, the name from column 19.
        ddsLine({{17, "R"}, {19, "CUSTREC"}}),
        // Fields: name from 19, length right-justified in 30-34, type in 35, decimals in 36-37.
        ddsLine({{19, "CUSTNO"}, {30, "    6"}, {35, "S"}, {36, " 0"}}),
        ddsLine({{19, "CUSTNAME"}, {30, "   30"}, {35, "A"}}),
        ddsLine({{19, "BALANCE"}, {30, "    9"}, {35, "B"}, {36, " 2"}}),
        // The key span is the key item alone: the next item is at its level.
        ddsLine({{17, "K"}, {19, "CUSTNO"}}),
    };
}
}  // namespace

using DataDescriptionRun = ZqngenTest;

// One generation; the same application generated twice; and a second application that shares
// the file generated after the first: the last generation writes the part one generation
// writes, with the file's record format once.
TEST_F(DataDescriptionRun, IndexedFileGetsHeaderUniqueRecordFormatFieldsAndKey) {
    struct Case {
        const char* definition;
        const char* lastApplication;
    };
    for (const Case& c : {Case{"data_description.json", "CUSTAPP"}, Case{"data_description_twice.json", "CUSTAPP"},
                          Case{"data_description_shared.json", "OTHERAPP"}}) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result =
            runZqngen(dir, "-o '" + (dir / "out") + "' '" + e2eDefinition(c.definition) + "'");
        EXPECT_EQ(result.status, 0) << c.definition << "\n" << result.err;
        const std::string part = dir / "out/CUSTPF.DDS";
        ASSERT_TRUE(std::filesystem::exists(part)) << c.definition << "\n" << result.err;
        EXPECT_EQ(fileLines(part), custpfPart(c.lastApplication)) << c.definition;
    }
}

// The part is named by the file's system name: a file without one, or with one that would make
// a hidden file or leave the output folder, is refused at the file before any part is written.
TEST_F(DataDescriptionRun, AFileWhosePartCannotBeNamedIsRefusedAtItsSystemName) {
    struct Case {
        const char* what;
        void (*change)(nlohmann::json& file);
        const char* message;
    };
    const Case cases[] = {
        {"no system name", [](nlohmann::json& file) { file.erase("systemName"); },
         "tasks[0].control.files[0]: the system name of file CUSTFILE, whose record CUSTREC process "
         "GETCUST uses, names its data description <systemName>.DDS on RXMDS (genDdsPart), and the file gives none: "
         "give the file a systemName"},
        // A KIDX file's system name stands in its SELECT too, which takes no period: a dynamic one's does not.
        {"a system name that begins with a period",
         [](nlohmann::json& file) {
             file["systemName"] = ".CUSTPF";
             file["fileType"] = "KIDX-DYNAMIC";
         },
         "tasks[0].control.files[0].systemName: the system name of file CUSTFILE, whose record CUSTREC process "},
        {"a system name with a slash",
         [](nlohmann::json& file) {
             file["systemName"] = "LIB/CUSTPF";
             file["fileType"] = "KIDX-DYNAMIC";
         },
         "which would leave the output folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json definition = e2eDefinitionJson("data_description.json");
        c.change(definition["tasks"][0]["control"]["files"][0]);
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("names its data description <systemName>.DDS on RXMDS (genDdsPart)"),
                  std::string::npos)
            << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    }
}
