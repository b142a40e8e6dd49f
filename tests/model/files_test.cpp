/*
 * Checks how file objects are built from the member's file entries and what they answer about
 * themselves. Building puts the files in the class list in entry order, where they can also be
 * found as aliasable objects and symbols. The answers on type, access method and alias reports
 * depend on the file's kind and in part on the target, so the table tests change both on one file
 * object and activate the run before each query. Other tests cover naming, where the alias counter
 * is shared by the whole class, and the primary key, which is the first entry in the file's key
 * list.
 */
#include "model/files.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/file_keys.h"
#include "model/reserved_words.h"
#include "tests/model/record_fixture.h"

namespace {
using FileMembers = RecordRun;

// Positions count from 1, so fileAt(1) is the first file of the list.
Gex_File* fileAt(int position) {
    return objectOf<Gex_File>(Gex_File::list_pAll.elementAtPosition(position));
}
}  // namespace

TEST_F(FileMembers, EveryEntryOfTheListBecomesAFileInListOrder) {
    // Each entry gives name, kind, PCB number, system name, system number, duplicate key check and
    // commitment control; values left out read as empty or zero. The kind 0x1109 has the low byte
    // 9 and must give FileMultiSegQueue.
    std::uint32_t first = fileEntries({
        {"CUSTFILE", 3, 0, "CUSTOMER.MASTER", "7", 1, 0},
        {"MSGQ", 0x1109, 2, "QUEUE01"},  // only the kind's low byte counts
        {"PRINTER", 14},
    });
    activate();
    Gex_File::buildAll(first);

    ASSERT_EQ(Gex_File::list_pAll.count, 3);
    Gex_File& cust = *fileAt(1);
    EXPECT_EQ(cust.name(), "CUSTFILE");
    EXPECT_EQ(cust.gexName(), "CUSTFILE");
    EXPECT_EQ(cust.genName(), "CUSTFILE");
    EXPECT_EQ(cust.fileType, FileKIDX);
    // Starts equal to fileType and keeps the defined kind when the analysis for a target changes
    // fileType.
    EXPECT_EQ(cust.savedfileType, FileKIDX);
    EXPECT_EQ(cust.systemName, "CUSTOMER.MASTER");
    EXPECT_EQ(cust.sysNumber, "7");
    EXPECT_EQ(cust.dupKeyCheck, 1u);
    EXPECT_EQ(cust.commitmentControl, 0u);
    // 99 is the value before any analysis has set an organisation; no record has been assigned yet
    // either. The access method tests use it for the same state.
    EXPECT_EQ(cust.organisation, 99);
    EXPECT_EQ(cust.maxRecordLength, 0u);
    // Starts at 1, not 0, while the file has no keys.
    EXPECT_EQ(cust.keysEnd, 1u);
    EXPECT_EQ(cust.keys.count, 0);
    EXPECT_EQ(cust.records.count, 0);
    EXPECT_EQ(cust.pcb, nullptr);
    EXPECT_FALSE(cust.isUsed);
    EXPECT_FALSE(cust.isSpoolSerial);

    Gex_File& queue = *fileAt(2);
    EXPECT_EQ(queue.fileType, FileMultiSegQueue);
    EXPECT_EQ(queue.pcbNumber, 2u);
    EXPECT_EQ(queue.sysNumber, "");
    EXPECT_EQ(fileAt(3)->fileType, FileSpool);

    EXPECT_EQ(Gex_File::find("MSGQ"), &queue);
    // The search is case sensitive, and a name that is not found gives null, not an error.
    EXPECT_EQ(Gex_File::find("msgq"), nullptr);
    EXPECT_EQ(Gex_File::find("NOFILE"), nullptr);

    // Files are aliasable objects and symbols.
    EXPECT_EQ(Gex_AliasableObject::findByName("CUSTFILE"), &cust);
    EXPECT_EQ(Gex_Symbol::find("CUSTFILE", SymFile, nullptr), &cust);
    EXPECT_EQ(static_cast<std::uint32_t>(cust.symbolType()), 2u);
    EXPECT_EQ(cust.buildGenFullName(), "CUSTFILE");
}

