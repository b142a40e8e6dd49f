#include "services/files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "services/condition.h"
#include "services/message_text.h"
#include "tests/support/message_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace {
void writeFile(const std::string& path, const std::string& content) { std::ofstream(path) << content; }

// Message numbers of the lines written, with the catalogue missing ("0WNQ.CG.000.e <n>, ...").
std::vector<std::string> numbersOf(const std::vector<std::string>& lines) {
    std::vector<std::string> numbers;
    for (const std::string& line : lines) numbers.push_back(line.substr(14, line.find(',') - 14));
    return numbers;
}

// Closes this process's descriptor of the file behind the stream's back, so that the stream's
// own close fails.
bool closeDescriptorOf(const std::string& path) {
    const std::filesystem::path wanted = std::filesystem::canonical(path);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == wanted)
            return ::close(std::stoi(entry.path().filename().string())) == 0;
    }
    return false;
}

class Files : public ::testing::Test {
protected:
    void SetUp() override { setMessageModuleName("NOSUCHMODULE"); }
    void TearDown() override { setMessageModuleName(""); }
    TempDir dir_;
    MessageCapture messages_;
};
}  // namespace

TEST_F(Files, OutputCreatesMissingDirectoriesAndReplacesFiles) {
    std::string path = dir_ / "a/b/PART.cbl";
    {
        OutputFile out;
        out.open(path);
        out << "LINE " << 42 << ' ' << AString("X") << std::endl;
    }
    EXPECT_EQ(fileText(path), "LINE 42 X\n");
    {
        OutputFile out;
        out.open(path);
        out << "NEW";
    }
    EXPECT_EQ(fileText(path), "NEW");
    EXPECT_TRUE(messages_.raw().empty());
}

TEST_F(Files, OutputThatCannotBeOpenedIsSevere) {
    writeFile(dir_ / "plain", "x");
    OutputFile out;
    EXPECT_THROW(out.open(AString(dir_ / "plain/sub/PART.cbl")), CndSevereError);
    auto lines = messages_.lines();
    EXPECT_EQ(numbersOf(lines), (std::vector<std::string>{"64", "58"}));
    EXPECT_NE(lines[1].find(dir_ / "plain/sub/PART.cbl"), std::string::npos);
    EXPECT_EQ(Condition::returnCode, 12);
}

TEST_F(Files, AFailedWriteIsReportedOnceAndWhatFollowsIsDropped) {
    ASSERT_TRUE(std::filesystem::exists("/dev/full"));
    std::filesystem::create_symlink("/dev/full", dir_ / "PART.cbl");
    OutputFile out;
    out.open(AString(dir_ / "PART.cbl"));
    EXPECT_FALSE(out.failed());
    EXPECT_THROW(out << "LINE" << std::endl, CndSevereError);
    EXPECT_TRUE(out.failed());
    EXPECT_TRUE(out.failureReported());
    // The trailer of a part and its close fail for the same cause: nothing more is reported.
    out << "TRAILER" << std::endl;
    out.write("X", 1);
    out.close();
    EXPECT_TRUE(out.failed());
    const auto lines = messages_.lines();
    EXPECT_EQ(numbersOf(lines), (std::vector<std::string>{"64", "60"}));
    EXPECT_NE(lines[1].find(dir_ / "PART.cbl"), std::string::npos);

    // Opened again, the file starts without a failure.
    out.open(AString(dir_ / "OTHER.cbl"));
    EXPECT_FALSE(out.failed());
    EXPECT_FALSE(out.failureReported());
}

TEST_F(Files, AWriteThatFailsOnlyWhenTheFileIsClosedIsReported) {
    std::filesystem::create_symlink("/dev/full", dir_ / "SHORT.cbl");
    OutputFile out;
    out.open(AString(dir_ / "SHORT.cbl"));
    out << "SHORT";
    EXPECT_THROW(out.close(), CndSevereError);
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(numbersOf(messages_.lines()), (std::vector<std::string>{"64", "61"}));
}

