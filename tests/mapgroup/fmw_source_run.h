// Runs the FMW source writer for the group PAYGRP of a definition's members into a part of type
// FMW and reads the part back: its raw bytes, and its records in the workstation code page
// without the tags in columns 73 to 80 and without trailing blanks. Also the members such a
// definition needs: maps placed on the device, constant and variable fields, and the Control
// record's device definitions.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mapgroup/fmw_source.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "platform/codepage_conversion.h"
#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/test_paths.h"

namespace fmw_run {

// Points DPATH at a folder for the life of the object.
class SearchPath {
public:
    explicit SearchPath(const std::string& directory) {
        if (const char* old = std::getenv("DPATH")) saved_ = old, hadOld_ = true;
        setenv("DPATH", directory.c_str(), 1);
    }
    ~SearchPath() {
        if (hadOld_)
            setenv("DPATH", saved_.c_str(), 1);
        else
            unsetenv("DPATH");
    }
    SearchPath(const SearchPath&) = delete;
    SearchPath& operator=(const SearchPath&) = delete;

private:
    std::string saved_;
    bool hadOld_ = false;
};

// The folder of the message files the product ships.
inline std::string shippedResources() { return std::string(ZQN_TEST_FIXTURES) + "/../../resources"; }

// The target of the runs: the writer reads it only for a comment of the prologue, and the
// application that each run analyses beside the group needs no PSB there.
inline const std::string kTarget = "HXABATCH";

struct Written {
    // The part as written.
    std::string raw;
    // Its records as text.
    std::vector<std::string> lines;
    // The message lines of the run.
    std::string messages;
};

// The records of an FMW part, in the workstation code page, cut after column 72 and trimmed.
inline std::vector<std::string> recordsOf(const std::string& raw) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at + 80 <= raw.size(); at += 80) {
        std::string text;
        platform::convertCodePage("IBM037", "IBM437", raw.data() + at, 72, text);
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(text);
    }
    return lines;
}

// The FMW source of PAYGRP; `control` adds Control fields (with a leading comma). The message
// file is looked for along `dpath`.
inline Written source(const std::string& members, const std::string& control, const std::string& target = kTarget,
                      const std::string& dpath = shippedResources(), const std::string& commentLevel = "MINIMUM") {
    SearchPath search(dpath);
    ApplWriterRun run;
    ApplRunOptions options;
    options.target = target;
    options.commentLevel = commentLevel;
    options.controlFields = control;
    std::string path;
    run.run(members, [&path](Task_GenAppl&) {
        path = taskSet.genOut.str() + "/PAYGRP.FMW";
        gen.openGen("PAYGRP", PartFmwSource);
        FmwGroupSource(*Gex_MapGroup::find("PAYGRP")).write();
        gen.closeGen();
    }, options);
    gen.closeGen();
    Written written;
    written.raw = path.empty() ? std::string() : fileText(path);
    written.lines = recordsOf(written.raw);
    written.messages = run.taskRun().messages().raw();
    return written;
}

// A map of the group PAYGRP of `rows` × `cols` at (startRow, startCol) of the device, for those
// devices; `more` adds keys of the map.
inline std::string map(const std::string& name, const std::string& devices, const std::string& fields,
                       unsigned startRow = 1, unsigned startCol = 1, const std::string& more = std::string(),
                       unsigned rows = 24, unsigned cols = 80) {
    return R"({"map": {"name": ")" + name + R"(", "group": "PAYGRP", "rows": )" + std::to_string(rows) +
           R"(, "cols": )" + std::to_string(cols) + R"(, "startRow": )" + std::to_string(startRow) +
           R"(, "startCol": )" + std::to_string(startCol) + R"(, "devices": [)" + devices + R"(], "fields": [)" +
           fields + "]" + more + "}}";
}

// A constant of `length` positions at (row, column) with that text; `more` adds keys.
inline std::string constant(unsigned row, unsigned column, unsigned length, const std::string& text,
                            const std::string& more = std::string()) {
    return R"({"row": )" + std::to_string(row) + R"(, "column": )" + std::to_string(column) + R"(, "length": )" +
           std::to_string(length) + R"(, "text": ")" + text + "\"" + more + "}";
}

// The two constants that give a terminal map room for its hidden fields: a protected dark
// field of eight positions and a one-position blank.
inline std::string hiddenRoom(unsigned row = 24) {
    return constant(row, 1, 8, "        ", R"(, "protected": true, "intensity": "DARK")") + ", " +
           constant(row, 11, 1, " ");
}

// The members: the group PAYGRP and the maps.
inline std::string members(const std::string& maps) {
    const std::string group = R"({"mapGroup": {"name": "PAYGRP", "areas": []}})";
    return file_definitions::members(maps.empty() ? group : group + ", " + maps, {});
}

// A device definition of the Control record.
inline std::string device(const std::string& name, const std::string& options, const std::string& eattr = "NO") {
    return R"({"eattr": ")" + eattr + R"(", "device": ")" + name + R"(", "options": ")" + options + "\"}";
}
inline std::string devices(const std::string& list) { return R"(, "devices": [)" + list + "]"; }

// Whether the lines hold that line.
inline bool has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}
// The number of lines equal to that line.
inline std::size_t count(const std::vector<std::string>& lines, const std::string& line) {
    std::size_t n = 0;
    for (const std::string& l : lines) n += l == line;
    return n;
}
// The position of the first line equal to that line after `from`; npos when none.
inline std::size_t find(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == line) return i;
    return std::string::npos;
}

// A statement with a label from column 1 and its operation from column 10.
inline std::string labelled(const std::string& label, const std::string& operation) {
    std::string line = label + " ";
    if (line.size() < 9) line.resize(9, ' ');
    return line + operation;
}
inline std::string statement(const std::string& operation) { return std::string(9, ' ') + operation; }

// The statement that starts at that record, its continuation records joined to it (each goes on
// from column 16 after an "X" in column 72).
inline std::string joined(const std::vector<std::string>& lines, std::size_t at) {
    std::string text = lines[at].substr(0, 71);
    while (lines[at].size() == 72 && lines[at][71] == 'X' && at + 1 < lines.size()) {
        ++at;
        if (lines[at].substr(0, 15) != std::string(15, ' ')) return text + "<no continuation>";
        text += lines[at].substr(15, 56);
    }
    return text;
}

// The first record that starts with that text; npos when none.
inline std::size_t findStart(const std::vector<std::string>& lines, const std::string& start) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0) return i;
    return std::string::npos;
}

// The message lines of condition `number` ("ZQN0019") that name every one of the inserts.
inline std::size_t reported(const std::string& messages, int number, const std::vector<std::string>& inserts) {
    char code[16];
    std::snprintf(code, sizeof code, "ZQN%04d", number);
    std::size_t n = 0;
    for (const std::string& line : linesOf(messages)) {
        if (line.find(code) == std::string::npos) continue;
        bool all = true;
        for (const std::string& insert : inserts) all = all && line.find(insert) != std::string::npos;
        n += all;
    }
    return n;
}

}  // namespace fmw_run
