// The CALLs of the run-time services that make one simple request: commit and rollback of the
// unit of work, a timer wait, the deletion of a temporary-storage queue, the check-digit
// services, the chart service, and the three names that are services only inside the system's
// own run-time programs. Where the target has no such service the statement calls a program of
// that name.
#include <vector>

#include "model/application.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "statements/call_statement.h"
#include "statements/call_units.h"
#include "statements/simple_operand.h"
#include "statements/stmt_block.h"

namespace {
Module& unit = callGenerationUnit;

// The targets whose services commit and roll back for a CALL of COMMIT and RESET.
constexpr TargetSet kUnitOfWorkTargets{SysHXATXMR, SysHXABATCH, SysDKWTXMR, SysHXBBATCH, SysHXBTXMR};

const Gex_StmtBlock& blockOf(const Gex_CallStatement& call, const Gex_StmtBlock* block) {
    if (block == nullptr) internalError(unit, __LINE__, "The CALL of " + call.name + " belongs to no block");
    return *block;
}

AString argumentReference(const Gex_CallStatement& call, unsigned position) {
    return callArgument(call, position).genFullName();
}

std::vector<AString> allReferences(const Gex_CallStatement& call) {
    std::vector<AString> references;
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(call.arguments))
        references.push_back(argument->genFullName());
    return references;
}

// The services of the system's own run-time programs, which exist only there and only when
// national languages are enabled.
bool isRunTimeProgram(const Gex_Appl& appl) {
    const AString prefix = appl.name().plainSubString(1, 3);
    return taskSet.isNLSEnabled && (prefix == "UXR" || prefix == "WKM");
}
}  // namespace

// The pieces of a request: the block and line it is made from, the return code cleared for
// REPLY, the CALL of the services program with its operands, and the terminate test.
void genRequestNaming(const Gex_CallStatement& call, const Gex_StmtBlock* block) {
    requestNamingLines(unit, __LINE__, col(12), {.block = blockOf(call, block).gexName(), .line = call.startLine});
}
void genReplyCode(const Gex_CallStatement& call) {
    if (call.reply) codeLine(unit, __LINE__, col(12), "MOVE ZEROS TO QYZRT8");
}
void genServicesCall(std::vector<AString> operands) {
    operands.insert(operands.begin(), "QYZRTS-CONTROL-BLOCK");
    rtsRequest(unit, __LINE__, {.program = taskSet.uxrSVC, .operands = operands});
}

const Stmt_SimpleOperand& callArgument(const Gex_CallStatement& call, unsigned position) {
    unsigned at = 0;
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(call.arguments))
        if (++at == position) return *argument;
    missingCallParameter(unit, __LINE__, call.name, position);
}

bool hasChartService() { return TargetSet{SysHXATXMR, SysJRW, SysHXBTXMR, SysZVDTL}.hasRunTarget(); }

void Gex_CallStatement::genCommit(Gex_Appl& appl, const Gex_StmtBlock* block) {
    if (name == "COMMIT" && !kUnitOfWorkTargets.hasRunTarget()) {
        genProgramCall(appl, block);
        return;
    }
    const Enum_System system = taskSet.targetSystem();
    if (system == SysQDBVS || (system == SysQDBBMP && appl.scansIOPCB)) return;
    genRequestNaming(*this, block);
    codeLine(unit, __LINE__, col(12), "MOVE " + quotedLiteral(name, '"') + " TO QYZPROGM");
    genReplyCode(*this);
    codeLine(unit, __LINE__, col(12), "MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM");
    genServicesCall({"QYZRTS-REQUEST-BLOCK"});
}

void Gex_CallStatement::genRollback(Gex_Appl& appl, const Gex_StmtBlock* block) {
    if (name == "RESET" && !kUnitOfWorkTargets.hasRunTarget()) {
        genProgramCall(appl, block);
        return;
    }
    genRequestNaming(*this, block);
    codeLine(unit, __LINE__, col(12), "MOVE " + quotedLiteral(name, '"') + " TO QYZPROGM");
    codeLine(unit, __LINE__, col(12), "MOVE QYZRTS-ROLLBACK TO QYZRTS-SVCS-NUM");
    genReplyCode(*this);
    genServicesCall({"QYZRTS-REQUEST-BLOCK"});
}

