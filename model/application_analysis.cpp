// The analysis of an application before its program is written: the application-level passes
// in their fixed order, then the application-wide decisions the program's generators read
// (traceback table, terminal map I/O, message queue, communication area, PCB addresses).
#include "model/application_analysis.h"

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "driver/tasks.h"
#include "model/psb_address_list.h"
#include "model/psb_scheduling.h"
#include "model/application.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/qyz_words.h"
#include "model/record_table_items.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "model/records.h"
#include "model/statement_group.h"
#include "model/table.h"
#include "model/temporaries.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/enum_texts.h"
#include "services/files.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "statements/call_statement.h"
#include "statements/statement.h"

namespace {
Module module("ZQNANAPL", "A0");

constexpr std::uint32_t kTracebackEntryBytes = 4;
constexpr std::uint32_t kTracebackFixedBytes = 28;
// A process and a statement group of one generated name.
constexpr int kSharedSectionName = 23;
// A definition that names a PCB, or needs a PSB, that the target cannot serve.
constexpr int kTargetCannotServe = 97;

}  // namespace

void decideTraceback(Gex_Appl& appl) {
    const ABoolean segmentedConverseTarget = runTarget().monitor || runTarget().system == SysQDBVS;
    if (!appl.goToFlow && !(segmentedConverseTarget && appl.usesConverseSeg())) return;
    appl.requiresTraceBack = true;
    const auto blocks = static_cast<std::uint32_t>(Gex_StmtGrp::class_list.count + Gex_Process::list_pAll.count);
    appl.tracebackStackSize = blocks * kTracebackEntryBytes + kTracebackFixedBytes;
}

void decideMessageQueue(Gex_Appl& appl) {
    const ABoolean callsQueueService = appl.callsAUDIT || appl.callsCREATX;
    const unsigned char kind = appl.appType();
    switch (runTarget().system) {
    case SysQDBVS:
        if (kind == Gex_Appl::appType_Main ||
            (kind == Gex_Appl::appType_MainBatch && (callsQueueService || appl.hasPrintMapIO)))
            appl.usesMSGQ = true;
        break;
    case SysQDBBMP:
        if (kind == Gex_Appl::appType_MainBatch &&
            ((appl.scansIOPCB && taskSet.ctlView().useQdbRecovery() != 0) || callsQueueService ||
             (appl.hasPrintMapIO && appl.qyzprintIsMSGQ)))
            appl.usesMSGQ = true;
        break;
    default:
        break;
    }
}

void decideCommArea(Gex_Appl& appl) {
    if (!runTarget().monitor) return;
    if (appl.execMode != 1 && appl.firstMap == nullptr && !appl.usesQYZSEGM) return;
    std::uint32_t needed = ssmAreaLength;
    if (appl.firstMap != nullptr && appl.workStorRecord != nullptr) needed += appl.workStorRecord->recordMaxSize;
    if (appl.maxCommArea < needed) appl.maxCommArea = needed;
}

void decidePcbCount(Gex_Appl& appl) {
    if (!appl.requiresPSB) return;
    // The passes set requiresPSB only for an application that has a PSB or whose files or
    // calls need one; without the PSB there is nothing to count.
    if (appl.psb == nullptr) internalError(module, __LINE__, AString("PSB required but not found : ") + appl.psbName);
    if (runTarget().monitor || runTarget().system == SysHXBBATCH)
        appl.pcbCount = appl.psb->dbPcbCount;
    else
        appl.pcbCount = appl.psb->numberOfPCBs() + 1;
}

