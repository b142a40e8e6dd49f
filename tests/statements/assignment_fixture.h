// A run in which assignment statements are built from small ASSIGN trees whose operands the
// test resolves by hand to small symbols; their phase 2 runs, the temporaries it asked for are
// declared as the program writer declares them, and the lines they write are read back.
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
#include "model/temporaries.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/option_enums.h"
#include "statements/assign_statements.h"
#include "statements/simple_operand.h"
#include "tests/statements/statement_writer_run.h"
#include "tests/support/code_columns.h"
#include "tests/support/statement_nodes.h"

namespace assignment_test {

using condition_writers::TestBlock;

struct Options {
    Enum_Math math = MathCOBOL;
    bool numOverflow = false;
    bool spZero = false;
    Enum_System system = SysHXABATCH;
};

// The tags of the units whose lines a test reads: the assignment's own, and the shared
// generation routines (the numeric-temporary moves).
constexpr const char* kAssignmentTag = "PGASN";
constexpr const char* kSharedTag = "PGSTM";

class AssignmentRun : public StatementWriterRun {
protected:
    // Symbols. An item of the record R.
    StandInSymbol& item(const std::string& name, Enum_DataType type = TypeNUM, std::uint32_t digits = 5,
                     std::uint32_t decimals = 0, Enum_Symbol kind = SymRecordItem) {
        return symbols_.emplace_back(kind, name, &record_).type(type, digits + decimals, digits, decimals);
    }
    // A numeric literal: its digits before and after the point.
    StandInSymbol& number(const std::string& text) {
        const std::size_t point = text.find('.');
        const auto digits = static_cast<std::uint32_t>(point == std::string::npos ? text.size() : point);
        const auto decimals = static_cast<std::uint32_t>(point == std::string::npos ? 0 : text.size() - point - 1);
        return symbols_.emplace_back(SymLitNumeric, text, nullptr).type(TypeNUM, digits + decimals, digits, decimals);
    }

    // Trees. An operand is a name TOKEN that stands for the symbol.
    std::uint32_t operand(Gex_Symbol& symbol, Gex_Symbol* subscript = nullptr) {
        const std::uint32_t token = nodes_.token(symbol.gexName().str(), 1);
        resolutions_.push_back({token, {&symbol, subscript}});
        return token;
    }
    // A signed number: UNARY MINUS over a number TOKEN, resolved as one operand.
    std::uint32_t signedNumber(Gex_Symbol& number) {
        const std::uint32_t tree =
            nodes_.node(kUnaryMinusTree, {nodes_.token(number.gexName().str(), 1, TokenView::kNumber)});
        resolutions_.push_back({tree, {&number, nullptr}});
        return tree;
    }
    std::uint32_t binary(TreeKind kind, std::uint32_t left, std::uint32_t right) {
        return nodes_.node(kind, {left, right});
    }
    std::uint32_t add(std::uint32_t l, std::uint32_t r) { return binary(kBinaryAddTree, l, r); }
    std::uint32_t minus(std::uint32_t l, std::uint32_t r) { return binary(kBinaryMinusTree, l, r); }
    std::uint32_t mul(std::uint32_t l, std::uint32_t r) { return binary(kBinaryMulTree, l, r); }
    std::uint32_t div(std::uint32_t l, std::uint32_t r) { return binary(kBinaryDivTree, l, r); }
    std::uint32_t rem(std::uint32_t l, std::uint32_t r) { return binary(kBinaryRemTree, l, r); }
    std::uint32_t paren(std::uint32_t tree) { return nodes_.node(kParenTree, {0, 0, tree}); }
    std::uint32_t negate(std::uint32_t tree) { return nodes_.node(kUnaryMinusTree, {tree}); }
    std::uint32_t plus(std::uint32_t tree) { return nodes_.node(kUnaryPlusTree, {tree}); }
    // ASSIGN: target, source, the rounding word, the end line and the move-form byte.
    std::uint32_t assign(std::uint32_t target, std::uint32_t source, bool rounded = false, bool moveForm = false,
                         std::uint32_t endLine = 1) {
        const std::uint32_t tree = nodes_.node(kAssignTree, {target, source, 0, 0, rounded ? 1u : 0u, endLine, 0, 0,
                                                             moveForm ? std::uint32_t{AssignTreeView::kMoveForm} : 0u});
        targets_.push_back({tree, target});
        return tree;
    }

