// IF and WHILE: the analysis of their conditions and nested lists, and their two forms of
// COBOL: the structured form (IF ... ELSE ... END-IF; an inline PERFORM WITH TEST BEFORE ...
// UNTIL NOT (...) ... END-PERFORM) and, when the statement requires labels, the label form of
// GO TO sentences and condition-label paragraphs.
#include "services/code_generator.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "statements/condition_statements.h"
#include "statements/expression_analysis.h"
#include "statements/num_temps.h"
#include "statements/source_comments.h"

namespace {
Module ifUnit("ZQNPGIFF", "A1");
Module whileUnit("ZQNPGWHL", "A2");

// Resolves the condition's operands afresh: a second phase 1 starts from the caller's tree.
void resolveCondition(Gex_ConditionStatement& statement, const Gex_Symbol* scope) {
    statement.resolvedOperands.restoreTrees();
    fixConditionalExpr2(statement.resolvedOperands, statement.condition, scope);
    statement.conditionResolved = true;
}

// Phase 2 of the condition before the nested lists: a condition written in the label form
// records the run-time compares it needs and, per part, its numeric temporaries; one written
// as a whole counts its temporaries with SPZERO.
void analyzeCondition(Gex_ConditionStatement& statement, ABoolean labelForm) {
    if (labelForm) {
        ConditionalExpr::analyzeComplexCondition2(statement, statement.resolvedOperands, statement.condition, true);
    } else if (numTempsWanted()) {
        OwnedNodes scratch;
        ConditionalExpr::lookForSubstitutionVariables2(statement, statement.resolvedOperands, statement.condition,
                                                       scratch);
    }
}
}  // namespace

ABoolean Gex_IfStatement::requiresLabels() const {
    return isAComplexConditionalExpr(resolvedOperands, condition) || thenTree.requiresLabels() ||
           elseTree.requiresLabels();
}

void Gex_IfStatement::resolveReferences(Gex_Appl& appl, const Gex_Symbol* scope) {
    resolveCondition(*this, scope);
    thenTree.resolveReferences(appl, scope);
    elseTree.resolveReferences(appl, scope);
}

void Gex_IfStatement::analyzeUsage(Gex_Appl& appl, const Gex_Symbol* scope) {
    thenTree.analyzeUsage(appl, scope);
    elseTree.analyzeUsage(appl, scope);
}

void Gex_IfStatement::analyzePhase2(Gex_Appl& appl, const Gex_Symbol* scope) {
    analyzeCondition(*this, requiresLabels());
    thenTree.analyzePhase2(appl, scope);
    elseTree.analyzePhase2(appl, scope);
    ConditionalExpr::addToListOfTablesUsed2(*this, resolvedOperands, condition);
}

void Gex_IfStatement::generate(Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block) {
    ZQN_TRACE(ifUnit, 3) << "Generate IF statement>" << std::endl;
    genSourceComment(*this, endLine);
    genTableAddressing(*this);
    const bool hasElse = elseTree.treeCount > 0;
    if (requiresLabels()) {
        Gex_Label whenTrue(0), whenFalse(0), elseEnd(0);
        Gex_Label& end = hasElse ? elseEnd : whenFalse;
        generateComplexCondition(condition, 1, whenTrue, whenFalse, block);
        genLabelParagraph(whenTrue);
        thenTree.generateStatements(appl, scope, block);
        if (hasElse) {
            genSourceComment(*this, elseLine);
            genGoToLabel(end);
            genLabelParagraph(whenFalse);
            elseTree.generateStatements(appl, scope, block);
        }
        genLabelParagraph(end);
        genSourceComment(*this, endIfLine);
        return;
    }
    {
        NumTempList temporaries;
        if (numTempsWanted()) generateTempNumMoves(condition, temporaries);
        gen.Code(ifUnit, __LINE__) << col(12) << "IF ";
        generateSimpleCondition(condition);
        gen.endLine();
    }
    {
        const IndentScope thenPart = IndentScope::relative(2);
        if (thenTree.treeCount == 0)
            codeLine(ifUnit, __LINE__, col(12), "CONTINUE");
        else
            thenTree.generateNestedStatements(appl, scope, block);
    }
    if (hasElse) {
        genSourceComment(*this, elseLine);
        codeLine(ifUnit, __LINE__, col(12), "ELSE");
        const IndentScope elsePart = IndentScope::relative(2);
        elseTree.generateNestedStatements(appl, scope, block);
    }
    genSourceComment(*this, endIfLine);
    codeLine(ifUnit, __LINE__, col(12), "END-IF");
}

ABoolean Gex_WhileStatement::requiresLabels() const {
    return isAComplexConditionalExpr(resolvedOperands, condition) || thenTree.requiresLabels();
}

void Gex_WhileStatement::resolveReferences(Gex_Appl& appl, const Gex_Symbol* scope) {
    resolveCondition(*this, scope);
    thenTree.resolveReferences(appl, scope);
}

void Gex_WhileStatement::analyzeUsage(Gex_Appl& appl, const Gex_Symbol* scope) { thenTree.analyzeUsage(appl, scope); }

void Gex_WhileStatement::analyzePhase2(Gex_Appl& appl, const Gex_Symbol* scope) {
    analyzeCondition(*this, requiresLabels());
    thenTree.analyzePhase2(appl, scope);
    ConditionalExpr::addToListOfTablesUsed2(*this, resolvedOperands, condition);
}

void Gex_WhileStatement::generate(Gex_Appl& appl, const Gex_Symbol* scope, const Gex_StmtBlock* block) {
    genSourceComment(*this, endLine);
    if (requiresLabels()) {
        Gex_Label whenTrue(0), whenFalse(0);
        // The loop label takes its number before any label of the condition.
        Gex_Label loop(0);
        loop.name = Gex_Label::newConditionLabel();
        genLabelParagraph(loop);
        genTableAddressing(*this);
        generateComplexCondition(condition, 1, whenTrue, whenFalse, block);
        genLabelParagraph(whenTrue);
        thenTree.generateStatements(appl, scope, block);
        gen.Code(whileUnit, __LINE__) << col(12) << "GO TO " << loop.name;
        gen.endLine();
        genLabelParagraph(whenFalse);
        genSourceComment(*this, endWhileLine);
        return;
    }
    genTableAddressing(*this);
    // The temporaries are moved before the first test and again at the end of every pass.
    NumTempList temporaries;
    const bool zeros = numTempsWanted();
    if (zeros) generateTempNumMoves(condition, temporaries);
    codeLine(whileUnit, __LINE__, col(12), "PERFORM WITH TEST BEFORE ");
    gen.Code(whileUnit, __LINE__) << col(20) << "UNTIL NOT (";
    generateSimpleCondition(condition);
    gen << ")";
    gen.endLine();
    {
        const IndentScope loopBody = IndentScope::relative(2);
        thenTree.generateNestedStatements(appl, scope, block);
        genTableAddressing(*this);
        if (zeros) regenerateNumTempMoves(temporaries);
    }
    codeLine(whileUnit, __LINE__, col(12), "END-PERFORM");
    genSourceComment(*this, endWhileLine);
}
