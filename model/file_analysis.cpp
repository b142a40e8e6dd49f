// The analysis of the files an application uses: the file kind adapted to the target, the
// records stored in the file, the usage flags and open modes they and their processes give,
// the keys of an indexed file and which key each record matches, and the application flags
// that depend on files.
#include "model/application_analysis.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "model/application.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNANFIL", "A0");

// The key item lies where the key lies and is as long.
ABoolean keyMatches(const FileKey& key, const Gex_RecordItem& item) {
    return item.offset == key.offset() && item.bytes() == key.length();
}

// The key of an indexed file being gathered from its records: the first record that takes
// part makes it, every later one must have its key item in the same place.
class KeyCheck {
public:
    KeyCheck(int site, const char* mismatchText) : site_(site), mismatchText_(mismatchText) {}
    KeyCheck(const KeyCheck&) = delete;
    KeyCheck& operator=(const KeyCheck&) = delete;
    ~KeyCheck() { delete key_; }

    void take(Gex_Record& record) {
        // A record without a resolved key item cannot be compared; the generators report the
        // file's missing key.
        if (record.keyItem == nullptr) return;
        if (key_ == nullptr) {
            key_ = new FileKey(&record);
            return;
        }
        if (!matches(*record.keyItem)) internalError(module, site_, mismatchText_);
    }
    ABoolean matches(const Gex_RecordItem& item) const { return key_ != nullptr && keyMatches(*key_, item); }
    FileKey* key() const { return key_; }
    // The file takes the key over (or it is discarded with the check).
    FileKey* release() {
        FileKey* key = key_;
        key_ = nullptr;
        return key;
    }

private:
    int site_;
    const char* mismatchText_;
    FileKey* key_ = nullptr;
};

// The records that name each file and the processes of each record, taken once for all the
// files instead of walking every record and process once per file. Neither a record's file name
// nor a process's record changes during the file analysis.
class FileUsers {
public:
    FileUsers() {
        for (Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list))
            byFileName_[record->fileName.str()].push_back(record);
        for (Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll))
            if (process->record != nullptr) byRecord_[process->record].push_back(process);
    }
    // The records whose file name is the file's name, in class-list order.
    const std::vector<Gex_Record*>& records(const Gex_File& file) const { return in(byFileName_, file.name().str()); }
    // The processes whose object is the record, in list order.
    const std::vector<Gex_Process*>& processes(const Gex_Record* record) const { return in(byRecord_, record); }

private:
    template <class Map>
    static const typename Map::mapped_type& in(const Map& map, const typename Map::key_type& key) {
        static const typename Map::mapped_type none;
        auto found = map.find(key);
        return found == map.end() ? none : found->second;
    }
    std::unordered_map<std::string, std::vector<Gex_Record*>> byFileName_;
    std::unordered_map<const Gex_Record*, std::vector<Gex_Process*>> byRecord_;
};

ABoolean isMessageQueue(FileKind kind) { return kind == FileSingleSegQueue || kind == FileMultiSegQueue; }

void adaptSpoolToTarget(Gex_File& file, Enum_System system) {
    if (file.fileType != FileSpool) return;
    if (system == SysHXBBATCH) {
        file.fileType = FileRtsSerial;
    } else if (system == SysRXMDS) {
        file.fileType = FileBSEQ;
        file.isSpoolSerial = true;
    }
}

// Kinds that only the transaction monitors' commands read and write: the TD and TS queues and
// the spool files that the target did not turn into a serial file.
ABoolean isMonitorKind(FileKind kind) {
    return kind == FileTDQueue || kind == FileTSAuxQueue || kind == FileTSMainQueue || kind == FileSpool;
}

void refuseMonitorKindOffMonitor(const Gex_File& file, Enum_System system) {
    if (!isMonitorKind(file.fileType) || targetProfile(system).monitor) return;
    internalError(module, __LINE__,
                  AString("File ") + file.name() + " of kind " + AString(unsigned(file.fileType)) +
                      " is read and written by the transaction monitor's commands, which target " +
                      enumToString(system) + " does not run");
}

// A serial file holds serial records only; a serial file of the run-time services holds no
// relative records, since it has no relative key to reach them by.
ABoolean kindHolds(FileKind kind, Enum_RecordType organisation) {
    if (kind == FileBSEQ) return organisation == RecSERIAL;
    if (kind == FileRtsSerial) return organisation != RecRELATIVE;
    return true;
}

