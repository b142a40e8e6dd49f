// The assignment statement: the resolution of its two forms, the facts a move-form assignment
// records on the application, when it needs the label form, its generation entry, and the
// container assignment, in which the like-named elements of two records or maps are moved one
// by one. The arithmetic form is written in statements/arithmetic.cpp.
#include <memory>

#include "model/application.h"
#include "model/items.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/caller_lists.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/run_statics.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "statements/assign_statements.h"
#include "statements/assignment_units.h"
#include "statements/expression_analysis.h"
#include "statements/move_analysis.h"
#include "statements/source_comments.h"
#include "statements/statements_unit.h"
#include "statements/tree_views.h"

Module assignmentAnalysisUnit("ZQNPSASN", "G0");
Module assignmentGenerationUnit("ZQNPGASN", "A9");

std::uint32_t Gex_AssignmentStatement::MaxDigits = 17;

namespace {
RunValue maxDigitsForRun(Gex_AssignmentStatement::MaxDigits, 17);

Module& analysis = assignmentAnalysisUnit;
Module& generation = assignmentGenerationUnit;

bool isSpecialWordName(const Stmt_SimpleOperand& operand) {
    return operand.kind == Stmt_SimpleOperand::kName && operand.isSpecialWord;
}

// Searching backwards from position 0 can only match at position 0, so this is a plain prefix test
// that never scans the rest of the text. An empty prefix matches every text.
bool startsWith(const AString& text, const AString& prefix) { return text.str().rfind(prefix.str(), 0) == 0; }

// Works on the type of a resolved symbol, so it is usable only after fixQualAssign has run; before
// that, isContainerOperand answers for the bare operand.
bool isContainer(const Gex_Symbol& symbol) {
    return symbol.symbolType() == SymRecord || symbol.symbolType() == SymMap;
}

// The caller passes its own __LINE__, so the message points to the place that met the bad type and
// not to this helper.
[[noreturn]] void invalidContainer(int site) {
    internalError(generation, site, "Invalid type for a container to container assignment.");
}

// The element of the target container with that 4GL name, or null.
Gex_Symbol* namesakeIn(const Gex_Symbol& container, const AString& name) {
    if (auto* record = dynamic_cast<const Gex_Record*>(&container)) return record->findItem(name);
    if (auto* map = dynamic_cast<const Gex_Map*>(&container)) return map->findMapVariable(name);
    invalidContainer(__LINE__);
}

// A filler ("*") has no namesake worth moving, even when the target has a filler too.
bool isFiller(const Gex_Symbol& element) {
    // The name is tested first because it covers map variables as well as record items. The core's
    // flag then catches items marked as filler under another name; an item without a core counts
    // as no filler.
    if (element.gexName() == "*") return true;
    const auto* item = dynamic_cast<const Gex_Item*>(&element);
    return item && item->myGex_ItemCore && item->myGex_ItemCore->isFiller();
}
}  // namespace

// Each operand may pass the container test, the item test, both or neither, and the pair decides
// the reading for both. If one is only a container, both are read as containers. If at least one
// is only an item and neither is only a container, both are read as items. If neither settles it,
// as when both pass both tests, the run ends with an internal error.
void Gex_AssignLikeStatement::fixQualAssign(Stmt_SimpleOperand& target, Stmt_SimpleOperand& source,
                                            const Gex_Symbol* scope) {
    std::uint32_t sourceMask = kItemKindsMask;
    std::uint32_t targetMask = kItemKindsMask;
    // A literal or special word on either side leaves no container reading to weigh, so the tests
    // below are skipped. The masks then differ by side: the target is held to kDataMask, while the
    // source gets kOperandMask.
    if (source.isLiteral() || isSpecialWordName(source) || isSpecialWordName(target)) {
        sourceMask = kOperandMask;
        targetMask = kDataMask;
    } else {
        const bool targetContainer = isContainerOperand(target);
        const bool targetItem = isItemOperand(target);
        const bool sourceContainer = isContainerOperand(source);
        const bool sourceItem = isItemOperand(source);
        if ((targetContainer && !targetItem) || (sourceContainer && !sourceItem)) {
            // Records and maps are global: they are looked up without the scope.
            sourceMask = targetMask = kContainerMask;
            scope = nullptr;
        } else if ((!targetItem || targetContainer) && (!sourceItem || sourceContainer)) {
            internalError(statementsUnit, __LINE__, "Unable to resolve reference in Gex_AssignLikeStatement::fixQualAssign");
        }
    }
    source.fixSimpleOperand(sourceMask, scope);
    target.fixSimpleOperand(targetMask, scope);
}

