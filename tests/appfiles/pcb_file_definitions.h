// Definitions with LSQF files and message queues for the tests of their writers: files reached
// through the PCBs of the application's PSB PAYPSB.
#pragma once

#include <string>
#include <vector>

#include "tests/appfiles/file_definitions.h"

namespace pcb_file_definitions {

using file_definitions::FileEntry;
using file_definitions::item;
using file_definitions::Reader;

// A definition of the application PAYROLL with its files, records and processes. The PSB's
// entries are its PCBs in order, numbered from 1; without entries the application has no PSB.
struct PcbDefinition {
    std::string target = "QDBBMP";
    std::string appType = "MAINBATCH";
    std::vector<std::string> pcbTypes = {"TP", "TP", "LSQF", "TP"};
    std::vector<FileEntry> files;
    std::string records;  // JSON members, comma-separated
    std::vector<Reader> readers;
    std::string appFields = std::string();  // further fields of the application, each after ", "
    std::string controlFields = std::string();
};

// A file entry on PCB n.
inline FileEntry onPcb(const std::string& name, const std::string& kind, unsigned n) {
    return {name, kind, R"(, "pcbNumber": )" + std::to_string(n)};
}

// A record of the file with its items and further record fields (each followed by ", ").
inline std::string fileRecord(const std::string& name, const std::string& file, const std::string& items,
                              const std::string& fields = std::string()) {
    return R"({"record": {"name": ")" + name + R"(", "recordType": "SERIAL", "fileName": ")" + file + "\", " + fields +
           R"("items": [)" + items + "]}}";
}

inline std::string pcbMembers(const PcbDefinition& d) {
    std::string processes, mainProcesses;
    for (const Reader& reader : d.readers) {
        processes += R"({"process": {"name": ")" + reader.process + R"(", "procOption": ")" + reader.option +
                     R"(", "procObjectName": ")" + reader.record + R"(", "text": "", "statements": []}}, )";
        mainProcesses += std::string(mainProcesses.empty() ? "" : ", ") + R"({"name": ")" + reader.process + "\"}";
    }
    std::string psb, entries;
    if (!d.pcbTypes.empty()) {
        unsigned n = 0;
        for (const std::string& type : d.pcbTypes)
            entries += std::string(entries.empty() ? "" : ", ") + R"({"pcbType": ")" + type + "\"" +
                       (type == "LSQF" ? R"(, "dbName": "LSQF000)" + std::to_string(++n) + "\"" : "") + "}";
        psb = R"(, {"psb": {"name": "PAYPSB", "entries": [)" + entries + "]}}";
    }
    return "[" + d.records + (d.records.empty() ? "" : ", ") + processes +
           R"({"application": {"name": "PAYROLL", "appType": ")" + d.appType + R"(", "mainProcesses": [)" +
           mainProcesses + "]" + (d.pcbTypes.empty() ? "" : R"(, "psbName": "PAYPSB")") + d.appFields + "}}" + psb + "]";
}

// The Control field with the files; a file's system name, its destination, only where given.
inline std::string pcbFileList(const std::vector<FileEntry>& files) {
    std::string list;
    for (const FileEntry& file : files)
        list += std::string(list.empty() ? "" : ", ") + R"({"name": ")" + file.name + R"(", "fileType": ")" + file.kind +
                "\"" + (file.systemName.empty() ? "" : R"(, "systemName": ")" + file.systemName + "\"") + file.more + "}";
    return R"(, "files": [)" + list + "]";
}

inline ApplRunOptions pcbOptions(const PcbDefinition& d) {
    ApplRunOptions options;
    options.target = d.target;
    options.controlFields = pcbFileList(d.files) + d.controlFields;
    return options;
}

}  // namespace pcb_file_definitions
