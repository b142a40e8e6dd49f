// Runs one writer of a map group's parts for the group PAYGRP of a definition's members, on the
// writer harness of application programs, and the members of such a definition: the group and
// its maps, each map given by its fields.
#pragma once

#include <functional>
#include <string>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "model/map_group.h"
#include "services/program_in_writing.h"
#include "tests/appfiles/file_definitions.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"

namespace map_group_run {

// How the mapping program being written is named and formed.
struct Program {
    std::string name = "PAYGRP";
    Enum_MspKind kind = MspGeneral;
};

// The lines the writer wrote for the group PAYGRP; `options` give the target, the comment level
// and further Control fields.
inline Lines lines(ApplWriterRun& run, const std::string& members, const std::function<void(Task_GenMapGroup&)>& writer,
                   const ApplRunOptions& options, const Program& program = {}) {
    return run.lines(members, [&](Task_GenAppl&) {
        Task_GenMapGroup task("PAYGRP");
        task.pMapGroup = Gex_MapGroup::find("PAYGRP");
        WritingProgram writing(*task.pMapGroup, program.kind, AString(program.name));
        writer(task);
    }, options);
}

inline ApplRunOptions on(const std::string& target, const std::string& commentLevel = "MINIMUM") {
    ApplRunOptions options;
    options.target = target;
    options.commentLevel = commentLevel;
    return options;
}

const std::string kPrinterArea = R"([{"rows": 60, "cols": 132, "startRow": 1, "startCol": 1, "device": "PRINTER"}])";

// A map of the group PAYGRP, 24 rows of 80 columns from row 1, column 1, for those devices.
inline std::string map(const std::string& name, const std::string& devices, const std::string& fields) {
    return R"({"map": {"name": ")" + name + R"(", "group": "PAYGRP", "headerByte": 1, "rows": 24, "cols": 80, )" +
           R"("startRow": 1, "startCol": 1, "devices": [)" + devices + R"(], "fields": [)" + fields + "]}}";
}
inline std::string printMap(const std::string& name, const std::string& fields) {
    return map(name, R"("PRINTER")", fields);
}
// Blank protected constants in which the FMW source of the QDB targets carves a terminal map's hidden
// name field and its one-character field.
const std::string kHiddenFieldRoom =
    R"({"row": 23, "column": 1, "length": 20, "text": "                    ", "protected": true}, )"
    R"({"row": 23, "column": 41, "length": 5, "text": "     ", "protected": true})";
inline std::string terminalMap(const std::string& name, const std::string& fields) {
    return map(name, R"("6812-2")", fields);
}
// The members: the group PAYGRP with those areas and the maps.
inline std::string members(const std::string& maps, const std::string& areas = kPrinterArea) {
    return file_definitions::members(R"({"mapGroup": {"name": "PAYGRP", "areas": )" + areas + "}}, " + maps, {});
}

// A variable field at (row, column) of `length` bytes; `more` adds keys of the field, `variable`
// keys of the variable.
inline std::string variableField(const std::string& name, unsigned row, unsigned column, unsigned length,
                                 const std::string& more = std::string(), const std::string& variable = std::string()) {
    return R"({"row": )" + std::to_string(row) + R"(, "column": )" + std::to_string(column) + R"(, "length": )" +
           std::to_string(length) + more + R"(, "variable": {"name": ")" + name + "\"" + variable + "}}";
}

// The lines as written, one a line, for a failure's message.
inline std::string printed(const Lines& lines) {
    std::string text = "\n";
    for (const std::string& line : lines) text += line + "|\n";
    return text;
}

// A comment line of that text.
inline std::string comment(const std::string& text) { return "      * " + text; }

}  // namespace map_group_run