TEST_F(FileMembers, TypeTestsByKindAndTarget) {
    struct Case { FileKind kind; Enum_System target; bool txmrQueue, dynAlloc, cobolIO, txmrIO; };
    // FileKIDX depends on the target: TXMR I/O on the three TXMR targets, where it is also
    // allocated dynamically, and COBOL I/O elsewhere. FileBSEQ stays COBOL I/O on a TXMR target,
    // and FileDynKIDX is COBOL I/O and dynamic on both kinds of target. The Rts kinds are only
    // dynamic, and FileLSQF and the message queue answer no to all four questions.
    const Case cases[] = {
        {FileKIDX, SysDKWTXMR, false, true, false, true},
        {FileKIDX, SysHXATXMR, false, true, false, true},
        {FileKIDX, SysHXBTXMR, false, true, false, true},
        {FileKIDX, SysHXABATCH, false, false, true, false},
        {FileKIDX, SysRXMDS, false, false, true, false},
        {FileDynKIDX, SysHXABATCH, false, true, true, false},
        {FileDynKIDX, SysDKWTXMR, false, true, true, false},
        {FileBSEQ, SysHXATXMR, false, false, true, false},
        {FileTDQueue, SysHXATXMR, true, false, false, false},
        {FileSpool, SysHXABATCH, true, true, false, false},
        {FileTSAuxQueue, SysDKWTXMR, true, true, false, false},
        {FileTSMainQueue, SysHXBTXMR, true, true, false, false},
        {FileRtsSerial, SysHXBBATCH, false, true, false, false},
        {FileRtsKIDX, SysQDBBMP, false, true, false, false},
        {FileLSQF, SysQDBBMP, false, false, false, false},
        {FileSingleSegQueue, SysQDBVS, false, false, false, false},
    };
    // The local variable hides the fixture's function of the same name already in its own
    // initialiser, so the call needs this->.
    Gex_File& file = *this->file("F", FileKIDX);
    for (const Case& c : cases) {
        target(c.target);
        activate();
        file.fileType = c.kind;
        const std::string label = std::to_string(c.kind) + " on " + std::to_string(c.target);
        EXPECT_EQ(file.isTypeTXMRQueue(), c.txmrQueue) << label;
        EXPECT_EQ(file.isTypeDynAlloc(), c.dynAlloc) << label;
        EXPECT_EQ(file.isTypeCOBOLIO(), c.cobolIO) << label;
        EXPECT_EQ(file.isTypeTXMRIO(), c.txmrIO) << label;
    }
}

