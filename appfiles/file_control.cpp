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

// The condition bits of the rows: the file's kind, the organisation the entry gives it (a BSEQ
// file is sequential whatever its organisation; serial and indexed by their values, every other
// value counts as relative), the COBOL vendor and the file's own options.
constexpr std::uint32_t kBseq = 1u << 0;
constexpr std::uint32_t kKidx = 1u << 1;
constexpr std::uint32_t kOtherKind = 1u << 2;
constexpr std::uint32_t kNotBseq = 1u << 3;
constexpr std::uint32_t kSequential = 1u << 4;
constexpr std::uint32_t kIndexed = 1u << 5;
constexpr std::uint32_t kRelative = 1u << 6;
constexpr std::uint32_t kDynamicAccess = 1u << 7;  // indexed or relative
constexpr std::uint32_t kMicroFocus = 1u << 8;
constexpr std::uint32_t kNotMicroFocus = 1u << 9;
constexpr std::uint32_t kLockExclusive = 1u << 10;
constexpr std::uint32_t kDuplicateKeys = 1u << 11;
// The XCB's status: one line for a serial file with the VND compiler on DKWTXMR, whose file
// status has no KIDX part; two lines otherwise.
constexpr std::uint32_t kOneLineStatus = 1u << 12;
constexpr std::uint32_t kTwoLineStatus = 1u << 13;
// The relative key of a dynamically allocated file: the external item or the XCB's field.
constexpr std::uint32_t kExternalRelKey = 1u << 14;
constexpr std::uint32_t kXcbRelKey = 1u << 15;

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
    {kNotRxmds, kKidx | kSequential, col(14), "ASSIGN TO AS-{f}"},
    {kNotRxmds, kKidx | kDynamicAccess, col(14), "ASSIGN TO {f}"},
    {Targets::all, kOtherKind | kMicroFocus, col(14), "ASSIGN TO DYNAMIC QYZFILE-{f}-QYZDEST-FLD"},
    {Targets::all, kOtherKind | kNotMicroFocus, col(14), "ASSIGN USING QYZFILE-{f}-QYZDEST-FLD"},
    {Targets::all, kSequential, col(14), "ORGANIZATION IS SEQUENTIAL"},
    {Targets::all, kIndexed, col(14), "ORGANIZATION IS INDEXED"},
    {Targets::all, kRelative, col(14), "ORGANIZATION IS RELATIVE"},
    {Targets::all, kDynamicAccess, col(14), "ACCESS MODE IS DYNAMIC"},
    {Targets::all, kOtherKind | kLockExclusive | kMicroFocus, col(14), "LOCK MODE IS EXCLUSIVE"},
};
// The record key names the key group of the FD's buffer, which only a file with a primary key
// has.
constexpr Row kRecordKeyRows[] = {
    {Targets::all, kIndexed, col(14), "RECORD KEY IS QYZBUF-{f}-KEYG"},
    {Targets::rxmds, kKidx | kIndexed | kDuplicateKeys, col(21), "WITH DUPLICATES"},
};
// After the alternate keys.
constexpr Row kStatusRows[] = {
    {Targets::rxmds, kKidx | kRelative, col(14), "RELATIVE KEY IS QYZFILE-{f}-REL-KEY"},
    {kNotRxmds, kKidx | kRelative, col(14), "RELATIVE KEY IS QYZFILEX-{f}-REL-KEY"},
    {Targets::all, kOtherKind | kRelative | kXcbRelKey, col(14), "RELATIVE KEY IS QYZFILEX-{f}-REL-KEY"},
    {Targets::all, kOtherKind | kRelative | kExternalRelKey, col(14), "RELATIVE KEY IS QYZFILEX-{f}-REL-KEY-EXT"},
    {Targets::rxmds, kBseq, col(14), "FILE STATUS IS QYZFILE-{f}-RC."},
    {Targets::rxmds, kKidx, col(14), "FILE STATUS IS QYZFILE-{f}-RC."},
    {kNotRxmds, kBseq, col(14), "FILE STATUS IS QYZFILEX-{f}-RC."},
    {kNotRxmds, kNotBseq | kOneLineStatus, col(14), "FILE STATUS IS QYZFILEX-{f}-RC."},
    {kNotRxmds, kNotBseq | kTwoLineStatus, col(14), "FILE STATUS IS QYZFILEX-{f}-RC"},
    {kNotRxmds, kNotBseq | kTwoLineStatus, col(29), "QYZFILEX-{f}-KIDX-STATUS."},
};

std::uint32_t conditionsOf(const Gex_File& file) {
    const bool bseq = file.fileType == FileBSEQ;
    const std::uint32_t kind = bseq ? kBseq : (file.fileType == FileKIDX ? kKidx : kOtherKind) | kNotBseq;
    const std::uint32_t organisation = bseq || file.organisation == RecSERIAL ? kSequential
                                       : file.organisation == RecINDEXED      ? kIndexed | kDynamicAccess
                                                                              : kRelative | kDynamicAccess;
    const bool microFocus = taskSet.ctlView().cobolVendorOption() == CobolMF;
    const bool oneLineStatus = file.organisation == RecSERIAL && taskSet.ctlView().cobolVendorOption() == CobolVND &&
                               runTarget().workstation;
    return kind | organisation | (microFocus ? kMicroFocus : kNotMicroFocus) |
           (file.lockExclusive ? kLockExclusive : 0) | (file.dupKeyCheck != 0 ? kDuplicateKeys : 0) |
           (oneLineStatus ? kOneLineStatus : kTwoLineStatus) | (file.hasExternalRelKey() ? kExternalRelKey : kXcbRelKey);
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
    writeRows(module, __LINE__, kSelectRows, std::vector<Fill>{{"f", file.genName()}}, conditions);
    const std::vector<Fill> fills = {
        {"f", file.genName()},
        {"sys", checkedWord(file, rxmds && (bseq || file.fileType == FileKIDX), file.systemName, "system name")},
        {"unit", checkedWord(file, bseq && taskSet.targetSystem() == SysHXBBATCH, file.sysNumber, "logical unit")},
    };
    writeRows(module, __LINE__, kAssignRows, fills, conditions);
    if ((conditions & kIndexed) != 0) file.pPrimaryKey();
    writeRows(module, __LINE__, kRecordKeyRows, fills, conditions);
    if ((conditions & kIndexed) != 0 && !(rxmds && file.fileType == FileKIDX)) genAlternateKeys(file);
    writeRows(module, __LINE__, kStatusRows, fills, conditions);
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
