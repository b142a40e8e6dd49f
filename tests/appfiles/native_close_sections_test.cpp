// The close sections of native files: which files have which sections by target and file kind,
// the soft close that gives up a program's share, the hard close by file kind, and the end of a
// browse and release of a held record for files with TXMR I/O.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appfiles/txmr_commands.h"
#include "driver/tasks.h"
#include "model/records.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
const ApplWriterRun::Writer kCloseSections = [](Task_GenAppl& task) { task.genNative_Close(); };

std::string custRecord(const std::string& recordType) {
    // A relative record's reads go by its relative key item.
    if (recordType != "INDEXED")
        return record("CUSTREC", recordType, "CUSTFILE", item("CUSTDATA", 48), recordType == "RELATIVE" ? "CUSTDATA" : "");
    return record("CUSTREC", "INDEXED", "CUSTFILE", item("CUSTKEY", 8) + ", " + item("CUSTDATA", 40), "CUSTKEY");
}

std::string appTypeOn(const std::string& target) {
    return target == "HXATXMR" || target == "DKWTXMR" || target == "HXBTXMR" ? "MAIN" : "MAINBATCH";
}

ApplRunOptions on(const std::string& target, const std::vector<FileEntry>& files) {
    ApplRunOptions options;
    options.target = target;
    options.controlFields = fileList(files);
    return options;
}

class NativeCloseSections : public ::testing::Test {
protected:
    Lines written(const std::string& target, const std::string& recordType, const std::string& kind) {
        return run_.lines(members(custRecord(recordType), {{"GETCUST", "CUSTREC"}}, appTypeOn(target)), kCloseSections,
                          on(target, {{"CUSTFILE", kind}}));
    }
    // What the command builder writes for the end of a browse and the release of a record of
    // CUSTREC, leaving at the section's exit on an error.
    Lines switches(const std::string& target, const std::string& recordType) {
        return run_.lines(members(custRecord(recordType), {{"GETCUST", "CUSTREC"}}, appTypeOn(target)),
                          [](Task_GenAppl&) {
                              const Gex_Record* record = Gex_Record::find("CUSTREC");
                              ASSERT_NE(record, nullptr);
                              genEndbrSwitch(*record, "QYZENDBR-UNLOCK-CUSTFILE-X");
                              genLockSwitch(*record, "QYZENDBR-UNLOCK-CUSTFILE-X");
                          },
                          on(target, {{"CUSTFILE", "KIDX"}}));
    }
    ApplWriterRun run_;
};

Lines head(const std::string& comment, const std::string& section) {
    return {separator(), "      * " + comment + " of file CUSTFILE", separator(), at(8, section + " SECTION.")};
}
Lines tail(const std::string& section) { return {at(8, section + "-X."), verb("EXIT."), ""}; }

const std::string X = "QYZFILEX-CUSTFILE";

// The soft close; the last user of a TXMR file resets the XCB, of any other file closes it hard.
Lines softClose(bool txmrIo) {
    Lines lines = head("Soft close", "QYZCLOSE-CUSTFILE-SOFT");
    if (txmrIo) lines.push_back(verb("PERFORM QYZENDBR-UNLOCK-CUSTFILE"));
    lines = lines + Lines{verb("IF NOT QYZFILE-CUSTFILE-CLOSED"), clause("SET QYZFILE-CUSTFILE-CLOSED TO TRUE"),
                          clause("IF " + X + "-OPEN-ID ="), at(16, "QYZFILE-CUSTFILE-OPEN-ID"),
                          at(16, "IF " + X + "-USE-COUNT > +1"), at(18, "COMPUTE " + X + "-USE-COUNT"),
                          at(24, "= " + X + "-USE-COUNT - 1"), at(16, "ELSE")};
    if (txmrIo)
        lines = lines + Lines{at(18, "COMPUTE " + X + "-OPEN-ID"), at(24, "= " + X + "-OPEN-ID + 1"),
                              at(18, "SET " + X + "-CLOSED TO TRUE"), at(18, "MOVE ZEROES TO " + X + "-USE-COUNT")};
    else
        lines = lines + Lines{at(18, "PERFORM QYZCLOSE-CUSTFILE-HARD"),
                              at(18, "IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE"),
                              at(20, "GO TO QYZTERMINATE"), at(18, "END-IF")};
    return lines + Lines{at(16, "END-IF"), clause("END-IF"), verb("END-IF.")} + tail("QYZCLOSE-CUSTFILE-SOFT");
}

