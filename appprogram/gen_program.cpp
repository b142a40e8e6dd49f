// The order of an application program: its heading, identification and environment divisions,
// the data division with working storage and linkage, the procedure division with the main-line
// of the program's kind, and the tail. Each piece is written under its condition, partly by the
// lines here and partly by the writer that owns it.
#include <ostream>
#include <string>

#include "appprogram/fixed_sections.h"
#include "driver/function_nodes.h"
#include "driver/link_entries.h"
#include "driver/symparm.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "model/quoted_text.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/runtime_request.h"
#include "statements/statement.h"

Module programUnit("ZQNAPPGM", "I1");

namespace {
Module& module = programUnit;

constexpr unsigned long kHeadingCommentBase = 68;  // 68 to 71 by application type
constexpr unsigned long kEndOfProgramComment = 117;
constexpr int kCompletionMessage = 5;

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

Enum_System target() { return taskSet.targetSystem(); }
bool isTxmr() { return taskSet.isAnyTXMR(); }
bool isQdb() { return taskSet.isAnyQDB(); }
bool isRxmds() { return target() == SysRXMDS; }
bool isDkwtxmr() { return target() == SysDKWTXMR; }
// The midrange compiler of the ILE kind, which takes the linkage types in SPECIAL-NAMES.
bool isRxmdsIle() { return isRxmds() && !taskSet.hasCobolRxmOPM(); }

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
    if (!isRxmds()) return;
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
    codeLine(module, __LINE__, col(8), AString("PROGRAM-ID.    ") + appl.genName_ + (isDkwtxmr() ? " IS INITIAL PROGRAM." : "."));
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
        codeLine(module, __LINE__, col(12), AString("LINKAGE TYPE IS PROCEDURE FOR ") + quotedLiteral(function->name(), '"'));
    for (const char* name : kProcedureLinkages)
        codeLine(module, __LINE__, col(12), AString("LINKAGE TYPE IS PROCEDURE FOR \"") + name + "\"");
    for (const char* name : kSystemLinkages)
        codeLine(module, __LINE__, col(12), AString("LINKAGE TYPE IS SYS       FOR \"") + name + "\"");
    codeLine(module, __LINE__, col(12), "LINKAGE TYPE IS PROCEDURE FOR \"JXVRCACH\"");
    codeLine(module, __LINE__, col(12), "LINKAGE TYPE IS PROCEDURE FOR \"JXVRCLAG\".");
}

// The traceback copybook and counters serve a program that keeps a traceback or, off the
// transaction monitors, one that transfers without parameters.
bool dxfrOffMonitor(const Gex_Appl& appl) { return appl.hasDXFRWithNoParms && !isTxmr(); }

bool needsSegmentationCopy(const Gex_Appl& appl) {
    if (appl.appType() == Gex_Appl::appType_Main)
        return (appl.usesConverseSeg() || appl.hasDXFRWithNoParms || appl.hasXFERWithMap()) &&
               (target() == SysQDBVS || isTxmr());
    return appl.appType() == Gex_Appl::appType_MainBatch && appl.hasDXFRWithNoParms && isTxmr();
}

// The resource-control copybook of the linkage section; the static-control one takes the same
// test with static calls required in its last alternative.
bool needsResourceControl(const Gex_Appl& appl, bool forStaticControl) {
    const bool monitorOrQdbvs = target() == SysQDBVS || isTxmr();
    if (!monitorOrQdbvs) return true;
    if (appl.isAnyCalled() || appl.hasDXFRWithNoParms) return true;
    return isTxmr() && (appl.hasCallAppl || appl.hasSpoolFile || appl.hasDKWCOBOLFile) &&
           (!forStaticControl || appl.hasStaticCall);
}
}  // namespace

bool scansIoPcbWithRecovery(const Gex_Appl& appl) {
    return taskSet.targetSystem() == SysQDBBMP && appl.scansIOPCB && taskSet.ctlView().useQdbRecovery() != 0;
}

std::uint32_t Task_GenAppl::traceBits() const {
    const std::uint32_t bits = taskSet.qyzTrace;
    if (pAppl != nullptr && pAppl->usesSQL()) return bits;
    return bits & ~(kSqlErrorTrace | kSqlIoTrace);
}

