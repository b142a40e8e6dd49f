// Arithmetic assignments: the temporaries their analysis requests and their COBOL. COBOL
// arithmetic (option MATH COBOL) writes the expression as one COMPUTE; GEX arithmetic computes
// it step by step into general temporaries of the target's decimals, so that the operands of
// additions and subtractions lose the decimals the target cannot hold before they are added.
// A remainder is a DIVIDE ... REMAINDER. With NUMOVFL the generated code tests for overflow, and
// a binary target is computed into a result temporary one digit wider and compared with it.
#include <cstdlib>
#include <optional>

#include "model/table.h"
#include "model/temporaries.h"
#include "services/caller_lists.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"
#include "statements/assign_statements.h"
#include "statements/assignment_units.h"
#include "statements/expression_analysis.h"
#include "statements/move_analysis.h"
#include "statements/num_temps.h"
#include "statements/stmt_block.h"
#include "statements/tree_views.h"
#include "statements/tree_visit.h"

using namespace tree_visit;

namespace {
// Analysis and generation report errors under separate modules. Helpers that both phases call,
// such as targetSymbol and workingDecimals, therefore take the module and the line of their caller
// instead of using their own.
Module& analysis = assignmentAnalysisUnit;
Module& generation = assignmentGenerationUnit;

const CallerMemory& image() { return callerImage(generation); }

// Tree address 0 means no node, so the caller's image is not read for it.
std::uint32_t kindOf(std::uint32_t tree) { return tree == 0 ? 0 : TreeNodeView(image(), tree).kind(); }

// The operator of an arithmetic step; none for REM, which only the remainder form writes.
const char* arithmeticOperatorText(std::uint32_t kind) {
    // The blanks are part of the operator: COBOL needs a space on both sides of a binary operator,
    // because A-B would be read as one data name.
    switch (kind) {
    case kBinaryAddTree: return " + ";
    case kBinaryMinusTree: return " - ";
    case kBinaryMulTree: return " * ";
    case kBinaryDivTree: return " / ";
    default: return nullptr;
    }
}

bool useNumOverflow() { return taskSet.ctlView().useNumOverflow() != 0; }
bool gexArithmetic() { return taskSet.ctlView().math() == MathGEX; }

// Each caller decides what counts as within the limit: the COMPUTE steps mostly add digits,
// decimals and one more, while the DIVIDE form tests the target's integer digits alone.
const char* overflowRoutine(bool withinMaxDigits) {
    return withinMaxDigits ? "PERFORM QYZOVER-ROUTINE" : "PERFORM QYZOVER-MAX-VALUE-ROUTINE";
}

AString textOf(const Gex_Symbol& symbol, const Gex_Symbol* qualifier) { return symbol.qualSymIndex(qualifier); }
// Reads the symbol the operand points at when called. Moves that repoint operands to numeric
// temporaries must therefore be generated before any text is taken, or the statement would name
// the original item.
AString textOf(const Stmt_SimpleOperand& operand) { return textOf(*operand.symbol, operand.subscriptSymbol); }

AString blockName(const Gex_StmtBlock* block) {
    // Reached only through writeOverflowReport, which is written under NUMOVFL alone. An
    // assignment without a block is therefore refused only when overflow is tested.
    if (!block) internalError(generation, __LINE__, "An arithmetic assignment is generated outside a block");
    return block->gexName();
}

// The three lines that name the statement to the overflow routine and perform it.
void writeOverflowReport(Col column, const Gex_StmtBlock* block, std::uint32_t line, const char* routine) {
    requestNamingLines(generation, __LINE__, column, {blockName(block), line});
    codeLine(generation, __LINE__, column, routine);
}

// The size-error phrase of a COMPUTE or DIVIDE.
void writeOverflowBlock(const Gex_StmtBlock* block, std::uint32_t line, const char* routine) {
    // Belongs between the operands of the COMPUTE or DIVIDE in column 12 and its END phrase.
    // Callers write that END phrase themselves, because it ends the scope of this conditional
    // phrase.
    codeLine(generation, __LINE__, col(14), "ON SIZE ERROR");
    writeOverflowReport(col(16), block, line, routine);
}

// The statement's next general temporary of the shape; the analysis declared as many as the
// statement holds at once, so none is a fault that names the shape.
Gex_Symbol* generalTemporary(std::uint32_t digits, std::uint32_t decimals, std::uint32_t& nextIndex) {
    // The index goes through a local because find takes an unsigned long by reference. The moved
    // index is stored back only after a temporary was found, so the error message still names the
    // one that was asked for.
    unsigned long index = nextIndex;
    Gex_Symbol* temporary = Gex_TempVars::find(digits, decimals, index);
    if (!temporary)
        internalError(generation, __LINE__,
                      AString("No general temporary QYZTMP-") + AString(nextIndex) + " of " + AString(digits) +
                          " digits and " + AString(decimals) + " decimals was declared");
    nextIndex = static_cast<std::uint32_t>(index);
    return temporary;
}

// Found by shape alone, without an index, so the sizes must be worked out exactly as in the
// analysis that created it. A change to a size formula has to be made in both phases.
Gex_Symbol* resultTemporary(std::uint32_t digits, std::uint32_t decimals) {
    Gex_Symbol* temporary = Gex_TempResultVars::find(digits, decimals);
    if (!temporary)
        internalError(generation, __LINE__,
                      AString("No result temporary of ") + AString(digits) + " digits and " + AString(decimals) +
                          " decimals was declared");
    return temporary;
}

// The value of a numeric literal's text; a text that is no number reads as not zero.
bool isZeroLiteral(const Stmt_SimpleOperand& operand) {
    if (!operand.symbol || operand.symbol->symbolType() != SymLitNumeric) return false;
    // The operand's own literal text takes precedence, and the symbol's name is used when that is
    // empty. The whole text must be consumed: 0.00 is zero, but 0A stops at the A and counts as
    // not zero, so a DIVIDE is still written for it.
    const std::string text = operand.literal.empty() ? operand.symbol->gexName().str() : operand.literal.str();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && value == 0;
}

// The decimals the arithmetic works with: the target's, and one more for rounding when asked.
// Temporaries hold at most MaxDigits + 1 digits, so more decimals than that cannot be computed;
// the sizes that are left over would otherwise wrap round.
std::uint32_t workingDecimals(const Gex_AssignmentStatement& statement, Module& module, int site,
                              bool withRounding) {
    const Gex_Symbol& target = *statement.target.symbol;
    // A ROUNDED target of 2 decimals gives 3 working decimals, which leaves MaxDigits + 1 - 3
    // integer digits in a temporary. Exactly MaxDigits + 1 decimals still pass and leave no
    // integer digit; one more would make that unsigned subtraction wrap to a huge size.
    const std::uint32_t decimals = target.decimals() + (withRounding && statement.isRounded ? 1 : 0);
    if (decimals > Gex_AssignmentStatement::MaxDigits + 1)
        internalError(module, site,
                      AString("The assignment on line ") + AString(statement.startLine) + " cannot compute " +
                          (withRounding && statement.isRounded ? "its ROUNDED target " : "its target ") +
                          statement.target.fullText() + ": " + AString(target.decimals()) +
                          " decimals do not fit in " + AString(Gex_AssignmentStatement::MaxDigits + 1) + " digits");
    return decimals;
}

// The first operand of the expression, from the left, whose value is not a number; null when
// every one is.
const Stmt_SimpleOperand* firstNonNumericOperand(const ResolvedOperands& resolved, std::uint32_t expression) {
    if (expression == 0) return nullptr;
    // A resolved operand ends the descent, whatever its tree node looks like. One without a symbol
    // is not reported here, since there is no data type to judge.
    if (const Stmt_SimpleOperand* operand = resolvedOperand(resolved, expression))
        return operand->symbol && !isNumericType(operand->symbol->dataType()) ? operand : nullptr;
    auto in = [&](std::uint32_t part) { return firstNonNumericOperand(resolved, part); };
    return visitTree(image(), expression, cases(
        [&](Arithmetic node) {
            const Stmt_SimpleOperand* left = in(node.left);
            return left ? left : in(node.right);
        },
        [&](Paren node) { return in(node.inner); },
        [&](Sign node) { return in(node.operand); },
        [](auto) -> const Stmt_SimpleOperand* { return nullptr; }));
}

// COMPUTE takes numbers only: a text or a non-numeric item is assigned in the move form.
void refuseNonNumericArithmetic(const Gex_AssignmentStatement& statement, const Gex_Symbol& target,
                                const ResolvedOperands& resolved, std::uint32_t source) {
    // The target is judged first, so when both sides are non-numeric the message names the target.
    // For a numeric target the leftmost offending operand is named.
    AString what;
    if (!isNumericType(target.dataType()))
        what = "target " + statement.target.fullText();
    else if (const Stmt_SimpleOperand* operand = firstNonNumericOperand(resolved, source))
        what = "operand " + operand->fullText();
    else
        return;
    internalError(analysis, __LINE__,
                  AString("The arithmetic assignment on line ") + AString(statement.startLine) + " has the non-numeric " +
                      what + "; a value that is not a number is assigned in the move form");
}

const Gex_Symbol& targetSymbol(const Gex_AssignmentStatement& statement, Module& module, int site) {
    if (!statement.target.symbol)
        internalError(module, site, AString("The target ") + statement.target.fullText() + " of the assignment on line " +
                                        AString(statement.startLine) + " is not resolved");
    return *statement.target.symbol;
}
}  // namespace

