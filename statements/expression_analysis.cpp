#include "statements/expression_analysis.h"

#include <memory>

#include "driver/task_set.h"
#include "model/application.h"
#include "model/record_table_items.h"
#include "model/table.h"
#include "model/temporaries.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/module.h"
#include "statements/resolved_operands.h"
#include "statements/simple_operand.h"
#include "statements/statement.h"
#include "statements/statement_trees.h"
#include "statements/statements_unit.h"
#include "statements/tree_builders.h"
#include "statements/tree_views.h"

namespace {
Module& module = statementsUnit;

// The record item kinds and table columns: the operands that have storage of their own.
constexpr std::uint32_t kStoredItemKinds = SymLevel77WorkStor | SymRecordItem | SymHdbSegmentItem | SymSqlRowItem |
                                           SymTableColumn;
static_assert(kStoredItemKinds == 0x4E800);
constexpr std::uint32_t kLiteralKinds = SymLitNumeric | SymLitDbcs | SymLitMixed | SymLitSbcs;

// The left operand of IS and NOT is looked up by the keyword that follows it.
struct KeywordMask {
    const char* keyword;
    std::uint32_t mask;
};
constexpr std::uint32_t kMapVariableOrWord = SymSpecialWord | SymMapVariable;
constexpr KeywordMask kKeywordMasks[] = {
    {"MODIFIED", kMapVariableOrWord | SymMap},
    {"CURSOR", kMapVariableOrWord},
    {"DATA", kMapVariableOrWord},
    {"BLANK", kDataMask},
    {"BLANKS", kDataMask},
    {"NUMERIC", kDataMask},
    {"NULL", kMapVariableOrWord | SymSqlRowItem},
    {"NULLS", kMapVariableOrWord},
    {"TRUNC", SymSpecialWord | SymSqlRowItem},
    // The I/O states of a record.
    {"ERR", SymSpecialWord | SymRecord},
    {"EOF", SymSpecialWord | SymRecord},
    {"NRF", SymSpecialWord | SymRecord},
    {"LOK", SymSpecialWord | SymRecord},
    {"DED", SymSpecialWord | SymRecord},
    {"DUP", SymSpecialWord | SymRecord},
    {"UNQ", SymSpecialWord | SymRecord},
    {"HRD", SymSpecialWord | SymRecord},
    {"FUL", SymSpecialWord | SymRecord},
    {"FMT", SymSpecialWord | SymRecord},
    {"FNF", SymSpecialWord | SymRecord},
    {"FNA", SymSpecialWord | SymRecord},
};

std::uint32_t keywordMask(const AString& keyword) {
    for (const KeywordMask& entry : kKeywordMasks)
        if (keyword == entry.keyword) return entry.mask;
    return kBroadOperandMask;
}

const CallerMemory& image() { return callerImage(module); }

std::uint32_t kindOf(std::uint32_t tree) { return tree == 0 ? 0 : TreeNodeView(image(), tree).kind(); }

bool isArithmeticOperator(std::uint32_t kind) {
    return kind == kBinaryAddTree || kind == kBinaryDivTree || kind == kBinaryMinusTree || kind == kBinaryMulTree ||
           kind == kBinaryRemTree;
}
bool isLogicalOperator(std::uint32_t kind) { return kind == kBinaryAndTree || kind == kBinaryOrTree; }
bool isUnarySign(std::uint32_t kind) { return kind == kUnaryMinusTree || kind == kUnaryPlusTree; }

bool isNumberToken(std::uint32_t tree) {
    return kindOf(tree) == kTokenTree && tokenOperandKind(image(), tree) == TokenOperandKind::kNumber;
}

const Gex_Symbol& symbolOf(const Stmt_SimpleOperand& operand) {
    if (!operand.symbol) internalError(module, __LINE__, AString("The operand ") + operand.fullText() + " was not resolved");
    return *operand.symbol;
}

bool isLiteralSymbol(const Gex_Symbol& symbol) { return (symbol.symbolType() & kLiteralKinds) != 0; }

// A NUM or NUMC record item or table column: the operands that SPZERO moves into temporaries.
bool isNumericItemOperand(const Stmt_SimpleOperand& operand) {
    const Gex_Symbol* symbol = operand.symbol;
    if (!symbol || (symbol->symbolType() & kStoredItemKinds) == 0) return false;
    return symbol->dataType() == TypeNUM || symbol->dataType() == TypeNUMC;
}

Gex_Appl& application() {
    if (!Gex_Statement::pCAP) internalError(module, __LINE__, "No application is being analysed");
    return *Gex_Statement::pCAP;
}

bool useSpZero() { return taskSet.ctlView().useSpZero() != 0; }

// The operand read from the subtree, recorded as what the subtree stands for.
Stmt_SimpleOperand& replaceByOperand(ResolvedOperands& resolved, std::uint32_t tree) {
    auto operand = std::make_unique<Stmt_SimpleOperand>();
    operand->reader(tree);
    return resolved.replace(tree, std::move(operand));
}

Stmt_SimpleOperand& fixConditionOp(ResolvedOperands& resolved, std::uint32_t tree) {
    switch (kindOf(tree)) {
    case kDotTree: case kSubscriptTree: case kTokenTree: case kUnaryMinusTree: case kUnaryPlusTree:
        return replaceByOperand(resolved, tree);
    default:
        internalError(module, __LINE__, "Invalid condition operand in fixConditionOp");
    }
}

void fixComparison(int code, ResolvedOperands& resolved, std::uint32_t leftTree, std::uint32_t rightTree,
                   const Gex_Symbol* scope) {
    Stmt_SimpleOperand& left = fixConditionOp(resolved, leftTree);
    Stmt_SimpleOperand& right = fixConditionOp(resolved, rightTree);
    switch (code) {
    case kCompareIs: case kCompareNot:
        // The right operand is the keyword; it names no symbol.
        left.fixSimpleOperand(keywordMask(right.fullText()), scope);
        return;
    case kCompareIn:
        // QYZTST is tested against a list through its second word.
        if (left.lookupText() == "QYZTST") {
            left.kind = Stmt_SimpleOperand::kName;
            left.name = "QYZTST2";
        }
        break;
    default:
        break;
    }
    left.fixSimpleOperand(kOperandMask, scope);
    right.fixSimpleOperand(kOperandMask, scope);
}

// The two operands of a CONDITION, both resolved.
struct Comparison {
    int code;
    Stmt_SimpleOperand* left;
    Stmt_SimpleOperand* right;
};

Comparison comparisonOf(const ResolvedOperands& resolved, std::uint32_t condition) {
    const ConditionTreeView view(image(), condition);
    return {conditionType(image(), view.op()), resolvedOperand(resolved, view.left()),
            resolvedOperand(resolved, view.right())};
}

void recordNumTemp(Stmt_SimpleOperand& operand, OwnedNodes& list) {
    if (!isNumericItemOperand(operand)) return;
    for (Stmt_SimpleOperand* known : objects<Stmt_SimpleOperand>(list))
        if (known->symbol == operand.symbol && known->subscriptSymbol == operand.subscriptSymbol) return;
    Gex_TempNumVarsHelper::create(operand.symbol->digits(false), operand.symbol->decimals());
    list.addAsLast(new ObjectNode<Stmt_SimpleOperand>(&operand));
}

bool isTypePair(Enum_DataType left, Enum_DataType right, Enum_DataType first, Enum_DataType second) {
    return (left == first && right == second) || (left == second && right == first);
}
}  // namespace