// The XCB's part of a hard close outside the midrange target.
const Lines kXcbReset = {verb("COMPUTE " + X + "-OPEN-ID"), at(18, "= " + X + "-OPEN-ID + 1"),
                         verb("MOVE ZEROES TO " + X + "-USE-COUNT"), verb("SET " + X + "-REQ-CLOSE TO TRUE")};
const Lines kClosedMarks = {verb("SET QYZFILE-CUSTFILE-CLOSED TO TRUE"), verb("SET " + X + "-CLOSED TO TRUE.")};

// The hard close of a file with COBOL I/O outside the midrange target.
Lines cobolHardClose() {
    return head("Hard close", "QYZCLOSE-CUSTFILE-HARD") + kXcbReset +
           Lines{verb("IF " + X + "-OPEN"), clause("CLOSE QYZFILE-CUSTFILE"), verb("ELSE"),
                 clause("MOVE ZEROES TO " + X + "-RC"), verb("END-IF"), verb("IF " + X + "-RC = ZEROES"),
                 clause("MOVE ZEROES TO QYZSTA-CUSTFILE-RC"), clause("MOVE ZEROES TO QYZRT8"), verb("ELSE"),
                 clause("MOVE QYZRTS-FILE TO QYZRTS-SVCS-NUM"),
                 clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(36, "QYZRTS-REQUEST-BLOCK"),
                 at(36, X + "-CONTROL"), at(36, "QYZFILE-CUSTFILE-CONTROL"), verb("END-IF")} +
           kClosedMarks + tail("QYZCLOSE-CUSTFILE-HARD");
}

// The hard close of a file served by the run-time services, by their close service.
Lines runTimeServiceHardClose(const std::string& service) {
    return head("Hard close", "QYZCLOSE-CUSTFILE-HARD") + kXcbReset +
           Lines{verb("MOVE " + service + " TO QYZRTS-SVCS-NUM"),
                 verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(34, "QYZRTS-REQUEST-BLOCK"),
                 at(34, "QYZFILE-CUSTFILE-CONTROL"), at(34, "QYZDUMMY-ARGUMENT")} +
           kClosedMarks + tail("QYZCLOSE-CUSTFILE-HARD");
}
}  // namespace

TEST_F(NativeCloseSections, SectionsFollowTheFileKindAndTheTarget) {
    struct Case {
        const char* target;
        const char* kind;
        const char* organisation;
        Lines wanted;
    };
    const Case cases[] = {
        // a static COBOL-I/O file: the last user's soft close performs the hard close
        {"HXABATCH", "KIDX", "INDEXED", softClose(false) + cobolHardClose()},
        {"ZVBATCH", "BSEQ", "SERIAL", softClose(false) + cobolHardClose()},
        // dynamically allocated, but not with TXMR I/O: no end of browse
        {"HXABATCH", "KIDX-DYNAMIC", "RELATIVE", softClose(false) + cobolHardClose()},
        {"HXABATCH", "KIDX-RTS", "INDEXED", softClose(false) + runTimeServiceHardClose("QYZRTS-KIDX-CLOSE")},
        // a spool file becomes a serial file of the run-time services on HXBBATCH
        {"HXBBATCH", "SPOOL", "SERIAL", softClose(false) + runTimeServiceHardClose("QYZRTS-FILE-CLOSE")},
        {"HXBBATCH", "SERIAL-RTS", "SERIAL", softClose(false) + runTimeServiceHardClose("QYZRTS-FILE-CLOSE")},
        // the monitor's queues are closed by the queue sections
        {"HXATXMR", "TDQUEUE", "SERIAL", {}},
        {"DKWTXMR", "TSMAIN", "RELATIVE", {}},
        {"HXBTXMR", "SPOOL", "SERIAL", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.kind + " " + c.organisation);
        EXPECT_EQ(written(c.target, c.organisation, c.kind), c.wanted);
    }
}

