// Programs of the midrange target: their profile record has a layout of its own and carries the
// command record that the opening of a native file fills to override the file with its
// destination. Every kind of program declares what its sections use of both.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

std::string at(std::size_t column, const std::string& text) { return std::string(column - 1, ' ') + text; }
// A data line: the text from its column, the clause from column 40.
std::string withClause(std::size_t column, const std::string& text, const std::string& clause) {
    std::string line = at(column, text);
    line.resize(39, ' ');
    return line + clause;
}

// APP on RXMDS as a program of that kind, with an indexed file F that a process adds to and the
// print file QYZPRINT. The midrange system names its files without dots.
json midrangeApplication(const char* appType) {
    json run = small_definition::fileDefinition("RXMDS", "KIDX", "INDEXED");
    json& files = run["tasks"][0]["control"]["files"];
    files[0]["systemName"] = "DATAF";
    files.push_back({{"name", "QYZPRINT"}, {"fileType", "BSEQ"}, {"systemName", "QYZPRINT"}});
    small_definition::application(run)["appType"] = appType;
    return run;
}

// GnuCOBOL's diagnostics of a small batch program that declares the program's profile record and
// the command record behind it, and uses them as the midrange sections do. The rest of a midrange
// program copies the target's run-time copybooks, of which the tests hold no stand-ins.
std::string profileDiagnostics(const std::vector<std::string>& lines) {
    const auto first = std::find(lines.begin(), lines.end(), at(8, "01  QYZAPP-PROFILE."));
    const auto last = std::find(first, lines.end(), at(12, "05  CL-CMD-LENGTH PIC 9(10)V9(5) COMP-3 VALUE 63."));
    if (last == lines.end()) return "no profile and command record";
    std::vector<std::string> program = {at(8, "IDENTIFICATION DIVISION."), at(8, "PROGRAM-ID. PROFCHK."),
                                        at(8, "DATA DIVISION."), at(8, "WORKING-STORAGE SECTION.")};
    program.insert(program.end(), first, last + 1);
    for (const char* line : {"PROCEDURE DIVISION.", "    SET QYZAPP-CALLER-PROFILE TO NULL",
                             "    MOVE \"PAYFILE\" TO CL-CMD-OLDFILE", "    MOVE \"PAYLIB/PAYFILE\" TO CL-CMD-NEWFILE",
                             "    IF QYZAPP-LINK-TYPE-REMOTE OR QYZAPP-COBOLRXM-OPM",
                             "        CALL \"RXMRUNC\" USING CL-CMD-DATA CL-CMD-LENGTH", "    END-IF",
                             "    GOBACK."})
        program.push_back(at(8, line));
    const TempDir out;
    const std::string path = out / "PROFCHK.CBL";
    std::ofstream file(path);
    for (const std::string& line : program) file << line << "\n";
    file.close();
    return cobolDiagnosticsText(path);
}

class MidrangePrograms : public ZqngenTest {
protected:
    std::vector<std::string> generate(const json& definition) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, 0) << result.err << result.out;
        return partLines(dir / "out/APP.CBL", LineTags::Cut);
    }
};
}  // namespace

// Main and called, online and batch: the program is complete with the midrange profile written,
// and the file's opening fills the command record the profile declares.
TEST_F(MidrangePrograms, EveryKindOfProgramDeclaresTheProfileAndCommandRecordItUses) {
    for (const char* appType : {"MAIN", "MAINBATCH", "CALLED", "CALLEDBATCH"}) {
        SCOPED_TRACE(appType);
        const std::vector<std::string> lines = generate(midrangeApplication(appType));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        const ProgramNames names = namesOf(lines);
        for (const char* name : {"CL-CMD-DATA", "CL-CMD-OLDFILE", "CL-CMD-NEWFILE", "CL-CMD-LENGTH"}) {
            EXPECT_EQ(names.used.count(name), 1u) << name;
            EXPECT_EQ(names.declared.count(name), 1u) << name;
        }
        EXPECT_EQ(names.declared.count("QYZAPP-CALLER-PROFILE"), 1u);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), at(12, "05  CL-CMD-LENGTH PIC 9(10)V9(5) COMP-3 VALUE 63.")),
                  1);
        // The print file keeps its standard system name: the destination is the midrange print file.
        const auto destination = std::find(lines.begin(), lines.end(), withClause(14, "10  QYZDESTP", "PIC X(65)"));
        ASSERT_NE(destination, lines.end());
        ASSERT_NE(destination + 1, lines.end());
        EXPECT_EQ(destination[1], at(40, "VALUE \"QJXVPRNT\"."));
        EXPECT_EQ(profileDiagnostics(lines), "");
    }
}

// A program that calls programs (a CALL of a program, AUDIT included, or the print of a map
// through the map group's mapping program) closes them at its end by walking the midrange
// resource control table, a chain of single entries, without subscripts; it compiles as the
// midrange compiler reads it.
TEST_F(MidrangePrograms, AProgramThatCallsProgramsWalksTheResourceChainAndCompiles) {
    const json audit = {{"call", {{"name", "AUDIT"}, {"arguments", {"AREC"}}, {"line", 1}}}};
    json calls = small_definition::definition(
        "RXMDS", json::array(),
        json::array({{{"record",
                       {{"name", "AREC"},
                        {"recordType", "WORKSTOR"},
                        {"items", json::array({small_definition::item("ALEN", 2, "BIN"),
                                               small_definition::item("ADATA", 40, "CHA")})}}}},
                     {{"process", {{"name", "P"}, {"procOption", "EXECUTE"}, {"statements", json::array({audit})}}}}}),
        json::array({{{"name", "P"}}}));
    small_definition::application(calls)["workStorName"] = "AREC";

    json prints = midrangeApplication("MAINBATCH");
    json& printMembers = small_definition::members(prints);
    const json group = {{"mapGroup", {{"name", "MGRP"}}}};
    const json map = {{"map",
                       {{"name", "PRTMAP"}, {"group", "MGRP"}, {"rows", 60}, {"cols", 132}, {"startRow", 1},
                        {"startCol", 1}, {"devices", {"PRINTER"}},
                        {"fields", json::array({{{"row", 1}, {"column", 1}, {"length", 7}, {"text", "Orders:"},
                                                 {"protected", true}}})}}}};
    printMembers.insert(printMembers.begin(), group);
    printMembers.insert(printMembers.begin() + 1, map);
    printMembers.insert(printMembers.begin() + 2, small_definition::ioProcess("PRTSHOW", "DISPLAY", "PRTMAP"));
    small_definition::application(prints)["mapGroupName"] = "MGRP";
    small_definition::application(prints)["mainProcesses"].push_back({{"name", "PRTSHOW"}});

    for (const auto& [what, definition] : {std::pair<const char*, json>{"a call of AUDIT", calls},
                                           std::pair<const char*, json>{"the print of a map", prints}}) {
        SCOPED_TRACE(what);
        const std::vector<std::string> lines = generate(definition);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(std::find(lines.begin(), lines.end(), at(14, "PERFORM UNTIL ADDRESS OF QYZRSC-CONTROL-TABLE = NULL")),
                  lines.end());
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL", CobolDialect::Midrange), "");
    }
}
