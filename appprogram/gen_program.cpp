// The order of an application program: its heading, identification and environment divisions,
// the data division with working storage and linkage, the procedure division with the main-line
// of the program's kind, and the tail. Each piece is written under its condition, partly by the
// lines here and partly by the writer that owns it.
#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "appmaps/first_map.h"
#include "appmaps/segmentation_control.h"
#include "appprogram/fixed_sections.h"
#include "appprogram/procedure_division.h"
#include "driver/function_nodes.h"
#include "driver/link_entries.h"
#include "driver/symparm.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/run_statics.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

Module programUnit("ZQNAPPGM", "I1");

namespace {
// The traceback labels of an application are numbered from 1 in each program, also when a run
// writes the application's program twice.
void startTracebackLabels() {
    for (Gex_Appl* appl : objects<Gex_Appl>(Gex_Appl::class_list)) appl->tracebackEntryCount = 0;
}

ProgramStep tracebackLabelsForProgram(&startTracebackLabels);

Module& module = programUnit;

constexpr unsigned long kHeadingCommentBase = 68;  // 68 to 71 by application type
constexpr unsigned long kEndOfProgramComment = 117;

constexpr std::uint32_t kSqlErrorTrace = 1;
constexpr std::uint32_t kSqlIoTrace = 2;
constexpr std::uint32_t kStatementTrace = 4;

// Run-time copybooks, by the number of the comment that precedes each.
constexpr unsigned long kCopyRunTimeServices = 72, kCopyErrorRequests = 73, kCopyMemory = 74, kCopyHex = 75,
                        kCopyFold = 76, kCopyModulus = 77, kCopySqlErrors = 78, kCopyMessageQueue = 79,
                        kCopyMessages = 80, kCopyRequestBlocks = 81, kCopyFormatModule = 82, kCopyTrace = 451,
                        kCopyWork = 83, kCopyNumeric = 84, kCopyMixed = 85, kCopySegmentation = 86,
                        kCopyConversion = 87, kCopyDkwMessages = 88, kCopyDateTime = 91, kCopyMapServices = 92;
constexpr unsigned long kCopyIoErrors = 94, kCopyIoParameters = 95, kCopyResourceControl = 99, kCopyMapGroup = 100,
                        kCopyStaticControl = 101;

// The call links' parameter form that passes the PCB list through a redirection pointer.
constexpr unsigned char kRedirectedParmForm = 2;

// Function names the midrange programs call through their own linkage convention.
constexpr const char* kProcedureLinkages[] = {"JXVRSVCS", "JXVRSERR", "JXVRSTRM", "JXVRSHEP", "JXVRSSGN", "JXVSETCE"};
constexpr const char* kSystemLinkages[] = {"LRXRTX", "LRXUTX", "LRXHDLR", "LRXHDLU"};

// The midrange compiler of the ILE kind, which takes the linkage types in SPECIAL-NAMES.
bool isRxmdsIle() { return runTarget().midrange && !taskSet.hasCobolRxmOPM(); }

bool someFileHasDuplicates() {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->dupKeyCheck != 0) return true;
    return false;
}

void writeHeading(const Gex_Appl& appl) {
    gen.CommentSeparator(module, __LINE__);
    if (appl.appType() <= Gex_Appl::appType_CalledBatch) {
        gen.Comment(module, __LINE__, kHeadingCommentBase + appl.appType());
        gen.endLine();
    }
    gen.CommentSeparator(module, __LINE__);
}

void writeCompilerOptions() {
    if (!runTarget().midrange) return;
    if (taskSet.hasCobolRxmOPM()) {
        codeLine(module, __LINE__, col(8), "PROCESS COPY JXVOPMOP.");
        codeLine(module, __LINE__, col(16), "NOTRUNC NOTRUNCMOVE");
    } else {
        codeLine(module, __LINE__, col(8), "PROCESS COPY JXVCBLOP.");
        codeLine(module, __LINE__, col(16), "NOSTDTRUNC");
    }
    codeLine(module, __LINE__, col(16), someFileHasDuplicates() ? "DUPKEYCHK" : "NODUPKEYCHK");
    codeLine(module, __LINE__, col(16), taskSet.ctlView().changePosSign() != 0 ? "CHGPOSSGN" : "NOCHGPOSSGN");
}

