// Programs of the application PAYROLL whose main process PAYPROC holds CALL statements: the
// definition's members and options from a few facts, and the CALL statements and Control links
// as JSON.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace call_run {
// PAYREC: items of 10 and 20 bytes. BIGREC: a record of 100 bytes, LONGREC of 101.
inline const char* const kRecordMembers =
    R"(, {"record": {"name": "PAYREC", "recordType": "WORKSTOR", "items": [)"
    R"({"name": "PAYTEN", "level": 3, "bytes": 10, "dataType": "CHA"},)"
    R"({"name": "PAYTWENTY", "level": 3, "bytes": 20, "dataType": "CHA"},)"
    R"({"name": "PAYTHREE", "level": 3, "bytes": 3, "dataType": "CHA"}]}})"
    R"(, {"record": {"name": "BIGREC", "recordType": "WORKSTOR", "items": [{"name": "BIGITEM", "level": 3, "bytes": 100, "dataType": "CHA"}]}})"
    R"(, {"record": {"name": "LONGREC", "recordType": "WORKSTOR", "items": [{"name": "LONGITEM", "level": 3, "bytes": 101, "dataType": "CHA"}]}})";

struct Program {
    std::string target = "HXABATCH";
    std::string appType = "MAINBATCH";
    std::string statements = std::string();   // the JSON statements of PAYPROC
    std::string application = std::string();  // further fields of the application, each starting with ", "
    std::string members = std::string();      // further members, each starting with ", "
    std::string control = std::string();      // further Control fields, each starting with ", "
    // The entries of the application's PSB PAYPSB; on the QDB targets, which always have one,
    // a TP PCB when none are given.
    std::string psbEntries = std::string();
};

inline std::string membersOf(const Program& p) {
    const bool qdb = p.target == "QDBVS" || p.target == "QDBBMP";
    const std::string entries = !p.psbEntries.empty() ? p.psbEntries : qdb ? R"([{"pcbType": "TP"}])" : "";
    const bool psb = !entries.empty();
    return R"([{"process": {"name": "PAYPROC", "procOption": "EXECUTE", "statements": [)" + p.statements + R"(]}})" +
           kRecordMembers + p.members + R"(, {"application": {"name": "PAYROLL", "appType": ")" + p.appType +
           R"(", "mainProcesses": [{"name": "PAYPROC"}])" + (psb ? R"(, "psbName": "PAYPSB")" : "") + p.application +
           "}}" + (psb ? R"(, {"psb": {"name": "PAYPSB", "entries": )" + entries + "}}" : "") + "]";
}

inline ApplRunOptions optionsOf(const Program& p) {
    ApplRunOptions options;
    options.target = p.target;
    options.commentLevel = "MINIMUM";
    options.controlFields = p.control;
    return options;
}

// The program, checked whole, and by the compiler where the target is a batch one.
inline std::vector<std::string> checkedProgram(ApplWriterRun& run, const Program& p) {
    const std::vector<std::string> lines = run.programLines(membersOf(p), optionsOf(p));
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    if (isBatchTarget(p.target)) {
        const TempDir out;
        const std::string path = out / "PAYROLL.CBL";
        writeFileLines(path, lines);
        EXPECT_EQ(cobolDiagnosticsText(path), "");
    }
    return lines;
}

// The statements of a process's section: the lines between the section's own opening (its
// header and the line that names it to the services) and its closing CONTINUE; none when the
// program has no such section.
inline Lines processBody(const std::vector<std::string>& program, const std::string& section) {
    const Lines opening = {at(8, section + " SECTION."), verb("MOVE \"" + section + "\" TO QYZRTS-PRC-NAME")};
    const auto start = std::search(program.begin(), program.end(), opening.begin(), opening.end());
    if (start == program.end()) return {};
    const auto exit = std::find(start, program.end(), at(8, "QYZ-" + section + "-X."));
    if (exit == program.end() || *(exit - 1) != verb("CONTINUE.")) return {};
    return Lines(start + 2, exit - 1);
}

// A CALL statement: the called name, its arguments as JSON operands, its options.
inline std::string call(const std::string& name, const std::vector<std::string>& arguments = {},
                        const std::vector<std::string>& options = {}, unsigned line = 1) {
    const auto list = [](const std::vector<std::string>& operands) {
        std::string text = "[";
        for (const std::string& operand : operands) text += (text.size() > 1 ? ", " : "") + operand;
        return text + "]";
    };
    return R"({"call": {"name": ")" + name + R"(", "arguments": )" + list(arguments) + R"(, "options": )" +
           list(options) + R"(, "line": )" + std::to_string(line) + "}}";
}
inline std::string item(const std::string& record, const std::string& name) {
    return R"({"dot": [")" + record + R"(", ")" + name + R"("]})";
}
inline std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The Control record's call link of the name; `fields` are further fields of the link, each
// starting with ", ".
inline std::string callLink(const std::string& name, int linkage, int parmForm, const std::string& convTable = "",
                            const std::string& fields = "") {
    return R"(, "callLinks": [{"callName": ")" + name + R"(", "linkage": )" + std::to_string(linkage) +
           R"(, "parmForm": )" + std::to_string(parmForm) + R"(, "convTableName": ")" + convTable + R"(")" + fields +
           "}]";
}
}  // namespace call_run
