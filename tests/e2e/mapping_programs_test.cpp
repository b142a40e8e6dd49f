// Whole mapping programs written by zqngen for a group of two print maps and a terminal map: the
// message-queue program on QDBVS, the file print program of QDBBMP with sequential print files,
// and the ordinary programs of DKWTXMR and RXMDS. Each program has its procedure division and
// uses no name it does not declare, beyond the run-time copybooks' names and the names of the
// writers still to come; GnuCOBOL reads the batch target's program without an error.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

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
        if (!isBatchTarget(c.target)) continue;
        if (!cobcAvailable()) {
            ADD_FAILURE() << "cobc is not installed";
            continue;
        }
        EXPECT_EQ(cobolDiagnosticsText(dir / ("out/" + std::string(c.program))), "");
    }
}
}  // namespace