    // The run with its options, writing into a program part with the unit tags.
    void start(const Options& options = {}) {
        const std::uint32_t record = addControl();
        builder().set(record, "targSys", static_cast<unsigned>(options.system));
        builder().set(record, "math", static_cast<unsigned>(options.math));
        builder().set(record, "useNumOverflow", options.numOverflow ? 1u : 0u);
        builder().set(record, "useSpZero", options.spZero ? 1u : 0u);
        builder().set(record, "useLineTrace", 1u);
        startRun(record);
    }

    // The statement of the tree, its target and the operands of its source resolved; it
    // stands on the line.
    Gex_AssignmentStatement& statement(std::uint32_t tree, std::uint32_t line = 42) {
        auto made = std::make_unique<Gex_AssignmentStatement>(tree, false);
        std::uint32_t target = 0;
        for (const auto& [assignTree, targetTree] : targets_)
            if (assignTree == tree) target = targetTree;
        for (const auto& [node, symbols] : resolutions_) {
            if (node == target) {
                made->target.symbol = symbols.first;
                made->target.subscriptSymbol = symbols.second;
                continue;
            }
            made->resolvedOperands.replace(node, resolvedName(symbols.first, symbols.second));
        }
        made->isResolved = true;
        made->startLine = line;
        Gex_AssignmentStatement& statement = *made;
        statements_.push_back(std::move(made));
        return statement;
    }

    // Phase 2, the temporaries declared, then generation.
    void analyze(Gex_Statement& statement) { statement.analyzePhase2(*appl_, nullptr); }
    static void declareTemporaries() {
        Gex_TempVarsHelper::createAll();
        Gex_TempNumVarsHelper::createAll();
    }
    void generate(Gex_Statement& statement) { statement.generate(*appl_, nullptr, block_.get()); }
    void analyzeAndGenerate(Gex_Statement& statement) {
        analyze(statement);
        declareTemporaries();
        generate(statement);
    }

    // The lines of the part written by the units whose tags are given, without the tags.
    Lines linesOfUnits(const std::vector<std::string>& tags) {
        Lines kept;
        for (const std::string& line : lines(LineTags::Kept)) {
            const std::string tag = line.size() > 72 ? line.substr(72) : std::string();
            for (const std::string& wanted : tags)
                if (tag.rfind(wanted, 0) == 0) {
                    std::string text = line.substr(0, 72);
                    text.erase(text.find_last_not_of(' ') + 1);
                    kept.push_back(text);
                    break;
                }
        }
        return kept;
    }
    Lines ownLines() { return linesOfUnits({kAssignmentTag}); }

    // The general temporaries asked for of the shape; 0 for none.
    static std::uint32_t generalTemporaries(std::uint32_t digits, std::uint32_t decimals) {
        for (seqnode* node : nodes(Gex_TempVarsHelper::list)) {
            const auto* helper = static_cast<const Gex_TempVarsHelper*>(node);  // the records are the nodes
            if (helper->size == digits && helper->decimals == decimals) return helper->count;
        }
        return 0;
    }

    // The internal error (message 62) of the unit with the text as its insert.
    static bool internalError(const std::string& messages, const std::string& unit, const std::string& text) {
        return messages.find("62, " + unit + " " + text) != std::string::npos;
    }

private:
    std::vector<std::pair<std::uint32_t, std::pair<Gex_Symbol*, Gex_Symbol*>>> resolutions_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> targets_;  // ASSIGN tree, its target
};

}  // namespace assignment_test