ABoolean Gex_AssignmentStatement::requiresLabels() const {
    // The move form never needs labels. For the arithmetic form, hasControl() is asked before
    // ctlView() is read, so the order of the terms matters.
    return !isMoveForm && taskSet.hasControl() && taskSet.ctlView().math() == MathGEX;
}

// Phase 1 starts from the caller's tree each time, so that running it again gives the same.
void Gex_AssignmentStatement::resolveReferences(Gex_Appl&, const Gex_Symbol* scope) {
    // Undoes the replacements of an earlier run first; otherwise the source subtree would still be
    // tied to the operand resolved last time.
    resolvedOperands.restoreTrees();
    isResolved = false;
    target = Stmt_SimpleOperand();
    target.reader(AssignTreeView(callerImage(analysis), tree).target());
    if (isMoveForm) {
        auto operand = std::make_unique<Stmt_SimpleOperand>();
        operand->reader(source);
        // Ownership passes to resolvedOperands here and `operand` is empty afterwards, so the code
        // goes on with the returned reference. Later phases find the same operand again by looking
        // up `source`.
        Stmt_SimpleOperand& from = resolvedOperands.replace(source, std::move(operand));
        isResolved = true;
        fixQualAssign(target, from, scope);
        return;
    }
    target.fixSimpleOperand(kDataMask, scope);
    // The arithmetic source is a whole expression, so its operands are resolved one by one within
    // the tree, independently of the target. Only the move form has to choose one reading for both
    // sides.
    fixArithExpr2(resolvedOperands, source, kDataOrNumberMask, scope);
    isResolved = true;
}

void Gex_AssignmentStatement::analyzeUsage(Gex_Appl& appl, const Gex_Symbol* /*scope*/) {
    // Everything recorded below depends on a single source symbol, which the arithmetic form does
    // not have.
    if (!isMoveForm) return;
    const Stmt_SimpleOperand* from = resolvedOperand(resolvedOperands, source);
    if (!from || !from->symbol || !target.symbol)
        internalError(analysis, __LINE__, "Simple assignment statement has bad source expression");
    // A PCB mask passed on needs the program's PSB, except where the PSB is not the program's.
    if (startsWith(from->symbol->gexName(), qyzdlpcbName) && !runTarget().workstation) appl.requiresPSB = true;
    const bool conversing = appl.appType() == Gex_Appl::appType_Main && appl.hasConverse;
    if (conversing && runTarget().terminal() && target.symbol->gexName() == "QYZSEGM") {
        appl.usesQYZSEGM = true;
        if (taskSet.isAnyTXMR()) appl.requiresTraceBack = true;
    }
}

void Gex_AssignmentStatement::analyzePhase2(Gex_Appl& /*appl*/, const Gex_Symbol* /*scope*/) {
    if (isMoveForm) {
        const Stmt_SimpleOperand* from = resolvedOperand(resolvedOperands, source);
        if (!from) internalError(analysis, __LINE__, "Simple assignment statement has bad source expression");
        analyzeContainerMove2(*this, target, *from);
    } else {
        analyzeArithmetic();
    }
    // Done for both forms. The target is held outside the source tree, so its table has to be
    // added by a separate call.
    ArithmeticExpr::addToListOfTablesUsed2(*this, resolvedOperands, source);
    addTableOfColumn(*this, target.symbol);
}

