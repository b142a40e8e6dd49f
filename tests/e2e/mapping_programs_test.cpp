// Whole mapping programs written by zqngen for a group of two print maps and a terminal map: the
// message-queue program on QDBVS, the file print program of QDBBMP with sequential print files,
// and the ordinary programs of DKWTXMR and RXMDS. Each program has its procedure division and
// uses no name it does not declare, beyond the run-time copybooks' names and the names of the
// writers still to come; GnuCOBOL reads each program without an error (the Micro Focus vendor's
// in its dialect, the midrange one with its compiler's own forms read as GnuCOBOL's). GnuCOBOL
// also reads the file print program and the ordinary program with and without LSQF and
// sequential print files on every target whose programs it can read, and RXMDS, which prints
// to no LSQF file, leaves out all LSQF printing and says so.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
nlohmann::json variableField(const std::string& name, int row, int column, int length) {
    return {{"row", row}, {"column", column}, {"length", length}, {"variable", {{"name", name}}}};
}

nlohmann::json map(const std::string& name, const std::string& device, const nlohmann::json& fields) {
    return {{"map",
             {{"name", name},
              {"group", "PAYGRP"},
              {"headerByte", 1},
              {"rows", 24},
              {"cols", 80},
              {"startRow", 1},
              {"startCol", 1},
              {"devices", {device}},
              {"fields", fields}}}};
}

