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
