// The check a program makes before the value of a table-name host variable goes into a prepared
// statement, compiled by GnuCOBOL inside a small program and run over table names and other
// texts: only a table name passes; anything else sets the record's hard-error status.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/processes.h"
#include "tests/sql/sql_run.h"
#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

using namespace sql_run;

namespace {
// The check as a SETINQ with a table-name host variable writes it: from the move of the item to
// the END-IF after its exit.
Lines tableNameCheck() {
    const std::string clauses = R"([{"type": "SELECT", "text": "CUST_NO"}, {"type": "INTO", "text": ":CNO"},
                                    {"type": "FROM", "text": ":TABNAME"}])";
    ApplWriterRun run;
    const Lines lines = run.lines(members(process("P1", "SETINQ", clauses), "P1"),
                                  [](Task_GenAppl& task) { processNamed("P1").genSqlSetOption(task.pAppl); },
                                  options("HXABATCH"));
    // Only the check is cut out of the generated statement. If no line moves to QYZTNM-VALUE, the
    // result is empty, which the test asserts against; if the closing END-IF is missing, all the
    // lines after the move come along.
    Lines check;
    bool in = false;
    for (const std::string& line : lines) {
        if (line.find("TO QYZTNM-VALUE") != std::string::npos) in = true;
        if (!in) continue;
        check.push_back(line);
        // The whole line is compared, column included, so an END-IF nested deeper than column 14
        // does not end the copy.
        if (line == at(14, "END-IF")) break;
    }
    return check;
}

// An empty text stands for a host variable that holds only spaces.
struct Value {
    const char* text;
    bool passes;
};
}  // namespace

TEST(SqlTableNameCheck, OnlyATableNamePasses) {
    if (!cobcAvailable()) GTEST_SKIP() << "cobc is not available";
    const Value values[] = {
        {"CUSTOMERS", true},     {"SALES.CUSTOMERS", true}, {"LOC.SCH.TAB_1", true}, {"x$#@_9", true},
        {"A.B.C.D", false},      {"A..B", false},          {".AB", false},          {"AB.", false},
        {"AB CD", false},        {" AB", false},           {"", false},             {"AB;DROP", false},
        {"AB-CD", false},        {"AB'CD", false},
    };
    const Lines check = tableNameCheck();
    // With no check, every name would reach the final IF with a zero status and print PASSED.
    ASSERT_FALSE(check.empty());
    Lines program = {at(8, "IDENTIFICATION DIVISION."), at(8, "PROGRAM-ID. TNMCHECK."), at(8, "DATA DIVISION."),
                     at(8, "WORKING-STORAGE SECTION."),
                     at(8, "01  WS."), at(12, "05  TABNAME PIC X(18)."),
                     at(8, "01  QYZTNM-CHECK."), at(12, "05  QYZTNM-VALUE PIC X(19)."),
                     at(12, "05  QYZTNM-CHARS PIC S9(4) COMP."), at(12, "05  QYZTNM-DOTS PIC S9(4) COMP."),
                     at(12, "05  QYZTNM-FAULTS PIC S9(4) COMP."),
                     at(8, "01  QYZSTA-CUST-RC PIC S9(2)."), at(12, "88  QYZSTA-CUST-HRD VALUE 12."),
                     at(8, "PROCEDURE DIVISION."), at(8, "MAIN-LINE SECTION.")};
    for (const Value& value : values) {
        program.push_back(at(12, std::string(*value.text == '\0' ? "MOVE SPACES" : "MOVE \"" + std::string(value.text) + "\"") +
                                     " TO TABNAME"));
        program.push_back(at(12, "PERFORM CHECK-NAME"));
    }
    // The status goes back to zero for each name, or one refusal would carry over to the names
    // after it. STOP RUN keeps the main line from falling into CHECK-NAME. The error paragraph
    // stands in the same section, so both a passed name and a jump to it reach the IF and return
    // from the PERFORM.
    program = program + Lines{at(12, "STOP RUN."), at(8, "CHECK-NAME SECTION."), at(12, "MOVE ZERO TO QYZSTA-CUST-RC.")} +
              check +
              Lines{at(12, "CONTINUE."), at(8, "QYZSETI-P1-ERR."),
                    at(12, "IF QYZSTA-CUST-HRD"), at(14, "DISPLAY \"REFUSED\""), at(12, "ELSE"),
                    at(14, "DISPLAY \"PASSED\""), at(12, "END-IF.")};
    TempDir dir;
    const std::string source = dir / "tnmcheck.cbl", binary = dir / "tnmcheck", output = dir / "tnmcheck.out";
    {
        // The block closes the stream, so the source is complete on disk before cobc reads it.
        std::ofstream out(source);
        for (const std::string& line : program) out << line << "\n";
    }
    ASSERT_EQ(std::system(("cobc -x -fixed -o " + binary + " " + source + " 2>&1").c_str()), 0);
    ASSERT_EQ(std::system((binary + " > " + output).c_str()), 0);
    std::ifstream in(output);
    std::string line;
    // Each PERFORM displays one line, so line n of the output answers value n; a run that stops
    // early fails at getline with the value it did not reach.
    for (const Value& value : values) {
        ASSERT_TRUE(std::getline(in, line)) << value.text;
        EXPECT_EQ(line, value.passes ? "PASSED" : "REFUSED") << "\"" << value.text << "\"";
    }
}
