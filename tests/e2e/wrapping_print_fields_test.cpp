// Print fields that run past the right edge of an 80-column print map, run: zqngen writes the
// mapping program of a group whose maps each hold one 20-byte field from column 70 of row 1, 3
// or 5, plain or mixed, behind a constant whose blanks run up to the field or stop at its text; GnuCOBOL compiles the program's own working storage and linkage with the
// statements its print section writes for the map (the field's value into the layout record, the
// split moves, and for a mixed field each row's length, character copy and string), and the run
// then reads the layout record record by record as the print services do: the carriage control
// gives the page line a record prints on, its fullword length the bytes it prints. The first 11
// bytes of the field print on the field's own line from column 70, the other 9 on the next line
// from column 1.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/stand_ins.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
using nlohmann::json;

constexpr int kCols = 80;
const std::string kValue = "ABCDEFGHIJKLMNOPQRST";

struct WrappingField {
    const char* map;
    const char* variable;
    int row;
    bool mixed;
    // The constant's blanks run up to the field's attribute byte, as a map editor stores them;
    // else the constant ends with its text.
    bool tiled;
};
const WrappingField kFields[] = {
    {"PT1", "VPT1", 1, false, true}, {"PT3", "VPT3", 3, false, true}, {"PT5", "VPT5", 5, false, true},
    {"MT1", "VMT1", 1, true, true},  {"MT3", "VMT3", 3, true, true},  {"MT5", "VMT5", 5, true, true},
    {"PU1", "VPU1", 1, false, false}, {"PU3", "VPU3", 3, false, false}, {"PU5", "VPU5", 5, false, false},
    {"MU1", "VMU1", 1, true, false},  {"MU3", "VMU3", 3, true, false},  {"MU5", "VMU5", 5, true, false},
};

// A print map of 8 rows of 80 columns: "TOP" from column 2 of row 1, then the field of 20 bytes
// from column 70 of its row, its attribute byte in column 69.
json printMap(const WrappingField& field) {
    const int constantLength = field.tiled ? (field.row - 1) * kCols + 69 - 1 - 1 : 4;
    json variable = {{"row", field.row}, {"column", 69}, {"length", 20}, {"variable", {{"name", field.variable}}}};
    if (field.mixed) variable["mixed"] = true;
    return {{"map",
             {{"name", field.map},
              {"group", "PGRP"},
              {"headerByte", 1},
              {"rows", 8},
              {"cols", kCols},
              {"startRow", 1},
              {"startCol", 1},
              {"devices", {"PRINTER"}},
              {"fields", {{{"row", 1}, {"column", 1}, {"length", constantLength}, {"text", "TOP"}}, variable}}}}};
}

