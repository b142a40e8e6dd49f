// FILE-CONTROL: one SELECT entry per used file with COBOL I/O. What the entry says depends on
// three things, the file's kind, its organisation and the target: the serial files assign to
// a device name, the midrange target's files to a database file with the status in the FCB,
// the other files to the XCB's status and key fields that all programs of a run unit share,
// and a dynamically allocated file to the destination field its open section fills.
#include "appfiles/file_control.h"

#include <cstdint>
#include <string>
#include <vector>

#include "driver/tasks.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCSEL", "E2");

// The print file is written through the print services, not through a SELECT.
constexpr const char* kPrintFile = "QYZPRINT";

// The facts of the rows: the file's kind, the organisation the entry gives it (a BSEQ file is
// sequential whatever its organisation; serial and indexed by their values, every other value
// counts as relative), the COBOL vendor and the file's own options.
constexpr When kBseq = When::fact(0);
constexpr When kKidx = When::fact(1);
constexpr When kSequential = When::fact(2);
constexpr When kIndexed = When::fact(3);
constexpr When kMicroFocus = When::fact(4);
constexpr When kLockExclusive = When::fact(5);
constexpr When kDuplicateKeys = When::fact(6);
// The XCB's status: one line for a serial file with the VND compiler on DKWTXMR, whose file
// status has no KIDX part; two lines otherwise.
constexpr When kOneLineStatus = When::fact(7);
// The relative key of a dynamically allocated file: the external item, else the XCB's field.
constexpr When kExternalRelKey = When::fact(8);
constexpr When kOtherKind = !kBseq && !kKidx;
constexpr When kRelative = !kSequential && !kIndexed;
constexpr When kDynamicAccess = !kSequential;  // indexed or relative

constexpr TargetSet kHxbbatch{SysHXBBATCH};
constexpr TargetSet kNotRxmds = Targets::all - Targets::rxmds;

// The SELECT entry up to its keys. Places: {f} the file's name, {sys} its system name, {unit}
// its logical unit. The midrange target assigns to a database file and keeps the status in the
// FCB; the other targets keep it in the XCB.
constexpr Row kSelectRows[] = {
    {Targets::all, kBseq, col(12), "SELECT QYZFILE-{f}"},
    {Targets::rxmds, kKidx, col(12), "SELECT QYZFILE-{f}"},
    {kNotRxmds, kKidx, col(12), "SELECT OPTIONAL QYZFILE-{f}"},
    {Targets::all, kOtherKind, col(12), "SELECT OPTIONAL QYZFILE-{f}"},
};
constexpr Row kAssignRows[] = {
    {Targets::rxmds, kBseq, col(14), "ASSIGN TO DATABASE-{sys}"},
    {kHxbbatch, kBseq, col(14), "ASSIGN TO SYS{unit}-S-{f}"},
    {kNotRxmds - kHxbbatch, kBseq, col(14), "ASSIGN TO S-{f}"},
    {Targets::rxmds, kKidx, col(14), "ASSIGN TO DATABASE-{sys}"},
    {kNotRxmds, kKidx && kSequential, col(14), "ASSIGN TO AS-{f}"},
    {kNotRxmds, kKidx && kDynamicAccess, col(14), "ASSIGN TO {f}"},
    {Targets::all, kOtherKind && kMicroFocus, col(14), "ASSIGN TO DYNAMIC QYZFILE-{f}-QYZDEST-FLD"},
    {Targets::all, kOtherKind && !kMicroFocus, col(14), "ASSIGN USING QYZFILE-{f}-QYZDEST-FLD"},
    {Targets::all, kSequential, col(14), "ORGANIZATION IS SEQUENTIAL"},
    {Targets::all, kIndexed, col(14), "ORGANIZATION IS INDEXED"},
    {Targets::all, kRelative, col(14), "ORGANIZATION IS RELATIVE"},
    {Targets::all, kDynamicAccess, col(14), "ACCESS MODE IS DYNAMIC"},
    {Targets::all, kOtherKind && kLockExclusive && kMicroFocus, col(14), "LOCK MODE IS EXCLUSIVE"},
};
// The record key names the key group of the FD's buffer, which only a file with a primary key
// has.
constexpr Row kRecordKeyRows[] = {
    {Targets::all, kIndexed, col(14), "RECORD KEY IS QYZBUF-{f}-KEYG"},
    {Targets::rxmds, kKidx && kIndexed && kDuplicateKeys, col(21), "WITH DUPLICATES"},
};
// After the alternate keys.
constexpr Row kStatusRows[] = {
    {Targets::rxmds, kKidx && kRelative, col(14), "RELATIVE KEY IS QYZFILE-{f}-REL-KEY"},
    {kNotRxmds, kKidx && kRelative, col(14), "RELATIVE KEY IS QYZFILEX-{f}-REL-KEY"},
    {Targets::all, kOtherKind && kRelative && !kExternalRelKey, col(14), "RELATIVE KEY IS QYZFILEX-{f}-REL-KEY"},
    {Targets::all, kOtherKind && kRelative && kExternalRelKey, col(14), "RELATIVE KEY IS QYZFILEX-{f}-REL-KEY-EXT"},
    {Targets::rxmds, kBseq, col(14), "FILE STATUS IS QYZFILE-{f}-RC."},
    {Targets::rxmds, kKidx, col(14), "FILE STATUS IS QYZFILE-{f}-RC."},
    {kNotRxmds, kBseq, col(14), "FILE STATUS IS QYZFILEX-{f}-RC."},
    {kNotRxmds, !kBseq && kOneLineStatus, col(14), "FILE STATUS IS QYZFILEX-{f}-RC."},
    {kNotRxmds, !kBseq && !kOneLineStatus, col(14), "FILE STATUS IS QYZFILEX-{f}-RC"},
    {kNotRxmds, !kBseq && !kOneLineStatus, col(29), "QYZFILEX-{f}-KIDX-STATUS."},
};