Stmt_SimpleOperand* resolvedOperand(const ResolvedOperands& resolved, std::uint32_t tree) {
    return resolved.find(tree);
}

void fixArithExpr2(ResolvedOperands& resolved, std::uint32_t tree, std::uint32_t mask, const Gex_Symbol* scope) {
    if (tree == 0) return;
    const std::uint32_t kind = kindOf(tree);
    if (isArithmeticOperator(kind)) {
        const BinaryTreeView view(image(), tree);
        fixArithExpr2(resolved, view.left(), mask, scope);
        fixArithExpr2(resolved, view.right(), mask, scope);
        return;
    }
    switch (kind) {
    case kParenTree:
        fixArithExpr2(resolved, ParenTreeView(image(), tree).tree(), mask, scope);
        return;
    case kUnaryMinusTree: case kUnaryPlusTree: {
        // A sign before a number makes a signed number; before anything else it is an operator.
        const std::uint32_t operand = UnaryTreeView(image(), tree).operand();
        if (!isNumberToken(operand)) {
            fixArithExpr2(resolved, operand, mask, scope);
            return;
        }
        break;
    }
    case kDotTree: case kSubscriptTree: case kTokenTree:
        break;
    default:
        internalError(module, __LINE__, "Invalid arithmetic tree");
    }
    // Resolved before it is recorded, so that an analysis run again keeps the first operand
    // until the new one stands.
    auto operand = std::make_unique<Stmt_SimpleOperand>();
    operand->reader(tree);
    operand->fixSimpleOperand(mask, scope);
    resolved.replace(tree, std::move(operand));
}

