// The flow of control between processes and statement groups: PERFORM, the process option
// statement that performs a process's I/O section, the unconditional branch and the empty
// statement. When the application requires traceback a call is no COBOL PERFORM but a push of
// a numbered return point, a GO TO and the return label; the called section's exit comes back
// through QYZTRACEBACK to that label. After a call, the QYZFLO unwind test leaves the current
// section when a branch to QYZFLO is on its way out to the main-process flow.
#include "statements/flow_statements.h"

#include "appfiles/process_io_sections.h"
#include "model/application.h"
#include "model/processes.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "statements/source_comments.h"
#include "statements/stmt_block.h"

namespace {
// Analysis units: their modules go with the conditions.
Module performAnalysis("ZQNPSPER", "A2");
Module processOptionAnalysis("ZQNPSPOS", "A2");
Module branchAnalysis("ZQNPSUBS", "A3");
// Generation units: their modules tag the lines. The empty statement writes only its source
// comment, which the shared generation unit tags, so its units have no object here.
Module performGeneration("ZQNPGPER", "A2");
Module processOptionGeneration("ZQNPGPOS", "A1");
Module branchGeneration("ZQNPGUBS", "A3");

// The special words a branch may name besides processes and statement groups.
const AString kQyzclos("QYZCLOS");
const AString kQyzrtn("QYZRTN");
const AString kQyzflo("QYZFLO");

// The block of a process (kind 2) whose process is one of the application's main processes.
bool isMainProcessBlock(const Gex_StmtBlock& block) {
    const auto* process = dynamic_cast<const Gex_Process*>(&block);
    return block.blockKind == BlockProcess && process != nullptr && process->isMainProcess;
}

// A call that comes back through the traceback stack: the next return number is pushed, the
// target is jumped to, and the return label follows. The full stop ends the sentence, so the
// list holding the statement takes the label form.
void genTracebackCall(Module& unit, Gex_Appl& appl, const AString& target) {
    const std::uint32_t entry = ++appl.tracebackEntryCount;
    codeLine(unit, __LINE__, col(12), "PERFORM QYZINCR-TRACEBACK-PTR");
    codeLine(unit, __LINE__, col(12), "MOVE " + AString(entry) + " TO QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)");
    codeLine(unit, __LINE__, col(12), "GO TO " + target + ".");
    // A paragraph header in column 8, however deeply the statement is nested.
    const IndentScope paragraph = IndentScope::absolute(1);
    codeLine(unit, __LINE__, col(8), "QYZLABEL-" + AString(entry) + ".");
}

// Leaves the block's section when QYZFLO was set by the call just made.
void genFlowUnwind(Module& unit, const Gex_StmtBlock& block, const char* endIf) {
    codeLine(unit, __LINE__, col(12), "IF QYZFLO-YES");
    codeLine(unit, __LINE__, col(14), "GO TO QYZ-" + block.genName() + "-X");
    codeLine(unit, __LINE__, col(12), endIf);
}

// A call of a process or statement group from a process or statement group: through the
// traceback stack when the application requires it, else a PERFORM; then the unwind test where
// QYZFLO can come back from the call. With traceback only a main process's section unwinds,
// the traceback itself returning every other caller.
void genCall(Module& unit, Gex_Appl& appl, const Gex_StmtBlock& block, const AString& target) {
    if (appl.requiresTraceBack) {
        genTracebackCall(unit, appl, target);
        if (appl.usesQYZFLO && isMainProcessBlock(block)) genFlowUnwind(unit, block, "END-IF");
        return;
    }
    codeLine(unit, __LINE__, col(12), "PERFORM " + target);
    if (appl.usesQYZFLO) genFlowUnwind(unit, block, "END-IF");
}
}  // namespace

// PERFORM

ABoolean Gex_PerformStatement::requiresLabels() const { return true; }

void Gex_PerformStatement::resolveReferences(Gex_Appl&, const Gex_Symbol*) {
    process = Gex_Process::find(processName);
    if (process == nullptr) internalError(performAnalysis, __LINE__, "Could not find process:" + processName);
}

void Gex_PerformStatement::analyzeUsage(Gex_Appl&, const Gex_Symbol*) {}
void Gex_PerformStatement::analyzePhase2(Gex_Appl&, const Gex_Symbol*) {}

void Gex_PerformStatement::generate(Gex_Appl& appl, const Gex_Symbol*, const Gex_StmtBlock* block) {
    if (process == nullptr) internalError(performAnalysis, __LINE__, "Could not find process:" + processName);
    genSourceComment(*this, endLine);
    genCall(performGeneration, appl, *block, process->genName());
}

// The process option statement

ABoolean Gex_ProcessOptionStatement::requiresLabels() const { return applInWriting().requiresTraceBack; }

void Gex_ProcessOptionStatement::resolveReferences(Gex_Appl&, const Gex_Symbol*) {}
void Gex_ProcessOptionStatement::analyzeUsage(Gex_Appl&, const Gex_Symbol*) {}
void Gex_ProcessOptionStatement::analyzePhase2(Gex_Appl&, const Gex_Symbol*) {}

ABoolean Gex_ProcessOptionStatement::writesCode(const Gex_StmtBlock* block) {
    const auto* owner = dynamic_cast<const Gex_Process*>(block);
    return owner == nullptr || needsProcessSection(*owner);
}

