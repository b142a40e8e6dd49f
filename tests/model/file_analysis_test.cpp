// The file analysis: spool files adapted to the target, the records of a file and its usage
// flags, the keys of an indexed file and the key check, the open modes its processes give, and
// the application flags that depend on files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/application_analysis.h"
#include "model/file_keys.h"
#include "model/processes.h"
#include "services/condition.h"
#include "tests/model/record_fixture.h"
#include "workbench/reader/process_member_layout.h"

namespace {
class FileAnalysis : public RecordRun {
protected:
    // An indexed record of the file with a key item KEY of `length` bytes; placeKey makes it a
    // process object with its key at the offset (by hand: the record analysis is not run).
    RecordSpec indexed(const std::string& name, const std::string& fileName, std::uint16_t length = 4,
                       bool alternate = false) {
        // Gives the record one item, KEY, and names it as the key; a base record name is what
        // marks an alternate specification.
        RecordSpec wanted{name, {{"KEY", 5, length}}, RecINDEXED};
        wanted.file = fileName;
        wanted.keyItem = "KEY";
        if (alternate) wanted.baseRecord = "BASE";
        return wanted;
    }
    // Sets by hand what the analysis of files reads from a record. The record needs at least one
    // item, since the first one becomes the key. With offset 2 and length 4 the key ends at 6, the
    // value the tests expect in keysEnd.
    static void placeKey(Gex_Record& record, std::uint32_t offset) {
        record.keyItem = itemsOf(record).front();
        record.keyItem->offset = offset;
        record.isProcessObject = true;
        record.recordMaxSize = 80;
    }
    // A process of that option on the record.
    Gex_Process& process(const std::string& name, Enum_ProcOption option, Gex_Record* record) {
        // The member must be filled completely and the image activated before the constructor
        // runs, as the constructor gets nothing but the address of the head.
        LaidOutMember member(image_, processMemberLayout(), 8);
        member.body.set("procOption", option);
        member.head.set("name", name).set("date", "2023-12-24").set("time", "23.59.59");
        const std::uint32_t head = member.head.address();
        activate();
        auto* made = new Gex_Process(head);
        // The link to the record is set directly; it is how the analysis can tell which file a
        // process works on.
        made->record = record;
        return *made;
    }
    // Makes a new application on each call, so a test that checks application flags has to keep
    // the reference.
    Gex_Appl& appl() { return *new Gex_Appl(AString("PAYROLL")); }
};
}  // namespace

TEST_F(FileAnalysis, RecordsOfOneKeySharePrimaryKeyAndALongerKeyEndsTheRun) {
    auto records = define({indexed("RECA", "CUST"), indexed("RECB", "CUST"), indexed("RECC", "CUST", 5)});
    placeKey(*records[0], 2);
    placeKey(*records[1], 2);
    Gex_File* f = file("CUST", FileKIDX);
    Gex_Appl& a = appl();
    // Keeps RECC, whose key is 5 bytes long, out of the first analysis; CUST is then left with two
    // records whose keys agree.
    records[2]->fileName = "OTHER";
    analyzeFile(*f, a);
    EXPECT_EQ(f->organisation, RecINDEXED);
    ASSERT_EQ(f->keys.count, 1u);
    EXPECT_EQ(f->keysEnd, 6u);
    // Equal offset and length give one shared FileKey object, not two equal ones, hence the
    // comparison of pointers.
    EXPECT_EQ(records[0]->primaryKey, records[1]->primaryKey);
    ASSERT_NE(records[0]->primaryKey, nullptr);
    EXPECT_EQ(records[0]->primaryKey->keyNumber, 0u);
    EXPECT_EQ(records[0]->file, f);
    EXPECT_EQ(f->records.count, 2u);

    Gex_File* g = file("ACCT", FileKIDX);
    // Now all three records belong to ACCT with keys at offset 2 and lengths 4, 4 and 5. The third
    // disagrees with the primary key, and none of them is an alternate, so the analysis ends the
    // run.
    records[0]->fileName = records[1]->fileName = records[2]->fileName = "ACCT";
    placeKey(*records[2], 2);
    EXPECT_THROW(analyzeFile(*g, a), CndSevereError);
    EXPECT_NE(messages_.raw().find("Mismatched primary record keys"), std::string::npos);
}