// Looks through parentheses and unary plus, which leave the value unchanged, and stops at a unary
// minus, which does not. Asked for a resolved operand, +(A) yields the node of A and -A yields 0.
// Asked for another kind, the search also ends with 0 at a resolved operand, because that test
// comes before the node's own kind.
std::uint32_t Gex_AssignmentStatement::findOperandNode(std::uint32_t expression, std::uint32_t kind) const {
    while (expression != 0) {
        if (resolvedOperand(resolvedOperands, expression)) return kind == kResolvedOperandTree ? expression : 0;
        if (kindOf(expression) == kind) return expression;
        expression = visitTree(image(), expression, cases(
            [](Paren node) { return node.inner; },
            [](Sign node) { return node.kind == kUnaryPlusTree ? node.operand : std::uint32_t{0}; },
            [](auto) { return std::uint32_t{0}; }));
    }
    return 0;
}

// Also passes through unary minus, so -(A) yields A. The sign is lost in the result: the remainder
// code uses the node only for the operand's size and writes the value from the whole tree. An
// operator on the way gives 0, which callers report as an operand that is not simple.
std::uint32_t Gex_AssignmentStatement::findSignedOperandNode(std::uint32_t expression) const {
    while (expression != 0) {
        if (resolvedOperand(resolvedOperands, expression)) return expression;
        expression = visitTree(image(), expression, cases(
            [](Paren node) { return node.inner; },
            [](Sign node) { return node.operand; },
            [](auto) { return std::uint32_t{0}; }));
    }
    return 0;
}

