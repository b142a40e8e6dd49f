// The CALL of GEXTHDB, a call of the hierarchical database that the program makes itself: the
// function code, the PCB, the I/O area and the segment search arguments. The PCB the call names
// is addressed as QYZDLPCB and checked; on the host monitors the call goes through the run-time
// services, which block and deblock the I/O area; elsewhere the program calls the manager's
// entry and tells the run-time afterwards about checkpoints, rollbacks and position changes.
#include <algorithm>
#include <vector>

#include "model/psb_address_list.h"
#include "model/psb_scheduling.h"
#include "model/application.h"
#include "model/maps.h"
#include "model/psb.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "statements/call_statement.h"
#include "statements/call_units.h"
#include "statements/simple_operand.h"

namespace {
Module& unit = callGenerationUnit;

constexpr std::uint32_t kLiteralKinds = SymLitNumeric | SymLitDbcs | SymLitMixed | SymLitSbcs;

// The call's arguments by role: the function code, the PCB when given, the I/O area when given,
// and the segment search arguments after it.
struct HdbArguments {
    const Stmt_SimpleOperand* function = nullptr;
    const Stmt_SimpleOperand* pcb = nullptr;
    const Stmt_SimpleOperand* ioArea = nullptr;
    std::vector<const Stmt_SimpleOperand*> ssas;
    // The I/O area and the SSAs: what the call passes after the PCB.
    std::vector<const Stmt_SimpleOperand*> passed;
};

HdbArguments argumentsOf(const Gex_CallStatement& call) {
    HdbArguments roles;
    roles.function = &callArgument(call, 1);
    unsigned position = 0;
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(call.arguments)) {
        ++position;
        if (position == 2) roles.pcb = argument;
        if (position == 3) roles.ioArea = argument;
        if (position >= 3) roles.passed.push_back(argument);
        if (position >= 4) roles.ssas.push_back(argument);
    }
    return roles;
}

AString callText(const Stmt_SimpleOperand& argument) { return argument.genCallArgName(false); }

// The numbers of the PCB masks the program declares, which a call may address: the I/O PCB's
// where the address list holds it, then every listed PCB that has a mask on the target. (The
// analysis has refused a PCB in an application without a PSB.)
std::vector<AString> maskedPcbNumbers(const Gex_Appl& appl) {
    std::vector<AString> numbers;
    if (appl.psb == nullptr) return numbers;
    if (HdbTargets::withIoPcb.hasRunTarget()) numbers.emplace_back("0");
    for (const Gex_Pcb* pcb : listedPcbs(*appl.psb))
        if (hasPcbMask(*pcb)) numbers.emplace_back(pcb->pcbNumber);
    return numbers;
}

AString lineOf(const Gex_CallStatement& call) { return AString(static_cast<unsigned long>(call.startLine)); }

// The PCB given as a literal names its mask directly; a PCB held in an item is chosen among the
// masks at run time.
void addressPcb(const Gex_Appl& appl, const Gex_CallStatement& call, const Stmt_SimpleOperand& pcb) {
    const std::vector<AString> numbers = maskedPcbNumbers(appl);
    const AString reference = pcb.genFullName();
    if ((pcb.symbol->symbolType() & kLiteralKinds) != 0) {
        if (std::find(numbers.begin(), numbers.end(), reference) == numbers.end())
            internalError(unit, __LINE__,
                          "The PCB " + reference + " of CALL GEXTHDB at line " + lineOf(call) + " has no PCB mask in the program");
        codeLine(unit, __LINE__, col(12), "SET ADDRESS OF QYZDLPCB");
        codeLine(unit, __LINE__, col(14), "TO ADDRESS OF QYZPCB-" + reference);
    } else {
        codeLine(unit, __LINE__, col(12), "EVALUATE " + reference);
        for (const AString& number : numbers) {
            codeLine(unit, __LINE__, col(14), "WHEN " + number);
            codeLine(unit, __LINE__, col(16), "SET ADDRESS OF QYZDLPCB TO ADDRESS OF QYZPCB-" + number);
        }
        writeRows(unit,
                  {{col(14), "WHEN OTHER"}, {col(16), "SET ADDRESS OF QYZDLPCB TO NULLS"}, {col(12), "END-EVALUATE"}});
    }
    codeLine(unit, __LINE__, col(12), "IF ADDRESS OF QYZDLPCB = NULL");
    codeLine(unit, __LINE__, col(14), "MOVE 122 TO QYZRTS-ERROR-NUM");
    rtsRequest(unit, __LINE__,
               {.program = taskSet.uxrSVC, .operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-ERROR-REQUEST-BLOCK"},
                .callColumn = col(14), .operandColumn = col(36), .terminate = TerminateTest{.column = col(14)}});
    codeLine(unit, __LINE__, col(12), "END-IF");
}

