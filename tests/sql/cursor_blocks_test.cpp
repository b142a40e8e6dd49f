// The program's SQL cursors: their DECLARE statements, the cursor state block of each SQL row
// record and the group that holds them, and the section that closes a record's open cursor.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/sql/sql_run.h"
#include "tests/support/code_columns.h"

using namespace sql_run;

namespace {
// The writer is a member function of Task_GenAppl, so the same helper serves the cursor blocks,
// the closing sections and the declarations. The last argument adds settings such as useAnsiSql.
Lines written(const std::string& processes, ProgramWriter writer, const std::string& target,
              const std::string& more = "") {
    return writtenCode(processes, writer, target, more);
}

// It has a FOR UPDATE OF clause even where a SETINQ uses it; the declaration of a SETINQ leaves
// that clause out, so one text serves both kinds of cursor.
const std::string kWhereNumber = R"([{"type": "SELECT", "text": "CUST_NO"}, {"type": "INTO", "text": ":CNO"},
                                     {"type": "FROM", "text": "CUSTOMERS"}, {"type": "WHERE", "text": "WHERE CUST_NO > 0"},
                                     {"type": "FOR UPDATE OF", "text": "CUST_NAME"}])";
const std::string kWhereOnly = R"([{"type": "SELECT", "text": "CUST_NO"}, {"type": "INTO", "text": ":CNO"},
                                   {"type": "FROM", "text": "CUSTOMERS"}, {"type": "WHERE", "text": "WHERE CUST_NO > 0"}])";
// The clause is present but has no tokens once its comment is dropped, which must give the same
// result as kWhereOnly.
const std::string kEmptyForUpdate = R"([{"type": "SELECT", "text": "CUST_NO"}, {"type": "INTO", "text": ":CNO"},
                                        {"type": "FROM", "text": "CUSTOMERS"}, {"type": "WHERE", "text": "WHERE CUST_NO > 0"},
                                        {"type": "FOR UPDATE OF", "text": "/* every column */"}])";
// The last clause is given by its type number. That type has no keyword of its own, so the words
// ORDER BY must be part of the text.
const std::string kOrdered = R"([{"type": "SELECT", "text": "CUST_NO"}, {"type": "INTO", "text": ":CNO"},
                                 {"type": "FROM", "text": "CUSTOMERS"}, {"type": "WHERE", "text": "WHERE CUST_NO > 0"},
                                 {"type": 4, "text": "ORDER BY CUST_NO"}])";
// An INQUIRY with this option reads its row without a cursor, which gives the tests a process that
// needs no cursor block.
const std::string kSingleRow = R"(, "sqlOptions": {"hasSqlSingleRow": true})";
const std::string kTableName = R"x([{"type": "INSERT INTO", "text": ":TABNAME"}, {"type": "VALUES", "text": "(:CNO)"}])x";
const std::string kSetClause = R"([{"type": "SET", "text": "CUST_NAME = :CNAME"}])";

// These items are shared by the whole program and are written once, ahead of the blocks of the
// single records.
const Lines kGroup = Lines{at(8, "01  QYZCRS-CURSOR-BLOCKS.")} + pic(12, "02  QYZCRS-ID", "PIC X(8).") +
                     pic(12, "02  QYZCRS-CNT", "PIC S9(4) COMP.");

// The status is written only when some statement is prepared; a program with static cursors alone
// goes without it. Spaces mean that the prepared statements are gone, and "PREP" that they are
// still there.
const Lines kPrepareStatus = pic(12, "02  QYZPRP-PREP-STATUS", "PIC X(4).") +
                             Lines{at(14, "88  QYZPRP-PREP-DESTROYED") + gap(5) + "VALUE SPACES.",
                                   at(14, "88  QYZPRP-PREP-NOT-DESTROYED VALUE \"PREP\".")} +
                             pic(12, "02  FILLER", "PIC X(2).");

// The state of one record's cursor: TYP tells what kind of process opened it, and ID holds the
// number of the open cursor. As 0 means closed, cursor numbers start at 1.
Lines recordBlock(const std::string& r) {
    Lines lines = Lines{at(12, "02  QYZCRS-" + r + "-CB.")} + pic(14, "05  QYZCRS-" + r + "-TYP    ", "PIC X(4).");
    // Each state has exactly four characters, the size of the PIC X(4) item it is a value of.
    for (const char* state : {"SETI", "SETU", "SIWH", "SUWH", "UPDT", "INQU"})
        lines = lines + pic(16, "88  QYZCRS-" + r + "-" + state + " ", std::string("VALUE \"") + state + "\".");
    return lines + pic(14, "05  QYZCRS-" + r + "-ID     ", "PIC S9(4) COMP.") +
           pic(16, "88  QYZCRS-" + r + "-CLOS ", "VALUE 0.");
}

