// The writers of conditions: the structured form (one COBOL condition after IF or inside
// UNTIL NOT (...)), the label form (IF ... GO TO sentences between condition-label paragraphs),
// the moves of numeric operands into their temporaries, and the condition labels.
#include "model/base.h"
#include "services/caller_lists.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "statements/condition_statements.h"
#include "statements/expression_analysis.h"
#include "statements/statement_writers_unit.h"
#include "statements/num_temps.h"
#include "statements/simple_operand.h"
#include "statements/statement_trees.h"
#include "statements/tree_views.h"
#include "statements/tree_visit.h"

using namespace tree_visit;

namespace {
Module& module = statementGenerationUnit;

// The line start of an IS or NOT test in the label form: the test starts its own IF line.
AString labelFormTestPrefix() { return columnCode(col(12)) + "IF"; }

// Far deeper than any condition the workbench parses; a tree that goes on is malformed.
constexpr unsigned kMaxConditionDepth = 1000;

struct OperatorTexts {
    const char* letters;
    const char* symbols;
};
// By comparison code, from EQ (3) to LE (8).
constexpr OperatorTexts kOperators[] = {
    {"EQ", "="}, {"NE", "NOT ="}, {"GT", ">"}, {"LT", "<"}, {"GE", ">="}, {"LE", "<="},
};

const OperatorTexts* operatorTexts(int code) {
    if (code < kCompareEqual || code > kCompareLessOrEqual) return nullptr;
    return &kOperators[code - kCompareEqual];
}

void checkDepth(unsigned depth) {
    if (depth > kMaxConditionDepth) internalError(module, __LINE__, "A condition nests too deeply to be written");
}

// The operand that stands for an operand subtree, or a severe internal error with the text.
Stmt_SimpleOperand& operandOf(const ResolvedOperands& resolved, std::uint32_t tree, int site, const char* text) {
    Stmt_SimpleOperand* operand = tree == 0 ? nullptr : resolvedOperand(resolved, tree);
    if (operand == nullptr || operand->symbol == nullptr) internalError(module, site, text);
    return *operand;
}

// After a leaf of the label form: when the false label's paragraph is the next thing written
// (a label of an AND or OR at least as deep as the true label), no jump is needed.
void falseExit(const Gex_Label& whenTrue, Gex_Label& whenFalse) {
    if (whenFalse.level != 0 && whenTrue.level <= whenFalse.level) return;
    Gex_ConditionStatement::genGoToLabel(whenFalse);
}

// Ends the line a test or compare writer left open; one that ended its lines leaves none.
void endOpenLine() {
    if (!gen.line().empty()) gen.endLine();
}

// The open IF of a leaf closed: the jump when true, END-IF, the false exit.
void closeIf(Gex_Label& whenTrue, Gex_Label& whenFalse) {
    {
        const IndentScope whenTrueJump = IndentScope::relative(2);
        Gex_ConditionStatement::genGoToLabel(whenTrue);
    }
    codeLine(module, __LINE__, col(12), "END-IF");
    falseExit(whenTrue, whenFalse);
}
}  // namespace

AString Gex_ConditionStatement::getComparisonOperatorSymbols(int code) {
    const OperatorTexts* texts = operatorTexts(code);
    if (texts == nullptr)
        internalError(module, __LINE__, "Invalid comparison operator in Gex_ConditionStatement::getComparisonOperatorSymbols.");
    return texts->symbols;
}

AString Gex_ConditionStatement::getComparisonOperatorLetters(int code) {
    const OperatorTexts* texts = operatorTexts(code);
    if (texts == nullptr)
        internalError(module, __LINE__, "Invalid comparison operator in Gex_ConditionStatement::getComparisonOperatorLetters.");
    return texts->letters;
}

