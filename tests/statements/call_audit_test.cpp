// The CALL of AUDIT and the audit message area it moves its record into: the LOG path on the
// hierarchical manager's targets and the batch host, the JOURNAL path on the host monitors with
// and without REPLY, a program CALL elsewhere, and the area's layout by target.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/appprogram/appl_writer_run.h"
#include "tests/statements/call_run.h"
#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace {
using namespace call_run;

// Names the process and its number 1 for the run-time services. These lines open the expected
// block on the LOG and JOURNAL paths; the block expected for the program CALL on JRW does not list
// them.
const Lines kNaming = {verb("MOVE \"PAYPROC\" TO QYZRTS-PRC-NAME"), verb("MOVE 1 TO QYZRTS-PRC-NUM")};
const std::string kRecord = quoted("BIGREC");

// The run-time error request at `column` with its operands under the control block.
Lines errorRequest(unsigned column, unsigned operandColumn, const std::vector<std::string>& operands) {
    Lines lines = {at(column, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(operandColumn, "QYZRTS-ERROR-REQUEST-BLOCK")};
    for (const std::string& operand : operands) lines.push_back(at(operandColumn, operand));
    return lines + Lines{at(column, "IF QYZRTS-TERMINATE"), at(column + 2, "GO TO QYZTERMINATE"), at(column, "END-IF")};
}

// A length is accepted from 28, the size of the header, to 32765. The COMPUTE adds the two bytes
// of the length prefix, so the largest becomes 32767, the most a signed halfword holds. It must
// come before the MOVE ZERO, which clears the length it reads. The log call is made only in the
// ELSE branch, and a status other than spaces leads to a second error request.
const Lines kLogChecks = Lines{verb("MOVE BIGREC TO QYZAUDIT-GEX-MESSAGE"), verb("IF QYZAUDIT-GEX-LENGTH < 28"),
                               clause("OR QYZAUDIT-GEX-LENGTH > 32765"), clause("OR QYZAUDIT-GEX-SOURCE < X\"A0\""),
                               clause("MOVE 255 TO QYZRTS-ERROR-NUM")} +
                         errorRequest(14, 36, {"QYZAUDIT-GEX-SOURCE", "QYZAUDIT-GEX-LENGTH"}) +
                         Lines{verb("ELSE"), clause("COMPUTE QYZAUDIT-QDB-LENGTH = QYZAUDIT-GEX-LENGTH + 2"),
                               clause("MOVE ZERO TO QYZAUDIT-GEX-LENGTH"), clause("MOVE QYZLTERM TO QYZAUDIT-GEX-TERMID"),
                               clause("CALL \"CBLTHDB\" USING QYZHDB-LOG"), at(35, "QYZPCB-IO-0"), at(35, "QYZAUDIT-MESSAGE"),
                               clause("IF QYZPCB-STC-0 NOT = SPACES"), at(16, "MOVE 121 TO QYZRTS-ERROR-NUM")} +
                         errorRequest(16, 32, {"CONTENT QYZPCB-IO-0"}) + Lines{clause("END-IF"), verb("END-IF")};

// Shared by both JOURNAL variants. The two bytes from QYZAUDIT-GEX-SOURCE and
// QYZAUDIT-GEX-RSRVD1-1 are saved first, since the MOVE LOW-VALUES then overwrites the second. The
// list must be defined above the two that add it in: constants of this file are initialized from
// top to bottom, and they would otherwise copy it before it is constructed.
const Lines kJournalWrite = {
    clause("MOVE QYZAUDIT-GEX-SOURCE TO QYZAUDIT-SOURCE-PADDED-1"),
    clause("MOVE QYZAUDIT-GEX-RSRVD1-1 TO QYZAUDIT-SOURCE-PADDED-2"),
    clause("MOVE LOW-VALUES TO QYZAUDIT-GEX-RSRVD1-1"),
    at(33, "QYZAUDIT-GEX-RSRVD1-2-5"),
    at(33, "QYZAUDIT-GEX-RSRVD2"),
    clause("MOVE EIBTRMID TO QYZAUDIT-GEX-TERMID"),
    clause("EXEC TXMR JOURNAL"),
    at(16, "FROM(QYZAUDIT-GEX-MESSAGE)"),
    at(16, "LENGTH(QYZAUDIT-GEX-LENGTH)"),
    at(16, "JFILEID(QYZAUDIT-JID)"),
    at(16, "JTYPEID(QYZAUDIT-SOURCE-PADDED)"),
    at(16, "STARTIO"),
    at(16, "WAIT"),
    clause("END-EXEC"),
};

// Without REPLY the journal is number 1, and one IF covers length, journal number and source.
// Whichever fails, the same error 254 is requested with all three values as operands. A failure of
// the write itself gives error 218.
const Lines kJournalWithoutReply =
    Lines{verb("MOVE 1 TO QYZAUDIT-JID"), verb("IF QYZAUDIT-GEX-LENGTH < 28"),
          clause("OR QYZAUDIT-GEX-LENGTH > LENGTH OF QYZAUDIT-DATA + 28"), clause("OR QYZAUDIT-JID < 1 OR QYZAUDIT-JID > 99"),
          clause("OR QYZAUDIT-GEX-SOURCE < X\"A0\""), clause("MOVE 254 TO QYZRTS-ERROR-NUM")} +
    errorRequest(14, 36, {"QYZAUDIT-JID", "QYZAUDIT-GEX-SOURCE", "QYZAUDIT-GEX-LENGTH"}) + Lines{verb("ELSE")} + kJournalWrite +
    Lines{clause("IF EIBRESP NOT = KQFRESP(NORMAL)"), at(16, "MOVE 218 TO QYZRTS-ERROR-NUM")} +
    errorRequest(16, 38, {"QYZAUDIT-JID", "QYZAUDIT-SOURCE-PADDED"}) + Lines{clause("END-IF"), verb("END-IF")};

// With REPLY nothing is requested at run time; the outcome is left in QYZRT8. It starts as zeros,
// the nested checks set a code, and the write happens only if it is still zeros. A length of 20
// gives "00000201" and skips the journal. After a write, IOERR gives 803, NOTOPEN or JIDERR 204,
// and other failures 201.
const Lines kJournalWithReply =
    Lines{verb("MOVE BIGREC TO QYZAUDIT-GEX-MESSAGE"), verb("MOVE ZEROS TO QYZRT8"), verb("MOVE PAYTEN OF PAYREC TO QYZAUDIT-JID"),
          verb("IF QYZAUDIT-GEX-LENGTH < 28"), clause("OR QYZAUDIT-GEX-LENGTH > LENGTH OF QYZAUDIT-DATA + 28"),
          clause("MOVE \"00000201\" TO QYZRT8"), verb("ELSE"), clause("IF QYZAUDIT-JID < 1 OR QYZAUDIT-JID > 99"),
          at(16, "MOVE \"00000204\" TO QYZRT8"), clause("ELSE"), at(16, "IF QYZAUDIT-GEX-SOURCE < X\"A0\""),
          at(18, "MOVE \"00000202\" TO QYZRT8"), at(16, "END-IF"), clause("END-IF"), verb("END-IF"), verb("IF QYZRT8 = ZEROS")} +
    kJournalWrite +
    Lines{clause("IF EIBRESP NOT = KQFRESP(NORMAL)"), at(16, "IF EIBRESP = KQFRESP(IOERR)"), at(18, "MOVE \"00000803\" TO QYZRT8"),
          at(16, "ELSE"), at(18, "IF EIBRESP = KQFRESP(NOTOPEN)"), at(20, "OR EIBRESP = KQFRESP(JIDERR)"),
          at(20, "MOVE \"00000204\" TO QYZRT8"), at(18, "ELSE"), at(20, "MOVE \"00000201\" TO QYZRT8"), at(18, "END-IF"),
          at(16, "END-IF"), clause("END-IF"), verb("END-IF")};

// Generates a whole program around one CALL of AUDIT for a chosen target. The tests then look for
// a block of lines in it, since the rest of the program is not their concern.
class CallAudit : public ::testing::Test {
protected:
    // On the batch host the LOG call needs the application's PSB.
    static Program onTarget(const std::string& target, const std::string& statements) {
        // The three monitors get an application of type MAIN; the other targets, JRW among them,
        // get MAINBATCH.
        const bool monitor = target == "HXATXMR" || target == "DKWTXMR" || target == "HXBTXMR";
        const bool batchHost = target == "HXABATCH";
        // The PSB needs two entries that belong together: the application names PAYPSB and the
        // member list defines it. Both fragments begin with a comma because they continue JSON
        // that has already been started.
        return {.target = target, .appType = monitor ? "MAIN" : "MAINBATCH", .statements = statements,
                .application = batchHost ? R"(, "psbName": "PAYPSB")" : "",
                .members = batchHost ? R"(, {"psb": {"name": "PAYPSB", "entries": [{"pcbType": "DB"}]}})" : ""};
    }
    // The program, checked whole, and by the compiler where the target is a batch one.
    Lines program(const Program& p) { return checkedProgram(run_, p); }
    ApplWriterRun run_;
};
}  // namespace

