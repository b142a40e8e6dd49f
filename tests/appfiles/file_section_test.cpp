// The FILE SECTION: which files get an FD, the record size and format lines by file and target,
// and the record buffer laid out by the keys of an indexed file.
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appfiles/file_definitions.h"
#include "workbench/reader/definition_error.h"

using namespace file_definitions;

namespace {
const ApplWriterRun::Writer kFileSection = [](Task_GenAppl& task) { task.genFileSection(); };

// Two processes are needed: GETCUST uses the record that names the primary key and GETBYNM the one
// that names the alternate key. The initializer reads kIndexedRecords, an inline variable defined
// earlier in this translation unit, so that one is built first.
const std::string kIndexed = members(kIndexedRecords, {{"GETCUST", "CUSTREC"}, {"GETBYNM", "CUSTBYNM"}});

std::string kidxFile(const std::string& name) { return fileList({{name, "KIDX"}}); }

// googletest builds a new fixture for each TEST_F, so run_ starts fresh per test, but the loops
// inside one test send several definitions through the same run_.
class FileSection : public ::testing::Test {
protected:
    // The files argument is spliced in as further Control fields, so it must start with ", " as
    // the result of fileList does; an empty string leaves the Control record without a file list.
    // The target defaults to a batch target, where a KIDX file gets an FD.
    Lines written(const std::string& defined, const std::string& files, const std::string& target = "HXABATCH") {
        ApplRunOptions options;
        options.target = target;
        options.controlFields = files;
        return run_.lines(defined, kFileSection, options);
    }
    // Runs the writer where a severe condition is expected; the messages of the run.
    std::string severeMessages(const std::string& defined, const std::string& files) {
        // No target is set here, so these runs take the default of ApplRunOptions and not the
        // HXABATCH default of written.
        ApplRunOptions options;
        options.controlFields = files;
        return run_.severeMessages(defined, kFileSection, options);
    }
    ApplWriterRun run_;
};
}  // namespace

// The items add up to 8 + 12 + 10 + 70 = 100 bytes. The primary key at offset 0 leaves 100 - 8 =
// 92 bytes of filler behind it. The alternate key at offset 20 needs 20 bytes before it and 100 -
// 20 - 10 = 70 after it, so both views cover the full record.
TEST_F(FileSection, AnIndexedFileHasANamedFieldForEachKeyAtItsOffset) {
    const Lines wanted = Lines{at(8, "FILE SECTION."), at(8, "FD  QYZFILE-CUSTFILE EXTERNAL"),
                               verb("RECORD CONTAINS 100 CHARACTERS"), verb("DATA RECORD IS QYZBUF-CUSTFILE."),
                               at(8, "01  QYZBUF-CUSTFILE."), verb("02  QYZBUF-CUSTFILE-AREA."),
                               // the primary key's view
                               clause("05  QYZBUF-CUSTFILE-KEYG."), at(16, "10  QYZBUF-CUSTFILE-KEY"),
                               at(40, "PIC S9(8)"), at(40, "USAGE DISPLAY.")} +
                         pic(14, "05  FILLER  ", "PIC X(92).") +
                         // the alternate key's view of the same storage
                         Lines{verb("02  FILLER REDEFINES QYZBUF-CUSTFILE-AREA.")} +
                         pic(14, "05  FILLER   ", "PIC X(20).") +
                         Lines{clause("05  QYZBUF-CUSTFILE-ALT1G."), at(16, "10  QYZBUF-CUSTFILE-ALT1"),
                               at(40, "PIC X(10)"), at(40, "USAGE DISPLAY.")} +
                         pic(14, "05  FILLER  ", "PIC X(70).");
    EXPECT_EQ(written(kIndexed, kidxFile("CUSTFILE")), wanted);
}

