// A run in which IF and WHILE statements are built from condition trees whose operands the
// test resolves by hand to small symbols, and whose generated lines are read back.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/base.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "statements/condition_statements.h"
#include "statements/simple_operand.h"
#include "tests/support/code_columns.h"
#include "tests/statements/statement_writer_run.h"
#include "tests/support/statement_nodes.h"

namespace condition_test {

using condition_writers::TestBlock;

struct Options {
    unsigned commentLevel = 3;
    bool spZero = false;
    bool labelFormForAll = false;
};

class ConditionRun : public StatementWriterRun {
protected:
    // Symbols, made while the run stands.
    // An item of the record R.
    StandInSymbol& item(const std::string& name, Enum_DataType type = TypeCHA, std::uint32_t digits = 0,
                     std::uint32_t decimals = 0, Enum_Symbol kind = SymRecordItem) {
        return symbols_.emplace_back(kind, name, &record_).type(type, digits + decimals, digits, decimals);
    }
    StandInSymbol& number(const std::string& digits) {
        const auto size = static_cast<std::uint32_t>(digits.size());
        return symbols_.emplace_back(SymLitNumeric, digits, nullptr).type(TypeNUM, size, size);
    }
    StandInSymbol& literal(const std::string& text) {
        StandInSymbol& symbol = symbols_.emplace_back(SymLitSbcs, text, nullptr);
        symbol.genFullName_ = ("\"" + text + "\"").c_str();
        return symbol;
    }

    // Trees, built before start(). An operand is a name TOKEN that stands for the symbol.
    std::uint32_t operand(StandInSymbol& symbol, StandInSymbol* subscript = nullptr) {
        const std::uint32_t token = nodes_.token(symbol.gexName().str());
        resolutions_.push_back({token, {&symbol, subscript}});
        return token;
    }
    std::uint32_t compare(std::uint32_t left, const std::string& op, std::uint32_t right) {
        return nodes_.node(kConditionTree, {nodes_.token(op), left, right});
    }
    std::uint32_t compare(StandInSymbol& left, const std::string& op, StandInSymbol& right) {
        return compare(operand(left), op, operand(right));
    }
    // IS and NOT take a keyword, IN a list; both stand as operands.
    std::uint32_t test(StandInSymbol& left, const std::string& op, const std::string& word) {
        return compare(operand(left), op, operand(item(word)));
    }
    std::uint32_t both(std::uint32_t left, std::uint32_t right) { return nodes_.node(kBinaryAndTree, {left, right}); }
    std::uint32_t either(std::uint32_t left, std::uint32_t right) { return nodes_.node(kBinaryOrTree, {left, right}); }
    std::uint32_t paren(std::uint32_t tree) { return nodes_.node(kParenTree, {0, 0, tree}); }
    std::uint32_t list(const std::vector<std::uint32_t>& trees) { return nodes_.list(trees); }
    // IF: condition, THEN, ELSE, start and end line, ELSE line, END line.
    std::uint32_t ifTree(std::uint32_t condition, std::uint32_t thenList = 0, std::uint32_t elseList = 0,
                         std::uint32_t line = 1, std::uint32_t elseLine = 0, std::uint32_t endLine = 0) {
        return nodes_.node(kIfTree, {condition, thenList, elseList, line, line, 0, elseLine, endLine});
    }
    // WHILE: condition, body, start and end line, END line.
    std::uint32_t whileTree(std::uint32_t condition, std::uint32_t body = 0, std::uint32_t line = 1,
                            std::uint32_t endLine = 0) {
        return nodes_.node(kWhileTree, {condition, body, line, line, endLine});
    }

    // The run with its options, writing into a program part; `text` becomes the current text.
    void start(const Options& options = {}, const std::string& text = std::string()) {
        const std::uint32_t record = addControl();
        builder().set(record, "commentLvl", options.commentLevel);
        builder().set(record, "useSpZero", options.spZero ? 1 : 0);
        const std::uint32_t address = builder().image.addText(text);
        startRun(record);
        Gex_Statement::mlecBuffer = address;
        Gex_Statement::mlecBufferLength = static_cast<std::uint32_t>(text.size()) + 1;
        appl_->goToFlow = options.labelFormForAll;
    }

    // The statement of the tree, its operands and those of the statements nested in it resolved.
    template <class Statement>
    Statement& statement(std::uint32_t tree) {
        auto made = std::make_unique<Statement>(tree, false);
        resolve(*made);
        Statement& statement = *made;
        statements_.push_back(std::move(made));
        return statement;
    }

    Lines partLines(LineTags tags = LineTags::Cut) { return lines(tags); }
    // The process whose statements are generated.
    const Gex_StmtBlock* block() const { return block_.get(); }

private:
    void resolve(Gex_Statement& statement) {
        auto* condition = dynamic_cast<Gex_ConditionStatement*>(&statement);
        if (condition == nullptr) return;
        for (const auto& [token, symbols] : resolutions_)
            condition->resolvedOperands.replace(token, resolvedName(symbols.first, symbols.second));
        condition->conditionResolved = true;
        for (Gex_Statement* nested : objects<Gex_Statement>(condition->thenTree.statements)) resolve(*nested);
        if (auto* ifStatement = dynamic_cast<Gex_IfStatement*>(condition))
            for (Gex_Statement* nested : objects<Gex_Statement>(ifStatement->elseTree.statements)) resolve(*nested);
    }

    std::vector<std::pair<std::uint32_t, std::pair<StandInSymbol*, StandInSymbol*>>> resolutions_;
};

}  // namespace condition_test