// Declares the temporaries that generateArithmetic later looks up by shape, so both must take the
// same branches and use the same sizes. The remainder form has its own set and returns before the
// general temporaries are counted.
void Gex_AssignmentStatement::analyzeArithmetic() {
    const Gex_Symbol& into = targetSymbol(*this, analysis, __LINE__);
    refuseNonNumericArithmetic(*this, into, resolvedOperands, source);
    if (numTempsWanted()) {
        OwnedNodes operands;
        ArithmeticExpr::lookForSubstitutionVariables2(*this, resolvedOperands, source, operands);
    }
    // Stands before the remainder test so that a remainder assigned to a table column marks its
    // table as written to as well.
    if (into.symbolType() == SymTableColumn) {
        auto* table = dynamic_cast<Gex_Table*>(into.owner());
        if (!table) internalError(analysis, __LINE__, AString("The table column ") + into.gexName() + " belongs to no table");
        table->isWrittenTo = true;
    }
    if (analyzeRemainder(source)) return;
    const std::uint32_t digits = into.digits(false);
    const std::uint32_t decimals = into.decimals();
    // The result temporary gets one integer digit more than the binary target as long as the total
    // stays within MaxDigits: a target of 4 digits and no decimals gets 5. At the limit it keeps
    // the target's size. The same choice is repeated in generateArithmetic.
    if (useNumOverflow() && into.dataType() == TypeBIN) {
        if (digits + decimals + 1 <= MaxDigits)
            Gex_TempResultVars::create(digits + 1, decimals);
        else
            Gex_TempResultVars::create(digits, decimals);
    }
    // Under COBOL arithmetic the count stays 0, as the expression goes into a single COMPUTE. The
    // decimals of the target are checked below in either mode.
    std::uint32_t count = 0;
    if (gexArithmetic()) analyzeArithExpr(source, count);
    const std::uint32_t e = workingDecimals(*this, analysis, __LINE__, true);
    Gex_TempVarsHelper::create(MaxDigits + 1 - e, e, count);
}

// Finds a REM at the top of the expression, below any parentheses and signs. It must agree with
// generateRemainderForm: answering true here means that no temporaries for stepwise arithmetic are
// declared. A REM below another operator gives false and is refused later as an invalid tree.
ABoolean Gex_AssignmentStatement::analyzeRemainder(std::uint32_t expression) {
    if (resolvedOperand(resolvedOperands, expression)) return false;
    return visitTree(image(), expression, cases(
        [&](Paren node) -> ABoolean { return analyzeRemainder(node.inner); },
        [&](Sign node) -> ABoolean { return analyzeRemainder(node.operand); },
        [&](Arithmetic node) -> ABoolean {
            if (node.kind != kBinaryRemTree) return false;
            analyzeRemainderTemporaries(node.left, node.right);
            return true;
        },
        [](auto) -> ABoolean { return false; }));
}