namespace {
[[noreturn]] void refuseForTarget(const Gex_Appl& appl, int site, const AString& why) {
    reportSevere(module, site, kTargetCannotServe, {appl.name(), enumToString2(runTarget().system), why});
}

const char* kindOf(const Gex_File& file) { return file.fileType == FileLSQF ? "LSQF file " : "message queue "; }

// The print requests of a program that prints through an LSQF print file or a single-segment
// message queue address the file's PCB by its mask, QYZPCB-n, which the PSB linkage declares only
// where the target gives that PCB one; a queue's PCB 0 is the I/O PCB, which the targets that
// list database PCBs alone give none.
void refusePrintFileWithoutMask(const Gex_Appl& appl, const Gex_File& file) {
    if (!appl.hasPrintMapIO) return;
    if (file.fileType == FileSingleSegQueue && !HdbTargets::withIoPcb.hasRunTarget() &&
        pcbMaskName(file.pcbNumber == 0 ? nullptr : file.pcb).empty())
        refuseForTarget(appl, __LINE__,
                        "its print maps go to the message queue QYZPRINT of PCB " + AString(file.pcbNumber) +
                            ", which the program addresses through the mask QYZPCB-" + AString(file.pcbNumber) +
                            ", and the PSB linkage of this target declares masks of database PCBs only");
    if (file.fileType != FileLSQF || file.pcb == nullptr || !pcbMaskName(file.pcb).empty()) return;
    refuseForTarget(appl, __LINE__,
                    "its print maps go to the LSQF print file QYZPRINT of PCB " + AString(file.pcbNumber) +
                        ", which the program addresses through the mask QYZPCB-" + AString(file.pcbNumber) +
                        ", and the PSB linkage of this target declares masks of database PCBs only");
}

// A message queue is written to through a terminal PCB's mask (or the I/O PCB's) and an LSQF
// file through an LSQF PCB's; a target whose PSB linkage declares no such mask for the file's
// PCB cannot serve the file. The file analysis has refused a PCB that the PSB lacks.
void refuseFilesWithoutMask(const Gex_Appl& appl) {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        const FileKind kind = file->fileType;
        const bool queue = kind == FileSingleSegQueue || kind == FileMultiSegQueue;
        if (file->name() == "QYZPRINT") {
            refusePrintFileWithoutMask(appl, *file);
            continue;
        }
        if (!file->isUsed || (!queue && kind != FileLSQF)) continue;
        const Gex_Pcb* pcb = queue && file->pcbNumber == 0 ? nullptr : file->pcb;
        const AString mask = pcbMaskName(pcb);
        const bool fits = pcb == nullptr ? !mask.empty()
                          : queue        ? !mask.empty() && pcb->pcbType == PsbEntryView::kTerminalPcb
                                         : !mask.empty() && pcb->pcbType == PsbEntryView::kLsqfPcb;
        if (fits) continue;
        const AString wanted = queue ? (pcb == nullptr ? "the I/O PCB" : "a terminal PCB") : "an LSQF PCB";
        refuseForTarget(appl, __LINE__,
                        kindOf(*file) + file->name() + " names PCB " + AString(file->pcbNumber) +
                            ", and the program reaches it through the mask of " + wanted +
                            ", which the PSB linkage of this target does not declare for that PCB");
    }
}

// A PCB mask handed to a called program (QYZDLPCB(n)) is received into the mask of PCB n, which
// the PSB linkage must declare.
void refuseParametersWithoutMask(const Gex_Appl& appl) {
    for (seqnode* node : nodes(appl.callParms)) {
        const auto* word = dynamic_cast<const Gex_QyzPcbWord*>(callParmSymbol(*static_cast<CallParmEntry*>(node)));
        if (word == nullptr) continue;
        const Gex_Pcb* pcb = word->pcbNumber == 0 || appl.psb == nullptr ? nullptr : appl.psb->pcbAt(word->pcbNumber);
        if (word->pcbNumber != 0 && pcb == nullptr)
            refuseForTarget(appl, __LINE__,
                            "its parameter " + word->gexName() + " names a PCB that PSB " + appl.psbName + " does not have");
        if (pcbMaskName(pcb).empty())
            refuseForTarget(appl, __LINE__,
                            "its parameter " + word->gexName() +
                                " is received into a PCB mask that the PSB linkage of this target does not declare; "
                                "this target declares masks of database PCBs only");
    }
}

// A process's database calls name the mask of its PCB, QYZPCB-n, which the PSB linkage declares
// only for the PCBs the target gives a mask: on the targets that list database PCBs only, a
// terminal or LSQF PCB that carries the process's database has none.
void refuseDatabaseCallsWithoutMask(const Gex_Appl& appl) {
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll)) {
        if (!process->hasHDBCall || process->pcb == nullptr || hasPcbMask(*process->pcb)) continue;
        refuseForTarget(appl, __LINE__,
                        "its process " + process->gexName() + " calls database " + process->dbName + " through PCB " +
                            AString(process->pcb->pcbNumber) + " of PSB " + appl.psbName +
                            ", which is no database PCB, and the PSB linkage of this target declares masks of "
                            "database PCBs only");
    }
}

// The PSB linkage lists the addresses of the PCBs it declares; a list without any has no item,
// which no compiler takes.
void refusePsbTheTargetCannotServe(const Gex_Appl& appl) {
    if (!declaresPsbLinkage(appl)) return;
    if (appl.psb == nullptr)
        refuseForTarget(appl, __LINE__,
                        appl.psbName.empty() ? AString("it needs a PSB and names none")
                                             : "it needs PSB " + appl.psbName + ", which is not defined");
    if (appl.requiresPSB && !HdbTargets::withIoPcb.hasRunTarget() && listedPcbs(*appl.psb).empty())
        refuseForTarget(appl, __LINE__,
                        "it needs PSB " + appl.psbName +
                            ", which has no database PCB, and this target's PSB address list holds database PCBs only");
}

