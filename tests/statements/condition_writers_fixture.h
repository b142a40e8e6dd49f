// A run in which the writers of IS, NOT and IN tests and of converted compares are called on an
// IF statement built from a small IF node: the operands are resolved by hand into the
// statement's resolved operands, the symbols are small stand-ins for the model's, and what the
// writers wrote is read back from a program part.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/base.h"
#include "model/literals.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/task_set.h"
#include "statements/condition_statements.h"
#include "statements/simple_operand.h"
#include "statements/stmt_block.h"
#include "statements/tree_views.h"
#include "tests/support/analysis_stand_ins.h"
#include "tests/support/application_in_writing.h"
#include "tests/support/code_columns.h"
#include "tests/support/statement_nodes.h"
#include "tests/support/writer_run.h"

namespace condition_writers {

// The process whose statements are generated.
class TestBlock : public Gex_StmtBlock {
public:
    explicit TestBlock(const char* name) : Gex_StmtBlock(0, 0, 0, 0, 0, BlockProcess), name_(name) {}
    const AString& genName() const override { return name_; }
    const AString& gexName() const override { return name_; }

private:
    AString name_;
};

class ConditionWriters : public ::testing::Test, protected WriterRun {
protected:
    ConditionWriters() : WriterRun(kInstalledResources) {
        StatementNodes nodes(builder().image);
        left_ = nodes.token("LEFT");
        right_ = nodes.token("RIGHT");
        ifNode_ = nodes.node(kIfTree, {nodes.node(kConditionTree, {nodes.token("IS"), left_, right_}), 0, 0, 1, 1, 0, 0, 0});
    }

    // The run, with or without the SPZERO option, writing into a program part; the IF statement
    // stands on the line.
    void start(bool spZero = false, std::uint32_t line = 57) {
        control_ = addControl();
        builder().set(control_, "targSys", static_cast<unsigned>(SysHXABATCH));
        builder().set(control_, "useSpZero", spZero ? 1 : 0);
        useControl(control_);
        // The services program of the target, which the definition of the members sets.
        taskSet.uxrSVC = "UXRRSVCS";
        appl_ = &application_.make("APPL1");
        statement_ = std::make_unique<Gex_IfStatement>(ifNode_, false);
        statement_->startLine = line;
        block_ = std::make_unique<TestBlock>("PROC1");
        open();
    }
    Lines partLines() { return lines(); }

    StandInSymbol& symbol(Enum_Symbol kind, const std::string& name, const StandInSymbol* owner = nullptr) {
        return symbols_.emplace_back(kind, name, owner);
    }

    // The operand standing for a position of the condition: resolved to the symbol with its
    // subscript, or, for the keyword of an IS or NOT test, read only.
    void resolve(std::uint32_t position, Gex_Symbol* symbol, Gex_Symbol* subscript = nullptr) {
        auto operand = std::make_unique<Stmt_SimpleOperand>();
        operand->kind = Stmt_SimpleOperand::kName;
        operand->name = symbol->gexName();
        operand->symbol = symbol;
        operand->subscriptSymbol = subscript;
        statement_->resolvedOperands.replace(position, std::move(operand));
    }
    void keyword(const std::string& word, unsigned char kind = Stmt_SimpleOperand::kName) {
        auto operand = std::make_unique<Stmt_SimpleOperand>();
        operand->kind = kind;
        (kind == Stmt_SimpleOperand::kName ? operand->name : operand->literal) = word;
        statement_->resolvedOperands.replace(right_, std::move(operand));
    }

    // The messages hold the internal error (message 62) of the unit with the text as its insert.
    static bool internalError(const std::string& messages, const std::string& text) {
        return messages.find("ZQN0062") != std::string::npos && messages.find("ZQNPGSTM") != std::string::npos &&
               messages.find(text) != std::string::npos;
    }

    std::deque<StandInSymbol> symbols_;
    std::uint32_t control_ = 0;
    std::uint32_t left_ = 0, right_ = 0, ifNode_ = 0;
    ApplicationInWriting application_;
    Gex_Appl* appl_ = nullptr;
    std::unique_ptr<Gex_IfStatement> statement_;
    std::unique_ptr<TestBlock> block_;
};
}  // namespace condition_writers