// A CLOSE names its cursor in the source, so the program needs one IF per cursor and picks the
// right one by number. Cursor 2 of the record, for instance, is QYZ001002PAYROLL.
Lines closeBlock(unsigned number, const std::string& cursor) {
    return {at(12, "IF QYZCRS-CUST-ID = " + std::to_string(number)), at(14, "EXEC SQL"), at(16, "CLOSE " + cursor),
            at(14, "END-EXEC"), at(12, "END-IF")};
}

// The type is cleared before the test, so it is blank on both paths. With no cursor open the
// section leaves at once, and neither a CLOSE nor the error routine runs.
const Lines kCloseHead = {at(8, "QYZCLOSCU-CUST SECTION."), at(12, "MOVE SPACES TO QYZCRS-CUST-TYP"),
                          at(12, "IF QYZCRS-CUST-CLOS"), at(14, "GO TO QYZCLOSCU-CUST-X"), at(12, "END-IF")};
// The number is reset to 0 only after the IF blocks have compared it; set earlier, it would match
// none of them and the cursor would stay open. The record's status is then taken over when the
// option is "CLOSE", or when SQLCODE shows a failure while QYZSQCOD is still 0, so the result of
// an earlier failed statement is not replaced by that of the close.
const Lines kCloseTail = {at(12, "SET QYZCRS-CUST-CLOS TO TRUE"),
                          at(12, "MOVE \"CLOSE\" TO QYZRTS-SQL-COMMAND"),
                          at(12, "PERFORM QYZSQL-ERROR-ROUTINE"),
                          at(12, "IF QYZRTS-PRC-OPT = \"CLOSE\""),
                          at(14, "OR (SQLCODE NOT = 0 AND QYZSQCOD = 0)"),
                          at(14, "MOVE SQLCA TO QYZSQLCA"),
                          at(14, "MOVE QYZRTS-SQLERR-STATUS TO QYZSTA-CUST-RC"),
                          at(12, "END-IF."),
                          at(9, "QYZCLOSCU-CUST-X."),
                          at(12, "EXIT.")};
}  // namespace