void Gex_AssignmentStatement::analyzeRemainderTemporaries(std::uint32_t dividend, std::uint32_t divisor) {
    const Gex_Symbol& into = targetSymbol(*this, analysis, __LINE__);
    // Rounding is left out because the decimals of the quotient decide the remainder. 7 by 2 into
    // a target without decimals gives quotient 3 and remainder 1; with one decimal the quotient is
    // 3.5 and the remainder 0. An extra rounding decimal would change the result.
    const std::uint32_t e = workingDecimals(*this, analysis, __LINE__, false);
    Gex_TempResultVars::create(MaxDigits + 1 - e, e);
    // Takes the remainder itself, so that generateRemainder can compare it with the binary target
    // after the MOVE. Other targets receive the remainder directly from the DIVIDE.
    if (useNumOverflow() && into.dataType() == TypeBIN) Gex_TempResultVars::create(into.digits(false), into.decimals());
    // An operand under a sign is computed into a temporary of its own size first.
    const Gex_Symbol* signedDividend = nullptr;
    if (!findOperandNode(dividend, kResolvedOperandTree)) {
        const std::uint32_t signedOperand = findSignedOperandNode(dividend);
        if (!signedOperand) internalError(analysis, __LINE__, "Left operand of REM isn't a simple operand");
        signedDividend = resolvedOperand(resolvedOperands, signedOperand)->symbol;
        Gex_TempVarsHelper::create(signedDividend->digits(false), signedDividend->decimals(), 1);
    }
    if (!findOperandNode(divisor, kResolvedOperandTree)) {
        const std::uint32_t signedOperand = findSignedOperandNode(divisor);
        if (!signedOperand) internalError(analysis, __LINE__, "right operand of REM isn't a simple operand");
        const Gex_Symbol* signedDivisor = resolvedOperand(resolvedOperands, signedOperand)->symbol;
        // Both computed operands are held until the DIVIDE. For -A REM -B with A and B of the same
        // digits and decimals, two temporaries of that shape are needed; with different shapes,
        // one of each is enough.
        const bool sameShape = signedDividend && signedDivisor->digits(false) == signedDividend->digits(false) &&
                               signedDivisor->decimals() == signedDividend->decimals();
        Gex_TempVarsHelper::create(signedDivisor->digits(false), signedDivisor->decimals(), sameShape ? 2 : 1);
    }
}

// Counts an upper bound for generateComplexExpression. In A + B * C, the plain term A counts 1,
// the plain left factor B nothing and the right factor C 1, giving 2: one for A if it must be
// truncated and one for the product. The sum then reuses the first. A lone operand counts 0.
void Gex_AssignmentStatement::analyzeArithExpr(std::uint32_t expression, std::uint32_t& count) {
    if (resolvedOperand(resolvedOperands, expression)) return;
    auto isPlain = [&](std::uint32_t side) { return findOperandNode(side, kResolvedOperandTree) != 0; };
    visitTree(image(), expression, cases(
        [&](Arithmetic node) {
            if (node.kind == kBinaryRemTree) internalError(analysis, __LINE__, "Invalid tree in analyzeArithExpr");
            // A plain left factor is used as it is; a plain term is truncated into a temporary.
            const bool additive = node.kind == kBinaryAddTree || node.kind == kBinaryMinusTree;
            if (!isPlain(node.left))
                analyzeArithExpr(node.left, count);
            else if (additive)
                ++count;
            // A plain right side counts 1 under each operator. That covers either its truncation
            // as a term or the temporary that receives the step's own result.
            if (isPlain(node.right))
                ++count;
            else
                analyzeArithExpr(node.right, count);
        },
        [&](Paren node) { analyzeArithExpr(node.inner, count); },
        [&](Sign node) {
            // A negated operand is computed into a temporary; a plus sign changes nothing.
            if (!isPlain(node.operand))
                analyzeArithExpr(node.operand, count);
            else if (node.kind == kUnaryMinusTree)
                ++count;
        },
        [&](auto) { internalError(analysis, __LINE__, "Invalid tree in analyzeArithExpr"); }));
}