TEST_F(FileMembers, AccessMethodByKindOrganisationAndUse) {
    struct Case {
        FileKind kind;
        unsigned organisation;
        bool input;
        Enum_System target;
        Gex_File::Enum_AccessMethod method;
        const char* code;
        const char* text;
    };
    // For the KIDX kinds the organisation decides: INDEXED gives KSDS, RELATIVE gives RRDS, and
    // anything else, including the unset 99, gives ESDS. Temporary storage queues have a serial
    // form, and a relative one that INDEXED shares. A spool file goes by usedForInput, and
    // FileRtsSerial by the target: spool output on SysHXBBATCH, BSEQ on SysHXABATCH. Kinds without
    // a method, such as 0 and 18, give AccUnknown instead of failing.
    const Case cases[] = {
        {FileTDQueue, 99, false, SysHXATXMR, Gex_File::AccTransient, "T", "TRANSIENT"},
        {FileKIDX, RecINDEXED, false, SysHXABATCH, Gex_File::AccKSDS, "K", "KSDS"},
        {FileKIDX, RecRELATIVE, false, SysHXABATCH, Gex_File::AccRRDS, "R", "RRDS"},
        {FileKIDX, RecSERIAL, false, SysHXABATCH, Gex_File::AccESDS, "E", "ESDS"},
        {FileKIDX, 99, false, SysHXABATCH, Gex_File::AccESDS, "E", "ESDS"},  // no organisation yet
        {FileDynKIDX, RecRELATIVE, false, SysHXABATCH, Gex_File::AccRRDS, "R", "RRDS"},
        {FileRtsKIDX, RecINDEXED, false, SysHXABATCH, Gex_File::AccKSDS, "K", "KSDS"},
        {FileBSEQ, RecSERIAL, false, SysHXABATCH, Gex_File::AccBSEQ, "Q", "BSEQ"},
        {FileRtsSerial, RecSERIAL, false, SysHXBBATCH, Gex_File::AccSpoolOut, "O", "SPOOL-OUT"},
        {FileRtsSerial, RecSERIAL, false, SysHXABATCH, Gex_File::AccBSEQ, "Q", "BSEQ"},
        {FileSpool, RecSERIAL, true, SysHXABATCH, Gex_File::AccSpoolIn, "I", "SPOOL-IN"},
        {FileSpool, RecSERIAL, false, SysHXABATCH, Gex_File::AccSpoolOut, "O", "SPOOL-OUT"},
        {FileTSAuxQueue, RecSERIAL, false, SysHXATXMR, Gex_File::AccTSAuxSer, "3", "TSAUX-SER"},
        {FileTSAuxQueue, RecRELATIVE, false, SysHXATXMR, Gex_File::AccTSAuxRel, "4", "TSAUX-REL"},
        {FileTSMainQueue, RecSERIAL, false, SysHXATXMR, Gex_File::AccTSMainSer, "1", "TSMAIN-SER"},
        {FileTSMainQueue, RecINDEXED, false, SysHXATXMR, Gex_File::AccTSMainRel, "2", "TSMAIN-REL"},
        {FileSingleSegQueue, RecSERIAL, false, SysQDBVS, Gex_File::AccUnknown, "UNKNOWN", "UNKNOWN"},
        {FileLSQF, RecSERIAL, false, SysQDBBMP, Gex_File::AccUnknown, "UNKNOWN", "UNKNOWN"},
        {static_cast<FileKind>(0), RecSERIAL, false, SysHXABATCH, Gex_File::AccUnknown, "UNKNOWN", "UNKNOWN"},
        {static_cast<FileKind>(18), RecSERIAL, false, SysHXABATCH, Gex_File::AccUnknown, "UNKNOWN", "UNKNOWN"},
    };
    Gex_File& file = *this->file("F", FileKIDX);
    for (const Case& c : cases) {
        target(c.target);
        activate();
        file.fileType = c.kind;
        file.organisation = static_cast<unsigned char>(c.organisation);
        // Set in every round because the file object is reused; a value left from an earlier case
        // would change the answer for a spool file.
        file.usedForInput = c.input;
        const std::string label = std::to_string(c.kind) + "/" + std::to_string(c.organisation);
        const Gex_File::Enum_AccessMethod method = file.accessMethod();
        EXPECT_EQ(method, c.method) << label;
        EXPECT_STREQ(file.enumToCode(method), c.code) << label;
        EXPECT_STREQ(file.enumToString(method), c.text) << label;
    }
}

TEST_F(FileMembers, CodesAndTextsOfEveryAccessMethod) {
    const char* const codes[] = {"K", "R", "E", "Q", "I", "O", "1", "2", "3", "4", "T", "UNKNOWN", "UNKNOWN"};
    const char* const texts[] = {"KSDS",       "RRDS",       "ESDS",      "BSEQ",      "SPOOL-IN",
                                 "SPOOL-OUT",  "TSMAIN-SER", "TSMAIN-REL", "TSAUX-SER", "TSAUX-REL",
                                 "TRANSIENT",  "UNKNOWN",    "UNKNOWN"};
    // The three arrays run in parallel by index. Values 0 to 10 have their own code and text; 11
    // and 200 show that a value beyond those is answered with UNKNOWN.
    const unsigned values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 200};
    Gex_File& file = *this->file("F", FileKIDX);
    for (unsigned i = 0; i < std::size(values); ++i) {
        const auto method = static_cast<Gex_File::Enum_AccessMethod>(values[i]);
        EXPECT_STREQ(file.enumToCode(method), codes[i]) << values[i];
        EXPECT_STREQ(file.enumToString(method), texts[i]) << values[i];
    }
}

TEST_F(FileMembers, NamingRulesOfFiles) {
    Gex_File& file = *this->file("CUSTOMERS", FileKIDX);
    EXPECT_EQ(file.aliasPrefix(), "QYZF");
    EXPECT_EQ(file.maxNameLength(), 8u);
    EXPECT_TRUE(file.isAliasAllowed());
    EXPECT_FALSE(file.allowsDbcsName());
    EXPECT_FALSE(file.hasNameConflict());
    EXPECT_EQ(file.aliasCheckKind(), 0);
    EXPECT_EQ(file.nextAliasNumber(), 1u);
    EXPECT_EQ(file.nextAliasNumber(), 2u);
    // The counter is static and has just gone to 2. Without the reset the alias below would be
    // QYZF-3, and later tests would depend on this one.
    Gex_File::_aliasNumber = 0;

    // Shortened to 8 bytes; when another object holds that name, an alias of the class.
    Gex_File& other = *this->file("CUSTOMERX", FileBSEQ);
    ReservedWordList words;
    // CUSTOMERS is cut to CUSTOMER, which is still free; being shortened already counts as
    // aliased. CUSTOMERX is cut to the same 8 bytes, finds the name taken and gets the prefix with
    // the next number, QYZF-1. The order of the two calls decides which file keeps the readable
    // name.
    file.nameObject(words);
    EXPECT_EQ(file.genName(), "CUSTOMER");
    EXPECT_TRUE(file.wasAliased());
    other.nameObject(words);
    EXPECT_EQ(other.genName(), "QYZF-1");
}

