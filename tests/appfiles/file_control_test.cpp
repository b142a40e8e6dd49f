// FILE-CONTROL: which files get a SELECT, the entry by file kind, organisation, target and COBOL
// vendor, the alternate keys, and the I-O-CONTROL paragraph of the midrange target.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/files.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
// The default writer of written(). A test that must change a file before the entry is written
// passes its own writer, which then calls the same method.
const ApplWriterRun::Writer kFileControl = [](Task_GenAppl& task) { task.genFileControl(); };

// Two processes read the file through two records, CUSTREC and CUSTBYNM. On ZVBATCH the expected
// entry lists an alternate key for these definitions, on RXMDS it does not.
const std::string kIndexed = members(kIndexedRecords, {{"GETCUST", "CUSTREC"}, {"GETBYNM", "CUSTBYNM"}});
// The relative, serial and indexed definitions all use the file name CUSTFILE, so one file list
// and one set of expected names serve for each organisation.
const std::string kRelative = members(
    R"({"record": {"name": "RELREC", "recordType": "RELATIVE", "fileName": "CUSTFILE", "items": [)" + item("RELTEXT", 40) +
        R"(]}})",
    {{"GETREL", "RELREC"}});
const std::string kSerial = members(
    R"({"record": {"name": "SERREC", "recordType": "SERIAL", "fileName": "CUSTFILE", "items": [)" + item("SERTEXT", 40) +
        R"(]}})",
    {{"GETSER", "SERREC"}});

// Written only when at least one file gets an entry: a run without entries is expected to give no
// header either.
const std::string kHeader = at(10, "FILE-CONTROL.");
std::string select(const std::string& text) { return verb(text); }

// The status of the XCB with the KIDX status on a line of its own.
const Lines kTwoLineStatus = {clause("FILE STATUS IS QYZFILEX-CUSTFILE-RC"),
                              at(29, "QYZFILEX-CUSTFILE-KIDX-STATUS.")};
// No line here ends in a period, because the file status still follows. The period that closes the
// entry comes with the last status line.
const Lines kAlternateKey = {at(13, "ALTERNATE RECORD KEY IS"), at(16, "QYZBUF-CUSTFILE-ALT1G"),
                             at(16, "WITH DUPLICATES")};

class FileControl : public ::testing::Test {
protected:
    // Runs one writer and returns its lines. The file list and the vendor are joined into one text
    // of control fields, and an empty vendor adds no field at all, which is how a case leaves out
    // the COBOL option.
    Lines written(const std::string& defined, const std::string& files, const std::string& target,
                  const std::string& vendor = std::string(), const ApplWriterRun::Writer& writer = kFileControl) {
        ApplRunOptions options;
        options.target = target;
        options.controlFields = files + (vendor.empty() ? "" : R"(, "cobolVendor": ")" + vendor + "\"");
        return run_.lines(defined, writer, options);
    }
    ApplWriterRun run_;
};
}  // namespace