TEST(SqlCursorBlocks, AGroupForCursorsOrPreparesAndABlockPerRecordThatHasCursorsOrIsChangedThroughOne) {
    struct Case {
        const char* label;
        std::string processes;
        std::string target;
        Lines wanted;
    };
    // The cases separate the two reasons for the group: a prepare alone brings the status but no
    // record block, a cursor alone brings the record block but no status.
    const Case cases[] = {
        {"neither a cursor nor a prepare", process("P1", "INQUIRY", kWhereNumber, true, kSingleRow), "HXABATCH", {}},
        {"a prepare alone", process("P1", "ADD", kTableName), "HXABATCH", kGroup + kPrepareStatus},
        {"a cursor", process("P1", "SETINQ", kWhereNumber), "HXABATCH", kGroup + recordBlock("CUST")},
        {"a cursor on DKWTXMR", process("P1", "SETINQ", kWhereNumber), "DKWTXMR",
         Lines{at(8, "01  QYZCRS-CURSOR-BLOCKS.")} + pic(12, "02  QYZCRS-ID", "PIC X(8).") +
             pic(12, "02  QYZCRS-CNT", "PIC S9(4) COMP-5.") + [] {
                 // The block is built for the host and then adapted. Of its lines only the one
                 // with the ID has a binary item, and the period is part of the search so that
                 // just a closing "COMP." is changed.
                 Lines block = recordBlock("CUST");
                 for (std::string& line : block)
                     if (line.find("COMP.") != std::string::npos) line.replace(line.find("COMP."), 5, "COMP-5.");
                 return block;
             }()},
        // A REPLACE tests and closes its record's cursor although none of the record's own was made.
        {"a REPLACE without cursors", process("P1", "REPLACE", kSetClause), "HXABATCH", kGroup + recordBlock("CUST")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(written(c.processes, &Task_GenAppl::genSqlCursorBlocks, c.target), c.wanted);
    }
}

TEST(SqlCloseCursors, OneSectionPerRecordWithAClosePerCursor) {
    const std::string three =
        process("P1", "SETINQ", kWhereNumber) + process("P2", "SETUPD", kWhereNumber) + process("P3", "UPDATE", kWhereNumber);
    // All three processes use the record CUST, so they share one section and are numbered in their
    // order. ID holds a single number, so at most one of the CLOSE statements runs.
    EXPECT_EQ(written(three, &Task_GenAppl::genSqlCloseCursors, "HXABATCH"),
              kCloseHead + closeBlock(1, "QYZ001001PAYROLL") + closeBlock(2, "QYZ001002PAYROLL") +
                  closeBlock(3, "QYZ001003PAYROLL") + kCloseTail);
    // On DKWTXMR each CLOSE stands in the rebind loop.
    const Lines dkw = written(process("P1", "SETINQ", kWhereNumber), &Task_GenAppl::genSqlCloseCursors, "DKWTXMR");
    // Only the beginning of the section's loop is compared. It stands inside the IF on the cursor
    // number, so the loop is entered for the open cursor alone.
    EXPECT_TRUE(containsBlock(dkw, {at(12, "IF QYZCRS-CUST-ID = 1"), at(12, "SET SQLTRY-FIRST TO TRUE"),
                                    at(12, "PERFORM UNTIL SQLTRY-DONE"), at(16, "EXEC SQL"),
                                    at(18, "CLOSE QYZ001001PAYROLL")}))
        << ::testing::PrintToString(dkw);
    // A record changed through REPLACE alone gets its section, which finds no cursor open.
    EXPECT_EQ(written(process("P1", "REPLACE", kSetClause), &Task_GenAppl::genSqlCloseCursors, "HXABATCH"),
              kCloseHead + kCloseTail);
    // An ADD prepares its statement, which is enough for the group of cursor blocks, but it has no
    // cursor to close, so there is no section.
    EXPECT_EQ(written(process("P1", "ADD", kTableName), &Task_GenAppl::genSqlCloseCursors, "HXABATCH"), Lines{});
}

TEST(SqlCursorDeclarations, StaticOrPreparedWithHoldAndForUpdateAsTheOptionAsks) {
    // The INTO clause of the processes is missing here on purpose: a cursor's declaration holds
    // the query alone.
    const Lines select = {at(16, "FOR"), at(16, "SELECT"), at(18, "CUST_NO "), at(16, "FROM"), at(18, "CUSTOMERS "),
                          at(18, "WHERE CUST_NO > 0 ")};
    struct Case {
        const char* label;
        std::string processes;
        std::string target;
        std::string control;
        Lines wanted;
    };
    const std::string declare = "DECLARE QYZ001001PAYROLL CURSOR";
    // The FOR UPDATE part depends on the process option and on the control settings: a SETINQ
    // never shows it, and under ANSI SQL a SETUPD drops it although its clause names a column. A
    // cursor built per execution names a prepared statement in place of the query, so no clause
    // text appears in its declaration.
    const Case cases[] = {
        {"SETINQ with hold", process("P1", "SETINQ", kWhereNumber, true, R"(, "sqlOptions": {"hasSqlWithHold": true})"),
         "HXABATCH", "", Lines{at(12, "EXEC SQL"), at(14, declare), at(16, "WITH HOLD")} + select},
        {"SETUPD", process("P1", "SETUPD", kWhereNumber), "HXABATCH", "",
         Lines{at(12, "EXEC SQL"), at(14, declare)} + select + Lines{at(16, "FOR UPDATE OF"), at(18, "CUST_NAME ")}},
        {"SETUPD under ANSI SQL", process("P1", "SETUPD", kWhereNumber), "HXABATCH", R"(, "useAnsiSql": true)",
         Lines{at(12, "EXEC SQL"), at(14, declare)} + select},
        // Without its columns a cursor for update may change every column of its table.
        {"SETUPD without FOR UPDATE OF", process("P1", "SETUPD", kWhereOnly), "HXABATCH", "",
         Lines{at(12, "EXEC SQL"), at(14, declare)} + select + Lines{at(16, "FOR UPDATE")}},
        {"UPDATE whose FOR UPDATE OF holds a comment alone", process("P1", "UPDATE", kEmptyForUpdate), "HXABATCH", "",
         Lines{at(12, "EXEC SQL"), at(14, declare)} + select + Lines{at(16, "FOR UPDATE")}},
        // The clause of type 4 follows the WHERE clause of a cursor that is not for update.
        {"SETINQ in order", process("P1", "SETINQ", kOrdered), "HXABATCH", "",
         Lines{at(12, "EXEC SQL"), at(14, declare)} + select + Lines{at(18, "ORDER BY CUST_NO ")}},
        {"built per execution", process("P1", "SETINQ", kWhereNumber, true, R"(, "sqlOptions": {"buildDynSql": true})"),
         "HXABATCH", "", {at(12, "EXEC SQL"), at(14, declare), at(16, "FOR QYZSTPAYROLL1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every declaration ends the same way, with the blank line included, so the cases leave
        // these two lines out.
        const Lines wanted = c.wanted + Lines{at(12, "END-EXEC."), ""};
        EXPECT_EQ(written(c.processes, &Task_GenAppl::genSqlCursors, c.target, c.control), wanted);
    }
    // The midrange precompiler's work item; nothing on the targets that declare in the procedure division.
    EXPECT_EQ(written(process("P1", "SETINQ", kWhereNumber), &Task_GenAppl::genSqlCursors, "RXMDS")[0],
              at(8, "01  QYZ-MDSCOBOL-SQL-TEMP") + gap(15) + "PIC X.");
    // A SETINQ on HXABATCH does get its declaration from this writer, so the empty result is due
    // to the target and not to the process.
    EXPECT_EQ(written(process("P1", "SETINQ", kWhereNumber), &Task_GenAppl::genSqlCursors, "ZVBATCH"), Lines{});
}