// Writes any moves to numeric temporaries first, then either the remainder form, which is complete
// in itself, or a COMPUTE. The block and the start line serve only to name the statement in
// overflow reports.
void Gex_AssignmentStatement::generateArithmetic(const Gex_StmtBlock* block) {
    const Gex_Symbol& into = targetSymbol(*this, generation, __LINE__);
    // The operands stay pointed at their numeric temporaries until the statement is written.
    NumTempList temporaries;
    if (numTempsWanted()) generateTempNumMoves(source, temporaries);
    if (generateRemainderForm(source, block)) return;
    const std::uint32_t digits = into.digits(false);
    const std::uint32_t decimals = into.decimals();
    // This test and the sizes below repeat those of analyzeArithmetic; a difference would end in
    // the missing temporary error of resultTemporary.
    const bool checkBinary = useNumOverflow() && into.dataType() == TypeBIN;
    const Gex_Symbol* result = &into;
    const Gex_Symbol* resultQualifier = target.subscriptSymbol;
    // The result temporary takes the place of the target in the COMPUTE. The target's subscript
    // must not go with it, so the qualifier is cleared.
    if (checkBinary) {
        result = resultTemporary(digits + decimals + 1 <= MaxDigits ? digits + 1 : digits, decimals);
        resultQualifier = nullptr;
    }
    std::uint32_t s = decimals;
    if (gexArithmetic()) {
        ZQN_TRACE(generation, 3) << "COMPLEX: " << AString(digits) << " " << AString(decimals) << std::endl;
        // The steps carry the extra rounding decimal and only the last COMPUTE says ROUNDED. For
        // (1 / 3) * 3 into a target of 2 decimals, the steps give .333 and .999, which rounds to
        // 1.00. Without ROUNDED they give .33 and .99.
        s = workingDecimals(*this, generation, __LINE__, true);
        Gex_Symbol* value = nullptr;
        Gex_Symbol* valueQualifier = nullptr;
        // Writes the steps as complete lines of their own, so it has to run before the final
        // COMPUTE line is opened. At the top level nothing is truncated: an expression that is one
        // plain operand comes back as itself and is assigned directly.
        generateComplexExpression(source, value, valueQualifier, digits, s, false, block);
        gen.Code(generation, __LINE__) << col(12) << "COMPUTE " << textOf(*result, resultQualifier)
                                       << (isRounded ? " ROUNDED" : "") << " = " << textOf(*value, valueQualifier);
        gen.endLine();
    } else {
        gen.Code(generation, __LINE__) << col(12) << "COMPUTE " << textOf(*result, resultQualifier)
                                       << (isRounded ? " ROUNDED = " : " = ");
        generateSimpleExpression(source);
        gen.endLine();
    }
    // Uses the working decimals, so a ROUNDED target under GEX arithmetic reaches the limit one
    // digit earlier than an unrounded one.
    const char* routine = overflowRoutine(digits + s + 1 <= MaxDigits);
    if (useNumOverflow()) writeOverflowBlock(block, startLine, routine);
    codeLine(generation, __LINE__, col(12), "END-COMPUTE");
    // With a target of 4 digits, a value of 12345 fits the 5 digit result and raises no size
    // error. If the MOVE then leaves 2345 in the target, the comparison finds the loss and
    // performs the overflow routine. Rounding was already done in the COMPUTE, so it causes no
    // difference here.
    if (checkBinary) {
        // The binary field may not hold what the wider result holds.
        const AString targetText = textOf(target);
        codeLine(generation, __LINE__, col(12), AString("MOVE ") + result->genName() + " TO " + targetText);
        codeLine(generation, __LINE__, col(12), AString("IF ") + result->genName());
        codeLine(generation, __LINE__, col(14), AString("NOT = ") + targetText);
        writeOverflowReport(col(14), block, startLine, routine);
        codeLine(generation, __LINE__, col(12), "END-IF");
    }
    generateTargetFixups(target.symbol, target.subscriptSymbol, false, false);
}

// Visits the operands from left to right and lets substituteNumTemp treat each one. It runs ahead
// of all other output of the statement, because the later lines take their texts from the operands
// as they stand after it.
void Gex_AssignmentStatement::generateTempNumMoves(std::uint32_t expression, NumTempList& list) {
    if (Stmt_SimpleOperand* operand = resolvedOperand(resolvedOperands, expression)) {
        substituteNumTemp(*this, *operand, list);
        return;
    }
    visitTree(image(), expression, cases(
        [&](Arithmetic node) {
            generateTempNumMoves(node.left, list);
            generateTempNumMoves(node.right, list);
        },
        [&](Paren node) { generateTempNumMoves(node.inner, list); },
        [&](Sign node) { generateTempNumMoves(node.operand, list); },
        [&](auto) {
            internalError(generation, __LINE__, "Invalid tree in Gex_AssignmentStatement::generateTempNumMoves");
        }));
}

