// The COBOL with embedded SQL of a process's SQL I/O option: the rebind loop of DKWTXMR around
// every statement, the status lines, the cursor-state checks, run-time error 0086, the prepare
// blocks of dynamic statements and the exit paragraph of each option.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/processes.h"
#include "tests/sql/sql_run.h"
#include "tests/support/code_columns.h"

using namespace sql_run;

namespace {
using Option = void (Gex_Process::*)(Gex_Appl*) const;

// What the option writer writes for P1 among the processes.
Lines written(const std::string& processes, Option option, const std::string& target) {
    // A fresh harness run per call keeps one option's output apart from the next, so a test may
    // call this repeatedly with different targets.
    ApplWriterRun run;
    // P1 is both the first main process of PAYROLL and the process whose writer is called, so the
    // processes given must include one named P1; processNamed throws if it is not found. The
    // lookup sits inside the lambda because the processes are there only once the run has read the
    // members.
    return run.lines(members(processes, "P1"),
                     [&](Task_GenAppl& task) { (processNamed("P1").*option)(task.pAppl); }, options(target));
}

const std::string kWhereNumber = R"([{"type": "SELECT", "text": "CUST_NO"}, {"type": "INTO", "text": ":CNO"},
                                     {"type": "FROM", "text": "CUSTOMERS"}, {"type": "WHERE", "text": "WHERE CUST_NO = :CNO"}])";
// The leading comma is needed: process() appends this text directly behind the clause list, inside
// the same JSON object.
const std::string kDynamic = R"(, "sqlOptions": {"buildDynSql": true})";
// Here the table is a host variable. TABNAME is an item of WS and is also listed as a
// host-variable table of CUST, which is what turns the otherwise static statement into a prepared
// one.
const std::string kTableName = R"([{"type": "SELECT", "text": "CUST_NO"}, {"type": "INTO", "text": ":CNO"},
                                   {"type": "FROM", "text": ":TABNAME"}, {"type": "WHERE", "text": "WHERE CUST_NO = :CNO"}])";

// The lines of a block of the writer that stands inside the rebind loop on DKWTXMR.
Lines rebindLoop(const Lines& statement) {
    // The statement runs at most twice. The first pass starts with SQLTRY-FIRST; one of the three
    // SQL codes with auto-rebind on performs the bind and sets SQLTRY-SECOND, so the loop repeats.
    // On the second pass SQLTRY-FIRST is no longer true, so the ELSE ends the loop whatever the
    // code is.
    Lines lines = {at(12, "SET SQLTRY-FIRST TO TRUE"), at(12, "PERFORM UNTIL SQLTRY-DONE")};
    // Two blanks in front move the statement one nesting level in: an EXEC SQL written for column
    // 12 is expected in column 14.
    for (const std::string& line : statement) lines.push_back("  " + line);
    return lines + Lines{at(14, "IF SQLTRY-FIRST AND QYZRTS-AUTO-REBIND AND"),
                         at(17, "(SQLCODE = -805 OR SQLCODE = -818 OR SQLCODE = -204)"),
                         at(16, "PERFORM QYZDKW-BIND"),
                         at(16, "SET SQLTRY-SECOND TO TRUE"),
                         at(14, "ELSE"),
                         at(16, "SET SQLTRY-DONE TO TRUE"),
                         at(14, "END-IF"),
                         at(12, "END-PERFORM")};
}

Lines statusLines(unsigned column, const std::string& command, const std::string& status = "CUST") {
    // The column is a parameter because the same three lines stand at 12 in the open code and at
    // 14 inside a cursor's IF. The status name defaults to the row record CUST; a process without
    // an object record uses its own name instead.
    return {at(column, "MOVE \"" + command + "\" TO QYZRTS-SQL-COMMAND"), at(column, "PERFORM QYZSQL-ERROR-ROUTINE"),
            at(column, "MOVE QYZRTS-SQLERR-STATUS TO QYZSTA-" + status + "-RC")};
}

Lines closeOpenCursor(const std::string& exit) {
    // A cursor still open from an earlier option has to be closed before the next OPEN. If that
    // close ends in a hard error, the option leaves through its exit paragraph and does not reach
    // its own statement.
    return {at(12, "IF NOT QYZCRS-CUST-CLOS"), at(14, "PERFORM QYZCLOSCU-CUST"), at(14, "IF QYZSTA-CUST-HRD"),
            at(16, "GO TO " + exit),          at(14, "END-IF"),                 at(12, "END-IF")};
}