void Gex_CallStatement::genWait(Gex_Appl&, const Gex_StmtBlock* block) {
    if (taskSet.targetSystem() == SysQDBVS) return;
    const AString seconds = argumentReference(*this, 1);
    genRequestNaming(*this, block);
    genReplyCode(*this);
    codeLine(unit, __LINE__, col(12), "MOVE " + seconds + " TO QYZWORK-TIMER-SECONDS");
    codeLine(unit, __LINE__, col(12), "MOVE QYZRTS-SET-TIMER TO QYZRTS-SVCS-NUM");
    genServicesCall({"QYZRTS-REQUEST-BLOCK", "QYZWORK-TIMER-SECONDS"});
}

void Gex_CallStatement::genPurge(Gex_Appl&, const Gex_StmtBlock* block) {
    if (!runTarget().monitor) return;
    const AString queue = argumentReference(*this, 1);
    genRequestNaming(*this, block);
    codeLine(unit, __LINE__, col(12), "MOVE " + queue + " TO QYZCHRWK8");
    codeLine(unit, __LINE__, col(12), "MOVE QYZRTS-DELETEQ TO QYZRTS-SVCS-NUM");
    genServicesCall({"QYZRTS-REQUEST-BLOCK", "QYZCHRWK8"});
}

namespace {
// The check-digit services: the value, its length and the field that receives the return code.
void genModulusCheck(const Gex_CallStatement& call, const Gex_StmtBlock* block, const char* service) {
    genReplyCode(call);
    codeLine(unit, __LINE__, col(12), AString("MOVE ") + service + " TO QYZRTS-MOD-SVCS-NUM");
    AString references[3];
    unsigned at = 0;
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(call.arguments)) {
        if (at == 3) break;
        references[at++] = argument->genFullName();
    }
    if (at < 3) internalError(unit, __LINE__, "Missing CALL QYZCnn parameter " + AString(static_cast<int>(at + 1)));
    codeLine(unit, __LINE__, col(12), "MOVE " + references[1] + " TO QYZRTS-MOD-DIG-STR-LEN");
    genRequestNaming(call, block);
    genServicesCall({"QYZRTS-MOD-REQUEST-BLOCK", references[0]});
    codeLine(unit, __LINE__, col(12), "MOVE QYZRTS-MOD-RC TO " + references[2]);
}
}  // namespace

void Gex_CallStatement::genValidate10(Gex_Appl&, const Gex_StmtBlock* block) {
    genModulusCheck(*this, block, "QYZRTS-VALIDATE-10");
}
void Gex_CallStatement::genValidate11(Gex_Appl&, const Gex_StmtBlock* block) {
    genModulusCheck(*this, block, "QYZRTS-VALIDATE-11");
}
void Gex_CallStatement::genGenerate10(Gex_Appl&, const Gex_StmtBlock* block) {
    genModulusCheck(*this, block, "QYZRTS-GENERATE-10");
}
void Gex_CallStatement::genGenerate11(Gex_Appl&, const Gex_StmtBlock* block) {
    genModulusCheck(*this, block, "QYZRTS-GENERATE-11");
}

void Gex_CallStatement::genChart(Gex_Appl& appl, const Gex_StmtBlock* block) {
    if (!hasChartService()) {
        genProgramCall(appl, block);
        return;
    }
    genRequestNaming(*this, block);
    genReplyCode(*this);
    codeLine(unit, __LINE__, col(12), "MOVE QYZRTS-INVOKE-KVRT TO QYZRTS-SVCS-NUM");
    std::vector<AString> operands = {"QYZRTS-REQUEST-BLOCK"};
    for (const AString& reference : allReferences(*this)) operands.push_back(reference);
    genServicesCall(operands);
}

void Gex_CallStatement::genUxrNls(Gex_Appl& appl, const Gex_StmtBlock* block) {
    if (!isRunTimeProgram(appl)) {
        genProgramCall(appl, block);
        return;
    }
    codeLine(unit, __LINE__, col(12), "MOVE QYZIOP-NLS-CODE TO " + argumentReference(*this, 1));
}

void Gex_CallStatement::genUxrSvcs(Gex_Appl& appl, const Gex_StmtBlock* block) {
    if (!isRunTimeProgram(appl)) {
        genProgramCall(appl, block);
        return;
    }
    genServicesCall(allReferences(*this));
}

void Gex_CallStatement::genUxrMove(Gex_Appl& appl, const Gex_StmtBlock* block) {
    if (!isRunTimeProgram(appl)) {
        genProgramCall(appl, block);
        return;
    }
    const AString target = argumentReference(*this, 1);
    codeLine(unit, __LINE__, col(12), "MOVE QYZMSG OF QYZWORDS TO " + target);
    codeLine(unit, __LINE__, col(12), "MOVE SPACES TO QYZMSG OF QYZWORDS");
}
