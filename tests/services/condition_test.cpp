/*
 * Checks how a condition becomes a message line, a return code and an exception. A number picks a
 * text from the current message module, the inserts fill its places, and the line goes out with a
 * leading 0 and CR LF. An informational condition then returns, while a severe one throws
 * CndSevereError. The module name stays in force until it is set again, so the fixture sets it
 * before a test and clears it after.
 */
#include "services/condition.h"

#include <gtest/gtest.h>

#include "messages/message_module.h"
#include "services/message_text.h"
#include "services/module.h"
#include "tests/support/message_capture.h"
#include "tests/support/resource_dir.h"
#include "tests/support/test_paths.h"

namespace {
Module testModule("ZQNTSCND", "T1");

class Conditions : public ::testing::Test {
protected:
    void SetUp() override { setMessageModuleName("ZQNTEST"); }
    void TearDown() override { setMessageModuleName(""); }
    ResourceDir dir_{ResourceDir::fixtures()};
    MessageCapture messages_;
};
}  // namespace

TEST_F(Conditions, MessageLineIsZeroTextAndCrLf) {
    report(testModule, 1, 7, kSevInfo, {"PAY01"});
    EXPECT_EQ(messages_.raw(), "0M7 mapping program PAY01\r\n");
}

// Shift-out and shift-in are taken out as single bytes wherever they stand, even a lone one inside
// an insert; the double-byte character between them keeps its two bytes.
TEST_F(Conditions, ShiftBytesAreRemovedFromTheWholeLine) {
    Condition condition(testModule, 1, 20, kSevInfo);
    condition.insert("\x0E\x82\x61\x0F").insert("x\x0Fy").insert("z");
    condition.trap();
    EXPECT_EQ(messages_.raw(), "0M20 \x82\x61 xy z\r\n");
    // The condition's own inserts are unchanged.
    EXPECT_EQ(static_cast<StringNode*>(condition.inserts().first)->value, "\x0E\x82\x61\x0F");
    // Here the shift bytes come from the module's own text, not from an insert.
    report(testModule, 1, 16, kSevInfo, {});
    EXPECT_EQ(messages_.lines().back(), "0with a shiftout andin");
}

TEST_F(Conditions, FallbackTextWhenTheModuleIsMissing) {
    setMessageModuleName("NOSUCHMODULE");
    report(testModule, 1, 7, kSevInfo, {"PAY01"});
    report(testModule, 1, 20, kSevInfo, {"A", "B"});
    report(testModule, 1, 5, kSevInfo, {});
    EXPECT_EQ(messages_.raw(),
              "0WNQ.CG.000.e 7, PAY01\r\n"
              "0WNQ.CG.000.e 20, A B\r\n"
              "0WNQ.CG.000.e 5,\r\n");
}

TEST_F(Conditions, TrailingLineEndsAreCut) {
    EXPECT_EQ(GetMessageText(12, nullptr), "M12 ends with CR LF");
    EXPECT_EQ(GetMessageText(13, nullptr), "M13 ends with line ends");
    EXPECT_EQ(GetMessageText(14, nullptr), "");
    EXPECT_EQ(GetMessageText(15, nullptr), "line\r\nbreak inside");
    // The null pointer ends the inserts, so "c" is not taken; the third place stays empty and the
    // blank before it remains.
    EXPECT_EQ(GetMessageText(20, "a", "b", nullptr, "c"), "M20 a b ");
    // The module has no text 99, which gives the same fallback as a missing module.
    EXPECT_EQ(GetMessageText(99, "a", "b", nullptr), "WNQ.CG.000.e 99, a b");
}

// The severe condition raises the code to 12, and the informational one after it does not bring it
// back to 0.
TEST_F(Conditions, ReturnCodeKeepsTheHighestSeverity) {
    EXPECT_EQ(Condition::returnCode, 0);
    report(testModule, 1, 7, kSevInfo, {"A"});
    EXPECT_EQ(Condition::returnCode, 0);
    EXPECT_THROW(reportSevere(testModule, 1, 62, {"ZQNTSCND", "boom"}), CndSevereError);
    EXPECT_EQ(Condition::returnCode, 12);
    report(testModule, 1, 7, kSevInfo, {"A"});
    EXPECT_EQ(Condition::returnCode, 12);
}

TEST_F(Conditions, InternalErrorsAndFailedChecksAreSevere) {
    // With no module to be found, the lines show just the number and the inserts: 62 with module
    // name and text, 3 with module name, line and the failed expression.
    setMessageModuleName("NOSUCHMODULE");
    EXPECT_THROW(internalError(testModule, 1, "Undefined task type received"), CndSevereError);
    EXPECT_THROW(assertionFailed(testModule, 1, 1061, "pAppl!=NULL"), CndSevereError);
    auto lines = messages_.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "0WNQ.CG.000.e 62, ZQNTSCND Undefined task type received");
    EXPECT_EQ(lines[1], "0WNQ.CG.000.e 3, ZQNTSCND line 1061: \"pAppl!=NULL\"");
}

TEST(MessageCatalogue, EveryRaisedNumberHasAText) {
    // The shipped catalogue holds a text for every message the generator raises.
    ResourceDir dir(std::string(ZQN_TEST_FIXTURES) + "/../../resources");
    setMessageModuleName("ZQNMSE31");
    const int numbers[] = {2,  3,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                           56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 72, 73, 74, 80, 92, 93, 94};
    for (int n : numbers) {
        AString text = GetMessageText(static_cast<unsigned long>(n), "i1", "i2", "i3", "i4", "i5", nullptr);
        // Positions in an AString count from 1 and 0 means not found: the text is not the
        // fallback, and no percent sign is left once five inserts are given.
        EXPECT_EQ(text.indexOf("WNQ.CG.000.e"), 0u) << n;
        EXPECT_EQ(text.indexOf("%"), 0u) << n;
    }
    setMessageModuleName("");
}

TEST(MessageCatalogue, LongInsertsKeepTheirTextAndTheRestOfTheMessage) {
    // An insert longer than the message buffer of old (256 bytes) is written whole, and so is
    // the text after it.
    ResourceDir dir(std::string(ZQN_TEST_FIXTURES) + "/../../resources");
    setMessageModuleName("ZQNMSE31");
    const std::string hostVariable(300, 'H');
    // 1 + 253 + 12 = 266 characters, so the path alone is longer than 256 bytes.
    const std::string part = "/" + std::string(253, 'd') + "/PAYROLL.CBL";
    struct Case {
        int number;
        AString first, second;
        std::string line;
    };
    const Case cases[] = {
        {62, "ZQNMBSQL", hostVariable.c_str(), "0ZQN0062S Internal error in unit ZQNMBSQL: " + hostVariable + "\r\n"},
        {60, part.c_str(), "", "0ZQN0060S Writing file " + part + " failed.\r\n"},
        {90, "Map", hostVariable.c_str(),
         "0ZQN0090S Map " + hostVariable + " is defined a second time in this run; a member is defined only once.\r\n"},
    };
    for (const Case& c : cases) {
        MessageCapture messages;
        EXPECT_EQ(messages.severe([&] { reportSevere(testModule, 1, c.number, {c.first, c.second}); }), c.line)
            << c.number;
    }
    setMessageModuleName("");
}
