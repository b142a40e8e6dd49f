// The file information blocks: one per dynamically allocated file, used or not, with the
// target's binary usage word for the open identifier.
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
const ApplWriterRun::Writer kAllFibs = [](Task_GenAppl& task) { task.genAllFIBs(); };

// The block of file f, typed from the documented layout.
Lines fib(const std::string& f, const std::string& comp) {
    const std::string p = "QYZFILEI-" + f;
    return Lines{separator(), "      * File information block of file " + f, separator(),
                 at(8, "01  " + p + "-CONTROL SYNC.")} +
           pic(12, "03  QYZFIB-ID", "PIC X(8).") + pic(12, "03  " + p + "-PROGRAM ", "PIC X(8).") +
           pic(12, "03  " + p + "-OPEN-STATUS ", "PIC X(2).") + pic(14, "88  " + p + "-OPEN ", "VALUES ARE") +
           Lines{at(40, "\"I\" \"IO\" \"O\" \"EX\".")} + pic(14, "88  " + p + "-INPUT ", "VALUE \"I\".") +
           pic(14, "88  " + p + "-I-O   ", "VALUE \"IO\".") + pic(14, "88  " + p + "-OUTPUT ", "VALUE \"O\".") +
           pic(14, "88  " + p + "-EXTEND ", "VALUE \"EX\".") + pic(14, "88  " + p + "-CLOSED ", "VALUE \"C\".") +
           Lines{verb("03  " + p + "-OPEN-ID"), at(40, "PIC S9(9) " + comp + "."), verb("03  " + p + "-XCB-PTR"),
                 at(40, "USAGE IS POINTER."), verb("03  " + p + "-FIB-PTR"), at(40, "USAGE IS POINTER.")} +
           pic(12, "03  FILLER", "PIC X(10).");
}

// A KIDX file that a process reads and a dynamically allocated KIDX file that no process uses.
const std::string kRecords =
    R"({"record": {"name": "CUSTREC", "recordType": "INDEXED", "fileName": "CUSTFILE", "keyItemName": "CUSTKEY", )"
    R"("items": [)" + item("CUSTKEY", 8) + ", " + item("CUSTDATA", 40) + R"(]}})";
const std::string kMembers = members(kRecords, {{"GETCUST", "CUSTREC"}});

class FileInformationBlocks : public ::testing::Test {
protected:
    Lines written(const std::string& files, const std::string& target) {
        ApplRunOptions options;
        options.target = target;
        options.controlFields = files;
        return run_.lines(kMembers, kAllFibs, options);
    }
    ApplWriterRun run_;
};
}  // namespace

TEST_F(FileInformationBlocks, AKidxFileHasABlockOnlyOnTheTransactionMonitorTargets) {
    struct Case {
        const char* target;
        Lines wanted;
    };
    const Case cases[] = {
        {"HXATXMR", fib("CUSTFILE", "COMP")},
        {"HXBTXMR", fib("CUSTFILE", "COMP")},
        {"DKWTXMR", fib("CUSTFILE", "COMP-5")},
        {"HXABATCH", {}},
        {"HXBBATCH", {}},
        {"ZVBATCH", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(written(fileList({{"CUSTFILE", "KIDX"}}), c.target), c.wanted);
    }
}

TEST_F(FileInformationBlocks, EveryDynamicallyAllocatedFileHasOneUsedOrNotInListOrder) {
    // Only the first of these files is used; the serial file takes COBOL I/O and has no block.
    const std::string files = fileList({{"CUSTFILE", "KIDX-DYNAMIC"}, {"LOGFILE", "BSEQ"}, {"SPOOL1", "SPOOL"},
                                        {"TEMPQ", "TSMAIN"}, {"OLDFILE", "KIDX-RTS"}});
    EXPECT_EQ(written(files, "HXABATCH"),
              fib("CUSTFILE", "COMP") + fib("SPOOL1", "COMP") + fib("TEMPQ", "COMP") + fib("OLDFILE", "COMP"));
}

TEST_F(FileInformationBlocks, WithoutDynamicallyAllocatedFilesNothingIsWritten) {
    EXPECT_TRUE(written(fileList({{"CUSTFILE", "KIDX"}, {"LOGFILE", "BSEQ"}}), "HXABATCH").empty());
}