void fixConditionalExpr2(ResolvedOperands& resolved, std::uint32_t tree, const Gex_Symbol* scope) {
    if (tree == 0) return;
    const std::uint32_t kind = kindOf(tree);
    if (isLogicalOperator(kind)) {
        const BinaryTreeView view(image(), tree);
        fixConditionalExpr2(resolved, view.left(), scope);
        fixConditionalExpr2(resolved, view.right(), scope);
        return;
    }
    switch (kind) {
    case kConditionTree: {
        const ConditionTreeView view(image(), tree);
        fixComparison(conditionType(image(), view.op()), resolved, view.left(), view.right(), scope);
        return;
    }
    case kParenTree:
        fixConditionalExpr2(resolved, ParenTreeView(image(), tree).tree(), scope);
        return;
    default:
        internalError(module, __LINE__, "Invalid condition tree in fixConditionalExpr2");
    }
}

// Phase 1 leaves an absent tree alone; so does phase 2: it has nothing to decide or count.
ABoolean isAComplexConditionalExpr(const ResolvedOperands& resolved, std::uint32_t condition) {
    if (condition == 0) return false;
    const std::uint32_t kind = kindOf(condition);
    if (isLogicalOperator(kind)) {
        const BinaryTreeView view(image(), condition);
        return isAComplexConditionalExpr(resolved, view.left()) || isAComplexConditionalExpr(resolved, view.right());
    }
    switch (kind) {
    case kConditionTree: {
        const Comparison comparison = comparisonOf(resolved, condition);
        if (!comparison.left || !comparison.right)
            internalError(module, __LINE__, "Invalid condition in isAComplexConditionalExpr");
        return isAComplexCompare(comparison.code, *comparison.left, *comparison.right);
    }
    case kParenTree:
        return isAComplexConditionalExpr(resolved, ParenTreeView(image(), condition).tree());
    default:
        internalError(module, __LINE__, "Invalid condition tree in isAComplexConditionalExpr");
    }
}

ABoolean isAComplexCompare(int code, const Stmt_SimpleOperand& left, const Stmt_SimpleOperand& right) {
    if (code == kCompareIn) return true;
    if (code == kCompareIs || code == kCompareNot) return right.name == "DATA";
    const Gex_Symbol& leftSymbol = symbolOf(left);
    const Gex_Symbol& rightSymbol = symbolOf(right);
    if (isLiteralSymbol(leftSymbol) && isLiteralSymbol(rightSymbol)) return true;
    const Enum_DataType leftType = leftSymbol.dataType();
    const Enum_DataType rightType = rightSymbol.dataType();
    if (leftType == TypeHEX && rightType == TypeHEX) return leftSymbol.bytes() != rightSymbol.bytes();
    return isTypePair(leftType, rightType, TypeCHA, TypeHEX) || isTypePair(leftType, rightType, TypeCHA, TypeNUM);
}

void analyzeComplexCompare(const Stmt_SimpleOperand& left, const Stmt_SimpleOperand& right) {
    const Gex_Symbol& leftSymbol = symbolOf(left);
    const Gex_Symbol& rightSymbol = symbolOf(right);
    const Enum_DataType leftType = leftSymbol.dataType();
    const Enum_DataType rightType = rightSymbol.dataType();
    const bool twoNumbers = leftType == TypeNUM && rightType == TypeNUM && leftSymbol.symbolType() == SymLitNumeric &&
                            rightSymbol.symbolType() == SymLitNumeric;
    if (twoNumbers || isTypePair(leftType, rightType, TypeCHA, TypeNUM)) {
        application().callsNumService = true;
    } else if ((leftType == TypeHEX && rightType == TypeHEX && leftSymbol.bytes() != rightSymbol.bytes()) ||
               isTypePair(leftType, rightType, TypeCHA, TypeHEX)) {
        application().callsHexService = true;
    }
}

