/*
 * Builds the entries a batch application's run job names, in a static list with a name index
 * beside it. buildList() empties both, then walks the PSB, the files and the application's own
 * settings, and calls add() for what qualifies. add() returns a reference through which the caller
 * sets the usage flags afterwards. List and index point to the same objects and must change
 * together, so entries enter through add() and leave through deleteAll(). They hold one
 * application's entries at a time, so anything needed from them has to be read before the next
 * buildList().
 */
#include "templates/dd_file.h"

#include <memory>
#include <ostream>

#include "model/application.h"
#include "model/files.h"
#include "model/psb.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/files.h"
#include "services/module.h"
#include "services/name_index.h"
#include "services/run_statics.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNSPDDF", "G0");

// The targets whose applications get a run job.
constexpr TargetSet kRunJobTargets{SysHXABATCH, SysJRW, SysQDBBMP, SysHXBBATCH, SysZVDTL, SysZVBATCH};

// Only the text reported when the check in buildList() fails; the test itself uses kRunJobTargets,
// so changing this string does not change which targets are accepted.
const char* const kBatchTargetCheck =
    "(taskSet.targSys()==system_HXABATCH) || (taskSet.targSys()==system_JRW) || "
    "(taskSet.targSys()==system_QDBBMP) || (taskSet.targSys()==system_HXBBATCH) || "
    "(taskSet.targSys()==system_ZV) || (taskSet.targSys()==system_ZVBATCH)";

// The entries of the list by name; emptied with the list.
NameIndex<DDFile> ddFilesByName;
RunReset ddFileIndexForRun(ddFilesByName);

// The PSB's entries: on QDBBMP its first LSQF PCB only; elsewhere each database once, without
// the run-time's own databases.
void addPsbEntries(const Gex_Psb& psb, Enum_System target) {
    for (const Gex_Pcb* pcb : objects<Gex_Pcb>(psb.pcbs)) {
        if (target == SysQDBBMP) {
            // The return below ends the walk at the first match, and a PSB without an LSQF PCB
            // adds nothing on this target. The entry gets a fixed name, not the PCB's database
            // name.
            if (pcb->pcbType != PsbEntryView::kLsqfPcb) continue;
            DDFile::add("QDBBMP-LSQF", {.fileType = FileLSQF}, {.isHDB = true, .isQdbbmpLsqf = true});
            return;
        }
        const AString& db = pcb->dbName;
        // PCBs naming DB1, DB2, DB1 give two entries, because find() already knows DB1 at the
        // third. This relies on the index having been emptied first; otherwise a database left
        // from the preceding application would be skipped.
        if (db.empty() || db == "UXRWORK" || db == "UXRMSG" || DDFile::find(db) != nullptr) continue;
        DDFile::add(db, {}, {.isHDB = true});
    }
}

// Adds at most one entry per file; file types without a case below add none. Names are not
// compared with the list, so a file named like a database gets a second entry, and find() still
// returns the database's, which was added earlier.
void addFileEntry(const Gex_File& file, Enum_System target) {
    if (file.systemName.empty() || file.genName() == "QYZPRINT") return;
    switch (file.fileType) {
        case FileKIDX:
        case FileRtsKIDX: {
            DDFile& entry = DDFile::add(file.gexName(), {.systemName = file.systemName, .fileType = file.fileType});
            (file.isReadOnly ? entry.hasInput : entry.hasOutput) = true;
            break;
        }
        case FileBSEQ:
        case FileRtsSerial: {
            DDFile& entry = DDFile::add(file.gexName(), {.systemName = file.systemName,
                                                          .sysNumber = file.sysNumber,
                                                          .fileType = file.fileType,
                                                          .savedfileType = file.savedfileType});
            entry.recordLength = static_cast<std::int32_t>(file.maxRecordLength);
            // Variable records are noted for output only; an input entry keeps the default false
            // whatever the file says.
            if (file.hasAdd) {
                entry.hasOutput = true;
                entry.hasVariableRecs = file.hasVariableRecs;
            } else {
                entry.hasInput = true;
            }
            break;
        }
        case FileLSQF: {
            if (target == SysJRW) break;
            DDFile& entry = DDFile::add(file.gexName(), {.systemName = file.systemName, .fileType = FileLSQF});
            (file.isAddOnly ? entry.hasOutput : entry.hasInput) = true;
            break;
        }
        default: break;
    }
}

const char* yesNo(ABoolean flag) { return flag ? "isTrue" : "isFalse"; }
}  // namespace

sequence DDFile::list_pAll{};

namespace {
// Defined after list_pAll because objects of one source file are initialized in the order of their
// definitions, and the list is handed over here.
RunClassList ddFilesForRun(DDFile::list_pAll, TeardownRank::ddFiles, &DDFile::deleteAll);
}  // namespace

// Sets only what is known when the entry is created. The input and output flags, hasVariableRecs,
// isQYZDEST and recordLength start from their defaults in the class.
DDFile::DDFile(const AString& name, const DataSet& dataSet, Flags flags)
    : ddName(name), systemName(dataSet.systemName), sysNumber(dataSet.sysNumber), fileType(dataSet.fileType),
      savedfileType(dataSet.savedfileType), isHDB(flags.isHDB), isCalledApp(flags.isCalledApp),
      isQdbbmpLsqf(flags.isQdbbmpLsqf) {}

DDFile& DDFile::add(const AString& name, const DataSet& dataSet, Flags flags) {
    // Held until it is listed and indexed: an entry that cannot be indexed leaves the list again.
    std::unique_ptr<DDFile> entry(new DDFile(name, dataSet, flags));
    entry->entry_.appendTo(list_pAll, entry.get());
    ddFilesByName.add(name, entry.get());
    // Ownership passes to the list here; without release() the pointer would delete the listed
    // entry on return.
    return *entry.release();
}

const DDFile* DDFile::find(const AString& name) { return ddFilesByName.first(name); }

void DDFile::deleteAll() {
    // The index goes first, so that it never holds pointers to deleted entries.
    ddFilesByName.clear();
    deleteObjects<DDFile>(list_pAll);
}

ABoolean DDFile::buildList(const Gex_Appl* appl) {
    const Enum_System target = taskSet.targetSystem();
    if (!kRunJobTargets.has(target)) assertionFailed(module, 1, __LINE__, kBatchTargetCheck);
    // Each application's run step names its own data sets only.
    deleteAll();

    if (appl->psb != nullptr) addPsbEntries(*appl->psb, target);
    // Goes through the whole of Gex_File::list_pAll, not a list held by appl; addFileEntry()
    // decides which files count.
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) addFileEntry(*file, target);
    // One entry serves both settings, even when both are on.
    if (appl->usesQYZDEST || appl->usesQYZDESTP) add("QYZDEST").isQYZDEST = true;
    for (const seqnode* node : nodes(appl->targetNames))
        add(static_cast<const StringNode*>(node)->value, {}, {.isCalledApp = true});
    if (appl->usesQYZAPP) add("QYZAPP", {}, {.isCalledApp = true});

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
        // The cast makes the stream print a number; an unsigned char would be written as a
        // character.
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
