// A run in which statements are built from small trees whose operands the test resolves by
// hand to small symbols, and whose generated lines are read back from one program part (the
// part PART of the writer harness). The fixtures of the condition and assignment writers derive
// from it.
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
#include "tests/support/application_in_writing.h"
#include "tests/support/statement_nodes.h"
#include "tests/support/writer_run.h"

class StatementWriterRun : public ::testing::Test, protected WriterRun {
protected:
    using TestBlock = condition_writers::TestBlock;

    // Takes the Control record's options, makes the application and the block PROC1 and
    // opens the part PART.
    void startRun(std::uint32_t controlRecord) {
        useControl(controlRecord);
        appl_ = &application_.make("PAYROLL");
        block_ = std::make_unique<TestBlock>("PROC1");
        open();
    }
    // Closes the part, drops the statements and starts the next run, for the next case.
    void restart() {
        close();
        statements_.clear();
        nextRun();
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

    Gex_Appl& appl() { return *appl_; }

    StandInSymbol record_{SymRecord, "R", nullptr};
    std::deque<StandInSymbol> symbols_;
    StatementNodes nodes_{builder().image};
    std::vector<std::unique_ptr<Gex_Statement>> statements_;
    std::unique_ptr<TestBlock> block_;
    ApplicationInWriting application_;
    Gex_Appl* appl_ = nullptr;
};
