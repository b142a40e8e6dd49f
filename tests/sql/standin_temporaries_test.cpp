// The SQL data a program declares for its statements: the return codes of the free SQL
// statements, the LIKE variables and the standin temporaries with their pictures and usages.
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/sql/sql_run.h"
#include "tests/support/code_columns.h"

using namespace sql_run;

namespace {
using Writer = void (Task_GenAppl::*)() const;

// Items of the working storage that only these tests use, so that every shape of a standin is
// at hand: a packed value without the even flag, long packed and binary values, a zoned and a
// double-byte value.
const std::string kMoreItems = R"({"name": "SMALLP", "level": 3, "bytes": 3, "decimals": 2, "dataType": "PACK"},
                        {"name": "BIGP", "level": 3, "bytes": 10, "dataType": "PACK"},
                        {"name": "BIN8", "level": 3, "bytes": 8, "dataType": "BIN"},
                        {"name": "NUMV", "level": 3, "bytes": 6, "decimals": 1, "dataType": "NUM"},
                        {"name": "GRAPHV", "level": 3, "bytes": 20, "dataType": "DBCS"},
                        )";

std::string membersWithMoreItems(const std::string& processes) {
    std::string records = kRecords;
    const std::string anchor = R"({"name": "TABNAME")";
    records.insert(records.find(anchor), kMoreItems);
    return "[" + records + processes + R"(
  {"application": {"name": "PAYROLL", "appType": "MAINBATCH", "workStorName": "WS", "mainProcesses": [{"name": "P1"}]}}
])";
}

// The lines the writer writes for the processes on the target (the heading's comment lines too).
Lines written(const std::string& processes, Writer writer, const std::string& target) {
    ApplWriterRun run;
    // The writer takes subscripts on host variables that do not occur, which the reader refuses.
    run.taskRun().skipReaderChecks();
    return run.lines(membersWithMoreItems(processes), [&](Task_GenAppl& task) { (task.*writer)(); }, options(target));
}

std::string statement(const std::string& name, const std::string& text) {
    return process(name, "SQLEXEC", R"([{"type": "STATEMENT", "text": ")" + text + R"("}])", false);
}

// The return code of a free statement's process with its condition names.
Lines statusItem(const std::string& p) {
    return pic(12, "05  QYZSTA-" + p + "-RC    ", "PIC S9(2).") + pic(14, "88 QYZSTA-" + p + "-OK   ", "VALUE 00.") +
           pic(14, "88  QYZSTA-" + p + "-ERR ", "VALUES ARE") + Lines{at(40, "-99 THRU -01"), at(40, "01 THRU 99.")} +
           pic(14, "88  QYZSTA-" + p + "-SFT ", "VALUES ARE") + Lines{at(40, "01 THRU 99.")} +
           pic(14, "88  QYZSTA-" + p + "-DED ", "VALUE -01.") + pic(14, "88  QYZSTA-" + p + "-NRF ", "VALUE 04.") +
           pic(14, "88  QYZSTA-" + p + "-UNQ ", "VALUE -05.") + pic(14, "88  QYZSTA-" + p + "-DUP ", "VALUE -05.") +
           pic(14, "88  QYZSTA-" + p + "-HRD ", "VALUES ARE") + Lines{at(40, "-99 THRU -01.")};
}

const std::string kBegin = at(12, "EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
const std::string kEnd = at(12, "EXEC SQL END DECLARE SECTION END-EXEC.");

Lines groupHead(const std::string& group, const std::string& identifier) {
    return Lines{at(8, "01  " + group + ".")} + pic(12, "05  QYZSQLTMP-ID", "PIC X(8)") +
           Lines{at(40, "VALUE \"" + identifier + "\".")};
}

Lines likeVariable(int number, const Lines& data) {
    return Lines{at(12, "05  QYZLIKE-" + std::to_string(number) + ".")} +
           pic(14, "49  QYZSQL-VAR-LENGTH", "PIC S9(4) COMP.") + Lines{at(14, "49  QYZSQL-VAR-DATA")} + data;
}

// A temporary of a fixed form: its name, then its picture and its usage at the PICTURE tab stop.
Lines temporary(const std::string& name, const std::string& picture, const std::string& usage) {
    return {at(12, "05  " + name), at(40, "PIC " + picture), at(40, "USAGE " + usage + ".")};
}
}  // namespace

TEST(SqlStatusBlock, OneReturnCodeForEachFreeStatementProcess) {
    // The process on the row record keeps its codes in the record's status area.
    const std::string processes = statement("P1", "DROP TABLE OLD") +
                                  process("INQ", "INQUIRY", R"([{"type": "SELECT", "text": "CUST_NO"}])", true,
                                          R"(, "sqlOptions": {"hasSqlSingleRow": true})") +
                                  statement("P2", "DROP TABLE NEW");
    EXPECT_EQ(codeOnly(written(processes, &Task_GenAppl::genSqlStatusBlock, "HXABATCH")),
              Lines{at(8, "01  QYZSTATUS-PROCESS-RETURN-CODES.")} + statusItem("P1") + statusItem("P2"));
    EXPECT_EQ(written(process("P1", "INQUIRY", R"([{"type": "SELECT", "text": "CUST_NO"}])", true,
                              R"(, "sqlOptions": {"hasSqlSingleRow": true})"),
                      &Task_GenAppl::genSqlStatusBlock, "HXABATCH"),
              Lines{});
}

