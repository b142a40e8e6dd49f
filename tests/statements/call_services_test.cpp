// The CALLs of the simple run-time services: commit, rollback, timer wait, queue purge, check
// digits and chart by target, the services of the system's own run-time programs, and the
// arguments they cannot do without. Each case generates the application PAYROLL (or a run-time
// program) whose main process PAYPROC holds the CALL and reads its program.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/appprogram/appl_writer_run.h"
#include "tests/statements/call_run.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"

namespace {
using namespace call_run;

// One set of items serves every service: PAYTEN as seconds, queue name or digit string, PAYTWENTY
// as the second argument, and PAYTHREE as the field that receives the check digit's return code.
const std::string kTen = item("PAYREC", "PAYTEN");
const std::string kTwenty = item("PAYREC", "PAYTWENTY");
const std::string kThree = item("PAYREC", "PAYTHREE");

const Lines kNaming = {verb("MOVE \"PAYPROC\" TO QYZRTS-PRC-NAME"), verb("MOVE 1 TO QYZRTS-PRC-NUM")};
const Lines kTerminateTest = {verb("IF QYZRTS-TERMINATE"), clause("GO TO QYZTERMINATE"), verb("END-IF")};
// Adds the terminate test to every call, so a case lists just its operands. They stand at column
// 34, under the first operand of the CALL.
Lines servicesCall(const std::vector<std::string>& operands) {
    Lines lines = {verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK")};
    for (const std::string& operand : operands) lines.push_back(at(34, operand));
    return lines + kTerminateTest;
}

// GoogleTest builds a new fixture for each test, so the cases within one test share a single run,
// while a setting made on it in one test does not carry over to the other.
class CallServices : public ::testing::Test {
protected:
    // Returns the program without the checks of checkedProgram(), so these programs are not
    // compiled; the test has to look for unexplained names itself.
    Lines program(const Program& p) { return run_.programLines(membersOf(p), optionsOf(p)); }
    static Program onTarget(const std::string& target, const std::string& statements) {
        const bool monitor = target == "HXATXMR" || target == "DKWTXMR" || target == "HXBTXMR";
        return {.target = target, .appType = monitor ? "MAIN" : "MAINBATCH", .statements = statements};
    }
    ApplWriterRun run_;
};
}  // namespace

TEST_F(CallServices, EachServiceByTarget) {
    struct Case {
        const char* label;
        std::string target;
        std::string statement;
        Lines block;  // empty: the service writes nothing
    };
    // The name called as a program, dynamically by the default link off the monitors.
    const auto programCall = [](const std::string& name) {
        // The two lines that show a name was not taken as a service: it is moved to QYZPROGM and
        // marked as a dynamic call.
        return Lines{verb("MOVE \"" + name + "\" TO QYZPROGM"), verb("SET QYZRTS-DYNAMIC-CALL TO TRUE")};
    };
    // The place of each move is part of what is tested. Commit clears QYZRT8 before the service
    // number and rollback after it, while purge does not clear it even with REPLY. The check digit
    // sets its own number and the length before the naming lines, and fetches the result after the
    // terminate test. QYZPROGM receives the name as the statement spells it, QYZCOMIT or COMMIT.
    const Case cases[] = {
        {"commit", "HXABATCH", call("QYZCOMIT"),
         kNaming + Lines{verb("MOVE \"QYZCOMIT\" TO QYZPROGM"), verb("MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM")} +
             servicesCall({"QYZRTS-REQUEST-BLOCK"})},
        {"commit with REPLY: the return code cleared before the service number", "HXATXMR",
         call("COMMIT", {}, {quoted("REPLY")}),
         kNaming + Lines{verb("MOVE \"COMMIT\" TO QYZPROGM"), verb("MOVE ZEROS TO QYZRT8"),
                         verb("MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM")} +
             servicesCall({"QYZRTS-REQUEST-BLOCK"}) },
        {"QYZCOMIT on QDBVS writes nothing", "QDBVS", call("QYZCOMIT"), {}},
        {"COMMIT on JRW calls a program", "JRW", call("COMMIT"), programCall("COMMIT")},
        {"rollback with REPLY: the return code cleared after the service number", "HXBBATCH",
         call("RESET", {}, {quoted("REPLY")}),
         kNaming + Lines{verb("MOVE \"RESET\" TO QYZPROGM"), verb("MOVE QYZRTS-ROLLBACK TO QYZRTS-SVCS-NUM"),
                         verb("MOVE ZEROS TO QYZRT8")} +
             servicesCall({"QYZRTS-REQUEST-BLOCK"}) },
        {"RESET on QDBBMP calls a program", "QDBBMP", call("RESET"), programCall("RESET")},
        {"wait with REPLY", "HXABATCH", call("QYZWAIT", {kTen}, {quoted("REPLY")}),
         kNaming + Lines{verb("MOVE ZEROS TO QYZRT8"), verb("MOVE PAYTEN OF PAYREC TO QYZWORK-TIMER-SECONDS"),
                         verb("MOVE QYZRTS-SET-TIMER TO QYZRTS-SVCS-NUM")} +
             servicesCall({"QYZRTS-REQUEST-BLOCK", "QYZWORK-TIMER-SECONDS"}) },
        {"wait on QDBVS writes nothing", "QDBVS", call("QYZWAIT", {kTen}), {}},
        {"purge on a monitor: no return code even with REPLY", "DKWTXMR", call("QYZPURGE", {kTen}, {quoted("REPLY")}),
         kNaming + Lines{verb("MOVE PAYTEN OF PAYREC TO QYZCHRWK8"), verb("MOVE QYZRTS-DELETEQ TO QYZRTS-SVCS-NUM")} +
             servicesCall({"QYZRTS-REQUEST-BLOCK", "QYZCHRWK8"}) },
        {"purge off the monitors writes nothing", "HXABATCH", call("QYZPURGE", {kTen}), {}},
        {"check digit", "HXABATCH", call("QYZG11", {kTen, kTwenty, kThree}),
         Lines{verb("MOVE QYZRTS-GENERATE-11 TO QYZRTS-MOD-SVCS-NUM"),
               verb("MOVE PAYTWENTY OF PAYREC TO QYZRTS-MOD-DIG-STR-LEN")} +
             kNaming + servicesCall({"QYZRTS-MOD-REQUEST-BLOCK", "PAYTEN OF PAYREC"}) +
             Lines{verb("MOVE QYZRTS-MOD-RC TO PAYTHREE OF PAYREC")} },
        {"chart", "HXATXMR", call("QYCHART", {kTen, kTwenty}),
         kNaming + Lines{verb("MOVE QYZRTS-INVOKE-KVRT TO QYZRTS-SVCS-NUM")} +
             servicesCall({"QYZRTS-REQUEST-BLOCK", "PAYTEN OF PAYREC", "PAYTWENTY OF PAYREC"}) },
        {"chart without arguments", "ZVDTL", call("QYCHART"),
         kNaming + Lines{verb("MOVE QYZRTS-INVOKE-KVRT TO QYZRTS-SVCS-NUM")} + servicesCall({"QYZRTS-REQUEST-BLOCK"}) },
        {"chart off its targets calls a program", "HXABATCH", call("QYCHART"), programCall("QYCHART")},
        {"a run-time program's service in another application calls a program", "HXABATCH",
         call("UXRRSMVE", {kTen}), programCall("UXRRSMVE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = program(onTarget(c.target, c.statement));
        // An empty block cannot prove that something is missing, so the absence is shown by the
        // statement number's move, a line that the services expected to write something carry.
        if (c.block.empty())
            EXPECT_FALSE(containsBlock(lines, {verb("MOVE 1 TO QYZRTS-PRC-NUM")}));
        else
            EXPECT_TRUE(containsBlock(lines, c.block));
        // Runs for the silent services too, so a program with nothing written for its CALL still
        // has to pass.
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
}

TEST_F(CallServices, AServiceWithoutTheArgumentItNeedsEndsTheRun) {
    struct Case {
        std::string statement;
        std::string text;
    };
    // The number in the text is the position of the argument that is lacking: QYZWAIT is given
    // none and misses its first, QYZG11 is given two and misses its third.
    const Case cases[] = {{call("QYZWAIT"), "Missing CALL QYZWAIT parameter 1"},
                          {call("QYZG11", {kTen, kTwenty}), "Missing CALL QYZCnn parameter 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Program p = onTarget("HXABATCH", c.statement);
        run_.taskRun().skipReaderChecks();  // the reader refuses the call first
        // Here the refusal comes back as message text and not as an exception, because the run
        // gets as far as the writer. Both the message identifier and the wording are looked for,
        // so another severe message would not satisfy the test.
        const std::string messages = run_.severeMessages(membersOf(p), [](Task_GenAppl&) {}, optionsOf(p));
        EXPECT_NE(messages.find("ZQNPGCAL"), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.text), std::string::npos) << messages;
    }
}