TEST_F(FileAnalysis, AlternateKeyEqualToThePrimaryIsDiscardedAnotherBecomesKeyOne) {
    // The primary key covers offset 2, length 4. An alternate at 2 is the same key, so it is
    // dropped and its record refers to the primary. One at 10 is kept as key 1 and moves keysEnd
    // to 10 + 4 = 14.
    for (std::uint32_t altOffset : {2u, 10u}) {
        auto records = define({indexed("BASE", "CUST"), indexed("BASEALT", "CUST", 4, true)});
        placeKey(*records[0], 2);
        placeKey(*records[1], altOffset);
        // Links the alternate to its base record by hand; the name in baseRecord alone is not a
        // pointer to it.
        records[1]->altSpecRecord = records[0];
        Gex_File* f = file("CUST", FileKIDX);
        analyzeFile(*f, appl());
        if (altOffset == 2) {
            EXPECT_EQ(f->keys.count, 1u);
            EXPECT_EQ(records[1]->primaryKey, records[0]->primaryKey);
        } else {
            ASSERT_EQ(f->keys.count, 2u);
            EXPECT_EQ(records[1]->primaryKey->keyNumber, 1u);
            EXPECT_EQ(f->keysEnd, 14u);
        }
        // The next round defines records and a file of the same names, so those of this round must
        // be gone first.
        Gex_Record::deleteAll();
        Gex_File::deleteAll();
    }
}

TEST_F(FileAnalysis, OpenModesFollowTheProcesses) {
    struct Case {
        std::vector<Enum_ProcOption> options;
        bool hasAdd, isAddOnly, isReadOnly;
    };
    // One ADD is enough for hasAdd, while isAddOnly and isReadOnly need every process to agree:
    // two scans or inquiries are read only, and one ADD among them clears that. Without processes
    // no flag is set, so an unused file does not count as read only. UPDATE sets none of the
    // three.
    const std::vector<Case> cases = {
        {{OptINQUIRY, OptSCAN}, false, false, true},
        {{OptINQUIRY, OptSCAN, OptADD}, true, false, false},
        {{OptADD, OptADD}, true, true, false},
        {{}, false, false, false},
        {{OptUPDATE}, false, false, false},
    };
    for (const Case& c : cases) {
        RecordSpec wanted{"REC", {{"A", 5, 4}}, RecSERIAL};
        wanted.file = "LOG";
        auto records = define({wanted});
        // Without this flag the analysis would not take the record into the file, and the
        // processes on it would not count.
        records[0]->isProcessObject = true;
        Gex_File* f = file("LOG", FileBSEQ);
        int n = 0;
        for (Enum_ProcOption option : c.options) process("P" + std::to_string(++n), option, records[0]);
        analyzeFile(*f, appl());
        EXPECT_EQ(f->hasAdd, c.hasAdd) << c.options.size();
        EXPECT_EQ(f->isAddOnly, c.isAddOnly) << c.options.size();
        EXPECT_EQ(f->isReadOnly, c.isReadOnly) << c.options.size();
        // The processes hold pointers to the records, so they are deleted before them.
        Gex_Process::deleteAll();
        Gex_Record::deleteAll();
        Gex_File::deleteAll();
    }
}

TEST_F(FileAnalysis, SpoolFilesFollowTheTarget) {
    struct Case {
        Enum_System system;
        FileKind kind;
        bool spoolSerial, hasSpool, foldService;
    };
    // The same spool file ends up differently per target. SysRXMDS turns it into a BSEQ file
    // marked as spool serial; SysHXBBATCH turns it into FileRtsSerial, which needs the fold
    // service; SysHXABATCH leaves it a spool file, and the application is flagged for both the
    // spool file and the fold service.
    for (const Case& c : {Case{SysRXMDS, FileBSEQ, true, false, false}, Case{SysHXBBATCH, FileRtsSerial, false, false, true},
                          Case{SysHXABATCH, FileSpool, false, true, true}}) {
        // The target has to be chosen before the analysis, which picks the new file kind from it.
        target(c.system);
        Gex_File* f = file("SPOOL", FileSpool);
        Gex_Appl& a = appl();
        analyzeFile(*f, a);
        EXPECT_EQ(f->fileType, c.kind);
        EXPECT_EQ(f->isSpoolSerial, c.spoolSerial);
        EXPECT_EQ(a.hasSpoolFile, c.hasSpool);
        EXPECT_EQ(a.callsFoldService, c.foldService);
        Gex_File::deleteAll();
    }
}

