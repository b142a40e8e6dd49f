/*
 * Builds the run's files from the Control record's file list and answers how each is accessed.
 * buildAll creates a file for a new name or refreshes the existing one; each file sits both in
 * list_pAll, which keeps the order, and in filesByName, which find searches. The later questions
 * are worked out at each call from the file's kind, its organisation, its usage and the run's
 * target, so the answers can change as the analysis fills those fields in. deleteAll empties the
 * list and the index together.
 */
#include "model/files.h"

#include <initializer_list>
#include <iterator>

#include "model/file_keys.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/name_index.h"
#include "services/option_enums.h"
#include "services/run_statics.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMBFIL", "A0");

constexpr int kAliasMessage = 56;
constexpr int kCobolFileAliasMessage = 66;

struct AccessMethodRow {
    const char* code;
    const char* text;
};
// By Gex_File::Enum_AccessMethod value; any value past the table is unknown.
constexpr AccessMethodRow kAccessMethods[] = {
    {"K", "KSDS"},       {"R", "RRDS"},       {"E", "ESDS"},      {"Q", "BSEQ"},
    {"I", "SPOOL-IN"},   {"O", "SPOOL-OUT"},  {"1", "TSMAIN-SER"}, {"2", "TSMAIN-REL"},
    {"3", "TSAUX-SER"},  {"4", "TSAUX-REL"},  {"T", "TRANSIENT"},
};
constexpr const char* kUnknownAccessMethod = "UNKNOWN";

// The value is unsigned, so one upper bound is enough: AccTransient (10) picks the last of the 11
// rows, while AccUnknown (11) gives null, which both callers turn into "UNKNOWN".
const AccessMethodRow* accessMethodRow(Gex_File::Enum_AccessMethod method) {
    const unsigned index = method;
    return index < std::size(kAccessMethods) ? &kAccessMethods[index] : nullptr;
}

bool isKind(FileKind kind, std::initializer_list<FileKind> kinds) {
    for (FileKind k : kinds)
        if (k == kind) return true;
    return false;
}

// Whatever is neither indexed nor relative counts as ESDS, so a KIDX file asked before the file
// analysis has set its organisation (still 99) answers ESDS.
Gex_File::Enum_AccessMethod byOrganisation(unsigned char organisation) {
    switch (organisation) {
    case RecINDEXED: return Gex_File::AccKSDS;
    case RecRELATIVE: return Gex_File::AccRRDS;
    default: return Gex_File::AccESDS;
    }
}
}  // namespace

namespace {
// The files by name.
RunStatic<NameIndex<Gex_File>> filesByName;
}  // namespace

sequence Gex_File::list_pAll{};
// nextAliasNumber increments before it returns, so the first number handed out is 1.
std::uint32_t Gex_File::_aliasNumber = 0;

namespace {
RunClassList filesForRun(Gex_File::list_pAll, TeardownRank::files, &Gex_File::deleteAll);
RunValue fileAliasesForRun(Gex_File::_aliasNumber, 0);
}  // namespace

Gex_File::Gex_File(std::uint32_t fileEntryAddress) : Gex_File(FileEntryView(callerImage(module), fileEntryAddress)) {}

// Both constructors end here, so a file is in the index as soon as it exists and a repeated name
// later in the same list is found.
Gex_File::Gex_File(const FileEntryView& entry) : Gex_AliasableSymbol(entry.name()), fileEntry_(list_pAll, this) {
    takeEntry(entry);
    filesByName->add(gexName(), this);
}

Gex_File::~Gex_File() = default;

// Used for new and for known files. Only the entry's values are overwritten: organisation, keys,
// records and usage flags stay as they are. Both kind fields are set, so they agree again
// afterwards.
void Gex_File::takeEntry(const FileEntryView& entry) {
    fileType = entry.kind();
    savedfileType = entry.kind();
    systemName = entry.systemName();
    sysNumber = entry.sysNumber();
    dupKeyCheck = entry.dupKeyCheck();
    commitmentControl = entry.commitmentControl();
    pcbNumber = entry.pcbNumber();
}