// The key starts at offset 92 and is 8 bytes long, so 100 - 92 - 8 = 0 bytes remain. A PICTURE of
// length zero is not valid COBOL, so the filler has to be left out and not written with a zero.
TEST_F(FileSection, AKeyThatEndsTheRecordHasNoFillerAfterIt) {
    const std::string records =
        R"({"record": {"name": "ACCTREC", "recordType": "INDEXED", "fileName": "ACCTFILE", "keyItemName": "ACCTKEY", )"
        R"("items": [)" + item("ACCTDATA", 92) + ", " + item("ACCTKEY", 8) + R"(]}})";
    const Lines wanted = Lines{at(8, "FILE SECTION."), at(8, "FD  QYZFILE-ACCTFILE EXTERNAL"),
                               verb("RECORD CONTAINS 100 CHARACTERS"), verb("DATA RECORD IS QYZBUF-ACCTFILE."),
                               at(8, "01  QYZBUF-ACCTFILE."), verb("02  QYZBUF-ACCTFILE-AREA.")} +
                         pic(14, "05  FILLER   ", "PIC X(92).") +
                         Lines{clause("05  QYZBUF-ACCTFILE-KEYG."), at(16, "10  QYZBUF-ACCTFILE-KEY"),
                               at(40, "PIC X(8)"), at(40, "USAGE DISPLAY.")};
    EXPECT_EQ(written(members(records, {{"GETACCT", "ACCTREC"}}), kidxFile("ACCTFILE")), wanted);
}

