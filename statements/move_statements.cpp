// MOVE and MOVEA. MOVE is replaced in phase 1 by an assignment in the move form, built on a
// node of the system's own that points at the MOVE's operand subtrees; the assignment does the
// analysis and writes the COBOL. MOVEA copies a value, or the elements of an array, into
// consecutive elements of a target array: an inline PERFORM over QYZTST (the target index),
// QYZFRO (the source index) and QYZFORCT (the elements moved so far), with one move with
// conversions per element. After the loop QYZTST holds the index of the last element moved.
#include <memory>

#include "model/application.h"
#include "model/base.h"
#include "model/temporaries.h"
#include "platform/caller_memory.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "statements/assign_statements.h"
#include "statements/expression_analysis.h"
#include "statements/move_analysis.h"
#include "statements/rewritten_statements.h"
#include "statements/source_comments.h"
#include "statements/statement_trees.h"
#include "statements/tree_builders.h"
#include "statements/tree_views.h"

namespace {
Module moveAnalysisUnit("ZQNPSMOV", "A3");
Module moveGenerationUnit("ZQNPGMOV", "A0");
Module moveaAnalysisUnit("ZQNPSMVA", "G1");
Module moveaGenerationUnit("ZQNPGMVA", "C0");

// The operand names the special word QYZTST as it was read.
bool isQyztst(const Stmt_SimpleOperand& operand) {
    return operand.kind == Stmt_SimpleOperand::kName && operand.isSpecialWord && operand.name == "QYZTST";
}

Gex_Symbol* specialWord(Module& module, int site, const char* name) {
    Gex_Symbol* word = Gex_Symbol::find(name, SymSpecialWord, nullptr);
    if (!word) internalError(module, site, AString("Could not find symbol: ") + name);
    return word;
}

// The rewrite's trace: the MOVE node and the ASSIGN node made for it.
void traceRewrite(const CallerMemory& memory, std::uint32_t moveTree, std::uint32_t assignTree) {
    if (!Module::tracing(6)) return;
    Module::Stream() << std::endl;
    ZQN_TRACE(moveAnalysisUnit, 6) << "MOVE statement ==> Assignment statement:" << std::endl;
    ZQN_TRACE(moveAnalysisUnit, 6) << " The MOVE statement:" << std::endl;
    dumpTree(memory, moveTree, 4);
    Module::Stream() << std::endl;
    ZQN_TRACE(moveAnalysisUnit, 6) << " The created Assignment statement:" << std::endl;
    dumpTree(memory, assignTree, 4);
    Module::Stream() << std::endl;
}

// Sets the marks of a main program that converses and assigns the segmentation word QYZSEGM.
void noteSegmentationWord(Gex_Appl& appl, const Gex_Symbol* target) {
    if (!target || target->gexName() != "QYZSEGM") return;
    if (appl.appType() != Gex_Appl::appType_Main || !appl.hasConverse) return;
    if (!runTarget().terminal()) return;
    appl.usesQYZSEGM = true;
    if (taskSet.isAnyTXMR()) appl.requiresTraceBack = true;
}
}  // namespace

// MOVE

ABoolean Gex_MoveStatement::requiresLabels() const { return false; }

void Gex_MoveStatement::resolveReferences(Gex_Appl& appl, const Gex_Symbol* scope) {
    if (!isRewritten) {
        CallerMemory& memory = CallerMemory::currentForWrite();
        const MoveTreeView move(memory, tree);
        assignTree = buildAssign(memory, move.target(), move.source(), true);
        isRewritten = true;
        traceRewrite(memory, tree, assignTree);
        assignment = std::make_unique<Gex_AssignmentStatement>(assignTree, true);
        // The assignment is made after the block was numbered: it takes the MOVE's offset.
        const std::uint32_t blockOffset = thisBlocksLineNumberOffset;
        thisBlocksLineNumberOffset = startLine - move.startLine();
        assignment->fixLineNumbers();
        thisBlocksLineNumberOffset = blockOffset;
    }
    assignment->resolveReferences(appl, scope);
}

void Gex_MoveStatement::analyzeUsage(Gex_Appl& appl, const Gex_Symbol* scope) {
    if (!assignment) internalError(moveAnalysisUnit, __LINE__, "A MOVE statement was analysed before it was rewritten");
    assignment->analyzeUsage(appl, scope);
}

void Gex_MoveStatement::analyzePhase2(Gex_Appl& appl, const Gex_Symbol* scope) {
    if (!assignment) internalError(moveAnalysisUnit, __LINE__, "A MOVE statement was analysed before it was rewritten");
    assignment->analyzePhase2(appl, scope);
}

void Gex_MoveStatement::generate(Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block) {
    if (!assignment) internalError(moveGenerationUnit, __LINE__, "A MOVE statement was generated before it was rewritten");
    genSourceComment(*this, endLine);
    assignment->generate(appl, scope, block);
}

void Gex_MoveStatement::fixLineNumbers() {
    Gex_Statement::fixLineNumbers();
    if (assignment) assignment->fixLineNumbers();
}

// MOVEA

ABoolean Gex_MoveaStatement::requiresLabels() const { return false; }

