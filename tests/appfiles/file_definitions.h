// Definitions with files for the tests of the file and data writers, and the separator of a
// comment block those writers share (a clause at the PICTURE tab stop is `pic` of code_columns.h).
#pragma once

#include <string>
#include <vector>

#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"

namespace file_definitions {

inline std::string separator() { return "      *" + std::string(65, '-'); }

// An entry of the Control record's file list.
struct FileEntry {
    std::string name;
    std::string kind;  // the workbench's name of the FileKind
};

// The Control field with the run's files.
inline std::string fileList(const std::vector<FileEntry>& files) {
    std::string list;
    for (const FileEntry& file : files)
        list += std::string(list.empty() ? "" : ", ") + R"({"name": ")" + file.name + R"(", "fileType": ")" + file.kind +
                R"(", "systemName": ")" + file.name + R"("})";
    return R"(, "files": [)" + list + "]";
}

// A process reading the record.
struct Reader {
    std::string process;
    std::string record;
};

// The members: the records (JSON members, comma-separated), one INQUIRY process per reader and
// the main batch application PAYROLL running them all.
inline std::string members(const std::string& records, const std::vector<Reader>& readers) {
    std::string processes, mainProcesses;
    for (const Reader& reader : readers) {
        processes += R"({"process": {"name": ")" + reader.process + R"(", "procOption": "INQUIRY", "procObjectName": ")" +
                     reader.record + R"(", "text": "", "statements": []}}, )";
        mainProcesses += std::string(mainProcesses.empty() ? "" : ", ") + R"({"name": ")" + reader.process + R"("})";
    }
    if (readers.empty()) {
        processes = R"({"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}}, )";
        mainProcesses = R"({"name": "PAYPROC"})";
    }
    return "[" + records + (records.empty() ? "" : ", ") + processes +
           R"({"application": {"name": "PAYROLL", "appType": "MAINBATCH", "mainProcesses": [)" + mainProcesses + "]}}]";
}

// A record item at level 3.
inline std::string item(const std::string& name, unsigned bytes, const std::string& type = "CHA",
                        const std::string& more = std::string()) {
    return R"({"name": ")" + name + R"(", "level": 3, "bytes": )" + std::to_string(bytes) + R"(, "dataType": ")" + type +
           "\"" + more + "}";
}

}  // namespace file_definitions