// The group PAYGRP: the print maps PAYLIST and PAYSUM, the terminal map PAYMENU.
nlohmann::json definition(const std::string& target, const nlohmann::json& options) {
    nlohmann::json control = {{"targSys", target},
                              {"language", "ENU"},
                              {"mbrName", "RUN"},
                              {"commentLvl", "STATEMENTS"},
                              {"targetNLS", "ENU"},
                              // The devices of the FMW source that QDBVS writes beside the program.
                              {"devices",
                               {{{"eattr", "NO"}, {"device", "6812-2"}, {"options", ""}},
                                {{"eattr", "NO"}, {"device", "PRINTER"}, {"options", ""}}}},
                              {"reservedWordsFileName", std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD"},
                              {"symbolicParameters", {{{"name", "QYZENV"}, {"value", target}}}}};
    control.update(options);
    const nlohmann::json members = {
        map("PAYLIST", "PRINTER",
            {{{"row", 1}, {"column", 1}, {"length", 9}, {"text", "PAY LIST"}}, variableField("EMPNO", 3, 2, 6),
             variableField("EMPNAME", 3, 10, 20)}),
        map("PAYSUM", "PRINTER", {variableField("TOTAL", 2, 2, 9), variableField("QYZMSG", 24, 1, 60)}),
        // Its title leaves blank room for the FMW source's hidden fields.
        map("PAYMENU", "6812-2", {{{"row", 1}, {"column", 1}, {"length", 20}, {"text", "MENU"}}, variableField("CHOICE", 2, 2, 8)}),
        {{"mapGroup",
          {{"name", "PAYGRP"},
           {"areas", {{{"rows", 60}, {"cols", 132}, {"startRow", 1}, {"startCol", 1}, {"device", "PRINTER"}}}}}}},
    };
    return {{"tasks", {{{"control", control}}, {{"define", {{"members", members}}}}, {{"genMapGroup", "PAYGRP"}}}}};
}

using MappingPrograms = ZqngenTest;

TEST_F(MappingPrograms, EachFormIsAWholeProgram) {
    const struct {
        const char* label;
        const char* target;
        nlohmann::json options;
        const char* program;
        const char* driverLine;  // a line that only its form's driver writes
    } cases[] = {
        {"QDBVS, message-queue program", "QDBVS", nlohmann::json::object(), "PAYGRP.CBL",
         "       01  QYZPCB-TP-ALT."},
        {"QDBBMP, file print program", "QDBBMP", {{"genMspSeq", true}}, "PAYGRPP1.CBL",
         "           IF NOT QYZRTS-TERMINATE AND"},
        {"DKWTXMR", "DKWTXMR", {{"cobolVendor", "MF"}}, "PAYGRP.CBL",
         "           COPY UXRRHRTS REPLACING ==COMP== BY ==COMP-5=="},
        {"RXMDS", "RXMDS", {{"genMspSeq", true}}, "PAYGRP.CBL", "              CALL \"KSYSRUN\" USING CL-CMD-PRTF-DATA"},
        // No destination offered: the dispatch and the close of a map choose nothing.
        {"HXBBATCH without options", "HXBBATCH", nlohmann::json::object(), "PAYGRPP1.CBL",
         "           IF NOT QYZRTS-TERMINATE AND"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<std::string> lines = generatedPart(dir, definition(c.target, c.options), c.program);
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(holdsLine(lines, c.driverLine));
        // Both print maps are served; the terminal map is not.
        EXPECT_TRUE(holdsLine(lines, "               PERFORM QYZHANDLE-PAYLIST"));
        EXPECT_TRUE(holdsLine(lines, "               PERFORM QYZHANDLE-PAYSUM"));
        EXPECT_FALSE(holdsLine(lines, "               PERFORM QYZHANDLE-PAYMENU"));
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        if (!cobcAvailable()) {
            ADD_FAILURE() << "cobc is not installed";
            continue;
        }
        const CobolDialect dialect = dialectOf(c.target, c.options.contains("cobolVendor"));
        EXPECT_EQ(cobolDiagnosticsText(dir / ("out/" + std::string(c.program)), dialect), "");
    }
}

// The option combinations of the print services: neither, sequential files, LSQF files, both.
const nlohmann::json kPrintOptions[] = {
    nlohmann::json::object(),
    {{"genMspSeq", true}},
    {{"genMspLsqf", true}},
    {{"genMspSeq", true}, {"genMspLsqf", true}},
};

// The file print program (kind 2) of the batch targets, the ordinary program (kind 3) of JRW,
// ZVDTL, the host monitors, DKWTXMR (for the Micro Focus compiler) and RXMDS, and the
// message-queue program of QDBVS, which GnuCOBOL reads with the run-time copybooks' stand-ins: each
// compiles with every combination of print options. HXABATCH and QDBBMP write no file print
// program without one of the options; the host monitors write the LSQF sections, though no
// dispatch leads to them.
TEST_F(MappingPrograms, EveryFileAndOrdinaryFormCompilesWithEveryPrintOption) {
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    const struct {
        const char* target;
        const char* program;
        bool needsAnOption;
        bool terminalMap;  // the ordinary form has a driver of its own for a group with terminal maps
        bool microFocus = false;  // written for the Micro Focus compiler and read in its dialect
    } targets[] = {
        {"HXABATCH", "PAYGRPP1.CBL", true, true},  {"QDBBMP", "PAYGRPP1.CBL", true, true},
        {"HXBBATCH", "PAYGRPP1.CBL", false, true}, {"ZVBATCH", "PAYGRPP1.CBL", false, true},
        {"JRW", "PAYGRP.CBL", false, false},       {"JRW", "PAYGRP.CBL", false, true},
        {"ZVDTL", "PAYGRP.CBL", false, false},     {"ZVDTL", "PAYGRP.CBL", false, true},
        {"HXATXMR", "PAYGRP.CBL", false, true},    {"HXBTXMR", "PAYGRP.CBL", false, true},
        {"QDBVS", "PAYGRP.CBL", false, true},      {"DKWTXMR", "PAYGRP.CBL", false, true, true},
        {"DKWTXMR", "PAYGRP.CBL", false, false, true},
        {"RXMDS", "PAYGRP.CBL", false, true},      {"RXMDS", "PAYGRP.CBL", false, false},
    };
    for (const auto& t : targets) {
        for (const nlohmann::json& options : kPrintOptions) {
            if (t.needsAnOption && options.empty()) continue;
            // RXMDS prints to no LSQF file: the run warns and leaves LSQF printing out (below).
            if (std::string(t.target) == "RXMDS" && options.contains("genMspLsqf")) continue;
            SCOPED_TRACE(std::string(t.target) + (t.terminalMap ? " with" : " without") + " a terminal map " +
                         options.dump());
            nlohmann::json printOptions = options;
            if (t.microFocus) printOptions["cobolVendor"] = "MF";
            nlohmann::json run = definition(t.target, printOptions);
            if (!t.terminalMap) {
                nlohmann::json& members = run["tasks"][1]["define"]["members"];
                members.erase(2);
            }
            const std::vector<std::string> lines = generatedPart(dir, run, t.program);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
            EXPECT_EQ(cobolDiagnosticsText(dir / ("out/" + std::string(t.program)), dialectOf(t.target, t.microFocus)), "");
        }
    }
}

// What only LSQF printing uses: its dispatch, its blocks and open mode, the line-count table with
// its sections and release, the PCB mask and the copybook of the database call's function codes.
// A text in column 8 with its clause in column 50.
std::string withClauseAt50(const std::string& text, const std::string& clause) {
    std::string line = at(8, text);
    line.resize(49, ' ');
    return line + clause;
}
const std::vector<std::string> kLsqfLines = {
    at(14, "WHEN QYZMSR-USE-LSQF-FILE"),
    at(8, "01  QYZLSQF-QYZPRINT-CONTROL SYNCHRONIZED."),
    withClauseAt50("01  QYZLSQF-OPEN-OUTA", "PIC X(4)"),
    at(8, "01  QYZLINECNT-TABLE."),
    at(8, "01  QYZPCB-LSQF."),
    at(8, "QYZPRINT-BATCH-LSQF SECTION."),
    at(8, "QYZINIT-QYZLINECNT SECTION."),
    at(8, "QYZSET-LINECNT-DEST SECTION."),
    at(8, "QYZADD-LINECNT-DEST SECTION."),
    at(8, "QYZALLOC-LINECNT SECTION."),
    at(8, "QYZFREE-LINECNT SECTION."),
    at(14, "PERFORM QYZFREE-LINECNT"),
    at(12, "COPY UXRRHHDB."),
};

// RXMDS reaches no LSQF file: with `genMspLsqf` its program holds none of what LSQF printing
// uses, and the run warns, naming the option and the target. On JRW the same definition prints to
// LSQF files without a warning.
TEST_F(MappingPrograms, OnRxmdsLsqfPrintingIsLeftOutWithAWarning) {
    const std::string warning =
        "0ZQN0082W Option genMspLsqf is not supported on target RXMDS; mapping program PAYGRP is generated without "
        "LSQF printing.";
    const struct {
        const char* target;
        bool lsqf;
    } cases[] = {{"RXMDS", false}, {"JRW", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition(c.target, {{"genMspSeq", true}, {"genMspLsqf", true}}));
        EXPECT_EQ(result.status, c.lsqf ? 0 : 4) << result.out << result.err;
        EXPECT_EQ(countOf(result.err, warning), c.lsqf ? 0 : 1) << result.err;
        const std::vector<std::string> lines = partLines(dir / "out/PAYGRP.CBL", LineTags::Cut);
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : kLsqfLines) EXPECT_EQ(holdsLine(lines, line), c.lsqf) << line;
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/PAYGRP.CBL", dialectOf(c.target)), "");
    }
}
}  // namespace
