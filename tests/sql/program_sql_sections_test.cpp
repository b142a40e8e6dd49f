// The program-wide SQL pieces: the SQL communication area and the request-block copybook, the
// section that resets the prepare switches, and the SQL error routine with its trace lines.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/sql/sql_run.h"
#include "tests/support/code_columns.h"

using namespace sql_run;

namespace {
Lines written(const std::string& processes, ProgramWriter writer, const std::string& target,
              const std::string& more = "") {
    // The writer is a member function of Task_GenAppl, so the tests name the section they want and
    // this wrapper supplies no extra control fields by default.
    return writtenCode(processes, writer, target, more);
}

const std::string kSelect = R"([{"type": "SELECT", "text": "CUST_NO"}, {"type": "FROM", "text": "CUSTOMERS"}])";
const std::string kStatement = R"([{"type": "STATEMENT", "text": "DROP TABLE OLD"}])";
// The raw string needs its own delimiter x: the text contains a closing parenthesis followed by a
// quotation mark, which would end a plain raw string early.
const std::string kTableName = R"x([{"type": "INSERT INTO", "text": ":TABNAME"}, {"type": "VALUES", "text": "(:CNO)"}])x";

// The SQLCA is copied to QYZSQLCA except after a CLOSE, so closing a cursor leaves the copy from
// the preceding statement in place. The empty string stands for a blank line.
const Lines kHead = {at(8, "QYZSQL-ERROR-ROUTINE SECTION."), "", at(12, "SET QYZRTS-SQL-USED TO TRUE"),
                     at(12, "IF QYZRTS-SQL-COMMAND NOT = \"CLOSE\""), at(14, "MOVE SQLCA TO QYZSQLCA"), at(12, "END-IF")};
// SQLCODE 0 clears the status; other values, a positive one such as 100 included, go to the
// services program. Its operands stand at 36, which is 14 plus the 22 columns of the CALL text.
// The period after the last END-IF ends the sentence before the exit paragraph.
Lines errorRequest(const std::string& services) {
    return {at(12, "IF SQLCODE = 0"),
            at(14, "MOVE 0 TO QYZRTS-SQLERR-STATUS"),
            at(12, "ELSE"),
            at(14, "MOVE QYZRTS-SQLERR TO QYZRTS-SQLERR-SVCS-NUM"),
            at(14, "CALL \"" + services + "\" USING QYZRTS-CONTROL-BLOCK"),
            at(36, "QYZRTS-SQLERR-REQUEST-BLOCK"),
            at(36, "SQLCA"),
            at(14, "IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE"),
            at(16, "GO TO QYZTERMINATE"),
            at(14, "END-IF"),
            at(12, "END-IF."),
            "",
            at(8, "QYZSQL-ERROR-ROUTINE-X."),
            at(12, "EXIT.")};
}
// ELSE IF opens a second IF inside the first, so two END-IF lines are needed; the inner one is set
// off in column 13. BY CONTENT also holds for the SQLCA after it, so the trace program gets a copy
// and cannot change the one that the routine tests next.
const Lines kTraceCalls = {at(12, "IF QYZRTS-SQLIOTRACE-ON"),
                           at(14, "CALL \"QYZSQLTR\" USING QYZRTS-CONTROL-BLOCK"),
                           at(36, "BY CONTENT \"SQLI\""),
                           at(36, "SQLCA"),
                           at(12, "ELSE IF QYZRTS-SQLERRTRACE-ON AND SQLCODE NOT = 0"),
                           at(14, "CALL \"QYZSQLTR\" USING QYZRTS-CONTROL-BLOCK"),
                           at(36, "BY CONTENT \"SQLE\""),
                           at(36, "SQLCA"),
                           at(13, "END-IF"),
                           at(12, "END-IF")};
}  // namespace

