#include "services/files.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "services/condition.h"
#include "services/message_text.h"
#include "tests/support/message_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace {
void writeFile(const std::string& path, const std::string& content) { std::ofstream(path) << content; }

// Writes a part through OutputFile: held by the active group, if any, else under its name.
void writePart(const std::string& path, const std::string& text) {
    OutputFile file;
    file.open(AString(path));
    file << text << std::endl;
    file.close();
}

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

// The names in the folder, sorted: a part's temporary file shows here as a name of its own.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// While it lives, files of this process cannot grow beyond the given size, as on a full device:
// a write past it fails ("File too large") instead of raising the file-size signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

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
    writeFile(dir_ / "PART.cbl", "EARLIER\n");
    OutputFile out;
    out.open(AString(dir_ / "PART.cbl"));
    EXPECT_FALSE(out.failed());
    {
        FileSizeLimit full(4);
        EXPECT_THROW(out << "LINE" << 42 << std::endl, CndSevereError);
    }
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
    // The earlier part stays as it was, and nothing of the failed one is left.
    EXPECT_EQ(fileText(dir_ / "PART.cbl"), "EARLIER\n");
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"PART.cbl"}));

    // Opened again, the file starts without a failure.
    out.open(AString(dir_ / "OTHER.cbl"));
    EXPECT_FALSE(out.failed());
    EXPECT_FALSE(out.failureReported());
}

TEST_F(Files, AWriteThatFailsOnlyWhenTheFileIsClosedIsReported) {
    OutputFile out;
    out.open(AString(dir_ / "SHORT.cbl"));
    out << "SHORT";
    {
        FileSizeLimit full(2);
        EXPECT_THROW(out.close(), CndSevereError);
    }
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(numbersOf(messages_.lines()), (std::vector<std::string>{"64", "61"}));
    // No earlier part: none is left.
    EXPECT_TRUE(namesIn(dir_.path()).empty());
}

TEST_F(Files, APartTakesItsNameOnlyWhenItIsClosed) {
    writeFile(dir_ / "PART.cbl", "EARLIER\n");
    {
        OutputFile out;
        out.open(AString(dir_ / "PART.cbl"));
        out << "NEW" << std::endl;
        EXPECT_EQ(fileText(dir_ / "PART.cbl"), "EARLIER\n");
        out.close();
        EXPECT_EQ(fileText(dir_ / "PART.cbl"), "NEW\n");
    }
    // A part left unfinished leaves the earlier file alone: the run ended at return code 12
    // before its close, or an exception ends its writer.
    {
        OutputFile out;
        out.open(AString(dir_ / "PART.cbl"));
        out << "TORN" << std::endl;
        Condition::returnCode = 12;
    }
    Condition::returnCode = 0;
    try {
        OutputFile out;
        out.open(AString(dir_ / "PART.cbl"));
        out << "TORN" << std::endl;
        throw std::runtime_error("writer failed");
    } catch (const std::runtime_error&) {
    }
    {
        OutputFile out;
        out.open(AString(dir_ / "PART.cbl"));
        out << "TORN" << std::endl;
        out.discard();
    }
    EXPECT_EQ(fileText(dir_ / "PART.cbl"), "NEW\n");
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"PART.cbl"}));
    EXPECT_TRUE(messages_.raw().empty());
}

TEST_F(Files, AFileOpenedInPlaceIsWrittenAsItGrows) {
    OutputFile trace;
    trace.openInPlace(AString(dir_ / "RUN.trc"));
    trace << "FIRST" << std::endl;
    EXPECT_EQ(fileText(dir_ / "RUN.trc"), "FIRST\n");
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"RUN.trc"}));
}

TEST_F(Files, PartsOfAGroupTakeTheirNamesTogether) {
    writeFile(dir_ / "RUN.PCF", "EARLIER\n");
    {
        PartGroup group;
        OutputFile job;
        OutputFile list;
        job.open(AString(dir_ / "RUN.JCX"));
        job << "JOB" << std::endl;
        job.close();
        list.open(AString(dir_ / "RUN.PCF"));
        list << "LIST" << std::endl;
        list.close();
        EXPECT_FALSE(std::filesystem::exists(dir_ / "RUN.JCX"));
        EXPECT_EQ(fileText(dir_ / "RUN.PCF"), "EARLIER\n");
        group.commit();
    }
    EXPECT_EQ(fileText(dir_ / "RUN.JCX"), "JOB\n");
    EXPECT_EQ(fileText(dir_ / "RUN.PCF"), "LIST\n");

    // A group that ends without its commit (a later part failed) writes none of its parts.
    {
        PartGroup group;
        OutputFile job;
        job.open(AString(dir_ / "RUN.JCX"));
        job << "NEWER JOB" << std::endl;
        job.close();
    }
    EXPECT_EQ(fileText(dir_ / "RUN.JCX"), "JOB\n");
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"RUN.JCX", "RUN.PCF"}));
    EXPECT_TRUE(messages_.raw().empty());
}