namespace {
// The structured form of a tree, appended to the current line.
void writeSimpleCondition(Gex_ConditionStatement& statement, std::uint32_t tree, unsigned depth) {
    checkDepth(depth);
    const CallerMemory& memory = callerImage(module);
    visitTree(memory, tree, cases(
        [&](Logical node) {
            // The 4GL's own parentheses come as PAREN nodes; none are added here.
            writeSimpleCondition(statement, node.left, depth + 1);
            gen << (node.kind == kBinaryAndTree ? " AND " : " OR ");
            writeSimpleCondition(statement, node.right, depth + 1);
        },
        [&](Paren node) {
            gen << "(";
            writeSimpleCondition(statement, node.inner, depth + 1);
            gen << ")";
        },
        [&](Comparison node) {
            const int code = conditionType(memory, node.view.op());
            if (code == kCompareIs || code == kCompareNot) {
                statement.generateIsOrNot(code, node.view.left(), node.view.right(), AString());
                return;
            }
            if (code == kCompareIn)
                internalError(module, __LINE__, "An 'IN' condition got into ConditionStatement::generateSimpleCondition!");
            statement.generateSimpleCompare(node.view.left(), code, node.view.right());
        },
        [&](auto) {
            internalError(module, __LINE__, "Invalid tree type in Gex_ConditionStatement::generateSimpleCondition!");
        }));
}

// The numeric operands of a tree moved into their temporaries.
void writeTempNumMoves(Gex_ConditionStatement& statement, std::uint32_t tree, NumTempList& list, unsigned depth) {
    checkDepth(depth);
    const CallerMemory& memory = callerImage(module);
    if (tree != 0) {
        if (Stmt_SimpleOperand* operand = resolvedOperand(statement.resolvedOperands, tree)) {
            substituteNumTemp(statement, *operand, list);
            return;
        }
    }
    auto moveIn = [&](std::uint32_t part) { writeTempNumMoves(statement, part, list, depth + 1); };
    visitTree(memory, tree, cases(
        [&](Logical node) {
            moveIn(node.left);
            moveIn(node.right);
        },
        [&](Paren node) { moveIn(node.inner); },
        [&](Comparison node) {
            const int code = conditionType(memory, node.view.op());
            // IS and NOT test the left operand against a word, IN looks for it in the right one.
            moveIn(node.view.left());
            if (code >= kCompareEqual) moveIn(node.view.right());
        },
        [&](auto) { internalError(module, __LINE__, "Gex_ConditionStatement::generateTempNumMoves"); }));
}

// A leaf of the label form: the moves into its temporaries, then the IF of its own kind.
void writeComplexLeaf(Gex_ConditionStatement& statement, const ConditionTreeView& node, Gex_Label& whenTrue,
                      Gex_Label& whenFalse, const Gex_StmtBlock* block) {
    const int code = conditionType(callerImage(module), node.op());
    NumTempList temporaries;
    if (numTempsWanted()) statement.generateTempNumMoves(node.address(), temporaries);
    if (code == kCompareIs || code == kCompareNot) {
        statement.generateIsOrNot(code, node.left(), node.right(), labelFormTestPrefix());
        endOpenLine();
        closeIf(whenTrue, whenFalse);
    } else if (code == kCompareIn) {
        // The expansion leaves the position found in QYZTST, 0 when there is none.
        statement.expandIN(node.left(), node.right(), block);
        codeLine(module, __LINE__, col(12), "IF (QYZTST NOT = ZERO)");
        closeIf(whenTrue, whenFalse);
    } else {
        statement.generateComplexCompare(node.left(), code, node.right(), whenTrue, whenFalse, block);
    }
}

void writeComplexCondition(Gex_ConditionStatement& statement, std::uint32_t tree, std::uint32_t level,
                           Gex_Label& whenTrue, Gex_Label& whenFalse, const Gex_StmtBlock* block, unsigned depth) {
    checkDepth(depth);
    if (!isAComplexConditionalExpr(statement.resolvedOperands, tree)) {
        {
            NumTempList temporaries;
            if (numTempsWanted()) statement.generateTempNumMoves(tree, temporaries);
            gen.Code(module, __LINE__) << col(12) << "IF ";
            statement.generateSimpleCondition(tree);
            gen.endLine();
        }
        closeIf(whenTrue, whenFalse);
        return;
    }
    auto writePart = [&](std::uint32_t part, std::uint32_t partLevel, Gex_Label& partTrue, Gex_Label& partFalse) {
        writeComplexCondition(statement, part, partLevel, partTrue, partFalse, block, depth + 1);
    };
    visitTree(callerImage(module), tree, cases(
        [&](Logical node) {
            if (node.kind == kBinaryAndTree) {
                Gex_Label bothTrue(level);
                writePart(node.left, level + 1, bothTrue, whenFalse);
                Gex_ConditionStatement::genLabelParagraph(bothTrue);
            } else {
                Gex_Label leftFalse(level);
                writePart(node.left, level + 1, whenTrue, leftFalse);
                Gex_ConditionStatement::genLabelParagraph(leftFalse);
            }
            writePart(node.right, level + 1, whenTrue, whenFalse);
        },
        [&](Paren node) { writePart(node.inner, level, whenTrue, whenFalse); },
        [&](Comparison node) { writeComplexLeaf(statement, node.view, whenTrue, whenFalse, block); },
        [&](auto) {
            internalError(module, __LINE__, "Invalid tree type in Gex_ConditionStatement::generateComplexCondition!");
        }));
}
}  // namespace