void refuseRecordOffKind(const Gex_File& file, const Gex_Record& record) {
    if (kindHolds(file.fileType, record.recordType)) return;
    internalError(module, __LINE__,
                  AString("File ") + file.name() + " of kind " + AString(unsigned(file.fileType)) + " cannot hold the " +
                      enumToString(record.recordType) + " record " + record.name());
}

void takeRecord(Gex_File& file, Gex_Record& record, KeyCheck& primary, KeyCheck& alternate) {
    refuseRecordOffKind(file, record);
    record.file = &file;
    file.organisation = record.recordType;
    if (record.isCallParm)
        file.isCallParm = true;
    else
        file.hasLocalRecord = true;
    if (record.usedForInput) file.usedForInput = true;
    if (record.usedForUpdate) file.usedForUpdate = true;
    if (record.usedInSetScan) file.usedInSetScan = true;
    if (record.usedWithQYZLOC) file.usedWithQYZLOC = true;
    file.isUsed = true;
    if (record.recordMaxSize > file.maxRecordLength) file.maxRecordLength = record.recordMaxSize;
    if (file.records.first == nullptr || record.recordFixedSize < file.minRecordLength)
        file.minRecordLength = record.recordFixedSize;
    if (record.numOccursItem != nullptr || record.varLengthItem != nullptr) file.hasVariableRecs = true;
    file.records.addAsLast(new ObjectNode<Gex_Record>(&record));
    if (file.organisation != RecINDEXED) return;
    if (record.altSpecRecord == nullptr) {
        if (record.isProcessObject || record.isAltSpecBase) primary.take(record);
    } else {
        alternate.take(record);
    }
}

void addKey(Gex_File& file, FileKey* key, std::uint32_t number) {
    key->keyNumber = number;
    file.keys.addAsLast(new ObjectNode<FileKey>(key));
    const std::uint32_t end = key->offset() + key->length();
    if (end > file.keysEnd) file.keysEnd = end;
}

void buildKeys(Gex_File& file, KeyCheck& primary, KeyCheck& alternate, const FileUsers& users) {
    FileKey* primaryKey = primary.key();
    FileKey* alternateKey = alternate.key();
    if (primaryKey != nullptr) addKey(file, primary.release(), 0);
    if (alternateKey != nullptr) {
        if (primaryKey != nullptr && alternateKey->offset() == primaryKey->offset() &&
            alternateKey->length() == primaryKey->length()) {
            alternateKey = nullptr;  // the same key twice: the check discards it
        } else {
            addKey(file, alternate.release(), primaryKey != nullptr ? 1 : 0);
        }
    }
    for (Gex_Record* record : users.records(file)) {
        if (record->keyItem == nullptr) continue;
        if (primaryKey != nullptr && keyMatches(*primaryKey, *record->keyItem))
            record->primaryKey = primaryKey;
        else if (alternateKey != nullptr && keyMatches(*alternateKey, *record->keyItem))
            record->primaryKey = alternateKey;
    }
}

// The processes whose record is stored in the file. Only the file analysis links a record to a
// file, and only to a file of the record's file name, so they are found among the processes of
// the records that name the file. Each process only sets flags, so their order does not matter.
void decideOpenModes(Gex_File& file, Gex_Appl& appl, const FileUsers& users) {
    file.hasAdd = false;
    file.isAddOnly = true;
    file.isReadOnly = true;
    ABoolean anyAdd = false, anyRead = false;
    for (const Gex_Record* record : users.records(file)) {
        if (record->file != &file) continue;
        for (const Gex_Process* process : users.processes(record)) {
            const Enum_ProcOption option = process->procOption;
            if (isMessageQueue(file.fileType) && (option == OptADD || option == OptSCAN)) {
                appl.hasScanAddMsgQ = true;
                if (option == OptSCAN) appl.scansIOPCB = true;
            }
            if (option == OptADD) {
                file.hasAdd = true;
                file.isReadOnly = false;
                anyAdd = true;
                continue;
            }
            file.isAddOnly = false;
            if (option == OptINQUIRY || option == OptSCAN || option == OptSCANBACK || option == OptSETINQ)
                anyRead = true;
            else
                file.isReadOnly = false;
        }
    }
    if (!anyAdd) file.isAddOnly = false;
    if (!anyRead) file.isReadOnly = false;
}