// The expected lines show where the status lives. RXMDS names the field with the prefix QYZFILE,
// the other targets with QYZFILEX. A BSEQ file has one status field, while a KIDX file outside
// RXMDS adds the KIDX status, except for the serial dynamic one on DKWTXMR with VND.
TEST_F(FileControl, TheEntryFollowsKindOrganisationTargetAndVendor) {
    struct Case {
        const char* label;
        const char* kind;
        std::string defined;
        const char* target;
        const char* vendor;
        // Text appended inside the file's entry, so it has to begin with a comma, as in the case
        // that sets sysNumber to 012.
        std::string more;  // further fields of the file entry
        // The lines after the FILE-CONTROL header, which the loop puts in front.
        Lines wanted;
    };
    // The assigned name follows from kind, target and vendor. A static file on RXMDS gets
    // DATABASE-CUSTFILE. Elsewhere a BSEQ file gets S-CUSTFILE, with SYS012 in front on HXBBATCH,
    // and a static KIDX file gets AS-CUSTFILE when serial and plain CUSTFILE otherwise. A dynamic
    // file is assigned through a field, with TO DYNAMIC for MF and USING in the other cases.
    // OPTIONAL is missing for BSEQ files and for static files on RXMDS.
    const Case cases[] = {
        {"BSEQ on RXMDS", "BSEQ", kSerial, "RXMDS", "", "",
         {select("SELECT QYZFILE-CUSTFILE"), clause("ASSIGN TO DATABASE-CUSTFILE"), clause("ORGANIZATION IS SEQUENTIAL"),
          clause("FILE STATUS IS QYZFILE-CUSTFILE-RC.")}},
        {"BSEQ on HXBBATCH", "BSEQ", kSerial, "HXBBATCH", "", R"(, "sysNumber": "012")",
         {select("SELECT QYZFILE-CUSTFILE"), clause("ASSIGN TO SYS012-S-CUSTFILE"), clause("ORGANIZATION IS SEQUENTIAL"),
          clause("FILE STATUS IS QYZFILEX-CUSTFILE-RC.")}},
        {"BSEQ on HXABATCH", "BSEQ", kSerial, "HXABATCH", "", "",
         {select("SELECT QYZFILE-CUSTFILE"), clause("ASSIGN TO S-CUSTFILE"), clause("ORGANIZATION IS SEQUENTIAL"),
          clause("FILE STATUS IS QYZFILEX-CUSTFILE-RC.")}},
        {"BSEQ on a transaction-monitor target", "BSEQ", kSerial, "HXATXMR", "", "",
         {select("SELECT QYZFILE-CUSTFILE"), clause("ASSIGN TO S-CUSTFILE"), clause("ORGANIZATION IS SEQUENTIAL"),
          clause("FILE STATUS IS QYZFILEX-CUSTFILE-RC.")}},
        {"serial KIDX on RXMDS", "KIDX", kSerial, "RXMDS", "", "",
         {select("SELECT QYZFILE-CUSTFILE"), clause("ASSIGN TO DATABASE-CUSTFILE"), clause("ORGANIZATION IS SEQUENTIAL"),
          clause("FILE STATUS IS QYZFILE-CUSTFILE-RC.")}},
        {"serial KIDX on HXBBATCH", "KIDX", kSerial, "HXBBATCH", "", "",
         Lines{select("SELECT OPTIONAL QYZFILE-CUSTFILE"), clause("ASSIGN TO AS-CUSTFILE"),
               clause("ORGANIZATION IS SEQUENTIAL")} +
             kTwoLineStatus},
        {"indexed KIDX on RXMDS", "KIDX", kIndexed, "RXMDS", "", "",
         {select("SELECT QYZFILE-CUSTFILE"), clause("ASSIGN TO DATABASE-CUSTFILE"), clause("ORGANIZATION IS INDEXED"),
          clause("ACCESS MODE IS DYNAMIC"), clause("RECORD KEY IS QYZBUF-CUSTFILE-KEYG"),
          clause("FILE STATUS IS QYZFILE-CUSTFILE-RC.")}},
        {"indexed KIDX with duplicate keys on RXMDS", "KIDX", kIndexed, "RXMDS", "", R"(, "dupKeyCheck": true)",
         {select("SELECT QYZFILE-CUSTFILE"), clause("ASSIGN TO DATABASE-CUSTFILE"), clause("ORGANIZATION IS INDEXED"),
          clause("ACCESS MODE IS DYNAMIC"), clause("RECORD KEY IS QYZBUF-CUSTFILE-KEYG"), at(21, "WITH DUPLICATES"),
          clause("FILE STATUS IS QYZFILE-CUSTFILE-RC.")}},
        {"indexed KIDX on ZVBATCH", "KIDX", kIndexed, "ZVBATCH", "", "",
         Lines{select("SELECT OPTIONAL QYZFILE-CUSTFILE"), clause("ASSIGN TO CUSTFILE"), clause("ORGANIZATION IS INDEXED"),
               clause("ACCESS MODE IS DYNAMIC"), clause("RECORD KEY IS QYZBUF-CUSTFILE-KEYG")} +
             kAlternateKey + kTwoLineStatus},
        {"relative KIDX on RXMDS", "KIDX", kRelative, "RXMDS", "", "",
         {select("SELECT QYZFILE-CUSTFILE"), clause("ASSIGN TO DATABASE-CUSTFILE"), clause("ORGANIZATION IS RELATIVE"),
          clause("ACCESS MODE IS DYNAMIC"), clause("RELATIVE KEY IS QYZFILE-CUSTFILE-REL-KEY"),
          clause("FILE STATUS IS QYZFILE-CUSTFILE-RC.")}},
        {"relative KIDX on HXABATCH", "KIDX", kRelative, "HXABATCH", "", "",
         Lines{select("SELECT OPTIONAL QYZFILE-CUSTFILE"), clause("ASSIGN TO CUSTFILE"), clause("ORGANIZATION IS RELATIVE"),
               clause("ACCESS MODE IS DYNAMIC"), clause("RELATIVE KEY IS QYZFILEX-CUSTFILE-REL-KEY")} +
             kTwoLineStatus},
        {"serial dynamic KIDX, VND", "KIDX-DYNAMIC", kSerial, "HXABATCH", "VND", "",
         Lines{select("SELECT OPTIONAL QYZFILE-CUSTFILE"), clause("ASSIGN USING QYZFILE-CUSTFILE-QYZDEST-FLD"),
               clause("ORGANIZATION IS SEQUENTIAL")} +
             kTwoLineStatus},
        {"serial dynamic KIDX on DKWTXMR, VND", "KIDX-DYNAMIC", kSerial, "DKWTXMR", "VND", "",
         {select("SELECT OPTIONAL QYZFILE-CUSTFILE"), clause("ASSIGN USING QYZFILE-CUSTFILE-QYZDEST-FLD"),
          clause("ORGANIZATION IS SEQUENTIAL"), clause("FILE STATUS IS QYZFILEX-CUSTFILE-RC.")}},
        {"serial dynamic KIDX on DKWTXMR, MF", "KIDX-DYNAMIC", kSerial, "DKWTXMR", "MF", "",
         Lines{select("SELECT OPTIONAL QYZFILE-CUSTFILE"), clause("ASSIGN TO DYNAMIC QYZFILE-CUSTFILE-QYZDEST-FLD"),
               clause("ORGANIZATION IS SEQUENTIAL")} +
             kTwoLineStatus},
        {"indexed dynamic KIDX on DKWTXMR, MF", "KIDX-DYNAMIC", kIndexed, "DKWTXMR", "MF", "",
         Lines{select("SELECT OPTIONAL QYZFILE-CUSTFILE"), clause("ASSIGN TO DYNAMIC QYZFILE-CUSTFILE-QYZDEST-FLD"),
               clause("ORGANIZATION IS INDEXED"), clause("ACCESS MODE IS DYNAMIC"),
               clause("RECORD KEY IS QYZBUF-CUSTFILE-KEYG")} +
             kAlternateKey + kTwoLineStatus},
        {"relative dynamic KIDX, VND", "KIDX-DYNAMIC", kRelative, "HXABATCH", "VND", "",
         Lines{select("SELECT OPTIONAL QYZFILE-CUSTFILE"), clause("ASSIGN USING QYZFILE-CUSTFILE-QYZDEST-FLD"),
               clause("ORGANIZATION IS RELATIVE"), clause("ACCESS MODE IS DYNAMIC"),
               clause("RELATIVE KEY IS QYZFILEX-CUSTFILE-REL-KEY-EXT")} +
             kTwoLineStatus},
        // The external key is the VND compiler's alone: without a COBOL option the START and
        // the key moves use the XCB's key, and so does the SELECT.
        {"relative dynamic KIDX without a COBOL option", "KIDX-DYNAMIC", kRelative, "HXABATCH", "", "",
         Lines{select("SELECT OPTIONAL QYZFILE-CUSTFILE"), clause("ASSIGN USING QYZFILE-CUSTFILE-QYZDEST-FLD"),
               clause("ORGANIZATION IS RELATIVE"), clause("ACCESS MODE IS DYNAMIC"),
               clause("RELATIVE KEY IS QYZFILEX-CUSTFILE-REL-KEY")} +
             kTwoLineStatus},
        {"relative dynamic KIDX, MF", "KIDX-DYNAMIC", kRelative, "HXABATCH", "MF", "",
         Lines{select("SELECT OPTIONAL QYZFILE-CUSTFILE"), clause("ASSIGN TO DYNAMIC QYZFILE-CUSTFILE-QYZDEST-FLD"),
               clause("ORGANIZATION IS RELATIVE"), clause("ACCESS MODE IS DYNAMIC"),
               clause("RELATIVE KEY IS QYZFILEX-CUSTFILE-REL-KEY")} +
             kTwoLineStatus},
        // The status of the midrange target is in the FCB, which the entry does not name here.
        {"serial dynamic KIDX on RXMDS", "KIDX-DYNAMIC", kSerial, "RXMDS", "", "",
         {select("SELECT OPTIONAL QYZFILE-CUSTFILE"), clause("ASSIGN USING QYZFILE-CUSTFILE-QYZDEST-FLD"),
          clause("ORGANIZATION IS SEQUENTIAL")}},
    };
    // The label goes into the trace because kind and target alone do not tell the cases apart:
    // several share both and differ in organisation or vendor.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The whole output is compared, so an extra line or a clause in another order fails as
        // well.
        EXPECT_EQ(written(c.defined, fileList({{"CUSTFILE", c.kind, c.more}}), c.target, c.vendor),
                  Lines{kHeader} + c.wanted);
    }
}