void Gex_ProcessOptionStatement::generate(Gex_Appl& appl, const Gex_Symbol*, const Gex_StmtBlock* block) {
    // Only a process's statements hold a process option statement.
    const auto* owner = dynamic_cast<const Gex_Process*>(block);
    if (owner == nullptr)
        internalError(processOptionAnalysis, __LINE__, "Process option statement outside a process: " + block->gexName());
    const Gex_Process& process = *owner;
    genSourceComment(*this, endLine);
    // The statements after the option comment the lines of the after-text, from its start.
    mlecBufferLength = afterLength;
    mlecBuffer = pAfterBuffer;
    offsetOfStartOfNextLine = 0;
    genTableAddressing(*this);
    // The call is written exactly where the process has its I/O option section.
    if (!needsProcessSection(process)) return;

    const AString section = AString("QYZ") + enumToAbbrev(process.procOption) + "-" + process.genName();
    // The last statement of a block's own list has nothing after it to skip.
    const bool moreFollows = !(lastInList && topLevel);
    if (appl.requiresTraceBack) {
        genTracebackCall(processOptionGeneration, appl, section);
        if (process.isMainProcess && appl.usesQYZFLO && moreFollows)
            genFlowUnwind(processOptionGeneration, *block, "END-IF.");
        return;
    }
    codeLine(processOptionGeneration, __LINE__, col(12), "PERFORM " + section);
    if (appl.usesQYZFLO && moreFollows) genFlowUnwind(processOptionGeneration, *block, "END-IF");
}

// The unconditional branch

ABoolean Gex_UncondBranchStatement::requiresLabels() const { return true; }

void Gex_UncondBranchStatement::resolveReferences(Gex_Appl& appl, const Gex_Symbol*) {
    if (targetName == kQyzflo) appl.usesQYZFLO = true;
    target = Gex_Symbol::find(targetName, SymProcess | SymStmtGroup | SymSpecialWord, nullptr);
    // Of the special words only the three flow words are places to go.
    if (target != nullptr && target->symbolType() == SymSpecialWord && target->genName() != kQyzclos &&
        target->genName() != kQyzrtn && target->genName() != kQyzflo)
        target = nullptr;
    if (target == nullptr)
        internalError(branchAnalysis, __LINE__, "Could not find entry point " + targetName + " for unconditional branch");
}

void Gex_UncondBranchStatement::analyzeUsage(Gex_Appl&, const Gex_Symbol*) {}
void Gex_UncondBranchStatement::analyzePhase2(Gex_Appl&, const Gex_Symbol*) {}

void Gex_UncondBranchStatement::generate(Gex_Appl& appl, const Gex_Symbol*, const Gex_StmtBlock* block) {
    if (target == nullptr)
        internalError(branchAnalysis, __LINE__, "Could not find entry point " + targetName + " for unconditional branch");
    genSourceComment(*this, endLine);
    Module& unit = branchGeneration;
    const AString& name = target->genName();
    const AString blockExit = "QYZ-" + block->genName() + "-X";

    if (name == kQyzclos) {
        if (appl.isAnyMain()) codeLine(unit, __LINE__, col(12), "SET QYZRTS-QYZCLOS TO TRUE");
        codeLine(unit, __LINE__, col(12), "GO TO QYZTERMINATE");
    } else if (name == kQyzrtn) {
        codeLine(unit, __LINE__, col(12), "GO TO " + blockExit);
    } else if (name == kQyzflo) {
        if (!appl.requiresTraceBack) {
            codeLine(unit, __LINE__, col(12), "SET QYZFLO-YES TO TRUE");
            codeLine(unit, __LINE__, col(12), "GO TO " + blockExit);
            return;
        }
        // A main process called from the flow has no traceback entry: it leaves by its exit.
        if (isMainProcessBlock(*block)) {
            codeLine(unit, __LINE__, col(12), "IF QYZTRACEBACK-PTR = 0");
            codeLine(unit, __LINE__, col(14), "GO TO " + blockExit);
            codeLine(unit, __LINE__, col(12), "END-IF");
        }
        codeLine(unit, __LINE__, col(12), "SET QYZFLO-YES TO TRUE");
        codeLine(unit, __LINE__, col(12), "MOVE 1 TO QYZTRACEBACK-PTR");
        codeLine(unit, __LINE__, col(12), "GO TO QYZTRACEBACK");
    } else if (block->blockKind == BlockMainProcess) {
        // The main-process flow goes on to the process and does not come back.
        codeLine(unit, __LINE__, col(12), "GO TO " + name);
    } else {
        genCall(unit, appl, *block, name);
    }
}

// The empty statement: its source line becomes a comment, nothing else.

ABoolean Gex_SemicolonStatement::requiresLabels() const { return false; }
void Gex_SemicolonStatement::resolveReferences(Gex_Appl&, const Gex_Symbol*) {}
void Gex_SemicolonStatement::analyzeUsage(Gex_Appl&, const Gex_Symbol*) {}
void Gex_SemicolonStatement::analyzePhase2(Gex_Appl&, const Gex_Symbol*) {}
void Gex_SemicolonStatement::generate(Gex_Appl&, const Gex_Symbol*, const Gex_StmtBlock*) {
    genSourceComment(*this, endLine);
}