// Everything the analysis derives goes back to the state of a file just defined, so that each
// generation (of the same application again, or of another one that shares the file) starts
// from the definitions alone and not from what an earlier generation gathered.
void forgetEarlierAnalysis(Gex_File& file) {
    file.fileType = file.savedfileType;
    file.isSpoolSerial = false;
    file.isCallParm = false;
    file.hasLocalRecord = false;
    file.usedForInput = false;
    file.usedForUpdate = false;
    file.usedInSetScan = false;
    file.usedWithQYZLOC = false;
    file.hasVariableRecs = false;
    file.isUsed = false;
    file.organisation = 99;
    file.maxRecordLength = 0;
    file.minRecordLength = 0;
    file.keysEnd = 1;
    file.pcb = nullptr;
    deleteNodes(file.records);
    deleteObjects<FileKey>(file.keys);
}

// A record of the file, before the file takes it again: no link to the file or its keys.
void forgetEarlierAnalysis(Gex_Record& record) {
    record.file = nullptr;
    record.primaryKey = nullptr;
}

void setApplicationFlags(const Gex_File& file, Gex_Appl& appl, Enum_System system) {
    const FileKind kind = file.fileType;
    if (kind == FileLSQF) {
        appl.hasLSQFFile = true;
        if (system == SysHXABATCH) appl.requiresPSB = true;
        return;
    }
    if (file.name() == "QYZPRINT") {
        if (isMessageQueue(kind)) appl.qyzprintIsMSGQ = true;
        return;
    }
    // A message queue is read and written through the PCB masks of the PSB linkage.
    if (isMessageQueue(kind) && file.isUsed && system != SysDKWTXMR) appl.requiresPSB = true;
    if ((kind == FileKIDX && runTarget().monitor) || kind == FileDynKIDX || kind == FileRtsSerial || kind == FileSpool ||
        kind == FileTSAuxQueue || kind == FileTSMainQueue || kind == FileRtsKIDX)
        appl.callsFoldService = true;
    if (kind == FileSpool)
        appl.hasSpoolFile = true;
    else if (kind == FileDynKIDX)
        appl.hasDKWCOBOLFile = true;
}

void analyzeFile(Gex_File& file, Gex_Appl& appl, const FileUsers& users) {
    const Enum_System system = taskSet.targetSystem();
    forgetEarlierAnalysis(file);
    adaptSpoolToTarget(file, system);

    KeyCheck primary(__LINE__, "Mismatched primary record keys");
    KeyCheck alternate(__LINE__, "Mismatched primary alternate keys");
    for (Gex_Record* record : users.records(file)) {
        forgetEarlierAnalysis(*record);
        if (record->isProcessObject) takeRecord(file, *record, primary, alternate);
    }
    // A file that no process uses gets no commands, whatever its kind.
    if (file.isUsed) refuseMonitorKindOffMonitor(file, system);
    if (file.organisation == RecINDEXED) buildKeys(file, primary, alternate, users);

    decideOpenModes(file, appl, users);
    setApplicationFlags(file, appl, system);

    const FileKind kind = file.fileType;
    // Without a PSB the file keeps no PCB.
    if ((isMessageQueue(kind) || kind == FileLSQF) && appl.psb != nullptr) file.pcb = appl.psb->pcbAt(file.pcbNumber);
}

// A used LSQF file or message queue is reached through a PCB of the application's PSB: one whose
// number names no such PCB would get no control block while its I/O and close sections name
// one. A queue may also use the I/O PCB (number 0), whose block a program holds for one queue
// only. The print file keeps the rules of the print services.
void refuseFilesWithoutPcb(const Gex_Appl& appl) {
    const Gex_File* ioPcbQueue = nullptr;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        const FileKind kind = file->fileType;
        const ABoolean queue = isMessageQueue(kind);
        if (!file->isUsed || file->name() == "QYZPRINT" || (!queue && kind != FileLSQF)) continue;
        if (queue && file->pcbNumber == 0) {
            if (file->isCallParm) continue;
            if (ioPcbQueue != nullptr)
                internalError(module, __LINE__,
                              "Message queues " + ioPcbQueue->name() + " and " + file->name() +
                                  " both name PCB 0, the I/O PCB, which serves one queue only");
            ioPcbQueue = file;
            continue;
        }
        if (file->pcb != nullptr) continue;
        const AString what = queue ? "Message queue " : "LSQF file ";
        const AString where = appl.psb == nullptr ? AString(", but the application has no PSB")
                                                  : ", which PSB " + appl.psbName + " does not have";
        internalError(module, __LINE__, what + file->name() + " names PCB " + AString(file->pcbNumber) + where);
    }
}
}  // namespace

void analyzeFile(Gex_File& file, Gex_Appl& appl) { analyzeFile(file, appl, FileUsers()); }

void analyzeFiles(Gex_Appl& appl) {
    const FileUsers users;
    for (Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) analyzeFile(*file, appl, users);
    refuseFilesWithoutPcb(appl);
}
