#include "driver/symparm.h"

#include <gtest/gtest.h>

#include "services/condition.h"
#include "services/message_text.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"

namespace {
class SymbolicParameters : public ::testing::Test {
protected:
    void SetUp() override {
        Condition::setup(messages_.handle());
        setMessageModuleName("ZQNMSE31");
    }
    AString resolved(const char* input, bool expectComplete = true) {
        AString out;
        EXPECT_EQ(SymParm::resolve(input, out), expectComplete) << input;
        return out;
    }
    MessageCapture messages_;
    RunContext run_;
};
}  // namespace

TEST_F(SymbolicParameters, ResolvesReferencesDefaultsAndPercentSigns) {
    SymParm::set("qyzmbr", "payroll");
    SymParm::add("P%X", "odd");
    EXPECT_EQ(resolved("A%qyzmbr%B"), "APAYROLLB");
    EXPECT_EQ(resolved("%QYZMBR%"), "PAYROLL");
    EXPECT_EQ(resolved("%QYZMBR,other%"), "PAYROLL");
    EXPECT_EQ(resolved("%undefined,dflt%"), "DFLT");
    EXPECT_EQ(resolved("100%%"), "100%");
    EXPECT_EQ(resolved("%P%%X%"), "odd");  // a doubled '%' inside a name
    EXPECT_EQ(resolved("head %QYZM", false), "head ");  // the partial name is undefined
    EXPECT_EQ(resolved("head %QYZMBR", false), "head PAYROLL");
    EXPECT_EQ(messages_.lines().size(), 1u);
    EXPECT_EQ(resolved("%QYZMSG:7%"), GetMessageText(7, nullptr));
}

TEST_F(SymbolicParameters, UndefinedNamesRaiseThirteenOrSeventy) {
    setMessageModuleName("NOSUCHMODULE");  // fall-back texts show the inserts plainly
    SymParm::add("QYZTEMPLATE", "ZQN01TEM.TPL");
    EXPECT_EQ(SymParm::getValue("nothing"), "");
    SymParm::set("QYZMBR", "PAY01");
    EXPECT_EQ(SymParm::getValue("nothing"), "");
    auto lines = messages_.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "0WNQ.CG.000.e 70, nothing  ZQN01TEM.TPL");
    EXPECT_EQ(lines[1], "0WNQ.CG.000.e 13, nothing PAY01 ZQN01TEM.TPL");
    EXPECT_EQ(Condition::returnCode, 0);
}

TEST_F(SymbolicParameters, NewestDefinitionWinsUntilRemoved) {
    SymParm::set("QYZSQL", "Y");
    SymParm::set("QYZSQL", "N");
    EXPECT_EQ(SymParm::getValue("QYZSQL"), "N");
    SymParm::remove("qyzsql");  // no case folding: nothing removed
    EXPECT_EQ(SymParm::getValue("QYZSQL"), "N");
    SymParm::remove("QYZSQL");
    EXPECT_EQ(SymParm::getValue("QYZSQL"), "Y");
    SymParm::remove("NOT-THERE");
    SymParm::remove("QYZSQL");
    EXPECT_FALSE(SymParm::isDefined("QYZSQL"));
    SymParm::set("lower", "value");
    EXPECT_EQ(SymParm::find("LOWER,x")->value(), "VALUE");
    SymParm::add("kept", "Value");
    EXPECT_EQ(SymParm::getValue("KEPT"), "Value");
}