void Gex_MoveaStatement::resolveReferences(Gex_Appl&, const Gex_Symbol* scope) {
    if (isQyztst(source)) {
        // The loop runs on QYZTST, so the value it held is moved from QYZTST2.
        source.name = "QYZTST2";
        source.symbol = specialWord(moveaAnalysisUnit, __LINE__, "QYZTST2");
    } else {
        source.fixSimpleOperand(kOperandMask, scope);
    }
    target.fixSimpleOperand(kItemKindsMask, scope);
    if (!hasCount) return;
    if (isQyztst(count)) {
        // Counted against a copy of QYZTST taken before the loop changes it.
        Gex_TempVarsHelper::create(4, 0, 1);
    } else {
        count.fixSimpleOperand(kDataOrNumberMask, scope);
    }
}

void Gex_MoveaStatement::analyzeUsage(Gex_Appl& appl, const Gex_Symbol* /*scope*/) {
    noteSegmentationWord(appl, target.symbol);
}

void Gex_MoveaStatement::analyzePhase2(Gex_Appl& /*appl*/, const Gex_Symbol* /*scope*/) {
    analyzeItemMove2(*this, source.symbol, target.symbol);
    addTableOfColumn(*this, source.symbol);
    addTableOfColumn(*this, target.symbol);
    if (hasCount && count.symbol) addTableOfColumn(*this, count.symbol);
}

void Gex_MoveaStatement::generate(Gex_Appl& /*appl*/, const Gex_Symbol* /*scope*/, const Gex_StmtBlock* block) {
    genSourceComment(*this, endLine);
    genTableAddressing(*this);
    nextTempIndex = 1;
    if (!source.symbol || !target.symbol)
        internalError(moveaGenerationUnit, __LINE__, "A MOVEA statement was generated before its operands were resolved");
    Gex_Symbol* qyzfro = specialWord(moveaGenerationUnit, __LINE__, "QYZFRO");
    Gex_Symbol* qyztst = specialWord(moveaGenerationUnit, __LINE__, "QYZTST");
    Gex_Symbol* const s = source.symbol;
    Gex_Symbol* const t = target.symbol;
    const Gex_Symbol* const h = s->totalOccurs() > 1 ? source.subscriptSymbol : nullptr;
    const Gex_Symbol* const w = target.subscriptSymbol;

    if (s->gexName() == "QYZTST2") codeLine(moveaGenerationUnit, __LINE__, col(12), "MOVE QYZTST TO QYZTST2");
    AString c;
    if (hasCount && isQyztst(count)) {
        unsigned long index = 1;  // a counter of its own: the temporary is the statement's first
        Gex_Symbol* copy = Gex_TempVars::find(4, 0, index);
        if (!copy) internalError(moveaGenerationUnit, __LINE__, "No temporary of 4 digits for the count QYZTST of MOVEA");
        c = copy->genFullName();
        codeLine(moveaGenerationUnit, __LINE__, col(12), "MOVE QYZTST TO " + c);
    } else if (hasCount) {
        if (!count.symbol) internalError(moveaGenerationUnit, __LINE__, "The count of a MOVEA statement was not resolved");
        c = count.symbol->qualSymIndex(count.subscriptSymbol);
    }
    const bool counted = hasCount;
    const AString from = w ? w->genFullName() : AString("1");

    // A single value fills the target; an array is copied element by element, indexed by QYZFRO
    // from a subscript of either, by QYZTST alongside the target otherwise.
    const bool array = s->totalOccurs() > 1;
    const bool byQyzfro = array && (h || w);
    if (h) {
        codeLine(moveaGenerationUnit, __LINE__, col(12), "COMPUTE QYZFRO = " + h->genFullName() + " - 1");
        if (counted) codeLine(moveaGenerationUnit, __LINE__, col(12), "MOVE 0 TO QYZFORCT");
    } else if (byQyzfro) {
        codeLine(moveaGenerationUnit, __LINE__, col(12), counted ? "MOVE 0 TO QYZFRO QYZFORCT" : "MOVE 0 TO QYZFRO");
    } else if (counted) {
        codeLine(moveaGenerationUnit, __LINE__, col(12), "MOVE 0 TO QYZFORCT");
    }
    codeLine(moveaGenerationUnit, __LINE__, col(12), "PERFORM WITH TEST BEFORE");
    codeLine(moveaGenerationUnit, __LINE__, col(14), "VARYING QYZTST FROM " + from + " BY 1");
    codeLine(moveaGenerationUnit, __LINE__, col(14), "UNTIL QYZTST > " + t->getOccurs(false));
    if (array) codeLine(moveaGenerationUnit, __LINE__, col(14), (byQyzfro ? "OR QYZFRO = " : "OR QYZTST > ") + s->getOccurs(false));
    if (counted) codeLine(moveaGenerationUnit, __LINE__, col(14), "OR QYZFORCT = " + c);
    if (byQyzfro) codeLine(moveaGenerationUnit, __LINE__, col(14), counted ? "ADD 1 TO QYZFRO QYZFORCT" : "ADD 1 TO QYZFRO");
    {
        const IndentScope loopBody = IndentScope::relative(2);
        generateMove(s, byQyzfro ? qyzfro : (array ? qyztst : nullptr), t, qyztst, block);
    }
    if (counted && !byQyzfro) codeLine(moveaGenerationUnit, __LINE__, col(14), "ADD 1 TO QYZFORCT");
    codeLine(moveaGenerationUnit, __LINE__, col(12), "END-PERFORM");
    codeLine(moveaGenerationUnit, __LINE__, col(12), "SUBTRACT 1 FROM QYZTST");
}