void writeIdentificationDivision(const Gex_Appl& appl) {
    codeLine(module, __LINE__, col(8), "IDENTIFICATION DIVISION.");
    codeLine(module, __LINE__, col(8),
             AString("PROGRAM-ID.    ") + appl.genName_ + (runTarget().workstation ? " IS INITIAL PROGRAM." : "."));
    codeLine(module, __LINE__, col(8), AString("AUTHOR.                 ") + SymParm::getValue("QYUAUTH,NONE"));
    codeLine(module, __LINE__, col(12), AString("INSTALLATION.       ") + SymParm::getValue("QYUINST,NONE"));
    codeLine(module, __LINE__, col(12), AString("DATE WRITTEN.       ") + taskSet.genDate + ".");
    codeLine(module, __LINE__, col(12), "DATE COMPILED.");
}

void writeEnvironmentDivision() {
    codeLine(module, __LINE__, col(8), "ENVIRONMENT DIVISION.");
    sectionLine(module, __LINE__, "CONFIGURATION");
    codeLine(module, __LINE__, col(8), "SPECIAL-NAMES.");
    // On the ILE compiler the linkage clauses follow, and the last of them ends the paragraph.
    if (taskSet.ctlView().decimalPoint() == ',')
        codeLine(module, __LINE__, col(12), AString("DECIMAL-POINT IS COMMA") + (isRxmdsIle() ? " " : "."));
    if (!isRxmdsIle()) return;
    for (const Function_Node* function : objects<Function_Node>(Function_Node::list_pAll))
        codeLine(module, __LINE__, col(12),
                 AString("LINKAGE TYPE IS PROCEDURE FOR ") + quotedLiteral(function->name(), '"'));
    for (const char* name : kProcedureLinkages)
        codeLine(module, __LINE__, col(12), AString("LINKAGE TYPE IS PROCEDURE FOR \"") + name + "\"");
    for (const char* name : kSystemLinkages)
        codeLine(module, __LINE__, col(12), AString("LINKAGE TYPE IS SYS       FOR \"") + name + "\"");
    codeLine(module, __LINE__, col(12), "LINKAGE TYPE IS PROCEDURE FOR \"JXVRCACH\"");
    codeLine(module, __LINE__, col(12), "LINKAGE TYPE IS PROCEDURE FOR \"JXVRCLAG\".");
}

// The traceback copybook and counters serve a program that keeps a traceback or, off the
// transaction monitors, one that transfers without parameters.
bool dxfrOffMonitor(const Gex_Appl& appl) { return appl.hasDXFRWithNoParms && !runTarget().monitor; }

bool isMainOn(TargetSet targets, const Gex_Appl& appl) {
    return appl.appType() == Gex_Appl::appType_Main && targets.hasRunTarget();
}

bool needsSegmentationCopy(const Gex_Appl& appl) {
    if (appl.appType() == Gex_Appl::appType_Main)
        return (appl.usesConverseSeg() || appl.hasDXFRWithNoParms || appl.hasXFERWithMap()) &&
               (Targets::qdbvs | Targets::txmr).hasRunTarget();
    return appl.appType() == Gex_Appl::appType_MainBatch && appl.hasDXFRWithNoParms && runTarget().monitor;
}

// The resource-control copybook of the linkage section; the static-control one takes the same
// test with static calls required in its last alternative.
bool needsResourceControl(const Gex_Appl& appl, bool forStaticControl) {
    if (!(Targets::qdbvs | Targets::txmr).hasRunTarget()) return true;
    if (appl.isAnyCalled() || appl.hasDXFRWithNoParms) return true;
    return runTarget().monitor && (appl.hasCallAppl || appl.hasSpoolFile || appl.hasDKWCOBOLFile) &&
           (!forStaticControl || appl.hasStaticCall);
}