TEST_F(NativeCloseSections, OnRxmdsAFileHasTheHardCloseAloneOnItsOwnControlBlock) {
    const std::string p = "QYZFILE-CUSTFILE";
    const Lines cobol = head("Hard close", "QYZCLOSE-CUSTFILE-HARD") +
                        Lines{verb("SET " + p + "-REQ-CLOSE TO TRUE"), verb("IF " + p + "-OPEN"),
                              clause("CLOSE QYZFILE-CUSTFILE"), verb("ELSE"), clause("MOVE ZEROES TO " + p + "-RC"),
                              verb("END-IF"), verb("IF " + p + "-RC = ZEROES"),
                              clause("MOVE ZEROES TO QYZSTA-CUSTFILE-RC"), clause("MOVE ZEROES TO QYZRT8"),
                              verb("ELSE"), clause("MOVE QYZRTS-FILE TO QYZRTS-SVCS-NUM"),
                              clause("CALL \"JXVRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(36, "QYZRTS-REQUEST-BLOCK"),
                              at(36, "QYZFILE-CUSTFILE-CONTROL"), verb("END-IF"),
                              verb("SET QYZFILE-CUSTFILE-CLOSED TO TRUE.")} +
                        tail("QYZCLOSE-CUSTFILE-HARD");
    EXPECT_EQ(written("RXMDS", "INDEXED", "KIDX"), cobol);
    EXPECT_EQ(written("RXMDS", "SERIAL", "BSEQ"), cobol);
    const Lines services = head("Hard close", "QYZCLOSE-CUSTFILE-HARD") +
                           Lines{verb("SET " + p + "-REQ-CLOSE TO TRUE"),
                                 verb("MOVE QYZRTS-KIDX-CLOSE TO QYZRTS-SVCS-NUM"),
                                 verb("CALL \"JXVRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(34, "QYZRTS-REQUEST-BLOCK"),
                                 at(34, "QYZFILE-CUSTFILE-CONTROL"), at(34, "QYZDUMMY-ARGUMENT"),
                                 verb("SET QYZFILE-CUSTFILE-CLOSED TO TRUE.")} +
                           tail("QYZCLOSE-CUSTFILE-HARD");
    EXPECT_EQ(written("RXMDS", "INDEXED", "KIDX-RTS"), services);
}

TEST_F(NativeCloseSections, AKidxFileOnTheMonitorEndsItsBrowseAndReleasesItsRecordAndHasNoHardClose) {
    struct Case {
        const char* target;
        const char* organisation;
    };
    for (const Case& c : {Case{"HXATXMR", "INDEXED"}, Case{"DKWTXMR", "RELATIVE"}, Case{"HXBTXMR", "SERIAL"}}) {
        SCOPED_TRACE(std::string(c.target) + " " + c.organisation);
        const Lines commands = switches(c.target, c.organisation);
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.front(), verb("IF " + X + "-ENDBR-ON"));
        // Only an indexed file has a scan switch to turn off.
        const Lines scanSwitch = std::string(c.organisation) == "INDEXED"
                                     ? Lines{verb("SET QYZFILE-CUSTFILE-SCAN-SW-OFF TO TRUE")}
                                     : Lines{};
        const Lines endBrowse = head("End browse and unlock", "QYZENDBR-UNLOCK-CUSTFILE") + commands + scanSwitch +
                                Lines{verb("CONTINUE.")} + tail("QYZENDBR-UNLOCK-CUSTFILE");
        EXPECT_EQ(written(c.target, c.organisation, "KIDX"), endBrowse + softClose(true));
    }
}

TEST_F(NativeCloseSections, OnlyUsedFilesHaveSectionsInListOrder) {
    // LOGFILE is read, IDLEFILE is not; CUSTFILE comes after both in the file list.
    const std::string records = record("LOGREC", "SERIAL", "LOGFILE", item("LOGLINE", 80)) + ", " +
                                record("IDLEREC", "SERIAL", "IDLEFILE", item("IDLELINE", 80)) + ", " +
                                custRecord("INDEXED");
    const Lines lines =
        run_.lines(members(records, {{"GETCUST", "CUSTREC"}, {"GETLOG", "LOGREC"}}), kCloseSections,
                   on("HXABATCH", {{"LOGFILE", "BSEQ"}, {"IDLEFILE", "BSEQ"}, {"CUSTFILE", "KIDX"}}));
    Lines sections;
    for (const std::string& line : lines)
        if (line.find(" SECTION.") != std::string::npos) sections.push_back(line);
    EXPECT_EQ(sections, (Lines{at(8, "QYZCLOSE-LOGFILE-SOFT SECTION."), at(8, "QYZCLOSE-LOGFILE-HARD SECTION."),
                               at(8, "QYZCLOSE-CUSTFILE-SOFT SECTION."), at(8, "QYZCLOSE-CUSTFILE-HARD SECTION.")}));
}