// The run-time forgets what it knew of the PCB; where it makes the call it learns the I/O
// area's length once for every SSA.
void clearRequest(const HdbArguments& roles, bool throughServices) {
    std::vector<AString> operands = {"QYZDLPCB"};
    if (throughServices && roles.ioArea != nullptr) {
        for (std::size_t i = 0; i < roles.ssas.size(); ++i) {
            operands.push_back("BY CONTENT LENGTH OF");
            operands.push_back(callText(*roles.ioArea));
        }
    }
    servicesRequest(unit, __LINE__, {.service = "QYZRTS-HDB-CLEAR", .operands = operands, .terminate = TerminateTest{}});
}

// The request that blocks the I/O area before a call that writes, or deblocks it after one
// that reads, nested under the test of the function code.
void blockRequest(const char* condition, const HdbArguments& roles) {
    const AString ioArea = callText(*roles.ioArea);
    codeLine(unit, __LINE__, col(12), AString("IF ") + condition);
    servicesRequest(unit, __LINE__,
                    {.service = "QYZRTS-GEXTHDB-SET",
                     .operands = {"QYZHDB-FUNC-DECODE", ioArea, "BY CONTENT LENGTH OF", ioArea, "BY REFERENCE",
                                  "QYZRTS-HDB-IOAREA"},
                     .column = col(14),
                     .terminate = TerminateTest{.column = col(14)}});
    codeLine(unit, __LINE__, col(12), "END-IF");
}

void monitorCall(const Gex_CallStatement& call, const HdbArguments& roles) {
    // The run-time blocks and deblocks the I/O area: the call needs one.
    if (roles.ioArea == nullptr) missingCallParameter(unit, __LINE__, call.name, 3);
    codeLine(unit, __LINE__, col(12), "MOVE " + roles.function->genFullName() + " TO QYZHDB-FUNC-DECODE");
    blockRequest("QYZHDB-FUNC-BLOCK", roles);
    std::vector<AString> operands = {"QYZHDB-FUNC-DECODE", "QYZDLPCB", "QYZRTS-HDB-IOAREA"};
    for (const Stmt_SimpleOperand* ssa : roles.ssas) operands.push_back(callText(*ssa));
    servicesRequest(unit, __LINE__, {.service = "QYZRTS-UXRTHDB", .operands = operands});
    blockRequest("QYZHDB-FUNC-DEBLOCK", roles);
}

// The numeric literal's value is 0: its digits are all zeros, whatever its sign and point.
bool isZero(const AString& literal) {
    return literal.str().find_first_not_of("+-.,0") == std::string::npos;
}