// Answers false without writing anything when there is no REM at the top, so the caller can go on
// with a COMPUTE. The tree is walked as in analyzeRemainder.
ABoolean Gex_AssignmentStatement::generateRemainderForm(std::uint32_t expression, const Gex_StmtBlock* block) {
    if (resolvedOperand(resolvedOperands, expression)) return false;
    return visitTree(image(), expression, cases(
        [&](Arithmetic node) -> ABoolean {
            if (node.kind != kBinaryRemTree) return false;
            generateRemainder(node.left, node.right, block);
            return true;
        },
        [&](Paren node) -> ABoolean { return generateRemainderForm(node.inner, block); },
        [&](Sign node) -> ABoolean {
            // The remainder is written first and the sign applied to the target afterwards, from
            // the inside out. For -(7 REM 3) into a target without decimals, the target receives 1
            // and is then turned into -1. A plus sign adds no line.
            if (!generateRemainderForm(node.operand, block)) return false;
            if (node.kind == kUnaryMinusTree) {
                const AString targetText = textOf(target);
                codeLine(generation, __LINE__, col(12), AString("COMPUTE ") + targetText + " = (-1 * " + targetText + ")");
            }
            return true;
        },
        [](auto) -> ABoolean { return false; }));
}

void Gex_AssignmentStatement::generateRemainder(std::uint32_t dividend, std::uint32_t divisor,
                                                const Gex_StmtBlock* block) {
    const Gex_Symbol& into = targetSymbol(*this, generation, __LINE__);
    // An operand under a sign is computed into a temporary of its own size first.
    const Gex_Symbol* signedDividend = nullptr;
    AString dividendText;
    // An operand without a minus sign goes into the DIVIDE under its own name. COBOL takes no
    // expression there, so -A has to be computed into a temporary beforehand.
    if (const std::uint32_t plain = findOperandNode(dividend, kResolvedOperandTree)) {
        dividendText = textOf(*resolvedOperand(resolvedOperands, plain));
    } else {
        const std::uint32_t operand = findSignedOperandNode(dividend);
        if (!operand) internalError(generation, __LINE__, "Left operand of REM isn't a simple operand");
        signedDividend = resolvedOperand(resolvedOperands, operand)->symbol;
        // The operand's own size is enough, since parentheses and signs change at most its sign.
        Gex_Symbol* temporary = generalTemporary(signedDividend->digits(false), signedDividend->decimals(), nextTempIndex);
        dividendText = textOf(*temporary, nullptr);
        gen.Code(generation, __LINE__) << col(12) << "COMPUTE " << dividendText << " = ";
        generateSimpleExpression(dividend);
        gen.endLine();
    }
    const Stmt_SimpleOperand* plainDivisor = nullptr;
    AString divisorText;
    // The plain operand is kept for the literal and zero tests below. A divisor under a minus sign
    // leaves it null, so even a negated literal is tested at run time, through its temporary.
    if (const std::uint32_t plain = findOperandNode(divisor, kResolvedOperandTree)) {
        plainDivisor = resolvedOperand(resolvedOperands, plain);
        divisorText = textOf(*plainDivisor);
    } else {
        const std::uint32_t operand = findSignedOperandNode(divisor);
        if (!operand) internalError(generation, __LINE__, "right operand of REM isn't a simple operand");
        const Gex_Symbol* signedDivisor = resolvedOperand(resolvedOperands, operand)->symbol;
        // Temporaries of different shapes are numbered from 1 each.
        if (signedDividend && (signedDivisor->digits(false) != signedDividend->digits(false) ||
                               signedDivisor->decimals() != signedDividend->decimals()))
            nextTempIndex = 1;
        Gex_Symbol* temporary = generalTemporary(signedDivisor->digits(false), signedDivisor->decimals(), nextTempIndex);
        divisorText = textOf(*temporary, nullptr);
        gen.Code(generation, __LINE__) << col(12) << "COMPUTE " << divisorText << " = ";
        generateSimpleExpression(divisor);
        gen.endLine();
    }
    // These sizes must be those of analyzeRemainderTemporaries, rounding left out again, or the
    // quotient temporary is not found.
    const std::uint32_t e = workingDecimals(*this, generation, __LINE__, false);
    const Gex_Symbol* quotient = resultTemporary(MaxDigits + 1 - e, e);
    const AString targetText = textOf(target);
    // Here the DIVIDE stores straight into the target, and with NUMOVFL its size-error phrase also
    // catches a zero divisor, as division by zero is a size error in COBOL.
    if (!useNumOverflow() || into.dataType() != TypeBIN) {
        codeLine(generation, __LINE__, col(12), AString("DIVIDE ") + dividendText);
        codeLine(generation, __LINE__, col(14), AString("BY ") + divisorText);
        codeLine(generation, __LINE__, col(14), AString("GIVING ") + quotient->genName());
        codeLine(generation, __LINE__, col(14), AString("REMAINDER ") + targetText);
        if (useNumOverflow()) writeOverflowBlock(block, startLine, overflowRoutine(into.digits(false) <= MaxDigits));
        codeLine(generation, __LINE__, col(12), "END-DIVIDE");
    } else {
        // The remainder is taken into a result temporary of the target's size and compared with
        // the binary field; a division by zero is reported as an overflow.
        const Gex_Symbol* remainder = resultTemporary(into.digits(false), into.decimals());
        // A plain literal divisor is judged now instead of in the generated code. The literal 3
        // gives the DIVIDE and the comparison without zero tests; a literal 0 gives no DIVIDE and
        // an unconditional overflow report; an item gives the tests in COBOL.
        const bool literal = plainDivisor && plainDivisor->symbol->symbolType() == SymLitNumeric;
        const bool zero = plainDivisor && isZeroLiteral(*plainDivisor);
        std::optional<IndentScope> whenNotZero;
        if (!literal) {
            codeLine(generation, __LINE__, col(12), AString("IF ") + divisorText + " NOT = ZERO");
            whenNotZero.emplace(IndentScope::relative(2));
        }
        if (!zero) {
            codeLine(generation, __LINE__, col(12), AString("DIVIDE ") + dividendText);
            codeLine(generation, __LINE__, col(14), AString("BY ") + divisorText);
            codeLine(generation, __LINE__, col(14), AString("GIVING ") + quotient->genName());
            codeLine(generation, __LINE__, col(14), AString("REMAINDER ") + remainder->genName());
            codeLine(generation, __LINE__, col(12), AString("MOVE ") + remainder->genName() + " TO " + targetText);
        }
        if (!literal) {
            // The indentation has to end before END-IF is written, so that it lines up with its IF
            // in column 12. The overflow scope below is reset for the same reason.
            whenNotZero.reset();
            codeLine(generation, __LINE__, col(12), "END-IF");
            // With a zero divisor the DIVIDE was skipped and the remainder temporary holds no
            // value of this statement. The first condition is then true by itself, so whatever the
            // comparison gives does not matter.
            codeLine(generation, __LINE__, col(12), AString("IF ") + divisorText + " = ZERO");
            codeLine(generation, __LINE__, col(14), AString("OR ") + remainder->genName() + " NOT = " + targetText);
        } else if (!zero) {
            codeLine(generation, __LINE__, col(12), AString("IF ") + remainder->genName() + " NOT = " + targetText);
        }
        std::optional<IndentScope> whenOverflow;
        if (!zero) whenOverflow.emplace(IndentScope::relative(2));
        writeOverflowReport(col(12), block, startLine, "PERFORM QYZOVER-ROUTINE");
        if (!zero) {
            whenOverflow.reset();
            codeLine(generation, __LINE__, col(12), "END-IF");
        }
    }
    generateTargetFixups(target.symbol, target.subscriptSymbol, false, false);
}