void Gex_AssignmentStatement::generate(Gex_Appl& /*appl*/, const Gex_Symbol* /*scope*/, const Gex_StmtBlock* block) {
    genSourceComment(*this, endLine);
    genTableAddressing(*this);
    // Numbering restarts for each statement, and must do so before any move or arithmetic step
    // takes a temporary.
    nextTempIndex = 1;
    if (isMoveForm) {
        Stmt_SimpleOperand* from = resolvedOperand(resolvedOperands, source);
        if (!from) internalError(generation, __LINE__, "Simple assignment statement has bad source expression.");
        // Called for every move form, including item to item; the callee falls back to one plain
        // move unless both sides are containers.
        generateContainerAssignment(target, *from, block);
        return;
    }
    generateArithmetic(block);
}

void Gex_AssignmentStatement::generateContainerAssignment(Stmt_SimpleOperand& to, Stmt_SimpleOperand& from,
                                                          const Gex_StmtBlock* block) {
    // A null result is tolerated here, because the word is needed only if some element occurs more
    // than once; moveElement checks it at that point.
    Gex_Symbol* loopIndex = Gex_Symbol::find("QYZFRO", SymSpecialWord, nullptr);
    if (!from.symbol || !to.symbol)
        internalError(generation, __LINE__, "Simple assignment statement has bad source expression.");
    if (!isContainer(*from.symbol) || !isContainer(*to.symbol)) {
        generateMove(from.symbol, from.subscriptSymbol, to.symbol, to.subscriptSymbol, block);
        return;
    }
    const Gex_Symbol& into = *to.symbol;
    bool moved = false;
    // Handles one source element: fillers and elements without a namesake write nothing, and
    // target elements that no source element names are left untouched.
    auto moveElement = [&](Gex_Symbol& element) {
        if (isFiller(element)) return;
        Gex_Symbol* namesake = namesakeIn(into, element.gexName());
        if (!namesake) return;
        moved = true;
        const bool single = element.totalOccurs() == 1;
        const bool namesakeSingle = namesake->totalOccurs() == 1;
        if (single && namesakeSingle) {
            generateMove(&element, nullptr, namesake, nullptr, block);
            return;
        }
        if (!loopIndex) internalError(generation, __LINE__, "The special word QYZFRO is not defined");
        // The loop ends at the smaller of the two limits. With 5 for the source and 3 for the
        // target, QYZFRO takes 1, 2 and 3; at 4 the second condition holds before the body runs,
        // so no subscript passes the end of either table.
        writeLines(generation,
                   {{col(12), "PERFORM WITH TEST BEFORE"},
                    {col(14), "VARYING QYZFRO FROM 1 BY 1"},
                    {col(14), AString("UNTIL QYZFRO > ") + element.getOccurs(true)},
                    {col(14), AString("OR QYZFRO > ") + namesake->getOccurs(true)}});
        {
            // The deeper indent lasts only for this block, so END-PERFORM lines up with its
            // PERFORM again.
            const IndentScope loopBody = IndentScope::relative(2);
            // An element that occurs once is the same field in every turn of the loop.
            generateMove(&element, single ? nullptr : loopIndex, namesake, namesakeSingle ? nullptr : loopIndex, block);
        }
        codeLine(generation, __LINE__, col(12), "END-PERFORM");
    };
    // The source's own order drives the moves. A record without an item list moves nothing and
    // ends in the CONTINUE below.
    if (auto* record = dynamic_cast<Gex_Record*>(from.symbol)) {
        if (record->items)
            for (Gex_RecordItem* item : objects<Gex_RecordItem>(*record->items)) moveElement(*item);
    } else if (auto* map = dynamic_cast<Gex_Map*>(from.symbol)) {
        for (Gex_MapVariable* variable : objects<Gex_MapVariable>(map->variables)) moveElement(*variable);
    } else {
        invalidContainer(__LINE__);
    }
    // The statement must not be left empty.
    if (!moved) codeLine(generation, __LINE__, col(12), "CONTINUE");
}
