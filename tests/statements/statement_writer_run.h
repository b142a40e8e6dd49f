// A run in which statements are built from small trees whose operands the test resolves by
// hand to small symbols, and whose generated lines are read back from one program part. The
// fixtures of the condition and assignment writers derive from it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "services/code_generator.h"
#include "statements/simple_operand.h"
#include "statements/statement.h"
#include "tests/statements/condition_writers_fixture.h"
#include "tests/support/message_capture.h"
#include "tests/support/resource_dir.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/statement_nodes.h"
#include "tests/support/temp_dir.h"

class StatementWriterRun : public ::testing::Test {
protected:
    using TestBlock = condition_writers::TestBlock;

    // Takes the Control record's options, makes the application and the block PROC1 and
    // opens the part PART.
    void startRun(std::uint32_t controlRecord) {
        run_.control(builder_, controlRecord, messages_);
        appl_ = new Gex_Appl(AString("PAYROLL"));  // deleted with the class list
        Gex_Statement::pCAP = appl_;
        block_ = std::make_unique<TestBlock>("PROC1");
        gen.openGen("PART", PartApplProgram);
    }

    // An operand resolved by hand to the symbol, with its subscript.
    static std::unique_ptr<Stmt_SimpleOperand> resolvedName(Gex_Symbol* symbol, Gex_Symbol* subscript) {
        auto resolved = std::make_unique<Stmt_SimpleOperand>();
        resolved->kind = Stmt_SimpleOperand::kName;
        resolved->name = symbol->gexName();
        resolved->symbol = symbol;
        resolved->subscriptSymbol = subscript;
        return resolved;
    }

    // The messages the action writes; it must end the run.
    std::string severe(const std::function<void()>& action) { return messages_.severe(action); }

    Gex_Appl& appl() { return *appl_; }

    ResourceDir resources_{ResourceDir::fixtures()};
    StandInSymbol record_{SymRecord, "R", nullptr};
    std::deque<StandInSymbol> symbols_;
    TempDir dir_;
    MessageCapture messages_;
    RunContext run_;
    RunBuilder builder_;
    StatementNodes nodes_{builder_.image};
    std::vector<std::unique_ptr<Gex_Statement>> statements_;
    std::unique_ptr<TestBlock> block_;
    Gex_Appl* appl_ = nullptr;
};
