// Whole programs with native files: an indexed file that one process adds to and two read, its
// SELECT in the INPUT-OUTPUT SECTION and the frame of its record in working storage; and a used
// KIDX file, where its control data and close sections stand on the transaction monitor and on
// the midrange target.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/appfiles/file_definitions.h"
#include "tests/support/task_run.h"
#include "tests/support/writer_run.h"
#include "tests/support/test_paths.h"

using namespace file_definitions;

namespace {
// The lines from the first that equals `first`, as many as `wanted` has; empty when not found.
Lines linesFrom(const std::vector<std::string>& lines, const std::string& first, const Lines& wanted) {
    const auto start = std::find(lines.begin(), lines.end(), first);
    if (lines.end() - start < static_cast<std::ptrdiff_t>(wanted.size())) return {};
    return Lines(start, start + static_cast<std::ptrdiff_t>(wanted.size()));
}

const std::string kRecords = record("CUSTREC", "INDEXED", "CUSTFILE", item("CUSTKEY", 8) + ", " + item("CUSTDATA", 40),
                                    "CUSTKEY");

Lines program(const std::string& target, const std::string& appType) {
    ApplRunOptions options;
    options.target = target;
    options.controlFields = fileList({{"CUSTFILE", "KIDX"}});
    ApplWriterRun run;
    return run.programLines(members(kRecords, {{"GETCUST", "CUSTREC"}}, appType), options);
}

// Each wanted line found after the one before it; the first one missing, or none.
std::string firstMissingInOrder(const Lines& lines, const Lines& wanted) {
    auto from = lines.begin();
    for (const std::string& line : wanted) {
        from = std::find(from, lines.end(), line);
        if (from == lines.end()) return line;
    }
    return std::string();
}

bool has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
}  // namespace

TEST(NativeFilesProgram, AnIndexedKidxFileOnHXABATCHIsSelectedAndItsRecordFramed) {
    WriterRun run(kInstalledResources);
    const std::string defined =
        members(kIndexedRecords, {{"ADDCUST", "CUSTREC", "ADD"}, {"GETCUST", "CUSTREC"}, {"GETBYNM", "CUSTBYNM"}});
    run.runTasks(R"({"tasks": [{"control": {"targSys": "HXABATCH", "language": "ENU", "genOut": ")" + run.out().path() +
                R"(", "mbrName": "RUN", "commentLvl": "MINIMUM", "reservedWordsFileName": ")" + ZQN_TEST_FIXTURES +
                R"(/ZQNRES.WRD")" + fileList({{"CUSTFILE", "KIDX"}}) +
                R"(, "symbolicParameters": [{"name": "QYZENV", "value": "HXABATCH"}]}},)" +
                R"( {"define": {"members": )" + defined + R"(}}, {"genAppl": "PAYROLL"}]})",
            std::make_unique<NoBuildParts>());
    ASSERT_FALSE(run.severeEnd()) << run.messages().raw();
    const std::vector<std::string> lines = run.partNamed("PAYROLL.CBL");

    const Lines select = Lines{at(8, "INPUT-OUTPUT SECTION."), at(10, "FILE-CONTROL.")} + indexedKidxSelect() +
                         Lines{"", at(8, "DATA DIVISION.")};
    EXPECT_EQ(linesFrom(lines, select.front(), select), select);

    // Both layouts of the file's record are framed, each with its own size.
    for (const char* record : {"CUSTBYNM", "CUSTREC"}) {
        SCOPED_TRACE(record);
        const std::string r = record;
        const Lines head = Lines{at(8, "01  QYZRCD-" + r + "-GP.")} + pic(12, "02  QYZRCD-ID" + std::string(15, ' '), "PIC X(8)") +
                           Lines{at(40, "VALUE \"UXRASGNR\".")} + pic(12, "02  QYZRCD-" + r + "-LL   ", "PIC S9(8) COMP") +
                           Lines{at(40, "VALUE 122.")};
        EXPECT_EQ(linesFrom(lines, head.front(), head), head);
        const auto frame = std::find(lines.begin(), lines.end(), head.front());
        const auto end = std::find(frame, lines.end(), at(12, "02  FILLER" + std::string(18, ' ') + "PIC X(4) VALUE \"*END\"."));
        EXPECT_NE(end, lines.end());
        EXPECT_LT(end, std::find(lines.begin(), lines.end(), at(8, "LINKAGE SECTION.")));
    }
}

TEST(NativeFilesProgram, OnHxatxmrTheFileHasItsBlocksThenItsEndBrowseAndSoftCloseButNoHardClose) {
    const Lines lines = program("HXATXMR", "MAIN");
    EXPECT_EQ(firstMissingInOrder(lines, {at(8, "WORKING-STORAGE SECTION."), at(8, "01  QYZSEG-DEST-VALS."),
                                          at(8, "01  QYZFILE-COMMONS SYNC."), at(10, "02  QYZFILE-CUSTFILE-CONTROL."),
                                          at(8, "QYZENDBR-UNLOCK-CUSTFILE SECTION."),
                                          at(8, "QYZCLOSE-CUSTFILE-SOFT SECTION.")}),
              "");
    EXPECT_FALSE(has(lines, at(8, "QYZCLOSE-CUSTFILE-HARD SECTION.")));
}

TEST(NativeFilesProgram, OnRxmdsTheFileHasALevel01BlockAndTheHardCloseAlone) {
    const Lines lines = program("RXMDS", "MAINBATCH");
    EXPECT_EQ(firstMissingInOrder(lines, {at(8, "WORKING-STORAGE SECTION."), at(10, "01  QYZFILE-CUSTFILE-CONTROL."),
                                          at(8, "QYZCLOSE-CUSTFILE-HARD SECTION.")}),
              "");
    for (const std::string& absent :
         {at(8, "01  QYZSEG-DEST-VALS."), at(8, "01  QYZFILE-COMMONS SYNC."), at(8, "QYZCLOSE-CUSTFILE-SOFT SECTION."),
          at(8, "QYZENDBR-UNLOCK-CUSTFILE SECTION.")})
        EXPECT_FALSE(has(lines, absent)) << absent;
}
