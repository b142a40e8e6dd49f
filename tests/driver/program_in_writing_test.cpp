// The program in writing: put by a scope for exactly its lifetime, read through one accessor that
// ends the run with message 62 when nothing is in writing, and gone at the start and end of a run.
#include "services/program_in_writing.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "mapgroup/mapping_program.h"
#include "model/application.h"
#include "model/map_group.h"
#include "services/condition.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"

namespace {
class ProgramInWritingTest : public ::testing::Test {
protected:
    void SetUp() override { Condition::setup(messages_.handle()); }
    // The message the reading writes; it must end the run.
    std::string severe(void (*read)()) {
        EXPECT_THROW(read(), CndSevereError);
        return messages_.raw();
    }
    MessageCapture messages_;
    RunContext run_;
};
}  // namespace

TEST_F(ProgramInWritingTest, NothingInWritingIsTheInternalCheckNamingWhatWasAsked) {
    EXPECT_EQ(applInWritingIfAny(), nullptr);
    const std::string appl = severe([] { applInWriting(); });
    EXPECT_NE(appl.find("62"), std::string::npos) << appl;
    EXPECT_NE(appl.find("No application is being analysed or written"), std::string::npos) << appl;
    const std::string group = severe([] { mspKindInWriting(); });
    EXPECT_NE(group.find("No map group is being written"), std::string::npos) << group;
}

TEST_F(ProgramInWritingTest, AScopeHoldsItsProgramAndGivesBackTheOneBefore) {
    auto* first = new Gex_Appl(AString("FIRST"));  // deleted with the class list
    auto* second = new Gex_Appl(AString("SECOND"));
    {
        WritingProgram writingFirst(*first);
        EXPECT_EQ(&applInWriting(), first);
        {
            WritingProgram writingSecond(*second);
            EXPECT_EQ(&applInWriting(), second);
        }
        EXPECT_EQ(&applInWriting(), first);
        // A failure that ends a writing ends its scope too.
        try {
            WritingProgram writingSecond(*second);
            throw std::runtime_error("the writer failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(&applInWriting(), first);
    }
    EXPECT_EQ(applInWritingIfAny(), nullptr);
}

// A mapping program is a program of its own: no application is in writing beside it.
TEST_F(ProgramInWritingTest, AMappingProgramHasItsKindAndName) {
    auto* appl = new Gex_Appl(AString("PAYROLL"));  // deleted with the class lists
    auto* group = new Gex_MapGroup(AString("PAYGRP"));
    WritingProgram writingAppl(*appl);
    {
        WritingProgram writing(*group, MspBatchFile, "PAYGRPP1");
        EXPECT_EQ(mspKindInWriting(), MspBatchFile);
        EXPECT_EQ(mspNameInWriting(), AString("PAYGRPP1"));
        EXPECT_EQ(applInWritingIfAny(), nullptr);
    }
    EXPECT_EQ(&applInWriting(), appl);
}

// A run starts and ends with nothing in writing, whatever the run before left.
TEST_F(ProgramInWritingTest, ARunStartsWithNothingInWriting) {
    auto* appl = new Gex_Appl(AString("PAYROLL"));  // deleted with the class list
    WritingProgram writing(*appl);
    run_.nextRun();
    EXPECT_EQ(applInWritingIfAny(), nullptr);
}
