// The PSB in working storage and its scheduling. Working storage copies the run-time copybook of
// the hierarchical database and holds the address of the I/O area and the number of PCBs the
// run-time services check the scheduled PSB against. The section QYZSCHEDULE-PSB has the PSB
// scheduled (on the host monitors the run-time services are asked to change to it; elsewhere a
// PSB that is missing is run-time error 0118) and points every PCB mask at its address in the
// PSB's address list.
#include "driver/tasks.h"
#include "model/psb_address_list.h"
#include "model/psb_scheduling.h"
#include "model/application.h"
#include "model/psb.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"

namespace {
// One unit for both pieces: a line tag names its unit by the name alone.
Module module("ZQNHDDEF", "A0");

constexpr unsigned long kCopybookComment = 140;
constexpr unsigned long kValidationComment = 141;
constexpr unsigned long kScheduleComment = 142;

// The targets whose database calls go to the manager's entry copy the copybook, with the
// function codes, when the program declares its PSB's linkage; QDBVS copies it always. The
// host monitors' calls go through the run-time services, whose areas hold the codes.
constexpr TargetSet kCopybookTargets = Targets::all - HdbTargets::servicesCall;

const Gex_Psb& psbOf(const Gex_Appl& appl) {
    if (appl.psb == nullptr) internalError(module, __LINE__, AString("Application ") + appl.name() + " needs a PSB and has none");
    return *appl.psb;
}

// The run-time services are asked to change to the program's PSB; without one the scheduling
// ends, leaving QYZRTS-PSB-PTR as it was.
void writeChangePsb() {
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-CHANGE-PSB", .operandColumn = col(44), .terminate = TerminateTest{}});
    codeLine(module, __LINE__, col(12), "IF QYZRTS-PSB-PTR NOT = NULLS");
}

// A PSB that is not scheduled is run-time error 0118.
void writeMissingPsb() {
    codeLine(module, __LINE__, col(12), "IF QYZRTS-PSB-PTR EQUAL NULL");
    codeLine(module, __LINE__, col(14), "MOVE 0118 TO QYZRTS-ERROR-NUM");
    servicesRequest(module, __LINE__,
                    {.column = col(14), .operandColumn = col(46), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    codeLine(module, __LINE__, col(12), "ELSE");
}
}  // namespace

void Task_GenAppl::zqnhddef() const {
    const Gex_Appl& appl = applInWriting();
    const ABoolean linkage = declaresPsbLinkage(appl);
    if (Targets::qdbvs.hasRunTarget() || (linkage && kCopybookTargets.hasRunTarget())) {
        gen.Comment(module, __LINE__, kCopybookComment);
        gen.endLine();
        codeLine(module, __LINE__, col(12), "COPY UXRRHHDB" + taskSet.strRepl + ".");
    }
    if (!linkage) return;
    codeLine(module, __LINE__, col(8), "01  QYZRTS-HDB-IOAREA-ADDR", "USAGE IS POINTER.");
    emptyLine(module, __LINE__);
    // The run-time services check the PCB count against the PSB they schedule.
    if (!appl.requiresPSB) return;
    sectionHead(module, __LINE__, kValidationComment);
    codeLine(module, __LINE__, col(8), "01  QYZPSB-VALIDATION.");
    codeLine(module, __LINE__, col(12), "05  QYZPSB-NUMBER-OF-PCBS ", "PIC S9(4) " + taskSet.strComp);
    codeLine(module, __LINE__, col(40), "VALUE +" + AString(appl.pcbCount) + ".");
}

void Task_GenAppl::zqnhdint() const {
    const Gex_Appl& appl = applInWriting();
    if (!schedulesPsb(appl)) return;
    const Gex_Psb& psb = psbOf(appl);
    const bool servicesCall = HdbTargets::servicesCall.hasRunTarget();
    const bool withIoPcb = HdbTargets::withIoPcb.hasRunTarget();

    sectionHead(module, __LINE__, kScheduleComment);
    sectionLine(module, __LINE__, "QYZSCHEDULE-PSB");
    if (servicesCall) writeChangePsb();
    else writeMissingPsb();
    codeLine(module, __LINE__, col(14), "SET ADDRESS OF QYZPSB-LIST-PTR TO QYZRTS-PSB-PTR");
    codeLine(module, __LINE__, col(14), "SET ADDRESS OF QYZPSB-LIST TO QYZPSB-LIST-PTR");
    if (withIoPcb) codeLine(module, __LINE__, col(14), "SET ADDRESS OF QYZPCB-0 TO QYZPSB-ADDRESS (1)");
    // The addresses count every PCB of the list; a PCB without a mask on the target has none to
    // address.
    for (const Gex_Pcb* pcb : listedPcbs(psb)) {
        if (!hasPcbMask(*pcb)) continue;
        codeLine(module, __LINE__, col(14), "SET ADDRESS OF QYZPCB-" + AString(pcb->pcbNumber));
        codeLine(module, __LINE__, col(16), "TO QYZPSB-ADDRESS(" + AString(*pcbAddressIndex(psb, pcb->pcbNumber)) + ")");
    }
    if (servicesCall) codeLine(module, __LINE__, col(14), "SET ADDRESS OF QYZRTS-HDB-AREAS TO QYZRTS-HDB-IO-ADDRESS");
    codeLine(module, __LINE__, col(12), "END-IF.");
    sectionExit(module, __LINE__, "QYZSCHEDULE-PSB");
}
