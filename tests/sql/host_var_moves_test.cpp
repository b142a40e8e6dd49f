// The COBOL around an embedded SQL statement: moves into the statement template and into the
// standins, LIKE moves, length requests, null-indicator checks and the USING list.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/processes.h"
#include "tests/sql/sql_run.h"
#include "services/program_lines.h"
#include "tests/support/code_columns.h"

using namespace sql_run;

namespace {
using Writer = std::function<void(const Gex_Process&)>;

// What the writer writes for P1, an SQLEXEC process on CUST with the clauses.
Lines written(const std::string& clauses, const Writer& writer, const ApplRunOptions& options,
              const std::string& more = "") {
    // The checks have to be switched off before lines() is called, because that call takes the
    // definitions and runs the writer in one go.
    ApplWriterRun run;
    // The writer takes subscripts on host variables that do not occur, which the reader refuses.
    run.taskRun().skipReaderChecks();
    // P1 is looked up inside the callback, when the run calls it, and not while the arguments are
    // being built: the process comes from the definitions passed in this same call. The extra text
    // goes into the process definition, the options into the run, so a dynamic statement and a
    // control field are set through different parameters.
    return run.lines(members(process("P1", "SQLEXEC", clauses, true, more), "P1"),
                     [&](Task_GenAppl&) { writer(processNamed("P1")); }, options);
}

// Starts with a comma because it is appended to the fields of the process. Passed as the last
// argument of written(), it makes the statement of P1 a dynamic one.
const std::string kDynamic = R"(, "sqlOptions": {"buildDynSql": true})";
const Lines kNoLines;

// The request of the services program about a varying value, as the writers write it.
Lines sqiRequest(unsigned column, const char* letter, const char* service, const std::string& value) {
    // The two operand lines stand 22 columns in, the width of CALL "UXRRSVCS" USING with its
    // trailing blank, so they line up under QYZRTS-CONTROL-BLOCK. A request at column 12 has them
    // at 34, one at column 14 at 36.
    return {at(column, std::string("MOVE \"") + letter + "\" TO QYZRTS-SQI-TYPE"),
            at(column, std::string("MOVE ") + service + " TO QYZRTS-SQI-SVCS-NUM"),
            at(column, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(column + 22, "QYZRTS-SQI-REQUEST-BLOCK"),
            at(column + 22, value)};
}
}  // namespace

// The process does have a clause with host variables, but it is a SELECT and the writers are asked
// for the WHERE clause. The LIKE writer takes no clause type; it finds no LIKE here. The statement
// is dynamic so that the template writer is not silent merely because the statement is static.
TEST(SqlHostVarMoves, AProcessWithoutTheClauseGetsNoLinesFromAnyWriter) {
    const std::vector<Writer> writers = {
        [](const Gex_Process& p) { p.genSqlTemplateMoves(SqlClauseWhere); },
        [](const Gex_Process& p) { p.genSqlMovesToHostVars(SqlClauseWhere); },
        [](const Gex_Process& p) { p.genSqlLengthRequests(SqlClauseWhere); },
        [](const Gex_Process& p) { p.genSqlNullIndicators(SqlClauseWhere); },
        [](const Gex_Process& p) { p.genSqlUsingList(SqlClauseWhere); },
        [](const Gex_Process& p) { p.genSqlLikeMoves(); },
    };
    for (const Writer& writer : writers)
        EXPECT_EQ(written(R"([{"type": "SELECT", "text": ":A(1), :CNAME"}])", writer, options("HXBBATCH"), kDynamic),
                  kNoLines);
}

TEST(SqlHostVarMoves, AnEvenPackedStandinIsComputedWithTheOverflowReportUnderNumovfl) {
    const std::string clauses = R"([{"type": "WHERE", "text": "WHERE X = :AMOUNT"}])";
    const Writer moves = [](const Gex_Process& p) { p.genSqlMovesToHostVars(SqlClauseWhere); };
    // Without the ON SIZE ERROR phrase COBOL stores a truncated result and goes on; with it the
    // error is reported to the services program and control leaves for QYZTERMINATE. The GO TO is
    // a statement of its own, although it is expected in column 38 like the last operand of the
    // CALL at column 16.
    const Lines checked = {at(12, "COMPUTE QYZSQLTMP-PACK-3-2-1-1 = AMOUNT OF WS"),
                           at(14, "ON SIZE ERROR"),
                           at(16, "MOVE \"P1\" TO QYZRTS-PRC-NAME"),
                           at(16, "MOVE 0069 TO QYZRTS-ERROR-NUM"),
                           at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                           at(38, "QYZRTS-ERROR-REQUEST-BLOCK"),
                           at(38, "GO TO QYZTERMINATE"),
                           at(12, "END-COMPUTE")};
    EXPECT_EQ(written(clauses, moves, options("HXABATCH", ".", R"(, "useNumOverflow": true)")), checked);
    // END-COMPUTE is written even when there is no size phrase for it to close, so both forms end
    // alike.
    EXPECT_EQ(written(clauses, moves, options("HXABATCH")),
              (Lines{at(12, "COMPUTE QYZSQLTMP-PACK-3-2-1-1 = AMOUNT OF WS"), at(12, "END-COMPUTE")}));
    // The services program is named literally also where the target's is another.
    EXPECT_EQ(written(clauses, moves, options("RXMDS", ".", R"(, "useNumOverflow": true)")), checked);
}

TEST(SqlHostVarMoves, OtherStandinsAreMovedAndItemsWithoutOneAreNot) {
    // A and B are both items of WS, but the subscript gives A a standin, and the move takes the
    // element with the subscript qualified as IDX OF WS. B and the column CNO have no standin, so
    // the single move for A is the whole output.
    const std::string clauses = R"([{"type": "SET", "text": "X = :A(IDX), Y = :B, Z = :CNO"}])";
    EXPECT_EQ(written(clauses, [](const Gex_Process& p) { p.genSqlMovesToHostVars(SqlClauseSet); }, options("HXABATCH")),
              Lines{at(12, "MOVE A OF WS(IDX OF WS) TO QYZSQLTMP-CHA-10-0-0-1")});
}

TEST(SqlTemplateMoves, SendTheValuesAStatementTakesAsText) {
    struct Case {
        const char* label;
        const char* target;
        const char* decimalPoint;
        std::string more;
        Enum_SqlClauseType type;
        Lines wanted;
    };
    // The same move is expected wherever a value goes out as text; the cases differ in whether it
    // is written at all and whether the separator move follows it.
    const std::string v1 = "MOVE PRICE OF WS TO QYZTPL-P1-V1";
    const Case cases[] = {
        {"a dynamic statement, decimal point", "HXBBATCH", ".", kDynamic, SqlClauseWhere, {at(12, v1)}},
        {"a dynamic statement on HXB, decimal comma", "HXBBATCH", ",", kDynamic, SqlClauseWhere,
         {at(12, v1), at(12, "MOVE \".\" TO QYZTPL-P1-C1")}},
        {"a dynamic statement on ZV, decimal comma", "ZVBATCH", ",", kDynamic, SqlClauseWhere,
         {at(12, v1), at(12, "MOVE \".\" TO QYZTPL-P1-C1")}},
        // Only the four-item value field of the HXB and ZV targets has the separator field.
        {"a dynamic statement elsewhere, decimal comma", "HXABATCH", ",", kDynamic, SqlClauseWhere, {at(12, v1)}},
        {"a static statement", "HXBBATCH", ",", "", SqlClauseWhere, {}},
        {"the SET clause of a dynamic statement", "HXBBATCH", ",", kDynamic, SqlClauseSet, {}},
    };
    // PRICE stands in both clauses, so the WHERE and SET cases differ by the requested type alone,
    // not by the host variable.
    const std::string clauses = R"([{"type": "WHERE", "text": "WHERE X = :PRICE"}, {"type": "SET", "text": "Y = :PRICE"}])";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Enum_SqlClauseType type = c.type;
        // The separator move depends on two things together, a comma as decimal point and an HXB
        // or ZV target. HXBBATCH with a period and HXABATCH with a comma each miss one of them and
        // get the value move alone.
        EXPECT_EQ(written(clauses, [&](const Gex_Process& p) { p.genSqlTemplateMoves(type); },
                          options(c.target, c.decimalPoint), c.more),
                  c.wanted);
    }
}

