// The skipped lines of the message-queue form at run time: the written section, compiled by
// GnuCOBOL with the bypass data and stand-ins for the message-queue interface and the services
// program, sends one bypass message of 4 + n bytes for a skip of n lines up to 255 and splits a
// larger skip into messages of 255 lines and a last one with the rest, never more than the
// 259-byte bypass area holds; the page position advances by the whole skip.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/mapgroup/section_lines.h"
#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/temp_dir.h"

using namespace map_group_run;

namespace {
struct Skip {
    int lines;
    std::vector<std::string> messages;  // the length of each new-line bypass message sent
};

// The section with its exit paragraph and EXIT.
Lines wholeSection(const Lines& written, const std::string& name) {
    return sectionOf(written, name) + Lines{at(12, "EXIT.")};
}
}  // namespace

TEST(QueuePrintingRun, ASkipGoesInBypassMessagesOfAtMost255Lines) {
    if (!cobcAvailable()) GTEST_SKIP() << "cobc is not available";
    const Skip skips[] = {
        {0, {}},
        {-2, {}},
        {3, {"0007"}},
        {255, {"0259"}},
        {256, {"0259", "0005"}},
        {600, {"0259", "0259", "0094"}},
    };
    ApplWriterRun run;
    const Lines written = lines(run, members(printMap("PM", variableField("P", 1, 2, 5))),
                                [](Task_GenMapGroup& task) {
                                    task.genMspBypassData();
                                    task.genMspQueuePrintLogic();
                                },
                                on("HXABATCH"), {"PAYGRP", MspMessageQueue});
    Lines storage;
    for (const std::string& line : written) {
        if (line.find("SECTION.") != std::string::npos) break;
        storage.push_back(line);
    }
    Lines program = Lines{at(8, "IDENTIFICATION DIVISION."), at(8, "PROGRAM-ID. SKIPRUN."), at(8, "DATA DIVISION."),
                          at(8, "WORKING-STORAGE SECTION.")} +
                    storage +
                    Lines{at(8, "01  QYZPRINT-SKIP-COUNT PIC S9(4) COMP."),
                          at(8, "01  QYZPRINT-LAST-LINE-PRINTED PIC S9(4) COMP."),
                          at(8, "01  QYZSHOWN PIC 9(4)."),
                          at(8, "01  QYZHDB-ISRT PIC X(4) VALUE \"ISRT\"."),
                          at(8, "01  QYZHDB-PURG PIC X(4) VALUE \"PURG\"."),
                          at(8, "01  QYZPCB-TP-ALT PIC X(12)."),
                          at(8, "01  QYZPRTMAP-HEADER PIC X(8)."),
                          at(8, "01  QYZMSGQ-QYZPRINT-CONTROL PIC X(8)."),
                          at(8, "01  QYZRTS-CONTROL-BLOCK PIC X(8)."),
                          at(8, "01  QYZRTS-REQUEST-BLOCK PIC X(8)."),
                          at(8, "01  QYZRTS-SVCS-NUM PIC S9(4) COMP."),
                          at(8, "01  QYZRTS-MSGQ-ERR PIC S9(4) COMP VALUE 7."),
                          at(8, "01  QYZRTS-STATE PIC X VALUE \"N\"."),
                          at(12, "88  QYZRTS-TERMINATE VALUE \"T\"."),
                          at(8, "01  QYZMSP-STATE PIC X VALUE \"N\"."),
                          at(12, "88  QYZMSP-NOT-IN-TERMINATE VALUE \"N\"."),
                          at(8, "PROCEDURE DIVISION."),
                          at(8, "MAIN-LINE SECTION.")};
    for (const Skip& skip : skips) {
        program.push_back(at(12, "MOVE " + std::to_string(skip.lines) + " TO QYZPRINT-SKIP-COUNT"));
        program.push_back(at(12, "MOVE ZERO TO QYZPRINT-LAST-LINE-PRINTED"));
        program.push_back(at(12, "PERFORM QYZPRINT-FMW-SKIP-LINES"));
        program.push_back(at(12, "MOVE QYZPRINT-LAST-LINE-PRINTED TO QYZSHOWN"));
        program.push_back(at(12, "DISPLAY \"LAST \" QYZSHOWN"));
    }
    program = program + Lines{at(12, "STOP RUN."), at(8, "QYZADJUST-CURRENT-ROW-COUNT SECTION."),
                              at(12, "CONTINUE."), at(8, "QYZTERMINATE SECTION."), at(12, "STOP RUN.")} +
              wholeSection(written, "QYZPRINT-FMW-SKIP-LINES") + wholeSection(written, "QYZPURGE-MSGQ-QYZPRINT") +
              Lines{at(8, "END PROGRAM SKIPRUN."),
                    // The message-queue interface: shows the length and the command of each insert.
                    at(8, "IDENTIFICATION DIVISION."), at(8, "PROGRAM-ID. CBLTHDB."), at(8, "DATA DIVISION."),
                    at(8, "WORKING-STORAGE SECTION."), at(8, "01  SHOWN-LL PIC 9(4)."),
                    at(8, "LINKAGE SECTION."), at(8, "01  FUNC PIC X(4)."), at(8, "01  PCB PIC X(12)."),
                    at(8, "01  BYPASS."), at(12, "05  BYPASS-LL PIC S9(4) COMP."), at(12, "05  BYPASS-ZZ PIC X(2)."),
                    at(12, "05  BYPASS-CMD PIC X."), at(12, "05  BYPASS-DATA PIC X(254)."),
                    at(8, "PROCEDURE DIVISION USING FUNC PCB BYPASS."),
                    at(12, "IF FUNC = \"ISRT\""), at(14, "MOVE BYPASS-LL TO SHOWN-LL"),
                    at(14, "IF BYPASS-CMD = X\"15\" AND BYPASS-ZZ = LOW-VALUES"),
                    at(16, "AND BYPASS-DATA = ALL X\"15\""),
                    at(16, "DISPLAY \"NEW LINES \" SHOWN-LL"), at(14, "ELSE"), at(16, "DISPLAY \"OTHER \" SHOWN-LL"),
                    at(14, "END-IF"), at(12, "END-IF"), at(12, "GOBACK."), at(8, "END PROGRAM CBLTHDB."),
                    // The services program finds every call in order.
                    at(8, "IDENTIFICATION DIVISION."), at(8, "PROGRAM-ID. UXRRSVCS."), at(8, "PROCEDURE DIVISION."),
                    at(12, "GOBACK."), at(8, "END PROGRAM UXRRSVCS.")};
    TempDir dir;
    const std::string source = dir / "skiprun.cbl", binary = dir / "skiprun", output = dir / "skiprun.out";
    {
        std::ofstream out(source);
        for (const std::string& line : program) out << line << "\n";
    }
    ASSERT_EQ(std::system(("cobc -x -fixed -o " + binary + " " + source + " 2>&1").c_str()), 0) << printed(program);
    ASSERT_EQ(std::system((binary + " > " + output).c_str()), 0);
    Lines expected;
    for (const Skip& skip : skips) {
        for (const std::string& length : skip.messages) expected.push_back("NEW LINES " + length);
        char shown[12];
        std::snprintf(shown, sizeof shown, "%04d", skip.lines > 0 ? skip.lines : 0);
        expected.push_back(std::string("LAST ") + shown);
    }
    Lines shown;
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);) shown.push_back(line);
    EXPECT_EQ(shown, expected);
}
