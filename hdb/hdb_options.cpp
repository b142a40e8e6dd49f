// The hierarchical-database I/O option of a process on a segment: the reset of the segment's
// scan switch, the check that the PSB is scheduled (on the host monitors, which schedule it on
// demand), the moves that fill the SSAs, the blocking requests around inserts and updates, the
// call itself (through the run-time services on the host monitors, to CBLTHDB elsewhere) and the
// status request after it. A SCAN of a segment that a set-scan positions also gets the section
// that positions the database with a GU or GHU call.
#include <string>
#include <vector>

#include "model/psb_address_list.h"
#include "model/psb_scheduling.h"
#include "hdb/ssa_value.h"
#include "model/application.h"
#include "model/items.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/records.h"
#include "model/ssa.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNHDPRC", "E1");

constexpr unsigned long kSetScanComment = 151;
constexpr Col kOperands = col(20);

bool servicesCall() { return HdbTargets::servicesCall.hasRunTarget(); }

// What one option's lines name: the process, its segment and its PCB mask.
struct HdbCall {
    const Gex_Process& process;
    const Gex_Record& record;
    AString p;       // the process's COBOL name
    AString r;       // the segment record's COBOL name
    AString pcb;     // its PCB mask
    AString option;  // "QYZ" + the option's abbreviation + "-" + p

    AString segmentArea() const { return r + " OF QYZSEG-" + r + "-GP"; }
    AString pathList() const { return "QYZPATH-" + p + "-PTR"; }
    bool deletesOrReplaces() const {
        return process.procOption == OptDELETE || process.procOption == OptREPLACE;
    }
};

HdbCall callOf(const Gex_Process& process) {
    if (process.record == nullptr)
        internalError(module, __LINE__, AString("Process ") + process.gexName() + " has no segment record");
    const AString option = AString("QYZ") + enumToAbbrev(process.procOption) + "-" + process.genName();
    const AString pcb = process.pcb != nullptr ? "QYZPCB-" + AString(process.pcb->pcbNumber) : AString();
    return {process, *process.record, process.genName(), process.record->genName(), pcb, option};
}

// A process whose option calls the database needs its PCB.
void requirePcb(const HdbCall& call) {
    if (call.process.pcb == nullptr)
        internalError(module, __LINE__, AString("Process ") + call.process.gexName() + " has no PCB of its PSB");
}

void genHdbScanSwitchOff(const HdbCall& call) {
    if (call.record.usedInSetScan) codeLine(module, __LINE__, col(12), "SET QYZSCAN-" + call.r + "-SW-OFF TO TRUE");
}

// On the host monitors a PSB not scheduled yet is scheduled first; the option ends when it
// cannot be.
void genHdbPsbCheck(const HdbCall& call, const Gex_Appl& appl) {
    if (!servicesCall() || !schedulesPsb(appl)) return;
    const bool plainReturn = call.process.errorRoutineName == "QYZRTN";
    writeRows(module,
              {{col(12), "IF QYZRTS-PSB-PTR = NULLS"},
               {col(14), "PERFORM QYZSCHEDULE-PSB"},
               {col(14), "IF QYZRTS-PSB-PTR = NULLS"},
               {col(16), "SET QYZSTA-{r}-HRD TO TRUE"},
               {col(16), "GO TO {option}-{exit}"},
               {col(14), "END-IF"},
               {col(12), "END-IF"}},
              {{"r", call.r}, {"option", call.option}, {"exit", plainReturn ? "X" : "ERR"}});
}

// The moves of the values into the SSA areas, each with its sign repaired.
void genValueMove(const HdbCall& call, const Gex_SsaQualification& qualification, const AString& target) {
    const Gex_ItemInstance& item = ssaValueItem(module, __LINE__, qualification, call.process);
    codeLine(module, __LINE__, col(12), "MOVE " + item.qualSymIndex(qualification.subscript) + " TO " + target);
    item.genSignFixup(target);
}

