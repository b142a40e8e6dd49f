/*
 * Resolves the operands of conditions and arithmetic expressions, then answers what generation
 * needs to know about them: whether a condition can be written inline, which conversion services
 * it calls, which numeric temporaries it takes and which tables it uses. fixConditionalExpr2 and
 * fixArithExpr2 have to run first; they walk the tree in the caller's memory and record one
 * operand per operand subtree in ResolvedOperands, under the subtree's address. The later walks
 * find the operands there by address and leave the tree as it is. Results also go to shared state:
 * service flags on the application being written, and the list of numeric temporaries.
 */
#include "statements/expression_analysis.h"

#include <memory>

#include "model/application.h"
#include "model/record_table_items.h"
#include "model/table.h"
#include "model/temporaries.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/task_set.h"
#include "statements/resolved_operands.h"
#include "statements/simple_operand.h"
#include "statements/statement.h"
#include "statements/statement_trees.h"
#include "statements/statements_unit.h"
#include "statements/tree_builders.h"
#include "statements/tree_views.h"
#include "statements/tree_visit.h"

using namespace tree_visit;

namespace {
Module& module = statementsUnit;

// The record item kinds and table columns: the operands that have storage of their own.
constexpr std::uint32_t kStoredItemKinds = SymLevel77WorkStor | SymRecordItem | SymHdbSegmentItem | SymSqlRowItem |
                                           SymTableColumn;
// Stops the build when a changed symbol kind value alters the union of these five kinds.
static_assert(kStoredItemKinds == 0x4E800);
constexpr std::uint32_t kLiteralKinds = SymLitNumeric | SymLitDbcs | SymLitMixed | SymLitSbcs;

// The left operand of IS and NOT is looked up by the keyword that follows it.
struct KeywordMask {
    const char* keyword;
    std::uint32_t mask;
};
constexpr std::uint32_t kMapVariableOrWord = SymSpecialWord | SymMapVariable;
// Rows are compared by exact text. NULL and NULLS differ on purpose of the lookup: a SQL row item
// can be found before NULL but not before NULLS.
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

// A keyword without a row is no error here; its left operand is looked up with the broad mask
// instead.
std::uint32_t keywordMask(const AString& keyword) {
    for (const KeywordMask& entry : kKeywordMasks)
        if (keyword == entry.keyword) return entry.mask;
    return kBroadOperandMask;
}

const CallerMemory& image() { return callerImage(module); }

// An absent tree gives kind 0 without a view being made on address 0.
std::uint32_t kindOf(std::uint32_t tree) { return tree == 0 ? 0 : TreeNodeView(image(), tree).kind(); }

// The kind is tested first because only a token node can be asked for its token operand kind.
bool isNumberToken(std::uint32_t tree) {
    return kindOf(tree) == kTokenTree && tokenOperandKind(image(), tree) == TokenOperandKind::kNumber;
}

// An operand can be recorded and still have no symbol, as the keyword after IS or NOT does.
// Callers must therefore sort out those comparisons before they ask for symbols, or the run ends
// here.
const Gex_Symbol& symbolOf(const Stmt_SimpleOperand& operand) {
    if (!operand.symbol) internalError(module, __LINE__, AString("The operand ") + operand.fullText() + " was not resolved");
    return *operand.symbol;
}

bool isLiteralSymbol(const Gex_Symbol& symbol) { return (symbol.symbolType() & kLiteralKinds) != 0; }

// A NUM or NUMC record item or table column: the operands that SPZERO moves into temporaries.
bool isNumericItemOperand(const Stmt_SimpleOperand& operand) {
    // An operand without a symbol, such as a keyword, simply counts as not numeric. Literals are
    // left out by the kind test even when their type is NUM, so they get no temporary.
    const Gex_Symbol* symbol = operand.symbol;
    if (!symbol || (symbol->symbolType() & kStoredItemKinds) == 0) return false;
    return symbol->dataType() == TypeNUM || symbol->dataType() == TypeNUMC;
}

bool useSpZero() { return taskSet.ctlView().useSpZero() != 0; }

// The operand read from the subtree, recorded as what the subtree stands for.
Stmt_SimpleOperand& replaceByOperand(ResolvedOperands& resolved, std::uint32_t tree) {
    // The operand is recorded with its text only; its symbol stays unset until fixSimpleOperand
    // runs on the returned reference. ResolvedOperands owns it, and a later replace for the same
    // address ends the use of that reference.
    auto operand = std::make_unique<Stmt_SimpleOperand>();
    operand->reader(tree);
    return resolved.replace(tree, std::move(operand));
}

Stmt_SimpleOperand& fixConditionOp(ResolvedOperands& resolved, std::uint32_t tree) {
    // A side of a comparison is a single operand: a name, a qualified or subscripted name, a
    // literal, or one of these with a sign. The sign stays part of the operand, since the record
    // is made under the sign's own address. An absent side or an arithmetic expression ends in the
    // internal error.
    switch (kindOf(tree)) {
    case kDotTree: case kSubscriptTree: case kTokenTree: case kUnaryMinusTree: case kUnaryPlusTree:
        return replaceByOperand(resolved, tree);
    default:
        internalError(module, __LINE__, "Invalid condition operand in fixConditionOp");
    }
}

void fixComparison(int code, ResolvedOperands& resolved, std::uint32_t leftTree, std::uint32_t rightTree,
                   const Gex_Symbol* scope) {
    // Both sides are read before either is looked up, because under IS and NOT the text of the
    // right side chooses the mask for the left. For "A IS NUMERIC" the right text is NUMERIC, so A
    // is looked up with kDataMask and the right operand keeps no symbol.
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
            // The change has to come before the lookups after the switch, which would otherwise
            // search for QYZTST itself.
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
struct Comparands {
    int code;
    Stmt_SimpleOperand* left;
    Stmt_SimpleOperand* right;
};

// Either pointer is null when nothing was recorded for that side, so callers test them before use.
// The operands still belong to ResolvedOperands.
Comparands comparandsOf(const ResolvedOperands& resolved, const ConditionTreeView& view) {
    return {conditionType(image(), view.op()), resolvedOperand(resolved, view.left()),
            resolvedOperand(resolved, view.right())};
}

void recordNumTemp(Stmt_SimpleOperand& operand, OwnedNodes& list) {
    if (!isNumericItemOperand(operand)) return;
    // Two uses share a temporary only when both symbol and subscript symbol are the same. Within
    // one list, "A = 1 OR A = 2" makes one temporary for A, while A(I) and A(J) make two.
    for (Stmt_SimpleOperand* known : objects<Stmt_SimpleOperand>(list))
        if (known->symbol == operand.symbol && known->subscriptSymbol == operand.subscriptSymbol) return;
    // The temporary takes the digits and decimals of the item, so that its value fits unchanged.
    Gex_TempNumVarsHelper::create(operand.symbol->digits(false), operand.symbol->decimals());
    list.addAsLast(new ObjectNode<Stmt_SimpleOperand>(&operand));
}

bool isTypePair(Enum_DataType left, Enum_DataType right, Enum_DataType first, Enum_DataType second) {
    return (left == first && right == second) || (left == second && right == first);
}
}  // namespace

// Null means that no operand was recorded at this address. The walks below use this to tell an
// operand from an operator, and ask before visiting the node: a name or literal has no case of its
// own in their visits and would end in the internal error.
Stmt_SimpleOperand* resolvedOperand(const ResolvedOperands& resolved, std::uint32_t tree) {
    return resolved.find(tree);
}

// Descends through operators and records an operand at each leaf. In "A + (B * -5)" it records A,
// B and the whole of -5, the last under the address of its sign. In "A + -B" the sign is an
// operator and only B is recorded, under its own address.
void fixArithExpr2(ResolvedOperands& resolved, std::uint32_t tree, std::uint32_t mask, const Gex_Symbol* scope) {
    if (tree == 0) return;
    auto fix = [&](std::uint32_t part) { fixArithExpr2(resolved, part, mask, scope); };
    // True for an operator, whose parts are fixed; false for an operand.
    const bool isOperator = visitTree(image(), tree, cases(
        [&](Arithmetic node) {
            fix(node.left);
            fix(node.right);
            return true;
        },
        [&](Paren node) {
            fix(node.inner);
            return true;
        },
        [&](Sign node) {
            // A sign before a number makes a signed number; before anything else it is an operator.
            if (isNumberToken(node.operand)) return false;
            fix(node.operand);
            return true;
        },
        [&](OtherNode node) {
            // The leaves allowed here are names, qualified or subscripted names and literals;
            // another node kind means the tree is no arithmetic expression.
            if (node.kind != kDotTree && node.kind != kSubscriptTree && node.kind != kTokenTree)
                internalError(module, __LINE__, "Invalid arithmetic tree");
            return false;
        },
        [&](auto) -> bool { internalError(module, __LINE__, "Invalid arithmetic tree"); }));
    if (isOperator) return;
    // Resolved before it is recorded, so that an analysis run again keeps the first operand
    // until the new one stands.
    auto operand = std::make_unique<Stmt_SimpleOperand>();
    operand->reader(tree);
    operand->fixSimpleOperand(mask, scope);
    resolved.replace(tree, std::move(operand));
}

// Only the logical structure is walked here. A comparison goes as a whole to fixComparison,
// because how one side is resolved can depend on the other side and on the comparison code.
void fixConditionalExpr2(ResolvedOperands& resolved, std::uint32_t tree, const Gex_Symbol* scope) {
    if (tree == 0) return;
    visitTree(image(), tree, cases(
        [&](Logical node) {
            fixConditionalExpr2(resolved, node.left, scope);
            fixConditionalExpr2(resolved, node.right, scope);
        },
        [&](Comparison node) {
            fixComparison(conditionType(image(), node.view.op()), resolved, node.view.left(), node.view.right(), scope);
        },
        [&](Paren node) { fixConditionalExpr2(resolved, node.inner, scope); },
        [&](auto) { internalError(module, __LINE__, "Invalid condition tree in fixConditionalExpr2"); }));
}

// Phase 1 leaves an absent tree alone; so does phase 2: it has nothing to decide or count.
ABoolean isAComplexConditionalExpr(const ResolvedOperands& resolved, std::uint32_t condition) {
    if (condition == 0) return false;
    return visitTree(image(), condition, cases(
        [&](Logical node) -> ABoolean {
            // One comparison that cannot be written inline makes the whole condition complex. The
            // right part is not looked at once the left one is complex, so a missing operand there
            // goes unnoticed by this call.
            return isAComplexConditionalExpr(resolved, node.left) || isAComplexConditionalExpr(resolved, node.right);
        },
        [&](Comparison node) -> ABoolean {
            const Comparands comparison = comparandsOf(resolved, node.view);
            // Both sides must have been recorded by fixConditionalExpr2, even for IS and NOT,
            // where the right one is the keyword.
            if (!comparison.left || !comparison.right)
                internalError(module, __LINE__, "Invalid condition in isAComplexConditionalExpr");
            return isAComplexCompare(comparison.code, *comparison.left, *comparison.right);
        },
        [&](Paren node) -> ABoolean { return isAComplexConditionalExpr(resolved, node.inner); },
        [&](auto) -> ABoolean { internalError(module, __LINE__, "Invalid condition tree in isAComplexConditionalExpr"); }));
}

// True when the comparison cannot be written as one COBOL condition. The IN, IS and NOT cases
// return first, since a keyword has no symbol to ask for a type. Of the rest, two literals are
// complex whatever their types. HEX of 4 bytes against HEX of 8 is complex, 4 against 4 is not.
// CHA against HEX or NUM is complex in either order, and other pairs, such as NUM against NUMC,
// are written inline.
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

// Notes on the application which service the comparison will call; the flags are only ever set
// here, so one comparison is enough for the whole program. CHA against NUM, or two numeric
// literals, needs the number service; CHA against HEX, or HEX of unequal lengths, the hex service.
// A comparison that isAComplexCompare leaves inline meets neither test, so simple ones can be
// passed too.
void analyzeComplexCompare(const Stmt_SimpleOperand& left, const Stmt_SimpleOperand& right) {
    const Gex_Symbol& leftSymbol = symbolOf(left);
    const Gex_Symbol& rightSymbol = symbolOf(right);
    const Enum_DataType leftType = leftSymbol.dataType();
    const Enum_DataType rightType = rightSymbol.dataType();
    const bool twoNumbers = leftType == TypeNUM && rightType == TypeNUM && leftSymbol.symbolType() == SymLitNumeric &&
                            rightSymbol.symbolType() == SymLitNumeric;
    if (twoNumbers || isTypePair(leftType, rightType, TypeCHA, TypeNUM)) {
        applInWriting().callsNumService = true;
    } else if ((leftType == TypeHEX && rightType == TypeHEX && leftSymbol.bytes() != rightSymbol.bytes()) ||
               isTypePair(leftType, rightType, TypeCHA, TypeHEX)) {
        applInWriting().callsHexService = true;
    }
}

// Walks the condition in the same parts as writeComplexCondition, which starts a new list of
// temporaries for each inline part and each complex comparison. Take "A IN T.C AND (B = 1 OR B =
// 2)": the AND is complex, so it makes no list and hands the wish on. The IN gets one list and the
// parenthesis another, in which both uses of B share a temporary.
void ConditionalExpr::analyzeComplexCondition2(Gex_Statement& statement, const ResolvedOperands& resolved,
                                               std::uint32_t condition, ABoolean temporariesWanted) {
    if (condition == 0) return;
    // Each largest part that can be written inline, and each comparison that cannot, moves its
    // numeric operands into temporaries of its own.
    if (temporariesWanted && useSpZero() &&
        (kindOf(condition) == kConditionTree || !isAComplexConditionalExpr(resolved, condition))) {
        OwnedNodes list;
        lookForSubstitutionVariables2(statement, resolved, condition, list);
        // The list covered everything below this node; left true, the parts would create their
        // temporaries a second time.
        temporariesWanted = false;
    }
    visitTree(image(), condition, cases(
        [&](Logical node) {
            analyzeComplexCondition2(statement, resolved, node.left, temporariesWanted);
            analyzeComplexCondition2(statement, resolved, node.right, temporariesWanted);
        },
        [&](Comparison node) {
            const Comparands comparison = comparandsOf(resolved, node.view);
            // These tests call no conversion service, and the keyword has no symbol for
            // analyzeComplexCompare to read. A numeric left operand has had its temporary above.
            if (comparison.code == kCompareIs || comparison.code == kCompareNot) return;
            if (!comparison.left || !comparison.right)
                internalError(module, __LINE__, "Invalid tree passed to analyzeComplexCompare");
            analyzeComplexCompare(*comparison.left, *comparison.right);
        },
        [&](Paren node) { analyzeComplexCondition2(statement, resolved, node.inner, temporariesWanted); },
        [&](auto) { internalError(module, __LINE__, "Invalid tree type in ConditionalExpr::analyzeComplexCondition2!"); }));
}

// Creates temporaries for the numeric items under the tree. The caller's list decides what is
// shared: items already in it get no second temporary, so a new list means new temporaries.
void ConditionalExpr::lookForSubstitutionVariables2(Gex_Statement& statement, const ResolvedOperands& resolved,
                                                    std::uint32_t tree, OwnedNodes& list) {
    if (tree == 0) return;
    if (Stmt_SimpleOperand* operand = resolvedOperand(resolved, tree)) {
        recordNumTemp(*operand, list);
        return;
    }
    auto lookIn = [&](std::uint32_t part) { lookForSubstitutionVariables2(statement, resolved, part, list); };
    visitTree(image(), tree, cases(
        [&](Logical node) {
            lookIn(node.left);
            lookIn(node.right);
        },
        [&](Comparison node) {
            lookIn(node.view.left());
            const int code = conditionType(image(), node.view.op());
            if (code == kCompareIn) {
                // The list's element is compared through a temporary of its own, not shared.
                const Stmt_SimpleOperand* element = resolvedOperand(resolved, node.view.right());
                // The element is not put on the list, so it gets its temporary even when the same
                // item was recorded before, and later uses do not share this one.
                if (element && isNumericItemOperand(*element))
                    Gex_TempNumVarsHelper::create(element->symbol->digits(false), element->symbol->decimals());
            } else if (code != kCompareIs && code != kCompareNot) {
                // The right side of IS and NOT is left out, being a keyword and not an item.
                lookIn(node.view.right());
            }
        },
        [&](Paren node) { lookIn(node.inner); },
        [&](auto) { internalError(module, __LINE__, "ConditionalExpr::lookForSubstitutionVariables2"); }));
}

// Works as its counterpart for conditions, on arithmetic nodes. A signed number was recorded under
// its sign and is found before the visit; a sign met in the visit therefore stands before
// something else, and its operand is searched. SPZERO is not tested here, so the caller has to
// decide whether temporaries are wanted.
void ArithmeticExpr::lookForSubstitutionVariables2(Gex_Statement& statement, const ResolvedOperands& resolved,
                                                   std::uint32_t tree, OwnedNodes& list) {
    if (tree == 0) return;
    if (Stmt_SimpleOperand* operand = resolvedOperand(resolved, tree)) {
        recordNumTemp(*operand, list);
        return;
    }
    auto lookIn = [&](std::uint32_t part) { lookForSubstitutionVariables2(statement, resolved, part, list); };
    visitTree(image(), tree, cases(
        [&](Arithmetic node) {
            lookIn(node.left);
            lookIn(node.right);
        },
        [&](Paren node) { lookIn(node.inner); },
        [&](Sign node) { lookIn(node.operand); },
        [&](auto) { internalError(module, __LINE__, "Invalid tree in ArithmeticExpr::lookForSubstitutionVariables2"); }));
}

// Hands every operand of the condition to addTableOfColumn, which ignores those that are not table
// columns. The tree must have been resolved first, since an operand's table is reached through its
// symbol.
void ConditionalExpr::addToListOfTablesUsed2(Gex_Statement& statement, const ResolvedOperands& resolved,
                                             std::uint32_t tree) {
    if (tree == 0) return;
    if (const Stmt_SimpleOperand* operand = resolvedOperand(resolved, tree)) {
        addTableOfColumn(statement, operand->symbol);
        return;
    }
    auto addFrom = [&](std::uint32_t part) { addToListOfTablesUsed2(statement, resolved, part); };
    visitTree(image(), tree, cases(
        [&](Logical node) {
            addFrom(node.left);
            addFrom(node.right);
        },
        [&](Comparison node) {
            addFrom(node.view.left());
            const int code = conditionType(image(), node.view.op());
            // The keyword after IS or NOT can name no table.
            if (code != kCompareIs && code != kCompareNot) addFrom(node.view.right());
        },
        [&](Paren node) { addFrom(node.inner); },
        [&](auto) { internalError(module, __LINE__, "Invalid tree in addToListOfTablesUsed2"); }));
}

// The same collection for an arithmetic expression; literals and other items pass through and add
// nothing.
void ArithmeticExpr::addToListOfTablesUsed2(Gex_Statement& statement, const ResolvedOperands& resolved,
                                            std::uint32_t tree) {
    if (tree == 0) return;
    if (const Stmt_SimpleOperand* operand = resolvedOperand(resolved, tree)) {
        addTableOfColumn(statement, operand->symbol);
        return;
    }
    auto addFrom = [&](std::uint32_t part) { addToListOfTablesUsed2(statement, resolved, part); };
    visitTree(image(), tree, cases(
        [&](Arithmetic node) {
            addFrom(node.left);
            addFrom(node.right);
        },
        [&](Paren node) { addFrom(node.inner); },
        [&](Sign node) { addFrom(node.operand); },
        [&](auto) { internalError(module, __LINE__, "Invalid tree in addToListOfTablesUsed2"); }));
}

void addTableOfColumn(Gex_Statement& statement, const Gex_Symbol* symbol) {
    // An operand without a symbol is passed over silently, as is any symbol that is not a table
    // column, so callers need not sort their operands.
    if (!symbol || symbol->symbolType() != SymTableColumn) return;
    // The table is taken from the column's owner, not from the name written in the statement.
    auto* table = dynamic_cast<Gex_Table*>(symbol->owner());
    if (!table) internalError(module, __LINE__, AString("The table column ") + symbol->gexName() + " belongs to no table");
    // Only the tables of the application's table list have a control block the program can
    // address.
    if (table->tableNumber == 0)
        internalError(module, __LINE__,
                      "The table " + table->name() + " used in line " + AString(static_cast<int>(statement.startLine)) +
                          " is not marked usedByAppl");
    statement.addTableUsed(table);
}

// Returns the address of a new dot node, table.column, built in the caller's memory. A column tree
// that was given is used as it is. Without one the column at position n of the table is taken by
// name, and defaulted becomes true. The flag is never set to false here, so the caller must clear
// it beforehand. The new node has no recorded operand until one of the fix functions has read it.
std::uint32_t makeTableColumnOperand(std::uint32_t tableToken, std::uint32_t columnTree, unsigned n,
                                     ABoolean& defaulted) {
    // Write access is needed because the nodes are added to the caller's memory, which the other
    // functions here only read.
    CallerMemory& memory = CallerMemory::currentForWrite();
    if (columnTree != 0) return buildDot(memory, tableToken, columnTree);
    const AString tableName = getTokenName(memory, tableToken);
    auto* table = dynamic_cast<Gex_Table*>(Gex_Symbol::find(tableName, kTableMask, nullptr));
    if (!table)
        internalError(module, __LINE__, AString("There is no table named \"") + tableName + "\", mask = " + AString(kTableMask));
    seqnode* column = table->columns.elementAtPosition(static_cast<int>(n));
    // A table with too few columns for the position ends the run, as there is no name to build the
    // token from.
    if (!column) internalError(module, __LINE__, AString("Column ") + AString(n) + " was not found off of pTab_Sym");
    const std::uint32_t columnToken = buildNameToken(memory, objectOf<Gex_TableColumnItem>(column)->gexName());
    defaulted = true;
    return buildDot(memory, tableToken, columnToken);
}