TEST_F(FileMembers, AnAliasIsReportedAndEndsTheRunForCobolFilesOffTheTxmrTargets) {
    struct Case { FileKind kind; Enum_System target; bool severe; };
    // The severe rows are the kinds with COBOL I/O on targets other than TXMR. The same kinds on a
    // TXMR target, and queue, spool or Rts files on a batch target, just get the alias message.
    const Case cases[] = {
        {FileKIDX, SysHXABATCH, true},    {FileBSEQ, SysHXABATCH, true},   {FileDynKIDX, SysRXMDS, true},
        {FileKIDX, SysDKWTXMR, false},    {FileBSEQ, SysHXATXMR, false},   {FileDynKIDX, SysHXBTXMR, false},
        {FileTDQueue, SysHXABATCH, false}, {FileSpool, SysHXABATCH, false}, {FileRtsKIDX, SysHXABATCH, false},
    };
    Gex_File& file = *this->file("LONGNAME1", FileKIDX);
    // The alias is set directly, without nameObject, so the test covers the reporting alone.
    file.genName_ = "LONGNAME";
    file.wasAliased_ = true;
    for (const Case& c : cases) {
        target(c.target);
        activate();
        file.fileType = c.kind;
        // A new capture per case, so that the line count below covers this case only.
        MessageCapture messages;
        // The return code is static and would otherwise carry the 12 of a severe case into the
        // next one.
        Condition::returnCode = 0;
        if (c.severe)
            EXPECT_THROW(file.reportAlias(), CndSevereError) << c.kind << " on " << c.target;
        else
            EXPECT_NO_THROW(file.reportAlias()) << c.kind << " on " << c.target;
        std::vector<std::string> lines = messages.lines();
        // A severe case writes the alias message first and then the error that ends the run. The
        // assertion also guards the access to lines[1] below.
        ASSERT_EQ(lines.size(), c.severe ? 2u : 1u) << c.kind << " on " << c.target;
        EXPECT_NE(lines[0].find("56, LONGNAME1 LONGNAME"), std::string::npos) << lines[0];
        if (c.severe) {
            EXPECT_NE(lines[1].find("66, LONGNAME1"), std::string::npos) << lines[1];
        }
        EXPECT_EQ(Condition::returnCode, c.severe ? 12 : 0);
    }
}

TEST_F(FileMembers, ThePrimaryKeyIsTheFirstKey) {
    std::vector<Gex_Record*> records = define({{"KEYREC", {{"ID", 5, 6}}, RecINDEXED}});
    Gex_File& file = *this->file("KSDS01", FileKIDX);
    // With no keys the call reports and throws; callers do not get a null pointer to test for.
    EXPECT_THROW(file.pPrimaryKey(), CndSevereError);
    EXPECT_NE(messages_.raw().find("62, ZQNMBFIL Cannot file primary key for file : KSDS01"), std::string::npos)
        << messages_.raw();

    auto* primary = new FileKey(records[0]);
    // Built on the same record as the primary, so the two differ only in number and the comparison
    // below has to tell the objects apart.
    auto* alternate = new FileKey(records[0]);
    alternate->keyNumber = 1;
    // The order matters: the primary must be added first, because pPrimaryKey takes the head of
    // the list.
    file.keys.addAsLast(new ObjectNode<FileKey>(primary));
    file.keys.addAsLast(new ObjectNode<FileKey>(alternate));
    file.records.addAsLast(new ObjectNode<Gex_Record>(records[0]));
    EXPECT_EQ(file.pPrimaryKey(), primary);
    // Deleting the file deletes its keys, not its records.
}