// One piece of the program: the targets it is written on, the condition it is written under
// there (null: always) and its writer. The tables below hold the pieces of each part of the
// program in the order of the output.
using Condition = bool (*)(const Task_GenAppl&, const Gex_Appl&);
using Writer = void (*)(Task_GenAppl&, const Gex_Appl&);
struct ProgramPiece {
    TargetSet targets;
    Condition condition;
    Writer write;
};

void writePieces(std::span<const ProgramPiece> pieces, Task_GenAppl& task, const Gex_Appl& appl) {
    for (const ProgramPiece& piece : pieces)
        if (piece.targets.hasRunTarget() && (piece.condition == nullptr || piece.condition(task, appl)))
            piece.write(task, appl);
}

// Writers and conditions of the tables: a member of the task, a run-time copybook, a flag or a
// test of the application.
template <auto member>
void call(Task_GenAppl& task, const Gex_Appl&) {
    (task.*member)();
}
template <unsigned long comment>
void copy(Task_GenAppl& task, const Gex_Appl&) {
    task.genRunTimeCopy(comment);
}
template <auto flag>
bool has(const Task_GenAppl&, const Gex_Appl& appl) {
    return appl.*flag;
}
template <auto test>
bool is(const Task_GenAppl&, const Gex_Appl& appl) {
    return (appl.*test)();
}

bool sqlTraceOn(const Task_GenAppl& task) { return (task.traceBits() & (kSqlErrorTrace | kSqlIoTrace)) != 0; }
bool sqlTraced(const Task_GenAppl& task, const Gex_Appl&) { return sqlTraceOn(task); }
bool keepsTraceback(const Task_GenAppl&, const Gex_Appl& appl) { return appl.requiresTraceBack; }
bool transfersOffMonitor(const Task_GenAppl&, const Gex_Appl& appl) { return dxfrOffMonitor(appl); }
bool isMainProgram(const Task_GenAppl&, const Gex_Appl& appl) { return appl.appType() == Gex_Appl::appType_Main; }
bool hasFirstMapSection(const Task_GenAppl&, const Gex_Appl& appl) { return processesFirstMap(appl); }
bool sqlOnDkwtxmr(const Task_GenAppl&, const Gex_Appl& appl) { return appl.hasSQLProcess; }

// A map the program passes on a CALL has its call area in working storage, unless the program
// receives the map and so has the call area in its linkage section already: one declaration
// of QYZAE-<map> either way.
void writeGroupMaps(Task_GenAppl&, const Gex_Appl& appl) {
    const std::vector<const Gex_Map*> received = mapParameters(appl);
    for (const Gex_Map* map : objects<Gex_Map>(appl.groupMaps)) {
        map->genInternalMapDefinition(false);
        if (map->usedAsOutputParm && std::find(received.begin(), received.end(), map) == received.end())
            map->genCallStructure(false);
    }
}

void writeMapParameters(Task_GenAppl&, const Gex_Appl& appl) {
    for (const Gex_Map* map : mapParameters(appl)) map->genCallStructure(true);
}