std::uint32_t conditionsOf(const Gex_File& file) {
    const bool bseq = file.fileType == FileBSEQ;
    const bool sequential = bseq || file.organisation == RecSERIAL;
    const bool microFocus = taskSet.ctlView().cobolVendorOption() == CobolMF;
    const bool oneLineStatus = file.organisation == RecSERIAL && taskSet.ctlView().cobolVendorOption() == CobolVND &&
                               runTarget().workstation;
    return factIf(bseq, kBseq) | factIf(!bseq && file.fileType == FileKIDX, kKidx) | factIf(sequential, kSequential) |
           factIf(!sequential && file.organisation == RecINDEXED, kIndexed) | factIf(microFocus, kMicroFocus) |
           factIf(file.lockExclusive, kLockExclusive) | factIf(file.dupKeyCheck != 0, kDuplicateKeys) |
           factIf(oneLineStatus, kOneLineStatus) | factIf(file.hasExternalRelKey(), kExternalRelKey);
}

// A name from the Control record's file entry that the entry writes as part of a COBOL word:
// a blank, quote or period in it would end the clause early and leave the rest as source. Only
// the names the entry writes are checked.
AString checkedWord(const Gex_File& file, bool written, const AString& value, const char* what) {
    if (written && value.str().find_first_of(" \"'.") != std::string::npos)
        internalError(module, __LINE__, AString("File ") + file.gexName() + " has a " + what +
                                     " that cannot stand in its SELECT: " + value);
    return value;
}

bool takesSelect(const Gex_File& file) {
    return file.isTypeCOBOLIO() && file.gexName() != kPrintFile && file.isUsed;
}
}  // namespace

void Task_GenAppl::genFileControl() const {
    bool headerWritten = false;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!takesSelect(*file)) continue;
        if (!headerWritten) {
            codeLine(module, __LINE__, col(10), "FILE-CONTROL.");
            headerWritten = true;
        }
        genSelectEntry(*file);
    }
    if (!runTarget().midrange) return;

    // The flag alone decides, so that a file under commitment control is named whether or not
    // this program selects it.
    const Gex_File* pending = nullptr;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (file->commitmentControl == 0) continue;
        if (pending == nullptr) {
            emptyLine(module, __LINE__);
            codeLine(module, __LINE__, col(10), "I-O-CONTROL.");
        } else {
            codeLine(module, __LINE__, col(12), AString("COMMITMENT CONTROL FOR QYZFILE-") + pending->genName() + ",");
        }
        pending = file;
    }
    if (pending != nullptr)
        codeLine(module, __LINE__, col(12), AString("COMMITMENT CONTROL FOR QYZFILE-") + pending->genName() + ".");
}

void genSelectEntry(const Gex_File& file) {
    const std::uint32_t conditions = conditionsOf(file);
    const bool bseq = file.fileType == FileBSEQ;
    const bool rxmds = runTarget().midrange;
    writeRows(module, kSelectRows, std::vector<Fill>{{"f", file.genName()}}, conditions);
    const std::vector<Fill> fills = {
        {"f", file.genName()},
        {"sys", checkedWord(file, rxmds && (bseq || file.fileType == FileKIDX), file.systemName, "system name")},
        {"unit", checkedWord(file, bseq && taskSet.targetSystem() == SysHXBBATCH, file.sysNumber, "logical unit")},
    };
    writeRows(module, kAssignRows, fills, conditions);
    if (kIndexed.holds(conditions)) file.pPrimaryKey();
    writeRows(module, kRecordKeyRows, fills, conditions);
    if (kIndexed.holds(conditions) && !(rxmds && file.fileType == FileKIDX)) genAlternateKeys(file);
    writeRows(module, kStatusRows, fills, conditions);
}

void genAlternateKeys(const Gex_File& file) {
    const AString& f = file.genName();
    for (const FileKey* key : objects<FileKey>(file.keys)) {
        if (key->keyNumber == 0) continue;
        codeLine(module, __LINE__, col(13), "ALTERNATE RECORD KEY IS");
        codeLine(module, __LINE__, col(16), AString("QYZBUF-") + f + "-" + key->cobolSuffix() + "G");
        codeLine(module, __LINE__, col(16), "WITH DUPLICATES");
    }
}