TEST(SqlTemplateMoves, ATableNameHostVariableIsMovedAlsoFromASetClauseAndTheOtherWritersSkipIt) {
    // TABNAME is handled by what it is and not by its clause: PRICE in a SET clause gets no
    // template move in the cases above, while TABNAME in one does.
    const std::string clauses = R"([{"type": "SET", "text": "X = :TABNAME"}])";
    const std::string tableName = "MOVE TABNAME OF WS TO QYZTPL-P1-V1";
    EXPECT_EQ(written(clauses, [](const Gex_Process& p) { p.genSqlTemplateMoves(SqlClauseSet); }, options("HXBBATCH"),
                      kDynamic),
              Lines{at(12, tableName)});
    // The static statement gives the same line as the dynamic one before it, where an ordinary
    // value such as PRICE gets none.
    EXPECT_EQ(written(clauses, [](const Gex_Process& p) { p.genSqlTemplateMoves(SqlClauseSet); }, options("HXBBATCH")),
              Lines{at(12, tableName)});
    const std::vector<Writer> others = {
        [](const Gex_Process& p) { p.genSqlMovesToHostVars(SqlClauseSet); },
        [](const Gex_Process& p) { p.genSqlLengthRequests(SqlClauseSet); },
        [](const Gex_Process& p) { p.genSqlUsingList(SqlClauseSet); },
    };
    // These runs use the static statement. A line from one of these writers would mean that the
    // table name is treated as a value as well as being put into the template.
    for (const Writer& writer : others) EXPECT_EQ(written(clauses, writer, options("HXBBATCH")), kNoLines);
}

