// A part that cannot be written (a folder where the file goes, a full disk, a file-size limit):
// the run ends with return code 12 and the file's own messages, reports no failed internal
// check, reports no success for the part, and lists the part nowhere.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
enum class Fault {
    FolderInTheWay,  // a folder of the part's name: the part cannot be opened
    FullDisk,        // the part is /dev/full: every write fails with "No space left on device"
    SizeLimit,       // the run's file-size limit is smaller than the program
};

struct Case {
    const char* definition;  // under the source folder
    const char* part;        // the part that fails
    Fault fault;
    const char* message;     // the severe message, after "0ZQN00" and before the part's path
    const char* prepType;    // how the preparation command file sends the part; null: not at all
    bool programFails;       // the failing part is one that the generator writes for the program
};

const Case kCases[] = {
    {"examples/batch_application.json", "PAYROLL.CBL", Fault::FolderInTheWay, "58S File ", "QYZSRC", true},
    {"examples/batch_application.json", "PAYROLL.CBL", Fault::FullDisk, "60S Writing file ", "QYZSRC", true},
    {"examples/batch_application.json", "PAYROLL.CBL", Fault::SizeLimit, "60S Writing file ", "QYZSRC", true},
    {"examples/batch_application.json", "PAYROLL.JCX", Fault::FullDisk, "60S Writing file ", "QYZJCX", false},
    {"examples/batch_application.json", "PAYROLL.JCP", Fault::FullDisk, "60S Writing file ", "QYZJCP", false},
    {"examples/batch_application.json", "PAYROLL.PRP", Fault::FullDisk, "60S Writing file ", nullptr, false},
    {"examples/batch_application.json", "PAYROLL.PCF", Fault::FullDisk, "60S Writing file ", "QYZPCF", false},
    {"tests/e2e/data_description.json", "CUSTAPP.CBL", Fault::FullDisk, "60S Writing file ", nullptr, true},
    {"tests/e2e/data_description.json", "CUSTAPP.CBL", Fault::SizeLimit, "60S Writing file ", nullptr, true},
    {"tests/e2e/data_description.json", "CUSTPF.DDS", Fault::FolderInTheWay, "58S File ", nullptr, true},
    // The data-description part is short: its write fails when it is closed.
    {"tests/e2e/data_description.json", "CUSTPF.DDS", Fault::FullDisk, "61S File ", nullptr, true},
};

const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::FolderInTheWay: return "folder in the way";
        case Fault::FullDisk: return "full disk";
        case Fault::SizeLimit: return "file-size limit";
    }
    return "";
}

std::string sourceFile(const char* path) { return std::string(ZQN_TEST_FIXTURES) + "/../../" + path; }

// A regular file's text; a part that is a folder or /dev/full reads as empty.
std::string partText(const std::string& path) {
    if (std::filesystem::is_symlink(path) || !std::filesystem::is_regular_file(path)) return std::string();
    return fileText(path);
}

class WriteFailures : public ZqngenTest {
protected:
    ZqngenResult generate(const Case& c) {
        const std::string out = dir / "out";
        std::filesystem::remove_all(out);
        std::filesystem::create_directory(out);
        const std::string part = out + "/" + c.part;
        if (c.fault == Fault::FolderInTheWay) std::filesystem::create_directory(part);
        if (c.fault == Fault::FullDisk) std::filesystem::create_symlink("/dev/full", part);
        // 8 blocks of the shell's size (512 or 1024 bytes): more than the short parts need, less
        // than the program.
        const std::string limit = c.fault == Fault::SizeLimit ? "ulimit -f 8 && " : "";
        const std::string command = limit + "exec '" + zqngenPath() + "' -o '" + out + "' '" + sourceFile(c.definition) +
                                    "' >'" + (dir / "stdout") + "' 2>'" + (dir / "stderr") + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(dir / "stdout"), fileText(dir / "stderr")};
    }
};
}  // namespace

TEST_F(WriteFailures, AFailedPartEndsTheRunWithItsOwnMessagesAndIsListedNowhere) {
    ASSERT_TRUE(std::filesystem::exists("/dev/full"));
    for (const Case& c : kCases) {
        const std::string what = std::string(c.part) + ", " + faultName(c.fault);
        const ZqngenResult result = generate(c);
        const std::string path = dir / "out/" + c.part;
        // Not killed by the file-size signal: the run ends with its return code.
        EXPECT_EQ(result.status, 12) << what << "\n" << result.err;
        EXPECT_NE(result.err.find("0ZQN0064I Run-time library error "), std::string::npos) << what << "\n" << result.err;
        const std::string message = std::string("0ZQN00") + c.message + path;
        EXPECT_NE(result.err.find(message), std::string::npos) << what << "\n" << result.err;
        // One failure, one message naming the part: no second one when the part is closed.
        EXPECT_EQ(result.err.find(path), result.err.rfind(path)) << what << "\n" << result.err;
        EXPECT_EQ(result.err.find("ZQN0003S"), std::string::npos) << what << "\n" << result.err;
        if (c.programFails) {
            EXPECT_EQ(result.err.find("ZQN0005I"), std::string::npos) << what << "\n" << result.err;
        }

        const std::string base = std::string(c.part).substr(0, std::string(c.part).find('.'));
        for (const std::string& line : linesOf(partText(dir / "out/PAYROLL.PCF")))
            EXPECT_NE(line.rfind(std::string(":part name=") + c.part, 0), 0u) << what << ": " << line;
        if (c.prepType != nullptr) {
            const std::string sent = std::string("SEND PART(") + base + ") TYPE(" + c.prepType + ")";
            EXPECT_EQ(partText(dir / "out/PAYROLL.PRP").find(sent), std::string::npos) << what;
        }
    }
}

TEST_F(WriteFailures, TheRunWithoutAFaultListsEveryPart) {
    // The same runs with nothing in the way: the listings the test above looks at exist.
    const std::string out = dir / "out";
    const ZqngenResult result = runZqngen(dir, "-o '" + out + "' '" + sourceFile("examples/batch_application.json") + "'");
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string parts = fileText(out + "/PAYROLL.PCF");
    for (const char* part : {"PAYROLL.CBL", "PAYROLL.JCX", "PAYROLL.JCP", "PAYROLL.PRP"})
        EXPECT_NE(parts.find(std::string(":part name=") + part), std::string::npos) << part << "\n" << parts;
    const std::string sent = fileText(out + "/PAYROLL.PRP");
    for (const char* type : {"QYZSRC", "QYZJCX", "QYZPCF", "QYZJCP"})
        EXPECT_NE(sent.find(std::string("SEND PART(PAYROLL) TYPE(") + type + ")"), std::string::npos) << type << "\n"
                                                                                                      << sent;
}