// The check that a table-name host variable holds a table name before its value goes into the
// statement text: the host item, the status name and the exit paragraph of the option.
Lines tableNameCheck(const std::string& item, const std::string& status, const std::string& exit) {
    // The value is copied first because the CONVERTING steps destroy it, and the counters are
    // zeroed because TALLYING adds to what they hold. CHARS counts the characters before the first
    // space plus all spaces, so it equals the length only without an inner blank: in 18 bytes,
    // MYTAB gives 5 + 13 = 18, but MY TAB gives 2 + 13 = 15. An all-blank value passes that count
    // and is caught by LEADING SPACE in FAULTS. Whatever is not blank after both conversions is a
    // character outside the permitted set.
    return {at(14, "MOVE " + item + " TO QYZTNM-VALUE"),
            at(14, "MOVE ZERO TO QYZTNM-CHARS QYZTNM-DOTS QYZTNM-FAULTS"),
            at(14, "INSPECT QYZTNM-VALUE TALLYING QYZTNM-CHARS"),
            at(16, "FOR CHARACTERS BEFORE INITIAL SPACE"),
            at(14, "INSPECT QYZTNM-VALUE TALLYING QYZTNM-CHARS FOR ALL SPACE"),
            at(14, "INSPECT QYZTNM-VALUE TALLYING QYZTNM-DOTS FOR ALL \".\""),
            at(14, "INSPECT QYZTNM-VALUE TALLYING QYZTNM-FAULTS"),
            at(16, "FOR LEADING SPACE LEADING \".\" ALL \"..\" ALL \". \""),
            at(14, "INSPECT QYZTNM-VALUE CONVERTING"),
            at(16, "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\" TO SPACE"),
            at(14, "INSPECT QYZTNM-VALUE CONVERTING"),
            at(16, "\"abcdefghijklmnopqrstuvwxyz_$#@.\" TO SPACE"),
            at(14, "IF QYZTNM-CHARS NOT = LENGTH OF QYZTNM-VALUE"),
            at(16, "OR QYZTNM-DOTS > 2 OR QYZTNM-FAULTS > ZERO"),
            at(16, "OR QYZTNM-VALUE NOT = SPACES"),
            at(16, "SET QYZSTA-" + status + "-HRD TO TRUE"),
            at(16, "GO TO " + exit),
            at(14, "END-IF")};
}

// A substring search over single lines, used mostly to prove that a kind of code is absent. Text
// that the writer splits over two lines is not found.
bool holds(const Lines& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}
}  // namespace

// Both expectations compare the complete output, so an extra, missing or moved line fails the
// test. The two targets differ only in the loop around OPEN.
TEST(SqlSetOption, AStaticSetinqOpensItsCursorAndRecordsItInTheCursorBlock) {
    const Lines open = {at(12, "EXEC SQL"), at(14, "OPEN QYZ001001PAYROLL"), at(12, "END-EXEC")};
    // These lines are the same for both targets and stay outside the rebind loop, so the status
    // reported is that of the last attempt. The cursor id and type are recorded only after the
    // status test, so a failed OPEN does not mark the cursor as open. The period after the last
    // MOVE closes the sentence before the exit paragraph.
    const Lines after = statusLines(12, "OPEN") + Lines{at(12, "IF QYZSTA-CUST-HRD"),
                                                        at(14, "OR QYZSTA-CUST-NRF"),
                                                        at(14, "GO TO QYZSETI-P1-ERR"),
                                                        at(12, "END-IF"),
                                                        at(12, "MOVE 1 TO QYZCRS-CUST-ID"),
                                                        at(12, "MOVE \"SETI\" TO QYZCRS-CUST-TYP."),
                                                        at(8, "QYZSETI-P1-ERR.")};
    const std::string processes = process("P1", "SETINQ", kWhereNumber);
    EXPECT_EQ(written(processes, &Gex_Process::genSqlSetOption, "HXATXMR"), closeOpenCursor("QYZSETI-P1-ERR") + open + after);
    // Closing the earlier cursor also stays outside the loop; only the OPEN itself is repeated
    // after a rebind.
    EXPECT_EQ(written(processes, &Gex_Process::genSqlSetOption, "DKWTXMR"),
              closeOpenCursor("QYZSETI-P1-ERR") + rebindLoop(open) + after);
}