// Processes and statement groups each get a section named by their generated name; the naming
// pass keeps the 4GL name of both when a process and a statement group share it, and a program
// cannot have two sections of one name.
void refuseProcessGroupNamesakes() {
    std::map<std::string, const Gex_Process*> processes;
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll))
        processes.emplace(process->genName().str(), process);
    for (const Gex_StmtGrp* group : objects<Gex_StmtGrp>(Gex_StmtGrp::class_list)) {
        const auto found = processes.find(group->genName().str());
        if (found != processes.end())
            reportSevere(module, __LINE__, kSharedSectionName, {found->second->gexName(), group->gexName()});
    }
}

// The running line count: the application's main processes (the process each names, then its
// own block), the processes none of them names, then the statement groups.
// Each application's numbering starts again at line 1, so that its program comes out the same
// whatever was generated before it in the run.
// A main process of another application of the run: its statements are not in this program, so
// the analysis must not mark this application's model for them.
bool isOtherApplicationsMainProcess(const Gex_StmtBlock& block, const Gex_Appl& appl) {
    return block.blockKind == BlockMainProcess && static_cast<const Gex_MainProc&>(block).application != &appl;
}

// What an earlier application's analysis marked on the run's records, tables and maps (process
// objects, file and statement uses, conversions) goes, so that a program does not declare,
// convert or leave out what an earlier application used.
void forgetEarlierApplications() {
    for (Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) record->forgetEarlierApplication();
    for (Gex_Table* table : objects<Gex_Table>(Gex_Table::class_list))
        for (Gex_TableColumnItem* column : objects<Gex_TableColumnItem>(table->columns)) {
            column->usedInQyzconv = false;
            column->qyzconvItemNum = 0;
        }
    for (Gex_Map* map : objects<Gex_Map>(Gex_Map::class_list)) {
        map->needsQyzconv = false;
        for (Gex_MapVariable* variable : objects<Gex_MapVariable>(map->variables)) {
            variable->usedInQyzconv = false;
            variable->qyzconvItemNum = 0;
        }
    }
    Gex_CallStatement::conv_item_num = 0;
    forgetEarlierTemporaries();
}

void numberStatementLines(const Gex_Appl& appl) {
    Gex_StmtBlock::stmtOffset = 0;
    Gex_Statement::lastWrittenLineNumber = 0;
    std::set<const Gex_Process*> bodies;
    for (Gex_MainProc* mainProcess : objects<Gex_MainProc>(Gex_MainProc::list_pAll)) {
        if (mainProcess->application != &appl) continue;
        if (mainProcess->process) {
            mainProcess->process->fixLineNumbers();
            bodies.insert(mainProcess->process);
        }
        mainProcess->fixLineNumbers();
    }
    for (Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll))
        if (!bodies.count(process)) process->fixLineNumbers();
    for (Gex_StmtGrp* group : objects<Gex_StmtGrp>(Gex_StmtGrp::class_list)) group->fixLineNumbers();
}
}  // namespace

void Task_GenAppl::doAnalysis() {
    ZQN_TRACE(module, 1) << "Task_GenAppl::doAnalysis()" << std::endl;
    Gex_Appl& appl = applInWriting();

    refuseProcessGroupNamesakes();
    // The remote calls the descriptors describe are this application's, found by its analysis.
    RemoteCall::deleteAll();
    forgetEarlierApplications();
    analyzeApplWords(appl);
    // Only the application's own main processes: the list holds those of every application of
    // the run, and an earlier application's links must not make main processes here.
    for (Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll)) process->isMainProcess = false;
    for (Gex_MainProc* mainProcess : objects<Gex_MainProc>(Gex_MainProc::list_pAll))
        if (mainProcess->application == &appl) linkMainProcess(*mainProcess);
    numberStatementLines(appl);
    for (Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll)) analyzeProcess(*process, appl);
    addUsedGroupMaps(appl);
    for (Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) record->decideApplScope(appl);
    for (Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) record->analyzeItems(appl);
    for (Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) record->decideApplUse(appl);
    analyzeFiles(appl);
    for (Gex_StmtBlock* block : objects<Gex_StmtBlock>(Gex_StmtBlock::list_pAll))
        if (!isOtherApplicationsMainProcess(*block, appl)) block->analyzeStmtsPhase1(appl);
    decideTraceback(appl);
    analyzeHdb(appl);
    analyzeSQL();
    for (Gex_StmtBlock* block : objects<Gex_StmtBlock>(Gex_StmtBlock::list_pAll))
        if (!isOtherApplicationsMainProcess(*block, appl)) block->analyzeStmtsPhase2(appl);
    Gex_TempVarsHelper::createAll();
    Gex_TempNumVarsHelper::createAll();
    for (Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) record->passOnUses(appl);
    if (appl.hasXFERWithMapOnly || appl.hasXFERWithMapAndRecord) appl.hasTerminalMapIO = true;
    decideMessageQueue(appl);
    decideCommArea(appl);
    refuseFilesWithoutMask(appl);
    refuseParametersWithoutMask(appl);
    refusePsbTheTargetCannotServe(appl);
    refuseDatabaseCallsWithoutMask(appl);
    decidePcbCount(appl);
}