constexpr ProgramPiece kWorkingStorage[] = {
    {Targets::all, nullptr, call<&Task_GenAppl::genApplProfile>},
    {Targets::batch - Targets::rxmds, nullptr, copy<kCopyRunTimeServices>},
    {Targets::all, nullptr, call<&Task_GenAppl::zqnhdsts>},
    {Targets::all, nullptr, copy<kCopyErrorRequests>},
    {Targets::all, [](const Task_GenAppl&, const Gex_Appl& a) { return a.requiresTraceBack || dxfrOffMonitor(a); },
     copy<kCopyMemory>},
    {Targets::txmr | TargetSet{SysHXABATCH}, nullptr, call<&Task_GenAppl::genAuditRecord>},
    {Targets::txmr, nullptr, call<&Task_GenAppl::genCreateTransRecord>},
    {Targets::all, has<&Gex_Appl::callsHexService>, copy<kCopyHex>},
    {Targets::all, has<&Gex_Appl::callsFoldService>, copy<kCopyFold>},
    {Targets::all, is<&Gex_Appl::callsAnyModulusFunction>, copy<kCopyModulus>},
    {Targets::all, is<&Gex_Appl::usesSQL>, copy<kCopySqlErrors>},
    {Targets::txmr, nullptr, call<&Task_GenAppl::genTxmrTemporary>},
    {Targets::dkwtxmr, nullptr, call<&Task_GenAppl::genDkwWorkFields>},
    {Targets::txmr, nullptr, call<&Task_GenAppl::genQueueWorkFields>},
    {Targets::all,
     [](const Task_GenAppl&, const Gex_Appl& a) { return a.hasScanAddMsgQ || isMainOn(Targets::qdbvs, a); },
     copy<kCopyMessageQueue>},
    {Targets::all, nullptr, copy<kCopyMessages>},
    {Targets::all, nullptr, copy<kCopyRequestBlocks>},
    {Targets::txmr | Targets::jrw | TargetSet{SysZVDTL}, nullptr, copy<kCopyFormatModule>},
    {Targets::all, [](const Task_GenAppl& t, const Gex_Appl&) { return (t.traceBits() & kStatementTrace) != 0; },
     copy<kCopyTrace>},
    {Targets::all, nullptr, call<&Task_GenAppl::genSpecialWords>},
    {Targets::all, nullptr, copy<kCopyWork>},
    {Targets::all, has<&Gex_Appl::callsNumService>, copy<kCopyNumeric>},
    {Targets::all,
     [](const Task_GenAppl&, const Gex_Appl& a) {
         return a.callsMixService || (a.mapGroup != nullptr && a.mapGroup->msgIsMixed);
     },
     copy<kCopyMixed>},
    {Targets::all, keepsTraceback, call<&Task_GenAppl::genTracebackCounters>},
    {Targets::all, [](const Task_GenAppl&, const Gex_Appl& a) { return needsSegmentationCopy(a); },
     copy<kCopySegmentation>},
    {Targets::all, has<&Gex_Appl::callsQYZCONV>, copy<kCopyConversion>},
    {Targets::qdbvs,
     [](const Task_GenAppl& t, const Gex_Appl& a) {
         return taskSet.ctlView().spaSize() != 0 && isMainProgram(t, a);
     },
     call<&Task_GenAppl::genSpaFields>},
    // A program of the message queues has the message I/O area; on QDBVS its map I/O area lies
    // in the message area and is declared in the linkage section, on QDBBMP (a main-batch program
    // whose transfer passes a map) the map services take an area of its own, as without queues.
    {Targets::all, has<&Gex_Appl::usesMSGQ>, call<&Task_GenAppl::genMessageIoArea>},
    {Targets::all,
     [](const Task_GenAppl&, const Gex_Appl& a) {
         return a.hasTerminalMapIO && !(a.usesMSGQ && Targets::qdbvs.hasRunTarget());
     },
     call<&Task_GenAppl::genMapIoArea>},
    {Targets::dkwtxmr, nullptr, copy<kCopyDkwMessages>},
    {Targets::all, nullptr, call<&Task_GenAppl::genKindControlFields>},
    {Targets::all, nullptr, call<&Task_GenAppl::genControlFields>},
    {Targets::all, transfersOffMonitor, call<&Task_GenAppl::genDxfrFields>},
    {Targets::all, [](const Task_GenAppl&, const Gex_Appl& a) { return a.callsAnyDateTimeService() || a.callsQYZTIM; },
     copy<kCopyDateTime>},
    {Targets::rxmds, nullptr, call<&Task_GenAppl::genMidrangeErrorBlocks>},
    {Targets::all, nullptr, call<&Task_GenAppl::genParameterValidation>},
    {Targets::all, nullptr, call<&Task_GenAppl::genTemporaryItems>},
    {Targets::all, nullptr, call<&Task_GenAppl::genWorkingStorage>},
    {Targets::all, nullptr, call<&Task_GenAppl::genNative_FCB>},
    {Targets::all, nullptr, call<&Task_GenAppl::genNative_Definition>},
    {Targets::all - Targets::rxmds, nullptr, call<&Task_GenAppl::genXCBs_ForWorkStor>},
    {Targets::all, nullptr, call<&Task_GenAppl::genConversionDescriptors>},
    {Targets::all, has<&Gex_Appl::hasTableRefs>, call<&Task_GenAppl::genTableControlBlock>},
    {Targets::all, nullptr, call<&Task_GenAppl::zqnhddef>},
    {Targets::all, nullptr, call<&Task_GenAppl::genHdbSegments>},
    {Targets::all, nullptr, call<&Task_GenAppl::genLSQF_FCB>},
    {Targets::all, nullptr, call<&Task_GenAppl::genLSQF_Definition>},
    {Targets::all, nullptr, call<&Task_GenAppl::genMSGQ_FCB>},
    {Targets::all, nullptr, call<&Task_GenAppl::genMSGQ_Definition>},
    {Targets::all, nullptr, call<&Task_GenAppl::zqnhdssa>},
    {Targets::all, [](const Task_GenAppl&, const Gex_Appl& a) { return a.hasAnyMapIO() || a.hasCallAppl; },
     copy<kCopyMapServices>},
    {Targets::all, nullptr, writeGroupMaps},
    {Targets::all, nullptr, call<&Task_GenAppl::genSqlRequestBlocks>},
    {Targets::all, nullptr, call<&Task_GenAppl::genSqlRecordDefs>},
    {Targets::all, nullptr, call<&Task_GenAppl::genSqlStatusBlock>},
    {Targets::all, nullptr, call<&Task_GenAppl::genSqlStandins>},
    {Targets::all, nullptr, call<&Task_GenAppl::genSqlControlBlocks>},
    {Targets::all, [](const Task_GenAppl&, const Gex_Appl&) { return taskSet.isNLSEnabled != 0; },
     call<&Task_GenAppl::genNlsTable>},
    {Targets::dkwtxmr, sqlOnDkwtxmr, call<&Task_GenAppl::genSqlTry>},
    {Targets::dkwtxmr, sqlTraced, call<&Task_GenAppl::genSqlTraceData>},
};