// The type code recorded in the cursor block depends on option and hold: SETI or SIWH for SETINQ,
// SETU or SUWH for SETUPD. Later options test these codes, so they must stay distinct.
TEST(SqlSetOption, TheStateAndStatusTestFollowTheOptionAndHold) {
    struct Case {
        const char* option;
        std::string more;
        Lines wanted;
    };
    const std::string hold = R"(, "sqlOptions": {"hasSqlWithHold": true})";
    // SETUPD without hold has two rows because its status test and its type line are checked as
    // separate blocks. Its status test fits on one line, while SETINQ breaks the same condition
    // over two.
    const Case cases[] = {
        {"SETINQ", hold, {at(12, "MOVE \"SIWH\" TO QYZCRS-CUST-TYP.")}},
        {"SETUPD", "", {at(12, "IF QYZSTA-CUST-HRD OR QYZSTA-CUST-NRF"), at(14, "GO TO QYZSETU-P1-ERR")}},
        {"SETUPD", "", {at(12, "MOVE \"SETU\" TO QYZCRS-CUST-TYP."), at(8, "QYZSETU-P1-ERR.")}},
        {"SETUPD", hold, {at(12, "MOVE \"SUWH\" TO QYZCRS-CUST-TYP.")}},
    };
    for (const Case& c : cases) {
        // The trace shows the option together with its extra JSON, since the option name alone
        // does not tell the rows apart.
        SCOPED_TRACE(c.option + c.more);
        EXPECT_TRUE(containsBlock(
            written(process("P1", c.option, kWhereNumber, true, c.more), &Gex_Process::genSqlSetOption, "HXABATCH"),
            c.wanted));
    }
}

// With buildDynSql the program assembles the statement text itself, so the writer cannot know
// whether it changed and has to prepare it each time.
TEST(SqlSetOption, ABuiltStatementIsPreparedBeforeEveryOpenWithTheTargetMoveOnlyWhereTheTemplateNeedsIt) {
    const Lines prepare = {at(12, "EXEC SQL"), at(14, "PREPARE QYZSTPAYROLL1"), at(14, "FROM :QYZTPL-P1"), at(12, "END-EXEC")};
    // On the targets of the first loop, PREPARE reads QYZTPL-P1, which must first be filled from
    // QYZTPL-P1-R. The move therefore has to stand directly before the PREPARE.
    const Lines targetMove = {at(12, "MOVE QYZTPL-P1-R TO QYZTPL-P1")};
    for (const char* target : {"HXBBATCH", "HXBTXMR", "ZVDTL", "ZVBATCH"}) {
        SCOPED_TRACE(target);
        const Lines lines = written(process("P1", "SETINQ", kWhereNumber, true, kDynamic), &Gex_Process::genSqlSetOption, target);
        EXPECT_TRUE(containsBlock(lines, targetMove + prepare));
    }
    for (const char* target : {"HXABATCH", "HXATXMR", "RXMDS", "JRW"}) {
        SCOPED_TRACE(target);
        const Lines lines = written(process("P1", "SETINQ", kWhereNumber, true, kDynamic), &Gex_Process::genSqlSetOption, target);
        // After PREPARE only a hard error leads to the exit paragraph; the not-found condition
        // tested after OPEN plays no part here.
        EXPECT_TRUE(containsBlock(lines, prepare + statusLines(12, "PREPARE") +
                                             Lines{at(12, "IF QYZSTA-CUST-HRD"), at(14, "GO TO QYZSETI-P1-ERR"), at(12, "END-IF")}));
        // No QYZPRP- switch may appear, as such a switch would let an execution skip the PREPARE.
        EXPECT_FALSE(holds(lines, "QYZPRP-"));
        EXPECT_FALSE(holds(lines, "SQLTRY"));
    }
}