json definition(const std::string& target) {
    json members = json::array();
    for (const WrappingField& field : kFields) members.push_back(printMap(field));
    members.push_back(
        {{"mapGroup",
          {{"name", "PGRP"},
           {"areas", {{{"rows", 60}, {"cols", 132}, {"startRow", 1}, {"startCol", 1}, {"device", "PRINTER"}}}}}}});
    const json control = {{"targSys", target},
                          {"language", "ENU"},
                          {"mbrName", "RUN"},
                          {"targetNLS", "ENU"},
                          {"genMspSeq", true},
                          {"devices", {{{"eattr", "NO"}, {"device", "PRINTER"}, {"options", ""}}}},
                          {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                          {"symbolicParameters", {{{"name", "QYZENV"}, {"value", target}}}}};
    return {{"tasks", {{{"control", control}}, {{"define", {{"members", members}}}}, {{"genMapGroup", "PGRP"}}}}};
}

// The lines from the first that starts with `first` up to the line before the first after it
// that starts with `end`.
Lines between(const Lines& program, const std::string& first, const std::string& end) {
    const auto from = std::find_if(program.begin(), program.end(), [&](const std::string& line) {
        return line.rfind(first, 0) == 0;
    });
    const auto to = std::find_if(from, program.end(), [&](const std::string& line) { return line.rfind(end, 0) == 0; });
    return from == program.end() || to == program.end() ? Lines{} : Lines(from, to);
}

// The statements of the map's print section from the first-record condition to the address of
// the layout record.
Lines printStatements(const Lines& program, const std::string& map) {
    Lines section = between(program, at(8, "QYZPRINT-BATCH-" + map + " SECTION."), at(8, "QYZPRINT-BATCH-" + map + "-X."));
    const auto from = std::find(section.begin(), section.end(), at(12, "SET QYZLAYOUT-" + map + "-1ST-CC-INIT TO TRUE"));
    const std::string layout = "QYZLAYOUT-" + map;
    const auto to = std::find_if(from, section.end(), [&](const std::string& line) {
        const bool endsWithLayout =
            line.size() >= layout.size() && line.compare(line.size() - layout.size(), layout.size(), layout) == 0;
        return endsWithLayout && (line.find("USING ") != std::string::npos || line.find("ADDRESS OF ") != std::string::npos);
    });
    return to == section.end() ? Lines{} : Lines(from, to);
}

// The program's data division and the run: for each map, its field's value and the print
// section's statements, then every record of the layout with the page line it prints on.
Lines harness(const Lines& program) {
    const Lines head = between(program, at(8, "IDENTIFICATION DIVISION."), at(8, "WORKING-STORAGE SECTION."));
    const Lines storage = between(program, at(8, "WORKING-STORAGE SECTION."), at(8, "PROCEDURE DIVISION"));
    if (head.empty() || storage.empty()) return {};
    Lines run = head + Lines{storage.front(),
                             at(8, "01  ZQT-MAP-AREA PIC X(2000)."),
                             at(8, "01  ZQT-RECORD-AT USAGE POINTER."),
                             at(8, "01  ZQT-PAGE-LINE PIC 9(3)."),
                             at(8, "01  ZQT-PRINTED PIC S9(9) COMP.")} +
                Lines(storage.begin() + 1, storage.end());
    if (std::find(run.begin(), run.end(), at(8, "LINKAGE SECTION.")) == run.end()) run.push_back(at(8, "LINKAGE SECTION."));
    run = run + Lines{at(8, "01  ZQT-RECORD."),
                      at(12, "05  ZQT-INCR PIC S9(4) COMP."),
                      at(12, "05  ZQT-LL PIC S9(9) COMP."),
                      at(12, "05  ZQT-CC PIC X(1)."),
                      at(12, "05  ZQT-DATA PIC X(400)."),
                      at(8, "PROCEDURE DIVISION."),
                      at(8, "ZQT-MAIN SECTION.")};
    for (const WrappingField& field : kFields) run.push_back(at(12, "PERFORM ZQT-PRINT-" + std::string(field.map)));
    run.push_back(at(12, "STOP RUN."));
    for (const WrappingField& field : kFields) {
        const std::string map = field.map;
        const Lines statements = printStatements(program, map);
        if (statements.empty()) return {};
        run = run + Lines{at(8, "ZQT-PRINT-" + map + " SECTION."),
                          at(12, "SET ADDRESS OF QYZMP-" + map + " TO ADDRESS OF ZQT-MAP-AREA"),
                          at(12, "MOVE \"" + kValue + "\" TO " + field.variable + " OF QYZMAP-DATA-" + map + "-1"),
                          at(12, "SET QYZHAST-OUTPUT-SELECTED OF " + std::string(field.variable)),
                          at(14, "OF QYZIMAP-" + map + " TO TRUE")} +
              statements +
              Lines{at(12, "SET ZQT-RECORD-AT TO ADDRESS OF QYZLAYOUT-" + map),
                    at(12, "MOVE ZERO TO ZQT-PAGE-LINE"),
                    at(12, "PERFORM QYZLINE-" + map + "-COUNT TIMES"),
                    at(14, "SET ADDRESS OF ZQT-RECORD TO ZQT-RECORD-AT"),
                    at(14, "EVALUATE ZQT-CC"),
                    at(16, "WHEN \"0\" ADD 2 TO ZQT-PAGE-LINE"),
                    at(16, "WHEN \"-\" ADD 3 TO ZQT-PAGE-LINE"),
                    at(16, "WHEN \"+\" CONTINUE"),
                    at(16, "WHEN OTHER ADD 1 TO ZQT-PAGE-LINE"),
                    at(14, "END-EVALUATE"),
                    at(14, "COMPUTE ZQT-PRINTED = ZQT-LL - 3"),
                    at(14, "IF ZQT-PRINTED > 0"),
                    at(16, "DISPLAY \"" + map + " \" ZQT-PAGE-LINE \"|\""),
                    at(18, "ZQT-DATA(1:ZQT-PRINTED)"),
                    at(14, "ELSE"),
                    at(16, "DISPLAY \"" + map + " \" ZQT-PAGE-LINE \"|\""),
                    at(14, "END-IF"),
                    at(14, "SET ZQT-RECORD-AT UP BY ZQT-INCR"),
                    at(12, "END-PERFORM."),
                    at(8, "ZQT-PRINT-" + map + "-X."),
                    at(12, "EXIT.")};
    }
    return run;
}

// The page lines a map prints: "TOP" on line 1, the field's first 11 bytes from column 70 of its
// own line and its last 9 from column 1 of the next; a gap of more than three rows is crossed by
// an empty skip record three lines on. The map ends with the record of its last row (8), empty.
Lines pageLines(const WrappingField& field) {
    const std::string map = field.map;
    auto line = [&](int number, const std::string& text) {
        std::string shown = map + " 00" + std::to_string(number) + "|" + text;
        shown.erase(shown.find_last_not_of(' ') + 1);
        return shown;
    };
    const std::string first = std::string(69, ' ') + kValue.substr(0, 11);
    Lines lines;
    if (field.row == 1) {
        lines.push_back(line(1, " TOP" + first.substr(4)));
    } else {
        lines.push_back(line(1, " TOP"));
        if (field.row - 1 > 3) lines.push_back(line(4, ""));
        lines.push_back(line(field.row, first));
    }
    lines.push_back(line(field.row + 1, kValue.substr(11)));
    for (int last = field.row + 1; last < 8;) {
        last = 8 - last > 3 ? last + 3 : 8;
        lines.push_back(line(last, ""));
    }
    return lines;
}

// The lines the run displays, without trailing blanks.
Lines displayed(const std::string& text) {
    Lines lines;
    for (std::string line : linesOf(text)) {
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

using WrappingPrintFields = ZqngenTest;

TEST_F(WrappingPrintFields, PrintOnTheFieldsOwnLineAndTheNextOnThreeTargets) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    Lines expected;
    for (const WrappingField& field : kFields) expected = expected + pageLines(field);
    for (const std::string target : {"HXABATCH", "HXBBATCH", "ZVBATCH"}) {
        SCOPED_TRACE(target);
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition(target));
        ASSERT_EQ(result.status, 0) << result.err;
        std::string part;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "out"))
            if (entry.path().extension() == ".CBL") part = entry.path().string();
        ASSERT_FALSE(part.empty()) << result.err;
        const Lines program = partLines(part, LineTags::Cut);
        EXPECT_EQ(cobolDiagnosticsText(part), "");
        const Lines run = harness(program);
        ASSERT_FALSE(run.empty()) << "the print sections or the data division were not found in " << part;
        const std::string source = dir / "PRINTRUN.CBL";
        {
            std::ofstream out(source);
            for (const std::string& line : preparedForCobc(run)) out << line << "\n";
        }
        const std::string binary = dir / "printrun";
        const std::string compile = "cobc -x -std=ibm-strict -fixed -I '" + copybookFolder() + "' -o '" + binary +
                                    "' '" + source + "' >'" + (dir / "cobc.txt") + "' 2>&1";
        ASSERT_EQ(std::system(compile.c_str()), 0) << fileText(dir / "cobc.txt");
        ASSERT_EQ(std::system(("'" + binary + "' >'" + (dir / "printed.txt") + "' 2>&1").c_str()), 0)
            << fileText(dir / "printed.txt");
        EXPECT_EQ(displayed(fileText(dir / "printed.txt")), expected) << fileText(dir / "printed.txt");
    }
}
}  // namespace