TEST_F(FileControl, AnIndexedKidxFileOnHXABATCHNamesItsKeysAndBothStatusFields) {
    // The process with the option ADD uses the same record as GETCUST. Two processes on one record
    // must still give a single entry.
    const std::string defined =
        members(kIndexedRecords, {{"ADDCUST", "CUSTREC", "ADD"}, {"GETCUST", "CUSTREC"}, {"GETBYNM", "CUSTBYNM"}});
    // The expected entry comes from a helper and is not typed here, so a change to its clauses
    // belongs in that helper.
    const Lines wanted = Lines{kHeader} + indexedKidxSelect();
    EXPECT_EQ(written(defined, fileList({{"CUSTFILE", "KIDX"}}), "HXABATCH"), wanted);
}

TEST_F(FileControl, AnExclusiveLockIsWrittenOnlyForTheMFCompiler) {
    // The flag is set inside the writer, when the run has already built its files, and just before
    // the entry is written. The pointer is used without a test, so CUSTFILE must be in the file
    // list of each run that takes this writer.
    const ApplWriterRun::Writer lockedFile = [](Task_GenAppl& task) {
        Gex_File::find("CUSTFILE")->lockExclusive = true;
        task.genFileControl();
    };
    const Lines assign = {kHeader, select("SELECT OPTIONAL QYZFILE-CUSTFILE"),
                          clause("ASSIGN TO DYNAMIC QYZFILE-CUSTFILE-QYZDEST-FLD")};
    const std::string files = fileList({{"CUSTFILE", "KIDX-DYNAMIC"}});
    // The lock clause has a fixed place: behind the access mode and before the record key. A
    // serial file has no access mode, so there it follows the organisation directly.
    const Lines indexed = Lines{clause("ORGANIZATION IS INDEXED"), clause("ACCESS MODE IS DYNAMIC"),
                                clause("LOCK MODE IS EXCLUSIVE"), clause("RECORD KEY IS QYZBUF-CUSTFILE-KEYG")};
    EXPECT_EQ(written(kIndexed, files, "HXABATCH", "MF", lockedFile), assign + indexed + kAlternateKey + kTwoLineStatus);
    const Lines serial = Lines{clause("ORGANIZATION IS SEQUENTIAL"), clause("LOCK MODE IS EXCLUSIVE")};
    EXPECT_EQ(written(kSerial, files, "HXABATCH", "MF", lockedFile), assign + serial + kTwoLineStatus);
    // The flag is set in this run too, so only the vendor can keep the clause away. The count
    // compares whole lines, with their indentation.
    const Lines vnd = written(kSerial, files, "HXABATCH", "VND", lockedFile);
    EXPECT_EQ(std::count(vnd.begin(), vnd.end(), clause("LOCK MODE IS EXCLUSIVE")), 0);
}