void genHdbSsaMoves(const HdbCall& call) {
    unsigned i = 0;
    for (const Gex_Ssa* ssa : objects<Gex_Ssa>(call.process.ssas)) {
        const AString area = " OF QYZSSA-" + call.p + "-" + AString(++i);
        unsigned j = 0;
        for (const Gex_SsaQualification* qualification : objects<Gex_SsaQualification>(ssa->qualifications)) {
            const AString& v = ssaValueItem(module, __LINE__, *qualification, call.process).genName();
            genValueMove(call, *qualification, v + "-" + AString(++j) + area);
        }
    }
}

void genHdbSetScanSsaMoves(const HdbCall& call) {
    unsigned k = 0;
    for (const Gex_SsaQualification* ssa : objects<Gex_SsaQualification>(call.process.addedSSAs)) {
        const AString& v = ssaValueItem(module, __LINE__, *ssa, call.process).genName();
        genValueMove(call, *ssa, v + " OF QYZSSAS-" + call.p + "-" + AString(++k));
    }
}

// The run-time services block the segments of an insert before the call, and take back the
// retrieved ones before a delete or replace.
void genHdbBlock(const HdbCall& call) {
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-HDB-BLOCK",
                     .operands = {call.process.isPathCall ? call.pathList() : call.segmentArea()},
                     .operandColumn = kOperands,
                     .terminate = TerminateTest{}});
}

void genHdbReblock(const HdbCall& call) {
    std::vector<AString> operands = {call.pcb, "QYZRTS-HDB-IOAREA-ADDR"};
    if (call.process.procOption == OptREPLACE) {
        const Gex_Process* update = call.process.updateProcess;
        operands.push_back(call.segmentArea());
        operands.push_back(call.process.hasPathCallUpdate && update != nullptr ? "QYZPATH-" + update->genName() + "-PTR"
                                                                              : call.segmentArea());
    }
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-HDB-REBLOCK", .operands = operands, .operandColumn = kOperands,
                     .terminate = TerminateTest{}});
}

// The call and the status request after it. A set-scan call passes the set-scan SSAs and
// retrieves into the segment area.
void genHdbCall(const HdbCall& call, const char* function, bool setScan) {
    const Gex_Process& process = call.process;
    const bool deletesOrReplaces = call.deletesOrReplaces();
    const bool runTimeArea = deletesOrReplaces ? process.hasPathCallUpdate : !setScan && process.isPathCall;
    const bool pathArgument = !deletesOrReplaces && !setScan && process.isPathCall;
    const AString ssaName = (setScan ? "QYZSSAS-" : "QYZSSA-") + call.p + "-";
    const std::uint32_t ssaCount =
        setScan ? process.numberOfSetScanSSAs : static_cast<std::uint32_t>(process.ssas.count);
    const AString code = AString("QYZHDB-") + function;
    const AString ioArea = runTimeArea || servicesCall() ? AString("QYZRTS-HDB-IOAREA") : call.segmentArea();

    std::vector<AString> arguments = {call.pcb, ioArea};
    for (std::uint32_t i = 1; i <= ssaCount; ++i) arguments.push_back(ssaName + AString(i));

    if (servicesCall()) {
        std::vector<AString> operands = {code};
        operands.insert(operands.end(), arguments.begin(), arguments.end());
        servicesRequest(module, __LINE__,
                        {.service = "QYZRTS-UXRTHDB", .operands = operands, .operandColumn = kOperands});
    } else {
        if (runTimeArea)
            codeLine(module, __LINE__, col(12),
                     AString("SET ADDRESS OF QYZRTS-HDB-IOAREA TO ") +
                         (deletesOrReplaces ? "QYZRTS-HDB-IOAREA-ADDR" : "QYZRTS-DB-IO-PTR"));
        codeLine(module, __LINE__, col(12), "CALL \"CBLTHDB\"  USING " + code);
        for (const AString& argument : arguments) codeLine(module, __LINE__, kOperands, argument);
    }
    std::vector<AString> status = {call.segmentArea(), pathArgument ? call.pathList() : call.segmentArea(), code};
    status.insert(status.end(), arguments.begin(), arguments.end());
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-HDB", .operands = status, .operandColumn = kOperands,
                     .terminate = TerminateTest{}});
}