TEST(SqlLikeMoves, MoveEachLikeOperandWithItsLength) {
    const std::string clauses = R"([{"type": "WHERE", "text": "WHERE X LIKE :A AND Y LIKE :CGRAPH"}])";
    // The operands are numbered in the order of the text, A as QYZLIKE-1 and CGRAPH as QYZLIKE-2.
    // For each one the value is moved first, then the declared length of its data field, and the
    // request comes last because it works on both. The letter follows the item: C for A, G for
    // CGRAPH.
    const Lines wanted = Lines{at(12, "MOVE A OF WS"), at(14, "TO QYZSQL-VAR-DATA OF QYZLIKE-1 OF QYZLIKE-VARS"),
                               at(12, "MOVE LENGTH OF QYZSQL-VAR-DATA OF QYZLIKE-1 OF QYZLIKE-VARS"),
                               at(14, "TO QYZRTS-SQI-CHARS")} +
                         sqiRequest(12, "C", "QYZRTS-LEN-SQL-ITEM", "QYZLIKE-1 OF QYZLIKE-VARS") +
                         Lines{at(12, "MOVE CGRAPH OF CUST"),
                               at(14, "TO QYZSQL-VAR-DATA OF QYZLIKE-2 OF QYZLIKE-VARS"),
                               at(12, "MOVE LENGTH OF QYZSQL-VAR-DATA OF QYZLIKE-2 OF QYZLIKE-VARS"),
                               at(14, "TO QYZRTS-SQI-CHARS")} +
                         sqiRequest(12, "G", "QYZRTS-LEN-SQL-ITEM", "QYZLIKE-2 OF QYZLIKE-VARS");
    EXPECT_EQ(written(clauses, [](const Gex_Process& p) { p.genSqlLikeMoves(); }, options("HXABATCH")), wanted);
}

TEST(SqlLengthRequests, SetTheLengthOfVaryingColumnsAndVaryingStandins) {
    // The first line of each request is longer than a line: the line format continues it after
    // its last blank within column 72, in area B.
    const std::string clauses = R"json([{"type": "VALUES", "text": "(:CNAME, :CGRAPH, :CNO, :LONGV, :SHORTV)"}])json";
    // Starting in column 12, the first line ends with TO in column 71 for CNAME and in column 72
    // for CGRAPH, so a column name one letter longer could not keep TO on that line. CNO and
    // SHORTV get no request; LONGV gets one through its standin. The two blanks after OF are part
    // of the expected text.
    const Lines wanted = Lines{at(12, "MOVE LENGTH OF QYZSQL-VAR-DATA OF CNAME OF  QYZSQL-CUST-H TO"),
                               at(13, "QYZRTS-SQI-CHARS")} +
                         sqiRequest(12, "C", "QYZRTS-LEN-SQL-ITEM", "CNAME OF  QYZSQL-CUST-H") +
                         Lines{at(12, "MOVE LENGTH OF QYZSQL-VAR-DATA OF CGRAPH OF  QYZSQL-CUST-H TO"),
                               at(13, "QYZRTS-SQI-CHARS")} +
                         sqiRequest(12, "G", "QYZRTS-LEN-SQL-ITEM", "CGRAPH OF  QYZSQL-CUST-H") +
                         Lines{at(12, "MOVE LENGTH OF QYZSQL-VAR-DATA OF QYZSQLTMP-CHA-255-0-0-1 TO"),
                               at(13, "QYZRTS-SQI-CHARS")} +
                         sqiRequest(12, "C", "QYZRTS-LEN-SQL-ITEM", "QYZSQLTMP-CHA-255-0-0-1");
    EXPECT_EQ(written(clauses, [](const Gex_Process& p) { p.genSqlLengthRequests(SqlClauseValues); }, options("HXBBATCH")),
              wanted);
}

