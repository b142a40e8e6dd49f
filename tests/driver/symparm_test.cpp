/*
 * Exercises the table of symbolic parameters: definitions go in through set, add and
 * defineFromControl, and come out through getValue or in place of %name% references in texts and
 * paths. Definitions of one name stack up, so remove uncovers the earlier one. The fixture routes
 * messages into a capture, and tests count or compare its lines to see when a lookup complains.
 * The password tests check that such a value stays out of paths and traces.
 */
#include "driver/symparm.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/condition.h"
#include "services/files.h"
#include "services/message_text.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"

namespace {
class SymbolicParameters : public ::testing::Test {
protected:
    void SetUp() override {
        Condition::setup(messages_.handle());
        // Some tests switch to another message module, so each test starts from this one again.
        setMessageModuleName("ZQNMSE31");
    }
    // Checks resolve's result and hands back the text; callers expect false where the last
    // reference has no closing percent sign.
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
    // set upper-cases both name and value, while add keeps the value as given, so the references
    // below yield PAYROLL but odd.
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
    // Only the undefined QYZM was reported; a default, as in %undefined,dflt%, takes the place of
    // a message.
    EXPECT_EQ(messages_.lines().size(), 1u);
    EXPECT_EQ(resolved("%QYZMSG:7%"), GetMessageText(7, nullptr));
}

TEST_F(SymbolicParameters, UndefinedNamesRaiseThirteenOrSeventy) {
    setMessageModuleName("NOSUCHMODULE");  // fall-back texts show the inserts plainly
    SymParm::add("QYZTEMPLATE", "ZQN01TEM.TPL");
    // Without QYZMBR the message is 70 and its member insert is empty, hence the two blanks in the
    // first line; once QYZMBR is set, the same lookup gives 13 with PAY01.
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
    // Removing an unknown name does nothing, so the next call takes off the one definition left,
    // Y.
    SymParm::remove("NOT-THERE");
    SymParm::remove("QYZSQL");
    EXPECT_FALSE(SymParm::isDefined("QYZSQL"));
    SymParm::set("lower", "value");
    // find ignores the comma and what follows, so a reference with a default can be passed whole.
    EXPECT_EQ(SymParm::find("LOWER,x")->value(), "VALUE");
    SymParm::add("kept", "Value");
    EXPECT_EQ(SymParm::getValue("KEPT"), "Value");
}

TEST_F(SymbolicParameters, PathsTakeDoubledPercentSignsAsOne) {
    SymParm::set("SUB", "parts");
    AString out;
    EXPECT_TRUE(SymParm::resolvePath("out/%SUB%/100%%", out));
    EXPECT_EQ(out, "out/PARTS/100%");
    // The doubled signs stand for literal percent signs, so SUB is not replaced although it is
    // defined.
    EXPECT_TRUE(SymParm::resolvePath("given/%%SUB%%", out));
    EXPECT_EQ(out, "given/%SUB%");
}

TEST_F(SymbolicParameters, PasswordParametersNeverReachAPath) {
    SymParm::add("MyPassword", "s3cr3t");
    // The name counts without its blanks and in any case; a default does not make it usable.
    for (const char* path : {"out/%MYPASSWORD%", "out/%mypassword,x%", "%  MyPassword %/x", "%PASSWORD%"}) {
        // Messages pile up over the loop, so each path is held to exactly one new line.
        const std::size_t before = messages_.lines().size();
        AString out;
        // %PASSWORD% is refused too, although this test defines no parameter of that exact name.
        EXPECT_THROW(SymParm::resolvePath(path, out), CndSevereError) << path;
        const std::vector<std::string> lines = messages_.lines();
        ASSERT_EQ(lines.size(), before + 1) << path;
        const std::string& line = lines.back();
        EXPECT_NE(line.find("whose value is never put into a path"), std::string::npos) << line;
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
        EXPECT_EQ(line.find("S3CR3T"), std::string::npos) << line;
    }
    // Names that only contain the word are ordinary parameters.
    SymParm::add("PASSWORDS", "plain");
    AString out;
    EXPECT_TRUE(SymParm::resolvePath("out/%PASSWORDS%", out));
    EXPECT_EQ(out, "out/plain");
}

TEST_F(SymbolicParameters, TraceMasksPasswordValues) {
    TempDir dir;
    SymParm::add("QYZPREPDBPASSWORD", "s3cr3t");
    SymParm::add("USER", "pat");
    Module("ZQNTSSYM", "T1", kOtherUnits).start(AString(dir / "run.trc"), 6);
    AString out;
    EXPECT_TRUE(SymParm::resolve("-u %USER% -p %QYZPREPDBPASSWORD%", out));
    // Closing the stream writes out what is still buffered before the file is read back.
    Module::Stream().close();
    EXPECT_EQ(out, "-u pat -p s3cr3t");  // a template line gets the value
    std::ifstream in(dir / "run.trc");
    const std::string trace{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(trace.find("-->Target string (-u pat -p ********)"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("s3cr3t"), std::string::npos) << trace;
}

// The parts control file and the templates read the date, time and user; the Control record
// gives them where the caller's list does not, and a template still wins over a reading file.
TEST_F(SymbolicParameters, ControlRecordFillsDateTimeAndUserTheCallerLeftOut) {
    SymParm::set("QYZGTIME", "08.15.00");  // from the caller's list
    // QYZGTIME is already defined, so its Control value is dropped rather than stacked; a stacked
    // one would still leave a definition after the remove below.
    SymParm::defineFromControl("2024-02-29", "08:15:00", "");
    EXPECT_EQ(SymParm::getValue("QYZGDATE"), "2024-02-29");
    EXPECT_EQ(SymParm::getValue("QYZGTIME"), "08.15.00");
    SymParm::remove("QYZGTIME");
    EXPECT_FALSE(SymParm::isDefined("QYZGTIME"));  // defined once only: the caller's
    EXPECT_FALSE(SymParm::isDefined("QYZUSRID"));  // no userID: nothing defined

    setMessageModuleName("NOSUCHMODULE");
    {
        // This object's lifetime decides which file the message names: RUN.PCF while it lives, the
        // template while QYZTEMPLATE is defined, and no file once the block has ended.
        const SymParm::ReadingFile reading("OUT/RUN.PCF");
        EXPECT_EQ(SymParm::getValue("QYZUSRID"), "");
        SymParm::add("QYZTEMPLATE", "ZQN01TEM.TPL");
        EXPECT_EQ(SymParm::getValue("QYZUSRID"), "");
        SymParm::remove("QYZTEMPLATE");
    }
    EXPECT_EQ(SymParm::getValue("QYZUSRID"), "");
    EXPECT_EQ(messages_.lines(), (std::vector<std::string>{"0WNQ.CG.000.e 70, QYZUSRID  OUT/RUN.PCF",
                                                           "0WNQ.CG.000.e 70, QYZUSRID  ZQN01TEM.TPL",
                                                           "0WNQ.CG.000.e 70, QYZUSRID  "}));
}
