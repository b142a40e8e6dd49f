// CALL: the called name, its arguments and options, the first analysis phase, the choice of
// the phase-2 argument analysis by called name, and the choice of the writer by called name
// with the lines every CALL writes after it. The argument analyses live in call_arguments.cpp,
// the writers each in its own file.
#include "statements/call_statement.h"

#include "driver/function_nodes.h"
#include "driver/link_entries.h"
#include "driver/operand_descriptions.h"
#include "model/application.h"
#include "model/base.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/run_statics.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "statements/call_units.h"
#include "statements/expression_analysis.h"
#include "statements/source_comments.h"

Module callAnalysisUnit("ZQNPSCAL", "I0");
Module callGenerationUnit("ZQNPGCAL", "I0");

void missingCallParameter(Module& unit, int site, const AString& name, unsigned position) {
    internalError(unit, site, "Missing CALL " + name + " parameter " + AString(static_cast<int>(position)));
}

bool isPcbMaskName(const AString& gexName) { return gexName.plainSubString(1, 7) == qyzdlpcbName; }

std::uint32_t Gex_CallStatement::conv_item_num = 0;
sequence RemoteCall::class_list{};

namespace {
Module& analysis = callAnalysisUnit;
Module& generation = callGenerationUnit;

RunValue convItemsForRun(Gex_CallStatement::conv_item_num, 0);
RunClassList remoteCallsForRun(RemoteCall::class_list, TeardownRank::remoteCalls, &RemoteCall::deleteAll);

// The argument lookups: the second mask (special words, literals, maps, call parameters,
// records, working-storage items) is tried first, without scope; then the item kinds in the
// scope of the process.
constexpr std::uint32_t kArgumentItemMask = kItemKindsMask;
constexpr std::uint32_t kArgumentFirstMask =
    SymSpecialWord | SymLitNumeric | SymLitDbcs | SymLitMixed | SymLitSbcs | SymMap | SymCallParm | SymRecord |
    SymLevel77WorkStor;
static_assert(kArgumentItemMask == 0x4E980 && kArgumentFirstMask == 0xD7D, "the lookup masks of CALL arguments");

// The phase-2 analysis a called name asks for, in the order the names are tested.
enum class Analysis { none, programCall, creatx, audit, convert, hdbCall, connect, purge, c10, c11, g10, g11 };

Analysis analysisOf(const AString& name, const Gex_Appl& appl) {
    const Enum_System system = runTarget().system;
    const bool monitorOrBatchHost = system == SysHXATXMR || system == SysHXABATCH || system == SysDKWTXMR ||
                                    system == SysHXBTXMR;
    if (name == "CREATX")
        return (taskSet.isAnyQDB() || taskSet.isAnyTXMR()) ? Analysis::creatx : Analysis::programCall;
    if (name == "AUDIT")
        return (taskSet.isAnyQDB() || taskSet.isHostTXMR() || (system == SysHXABATCH && appl.requiresPSB))
                   ? Analysis::audit
                   : Analysis::programCall;
    if (name == "QYZCOMIT") return Analysis::none;
    if (name == "COMMIT") return monitorOrBatchHost ? Analysis::none : Analysis::programCall;
    if (name == "QYZROLLB") return Analysis::none;
    if (name == "RESET") return monitorOrBatchHost ? Analysis::none : Analysis::programCall;
    if (name == "QYZCONV") return Analysis::convert;
    if (name == "QYZCONCT") return Analysis::connect;
    if (name == "QYZPURGE") return Analysis::purge;
    if (name == "QYZWAIT") return Analysis::none;
    if (name == "QYCHART") return hasChartService() ? Analysis::none : Analysis::programCall;
    if (name == "QYZC10") return Analysis::c10;
    if (name == "QYZC11") return Analysis::c11;
    if (name == "QYZG10") return Analysis::g10;
    if (name == "QYZG11") return Analysis::g11;
    if (name == "GEXTHDB") return Analysis::hdbCall;
    return Analysis::programCall;
}

// The writers by called name, in the order the names are tested; any other name is a program.
using CallWriter = void (Gex_CallStatement::*)(Gex_Appl&, const Gex_StmtBlock*);
struct WriterRow {
    const char* name;
    CallWriter writer;
};
const WriterRow kWriters[] = {
    {"AUDIT", &Gex_CallStatement::genAudit},       {"CREATX", &Gex_CallStatement::genCreatx},
    {"UXRRSNLS", &Gex_CallStatement::genUxrNls},   {"UXRRSVCS", &Gex_CallStatement::genUxrSvcs},
    {"UXRRSMVE", &Gex_CallStatement::genUxrMove},  {"QYZCOMIT", &Gex_CallStatement::genCommit},
    {"COMMIT", &Gex_CallStatement::genCommit},     {"QYZROLLB", &Gex_CallStatement::genRollback},
    {"RESET", &Gex_CallStatement::genRollback},    {"QYZCONV", &Gex_CallStatement::genConvert},
    {"QYZCONCT", &Gex_CallStatement::genConnect},  {"QYZPURGE", &Gex_CallStatement::genPurge},
    {"QYZWAIT", &Gex_CallStatement::genWait},      {"QYCHART", &Gex_CallStatement::genChart},
    {"QYZC10", &Gex_CallStatement::genValidate10}, {"QYZC11", &Gex_CallStatement::genValidate11},
    {"QYZG10", &Gex_CallStatement::genGenerate10}, {"QYZG11", &Gex_CallStatement::genGenerate11},
    {"GEXTHDB", &Gex_CallStatement::genHdbCall},
};
}  // namespace