TEST_F(FileAnalysis, MessageQueueScannedSetsScanFlags) {
    RecordSpec wanted{"MSG", {{"A", 5, 4}}, RecSERIAL};
    wanted.file = "QUEUE";
    auto records = define({wanted});
    records[0]->isProcessObject = true;
    Gex_File* f = file("QUEUE", FileSingleSegQueue);
    // The SCAN process is what raises the flags; they land in the application, not in the file.
    process("GETMSG", OptSCAN, records[0]);
    Gex_Appl& a = appl();
    analyzeFile(*f, a);
    EXPECT_TRUE(a.hasScanAddMsgQ);
    EXPECT_TRUE(a.scansIOPCB);
    EXPECT_EQ(f->pcb, nullptr);  // no PSB
}

TEST_F(FileAnalysis, EachFileOfTheRunTakesTheRecordsAndProcessesOfItsName) {
    RecordSpec stored{"REC", {{"A", 5, 4}}, RecSERIAL};
    // Two records that must be left out: IDLE names the same file but is no process object, and
    // OTHER is a process object whose file name, ELSE, has no file in this run.
    stored.file = "LOG";
    RecordSpec idle = stored;
    idle.name = "IDLE";
    RecordSpec elsewhere = stored;
    elsewhere.name = "OTHER";
    elsewhere.file = "ELSE";
    auto records = define({stored, idle, elsewhere});
    records[0]->isProcessObject = records[2]->isProcessObject = true;
    // Two files of one name: the analysis of each takes the record and the process anew.
    Gex_File* first = file("LOG", FileBSEQ);
    Gex_File* second = file("LOG", FileBSEQ);
    process("ADDREC", OptADD, records[0]);
    process("READOTHER", OptINQUIRY, records[2]);
    // Analyses the files in list order. Each of the two LOG files counts the one record, but the
    // record has a single file pointer, so the later analysis overwrites it and it ends at second.
    analyzeFiles(appl());
    for (Gex_File* f : {first, second}) {
        EXPECT_EQ(f->records.count, 1u);
        EXPECT_EQ(f->organisation, RecSERIAL);
        EXPECT_TRUE(f->hasAdd);
        // Shows that READOTHER was not counted: its inquiry is on a record of another file, and
        // would have cleared this flag.
        EXPECT_TRUE(f->isAddOnly);
        EXPECT_FALSE(f->isReadOnly);
    }
    EXPECT_EQ(records[0]->file, second);
    EXPECT_EQ(records[1]->file, nullptr);  // not a process object
    EXPECT_EQ(records[2]->file, nullptr);  // no file of its name
}

TEST_F(FileAnalysis, EachAnalysisStartsFromTheDefinitionsAlone) {
    // The second analysis is that of the same application again, or of another application in
    // which only the first record is a process object.
    for (const bool sameRecords : {true, false}) {
        auto records = define({indexed("RECA", "CUST"), indexed("RECB", "CUST")});
        placeKey(*records[0], 2);
        placeKey(*records[1], 2);
        // Longer than the 80 that placeKey sets, so maxRecordLength tells whether RECB was
        // counted: 120 with it, 80 without.
        records[1]->recordMaxSize = 120;
        Gex_File* f = file("CUST", FileKIDX);
        analyzeFile(*f, appl());
        if (!sameRecords) records[1]->isProcessObject = false;
        // Same file again, with results of the first analysis still in it. Counts, lengths and
        // keys have to be reset, or the file would hold 4 records and keep a length of 120 after
        // RECB has dropped out.
        analyzeFile(*f, appl());

        const std::uint32_t taken = sameRecords ? 2 : 1;
        EXPECT_EQ(static_cast<std::uint32_t>(f->records.count), taken) << sameRecords;
        EXPECT_EQ(f->maxRecordLength, sameRecords ? 120u : 80u) << sameRecords;
        ASSERT_EQ(f->keys.count, 1) << sameRecords;
        EXPECT_EQ(f->keysEnd, 6u) << sameRecords;
        // Every record of the file refers to the key the file holds now.
        const FileKey* key = objectOf<FileKey>(f->keys.first);
        EXPECT_EQ(records[0]->primaryKey, key) << sameRecords;
        // Holds even when RECB is no longer a process object and its file pointer is null: its key
        // pointer must still move to the new key, as the one from the first analysis has been
        // replaced.
        EXPECT_EQ(records[1]->primaryKey, key) << sameRecords;
        EXPECT_EQ(records[0]->file, f) << sameRecords;
        EXPECT_EQ(records[1]->file, sameRecords ? f : nullptr) << sameRecords;
        Gex_Record::deleteAll();
        Gex_File::deleteAll();
    }
}