void ConditionalExpr::analyzeComplexCondition2(Gex_Statement& statement, const ResolvedOperands& resolved,
                                               std::uint32_t condition, ABoolean temporariesWanted) {
    if (condition == 0) return;
    const std::uint32_t kind = kindOf(condition);
    // Each largest part that can be written inline, and each comparison that cannot, moves its
    // numeric operands into temporaries of its own.
    if (temporariesWanted && useSpZero() &&
        (kind == kConditionTree || !isAComplexConditionalExpr(resolved, condition))) {
        OwnedNodes list;
        lookForSubstitutionVariables2(statement, resolved, condition, list);
        temporariesWanted = false;
    }
    if (isLogicalOperator(kind)) {
        const BinaryTreeView view(image(), condition);
        analyzeComplexCondition2(statement, resolved, view.left(), temporariesWanted);
        analyzeComplexCondition2(statement, resolved, view.right(), temporariesWanted);
        return;
    }
    switch (kind) {
    case kConditionTree: {
        const Comparison comparison = comparisonOf(resolved, condition);
        if (comparison.code == kCompareIs || comparison.code == kCompareNot) return;
        if (!comparison.left || !comparison.right)
            internalError(module, __LINE__, "Invalid tree passed to analyzeComplexCompare");
        analyzeComplexCompare(*comparison.left, *comparison.right);
        return;
    }
    case kParenTree:
        analyzeComplexCondition2(statement, resolved, ParenTreeView(image(), condition).tree(), temporariesWanted);
        return;
    default:
        internalError(module, __LINE__, "Invalid tree type in ConditionalExpr::analyzeComplexCondition2!");
    }
}

void ConditionalExpr::lookForSubstitutionVariables2(Gex_Statement& statement, const ResolvedOperands& resolved,
                                                    std::uint32_t tree, OwnedNodes& list) {
    if (tree == 0) return;
    if (Stmt_SimpleOperand* operand = resolvedOperand(resolved, tree)) {
        recordNumTemp(*operand, list);
        return;
    }
    const std::uint32_t kind = kindOf(tree);
    if (isLogicalOperator(kind)) {
        const BinaryTreeView view(image(), tree);
        lookForSubstitutionVariables2(statement, resolved, view.left(), list);
        lookForSubstitutionVariables2(statement, resolved, view.right(), list);
        return;
    }
    switch (kind) {
    case kConditionTree: {
        const ConditionTreeView view(image(), tree);
        lookForSubstitutionVariables2(statement, resolved, view.left(), list);
        const int code = conditionType(image(), view.op());
        if (code == kCompareIn) {
            // The list's element is compared through a temporary of its own, not shared.
            const Stmt_SimpleOperand* element = resolvedOperand(resolved, view.right());
            if (element && isNumericItemOperand(*element))
                Gex_TempNumVarsHelper::create(element->symbol->digits(false), element->symbol->decimals());
        } else if (code != kCompareIs && code != kCompareNot) {
            lookForSubstitutionVariables2(statement, resolved, view.right(), list);
        }
        return;
    }
    case kParenTree:
        lookForSubstitutionVariables2(statement, resolved, ParenTreeView(image(), tree).tree(), list);
        return;
    default:
        internalError(module, __LINE__, "ConditionalExpr::lookForSubstitutionVariables2");
    }
}

void ArithmeticExpr::lookForSubstitutionVariables2(Gex_Statement& statement, const ResolvedOperands& resolved,
                                                   std::uint32_t tree, OwnedNodes& list) {
    if (tree == 0) return;
    if (Stmt_SimpleOperand* operand = resolvedOperand(resolved, tree)) {
        recordNumTemp(*operand, list);
        return;
    }
    const std::uint32_t kind = kindOf(tree);
    if (isArithmeticOperator(kind)) {
        const BinaryTreeView view(image(), tree);
        lookForSubstitutionVariables2(statement, resolved, view.left(), list);
        lookForSubstitutionVariables2(statement, resolved, view.right(), list);
    } else if (kind == kParenTree) {
        lookForSubstitutionVariables2(statement, resolved, ParenTreeView(image(), tree).tree(), list);
    } else if (isUnarySign(kind)) {
        lookForSubstitutionVariables2(statement, resolved, UnaryTreeView(image(), tree).operand(), list);
    } else {
        internalError(module, __LINE__, "Invalid tree in ArithmeticExpr::lookForSubstitutionVariables2");
    }
}