TEST_F(Files, InputReadsAndReportsMissingFiles) {
    writeFile(dir_ / "short.txt", "first\r\nsecond\n");
    InputFile in(AString(dir_ / "short.txt"));
    AString text;
    in.doRead(text);
    EXPECT_EQ(text, "first\r\nsecond\n");

    InputFile lines(AString(dir_ / "short.txt"));
    AString line;
    ASSERT_TRUE(lines.readLine(line));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(lines.readLine(line));
    EXPECT_EQ(line, "second");
    EXPECT_FALSE(lines.readLine(line));

    EXPECT_THROW(InputFile(AString(dir_ / "missing.txt")), CndSevereError);
    EXPECT_EQ(numbersOf(messages_.lines()), (std::vector<std::string>{"64", "2"}));
}

TEST_F(Files, ClosingAnInputFileIsChecked) {
    writeFile(dir_ / "words.txt", "one\n");
    {
        InputFile in(AString(dir_ / "words.txt"));
        AString line;
        while (in.readLine(line)) {
        }
        in.close();  // reading to the end is no failure of the close
        in.close();  // nor is closing a closed file
    }
    EXPECT_TRUE(messages_.raw().empty());

    InputFile in(AString(dir_ / "words.txt"));
    ASSERT_TRUE(closeDescriptorOf(dir_ / "words.txt"));
    EXPECT_THROW(in.close(), CndSevereError);
    auto lines = messages_.lines();
    EXPECT_EQ(numbersOf(lines), (std::vector<std::string>{"64", "61"}));
    EXPECT_NE(lines[1].find(dir_ / "words.txt"), std::string::npos);
}

TEST_F(Files, AFailedCloseWhileAnInputFileGoesIsReported) {
    writeFile(dir_ / "words.txt", "one\n");
    {
        InputFile in(AString(dir_ / "words.txt"));
        ASSERT_TRUE(closeDescriptorOf(dir_ / "words.txt"));
    }
    EXPECT_EQ(numbersOf(messages_.lines()), (std::vector<std::string>{"64", "61"}));
}

TEST_F(Files, FindFileInDirectoryThenAlongDpath) {
    std::string inPath = dir_ / "dpath";
    std::filesystem::create_directories(inPath);
    writeFile(inPath + "/ZQNRES.WRD", "x");
    writeFile(dir_ / "HERE.TPL", "x");
    setenv("DPATH", ((dir_ / "nothing") + ":" + inPath).c_str(), 1);

    AString path;
    EXPECT_TRUE(findFile("HERE.TPL", AString(dir_.path()), path));
    EXPECT_EQ(path, AString(dir_ / "HERE.TPL"));
    EXPECT_TRUE(findFile("HERE.TPL", AString(dir_.path() + "/"), path));  // no second '/'
    EXPECT_EQ(path, AString(dir_ / "HERE.TPL"));
    EXPECT_TRUE(findFile("ZQNRES.WRD", AString(dir_.path()), path));
    EXPECT_EQ(path, AString(inPath + "/ZQNRES.WRD"));
    EXPECT_TRUE(findFile(AString(dir_ / "HERE.TPL"), "ignored", path));  // a full path as it stands
    EXPECT_TRUE(messages_.raw().empty());

    EXPECT_FALSE(findFileNoCnd("NOWHERE.TPL", AString(dir_.path()), path));
    EXPECT_EQ(path, "");
    // A name with a folder part is not searched along DPATH.
    EXPECT_FALSE(findFileNoCnd("dpath2/ZQNRES.WRD", AString(dir_.path()), path));
    EXPECT_TRUE(messages_.raw().empty());

    EXPECT_THROW(findFile("NOWHERE.TPL", AString(dir_.path()), path), CndSevereError);
    auto lines = messages_.lines();
    EXPECT_EQ(numbersOf(lines), (std::vector<std::string>{"64", "2"}));
    EXPECT_NE(lines[1].find("NOWHERE.TPL"), std::string::npos);
    unsetenv("DPATH");
}

TEST_F(Files, MakeDirectoryCreatesTheParentFirst) {
    std::string deep = dir_ / "x/y";
    EXPECT_TRUE(makeDirectory(AString(deep)));  // creates x only
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "x"));
    EXPECT_FALSE(std::filesystem::exists(deep));
    EXPECT_TRUE(makeDirectory(AString(deep)));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
}