TEST(SqlNullIndicators, EmptyANullValueAndTakeTheOthersBack) {
    const std::string clauses = R"([{"type": "INTO", "text": ":HEXV, :A(1), :CNAME, :CNO"}])";
    // A negative indicator means null. The empty value follows the type: LOW-VALUES for HEXV,
    // SPACES for A and CNAME, ZERO for CNO. An ELSE appears where a value that is present still
    // needs work: A(1) is copied back from its standin and CNAME is padded by the services
    // program, while HEXV and CNO have none. HEXV and A(1) use indicator standins, whose last
    // number runs 1, 2; the columns use the indicator view of CUST.
    const Lines wanted =
        Lines{at(12, "IF QYZSQLTMP-BIN-2-0-0-1 NEGATIVE"), at(14, "MOVE LOW-VALUES TO HEXV OF WS"), at(12, "END-IF"),
              at(12, "IF QYZSQLTMP-BIN-2-0-0-2 NEGATIVE"), at(14, "MOVE SPACES TO A OF WS(1)"), at(12, "ELSE"),
              at(14, "MOVE QYZSQLTMP-CHA-10-0-0-1 TO A OF WS(1)"), at(12, "END-IF"),
              at(12, "IF CNAME OF QYZSQL-CUST-I NEGATIVE"), at(14, "MOVE SPACES TO CNAME OF CUST"), at(12, "ELSE"),
              at(14, "MOVE LENGTH OF QYZSQL-VAR-DATA OF CNAME OF  QYZSQL-CUST-H"), at(16, "TO QYZRTS-SQI-CHARS")} +
        sqiRequest(14, "C", "QYZRTS-PAD-SQL-ITEM", "CNAME OF  QYZSQL-CUST-H") +
        Lines{at(12, "END-IF"), at(12, "IF CNO OF QYZSQL-CUST-I NEGATIVE"), at(14, "MOVE ZERO TO CNO OF CUST"),
              at(12, "END-IF")};
    const Lines lines =
        written(clauses, [](const Gex_Process& p) { p.genSqlNullIndicators(SqlClauseInto); }, options("HXABATCH"));
    // CNO is NUM: its sign repair follows its check.
    ASSERT_GE(lines.size(), wanted.size());
    // Only the beginning is compared, as the lines after it belong to the sign repair. The size
    // assertion above keeps the end iterator inside the lines when fewer were written.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(wanted.size())), wanted);
}

TEST(SqlUsingList, NamesTheParameterMarkersOnOneLine) {
    const std::string clauses =
        R"([{"type": "INTO", "text": ":A"}, {"type": "WHERE", "text": "WHERE X = :A AND Y = :B AND Z = :CNO"}])";
    // The returned lambda holds the clause type by value, since it runs after this call has
    // returned. The indent object is named so that it lives until the list is written; a temporary
    // would be destroyed before that.
    const auto usingList = [](Enum_SqlClauseType type) {
        return [type](const Gex_Process& p) {
            const IndentScope indent = IndentScope::absolute(14);
            p.genSqlUsingList(type);
        };
    };
    // Columns carry their indicator in the WHERE clause too: CNO is followed by QYZSQL-CUST-I.CNO
    // without a blank or comma between, whereas A and B stand alone.
    EXPECT_EQ(written(clauses, usingList(SqlClauseWhere), options("HXABATCH")),
              Lines{at(14, "USING :WS.A, :WS.B, :QYZSQL-CUST-H.CNO:QYZSQL-CUST-I.CNO")});
    // In the INTO clause the indicator standin follows.
    EXPECT_EQ(written(clauses, usingList(SqlClauseInto), options("HXABATCH")),
              Lines{at(14, "USING :WS.A:QYZSQLTMP-BIN-2-0-0-1")});
}