// Appends to the code line that is already open: the caller starts it with the COMPUTE and ends it
// afterwards. No line may be started in between, so whatever needs lines of its own must be
// written before.
void Gex_AssignmentStatement::generateSimpleExpression(std::uint32_t expression) {
    if (const Stmt_SimpleOperand* operand = resolvedOperand(resolvedOperands, expression)) {
        gen << textOf(*operand);
        return;
    }
    auto invalid = [&] {
        internalError(generation, __LINE__, "Gex_AssignmentStatement::generateSimpleExpression has an invalid tree.");
    };
    visitTree(image(), expression, cases(
        [&](Arithmetic node) {
            const char* operatorText = arithmeticOperatorText(node.kind);
            if (!operatorText) invalid();
            generateSimpleExpression(node.left);
            gen << operatorText;
            generateSimpleExpression(node.right);
        },
        [&](Paren node) {
            gen << "(";
            generateSimpleExpression(node.inner);
            gen << ")";
        },
        [&](Sign node) {
            if (node.kind == kUnaryPlusTree) {
                generateSimpleExpression(node.operand);
                return;
            }
            // COBOL gets the minus sign as a multiplication in parentheses, so it can follow
            // another operator: B - -A becomes B - (-1 * A).
            gen << "(-1 * ";
            generateSimpleExpression(node.operand);
            gen << ")";
        },
        [&](auto) { invalid(); }));
}

