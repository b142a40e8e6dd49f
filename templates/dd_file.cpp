#include "templates/dd_file.h"

#include <ostream>

#include "driver/task_set.h"
#include "model/application.h"
#include "model/files.h"
#include "model/psb.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/files.h"
#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNSPDDF", "G0");

bool isBatchTarget(Enum_System target) {
    return target == SysHXABATCH || target == SysJRW || target == SysQDBBMP || target == SysHXBBATCH ||
           target == SysZVDTL || target == SysZVBATCH;
}

const char* const kBatchTargetCheck =
    "(taskSet.targSys()==system_HXABATCH) || (taskSet.targSys()==system_JRW) || "
    "(taskSet.targSys()==system_QDBBMP) || (taskSet.targSys()==system_HXBBATCH) || "
    "(taskSet.targSys()==system_ZV) || (taskSet.targSys()==system_ZVBATCH)";

bool isListed(const AString& name) {
    for (const DDFile* entry : objects<DDFile>(DDFile::list_pAll))
        if (entry->ddName == name) return true;
    return false;
}

// The PSB's entries: on QDBBMP its first LSQF PCB only; elsewhere each database once, without
// the run-time's own databases.
void addPsbEntries(const Gex_Psb& psb, Enum_System target) {
    for (const Gex_Pcb* pcb : objects<Gex_Pcb>(psb.pcbs)) {
        if (target == SysQDBBMP) {
            if (pcb->pcbType != PsbEntryView::kLsqfPcb) continue;
            new DDFile("QDBBMP-LSQF", AString(), AString(), FileLSQF, 0, true, false, true);
            return;
        }
        const AString& db = pcb->dbName;
        if (db.empty() || db == "UXRWORK" || db == "UXRMSG" || isListed(db)) continue;
        new DDFile(db, AString(), AString(), 0, 0, true, false, false);
    }
}

void addFileEntry(const Gex_File& file, Enum_System target) {
    if (file.systemName.empty() || file.genName() == "QYZPRINT") return;
    switch (file.fileType) {
        case FileKIDX:
        case FileRtsKIDX: {
            auto* entry = new DDFile(file.gexName(), file.systemName, AString(), file.fileType, 0, false, false, false);
            (file.isReadOnly ? entry->hasInput : entry->hasOutput) = true;
            break;
        }
        case FileBSEQ:
        case FileRtsSerial: {
            auto* entry = new DDFile(file.gexName(), file.systemName, file.sysNumber, file.fileType,
                                     file.savedfileType, false, false, false);
            entry->recordLength = static_cast<std::int32_t>(file.maxRecordLength);
            if (file.hasAdd) {
                entry->hasOutput = true;
                entry->hasVariableRecs = file.hasVariableRecs;
            } else {
                entry->hasInput = true;
            }
            break;
        }
        case FileLSQF: {
            if (target == SysJRW) break;
            auto* entry = new DDFile(file.gexName(), file.systemName, AString(), FileLSQF, 0, false, false, false);
            (file.isAddOnly ? entry->hasOutput : entry->hasInput) = true;
            break;
        }
        default: break;
    }
}

const char* yesNo(ABoolean flag) { return flag ? "isTrue" : "isFalse"; }
}  // namespace

sequence DDFile::list_pAll{};

namespace {
RunClassList ddFilesForRun(DDFile::list_pAll, TeardownRank::ddFiles, &DDFile::deleteAll);
}  // namespace

DDFile::DDFile(const AString& name, const AString& systemName, const AString& sysNumber, unsigned char fileType,
               unsigned char savedfileType, ABoolean isHDB, ABoolean isCalledApp, ABoolean isQdbbmpLsqf)
    : ddName(name), systemName(systemName), sysNumber(sysNumber), fileType(fileType), savedfileType(savedfileType),
      isHDB(isHDB), isCalledApp(isCalledApp), isQdbbmpLsqf(isQdbbmpLsqf) {
    entry_.appendTo(list_pAll, this);
}

void DDFile::deleteAll() { deleteObjects<DDFile>(list_pAll); }

ABoolean DDFile::buildList(const Gex_Appl* appl) {
    const Enum_System target = taskSet.targetSystem();
    if (!isBatchTarget(target)) assertionFailed(module, 1, __LINE__, kBatchTargetCheck);
    // Each application's run step names its own data sets only.
    deleteAll();

    if (appl->psb != nullptr) addPsbEntries(*appl->psb, target);
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) addFileEntry(*file, target);
    if (appl->usesQYZDEST || appl->usesQYZDESTP)
        (new DDFile("QYZDEST", AString(), AString(), 0, 0, false, false, false))->isQYZDEST = true;
    for (const seqnode* node : nodes(appl->targetNames))
        new DDFile(static_cast<const StringNode*>(node)->value, AString(), AString(), 0, 0, false, true, false);
    if (appl->usesQYZAPP) new DDFile("QYZAPP", AString(), AString(), 0, 0, false, true, false);

    dump();
    return true;
}

void DDFile::dump() {
    if (!Module::tracing(1)) return;
    OutputFile& out = module.traceLine() << "==========  DDFile::dump()  ==========" << std::endl;
    for (const DDFile* entry : objects<DDFile>(list_pAll)) {
        out << "--> ddName          (" << entry->ddName << ")" << std::endl;
        out << "--> systemName      (" << entry->systemName << ")" << std::endl;
        out << "--> sysNumber       (" << entry->sysNumber << ")" << std::endl;
        out << "--> fileType        (" << static_cast<int>(entry->fileType) << ")" << std::endl;
        out << "--> savedfileType   (" << static_cast<int>(entry->savedfileType) << ")" << std::endl;
        out << "--> isHDB           (" << yesNo(entry->isHDB) << ")" << std::endl;
        out << "--> isCalledApp     (" << yesNo(entry->isCalledApp) << ")" << std::endl;
        out << "--> isQdbbmpLsqf    (" << yesNo(entry->isQdbbmpLsqf) << ")" << std::endl;
        out << "--> hasInput        (" << yesNo(entry->hasInput) << ")" << std::endl;
        out << "--> hasOutput       (" << yesNo(entry->hasOutput) << ")" << std::endl;
        out << "--> hasVariableRecs (" << yesNo(entry->hasVariableRecs) << ")" << std::endl;
        out << "--> isQYZDEST       (" << yesNo(entry->isQYZDEST) << ")" << std::endl;
        out << "  -----------------------------------------------  " << std::endl;
    }
    out << "==============================================" << std::endl;
}
