// Definitions with files for the tests of the file and data writers, and the separator of a
// comment block those writers share (a clause at the PICTURE tab stop is `pic` of code_columns.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/processes.h"
#include "model/records.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"

namespace file_definitions {

inline std::string separator() { return "      *" + std::string(65, '-'); }

// The SELECT entry of the indexed KIDX file CUSTFILE of kIndexedRecords on HXABATCH: its key,
// its alternate key with duplicates and both status fields.
inline Lines indexedKidxSelect() {
    return {at(12, "SELECT OPTIONAL QYZFILE-CUSTFILE"),
            at(14, "ASSIGN TO CUSTFILE"),
            at(14, "ORGANIZATION IS INDEXED"),
            at(14, "ACCESS MODE IS DYNAMIC"),
            at(14, "RECORD KEY IS QYZBUF-CUSTFILE-KEYG"),
            at(13, "ALTERNATE RECORD KEY IS"),
            at(16, "QYZBUF-CUSTFILE-ALT1G"),
            at(16, "WITH DUPLICATES"),
            at(14, "FILE STATUS IS QYZFILEX-CUSTFILE-RC"),
            at(29, "QYZFILEX-CUSTFILE-KIDX-STATUS.")};
}

// An entry of the Control record's file list.
struct FileEntry {
    std::string name;
    std::string kind;  // the workbench's name of the FileKind
    std::string more = std::string();        // further fields of the entry, each starting with ", "
    std::string systemName = std::string();  // empty: the same as the name
};

// The Control field with the run's files; a file's system name is its own name unless given.
inline std::string fileList(const std::vector<FileEntry>& files) {
    std::string list;
    for (const FileEntry& file : files)
        list += std::string(list.empty() ? "" : ", ") + R"({"name": ")" + file.name + R"(", "fileType": ")" + file.kind +
                R"(", "systemName": ")" + (file.systemName.empty() ? file.name : file.systemName) + "\"" + file.more + "}";
    return R"(, "files": [)" + list + "]";
}

// A process reading the record, or doing with it what its option says. A scan reads records of
// every organisation; a keyed read needs a key the serial records have not.
struct Reader {
    std::string process;
    std::string record;
    std::string option = "SCAN";
};

// The members: the records (JSON members, comma-separated), one process per reader and the
// application PAYROLL of that kind (a main batch program unless told) running them all.
inline std::string members(const std::string& records, const std::vector<Reader>& readers,
                           const std::string& appType = "MAINBATCH") {
    std::string processes, mainProcesses;
    for (const Reader& reader : readers) {
        processes += R"({"process": {"name": ")" + reader.process + R"(", "procOption": ")" + reader.option + R"(", "procObjectName": ")" +
                     reader.record + R"(", "text": "", "statements": []}}, )";
        mainProcesses += std::string(mainProcesses.empty() ? "" : ", ") + R"({"name": ")" + reader.process + R"("})";
    }
    if (readers.empty()) {
        processes = R"({"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}}, )";
        mainProcesses = R"({"name": "PAYPROC"})";
    }
    return "[" + records + (records.empty() ? "" : ", ") + processes +
           R"({"application": {"name": "PAYROLL", "appType": ")" + appType + R"(", "mainProcesses": [)" + mainProcesses + "]}}]";
}

// The members with the PSB PAYPSB of one terminal PCB, which the application names: a message
// queue is read and written through the PSB's PCB masks.
inline std::string withPsb(std::string defined) {
    const std::string application = R"({"application": {"name": "PAYROLL", )";
    defined.replace(defined.find(application), application.size(),
                    R"({"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}]}}, )" + application +
                        R"("psbName": "PAYPSB", )");
    return defined;
}

// A record item at level 3.
inline std::string item(const std::string& name, unsigned bytes, const std::string& type = "CHA",
                        const std::string& more = std::string()) {
    return R"({"name": ")" + name + R"(", "level": 3, "bytes": )" + std::to_string(bytes) + R"(, "dataType": ")" + type +
           "\"" + more + "}";
}

// An indexed file CUSTFILE of 100-byte records: the primary key, 8 digits at offset 0, and
// through an alternate layout of the same record the alternate key, 10 bytes at offset 20.
inline const std::string kIndexedRecords =
    R"({"record": {"name": "CUSTREC", "recordType": "INDEXED", "fileName": "CUSTFILE", "keyItemName": "CUSTKEY", )"
    R"("items": [)" + item("CUSTKEY", 8, "NUM") + ", " + item("CUSTPAD", 12) + ", " + item("CUSTALT", 10) + ", " +
    item("CUSTREST", 70) + R"(]}}, )" +
    R"({"record": {"name": "CUSTBYNM", "recordType": "INDEXED", "fileName": "CUSTFILE", "keyItemName": "CUSTALT", )"
    R"("altSpecRecordName": "CUSTREC"}})";

// A record of the file with its items (JSON, comma-separated); an indexed record names its key.
inline std::string record(const std::string& name, const std::string& recordType, const std::string& file,
                          const std::string& items, const std::string& keyItem = std::string()) {
    return R"({"record": {"name": ")" + name + R"(", "recordType": ")" + recordType + R"(", "fileName": ")" + file +
           "\", " + (keyItem.empty() ? "" : R"("keyItemName": ")" + keyItem + "\", ") + R"("items": [)" + items + "]}}";
}