// What the run says of a group's parts comes once they stand under their names, in the order it
// was given; a group that ends without its commit says none of it. Outside a group it is said at
// once.
TEST_F(Files, AGroupAnnouncesItsPartsOnlyOnceTheyStandUnderTheirNames) {
    std::vector<std::string> said;
    const auto announce = [&](const char* part) {
        return [&said, this, part] {
            said.push_back(std::string(part) + (std::filesystem::exists(dir_ / part) ? " stands" : " missing"));
        };
    };
    const auto write = [&](const char* part) { writePart(dir_ / part, part); };
    {
        PartGroup group;
        write("G.FMW");
        PartGroup::announceWhenCommitted(announce("G.FMW"));
        write("G.CBL");
        PartGroup::announceWhenCommitted(announce("G.CBL"));
        EXPECT_EQ(said, std::vector<std::string>{});
        group.commit();
    }
    EXPECT_EQ(said, (std::vector<std::string>{"G.FMW stands", "G.CBL stands"}));

    said.clear();
    {
        PartGroup group;
        write("H.FMW");
        PartGroup::announceWhenCommitted(announce("H.FMW"));
    }
    EXPECT_EQ(said, std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(dir_ / "H.FMW"));

    write("K.CBL");
    PartGroup::announceWhenCommitted(announce("K.CBL"));
    EXPECT_EQ(said, std::vector<std::string>{"K.CBL stands"});
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"G.CBL", "G.FMW", "K.CBL"}));
}

// A rename of the commit fails (a folder has come in the way of the last part): the group leaves
// none of its parts. The part renamed before it is taken back, so that the earlier file of its
// name stands again as it was; the part of no earlier file is gone; nothing is announced and no
// temporary file stays.
TEST_F(Files, AGroupWhoseCommitFailsLeavesNoneOfItsParts) {
    writeFile(dir_ / "G.FMW", "EARLIER FMW\n");
    bool announced = false;
    {
        PartGroup group;
        for (const char* part : {"G.FMW", "G.CPY", "G.CBL"}) {
            writePart(dir_ / part, std::string("NEWER ") + part);
            PartGroup::announceWhenCommitted([&] { announced = true; });
        }
        std::filesystem::create_directories(dir_ / "G.CBL/inside");
        EXPECT_THROW(group.commit(), CndSevereError);
    }
    EXPECT_FALSE(announced);
    const std::vector<std::string> lines = messages_.lines();
    ASSERT_EQ(numbersOf(lines), (std::vector<std::string>{"64", "61"}));
    EXPECT_NE(lines[1].find(dir_ / "G.CBL"), std::string::npos) << lines[1];
    EXPECT_EQ(fileText(dir_ / "G.FMW"), "EARLIER FMW\n");
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"G.CBL", "G.FMW"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "G.CBL"));

    // The same parts with nothing in the way replace the earlier file and keep no copy of it.
    std::filesystem::remove_all(dir_ / "G.CBL");
    {
        PartGroup group;
        for (const char* part : {"G.FMW", "G.CBL"}) writePart(dir_ / part, std::string("NEWER ") + part);
        group.commit();
    }
    EXPECT_EQ(fileText(dir_ / "G.FMW"), "NEWER G.FMW\n");
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"G.CBL", "G.FMW"}));
}

TEST_F(Files, WhatCannotBeReplacedRefusesThePart) {
    // A folder of the part's name, and a part that may not be written, as an open in place would.
    std::filesystem::create_directory(dir_ / "FOLDER.cbl");
    writeFile(dir_ / "KEPT.cbl", "KEPT\n");
    std::filesystem::permissions(dir_ / "KEPT.cbl", std::filesystem::perms::owner_read);
    const bool ownerBound = access((dir_ / "KEPT.cbl").c_str(), W_OK) != 0;  // not so for root
    for (const char* name : {"FOLDER.cbl", "KEPT.cbl"}) {
        if (std::string(name) == "KEPT.cbl" && !ownerBound) continue;
        const std::size_t before = messages_.lines().size();
        OutputFile out;
        EXPECT_THROW(out.open(AString(dir_ / name)), CndSevereError) << name;
        const auto all = messages_.lines();
        const std::vector<std::string> lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        ASSERT_EQ(numbersOf(lines), (std::vector<std::string>{"64", "58"})) << name;
        EXPECT_NE(lines[1].find(dir_ / name), std::string::npos) << name;
    }
    EXPECT_EQ(fileText(dir_ / "KEPT.cbl"), "KEPT\n");
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"FOLDER.cbl", "KEPT.cbl"}));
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