TEST(SqlRequestBlocks, TheCommunicationAreaAndTheRequestBlockCopybook) {
    const std::string row = process("P1", "INQUIRY", kSelect, true, R"(, "sqlOptions": {"hasSqlSingleRow": true})");
    EXPECT_EQ(written(row, &Task_GenAppl::genSqlRequestBlocks, "HXABATCH"),
              (Lines{at(12, "EXEC SQL"), at(14, "INCLUDE SQLCA"), at(12, "END-EXEC."), at(12, "COPY UXRSHSQI.")}));
    EXPECT_EQ(written(row, &Task_GenAppl::genSqlRequestBlocks, "RXMDS").back(), at(12, "COPY JXVSHSQI."));
    // With this option the copybook UXRRHSQL takes the place of the three EXEC SQL lines, and the
    // request-block copybook still follows.
    EXPECT_EQ(written(row, &Task_GenAppl::genSqlRequestBlocks, "HXABATCH", R"(, "useAnsiSql": 1)"),
              (Lines{at(12, "COPY UXRRHSQL."), at(12, "COPY UXRSHSQI.")}));
    // An SQLEXEC process counts with its statement.
    EXPECT_EQ(written(process("P1", "SQLEXEC", kStatement, false), &Task_GenAppl::genSqlRequestBlocks, "HXABATCH").size(), 4u);
}

TEST(SqlResetPrepSwitch, OnlyForAProgramThatPrepares) {
    // A table name in a host variable makes the ADD a statement to be prepared. MOVE ALL "Y" fills
    // the whole switch group whatever its length, so the section does not depend on the number of
    // statements.
    EXPECT_EQ(written(process("P1", "ADD", kTableName), &Task_GenAppl::genSqlResetPrepSwitch, "HXABATCH"),
              (Lines{at(8, "QYZPRP-RESET-ALL-PREPARES SECTION."), at(12, "MOVE ALL \"Y\" TO QYZPRP-PREP-NEED-SWITCHES"),
                     at(12, "SET QYZPRP-PREP-NOT-DESTROYED TO TRUE."), at(8, "QYZPRP-RESET-ALL-PREPARES-X."),
                     at(12, "EXIT.")}));
    EXPECT_EQ(written(process("P1", "SQLEXEC", kStatement, false), &Task_GenAppl::genSqlResetPrepSwitch, "HXABATCH"),
              Lines{});
}

TEST(SqlErrorRoutine, KeepsTheSqlcaTracesAndHandsErrorsToTheServices) {
    struct Case {
        const char* label;
        std::string target;
        std::string control;
        Lines trace;
        std::string services;
    };
    // HXATXMR writes both trace calls though the error trace alone is on, and leaves the choice to
    // the switches at run time. DKWTXMR performs paragraphs instead, and with the error trace
    // alone it writes a single IF with one END-IF.
    const Case cases[] = {
        {"no trace", "HXABATCH", "", {}, "UXRRSVCS"},
        {"the error trace alone still writes both calls", "HXATXMR", R"(, "traceSqlErr": true)", kTraceCalls, "UXRRSVCS"},
        {"DKWTXMR with the I/O trace", "DKWTXMR", R"(, "traceSqlIo": true)",
         {at(12, "IF QYZRTS-SQLIOTRACE-ON"), at(14, "PERFORM SQLTRACE-SQLIO"),
          at(12, "ELSE IF QYZRTS-SQLERRTRACE-ON AND SQLCODE NOT = 0"), at(14, "PERFORM SQLTRACE-SQLERR"), at(13, "END-IF"),
          at(12, "END-IF")},
         "UXRRSVCS"},
        {"DKWTXMR with the error trace", "DKWTXMR", R"(, "traceSqlErr": true)",
         {at(12, "IF QYZRTS-SQLERRTRACE-ON AND SQLCODE NOT = 0"), at(14, "PERFORM SQLTRACE-SQLERR"), at(12, "END-IF")},
         "UXRRSVCS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = written(process("P1", "SQLEXEC", kStatement, false), &Task_GenAppl::genSqlErrorRoutine, c.target, c.control);
        // The trace stands between the saving of the SQLCA and the request, so it comes before the
        // jump to QYZTERMINATE that can follow an error.
        EXPECT_EQ(lines, kHead + c.trace + errorRequest(c.services));
        // An SQLEXEC process without clauses gets no section and the program no request blocks:
        // nothing performs the routine, and the SQLCA it reads is not declared.
        EXPECT_EQ(written(process("P1", "SQLEXEC", "[]", false), &Task_GenAppl::genSqlErrorRoutine, c.target, c.control),
                  Lines{});
    }
}
