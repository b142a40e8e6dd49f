// Expected shapes of procedure sections in a generated program, and a small application to write
// them for: the frame and exit of a section, the lines of one section taken out of a part, and
// the members of a one-process application of a kind on a target.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "driver/tasks.h"
#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"

namespace program_sections {

inline const std::string kSeparator = "      *" + std::string(65, '-');

// A separator, the comment text, a separator: the frame that heads a section.
inline Lines frame(const std::string& text) { return {kSeparator, "      * " + text, kSeparator}; }

// The exit paragraph that ends a section, and the empty line after it.
inline Lines exitOf(const std::string& section) { return {at(8, section + "-X."), verb("EXIT."), ""}; }

// The lines of a section from its header through the empty line after its exit; none when the
// part has no such section.
inline Lines sectionOf(const std::vector<std::string>& lines, const std::string& section) {
    const auto start = std::find(lines.begin(), lines.end(), at(8, section + " SECTION."));
    if (start == lines.end()) return {};
    auto exit = std::find(start, lines.end(), at(8, section + "-X."));
    if (exit == lines.end()) return Lines(start, lines.end());
    const auto end = std::min(exit + 3, lines.end());
    return Lines(start, end);
}

// The lines without the named sections, each taken out with the frame that heads it.
inline Lines withoutSections(Lines lines, const std::vector<std::string>& sections) {
    for (const std::string& section : sections) {
        const Lines taken = sectionOf(lines, section);
        if (taken.empty()) continue;
        auto start = std::find(lines.begin(), lines.end(), at(8, section + " SECTION."));
        if (start - lines.begin() >= 3) start -= 3;
        lines.erase(start, std::find(lines.begin(), lines.end(), taken.front()) + static_cast<std::ptrdiff_t>(taken.size()));
    }
    return lines;
}

inline bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The headers of the sections in a part, in order.
inline std::vector<std::string> sectionNames(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    const std::string suffix = " SECTION.";
    for (const std::string& line : lines) {
        if (line.size() <= 7 + suffix.size() || line.compare(0, 7, std::string(7, ' ')) != 0 || line[7] == ' ') continue;
        if (line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        names.push_back(line.substr(7, line.size() - 7 - suffix.size()));
    }
    return names;
}

// The members of the application PAYROLL with the main process PAYPROC: its kind, further fields
// of the application (starting with ", ") and further members (each starting with ", "). On the
// hierarchical manager's targets the application gets the PSB it needs: on QDBVS with the
// alternate and the express alternate PCB that a message program replies and reports through.
inline std::string applicationMembers(const std::string& target, const std::string& appType,
                                      const std::string& application = std::string(),
                                      const std::string& moreMembers = std::string()) {
    const bool qdb = target == "QDBVS" || target == "QDBBMP";
    const std::string pcbs = target == "QDBVS" ? R"([{"pcbType": "TP"}, {"pcbType": "TP"}])" : R"([{"pcbType": "TP"}])";
    return R"([
  {"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": ")" +
           appType + R"(", "mainProcesses": [{"name": "PAYPROC"}])" + (qdb ? R"(, "psbName": "PAYPSB")" : "") +
           application + "}}" + (qdb ? R"(, {"psb": {"name": "PAYPSB", "entries": )" + pcbs + "}}" : std::string()) +
           moreMembers + "]";
}

// A working-storage record PAYWS, and the application field that names it.
inline const char* const kWorkStorageRecord =
    R"(, {"record": {"name": "PAYWS", "recordType": "WORKSTOR", "items": [{"name": "AMT", "level": 3, "bytes": 5, "dataType": "NUM"}]}})";
inline const char* const kWorkStorageName = R"(, "workStorName": "PAYWS")";

// The map group PAYGRP of one 24 x 80 area, and a map of it with the given fields (a JSON array).
inline const char* const kMapGroupMember =
    R"({"mapGroup": {"name": "PAYGRP", "areas": [{"rows": 24, "cols": 80, "startRow": 1, "startCol": 1, "device": "6812-2"}]}})";
inline std::string mapMember(const std::string& name, const std::string& fields = "[]") {
    return R"({"map": {"name": ")" + name +
           R"(", "group": "PAYGRP", "headerByte": 1, "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
           "devices": ["6812-2"], "fields": )" +
           fields + "}}";
}

// The group PAYGRP with the maps MAPA and MAPP (members, each starting with ", "); which of them
// is a print map is an analysis fact of the test.
inline std::string mapGroupMembers() {
    return std::string(", ") + kMapGroupMember + ", " + mapMember("MAPA") + ", " + mapMember("MAPP");
}

// The application PAYROLL of a kind on a target, for a writer of program sections.
struct ApplicationSetup {
    std::string target = "HXABATCH";
    std::string appType = "MAINBATCH";
    // Further fields of the application and further members, each starting with ", ".
    std::string application;
    std::string moreMembers;
    // The whole member list in place of the one-process application.
    std::string members;
    // Further Control fields and symbolic parameters, each starting with ", ".
    std::string control;
    std::string parameters;
    // Analysis facts, set after the analysis and before the writer runs.
    std::function<void(Gex_Appl&)> facts;
};

// The lines the writer writes for the application of the setup.
inline Lines writtenFor(ApplWriterRun& run, const ApplicationSetup& s, const std::function<void(Task_GenAppl&)>& writer) {
    ApplRunOptions options;
    options.target = s.target;
    options.controlFields = s.control;
    options.parameters = s.parameters;
    const std::string members =
        s.members.empty() ? applicationMembers(s.target, s.appType, s.application, s.moreMembers) : s.members;
    return run.lines(members,
                     [&](Task_GenAppl& task) {
                         if (s.facts) s.facts(*task.pAppl);
                         writer(task);
                     },
                     options);
}

}  // namespace program_sections