TEST(SqlSetOption, ATableNameHostVariablePreparesOnceAndOpensWithTheWhereValues) {
    const Lines lines = written(process("P1", "SETINQ", kTableName), &Gex_Process::genSqlSetOption, "HXABATCH");
    // The PREPARE is guarded by a switch. The current TABNAME is compared with the copy in the
    // template, QYZTPL-P1-V2; if they differ, NEED is set, the name is checked and only then moved
    // into the template. An unchanged name skips all of this and reuses the prepared statement,
    // unless the prepares were destroyed and reset at the top.
    const Lines prepared = Lines{at(12, "IF QYZPRP-PREP-DESTROYED"),
                            at(15, "PERFORM QYZPRP-RESET-ALL-PREPARES"),
                            at(12, "END-IF"),
                            at(12, "IF TABNAME OF WS NOT ="),
                            at(14, "QYZTPL-P1-V2"),
                            at(14, "SET QYZPRP-P1-NEED TO TRUE")} +
                           tableNameCheck("TABNAME OF WS", "CUST", "QYZSETI-P1-ERR") +
                           Lines{at(14, "MOVE TABNAME OF WS TO QYZTPL-P1-V2"),
                            at(12, "END-IF"),
                            at(12, "IF QYZPRP-P1-NEED"),
                            at(14, "EXEC SQL"),
                            at(16, "PREPARE QYZSTPAYROLL1"),
                            at(16, "FROM :QYZTPL-P1"),
                            at(14, "END-EXEC")};
    EXPECT_TRUE(containsBlock(lines, prepared)) << ::testing::PrintToString(lines);
    // SKIP is set only behind the hard-error exit. After a failed PREPARE the template already
    // holds the new name, so the comparison would no longer ask for a prepare; NEED staying on is
    // what makes the next execution try again.
    EXPECT_TRUE(containsBlock(lines, {at(14, "IF QYZSTA-CUST-HRD"), at(16, "GO TO QYZSETI-P1-ERR"), at(14, "END-IF"),
                                      at(14, "SET QYZPRP-P1-SKIP TO TRUE"), at(12, "END-IF")}));
    // The table name is part of the prepared text, but the WHERE value is not: it is passed at
    // OPEN with USING, so a new customer number needs no new PREPARE.
    EXPECT_TRUE(holds(lines, "OPEN QYZ001001PAYROLL"));
    EXPECT_TRUE(holds(lines, "USING :"));
}