const char* scanFunction(const Gex_Process& process) {
    if (process.isScanParent) return process.isScanUpdate ? "GHNP" : "GNP";
    return process.isScanUpdate ? "GHN" : "GN";
}

void genHdbScan(const HdbCall& call, const Gex_Appl& appl) {
    genHdbPsbCheck(call, appl);
    if (call.record.usedInSetScan)
        writeRows(module,
                  {{col(12), "IF QYZSCAN-{r}-SW-ON"},
                   {col(14), "PERFORM QYZSETS-{p}"},
                   {col(14), "IF QYZSCAN-{r}-SW-OFF"},
                   {col(16), "GO TO {option}-X"},
                   {col(14), "END-IF"},
                   {col(14), "MOVE \"SETSCAN\" TO QYZRTS-PRC-OPT"},
                   {col(12), "END-IF"},
                   {col(12), "SET QYZSCAN-{r}-SW-OFF TO TRUE"}},
                  {{"r", call.r}, {"p", call.p}, {"option", call.option}});
    // The SSAs of a SCAN that its statements leave alone are constants.
    if (call.process.ssaModified) genHdbSsaMoves(call);
    genHdbCall(call, scanFunction(call.process), false);
}

// The steps of the options other than SCAN, in their order.
void genHdbUpdateOption(const HdbCall& call, const Gex_Appl& appl, const char* function) {
    const Enum_ProcOption option = call.process.procOption;
    genHdbScanSwitchOff(call);
    genHdbPsbCheck(call, appl);
    if (option == OptADD || option == OptINQUIRY || option == OptUPDATE) genHdbSsaMoves(call);
    if (option == OptADD) genHdbBlock(call);
    if (option == OptDELETE || option == OptREPLACE) genHdbReblock(call);
    genHdbCall(call, function, false);
}
}  // namespace

void Gex_Process::genHdbOption(const Gex_Appl& appl) const {
    const HdbCall call = callOf(*this);
    const char* function = nullptr;
    switch (procOption) {
    case OptADD: function = "ISRT"; break;
    case OptDELETE: function = "DLET"; break;
    case OptINQUIRY: function = "GU"; break;
    case OptREPLACE: function = "REPL"; break;
    case OptUPDATE: function = "GHU"; break;
    default: break;
    }
    if (function != nullptr || procOption == OptSCAN) requirePcb(call);
    if (function != nullptr) genHdbUpdateOption(call, appl, function);
    else if (procOption == OptSCAN) genHdbScan(call, appl);
    // The PSB check leaves the option here when the PSB cannot be scheduled.
    if (servicesCall() && !appl.hasQYZDLPCBAsInputParm && errorRoutineName != "QYZRTN") {
        codeLine(module, __LINE__, col(12), "CONTINUE.");
        codeLine(module, __LINE__, col(8), call.option + "-ERR.");
    }
}

void Gex_Process::genHdbSetScan() const {
    const HdbCall call = callOf(*this);
    const AString section = "QYZSETS-" + call.p;
    sectionHead(module, __LINE__, kSetScanComment, call.p);
    sectionLine(module, __LINE__, section);
    // A set-scan within the parent, or over SSAs the statements change, is refused at run time.
    if (isScanParent || ssaModified) {
        codeLine(module, __LINE__, col(12), "MOVE 0072 TO QYZRTS-ERROR-NUM");
        servicesRequest(module, __LINE__,
                        {.operandColumn = col(45), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
        codeLine(module, __LINE__, col(12), "GO TO QYZTERMINATE");
    } else {
        requirePcb(call);
        genHdbSetScanSsaMoves(call);
        genHdbCall(call, isScanUpdate ? "GHU" : "GU", true);
        writeRows(module,
                  {{col(12), "IF QYZSTA-{r}-OK"}, {col(14), "SET QYZSCAN-{r}-SW-OFF TO TRUE"}, {col(12), "END-IF"}},
                  {{"r", call.r}});
    }
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    codeLine(module, __LINE__, col(8), section + "-X.");
    codeLine(module, __LINE__, col(12), "EXIT.");
}
