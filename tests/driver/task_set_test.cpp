/*
 * Checks what a Control request leaves behind in the shared taskSet and in the symbolic
 * parameters. Most tests build a request record, set single fields on it and pass it to control(),
 * which first installs a template manager without build parts and then runs the request in the
 * test's own context. Results are read from taskSet, SymParm or the captured messages. The last
 * test instead hands a chain of requests to acceptTasks.
 */
#include "services/task_set.h"

#include <gtest/gtest.h>

#include "driver/run_entry.h"
#include "driver/symparm.h"
#include "platform/system.h"
#include "services/condition.h"
#include "services/message_text.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/task_run.h"

namespace {
// A Control task's options taken inside a run of our own.
class ControlOptions : public ::testing::Test {
protected:
    // The fixed clock is platform state that outlasts a test, so it is cleared after each one,
    // whether or not that test set it.
    void TearDown() override { platform::setFixedDateTime(nullptr); }
    // The run writes no build parts (its output folder is a name, not a folder of the test).
    void control(std::uint32_t record) {
        TemplateMgr::tm.reset(std::make_unique<NoBuildParts>());
        run_.control(builder_, record, messages_);
    }
    RunContext run_;
    RunBuilder builder_;
    MessageCapture messages_;
};
}  // namespace

TEST_F(ControlOptions, TakesTextsClockAndTraceOptions) {
    // The last four fields, 7, 8, 9 and 10, become the time text 07080910, two digits each.
    platform::DateTime moment{1998, 2, 1, 7, 8, 9, 10};
    platform::setFixedDateTime(&moment);
    std::uint32_t record = builder_.addControl("out", "PAYROLL");
    builder_.set(record, "currencySign", "DM");
    builder_.set(record, "traceSqlErr", 1);
    builder_.set(record, "traceStmt", 1);
    builder_.set(record, "commentLvl", 0x102);  // only the low byte counts
    control(record);
    EXPECT_EQ(taskSet.genClockDate, "19980201");
    EXPECT_EQ(taskSet.genClockTime, "07080910");
    EXPECT_EQ(taskSet.currencySign, "M");
    // Both trace switches end up packed in this one number.
    EXPECT_EQ(taskSet.qyzTrace, 5u);
    EXPECT_EQ(taskSet.commentLvl, 2);
    EXPECT_EQ(taskSet.genOut, "out");
    EXPECT_EQ(taskSet.mbrName, "PAYROLL");
    EXPECT_EQ(taskSet.qdbLogID, "");
    EXPECT_EQ(taskSet.msgFileName, "ZQNMSENU31");
    EXPECT_EQ(taskSet.commentFileName, "ZQNCMENU31");
    EXPECT_EQ(messageModuleName(), "ZQNMSENU31");
}

TEST_F(ControlOptions, UnknownLanguageFallsBackToTheDefaultMessageModule) {
    std::uint32_t record = builder_.addControl("out", "RUN");
    builder_.set(record, "language", "XYZ");
    builder_.set(record, "currencySign", "DMK");
    control(record);
    // Only the message file falls back; the comment file name is still built from the language
    // given, XYZ.
    EXPECT_EQ(taskSet.msgFileName, "ZQNMSE31");
    EXPECT_EQ(taskSet.commentFileName, "ZQNCMXYZ31");
    EXPECT_EQ(taskSet.currencySign, "DMK");
}

TEST_F(ControlOptions, LaterParameterWinsAndCobolRxmIsCached) {
    // X and x are one name once upper-cased, so the later value, 2, is the one found.
    control(builder_.addControl("out", "RUN", {{"QYZENV", "HXABATCH"}, {"X", "1"}, {"x", "2"}, {"COBOLRXM", "opm"}}));
    EXPECT_EQ(SymParm::getValue("X"), "2");
    EXPECT_TRUE(taskSet.hasCobolRxmOPM());  // values of the Control record are upper-cased
    // The answer is already settled by now, so changing the parameter to OPMX does not alter it.
    SymParm::set("COBOLRXM", "OPMX");
    EXPECT_TRUE(taskSet.hasCobolRxmOPM());
}

TEST_F(ControlOptions, NlsNamesGetTheTargetLetter) {
    std::uint32_t record = builder_.addControl("out", "RUN");
    builder_.set(record, "targSys", 5);  // DKWTXMR
    builder_.set(record, "isNLSEnabled", 1);
    control(record);
    struct Case { const char* name; const char* expected; };
    // The fourth letter decides: Y becomes C for this target, while UXRXTRAN, which has X there,
    // stays as it is.
    for (const Case& c : {Case{"UXRYTRAN", "UXRCTRAN"}, Case{"WKMYX", "WKMCX"}, Case{"UXRXTRAN", "UXRXTRAN"}}) {
        AString name(c.name);
        taskSet.changeNLSEnabled(name);
        EXPECT_EQ(name, c.expected);
    }
    taskSet.isNLSEnabled = false;
    AString name("UXRYTRAN");
    taskSet.changeNLSEnabled(name);
    EXPECT_EQ(name, "UXRYTRAN");
}

TEST_F(ControlOptions, MidrangeTargetKeepsTheCaseOfSetValues) {
    std::uint32_t record = builder_.addControl("out", "RUN");
    builder_.set(record, "targSys", 11);  // RXMDS
    control(record);
    // Only the name is folded here, so NAME finds it; the value keeps its lower-case letters.
    SymParm::set("name", "Mixed");
    EXPECT_EQ(SymParm::getValue("NAME"), "Mixed");
}

TEST_F(ControlOptions, MissingReservedWordFileIsSevere) {
    std::uint32_t record = builder_.addControl("out", "RUN");
    builder_.set(record, "reservedWordsFileName", "NO-SUCH-WORDS.WRD");
    EXPECT_THROW(control(record), CndSevereError);
    auto lines = messages_.lines();
    // Two messages come out before the exception, and the second names the file.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("NO-SUCH-WORDS.WRD"), std::string::npos);
}

TEST_F(ControlOptions, AcceptedTaskTypesAreRemembered) {
    builder_.addControl("out", "RUN");
    builder_.addGen(5, "TABLE1");
    run_.useImage(builder_);
    std::uint32_t first = builder_.firstRequest();
    // Type 1 is the Control request and type 5 the generation request, so two tasks are counted
    // and type 3 stays unset.
    taskSet.acceptTasks(first);
    EXPECT_TRUE(taskSet.hasTaskType(1));
    EXPECT_TRUE(taskSet.hasTaskType(5));
    EXPECT_FALSE(taskSet.hasTaskType(3));
    EXPECT_EQ(taskSet.tasks.count, 2);
}