// The record CUSTREC (CUSTKEY, 8 characters; CUSTDATA, 40) of the file CUSTFILE, the process
// CUSTPROC doing the option on it, the working-storage record WSREC whose binary item WSLEN is
// the relative key of a RELATIVE CUSTREC, and the main application PAYROLL running CUSTPROC.
struct ProcessOnRecord {
    std::string target = "HXATXMR";
    std::string fileKind = "KIDX";
    std::string recordType = "INDEXED";
    std::string option = "INQUIRY";
    bool withKey = true;     // CUSTREC names its key item (or relative key item)
    bool inSetScan = false;  // as the analysis of a SET SCAN statement marks the record
    std::string convTable;   // when given, the file's link is remote with this conversion table
};

inline std::string processOnRecordMembers(const ProcessOnRecord& d) {
    std::string key;
    if (d.withKey && d.recordType == "INDEXED") key = "CUSTKEY";
    if (d.withKey && d.recordType == "RELATIVE") key = "WSLEN";
    const std::string items = item("CUSTKEY", 8) + ", " + item("CUSTDATA", 40);
    // An indexed file without a record naming its key ends the run before any process: the file
    // takes its primary key from another record of a process then.
    const std::string keyRecord =
        d.recordType == "INDEXED" && !d.withKey
            ? record("CUSTKEYD", "INDEXED", "CUSTFILE", items, "CUSTKEY") +
                  R"(, {"process": {"name": "KEYPROC", "procOption": "INQUIRY", "procObjectName": "CUSTKEYD", )"
                  R"("text": "", "statements": []}}, )"
            : std::string();
    return R"([{"record": {"name": "WSREC", "recordType": "WORKSTOR", "items": [)" + item("WSLEN", 4, "BIN") +
           R"(]}}, )" + keyRecord + record("CUSTREC", d.recordType, "CUSTFILE", items, key) + ", " +
           R"({"process": {"name": "CUSTPROC", "procOption": ")" + d.option +
           R"(", "procObjectName": "CUSTREC", "text": "", "statements": []}}, )"
           R"({"application": {"name": "PAYROLL", "appType": "MAIN", "workStorName": "WSREC", )"
           R"("mainProcesses": [{"name": "CUSTPROC"}]}}])";
}

inline ApplRunOptions processOnRecordOptions(const ProcessOnRecord& d) {
    ApplRunOptions options;
    options.target = d.target;
    options.controlFields = fileList({{"CUSTFILE", d.fileKind}});
    if (!d.convTable.empty())
        options.controlFields += R"(, "fileLinks": [{"fileName": "CUSTFILE", "linkage": 4, "location": 0, )"
                                 R"("convTableName": ")" + d.convTable + R"("}])";
    return options;
}

// The lines a writer writes for CUSTREC and CUSTPROC of the definition.
inline Lines processOnRecordLines(ApplWriterRun& run, const ProcessOnRecord& d,
                                  const std::function<void(const Gex_Record&, const Gex_Process&)>& writer) {
    return run.lines(processOnRecordMembers(d), [&](Task_GenAppl&) {
        Gex_Record* record = Gex_Record::find("CUSTREC");
        const Gex_Process* process = Gex_Process::find("CUSTPROC");
        ASSERT_NE(record, nullptr);
        ASSERT_NE(process, nullptr);
        if (d.inSetScan) record->usedInSetScan = true;
        writer(*record, *process);
    }, processOnRecordOptions(d));
}

// The messages of a run of the writer that must end in a severe internal error (message 62).
// The definition reader refuses such a definition first; the writer's own defence is tested
// with its checks left out.
inline std::string severeRunMessages(ApplWriterRun& run, const ProcessOnRecord& d,
                                     const std::function<void(const Gex_Record&, const Gex_Process&)>& writer) {
    run.taskRun().skipReaderChecks();
    return run.severeMessages(processOnRecordMembers(d), [&](Task_GenAppl&) {
        writer(*Gex_Record::find("CUSTREC"), *Gex_Process::find("CUSTPROC"));
    }, processOnRecordOptions(d));
}

// The record QREC of the queue or spool file QFILE: 20 bytes of data, behind the 4-digit item
// number QKEY for a RELATIVE record. `more` adds fields of the record and `moreItems` items after
// the data, each starting with ", ".
inline std::string queueRecord(const std::string& recordType, const std::string& more = std::string(),
                               const std::string& moreItems = std::string()) {
    const bool relative = recordType == "RELATIVE";
    return R"({"record": {"name": "QREC", "recordType": ")" + recordType + R"(", "fileName": "QFILE", )" +
           (relative ? R"("keyItemName": "QKEY", )" : "") + R"("items": [)" +
           (relative ? item("QKEY", 4, "NUM") + ", " : std::string()) + item("QDATA", 20) + moreItems + "]" + more +
           "}}";
}

}  // namespace file_definitions