void Task_GenAppl::genProgram() {
    ZQN_TRACE(module, 1) << "Task_GenAppl::genProgram()" << std::endl;
    if (pAppl == nullptr) internalError(module, __LINE__, "Task_GenAppl::genProgram() without an application");
    const Gex_Appl& appl = *pAppl;
    const bool sqlTrace = (traceBits() & (kSqlErrorTrace | kSqlIoTrace)) != 0;

    gen.openGen(appl.genName_, PartApplProgram);
    Gex_Statement::startProgram();
    // The traceback labels are numbered from 1 in each program, also when a run writes the
    // application's program twice.
    pAppl->tracebackEntryCount = 0;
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
    genApplProfile();
    if (!isTxmr() && !isRxmds()) genRunTimeCopy(kCopyRunTimeServices);
    zqnhdsts();
    genRunTimeCopy(kCopyErrorRequests);
    if (appl.requiresTraceBack || dxfrOffMonitor(appl)) genRunTimeCopy(kCopyMemory);
    if (isTxmr() || target() == SysHXABATCH) genAuditRecord();
    if (isTxmr()) genCreateTransRecord();
    if (appl.callsHexService) genRunTimeCopy(kCopyHex);
    if (appl.callsFoldService) genRunTimeCopy(kCopyFold);
    if (appl.callsAnyModulusFunction()) genRunTimeCopy(kCopyModulus);
    if (appl.usesSQL()) genRunTimeCopy(kCopySqlErrors);
    if (isTxmr()) genTxmrTemporary();
    if (isDkwtxmr()) genDkwWorkFields();
    if (appl.hasScanAddMsgQ || (appl.appType() == Gex_Appl::appType_Main && target() == SysQDBVS))
        genRunTimeCopy(kCopyMessageQueue);
    genRunTimeCopy(kCopyMessages);
    genRunTimeCopy(kCopyRequestBlocks);
    if (isTxmr() || target() == SysJRW || target() == SysZVDTL) genRunTimeCopy(kCopyFormatModule);
    if ((traceBits() & kStatementTrace) != 0) genRunTimeCopy(kCopyTrace);
    genSpecialWords();
    genRunTimeCopy(kCopyWork);
    if (appl.callsNumService) genRunTimeCopy(kCopyNumeric);
    if (appl.callsMixService || (appl.mapGroup != nullptr && appl.mapGroup->msgIsMixed)) genRunTimeCopy(kCopyMixed);
    if (appl.requiresTraceBack) genTracebackCounters();
    if (needsSegmentationCopy(appl)) genRunTimeCopy(kCopySegmentation);
    if (appl.callsQYZCONV) genRunTimeCopy(kCopyConversion);
    if (taskSet.ctlView().spaSize() != 0 && appl.appType() == Gex_Appl::appType_Main && target() == SysQDBVS)
        genSpaFields();
    if (appl.usesMSGQ)
        genMessageIoArea();
    else if (appl.hasTerminalMapIO)
        genMapIoArea();
    if (isDkwtxmr()) genRunTimeCopy(kCopyDkwMessages);
    genKindControlFields();
    genControlFields();
    if (dxfrOffMonitor(appl)) genDxfrFields();
    if (appl.callsAnyDateTimeService() || appl.callsQYZTIM) genRunTimeCopy(kCopyDateTime);
    if (isRxmds()) genMidrangeErrorBlocks();
    genParameterValidation();
    genTemporaryItems();
    genWorkingStorage();
    genNative_FCB();
    genNative_Definition();
    if (!isRxmds()) genXCBs_ForWorkStor();
    genConversionDescriptors();
    if (appl.hasTableRefs) genTableControlBlock();
    zqnhddef();
    genHdbSegments();
    genLSQF_FCB();
    genLSQF_Definition();
    genMSGQ_FCB();
    genMSGQ_Definition();
    zqnhdssa();
    if (appl.hasAnyMapIO() || appl.hasCallAppl) genRunTimeCopy(kCopyMapServices);
    for (const Gex_Map* map : objects<Gex_Map>(appl.groupMaps)) {
        map->genInternalMapDefinition(false);
        if (map->usedAsOutputParm && (appl.isAnyMain() || !map->wasAliased())) map->genCallStructure(false);
    }
    genSqlRequestBlocks();
    genSqlRecordDefs();
    genSqlStatusBlock();
    genSqlStandins();
    genSqlControlBlocks();
    if (taskSet.isNLSEnabled) genNlsTable();
    if (isDkwtxmr() && appl.hasSQLProcess) genSqlTry();
    if (sqlTrace && isDkwtxmr()) genSqlTraceData();

    sectionLine(module, __LINE__, "LINKAGE");
    emptyLine(module, __LINE__);
    if (isRxmds()) genLinkageRunTimeCopy();
    if (isTxmr()) genCommArea();
    genRunTimeCopy(kCopyIoErrors);
    genRunTimeCopy(kCopyIoParameters);
    emptyLine(module, __LINE__);
    if (appl.isAnyMain() || scansIoPcbWithRecovery(appl)) genCtlIoArea();
    const bool mainOnQdbvs = appl.appType() == Gex_Appl::appType_Main && target() == SysQDBVS;
    if (mainOnQdbvs) genCtlPcb();
    if (appl.appType() == Gex_Appl::appType_Main && (target() == SysQDBVS || (isTxmr() && appl.hasXFERWithMap())))
        genCtlMapArea();
    if (mainOnQdbvs) genQdbErrorStructures();
    if (appl.isAnyCalled() && appl.hasQYZDLPCBAsInputParm) {
        const CallLink* link = CallLink::find(appl.name());
        if (link != nullptr && link->parmForm() == kRedirectedParmForm) genRedirectPointer();
    }
    if (needsResourceControl(appl, false)) genRunTimeCopy(kCopyResourceControl);
    if (isRxmds()) genMainRtsParm();
    if (dxfrOffMonitor(appl)) genDxfrSaveArea();
    if (appl.hasAnyMapIO()) genRunTimeCopy(kCopyMapGroup);
    if (needsResourceControl(appl, true)) genRunTimeCopy(kCopyStaticControl);
    genLinkageItems();
    if (!isRxmds()) {
        genXCBs_ForLinkage();
        genAllFIBs();
    }
    if (isQdb()) {
        genAuditRecord();
        genCreateTransRecord();
    }
    if (appl.requiresTraceBack) genTracebackTables();
    if (appl.isAnyCalled()) {
        for (const seqnode* node : nodes(appl.callParms)) {
            const auto* parameter = static_cast<const CallParmEntry*>(node);
            if (parameter->kind != CallParmEntry::kMap || appl.mapGroup == nullptr) continue;
            if (const Gex_Map* map = appl.mapGroup->findMap(parameter->name)) map->genCallStructure(true);
        }
    }
    if (isTxmr() && appl.hasCallAppl) genLinkageWorkItem();

    genProcedureDivision();
    genMainProcessSection(appl);
    genBeginProcessesSection();
    if (appl.requiresTraceBack) genTracebackSetupSection(appl);
    if (appl.appType() == Gex_Appl::appType_Main && appl.hasFirstMap()) {
        if (target() == SysQDBVS)
            genQDBFirstMapProcessing();
        else
            genFirstMapProcessing();
    }
    if (appl.hasSQLProcess) {
        genSqlProcessBypassSection(appl);
        genSqlCloseCursors();
        genSqlResetPrepSwitch();
        if (isDkwtxmr()) genSqlBindSection();
    }
    if (sqlTrace && isDkwtxmr()) genSqlTraceSections();
    genProcedureControl();
    genNative_Open();
    genNative_Close();
    genSqlErrorRoutine();
    genLSQF_Open();
    genLSQF_Close();
    genMSGQ_Close();
    genTXMRQ_Open();
    genTXMRQ_Close();
    genAllSetEmpty();
    if (appl.readsMaps()) genStatementGroupEdits();
    genTerminateSection(appl);
    genDateTimeSections();
    genOverflowRoutine();
    if (appl.hasCallAppl) genCallErrorSection();
    genTracebackLogic();
    if (appl.hasTableRefs) zqntbctl();
    zqnhdint();
    if (appl.hasSQLProcess && (target() == SysHXBBATCH || target() == SysZVDTL || target() == SysZVBATCH))
        genSqlConnectSection();
    if (appl.hasTerminalMapIO) genSegmentationControl();
    if (!appl.isAnyMain())
        genCalledMainline();
    else if (isTxmr())
        genTxmrMainline();
    else if (target() == SysQDBVS && appl.appType() == Gex_Appl::appType_Main)
        genQdbMainline();
    else
        genBatchMainline();
    genResourceSections();
    if (isDkwtxmr()) genAbendSections(appl);

    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kEndOfProgramComment) << appl.name();
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
    if (sqlTrace && !isDkwtxmr()) genSqlTraceProgram();
    gen.closeGen();
    report(module, __LINE__, kCompletionMessage, kSevInfo, {appl.name()});
}