ABoolean Gex_CallStatement::requiresLabels() const { return true; }

void Gex_CallStatement::resolveReferences(Gex_Appl&, const Gex_Symbol* scope) {
    if (!nonGex) taskSet.changeNLSEnabled(name);
    unsigned position = 0;
    for (Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(arguments)) {
        ++position;
        argument->fixSimpleOperand(kArgumentItemMask, scope, kArgumentFirstMask, nullptr);
        if (functionNode == nullptr) continue;
        // A function with fewer parameters than the CALL has arguments cannot describe the rest.
        const Parameter_Descriptor* descriptor = functionNode->parameterDescriptor(static_cast<int>(position));
        if (descriptor == nullptr) missingCallParameter(analysis, __LINE__, name, position);
        if (descriptor->firstByte == 0) continue;
        Operand_Description* description =
            Operand_Description::find(descriptor, argument->symbol, argument->subscriptSymbol);
        if (description == nullptr)
            description = new Operand_Description(descriptor, argument->symbol, argument->subscriptSymbol);
        argument->description = description;
    }
}

void Gex_CallStatement::analyzeUsage(Gex_Appl& appl, const Gex_Symbol*) {
    const Enum_System system = runTarget().system;
    if (system == SysDKWTXMR) return;
    // The journal record of AUDIT goes to the log through the I/O PCB where the hierarchical
    // manager writes it, and CREATX inserts its message through the alternate PCB on the QDB
    // targets: the program declares those masks with its PSB's linkage, a called program too.
    const bool qdb = Targets::qdb.has(system);
    if (name == "GEXTHDB" || ((system == SysHXABATCH || qdb) && name == "AUDIT") || (qdb && name == "CREATX")) {
        appl.requiresPSB = true;
        return;
    }
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(arguments)) {
        const AString& gexName = argument->symbol->gexName();
        if (isPcbMaskName(gexName) ||
            (gexName == "QYZDLPSB" && system == SysHXABATCH && appl.psb != nullptr)) {
            appl.requiresPSB = true;
            return;
        }
    }
}

void Gex_CallStatement::analyzePhase2(Gex_Appl& appl, const Gex_Symbol*) {
    if (reply) appl.callsHexService = true;
    if (functionNode == nullptr) {
        switch (CallLink::find(name)->linkage()) {
            case LinkageDynamic: appl.hasDynamicCall = true; break;
            case LinkageRemote: appl.hasRemoteCall = true; break;
            case LinkageStatic: appl.hasStaticCall = true; break;
            default: break;
        }
    }
    switch (analysisOf(name, appl)) {
        case Analysis::none: break;
        case Analysis::programCall: analyzeProgramCall(); break;
        case Analysis::creatx: analyzeCreatx(); break;
        case Analysis::audit: analyzeAudit(); break;
        case Analysis::convert: analyzeConvert(); break;
        case Analysis::hdbCall: analyzeHdbCall(); break;
        case Analysis::connect: appl.callsQYZCONCT = true; break;
        case Analysis::purge: appl.callsQYZPURGE = true; break;
        case Analysis::c10: appl.callsQYZC10 = true; break;
        case Analysis::c11: appl.callsQYZC11 = true; break;
        case Analysis::g10: appl.callsQYZG10 = true; break;
        case Analysis::g11: appl.callsQYZG11 = true; break;
    }
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(arguments))
        addTableOfColumn(*this, argument->symbol);
}

void Gex_CallStatement::generate(Gex_Appl& appl, const Gex_Symbol*, const Gex_StmtBlock* block) {
    genSourceComment(*this, endLine);
    genTableAddressing(*this);
    CallWriter writer = &Gex_CallStatement::genProgramCall;
    for (const WriterRow& row : kWriters) {
        if (name == row.name) {
            writer = row.writer;
            break;
        }
    }
    (this->*writer)(appl, block);
    // A map variable the call may have changed is selected for output.
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(arguments)) {
        if (argument->symbol->symbolType() != SymMapVariable) continue;
        codeLine(generation, __LINE__, col(12), "SET QYZHAST-OUTPUT-SELECTED");
        codeLine(generation, __LINE__, col(14),
                 "OF " + argument->symbol->qualMapInternal(argument->subscriptSymbol) + " TO TRUE");
    }
}

RemoteCall::RemoteCall(CallLink* link, const AString& name, const OwnedObjects<Stmt_SimpleOperand>* arguments)
    : link(link), name(name), arguments(arguments) {
    entry_.appendTo(class_list, this);
}

void RemoteCall::deleteAll() { deleteObjects<RemoteCall>(class_list); }
