// The change of printer file on RXMDS, run: the mapping program's own lines that follow a changed
// print destination (QYZINITIALIZE's printer-file change with its print-file block and command)
// are taken from the program zqngen writes, compiled by GnuCOBOL with stand-ins for the run-time
// services, the system's command program and the few run-time items they use, and run with a
// destination the check accepts and one it refuses. A refused destination reaches the run-time
// services as a failed request on the print file that names the destination, and the run ends;
// nothing goes into the system's command.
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
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
// A group of one print map on RXMDS with the sequential print file.
nlohmann::json definition() {
    const nlohmann::json map = {
        {"name", "PAYLIST"}, {"group", "PAYGRP"}, {"headerByte", 1}, {"rows", 24}, {"cols", 80}, {"startRow", 1},
        {"startCol", 1},     {"devices", {"PRINTER"}},
        {"fields", {{{"row", 1}, {"column", 1}, {"length", 9}, {"text", "PAY LIST"}},
                    {{"row", 3}, {"column", 2}, {"length", 6}, {"variable", {{"name", "EMPNO"}}}}}}};
    const nlohmann::json control = {
        {"targSys", "RXMDS"},
        {"language", "ENU"},
        {"mbrName", "RUN"},
        {"targetNLS", "ENU"},
        {"genMspSeq", true},
        {"devices", {{{"eattr", "NO"}, {"device", "PRINTER"}, {"options", ""}}}},
        {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
        {"symbolicParameters", {{{"name", "QYZENV"}, {"value", "RXMDS"}}}}};
    const nlohmann::json group = {
        {"name", "PAYGRP"}, {"areas", {{{"rows", 60}, {"cols", 132}, {"startRow", 1}, {"startCol", 1}, {"device", "PRINTER"}}}}};
    return {{"tasks",
             {{{"control", control}}, {{"define", {{"members", {{{"map", map}}, {{"mapGroup", group}}}}}}},
              {{"genMapGroup", "PAYGRP"}}}}};
}

// The level-01 item that starts with the line, up to the next level-01 item or division.
Lines item(const Lines& program, const std::string& first) {
    Lines lines;
    for (auto line = std::find(program.begin(), program.end(), first); line != program.end(); ++line) {
        if (!lines.empty() && (line->rfind(at(8, "01"), 0) == 0 || line->rfind(at(8, "PROCEDURE"), 0) == 0)) break;
        lines.push_back(*line);
    }
    return lines;
}

// The lines from the first that equals `first` to the next that equals `last`.
Lines stretch(const Lines& program, const std::string& first, const std::string& last) {
    const auto from = std::find(program.begin(), program.end(), first);
    const auto to = std::find(from, program.end(), last);
    return to == program.end() ? Lines{} : Lines(from, to + 1);
}

// The run-time items the change uses, as the stand-in services read them: a request's service
// number, and the switch through which the services ask the program to end.
const Lines kRunTimeItems = {
    at(8, "01  QYZRTS-CONTROL-BLOCK."),
    at(12, "05  QYZRTS-SVCS-NUM     PIC S9(4) COMP."),
    at(12, "05  QYZRTS-TERMINATE-SW PIC X VALUE \"N\"."),
    at(16, "88  QYZRTS-TERMINATE VALUE \"Y\"."),
    at(8, "01  QYZRTS-REQUEST-BLOCK    PIC X(8)."),
};

// The program around the change: the application's new destination comes from the environment,
// the print file is open, and each section the change leaves for says so.
Lines harness(const Lines& program) {
    const Lines command = item(program, at(8, "01  CL-CMD-PRTF."));
    const Lines block = item(program, at(8, "01  QYZFILE-QYZPRINT-CONTROL."));
    const Lines change = stretch(program, at(12, "IF QYZAPP-QYZDESTP-DIFF IS EQUAL TO \"Y\""), at(12, "END-IF"));
    if (command.empty() || block.empty() || change.empty()) return {};
    return Lines{at(8, "IDENTIFICATION DIVISION."), at(8, "PROGRAM-ID. PRTCHG."), at(8, "DATA DIVISION."),
                 at(8, "WORKING-STORAGE SECTION.")} +
           command + block + kRunTimeItems +
           Lines{at(8, "01  QYZRTS-FILE             PIC S9(4) COMP VALUE 12."),
                 at(8, "01  QYZAPP-QYZDESTP-DIFF    PIC X VALUE \"Y\"."),
                 at(8, "01  QYZAPP-QYZDESTP-FLD     PIC X(65)."), at(8, "PROCEDURE DIVISION."),
                 at(8, "QYZINITIALIZE SECTION."), at(12, "ACCEPT QYZAPP-QYZDESTP-FLD FROM ENVIRONMENT \"QYZDEST\""),
                 at(12, "SET QYZFILE-QYZPRINT-OPEN TO TRUE")} +
           change +
           Lines{at(12, "DISPLAY \"PRINT TO \""),
                 at(14, "FUNCTION TRIM(QYZFILE-QYZPRINT-QYZDESTP-FLD)"),
                 at(12, "GO TO QYZGOBACK."),
                 at(8, "QYZCLOSE-SEQ-QYZPRINT-HARD SECTION."),
                 at(12, "DISPLAY \"CLOSE\""),
                 at(12, "SET QYZFILE-QYZPRINT-CLOSED TO TRUE."),
                 at(8, "QYZGOBACK SECTION."),
                 at(12, "DISPLAY \"RETURN \" QYZAPP-QYZDESTP-DIFF"),
                 at(12, "STOP RUN."),
                 at(8, "QYZTERMINATE SECTION."),
                 at(12, "DISPLAY \"TERMINATE\""),
                 at(12, "STOP RUN."),
                 at(8, "END PROGRAM PRTCHG."),
                 // The run-time services: a request whose block reports a failed file status is
                 // reported with the destination the block names, and the program is to end.
                 at(8, "IDENTIFICATION DIVISION."),
                 at(8, "PROGRAM-ID. JXVRSVCS."),
                 at(8, "DATA DIVISION."),
                 at(8, "LINKAGE SECTION.")} +
           kRunTimeItems + block +
           Lines{at(8, "PROCEDURE DIVISION USING QYZRTS-CONTROL-BLOCK"),
                 at(12, "QYZRTS-REQUEST-BLOCK QYZFILE-QYZPRINT-CONTROL."),
                 at(12, "IF QYZFILE-QYZPRINT-RC NOT = 0"),
                 at(14, "DISPLAY \"FILE ERROR \""),
                 at(16, "FUNCTION TRIM(QYZFILE-QYZPRINT-QYZDESTP-FLD)"),
                 at(14, "SET QYZRTS-TERMINATE TO TRUE"),
                 at(12, "END-IF"),
                 at(12, "GOBACK."),
                 at(8, "END PROGRAM JXVRSVCS."),
                 // The system's command program shows the command it was given.
                 at(8, "IDENTIFICATION DIVISION."),
                 at(8, "PROGRAM-ID. KSYSRUN."),
                 at(8, "DATA DIVISION."),
                 at(8, "LINKAGE SECTION."),
                 at(8, "01  CL-CMD PIC X(69)."),
                 at(8, "01  CL-LEN PIC 9(10)V9(5) COMP-3."),
                 at(8, "PROCEDURE DIVISION USING CL-CMD CL-LEN."),
                 at(12, "DISPLAY \"COMMAND \" CL-CMD"),
                 at(12, "GOBACK."),
                 at(8, "END PROGRAM KSYSRUN.")};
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

// A text padded with blanks to the length.
std::string padded(const std::string& text, std::size_t length) { return text + std::string(length - text.size(), ' '); }

using PrinterFileChange = ZqngenTest;

TEST_F(PrinterFileChange, ARefusedDestinationIsReportedAndEndsTheRun) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    const Lines program = generatedPart(dir, definition(), "PAYGRP.CBL");
    const Lines source = harness(program);
    ASSERT_FALSE(source.empty()) << "the printer-file change, its block or its command is missing";
    {
        std::ofstream out(dir / "change.cbl");
        for (const std::string& line : source) out << line << '\n';
    }
    const std::string build = "cobc -x -fixed -o '" + (dir / "change") + "' '" + (dir / "change.cbl") + "' >'" +
                              (dir / "cobc.txt") + "' 2>&1";
    ASSERT_EQ(std::system(build.c_str()), 0) << fileText(dir / "cobc.txt");

    const struct {
        const char* destination;
        Lines expected;
    } cases[] = {
        // A qualified printer file: the print file is overridden with it and printing goes on.
        {"MYLIB/PRT01",
         {"CLOSE",
          "COMMAND OVRPRTF " + padded("QJXVPRNT", 11) + padded("MYLIB/PRT01", 22) + "SPLFNAME(*FILE) SECURE(*YES)",
          "PRINT TO MYLIB/PRT01", "RETURN N"}},
        // Parameters after the name would go into the command: refused, reported, the run ends.
        {"PRT01 OUTQ(X)", {"CLOSE", "FILE ERROR PRT01 OUTQ(X)", "TERMINATE"}},
        // A name longer than the command's field: the same.
        {"MYLIB/PRINTERFILE00000001", {"CLOSE", "FILE ERROR MYLIB/PRINTERFILE00000001", "TERMINATE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        const std::string run = "QYZDEST='" + std::string(c.destination) + "' '" + (dir / "change") + "' >'" +
                                (dir / "run.txt") + "' 2>&1";
        EXPECT_EQ(std::system(run.c_str()), 0) << fileText(dir / "run.txt");
        EXPECT_EQ(displayed(fileText(dir / "run.txt")), c.expected) << fileText(dir / "run.txt");
    }
}
}  // namespace