// After a checkpoint or rollback that worked, and after a GU on the I/O PCB, the run-time resets
// what it holds for the unit of work or for the database position.
void resetRequest(const HdbArguments& roles) {
    const AString function = roles.function->genFullName();
    const Stmt_SimpleOperand& pcb = *roles.pcb;
    const bool numericLiteral = pcb.symbol->symbolType() == SymLitNumeric;
    codeLine(unit, __LINE__, col(12), "IF (" + function + " = QYZHDB-CHKP");
    codeLine(unit, __LINE__, col(14), "AND (QYZDLPCB-STC = SPACES OR \"QC\"))");
    codeLine(unit, __LINE__, col(14), "OR (" + function + " = QYZHDB-ROLB");
    codeLine(unit, __LINE__, col(14), "AND QYZDLPCB-STC = SPACES)");
    if (numericLiteral && isZero(pcb.genFullName())) {
        codeLine(unit, __LINE__, col(14), "OR (" + function + " = QYZHDB-GU");
        codeLine(unit, __LINE__, col(14), "AND ( QYZDLPCB-STC = SPACES OR \"QC\" ))");
    } else if (!numericLiteral) {
        codeLine(unit, __LINE__, col(14), "OR (" + function + " = QYZHDB-GU");
        codeLine(unit, __LINE__, col(14), "AND " + pcb.genFullName() + " = 0");
        codeLine(unit, __LINE__, col(14), "AND (QYZDLPCB-STC = SPACES OR \"QC\"))");
    }
    writeRows(unit,
              {{col(14), "IF {function} = QYZHDB-CHKP"},
               {col(17), "MOVE QYZRTS-RESET-COMMIT TO QYZRTS-SVCS-NUM"},
               {col(14), "ELSE"},
               {col(17), "MOVE QYZRTS-RESET-POSITION TO QYZRTS-SVCS-NUM"},
               {col(14), "END-IF"}},
              {{"function", function}});
    servicesRequest(unit, __LINE__, {.column = col(14), .terminate = TerminateTest{.column = col(14)}});
    codeLine(unit, __LINE__, col(12), "END-IF");
}

void managerCall(const HdbArguments& roles) {
    codeLine(unit, __LINE__, col(12), "MOVE " + roles.function->genFullName() + " TO QYZHDB-WORK");
    codeLine(unit, __LINE__, col(12), "CALL \"CBLTHDB\" USING QYZHDB-WORK");
    if (roles.pcb != nullptr) codeLine(unit, __LINE__, col(34), "QYZDLPCB");
    for (const Stmt_SimpleOperand* argument : roles.passed) codeLine(unit, __LINE__, col(34), callText(*argument));
    if (roles.pcb != nullptr) resetRequest(roles);
}

std::vector<Gex_Map*> passedMaps(const HdbArguments& roles) {
    std::vector<Gex_Map*> maps;
    for (const Stmt_SimpleOperand* argument : roles.passed)
        if (argument->symbol->symbolType() == SymMap) maps.push_back(static_cast<Gex_Map*>(argument->symbol));
    return maps;
}
}  // namespace

void Gex_CallStatement::genHdbCall(Gex_Appl& appl, const Gex_StmtBlock* block) {
    const HdbArguments roles = argumentsOf(*this);
    // The route of the call is the route of the processes' database calls, whose areas the
    // program declares: through the run-time services on the host monitors, to the manager's
    // entry elsewhere (DKWTXMR, which has no run-time HDB areas, included).
    const bool monitor = HdbTargets::servicesCall.hasRunTarget();
    genRequestNaming(*this, block);
    genReplyCode(*this);
    if (monitor && schedulesPsb(appl))
        writeRows(unit,
                  {{col(12), "IF QYZRTS-PSB-PTR = NULLS"},
                   {col(14), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
                   {col(14), "PERFORM QYZSCHEDULE-PSB"},
                   {col(12), "END-IF"}});
    if (roles.pcb != nullptr) {
        addressPcb(appl, *this, *roles.pcb);
        clearRequest(roles, monitor);
    }
    const std::vector<Gex_Map*> maps = passedMaps(roles);
    for (Gex_Map* map : maps) map->moveDataToCall();
    if (monitor)
        monitorCall(*this, roles);
    else
        managerCall(roles);
    for (const Gex_Map* map : maps) map->moveChangedDataFromCall();
}