// Entries A, B, A give two files in the order A, B, with A holding the values of the third entry.
// A new file needs no holder here, as list_pAll keeps it until deleteAll.
void Gex_File::buildAll(std::uint32_t firstEntry) {
    walkCallerList<FileEntryView>(module, firstEntry, "files", [](std::uint32_t address) {
        const FileEntryView entry(callerImage(module), address);
        // A file named again, by a later Control request or later in the same list, is the same
        // file: the later entry replaces what the earlier one gave, in the earlier one's place,
        // so that no program declares the file twice. The file analysis of every generation
        // starts again from these values.
        if (Gex_File* earlier = find(entry.name()))
            earlier->takeEntry(entry);
        else
            new Gex_File(entry);
    });
}

Gex_File* Gex_File::find(const AString& name) { return filesByName->first(name); }

bool fileKeepsItsName(const TargetProfile& target, FileKind kind) {
    return !target.monitor && isKind(kind, {FileKIDX, FileBSEQ, FileDynKIDX});
}

// The severe message comes in addition to message 56, not in its place.
void Gex_File::reportAlias() const {
    report(module, 1, kAliasMessage, kSevInfo, {name(), genName_});
    if (fileKeepsItsName(runTarget(), fileType))
        reportSevere(module, __LINE__, kCobolFileAliasMessage, {name()});
}

FileKey* Gex_File::pPrimaryKey() const {
    if (keys.first == nullptr) internalError(module, __LINE__, AString("Cannot file primary key for file : ") + name());
    return objectOf<FileKey>(keys.first);
}

Gex_File::Enum_AccessMethod Gex_File::accessMethod() const {
    switch (fileType) {
    case FileTDQueue: return AccTransient;
    case FileKIDX:
    case FileDynKIDX:
    case FileRtsKIDX: return byOrganisation(organisation);
    case FileBSEQ: return AccBSEQ;
    // The target system alone decides here; usedForInput, which splits FileSpool into its two
    // directions, has no effect.
    case FileRtsSerial: return taskSet.targetSystem() == SysHXBBATCH ? AccSpoolOut : AccBSEQ;
    case FileSpool: return usedForInput ? AccSpoolIn : AccSpoolOut;
    // For both temporary storage kinds, any organisation but RecSERIAL counts as relative.
    case FileTSAuxQueue: return organisation == RecSERIAL ? AccTSAuxSer : AccTSAuxRel;
    case FileTSMainQueue: return organisation == RecSERIAL ? AccTSMainSer : AccTSMainRel;
    // FileLSQF and the single-segment and multi-segment message queues end here.
    default: return AccUnknown;
    }
}

const char* Gex_File::enumToCode(Enum_AccessMethod method) const {
    const AccessMethodRow* row = accessMethodRow(method);
    return row ? row->code : kUnknownAccessMethod;
}

const char* Gex_File::enumToString(Enum_AccessMethod method) const {
    const AccessMethodRow* row = accessMethodRow(method);
    return row ? row->text : kUnknownAccessMethod;
}

ABoolean Gex_File::isTypeTXMRQueue() const {
    return isKind(fileType, {FileTDQueue, FileSpool, FileTSAuxQueue, FileTSMainQueue});
}

ABoolean Gex_File::isTypeDynAlloc() const {
    if (fileType == FileKIDX) return runTarget().monitor;
    return isKind(fileType, {FileDynKIDX, FileRtsSerial, FileSpool, FileTSAuxQueue, FileTSMainQueue, FileRtsKIDX});
}

// Not the opposite of isTypeDynAlloc: FileDynKIDX answers true to both. FileKIDX answers true to
// exactly one of them, depending on the target's monitor.
ABoolean Gex_File::isTypeCOBOLIO() const {
    if (fileType == FileKIDX) return !runTarget().monitor;
    return isKind(fileType, {FileBSEQ, FileDynKIDX});
}

ABoolean Gex_File::isTypeTXMRIO() const { return fileType == FileKIDX && runTarget().monitor; }

ABoolean Gex_File::hasExternalRelKey() const {
    return fileType == FileDynKIDX && taskSet.ctlView().cobolVendorOption() == CobolVND;
}

// The index holds plain pointers to the files deleted here, so it has to be cleared as well, or
// find would return a deleted file.
void Gex_File::deleteAll() {
    deleteObjects<Gex_File>(list_pAll);
    if (filesByName.exists()) filesByName->clear();
}