constexpr ProgramPiece kLinkage[] = {
    {Targets::rxmds, nullptr, call<&Task_GenAppl::genLinkageRunTimeCopy>},
    {Targets::txmr, nullptr, call<&Task_GenAppl::genCommArea>},
    {Targets::all, nullptr, copy<kCopyIoErrors>},
    {Targets::all, nullptr, copy<kCopyIoParameters>},
    {Targets::all, nullptr, [](Task_GenAppl&, const Gex_Appl&) { emptyLine(module, __LINE__); }},
    {Targets::all, [](const Task_GenAppl&, const Gex_Appl& a) { return a.isAnyMain() || scansIoPcbWithRecovery(a); },
     call<&Task_GenAppl::genCtlIoArea>},
    {Targets::qdbvs, isMainProgram, call<&Task_GenAppl::genCtlPcb>},
    {Targets::qdbvs, isMainProgram, call<&Task_GenAppl::genCtlMapArea>},
    // On the monitors the area is the transferred map that QYZSAVE-STORAGE saves.
    {Targets::txmr,
     [](const Task_GenAppl&, const Gex_Appl& a) { return writesSegmentationSection(a, SegmentationSection::saveStorage); },
     call<&Task_GenAppl::genCtlMapArea>},
    {Targets::qdbvs, isMainProgram, call<&Task_GenAppl::genQdbErrorStructures>},
    // A called program that receives its PCB list through a redirection pointer.
    {Targets::all,
     [](const Task_GenAppl&, const Gex_Appl& a) {
         if (!a.isAnyCalled() || !a.hasQYZDLPCBAsInputParm) return false;
         const CallLink* link = CallLink::find(a.name());
         return link != nullptr && link->parmForm() == kRedirectedParmForm;
     },
     call<&Task_GenAppl::genRedirectPointer>},
    {Targets::all, [](const Task_GenAppl&, const Gex_Appl& a) { return needsResourceControl(a, false); },
     copy<kCopyResourceControl>},
    {Targets::rxmds, nullptr, call<&Task_GenAppl::genMainRtsParm>},
    {Targets::all, transfersOffMonitor, call<&Task_GenAppl::genDxfrSaveArea>},
    {Targets::all, is<&Gex_Appl::hasAnyMapIO>, copy<kCopyMapGroup>},
    {Targets::all, [](const Task_GenAppl&, const Gex_Appl& a) { return needsResourceControl(a, true); },
     copy<kCopyStaticControl>},
    {Targets::all, nullptr, call<&Task_GenAppl::genLinkageItems>},
    {Targets::all - Targets::rxmds, nullptr, call<&Task_GenAppl::genXCBs_ForLinkage>},
    {Targets::all - Targets::rxmds, nullptr, call<&Task_GenAppl::genAllFIBs>},
    {Targets::qdb, nullptr, call<&Task_GenAppl::genAuditRecord>},
    {Targets::qdb, nullptr, call<&Task_GenAppl::genCreateTransRecord>},
    {Targets::all, keepsTraceback, call<&Task_GenAppl::genTracebackTables>},
    {Targets::all, is<&Gex_Appl::isAnyCalled>, writeMapParameters},
    {Targets::txmr, has<&Gex_Appl::hasCallAppl>, call<&Task_GenAppl::genLinkageWorkItem>},
};