void Gex_ConditionStatement::generateSimpleCondition(std::uint32_t tree) { writeSimpleCondition(*this, tree, 0); }

void Gex_ConditionStatement::generateSimpleCompare(std::uint32_t left, int code, std::uint32_t right) {
    const char* invalid = "Invalid condition operand in Gex_ConditionStatement::generateSimpleCompare.";
    const Stmt_SimpleOperand& leftOperand = operandOf(resolvedOperands, left, __LINE__, invalid);
    const Stmt_SimpleOperand& rightOperand = operandOf(resolvedOperands, right, __LINE__, invalid);
    gen << leftOperand.symbol->qualSymIndex(leftOperand.subscriptSymbol) << " " << getComparisonOperatorSymbols(code)
        << " " << rightOperand.symbol->qualSymIndex(rightOperand.subscriptSymbol);
}

void Gex_ConditionStatement::generateTempNumMoves(std::uint32_t tree, NumTempList& list) {
    writeTempNumMoves(*this, tree, list, 0);
}

void Gex_ConditionStatement::genTempNumMove(Gex_Symbol* symbol, Gex_Symbol* qualifier, Gex_Symbol* temporary) {
    // The reference modification copies the operand's bytes unchanged, so that a field of
    // blanks becomes zero instead of an invalid number.
    const AString source = symbol->qualSymIndex(qualifier);
    const AString& target = temporary->genFullName();
    writeLines(module,
               {{col(12), "MOVE " + source + "(1:LENGTH OF " + source + ")"},
                {col(14), "TO " + target + "(1:LENGTH OF " + target + ")"},
                {col(12), "IF " + target + "(1:LENGTH OF " + target + ") = SPACES"},
                {col(14), "MOVE ZEROS TO " + target},
                {col(12), "END-IF"}});
}

void Gex_ConditionStatement::generateComplexCondition(std::uint32_t tree, std::uint32_t level, Gex_Label& whenTrue,
                                                      Gex_Label& whenFalse, const Gex_StmtBlock* block) {
    writeComplexCondition(*this, tree, level, whenTrue, whenFalse, block, 0);
}

void Gex_ConditionStatement::generateComplexCompare(std::uint32_t left, int code, std::uint32_t right,
                                                    Gex_Label& whenTrue, Gex_Label& whenFalse,
                                                    const Gex_StmtBlock* block) {
    const char* invalid = "Invalid condition operand in Gex_ConditionStatement::generateComplexCompare.";
    const Stmt_SimpleOperand& leftOperand = operandOf(resolvedOperands, left, __LINE__, invalid);
    const Stmt_SimpleOperand& rightOperand = operandOf(resolvedOperands, right, __LINE__, invalid);
    generateConvertedCompare(leftOperand.symbol, leftOperand.subscriptSymbol, code, rightOperand.symbol,
                             rightOperand.subscriptSymbol, block);
    endOpenLine();
    closeIf(whenTrue, whenFalse);
}

void Gex_ConditionStatement::genGoToLabel(Gex_Label& label) {
    // Numbers are taken in the order of the first jump to each label.
    if (label.name.empty()) label.name = Gex_Label::newConditionLabel();
    codeLine(module, __LINE__, col(12), "GO TO " + label.name);
}

void Gex_ConditionStatement::genLabelParagraph(const Gex_Label& label) {
    // A label nothing jumped to has no name and needs no paragraph.
    if (label.name.empty()) return;
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    const IndentScope paragraph = IndentScope::absolute(8);
    gen.Code(module, __LINE__) << label.name << ".";
    gen.endLine();
}