// One case for each path. QDBVS and HXABATCH share the same checks, but QDBVS first sets the
// address of the message area. The record and its MOVE are listed apart for HXATXMR, as
// kJournalWithoutReply begins after that MOVE.
TEST_F(CallAudit, TheRecordGoesToTheJournalOfTheTarget) {
    struct Case {
        const char* label;
        std::string target;
        std::string statement;
        Lines block;
    };
    const Case cases[] = {
        {"the LOG call in the message area on QDBVS", "QDBVS", call("AUDIT", {kRecord}),
         kNaming + Lines{verb("SET ADDRESS OF QYZAUDIT-MESSAGE TO QYZRTS-MS-IO-PTR")} + kLogChecks},
        {"the LOG call in working storage on HXABATCH", "HXABATCH", call("AUDIT", {kRecord}), kNaming + kLogChecks},
        {"the journal 1 and a run-time error on HXATXMR", "HXATXMR", call("AUDIT", {kRecord}),
         kNaming + Lines{verb("MOVE BIGREC TO QYZAUDIT-GEX-MESSAGE")} + kJournalWithoutReply},
        {"the journal named and the return code with REPLY on HXBTXMR", "HXBTXMR",
         call("AUDIT", {kRecord, item("PAYREC", "PAYTEN")}, {quoted("REPLY")}), kNaming + kJournalWithReply},
        {"a program CALL on JRW", "JRW", call("AUDIT", {kRecord}),
         Lines{verb("MOVE \"AUDIT\" TO QYZPROGM"), verb("SET QYZRTS-DYNAMIC-CALL TO TRUE")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = program(onTarget(c.target, c.statement));
        EXPECT_TRUE(containsBlock(lines, c.block));
        // REPLY asks for no run-time error.
        EXPECT_EQ(containsBlock(lines, {clause("MOVE 254 TO QYZRTS-ERROR-NUM")}), c.target == "HXATXMR");
    }
}

// Compares the layout of the area for each kind of target. The header fields add up to 2 + 1 + 1 +
// 4 + 8 + 12 = 28 bytes, the same 28 that the generated length checks use, so a change to a header
// field affects those checks too.
TEST_F(CallAudit, TheAuditAreaFollowsTheJournalPath) {
    const auto header = [](const std::string& comp) {
        return Lines{at(12, "05  QYZAUDIT-GEX-MESSAGE."), at(14, "10  QYZAUDIT-HEADER.")} +
               pic(16, "15  QYZAUDIT-GEX-LENGTH  ", "PIC S9(4) " + comp + ".") + pic(16, "15  QYZAUDIT-GEX-SOURCE     ", "PIC X.") +
               pic(16, "15  QYZAUDIT-GEX-RSRVD1-1   ", "PIC X.") + pic(16, "15  QYZAUDIT-GEX-RSRVD1-2-5 ", "PIC X(4).") +
               pic(16, "15  QYZAUDIT-GEX-TERMID     ", "PIC X(8).") + pic(16, "15  QYZAUDIT-GEX-RSRVD2     ", "PIC X(12).");
    };
    const Lines start = {at(8, "01  QYZAUDIT-MESSAGE.")};
    // Two bytes ahead of the message, present on the LOG targets only; this is the field that the
    // LOG path fills with the message length plus 2.
    const Lines prefix = pic(12, "05  QYZAUDIT-QDB-LENGTH     ", "PIC S9(4) COMP.");
    struct Case {
        std::string target;
        Lines area;
    };
    // For QDBBMP the data of 32737 bytes and the header of 28 make 32765, the upper limit of the
    // LOG check. On HXBTXMR 100 bytes of data let the journal check accept lengths up to 128.
    const Case cases[] = {
        // The message area of the hierarchical manager: as long as a message can be.
        {"QDBBMP", start + prefix + header("COMP") + pic(14, "10  QYZAUDIT-DATA  ", "PIC X(32737).")},
        // The batch host's record carries its two-byte length.
        {"HXABATCH", start + prefix + header("COMP") + pic(14, "10  QYZAUDIT-DATA  ", "PIC X(102).")},
        // The monitors' record has no length prefix, and the journal's type and number after it.
        {"HXBTXMR", start + header("COMP") + pic(14, "10  QYZAUDIT-DATA  ", "PIC X(100).") +
                        Lines{at(12, "05  QYZAUDIT-SOURCE-PADDED.")} + pic(14, "10  QYZAUDIT-SOURCE-PADDED-1 ", "PIC X.") +
                        pic(14, "10  QYZAUDIT-SOURCE-PADDED-2 ", "PIC X.") + pic(12, "05  QYZAUDIT-JID     ", "PIC S9(4) COMP.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The options are taken from a program without statements, as the choice of target is what
        // matters for them; the CALL goes into the members.
        const Lines lines = run_.programLines(membersOf(onTarget(c.target, call("AUDIT", {kRecord}))), optionsOf(onTarget(c.target, "")));
        EXPECT_TRUE(containsBlock(lines, c.area));
    }
    // Without a CALL of AUDIT there is no area.
    const Lines none = run_.programLines(membersOf(onTarget("HXATXMR", "")), optionsOf(onTarget("HXATXMR", "")));
    // The search is for the exact 01 line that opens the area, on a monitor target that would have
    // it if AUDIT were called.
    EXPECT_EQ(std::find(none.begin(), none.end(), at(8, "01  QYZAUDIT-MESSAGE.")), none.end());
}