// The procedure division. Exactly one main-line: a called program's, the monitors', a QDBVS
// message program's, or the batch main-line of every other main program.
constexpr ProgramPiece kProcedure[] = {
    {Targets::all, nullptr, call<&Task_GenAppl::genProcedureDivision>},
    {Targets::all, nullptr, [](Task_GenAppl&, const Gex_Appl& a) { genMainProcessSection(a); }},
    {Targets::all, nullptr, [](Task_GenAppl&, const Gex_Appl&) { genBeginProcessesSection(); }},
    {Targets::all, keepsTraceback, [](Task_GenAppl&, const Gex_Appl& a) { genTracebackSetupSection(a); }},
    {Targets::qdbvs, hasFirstMapSection, call<&Task_GenAppl::genQDBFirstMapProcessing>},
    {Targets::all - Targets::qdbvs, hasFirstMapSection, call<&Task_GenAppl::genFirstMapProcessing>},
    {Targets::all, has<&Gex_Appl::hasSQLProcess>,
     [](Task_GenAppl&, const Gex_Appl& a) { genSqlProcessBypassSection(a); }},
    {Targets::all, has<&Gex_Appl::hasSQLProcess>, call<&Task_GenAppl::genSqlCloseCursors>},
    {Targets::all, has<&Gex_Appl::hasSQLProcess>, call<&Task_GenAppl::genSqlResetPrepSwitch>},
    {Targets::dkwtxmr, has<&Gex_Appl::hasSQLProcess>, call<&Task_GenAppl::genSqlBindSection>},
    {Targets::dkwtxmr, sqlTraced, call<&Task_GenAppl::genSqlTraceSections>},
    {Targets::all, nullptr, call<&Task_GenAppl::genProcedureControl>},
    {Targets::all, nullptr, call<&Task_GenAppl::genNative_Open>},
    {Targets::all, nullptr, call<&Task_GenAppl::genNative_Close>},
    {Targets::all, nullptr, call<&Task_GenAppl::genSqlErrorRoutine>},
    {Targets::all, nullptr, call<&Task_GenAppl::genLSQF_Open>},
    {Targets::all, nullptr, call<&Task_GenAppl::genLSQF_Close>},
    {Targets::all, nullptr, call<&Task_GenAppl::genMSGQ_Close>},
    {Targets::all, nullptr, call<&Task_GenAppl::genTXMRQ_Open>},
    {Targets::all, nullptr, call<&Task_GenAppl::genTXMRQ_Close>},
    {Targets::all, nullptr, call<&Task_GenAppl::genAllSetEmpty>},
    {Targets::all, is<&Gex_Appl::readsMaps>, call<&Task_GenAppl::genStatementGroupEdits>},
    {Targets::all, nullptr, [](Task_GenAppl&, const Gex_Appl& a) { genTerminateSection(a); }},
    {Targets::all, nullptr, call<&Task_GenAppl::genDateTimeSections>},
    {Targets::all, nullptr, call<&Task_GenAppl::genOverflowRoutine>},
    {Targets::all, has<&Gex_Appl::hasCallAppl>, [](Task_GenAppl&, const Gex_Appl&) { genCallErrorSection(); }},
    {Targets::all, keepsTraceback, call<&Task_GenAppl::genTracebackLogic>},
    {Targets::all, has<&Gex_Appl::hasTableRefs>, call<&Task_GenAppl::zqntbctl>},
    {Targets::all, nullptr, call<&Task_GenAppl::zqnhdint>},
    {TargetSet{SysHXBBATCH} | Targets::zv, has<&Gex_Appl::hasSQLProcess>,
     [](Task_GenAppl&, const Gex_Appl&) { genSqlConnectSection(); }},
    {Targets::all, has<&Gex_Appl::hasTerminalMapIO>, call<&Task_GenAppl::genSegmentationControl>},
    {Targets::all, is<&Gex_Appl::isAnyCalled>, call<&Task_GenAppl::genCalledMainline>},
    {Targets::txmr, is<&Gex_Appl::isAnyMain>, call<&Task_GenAppl::genTxmrMainline>},
    {Targets::qdbvs, isMainProgram, call<&Task_GenAppl::genQdbMainline>},
    {Targets::batch,
     [](const Task_GenAppl&, const Gex_Appl& a) { return a.isAnyMain() && !isMainOn(Targets::qdbvs, a); },
     call<&Task_GenAppl::genBatchMainline>},
    {Targets::all, nullptr, call<&Task_GenAppl::genResourceSections>},
    {Targets::dkwtxmr, nullptr, [](Task_GenAppl&, const Gex_Appl& a) { genAbendSections(a); }},
};
}  // namespace

