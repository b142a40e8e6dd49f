// Files: the data sets, queues and spools that generated programs read and write through
// records. The Control record lists them, each with its kind; the file analysis links each to
// its records and keys. Generators ask a file its access method and which form of I/O it takes.
#pragma once

#include <cstdint>

#include "model/base.h"
#include "platform/astring.h"
#include "platform/caller_memory.h"
#include "services/sequence.h"

class FileKey;
class Gex_Pcb;

// The kind of a file as the Control record gives it (one byte).
enum FileKind : unsigned char {
    FileTDQueue = 1,
    FileKIDX = 3,              // transaction-monitor commands on the TXMR targets, COBOL I/O elsewhere
    FileSingleSegQueue = 8,    // single-segment message queue
    FileMultiSegQueue = 9,     // multi-segment message queue
    FileBSEQ = 10,             // serial file
    FileLSQF = 11,
    FileDynKIDX = 12,          // dynamically allocated KIDX file
    FileRtsSerial = 13,        // serial file through the run-time services
    FileSpool = 14,
    FileTSAuxQueue = 15,
    FileTSMainQueue = 16,
    FileRtsKIDX = 17,          // KIDX file through the run-time services
};

struct TargetProfile;

// On a target without a transaction monitor a KIDX, BSEQ or dynamically allocated KIDX file is
// read and written by COBOL I/O under its own name: the naming may not give it another (message
// 66), and the definition reader refuses a name the naming would replace there.
bool fileKeepsItsName(const TargetProfile& target, FileKind kind);

// A file entry of the Control record's file list.
class FileEntryView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 32;
    FileEntryView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "file entry") {}

    AString name() const { return textAt(0, "name"); }
    // A 4-byte number of which only the low byte is used.
    FileKind kind() const { return static_cast<FileKind>(u8(4, "kind")); }
    // The position, from 1, of the file's PCB in the application's PSB.
    std::uint32_t pcbNumber() const { return u32(8, "pcbNumber"); }
    AString systemName() const { return textAt(12, "systemName"); }
    AString sysNumber() const { return textAt(16, "sysNumber"); }
    std::uint32_t next() const { return u32(20, "next"); }
    std::uint32_t dupKeyCheck() const { return u32(24, "dupKeyCheck"); }
    std::uint32_t commitmentControl() const { return u32(28, "commitmentControl"); }
};

class Gex_File : public Gex_AliasableSymbol {
public:
    enum Enum_AccessMethod : unsigned char {
        AccKSDS = 0,
        AccRRDS = 1,
        AccESDS = 2,
        AccBSEQ = 3,
        AccSpoolIn = 4,
        AccSpoolOut = 5,
        AccTSMainSer = 6,
        AccTSMainRel = 7,
        AccTSAuxSer = 8,
        AccTSAuxRel = 9,
        AccTransient = 10,
        AccUnknown = 11,
    };

    // From one file entry of the Control record; added to the class list.
    explicit Gex_File(std::uint32_t fileEntryAddress);
    Gex_File(const Gex_File&) = delete;
    Gex_File& operator=(const Gex_File&) = delete;
    ~Gex_File() override;  // out of line, where FileKey is complete

    // A new file for every entry of the list, in list order; an entry whose name is a file's
    // already replaces that file's entry values.
    static void buildAll(std::uint32_t firstEntry);
    // The first file with exactly that 4GL name, or null.
    static Gex_File* find(const AString& name);

    // Message 56; a file that takes COBOL I/O must keep its own name off the TXMR targets
    // (severe message 66).
    void reportAlias() const override;
    AString aliasPrefix() const override { return "QYZF"; }
    std::uint32_t nextAliasNumber() override { return ++_aliasNumber; }
    std::uint32_t maxNameLength() const override { return 8; }

    Enum_Symbol symbolType() const override { return SymFile; }

    // The first of the file's keys; a file without keys is a severe internal error.
    FileKey* pPrimaryKey() const;
    Enum_AccessMethod accessMethod() const;
    const char* enumToCode(Enum_AccessMethod method) const;
    const char* enumToString(Enum_AccessMethod method) const;
    ABoolean isTypeTXMRQueue() const;
    ABoolean isTypeDynAlloc() const;
    ABoolean isTypeCOBOLIO() const;
    ABoolean isTypeTXMRIO() const;
    // A dynamically allocated KIDX file under the VND compiler keeps its relative record number
    // in the external item QYZFILEX-<file>-REL-KEY-EXT as well: its SELECT names that item, and
    // its START and key moves use it. Under any other COBOL option (MF or none) they all use
    // the XCB's REL-KEY.
    ABoolean hasExternalRelKey() const;

    ABoolean isSpoolSerial = false;
    ABoolean hasLocalRecord = false;
    ABoolean usedForInput = false;
    ABoolean usedForUpdate = false;
    ABoolean usedInSetScan = false;
    ABoolean usedWithQYZLOC = false;
    ABoolean hasVariableRecs = false;
    ABoolean isUsed = false;
    ABoolean hasAdd = false;
    ABoolean isAddOnly = false;
    ABoolean isReadOnly = false;
    // The file is locked for this run unit alone (the MF compiler's LOCK MODE); no analysis
    // sets it so far.
    ABoolean lockExclusive = false;
    FileKind fileType{};
    FileKind savedfileType{};
    // The record type of the file's records; 99 until the file analysis sets it.
    unsigned char organisation = 99;
    AString systemName;
    AString sysNumber;
    std::uint32_t dupKeyCheck = 0;
    std::uint32_t commitmentControl = 0;
    OwnedObjects<FileKey> keys;  // primary key first
    OwnedNodes records;          // ObjectNode<Gex_Record>; the records are not the file's
    std::uint32_t maxRecordLength = 0;
    // The shortest a record of the file can be: the smallest size of its records without their
    // occurring items (a record without one counts with its full size).
    std::uint32_t minRecordLength = 0;
    std::uint32_t keysEnd = 1;
    std::uint32_t pcbNumber = 0;
    Gex_Pcb* pcb = nullptr;

    // Every file of the run in the Control record's order.
    static sequence list_pAll;
    static std::uint32_t _aliasNumber;

    // The end of a run: deletes every file and the list's nodes.
    static void deleteAll();

private:
    explicit Gex_File(const FileEntryView& entry);
    // The values the Control record's entry gives the file.
    void takeEntry(const FileEntryView& entry);

    ListEntry<Gex_File> fileEntry_;
};