TEST(SqlStandinTemporaries, NothingWithoutLikeOperandsAndStandins) {
    EXPECT_EQ(written(statement("P1", "DROP TABLE OLD"), &Task_GenAppl::genSqlStandins, "HXABATCH"), Lines{});
    EXPECT_EQ(written(statement("P1", "SET X = :A"), &Task_GenAppl::genSqlStandins, "HXABATCH"), Lines{});
}

TEST(SqlStandinTemporaries, LikeVariablesTakeTheOperandsLengthAndTheirOwnDeclareSection) {
    const std::string where = process("P1", "SQLEXEC", R"([{"type": "WHERE", "text": "WHERE X LIKE :A AND Y LIKE :CGRAPH"}])");
    const Lines like = groupHead("QYZLIKE-VARS", "UXRASGLK") + likeVariable(1, {at(40, "PIC X(10).")}) +
                       likeVariable(2, {at(40, "PIC G(10)"), at(40, "USAGE DISPLAY-1.")});
    const Lines lines = written(where, &Task_GenAppl::genSqlStandins, "HXABATCH");
    // The heading: a comment between two separators.
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i].substr(6, 1), "*") << i;
    EXPECT_EQ(codeOnly(lines), like);

    // On HXBTXMR the LIKE group and the temporaries each have their own declare section, under
    // one heading.
    const std::string both = process("P1", "SQLEXEC", R"([{"type": "WHERE", "text": "WHERE X LIKE :A AND Y = :IDX"}])");
    const Lines declared = written(both, &Task_GenAppl::genSqlStandins, "HXBTXMR");
    const Lines wanted = Lines{kBegin} + groupHead("QYZLIKE-VARS", "UXRASGLK") + likeVariable(1, {at(40, "PIC X(10).")}) +
                         Lines{kEnd, kBegin} + groupHead("QYZSQLTMP-VARIABLES", "UXRASGST") +
                         temporary("QYZSQLTMP-BIN-2-0-0-1", "S9(4)", "COMP") + Lines{kEnd};
    EXPECT_EQ(codeOnly(declared), wanted);
    EXPECT_EQ(declared.size() - codeOnly(declared).size(), 3u);
}

TEST(SqlStandinTemporaries, PicturesAndUsagesByTheStandinsShape) {
    struct Case {
        const char* label;
        const char* reference;
        const char* name;
        const char* picture;
        const char* usage;
    };
    const Case cases[] = {
        {"packed", ":SMALLP", "QYZSQLTMP-PACK-3-2-0-1", "S9(3)V9(2)", "COMP-3"},
        {"packed with even precision", ":AMOUNT", "QYZSQLTMP-PACK-3-2-1-1", "S9(2)V9(2)", "COMP-3"},
        {"a long packed value has at most 18 digits", ":BIGP", "QYZSQLTMP-PACK-10-0-0-1", "S9(18)", "COMP-3"},
        {"binary of 2 bytes", ":IDX", "QYZSQLTMP-BIN-2-0-0-1", "S9(4)", "COMP"},
        {"binary of 4 bytes", ":ARR(1)", "QYZSQLTMP-BIN-4-0-0-1", "S9(9)", "COMP"},
        {"binary of 8 bytes", ":BIN8", "QYZSQLTMP-BIN-8-0-0-1", "S9(18)", "COMP"},
        {"zoned", ":NUMV", "QYZSQLTMP-NUM-6-1-0-1", "S9(5)V9", "DISPLAY"},
        {"character", ":A", "QYZSQLTMP-CHA-10-0-0-1", "X(10)", "DISPLAY"},
        {"hexadecimal", ":HEXV", "QYZSQLTMP-HEX-4-0-0-1", "X(4)", "DISPLAY"},
        {"double-byte", ":GRAPHV", "QYZSQLTMP-DBCS-20-0-0-1", "G(10)", "DISPLAY-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(codeOnly(written(statement("P1", std::string("SET X = ") + c.reference), &Task_GenAppl::genSqlStandins,
                                   "HXBBATCH")),
                  Lines{kBegin} + groupHead("QYZSQLTMP-VARIABLES", "UXRASGST") +
                      temporary(c.name, c.picture, c.usage) + Lines{kEnd});
    }
}

TEST(SqlStandinTemporaries, AsManyInstancesAsTheProcessThatUsedMostAndVaryingLongValues) {
    // P1 uses the character standin three times, P2 once; the long value is varying on HXBBATCH.
    const std::string processes = statement("P1", "SET X = :A(1) || :B(1) || :A(2)") + statement("P2", "SET X = :LONGV");
    const Lines varying = {at(12, "05  QYZSQLTMP-CHA-255-0-0-1."), at(14, "49  QYZSQL-VAR-LENGTH") + gap(4) + "PIC S9(4) COMP.",
                           at(14, "49  QYZSQL-VAR-DATA"), at(40, "PIC X(255)"), at(40, "USAGE DISPLAY.")};
    EXPECT_EQ(codeOnly(written(processes, &Task_GenAppl::genSqlStandins, "HXBBATCH")),
              Lines{kBegin} + groupHead("QYZSQLTMP-VARIABLES", "UXRASGST") +
                  temporary("QYZSQLTMP-CHA-10-0-0-1", "X(10)", "DISPLAY") +
                  temporary("QYZSQLTMP-CHA-10-0-0-2", "X(10)", "DISPLAY") +
                  temporary("QYZSQLTMP-CHA-10-0-0-3", "X(10)", "DISPLAY") + varying + Lines{kEnd});
}