TEST(SqlPrepareOnce, ATableNameIsCheckedBeforeItGoesIntoTheStatementAndAStatementBuiltPerExecutionIsNot) {
    struct Case {
        const char* label;
        std::string processes;
        Option option;
        Lines check;  // empty: no check at all
    };
    // The variable stands in the middle of a free statement text rather than in a FROM clause of
    // its own, so this covers the other place a table name can come from.
    const std::string tableNameStatement = R"([{"type": "STATEMENT", "text": "DELETE FROM :TABNAME WHERE CUST_NO = 1"}])";
    // The three checked options differ only in their exit paragraph, because a refused name must
    // leave through the paragraph of the option that found it.
    const Case cases[] = {
        {"SETUPD", process("P1", "SETUPD", kTableName), &Gex_Process::genSqlSetOption,
         tableNameCheck("TABNAME OF WS", "CUST", "QYZSETU-P1-ERR")},
        {"UPDATE", process("P1", "UPDATE", kTableName), &Gex_Process::genSqlUpdateOption,
         tableNameCheck("TABNAME OF WS", "CUST", "QYZUPD-P1-ERR")},
        {"SQLEXEC", process("P1", "SQLEXEC", tableNameStatement), &Gex_Process::genSqlExecuteOption,
         tableNameCheck("TABNAME OF WS", "CUST", "QYZSQL-P1-ERR")},
        {"SETINQ built per execution", process("P1", "SETINQ", kTableName, true, kDynamic), &Gex_Process::genSqlSetOption, {}},
        {"SQLEXEC built per execution", process("P1", "SQLEXEC", tableNameStatement, true, kDynamic),
         &Gex_Process::genSqlExecuteOption, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = written(c.processes, c.option, "HXABATCH");
        // An empty check turns the case round: no line may mention any of the QYZTNM- work fields.
        if (c.check.empty()) {
            EXPECT_FALSE(holds(lines, "QYZTNM-")) << ::testing::PrintToString(lines);
            continue;
        }
        // After the prepare is asked for, before the value moves into the template.
        EXPECT_TRUE(containsBlock(lines, Lines{at(14, "SET QYZPRP-P1-NEED TO TRUE")} + c.check))
            << ::testing::PrintToString(lines);
    }
}

// P1 is the only process and has no clauses, so no cursor exists that the scan could fetch from,
// and the error code stands without any IF around it.
TEST(SqlScanOption, WithoutAnOpenableCursorTheScanEndsWithError0086) {
    const Lines rxmds = {at(12, "MOVE 0086 TO QYZRTS-ERROR-NUM"),
                         at(12, "CALL \"JXVRSERR\" USING"),
                         at(34, "QYZRTS-CONTROL-BLOCK"),
                         at(22, "BY CONTENT  \"C0x02, M0086:1;\""),
                         at(34, "QYZRTS-PRC-OBJ"),
                         at(34, "LENGTH OF QYZRTS-PRC-OBJ"),
                         at(12, "GO TO QYZTERMINATE"),
                         at(12, "CONTINUE."),
                         at(8, "QYZSCAN-P1-ERR.")};
    EXPECT_EQ(written(process("P1", "SCAN", "[]"), &Gex_Process::genSqlScanOption, "RXMDS"), rxmds);
    // The error number and the jump to QYZTERMINATE match RXMDS, but the service called and its
    // parameters depend on the target. The extra parentheses keep the commas of the braced list
    // from splitting the macro's arguments.
    EXPECT_EQ(written(process("P1", "SCAN", "[]"), &Gex_Process::genSqlScanOption, "HXABATCH"),
              (Lines{at(12, "MOVE 0086 TO QYZRTS-ERROR-NUM"), at(12, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                     at(34, "QYZRTS-ERROR-REQUEST-BLOCK"), at(12, "GO TO QYZTERMINATE"), at(12, "CONTINUE."),
                     at(8, "QYZSCAN-P1-ERR.")}));
}

TEST(SqlScanOption, FetchesThroughEachSetCursorWithItsOwnersIntoClause) {
    // The order of the processes matters: S1 comes first and gets cursor id 1, S2 gets id 2, and
    // the cursor name follows it, as in QYZ001002PAYROLL.
    const std::string processes = process("P1", "SCAN", "[]") + process("S1", "SETINQ", kWhereNumber) +
                                  process("S2", "SETUPD", kWhereNumber);
    const Lines lines = written(processes, &Gex_Process::genSqlScanOption, "HXABATCH");
    // The guard joins the ids with AND, so error 0086 is raised only if the open cursor is none of
    // those this scan can fetch through.
    EXPECT_TRUE(containsBlock(lines, {at(12, "IF QYZCRS-CUST-ID NOT = 1"), at(14, "AND QYZCRS-CUST-ID NOT = 2"),
                                      at(14, "MOVE 0086 TO QYZRTS-ERROR-NUM")}));
    EXPECT_TRUE(containsBlock(lines, {at(12, "IF QYZCRS-CUST-ID = 2"), at(14, "EXEC SQL"), at(16, "FETCH QYZ001002PAYROLL"),
                                      at(16, "INTO")}));
    // The lines start in column 14 because each cursor's FETCH and its status handling sit inside
    // the IF on its id. At the end of the rows, as after a hard error, the scan closes the cursor
    // before it leaves.
    EXPECT_TRUE(containsBlock(lines, statusLines(14, "FETCH") + Lines{at(14, "IF QYZSTA-CUST-HRD OR"),
                                                                      at(17, "QYZSTA-CUST-NRF"),
                                                                      at(16, "PERFORM QYZCLOSCU-CUST"),
                                                                      at(16, "GO TO QYZSCAN-P1-ERR"), at(14, "END-IF")}));
    // On DKWTXMR each cursor's branch begins with a paragraph of its own. A paragraph name cannot
    // follow an unfinished sentence, hence the CONTINUE with a period before each label.
    const Lines dkw = written(processes, &Gex_Process::genSqlScanOption, "DKWTXMR");
    EXPECT_TRUE(containsBlock(dkw, {at(12, "CONTINUE."), at(8, "QYZLAB-SQLCURSOR-1."), at(12, "IF QYZCRS-CUST-ID = 1")}));
    EXPECT_TRUE(containsBlock(dkw, {at(12, "CONTINUE."), at(8, "QYZLAB-SQLCURSOR-2."), at(12, "IF QYZCRS-CUST-ID = 2")}));
}

TEST(SqlReplaceAndDelete, NeedAnUpdatableCursorAndCloseAnUpdateCursorAfterwards) {
    // REPLACE has no cursor of its own; U1 is there to supply cursor 1, on which the positioned
    // update works.
    const std::string replace = process("P1", "REPLACE", R"([{"type": "SET", "text": "CUST_NAME = :CNAME"}])") +
                                process("U1", "UPDATE", kWhereNumber);
    const Lines lines = written(replace, &Gex_Process::genSqlReplaceOption, "RXMDS");
    // A closed cursor and both inquiry types, with and without hold, lead to error 0086, since a
    // row fetched through them cannot be updated in place.
    EXPECT_TRUE(containsBlock(lines, {at(12, "IF QYZCRS-CUST-CLOS"), at(14, "OR QYZCRS-CUST-SETI"), at(14, "OR QYZCRS-CUST-SIWH"),
                                      at(14, "MOVE 0086 TO QYZRTS-ERROR-NUM"), at(14, "CALL \"JXVRSERR\" USING"),
                                      at(35, "QYZRTS-CONTROL-BLOCK"), at(24, "BY CONTENT \"C0x02, M0086:1;\"")}));
    EXPECT_TRUE(containsBlock(lines, {at(12, "IF QYZCRS-CUST-ID = 1"), at(14, "EXEC SQL"), at(16, "UPDATE")}));
    EXPECT_TRUE(containsBlock(lines, {at(16, "WHERE CURRENT OF QYZ001001PAYROLL"), at(14, "END-EXEC"), at(12, "END-IF")}));
    // Only a cursor of type UPDT is closed, because UPDATE fetches a single row and is then
    // finished. A SETU or SUWH cursor stays open so that a scan can go on to the next row.
    EXPECT_TRUE(containsBlock(lines, statusLines(12, "UPDATE") + Lines{at(12, "IF QYZCRS-CUST-UPDT"),
                                                                       at(14, "PERFORM QYZCLOSCU-CUST"), at(12, "END-IF."),
                                                                       at(8, "QYZREPL-P1-ERR.")}));
    const std::string remove = process("P1", "DELETE", R"([{"type": "DELETE FROM", "text": "CUSTOMERS"}])") +
                               process("U1", "UPDATE", kWhereNumber);
    const Lines deleted = written(remove, &Gex_Process::genSqlDeleteOption, "RXMDS");
    // The parameter column and the two blanks after CONTENT differ from the REPLACE case above (36
    // against 35, one blank there). Both layouts are expected exactly as they stand.
    EXPECT_TRUE(containsBlock(deleted, {at(36, "QYZRTS-CONTROL-BLOCK"), at(24, "BY CONTENT  \"C0x02, M0086:1;\"")}));
    EXPECT_TRUE(containsBlock(deleted, {at(16, "DELETE FROM")}));
    EXPECT_TRUE(containsBlock(deleted, {at(12, "END-IF."), at(8, "QYZDEL-P1-ERR.")}));
    EXPECT_TRUE(containsBlock(written(remove, &Gex_Process::genSqlDeleteOption, "HXABATCH"),
                              {at(14, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(46, "QYZRTS-ERROR-REQUEST-BLOCK")}));
}

TEST(SqlUpdateOption, FetchesOneRowAndEndsWithItsExitParagraphInColumn9) {
    const Lines lines = written(process("P1", "UPDATE", kWhereNumber), &Gex_Process::genSqlUpdateOption, "HXABATCH");
    // The type is recorded without a closing period here, unlike in the SETINQ and SETUPD options,
    // because the FETCH follows in the same sentence.
    EXPECT_TRUE(containsBlock(lines, {at(12, "MOVE 1 TO QYZCRS-CUST-ID"), at(12, "MOVE \"UPDT\" TO QYZCRS-CUST-TYP"),
                                      at(12, "EXEC SQL"), at(14, "FETCH QYZ001001PAYROLL"), at(14, "INTO")}));
    // By now the cursor is open, so a failed or empty FETCH has to close it before jumping to the
    // exit; otherwise it would stay open behind the program's back.
    EXPECT_TRUE(containsBlock(lines, statusLines(12, "FETCH") + Lines{at(12, "IF QYZSTA-CUST-HRD OR QYZSTA-CUST-NRF"),
                                                                      at(14, "PERFORM QYZCLOSCU-CUST"),
                                                                      at(14, "GO TO QYZUPD-P1-ERR"), at(12, "END-IF")}));
    // This has to be an ASSERT: with fewer than two lines, size() - 2 would wrap round and the
    // index below would read outside the vector.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], at(12, "CONTINUE."));
    // Column 9 still lies in COBOL's area A, so the paragraph name is valid there, though the
    // other options put theirs in column 8.
    EXPECT_EQ(lines.back(), at(9, "QYZUPD-P1-ERR."));
}

TEST(SqlInquireOption, ASingleRowSelectIntoOrACursorThatIsClosedAtOnce) {
    const std::string singleRow = R"(, "sqlOptions": {"hasSqlSingleRow": true})";
    const Lines select = written(process("P1", "INQUIRY", kWhereNumber, true, singleRow), &Gex_Process::genSqlInquireOption,
                                 "HXABATCH");
    // A plain SELECT INTO needs no cursor, so nothing may touch the cursor block.
    EXPECT_FALSE(holds(select, "QYZCRS-"));
    EXPECT_TRUE(containsBlock(select, {at(12, "EXEC SQL"), at(14, "SELECT")}));
    EXPECT_TRUE(containsBlock(select, {at(12, "MOVE QYZRTS-SQLERR-STATUS"), at(14, "TO QYZSTA-CUST-RC"),
                                       at(12, "IF QYZSTA-CUST-HRD"), at(14, "OR QYZSTA-CUST-NRF"),
                                       at(14, "GO TO QYZINQ-P1-ERR"), at(12, "END-IF")}));
    const Lines cursor = written(process("P1", "INQUIRY", kWhereNumber), &Gex_Process::genSqlInquireOption, "HXABATCH");
    EXPECT_TRUE(containsBlock(cursor, {at(12, "MOVE 1 TO QYZCRS-CUST-ID"), at(12, "MOVE \"INQU\" TO QYZCRS-CUST-TYP")}));
    // The fetch status is saved first, then the cursor is closed, and only then is the status
    // tested. The cursor is thus closed on the error path as well as after a good row.
    EXPECT_TRUE(containsBlock(cursor, {at(12, "MOVE QYZRTS-SQLERR-STATUS"), at(14, "TO QYZSTA-CUST-RC"),
                                       at(12, "PERFORM QYZCLOSCU-CUST."), at(12, "IF QYZSTA-CUST-HRD")}));
    // A single-row INQUIRY that names its table through a host variable is prepared and read
    // through the cursor of its prepared statement.
    const Lines tableName = written(process("P1", "INQUIRY", kTableName, true, singleRow), &Gex_Process::genSqlInquireOption,
                                    "HXABATCH");
    EXPECT_TRUE(holds(tableName, "OPEN QYZ001001PAYROLL"));
    // The SELECT text lives in the statement template that PREPARE reads, so it must not appear
    // among the lines of the option itself.
    EXPECT_FALSE(holds(tableName, "SELECT"));
}

TEST(SqlAddOption, AStaticInsertOrAPreparedExecute) {
    // The raw string needs the delimiter x because the clause texts contain a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    const std::string clauses = R"x([{"type": "INSERT INTO", "text": "CUSTOMERS"}, {"type": "COLUMNS", "text": "(CUST_NO)"},
                                      {"type": "VALUES", "text": "(:CNO)"}])x";
    const Lines lines = written(process("P1", "ADD", clauses), &Gex_Process::genSqlAddOption, "HXABATCH");
    // The clause text ends each clause with a blank.
    EXPECT_TRUE(containsBlock(lines, {at(12, "EXEC SQL"), at(14, "INSERT INTO"), at(16, "CUSTOMERS ")}))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(containsBlock(lines, {at(14, "VALUES")}));
    // No status test follows the INSERT: the exit paragraph comes next in any case, so a jump to
    // it would change nothing.
    EXPECT_TRUE(containsBlock(lines, statusLines(12, "INSERT") + Lines{at(12, "CONTINUE."), at(8, "QYZADD-P1-ERR.")}));
    const std::string tableName = R"x([{"type": "INSERT INTO", "text": ":TABNAME"}, {"type": "VALUES", "text": "(:CNO)"}])x";
    const Lines prepared = written(process("P1", "ADD", tableName), &Gex_Process::genSqlAddOption, "HXABATCH");
    // With the table in a host variable, the EXECUTE of the prepared statement takes the place of
    // the INSERT.
    EXPECT_TRUE(containsBlock(prepared, {at(12, "EXEC SQL"), at(14, "EXECUTE QYZSTPAYROLL1")}));
    EXPECT_FALSE(holds(prepared, "INSERT INTO"));
}

TEST(SqlExecuteOption, AStatementWithoutObjectRecordReportsUnderTheProcessName) {
    const std::string text = R"([{"type": "STATEMENT", "text": "DROP TABLE OLD"}])";
    const Lines lines = written(process("P1", "SQLEXEC", text, false), &Gex_Process::genSqlExecuteOption, "HXABATCH");
    // Without an object record there is no CUST status, so the code goes to QYZSTA-P1-RC. The
    // lines are spelled out because the period after the MOVE does not fit statusLines.
    EXPECT_TRUE(containsBlock(lines, {at(12, "MOVE \"SQLEXEC\" TO QYZRTS-SQL-COMMAND"), at(12, "PERFORM QYZSQL-ERROR-ROUTINE"),
                                      at(12, "MOVE QYZRTS-SQLERR-STATUS TO QYZSTA-P1-RC."), at(8, "QYZSQL-P1-ERR.")}));
    EXPECT_TRUE(containsBlock(lines, {at(12, "EXEC SQL"), at(14, "DROP TABLE OLD "), at(12, "END-EXEC")}))
        << ::testing::PrintToString(lines);
    // A built statement without an object record is run with EXECUTE IMMEDIATE, straight from the
    // template. ZVBATCH is one of the targets that need the template move first, written here over
    // two lines.
    const Lines immediate = written(process("P1", "SQLEXEC", text, false, kDynamic), &Gex_Process::genSqlExecuteOption, "ZVBATCH");
    EXPECT_TRUE(containsBlock(immediate, {at(12, "MOVE QYZTPL-P1-R"), at(14, "TO QYZTPL-P1"), at(12, "EXEC SQL"),
                                          at(14, "EXECUTE IMMEDIATE :QYZTPL-P1"), at(12, "END-EXEC")}));
}

TEST(SqlBindSection, AsksTheServicesToStartThePlan) {
    ApplWriterRun run;
    const Lines lines = run.lines(members(process("P1", "SETINQ", kWhereNumber), "P1"),
                                  [](Task_GenAppl& task) { task.genSqlBindSection(); }, options("DKWTXMR"));
    // The ASSERT protects the iterator arithmetic below, which steps over the first three lines
    // and compares the rest in full.
    ASSERT_GE(lines.size(), 3u);
    const Lines body(lines.begin() + 3, lines.end());
    // This is the section the rebind loop performs. If the service asks for termination, control
    // goes to QYZTERMINATE and does not return to the loop for a second attempt.
    EXPECT_EQ(body, (Lines{at(8, "QYZDKW-BIND SECTION."), at(12, "MOVE QYZRTS-START-PLAN TO QYZRTS-SVCS-NUM"),
                           at(12, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(35, "QYZRTS-REQUEST-BLOCK"),
                           at(12, "IF QYZRTS-TERMINATE"), at(14, "GO TO QYZTERMINATE"), at(12, "END-IF."),
                           at(8, "QYZDKW-BIND-X."), at(12, "EXIT.")}));
}

TEST(SqlOptionWriters, AProcessWithoutItsStatementOrCursorIsAnInternalErrorNamingIt) {
    ApplWriterRun run;
    // The reader refuses such a process; the writer's own defence is what this tests.
    run.taskRun().skipReaderChecks();
    // Written by hand because process() always adds sqlClauses, and their absence is the point
    // here. The comma at the end is needed, as the application member follows in the same JSON
    // list.
    const std::string noStatement = R"(
  {"process": {"name": "P1", "procOption": "INQUIRY", "procObjectName": "CUST", "text": "OPTION;", "statements": [{"processOption": {"line": 1}}]}},)";
    // The lambda calls no writer, so the message has to come from the run itself.
    const std::string messages = run.severeMessages(members(noStatement, "P1"), [](Task_GenAppl&) {}, options("HXABATCH"));
    EXPECT_NE(messages.find("P1"), std::string::npos) << messages;
    EXPECT_NE(messages.find("62"), std::string::npos) << messages;
}