TEST_F(FileControl, OnlyUsedFilesWithCobolIoGetAnEntry) {
    struct Case {
        const char* label;
        std::string defined;
        std::string files;
        const char* target;
    };
    // A process uses this record, so the print file is left out for its name and not for lack of
    // use.
    const std::string printer = members(
        R"({"record": {"name": "PRTREC", "recordType": "SERIAL", "fileName": "QYZPRINT", "items": [)" +
            item("PRTLINE", 133) + R"(]}})",
        {{"PRINT", "PRTREC"}});
    // Each case removes one condition for an entry. The unused file is a BSEQ file, a kind that
    // gets one when a process uses it. The target rules out the KIDX file on HXATXMR but not every
    // file there: a BSEQ file on the same target has an entry in the first test.
    const Case cases[] = {
        {"the print file", printer, fileList({{"QYZPRINT", "BSEQ"}}), "HXABATCH"},
        {"a file no process uses", members("", {}), fileList({{"CUSTFILE", "BSEQ"}}), "HXABATCH"},
        {"a message queue", withPsb(kSerial), fileList({{"CUSTFILE", "MSGQ-SINGLE"}}), "HXABATCH"},
        {"a KIDX file on HXATXMR", kIndexed, fileList({{"CUSTFILE", "KIDX"}}), "HXATXMR"},
        {"a KIDX file through the run-time services", kIndexed, fileList({{"CUSTFILE", "KIDX-RTS"}}), "HXABATCH"},
        {"a TS queue", kSerial, fileList({{"CUSTFILE", "TSMAIN"}}), "HXATXMR"},
        {"no files at all", members("", {}), "", "RXMDS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An empty result means that the header is missing as well, not just the SELECT.
        EXPECT_TRUE(written(c.defined, c.files, c.target).empty());
    }
}

TEST_F(FileControl, FilesUnderCommitmentControlAreListedOnRXMDS) {
    // CUSTFILE is the only file in use. SPARE has neither a process nor the flag, so it must
    // appear in neither paragraph; its place between flagged files shows that it is skipped
    // without disturbing the list.
    const std::string files =
        fileList({{"CUSTFILE", "KIDX", R"(, "commitmentControl": true)"}, {"SPARE", "BSEQ"},
                  {"ORDERS", "BSEQ", R"(, "commitmentControl": true)"}, {"ITEMS", "BSEQ", R"(, "commitmentControl": true)"}});
    // Just one entry is expected for four files, since the other three are not used by any
    // process.
    const Lines entry = {select("SELECT QYZFILE-CUSTFILE"), clause("ASSIGN TO DATABASE-CUSTFILE"),
                         clause("ORGANIZATION IS INDEXED"), clause("ACCESS MODE IS DYNAMIC"),
                         clause("RECORD KEY IS QYZBUF-CUSTFILE-KEYG"), clause("FILE STATUS IS QYZFILE-CUSTFILE-RC.")};
    // The flag decides alone: ORDERS and ITEMS are named though no process uses them.
    const Lines ioControl = {"", at(10, "I-O-CONTROL."), verb("COMMITMENT CONTROL FOR QYZFILE-CUSTFILE,"),
                             verb("COMMITMENT CONTROL FOR QYZFILE-ORDERS,"), verb("COMMITMENT CONTROL FOR QYZFILE-ITEMS.")};
    // The names follow the order of the file list. Each line but the last ends in a comma and the
    // last in a period, so the writer has to know which flagged file is the last one.
    EXPECT_EQ(written(kIndexed, files, "RXMDS"), Lines{kHeader} + entry + ioControl);
    // Elsewhere the flag is not looked at.
    const Lines hxabatch = written(kIndexed, files, "HXABATCH");
    // Only the paragraph's heading is counted, as the SELECT entry itself is expected to be there
    // on this target.
    EXPECT_EQ(std::count(hxabatch.begin(), hxabatch.end(), at(10, "I-O-CONTROL.")), 0);
    // A single file's line ends the paragraph.
    const std::string single = fileList({{"ORDERS", "BSEQ", R"(, "commitmentControl": true)"}});
    // No file is used, so the FILE-CONTROL header is missing, yet the paragraph is still written
    // with its blank line in front. The two paragraphs do not depend on each other.
    EXPECT_EQ(written(members("", {}), single, "RXMDS"),
              (Lines{"", at(10, "I-O-CONTROL."), verb("COMMITMENT CONTROL FOR QYZFILE-ORDERS.")}));
}

TEST_F(FileControl, AnEntryThatCannotBeWrittenEndsTheRun) {
    struct Case {
        const char* label;
        const char* target;
        std::string defined;
        std::string files;
        // Only the beginning of the message, with the file name in it, so the rest of its wording
        // may change.
        const char* text;
    };
    // The logical unit becomes part of a COBOL word: 012 gives SYS012-S-CUSTFILE. With 01 2 the
    // blank would split that word in two, and the period of 01. would end the sentence in the
    // middle of the entry.
    const Case cases[] = {
        {"a blank in the logical unit", "HXBBATCH", kSerial, fileList({{"CUSTFILE", "BSEQ", R"(, "sysNumber": "01 2")"}}),
         "File CUSTFILE has a logical unit"},
        {"a period in the logical unit", "HXBBATCH", kSerial, fileList({{"CUSTFILE", "BSEQ", R"(, "sysNumber": "01.")"}}),
         "File CUSTFILE has a logical unit"},
    };
    // The reader refuses such names; the writer's own defence is what this tests.
    run_.taskRun().skipReaderChecks();
    // The reader checks are switched off once, before the first run, and stay off for both cases.
    // The options are built here because written() returns lines, while these runs have to end
    // with a severe message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplRunOptions options;
        options.target = c.target;
        options.controlFields = c.files;
        const std::string messages = run_.severeMessages(c.defined, kFileControl, options);
        // The message number is tested apart from the text, so a failure shows whether the wrong
        // condition was raised or only the wording differs.
        EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.text), std::string::npos) << messages;
    }
}
