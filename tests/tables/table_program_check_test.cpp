// Every table program, whatever its columns and target, declares every name it uses, and the
// table programs of the batch targets pass GnuCOBOL's syntax check.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/code_columns.h"
#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/tables/table_run.h"

namespace {
// A table of every kind of column the batch targets take: numeric, packed, binary, character,
// hexadecimal, a numeric group column, and a comma as decimal point in its values.
const std::string kMixedTable = tableMember(
    "MIXED", R"("tableType": "RANGEMATCH", "foldContents": true)",
    "[" + column("AMOUNT", 7, "NUM", 2) + ", " + column("STCODE", 4, "NUM") + ", " + column("CODEHI", 2, "NUM", 0, 4) +
        ", " + column("CODELO", 2, "NUM", 0, 4) + ", " + column("PACKED", 4, "PACK", 1) + ", " + column("UNITS", 4, "BIN") +
        ", " + column("FULLNAME", 80, "CHA") + ", " + column("FLAGS", 2, "HEX") + "]",
    R"([["-12,5", "1234", "3.5", "12", "A \"quoted\" name that is longer than one piece of fifty-six characters", "0F0E"],)"
    R"( ["7", "", "", "", "", ""]])");
const std::string kMessageTable =
    tableMember("MSGSENU", R"("tableType": "MESSAGE")", "[" + column("MSGNO", 4, "NUM") + ", " + column("MSGTEXT", 60, "CHA") + "]",
                R"([["1", "Not found"], ["2", "Say \"yes\""]])");
const std::string kEmptyTable = tableMember("NOROWS", "", "[]");
// Every form of a signed value a numeric column takes, in zoned, packed and binary columns, rows
// of negative and other values mixed in each column.
const std::string kSignedTable = tableMember(
    "SIGNED", "",
    "[" + column("ZONED", 3, "NUM") + ", " + column("PACKED", 3, "PACK", 1) + ", " + column("UNITS", 4, "BIN") + ", " +
        column("RATE", 4, "NUM", 2) + "]",
    R"([["+12", "5+", "+0", " 1.5 "], ["-12", "5-", "-0", "-.25"], [" 7 ", "+,5", "12-", ""], ["0", "-1", "+3", "99.99"]])");

// Columns whose digits are all decimals, 18 where the kind holds that many: every value's literal
// holds no more digits than its column.
const std::string kFractionTable = tableMember(
    "FRACTION", "",
    "[" + column("ZONED", 18, "NUM", 18) + ", " + column("ZONEDC", 18, "NUMC", 18) + ", " + column("PACKED", 10, "PACK", 18) +
        ", " + column("PACKEDF", 2, "PACF", 3) + ", " + column("BINFRAC", 8, "BIN", 18) + ", " + column("WORD", 4, "BIN", 9) +
        "]",
    R"([["0.5", "-0.5", "0.5", "-.5", "0.5", ".5"], ["", "7", "-1.25", "", "-0", ".000000001"]])");

TEST(TableProgramCheck, TableProgramsUseOnlyWhatTheyDeclare) {
    for (const char* target : {"QDBBMP", "QDBVS", "HXATXMR", "HXABATCH", "JRW", "HXBBATCH", "HXBTXMR", "ZVDTL", "ZVBATCH"}) {
        for (const char* table : {"MIXED", "MSGSENU", "NOROWS", "SIGNED", "FRACTION"}) {
            SCOPED_TRACE(std::string(target) + " " + table);
            TableRun run;
            TableRunOptions options;
            options.target = target;
            const Lines lines = run.tableProgram("[" + kMixedTable + ", " + kMessageTable + ", " + kEmptyTable + ", " +
                                                     kSignedTable + ", " + kFractionTable + "]",
                                                 table, options);
            ASSERT_FALSE(lines.empty()) << run.messages();
            EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
            if (isBatchTarget(target)) {
                EXPECT_EQ(cobolDiagnosticsText(run.path(std::string(table) + ".CBL")), "");
            }
        }
    }
}
}  // namespace

namespace {
// Under DECIMAL-POINT IS COMMA a literal without integer digits begins with its comma.
TEST(TableProgramCheck, LiteralsWithoutIntegerDigitsPassUnderADecimalComma) {
    for (const std::string& target : batchTargets()) {
        SCOPED_TRACE(target);
        TableRun run;
        TableRunOptions options;
        options.target = target;
        options.decimalPoint = ",";
        options.thousandMark = ".";
        const Lines lines = run.tableProgram("[" + kFractionTable + "]", "FRACTION", options);
        ASSERT_FALSE(lines.empty()) << run.messages();
        EXPECT_EQ(cobolDiagnosticsText(run.path("FRACTION.CBL")), "");
    }
}
}  // namespace