bool scansIoPcbWithRecovery(const Gex_Appl& appl) {
    return taskSet.targetSystem() == SysQDBBMP && appl.scansIOPCB && taskSet.ctlView().useQdbRecovery() != 0;
}

std::uint32_t Task_GenAppl::traceBits() const {
    const std::uint32_t bits = taskSet.qyzTrace;
    if (applInWriting().usesSQL()) return bits;
    return bits & ~(kSqlErrorTrace | kSqlIoTrace);
}

void Task_GenAppl::genProgram() {
    ZQN_TRACE(module, 1) << "Task_GenAppl::genProgram()" << std::endl;
    const Gex_Appl& appl = applInWriting();

    // Opening the program part starts the traceback labels (the step above), the statements'
    // source lines and their condition labels afresh.
    gen.openGen(appl.genName_, PartApplProgram);
    writeHeading(appl);
    writeCompilerOptions();
    writeIdentificationDivision(appl);
    writeEnvironmentDivision();
    genPrologComments();

    sectionLine(module, __LINE__, "INPUT-OUTPUT");
    genFileControl();
    emptyLine(module, __LINE__);
    codeLine(module, __LINE__, col(8), "DATA DIVISION.");
    genFileSection();
    emptyLine(module, __LINE__);

    sectionLine(module, __LINE__, "WORKING-STORAGE");
    writePieces(kWorkingStorage, *this, appl);
    sectionLine(module, __LINE__, "LINKAGE");
    emptyLine(module, __LINE__);
    writePieces(kLinkage, *this, appl);
    writePieces(kProcedure, *this, appl);

    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kEndOfProgramComment) << appl.name();
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
    if (sqlTraceOn(*this) && !runTarget().workstation) genSqlTraceProgram();
    gen.closeGen();
}