void ConditionalExpr::addToListOfTablesUsed2(Gex_Statement& statement, const ResolvedOperands& resolved,
                                             std::uint32_t tree) {
    if (tree == 0) return;
    if (const Stmt_SimpleOperand* operand = resolvedOperand(resolved, tree)) {
        addTableOfColumn(statement, operand->symbol);
        return;
    }
    const std::uint32_t kind = kindOf(tree);
    if (isLogicalOperator(kind)) {
        const BinaryTreeView view(image(), tree);
        addToListOfTablesUsed2(statement, resolved, view.left());
        addToListOfTablesUsed2(statement, resolved, view.right());
    } else if (kind == kConditionTree) {
        const ConditionTreeView view(image(), tree);
        addToListOfTablesUsed2(statement, resolved, view.left());
        const int code = conditionType(image(), view.op());
        if (code != kCompareIs && code != kCompareNot) addToListOfTablesUsed2(statement, resolved, view.right());
    } else if (kind == kParenTree) {
        addToListOfTablesUsed2(statement, resolved, ParenTreeView(image(), tree).tree());
    } else {
        internalError(module, __LINE__, "Invalid tree in addToListOfTablesUsed2");
    }
}

void ArithmeticExpr::addToListOfTablesUsed2(Gex_Statement& statement, const ResolvedOperands& resolved,
                                            std::uint32_t tree) {
    if (tree == 0) return;
    if (const Stmt_SimpleOperand* operand = resolvedOperand(resolved, tree)) {
        addTableOfColumn(statement, operand->symbol);
        return;
    }
    const std::uint32_t kind = kindOf(tree);
    if (isArithmeticOperator(kind)) {
        const BinaryTreeView view(image(), tree);
        addToListOfTablesUsed2(statement, resolved, view.left());
        addToListOfTablesUsed2(statement, resolved, view.right());
    } else if (kind == kParenTree) {
        addToListOfTablesUsed2(statement, resolved, ParenTreeView(image(), tree).tree());
    } else if (isUnarySign(kind)) {
        addToListOfTablesUsed2(statement, resolved, UnaryTreeView(image(), tree).operand());
    } else {
        internalError(module, __LINE__, "Invalid tree in addToListOfTablesUsed2");
    }
}

void addTableOfColumn(Gex_Statement& statement, const Gex_Symbol* symbol) {
    if (!symbol || symbol->symbolType() != SymTableColumn) return;
    auto* table = dynamic_cast<Gex_Table*>(symbol->owner());
    if (!table) internalError(module, __LINE__, AString("The table column ") + symbol->gexName() + " belongs to no table");
    statement.addTableUsed(table);
}

std::uint32_t makeTableColumnOperand(std::uint32_t tableToken, std::uint32_t columnTree, unsigned n,
                                     ABoolean& defaulted) {
    CallerMemory& memory = CallerMemory::currentForWrite();
    if (columnTree != 0) return buildDot(memory, tableToken, columnTree);
    const AString tableName = getTokenName(memory, tableToken);
    auto* table = dynamic_cast<Gex_Table*>(Gex_Symbol::find(tableName, kTableMask, nullptr));
    if (!table)
        internalError(module, __LINE__, AString("There is no table named \"") + tableName + "\", mask = " + AString(kTableMask));
    seqnode* column = table->columns.elementAtPosition(static_cast<int>(n));
    if (!column) internalError(module, __LINE__, AString("Column ") + AString(n) + " was not found off of pTab_Sym");
    const std::uint32_t columnToken = buildNameToken(memory, objectOf<Gex_TableColumnItem>(column)->gexName());
    defaulted = true;
    return buildDot(memory, tableToken, columnToken);
}