// Writes one COMPUTE per operation, innermost first, and hands back where the value lies. True
// means that it lies in a general temporary, which the caller may overwrite or release; false
// means an item of the program, which must not be changed. The digits are those of the target and
// serve only to choose the overflow routine.
ABoolean Gex_AssignmentStatement::generateComplexExpression(std::uint32_t expression, Gex_Symbol*& result,
                                                            Gex_Symbol*& qualifier, std::uint32_t digits,
                                                            std::uint32_t decimals, ABoolean truncate,
                                                            const Gex_StmtBlock* block) {
    const std::uint32_t temporaryDigits = MaxDigits + 1 - decimals;
    if (Stmt_SimpleOperand* operand = resolvedOperand(resolvedOperands, expression)) {
        // Truncation is asked for the terms of additions and subtractions only. With a target
        // without decimals, items of 1.6 and 1.6 become 1 and 1 and add up to 2, not 3. Factors
        // keep their decimals, and a term that already fits is used directly.
        if (!truncate || operand->symbol->decimals() <= decimals) {
            result = operand->symbol;
            qualifier = operand->subscriptSymbol;
            return false;
        }
        // A term loses the decimals the target cannot hold before it is added.
        Gex_Symbol* temporary = generalTemporary(temporaryDigits, decimals, nextTempIndex);
        codeLine(generation, __LINE__, col(12), AString("COMPUTE ") + textOf(*temporary, nullptr) + " = " + textOf(*operand));
        if (useNumOverflow()) writeOverflowBlock(block, startLine, overflowRoutine(digits != MaxDigits + 1));
        codeLine(generation, __LINE__, col(12), "END-COMPUTE");
        result = temporary;
        qualifier = nullptr;
        return true;
    }
    auto invalid = [&] {
        internalError(generation, __LINE__, "Gex_AssignmentStatement::generateComplexExpression has an invalid tree.");
    };
    // The value of a part: in `value`, `valueQualifier`; true when it was computed into a temporary.
    auto generatePart = [&](std::uint32_t part, Gex_Symbol*& value, Gex_Symbol*& valueQualifier, bool truncatePart) {
        return generateComplexExpression(part, value, valueQualifier, digits, decimals, truncatePart, block) != 0;
    };
    return visitTree(image(), expression, cases(
        [&](Arithmetic node) -> ABoolean {
            const char* operatorText = arithmeticOperatorText(node.kind);
            if (!operatorText) invalid();
            const bool additive = node.kind == kBinaryAddTree || node.kind == kBinaryMinusTree;
            Gex_Symbol *left = nullptr, *leftQualifier = nullptr, *right = nullptr, *rightQualifier = nullptr;
            // Left before right, because the temporaries are taken and released like a stack. The
            // left value must still be held while the right side is computed.
            const bool leftInTemporary = generatePart(node.left, left, leftQualifier, additive);
            const bool rightInTemporary = generatePart(node.right, right, rightQualifier, additive);
            // The sides' temporaries are free again once the step has read them.
            if (leftInTemporary) --nextTempIndex;
            // After both releases the index points at the first temporary the sides used, so the
            // step writes over its own input. If A was truncated into temporary 1 and B * C
            // computed into 2, the sum reads both and goes into 1. COBOL stores the result only
            // after the operands are evaluated.
            if (rightInTemporary) --nextTempIndex;
            Gex_Symbol* temporary = generalTemporary(temporaryDigits, decimals, nextTempIndex);
            codeLine(generation, __LINE__, col(12),
                     AString("COMPUTE ") + textOf(*temporary, nullptr) + " = " + textOf(*left, leftQualifier) +
                         operatorText + textOf(*right, rightQualifier));
            if (useNumOverflow()) {
                writeOverflowBlock(block, startLine, overflowRoutine(digits + decimals + 1 <= MaxDigits));
                codeLine(generation, __LINE__, col(12), "END-COMPUTE");
            }
            result = temporary;
            qualifier = nullptr;
            return true;
        },
        [&](Paren node) -> ABoolean { return generatePart(node.inner, result, qualifier, truncate); },
        [&](Sign node) -> ABoolean {
            if (node.kind == kUnaryPlusTree) return generatePart(node.operand, result, qualifier, truncate);
            Gex_Symbol *value = nullptr, *valueQualifier = nullptr;
            if (generatePart(node.operand, value, valueQualifier, truncate)) {
                // A value in a temporary is negated in place and uses no further one, which
                // matches the count in analyzeArithExpr. An item of the program goes through a new
                // temporary instead, since negating it in place would change the user's data.
                const AString valueText = textOf(*value, nullptr);
                codeLine(generation, __LINE__, col(12), AString("COMPUTE ") + valueText + " = -1 * " + valueText);
                result = value;
            } else {
                Gex_Symbol* temporary = generalTemporary(temporaryDigits, decimals, nextTempIndex);
                codeLine(generation, __LINE__, col(12),
                         AString("COMPUTE ") + textOf(*temporary, nullptr) + " = -1 * " + textOf(*value, valueQualifier));
                result = temporary;
            }
            qualifier = nullptr;
            return true;
        },
        [&](auto) -> ABoolean {
            invalid();
            return false;
        }));
}