TEST_F(FileSection, RecordSizeAndFormatFollowTheFileAndTheTarget) {
    // A serial file with a fixed header record of 30 bytes and a line record of a 2-digit count
    // and up to five 10-byte lines: from 2 to 52 bytes.
    const std::string variable =
        R"({"record": {"name": "SERHDR", "recordType": "SERIAL", "fileName": "SERFILE", "items": [)" + item("HDRTEXT", 30) +
        R"(]}}, {"record": {"name": "SERLINE", "recordType": "SERIAL", "fileName": "SERFILE", "numOccursItemName": "LINECNT", )"
        R"("items": [)" + item("LINECNT", 2, "NUM") + ", " + item("LINETEXT", 10, "CHA", R"(, "occurs": 5)") + R"(]}})";
    // Both records are read, so both count towards the size: the minimum is the smaller of 30 and
    // 2 + 0 * 10 = 2, the maximum the larger of 30 and 2 + 5 * 10 = 52.
    const std::string varMembers = members(variable, {{"GETHDR", "SERHDR"}, {"GETLINE", "SERLINE"}});
    const std::string fixed =
        R"({"record": {"name": "SERHDR", "recordType": "SERIAL", "fileName": "SERFILE", "items": [)" + item("HDRTEXT", 30) +
        R"(]}})";
    const std::string fixedMembers = members(fixed, {{"GETHDR", "SERHDR"}});
    const std::string relative =
        R"({"record": {"name": "RELREC", "recordType": "RELATIVE", "fileName": "SERFILE", "items": [)" + item("RELTEXT", 40) +
        R"(]}})";
    const std::string relativeMembers = members(relative, {{"GETREL", "RELREC"}});

    const Lines varying = {verb("RECORD IS VARYING IN SIZE"), clause("FROM 2 TO 52"),
                           clause("DEPENDING ON QYZFILEX-SERFILE-LL")};
    const Lines dataRecord = {verb("DATA RECORD IS QYZBUF-SERFILE.")};
    struct Case {
        const char* label;
        const char* target;
        std::string defined;
        const char* kind;
        Lines wanted;
    };
    // The serial cases differ in three places: RXMDS has no EXTERNAL and no RECORDING MODE,
    // HXBBATCH blocks by 1 where the other two targets use 0, and the mode is V or F by whether
    // the size varies. A varying record still gets a buffer of the maximum size, 52 bytes.
    const Case cases[] = {
        {"variable BSEQ on HXABATCH", "HXABATCH", varMembers, "BSEQ",
         Lines{at(8, "FD  QYZFILE-SERFILE EXTERNAL")} + varying +
             Lines{verb("RECORDING MODE V"), verb("BLOCK CONTAINS 0 RECORDS")} + dataRecord +
             pic(8, "01  QYZBUF-SERFILE ", "PIC X(52).")},
        {"variable BSEQ on HXBBATCH", "HXBBATCH", varMembers, "BSEQ",
         Lines{at(8, "FD  QYZFILE-SERFILE EXTERNAL")} + varying +
             Lines{verb("RECORDING MODE V"), verb("BLOCK CONTAINS 1 RECORDS")} + dataRecord +
             pic(8, "01  QYZBUF-SERFILE ", "PIC X(52).")},
        {"variable BSEQ on RXMDS", "RXMDS", varMembers, "BSEQ",
         Lines{at(8, "FD  QYZFILE-SERFILE")} + varying + Lines{verb("BLOCK CONTAINS 0 RECORDS")} + dataRecord +
             pic(8, "01  QYZBUF-SERFILE ", "PIC X(52).")},
        {"fixed BSEQ on HXABATCH", "HXABATCH", fixedMembers, "BSEQ",
         Lines{at(8, "FD  QYZFILE-SERFILE EXTERNAL"), verb("RECORD CONTAINS 30 CHARACTERS"), verb("RECORDING MODE F"),
               verb("BLOCK CONTAINS 0 RECORDS")} +
             dataRecord + pic(8, "01  QYZBUF-SERFILE ", "PIC X(30).")},
        // Only a serial file of the BSEQ kind gets the recording mode and blocking.
        {"relative KIDX on HXABATCH", "HXABATCH", relativeMembers, "KIDX",
         Lines{at(8, "FD  QYZFILE-SERFILE EXTERNAL"), verb("RECORD CONTAINS 40 CHARACTERS")} + dataRecord +
             pic(8, "01  QYZBUF-SERFILE ", "PIC X(40).")},
        {"relative dynamically allocated KIDX on HXABATCH", "HXABATCH", relativeMembers, "KIDX-DYNAMIC",
         Lines{at(8, "FD  QYZFILE-SERFILE EXTERNAL"), verb("RECORD CONTAINS 40 CHARACTERS")} + dataRecord +
             pic(8, "01  QYZBUF-SERFILE ", "PIC X(40).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(written(c.defined, fileList({{"SERFILE", c.kind}}), c.target),
                  Lines{at(8, "FILE SECTION.")} + c.wanted);
    }
}

TEST_F(FileSection, AKidxFileTakesCobolIoOnlyOffTheTransactionMonitorTargets) {
    for (const char* target : {"HXATXMR", "DKWTXMR", "HXBTXMR"}) {
        SCOPED_TRACE(target);
        EXPECT_TRUE(written(kIndexed, kidxFile("CUSTFILE"), target).empty());
    }
    for (const char* target : {"HXABATCH", "HXBBATCH", "ZVBATCH"}) {
        SCOPED_TRACE(target);
        const Lines lines = written(kIndexed, kidxFile("CUSTFILE"), target);
        // lines[0] is the header and lines[1] the FD, so two lines must exist before the index is
        // used. A failed ASSERT_GE leaves the whole test, and the remaining targets are not run.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], at(8, "FD  QYZFILE-CUSTFILE EXTERNAL"));
    }
}

TEST_F(FileSection, WithoutAQualifyingFileThereIsNoHeader) {
    const std::string serial =
        R"({"record": {"name": "PRTREC", "recordType": "SERIAL", "fileName": "QYZPRINT", "items": [)" + item("PRTLINE", 133) +
        R"(]}}, {"record": {"name": "OUTREC", "recordType": "SERIAL", "fileName": "OUTFILE", "items": [)" +
        item("OUTLINE", 80) + R"(]}})";
    // Despite its name this is a member list: the one process uses OUTREC, and the cases vary the
    // kind of OUTFILE and the target around it.
    const std::string writer = members(serial, {{"WRITEOUT", "OUTREC"}});
    struct Case {
        const char* label;
        std::string defined;
        std::string files;
        const char* target;
    };
    // Each case withholds the FD for a reason of its own. With no readers, members supplies the
    // process PAYPROC, which names no record, so OUTFILE stays unused. The message queue needs
    // withPsb, which finds the application member by its exact text and throws std::out_of_range
    // if that text is not there.
    const Case cases[] = {
        {"the print file", members(serial, {{"PRINT", "PRTREC"}}), fileList({{"QYZPRINT", "BSEQ"}}), "HXABATCH"},
        {"a file no process uses", members(serial, {}), fileList({{"OUTFILE", "BSEQ"}}), "HXABATCH"},
        {"a serial file through the run-time services", writer, fileList({{"OUTFILE", "SERIAL-RTS"}}), "HXABATCH"},
        {"a spool file", writer, fileList({{"OUTFILE", "SPOOL"}}), "HXATXMR"},
        {"a message queue", withPsb(writer), fileList({{"OUTFILE", "MSGQ-SINGLE"}}), "HXABATCH"},
        {"a KIDX file on a transaction-monitor target", writer, fileList({{"OUTFILE", "KIDX"}}), "HXATXMR"},
        {"no files at all", members("", {}), "", "HXABATCH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(written(c.defined, c.files, c.target).empty());
    }
}

// QYZPRINT is skipped although a process uses it, and SPARE because no record or process names it;
// OUTFILE and INFILE remain.
TEST_F(FileSection, OnlyQualifyingFilesGetAnFdUnderOneHeader) {
    const std::string records =
        R"({"record": {"name": "PRTREC", "recordType": "SERIAL", "fileName": "QYZPRINT", "items": [)" + item("PRTLINE", 133) +
        R"(]}}, {"record": {"name": "OUTREC", "recordType": "SERIAL", "fileName": "OUTFILE", "items": [)" +
        item("OUTLINE", 80) + R"(]}}, {"record": {"name": "INREC", "recordType": "SERIAL", "fileName": "INFILE", "items": [)" +
        item("INLINE", 20) + R"(]}})";
    const std::string defined = members(records, {{"PRINT", "PRTREC"}, {"WRITEOUT", "OUTREC"}, {"READIN", "INREC"}});
    const Lines lines =
        written(defined, fileList({{"QYZPRINT", "BSEQ"}, {"OUTFILE", "BSEQ"}, {"SPARE", "BSEQ"}, {"INFILE", "BSEQ"}}));
    Lines fds;
    // Keeping just the header and FD lines makes the test independent of the record layouts, while
    // a second header or a stray FD would still show up in the comparison.
    for (const std::string& line : lines)
        if (line.find("FILE SECTION") != std::string::npos || line.find("FD  ") != std::string::npos) fds.push_back(line);
    // In the order of the Control record's file list.
    EXPECT_EQ(fds, (Lines{at(8, "FILE SECTION."), at(8, "FD  QYZFILE-OUTFILE EXTERNAL"),
                          at(8, "FD  QYZFILE-INFILE EXTERNAL")}));
}

// The definition reader refuses an indexed file without a primary key before the run.
TEST_F(FileSection, AnIndexedFileWithoutAPrimaryKeyIsRefused) {
    const std::string records = R"({"record": {"name": "ACCTREC", "recordType": "INDEXED", "fileName": "ACCTFILE", )"
                                R"("items": [)" + item("ACCTDATA", 100) + R"(]}})";
    // The reader's checks stay on here, unlike in the next test, so the exception must come out of
    // the helper before it returns messages.
    EXPECT_THROW(severeMessages(members(records, {{"GETACCT", "ACCTREC"}}), kidxFile("ACCTFILE")), DefinitionError);
}

// The key would end at 12 + 20 = 32 in a record that ends at 5, so the filler behind it would be 5
// - 32 = -27 bytes; the run has to stop with a severe message and not write that length.
TEST_F(FileSection, AKeyReachingPastTheRecordEndsTheRunInsteadOfANegativeFiller) {
    // The key is a level-77 item, placed from offset 12 on, behind a record of 5 bytes.
    const std::string records =
        R"({"record": {"name": "ACCTREC", "recordType": "INDEXED", "fileName": "ACCTFILE", "keyItemName": "ACCTKEY", )"
        R"("level77Items": true, "items": [{"name": "ACCTNO", "level": 3, "bytes": 5, "dataType": "CHA"}, )"
        R"({"name": "ACCTKEY", "level": 77, "bytes": 20, "dataType": "CHA"}]}})";
    // This has to precede the run: with the checks on, the definition is refused and the writer's
    // own check is not reached.
    run_.taskRun().skipReaderChecks();  // the reader refuses such a key first
    const std::string messages = severeMessages(members(records, {{"GETACCT", "ACCTREC"}}), kidxFile("ACCTFILE"));
    EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
    EXPECT_NE(messages.find("KEY of file ACCTFILE"), std::string::npos) << messages;
}
